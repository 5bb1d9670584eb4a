// Following changes that other programs make: directory and tree windows
// hold watches on their directories through the platform's change
// notifications. One set of watcher threads serves the whole shell (one
// thread for each 63 directories, since a wait takes at most 64 handles
// and each thread keeps one for its wake event); a change is posted to
// the window that watches the directory, which re-reads it when the burst
// of changes has settled (watchpace.h).
//
// Private messages:
//  - WM_DIRWATCHED (1110), posted to a watching window: wParam the cookie
//    of the watch (WatchDirectory, WatchDirectories), lParam the
//    GetTickCount at which the change was seen. A thread posts at most one
//    such message for a directory in each 50 ms: a copy of thousands of
//    files floods no queue.
//  - WM_DIRREREADS (1111), sent to a directory or tree window: returns how
//    many times the window read its directories again because they
//    changed (the benchmark and the tests read it).
//  - Timer kDirWatchTimer (1112) of such a window: the end of a pause.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

constexpr UINT WM_DIRWATCHED = 1110;
constexpr UINT WM_DIRREREADS = 1111;
constexpr UINT_PTR kDirWatchTimer = 1112;

// What a watch reports.
enum class WatchKind {
  Contents,    // files and directories made, renamed, deleted or written
  Directories  // directories made, renamed or deleted
};

// The WatchDirs setting: true unless it is 0.
bool WatchDirsOn();

// Replaces every watch of the window with one on `path`; an empty path, a
// path on a network, removable or CD drive, WatchDirs=0 or a directory the
// platform cannot watch leave the window without a watch, silently. The
// watch's cookie (never 0, never used again), or 0 for none.
unsigned WatchDirectory(HWND window, const std::string& path,
                        WatchKind kind = WatchKind::Contents);
// The window watches exactly these directories: those it already watched
// keep their watch and cookie (a change being reported is not lost), the
// others are dropped. The cookies, one for each path (0 where none).
std::vector<unsigned> WatchDirectories(HWND window, const std::vector<std::string>& paths,
                                       WatchKind kind);
// Ends the window's watches: at its destruction.
void UnwatchWindow(HWND window);
// Ends every watch on the directory or below it, before the shell removes
// it: under Wine a watched directory that is removed stays until its watch
// ends. The windows on it are told of the removal as before.
void ReleaseWatchesOn(const std::string& directory);
// The count of directories watched for all windows.
int WatchedDirectoryCount();
