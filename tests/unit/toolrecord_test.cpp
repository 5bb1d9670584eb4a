// The record half of making a tool: where the record lands, what it holds,
// and that a tool that cannot be made leaves nothing behind.
#include "shell/core/toolrecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/core/desk.h"
#include "shell/resources/resource.h"

namespace {

std::vector<int> g_reports;
int Record(const char*, int, int id) {
  g_reports.push_back(id);
  return 1;
}

ToolLine Line(ToolType type, DeskId desk, DeskId parent, const char* name) {
  ToolLine l;
  l.name = name;
  l.program = "C:\\APP.EXE";
  l.kind = static_cast<std::uint16_t>(type);
  l.display = WithPictureIndex(0, static_cast<int>(type));
  l.desk = desk;
  l.parentDesk = parent;
  l.x = 40;
  l.y = 50;
  l.left = 1;
  l.top = 2;
  l.right = 3;
  l.bottom = 4;
  l.notesFile = "N.TXT";
  return l;
}

class ToolRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tools().Clear();
    ResetDesks();
    g_reports.clear();
    SetModelHooks({Record, nullptr});
    // The top desk and its Desk tool, as every load makes first.
    ASSERT_NE(MakeToolRecord(Line(ToolType::Desk, kTopDesk, kTopDesk, "Desk")), 0u);
  }
  void TearDown() override {
    SetModelHooks({});
    Tools().Clear();
    ResetDesks();
  }
};

TEST_F(ToolRecordTest, ARecordLandsInItsDeskWithItsLine) {
  struct {
    const char* what;
    ToolLine line;
    DeskId desk;    // where the tool is; 0: a new desk of its own
    DeskId parent;  // a Desk tool's desk: its parent
  } cases[] = {
      {"a user tool in the top desk", Line(ToolType::File, kTopDesk, kTopDesk, "editor"), kTopDesk,
       0},
      {"a Desk tool for a new desk", Line(ToolType::Desk, 5, kTopDesk, "Projects"), 5, kTopDesk},
      {"a Trash in that desk", Line(ToolType::Trash, 5, kTopDesk, "Bin"), 5, 0},
      {"a sub-desk of it", Line(ToolType::Desk, 9, 5, "Old"), 9, 5},
  };
  for (const auto& c : cases) {
    RecordFailure why = RecordFailure::NoSlot;
    ToolHandle h = MakeToolRecord(c.line, &why);
    ASSERT_NE(h, 0u) << c.what;
    EXPECT_EQ(why, RecordFailure::None) << c.what;
    const Tool* t = LockTool(h);
    EXPECT_EQ(t->desk, c.desk) << c.what;
    EXPECT_EQ(t->name, c.line.name) << c.what;
    EXPECT_EQ(t->program, "C:\\APP.EXE") << c.what;
    EXPECT_EQ(t->notesFile, "N.TXT") << c.what;
    EXPECT_EQ(t->x, 40) << c.what;
    EXPECT_EQ(t->runRect.right, 3) << c.what;
    // Every type but Dir and Tree gets NoDirName.
    EXPECT_TRUE(t->display & kNoDirName) << c.what;
    if (c.parent) EXPECT_EQ(DeskRelative(c.desk, DeskRelation::Parent), c.parent) << c.what;
    std::vector<ToolHandle> inDesk = DeskToolList(c.desk);
    EXPECT_NE(std::find(inDesk.begin(), inDesk.end(), h), inDesk.end()) << c.what;
  }
  EXPECT_TRUE(g_reports.empty());
}

TEST_F(ToolRecordTest, ADeskUnderAMissingParentLeavesNothingBehind) {
  int before = ToolCount();
  RecordFailure why = RecordFailure::None;
  EXPECT_EQ(MakeToolRecord(Line(ToolType::Desk, 6, 12, "Lost"), &why), 0u);
  EXPECT_EQ(why, RecordFailure::NoDesk);
  EXPECT_EQ(ToolCount(), before);
  EXPECT_FALSE(DeskInUse(6));
  EXPECT_TRUE(DeskToolList(6).empty());
  EXPECT_EQ(g_reports, std::vector<int>{IDS_MSG_DESKS_CORRUPT});

  // A record made and then taken out again (its window failed) goes whole,
  // its desk with it.
  ToolHandle h = MakeToolRecord(Line(ToolType::Desk, 7, kTopDesk, "Brief"));
  ASSERT_NE(h, 0u);
  UnmakeToolRecord(h);
  EXPECT_EQ(LockTool(h), nullptr);
  EXPECT_FALSE(DeskInUse(7));
  EXPECT_EQ(ToolCount(), before);
}

}  // namespace
