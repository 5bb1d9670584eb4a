/*
 * Builds Program Manager group files in memory and checks how they are parsed and imported.
 * GroupWriter lays out the header, the item table, the records and the strings. ReadGroupFile
 * passes what it finds to a GroupTarget: in count mode it writes one summary line, and otherwise
 * it makes a desk and adds one tool per item. RecordingTarget records those calls and can be set
 * to fail. The later tests check the truncation limits and that offsets beyond the data are
 * handled.
 */
#include "shell/import/grpfile.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Writes group files in Program Manager's layout: the 34-byte header, the
// item offset table, item records of 24 bytes, then the strings.
struct GroupWriter {
  std::string name = "Accessories";
  std::vector<std::pair<std::string, std::string>> items;  // name, command line
  // Table slots, by index, that are written as 0 instead of pointing to the next item.
  std::vector<int> zeroEntriesAt;                          // table slots holding 0
  // When true, one extra zero slot closes the table.
  bool endTableWithZero = true;

  std::string Bytes() const {
    std::size_t entries = items.size() + zeroEntriesAt.size() + (endTableWithZero ? 1 : 0);
    // The records start after the 34-byte header and 2 bytes for each table slot.
    std::size_t itemsAt = 34 + 2 * entries;
    // The buffer starts zero-filled, so every header and record field not written below stays 0.
    std::string f(itemsAt + 24 * items.size(), '\0');
    f.replace(0, 4, "PMCC");
    std::string strings;
    std::size_t stringsAt = f.size();
    // Returns the absolute offset of the string. Strings are placed after the last record and each
    // ends with a zero.
    auto addString = [&](const std::string& s) {
      std::size_t at = stringsAt + strings.size();
      strings += s;
      strings += '\0';
      return at;
    };
    // The header keeps the group name's offset at byte 22 and the item count at byte 32.
    Put16(f, 22, addString(name));
    Put16(f, 32, items.size());
    std::size_t item = 0;
    for (std::size_t e = 0; e < entries; ++e) {
      bool zero = std::find(zeroEntriesAt.begin(), zeroEntriesAt.end(), static_cast<int>(e)) !=
                  zeroEntriesAt.end();
      // Once every item is placed, the remaining slots are written as 0. With endTableWithZero
      // that is the closing zero.
      if (zero || item == items.size()) {
        Put16(f, 34 + 2 * e, 0);
        continue;
      }
      std::size_t record = itemsAt + 24 * item;
      Put16(f, 34 + 2 * e, record);
      // In each record, byte 18 holds the name offset and byte 20 holds the command-line offset.
      Put16(f, record + 18, addString(items[item].first));
      Put16(f, record + 20, addString(items[item].second));
      ++item;
    }
    return f + strings;
  }

