#include "shell/dirwin/readdir.h"

#include <windows.h>

#include <new>
#include <unordered_map>

#include "common/winraii.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"

namespace {

constexpr DWORD kListedAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                    FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// The platform turns file times into local time with the bias in force
// now, whatever the file's date; taken once, it saves a call per file.
std::int64_t LocalTimeBias() {
  FILETIME now, local;
  GetSystemTimeAsFileTime(&now);
  if (!FileTimeToLocalFileTime(&now, &local)) return 0;
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(local.dwHighDateTime) << 32) |
                                   local.dwLowDateTime) -
         static_cast<std::int64_t>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) |
                                   now.dwLowDateTime);
}

// MS-DOS dates run from 1980 to 2107; files outside (a Unix file of 1970)
// show the nearest date MS-DOS can hold instead of a nonsense one.
void DosDateTime(const FILETIME& utc, std::int64_t bias, std::uint16_t& date, std::uint16_t& time) {
  std::uint64_t t = ((static_cast<std::uint64_t>(utc.dwHighDateTime) << 32) | utc.dwLowDateTime) +
                    static_cast<std::uint64_t>(bias);
  FILETIME local{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
  WORD d = 0, w = 0;
  if (FileTimeToDosDateTime(&local, &d, &w)) {
    date = d;
    time = w;
    return;
  }
  SYSTEMTIME st{};
  bool late = FileTimeToSystemTime(&local, &st) && st.wYear > 2107;
  date = late ? static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31) : (1 << 5) | 1;
  time = late ? static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29) : 0;
}

// Upper case as MS-DOS reports names; the short name where the platform has
// one for a long name, since that is the name every file command can use.
std::string ListedName(const WIN32_FIND_DATAA& found) {
  std::string name = found.cAlternateFileName[0] ? found.cAlternateFileName : found.cFileName;
  bool ascii = true;
  for (char& c : name) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (static_cast<unsigned char>(c) >= 0x80)
      ascii = false;
  }
  // Letters beyond ASCII follow the code page's own upper case.
  if (!ascii) CharUpperBuffA(&name[0], static_cast<DWORD>(name.size()));
  return name;
}

// Extensions repeat across a directory; their keys are made once.
class KeyCache {
 public:
  const std::string& Key(const std::string& text) {
    auto it = keys_.find(text);
    if (it == keys_.end()) it = keys_.emplace(text, PlatformCollateKey(text)).first;
    return it->second;
  }

 private:
  std::unordered_map<std::string, std::string> keys_;
};

struct Reader {
  std::vector<DirEntry>& entries;
  KeyCache extKeys;
  std::int64_t bias = LocalTimeBias();
};

void AddFound(const WIN32_FIND_DATAA& found, Reader& r) {
  DirEntry e;
  SplitListedName(ListedName(found), &e.name, &e.extension);
  e.size = (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  DosDateTime(found.ftLastWriteTime, r.bias, e.date, e.time);
  e.attributes = static_cast<std::uint8_t>(found.dwFileAttributes & kListedAttributes);
  if (!e.name.empty()) e.nameKey = PlatformCollateKey(e.name);
  if (!e.extension.empty()) e.extensionKey = r.extKeys.Key(e.extension);
  r.entries.push_back(std::move(e));
}

void ReadPattern(const std::string& pattern, Reader& r) {
  WIN32_FIND_DATAA found;
  FindHandle find(FindFirstFileA(pattern.c_str(), &found));
  if (!find.valid()) return;  // nothing matches: no entries, no error
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    AddFound(found, r);
  } while (FindNextFileA(find.get(), &found));
}

}  // namespace

std::string PlatformCollateKey(std::string_view text) {
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  char buffer[256];
  int n = LCMapStringA(GetThreadLocale(), LCMAP_SORTKEY, text.data(), length, buffer,
                       static_cast<int>(sizeof buffer));
  std::string key;
  if (n > 0) {
    key.assign(buffer, static_cast<std::size_t>(n));
  } else {
    n = LCMapStringA(GetThreadLocale(), LCMAP_SORTKEY, text.data(), length, nullptr, 0);
    if (n <= 0) return std::string(text);
    key.resize(static_cast<std::size_t>(n));
    LCMapStringA(GetThreadLocale(), LCMAP_SORTKEY, text.data(), length, &key[0], n);
  }
  // The key ends in a terminating zero that takes no part in the order.
  while (!key.empty() && key.back() == '\0') key.pop_back();
  return key;
}

int ReadDirectory(const std::string& fileSpec, int sortKey, std::vector<DirEntry>& entries) {
  WaitCursor hourglass;
  entries.clear();
  try {
    Reader reader{entries, {}};
    for (const std::string& pattern : SplitFileSpec(fileSpec)) ReadPattern(pattern, reader);
  } catch (const std::bad_alloc&) {
    ReportError("listing", __LINE__, kMsgLowMemory);
    return 0;
  }
  try {
    SortEntries(entries, sortKey);
  } catch (const std::bad_alloc&) {
    ReportError("listing", __LINE__, kMsgLowMemory);
    return 0;
  }
  return 1;
}
