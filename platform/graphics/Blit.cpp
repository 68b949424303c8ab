#include "platform/graphics/Blit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiInternals.h"
#include "platform/graphics/PixelBlend.h"

namespace {

Integer ClampInt(Int64 V) {
  return Integer(std::clamp<Int64>(V, INT32_MIN / 2, INT32_MAX / 2));
}

TRect MakeRect(Int64 L, Int64 T, Int64 R, Int64 B) {
  return {ClampInt(L), ClampInt(T), ClampInt(R), ClampInt(B)};
}

// Turns source values into the destination's format: the monochrome rules of
// the header comment, everything else unchanged.
struct TSourceConverter {
  bool MonoToColor = false;
  bool ColorToMono = false;
  std::uint32_t Zero = 0, One = 0; // mono -> colour
  std::uint32_t SourceBk = 0;      // colour -> mono: the source DC's background

  TSourceConverter(TDCObject& Dest, TDCObject* Source) {
    const TSurface* D = Dest.Surface();
    const TSurface* S = Source ? Source->Surface() : nullptr;
    if (!D || !S) return;
    if (S->IsMono() && !D->IsMono()) {
      MonoToColor = true;
      Zero = DevicePixel(Dest, Dest.State.TextColor);
      One = DevicePixel(Dest, Dest.State.BkColor);
    } else if (!S->IsMono() && D->IsMono()) {
      ColorToMono = true;
      SourceBk = PixelFromColorRef(Source->State.BkColor);
    }
  }

  void Convert(std::uint32_t* V, Integer N) const {
    if (MonoToColor)
      for (Integer I = 0; I < N; ++I)
        V[I] = (V[I] & 1) ? One : Zero;
    else if (ColorToMono)
      for (Integer I = 0; I < N; ++I)
        V[I] = (V[I] & 0xFFFFFF) == SourceBk ? 0x00FFFFFFu : 0u;
  }
};

// A rectangle of source values, copied out when source and destination share
// a surface so that overlapping copies read what was there before.
class TSourceBlock {
public:
  TSourceBlock(const TSurface& S, const TRect& R, bool Snapshot) : FSurface(S), FRect(R) {
    if (!Snapshot) return;
    FCopy.resize(std::size_t(R.Width()) * std::size_t(R.Height()));
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      S.ReadSpan(R.Left, Y, R.Width(),
                 FCopy.data() + std::size_t(Y - R.Top) * std::size_t(R.Width()));
  }
  void Read(Integer X, Integer Y, Integer N, std::uint32_t* Out) const {
    if (FCopy.empty()) {
      FSurface.ReadSpan(X, Y, N, Out);
      return;
    }
    const std::uint32_t* Row =
        FCopy.data() + std::size_t(Y - FRect.Top) * std::size_t(FRect.Width());
    std::copy(Row + (X - FRect.Left), Row + (X - FRect.Left) + N, Out);
  }
  std::uint32_t At(Integer X, Integer Y) const {
    std::uint32_t V = 0;
    Read(X, Y, 1, &V);
    return V;
  }

private:
  const TSurface& FSurface;
  TRect FRect;
  std::vector<std::uint32_t> FCopy;
};

struct TBlt {
  TDCObject* Dest = nullptr;
  TDCObject* Source = nullptr;
  TBrushPaint Pattern;
  bool PatternEmpty = false;
};

// Looks up the DCs and the brush the operations need; false when they are missing.
bool PrepareBlt(TBlt& B, HDC Dest, HDC Source, std::initializer_list<Byte> Ops) {
  B.Dest = LookupDC(Dest);
  if (!B.Dest || !B.Dest->Surface()) return false;
  bool NeedsSource = false, NeedsPattern = false;
  for (Byte Op : Ops) {
    NeedsSource |= RopUsesSource(Op);
    NeedsPattern |= RopUsesPattern(Op);
  }
  if (NeedsSource) {
    B.Source = LookupDC(Source);
    if (!B.Source || !B.Source->Surface()) return false;
  }
  if (NeedsPattern) {
    if (!B.Dest->State.Brush) return false;
    B.Pattern = MakeBrushPaint(*B.Dest, *B.Dest->State.Brush);
    B.PatternEmpty = B.Pattern.Empty;
  }
  return true;
}

// The source range [first, last) of destination pixel I of a stretch, in
// source coordinates; mirrored when asked. Single: one sample (the middle one).
std::pair<Int64, Int64> StretchRange(Int64 I, Int64 DestCount, Int64 SourceStart, Int64 SourceCount,
                                     bool Mirror, bool Single) {
  auto Scale = [&](Int64 Numerator, Int64 Denominator) {
    return Int64(__int128(Numerator) * SourceCount / Denominator);
  };
  Int64 First = Scale(I, DestCount);
  Int64 Last = Scale(I + 1, DestCount);
  if (Single || Last <= First) {
    First = Scale(2 * I + 1, 2 * DestCount);
    Last = First + 1;
  }
  if (Mirror) {
    const Int64 F = SourceCount - Last;
    Last = SourceCount - First;
    First = F;
  }
  return {SourceStart + First, SourceStart + Last};
}

std::uint32_t CombineBlock(const TSourceBlock& Block, std::pair<Int64, Int64> XR,
                           std::pair<Int64, Int64> YR, Integer Mode) {
  if (Mode == COLORONCOLOR) return Block.At(Integer(XR.first), Integer(YR.first));
  if (Mode == HALFTONE) {
    std::uint64_t Sum[4] = {0, 0, 0, 0};
    std::uint64_t Count = 0;
    for (Int64 Y = YR.first; Y < YR.second; ++Y)
      for (Int64 X = XR.first; X < XR.second; ++X) {
        const std::uint32_t V = Block.At(Integer(X), Integer(Y));
        for (Integer C = 0; C < 4; ++C)
          Sum[C] += (V >> (8 * C)) & 0xFF;
        ++Count;
      }
    std::uint32_t Out = 0;
    for (Integer C = 0; C < 4; ++C)
      Out |= std::uint32_t((Sum[C] + Count / 2) / Count) << (8 * C);
    return Out;
  }
  std::uint32_t Out = Mode == BLACKONWHITE ? 0xFFFFFFFFu : 0u;
  for (Int64 Y = YR.first; Y < YR.second; ++Y)
    for (Int64 X = XR.first; X < XR.second; ++X) {
      const std::uint32_t V = Block.At(Integer(X), Integer(Y));
      Out = Mode == BLACKONWHITE ? (Out & V) : (Out | V);
    }
  return Out;
}

// The general transfer: destination rectangle DR (surface coordinates,
// normalised) from source rectangle SR (may mirror), by one or two operations
// chosen per pixel by a mask (null: the foreground one everywhere).
struct TTransfer {
  TRect DR;
  Int64 SX = 0, SY = 0, SW = 0, SH = 0; // source rectangle, surface coordinates
  bool MirrorX = false, MirrorY = false;
  Byte Fore = 0xCC, Back = 0xCC;
  const TSurface* Mask = nullptr;
  Int64 MaskX = 0, MaskY = 0; // mask pixel of DR's top-left
  bool HasTransparent = false;
  std::uint32_t Transparent = 0;
  Integer Mode = COLORONCOLOR;
};

void RunDirectTransfer(TBlt& B, const TTransfer& T, const TSurface& S, TSurface& D) {
  const TRegionData Area = B.Dest->DrawableArea().Clipped(T.DR);
  std::vector<std::uint32_t> Pat;
  for (const TRect& R : Area.Rects())
    for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
      // Pixels whose source lies outside the source surface are left alone.
      const Int64 SX = T.SX + (R.Left - T.DR.Left), SY = T.SY + (Y - T.DR.Top);
      const Int64 From = std::max<Int64>(SX, 0), To = std::min<Int64>(SX + R.Width(), S.Width());
      if (SY < 0 || SY >= S.Height() || From >= To) continue;
      const Integer X = Integer(R.Left + (From - SX)), N = Integer(To - From);
      const std::uint32_t* P = nullptr;
      if (!B.Pattern.Pattern.empty()) {
        Pat.resize(std::size_t(N));
        B.Pattern.Row(X, Y, N, Pat.data(), nullptr);
        P = Pat.data();
      }
      RopSpan(T.Fore, D.Row32(Y) + X, S.Row32(Integer(SY)) + From, P, B.Pattern.Solid, N);
    }
}

