// Lines into tools and tools back into lines: the order of creation, the
// upgrade of old lines, missing basic tools, and damaged files.
#include "shell/core/toolload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/core/toolrecord.h"
#include "shell/core/toolsave.h"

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
    ForgetUnmadeToolLines();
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
      ToolHandle h = MakeToolRecord(l);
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
      l.display = WithPictureIndex(kNoDirName, type);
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
  text += Line("sub first", 2, 0, 1);  // a sub-desk before the top desk: waits
  text += Line("in sub", 2, 8, 1);
  text += "\r\n   \r\n";               // blank lines
  text += Line("odd kind", 1, 13, 1);  // unknown kind: passed over
  text += Line("top", 1, 0, 7);        // the top desk is its own parent
  text += Line("top again", 1, 0, 1);  // a second top desk: passed over
  text += Line("third", 3, 0, 1);
  text += Line("third again", 3, 0, 1);  // a second desk 3: passed over
  text += Line("stray", 9, 8, 1);        // desk 9 never comes
  text += Line("orphan desk", 5, 0, 6);  // parent 6 never comes
  text += Line("in orphan", 5, 8, 1);
  // Far too long: the tool is read, its tail is no tool of its own.
  text +=
      "long , C:\\LONG.EXE , ? , ? , 1 , 1 , 1 , 8 , 4 , -1 , -1 , -1 , -1 , 1 , ? , ? , ? , "
      "? , " +
      std::string(600, 'h') + " , 1 , 1 , \r\n";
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
  for (const char* n :
       {"top", "sub first", "in sub", "third", "stray", "in orphan", "long", "last"})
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
  ASSERT_NE(MakeToolRecord(lost), 0u);
  std::vector<std::string> lines = ToolFileLines(ImageName);
  ASSERT_EQ(static_cast<int>(lines.size()), ToolCount());
  EXPECT_EQ(lines.back().substr(0, 35), "lost , ? , ? , ? , 0 , 0 , 1 , 8 , ");
}

// Twenty user tools, each line damaged by a NUL or 0xFF byte in another of
// its fields, and lines whose kind or flags do not fit the kind they name.
// None may become another tool than the user's (a hidden Trash, a Desk),
// and none may be lost from the file.
TEST_F(ToolLoadTest, DamagedLinesMakeNoOtherToolAndStayInTheFile) {
  std::vector<std::string> damaged;
  for (int i = 0; i < 20; ++i) {
    ToolLine l;
    l.name = "user" + std::to_string(i);
    l.program = "C:\\P" + std::to_string(i) + ".EXE";
    l.x = static_cast<std::int16_t>(10 * i);
    l.desk = kTopDesk;
    l.kind = static_cast<std::uint16_t>(ToolType::File);
    l.display = WithPictureIndex(kNoDirName, 2);
    l.parentDesk = kTopDesk;
    std::string line = FormatToolLine(l);
    // Into field i % 19, at its start or after its first byte.
    std::size_t at = 0;
    for (int f = 0; f < i % 19; ++f) at = line.find(" , ", at) + 3;
    line.insert(at + (i / 19), 1, i % 2 ? '\xFF' : '\0');
    damaged.push_back(line);
  }
  struct Misfit {
    const char* why;
    int kind, display;
  } misfits[] = {
      {"no such type", 12, 4},
      {"a bit no kind has", 8 | 0x0400, 4},
      {"a bit no display has", 8, 4 | 0x8000},
      {"a run state on a Trash", 1 | 0x10, 12},
      {"desk contents on a Trash", 1 | 0x200, 12},
      {"Trash with a user picture", 1, 0x200 | 16 | 4},
  };
  std::string text;
  for (const std::string& l : damaged) text += l + "\r\n";
  for (const Misfit& m : misfits) {
    ToolLine l;
    l.name = m.why;
    l.desk = kTopDesk;
    l.parentDesk = kTopDesk;
    l.kind = static_cast<std::uint16_t>(m.kind);
    l.display = static_cast<std::uint16_t>(m.display);
    text += FormatToolLine(l) + "\r\n";
  }
  ToolLoadResult r = Load(text);

  int trash = 0;
  for (ToolHandle h : Tools().All()) {
    Tool* t = LockTool(h);
    EXPECT_FALSE(t->display & kHidden) << t->name;
    trash += IsType(*t, ToolType::Trash);
    if (t->name.rfind("user", 0) == 0) EXPECT_TRUE(IsType(*t, ToolType::File)) << t->name;
  }
  EXPECT_EQ(trash, 1);  // the basic one, made because the file had none
  // The ten lines damaged in a number field, and the misfits.
  EXPECT_EQ(r.damaged, 10 + static_cast<int>(std::size(misfits)));
  // A line with damaged numbers is kept as it was read; one damaged only in
  // a text is a user tool, a NUL read as a blank.
  std::string saved = Saved();
  for (int i = 0; i < 20; ++i) {
    int field = i % 19;
    if (field >= 4 && field <= 13) {
      EXPECT_NE(saved.find(damaged[static_cast<std::size_t>(i)] + "\r\n"), std::string::npos) << i;
      continue;
    }
    int tools = 0;
    for (ToolHandle h : DeskToolList(kTopDesk)) {
      Tool* t = LockTool(h);
      tools += IsType(*t, ToolType::File) && t->x == 10 * i;
    }
    EXPECT_EQ(tools, 1) << i;
  }
  EXPECT_EQ(std::count(order.begin(), order.end(), " user0"), 1);
  for (const Misfit& m : misfits) {
    EXPECT_EQ(std::count(order.begin(), order.end(), m.why), 0) << m.why;
    EXPECT_NE(saved.find(std::string(m.why) + " , "), std::string::npos) << m.why;
  }
}

