// Format strings reach FormatText from the string table and from files the
// user may edit; no format may read or write out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/textfmt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string format(reinterpret_cast<const char*>(data), size);
  std::string s = FormatText(format, 7, "text", -1, nullptr);
  char small[16];
  FormatInto(small, sizeof small, format, "x", 123456789L);
  return s.size() > (1u << 30) ? 1 : 0;
}
