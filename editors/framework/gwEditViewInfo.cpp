#include "editors/framework/gwEditViewInfo.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwDWMApi.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwRegion.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditUtils.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Finally.h"

namespace {

bool IsHotOrPressed(TgwEditButtonState State) {
  return State == ebstHot || State == ebstPressed;
}

TgwButtonState PainterStateOf(TgwEditButtonState State) {
  switch (State) {
  case ebstDisabled:
    return gwbsDisabled;
  case ebstPressed:
    return gwbsPressed;
  case ebstHot:
    return gwbsHot;
  case ebstNormal:
    break;
  }
  return gwbsNormal;
}

// The Office 2003 gradient of a button by state: light to dark.
void Office11GradientColors(TgwEditButtonState State, TColor& ATop, TColor& ABottom) {
  const auto& C = zbOffice11Colors;
  switch (State) {
  case ebstPressed:
    ATop = C[44], ABottom = C[45];
    return;
  case ebstHot:
    ATop = C[42], ABottom = C[43];
    return;
  default:
    ATop = C[1], ABottom = C[3];
  }
}

// A 1-pixel line along one side of R in Color; R loses that side.
void LineOnLeft(TgwCanvas* C, TRect& R, TColor Color) {
  gwPaint3DButtonFrame(C, R, gwsLeft, Color);
}
void LineOnRight(TgwCanvas* C, TRect& R, TColor Color) {
  gwPaint3DButtonFrame(C, R, gwsRight, Color);
}

// The lines that keep an end button off the editor's border.
void EdgeLines(TgwCanvas* C, TgwEditButtonViewInfo* B, TRect& R, TColor Color) {
  if (B->LeftEdge) LineOnLeft(C, R, Color);
  if (B->RightEdge) LineOnRight(C, R, Color);
}

// A frame whose left-top and right-bottom sides differ; R shrinks by 1.
void TwoToneFrame(TgwCanvas* C, TRect& R, TColor LeftTop, TColor RightBottom) {
  gwPaint3DButtonFrame(C, R, gwsLeft | gwsTop, LeftTop);
  gwPaint3DButtonFrame(C, R, gwsRight | gwsBottom, RightBottom);
}

// The three dots' block: 3 x size + 4 wide, centred, moved by (1, 1)
// when shifted and there is room.
TRect DotsBlock(const TRect& R, bool AShifted, Integer& ASize) {
  ASize = gwWidthOfRect(R) > 11 ? 2 : 1;
  const Integer Width = 3 * ASize + 4;
  Integer X = R.Left + (gwWidthOfRect(R) - Width) / 2;
  Integer Y = R.Top + (gwHeightOfRect(R) - ASize) / 2;
  if (AShifted) {
    if (X + Width < R.Right) ++X;
    if (Y + ASize < R.Bottom) ++Y;
  }
  return {X, Y, X + Width, Y + ASize};
}

// The arrow's rectangle: the content widened to the whole button (and
// heightened in place), an odd extra pixel on the right, or on the left
// when shifted.
TRect ArrowRect(const TRect& AButton, const TRect& AContent, bool AInplace, bool AShifted) {
  TRect R = AContent;
  const Integer ExtraX = std::max(0, gwWidthOfRect(AButton) - gwWidthOfRect(R));
  const Integer Less = ExtraX / 2, More = ExtraX - Less;
  R.Left -= AShifted ? More : Less;
  R.Right += AShifted ? Less : More;
  if (AInplace) {
    const Integer ExtraY = std::max(0, gwHeightOfRect(AButton) - gwHeightOfRect(R));
    const Integer Up = ExtraY / 2, Down = ExtraY - Up;
    R.Top -= AShifted ? Down : Up;
    R.Bottom += AShifted ? Up : Down;
  }
  return AShifted ? gwShiftRect(R, 1, 1) : R;
}

void ThemeContentRect(HTHEME Theme, HDC DC, Integer Part, Integer State, const TRect& R,
                      TRect& Content) {
  const RECT Bounding = R;
  RECT Inside = Bounding;
  GetThemeBackgroundContentRect(Theme, DC, Part, State, &Bounding, &Inside);
  Content = TRect(Inside);
}

} // namespace

GW_DEFINE_CLASS(TgwCustomEditViewInfo) {}

TgwCustomEditViewInfo::TgwCustomEditViewInfo() = default;
TgwCustomEditViewInfo::~TgwCustomEditViewInfo() = default;

void TgwCustomEditViewInfo::SetButtonCount(Integer ACount) {
  const auto Count = std::size_t(std::max(0, ACount));
  if (ButtonsInfo.size() > Count) ButtonsInfo.resize(Count);
  while (ButtonsInfo.size() < Count)
    ButtonsInfo.emplace_back(ButtonViewInfoType().Create());
}

