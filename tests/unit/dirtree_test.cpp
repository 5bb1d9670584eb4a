/*
 * Tests the directory tree. ScanDirectory fills tree_.nodes from a DirLister callback,
 * BuildLineList walks the node links into ordered display lines, and EncodeTreeCache and
 * DecodeTreeCache write and read the byte cache. Nodes are slots linked by first child, next
 * sibling and parent, each with a depth byte; slot 0 is the root, and count holds the used slots
 * other than the root. The fixture's hooks supply the sibling order (strcmp or a case-blind
 * compare) and record reports and the drive whose cache proved damaged, so tests assert on those
 * lists. Scan, then naming the root, then BuildLineList is the order the tests use to load a tree.
 */
#include "shell/tree/dirtree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// One listed name; attributes default to a plain directory so most tables need only a name.
struct Entry {
  std::string name;
  std::uint32_t attributes = kFoundDirectory;
};

// A disk as a table from search pattern to what the listing reports.
class FakeDisk {
 public:
  // Keyed by the exact search pattern the scan asks for, such as "C:\*.*"; a pattern with no key
  // lists nothing.
  std::map<std::string, std::vector<Entry>> dirs;
  // Every pattern asked for, in order, to check which directories the scan entered.
  std::vector<std::string> listed;

  DirLister Lister() {
    // Stops feeding entries as soon as the found callback returns false.
    return [this](const std::string& pattern, const std::function<bool(const FoundEntry&)>& found) {
      listed.push_back(pattern);
      auto it = dirs.find(pattern);
      if (it == dirs.end()) return;
      for (const Entry& e : it->second)
        if (!found(FoundEntry{e.name, e.attributes})) return;
    };
  }
};

struct Reported {
  std::string source;
  int line, id;
};
std::vector<Reported> g_reports;
std::vector<int> g_damagedDrives;

int RecordReport(const char* source, int line, int id) {
  g_reports.push_back({source, line, id});
  return 1;
}
void RecordDamage(int drive) { g_damagedDrives.push_back(drive); }
// strcmp-style compare on lowered characters: the difference at the first mismatch, or 0 when both
// strings end together.
int CaseBlind(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int x = std::tolower(static_cast<unsigned char>(*a)),
        y = std::tolower(static_cast<unsigned char>(*b));
    if (x != y || !x) return x - y;
  }
}

class DirTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reports.clear();
    g_damagedDrives.clear();
    // Drive 3 goes with letter 'C' throughout, and the damage hook is expected to receive 3.
    tree_.drive = 3;
    tree_.hooks.order = std::strcmp;
    tree_.hooks.report = RecordReport;
    tree_.hooks.cacheDamaged = RecordDamage;
  }

  // Scans as loading a tree does: a new root, then "C:\" as its name.
  void Scan(FakeDisk& disk) {
    ASSERT_EQ(ScanDirectory(tree_, 0, true, 'C', disk.Lister()), 1);
    std::strcpy(tree_.nodes[0].name + 1, ":\\");
    ASSERT_EQ(BuildLineList(tree_), 1);
  }

  // The display lines as "name/depth".
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (std::uint16_t slot : tree_.lines)
      out.push_back(std::string(NodeName(tree_.nodes[slot])) + "/" +
                    std::to_string(tree_.nodes[slot].depth));
    return out;
  }

  // Searches slots by their drive-less path, skipping non-root slots whose index is 0 as unused;
  // returns -1 when none matches.
  int SlotNamed(const std::string& path) {
    for (int i = 0; i < static_cast<int>(tree_.nodes.size()); ++i) {
      std::string p;
      if ((i == 0 || tree_.nodes[static_cast<size_t>(i)].index) &&
          BuildDirPath(p, i, tree_.nodes, 0) && p == path)
        return i;
    }
    return -1;
  }

  DirTree tree_;
};

