// The Start Menu's folders as groups: each folder holding shortcuts
// becomes a desk, each shortcut a user tool. Model file: the folders and
// the shortcuts' fields reach it already read.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shell/import/grpfile.h"

// What a shortcut says, in the forms the tool file can keep: the long path
// where the code page holds it, and its short form for a path too long for
// a tool's field (empty when there is none).
struct Shortcut {
  std::string fileName;  // "Notepad.lnk"
  std::string target;
  std::string shortTarget;
  std::string arguments;
  std::string directory;
  std::string shortDirectory;
};

struct StartMenuFolder {
  std::string path;
  std::vector<Shortcut> shortcuts;
};

// A tool's program, directory and arguments hold at most this many
// characters.
constexpr std::size_t kShortcutFieldLimit = 79;

// Whether a directory entry is a shortcut: its name ends in ".lnk", in any
// case, and has something before it.
bool IsShortcutName(std::string_view fileName);
// The desk's name: the folder's last name, cut as a group's name is.
std::string FolderDeskName(std::string_view folderPath);
// The tool a shortcut makes, named after its file without ".lnk". A path
// too long for a tool's field is kept by its short form when that fits.
GroupItem ItemOfShortcut(const Shortcut& shortcut);
// The folder as a group: its desk name and a tool for each shortcut that
// names a target (a shortcut to no file, such as a link to a page, makes
// nothing). Its list line is GroupListLine with the folder's path.
GroupFile GroupOfFolder(const StartMenuFolder& folder);
