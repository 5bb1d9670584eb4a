// The Options tool as a user meets it: a tool dragged onto it opens that
// tool's options, a double-click opens the general options, from which the
// label fonts and the size of all tools are set; the Size tool's
// double-click opens the tool size dialog too. Every dialog is worked on
// the answering thread, and what it shows is read there.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "common/qxf.h"
#include "shell/app/mainwnd.h"
#include "shell/blanker/blanker.h"
#include "shell/core/images.h"
#include "shell/core/settings.h"
#include "shell/core/toolsize.h"
#include "shell/resources/resource.h"
#include "tests/win/dialogrig.h"
#include "tests/win/imagerig.h"
#include "tests/win/toolrig.h"

namespace {

// Colours of the test image and of the pixels looked for. kMagenta is what a TFColor of 361
// paints, as a later test shows.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A picture of a dialog once it has painted itself, kept as an artifact of
// the test run (the README shows the dialogs from these).
void KeepShot(HWND w, const std::string& name) {
  // The wait gives the dialog time to finish painting before the shot is taken.
  Sleep(300);
  SaveWindowShot(w, name);
}

// The inside of the stretched picture of a box of the default tool size
// (34 wide, a label band of `band` pixels above the picture), clear of
// every frame that a tool window or the preview draws around it.
std::vector<COLORREF> PictureInside(HWND w, int band) {
  // The square runs from (4, band+4) to (28, band+28). With a 12-pixel band that is (4, 16) to
  // (28, 40).
  return ClientPixels(w, RECT{4, band + 4, 28, band + 28});
}

// True as soon as one pixel equals c; an empty read gives false.
bool Holds(const std::vector<COLORREF>& pixels, COLORREF c) {
  for (COLORREF p : pixels)
    if (p == c) return true;
  return false;
}

bool AllOf(const std::vector<COLORREF>& pixels, COLORREF c) {
  for (COLORREF p : pixels)
    if (p != c) return false;
  // An empty read gives false, so a rectangle that could not be read never counts as all one
  // colour.
  return !pixels.empty();
}

class OptionsTest : public ToolTest {
 protected:
  // Each test starts with a "Top" desk and an Options tool on it at (700, 10). kModified is
  // cleared afterwards, so any change the dialogs make can be seen.
  void SetUp() override {
    ToolTest::SetUp();
    top_ = MakeDesk("Top", 1, 10, 10);
    opt_ = Make(ToolType::Opt, "Options", top_, 700, 10);
    ClearState(kModified);
  }
  void TearDown() override {
    // The general-options tests change the blanking time, so the blanker is disarmed before the
    // rig's own teardown.
    DisarmBlanker();
    ToolTest::TearDown();
  }

  // A user tool bound to a program, with texts in every field.
  ToolHandle User(const char* name, int x, int y, std::uint16_t display = 0,
                  const char* image = nullptr) {
    // Every text field is filled, e.g. arguments "-x" and directory "C:\WORK", so a test can see
    // whether a field is shown, kept or changed.
    ToolHandle h =
        CreateTool(g_shell.instance, "C:\\APPS\\EDIT.EXE", name, "C:\\WORK", "-x",
                   static_cast<std::uint16_t>(ToolType::File), display, top_, x, y, -1, -1, -1, -1,
                   1, image, "edit.txt", "NOTEPAD.EXE", "edit.hlp", "WINHELP.EXE");
    EXPECT_NE(h, 0u) << name;
    return h;
  }
  // The tool's corner dragged onto the Options tool and let go there.
  void DropOnOptions(ToolHandle h) {
    // The tool is let go 4 pixels inside the Options tool's top-left corner.
    RECT r = WinRect(opt_);
    Drag(h, POINT{r.left + 4, r.top + 4});
  }
  void DoubleClick(ToolHandle h) {
    RECT r = WinRect(h);
    // The double-click lands 5 pixels inside the tool's corner, on the tool's own window.
    Mouse(Win(h), WM_LBUTTONDBLCLK, MK_LBUTTON, POINT{r.left + 5, r.top + 5});
  }
  // A tool's size now.
  static SIZE Size(ToolHandle h) {
    RECT r = WinRect(h);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }

