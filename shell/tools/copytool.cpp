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
#include "shell/core/textfmt.h"
#include "shell/core/toolwnd.h"
#include "shell/dirwin/filecmd.h"
#include "shell/dirwin/paths.h"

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

// Compared as text: two spellings of one directory are two places.
bool SamePlace(const std::string& source, const std::string& directory) {
  std::string sourceDrive, sourceDir, dirDrive, dirDir;
  SplitPath(source, &sourceDrive, &sourceDir, nullptr, nullptr);
  SplitPath(directory, &dirDrive, &dirDir, nullptr, nullptr);
  if (!sourceDrive.empty() && !dirDrive.empty() && sourceDrive != dirDrive) return false;
  return sourceDir == dirDir;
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

int AskAbortRetryIgnore() {
  return MessageBoxA(g_shell.mainWindow, std::strerror(errno), "Mavlen",
                     MB_ABORTRETRYIGNORE | MB_ICONSTOP);
}

// The copy loop proper; a failed write or read is told and may be retried.
void CopyBytes(std::FILE* from, std::FILE* to, std::vector<char>& buffer, bool interactive) {
  for (;;) {
    std::size_t got = std::fread(buffer.data(), 1, buffer.size(), from);
    if (got > 0) {
      while (std::fwrite(buffer.data(), 1, got, to) < got) {
        if (!interactive) {
          std::clearerr(to);
          return;
        }
        int answer = AskAbortRetryIgnore();
        if (answer == IDABORT) return;
        if (answer == IDIGNORE) {
          std::clearerr(to);
          break;
        }
      }
      continue;
    }
    if (std::feof(from)) return;
    if (!interactive || AskAbortRetryIgnore() == IDABORT) {
      std::clearerr(from);
      return;
    }
    std::clearerr(from);
  }
}

}  // namespace

int CopyFileToDir(std::string& source, std::string& directory, bool interactive) {
  UpperAscii(source);
  UpperAscii(directory);
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  if (SamePlace(source, directory)) {
    ReportError(nullptr, 0, kMsgCopyOntoItself);
    return 0;
  }
  std::string name, ext;
  SplitPath(source, nullptr, nullptr, &name, &ext);
  std::string destination = directory + name + ext;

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
  HCURSOR old = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
  CopyBytes(from.get(), to.get(), buffer, interactive);
  to.reset();
  SetCursor(old);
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
