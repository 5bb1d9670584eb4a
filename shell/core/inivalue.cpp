/*
 * Reads a signed decimal integer from INI text by hand.
 */
#include "shell/core/inivalue.h"

#include <cstdint>

int ParseIniInt(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  std::int64_t v = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    v = v * 10 + (t[i++] - '0');
    // Clamping on each digit keeps v from overflowing: "-99999999999" reads -2147483647.
    if (v > INT32_MAX) v = INT32_MAX;
  }
  return static_cast<int>(negative ? -v : v);
}
