// A tree window's half of following changes: the directories of the lines
// it shows are watched for directories made, renamed and removed (watch.h),
// and a changed one has its children brought in step (treesync.h), the
// selection, the cursor and the top line kept on their directories.
#pragma once
#include <windows.h>

struct TreeWindow;

// Watches the directories of the lines now shown; cheap when they are the
// ones already watched. After each paint.
void WatchShownDirs(TreeWindow& t);
// The messages of following changes; false for any other.
bool TreeFollowMessage(TreeWindow& t, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
