// Trash index files as a crash, a full disk or another program may leave
// them: every line must be read or skipped alone, and what is kept must
// survive being written and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/tools/trashindex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  int damaged = 0;
  std::vector<TrashEntry> entries = ParseTrashIndex(text, &damaged);
  int again = 0;
  if (ParseTrashIndex(EncodeTrashIndex(entries), &again) != entries || again != 0) std::abort();
  std::vector<TrashItem> present;
  for (const TrashEntry& e : entries) present.push_back({e.name, e.name.size() % 2 == 0});
  present.push_back({"TRASH.IDX", false});
  if (ListTrash(entries, present).size() != entries.size()) std::abort();
  return 0;
}