  DeskId top_ = 0;
  ToolHandle opt_ = 0;
};

// --- The tool options dialog ----------------------------------------------

const int kAllFields[] = {
    IDC_OPT_NAME,      IDC_OPT_IMAGE,    IDC_OPT_NOTESFILE, IDC_OPT_NOTEPROG,
    IDC_OPT_HELPFILE,  IDC_OPT_HELPPROG, IDC_OPT_PROGRAM,   IDC_OPT_DIRECTORY,
    IDC_OPT_ARGUMENTS, IDC_OPT_ICON,     IDC_OPT_SHOWNAME,  IDC_OPT_DIRNAME,
    IDC_OPT_RUNSHOW,   IDC_OPT_NOCHDIR,  IDC_OPT_STARTUP,   IDC_OPT_DESKCONTENTS};

// The result follows the order of kAllFields, so an expected list must be written in that order
// too.
std::vector<int> EnabledFields(HWND box) {
  std::vector<int> on;
  for (int id : kAllFields)
    if (Enabled(box, id)) on.push_back(id);
  return on;
}

TEST_F(OptionsTest, ATrashDroppedOnItMayChangeOnlyItsNameImageNotesAndShow) {
  ToolHandle trash = Make(ToolType::Trash, "Trash", top_, 200, 200);
  std::vector<int> enabled;
  bool barShown = true;
  std::string pictureName, name;
  // The answer runs while the box is up: it reads the enabled fields, the picture bar and the two
  // names, then leaves with Cancel.
  BoxAnswerer answers({"Cancel"}, {[&](HWND box) {
                        enabled = EnabledFields(box);
                        barShown = Shown(box, IDC_OPT_PICTURE);
                        pictureName = ItemText(box, IDC_OPT_PICTURENAME);
                        name = ItemText(box, IDC_OPT_NAME);
                      }});
  DropOnOptions(trash);
  std::vector<BoxSeen> seen = answers.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Options Tool");
  // A Trash tool may change only the eight fields that every tool may change. Its picture bar is
  // hidden and its picture name is "Trash". Cancel leaves the state unmodified.
  EXPECT_EQ(enabled,
            (std::vector<int>{IDC_OPT_NAME, IDC_OPT_IMAGE, IDC_OPT_NOTESFILE, IDC_OPT_NOTEPROG,
                              IDC_OPT_ICON, IDC_OPT_SHOWNAME, IDC_OPT_NOCHDIR, IDC_OPT_STARTUP}));
  EXPECT_FALSE(barShown);
  EXPECT_EQ(pictureName, "Trash");
  EXPECT_EQ(name, "Trash");
  EXPECT_FALSE(StateIs(kModified));
}

TEST_F(OptionsTest, EachKindOfToolOffersItsOwnFields) {
  struct Case {
    ToolType type;
    // Each case lists only the fields enabled beyond those eight. The loop below merges the two in
    // kAllFields order.
    std::vector<int> more;  // enabled beyond what every tool may change
  } cases[] = {
      {ToolType::Desk, {IDC_OPT_DESKCONTENTS}},
      {ToolType::Dir, {IDC_OPT_DIRECTORY, IDC_OPT_DIRNAME}},
      {ToolType::Tree, {IDC_OPT_DIRECTORY, IDC_OPT_DIRNAME}},
      {ToolType::Copy, {IDC_OPT_DIRECTORY}},
      {ToolType::File,
       {IDC_OPT_HELPFILE, IDC_OPT_HELPPROG, IDC_OPT_PROGRAM, IDC_OPT_DIRECTORY, IDC_OPT_ARGUMENTS,
        IDC_OPT_RUNSHOW}},
  };
  for (const Case& c : cases) {
    // The tool type's number is printed with any failure, to tell the cases apart.
    SCOPED_TRACE(static_cast<int>(c.type));
    // A Desk tool comes from a new desk, and a File tool from User with all its texts. The other
    // kinds are made with directory "C:\DATA".
    ToolHandle h = c.type == ToolType::Desk   ? DeskToolOf(MakeDesk("Drawer", top_, 200, 200))
                   : c.type == ToolType::File ? User("edit", 200, 200)
                                              : Make(c.type, "kind", top_, 200, 200, 0, "C:\\DATA");
    std::vector<int> enabled;
    std::string arguments;
    BoxAnswerer answers({"Cancel"}, {[&](HWND box) {
                          enabled = EnabledFields(box);
                          arguments = ItemText(box, IDC_OPT_ARGUMENTS);
                        }});
    DropOnOptions(h);
    ASSERT_EQ(answers.Seen().size(), 1u);
    std::vector<int> expected;
    for (int id : kAllFields) {
      bool always = id == IDC_OPT_NAME || id == IDC_OPT_IMAGE || id == IDC_OPT_NOTESFILE ||
                    id == IDC_OPT_NOTEPROG || id == IDC_OPT_ICON || id == IDC_OPT_SHOWNAME ||
                    id == IDC_OPT_NOCHDIR || id == IDC_OPT_STARTUP;
      if (always || std::find(c.more.begin(), c.more.end(), id) != c.more.end())
        expected.push_back(id);
    }
    EXPECT_EQ(enabled, expected);
    // The arguments of Dir and Tree tools are their windows' settings.
    EXPECT_EQ(arguments, c.type == ToolType::File ? "-x" : "");
  }
}

TEST_F(OptionsTest, AUserToolsImageHidesThePictureBarUntilTheFieldIsEmptied) {
  // An image file "RED", painted all red, is written into the image directory for the tool to
  // load.
  WriteFileText(ImagePath("RED"), FileBytes(DisplayImage(kRed)));
  ToolHandle tool = User("edit", 200, 200, WithPictureIndex(0, 7), "RED");
  ASSERT_NE(LockTool(tool)->picture, nullptr);
  // What a tool of the same built-in picture shows, to compare with.
  ToolHandle grid = User("", 300, 400, WithPictureIndex(0, 7));
  UpdateWindow(Win(grid));
  const int band = g_shell.nameFont.height;
  std::vector<COLORREF> gridPicture = PictureInside(Win(grid), band);
  ASSERT_FALSE(Holds(gridPicture, kRed));

  struct State {
    std::string image, pictureName;
    bool bar = false;
    std::vector<COLORREF> preview;
  } before, after;
  auto read = [&](HWND box, State& s) {
    s.image = ItemText(box, IDC_OPT_IMAGE);
    s.pictureName = ItemText(box, IDC_OPT_PICTURENAME);
    s.bar = Shown(box, IDC_OPT_PICTURE);
    // The same band offset is used for the tool window and the preview, so both squares cover the
    // same part of the picture.
    s.preview = PictureInside(GetDlgItem(box, IDC_OPT_PREVIEW), band);
  };
  BoxAnswerer answers({"OK"}, {[&](HWND box) {
                        // The preview is made to paint before its pixels are read.
                        UpdateWindow(GetDlgItem(box, IDC_OPT_PREVIEW));
                        read(box, before);
                        KeepShot(box, "options-tool-image.bmp");
                        // Emptying the image field while the box is up is expected to bring back
                        // the bar, show "Grid" and repaint the preview from built-in picture 7.
                        TypeInto(box, IDC_OPT_IMAGE, "");
                        read(box, after);
                      }});
  DropOnOptions(tool);
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(before.image, "RED");
  EXPECT_FALSE(before.bar);
  EXPECT_TRUE(AllOf(before.preview, kRed));
  EXPECT_EQ(after.image, "");
  EXPECT_TRUE(after.bar);
  EXPECT_EQ(after.pictureName, "Grid");
  EXPECT_EQ(after.preview, gridPicture);
  Tool* t = LockTool(tool);
  // OK drops the loaded picture but keeps index 7 in the display bits, and marks the state
  // modified.
  EXPECT_EQ(t->picture, nullptr);
  EXPECT_EQ(PictureIndex(t->display), 7);
  EXPECT_TRUE(StateIs(kModified));
}

// The bar runs from 0 to 55, one step per line and ten per page. Starting at 50 ("Calendar"),
// PAGEDOWN stops at 55 and LINEUP gives 54. PAGEUP then gives 44, TOP gives 0, and LINEUP at 0
// stays 0. THUMBTRACK 33 moves at once, and ENDSCROLL leaves it there. BOTTOM gives 55, and
// THUMBPOSITION 2 ends on "Program", which OK keeps.
TEST_F(OptionsTest, ThePictureBarStepsThroughTheBuiltInPicturesWithinTheirRange) {
  ToolHandle tool = User("pictures", 200, 200, WithPictureIndex(0, 50));
  struct Step {
    int code, thumb;
    int position;
    const char* name;
  } steps[] = {
      {SB_PAGEDOWN, 0, 55, "WinWord"}, {SB_PAGEDOWN, 0, 55, "WinWord"},
      {SB_PAGEDOWN, 0, 55, "WinWord"}, {SB_PAGEDOWN, 0, 55, "WinWord"},
      {SB_LINEUP, 0, 54, "Floppy"},    {SB_PAGEUP, 0, 44, "Pbrush"},
      {SB_TOP, 0, 0, "File"},          {SB_LINEUP, 0, 0, "File"},
      {SB_PAGEDOWN, 0, 10, "Music"},   {SB_THUMBTRACK, 33, 33, "Msdos"},
      {SB_ENDSCROLL, 0, 33, "Msdos"},  {SB_BOTTOM, 0, 55, "WinWord"},
      {SB_LINEDOWN, 0, 55, "WinWord"}, {SB_THUMBPOSITION, 2, 2, "Program"},
  };
  std::string first;
  std::vector<std::pair<int, std::string>> shown;
  std::string shot = "options-tool.bmp";
  BoxAnswerer answers({"OK"}, {[&](HWND box) {
                        first = ItemText(box, IDC_OPT_PICTURENAME);
                        KeepShot(box, shot);
                        for (const Step& s : steps) {
                          Scroll(box, IDC_OPT_PICTURE, s.code, s.thumb);
                          shown.emplace_back(ScrollPosition(box, IDC_OPT_PICTURE),
                                             ItemText(box, IDC_OPT_PICTURENAME));
                        }
                      }});
  DropOnOptions(tool);
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(first, "Calendar");
  ASSERT_EQ(shown.size(), std::size(steps));
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown[i].first, steps[i].position);
    EXPECT_EQ(shown[i].second, steps[i].name);
  }
  EXPECT_EQ(PictureIndex(LockTool(tool)->display), 2);
}

