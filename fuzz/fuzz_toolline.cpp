// Tool file lines are outside input: hand-edited files, older releases'
// files, WIN.INI keys. Every line read must parse, and what the writer
// makes of it must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/core/toolline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  StringByteSource source(text);
  std::string line;
  while (ReadLine(line, kToolLineLimit, source)) {
    if (line.size() > kToolLineLimit) std::abort();
    ToolLine parsed;
    ParseToolLine(line, parsed);
    if (parsed.name.size() > kLineNameMax || parsed.program.size() > kLineTextMax ||
        parsed.image.size() > kLineImageMax)
      std::abort();
    std::string written = FormatToolLine(parsed);
    if (written.size() + 1 > kToolLineLimit) std::abort();
    ToolLine again;
    ParseToolLine(written, again);
    // Texts of a parsed line hold no comma, so a rewrite changes nothing
    // but blanks for line breaks in the numbers' fields.
    if (FormatToolLine(again) != written) std::abort();
  }
  return 0;
}
