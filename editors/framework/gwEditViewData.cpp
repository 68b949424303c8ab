#include "editors/framework/gwEditViewData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/gwCanvas.h"
#include "core/gwDWMApi.h"
#include "core/gwGeometry.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwEditViewInfo.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/windows/Input.h"
#include "platform/windows/SystemInfo.h"

namespace {

constexpr Integer MaxInt = std::numeric_limits<Integer>::max();

TRect ShrunkBy(const TRect& R, const TRect& By) {
  return {R.Left + By.Left, R.Top + By.Top, R.Right - By.Right, R.Bottom - By.Bottom};
}

bool IsMouseButtonHeld(TShiftState Shift) {
  return Shift.Contains(ssLeft) || Shift.Contains(ssRight) || Shift.Contains(ssMiddle);
}

// The left button alone (a double click may come with it).
bool IsOnlyLeftHeld(TShiftState Shift) {
  return Shift.Contains(ssLeft) && !Shift.Contains(ssRight) && !Shift.Contains(ssMiddle);
}

TgwEditPopupBorderStyle PopupBorderStyleOfKind(TgwLookAndFeelKind Kind) {
  switch (Kind) {
  case lfFlat:
    return epbsFlat;
  case lfStandard:
    return epbsFrame3D;
  case lfUltraFlat:
  case lfOffice11:
    break;
  }
  return epbsSingle;
}

TgwLookAndFeelKind KindOfButtonStyle(TgwEditButtonStyle Style) {
  switch (Style) {
  case btsFlat:
  case btsSimple:
  case btsHotFlat:
    return lfFlat;
  case btsUltraFlat:
    return lfUltraFlat;
  case btsOffice11:
    return lfOffice11;
  case btsDefault:
  case bts3D:
    break;
  }
  return lfStandard;
}

// A theme's content insets on a 100 x 100 rectangle (part 1, state 1).
TRect ThemeInsets(TgwCanvas* Canvas, HTHEME Theme) {
  const RECT Bounding{0, 0, 100, 100};
  RECT Content = Bounding;
  GetThemeBackgroundContentRect(Theme, Canvas ? Canvas->DeviceHandle() : nullptr, 1, 1, &Bounding,
                                &Content);
  return {Content.Left, Content.Top, 100 - Content.Right, 100 - Content.Bottom};
}

} // namespace

GW_DEFINE_CLASS(TgwCustomEditViewData) {}

TgwCustomEditViewData::TgwCustomEditViewData(TgwCustomEditProperties* AProperties,
                                             TgwCustomEditStyle* AStyle, bool AIsInplace)
    : FProperties(AProperties), FStyle(AStyle), FIsInplace(AIsInplace) {
  ResetInplaceBounds();
  ReadPropertiesSettings();
}

TgwCustomEditStyle* TgwCustomEditViewData::BaseStyle() const {
  return FStyle->BaseEditStyle();
}

// --- Settings -----------------------------------------------------------------------

void TgwCustomEditViewData::ReadPropertiesSettings() {
  FVisibleButtonCount = FProperties->Buttons()->VisibleCount();
  FIsRawText = FProperties->IsRawTextEditing(false) == TgwEditValueSource::Value;
  TgwEditAlignment* Alignment = FProperties->Alignment();
  FHorzAlignment = Alignment->Horz();
  FVertAlignment = Alignment->Vert();
  FNativeStyle = IsNativeLookAvailable(FStyle->LookAndFeel());
  ApplyContentMargins(FContentOffsets);
}

void TgwCustomEditViewData::ApplyContentMargins(TgwEditContentOffsets& ARecord) {
  ARecord.Rect = {};
  GetContentMargins(ARecord.Margins);
  ARecord.Flags = 2;
  ARecord.HorzRemainder = 3 - ARecord.Margins.Left - ARecord.Margins.Right;
  ARecord.NativeHeightCorrection =
      FNativeStyle ? gwNativeInnerEditHeightCorrection(FProperties, FIsInplace) : 0;
}

void TgwCustomEditViewData::GetContentMargins(TRect& AMargins) const {
  AMargins = FIsInplace ? TRect{1, 1, 1, 1} : TRect{1, 1, 1, 3};
}

void TgwCustomEditViewData::ResetInplaceBounds() {
  FInplaceOffsets = {};
  FEnabled = true;
}

bool TgwCustomEditViewData::IsNativeLookAvailable(TgwLookAndFeel* ALookAndFeel) const {
  return ALookAndFeel->NativeStyle() && gwIsThemeAvailable(true, totEdit);
}

bool TgwCustomEditViewData::HasOwnerEdit() const {
  return FStyle->Shadow() && !FNativeStyle;
}

