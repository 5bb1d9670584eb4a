/*
 * Creates a label font, measures its height, and swaps it into a TextFont record, keeping the old
 * font if anything fails.
 */
#include "shell/core/textfont.h"

#include "common/winraii.h"
#include "shell/core/errors.h"
#include "shell/core/labelfont.h"

static_assert(FaceFamily(kFaceTmsRmn) == FF_ROMAN && FaceFamily(kFaceHelv) == FF_SWISS,
              "the label faces' families");

int MakeTextFont(HWND window, int size, int face, int color, TextFont& record) {
  HFONT old = record.font;
  HFONT made = CreateFontA(size, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FaceFamily(face), FaceName(face));
  if (!made) return 0;
  WindowDC dc(window);
  HGDIOBJ previous = dc.get() ? SelectObject(dc.get(), made) : nullptr;
  // A failed select means the font is unusable; the low-memory box is shown once until a later
  // success clears the flag.
  if (!dc.get() || !previous) {
    if (dc.get()) {
      if (!StateIs(kLowMemoryReported)) ReportError(nullptr, 0, IDS_MSG_LOW_MEMORY);
      SetState(kLowMemoryReported);
    }
    DeleteObject(made);
    record.font = old;
    return 0;
  }
  TEXTMETRICA tm{};
  GetTextMetricsA(dc.get(), &tm);
  SelectObject(dc.get(), previous);
  record.font = made;
  record.color = color;
  record.height = tm.tmHeight;
  // The old font is deleted only after the new one is in the record, so the record never holds a
  // deleted handle.
  if (old) DeleteObject(old);
  ClearState(kLowMemoryReported);
  return 1;
}