TgwEditButtonViewInfoClass TgwCustomEditViewInfo::ButtonViewInfoType() const {
  return TgwEditButtonViewInfo::StaticClass();
}

void TgwCustomEditViewInfo::SetBackgroundPainter(const TgwEditDrawBackgroundEvent& AHandler) {
  SetOnDrawBackground(AHandler);
}

namespace {
const TgwCustomEditViewInfo::THooks NoHooks{};
} // namespace

const TgwCustomEditViewInfo::THooks& TgwCustomEditViewInfo::Hooks() const {
  return FHooks ? *FHooks : NoHooks;
}

TgwCustomEditViewInfo::THooks& TgwCustomEditViewInfo::MutableHooks() {
  if (!FHooks) FHooks = std::make_unique<THooks>();
  return *FHooks;
}

// --- Background -------------------------------------------------------------------------

bool TgwCustomEditViewInfo::TryDrawInplaceBackground(TgwCanvas* ACanvas) {
  if (!IsInplace || !OnDrawBackground()) return false;
  bool Handled = false;
  OnDrawBackground()(this, ACanvas, Handled);
  return Handled;
}

bool TgwCustomEditViewInfo::HasCustomBackground() const {
  // Asking the hook itself would hand it no canvas to draw on.
  return IsInplace && OnDrawBackground();
}

bool TgwCustomEditViewInfo::IsTransparentNow() const {
  return Transparent || (Edit && Edit->Transparent());
}

TgwEditBackgroundMode TgwCustomEditViewInfo::BackgroundMode() const {
  if (IsInplace) {
    if (HasCustomBackground()) return ebmHook;
    return IsTransparentNow() ? ebmNone : ebmFill;
  }
  if (IsTransparentNow()) return ebmParentImage;
  if (Edit && Edit->PaintsParentBackground()) return ebmParentBackdrop;
  return NativeStyle ? ebmFill : ebmEditor;
}

bool TgwCustomEditViewInfo::IsTextPaintedByControl() const {
  const TgwEditBackgroundMode Mode = BackgroundMode();
  return Mode != ebmEditor && Mode != ebmFill;
}

void TgwCustomEditViewInfo::PaintClipped(TgwCanvas* ACanvas, const TRect& ARect,
                                         const TRect& AClipRect, bool AAlreadyClipped) {
  ACanvas->PushDC();
  TryFinally(
      [&] {
        if (!AAlreadyClipped) ACanvas->IntersectClip(AClipRect);
        switch (BackgroundMode()) {
        case ebmHook:
          ACanvas->IntersectClip(ARect);
          TryDrawInplaceBackground(ACanvas);
          break;
        case ebmEditor:
          gwPaintEditBackground(ACanvas, this, true);
          break;
        case ebmNone:
          break;
        case ebmFill:
          gwFillRectCached(ACanvas, ARect, BackgroundColor);
          break;
        case ebmParentImage:
          if (Edit) gwPaintParentImage(Edit, ACanvas, ARect, false);
          break;
        case ebmParentBackdrop:
          if (Edit) gwPaintParentBackdrop(Edit, ACanvas, ARect);
          break;
        }
      },
      [&] { ACanvas->PopDC(); });
}

void TgwCustomEditViewInfo::ComputeThemedContentRect(TgwCanvas* ACanvas, bool AFillAll,
                                                     TgwEditBackgroundKind AKind, HBRUSH ABrush) {
  TRect Area = Bounds;
  const bool Framed = !IsInplace && BorderStyle != ebsNone;
  if (Framed) {
    const bool Composed = gwIsDesktopCompositionOn();
    const bool ButtonFrame = Composed && AKind == TgwEditBackgroundKind::DropDownList;
    const TzbThemeObjectKind Kind = ButtonFrame ? totButton : totEdit;
    const Integer Part = Composed && !ButtonFrame ? 6 : 1;
    const TRect FrameRect = ButtonFrame ? gwGrowRect(Bounds, 1, 1) : Bounds;
    HTHEME Theme = zbOpenThemeHandle(Kind);
    HDC DC = ACanvas->DeviceHandle();
    if (AKind == TgwEditBackgroundKind::ComboBox)
      Area = gwGrowRectSides(Bounds, -3, -3, -4, -3);
    else if (AKind == TgwEditBackgroundKind::DropDownList)
      Area = Composed ? TRect{} : ClientRect;
    else if (Composed)
      Area = gwGrowRect(Bounds, -2, -2);
    else if (Theme)
      ThemeContentRect(Theme, DC, Part, NativeState, Bounds, Area);
    if (Theme) {
      ACanvas->PushDC();
      TryFinally(
          [&] {
            if (!gwRectHasNoArea(Area)) ACanvas->ExcludeFromClip(Area);
            if (Edit && IsThemeBackgroundPartiallyTransparent(Theme, Part, NativeState))
              gwPaintParentBackdrop(Edit, ACanvas, Bounds);
            const RECT R = FrameRect;
            DrawThemeBackground(Theme, DC, Part, NativeState, &R, nullptr);
          },
          [&] { ACanvas->PopDC(); });
    }
  }
  if (IsTransparentNow()) return;
  if (AFillAll)
    gwFillRect(ACanvas->DeviceHandle(), Area, ABrush);
  else if (Framed && AKind != TgwEditBackgroundKind::DropDownList)
    gwFillRectExcluding(ACanvas, Area, BorderRect, ABrush);
}

