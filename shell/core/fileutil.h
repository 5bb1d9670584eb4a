// File routines shared by the shell: checked file names, directory paths,
// the copies of one file (keeping its date, or into a directory under its
// own name) and the same-drive test. Platform file: these call the platform.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "common/paths.h"

// CheckFileName (paths.h) that tells the user: message 1031 "Invalid file
// name." and 0 for a forbidden character; else 1 with the name cut to 8.3.
int ValidateFileName(std::string& bare);

// Creates every missing level of a directory path (a drive-relative "C:X"
// is taken from the root). 1 when the directory exists afterwards; 0 when a
// file is in the way or a level could not be made. Reports nothing.
int MakeDirectoryPath(const std::string& path);

// Copies source to destination with the source's date and time. The copy
// holds exactly what the source holds when it is read (listedSize, the size
// the caller listed, only sizes the first read); an empty source gives an
// empty copy. Reports its own failures: 1020 for a copy onto itself (any
// spelling of the same file), 1010 when no buffer can be had, 1002 for
// every other failure, after which a half-written destination is deleted.
// Returns 1 when copied, else 0.
int CopyFileKeepDate(const std::string& source, std::uint64_t listedSize,
                     const std::string& destination);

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

// Reads up to count bytes from one open file and writes what it read to the
// other; *copied receives the number (0 at the end of the source). Returns 1,
// or 0 after reporting 1010 (no buffer) or 1002 (read or write failed).
int CopyFileChunk(HANDLE from, HANDLE to, DWORD count, DWORD* copied);

// Whether two paths name one existing file, however each is spelt (case,
// short and long names, relative parts, "." and "/"). False when either is
// missing.
bool IsSameFile(const std::string& a, const std::string& b);

// Both paths are upper-cased in place; 1 when both start with the same
// drive letter and colon.
int SameDrive(std::string& a, std::string& b);
