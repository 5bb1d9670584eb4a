/*
 * Exercises the desk table and the tool store through fixture helpers that build desks the way
 * tool creation does: a Desk tool is allocated, added with desk 0 so that DeskAddTool gives it a
 * fresh desk id, then linked under a parent. SetUp and TearDown clear the shared tool store and
 * desk table. SetUp also installs model hooks that record every report into g_reports and count
 * modification notices in g_modified. Each test therefore starts from empty tables and can assert
 * exactly which reports fired. The tests cover id allocation and growth, list order, linking
 * rules, walks, moves, handle reuse and display repair.
 */
#include "shell/core/desk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One captured report: the source module string and the report id; Record drops its middle
// argument.
struct Reported {
  const char* source;
  int id;
};
// Shared by every test in the fixture; SetUp empties both so one test's reports never reach
// another's assertions.
std::vector<Reported> g_reports;
int g_modified = 0;

// Report hook: keeps the source and id and returns 1.
int Record(const char* source, int, int id) {
  g_reports.push_back({source, id});
  return 1;
}
// Modification hook; the move test checks that this counter rises only for a real move.
void Modified() { ++g_modified; }

// The desk tree built as tool creation builds it: records in the store,
// Desk tools linked under their parent.
class DeskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tools().Clear();
    ResetDesks();
    g_reports.clear();
    g_modified = 0;
    // Installed after g_reports is emptied, so the record seen by the test body starts empty.
    SetModelHooks({Record, Modified});
  }
  void TearDown() override {
    // Empty hooks are set before clearing, so the final clears do not reach Record or Modified.
    SetModelHooks({});
    Tools().Clear();
    ResetDesks();
  }

  // Allocates a store slot, sets type and name, and adds the tool to `desk`; a failed add fails
  // the test but the handle is still returned.
  ToolHandle NewTool(DeskId desk, ToolType type, const char* name) {
    ToolHandle h = Tools().Allocate();
    Tool* t = LockTool(h);
    SetType(*t, type);
    t->name = name;
    EXPECT_EQ(DeskAddTool(desk, *t), 1);
    return h;
  }
  // A Desk tool standing for a new desk under `parent` (the top desk under
  // itself); gives the new desk's id.
  DeskId NewDesk(DeskId parent, const char* name = "Desk") {
    ToolHandle h = Tools().Allocate();
    Tool* t = LockTool(h);
    SetType(*t, ToolType::Desk);
    t->name = name;
    // Desk 0 makes DeskAddTool allocate a new desk id and write it into t->desk, which the next
    // line reads.
    EXPECT_EQ(DeskAddTool(0, *t), 1);
    DeskId id = t->desk;
    // A parent of 0 links the new desk under itself, which gives the top desk; e.g. NewDesk(0) on
    // empty tables yields kTopDesk.
    EXPECT_EQ(DeskLinkChild(id, parent == 0 ? id : parent), 1);
    return id;
  }
  ToolHandle DeskToolOf(DeskId d) {
    // Finds the Desk tool standing for d itself inside d's own list; returns handle 0 when there
    // is none.
    for (ToolHandle h : DeskToolList(d))
      if (IsType(*LockTool(h), ToolType::Desk) && LockTool(h)->desk == d) return h;
    return 0;
  }
  // Tool names in list order, used to check where DeskAddTool inserts.
  std::vector<std::string> Names(DeskId d) {
    std::vector<std::string> n;
    for (ToolHandle h : DeskToolList(d)) n.push_back(LockTool(h)->name);
    return n;
  }
  std::vector<int> ReportIds() {
    std::vector<int> ids;
    for (auto& r : g_reports) ids.push_back(r.id);
    return ids;
  }
};

