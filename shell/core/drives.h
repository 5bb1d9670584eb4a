// Drives, disk space and memory as the platform reports them.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// Entry 0: 1 when there are floppy drives; entry 1: 2 when there is a
// second floppy; entries 2-25 (C: to Z:): the drive number 3-26 when that
// drive exists, else 0.
void DriveInventory(std::array<std::uint16_t, 26>& drives);
// Free bytes of drive n (1 = A:); *total receives the drive's size.
std::uint64_t DiskFreeSpace(int drive, std::uint64_t* total);
// For A: and B: whether a disk can be read; 1 for any other drive.
int FloppyReady(int drive);
// Leaves a floppy drive that is not ready for the temporary-file drive.
void EnsureReadyDrive();
// This platform has no expanded memory: both counts are 0.
void EmsPages(unsigned* total, unsigned* free);
void EmsSizes(std::uint32_t* total, std::uint32_t* free);
// The current drive and directory ("C:\PATH"); false when it does not fit
// in `length` characters.
bool GetCurrentDir(std::string& out, std::size_t length);