void RunTransfer(TBlt& B, const TTransfer& T) {
  TSurface& D = *B.Dest->Surface();
  const TSurface* S = B.Source ? B.Source->Surface() : nullptr;
  const bool UsesSource = S && (RopUsesSource(T.Fore) || RopUsesSource(T.Back));
  const Int64 DW = T.DR.Width(), DH = T.DR.Height();
  if (DW <= 0 || DH <= 0) return;
  std::optional<TSourceBlock> Block;
  const bool Stretch = UsesSource && (T.SW != DW || T.SH != DH || T.MirrorX || T.MirrorY);
  if (UsesSource) {
    const TRect Whole{0, 0, S->Width(), S->Height()};
    Block.emplace(*S, Whole, S == &D);
  }
  // Same size between two 32-bit surfaces without a mask or a transparent
  // colour: each row goes through the operation straight from surface to
  // surface (one copy for SRCCOPY).
  if (UsesSource && !Stretch && !T.Mask && !T.HasTransparent && S != &D &&
      S->Format() == TSurfaceFormat::Argb32 && D.Format() == TSurfaceFormat::Argb32) {
    RunDirectTransfer(B, T, *S, D);
    return;
  }
  const bool Single = T.Mode == COLORONCOLOR || T.HasTransparent;
  const TSourceConverter Converter(*B.Dest, UsesSource ? B.Source : nullptr);
  const TRegionData Area = B.Dest->DrawableArea().Clipped(T.DR);
  std::vector<std::uint32_t> Src, Pat, Dst, Alt, Before;
  std::vector<std::pair<Int64, Int64>> Columns;
  std::vector<Byte> Keep;
  for (const TRect& R : Area.Rects()) {
    const Integer N = R.Width();
    Src.assign(std::size_t(N), 0);
    Pat.resize(std::size_t(N));
    Dst.resize(std::size_t(N));
    Alt.resize(std::size_t(N));
    Keep.assign(std::size_t(N), 1);
    if (Stretch) {
      Columns.resize(std::size_t(N));
      for (Integer I = 0; I < N; ++I)
        Columns[std::size_t(I)] =
            StretchRange(R.Left + I - T.DR.Left, DW, T.SX, T.SW, T.MirrorX, Single);
    }
    for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
      std::fill(Keep.begin(), Keep.end(), Byte(1));
      if (UsesSource && !Stretch) {
        // Same size: one span of the source, pixels outside it left alone.
        const Int64 SX = T.SX + (R.Left - T.DR.Left), SY = T.SY + (Y - T.DR.Top);
        const Int64 From = std::max<Int64>(SX, 0), To = std::min<Int64>(SX + N, S->Width());
        if (SY < 0 || SY >= S->Height() || From >= To) {
          std::fill(Keep.begin(), Keep.end(), Byte(0));
        } else {
          std::fill(Keep.begin(), Keep.begin() + (From - SX), Byte(0));
          std::fill(Keep.begin() + (To - SX), Keep.end(), Byte(0));
          Block->Read(Integer(From), Integer(SY), Integer(To - From), Src.data() + (From - SX));
        }
        if (T.HasTransparent)
          for (Integer I = 0; I < N; ++I)
            if ((Src[std::size_t(I)] & 0xFFFFFF) == T.Transparent) Keep[std::size_t(I)] = 0;
      } else if (UsesSource) {
        const auto RowRange = StretchRange(Y - T.DR.Top, DH, T.SY, T.SH, T.MirrorY, Single);
        for (Integer I = 0; I < N; ++I) {
          std::pair<Int64, Int64> XR = Columns[std::size_t(I)];
          std::pair<Int64, Int64> YR = RowRange;
          XR = {std::max<Int64>(XR.first, 0), std::min<Int64>(XR.second, S->Width())};
          YR = {std::max<Int64>(YR.first, 0), std::min<Int64>(YR.second, S->Height())};
          if (XR.first >= XR.second || YR.first >= YR.second) {
            Keep[std::size_t(I)] = 0; // outside the source: left alone
            continue;
          }
          const std::uint32_t V = CombineBlock(*Block, XR, YR, T.Mode);
          Src[std::size_t(I)] = V;
          if (T.HasTransparent && (V & 0xFFFFFF) == T.Transparent) Keep[std::size_t(I)] = 0;
        }
      }
      if (UsesSource) Converter.Convert(Src.data(), N);
      if (!B.Pattern.Pattern.empty()) B.Pattern.Row(R.Left, Y, N, Pat.data(), nullptr);
      D.ReadSpan(R.Left, Y, N, Dst.data());
      Before = Dst;
      const std::uint32_t* P = B.Pattern.Pattern.empty() ? nullptr : Pat.data();
      RopSpan(T.Fore, Dst.data(), Src.data(), P, B.Pattern.Solid, N);
      if (T.Mask) {
        Alt = Before;
        RopSpan(T.Back, Alt.data(), Src.data(), P, B.Pattern.Solid, N);
        for (Integer I = 0; I < N; ++I) {
          const Int64 MX = T.MaskX + (R.Left + I - T.DR.Left), MY = T.MaskY + (Y - T.DR.Top);
          if (!(T.Mask->Pixel(Integer(MX), Integer(MY)) & 1))
            Dst[std::size_t(I)] = Alt[std::size_t(I)];
        }
      }
      for (Integer I = 0; I < N; ++I)
        if (!Keep[std::size_t(I)]) Dst[std::size_t(I)] = Before[std::size_t(I)];
      D.WriteSpan(R.Left, Y, N, Dst.data());
    }
  }
}

