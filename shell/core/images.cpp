/*
 * Reads tool pictures from .qxf files into platform bitmaps and shares each loaded image among
 * tools through a reference-counted cache. LoadToolImage looks the name up first and reads the
 * file only on a miss, adding an entry with one reference. ReleaseToolImage counts references down
 * and deletes the bitmap and its entry at zero. ReadImageFile checks the header, reads the bits,
 * matches the display's planes and depth, then builds the bitmap.
 */
#include "shell/core/images.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "common/paths.h"
#include "common/qxf.h"
#include "common/textfmt.h"
#include "common/winraii.h"
#include "shell/core/errors.h"
#include "shell/core/errtext.h"
#include "shell/core/settings.h"
#include "shell/core/shellstate.h"
#include "shell/core/tool.h"

namespace {

// The entry owns its bitmap until references reaches zero; the name holds at most kMaxImageName
// characters and a terminator.
struct CacheEntry {
  char name[kMaxImageName + 1];
  HBITMAP bitmap;
  int references;
};

// In load order; an entry exists only for an image that loaded.
std::vector<CacheEntry>& Cache() {
  static std::vector<CacheEntry> cache;
  return cache;
}

void ReportUnopened(const std::string& path) {
  std::string text = FormatText("Cannot load bitmap file \"%s\".", path.c_str());
  MessageBoxA(nullptr, text.c_str(), "Mavlen - ERROR", MB_SYSTEMMODAL | MB_ICONQUESTION);
}

// The bits suit one display format only, so an image is taken only when the main window's display
// has the header's planes and bits per pixel; no device context also means no.
bool DisplayTakes(const QxfHeader& h) {
  WindowDC dc(g_shell.mainWindow);
  if (!dc.get()) return false;
  return GetDeviceCaps(dc.get(), PLANES) == h.bmPlanes &&
         GetDeviceCaps(dc.get(), BITSPIXEL) == h.bmBitsPixel;
}

// The bits the header promises, read whole, or false. The header's geometry
// is checked before anything is allocated, so a bitmap made from these bits
// never reads past them.
bool ReadBits(std::FILE* f, QxfHeader* header, std::vector<unsigned char>* bits) {
  unsigned char raw[kQxfHeaderSize];
  if (std::fread(raw, 1, sizeof raw, f) != sizeof raw) return false;
  if (!DecodeQxfHeader(raw, sizeof raw, header)) return false;
  if (CheckQxfHeader(*header) != QxfStatus::Ok) return false;
  std::uint32_t n = QxfBitsLength(*header);
  // A header asking for more memory than can be had makes the read fail rather than throw.
  try {
    bits->assign(n, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // A file shorter than the header promises fails here.
  return std::fread(bits->data(), 1, n, f) == n;
}

// A linear, exact and case-sensitive comparison against the stored names.
CacheEntry* Find(const std::string& name) {
  for (CacheEntry& e : Cache())
    if (name == e.name) return &e;
  return nullptr;
}

}  // namespace

std::string ImagePath(const std::string& name) {
  return FormatText("%s\\%s.qxf", GetImageDir().c_str(), name.c_str());
}

HBITMAP ReadImageFile(const std::string& path, bool report) {
  // Device names are refused before opening and without a message, even with report set.
  if (IsDeviceName(path)) return nullptr;
  StdioFile f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    if (report) ReportUnopened(path);
    return nullptr;
  }
  QxfHeader h;
  std::vector<unsigned char> bits;
  HBITMAP bitmap = nullptr;
  if (ReadBits(f.get(), &h, &bits) && DisplayTakes(h)) {
    BITMAP bm{};
    bm.bmType = 0;
    bm.bmWidth = h.bmWidth;
    bm.bmHeight = h.bmHeight;
    bm.bmWidthBytes = h.bmWidthBytes;
    bm.bmPlanes = h.bmPlanes;
    bm.bmBitsPixel = h.bmBitsPixel;
    bm.bmBits = bits.data();
    bitmap = CreateBitmapIndirect(&bm);
  }
  // One message covers a bad header, a short read, a display mismatch and a failed creation; an
  // unopened file was told above.
  if (!bitmap && report) ReportError(nullptr, 0, IDS_MSG_BAD_IMAGE);
  return bitmap;
}

HBITMAP LoadToolImage(const std::string& wanted) {
  // Two names that agree in their first kMaxImageName characters share one entry.
  std::string name = wanted.substr(0, kMaxImageName);
  if (name.empty()) return nullptr;
  if (CacheEntry* e = Find(name)) {
    ++e->references;
    return e->bitmap;
  }
  // A failure is reported inside, and nothing is cached, so a later request reads the file again.
  HBITMAP bitmap = ReadImageFile(ImagePath(name), true);
  if (!bitmap) return nullptr;
  // The zero-filled entry keeps the name terminated, since copy writes no terminator.
  CacheEntry entry{};
  name.copy(entry.name, kMaxImageName);
  entry.bitmap = bitmap;
  entry.references = 1;
  try {
    Cache().push_back(entry);
  } catch (const std::bad_alloc&) {
    DeleteObject(bitmap);
    ReportError(nullptr, 0, IDS_MSG_LOW_MEMORY);
    return nullptr;
  }
  return bitmap;
}

void ReleaseToolImage(void* picture) {
  if (!picture) return;
  std::vector<CacheEntry>& cache = Cache();
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if (it->bitmap != picture) continue;
    if (--it->references > 0) return;
    DeleteObject(it->bitmap);
    cache.erase(it);
    return;
  }
}

// The new picture is stored before the old one is released. If replacement is the old bitmap,
// LoadToolImage has already added a reference, and the release takes it back: the count is
// unchanged.
void ReplaceToolImage(void*& picture, HBITMAP replacement) {
  void* old = picture;
  picture = replacement;
  ReleaseToolImage(old);
}

std::string ImageNameOf(HBITMAP bitmap) {
  for (const CacheEntry& e : Cache())
    if (e.bitmap == bitmap) return e.name;
  return std::string();
}

int CachedImageCount() { return static_cast<int>(Cache().size()); }
