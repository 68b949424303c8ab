#include "editors/gwGroupBox.h"

#include <limits>

#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeels.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "editors/framework/gwContainer.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditUtils.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Accelerators.h"
#include "platform/controls/ControlMessages.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/Input.h"
#include "platform/windows/WinApi.h"

namespace {

constexpr Integer GroupBoxPart = 4;
// The text metrics' flag of a TrueType font.
constexpr BYTE TrueTypeFlag = 4;

bool IsVertical(TgwCaptionPosition P) {
  return P == cpLeft || P == cpRight;
}

TRect Shrink(const TRect& R, const TRect& By) {
  return {R.Left + By.Left, R.Top + By.Top, R.Right - By.Right, R.Bottom - By.Bottom};
}

// One side of a frame drawn and kept from the later fill.
void PaintSide(TgwCanvas* Canvas, const TRect& Side, TColor Color) {
  if (gwRectHasNoArea(Side)) return;
  Canvas->FillArea(Side, Color);
  Canvas->ExcludeFromClip(Side);
}

// A frame Width pixels wide on the given edges.
void PaintRing(TgwCanvas* Canvas, const TRect& R, TColor Color, Integer Width, TgwBorders Edges) {
  if (Edges.Contains(bLeft)) PaintSide(Canvas, {R.Left, R.Top, R.Left + Width, R.Bottom}, Color);
  if (Edges.Contains(bTop)) PaintSide(Canvas, {R.Left, R.Top, R.Right, R.Top + Width}, Color);
  if (Edges.Contains(bRight)) PaintSide(Canvas, {R.Right - Width, R.Top, R.Right, R.Bottom}, Color);
  if (Edges.Contains(bBottom))
    PaintSide(Canvas, {R.Left, R.Bottom - Width, R.Right, R.Bottom}, Color);
}

// The canvas's DC with its font and brush selected, for the raw text calls.
HDC PreparedDC(TgwCanvas* Canvas) {
  Canvas->PlatformCanvas()->RequiredState({csHandleValid, csFontValid, csBrushValid});
  return Canvas->DeviceHandle();
}

} // namespace

TgwCaptionPosition gwGroupBoxCaptionPosition(TgwCaptionAlignment AAlignment) {
  if (AAlignment <= alTopRight) return cpTop;
  if (AAlignment <= alBottomRight) return cpBottom;
  if (AAlignment <= alLeftBottom) return cpLeft;
  if (AAlignment <= alRightBottom) return cpRight;
  return cpCenter;
}

// --- Properties ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGroupBoxProperties) {}

TClassOf<TgwCustomEdit> TgwCustomGroupBoxProperties::EditorType() const {
  return TgwGroupBox::StaticClass();
}

TClassOf<TgwCustomEditViewInfo> TgwCustomGroupBoxProperties::ViewInfoType() const {
  return TgwGroupBoxViewInfo::StaticClass();
}

TClassOf<TgwCustomEditViewData> TgwCustomGroupBoxProperties::ViewDataType() const {
  return TgwGroupBoxViewData::StaticClass();
}

// --- View data ---------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGroupBoxViewData) {}

TgwCustomGroupBox* TgwGroupBoxViewData::Box() const {
  return dynamic_cast<TgwCustomGroupBox*>(Edit());
}

TgwCaptionAlignment TgwGroupBoxViewData::Alignment() const {
  return Box() ? Box()->Alignment() : alTopLeft;
}

void TgwGroupBoxViewData::LayOut(TgwCanvas* ACanvas, const TRect& ABounds, const TPoint& AMousePos,
                                 Integer AButton, TShiftState AShift,
                                 TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  AViewInfo->IsDesigning = IsDesigning();
  TgwCustomEditViewData::LayOut(ACanvas, ABounds, AMousePos, AButton, AShift, AViewInfo,
                                AIsMouseEvent);
  auto* Info = static_cast<TgwGroupBoxViewInfo*>(AViewInfo);
  TgwCustomGroupBox* B = Box();
  if (IsInplace() || !B) return;
  B->RebuildCaptionFont();
  B->RebuildCaptionText();
  Info->BorderRect = ABounds;
  if (TgwLookAndFeelPainterClass Skin = Style()->LookAndFeel()->SkinPainter())
    LayOutSkinCaption(ACanvas, Info, Skin);
  else
    LayOutCaption(ACanvas, Info);
  Info->CaptionBitmap->SetSize(std::max(0, Info->CaptionRect.Width()),
                               std::max(0, Info->CaptionRect.Height()));
}

void TgwGroupBoxViewData::LayOutCaption(TgwCanvas* ACanvas, TgwGroupBoxViewInfo* AInfo) {
  TgwCustomGroupBox* B = Box();
  AInfo->CaptionRect = AInfo->TextRect = {};
  // The frame of the editor's own extents.
  TRect Extent;
  TgwCustomEditViewData::GetClientArea(Extent);
  GetClientArea(Extent);
  AInfo->BorderRect = Shrink(Bounds(), Extent);
  String Text = B->CaptionText();
  if (Text.empty()) return;
  const TgwCaptionPosition Side = gwGroupBoxCaptionPosition(Alignment());
  B->ApplyCaptionFont(ACanvas);
  const Integer T = B->CaptionTextHeight();
  RECT Measured{8, 0, 8, T};
  UINT Flags = DT_CALCRECT | UINT(B->DrawTextBiDiModeFlags(DT_SINGLELINE));
  if (IsVertical(Side)) Flags |= DT_NOPREFIX;
  DrawText(PreparedDC(ACanvas), Text, &Measured, Flags);
  const Integer w = Measured.Width(), h = Measured.Height();
  const Integer W = Bounds().Width(), H = Bounds().Height();
  const Integer b = Style()->Shadow() ? 3 : 0;
  TRect R;
  switch (Alignment()) {
  case alTopLeft:
  case alBottomLeft:
    R = {8, 0, 8 + w, h};
    break;
  case alTopCenter:
  case alBottomCenter:
    R.Left = (W - b - w) / 2;
    R = {R.Left, 0, R.Left + w, h};
    break;
  case alTopRight:
  case alBottomRight:
    R = {W - 8 - b - w, 0, W - 8 - b, h};
    break;
  case alCenterCenter:
    R.Left = (W - b - w) / 2;
    R.Top = (H - b - h) / 2;
    R = {R.Left, R.Top, R.Left + w, R.Top + h};
    break;
  case alLeftTop:
    R = {-1, 8, h - 1, 8 + w};
    break;
  case alLeftCenter: {
    const Integer d = H - b - (H - b - w) / 2;
    R = {-1, d - w, h - 1, d};
    break;
  }
  case alLeftBottom: {
    const Integer d = H - b - 8;
    R = {-1, d - w, h - 1, d};
    break;
  }
  case alRightTop:
    R = {W - h + 1, 8, W + 1, 8 + w};
    break;
  case alRightCenter: {
    const Integer t = (H - w) / 2;
    R = {W - h + 1, t, W + 1, t + w};
    break;
  }
  case alRightBottom:
    R = {W - h + 1, H - 8 - w, W + 1, H - 8};
    break;
  }
  if (Side == cpBottom) R = {R.Left, H - h - 2, R.Right, H - 2};
  AInfo->CaptionRect = AInfo->TextRect = R;
}

