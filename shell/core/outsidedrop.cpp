/*
 * Receives files that other programs drop on the shell's windows and hands them to the drop
 * handler stored in g_services. Files arrive two ways: OLE drag objects and the classic
 * WM_DROPFILES message. For OLE, each accepting window gets a DropTarget through RegisterDragDrop,
 * unless holding is on; then the window waits in g_held until ReleaseSomeOutsideDrops registers
 * it. An OLE drop turns its CF_HDROP block into checked ANSI paths and queues them in g_pending,
 * and a zero-delay thread timer hands them on once the source's drag loop has returned.
 */
#include "shell/core/outsidedrop.h"

#include <ole2.h>
#include <shellapi.h>

#include <algorithm>
#include <cstddef>

#include "common/widename.h"

namespace {

// Filled by SetOutsideDropServices; either pointer may be null, and then KindAt answers Refuses
// and drops are discarded.
OutsideDropServices g_services;
// True only after OleInitialize succeeded; it stops a second initialize, and it keeps targets from
// being registered or revoked without OLE.
bool g_oleStarted = false;

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The ANSI spelling of a wide path, or of its short form where the code
// page lacks a character of it; empty when neither holds.
std::string AnsiPathOf(const std::wstring& wide) {
  std::string ansi;
  if (AnsiFromWide(wide, ansi)) return ansi;
  // The first call, with no buffer, returns the length including the terminator; the second
  // returns it without, so resize trims the terminator (e.g. a 12-character short path: first n =
  // 13, then n = 12).
  DWORD n = GetShortPathNameW(wide.c_str(), nullptr, 0);
  if (n == 0) return std::string();
  std::wstring shortPath(n, L'\0');
  n = GetShortPathNameW(wide.c_str(), &shortPath[0], n);
  shortPath.resize(n);
  if (n == 0 || !AnsiFromWide(shortPath, ansi)) return std::string();
  return ansi;
}

// Locks the block, parses GlobalSize bytes of it as a dropped file list and filters it through
// OutsideDropPaths; point, when given, receives the list's stored point. A failed lock or parse
// gives an empty list, and the block is unlocked before returning.
std::vector<std::string> PathsOfGlobal(HGLOBAL global, POINT* point) {
  std::vector<std::string> files;
  SIZE_T size = GlobalSize(global);
  const void* data = GlobalLock(global);
  if (!data) return files;
  DroppedFileList list;
  if (ParseDropFilesBlock(static_cast<const std::uint8_t*>(data), size, list)) {
    files = OutsideDropPaths(list);
    if (point) *point = POINT{list.x, list.y};
  }
  GlobalUnlock(global);
  return files;
}

// One OLE drop waiting for the message loop; point is the screen point OLE reported.
struct PendingDrop {
  HWND window;
  std::vector<std::string> files;
  POINT point;
  bool move;
};
std::vector<PendingDrop> g_pending;

// The timer is killed first so that it fires only once. Swapping g_pending out lets a handler that
// queues a new drop add to a fresh list while this loop runs. Windows destroyed meanwhile are
// skipped.
void CALLBACK RunPendingDrops(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  std::vector<PendingDrop> drops;
  drops.swap(g_pending);
  for (const PendingDrop& d : drops)
    if (g_services.drop && IsWindow(d.window)) g_services.drop(d.window, d.files, d.point, d.move);
}

// A thread timer: any message loop of the thread runs it, whatever window.
void Pending(HWND window, std::vector<std::string> files, POINT point, bool move) {
  g_pending.push_back(PendingDrop{window, std::move(files), point, move});
  // Timer id 0 makes a new timer on each call, so two drops before the loop runs make two timers;
  // the first runs both drops and the second finds the list empty.
  SetTimer(nullptr, 0, 0, RunPendingDrops);
}

OutsideDropKind KindAt(HWND window, POINT screen) {
  return g_services.kindAt ? g_services.kindAt(window, screen) : OutsideDropKind::Refuses;
}

// The drag of another program over one window of the shell.
class DropTarget final : public IDropTarget {
 public:
  explicit DropTarget(HWND window) : window_(window) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
      *out = static_cast<IDropTarget*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
  }
  // refs_ starts at 1 for the creator, so the object is deleted when the last holder releases it.
  ULONG STDMETHODCALLTYPE Release() override {
    LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // Whether the data offers CF_HDROP in global memory is decided once per drag; DragOver then
  // refuses every point of a drag without files.
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                      DWORD* effect) override {
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    hasFiles_ = data && data->QueryGetData(&format) == S_OK;
    return DragOver(keys, at, effect);
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override {
    if (!effect) return E_INVALIDARG;
    *effect = hasFiles_ ? Effect(keys, at, *effect) : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    hasFiles_ = false;
    return S_OK;
  }
  // The effect is set to none before any early return, so the source sees no effect unless files
  // were actually taken; only then is the chosen effect reported.
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override {
    if (!effect) return E_INVALIDARG;
    DWORD allowed = *effect;
    *effect = DROPEFFECT_NONE;
    hasFiles_ = false;
    if (!data) return S_OK;
    DWORD chosen = Effect(keys, at, allowed);
    if (chosen == DROPEFFECT_NONE) return S_OK;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) != S_OK) return S_OK;
    std::vector<std::string> files;
    // The block's own point is not wanted; the OLE point is already in screen coordinates.
    if (medium.tymed == TYMED_HGLOBAL) files = PathsOfGlobal(medium.hGlobal, nullptr);
    ReleaseStgMedium(&medium);
    if (files.empty()) return S_OK;
    *effect = chosen;
    // The source's drag loop waits on this call: the work, which may ask
    // the user, runs from the message loop once the source has let go.
    Pending(window_, std::move(files), POINT{at.x, at.y}, chosen == DROPEFFECT_MOVE);
    return S_OK;
  }

 private:
  DWORD Effect(DWORD keys, POINTL at, DWORD allowed) const {
    return ChooseDropEffect(KindAt(window_, POINT{at.x, at.y}), keys, allowed);
  }

  LONG refs_ = 1;
  HWND window_;
  bool hasFiles_ = false;
};

}  // namespace

