// The host side of the installer: its console and its way of starting the
// icon library archive. One implementation for Windows (console API and
// _getch), one for POSIX terminals (termios), chosen by the build.
#pragma once
#include <memory>
#include <string>

#include "setup/setupio.h"

// The console of this process, set up to read single keys without echo
// until it is destroyed.
std::unique_ptr<SetupConsole> MakeHostConsole();

class HostSystem : public StdSystem {
 public:
  int Run(const std::string& program, const std::string& argument) override;
};