void TgwGroupBoxViewData::LayOutSkinCaption(TgwCanvas* ACanvas, TgwGroupBoxViewInfo* AInfo,
                                            TgwLookAndFeelPainterClass ASkin) {
  TgwCustomGroupBox* B = Box();
  const TgwCaptionPosition Side = gwGroupBoxCaptionPosition(Alignment());
  B->ApplyCaptionFont(ACanvas);
  const String Text = B->CaptionText();
  const Integer a = std::max(ACanvas->MeasureTextHeight(Text), ACanvas->MeasureTextHeight("Qq"));
  const Integer w = ACanvas->MeasureTextWidth(Text);
  const Integer W = Bounds().Width(), H = Bounds().Height();
  TRect Border{0, 0, W, H};
  const TRect m = ASkin->GroupBoxFrameWidths(true, Side);
  TRect C;
  switch (Side) {
  case cpTop:
    C = {Border.Left, 0, Border.Right, a + m.Top + m.Bottom};
    Border.Top = C.Bottom;
    break;
  case cpBottom:
    C = {Border.Left, H - m.Top - m.Bottom - a, Border.Right, H};
    Border.Bottom = C.Top;
    break;
  case cpLeft:
    C = {0, Border.Top, a + m.Left + m.Right, Border.Bottom};
    Border.Left = C.Right;
    break;
  case cpRight:
    C = {W - a - m.Left - m.Right, Border.Top, W, Border.Bottom};
    Border.Right = C.Left;
    break;
  case cpCenter:
    C = {(W - w) / 2, (H - a) / 2, (W - w) / 2 + w, (H - a) / 2 + a};
    break;
  }
  TRect Text_ = Shrink(C, m);
  switch (Alignment()) {
  case alTopRight:
  case alBottomRight:
    Text_.Left = Text_.Right - w;
    break;
  case alTopCenter:
  case alBottomCenter:
    Text_.Left = (Text_.Left + Text_.Right - w) / 2;
    break;
  case alLeftTop:
  case alRightTop:
    Text_.Bottom = Text_.Top + w;
    break;
  case alLeftCenter:
  case alRightCenter:
    Text_.Top = (Text_.Top + Text_.Bottom - w) / 2;
    Text_.Bottom = Text_.Top + w;
    break;
  case alLeftBottom:
  case alRightBottom:
    Text_.Top = Text_.Bottom - w;
    break;
  default:
    break;
  }
  AInfo->BorderRect = Border;
  AInfo->CaptionRect = C;
  AInfo->TextRect = Text_;
}

Integer TgwGroupBoxViewData::HitTestButtons(TgwCanvas*, const TPoint&, Integer, TShiftState, bool) {
  return Enabled() ? gwcsfNormal : gwcsfDisabled;
}

TColor TgwGroupBoxViewData::GetFrameState(TgwCustomEditViewInfo*) {
  const TgwEditBorderStyle Border = Style()->BorderStyle();
  if (Border != ebsUltraFlat && Border != ebsOffice11) return Style()->BorderColor();
  return Enabled() ? gwHotTrackColor(Border == ebsOffice11) : clBtnShadow;
}

void TgwGroupBoxViewData::GetClientArea(TRect& AExtent) {
  TgwCustomEditViewData::GetClientArea(AExtent);
  const TgwCaptionPosition Side = gwGroupBoxCaptionPosition(Alignment());
  if (IsInplace() || Side == cpCenter || !Box()) return;
  const Integer T = Box()->CaptionTextHeight();
  switch (Side) {
  case cpTop:
    AExtent.Top = T / 2 + 1;
    break;
  case cpBottom:
    AExtent.Bottom = T / 2 + 1;
    break;
  case cpLeft:
    AExtent.Left = T / 2;
    break;
  default:
    AExtent.Right = T / 2;
    break;
  }
}

void TgwGroupBoxViewData::MeasureContent(TgwCanvas*, TgwCustomEditViewInfo*, TRect& AExtent) {
  const TgwCaptionPosition Side = gwGroupBoxCaptionPosition(Alignment());
  TgwLookAndFeelPainterClass Skin = Style()->LookAndFeel()->SkinPainter();
  const Integer T = Box() ? Box()->CaptionTextHeight() : 0;
  Integer Top = 0;
  if (IsInplace() || !Skin) {
    TgwCustomEditViewData::GetClientArea(AExtent);
    Top = 0;
  } else {
    AExtent = gwGrowRectSides(Skin->GroupBoxFrameWidths(false, Side), 2, 2, 2, 2);
    if (Box() && Box()->HasShadow()) {
      AExtent.Right += 3;
      AExtent.Bottom += 3;
    }
    Top = AExtent.Top;
  }
  if (IsInplace() || Side == cpCenter) return;
  const Integer Inset = Top + T + 3;
  switch (Side) {
  case cpTop:
    AExtent.Top = Inset;
    break;
  case cpBottom:
    AExtent.Bottom = Inset;
    break;
  case cpLeft:
    AExtent.Left = Inset;
    break;
  default:
    AExtent.Right = Inset;
    break;
  }
}

bool TgwGroupBoxViewData::HasOwnerEdit() const {
  const TgwCaptionPosition Side = gwGroupBoxCaptionPosition(Alignment());
  if (Side == cpBottom || Side == cpRight) return false;
  return TgwCustomEditViewData::HasOwnerEdit();
}

bool TgwGroupBoxViewData::IsNativeLookAvailable(TgwLookAndFeel* ALookAndFeel) const {
  return (ALookAndFeel->NativeStyle() || ALookAndFeel->Kind() == lfOffice11) &&
         gwIsThemeAvailable(true, totButton) && !ALookAndFeel->SkinPainter();
}

// --- View info ----------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGroupBoxViewInfo) {}

TgwGroupBoxViewInfo::TgwGroupBoxViewInfo() : CaptionBitmap(std::make_unique<TBitmap>()) {
  CaptionBitmap->SetPixelFormat(pf32bit);
}

TgwGroupBoxViewInfo::~TgwGroupBoxViewInfo() = default;

TgwCustomGroupBox* TgwGroupBoxViewInfo::Box() const {
  return dynamic_cast<TgwCustomGroupBox*>(Edit);
}

