// Lines into tools and tools back into lines: the order of creation, the
// upgrade of old lines, missing basic tools, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/core/toolload.h"
#include "tests/unit/toolrig.h"

namespace {

std::vector<int> g_reports;
int Record(const char*, int, int id) {
  g_reports.push_back(id);
  return 1;
}

// Pictures stand for their image names: the name's interned text.
const std::string* Picture(const std::string& name) {
  static std::set<std::string> names;
  return &*names.insert(name).first;
}
std::string ImageName(const Tool& t) {
  return t.picture ? *static_cast<const std::string*>(t.picture) : std::string();
}

class ToolLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tools().Clear();
    ResetDesks();
    g_reports.clear();
    SetModelHooks({Record, nullptr});
  }
  void TearDown() override {
    SetModelHooks({});
    Tools().Clear();
    ResetDesks();
  }

  ToolLoadRoutines Routines() {
    ToolLoadRoutines r;
    r.create = [this](const ToolLine& l) {
      ToolHandle h = MakeRecordOfLine(l);
      if (Tool* t = LockTool(h)) {
        if (!l.image.empty()) t->picture = const_cast<std::string*>(Picture(l.image));
        order.push_back(t->name);
      }
      return h;
    };
    r.made = [this](ToolHandle h) { made.push_back(LockTool(h)->name); };
    r.basicTool = [](int type) {
      static const char* names[] = {"Desk", "Trash", "Help", "Notes", "Dir", "Copy",
                                    "Hide", "Opt",   "",     "Size",  "Tree"};
      ToolLine l;
      l.name = names[type];
      l.kind = static_cast<std::uint16_t>(type);
      l.desk = kTopDesk;
      l.parentDesk = kTopDesk;
      l.x = l.y = l.left = l.top = l.right = l.bottom = -1;
      return l;
    };
    return r;
  }

  ToolLoadResult Load(const std::string& text) {
    StringByteSource src(text);
    return LoadToolLines(ReadToolLines(src), Routines());
  }

  static std::string Saved() {
    std::string out;
    for (const std::string& l : ToolFileLines(ImageName)) out += l + "\r\n";
    return out;
  }

  std::vector<std::string> order, made;
};

