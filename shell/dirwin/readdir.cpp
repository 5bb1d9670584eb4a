#include "shell/dirwin/readdir.h"

#include <windows.h>

#include <atomic>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <unordered_map>

#include "common/widename.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/settings.h"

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

// A file as the enumeration gives it, before it becomes an entry.
struct FoundFile {
  // 8.3: the short name where the platform has one for a long name. Long
  // names: the long name where the code page holds it, else the short name.
  std::string name;
  std::string longName;  // long names: the name in UTF-8 when `name` is not it
  bool unusable = false;
  std::uint64_t size = 0;
  FILETIME written{};
  DWORD attributes = 0;
};

FoundFile FoundOf(const WIN32_FIND_DATAA& data) {
  FoundFile f;
  f.name = data.cAlternateFileName[0] ? data.cAlternateFileName : data.cFileName;
  f.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  f.written = data.ftLastWriteTime;
  f.attributes = data.dwFileAttributes;
  return f;
}

// A long name from the wide enumeration: used as it is where the code page
// holds it; otherwise shown from its UTF-8 and used through its short name.
FoundFile FoundOf(const WIN32_FIND_DATAW& data) {
  FoundFile f;
  if (!AnsiFromWide(data.cFileName, f.name)) {
    f.longName = Utf8FromWide(data.cFileName);
    if (!data.cAlternateFileName[0] || !AnsiFromWide(data.cAlternateFileName, f.name)) {
      f.name.clear();
      f.unusable = true;
    }
  }
  f.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  f.written = data.ftLastWriteTime;
  f.attributes = data.dwFileAttributes;
  return f;
}

// Upper case as MS-DOS reports names; the short name is the one every file
// command can use.
void UpperCase(std::string& name) {
  bool ascii = true;
  for (char& c : name) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (static_cast<unsigned char>(c) >= 0x80)
      ascii = false;
  }
  // Letters beyond ASCII follow the code page's own upper case.
  if (!ascii) CharUpperBuffA(&name[0], static_cast<DWORD>(name.size()));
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

}  // namespace

// Turns found files into entries. Lives on the thread that makes the keys,
// whose locale they follow.
class BackgroundListing::Maker {
 public:
  explicit Maker(bool longNames) : longNames_(longNames) {}

  void Add(FoundFile& found, std::vector<DirEntry>& entries) {
    DirEntry e;
    e.size = found.size;
    DosDateTime(found.written, bias_, e.date, e.time);
    e.attributes = static_cast<std::uint8_t>(found.attributes & kListedAttributes);
    if (longNames_) {
      AddLong(found, e);
    } else {
      UpperCase(found.name);
      SplitListedName(found.name, &e.name, &e.extension);
      if (!e.name.empty()) e.nameKey = PlatformCollateKey(e.name);
      if (!e.extension.empty()) e.extensionKey = extKeys_.Key(e.extension);
    }
    entries.push_back(std::move(e));
  }

 private:
  // Long names keep their case, and sort by what is shown: the keys are
  // made from the shown name, cut at its last dot.
  void AddLong(FoundFile& found, DirEntry& e) {
    e.unusable = found.unusable;
    e.longName = std::move(found.longName);
    SplitListedName(found.name, &e.name, &e.extension);
    if (e.longName.empty()) {
      if (!e.name.empty()) e.nameKey = PlatformCollateKey(e.name);
      if (!e.extension.empty()) e.extensionKey = extKeys_.Key(e.extension);
      return;
    }
    std::size_t dot = e.longName.rfind('.');
    if (dot == std::string::npos || dot == 0) dot = e.longName.size();
    std::wstring name = WideFromUtf8(e.longName.substr(0, dot));
    std::wstring extension =
        dot < e.longName.size() ? WideFromUtf8(e.longName.substr(dot + 1)) : std::wstring();
    e.nameKey = PlatformCollateKey(name);
    e.extensionKey = PlatformCollateKey(extension);
  }

  bool longNames_;

  KeyCache extKeys_;
  std::int64_t bias_ = LocalTimeBias();
};

