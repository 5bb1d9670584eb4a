// The Program Manager import as a user meets it: the question, the search
// notice, the dialog's two lists, buttons and counts, and the desks and
// hidden user tools that Make Tools leaves behind.
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "common/winutil.h"
#include "shell/app/mainwnd.h"
#include "shell/core/progress.h"
#include "shell/core/settings.h"
#include "shell/core/toolfile.h"
#include "shell/import/importdlg.h"
#include "shell/resources/resource.h"
#include "tests/win/toolrig.h"

namespace {

// Group files in Program Manager's layout: the 34-byte header, the item
// offset table ending in 0, item records of 24 bytes, then the strings.
std::string GroupBytes(const std::string& name,
                       const std::vector<std::pair<std::string, std::string>>& items) {
  // Writes `v` as two little-endian bytes at `at`; anything above 0xFFFF is dropped.
  auto put16 = [](std::string& f, std::size_t at, std::size_t v) {
    f[at] = static_cast<char>(v & 0xFF);
    f[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  // The records start after the 34-byte header and a table holding one entry per item plus the
  // ending 0. For 2 items that is 34 + 2 * 3 = 40, so the records sit at 40 and 64 and the fixed
  // part is 88 bytes.
  std::size_t itemsAt = 34 + 2 * (items.size() + 1);
  std::string f(itemsAt + 24 * items.size(), '\0');
  f.replace(0, 4, "PMCC");
  std::string strings;
  // Strings are appended after the fixed part, so each one's offset is the fixed size plus the
  // strings so far. In the 2-item example the group name lands at 88.
  auto addString = [&](const std::string& s) {
    std::size_t at = f.size() + strings.size();
    strings += s + '\0';
    return at;
  };
  // The group name's offset goes at 22 and the item count at 32.
  put16(f, 22, addString(name));
  put16(f, 32, items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::size_t record = itemsAt + 24 * i;
    // Table entry i at 34 + 2i points to record i; the last entry stays 0 from the initial fill
    // and ends the table.
    put16(f, 34 + 2 * i, record);
    // Within a record, offset 18 holds the item name's string and offset 20 its command line.
    put16(f, record + 18, addString(items[i].first));
    put16(f, record + 20, addString(items[i].second));
  }
  return f + strings;
}

// Items are named "stem i" and run c:\apps\stemi.exe; for example, item 0 of "Games" is "Games 0"
// running c:\apps\Games0.exe.
std::vector<std::pair<std::string, std::string>> Items(const std::string& stem, int n) {
  std::vector<std::pair<std::string, std::string>> items;
  for (int i = 0; i < n; ++i)
    items.push_back(
        {stem + " " + std::to_string(i), "c:\\apps\\" + stem + std::to_string(i) + ".exe"});
  return items;
}

// Reads a list box's lines in display order, one LB_GETTEXT per index.
std::vector<std::string> ListLines(HWND list) {
  std::vector<std::string> lines;
  int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[512] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    lines.push_back(text);
  }
  return lines;
}

std::string TextOf(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// A click that returns when the dialog has handled it; only for buttons
// that show no box of their own.
void Click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// LB_SETCURSEL changes the selection without sending LBN_SELCHANGE to the dialog.
void Select(HWND dialog, int list, int index) {
  SendMessageA(GetDlgItem(dialog, list), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// A shortcut made as an installer makes one, through the system's object.
bool MakeShortcut(const std::string& lnk, const std::string& target, const std::string& args,
                  const std::string& dir, int show) {
  // COM is set up for this thread and torn down only if this call's setup succeeded, so the calls
  // stay balanced.
  HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool made = false;
  IShellLinkA* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link)))) {
    link->SetPath(target.c_str());
    link->SetArguments(args.c_str());
    link->SetWorkingDirectory(dir.c_str());
    link->SetShowCmd(show);
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      // IPersistFile::Save takes a wide path; each char is widened on its own.
      std::wstring wide(lnk.begin(), lnk.end());
      made = SUCCEEDED(file->Save(wide.c_str(), TRUE));
      file->Release();
    }
    link->Release();
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return made;
}

std::string ProgramsFolder() {
  char path[MAX_PATH] = {};
  // CSIDL_PROGRAMS is the current user's Start Menu Programs folder.
  SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

class ImportTest : public ToolTest {
 protected:
  // Each test searches its own groups directory under temp_, and the empty Start Menu list keeps
  // shortcut folders out of the found list. TearDown restores both with "" and nullopt.
  void SetUp() override {
    ToolTest::SetUp();
    top_ = MakeDesk("Top", 1, 10, 10);
    root_ = temp_ / "groups";
    CreateDirectoryA(root_.c_str(), nullptr);
    SetGroupSearchRoot(root_);
    // The prefix's own Start Menu stays out of the group tests.
    SetStartMenuRoots(std::vector<std::string>{});
  }
  void TearDown() override {
    SetGroupSearchRoot("");
    SetStartMenuRoots(std::nullopt);
    ToolTest::TearDown();
  }
  void Group(const std::string& relative, const std::string& name, int items) {
    WriteFileText(root_ + "\\" + relative, GroupBytes(name, Items(name, items)));
  }
  // Answers the question and the search notice, then hands the dialog to
  // `user` on another thread while the import runs here.
  void RunImport(std::function<void(HWND)> user) {
    // Runs alongside AskGroupImport, which blocks in each box in turn. Each WaitForBox skips the
    // boxes already handled so it finds the next new one. `seen_` is read only after join, and a
    // box that never appears ends the thread early.
    DWORD pid = GetCurrentProcessId();
    std::thread t([&] {
      HWND question = WaitForBox(pid, 10000);
      if (!question) return;
      seen_.push_back(ReadBox(question));
      PressButton(question, "Yes");
      HWND notice = WaitForBox(pid, 10000, {question});
      if (!notice) return;
      seen_.push_back(ReadBox(notice));
      PressButton(notice, "OK");
      HWND dialog = WaitForBox(pid, 30000, {question, notice});
      if (!dialog) return;
      seen_.push_back(ReadBox(dialog));
      user(dialog);
    });
    AskGroupImport();
    t.join();
  }
  // Desk tools with the given name whose desk is a direct child of Top, leaving out Top's own Desk
  // tool.
  std::vector<ToolHandle> DesksNamed(const std::string& name) {
    std::vector<ToolHandle> out;
    for (ToolHandle h : Tools().All()) {
      Tool* t = LockTool(h);
      if (IsType(*t, ToolType::Desk) && t->desk != top_ && t->name == name &&
          DeskRelative(t->desk, DeskRelation::Parent) == top_)
        out.push_back(h);
    }
    return out;
  }

  DeskId top_ = 0;
  std::string root_;
  std::vector<BoxSeen> seen_;
};

// Each group counts as its items plus one: Accessories 5 shows 6 and Games 7 shows 8. Adding both
// makes 14, and with the 20 tools padded in first the total is 34.
TEST_F(ImportTest, ChosenGroupsBecomeDesksOfHiddenUserToolsAndAreSaved) {
  Group("ACCESS.GRP", "Accessories", 5);
  CreateDirectoryA((root_ + "\\SUB").c_str(), nullptr);
  Group("SUB\\GAMES.GRP", "Games", 7);
  // Passed over: a lower-case suffix, a text file, a directory named with ".".
  Group("OTHER.grp", "Lower", 2);
  WriteFileText(root_ + "\\NOTES.GRP", "These are not the groups you are looking for.\r\n");
  CreateDirectoryA((root_ + "\\.cache").c_str(), nullptr);
  Group(".cache\\HIDDEN.GRP", "Hidden", 1);
  while (ToolCount() < 20) Make(ToolType::File, "", top_, 300, 300);

  std::vector<std::string> found, afterOne, chosen;
  std::string addedOne, added, total;
  // Each flag starts opposite to what is expected, so a callback that never ran fails the checks.
  bool removeBefore = true, makeBefore = true, removeAfter = false, makeAfter = false;
  RunImport([&](HWND d) {
    found = ListLines(GetDlgItem(d, IDC_IMPORT_FOUND));
    removeBefore = Enabled(d, IDC_IMPORT_REMOVE);
    makeBefore = Enabled(d, IDOK);
    Select(d, IDC_IMPORT_FOUND, 1);  // sorted: Games second
    Click(d, IDC_IMPORT_ADD);
    afterOne = ListLines(GetDlgItem(d, IDC_IMPORT_CHOSEN));
    addedOne = TextOf(d, IDC_IMPORT_ADDED);
    removeAfter = Enabled(d, IDC_IMPORT_REMOVE);
    makeAfter = Enabled(d, IDOK);
    Click(d, IDC_IMPORT_ADDALL);
    chosen = ListLines(GetDlgItem(d, IDC_IMPORT_CHOSEN));
    added = TextOf(d, IDC_IMPORT_ADDED);
    total = TextOf(d, IDC_IMPORT_TOTAL);
    PressButton(d, "Make Tools");
  });

  // The question, the search notice and the dialog, in that order.
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(seen_[0].caption, "Mavlen - Make User Tools");
  EXPECT_EQ(seen_[0].text,
            "Do you want to automatically create Mavlen tools for all of the program items you "
            "have set up in the Program Manager?");
  EXPECT_EQ(seen_[1].caption, "Mavlen");
  EXPECT_EQ(seen_[1].text,
            "Mavlen is about to search your PATH for Program Manager Group files.  Please be "
            "patient as this may take some time.");
  EXPECT_EQ(seen_[2].caption, "Create Mavlen Tools from Program Manager Program Items");

  std::string access = root_ + "\\ACCESS.GRP", games = root_ + "\\SUB\\GAMES.GRP";
  EXPECT_EQ(found,
            (std::vector<std::string>{"Accessories , 6 , " + access, "Games , 8 , " + games}));
  EXPECT_FALSE(removeBefore);
  EXPECT_FALSE(makeBefore);
  EXPECT_EQ(afterOne, (std::vector<std::string>{"Games , 8 , " + games}));
  EXPECT_EQ(addedOne, "8");
  EXPECT_TRUE(removeAfter);
  EXPECT_TRUE(makeAfter);
  EXPECT_EQ(chosen.size(), 2u);
  EXPECT_EQ(added, "14");
  EXPECT_EQ(total, "34");

  EXPECT_EQ(ToolCount(), 34);
  // Each chosen group gives exactly one desk under Top, and every non-desk tool on it is a hidden
  // File tool, one per item.
  for (auto [name, items] : {std::pair<std::string, int>{"Accessories", 5}, {"Games", 7}}) {
    std::vector<ToolHandle> desks = DesksNamed(name);
    ASSERT_EQ(desks.size(), 1u) << name;
    DeskId d = LockTool(desks[0])->desk;
    std::vector<std::string> names;
    for (ToolHandle h : DeskToolList(d)) {
      Tool* t = LockTool(h);
      if (IsType(*t, ToolType::Desk)) continue;
      EXPECT_TRUE(IsType(*t, ToolType::File));
      EXPECT_FALSE(Visible(h)) << t->name;
      names.push_back(t->name);
    }
    ASSERT_EQ(static_cast<int>(names.size()), items) << name;
  }
  Tool* first = nullptr;
  for (ToolHandle h : Tools().All())
    if (LockTool(h)->name == "games 0") first = LockTool(h);
  ASSERT_NE(first, nullptr);
  // The import lowercases item names and uppercases programs: "Games 0" became "games 0" and
  // c:\apps\Games0.exe became C:\APPS\GAMES0.EXE.
  EXPECT_EQ(first->program, "C:\\APPS\\GAMES0.EXE");
  EXPECT_TRUE(DesksNamed("Lower").empty());
  EXPECT_TRUE(DesksNamed("Hidden").empty());

  // The save carries the new desks and tools, with names in lower case and programs in upper case.
  ASSERT_EQ(SaveTools(), 1);
  std::string file = ReadFileText(GetToolDir() + "\\mavlen.tul");
  EXPECT_NE(file.find("Games"), std::string::npos);
  EXPECT_NE(file.find("C:\\APPS\\GAMES6.EXE"), std::string::npos);
  EXPECT_NE(file.find("accessories 4"), std::string::npos);
}

// The program is the command line up to its first blank and the rest becomes arguments, so
// "c:\tools\run.exe -a b.txt" gives C:\TOOLS\RUN.EXE and "-a b.txt". A 40-character name is cut to
// 28.
TEST_F(ImportTest, CommandLinesSplitAtTheFirstBlankAndLongNamesAreCut) {
  WriteFileText(root_ + "\\WORK.GRP",
                GroupBytes("Work", {{"Letter", "c:\\win\\write.exe letter.wri"},
                                    {"Two Blanks", "c:\\tools\\run.exe -a b.txt"},
                                    {std::string(40, 'N'), "clock.exe"}}));
  RunImport([&](HWND d) {
    Click(d, IDC_IMPORT_ADDALL);
    PressButton(d, "Make Tools");
  });
  ASSERT_EQ(DesksNamed("Work").size(), 1u);
  std::vector<std::tuple<std::string, std::string, std::string>> tools;
  for (ToolHandle h : DeskToolList(LockTool(DesksNamed("Work")[0])->desk)) {
    Tool* t = LockTool(h);
    if (!IsType(*t, ToolType::Desk)) tools.emplace_back(t->name, t->program, t->arguments);
  }
  // Sorted because the order of DeskToolList is not what is tested.
  std::sort(tools.begin(), tools.end());
  using T = std::tuple<std::string, std::string, std::string>;
  EXPECT_EQ(tools, (std::vector<T>{T{"letter", "C:\\WIN\\WRITE.EXE", "letter.wri"},
                                   T{std::string(28, 'n'), "CLOCK.EXE", ""},
                                   T{"two blanks", "C:\\TOOLS\\RUN.EXE", "-a b.txt"}}));
}

// With no groups, Add All leaves Add, Add All and Remove disabled but enables Make Tools, and
// making then adds no tool. The counts read 0 and the existing tool total.
TEST_F(ImportTest, NoGroupAnywhereMakesNothingEvenAfterAddAll) {
  std::vector<std::string> found;
  std::string added, total;
  bool makeBefore = true, add = true, addAll = true, remove = true, make = false;
  int before = ToolCount();
  RunImport([&](HWND d) {
    found = ListLines(GetDlgItem(d, IDC_IMPORT_FOUND));
    added = TextOf(d, IDC_IMPORT_ADDED);
    total = TextOf(d, IDC_IMPORT_TOTAL);
    makeBefore = Enabled(d, IDOK);
    Click(d, IDC_IMPORT_ADDALL);
    add = Enabled(d, IDC_IMPORT_ADD);
    addAll = Enabled(d, IDC_IMPORT_ADDALL);
    remove = Enabled(d, IDC_IMPORT_REMOVE);
    make = Enabled(d, IDOK);
    PressButton(d, "Make Tools");
  });
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(added, "0");
  EXPECT_EQ(total, std::to_string(before));
  EXPECT_FALSE(makeBefore);
  EXPECT_FALSE(add);
  EXPECT_FALSE(addAll);
  EXPECT_FALSE(remove);
  EXPECT_TRUE(make);
  EXPECT_EQ(ToolCount(), before);
}

// ZZZ and its LAST.GRP come after the 4000 directories; only Accessories may be listed, so the
// search stopped before it reached LAST.GRP.
TEST_F(ImportTest, ASearchCancelledPartWayKeepsTheGroupsItFound) {
  Group("ACCESS.GRP", "Accessories", 3);
  // Enough directories after it for the search to take a while.
  for (int i = 0; i < 4000; ++i)
    CreateDirectoryA((root_ + "\\D" + std::to_string(10000 + i)).c_str(), nullptr);
  CreateDirectoryA((root_ + "\\ZZZ").c_str(), nullptr);
  Group("ZZZ\\LAST.GRP", "Last", 2);
  std::string searching;
  // Polls every 5 ms for up to 30 s for a visible progress window, reads what it is searching,
  // then posts a click to its Cancel. The post lets this thread go on without waiting while the
  // search thread handles it.
  std::thread canceller([&] {
    DWORD start = GetTickCount();
    HWND progress = nullptr;
    while (!progress && GetTickCount() - start < 30000) {
      progress = FindWindowA(kProgressClass, nullptr);
      if (!progress || !IsWindowVisible(progress)) progress = nullptr, Sleep(5);
    }
    if (!progress) return;
    searching = TextOf(progress, IDC_PROGRESS_WHAT);
    PostMessageA(GetDlgItem(progress, IDCANCEL), BM_CLICK, 0, 0);
  });
  std::vector<std::string> found;
  RunImport([&](HWND d) {
    found = ListLines(GetDlgItem(d, IDC_IMPORT_FOUND));
    PressButton(d, "Cancel");
  });
  canceller.join();
  // The progress label begins with "Searching " and the search root.
  EXPECT_EQ(searching.rfind("Searching " + root_, 0), 0u) << searching;
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].rfind("Accessories , ", 0), 0u) << found[0];
  EXPECT_EQ(found[0].substr(found[0].rfind(" , ") + 3), root_ + "\\ACCESS.GRP");
}

