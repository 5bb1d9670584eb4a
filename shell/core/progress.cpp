/*
 * Shows a progress dialog during long work (copying, moving, deleting, tree scans and group
 * searches) and lets the user cancel it. The outermost ProgressScope becomes g_root; nested scopes
 * point outer_ at it and read its tally, so one dialog and one count serve them all. The work
 * calls ProgressStep for each item, and DueAt decides when the dialog appears and when it is
 * refreshed. Turn pumps the thread's messages so the shell keeps answering. Messages that must not
 * run meanwhile are queued by PostponeWhileBusy and posted again by End.
 */
#include "shell/core/progress.h"

#include "common/textfmt.h"
#include "shell/core/errors.h"
#include "shell/core/shellstate.h"
#include "shell/resources/resource.h"

namespace {

// The outermost work under way; joined scopes leave it in charge.
ProgressScope* g_root = nullptr;

// A message to post to a window once the work has ended.
struct Postponed {
  HWND window;
  UINT msg;
};
std::vector<Postponed> g_postponed;

std::uint64_t Now() { return GetTickCount64(); }

HINSTANCE Instance() { return g_shell.instance ? g_shell.instance : GetModuleHandleA(nullptr); }

// Registered once; a window class that dialogs use needs DefDlgProcA and DLGWINDOWEXTRA extra
// bytes.
void RegisterProgressClass() {
  WNDCLASSA c{};
  if (GetClassInfoA(Instance(), kProgressClass, &c)) return;
  c = WNDCLASSA{};
  c.lpfnWndProc = DefDlgProcA;
  c.cbWndExtra = DLGWINDOWEXTRA;
  c.hInstance = Instance();
  c.hCursor = LoadCursor(nullptr, IDC_ARROW);
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  c.lpszClassName = kProgressClass;
  RegisterClassA(&c);
}

// Cancel (the button, Escape or the close box) marks the work; it stops at
// its next step.
INT_PTR CALLBACK PROGRESSDLGPROC(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    // lp is the tally pointer passed to CreateDialogParamA.
    case WM_INITDIALOG: SetWindowLongPtrA(dialog, DWLP_USER, lp); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDCANCEL) {
        if (auto* tally = reinterpret_cast<ProgressTally*>(GetWindowLongPtrA(dialog, DWLP_USER)))
          tally->cancelled = true;
        // The dialog stays up until End destroys it; the disabled button shows that the cancel was
        // taken.
        EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
      }
      return TRUE;
    default: return FALSE;
  }
}

// Only these count files; the others count directories in Turn and give no report in End.
bool CountsFiles(ProgressWork work) {
  return work == ProgressWork::Copy || work == ProgressWork::Move || work == ProgressWork::Delete;
}

unsigned WhatText(ProgressWork work) {
  switch (work) {
    case ProgressWork::Copy: return IDS_PROGRESS_COPYING;
    case ProgressWork::Move: return IDS_PROGRESS_MOVING;
    case ProgressWork::Delete: return IDS_PROGRESS_DELETING;
    case ProgressWork::TreeScan: return IDS_PROGRESS_SCANNING;
    case ProgressWork::GroupSearch: return IDS_PROGRESS_SEARCHING;
  }
  return IDS_PROGRESS_COPYING;
}

unsigned ReportText(ProgressWork work, bool knownTotal) {
  switch (work) {
    case ProgressWork::Move: return knownTotal ? IDS_PROGRESS_MOVED_OF : IDS_PROGRESS_MOVED;
    case ProgressWork::Delete: return knownTotal ? IDS_PROGRESS_DELETED_OF : IDS_PROGRESS_DELETED;
    default: return knownTotal ? IDS_PROGRESS_COPIED_OF : IDS_PROGRESS_COPIED;
  }
}

}  // namespace

ProgressScope::ProgressScope(HWND owner, ProgressWork work, std::uint64_t total)
    : owner_(owner), work_(work) {
  tally_.start = Now();
  tally_.total = total;
  // A nested scope never becomes root and leaves the dialog and count to the outer one.
  if (g_root) {
    outer_ = g_root;
    return;
  }
  g_root = this;
}

ProgressScope::~ProgressScope() {
  // Only the root ends, so the dialog stays until the outermost scope is gone.
  if (!outer_) End();
}

bool ProgressScope::Cancelled() const {
  return outer_ ? outer_->tally_.cancelled : tally_.cancelled;
}

std::uint64_t ProgressScope::Done() const { return outer_ ? outer_->tally_.done : tally_.done; }