namespace {

// Calls take(found) for each file of the patterns, in the order listed;
// stops early when take returns false. Long names come from the wide
// enumeration, which has every name whole.
template <class Take>
void Enumerate(const std::string& fileSpec, bool longNames, Take&& take) {
  for (const std::string& pattern : SplitFileSpec(fileSpec)) {
    if (longNames) {
      WIN32_FIND_DATAW data;
      FindHandle find(FindFirstFileW(WideFromAnsi(pattern).c_str(), &data));
      if (!find.valid()) continue;
      do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (!take(FoundOf(data))) return;
      } while (FindNextFileW(find.get(), &data));
      continue;
    }
    WIN32_FIND_DATAA data;
    FindHandle find(FindFirstFileA(pattern.c_str(), &data));
    if (!find.valid()) continue;  // nothing matches: no entries, no error
    do {
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      if (!take(FoundOf(data))) return;
    } while (FindNextFileA(find.get(), &data));
  }
}

}  // namespace

std::string PlatformCollateKey(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  // A sort key is bytes, though the wide call takes a wide buffer; most
  // keys fit the one on the stack, and a single call makes them.
  wchar_t buffer[256];
  int n = LCMapStringW(GetThreadLocale(), LCMAP_SORTKEY, text.c_str(), length, buffer,
                       static_cast<int>(sizeof buffer));
  std::string key;
  if (n > 0) {
    key.assign(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
  } else {
    n = LCMapStringW(GetThreadLocale(), LCMAP_SORTKEY, text.c_str(), length, nullptr, 0);
    if (n <= 0) return Utf8FromWide(text.c_str());
    key.resize(static_cast<std::size_t>(n));
    LCMapStringW(GetThreadLocale(), LCMAP_SORTKEY, text.c_str(), length,
                 reinterpret_cast<wchar_t*>(&key[0]), n);
  }
  while (!key.empty() && key.back() == '\0') key.pop_back();
  return key;
}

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

// --- Reading on two threads ----------------------------------------------------
//
// The enumeration runs on a thread of its own and hands found files over in
// batches; the calling thread turns them into entries while the enumeration
// goes on (once its window is up, when it opens one), then sorts.

struct BackgroundListing::Shared {
  std::string fileSpec;
  bool longNames = false;
  // Guards what follows; `arrived` is signalled when a batch or the end has
  // come. Both stay inside the process, unlike an event.
  SRWLOCK lock = SRWLOCK_INIT;
  CONDITION_VARIABLE arrived = CONDITION_VARIABLE_INIT;
  std::vector<std::vector<FoundFile>> batches;
  bool done = false;
  bool failed = false;
  std::atomic<bool> stop{false};
  std::atomic<std::size_t> found{0};
};

namespace {

constexpr std::size_t kBatch = 512;

DWORD WINAPI EnumerateThread(void* param) {
  auto* shared = static_cast<BackgroundListing::Shared*>(param);
  bool failed = false;
  std::vector<FoundFile> batch;
  auto handOver = [&] {
    AcquireSRWLockExclusive(&shared->lock);
    shared->batches.push_back(std::move(batch));
    ReleaseSRWLockExclusive(&shared->lock);
    WakeConditionVariable(&shared->arrived);
    batch = std::vector<FoundFile>();
  };
  try {
    batch.reserve(kBatch);
    Enumerate(shared->fileSpec, shared->longNames, [&](FoundFile&& found) {
      batch.push_back(std::move(found));
      shared->found.fetch_add(1, std::memory_order_relaxed);
      if (batch.size() == kBatch) {
        handOver();
        batch.reserve(kBatch);
      }
      return !shared->stop.load(std::memory_order_relaxed);
    });
    if (!batch.empty()) handOver();
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  AcquireSRWLockExclusive(&shared->lock);
  shared->done = true;
  shared->failed = failed;
  ReleaseSRWLockExclusive(&shared->lock);
  WakeConditionVariable(&shared->arrived);
  return 0;
}

// The reading without a second thread, when none can be had.
bool ReadHere(const std::string& fileSpec, bool longNames, int sortKey,
              std::vector<DirEntry>& entries) {
  entries.clear();
  try {
    BackgroundListing::Maker maker(longNames);
    Enumerate(fileSpec, longNames, [&](FoundFile&& found) {
      maker.Add(found, entries);
      return true;
    });
    SortEntries(entries, sortKey);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

BackgroundListing::BackgroundListing(const std::string& fileSpec, int sortKey) : sortKey_(sortKey) {
  try {
    shared_ = std::make_unique<Shared>();
    shared_->fileSpec = fileSpec;
    shared_->longNames = LongNamesOn();
    maker_ = std::make_unique<Maker>(shared_->longNames);
  } catch (const std::bad_alloc&) {
    failed_ = true;
    return;
  }
  thread_ = CreateThread(nullptr, 0, EnumerateThread, shared_.get(), 0, nullptr);
}

BackgroundListing::~BackgroundListing() {
  if (!thread_) return;
  shared_->stop = true;
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
}

void BackgroundListing::Gather(bool all) {
  if (!thread_ || failed_) return;
  for (bool first = true;; first = false) {
    std::vector<std::vector<FoundFile>> batches;
    AcquireSRWLockExclusive(&shared_->lock);
    while ((all || first) && shared_->batches.empty() && !shared_->done)
      SleepConditionVariableSRW(&shared_->arrived, &shared_->lock, INFINITE, 0);
    batches.swap(shared_->batches);
    const bool done = shared_->done;
    if (shared_->failed) failed_ = true;
    ReleaseSRWLockExclusive(&shared_->lock);
    try {
      for (std::vector<FoundFile>& batch : batches)
        for (FoundFile& found : batch) maker_->Add(found, entries_);
    } catch (const std::bad_alloc&) {
      failed_ = true;
    }
    if (done || failed_ || !all) return;
  }
}

void BackgroundListing::Collect() { Gather(false); }

std::size_t BackgroundListing::FoundSoFar() const {
  return shared_ ? shared_->found.load(std::memory_order_relaxed) : 0;
}

bool BackgroundListing::Take(std::vector<DirEntry>& entries) {
  entries.clear();
  if (!failed_ && !thread_) {
    failed_ = !ReadHere(shared_->fileSpec, shared_->longNames, sortKey_, entries_);
  } else if (!failed_) {
    Gather(true);
    try {
      if (!failed_) SortEntries(entries_, sortKey_);
    } catch (const std::bad_alloc&) {
      failed_ = true;
    }
  }
  if (failed_) {
    entries_.clear();
    return false;
  }
  entries = std::move(entries_);
  return true;
}

bool AddDirectoryLines(int sortKey, std::vector<DirEntry>& entries) {
  char current[MAX_PATH] = {};
  DWORD n = GetCurrentDirectoryA(sizeof current, current);
  const bool atRoot = n == 0 || n >= sizeof current || n <= 3;
  const bool longNames = LongNamesOn();
  try {
    BackgroundListing::Maker maker(longNames);
    std::vector<DirEntry> directories;
    std::vector<DirEntry> parent;
    auto take = [&](FoundFile&& found, bool dotDot) {
      maker.Add(found, dotDot ? parent : directories);
    };
    if (longNames) {
      WIN32_FIND_DATAW data;
      FindHandle find(FindFirstFileW(L"*.*", &data));
      if (find.valid()) {
        do {
          if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
          if (wcscmp(data.cFileName, L".") == 0) continue;
          take(FoundOf(data), wcscmp(data.cFileName, L"..") == 0);
        } while (FindNextFileW(find.get(), &data));
      }
    } else {
      WIN32_FIND_DATAA data;
      FindHandle find(FindFirstFileA("*.*", &data));
      if (find.valid()) {
        do {
          if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
          if (strcmp(data.cFileName, ".") == 0) continue;
          take(FoundOf(data), strcmp(data.cFileName, "..") == 0);
        } while (FindNextFileA(find.get(), &data));
      }
    }
    // A root has no parent, whatever the platform lists there.
    DirEntry up;
    if (!parent.empty()) up = parent.front();
    PlaceDirectoriesFirst(entries, std::move(directories), sortKey, atRoot ? nullptr : &up);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

int ReadDirectory(const std::string& fileSpec, int sortKey, std::vector<DirEntry>& entries) {
  WaitCursor hourglass;
  // Found on another thread while this one makes the entries of the files
  // found so far.
  BackgroundListing listing(fileSpec, sortKey);
  if (listing.Take(entries)) return 1;
  ReportError("listing", __LINE__, IDS_MSG_LOW_MEMORY);
  return 0;
}
