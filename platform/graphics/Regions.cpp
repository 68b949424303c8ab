#include "platform/graphics/Regions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/graphics/GdiInternals.h"

namespace {

Integer ClampCoordinate(Int64 V) {
  return Integer(std::clamp<Int64>(V, -RegionCoordinateLimit, RegionCoordinateLimit));
}

} // namespace

namespace {

// Sorts and merges the pairs of the Count values at X in place; answers how
// many values are left.
std::size_t NormaliseSpanPairs(Integer* X, std::size_t Count) {
  const std::size_t N = Count / 2;
  if (N <= 1) return N == 1 && X[0] < X[1] ? 2 : 0;
  TSmallVector<std::pair<Integer, Integer>, 16> Spans;
  Spans.reserve(N);
  for (std::size_t I = 0; I < N; ++I)
    if (X[2 * I] < X[2 * I + 1]) Spans.emplace_back(X[2 * I], X[2 * I + 1]);
  std::sort(Spans.begin(), Spans.end());
  std::size_t Out = 0;
  for (const auto& [L, R] : Spans) {
    if (Out > 0 && L <= X[Out - 1]) {
      X[Out - 1] = std::max(X[Out - 1], R);
    } else {
      X[Out++] = L;
      X[Out++] = R;
    }
  }
  return Out;
}

} // namespace

void NormaliseSpans(std::vector<Integer>& X) {
  X.resize(NormaliseSpanPairs(X.data(), X.size()));
}

void NormaliseSpans(TRegionSpans& X) {
  X.resize(NormaliseSpanPairs(X.data(), X.size()));
}

