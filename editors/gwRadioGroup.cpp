#include "editors/gwRadioGroup.h"

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeels.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "data/gwVariants.h"
#include "editors/framework/gwContainer.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/gwEditorsStrs.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Accelerators.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Input.h"
#include "platform/windows/WinApi.h"

namespace {

constexpr Integer RadioButtonPart = 2;

TgwButtonState PainterStateOf(TgwRadioMouseState State) {
  switch (State) {
  case rmsDisabled:
    return gwbsDisabled;
  case rmsHot:
    return gwbsHot;
  case rmsPressed:
    return gwbsPressed;
  default:
    return gwbsNormal;
  }
}

TgwButtonState PainterStateOf(TgwEditButtonState State) {
  switch (State) {
  case ebstDisabled:
    return gwbsDisabled;
  case ebstHot:
    return gwbsHot;
  case ebstPressed:
    return gwbsPressed;
  default:
    return gwbsNormal;
  }
}

TgwLookAndFeelPainterClass PainterOfButtonStyle(TgwEditButtonStyle Style) {
  switch (Style) {
  case btsFlat:
    return gwPainterClass<TgwFlatLookAndFeelPainter>();
  case btsUltraFlat:
    return gwPainterClass<TgwUltraFlatLookAndFeelPainter>();
  case btsOffice11:
    return gwPainterClass<TgwOffice11LookAndFeelPainter>();
  default:
    return gwPainterClass<TgwStandardLookAndFeelPainter>();
  }
}

TgwLookAndFeelKind KindOfButtonStyle(TgwEditButtonStyle Style) {
  switch (Style) {
  case btsFlat:
    return lfFlat;
  case btsUltraFlat:
    return lfUltraFlat;
  case btsOffice11:
    return lfOffice11;
  default:
    return lfStandard;
  }
}

// A focus frame around the caption as drawn: one pixel wider, two lower.
TRect CaptionFocusRect(TgwCanvas* Canvas, const String& Caption, const TRect& Area,
                       TgwTextFlags Flags) {
  TRect R = Area;
  Canvas->FitTextRect(Caption, R, Flags);
  const Integer Top = Area.Top + (Area.Height() - R.Height()) / 2;
  R = {R.Left, Top, R.Right, Top + R.Height()};
  return gwGrowRectSides(R, 1, 1, 1, 2);
}

} // namespace

// --- Radio button ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwRadioButton) {
  using T = TgwRadioButton;
  Class.Message(CN_DRAWITEM, &T::CNDrawItem);
  Class.Message(CN_MEASUREITEM, &T::CNMeasureItem);
  Class.Message(WM_ERASEBKGND, &T::WMEraseBkgnd);
  Class.Message(WM_WINDOWPOSCHANGED, &T::WMWindowPosChanged);
  Class.Message(BM_SETCHECK, &T::BMSetCheck);
  Class.Message(CM_MOUSEENTER, &T::CMMouseEnter);
  Class.Message(CM_MOUSELEAVE, &T::CMMouseLeave);
  Class.Message(CM_ENABLEDCHANGED, &T::CMEnabledChanged);
  Class.Message(CM_SYSCOLORCHANGE, &T::CMSysColorChange);
  Class.Property("LookAndFeel", &T::LookAndFeel, &T::SetLookAndFeel);
  Class.Property("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
  Class.Property("ParentBackground", &T::ParentBackground, &T::SetParentBackground).Default(true);
  Class.Property("Transparent", &T::Transparent, &T::SetTransparent).Default(false);
}

TgwRadioButton::TgwRadioButton(TComponent* AOwner)
    : TRadioButton(AOwner), FLookAndFeel(std::make_unique<TgwLookAndFeel>(this)) {
  SetControlStyle(ControlStyle() + TControlStyle{csDoubleClicks});
  FLookAndFeel->SetOnChanged(TgwLookAndFeelChangedEvent(this, &TgwRadioButton::LookAndFeelChanged));
  gwRadioButtonImages();
}

TgwRadioButton::~TgwRadioButton() {
  BeginDestruction();
}

void TgwRadioButton::BeforeDestruction() {
  gwStopHoverWatch(this);
  TRadioButton::BeforeDestruction();
}

void TgwRadioButton::SetLookAndFeel(TgwLookAndFeel* Value) {
  FLookAndFeel->Assign(Value);
}

void TgwRadioButton::SetPopupMenu(TComponent* Value) {
  gwLinkPopupMenu(this, FPopupMenu, Value);
}

void TgwRadioButton::Notification(TComponent* AComponent, TOperation Operation) {
  TRadioButton::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TgwRadioButton::SetParentBackground(bool Value) {
  if (Value == FParentBackground) return;
  FParentBackground = Value;
  Invalidate();
}

void TgwRadioButton::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Invalidate();
}

bool TgwRadioButton::Focused() const {
  if (ComponentState().Contains(csDesigning)) return false;
  return FHandle && GetFocus() == FHandle;
}

void TgwRadioButton::Invalidate() {
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, false);
}

void TgwRadioButton::Click() {
  if (!FClickSuppressed) TRadioButton::Click();
}

void TgwRadioButton::SetCheckedQuietly(bool Value) {
  const bool Before = std::exchange(FClickSuppressed, true);
  TryFinally([&] { SetChecked(Value); }, [&] { FClickSuppressed = Before; });
}

void TgwRadioButton::ApplyChecked(bool Value) {
  SetChecked(Value);
}

void TgwRadioButton::DoEnter() {
  TWeakRef<TgwRadioButton> Self(this);
  TRadioButton::DoEnter();
  if (!Self || Checked() || FClickSuppressed) return;
  SetCheckedQuietly(true);
  if (Self && !ComponentState().Contains(csLoading)) Click();
}