// 400 user tools before the basic tools: the basic tools are made all the
// same, 250 user tools are, and the other 150 lines come back in the file
// after the tools, to be made at a start with room for them.
TEST_F(ToolLoadTest, ToolsOverTheLimitStayInTheFile) {
  std::string text;
  for (int i = 0; i < 400; ++i) {
    ToolLine l;
    l.name = "u" + std::to_string(i);
    l.x = static_cast<std::int16_t>(i);
    l.desk = l.parentDesk = kTopDesk;
    l.kind = static_cast<std::uint16_t>(ToolType::File);
    l.display = kNoDirName;
    text += FormatToolLine(l) + "\r\n";
  }
  // Then the nine basic tools of the top desk and its Desk tool.
  std::istringstream in(Fixture("tools_round.tul"));
  std::string line;
  while (std::getline(in, line)) {
    ToolLine l;
    ParseToolLine(line, l);
    if (l.desk == kTopDesk && (l.kind & kKindTypeMask) != 8) text += line + "\n";
  }
  ToolLoadResult r = Load(text);
  EXPECT_EQ(r.fromLines, 260);
  EXPECT_EQ(r.overLimit, 150);
  EXPECT_EQ(r.basicMade, 0);
  EXPECT_TRUE(g_reports.empty());
  EXPECT_EQ(ToolCount(), 260);

  std::string saved = Saved();
  std::vector<std::string> savedLines, read;
  std::istringstream s1(saved), s2(text);
  while (std::getline(s1, line)) savedLines.push_back(line.substr(0, line.size() - 1));
  while (std::getline(s2, line))
    read.push_back(line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
  ASSERT_EQ(savedLines.size(), 410u);
  // The lines not made follow the tools, in their order.
  EXPECT_EQ(std::vector<std::string>(savedLines.end() - 150, savedLines.end()),
            std::vector<std::string>(read.begin() + 250, read.begin() + 400));
  std::sort(savedLines.begin(), savedLines.end());
  std::sort(read.begin(), read.end());
  EXPECT_EQ(savedLines, read);

  // Read again, the same tools are made and the same lines kept.
  Tools().Clear();
  ResetDesks();
  ToolLoadResult again = Load(saved);
  EXPECT_EQ(again.overLimit, 150);
  EXPECT_EQ(Saved(), saved);
}

}  // namespace

// A caller that loads again and again reads into ToolLines it keeps and
// saves by appending to one string. Each load must come out as one from new
// lines, whatever the load before it left behind: a damaged line where the
// next file has a good one, texts longer than the next file's, kept lines
// when the next file has none.
TEST_F(ToolLoadTest, LoadsIntoKeptLinesAsIntoNewOnes) {
  std::string shellFile = Fixture("tools_round.tul");
  ASSERT_FALSE(shellFile.empty());
  std::string damaged = Line("Wrecked", kTopDesk, 8, kTopDesk);
  damaged.insert(damaged.find(" , 5 , ") + 4, "x");  // junk in the x field
  const std::string files[] = {
      damaged + shellFile,
      Line("Short", kTopDesk, 8, kTopDesk) + "Bare\r\n",
      "",
      damaged + shellFile,
  };
  std::vector<ToolLine> room;
  for (const std::string& text : files) {
    SCOPED_TRACE(text.substr(0, 40));
    SetUp();
    Load(text);
    std::string fresh = Saved();
    std::size_t unmade = UnmadeToolLines().size();

    SetUp();
    StringByteSource src(text);
    std::size_t count = ReadToolLines(src, room);
    LoadToolLines(room.data(), count, Routines());
    std::string out = "before\r\n";
    AppendToolFileLines(out, ImageName, "\r\n");
    EXPECT_EQ(out, "before\r\n" + fresh);
    EXPECT_EQ(UnmadeToolLineCount(), unmade);
    bool wrecked = text.find("Wrecked") != std::string::npos;
    EXPECT_EQ(out.find(damaged) != std::string::npos, wrecked);
  }
}