// Destination and source rectangles of a transfer in surface coordinates.
bool SetupRects(TBlt& B, TTransfer& T, Integer X, Integer Y, Integer Width, Integer Height,
                Integer SourceX, Integer SourceY, Integer SourceWidth, Integer SourceHeight) {
  const TPoint D0 = B.Dest->ToSurface(X, Y);
  const Int64 DX1 = Int64(D0.X) + Width, DY1 = Int64(D0.Y) + Height;
  T.DR = MakeRect(std::min<Int64>(D0.X, DX1), std::min<Int64>(D0.Y, DY1),
                  std::max<Int64>(D0.X, DX1), std::max<Int64>(D0.Y, DY1));
  if (B.Source) {
    const TPoint S0 = B.Source->ToSurface(SourceX, SourceY);
    const Int64 SX1 = Int64(S0.X) + SourceWidth, SY1 = Int64(S0.Y) + SourceHeight;
    T.SX = std::min<Int64>(S0.X, SX1);
    T.SY = std::min<Int64>(S0.Y, SY1);
    T.SW = std::llabs(SourceWidth);
    T.SH = std::llabs(SourceHeight);
    T.MirrorX = (Width < 0) != (SourceWidth < 0);
    T.MirrorY = (Height < 0) != (SourceHeight < 0);
    if (T.SW == 0 || T.SH == 0) return false;
  }
  return true;
}

} // namespace

BOOL StretchBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
                Integer SourceX, Integer SourceY, Integer SourceWidth, Integer SourceHeight,
                DWORD Rop) {
  TBlt B;
  const Byte Index = Byte(Rop >> 16);
  if (!PrepareBlt(B, Dest, Source, {Index})) return 0;
  if (B.PatternEmpty) return 1;
  TTransfer T;
  T.Fore = T.Back = Index;
  T.Mode = B.Dest->State.StretchMode;
  if (!SetupRects(B, T, X, Y, Width, Height, SourceX, SourceY, SourceWidth, SourceHeight)) return 0;
  RunTransfer(B, T);
  return 1;
}

BOOL BitBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
            Integer SourceX, Integer SourceY, DWORD Rop) {
  return StretchBlt(Dest, X, Y, Width, Height, Source, SourceX, SourceY, Width, Height, Rop);
}