// Capacity starts at 4 and grows by 4 when full. Desks 1 to 4 fill it (0 free), and desk 5 grows
// it to 8, leaving 6, 7 and 8 free. Freeing desk 3 makes 4 free, and the next desk takes 3, the
// lowest, rather than 6.
TEST_F(DeskTest, GrowsByFourAndReusesTheLowestFreeId) {
  DeskId top = NewDesk(0);
  ASSERT_EQ(top, kTopDesk);
  EXPECT_EQ(Desks().capacity, 4);
  EXPECT_EQ(NewDesk(top), 2);
  EXPECT_EQ(NewDesk(top), 3);
  EXPECT_EQ(NewDesk(top), 4);
  EXPECT_EQ(Desks().freeCount, 0);

  EXPECT_EQ(NewDesk(top), 5);
  EXPECT_EQ(Desks().capacity, 8);
  EXPECT_EQ(Desks().freeCount, 3);

  // Desk 3 removed as the Trash does: unlink, then its only tool goes.
  ToolHandle d3 = DeskToolOf(3);
  // Removing with true also frees the tool, so its handle locks to null, and the desk that lost
  // its only tool goes back to the free pool.
  DeskUnlink(3);
  EXPECT_EQ(DeskRemoveTool(3, d3, true), 1);
  EXPECT_EQ(LockTool(d3), nullptr);
  EXPECT_EQ(Desks().freeCount, 4);
  EXPECT_EQ(NewDesk(top), 3);
  EXPECT_EQ(Desks().freeCount, 3);
  EXPECT_TRUE(g_reports.empty());
}

// A requested id grows capacity to exactly that id, not to a multiple of 4, and every slot still
// counts as free (11). An id that already fits leaves capacity alone.
TEST_F(DeskTest, AGivenIdGrowsTheTableToExactlyThatId) {
  EXPECT_EQ(DeskAllocate(11), 11);
  EXPECT_EQ(Desks().capacity, 11);
  EXPECT_EQ(Desks().freeCount, 11);
  EXPECT_EQ(DeskAllocate(3), 3);
  EXPECT_EQ(Desks().capacity, 11);
}