// --- Buttons ----------------------------------------------------------------------------

bool TgwCustomEditViewInfo::IsButtonActive(Integer) const {
  const THooks& H = Hooks();
  return H.OnDrawButton || H.OnDrawButtonBackground || H.OnDrawButtonBorder;
}

void TgwCustomEditViewInfo::PaintAllButtons(TgwCanvas* ACanvas) {
  if (FPaintingButtons || (Edit && Edit->IsOwnChildWindow(WindowHandle))) return;
  FPaintingButtons = true;
  TryFinally(
      [&] {
        for (Integer I = 0; I < ButtonCount(); ++I)
          ClipButton(ACanvas, I);
      },
      [&] { FPaintingButtons = false; });
}

void TgwCustomEditViewInfo::ClipButton(TgwCanvas* ACanvas, Integer AIndex) {
  TgwEditButtonViewInfo* B = Button(AIndex);
  if (gwRectHasNoArea(B->VisibleBounds)) return;
  if (gwRectsEqual(B->Bounds, B->VisibleBounds)) return PaintButton(ACanvas, AIndex);
  ACanvas->PushDC();
  TryFinally(
      [&] {
        ACanvas->IntersectClip(B->VisibleBounds);
        PaintButton(ACanvas, AIndex);
      },
      [&] { ACanvas->PopDC(); });
}

void TgwCustomEditViewInfo::PaintButton(TgwCanvas* ACanvas, Integer AIndex) {
  if (OnDrawButton()) {
    bool Handled = false;
    OnDrawButton()(this, ACanvas, AIndex, Handled);
    if (Handled) return;
  }
  TgwEditButtonViewInfo* B = Button(AIndex);
  TRect R = B->Bounds, Content;
  TColor Text = clBtnText, Background = BackgroundColor;
  GetButtonColors(ACanvas, AIndex, R, Content, Text, Background);
  if (!gwRectHasNoArea(B->VisibleBounds)) {
    bool Handled = false;
    if (OnDrawButtonBackground()) OnDrawButtonBackground()(this, ACanvas, R, AIndex, Handled);
    if (!Handled) {
      if (B->Native)
        PaintNativeButton(ACanvas, B, R);
      else
        PaintGradientButtonBackground(ACanvas, B, R, Background);
    }
  }
  if (gwRectHasNoArea(Content)) return;
  const bool Shifted = B->State == ebstPressed && Edit && (Edit->ContentOffsets().Flags & 2);
  PaintButtonWithPainter(ACanvas, AIndex, Content, Text, Background, Shifted);
}

void TgwCustomEditViewInfo::GetButtonColors(TgwCanvas* ACanvas, Integer AIndex, TRect& ARect,
                                            TRect& AContentRect, TColor& ATextColor,
                                            TColor& ABackground) {
  TgwEditButtonViewInfo* B = Button(AIndex);
  AContentRect = ARect;
  if (OnDrawButtonBorder()) {
    bool Handled = false;
    OnDrawButtonBorder()(this, ACanvas, AIndex, ARect, AContentRect, Handled);
    if (Handled) return;
  }
  if (B->Native) {
    ABackground = BackgroundColor;
    return PaintThemedButtonBorder(ACanvas, AIndex, ARect, AContentRect);
  }
  if (Painter) {
    ATextColor = clBtnText;
    if (B->State == ebstDisabled)
      ABackground = clBtnFace;
    else
      ABackground = Edit ? Edit->ActiveStyle()->Color() : clWindow;
    return;
  }
  TgwEditButtonStyle Style = B->Style;
  if (Style == btsSimple && IsHotOrPressed(B->State)) Style = btsFlat;
  switch (Style) {
  case btsFlat:
    PaintRaisedButtonBorder(ACanvas, AIndex, ARect, AContentRect, ABackground);
    break;
  case btsSimple:
    PaintButtonBackground(ACanvas, AIndex, ARect, AContentRect, ABackground);
    break;
  case btsHotFlat:
    PaintUltraFlatButtonBorder(ACanvas, AIndex, ARect, AContentRect, ABackground, ATextColor);
    break;
  case btsUltraFlat:
  case btsOffice11:
    PaintOffice11ButtonBorder(ACanvas, AIndex, ARect, AContentRect, ABackground,
                              Style == btsOffice11);
    break;
  case btsDefault:
  case bts3D:
    PaintFlatButtonBorder(ACanvas, AIndex, ARect, AContentRect, ABackground);
    ATextColor = clBtnText;
    break;
  }
}

