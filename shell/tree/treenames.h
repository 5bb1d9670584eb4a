// The companion of a tree cache file ("mavlen.w" and the drive letter): the
// long names of a tree's slots, kept apart so that the cache itself stays
// what every reader of 8.3 names expects. It belongs to exactly one cache
// file, whose bytes it carries a fingerprint of. Model file.
//
//   "MVLW"  magic
//   u16     version (1)
//   u32     size of the cache file it belongs to
//   u64     FNV-1a of the cache file's bytes
//   u16     records: one per used slot besides the root, by rising slot
//   record: u16 slot, u8 flags (1: unusable), u16 length + shown name
//           (UTF-8), u16 length + ANSI name (empty when the code page
//           cannot hold the name)
// Numbers are little-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/tree/dirtree.h"

constexpr std::uint16_t kTreeNamesVersion = 1;
// A name of up to MAX_PATH UTF-16 units takes at most three bytes a unit.
constexpr std::size_t kMaxShownBytes = 3 * kLongestPath;

std::string TreeNamesName(const std::string& shellDir, int drive);
std::uint64_t TreeCacheFingerprint(const std::uint8_t* data, std::size_t size);
// The companion of `tree` (a tree of long names) for the cache bytes `cache`.
std::vector<std::uint8_t> EncodeTreeNames(const DirTree& tree,
                                          const std::vector<std::uint8_t>& cache);
// Fills tree.names from a companion, for a tree just decoded from `cache`.
// False (and no names) unless it belongs to those bytes and names every
// used slot once with a well-formed name.
bool DecodeTreeNames(DirTree& tree, const std::uint8_t* data, std::size_t size,
                     const std::uint8_t* cache, std::size_t cacheSize);
