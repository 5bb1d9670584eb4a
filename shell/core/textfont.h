// The label fonts of tools and directory windows, made from their size,
// face and colour. Window file.
#pragma once
#include <windows.h>

#include "shell/core/shellstate.h"

// Makes the font and measures its height into record, the old font deleted
// once the new one works. 0 (record unchanged) when it cannot be made or
// selected; low memory is then told once.
int MakeTextFont(HWND window, int size, int face, int color, TextFont& record);
