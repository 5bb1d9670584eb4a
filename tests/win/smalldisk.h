// A drive that fills up: a tmpfs of a few kilobytes mounted on a test
// directory and given a drive letter of its own. Mounting needs root (or
// the right to mount) on the host; when it cannot be had, ok() is false and
// why() says so, for the test to skip plainly rather than pass.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "tests/win/privatedrive.h"

class SmallDisk {
 public:
  SmallDisk(const std::string& directory, unsigned kilobytes) : directory_(directory) {
    CreateDirectoryA(directory.c_str(), nullptr);
    unix_ = privatedrive::UnixName(directory);
    if (unix_.empty()) {
      why_ = "the test directory has no Unix name";
      return;
    }
    privatedrive::RunHost("Z:\\bin\\mount", "mount -t tmpfs -o size=" + std::to_string(kilobytes) +
                                                "k tmpfs " + unix_);
    // The mount shows as the directory's small total size.
    for (int i = 0; i < 50 && !mounted(kilobytes); ++i) Sleep(100);
    if (!mounted(kilobytes)) {
      why_ = "a tmpfs could not be mounted on " + unix_ + " (mounting needs root)";
      return;
    }
    drive_ = std::make_unique<PrivateDrive>(directory);
    if (!drive_->letter()) why_ = "no free drive letter for the small disk";
  }
  ~SmallDisk() {
    drive_.reset();
    if (!unix_.empty()) privatedrive::RunHost("Z:\\bin\\umount", "umount -l " + unix_);
    RemoveDirectoryA(directory_.c_str());
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool ok() const { return why_.empty(); }
  const std::string& why() const { return why_; }
  std::string root() const { return drive_->root(); }

 private:
  bool mounted(unsigned kilobytes) const {
    ULARGE_INTEGER freeToCaller, total, freeTotal;
    return GetDiskFreeSpaceExA((directory_ + "\\").c_str(), &freeToCaller, &total, &freeTotal) &&
           total.QuadPart <= kilobytes * 1024ull;
  }

  std::string directory_;
  std::string unix_;
  std::string why_;
  std::unique_ptr<PrivateDrive> drive_;
};