namespace {

// The edges of a combination's bands; most regions of a paint have few.
using TBandEdges = TSmallVector<Integer, 16>;

void SortUnique(TBandEdges& Ys) {
  if (!std::is_sorted(Ys.begin(), Ys.end())) std::sort(Ys.begin(), Ys.end());
  Ys.erase(std::unique(Ys.begin(), Ys.end()), Ys.end());
}

// The band edges of A and B in order, each once. Each list is in order
// already, so they are merged, not sorted.
void MergeBandEdges(const TRegionData::TBands& A, const TRegionData::TBands& B, TBandEdges& Ys) {
  const auto Edge = [](const TRegionData::TBands& Bands, std::size_t K) {
    return K % 2 ? Bands[K / 2].Bottom : Bands[K / 2].Top;
  };
  const std::size_t NA = 2 * A.size(), NB = 2 * B.size();
  Ys.reserve(NA + NB);
  std::size_t I = 0, J = 0;
  while (I < NA || J < NB) {
    const bool FromA = J == NB || (I < NA && Edge(A, I) <= Edge(B, J));
    const Integer Y = FromA ? Edge(A, I++) : Edge(B, J++);
    if (Ys.empty() || Ys.back() != Y) Ys.push_back(Y);
  }
}

bool BoxesOverlap(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

bool ApplyMode(Integer Mode, bool A, bool B) {
  switch (Mode) {
  case RGN_AND:
    return A && B;
  case RGN_OR:
    return A || B;
  case RGN_XOR:
    return A != B;
  case RGN_DIFF:
    return A && !B;
  default:
    return A;
  }
}

TRegionSpans CombineSpans(const TRegionSpans& A, const TRegionSpans& B, Integer Mode) {
  TRegionSpans Out;
  std::size_t I = 0, J = 0;
  bool InA = false, InB = false, InOut = false;
  while (I < A.size() || J < B.size()) {
    const Integer At = std::min(I < A.size() ? A[I] : INT32_MAX, J < B.size() ? B[J] : INT32_MAX);
    while (I < A.size() && A[I] == At) {
      InA = !InA;
      ++I;
    }
    while (J < B.size() && B[J] == At) {
      InB = !InB;
      ++J;
    }
    const bool Now = ApplyMode(Mode, InA, InB);
    if (Now != InOut) {
      Out.push_back(At);
      InOut = Now;
    }
  }
  return Out;
}

// Span of the ellipse inscribed in a W x H box on row J (0-based), as the
// offset of its first pixel from the box's left; -1 when the row is empty.
// A pixel is inside when its centre lies in the ellipse through the box.
Integer EllipseRowInset(Int64 W, Int64 H, Int64 J) {
  // (2x + 1 - W)^2 * H^2 + (2J + 1 - H)^2 * W^2 <= W^2 * H^2
  const __int128 DY = 2 * J + 1 - H;
  const __int128 Rest = __int128(W) * W * H * H - DY * DY * W * W;
  if (Rest < 0) return -1;
  // Largest |2x + 1 - W| = D with D^2 H^2 <= Rest.
  const __int128 H2 = __int128(H) * H;
  Int64 D = Int64(std::sqrt(double(Rest) / double(H2)));
  while (D > 0 && __int128(D) * D * H2 > Rest)
    --D;
  while (__int128(D + 1) * (D + 1) * H2 <= Rest)
    ++D;
  // Pixels x with |2x + 1 - W| <= D; the nearest centre is 0 (odd W) or 1 away.
  if (D < (W % 2 == 0 ? 1 : 0)) return -1;
  const Int64 First = (W - D) / 2;
  return Integer(First);
}

} // namespace

// ---- TRegionData ----

void TRegionData::Append(Integer Top, Integer Bottom, TRegionSpans&& X) {
  if (X.empty() || Top >= Bottom) return;
  if (!FBands.empty() && FBands.back().Bottom == Top && FBands.back().X == X) {
    FBands.back().Bottom = Bottom;
    return;
  }
  FBands.push_back(TBand{Top, Bottom, std::move(X)});
}

TRegionData TRegionData::FromRect(const TRect& Rect) {
  TRegionData R;
  const Integer L = ClampCoordinate(std::min(Rect.Left, Rect.Right));
  const Integer Rt = ClampCoordinate(std::max(Rect.Left, Rect.Right));
  const Integer T = ClampCoordinate(std::min(Rect.Top, Rect.Bottom));
  const Integer B = ClampCoordinate(std::max(Rect.Top, Rect.Bottom));
  if (L < Rt && T < B) R.FBands.push_back(TBand{T, B, {L, Rt}});
  return R;
}

[[gnu::hot]] TRect TRegionData::HeldRect(const TRect& Rect) {
  // Mostly a rectangle in order and in range already: as it is.
  if (Rect.Left < Rect.Right && Rect.Top < Rect.Bottom && Rect.Left >= -RegionCoordinateLimit &&
      Rect.Top >= -RegionCoordinateLimit && Rect.Right <= RegionCoordinateLimit &&
      Rect.Bottom <= RegionCoordinateLimit)
    return Rect;
  const TRect R{ClampCoordinate(std::min(Rect.Left, Rect.Right)),
                ClampCoordinate(std::min(Rect.Top, Rect.Bottom)),
                ClampCoordinate(std::max(Rect.Left, Rect.Right)),
                ClampCoordinate(std::max(Rect.Top, Rect.Bottom))};
  return R.Left < R.Right && R.Top < R.Bottom ? R : TRect{};
}

void TRegionData::AssignRect(const TRect& Rect) {
  const TRect R = HeldRect(Rect);
  if (R.Left == R.Right) {
    FBands.clear();
  } else if (FBands.size() == 1 && FBands[0].X.size() == 2) {
    FBands[0].Top = R.Top, FBands[0].Bottom = R.Bottom;
    FBands[0].X[0] = R.Left, FBands[0].X[1] = R.Right;
  } else {
    FBands.clear();
    FBands.push_back(TBand{R.Top, R.Bottom, {R.Left, R.Right}});
  }
}

TRegionData TRegionData::FromRows(Integer Top, std::vector<std::vector<Integer>>& Rows) {
  TRegionData R;
  for (std::size_t I = 0; I < Rows.size(); ++I) {
    NormaliseSpans(Rows[I]);
    R.Append(Top + Integer(I), Top + Integer(I) + 1, TRegionSpans(Rows[I].begin(), Rows[I].end()));
  }
  return R;
}

TRegionData TRegionData::FromRects(std::vector<TRect> Rects) {
  TBandEdges Ys;
  Ys.reserve(2 * Rects.size());
  for (TRect& R : Rects) {
    R = TRect{
        ClampCoordinate(std::min(R.Left, R.Right)), ClampCoordinate(std::min(R.Top, R.Bottom)),
        ClampCoordinate(std::max(R.Left, R.Right)), ClampCoordinate(std::max(R.Top, R.Bottom))};
    Ys.push_back(R.Top);
    Ys.push_back(R.Bottom);
  }
  std::erase_if(Rects, [](const TRect& R) { return R.Left >= R.Right || R.Top >= R.Bottom; });
  // A shape made row by row, each row below the last: its bands as they come.
  if (std::adjacent_find(Rects.begin(), Rects.end(), [](const TRect& A, const TRect& B) {
        return B.Top < A.Bottom;
      }) == Rects.end()) {
    TRegionData Result;
    for (const TRect& R : Rects)
      Result.Append(R.Top, R.Bottom, TRegionSpans{R.Left, R.Right});
    return Result;
  }
  const auto ByTop = [](const TRect& A, const TRect& B) { return A.Top < B.Top; };
  // Shapes made row by row come in order.
  if (!std::is_sorted(Rects.begin(), Rects.end(), ByTop))
    std::sort(Rects.begin(), Rects.end(), ByTop);
  SortUnique(Ys);
  // Each band between neighbouring edges joins the spans of the rectangles
  // then under way; a rectangle joins at its top and leaves past its bottom.
  TRegionData Result;
  TSmallVector<TRect, 8> Active;
  std::size_t Next = 0;
  for (std::size_t I = 0; I + 1 < Ys.size(); ++I) {
    const Integer Top = Ys[I], Bottom = Ys[I + 1];
    Active.erase(std::remove_if(Active.begin(), Active.end(),
                                [&](const TRect& R) { return R.Bottom <= Top; }),
                 Active.end());
    while (Next < Rects.size() && Rects[Next].Top <= Top)
      Active.push_back(Rects[Next++]);
    TRegionSpans X;
    X.reserve(2 * Active.size());
    for (const TRect& R : Active) {
      X.push_back(R.Left);
      X.push_back(R.Right);
    }
    NormaliseSpans(X);
    Result.Append(Top, Bottom, std::move(X));
  }
  return Result;
}

TRegionData TRegionData::Combine(const TRegionData& A, const TRegionData& B, Integer Mode) {
  if (Mode == RGN_COPY) return A;
  // Painting cuts and clips mostly with nothing or with shapes apart.
  if (A.IsEmpty() || B.IsEmpty()) {
    if (Mode == RGN_AND) return {};
    return A.IsEmpty() && Mode != RGN_DIFF ? B : A;
  }
  if ((Mode == RGN_AND || Mode == RGN_DIFF) && !BoxesOverlap(A.Bounds(), B.Bounds()))
    return Mode == RGN_AND ? TRegionData() : A;
  TBandEdges Ys;
  MergeBandEdges(A.FBands, B.FBands, Ys);
  TRegionData R;
  static const TRegionSpans None;
  std::size_t IA = 0, IB = 0;
  for (std::size_t K = 0; K + 1 < Ys.size(); ++K) {
    const Integer Y0 = Ys[K], Y1 = Ys[K + 1];
    while (IA < A.FBands.size() && A.FBands[IA].Bottom <= Y0)
      ++IA;
    while (IB < B.FBands.size() && B.FBands[IB].Bottom <= Y0)
      ++IB;
    const bool HasA = IA < A.FBands.size() && A.FBands[IA].Top <= Y0;
    const bool HasB = IB < B.FBands.size() && B.FBands[IB].Top <= Y0;
    if (!HasA && !HasB) continue;
    R.Append(Y0, Y1,
             CombineSpans(HasA ? A.FBands[IA].X : None, HasB ? B.FBands[IB].X : None, Mode));
  }
  return R;
}

Integer TRegionData::Type() const {
  if (FBands.empty()) return NULLREGION;
  return FBands.size() == 1 && FBands[0].X.size() == 2 ? SIMPLEREGION : COMPLEXREGION;
}

TRect TRegionData::BandsBounds() const {
  if (FBands.empty()) return {};
  TRect R{INT32_MAX, FBands.front().Top, INT32_MIN, FBands.back().Bottom};
  for (const auto& Band : FBands) {
    R.Left = std::min(R.Left, Band.X.front());
    R.Right = std::max(R.Right, Band.X.back());
  }
  return R;
}

const TRegionData::TBand* TRegionData::BandAt(Integer Y) const {
  auto It = std::upper_bound(FBands.begin(), FBands.end(), Y,
                             [](Integer V, const TBand& Band) { return V < Band.Bottom; });
  if (It == FBands.end() || It->Top > Y) return nullptr;
  return &*It;
}

bool TRegionData::Contains(Integer X, Integer Y) const {
  const TBand* Band = BandAt(Y);
  if (!Band) return false;
  auto It = std::upper_bound(Band->X.begin(), Band->X.end(), X);
  return ((It - Band->X.begin()) & 1) != 0;
}

namespace {

TRect NormalisedRect(const TRect& R) {
  return {std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
          std::max(R.Top, R.Bottom)};
}

} // namespace

bool TRegionData::Overlaps(const TRect& Rect) const {
  const TRect R = NormalisedRect(Rect);
  if (R.Left == R.Right || R.Top == R.Bottom) return false;
  auto Band = std::upper_bound(FBands.begin(), FBands.end(), R.Top,
                               [](Integer Y, const TBand& B) { return Y < B.Bottom; });
  for (; Band != FBands.end() && Band->Top < R.Bottom; ++Band)
    for (std::size_t I = 0; I + 1 < Band->X.size() && Band->X[I] < R.Right; I += 2)
      if (Band->X[I + 1] > R.Left) return true;
  return false;
}

bool TRegionData::Covers(const TRect& Rect) const {
  auto Band = std::upper_bound(FBands.begin(), FBands.end(), Rect.Top,
                               [](Integer Y, const TBand& B) { return Y < B.Bottom; });
  // Bands touching one another from Rect's top to its bottom, each with a
  // span across it.
  for (Integer Y = Rect.Top; Y < Rect.Bottom; Y = Band->Bottom, ++Band) {
    if (Band == FBands.end() || Band->Top > Y) return false;
    std::size_t I = 0;
    while (I + 1 < Band->X.size() && Band->X[I + 1] < Rect.Right)
      I += 2;
    if (I + 1 >= Band->X.size() || Band->X[I] > Rect.Left) return false;
  }
  return true;
}

TRegionData TRegionData::Clipped(const TRect& Rect) const {
  TRegionData Out;
  const Integer L = ClampCoordinate(std::min(Rect.Left, Rect.Right));
  const Integer R = ClampCoordinate(std::max(Rect.Left, Rect.Right));
  const Integer Top = ClampCoordinate(std::min(Rect.Top, Rect.Bottom));
  const Integer Bottom = ClampCoordinate(std::max(Rect.Top, Rect.Bottom));
  if (L >= R || Top >= Bottom) return Out;
  if (IsRect()) {
    // Mostly a window's visible part cut to a rectangle: no band walk.
    if (IsEmpty()) return Out;
    const TBand& Only = FBands[0];
    const Integer Left = std::max(Only.X[0], L), Right = std::min(Only.X[1], R);
    if (Left < Right)
      Out.Append(std::max(Only.Top, Top), std::min(Only.Bottom, Bottom), {Left, Right});
    return Out;
  }
  // A window's shape cut to a rectangle around it (its client, the surface):
  // nothing to cut.
  const TRect Box = BandsBounds();
  if (Box.Left >= L && Box.Top >= Top && Box.Right <= R && Box.Bottom <= Bottom) return *this;
  auto Band = std::upper_bound(FBands.begin(), FBands.end(), Top,
                               [](Integer Y, const TBand& B) { return Y < B.Bottom; });
  for (; Band != FBands.end() && Band->Top < Bottom; ++Band) {
    TRegionSpans X;
    X.reserve(Band->X.size());
    for (std::size_t I = 0; I + 1 < Band->X.size() && Band->X[I] < R; I += 2)
      if (Band->X[I + 1] > L) {
        X.push_back(std::max(Band->X[I], L));
        X.push_back(std::min(Band->X[I + 1], R));
      }
    Out.Append(std::max(Band->Top, Top), std::min(Band->Bottom, Bottom), std::move(X));
  }
  return Out;
}

void TRegionData::Offset(Integer DX, Integer DY) {
  for (auto& Band : FBands) {
    Band.Top += DY;
    Band.Bottom += DY;
    for (auto& X : Band.X)
      X += DX;
  }
}

std::vector<TRect> TRegionData::Rects() const {
  std::vector<TRect> Out;
  for (const auto& Band : FBands)
    for (std::size_t I = 0; I + 1 < Band.X.size(); I += 2)
      Out.push_back({Band.X[I], Band.Top, Band.X[I + 1], Band.Bottom});
  return Out;
}

TRegionData TRegionData::Eroded(Integer DX, Integer DY) const {
  TRegionData R = *this;
  for (Integer D = 1; D <= DX; ++D)
    for (Integer Sign : {-1, 1}) {
      TRegionData Shifted = *this;
      Shifted.Offset(Sign * D, 0);
      R = Combine(R, Shifted, RGN_AND);
    }
  for (Integer D = 1; D <= DY; ++D)
    for (Integer Sign : {-1, 1}) {
      TRegionData Shifted = *this;
      Shifted.Offset(0, Sign * D);
      R = Combine(R, Shifted, RGN_AND);
    }
  return R;
}

// ---- Shapes ----

TRegionData EllipseRegion(const TRect& Box) {
  const Integer L = std::min(Box.Left, Box.Right), R = std::max(Box.Left, Box.Right);
  const Integer T = std::min(Box.Top, Box.Bottom), B = std::max(Box.Top, Box.Bottom);
  const Int64 W = Int64(R) - L, H = Int64(B) - T;
  if (W <= 0 || H <= 0 || H > RegionRowLimit) return {};
  std::vector<std::vector<Integer>> Rows(static_cast<std::size_t>(H));
  for (Int64 J = 0; J < H; ++J) {
    const Integer Inset = EllipseRowInset(W, H, J);
    if (Inset >= 0 && Inset * 2 < W)
      Rows[std::size_t(J)] = {Integer(L + Inset), Integer(R - Inset)};
  }
  return TRegionData::FromRows(T, Rows);
}

TRegionData RoundRectRegion(const TRect& Box, Integer EllipseWidth, Integer EllipseHeight) {
  const Integer L = std::min(Box.Left, Box.Right), R = std::max(Box.Left, Box.Right);
  const Integer T = std::min(Box.Top, Box.Bottom), B = std::max(Box.Top, Box.Bottom);
  const Int64 W = Int64(R) - L, H = Int64(B) - T;
  if (W <= 0 || H <= 0 || H > RegionRowLimit) return {};
  const Int64 EW = std::clamp<Int64>(std::abs(Int64(EllipseWidth)), 0, W);
  const Int64 EH = std::clamp<Int64>(std::abs(Int64(EllipseHeight)), 0, H);
  if (EW < 2 || EH < 2) return TRegionData::FromRect({L, T, R, B});
  std::vector<std::vector<Integer>> Rows(static_cast<std::size_t>(H));
  for (Int64 J = 0; J < H; ++J) {
    Int64 Inset = 0;
    if (J < EH / 2)
      Inset = EllipseRowInset(EW, EH, J);
    else if (H - 1 - J < EH / 2)
      Inset = EllipseRowInset(EW, EH, EH - 1 - (H - 1 - J));
    if (Inset >= 0 && Inset * 2 < W)
      Rows[std::size_t(J)] = {Integer(L + Inset), Integer(R - Inset)};
  }
  return TRegionData::FromRows(T, Rows);
}

TRegionData PolygonRegion(const TPoint* Points, const Integer* Counts, Integer PolygonCount,
                          Integer FillMode,
                          const std::optional<std::pair<Integer, Integer>>& RowRange) {
  struct TEdge {
    double X0, Y0, X1, Y1;
    Integer Direction;
  };
  std::vector<TEdge> Edges;
  Int64 MinY = INT64_MAX, MaxY = INT64_MIN;
  const TPoint* P = Points;
  for (Integer K = 0; K < PolygonCount; ++K) {
    const Integer N = Counts[K];
    for (Integer I = 0; I < N; ++I) {
      const TPoint A = P[I], B = P[(I + 1) % N];
      MinY = std::min<Int64>(MinY, A.Y);
      MaxY = std::max<Int64>(MaxY, A.Y);
      if (A.Y == B.Y) continue;
      if (A.Y < B.Y)
        Edges.push_back({double(A.X), double(A.Y), double(B.X), double(B.Y), 1});
      else
        Edges.push_back({double(B.X), double(B.Y), double(A.X), double(A.Y), -1});
    }
    P += N;
  }
  if (Edges.empty()) return {};
  if (RowRange) {
    MinY = std::max<Int64>(MinY, RowRange->first);
    MaxY = std::min<Int64>(MaxY, RowRange->second);
  }
  if (MaxY <= MinY || MaxY - MinY > RegionRowLimit) return {};
  std::vector<std::vector<Integer>> Rows(static_cast<std::size_t>(MaxY - MinY));
  std::vector<std::pair<double, Integer>> Crossings;
  for (Int64 Y = MinY; Y < MaxY; ++Y) {
    // Pixels are sampled at their integer points: edges on the top and left
    // belong to the polygon, those on the right and bottom do not.
    const double SampleY = double(Y);
    Crossings.clear();
    for (const TEdge& E : Edges)
      if (SampleY >= E.Y0 && SampleY < E.Y1)
        Crossings.emplace_back(E.X0 + (SampleY - E.Y0) * (E.X1 - E.X0) / (E.Y1 - E.Y0),
                               E.Direction);
    std::sort(Crossings.begin(), Crossings.end());
    auto& Row = Rows[std::size_t(Y - MinY)];
    Integer Winding = 0;
    for (std::size_t I = 0; I + 1 < Crossings.size(); ++I) {
      Winding += Crossings[I].second;
      const bool Inside = FillMode == WINDING ? Winding != 0 : (I % 2) == 0;
      if (!Inside) continue;
      // Columns in [xl, xr).
      const double XL = std::ceil(Crossings[I].first);
      const double XR = std::ceil(Crossings[I + 1].first);
      if (XL < XR) {
        Row.push_back(ClampCoordinate(Int64(XL)));
        Row.push_back(ClampCoordinate(Int64(XR)));
      }
    }
  }
  return TRegionData::FromRows(Integer(MinY), Rows);
}

// ---- Platform calls ----

namespace {

HRGN NewRegion(TRegionData Data) {
  auto Object = std::make_shared<TRegionObject>();
  Object->Data = std::move(Data);
  return static_cast<HRGN>(GdiInsert(Object));
}

} // namespace

HRGN CreateRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return NewRegion(TRegionData::FromRect({Left, Top, Right, Bottom}));
}

