/*
 * Builds what a launch passes to a program. ExpandArguments fills a tool's argument template.
 * SplitOpenCommand splits a registered open command into a program and argument text, with the
 * document placed in it. The remaining helpers classify extensions, map RunShow and convert run
 * rectangles. Both builders use QuotedIfBlank so that a path with blanks stays one word.
 */
#include "shell/core/cmdtail.h"

#include "common/paths.h"
#include "common/textfmt.h"

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}
}  // namespace

std::string QuotedIfBlank(const std::string& path) {
  // An empty path has no blank and returns before front() is reached; a path that already starts
  // with a quote is left as it is.
  if (path.find_first_of(" \t") == std::string::npos || path.front() == '"') return path;
  return "\"" + path + "\"";
}

std::string ExpandArguments(const std::string& program, std::string_view t, bool hasDropped,
                            const std::string& droppedPath, const std::string& label,
                            const ArgumentPrompt& prompt) {
  // One more than the text limit, passed as the size argument to AppendLimited.
  const std::size_t size = kCommandTextMax + 1;
  const std::string dropped = QuotedIfBlank(droppedPath);
  std::string out;
  bool used = false;
  // The loop stops once 79 characters are held; a plain copy adds at most one character per pass.
  for (std::size_t i = 0; i < t.size() && out.size() < kCommandTextMax;) {
    // A '%' followed by anything but a digit is copied as an ordinary character.
    if (t[i] == '%' && i + 1 < t.size() && t[i + 1] >= '0' && t[i + 1] <= '9') {
      if (t[i + 1] == '0') AppendLimited(out, program, size);
      if (t[i + 1] == '1' && hasDropped) {
        AppendLimited(out, dropped, size);
        used = true;
      }
      i += 2;
    } else if (t[i] == '?' && i + 1 < t.size() && t[i + 1] == '?') {
      if (prompt) AppendLimited(out, prompt(label), size);
      used = true;
      i += 2;
    } else {
      out += t[i++];
    }
  }
  // Example: template "-x" with the dropped file C:\A B\f.txt gives the quoted path alone, cut to
  // 79 characters.
  if (hasDropped && !used) out = CopyLimited(dropped, kCommandTextMax);
  return out;
}

std::string ExtensionOf(std::string_view path) {
  std::size_t start = path.find_last_of("\\/:");
  start = start == std::string_view::npos ? 0 : start + 1;
  std::size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a directory: "C:\v.1\readme" has no extension.
  if (dot == std::string_view::npos || dot < start) return {};
  return std::string(path.substr(dot));
}

int IsRunnable(std::string_view path, std::string* ext) {
  // The whole extension of the whole path: a long path or a long extension
  // ("x.exez") is not cut down to one that runs.
  std::string e = ExtensionOf(path);
  if (ext) *ext = e;
  for (const char* r : kRunnableExtensions)
    if (SameIgnoringCase(e, r)) return 1;
  return 0;
}

bool AssociatedProgram(std::string_view value, std::string& program) {
  return FirstWord(value, program);
}

int ShowCommandFor(int runShow) {
  switch (runShow) {
    case 1: return kShowMinimized;
    case 2: return kShowMaximized;
    default: return kShowNormal;
  }
}

RunPlace PlaceOfRunRect(int left, int top, int right, int bottom) {
  // Right and bottom are inclusive: left 10 and right 19 give a width of 10.
  return {left, top, right - left + 1, bottom - top + 1};
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where an unquoted program path ends: after the first ".exe" that ends a
// word, else at the first blank.
std::size_t UnquotedProgramEnd(std::string_view s) {
  for (std::size_t i = 0; i + 4 <= s.size(); ++i) {
    if (s[i] != '.' || Lower(s[i + 1]) != 'e' || Lower(s[i + 2]) != 'x' || Lower(s[i + 3]) != 'e')
      continue;
    // ".exe" ends the program only when a blank or the end of the text follows it, so "a.exe.bak"
    // keeps searching.
    if (i + 4 == s.size() || IsBlank(s[i + 4])) return i + 4;
  }
  std::size_t blank = s.find_first_of(" \t");
  return blank == std::string_view::npos ? s.size() : blank;
}

}  // namespace

bool SplitOpenCommand(std::string_view command, const std::string& document, std::string& program,
                      std::string& tail) {
  program.clear();
  tail.clear();
  std::size_t i = 0;
  while (i < command.size() && IsBlank(command[i])) ++i;
  command.remove_prefix(i);
  std::string_view rest;
  if (!command.empty() && command.front() == '"') {
    std::size_t close = command.find('"', 1);
    // An opening quote with no closing one names no program.
    if (close == std::string_view::npos) return false;
    program = std::string(command.substr(1, close - 1));
    rest = command.substr(close + 1);
  } else {
    std::size_t end = UnquotedProgramEnd(command);
    program = std::string(command.substr(0, end));
    rest = command.substr(end);
  }
  if (program.empty()) return false;
  bool placed = false;
  for (std::size_t k = 0; k < rest.size(); ++k) {
    char c = rest[k];
    // A '%' at the very end, or one with no special meaning, is copied as it stands.
    if (c != '%' || k + 1 >= rest.size()) {
      tail += c;
      continue;
    }
    char n = rest[k + 1];
    if (n == '%') {
      tail += '%';
      ++k;
    } else if (n == '1' || n == 'L' || n == 'l') {
      // When a quote comes just before the placeholder, the command quoted it itself, so the
      // document goes in bare to avoid doubled quotes.
      bool quoted = k > 0 && rest[k - 1] == '"';
      tail += quoted ? document : QuotedIfBlank(document);
      placed = true;
      ++k;
    } else if (n == '*' || (n >= '0' && n <= '9') || (n >= 'A' && n <= 'Z') ||
               (n >= 'a' && n <= 'z')) {
      ++k;
      // A dropped placeholder takes one of the blanks around it along.
      if (k + 1 < rest.size() && IsBlank(rest[k + 1]) && (tail.empty() || IsBlank(tail.back())))
        ++k;
    } else {
      tail += c;
    }
  }
  // Blanks the dropped placeholders left at the ends.
  std::size_t first = tail.find_first_not_of(" \t");
  std::size_t last = tail.find_last_not_of(" \t");
  tail = first == std::string::npos ? std::string() : tail.substr(first, last - first + 1);
  // Example: command "notepad.exe" with document C:\x y.txt gives the program "notepad.exe" and
  // the tail "C:\x y.txt" in quotes.
  if (!placed) tail += (tail.empty() ? "" : " ") + QuotedIfBlank(document);
  return true;
}