// The desk's own Desk tool stays last. A and B go in front of TopDesk, and "new" goes after B but
// still before TopDesk.
TEST_F(DeskTest, NewToolsGoBeforeTheDesksOwnDeskTool) {
  DeskId top = NewDesk(0, "TopDesk");
  NewTool(top, ToolType::File, "A");
  NewTool(top, ToolType::Trash, "B");
  EXPECT_EQ(Names(top), (std::vector<std::string>{"A", "B", "TopDesk"}));
  NewTool(top, ToolType::File, "new");
  EXPECT_EQ(Names(top), (std::vector<std::string>{"A", "B", "new", "TopDesk"}));

  // A desk whose list has no Desk tool (yet) appends.
  DeskAllocate(7);
  // Desk 7's list has no Desk tool, so tools append in order, and each added tool gets its desk
  // field set to 7.
  NewTool(7, ToolType::File, "x");
  NewTool(7, ToolType::File, "y");
  EXPECT_EQ(Names(7), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(LockTool(DeskToolList(7)[1])->desk, 7);
}

// The third argument of DeskRemoveTool chooses between only taking the tool out of the list
// (false: the handle still locks) and also freeing it (true: it locks to null). Removing a tool
// that is no longer listed returns 0.
TEST_F(DeskTest, RemovingATool) {
  DeskId top = NewDesk(0, "TopDesk");
  ToolHandle a = NewTool(top, ToolType::File, "A");
  ToolHandle b = NewTool(top, ToolType::File, "B");
  EXPECT_EQ(DeskRemoveTool(top, a, false), 1);
  EXPECT_EQ(Names(top), (std::vector<std::string>{"B", "TopDesk"}));
  EXPECT_NE(LockTool(a), nullptr);  // kept: only taken out
  EXPECT_EQ(DeskRemoveTool(top, a, false), 0);
  EXPECT_EQ(DeskRemoveTool(top, b, true), 1);
  EXPECT_EQ(LockTool(b), nullptr);
  EXPECT_EQ(Names(top), (std::vector<std::string>{"TopDesk"}));
}

// Each newly linked child goes to the front, so a, b, c linked in that order list as c, b, a.
// Unlinking b joins c straight to a; after c also goes, a has no previous sibling (0).
TEST_F(DeskTest, ChildrenGoToTheFrontAndUnlinkMendsTheSiblings) {
  DeskId top = NewDesk(0);
  DeskId a = NewDesk(top), b = NewDesk(top), c = NewDesk(top);
  EXPECT_EQ(DeskChildren(top), (std::vector<DeskId>{c, b, a}));
  DeskUnlink(b);
  EXPECT_EQ(DeskChildren(top), (std::vector<DeskId>{c, a}));
  EXPECT_EQ(DeskRelative(a, DeskRelation::PrevSibling), c);
  DeskUnlink(c);
  EXPECT_EQ(DeskChildren(top), (std::vector<DeskId>{a}));
  EXPECT_EQ(DeskRelative(a, DeskRelation::PrevSibling), 0);
  // Moving a desk to where it already is puts it in front of its siblings.
  DeskLinkChild(b, top);
  // Trace: linking b gives b, a; linking c gives c, b, a; unlinking and relinking a gives a, c, b.
  DeskLinkChild(c, top);
  DeskUnlink(a);
  DeskLinkChild(a, top);
  EXPECT_EQ(DeskChildren(top), (std::vector<DeskId>{a, c, b}));
  // The top desk is never unlinked.
  DeskUnlink(top);
  // Unlinking the top desk does nothing; it stays its own parent.
  EXPECT_EQ(DeskRelative(top, DeskRelation::Parent), top);
  // Linking the top desk again (a second top Desk tool in a damaged tool
  // file) never makes it its own child, which would make walks endless.
  EXPECT_EQ(DeskLinkChild(top, top), 1);
  EXPECT_EQ(DeskChildren(top), (std::vector<DeskId>{a, c, b}));
  EXPECT_TRUE(g_reports.empty());
}

// Refused with exactly one report 1018 each: parent 0, id 0, an id or parent past the table (9),
// and a parent slot that exists but is free (5).
TEST_F(DeskTest, LinkingRefusesBadIdsAndFreeParentsWith1018) {
  DeskId top = NewDesk(0);
  DeskId a = NewDesk(top);
  DeskAllocate(6);  // slots 5 and 6 exist but are free
  struct Case {
    DeskId id, parent;
  } cases[] = {{a, 0}, {0, top}, {a, 9}, {9, top}, {a, 5}};
  // Reports are cleared per case so each case must produce its single 1018 on its own.
  for (auto c : cases) {
    g_reports.clear();
    EXPECT_EQ(DeskLinkChild(c.id, c.parent), 0) << c.id << " under " << c.parent;
    EXPECT_EQ(ReportIds(), std::vector<int>{1018});
  }
  g_reports.clear();
  // Unlinking an id past the table also reports 1018.
  DeskUnlink(9);
  EXPECT_EQ(ReportIds(), std::vector<int>{1018});
  // A desk under itself is for the top desk only.
  g_reports.clear();
  // Setting a parent and lowering freeCount by hand makes this slot no longer free, so the
  // self-link is refused as a non-top desk under itself with 1001 from "desk", not with the 1018
  // given for free or bad ids.
  DeskId lone = DeskAllocate(0);
  Desks().entries[lone].parent = top;  // in use, no children
  Desks().freeCount--;
  EXPECT_EQ(DeskLinkChild(lone, lone), 0);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].id, 1001);
  EXPECT_STREQ(g_reports[0].source, "desk");
}

// Five bad calls, each giving 0 and one 1001 from "desk": desk 0, an id past the table, walks of a
// desk without tools and of desk 0, and adding a Tool that has no store handle.
TEST_F(DeskTest, BadQueriesAreAssertionsOfModuleDesk) {
  DeskId top = NewDesk(0);
  EXPECT_EQ(DeskRelative(0, DeskRelation::Self), 0);
  EXPECT_EQ(DeskRelative(99, DeskRelation::Parent), 0);
  DeskAllocate(6);
  EXPECT_EQ(DeskWalk(6, [](Tool&) { return 1; }), 0);  // a desk without tools
  EXPECT_EQ(DeskWalk(0, [](Tool&) { return 1; }), 0);
  Tool orphan;  // no handle of its own
  EXPECT_EQ(DeskAddTool(top, orphan), 0);
  ASSERT_EQ(g_reports.size(), 5u);
  for (auto& r : g_reports) {
    EXPECT_EQ(r.id, 1001);
    EXPECT_STREQ(r.source, "desk");
  }
}

