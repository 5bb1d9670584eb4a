/*
 * Classifies the stored tools by folding release and version into release × 100 + version and
 * comparing it with this program's number.
 */
#include "shell/core/toolversion.h"

VersionCheck DecideVersion(unsigned release, unsigned version, int count) {
  unsigned stored = release * 100 + version;
  if (stored == 0 && count != 0) stored = 40;
  if (stored == kOwnVersionNumber) return {VersionCase::Same, stored};
  if (stored == 0) return {VersionCase::Fresh, stored};
  return {stored < kOwnVersionNumber ? VersionCase::Older : VersionCase::Newer, stored};
}
