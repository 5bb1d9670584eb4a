// File names, destination patterns and list texts are typed by the user:
// the mapping must hold its limits, refuse exactly the patterns it must,
// and the engine must take every name of any list text, quoted or not.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/paths.h"
#include "shell/dirwin/wildcard.h"

namespace {
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// A "?" somewhere after a "*" within the positions the mapping looks at.
bool QuestionAfterStar(const std::string& pattern, std::size_t limit) {
  std::size_t end = std::min(limit, pattern.size());
  std::size_t star = pattern.substr(0, end).find('*');
  return star != std::string::npos && pattern.find('?', star) < end;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // Texts come from edit fields: no zero bytes.
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  std::size_t cut = text.find('|');
  std::string source = text.substr(0, cut);
  std::string pattern = cut == std::string::npos ? std::string() : text.substr(cut + 1);

  for (std::size_t limit : {std::size_t{5}, std::size_t{9}}) {
    std::string out;
    bool valid = MapWildcards(source, pattern, limit, out);
    if (pattern.empty()) {
      Check(valid && out == source);
      continue;
    }
    Check(valid == !QuestionAfterStar(pattern, limit));
    if (!valid) continue;
    Check(out.size() <= limit);
    // A "?" or "*" never reaches the output unless the source had one.
    for (char wild : {'*', '?'})
      if (source.find(wild) == std::string::npos) Check(out.find(wild) == std::string::npos);
  }

  std::string mapped;
  if (MapDestinationName(source, pattern, mapped)) {
    // The prefix's drive and directory, then at most an 8.3 name.
    std::string drive, dir;
    SplitPath(pattern, &drive, &dir, nullptr, nullptr);
    std::string head = JoinPath(drive, dir, "", "");
    Check(mapped.compare(0, head.size(), head) == 0);
    Check(mapped.size() <= head.size() + 8 + 1 + 4);
  }

  // Long names: no 8.3 limits, and the mapping still ends.
  std::string mappedLong;
  MapDestinationName(source, pattern, mappedLong, true);

  std::vector<std::string> names = SplitListText(text);
  std::size_t total = 0;
  const bool quoted = text.find('"') != std::string::npos;
  for (const std::string& n : names) {
    Check(!n.empty());
    // Only quotes keep a blank inside a name.
    if (!quoted) Check(n.find(' ') == std::string::npos);
    total += n.size();
  }
  Check(total <= text.size());
  // The names written back as a list text, quoted where they hold a blank,
  // read back as the same names.
  std::string relisted;
  for (const std::string& n : names)
    relisted += n.find(' ') == std::string::npos ? n + " " : "\"" + n + "\" ";
  Check(SplitListText(relisted) == names);

  // The engine over a disk where every pattern finds one file and odd-sized
  // texts are directories: one action per name, in order.
  FileSystemView fs{[](const std::string& p) { return p.size() % 2 == 1; },
                    [](const std::string& p) {
                      return std::vector<FoundFile>{{p, p.size()}};
                    },
                    [](const std::string&) { Check(false); }};
  std::size_t actions = 0;
  std::string base = BaseDirectory(text, "C:\\DOCS");
  Check(!base.empty() && base.back() == '\\');
  int result = ForEachListedFile(
      text, base, &pattern, fs,
      [&](const std::string&, const std::string& directory, const std::string&, std::uint64_t) {
        Check(!directory.empty());
        ++actions;
        return 1;
      });
  Check(result == 1 && actions == names.size());

  DiskSpace space{size, size * 3u, size * 2048u};
  std::string shown = DiskSpaceText(text, space);
  if (text.find('%') == std::string::npos) Check(shown == text);
  return 0;
}