// No child slots (count 0) and one line. The cache is one 6-byte header plus one 24-byte slot, 30
// bytes, and its first byte stores that length. The root name sits at 6 + 11.
TEST_F(DirTreeTest, RootWithOnlyFilesGivesOneLineAndACacheOfOneSlot) {
  FakeDisk disk;
  disk.dirs["C:\\*.*"] = {{"AUTOEXEC.BAT", 0x20}, {"COMMAND.COM", 0x20}};
  Scan(disk);
  EXPECT_EQ(Lines(), std::vector<std::string>{"C:\\/0"});
  EXPECT_EQ(tree_.count, 0);
  std::vector<std::uint8_t> file = EncodeTreeCache(tree_);
  ASSERT_EQ(file.size(), 30u);
  EXPECT_EQ(file[0], 30);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[6 + 11])), "C:\\");
}

// Every order of the three top names gives the same strcmp-sorted lines and the same path for
// SYSTEM, so sibling order comes from the hook, not from the listing.
TEST_F(DirTreeTest, DirectoriesInAnyListingOrderGiveTheSameSortedLines) {
  std::vector<std::string> top = {"WINDOWS", "DOS", "TEMP"};
  std::sort(top.begin(), top.end());
  do {
    FakeDisk disk;
    for (const std::string& n : top) disk.dirs["C:\\*.*"].push_back({n});
    disk.dirs["C:\\WINDOWS\\*.*"] = {{"SYSTEM"}, {"COMMAND.COM", 0x20}};
    DirTree fresh;
    fresh.drive = 3;
    fresh.hooks = tree_.hooks;
    tree_ = fresh;
    Scan(disk);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"C:\\/0", "DOS/1", "TEMP/1", "WINDOWS/1", "SYSTEM/2"}));
    std::string path;
    ASSERT_EQ(BuildDirPath(path, tree_.lines[4], tree_.nodes, 'C'), 1);
    EXPECT_EQ(path, "C:\\WINDOWS\\SYSTEM");
  } while (std::next_permutation(top.begin(), top.end()));
}

// Since 7919 shares no factor with 150, i * 7919 % 150 runs through all 150 values for i below 150
// and again above. With 150 even, both uses get the same case, so each name comes twice. Bulk
// insertion by the scan must match AddDirNode one at a time, duplicates included.
TEST_F(DirTreeTest, AShuffledListingGivesTheSameSiblingsAsOneByOneInsertion) {
  tree_.hooks.order = CaseBlind;
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i)
    names.push_back((i % 2 ? "d" : "D") + std::to_string(i * 7919 % 150));
  FakeDisk disk;
  for (const std::string& n : names) disk.dirs["C:\\*.*"].push_back({n});
  Scan(disk);
  DirTree oneByOne;
  oneByOne.hooks = tree_.hooks;
  oneByOne.nodes.assign(1, DirNode{});
  std::strcpy(oneByOne.nodes[0].name, "C:\\");
  for (const std::string& n : names) AddDirNode(oneByOne, 0, n);
  ASSERT_EQ(BuildLineList(oneByOne), 1);
  std::vector<std::string> a, b;
  for (std::uint16_t s : tree_.lines) a.push_back(std::string(NodeName(tree_.nodes[s])));
  for (std::uint16_t s : oneByOne.lines) b.push_back(std::string(NodeName(oneByOne.nodes[s])));
  EXPECT_EQ(a, b);
  EXPECT_TRUE(
      std::is_sorted(a.begin() + 1, a.end(), [](const std::string& x, const std::string& y) {
        return CaseBlind(x.c_str(), y.c_str()) < 0;
      }));
}

// Under the case-blind order the later "B" goes before the earlier "b", so a new node precedes its
// equals, and b2's next sibling is b.
TEST_F(DirTreeTest, SiblingsFollowTheHandedOrderAndEqualNamesGoFirst) {
  tree_.hooks.order = CaseBlind;
  tree_.nodes.assign(1, DirNode{});
  std::strcpy(tree_.nodes[0].name, "C:\\");
  int b = AddDirNode(tree_, 0, "b");
  AddDirNode(tree_, 0, "A");
  AddDirNode(tree_, 0, "C");
  int b2 = AddDirNode(tree_, 0, "B");
  ASSERT_EQ(BuildLineList(tree_), 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"C:\\/0", "A/1", "B/1", "b/1", "C/1"}));
  EXPECT_EQ(tree_.nodes[static_cast<size_t>(b2)].nextSibling, b);
}

