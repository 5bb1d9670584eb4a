// A desk dropped on the Trash: the order in which its tools are asked
// about, where a Cancel stops, and the running Trash kept out of it.
#include "shell/tools/deskremoval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/core/toolrecord.h"

namespace {

class DeskRemovalTest : public ::testing::Test {
 protected:
  // The top desk holds "Projects" (desk 2), which holds a and b, the
  // running Trash, and the sub-desk "Old" (desk 3) with c.
  void SetUp() override {
    Tools().Clear();
    ResetDesks();
    Make(ToolType::Desk, kTopDesk, kTopDesk, "Desk");
    Make(ToolType::Desk, 2, kTopDesk, "Projects");
    Make(ToolType::File, 2, 0, "a");
    trash_ = Make(ToolType::Trash, 2, 0, "Trash");
    Make(ToolType::File, 2, 0, "b");
    Make(ToolType::Desk, 3, 2, "Old");
    Make(ToolType::File, 3, 0, "c");
  }
  void TearDown() override {
    Tools().Clear();
    ResetDesks();
  }

  ToolHandle Make(ToolType type, DeskId desk, DeskId parent, const char* name) {
    ToolLine l;
    l.name = name;
    l.kind = static_cast<std::uint16_t>(type);
    l.display = WithPictureIndex(0, static_cast<int>(type));
    l.desk = desk;
    l.parentDesk = parent;
    ToolHandle h = MakeToolRecord(l);
    EXPECT_NE(h, 0u) << name;
    return h;
  }

  // Takes tools as the user answers, until `cancelAt` (by name).
  std::vector<std::string> Remove(const std::string& cancelAt) {
    std::vector<std::string> asked;
    RemoveDeskTree(2, trash_, kTopDesk, [&](ToolHandle h) {
      Tool* t = LockTool(h);
      asked.push_back(t->name);
      if (t->name == cancelAt) return false;
      if (IsType(*t, ToolType::Desk)) DeskUnlink(t->desk);
      DeskRemoveTool(t->desk, h, true);
      return true;
    });
    return asked;
  }

  std::vector<std::string> NamesIn(DeskId desk) {
    std::vector<std::string> names;
    for (ToolHandle h : DeskToolList(desk)) names.push_back(LockTool(h)->name);
    return names;
  }

  ToolHandle trash_ = 0;
};

TEST_F(DeskRemovalTest, SubDesksFirstTheDeskToolLastAndTheTrashKept) {
  std::vector<std::string> asked = Remove("");
  EXPECT_EQ(asked, (std::vector<std::string>{"c", "Old", "a", "b", "Projects"}));
  EXPECT_FALSE(DeskInUse(2));
  EXPECT_FALSE(DeskInUse(3));
  ASSERT_NE(LockTool(trash_), nullptr);
  EXPECT_EQ(LockTool(trash_)->desk, kTopDesk);
  EXPECT_EQ(ToolCount(), 2);  // the top Desk tool and the Trash
}

TEST_F(DeskRemovalTest, ACancelStopsWithNoDeskLostUnderAFreedOne) {
  struct {
    const char* cancelAt;
    std::vector<std::string> asked;
    std::vector<std::string> leftInProjects;
    bool oldStays;
  } cases[] = {
      {"c", {"c"}, {"Projects", "a", "Trash", "b"}, true},
      {"Old", {"c", "Old"}, {"Projects", "a", "Trash", "b"}, true},
      {"b", {"c", "Old", "a", "b"}, {"Projects", "b"}, false},
      {"Projects", {"c", "Old", "a", "b", "Projects"}, {"Projects"}, false},
  };
  for (const auto& c : cases) {
    SetUp();
    EXPECT_EQ(Remove(c.cancelAt), c.asked) << c.cancelAt;
    std::vector<std::string> left = NamesIn(2);
    std::sort(left.begin(), left.end());
    std::vector<std::string> want = c.leftInProjects;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left, want) << c.cancelAt;
    EXPECT_EQ(DeskInUse(3), c.oldStays) << c.cancelAt;
    // Whatever is left hangs under a desk that is still there.
    if (c.oldStays) EXPECT_EQ(DeskRelative(3, DeskRelation::Parent), 2) << c.cancelAt;
  }
}

}  // namespace