void TgwCustomEditViewInfo::PaintFlatButtonBorder(TgwCanvas* ACanvas, Integer AIndex, TRect& ARect,
                                                  TRect& AContentRect, TColor& ABackground) {
  TgwEditButtonViewInfo* B = Button(AIndex);
  ABackground = B->Transparent ? BackgroundColor : clBtnFace;
  if (B->State == ebstPressed) {
    gwPaint3DButtonFrame(ACanvas, ARect, gwsAll, clBtnShadow);
    gwPaint3DButtonFrame(ACanvas, ARect, gwsAll, ABackground);
  } else {
    TwoToneFrame(ACanvas, ARect, cl3DLight, cl3DDkShadow);
    TwoToneFrame(ACanvas, ARect, clBtnHighlight, clBtnShadow);
  }
  AContentRect = ARect;
}

void TgwCustomEditViewInfo::PaintRaisedButtonBorder(TgwCanvas* ACanvas, Integer AIndex,
                                                    TRect& ARect, TRect& AContentRect,
                                                    TColor& ABackground) {
  TgwEditButtonViewInfo* B = Button(AIndex);
  ABackground = B->Transparent ? BackgroundColor : clBtnFace;
  // The end lines keep the frame off the editor's border on both sides.
  EdgeLines(ACanvas, B, ARect, ABackground);
  if (B->State == ebstPressed)
    TwoToneFrame(ACanvas, ARect, clBtnShadow, clBtnHighlight);
  else
    TwoToneFrame(ACanvas, ARect, clBtnHighlight, clBtnShadow);
  AContentRect = ARect;
}

void TgwCustomEditViewInfo::PaintButtonBackground(TgwCanvas* ACanvas, Integer AIndex, TRect& ARect,
                                                  TRect& AContentRect, TColor& ABackground) {
  TgwEditButtonViewInfo* B = Button(AIndex);
  ABackground = B->Transparent ? BackgroundColor : clBtnFace;
  if (!Transparent) gwPaint3DButtonFrame(ACanvas, ARect, gwsAll, ABackground);
  EdgeLines(ACanvas, B, ARect, ABackground);
  AContentRect = ARect;
}

void TgwCustomEditViewInfo::PaintUltraFlatButtonBorder(TgwCanvas* ACanvas, Integer AIndex,
                                                       TRect& ARect, TRect& AContentRect,
                                                       TColor& ABackground, TColor& ATextColor) {
  TgwEditButtonViewInfo* B = Button(AIndex);
  if (B->Transparent)
    ABackground = BackgroundColor;
  else if (B->State == ebstPressed)
    ABackground = clBtnText;
  else if (B->State == ebstHot)
    ABackground = clBtnShadow;
  else
    ABackground = clBtnFace;
  const bool InnerEnd = B->LeftAlignment ? B->RightEdge : B->LeftEdge;
  if (InnerEnd) {
    gwPaint3DButtonFrame(ACanvas, ARect, gwsAll, clBtnShadow);
  } else {
    // The three outer sides in the frame colour, the inner one in the background.
    const Integer Inner = B->LeftAlignment ? gwsRight : gwsLeft;
    TRect Outer = ARect;
    gwPaint3DButtonFrame(ACanvas, Outer, gwsAll & ~Inner, clBtnShadow);
    gwPaint3DButtonFrame(ACanvas, ARect, Inner, ABackground);
    ARect = {std::max(ARect.Left, Outer.Left), Outer.Top, std::min(ARect.Right, Outer.Right),
             Outer.Bottom};
  }
  EdgeLines(ACanvas, B, ARect, ABackground);
  if (IsHotOrPressed(B->State))
    ATextColor = B->Transparent && B->State == ebstHot ? clBtnShadow : clWindow;
  else
    ATextColor = clBtnText;
  AContentRect = ARect;
}