// Only directories with no hidden, system or reparse-point flag are entered. "." and ".." are
// skipped, and TOOLONGNAME.TXT is left out, so only the root and DOS are listed.
TEST_F(DirTreeTest, ScanEntersOnlyPlainDirectories) {
  FakeDisk disk;
  disk.dirs["C:\\*.*"] = {{"."},
                          {".."},
                          {"FILE.TXT", 0x20},
                          {"HIDDEN", kFoundDirectory | kFoundHidden},
                          {"SYSTEM", kFoundDirectory | kFoundSystem},
                          {"LINK", kFoundDirectory | kFoundReparsePoint},
                          {"TOOLONGNAME.TXT"},
                          {"DOS"}};
  disk.dirs["C:\\DOS\\*.*"] = {{"."}, {".."}};
  Scan(disk);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"C:\\/0", "DOS/1"}));
  EXPECT_EQ(disk.listed, (std::vector<std::string>{"C:\\*.*", "C:\\DOS\\*.*"}));
  EXPECT_TRUE(TreeCanBeCached(tree_));
}

// Nodes keep the short names. The scan builds each next pattern from the long names and switches
// to the short name for the deepest step.
TEST_F(DirTreeTest, TheTreeKeepsShortNamesAndTheScanListsByTheLongOnes) {
  std::vector<std::string> listed;
  std::string deep(200, 'd');
  DirLister lister = [&](const std::string& pattern,
                         const std::function<bool(const FoundEntry&)>& found) {
    listed.push_back(pattern);
    if (pattern == "C:\\*.*") found(FoundEntry{"PROGRA~1", kFoundDirectory, "Program Files"});
    if (pattern == "C:\\Program Files\\*.*") found(FoundEntry{"DDDDDD~1", kFoundDirectory, deep});
    if (pattern == "C:\\Program Files\\" + deep + "\\*.*")
      found(FoundEntry{"EEEEEE~1", kFoundDirectory, std::string(60, 'e')});
  };
  ASSERT_EQ(ScanDirectory(tree_, 0, true, 'C', lister), 1);
  EXPECT_EQ(listed, (std::vector<std::string>{"C:\\*.*", "C:\\Program Files\\*.*",
                                              "C:\\Program Files\\" + deep + "\\*.*",
                                              // too long for the platform with the long name
                                              "C:\\Program Files\\" + deep + "\\EEEEEE~1\\*.*"}));
  std::string path;
  ASSERT_EQ(BuildDirPath(path, 3, tree_.nodes, 'C'), 1);
  EXPECT_EQ(path, "C:\\PROGRA~1\\DDDDDD~1\\EEEEEE~1");
}

// Patterns are capped at 40 characters, so the scan stops on a full slot table: count is
// kMaxTreeSlots - 1 beside the root, truncated is set, and caching is refused. Lines still build,
// one per slot, with no report.
TEST_F(DirTreeTest, EndlessDirectoriesStopAtTheSlotLimitAndAreNeverCached) {
  // Every directory holds two more down to the longest path, as a link loop
  // the platform does not mark would: the scan still ends and shows what fits.
  DirLister endless = [](const std::string& pattern,
                         const std::function<bool(const FoundEntry&)>& found) {
    if (pattern.size() > 40) return;
    if (found(FoundEntry{"A", kFoundDirectory})) found(FoundEntry{"B", kFoundDirectory});
  };
  ASSERT_EQ(ScanDirectory(tree_, 0, true, 'C', endless), 1);
  EXPECT_EQ(tree_.count, kMaxTreeSlots - 1);
  EXPECT_TRUE(tree_.truncated);
  EXPECT_FALSE(TreeCanBeCached(tree_));
  std::strcpy(tree_.nodes[0].name + 1, ":\\");
  EXPECT_EQ(BuildLineList(tree_), 1);
  EXPECT_EQ(tree_.lines.size(), static_cast<size_t>(kMaxTreeSlots));
  EXPECT_TRUE(g_reports.empty());
}

