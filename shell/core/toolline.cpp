#include "shell/core/toolline.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace {

constexpr std::string_view kSeparator = " , ";
// A token longer than this is cut, whatever its field.
constexpr std::size_t kTokenMax = 383;
// What the file keeps of a text has these as blanks: commas and line breaks
// would end its field or its line, and a NUL would end it for a reader in C.
constexpr char kBreaks[] = {',', '\r', '\n', '\0'};
constexpr std::string_view kBreakChars(kBreaks, sizeof kBreaks);

// The texts in the order they are written: the four before the numbers,
// then the five after them.
using LineTexts = std::array<std::string_view, 9>;

// The number fields with their separators: they stay the same while the
// texts give way, so they are spelled once.
struct Numbers {
  char bytes[10 * 16];
  std::size_t size = 0;

  template <typename N>
  void Put(N value) {
    char* end = std::to_chars(bytes + size, bytes + sizeof bytes - kSeparator.size(), value).ptr;
    std::memcpy(end, kSeparator.data(), kSeparator.size());
    size = static_cast<std::size_t>(end - bytes) + kSeparator.size();
  }
};

std::size_t FieldSize(std::string_view text) {
  return (text.empty() ? 1 : text.size()) + kSeparator.size();
}

std::size_t LineSize(const LineTexts& t, const Numbers& n) {
  std::size_t size = n.size;
  for (std::string_view text : t) size += FieldSize(text);
  return size;
}

void AppendText(std::string& out, std::string_view text) {
  if (text.empty()) {
    out += '?';
  } else {
    std::size_t from = out.size();
    out += text;
    // A search for each of the four over the whole text: the break
    // characters are rare, and a search per character is what costs.
    char* first = &out[from];
    char* last = first + text.size();
    for (char c : kBreakChars)
      for (char* p = first;
           (p = static_cast<char*>(std::memchr(p, c, static_cast<std::size_t>(last - p))));)
        *p++ = ' ';
  }
  out += kSeparator;
}

// The tokens of a line, one at a time: each ends at the first comma (with a
// blank on each side, the three are the separator; with one after it, the
// two) or carriage return, and the next one starts past what ended it. A
// token is a view into the line: at most kTokenMax characters of it. The
// next comma and carriage return are each searched for once and kept until
// passed, since every line of every load comes through here.
class Tokens {
 public:
  explicit Tokens(std::string_view s) : s_(s), comma_(s.find(',')), cr_(s.find('\r')) {}
  bool AtEnd() const { return pos_ >= s_.size(); }

  std::string_view Next() {
    constexpr std::size_t npos = std::string_view::npos;
    if (comma_ < pos_) comma_ = s_.find(',', pos_);
    if (cr_ < pos_) cr_ = s_.find('\r', pos_);
    std::size_t start = pos_, end = s_.size(), skip = 0;
    if (cr_ < comma_) {
      end = cr_;
      skip = 1;
    } else if (comma_ != npos) {
      bool blankAfter = comma_ + 1 < s_.size() && s_[comma_ + 1] == ' ';
      if (comma_ > pos_ && s_[comma_ - 1] == ' ' && blankAfter) {
        end = comma_ - 1;
        skip = 3;
      } else {
        end = comma_;
        skip = blankAfter ? 2 : 1;
      }
    }
    pos_ = end + skip;
    return std::string_view(s_.data() + start, std::min(end - start, kTokenMax));
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
  std::size_t comma_, cr_;  // the first at or after pos_, or npos
};

// A number field: its value modulo 2^16 (leading blanks and tabs, a sign,
// decimal digits), and whether it is clean: blanks, then an optional sign
// and digits, then blanks, which is what a writer or a hand puts there;
// anything else is damage. One pass, since every number of every line of
// every load comes here.
struct NumberField {
  std::uint16_t value = 0;
  bool clean = true;
};

NumberField ReadNumber(std::string_view t) {
  const char* p = t.data();
  const char* end = p + t.size();
  while (p != end && (*p == ' ' || *p == '\t')) ++p;
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  std::uint32_t v = 0;
  for (; p != end; ++p) {
    auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(*p) - '0');
    if (digit > 9) break;
    v = (v * 10u + digit) & 0xFFFFu;
  }
  if (negative) v = (0x10000u - v) & 0xFFFFu;
  while (p != end && (*p == ' ' || *p == '\t')) ++p;
  return {static_cast<std::uint16_t>(v), p == end};
}

