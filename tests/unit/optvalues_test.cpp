// What the option dialogs compute from what the user set.
#include "shell/tools/optvalues.h"

#include <gtest/gtest.h>

#include "shell/core/tool.h"

namespace {

// Each case starts with icon and name hidden, plus picture index 41 and kHidden. Choosing to show
// nothing gives back picture and name and leaves only kNoDirName. In every case the other bits
// come through unchanged.
TEST(ShownDisplay, AToolLeftShowingNothingGetsPictureAndNameBackAndKeepsItsOtherBits) {
  const std::uint16_t others = static_cast<std::uint16_t>(WithPictureIndex(0, 41) | kHidden);
  struct Case {
    bool icon, name, dirName;
    std::uint16_t shown;
  } cases[] = {
      {true, true, true, 0},
      {false, true, false, kNoIcon | kNoDirName},
      {false, false, true, kNoIcon | kNoName},  // a Dir tool showing only its directory
      {true, false, false, kNoName | kNoDirName},
      {false, false, false, kNoDirName},
  };
  for (const Case& c : cases) {
    std::uint16_t start = static_cast<std::uint16_t>(others | kNoIcon | kNoName);
    EXPECT_EQ(ShownDisplay(start, c.icon, c.name, c.dirName), others | c.shown)
        << c.icon << c.name << c.dirName;
  }
}

// The thumb codes return the passed position clamped, so with 20 as the second argument, 70
// becomes 55 and -3 becomes 0. Codes from 8 up give -1, no new position.
TEST(PicturePositionAfter, CodesAboveBottomAreIgnored) {
  EXPECT_EQ(PicturePositionAfter(8, 20, 0), -1);  // end of scrolling
  EXPECT_EQ(PicturePositionAfter(99, 20, 0), -1);
  EXPECT_EQ(PicturePositionAfter(kScrollThumbTrack, 20, 70), 55);
  EXPECT_EQ(PicturePositionAfter(kScrollThumbPosition, 20, -3), 0);
}

// A size below 8 is raised to 8 and a negative extra is raised to 0. Larger values pass unchanged.
TEST(RepairToolSizes, SizeAtLeastEightExtraNotNegative) {
  EXPECT_EQ(RepairToolSizes(5, 2).size, 8);
  EXPECT_EQ(RepairToolSizes(5, 2).extra, 2);
  EXPECT_EQ(RepairToolSizes(8, -1).size, 8);
  EXPECT_EQ(RepairToolSizes(8, -1).extra, 0);
  EXPECT_EQ(RepairToolSizes(999, 999).size, 999);
}

}  // namespace
