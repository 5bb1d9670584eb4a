#include "shell/app/outsidetargets.h"

#include "common/textfmt.h"
#include "common/winutil.h"
#include "shell/core/desk.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/fileutil.h"
#include "shell/core/maketool.h"
#include "shell/core/outsidedrop.h"
#include "shell/core/progress.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolwnd.h"
#include "shell/dirwin/dirsel.h"
#include "shell/dirwin/dirtreeops.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/dirwin/notify.h"
#include "shell/tools/trash.h"
#include "shell/tree/treewnd.h"

namespace {

bool IsPlainFile(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Trashing and making tools take files; a dropped directory is passed
// over.
std::vector<std::string> PlainFiles(const std::vector<std::string>& paths) {
  std::vector<std::string> files;
  for (const std::string& p : paths)
    if (IsPlainFile(p)) files.push_back(p);
  if (files.empty()) MessageBeep(0);
  return files;
}

// Copies and moves into a directory take directories too, as whole trees;
// a drive's root is never one of them.
std::vector<std::string> FilesAndTrees(const std::vector<std::string>& paths) {
  std::vector<std::string> taken;
  for (const std::string& p : paths)
    if (IsPlainFile(p) || (p.size() > 3 && IsDirectoryPath(p))) taken.push_back(p);
  if (taken.empty()) MessageBeep(0);
  return taken;
}

std::string DirectoryPart(const std::string& path) {
  std::string::size_type slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) { return path.substr(DirectoryPart(path).size()); }

// The user tools a desk gets, as the directory window's Make User Tool
// makes them.
void MakeToolsInDesk(DeskId desk, const std::vector<std::string>& paths) {
  for (const std::string& file : PlainFiles(paths)) {
    std::string dir = DirectoryPart(file);
    if (dir.size() > 3) dir.pop_back();
    MakeUserToolInDesk(desk, dir, NamePart(file), true);
  }
}

// A user tool runs as when a document tool is dropped on it: its program
// with the file as the dropped document (the first file only, as a drag of
// several files from a directory window).
void RunUserTool(Tool& tool, const std::string& file, POINT screen) {
  Tool document;
  document.kind = static_cast<std::uint16_t>(ToolType::File);
  document.program = file;
  RunTool(tool.self, &document, screen);
}

// Each file is offered for deletion through the trash directory, as the
// file of a tool dropped on the Trash is; Cancel stops.
void TrashFiles(Tool& trash, const std::vector<std::string>& paths) {
  ToolHandle self = trash.self;
  for (const std::string& file : PlainFiles(paths)) {
    Tool* t = LockTool(self);
    if (!t) return;
    Tool standIn;
    standIn.kind = static_cast<std::uint16_t>(ToolType::File);
    standIn.program = file;
    standIn.window = t->window;
    if (AskRemoveFile(standIn) == IDCANCEL) return;
  }
}

// A Dir or Tree tool takes copies into its directory, as a dropped
// document's file is copied there.
void CopyIntoToolDirectory(const Tool& tool, const std::vector<std::string>& paths) {
  std::string directory = tool.directory;
  bool copied = false;
  const std::vector<std::string> files = FilesAndTrees(paths);
  ProgressScope progress(nullptr, ProgressWork::Copy, files.size());
  for (std::string file : files) {
    if (!ProgressStep(file)) break;
    std::string into = directory;
    if (IsDirectoryPath(file)) {
      AppendIfNotLast(into, "\\");
      if (!CopyTree(file, into + NamePart(file))) break;
    } else if (!CopyFileToDir(file, into, true)) {
      break;
    }
    copied = true;
  }
  if (copied) NotifyDirContentsChanged(directory);
}

void DropOnTool(HWND window, const std::vector<std::string>& files, POINT screen) {
  Tool* tool = ToolOfWindow(window);
  if (!tool) return;
  switch (TypeOf(*tool)) {
    case ToolType::File: RunUserTool(*tool, files.front(), screen); break;
    case ToolType::Trash: TrashFiles(*tool, files); break;
    case ToolType::Desk: MakeToolsInDesk(tool->desk, files); break;
    case ToolType::Dir:
    case ToolType::Tree: CopyIntoToolDirectory(*tool, files); break;
    default: MessageBeep(0); break;
  }
}

}  // namespace

OutsideDropKind OutsideDropKindAt(HWND window, POINT screen) {
  if (window && window == g_shell.mainWindow) return OutsideDropKind::Uses;
  if (Tool* tool = ToolOfWindow(window)) {
    switch (TypeOf(*tool)) {
      case ToolType::File:
      case ToolType::Trash:
      case ToolType::Desk:
      case ToolType::Dir:
      case ToolType::Tree: return OutsideDropKind::Uses;
      default: return OutsideDropKind::Refuses;
    }
  }
  if (DirWindowOf(window)) return OutsideDropKind::CopiesOrMoves;
  std::string dir;
  if (TreeDirectoryAt(window, screen, dir)) return OutsideDropKind::CopiesOrMoves;
  return OutsideDropKind::Refuses;
}

void DropOutsideFiles(HWND window, const std::vector<std::string>& files, POINT screen, bool move) {
  if (files.empty()) return;
  SetForegroundWindow(window);
  TransferMode mode = move ? TransferMode::Move : TransferMode::Copy;
  if (window == g_shell.mainWindow) {
    MakeToolsInDesk(kTopDesk, files);
  } else if (ToolOfWindow(window)) {
    DropOnTool(window, files, screen);
  } else if (DirWindowOf(window)) {
    std::vector<std::string> plain = FilesAndTrees(files);
    if (!plain.empty()) TransferFiles(window, DirWindowPath(window), plain, mode);
  } else if (std::string dir; TreeDirectoryAt(window, screen, dir)) {
    std::vector<std::string> plain = FilesAndTrees(files);
    if (!plain.empty()) TransferFiles(window, dir, plain, mode);
  }
}

void InstallOutsideDrops() {
  OutsideDropServices services;
  services.kindAt = OutsideDropKindAt;
  services.drop = DropOutsideFiles;
  SetOutsideDropServices(services);
}
