#include "shell/dirwin/listing.h"

#include <algorithm>
#include <cstddef>

#include "common/paths.h"
#include "common/textfmt.h"

std::vector<std::string> SplitFileSpec(std::string_view spec) {
  std::vector<std::string> patterns;
  std::size_t i = 0;
  while (i < spec.size()) {
    while (i < spec.size() && (spec[i] == ' ' || spec[i] == ',')) ++i;
    std::size_t start = i;
    while (i < spec.size() && spec[i] != ' ' && spec[i] != ',') ++i;
    if (i > start) patterns.emplace_back(spec.substr(start, i - start));
  }
  return patterns;
}

void SplitListedName(std::string_view listedName, std::string* name, std::string* extension) {
  std::string n, e;
  SplitDosName(listedName, &n, &e);
  if ((e.empty() ? n : n + "." + e) != listedName) {
    std::size_t dot = listedName.rfind('.');
    // A leading dot names a file without extension.
    if (dot == std::string_view::npos || dot == 0) {
      n.assign(listedName);
      e.clear();
    } else {
      n.assign(listedName.substr(0, dot));
      e.assign(listedName.substr(dot + 1));
    }
  }
  if (name) *name = std::move(n);
  if (extension) *extension = std::move(e);
}

void SetSortKeys(DirEntry& entry, const CollateKey& collate) {
  entry.nameKey = entry.name.empty() ? std::string() : collate(entry.name);
  entry.extensionKey = entry.extension.empty() ? std::string() : collate(entry.extension);
}

namespace {

int CompareTexts(const std::string& a, const std::string& b) { return a.compare(b); }

int CompareNameThenExt(const DirEntry& a, const DirEntry& b) {
  int c = CompareTexts(a.nameKey, b.nameKey);
  return c != 0 ? c : CompareTexts(a.extensionKey, b.extensionKey);
}

// The first eight bytes of a key as a number that orders as the key does:
// a smaller number means a smaller key (zero padding keeps that for short
// keys); equal numbers say nothing.
std::uint64_t KeyPrefix(const std::string& key) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i)
    v = (v << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return v;
}

// One entry as the sort sees it: two numbers that settle most comparisons
// in a small array, and the entry's place for the rest.
struct SortItem {
  std::uint64_t primary;
  std::uint64_t secondary;
  std::uint32_t index;
};

}  // namespace

void SortEntries(std::vector<DirEntry>& entries, int sortKey) {
  const bool byKind = sortKey == kSortKind;
  const bool byName = !byKind && sortKey != kSortSize && sortKey != kSortDate;
  std::vector<SortItem> items(entries.size());
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    const DirEntry& e = entries[i];
    SortItem& it = items[i];
    it.index = i;
    it.secondary = KeyPrefix(byName ? e.extensionKey : e.nameKey);
    if (byName) {
      it.primary = KeyPrefix(e.nameKey);
    } else if (byKind) {
      it.primary = KeyPrefix(e.extensionKey);
    } else if (sortKey == kSortSize) {
      it.primary = ~e.size;  // larger first
    } else {
      it.primary = ~((static_cast<std::uint64_t>(e.date) << 16) | e.time);  // later first
    }
  }
  // The text keys of the entries, in the order the sort key compares them.
  const std::string DirEntry::*first = byKind ? &DirEntry::extensionKey : &DirEntry::nameKey;
  const std::string DirEntry::*second = byKind ? &DirEntry::nameKey : &DirEntry::extensionKey;
  const bool primaryIsText = byName || byKind;
  std::sort(items.begin(), items.end(), [&](const SortItem& a, const SortItem& b) {
    if (a.primary != b.primary) return a.primary < b.primary;
    const DirEntry& x = entries[a.index];
    const DirEntry& y = entries[b.index];
    if (primaryIsText) {
      int c = CompareTexts(x.*first, y.*first);
      if (c != 0) return c < 0;
      if (a.secondary != b.secondary) return a.secondary < b.secondary;
      return CompareTexts(x.*second, y.*second) < 0;
    }
    // Sizes and dates are whole in the numbers; ties go by name, then extension.
    if (a.secondary != b.secondary) return a.secondary < b.secondary;
    return CompareNameThenExt(x, y) < 0;
  });
  // Entries that tie on every key are the same file listed by two patterns,
  // so the order of equals does not show. Each record moves once.
  std::vector<DirEntry> sorted;
  sorted.reserve(entries.size());
  for (const SortItem& it : items) sorted.push_back(std::move(entries[it.index]));
  entries = std::move(sorted);
}