HRGN CreateRectRgnIndirect(const RECT* Rect) {
  return Rect ? CreateRectRgn(Rect->Left, Rect->Top, Rect->Right, Rect->Bottom) : nullptr;
}

HRGN CreateRoundRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom,
                        Integer EllipseWidth, Integer EllipseHeight) {
  return NewRegion(RoundRectRegion({ClampCoordinate(Left), ClampCoordinate(Top),
                                    ClampCoordinate(Right), ClampCoordinate(Bottom)},
                                   EllipseWidth, EllipseHeight));
}

HRGN CreateEllipticRgn(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return NewRegion(EllipseRegion({ClampCoordinate(Left), ClampCoordinate(Top),
                                  ClampCoordinate(Right), ClampCoordinate(Bottom)}));
}

HRGN CreateEllipticRgnIndirect(const RECT* Rect) {
  return Rect ? CreateEllipticRgn(Rect->Left, Rect->Top, Rect->Right, Rect->Bottom) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* Points, Integer Count, Integer FillMode) {
  return CreatePolyPolygonRgn(Points, &Count, 1, FillMode);
}

HRGN CreatePolyPolygonRgn(const POINT* Points, const Integer* Counts, Integer PolygonCount,
                          Integer FillMode) {
  if (!Points || !Counts || PolygonCount <= 0 || (FillMode != ALTERNATE && FillMode != WINDING))
    return nullptr;
  std::vector<TPoint> Clamped;
  for (Integer K = 0; K < PolygonCount; ++K) {
    if (Counts[K] < 2) return nullptr;
    for (Integer I = 0; I < Counts[K]; ++I) {
      const TPoint& P = Points[Clamped.size()];
      Clamped.push_back({ClampCoordinate(P.X), ClampCoordinate(P.Y)});
    }
  }
  return NewRegion(PolygonRegion(Clamped.data(), Counts, PolygonCount, FillMode, std::nullopt));
}

