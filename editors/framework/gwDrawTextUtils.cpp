#include "editors/framework/gwDrawTextUtils.h"

#include <algorithm>
#include <atomic>

#include "core/gwCanvas.h"
#include "core/gwGraphics.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwTextRowsCache.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/Utf8Decoder.h"

namespace {

String gwEllipsisText;

Integer UnitCounter = 0;

// Bytes of the character at Text[I], decoded as the measuring decodes
// (a malformed byte is a character of its own).
Integer CharLengthAt(const char* Text, Integer Length, Integer I) {
  return Integer(Utf8CharLength(Text, size_t(Length), size_t(I)));
}

Integer TextWidth(HDC DC, const char* Text, Integer Length, bool ExpandTabs) {
  TSize Size{0, 0};
  gwMeasureTextSpan(DC, Text, Length, ExpandTabs, Size);
  return Size.cx;
}

bool IsJustification(Integer HorzAlignment) {
  return HorzAlignment == 3 || HorzAlignment == 4;
}

// How many characters the fitting estimate looks at: half as many again as
// fit at the average width (too few only costs more measuring).
Integer EstimateWindow(HDC DC, Integer Width) {
  TEXTMETRIC M;
  const Integer Average = GetTextMetrics(DC, &M) ? std::max<Integer>(1, M.tmAveCharWidth) : 1;
  return Width / Average * 3 / 2 + 8;
}

} // namespace

// ---- Parameters ----

void gwInitTextParams(HDC DC, TgwTextOutputFlags Flags, TgwTextParams& Params) {
  Params = TgwTextParams();
  TEXTMETRIC M;
  if (!GetTextMetrics(DC, &M)) M = TEXTMETRIC();
  Params.AddExternalLeading = (Flags & gwtoExternalLeading) != 0;
  Params.LineHeight = M.tmHeight;
  Params.ExternalLeading = Params.AddExternalLeading ? M.tmExternalLeading : 0;
  Params.RowHeight = Params.LineHeight + Params.ExternalLeading;
  Params.EndEllipsis = (Flags & gwtoEndEllipsis) != 0;
  if (Params.EndEllipsis)
    Params.EllipsisWidth =
        TextWidth(DC, gwEllipsisText.data(), Integer(gwEllipsisText.size()), false);
  Params.BreakChar = M.tmBreakChar;
  // Values 5 to 7 name no alignment: left.
  Params.HorzAlignment = (Flags & gwtoHorzMask) <= gwtoJustifyAll ? Flags & gwtoHorzMask : 0;
  Params.VertAlignment = (Flags & gwtoVertMask) >> 4;
  Params.WordBreak = (Flags & gwtoWordBreak) != 0;
  Params.SingleLine = (Flags & gwtoSingleLine) != 0;
  Params.ExpandTabs = (Flags & gwtoExpandTabs) != 0;
  Params.FullRowsOnly = (Flags & gwtoFullRowsOnly) != 0;
  Params.NoClip = (Flags & gwtoNoClip) != 0;
  Params.KeptOnly = (Flags & gwtoKeptOnly) != 0;
  Params.NoLeftOverflow = (Flags & gwtoNoLeftOverflow) != 0;
  Params.NoTopOverflow = (Flags & gwtoNoTopOverflow) != 0;
  // Not a double-byte system: breaking inside words only when asked.
  Params.CharBreak = (Flags & gwtoCharBreak) != 0;
  Params.RowCountResult = (Flags & gwtoRowCountResult) != 0;
  Params.CalcOnly = (Flags & gwtoCalcRect) != 0;
  Params.MaxCharWidth = M.tmMaxCharWidth;
  Params.CharSet = M.tmCharSet;
}

void gwInitCanvasTextParams(TgwCanvas* Canvas, TgwTextOutputFlags Flags, TgwTextParams& Params) {
  Canvas->PlatformCanvas()->RequiredState({csHandleValid, csFontValid});
  gwInitTextParams(Canvas->DeviceHandle(), Flags, Params);
}

// ---- Breaking ----