Byte TgwCustomEditViewData::PaintOptions() const {
  Byte Result = FFlags;
  if (FContentOffsets.Rect != TRect{}) Result += 4;
  if (FContentOffsets.Flags & 1) Result += 16;
  return Result;
}

TgwEditButtonStyle TgwCustomEditViewData::ButtonsStyle() const {
  return gwEffectiveButtonStyle(FStyle, FIsInplace);
}

Integer TgwCustomEditViewData::EditorPressedButtonIndex() const {
  return FEdit ? FEdit->PressedButtonIndex() : -1;
}

TgwEditBorderStyle TgwCustomEditViewData::EffectiveBorderStyle() const {
  if (FIsInplace) return ebsNone;
  const TgwEditBorderStyle Style = FStyle->BorderStyle();
  return Style == ebsUltraFlat || Style == ebsOffice11 ? ebsSingle : Style;
}

// --- Layout ---------------------------------------------------------------------------

void TgwCustomEditViewData::LayOut(TgwCanvas* ACanvas, const TRect& ABounds,
                                   const TPoint& AMousePos, Integer AButton, TShiftState AShift,
                                   TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  const TShiftState Shift = AShift * TShiftState{ssLeft, ssRight, ssMiddle, ssDouble};
  FBounds = ABounds;
  FWindowHandle = FEdit && FEdit->HandleAllocated() ? FEdit->Handle() : nullptr;
  const Integer OldBorderWidth = gwBorderWidthOf(AViewInfo->BorderStyle);
  Prepare(ACanvas, AMousePos, AButton, Shift, AViewInfo, AIsMouseEvent);
  // A thinner border leaves more inner area to be hot in.
  if (!FIsInplace && !FNativeStyle && gwBorderWidthOf(AViewInfo->BorderStyle) < OldBorderWidth)
    Prepare(ACanvas, AMousePos, AButton, Shift, AViewInfo, AIsMouseEvent);
  CopyToViewInfo(AViewInfo);
  const TgwEditButtonsViewStyle ViewStyle = FProperties->ButtonsViewStyle();
  // Measuring lays out on the largest bounds: stretching there would make
  // a stand-alone buttons-only editor ask for the largest width too.
  FStretchButtons = ABounds.Right != MaxInt &&
                    (FIsInplace ? ViewStyle != bvsNormal : ViewStyle == bvsButtonsOnly);
  LayOutFrame(AViewInfo);
  ComputeButtonStates(ACanvas, ABounds, AMousePos, AButton, Shift, AViewInfo, AIsMouseEvent);
  TRect Extent;
  MeasureContent(ACanvas, AViewInfo, Extent);
  AViewInfo->ClientRect = ShrunkBy(ABounds, Extent);
  TWinControl* Inner = FEdit ? FEdit->InnerControl() : nullptr;
  AViewInfo->InnerEditRect = Inner ? Inner->BoundsRect() : AViewInfo->ClientRect;
  AViewInfo->PopupBorderStyle = ChoosePopupBorderStyle();
}

void TgwCustomEditViewData::Prepare(TgwCanvas* ACanvas, const TPoint& AMousePos, Integer AButton,
                                    TShiftState AShift, TgwCustomEditViewInfo* AViewInfo,
                                    bool AIsMouseEvent) {
  AViewInfo->ContainerState = HitTestButtons(ACanvas, AMousePos, AButton, AShift, AIsMouseEvent);
  FHotOrFocused = HasFocusedOrHotState(FPrevContainerState);
  if (FIsDesigning || !FStyle->HotTrack() || FIsInplace)
    AViewInfo->HotState = 0;
  else
    AViewInfo->HotState = FHotOrFocused ? 2 : 1;
  if (FEdit) FStyle = static_cast<TgwCustomEditStyle*>(FEdit->CurrentStateStyle());
  AViewInfo->BorderStyle =
      !FIsInplace && FNativeStyle ? BaseStyle()->BorderStyle() : EffectiveBorderStyle();
}

bool TgwCustomEditViewData::HasFocusedOrHotState(Integer AState) const {
  return (AState & (gwcsfFocused | gwcsfHot)) != 0;
}

