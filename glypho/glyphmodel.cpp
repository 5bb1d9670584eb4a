/*
 * Builds the window-free pieces: the statistics line with singular or plural units, the starting
 * directory from two settings with a fixed fallback, an inset capture box, and tests of dialog
 * text for a trailing separator or a wildcard.
 */
#include "glypho/glyphmodel.h"

#include <cstdio>

#include "common/inikeys.h"

std::string FormatImageStats(int width, int height, int planes, int bitsPixel) {
  char line[120];
  std::snprintf(line, sizeof line, "%d wide, %d high, %d %s%s, %d bit%s%s", width, height, planes,
                "plane", planes == 1 ? "" : "s", bitsPixel, bitsPixel == 1 ? "" : "s",
                " per pixel");
  return line;
}

std::string GlyphoStartDir(const std::string& imageDir, const std::string& mavlenDir) {
  if (!imageDir.empty()) return imageDir;
  if (!mavlenDir.empty()) return mavlenDir + "\\" + ini::kImagesSub;
  return JoinShellSubdir(ini::kDefaultMavlenDir, ini::kImagesSub);
}

// A 100 by 50 window at 10,20 gives 96 by 46 at 12,22.
CaptureBox IconCaptureBox(CaptureBox w) { return {w.x + 2, w.y + 2, w.cx - 4, w.cy - 4}; }

bool NamesDirOrDrive(const std::string& text) {
  return !text.empty() && (text.back() == '\\' || text.back() == ':');
}

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }
