/*
 * Builds tools. CreateTool checks the tool limit, then CreateToolUnlimited packs the texts into a
 * ToolLine, makes the record, loads its picture, creates its window and shows it; a failed window
 * undoes the record. Copies, user-added file tools, directory tools and desk tools all go through
 * CreateTool with -1 for every coordinate, so each new window is placed automatically.
 * FinishUserTool then attaches a help file and an image found by the program's base name.
 */
#include "shell/core/maketool.h"

#include "common/paths.h"
#include "common/textfmt.h"
#include "common/winutil.h"
#include "shell/core/cmdtail.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/images.h"
#include "shell/core/placement.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolrecord.h"
#include "shell/core/toolsize.h"
#include "shell/core/toolwnd.h"

namespace {

constexpr int kFlashNewTool = 20;

// A null text becomes an empty one.
std::string Text(const char* s) { return s ? std::string(s) : std::string(); }

DeskId ParentOf(DeskId desk) { return DeskRelative(desk, DeskRelation::Parent); }

}  // namespace

ToolHandle CreateTool(HINSTANCE instance, const char* program, const char* name,
                      const char* directory, const char* arguments, std::uint16_t kind,
                      std::uint16_t display, DeskId desk, int x, int y, int left, int right,
                      int top, int bottom, DeskId parentDesk, const char* image,
                      const char* notesFile, const char* notesProgram, const char* helpFile,
                      const char* helpProgram) {
  // CreateToolUnlimited, called directly, skips this check.
  if (ToolCount() > kToolLimit) {
    ReportError(nullptr, 0, IDS_MSG_TOO_MANY_TOOLS);
    return 0;
  }
  return CreateToolUnlimited(instance, program, name, directory, arguments, kind, display, desk, x,
                             y, left, right, top, bottom, parentDesk, image, notesFile,
                             notesProgram, helpFile, helpProgram);
}

ToolHandle CreateToolUnlimited(HINSTANCE instance, const char* program, const char* name,
                               const char* directory, const char* arguments, std::uint16_t kind,
                               std::uint16_t display, DeskId desk, int x, int y, int left,
                               int right, int top, int bottom, DeskId parentDesk, const char* image,
                               const char* notesFile, const char* notesProgram,
                               const char* helpFile, const char* helpProgram) {
  ToolLine l;
  l.program = Text(program);
  l.name = Text(name);
  l.directory = Text(directory);
  l.arguments = Text(arguments);
  l.kind = kind;
  l.display = display;
  l.desk = desk;
  l.parentDesk = parentDesk;
  // The record stores 16-bit coordinates; -1 survives the narrowing and later makes
  // CreateToolWindow call AutoPlace.
  l.x = static_cast<std::int16_t>(x);
  l.y = static_cast<std::int16_t>(y);
  l.left = static_cast<std::int16_t>(left);
  l.right = static_cast<std::int16_t>(right);
  l.top = static_cast<std::int16_t>(top);
  l.bottom = static_cast<std::int16_t>(bottom);
  l.notesFile = Text(notesFile);
  l.notesProgram = Text(notesProgram);
  l.helpFile = Text(helpFile);
  l.helpProgram = Text(helpProgram);
  // Only a missing slot is told to the user; any other failure of the record returns 0 silently.
  RecordFailure why = RecordFailure::None;
  ToolHandle h = MakeToolRecord(l, &why);
  Tool* t = LockTool(h);
  if (!t) {
    if (why == RecordFailure::NoSlot) ReportError(nullptr, 0, IDS_MSG_PRIVATE_MEMORY);
    return 0;
  }
  // A picture that fails to load is reported by LoadToolImage, and the tool is still made without
  // one.
  if (image && *image) t->picture = LoadToolImage(image);
  if (!CreateToolWindow(instance, *t)) {
    UnmakeToolRecord(h);
    return 0;
  }
  HWND w = WindowOf(*t);
  // The hidden display flag alone chooses between SW_HIDE and a normal show.
  ShowWindow(w, HasDisplay(*t, kHidden) ? SW_HIDE : SW_SHOWNORMAL);
  UpdateWindow(w);
  return h;
}

int CreateToolWindow(HINSTANCE instance, Tool& tool) {
  // Made where and as large as it will be shown: a window moved after its
  // creation costs the display a second round trip, for each of hundreds
  // of tools at start-up.
  PixelSize s = ToolWindowSize(tool);
  // The size is taken first, and a tool whose x is -1 is then given a place.
  if (tool.x == -1) AutoPlace(tool);
  HWND w = CreateWindowExA(WS_EX_ACCEPTFILES, kToolClass, tool.name.c_str(), WS_POPUP, tool.x,
                           tool.y, s.cx, s.cy, g_shell.mainWindow, nullptr, instance, nullptr);
  if (!w) return 0;
  tool.window = w;
  // The tool's self handle goes into the window's first extra slot, binding the window to its
  // record.
  SetWindowLongPtrA(w, 0, static_cast<LONG_PTR>(tool.self));
  return 1;
}

ToolHandle CopyTool(const Tool& source) {
  // Copied first: the new tool may move the source's texts around.
  Tool s = source;
  bool desk = IsType(s, ToolType::Desk);
  // The picture is passed by name, so CreateTool loads it again and the cache adds one reference
  // rather than sharing the pointer.
  std::string image = s.picture ? ImageNameOf(static_cast<HBITMAP>(s.picture)) : std::string();
  // The copy is placed anew (-1 coordinates) under the parent of the source's desk, and a desk
  // tool's copy gets desk 0.
  return CreateTool(g_shell.instance, s.program.c_str(), s.name.c_str(), s.directory.c_str(),
                    s.arguments.c_str(), s.kind, s.display, desk ? 0 : s.desk, -1, -1, -1, -1, -1,
                    -1, ParentOf(s.desk), image.c_str(), s.notesFile.c_str(),
                    s.notesProgram.c_str(), s.helpFile.c_str(), s.helpProgram.c_str());
}

int AddUserTool(std::string program, const std::string& directory, const std::string& arguments,
                std::string name, DeskId desk, bool flash, bool hidden, bool keepCase) {
  // Unless keepCase is set, the name is lower-cased and the program upper-cased: "Notes.TXT"
  // becomes the name "notes.txt" and the program "NOTES.TXT".
  if (!keepCase && !name.empty()) CharLowerBuffA(&name[0], static_cast<DWORD>(name.size()));
  if (!keepCase && !program.empty())
    CharUpperBuffA(&program[0], static_cast<DWORD>(program.size()));
  // Picture index 2 for a runnable program, 0 for any other file.
  std::uint16_t display = WithPictureIndex(0, IsRunnable(program) ? 2 : 0);
  if (hidden) display = static_cast<std::uint16_t>(display | kHidden);
  ToolHandle h =
      CreateTool(g_shell.instance, program.c_str(), name.c_str(), directory.c_str(),
                 arguments.c_str(), static_cast<std::uint16_t>(ToolType::File), display, desk, -1,
                 -1, -1, -1, -1, -1, ParentOf(desk), nullptr, nullptr, nullptr, nullptr, nullptr);
  Tool* t = LockTool(h);
  if (!t) return 0;
  MarkModified();
  FinishUserTool(*t);
  if (flash) FlashWindowInvert(WindowOf(*t), kFlashNewTool);
  return 1;
}

int MakeUserTool(HWND owner, const std::string& directory, const std::string& fileName,
                 bool flash) {
  Tool* o = ToolOfWindow(owner);
  if (!o) return 0;
  return MakeUserToolInDesk(o->desk, directory, fileName, flash);
}

