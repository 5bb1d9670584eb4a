/*
 * Maps source names through wildcard destination patterns and splits a typed list of names, with
 * quotes around names that hold blanks. It resolves a copy or move destination and runs an action
 * on each file the names match. The run stops at the first unmatched pattern or failed action. It
 * also builds the list text from the selected entries, sums their sizes and the whole allocation
 * units they occupy, and fills a printf-like format with those three numbers.
 */
#include "shell/dirwin/wildcard.h"

#include "common/paths.h"

namespace {

// The limits of a mapped name and extension, their terminator included.
constexpr std::size_t kNameLimit = 9;
constexpr std::size_t kExtLimit = 5;

bool IsBlank(char c) { return c == ' '; }

std::string WithoutDot(std::string ext) {
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  return ext;
}

std::string WithClosingBackslash(std::string path) {
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

bool IsAbsolute(std::string_view text) {
  return (text.size() >= 2 && text[1] == ':') || (!text.empty() && text[0] == '\\');
}

}  // namespace

bool MapWildcards(std::string_view source, std::string_view pattern, std::size_t limit,
                  std::string& out) {
  out.clear();
  // An empty pattern copies the source whole, whatever the limit.
  if (pattern.empty()) {
    out.assign(source.data(), source.size());
    return true;
  }
  enum class Mode { CopyPattern, OneFromSource, RestFromSource } mode = Mode::CopyPattern;
  // Every position is looked at until both texts have ended, even past the
  // end of the output, so that a "?" behind a "*" is always refused.
  bool ended = false;
  for (std::size_t i = 0; i < limit; ++i) {
    char w = i < pattern.size() ? pattern[i] : '\0';
    char x = i < source.size() ? source[i] : '\0';
    if (w == '*') {
      mode = Mode::RestFromSource;
    } else if (w == '?') {
      if (mode == Mode::RestFromSource) return false;
      mode = Mode::OneFromSource;
    } else if (w != '\0' && mode == Mode::OneFromSource) {
      mode = Mode::CopyPattern;
    }
    // Example: the pattern "A?C" with the source "XYZ" gives 'A' (copied), then 'Y' (taken from
    // the source by the "?"), then 'C' (copied). The output is "AYC". A "*" takes the rest of the
    // source from its position on.
    char c = mode == Mode::CopyPattern ? w : x;
    if (c == '\0') ended = true;
    // The first '\0' chosen ends the output, so a pattern shorter than the source cuts the source
    // off. The limit caps the positions looked at, and so the output length.
    if (!ended) out += c;
    if (w == '\0' && x == '\0') break;
  }
  return true;
}

// SplitPath's parts without its 8.3 limits; a leading dot starts a name,
// not an extension.
void SplitLongPath(std::string_view path, std::string* drive, std::string* dir, std::string* name,
                   std::string* ext) {
  std::string_view rest = path;
  if (drive) drive->clear();
  // A drive is only a letter and a colon at the start, and it is removed before the last separator
  // is looked for.
  if (rest.size() >= 2 && rest[1] == ':') {
    if (drive) drive->assign(rest.substr(0, 2));
    rest.remove_prefix(2);
  }
  std::size_t sep = rest.find_last_of("\\/");
  std::string_view directory =
      sep == std::string_view::npos ? std::string_view() : rest.substr(0, sep + 1);
  if (sep != std::string_view::npos) rest.remove_prefix(sep + 1);
  if (dir) dir->assign(directory);
  std::size_t dot = rest.rfind('.');
  // Example: ".profile" has its dot at 0, so it is all name with no extension. "a.b.c" splits into
  // "a.b" and ".c".
  if (dot == std::string_view::npos || dot == 0) dot = rest.size();
  // name and ext must not be null; only drive and dir are checked.
  name->assign(rest.substr(0, dot));
  ext->assign(rest.substr(dot));
}

bool MapDestinationName(std::string_view source, std::string_view prefix, std::string& out,
                        bool longNames) {
  std::string sourceName, sourceExt, drive, dir, namePattern, extPattern;
  if (longNames) {
    SplitLongPath(source, nullptr, nullptr, &sourceName, &sourceExt);
    SplitLongPath(prefix, &drive, &dir, &namePattern, &extPattern);
  } else {
    SplitPath(source, nullptr, nullptr, &sourceName, &sourceExt);
    SplitPath(prefix, &drive, &dir, &namePattern, &extPattern);
  }
  sourceExt = WithoutDot(sourceExt);
  extPattern = WithoutDot(extPattern);
  const std::size_t nameLimit = longNames ? std::string::npos : kNameLimit;
  const std::size_t extLimit = longNames ? std::string::npos : kExtLimit;
  std::string name, ext;
  if (!MapWildcards(sourceName, namePattern, nameLimit, name)) return false;
  // A destination name without extension ("NEW") gives files without one.
  if (namePattern.empty() || !extPattern.empty()) {
    // Example with long names: the source "DATA.TXT" with the prefix "*.BAK" gives "DATA.BAK", and
    // with "NEW" it gives "NEW". A prefix ending in a separator leaves both patterns empty, so the
    // name and extension are copied from the source.
    if (!MapWildcards(sourceExt, extPattern, extLimit, ext)) return false;
  }
  out = JoinPath(drive, dir, name, ext);
  return true;
}

std::vector<std::string> SplitListText(std::string_view text) {
  std::vector<std::string> names;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    // A quoted name runs to the next quote, or to the end of the text. An empty pair "" adds
    // nothing, and scanning resumes after the closing quote. Example: a "b c" d gives a, b c and
    // d.
    if (i < text.size() && text[i] == '"') {
      std::size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) close = text.size();
      if (close > i + 1) names.emplace_back(text.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) names.emplace_back(text.substr(start, i - start));
  }
  return names;
}

