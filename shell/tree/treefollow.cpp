#include "shell/tree/treefollow.h"

#include <algorithm>

#include "shell/core/progress.h"
#include "shell/core/shellstate.h"
#include "shell/dirwin/watch.h"
#include "shell/tree/treecmd.h"
#include "shell/tree/treescan.h"
#include "shell/tree/treesync.h"
#include "shell/tree/treewnd.h"

namespace {

// The line that shows a slot, or that of its nearest ancestor still in the
// tree: where the highlight goes when its directory went away.
int LineOfNearest(const DirTree& tree, int slot) {
  for (std::size_t steps = 0; slot >= 0 && steps <= tree.nodes.size(); ++steps) {
    int line = LineOfNode(tree, slot);
    if (line >= 0) return line;
    if (slot == 0 || static_cast<std::size_t>(slot) >= tree.nodes.size()) break;
    slot = tree.nodes[static_cast<std::size_t>(slot)].parent;
  }
  return 0;
}

// Reads the changed directories again; true when the tree changed.
bool SyncChanged(TreeWindow& t) {
  DirTree& tree = t.tree;
  const int selected = NodeOfLine(tree, tree.selected), cursor = NodeOfLine(tree, tree.cursor),
            top = NodeOfLine(tree, tree.scrollPos);
  std::vector<int> slots;
  slots.swap(t.changedSlots);
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  const char letter = DriveLetter(tree.drive);
  const DirLister list = FindFileLister(letter);
  bool changed = false;
  for (int slot : slots) {
    // Gone with a directory above it, read earlier in this round.
    if (slot != 0 && LineOfNode(tree, slot) < 0) continue;
    ++t.reReads;
    if (SyncDirChildren(tree, slot, letter, list) == 1) changed = true;
  }
  if (!changed) return false;
  const int newSelected = LineOfNearest(tree, selected);
  if (newSelected != tree.selected || LineOfNode(tree, selected) < 0) t.followPending = true;
  tree.selected = newSelected;
  tree.cursor = LineOfNearest(tree, cursor);
  tree.scrollPos = LineOfNearest(tree, top);
  return true;
}

// A directory's last write time: it changes when an entry is made, renamed
// or removed in it. 0 when the directory cannot be read.
std::uint64_t WriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  std::string dir = path.size() == 2 ? path + "\\" : path;
  if (!GetFileAttributesExA(dir.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
         data.ftLastWriteTime.dwLowDateTime;
}

void OnLookTimer(TreeWindow& t) {
  // Not inside long work: a scan under way builds the tree anew, and a
  // cancelled one keeps the tree as it was shown.
  if (t.tree.count < 0 || ProgressBusy()) return;
  for (std::size_t i = 0; i < t.watchedPaths.size(); ++i) {
    std::uint64_t now = WriteTime(t.watchedPaths[i]);
    if (now == t.watchedTimes[i]) continue;
    t.watchedTimes[i] = now;
    if (now != 0) t.changedSlots.push_back(t.watchedSlots[i]);
  }
  if (t.changedSlots.empty() || !SyncChanged(t)) return;
  SetTreeScrollRange(t, t.clientWidth, t.clientHeight);
  InvalidateRect(t.window, nullptr, TRUE);
}

}  // namespace

void WatchShownDirs(TreeWindow& t) {
  const DirTree& tree = t.tree;
  std::vector<std::string> paths;
  std::vector<int> slots;
  const char letter = DriveLetter(tree.drive);
  if (tree.count >= 0 && g_shell.lineHeight > 0) {
    const int last = std::min(tree.count, tree.scrollPos + t.clientHeight / g_shell.lineHeight);
    for (int line = tree.scrollPos; line <= last; ++line) {
      int slot = NodeOfLine(tree, line);
      std::string path;
      if (slot == 0)
        path = std::string(1, letter) + ":";
      else if (slot < 0 || BuildDirPath(path, slot, tree, letter, true) <= 0)
        continue;
      paths.push_back(path);
      slots.push_back(slot);
    }
  }
  // Paths, not slots, are compared: a reload or another drive keeps the
  // slot numbers of other directories.
  if (paths == t.watchedPaths && slots == t.watchedSlots) return;
  std::vector<std::uint64_t> times;
  for (const std::string& path : paths) {
    auto was = std::find(t.watchedPaths.begin(), t.watchedPaths.end(), path);
    times.push_back(was != t.watchedPaths.end()
                        ? t.watchedTimes[static_cast<std::size_t>(was - t.watchedPaths.begin())]
                        : WriteTime(path));
  }
  t.watchedPaths = std::move(paths);
  t.watchedSlots = std::move(slots);
  t.watchedTimes = std::move(times);
  if (!t.watchedPaths.empty() && WatchDirsOn())
    SetTimer(t.window, kTreeLookTimer, kTreeLookMs, nullptr);
  else
    KillTimer(t.window, kTreeLookTimer);
}

bool TreeFollowMessage(TreeWindow& t, UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  switch (msg) {
    case WM_TIMER:
      if (wp != kTreeLookTimer) return false;
      OnLookTimer(t);
      break;
    case WM_DIRREREADS: result = t.reReads; return true;
    default: return false;
  }
  result = 0;
  return true;
}
