#include "platform/graphics/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiInternals.h"
#include "platform/graphics/PixelBlend.h"
#include "platform/graphics/Regions.h"

// ---- Raster operations ----

Byte RopIndexFromRop2(Integer Rop2) {
  const Integer Table = Rop2 - 1;
  Byte Index = 0;
  for (Integer I = 0; I < 8; ++I) {
    const Integer P = (I >> 2) & 1, D = I & 1;
    if ((Table >> (P * 2 + D)) & 1) Index |= Byte(1 << I);
  }
  return Index;
}

bool RopUsesSource(Byte Index) {
  return ((Index >> 2) & 0x33) != (Index & 0x33);
}
bool RopUsesPattern(Byte Index) {
  return ((Index >> 4) & 0x0F) != (Index & 0x0F);
}
bool RopUsesDestination(Byte Index) {
  return ((Index >> 1) & 0x55) != (Index & 0x55);
}

namespace {

std::uint32_t GeneralRop(Byte Index, std::uint32_t P, std::uint32_t S, std::uint32_t D) {
  std::uint32_t R = 0;
  for (Integer I = 0; I < 8; ++I)
    if (Index & (1 << I)) R |= ((I & 4) ? P : ~P) & ((I & 2) ? S : ~S) & ((I & 1) ? D : ~D);
  return R;
}

} // namespace

void RopSpan(Byte Index, std::uint32_t* D, const std::uint32_t* S, const std::uint32_t* P,
             std::uint32_t PSolid, Integer N) {
  auto PAt = [&](Integer I) { return P ? P[I] : PSolid; };
  switch (Index) {
  case 0x00:
    FillPixels(D, N, 0u);
    return;
  case 0xFF:
    FillPixels(D, N, 0xFFFFFFFFu);
    return;
  case 0xAA:
    return;
  case 0x55:
    for (Integer I = 0; I < N; ++I)
      D[I] = ~D[I];
    return;
  case 0xF0:
    for (Integer I = 0; I < N; ++I)
      D[I] = PAt(I);
    return;
  case 0x5A:
    for (Integer I = 0; I < N; ++I)
      D[I] ^= PAt(I);
    return;
  case 0xCC:
    std::copy(S, S + N, D);
    return;
  case 0x66:
    for (Integer I = 0; I < N; ++I)
      D[I] ^= S[I];
    return;
  case 0x33:
    for (Integer I = 0; I < N; ++I)
      D[I] = ~S[I];
    return;
  case 0x88:
    for (Integer I = 0; I < N; ++I)
      D[I] &= S[I];
    return;
  case 0xEE:
    for (Integer I = 0; I < N; ++I)
      D[I] |= S[I];
    return;
  default:
    for (Integer I = 0; I < N; ++I)
      D[I] = GeneralRop(Index, PAt(I), S ? S[I] : 0, D[I]);
  }
}

// ---- Brushes ----

[[gnu::hot]] std::uint32_t DevicePixel(TDCObject& DC, COLORREF Color) {
  const TSurface* S = DC.Surface();
  if (S && S->IsMono()) return MonoPixelFromColorRef(Color);
  return PixelFromColorRef(Color & 0xFFFFFF);
}

namespace {

bool HatchBit(Integer Hatch, Integer X, Integer Y) {
  switch (Hatch) {
  case HS_HORIZONTAL:
    return Y == 7;
  case HS_VERTICAL:
    return X == 7;
  case HS_FDIAGONAL:
    return X == Y;
  case HS_BDIAGONAL:
    return X + Y == 7;
  case HS_CROSS:
    return X == 7 || Y == 7;
  default:
    return X == Y || X + Y == 7;
  }
}

Integer PositiveMod(Int64 V, Integer M) {
  const Int64 R = V % M;
  return Integer(R < 0 ? R + M : R);
}

} // namespace

TBrushPaint MakeSolidPaint(TDCObject& DC, COLORREF Color) {
  TBrushPaint Paint;
  Paint.Solid = DevicePixel(DC, Color);
  return Paint;
}

namespace {

// A hatched or pattern brush's tile: out of line, since controls paint with
// solid brushes.
[[gnu::noinline]] void MakeTiledPaint(TDCObject& DC, const TBrushObject& Brush,
                                      TBrushPaint& Paint) {
  if (Brush.Style == BS_HATCHED) {
    Paint.W = Paint.H = 8;
    const std::uint32_t Fore = DevicePixel(DC, Brush.Color);
    const std::uint32_t Back = DevicePixel(DC, DC.State.BkColor);
    const bool Opaque = DC.State.BkMode == OPAQUE;
    for (Integer Y = 0; Y < 8; ++Y)
      for (Integer X = 0; X < 8; ++X) {
        const bool Bit = HatchBit(Brush.Hatch, X, Y);
        Paint.Pattern.push_back(Bit ? Fore : Back);
        if (!Opaque) Paint.Mask.push_back(Bit ? 1 : 0);
      }
    return;
  }
  const TSurface& Pattern = *Brush.Pattern;
  Paint.W = Pattern.Width();
  Paint.H = Pattern.Height();
  const bool MonoDest = DC.Surface() && DC.Surface()->IsMono();
  const std::uint32_t Zero = DevicePixel(DC, DC.State.TextColor);
  const std::uint32_t One = DevicePixel(DC, DC.State.BkColor);
  Paint.Pattern.resize(std::size_t(Paint.W) * std::size_t(Paint.H));
  for (Integer Y = 0; Y < Paint.H; ++Y) {
    std::uint32_t* Row = Paint.Pattern.data() + std::size_t(Y) * std::size_t(Paint.W);
    Pattern.ReadSpan(0, Y, Paint.W, Row);
    for (Integer X = 0; X < Paint.W; ++X) {
      if (Pattern.IsMono())
        Row[X] = Row[X] ? One : Zero;
      else if (MonoDest)
        Row[X] = MonoPixelFromColorRef(ColorRefFromPixel(Row[X]));
    }
  }
}

} // namespace

[[gnu::hot]] TBrushPaint MakeBrushPaint(TDCObject& DC, const TBrushObject& Brush) {
  TBrushPaint Paint;
  Paint.Origin = {DC.State.BrushOrg.X + DC.SurfaceOrigin.X,
                  DC.State.BrushOrg.Y + DC.SurfaceOrigin.Y};
  switch (Brush.Style) {
  case BS_NULL:
    Paint.Empty = true;
    return Paint;
  case BS_HATCHED:
  case BS_PATTERN:
    MakeTiledPaint(DC, Brush, Paint);
    return Paint;
  default: {
    COLORREF Color = Brush.Color;
    if (Brush.SysColorIndex >= 0)
      Color = GetSysColor(Brush.SysColorIndex);
    else if (Brush.UsesDCColor)
      Color = DC.State.DCBrushColor;
    Paint.Solid = DevicePixel(DC, Color);
    return Paint;
  }
  }
}

