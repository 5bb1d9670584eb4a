// Tree windows with long names on a drive of their own: what each line
// shows, the order of the lines, the directory each line leads to, the
// directory commands with long names, and the tree cache of either setting
// read by the other.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/widename.h"
#include "common/winutil.h"
#include "shell/core/launch.h"
#include "shell/core/settings.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/resources/resource.h"
#include "shell/tree/treenames.h"
#include "shell/tree/treescan.h"
#include "shell/tree/treewnd.h"
#include "tests/win/dialogrig.h"
#include "tests/win/privatedrive.h"
#include "tests/win/toolrig.h"

namespace {

struct NameCase {
  const char* what;
  std::wstring name;
};

// Made on the drive before each test; names that the code page here
// cannot hold are reached through their short names.
const NameCase kNames[] = {
    {"blanks", L"With Blanks In It"},
    {"several dots", L"several.dots.in.it"},
    {"a leading dot", L".leading dot"},
    {"200 characters", L"L" + std::wstring(199, L'o')},
    {"Latin-1 accents", L"R\u00e9sum\u00e9 Caf\u00e9"},
    {"Greek", L"\u0391\u03bb\u03c6\u03b1 \u0392\u03ae\u03c4\u03b1"},
    {"short Greek", L"\u03a9\u03bc\u03ad\u03b3\u03b1"},
    {"Japanese", L"\u65e5\u672c\u8a9e\u30d5\u30a9\u30eb\u30c0"},
    {"an emoji", L"Party \U0001F389"},
    {"one 8.3 stem", L"Program Files"},
    {"the same 8.3 stem", L"Program Data"},
};

std::wstring CwdW() {
  wchar_t s[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, s);
  return s;
}

// The name the file system lists for a path, and its short name.
bool ListedAs(const std::wstring& path, std::wstring& name, std::wstring& shortName) {
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(path.c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  name = fd.cFileName;
  shortName = fd.cAlternateFileName;
  return true;
}
bool ListedAs(const std::string& ansiPath, std::wstring& name, std::wstring& shortName) {
  return ListedAs(WideFromAnsi(ansiPath), name, shortName);
}

void Pump() {
  MSG m;
  for (int i = 0; i < 5; ++i) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    Sleep(20);
  }
}

class LongTreeTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    SetIni("LongNames", "1");
    root_ = temp_ / "LONG";
    ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
    for (const NameCase& c : kNames)
      ASSERT_TRUE(CreateDirectoryW((WideFromAnsi(root_) + L"\\" + c.name).c_str(), nullptr))
          << c.what;
    ASSERT_TRUE(CreateDirectoryW((WideFromAnsi(root_) + L"\\Program Files\\Common Files").c_str(),
                                 nullptr));
    drive_ = std::make_unique<PrivateDrive>(root_);
    ASSERT_NE(drive_->letter(), 0) << "no drive letter could be mapped";
    letter_ = drive_->letter();
    top_ = MakeDesk("Top", 1, 10, 10);
    tool_ = Make(ToolType::Tree, "Tree", top_, 900, 10, 0, Root().c_str());
  }
  void TearDown() override {
    for (HWND w : windows_)
      if (IsWindow(w)) SendMessageA(w, WM_CLOSE, 0, 0);
    Pump();
    SetCurrentDirectoryA("C:\\");
    DeleteFileA(TreeCachePath(Drive()).c_str());
    DeleteFileA(TreeNamesPath(Drive()).c_str());
    drive_.reset();
    ToolTest::TearDown();
  }
  std::string Root() const { return std::string(1, letter_) + ":\\"; }
  int Drive() const { return letter_ - 'A' + 1; }
  HWND Open() {
    EXPECT_EQ(EnterDir(Root()), 1);
    HWND w = OpenTreeWindow(Win(tool_), 0, 0, 420, 480);
    if (w) windows_.push_back(w);
    return w;
  }
  static TreeWindow& T(HWND w) { return *TreeWindowOf(w); }
  static int LineOf(const DirTree& t, const std::string& shown) {
    for (size_t i = 0; i < t.lines.size(); ++i)
      if (ShownName(t, t.lines[i]) == shown) return static_cast<int>(i);
    return -1;
  }
  static void Select(HWND w, int line) {
    int x = 4 * g_shell.charWidth + g_shell.charWidth / 2;
    int y = (line - T(w).tree.scrollPos) * g_shell.lineHeight + g_shell.lineHeight / 2;
    SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  }
  // The names shown one level below the root, in line order.
  static std::vector<std::string> TopLevel(const DirTree& t) {
    std::vector<std::string> out;
    for (std::uint16_t slot : t.lines)
      if (t.nodes[slot].depth == 1) out.push_back(std::string(ShownName(t, slot)));
    return out;
  }
  // The names a scan would show below the root: every made name that is
  // not hidden, in the platform's order.
  static std::vector<std::string> Expected() {
    std::vector<std::wstring> names;
    for (const NameCase& c : kNames)
      if (c.name[0] != L'.') names.push_back(c.name);
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
      return lstrcmpW(a.c_str(), b.c_str()) < 0;
    });
    std::vector<std::string> out;
    for (const std::wstring& n : names) out.push_back(Utf8FromWide(n));
    return out;
  }

  std::string root_;
  std::unique_ptr<PrivateDrive> drive_;
  char letter_ = 0;
  DeskId top_ = 0;
  ToolHandle tool_ = 0;
  std::vector<HWND> windows_;
};

