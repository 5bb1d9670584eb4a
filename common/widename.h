// Texts between the ANSI code page the program keeps, the UTF-8 its models
// keep long names in, and the UTF-16 the platform's wide functions take.
// Platform file.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

std::wstring WideFromUtf8(std::string_view utf8);
std::wstring WideFromAnsi(std::string_view ansi);
std::string Utf8FromWide(std::wstring_view wide);
std::string Utf8FromAnsi(std::string_view ansi);
// The ANSI spelling of a wide text; false (and `ansi` empty) when the code
// page cannot hold every character exactly.
bool AnsiFromWide(std::wstring_view wide, std::string& ansi);
// The ANSI spelling with the platform's stand-in for what the code page
// lacks, as the ANSI functions themselves report such a name.
std::string AnsiLossyFromWide(std::wstring_view wide);
// Draws a UTF-8 text through the wide function, whatever the code page holds.
BOOL TextOutUtf8(HDC dc, int x, int y, std::string_view utf8);
// The platform's comparison of two UTF-8 texts (lstrcmpW).
int CompareUtf8(const char* a, const char* b);
