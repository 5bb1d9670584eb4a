// The progress window of long work (a tree scan, a file command or a drag
// over many files, the group search): after half a second a small window
// says what is being done and how far it is, with a Cancel button.
//
// The work stays on the shell's one thread and hands each item to
// ProgressStep before it begins; once the window is up, a step now and
// then lets the shell's messages run (repainting, the Cancel button),
// while every other window of the shell is disabled, so that no second
// command can start inside the work. Cancel takes effect at the next step:
// the item under way is always finished, never left half done. Boxes that
// the work raises (an overwrite question, an error) stay modal as ever.
//
// Window file.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/core/progressmodel.h"

// The window's class, by which it can be found.
inline constexpr char kProgressClass[] = "MavlenProgress";

// What the work does, for the window's texts and the report after a cancel.
enum class ProgressWork { Copy, Move, Delete, TreeScan, GroupSearch };

// One piece of long work, from its start to its end. A scope made while
// another is under way joins it: its steps count there, and only the
// outermost one has a window and reports. A file command cancelled part
// way reports, when the scope ends, how many files it did ("Copied 120 of
// 4,000 files."); a tree scan or a search reports nothing (what it found
// is what the user sees).
class ProgressScope {
 public:
  // `owner`: the window the work is for (null: none); `total`: the number
  // of items, 0 when not known in advance.
  ProgressScope(HWND owner, ProgressWork work, std::uint64_t total = 0);
  ~ProgressScope();
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

  // Whether the user cancelled the work (also from a joined scope).
  bool Cancelled() const;
  // Items begun so far.
  std::uint64_t Done() const;

 private:
  friend bool ProgressStep(const std::string& name);
  friend bool PostponeWhileBusy(HWND window, UINT msg, bool cancelWork);
  void Show();
  void Turn();
  void End();
  static BOOL CALLBACK DisableOne(HWND w, LPARAM self);

  ProgressScope* outer_ = nullptr;  // the scope joined, or null
  HWND owner_ = nullptr;
  ProgressWork work_;
  ProgressTally tally_;
  std::string current_;  // the item under way
  HWND window_ = nullptr;
  std::vector<HWND> disabled_;  // the shell's windows held off while it shows
  HWND active_ = nullptr;       // the active window before it showed
  bool endingShell_ = false;    // cancelled because the shell is to end
};

// The next item of the work under way ("REPORT.TXT", a directory's path)
// is about to begin: true to go on with it, false once the user cancelled
// (the item is then not begun). Always true when no work is under way.
bool ProgressStep(const std::string& name);

// Whether long work is under way.
bool ProgressBusy();

// A message that must not run inside long work (a window's close): while
// work is under way, it is held back, and posted again to `window` once
// the work has stopped; with `cancelWork` the work is cancelled (the main
// window's close ends the work rather than waiting for it). True when it
// was held back.
bool PostponeWhileBusy(HWND window, UINT msg, bool cancelWork);