TEST_F(LongTreeTest, EachLineShowsItsLongNameInOrderAndLeadsToExactlyThatDirectory) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const DirTree& tree = T(w).tree;
  EXPECT_EQ(TopLevel(tree), Expected());
  // Every line has its name drawn, whatever script it is in.
  HDC dc = GetDC(w);
  const int cw = g_shell.charWidth, h = g_shell.lineHeight;
  for (int i = 1; i <= tree.count; ++i) {
    int x0 = 3 * tree.nodes[tree.lines[static_cast<size_t>(i)]].depth * cw + cw / 6;
    int dark = 0;
    for (int y = i * h; y < (i + 1) * h; ++y)
      for (int x = x0; x < x0 + 4 * cw; ++x) dark += GetPixel(dc, x, y) == RGB(0, 0, 0);
    EXPECT_GT(dark, 0) << "line " << i << ": "
                       << ShownName(tree, tree.lines[static_cast<size_t>(i)]);
  }
  ReleaseDC(w, dc);
  Pump();
  SaveWindowShot(w, "tree-long-names.bmp");

  for (const NameCase& c : kNames) {
    const std::string shown = Utf8FromWide(c.name);
    int line = LineOf(tree, shown);
    if (c.name[0] == L'.') {
      EXPECT_EQ(line, -1) << c.what << ": hidden, as every dot name is here";
      continue;
    }
    ASSERT_GT(line, 0) << c.what;
    int slot = tree.lines[static_cast<size_t>(line)];
    std::string path;
    std::string ansi;
    std::wstring listed, shortName;
    const std::wstring made = WideFromAnsi(root_) + L"\\" + c.name;
    wchar_t shortMade[MAX_PATH] = {};
    GetShortPathNameW(made.c_str(), shortMade, MAX_PATH);
    const bool holds = AnsiFromWide(c.name, ansi);
    const bool hasShort = std::wstring(shortMade) != made;
    // Wine gives every name the code page cannot hold a short name.
    ASSERT_TRUE(holds || hasShort) << c.what;
    ASSERT_EQ(BuildDirPath(path, slot, tree, letter_, true), 1) << c.what;
    // The ANSI long name where the code page holds it, else the short one.
    std::string last = path.substr(path.rfind('\\') + 1);
    if (holds) {
      EXPECT_EQ(last, ansi) << c.what;
    } else {
      std::wstring s = shortMade;
      EXPECT_EQ(WideFromAnsi(last), s.substr(s.rfind(L'\\') + 1)) << c.what;
    }
    ASSERT_TRUE(ListedAs(path, listed, shortName)) << c.what << ": " << path;
    EXPECT_EQ(listed, c.name) << c.what;
    // Selecting the line makes that directory current.
    Select(w, line);
    ASSERT_EQ(T(w).tree.selected, line) << c.what;
    ASSERT_TRUE(ListedAs(CwdW(), listed, shortName)) << c.what;
    EXPECT_EQ(listed, c.name) << c.what;
  }

  // Below a long name, by its long path.
  int common = LineOf(tree, "Common Files");
  ASSERT_GT(common, 0);
  std::string path;
  ASSERT_EQ(BuildDirPath(path, tree.lines[static_cast<size_t>(common)], tree, letter_, true), 1);
  EXPECT_EQ(path, Root() + "Program Files\\Common Files");
}

