// Tool windows: the borderless pop-ups that show tools, their painting, the
// drag that moves them and the drop that hands one tool to another.
#pragma once
#include <windows.h>

#include <string>

#include "shell/core/shellstate.h"
#include "shell/core/tool.h"
#include "shell/core/toolfind.h"

// Also connects the tool and desk model to ReportError and `modifiedFlag`.
bool RegisterToolClass(HINSTANCE instance);
void InstallToolHooks();
LRESULT CALLBACK EXECWNDPROC(HWND, UINT, WPARAM, LPARAM);

// What the tools lend the tool windows: the Size tool's picking of a window
// and the tool information dialog. The tools sit above the tool windows, so
// the shell's start-up hands these in; an empty one does nothing.
struct ToolWindowServices {
  void (*pickWindow)(HWND toolWindow, POINT clientPoint) = nullptr;
  void (*cancelPick)() = nullptr;
  void (*lostCover)(HWND cover) = nullptr;
  void (*showInfo)(Tool& tool) = nullptr;
};
void SetToolWindowServices(const ToolWindowServices& services);

// The only way DropHandlers are called: flashes the target, shows the
// hourglass and calls the handler of the target's type. 1 when there is no
// handler (or no target).
int RunTool(ToolHandle target, Tool* dropped, POINT point);
// Inverts the window's client area `count` times, 50 ms each.
void FlashWindowInvert(HWND window, int count);

void PaintTool(HWND window);
// The picture below the label band, then a frame; takes 2 from the
// rectangle's right and bottom.
void DrawPicture(HDC dc, RECT& rect, HBITMAP bitmap, const TextFont* font);
// The label on a black band across the top; 0 when the font cannot be used.
int DrawLabel(HDC dc, RECT& rect, const std::wstring& text, const TextFont& font);
// The text of a tool's label: its name, or a Dir tool's directory (with
// long names on, in its long form).
std::wstring LabelText(const Tool& tool);
// Outlines the rectangle with the pen selected in dc, corner to corner.
void DrawFrameRect(HDC dc, int left, int top, int right, int bottom);
