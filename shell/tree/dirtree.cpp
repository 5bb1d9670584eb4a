/*
 * Holds a drive's directory tree in a vector of slots, builds it by scanning, turns it into
 * display lines and paths, and stores it as a binary cache. Slot 0 is the root. Any other slot is
 * in use when its `index` equals its own number and free when it is 0, and `count` is the number
 * of used slots besides the root. A slot's children form a doubly linked sibling list kept in name
 * order by LinkChild, with `parent` and `depth` pointing upward. With long names, `names` runs
 * beside `nodes`, and sorting and paths prefer its names to the node's own name. Since `lines`
 * indexes slots in pre-order, BuildLineList must run again after the links change.
 */
#include "shell/tree/dirtree.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "common/textfmt.h"
#include "shell/resources/resource.h"

namespace {

// Line number the assertion of a broken sibling list has always reported.
constexpr int kBrokenSiblingsLine = 283;

// Without a report hook, nothing is reported.
void Report(const DirTree& tree, int line, int id) {
  if (tree.hooks.report) tree.hooks.report(kTreeSource, line, id);
}

// With long names only orderShown is tried, without them only order; when the hook is missing,
// bytes are compared.
int Order(const DirTree& tree, const char* a, const char* b) {
  if (tree.longNames && tree.hooks.orderShown) return tree.hooks.orderShown(a, b);
  if (!tree.longNames && tree.hooks.order) return tree.hooks.order(a, b);
  return std::strcmp(a, b);
}

// What a slot sorts by: its shown name in a tree of long names.
const char* SortKey(const DirTree& tree, int slot) {
  std::size_t i = static_cast<std::size_t>(slot);
  // An empty shown name falls back to the node's own name.
  if (tree.longNames && i < tree.names.size() && !tree.names[i].shown.empty())
    return tree.names[i].shown.c_str();
  return tree.nodes[i].name;
}

bool InRange(const std::vector<DirNode>& nodes, int slot) {
  return slot >= 0 && static_cast<std::size_t>(slot) < nodes.size();
}

bool Used(const std::vector<DirNode>& nodes, int slot) {
  // The root counts as used although its index is 0, which is also its slot number.
  return slot == 0 || (InRange(nodes, slot) && nodes[static_cast<std::size_t>(slot)].index != 0);
}

void SetName(DirNode& node, std::string_view name) {
  // Zero-filled first, so the bytes after a shorter name are zero. A name longer than kMaxDirName
  // is cut.
  std::memset(node.name, 0, sizeof node.name);
  std::size_t n = name.size() < kMaxDirName ? name.size() : kMaxDirName;
  std::memcpy(node.name, name.data(), n);
}

// Only the low 16 bits are kept.
std::uint16_t U16(int v) { return static_cast<std::uint16_t>(v); }

// Inserts Q among P's children by name, starting the walk at `from` (P's
// first child, or a child known to sort before Q). -1 on a broken list.
int LinkChild(DirTree& tree, int p, int q, int from) {
  std::vector<DirNode>& a = tree.nodes;
  DirNode& node = a[static_cast<std::size_t>(q)];
  int c = from;
  int first = a[static_cast<std::size_t>(p)].firstChild;
  // `last` is the sibling before the walk's start: 0 when the walk starts at the first child.
  int last = c == first || !InRange(a, c) ? 0 : a[static_cast<std::size_t>(c)].prevSibling;
  std::size_t steps = 0;
  while (c != 0) {
    // Each step must reach a used slot whose back link names the previous sibling. More steps than
    // slots means the links form a circle.
    if (!InRange(a, c) || a[static_cast<std::size_t>(c)].index != c || ++steps > a.size() ||
        a[static_cast<std::size_t>(c)].prevSibling != last || !InRange(a, last)) {
      Report(tree, kBrokenSiblingsLine, IDS_MSG_ASSERTION);
      return -1;
    }
    DirNode& child = a[static_cast<std::size_t>(c)];
    // The new name goes before the first child it does not sort after, so an equal name lands
    // before the existing one. With children B and D, adding C passes B and then links C between
    // them: B.next = C, C.prev = B, C.next = D, D.prev = C.
    if (Order(tree, SortKey(tree, q), SortKey(tree, c)) <= 0) {
      node.nextSibling = U16(c);
      node.prevSibling = child.prevSibling;
      child.prevSibling = U16(q);
      if (node.prevSibling != 0)
        a[node.prevSibling].nextSibling = U16(q);
      else
        a[static_cast<std::size_t>(p)].firstChild = U16(q);
      return q;
    }
    last = c;
    c = child.nextSibling;
  }
  // The walk passed every child, so the new node is appended after `last`, or becomes the only
  // child.
  node.nextSibling = 0;
  if (last != 0) {
    node.prevSibling = U16(last);
    a[static_cast<std::size_t>(last)].nextSibling = U16(q);
  } else {
    node.prevSibling = 0;
    a[static_cast<std::size_t>(p)].firstChild = U16(q);
  }
  return q;
}

// AddDirNode with a hint: a child of P that sorts before the new name lets
// the walk start there instead of at the first child. A scan that meets
// names in order (as Wine lists them) then compares once per directory.
int AddNode(DirTree& tree, int p, std::string_view name, int hint, const NodeLongName* longName) {
  // The parent must be a used slot, and an empty array has no root.
  if (!Used(tree.nodes, p) || tree.nodes.empty()) {
    Report(tree, kBrokenSiblingsLine, IDS_MSG_ASSERTION);
    return -1;
  }
  int q = FindFreeSlot(tree);
  if (q < 0) return -1;
  // Counted before linking, and taken back when linking fails.
  ++tree.count;
  std::vector<DirNode>& a = tree.nodes;
  DirNode& node = a[static_cast<std::size_t>(q)];
  // A reused slot may hold the links of a node freed earlier.
  std::memset(&node, 0, sizeof node);
  node.index = U16(q);
  SetName(node, name);
  if (tree.longNames) {
    // `names` grows with `nodes`, so every used slot has an entry.
    if (tree.names.size() < a.size()) tree.names.resize(a.size());
    tree.names[static_cast<std::size_t>(q)] = longName ? *longName : NodeLongName{};
  }
  node.parent = U16(p);
  // One level below the parent, as ConsistentTree requires.
  node.depth = static_cast<std::uint8_t>(a[static_cast<std::size_t>(p)].depth + 1);
  int from = a[static_cast<std::size_t>(p)].firstChild;
  // The hint is taken only when it is a live child of P that sorts strictly before the new name.
  // Otherwise the walk starts at the first child.
  if (hint != 0 && InRange(a, hint) && a[static_cast<std::size_t>(hint)].parent == p &&
      a[static_cast<std::size_t>(hint)].index == hint &&
      Order(tree, SortKey(tree, q), SortKey(tree, hint)) > 0)
    from = hint;
  if (LinkChild(tree, p, q, from) < 0) {
    // The slot is free again.
    node.index = 0;
    --tree.count;
    return -1;
  }
  return q;
}

bool ValidName(const DirNode& node) {
  // A field holding no zero is full to its last byte, and is refused.
  if (std::memchr(node.name, 0, sizeof node.name) == nullptr) return false;
  std::string_view name = NodeName(node);
  if (name.empty() || name.size() > kMaxDirName || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
  return true;
}

std::uint16_t Get16(const std::uint8_t* p) {
  // Low byte first: bytes 0x34 0x12 give 0x1234. Put16 writes them the same way.
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Writes at `p` and moves it on: the cache is sized once and filled in
// place, a byte at a time being many times slower for a large tree.
void Put16(std::uint8_t*& p, unsigned v) {
  p[0] = static_cast<std::uint8_t>(v & 0xFF);
  p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  p += 2;
}

// Every used slot names itself, hangs in its parent's child list exactly
// once with matching back links, and lies one level below its parent; so
// the links hold no circle and pre-order visits `count` + 1 nodes.
bool ConsistentTree(const std::vector<DirNode>& a, int count, char letter) {
  const DirNode& root = a[0];
  const char rootName[4] = {letter, ':', '\\', '\0'};
  // The root lies at level 0 with no parent or siblings, and its name is the letter, ':', '\' and
  // a zero.
  if (root.index != 0 || root.depth != 0 || root.parent != 0 || root.nextSibling != 0 ||
      root.prevSibling != 0 || std::memcmp(root.name, rootName, 4) != 0)
    return false;
  int used = 0;
  for (std::size_t i = 1; i < a.size(); ++i) {
    const DirNode& n = a[i];
    if (n.index == 0) continue;
    ++used;
    // The parent must be used, so a link into a free slot fails.
    if (n.index != i || !Used(a, n.parent) || !ValidName(n)) return false;
    if (n.depth != a[n.parent].depth + 1) return false;
  }
  // The used slots found must match the stored count.
  if (used != count) return false;
  std::vector<bool> seen(a.size(), false);
  int reached = 0;
  for (std::size_t p = 0; p < a.size(); ++p) {
    if (p != 0 && a[p].index == 0) continue;
    int prev = 0;
    // A child list that loops back meets a child already seen and fails, so this walk ends.
    for (int c = a[p].firstChild; c != 0; c = a[static_cast<std::size_t>(c)].nextSibling) {
      if (!InRange(a, c) || a[static_cast<std::size_t>(c)].index != c) return false;
      const DirNode& child = a[static_cast<std::size_t>(c)];
      if (seen[static_cast<std::size_t>(c)] || child.parent != p || child.prevSibling != prev)
        return false;
      seen[static_cast<std::size_t>(c)] = true;
      ++reached;
      prev = c;
    }
  }
  return reached == count;
}

}  // namespace

std::string_view NodeName(const DirNode& node) {
  // A field holding no zero is taken whole.
  const void* end = std::memchr(node.name, 0, sizeof node.name);
  std::size_t n =
      end ? static_cast<std::size_t>(static_cast<const char*>(end) - node.name) : sizeof node.name;
  return std::string_view(node.name, n);
}

// 1 gives 'A', and 3 gives 'C'.
char DriveLetter(int drive) { return static_cast<char>('A' + drive - 1); }

std::string_view ShownName(const DirTree& tree, int slot) {
  std::size_t i = static_cast<std::size_t>(slot);
  if (tree.longNames && i < tree.names.size() && !tree.names[i].shown.empty())
    return tree.names[i].shown;
  return NodeName(tree.nodes[i]);
}

bool SlotUsable(const DirTree& tree, int slot) {
  std::size_t i = static_cast<std::size_t>(slot);
  // A slot without a long-name entry counts as usable.
  return !tree.longNames || i >= tree.names.size() || !tree.names[i].unusable;
}

int FindFreeSlot(DirTree& tree) {
  std::vector<DirNode>& a = tree.nodes;
  // `count` is the number of used slots: a block of exactly count + 1 slots
  // has no hole, and a scan, which only adds, never looks for one.
  int limit = tree.count < static_cast<int>(a.size()) ? tree.count : static_cast<int>(a.size()) - 1;
  // With count 3 and six slots where 1, 2 and 4 are used, the scan finds 3. With 1, 2 and 3 used
  // it finds none, and slot 4, already in the array, is returned.
  if (static_cast<int>(a.size()) > tree.count + 1)
    for (int i = 1; i <= limit; ++i)
      if (a[static_cast<std::size_t>(i)].index == 0) return i;
  int slot = tree.count + 1;
  // Reaching the slot limit marks the tree truncated, which ScanLevel reports as Full.
  if (slot >= kMaxTreeSlots) {
    tree.truncated = true;
    return -1;
  }
  try {
    // The array grows only when count + 1 lies past its end: count 3 with four slots grows to
    // five.
    if (a.size() < static_cast<std::size_t>(slot) + 1)
      a.resize(static_cast<std::size_t>(slot) + 1, DirNode{});
  } catch (const std::bad_alloc&) {
    // On low memory the array stays as it was.
    Report(tree, __LINE__, IDS_MSG_LOW_MEMORY);
    return -1;
  }
  return slot;
}

int AddDirNode(DirTree& tree, int parent, std::string_view name, const NodeLongName* longName) {
  return AddNode(tree, parent, name, 0, longName);
}

// Returns the next slot in pre-order, 0 once the walk is back at the root, and -1 on a link out of
// range. With a root holding A (child A1) and B, A1 leads up to A, whose next sibling B is
// returned. From B the climb reaches the root and gives 0.
int NextInPreorder(const std::vector<DirNode>& a, int x) {
  if (!InRange(a, x)) return -1;
  if (a[static_cast<std::size_t>(x)].firstChild != 0) {
    int c = a[static_cast<std::size_t>(x)].firstChild;
    return InRange(a, c) ? c : -1;
  }
  // A climb longer than the array went round a circle of parent links.
  for (std::size_t steps = 0; steps <= a.size(); ++steps) {
    if (x == 0) return 0;
    const DirNode& n = a[static_cast<std::size_t>(x)];
    if (n.nextSibling != 0) return InRange(a, n.nextSibling) ? n.nextSibling : -1;
    x = n.parent;
    if (!InRange(a, x)) return -1;
  }
  return -1;
}

int BuildLineList(DirTree& tree) {
  tree.lines.clear();
  if (tree.count < 0 || tree.nodes.empty()) return 0;
  try {
    tree.lines.assign(static_cast<std::size_t>(tree.count) + 1, 0);
  } catch (const std::bad_alloc&) {
    Report(tree, __LINE__, IDS_MSG_PRIVATE_MEMORY);
    return 0;
  }
  std::size_t line = 1;
  for (int x = NextInPreorder(tree.nodes, 0); x != 0; x = NextInPreorder(tree.nodes, x)) {
    // More slots reached than counted, or a broken link: the drive is handed to cacheDamaged, and
    // the lines are left empty.
    if (x < 0 || line >= tree.lines.size()) {
      if (tree.hooks.cacheDamaged) tree.hooks.cacheDamaged(tree.drive);
      tree.lines.clear();
      return 0;
    }
    tree.lines[line++] = U16(x);
  }
  return 1;
}

int BuildDirPath(std::string& out, int x, const std::vector<DirNode>& a, char letter) {
  out.clear();
  if (!InRange(a, x)) return 0;
  // Each step up is one level up, and the root is reached at level 0.
  std::vector<int> chain;
  int level = a[static_cast<std::size_t>(x)].depth;
  // The level falls by one each step, so the climb takes at most depth + 1 steps even when the
  // parent links form a circle. A non-root slot at level 0 fails.
  for (int n = x;; n = a[static_cast<std::size_t>(n)].parent, --level) {
    if (!InRange(a, n) || a[static_cast<std::size_t>(n)].depth != level) return 0;
    if (n == 0) break;
    if (level == 0) return 0;
    chain.push_back(n);
  }
  // Letter 'C' gives "C:\A\B", and a letter of 0 gives "\A\B".
  if (letter) {
    out += letter;
    out += ':';
  }
  // The root alone gives "\" after any drive.
  if (chain.empty()) out += '\\';
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    out += '\\';
    out += NodeName(a[static_cast<std::size_t>(*it)]);
  }
  return 1;
}

int BuildDirPath(std::string& out, int x, const DirTree& tree, char letter, bool longForm) {
  if (!BuildDirPath(out, x, tree.nodes, letter)) return 0;
  if (!tree.longNames) return 1;
  std::vector<int> chain;
  // The call above has checked this chain, so the climb ends at the root.
  for (int n = x; n != 0; n = tree.nodes[static_cast<std::size_t>(n)].parent) chain.push_back(n);
  for (int n : chain)
    if (!SlotUsable(tree, n)) {
      out.clear();
      return -1;
    }
  if (!longForm) return 1;
  std::string path;
  if (letter) {
    path += letter;
    path += ':';
  }
  if (chain.empty()) path += '\\';
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    std::size_t i = static_cast<std::size_t>(*it);
    path += '\\';
    // The ANSI long name is used where one is known, the node's name otherwise. A path too long
    // for the limit leaves `out` with the short form, still returning 1.
    if (i < tree.names.size() && !tree.names[i].ansi.empty())
      path += tree.names[i].ansi;
    else
      path += NodeName(tree.nodes[i]);
  }
  // The ANSI functions take no longer path; the 8.3 one names the same.
  if (path.size() < kLongestPath) out = std::move(path);
  return 1;
}