std::string Fixture(const char* name) {
  std::ifstream f(std::string(TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string Line(const char* name, int desk, int kind, int parent, int x = 5) {
  ToolLine l;
  l.name = name;
  l.x = static_cast<std::int16_t>(x);
  l.desk = static_cast<std::uint16_t>(desk);
  l.kind = static_cast<std::uint16_t>(kind);
  l.parentDesk = static_cast<std::uint16_t>(parent);
  return FormatToolLine(l) + "\r\n";
}

TEST_F(ToolLoadTest, AFileWrittenByTheShellReadsBackTheSame) {
  std::string file = Fixture("tools_round.tul");
  ASSERT_FALSE(file.empty());
  ToolLoadResult r = Load(file);
  EXPECT_EQ(r.fromLines, 16);
  EXPECT_EQ(r.basicMade, 0);
  EXPECT_TRUE(r.userTool);
  EXPECT_EQ(r.moved, 0);
  EXPECT_TRUE(g_reports.empty());
  EXPECT_EQ(Saved(), file);

  // Desks, order within each desk, the "??" prompt and pictures came back.
  std::vector<std::string> work;
  for (ToolHandle h : DeskToolList(2)) work.push_back(LockTool(h)->name);
  EXPECT_EQ(work, (std::vector<std::string>{"letter  mine", "calc", "Work"}));
  EXPECT_EQ(DeskRelative(3, DeskRelation::Parent), 2);
  Tool* ask = LockTool(DeskToolList(1)[10]);
  EXPECT_EQ(ask->name, "ask");
  EXPECT_EQ(ask->arguments, "??");
  EXPECT_EQ(ImageName(*LockTool(DeskToolList(1)[9])), "EDIT");
}

TEST_F(ToolLoadTest, LegacyLinesCountDesksFromZero) {
  ToolLoadResult r = Load(
      "Editor , C:\\EDIT.EXE , ? , ? , 10 , 20 , 0 , 8 , 4 , -1 , -1 , -1 , -1 , 0 , ? , ? , ? , "
      "? , ? , \r\n");
  EXPECT_EQ(r.fromLines, 1);
  ASSERT_EQ(order.front(), "Editor");
  Tool* t = LockTool(DeskToolList(1).front());
  EXPECT_EQ(t->name, "Editor");
  EXPECT_EQ(t->desk, 1);
  EXPECT_EQ(t->x, 10);
  EXPECT_EQ(t->y, 20);
  EXPECT_EQ(r.basicMade, 10);  // the ten basic tools are made, in type order
  EXPECT_EQ(std::vector<std::string>(order.begin() + 1, order.end()),
            (std::vector<std::string>{"Desk", "Trash", "Help", "Notes", "Dir", "Copy", "Hide",
                                      "Opt", "Size", "Tree"}));
  EXPECT_EQ(made, std::vector<std::string>{"Editor"});
}

TEST_F(ToolLoadTest, MissingTrashIsMadeAndNothingElse) {
  std::string file = Fixture("tools_round.tul");
  std::string noTrash = file.substr(file.find('\n') + 1);
  ToolLoadResult r = Load(noTrash);
  EXPECT_EQ(r.basicMade, 1);
  EXPECT_EQ(order.back(), "Trash");
  Tool* trash = LockTool(DeskToolList(1)[10]);
  EXPECT_EQ(trash->name, "Trash");
  EXPECT_EQ(trash->x, -1);
}

TEST_F(ToolLoadTest, ADamagedFileNeitherCorruptsTheDesksNorLosesTools) {
  std::string text;
  text += Line("sub first", 2, 0, 1);       // a sub-desk before the top desk: waits
  text += Line("in sub", 2, 8, 1);
  text += "\r\n   \r\n";                    // blank lines
  text += Line("odd kind", 1, 13, 1);       // unknown kind: passed over
  text += Line("top", 1, 0, 7);             // the top desk is its own parent
  text += Line("top again", 1, 0, 1);       // a second top desk: passed over
  text += Line("third", 3, 0, 1);
  text += Line("third again", 3, 0, 1);     // a second desk 3: passed over
  text += Line("stray", 9, 8, 1);           // desk 9 never comes
  text += Line("orphan desk", 5, 0, 6);     // parent 6 never comes
  text += Line("in orphan", 5, 8, 1);
  // Far too long: the tool is read, its tail is no tool of its own.
  text += "long , C:\\LONG.EXE , ? , ? , 1 , 1 , 1 , 8 , 4 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , "
          "? , " + std::string(600, 'h') + " , 1 , 1 , \r\n";
  text += "last , C:\\L.EXE , ? , ? , 1 , 1 , 1 , 8 , 4 , -1 , -1 , -1 , -1 , 1 , ";  // no line end
  ToolLoadResult r = Load(text);

  EXPECT_EQ(std::count(order.begin(), order.end(), "odd kind"), 0);
  EXPECT_EQ(std::count(order.begin(), order.end(), "top again"), 0);
  EXPECT_EQ(std::count(order.begin(), order.end(), "third again"), 0);
  EXPECT_EQ(DeskRelative(kTopDesk, DeskRelation::Parent), kTopDesk);
  EXPECT_EQ(DeskRelative(2, DeskRelation::Parent), kTopDesk);
  EXPECT_EQ(g_reports, std::vector<int>{1018});  // the orphan desk, reported once by its maker

  // Every tool that exists is saved, and saving ends.
  std::string saved = Saved();
  std::vector<std::string> names;
  DeskWalk(kTopDesk, [&](Tool& t) {
    names.push_back(t.name);
    return 1;
  });
  EXPECT_EQ(static_cast<int>(names.size()), ToolCount());
  for (const char* n : {"top", "sub first", "in sub", "third", "stray", "in orphan", "long", "last"})
    EXPECT_EQ(std::count(names.begin(), names.end(), n), 1) << n;
  EXPECT_EQ(ToolCount(), 8 + 9);  // and the nine missing basic tools
  EXPECT_EQ(r.moved, 2);
  // The repaired file reads back into the same tools.
  int count = ToolCount();
  Tools().Clear();
  ResetDesks();
  order.clear();
  ToolLoadResult again = Load(saved);
  EXPECT_EQ(again.fromLines, count);
  EXPECT_EQ(again.basicMade, 0);
  EXPECT_EQ(Saved(), saved);
}

TEST_F(ToolLoadTest, ASaveWritesEveryToolEvenOneOutsideTheDeskTree) {
  Load(Fixture("tools_round.tul"));
  // A tool whose desk is not in the tree, as a fault elsewhere could leave.
  ToolLine lost;
  lost.name = "lost";
  lost.kind = static_cast<std::uint16_t>(ToolType::File);
  lost.desk = 12;
  lost.parentDesk = 1;
  ASSERT_NE(MakeRecordOfLine(lost), 0u);
  std::vector<std::string> lines = ToolFileLines(ImageName);
  ASSERT_EQ(static_cast<int>(lines.size()), ToolCount());
  EXPECT_EQ(lines.back().substr(0, 35), "lost , ? , ? , ? , 0 , 0 , 1 , 8 , ");
}

}  // namespace