void TgwCustomEditViewData::CopyToViewInfo(TgwCustomEditViewInfo* AViewInfo) {
  FPrevContainerState = AViewInfo->ContainerState;
  AViewInfo->Edit = FEdit;
  AViewInfo->Properties = FProperties;
  AViewInfo->Bounds = FBounds;
  AViewInfo->Painter = FStyle->LookAndFeel()->SkinPainter();
  AViewInfo->Enabled = FEnabled;
  AViewInfo->Focused = FFocused;
  AViewInfo->ErasesBackground = FEdit && FEdit->WantsBackgroundErase();
  AViewInfo->InnerVisible = FEdit && FEdit->InnerControl() && FEdit->InnerControl()->Visible();
  AViewInfo->PaintCopy = FEdit && FEdit->IsBoundAndFlagged();
  AViewInfo->IsContainer = FEdit && Supports(FEdit, IgwContainerInnerControl::IID);
  AViewInfo->IsDesigning = FIsDesigning;
  AViewInfo->IsInplace = FIsInplace;
  AViewInfo->IsSelected = FSelected;
  AViewInfo->PaintOptions = PaintOptions();
  AViewInfo->Edges = FStyle->Edges();
  AViewInfo->Font = FStyle->DirectAccess() ? FStyle->Font() : FStyle->VisibleFont();
  AViewInfo->Shadow = !FIsInplace && HasOwnerEdit();
  AViewInfo->WindowHandle = FWindowHandle;
}

void TgwCustomEditViewData::LayOutFrame(TgwCustomEditViewInfo* AViewInfo) {
  AViewInfo->NativeStyle = FNativeStyle;
  AViewInfo->ThemedObjectType = totEdit;
  AViewInfo->NativePart = 1;
  if (FNativeStyle) AViewInfo->NativeState = DeriveEditState(AViewInfo);
  GetClientArea(AViewInfo->BorderExtent);
  AViewInfo->BorderRect = ShrunkBy(FBounds, AViewInfo->BorderExtent);
  AViewInfo->HasInplaceOffsets = FInplaceOffsets != TRect{};
  if (!FIsInplace) AViewInfo->BorderColor = GetFrameState(AViewInfo);
  AViewInfo->BorderWidth = AViewInfo->Painter ? 1 : gwBorderWidthOf(AViewInfo->BorderStyle);
  AViewInfo->TextColor = FStyle->TextColor();
  AViewInfo->BackgroundColor = BackgroundColor(AViewInfo);
}

TColor TgwCustomEditViewData::BackgroundColor(TgwCustomEditViewInfo* AViewInfo) const {
  if (FEdit && FEdit->UsesParentBackground()) return FStyle->Color();
  if (FNativeStyle && !FEnabled && !FStyle->IsStyleValueSet(csvColor))
    if (HTHEME Theme = zbOpenThemeHandle(totEdit)) {
      COLORREF Fill = 0;
      const Integer Part = gwIsDesktopCompositionOn() ? 3 : 1;
      if (GetThemeColor(Theme, Part, AViewInfo->NativeState, TMT_FILLCOLOR, &Fill) == S_OK)
        return TColor(Fill);
    }
  return FStyle->Color();
}

Integer TgwCustomEditViewData::HitTestButtons(TgwCanvas*, const TPoint& AMousePos, Integer,
                                              TShiftState AShift, bool) {
  if (!FEnabled) return gwcsfDisabled;
  if (FIsDesigning) return gwcsfNormal;
  Integer State = FFocused ? gwcsfFocused : gwcsfNormal;
  TRect HotArea = ShrunkBy(FBounds, FInplaceOffsets);
  if (FEdit) FEdit->GetInnerAreaRect(HotArea);
  const bool Captured = FEdit && FEdit->HandleAllocated() && GetCapture() == FEdit->Handle();
  if (gwRectHoldsPoint(HotArea, AMousePos) && (!IsMouseButtonHeld(AShift) || Captured))
    State |= gwcsfHot;
  return State;
}

Integer TgwCustomEditViewData::DeriveEditState(TgwCustomEditViewInfo* AViewInfo) {
  if (!FEnabled) return 4;
  if (FProperties->ReadOnly()) return 6;
  if (FFocused) return gwIsDesktopCompositionOn() ? 3 : 5;
  if (AViewInfo->ContainerState & gwcsfHot) return 2;
  return 1;
}

void TgwCustomEditViewData::GetClientArea(TRect& AExtent) {
  if (FIsInplace) {
    AExtent = FInplaceOffsets;
    return;
  }
  const bool Skin = FStyle->LookAndFeel()->SkinPainter() != nullptr;
  if (FStyle->TransparentBorder() && !Skin) {
    AExtent = {2, 2, 2, 2};
  } else if (!FStyle->IsBorderShown() || (FNativeStyle && BaseStyle()->BorderStyle() == ebsNone)) {
    AExtent = {};
  } else if (FNativeStyle) {
    AExtent = {2, 2, 2, 2};
  } else {
    const Integer W = Skin ? 1 : gwBorderWidthOf(EffectiveBorderStyle());
    const TgwBorders Edges = FStyle->Edges();
    AExtent = {Edges.Contains(bLeft) ? W : 0, Edges.Contains(bTop) ? W : 0,
               Edges.Contains(bRight) ? W : 0, Edges.Contains(bBottom) ? W : 0};
  }
  if (HasOwnerEdit()) {
    AExtent.Right += 3;
    AExtent.Bottom += 3;
  }
}