void TgwCustomEditViewInfo::PaintOffice11ButtonBorder(TgwCanvas* ACanvas, Integer AIndex,
                                                      TRect& ARect, TRect& AContentRect,
                                                      TColor& ABackground, bool AIsOffice11) {
  TgwEditButtonViewInfo* B = Button(AIndex);
  if (B->Transparent)
    ABackground = BackgroundColor;
  else if (B->State == ebstDisabled)
    ABackground = clBtnFace;
  else if (B->State == ebstNormal)
    ABackground = AIsOffice11
                      ? gwPainterClass<TgwOffice11LookAndFeelPainter>()->ButtonFaceColor(gwbsNormal)
                      : clBtnFace;
  else
    ABackground = gwOfficeButtonColor(B->State == ebstPressed, AIsOffice11);
  const TColor Border = gwHotTrackColor(AIsOffice11);
  const bool Active = IsHotOrPressed(B->State);
  const bool Framed = !Active || !IsButtonInsideBorder();
  if (Framed) {
    if (Active)
      gwPaint3DButtonFrame(ACanvas, ARect, gwsAll, Border);
    else if (!Transparent)
      gwPaint3DButtonFrame(ACanvas, ARect, gwsAll, ABackground);
    AContentRect = gwGrowRectSides(ARect, -1, 0, -1, 0);
    return;
  }
  // Inside a border only the lines between the button and its neighbours.
  const TRect Inside = BorderRect;
  TRect Line = ARect;
  if (B->LeftAlignment) {
    if (!B->LeftEdge) LineOnLeft(ACanvas, Line, Border);
    if (ARect.Right < Inside.Right) LineOnRight(ACanvas, Line, Border);
  } else {
    if (!B->RightEdge) LineOnRight(ACanvas, Line, Border);
    if (ARect.Left > Inside.Left) LineOnLeft(ACanvas, Line, Border);
  }
  ARect = gwGrowRect(ARect, -1, -1);
  AContentRect = ARect;
}

void TgwCustomEditViewInfo::PaintThemedButtonBorder(TgwCanvas* ACanvas, Integer AIndex,
                                                    TRect& ARect, TRect& AContentRect) {
  TgwEditButtonViewInfo* B = Button(AIndex);
  AContentRect = ARect;
  if (IsButtonActive(AIndex)) return;
  if (B->ComboBoxStyle) {
    AContentRect = {};
    return;
  }
  if (HTHEME Theme = zbOpenThemeHandle(ButtonThemeKind(B)))
    ThemeContentRect(Theme, ACanvas->DeviceHandle(), std::max(B->ThemePart, 1), B->ThemeState,
                     ARect, AContentRect);
}

bool TgwCustomEditViewInfo::IsButtonInsideBorder() const {
  return IsInplace ? (PaintOptions & gwepoExternalBorder) != 0 : BorderStyle != ebsNone;
}

TzbThemeObjectKind
TgwCustomEditViewInfo::ButtonThemeKind(const TgwEditButtonViewInfo* AButton) const {
  return AButton->ComboBoxStyle ? totComboBox : totButton;
}

void TgwCustomEditViewInfo::PaintNativeButton(TgwCanvas* ACanvas, TgwEditButtonViewInfo* AButton,
                                              const TRect& ARect) {
  HTHEME Theme = zbOpenThemeHandle(ButtonThemeKind(AButton));
  if (!Theme) return;
  const RECT R = ARect;
  DrawThemeBackground(Theme, ACanvas->DeviceHandle(), std::max(AButton->ThemePart, 1),
                      AButton->ThemeState, &R, nullptr);
}

void TgwCustomEditViewInfo::PaintGradientButtonBackground(TgwCanvas* ACanvas,
                                                          TgwEditButtonViewInfo* AButton,
                                                          const TRect& ARect, TColor AColor) {
  TgwEditButtonViewInfo* B = AButton;
  if (B->Style != btsOffice11 || !B->Gradient || B->Transparent || B->State == ebstDisabled ||
      Painter)
    return gwFillRectCached(ACanvas, ARect, AColor);
  TColor Top, Bottom;
  Office11GradientColors(B->State, Top, Bottom);
  const Integer Inset = B->State == ebstNormal ? 1 : 0;
  const TRect Band{ARect.Left, BorderRect.Top + Inset, ARect.Right, BorderRect.Bottom - Inset};
  ACanvas->PushDC();
  TryFinally(
      [&] {
        ACanvas->IntersectClip(ARect);
        zbPaintGradient(ACanvas->DeviceHandle(), Band, Top, Bottom, false);
      },
      [&] { ACanvas->PopDC(); });
}

// --- Button content ---------------------------------------------------------------------

