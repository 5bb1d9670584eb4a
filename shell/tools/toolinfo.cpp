#include "shell/tools/toolinfo.h"

#include "common/textfmt.h"
#include "common/winraii.h"
#include "common/winutil.h"
#include "shell/core/drives.h"
#include "shell/core/errors.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"
#include "shell/core/toolwnd.h"
#include "shell/resources/resource.h"
#include "shell/tools/infotext.h"

namespace {

constexpr unsigned kFirstHeading = 920;
constexpr std::size_t kHeadingMax = 38;
constexpr std::size_t kRunShowWordMax = 80;

ToolInfoTexts LoadInfoTexts() {
  ToolInfoTexts texts;
  for (unsigned i = 0; i < 9; ++i)
    texts.headings[i] = CopyLimited(LoadTableText(kFirstHeading + i), kHeadingMax);
  for (unsigned i = 0; i < 3; ++i)
    texts.runShowWords[i] = CopyLimited(LoadTableText(IDS_RUNSHOW_DEFAULT + i), kRunShowWordMax);
  return texts;
}

bool HasExpandedMemory() {
  OFSTRUCT of{};
  of.cBytes = sizeof of;
  return OpenFile("EMMXXXX0", &of, OF_EXIST) != HFILE_ERROR;
}

}  // namespace

void ShowToolInfo(Tool& tool) {
  std::string text;
  if (LongNamesOn()) {
    // The long forms of the paths, where the code page holds them.
    Tool shown = tool;
    if (!IsType(tool, ToolType::Desk) && !tool.program.empty())
      shown.program = StoredPathOf(tool.program);
    if (!tool.directory.empty()) shown.directory = StoredPathOf(tool.directory);
    text = BuildToolInfo(shown, LoadInfoTexts());
  } else {
    text = BuildToolInfo(tool, LoadInfoTexts());
  }
  MessageBoxA(WindowOf(tool), text.c_str(), "Mavlen - Tool Info", MB_OK);
}

// The platform this runs on is never Windows 3.0, whose figures came from
// the kernel's free-space query. The free memory is the memory status
// query's available physical memory: measuring it by allocating every free
// block would take all the memory there is.
std::string MemoryStatusText() {
  std::string ems = "No Expanded Memory Found";
  if (HasExpandedMemory()) {
    unsigned total = 0, free = 0;
    EmsPages(&total, &free);
    // Pages of 16 KB, the product taken in 16 bits as the manager gives it.
    long totalK = static_cast<std::int16_t>(total * 16u);
    long freeK = static_cast<std::int16_t>(free * 16u);
    ems =
        FormatText("Total Expanded Memory:\t\t%ldK\nFree Expanded Memory:\t\t%ldK", totalK, freeK);
  }
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  unsigned long long freeK = GlobalMemoryStatusEx(&status) ? status.ullAvailPhys / 1024 : 0;
  // "%ld" counts 32 bits: more than that many kilobytes reads as the most.
  if (freeK > 0x7FFFFFFFull) freeK = 0x7FFFFFFFull;
  return FormatText("Free Conventional Memory:\t%ldK\n%s", freeK, ems);
}

void ShowMemoryStatus(HWND owner) {
  std::string text;
  {
    WaitCursor wait;
    text = MemoryStatusText();
  }
  MessageBoxA(owner ? owner : g_shell.mainWindow, text.c_str(), "Memory Status",
              MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
}
