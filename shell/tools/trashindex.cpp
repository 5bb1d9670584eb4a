/*
 * Parses, checks, merges and writes back the trash index held as text, and matches its entries
 * against what the trash directory holds. ParseTrashIndex and EncodeTrashIndex apply the same
 * field checks (GoodName, GoodOrigin, IsTrashTime), so a line that is written will read back.
 * Names are compared by folding A to Z to lower case, either through SameTrashName or through the
 * Folded map keys. That way RecordTrashed, KeepLastOfEachName and ListTrash agree on which names
 * are one. ListTrash gives each entry the spelling and kind of the item actually found in the
 * directory.
 */
#include "shell/tools/trashindex.h"

#include <cstdio>
#include <map>

namespace {

// A path as long as the platform's paths may be, less its closing zero.
constexpr std::size_t kMaxPath = 259;
constexpr std::size_t kMaxName = 255;

// Only ASCII letters fold; bytes from 0x80 up stay as they are, so names differing only in such
// letters compare unequal.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The cast keeps bytes from 0x80 up, negative as plain char on many platforms, from counting as
// control. A tab is caught too, so no field can hold the separator.
bool HasControl(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20) return true;
  return false;
}

// A single path component: no separator or drive colon, and neither of the directory's own
// entries.
bool GoodName(const std::string& name) {
  if (name.empty() || name.size() > kMaxName || name == "." || name == "..") return false;
  if (HasControl(name)) return false;
  return name.find_first_of("\\/:") == std::string::npos;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "X:\..." or "\\server\share\...", never a root: a root goes into no trash.
bool GoodOrigin(const std::string& path) {
  // Both forms need at least one character past their prefix: "C:\X" is the shortest drive path
  // accepted, and "C:\" alone fails the size test.
  if (path.size() > kMaxPath || HasControl(path)) return false;
  bool drive = path.size() > 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '\\';
  // A third backslash in a row is refused, so "\\\x" is no server path.
  bool unc = path.size() > 4 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\';
  if (!drive && !unc) return false;
  if (path.back() == '\\') return false;
  // Searching from index 2 passes over the drive's colon at 1, so any later colon, as in "C:\A:B",
  // fails.
  return path.find_first_of("*?\"<>|/", 2) == std::string::npos &&
         path.find(':', 2) == std::string::npos;
}

// The caller has checked the length, so all `count` characters from `at` exist; "1999-03-07" read
// at 5 for 2 gives 3.
bool Digits(const std::string& s, std::size_t at, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

int DaysIn(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year, 2100 is not, so "2100-02-29" is refused.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// Splits a line into exactly three tab-separated fields.
bool SplitFields(const std::string& line, std::string& a, std::string& b, std::string& c) {
  // Exactly two tabs: a third one fails the line. Empty fields pass here and are refused by the
  // field checks.
  std::string::size_type t1 = line.find('\t');
  if (t1 == std::string::npos) return false;
  std::string::size_type t2 = line.find('\t', t1 + 1);
  if (t2 == std::string::npos || line.find('\t', t2 + 1) != std::string::npos) return false;
  a = line.substr(0, t1);
  b = line.substr(t1 + 1, t2 - t1 - 1);
  c = line.substr(t2 + 1);
  return true;
}

std::string Folded(const std::string& name) {
  std::string out = name;
  for (char& c : out) c = Lower(c);
  return out;
}

bool IsIndexFile(const std::string& name) {
  return SameTrashName(name, kTrashIndexFile) || SameTrashName(name, kTrashIndexNew);
}

}  // namespace

bool SameTrashName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string FormatTrashTime(int year, int month, int day, int hour, int minute, int second) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return text;
}

// "1999-03-07 08:05:09" passes; "2001-02-29 08:05:09" fails on the day, "1979-12-31 23:59:59" on
// the year.
bool IsTrashTime(const std::string& t) {
  if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' ||
      t[16] != ':')
    return false;
  int year, month, day, hour, minute, second;
  if (!Digits(t, 0, 4, year) || !Digits(t, 5, 2, month) || !Digits(t, 8, 2, day) ||
      !Digits(t, 11, 2, hour) || !Digits(t, 14, 2, minute) || !Digits(t, 17, 2, second))
    return false;
  if (year < 1980 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) return false;
  return hour < 24 && minute < 60 && second < 60;
}