int RemoveDirSubtree(std::vector<DirNode>& a, int x) {
  // The root and free slots are not removed, and 0 is freed.
  if (x <= 0 || !InRange(a, x) || a[static_cast<std::size_t>(x)].index == 0) return 0;
  DirNode& node = a[static_cast<std::size_t>(x)];
  int next = node.nextSibling;
  int prev = node.prevSibling;
  // X is taken out of its sibling list, but its own links are left in place, so the walk below can
  // climb out through them.
  if (prev != 0 && InRange(a, prev))
    a[static_cast<std::size_t>(prev)].nextSibling = U16(next);
  else if (InRange(a, node.parent))
    a[node.parent].firstChild = U16(next);
  if (next != 0 && InRange(a, next)) a[static_cast<std::size_t>(next)].prevSibling = U16(prev);

  int depth = node.depth;
  int freed = 0;
  std::vector<int> subtree;
  // The walk ends at X's old next sibling, at a slot above X's level, or at the tree's end; the
  // size bound ends a circle.
  for (int n = x; n > 0 && n != next && a[static_cast<std::size_t>(n)].depth >= depth &&
                  subtree.size() < a.size();
       n = NextInPreorder(a, n))
    subtree.push_back(n);
  // Freed only after the walk, which still climbs through their links.
  for (int n : subtree) {
    if (a[static_cast<std::size_t>(n)].index != 0) ++freed;
    a[static_cast<std::size_t>(n)].index = 0;
  }
  // The caller subtracts this from `count`.
  return freed;
}