Integer gwEstimateFittingChars(HDC DC, const char* Text, Integer Length, Integer Width) {
  // The widths are of the characters the measuring sees: a character the
  // length cut at the end is not one of them.
  if (Text) Length = Integer(Utf8WholeLength(Text, size_t(std::max<Integer>(Length, 0))));
  if (!Text || Length <= 0) return 0;
  Width = std::max<Integer>(Width, 1);
  // The widths of the first 1, 2, ... characters from one layout of the
  // text; the search runs on them, and the answer is checked measuring
  // that many characters alone, so that it never overshoots.
  std::vector<Integer> Ends;
  for (Integer I = 0; I < Length; I += CharLengthAt(Text, Length, I))
    Ends.push_back(I + CharLengthAt(Text, Length, I));
  const Integer N = Integer(Ends.size());
  std::vector<Integer> Widths(std::size_t(N), 0);
  GetTextExtentExPoint(DC, Text, Length, 0, nullptr, Widths.data(), nullptr);
  auto WidthOf = [&](Integer Count) { return Widths[std::size_t(Count) - 1]; };
  if (double(WidthOf(N)) / Width > 8) return 1;
  Integer K = N;
  while (K >= 2 && WidthOf(K) > Width)
    K /= 2;
  Integer Low = K;
  Integer High = N;
  if (WidthOf(High) <= Width) {
    Low = High;
  } else {
    while (High - Low > 1) {
      const Integer Middle = (Low + High) / 2;
      const Integer W = WidthOf(Middle);
      if (W == Width) {
        Low = Middle;
        break;
      }
      (W < Width ? Low : High) = Middle;
    }
  }
  while (Low > 1 && TextWidth(DC, Text, Ends[std::size_t(Low) - 1], false) > Width)
    --Low;
  return Low;
}

void gwBreakTextRow(HDC DC, const String& Text, Integer& Position, Integer Width, bool IsLastRow,
                    const TgwTextParams& Params, TgwTextRow& Row) {
  Row = TgwTextRow();
  Row.Start = Position;
  const Integer End = Integer(Text.size());
  if (Position >= End) return;
  Width = std::max<Integer>(Width, 1);
  const char* Start = Text.data() + Position;
  const Integer Remaining = End - Position;

  const bool Justified = IsJustification(Params.HorzAlignment);
  const bool MayBreak = !Params.SingleLine && (Params.WordBreak || Justified);
  const bool CharBreak = MayBreak && Params.CharBreak;
  const bool EllipsisRow =
      !Params.FullRowsOnly && !Params.NoClip && !Justified && IsLastRow && Params.EndEllipsis;
  const bool Measures = MayBreak || EllipsisRow || Params.SingleLine;
  const bool LineBreaksEndRows = !EllipsisRow && !Params.SingleLine;

  // The estimate measures a window of the text, not all of what remains.
  // Where a line break ends the row inside the window, the row is at most
  // the line before it.
  Integer Window = 0, WindowChars = 0;
  Integer Line = -1, LineChars = 0;
  for (Integer Chars = EstimateWindow(DC, Width); Window < Remaining && Chars > 0; --Chars) {
    if (LineBreaksEndRows && (Start[Window] == '\r' || Start[Window] == '\n')) {
      Line = Window;
      LineChars = WindowChars;
      break;
    }
    Window += CharLengthAt(Start, Remaining, Window);
    ++WindowChars;
  }
  if (Line < 0 && Window == Remaining) {
    Line = Window;
    LineChars = WindowChars;
  }
  // A short line that fits whole (most cells, and each line of a memo)
  // needs no per-character widths, and its size is the row's when the row
  // ends with it.
  TSize LineSize{0, 0};
  if (Line >= 0) gwMeasureTextSpan(DC, Start, Line, Params.ExpandTabs, LineSize);
  const bool LineFits = Line >= 0 && LineSize.cx <= Width;
  const Integer Estimate = LineFits ? LineChars : gwEstimateFittingChars(DC, Start, Window, Width);

  Integer Length = 0;
  Integer Chars = 0;
  Integer Breaks = 0;
  // A row broken at a break character ends before it; moving on skips it.
  Integer LastBreak = -1;   // row length up to the last break character
  Integer BreaksAtLast = 0; // break count before it
  bool Overflowing = false; // a word wider than the row waits for a break
  bool EndedByLineBreak = false;
  while (Length < Remaining) {
    const char C = Start[Length];
    if ((C == '\r' || C == '\n') && !EllipsisRow && !Params.SingleLine) {
      EndedByLineBreak = true;
      break;
    }
    const bool IsBreak = C == Params.BreakChar || C == '\t';
    if (IsBreak && Overflowing) break;
    if (IsBreak) {
      LastBreak = Length;
      BreaksAtLast = Breaks++;
    }
    const Integer CharLength = CharLengthAt(Start, Remaining, Length);
    Length += CharLength;
    ++Chars;
    if (!Measures || Overflowing || Chars <= Estimate) continue;
    if (TextWidth(DC, Start, Length, Params.ExpandTabs) <= Width) continue;
    if (EllipsisRow || Params.SingleLine) break;
    if (LastBreak > 0) {
      Length = LastBreak;
      Breaks = BreaksAtLast;
      break;
    }
    if (CharBreak && Chars > 1) {
      Length -= CharLength;
      break;
    }
    Overflowing = true;
  }
  if (EndedByLineBreak && Params.HorzAlignment == 3) Breaks = 0;
  if (Justified)
    while (Length > 0 && (Start[Length - 1] == Params.BreakChar || Start[Length - 1] == '\t')) {
      --Length;
      if (Breaks > 0) --Breaks;
    }

  TSize Size = LineSize;
  if (!LineFits || Length != Line) gwMeasureTextSpan(DC, Start, Length, Params.ExpandTabs, Size);
  Row.Length = Length;
  Row.Width = Size.cx;
  Row.Height = Size.cy;
  Row.BreakCount = Breaks;

  Integer Next = Position + Length;
  while (Next < End && Text[std::size_t(Next)] == Params.BreakChar)
    ++Next;
  if (Next < End && Text[std::size_t(Next)] == '\t') ++Next;
  bool CarriageReturn = false;
  if (Next < End && Text[std::size_t(Next)] == '\r') {
    ++Next;
    CarriageReturn = true;
  }
  if (Next < End && Text[std::size_t(Next)] == '\n') ++Next;
  Position = Next;
  if (Params.HorzAlignment == 3 && (CarriageReturn || Position >= End)) Row.BreakCount = 0;
}