// 245 tools plus Big's 6 items and its desk make 252, past the limit of 250, so Add warns.
// Removing it brings the added count back to 0 with no second box, and Cancel leaves the 245.
TEST_F(ImportTest, TooManyToolsWarnAfterTheAddButNotAfterTheRemove) {
  Group("BIG.GRP", "Big", 6);
  while (ToolCount() < 245) Make(ToolType::File, "", top_, 300, 300);
  BoxSeen warning;
  std::string added, total, afterRemove;
  bool secondWarning = true;
  DWORD pid = GetCurrentProcessId();
  RunImport([&](HWND d) {
    Select(d, IDC_IMPORT_FOUND, 0);
    // PressButton, not Click, because Add shows a box, and a sent click would not return until
    // that box closed.
    PressButton(d, "Add ->");
    HWND box = WaitForBox(pid, 10000, {d});
    if (!box) return;
    warning = ReadBox(box);
    PressButton(box, "OK");
    while (IsWindow(box)) Sleep(20);
    added = TextOf(d, IDC_IMPORT_ADDED);
    total = TextOf(d, IDC_IMPORT_TOTAL);
    Select(d, IDC_IMPORT_CHOSEN, 0);
    PressButton(d, "<- Remove");
    secondWarning = WaitForBox(pid, 1000, {d}) != nullptr;
    afterRemove = TextOf(d, IDC_IMPORT_ADDED);
    PressButton(d, "Cancel");
  });
  EXPECT_EQ(warning.caption, "Mavlen");
  EXPECT_EQ(warning.text,
            "You are asking for more tools than Mavlen can handle at this time. Please remove "
            "some selections till you are below 250 tools.");
  EXPECT_EQ(added, "7");
  EXPECT_EQ(total, "252");
  EXPECT_FALSE(secondWarning);
  EXPECT_EQ(afterRemove, "0");
  EXPECT_EQ(ToolCount(), 245);  // cancelled
}

