/*
 * Checks the QXF picture format: a 16-byte little-endian header of bitmap values followed by the
 * bits. The tests encode and decode the header byte by byte and parse whole files into a header
 * and a pointer to their bits. They also make headers from platform bitmap values, which checks
 * the bounds, and build files that the parser reads back.
 */
#include "common/qxf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Writes the header over the front of a buffer that holds bitsHeld more bytes of filler. The
// filler can be more or less than the bitmap needs.
std::vector<unsigned char> FileOf(uint16_t w, uint16_t h, uint16_t wb, uint8_t planes, uint8_t bpp,
                                  std::size_t bitsHeld) {
  QxfHeader hd;
  hd.bmWidth = w;
  hd.bmHeight = h;
  hd.bmWidthBytes = wb;
  hd.bmPlanes = planes;
  hd.bmBitsPixel = bpp;
  std::vector<unsigned char> f(kQxfHeaderSize + bitsHeld, 0xA5);
  EncodeQxfHeader(hd, f.data());
  return f;
}

// The layout is two 16-bit words, then width, height and bytes per line as 16-bit words, then
// planes and bits per pixel as bytes, then a 32-bit value. Bytes 1 to 16 decode to each field read
// low byte first, and 15 bytes are rejected.
TEST(QxfHeader, BytesAreTheLittleEndianLayoutTheShellReads) {
  QxfHeader h;
  h.dummy1 = 0;
  h.bmType = 0;
  h.bmWidth = 0x0120;
  h.bmHeight = 0x0030;
  h.bmWidthBytes = 0x0480;
  h.bmPlanes = 1;
  h.bmBitsPixel = 32;
  h.dummy2 = 0;
  unsigned char b[kQxfHeaderSize];
  EncodeQxfHeader(h, b);
  const unsigned char want[16] = {0, 0, 0, 0, 0x20, 0x01, 0x30, 0, 0x80, 0x04, 1, 32, 0, 0, 0, 0};
  EXPECT_EQ(0, memcmp(b, want, 16));

  const unsigned char odd[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  QxfHeader d;
  ASSERT_TRUE(DecodeQxfHeader(odd, 16, &d));
  EXPECT_EQ(d.dummy1, 0x0201);
  EXPECT_EQ(d.bmType, 0x0403);
  EXPECT_EQ(d.bmWidth, 0x0605);
  EXPECT_EQ(d.bmHeight, 0x0807);
  EXPECT_EQ(d.bmWidthBytes, 0x0A09);
  EXPECT_EQ(d.bmPlanes, 11);
  EXPECT_EQ(d.bmBitsPixel, 12);
  EXPECT_EQ(d.dummy2, 0x100F0E0Du);
  EXPECT_FALSE(DecodeQxfHeader(odd, 15, &d));
}

// With one plane the bits length is bytes per line times height; for 32 x 32 mono that is 4 x 32 =
// 128. A product above 65535 is TooLarge, even one that would wrap to a small value in 16 bits. A
// short file gives ShortBits, and extra bytes after the bits are ignored.
TEST(QxfParse, TableOfFiles) {
  struct Case {
    const char* what;
    std::vector<unsigned char> file;
    QxfStatus want;
    uint32_t bits;
  } cases[] = {
      // 32 x 32 monochrome: 128 bytes of bits, a 144-byte file.
      {"mono 32x32", FileOf(32, 32, 4, 1, 1, 128), QxfStatus::Ok, 128},
      {"trailing bytes ignored", FileOf(32, 32, 4, 1, 1, 200), QxfStatus::Ok, 128},
      {"one byte short", FileOf(32, 32, 4, 1, 1, 127), QxfStatus::ShortBits, 0},
      {"header only", FileOf(32, 32, 4, 1, 1, 0), QxfStatus::ShortBits, 0},
      {"65536 bytes of bits", FileOf(256, 256, 256, 1, 8, 65536), QxfStatus::TooLarge, 0},
      {"65535 bytes of bits", FileOf(65535, 1, 65535, 1, 1, 65535), QxfStatus::Ok, 65535},
      // A 16-bit product would wrap these to 0 and 16.
      {"wraps in 16 bits to 0", FileOf(512, 256, 256, 1, 4, 16), QxfStatus::TooLarge, 0},
      {"wraps in 16 bits to 16", FileOf(16, 4097, 16, 1, 8, 64), QxfStatus::TooLarge, 0},
      {"no planes", FileOf(32, 32, 4, 0, 1, 128), QxfStatus::NoBits, 0},
      {"no lines", FileOf(32, 0, 4, 1, 1, 128), QxfStatus::NoBits, 0},
      {"zero width", FileOf(0, 32, 4, 1, 1, 128), QxfStatus::BadGeometry, 0},
      {"zero depth", FileOf(32, 32, 4, 1, 0, 128), QxfStatus::BadGeometry, 0},
      // 1000 pixels at 8 bits need 1000 bytes a line, not 2.
      {"lines too short for width", FileOf(1000, 4, 2, 1, 8, 8), QxfStatus::BadGeometry, 0},
      {"wider lines than needed", FileOf(30, 2, 8, 1, 1, 16), QxfStatus::Ok, 16},
      {"32-bit colour", FileOf(20, 10, 80, 1, 32, 800), QxfStatus::Ok, 800},
  };
  for (const Case& c : cases) {
    QxfImage img;
    EXPECT_EQ(ParseQxf(c.file.data(), c.file.size(), &img), c.want) << c.what;
    if (c.want == QxfStatus::Ok) {
      EXPECT_EQ(img.bitsLength, c.bits) << c.what;
      // bits points into the caller's buffer just past the header.
      EXPECT_EQ(img.bits, c.file.data() + kQxfHeaderSize) << c.what;
    }
  }
  // Every length below the header size gives ShortHeader.
  QxfImage img;
  for (std::size_t n = 0; n < kQxfHeaderSize; ++n) {
    std::vector<unsigned char> f(n, 0x20);
    EXPECT_EQ(ParseQxf(f.data(), n, &img), QxfStatus::ShortHeader) << n;
  }
}

// The values come in as long or unsigned. A width above 65535 or a depth above 255 gives TooLarge.
// The file length is the bits plus 16; 128 x 128 at 8 bits gives 16384 + 16.
TEST(QxfMake, PlatformDescriptionsAndTheBitsBound) {
  struct Case {
    const char* what;
    long w, h, wb;
    unsigned planes, bpp;
    QxfStatus want;
    uint32_t fileLength;
  } cases[] = {
      {"128x128x8", 128, 128, 128, 1, 8, QxfStatus::Ok, 16384 + 16},
      {"256x256x8", 256, 256, 256, 1, 8, QxfStatus::TooLarge, 0},
      {"65519 bytes of mono", 524152, 1, 65519, 1, 1, QxfStatus::TooLarge, 0},
      {"largest mono line", 65535, 1, 8192, 1, 1, QxfStatus::Ok, 8192 + 16},
      // The bound is on the bits, as the shell reads them: the header comes on top.
      {"65532 bytes of bits", 16383, 1, 65532, 1, 32, QxfStatus::Ok, 65532 + 16},
      {"one over the bits bound", 32768, 1, 65536, 1, 16, QxfStatus::TooLarge, 0},
      {"line shorter than a word", 1, 100, 1, 1, 1, QxfStatus::BadGeometry, 0},
      {"one word short of the bits bound", 16, 32767, 2, 1, 1, QxfStatus::Ok, 65534 + 16},
      {"32x32 screen capture", 32, 32, 128, 1, 32, QxfStatus::Ok, 4096 + 16},
      // A width that does not fit the 16-bit field must not be cut.
      {"width beyond 16 bits", 70000, 1, 8750, 1, 1, QxfStatus::TooLarge, 0},
      {"depth beyond 8 bits", 1, 1, 2, 1, 256, QxfStatus::TooLarge, 0},
      {"empty", 0, 0, 0, 1, 1, QxfStatus::BadGeometry, 0},
  };
  for (const Case& c : cases) {
    QxfHeader h;
    EXPECT_EQ(MakeQxfHeader(0, c.w, c.h, c.wb, c.planes, c.bpp, &h), c.want) << c.what;
    if (c.want == QxfStatus::Ok) {
      EXPECT_EQ(QxfFileLength(h), c.fileLength) << c.what;
      // Both spare fields come out zero.
      EXPECT_EQ(h.dummy1, 0);
      EXPECT_EQ(h.dummy2, 0u);
    }
  }
}

// Three lines of 4 bytes make 12 bytes of bits and a 28-byte file. Byte 4 is the low byte of the
// width and byte 11 the bits per pixel.
TEST(QxfBuild, FileRoundTripsThroughTheParser) {
  QxfHeader h;
  ASSERT_EQ(MakeQxfHeader(0, 20, 3, 4, 1, 1, &h), QxfStatus::Ok);
  const unsigned char bits[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::vector<unsigned char> f = BuildQxfFile(h, bits);
  ASSERT_EQ(f.size(), 28u);
  EXPECT_EQ(f[4], 20);
  EXPECT_EQ(f[11], 1);
  QxfImage img;
  ASSERT_EQ(ParseQxf(f.data(), f.size(), &img), QxfStatus::Ok);
  EXPECT_EQ(img.header.bmWidth, 20);
  EXPECT_EQ(img.header.bmHeight, 3);
  EXPECT_EQ(std::vector<unsigned char>(img.bits, img.bits + img.bitsLength),
            std::vector<unsigned char>(bits, bits + 12));
}

}  // namespace
