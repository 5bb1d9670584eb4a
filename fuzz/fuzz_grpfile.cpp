// Group files from anywhere on the disk: reading one must never leave the
// bytes it was given, in either mode.
#include <cstdint>
#include <string>

#include "shell/import/grpfile.h"

namespace {

// MakeDesk gives 0 for names under five characters and 2 otherwise, and AddTool refuses an item
// named "stop", so the reader meets both of each answer.
class Target : public GroupTarget {
 public:
  explicit Target(bool count) : count_(count) {}
  bool CountMode() const override { return count_; }
  void AddLine(const std::string& line) override { size_ += line.size(); }
  int MakeDesk(const std::string& name) override { return name.size() < 5 ? 0 : 2; }
  bool AddTool(const GroupItem& item, int) override {
    size_ += item.program.size() + item.arguments.size() + item.name.size();
    return item.name != "stop";
  }

 private:
  bool count_;
  std::size_t size_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Clamped so the input never goes over what the reader itself would take from a file.
  if (size > kGroupFileReadLimit) size = kGroupFileReadLimit;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  Target count(true), import(false);
  ReadGroupFile(bytes, "C:\\WINDOWS\\FUZZ.GRP", count);
  // The same bytes go through both modes, counting first and then importing.
  ReadGroupFile(bytes, "C:\\WINDOWS\\FUZZ.GRP", import);
  std::string program, name, arguments;
  // The first two bytes form the second argument as a little-endian 16-bit number: 0x10 then 0x02
  // give 0x0210.
  if (size >= 2) ReadGroupItem(bytes, data[0] | data[1] << 8, program, name, arguments);
  return 0;
}
