// The Copy tool, and the one routine that copies a file into a directory
// under its own name (the Trash, the Dir tool and the file commands use it).
#pragma once
#include <string>

// Copies the file `source` into `directory`. Both are upper-cased in place
// and the directory gets a closing backslash. Refuses a copy into the
// source's own directory or onto the source itself under any spelling
// (message 1020). With `interactive` set, asks before overwriting and tells
// every failure; without it, overwrites and tells only 1020 and a missing
// buffer (1004). 1 when the copy ran, also when the user aborted it half
// way; 0 when it was refused or never began. `whole`, when given, says
// whether every byte of the source reached the copy: only then may a
// caller delete the source.
// The copy gets the current date and no attributes of the source.
int CopyFileToDir(std::string& source, std::string& directory, bool interactive,
                  bool* whole = nullptr);