BOOL MaskBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
             Integer SourceX, Integer SourceY, HBITMAP Mask, Integer MaskX, Integer MaskY,
             DWORD Rop) {
  const Byte Fore = Byte(Rop >> 16), Back = Byte(Rop >> 24);
  if (!Mask)
    return BitBlt(Dest, X, Y, Width, Height, Source, SourceX, SourceY,
                  (DWORD(Fore) << 16) | (Rop & 0xFFFF));
  auto MaskObject = LookupBitmap(Mask);
  if (!MaskObject || !MaskObject->Surface->IsMono() || Width < 0 || Height < 0 || MaskX < 0 ||
      MaskY < 0 || Int64(MaskX) + Width > MaskObject->Surface->Width() ||
      Int64(MaskY) + Height > MaskObject->Surface->Height())
    return 0;
  TBlt B;
  if (!PrepareBlt(B, Dest, Source, {Fore, Back})) return 0;
  TTransfer T;
  T.Fore = Fore;
  T.Back = Back;
  T.Mask = MaskObject->Surface.get();
  T.MaskX = MaskX;
  T.MaskY = MaskY;
  if (!SetupRects(B, T, X, Y, Width, Height, SourceX, SourceY, Width, Height)) return 0;
  RunTransfer(B, T);
  return 1;
}

BOOL TransparentBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
                    Integer SourceX, Integer SourceY, Integer SourceWidth, Integer SourceHeight,
                    UINT Transparent) {
  if (Width < 0 || Height < 0 || SourceWidth <= 0 || SourceHeight <= 0) return 0;
  TBlt B;
  if (!PrepareBlt(B, Dest, Source, {0xCC})) return 0;
  TTransfer T;
  T.HasTransparent = true;
  T.Transparent = PixelFromColorRef(Transparent & 0xFFFFFF) & 0xFFFFFF;
  if (B.Source->Surface()->IsMono()) T.Transparent = MonoPixelFromColorRef(Transparent);
  if (!SetupRects(B, T, X, Y, Width, Height, SourceX, SourceY, SourceWidth, SourceHeight)) return 0;
  RunTransfer(B, T);
  return 1;
}

// ---- Alpha blending ----

BOOL AlphaBlend(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
                Integer SourceX, Integer SourceY, Integer SourceWidth, Integer SourceHeight,
                BLENDFUNCTION Blend) {
  if (Width < 0 || Height < 0 || SourceWidth < 0 || SourceHeight < 0 ||
      Blend.BlendOp != AC_SRC_OVER || (Blend.AlphaFormat & ~AC_SRC_ALPHA) != 0)
    return 0;
  auto D = LookupDC(Dest);
  auto S = LookupDC(Source);
  if (!D || !S || !D->Surface() || !S->Surface()) return 0;
  TSurface& DS = *D->Surface();
  const TSurface& SS = *S->Surface();
  const TPoint S0 = S->ToSurface(SourceX, SourceY);
  if (S0.X < 0 || S0.Y < 0 || Int64(S0.X) + SourceWidth > SS.Width() ||
      Int64(S0.Y) + SourceHeight > SS.Height())
    return 0;
  const TPoint D0 = D->ToSurface(X, Y);
  const TRect DR = MakeRect(D0.X, D0.Y, Int64(D0.X) + Width, Int64(D0.Y) + Height);
  if (&SS == &DS) {
    const TRect SR{S0.X, S0.Y, S0.X + SourceWidth, S0.Y + SourceHeight};
    if (SR.Left < DR.Right && DR.Left < SR.Right && SR.Top < DR.Bottom && DR.Top < SR.Bottom)
      return 0;
  }
  if (Width == 0 || Height == 0 || SourceWidth == 0 || SourceHeight == 0) return 1;
  const TSourceConverter Converter(*D, SS.IsMono() && !DS.IsMono() ? S : nullptr);
  const TRegionData Area = D->DrawableArea().Clipped(DR);
  const bool PerPixel = Blend.AlphaFormat & AC_SRC_ALPHA;
  const bool Stretch = Width != SourceWidth || Height != SourceHeight;
  // Same size between 32-bit surfaces: blended in place, row by row.
  const bool InPlace =
      !Stretch && SS.Format() == TSurfaceFormat::Argb32 && DS.Format() == TSurfaceFormat::Argb32;
  std::vector<std::uint32_t> Row, Src;
  std::vector<Integer> Columns;
  for (const TRect& R : Area.Rects()) {
    const Integer N = R.Width();
    if (InPlace) {
      for (Integer Y2 = R.Top; Y2 < R.Bottom; ++Y2)
        AlphaBlendRow(SS.Row32(S0.Y + (Y2 - DR.Top)) + (S0.X + (R.Left - DR.Left)),
                      DS.Row32(Y2) + R.Left, N, Blend.SourceConstantAlpha, PerPixel);
      continue;
    }
    Row.resize(std::size_t(N));
    Src.resize(std::size_t(N));
    if (Stretch) {
      Columns.resize(std::size_t(N));
      for (Integer I = 0; I < N; ++I)
        Columns[std::size_t(I)] = Integer(
            StretchRange(R.Left + I - DR.Left, Width, S0.X, SourceWidth, false, true).first);
    }
    for (Integer Y2 = R.Top; Y2 < R.Bottom; ++Y2) {
      DS.ReadSpan(R.Left, Y2, N, Row.data());
      if (Stretch) {
        const Integer SourceY =
            Integer(StretchRange(Y2 - DR.Top, Height, S0.Y, SourceHeight, false, true).first);
        for (Integer I = 0; I < N; ++I)
          Src[std::size_t(I)] = SS.Pixel(Columns[std::size_t(I)], SourceY);
      } else {
        SS.ReadSpan(S0.X + (R.Left - DR.Left), S0.Y + (Y2 - DR.Top), N, Src.data());
      }
      Converter.Convert(Src.data(), N);
      AlphaBlendRow(Src.data(), Row.data(), N, Blend.SourceConstantAlpha, PerPixel);
      if (DS.IsMono())
        for (std::uint32_t& V : Row)
          V = MonoPixelFromColorRef(ColorRefFromPixel(V));
      DS.WriteSpan(R.Left, Y2, N, Row.data());
    }
  }
  return 1;
}

