#include "platform/graphics/FrameControls.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiInternals.h"
#include "platform/graphics/Raster.h"

namespace {

// ---- Small drawing helpers in logical coordinates ----

void Fill(HDC DC, Integer L, Integer T, Integer R, Integer B, Integer SysColor) {
  if (L >= R || T >= B) return;
  const RECT Rect{L, T, R, B};
  FillRect(DC, &Rect, GetSysColorBrush(SysColor));
}

void Fill(HDC DC, const TRect& R, Integer SysColor) {
  Fill(DC, R.Left, R.Top, R.Right, R.Bottom, SysColor);
}

// Single pixels in system colours, as SetPixelV sets them, with the DC, its
// surface, origin and drawable area looked up once: a checker or a glyph
// sets dozens of them, and the look-ups cost more than the pixels.
class TDots {
public:
  explicit TDots(HDC DC) {
    TDCObject* Context = LookupDC(DC);
    FSurface = Context ? Context->Surface() : nullptr;
    if (!FSurface) return;
    FDC = Context;
    FArea = &Context->DrawableArea();
    FOrigin = Context->ToSurface(0, 0);
    if (FArea->IsRect()) FBox = FArea->Bounds();
  }
  std::uint32_t PixelOf(Integer SysColor) const {
    return FDC ? DevicePixel(*FDC, GetSysColor(SysColor)) : 0;
  }
  void Put(Integer X, Integer Y, std::uint32_t Pixel) const {
    if (!FSurface) return;
    if (FBox) {
      // Out-of-range sums fall outside the box, as saturated ones would.
      const Int64 SX = Int64(X) + FOrigin.X, SY = Int64(Y) + FOrigin.Y;
      if (SX >= FBox->Left && SX < FBox->Right && SY >= FBox->Top && SY < FBox->Bottom)
        FSurface->SetPixel(Integer(SX), Integer(SY), Pixel);
      return;
    }
    const TPoint P = FDC->ToSurface(X, Y);
    if (FArea->Contains(P.X, P.Y)) FSurface->SetPixel(P.X, P.Y, Pixel);
  }
  void operator()(Integer X, Integer Y, Integer SysColor) const { Put(X, Y, PixelOf(SysColor)); }

private:
  TDCObject* FDC = nullptr;
  TSurface* FSurface = nullptr;
  const TRegionData* FArea = nullptr;
  TPoint FOrigin;
  std::optional<TRect> FBox;
};

// A two-pixel checker of two system colours over a rectangle.
void FillChecker(HDC DC, const TRect& R, Integer First, Integer Second) {
  const TDots Dot(DC);
  const std::uint32_t Even = Dot.PixelOf(First), Odd = Dot.PixelOf(Second);
  for (Integer Y = R.Top; Y < R.Bottom; ++Y)
    for (Integer X = R.Left; X < R.Right; ++X)
      Dot.Put(X, Y, ((X - R.Left) + (Y - R.Top)) % 2 == 0 ? Even : Odd);
}

// Paints rectangles given in coordinates relative to (X, Y).
void FillRects(HDC DC, const std::vector<TRect>& Rects, Integer X, Integer Y, Integer SysColor) {
  for (const TRect& R : Rects)
    Fill(DC, R.Left + X, R.Top + Y, R.Right + X, R.Bottom + Y, SysColor);
}

// ---- Edges ----

struct TEdgeColors {
  Integer TopLeft;
  Integer BottomRight;
};

std::optional<TEdgeColors> OuterColors(UINT Edge, UINT Flags) {
  if (!(Edge & BDR_OUTER)) return std::nullopt;
  if (Flags & BF_MONO) return TEdgeColors{COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
  if (Flags & BF_FLAT) return TEdgeColors{COLOR_BTNSHADOW, COLOR_BTNSHADOW};
  const bool Soft = Flags & BF_SOFT;
  // Both outer kinds at once draw as raised.
  if (Edge & BDR_RAISEDOUTER)
    return TEdgeColors{Soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
  return TEdgeColors{Soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
}

std::optional<TEdgeColors> InnerColors(UINT Edge, UINT Flags) {
  if (!(Edge & BDR_INNER)) return std::nullopt;
  if (Flags & BF_MONO) return TEdgeColors{COLOR_WINDOW, COLOR_WINDOW};
  if (Flags & BF_FLAT) return TEdgeColors{COLOR_BTNFACE, COLOR_BTNFACE};
  const bool Soft = Flags & BF_SOFT;
  if (Edge & BDR_RAISEDINNER)
    return TEdgeColors{Soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
  return TEdgeColors{Soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

// One one-pixel border on the sides in Flags. The bottom-right colour owns
// the top-right and bottom-left corners.
[[gnu::hot]] void Border(HDC DC, TRect& R, const TEdgeColors& C, UINT Flags) {
  if (R.Left >= R.Right || R.Top >= R.Bottom) return;
  const bool L = Flags & BF_LEFT, T = Flags & BF_TOP, Rt = Flags & BF_RIGHT, B = Flags & BF_BOTTOM;
  if (T) Fill(DC, R.Left, R.Top, R.Right - (Rt ? 1 : 0), R.Top + 1, C.TopLeft);
  if (L) Fill(DC, R.Left, R.Top, R.Left + 1, R.Bottom - (B ? 1 : 0), C.TopLeft);
  if (Rt) Fill(DC, R.Right - 1, R.Top, R.Right, R.Bottom, C.BottomRight);
  if (B) Fill(DC, R.Left, R.Bottom - 1, R.Right, R.Bottom, C.BottomRight);
  R.Left += L ? 1 : 0;
  R.Top += T ? 1 : 0;
  R.Right -= Rt ? 1 : 0;
  R.Bottom -= B ? 1 : 0;
}

// Diagonal edges over the square at the rectangle's top-left: the outer line
// runs between two opposite corners, the inner one beside it towards the
// interior (the triangle away from the corner the flags name). Out of line:
// the straight edges every control draws keep their code together.
[[gnu::noinline]] void DiagonalEdge(HDC DC, const TRect& R, UINT Edge, UINT Flags) {
  const Integer Side = std::min(R.Width(), R.Height());
  const bool Top = Flags & BF_TOP, Right = Flags & BF_RIGHT;
  const bool Left = Flags & BF_LEFT, Bottom = Flags & BF_BOTTOM;
  if (Side <= 0 || (Top == Bottom && Left == Right)) return;
  // Distance of a square pixel from the outer line, positive towards the interior.
  auto Distance = [&](Integer X, Integer Y) {
    if (Top && Right) return X + Y - (Side - 1);
    if (Top && Left) return Y - X;
    if (Bottom && Left) return (Side - 1) - (X + Y);
    return X - Y;
  };
  const auto Outer = OuterColors(Edge, Flags), Inner = InnerColors(Edge, Flags);
  const Integer Lines = (Outer ? 1 : 0) + (Inner ? 1 : 0);
  const Integer Face = (Flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE;
  const TDots Dot(DC);
  for (Integer Y = 0; Y < Side; ++Y)
    for (Integer X = 0; X < Side; ++X) {
      const Integer D = Distance(X, Y);
      std::optional<Integer> Color;
      if (D == 0 && (Outer || Inner))
        Color = Outer ? (Top ? Outer->TopLeft : Outer->BottomRight)
                      : (Top ? Inner->TopLeft : Inner->BottomRight);
      else if (D == 1 && Outer && Inner)
        Color = Top ? Inner->TopLeft : Inner->BottomRight;
      else if (D >= Lines && (Flags & BF_MIDDLE))
        Color = Face;
      if (Color) Dot(R.Left + X, R.Top + Y, *Color);
    }
}

} // namespace

[[gnu::hot]] BOOL DrawEdge(HDC DC, RECT* Rect, UINT Edge, UINT Flags) {
  if (!LookupDC(DC) || !Rect) return 0;
  TRect R = *Rect;
  if (Flags & BF_DIAGONAL) [[unlikely]] {
    DiagonalEdge(DC, R, Edge, Flags);
    return 1;
  }
  if (const auto Outer = OuterColors(Edge, Flags)) Border(DC, R, *Outer, Flags);
  if (const auto Inner = InnerColors(Edge, Flags)) Border(DC, R, *Inner, Flags);
  if (Flags & BF_MIDDLE) Fill(DC, R, (Flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
  if (Flags & BF_ADJUST) *Rect = R;
  return 1;
}

// ---- Frame controls ----

namespace {

// The classic check mark, 7 x 7, three pixels thick.
constexpr std::array<const char*, 7> CheckMark = {
    "......#", //
    ".....##", //
    "#...###", //
    "##.###.", //
    "#####..", //
    ".###...", //
    "..#....", //
};

TRect SquareIn(const TRect& R) {
  const Integer Side = std::max(0, std::min(R.Width(), R.Height()));
  const Integer L = R.Left + (R.Width() - Side) / 2, T = R.Top + (R.Height() - Side) / 2;
  return {L, T, L + Side, T + Side};
}

UINT EdgeLook(UINT State) {
  return ((State & DFCS_FLAT) ? BF_FLAT : 0) | ((State & DFCS_MONO) ? BF_MONO : 0);
}

// A flat or mono box: one colour all round, and the inside is painted over
// after: one fill instead of four lines.
[[gnu::cold]] [[gnu::noinline]] TRect FillFlatBox(HDC DC, const TRect& Box, UINT State) {
  Fill(DC, Box, (State & DFCS_MONO) ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW);
  return {Box.Left + 1, Box.Top + 1, Box.Right - 1, Box.Bottom - 1};
}

// The inside of a box that is not plain white: greyed or a checked third state.
[[gnu::cold]] [[gnu::noinline]] void FillBoxInside(HDC DC, const TRect& Inside, bool Greyed) {
  if (Greyed)
    Fill(DC, Inside, COLOR_BTNFACE);
  else
    FillChecker(DC, Inside, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE);
}

// The mark of a checked box, inside its frame.
[[gnu::noinline]] void DrawCheckMark(HDC DC, const TRect& Box, const TRect& Inside, UINT State,
                                     bool ThreeState) {
  const Integer MarkColor =
      (State & DFCS_INACTIVE) || ThreeState ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT;
  const Integer X0 = Box.Left + (Box.Width() - 7) / 2, Y0 = Box.Top + (Box.Height() - 7) / 2;
  const TDots Dot(DC);
  const std::uint32_t Mark = Dot.PixelOf(MarkColor);
  for (Integer Y = 0; Y < 7; ++Y)
    for (Integer X = 0; X < 7; ++X) {
      const Integer PX = X0 + X, PY = Y0 + Y;
      if (CheckMark[std::size_t(Y)][X] == '#' && PX >= Inside.Left && PX < Inside.Right &&
          PY >= Inside.Top && PY < Inside.Bottom)
        Dot.Put(PX, PY, Mark);
    }
}

void DrawCheckBox(HDC DC, const TRect& R, UINT Kind, UINT State) {
  const TRect Box = SquareIn(R);
  if (Box.Width() <= 0) return;
  TRect Inside = Box;
  if (State & (DFCS_FLAT | DFCS_MONO)) [[unlikely]] {
    Inside = FillFlatBox(DC, Box, State);
  } else {
    RECT Edge = Box;
    DrawEdge(DC, &Edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Inside = Edge;
  }
  const bool Greyed = State & (DFCS_PUSHED | DFCS_INACTIVE);
  const bool ThreeState = (Kind & 0x1F) == DFCS_BUTTON3STATE;
  const bool Checked = State & DFCS_CHECKED;
  if (Greyed || (ThreeState && Checked)) [[unlikely]]
    FillBoxInside(DC, Inside, Greyed);
  else
    Fill(DC, Inside, COLOR_WINDOW);
  if (Checked) DrawCheckMark(DC, Box, Inside, State, ThreeState);
}

// The radio's shapes, relative to its cell: the circle (diameter one less than
// the cell), its outer and inner rings split into the upper-left and
// lower-right halves, and the dot.
// The parts are kept as their rectangles: a form draws dozens of radios on
// every repaint, and walking a region's bands made a list each time.
struct TRadioShape {
  TRegionData Circle;
  std::vector<TRect> OuterUL, OuterLR, InnerUL, InnerLR, Body, Dot;
};

TRadioShape RadioShape(Integer Cell) {
  TRadioShape S;
  const Integer D = std::max(1, Cell - 1);
  S.Circle = EllipseRegion({0, 0, D, D});
  const TRegionData Inside1 = S.Circle.Eroded(1, 1);
  const TRegionData Inside2 = Inside1.Eroded(1, 1);
  const TRegionData Outer = TRegionData::Combine(S.Circle, Inside1, RGN_DIFF);
  const TRegionData Inner = TRegionData::Combine(Inside1, Inside2, RGN_DIFF);
  // Below the diagonal from the top-right to the bottom-left corner.
  std::vector<std::vector<Integer>> Rows(static_cast<std::size_t>(D));
  for (Integer Y = 0; Y < D; ++Y)
    Rows[std::size_t(Y)] = {std::max(0, D - Y), D};
  const TRegionData LowerRight = TRegionData::FromRows(0, Rows);
  S.OuterLR = TRegionData::Combine(Outer, LowerRight, RGN_AND).Rects();
  S.OuterUL = TRegionData::Combine(Outer, LowerRight, RGN_DIFF).Rects();
  S.InnerLR = TRegionData::Combine(Inner, LowerRight, RGN_AND).Rects();
  S.InnerUL = TRegionData::Combine(Inner, LowerRight, RGN_DIFF).Rects();
  S.Body = Inside2.Rects();
  const Integer DotSize = std::max(1, D / 3);
  const Integer DotAt = (D - DotSize) / 2;
  S.Dot = EllipseRegion({DotAt, DotAt, DotAt + DotSize, DotAt + DotSize}).Rects();
  return S;
}

// Shapes depend on the cell size only; radios are drawn often at one size.
[[gnu::noinline]] const TRadioShape& FindRadioShape(Integer Cell) {
  static std::map<Integer, TRadioShape> Shapes;
  auto It = Shapes.find(Cell);
  if (It == Shapes.end()) It = Shapes.emplace(Cell, RadioShape(Cell)).first;
  return It->second;
}

// The last size asked for is at hand without a search (a shape never moves
// in its map).
const TRadioShape& CachedRadioShape(Integer Cell) {
  static Integer LastCell = -1;
  static const TRadioShape* Last = nullptr;
  if (Cell != LastCell) [[unlikely]] {
    Last = &FindRadioShape(Cell);
    LastCell = Cell;
  }
  return *Last;
}

// The circle's mask: black on white.
[[gnu::cold]] [[gnu::noinline]] void DrawRadioMask(HDC DC, const TRect& Cell,
                                                   const TRadioShape& S) {
  const RECT Whole = Cell;
  FillRect(DC, &Whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  for (const TRect& Piece0 : S.Circle.Rects()) {
    const RECT Piece{Piece0.Left + Cell.Left, Piece0.Top + Cell.Top, Piece0.Right + Cell.Left,
                     Piece0.Bottom + Cell.Top};
    FillRect(DC, &Piece, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
}

// Black outside the circle, for an image drawn through the mask.
[[gnu::cold]] [[gnu::noinline]] void FillOutsideRadio(HDC DC, const TRect& Cell,
                                                      const TRadioShape& S) {
  const TRegionData Outside = TRegionData::Combine(
      TRegionData::FromRect({0, 0, Cell.Width(), Cell.Height()}), S.Circle, RGN_DIFF);
  for (const TRect& Piece : Outside.Rects()) {
    const RECT Out{Piece.Left + Cell.Left, Piece.Top + Cell.Top, Piece.Right + Cell.Left,
                   Piece.Bottom + Cell.Top};
    FillRect(DC, &Out, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
}

void DrawRadio(HDC DC, const TRect& R, UINT Kind, UINT State) {
  const TRect Cell = SquareIn(R);
  if (Cell.Width() <= 0) return;
  const TRadioShape& S = CachedRadioShape(Cell.Width());
  const Integer X = Cell.Left, Y = Cell.Top;
  const UINT Part = Kind & 0x1F;
  if (Part == DFCS_BUTTONRADIOMASK) [[unlikely]]
    return DrawRadioMask(DC, Cell, S);
  if (Part == DFCS_BUTTONRADIOIMAGE) [[unlikely]]
    FillOutsideRadio(DC, Cell, S);
  const bool Greyed = State & (DFCS_PUSHED | DFCS_INACTIVE);
  const Integer Body = Greyed ? COLOR_BTNFACE : COLOR_WINDOW;
  Integer OuterUL = COLOR_BTNSHADOW, OuterLR = COLOR_BTNHIGHLIGHT;
  Integer InnerUL = COLOR_3DDKSHADOW, InnerLR = COLOR_3DLIGHT;
  if (State & (DFCS_MONO | DFCS_FLAT)) [[unlikely]] {
    OuterUL = OuterLR = (State & DFCS_MONO) ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW;
    InnerUL = InnerLR = Body;
  }
  FillRects(DC, S.OuterUL, X, Y, OuterUL);
  FillRects(DC, S.OuterLR, X, Y, OuterLR);
  FillRects(DC, S.InnerUL, X, Y, InnerUL);
  FillRects(DC, S.InnerLR, X, Y, InnerLR);
  FillRects(DC, S.Body, X, Y, Body);
  if (State & DFCS_CHECKED)
    FillRects(DC, S.Dot, X, Y, (State & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
}

void DrawPushButton(HDC DC, RECT* Rect, UINT State) {
  const bool Down = State & (DFCS_PUSHED | DFCS_CHECKED);
  RECT R = *Rect;
  DrawEdge(DC, &R, Down ? EDGE_SUNKEN : EDGE_RAISED,
           BF_RECT | BF_SOFT | BF_ADJUST | EdgeLook(State) |
               ((State & DFCS_CHECKED) ? 0 : BF_MIDDLE));
  if (State & DFCS_CHECKED) [[unlikely]]
    FillBoxInside(DC, R, State & DFCS_PUSHED);
  if (State & DFCS_ADJUSTRECT) *Rect = R;
}

// A solid triangle pointing in Direction (0 up, 1 down, 2 left, 3 right)
// centred in R, Size rows deep.
void Arrow(HDC DC, const TRect& R, Integer Direction, Integer Size, Integer Color) {
  const bool Vertical = Direction <= 1;
  const Integer Across = Vertical ? R.Width() : R.Height();
  const Integer Along = Vertical ? R.Height() : R.Width();
  const Integer Centre = (Across - 1) / 2;
  const Integer Start = (Along - Size) / 2;
  const TDots Dot(DC);
  for (Integer K = 0; K < Size; ++K) {
    const Integer Half = (Direction == 0 || Direction == 2) ? K : Size - 1 - K;
    const Integer Pos = Start + K;
    for (Integer I = Centre - Half; I <= Centre + Half; ++I) {
      const Integer X = Vertical ? R.Left + I : R.Left + Pos;
      const Integer Y = Vertical ? R.Top + Pos : R.Top + I;
      Dot(X, Y, Color);
    }
  }
}

void DrawScrollButton(HDC DC, const TRect& R, UINT Kind, UINT State) {
  RECT Inside = R;
  if (State & DFCS_PUSHED)
    DrawEdge(DC, &Inside, BDR_RAISEDOUTER | BDR_RAISEDINNER,
             BF_RECT | BF_FLAT | BF_MIDDLE | BF_ADJUST);
  else
    DrawEdge(DC, &Inside, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST | EdgeLook(State));
  Integer Direction = 0;
  switch (Kind & 0x1F) {
  case DFCS_SCROLLDOWN:
  case DFCS_SCROLLCOMBOBOX:
    Direction = 1;
    break;
  case DFCS_SCROLLLEFT:
    Direction = 2;
    break;
  case DFCS_SCROLLRIGHT:
    Direction = 3;
    break;
  default:
    break;
  }
  const Integer Side = std::min(R.Width(), R.Height());
  const Integer Size = std::max(1, (Side - 4) / 3);
  TRect Box = R;
  if (State & DFCS_PUSHED) Box = {R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
  if (State & DFCS_INACTIVE) {
    Arrow(DC, {Box.Left + 1, Box.Top + 1, Box.Right + 1, Box.Bottom + 1}, Direction, Size,
          COLOR_BTNHIGHLIGHT);
    Arrow(DC, Box, Direction, Size, COLOR_BTNSHADOW);
  } else {
    Arrow(DC, Box, Direction, Size, COLOR_BTNTEXT);
  }
}

// Three ridges across the bottom-right square, lit from the top-left.
void DrawSizeGrip(HDC DC, const TRect& R) {
  Fill(DC, R, COLOR_BTNFACE);
  const Integer Side = std::min(R.Width(), R.Height());
  const TDots Dot(DC);
  for (Integer Y = R.Bottom - Side; Y < R.Bottom; ++Y)
    for (Integer X = R.Right - Side; X < R.Right; ++X) {
      const Integer T = (R.Right - 1 - X) + (R.Bottom - 1 - Y);
      if (T >= Side || T >= 12) continue;
      const Integer Phase = T % 4;
      if (Phase == 1 || Phase == 2)
        Dot(X, Y, COLOR_BTNSHADOW);
      else if (Phase == 3)
        Dot(X, Y, COLOR_BTNHIGHLIGHT);
    }
}

void CaptionGlyph(HDC DC, const TRect& R, UINT Kind, Integer Color) {
  const Integer Side = std::min(R.Width(), R.Height());
  const Integer G = std::max(3, Side / 2 - 1); // glyph box side
  const Integer L = R.Left + (R.Width() - G) / 2, T = R.Top + (R.Height() - G) / 2;
  const TDots Dot(DC);
  switch (Kind & 0x1F) {
  case DFCS_CAPTIONCLOSE:
    for (Integer I = 0; I < G; ++I)
      for (Integer W = 0; W < 2 && I + W < G; ++W) {
        Dot(L + I + W, T + I, Color);
        Dot(L + G - 1 - I - W, T + I, Color);
      }
    break;
  case DFCS_CAPTIONMIN:
    Fill(DC, L, T + G - 2, L + G - 1, T + G, Color);
    break;
  case DFCS_CAPTIONMAX:
    Fill(DC, L, T, L + G, T + 2, Color);
    Fill(DC, L, T, L + 1, T + G, Color);
    Fill(DC, L + G - 1, T, L + G, T + G, Color);
    Fill(DC, L, T + G - 1, L + G, T + G, Color);
    break;
  case DFCS_CAPTIONRESTORE: {
    const Integer S = std::max(2, G * 2 / 3);
    for (const TPoint At : {TPoint{L + G - S, T}, TPoint{L, T + G - S}}) {
      Fill(DC, At.X, At.Y, At.X + S, At.Y + 2, Color);
      Fill(DC, At.X, At.Y, At.X + 1, At.Y + S, Color);
      Fill(DC, At.X + S - 1, At.Y, At.X + S, At.Y + S, Color);
      Fill(DC, At.X, At.Y + S - 1, At.X + S, At.Y + S, Color);
    }
    break;
  }
  default:
    break;
  }
}

void DrawCaptionButton(HDC DC, const TRect& R, UINT Kind, UINT State) {
  RECT Inside = R;
  DrawEdge(DC, &Inside, (State & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED,
           BF_RECT | BF_SOFT | BF_MIDDLE | BF_ADJUST | EdgeLook(State));
  TRect Box = R;
  if (State & DFCS_PUSHED) Box = {R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
  if (State & DFCS_INACTIVE) {
    CaptionGlyph(DC, {Box.Left + 1, Box.Top + 1, Box.Right + 1, Box.Bottom + 1}, Kind,
                 COLOR_BTNHIGHLIGHT);
    CaptionGlyph(DC, Box, Kind, COLOR_BTNSHADOW);
  } else {
    CaptionGlyph(DC, Box, Kind, COLOR_BTNTEXT);
  }
}

} // namespace

namespace {

// The scroll and caption parts: a form's controls draw only buttons.
[[gnu::cold]] [[gnu::noinline]] BOOL DrawOtherFrameControl(const TRect& R, HDC DC, UINT Kind,
                                                           UINT State) {
  switch (Kind) {
  case DFC_SCROLL:
    if (State & (DFCS_SCROLLSIZEGRIP | DFCS_SCROLLSIZEGRIPRIGHT))
      DrawSizeGrip(DC, R);
    else
      DrawScrollButton(DC, R, State & 0x1F, State);
    return 1;
  case DFC_CAPTION:
    if ((State & 0x1F) > DFCS_CAPTIONHELP) return 0;
    DrawCaptionButton(DC, R, State & 0x1F, State);
    return 1;
  default:
    return 0;
  }
}

} // namespace

[[gnu::hot]] BOOL DrawFrameControl(HDC DC, RECT* Rect, UINT Kind, UINT State) {
  if (!LookupDC(DC) || !Rect) return 0;
  const TRect R = *Rect;
  if (Kind != DFC_BUTTON) [[unlikely]]
    return DrawOtherFrameControl(R, DC, Kind, State);
  if (State & DFCS_BUTTONPUSH)
    DrawPushButton(DC, Rect, State);
  else if (State & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK))
    DrawRadio(DC, R, State & 0x1F, State);
  else
    DrawCheckBox(DC, R, State & 0x1F, State);
  return 1;
}

HBITMAP CreateSystemBitmap(Integer Id) {
  if (Id != OBM_CHECKBOXES) return nullptr;
  HDC Screen = GetDC(nullptr);
  HBITMAP Bitmap = CreateCompatibleBitmap(Screen, 4 * CheckBoxCellSize, 3 * CheckBoxCellSize);
  ReleaseDC(nullptr, Screen);
  HDC DC = CreateCompatibleDC(nullptr);
  HGDIOBJ Old = SelectObject(DC, Bitmap);
  Fill(DC, 0, 0, 4 * CheckBoxCellSize, 3 * CheckBoxCellSize, COLOR_BTNFACE);
  constexpr UINT Rows[3] = {DFCS_BUTTONCHECK, DFCS_BUTTONRADIO, DFCS_BUTTON3STATE};
  constexpr UINT Columns[4] = {0, DFCS_CHECKED, DFCS_PUSHED, DFCS_PUSHED | DFCS_CHECKED};
  for (Integer Row = 0; Row < 3; ++Row)
    for (Integer Column = 0; Column < 4; ++Column) {
      RECT Cell{Column * CheckBoxCellSize, Row * CheckBoxCellSize, (Column + 1) * CheckBoxCellSize,
                (Row + 1) * CheckBoxCellSize};
      DrawFrameControl(DC, &Cell, DFC_BUTTON, Rows[Row] | Columns[Column]);
    }
  SelectObject(DC, Old);
  DeleteDC(DC);
  return Bitmap;
}
