#include "shell/core/toolline.h"

#include <array>

#include "shell/core/textfmt.h"

namespace {

constexpr const char* kSeparator = " , ";
// A token longer than this is cut, whatever its field.
constexpr std::size_t kTokenMax = 383;

// What the file keeps of a text: commas and line breaks as blanks, no NUL
// (which would end the text for a reader in C), at most `max` characters.
std::string StoredText(const std::string& text, std::size_t max) {
  std::string s = CopyLimited(text, max);
  for (char& c : s)
    if (c == ',' || c == '\r' || c == '\n' || c == '\0') c = ' ';
  return s;
}

void AppendText(std::string& out, const std::string& text) {
  out += text.empty() ? std::string("?") : text;
  out += kSeparator;
}

std::string Compose(const ToolLine& l, const std::array<std::string, 9>& t) {
  std::string out;
  for (int i = 0; i < 4; ++i) AppendText(out, t[static_cast<std::size_t>(i)]);
  out += FormatText("%d , %d , %u , %u , %u , %d , %d , %d , %d , %u , ", l.x, l.y, l.desk,
                    l.kind, l.display, l.left, l.right, l.top, l.bottom, l.parentDesk);
  for (int i = 4; i < 9; ++i) AppendText(out, t[static_cast<std::size_t>(i)]);
  return out;
}

// The next token from `pos`; `pos` moves past the character (or separator)
// that ended it.
std::string NextToken(std::string_view s, std::size_t& pos) {
  std::string token;
  while (pos < s.size()) {
    char c = s[pos];
    if (c == ' ' && s.compare(pos, 3, kSeparator) == 0) {
      pos += 3;
      return token;
    }
    if (c == ',') {
      pos += (pos + 1 < s.size() && s[pos + 1] == ' ') ? 2 : 1;
      return token;
    }
    if (c == '\r') {
      ++pos;
      return token;
    }
    if (token.size() < kTokenMax) token += c;
    ++pos;
  }
  return token;
}

// Decimal, modulo 2^16: leading blanks and tabs, a sign, digits.
std::uint16_t Number16(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  std::uint32_t v = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') v = (v * 10u + static_cast<std::uint32_t>(t[i++] - '0')) & 0xFFFFu;
  if (negative) v = (0x10000u - v) & 0xFFFFu;
  return static_cast<std::uint16_t>(v);
}

std::int16_t Signed16(std::string_view t) { return static_cast<std::int16_t>(Number16(t)); }

void ReadText(std::string& field, const std::string& token, std::size_t max, bool isArguments) {
  field = CopyLimited(token, max);
  if (field.empty() || field[0] != '?') return;
  if (!isArguments || field == "?") field.clear();
}

}  // namespace

std::string FormatToolLine(const ToolLine& l) {
  std::array<std::string, 9> t = {
      StoredText(l.name, kLineNameMax),          StoredText(l.program, kLineTextMax),
      StoredText(l.directory, kLineTextMax),     StoredText(l.arguments, kLineTextMax),
      StoredText(l.image, kLineImageMax),        StoredText(l.notesFile, kLineTextMax),
      StoredText(l.notesProgram, kLineTextMax),  StoredText(l.helpFile, kLineTextMax),
      StoredText(l.helpProgram, kLineTextMax)};
  // The file adds a carriage return, which the reader counts too.
  const std::size_t room = kToolLineLimit - 1;
  std::string out = Compose(l, t);
  // Whole texts first: these have defaults the shell falls back on.
  for (std::size_t drop : {8u, 6u, 7u, 5u}) {
    if (out.size() <= room) break;
    t[drop].clear();
    out = Compose(l, t);
  }
  // Then cut, from the end of the least structural text. Fields 1-3 hold
  // at most 79 characters each, which always covers what is still over.
  for (std::size_t cut : {3u, 2u, 1u}) {
    if (out.size() <= room) break;
    std::size_t over = out.size() - room;
    std::string& s = t[cut];
    s.resize(s.size() > over ? s.size() - over : 0);
    out = Compose(l, t);
  }
  return out;
}

int ParseToolLine(std::string_view line, ToolLine& out) {
  out = ToolLine{};
  std::size_t pos = 0;
  std::array<std::string, kToolLineFields> tok;
  for (std::string& t : tok) {
    if (pos >= line.size()) break;
    t = NextToken(line, pos);
  }
  ReadText(out.name, tok[0], kLineNameMax, false);
  ReadText(out.program, tok[1], kLineTextMax, false);
  ReadText(out.directory, tok[2], kLineTextMax, false);
  ReadText(out.arguments, tok[3], kLineTextMax, true);
  out.x = Signed16(tok[4]);
  out.y = Signed16(tok[5]);
  out.desk = Number16(tok[6]);
  out.kind = Number16(tok[7]);
  out.display = Number16(tok[8]);
  out.left = Signed16(tok[9]);
  out.right = Signed16(tok[10]);
  out.top = Signed16(tok[11]);
  out.bottom = Signed16(tok[12]);
  out.parentDesk = Number16(tok[13]);
  ReadText(out.image, tok[14], kLineImageMax, false);
  ReadText(out.notesFile, tok[15], kLineTextMax, false);
  ReadText(out.notesProgram, tok[16], kLineTextMax, false);
  ReadText(out.helpFile, tok[17], kLineTextMax, false);
  ReadText(out.helpProgram, tok[18], kLineTextMax, false);
  return 1;
}

int ReadLine(std::string& line, std::size_t limit, ByteSource& source) {
  line.clear();
  bool any = false;
  for (;;) {
    int c = source.Next();
    if (c < 0) return any ? 1 : 0;
    any = true;
    if (c == '\n') return 1;
    if (line.size() < limit) line += static_cast<char>(c);
  }
}
