// The directory tree of one drive: the node array, its display lines, the
// edits that keep it in step with the disk, and the layout of the per-drive
// cache file. Model file: no window code; the disk reaches it through a
// lister it is handed, errors leave through the hooks of the tree.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Source module named by the tree's assertions.
constexpr const char* kTreeSource = "tree01";

// One directory, 24 bytes, the same in memory and in the cache file.
struct DirNode {
  std::uint16_t index;        // own slot; 0 in a free slot (and in the root)
  std::uint16_t nextSibling;  // 0 = none
  std::uint16_t prevSibling;  // 0 = none: the parent's first child
  std::uint16_t parent;       // the root: 0
  std::uint16_t firstChild;   // 0 = none
  std::uint8_t depth;         // root 0
  char name[13];              // 8.3 name, NUL-terminated; the root "C:\"
};
static_assert(sizeof(DirNode) == 24, "DirNode is stored as it is in memory");
static_assert(offsetof(DirNode, depth) == 10 && offsetof(DirNode, name) == 11,
              "DirNode field offsets are the cache file's");

constexpr std::size_t kDirNodeSize = 24;
constexpr std::size_t kTreeCacheHeader = 6;
// Slot numbers are 16 bits wide: the array holds at most this many slots.
constexpr int kMaxTreeSlots = 65536;
// The cache stores `count` as a signed 16-bit number; a bigger tree works
// in memory but is never written.
constexpr int kMaxCachedCount = 32767;
constexpr std::size_t kMaxDirName = 12;
// The platform's path limit (MAX_PATH), terminating NUL included.
constexpr std::size_t kLongestPath = 260;

// What a slot holds beside its 8.3 node when the tree shows long names.
// The 8.3 name stays the node's own: paths that the ANSI functions open
// are built from `ansi` where the code page holds the name, else from it.
struct NodeLongName {
  std::string shown;      // the name as the file system lists it, UTF-8
  std::string ansi;       // the same in the ANSI code page; empty when it cannot hold it
  bool unusable = false;  // no ANSI name and no short name: nothing opens it
};

// How the tree reaches the shell. Set by the window layer when it loads a
// tree; tests set their own.
struct TreeHooks {
  // Sibling order: the platform's string comparison (negative, 0, positive).
  int (*order)(const char*, const char*) = nullptr;
  // The same for long names, which are UTF-8.
  int (*orderShown)(const char*, const char*) = nullptr;
  // The shell's error report: source module, line, message id.
  int (*report)(const char* source, int line, int id) = nullptr;
  // The cache file of a drive turned out to hold a damaged tree.
  void (*cacheDamaged)(int drive) = nullptr;
};

// The model's half of a tree window's record.
struct DirTree {
  int drive = 0;                     // 1 = A: ... 26 = Z:
  std::vector<DirNode> nodes;        // empty = no array
  std::vector<std::uint16_t> lines;  // display lines: slots in pre-order
  int selected = 0;                  // display line of the highlight
  int cursor = 0;                    // display line of the keyboard position
  int count = 0;                     // used slots besides the root; -1: closing
  int scrollMax = 0;
  int scrollPos = 0;
  // The scan met more directories than slot numbers can address; what was
  // found is shown, but such a tree is never cached.
  bool truncated = false;
  // Long names shown (the LongNames setting); `names` then runs beside
  // `nodes`, slot for slot, and siblings are ordered by their shown names.
  bool longNames = false;
  std::vector<NodeLongName> names;
  TreeHooks hooks;
};

// The name of a node, never longer than its 13 bytes.
std::string_view NodeName(const DirNode& node);
char DriveLetter(int drive);

// The name a line shows: the long name (UTF-8) when the tree has one for
// the slot, else the 8.3 name.
std::string_view ShownName(const DirTree& tree, int slot);
// False for a slot whose long name nothing this program calls can open.
bool SlotUsable(const DirTree& tree, int slot);

int FindFreeSlot(DirTree& tree);
int AddDirNode(DirTree& tree, int parent, std::string_view name,
               const NodeLongName* longName = nullptr);