void TgwCustomEditViewData::ComputeEditArea(TgwCanvas* ACanvas, TRect& AOffsets) {
  if (FIsInplace) {
    AOffsets = FInplaceOffsets;
  } else if (!FNativeStyle) {
    GetClientArea(AOffsets);
  } else if (BaseStyle()->BorderStyle() != ebsNone) {
    HTHEME Theme = zbOpenThemeHandle(totEdit);
    AOffsets = Theme ? ThemeInsets(ACanvas, Theme) : TRect{2, 2, 2, 2};
  } else {
    AOffsets = FStyle->TransparentBorder() ? TRect{2, 2, 2, 2} : TRect{};
  }
}

TColor TgwCustomEditViewData::GetFrameState(TgwCustomEditViewInfo* AViewInfo) {
  const bool Hot = (AViewInfo->ContainerState & gwcsfHot) != 0;
  const bool Active = FFocused || (Hot && FStyle->HotTrack());
  if (TgwLookAndFeelPainterClass Skin = FStyle->LookAndFeel()->SkinPainter())
    return Skin->ContainerFrameColor(Active);
  const TgwEditBorderStyle Style = FStyle->BorderStyle();
  if (Style != ebsUltraFlat && Style != ebsOffice11) return FStyle->BorderColor();
  if (Active || (FIsDesigning && FEnabled)) return gwHotTrackColor(Style == ebsOffice11);
  return clBtnShadow;
}

void TgwCustomEditViewData::MeasureContent(TgwCanvas* ACanvas, TgwCustomEditViewInfo* AViewInfo,
                                           TRect& AExtent) {
  AExtent = AViewInfo->BorderExtent;
  if (FProperties->ButtonsViewStyle() != bvsNormal && AViewInfo->ButtonCount() > 0) {
    TRect Offsets;
    ComputeEditArea(ACanvas, Offsets);
    AExtent.Left = Offsets.Left;
    AExtent.Right = Offsets.Right;
  }
  if (FEdit) {
    if (TgwControlScrollBar* Bar = FEdit->HorzScrollBar(); Bar && Bar->Visible())
      AExtent.Bottom += Bar->Height();
    if (TgwControlScrollBar* Bar = FEdit->VertScrollBar(); Bar && Bar->Visible())
      AExtent.Right += Bar->Width();
  }
  for (Integer I = 0; I < AViewInfo->ButtonCount(); ++I) {
    const TRect& Visible = AViewInfo->Button(I)->VisibleBounds;
    if (gwRectHasNoArea(Visible)) continue;
    if (AViewInfo->Button(I)->LeftAlignment)
      AExtent.Left = std::max(AExtent.Left, Visible.Right - FBounds.Left);
    else
      AExtent.Right = std::max(AExtent.Right, FBounds.Right - Visible.Left);
  }
}

TgwEditPopupBorderStyle TgwCustomEditViewData::ChoosePopupBorderStyle() const {
  const TgwEditPopupBorderStyle Style = FStyle->PopupBorderStyle();
  if (Style != epbsDefault || !FEdit) return Style;
  if (FIsInplace) return PopupBorderStyleOfKind(FStyle->LookAndFeel()->Kind());
  const TgwEditBorderStyle Border = FStyle->BorderStyle();
  if (Border != ebsNone || FVisibleButtonCount == 0) {
    static constexpr std::array<TgwEditPopupBorderStyle, 7> ByBorder = {
        epbsFlat, epbsSingle, epbsSingle, epbsFlat, epbsSingle, epbsSingle, epbsSingle};
    return ByBorder[std::size_t(Border)];
  }
  return PopupBorderStyleOfKind(KindOfButtonStyle(ButtonsStyle()));
}

// --- Buttons --------------------------------------------------------------------------

bool TgwCustomEditViewData::ButtonsHidden(TgwCustomEditViewInfo* AViewInfo) const {
  const bool Hot = (AViewInfo->ContainerState & gwcsfHot) != 0;
  switch (FStyle->ButtonTransparency()) {
  case ebtHideInactive:
    return !FFocused;
  case ebtHideUnselected:
    return !FFocused && !Hot;
  default:
    return false;
  }
}

bool TgwCustomEditViewData::LayOutWithCompositedComboButton() const {
  if (FIsInplace || !FNativeStyle || !gwIsDesktopCompositionOn()) return false;
  // The first visible button drawn as a combo box.
  TgwEditButtons* Buttons = FProperties->Buttons();
  return Buttons->VisibleCount() == 1 && [&] {
    for (Integer I = 0; I < Buttons->Count(); ++I)
      if (Buttons->ButtonAt(I)->Visible()) return Buttons->ButtonAt(I)->Kind() == bkDown;
    return false;
  }();
}