void TgwGroupBoxViewInfo::PaintContent(TgwCanvas* Canvas) {
  if (IsInplace) {
    // A cell painted by the properties shows as a text editor's.
    if (!Edit)
      TgwCustomTextEditViewInfo::PaintContent(Canvas);
    else if (HasCustomBackground())
      TryDrawInplaceBackground(Canvas);
    else if (!IsTransparentNow())
      Canvas->FillArea(Bounds, BackgroundColor);
    return;
  }
  TgwCustomGroupBox* B = Box();
  const TgwCaptionPosition Side = B ? gwGroupBoxCaptionPosition(B->Alignment()) : cpTop;
  if (Painter) {
    const bool HasCaption = B && !B->CaptionText().empty();
    if (Edit &&
        (Painter->IsGroupBoxSeeThrough(true, Side) || Painter->IsGroupBoxSeeThrough(false, Side)))
      gwPaintParentImage(Edit, Canvas, Bounds, false);
    Painter->PaintGroupBoxFrame(Canvas, BorderRect, Side);
    if (HasCaption) Painter->PaintGroupBoxCaption(Canvas, CaptionRect, Side);
    PaintCaptionText(Canvas, false);
  } else if (gwRectHasNoArea(CaptionRect) || !Canvas->IsAreaVisible(CaptionRect)) {
    PaintBoxFrame(Canvas);
  } else {
    Canvas->PushClipRegion();
    TryFinally(
        [&] {
          Canvas->ExcludeFromClip(CaptionRect);
          PaintBoxFrame(Canvas);
        },
        [&] { Canvas->PopClipRegion(); });
    TgwCanvas Caption(CaptionBitmap->Canvas());
    Caption.MoveWindowOrigin(CaptionRect.TopLeft());
    PaintCaptionText(&Caption, true);
    Caption.MoveWindowOrigin({0, 0});
    Canvas->CopyArea(CaptionRect, CaptionBitmap->Canvas(),
                     {0, 0, CaptionBitmap->Width(), CaptionBitmap->Height()});
  }
  if (ButtonCount() > 0 && Edit && Edit->IsBoundAndFlagged()) PaintAllButtons(Canvas);
}

void TgwGroupBoxViewInfo::PaintBoxFrame(TgwCanvas* Canvas) {
  if (NativeStyle)
    PaintNativeFrame(Canvas);
  else
    PaintOwnFrame(Canvas);
}

void TgwGroupBoxViewInfo::PaintNativeFrame(TgwCanvas* Canvas) {
  TgwCustomGroupBox* B = Box();
  HTHEME Theme = zbOpenThemeHandle(totButton);
  const Integer State = Enabled ? 1 : 2;
  Canvas->PushClipRegion();
  TryFinally(
      [&] {
        if (IsTransparentNow() && Edit)
          gwPaintParentImage(Edit, Canvas, Bounds, false);
        else if (Edit && Edit->PaintsParentBackground() && Theme &&
                 IsThemeBackgroundPartiallyTransparent(Theme, GroupBoxPart, State))
          gwPaintParentBackdrop(Edit, Canvas, Bounds);
        else
          Canvas->FillArea(Bounds, BackgroundColor);
        if (BorderStyle == ebsNone || !Theme || !B) return;
        const TgwCaptionPosition Side = gwGroupBoxCaptionPosition(B->Alignment());
        if (Side != cpCenter && !gwRectHasNoArea(CaptionRect)) Canvas->ExcludeFromClip(CaptionRect);
        const Integer Half = B->CaptionTextHeight() / 2;
        TRect R = Bounds;
        if (Side == cpTop) R.Top += Half;
        if (Side == cpLeft) R.Left += Half;
        if (Side == cpBottom) R.Bottom -= Half;
        if (Side == cpRight) R.Right -= Half;
        const RECT Frame = R;
        DrawThemeBackground(Theme, Canvas->DeviceHandle(), GroupBoxPart, State, &Frame, nullptr);
      },
      [&] { Canvas->PopClipRegion(); });
}

void TgwGroupBoxViewInfo::PaintOwnFrame(TgwCanvas* Canvas) {
  const Integer W = gwBorderWidthOf(BorderStyle);
  const TRect Frame = gwExtendRectByEdges(BorderRect, W, Edges);
  const bool Ctl3D = !Edit || Edit->Ctl3D();
  Canvas->PushClipRegion();
  TryFinally(
      [&] {
        switch (BorderStyle) {
        case ebsSingle:
          PaintRing(Canvas, Frame, BorderColor, 1, Edges);
          break;
        case ebsThick:
          PaintRing(Canvas, Frame, BorderColor, 2, Edges);
          break;
        case ebsFlat:
          PaintRing(Canvas, Frame, clBtnShadow, 1, Edges);
          PaintRing(Canvas, gwGrowRect(Frame, -1, -1), clBtnHighlight, 1, Edges);
          break;
        case ebs3D:
          if (Ctl3D) {
            // Etched: the highlight one pixel right and down of the shadow.
            const TRect Shadow = gwGrowRectSides(Frame, 0, 0, -1, -1);
            PaintRing(Canvas, Shadow, clBtnShadow, 1, Edges);
            PaintRing(Canvas, gwShiftRect(Shadow, 1, 1), clBtnHighlight, 1, Edges);
          } else {
            PaintRing(Canvas, Frame, clWindowFrame, 1, Edges);
            PaintRing(Canvas, gwGrowRect(Frame, -1, -1), BackgroundColor, 1, Edges);
          }
          break;
        default:
          break;
        }
        if (Shadow) gwPaintShadowStrips(Canvas, Frame);
        if (IsTransparentNow() && Edit)
          gwPaintParentImage(Edit, Canvas, Bounds, false);
        else
          Canvas->FillArea(Bounds, BackgroundColor);
      },
      [&] { Canvas->PopClipRegion(); });
}

void TgwGroupBoxViewInfo::PaintCaptionText(TgwCanvas* Canvas, bool) {
  TgwCustomGroupBox* B = Box();
  if (!B || B->CaptionText().empty()) return;
  B->ApplyCaptionFont(Canvas);
  const bool Clear = Painter || IsTransparentNow();
  if (IsTransparentNow() && !Painter) gwPaintParentImage(Edit, Canvas, Bounds, false);
  TBrush* Brush = Canvas->CurrentBrush();
  if (Clear) {
    Brush->SetStyle(bsClear);
  } else {
    Brush->SetStyle(bsSolid);
    Brush->SetColor(BackgroundColor);
    Canvas->FillArea(CaptionRect, BackgroundColor);
  }
  HDC DC = nullptr;
  DC = PreparedDC(Canvas);
  SetBkMode(DC, Clear ? TRANSPARENT : OPAQUE);
  SetBkColor(DC, ColorToRGB(BackgroundColor));
  SetTextColor(DC, ColorToRGB(Canvas->CurrentFont()->Color()));
  String Text = B->CaptionText();
  const TgwCaptionPosition Side = gwGroupBoxCaptionPosition(B->Alignment());
  if (!IsVertical(Side)) {
    RECT R = TextRect;
    DrawText(DC, Text, &R, UINT(B->DrawTextBiDiModeFlags(DT_SINGLELINE)));
    return;
  }
  const RECT Clip = TextRect;
  const UINT Options = ETO_CLIPPED | (Clear ? 0 : ETO_OPAQUE);
  if (Side == cpLeft)
    ExtTextOut(DC, TextRect.Left, TextRect.Bottom - 1, Options, &Clip, Text.c_str(),
               UINT(Text.size()), nullptr);
  else
    ExtTextOut(DC, TextRect.Right, TextRect.Top + 1, Options, &Clip, Text.c_str(),
               UINT(Text.size()), nullptr);
}