  // Writes the low 16 bits, low byte first. Higher bits are dropped.
  static void Put16(std::string& f, std::size_t at, std::size_t v) {
    f[at] = static_cast<char>(v & 0xFF);
    f[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
};

// Records every call from ReadGroupFile. deskFails makes MakeDesk return 0, and toolFailsAt makes
// AddTool fail once that many tools have been added.
class RecordingTarget : public GroupTarget {
 public:
  explicit RecordingTarget(bool count) : count_(count) {}
  bool CountMode() const override { return count_; }
  void AddLine(const std::string& line) override { lines.push_back(line); }
  int MakeDesk(const std::string& groupName) override {
    desks.push_back(groupName);
    // The first desk gets id 2, which the import test expects.
    return deskFails ? 0 : static_cast<int>(desks.size()) + 1;
  }
  bool AddTool(const GroupItem& item, int desk) override {
    if (static_cast<int>(tools.size()) == toolFailsAt) return false;
    tools.push_back({item, desk});
    return true;
  }

  std::vector<std::string> lines, desks;
  std::vector<std::pair<GroupItem, int>> tools;
  bool deskFails = false;
  int toolFailsAt = -1;

 private:
  bool count_;
};

TEST(GroupFile, CountModeListsNameToolCountAndPath) {
  GroupWriter g;
  g.items = {{"Notepad", "NOTEPAD.EXE"}, {"Write", "WRITE.EXE"}};
  RecordingTarget t(true);
  EXPECT_EQ(ReadGroupFile(g.Bytes(), "C:\\WINDOWS\\ACCESSOR.GRP", t), 1);
  // The middle number is one more than the items read: 2 items give 3, and a table that ends at
  // once gives 1.
  EXPECT_EQ(t.lines, std::vector<std::string>{"Accessories , 3 , C:\\WINDOWS\\ACCESSOR.GRP"});
  EXPECT_TRUE(t.desks.empty());
}

TEST(GroupFile, ImportMakesOneDeskAndATrimmedToolPerItem) {
  GroupWriter g;
  g.name = std::string(40, 'G');
  g.items = {{std::string(40, 'n'), "C:\\WINDOWS\\NOTEPAD.EXE"},
             {"Edit", "C:\\DOS\\EDIT.COM README.TXT"},
             {"Two", "COMMAND.COM /C DIR  /W"},
             {"Long", std::string(150, 'x') + " tail"}};
  RecordingTarget t(false);
  ASSERT_EQ(ReadGroupFile(g.Bytes(), "A.GRP", t), 1);
  // Group and item names are cut to 28 characters.
  EXPECT_EQ(t.desks, std::vector<std::string>{std::string(28, 'G')});
  ASSERT_EQ(t.tools.size(), 4u);
  struct {
    std::string name, program, arguments;
  } want[] = {{std::string(28, 'n'), "C:\\WINDOWS\\NOTEPAD.EXE", ""},
              {"Edit", "C:\\DOS\\EDIT.COM", "README.TXT"},
              {"Two", "COMMAND.COM", "/C DIR  /W"},
              {"Long", std::string(142, 'x'), ""}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(t.tools[i].first.name, want[i].name) << i;
    EXPECT_EQ(t.tools[i].first.program, want[i].program) << i;
    EXPECT_EQ(t.tools[i].first.arguments, want[i].arguments) << i;
    EXPECT_EQ(t.tools[i].second, 2) << "the new desk's id";
  }
}

TEST(GroupFile, TheItemTableEndsAtTheFirstZeroEntry) {
  GroupWriter empty;
  empty.items = {{"Never", "X.EXE"}};
  // A zero in slot 0 ends the table before any item. The import still makes the desk but adds no
  // tools.
  empty.zeroEntriesAt = {0};
  RecordingTarget count(true), import(false);
  ReadGroupFile(empty.Bytes(), "E.GRP", count);
  ReadGroupFile(empty.Bytes(), "E.GRP", import);
  EXPECT_EQ(count.lines, std::vector<std::string>{"Accessories , 1 , E.GRP"});
  EXPECT_EQ(import.desks.size(), 1u);
  EXPECT_TRUE(import.tools.empty());

  GroupWriter middle;
  middle.items = {{"One", "1.EXE"}, {"Two", "2.EXE"}, {"Three", "3.EXE"}};
  // A zero in slot 1 drops the items after it, even though their records exist.
  middle.zeroEntriesAt = {1};
  std::optional<GroupFile> g = ParseGroupFile(middle.Bytes());
  ASSERT_TRUE(g);
  ASSERT_EQ(g->items.size(), 1u);
  EXPECT_EQ(g->items[0].name, "One");

  // Without a closing zero the table runs to the end of the file, which here
  // is the first item record: its leading zero bytes end the list.
  GroupWriter open;
  open.items = {{"One", "1.EXE"}};
  open.endTableWithZero = false;
  g = ParseGroupFile(open.Bytes());
  ASSERT_TRUE(g);
  EXPECT_EQ(g->items.size(), 1u);
}

TEST(GroupFile, FilesThatAreNoGroupProduceNothing) {
  // Each of these returns 1 without writing a line or making a desk: an unopened file, a short
  // signature, text, and an empty file.
  const std::optional<std::string> files[] = {
      std::nullopt,  // could not be opened
      std::string("PMC"),
      std::string("[Groups]\r\nGroup1=C:\\WINDOWS\\MAIN.GRP\r\n"),
      std::string(),
  };
  for (const auto& f : files) {
    RecordingTarget count(true), import(false);
    EXPECT_EQ(ReadGroupFile(f, "TEXT.GRP", count), 1);
    EXPECT_EQ(ReadGroupFile(f, "TEXT.GRP", import), 1);
    EXPECT_TRUE(count.lines.empty());
    EXPECT_TRUE(import.desks.empty());
  }
}

TEST(GroupFile, ImportingTwiceMakesTwoDesksAndFailuresStop) {
  GroupWriter g;
  g.items = {{"One", "1.EXE"}, {"Two", "2.EXE"}, {"Three", "3.EXE"}};
  RecordingTarget t(false);
  EXPECT_EQ(ReadGroupFile(g.Bytes(), "A.GRP", t), 1);
  // Importing the same file twice makes a second desk rather than reusing the first.
  EXPECT_EQ(ReadGroupFile(g.Bytes(), "A.GRP", t), 1);
  EXPECT_EQ(t.desks, (std::vector<std::string>{"Accessories", "Accessories"}));
  EXPECT_EQ(t.tools.size(), 6u);

  RecordingTarget noDesk(false);
  noDesk.deskFails = true;
  EXPECT_EQ(ReadGroupFile(g.Bytes(), "A.GRP", noDesk), 0);
  EXPECT_TRUE(noDesk.tools.empty());

  RecordingTarget full(false);
  full.toolFailsAt = 1;
  // The tool fails at the second item: the call returns 0 and stops, keeping the first tool.
  EXPECT_EQ(ReadGroupFile(g.Bytes(), "A.GRP", full), 0);
  EXPECT_EQ(full.tools.size(), 1u) << "what was made stays";
}

TEST(GroupFile, OffsetsAndStringsStayInsideTheFile) {
  GroupWriter w;
  w.items = {{"Item", "PROG.EXE"}};
  std::string f = w.Bytes();
  struct Case {
    const char* what;
    std::string bytes;
    std::string group, item, program;
  } cases[] = {
      {"name offset past the end",
       [&] {
         std::string b = f;
         // A name offset of 0xFFFF lies past the end: the name is empty but the items are still
         // read.
         b[22] = '\xFF';
         b[23] = '\xFF';
         return b;
       }(),
       "", "Item", "PROG.EXE"},
      {"header cut before the name offset", f.substr(0, 23), "", "", ""},
      {"item record past the end",
       [&] {
         std::string b = f;
         // The first table slot points to 0xFFF0, past the end: the item is kept with an empty
         // name and program.
         b[34] = '\xF0';
         b[35] = '\xFF';
         return b;
       }(),
       "Accessories", "", ""},
      {"last string without its zero", f.substr(0, f.size() - 1), "Accessories", "Item",
       "PROG.EXE"},
      {"string with no zero for 500 bytes",
       [&] {
         // The name offset points at 500 bytes of 'y' with no zero, and reading stops at the
         // 28-character name limit.
         std::string b = f + std::string(500, 'y');
         std::size_t at = f.size();
         b[22] = static_cast<char>(at & 0xFF);
         b[23] = static_cast<char>(at >> 8);
         return b;
       }(),
       std::string(28, 'y'), "Item", "PROG.EXE"},
  };
  for (const Case& c : cases) {
    std::optional<GroupFile> g = ParseGroupFile(c.bytes);
    ASSERT_TRUE(g) << c.what;
    EXPECT_EQ(g->name, c.group) << c.what;
    if (c.what == std::string("header cut before the name offset")) {
      EXPECT_TRUE(g->items.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(g->items.size(), 1u) << c.what;
    EXPECT_EQ(g->items[0].name, c.item) << c.what;
    EXPECT_EQ(g->items[0].program, c.program) << c.what;
  }
  // A string is read no further than the shared buffer holds.
  std::string program, name, arguments;
  // "PMCC" and 48 zeros fill 52 bytes. For the record at 34, bytes 52 and 54 both hold 0x38=56,
  // the start of "A zzz...". The name is cut to kItemNameLimit. The command line splits into "A"
  // and kCommandLimit-2 z's.
  std::string longLine = "PMCC" + std::string(30 + 18, '\0') + std::string("\x38\0\x38\0", 4) +
                         "A " + std::string(600, 'z');
  ReadGroupItem(longLine, 34, program, name, arguments);
  EXPECT_EQ(name.size(), kItemNameLimit);
  EXPECT_EQ(program, "A");
  EXPECT_EQ(arguments, std::string(kCommandLimit - 2, 'z'));
}

}  // namespace