namespace {

bool BreakAnew(HDC DC, const String& Text, const TRect& Rect, const TgwTextParams& Params,
               TgwTextRows& Rows, Integer& RowCount, Integer MaxLineCount) {
  RowCount = 0;
  Rows.clear();
  const Integer Width = Rect.Right - Rect.Left;
  const Integer Height = Rect.Bottom - Rect.Top;
  Integer Total = 0;
  Integer Position = 0;
  bool Last = false;
  bool StoppedByLimit = false;
  while (Position < Integer(Text.size()) && !Last) {
    Total += Params.RowHeight;
    const Integer Count = RowCount + 1;
    if (Params.SingleLine)
      Last = true;
    else if (Params.VertAlignment != 0 || Params.CalcOnly)
      Last = MaxLineCount > 0 && Count >= MaxLineCount;
    else if (!Params.FullRowsOnly || Params.NoClip)
      Last = Total > Height;
    else
      Last = Total + Params.RowHeight > Height;
    TgwTextRow Row;
    gwBreakTextRow(DC, Text, Position, Width, Last, Params, Row);
    Rows.push_back(Row);
    RowCount = Count;
    if (MaxLineCount > 0 && RowCount >= MaxLineCount) {
      StoppedByLimit = Position < Integer(Text.size());
      break;
    }
  }
  return !(StoppedByLimit && !Params.SingleLine && !Params.CalcOnly);
}

// About two screens of cells, and a few long texts.
TgwTextRowsCache& RowsCache() {
  static TgwTextRowsCache Cache(2048, 16 << 20);
  return Cache;
}

// False when the DC's measuring cannot be told apart from another's, so
// nothing may be kept.
bool RowsKeyOf(HDC DC, const TRect& Rect, const TgwTextParams& Params, Integer MaxLineCount,
               TgwTextRowsKey& Key) {
  const void* Measuring = TextMeasuringIdentity(DC);
  Key = {Measuring, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top, MaxLineCount, Params};
  return Measuring != nullptr;
}

// Break characters count wherever they stand (justification spreads its
// spare room over them).
Integer BreakCountOf(const String& Text, const TgwTextParams& Params) {
  const auto IsBreak = [&](char C) { return C == Params.BreakChar || C == '\t'; };
  // An ASCII byte is never inside another character: such a break
  // character is counted wherever it stands.
  if (static_cast<unsigned char>(Params.BreakChar) < 0x80)
    return Integer(std::ranges::count_if(Text, IsBreak));
  const auto Length = Integer(Text.size());
  Integer Count = 0;
  for (Integer I = 0; I < Length; I += CharLengthAt(Text.data(), Length, I))
    if (IsBreak(Text[std::size_t(I)])) ++Count;
  return Count;
}

// Whether a text in Params may be shown as one row of the whole text.
bool ShowsAsOneLine(const TgwTextParams& Params) {
  return Params.SingleLine && !IsJustification(Params.HorzAlignment);
}

// The one row of a whole text measured Width x Height, as the row breaker
// would make it.
TgwTextRow WholeTextRow(const String& Text, Integer Width, Integer Height,
                        const TgwTextParams& Params) {
  TgwTextRow Row;
  Row.Length = Integer(Text.size());
  Row.Width = Width;
  Row.Height = Height;
  Row.BreakCount = BreakCountOf(Text, Params);
  return Row;
}

// A single line that fits whole is one row of the whole text; one
// measurement, which the text layer keeps, is cheaper than keeping the row.
// False when it does not fit.
bool FitsOnOneRow(HDC DC, const String& Text, Integer Width, const TgwTextParams& Params,
                  TgwTextRow& Row) {
  if (!ShowsAsOneLine(Params)) return false;
  TSize Size{0, 0};
  gwMeasureTextSpan(DC, Text.data(), Integer(Text.size()), Params.ExpandTabs, Size);
  if (Size.cx > std::max<Integer>(Width, 1)) return false;
  Row = WholeTextRow(Text, Size.cx, Size.cy, Params);
  return true;
}

} // namespace