// Every directory holds one "A", so the chain ends only at the depth limit: 255 child slots,
// truncated, not cacheable.
TEST_F(DirTreeTest, AChainDeeperThanTheDepthByteIsCutThere) {
  DirLister chain = [](const std::string&, const std::function<bool(const FoundEntry&)>& found) {
    found(FoundEntry{"A", kFoundDirectory});
  };
  ASSERT_EQ(ScanDirectory(tree_, 0, true, 'C', chain), 1);
  EXPECT_EQ(tree_.count, 255);
  EXPECT_TRUE(tree_.truncated);
  EXPECT_FALSE(TreeCanBeCached(tree_));
}

// kMaxCachedCount child slots can be cached and one more cannot; drive 1 is refused even with only
// a root.
TEST_F(DirTreeTest, ACountAboveTheCacheFieldIsNotCached) {
  tree_.nodes.assign(1, DirNode{});
  for (int i = 0; i < kMaxCachedCount; ++i) AddDirNode(tree_, 0, "D");
  EXPECT_TRUE(TreeCanBeCached(tree_));
  AddDirNode(tree_, 0, "D");
  EXPECT_FALSE(TreeCanBeCached(tree_));
  DirTree floppy;
  floppy.drive = 1;
  floppy.nodes.assign(1, DirNode{});
  EXPECT_FALSE(TreeCanBeCached(floppy));
}

// Removing A frees A, B, C and D and returns 4, which the caller subtracts from count. New nodes
// then take the lowest free slots, 1 then 2, wherever they sit in the tree.
TEST_F(DirTreeTest, RemovingThreeLevelsFreesFourSlotsAndTheLowestIsReused) {
  FakeDisk disk;
  disk.dirs["C:\\*.*"] = {{"A"}, {"Z"}};
  disk.dirs["C:\\A\\*.*"] = {{"B"}};
  disk.dirs["C:\\A\\B\\*.*"] = {{"C"}};
  disk.dirs["C:\\A\\B\\C\\*.*"] = {{"D"}};
  Scan(disk);
  ASSERT_EQ(tree_.count, 5);
  int a = SlotNamed("\\A");
  ASSERT_EQ(a, 1);
  EXPECT_EQ(RemoveDirSubtree(tree_.nodes, a), 4);
  tree_.count -= 4;
  ASSERT_EQ(BuildLineList(tree_), 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"C:\\/0", "Z/1"}));
  int z = SlotNamed("\\Z");
  EXPECT_EQ(AddDirNode(tree_, z, "NEW"), 1);
  EXPECT_EQ(AddDirNode(tree_, 0, "B2"), 2);
  ASSERT_EQ(BuildLineList(tree_), 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"C:\\/0", "B2/1", "Z/1", "NEW/2"}));
}

// Letter 0 leaves out the drive, and the root alone gives "C:\" or "\". A slot past the array, or
// a depth that disagrees with the parent chain, returns 0.
TEST_F(DirTreeTest, PathsWithAndWithoutDrive) {
  FakeDisk disk;
  disk.dirs["C:\\*.*"] = {{"DOS"}};
  disk.dirs["C:\\DOS\\*.*"] = {{"TEMP"}};
  Scan(disk);
  struct {
    int line;
    char letter;
    const char* want;
  } cases[] = {{2, 'C', "C:\\DOS\\TEMP"}, {2, 0, "\\DOS\\TEMP"}, {0, 'C', "C:\\"}, {0, 0, "\\"}};
  for (const auto& c : cases) {
    std::string out;
    ASSERT_EQ(BuildDirPath(out, tree_.lines[static_cast<size_t>(c.line)], tree_.nodes, c.letter),
              1);
    EXPECT_EQ(out, c.want);
  }
  std::string out;
  EXPECT_EQ(BuildDirPath(out, 99, tree_.nodes, 'C'), 0);
  tree_.nodes[2].depth = 7;  // deeper than its chain of parents
  EXPECT_EQ(BuildDirPath(out, 2, tree_.nodes, 'C'), 0);
}