// As SplitPath cuts it, but never shortened: a long directory is still the
// one the name was typed with.
std::string DirectoryPart(std::string_view name) {
  std::size_t last = name.find_last_of("\\/");
  if (last != std::string_view::npos) return std::string(name.substr(0, last + 1));
  // A name such as "C:FOO" has no separator, so its directory is the drive alone.
  if (name.size() >= 2 && name[1] == ':') return std::string(name.substr(0, 2));
  return std::string();
}

std::string BaseDirectory(std::string_view listText, std::string_view fallback) {
  std::vector<std::string> names = SplitListText(listText);
  // Only the first name decides the base; when it has no directory, the fallback is used.
  std::string base = names.empty() ? std::string() : DirectoryPart(names.front());
  if (base.empty()) base.assign(fallback.data(), fallback.size());
  if (base.empty()) return base;
  return WithClosingBackslash(base);
}

std::string DestinationPrefix(std::string_view destination, std::string_view base,
                              const std::function<bool(const std::string&)>& isDirectory) {
  std::string d(destination);
  std::string within = std::string(base) + d;
  // The destination is tried first as a directory under the base, then as typed. Otherwise it
  // stays a file name, joined to the base unless it is absolute. Example: the base "C:\SRC\" with
  // "OUT" gives "C:\SRC\OUT\" when that is a directory.
  if (isDirectory(within)) return WithClosingBackslash(within);
  if (!d.empty() && isDirectory(d)) return WithClosingBackslash(d);
  return IsAbsolute(d) ? d : within;
}

int ForEachListedFile(std::string_view listText, const std::string& base,
                      const std::string* destination, const FileSystemView& fs,
                      const FileAction& action) {
  std::string prefix;
  if (destination) prefix = DestinationPrefix(*destination, base, fs.isDirectory);
  int result = 1;
  for (const std::string& name : SplitListText(listText)) {
    std::string directory = DirectoryPart(name);
    // A bare name is searched in the base directory. A name with its own directory is searched as
    // typed, and that directory is handed to the action.
    std::string pattern = directory.empty() ? base + name : name;
    if (directory.empty()) directory = base;
    // Found first and acted on after, so that a renamed file that matches
    // the pattern again is not taken a second time.
    std::vector<FoundFile> found = fs.find(pattern);
    if (found.empty()) {
      fs.noMatch(pattern);
      // A pattern with no match is reported and stops the whole list, after the earlier names have
      // already been acted on.
      return 0;
    }
    for (const FoundFile& f : found) {
      // The last action's result is returned, and 0 stops everything; an empty list returns 1.
      result = action(f.name, directory, prefix, f.size);
      if (result == 0) return 0;
    }
  }
  return result;
}

std::string SelectionListText(const std::vector<DirEntry>& entries) {
  std::string text;
  for (const DirEntry& e : entries) {
    if (!e.selected || e.unusable || IsParentLine(e)) continue;
    // The name is rebuilt with a dot between name and extension, even when the extension is empty.
    // A name that holds a blank is quoted, and every name is followed by a blank.
    std::string name = e.name + "." + e.extension;
    const bool quoted = name.find(' ') != std::string::npos;
    if (quoted) text += '"';
    text += name;
    if (quoted) text += '"';
    text += ' ';
  }
  return text;
}

DiskSpace DiskSpaceOf(const std::vector<DirEntry>& entries) {
  DiskSpace space;
  for (const DirEntry& e : entries) {
    // "files selected": a directory's line counts for no file.
    if (!e.selected || IsDirectoryLine(e)) continue;
    ++space.count;
    space.total += e.size;
    // Each file takes whole allocation units, and at least one even when it is empty. A file one
    // byte longer than a unit occupies two units.
    std::uint64_t units = (e.size + kAllocationUnit - 1) / kAllocationUnit;
    space.occupied += (units == 0 ? 1 : units) * kAllocationUnit;
  }
  return space;
}

std::string DiskSpaceText(std::string_view format, const DiskSpace& space) {
  const std::uint64_t values[] = {space.count, space.total, space.occupied};
  std::size_t next = 0;
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    std::size_t j = i + 1;
    if (j < format.size() && format[j] == '%') {
      out += '%';
      i = j;
      continue;
    }
    // Each %d, %u, %ld or %lu takes the next of count, total and occupied, and from the fourth on
    // it takes 0. "%%" gives one "%", and any other "%" is copied as it stands. Example: "%d
    // files, %lu bytes" with count 3 and total 1200 gives "3 files, 1200 bytes".
    if (j < format.size() && format[j] == 'l') ++j;
    if (j < format.size() && (format[j] == 'd' || format[j] == 'u')) {
      out += std::to_string(next < 3 ? values[next] : 0);
      ++next;
      i = j;
      continue;
    }
    out += format[i];
  }
  return out;
}

void SplitCommandLine(std::string_view command, std::string& program, std::string& arguments) {
  // The program ends at the first blank, and everything after that blank is the arguments; no
  // blank means empty arguments.
  std::size_t blank = command.find(' ');
  if (blank == std::string_view::npos) {
    program.assign(command.data(), command.size());
    arguments.clear();
    return;
  }
  program.assign(command.data(), blank);
  arguments.assign(command.substr(blank + 1));
}