void TBrushPaint::Row(Integer X, Integer Y, Integer N, std::uint32_t* Out, Byte* MaskOut) const {
  if (Pattern.empty()) {
    FillPixels(Out, N, Solid);
    return;
  }
  const Integer PY = PositiveMod(Int64(Y) - Origin.Y, H);
  Integer PX = PositiveMod(Int64(X) - Origin.X, W);
  const std::uint32_t* Source = Pattern.data() + std::size_t(PY) * std::size_t(W);
  const Byte* MaskSource = Mask.empty() ? nullptr : Mask.data() + std::size_t(PY) * std::size_t(W);
  if (!MaskOut) {
    // The pattern's row in runs, the first from the span's phase.
    for (Integer I = 0; I < N; PX = 0) {
      const Integer Run = std::min(W - PX, N - I);
      std::copy_n(Source + PX, Run, Out + I);
      I += Run;
    }
    return;
  }
  for (Integer I = 0; I < N; ++I) {
    Out[I] = Source[PX];
    if (MaskOut) MaskOut[I] = MaskSource ? MaskSource[PX] : 1;
    if (++PX == W) PX = 0;
  }
}

// ---- Painting areas ----

namespace {

struct TScratch {
  std::vector<std::uint32_t> D, P, Old;
  std::vector<Byte> Mask;
  void Reserve(Integer N) {
    if (D.size() < std::size_t(N)) {
      D.resize(std::size_t(N));
      P.resize(std::size_t(N));
      Old.resize(std::size_t(N));
      Mask.resize(std::size_t(N));
    }
  }
};

TScratch& Scratch() {
  static TScratch Instance;
  return Instance;
}

void PaintSpan(TSurface& S, Integer Y, Integer X0, Integer X1, const TBrushPaint& Paint, Byte Rop) {
  const Integer N = X1 - X0;
  if (N <= 0) return;
  if (Rop == 0xF0 && Paint.Pattern.empty()) {
    S.FillSpan(X0, Y, N, Paint.Solid);
    return;
  }
  if (Rop == 0xF0 && Paint.Mask.empty() && S.Format() == TSurfaceFormat::Argb32) {
    // A pattern copied as it is (a tiled checker) goes straight into the row.
    Paint.Row(X0, Y, N, S.Row32(Y) + X0, nullptr);
    return;
  }
  TScratch& B = Scratch();
  B.Reserve(N);
  const bool Masked = !Paint.Mask.empty();
  S.ReadSpan(X0, Y, N, B.D.data());
  if (Masked) std::copy(B.D.begin(), B.D.begin() + N, B.Old.begin());
  const bool Patterned = !Paint.Pattern.empty();
  if (Patterned) Paint.Row(X0, Y, N, B.P.data(), Masked ? B.Mask.data() : nullptr);
  RopSpan(Rop, B.D.data(), nullptr, Patterned ? B.P.data() : nullptr, Paint.Solid, N);
  if (Masked)
    for (Integer I = 0; I < N; ++I)
      if (!B.Mask[std::size_t(I)]) B.D[std::size_t(I)] = B.Old[std::size_t(I)];
  S.WriteSpan(X0, Y, N, B.D.data());
}

// A pattern copied as it is onto a 32-bit surface: each row of a span
// repeats the row one pattern height above.
bool RepeatsEveryPatternRow(const TSurface& S, const TBrushPaint& Paint, Byte Rop) {
  return Rop == 0xF0 && !Paint.Pattern.empty() && Paint.Mask.empty() &&
         S.Format() == TSurfaceFormat::Argb32;
}

// A 32-bit surface's rows as the first and the step to the next (negative
// bottom-up), looked up once: the pixels a loop writes might otherwise be
// taken to change where the rows are.
struct TRows {
  explicit TRows(TSurface& S)
      : First(S.Height() > 0 ? S.Row32(0) : nullptr),
        Step(S.Height() > 1 ? S.Row32(1) - S.Row32(0) : 0) {}
  std::uint32_t* operator[](Integer Y) const { return First + std::ptrdiff_t(Y) * Step; }
  std::uint32_t* First;
  std::ptrdiff_t Step;
};

// The span's first pattern-height rows from the pattern, the rest copied
// from the rows painted above them (a scroll bar's checkered track).
void PaintPatternRows(TSurface& S, Integer Top, Integer Bottom, Integer L, Integer Rt,
                      const TBrushPaint& Paint) {
  const Integer Painted = std::min(Bottom, Top + Paint.H);
  for (Integer Y = Top; Y < Painted; ++Y)
    PaintSpan(S, Y, L, Rt, Paint, 0xF0);
  if (Painted >= Bottom) return;
  // The copies walk both rows by the stride: a track is a narrow span of
  // a thousand rows, and finding each row's place cost more than its copy.
  const std::size_t Bytes = std::size_t(Rt - L) * sizeof(std::uint32_t);
  const TRows Rows(S);
  std::uint32_t* Row = Rows[Painted] + L;
  for (Integer Y = Painted; Y < Bottom; ++Y, Row += Rows.Step)
    std::memcpy(Row, Row - Rows.Step * Paint.H, Bytes);
}

} // namespace