// Each thread takes its versions from a block of its own, so a new one is a
// plain increment: a locked add waited for every store still pending, and a
// layout of many new cells asks for one per cell amid its fresh writes.
TgwTextVersion gwNewTextVersion() {
  constexpr TgwTextVersion BlockSize = TgwTextVersion(1) << 16;
  static std::atomic<TgwTextVersion> NextBlock{1};
  thread_local TgwTextVersion Next = 0, End = 0;
  if (Next == End) {
    Next = NextBlock.fetch_add(BlockSize, std::memory_order_relaxed);
    End = Next + BlockSize;
  }
  return Next++;
}

bool gwBreakTextIntoRows(HDC DC, const String& Text, const TRect& Rect, const TgwTextParams& Params,
                         TgwTextRows& Rows, Integer& RowCount, Integer MaxLineCount,
                         TgwTextVersion Version) {
  if (Text.empty()) {
    RowCount = 0;
    Rows.clear();
    return true;
  }
  if (Params.CalcOnly && Params.SingleLine) {
    // One measurement, which the text layer keeps already.
    TgwTextRow Row;
    Row.Length = Integer(Text.size());
    TSize Size{0, 0};
    gwMeasureTextSpan(DC, Text.data(), Row.Length, Params.ExpandTabs, Size);
    Row.Width = Size.cx;
    Row.Height = Size.cy;
    Rows.clear();
    Rows.push_back(Row);
    RowCount = 1;
    return true;
  }
  if (TgwTextRow Row; FitsOnOneRow(DC, Text, Rect.Right - Rect.Left, Params, Row)) {
    Rows.clear();
    Rows.push_back(Row);
    RowCount = 1;
    return true;
  }
  TgwTextRowsKey Key;
  if (!RowsKeyOf(DC, Rect, Params, MaxLineCount, Key))
    return BreakAnew(DC, Text, Rect, Params, Rows, RowCount, MaxLineCount);
  TgwTextRowsCache& Cache = RowsCache();
  if (const TgwBrokenText* Kept = Cache.Find(Key, Text, Version)) {
    Rows = Kept->Rows;
    RowCount = Kept->RowCount;
    return Kept->Whole;
  }
  TgwBrokenText Broken;
  Broken.Whole = BreakAnew(DC, Text, Rect, Params, Broken.Rows, Broken.RowCount, MaxLineCount);
  Cache.Keep(Key, Text, Broken, Version);
  Rows = std::move(Broken.Rows);
  RowCount = Broken.RowCount;
  return Broken.Whole;
}

void gwForgetBrokenTexts() {
  RowsCache().Clear();
}

bool gwBreakCanvasTextIntoRows(TgwCanvas* Canvas, const String& Text, const TRect& Rect,
                               const TgwTextParams& Params, TgwTextRows& Rows, Integer& RowCount,
                               Integer MaxLineCount, TgwTextVersion Version) {
  Canvas->PlatformCanvas()->RequiredState({csHandleValid, csFontValid});
  return gwBreakTextIntoRows(Canvas->DeviceHandle(), Text, Rect, Params, Rows, RowCount,
                             MaxLineCount, Version);
}

namespace {

void PlaceRows(const TRect& Rect, const TgwTextParams& Params, TgwTextRow* Rows, Integer RowCount) {
  const Integer Height = Rect.Bottom - Rect.Top;
  Integer Step = Params.RowHeight;
  Integer Spare = 0;
  if (Params.VertAlignment == 3 && RowCount > 1) {
    const Integer Gap = Height - Params.LineHeight;
    if (Int64(Params.LineHeight) * (RowCount - 1) < Gap) {
      Step = Gap / (RowCount - 1);
      Spare = Gap % (RowCount - 1);
    }
  }
  Integer Y = Rect.Top;
  if (Params.VertAlignment == 1)
    Y = Rect.Top + (Height - RowCount * Params.RowHeight) / 2;
  else if (Params.VertAlignment == 2)
    Y = Rect.Bottom - RowCount * Params.RowHeight + Params.ExternalLeading;
  if (Params.NoTopOverflow) Y = std::max(Y, Rect.Top);
  for (Integer I = 0; I < RowCount; ++I) {
    TgwTextRow& Row = Rows[I];
    switch (Params.HorzAlignment) {
    case 1:
      Row.X = Rect.Left + (Rect.Right - Rect.Left - Row.Width) / 2;
      break;
    case 2:
      Row.X = Rect.Right - Row.Width;
      break;
    default:
      Row.X = Rect.Left;
    }
    if (Params.NoLeftOverflow) Row.X = std::max(Row.X, Rect.Left);
    Row.Y = Y;
    Y += Step;
    if (Spare > 0) {
      ++Y;
      --Spare;
    }
  }
}

} // namespace