void TgwRadioButton::CreateParams(TCreateParams& Params) {
  TRadioButton::CreateParams(Params);
  Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

void TgwRadioButton::CreateHandle() {
  TRadioButton::CreateHandle();
  UpdateStateFromCursor();
}

bool TgwRadioButton::HasNativeBackground() const {
  return IsNativeStyle() && FParentBackground && !IsGroupButton() && !FTransparent;
}

bool TgwRadioButton::IsNativeStyle() const {
  return FLookAndFeel->NativeStyle() && gwIsThemeAvailable(true, totButton);
}

bool TgwRadioButton::IsTransparentNow() const {
  return FTransparent && !IsGroupButton();
}

bool TgwRadioButton::IsBackgroundTransparent() const {
  return HasNativeBackground() || IsTransparentNow();
}

void TgwRadioButton::LookAndFeelChanged(TgwLookAndFeel*, TgwLookAndFeelValues) {
  Invalidate();
}

bool TgwRadioButton::ShowPopupMenu(TComponent* AMenu, Integer X, Integer Y) {
  return gwShowPopupMenuAt(this, AMenu, X, Y);
}

void TgwRadioButton::DoContextPopup(TPoint MousePos, bool& Handled) {
  TWeakRef<TgwRadioButton> Self(this);
  TRadioButton::DoContextPopup(MousePos, Handled);
  if (Handled || !Self) return;
  if (MousePos.X == -1 && MousePos.Y == -1) MousePos = {0, 0};
  const TPoint P = ClientToScreen(MousePos);
  Handled = ShowPopupMenu(FPopupMenu, P.X, P.Y);
}

void TgwRadioButton::UpdateMouseState(TShiftState AShift, const TPoint& APoint) {
  const TRect Client = ClientRect();
  const bool Inside = PtInRect(&Client, APoint);
  TgwRadioMouseState State;
  if (!Enabled())
    State = rmsDisabled;
  else if (ComponentState().Contains(csDesigning))
    State = rmsNormal;
  else if (HandleAllocated() && GetCapture() == Handle())
    State = Inside ? rmsPressed : rmsHot;
  else
    State =
        Inside && (AShift * TShiftState{ssLeft, ssRight, ssMiddle}).Empty() ? rmsHot : rmsNormal;
  if (State == FMouseState) return;
  FMouseState = State;
  if (HandleAllocated()) {
    const TRect R = gwGrowRect(FButtonRect, 1, 1);
    InvalidateRect(Handle(), &R, false);
  }
}

void TgwRadioButton::UpdateStateFromCursor() {
  if (!HandleAllocated()) return;
  POINT P;
  GetCursorPos(&P);
  UpdateMouseState(KeyboardStateToShiftState(), ScreenToClient(P));
}

void TgwRadioButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwRadioButton> Self(this);
  TRadioButton::MouseDown(Button, Shift, X, Y);
  if (Self) UpdateMouseState(Shift, {X, Y});
}

void TgwRadioButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwRadioButton> Self(this);
  TRadioButton::MouseMove(Shift, X, Y);
  if (!Self) return;
  UpdateMouseState(Shift, {X, Y});
  if (HandleAllocated()) gwStartHoverWatch(this, ClientRect(), this);
}

void TgwRadioButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwRadioButton> Self(this);
  TRadioButton::MouseUp(Button, Shift, X, Y);
  if (Self) UpdateMouseState(Shift, {X, Y});
}

void TgwRadioButton::MouseLeft() {
  Perform(TCMMouseEnter::Make(CM_MOUSELEAVE, this));
}

void TgwRadioButton::CMMouseEnter(TCMMouseEnter& Message) {
  DispatchInherited(StaticClass(), Message);
  UpdateStateFromCursor();
  if (HandleAllocated()) gwStartHoverWatch(this, ClientRect(), this);
}

void TgwRadioButton::CMMouseLeave(TCMMouseLeave& Message) {
  DispatchInherited(StaticClass(), Message);
  UpdateMouseState({}, {-1, -1});
  gwStopHoverWatch(this);
}

void TgwRadioButton::CMEnabledChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  UpdateStateFromCursor();
  if (!Enabled()) UpdateMouseState({}, {-1, -1});
  Invalidate();
}

void TgwRadioButton::CMSysColorChange(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  Invalidate();
}

void TgwRadioButton::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  Message.SetResult(1);
}

void TgwRadioButton::WMWindowPosChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  if (IsBackgroundTransparent() && !ComponentState().Contains(csDestroying)) Invalidate();
}

void TgwRadioButton::BMSetCheck(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  if (HandleAllocated()) InvalidateRect(Handle(), &FButtonRect, false);
}

void TgwRadioButton::CNMeasureItem(TWMMeasureItem& Message) {
  MEASUREITEMSTRUCT* Item = Message.MeasureItemStruct();
  Item->itemWidth = UINT(Width());
  Item->itemHeight = UINT(Height());
}

void TgwRadioButton::CNDrawItem(TWMDrawItem& Message) {
  if (ComponentState().Contains(csDestroying)) return;
  TControlCanvas Canvas;
  Canvas.SetHandle(Message.DrawItemStruct()->hDC);
  TryFinally(
      [&] {
        TgwCanvas Target(&Canvas);
        PaintOn(&Target);
      },
      [&] { Canvas.SetHandle(nullptr); });
}

TgwLookAndFeelPainterClass TgwRadioButton::Painter() const {
  if (TgwLookAndFeelPainterClass Skin = FLookAndFeel->SkinPainter()) return Skin;
  return FLookAndFeel->PainterForThemePart(totButton);
}

void TgwRadioButton::PaintBackground(TgwCanvas* ACanvas) {
  if (!IsBackgroundTransparent()) ACanvas->FillArea(ClientRect(), Color());
}

