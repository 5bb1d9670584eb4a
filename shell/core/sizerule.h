// The size rule of tool windows and the placement grid. Model file: the
// arithmetic only; the window files measure texts and list the windows.
#pragma once
#include <functional>

struct ToolSizeInput {
  bool imageOnly = false;  // neither name nor directory shown
  bool noIcon = false;
  int labelWidth = 0;  // the label text's width in its font
  int fontHeight = 0;  // the label font's height
  int toolSize = 32;
  int extraSize = 0;
};
struct PixelSize {
  int cx = 0, cy = 0;
};
PixelSize ToolSizeRule(const ToolSizeInput& in);

// Automatic placement on a grid of cells over the screen, searched from the
// top-right corner down, then column by column to the left.
struct PlaceGrid {
  int screenW = 0, screenH = 0;
  int cellW = 0, cellH = 0;  // ToolSize + 6, and that plus the name font height
  int w = 0, h = 0;          // the footprint of the tool being placed
  int windowH = 0;           // its window's height (0: h); it must fit the screen
};
struct PlacePoint {
  int x = 0, y = 0;
};
struct PlaceRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // as the platform gives window rectangles
};
// Whether the footprint at (left, top) touches or overlaps a rectangle.
bool FootprintOccupied(int left, int top, int w, int h, const PlaceRect& other);
// The first free cell; on a full screen a place 2 pixels left of and below
// the top-right cell. The tool lies wholly on the screen: a tool wider or
// taller than its cell is moved left or up within the screen, and the place
// it would then take is what must be free.
PlacePoint FindPlace(const PlaceGrid& grid, const std::function<bool(int x, int y)>& occupied);

// Where a tool's window goes so that the user can still see and grab it:
// a window that keeps less than `grip` pixels of its width or of its height
// on the screen is moved, by the shortest way, to lie wholly on the screen;
// any other stays where it is.
PlacePoint KeepOnScreen(const PlaceRect& window, int screenW, int screenH, int grip);
