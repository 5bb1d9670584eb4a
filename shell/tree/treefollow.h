// A tree window's half of following changes: the directories of the lines
// it shows are looked at once a second, and one whose write time changed
// has its children brought in step (treesync.h), the selection, the cursor
// and the top line kept on their directories. No change notification holds
// them: under Wine a directory that a notification watches, removed by any
// program (the shell's own Delete too), stays until the watch ends, and a
// tree shows dozens of directories. Timer kTreeLookTimer (1113) of the
// window paces the looks; WM_DIRREREADS (watch.h) counts the directories
// read again.
#pragma once
#include <windows.h>

struct TreeWindow;

constexpr UINT_PTR kTreeLookTimer = 1113;
constexpr UINT kTreeLookMs = 1000;

// Watches the directories of the lines now shown; cheap when they are the
// ones already watched. After each paint.
void WatchShownDirs(TreeWindow& t);
// The messages of following changes; false for any other.
bool TreeFollowMessage(TreeWindow& t, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
