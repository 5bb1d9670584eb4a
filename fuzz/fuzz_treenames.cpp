// Companions of tree cache files as a damaged disk or a hostile hand might
// leave them: a small tree is decoded from a fixed cache, and the input is
// taken as its names. Loading must refuse what does not belong, and the
// routines that then show, sort and store the names must stay in bounds.
#include <cstdint>
#include <cstring>
#include <string>

#include "shell/tree/dirtree.h"
#include "shell/tree/treenames.h"

namespace {

int Quiet(const char*, int, int) { return 1; }
void NoFile(int) {}

std::vector<std::uint8_t> SmallCache() {
  DirTree t;
  t.drive = 3;
  t.nodes.assign(1, DirNode{});
  std::strcpy(t.nodes[0].name, "C:\\");
  t.hooks.order = std::strcmp;
  int a = AddDirNode(t, 0, "ALPHA");
  AddDirNode(t, 0, "BETA");
  AddDirNode(t, a, "GAMMA");
  return EncodeTreeCache(t);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::uint8_t> cache = SmallCache();
  DirTree t;
  t.drive = 3;
  t.hooks.order = std::strcmp;
  t.hooks.orderShown = std::strcmp;
  t.hooks.report = Quiet;
  t.hooks.cacheDamaged = NoFile;
  if (!DecodeTreeCache(t, cache.data(), cache.size())) return 0;
  t.longNames = true;
  if (!DecodeTreeNames(t, data, size, cache.data(), cache.size())) return 0;
  SortSiblings(t);
  if (!BuildLineList(t)) return 0;
  std::string path;
  for (std::uint16_t slot : t.lines) {
    ShownName(t, slot);
    BuildDirPath(path, slot, t, 'C', true);
  }
  std::vector<std::uint8_t> again = EncodeTreeCache(t);
  EncodeTreeNames(t, again);
  return 0;
}