void ReadText(std::string& field, std::string_view token, std::size_t max, bool isArguments) {
  field.assign(token.substr(0, max));
  // Looked for first: a NUL is rare, and the search is one library call.
  if (field.find('\0') != std::string::npos) std::replace(field.begin(), field.end(), '\0', ' ');
  if (field.empty() || field[0] != '?') return;
  if (!isArguments || field == "?") field.clear();
}

}  // namespace

ToolLineView ViewOfLine(const ToolLine& l) {
  ToolLineView v;
  v.name = l.name;
  v.program = l.program;
  v.directory = l.directory;
  v.arguments = l.arguments;
  v.x = l.x;
  v.y = l.y;
  v.desk = l.desk;
  v.kind = l.kind;
  v.display = l.display;
  v.left = l.left;
  v.right = l.right;
  v.top = l.top;
  v.bottom = l.bottom;
  v.parentDesk = l.parentDesk;
  v.image = l.image;
  v.notesFile = l.notesFile;
  v.notesProgram = l.notesProgram;
  v.helpFile = l.helpFile;
  v.helpProgram = l.helpProgram;
  return v;
}

// Every line of every save passes through here: the texts that give way
// are worked out on their sizes, and the line is then written once.
void AppendToolLine(std::string& out, const ToolLineView& l) {
  LineTexts t = {l.name.substr(0, kLineNameMax),         l.program.substr(0, kLineTextMax),
                 l.directory.substr(0, kLineTextMax),    l.arguments.substr(0, kLineTextMax),
                 l.image.substr(0, kLineImageMax),       l.notesFile.substr(0, kLineTextMax),
                 l.notesProgram.substr(0, kLineTextMax), l.helpFile.substr(0, kLineTextMax),
                 l.helpProgram.substr(0, kLineTextMax)};
  Numbers n;
  n.Put(l.x);
  n.Put(l.y);
  n.Put(l.desk);
  n.Put(l.kind);
  n.Put(l.display);
  n.Put(l.left);
  n.Put(l.right);
  n.Put(l.top);
  n.Put(l.bottom);
  n.Put(l.parentDesk);
  // The file adds a carriage return, which the reader counts too.
  const std::size_t room = kToolLineLimit - 1;
  // Whole texts first: these have defaults the shell falls back on.
  for (std::size_t drop : {8u, 6u, 7u, 5u}) {
    if (LineSize(t, n) <= room) break;
    t[drop] = {};
  }
  // Then cut, from the end of the least structural text. Fields 1-3 hold
  // at most 79 characters each, which always covers what is still over.
  for (std::size_t cut : {3u, 2u, 1u}) {
    std::size_t size = LineSize(t, n);
    if (size <= room) break;
    std::size_t over = size - room;
    std::string_view& s = t[cut];
    s = s.substr(0, s.size() > over ? s.size() - over : 0);
  }
  out.reserve(out.size() + LineSize(t, n));
  for (std::size_t i = 0; i < 4; ++i) AppendText(out, t[i]);
  out.append(n.bytes, n.size);
  for (std::size_t i = 4; i < 9; ++i) AppendText(out, t[i]);
}

std::string FormatToolLine(const ToolLine& l) {
  std::string out;
  AppendToolLine(out, ViewOfLine(l));
  return out;
}

int ParseToolLine(std::string_view line, ToolLine& out) {
  // Every field is assigned below, a text into the room it already has:
  // a reader that hands the same ToolLine in again allocates nothing.
  out.damaged = false;
  out.text.clear();
  Tokens tokens(line);
  std::array<std::string_view, kToolLineFields> tok;
  for (std::string_view& t : tok) {
    if (tokens.AtEnd()) break;
    t = tokens.Next();
  }
  ReadText(out.name, tok[0], kLineNameMax, false);
  ReadText(out.program, tok[1], kLineTextMax, false);
  ReadText(out.directory, tok[2], kLineTextMax, false);
  ReadText(out.arguments, tok[3], kLineTextMax, true);
  NumberField n[10];
  for (std::size_t i = 0; i < 10; ++i) {
    n[i] = ReadNumber(tok[4 + i]);
    if (!n[i].clean) out.damaged = true;
  }
  out.x = static_cast<std::int16_t>(n[0].value);
  out.y = static_cast<std::int16_t>(n[1].value);
  out.desk = n[2].value;
  out.kind = n[3].value;
  out.display = n[4].value;
  out.left = static_cast<std::int16_t>(n[5].value);
  out.right = static_cast<std::int16_t>(n[6].value);
  out.top = static_cast<std::int16_t>(n[7].value);
  out.bottom = static_cast<std::int16_t>(n[8].value);
  out.parentDesk = n[9].value;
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
