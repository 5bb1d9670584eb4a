// The tree window's arithmetic: how far a scroll goes, where the keyboard
// cursor lands for a key, and what a click hits. Lines count from 0 (the
// root) to `count`; the list shows `page` lines from `pos`.
#pragma once

struct TreeScroll {
  int pos = 0;   // first line shown
  int max = 0;   // the highest first line
  int page = 0;  // whole lines the window shows
};

// The highest first line for a tree of `count` lines below the root in a
// window of `page` lines: two lines of room stay below the last name.
int TreeScrollMax(int count, int page);

enum class TreeScrollCode { LineUp, LineDown, PageUp, PageDown, Track, Top, Bottom, Other };

// The change a scroll bar code asks for (a window showing no whole line
// pages by one); `thumb` is the tracked position.
int TreeScrollChange(const TreeScroll& s, TreeScrollCode code, int thumb);
// The change as taken: the first line stays within 0..max.
int ClampTreeScroll(const TreeScroll& s, int change);

enum class TreeKey { PageUp, PageDown, End, Home, Up, Down };

struct TreeKeyStep {
  int scrollBy = 0;  // the scroll taken first (already clamped)
  int cursor = 0;    // the cursor's line after it
};

// Page and end keys scroll and put the cursor on the new first line (or
// the last line, or the root); Up and Down move the cursor one line and
// scroll when it would leave the window. The cursor stays in 0..count.
TreeKeyStep StepTreeCursor(const TreeScroll& s, int cursor, int count, TreeKey key);

// The line under a point `y` pixels down the client area, -1 when below
// the last line (or when lines have no height yet).
int TreeLineAt(int y, int lineHeight, int scrollPos, int count);
// Whether a click at character column `column` is on the name of a node of
// depth `depth` (with its connector stroke), where a click selects.
bool TreeNameHit(int column, int depth);