namespace {

// Whether band B of Bands holds row Y.
bool BandHolds(const TRegionData::TBands& Bands, std::size_t B, Integer Y) {
  return B < Bands.size() && Bands[B].Top <= Y && Y < Bands[B].Bottom;
}

// Rows Top to Bottom of a band of several spans (a background around its
// children), cut to R, filled row by row so that the writes run on through
// memory. The spans are cut once for all rows.
template <class TSpans>
void FillBandRows(TSurface& S, const TSpans& X, const TRect& R, Integer Top, Integer Bottom,
                  std::uint32_t Solid) {
  constexpr std::size_t Most = 64;
  Integer From[Most], Width[Most];
  for (std::size_t I = 0; I + 1 < X.size() && X[I] < R.Right;) {
    std::size_t Count = 0;
    for (; I + 1 < X.size() && X[I] < R.Right && Count < Most; I += 2) {
      const Integer L = std::max(X[I], R.Left), Rt = std::min(X[I + 1], R.Right);
      if (L >= Rt) continue;
      From[Count] = L;
      Width[Count++] = Rt - L;
    }
    const std::ptrdiff_t Stride = Bottom - Top > 1 ? S.Row32(Top + 1) - S.Row32(Top) : 0;
    FillRowSpans(S.Row32(Top), Stride, Bottom - Top, From, Width, Count, Solid);
  }
}

// Rows Top to Bottom from L to Rt in one pixel: one row (a row of a shape or
// a gradient, a pixel or two of an outline) as one span, a column (an edge)
// pixel by pixel, anything larger by the spans' filler in vector blocks,
// which fills a control's background or a whole surface faster than filling
// row by row by copying what a row already holds. Inlined: a shape's outline
// and gradient are many such small fills.
[[gnu::always_inline]] inline void FillRectRows(const TRows& Rows, Integer L, Integer Rt,
                                                Integer Top, Integer Bottom, std::uint32_t Solid) {
  const Integer Width = Rt - L;
  if (Bottom - Top == 1) {
    std::uint32_t* Row = Rows[Top] + L;
    if (Width > 2) {
      FillPixels(Row, Width, Solid);
      return;
    }
    Row[0] = Solid;
    Row[Width - 1] = Solid;
    return;
  }
  if (Width == 1) {
    for (Integer Y = Top; Y < Bottom; ++Y)
      Rows[Y][L] = Solid;
    return;
  }
  FillRowSpans(Rows[Top], Rows.Step, Bottom - Top, &L, &Width, 1, Solid);
}

// Count rectangles, RectAt(I) in surface coordinates, through the area's
// Bands. A shaped clip has a band per row: only the bands a rectangle's rows
// reach are visited, from the band the rectangle before reached or a
// neighbour of it when that holds the first row (rectangles going down or
// up the rows), else from a search.
// PaintAt(N) is rectangle N's paint; Patterned whether any has a pattern.
template <class TRectAt, class TPaintAt>
void PaintRectsThrough(TSurface& S, const TRegionData::TBands& Bands, Integer Count,
                       const TRectAt& RectAt, const TPaintAt& PaintAt, bool Patterned, Byte Rop) {
  // Plain solid fills (backgrounds, edges) write the rows straight away.
  const bool Plain = Rop == 0xF0 && !Patterned && S.Format() == TSurfaceFormat::Argb32;
  if (Plain && Bands.size() == 1 && Bands[0].X.size() == 2) {
    // One rectangle to draw in (a window's whole client): each fill cut to
    // it, without a look for bands.
    const auto& Only = Bands[0];
    const TRows Rows(S);
    for (Integer N = 0; N < Count; ++N) {
      const TRect R = RectAt(N);
      const Integer L = std::max(R.Left, Only.X[0]), Rt = std::min(R.Right, Only.X[1]);
      const Integer Top = std::max(R.Top, Only.Top), Bottom = std::min(R.Bottom, Only.Bottom);
      if (L >= Rt || Top >= Bottom) continue;
      FillRectRows(Rows, L, Rt, Top, Bottom, PaintAt(N).Solid);
    }
    return;
  }
  std::size_t Hint = 0;
  for (Integer N = 0; N < Count; ++N) {
    const TRect R = RectAt(N);
    if (R.Left >= R.Right || R.Top >= R.Bottom) continue;
    const TBrushPaint& Paint = PaintAt(N);
    std::size_t B = Hint;
    if (!BandHolds(Bands, B, R.Top)) {
      if (BandHolds(Bands, B + 1, R.Top))
        ++B;
      else if (B > 0 && BandHolds(Bands, B - 1, R.Top))
        --B;
      else
        B = std::size_t(
            std::upper_bound(Bands.begin(), Bands.end(), R.Top,
                             [](Integer Y, const auto& Band) { return Y < Band.Bottom; }) -
            Bands.begin());
    }
    if (Plain && R.Right - R.Left == 1 && R.Bottom - R.Top == 1) {
      // One pixel of an outline: its band's spans looked up once.
      if (B < Bands.size() && Bands[B].Top <= R.Top) {
        Hint = B;
        const auto& X = Bands[B].X;
        for (std::size_t I = 0; I + 1 < X.size() && X[I] <= R.Left; I += 2)
          if (R.Left < X[I + 1]) {
            S.Row32(R.Top)[R.Left] = Paint.Solid;
            break;
          }
      }
      continue;
    }
    for (; B < Bands.size() && Bands[B].Top < R.Bottom; ++B) {
      Hint = B;
      const auto& Band = Bands[B];
      const Integer Top = std::max(Band.Top, R.Top), Bottom = std::min(Band.Bottom, R.Bottom);
      if (Plain && Band.X.size() > 2) {
        FillBandRows(S, Band.X, R, Top, Bottom, Paint.Solid);
        continue;
      }
      for (std::size_t I = 0; I + 1 < Band.X.size() && Band.X[I] < R.Right; I += 2) {
        const Integer L = std::max(Band.X[I], R.Left), Rt = std::min(Band.X[I + 1], R.Right);
        if (L >= Rt) continue;
        if (Plain)
          FillRectRows(TRows(S), L, Rt, Top, Bottom, Paint.Solid);
        else if (RepeatsEveryPatternRow(S, Paint, Rop))
          PaintPatternRows(S, Top, Bottom, L, Rt, Paint);
        else
          for (Integer Y = Top; Y < Bottom; ++Y)
            PaintSpan(S, Y, L, Rt, Paint, Rop);
      }
    }
  }
}

} // namespace

[[gnu::hot]] void PaintRect(TDCObject& DC, TRect R, const TBrushPaint& Paint, Byte Rop) {
  TSurface* S = DC.Surface();
  if (!S || Paint.Empty || R.Left >= R.Right || R.Top >= R.Bottom) return;
  PaintRectsThrough(
      *S, DC.DrawableArea().Bands(), 1, [&](Integer) { return R; },
      [&](Integer) -> const TBrushPaint& { return Paint; }, !Paint.Pattern.empty(), Rop);
}

namespace {

// Logical rectangle I of Rects mapped to DC's surface.
class TSurfaceRects {
public:
  TSurfaceRects(const TDCObject& DC, const RECT* Rects) : FDC(DC), FRects(Rects) {
    const Int64 DX = Int64(DC.State.ViewportOrg.X) - DC.State.WindowOrg.X;
    const Int64 DY = Int64(DC.State.ViewportOrg.Y) - DC.State.WindowOrg.Y;
    FShift = Near(DX) && Near(DY) && Near(DC.SurfaceOrigin.X) && Near(DC.SurfaceOrigin.Y);
    FX = Integer(DX + DC.SurfaceOrigin.X);
    FY = Integer(DY + DC.SurfaceOrigin.Y);
  }

  TRect operator()(Integer I) const {
    const RECT& R = FRects[I];
    if (FShift && Near(R.Left) && Near(R.Top) && Near(R.Right) && Near(R.Bottom))
      return TRect{R.Left + FX, R.Top + FY, R.Right + FX, R.Bottom + FY};
    const TPoint A = FDC.ToSurface(R.Left, R.Top), B = FDC.ToSurface(R.Right, R.Bottom);
    return TRect{A.X, A.Y, B.X, B.Y};
  }

  // Whether the mapping is a shift by X, Y too small to move a corner it
  // saturates anywhere near the surface.
  bool IsSmallShift() const { return FShift; }
  Integer X() const { return FX; }
  Integer Y() const { return FY; }

private:
  // The mapping is a shift: while neither it nor a corner comes near the
  // limit, one addition maps a corner exactly as ToSurface does.
  static bool Near(Int64 V) {
    constexpr Int64 Safe = DeviceCoordinateLimit / 4;
    return V > -Safe && V < Safe;
  }

  const TDCObject& FDC;
  const RECT* FRects;
  bool FShift = false;
  Integer FX = 0, FY = 0;
};

// Count rectangles through Only, the one rectangle to draw in (a window's
// paint), under a small shift: each shifted in 64 bits and cut to Only lands
// where its corners mapped and cut land, with no look at each corner (a
// shape's rows and outline come as many small rectangles).
template <class TBand, class TPixelOf>
void PaintShiftedRects(TSurface& S, const TBand& Only, const RECT* Rects, const COLORREF* Colors,
                       Integer Count, const TSurfaceRects& Mapped, const TPixelOf& PixelOf) {
  // In locals: the pixels written might otherwise be taken to change them.
  const Int64 DX = Mapped.X(), DY = Mapped.Y();
  const Int64 Left = Only.X[0], Right = Only.X[1], Top = Only.Top, Bottom = Only.Bottom;
  const TRows Rows(S);
  COLORREF Last = Colors[0];
  std::uint32_t Pixel = PixelOf(Last);
  for (Integer N = 0; N < Count; ++N) {
    const RECT& R = Rects[N];
    const Int64 L = std::max<Int64>(R.Left + DX, Left), Rt = std::min<Int64>(R.Right + DX, Right);
    const Int64 T = std::max<Int64>(R.Top + DY, Top), B = std::min<Int64>(R.Bottom + DY, Bottom);
    if (L >= Rt || T >= B) continue;
    if (Colors[N] != Last) Pixel = PixelOf(Last = Colors[N]);
    FillRectRows(Rows, Integer(L), Integer(Rt), Integer(T), Integer(B), Pixel);
  }
}

} // namespace

