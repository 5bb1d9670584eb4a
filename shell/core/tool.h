// The Tool record: what every tool on the screen is, the bits of its kind
// and display words, and the store that owns the records. Model file: no
// window code; the window and picture handles are kept opaque here and
// turned back into platform handles by the window files.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Identifies a tool for as long as it exists: a slot number (low 16 bits,
// from 1) and the slot's generation (high 16 bits). A removed tool's handle
// never names the tool made next in its slot, so a stale handle reads as
// "no tool" instead of another tool. 0 is no tool.
using ToolHandle = std::uint32_t;

// Bits 0-3 of `kind`.
enum class ToolType : std::uint16_t {
  Desk = 0,
  Trash = 1,
  Help = 2,
  Notes = 3,
  Dir = 4,
  Copy = 5,
  Hide = 6,
  Opt = 7,
  File = 8,  // a user tool
  Size = 9,
  Tree = 10,
};
constexpr int kToolTypeCount = 11;

// `kind` bits.
constexpr std::uint16_t kKindTypeMask = 0x000F;
constexpr std::uint16_t kRunShowMask = 0x0030;
constexpr int kRunShowShift = 4;
constexpr std::uint16_t kNoChdir = 0x0080;
constexpr std::uint16_t kRunOnStartup = 0x0100;
constexpr std::uint16_t kRunDeskContents = 0x0200;
// The bits a stored kind may carry; the others are always 0.
constexpr std::uint16_t kKindBits = 0x03BF;

// `RunShow` values (bits 4-5 of `kind`); 3 behaves as Default.
enum class RunShow : std::uint16_t { Default = 0, Iconic = 1, Fullscreen = 2 };

// `display` bits.
constexpr std::uint16_t kNoIcon = 0x0001;
constexpr std::uint16_t kNoName = 0x0002;
constexpr std::uint16_t kNoDirName = 0x0004;
constexpr std::uint16_t kPictureIndexMask = 0x01F8;
constexpr int kPictureIndexShift = 3;
constexpr std::uint16_t kHidden = 0x0200;
constexpr std::uint16_t kDisplayBits = 0x03FF;

// Built-in pictures: 56 for user tools, the basic tools use their type.
constexpr int kUserPictureCount = 56;
// String-table ids of the built-in picture names: basic tools at 22 + type,
// user tools at 86 + picture index.
constexpr int kBasicPictureNameBase = 22;
constexpr int kUserPictureNameBase = 86;

// Lengths the tool file and the Options dialog keep to.
constexpr std::size_t kMaxToolName = 29;
constexpr std::size_t kMaxToolText = 79;
constexpr std::size_t kMaxImageName = 8;

// The limit of tools; the test is made before the new one counts, so one
// more than this can exist.
constexpr int kToolLimit = 250;

// A rectangle kept in a tool: left, top, right, bottom. left = -1: none.
struct ToolRect {
  std::int16_t left = -1, top = -1, right = -1, bottom = -1;
};

// One tool. Texts are owned by the record; an empty text is "no text".
// `window` and `picture` are the platform's window and bitmap handles.
struct Tool {
  ToolHandle self = 0;
  std::uint16_t kind = 0;
  std::string program;    // "Program/File:"
  std::string directory;  // "Directory To Run In:"; a Dir/Tree/Copy tool's directory
  std::string arguments;  // "Default Arguments:"; Dir/Tree: the window settings
  ToolRect runRect;
  std::int16_t x = 0, y = 0;
  std::string name;  // "Displayed Name:", also the window title
  void* window = nullptr;
  void* picture = nullptr;  // null: the built-in picture of PictureIndex
  std::uint16_t display = 0;
  std::uint8_t dragState = 0;  // 0 idle, 1 pressed, 2 being moved
  std::int16_t dragOffsetX = 0, dragOffsetY = 0;
  std::string notesFile;     // "Notes File:"
  std::string notesProgram;  // "Note Editing Program:"
  std::string helpFile;      // "Help File:"
  std::string helpProgram;   // "Help Display Program:"
  std::uint16_t desk = 0;    // Desk tool: its own desk; others: the desk holding it
  ToolHandle nextInDesk = 0;
};

