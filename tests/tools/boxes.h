// Finding and answering message boxes and dialogs the way a user would:
// read the caption and text, press a button by its label.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct BoxSeen {
  HWND window = nullptr;
  std::string caption;
  std::string text;  // the box's text; for a dialog, its static texts joined by "\n"
  std::vector<std::string> buttons;  // labels without "&"
};

// The first visible dialog window (class "#32770") of the process, skipping
// the windows in `skip`; nullptr when there is none.
HWND FindBoxOfProcess(DWORD pid, const std::vector<HWND>& skip = {});
BoxSeen ReadBox(HWND box);
// Presses the button whose label (without "&") is `label`; false when the
// box has no such button.
bool PressButton(HWND box, const std::string& label);
// Waits up to `ms` for a box of the process; nullptr on time-out.
HWND WaitForBox(DWORD pid, DWORD ms, const std::vector<HWND>& skip = {});