bool TgwCustomEditViewInfo::ContentStaysInside(TgwEditButtonViewInfo* AButton,
                                               const TRect& AContentRect, bool AShifted) const {
  // Disabled content is drawn twice, the second time one pixel down right.
  const Integer Extra = AButton->State == ebstDisabled ? 1 : 0;
  TRect Ink;
  switch (AButton->Kind) {
  case bkEllipsis: {
    Integer Size = 0;
    Ink = DotsBlock(AContentRect, AShifted, Size);
    break;
  }
  case bkDown: {
    TPoint Points[3];
    gwComputeArrowPolygon(ArrowRect(AButton->Bounds, AContentRect, IsInplace, AShifted), apDown,
                          true, Points);
    Ink = {std::min({Points[0].X, Points[1].X, Points[2].X}),
           std::min({Points[0].Y, Points[1].Y, Points[2].Y}),
           std::max({Points[0].X, Points[1].X, Points[2].X}) + 1,
           std::max({Points[0].Y, Points[1].Y, Points[2].Y}) + 1};
    break;
  }
  case bkGlyph:
    return true; // limited to the rectangle
  case bkText:
    return false;
  }
  return gwRectHoldsRect(AContentRect, gwGrowRectSides(Ink, 0, 0, Extra, Extra));
}

void TgwCustomEditViewInfo::PaintButtonWithPainter(TgwCanvas* ACanvas, Integer AIndex,
                                                   const TRect& AContentRect, TColor ATextColor,
                                                   TColor, bool AShifted) {
  TgwEditButtonViewInfo* B = Button(AIndex);
  // Clipping costs region work on every cell: only when the content needs it.
  const bool Clip = Painter || !ContentStaysInside(B, AContentRect, AShifted);
  if (Clip) {
    ACanvas->PushDC();
    ACanvas->IntersectClip(AContentRect);
  }
  TryFinally(
      [&] {
        const bool Enabled = B->State != ebstDisabled;
        if (Painter) PaintSkinnedButton(ACanvas, B, PainterStateOf(B->State));
        switch (B->Kind) {
        case bkEllipsis:
          if (Painter) break;
          if (Enabled) {
            PaintDots(ACanvas, AContentRect, AShifted, ATextColor);
          } else {
            PaintDots(ACanvas, gwShiftRect(AContentRect, 1, 1), AShifted, clBtnHighlight);
            PaintDots(ACanvas, AContentRect, AShifted, clBtnShadow);
          }
          break;
        case bkDown:
          if (Painter) break;
          if (Enabled) {
            PaintDownArrow(ACanvas, B, AContentRect, AShifted, ATextColor);
          } else {
            PaintDownArrow(ACanvas, B, gwShiftRect(AContentRect, 1, 1), AShifted, clBtnHighlight);
            PaintDownArrow(ACanvas, B, AContentRect, AShifted, clBtnShadow);
          }
          break;
        case bkGlyph:
          PaintGlyph(ACanvas, B, AContentRect);
          break;
        case bkText: {
          const bool HotFlatActive = B->Style == btsHotFlat && IsHotOrPressed(B->State);
          TColor Color = HotFlatActive ? ATextColor : B->TextColor;
          if (Color == clDefault) Color = TextColor;
          PaintCaption(ACanvas, B, AContentRect, Color, AShifted, Enabled);
          break;
        }
        }
      },
      [&] {
        if (Clip) ACanvas->PopDC();
      });
}

void TgwCustomEditViewInfo::PaintSkinnedButton(TgwCanvas* ACanvas,
                                               const TgwEditButtonViewInfo* AButton,
                                               TgwButtonState AState) {
  Painter->PaintEditButton(ACanvas, AButton->Bounds, AState);
}

void TgwCustomEditViewInfo::PaintDots(TgwCanvas* ACanvas, const TRect& ARect, bool AShifted,
                                      TColor AColor) {
  Integer Size = 0;
  const TRect Block = DotsBlock(ARect, AShifted, Size);
  for (Integer I = 0; I < 3; ++I) {
    const Integer Left = Block.Left + I * (Size + 2);
    gwFillRectCached(ACanvas, {Left, Block.Top, Left + Size, Block.Bottom}, AColor);
  }
}

void TgwCustomEditViewInfo::PaintDownArrow(TgwCanvas* ACanvas, TgwEditButtonViewInfo* AButton,
                                           const TRect& AContentRect, bool AShifted,
                                           TColor AColor) {
  // Centred on the whole button, not on what its border left.
  gwPainterClass<TgwStandardLookAndFeelPainter>()->PaintArrowGlyph(
      ACanvas, ArrowRect(AButton->Bounds, AContentRect, IsInplace, AShifted), apDown, AColor);
}

void TgwCustomEditViewInfo::PaintGlyph(TgwCanvas* ACanvas, TgwEditButtonViewInfo* AButton,
                                       const TRect& AContentRect) {
  TBitmap* Glyph = AButton->Glyph;
  if (gwIsGlyphEmpty(Glyph)) return;
  const Integer W = std::min(Glyph->Width(), gwWidthOfRect(AContentRect));
  const Integer H = std::min(Glyph->Height(), gwHeightOfRect(AContentRect));
  const TRect Place = gwCenterBoxInRect(AContentRect, W, H);
  gwDrawBitmapGlyphOnCanvas(ACanvas, Place.Left, Place.Top, Glyph, AButton->State != ebstDisabled,
                            clNone, nullptr);
}