void TgwRadioButton::PaintOn(TgwCanvas* ACanvas) {
  const TRect Client = ClientRect();
  if (IsTransparentNow())
    gwPaintParentImage(this, ACanvas, Client, false);
  else if (HasNativeBackground())
    gwPaintParentBackdrop(this, ACanvas, Client);
  const bool Native = IsNativeStyle();
  if (Native) PaintBackground(ACanvas);
  TgwLookAndFeelPainterClass P = Painter();
  const TSize Mark = P->RadioButtonExtent();
  const Integer Top = (Height() - Mark.cy) / 2;
  const Integer Left =
      Alignment() == taRightSide ? (!Native && !IsGroupButton() ? 1 : 0) : Width() - Mark.cx;
  FButtonRect = {Left, Top, Left + Mark.cx, Top + Mark.cy};
  TColor Background = Color();
  if (IsBackgroundTransparent()) Background = FLookAndFeel->SkinPainter() ? clNone : clDefault;
  ACanvas->PushClipRegion();
  TryFinally(
      [&] {
        P->PaintRadioButton(ACanvas, Left, Top, PainterStateOf(FMouseState), Checked(), Focused(),
                            Background, ComponentState().Contains(csDesigning));
        ACanvas->ExcludeFromClip(FButtonRect);
        if (!Native) PaintBackground(ACanvas);
      },
      [&] { ACanvas->PopClipRegion(); });
  DrawCaption(ACanvas, Native);
}

void TgwRadioButton::AdjustCaptionRect(TRect& ARect, bool ANative) const {
  TRect Margins;
  if (IsGroupButton())
    Margins = ANative ? TRect{3, 0, 0, 0} : TRect{5, 0, 1, 0};
  else if (Alignment() == taLeftSide)
    Margins = ANative ? (WordWrap() ? TRect{0, -1, 3, 0} : TRect{0, -1, 1, 0})
                      : (WordWrap() ? TRect{2, -1, 6, 0} : TRect{2, -1, 1, 0});
  else
    Margins = ANative ? TRect{3, -1, 0, 0} : (WordWrap() ? TRect{5, -1, 2, 0} : TRect{5, -1, 0, 0});
  ARect = {ARect.Left + Margins.Left, ARect.Top + Margins.Top, ARect.Right - Margins.Right,
           ARect.Bottom - Margins.Bottom};
}

void TgwRadioButton::DrawCaption(TgwCanvas* ACanvas, bool ANative) {
  ACanvas->AssignFont(Font());
  const bool Disabled = !Enabled();
  if (Disabled && !IsGroupButton()) ACanvas->CurrentFont()->SetColor(clBtnShadow);
  TRect R = ClientRect();
  if (Alignment() == taRightSide)
    R.Left = FButtonRect.Right;
  else
    R.Right = FButtonRect.Left;
  AdjustCaptionRect(R, ANative);
  const TgwTextFlags Flags =
      tfLeft | tfVCentre | tfShowPrefix | (WordWrap() ? tfWordBreak | tfNoClip : tfSingleLine);
  ACanvas->CurrentBrush()->SetStyle(bsClear);
  if (Disabled && !IsGroupButton() && !ANative) {
    ACanvas->CurrentFont()->SetColor(clBtnHighlight);
    ACanvas->PaintText(Caption(), gwShiftRect(R, 1, 1), Flags);
    ACanvas->CurrentFont()->SetColor(clBtnShadow);
  }
  ACanvas->PaintText(Caption(), R, Flags);
  if (!Focused() || Caption().empty()) return;
  TRect Frame = CaptionFocusRect(ACanvas, Caption(), R, Flags);
  if (IsGroupButton()) {
    Frame.Top = std::max(Frame.Top, 1);
    Frame.Bottom = std::min(Frame.Bottom, Height() - 1);
    Frame.Right = std::min(Frame.Right, Width());
  }
  ACanvas->CurrentBrush()->SetStyle(bsSolid);
  ACanvas->CurrentBrush()->SetColor(Color());
  ACanvas->PaintFocusRect(Frame);
}

// --- Radio group items and properties
// --------------------------------------------------------------

GW_DEFINE_CLASS(TgwRadioGroupItem) {
  using T = TgwRadioGroupItem;
  Class.Property("Value", &T::Value, &T::SetValue).Stored(&T::IsValueStored);
}

void TgwRadioGroupItem::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwRadioGroupItem*>(Source)) SetValue(Other->FValue);
  TgwButtonGroupItem::Assign(Source);
}

void TgwRadioGroupItem::SetValue(const Variant& Value) {
  if (gwVariantsIdentical(Value, FValue) && VarType(Value) == VarType(FValue)) return;
  FValue = Value;
  NotifyChanged();
}

GW_DEFINE_CLASS(TgwRadioGroupItems) {}

GW_DEFINE_CLASS(TgwCustomRadioGroupProperties) {}

GW_DEFINE_CLASS(TgwRadioGroupProperties) {
  using T = TgwRadioGroupProperties;
  Class.Property("AssignedValues", &T::AssignedValues,
                 [](T* P, TgwCustomEditPropertiesValues* V) { P->SetAssignedValues(V); });
  Class.Property("ClearKey", &T::ClearKey, &T::SetClearKey).Default(0);
  Class.Property("Columns", &T::Columns, &T::SetColumns).Default(1);
  Class.Property("DefaultCaption", &T::DefaultCaption, &T::SetDefaultCaption)
      .Stored(&T::IsDefaultCaptionStored);
  Class.Property("DefaultValue", &T::DefaultValue, &T::SetDefaultValue)
      .Stored(&T::IsDefaultValueStored);
  Class.Property("ImmediatePost", &T::ImmediatePost, &T::SetImmediatePost).Default(false);
  Class.Property("Items", &T::RadioItems, &T::SetRadioItems);
  Class.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Stored(&T::IsReadOnlyStored);
  Class.Property("WordWrap", &T::WordWrap, &T::SetWordWrap).Default(false);
  Class.Property("OnChange", &T::OnChange, &T::SetOnChange);
  Class.Property("OnEditValueChanged", &T::OnEditValueChanged, &T::SetOnEditValueChanged);
}

TgwCustomRadioGroupProperties::TgwCustomRadioGroupProperties(TPersistent* AOwner)
    : TgwCustomButtonGroupProperties(AOwner),
      FDefaultCaption(gwLoadLocalizedString(&sgwRadioGroupDefaultCaption)) {
  RecreateItems();
}

bool TgwCustomRadioGroupProperties::IsDefaultCaptionStored() const {
  return FDefaultCaption != gwLoadLocalizedString(&sgwRadioGroupDefaultCaption);
}

