// Tool image files (.qxf): a 16-byte header followed by a bitmap's bits in
// the display's device-dependent layout, nothing else. GLYPHO writes them,
// the shell reads them to paint user tools. Model file.
//
// Layout, little-endian:
//   0  u16 dummy1        0
//   2  u16 bmType        0; not read
//   4  u16 bmWidth       pixels
//   6  u16 bmHeight      scan lines
//   8  u16 bmWidthBytes  bytes per scan line of one plane
//  10  u8  bmPlanes
//  11  u8  bmBitsPixel
//  12  u32 dummy2        0 (the bits pointer, cleared); not read
//  16  bits: bmPlanes * bmHeight * bmWidthBytes bytes, scan lines from the top
//
// The header is the platform's BITMAP record with a zero word in front and
// its bits pointer cleared; there is no magic number, version or checksum.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct QxfHeader {
  uint16_t dummy1 = 0;
  uint16_t bmType = 0;
  uint16_t bmWidth = 0;
  uint16_t bmHeight = 0;
  uint16_t bmWidthBytes = 0;
  uint8_t bmPlanes = 0;
  uint8_t bmBitsPixel = 0;
  uint32_t dummy2 = 0;
};

constexpr std::size_t kQxfHeaderSize = 16;
// The one size rule of both programs: a picture holds at most this many
// bytes of bits, header not counted. The shell shows, and GLYPHO loads and
// saves, exactly the pictures within it.
constexpr uint32_t kQxfMaxBits = 65535;

enum class QxfStatus {
  Ok,
  ShortHeader,  // fewer than 16 bytes
  NoBits,       // the header promises 0 bytes of bits
  TooLarge,     // more than the bound allows
  ShortBits,    // the file holds fewer bits than the header promises
  BadGeometry,  // zero width or depth, or scan lines too short for the width
};

// Header <-> the 16 bytes of the file.
void EncodeQxfHeader(const QxfHeader& h, unsigned char out[kQxfHeaderSize]);
// False (and *out untouched) when fewer than 16 bytes are given.
bool DecodeQxfHeader(const unsigned char* data, std::size_t size, QxfHeader* out);

// bmPlanes * bmHeight * bmWidthBytes, in 32 bits (it cannot wrap).
uint32_t QxfBitsLength(const QxfHeader& h);
// The bytes of one scan line the platform's bitmaps need for this width and
// depth (rounded up to a 16-bit word). Platform bitmaps made from a header
// read this many bytes a line whatever bmWidthBytes says, so a header
// promising fewer would make them read past the bits.
uint32_t QxfMinWidthBytes(uint32_t width, uint32_t bitsPixel);

// What a reader checks on the header alone, before it reads any bits: the
// geometry, and 0 < bits <= maxBits.
QxfStatus CheckQxfHeader(const QxfHeader& h, uint32_t maxBits = kQxfMaxBits);

struct QxfImage {
  QxfHeader header;
  const unsigned char* bits = nullptr;  // points into the bytes given
  uint32_t bitsLength = 0;
};
// Parses a whole file held in memory. Never looks at bytes beyond `size`;
// bytes after the bits are ignored. On Ok, image->bits holds exactly
// image->bitsLength bytes.
QxfStatus ParseQxf(const unsigned char* data, std::size_t size, QxfImage* image,
                   uint32_t maxBits = kQxfMaxBits);

// The header for a bitmap as the platform describes it (its fields are wider
// there). TooLarge when a field does not fit the file's narrower field or the
// bits would exceed kQxfMaxBits; BadGeometry when the description is
// not a usable bitmap.
QxfStatus MakeQxfHeader(long type, long width, long height, long widthBytes, unsigned planes,
                        unsigned bitsPixel, QxfHeader* out);
// 16 + bits: the length of the file for this header.
uint32_t QxfFileLength(const QxfHeader& h);
// The complete file: header and bits. `bits` must hold QxfBitsLength(h).
std::vector<unsigned char> BuildQxfFile(const QxfHeader& h, const unsigned char* bits);