// DeskIsWithin(d, ancestor) holds when ancestor is d itself or lies on d's parent chain; here top
// is within nothing but itself.
TEST_F(DeskTest, IsWithinFollowsParentsUpToTheTop) {
  DeskId top = NewDesk(0);
  DeskId x = NewDesk(top), x1 = NewDesk(x), x11 = NewDesk(x1), y = NewDesk(top);
  EXPECT_TRUE(DeskIsWithin(x, x));
  EXPECT_TRUE(DeskIsWithin(x1, x));
  EXPECT_TRUE(DeskIsWithin(x11, x));
  EXPECT_TRUE(DeskIsWithin(x11, top));
  EXPECT_FALSE(DeskIsWithin(x, x1));
  EXPECT_FALSE(DeskIsWithin(y, x));
  EXPECT_FALSE(DeskIsWithin(top, x));
}

// Trace: top's own list comes first (trash, then the Top Desk tool), then the children newest
// first: B's list (b1, B), then A's list (a1, A), then A's child A1 (a11, A1). A desk's tools come
// before its sub-desks.
TEST_F(DeskTest, WalkVisitsOwnToolsThenSubDesksDepthFirst) {
  DeskId top = NewDesk(0, "Top");
  NewTool(top, ToolType::Trash, "trash");
  DeskId a = NewDesk(top, "A");
  NewTool(a, ToolType::File, "a1");
  DeskId a1 = NewDesk(a, "A1");
  NewTool(a1, ToolType::File, "a11");
  DeskId b = NewDesk(top, "B");
  NewTool(b, ToolType::File, "b1");
  std::vector<std::string> seen;
  EXPECT_EQ(DeskWalk(top,
                     [&](Tool& t) {
                       seen.push_back(t.name);
                       return 1;
                     }),
            1);
  // B is the newer child, so it comes first.
  EXPECT_EQ(seen, (std::vector<std::string>{"trash", "Top", "b1", "B", "a1", "A", "a11", "A1"}));

  seen.clear();
  // A callback returning 0 ends the walk at once and DeskWalk returns 0.
  EXPECT_EQ(DeskWalk(top,
                     [&](Tool& t) {
                       seen.push_back(t.name);
                       return t.name != "B";
                     }),
            0);
  EXPECT_EQ(seen.back(), "B");
  (void)a1;
}