// The selected text is the node or its parent, as a bare name or a drive-less path. A rename keeps
// the node's sibling position and cuts the name to 8.3, so "ZZZZZZZZ.ZZZZZ" becomes
// "ZZZZZZZZ.ZZZ". A selection past the slots fails.
TEST_F(DirTreeTest, SelectedDirTextsAndRenameWithoutResorting) {
  FakeDisk disk;
  disk.dirs["C:\\*.*"] = {{"DOS"}, {"UTIL"}};
  disk.dirs["C:\\DOS\\*.*"] = {{"TEMP"}};
  Scan(disk);
  tree_.selected = 2;  // TEMP
  struct {
    bool full, parent;
    const char* want;
  } cases[] = {{false, false, "TEMP"},
               {true, false, "\\DOS\\TEMP"},
               {false, true, "DOS"},
               {true, true, "\\DOS"}};
  for (const auto& c : cases) {
    std::string out;
    ASSERT_EQ(GetSelectedDirText(tree_, out, c.full, c.parent), 1);
    EXPECT_EQ(out, c.want);
  }
  tree_.selected = 1;  // DOS, renamed past UTIL: stays first
  EXPECT_EQ(RenameSelectedNode(tree_, "ZZZZZZZZ.ZZZZZ"), DirCheck::Rebuilt);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"C:\\/0", "ZZZZZZZZ.ZZZ/1", "TEMP/2", "UTIL/1"}));
  tree_.selected = 9;
  std::string out;
  EXPECT_EQ(GetSelectedDirText(tree_, out, false, false), 0);
  EXPECT_EQ(RenameSelectedNode(tree_, "X"), DirCheck::Failed);
}

// The callback is asked about the drive-less path. When it answers yes, nothing changes. When it
// answers no, the node goes with its subtree (DOS and TEMP, count 3 to 1) and the lines are
// rebuilt.
TEST_F(DirTreeTest, ASelectedDirectoryThatVanishedLeavesWithItsSubtree) {
  FakeDisk disk;
  disk.dirs["C:\\*.*"] = {{"DOS"}, {"UTIL"}};
  disk.dirs["C:\\DOS\\*.*"] = {{"TEMP"}};
  Scan(disk);
  std::vector<std::string> entered;
  auto present = [&](const std::string& p) {
    entered.push_back(p);
    return true;
  };
  EXPECT_EQ(CheckSelectedDirIn(tree_, tree_.lines[2], 2, present), DirCheck::Present);
  EXPECT_EQ(CheckSelectedDirIn(tree_, 0, 0, present), DirCheck::Present);
  EXPECT_EQ(entered, (std::vector<std::string>{"\\DOS\\TEMP", "\\"}));
  EXPECT_EQ(tree_.count, 3);

  auto gone = [](const std::string&) { return false; };
  EXPECT_EQ(CheckSelectedDirIn(tree_, tree_.lines[1], 1, gone), DirCheck::Rebuilt);
  EXPECT_EQ(tree_.count, 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"C:\\/0", "UTIL/1"}));
  // A line of -1 only rebuilds.
  EXPECT_EQ(CheckSelectedDirIn(tree_, 1, -1, nullptr), DirCheck::Rebuilt);
}

TEST_F(DirTreeTest, ABrokenSiblingListIsAnAssertionOfTree01) {
  tree_.nodes.assign(1, DirNode{});
  std::strcpy(tree_.nodes[0].name, "C:\\");
  int a = AddDirNode(tree_, 0, "A");
  tree_.nodes[static_cast<size_t>(a)].nextSibling = 40;  // leads outside the array
  EXPECT_EQ(AddDirNode(tree_, 0, "B"), -1);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].source, "tree01");
  EXPECT_EQ(g_reports[0].line, 283);
  EXPECT_EQ(g_reports[0].id, 1001);
  EXPECT_EQ(tree_.count, 1);
}

