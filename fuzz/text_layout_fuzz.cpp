// fuzz-deps: editors_framework
// Text of any bytes (invalid UTF-8, NULs, tabs, line breaks) through every
// path that measures or draws it: the platform's extents, fits, advances,
// plain, tabbed and formatted output, and the library's row breaking and
// painting. The first two bytes choose the flags and the width. Every path
// counts the characters the run-time library's decoder counts: a fit never
// passes them, the extents rise, rows start on a character and cover the
// text in order, and nothing reads or writes past what it was given.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "editors/framework/gwDrawTextUtils.h"
#include "fuzz/FuzzSupport.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/Utf8Decoder.h"

namespace {

// The bitmap and its font, made once: the registries are static too and
// may go first at exit.
struct TFuzzSurface {
  TUnitList Units{gwDrawTextUtilsUnit()};
  TBitmap Bitmap{160, 120};
  TFuzzSurface() {
    Units.Initialize();
    Bitmap.SetPixelFormat(pf32bit);
    Bitmap.Canvas()->Font()->SetName("Courier New");
    Bitmap.Canvas()->Font()->SetHeight(-13);
    Bitmap.Canvas()->RequiredState({csHandleValid, csFontValid});
  }
  HDC DC() { return Bitmap.Canvas()->Handle(); }
};

HDC SurfaceDC() {
  static TFuzzSurface* const Surface = new TFuzzSurface();
  return Surface->DC();
}

// The byte offsets where characters start, as the decoder counts them in a
// counted text (a sequence cut at the end is no character).
std::vector<size_t> CharacterStarts(const String& Text) {
  std::vector<size_t> Starts;
  const size_t Whole = Utf8WholeLength(Text.data(), Text.size());
  for (size_t I = 0; I < Whole; I += Utf8CharLength(Text.data(), Whole, I))
    Starts.push_back(I);
  return Starts;
}

void CheckPlatformMeasures(HDC DC, const String& Text, size_t Chars, Integer Width) {
  const Integer Count = Integer(Text.size());
  std::vector<Integer> Extents(Chars + 1, -1);
  Integer Fit = -1;
  SIZE Size{};
  GetTextExtentExPoint(DC, Text.data(), Count, Width, &Fit, Extents.data(), &Size);
  FuzzCheck(Fit >= 0 && size_t(Fit) <= Chars, "the fit counts the decoder's characters");
  FuzzCheck(Extents[Chars] == -1, "the extents stay in their array");
  for (Integer I = 1; I < Fit; ++I)
    FuzzCheck(Extents[size_t(I)] >= Extents[size_t(I) - 1], "the extents rise");
  Integer All = -1;
  GetTextExtentExPoint(DC, Text.data(), Count, 1 << 30, &All, nullptr, nullptr);
  FuzzCheck(size_t(All) == Chars, "every character fits an endless width");
  // One advance per character, as many as the decoder counts.
  const std::vector<Integer> Advances(Chars, 3);
  ExtTextOut(DC, 2, 2, ETO_CLIPPED, nullptr, Text.data(), UINT(Count), Advances.data());
  TextOut(DC, 2, 20, Text.data(), Count);
  TabbedTextOut(DC, 2, 40, Text.data(), Count, 0, nullptr, 2);
  GetTabbedTextExtent(DC, Text.data(), Count, 0, nullptr);
}

void CheckPlatformFormatting(HDC DC, const String& Text, Byte Flags, Integer Width) {
  static constexpr UINT Choices[] = {DT_WORDBREAK,    DT_SINGLELINE,    DT_EXPANDTABS,
                                     DT_END_ELLIPSIS, DT_PATH_ELLIPSIS, DT_WORD_ELLIPSIS,
                                     DT_CENTER,       DT_NOPREFIX};
  UINT Format = 0;
  for (size_t Bit = 0; Bit < std::size(Choices); ++Bit)
    if (Flags & (1u << Bit)) Format |= Choices[Bit];
  RECT Rect{0, 0, Width, 100};
  DrawText(DC, Text.data(), Integer(Text.size()), &Rect, Format);
  RECT Measure{0, 0, Width, 100};
  DrawText(DC, Text.data(), Integer(Text.size()), &Measure, Format | DT_CALCRECT);
  String Shown = Text;
  RECT Modify{0, 0, Width, 100};
  DrawText(DC, Shown, &Modify, Format | DT_MODIFYSTRING);
}

void CheckLibraryRows(HDC DC, const String& Text, const std::vector<size_t>& Starts, Byte Flags,
                      Integer Width) {
  static constexpr TgwTextOutputFlags Choices[] = {gwtoWordBreak,   gwtoCharBreak,   gwtoSingleLine,
                                                   gwtoEndEllipsis, gwtoExpandTabs,  gwtoJustify,
                                                   gwtoVCentre,     gwtoFullRowsOnly};
  TgwTextOutputFlags Output = 0;
  for (size_t Bit = 0; Bit < std::size(Choices); ++Bit)
    if (Flags & (1u << Bit)) Output |= Choices[Bit];
  const Integer Fit = gwEstimateFittingChars(DC, Text.data(), Integer(Text.size()), Width);
  FuzzCheck(Fit >= 0 && size_t(Fit) <= Starts.size(), "the estimate counts the characters");
  TgwTextParams Params;
  gwInitTextParams(DC, Output, Params);
  TgwTextRows Rows;
  Integer Count = 0;
  gwBreakTextIntoRows(DC, Text, {0, 0, Width, 100}, Params, Rows, Count, 0);
  Integer Previous = 0;
  for (Integer I = 0; I < Count; ++I) {
    const TgwTextRow& Row = Rows[size_t(I)];
    FuzzCheck(Row.Start >= Previous && Row.Length >= 0 &&
                  size_t(Row.Start) + size_t(Row.Length) <= Text.size(),
              "rows follow each other inside the text");
    FuzzCheck(size_t(Row.Start) >= Text.size() ||
                  std::binary_search(Starts.begin(), Starts.end(), size_t(Row.Start)) ||
                  size_t(Row.Start) >= Utf8WholeLength(Text.data(), Text.size()),
              "a row starts on a character");
    Previous = Row.Start + Row.Length;
  }
  TRect Rect{0, 0, Width, 100};
  gwPaintTextBlock(DC, Text, Rect, Output, 1, Integer(Text.size()) / 2, clHighlight,
                   clHighlightText, 3, 1, 1);
  TRect Measure{0, 0, Width, 100};
  gwPaintTextBlock(DC, Text, Measure, Output | gwtoCalcRect, 0, 0, clNone, clNone, 0, 0, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 2 || Size > 4096) return 0;
  HDC DC = SurfaceDC();
  const Byte Flags = Data[0];
  const Integer Width = Data[1];
  const String Text = FuzzText(Data + 2, Size - 2);
  const std::vector<size_t> Starts = CharacterStarts(Text);
  CheckPlatformMeasures(DC, Text, Starts.size(), Width);
  CheckPlatformFormatting(DC, Text, Flags, Width);
  CheckLibraryRows(DC, Text, Starts, Flags, Width);
  return 0;
}
