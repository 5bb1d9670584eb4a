// The shell's own text formatter and the small string routines shared by
// every module. Model file: no window code.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// One argument of FormatText. Integers are kept wide; the conversion letter
// decides how many bits count (16 without "l", 32 with it), as the stored
// formats expect. A string argument may be null and then prints "(null)".
struct FmtArg {
  enum class Kind { Int, Str } kind;
  std::int64_t num = 0;
  const char* str = nullptr;

  FmtArg(int v) : kind(Kind::Int), num(v) {}
  FmtArg(unsigned v) : kind(Kind::Int), num(v) {}
  FmtArg(long v) : kind(Kind::Int), num(v) {}
  FmtArg(unsigned long v) : kind(Kind::Int), num(static_cast<std::int64_t>(v)) {}
  FmtArg(long long v) : kind(Kind::Int), num(v) {}
  FmtArg(unsigned long long v) : kind(Kind::Int), num(static_cast<std::int64_t>(v)) {}
  FmtArg(char v) : kind(Kind::Int), num(static_cast<unsigned char>(v)) {}
  FmtArg(const char* s) : kind(Kind::Str), str(s) {}
  FmtArg(const std::string& s) : kind(Kind::Str), str(s.c_str()) {}
  FmtArg(std::nullptr_t) : kind(Kind::Str), str(nullptr) {}
};

// The format language: %% ; flags "-+ #" ; width (digits or *, a leading 0
// pads with "0") ; "." precision (digits or *, used by s) ; "l" ; "F"/"N" ;
// a letter c d u s x X o. Any other letter loses its "%" and stays as text. Missing arguments
// count as 0 or null, so a bad format cannot read past what it was given.
std::string FormatTextV(std::string_view format, const FmtArg* args, std::size_t count);

inline std::string FormatText(std::string_view format) { return FormatTextV(format, nullptr, 0); }
template <class... A>
std::string FormatText(std::string_view format, const A&... a) {
  const FmtArg list[] = {FmtArg(a)...};
  return FormatTextV(format, list, sizeof...(A));
}

// Into a fixed buffer, cut to fit: the destination always ends in a
// terminator and is never written past `size`.
template <class... A>
char* FormatInto(char* dest, std::size_t size, std::string_view format, const A&... a) {
  if (size == 0) return dest;
  std::string s = FormatText(format, a...);
  std::size_t n = s.size() < size - 1 ? s.size() : size - 1;
  s.copy(dest, n);
  dest[n] = '\0';
  return dest;
}

// At most n characters of source.
std::string CopyLimited(std::string_view source, std::size_t n);
// Appends source while dest stays shorter than size - 1 characters.
void AppendLimited(std::string& dest, std::string_view source, std::size_t size);
// Appends suffix unless text already ends with suffix's first character;
// how a directory path gets exactly one trailing backslash.
void AppendIfNotLast(std::string& text, std::string_view suffix);
// Skips blanks, tabs and line feeds, then takes characters up to the next
// one of them. False when there is no word.
bool FirstWord(std::string_view source, std::string& dest);
void CommasToBlanks(std::string& text);
// Digits of value in base (0-9 then a-f); a negative base means signed.
std::string NumberToText(std::int32_t value, int base);

// A one-separator tokenizer that keeps its place between calls. Separators
// before a token are skipped; separators at the very end yield one empty
// token before the scan reports that it is exhausted.
class TokenScanner {
 public:
  explicit TokenScanner(std::string_view text, char separator) : text_(text), sep_(separator) {}
  // False (and an empty token) when nothing at all is left.
  bool Next(std::string& token);

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  char sep_;
};
