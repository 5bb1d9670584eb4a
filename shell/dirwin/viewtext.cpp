/*
 * Converts a window's view settings to the stored text and back, and places a new directory window
 * in a 2 x 2 block of window-sized cells. It also derives the scroll ranges and the clamped scroll
 * steps from the platform's scroll codes.
 */
#include "shell/dirwin/viewtext.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxStoredSpec = 79;

// The scroll codes of the platform (SB_*), which a model file cannot include.
enum ScrollCode {
  kLineUp = 0,
  kLineDown = 1,
  kPageUp = 2,
  kPageDown = 3,
  kThumbPosition = 4,
  kThumbTrack = 5,
  kTop = 6,
  kBottom = 7,
};

// Setting bit 7 means no stored byte is ever zero. Low undoes this and keeps only the low seven
// bits, so a value above 127 does not come back whole.
char High(unsigned v) { return static_cast<char>((v & 0x7F) | 0x80); }
unsigned Low(char c) { return static_cast<unsigned char>(c) & 0x7Fu; }

}  // namespace

std::string ViewSettingsText(const ViewSettings& s) {
  std::string text = "A";
  text += High(s.viewColumns);
  text += High(static_cast<unsigned>(s.sortKey));
  text += High(s.options);
  text += s.fileSpec.substr(0, kMaxStoredSpec);
  return text;
}

bool ParseViewSettingsText(std::string_view text, ViewSettings& s) {
  // The four characters are the mark and the three bytes, so a text of exactly four characters
  // holds an empty pattern list.
  if (text.size() < 4 || text[0] != 'A') return false;
  s.viewColumns = Low(text[1]);
  s.sortKey = static_cast<int>(Low(text[2]));
  s.options = Low(text[3]);
  s.fileSpec = std::string(text.substr(4, kMaxFileSpec));
  return true;
}

std::string MergeOptionsByte(std::string_view present, const ViewSettings& s) {
  std::string text = ViewSettingsText(s);
  if (present.size() < 4 || present[0] != 'A') return text;
  std::string merged(present);
  // Only the options byte comes from the new settings; the columns, sort key and pattern list stay
  // as they were.
  merged[3] = text[3];
  return merged;
}

int DirWindowWidth(const DirScreenMetrics& m, int chars) {
  return chars * m.charWidth + 2 * m.cxFrame + m.cxVScroll;
}

int ViewChars(unsigned viewColumns) { return (viewColumns & kColSize) ? 47 : 16; }

WindowPlace PlaceDirWindow(int& slot, const DirScreenMetrics& m, unsigned viewColumns,
                           bool companion, const WindowPlace* tree) {
  WindowPlace r;
  // Example: in the Long view, with 8-pixel characters, 4-pixel frames and a 16-pixel scroll bar,
  // the width is 47*8 + 8 + 16 = 400.
  r.width = std::max(DirWindowWidth(m, ViewChars(viewColumns)), m.cxMin);
  r.height = std::max(15 * m.lineHeight, m.cyMin);
  // Slot 4 makes the first advance below wrap to cell 0.
  if (companion) slot = 4;
  int xoff = 0, yoff = 0;
  if (tree) {
    int roomLeft = tree->x - r.width;
    int roomRight = m.screenWidth - (tree->x + tree->width) - r.width;
    // Example: a tree at x=0 that is 200 wide, with a 400-wide window on a 640 screen, gives
    // roomLeft -400 and roomRight 40. So xoff is 200 and the window sits to the right of the tree.
    if (roomLeft >= 0 || roomRight >= 0)
      xoff = roomLeft > roomRight ? roomLeft : tree->x + tree->width;
    if (tree->y + r.height <= m.screenHeight) yoff = tree->y;
  }
  for (int tries = 0; tries < 4; ++tries) {
    // Cells come in the order 1, 2, 3, 0, with bit 0 picking the column and bit 1 the row. If none
    // of the four fits, the window goes to the top left corner.
    slot = slot >= 3 ? 0 : slot + 1;
    int x = (slot & 1) * r.width + xoff;
    int y = (slot >> 1) * r.height + yoff;
    if (x + r.width <= m.screenWidth && y + r.height <= m.screenHeight) {
      r.x = x;
      r.y = y;
      return r;
    }
  }
  r.x = 0;
  r.y = 0;
  return r;
}

int VScrollMaxFor(int count, int clientHeight, int lineHeight) {
  // Example: 30 entries in a 160-pixel client area with 16-pixel lines give 30 - 10 + 2 = 22. The
  // max with 1 keeps a zero line height from dividing by zero.
  return std::max(0, count - clientHeight / std::max(lineHeight, 1) + 2);
}

int HScrollMaxFor(int lineWidth, int clientWidth, int charWidth) {
  return std::max(0, lineWidth - clientWidth / std::max(charWidth, 1) + 2);
}

int VScrollStep(int code, int thumb, int pos, int max, int page) {
  int d = 0;
  switch (code) {
    case kLineUp: d = -1; break;
    case kLineDown: d = 1; break;
    case kPageUp: d = -std::max(page, 1); break;
    case kPageDown: d = std::max(page, 1); break;
    case kThumbTrack: d = thumb - pos; break;
    case kTop: d = -pos; break;
    case kBottom: d = max - pos; break;
    default: d = 0; break;  // the thumb's release: the list already follows it
  }
  // The step keeps pos + d within 0..max. When pos is already past max, the upper bound becomes
  // -pos, so std::clamp never gets a high bound below its low one.
  return std::clamp(d, -pos, std::max(max - pos, -pos));
}

int HScrollStep(int code, int thumb, int pos, int max) {
  int d = 0;
  switch (code) {
    case kLineUp: d = -1; break;
    case kLineDown: d = 1; break;
    case kPageUp: d = -8; break;
    case kPageDown: d = 8; break;
    case kThumbPosition: d = thumb - pos; break;
    default: d = 0; break;
  }
  return std::clamp(d, -pos, std::max(max - pos, -pos));
}