// --- Control ------------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGroupBox) {
  using T = TgwCustomGroupBox;
  Class.Message(CM_DIALOGCHAR, &T::CMDialogChar);
  // The style's colour and font, for the group box and the button groups
  // alike: what is read goes there and is written from there.
  Class.Property("Color", &T::Color, &T::SetColor).Type(ColorTypeInfo()).Stored(false);
  Class.Property("Font", &T::Font, &T::SetFont).Stored(false);
}

GW_DEFINE_CLASS(TgwGroupBox) {
  using T = TgwGroupBox;
  Class.Property("Alignment", &T::Alignment, &T::SetAlignment).Default(alTopLeft);
  Class.Property("CaptionBkColor", &T::CaptionBkColor, &T::SetCaptionBkColor).Stored(false);
}

TgwCustomGroupBox::TgwCustomGroupBox(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace), FCaptionFont(std::make_unique<TFont>()) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents});
  SetBounds(Left(), Top(), 185, 105);
  RebuildCaptionFont();
  SetTabStop(false);
}

TgwCustomGroupBox::~TgwCustomGroupBox() {
  BeginDestruction();
}

TgwGroupBoxViewInfo* TgwCustomGroupBox::GroupViewInfo() const {
  return dynamic_cast<TgwGroupBoxViewInfo*>(ViewInfo());
}

void TgwCustomGroupBox::SetAlignment(TgwCaptionAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  RebuildCaptionFont();
  RebuildCaptionText();
  FireWhileAlive(
      this, [&] { TrackHotState(false); }, [&] { Realign(); }, [&] { Invalidate(); });
}

void TgwCustomGroupBox::RebuildCaptionText() {
  FCaptionText = IsVertical(gwGroupBoxCaptionPosition(FAlignment)) ? gwRemoveHotkeyPrefix(Caption())
                                                                   : Caption();
}

void TgwCustomGroupBox::RebuildCaptionFont() {
  if (IsInplace() || !FCaptionFont) return;
  auto* EditStyle = dynamic_cast<TgwCustomEditStyle*>(Style());
  if (!EditStyle) return;
  FCaptionFont->Assign(EditStyle->VisibleFont());
  const TgwCaptionPosition Side = gwGroupBoxCaptionPosition(FAlignment);
  if (!IsVertical(Side)) return;
  TgwCanvas* Screen = gwScreenCanvas();
  Screen->AssignFont(FCaptionFont.get());
  TEXTMETRIC Metrics;
  GetTextMetrics(PreparedDC(Screen), &Metrics);
  if ((Metrics.tmPitchAndFamily & TrueTypeFlag) == 0) FCaptionFont->SetName("Arial");
  const Integer Angle = Side == cpLeft ? 900 : 2700;
  LOGFONT Record;
  GetObject(FCaptionFont->Handle(), sizeof(Record), &Record);
  if (Record.lfEscapement == Angle) return;
  Record.lfEscapement = Record.lfOrientation = Angle;
  Record.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  HFONT Turned = CreateFontIndirect(&Record);
  FCaptionFont->SetHandle(Turned);
  DeleteObject(Turned);
}

void TgwCustomGroupBox::ApplyCaptionFont(TgwCanvas* ACanvas) {
  ACanvas->AssignFont(FCaptionFont.get());
  if (!IsNativeLookAvailable()) return;
  if (HTHEME Theme = zbOpenThemeHandle(totButton)) {
    COLORREF Color = 0;
    if (GetThemeColor(Theme, GroupBoxPart, Enabled() ? 1 : 2, TMT_TEXTCOLOR, &Color) == S_OK)
      ACanvas->CurrentFont()->SetColor(TColor(Color));
  }
}

Integer TgwCustomGroupBox::CaptionTextHeight() const {
  TgwCanvas* Screen = gwScreenCanvas();
  Screen->AssignFont(FCaptionFont.get());
  return Screen->MeasureTextHeight("Qq");
}

void TgwCustomGroupBox::GetOuterFrameRect(TRect& R) {
  TgwCustomEdit::GetOuterFrameRect(R);
  switch (gwGroupBoxCaptionPosition(FAlignment)) {
  case cpTop:
    R.Top = 0;
    break;
  case cpBottom:
    R.Bottom = Height();
    break;
  case cpLeft:
    R.Left = 0;
    break;
  case cpRight:
    R.Right = Width();
    break;
  default:
    break;
  }
}

TgwContainerStyle* TgwCustomGroupBox::SelectStateStyle() {
  return Enabled() ? Style() : StyleDisabled();
}

TgwContainerStyleValues TgwCustomGroupBox::StyleValueMask() const {
  TgwContainerStyleValues Mask = TgwCustomEdit::StyleValueMask();
  Mask.Include(csvHotTrack);
  return Mask;
}

bool TgwCustomGroupBox::PaintsParentBackground() const {
  return IsNativeLookAvailable() && ParentBackground() && !IsInplace() && !Transparent();
}

void TgwCustomGroupBox::ApplyStyleChange(TgwContainerStyle* Sender) {
  RebuildCaptionFont();
  TgwCustomEdit::ApplyStyleChange(Sender);
}

void TgwCustomGroupBox::BroadcastFontChange() {
  TgwCustomEdit::BroadcastFontChange();
  Realign();
}

void TgwCustomGroupBox::HandleTextChange() {
  TgwCustomEdit::HandleTextChange();
  RebuildCaptionText();
  TrackHotState(false);
}

void TgwCustomGroupBox::LookAndFeelModified(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values) {
  TWeakRef<TgwCustomGroupBox> Self(this);
  TgwCustomEdit::LookAndFeelModified(Sender, Values);
  if (Self) Invalidate();
}

void TgwCustomGroupBox::AdjustClientRect(TRect& Rect) {
  if (IsBeingDestroyed()) return;
  const std::unique_ptr<TgwCustomEditViewData> ViewData = MakeViewData();
  TRect Insets;
  ViewData->MeasureContent(nullptr, nullptr, Insets);
  Rect = Shrink({0, 0, Width(), Height()}, Insets);
}

void TgwCustomGroupBox::CMDialogChar(TWMChar& Message) {
  if (!IsAccelChar(Message.CharCode(), Caption()) || !CanFocus())
    return DispatchInherited(StaticClass(), Message.Message());
  FSelectingFirst = true;
  TryFinally([&] { SelectFirst(); }, [&] { FSelectingFirst = false; });
  Message.SetResult(1);
}

// --- Button group items
// ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwButtonGroupItem) {
  using T = TgwButtonGroupItem;
  Class.Property("Caption", &T::Caption, &T::SetCaption);
  Class.Property("Tag", &T::Tag, &T::SetTag).Default(0);
}

void TgwButtonGroupItem::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwButtonGroupItem*>(Source);
  if (!Other) return TCollectionItem::Assign(Source);
  SetCaption(Other->FCaption);
  SetEnabled(Other->FEnabled);
  SetTag(Other->FTag);
}

String TgwButtonGroupItem::DisplayName() const {
  return FCaption.empty() ? TCollectionItem::DisplayName() : FCaption;
}

void TgwButtonGroupItem::SetCaption(const String& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Changed(false);
}

void TgwButtonGroupItem::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Changed(false);
}

