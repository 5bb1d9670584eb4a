// The shell's main window as a user meets it: its system menu, its label
// fonts, its error boxes and its orderly end.
#include "shell/app/mainwnd.h"

#include <string>
#include <vector>

#include "shell/core/errors.h"
#include "shell/core/labelfont.h"
#include "shell/resources/resource.h"
#include "tests/win/winrig.h"

namespace {

// Reads every item of the menu by position and returns its text, with a separator given as "-". A
// whole menu can then be compared as one list of strings. The text buffer starts zeroed, so an
// item that reports no text becomes an empty string.
std::vector<std::string> MenuTexts(HMENU menu) {
  std::vector<std::string> out;
  int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    char text[128] = {};
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_ID;
    mi.dwTypeData = text;
    mi.cch = sizeof text;
    GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &mi);
    // A separator carries no string, so the type bit is tested first and a fixed "-" stands in for
    // it.
    out.push_back((mi.fType & MFT_SEPARATOR) ? std::string("-") : std::string(text));
  }
  return out;
}

// Returns the last n entries, or all of them when the vector holds fewer. For example, 9 items and
// n = 7 give items 2 to 8. The std::min keeps the start iterator from going before begin().
std::vector<std::string> Tail(const std::vector<std::string>& v, size_t n) {
  return std::vector<std::string>(v.end() - static_cast<long>(std::min(n, v.size())), v.end());
}

struct FontSeen {
  std::string face;
  long height;
};

// Reads back the LOGFONT the font handle was made from. lfHeight is therefore the height that was
// asked for, not one measured on screen.
FontSeen Describe(HFONT f) {
  LOGFONTA lf{};
  GetObjectA(f, sizeof lf, &lf);
  return {lf.lfFaceName, lf.lfHeight};
}

class MainWindowTest : public ShellTest {};

// The shell's seven commands sit at the end of the system menu, below a separator. Only a shell
// made with true adds "&Exit Windows" in front of them, so the compared tail grows from 7 to 8.
TEST_F(MainWindowTest, SystemMenuOffersTheShellCommandsInOrder) {
  const std::vector<std::string> plain = {"-",           "A&bout...",   "&Arrange Tools",
                                          "&Save Tools", "&Load Tools", "&Memory Status",
                                          "&Blank Now"};
  HWND w = MakeShell(false);
  ASSERT_TRUE(w);
  std::vector<std::string> items = MenuTexts(GetSystemMenu(w, FALSE));
  EXPECT_EQ(Tail(items, 7), plain);
  // The whole menu is searched, not only the tail, so "&Exit Windows" may appear nowhere for a
  // shell made with false.
  for (const std::string& s : items) EXPECT_NE(s, "&Exit Windows");
  // The first shell is destroyed and its queued messages are run before a second shell is made in
  // the same test.
  DestroyWindow(w);
  DrainMessages();

  w = MakeShell(true);
  ASSERT_TRUE(w);
  std::vector<std::string> shellItems = MenuTexts(GetSystemMenu(w, FALSE));
  std::vector<std::string> expected = plain;
  expected.insert(expected.begin(), "&Exit Windows");
  EXPECT_EQ(Tail(shellItems, 8), expected);
}

// keys holds up to three name/value pairs written as settings; a pair left empty has a null name
// and is skipped. font is a pointer to a member of ShellState, so one loop can check either
// dirFont or nameFont.
struct FontCase {
  const char* keys[3][2];  // settings written before start-up
  const TextFont ShellState::*font;
  long height;
  const char* face;
  int color;
};

