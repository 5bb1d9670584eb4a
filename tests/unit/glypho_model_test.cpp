/*
 * Checks small helpers of the glypho image tool: the stats line, the choice of start directory,
 * the icon capture box, and text tests on dialog input.
 */
#include <gtest/gtest.h>

#include "glypho/glyphmodel.h"

namespace {

TEST(GlyphoStats, LineNamesPlanesAndBitsWithTheirPlurals) {
  // "plane" and "bit" stay singular only when the count is 1.
  EXPECT_EQ(FormatImageStats(32, 32, 1, 4), "32 wide, 32 high, 1 plane, 4 bits per pixel");
  EXPECT_EQ(FormatImageStats(64, 48, 4, 1), "64 wide, 48 high, 4 planes, 1 bit per pixel");
  EXPECT_EQ(FormatImageStats(128, 128, 1, 32), "128 wide, 128 high, 1 plane, 32 bits per pixel");
}

TEST(GlyphoStartDir, ImageDirThenShellDirThenTheDefault) {
  // An empty image directory falls back to IMAGES under the shell directory, and then to the fixed
  // default.
  EXPECT_EQ(GlyphoStartDir("E:\\PICS", "D:\\SHELL"), "E:\\PICS");
  EXPECT_EQ(GlyphoStartDir("", "D:\\SHELL"), "D:\\SHELL\\IMAGES");
  EXPECT_EQ(GlyphoStartDir("", ""), "C:\\MAVLEN\\IMAGES");
}

TEST(GlyphoCapture, IconLeavesOutATwoPixelBorder) {
  // Each side is inset by 2: x is -10+2=-8, y is 5+2=7, and the size 36 loses 4 to become 32.
  CaptureBox b = IconCaptureBox({-10, 5, 36, 36});
  EXPECT_EQ(b.x, -8);
  EXPECT_EQ(b.y, 7);
  EXPECT_EQ(b.cx, 32);
  EXPECT_EQ(b.cy, 32);
}

TEST(GlyphoDialogText, DirectoriesDrivesAndPatterns) {
  // A name counts as a drive when it ends in a colon and as a directory when it ends in a
  // backslash. Otherwise it counts as neither, and an empty name is neither too.
  EXPECT_TRUE(NamesDirOrDrive("C:"));
  EXPECT_TRUE(NamesDirOrDrive("SUB\\"));
  EXPECT_FALSE(NamesDirOrDrive("SUB"));
  EXPECT_FALSE(NamesDirOrDrive(""));
  EXPECT_TRUE(HasWildcard("*.QXF"));
  EXPECT_TRUE(HasWildcard("A?.QXF"));
  EXPECT_FALSE(HasWildcard("PIC.QXF"));
}

}  // namespace
