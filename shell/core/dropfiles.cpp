/*
 * Reads and writes the file list block, chooses the effect a drag gets, and screens the dropped
 * paths. Parsing and building share one 20-byte little-endian header: the names' offset at 0, the
 * point at 4 and 8, the non-client flag at 12 and the wide flag at 16. A block built here
 * therefore parses back to the same names and point. IsPlainDropPath splits a path at its
 * separators and hands each part to IsDevicePart.
 */
#include "shell/core/dropfiles.h"

#include <cstring>

namespace {

// Reads little-endian whatever the host's byte order: the bytes 01 00 00 00 give 1.
std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The non-client flag at offset 12 stays 0, and the names start right after the header.
std::vector<std::uint8_t> Header(std::int32_t x, std::int32_t y, bool wide) {
  std::vector<std::uint8_t> out(kDropFilesHeaderSize, 0);
  PutU32(out, 0, static_cast<std::uint32_t>(kDropFilesHeaderSize));
  PutU32(out, 4, static_cast<std::uint32_t>(x));
  PutU32(out, 8, static_cast<std::uint32_t>(y));
  PutU32(out, 16, wide ? 1u : 0u);
  return out;
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A part of a path that the platform takes for a device whatever the
// directory: the name before the first dot (and before any blanks the
// platform drops) is a device's.
bool IsDevicePart(std::string_view part) {
  // For "con .txt" the base is "con ", which trims and upper-cases to "CON".
  std::size_t dot = part.find('.');
  std::string_view base = part.substr(0, dot);
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string up;
  for (char c : base) up += UpperAscii(c);
  static const char* const kNames[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$", "CONIN$", "CONOUT$"};
  for (const char* n : kNames)
    if (up == n) return true;
  // COM and LPT count only with one digit from 1 to 9: COM1 matches, while COM0 and COM10 do not.
  if (up.size() == 4 && (up.compare(0, 3, "COM") == 0 || up.compare(0, 3, "LPT") == 0) &&
      up[3] >= '1' && up[3] <= '9')
    return true;
  return false;
}

}  // namespace

bool ParseDropFilesBlock(const std::uint8_t* data, std::size_t size, DroppedFileList& out) {
  // Resets first, so a failed parse leaves no names from an earlier call.
  out = DroppedFileList{};
  if (!data || size < kDropFilesHeaderSize) return false;
  std::uint32_t offset = ReadU32(data);
  // The check offset >= size also refuses a list that would start exactly at the block's end.
  if (offset < kDropFilesHeaderSize || offset >= size) return false;
  out.x = static_cast<std::int32_t>(ReadU32(data + 4));
  out.y = static_cast<std::int32_t>(ReadU32(data + 8));
  out.nonClient = ReadU32(data + 12) != 0;
  out.wide = ReadU32(data + 16) != 0;
  std::size_t at = offset;
  if (!out.wide) {
    while (at < size) {
      // Each name runs to the next zero byte. A name with no zero before the end was cut off and
      // is dropped.
      const void* end = std::memchr(data + at, 0, size - at);
      if (!end) break;
      std::size_t length =
          static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - (data + at));
      // An empty name is the list's end.
      if (length == 0) break;
      out.names.emplace_back(reinterpret_cast<const char*>(data + at), length);
      at += length + 1;
    }
    return !out.names.empty();
  }
  std::u16string name;
  bool ended = false;
  for (; at + 1 < size && !ended; at += 2) {
    // Reads UTF-16 units as byte pairs, low byte first. A trailing odd byte is never read, and a
    // name still open when the bytes run out is not kept.
    char16_t unit = static_cast<char16_t>(data[at] | (data[at + 1] << 8));
    if (unit != 0) {
      name += unit;
    } else if (name.empty()) {
      ended = true;
    } else {
      out.wideNames.push_back(std::move(name));
      name.clear();
    }
  }
  return !out.wideNames.empty();
}

std::vector<std::uint8_t> BuildDropFilesBlock(const std::vector<std::string>& names, std::int32_t x,
                                              std::int32_t y) {
  std::vector<std::uint8_t> out = Header(x, y, false);
  for (const std::string& n : names) {
    out.insert(out.end(), n.begin(), n.end());
    out.push_back(0);
  }
  // This extra zero is the empty name that ends the list. With no names the block is the header
  // plus one zero, which parses as false.
  out.push_back(0);
  return out;
}

std::vector<std::uint8_t> BuildDropFilesBlock(const std::vector<std::u16string>& names,
                                              std::int32_t x, std::int32_t y) {
  std::vector<std::uint8_t> out = Header(x, y, true);
  auto put = [&out](char16_t u) {
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  };
  for (const std::u16string& n : names) {
    for (char16_t u : n) put(u);
    put(0);
  }
  put(0);
  return out;
}

std::uint32_t ChooseDropEffect(OutsideDropKind kind, std::uint32_t keyState,
                               std::uint32_t allowed) {
  // For CopiesOrMoves: Shift alone with both effects allowed gives a move, Shift with Ctrl gives a
  // copy, and a source that allows only a move gets a move whatever the keys.
  const bool copy = (allowed & kEffectCopy) != 0, move = (allowed & kEffectMove) != 0;
  switch (kind) {
    case OutsideDropKind::Refuses: return kEffectNone;
    // A window that only uses the files answers none when the source allows nothing but a move.
    case OutsideDropKind::Uses: return copy ? kEffectCopy : kEffectNone;
    case OutsideDropKind::CopiesOrMoves: {
      const bool askMove = (keyState & kKeyShift) != 0 && (keyState & kKeyControl) == 0;
      if (move && (askMove || !copy)) return kEffectMove;
      return copy ? kEffectCopy : kEffectNone;
    }
  }
  return kEffectNone;
}

bool IsPlainDropPath(std::string_view path) {
  for (char c : path) {
    unsigned char u = static_cast<unsigned char>(c);
    // Control characters, wildcards, quotes and redirection characters refuse the path at once.
    if (u < 0x20 || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
      return false;
  }
  std::size_t rest;
  // A drive form such as "c:\" or "C:/" sets rest to 3, past the separator.
  if (path.size() >= 3 && ((UpperAscii(path[0]) >= 'A' && UpperAscii(path[0]) <= 'Z')) &&
      path[1] == ':' && (path[2] == '\\' || path[2] == '/')) {
    rest = 3;
  } else if (path.size() >= 5 && (path[0] == '\\' || path[0] == '/') &&
             (path[1] == '\\' || path[1] == '/')) {
    // \\server\share\...: both named, and neither the device nor the
    // raw-path namespace.
    std::size_t server = path.find_first_of("\\/", 2);
    // A server position of 2 means a third separator right after the first two, so there is no
    // server name.
    if (server == std::string_view::npos || server == 2) return false;
    std::string_view host = path.substr(2, server - 2);
    if (host == "." || host == "?") return false;
    std::size_t share = path.find_first_of("\\/", server + 1);
    // A separator right after the server's leaves an empty share name, as in "\\srv\\x".
    if (share == server + 1) return false;
    // Starting at 2 means the server and share names are also checked as parts.
    rest = 2;
  } else {
    return false;
  }
  // Any colon after the drive prefix refuses the path, as with a stream name in "a.txt:s".
  if (path.find(':', rest) != std::string_view::npos) return false;
  std::size_t at = rest;
  // Letting at reach the size makes the last part be checked too. Empty parts from doubled or
  // trailing separators are skipped by end > at. Example: "C:\dir\nul.txt" reaches "nul.txt",
  // whose base NUL refuses the path.
  while (at <= path.size()) {
    std::size_t end = path.find_first_of("\\/", at);
    if (end == std::string_view::npos) end = path.size();
    if (end > at && IsDevicePart(path.substr(at, end - at))) return false;
    at = end + 1;
  }
  return true;
}
