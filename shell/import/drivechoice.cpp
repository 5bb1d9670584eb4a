#include "shell/import/drivechoice.h"

#include <cctype>

namespace {

bool SameName(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && b[i] == '\0';
}

bool Holds(const std::vector<std::string>& names, const char* wanted) {
  for (const std::string& n : names)
    if (SameName(n, wanted)) return true;
  return false;
}

}  // namespace

bool IsForeignRoot(const std::vector<std::string>& rootNames) {
  // The directories every Unix root has; no DOS or Windows drive has all.
  // Wine lists neither /dev nor /proc in the root of its Z: drive.
  return Holds(rootNames, "etc") && Holds(rootNames, "usr") && Holds(rootNames, "bin") &&
         (Holds(rootNames, "lib") || Holds(rootNames, "sbin") || Holds(rootNames, "dev"));
}

std::string DriveChoiceLine(char letter, bool foreignRoot) {
  std::string line{letter, ':'};
  if (foreignRoot) line += "  (root of another system)";
  return line;
}