void FreeTree(DirTree& tree) {
  tree.nodes.clear();
  // The memory is released, not just emptied. The drive, long-names setting and hooks stay.
  tree.nodes.shrink_to_fit();
  tree.lines.clear();
  tree.lines.shrink_to_fit();
  tree.names.clear();
  tree.names.shrink_to_fit();
  tree.scrollPos = tree.scrollMax = tree.count = tree.cursor = tree.selected = 0;
  tree.truncated = false;
}

int NodeOfLine(const DirTree& tree, int line) {
  // -1 for a line outside the list, or for a slot outside the array.
  if (line < 0 || static_cast<std::size_t>(line) >= tree.lines.size()) return -1;
  int node = tree.lines[static_cast<std::size_t>(line)];
  return InRange(tree.nodes, node) ? node : -1;
}

int GetSelectedDirText(const DirTree& tree, std::string& out, bool fullPath, bool ofParent) {
  out.clear();
  int node = NodeOfLine(tree, tree.selected);
  if (node < 0) return 0;
  // The root's parent is 0, so for the root this stays the root.
  if (ofParent) node = tree.nodes[static_cast<std::size_t>(node)].parent;
  if (!InRange(tree.nodes, node)) return 0;
  // The long-form path without a drive, such as "\A\B".
  if (fullPath) return BuildDirPath(out, node, tree, 0, true) > 0 ? 1 : 0;
  if (!SlotUsable(tree, node)) return 0;
  std::size_t i = static_cast<std::size_t>(node);
  if (tree.longNames && i < tree.names.size() && !tree.names[i].ansi.empty())
    out = tree.names[i].ansi;
  else
    out = std::string(NodeName(tree.nodes[i]));
  return 1;
}

