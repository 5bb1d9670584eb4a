/*
 * Matches entries of the old and new lists by short name, extension and long name. It carries the
 * selection over, then maps the cursor, anchor and top row to the new index of the same file.
 * Where that file is gone, the place falls to the next survivor or to the last entry.
 */
#include "shell/dirwin/keepsel.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {

std::string Key(const DirEntry& e) { return e.name + '.' + e.extension + '/' + e.longName; }

}  // namespace

ListPlace CarryListState(const std::vector<DirEntry>& before, const ListPlace& was,
                         std::vector<DirEntry>& after) {
  std::unordered_map<std::string, int> at;
  at.reserve(after.size());
  // emplace keeps the first index when two entries share one key.
  for (std::size_t i = 0; i < after.size(); ++i) at.emplace(Key(after[i]), static_cast<int>(i));
  std::vector<int> moved(before.size(), -1);
  for (std::size_t i = 0; i < before.size(); ++i) {
    auto found = at.find(Key(before[i]));
    if (found == at.end()) continue;
    moved[i] = found->second;
    // The selection is only added to, so entries already selected in after stay selected.
    if (before[i].selected) after[static_cast<std::size_t>(found->second)].selected = 1;
  }
  const int count = static_cast<int>(after.size());
  // The 0-based index in `after` of entry i of `before`, or of the next one
  // still there.
  auto landing = [&](int i) {
    for (int j = i; j >= 0 && j < static_cast<int>(before.size()); ++j)
      if (moved[static_cast<std::size_t>(j)] >= 0) return moved[static_cast<std::size_t>(j)];
    return count - 1;
  };
  ListPlace now;
  if (count == 0) return now;
  // The cursor is 1-based and landing 0-based. Example: cursor 3 is entry 2; if it is gone and
  // entry 3 now sits at index 1, the cursor becomes 2.
  if (was.cursor > 0) now.cursor = landing(was.cursor - 1) + 1;
  now.anchor = std::max(0, landing(was.anchor));
  if (was.top > 0) now.top = landing(was.top - 1) + 1;
  return now;
}