// ---- Gradients ----

namespace {

std::uint32_t VertexPixel(double R, double G, double B, double A) {
  auto Channel = [](double V) { return std::uint32_t(std::clamp(V, 0.0, 65535.0)) >> 8; };
  return (Channel(A) << 24) | (Channel(R) << 16) | (Channel(G) << 8) | Channel(B);
}

void WritePixel(TSurface& S, Integer X, Integer Y, std::uint32_t V) {
  if (S.IsMono()) V = MonoPixelFromColorRef(ColorRefFromPixel(V));
  S.SetPixel(X, Y, V);
}

// A rectangle's colour depends only on the position along its axis: each
// position's pixel is worked out once, then whole rows are filled (vertical)
// or copied (horizontal).
void GradientRect(TDCObject& DC, const TRIVERTEX& A, const TRIVERTEX& B, bool Vertical) {
  TSurface& S = *DC.Surface();
  const TPoint PA = DC.ToSurface(A.x, A.y), PB = DC.ToSurface(B.x, B.y);
  const TRect R{std::min(PA.X, PB.X), std::min(PA.Y, PB.Y), std::max(PA.X, PB.X),
                std::max(PA.Y, PB.Y)};
  // The vertex nearer the start of the gradient's axis gives the first colour.
  const bool AFirst = Vertical ? PA.Y <= PB.Y : PA.X <= PB.X;
  const TRIVERTEX& From = AFirst ? A : B;
  const TRIVERTEX& To = AFirst ? B : A;
  // A clip inside the rectangle (a shape filled with its gradient) as it is.
  const TRegionData& Drawable = DC.DrawableArea();
  const TRect Box = Drawable.Bounds();
  TRegionData Cut;
  const bool Inside =
      Box.Left >= R.Left && Box.Top >= R.Top && Box.Right <= R.Right && Box.Bottom <= R.Bottom;
  if (!Inside) Cut = Drawable.Clipped(R);
  const TRegionData& Area = Inside ? Drawable : Cut;
  if (Area.IsEmpty()) return;
  const TRect Bounds = Area.Bounds();
  const Integer First = Vertical ? Bounds.Top : Bounds.Left;
  const Integer Last = Vertical ? Bounds.Bottom : Bounds.Right;
  const Int64 Span = Vertical ? R.Height() : R.Width();
  const Int64 FirstPos = First - (Vertical ? R.Top : R.Left);
  // Tabs, rows and bars paint the same gradient again and again: the line
  // last worked out is kept (its pixels depend on nothing else).
  struct TKeptLine {
    COLOR16 From[4] = {}, To[4] = {};
    Int64 Span = -1, FirstPos = 0;
    bool Mono = false;
    std::vector<std::uint32_t> Pixels;
  };
  thread_local TKeptLine Kept;
  const COLOR16 FromKey[4] = {From.Red, From.Green, From.Blue, From.Alpha};
  const COLOR16 ToKey[4] = {To.Red, To.Green, To.Blue, To.Alpha};
  const std::size_t Count = std::size_t(Last - First);
  if (!(Kept.Span == Span && Kept.FirstPos == FirstPos && Kept.Mono == S.IsMono() &&
        Kept.Pixels.size() == Count && std::equal(FromKey, FromKey + 4, Kept.From) &&
        std::equal(ToKey, ToKey + 4, Kept.To))) {
    Kept.Pixels.resize(Count);
    for (Integer P = First; P < Last; ++P) {
      const Int64 Pos = FirstPos + (P - First);
      const double T = Span > 0 ? double(Pos) / double(Span) : 0.0;
      auto Mix = [&](COLOR16 C0, COLOR16 C1) { return C0 + (double(C1) - C0) * T; };
      std::uint32_t V = VertexPixel(Mix(From.Red, To.Red), Mix(From.Green, To.Green),
                                    Mix(From.Blue, To.Blue), Mix(From.Alpha, To.Alpha));
      if (S.IsMono()) V = MonoPixelFromColorRef(ColorRefFromPixel(V));
      Kept.Pixels[std::size_t(P - First)] = V;
    }
    std::copy(FromKey, FromKey + 4, Kept.From);
    std::copy(ToKey, ToKey + 4, Kept.To);
    Kept.Span = Span;
    Kept.FirstPos = FirstPos;
    Kept.Mono = S.IsMono();
  }
  const std::vector<std::uint32_t>& Line = Kept.Pixels;
  for (const auto& Band : Area.Bands())
    for (std::size_t I = 0; I + 1 < Band.X.size(); I += 2) {
      const Integer Left = Band.X[I], Width = Band.X[I + 1] - Left;
      for (Integer Y = Band.Top; Y < Band.Bottom; ++Y)
        if (Vertical)
          S.FillSpan(Left, Y, Width, Line[std::size_t(Y - First)]);
        else
          S.WriteSpan(Left, Y, Width, Line.data() + (Left - First));
    }
}

void GradientTriangle(TDCObject& DC, const TRIVERTEX& A, const TRIVERTEX& B, const TRIVERTEX& C) {
  TSurface& S = *DC.Surface();
  const TPoint P[3] = {DC.ToSurface(A.x, A.y), DC.ToSurface(B.x, B.y), DC.ToSurface(C.x, C.y)};
  const Integer Count = 3;
  const TRegionData Shape =
      PolygonRegion(P, &Count, 1, ALTERNATE, std::make_pair(Integer(0), S.Height()));
  const TRegionData Area = TRegionData::Combine(DC.DrawableArea(), Shape, RGN_AND);
  const double Det =
      double(P[1].Y - P[2].Y) * (P[0].X - P[2].X) + double(P[2].X - P[1].X) * (P[0].Y - P[2].Y);
  if (Det == 0) return;
  for (const TRect& Part : Area.Rects())
    for (Integer Y = Part.Top; Y < Part.Bottom; ++Y)
      for (Integer X = Part.Left; X < Part.Right; ++X) {
        const double PX = X + 0.5, PY = Y + 0.5;
        const double L0 =
            ((P[1].Y - P[2].Y) * (PX - P[2].X) + (P[2].X - P[1].X) * (PY - P[2].Y)) / Det;
        const double L1 =
            ((P[2].Y - P[0].Y) * (PX - P[2].X) + (P[0].X - P[2].X) * (PY - P[2].Y)) / Det;
        const double L2 = 1 - L0 - L1;
        auto Mix = [&](COLOR16 C0, COLOR16 C1, COLOR16 C2) { return L0 * C0 + L1 * C1 + L2 * C2; };
        WritePixel(S, X, Y,
                   VertexPixel(Mix(A.Red, B.Red, C.Red), Mix(A.Green, B.Green, C.Green),
                               Mix(A.Blue, B.Blue, C.Blue), Mix(A.Alpha, B.Alpha, C.Alpha)));
      }
}

} // namespace