DirCheck CheckSelectedDirIn(DirTree& tree, int node, int line,
                            const std::function<bool(const std::string&)>& enter) {
  if (line >= 0) {
    std::string path;
    // The root's line needs no building and is checked as "\".
    int built = line == 0 ? 1 : BuildDirPath(path, node, tree, 0, true);
    // A name that cannot be opened is no sign that the directory is gone.
    if (built < 0) return DirCheck::Unusable;
    if (built == 0 || path.empty()) path = "\\";
    // `enter` decides whether the directory still exists.
    if (enter(path)) return DirCheck::Present;
    // A vanished directory loses its subtree, and `count` drops by the slots freed.
    if (node > 0) tree.count -= RemoveDirSubtree(tree.nodes, node);
  }
  // A negative line skips the check and only rebuilds. RenameSelectedNode uses this, passing no
  // `enter`.
  return BuildLineList(tree) ? DirCheck::Rebuilt : DirCheck::Failed;
}

DirCheck RenameSelectedNode(DirTree& tree, std::string_view newName, const NodeLongName* longName) {
  int node = NodeOfLine(tree, tree.selected);
  if (node < 0) return DirCheck::Failed;
  SetName(tree.nodes[static_cast<std::size_t>(node)], newName);
  if (tree.longNames) {
    if (tree.names.size() < tree.nodes.size()) tree.names.resize(tree.nodes.size());
    tree.names[static_cast<std::size_t>(node)] = longName ? *longName : NodeLongName{};
  }
  return CheckSelectedDirIn(tree, node, -1, nullptr);
}

