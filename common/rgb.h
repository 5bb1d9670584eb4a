// A colour as its three parts, for the model files that choose colours
// without the platform's colour type.
#pragma once
#include <cstdint>

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
};
