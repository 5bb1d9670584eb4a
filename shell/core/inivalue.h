// How numbers in INI values read. Model file.
#pragma once
#include <string_view>

// Leading blanks, an optional sign, decimal digits; anything else ends the
// number. No digits at all reads 0. Values beyond 32 bits are clamped.
int ParseIniInt(std::string_view text);
