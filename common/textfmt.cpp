/*
 * FormatTextV reads the format once. It copies plain text and collects each conversion's flags,
 * width, precision and "l" into a Spec. It takes arguments in order from an ArgReader, converts
 * them and pads the result with Pad. ArgReader gives 0 or null for missing or wrong-kind
 * arguments, so no format reads past the list. The rest are separate string helpers; 'd' reuses
 * NumberToText, and TokenScanner::Next keeps its position between calls.
 */
#include "common/textfmt.h"

namespace {

// The "+", " " and "#" flags are read but not kept; precision matters only to 's'.
struct Spec {
  bool left = false;
  bool zero = false;
  int width = 0;
  int precision = 0;
  bool longArg = false;
};

class ArgReader {
 public:
  ArgReader(const FmtArg* args, std::size_t count) : args_(args), count_(count) {}
  // A wrong-kind argument still uses up its slot, so later arguments stay matched to their
  // conversions.
  std::int64_t Int() {
    if (next_ >= count_) return 0;
    const FmtArg& a = args_[next_++];
    return a.kind == FmtArg::Kind::Int ? a.num : 0;
  }
  const char* Str() {
    if (next_ >= count_) return nullptr;
    const FmtArg& a = args_[next_++];
    return a.kind == FmtArg::Kind::Str ? a.str : nullptr;
  }