void PaintLogicalRectsEach(TDCObject& DC, const RECT* Rects, const COLORREF* Colors,
                           Integer Count) {
  TSurface* S = DC.Surface();
  if (!S || Count <= 0) return;
  // DevicePixel for this surface, worked out here: a gradient's rows change
  // colour at every rectangle.
  const bool Mono = S->IsMono();
  const auto PixelOf = [Mono](COLORREF Color) {
    return Mono ? MonoPixelFromColorRef(Color) : PixelFromColorRef(Color & 0xFFFFFF);
  };
  const TSurfaceRects Mapped(DC, Rects);
  const TRegionData::TBands& Bands = DC.DrawableArea().Bands();
  if (Mapped.IsSmallShift() && S->Format() == TSurfaceFormat::Argb32 && Bands.size() == 1 &&
      Bands[0].X.size() == 2) {
    PaintShiftedRects(*S, Bands[0], Rects, Colors, Count, Mapped, PixelOf);
    return;
  }
  TBrushPaint Paint;
  COLORREF Last = Colors[0];
  Paint.Solid = PixelOf(Last);
  const auto PaintAt = [&](Integer I) -> const TBrushPaint& {
    if (Colors[I] != Last) Paint.Solid = PixelOf(Last = Colors[I]);
    return Paint;
  };
  PaintRectsThrough(*S, Bands, Count, Mapped, PaintAt, false, 0xF0);
}

void PaintLogicalRects(TDCObject& DC, const RECT* Rects, Integer Count, const TBrushPaint& Paint,
                       Byte Rop) {
  TSurface* S = DC.Surface();
  if (!S || Paint.Empty) return;
  PaintRectsThrough(
      *S, DC.DrawableArea().Bands(), Count, TSurfaceRects(DC, Rects),
      [&](Integer) -> const TBrushPaint& { return Paint; }, !Paint.Pattern.empty(), Rop);
}

void PaintArea(TDCObject& DC, const TRegionData& Area, const TBrushPaint& Paint, Byte Rop) {
  TSurface* S = DC.Surface();
  if (!S || Paint.Empty || Area.IsEmpty()) return;
  const TRegionData Visible = Area.IsRect()
                                  ? DC.DrawableArea().Clipped(Area.Bounds())
                                  : TRegionData::Combine(Area, DC.DrawableArea(), RGN_AND);
  for (const auto& Band : Visible.Bands())
    for (std::size_t I = 0; I + 1 < Band.X.size(); I += 2)
      for (Integer Y = Band.Top; Y < Band.Bottom; ++Y)
        PaintSpan(*S, Y, Band.X[I], Band.X[I + 1], Paint, Rop);
}

// ---- Pens and lines ----

namespace {

struct TPenPaint {
  bool Null = false;
  std::uint32_t Color = 0;
  std::uint32_t Gap = 0;
  bool OpaqueGaps = false;
  std::vector<Integer> Dashes; // on, off, on, off ... lengths; empty for solid
  Integer Width = 1;
  bool Wide = false;
  bool InsideFrame = false;
  Byte Rop = 0xF0;
};

TPenPaint MakePenPaint(TDCObject& DC) {
  TPenPaint Pen;
  const TPenObject& P = *DC.State.Pen;
  Pen.Rop = RopIndexFromRop2(DC.State.Rop2);
  Pen.Null = P.BaseStyle() == PS_NULL;
  Pen.Color = DevicePixel(DC, P.UsesDCColor ? DC.State.DCPenColor : P.Color);
  Pen.Gap = DevicePixel(DC, DC.State.BkColor);
  Pen.OpaqueGaps = DC.State.BkMode == OPAQUE;
  // Wider strokes than this cover any surface the layer can make anyway.
  Pen.Width = std::clamp(P.Width, 1, 1 << 14);
  Pen.Wide = Pen.Width > 1;
  Pen.InsideFrame = P.BaseStyle() == PS_INSIDEFRAME;
  if (!Pen.Wide) {
    switch (P.BaseStyle()) {
    case PS_DASH:
      Pen.Dashes = {18, 6};
      break;
    case PS_DOT:
      Pen.Dashes = {3, 3};
      break;
    case PS_DASHDOT:
      Pen.Dashes = {9, 6, 3, 6};
      break;
    case PS_DASHDOTDOT:
      Pen.Dashes = {9, 3, 3, 3, 3, 3};
      break;
    case PS_ALTERNATE:
      Pen.Dashes = {1, 1};
      break;
    case PS_USERSTYLE:
      for (DWORD Entry : P.UserStyle)
        Pen.Dashes.push_back(std::max<Integer>(Integer(std::min<DWORD>(Entry, 0x7FFF)), 1));
      if (Pen.Dashes.size() % 2) Pen.Dashes.push_back(Pen.Dashes.back());
      break;
    default:
      break;
    }
  }
  return Pen;
}

// Whether position K of the dash pattern is drawn with the pen (else a gap).
bool DashOn(const std::vector<Integer>& Dashes, Int64 K) {
  Int64 Total = 0;
  for (Integer D : Dashes)
    Total += D;
  Int64 At = K % Total;
  for (std::size_t I = 0; I < Dashes.size(); ++I) {
    if (At < Dashes[I]) return I % 2 == 0;
    At -= Dashes[I];
  }
  return true;
}

// Calls Plot(x, y, k) for the pixels of the line from A up to but excluding
// B (surface coordinates), k counting from A, limited to the rows and columns
// in [Lo, Hi).
template <class F>
void WalkLine(TPoint A, TPoint B, TPoint Lo, TPoint Hi, bool IncludeLast, F Plot) {
  const Int64 DX = Int64(B.X) - A.X, DY = Int64(B.Y) - A.Y;
  const Int64 AX = std::llabs(DX), AY = std::llabs(DY);
  const bool XMajor = AX >= AY;
  const Int64 N = (XMajor ? AX : AY) + (IncludeLast ? 1 : 0);
  const Int64 Major = XMajor ? AX : AY, Minor = XMajor ? AY : AX;
  const Int64 MajorStep = (XMajor ? DX : DY) < 0 ? -1 : 1;
  const Int64 MinorStep = (XMajor ? DY : DX) < 0 ? -1 : 1;
  const Int64 Start = XMajor ? A.X : A.Y, MinorStart = XMajor ? A.Y : A.X;
  const Int64 Low = XMajor ? Lo.X : Lo.Y, High = XMajor ? Hi.X : Hi.Y;
  // k range whose major coordinate lies in [Low, High).
  Int64 K0 = 0, K1 = N;
  if (MajorStep > 0) {
    K0 = std::max<Int64>(K0, Low - Start);
    K1 = std::min<Int64>(K1, High - Start);
  } else {
    K0 = std::max<Int64>(K0, Start - (High - 1));
    K1 = std::min<Int64>(K1, Start - Low + 1);
  }
  for (Int64 K = K0; K < K1; ++K) {
    // Ties round toward the start.
    const Int64 Offset =
        Major == 0 ? 0 : Int64((__int128(2) * K * Minor + Major - 1) / (2 * Major));
    const Int64 M = Start + K * MajorStep, Mi = MinorStart + Offset * MinorStep;
    const Int64 X = XMajor ? M : Mi, Y = XMajor ? Mi : M;
    if (X >= Lo.X && X < Hi.X && Y >= Lo.Y && Y < Hi.Y) Plot(Integer(X), Integer(Y), K);
  }
}

void PlotPixel(TDCObject& DC, TSurface& S, Integer X, Integer Y, std::uint32_t Color, Byte Rop) {
  if (!DC.DrawableArea().Contains(X, Y)) return;
  std::uint32_t D = S.Pixel(X, Y);
  RopSpan(Rop, &D, nullptr, nullptr, Color, 1);
  S.SetPixel(X, Y, D);
}

// One cosmetic segment; Style counts pattern positions across segments.
void CosmeticSegment(TDCObject& DC, const TPenPaint& Pen, TPoint A, TPoint B, Int64& Style) {
  TSurface* S = DC.Surface();
  if (!S) return;
  const Int64 Length = std::max(std::llabs(Int64(B.X) - A.X), std::llabs(Int64(B.Y) - A.Y));
  if (Pen.Dashes.empty() && Length > 0 && (A.X == B.X || A.Y == B.Y)) {
    // A solid upright line is a rectangle one pixel across: painted span by span.
    const Int64 X0 = A.X == B.X ? A.X : A.X < B.X ? A.X : Int64(B.X) + 1;
    const Int64 X1 = A.X == B.X ? Int64(A.X) + 1 : A.X < B.X ? B.X : Int64(A.X) + 1;
    const Int64 Y0 = A.Y == B.Y ? A.Y : A.Y < B.Y ? A.Y : Int64(B.Y) + 1;
    const Int64 Y1 = A.Y == B.Y ? Int64(A.Y) + 1 : A.Y < B.Y ? B.Y : Int64(A.Y) + 1;
    auto Clamp = [](Int64 V, Integer Limit) { return Integer(std::clamp<Int64>(V, 0, Limit)); };
    TBrushPaint Paint;
    Paint.Solid = Pen.Color;
    PaintRect(DC,
              {Clamp(X0, S->Width()), Clamp(Y0, S->Height()), Clamp(X1, S->Width()),
               Clamp(Y1, S->Height())},
              Paint, Pen.Rop);
    Style += Length;
    return;
  }
  const Int64 Base = Style;
  WalkLine(A, B, {0, 0}, {S->Width(), S->Height()}, false, [&](Integer X, Integer Y, Int64 K) {
    if (Pen.Dashes.empty() || DashOn(Pen.Dashes, Base + K))
      PlotPixel(DC, *S, X, Y, Pen.Color, Pen.Rop);
    else if (Pen.OpaqueGaps)
      PlotPixel(DC, *S, X, Y, Pen.Gap, Pen.Rop);
  });
  Style += Length;
}

// Collects the rows of a wide pen's stroke, then paints them once (so that
// XOR-like modes touch every pixel once).
class TStroke {
public:
  TStroke(const TSurface& S, Integer Width)
      : FWidth(Width), FHeight(S.Height()), FSurfW(S.Width()) {
    FRows.resize(std::size_t(FHeight));
    const TRegionData Disc = EllipseRegion({0, 0, Width, Width});
    for (const auto& Band : Disc.Bands())
      for (Integer Y = Band.Top; Y < Band.Bottom; ++Y)
        FDisc.push_back({Y, Band.X.front(), Band.X.back()});
  }

