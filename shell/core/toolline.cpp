#include "shell/core/toolline.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "common/textfmt.h"

namespace {

constexpr const char* kSeparator = " , ";
// A token longer than this is cut, whatever its field.
constexpr std::size_t kTokenMax = 383;

// What the file keeps of a text: commas and line breaks as blanks, no NUL
// (which would end the text for a reader in C), at most `max` characters.
std::string StoredText(const std::string& text, std::size_t max) {
  std::string s = CopyLimited(text, max);
  static constexpr char kBreaks[] = {',', '\r', '\n', '\0'};
  constexpr std::string_view breaks(kBreaks, sizeof kBreaks);
  for (std::size_t i = s.find_first_of(breaks); i != std::string::npos;
       i = s.find_first_of(breaks, i + 1))
    s[i] = ' ';
  return s;
}

void AppendText(std::string& out, const std::string& text) {
  out += text.empty() ? std::string_view("?") : std::string_view(text);
  out += kSeparator;
}

template <typename N>
void AppendNumber(std::string& out, N value) {
  char digits[8];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, static_cast<std::size_t>(end - digits));
  out += kSeparator;
}

// Built in place: a line is written for every tool at each save and read
// back by every load, so no field makes a text of its own.
std::string Compose(const ToolLine& l, const std::array<std::string, 9>& t) {
  std::string out;
  out.reserve(kToolLineLimit + 64);
  for (std::size_t i = 0; i < 4; ++i) AppendText(out, t[i]);
  AppendNumber(out, l.x);
  AppendNumber(out, l.y);
  AppendNumber(out, l.desk);
  AppendNumber(out, l.kind);
  AppendNumber(out, l.display);
  AppendNumber(out, l.left);
  AppendNumber(out, l.right);
  AppendNumber(out, l.top);
  AppendNumber(out, l.bottom);
  AppendNumber(out, l.parentDesk);
  for (std::size_t i = 4; i < 9; ++i) AppendText(out, t[i]);
  return out;
}

// The next token from `pos`; `pos` moves past the character (or separator)
// that ended it: the first comma (with a blank on each side, the three are
// the separator; with one after it, the two) or carriage return. A view into
// the line: at most kTokenMax characters of it. Searched with `find`, since
// every line of every load passes through here.
std::string_view NextToken(std::string_view s, std::size_t& pos) {
  std::size_t start = pos;
  std::size_t comma = s.find(',', pos);
  std::size_t cr = s.substr(0, comma == std::string_view::npos ? s.size() : comma).find('\r', pos);
  std::size_t end = s.size(), skip = 0;
  if (cr != std::string_view::npos) {
    end = cr;
    skip = 1;
  } else if (comma != std::string_view::npos) {
    bool blankAfter = comma + 1 < s.size() && s[comma + 1] == ' ';
    if (comma > pos && s[comma - 1] == ' ' && blankAfter) {
      end = comma - 1;
      skip = 3;
    } else {
      end = comma;
      skip = blankAfter ? 2 : 1;
    }
  }
  pos = end + skip;
  return s.substr(start, std::min(end - start, kTokenMax));
}

// Decimal, modulo 2^16: leading blanks and tabs, a sign, digits.
std::uint16_t Number16(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  std::uint32_t v = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9')
    v = (v * 10u + static_cast<std::uint32_t>(t[i++] - '0')) & 0xFFFFu;
  if (negative) v = (0x10000u - v) & 0xFFFFu;
  return static_cast<std::uint16_t>(v);
}

std::int16_t Signed16(std::string_view t) { return static_cast<std::int16_t>(Number16(t)); }

// Blanks, then an optional sign and digits, then blanks: what a writer or a
// hand puts into a number field. Anything else there is damage.
bool CleanNumber(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  return i == t.size();
}

void ReadText(std::string& field, std::string_view token, std::size_t max, bool isArguments) {
  field.assign(token.substr(0, max));
  // Looked for first: a NUL is rare, and the search is one library call.
  if (field.find('\0') != std::string::npos) std::replace(field.begin(), field.end(), '\0', ' ');
  if (field.empty() || field[0] != '?') return;
  if (!isArguments || field == "?") field.clear();
}

}  // namespace

std::string FormatToolLine(const ToolLine& l) {
  std::array<std::string, 9> t = {
      StoredText(l.name, kLineNameMax),         StoredText(l.program, kLineTextMax),
      StoredText(l.directory, kLineTextMax),    StoredText(l.arguments, kLineTextMax),
      StoredText(l.image, kLineImageMax),       StoredText(l.notesFile, kLineTextMax),
      StoredText(l.notesProgram, kLineTextMax), StoredText(l.helpFile, kLineTextMax),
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
  std::array<std::string_view, kToolLineFields> tok;
  for (std::string_view& t : tok) {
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
  for (std::size_t i = 4; i <= 13; ++i)
    if (!CleanNumber(tok[i])) out.damaged = true;
  return 1;
}

int ReadLine(std::string& line, std::size_t limit, ByteSource& source) {
  line.clear();
  bool any = false;
  for (;;) {
    if (source.pending_.empty()) {
      source.pending_ = source.Fill();
      if (source.pending_.empty()) return any ? 1 : 0;
    }
    any = true;
    std::string_view& rest = source.pending_;
    std::size_t end = rest.find('\n');
    std::string_view part = rest.substr(0, end);
    if (line.size() < limit) line.append(part.substr(0, limit - line.size()));
    if (end != std::string_view::npos) {
      rest.remove_prefix(end + 1);
      return 1;
    }
    rest = {};
  }
}