// Tools and whole desks removed from inside the callback do not stop the walk from reaching the
// remaining desks. Trace: Top is kept; C, then b1 and B, then a1 and A are removed as met. Only
// the Top Desk tool is left, and the emptied desks are free.
TEST_F(DeskTest, AWalkMayRemoveTheToolItIsGivenAndItsWholeDesk) {
  DeskId top = NewDesk(0, "Top");
  DeskId a = NewDesk(top, "A");
  NewTool(a, ToolType::File, "a1");
  DeskId b = NewDesk(top, "B");
  NewTool(b, ToolType::File, "b1");
  NewDesk(top, "C");
  std::vector<std::string> seen;
  // Removes every tool but the top's Desk tool, and each desk with its
  // Desk tool, as the Trash does with a desk.
  EXPECT_EQ(DeskWalk(top,
                     [&](Tool& t) {
                       seen.push_back(t.name);
                       if (t.name == "Top") return 1;
                       // A Desk tool's desk field names the desk it stands for, so that desk is
                       // unlinked before the tool leaves its list.
                       if (IsType(t, ToolType::Desk)) DeskUnlink(t.desk);
                       DeskRemoveTool(t.desk, t.self, true);
                       return 1;
                     }),
            1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Top", "C", "b1", "B", "a1", "A"}));
  EXPECT_EQ(ToolCount(), 1);
  EXPECT_TRUE(DeskChildren(top).empty());
  EXPECT_FALSE(DeskInUse(a));
  EXPECT_FALSE(DeskInUse(b));
  EXPECT_TRUE(g_reports.empty());
}

// DeskMoveTool targets the desk the given Desk tool stands for. A move to the tool's current desk
// returns 0 with no notice. A real move returns 1, puts x before A's Desk tool and calls the
// modification hook once.
TEST_F(DeskTest, MovingAToolBetweenDesksMarksTheToolsChanged) {
  DeskId top = NewDesk(0, "Top");
  DeskId a = NewDesk(top, "A");
  ToolHandle x = NewTool(top, ToolType::File, "x");
  Tool* deskA = LockTool(DeskToolOf(a));
  Tool* deskTop = LockTool(DeskToolOf(top));
  EXPECT_EQ(DeskMoveTool(*deskTop, *LockTool(x)), 0);  // already there
  EXPECT_EQ(g_modified, 0);
  EXPECT_EQ(DeskMoveTool(*deskA, *LockTool(x)), 1);
  EXPECT_EQ(LockTool(x)->desk, a);
  EXPECT_EQ(Names(a), (std::vector<std::string>{"x", "A"}));
  EXPECT_EQ(Names(top), (std::vector<std::string>{"Top"}));
  EXPECT_EQ(g_modified, 1);
}

// Freeing and reallocating reuses a slot (the low 16 bits) under a new identity, so the old handle
// no longer locks. A second free of the same handle returns false. Handle 0 and a handle with its
// slot bits set to 0xFFFF lock to nothing. Clear empties the store.
TEST(ToolStore, StaleHandlesNameNoToolAndSlotsAreReused) {
  ToolStore store;
  ToolHandle a = store.Allocate(), b = store.Allocate();
  EXPECT_EQ(store.Count(), 2);
  EXPECT_TRUE(store.Free(a));
  EXPECT_FALSE(store.Free(a));
  ToolHandle c = store.Allocate();
  EXPECT_EQ(c & 0xFFFF, a & 0xFFFF);  // the same slot ...
  EXPECT_NE(c, a);                    // ... under a new identity
  EXPECT_EQ(store.Lock(a), nullptr);
  ASSERT_NE(store.Lock(c), nullptr);
  EXPECT_EQ(store.Lock(c)->self, c);
  EXPECT_EQ(store.Lock(0), nullptr);
  EXPECT_EQ(store.Lock(b | 0xFFFF), nullptr);
  store.Clear();
  EXPECT_EQ(store.Lock(b), nullptr);
  EXPECT_EQ(store.Count(), 0);
}

TEST(ToolRecord, DisplayRepairsAndTexts) {
  struct Case {
    std::uint16_t display;
    ToolType type;
    std::uint16_t want;
  } cases[] = {
      {WithPictureIndex(0, 60), ToolType::File, kNoDirName},  // index 60 -> 0
      {WithPictureIndex(0, 55), ToolType::File,
       static_cast<std::uint16_t>(WithPictureIndex(0, 55) | kNoDirName)},
      {0, ToolType::Trash, kNoDirName},
      {0, ToolType::Dir, 0},
      {0, ToolType::Tree, 0},
      {kNoDirName, ToolType::Dir, kNoDirName},
      {static_cast<std::uint16_t>(0xFC00 | kHidden), ToolType::Hide, kHidden | kNoDirName},
      {WithPictureIndex(0, 60), ToolType::Desk,
       static_cast<std::uint16_t>(WithPictureIndex(0, 60) | kNoDirName)},
  };
  // From the cases: picture index 60 is reset to 0 for a File but kept for a Desk, and 55 is kept.
  // File, Trash and Hide gain kNoDirName, while Dir and Tree with 0 stay 0. For Hide, the 0xFC00
  // bits are dropped and only kHidden survives.
  for (auto c : cases) EXPECT_EQ(RepairDisplay(c.display, c.type), c.want) << c.display;

  // Text set on a tool reads back unchanged; setting "" leaves the field empty, and reading
  // through a null tool gives "".
  Tool t;
  SetToolText(t.name, "Editor");
  EXPECT_EQ(ReadToolText(&t, t.name), "Editor");
  SetToolText(t.name, "");
  EXPECT_TRUE(t.name.empty());
  EXPECT_EQ(ReadToolText(nullptr, t.program), "");
}

}  // namespace
