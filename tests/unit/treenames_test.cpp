// Long names in the tree model: the scan's order by shown names, the paths
// built from them, the 8.3 cache they leave, and the companion file.
#include "shell/tree/treenames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

// The 8.3 name, the ANSI long name and the shown name of one directory. An unusable entry has no
// ANSI form, so its ansi field is empty.
struct LongEntry {
  std::string name, ansi, shown;
  bool unusable = false;
};

// Compares as a platform would that ignores case: enough to tell the
// shown order from the 8.3 order.
int CaseBlind(const char* a, const char* b) {
  // Returns the difference of the first pair of lowered characters that differ, or 0 when both end
  // together. A shorter prefix sorts first because its terminator is 0. A first byte above 0x7F
  // sorts after every ASCII letter, which is why the GREEK entry is shown last.
  for (;; ++a, ++b) {
    int x = std::tolower(static_cast<unsigned char>(*a)),
        y = std::tolower(static_cast<unsigned char>(*b));
    if (x != y || !x) return x - y;
  }
}

class TreeNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.drive = 3;
    tree_.longNames = true;
    // The 8.3 order uses strcmp, and the order of shown names uses CaseBlind.
    tree_.hooks.order = std::strcmp;
    tree_.hooks.orderShown = CaseBlind;
    // The map's operator[] gives an empty listing for any pattern not set here, so leaf
    // directories yield nothing.
    disk_["C:\\*.*"] = {{"ZULU~1", "alpha zulu", "alpha zulu"},
                        {"AAA", "zz", "zz"},
                        {"GREEK", "", "\xCE\xB1\xCE\xB2", true},
                        {"MIDDLE~1", "Middle Dir", "Middle Dir"}};
    disk_["C:\\Middle Dir\\*.*"] = {{"INNER~1", "inner one", "inner one"}};
    ASSERT_EQ(ScanDirectory(tree_, 0, true, 'C', Lister()), 1);
    // Writes ":\\" from the root node name's second character on, so the root reads as a drive
    // root when paths are built.
    std::strcpy(tree_.nodes[0].name + 1, ":\\");
    ASSERT_EQ(BuildLineList(tree_), 1);
  }

  DirLister Lister() {
    // Records each pattern asked for, and stops feeding entries as soon as the callback returns
    // false.
    return [this](const std::string& pattern, const std::function<bool(const FoundEntry&)>& found) {
      listed_.push_back(pattern);
      for (const LongEntry& e : disk_[pattern])
        if (!found(FoundEntry{e.name, kFoundDirectory, e.ansi, e.shown, e.unusable})) return;
    };
  }

  std::vector<std::string> Shown(const DirTree& t) {
    std::vector<std::string> out;
    // Starts at 1 to leave out the root line.
    for (std::size_t i = 1; i < t.lines.size(); ++i)
      out.push_back(std::string(ShownName(t, t.lines[i])));
    return out;
  }
  // Returns the node index stored in lines, not the line's position, or -1 when no shown name
  // matches.
  int Line(const char* shown) {
    for (std::size_t i = 0; i < tree_.lines.size(); ++i)
      if (ShownName(tree_, tree_.lines[i]) == shown) return tree_.lines[i];
    return -1;
  }

  DirTree tree_;
  std::map<std::string, std::vector<LongEntry>> disk_;
  std::vector<std::string> listed_;
};

TEST_F(TreeNamesTest, ScanShowsLongNamesInTheirOrderAndDescendsByThem) {
  // Each child follows its parent, and siblings are in CaseBlind order of shown names.
  EXPECT_EQ(Shown(tree_), (std::vector<std::string>{"alpha zulu", "Middle Dir", "inner one", "zz",
                                                    "\xCE\xB1\xCE\xB2"}));
  // In the disk's order, each by its ANSI long name; the unusable name is
  // never listed below.
  EXPECT_EQ(listed_,
            (std::vector<std::string>{"C:\\*.*", "C:\\alpha zulu\\*.*", "C:\\zz\\*.*",
                                      "C:\\Middle Dir\\*.*", "C:\\Middle Dir\\inner one\\*.*"}));
}

