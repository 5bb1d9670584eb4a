// What each window of the shell does with files that other programs drop
// on it: the same as the drop of a document tool or a drag of files inside
// the shell would do there.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "shell/core/dropfiles.h"

// Lends the two to the windows (see shell/core/outsidedrop.h).
void InstallOutsideDrops();
OutsideDropKind OutsideDropKindAt(HWND window, POINT screen);
void DropOutsideFiles(HWND window, const std::vector<std::string>& files, POINT screen, bool move);