void TgwCustomRadioGroupProperties::SetDefaultValue(const Variant& Value) {
  if (gwVariantsIdentical(Value, FDefaultValue) && VarType(Value) == VarType(FDefaultValue)) return;
  FDefaultValue = Value;
  RaiseChanged();
}

void TgwCustomRadioGroupProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomRadioGroupProperties*>(Source);
  if (!Other) return TgwCustomButtonGroupProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomButtonGroupProperties::Assign(Source);
    SetDefaultCaption(Other->FDefaultCaption);
    SetDefaultValue(Other->FDefaultValue);
    SetWordWrap(Other->WordWrap());
  });
}

TgwButtonGroupItems* TgwCustomRadioGroupProperties::CreateItems() {
  auto* Items = new TgwRadioGroupItems(this, TgwRadioGroupItem::StaticClass());
  Items->SetPropName("Items");
  return Items;
}

Integer TgwCustomRadioGroupProperties::EffectiveColumns() const {
  const Integer Columns = std::min(this->Columns(), Items()->Count());
  return Columns == 0 ? 1 : Columns;
}

Integer TgwCustomRadioGroupProperties::ItemIndexOf(const Variant& AValue) const {
  TgwRadioGroupItems* List = RadioItems();
  for (Integer I = 0; I < List->Count(); ++I) {
    const Variant& Value = List->Items(I)->Value();
    if (VarIsNull(Value) ? List->Items(I)->Caption() == VarToStr(AValue)
                         : gwVariantsIdentical(Value, AValue))
      return I;
  }
  return -1;
}

Variant TgwCustomRadioGroupProperties::ValueOfIndex(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= Items()->Count()) return FDefaultValue;
  TgwRadioGroupItem* Item = RadioItems()->Items(AIndex);
  return VarIsNull(Item->Value()) ? Variant(Item->Caption()) : Item->Value();
}

TClassOf<TgwCustomEdit> TgwCustomRadioGroupProperties::EditorType() const {
  return TgwRadioGroup::StaticClass();
}

TClassOf<TgwCustomEditViewInfo> TgwCustomRadioGroupProperties::ViewInfoType() const {
  return TgwCustomRadioGroupViewInfo::StaticClass();
}

TClassOf<TgwCustomEditViewData> TgwCustomRadioGroupProperties::ViewDataType() const {
  return TgwCustomRadioGroupViewData::StaticClass();
}

Cardinal TgwCustomRadioGroupProperties::ButtonCapabilityFlags() const {
  return TgwCustomButtonGroupProperties::ButtonCapabilityFlags() | 0x210;
}

bool TgwCustomRadioGroupProperties::AreValuesEqual(const Variant& AValue1, const Variant& AValue2) {
  return ItemIndexOf(AValue1) == ItemIndexOf(AValue2);
}

WideString TgwCustomRadioGroupProperties::ValueToDisplayText(const Variant& AEditValue) {
  const Integer Index = ItemIndexOf(AEditValue);
  return StringToWide(Index < 0 ? FDefaultCaption : Items()->Items(Index)->Caption());
}

void TgwCustomRadioGroupProperties::ConvertToDisplayValue(const Variant& AEditValue,
                                                          Variant& ADisplayValue, bool) {
  ADisplayValue = ItemIndexOf(AEditValue);
}

// --- Radio group view --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomRadioGroupViewInfo) {}

TgwCustomRadioGroupViewInfo::TgwCustomRadioGroupViewInfo() {
  gwRadioButtonImages();
}

bool TgwCustomRadioGroupViewInfo::CopyFrom(TgwContainerViewInfo* Other) {
  if (auto* Source = dynamic_cast<TgwCustomRadioGroupViewInfo*>(Other))
    CheckedIndex = Source->CheckedIndex;
  return TgwButtonGroupViewInfo::CopyFrom(Other);
}

bool TgwCustomRadioGroupViewInfo::NeedsGlyphBackground(TgwGroupBoxButtonViewInfo* AButton) const {
  return AButton->Native;
}

void TgwCustomRadioGroupViewInfo::PaintButtonGlyph(TgwCanvas* ACanvas,
                                                   TgwGroupBoxButtonViewInfo* AButton,
                                                   const TRect& AGlyphRect) {
  TRect Mark = AGlyphRect;
  if (PaintCopy && !AButton->Native) Mark = gwShiftRect(Mark, 1, 0);
  ACanvas->PushClipRegion();
  TryFinally(
      [&] {
        ACanvas->IntersectClip(AButton->Bounds);
        if (AButton->Native) {
          if (HTHEME Theme = zbOpenThemeHandle(totButton)) {
            const RECT R = Mark;
            DrawThemeBackground(Theme, ACanvas->DeviceHandle(), RadioButtonPart,
                                AButton->ThemeState, &R, nullptr);
            return;
          }
        }
        TgwLookAndFeelPainterClass P = Painter ? Painter : PainterOfButtonStyle(AButton->Style);
        const TColor Background = IsTransparentNow() ? clDefault : BackgroundColor;
        P->PaintRadioButton(ACanvas, Mark.Left, Mark.Top, PainterStateOf(AButton->State),
                            AButton->Index == CheckedIndex, false, Background, IsDesigning);
      },
      [&] { ACanvas->PopClipRegion(); });
}

void TgwCustomRadioGroupViewInfo::PaintButtonCaption(TgwCanvas* ACanvas,
                                                     TgwGroupBoxButtonViewInfo* AButton,
                                                     const TRect& AGlyphRect) {
  if (Font) ACanvas->AssignFont(Font);
  ACanvas->CurrentFont()->SetColor(TextColor);
  TRect R = AButton->Bounds;
  R.Left = AGlyphRect.Right;
  const TRect Margins = AButton->Native ? TRect{3, -1, 0, -1} : TRect{5, 0, 1, 0};
  R = {R.Left + Margins.Left, R.Top + Margins.Top, R.Right - Margins.Right,
       R.Bottom - Margins.Bottom};
  ACanvas->CurrentBrush()->SetStyle(bsClear);
  ACanvas->PaintText(AButton->Caption, R, CaptionFlags);
  if (!Focused || IsInplace || AButton->Index != CheckedIndex || AButton->Caption.empty()) return;
  ACanvas->CurrentBrush()->SetStyle(bsSolid);
  ACanvas->CurrentBrush()->SetColor(BackgroundColor);
  ACanvas->PaintFocusRect(CaptionFocusRect(ACanvas, AButton->Caption, R, CaptionFlags));
}

