// The label fonts' settings and their repairs. Model file.
#pragma once

#include "common/rgb.h"

constexpr int kFaceHelv = 352;
constexpr int kFaceTmsRmn = 353;
constexpr int kColorRed = 355;
constexpr int kColorGreen = 356;
constexpr int kColorBlue = 357;
constexpr int kColorYellow = 358;
constexpr int kColorWhite = 359;
constexpr int kColorCyan = 360;
constexpr int kColorMagenta = 361;

struct FontSpec {
  int size;
  int face;   // 352 or 353
  int color;  // 355-361
};

// Out-of-range values become 12, Helv and white; the directory font's
// defaults differ (10, yellow) but its repairs are the same.
FontSpec RepairFontSpec(int size, int face, int color);

const char* FaceName(int face);  // "Helv" or "Tms Rmn"
// The face's family (FF_ROMAN or FF_SWISS), by which a platform without
// the face by name picks a serif or a sans face in its place. The values
// are the platform's FF_ROMAN and FF_SWISS, as model files are built
// without its headers.
constexpr int FaceFamily(int face) { return face == kFaceTmsRmn ? 0x10 : 0x20; }

Rgb ColorOf(int colorCode);  // white for an unknown code
