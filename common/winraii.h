// Owners of the platform's handles that the programs' window files share:
// each gives its handle back on every way out of a scope.
#pragma once
#include <windows.h>

#include <cstdio>
#include <memory>

// A window's device context.
class WindowDC {
 public:
  explicit WindowDC(HWND w) : window_(w), dc_(GetDC(w)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// A window's device context for the whole window, frame and caption too.
class WholeWindowDC {
 public:
  explicit WholeWindowDC(HWND w) : window_(w), dc_(GetWindowDC(w)) {}
  ~WholeWindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WholeWindowDC(const WholeWindowDC&) = delete;
  WholeWindowDC& operator=(const WholeWindowDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// A memory device context like another.
class MemoryDC {
 public:
  explicit MemoryDC(HDC like) : dc_(CreateCompatibleDC(like)) {}
  ~MemoryDC() {
    if (dc_) DeleteDC(dc_);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// A pen, brush or bitmap made for one scope and deleted at its end.
class GdiObject {
 public:
  explicit GdiObject(HGDIOBJ made) : object_(made) {}
  ~GdiObject() {
    if (object_) DeleteObject(object_);
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  HGDIOBJ get() const { return object_; }

 private:
  HGDIOBJ object_;
};

// An object selected into a device context; the one it replaced comes back.
// ok() is false when either was missing or the selection failed.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object)
      : dc_(dc), old_(dc && object ? SelectObject(dc, object) : nullptr) {}
  ~Selected() {
    if (old_) SelectObject(dc_, old_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;
  bool ok() const { return old_ != nullptr; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// An object made for one scope and selected into a device context: the one
// it replaced comes back, then the object is deleted. ok() is false when it
// could not be made or selected.
class MadeSelected {
 public:
  MadeSelected(HDC dc, HGDIOBJ made)
      : dc_(dc), made_(made), previous_(dc && made ? SelectObject(dc, made) : nullptr) {}
  ~MadeSelected() {
    if (previous_) SelectObject(dc_, previous_);
    if (made_) DeleteObject(made_);
  }
  MadeSelected(const MadeSelected&) = delete;
  MadeSelected& operator=(const MadeSelected&) = delete;
  bool ok() const { return made_ && previous_; }

 private:
  HDC dc_;
  HGDIOBJ made_;
  HGDIOBJ previous_;
};

// The hourglass while a scope works; the cursor before it afterwards.
class WaitCursor {
 public:
  WaitCursor() : old_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(old_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR old_;
};

// A window's painting between BeginPaint and EndPaint.
class PaintDC {
 public:
  explicit PaintDC(HWND w) : window_(w), dc_(BeginPaint(w, &ps_)) {}
  ~PaintDC() { EndPaint(window_, &ps_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  HDC get() const { return dc_; }
  const RECT& area() const { return ps_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// A file search.
class FindHandle {
 public:
  explicit FindHandle(HANDLE h) : h_(h) {}
  ~FindHandle() {
    if (valid()) FindClose(h_);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  explicit operator bool() const { return valid(); }
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

// An open file, or any handle the kernel closes (a process, a thread);
// Close() gives it back early.
class File {
 public:
  explicit File(HANDLE h) : h_(h) {}
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  explicit operator bool() const { return valid(); }
  HANDLE get() const { return h_; }
  void Close() {
    if (valid()) CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_;
};

// The clipboard, open for one scope.
class ClipboardOpen {
 public:
  explicit ClipboardOpen(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  // Another program may hold the clipboard for a moment: ask again for a
  // while before giving up.
  ClipboardOpen(HWND owner, DWORD patienceMs) : open_(false) {
    DWORD start = GetTickCount();
    while (!(open_ = OpenClipboard(owner) != FALSE) && GetTickCount() - start < patienceMs)
      Sleep(20);
  }
  ~ClipboardOpen() { Close(); }
  ClipboardOpen(const ClipboardOpen&) = delete;
  ClipboardOpen& operator=(const ClipboardOpen&) = delete;
  bool ok() const { return open_; }
  void Close() {
    if (open_) CloseClipboard();
    open_ = false;
  }

 private:
  bool open_;
};

// A movable, zero-filled global block, locked for as long as it lives.
class GlobalBlock {
 public:
  explicit GlobalBlock(SIZE_T bytes) : mem_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes)) {
    if (mem_) data_ = static_cast<unsigned char*>(GlobalLock(mem_));
  }
  ~GlobalBlock() {
    if (data_) GlobalUnlock(mem_);
    if (mem_) GlobalFree(mem_);
  }
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;
  unsigned char* data() const { return data_; }

 private:
  HGLOBAL mem_;
  unsigned char* data_ = nullptr;
};

// A C stream, closed at the end of its scope; release() hands over the
// closing to a caller that must see whether it succeeded.
struct StdioCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioCloser>;