int MakeUserToolInDesk(DeskId desk, const std::string& directory, const std::string& fileName,
                       bool flash) {
  // The separator test avoids a doubled backslash: "C:\" with "A.TXT" gives "C:\A.TXT", and
  // "C:\DOS" gives "C:\DOS\A.TXT".
  bool endsInSeparator = !directory.empty() && directory.back() == '\\';
  std::string path =
      FormatText(endsInSeparator ? "%s%s" : "%s\\%s", directory.c_str(), fileName.c_str());
  // Without long names, the path is cut to kMaxToolText and its case is folded by AddUserTool.
  if (!LongNamesOn()) {
    path = CopyLimited(path, kMaxToolText);
    return AddUserTool(path, directory, std::string(), fileName, desk, flash, false);
  }
  // Long names keep their case, and the tool file gets the long form of
  // the paths where the code page holds it.
  std::string stored = StoredPathOf(path);
  // A long form that is too long for a tool text falls back to the path as given.
  if (stored.size() > kMaxToolText) stored = path;
  return AddUserTool(CopyLimited(stored, kMaxToolText), StoredPathOf(directory), std::string(),
                     fileName, desk, flash, false, true);
}

void FinishUserTool(Tool& tool) {
  std::string drive, dir, base;
  SplitPath(tool.program, &drive, &dir, &base, nullptr);
  // The help file is looked for beside the program under its base name: "C:\APP\EDIT.EXE" is tried
  // as "C:\APP\EDIT.hlp".
  std::string help = FormatText("%s%s%s.hlp", drive.c_str(), dir.c_str(), base.c_str());
  if (IsFilePath(help)) {
    SetToolText(tool.helpFile, help);
    SetToolText(tool.helpProgram, "winhelp.exe");
  }
  std::string image;
  // The image named after the program comes first, then the general "TOOL" or "FILE" image; each
  // is tried only when its file exists, so a missing one brings no message.
  if (!base.empty() && IsFilePath(ImagePath(base))) {
    image = base;
  } else {
    std::string general = IsRunnable(tool.program) ? "TOOL" : "FILE";
    if (IsFilePath(ImagePath(general))) image = general;
  }
  if (image.empty()) return;
  if (HBITMAP b = LoadToolImage(image)) {
    // Any picture the tool already held is released by the replacement.
    ReplaceToolImage(tool.picture, b);
    RelayoutTool(tool);
  }
}

HWND MakeDirTool(HWND source, const std::string& directory, bool lookForImage) {
  Tool* s = ToolOfWindow(source);
  if (!s) return nullptr;
  // The source is left untouched: the model is a copy made into a directory tool without the
  // directory name, and CopyTool builds the new tool from it.
  Tool model = *s;
  model.display = WithPictureIndex(model.display, static_cast<int>(ToolType::Dir));
  SetDisplay(model, kNoDirName, false);
  SetType(model, ToolType::Dir);
  Tool* t = LockTool(CopyTool(model));
  if (!t) return nullptr;
  SetType(*t, ToolType::Dir);
  std::string stored = LongNamesOn() ? StoredPathOf(directory) : directory;
  // A long form that is too long for a tool text falls back to the directory as given.
  if (stored.size() > kMaxToolText) stored = directory;
  // The name is set only when the directory text was stored, and the image is looked for only
  // then.
  bool named = SetToolText(t->directory, stored) && SetToolText(t->name, "Dir");
  SetWindowTextA(WindowOf(*t), t->name.c_str());
  if (named && lookForImage)
    ReplaceToolImage(t->picture, IsFilePath(ImagePath("DIR")) ? LoadToolImage("DIR") : nullptr);
  RelayoutTool(*t);
  FlashWindowInvert(WindowOf(*t), kFlashNewTool);
  MarkModified();
  return WindowOf(*t);
}

ToolHandle MakeDeskTool(const std::string& name, DeskId parentDesk) {
  std::string cut = CopyLimited(name, kMaxToolName);
  // The "DESK" image is named only when its file exists, so a missing one is not reported by
  // LoadToolImage.
  const char* image = IsFilePath(ImagePath("DESK")) ? "DESK" : nullptr;
  return CreateTool(g_shell.instance, nullptr, cut.c_str(), nullptr, nullptr,
                    static_cast<std::uint16_t>(ToolType::Desk), 0, 0, -1, -1, -1, -1, -1, -1,
                    parentDesk, image, nullptr, nullptr, nullptr, nullptr);
}
