// Small questions put to the platform that every window file asks the same
// way: a control's text, a window's class, whether a path names something.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The text of a dialog's control, cut at `max` characters as the control's
// limit would cut it; empty when the control is missing.
std::string DialogText(HWND dialog, int id, std::size_t max = 80);

// A window's class name, whole; empty when there is no such window.
std::string ClassNameOf(HWND w);
// Whether `w` is a window of class `cls`, the whole name compared.
bool HasClass(HWND w, const char* cls);

// Whether `path` names a file or a directory.
bool PathExists(const std::string& path);
// Whether `path` names a directory.
bool IsDirectoryPath(const std::string& path);
// Whether `path` names a file that is not a directory.
bool IsFilePath(const std::string& path);
// The size in bytes of the file `path` names; -1 when it cannot be read or
// names a directory.
std::int64_t FileSizeOf(const std::string& path);
// The size in bytes of an open file, its position left where it was; -1
// when it cannot be read.
std::int64_t FileSizeOf(HANDLE file);

// The long form of a path the ANSI functions open (each short name
// replaced by its long one), for showing; the path as it is when it does
// not name something that exists.
std::wstring LongPathOf(const std::string& path);
// The path to keep in a stored file: its long form where the code page
// holds every character of it, else the path as it is (whose short names
// the ANSI functions open).
std::string StoredPathOf(const std::string& path);