// A volume with 8.3 names turned off can hold a name that neither the code
// page nor a short name reaches; Wine always gives one, so the tree is told
// so here. Every command on it says so and touches no other directory.
TEST_F(LongTreeTest, ADirectoryWhoseNameCannotBeUsedIsShownAndNeverWorkedOn) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  DirTree& tree = T(w).tree;
  const std::string omega = Utf8FromWide(L"\u03a9\u03bc\u03ad\u03b3\u03b1");
  int line = LineOf(tree, omega);
  ASSERT_GT(line, 0);
  NodeLongName& n = tree.names[tree.lines[static_cast<size_t>(line)]];
  n.ansi.clear();
  n.unusable = true;
  const int count = tree.count;
  // A directory other than the root is current: nothing may move it.
  Select(w, LineOf(tree, "Program Files"));
  const std::wstring before = CwdW();
  ASSERT_EQ(before, std::wstring(1, static_cast<wchar_t>(letter_)) + L":\\Program Files");
  Select(w, line);
  EXPECT_EQ(T(w).tree.selected, line);
  EXPECT_EQ(CwdW(), before) << "no other directory is made current";
  EXPECT_EQ(T(w).tree.count, count) << "and the directory is not taken for gone";
  std::string path;
  EXPECT_EQ(BuildDirPath(path, tree.lines[static_cast<size_t>(line)], tree, letter_, true), -1);

  const size_t toolsBefore = Tools().All().size();
  for (int id :
       {IDM_TREE_DIRWINDOW, IDM_TREE_DIRTOOL, IDM_TREE_CREATE, IDM_TREE_RENAME, IDM_TREE_DELETE}) {
    BoxAnswerer answers({"OK"});
    SendMessageA(w, WM_COMMAND, static_cast<WPARAM>(id), 0);
    auto seen = answers.Seen();
    ASSERT_EQ(seen.size(), 1u) << id;
    EXPECT_NE(seen[0].text.find("Mavlen cannot use this name."), std::string::npos)
        << id << ": " << seen[0].text;
    EXPECT_EQ(CwdW(), before) << id;
  }
  EXPECT_EQ(Tools().All().size(), toolsBefore) << "no Dir tool was made";
  EXPECT_EQ(T(w).tree.count, count);
  std::wstring listed, shortName;
  EXPECT_TRUE(
      ListedAs(WideFromAnsi(root_) + L"\\\u03a9\u03bc\u03ad\u03b3\u03b1", listed, shortName));
}

TEST_F(LongTreeTest, MakeDirectoryAndRenameTakeLongNamesAsTyped) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  Select(w, 0);
  {
    BoxAnswerer answers({"OK"},
                        {[](HWND box) { TypeInto(box, IDC_MAKEDIR_NAME, "Tax Returns 2026"); }});
    SendMessageA(w, WM_COMMAND, IDM_TREE_CREATE, 0);
    answers.Seen();
  }
  std::wstring listed, shortName;
  ASSERT_TRUE(ListedAs(root_ + "\\Tax Returns 2026", listed, shortName));
  EXPECT_EQ(listed, L"Tax Returns 2026");
  EXPECT_FALSE(IsDirectory(root_ + "\\TAX RETU"));
  const DirTree& tree = T(w).tree;
  int line = LineOf(tree, "Tax Returns 2026");
  ASSERT_GT(line, 0);
  EXPECT_EQ(NodeName(tree.nodes[tree.lines[static_cast<size_t>(line)]]),
            AnsiLossyFromWide(shortName))
      << "the node keeps the short name the platform gave";
  std::vector<std::string> order = TopLevel(tree);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end(),
                             [](const std::string& a, const std::string& b) {
                               return lstrcmpW(WideFromUtf8(a).c_str(), WideFromUtf8(b).c_str()) <
                                      0;
                             }))
      << "in the order of the long names";

  Select(w, line);
  std::string from;
  {
    BoxAnswerer answers({"OK"}, {[&from](HWND box) {
                          from = ItemText(box, IDC_FILE_FROM);
                          TypeInto(box, IDC_FILE_TO, "Returns of 2026, Renamed");
                        }});
    SendMessageA(w, WM_COMMAND, IDM_TREE_RENAME, 0);
    answers.Seen();
  }
  EXPECT_EQ(from, "Tax Returns 2026");
  EXPECT_FALSE(IsDirectory(root_ + "\\Tax Returns 2026"));
  ASSERT_TRUE(ListedAs(root_ + "\\Returns of 2026, Renamed", listed, shortName));
  EXPECT_EQ(listed, L"Returns of 2026, Renamed");
  line = LineOf(T(w).tree, "Returns of 2026, Renamed");
  ASSERT_GT(line, 0);
  std::string path;
  ASSERT_EQ(
      BuildDirPath(path, T(w).tree.lines[static_cast<size_t>(line)], T(w).tree, letter_, true), 1);
  EXPECT_EQ(path, Root() + "Returns of 2026, Renamed");
}