GW_DEFINE_CLASS(TgwCustomRadioGroupViewData) {}

TgwCustomRadioGroupProperties* TgwCustomRadioGroupViewData::RadioProperties() const {
  return static_cast<TgwCustomRadioGroupProperties*>(Properties());
}

void TgwCustomRadioGroupViewData::LayOut(TgwCanvas* ACanvas, const TRect& ABounds,
                                         const TPoint& AMousePos, Integer AButton,
                                         TShiftState AShift, TgwCustomEditViewInfo* AViewInfo,
                                         bool AIsMouseEvent) {
  TgwButtonGroupViewData::LayOut(ACanvas, ABounds, AMousePos, AButton, AShift, AViewInfo,
                                 AIsMouseEvent);
  auto* Info = static_cast<TgwCustomRadioGroupViewInfo*>(AViewInfo);
  TgwLookAndFeelPainterClass P =
      Info->Painter ? Info->Painter : Style()->LookAndFeel()->ActivePainter();
  Info->GlyphSize = P->RadioButtonExtent();
  if (Edit()) Info->CheckedIndex = RadioProperties()->ItemIndexOf(Edit()->EditValue());
}

void TgwCustomRadioGroupViewData::AfterLayOut(TgwCanvas*, const Variant& AValue,
                                              TgwCustomEditViewInfo* AViewInfo) {
  static_cast<TgwCustomRadioGroupViewInfo*>(AViewInfo)->CheckedIndex =
      RadioProperties()->ItemIndexOf(AValue);
}

void TgwCustomRadioGroupViewData::ButtonMetrics(TgwCanvas* ACanvas,
                                                TgwButtonGroupMetrics& AMetrics) const {
  AMetrics.ButtonIndent = IsInplace() ? 1 : 6;
  AMetrics.LayoutWidthCorrection = IsInplace() ? -3 : -12;
  AMetrics.ColumnSpacing = 0;
  if (!ACanvas) return;
  const bool Native = IsButtonNativeLook(Style()->LookAndFeel());
  const TSize Mark = Style()->LookAndFeel()->ActivePainter()->RadioButtonExtent();
  AMetrics.CaptionGap = Native ? 1 + 5 : 3 + 7;
  AMetrics.CaptionReserve = AMetrics.CaptionGap;
  AMetrics.ExtraWidth = IsInplace() ? 1 : 6;
  AMetrics.WidthCorrection = IsInplace() ? -5 : -6;
  AMetrics.GlyphWidth = Mark.cx;
  AMetrics.GlyphHeight = Mark.cy;
}

void TgwCustomRadioGroupViewData::InitButtonNativeState(TgwGroupBoxButtonViewInfo* AButton) {
  if (!AButton->Native) return;
  AButton->ThemePart = RadioButtonPart;
  const bool Checked =
      Edit() && RadioProperties()->ItemIndexOf(Edit()->EditValue()) == AButton->Index;
  static constexpr Integer States[4] = {4, 1, 3, 2}; // disabled, normal, pressed, hot
  AButton->ThemeState = States[AButton->State] + (Checked ? 4 : 0);
  if (HTHEME Theme = zbOpenThemeHandle(totButton))
    AButton->PartiallyTransparent =
        IsThemeBackgroundPartiallyTransparent(Theme, RadioButtonPart, AButton->ThemeState);
}

// --- Inner button ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomRadioGroupButton) {
  using T = TgwCustomRadioGroupButton;
  Class.Message(WM_LBUTTONDOWN, &T::WMLButtonDown);
  Class.Message(WM_LBUTTONDBLCLK, &T::WMLButtonDown);
  Class.Message(WM_SETFOCUS, &T::WMSetFocus);
  Class.Message(WM_KILLFOCUS, &T::WMKillFocus);
  Class.Message(WM_GETDLGCODE, &T::WMGetDlgCode);
  Class.Message(CN_COMMAND, &T::CNCommand);
}

TgwCustomRadioGroupButton::TgwCustomRadioGroupButton(TComponent* AOwner) : TgwRadioButton(AOwner) {
  // Only the checked button is a tab stop.
  SetTabStop(false);
  if (TgwCustomRadioGroup* G = Group()) {
    G->AddButton(this);
    LookAndFeel()->AttachMaster(G->Style()->LookAndFeel());
  }
}

TgwCustomRadioGroupButton::~TgwCustomRadioGroupButton() {
  BeginDestruction();
  if (TgwCustomRadioGroup* G = Group()) G->RemoveButton(this);
}

TgwCustomRadioGroup* TgwCustomRadioGroupButton::Group() const {
  return dynamic_cast<TgwCustomRadioGroup*>(Owner());
}

void TgwCustomRadioGroupButton::SetCheckedInternally(bool Value) {
  const bool Before = std::exchange(FInternalSetting, true);
  TryFinally([&] { ApplyChecked(Value); }, [&] { FInternalSetting = Before; });
}

void TgwCustomRadioGroupButton::ApplyChecked(bool Value) {
  if (Value == Checked()) return;
  // The group keeps its buttons exclusive; no sibling is touched here.
  SetCheckState(Value ? BST_CHECKED : BST_UNCHECKED);
  SetTabStop(Value);
  if (Value && !FInternalSetting)
    if (TgwCustomRadioGroup* G = Group()) G->ButtonClicked(this);
}

