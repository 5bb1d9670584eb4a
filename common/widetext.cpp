#include "common/widetext.h"

#include <vector>

namespace {

// Fonts that carry scripts the list fonts lack: Wine's own packages first,
// then those of Windows.
const wchar_t* const kFallbacks[] = {
    L"Droid Sans Fallback", L"Symbola",         L"MS Gothic",      L"SimSun",
    L"Malgun Gothic",       L"Segoe UI Symbol", L"Segoe UI Emoji", L"Arial Unicode MS",
    L"Microsoft Sans Serif"};
constexpr int kFallbackCount = static_cast<int>(sizeof kFallbacks / sizeof kFallbacks[0]);

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whether the font selected into `dc` has the character at text[i] (a
// surrogate pair is asked for through its glyph placement).
bool HasChar(HDC dc, const wchar_t* text, int length) {
  WORD glyph[2] = {0xFFFF, 0xFFFF};
  if (length == 1)
    return GetGlyphIndicesW(dc, text, 1, glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
           glyph[0] != 0xFFFF;
  GCP_RESULTSW r{};
  r.lStructSize = sizeof r;
  wchar_t out[2];
  r.lpGlyphs = reinterpret_cast<LPWSTR>(out);
  r.nGlyphs = 2;
  if (!GetCharacterPlacementW(dc, text, length, 0, &r, GCP_GLYPHSHAPE)) return false;
  // A font without the character maps it to glyph 0, the box.
  return r.nGlyphs >= 1 && out[0] != 0;
}

// The fonts of one height, made once for each height asked for.
struct FallbackSet {
  int height = 0;
  HFONT fonts[kFallbackCount] = {};
};

HFONT FallbackFont(int height, int index) {
  static std::vector<FallbackSet> sets;
  FallbackSet* set = nullptr;
  for (FallbackSet& s : sets)
    if (s.height == height) set = &s;
  if (!set) {
    sets.push_back(FallbackSet{height, {}});
    set = &sets.back();
  }
  HFONT& font = set->fonts[index];
  if (!font)
    font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, kFallbacks[index]);
  return font;
}

// One stretch of text drawn with one font (null: the selected font).
struct Run {
  int start = 0, length = 0;
  HFONT font = nullptr;
  bool drawable = true;
};

std::vector<Run> RunsOf(HDC dc, const std::wstring& text) {
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  std::vector<Run> runs;
  const int n = static_cast<int>(text.size());
  // The glyphs of the whole line in one call: a listing paints many lines,
  // and asking character by character cost more than drawing them.
  std::vector<WORD> glyphs(static_cast<std::size_t>(n), 0xFFFF);
  const bool known = n > 0 && GetGlyphIndicesW(dc, text.c_str(), n, glyphs.data(),
                                               GGI_MARK_NONEXISTING_GLYPHS) == static_cast<DWORD>(n);
  for (int i = 0; i < n;) {
    int length = (IsHighSurrogate(text[i]) && i + 1 < n && IsLowSurrogate(text[i + 1])) ? 2 : 1;
    Run r{i, length, nullptr, true};
    const bool present = known && length == 1 ? glyphs[static_cast<std::size_t>(i)] != 0xFFFF
                                               : HasChar(dc, &text[i], length);
    if (!present) {
      r.drawable = false;
      for (int f = 0; f < kFallbackCount && !r.drawable; ++f) {
        HFONT font = FallbackFont(tm.tmHeight, f);
        if (!font) continue;
        HGDIOBJ old = SelectObject(dc, font);
        // A face the system lacks comes back as another: keep only the one asked for.
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        if (lstrcmpiW(face, kFallbacks[f]) == 0 && HasChar(dc, &text[i], length)) {
          r.font = font;
          r.drawable = true;
        }
        SelectObject(dc, old);
      }
    }
    if (!runs.empty() && runs.back().font == r.font && runs.back().drawable == r.drawable)
      runs.back().length += length;
    else
      runs.push_back(r);
    i += length;
  }
  return runs;
}

}  // namespace

int UndrawableChars(HDC dc, const std::wstring& text) {
  int count = 0;
  for (const Run& r : RunsOf(dc, text)) {
    if (r.drawable) continue;
    for (int i = r.start; i < r.start + r.length; ++i) count += !IsLowSurrogate(text[i]);
  }
  return count;
}

void DrawWideLine(HDC dc, const std::wstring& text, const RECT& box) {
  std::vector<Run> runs = RunsOf(dc, text);
  if (runs.size() <= 1 && (runs.empty() || !runs[0].font)) {
    RECT r = box;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_LEFT | DT_TOP);
    return;
  }
  SIZE dots{};
  GetTextExtentPoint32W(dc, L"...", 3, &dots);
  int x = box.left;
  bool cut = false;
  for (const Run& r : runs) {
    HGDIOBJ old = r.font ? SelectObject(dc, r.font) : nullptr;
    SIZE size{};
    GetTextExtentPoint32W(dc, &text[r.start], r.length, &size);
    RECT clip = box;
    clip.right = box.right - dots.cx;
    if (x + size.cx > clip.right) cut = true;
    ExtTextOutW(dc, x, box.top, ETO_CLIPPED, cut ? &clip : &box, &text[r.start],
                static_cast<UINT>(r.length), nullptr);
    if (old) SelectObject(dc, old);
    x += size.cx;
    if (cut) break;
  }
  if (cut) ExtTextOutW(dc, box.right - dots.cx, box.top, ETO_CLIPPED, &box, L"...", 3, nullptr);
}