void TgwCustomEditViewData::ComputeButtonStates(TgwCanvas* ACanvas, const TRect& ARect,
                                                const TPoint& AMousePos, Integer AButton,
                                                TShiftState AShift,
                                                TgwCustomEditViewInfo* AViewInfo,
                                                bool AIsMouseEvent) {
  TgwEditButtons* Buttons = FProperties->Buttons();
  const Integer Count = Buttons->VisibleCount();
  if (Count == 0 || ButtonsHidden(AViewInfo)) {
    AViewInfo->SetButtonCount(0);
    return;
  }
  AViewInfo->SetButtonCount(Count);
  AViewInfo->IsButtonReallyPressed = false;
  const Integer OldPressed = AIsMouseEvent ? AViewInfo->PressedButton : -1;
  AViewInfo->PressedButton = AViewInfo->SelectedButton = -1;
  FLeftmostLeft = FRightmostLeft = FLeftmostRight = FRightmostRight = -1;
  TRect Area = ARect;
  if (!LayOutWithCompositedComboButton()) {
    TRect Offsets;
    ComputeEditArea(ACanvas, Offsets);
    Area = ShrunkBy(ARect, Offsets);
  }
  const TgwEditButtonStyle Style = ButtonsStyle();
  bool FontSelected = false;
  Integer Slot = Count;
  for (Integer I = Buttons->Count() - 1; I >= 0 && Slot > 0; --I) {
    TgwEditButton* Button = Buttons->ButtonAt(I);
    if (!Button->Visible()) continue;
    if (Button->Kind() == bkText && !FontSelected && AViewInfo->Font) {
      ACanvas->AssignFont(AViewInfo->Font);
      FontSelected = true;
    }
    TgwEditButtonViewInfo* Info = AViewInfo->Button(--Slot);
    Info->Index = I;
    Info->Style = Style;
    FillButtonInfo(ACanvas, AViewInfo, Area, Slot);
  }
  if (FStretchButtons && gwWidthOfRect(Area) > 0) StretchButtonsInto(AViewInfo, Area);
  SetButtonStates(AMousePos, AButton, AShift, AViewInfo, OldPressed);
  MarkEdges(AViewInfo);
}

void TgwCustomEditViewData::FillButtonInfo(TgwCanvas* ACanvas, TgwCustomEditViewInfo* AViewInfo,
                                           TRect& ARect, Integer AIndex) {
  TgwEditButtonViewInfo* Info = AViewInfo->Button(AIndex);
  TgwEditButton* Button = FProperties->Buttons()->ButtonAt(Info->Index);
  Info->ComboBoxStyle = AViewInfo->ButtonCount() == 1 && Button->Kind() == bkDown;
  Info->Kind = Button->Kind();
  if (Info->Kind == bkText) {
    Info->Caption = Button->Caption();
    Info->TextColor =
        AViewInfo->Painter ? AViewInfo->Painter->EditButtonCaptionColor() : Button->TextColor();
    Info->VisibleCaption = Button->VisibleCaption();
  }
  Info->ContentAlignment = Button->ContentAlignment();
  Info->Default = Button->Default();
  Info->Glyph = Button->HasGlyph() ? Button->Glyph() : nullptr;
  Info->OwnerErases = AViewInfo->ErasesBackground;
  Info->Gradient = FStyle->GradientButtons();
  Info->Inplace = FIsInplace;
  Info->LeftAlignment = Button->LeftAlignment();
  Info->LeftEdge = Info->RightEdge = false;
  Info->Native = FNativeStyle;
  Info->Stretchable = Button->Stretchable();
  Integer Width = Button->Width();
  if (Width == 0 && FOnGetDefaultButtonWidth) FOnGetDefaultButtonWidth(this, Info->Index, Width);
  Info->Width = Width;
  const TgwEditButtonTransparency Transparency = FStyle->ButtonTransparency();
  Info->Transparent = Transparency == ebtAlways || (Transparency == ebtInactive && !FFocused &&
                                                    !(AViewInfo->ContainerState & gwcsfHot));
  Info->BackgroundColor = AViewInfo->BackgroundColor;
  PlaceButton(ACanvas, AViewInfo, ARect, AIndex);
}