// The cases trace the repairs the shell is expected to make. For the directory font, no keys give
// Helv 10 yellow, while DFSize 0 or 99 gives 12. A DFColor of 400 gives white, and DFType 353 with
// DFColor 357 gives Tms Rmn blue. For the name font, a TFSize of 73 falls back to 12, and TFType
// 354 gives Helv.
TEST_F(MainWindowTest, LabelFontsComeFromSettingsWithTheirRepairs) {
  const FontCase cases[] = {
      {{{}, {}, {}}, &ShellState::dirFont, 10, "Helv", kColorYellow},
      {{{"DFSize", "0"}, {}, {}}, &ShellState::dirFont, 12, "Helv", kColorYellow},
      {{{"DFSize", "99"}, {"DFColor", "400"}, {}}, &ShellState::dirFont, 12, "Helv", kColorWhite},
      {{{"DFType", "353"}, {"DFColor", "357"}, {}},
       &ShellState::dirFont,
       10,
       "Tms Rmn",
       kColorBlue},
      {{{}, {}, {}}, &ShellState::nameFont, 12, "Helv", kColorWhite},
      {{{"TFType", "353"}, {"TFSize", "20"}, {}},
       &ShellState::nameFont,
       20,
       "Tms Rmn",
       kColorWhite},
      {{{"TFType", "354"}, {"TFColor", "355"}, {"TFSize", "73"}},
       &ShellState::nameFont,
       12,
       "Helv",
       kColorRed},
  };
  for (const FontCase& c : cases) {
    // Writing a null value deletes the key. All six font keys are cleared first, so each case sees
    // only the keys it sets itself.
    for (const char* key : {"DFSize", "DFType", "DFColor", "TFSize", "TFType", "TFColor"})
      WritePrivateProfileStringA("Mavlen", key, nullptr, ini_.c_str());
    for (const auto& kv : c.keys)
      if (kv[0]) SetIni(kv[0], kv[1]);
    HWND w = MakeShell();
    ASSERT_TRUE(w);
    // The case's member pointer picks which font of the global shell state is checked.
    const TextFont& f = g_shell.*(c.font);
    ASSERT_TRUE(f.font);
    FontSeen seen = Describe(f.font);
    EXPECT_EQ(seen.height, c.height) << c.face;
    EXPECT_EQ(seen.face, c.face);
    EXPECT_EQ(f.color, c.color);
    // f.height is the band height the shell keeps beside the font. It is only required to be
    // positive here, since the face actually chosen may measure differently.
    EXPECT_GT(f.height, 0);
    DestroyWindow(w);
    DrainMessages();
    // Once the window is gone the name font handle must be null, so each case's shell gives back
    // its fonts before the next case makes a new one.
    EXPECT_EQ(g_shell.nameFont.font, nullptr) << "fonts deleted at the end";
  }
}

TEST_F(MainWindowTest, StartUpCreatesTheWorkingDirectories) {
  ASSERT_TRUE(MakeShell());
  // The empty suffix checks the MAVLEN directory itself; the other five are expected inside it.
  for (const char* sub : {"", "\\IMAGES", "\\!TRASH", "\\HELP", "\\NOTES", "\\TOOLS"})
    EXPECT_TRUE(IsDirectory(temp_ / "MAVLEN" + sub)) << sub;
}

TEST_F(MainWindowTest, ErrorBoxesShowTheTableTextUnderTheErrorCaption) {
  ASSERT_TRUE(MakeShell());
  BoxAnswerer answers({"OK", "OK", "OK", "OK", "OK"});
  // Five errors are answered OK in turn. Every box is expected to carry the same caption and a
  // single OK button, whatever its text.
  ReportError(nullptr, 0, 1004);
  // The error number set before the first 1002 adds a line after the table text. The second 1002
  // shows the table text alone, so the number is used by only one report.
  SetLastErrorNumber(ERROR_FILE_NOT_FOUND);
  ReportError(nullptr, 0, 1002);
  ReportError(nullptr, 0, 1002);
  ReportError(nullptr, 0, 1029);
  ReportError("tool", 7, 999);
  std::vector<BoxSeen> seen = answers.Seen();
  ASSERT_EQ(seen.size(), 5u);
  for (const BoxSeen& b : seen) {
    EXPECT_EQ(b.caption, "Mavlen - Error");
    EXPECT_EQ(b.buttons, std::vector<std::string>{"OK"});
  }
  EXPECT_EQ(seen[0].text,
            "Mavlen's private memory is too low. You may have too many tools or open trees or "
            "directories.");
  const std::string dos = "DOS has had a problem doing something for us.";
  ASSERT_GT(seen[1].text.size(), dos.size() + 1);
  EXPECT_EQ(seen[1].text.substr(0, dos.size() + 1), dos + "\n");
  EXPECT_EQ(seen[2].text, dos) << "the error number is used once";
  EXPECT_EQ(seen[3].text, "Error 1029, undefined.");
  EXPECT_EQ(seen[4].text, "Error 999, undefined.\n\n(Source File: tool, Line 7)");
  EXPECT_TRUE(IsWindow(g_shell.mainWindow)) << "ordinary errors leave the shell running";
}

