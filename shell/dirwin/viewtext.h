// The directory window's model: its view settings and the text that keeps
// them in a tool, the automatic placement of a new window, and the rules of
// its scroll bars. Model file: no window code.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "shell/dirwin/listing.h"

// The longest file pattern list a window keeps.
constexpr std::size_t kMaxFileSpec = 31;

// What a window shows and how; kept in the owner tool's arguments text
// between openings (ViewSettingsText: "A", three bytes with bit 7 set, the
// file pattern list).
struct ViewSettings {
  unsigned viewColumns = kViewLong;
  int sortKey = kSortName;
  unsigned options = 0;
  std::string fileSpec = "*.*";
};

// The stored form: "A", viewColumns, sortKey and options each with bit 7
// set, then the file pattern list (at most 79 characters).
std::string ViewSettingsText(const ViewSettings& settings);
// Reads a stored text. False, leaving settings alone, when the text does not
// begin with "A" or is too short to hold the three bytes (a hand-edited tool
// file): such a text holds no settings. The file pattern list is cut to
// kMaxFileSpec characters.
bool ParseViewSettingsText(std::string_view text, ViewSettings& settings);
// A tree window stores only its options byte: the fourth character of the
// present text is replaced and the rest kept. A present text that holds no
// settings is replaced by the whole new text.
std::string MergeOptionsByte(std::string_view present, const ViewSettings& settings);

// What the placement of a new window needs to know of the screen.
struct DirScreenMetrics {
  int charWidth = 8, lineHeight = 16;
  int cxFrame = 4, cxVScroll = 16;
  int cxMin = 0, cyMin = 0;
  int screenWidth = 640, screenHeight = 480;
};

struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
};

// The width of a window that shows lines of `chars` characters.
int DirWindowWidth(const DirScreenMetrics& m, int chars);
// Characters a line of the view takes on screen: 47 in the Long view (the
// one with a size column), 16 in the Short view.
int ViewChars(unsigned viewColumns);

// The next free cell of the 2 x 2 block of window-sized cells, advancing
// `slot` (0-3, 4 before the first window). A companion starts again at the
// first cell, next to its tree window `tree` (null: no tree) on the side
// with more room.
WindowPlace PlaceDirWindow(int& slot, const DirScreenMetrics& m, unsigned viewColumns,
                           bool companion, const WindowPlace* tree);

// Scroll ranges: the vertical bar leaves one empty row below the last entry
// (and the top row is empty at position 0), the horizontal one follows the
// line painted last.
int VScrollMaxFor(int count, int clientHeight, int lineHeight);
int HScrollMaxFor(int lineWidth, int clientWidth, int charWidth);

// The step of a vertical scroll code (SB_* values), clamped to the range.
// page: rows in the client area. While the thumb is dragged the list
// follows it; its release moves nothing more.
int VScrollStep(int code, int thumb, int pos, int max, int page);
// The horizontal bar moves by 1 or 8 characters and by the thumb only when
// it is released.
int HScrollStep(int code, int thumb, int pos, int max);