 private:
  const FmtArg* args_;
  std::size_t count_;
  std::size_t next_ = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads digits or "*" at format[i]; a "*" takes the next integer argument.
int ReadNumber(std::string_view f, std::size_t& i, ArgReader& args) {
  if (i < f.size() && f[i] == '*') {
    ++i;
    std::int64_t v = args.Int();
    // A "*" value is clamped to 0..4096: -5 gives 0, 9000 gives 4096.
    return v < 0 ? 0 : (v > 4096 ? 4096 : static_cast<int>(v));
  }
  int n = 0;
  while (i < f.size() && IsDigit(f[i])) {
    // Digits stop adding once n reaches 4096 but are still consumed: "99999" reads as 9999.
    if (n < 4096) n = n * 10 + (f[i] - '0');
    ++i;
  }
  return n;
}

void Pad(std::string& out, const std::string& text, const Spec& s) {
  std::size_t width = static_cast<std::size_t>(s.width);
  // Text longer than the width is never cut; it just gets no fill.
  std::size_t fill = text.size() < width ? width - text.size() : 0;
  char pad = s.zero ? '0' : ' ';
  if (!s.left) out.append(fill, pad);
  out += text;
  if (s.left) out.append(fill, pad);
}

std::string Unsigned(std::uint64_t v, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string r;
  do {
    // Digits come least significant first and are inserted at the front; the do-while makes 0
    // print "0".
    r.insert(r.begin(), digits[v % base]);
    v /= base;
  } while (v != 0);
  return r;
}

}  // namespace

std::string FormatTextV(std::string_view f, const FmtArg* list, std::size_t count) {
  ArgReader args(list, count);
  std::string out;
  std::size_t i = 0;
  while (i < f.size()) {
    char c = f[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i < f.size() && f[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    Spec s;
    while (i < f.size() && (f[i] == '-' || f[i] == '+' || f[i] == ' ' || f[i] == '#')) {
      if (f[i] == '-') s.left = true;
      ++i;
    }
    // The '0' is left for ReadNumber as a leading digit, so "%05d" gives zero padding and width 5.
    if (i < f.size() && f[i] == '0') s.zero = true;
    s.width = ReadNumber(f, i, args);
    if (i < f.size() && f[i] == '.') {
      ++i;
      s.precision = ReadNumber(f, i, args);
    }
    if (i < f.size() && f[i] == 'l') {
      s.longArg = true;
      ++i;
    }
    // "F" and "N" are skipped and change nothing.
    if (i < f.size() && (f[i] == 'F' || f[i] == 'N')) ++i;
    // A format ending inside a conversion drops that conversion and stops.
    if (i >= f.size()) break;
    char letter = f[i++];
    switch (letter) {
      case 'c': Pad(out, std::string(1, static_cast<char>(args.Int() & 0xFF)), s); break;
      case 'd': {
        std::int64_t v = args.Int();
        // Without "l" only 16 bits count, so 40000 prints as -25536; with "l" the low 32 bits
        // count.
        v = s.longArg ? static_cast<std::int32_t>(v) : static_cast<std::int16_t>(v);
        Pad(out, NumberToText(static_cast<std::int32_t>(v), -10), s);
        break;
      }
      case 'u': {
        std::int64_t v = args.Int();
        std::uint64_t u = s.longArg ? static_cast<std::uint32_t>(v) : static_cast<std::uint16_t>(v);
        Pad(out, Unsigned(u, 10, false), s);
        break;
      }
      case 'x':
      case 'X':
      case 'o': {
        std::int64_t v = args.Int();
        std::uint64_t u = s.longArg ? static_cast<std::uint32_t>(v) : static_cast<std::uint16_t>(v);
        Pad(out, Unsigned(u, letter == 'o' ? 8 : 16, letter == 'X'), s);
        break;
      }
      case 's': {
        const char* p = args.Str();
        std::string text = p ? std::string(p) : std::string("(null)");
        // A precision of 0 means no limit.
        if (s.precision > 0 && static_cast<std::size_t>(s.precision) < text.size())
          text.resize(static_cast<std::size_t>(s.precision));
        Pad(out, text, s);
        break;
      }
      default:
        // An unknown conversion loses its "%": the letter is plain text.
        out += letter;
        break;
    }
  }
  return out;
}

std::string CopyLimited(std::string_view source, std::size_t n) {
  return std::string(source.substr(0, n));
}

void AppendLimited(std::string& dest, std::string_view source, std::size_t size) {
  for (char c : source) {
    // Leaves room for a terminator. With size 4, dest "ab" and source "xyz", the result is "abx".
    // Size 0 appends nothing.
    if (size == 0 || dest.size() >= size - 1) break;
    dest += c;
  }
}

void AppendIfNotLast(std::string& text, std::string_view suffix) {
  if (suffix.empty()) return;
  // Only suffix's first character is compared: "C:\" plus "\" stays "C:\".
  if (!text.empty() && text.back() == suffix.front()) return;
  text += suffix;
}

bool FirstWord(std::string_view source, std::string& dest) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  std::size_t i = 0;
  while (i < source.size() && space(source[i])) ++i;
  std::size_t start = i;
  while (i < source.size() && source[i] != '\0' && !space(source[i])) ++i;
  dest.assign(source.substr(start, i - start));
  return !dest.empty();
}

void CommasToBlanks(std::string& text) {
  for (char& c : text)
    if (c == ',') c = ' ';
}

std::string NumberToText(std::int32_t value, int base) {
  bool sign = base < 0;
  unsigned b = static_cast<unsigned>(sign ? -base : base);
  // A base whose size is outside 2..16 becomes 10, keeping its sign flag: -1 becomes signed base
  // 10.
  if (b < 2 || b > 16) b = 10;
  std::uint64_t magnitude;
  std::string prefix;
  if (sign && value < 0) {
    prefix = "-";
    // Negating in 64 bits lets -2147483648 give the magnitude 2147483648 without overflow.
    magnitude = static_cast<std::uint64_t>(-static_cast<std::int64_t>(value));
  } else {
    // An unsigned base shows the raw 32 bits: -1 in base 16 gives "ffffffff".
    magnitude = sign ? static_cast<std::uint64_t>(value) : static_cast<std::uint32_t>(value);
  }
  return prefix + Unsigned(magnitude, b, false);
}

bool TokenScanner::Next(std::string& token) {
  token.clear();
  // The end is tested before separators are skipped, so "a," gives "a", then "", then false.
  if (pos_ >= text_.size()) return false;
  while (pos_ < text_.size() && text_[pos_] == sep_) ++pos_;
  std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != sep_) ++pos_;
  token.assign(text_.substr(start, pos_ - start));
  return true;
}