TEST_F(MainWindowTest, FailedAssertionEndsTheShellInOrder) {
  HWND w = MakeShell();
  ASSERT_TRUE(w);
  g_shell.settings = 3;
  SetState(kModified);
  SetCurrentDirectoryA(temp_.path().c_str());
  BoxAnswerer answers({"OK"});
  // The expected line is the one that follows, where SHELL_ASSERT stands. Nothing may be put
  // between these two lines.
  int line = __LINE__ + 1;
  bool held = SHELL_ASSERT(1 + 1 == 3, "desk");
  std::vector<BoxSeen> seen = answers.Seen();
  EXPECT_FALSE(held);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text.substr(0, 17), "Assertion Error!\n");
  EXPECT_NE(seen[0].text.find("\n\n(Source File: desk, Line " + std::to_string(line) + ")"),
            std::string::npos)
      << seen[0].text;
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(GetIni("Flags"), "3") << "changed state is written on the way out";
  char cwd[MAX_PATH];
  GetCurrentDirectoryA(sizeof cwd, cwd);
  EXPECT_STREQ(cwd, "C:\\");
}

// With kModified clear, Save Tools writes no Flags. Once the state is marked modified, it writes
// settings 2 and clears the mark again.
TEST_F(MainWindowTest, SaveToolsWithoutChangesWritesNothing) {
  HWND w = MakeShell();
  ASSERT_TRUE(w);
  g_shell.settings = 2;
  SendMessageA(w, WM_SYSCOMMAND, IDM_SYS_SAVETOOLS, 0);
  EXPECT_EQ(GetIni("Flags"), "");
  SetState(kModified);
  SendMessageA(w, WM_SYSCOMMAND, IDM_SYS_SAVETOOLS, 0);
  EXPECT_EQ(GetIni("Flags"), "2");
  EXPECT_FALSE(StateIs(kModified));
}

// Only a shell made with true asks before closing, with a box captioned "Mavlen". Cancel there
// keeps the window. A shell made with false is destroyed by WM_CLOSE at once.
TEST_F(MainWindowTest, ClosingAsTheWindowsShellAsksToEndTheSession) {
  HWND w = MakeShell(true);
  ASSERT_TRUE(w);
  BoxAnswerer answers({"Cancel"});
  SendMessageA(w, WM_CLOSE, 0, 0);
  std::vector<BoxSeen> seen = answers.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Mavlen");
  EXPECT_EQ(seen[0].text, "Are you sure you want to end your Windows session?");
  EXPECT_TRUE(IsWindow(w)) << "Cancel keeps the shell";

  DestroyWindow(w);
  DrainMessages();
  w = MakeShell(false);
  SendMessageA(w, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(w)) << "as an ordinary program, closing ends the shell";
}

TEST_F(MainWindowTest, TheMainWindowNeverOpens) {
  HWND w = MakeShell();
  ASSERT_TRUE(w);
  ShowWindow(w, SW_SHOWMINNOACTIVE);
  // The window is shown minimised; WM_QUERYOPEN is expected to answer 0, and SC_RESTORE must leave
  // it iconic.
  EXPECT_EQ(SendMessageA(w, WM_QUERYOPEN, 0, 0), 0);
  SendMessageA(w, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(IsIconic(w));
}

}  // namespace