GW_DEFINE_CLASS(TgwButtonGroupItems) {}

TgwButtonGroupItems::~TgwButtonGroupItems() {
  FDestroying = true;
}

TgwCustomEditProperties* TgwButtonGroupItems::OwnerProperties() const {
  return dynamic_cast<TgwCustomEditProperties*>(Owner());
}

void TgwButtonGroupItems::NotifyItem(Integer AIndex, TgwButtonGroupItemChange AChange) {
  TgwCustomEditProperties* Properties = OwnerProperties();
  if (FDestroying || !Properties) return;
  FSkipNextWholeChange = AChange != bgicChanged;
  // Suppressed: the batch's closing change brings the buttons up to date.
  if (Properties->IsChangeSuppressed()) return Properties->RaiseChanged();
  FNotifiedIndex = AIndex;
  FNotifiedChange = AChange;
  FNotifying = true;
  TryFinally([&] { Properties->RaiseChanged(); }, [&] { FNotifying = false; });
}

void TgwButtonGroupItems::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  // Inside the collection's own bracket (clearing, assigning) the closing
  // whole-collection change tells it all.
  if (UpdateCount() > 0) return;
  if (Action == cnAdded) NotifyItem(Item->Index(), bgicAdded);
  if (Action == cnExtracting) NotifyItem(Item->Index(), bgicDeleted);
}

void TgwButtonGroupItems::Update(TCollectionItem* Item) {
  if (Item) return NotifyItem(Item->Index(), bgicChanged);
  if (std::exchange(FSkipNextWholeChange, false)) return;
  if (FDestroying) return;
  if (TgwCustomEditProperties* Properties = OwnerProperties()) Properties->RaiseChanged();
}

// --- Button group properties --------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomButtonGroupProperties) {}

TgwCustomButtonGroupProperties::TgwCustomButtonGroupProperties(TPersistent* AOwner)
    : TgwCustomGroupBoxProperties(AOwner) {
  FItems.reset(CreateItems());
}

TgwCustomButtonGroupProperties::~TgwCustomButtonGroupProperties() {
  OpenUpdateBatch();
  FItems.reset();
  CloseUpdateBatch(false);
}

void TgwCustomButtonGroupProperties::RecreateItems() {
  FItems.reset(CreateItems());
}

TgwButtonGroupItems* TgwCustomButtonGroupProperties::CreateItems() {
  auto* Items = new TgwButtonGroupItems(this, TgwButtonGroupItem::StaticClass());
  Items->SetPropName("Items");
  return Items;
}

void TgwCustomButtonGroupProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomButtonGroupProperties*>(Source);
  if (!Other) return TgwCustomGroupBoxProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomGroupBoxProperties::Assign(Source);
    SetColumns(Other->FColumns);
    FItems->Assign(Other->FItems.get());
    SetWordWrap(Other->FWordWrap);
  });
}

void TgwCustomButtonGroupProperties::SetColumns(Integer Value) {
  Value = std::max(Value, 1);
  if (Value == FColumns) return;
  FColumns = Value;
  RaiseChanged();
}

void TgwCustomButtonGroupProperties::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  RaiseChanged();
}

Integer TgwCustomButtonGroupProperties::EffectiveColumns() const {
  const Integer Count = FItems->Count();
  const Integer Columns = std::min(FColumns, Count);
  if (Count == 0) return Columns;
  const Integer Rows = (Count + Columns - 1) / Columns;
  return (Count + Rows - 1) / Rows;
}

Integer gwButtonGroupRowCount(const TgwCustomButtonGroupProperties* AProperties) {
  const Integer Columns = AProperties->EffectiveColumns();
  return (AProperties->Items()->Count() + Columns - 1) / Columns;
}

TClassOf<TgwCustomEdit> TgwCustomButtonGroupProperties::EditorType() const {
  return TgwCustomButtonGroup::StaticClass();
}

TClassOf<TgwCustomEditViewInfo> TgwCustomButtonGroupProperties::ViewInfoType() const {
  return TgwButtonGroupViewInfo::StaticClass();
}

TClassOf<TgwCustomEditViewData> TgwCustomButtonGroupProperties::ViewDataType() const {
  return TgwButtonGroupViewData::StaticClass();
}

Cardinal TgwCustomButtonGroupProperties::CapabilityFlags() const {
  return TgwCustomGroupBoxProperties::CapabilityFlags() | 2;
}

Cardinal TgwCustomButtonGroupProperties::ButtonCapabilityFlags() const {
  return FItems->Count() > 0 ? 0x5AF : 0x58F;
}

TgwCustomEditProperties* TgwCustomButtonGroupProperties::NewSameKind() const {
  auto* Sample =
      static_cast<TgwCustomButtonGroupProperties*>(TgwCustomGroupBoxProperties::NewSameKind());
  for (const char* Caption : {"A", "B", "C"})
    Sample->FItems->AddItem()->SetCaption(Caption);
  Sample->FColumns = 3;
  return Sample;
}

// --- Button group view
// ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGroupBoxButtonViewInfo) {}

void TgwGroupBoxButtonViewInfo::Assign(TPersistent* Source) {
  TgwEditButtonViewInfo::Assign(Source);
  if (auto* Other = dynamic_cast<TgwGroupBoxButtonViewInfo*>(Source)) {
    Column = Other->Column;
    Row = Other->Row;
    Caption = Other->Caption;
  }
}

TRect TgwGroupBoxButtonViewInfo::GlyphRect(const TSize& AGlyphSize, bool APaintCopy,
                                           TLeftRight AAlignment) const {
  const Integer Top = Bounds.Top + (Bounds.Height() - AGlyphSize.cy) / 2;
  Integer Left = AAlignment == taRightSide ? Bounds.Left : Bounds.Right - AGlyphSize.cx;
  if (APaintCopy) ++Left;
  return {Left, Top, Left + AGlyphSize.cx, Top + AGlyphSize.cy};
}

GW_DEFINE_CLASS(TgwButtonGroupViewInfo) {}

TgwEditButtonViewInfoClass TgwButtonGroupViewInfo::ButtonViewInfoType() const {
  return TgwGroupBoxButtonViewInfo::StaticClass();
}

TgwGroupBoxButtonViewInfo* TgwButtonGroupViewInfo::GroupButton(Integer AIndex) const {
  return static_cast<TgwGroupBoxButtonViewInfo*>(Button(AIndex));
}

void TgwButtonGroupViewInfo::PaintContent(TgwCanvas* Canvas) {
  if (Edit) return TgwGroupBoxViewInfo::PaintContent(Canvas);
  if (!IsTransparentNow()) Canvas->FillArea(Bounds, BackgroundColor);
  for (Integer I = 0; I < ButtonCount(); ++I)
    PaintButton(Canvas, I);
}