void TgwCustomEditViewData::PlaceButton(TgwCanvas* ACanvas, TgwCustomEditViewInfo* AViewInfo,
                                        TRect& ARect, Integer AIndex) {
  TgwEditButtonViewInfo* Info = AViewInfo->Button(AIndex);
  if (gwRectHasNoArea(ARect)) {
    Info->Bounds = Info->VisibleBounds = {};
    return;
  }
  const Integer Natural = gwEditButtonNaturalWidth(ACanvas, Info);
  const Integer Visible = std::min(Natural, gwWidthOfRect(ARect));
  if (Info->LeftAlignment) {
    Info->Bounds = {ARect.Left, ARect.Top, gwAddClamped(ARect.Left, Natural), ARect.Bottom};
    Info->VisibleBounds = {ARect.Left, ARect.Top, ARect.Left + Visible, ARect.Bottom};
    ARect.Left += Visible;
    if (FLeftmostLeft < 0) FLeftmostLeft = AIndex;
    FRightmostLeft = AIndex;
  } else {
    Info->Bounds = {gwAddClamped(ARect.Right, -Natural), ARect.Top, ARect.Right, ARect.Bottom};
    Info->VisibleBounds = {ARect.Right - Visible, ARect.Top, ARect.Right, ARect.Bottom};
    ARect.Right -= Visible;
    if (FRightmostRight < 0) FRightmostRight = AIndex;
    FLeftmostRight = AIndex;
  }
}

void TgwCustomEditViewData::StretchButtonsInto(TgwCustomEditViewInfo* AViewInfo,
                                               const TRect& AArea) {
  // Shares in 64 bits: a width times the spare width overflows 32.
  const Integer Count = AViewInfo->ButtonCount();
  bool AnyStretchable = false;
  for (Integer I = 0; I < Count; ++I)
    AnyStretchable = AnyStretchable || AViewInfo->Button(I)->Stretchable;
  auto Takes = [&](Integer I) { return !AnyStretchable || AViewInfo->Button(I)->Stretchable; };
  Int64 Total = 0;
  Integer Last = -1; // walked from the last slot down: the lowest slot comes last
  for (Integer I = Count - 1; I >= 0; --I)
    if (Takes(I)) {
      Total += gwWidthOfRect(AViewInfo->Button(I)->Bounds);
      Last = I;
    }
  const Int64 Spare = gwWidthOfRect(AArea);
  Int64 Given = 0;
  for (Integer I = Count - 1; I >= 0; --I) {
    if (!Takes(I)) continue;
    TgwEditButtonViewInfo* Info = AViewInfo->Button(I);
    const Int64 Share =
        I == Last || Total <= 0 ? Spare - Given : Spare * gwWidthOfRect(Info->Bounds) / Total;
    Given += Share;
    const auto Growth = Integer(Share);
    if (Info->LeftAlignment) {
      Info->Bounds.Right += Growth;
      Info->VisibleBounds.Right += Growth;
    } else {
      Info->Bounds.Left -= Growth;
      Info->VisibleBounds.Left -= Growth;
    }
    for (Integer J = 0; J < I; ++J) {
      TgwEditButtonViewInfo* Lower = AViewInfo->Button(J);
      if (Lower->LeftAlignment != Info->LeftAlignment) continue;
      const Integer Shift = Info->LeftAlignment ? Growth : -Growth;
      Lower->Bounds = gwShiftRect(Lower->Bounds, Shift, 0);
      Lower->VisibleBounds = gwShiftRect(Lower->VisibleBounds, Shift, 0);
    }
  }
}

void TgwCustomEditViewData::SetButtonStates(const TPoint& AMousePos, Integer AButton,
                                            TShiftState AShift, TgwCustomEditViewInfo* AViewInfo,
                                            Integer AOldPressed) {
  const bool LeftHeld = AShift.Contains(ssLeft);
  const bool OnlyLeft = IsOnlyLeftHeld(AShift);
  const bool AnyHeld = IsMouseButtonHeld(AShift);
  const Integer EditorPressed = EditorPressedButtonIndex();
  for (Integer I = 0; I < AViewInfo->ButtonCount(); ++I) {
    TgwEditButtonViewInfo* Info = AViewInfo->Button(I);
    TgwEditButtonState State = ebstDisabled;
    if (FEnabled && FProperties->Buttons()->ButtonAt(Info->Index)->Enabled()) {
      State = ebstNormal;
      const bool Forced = GetExtraWidth(AViewInfo, I);
      if (Forced || (!FIsDesigning && gwRectHoldsPoint(Info->VisibleBounds, AMousePos))) {
        const bool HeldOverPressed = AButton == gwmbNone && LeftHeld && I == EditorPressed;
        const bool LeftEvent = AButton == gwmbLeft && OnlyLeft;
        const bool StillHeld = I == AOldPressed && LeftHeld;
        if (HeldOverPressed || LeftEvent || StillHeld) AViewInfo->IsButtonReallyPressed = true;
        if (Forced || (HeldOverPressed && AllowsHotParts(AViewInfo, I)) ||
            (OnlyLeft && ((LeftEvent && AllowsHotParts(AViewInfo, I)) || I == AOldPressed)) ||
            StillHeld) {
          State = ebstPressed;
          AViewInfo->PressedButton = I;
        } else if (!AnyHeld) {
          State = ebstHot;
          AViewInfo->SelectedButton = I;
        }
      }
    }
    Info->State = State;
    if (AViewInfo->OnButtonState()) AViewInfo->OnButtonState()(AViewInfo, I, Info->State);
    InitViewInfoTheme(Info);
  }
}