bool CheckLongDirName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() >= kLongestPath) return false;
  // The control test comes first, so a zero byte never reaches strchr, which would match the
  // string's own end.
  for (char c : name)
    if (static_cast<unsigned char>(c) < 32 || std::strchr("\\/:*?\"<>|", c)) return false;
  return true;
}

void SortSiblings(DirTree& tree) {
  std::vector<DirNode>& a = tree.nodes;
  std::vector<int> children;
  for (std::size_t p = 0; p < a.size(); ++p) {
    if (p != 0 && a[p].index == 0) continue;
    children.clear();
    // Collecting stops at the array's size, should the links form a circle.
    for (int c = a[p].firstChild; c != 0 && InRange(a, c) && children.size() < a.size();
         c = a[static_cast<std::size_t>(c)].nextSibling)
      children.push_back(c);
    if (children.size() < 2) continue;
    // The stable sort keeps equal names in their present order.
    std::stable_sort(children.begin(), children.end(), [&](int x, int y) {
      return Order(tree, SortKey(tree, x), SortKey(tree, y)) < 0;
    });
    // The list is relinked from the sorted order: the ends get 0, and each node points at its
    // neighbours.
    a[p].firstChild = U16(children.front());
    for (std::size_t i = 0; i < children.size(); ++i) {
      DirNode& n = a[static_cast<std::size_t>(children[i])];
      n.prevSibling = i == 0 ? 0 : U16(children[i - 1]);
      n.nextSibling = i + 1 == children.size() ? 0 : U16(children[i + 1]);
    }
  }
}

