// The shell's command line and SYSTEM.INI's shell= line are outside input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/core/cmdline.h"
#include "shell/core/inivalue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  ShellOptions o = ParseShellCommandLine(text);
  bool us = BootShellNamesUs(text, "mavlen.exe");
  return (o.iniFile.size() > size || ParseIniInt(text) == 1234567 || us) ? 0 : 0;
}
