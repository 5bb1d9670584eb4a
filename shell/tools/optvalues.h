// The values the option dialogs compute: the picture scroll bar's steps,
// the run state's cycle, the display bits a tool may be left with, and the
// tool size repairs. Model file.
#pragma once
#include <cstdint>

// The picture scroll bar's codes, numbered as the platform numbers them.
enum PictureScroll : int {
  kScrollLineUp = 0,
  kScrollLineDown = 1,
  kScrollPageUp = 2,
  kScrollPageDown = 3,
  kScrollThumbPosition = 4,
  kScrollThumbTrack = 5,
  kScrollTop = 6,
  kScrollBottom = 7,
};
constexpr int kLastUserPicture = 55;
constexpr int kPicturePage = 10;

// The position after a scroll code, kept within 0 to 55; -1 for the codes
// the bar ignores (above 7).
int PicturePositionAfter(int code, int position, int thumb);

// Default -> Iconic -> Fullscreen -> Default; 3 counts as Default.
int NextRunShow(int state);

// The display word after the dialog's three check boxes; a tool left with
// neither picture, name nor directory shows its picture and name.
std::uint16_t ShownDisplay(std::uint16_t display, bool icon, bool name, bool dirName);

// The tool size dialog's repairs: a size below 8 becomes 8, a negative
// extra amount 0.
struct ToolSizeValues {
  int size;
  int extra;
};
ToolSizeValues RepairToolSizes(int size, int extra);