void TgwCustomRadioGroupButton::Click() {
  TWeakRef<TgwCustomRadioGroupButton> Self(this);
  TgwRadioButton::Click();
  if (!Self) return;
  TgwCustomRadioGroup* G = Group();
  if (G && !G->ComponentState().Contains(csLoading) && !G->ComponentState().Contains(csReading))
    G->Click();
}

bool TgwCustomRadioGroupButton::IsGroupButton() const {
  TgwCustomRadioGroup* G = Group();
  return G && G->IsHostedInplace();
}

bool TgwCustomRadioGroupButton::HasNativeBackground() const {
  TgwCustomRadioGroup* G = Group();
  return G && G->PaintsParentBackground();
}

bool TgwCustomRadioGroupButton::IsNativeStyle() const {
  TgwCustomRadioGroup* G = Group();
  return G && G->IsButtonNativeLook();
}

bool TgwCustomRadioGroupButton::IsTransparentNow() const {
  TgwCustomRadioGroup* G = Group();
  return G && G->IsTransparentNow();
}

bool TgwCustomRadioGroupButton::CanFocus() const {
  TgwCustomRadioGroup* G = Group();
  return G ? G->CanFocusWithForm() && TgwRadioButton::CanFocus() : TgwRadioButton::CanFocus();
}

void TgwCustomRadioGroupButton::DoEnter() {
  TWeakRef<TgwCustomRadioGroupButton> Self(this);
  TButtonControl::DoEnter();
  TgwCustomRadioGroup* G = Self ? Group() : nullptr;
  if (!G) return;
  G->TrackHotState(false);
  if (!Self || Checked() || FFocusingByMouse || G->IsInplace()) return;
  if (G->CanModify() && Self) ApplyChecked(true);
}

void TgwCustomRadioGroupButton::DoExit() {
  TWeakRef<TgwCustomRadioGroupButton> Self(this);
  TgwRadioButton::DoExit();
  if (Self)
    if (TgwCustomRadioGroup* G = Group()) G->TrackHotState(false);
}

void TgwCustomRadioGroupButton::KeyPress(TKeyChar& Key) {
  TgwCustomRadioGroup* G = Group();
  if ((Key == U'\b' || Key == U' ') && G && !G->CanBeginDataEdit()) Key = 0;
  TgwRadioButton::KeyPress(Key);
}

void TgwCustomRadioGroupButton::DefaultHandler(TMessage& Message) {
  TgwCustomRadioGroup* G = Group();
  if (G && G->PreviewInnerMessage(Message)) return;
  TgwRadioButton::DefaultHandler(Message);
}

void TgwCustomRadioGroupButton::WMLButtonDown(TWMMouse& Message) {
  TgwCustomRadioGroup* G = Group();
  if (G && G->DragMode() == dmAutomatic && !G->ComponentState().Contains(csDesigning)) {
    G->BeginDrag(false);
    return;
  }
  TWeakRef<TgwCustomRadioGroupButton> Self(this);
  FFocusingByMouse = true;
  TryFinally([&] { DispatchInherited(StaticClass(), Message.Message()); },
             [&] {
               if (Self) FFocusingByMouse = false;
             });
}

void TgwCustomRadioGroupButton::WMSetFocus(TMessage& Message) {
  TWeakRef<TgwCustomRadioGroupButton> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self && !ComponentState().Contains(csDestroying))
    if (TgwCustomRadioGroup* G = Group()) G->TrackHotState(false);
}

void TgwCustomRadioGroupButton::WMKillFocus(TMessage& Message) {
  TWeakRef<TgwCustomRadioGroupButton> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self && !ComponentState().Contains(csDestroying))
    if (TgwCustomRadioGroup* G = Group()) G->TrackHotState(false);
}

void TgwCustomRadioGroupButton::CNCommand(TWMCommand& Message) {
  TgwCustomRadioGroup* G = Group();
  if (G && !Checked() && !(G->CanBeginDataEdit() && G->CanModify())) return;
  try {
    DispatchInherited(StaticClass(), Message.Message());
  } catch (...) {
    // A handler's failure goes to the application, not through the parent.
    if (Application) Application->HandleException(nullptr);
  }
}

void TgwCustomRadioGroupButton::WMGetDlgCode(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  TgwCustomRadioGroup* G = Group();
  if (!G) return;
  if (G->IsEmbedded() && !KeyboardStateToShiftState().Contains(ssCtrl))
    Message.Result |= DLGC_WANTTAB;
  // The group moves by its grid, in place or not: the form must not move
  // the focus on as well.
  Message.Result |= DLGC_WANTARROWS;
}

// --- Radio group control ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomRadioGroup) {
  Class.Message(CM_DIALOGCHAR, &TgwCustomRadioGroup::CMDialogCharOfCaption);
}

GW_DEFINE_CLASS(TgwRadioGroup) {
  using T = TgwRadioGroup;
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("ItemIndex", &T::ItemIndex, &T::SetItemIndex).Default(-1);
}

TgwCustomRadioGroup::TgwCustomRadioGroup(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  TControlStyle Style{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable};
  if (ControlStyle().Contains(csParentBackground)) Style.Include(csParentBackground);
  SetControlStyle(Style);
  SetBounds(Left(), Top(), 185, 105);
}

TgwCustomRadioGroup::~TgwCustomRadioGroup() {
  BeginDestruction();
}

// The published kind: the constructor makes the properties before any
// descendant could answer.
TgwRadioGroupProperties* TgwRadioGroup::Properties() const {
  return static_cast<TgwRadioGroupProperties*>(TgwCustomEdit::Properties());
}

TgwCustomRadioGroupProperties* TgwCustomRadioGroup::ActiveProperties() const {
  return static_cast<TgwCustomRadioGroupProperties*>(
      gwEditActiveProperties(const_cast<TgwCustomRadioGroup*>(this)));
}

TgwCustomRadioGroupButton* TgwCustomRadioGroup::RadioButton(Integer AIndex) const {
  return static_cast<TgwCustomRadioGroupButton*>(Buttons(AIndex));
}

bool TgwCustomRadioGroup::IsLoadingOrUpdating() const {
  const TComponentState State = ComponentState();
  return State.Contains(csLoading) || State.Contains(csReading) || State.Contains(csUpdating);
}

