// The Hide tool: single tools, desk switches and clearing the screen.
#include "shell/tools/hide.h"

#include "tests/win/toolrig.h"

namespace {

class HideTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    top_ = MakeDesk("Top", 1, 10, 10);
    hide_ = Make(ToolType::Hide, "Hide", top_, 60, 10);
    user_ = Make(ToolType::File, "memo", top_, 110, 10);
    d_ = MakeDesk("D", top_, 160, 10);
    inD_ = Make(ToolType::File, "inD", d_, 210, 10);
    hideInD_ = Make(ToolType::Hide, "Hide2", d_, 260, 10);
    sub_ = MakeDesk("Sub", d_, 310, 10);
    inSub_ = Make(ToolType::File, "inSub", sub_, 360, 10);
    subSub_ = MakeDesk("SubSub", sub_, 410, 10);
    deep_ = Make(ToolType::File, "deep", subSub_, 460, 10);
    ClearState(kModified);
  }
  int Drop(ToolHandle what) { return RunTool(hide_, LockTool(what), POINT{61, 11}); }
  bool Hidden(ToolHandle h) { return HasDisplay(*LockTool(h), kHidden); }

  DeskId top_ = 0, d_ = 0, sub_ = 0, subSub_ = 0;
  ToolHandle hide_ = 0, user_ = 0, inD_ = 0, hideInD_ = 0, inSub_ = 0, deep_ = 0;
};

TEST_F(HideTest, AToolDroppedOnHideVanishesAtItsPlace) {
  // Dropped from elsewhere: its window goes back to its place, then hides.
  SetWindowPos(Win(user_), nullptr, 62, 12, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(Drop(user_), 1);
  EXPECT_FALSE(Visible(user_));
  EXPECT_TRUE(Hidden(user_));
  EXPECT_EQ(Corner(user_).x, 110);
  EXPECT_TRUE(StateIs(kModified));
}

TEST_F(HideTest, ADeskDropIsASwitchThatNeverHidesHideTools) {
  ToolHandle deskD = DeskToolOf(d_);
  // Nothing hidden in D: all of D and below goes, but not D's own Desk
  // tool and not a Hide tool.
  Drop(deskD);
  for (ToolHandle h : {inD_, inSub_, deep_, DeskToolOf(sub_), DeskToolOf(subSub_)}) {
    EXPECT_FALSE(Visible(h));
    EXPECT_TRUE(Hidden(h));
  }
  EXPECT_TRUE(Visible(deskD));
  EXPECT_TRUE(Visible(hideInD_));
  EXPECT_TRUE(Visible(user_));
  EXPECT_TRUE(StateIs(kModified));

  // Again: D's own tools and its sub-desks' Desk tools come back; the
  // tools inside the sub-desks stay hidden.
  Drop(deskD);
  EXPECT_TRUE(Visible(inD_));
  EXPECT_TRUE(Visible(DeskToolOf(sub_)));
  EXPECT_FALSE(Visible(inSub_));
  EXPECT_FALSE(Visible(DeskToolOf(subSub_)));
  EXPECT_FALSE(Visible(deep_));

  // The sub-desk's own Desk tool shows its tools in turn.
  Drop(DeskToolOf(sub_));
  EXPECT_TRUE(Visible(inSub_));
  EXPECT_TRUE(Visible(DeskToolOf(subSub_)));
  EXPECT_FALSE(Visible(deep_));
}

TEST_F(HideTest, DoubleClickClearsTheScreenAndBringsBackWhatWasThere) {
  Drop(user_);  // hidden on its own
  ClearState(kModified);
  RunTool(hide_, nullptr, POINT{3, 3});
  EXPECT_TRUE(AllHidden());
  for (ToolHandle h : Tools().All())
    if (h != hide_) EXPECT_FALSE(Visible(h)) << LockTool(h)->name;
  EXPECT_TRUE(Visible(hide_));
  EXPECT_FALSE(Hidden(inD_));  // flags stay as they were

  RunTool(hide_, nullptr, POINT{3, 3});
  EXPECT_FALSE(AllHidden());
  for (ToolHandle h : Tools().All()) EXPECT_EQ(Visible(h), h != user_) << LockTool(h)->name;
  EXPECT_FALSE(StateIs(kModified));
}

TEST_F(HideTest, ASecondHideToolIsHiddenLikeAnyOther) {
  Drop(hideInD_);
  EXPECT_FALSE(Visible(hideInD_));
  EXPECT_TRUE(Hidden(hideInD_));
}

}  // namespace