namespace {

enum class ScanResult { Done, Failed, Full };

// The longest path the platform's search takes.
constexpr std::size_t kLongestPattern = kLongestPath - 1;

// `dir` is the directory of `slot` with drive letter and without a final
// backslash ("C:" for the root), spelt with the names the listing gave.
ScanResult ScanLevel(DirTree& tree, int slot, const std::string& dir, const DirLister& list) {
  // Deeper than the depth byte can count: the branch is left out.
  if (tree.nodes[static_cast<std::size_t>(slot)].depth == 255) {
    tree.truncated = true;
    return ScanResult::Done;
  }
  ScanResult result = ScanResult::Done;
  // The children met so far, in sibling order: a binary search finds the
  // one a new name goes after, so that a directory listed in no particular
  // order (as FAT lists them) costs k log k comparisons, not k squared.
  // Only a directory that starts without children is known to hold no others.
  std::vector<int> children;
  bool ownList = tree.nodes[static_cast<std::size_t>(slot)].firstChild == 0;
  list(dir + "\\*.*", [&](const FoundEntry& e) {
    // Only directories are kept, and names beginning with '.' are left out.
    if (!(e.attributes & kFoundDirectory) || e.name.empty() || e.name[0] == '.') return true;
    if (e.attributes & (kFoundHidden | kFoundSystem | kFoundReparsePoint)) return true;
    // A name the slot cannot hold would give a path that leads nowhere.
    if (e.name.size() > kMaxDirName) return true;
    // The buffer is zero-filled, so the copied name ends in a zero.
    char name[kMaxDirName + 1] = {};
    e.name.copy(name, kMaxDirName);
    NodeLongName longName;
    if (tree.longNames) {
      // With no shown name, the listing's name is shown.
      longName.shown = std::string(e.shown.empty() ? e.name : e.shown);
      longName.ansi = std::string(e.longName);
      longName.unusable = e.unusable;
    }
    // The key is what SortKey will give for the new node.
    const char* key = tree.longNames ? longName.shown.c_str() : name;
    auto at = children.end();
    int hint = 0;
    if (ownList) {
      // lower_bound finds the first child the key does not sort after, the same place LinkChild
      // picks. With children A and C, key D passes C at once: `at` stays at the end and the hint
      // is C. Key B lands at C with hint A.
      auto after = [&](int c) { return Order(tree, key, SortKey(tree, c)) > 0; };
      // Listings mostly come sorted already: one comparison with the last.
      if (children.empty() || !after(children.back()))
        at = std::lower_bound(children.begin(), children.end(), 0,
                              [&](int c, int) { return after(c); });
      if (at != children.begin()) hint = *(at - 1);
    }
    // The hint lets LinkChild start just before the place, with a single comparison.
    int q = AddNode(tree, slot, name, hint, tree.longNames ? &longName : nullptr);
    if (q < 0) {
      // A full tree gives Full, and any other failure gives Failed. Returning false is handed back
      // to the lister as the sign to stop.
      result = tree.truncated ? ScanResult::Full : ScanResult::Failed;
      return false;
    }
    if (ownList) children.insert(at, q);
    // Nothing below a name that cannot be opened can be listed by it.
    if (e.unusable) return true;
    std::string sub = dir + "\\";
    // The long name is used while the path with "\*.*" (4 characters) still fits the pattern
    // limit; otherwise the short name is used.
    sub += e.longName.empty() || sub.size() + e.longName.size() + 4 > kLongestPattern ? e.name
                                                                                      : e.longName;
    result = ScanLevel(tree, q, sub, list);
    // A failure further down stops this level as well.
    return result == ScanResult::Done;
  });
  return result;
}

}  // namespace