TEST_F(ImportTest, NoToTheQuestionShowsNoDialog) {
  Group("ACCESS.GRP", "Accessories", 2);
  BoxAnswerer answers({"No"});
  AskGroupImport();
  auto seen = answers.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Mavlen - Make User Tools");
  // No dialog or box is left open after No, and no desk was made.
  EXPECT_EQ(FindBoxOfProcess(GetCurrentProcessId()), nullptr);
  EXPECT_TRUE(DesksNamed("Accessories").empty());
}

// Nothing stops a repeat import: the same file made twice gives two desks with the same name.
TEST_F(ImportTest, TheSameGroupImportedTwiceMakesTwoDesks) {
  Group("ACCESS.GRP", "Accessories", 2);
  for (int i = 0; i < 2; ++i)
    RunImport([&](HWND d) {
      Click(d, IDC_IMPORT_ADDALL);
      PressButton(d, "Make Tools");
    });
  EXPECT_EQ(DesksNamed("Accessories").size(), 2u);
}

// The user's real Start Menu gains a folder of two shortcuts, as an
// installer leaves it; the import lists it beside the groups and makes it a
// desk of hidden tools that run what the shortcuts ran.
TEST_F(ImportTest, AStartMenuFolderBecomesADeskOfItsShortcuts) {
  // nullopt restores the real Start Menu roots. The process id keeps the folder name apart from
  // any other run, and an already present folder is accepted.
  SetStartMenuRoots(std::nullopt);
  std::string name = "Mavlen Menu " + std::to_string(GetCurrentProcessId());
  std::string folder = ProgramsFolder() + "\\" + name;
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr) || IsDirectoryPath(folder)) << folder;
  std::string exe = temp_ / "Edit Program.exe";
  // The target only has to exist as a file.
  WriteFileText(exe, "MZ");
  std::string work = temp_ / "Work Files";
  CreateDirectoryA(work.c_str(), nullptr);
  ASSERT_TRUE(MakeShortcut(folder + "\\Letter Writer.lnk", exe, "/p \"two words.txt\"", work,
                           SW_SHOWMAXIMIZED));
  ASSERT_TRUE(MakeShortcut(folder + "\\Sums.lnk", exe, "", "", SW_SHOWNORMAL));
  Group("ACCESS.GRP", "Accessories", 1);

  std::vector<std::string> found;
  RunImport([&](HWND d) {
    found = ListLines(GetDlgItem(d, IDC_IMPORT_FOUND));
    for (std::size_t i = 0; i < found.size(); ++i)
      if (found[i].rfind(name + " , ", 0) == 0) Select(d, IDC_IMPORT_FOUND, static_cast<int>(i));
    Click(d, IDC_IMPORT_ADD);
    PressButton(d, "Make Tools");
  });
  // The shortcuts and folder are removed before the checks, so a failed EXPECT does not leave them
  // behind in the user's Start Menu.
  DeleteFileA((folder + "\\Letter Writer.lnk").c_str());
  DeleteFileA((folder + "\\Sums.lnk").c_str());
  RemoveDirectoryA(folder.c_str());

  // Two shortcuts count as 3, like a group's items plus its desk, and Accessories' 1 item shows 2.
  EXPECT_NE(std::find(found.begin(), found.end(), name + " , 3 , " + folder), found.end())
      << ::testing::PrintToString(found);
  EXPECT_NE(std::find(found.begin(), found.end(), "Accessories , 2 , " + root_ + "\\ACCESS.GRP"),
            found.end());
  EXPECT_TRUE(DesksNamed("Accessories").empty());  // not chosen
  ASSERT_EQ(DesksNamed(name).size(), 1u);
  using T = std::tuple<std::string, std::string, std::string, std::string, bool>;
  std::vector<T> tools;
  for (ToolHandle h : DeskToolList(LockTool(DesksNamed(name)[0])->desk)) {
    Tool* t = LockTool(h);
    if (IsType(*t, ToolType::File))
      tools.emplace_back(t->name, t->program, t->arguments, t->directory, Visible(h));
  }
  std::sort(tools.begin(), tools.end());
  // Shortcut tools keep the shortcut's name as written, without .lnk, along with its target,
  // arguments and working directory, and they are hidden; the show command is not compared.
  EXPECT_EQ(tools, (std::vector<T>{T{"Letter Writer", exe, "/p \"two words.txt\"", work, false},
                                   T{"Sums", exe, "", "", false}}));
}

