// Tool image files come from anywhere the user copies them: the reader must
// never look past the bytes it holds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/qxf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly `size` bytes, so that AddressSanitizer catches any read
  // beyond them.
  std::vector<unsigned char> copy(data, data + size);
  QxfImage img;
  if (ParseQxf(copy.data(), copy.size(), &img) != QxfStatus::Ok) return 0;
  if (img.bitsLength != QxfBitsLength(img.header) || img.bitsLength > kQxfMaxBits ||
      img.bitsLength > size - kQxfHeaderSize)
    __builtin_trap();
  // What a platform bitmap made from the header would read.
  uint64_t need = uint64_t{QxfMinWidthBytes(img.header.bmWidth, img.header.bmBitsPixel)} *
                  img.header.bmHeight * img.header.bmPlanes;
  if (need > img.bitsLength) __builtin_trap();
  volatile unsigned sum = 0;
  for (uint32_t i = 0; i < img.bitsLength; ++i) sum = sum + img.bits[i];
  // Writing back what was read gives the same bytes.
  std::vector<unsigned char> again = BuildQxfFile(img.header, img.bits);
  if (std::memcmp(again.data(), copy.data(), again.size()) != 0) __builtin_trap();
  return 0;
}
