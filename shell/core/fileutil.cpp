#include "shell/core/fileutil.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "common/paths.h"
#include "common/textfmt.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/shellstate.h"

namespace {

// The largest piece a copy moves at once.
constexpr DWORD kChunkMax = 60000;

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Two open handles on one file, however its paths were spelt (case, short
// and long names, relative parts).
bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION ia, ib;
  if (!GetFileInformationByHandle(a, &ia) || !GetFileInformationByHandle(b, &ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

int DosFailure(int line) {
  KeepPlatformError();
  ReportError("fileutil", line, IDS_MSG_DOS_ERROR);
  return 0;
}

}  // namespace

bool IsSameFile(const std::string& a, const std::string& b) {
  // Asks for no data: a file another program holds open still answers.
  auto open = [](const std::string& path) {
    return File(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  };
  File first = open(a);
  if (!first.valid()) return false;
  File second = open(b);
  return second.valid() && SameFile(first.get(), second.get());
}

int ValidateFileName(std::string& bare) {
  if (CheckFileName(bare)) return 1;
  ReportError("fileutil", __LINE__, IDS_MSG_INVALID_FILE_NAME);
  return 0;
}

int MakeDirectoryPath(const std::string& path) {
  DWORD attr = GetFileAttributesA(path.c_str());
  if (attr != INVALID_FILE_ATTRIBUTES) return (attr & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
  std::string built;
  std::size_t i = 0;
  if (!path.empty() && IsSeparator(path[0])) {
    built += path[0];
    i = 1;
  } else if (path.size() >= 2 && path[1] == ':') {
    built = path.substr(0, 2);
    i = 2;
    // A drive-relative path is made from the drive's root.
    if (i < path.size() && IsSeparator(path[i]))
      built += path[i++];
    else
      built += '\\';
  }
  for (; i < path.size(); ++i) {
    if (IsSeparator(path[i])) CreateDirectoryA(built.c_str(), nullptr);
    built += path[i];
  }
  CreateDirectoryA(built.c_str(), nullptr);
  // Success means the directory is there, not merely that nothing was in
  // the way: a file on the path leaves no directory to work in.
  return IsDirectoryPath(built) ? 1 : 0;
}

int CopyFileChunk(HANDLE from, HANDLE to, DWORD count, DWORD* copied) {
  *copied = 0;
  std::unique_ptr<char, FreeDeleter> buffer(static_cast<char*>(std::malloc(count ? count : 1)));
  if (!buffer) {
    ReportError("fileutil", __LINE__, IDS_MSG_LOW_MEMORY);
    return 0;
  }
  DWORD got = 0;
  if (!ReadFile(from, buffer.get(), count, &got, nullptr)) return DosFailure(__LINE__);
  DWORD written = 0;
  if (got != 0 && (!WriteFile(to, buffer.get(), got, &written, nullptr) || written != got))
    return DosFailure(__LINE__);
  *copied = got;
  return 1;
}

int CopyFileKeepDate(const std::string& source, std::uint64_t listedSize,
                     const std::string& destination) {
  if (lstrcmpA(destination.c_str(), source.c_str()) == 0) {
    ReportError("fileutil", __LINE__, IDS_MSG_COPY_ONTO_ITSELF);
    return 0;
  }
  // The source stays open to writers so that a destination that is the
  // same file under another name can still be opened and recognised.
  File from(CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  FILETIME written;
  if (!from.valid() || !GetFileTime(from.get(), nullptr, nullptr, &written))
    return DosFailure(__LINE__);
  bool existed = PathExists(destination);
  // Opened without truncating: a destination that turns out to be the
  // source must not lose its contents before it is recognised.
  File to(CreateFileA(destination.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!to.valid()) return DosFailure(__LINE__);
  if (SameFile(from.get(), to.get())) {
    ReportError("fileutil", __LINE__, IDS_MSG_COPY_ONTO_ITSELF);
    return 0;
  }
  if (!SetEndOfFile(to.get())) {
    DosFailure(__LINE__);
    to.Close();
    // An old file that could not be emptied is still whole; keep it.
    if (!existed) DeleteFileA(destination.c_str());
    return 0;
  }
  bool copiedAll = true;
  DWORD chunk =
      listedSize > 0 && listedSize < kChunkMax ? static_cast<DWORD>(listedSize) : kChunkMax;
  for (;;) {
    DWORD copied = 0;
    if (!CopyFileChunk(from.get(), to.get(), chunk, &copied)) {
      copiedAll = false;  // reported by the chunk
      break;
    }
    if (copied == 0) break;
    chunk = kChunkMax;
  }
  bool dated = SetFileTime(to.get(), nullptr, nullptr, &written) != 0;
  if (!dated) KeepPlatformError();
  to.Close();
  from.Close();
  if (!copiedAll) {
    DeleteFileA(destination.c_str());
    return 0;
  }
  if (!dated) {
    ReportError("fileutil", __LINE__, IDS_MSG_DOS_ERROR);
    return 0;
  }
  return 1;
}

int SameDrive(std::string& a, std::string& b) {
  if (!a.empty()) CharUpperBuffA(&a[0], static_cast<DWORD>(a.size()));
  if (!b.empty()) CharUpperBuffA(&b[0], static_cast<DWORD>(b.size()));
  return a.size() >= 2 && b.size() >= 2 && a[0] == b[0] && a[1] == ':' && b[1] == ':' ? 1 : 0;
}

namespace {

constexpr std::size_t kCopyBuffer = 16384;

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
    ReportError(nullptr, 0, IDS_MSG_COPY_ONTO_ITSELF);
    return 0;
  }

  if (StdioFile existing{std::fopen(destination.c_str(), "r+b")}) {
    existing.reset();
    if (interactive && !AllowOverwrite(directory, name, ext)) return 0;
  } else {
    errno = 0;
  }

  std::vector<char> buffer;
  try {
    buffer.assign(kCopyBuffer, 0);
  } catch (const std::bad_alloc&) {
    ReportError(nullptr, 0, IDS_MSG_PRIVATE_MEMORY);
    return 0;
  }
  // Opened for update, as the copy always has been: a read-only file is
  // not taken.
  StdioFile from(std::fopen(source.c_str(), "r+b"));
  if (!from) {
    if (interactive) CopyFailed(FormatText("Cannot open source file '%s'", source.c_str()));
    return 0;
  }
  StdioFile to(std::fopen(destination.c_str(), "wb"));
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
  bool all = false;
  {
    WaitCursor wait;
    all = CopyBytes(from.get(), to.get(), buffer, interactive);
    all = std::fclose(to.release()) == 0 && all;
  }
  if (whole) *whole = all;
  return 1;
}
