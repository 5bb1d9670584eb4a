// The screen blanker.
#pragma once
#include <windows.h>

constexpr const char* kBlankerClass = "MavlenBlankerWindow";
constexpr UINT_PTR kBlankerTimerId = 1;

bool RegisterBlankerClass(HINSTANCE instance);
LRESULT CALLBACK BLANKERWNDPROC(HWND, UINT, WPARAM, LPARAM);
// Makes the blanker window and starts its idle watch.
void CreateBlanker();
// Stops the idle timer and the input watch.
void DisarmBlanker();
// The 2-second idle check (timer 1 of the main window).
void BlankerTick();
void StopBlanking();
bool IsBlanking();
// "&Blank Now".
void BlankNow();