  void Segment(TPoint A, TPoint B) {
    const Integer Reach = FWidth + 1;
    WalkLine(A, B, {-Reach, -Reach}, {FSurfW + Reach, FHeight + Reach}, true,
             [&](Integer X, Integer Y, Int64) { Stamp(X, Y); });
  }

  void Paint(TDCObject& DC, const TPenPaint& Pen) {
    TRegionData Area = TRegionData::FromRows(0, FRows);
    PaintArea(DC, Area, MakeSolid(Pen.Color), Pen.Rop);
  }

private:
  struct TDiscRow {
    Integer Y, L, R;
  };
  Integer FWidth, FHeight, FSurfW;
  std::vector<std::vector<Integer>> FRows;
  std::vector<TDiscRow> FDisc;

  static TBrushPaint MakeSolid(std::uint32_t Pixel) {
    TBrushPaint Paint;
    Paint.Solid = Pixel;
    return Paint;
  }

  void Stamp(Integer CX, Integer CY) {
    // Only the disc rows that land on the surface (the disc has one entry per row).
    const Integer Half = (FWidth - 1) / 2;
    const Integer First = std::max(0, Half - CY);
    const Integer Last = std::min(Integer(FDisc.size()), FHeight - CY + Half);
    for (Integer J = First; J < Last; ++J) {
      const TDiscRow& Row = FDisc[std::size_t(J)];
      const Integer Y = CY - Half + Row.Y;
      auto& Spans = FRows[std::size_t(Y)];
      Spans.push_back(CX - Half + Row.L);
      Spans.push_back(CX - Half + Row.R);
      // Keep the row small: merge when it grows.
      if (Spans.size() > 64) NormaliseSpans(Spans);
    }
  }
};

// Draws a connected line through surface points, each segment leaving out its
// last pixel (cosmetic pens) or with round caps (wide pens).
void StrokeLine(TDCObject& DC, const std::vector<TPoint>& Points) {
  const TPenPaint Pen = MakePenPaint(DC);
  TSurface* S = DC.Surface();
  if (Pen.Null || !S || Points.size() < 2) return;
  if (Pen.Wide) {
    TStroke Stroke(*S, Pen.Width);
    for (std::size_t I = 0; I + 1 < Points.size(); ++I)
      Stroke.Segment(Points[I], Points[I + 1]);
    Stroke.Paint(DC, Pen);
    return;
  }
  Int64 Style = 0;
  for (std::size_t I = 0; I + 1 < Points.size(); ++I)
    CosmeticSegment(DC, Pen, Points[I], Points[I + 1], Style);
}

std::vector<TPoint> ToSurface(TDCObject& DC, const POINT* Points, Integer Count) {
  std::vector<TPoint> Out;
  Out.reserve(std::size_t(Count));
  for (Integer I = 0; I < Count; ++I)
    Out.push_back(DC.ToSurface(Points[I].X, Points[I].Y));
  return Out;
}

TRect SurfaceRect(TDCObject& DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  const TPoint A = DC.ToSurface(Left, Top), B = DC.ToSurface(Right, Bottom);
  return {A.X, A.Y, B.X, B.Y};
}

TRect Normalised(const TRect& R) {
  return {std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
          std::max(R.Top, R.Bottom)};
}

TRect Inflated(const TRect& R, Integer D) {
  return {R.Left - D, R.Top - D, R.Right + D, R.Bottom + D};
}

// Row range of the surface, for shapes built row by row.
std::pair<Integer, Integer> SurfaceRows(TDCObject& DC) {
  const TSurface* S = DC.Surface();
  return {0, S ? S->Height() : 0};
}

void FillShape(TDCObject& DC, const TRegionData& Area) {
  if (!DC.State.Brush) return;
  PaintArea(DC, Area, MakeBrushPaint(DC, *DC.State.Brush), RopIndexFromRop2(DC.State.Rop2));
}

void OutlineShape(TDCObject& DC, const TRegionData& Area) {
  const TPenPaint Pen = MakePenPaint(DC);
  TBrushPaint Paint;
  Paint.Solid = Pen.Color;
  PaintArea(DC, Area, Paint, Pen.Rop);
}

// Draws a closed shape given its builder: Shape(box) returns the region of
// the shape inscribed in a box (surface coordinates).
template <class F> BOOL DrawClosedShape(HDC Handle, const TRect& LogicalBox, F Shape) {
  auto DC = LookupDC(Handle);
  if (!DC) return 0;
  const TRect Box = Normalised(
      SurfaceRect(*DC, LogicalBox.Left, LogicalBox.Top, LogicalBox.Right, LogicalBox.Bottom));
  const TPenPaint Pen = MakePenPaint(*DC);
  if (Pen.Null) {
    FillShape(*DC, Shape(TRect{Box.Left, Box.Top, Box.Right - 1, Box.Bottom - 1}));
    return 1;
  }
  TRect Outer = Box;
  if (Pen.Wide && !Pen.InsideFrame)
    Outer = {Box.Left - (Pen.Width - 1) / 2, Box.Top - (Pen.Width - 1) / 2,
             Box.Right + Pen.Width / 2, Box.Bottom + Pen.Width / 2};
  const TRegionData OuterArea = Shape(Outer);
  const TRegionData Inner = Pen.Wide ? Shape(Inflated(Outer, -Pen.Width)) : OuterArea.Eroded(1, 1);
  FillShape(*DC, Inner);
  OutlineShape(*DC, TRegionData::Combine(OuterArea, Inner, RGN_DIFF));
  return 1;
}

// ---- Paths ----

bool Recording(const TDCObject& DC) {
  return DC.State.PathState == TPathState::Recording;
}

// Paths keep device coordinates: an origin moved after a figure was added
// does not move the figure.
TPoint PathPoint(const TDCObject& DC, TPoint Logical) {
  return DC.ToDevice(Logical.X, Logical.Y);
}

// The figure that goes on from the current position (a new one when the
// position moved away from the open figure's end).
TPathFigure& FigureAtPosition(TDCObject& DC) {
  auto& Path = DC.State.Path;
  const TPoint At = PathPoint(DC, DC.State.Position);
  if (Path.empty() || Path.back().Closed || Path.back().Points.back() != At)
    Path.push_back({{At}, false});
  return Path.back();
}

void AddFigure(TDCObject& DC, const POINT* Points, Integer Count, bool Closed) {
  TPathFigure Figure{{}, Closed};
  for (Integer I = 0; I < Count; ++I)
    Figure.Points.push_back(PathPoint(DC, Points[I]));
  DC.State.Path.push_back(std::move(Figure));
}

// Points along a quarter of an ellipse around (CX, CY), from angle Quadrant x 90
// degrees on, anticlockwise on the screen.
void AddQuarterArc(std::vector<TPoint>& Points, double CX, double CY, double RX, double RY,
                   Integer Quadrant) {
  const Integer Steps = std::clamp(Integer(std::max(RX, RY)), 2, 256);
  const double Start = Quadrant * 1.5707963267948966;
  for (Integer I = 0; I <= Steps; ++I) {
    const double A = Start + 1.5707963267948966 * I / Steps;
    const TPoint P{Integer(std::lround(CX + RX * std::cos(A))),
                   Integer(std::lround(CY - RY * std::sin(A)))};
    if (Points.empty() || Points.back() != P) Points.push_back(P);
  }
}

// A rectangle with corners of the given radii as a closed figure; the path
// keeps the box's right and bottom edges out, as the shape does.
void AddRoundFigure(TDCObject& DC, Integer Left, Integer Top, Integer Right, Integer Bottom,
                    double RX, double RY) {
  const TPoint From = PathPoint(DC, {Left, Top}), To = PathPoint(DC, {Right, Bottom});
  const TRect R = Normalised({From.X, From.Y, To.X, To.Y});
  if (R.Left == R.Right || R.Top == R.Bottom) return;
  const double L = R.Left, T = R.Top, Rt = R.Right - 1, B = R.Bottom - 1;
  RX = std::clamp(RX, 0.0, (Rt - L) / 2), RY = std::clamp(RY, 0.0, (B - T) / 2);
  std::vector<TPoint> Points;
  AddQuarterArc(Points, Rt - RX, T + RY, RX, RY, 0);
  AddQuarterArc(Points, L + RX, T + RY, RX, RY, 1);
  AddQuarterArc(Points, L + RX, B - RY, RX, RY, 2);
  AddQuarterArc(Points, Rt - RX, B - RY, RX, RY, 3);
  DC.State.Path.push_back({std::move(Points), true});
}

// Takes the finished path out of the DC (the platform's path calls use it up).
std::optional<std::vector<TPathFigure>> TakePath(TDCObject& DC) {
  if (DC.State.PathState != TPathState::Ready) return std::nullopt;
  std::vector<TPathFigure> Figures = std::move(DC.State.Path);
  DC.State.Path.clear();
  DC.State.PathState = TPathState::None;
  return Figures;
}

TPoint SurfacePoint(const TDCObject& DC, TPoint Device) {
  auto Move = [](Integer V, Integer By) {
    return Integer(std::clamp<Int64>(Int64(V) + By, INT32_MIN, INT32_MAX));
  };
  return {Move(Device.X, DC.SurfaceOrigin.X), Move(Device.Y, DC.SurfaceOrigin.Y)};
}

// The figures as polygons (every one closed) in surface or device coordinates.
void PathPolygons(TDCObject& DC, const std::vector<TPathFigure>& Figures, bool Device,
                  std::vector<TPoint>& Points, std::vector<Integer>& Counts) {
  for (const TPathFigure& F : Figures) {
    if (F.Points.size() < 2) continue;
    for (const TPoint& P : F.Points)
      Points.push_back(Device ? P : SurfacePoint(DC, P));
    Counts.push_back(Integer(F.Points.size()));
  }
}

void FillFigures(TDCObject& DC, const std::vector<TPathFigure>& Figures) {
  std::vector<TPoint> Points;
  std::vector<Integer> Counts;
  PathPolygons(DC, Figures, false, Points, Counts);
  if (!Counts.empty())
    FillShape(DC, PolygonRegion(Points.data(), Counts.data(), Integer(Counts.size()),
                                DC.State.PolyFillMode, SurfaceRows(DC)));
}

void StrokeFigures(TDCObject& DC, const std::vector<TPathFigure>& Figures) {
  for (const TPathFigure& F : Figures) {
    std::vector<TPoint> Line;
    for (const TPoint& P : F.Points)
      Line.push_back(SurfacePoint(DC, P));
    if (F.Closed && !Line.empty()) Line.push_back(Line.front());
    StrokeLine(DC, Line);
  }
}

} // namespace