TEST_F(OptionsTest, TheRunStateButtonCyclesThroughItsThreeWords) {
  ToolHandle tool = User("edit", 200, 200);
  std::vector<std::string> words;
  std::vector<int> states;
  // The button starts on "Default", and each click moves one word along, wrapping after
  // "Fullscreen". Its check states follow the words: Iconic 1, Fullscreen 2, Default 0. Four
  // clicks end on Iconic, which OK stores.
  BoxAnswerer answers({"OK"}, {[&](HWND box) {
                        words.push_back(ItemText(box, IDC_OPT_RUNSHOW));
                        for (int i = 0; i < 4; ++i) {
                          Click(box, IDC_OPT_RUNSHOW);
                          words.push_back(ItemText(box, IDC_OPT_RUNSHOW));
                          states.push_back(CheckState(box, IDC_OPT_RUNSHOW));
                        }
                      }});
  DropOnOptions(tool);
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(words,
            (std::vector<std::string>{"Default", "Iconic", "Fullscreen", "Default", "Iconic"}));
  EXPECT_EQ(states, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(RunShowOf(*LockTool(tool)), RunShow::Iconic);
}

TEST_F(OptionsTest, AToolLeftShowingNothingShowsItsPictureAndName) {
  ToolHandle tool = User("edit", 200, 200);
  SIZE before = Size(tool);
  int dirName = -1;
  bool dirNameEnabled = true;
  std::vector<int> afterClicks;
  // Both show boxes start unchecked. After clicking both, the test expects both unchecked again,
  // so the tool cannot be left showing nothing. The directory-name box stays unchecked and
  // disabled for this File tool.
  BoxAnswerer answers(
      {"OK"}, {[&](HWND box) {
        dirName = CheckState(box, IDC_OPT_DIRNAME);
        dirNameEnabled = Enabled(box, IDC_OPT_DIRNAME);
        Click(box, IDC_OPT_ICON);
        Click(box, IDC_OPT_SHOWNAME);
        afterClicks = {CheckState(box, IDC_OPT_ICON), CheckState(box, IDC_OPT_SHOWNAME)};
      }});
  DropOnOptions(tool);
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(dirName, BST_UNCHECKED);
  EXPECT_FALSE(dirNameEnabled);
  EXPECT_EQ(afterClicks, (std::vector<int>{BST_UNCHECKED, BST_UNCHECKED}));
  Tool* t = LockTool(tool);
  EXPECT_FALSE(HasDisplay(*t, kNoIcon));
  EXPECT_FALSE(HasDisplay(*t, kNoName));
  // OK saves a tool that shows icon and name, has kNoDirName set and keeps its size.
  EXPECT_TRUE(HasDisplay(*t, kNoDirName));
  EXPECT_EQ(Size(tool).cx, before.cx);
  EXPECT_EQ(Size(tool).cy, before.cy);
}

TEST_F(OptionsTest, CancelAfterChangesLeavesTheToolAsItWas) {
  WriteFileText(ImagePath("RED"), FileBytes(DisplayImage(kRed)));
  ToolHandle tool = User("edit", 200, 200, WithPictureIndex(0, 3));
  Tool before = *LockTool(tool);
  RECT rect = WinRect(tool);
  // Every kind of edit is made, including loading an image and clearing it again. Cancel must
  // still leave the texts, bits, picture, rectangle and modified state as they were.
  BoxAnswerer answers(
      {"Cancel"}, {[&](HWND box) {
        TypeInto(box, IDC_OPT_NAME, "renamed");
        TypeInto(box, IDC_OPT_PROGRAM, "C:\\OTHER.EXE");
        TypeInto(box, IDC_OPT_IMAGE, "RED");
        TypeInto(box, IDC_OPT_IMAGE, "");
        Scroll(box, IDC_OPT_PICTURE, SB_PAGEDOWN);
        for (int id : {IDC_OPT_ICON, IDC_OPT_NOCHDIR, IDC_OPT_STARTUP, IDC_OPT_RUNSHOW})
          Click(box, id);
      }});
  DropOnOptions(tool);
  ASSERT_EQ(answers.Seen().size(), 1u);
  Tool* t = LockTool(tool);
  EXPECT_EQ(t->name, before.name);
  EXPECT_EQ(t->program, before.program);
  EXPECT_EQ(t->kind, before.kind);
  EXPECT_EQ(t->display, before.display);
  EXPECT_EQ(t->picture, nullptr);
  RECT now = WinRect(tool);
  EXPECT_TRUE(EqualRect(&now, &rect));
  EXPECT_FALSE(StateIs(kModified));
}

TEST_F(OptionsTest, ADeskToolOffersToRunItsContents) {
  ToolHandle desk = DeskToolOf(MakeDesk("Drawer", top_, 200, 200));
  // The bit is set straight on the record, so the box should open checked.
  LockTool(desk)->kind |= kRunDeskContents;
  int checked = -1;
  bool enabled = false;
  BoxAnswerer answers({"OK"}, {[&](HWND box) {
                        checked = CheckState(box, IDC_OPT_DESKCONTENTS);
                        enabled = Enabled(box, IDC_OPT_DESKCONTENTS);
                        Click(box, IDC_OPT_DESKCONTENTS);
                      }});
  DropOnOptions(desk);
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(checked, BST_CHECKED);
  // Clicking the enabled box unchecks it, and OK clears the bit and marks the state modified.
  EXPECT_EQ(LockTool(desk)->kind & kRunDeskContents, 0);
  EXPECT_TRUE(StateIs(kModified));
}

TEST_F(OptionsTest, OkKeepsTheTextsAsTypedWithinTheirLimits) {
  ToolHandle tool = User("edit", 200, 200);
  SIZE before = Size(tool);
  const std::string longName = "a name longer than twenty-nine characters";
  BoxAnswerer answers({"OK"}, {[&](HWND box) {
                        TypeInto(box, IDC_OPT_NAME, longName);
                        TypeInto(box, IDC_OPT_PROGRAM, "C:\\APPS\\WRITE.EXE");
                        TypeInto(box, IDC_OPT_DIRECTORY, "");
                        TypeInto(box, IDC_OPT_ARGUMENTS, "??");
                        TypeInto(box, IDC_OPT_NOTESFILE, "write.txt");
                        TypeInto(box, IDC_OPT_NOTEPROG, "");
                        TypeInto(box, IDC_OPT_HELPFILE, "write.hlp");
                        TypeInto(box, IDC_OPT_HELPPROG, "VIEW.EXE");
                        Click(box, IDC_OPT_NOCHDIR);
                        Click(box, IDC_OPT_STARTUP);
                      }});
  DropOnOptions(tool);
  ASSERT_EQ(answers.Seen().size(), 1u);
  Tool* t = LockTool(tool);
  EXPECT_EQ(t->name, longName.substr(0, 29));
  EXPECT_EQ(t->program, "C:\\APPS\\WRITE.EXE");
  EXPECT_EQ(t->directory, "");
  EXPECT_EQ(t->arguments, "??");
  EXPECT_EQ(t->notesFile, "write.txt");
  EXPECT_EQ(t->notesProgram, "");
  EXPECT_EQ(t->helpFile, "write.hlp");
  EXPECT_EQ(t->helpProgram, "VIEW.EXE");
  EXPECT_NE(t->kind & kNoChdir, 0);
  EXPECT_NE(t->kind & kRunOnStartup, 0);
  EXPECT_TRUE(StateIs(kModified));
  char title[64] = {};
  GetWindowTextA(Win(tool), title, sizeof title);
  EXPECT_EQ(title, longName.substr(0, 29));
  // The longer name widens the tool, which stays where it was.
  EXPECT_GT(Size(tool).cx, before.cx);
  EXPECT_EQ(Corner(tool).x, 200);
  EXPECT_EQ(Corner(tool).y, 200);
}

// --- The general options --------------------------------------------------

TEST_F(OptionsTest, ChangeOptionsToolEditsTheOptionsToolItselfAndTheGeneralOptionsStay) {
  std::string caption, name;
  bool nested = false, generalStays = false;
  // Double-clicking the Options tool opens "General Options". From it the nested "Change Options
  // Tool" edits the Options tool itself and is left with OK. The general box stays visible, and
  // its own Cancel does not undo the rename to "Settings".
  BoxAnswerer answers({"Cancel"}, {[&](HWND box) {
                        caption = ReadBox(box).caption;
                        nested = WorkNestedBox(box, "Change Options Tool", [&](HWND options) {
                          name = ItemText(options, IDC_OPT_NAME);
                          TypeInto(options, IDC_OPT_NAME, "Settings");
                          PressButton(options, "OK");
                        });
                        generalStays = IsWindowVisible(box) != FALSE;
                      }});
  DoubleClick(opt_);
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(caption, "General Options");
  EXPECT_TRUE(nested);
  EXPECT_EQ(name, "Options");
  EXPECT_TRUE(generalStays);
  EXPECT_EQ(LockTool(opt_)->name, "Settings");
}

TEST_F(OptionsTest, GeneralOptionsOkWritesTheSettingsTyped) {
  SetIni("NoteProg", "PAD.EXE");
  std::string newDir = temp_ / "SHELL2";
  std::map<int, std::string> shown;
  BoxAnswerer answers(
      {"OK"}, {[&](HWND box) {
        for (int id : {IDC_GEN_BLANKING, IDC_GEN_SHELLDIR, IDC_OPT_HELPPROG, IDC_OPT_NOTEPROG})
          shown[id] = ItemText(box, id);
        KeepShot(box, "options-general.bmp");
        TypeInto(box, IDC_GEN_BLANKING, "45");
        TypeInto(box, IDC_GEN_SHELLDIR, newDir);
        TypeInto(box, IDC_OPT_HELPPROG, "HELPER.EXE");
        TypeInto(box, IDC_OPT_NOTEPROG, "");
      }});
  DoubleClick(opt_);
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(shown[IDC_GEN_BLANKING], "300");
  EXPECT_EQ(shown[IDC_GEN_SHELLDIR], temp_ / "MAVLEN");
  EXPECT_EQ(shown[IDC_OPT_HELPPROG], "NOTEPAD.EXE");
  EXPECT_EQ(shown[IDC_OPT_NOTEPROG], "PAD.EXE");
  // OK writes the blanking time, the new directory, which gets a HELP subdirectory, and the help
  // program. The empty note-program field leaves PAD.EXE in place. A non-zero blanking time keeps
  // Blank Now enabled.
  EXPECT_EQ(GetIni("Blanking"), "45");
  EXPECT_EQ(GetIni("MavlenDir"), newDir);
  EXPECT_TRUE(IsDirectory(newDir + "\\HELP"));
  EXPECT_EQ(GetIni("HelpProg"), "HELPER.EXE");
  EXPECT_EQ(GetIni("NoteProg"), "PAD.EXE");
  UINT blankNow =
      GetMenuState(GetSystemMenu(g_shell.mainWindow, FALSE), IDM_SYS_BLANKNOW, MF_BYCOMMAND);
  EXPECT_EQ(blankNow & (MF_GRAYED | MF_DISABLED), 0u);
}

TEST_F(OptionsTest, AnEmptyDirectoryFieldLeavesMavlenDirAndZeroStopsTheBlanker) {
  std::string dir = GetIni("MavlenDir");
  BoxAnswerer answers({"OK"}, {[&](HWND box) {
                        TypeInto(box, IDC_GEN_BLANKING, "0");
                        TypeInto(box, IDC_GEN_SHELLDIR, "");
                      }});
  DoubleClick(opt_);
  ASSERT_EQ(answers.Seen().size(), 1u);
  // An empty directory field leaves MavlenDir as it was, and blanking 0 is written and greys out
  // Blank Now.
  EXPECT_EQ(GetIni("MavlenDir"), dir);
  EXPECT_EQ(GetIni("Blanking"), "0");
  UINT blankNow =
      GetMenuState(GetSystemMenu(g_shell.mainWindow, FALSE), IDM_SYS_BLANKNOW, MF_BYCOMMAND);
  EXPECT_EQ(blankNow & (MF_GRAYED | MF_DISABLED), UINT(MF_GRAYED | MF_DISABLED));
}

TEST_F(OptionsTest, TrashBoxesFlipTheirFlagsAtOnceAndCancelKeepsThem) {
  g_shell.settings = 0;
  std::vector<int> states;
  // With settings 0 both boxes open checked. One click unchecks Trash, and two clicks leave Ask
  // Remove checked.
  BoxAnswerer answers({"Cancel"}, {[&](HWND box) {
                        states.push_back(CheckState(box, IDC_GEN_TRASH));
                        states.push_back(CheckState(box, IDC_GEN_ASKREMOVE));
                        Click(box, IDC_GEN_TRASH);
                        states.push_back(CheckState(box, IDC_GEN_TRASH));
                        Click(box, IDC_GEN_ASKREMOVE);
                        Click(box, IDC_GEN_ASKREMOVE);
                        states.push_back(CheckState(box, IDC_GEN_ASKREMOVE));
                      }});
  DoubleClick(opt_);
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(states, (std::vector<int>{BST_CHECKED, BST_CHECKED, BST_UNCHECKED, BST_CHECKED}));
  // The flags change on each click, so even after Cancel, settings holds kTrashManagementOff and
  // the state is modified, while no setting is written.
  EXPECT_EQ(g_shell.settings, unsigned(kTrashManagementOff));
  EXPECT_TRUE(StateIs(kModified));
  EXPECT_EQ(GetIni("Blanking"), "");  // Cancel wrote nothing
  // g_shell is shared by every test in the process, so the flags are put back.
  g_shell.settings = 0;
}

// --- Tool size ------------------------------------------------------------

TEST_F(OptionsTest, TheSizeToolsDoubleClickSetsTheSizeOfAllTools) {
  ToolHandle size = Make(ToolType::Size, "Size", top_, 700, 200);
  ToolHandle picture = User("", 200, 200, kNoName | kNoDirName);
  ToolHandle named = User("edit", 300, 200);
  std::string caption, shownSize, shownExtra;
  // The Size tool's double-click opens the size dialog, showing size 32 and extra 0.
  BoxAnswerer answers({"OK"}, {[&](HWND box) {
                        caption = ReadBox(box).caption;
                        shownSize = ItemText(box, IDC_SIZE_SIZE);
                        shownExtra = ItemText(box, IDC_SIZE_EXTRA);
                        KeepShot(box, "options-size.bmp");
                        TypeInto(box, IDC_SIZE_SIZE, "5");
                        TypeInto(box, IDC_SIZE_EXTRA, "2");
                      }});
  DoubleClick(size);
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(caption, "Set Size of All Tools");
  EXPECT_EQ(shownSize, "32");
  EXPECT_EQ(shownExtra, "0");
  // The typed 5 is expected to become a size of 8. A picture-only tool is then 8 + 2 + 2 = 12
  // square, and a named tool 8 + band + 2 high.
  EXPECT_EQ(g_shell.toolSize, 8);
  EXPECT_EQ(g_shell.toolExtraSize, 2);
  EXPECT_EQ(GetIni("ToolSize"), "8");
  EXPECT_EQ(GetIni("ToolExtraSize"), "2");
  EXPECT_EQ(Size(picture).cx, 8 + 2 + 2);
  EXPECT_EQ(Size(picture).cy, 8 + 2 + 2);
  EXPECT_EQ(Size(named).cy, 8 + g_shell.nameFont.height + 2);
}

TEST_F(OptionsTest, SetToolSizeWithoutAChangeWritesNothingAndTouchesNoTool) {
  ToolHandle tool = User("edit", 200, 200);
  SetWindowPos(Win(tool), nullptr, 0, 0, 77, 55, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  bool nested = false;
  // The nested dialog is given the size it already shows. OK then writes neither key and leaves
  // the tool at the 77 by 55 set on it by hand.
  BoxAnswerer answers({"Cancel"}, {[&](HWND box) {
                        nested = WorkNestedBox(box, "Set Tool Size", [](HWND sizes) {
                          TypeInto(sizes, IDC_SIZE_SIZE, "32");
                          PressButton(sizes, "OK");
                        });
                      }});
  DoubleClick(opt_);
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_TRUE(nested);
  EXPECT_EQ(GetIni("ToolSize"), "");
  EXPECT_EQ(GetIni("ToolExtraSize"), "");
  EXPECT_EQ(Size(tool).cx, 77);
  EXPECT_EQ(Size(tool).cy, 55);
}

// --- Fonts ----------------------------------------------------------------

TEST_F(OptionsTest, FontSizesOutsideOneToSeventyTwoBecomeTwelve) {
  ToolHandle tool = User("edit", 200, 200);
  struct Case {
    const char* typed;
    int size;
  } cases[] = {{"0", 12}, {"99", 12}, {"-5", 12}, {"x", 12}, {"20", 20}, {"123", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    bool nested = false;
    BoxAnswerer answers({"Cancel"}, {[&](HWND box) {
                          nested = WorkNestedBox(box, "Tool Name Font", [&](HWND font) {
                            TypeInto(font, IDC_FONT_SIZE, c.typed);
                            PressButton(font, "OK");
                          });
                        }});
    DoubleClick(opt_);
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_TRUE(nested);
    EXPECT_EQ(GetIni("TFSize"), std::to_string(c.size));
    EXPECT_EQ(g_shell.nameFont.height, c.size);
    EXPECT_EQ(Size(tool).cy, 32 + c.size + 2);
  }
}

TEST_F(OptionsTest, AMagentaNameFontShowsNoColourAndBecomesWhite) {
  // As start-up makes it from a TFColor of 361 in WIN.INI.
  SetIni("TFColor", "361");
  // The name font is made as start-up would make it from these settings, so the tool below paints
  // its name in magenta.
  ASSERT_EQ(MakeTextFont(g_shell.mainWindow, 12, 352, 361, g_shell.nameFont), 1);
  // A name of wide letters fills the band with text pixels, so its colour is sure to be found
  // there.
  ToolHandle tool = User("WWWWWW", 200, 200);
  RelayoutTool(*LockTool(tool));
  UpdateWindow(Win(tool));
  // The band is the top strip of the tool, name-font high, 3 pixels in from each side.
  RECT band{3, 0, Size(tool).cx - 3, g_shell.nameFont.height};
  EXPECT_TRUE(Holds(ClientPixels(Win(tool), band), kMagenta));

  std::vector<int> colours;
  bool nested = false;
  BoxAnswerer answers({"Cancel"}, {[&](HWND box) {
                        nested = WorkNestedBox(box, "Tool Name Font", [&](HWND font) {
                          for (int id = 355; id <= 360; ++id)
                            if (CheckState(font, id) == BST_CHECKED) colours.push_back(id);
                          PressButton(font, "OK");
                        });
                      }});
  DoubleClick(opt_);
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_TRUE(nested);
  // No colour box from 355 to 360 is checked for 361. OK writes 359 and the name repaints in
  // white.
  EXPECT_TRUE(colours.empty());
  EXPECT_EQ(GetIni("TFColor"), "359");
  EXPECT_EQ(g_shell.nameFont.color, 359);
  UpdateWindow(Win(tool));
  std::vector<COLORREF> after = ClientPixels(Win(tool), band);
  EXPECT_FALSE(Holds(after, kMagenta));
  EXPECT_TRUE(Holds(after, kWhite));
}

TEST_F(OptionsTest, TheDirectoryFontTakesTheFaceColourAndSizeClicked) {
  int helv = -1, tms = -1, white = -1, blue = -1;
  std::string size;
  BoxAnswerer answers({"Cancel"}, {[&](HWND box) {
                        // With no DF keys set, the box shows size 12 and white (359) checked.
                        // Clicking Tms Rmn and 357 moves the radio checks.
                        WorkNestedBox(box, "Directory Font", [&](HWND font) {
                          size = ItemText(font, IDC_FONT_SIZE);
                          white = CheckState(font, 359);
                          KeepShot(font, "options-font.bmp");
                          Click(font, IDC_FONT_TMSRMN);
                          Click(font, 357);
                          helv = CheckState(font, IDC_FONT_HELV);
                          tms = CheckState(font, IDC_FONT_TMSRMN);
                          blue = CheckState(font, 357);
                          // White is read again only if it started checked; otherwise -1 is
                          // stored, so the expectation below fails.
                          white = white == BST_CHECKED ? CheckState(font, 359) : -1;
                          TypeInto(font, IDC_FONT_SIZE, "14");
                          PressButton(font, "OK");
                        });
                      }});
  DoubleClick(opt_);
  ASSERT_EQ(answers.Seen().size(), 1u);
  // Missing keys start from the tool name font's defaults.
  EXPECT_EQ(size, "12");
  EXPECT_EQ(white, BST_UNCHECKED);
  EXPECT_EQ(helv, BST_UNCHECKED);
  EXPECT_EQ(tms, BST_CHECKED);
  EXPECT_EQ(blue, BST_CHECKED);
  // OK writes all three DF keys, the face as 353 and the colour as 357, and leaves the TF keys
  // untouched.
  EXPECT_EQ(GetIni("DFSize"), "14");
  EXPECT_EQ(GetIni("DFType"), "353");
  EXPECT_EQ(GetIni("DFColor"), "357");
  EXPECT_EQ(GetIni("TFSize"), "");
  // Asked for 14 pixels of "Tms Rmn"; the face standing in for it may
  // measure a pixel more, and the band takes what it measures.
  LOGFONTA made{};
  ASSERT_TRUE(GetObjectA(g_shell.dirFont.font, sizeof made, &made));
  EXPECT_STREQ(made.lfFaceName, "Tms Rmn");
  EXPECT_EQ(made.lfHeight, 14);
  // 0xF0 keeps the family bits of lfPitchAndFamily and drops the pitch bits.
  EXPECT_EQ(made.lfPitchAndFamily & 0xF0, FF_ROMAN);
  EXPECT_GE(g_shell.dirFont.height, 14);
  EXPECT_LE(g_shell.dirFont.height, 15);
  EXPECT_EQ(g_shell.dirFont.color, 357);
}

}  // namespace
