// Drawing a name of any script in one line: the characters the selected
// font lacks are drawn with a font that has them, chosen from the fonts
// that carry the other scripts on the platform and on Wine.
#pragma once
#include <windows.h>

#include <string>

// Draws `text` from the left edge of `box`, clipped to it, with "..." at
// the end when it does not fit, in the background mode of `dc`.
void DrawWideLine(HDC dc, const std::wstring& text, const RECT& box);

// How many characters of `text` no font at hand can draw (a surrogate pair
// counts once); what DrawWideLine shows as a box.
int UndrawableChars(HDC dc, const std::wstring& text);