TEST_F(TreeNamesTest, PathsUseAnsiLongNamesOrShortOnesAndRefuseUnusableNames) {
  std::string path;
  int inner = Line("inner one");
  // The long form adds the drive letter and uses ANSI names. The short form, called with drive 0,
  // starts at the backslash.
  EXPECT_EQ(BuildDirPath(path, inner, tree_, 'C', true), 1);
  EXPECT_EQ(path, "C:\\Middle Dir\\inner one");
  EXPECT_EQ(BuildDirPath(path, inner, tree_, 0, false), 1);
  EXPECT_EQ(path, "\\MIDDLE~1\\INNER~1");
  // The unusable name fails with -1 and leaves path empty rather than partly built.
  EXPECT_EQ(BuildDirPath(path, Line("\xCE\xB1\xCE\xB2"), tree_, 'C', true), -1);
  EXPECT_EQ(path, "");
  // A path the ANSI functions cannot take falls back to the 8.3 names.
  tree_.names[static_cast<std::size_t>(inner)].ansi = std::string(250, 'x');
  // Still succeeds with 1; only the spelling changes, and the drive letter is kept.
  EXPECT_EQ(BuildDirPath(path, inner, tree_, 'C', true), 1);
  EXPECT_EQ(path, "C:\\MIDDLE~1\\INNER~1");

  // Line gives a node index, but selected is a position in lines, so the loop finds the GREEK
  // node's position.
  tree_.selected = 0;
  for (std::size_t i = 0; i < tree_.lines.size(); ++i)
    if (tree_.lines[i] == Line("\xCE\xB1\xCE\xB2")) tree_.selected = static_cast<int>(i);
  bool entered = false;
  EXPECT_EQ(CheckSelectedDirIn(tree_, tree_.lines[static_cast<std::size_t>(tree_.selected)],
                               tree_.selected, [&](const std::string&) { return entered = true; }),
            DirCheck::Unusable);
  EXPECT_FALSE(entered) << "no other directory is entered in its place";
  // Five directories remain below the root: alpha zulu, zz, GREEK, Middle Dir and inner one.
  EXPECT_EQ(tree_.count, 5) << "and the directory stays in the tree";
}

TEST_F(TreeNamesTest, CacheKeeps83OrderAndTheCompanionBringsTheLongOrderBack) {
  std::vector<std::uint8_t> cache = EncodeTreeCache(tree_);
  // The companion is built against these cache bytes and is tied to them.
  std::vector<std::uint8_t> names = EncodeTreeNames(tree_, cache);

  // An 8.3 reader sees its own order: AAA GREEK MIDDLE~1 ZULU~1.
  DirTree shortReader;
  shortReader.drive = 3;
  shortReader.hooks.order = std::strcmp;
  ASSERT_TRUE(DecodeTreeCache(shortReader, cache.data(), cache.size()));
  ASSERT_EQ(BuildLineList(shortReader), 1);
  EXPECT_EQ(Shown(shortReader),
            (std::vector<std::string>{"AAA", "GREEK", "MIDDLE~1", "INNER~1", "ZULU~1"}));

  DirTree longReader;
  longReader.drive = 3;
  longReader.longNames = true;
  longReader.hooks = tree_.hooks;
  ASSERT_TRUE(DecodeTreeCache(longReader, cache.data(), cache.size()));
  // Decoding the companion needs the cache bytes too, to check that both belong together.
  ASSERT_TRUE(DecodeTreeNames(longReader, names.data(), names.size(), cache.data(), cache.size()));
  // Decoding the cache leaves siblings in 8.3 order, so they are sorted again by shown names
  // before lines are built.
  SortSiblings(longReader);
  ASSERT_EQ(BuildLineList(longReader), 1);
  EXPECT_EQ(Shown(longReader), Shown(tree_));
  EXPECT_FALSE(SlotUsable(longReader, Line("\xCE\xB1\xCE\xB2")));
  // The long names live only in the companion, so they never change the cache bytes.
  EXPECT_EQ(EncodeTreeCache(longReader), cache) << "saved again, the cache is the same";

  // The cache of an 8.3 tree of the same drive is another file.
  AddDirNode(shortReader, 0, "NEWDIR");
  std::vector<std::uint8_t> newer = EncodeTreeCache(shortReader);
  DirTree mismatched;
  mismatched.drive = 3;
  ASSERT_TRUE(DecodeTreeCache(mismatched, newer.data(), newer.size()));
  // Adding NEWDIR changes the cache, so the old companion is refused and no names are filled in.
  EXPECT_FALSE(DecodeTreeNames(mismatched, names.data(), names.size(), newer.data(), newer.size()));
  EXPECT_TRUE(mismatched.names.empty());
}

