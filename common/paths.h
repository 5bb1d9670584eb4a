// MS-DOS path and file-name routines shared by the shell and the installer. Model file:
// texts only, no file system.
//
// A path is an optional drive letter and colon, directories separated by
// backslashes (a forward slash is taken wherever a separator is looked for),
// then a name of at most 8 characters and an extension of at most 3.
#pragma once
#include <string>
#include <string_view>

// The parts of a path. Each output may be null when the caller does not want
// it. drive: "C:" or empty; dir: up to and including the last separator, at
// most 129 characters; name: text before the last dot of the final part, at
// most 8 characters; ext: from that dot on, dot included, at most 4. Only the
// first 143 characters of the path are looked at. Cannot fail.
void SplitPath(std::string_view path, std::string* drive, std::string* dir, std::string* name,
               std::string* ext);

// drive (its first character and a colon), dir (with a backslash added
// unless it ends in one), name, then ext (with a dot added unless it starts
// with one). Empty parts are left out.
std::string JoinPath(std::string_view drive, std::string_view dir, std::string_view name,
                     std::string_view ext);

// 1 when the name part of the path, in any case and with any extension, is
// one of CON AUX COM1-COM4 LPT1-LPT3 PRN.
int IsDeviceName(std::string_view path);

// A bare file name cut into 8.3 parts: name (before the first dot, at most
// 8 characters) and ext (at most 3 characters after that dot, no dot).
// "." and ".." are names of their own.
void SplitDosName(std::string_view bare, std::string* name, std::string* ext);

// The check behind ValidateFileName (fileutil.h), which also reports:
// false, leaving the name alone, when it holds a character MS-DOS forbids in
// a file name; otherwise true with the name cut to 8.3 ("LONGFILENAME.TEXT"
// becomes "LONGFILE.TEX"). Dots and wildcards pass.
bool CheckFileName(std::string& bare);
