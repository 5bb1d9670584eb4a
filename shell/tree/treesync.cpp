#include "shell/tree/treesync.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct OnDisk {
  std::string name;  // the 8.3 name the node keeps
  NodeLongName longName;
};

// The directories a scan would take into the tree: the same choice as the
// scan's, so that a directory it leaves out is never added here.
bool Taken(const FoundEntry& e) {
  if (!(e.attributes & kFoundDirectory) || e.name.empty() || e.name[0] == '.') return false;
  if (e.attributes & (kFoundHidden | kFoundSystem | kFoundReparsePoint)) return false;
  return e.name.size() <= kMaxDirName;
}

}  // namespace

int SyncDirChildren(DirTree& tree, int slot, char letter, const DirLister& list) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= tree.nodes.size() || tree.count < 0) return -1;
  if (slot != 0 && tree.nodes[static_cast<std::size_t>(slot)].index == 0) return -1;
  std::string dir;
  if (slot == 0) {
    dir = std::string(1, letter) + ":";
  } else if (BuildDirPath(dir, slot, tree, letter, true) <= 0) {
    return -1;
  }
  std::vector<OnDisk> found;
  bool listed = false;
  list(dir + "\\*.*", [&](const FoundEntry& e) {
    listed = true;
    if (!Taken(e)) return true;
    OnDisk d;
    d.name = std::string(e.name);
    if (tree.longNames) {
      d.longName.shown = std::string(e.shown.empty() ? e.name : e.shown);
      d.longName.ansi = std::string(e.longName);
      d.longName.unusable = e.unusable;
    }
    found.push_back(std::move(d));
    return true;
  });
  // Every directory below the root lists "." at least: nothing at all
  // means it is gone (its parent's reading takes it out of the tree).
  if (!listed && slot != 0) return -1;
  bool changed = false;
  std::vector<int> children;
  for (int c = tree.nodes[static_cast<std::size_t>(slot)].firstChild;
       c > 0 && static_cast<std::size_t>(c) < tree.nodes.size() && children.size() < tree.nodes.size();
       c = tree.nodes[static_cast<std::size_t>(c)].nextSibling)
    children.push_back(c);
  for (int c : children) {
    std::string_view name = NodeName(tree.nodes[static_cast<std::size_t>(c)]);
    auto same = [&](const OnDisk& d) {
      if (d.name != name) return false;
      // A long name changed under the same short one is a new directory.
      return !tree.longNames || static_cast<std::size_t>(c) >= tree.names.size() ||
             tree.names[static_cast<std::size_t>(c)].shown == d.longName.shown;
    };
    auto it = std::find_if(found.begin(), found.end(), same);
    if (it != found.end()) {
      found.erase(it);
      continue;
    }
    tree.count -= RemoveDirSubtree(tree.nodes, c);
    changed = true;
  }
  int result = 0;
  for (const OnDisk& d : found) {
    int q = AddDirNode(tree, slot, d.name, tree.longNames ? &d.longName : nullptr);
    if (q < 0) {
      result = -1;
      break;
    }
    changed = true;
    if (!d.longName.unusable) ScanDirectory(tree, q, false, letter, list);
  }
  if (changed && !BuildLineList(tree)) return -1;
  return result < 0 ? -1 : (changed ? 1 : 0);
}

int LineOfNode(const DirTree& tree, int slot) {
  for (std::size_t i = 0; i < tree.lines.size() && static_cast<int>(i) <= tree.count; ++i)
    if (tree.lines[i] == slot) return static_cast<int>(i);
  return -1;
}
