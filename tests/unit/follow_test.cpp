// Following changes made by other programs: when a window reads its
// directory again, what it keeps of the user's place, and how a tree takes
// the directories that came and went.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "shell/dirwin/keepsel.h"
#include "shell/dirwin/watchpace.h"
#include "shell/tree/treesync.h"

namespace {

// --- Pace ----------------------------------------------------------------

// Drives a pace as a window does: changes at the given times, its timer
// firing when asked; the times of the reads.
std::vector<std::int64_t> ReadsFor(const std::vector<std::int64_t>& changes, std::int64_t until) {
  WatchPace pace;
  std::vector<std::int64_t> reads;
  std::int64_t timerAt = -1;
  std::size_t next = 0;
  for (std::int64_t now = 0; now <= until; ++now) {
    while (next < changes.size() && changes[next] == now) timerAt = now + PaceChange(pace, now), ++next;
    if (timerAt != now) continue;
    std::int64_t r = PaceTimer(pace, now);
    if (r == 0) reads.push_back(now);
    timerAt = r > 0 ? now + r : -1;
  }
  return reads;
}

TEST(WatchPaceTest, OneChangeIsReadAQuarterSecondLater) {
  EXPECT_EQ(ReadsFor({1000}, 5000), (std::vector<std::int64_t>{1000 + kWatchQuietMs}));
  // Two changes close together are one read, after the second.
  EXPECT_EQ(ReadsFor({1000, 1100}, 5000), (std::vector<std::int64_t>{1100 + kWatchQuietMs}));
  // Changes apart are read apart, each within a second.
  EXPECT_EQ(ReadsFor({1000, 3000}, 5000),
            (std::vector<std::int64_t>{1000 + kWatchQuietMs, 3000 + kWatchQuietMs}));
}

TEST(WatchPaceTest, ALongBurstCostsFewReadsAndEndsWithOne) {
  // A change every 20 ms for a minute: a copy of thousands of files.
  std::vector<std::int64_t> changes;
  for (std::int64_t t = 0; t < 60000; t += 20) changes.push_back(t);
  std::vector<std::int64_t> reads = ReadsFor(changes, 70000);
  ASSERT_FALSE(reads.empty());
  // The first read shows the burst has started, well within a second.
  EXPECT_LE(reads.front(), kWatchFirstGapMs + 20);
  EXPECT_LE(reads.size(), 14u);
  // The last one comes after the last change has settled.
  EXPECT_EQ(reads.back(), changes.back() + kWatchQuietMs);
  for (std::size_t i = 1; i < reads.size(); ++i) EXPECT_GE(reads[i] - reads[i - 1], kWatchFirstGapMs - 20);
}

TEST(WatchPaceTest, AReadElsewhereTakesThePendingChanges) {
  WatchPace pace;
  PaceChange(pace, 100);
  PaceReadElsewhere(pace);
  EXPECT_EQ(PaceTimer(pace, 400), -1);
  // A new burst after a pause starts again from the shortest gap.
  PaceChange(pace, 5000);
  EXPECT_EQ(PaceTimer(pace, 5000 + kWatchQuietMs), 0);
}

// --- Keeping the user's place ---------------------------------------------

DirEntry File(const std::string& name, bool selected = false) {
  DirEntry e;
  e.name = name;
  e.extension = "TXT";
  e.selected = selected ? 1 : 0;
  return e;
}

std::vector<std::string> SelectedNames(const std::vector<DirEntry>& list) {
  std::vector<std::string> names;
  for (const DirEntry& e : list)
    if (e.selected) names.push_back(e.name);
  return names;
}

TEST(KeepPlaceTest, SelectionCursorAndTopFollowTheirFiles) {
  std::vector<DirEntry> before = {File("A"), File("B", true), File("C"), File("D", true), File("E")};
  // A file came before them all, C went.
  std::vector<DirEntry> after = {File("0"), File("A"), File("B"), File("D"), File("E")};
  ListPlace now = CarryListState(before, ListPlace{4, 3, 2}, after);
  EXPECT_EQ(SelectedNames(after), (std::vector<std::string>{"B", "D"}));
  EXPECT_EQ(now.cursor, 4);  // on D, the cursor's file
  EXPECT_EQ(now.anchor, 3);  // D
  EXPECT_EQ(now.top, 3);     // B on the top row still
}

TEST(KeepPlaceTest, APlaceWhoseFileWentMovesToTheNextFileStillThere) {
  std::vector<DirEntry> before = {File("A"), File("B"), File("C"), File("D")};
  struct Case {
    std::vector<std::string> after;
    int cursorWas, cursor;
  } cases[] = {
      {{"A", "D"}, 2, 2},  // B gone, C gone: D
      {{"A", "B"}, 4, 2},  // the last gone, nothing after: the last entry
      {{}, 2, 0},          // everything gone: no cursor
      {{"X", "Y"}, 1, 2},  // nothing of the old list: the last entry
  };
  for (const Case& c : cases) {
    std::vector<DirEntry> after;
    for (const std::string& n : c.after) after.push_back(File(n));
    EXPECT_EQ(CarryListState(before, ListPlace{c.cursorWas, 0, 0}, after).cursor, c.cursor)
        << c.after.size() << " " << c.cursorWas;
  }
}

TEST(KeepPlaceTest, NamesAreMatchedWholeNotByPrefix) {
  DirEntry withExt = File("A");
  withExt.extension = "BAK";
  std::vector<DirEntry> before = {File("A", true)};
  std::vector<DirEntry> after = {withExt, File("AB")};
  CarryListState(before, ListPlace{}, after);
  EXPECT_TRUE(SelectedNames(after).empty());
}

// --- The tree -------------------------------------------------------------

struct FakeDisk {
  std::map<std::string, std::vector<std::string>> dirs;  // pattern -> directory names
  int listings = 0;
  DirLister Lister() {
    return [this](const std::string& pattern, const std::function<bool(const FoundEntry&)>& found) {
      ++listings;
      auto it = dirs.find(pattern);
      if (it == dirs.end()) return;
      if (pattern.size() > 7 && !found(FoundEntry{".", kFoundDirectory})) return;
      for (const std::string& n : it->second)
        if (!found(FoundEntry{n, kFoundDirectory})) return;
    };
  }
};

class TreeSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.drive = 3;
    tree_.hooks.order = std::strcmp;
    disk_.dirs["C:\\*.*"] = {"DOS", "WORK"};
    disk_.dirs["C:\\DOS\\*.*"] = {};
    disk_.dirs["C:\\WORK\\*.*"] = {"A", "B"};
    disk_.dirs["C:\\WORK\\A\\*.*"] = {};
    disk_.dirs["C:\\WORK\\B\\*.*"] = {"DEEP"};
    disk_.dirs["C:\\WORK\\B\\DEEP\\*.*"] = {};
    ASSERT_EQ(ScanDirectory(tree_, 0, true, 'C', disk_.Lister()), 1);
    std::strcpy(tree_.nodes[0].name + 1, ":\\");
    ASSERT_EQ(BuildLineList(tree_), 1);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (std::uint16_t slot : tree_.lines) out.push_back(std::string(NodeName(tree_.nodes[slot])));
    return out;
  }
  int Slot(const char* name) const {
    for (std::uint16_t slot : tree_.lines)
      if (NodeName(tree_.nodes[slot]) == name) return slot;
    return -1;
  }
  DirTree tree_;
  FakeDisk disk_;
};

