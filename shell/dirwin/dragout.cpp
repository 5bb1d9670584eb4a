/*
 * Wraps a DROPFILES block in a COM data object, runs the platform's drag of a file list with it,
 * and tells whether a screen point lies on the shell's own windows. FileList keeps its own copy of
 * the block and starts with one reference, the creator's. Each GetData for CF_HDROP in global
 * memory hands out a fresh copy. DragFilesOut makes the object, drives DoDragDrop with a
 * ButtonDropSource, and releases its reference once the drag ends.
 */
#include "shell/dirwin/dragout.h"

// After windows.h, which they need.
#include <ole2.h>
#include <shlobj.h>

#include <cstring>
#include <utility>

#include "common/winutil.h"
#include "shell/core/dropfiles.h"
#include "shell/core/toolfind.h"
#include "shell/dirwin/dirwnd.h"
#include "shell/tree/treewnd.h"

namespace {

// The file list as the platform passes it: a DROPFILES block.
class FileList final : public IDataObject {
 public:
  explicit FileList(std::vector<std::uint8_t> block) : block_(std::move(block)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
      *out = this;
      // The reference added here is the one the caller later releases.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    long left = --refs_;
    // The last Release deletes the object; since refs_ starts at 1, a creator that never calls
    // AddRef frees it with one Release.
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override {
    if (!m || QueryGetData(f) != S_OK) return DV_E_FORMATETC;
    // GHND zeroes the memory and makes it movable. With pUnkForRelease null, the receiver owns
    // this copy and frees it, so every call must allocate anew.
    HGLOBAL g = GlobalAlloc(GHND, block_.size());
    if (!g) return E_OUTOFMEMORY;
    std::memcpy(GlobalLock(g), block_.data(), block_.size());
    GlobalUnlock(g);
    m->tymed = TYMED_HGLOBAL;
    m->hGlobal = g;
    m->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override {
    // Only CF_HDROP content in global memory is offered; every other request gets DV_E_FORMATETC.
    return f && f->cfFormat == CF_HDROP && (f->tymed & TYMED_HGLOBAL) &&
                   f->dwAspect == DVASPECT_CONTENT
               ? S_OK
               : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    if (out) out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    // An lindex of -1 asks for all of the data.
    FORMATETC f{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return SHCreateStdEnumFmtEtc(1, &f, out);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  std::vector<std::uint8_t> block_;
  long refs_ = 1;
};

}  // namespace

bool MovedAway(DWORD effect) { return (effect & DROPEFFECT_MOVE) != 0; }

IDataObject* MakeFileListData(std::vector<std::uint8_t> block) {
  return new FileList(std::move(block));
}

DWORD DragFilesOut(const std::vector<std::string>& paths, bool move, DWORD button) {
  if (paths.empty()) return DROPEFFECT_NONE;
  IDataObject* data = MakeFileListData(BuildDropFilesBlock(paths, 0, 0));
  ButtonDropSource source(button);
  DWORD effect = DROPEFFECT_NONE;
  HRESULT hr =
      DoDragDrop(data, &source, DROPEFFECT_COPY | (move ? DROPEFFECT_MOVE : 0), &effect);
  data->Release();
  // Only a real drop reports the target's effect; a cancel or a failure gives DROPEFFECT_NONE
  // whatever effect holds.
  return hr == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

bool OnShellWindow(POINT screen) {
  HWND under = WindowFromPoint(screen);
  // A point on no window or on the desktop counts as the shell's.
  if (!under || under == GetDesktopWindow()) return true;
  HWND top = GetAncestor(under, GA_ROOT);
  if (!top || top == GetDesktopWindow()) return true;
  DWORD pid = 0;
  GetWindowThreadProcessId(top, &pid);
  // Windows of other processes are never the shell's; windows of this one count only for the
  // listed classes, "#32770" being the dialog class.
  if (pid != GetCurrentProcessId()) return false;
  std::string cls = ClassNameOf(top);
  // The shell's own windows, and the boxes and dialogs they raise.
  return cls == kDirClass || cls == kToolClass || cls == kTreeClass || cls == "Mavlen" ||
         cls == "#32770";
}
