// The screen blanker: a 2-second idle check on timer 1 of the main window,
// QXLIB's system-wide input watch, and the full-screen blanker window.
//
// Messages it relies on, all handled on the shell's one thread:
//  - WM_TIMER id kBlankerTimerId of the main window: BlankerTick;
//  - WM_BLANKWAKE (WM_USER + 1), posted to the main window by QXLIB once
//    after WakeOnInput: StopBlanking.
#pragma once
#include <windows.h>

constexpr const char* kBlankerClass = "MavlenBlankerWindow";
constexpr const char* kBlankerTitle = "Blanker Window";
constexpr UINT_PTR kBlankerTimerId = 1;
constexpr UINT kBlankerTickMs = 2000;

bool RegisterBlankerClass(HINSTANCE instance);
LRESULT CALLBACK BLANKERWNDPROC(HWND, UINT, WPARAM, LPARAM);

// Makes the blanker window (once; kept until the shell ends), reads
// `Blanking` and arms the idle watch. Called when start-up has loaded the
// tools.
void CreateBlanker();
// Starts the watch and the timer when `timeoutMs` is not 0 (message 1021
// when no timer is left) and enables "&Blank Now"; greys it when 0.
void ArmBlanker(DWORD timeoutMs);
// Stops the timer and the watch (and brings a dark screen back).
void DisarmBlanker();
// A new blanking time from the options dialog; 0 switches the blanker off.
void SetBlankingTime(unsigned seconds);
// The 2-second idle check (timer 1 of the main window).
void BlankerTick();
// Darkens the screen unless the cursor is hidden already, a system-modal
// window is open, or a "TTY" window is active and its longer time has not
// passed.
void StartBlanking();
// Brings the screen back and re-activates the window that was active.
void StopBlanking();
bool IsBlanking();
// "&Blank Now".
void BlankNow();
// The blanker window; null until CreateBlanker made it.
HWND BlankerWindow();
// The clock the countdown reads, in milliseconds: the system's, or one that
// a caller sets so that the countdown can be stepped exactly (null puts the
// system's back).
using BlankerClock = DWORD (*)();
void SetBlankerClock(BlankerClock clock);