TEST_F(TreeSyncTest, NewDirectoriesComeWithTheirSubtreesAndGoneOnesLeave) {
  const int work = Slot("WORK"), a = Slot("A");
  disk_.dirs["C:\\WORK\\*.*"] = {"A", "AA", "NEW"};  // B went, AA and NEW came
  disk_.dirs["C:\\WORK\\NEW\\*.*"] = {"SUB"};
  disk_.dirs["C:\\WORK\\NEW\\SUB\\*.*"] = {};
  disk_.dirs["C:\\WORK\\AA\\*.*"] = {};
  EXPECT_EQ(SyncDirChildren(tree_, work, 'C', disk_.Lister()), 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"C:\\", "DOS", "WORK", "A", "AA", "NEW", "SUB"}));
  EXPECT_EQ(tree_.count, 6);
  // The directory that stayed keeps its slot: the window's highlight on it stays.
  EXPECT_EQ(Slot("A"), a);
  EXPECT_EQ(LineOfNode(tree_, a), 3);
  // The tree so made is one a cache can hold.
  std::vector<std::uint8_t> bytes = EncodeTreeCache(tree_);
  DirTree read;
  read.drive = 3;
  EXPECT_TRUE(DecodeTreeCache(read, bytes.data(), bytes.size()));
}

TEST_F(TreeSyncTest, AnUnchangedDirectoryIsOneListingAndNoChange) {
  disk_.listings = 0;
  EXPECT_EQ(SyncDirChildren(tree_, Slot("WORK"), 'C', disk_.Lister()), 0);
  EXPECT_EQ(disk_.listings, 1);
  // The root lists no "." and may be empty.
  disk_.dirs["C:\\*.*"] = {};
  EXPECT_EQ(SyncDirChildren(tree_, 0, 'C', disk_.Lister()), 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"C:\\"}));
  EXPECT_EQ(tree_.count, 0);
}

TEST_F(TreeSyncTest, ADirectoryGoneFromUnderTheWindowChangesNothing) {
  disk_.dirs.erase("C:\\WORK\\*.*");
  EXPECT_EQ(SyncDirChildren(tree_, Slot("WORK"), 'C', disk_.Lister()), -1);
  EXPECT_EQ(tree_.count, 5);
  EXPECT_EQ(SyncDirChildren(tree_, 999, 'C', disk_.Lister()), -1);
}

}  // namespace
