// SETUP_QX, the console installer: SETUP_QX <Windows directory> <2|3> [-v]
#include <string>
#include <vector>

#include "setup/platform.h"
#include "setup/setupflow.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::unique_ptr<SetupConsole> console = MakeHostConsole();
  HostSystem system;
  return RunSetup(args, *console, system);
}
