// A Dir or Tree tool's arguments text comes from the tool file, which the
// user may edit: any text must read as settings or as none, and settings
// read must survive being stored and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/dirwin/viewtext.h"

namespace {
void Check(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  ViewSettings s;
  if (!ParseViewSettingsText(text, s)) {
    Check(text.size() < 4 || text[0] != 'A');
    return 0;
  }
  Check(s.viewColumns < 0x80 && s.sortKey >= 0 && s.sortKey < 0x80 && s.options < 0x80);
  Check(s.fileSpec.size() <= kMaxFileSpec);
  std::string stored = ViewSettingsText(s);
  ViewSettings again;
  Check(ParseViewSettingsText(stored, again));
  Check(again.viewColumns == s.viewColumns && again.sortKey == s.sortKey &&
        again.options == s.options && again.fileSpec == s.fileSpec);
  std::string merged = MergeOptionsByte(text, s);
  Check(merged.size() == text.size() && merged.compare(4, std::string::npos, text, 4) == 0);
  return 0;
}
