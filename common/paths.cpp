/*
 * Does MS-DOS path work on text alone. SplitPath cuts a path into drive, directory, name and
 * extension under fixed length caps. IsDeviceName compares the name SplitPath gives, and
 * CheckFileName cuts a name to 8.3 through SplitDosName. JoinPath goes the other way, adding a
 * colon, separator or dot only where the parts lack one.
 */
#include "common/paths.h"

#include <cstddef>

namespace {

// Counts of characters: the part of a path looked at, the directory, the name, the extension with
// its dot and the extension without it.
constexpr std::size_t kPathMax = 143;
constexpr std::size_t kDirMax = 129;
constexpr std::size_t kNameMax = 8;
constexpr std::size_t kExtWithDotMax = 4;
constexpr std::size_t kExtMax = 3;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Only a-z is changed, so bytes outside plain ASCII stay as they are.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A null output is skipped; this is how callers leave out the parts they do not want.
void Put(std::string* out, std::string_view text) {
  if (out) out->assign(text.data(), text.size());
}

}  // namespace

void SplitPath(std::string_view path, std::string* drive, std::string* dir, std::string* name,
               std::string* ext) {
  // The 143-character cut comes before the drive is taken off, so the drive counts toward it.
  std::string_view rest = path.substr(0, kPathMax);
  std::string_view d;
  // Any character followed by a colon is taken as a drive.
  if (rest.size() >= 2 && rest[1] == ':') {
    d = rest.substr(0, 2);
    rest.remove_prefix(2);
  }
  std::size_t lastSep = std::string_view::npos;
  // "C:\DOS/X.TXT" leaves "\DOS/X.TXT" after the drive; the last separator is the '/', so dir is
  // "\DOS/" and the final part is "X.TXT".
  for (std::size_t i = 0; i < rest.size(); ++i)
    if (IsSeparator(rest[i])) lastSep = i;
  std::string_view directory;
  if (lastSep != std::string_view::npos) {
    directory = rest.substr(0, lastSep + 1);
    rest.remove_prefix(lastSep + 1);
  }
  std::string_view base = rest;
  std::string_view extension;
  // The dot is searched for in the final part only. Each cap is applied after splitting, so
  // "ARCHIVE.TAR.GZ" gives name "ARCHIVE." (the first 8 of "ARCHIVE.TAR") and ext ".GZ".
  std::size_t dot = rest.rfind('.');
  if (dot != std::string_view::npos) {
    base = rest.substr(0, dot);
    extension = rest.substr(dot);
  }
  Put(drive, d);
  Put(dir, directory.substr(0, kDirMax));
  Put(name, base.substr(0, kNameMax));
  Put(ext, extension.substr(0, kExtWithDotMax));
}

std::string JoinPath(std::string_view drive, std::string_view dir, std::string_view name,
                     std::string_view ext) {
  std::string out;
  if (!drive.empty()) {
    // Only the first character is used, so "C:" and "C" both give "C:".
    out += drive[0];
    out += ':';
  }
  if (!dir.empty()) {
    out += dir;
    // A dir ending in '/' gets no backslash added.
    if (!IsSeparator(dir.back())) out += '\\';
  }
  out += name;
  if (!ext.empty()) {
    if (ext.front() != '.') out += '.';
    out += ext;
  }
  return out;
}

int IsDeviceName(std::string_view path) {
  static const char* const kDevices[] = {"CON",  "AUX",  "COM1", "COM2", "COM3",
                                         "COM4", "LPT1", "LPT2", "LPT3", "PRN"};
  std::string name;
  SplitPath(path, nullptr, nullptr, &name, nullptr);
  // Only the name part is compared, after its 8-character cut: "c:\dir\con.txt" matches, "CONSOLE"
  // does not.
  for (char& c : name) c = UpperAscii(c);
  for (const char* device : kDevices)
    if (name == device) return 1;
  return 0;
}

void SplitDosName(std::string_view bare, std::string* name, std::string* ext) {
  // Without this case, ".." would split at its first dot into an empty name.
  if (bare == "." || bare == "..") {
    Put(name, bare);
    Put(ext, {});
    return;
  }
  std::size_t dot = bare.find('.');
  Put(name, bare.substr(0, dot).substr(0, kNameMax));
  // Unlike SplitPath, this splits at the first dot: "A.B.C" gives name "A" and ext "B.C".
  Put(ext, dot == std::string_view::npos ? std::string_view() : bare.substr(dot + 1, kExtMax));
}

bool CheckFileName(std::string& bare) {
  // '\\', '/' and ':' are in the list, so a name carrying a path or drive is refused; '*', '?' and
  // '.' are not.
  static constexpr std::string_view kForbidden = "\"+,/:;<=>[\\]|";
  if (bare.find_first_of(kForbidden) != std::string::npos) return false;
  std::string name, ext;
  SplitDosName(bare, &name, &ext);
  // The dot is put back only before a non-empty ext, so "NAME." becomes "NAME".
  bare = ext.empty() ? name : name + "." + ext;
  return true;
}