class StartupImportTest : public ToolTest {
 protected:
  // The startup offer is switched off and the roots restored so later tests start without them.
  void TearDown() override {
    SetStartupImportOffer(false);
    SetGroupSearchRoot("");
    SetStartMenuRoots(std::nullopt);
    ToolTest::TearDown();
  }
};

// The first start asks only when there is something to import: a group
// file, a Start Menu folder with a shortcut, or both.
TEST_F(StartupImportTest, AFirstStartAsksOnlyWithGroupsOrShortcutsToImport) {
  struct Case {
    bool group, shortcut;
  };
  // One case each for a group only, a shortcut only and neither. `tag` gives each case its own
  // directories, so files from one case never reach the next.
  for (Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(::testing::Message() << "group " << c.group << ", shortcut " << c.shortcut);
    std::string tag = std::to_string(c.group) + std::to_string(c.shortcut);
    std::string groups = temp_ / ("groups" + tag), menu = temp_ / ("menu" + tag);
    CreateDirectoryA(groups.c_str(), nullptr);
    CreateDirectoryA(menu.c_str(), nullptr);
    if (c.group) WriteFileText(groups + "\\MAIN.GRP", GroupBytes("Main", Items("main", 1)));
    if (c.shortcut) {
      std::string exe = temp_ / "run.exe";
      WriteFileText(exe, "MZ");
      ASSERT_TRUE(MakeShortcut(menu + "\\Run.lnk", exe, "", "", SW_SHOWNORMAL));
    }
    SetGroupSearchRoot(groups);
    SetStartMenuRoots(std::vector<std::string>{menu});
    SetStartupImportOffer(true);
    BoxAnswerer answers({"No"}, GetCurrentProcessId(), 3000);
    StartTools();
    auto seen = answers.Seen();
    // With something to import the user is asked once, with Yes and No; with nothing, no box
    // appears.
    if (c.group || c.shortcut) {
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].caption, "Mavlen - Make User Tools");
      EXPECT_EQ(seen[0].buttons, (std::vector<std::string>{"Yes", "No"}));
    } else {
      EXPECT_TRUE(seen.empty());
    }
    // Turned off again before the next case sets it up afresh.
    SetStartupImportOffer(false);
  }
}

}  // namespace