// ---- Platform calls ----

[[gnu::hot]] BOOL FillRect(HDC DC, const RECT* Rect, HBRUSH Brush) {
  auto Context = LookupDC(DC);
  auto B = ResolveBrushArgument(Brush);
  if (!Context || !B || !Rect) return 0;
  PaintRect(*Context, SurfaceRect(*Context, Rect->Left, Rect->Top, Rect->Right, Rect->Bottom),
            MakeBrushPaint(*Context, *B), 0xF0);
  return 1;
}

BOOL FrameRect(HDC DC, const RECT* Rect, HBRUSH Brush) {
  auto Context = LookupDC(DC);
  auto B = ResolveBrushArgument(Brush);
  if (!Context || !B || !Rect) return 0;
  const TRect R = SurfaceRect(*Context, Rect->Left, Rect->Top, Rect->Right, Rect->Bottom);
  if (R.Left >= R.Right || R.Top >= R.Bottom) return 1;
  const TRegionData Frame = TRegionData::Combine(TRegionData::FromRect(R),
                                                 TRegionData::FromRect(Inflated(R, -1)), RGN_DIFF);
  PaintArea(*Context, Frame, MakeBrushPaint(*Context, *B), 0xF0);
  return 1;
}

BOOL InvertRect(HDC DC, const RECT* Rect) {
  auto Context = LookupDC(DC);
  if (!Context || !Rect) return 0;
  PaintRect(*Context, SurfaceRect(*Context, Rect->Left, Rect->Top, Rect->Right, Rect->Bottom),
            TBrushPaint{}, 0x55);
  return 1;
}

