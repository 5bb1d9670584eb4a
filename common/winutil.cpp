/*
 * Wraps ANSI platform calls behind std::string for control text, window class names, file
 * attributes and sizes, and long path forms. The three path predicates share one attributes query,
 * with INVALID_FILE_ATTRIBUTES taken as "nothing there". LongPathOf asks for the needed length
 * first and then fills a buffer of that size. StoredPathOf turns that long form back into ANSI,
 * keeping the given path when the conversion fails.
 */
#include "common/winutil.h"

#include <vector>

#include "common/widename.h"

namespace {

// The longest class name the platform registers, and its terminator.
constexpr int kClassNameRead = 257;

DWORD Attributes(const std::string& path) { return GetFileAttributesA(path.c_str()); }

}  // namespace

std::string DialogText(HWND dialog, int id, std::size_t max) {
  // One element more than `max`, so a text of `max` characters still fits with its terminator; a
  // missing control makes the call return 0, which gives an empty string.
  std::vector<char> buffer(max + 1, '\0');
  int n = GetDlgItemTextA(dialog, id, buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string ClassNameOf(HWND w) {
  char name[kClassNameRead] = {};
  // `sizeof name` is the full 257, so the call may use every byte for the name and its terminator.
  if (!w || !GetClassNameA(w, name, sizeof name)) return std::string();
  return name;
}

bool HasClass(HWND w, const char* cls) {
  std::string name = ClassNameOf(w);
  return !name.empty() && lstrcmpA(name.c_str(), cls) == 0;
}

bool PathExists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool IsDirectoryPath(const std::string& path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFilePath(const std::string& path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::int64_t FileSizeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA a{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a)) return -1;
  if (a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
  // The shift binds tighter than `|`: a high half of 1 and a low half of 5 give 4294967301.
  return static_cast<std::int64_t>(a.nFileSizeHigh) << 32 | a.nFileSizeLow;
}

std::int64_t FileSizeOf(HANDLE file) {
  LARGE_INTEGER size;
  return GetFileSizeEx(file, &size) ? size.QuadPart : -1;
}

std::wstring LongPathOf(const std::string& path) {
  std::wstring wide = WideFromAnsi(path);
  // Called with no buffer, the result counts the terminator; 0 means the path could not be
  // resolved.
  DWORD n = GetLongPathNameW(wide.c_str(), nullptr, 0);
  if (n == 0) return wide;
  std::wstring full(n, L'\0');
  DWORD got = GetLongPathNameW(wide.c_str(), &full[0], n);
  // On success `got` is less than `n`; a result of `n` or more means the buffer is too small, so
  // the path is returned as given.
  if (got == 0 || got >= n) return wide;
  full.resize(got);
  return full;
}

std::string StoredPathOf(const std::string& path) {
  std::string stored;
  return AnsiFromWide(LongPathOf(path).c_str(), stored) ? stored : path;
}
