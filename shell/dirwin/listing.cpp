#include "shell/dirwin/listing.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "shell/core/textfmt.h"
#include "shell/dirwin/paths.h"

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

// True when a belongs before b.
bool Before(const DirEntry& a, const DirEntry& b, int sortKey) {
  switch (sortKey) {
    case kSortKind: {
      int c = CompareTexts(a.extensionKey, b.extensionKey);
      return c != 0 ? c < 0 : CompareTexts(a.nameKey, b.nameKey) < 0;
    }
    case kSortSize:
      if (a.size != b.size) return a.size > b.size;
      return CompareNameThenExt(a, b) < 0;
    case kSortDate:
      if (a.date != b.date) return a.date > b.date;
      if (a.time != b.time) return a.time > b.time;
      return CompareNameThenExt(a, b) < 0;
    default:
      return CompareNameThenExt(a, b) < 0;
  }
}

}  // namespace

void SortEntries(std::vector<DirEntry>& entries, int sortKey) {
  // Entries that tie on every key are the same file listed by two patterns,
  // so any sound sort gives the one order. Sorting indices moves each
  // record once instead of at every step.
  std::vector<std::uint32_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return Before(entries[a], entries[b], sortKey);
  });
  std::vector<DirEntry> sorted;
  sorted.reserve(entries.size());
  for (std::uint32_t i : order) sorted.push_back(std::move(entries[i]));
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

std::string FormatEntryLine(const DirEntry& entry, unsigned viewColumns) {
  std::string line;
  if (viewColumns & kColName) {
    std::string shown = entry.extension.empty()
                            ? FormatText("%Fs", entry.name)
                            : FormatText("%Fs.%Fs", entry.name, entry.extension);
    line += FormatText("%-12s", shown);
  }
  if (viewColumns & kColSize) line += FormatText(" %8s", std::to_string(entry.size));
  if (viewColumns & kColDate) line += FormatText(" %8s", DateText(entry.date));
  if (viewColumns & kColTime) line += FormatText(" %8s", TimeText(entry.time));
  if (viewColumns & kColAttributes) line += FormatText("  %4s", AttributeText(entry.attributes));
  return line;
}
