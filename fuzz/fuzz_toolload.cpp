// The whole load path of a tool file, from bytes to desks and back to a
// saved file: a hostile file may not crash the loader, corrupt the desk
// tree (saving must end), leave a tool where saving would not find it, or
// drop a line that made no tool; and what is saved must load again into
// the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/toolload.h"
#include "shell/core/toolrecord.h"
#include "shell/core/toolsave.h"

namespace {

// Everything a run needs again is made once and refilled: the run's own
// allocations are then the tools', as in the shell.
const ToolLoadRoutines& Routines() {
  static const ToolLoadRoutines routines = [] {
    ToolLoadRoutines r;
    r.create = [](const ToolLine& l) { return MakeToolRecord(l); };
    r.basicTool = [](int type) {
      ToolLine l;
      l.name = "basic";
      l.kind = static_cast<std::uint16_t>(type);
      l.display = WithPictureIndex(kNoDirName, type);
      l.desk = kTopDesk;
      l.parentDesk = kTopDesk;
      return l;
    };
    return r;
  }();
  return routines;
}

void Load(std::string_view text) {
  static std::vector<ToolLine> lines;
  StringByteSource source(text);
  std::size_t count = ReadToolLines(source, lines);
  LoadToolLines(lines.data(), count, Routines());
}

void Save(std::string& out) {
  out.clear();
  int visited = 0;
  DeskWalk(kTopDesk, [&](Tool&) { return ++visited <= 10000 ? 1 : 0; });
  if (visited > ToolCount()) std::abort();  // a tool met twice: the tree has a loop
  AppendToolFileLines(out, nullptr, "\r\n");
}

void Reset() {
  Tools().Clear();
  ResetDesks();
  ForgetUnmadeToolLines();
}

}  // namespace

// 2 KB hold every rule of the load: 251 two-byte lines go over the tool
// limit, and a line is cut at 383 bytes. Longer inputs only cost time, so
// the fuzzer makes none (a -max_len given on the command line still wins).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> args;
  static char maxLen[] = "-max_len=2048";
  args.assign(*argv, *argv + *argc);
  args.insert(args.begin() + 1, maxLen);
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size()) - 1;
  *argv = args.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 8192) return 0;  // beyond 250 tools' worth the loader's limits are not the point
  static std::string saved, again;
  Reset();
  Load(std::string_view(reinterpret_cast<const char*>(data), size));
  Save(saved);
  int count = ToolCount();
  std::size_t lines = 0, kept = UnmadeToolLineCount();
  // Counted by searching: a loop over every byte here would be traced as
  // a comparison each.
  for (const char *p = saved.data(), *end = p + saved.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))); ++p)
    ++lines;
  // A tool the save did not find, or a line it dropped.
  if (lines != static_cast<std::size_t>(count) + kept) std::abort();

  Reset();
  Load(saved);
  if (ToolCount() != count || UnmadeToolLineCount() != kept) std::abort();
  Save(again);
  if (again != saved) std::abort();
  Reset();
  return 0;
}