BOOL GradientFill(HDC DC, const TRIVERTEX* Vertices, ULONG VertexCount, const void* Mesh,
                  ULONG MeshCount, ULONG Mode) {
  auto Context = LookupDC(DC);
  if (!Context || !Context->Surface() || !Vertices || !Mesh || Mode > GRADIENT_FILL_TRIANGLE)
    return 0;
  if (Mode == GRADIENT_FILL_TRIANGLE) {
    const auto* Triangles = static_cast<const GRADIENT_TRIANGLE*>(Mesh);
    for (ULONG I = 0; I < MeshCount; ++I)
      if (Triangles[I].Vertex1 >= VertexCount || Triangles[I].Vertex2 >= VertexCount ||
          Triangles[I].Vertex3 >= VertexCount)
        return 0;
    for (ULONG I = 0; I < MeshCount; ++I)
      GradientTriangle(*Context, Vertices[Triangles[I].Vertex1], Vertices[Triangles[I].Vertex2],
                       Vertices[Triangles[I].Vertex3]);
    return 1;
  }
  const auto* Rects = static_cast<const GRADIENT_RECT*>(Mesh);
  for (ULONG I = 0; I < MeshCount; ++I)
    if (Rects[I].UpperLeft >= VertexCount || Rects[I].LowerRight >= VertexCount) return 0;
  for (ULONG I = 0; I < MeshCount; ++I)
    GradientRect(*Context, Vertices[Rects[I].UpperLeft], Vertices[Rects[I].LowerRight],
                 Mode == GRADIENT_FILL_RECT_V);
  return 1;
}

// ---- Device-independent bitmaps ----

namespace {

bool SupportedDIB(const BITMAPINFOHEADER& H) {
  return H.biSize >= sizeof(BITMAPINFOHEADER) && H.biPlanes == 1 && H.biCompression == BI_RGB &&
         (H.biBitCount == 1 || H.biBitCount == 24 || H.biBitCount == 32) && H.biWidth > 0 &&
         H.biHeight != 0 && H.biHeight != INT32_MIN;
}

COLORREF TableColor(const RGBQUAD& Q) {
  return RGB(Q.rgbRed, Q.rgbGreen, Q.rgbBlue);
}

// Surface row of DIB scan line I (counted from the bottom for bottom-up DIBs).
Integer RowOfScan(Integer Scan, Integer Height, bool TopDown) {
  return TopDown ? Scan : Height - 1 - Scan;
}

} // namespace

