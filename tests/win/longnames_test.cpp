// Directory windows with long names: a folder of names a modern user has,
// made through the wide functions as any other program makes them; what
// the window lists and draws, its order, and the file commands acting on
// exactly the file each line shows.
#include <algorithm>
#include <string>
#include <vector>

#include "common/widename.h"
#include "common/widetext.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/settings.h"
#include "shell/core/toolwnd.h"
#include "shell/dirwin/rendlg.h"
#include "shell/dirwin/wildcard.h"
#include "tests/win/dirwin_rig.h"

namespace {

struct Named {
  const char* label;
  std::wstring name;
};

// Each file holds its own label, so that a file reached by any name shows
// which one it is.
const std::vector<Named>& TableOfNames() {
  static const std::vector<Named> names = {
      {"blanks", L"Quarterly Report 2026.txt"},
      {"dots", L"archive.2026.tar.gz"},
      {"leading dot", L".profile"},
      {"long", std::wstring(196, L'n') + L".txt"},
      {"latin1", L"R\u00e9sum\u00e9.txt"},
      {"greek", L"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac.txt"},
      {"japanese", L"\u65e5\u672c\u8a9e.txt"},
      {"emoji", L"smile \U0001F600.txt"},
      {"stem one", L"Project Plan.docx"},
      {"stem two", L"Project Plan 2.docx"},
  };
  return names;
}

std::string ReadThrough(const std::string& path) { return ReadFileText(path); }

std::string WideRead(const std::wstring& path) {
  HANDLE h =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::string();
  char buffer[256];
  DWORD n = 0;
  ReadFile(h, buffer, sizeof buffer, &n, nullptr);
  CloseHandle(h);
  return std::string(buffer, n);
}

class LongNamesTest : public DirWinTest {
 protected:
  void SetUp() override {
    DirWinTest::SetUp();
    SetIni("LongNames", "1");
    wdir_ = WideFromAnsi(dir_) + L"\\";
    for (const Named& n : TableOfNames()) {
      HANDLE h =
          CreateFileW((wdir_ + n.name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
      ASSERT_NE(h, INVALID_HANDLE_VALUE) << n.label;
      DWORD written = 0;
      WriteFile(h, n.label, static_cast<DWORD>(strlen(n.label)), &written, nullptr);
      CloseHandle(h);
    }
  }
  // The entry whose shown name is `name`, or null.
  static const DirEntry* Find(HWND w, const std::wstring& name) {
    for (const DirEntry& e : DirWindowOf(w)->entries)
      if (Shown(e) == name) return &e;
    return nullptr;
  }
  static std::wstring Shown(const DirEntry& e) {
    return e.longName.empty() ? WideFromAnsi(ShownName(e)) : WideFromUtf8(e.longName);
  }
  static std::string UsedName(const DirEntry& e) { return e.name + "." + e.extension; }

  std::wstring wdir_;
};

TEST_F(LongNamesTest, EachLineShowsTheLongNameAndItsNameReachesExactlyThatFile) {
  HWND w = Open(dirTool_);
  ASSERT_EQ(DirWindowOf(w)->entries.size(), TableOfNames().size());
  for (const Named& n : TableOfNames()) {
    SCOPED_TRACE(n.label);
    const DirEntry* e = Find(w, n.name);
    ASSERT_NE(e, nullptr);
    ASSERT_FALSE(e->unusable);  // the platform here always has a short name
    // The name the commands use opens this file and no other.
    EXPECT_EQ(ReadThrough(dir_ + "\\" + UsedName(*e)), n.label);
    // A name the code page holds is used as it is.
    std::string ansi;
    if (AnsiFromWide(n.name.c_str(), ansi)) {
      EXPECT_EQ(ShownName(*e), ansi);
      EXPECT_TRUE(e->longName.empty());
    }
  }
  // By name: each line's name, then its extension, in the platform's own
  // order of texts.
  const std::vector<DirEntry>& entries = DirWindowOf(w)->entries;
  auto parts = [](const DirEntry& e) {
    std::wstring shown = Shown(e);
    std::size_t dot = shown.rfind(L'.');
    if (dot == std::wstring::npos || dot == 0) dot = shown.size();
    return std::make_pair(shown.substr(0, dot),
                          dot < shown.size() ? shown.substr(dot + 1) : std::wstring());
  };
  for (std::size_t i = 1; i < entries.size(); ++i) {
    auto a = parts(entries[i - 1]), b = parts(entries[i]);
    int byName = CompareStringW(GetThreadLocale(), 0, a.first.c_str(), -1, b.first.c_str(), -1);
    int byExt = CompareStringW(GetThreadLocale(), 0, a.second.c_str(), -1, b.second.c_str(), -1);
    EXPECT_TRUE(byName == CSTR_LESS_THAN || (byName == CSTR_EQUAL && byExt != CSTR_GREATER_THAN))
        << i;
  }
  // Every script of the table is drawn, none as boxes; but Wine's text
  // functions find no glyph beyond the first 65,536 characters in any font,
  // so the emoji is left to the platform.
  WholeWindowDC dc(w);
  HFONT list =
      CreateFontA(16, 8, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
  SelectObject(dc.get(), list);
  for (const Named& n : TableOfNames())
    if (std::none_of(n.name.begin(), n.name.end(),
                     [](wchar_t c) { return c >= 0xD800 && c <= 0xDFFF; }))
      EXPECT_EQ(UndrawableChars(dc.get(), n.name), 0) << n.label;
  // The name column is as wide as the longest name, up to its limit.
  EXPECT_EQ(DirWindowOf(w)->nameChars, kMaxNameColumn);
  SaveWindowShot(w, "dirwin_longnames.bmp");
}

TEST_F(LongNamesTest, CopyDeleteAndRenameActOnTheFilesShown) {
  HWND w = Open(dirTool_);
  DirWindow* dw = DirWindowOf(w);
  // Hidden files (a leading dot makes one here) are listed, but the file
  // commands leave them alone.
  for (DirEntry& e : dw->entries) e.selected = (e.attributes & kAttrHidden) ? 0 : 1;
  std::string list = SelectionListText(dw->entries);
  // Names with blanks travel whole in the list a command works on.
  EXPECT_NE(list.find("\"Quarterly Report 2026.txt\""), std::string::npos);
  std::string out = dir_ + "\\Copies";
  ASSERT_TRUE(CreateDirectoryA(out.c_str(), nullptr));
  std::string base = dir_ + "\\", to = out;
  ASSERT_EQ(ForEachListedFile(list, base, &to, CopyAction), 1);
  for (const Named& n : TableOfNames()) {
    SCOPED_TRACE(n.label);
    if (Find(w, n.name)->attributes & kAttrHidden) continue;
    std::string ansi;
    // A name the code page holds arrives under that name; another under
    // the short name it was used through.
    if (AnsiFromWide(n.name.c_str(), ansi))
      EXPECT_EQ(WideRead(WideFromAnsi(out) + L"\\" + n.name), n.label);
    else
      EXPECT_EQ(ReadThrough(out + "\\" + UsedName(*Find(w, n.name))), n.label);
  }

  // Rename to a long name with blanks, and delete one of two names that
  // share a short stem: the other stays.
  std::string renamed = "Quarterly Report 2026 (final).txt";
  ASSERT_EQ(ForEachListedFile("\"Quarterly Report 2026.txt\"", base, &renamed, RenameAction), 1);
  EXPECT_EQ(ReadThrough(base + renamed), "blanks");
  EXPECT_FALSE(PathExists(base + "Quarterly Report 2026.txt"));
  ASSERT_EQ(ForEachListedFile("\"Project Plan.docx\"", base, nullptr, DeleteAction), 1);
  EXPECT_FALSE(PathExists(base + "Project Plan.docx"));
  EXPECT_EQ(ReadThrough(base + "Project Plan 2.docx"), "stem two");
  EXPECT_EQ(ReadThrough(GetTrashDir() + "\\Project Plan.docx"), "stem one");
}

TEST_F(LongNamesTest, PartialPatternsMatchLongNames) {
  HWND w = Open(dirTool_);
  DirWindow* dw = DirWindowOf(w);
  dw->view.fileSpec = "*.docx Quarterly*";
  ASSERT_EQ(RefreshDirWindow(w), 1);
  dw = DirWindowOf(w);
  std::vector<std::string> shown;
  for (const DirEntry& e : dw->entries) shown.push_back(ShownName(e));
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"Project Plan 2.docx", "Project Plan.docx",
                                             "Quarterly Report 2026.txt"}));
}

TEST_F(LongNamesTest, TheSwitchOffGivesTheShortNamesAgain) {
  SetIni("LongNames", "0");
  HWND w = Open(dirTool_);
  for (const DirEntry& e : DirWindowOf(w)->entries) {
    EXPECT_TRUE(e.longName.empty());
    EXPECT_LE(e.name.size(), 8u) << e.name;
    EXPECT_LE(e.extension.size(), 3u) << e.extension;
  }
  EXPECT_EQ(DirWindowOf(w)->nameChars, 0);
}

TEST_F(LongNamesTest, ToolsMadeFromAWindowKeepItsLongNamesAndShowItsLongPath) {
  const std::string folder = dir_ + "\\Tax Returns 2026";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  WriteFileText(folder + "\\Quarterly Report.txt", "q");
  HWND w = Open(dirTool_, false, folder);
  // The title shows the long path; the window works in the short one.
  wchar_t title[MAX_PATH] = {};
  GetWindowTextW(w, title, MAX_PATH);
  EXPECT_EQ(std::wstring(title), LongPathOf(folder));
  EXPECT_EQ(DirWindowPath(w).find("Tax Returns"), std::string::npos);

  std::vector<ToolHandle> before = DeskToolList(top_);
  DirWindowOf(w)->entries[0].selected = 1;
  Command(w, IDM_DIR_MAKEUSER);
  std::vector<std::string> made;
  for (ToolHandle h : DeskToolList(top_))
    if (std::find(before.begin(), before.end(), h) == before.end()) {
      Tool* t = LockTool(h);
      made.push_back(t->name + "|" + t->program + "|" + t->directory);
    }
  // Kept in the tool file in their long form, as the code page holds it.
  const std::string stored = StoredPathOf(folder);
  EXPECT_NE(stored.find("Tax Returns 2026"), std::string::npos);
  EXPECT_EQ(made, (std::vector<std::string>{"Quarterly Report.txt|" + stored +
                                            "\\Quarterly Report.txt|" + stored}));

  Command(w, IDM_DIR_MAKEDIR);
  Tool* dirTool = ToolOfWindow(DirWindowOf(w)->madeDirTool);
  ASSERT_NE(dirTool, nullptr);
  EXPECT_EQ(dirTool->directory, stored);
  EXPECT_EQ(LabelText(*dirTool), LongPathOf(folder));
}

// Gives the window a client area of the size asked for; the scroll bars
// that come and go with the size are allowed for.
void SetClientSize(HWND w, int width, int height) {
  for (int i = 0; i < 4; ++i) {
    RECT window{}, client{};
    GetWindowRect(w, &window);
    GetClientRect(w, &client);
    if (client.right == width && client.bottom == height) return;
    SetWindowPos(w, nullptr, 0, 0, window.right - window.left + width - client.right,
                 window.bottom - window.top + height - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Pixels of a part of the client area that are not the window's white.
int InkIn(HWND w, int x, int y, int width, int height) {
  int ink = 0;
  for (DWORD p : GrabPixels(w, x, y, width, height))
    if ((p & 0xFFFFFF) != 0xFFFFFF) ++ink;
  return ink;
}

// The Short view flows the names down the window and on into columns to
// the right, as many as fit, and scrolls sideways by whole columns.
TEST_F(LongNamesTest, TheShortViewFlowsNamesIntoColumnsThatFillTheWindow) {
  HWND w = Open(dirTool_);
  Command(w, IDM_DIR_SHORT);
  DirWindow* dw = DirWindowOf(w);
  ASSERT_EQ(dw->nameChars, kMaxNameColumn);
  SetWindowPos(w, nullptr, 20, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const int cw = g_shell.charWidth, lh = g_shell.lineHeight;
  const int pitch = (kMaxNameColumn + kNameColumnGap) * cw;
  // Four whole lines and a part, two columns and a part: the ten names
  // fill three columns, the third partly (two names).
  SetClientSize(w, 8 + 2 * pitch + 10 * cw, 4 * lh + lh / 2);
  UpdateWindow(w);
  RECT client{};
  GetClientRect(w, &client);
  ASSERT_EQ(client.bottom, 4 * lh + lh / 2);
  const LONG style = GetWindowLongA(w, GWL_STYLE);
  EXPECT_EQ(style & WS_VSCROLL, 0) << "no vertical bar: every line is filled";
  EXPECT_NE(style & WS_HSCROLL, 0) << "the third column lies beyond the window";
  int low = -1, high = -1;
  GetScrollRange(w, SB_HORZ, &low, &high);
  EXPECT_EQ(high, 1);

  // Ink in each cell of the two columns shown, none below the fourth line.
  const int firstX = cw + 1;
  for (int column = 0; column < 2; ++column)
    for (int row = 0; row < 4; ++row)
      EXPECT_GT(InkIn(w, firstX + column * pitch, row * lh, kMaxNameColumn * cw, lh), 0)
          << "column " << column << " row " << row;
  EXPECT_EQ(InkIn(w, 0, 4 * lh, client.right, client.bottom - 4 * lh), 0);

  // A click on the second name of the second column selects the sixth
  // entry; Right takes the cursor to the same line of the third column,
  // which scrolls into view, and selects it as Down would.
  POINT second{firstX + pitch + 2 * cw, lh + lh / 2};
  ClientToScreen(w, &second);
  UserMouse(second, MOUSEEVENTF_LEFTDOWN);
  UserMouse(second, MOUSEEVENTF_LEFTUP, 200);
  dw = DirWindowOf(w);
  EXPECT_EQ(Selected(w), std::vector<int>{5});
  EXPECT_EQ(dw->cursor, 6);
  SetForegroundWindow(w);
  UserKey(VK_RIGHT, 200);
  EXPECT_EQ(dw->cursor, 10);
  EXPECT_EQ(Selected(w), std::vector<int>{9});
  EXPECT_EQ(GetScrollPos(w, SB_HORZ), 1);
  // Now the third column stands second: its two names drawn, the rest of it
  // empty, the selected one inverted.
  EXPECT_GT(InkIn(w, firstX + pitch, 0, kMaxNameColumn * cw, lh), 0);
  EXPECT_GT(InkIn(w, firstX + pitch, lh, kMaxNameColumn * cw, lh), kMaxNameColumn * cw * lh / 2);
  EXPECT_EQ(InkIn(w, firstX + pitch, 2 * lh, kMaxNameColumn * cw, 2 * lh), 0);
  // Below the last name of that column a click hits nothing.
  POINT below{firstX + pitch + 2 * cw, 3 * lh + lh / 2};
  ClientToScreen(w, &below);
  UserMouse(below, MOUSEEVENTF_LEFTDOWN);
  UserMouse(below, MOUSEEVENTF_LEFTUP, 200);
  EXPECT_EQ(DirWindowOf(w)->cursor, 0);
  SaveWindowShot(w, "dirwin_longnames_short.bmp");

  // Three lines high: four columns of three, the last with one. The Long
  // view goes back to one name a line, with its vertical bar.
  SetClientSize(w, client.right, 3 * lh);
  EXPECT_EQ(ColumnCount(NameColumnsOf(*DirWindowOf(w))), 4);
  Command(w, IDM_DIR_LONG);
  EXPECT_NE(GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_EQ(DirWindowOf(w)->hScrollPos, 0);
}

// A volume with 8.3 names off can hold a name the code page lacks with no
// short name; Wine always makes one, so such an entry is made by hand.
TEST_F(LongNamesTest, ANameNoCommandCanReachIsRefusedPlainly) {
  HWND w = Open(dirTool_);
  DirWindow* dw = DirWindowOf(w);
  DirEntry& greek = const_cast<DirEntry&>(*Find(w, TableOfNames()[5].name));
  greek.unusable = true;
  greek.selected = 1;
  const std::size_t tools = DeskToolList(top_).size();
  BoxAnswerer answers({"OK"});
  Command(w, IDM_DIR_MAKEUSER);
  std::vector<BoxSeen> seen = answers.SeenWhenReturned();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].text.find("Mavlen cannot use this name."), std::string::npos);
  EXPECT_EQ(DeskToolList(top_).size(), tools);  // nothing made
  EXPECT_EQ(SelectionListText(dw->entries), "");
}

}  // namespace