void TgwCustomEditViewInfo::PaintCaption(TgwCanvas* ACanvas, TgwEditButtonViewInfo* AButton,
                                         TRect ARect, TColor AColor, bool AShifted, bool AEnabled) {
  ACanvas->CurrentBrush()->SetStyle(bsClear);
  if (Font) ACanvas->AssignFont(Font);
  ARect = gwGrowRectSides(ARect, -1, IsInplace ? 0 : -1, -2, IsInplace ? 0 : -1);
  TgwTextFlags Flags = tfVCentre | tfSingleLine | tfShowPrefix | tfEndEllipsis;
  switch (AButton->ContentAlignment) {
  case taLeftJustify:
    Flags |= tfLeft;
    break;
  case taRightJustify:
    Flags |= tfRight;
    break;
  case taCenter:
    Flags |= tfHCentre;
    break;
  }
  auto Draw = [&](const TRect& R, TColor Color) {
    ACanvas->CurrentFont()->SetColor(Color);
    ACanvas->PaintText(AButton->VisibleCaption, R, Flags);
  };
  if (AEnabled) {
    Draw(AShifted ? gwShiftRect(ARect, 1, 1) : ARect, AColor);
  } else {
    Draw(gwShiftRect(ARect, 1, 1), clBtnHighlight);
    Draw(ARect, clBtnShadow);
  }
}

// --- Questions ----------------------------------------------------------------------------

bool TgwCustomEditViewInfo::IsPointOnButtons(const TPoint& APoint) const {
  const TPoint P{APoint.X - Origin.X, APoint.Y - Origin.Y};
  return std::any_of(ButtonsInfo.begin(), ButtonsInfo.end(),
                     [&](const auto& B) { return gwRectHoldsPoint(B->Bounds, P); });
}

void TgwCustomEditViewInfo::GetHintInfo(TgwCanvas* ACanvas, const TPoint& APoint, String& AText,
                                        bool& AIsMultiLine, TRect& ATextRect) {
  AText.clear();
  AIsMultiLine = false;
  GetHintArea(ACanvas, APoint, {}, AIsMultiLine, AText, ATextRect);
}

bool TgwCustomEditViewInfo::GetHintArea(TgwCanvas*, const TPoint&, const TRect&, bool&, String&,
                                        TRect& ATextRect) {
  ATextRect = {};
  return false;
}

// --- Invalidation -------------------------------------------------------------------------

bool TgwCustomEditViewInfo::RepaintWhole(TWinControl* AControl, bool) {
  return PaintFrame(AControl, {}, nullptr);
}

bool TgwCustomEditViewInfo::PaintFrame(TWinControl* AControl, const TRect& AInnerRect,
                                       TgwCustomEditViewInfo* AOldViewInfo) {
  if (!AControl->HandleAllocated()) return false;
  const HWND Wnd = AControl->Handle();
  const TRect R = gwShiftRectByPoint(Bounds, Origin);
  if (!AOldViewInfo) {
    TRect Visible;
    if (gwIntersectRects(Visible, R, gwControlClientRect(AControl)))
      gwInvalidateRectExcluding(Wnd, Visible, AInnerRect, ErasesBackground);
    return false;
  }
  const TgwCustomEditViewInfo* Old = AOldViewInfo;
  bool Result = true;
  if (NativeStyle != Old->NativeStyle || NativeState != Old->NativeState ||
      BackgroundColor != Old->BackgroundColor || ButtonCount() != Old->ButtonCount() ||
      (ContainerState != Old->ContainerState && PaintsButtons()))
    gwInvalidateRectExcluding(Wnd, R, AInnerRect, ErasesBackground);
  else if ((BorderColor != Old->BorderColor && BorderStyle != ebsNone) ||
           BorderStyle != Old->BorderStyle)
    gwInvalidateRectExcluding(Wnd, R, gwShiftRectByPoint(BorderRect, Origin), ErasesBackground);
  else
    Result = false;
  if (ButtonCount() == Old->ButtonCount())
    for (Integer I = 0; I < ButtonCount(); ++I)
      Result = Button(I)->HitTest(AControl, Old->Button(I), Origin) || Result;
  return Result;
}

// --- Container view info ------------------------------------------------------------------

bool TgwCustomEditViewInfo::CopyFrom(TgwContainerViewInfo* Other) {
  if (auto* Source = dynamic_cast<TgwCustomEditViewInfo*>(Other)) {
    BackgroundColor = Source->BackgroundColor;
    BorderColor = Source->BorderColor;
    BorderStyle = Source->BorderStyle;
    ContainerState = Source->ContainerState;
    NativeState = Source->NativeState;
    SetButtonCount(Source->ButtonCount());
    for (Integer I = 0; I < ButtonCount(); ++I)
      Button(I)->Assign(Source->Button(I));
    PressedButton = Source->PressedButton;
    SelectedButton = Source->SelectedButton;
  }
  return TgwContainerViewInfo::CopyFrom(Other);
}