int ScanDirectory(DirTree& tree, int slot, bool newRoot, char letter, const DirLister& list) {
  if (newRoot) {
    try {
      // A new root starts with the root slot alone.
      tree.nodes.assign(1, DirNode{});
    } catch (const std::bad_alloc&) {
      Report(tree, __LINE__, IDS_MSG_LOW_MEMORY);
      return 0;
    }
    tree.count = 0;
    tree.truncated = false;
    // The root's name holds only the letter here.
    tree.nodes[0].name[0] = letter;
    tree.names.clear();
    if (tree.longNames) tree.names.resize(1);
    slot = 0;
  }
  if (!InRange(tree.nodes, slot)) return 0;
  std::string dir;
  if (slot == 0) {
    // "C:", so that the listing pattern is "C:\*.*".
    dir = std::string(1, letter) + ":";
  } else if (BuildDirPath(dir, slot, tree, letter, true) <= 0) {
    return 0;
  }
  // Full counts as success, and the truncated tree is kept.
  return ScanLevel(tree, slot, dir, list) == ScanResult::Failed ? 0 : 1;
}

std::string TreeCacheName(const std::string& shellDir, int drive) {
  // Drive 3 gives "<shellDir>\mavlen.tC".
  return FormatText("%s\\mavlen.t%c", shellDir, DriveLetter(drive));
}

