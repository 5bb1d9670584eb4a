// Other programs hand the shell a file list block on a drop: its reader
// must stay inside the bytes and keep only names it found ended.
#include <cstddef>
#include <cstdint>

#include "shell/core/dropfiles.h"

namespace {
void Check(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DroppedFileList list;
  bool ok = ParseDropFilesBlock(data, size, list);
  if (!ok) return 0;
  Check(list.wide ? !list.wideNames.empty() && list.names.empty()
                  : !list.names.empty() && list.wideNames.empty());
  std::size_t total = 0;
  for (const auto& n : list.names) {
    Check(!n.empty() && n.find('\0') == std::string::npos);
    total += n.size() + 1;
    IsPlainDropPath(n);
  }
  for (const auto& n : list.wideNames) {
    Check(!n.empty());
    total += 2 * (n.size() + 1);
  }
  Check(total + kDropFilesHeaderSize <= size);
  // What a program builds from the names, read back, gives the same names.
  DroppedFileList again;
  if (list.wide) {
    auto block = BuildDropFilesBlock(list.wideNames, list.x, list.y);
    Check(ParseDropFilesBlock(block.data(), block.size(), again) &&
          again.wideNames == list.wideNames);
  } else {
    auto block = BuildDropFilesBlock(list.names, list.x, list.y);
    Check(ParseDropFilesBlock(block.data(), block.size(), again) && again.names == list.names);
  }
  Check(again.x == list.x && again.y == list.y);
  return 0;
}
