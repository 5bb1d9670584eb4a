// Files dropped on the shell by other programs: the file list block they
// hand over (the clipboard's CF_HDROP format, which WM_DROPFILES carries
// too), the drop effect the shell answers a drag with, and which of the
// dropped paths the shell acts on at all. Model file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The block as it lies in memory: a 20-byte header (offset of the names,
// the drop point, whether the point is in the non-client area, whether the
// names are UTF-16) followed by names, each ended by a zero, the list ended
// by an empty name.
struct DroppedFileList {
  std::int32_t x = 0, y = 0;
  bool nonClient = false;
  bool wide = false;
  std::vector<std::string> names;         // the bytes of each name, when !wide
  std::vector<std::u16string> wideNames;  // each name's UTF-16 units, when wide
};

constexpr std::size_t kDropFilesHeaderSize = 20;

// False when the bytes are no such block: too short for the header, names
// said to start inside the header or past the end, or no name ended before
// the block ends. A list whose closing empty name is missing keeps the names
// ended before the block's end; a name cut off by the end is dropped.
bool ParseDropFilesBlock(const std::uint8_t* data, std::size_t size, DroppedFileList& out);

// A block as a program builds it, for the given names (wide: UTF-16 names
// in little-endian order). What ParseDropFilesBlock reads back.
std::vector<std::uint8_t> BuildDropFilesBlock(const std::vector<std::string>& names, std::int32_t x,
                                              std::int32_t y);
std::vector<std::uint8_t> BuildDropFilesBlock(const std::vector<std::u16string>& names,
                                              std::int32_t x, std::int32_t y);

// What a window of the shell does with files dropped on it.
enum class OutsideDropKind {
  Refuses,        // no drop here
  Uses,           // reads the files and leaves them (runs, makes tools, copies, trashes)
  CopiesOrMoves,  // copies them in, or moves them when the drag asks to
};

// The platform's values, kept here so that the model needs no header of it.
constexpr std::uint32_t kEffectNone = 0, kEffectCopy = 1, kEffectMove = 2;
constexpr std::uint32_t kKeyShift = 0x4, kKeyControl = 0x8;

// The effect a drag over the window gets, from the keys held (the
// platform's MK_ bits) and the effects the source allows: a move where the
// window moves files, Shift is held without Ctrl and the source allows it
// (or allows nothing else); otherwise a copy when the source allows one;
// otherwise none. A window that only uses the files never says it moved
// them, lest the source delete its own.
std::uint32_t ChooseDropEffect(OutsideDropKind kind, std::uint32_t keyState, std::uint32_t allowed);

// True for a full path of a file or directory on a drive ("C:\...") or a
// network share ("\\server\share\..."): not relative, no device (CON, NUL,
// COM1, LPT1... in any part, with any extension), no \\.\ or \\?\ form, no
// wildcard, stream colon or control character.
bool IsPlainDropPath(std::string_view path);