std::uint16_t PackDosDate(int year, int month, int day) {
  // Year less 1980 from bit 9, month from bit 5, day in the low five bits: 1999-03-07 gives (19 <<
  // 9) | (3 << 5) | 7 = 9831.
  return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

bool TreeCacheIsFresh(std::uint16_t fileDate, std::uint16_t today) {
  // The packed values are compared: within one month, today 9831 (the 7th) accepts 9829 (the 5th)
  // onward.
  return fileDate >= static_cast<std::uint16_t>(today - 2);
}

bool TreeCanBeCached(const DirTree& tree) {
  // Drives from C (3) on, and only a whole tree within kMaxCachedCount.
  return tree.drive >= 3 && !tree.nodes.empty() && !tree.truncated && tree.count >= 0 &&
         tree.count <= kMaxCachedCount;
}

std::vector<std::uint8_t> EncodeTreeCache(const DirTree& tree) {
  if (tree.longNames) {
    // The copy has no names table, so SortKey gives the nodes' own names. The tree itself keeps
    // its order.
    DirTree shortOrder;
    shortOrder.nodes = tree.nodes;
    shortOrder.count = tree.count;
    shortOrder.hooks = tree.hooks;
    SortSiblings(shortOrder);
    return EncodeTreeCache(shortOrder);
  }
  // The header, then one fixed-size record per slot, free slots included.
  std::size_t size = kTreeCacheHeader + tree.nodes.size() * kDirNodeSize;
  std::vector<std::uint8_t> out(size);
  std::uint8_t* p = out.data();
  // The total size in low and high halves, then the count.
  Put16(p, static_cast<unsigned>(size & 0xFFFF));
  Put16(p, static_cast<unsigned>((size >> 16) & 0xFFFF));
  Put16(p, static_cast<unsigned>(tree.count));
  for (const DirNode& n : tree.nodes) {
    // Each record holds five 16-bit links, the depth byte and the name bytes.
    Put16(p, n.index);
    Put16(p, n.nextSibling);
    Put16(p, n.prevSibling);
    Put16(p, n.parent);
    Put16(p, n.firstChild);
    *p++ = n.depth;
    std::memcpy(p, n.name, sizeof n.name);
    p += sizeof n.name;
  }
  return out;
}

bool DecodeTreeCache(DirTree& tree, const std::uint8_t* data, std::size_t size) {
  // Cleared first, so a failed decode leaves an empty tree.
  tree.nodes.clear();
  tree.names.clear();
  tree.count = 0;
  if (size < kTreeCacheHeader + kDirNodeSize) return false;
  // Bytes after the last whole record are left out of `k`.
  std::size_t k = (size - kTreeCacheHeader) / kDirNodeSize;
  std::uint32_t stored = static_cast<std::uint32_t>(Get16(data) | (Get16(data + 2) << 16));
  // Read as signed, so stored values from 0x8000 up become negative and fail.
  int count = static_cast<std::int16_t>(Get16(data + 4));
  // The stored size must equal the bytes given, and the count must leave room for the root.
  if (k > static_cast<std::size_t>(kMaxTreeSlots) || stored != size || count < 0 ||
      static_cast<std::size_t>(count) > k - 1)
    return false;
  std::vector<DirNode> a(k);
  for (std::size_t i = 0; i < k; ++i) {
    const std::uint8_t* p = data + kTreeCacheHeader + i * kDirNodeSize;
    DirNode& n = a[i];
    n.index = Get16(p);
    n.nextSibling = Get16(p + 2);
    n.prevSibling = Get16(p + 4);
    n.parent = Get16(p + 6);
    n.firstChild = Get16(p + 8);
    n.depth = p[10];
    // The offsets mirror the record layout that EncodeTreeCache writes.
    std::memcpy(n.name, p + 11, sizeof n.name);
  }
  // The root's name must carry this tree's drive letter, so a cache from another drive fails.
  if (tree.drive < 1 || tree.drive > 26 || !ConsistentTree(a, count, DriveLetter(tree.drive)))
    return false;
  tree.nodes = std::move(a);
  tree.count = count;
  // The names table stays empty, so the decoded tree sorts and names by the nodes' own names.
  tree.truncated = false;
  return true;
}
