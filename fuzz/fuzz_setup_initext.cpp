// WIN.INI and SYSTEM.INI reach the installer from the user's disk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "setup/initext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto value = FindWinIniKey(text, "ImageDir");
  if (value && (value->empty() || value->size() > 142)) std::abort();

  BootShellEdit edit = EditBootShell(text);
  if (edit.result == BootShellEdit::Changed) {
    // Nothing of the old file is lost: every byte of it is still there, in
    // its order, and only the new shell line and ";" come in between.
    if (edit.text.size() <= text.size() ||
        edit.text.find("shell=mavlen.exe\r\n") == std::string::npos)
      std::abort();
    std::size_t j = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++j) {
      while (j < edit.text.size() && edit.text[j] != text[i]) ++j;
      if (j == edit.text.size()) std::abort();
    }
  } else if (!edit.text.empty()) {
    std::abort();
  }

  return 0;
}