void TgwButtonGroupViewInfo::PaintButton(TgwCanvas* ACanvas, Integer AIndex) {
  TgwGroupBoxButtonViewInfo* B = GroupButton(AIndex);
  const TRect Glyph = B->GlyphRect(ButtonGlyphSize(), PaintCopy, taRightSide);
  if (!PaintCopy && !B->Transparent) {
    ACanvas->PushClipRegion();
    TryFinally(
        [&] {
          if (!NeedsGlyphBackground(B)) ACanvas->ExcludeFromClip(Glyph);
          ACanvas->FillArea(B->Bounds, B->BackgroundColor);
        },
        [&] { ACanvas->PopClipRegion(); });
  }
  PaintButtonGlyph(ACanvas, B, Glyph);
  PaintButtonCaption(ACanvas, B, Glyph);
}

GW_DEFINE_CLASS(TgwButtonGroupViewData) {}

TgwCustomButtonGroupProperties* TgwButtonGroupViewData::GroupProperties() const {
  return static_cast<TgwCustomButtonGroupProperties*>(Properties());
}

void TgwButtonGroupViewData::LayOut(TgwCanvas* ACanvas, const TRect& ABounds,
                                    const TPoint& AMousePos, Integer AButton, TShiftState AShift,
                                    TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  TgwGroupBoxViewData::LayOut(ACanvas, ABounds, AMousePos, AButton, AShift, AViewInfo,
                              AIsMouseEvent);
  auto* Info = static_cast<TgwButtonGroupViewInfo*>(AViewInfo);
  Info->CaptionFlags = CaptionDrawFlags();
  Info->ButtonAreaMargins = ContentMargins();
}

Integer TgwButtonGroupViewData::CaptionDrawFlags() const {
  if (FMeasuring && GroupProperties()->WordWrap())
    return tfLeft | tfVCentre | tfNoClip | tfShowPrefix | tfWordBreak;
  return tfLeft | tfVCentre | tfSingleLine | tfShowPrefix;
}

bool TgwButtonGroupViewData::IsButtonNativeLook(TgwLookAndFeel* ALookAndFeel) const {
  return ALookAndFeel->NativeStyle() && gwIsThemeAvailable(true, totButton);
}

void TgwButtonGroupViewData::ComputeButtonStates(TgwCanvas*, const TRect&, const TPoint&, Integer,
                                                 TShiftState, TgwCustomEditViewInfo* AViewInfo,
                                                 bool) {
  auto* Info = static_cast<TgwButtonGroupViewInfo*>(AViewInfo);
  AViewInfo->IsButtonReallyPressed = false;
  AViewInfo->PressedButton = AViewInfo->SelectedButton = -1;
  AViewInfo->SetButtonCount(GroupProperties()->Items()->Count());
  if (AViewInfo->ButtonCount() == 0) return;
  InitButtonInfos(Info);
  CalculateButtonBounds(Info);
  const bool Native = IsButtonNativeLook(Style()->LookAndFeel());
  const TgwEditButtonTransparency Transparency = Style()->ButtonTransparency();
  for (Integer I = 0; I < Info->ButtonCount(); ++I) {
    TgwGroupBoxButtonViewInfo* B = Info->GroupButton(I);
    B->Index = I;
    B->Native = Native;
    B->Transparent = Transparency == ebtAlways || (Transparency == ebtInactive && !Focused());
    B->BackgroundColor = Info->BackgroundColor;
    // The buttons of a control are windows that track the mouse themselves.
    B->State = Enabled() ? ebstNormal : ebstDisabled;
    InitButtonNativeState(B);
  }
}

void TgwButtonGroupViewData::InitButtonInfos(TgwButtonGroupViewInfo* AViewInfo) {
  const Integer Rows = gwButtonGroupRowCount(GroupProperties());
  TgwEditButtonStyle Style_ = bts3D;
  if (IsInplace()) {
    switch (Style()->LookAndFeel()->Kind()) {
    case lfFlat:
      Style_ = btsFlat;
      break;
    case lfUltraFlat:
      Style_ = btsUltraFlat;
      break;
    case lfOffice11:
      Style_ = btsOffice11;
      break;
    default:
      break;
    }
  } else {
    switch (Style()->BorderStyle()) {
    case ebsUltraFlat:
      Style_ = btsUltraFlat;
      break;
    case ebsOffice11:
      Style_ = btsOffice11;
      break;
    case ebsSingle:
    case ebsThick:
    case ebsFlat:
      Style_ = btsFlat;
      break;
    default:
      break;
    }
  }
  TgwButtonGroupItems* Items = GroupProperties()->Items();
  for (Integer I = 0; I < AViewInfo->ButtonCount(); ++I) {
    TgwGroupBoxButtonViewInfo* B = AViewInfo->GroupButton(I);
    B->Column = I / Rows;
    B->Row = I % Rows;
    B->Caption = Items->Items(I)->Caption();
    B->Style = Style_;
  }
}

void TgwButtonGroupViewData::CalculateButtonBounds(TgwButtonGroupViewInfo* AViewInfo) {
  const Integer K = GroupProperties()->EffectiveColumns();
  const Integer Rows = gwButtonGroupRowCount(GroupProperties());
  TRect M;
  MeasureContent(nullptr, AViewInfo, M);
  TgwButtonGroupMetrics Metrics;
  ButtonMetrics(nullptr, Metrics);
  const TRect& L = Bounds();
  const Integer Wc = (L.Right + Metrics.LayoutWidthCorrection - L.Left - M.Left - M.Right -
                      (K - 1) * Metrics.ColumnSpacing) /
                     K;
  const Integer E = L.Bottom - L.Top - M.Top - M.Bottom;
  const Integer Hr = E / Rows;
  const Integer Y0 = L.Top + M.Top + (E % Rows) / 2;
  for (Integer I = 0; I < AViewInfo->ButtonCount(); ++I) {
    TgwGroupBoxButtonViewInfo* B = AViewInfo->GroupButton(I);
    const Integer Left =
        L.Left + M.Left + (Wc + Metrics.ColumnSpacing) * B->Column + Metrics.ButtonIndent;
    const Integer Top = Y0 + Hr * B->Row;
    B->Bounds = B->VisibleBounds = {Left, Top, Left + Wc, Top + Hr};
  }
}

