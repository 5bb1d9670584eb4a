// File routines shared by the shell: checked file names, directory paths,
// the copy of one file that keeps its date, the same-drive test and the
// cursor frame. Window file: these call the platform.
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

// The length of an open file, its position left where it was; -1 when
// the length cannot be read.
std::int64_t FileLength(HANDLE file);

// Copies source to destination with the source's date and time. The copy
// holds exactly what the source holds when it is read (listedSize, the size
// the caller listed, only sizes the first read); an empty source gives an
// empty copy. Reports its own failures: 1020 for a copy onto itself (any
// spelling of the same file), 1010 when no buffer can be had, 1002 for
// every other failure, after which a half-written destination is deleted.
// Returns 1 when copied, else 0.
int CopyFileKeepDate(const std::string& source, std::uint64_t listedSize,
                     const std::string& destination);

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

// Outlines the rectangle with the pen selected in dc, corner to corner.
void DrawFrameRect(HDC dc, int left, int top, int right, int bottom);