// Each damage is applied to a good companion of the fixture's tree.
TEST_F(TreeNamesTest, DamagedCompanionsAreRefused) {
  std::vector<std::uint8_t> cache = EncodeTreeCache(tree_);
  const std::vector<std::uint8_t> good = EncodeTreeNames(tree_, cache);
  // From the damages below, the slot is at first, flags at first+2, a two-byte shown length at
  // first+3, and the name bytes start at first+5.
  const std::size_t first = 20;  // the first record: slot, flags, shown length
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  const Case cases[] = {
      {"empty", [](auto& b) { b.clear(); }},
      {"cut in the header", [](auto& b) { b.resize(10); }},
      {"cut in a record", [](auto& b) { b.resize(b.size() - 1); }},
      {"a byte more", [](auto& b) { b.push_back(0); }},
      {"wrong magic", [](auto& b) { b[0] = 'X'; }},
      {"newer version", [](auto& b) { b[4] = 2; }},
      {"other cache size", [](auto& b) { b[6] ^= 1; }},
      {"other fingerprint", [](auto& b) { b[10] ^= 1; }},
      {"a record fewer", [](auto& b) { b[18] = static_cast<std::uint8_t>(b[18] - 1); }},
      {"slot 0", [&](auto& b) { b[first] = 0; }},
      {"slot past the array", [&](auto& b) { b[first] = 200; }},
      {"unknown flag", [&](auto& b) { b[first + 2] = 2; }},
      {"empty shown name", [&](auto& b) { b[first + 3] = 0; }},
      {"shown name longer than the file", [&](auto& b) { b[first + 4] = 0x7F; }},
      {"backslash in a name", [&](auto& b) { b[first + 5] = '\\'; }},
      {"control character", [&](auto& b) { b[first + 5] = 7; }},
      {"broken UTF-8", [&](auto& b) { b[first + 5] = 0xC3; }},
      {"overlong UTF-8",
       [&](auto& b) {
         b[first + 5] = 0xC0;
         b[first + 6] = 0x80;
       }},
  };
  {
    // The good companion must decode, so each refusal below is caused by its damage alone.
    DirTree t;
    t.drive = 3;
    ASSERT_TRUE(DecodeTreeCache(t, cache.data(), cache.size()));
    ASSERT_TRUE(DecodeTreeNames(t, good.data(), good.size(), cache.data(), cache.size()));
  }
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so damages never add up.
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    DirTree t;
    t.drive = 3;
    // The cache itself is intact, so any refusal comes from the companion.
    ASSERT_TRUE(DecodeTreeCache(t, cache.data(), cache.size()));
    EXPECT_FALSE(DecodeTreeNames(t, bytes.data(), bytes.size(), cache.data(), cache.size()))
        << c.what;
    // A refused companion leaves no names from the records read before the fault.
    EXPECT_TRUE(t.names.empty()) << c.what;
  }
}

TEST(TreeNameCheckTest, TypedLongNames) {
  struct Case {
    std::string name;
    bool ok;
  };
  const Case cases[] = {{"Tax Returns 2026", true},
                        {"a.b.c", true},
                        {".hidden", true},
                        {std::string(259, 'n'), true},
                        {std::string(260, 'n'), false},
                        {"", false},
                        {".", false},
                        {"..", false},
                        {"a/b", false},
                        {"a\\b", false},
                        {"a:b", false},
                        {"what?", false},
                        {"a*", false},
                        {"tab\there", false},
                        {"<x>", false},
                        {"a|b", false},
                        {"say \"x\"", false}};
  // 259 characters pass and 260 fail. A leading dot is allowed, but ".", "..", separators,
  // reserved characters and the tab are refused.
  for (const Case& c : cases) EXPECT_EQ(CheckLongDirName(c.name), c.ok) << c.name;
}

}  // namespace
