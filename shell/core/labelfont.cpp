/*
 * Repairs stored label-font values and maps face and colour codes to names and RGB values.
 */
#include "shell/core/labelfont.h"

FontSpec RepairFontSpec(int size, int face, int color) {
  FontSpec s{size, face, color};
  if (s.size < 1 || s.size > 72) s.size = 12;
  if (s.face != kFaceHelv && s.face != kFaceTmsRmn) s.face = kFaceHelv;
  // This range test relies on the colour codes running without gaps from 355 to 361, and white
  // (359) lies within it.
  if (s.color < kColorRed || s.color > kColorMagenta) s.color = kColorWhite;
  return s;
}

const char* FaceName(int face) { return face == kFaceTmsRmn ? "Tms Rmn" : "Helv"; }

Rgb ColorOf(int colorCode) {
  switch (colorCode) {
    case kColorRed: return {255, 0, 0};
    case kColorGreen: return {0, 255, 0};
    case kColorBlue: return {0, 0, 255};
    case kColorYellow: return {255, 255, 0};
    case kColorCyan: return {0, 255, 255};
    case kColorMagenta: return {255, 0, 255};
    default: return {255, 255, 255};
  }
}
