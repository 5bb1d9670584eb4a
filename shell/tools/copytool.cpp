#include "shell/tools/copytool.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "shell/core/drophandler.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/maketool.h"
#include "shell/core/shellstate.h"
#include "common/textfmt.h"
#include "shell/core/toolwnd.h"
#include "shell/dirwin/filecmd.h"
#include "shell/dirwin/fileutil.h"
#include "common/paths.h"

namespace {

constexpr int kFlashCopy = 20;
constexpr std::size_t kCopyBuffer = 16384;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void UpperAscii(std::string& s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

// The same directory by its text, or the same file by its identity: a copy
// onto itself would open the source for writing and empty it, and one
// directory has many spellings (relative, "\.", "/", short names, case).
bool SamePlace(const std::string& source, const std::string& directory,
               const std::string& destination) {
  std::string sourceDrive, sourceDir, dirDrive, dirDir;
  SplitPath(source, &sourceDrive, &sourceDir, nullptr, nullptr);
  SplitPath(directory, &dirDrive, &dirDir, nullptr, nullptr);
  bool otherDrive = !sourceDrive.empty() && !dirDrive.empty() && sourceDrive != dirDrive;
  if (!otherDrive && sourceDir == dirDir) return true;
  return IsSameFile(source, destination);
}

void CopyFailed(const std::string& text) {
  MessageBeep(0);
  MessageBoxA(g_shell.mainWindow, text.c_str(), "Mavlen - Copy File", MB_OK | MB_ICONEXCLAMATION);
}

bool AllowOverwrite(const std::string& directory, const std::string& name, const std::string& ext) {
  std::string text = FormatText("File '%s%s%s' exists. Overwrite it?", directory.c_str(),
                                name.c_str(), ext.c_str());
  return MessageBoxA(g_shell.mainWindow, text.c_str(), "Mavlen - copy file",
                     MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

int AskAbortRetryIgnore(int error) {
  return MessageBoxA(g_shell.mainWindow, std::strerror(error), "Mavlen",
                     MB_ABORTRETRYIGNORE | MB_ICONSTOP);
}

// The copy loop proper; a failed write or read is told and may be retried.
// True when every byte of the source reached the copy.
bool CopyBytes(std::FILE* from, std::FILE* to, std::vector<char>& buffer, bool interactive) {
  bool whole = true;
  for (;;) {
    std::size_t got = std::fread(buffer.data(), 1, buffer.size(), from);
    if (got > 0) {
      // A short write may have put its first bytes on the disk even when it
      // reports none: the next write goes on from where the file ends, or
      // the copy would hold those bytes twice. Only a write that moves
      // nothing is a failure to tell; its error is then the true one (the
      // disk is full), not what a short count left behind.
      const long long start = _ftelli64(to);
      std::size_t done = 0;
      for (;;) {
        errno = 0;
        std::size_t wrote = std::fwrite(buffer.data() + done, 1, got - done, to);
        int error = errno;
        long long at = _ftelli64(to);
        std::size_t now =
            start >= 0 && at >= start ? static_cast<std::size_t>(at - start) : done + wrote;
        bool moved = now > done;
        done = now;
        if (done >= got) break;
        std::clearerr(to);
        if (moved) continue;
        if (!interactive) return false;
        int answer = AskAbortRetryIgnore(error);
        if (answer == IDABORT) return false;
        if (answer == IDIGNORE) {
          whole = false;
          break;
        }
      }
      continue;
    }
    if (std::feof(from)) return whole;
    if (!interactive || AskAbortRetryIgnore(errno) == IDABORT) {
      std::clearerr(from);
      return false;
    }
    std::clearerr(from);
  }
}

}  // namespace

int CopyFileToDir(std::string& source, std::string& directory, bool interactive, bool* whole) {
  if (whole) *whole = false;
  UpperAscii(source);
  UpperAscii(directory);
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  std::string name, ext;
  SplitPath(source, nullptr, nullptr, &name, &ext);
  std::string destination = directory + name + ext;
  if (SamePlace(source, directory, destination)) {
    ReportError(nullptr, 0, kMsgCopyOntoItself);
    return 0;
  }

  if (File existing{std::fopen(destination.c_str(), "r+b")}) {
    existing.reset();
    if (interactive && !AllowOverwrite(directory, name, ext)) return 0;
  } else {
    errno = 0;
  }

  std::vector<char> buffer;
  try {
    buffer.assign(kCopyBuffer, 0);
  } catch (const std::bad_alloc&) {
    ReportError(nullptr, 0, kMsgPrivateMemory);
    return 0;
  }
  // Opened for update, as the copy always has been: a read-only file is
  // not taken.
  File from(std::fopen(source.c_str(), "r+b"));
  if (!from) {
    if (interactive) CopyFailed(FormatText("Cannot open source file '%s'", source.c_str()));
    return 0;
  }
  File to(std::fopen(destination.c_str(), "wb"));
  if (!to) {
    from.reset();
    if (interactive)
      CopyFailed(FormatText("Cannot open destination file '%s%s%s'", directory.c_str(),
                            name.c_str(), ext.c_str()));
    return 0;
  }
  // Unbuffered, so that a full disk shows at the write that meets it (and
  // is told there), not later when the file is closed.
  std::setvbuf(to.get(), nullptr, _IONBF, 0);
  HCURSOR old = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
  bool all = CopyBytes(from.get(), to.get(), buffer, interactive);
  all = std::fclose(to.release()) == 0 && all;
  SetCursor(old);
  if (whole) *whole = all;
  return 1;
}

int CopyDrop(Tool& target, POINT, Tool* dropped) {
  if (!dropped) {
    OpenFileCopyDialog(WindowOf(target));
    return 1;
  }
  if (Tool* copy = LockTool(CopyTool(*dropped))) {
    MarkModified();
    FlashWindowInvert(WindowOf(*copy), kFlashCopy);
  }
  return 1;
}
