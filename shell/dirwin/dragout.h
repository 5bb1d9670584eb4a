// Files dragged out of the shell to other programs: the platform's drag of
// a file list (CF_HDROP), which editors, mail programs and file managers
// take.
#pragma once
#include <windows.h>
// After windows.h, which it needs.
#include <objidl.h>

#include <cstdint>
#include <string>
#include <vector>

// A data object that hands out a DROPFILES block (as BuildDropFilesBlock
// makes it) as CF_HDROP; its one reference is the caller's.
IDataObject* MakeFileListData(std::vector<std::uint8_t> block);

// The drag's source while a mouse button holds it: the drop comes when
// the button is let go, Escape cancels. Lives on the stack of the drag.
class ButtonDropSource final : public IDropSource {
 public:
  explicit ButtonDropSource(DWORD button) : button_(button) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropSource)) {
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & button_) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

 private:
  DWORD button_;
};

// Whether a drag's effect includes a move (the target took the files away).
bool MovedAway(DWORD effect);

// Runs the platform's drag of the files (full paths the ANSI functions
// open) until the user lets go; `move` offers a move as well as a copy, and
// `button` is the mouse button that holds the drag (MK_LBUTTON or
// MK_RBUTTON). The effect the target chose (DROPEFFECT_NONE when none took
// the files).
DWORD DragFilesOut(const std::vector<std::string>& paths, bool move, DWORD button);

// Whether a point of the screen lies on a window of the shell (or on the
// desktop, which is the shell's own place): a drag that leaves them goes on
// as the platform's.
bool OnShellWindow(POINT screen);