bool gwPlaceFittingLine(HDC DC, const String& Text, const TRect& Rect, const TgwTextParams& Params,
                        TgwTextRow& Row) {
  // A text measured only is not held to the width (see gwBreakTextIntoRows).
  if (Text.empty() || Params.CalcOnly) return false;
  if (!FitsOnOneRow(DC, Text, Rect.Right - Rect.Left, Params, Row)) return false;
  PlaceRows(Rect, Params, &Row, 1);
  return true;
}

bool gwDrawFittingLine(HDC DC, const String& Text, const TRect& Rect, const TgwTextParams& Params,
                       TgwTextRow& Row) {
  if (Text.empty() || Params.CalcOnly || Params.ExpandTabs || !ShowsAsOneLine(Params)) return false;
  TPlainTextLine Line;
  if (!MeasurePlainTextLine(DC, Text.data(), Integer(Text.size()), Line)) return false;
  if (Line.Size.cx > Rect.Right - Rect.Left) return false;
  TgwTextRow Placed = WholeTextRow(Text, Line.Size.cx, Line.Size.cy, Params);
  PlaceRows(Rect, Params, &Placed, 1);
  // A row that leaves its rectangle is drawn clipped (see TRowPainter).
  if (!Params.NoClip && (Placed.Y < Rect.Top || Placed.Y + Params.RowHeight > Rect.Bottom))
    return false;
  DrawPlainTextLine(DC, Placed.X, Placed.Y, Line);
  Row = Placed;
  return true;
}

void gwPlaceTextRows(HDC /*DC*/, const TRect& Rect, const TgwTextParams& Params, TgwTextRows& Rows,
                     Integer RowCount) {
  RowCount = std::min(RowCount, Integer(Rows.size()));
  if (RowCount > 0) PlaceRows(Rect, Params, Rows.begin(), RowCount);
}

Integer gwWidestTextRow(const TgwTextRows& Rows, Integer Count) {
  Integer Widest = 0;
  for (Integer I = 0; I < std::min(Count, Integer(Rows.size())); ++I)
    Widest = std::max(Widest, Rows[std::size_t(I)].Width);
  return Widest;
}

// ---- Painting ----

namespace {

void DrawRowText(HDC DC, const char* Text, Integer Length, Integer X, Integer Y, bool ExpandTabs) {
  if (Length <= 0) return;
  if (ExpandTabs)
    TabbedTextOut(DC, X, Y, Text, Length, 0, nullptr, X);
  else
    TextOut(DC, X, Y, Text, Length);
}

// The longest prefix of Text (at least one character) no wider than Width.
Integer FittingPrefix(HDC DC, const char* Text, Integer Length, Integer Width, bool ExpandTabs) {
  const Integer First = CharLengthAt(Text, Length, 0);
  if (ExpandTabs) {
    Integer Fit = First;
    for (Integer I = Fit; I < Length;) {
      const Integer Next = I + CharLengthAt(Text, Length, I);
      if (TextWidth(DC, Text, Next, true) > Width) break;
      Fit = I = Next;
    }
    return Fit;
  }
  // Found on one layout, then checked alone.
  Integer Chars = 0;
  GetTextExtentExPoint(DC, Text, Length, Width, &Chars, nullptr, nullptr);
  std::vector<Integer> Ends{First};
  for (Integer I = 1; I < Chars && Ends.back() < Length; ++I)
    Ends.push_back(Ends.back() + CharLengthAt(Text, Length, Ends.back()));
  while (Ends.size() > 1 && TextWidth(DC, Text, Ends.back(), false) > Width)
    Ends.pop_back();
  return Ends.back();
}

void FillWithColor(HDC DC, const TRect& Rect, TColor Color) {
  const COLORREF Old = SetBkColor(DC, ColorToRGB(Color));
  const RECT R = Rect;
  ExtTextOut(DC, 0, 0, ETO_OPAQUE, &R, nullptr, 0, nullptr);
  SetBkColor(DC, Old);
}

struct TRowPainter {
  HDC DC;
  const String& Text;
  const TRect& Rect;
  const TgwTextParams& Params;
  Integer SelStart;
  Integer SelEnd;
  TColor SelBackground;
  TColor SelTextColor;