BOOL PatBlt(HDC DC, Integer X, Integer Y, Integer Width, Integer Height, DWORD Rop) {
  auto Context = LookupDC(DC);
  const Byte Index = Byte(Rop >> 16);
  if (!Context || RopUsesSource(Index)) return 0;
  const Int64 X2 = Int64(X) + Width, Y2 = Int64(Y) + Height;
  const TRect R =
      Normalised(SurfaceRect(*Context, X, Y, Integer(std::clamp<Int64>(X2, INT32_MIN, INT32_MAX)),
                             Integer(std::clamp<Int64>(Y2, INT32_MIN, INT32_MAX))));
  TBrushPaint Paint;
  if (RopUsesPattern(Index)) {
    if (!Context->State.Brush) return 0;
    Paint = MakeBrushPaint(*Context, *Context->State.Brush);
    if (Paint.Empty) return 1;
  }
  PaintRect(*Context, R, Paint, Index);
  return 1;
}

BOOL LineTo(HDC DC, Integer X, Integer Y) {
  auto Context = LookupDC(DC);
  if (!Context) return 0;
  if (Recording(*Context)) {
    FigureAtPosition(*Context).Points.push_back({X, Y});
    Context->State.Position = {X, Y};
    return 1;
  }
  const TPoint From = Context->State.Position;
  StrokeLine(*Context, {Context->ToSurface(From.X, From.Y), Context->ToSurface(X, Y)});
  Context->State.Position = {X, Y};
  return 1;
}

BOOL Polyline(HDC DC, const POINT* Points, Integer Count) {
  auto Context = LookupDC(DC);
  if (!Context || !Points || Count < 2) return 0;
  if (Recording(*Context)) {
    AddFigure(*Context, Points, Count, false);
    return 1;
  }
  StrokeLine(*Context, ToSurface(*Context, Points, Count));
  return 1;
}

BOOL PolylineTo(HDC DC, const POINT* Points, Integer Count) {
  auto Context = LookupDC(DC);
  if (!Context || !Points || Count < 1) return 0;
  if (Recording(*Context)) {
    TPathFigure& Figure = FigureAtPosition(*Context);
    Figure.Points.insert(Figure.Points.end(), Points, Points + Count);
    Context->State.Position = Points[Count - 1];
    return 1;
  }
  std::vector<TPoint> Path{
      Context->ToSurface(Context->State.Position.X, Context->State.Position.Y)};
  for (const TPoint& P : ToSurface(*Context, Points, Count))
    Path.push_back(P);
  StrokeLine(*Context, Path);
  Context->State.Position = Points[Count - 1];
  return 1;
}

BOOL PolyPolyline(HDC DC, const POINT* Points, const DWORD* Counts, DWORD PolylineCount) {
  if (!LookupDC(DC) || !Points || !Counts) return 0;
  for (DWORD I = 0; I < PolylineCount; ++I) {
    if (!Polyline(DC, Points, Integer(Counts[I]))) return 0;
    Points += Counts[I];
  }
  return 1;
}

BOOL PolyPolygon(HDC DC, const POINT* Points, const Integer* Counts, Integer PolygonCount) {
  auto Context = LookupDC(DC);
  if (!Context || !Points || !Counts || PolygonCount <= 0) return 0;
  Integer Total = 0;
  for (Integer K = 0; K < PolygonCount; ++K) {
    if (Counts[K] < 2) return 0;
    Total += Counts[K];
  }
  if (Recording(*Context)) {
    for (Integer K = 0; K < PolygonCount; ++K) {
      AddFigure(*Context, Points, Counts[K], true);
      Points += Counts[K];
    }
    return 1;
  }
  const std::vector<TPoint> All = ToSurface(*Context, Points, Total);
  FillShape(*Context, PolygonRegion(All.data(), Counts, PolygonCount, Context->State.PolyFillMode,
                                    SurfaceRows(*Context)));
  std::size_t Start = 0;
  for (Integer K = 0; K < PolygonCount; ++K) {
    std::vector<TPoint> Ring(All.begin() + Start, All.begin() + Start + Counts[K]);
    Ring.push_back(Ring.front());
    StrokeLine(*Context, Ring);
    Start += std::size_t(Counts[K]);
  }
  return 1;
}

BOOL Polygon(HDC DC, const POINT* Points, Integer Count) {
  return PolyPolygon(DC, Points, &Count, 1);
}

BOOL Rectangle(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  auto Context = LookupDC(DC);
  if (!Context) return 0;
  if (Recording(*Context)) {
    AddRoundFigure(*Context, Left, Top, Right, Bottom, 0, 0);
    return 1;
  }
  const TPenObject& Pen = *Context->State.Pen;
  const Integer Style = Pen.BaseStyle();
  const bool Styled =
      Pen.Width <= 1 && Style != PS_SOLID && Style != PS_NULL && Style != PS_INSIDEFRAME;
  if (!Styled)
    return DrawClosedShape(DC, {Left, Top, Right, Bottom},
                           [](const TRect& R) { return TRegionData::FromRect(R); });
  // Styled outlines run as one closed line so that the dashes continue.
  const TRect R = Normalised(SurfaceRect(*Context, Left, Top, Right, Bottom));
  FillShape(*Context, TRegionData::FromRect(Inflated(R, -1)));
  StrokeLine(*Context, {{R.Left, R.Top},
                        {R.Right - 1, R.Top},
                        {R.Right - 1, R.Bottom - 1},
                        {R.Left, R.Bottom - 1},
                        {R.Left, R.Top}});
  return 1;
}

BOOL RoundRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom,
               Integer EllipseWidth, Integer EllipseHeight) {
  if (auto Context = LookupDC(DC); Context && Recording(*Context)) {
    AddRoundFigure(*Context, Left, Top, Right, Bottom, std::abs(EllipseWidth) / 2.0,
                   std::abs(EllipseHeight) / 2.0);
    return 1;
  }
  return DrawClosedShape(DC, {Left, Top, Right, Bottom}, [&](const TRect& R) {
    return RoundRectRegion(R, EllipseWidth, EllipseHeight);
  });
}

