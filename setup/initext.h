// The two INI files the installer reads: WIN.INI for the images directory
// and SYSTEM.INI, whose [boot] shell= line it rewrites. Plain functions over
// the file's bytes. Model file.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

// The value of `key` as the installer finds it in WIN.INI text: the first
// line beginning with "[Mavlen]" starts the search; from there the first
// line beginning with "key=" gives the rest of that line without its line
// end. Later section headers do not stop the search. Both matches are exact
// and case-sensitive. No match, or an empty value: no value.
std::optional<std::string> FindWinIniKey(const std::string& text, const std::string& key);

struct BootShellEdit {
  enum Result { NoChange, Changed, AlreadyShell } result = NoChange;
  std::string text;  // the new SYSTEM.INI content when Changed
};

// From the first line beginning with "[boot]" to the end of the file, every
// line beginning with "shell=" is kept behind a ";" and followed by the line
// "shell=mavlen.exe"; a line beginning with "shell=mavlen.exe" there means
// the shell is already ours. Every other byte stays as it was, a Ctrl-Z and
// bare line feeds included: the text is the new SYSTEM.INI as it is stored.
BootShellEdit EditBootShell(const std::string& text);