void TgwCustomEditViewData::MarkEdges(TgwCustomEditViewInfo* AViewInfo) {
  const bool HasLeft = FLeftmostLeft >= 0, HasRight = FRightmostRight >= 0;
  if (HasLeft) {
    AViewInfo->Button(FLeftmostLeft)->LeftEdge = true;
    if (!(FStretchButtons && HasRight)) AViewInfo->Button(FRightmostLeft)->RightEdge = true;
  }
  if (HasRight) {
    if (!(FStretchButtons && HasLeft)) AViewInfo->Button(FLeftmostRight)->LeftEdge = true;
    AViewInfo->Button(FRightmostRight)->RightEdge = true;
  }
  if (FStretchButtons)
    for (Integer I = 0; I < AViewInfo->ButtonCount(); ++I)
      AViewInfo->Button(I)->LeftAlignment = false;
}

void TgwCustomEditViewData::InitViewInfoTheme(TgwEditButtonViewInfo* AButtonViewInfo) {
  TgwEditButtonViewInfo* B = AButtonViewInfo;
  B->ThemePart = 0;
  B->PartiallyTransparent = false;
  HTHEME Theme =
      B->Native ? zbOpenThemeHandle(B->ComboBoxStyle ? totComboBox : totButton) : nullptr;
  if (!Theme) {
    B->ThemeState = 0;
    return;
  }
  if (!FIsInplace && B->ComboBoxStyle && gwIsDesktopCompositionOn())
    B->ThemePart = B->LeftAlignment ? 7 : 6;
  else
    B->ThemePart = 1;
  static constexpr std::array<Integer, 4> States = {4, 1, 3, 2};
  B->ThemeState = States[std::size_t(B->State)];
  B->PartiallyTransparent =
      IsThemeBackgroundPartiallyTransparent(Theme, B->ThemePart, B->ThemeState) != 0;
}

// --- Measuring ------------------------------------------------------------------------

void TgwCustomEditViewData::GetFrameSizes(TSize& ASize) const {
  const TgwEditContentOffsets& O = FContentOffsets;
  ASize.cx = O.Margins.Left + O.Margins.Right + O.HorzRemainder;
  ASize.cy = O.Margins.Top + O.Margins.Bottom + O.NativeHeightCorrection;
}

void TgwCustomEditViewData::MeasureTextHeight(TgwCanvas* ACanvas, const Variant& AValue,
                                              const TgwEditSizeProperties& ASizeProperties,
                                              TSize& AContentSize) {
  if (FProperties->ButtonsViewStyle() == bvsNormal)
    return GetContentExtra(ACanvas, AValue, ASizeProperties, AContentSize);
  TSize Frame;
  GetFrameSizes(Frame);
  ACanvas->AssignFont(FStyle->DirectAccess() ? FStyle->Font() : FStyle->VisibleFont());
  AContentSize = {0, ACanvas->MeasureTextHeight("Zg") + Frame.cy};
}

void TgwCustomEditViewData::MeasureButtonsWidth(TgwCanvas* ACanvas,
                                                const TgwEditSizeProperties& ASizeProperties,
                                                TSize& AMinContentSize,
                                                TgwCustomEditViewInfo* AViewInfo, TSize& ASize) {
  std::unique_ptr<TgwCustomEditViewInfo> Temporary;
  if (!AViewInfo) {
    Temporary.reset(FProperties->ViewInfoType().Create());
    AViewInfo = Temporary.get();
    LayOut(ACanvas, {0, 0, MaxInt, MaxInt}, {-1, -1}, gwmbNone, {}, AViewInfo, false);
  }
  MeasureEditSize(ACanvas, FIsInplace, ASizeProperties, AMinContentSize, AViewInfo, ASize);
}