// Each side reads the cache the other wrote: the 8.3 side as its own scan
// would have left it, the long side only with names that belong to it.
TEST_F(LongTreeTest, ACacheWrittenWithEitherSettingIsNeverMisreadByTheOther) {
  SetCurrentDirectoryA(Root().c_str());
  SetIni("LongNames", "0");
  DirTree shortScan;
  ASSERT_EQ(LoadTree(shortScan, Drive()), 1);
  std::vector<std::string> shortLines;
  for (std::uint16_t slot : shortScan.lines)
    shortLines.push_back(std::string(NodeName(shortScan.nodes[slot])));
  FreeTree(shortScan);
  DeleteFileA(TreeCachePath(Drive()).c_str());

  // Written with long names, read with 8.3 names: the 8.3 tree as scanned.
  SetIni("LongNames", "1");
  DirTree longTree;
  ASSERT_EQ(LoadTree(longTree, Drive()), 1);
  ASSERT_EQ(SaveTreeCache(longTree), 1);
  EXPECT_TRUE(IsFilePath(TreeNamesPath(Drive())));
  EXPECT_EQ(TreeNamesPath(Drive()), GetShellDir() + "\\mavlen.w" + std::string(1, letter_));
  const std::string mainBytes = ReadFileText(TreeCachePath(Drive()));
  // Made after the save: a tree without it came from the cache.
  ASSERT_TRUE(CreateDirectoryA((root_ + "\\Later").c_str(), nullptr));
  SetIni("LongNames", "0");
  DirTree shortRead;
  ASSERT_EQ(LoadTree(shortRead, Drive()), 1);
  std::vector<std::string> lines;
  for (std::uint16_t slot : shortRead.lines)
    lines.push_back(std::string(NodeName(shortRead.nodes[slot])));
  EXPECT_EQ(lines, shortLines);
  EXPECT_FALSE(shortRead.longNames);

  // And read back with long names: the same tree as before, from the cache.
  SetIni("LongNames", "1");
  DirTree longRead;
  ASSERT_EQ(LoadTree(longRead, Drive()), 1);
  EXPECT_EQ(TopLevel(longRead), Expected());
  EXPECT_EQ(LineOf(longRead, "Later"), -1) << "the cache stood in for the disk";

  // The 8.3 side reloads (a scan) and saves its tree: the companion now
  // belongs to an older cache, and the long side scans again.
  SetIni("LongNames", "0");
  ASSERT_EQ(LoadTree(shortRead, Drive()), 1);
  ASSERT_EQ(SaveTreeCache(shortRead), 1);
  EXPECT_NE(ReadFileText(TreeCachePath(Drive())), mainBytes) << "the 8.3 side wrote a new cache";
  SetIni("LongNames", "1");
  DirTree rescanned;
  ASSERT_EQ(LoadTree(rescanned, Drive()), 1);
  EXPECT_GT(LineOf(rescanned, "Later"), 0) << "scanned, not read";
  std::vector<std::string> expected = Expected();
  expected.push_back("Later");
  std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    return lstrcmpW(WideFromUtf8(a).c_str(), WideFromUtf8(b).c_str()) < 0;
  });
  EXPECT_EQ(TopLevel(rescanned), expected);
  for (DirTree* t : {&shortRead, &longRead, &rescanned, &longTree}) FreeTree(*t);
}

}  // namespace