// Disables each visible, enabled top-level window of the thread except the dialog, and remembers
// it so that End enables it again.
BOOL CALLBACK ProgressScope::DisableOne(HWND w, LPARAM self) {
  auto* scope = reinterpret_cast<ProgressScope*>(self);
  if (w != scope->window_ && IsWindowVisible(w) && IsWindowEnabled(w)) {
    EnableWindow(w, FALSE);
    scope->disabled_.push_back(w);
  }
  return TRUE;
}

void ProgressScope::Show() {
  tally_.shown = true;
  RegisterProgressClass();
  active_ = GetActiveWindow();
  // An owner destroyed meanwhile is not used.
  HWND owner = owner_ && IsWindow(owner_) ? owner_ : nullptr;
  window_ = CreateDialogParamA(Instance(), "Progress", owner, PROGRESSDLGPROC,
                               reinterpret_cast<LPARAM>(&tally_));
  // Without its window the work simply runs to its end, as it always did.
  if (!window_) return;
  EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(this));
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

void ProgressScope::Turn() {
  tally_.lastTurn = Now();
  if (!window_) return;
  SetDlgItemTextA(window_, IDC_PROGRESS_WHAT,
                  FormatText(LoadTableText(WhatText(work_)).c_str(), current_).c_str());
  // The current item is counted only after Turn, so done + 1 is shown: with done 4 and total 10
  // the text reads 5 of 10.
  const std::string count = GroupDigits(tally_.done + 1);
  std::string counted;
  if (!CountsFiles(work_))
    counted = FormatText(LoadTableText(IDS_PROGRESS_DIRECTORIES).c_str(), count);
  else if (tally_.total)
    counted =
        FormatText(LoadTableText(IDS_PROGRESS_OF_FILES).c_str(), count, GroupDigits(tally_.total));
  else
    counted = FormatText(LoadTableText(IDS_PROGRESS_FILES).c_str(), count);
  SetDlgItemTextA(window_, IDC_PROGRESS_COUNT, counted.c_str());
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    // The quit cancels the work and marks the shell as ending, which also suppresses End's report.
    if (m.message == WM_QUIT) {
      // Handed on to the loop that owns it, once the work has stopped.
      PostQuitMessage(static_cast<int>(m.wParam));
      tally_.cancelled = true;
      endingShell_ = true;
      break;
    }
    if (IsDialogMessageA(window_, &m)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

void ProgressScope::End() {
  // Cleared first, so ProgressBusy is false and ProgressStep does nothing during the report box
  // and the posted messages.
  g_root = nullptr;
  if (window_) {
    // The shell's windows first, so that activation has somewhere to go.
    for (HWND w : disabled_)
      if (IsWindow(w)) EnableWindow(w, TRUE);
    DestroyWindow(window_);
    window_ = nullptr;
    if (active_ && IsWindow(active_)) SetActiveWindow(active_);
  }
  // The report is shown only when the user cancelled file work, with the count of items done.
  if (tally_.cancelled && !endingShell_ && CountsFiles(work_)) {
    const std::string text =
        tally_.total
            ? FormatText(LoadTableText(ReportText(work_, true)).c_str(), GroupDigits(tally_.done),
                         GroupDigits(tally_.total))
            : FormatText(LoadTableText(ReportText(work_, false)).c_str(), GroupDigits(tally_.done));
    HWND owner = owner_ && IsWindow(owner_) ? owner_ : g_shell.mainWindow;
    MessageBoxA(owner, text.c_str(), "Mavlen", MB_OK | MB_ICONINFORMATION);
  }
  // The queue is swapped out and posted, not sent, so the handlers run later from the message
  // loop.
  std::vector<Postponed> held;
  held.swap(g_postponed);
  for (const Postponed& p : held)
    if (IsWindow(p.window)) PostMessageA(p.window, p.msg, 0, 0);
}

// True when no work is under way; false once cancelled, including a cancel made during Show or
// Turn, before the item is counted.
bool ProgressStep(const std::string& name) {
  ProgressScope* s = g_root;
  if (!s) return true;
  ProgressTally& t = s->tally_;
  if (t.cancelled) return false;
  s->current_ = name;
  switch (DueAt(t, Now())) {
    case ProgressDue::Show:
      s->Show();
      s->Turn();
      break;
    case ProgressDue::Turn: s->Turn(); break;
    case ProgressDue::Nothing: break;
  }
  if (t.cancelled) return false;
  ++t.done;
  return true;
}

bool ProgressBusy() { return g_root != nullptr; }

bool PostponeWhileBusy(HWND window, UINT msg, bool cancelWork) {
  // False when nothing runs, so the caller handles the message now; cancelWork also marks the
  // shell as ending, so no report follows.
  if (!g_root) return false;
  if (cancelWork) {
    g_root->tally_.cancelled = true;
    g_root->endingShell_ = true;
  }
  g_postponed.push_back({window, msg});
  return true;
}