TgwCustomEditViewInfo::TgwCustomEditViewInfo(const TgwCustomEditViewInfo& From)
    : TgwContainerViewInfo(From), IsButtonReallyPressed(From.IsButtonReallyPressed),
      IsInplace(From.IsInplace), Transparent(From.Transparent), Enabled(From.Enabled),
      Focused(From.Focused), IsSelected(From.IsSelected), IsDesigning(From.IsDesigning),
      HasInplaceOffsets(From.HasInplaceOffsets), ErasesBackground(From.ErasesBackground),
      InnerVisible(From.InnerVisible), IsContainer(From.IsContainer), PaintCopy(From.PaintCopy),
      PaintOptions(From.PaintOptions), PressedButton(From.PressedButton),
      SelectedButton(From.SelectedButton), BorderExtent(From.BorderExtent),
      InnerEditRect(From.InnerEditRect), ShadowRect(From.ShadowRect), Origin(From.Origin),
      TextColor(From.TextColor), PopupBorderStyle(From.PopupBorderStyle), Edit(From.Edit),
      Font(From.Font), Properties(From.Properties), WindowHandle(From.WindowHandle),
      FHooks(From.FHooks ? std::make_unique<THooks>(*From.FHooks) : nullptr) {
  if (From.ButtonsInfo.empty()) return;
  SetButtonCount(From.ButtonCount());
  for (Integer I = 0; I < ButtonCount(); ++I)
    Button(I)->Assign(From.Button(I));
}

std::unique_ptr<TgwRegion> TgwCustomEditViewInfo::DiffRegion(TgwContainerViewInfo* Other) {
  std::unique_ptr<TgwRegion> Result = TgwContainerViewInfo::DiffRegion(Other);
  auto* Old = dynamic_cast<TgwCustomEditViewInfo*>(Other);
  const bool SameFrame = Old && (BorderColor == Old->BorderColor || BorderStyle == ebsNone) &&
                         BorderStyle == Old->BorderStyle && ButtonCount() == Old->ButtonCount() &&
                         NativeState == Old->NativeState;
  if (!SameFrame) {
    if (!gwRectHasNoArea(Bounds)) Result->CombineWith(TgwRegion::CreateFromRect(Bounds), roAdd);
    return Result;
  }
  for (Integer I = 0; I < ButtonCount(); ++I) {
    std::unique_ptr<TgwRegion> Part = Button(I)->RepaintRegionSince(Old->Button(I));
    if (!Part->IsEmpty()) Result->CombineWith(Part.release(), roAdd);
  }
  return Result;
}

void TgwCustomEditViewInfo::ShiftBy(Integer DX, Integer DY) {
  TgwContainerViewInfo::ShiftBy(DX, DY);
  InnerEditRect = gwShiftRect(InnerEditRect, DX, DY);
  ShadowRect = gwShiftRect(ShadowRect, DX, DY);
  for (auto& B : ButtonsInfo) {
    B->Bounds = gwShiftRect(B->Bounds, DX, DY);
    B->VisibleBounds = gwShiftRect(B->VisibleBounds, DX, DY);
  }
}

void TgwCustomEditViewInfo::PaintOn(TgwCanvas* Canvas) {
  // Laid out at an origin: painted there, in the layout's own coordinates.
  const bool Shifted = Origin.X != 0 || Origin.Y != 0;
  if (Shifted && !OnPaint() && PaintKeepsDCState()) {
    // Grid cells paint by the hundred: only the origin needs putting back.
    const TPoint Window = Canvas->ReadWindowOrigin();
    Canvas->MoveWindowOrigin({Window.X - Origin.X, Window.Y - Origin.Y});
    TryFinally([&] { TgwContainerViewInfo::PaintOn(Canvas); },
               [&] { Canvas->MoveWindowOrigin(Window); });
    return;
  }
  if (Shifted) {
    Canvas->PushDC();
    const TPoint Window = Canvas->ReadWindowOrigin();
    Canvas->MoveWindowOrigin({Window.X - Origin.X, Window.Y - Origin.Y});
  }
  TryFinally(
      [&] {
        if (OnPaint()) OnPaint()(this, Canvas);
        TgwContainerViewInfo::PaintOn(Canvas);
      },
      [&] {
        if (Shifted) Canvas->PopDC();
      });
}

void TgwCustomEditViewInfo::PaintContent(TgwCanvas* Canvas) {
  gwPaintEditBackground(Canvas, this, true);
}