void SetOutsideDropServices(const OutsideDropServices& services) { g_services = services; }

bool StartOutsideDrops() {
  // A failed OleInitialize leaves the flag false, so the next call tries again.
  if (!g_oleStarted) g_oleStarted = SUCCEEDED(OleInitialize(nullptr));
  return g_oleStarted;
}

void EndOutsideDrops() {
  if (!g_oleStarted) return;
  OleUninitialize();
  g_oleStarted = false;
}

namespace {

// g_held lists windows made while holding, not yet registered as OLE targets.
bool g_holding = false;
std::vector<HWND> g_held;

void RegisterTarget(HWND window) {
  // RegisterDragDrop takes its own reference, so releasing the creator's one leaves the target
  // alive exactly as long as the registration; if the registration fails, Release deletes it.
  auto* target = new DropTarget(window);
  // The registration keeps its own reference.
  RegisterDragDrop(window, target);
  target->Release();
}

}  // namespace

void AcceptOutsideDrops(HWND window) {
  // Tools are made accepting files already, which saves a call per tool.
  if (!(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) DragAcceptFiles(window, TRUE);
  if (!g_oleStarted) return;
  if (g_holding) {
    g_held.push_back(window);
    return;
  }
  RegisterTarget(window);
}

void RefuseOutsideDrops(HWND window) {
  auto held = std::find(g_held.begin(), g_held.end(), window);
  // A held window was never registered, so it is only taken off the list.
  if (held != g_held.end()) {
    g_held.erase(held);
  } else if (g_oleStarted) {
    RevokeDragDrop(window);
  }
  DragAcceptFiles(window, FALSE);
}

void HoldOutsideDrops() { g_holding = true; }

bool ReleaseSomeOutsideDrops(std::size_t count) {
  // Holding ends at the first release, so windows made afterwards register at once. Example: 10
  // held and count 4 registers the first 4, leaves 6 and returns true.
  g_holding = false;
  std::size_t n = std::min(count, g_held.size());
  for (std::size_t i = 0; i < n; ++i) RegisterTarget(g_held[i]);
  g_held.erase(g_held.begin(), g_held.begin() + static_cast<std::ptrdiff_t>(n));
  return !g_held.empty();
}

void OnDropFiles(HWND window, HDROP drop) {
  POINT point{};
  // An HDROP is the same global block, so it is parsed like the OLE data; the files are read
  // before DragFinish frees it.
  std::vector<std::string> files = PathsOfGlobal(reinterpret_cast<HGLOBAL>(drop), nullptr);
  DragQueryPoint(drop, &point);
  DragFinish(drop);
  // DragQueryPoint gives client coordinates; kindAt and the handler take screen points.
  ClientToScreen(window, &point);
  if (files.empty() || !g_services.drop) return;
  if (KindAt(window, point) == OutsideDropKind::Refuses) {
    MessageBeep(0);
    return;
  }
  // Classic drops never ask for a move.
  g_services.drop(window, files, point, false);
}

std::vector<std::string> OutsideDropPaths(const DroppedFileList& list) {
  std::vector<std::string> paths;
  auto keep = [&paths](const std::string& path) {
    if (!path.empty() && IsPlainDropPath(path) && Exists(path)) paths.push_back(path);
  };
  // Wide names go through AnsiPathOf; a name with no ANSI spelling becomes empty and is dropped by
  // keep.
  if (list.wide) {
    for (const std::u16string& name : list.wideNames)
      keep(AnsiPathOf(std::wstring(name.begin(), name.end())));
  } else {
    for (const std::string& name : list.names) keep(name);
  }
  return paths;
}
