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
  if (path.find_first_of(" \t") == std::string::npos || path.front() == '"') return path;
  return "\"" + path + "\"";
}

std::string ExpandArguments(const std::string& program, std::string_view t, bool hasDropped,
                            const std::string& droppedPath, const std::string& label,
                            const ArgumentPrompt& prompt) {
  const std::size_t size = kCommandTextMax + 1;
  const std::string dropped = QuotedIfBlank(droppedPath);
  std::string out;
  bool used = false;
  for (std::size_t i = 0; i < t.size() && out.size() < kCommandTextMax;) {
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
  if (hasDropped && !used) out = CopyLimited(dropped, kCommandTextMax);
  return out;
}

int IsRunnable(std::string_view path, std::string* ext) {
  std::string e;
  SplitPath(path, nullptr, nullptr, nullptr, &e);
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

WindowPlace PlaceOfRunRect(int left, int top, int right, int bottom) {
  return {left, top, right - left + 1, bottom - top + 1};
}
