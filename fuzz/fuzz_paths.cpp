// Paths, file names and file patterns come from the user, from tool
// files and from the disk: the splitters and checks must hold their limits
// and lose nothing they claim to keep, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/paths.h"
#include "shell/dirwin/listing.h"

namespace {
void Check(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);

  std::string drive, dir, name, ext;
  SplitPath(text, &drive, &dir, &name, &ext);
  Check(drive.size() <= 2 && dir.size() <= 129 && name.size() <= 8 && ext.size() <= 4);
  std::string joined = JoinPath(drive, dir, name, ext);
  std::string looked = text.substr(0, 143);
  // Nothing cut: the parts give back the path itself. (A directory cut
  // short gets a separator from JoinPath, which can make up the length.)
  bool dirWhole = dir.empty() || dir.back() == '\\' || dir.back() == '/';
  if (dirWhole && joined.size() == looked.size()) Check(joined == looked);
  Check(IsDeviceName(text) == 0 || IsDeviceName(text) == 1);

  SplitDosName(text, &name, &ext);
  Check((name.size() <= 8 || name == "..") && ext.size() <= 3);

  std::string checked = text;
  if (CheckFileName(checked)) {
    Check(checked.size() <= 12);
    std::string again = checked;
    Check(CheckFileName(again) && again == checked);
  } else {
    Check(checked == text);
  }

  std::size_t total = 0;
  for (const std::string& p : SplitFileSpec(text)) {
    Check(!p.empty() && p.find_first_of(" ,") == std::string::npos);
    total += p.size();
  }
  Check(total <= text.size());

  DirEntry e;
  SplitListedName(text, &e.name, &e.extension);
  if (text.empty() || text.back() != '.')
    Check((e.extension.empty() ? e.name : e.name + "." + e.extension) == text);

  if (size >= 13) {
    std::uint32_t size32;
    std::memcpy(&size32, data, 4);
    e.size = size32 % 100000000u;
    e.date = static_cast<std::uint16_t>(data[4] | data[5] << 8);
    e.time = static_cast<std::uint16_t>(data[6] | data[7] << 8);
    e.attributes = data[8];
    std::size_t n = data[12] % 9u;
    e.name = std::string(reinterpret_cast<const char*>(data + 9), n < size - 9 ? n : size - 9);
    e.extension = e.name.substr(0, 3);
    std::string line = FormatEntryLine(e, kViewLong);
    // Hours and minutes beyond a day's still keep to their columns.
    Check(line.size() >= 45);
    Check(FormatEntryLine(e, kViewShort).size() >= 12);
  }
  return 0;
}