void TgwButtonGroupViewData::MeasureButtonsWidth(TgwCanvas* ACanvas,
                                                 const TgwEditSizeProperties& ASizeProperties,
                                                 TSize&, TgwCustomEditViewInfo*, TSize& ASize) {
  ACanvas->AssignFont(Style()->VisibleFont());
  TSize Frame;
  GetFrameSizes(Frame);
  TgwCustomButtonGroupProperties* P = GroupProperties();
  const Integer N = P->Items()->Count();
  TgwButtonGroupMetrics Metrics;
  ButtonMetrics(ACanvas, Metrics);
  const Integer Z = ACanvas->MeasureTextHeight("Zg") + Frame.cy;
  if (N == 0) {
    ASize = {std::max(ASizeProperties.Width, 0), Z};
    return;
  }
  const Integer K = P->EffectiveColumns();
  const Integer Rows = gwButtonGroupRowCount(P);
  if (ASizeProperties.Width < 0) {
    Integer Widest = 0;
    for (Integer I = 0; I < N; ++I)
      Widest = std::max(Widest, ACanvas->MeasureTextWidth(P->Items()->Items(I)->Caption()));
    ASize.cx = (Widest + Metrics.CaptionGap + Metrics.GlyphWidth) * K +
               (K - 1) * Metrics.ColumnSpacing + Metrics.ExtraWidth;
    ASize.cy = Rows * std::max(Metrics.GlyphHeight, Z);
    return;
  }
  const Integer Wg = ASizeProperties.Width;
  const TRect& Offsets = InplaceOffsets();
  const Integer Cw = std::max(1, (Wg + Metrics.WidthCorrection - Offsets.Left - Offsets.Right -
                                  (K - 1) * Metrics.ColumnSpacing) /
                                         K -
                                     Metrics.GlyphWidth - Metrics.CaptionReserve);
  Integer RowHeight = Z;
  FMeasuring = true;
  TryFinally(
      [&] {
        if (!P->WordWrap()) return;
        const TgwTextFlags Flags = (CaptionDrawFlags() & ~tfVCentre) | tfTop;
        for (Integer I = 0; I < N; ++I) {
          const String& Caption = P->Items()->Items(I)->Caption();
          if (Caption.empty()) continue;
          TRect R{0, 0, Cw, std::numeric_limits<Integer>::max()};
          ACanvas->FitTextRect(Caption, R, Flags);
          RowHeight = std::max(RowHeight, R.Height() + Frame.cy);
        }
      },
      [&] { FMeasuring = false; });
  ASize = {Wg, Rows * RowHeight};
  if (!IsInplace()) {
    TRect M;
    MeasureContent(nullptr, nullptr, M);
    ASize.cy += M.Top + M.Bottom;
  }
}

// --- Button group control ------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomButtonGroup) {
  Class.Message(CM_ENABLEDCHANGED, &TgwCustomButtonGroup::CMEnabledChanged);
  Class.Message(WM_WINDOWPOSCHANGED, &TgwCustomButtonGroup::WMWindowPosChanged);
}

TgwCustomButtonGroup::TgwCustomButtonGroup(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  SetAutoSize(false);
  SetTabStop(true);
}

TgwCustomButtonGroup::~TgwCustomButtonGroup() {
  BeginDestruction();
}

void TgwCustomButtonGroup::BeforeDestruction() {
  FButtons.Clear();
  TgwCustomGroupBox::BeforeDestruction();
}

TgwCustomButtonGroupProperties* TgwCustomButtonGroup::ButtonGroupProperties() const {
  return static_cast<TgwCustomButtonGroupProperties*>(
      gwEditActiveProperties(const_cast<TgwCustomButtonGroup*>(this)));
}

TgwButtonGroupViewInfo* TgwCustomButtonGroup::ButtonGroupViewInfo() const {
  return dynamic_cast<TgwButtonGroupViewInfo*>(ViewInfo());
}

bool TgwCustomButtonGroup::IsButtonNativeLook() const {
  return ActiveStyle()->LookAndFeel()->NativeStyle() && gwIsThemeAvailable(true, totButton);
}

Integer TgwCustomButtonGroup::IndexOfButton(const TWinControl* AButton) const {
  return FButtons.IndexOf(AButton);
}

void TgwCustomButtonGroup::AddButton(TWinControl* AButton) {
  FButtons.Add(AButton);
}

void TgwCustomButtonGroup::RemoveButton(TWinControl* AButton) {
  FButtons.Extract(AButton);
}

Integer TgwCustomButtonGroup::FocusedButtonIndex() const {
  for (Integer I = 0; I < ButtonCount(); ++I)
    if (FButtons[I]->Focused()) return I;
  return -1;
}

void TgwCustomButtonGroup::PlaceButtons() {
  TgwButtonGroupViewInfo* Info = ButtonGroupViewInfo();
  if (!Info) return;
  for (Integer I = 0; I < std::min(ButtonCount(), Info->ButtonCount()); ++I) {
    const TRect& R = Info->Button(I)->Bounds;
    Buttons(I)->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  }
}

void TgwCustomButtonGroup::InitButton(TWinControl* AButton) {
  auto* Button = static_cast<TButtonControl*>(AButton);
  Button->SetParentShowHint(false);
  Button->SetParent(this);
  Button->SetOnMouseDown(TMouseEvent(this, &TgwCustomButtonGroup::ButtonMouseDown));
  Button->SetOnMouseMove(TMouseMoveEvent(this, &TgwCustomButtonGroup::ButtonMouseMove));
  Button->SetOnMouseUp(TMouseEvent(this, &TgwCustomButtonGroup::ButtonMouseUp));
  Button->SetOnKeyDown(TKeyEvent(this, &TgwCustomButtonGroup::ButtonKeyDown));
  Button->SetOnKeyPress(TKeyPressEvent(this, &TgwCustomButtonGroup::ButtonKeyPress));
  Button->SetOnKeyUp(TKeyEvent(this, &TgwCustomButtonGroup::ButtonKeyUp));
}

void TgwCustomButtonGroup::SyncButtonCount(Integer ACount) {
  TgwButtonGroupItems* Items = ButtonGroupProperties()->Items();
  TWeakRef<TgwCustomButtonGroup> Self(this);
  const auto Make = [&] {
    CreateButton();
    if (Self && !FButtons.Empty()) InitButton(FButtons[ButtonCount() - 1]);
  };
  if (Items->IsNotifying() && !IsBeingDestroyed()) {
    const Integer Index = Items->NotifiedIndex();
    if (Items->NotifiedChange() == bgicAdded) Make();
    if (Items->NotifiedChange() == bgicDeleted && Index < ButtonCount()) FButtons.Delete(Index);
    return;
  }
  while (Self && ButtonCount() > ACount)
    FButtons.Delete(ButtonCount() - 1);
  while (Self && ButtonCount() < ACount)
    Make();
}

void TgwCustomButtonGroup::UpdateButtonsLook() {
  auto* StateStyle = static_cast<TgwCustomEditStyle*>(CurrentStateStyle());
  for (TWinControl* Button : std::vector<TWinControl*>(FButtons.begin(), FButtons.end())) {
    Button->SetColor(StateStyle->Color());
    Button->Font()->Assign(StateStyle->VisibleFont());
    Button->Font()->SetColor(StateStyle->TextColor());
  }
}

void TgwCustomButtonGroup::UpdateButtons() {
  TWeakRef<TgwCustomButtonGroup> Self(this);
  TgwButtonGroupItems* Items = ButtonGroupProperties()->Items();
  SyncButtonCount(Items->Count());
  if (!Self) return;
  for (Integer I = 0; I < ButtonCount(); ++I) {
    const Integer Item = ItemOfButton(I);
    if (Item >= Items->Count()) break;
    Buttons(I)->SetEnabled(Enabled() && Items->Items(Item)->Enabled());
    Buttons(I)->SetCursor(Cursor());
  }
  TrackHotState(false);
}

Integer TgwCustomButtonGroup::ItemOfButton(Integer AButtonIndex) const {
  TgwButtonGroupItems* Items = ButtonGroupProperties()->Items();
  // During a deletion the item is still listed while its button is gone.
  const bool Deleting = Items->IsNotifying() && Items->NotifiedChange() == bgicDeleted;
  return Deleting && AButtonIndex >= Items->NotifiedIndex() ? AButtonIndex + 1 : AButtonIndex;
}

