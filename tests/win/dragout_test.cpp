// The selection of a directory window dragged out of the shell's windows
// and let go on another program's window: that program receives the files
// as the platform's file list, and the files stay where they were.
#include "shell/dirwin/dragout.h"

// After windows.h, which they need.
#include <ole2.h>
#include <shellapi.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/win/dirwin_rig.h"

namespace {

// Another program's drop target: takes a file list and keeps its paths.
class Receiver final : public IDropTarget {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override {
    entered = true;
    *effect = DROPEFFECT_COPY;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
    *effect = DROPEFFECT_COPY;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    FORMATETC f{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM m{};
    if (SUCCEEDED(data->GetData(&f, &m))) {
      auto drop = static_cast<HDROP>(m.hGlobal);
      UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
      for (UINT i = 0; i < count; ++i) {
        char path[MAX_PATH] = {};
        DragQueryFileA(drop, i, path, sizeof path);
        files.push_back(path);
      }
      ReleaseStgMedium(&m);
    }
    *effect = DROPEFFECT_COPY;
    return S_OK;
  }
  bool entered = false;
  std::vector<std::string> files;
};



bool SamePath(const std::string& a, const std::string& b) {
  char la[MAX_PATH] = {}, lb[MAX_PATH] = {};
  GetLongPathNameA(a.c_str(), la, MAX_PATH);
  GetLongPathNameA(b.c_str(), lb, MAX_PATH);
  return la[0] && lstrcmpiA(la, lb) == 0;
}

class DragOutTest : public DirWinTest {
 protected:
  void SetUp() override {
    DirWinTest::SetUp();
    ole_ = SUCCEEDED(OleInitialize(nullptr));
    // A window of a class of its own: a static control lets the mouse
    // through to what lies below it.
    WNDCLASSA c{};
    c.lpfnWndProc = DefWindowProcA;
    c.hInstance = GetModuleHandleA(nullptr);
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    c.lpszClassName = "MavlenTestOtherProgram";
    RegisterClassA(&c);
    other_ = CreateWindowExA(WS_EX_TOPMOST, "MavlenTestOtherProgram", "another program",
                             WS_POPUP | WS_VISIBLE | WS_BORDER, 560, 420, 220, 160, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(other_, nullptr);
    ASSERT_EQ(RegisterDragDrop(other_, &receiver_), S_OK);
  }
  void TearDown() override {
    RevokeDragDrop(other_);
    DestroyWindow(other_);
    if (ole_) OleUninitialize();
    DirWinTest::TearDown();
  }
  bool ole_ = false;
  HWND other_ = nullptr;
  Receiver receiver_;
};

TEST_F(DragOutTest, TheSelectionLetGoOnAnotherProgramArrivesThereAsItsFiles) {
  MakeFile("REPORT.TXT", 10);
  MakeFile("ZEBRA.TXT", 10);
  HWND w = Open(dirTool_);
  ASSERT_NE(w, nullptr);
  SetWindowPos(w, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
  SetForegroundWindow(w);
  PumpFor(200);
  // The user presses on REPORT.TXT (the first line below the empty top
  // row), carries it onto the other program's window and lets go there.
  POINT start{g_shell.charWidth * 3, g_shell.lineHeight + g_shell.lineHeight / 2};
  ClientToScreen(w, &start);
  RECT to{};
  GetWindowRect(other_, &to);
  POINT end{(to.left + to.right) / 2, (to.top + to.bottom) / 2};
  Input(0, start);
  Input(MOUSEEVENTF_LEFTDOWN);
  std::thread hand([=] {
    Sleep(300);
    for (int i = 1; i <= 8; ++i) {
      Input(0, POINT{start.x + (end.x - start.x) * i / 8, start.y + (end.y - start.y) * i / 8});
      Sleep(80);
    }
    Sleep(300);
    Input(MOUSEEVENTF_LEFTUP);
  });
  PumpFor(2500);
  hand.join();
  PumpFor(200);
  EXPECT_TRUE(receiver_.entered) << "the drag never reached the other program";
  ASSERT_EQ(receiver_.files.size(), 1u);
  EXPECT_TRUE(SamePath(receiver_.files[0], dir_ + "\\REPORT.TXT")) << receiver_.files[0];
  EXPECT_NE(GetFileAttributesA((dir_ + "\\REPORT.TXT").c_str()), INVALID_FILE_ATTRIBUTES)
      << "a copy leaves the file where it was";
}

// Inside the shell a drag stays the shell's: let go on the desktop, it
// reaches no other program.
TEST_F(DragOutTest, OverTheShellsOwnWindowsTheDragStaysTheShells) {
  RECT tool{};
  GetWindowRect(Win(dirTool_), &tool);
  EXPECT_TRUE(OnShellWindow(POINT{(tool.left + tool.right) / 2, (tool.top + tool.bottom) / 2}));
  RECT other{};
  GetWindowRect(other_, &other);
  EXPECT_FALSE(OnShellWindow(POINT{(other.left + other.right) / 2, (other.top + other.bottom) / 2}));
}

}  // namespace
