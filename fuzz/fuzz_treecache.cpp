// Tree cache files as a damaged disk or a hostile hand might leave them:
// loading must refuse what is inconsistent, and the routines that walk a
// node array must stay inside it even when handed one unchecked.
#include <cstdint>
#include <cstring>
#include <string>

#include "shell/tree/dirtree.h"

namespace {

int Quiet(const char*, int, int) { return 1; }
void NoFile(int) {}

void Exercise(DirTree& t) {
  t.hooks.order = std::strcmp;
  t.hooks.report = Quiet;
  t.hooks.cacheDamaged = NoFile;
  if (!BuildLineList(t)) return;
  std::string path;
  for (std::uint16_t slot : t.lines) BuildDirPath(path, slot, t.nodes, 'C');
  t.selected = t.count > 1 ? 1 : 0;
  GetSelectedDirText(t, path, true, true);
  int added = AddDirNode(t, t.lines.back(), "NEW");
  if (added > 0) BuildLineList(t);
  if (t.lines.size() > 1) t.count -= RemoveDirSubtree(t.nodes, t.lines[1]);
  BuildLineList(t);
  EncodeTreeCache(t);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DirTree checked;
  checked.drive = 3;
  if (DecodeTreeCache(checked, data, size)) Exercise(checked);

  // The same bytes taken as a node array with no check at all.
  if (size < kTreeCacheHeader || size > kTreeCacheHeader + 4096 * kDirNodeSize) return 0;
  DirTree raw;
  raw.drive = 3;
  raw.nodes.resize((size - kTreeCacheHeader) / kDirNodeSize);
  if (raw.nodes.empty()) return 0;
  std::memcpy(raw.nodes.data(), data + kTreeCacheHeader, raw.nodes.size() * kDirNodeSize);
  raw.count = static_cast<std::int16_t>(data[4] | data[5] << 8);
  if (raw.count < 0) raw.count = 0;
  Exercise(raw);
  return 0;
}