// Each damage (a child link outside, count below the nodes reached, a sibling loop) makes
// BuildLineList return 0 with no lines and tell the damage hook about drive 3 once.
TEST_F(DirTreeTest, ADamagedTreeMetWhileBuildingLinesDeletesTheCache) {
  FakeDisk disk;
  disk.dirs["C:\\*.*"] = {{"A"}, {"B"}};
  Scan(disk);
  struct {
    const char* what;
    void (*damage)(DirTree&);
  } cases[] = {
      {"link outside", [](DirTree& t) { t.nodes[1].firstChild = 500; }},
      {"more nodes than count", [](DirTree& t) { t.count = 1; }},
      {"circle", [](DirTree& t) { t.nodes[2].nextSibling = 1; }},
  };
  for (const auto& c : cases) {
    DirTree copy = tree_;
    g_damagedDrives.clear();
    c.damage(copy);
    EXPECT_EQ(BuildLineList(copy), 0) << c.what;
    EXPECT_TRUE(copy.lines.empty()) << c.what;
    EXPECT_EQ(g_damagedDrives, std::vector<int>{3}) << c.what;
  }
}

// The cache name is the directory, a backslash, and a name ending in the drive's letter (3 gives
// C, 26 gives Z). From the cases, within one month a file dated today or up to two days back is
// fresh and three or more is stale. A file from an earlier month is stale even one day back (11/30
// on 12/01), and one dated after today is fresh.
TEST(TreeCache, NameAndFreshness) {
  EXPECT_EQ(TreeCacheName("C:\\MAVLEN", 3), "C:\\MAVLEN\\mavlen.tC");
  EXPECT_EQ(TreeCacheName("D:\\X", 26), "D:\\X\\mavlen.tZ");
  struct {
    int fileY, fileM, fileD, y, m, d;
    bool fresh;
  } cases[] = {
      {2026, 12, 12, 2026, 12, 12, true}, {2026, 12, 11, 2026, 12, 12, true},
      {2026, 12, 10, 2026, 12, 12, true}, {2026, 12, 9, 2026, 12, 12, false},
      {2026, 12, 7, 2026, 12, 12, false}, {2026, 11, 30, 2026, 12, 1, false},
      {2026, 12, 1, 2026, 12, 2, true},   {2026, 11, 30, 2026, 12, 2, false},
      {2025, 12, 31, 2026, 1, 5, false},  {2027, 1, 1, 2026, 12, 12, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TreeCacheIsFresh(PackDosDate(c.fileY, c.fileM, c.fileD), PackDosDate(c.y, c.m, c.d)),
              c.fresh)
        << c.fileY << "-" << c.fileM << "-" << c.fileD << " on " << c.d;
  EXPECT_EQ(PackDosDate(1980, 1, 1), 0x21);
}

class TreeCacheBytes : public DirTreeTest {
 protected:
  // Root plus DOS, WINDOWS and SYSTEM: four 24-byte slots after the 6-byte header, 102 bytes.
  std::vector<std::uint8_t> Saved() {
    FakeDisk disk;
    disk.dirs["C:\\*.*"] = {{"DOS"}, {"WINDOWS"}};
    disk.dirs["C:\\WINDOWS\\*.*"] = {{"SYSTEM"}};
    Scan(disk);
    return EncodeTreeCache(tree_);
  }
  // Decodes for the given drive; a refused file must leave the tree empty with count 0.
  bool Load(const std::vector<std::uint8_t>& bytes, int drive = 3) {
    DirTree t;
    t.drive = drive;
    bool ok = DecodeTreeCache(t, bytes.data(), bytes.size());
    if (!ok) EXPECT_TRUE(t.nodes.empty() && t.count == 0);
    return ok;
  }
};

// The header is a 4-byte little-endian total length (102) and a 2-byte count (3). Within a slot,
// byte 0 is its index, 6 its parent, 8 its first child, 10 its depth, and the name starts at 11.
// Re-encoding a decoded file reproduces it byte for byte.
TEST_F(TreeCacheBytes, ExactLayoutAndRoundTrip) {
  std::vector<std::uint8_t> f = Saved();
  ASSERT_EQ(f.size(), 6u + 4 * 24);
  EXPECT_EQ(f[0] | f[1] << 8 | f[2] << 16 | f[3] << 24, 102);
  EXPECT_EQ(f[4] | f[5] << 8, 3);
  // Slot 3 is SYSTEM under WINDOWS (slot 2), depth 2.
  const std::uint8_t* s3 = &f[6 + 3 * 24];
  EXPECT_EQ(s3[0], 3);
  EXPECT_EQ(s3[6], 2);
  EXPECT_EQ(s3[10], 2);
  EXPECT_STREQ(reinterpret_cast<const char*>(s3 + 11), "SYSTEM");
  EXPECT_EQ(f[6 + 2 * 24 + 8], 3);  // WINDOWS's first child

  DirTree t;
  t.drive = 3;
  ASSERT_TRUE(DecodeTreeCache(t, f.data(), f.size()));
  EXPECT_EQ(t.count, 3);
  EXPECT_EQ(EncodeTreeCache(t), f);
  // Freed slots travel along and are reused after loading.
  t.count -= RemoveDirSubtree(t.nodes, 1);
  std::vector<std::uint8_t> withHole = EncodeTreeCache(t);
  DirTree u;
  u.drive = 3;
  ASSERT_TRUE(DecodeTreeCache(u, withHole.data(), withHole.size()));
  EXPECT_EQ(AddDirNode(u, 0, "NEW"), 1);
}

// Every single-field damage must be refused. This covers the length field against the size, the
// count against the used slots, the root slot and its drive, links, depth, index and names. A
// cache for C read as drive 4 and an empty buffer are refused too.
TEST_F(TreeCacheBytes, DamagedFilesAreRefused) {
  struct Case {
    const char* what;
    void (*damage)(std::vector<std::uint8_t>&);
  } cases[] = {
      {"stored length differs", [](std::vector<std::uint8_t>& f) { f[0] = 101; }},
      {"file longer than stored", [](std::vector<std::uint8_t>& f) { f.push_back(0); }},
      {"count exceeds slots", [](std::vector<std::uint8_t>& f) { f[4] = 4; }},
      {"negative count",
       [](std::vector<std::uint8_t>& f) {
         // As a signed 16-bit count, 0xFFFF is -1.
         f[4] = 0xFF;
         f[5] = 0xFF;
       }},
      {"count below used slots", [](std::vector<std::uint8_t>& f) { f[4] = 2; }},
      {"root index not 0", [](std::vector<std::uint8_t>& f) { f[6] = 1; }},
      {"root of another drive", [](std::vector<std::uint8_t>& f) { f[6 + 11] = 'D'; }},
      {"child link outside", [](std::vector<std::uint8_t>& f) { f[6 + 2 * 24 + 8] = 9; }},
      {"parent link outside", [](std::vector<std::uint8_t>& f) { f[6 + 3 * 24 + 6] = 200; }},
      {"sibling circle", [](std::vector<std::uint8_t>& f) { f[6 + 2 * 24 + 2] = 1; }},
      {"wrong depth", [](std::vector<std::uint8_t>& f) { f[6 + 3 * 24 + 10] = 5; }},
      {"index of another slot", [](std::vector<std::uint8_t>& f) { f[6 + 3 * 24] = 2; }},
      {"name without end",
       [](std::vector<std::uint8_t>& f) { std::memset(&f[6 + 24 + 11], 'A', 13); }},
      {"name with a backslash", [](std::vector<std::uint8_t>& f) { f[6 + 24 + 12] = '\\'; }},
      {"name of the parent",
       [](std::vector<std::uint8_t>& f) { std::memcpy(&f[6 + 24 + 11], "..", 3); }},
      {"empty name", [](std::vector<std::uint8_t>& f) { f[6 + 24 + 11] = 0; }},
      {"header only",
       [](std::vector<std::uint8_t>& f) {
         // The length field matches the 6 bytes, but no root slot follows.
         f.resize(6);
         f[0] = 6;
       }},
  };
  ASSERT_TRUE(Load(Saved()));
  for (const Case& c : cases) {
    std::vector<std::uint8_t> f = Saved();
    c.damage(f);
    EXPECT_FALSE(Load(f)) << c.what;
  }
  EXPECT_FALSE(Load(Saved(), 4)) << "a cache of C: read for D:";
  EXPECT_FALSE(Load({})) << "empty file";
}

}  // namespace