namespace {

std::string DateText(std::uint16_t date) {
  int year = ((date >> 9) + 80) % 100;  // two digits from 2000 on too
  return FormatText("%2.2d/%02.2d/%02.2d", (date >> 5) & 0x0F, date & 0x1F, year);
}

std::string TimeText(std::uint16_t time) {
  int hour = time >> 11;
  int shown = hour % 12;
  if (shown == 0) shown = 12;
  return FormatText("%2.2d:%02.2d %cm", shown, (time >> 5) & 0x3F, hour >= 12 ? 'p' : 'a');
}

std::string AttributeText(std::uint8_t attributes) {
  std::string text = "____";
  if (attributes & kAttrReadOnly) text[0] = 'R';
  if (attributes & kAttrArchive) text[1] = 'A';
  if (attributes & kAttrSystem) text[2] = 'S';
  if (attributes & kAttrHidden) text[3] = 'H';
  return text;
}

}  // namespace

std::string ShownName(const DirEntry& entry) {
  if (!entry.longName.empty()) return entry.longName;
  return entry.extension.empty() ? entry.name : entry.name + "." + entry.extension;
}

int NameColumnChars(const std::vector<DirEntry>& entries) {
  std::size_t widest = 12;
  for (const DirEntry& e : entries) {
    std::size_t chars = 0;
    if (e.longName.empty()) {
      chars = e.name.size() + (e.extension.empty() ? 0 : e.extension.size() + 1);
    } else {
      // UTF-8: every byte but a continuation byte starts a character.
      for (unsigned char c : e.longName) chars += (c & 0xC0) != 0x80;
    }
    // The brackets of a directory in the Short view's columns.
    if (IsDirectoryLine(e)) chars += 2;
    widest = std::max(widest, chars);
    if (widest >= static_cast<std::size_t>(kMaxNameColumn)) return kMaxNameColumn;
  }
  return static_cast<int>(widest);
}

void PlaceDirectoriesFirst(std::vector<DirEntry>& files, std::vector<DirEntry> directories,
                           int sortKey, const DirEntry* parent) {
  SortEntries(directories, sortKey);
  std::vector<DirEntry> all;
  all.reserve(files.size() + directories.size() + 1);
  if (parent) {
    all.push_back(*parent);
    all.back().name = "..";
    all.back().extension.clear();
    all.back().longName.clear();
  }
  for (DirEntry& d : directories) all.push_back(std::move(d));
  for (DirEntry& d : all) d.attributes |= kAttrDirectory;
  for (DirEntry& f : files) all.push_back(std::move(f));
  files = std::move(all);
}

void SortListing(std::vector<DirEntry>& entries, int sortKey) {
  auto firstFile = std::find_if(entries.begin(), entries.end(),
                                [](const DirEntry& e) { return !IsDirectoryLine(e); });
  if (firstFile == entries.begin()) {
    SortEntries(entries, sortKey);
    return;
  }
  std::vector<DirEntry> files(std::make_move_iterator(firstFile),
                              std::make_move_iterator(entries.end()));
  entries.erase(firstFile, entries.end());
  const bool hasParent = !entries.empty() && IsParentLine(entries.front());
  std::vector<DirEntry> directories(std::make_move_iterator(entries.begin() + (hasParent ? 1 : 0)),
                                    std::make_move_iterator(entries.end()));
  DirEntry parent;
  if (hasParent) parent = std::move(entries.front());
  entries.clear();
  SortEntries(files, sortKey);
  PlaceDirectoriesFirst(files, std::move(directories), sortKey, hasParent ? &parent : nullptr);
  entries = std::move(files);
}

std::string FormatEntryLine(const DirEntry& entry, unsigned viewColumns) {
  std::string line;
  const bool directory = IsDirectoryLine(entry);
  if (viewColumns & kColName) {
    std::string shown = entry.extension.empty()
                            ? FormatText("%Fs", entry.name)
                            : FormatText("%Fs.%Fs", entry.name, entry.extension);
    if (directory && !(viewColumns & kColSize)) shown = "[" + shown + "]";
    line += FormatText("%-12s", shown);
  }
  if ((viewColumns & kColSize) && directory) {
    line += " <DIR>   ";
  } else if (viewColumns & kColSize) {
    line += FormatText(" %8s", std::to_string(entry.size));
  }
  if (viewColumns & kColDate) line += FormatText(" %8s", DateText(entry.date));
  if (viewColumns & kColTime) line += FormatText(" %8s", TimeText(entry.time));
  if (viewColumns & kColAttributes) line += FormatText("  %4s", AttributeText(entry.attributes));
  return line;
}