Integer TgwCustomRadioGroup::CheckedIndex() const {
  for (Integer I = 0; I < ButtonCount(); ++I)
    if (RadioButton(I)->Checked()) return I;
  return -1;
}

Integer TgwCustomRadioGroup::ItemIndex() const {
  if (IsLoadingOrUpdating() || ComponentState().Contains(csDesigning)) return FStoredIndex;
  return CheckedIndex();
}

void TgwCustomRadioGroup::SetItemIndex(Integer Value) {
  if (IsLoadingOrUpdating()) {
    FStoredIndex = Value;
    return;
  }
  const Integer Count = ActiveProperties()->Items()->Count();
  Value = std::clamp(Value, -1, Count - 1);
  if (ComponentState().Contains(csDesigning)) FStoredIndex = Value;
  Variant Value_;
  DisplayToEditValue(Value, Value_, false);
  ApplyEditValue(Value_, false, false);
}

void TgwCustomRadioGroup::DisplayToEditValue(const Variant& ADisplayValue, Variant& AEditValue,
                                             bool) {
  AEditValue =
      ActiveProperties()->ValueOfIndex(VarIsNull(ADisplayValue) ? -1 : ADisplayValue.AsInteger());
}

void TgwCustomRadioGroup::StoreEditValue(const Variant& AValue, bool) {
  ApplyEditValue(AValue, false, false);
}

void TgwCustomRadioGroup::ApplyEditValue(const Variant& AValue, bool, bool AForced) {
  TWeakRef<TgwCustomRadioGroup> Self(this);
  HoldingChangeNotices([&] {
    TgwCustomButtonGroup::StoreEditValue(AValue, false);
    if (!Self) return;
    FEditValueSet = true;
    const Integer Index = ActiveProperties()->ItemIndexOf(AValue);
    if (AForced || Index != CheckedIndex()) {
      if (!AForced) {
        for (Integer I = 0; I < ButtonCount(); ++I)
          RadioButton(I)->SetCheckedInternally(I == Index);
        if (IsLoadingOrUpdating() || ComponentState().Contains(csDesigning)) FStoredIndex = Index;
      }
      FireWhileAlive(
          this, [&] { FocusButton(Index); }, [&] { gwEditMarkModifiedAndChange(this); },
          [&] { ShowValue(); });
    } else if (!FInButtonClick) {
      MarkUnmodified();
      MarkValueTaken();
    }
  });
  if (Self) TrackHotState(false);
}

void TgwCustomRadioGroup::FocusButton(Integer AIndex) {
  if (AIndex < 0 || AIndex >= ButtonCount() || !Focused() || !HandleAllocated()) return;
  if (IsOwnChildWindow(GetFocus())) return;
  if (RadioButton(AIndex)->CanFocus()) RadioButton(AIndex)->SetFocus();
}

void TgwCustomRadioGroup::ButtonClicked(TgwCustomRadioGroupButton* AButton) {
  TWeakRef<TgwCustomRadioGroup> Self(this);
  LockChangeNotices();
  SetEditingFlag(Focused());
  FInButtonClick = true;
  TryFinally(
      [&] {
        if (IsLoadingOrUpdating()) return;
        Variant Value;
        DisplayToEditValue(IndexOfButton(AButton), Value, false);
        // Other buttons lose their check; the clicked one keeps it.
        for (Integer I = 0; I < ButtonCount(); ++I)
          if (Buttons(I) != AButton) RadioButton(I)->SetCheckedInternally(false);
        ApplyEditValue(Value, true, true);
      },
      [&] {
        if (!Self) return;
        FInButtonClick = false;
        SetEditingFlag(false);
        UnlockChangeNotices(true);
      });
  if (!Self || IsLoadingOrUpdating()) return;
  AButton->Click();
  if (!Self) return;
  if (Focused() && ActiveProperties()->ImmediatePost() && gwEditCanPost(this) && ValidateEdit(true))
    PostValue(false);
}

void TgwCustomRadioGroup::EmptyEditValue() {
  SetItemIndex(-1);
}

void TgwCustomRadioGroup::ActivateInplace(std::unique_ptr<TgwCustomEditData>& AEditData) {
  TWeakRef<TgwCustomRadioGroup> Self(this);
  TgwCustomButtonGroup::ActivateInplace(AEditData);
  if (!Self || ButtonCount() == 0) return;
  const Integer Index = std::max(ItemIndex(), 0);
  if (Index < ButtonCount() && RadioButton(Index)->CanFocus()) RadioButton(Index)->SetFocus();
}

void TgwCustomRadioGroup::SetFocus() {
  const Integer Index = CheckedIndex();
  if (Index >= 0 && RadioButton(Index)->CanFocus())
    RadioButton(Index)->SetFocus();
  else
    TgwCustomButtonGroup::SetFocus();
}

bool TgwCustomRadioGroup::IsSelfFocused() const {
  return FocusedButtonIndex() < 0 && TgwCustomButtonGroup::IsSelfFocused();
}

void TgwCustomRadioGroup::GetTabOrderList(std::vector<TWinControl*>& List) const {
  TgwCustomButtonGroup::GetTabOrderList(List);
  std::erase(List, const_cast<TgwCustomRadioGroup*>(this));
  for (Integer I = 0; I < ButtonCount(); ++I)
    std::erase(List, Buttons(I));
  if ((!TabStop() && !Focused()) || CheckedIndex() < 0) return;
  for (Integer I = 0; I < ButtonCount(); ++I)
    if (Buttons(I)->Enabled()) List.push_back(Buttons(I));
}

void TgwCustomRadioGroup::SetDragMode(TDragMode Value) {
  TgwCustomButtonGroup::SetDragMode(Value);
  for (Integer I = 0; I < ButtonCount(); ++I)
    Buttons(I)->SetDragMode(Value);
}

void TgwCustomRadioGroup::SetDragKind(TDragKind Value) {
  TgwCustomButtonGroup::SetDragKind(Value);
  for (Integer I = 0; I < ButtonCount(); ++I)
    Buttons(I)->SetDragKind(Value);
}