void RecordTrashed(std::vector<TrashEntry>& entries, const std::string& name,
                   const std::string& origin, const std::string& deleted) {
  // Only the first entry of the name, compared without case, is removed. After KeepLastOfEachName
  // there is at most one.
  for (auto it = entries.begin(); it != entries.end(); ++it)
    if (SameTrashName(it->name, name)) {
      entries.erase(it);
      break;
    }
  // The new entry goes last, so the index keeps the order of the deletes.
  TrashEntry e;
  e.name = name;
  e.origin = origin;
  e.deleted = deleted;
  entries.push_back(e);
}

std::vector<TrashEntry> ParseTrashIndex(const std::string& text, int* damaged) {
  std::vector<TrashEntry> entries;
  int bad = 0;
  std::string::size_type at = 0;
  // A last line without a newline is still read: `end` becomes the text's size, and `at` then lies
  // past it.
  while (at < text.size()) {
    std::string::size_type end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    // The CR of the CR LF ends that EncodeTrashIndex writes.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Remark lines pass uncounted, the header that EncodeTrashIndex writes among them.
    if (line.empty() || line[0] == ';') continue;
    std::string name, origin, deleted;
    // The index file and its new copy are refused as names, so they never appear as trashed items.
    if (!SplitFields(line, name, origin, deleted) || !GoodName(name) || !GoodOrigin(origin) ||
        !IsTrashTime(deleted) || IsIndexFile(name)) {
      ++bad;
      continue;
    }
    TrashEntry e;
    e.name = name;
    e.origin = origin;
    e.deleted = deleted;
    entries.push_back(e);
  }
  // When a name occurs twice, only its later line is kept.
  KeepLastOfEachName(entries);
  // `damaged` may be null when the count is not wanted.
  if (damaged) *damaged = bad;
  return entries;
}

void KeepLastOfEachName(std::vector<TrashEntry>& entries) {
  std::map<std::string, std::size_t> last;
  // The map ends with the last position of each folded name. For "A", "b", "a" it holds a:2 and
  // b:1, and the kept entries are "b" then "a".
  for (std::size_t i = 0; i < entries.size(); ++i) last[Folded(entries[i].name)] = i;
  // No name occurs twice: the vector stays as it is, without a copy.
  if (last.size() == entries.size()) return;
  std::vector<TrashEntry> kept;
  kept.reserve(last.size());
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (last[Folded(entries[i].name)] == i) kept.push_back(std::move(entries[i]));
  entries.swap(kept);
}

std::string EncodeTrashIndex(const std::vector<TrashEntry>& entries) {
  // The leading ';' makes ParseTrashIndex pass this line over.
  std::string out = "; Mavlen trash index: name, original path, time deleted\r\n";
  for (const TrashEntry& e : entries) {
    // What could not be read back is not written.
    if (!GoodName(e.name) || !GoodOrigin(e.origin) || !IsTrashTime(e.deleted)) continue;
    out += e.name + "\t" + e.origin + "\t" + e.deleted + "\r\n";
  }
  return out;
}

std::vector<TrashEntry> ListTrash(const std::vector<TrashEntry>& entries,
                                  const std::vector<TrashItem>& present) {
  std::vector<TrashEntry> out;
  std::vector<bool> known(present.size(), false);
  std::map<std::string, std::size_t> where;
  // emplace keeps the first item of a folded name; a later item of the same name does not replace
  // it.
  for (std::size_t i = 0; i < present.size(); ++i) where.emplace(Folded(present[i].name), i);
  for (const TrashEntry& e : entries) {
    auto found = where.find(Folded(e.name));
    // An entry whose item is gone is dropped. So is a second entry for an item already matched.
    if (found == where.end() || known[found->second]) continue;
    std::size_t i = found->second;
    known[i] = true;
    TrashEntry listed = e;
    // The name shown is the directory's spelling, not the index's.
    listed.name = present[i].name;
    listed.directory = present[i].directory;
    out.push_back(listed);
  }
  // Items the index does not name follow, with origin and time left empty for unknown.
  for (std::size_t i = 0; i < present.size(); ++i) {
    if (known[i] || IsIndexFile(present[i].name)) continue;
    TrashEntry unknown;
    unknown.name = present[i].name;
    unknown.directory = present[i].directory;
    out.push_back(unknown);
  }
  return out;
}
