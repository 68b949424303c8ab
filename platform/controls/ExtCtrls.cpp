#include "platform/controls/ExtCtrls.h"

#include <utility>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FrameControls.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Text.h"

namespace {

// A one-pixel 3D frame: TopLeft colour on the top and left, BottomRight
// colour on the bottom and right; the rectangle shrinks by one.
void Frame3D(TCanvas* C, TRect& R, TColor TopLeft, TColor BottomRight) {
  if (R.Width() > 0 && R.Height() > 0) {
    // Four strips in one fill: no brush or pen made per colour, the DC's
    // drawable area looked up once.
    const RECT Strips[] = {{R.Left, R.Top, R.Right - 1, R.Top + 1},
                           {R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1},
                           {R.Right - 1, R.Top, R.Right, R.Bottom - 1},
                           {R.Left, R.Bottom - 1, R.Right, R.Bottom}};
    const COLORREF Light = ColorToRGB(TopLeft), Dark = ColorToRGB(BottomRight);
    const COLORREF Colours[] = {Light, Light, Dark, Dark};
    DCFillSolidRectsEach(C->Handle(), Strips, Colours, 4);
  } else {
    // A frame shrunk past nothing draws its lines as they fall.
    C->Pen()->SetColor(TopLeft);
    C->MoveTo(R.Left, R.Bottom - 1);
    C->LineTo(R.Left, R.Top);
    C->LineTo(R.Right - 1, R.Top);
    C->Pen()->SetColor(BottomRight);
    C->LineTo(R.Right - 1, R.Bottom - 1);
    C->LineTo(R.Left - 1, R.Bottom - 1);
  }
  R.Left += 1, R.Top += 1, R.Right -= 1, R.Bottom -= 1;
}

// A ring of a bevel that is space, or that has no room left to be drawn as
// an edge: the rare ways, out of a panel's common path.
[[gnu::cold]] [[gnu::noinline]] void PaintRareBevelRing(TCanvas* C, TRect& R, TPanelBevel Bevel) {
  if (Bevel == bvSpace) {
    R.Left += 1, R.Top += 1, R.Right -= 1, R.Bottom -= 1;
    return;
  }
  const TColor Light = Bevel == bvLowered ? clBtnShadow : clBtnHighlight;
  const TColor Dark = Bevel == bvLowered ? clBtnHighlight : clBtnShadow;
  Frame3D(C, R, Light, Dark);
}

void PaintBevel(TCanvas* C, TRect& R, TPanelBevel Bevel, Integer Width) {
  if (Bevel == bvNone) return;
  for (Integer I = 0; I < Width; ++I)
    if (Bevel != bvSpace && R.Width() > 0 && R.Height() > 0) [[likely]] {
      // The same frame through the edge code the window frames and buttons
      // run: a panel brings no drawing code of its own into a repaint.
      RECT Edge = R;
      DrawEdge(C->Handle(), &Edge, Bevel == bvLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
      R.Left += 1, R.Top += 1, R.Right -= 1, R.Bottom -= 1;
    } else {
      PaintRareBevelRing(C, R, Bevel);
    }
}

// The strip a border leaves between a panel's bevels, in the face colour:
// four strips in one fill, as the bevels' own frames are drawn.
[[gnu::cold]] [[gnu::noinline]] void FillBorderRing(TCanvas* C, TRect& R, Integer Width) {
  const TRect Outer = R;
  R.Left += Width, R.Top += Width, R.Right -= Width, R.Bottom -= Width;
  const COLORREF Face = ColorToRGB(C->Brush()->Color());
  if (R.Width() <= 0 || R.Height() <= 0) {
    const RECT All = Outer;
    DCFillSolidRects(C->Handle(), &All, 1, Face);
    return;
  }
  const RECT Sides[] = {{Outer.Left, Outer.Top, Outer.Right, R.Top},
                        {Outer.Left, R.Bottom, Outer.Right, Outer.Bottom},
                        {Outer.Left, R.Top, R.Left, R.Bottom},
                        {R.Right, R.Top, Outer.Right, R.Bottom}};
  DCFillSolidRects(C->Handle(), Sides, 4, Face);
}

} // namespace

// --- TCustomPanel -------------------------------------------------------------------------

GW_DEFINE_CLASS(TCustomPanel) {
  Class.Message(CM_TEXTCHANGED, &TCustomPanel::CMTextChanged);
  Class.Property("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter)
      .Default(bvRaised);
  Class.Property("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner)
      .Default(bvNone);
  Class.Property("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth).Default(1);
  Class.Property("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment)
      .Default(taCenter);
}

GW_DEFINE_CLASS(TPanel) {}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                   csOpaque,          csDoubleClicks, csReplicatable};
  FColor = clBtnFace;
  SetBounds(0, 0, 185, 41);
}

bool TCustomPanel::ClassLeavesPointerToDefault() const {
  return ClassType() == TCustomPanel::StaticClass() || ClassType() == TPanel::StaticClass();
}

bool TCustomPanel::ClassLeavesPaintingToDefault() const {
  return ClassLeavesPointerToDefault();
}

void TCustomPanel::BevelsChanged() {
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TPanelBevel Value) {
  if (FBevelOuter == Value) return;
  FBevelOuter = Value;
  BevelsChanged();
}

void TCustomPanel::SetBevelInner(TPanelBevel Value) {
  if (FBevelInner == Value) return;
  FBevelInner = Value;
  BevelsChanged();
}

void TCustomPanel::SetBevelWidth(Integer Value) {
  if (FBevelWidth == Value || Value < 1) return;
  FBevelWidth = Value;
  BevelsChanged();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomPanel::CMTextChanged(TMessage&) {
  Invalidate();
}

void TCustomPanel::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  Integer Inset = 0;
  if (FBevelOuter != bvNone) Inset += FBevelWidth;
  if (FBevelInner != bvNone) Inset += FBevelWidth;
  Rect.Left += Inset, Rect.Top += Inset, Rect.Right -= Inset, Rect.Bottom -= Inset;
}

[[gnu::hot]] void TCustomPanel::Paint() {
  TControlCanvas* C = Canvas();
  TRect R = ClientRect();
  PaintBevel(C, R, FBevelOuter, FBevelWidth);
  // The face is filled with the brush's handle, not selected into the DC:
  // the caption goes on without a background, so nothing after needs it, and
  // selecting it and putting it back is a good part of a hovered repaint.
  C->Brush()->SetColor(Color());
  // The panel is opaque: the border between its bevels is face too.
  if (BorderWidth() > 0) [[unlikely]]
    FillBorderRing(C, R, BorderWidth());
  PaintBevel(C, R, FBevelInner, FBevelWidth);
  ::FillRect(C->Handle(), &R, C->Brush()->Handle());
  String Text = Caption();
  if (Text.empty()) return;
  static constexpr UINT Alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  C->AssignFont(Font(), FontStamp());
  // The caption goes over the face without a box of its own, drawn by the
  // same code as the labels' and buttons' captions.
  DrawStateText(C, std::move(Text), R, DT_SINGLELINE | DT_VCENTER | Alignments[Alignment()], true);
}

// --- TBevel -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TBevel) {
  Class.Property("Shape", &TBevel::Shape, &TBevel::SetShape).Default(bsBox);
  Class.Property("Style", &TBevel::Style, &TBevel::SetStyle).Default(bsLowered);
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle.Include(csReplicatable);
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
  if (FShape == Value) return;
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas* C = Canvas();
  const TColor First = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  const TColor Second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  const Integer W = Width(), H = Height();
  auto Line = [C](TColor Color, Integer X1, Integer Y1, Integer X2, Integer Y2) {
    C->Pen()->SetColor(Color);
    C->MoveTo(X1, Y1);
    C->LineTo(X2, Y2);
  };
  TRect R{0, 0, W, H};
  switch (FShape) {
  case bsBox:
    Frame3D(C, R, First, Second);
    break;
  case bsFrame:
    // Two nested one-pixel frames, one light and one dark, offset by one.
    R.Right -= 1, R.Bottom -= 1;
    Frame3D(C, R, First, First);
    R = {1, 1, W, H};
    Frame3D(C, R, Second, Second);
    break;
  case bsTopLine:
    Line(First, 0, 0, W, 0);
    Line(Second, 0, 1, W, 1);
    break;
  case bsBottomLine:
    Line(First, 0, H - 2, W, H - 2);
    Line(Second, 0, H - 1, W, H - 1);
    break;
  case bsLeftLine:
    Line(First, 0, 0, 0, H);
    Line(Second, 1, 0, 1, H);
    break;
  case bsRightLine:
    Line(First, W - 2, 0, W - 2, H);
    Line(Second, W - 1, 0, W - 1, H);
    break;
  case bsSpacer:
    break;
  }
}

TUnit ExtCtrlsUnit() {
  return {"ExtCtrls",
          [] {
            RegisterClasses({TPanel::StaticClass(), TBevel::StaticClass()});
          },
          [] {
            UnRegisterClasses({TPanel::StaticClass(), TBevel::StaticClass()});
          }};
}
