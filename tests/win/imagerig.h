// Tool image files for the Windows tests: pictures of the display's own
// layout, as GLYPHO saves them.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "common/qxf.h"

struct ImageFile {
  QxfHeader header;
  std::vector<unsigned char> bits;
};

// A solid 32 x 32 picture in the display's own layout, as GLYPHO saves one.
inline ImageFile DisplayImage(COLORREF colour) {
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 32, 32);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT r{0, 0, 32, 32};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(mem, &r, brush);
  DeleteObject(brush);
  SelectObject(mem, old);
  BITMAP bm{};
  GetObjectA(bmp, sizeof bm, &bm);
  ImageFile f;
  EXPECT_EQ(MakeQxfHeader(bm.bmType, bm.bmWidth, bm.bmHeight, bm.bmWidthBytes, bm.bmPlanes,
                          bm.bmBitsPixel, &f.header),
            QxfStatus::Ok);
  f.bits.resize(QxfBitsLength(f.header));
  GetBitmapBits(bmp, static_cast<LONG>(f.bits.size()), f.bits.data());
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return f;
}

inline std::string FileBytes(const ImageFile& f) {
  std::vector<unsigned char> b = BuildQxfFile(f.header, f.bits.data());
  return std::string(b.begin(), b.end());
}
