// The Start Menu's folders and the shortcuts in them, read through the
// system's own shortcut object.
#pragma once
#include <string>
#include <vector>

#include "shell/import/startmenu.h"

// The folders the Start Menu's programs live in: the user's, then
// everyone's; a folder the system does not name is left out.
std::vector<std::string> StartMenuRoots();
// `root` and every folder below it that holds a shortcut to a file, each
// with its shortcuts read, depth first.
std::vector<StartMenuFolder> FindStartMenuFolders(const std::string& root);
// The shortcuts directly in one folder; those that cannot be read are
// passed over.
StartMenuFolder ReadShortcutFolder(const std::string& folder);