HBITMAP CreateDIBSection(HDC DC, const BITMAPINFO* Info, UINT Usage, void** Bits, void* Section,
                         DWORD Offset) {
  if (Bits) *Bits = nullptr;
  if ((DC && !LookupDC(DC)) || !Info || Usage != DIB_RGB_COLORS || Section || Offset ||
      !SupportedDIB(Info->bmiHeader))
    return nullptr;
  const BITMAPINFOHEADER& H = Info->bmiHeader;
  const TSurfaceFormat Format = H.biBitCount == 1    ? TSurfaceFormat::Mono1
                                : H.biBitCount == 24 ? TSurfaceFormat::Rgb24
                                                     : TSurfaceFormat::Argb32;
  const Integer Height = H.biHeight < 0 ? -H.biHeight : H.biHeight;
  auto Object = NewBitmapObject(H.biWidth, Height, Format, H.biHeight > 0);
  if (!Object) return nullptr;
  Object->DIBSection = true;
  if (H.biBitCount == 1)
    Object->Surface->SetMonoColors(TableColor(Info->bmiColors[0]), TableColor(Info->bmiColors[1]));
  HBITMAP Handle = static_cast<HBITMAP>(GdiInsert(Object));
  if (Handle && Bits) *Bits = Object->Surface->Bits();
  return Handle;
}

HGDIOBJ CopyImage(HGDIOBJ Image, UINT Type, Integer Width, Integer Height, UINT Flags) {
  auto Source = LookupBitmap(static_cast<HBITMAP>(Image));
  if (Type != IMAGE_BITMAP || !Source || Width < 0 || Height < 0) return nullptr;
  const TSurface& From = *Source->Surface;
  const Integer W = Width ? Width : From.Width(), H = Height ? Height : From.Height();
  const bool Mono = From.IsMono() || (Flags & LR_MONOCHROME);
  const bool Section = Flags & LR_CREATEDIBSECTION;
  if ((Flags & LR_COPYRETURNORG) && W == From.Width() && H == From.Height() &&
      Mono == From.IsMono() && Section == Source->DIBSection)
    return Image;
  HBITMAP Copy = nullptr;
  if (Section) {
    BITMAPINFO Info;
    Info.bmiHeader.biWidth = W;
    Info.bmiHeader.biHeight = H;
    Info.bmiHeader.biBitCount = WORD(Mono ? 1 : From.BitsPerPixel());
    Info.bmiColors[1] = {255, 255, 255, 0};
    Copy = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  } else {
    Copy = CreateBitmap(W, H, 1, Mono ? 1 : 32, nullptr);
  }
  auto Target = LookupBitmap(Copy);
  if (!Target) return nullptr;
  TSurface& To = *Target->Surface;
  if (From.IsMono() && To.IsMono()) To.SetMonoColors(From.MonoColor(0), From.MonoColor(1));
  std::vector<std::uint32_t> Row(static_cast<std::size_t>(W));
  for (Integer Y = 0; Y < H; ++Y) {
    const Integer SY = Integer(Int64(Y) * From.Height() / H);
    for (Integer X = 0; X < W; ++X) {
      const std::uint32_t V = From.Pixel(Integer(Int64(X) * From.Width() / W), SY);
      Row[std::size_t(X)] =
          To.IsMono() && !From.IsMono() ? MonoPixelFromColorRef(ColorRefFromPixel(V)) : V;
    }
    To.WriteSpan(0, Y, W, Row.data());
  }
  if (Flags & LR_COPYDELETEORG) DeleteObject(Image);
  return Copy;
}

