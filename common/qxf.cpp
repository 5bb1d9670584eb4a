/*
 * Reads and writes .qxf tool images. The fields are stored little-endian through byte helpers,
 * whatever the host's byte order. ParseQxf decodes the header, checks it with CheckQxfHeader and
 * only then bounds the bits against the bytes given. MakeQxfHeader runs the same check on a header
 * built from platform fields, so its headers pass a reader's default check. Every length saturates
 * at UINT32_MAX instead of wrapping.
 */
#include "common/qxf.h"

#include <algorithm>

namespace {
// Low byte first.
void Put16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v & 0xFF);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void Put32(unsigned char* p, uint32_t v) {
  Put16(p, static_cast<uint16_t>(v & 0xFFFF));
  Put16(p + 2, static_cast<uint16_t>(v >> 16));
}
uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const unsigned char* p) {
  return static_cast<uint32_t>(Get16(p)) | (static_cast<uint32_t>(Get16(p + 2)) << 16);
}
}  // namespace

void EncodeQxfHeader(const QxfHeader& h, unsigned char out[kQxfHeaderSize]) {
  Put16(out + 0, h.dummy1);
  Put16(out + 2, h.bmType);
  Put16(out + 4, h.bmWidth);
  Put16(out + 6, h.bmHeight);
  Put16(out + 8, h.bmWidthBytes);
  out[10] = h.bmPlanes;
  out[11] = h.bmBitsPixel;
  // dummy1, bmType and dummy2 are stored and decoded, but CheckQxfHeader reads none of them.
  Put32(out + 12, h.dummy2);
}

bool DecodeQxfHeader(const unsigned char* data, std::size_t size, QxfHeader* out) {
  if (!data || size < kQxfHeaderSize) return false;
  out->dummy1 = Get16(data + 0);
  out->bmType = Get16(data + 2);
  out->bmWidth = Get16(data + 4);
  out->bmHeight = Get16(data + 6);
  out->bmWidthBytes = Get16(data + 8);
  out->bmPlanes = data[10];
  out->bmBitsPixel = data[11];
  out->dummy2 = Get32(data + 12);
  return true;
}

uint32_t QxfBitsLength(const QxfHeader& h) {
  // At most 255 * 65535 * 65535, which needs more than 32 bits: saturate
  // rather than wrap, so that an absurd header is never taken for a small one.
  uint64_t n = uint64_t{h.bmPlanes} * h.bmHeight * h.bmWidthBytes;
  return n > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(n);
}

uint32_t QxfMinWidthBytes(uint32_t width, uint32_t bitsPixel) {
  uint64_t bits = uint64_t{width} * bitsPixel;
  // Rounds the bits of a line up to whole 16-bit words: width 33 at 1 bit is 33 bits, (33 + 15) /
  // 16 = 3 words, so 6 bytes.
  uint64_t bytes = (bits + 15) / 16 * 2;
  return bytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytes);
}

QxfStatus CheckQxfHeader(const QxfHeader& h, uint32_t maxBits) {
  uint32_t n = QxfBitsLength(h);
  // This test comes before the geometry test, so a header with zero height or zero planes reports
  // NoBits rather than BadGeometry.
  if (n == 0) return QxfStatus::NoBits;
  if (n > maxBits) return QxfStatus::TooLarge;
  if (h.bmWidth == 0 || h.bmBitsPixel == 0) return QxfStatus::BadGeometry;
  // Width 100 at 4 bits needs 50 bytes a line; a header with bmWidthBytes 48 is refused.
  if (h.bmWidthBytes < QxfMinWidthBytes(h.bmWidth, h.bmBitsPixel)) return QxfStatus::BadGeometry;
  return QxfStatus::Ok;
}

QxfStatus ParseQxf(const unsigned char* data, std::size_t size, QxfImage* image, uint32_t maxBits) {
  QxfHeader h;
  if (!DecodeQxfHeader(data, size, &h)) return QxfStatus::ShortHeader;
  QxfStatus st = CheckQxfHeader(h, maxBits);
  if (st != QxfStatus::Ok) return st;
  uint32_t n = QxfBitsLength(h);
  // DecodeQxfHeader has already ensured size >= 16, so this subtraction cannot wrap.
  if (size - kQxfHeaderSize < n) return QxfStatus::ShortBits;
  image->header = h;
  // Nothing is copied: the image is usable only while data stays alive.
  image->bits = data + kQxfHeaderSize;
  image->bitsLength = n;
  return QxfStatus::Ok;
}

QxfStatus MakeQxfHeader(long type, long width, long height, long widthBytes, unsigned planes,
                        unsigned bitsPixel, QxfHeader* out) {
  // Non-positive fields are refused as BadGeometry first; fields too wide for the file are refused
  // as TooLarge next. type is masked to 16 bits instead of being refused.
  if (width <= 0 || height <= 0 || widthBytes <= 0 || planes == 0 || bitsPixel == 0)
    return QxfStatus::BadGeometry;
  if (width > 0xFFFF || height > 0xFFFF || widthBytes > 0xFFFF || planes > 0xFF || bitsPixel > 0xFF)
    return QxfStatus::TooLarge;
  QxfHeader h;
  h.bmType = static_cast<uint16_t>(type & 0xFFFF);
  h.bmWidth = static_cast<uint16_t>(width);
  h.bmHeight = static_cast<uint16_t>(height);
  h.bmWidthBytes = static_cast<uint16_t>(widthBytes);
  h.bmPlanes = static_cast<uint8_t>(planes);
  h.bmBitsPixel = static_cast<uint8_t>(bitsPixel);
  // The check uses the default bound kQxfMaxBits, so bits over 65535 give TooLarge; *out is
  // written only on Ok.
  QxfStatus st = CheckQxfHeader(h);
  if (st != QxfStatus::Ok) return st;
  *out = h;
  return QxfStatus::Ok;
}

uint32_t QxfFileLength(const QxfHeader& h) {
  uint32_t n = QxfBitsLength(h);
  // Saturates instead of wrapping when the bits length is within 16 of UINT32_MAX.
  return n > UINT32_MAX - kQxfHeaderSize ? UINT32_MAX : n + static_cast<uint32_t>(kQxfHeaderSize);
}

std::vector<unsigned char> BuildQxfFile(const QxfHeader& h, const unsigned char* bits) {
  uint32_t n = QxfBitsLength(h);
  // The vector starts zero-filled, so with a null bits the file carries zero bytes of bits.
  std::vector<unsigned char> file(kQxfHeaderSize + n);
  EncodeQxfHeader(h, file.data());
  if (n && bits) std::copy(bits, bits + n, file.begin() + kQxfHeaderSize);
  return file;
}