Integer CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, Integer Mode) {
  auto D = LookupRegion(Dest);
  auto A = LookupRegion(Src1);
  if (!D || !A || Mode < RGN_AND || Mode > RGN_COPY) return ERROR;
  if (Mode == RGN_COPY) {
    D->Data = A->Data;
    return D->Data.Type();
  }
  auto B = LookupRegion(Src2);
  if (!B) return ERROR;
  D->Data = TRegionData::Combine(A->Data, B->Data, Mode);
  return D->Data.Type();
}

Integer OffsetRgn(HRGN Region, Integer DX, Integer DY) {
  auto R = LookupRegion(Region);
  if (!R) return ERROR;
  if (!R->Data.IsEmpty()) {
    const TRect B = R->Data.Bounds();
    auto Fits = [](Int64 V) { return V >= -RegionCoordinateLimit && V <= RegionCoordinateLimit; };
    if (!Fits(Int64(B.Left) + DX) || !Fits(Int64(B.Right) + DX) || !Fits(Int64(B.Top) + DY) ||
        !Fits(Int64(B.Bottom) + DY))
      return ERROR;
    R->Data.Offset(DX, DY);
  }
  return R->Data.Type();
}

BOOL EqualRgn(HRGN A, HRGN B) {
  auto RA = LookupRegion(A);
  auto RB = LookupRegion(B);
  if (!RA || !RB) return ERROR;
  return RA->Data == RB->Data ? 1 : 0;
}