  void DrawEllipsisAt(Integer X, Integer Y) const {
    if (X >= Rect.Right) return;
    const Integer Saved = SaveDC(DC);
    if (!Params.NoClip) IntersectClipRect(DC, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    TextOut(DC, X, Y, gwEllipsisText.data(), Integer(gwEllipsisText.size()));
    RestoreDC(DC, Saved);
  }

  // Paints the selected part of the shown row text in the selection colours
  // and keeps it from the plain drawing; answers whether the ellipsis took
  // the selection colours too.
  bool PaintSelection(const TgwTextRow& Row, Integer Shown, Integer ShownWidth,
                      bool Ellipsis) const {
    const Integer RowEnd = Row.Start + Shown;
    const Integer From = std::max(SelStart, Row.Start);
    const Integer To = std::min(SelEnd, RowEnd);
    if (From >= To) return false;
    const char* RowText = Text.data() + Row.Start;
    Integer X0 = TextWidth(DC, RowText, From - Row.Start, Params.ExpandTabs);
    Integer X1 = TextWidth(DC, RowText, To - Row.Start, Params.ExpandTabs);
    if (gwIsWideScriptText(Params.CharSet, String(RowText, std::size_t(Shown)))) {
      const Integer Left = ShownWidth - X1;
      X1 = ShownWidth - X0;
      X0 = Left;
    }
    const TRect Selection{Row.X + X0, Row.Y, Row.X + X1, Row.Y + Params.RowHeight};
    if (SelBackground != clNone) FillWithColor(DC, Selection, SelBackground);
    const COLORREF OldColor = SetTextColor(DC, ColorToRGB(SelTextColor));
    const Integer Saved = SaveDC(DC);
    IntersectClipRect(DC, Selection.Left, Selection.Top, Selection.Right, Selection.Bottom);
    DrawRowText(DC, RowText, Shown, Row.X, Row.Y, Params.ExpandTabs);
    RestoreDC(DC, Saved);
    ExcludeClipRect(DC, Selection.Left, Selection.Top, Selection.Right, Selection.Bottom);
    bool EllipsisDone = false;
    if (Ellipsis && To == RowEnd && SelEnd > RowEnd) {
      const Integer X = Rect.Left + ShownWidth;
      const TRect Box{X, Row.Y, std::min(X + Params.EllipsisWidth, Rect.Right),
                      Row.Y + Params.RowHeight};
      if (SelBackground != clNone && Box.Right > Box.Left) FillWithColor(DC, Box, SelBackground);
      DrawEllipsisAt(X, Row.Y);
      ExcludeClipRect(DC, Box.Left, Box.Top, Box.Right, Box.Bottom);
      EllipsisDone = true;
    }
    SetTextColor(DC, OldColor);
    return EllipsisDone;
  }

  void PaintRow(const TgwTextRow& Row, bool IsLast, bool ForcedEllipsis) const {
    const Integer RectWidth = Rect.Right - Rect.Left;
    const TRect Band{Rect.Left, Row.Y, Rect.Right, Row.Y + Params.RowHeight};
    const bool Ellipsis = Params.EndEllipsis && IsLast && (ForcedEllipsis || Row.Width > RectWidth);
    const bool Justify = IsJustification(Params.HorzAlignment) && !Ellipsis && Row.BreakCount > 0 &&
                         Row.Width < RectWidth;
    const bool Clip = !Params.NoClip &&
                      (Row.Width > RectWidth || Band.Top < Rect.Top || Band.Bottom > Rect.Bottom);
    const bool Selected =
        SelStart < SelEnd && SelStart < Row.Start + Row.Length && SelEnd > Row.Start;
    const Integer Saved = Clip || Selected ? SaveDC(DC) : 0;
    if (Clip)
      IntersectClipRect(DC, Band.Left, std::max(Band.Top, Rect.Top), Band.Right,
                        std::min(Band.Bottom, Rect.Bottom));
    if (Justify) SetTextJustification(DC, RectWidth - Row.Width, Row.BreakCount);

    const char* RowText = Text.data() + Row.Start;
    Integer Shown = Row.Length;
    Integer ShownWidth = Row.Width;
    if (Ellipsis) {
      const Integer Room = std::max<Integer>(0, RectWidth - Params.EllipsisWidth);
      Shown = Row.Length > 0 ? FittingPrefix(DC, RowText, Row.Length, Room, Params.ExpandTabs) : 0;
      ShownWidth = TextWidth(DC, RowText, Shown, Params.ExpandTabs);
    }
    bool EllipsisDone = false;
    if (Selected) EllipsisDone = PaintSelection(Row, Shown, ShownWidth, Ellipsis);
    DrawRowText(DC, RowText, Shown, Row.X, Row.Y, Params.ExpandTabs);
    if (Ellipsis && !EllipsisDone) DrawEllipsisAt(Rect.Left + ShownWidth, Row.Y);
    if (Justify) SetTextJustification(DC, 0, 0);
    if (Saved) RestoreDC(DC, Saved);
  }
};

} // namespace

void gwPaintTextRows(HDC DC, const String& Text, const TRect& Rect, const TgwTextParams& Params,
                     const TgwTextRows& Rows, Integer RowCount, Integer SelStart, Integer SelLength,
                     TColor SelBackground, TColor SelTextColor, bool ForcedEllipsis) {
  RowCount = std::min(RowCount, Integer(Rows.size()));
  const Integer Size = Integer(Text.size());
  // A selection starting outside the text is none; one running past it stops there.
  if (SelStart < 0 || SelStart >= Size || SelLength <= 0) SelLength = 0;
  const Integer SelEnd =
      SelLength > 0 ? Integer(std::min<Int64>(Int64(SelStart) + SelLength, Size)) : SelStart;
  const TRowPainter Painter{DC, Text, Rect, Params, SelStart, SelEnd, SelBackground, SelTextColor};
  const Integer OldMode = SetBkMode(DC, TRANSPARENT);
  const UINT OldAlign = SetTextAlign(DC, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  for (Integer I = 0; I < RowCount; ++I) {
    const TgwTextRow& Row = Rows[std::size_t(I)];
    const bool IsLast = I == RowCount - 1;
    if (Row.Length > 0)
      Painter.PaintRow(Row, IsLast, ForcedEllipsis);
    else if (IsLast && ForcedEllipsis && Params.EndEllipsis)
      Painter.DrawEllipsisAt(Rect.Left, Row.Y);
  }
  SetTextAlign(DC, OldAlign);
  SetBkMode(DC, OldMode);
}

namespace {

// The rows broken at the rectangle's width, then again at their widest
// row's width (the narrowest rectangle that holds them), and placed.
TgwMeasuredBlock MeasureBlock(HDC DC, const String& Text, TRect TextRect,
                              const TgwTextParams& Params, Integer MaxLineCount,
                              TgwTextVersion Version) {
  TgwTextRows Rows;
  Integer RowCount = 0;
  gwBreakTextIntoRows(DC, Text, TextRect, Params, Rows, RowCount, MaxLineCount, Version);
  if (RowCount == 0) return {};
  if (MaxLineCount > 0 && MaxLineCount < RowCount) RowCount = MaxLineCount;
  TextRect.Right = TextRect.Left + gwWidestTextRow(Rows, RowCount);
  if (!Params.SingleLine) {
    gwBreakTextIntoRows(DC, Text, TextRect, Params, Rows, RowCount, MaxLineCount, Version);
    if (MaxLineCount > 0 && MaxLineCount < RowCount) RowCount = MaxLineCount;
  }
  gwPlaceTextRows(DC, TextRect, Params, Rows, RowCount);
  return {TextRect.Right - TextRect.Left,
          Rows[std::size_t(RowCount) - 1].Y + Params.LineHeight - TextRect.Top, RowCount};
}

// MeasureBlock, kept with the text's rows: a long text measured again
// (a memo laid out again) is found once instead of broken twice and copied.
TgwMeasuredBlock MeasuredBlock(HDC DC, const String& Text, const TRect& TextRect,
                               const TgwTextParams& Params, Integer MaxLineCount,
                               TgwTextVersion Version) {
  TgwTextRowsKey Key;
  if (Params.SingleLine || !RowsKeyOf(DC, TextRect, Params, MaxLineCount, Key))
    return MeasureBlock(DC, Text, TextRect, Params, MaxLineCount, Version);
  TgwTextRowsCache& Cache = RowsCache();
  if (const TgwBrokenText* Kept = Cache.Find(Key, Text, Version); Kept && Kept->Measured)
    return Kept->Block;
  const TgwMeasuredBlock Block = MeasureBlock(DC, Text, TextRect, Params, MaxLineCount, Version);
  Cache.KeepMeasured(Key, Text, Block, Version);
  return Block;
}

} // namespace

Integer gwPaintTextBlock(HDC DC, const String& Text, TRect& Rect, TgwTextOutputFlags Flags,
                         Integer SelStart, Integer SelLength, TColor SelBackground,
                         TColor SelTextColor, Integer MaxLineCount, Integer LeftIndent,
                         Integer RightIndent, TgwTextVersion Version) {
  if (Text.empty()) return 0;
  TgwTextParams Params;
  gwInitTextParams(DC, Flags, Params);
  TRect TextRect{Rect.Left + LeftIndent, Rect.Top, Rect.Right - RightIndent, Rect.Bottom};
  const bool HasArea = Params.CalcOnly
                           ? TextRect.Right > TextRect.Left
                           : TextRect.Right > TextRect.Left && TextRect.Bottom > TextRect.Top;
  if (!HasArea) return 0;

  if (Params.CalcOnly) {
    const TgwMeasuredBlock Block = MeasuredBlock(DC, Text, TextRect, Params, MaxLineCount, Version);
    if (Block.RowCount == 0) return 0;
    Rect = {TextRect.Left - LeftIndent, TextRect.Top, TextRect.Left + Block.Width + RightIndent,
            TextRect.Top + Block.Height};
    return Params.RowCountResult || Block.Height == 0 ? Block.RowCount : Block.Height;
  }
  TgwTextRows Rows;
  Integer RowCount = 0;
  const bool Whole =
      gwBreakTextIntoRows(DC, Text, TextRect, Params, Rows, RowCount, MaxLineCount, Version);
  if (RowCount == 0) return 0;
  if (MaxLineCount > 0 && RowCount > MaxLineCount) RowCount = MaxLineCount;
  const bool ForcedEllipsis =
      !Whole && Params.EndEllipsis && Params.FullRowsOnly && !Params.SingleLine;
  gwPlaceTextRows(DC, TextRect, Params, Rows, RowCount);
  gwPaintTextRows(DC, Text, TextRect, Params, Rows, RowCount, SelStart, SelLength, SelBackground,
                  SelTextColor, ForcedEllipsis);
  const Integer Height = Rows[std::size_t(RowCount) - 1].Y + Params.LineHeight - TextRect.Top;
  return Params.RowCountResult || Height == 0 ? RowCount : Height;
}

Integer gwPaintTextBlockOnCanvas(TgwCanvas* Canvas, const String& Text, TRect& Rect,
                                 TgwTextOutputFlags Flags, Integer SelStart, Integer SelLength,
                                 TColor SelBackground, TColor SelTextColor, Integer MaxLineCount,
                                 Integer LeftIndent, Integer RightIndent, TgwTextVersion Version) {
  Canvas->PlatformCanvas()->RequiredState({csHandleValid, csFontValid});
  return gwPaintTextBlock(Canvas->DeviceHandle(), Text, Rect, Flags, SelStart, SelLength,
                          SelBackground, SelTextColor, MaxLineCount, LeftIndent, RightIndent,
                          Version);
}

Integer gwDrawTextInRect(TgwCanvas* Canvas, const String& Text, TRect& Rect,
                         TgwTextOutputFlags Flags, Integer MaxLineCount, Integer LeftIndent,
                         Integer RightIndent, TgwTextVersion Version) {
  return gwPaintTextBlockOnCanvas(Canvas, Text, Rect, Flags, 0, 0, Canvas->CurrentFont()->Color(),
                                  clBlack, MaxLineCount, LeftIndent, RightIndent, Version);
}

// ---- Measuring and flags ----

void gwMeasureTextSpan(HDC DC, const char* Text, Integer Length, bool ExpandTabs, TSize& Size) {
  Length = std::max<Integer>(Length, 0);
  if (!ExpandTabs) {
    SIZE Extent{0, 0};
    GetTextExtentPoint32(DC, Text, Length, &Extent);
    Size = {Extent.cx, Extent.cy};
  } else if (Length > 4096) {
    RECT R{0, 0, 0, 0};
    DrawText(DC, Text, Length, &R, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
    Size = {R.Right - R.Left, R.Bottom - R.Top};
  } else {
    const DWORD Extent = GetTabbedTextExtent(DC, Text, Length, 0, nullptr);
    Size = {Integer(Extent & 0xFFFF), Integer(Extent >> 16)};
  }
}

namespace {

// (engine bit, canvas bit)
constexpr std::pair<Integer, Integer> FlagPairs[] = {
    {gwtoCentre, tfHCentre}, {gwtoRight, tfRight},           {gwtoVCentre, tfVCentre},
    {gwtoBottom, tfBottom},  {gwtoSingleLine, tfSingleLine}, {gwtoWordBreak, tfWordBreak},
};

} // namespace

Integer gwTextFlagsToDrawTextFlags(TgwTextOutputFlags Flags) {
  Integer Result = 0;
  for (const auto& [Engine, Canvas] : FlagPairs)
    if (Flags & Engine) Result |= Canvas;
  return Result;
}

TgwTextOutputFlags gwDrawTextFlagsToTextFlags(Integer Flags) {
  TgwTextOutputFlags Result = 0;
  for (const auto& [Engine, Canvas] : FlagPairs)
    if (Flags & Canvas) Result |= Engine;
  return Result;
}

TUnit gwDrawTextUtilsUnit() {
  return gwCountedUnit(
      "gwDrawTextUtils", UnitCounter, [] { gwEllipsisText = "..."; }, [] {});
}