// Field access by meaning, so that callers never repeat the bit arithmetic.
inline ToolType TypeOf(const Tool& t) { return static_cast<ToolType>(t.kind & kKindTypeMask); }
inline int TypeNumber(const Tool& t) { return t.kind & kKindTypeMask; }
inline bool IsType(const Tool& t, ToolType type) { return TypeOf(t) == type; }
inline void SetType(Tool& t, ToolType type) {
  t.kind = static_cast<std::uint16_t>((t.kind & ~kKindTypeMask) | static_cast<std::uint16_t>(type));
}
inline bool HasDisplay(const Tool& t, std::uint16_t bit) { return (t.display & bit) != 0; }
inline void SetDisplay(Tool& t, std::uint16_t bit, bool on) {
  t.display = static_cast<std::uint16_t>(on ? (t.display | bit) : (t.display & ~bit));
}
inline int PictureIndex(std::uint16_t display) {
  return (display & kPictureIndexMask) >> kPictureIndexShift;
}
inline std::uint16_t WithPictureIndex(std::uint16_t display, int index) {
  return static_cast<std::uint16_t>((display & ~kPictureIndexMask) |
                                    ((index << kPictureIndexShift) & kPictureIndexMask));
}
inline RunShow RunShowOf(const Tool& t) {
  int v = (t.kind & kRunShowMask) >> kRunShowShift;
  return v == 3 ? RunShow::Default : static_cast<RunShow>(v);
}
// Picture-only: neither the name nor the directory is shown.
inline bool IsImageOnly(const Tool& t) {
  return HasDisplay(t, kNoName) && HasDisplay(t, kNoDirName);
}
// A Dir tool that shows its directory instead of its name.
inline bool ShowsDirectory(const Tool& t) {
  return IsType(t, ToolType::Dir) && !HasDisplay(t, kNoDirName);
}

// The display word a new tool gets from a stored one: `NoDirName` set for
// every type but Dir and Tree, a user tool's picture index kept to 0-55,
// the bits that are always 0 cleared.
std::uint16_t RepairDisplay(std::uint16_t display, ToolType type);

// The records of all tools. Records do not move while they exist, so a
// pointer from Lock stays good until that tool is freed; still, only handles
// are kept across operations.
class ToolStore {
 public:
  // A zeroed record with `self` set; 0 when no slot is left.
  ToolHandle Allocate();
  // The record, or null when the handle names no existing tool.
  Tool* Lock(ToolHandle h);
  // Frees the record and its texts; false when there was no such tool.
  bool Free(ToolHandle h);
  int Count() const { return count_; }
  // Every existing tool's handle in slot order.
  std::vector<ToolHandle> All() const;
  void Clear();

 private:
  struct Slot {
    std::uint16_t generation = 0;
    std::unique_ptr<Tool> tool;
  };
  std::vector<Slot> slots_;
  std::size_t firstFree_ = 0;  // no slot below this one is free
  int count_ = 0;
};

// The shell's one store of tools.
ToolStore& Tools();
inline Tool* LockTool(ToolHandle h) { return Tools().Lock(h); }
// `toolCount`: the number of tools that exist.
inline int ToolCount() { return Tools().Count(); }

// Texts. Reading a missing tool's text gives "". Setting "" leaves the field
// empty. Both always succeed: the record owns its strings.
std::string ReadToolText(const Tool* tool, const std::string& field);
int SetToolText(std::string& field, std::string_view text);
std::string DupText(std::string_view text);

// How model code reports and marks the tools changed. The shell installs
// ReportError and the `modifiedFlag` setter; tests install recorders. Without
// hooks, reports are dropped and the flag is kept here only.
struct ModelHooks {
  int (*report)(const char* source, int line, int id) = nullptr;
  void (*modified)() = nullptr;
  // Gives back a freed tool's picture to the image cache.
  void (*releasePicture)(void* picture) = nullptr;
};
void SetModelHooks(const ModelHooks& hooks);
int ModelReport(const char* source, int line, int id);
// Sets `modifiedFlag`.
void MarkModified();

#define MODEL_ASSERT(cond, module) ((cond) ? true : (ModelReport(module, __LINE__, 1001), false))