HDC TgwCustomRadioGroup::ButtonHandle(Integer AIndex) const {
  TgwCustomRadioGroupButton* Button = RadioButton(AIndex);
  return Button->HandleAllocated() ? Button->Canvas()->Handle() : nullptr;
}

void TgwCustomRadioGroup::CreateButton() {
  new TgwCustomRadioGroupButton(this);
}

void TgwCustomRadioGroup::SyncButtonsLookAndFeel() {
  TgwButtonGroupViewInfo* Info = ButtonGroupViewInfo();
  if (!Info || Info->ButtonCount() == 0) return;
  const TgwLookAndFeelKind Kind = KindOfButtonStyle(Info->Button(0)->Style);
  auto* Disabled = static_cast<TgwCustomEditStyle*>(StyleDisabled());
  for (Integer I = 0; I < ButtonCount(); ++I) {
    TgwCustomRadioGroupButton* B = RadioButton(I);
    B->LookAndFeel()->SetKind(Kind);
    if (!B->Enabled()) B->Font()->SetColor(Disabled->VisibleFont()->Color());
    B->SetTransparent(Transparent());
  }
}

void TgwCustomRadioGroup::PlaceButtons() {
  TgwCustomButtonGroup::PlaceButtons();
  SyncButtonsLookAndFeel();
}

void TgwCustomRadioGroup::UpdateButtonsLook() {
  TgwCustomButtonGroup::UpdateButtonsLook();
  SyncButtonsLookAndFeel();
}

void TgwCustomRadioGroup::UpdateButtons() {
  TWeakRef<TgwCustomRadioGroup> Self(this);
  const Integer Before = CheckedIndex();
  TgwCustomButtonGroup::UpdateButtons();
  if (!Self) return;
  SyncButtonsLookAndFeel();
  TgwCustomRadioGroupProperties* P = ActiveProperties();
  const Integer Checked = P->ItemIndexOf(EditValue());
  for (Integer I = 0; I < ButtonCount(); ++I) {
    const Integer Item = ItemOfButton(I);
    if (Item >= P->Items()->Count()) break;
    RadioButton(I)->SetCaption(P->Items()->Items(Item)->Caption());
    RadioButton(I)->SetWordWrap(P->WordWrap());
    RadioButton(I)->SetCheckedInternally(FEditValueSet ? Item == Checked : I == Before);
  }
}

void TgwCustomRadioGroup::Loaded() {
  TWeakRef<TgwCustomRadioGroup> Self(this);
  DroppingChangeNotices([&] {
    TgwCustomButtonGroup::Loaded();
    if (!Self) return;
    if (!FEditValueSet) {
      TgwCustomButtonGroup::StoreEditValue(ActiveProperties()->DefaultValue(), false);
      FEditValueSet = true;
    }
    if (FStoredIndex >= 0 || !IsDataBound()) SetItemIndex(FStoredIndex);
    if (Self) UpdateButtons();
  });
}

void TgwCustomRadioGroup::CMDialogCharOfCaption(TWMChar& Message) {
  if (!IsAccelChar(Message.CharCode(), Caption()) || !CanFocus())
    return DispatchInherited(StaticClass(), Message.Message());
  SelectFirst();
  Message.SetResult(1);
}

// --- Filter helper ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterRadioGroupHelper) {}

void TgwFilterRadioGroupHelper::CollectAllowedOperators(
    TgwCustomEditProperties*, TgwValueTypeClass, bool ARangesAllowed,
    TgwFilterControlOperators& AOperators) const {
  AOperators = {fcopEqual, fcopNotEqual, fcopBlank, fcopNotBlank};
  if (ARangesAllowed) AOperators << fcopInList << fcopNotInList;
}

bool TgwFilterRadioGroupHelper::ListTexts(TgwCustomEditProperties* AProperties,
                                          std::vector<String>& ATexts) const {
  auto* Radio = dynamic_cast<TgwCustomRadioGroupProperties*>(AProperties);
  if (!Radio) return false;
  for (Integer I = 0; I < Radio->Items()->Count(); ++I)
    ATexts.push_back(Radio->Items()->Items(I)->Caption());
  return true;
}

bool TgwFilterRadioGroupHelper::ListIndexOf(TgwCustomEditProperties* AProperties,
                                            const Variant& AValue, Integer& AIndex) const {
  auto* Radio = dynamic_cast<TgwCustomRadioGroupProperties*>(AProperties);
  if (!Radio) return false;
  Variant Index;
  Radio->ConvertToDisplayValue(AValue, Index, false);
  AIndex = Index.AsInteger();
  return true;
}

void TgwFilterRadioGroupHelper::ValueOfItem(TgwCustomRadioGroupProperties* AProperties,
                                            Integer AItemIndex, Variant& AValue,
                                            String& ADisplayText) {
  if (AItemIndex < 0 || AItemIndex >= AProperties->Items()->Count()) {
    AValue = AProperties->DefaultValue();
    ADisplayText = AProperties->DefaultCaption();
    return;
  }
  TgwRadioGroupItem* Item = AProperties->RadioItems()->Items(AItemIndex);
  AValue = Item->Value();
  ADisplayText = Item->Caption();
}

// --- Unit ----------------------------------------------------------------------------------

namespace {

void InitializeRadioGroup() {
  RegisterClasses({TgwRadioButton::StaticClass()});
  gwRegisterEditorKind<TgwRadioGroup, TgwRadioGroupProperties, TgwFilterRadioGroupHelper>(
      gwLoadLocalizedString(&sgwRadioGroupDescription));
}

void FinalizeRadioGroup() {
  gwUnregisterEditorKind<TgwRadioGroup, TgwRadioGroupProperties, TgwFilterRadioGroupHelper>();
  UnRegisterClasses({TgwRadioButton::StaticClass()});
}

} // namespace

TUnit gwRadioGroupUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwRadioGroup", Counter, InitializeRadioGroup, FinalizeRadioGroup);
}
