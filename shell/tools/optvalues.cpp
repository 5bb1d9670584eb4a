/*
 * Plain value functions behind the option dialogs, sharing no state: a scroll code becomes a
 * clamped picture position, the run state steps on, the display word is rebuilt from three check
 * boxes, and tool sizes are repaired.
 */
#include "shell/tools/optvalues.h"

#include "shell/core/tool.h"

int PicturePositionAfter(int code, int position, int thumb) {
  int next = position;
  switch (code) {
    case kScrollLineUp: next = position - 1; break;
    case kScrollLineDown: next = position + 1; break;
    case kScrollPageUp: next = position - kPicturePage; break;
    case kScrollPageDown: next = position + kPicturePage; break;
    case kScrollThumbPosition:
    case kScrollThumbTrack: next = thumb; break;
    case kScrollTop: next = 0; break;
    case kScrollBottom: next = kLastUserPicture; break;
    default: return -1;
  }
  // Page up from 4 gives -6, read as 0; page down from 50 gives 60, read as 55.
  if (next < 0) return 0;
  return next > kLastUserPicture ? kLastUserPicture : next;
}

int NextRunShow(int state) { return state == 0 ? 1 : state == 1 ? 2 : 0; }

std::uint16_t ShownDisplay(std::uint16_t display, bool icon, bool name, bool dirName) {
  std::uint16_t d = display;
  auto set = [&d](std::uint16_t bit, bool on) {
    d = static_cast<std::uint16_t>(on ? (d | bit) : (d & ~bit));
  };
  set(kNoIcon, !icon);
  set(kNoName, !name);
  set(kNoDirName, !dirName);
  // All three hidden: the picture and name come back, and the directory stays hidden.
  if ((d & (kNoIcon | kNoName | kNoDirName)) == (kNoIcon | kNoName | kNoDirName))
    d = static_cast<std::uint16_t>(d & ~(kNoIcon | kNoName));
  return d;
}

ToolSizeValues RepairToolSizes(int size, int extra) {
  return {size < 8 ? 8 : size, extra < 0 ? 0 : extra};
}
