// GLYPHO's logic that needs no window: the statistics line, the starting
// directory, and the name tests of its file dialogs. Model file.
#pragma once
#include <string>

// "%d wide, %d high, %d %s%s, %d bit%s%s" as the statistics line shows it:
// "32 wide, 32 high, 1 plane, 4 bits per pixel".
std::string FormatImageStats(int width, int height, int planes, int bitsPixel);

// ImageDir; else MavlenDir followed by "\IMAGES"; else "C:\MAVLEN\IMAGES".
std::string GlyphoStartDir(const std::string& imageDir, const std::string& mavlenDir);

// The Icon capture leaves out a 2-pixel border on every side of the window.
struct CaptureBox {
  int x, y, cx, cy;
};
CaptureBox IconCaptureBox(CaptureBox window);

// Dialog text tests. A name ending in "\" or ":" names a directory or drive.
bool NamesDirOrDrive(const std::string& text);
bool HasWildcard(const std::string& text);
