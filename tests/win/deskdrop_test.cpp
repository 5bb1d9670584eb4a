// The Desk tool's drops and double-clicks, with their questions answered as
// a user would.
#include "shell/tools/hide.h"
#include "tests/win/toolrig.h"

namespace {

// Each test starts from desks Top > X > X1 and Top > Y, with a File tool "memo" on Top. kModified
// is cleared so that each test can tell whether a drop marked the state modified.
class DeskDropTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    top_ = MakeDesk("Top", 1, 10, 10);
    x_ = MakeDesk("X", top_, 60, 10);
    x1_ = MakeDesk("X1", x_, 110, 10);
    y_ = MakeDesk("Y", top_, 160, 10);
    tool_ = Make(ToolType::File, "memo", top_, 210, 10);
    ClearState(kModified);
  }
  // A drop of one tool on a Desk tool, through the dispatcher.
  int Drop(ToolHandle onto, ToolHandle what) {
    // The drop point is 2 pixels inside the top-left corner of the target's window, and RunTool's
    // result is returned as it is.
    RECT r = WinRect(onto);
    return RunTool(onto, LockTool(what), POINT{r.left + 2, r.top + 2});
  }
  DeskId top_ = 0, x_ = 0, x1_ = 0, y_ = 0;
  ToolHandle tool_ = 0;
};

TEST_F(DeskDropTest, AToolGoesIntoTheDrawerOnOK) {
  {
    BoxAnswerer answers({"Cancel"});
    // Cancel still returns 1, but the tool stays on Top and the state stays unmodified.
    EXPECT_EQ(Drop(DeskToolOf(y_), tool_), 1);
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Mavlen");
    EXPECT_EQ(seen[0].text, "Put Tool into Desk drawer?");
  }
  EXPECT_EQ(LockTool(tool_)->desk, top_);
  EXPECT_FALSE(StateIs(kModified));
  {
    BoxAnswerer answers({"OK"});
    EXPECT_EQ(Drop(DeskToolOf(y_), tool_), 1);
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(LockTool(tool_)->desk, y_);
  std::vector<ToolHandle> list = DeskToolList(y_);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], tool_);  // before the desk's own Desk tool
  EXPECT_TRUE(StateIs(kModified));
  EXPECT_EQ(LockTool(tool_)->x, 210);  // keeps its place on the screen
}

TEST_F(DeskDropTest, NoDeskGoesInsideItself) {
  // X onto X1, its child, and X onto itself are refused with the same error box.
  for (DeskId onto : {x_, x1_}) {
    BoxAnswerer answers({"OK"});
    EXPECT_EQ(Drop(DeskToolOf(onto), DeskToolOf(x_)), 1);
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Mavlen - Error");
    EXPECT_NE(seen[0].text.find("You cannot put this Desk into a desk which it already contains."),
              std::string::npos);
  }
  EXPECT_EQ(DeskRelative(x_, DeskRelation::Parent), top_);
  EXPECT_EQ(DeskRelative(x1_, DeskRelation::Parent), x_);
  // Both refusals change nothing, so the state is not marked modified.
  EXPECT_FALSE(StateIs(kModified));
}

TEST_F(DeskDropTest, ADeskMovesWithItsSubTree) {
  {
    BoxAnswerer answers({"OK"});
    Drop(DeskToolOf(y_), DeskToolOf(x_));
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Put Desk into another Desk's drawer?");
  }
  EXPECT_EQ(DeskRelative(x_, DeskRelation::Parent), y_);
  EXPECT_EQ(DeskRelative(x1_, DeskRelation::Parent), x_);
  // After the move, Y is Top's only child desk.
  EXPECT_EQ(DeskChildren(top_), std::vector<DeskId>{y_});
  EXPECT_TRUE(StateIs(kModified));
}

TEST_F(DeskDropTest, ADeskDroppedOnItsParentGoesToTheFront) {
  // The later-made Y is listed before X.
  ASSERT_EQ(DeskChildren(top_), (std::vector<DeskId>{y_, x_}));
  BoxAnswerer answers({"OK"});
  Drop(DeskToolOf(top_), DeskToolOf(x_));
  EXPECT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(DeskChildren(top_), (std::vector<DeskId>{x_, y_}));
}

TEST_F(DeskDropTest, RunDeskContentsRunsItsOwnToolsInListOrder) {
  Record(ToolType::File);
  Record(ToolType::Trash);
  ToolHandle a = Make(ToolType::File, "a", y_, 300, 10);
  ToolHandle b = Make(ToolType::Trash, "b", y_, 350, 10);
  DeskId sub = MakeDesk("Ysub", y_, 400, 10);
  Make(ToolType::File, "c", sub, 450, 10);
  ToolHandle deskTool = DeskToolOf(y_);
  // The desk tool's kind gets kRunDeskContents, so running it runs the tools in Y's own list.
  LockTool(deskTool)->kind |= kRunDeskContents;
  // The Desk handler itself runs for real; the tools it runs are recorded.
  DropHandlerTable()[0] = DeskDrop;
  RunTool(deskTool, nullptr, POINT{3, 3});
  // Only a and b run; c, which sits in the nested desk Ysub, does not. Each tool is run at point
  // (0, 0).
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].target, a);
  EXPECT_EQ(Calls()[1].target, b);
  EXPECT_EQ(Calls()[0].point.x, 0);
  EXPECT_EQ(Calls()[0].point.y, 0);
}

TEST_F(DeskDropTest, ADoubleClickOpensAndClosesTheDrawer) {
  ToolHandle a = Make(ToolType::File, "a", x_, 300, 10, kHidden);
  ToolHandle deep = Make(ToolType::File, "deep", x1_, 350, 10);
  ToolHandle deskX = DeskToolOf(x_);
  ASSERT_FALSE(Visible(a));
  // X has a hidden tool, so the first double-click shows it and clears its kHidden.
  RunTool(deskX, nullptr, POINT{3, 3});
  EXPECT_TRUE(Visible(a));
  EXPECT_FALSE(HasDisplay(*LockTool(a), kHidden));
  EXPECT_TRUE(StateIs(kModified));
  // Nothing hidden now: everything of X and below goes, X's tool stays.
  RunTool(deskX, nullptr, POINT{3, 3});
  EXPECT_FALSE(Visible(a));
  EXPECT_FALSE(Visible(deep));
  EXPECT_FALSE(Visible(DeskToolOf(x1_)));
  EXPECT_TRUE(HasDisplay(*LockTool(deep), kHidden));
  EXPECT_TRUE(Visible(deskX));
  EXPECT_FALSE(HasDisplay(*LockTool(deskX), kHidden));
  EXPECT_TRUE(Visible(DeskToolOf(y_)));
}

}  // namespace