Integer GetDIBits(HDC DC, HBITMAP Bitmap, UINT StartScan, UINT Lines, void* Bits, BITMAPINFO* Info,
                  UINT Usage) {
  auto Object = LookupBitmap(Bitmap);
  if (!LookupDC(DC) || !Object || !Info || Usage != DIB_RGB_COLORS) return 0;
  const TSurface& S = *Object->Surface;
  BITMAPINFOHEADER& H = Info->bmiHeader;
  if (H.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  if (!Bits) {
    if (H.biBitCount == 0) {
      H.biWidth = S.Width();
      H.biHeight = S.Height();
      H.biPlanes = 1;
      H.biBitCount = WORD(S.IsMono() ? 1 : (S.Format() == TSurfaceFormat::Rgb24 ? 24 : 32));
      H.biCompression = BI_RGB;
    }
    H.biSizeImage = DWORD(DIBRowBytes(H.biWidth, H.biBitCount)) *
                    DWORD(H.biHeight < 0 ? -H.biHeight : H.biHeight);
    return S.Height();
  }
  if (!SupportedDIB(H) || H.biWidth != S.Width()) return 0;
  const bool TopDown = H.biHeight < 0;
  const Integer RowBytes = DIBRowBytes(S.Width(), H.biBitCount);
  if (H.biBitCount == 1) {
    Info->bmiColors[0] = RGBQUAD{};
    Info->bmiColors[1] = RGBQUAD{255, 255, 255, 0};
  }
  std::vector<std::uint32_t> Row(std::size_t(S.Width()));
  Integer Copied = 0;
  for (Int64 Scan = StartScan; Scan < Int64(StartScan) + Lines && Scan < S.Height(); ++Scan) {
    S.ReadSpan(0, RowOfScan(Integer(Scan), S.Height(), TopDown), S.Width(), Row.data());
    Byte* Out = static_cast<Byte*>(Bits) + std::size_t(Scan - StartScan) * std::size_t(RowBytes);
    std::memset(Out, 0, std::size_t(RowBytes));
    for (Integer X = 0; X < S.Width(); ++X) {
      const std::uint32_t V = Row[std::size_t(X)];
      if (H.biBitCount == 32) {
        std::memcpy(Out + 4 * X, &V, 4);
      } else if (H.biBitCount == 24) {
        Out[3 * X] = Byte(V);
        Out[3 * X + 1] = Byte(V >> 8);
        Out[3 * X + 2] = Byte(V >> 16);
      } else if (MonoPixelFromColorRef(ColorRefFromPixel(V))) {
        Out[X >> 3] |= Byte(0x80 >> (X & 7));
      }
    }
    ++Copied;
  }
  return Copied;
}

Integer SetDIBits(HDC DC, HBITMAP Bitmap, UINT StartScan, UINT Lines, const void* Bits,
                  const BITMAPINFO* Info, UINT Usage) {
  auto Object = LookupBitmap(Bitmap);
  if ((DC && !LookupDC(DC)) || !Object || Object->Stock || !Info || !Bits ||
      Usage != DIB_RGB_COLORS || !SupportedDIB(Info->bmiHeader))
    return 0;
  TSurface& S = *Object->Surface;
  const BITMAPINFOHEADER& H = Info->bmiHeader;
  const bool TopDown = H.biHeight < 0;
  const Integer Height = TopDown ? -H.biHeight : H.biHeight;
  const Integer RowBytes = DIBRowBytes(H.biWidth, H.biBitCount);
  const Integer Width = std::min(H.biWidth, S.Width());
  std::vector<std::uint32_t> Row(static_cast<std::size_t>(Width));
  Integer Copied = 0;
  for (Int64 Scan = StartScan; Scan < Int64(StartScan) + Lines && Scan < Height; ++Scan) {
    const Integer Y = RowOfScan(Integer(Scan), S.Height(), TopDown);
    const Byte* In =
        static_cast<const Byte*>(Bits) + std::size_t(Scan - StartScan) * std::size_t(RowBytes);
    for (Integer X = 0; X < Width; ++X) {
      std::uint32_t V;
      if (H.biBitCount == 32)
        std::memcpy(&V, In + 4 * X, 4);
      else if (H.biBitCount == 24)
        V = std::uint32_t(In[3 * X]) | (std::uint32_t(In[3 * X + 1]) << 8) |
            (std::uint32_t(In[3 * X + 2]) << 16);
      else
        V = PixelFromColorRef(TableColor(Info->bmiColors[(In[X >> 3] >> (7 - (X & 7))) & 1]));
      if (S.IsMono()) V = MonoPixelFromColorRef(ColorRefFromPixel(V));
      Row[std::size_t(X)] = V;
    }
    if (Y >= 0 && Y < S.Height()) S.WriteSpan(0, Y, Width, Row.data());
    ++Copied;
  }
  return Copied;
}

Integer StretchDIBits(HDC DC, Integer X, Integer Y, Integer Width, Integer Height, Integer SourceX,
                      Integer SourceY, Integer SourceWidth, Integer SourceHeight, const void* Bits,
                      const BITMAPINFO* Info, UINT Usage, DWORD Rop) {
  if (!LookupDC(DC) || !Bits || !Info || Usage != DIB_RGB_COLORS || !SupportedDIB(Info->bmiHeader))
    return 0;
  const BITMAPINFOHEADER& H = Info->bmiHeader;
  const bool TopDown = H.biHeight < 0;
  const Integer ImageHeight = TopDown ? -H.biHeight : H.biHeight;
  // A temporary bitmap of the whole image, drawn from a memory DC.
  void* Pixels = nullptr;
  HBITMAP Image = CreateDIBSection(DC, Info, Usage, &Pixels, nullptr, 0);
  if (!Image) return 0;
  std::memcpy(Pixels, Bits, std::size_t(DIBRowBytes(H.biWidth, H.biBitCount)) * ImageHeight);
  HDC Source = CreateCompatibleDC(DC);
  HGDIOBJ Old = SelectObject(Source, Image);
  // Mono images keep the DC's text and background colours for their bits.
  SetTextColor(Source, GetTextColor(DC));
  SetBkColor(Source, GetBkColor(DC));
  const Integer Top = TopDown ? SourceY : ImageHeight - SourceY - SourceHeight;
  const BOOL Done =
      StretchBlt(DC, X, Y, Width, Height, Source, SourceX, Top, SourceWidth, SourceHeight, Rop);
  SelectObject(Source, Old);
  DeleteDC(Source);
  DeleteObject(Image);
  return Done ? std::abs(SourceHeight) : 0;
}

Integer SetDIBitsToDevice(HDC DC, Integer X, Integer Y, DWORD Width, DWORD Height, Integer SourceX,
                          Integer SourceY, UINT StartScan, UINT Lines, const void* Bits,
                          const BITMAPINFO* Info, UINT Usage) {
  if (!Info || StartScan != 0 || Width > 0x7FFFFFFF || Height > 0x7FFFFFFF) return 0;
  const Integer ImageHeight = std::abs(Info->bmiHeader.biHeight);
  if (Lines < UINT(ImageHeight)) return 0;
  return StretchDIBits(DC, X, Y, Integer(Width), Integer(Height), SourceX, SourceY, Integer(Width),
                       Integer(Height), Bits, Info, Usage, SRCCOPY)
             ? ImageHeight
             : 0;
}

HBITMAP CreateTopDownDib(Integer Width, Integer Height, Integer Bits) {
  BITMAPINFO Info{};
  Info.bmiHeader.biWidth = Width;
  Info.bmiHeader.biHeight = -Height;
  Info.bmiHeader.biBitCount = WORD(Bits);
  Info.bmiColors[1] = RGBQUAD{255, 255, 255, 0};
  void* Pixels = nullptr;
  return CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Pixels, nullptr, 0);
}