// Next slot in pre-order; 0 at the end; -1 when a link leads outside the
// array or round in a circle.
int NextInPreorder(const std::vector<DirNode>& nodes, int node);
int BuildLineList(DirTree& tree);
// letter 0: the path without drive.
int BuildDirPath(std::string& out, int node, const std::vector<DirNode>& nodes, char letter);
// The path of a node for the ANSI functions and for showing: with
// `longForm`, each level by its ANSI long name where the code page holds
// it, else by its 8.3 name; a path longer than the platform takes falls
// back to 8.3 names throughout. 1 built, 0 broken links, -1 when a level
// is a name this program cannot use (out is then empty).
int BuildDirPath(std::string& out, int node, const DirTree& tree, char letter, bool longForm);
int RemoveDirSubtree(std::vector<DirNode>& nodes, int node);
void FreeTree(DirTree& tree);

// The node of a display line, or -1 when the line or its slot is out of range.
int NodeOfLine(const DirTree& tree, int line);
int GetSelectedDirText(const DirTree& tree, std::string& out, bool fullPath, bool ofParent);

// The check behind selecting a line: `enter` makes a path without drive the
// current directory of the tree's drive and says whether it could.
// A long name typed for a directory: not empty, not "." or "..", and none
// of the characters the platform forbids in a name.
bool CheckLongDirName(std::string_view name);

// Unusable: the directory's name cannot be opened here; nothing changed.
enum class DirCheck { Present, Rebuilt, Failed, Unusable };
DirCheck CheckSelectedDirIn(DirTree& tree, int node, int line,
                            const std::function<bool(const std::string&)>& enter);
// The new name (at most 12 characters) in the selected line's node; the
// lines are rebuilt. Failed when no line is selected or the rebuild fails.
// With a long name, `newName` is the new 8.3 name the platform gave.
DirCheck RenameSelectedNode(DirTree& tree, std::string_view newName,
                            const NodeLongName* longName = nullptr);
// Relinks every child list in the tree's sibling order (by shown names in
// a tree of long names). The links must already make one tree.
void SortSiblings(DirTree& tree);

// Attribute bits of a found entry, as the platform reports them.
constexpr std::uint32_t kFoundHidden = 0x02;
constexpr std::uint32_t kFoundSystem = 0x04;
constexpr std::uint32_t kFoundDirectory = 0x10;
// A link or junction, or anything else that must not be entered.
constexpr std::uint32_t kFoundReparsePoint = 0x400;

struct FoundEntry {
  std::string_view name;  // the 8.3 name the tree keeps
  std::uint32_t attributes;
  // The name the file system lists it under, when that is not `name`: the
  // scan goes on below it by this one, since the platform resolves a
  // generated short name only by searching its directory again.
  std::string_view longName = {};
  // With long names: the name as listed, in UTF-8; `longName` is then its
  // ANSI spelling (empty when the code page cannot hold it), and
  // `unusable` says that there is no short name either.
  std::string_view shown = {};
  bool unusable = false;
};
// Lists a search pattern ("C:\DOS\*.*") in the file system's order and hands
// each entry to `found` until it returns false. Keeps its own search state:
// `found` lists deeper directories before it returns.
using DirLister = std::function<void(const std::string& pattern,
                                     const std::function<bool(const FoundEntry&)>& found)>;
int ScanDirectory(DirTree& tree, int slot, bool newRoot, char letter, const DirLister& list);

// The cache file: name, freshness, and its bytes.
std::string TreeCacheName(const std::string& shellDir, int drive);
std::uint16_t PackDosDate(int year, int month, int day);
// The file's packed date is fresh unless below today's minus 2, counted
// as 16-bit numbers the way the stored dates always were.
bool TreeCacheIsFresh(std::uint16_t fileDate, std::uint16_t today);
bool TreeCanBeCached(const DirTree& tree);
// A tree of long names is stored with its siblings in 8.3 order, as a
// scan without long names would have left them.
std::vector<std::uint8_t> EncodeTreeCache(const DirTree& tree);
// Takes the node array and count from a cache file's bytes for tree.drive.
// False (and no array) unless the header agrees with the size and every
// slot, link, depth and name makes one consistent tree.
bool DecodeTreeCache(DirTree& tree, const std::uint8_t* data, std::size_t size);