BOOL PtInRegion(HRGN Region, Integer X, Integer Y) {
  auto R = LookupRegion(Region);
  return R && R->Data.Contains(X, Y) ? 1 : 0;
}

BOOL RectInRegion(HRGN Region, const RECT* Rect) {
  auto R = LookupRegion(Region);
  return R && Rect && R->Data.Overlaps(*Rect) ? 1 : 0;
}

Integer GetRgnBox(HRGN Region, RECT* Box) {
  auto R = LookupRegion(Region);
  if (!R || !Box) return ERROR;
  *Box = R->Data.Bounds();
  return R->Data.Type();
}

BOOL SetRectRgn(HRGN Region, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  auto R = LookupRegion(Region);
  if (!R) return 0;
  R->Data = TRegionData::FromRect({Left, Top, Right, Bottom});
  return 1;
}

DWORD GetRegionData(HRGN Region, DWORD Size, RGNDATA* Data) {
  auto R = LookupRegion(Region);
  if (!R) return 0;
  const std::vector<TRect> Rects = R->Data.Rects();
  const DWORD Needed = DWORD(sizeof(RGNDATAHEADER) + Rects.size() * sizeof(RECT));
  if (!Data) return Needed;
  if (Size < Needed) return 0;
  RGNDATAHEADER Header;
  Header.nCount = DWORD(Rects.size());
  Header.nRgnSize = DWORD(Rects.size() * sizeof(RECT));
  Header.rcBound = R->Data.Bounds();
  std::memcpy(static_cast<void*>(Data), &Header, sizeof Header);
  if (!Rects.empty())
    std::memcpy(reinterpret_cast<char*>(Data) + sizeof Header, Rects.data(),
                Rects.size() * sizeof(RECT));
  return Needed;
}

HRGN ExtCreateRegion(const XFORM* Transform, DWORD Size, const RGNDATA* Data) {
  if (Transform || !Data || Size < sizeof(RGNDATAHEADER)) return nullptr;
  RGNDATAHEADER Header;
  std::memcpy(&Header, static_cast<const void*>(Data), sizeof Header);
  if (Header.dwSize != sizeof(RGNDATAHEADER) || Header.iType != RDH_RECTANGLES ||
      Header.nCount > (Size - sizeof Header) / sizeof(RECT))
    return nullptr;
  std::vector<TRect> Rects(Header.nCount);
  for (DWORD I = 0; I < Header.nCount; ++I) {
    RECT Rect;
    std::memcpy(&Rect, reinterpret_cast<const char*>(Data) + sizeof Header + I * sizeof(RECT),
                sizeof Rect);
    Rects[I] = TRect{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
  }
  return NewRegion(TRegionData::FromRects(std::move(Rects)));
}
