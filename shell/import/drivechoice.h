// Which drives the group search offers checked. Model file: no window code.
#pragma once
#include <string>
#include <vector>

// True when a drive's root directory holds the top of another operating
// system's file system (a Unix root mapped as a drive): walking it takes
// long, goes through the kernel's virtual trees and finds other systems'
// groups, so it is searched only when the user asks.
bool IsForeignRoot(const std::vector<std::string>& rootNames);

// The drive list's line for a drive letter.
std::string DriveChoiceLine(char letter, bool foreignRoot);
