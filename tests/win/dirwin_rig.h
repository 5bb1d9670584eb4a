// A fixture for tests of directory windows: a Dir tool, files made in the
// test's directory, windows opened as the Dir tool opens them, and what
// the user sees of a window (its lines, its menu marks, its pixels).
#pragma once
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "shell/core/launch.h"
#include "shell/dirwin/dirsel.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/resources/resource.h"
#include "tests/win/toolrig.h"

// A mouse event as the user's hand makes it, through the platform's input;
// with `at`, the cursor moves there first.
inline void Input(DWORD flags, POINT at = POINT{-1, -1}) {
  if (at.x >= 0) SetCursorPos(at.x, at.y);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  if (at.x >= 0) {
    in.mi.dwFlags |= MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in.mi.dx = at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  SendInput(1, &in, sizeof in);
}

// Runs the message loop for a while, as the shell's own loop would.
inline void PumpFor(DWORD ms) {
  DWORD start = GetTickCount();
  MSG m;
  while (GetTickCount() - start < ms) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    Sleep(10);
  }
}

class DirWinTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    CancelDirDrag();
    // The test's directory holds its settings file: the files listed live
    // one level down.
    dir_ = temp_ / "LIST";
    CreateDirectoryA(dir_.c_str(), nullptr);
    top_ = MakeDesk("Top", 1, 960, 10);
    dirTool_ = Make(ToolType::Dir, "Dir", top_, 960, 80, 0, dir_.c_str());
  }
  void TearDown() override {
    if (helper_.joinable()) helper_.join();
    EnumWindows(DestroyDirWindow, 0);
    CancelDirDrag();
    ToolTest::TearDown();
  }
  static BOOL CALLBACK DestroyDirWindow(HWND w, LPARAM) {
    if (DirWindowOf(w)) DestroyWindow(w);
    return TRUE;
  }

  // A file of `size` bytes in the listed directory (or `dir`).
  void MakeFile(const std::string& name, std::size_t size, const std::string& dir = "") {
    WriteFileText((dir.empty() ? dir_ : dir) + "\\" + name, std::string(size, 'x'));
  }
  // A window opened by the tool on `dir` (the listed directory when empty).
  HWND Open(ToolHandle tool, bool companion = false, const std::string& dir = "") {
    EXPECT_EQ(EnterDir(dir.empty() ? dir_ : dir), 1);
    HWND w = OpenDirWindow(Win(tool), nullptr, companion, -1, 0, 0, 0);
    EXPECT_NE(w, nullptr);
    return w;
  }
  static void Command(HWND w, int id) { SendMessageA(w, WM_COMMAND, static_cast<WPARAM>(id), 0); }

  // The path as MS-DOS reports it: short names, upper case.
  static std::string DosPath(const std::string& path) {
    char shortPath[MAX_PATH] = {};
    DWORD n = GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath);
    std::string p = n > 0 && n < sizeof shortPath ? shortPath : path;
    CharUpperBuffA(&p[0], static_cast<DWORD>(p.size()));
    return p;
  }
  static std::vector<std::string> Names(HWND w) {
    std::vector<std::string> names;
    if (DirWindow* dw = DirWindowOf(w))
      for (const DirEntry& e : dw->entries)
        names.push_back(e.extension.empty() ? e.name : e.name + "." + e.extension);
    return names;
  }
  static std::vector<std::string> Lines(HWND w) {
    std::vector<std::string> lines;
    if (DirWindow* dw = DirWindowOf(w))
      for (const DirEntry& e : dw->entries)
        lines.push_back(FormatEntryLine(e, dw->view.viewColumns));
    return lines;
  }
  static std::vector<int> Selected(HWND w) {
    std::vector<int> rows;
    if (DirWindow* dw = DirWindowOf(w))
      for (std::size_t i = 0; i < dw->entries.size(); ++i)
        if (dw->entries[i].selected) rows.push_back(static_cast<int>(i));
    return rows;
  }
  // The View items that carry a check mark, in menu order.
  static std::vector<int> Checked(HWND w) {
    std::vector<int> ids;
    HMENU menu = GetMenu(w);
    for (int id = IDM_DIR_LONG; id <= IDM_DIR_UPDATE; ++id)
      if (GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) ids.push_back(id);
    return ids;
  }
  static POINT Corner(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return POINT{r.left, r.top};
  }
  using ToolTest::Corner;

  // Black pixels of the client area's band of one line starting at y.
  static int BlackPixels(HWND w, int y) {
    RECT client{};
    GetClientRect(w, &client);
    const int width = client.right, height = g_shell.lineHeight;
    int black = 0;
    for (DWORD p : GrabPixels(w, 0, y, width, height))
      if ((p & 0xFFFFFF) == 0) ++black;
    return black;
  }

  // Answers the next dialog on a helper thread: records its static texts
  // and the text its edit `editId` offers, types `text` there (unless null)
  // and presses `button`.
  void AnswerDialog(int editId, const char* text, const char* button, std::string* label = nullptr,
                    std::string* offered = nullptr) {
    if (helper_.joinable()) helper_.join();
    std::string typed = text ? text : "";
    bool type = text != nullptr;
    std::string pressed = button;
    helper_ = std::thread([=] {
      HWND box = WaitForBox(GetCurrentProcessId(), 10000);
      if (!box) return;
      if (label) *label = ReadBox(box).text;
      if (offered) {
        char buf[256] = {};
        GetDlgItemTextA(box, editId, buf, sizeof buf);
        *offered = buf;
      }
      if (type) SetDlgItemTextA(box, editId, typed.c_str());
      PressButton(box, pressed);
    });
  }
  void AnswerPartial(const char* text, const char* button, std::string* label = nullptr,
                     std::string* offered = nullptr) {
    AnswerDialog(IDC_VIEWPART_EDIT, text, button, label, offered);
  }
  // Waits for the helper of AnswerDialog.
  void JoinHelper() {
    if (helper_.joinable()) helper_.join();
  }

  std::string dir_;
  DeskId top_ = 0;
  ToolHandle dirTool_ = 0;
  std::thread helper_;
};
