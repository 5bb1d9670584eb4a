/*
 * Answers drive questions through the platform's drive calls: which drive letters exist, how much
 * space a drive has, whether a floppy can be read, and what the current directory is. The calls
 * that probe a drive run inside a QuietErrors object, so a drive with no disk simply fails instead
 * of raising the platform's error box. Drive numbers are 1-based throughout (1 = A:), and Root
 * turns them into root paths. The expanded-memory queries always report zero.
 */
#include "shell/core/drives.h"

#include <windows.h>

namespace {
// Asking a drive with no disk must not raise the platform's own box.
class QuietErrors {
 public:
  // Sets the quiet mode for the object's lifetime and keeps the previous mode, which the
  // destructor puts back.
  QuietErrors() : old_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
  ~QuietErrors() { SetErrorMode(old_); }

 private:
  UINT old_;
};

// Turns a drive number into a root path: 3 gives 'A' + 2 = 'C', so "C:\".
std::string Root(int drive) { return std::string(1, static_cast<char>('A' + drive - 1)) + ":\\"; }
}  // namespace

void DriveInventory(std::array<std::uint16_t, 26>& drives) {
  DWORD present = GetLogicalDrives();
  drives.fill(0);
  bool a = (present & 1u) && GetDriveTypeA("A:\\") == DRIVE_REMOVABLE;
  bool b = (present & 2u) && GetDriveTypeA("B:\\") == DRIVE_REMOVABLE;
  // The floppy entries depend on a removable A: or B:, and drive 2 is listed only when B: itself
  // is removable. With only B: removable, entries 0 and 1 are 1 and 2.
  drives[0] = (a || b) ? 1 : 0;
  drives[1] = (a || b) && b ? 2 : 0;
  // Bit i of the mask is drive letter 'A' + i, which is stored as its 1-based number i + 1.
  for (int i = 2; i < 26; ++i)
    if (present & (1u << i)) drives[static_cast<size_t>(i)] = static_cast<std::uint16_t>(i + 1);
}

std::uint64_t DiskFreeSpace(int drive, std::uint64_t* total) {
  QuietErrors quiet;
  ULARGE_INTEGER freeToCaller{}, size{}, freeBytes{};
  // On failure both results read 0, so a drive that cannot be asked looks like one of size 0.
  if (!GetDiskFreeSpaceExA(Root(drive).c_str(), &freeToCaller, &size, &freeBytes)) {
    if (total) *total = 0;
    return 0;
  }
  if (total) *total = size.QuadPart;
  return freeBytes.QuadPart;
}

int FloppyReady(int drive) {
  if (drive != 1 && drive != 2) return 1;
  QuietErrors quiet;
  DWORD spc, bps, freeClusters, clusters;
  return GetDiskFreeSpaceA(Root(drive).c_str(), &spc, &bps, &freeClusters, &clusters) ? 1 : 0;
}

void EnsureReadyDrive() {
  char cwd[MAX_PATH];
  if (!GetCurrentDirectoryA(sizeof cwd, cwd)) return;
  // Clearing bit 0x20 upper-cases an ASCII letter, so 'a' compares as 'A'.
  char d = static_cast<char>(cwd[0] & ~0x20);
  if ((d != 'A' && d != 'B') || FloppyReady(d - 'A' + 1)) return;
  char temp[MAX_PATH];
  if (!GetTempPathA(sizeof temp, temp)) return;
  // Only the drive letter of the temporary path is used, so the shell moves to that drive rather
  // than into the temporary directory itself.
  char drive[3] = {static_cast<char>(temp[0] & ~0x20), ':', '\0'};
  SetCurrentDirectoryA(drive);
}

void EmsPages(unsigned* total, unsigned* free) {
  if (total) *total = 0;
  if (free) *free = 0;
}

void EmsSizes(std::uint32_t* total, std::uint32_t* free) {
  unsigned t = 0, f = 0;
  EmsPages(&t, &f);
  // Each page counts as 16 units, so both sizes are 16 times the page counts.
  if (total) *total = t * 16u;
  if (free) *free = f * 16u;
}

bool GetCurrentDir(std::string& out, std::size_t length) {
  char buffer[MAX_PATH];
  DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
  // A count at or above the buffer size means the platform wanted a larger buffer; the count must
  // also stay below the caller's length.
  if (n == 0 || n >= sizeof buffer || n >= length) return false;
  out.assign(buffer, n);
  return true;
}
