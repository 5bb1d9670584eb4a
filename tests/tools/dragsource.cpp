// Another program that drags files, for the end-to-end scenarios: its
// window (title "dragsource", at "/at=X,Y,W,H") starts the platform's drag
// of the files named in its tail when the left button goes down on it, as a
// file manager does, offering copy and move. It writes the effect the drag
// ended with into the file named by MAVLEN_PROBE_OUT, and stays until closed
// (60 s at most).
#include <windows.h>
// After windows.h, which they need.
#include <ole2.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Filled once by WinMain from the command tail before the window is made; GetData reads it for the
// drop list and WM_PAINT for the names shown.
std::vector<std::string> g_files;

// Offers one format, CF_HDROP in global memory. It starts with one reference, the creator's, and
// Release deletes it at zero, so any references DoDragDrop takes keep it alive after SourceProc
// lets go.
class Data final : public IDataObject {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    long left = --refs_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override {
    if (QueryGetData(f) != S_OK) return DV_E_FORMATETC;
    // DROPFILES, then the names in ANSI, each ended by a zero, and a zero.
    std::string names;
    for (const std::string& n : g_files) names += n + '\0';
    names += '\0';
    // GHND zero-fills the block, which leaves the other DROPFILES fields zero, fWide among them,
    // so the names are read as ANSI. For files "a" and "bc", names is the 6 bytes a\0bc\0\0,
    // placed right after the header, where pFiles points.
    HGLOBAL g = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
    auto* drop = static_cast<DROPFILES*>(GlobalLock(g));
    drop->pFiles = sizeof(DROPFILES);
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size());
    GlobalUnlock(g);
    m->tymed = TYMED_HGLOBAL;
    m->hGlobal = g;
    // With no pUnkForRelease the receiver frees the block; each call makes a new one.
    m->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override {
    // Any request for CF_HDROP whose media include TYMED_HGLOBAL is accepted; aspect and index are
    // not checked.
    return f && f->cfFormat == CF_HDROP && (f->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    if (out) out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  long refs_ = 1;
};

// Lives on SourceProc's stack for the whole drag, so AddRef and Release count nothing and never
// delete it.
class Source final : public IDropSource {
 public:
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
    // Escape cancels, letting go of the left button drops, and anything else keeps the drag going.
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// Writes the effect as one decimal line: 1 for a copy, 2 for a move, 0 for none. Without
// MAVLEN_PROBE_OUT nothing is written.
void Record(DWORD effect) {
  char out[MAX_PATH] = {};
  if (!GetEnvironmentVariableA("MAVLEN_PROBE_OUT", out, sizeof out)) return;
  if (FILE* f = std::fopen(out, "w")) {
    std::fprintf(f, "%lu\n", effect);
    std::fclose(f);
  }
}

LRESULT CALLBACK SourceProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LBUTTONDOWN) {
    auto* data = new Data;
    Source source;
    DWORD effect = DROPEFFECT_NONE;
    // DoDragDrop runs its own loop until the drop or cancel, so this returns only after the drag
    // has ended, with effect set to what the drag ended with.
    DoDragDrop(data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    // Gives up the creator's reference from construction; the object is freed here unless
    // something still holds it.
    data->Release();
    Record(effect);
    return 0;
  }
  if (msg == WM_PAINT) {
    // The names it carries, as a file manager shows what can be dragged.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    SetBkMode(dc, TRANSPARENT);
    int y = 6;
    for (const std::string& file : g_files) {
      // Only the name after the last slash or backslash is shown, one 18-pixel line per file:
      // "C:\x\a.txt" shows "a.txt".
      std::size_t slash = file.find_last_of("\\/");
      std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
      TextOutA(dc, 8, y, name.c_str(), static_cast<int>(name.size()));
      y += 18;
    }
    EndPaint(w, &ps);
    return 0;
  }
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR tail, int) {
  int x = 600, y = 500, cx = 120, cy = 80;
  std::string rest = tail;
  std::size_t at = rest.find("/at=");
  if (at != std::string::npos) {
    std::sscanf(rest.c_str() + at + 4, "%d,%d,%d,%d", &x, &y, &cx, &cy);
    std::size_t end = rest.find(' ', at);
    // The "/at=..." word and the blank after it are cut out so they are not taken as a file:
    // "/at=1,2,3,4 C:\a.txt" leaves "C:\a.txt".
    rest.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
  }
  std::size_t start = 0;
  // Splits on single blanks. Runs of blanks give no empty names, and a name that holds a blank
  // cannot be passed.
  while (start < rest.size()) {
    std::size_t end = rest.find(' ', start);
    if (end == std::string::npos) end = rest.size();
    if (end > start) g_files.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  // OLE has to be set up on this thread before DoDragDrop.
  OleInitialize(nullptr);
  WNDCLASSA c{};
  c.lpfnWndProc = SourceProc;
  c.hInstance = instance;
  c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  c.lpszClassName = "MavlenDragSource";
  RegisterClassA(&c);
  HWND w = CreateWindowExA(0, "MavlenDragSource", "dragsource", WS_POPUP | WS_BORDER | WS_VISIBLE,
                           x, y, cx, cy, nullptr, nullptr, instance, nullptr);
  SetTimer(w, 1, 60000, nullptr);
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    // SourceProc leaves WM_TIMER to DefWindowProcA, so the loop itself closes the window after 60
    // s; WM_DESTROY then ends the loop.
    if (m.message == WM_TIMER) DestroyWindow(w);
    DispatchMessageA(&m);
  }
  OleUninitialize();
  return 0;
}