BOOL Ellipse(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  if (auto Context = LookupDC(DC); Context && Recording(*Context)) {
    AddRoundFigure(*Context, Left, Top, Right, Bottom, INT32_MAX, INT32_MAX);
    return 1;
  }
  return DrawClosedShape(DC, {Left, Top, Right, Bottom},
                         [](const TRect& R) { return EllipseRegion(R); });
}

COLORREF SetPixel(HDC DC, Integer X, Integer Y, COLORREF Color) {
  auto Context = LookupDC(DC);
  if (!Context) return CLR_INVALID;
  TSurface* S = Context->Surface();
  const TPoint P = Context->ToSurface(X, Y);
  if (!S || !Context->DrawableArea().Contains(P.X, P.Y)) return CLR_INVALID;
  const std::uint32_t Pixel = DevicePixel(*Context, Color);
  S->SetPixel(P.X, P.Y, Pixel);
  return ColorRefFromPixel(Pixel);
}

BOOL SetPixelV(HDC DC, Integer X, Integer Y, COLORREF Color) {
  return SetPixel(DC, X, Y, Color) != CLR_INVALID ? 1 : 0;
}

COLORREF GetPixel(HDC DC, Integer X, Integer Y) {
  auto Context = LookupDC(DC);
  if (!Context) return CLR_INVALID;
  const TSurface* S = Context->Surface();
  const TPoint P = Context->ToSurface(X, Y);
  if (!S || !Context->DrawableArea().Contains(P.X, P.Y)) return CLR_INVALID;
  return ColorRefFromPixel(S->Pixel(P.X, P.Y));
}

namespace {

// A region handle in logical coordinates moved to surface coordinates.
std::optional<TRegionData> SurfaceRegion(TDCObject& DC, HRGN Region) {
  auto R = LookupRegion(Region);
  if (!R) return std::nullopt;
  TRegionData Data = R->Data;
  const TPoint Origin = DC.ToSurface(0, 0);
  Data.Offset(Origin.X, Origin.Y);
  return Data;
}

BOOL PaintRegionWith(HDC DC, HRGN Region, const TBrushObject* Brush, Byte Rop) {
  auto Context = LookupDC(DC);
  if (!Context) return 0;
  auto Area = SurfaceRegion(*Context, Region);
  if (!Area) return 0;
  PaintArea(*Context, *Area, Brush ? MakeBrushPaint(*Context, *Brush) : TBrushPaint{}, Rop);
  return 1;
}

} // namespace

BOOL FillRgn(HDC DC, HRGN Region, HBRUSH Brush) {
  auto B = ResolveBrushArgument(Brush);
  if (!B) return 0;
  return PaintRegionWith(DC, Region, B, 0xF0);
}

BOOL PaintRgn(HDC DC, HRGN Region) {
  auto Context = LookupDC(DC);
  if (!Context || !Context->State.Brush) return 0;
  return PaintRegionWith(DC, Region, Context->State.Brush.get(),
                         RopIndexFromRop2(Context->State.Rop2));
}

BOOL InvertRgn(HDC DC, HRGN Region) {
  return PaintRegionWith(DC, Region, nullptr, 0x55);
}

BOOL FrameRgn(HDC DC, HRGN Region, HBRUSH Brush, Integer Width, Integer Height) {
  auto Context = LookupDC(DC);
  auto B = ResolveBrushArgument(Brush);
  if (!Context || !B || Width < 0 || Height < 0 || Width > 0x10000 || Height > 0x10000) return 0;
  auto Area = SurfaceRegion(*Context, Region);
  if (!Area) return 0;
  // Erosion beyond the region's own size leaves nothing; no need to go further.
  const TRect Box = Area->Bounds();
  const TRegionData Inner =
      Area->Eroded(std::min(Width, Box.Width()), std::min(Height, Box.Height()));
  const TRegionData Frame = TRegionData::Combine(*Area, Inner, RGN_DIFF);
  PaintArea(*Context, Frame, MakeBrushPaint(*Context, *B), 0xF0);
  return 1;
}

BOOL DrawFocusRect(HDC DC, const RECT* Rect) {
  auto Context = LookupDC(DC);
  if (!Context || !Rect) return 0;
  const TRect R = SurfaceRect(*Context, Rect->Left, Rect->Top, Rect->Right, Rect->Bottom);
  if (R.Left >= R.Right || R.Top >= R.Bottom) return 1;
  // A checker aligned to the rectangle's corner: 1 cells take the background
  // colour, 0 cells the text colour, combined with XOR (black/white inverts
  // every other pixel of the frame).
  TBrushPaint Checker;
  Checker.W = Checker.H = 2;
  Checker.Origin = {R.Left, R.Top};
  const std::uint32_t One = DevicePixel(*Context, Context->State.BkColor);
  const std::uint32_t Zero = DevicePixel(*Context, Context->State.TextColor);
  Checker.Pattern = {One, Zero, Zero, One};
  const TRegionData Frame = TRegionData::Combine(TRegionData::FromRect(R),
                                                 TRegionData::FromRect(Inflated(R, -1)), RGN_DIFF);
  PaintArea(*Context, Frame, Checker, 0x5A);
  return 1;
}

// ---- Paths ----

BOOL BeginPath(HDC DC) {
  auto Context = LookupDC(DC);
  if (!Context) return 0;
  Context->State.Path.clear();
  Context->State.PathState = TPathState::Recording;
  return 1;
}

BOOL EndPath(HDC DC) {
  auto Context = LookupDC(DC);
  if (!Context || !Recording(*Context)) return 0;
  Context->State.PathState = TPathState::Ready;
  return 1;
}

BOOL AbortPath(HDC DC) {
  auto Context = LookupDC(DC);
  if (!Context) return 0;
  Context->State.Path.clear();
  Context->State.PathState = TPathState::None;
  return 1;
}

BOOL CloseFigure(HDC DC) {
  auto Context = LookupDC(DC);
  if (!Context || !Recording(*Context) || Context->State.Path.empty() ||
      Context->State.Path.back().Closed)
    return 0;
  Context->State.Path.back().Closed = true;
  return 1;
}

BOOL FillPath(HDC DC) {
  auto Context = LookupDC(DC);
  if (!Context) return 0;
  const auto Figures = TakePath(*Context);
  if (!Figures) return 0;
  FillFigures(*Context, *Figures);
  return 1;
}

BOOL StrokePath(HDC DC) {
  auto Context = LookupDC(DC);
  if (!Context) return 0;
  const auto Figures = TakePath(*Context);
  if (!Figures) return 0;
  StrokeFigures(*Context, *Figures);
  return 1;
}

BOOL StrokeAndFillPath(HDC DC) {
  auto Context = LookupDC(DC);
  if (!Context) return 0;
  const auto Figures = TakePath(*Context);
  if (!Figures) return 0;
  FillFigures(*Context, *Figures);
  StrokeFigures(*Context, *Figures);
  return 1;
}

HRGN PathToRegion(HDC DC) {
  auto Context = LookupDC(DC);
  if (!Context) return nullptr;
  const auto Figures = TakePath(*Context);
  if (!Figures) return nullptr;
  std::vector<TPoint> Points;
  std::vector<Integer> Counts;
  PathPolygons(*Context, *Figures, true, Points, Counts);
  if (Counts.empty()) return CreateRectRgn(0, 0, 0, 0);
  return CreatePolyPolygonRgn(Points.data(), Counts.data(), Integer(Counts.size()),
                              Context->State.PolyFillMode);
}