void TgwCustomEditViewData::MeasureEditSize(TgwCanvas* ACanvas, bool AIsInplace,
                                            const TgwEditSizeProperties&, TSize& AMinContentSize,
                                            TgwCustomEditViewInfo* AViewInfo, TSize& ASize) {
  const TRect& Bounds = AViewInfo->Bounds;
  const TRect& Client = AViewInfo->ClientRect;
  ASize.cx = gwClampToInteger(Int64(gwWidthOfRect(Bounds)) - gwWidthOfRect(Client));
  ASize.cy = gwClampToInteger(Int64(gwHeightOfRect(Bounds)) - gwHeightOfRect(Client));
  Integer Tallest = 0;
  TgwEditButtons* Buttons = FProperties->Buttons();
  for (Integer I = 0; I < Buttons->Count(); ++I) {
    TgwEditButton* Button = Buttons->ButtonAt(I);
    if (!Button->Visible()) continue;
    if (Button->Kind() == bkGlyph && Button->HasGlyph() && !gwIsGlyphEmpty(Button->Glyph()))
      Tallest = std::max(Tallest, Button->Glyph()->Height());
    if (AIsInplace && Button->Kind() == bkText) {
      ACanvas->AssignFont(FStyle->DirectAccess() ? FStyle->Font() : FStyle->VisibleFont());
      Tallest = std::max(Tallest, ACanvas->MeasureTextHeight(Button->VisibleCaption()));
    }
  }
  Integer MinHeight = 0;
  if (Tallest > 0) {
    TRect Offsets;
    ComputeEditArea(ACanvas, Offsets);
    MinHeight = Tallest;
    if (!AViewInfo->Painter) MinHeight += Offsets.Top + Offsets.Bottom;
    MinHeight += gwButtonContentVerticalOffset(ACanvas, ButtonsStyle(), FNativeStyle);
    MinHeight = std::max(0, MinHeight - ASize.cy);
  }
  AMinContentSize = {0, MinHeight};
}

void TgwCustomEditViewData::MeasureValueSize(TgwCanvas* ACanvas, const Variant& AValue,
                                             const TgwEditSizeProperties& ASizeProperties,
                                             TgwCustomEditViewInfo* AViewInfo, TSize& ASize) {
  TSize MinContent, NonContent;
  MeasureButtonsWidth(ACanvas, ASizeProperties, MinContent, AViewInfo, NonContent);
  TgwEditSizeProperties ContentProperties = ASizeProperties;
  bool TooNarrow = false;
  if (ASizeProperties.Width >= 0) {
    const Integer ContentWidth = ASizeProperties.Width - NonContent.cx;
    TooNarrow = ContentWidth < 0;
    ContentProperties.Width = std::max(0, ContentWidth);
  }
  TSize Content;
  MeasureTextHeight(ACanvas, AValue, ContentProperties, Content);
  Content.cx = std::max(Content.cx, MinContent.cx);
  Content.cy = std::max(Content.cy, MinContent.cy);
  if (ASizeProperties.Width >= 0)
    ASize.cx = TooNarrow ? ASizeProperties.Width : NonContent.cx + ContentProperties.Width;
  else
    ASize.cx = gwClampToInteger(Int64(NonContent.cx) + Content.cx);
  ASize.cy = gwClampToInteger(Int64(NonContent.cy) + Content.cy);
  if (FIsInplace || !FEdit) return;
  const TSizeConstraints* C = FEdit->Constraints();
  if (C->MaxHeight() > 0) ASize.cy = std::min(ASize.cy, C->MaxHeight());
  if (C->MinHeight() > 0) ASize.cy = std::max(ASize.cy, C->MinHeight());
  if (C->MaxWidth() > 0) ASize.cx = std::min(ASize.cx, C->MaxWidth());
  if (C->MinWidth() > 0) ASize.cx = std::max(ASize.cx, C->MinWidth());
}

// --- Placement at an origin -------------------------------------------------------------

namespace {
// A mouse far outside (a control without a window keeps it at the largest
// coordinate) stays far outside instead of wrapping round.
Integer OffsetCoordinate(Integer Value, Integer Origin) {
  const std::int64_t Offset = std::int64_t(Value) - Origin;
  return Integer(std::clamp<std::int64_t>(Offset, std::numeric_limits<Integer>::min(),
                                          std::numeric_limits<Integer>::max()));
}
} // namespace

void gwPlaceViewInfoAt(TgwCustomEditViewData* AViewData, TgwCanvas* ACanvas, const TRect& ABounds,
                       const TPoint& AMousePos, Integer AButton, TShiftState AShift,
                       TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  AViewInfo->Origin = ABounds.TopLeft();
  const TRect Local = gwShiftRect(ABounds, -ABounds.Left, -ABounds.Top);
  const TPoint Mouse{OffsetCoordinate(AMousePos.X, ABounds.Left),
                     OffsetCoordinate(AMousePos.Y, ABounds.Top)};
  AViewData->LayOut(ACanvas, Local, Mouse, AButton, AShift, AViewInfo, AIsMouseEvent);
}
