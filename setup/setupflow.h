// SETUP_QX's dialogue and work: the file check, the installation
// directory, copying, the icon library and making Mavlen the Windows
// shell. It talks to the user and the machine only through SetupConsole
// and SetupSystem. Model file.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "setup/setupio.h"

struct SetupEntry {
  const char* name;
  bool copied;
  bool essential;
  const char* description;
};

// The distributed files, in the order they are checked and copied.
extern const SetupEntry setupFiles[12];
constexpr std::size_t kSetupFileCount = sizeof setupFiles / sizeof setupFiles[0];

// The whole run: `args` are the command-line arguments after the program
// name. Returns the exit code (0 or 1).
int RunSetup(const std::vector<std::string>& args, SetupConsole& console, SetupSystem& system);

// Creates every missing level of `path`; levels that exist are passed over.
void MakeDirs(SetupSystem& system, const std::string& path);