bool TgwCustomButtonGroup::IsAutoSizing() const {
  return !IsInplace() && AutoSize();
}

bool TgwCustomButtonGroup::HostsChildControls() const {
  return SelectingFirst();
}

bool TgwCustomButtonGroup::Focused() const {
  if (TgwCustomGroupBox::Focused()) return true;
  return !IsCreating() && FocusedButtonIndex() >= 0;
}

bool TgwCustomButtonGroup::IsOwnChildWindow(HWND AWindow) const {
  for (Integer I = 0; I < ButtonCount(); ++I)
    if (Buttons(I)->HandleAllocated() && Buttons(I)->Handle() == AWindow) return true;
  return false;
}

bool TgwCustomButtonGroup::RefreshView(const TPoint& P, Integer Button, TShiftState Shift,
                                       bool IsMouseEvent) {
  TWeakRef<TgwCustomButtonGroup> Self(this);
  const bool Result = TgwCustomGroupBox::RefreshView(P, Button, Shift, IsMouseEvent);
  if (!Self) return Result;
  PlaceButtons();
  UpdateButtonsLook();
  return Result;
}

void TgwCustomButtonGroup::RespondToPropertiesChange(TgwCustomEditProperties* AProperties) {
  if (ComponentState().Contains(csReading)) return;
  TWeakRef<TgwCustomButtonGroup> Self(this);
  UpdateButtons();
  if (Self) TgwCustomGroupBox::RespondToPropertiesChange(AProperties);
}

void TgwCustomButtonGroup::ReadState(TReader& Reader) {
  TgwCustomGroupBox::ReadState(Reader);
  UpdateButtons();
  SyncDisplayFromValue();
}

void TgwCustomButtonGroup::CreateHandle() {
  TgwCustomGroupBox::CreateHandle();
  UpdateButtons();
  SyncDisplayFromValue();
}

void TgwCustomButtonGroup::ApplyStyleChange(TgwContainerStyle* Sender) {
  TgwCustomGroupBox::ApplyStyleChange(Sender);
  if (!IsCreating()) UpdateButtons();
}

void TgwCustomButtonGroup::RememberDefaultCursor() {
  UpdateButtons();
}

void TgwCustomButtonGroup::CMEnabledChanged(TMessage& Message) {
  TWeakRef<TgwCustomButtonGroup> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) UpdateButtons();
}

void TgwCustomButtonGroup::WMWindowPosChanged(TMessage& Message) {
  TWeakRef<TgwCustomButtonGroup> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (!Self || IsBeingDestroyed() || !NeedsParentRedraw() || !HandleAllocated()) return;
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TgwCustomButtonGroup::ActivateWithMouse(TShiftState AShift, Integer X, Integer Y,
                                             std::unique_ptr<TgwCustomEditData>& AEditData) {
  TWeakRef<TgwCustomButtonGroup> Self(this);
  ActivateInplace(AEditData);
  if (!Self) return;
  const TPoint P = Parent() ? ScreenToClient(Parent()->ClientToScreen(TPoint{X, Y})) : TPoint{X, Y};
  TgwButtonGroupViewInfo* Info = ButtonGroupViewInfo();
  if (!Info) return;
  for (Integer I = 0; I < std::min(Info->ButtonCount(), ButtonCount()); ++I) {
    const TRect& R = Info->Button(I)->Bounds;
    if (!PtInRect(&R, P)) continue;
    TWinControl* Button = Buttons(I);
    const UINT Msg = AShift.Contains(ssLeft) ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    SendMessage(Button->Handle(),
                TWMMouse::Make(Msg, gwShiftStateToKeys(AShift), SmallInt(R.Width() / 2),
                               SmallInt(R.Height() / 2)));
    return;
  }
}

void TgwCustomButtonGroup::ProcessNavigationKey(Word& AKey, TShiftState AShift) {
  const Integer B = FocusedButtonIndex();
  TgwButtonGroupViewInfo* Info = ButtonGroupViewInfo();
  if (B < 0 || !Info || B >= Info->ButtonCount()) return;
  const Integer Rows = gwButtonGroupRowCount(ButtonGroupProperties());
  const Integer N = ButtonGroupProperties()->Items()->Count();
  const Integer C = Info->GroupButton(B)->Column, R = Info->GroupButton(B)->Row;
  const Integer RowsOfColumn = B - R + Rows - 1 >= N ? N - (B - R) : Rows;
  Integer Target = -1;
  switch (AKey) {
  case VK_LEFT:
    if (C > 0) Target = B - Rows;
    break;
  case VK_UP:
    if (R > 0) Target = B - 1;
    break;
  case VK_RIGHT:
    if (B + Rows < ButtonCount()) Target = B + Rows;
    break;
  case VK_DOWN:
    if (R < RowsOfColumn - 1) Target = B + 1;
    break;
  default:
    break;
  }
  if (Target >= 0) {
    Buttons(Target)->SetFocus();
    AKey = 0;
  }
  TgwCustomGroupBox::ProcessNavigationKey(AKey, AShift);
}

void TgwCustomButtonGroup::GetTabOrderList(std::vector<TWinControl*>& List) const {
  TgwCustomGroupBox::GetTabOrderList(List);
  if (IsInplace() && Visible() && Parent()) std::erase(List, Parent());
}

TPoint TgwCustomButtonGroup::ToGroup(TObject* Sender, Integer X, Integer Y) const {
  auto* Button = static_cast<TControl*>(Sender);
  return {X + Button->Left(), Y + Button->Top()};
}

void TgwCustomButtonGroup::ButtonMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                           Integer X, Integer Y) {
  const TPoint P = ToGroup(Sender, X, Y);
  TWeakRef<TgwCustomButtonGroup> Self(this);
  SetInnerControlMouseDown(true);
  TryFinally([&] { MouseDown(Button, Shift, P.X, P.Y); },
             [&] {
               if (Self) SetInnerControlMouseDown(false);
             });
}

void TgwCustomButtonGroup::ButtonMouseMove(TObject* Sender, TShiftState Shift, Integer X,
                                           Integer Y) {
  const TPoint P = ToGroup(Sender, X, Y);
  MouseMove(Shift, P.X, P.Y);
}

void TgwCustomButtonGroup::ButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                         Integer X, Integer Y) {
  const TPoint P = ToGroup(Sender, X, Y);
  MouseUp(Button, Shift, P.X, P.Y);
}

void TgwCustomButtonGroup::ButtonKeyDown(TObject*, Word& Key, TShiftState Shift) {
  KeyDown(Key, Shift);
}

void TgwCustomButtonGroup::ButtonKeyPress(TObject*, TKeyChar& Key) {
  KeyPress(Key);
}

void TgwCustomButtonGroup::ButtonKeyUp(TObject*, Word& Key, TShiftState Shift) {
  KeyUp(Key, Shift);
}

TUnit gwGroupBoxUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwGroupBox", Counter, gwRegisterEditorClass<TgwGroupBox>,
                       gwUnregisterEditorClass<TgwGroupBox>);
}
