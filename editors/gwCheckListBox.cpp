#include "editors/gwCheckListBox.h"

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeels.h"
#include "data/gwVariants.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditUtils.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Actions.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/EditMessages.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/ImageLists.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Input.h"
#include "platform/windows/WinApi.h"
#include "platform/windows/WinMessages.h"

namespace {

bool SameExactly(const Variant& A, const Variant& B) {
  return VarType(A) == VarType(B) && gwVariantsIdentical(A, B);
}

TgwEditBorderStyle BorderStyleOfKind(TgwLookAndFeelKind Kind) {
  switch (Kind) {
  case lfFlat:
    return ebsFlat;
  case lfUltraFlat:
    return ebsUltraFlat;
  case lfOffice11:
    return ebsOffice11;
  default:
    return ebs3D;
  }
}

} // namespace

// --- Items --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCheckListBoxItem) {
  using T = TgwCheckListBoxItem;
  Class.Property("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
  Class.Property("ImageIndex", &T::ImageIndex, &T::SetImageIndex).Default(-1);
  Class.Property("State", &T::State, &T::SetState).Default(cbsUnchecked);
  Class.Property("Tag", &T::Tag, &T::SetTag).Default(0);
  Class.Property("Text", &T::Text, &T::SetText);
}

TgwCustomCheckListBox* TgwCheckListBoxItem::Box() const {
  auto* Items = dynamic_cast<TgwCheckListBoxItems*>(Collection());
  return Items && Items->ListBox() ? Items->ListBox()->Box() : nullptr;
}

void TgwCheckListBoxItem::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCheckListBoxItem*>(Source);
  if (!Other) return TCollectionItem::Assign(Source);
  SetText(Other->FText);
  SetEnabled(Other->FEnabled);
  SetImageIndex(Other->FImageIndex);
  FItemObject = Other->FItemObject;
  SetState(Other->FState);
  FTag = Other->FTag;
}

String TgwCheckListBoxItem::DisplayName() const {
  return FText.empty() ? TCollectionItem::DisplayName() : FText;
}

void TgwCheckListBoxItem::SetText(const String& Value) {
  if (Value == FText) return;
  FText = Value;
  auto* Items = static_cast<TgwCheckListBoxItems*>(Collection());
  TgwCustomCheckListBox* B = Box();
  if (B && Items->UpdateCount() == 0) {
    TStrings* Strings = Items->ListBox()->Items();
    if (Index() < Strings->Count()) Strings->SetStrings(Index(), Value);
    if (B->Sorted()) B->SortCheckItems();
  }
  Changed(false);
}

void TgwCheckListBoxItem::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Changed(false);
}

void TgwCheckListBoxItem::SetImageIndex(Integer Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  Changed(false);
}

void TgwCheckListBoxItem::SetState(TgwCheckBoxState Value) {
  TgwCustomCheckListBox* B = Box();
  if (Value == cbsGrayed && B && B->EditValueFormat() == cvfInteger) Value = cbsUnchecked;
  if (Value == FState) return;
  FState = Value;
  if (!B) return;
  B->InnerCheckListBox()->InvalidateItem(Index());
  if (!static_cast<TgwCheckListBoxItems*>(Collection())->IsLocked()) B->StatesChanged();
}

GW_DEFINE_CLASS(TgwCheckListBoxItems) {}

TgwCheckListBoxItems::TgwCheckListBoxItems(TgwCustomInnerCheckListBox* AListBox,
                                           TCollectionItemClass AItemClass)
    : TOwnedCollection(AListBox, AItemClass), FListBox(AListBox) {}

TgwCheckListBoxItems::~TgwCheckListBoxItems() {
  FListBox = nullptr;
}

Integer TgwCheckListBoxItems::IndexOfText(const String& AText) const {
  for (Integer I = 0; I < Count(); ++I)
    if (AnsiSameText(Items(I)->Text(), AText)) return I;
  return -1;
}

Integer TgwCheckListBoxItems::IndexOfObject(TObject* AObject) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->ItemObject() == AObject) return I;
  return -1;
}

void TgwCheckListBoxItems::LockUpdate(bool ALock, bool ANotify) {
  if (ALock) {
    ++FLockCount;
    return;
  }
  if (FLockCount == 0) return;
  if (--FLockCount == 0 && ANotify) Changed();
}

void TgwCheckListBoxItems::Notify(TCollectionItem*, TCollectionNotification) {}

void TgwCheckListBoxItems::Update(TCollectionItem* Item) {
  if (!FListBox) return;
  if (TgwCustomCheckListBox* B = FListBox->Box())
    B->ItemsChanged(static_cast<TgwCheckListBoxItem*>(Item));
}

// --- Inner list box -----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomInnerCheckListBox) {
  using T = TgwCustomInnerCheckListBox;
  Class.Message(WM_LBUTTONDOWN, &T::WMLButtonDown);
  Class.Message(WM_HSCROLL, &T::CheckScrolled);
  Class.Message(WM_VSCROLL, &T::CheckScrolled);
  Class.Message(WM_MOUSEWHEEL, &T::CheckScrolled);
  Class.Message(CM_MOUSELEAVE, &T::CMMouseLeave);
  Class.Message(CM_FONTCHANGED, &T::CMFontChanged);
  Class.Message(CM_COLORCHANGED, &T::CMColorChanged);
}

TgwCustomInnerCheckListBox::TgwCustomInnerCheckListBox(TComponent* AOwner)
    : TgwCustomInnerListBox(AOwner),
      FItems(std::make_unique<TgwCheckListBoxItems>(this, TgwCheckListBoxItem::StaticClass())) {
  FItems->SetPropName("Items");
  InitMetrics(FMetrics);
}

TgwCustomInnerCheckListBox::~TgwCustomInnerCheckListBox() {
  BeginDestruction();
}

void TgwCustomInnerCheckListBox::BeforeDestruction() {
  gwStopHoverWatch(this);
  TgwCustomInnerListBox::BeforeDestruction();
}

TgwCustomCheckListBox* TgwCustomInnerCheckListBox::Box() const {
  return dynamic_cast<TgwCustomCheckListBox*>(Container());
}

void TgwCustomInnerCheckListBox::InitMetrics(TgwCheckListBoxMetrics& AMetrics) const {
  AMetrics = TgwCheckListBoxMetrics{};
}

TBitmap* TgwCustomInnerCheckListBox::Glyph() {
  if (!FGlyph) {
    FGlyph = std::make_unique<TBitmap>();
    FGlyph->SetOnChange(TNotifyEvent(this, &TgwCustomInnerCheckListBox::GlyphChanged));
  }
  return FGlyph.get();
}

void TgwCustomInnerCheckListBox::SetGlyph(TBitmap* Value) {
  if (!Value) {
    FGlyph.reset();
    RefreshLooks();
    return;
  }
  Glyph()->Assign(Value);
}

void TgwCustomInnerCheckListBox::GlyphChanged(TObject*) {
  RefreshLooks();
}

void TgwCustomInnerCheckListBox::SetGlyphCount(Integer Value) {
  if (Value == FGlyphCount) return;
  FGlyphCount = Value;
  RefreshLooks();
}

TSize TgwCustomInnerCheckListBox::CheckSize() {
  TgwCustomCheckListBox* B = Box();
  if (!B) return {};
  TgwLookAndFeel* Look = B->Style()->LookAndFeel();
  TBitmap* G = FGlyph.get();
  const bool Usable = gwIsCheckGlyphUsable(G, FGlyphCount);
  const TSize Size = gwEditCheckSize(Look->SkinPainter(), B->NativeCheck(), G, FGlyphCount);
  const Integer Border = gwEditCheckListBorderOffset(B->CheckBorderStyle(), B->NativeCheck(),
                                                     Usable, Look->SkinPainter() != nullptr);
  return {Size.cx - 2 * Border, Size.cy - 2 * Border};
}

Integer TgwCustomInnerCheckListBox::CheckAreaWidth() {
  TgwCustomCheckListBox* B = Box();
  if (!B) return 0;
  const bool Checks = B->ShowChecks(), Images = B->HasImages();
  Integer Width = FMetrics.ContentOffset;
  if (Checks || Images) Width += FMetrics.TextAreaOffset;
  if (Checks) Width += 2 * FMetrics.CheckFrame + CheckSize().cx;
  if (Images) Width += B->Images()->Width() + 2 * FMetrics.ImageFrame;
  return Width;
}

Integer TgwCustomInnerCheckListBox::ItemHeightFor() {
  TgwCanvas* Screen = gwScreenCanvas();
  Screen->AssignFont(Font());
  Integer Height = Screen->MeasureTextHeight("Zg");
  TgwCustomCheckListBox* B = Box();
  if (!B) return Height;
  if (B->ShowChecks()) Height = std::max(Height, CheckSize().cy + 2 * FMetrics.CheckFrame);
  if (B->HasImages()) Height = std::max(Height, B->Images()->Height() + 2 * FMetrics.ImageFrame);
  return Height;
}

TRect TgwCustomInnerCheckListBox::CheckRectOf(const TRect& AItemRect, bool AWithBorder) {
  TgwCustomCheckListBox* B = Box();
  if (!B || !B->ShowChecks()) return {};
  const TSize Size = CheckSize();
  Integer Offset = FMetrics.ContentOffset + FMetrics.CheckFrame;
  if (B->ImageLayout() == ilBeforeChecks && B->HasImages())
    Offset += B->Images()->Width() + 2 * FMetrics.ImageFrame;
  const Integer Top = AItemRect.Top + (AItemRect.Height() - Size.cy) / 2;
  const Integer Left =
      UseRightToLeftAlignment() ? AItemRect.Right - Offset - Size.cx : AItemRect.Left + Offset;
  TRect R{Left, Top, Left + Size.cx, Top + Size.cy};
  if (!AWithBorder) return R;
  TgwLookAndFeel* Look = B->Style()->LookAndFeel();
  const Integer Border = gwEditCheckListBorderOffset(
      B->CheckBorderStyle(), B->NativeCheck(), gwIsCheckGlyphUsable(FGlyph.get(), FGlyphCount),
      Look->SkinPainter() != nullptr);
  return gwGrowRect(R, Border, Border);
}

TRect TgwCustomInnerCheckListBox::ImageRectOf(const TRect& AItemRect) {
  TgwCustomCheckListBox* B = Box();
  if (!B || !B->HasImages()) return {};
  Integer Offset = FMetrics.ContentOffset + FMetrics.ImageFrame;
  if (B->ShowChecks() && B->ImageLayout() == ilAfterChecks)
    Offset += 2 * FMetrics.CheckFrame + CheckSize().cx;
  const Integer W = B->Images()->Width(), H = B->Images()->Height();
  const Integer Top = AItemRect.Top + (AItemRect.Height() - H) / 2;
  const Integer Left =
      UseRightToLeftAlignment() ? AItemRect.Right - Offset - W : AItemRect.Left + Offset;
  return {Left, Top, Left + W, Top + H};
}

Integer TgwCustomInnerCheckListBox::CheckAt(const TPoint& APoint) {
  const Integer Index = ItemAtPos(APoint, true);
  if (Index < 0 || Index >= FItems->Count()) return -1;
  const TRect Check = CheckRectOf(ItemRect(Index), true);
  return PtInRect(&Check, APoint) ? Index : -1;
}

void TgwCustomInnerCheckListBox::InvalidateClient() {
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, false);
}

void TgwCustomInnerCheckListBox::InvalidateItem(Integer AIndex) {
  if (!HandleAllocated() || AIndex < 0 || AIndex >= Items()->Count()) return;
  const TRect R = ItemRect(AIndex);
  InvalidateRect(Handle(), &R, false);
}

void TgwCustomInnerCheckListBox::FireClickCheck(Integer AIndex, TgwCheckBoxState APrevState,
                                                TgwCheckBoxState ANewState) {
  if (OnClickCheck()) OnClickCheck()(Box(), AIndex, APrevState, ANewState);
}

void TgwCustomInnerCheckListBox::ToggleCheck(Integer AIndex) {
  TgwCustomCheckListBox* B = Box();
  if (!B || AIndex < 0 || AIndex >= FItems->Count() || !FItems->Items(AIndex)->Enabled()) return;
  TWeakRef<TgwCustomInnerCheckListBox> Self(this);
  if (B->Focused() && !B->DataBinding()->TryBeginEdit()) return;
  if (!Self) return;
  TgwCheckListBoxItem* Item = FItems->Items(AIndex);
  const TgwCheckBoxState Previous = Item->State();
  TgwCheckBoxState Next = cbsChecked;
  if (Previous == cbsUnchecked && FAllowGrayed && B->EditValueFormat() != cvfInteger)
    Next = cbsGrayed;
  else if (Previous == cbsChecked)
    Next = cbsUnchecked;
  Item->SetState(Next);
  if (Self) FireClickCheck(AIndex, Previous, Next);
}

void TgwCustomInnerCheckListBox::RefreshLooks() {
  TgwCustomCheckListBox* B = Box();
  if (!HandleAllocated() || !B) return;
  SetItemHeight(ItemHeightFor());
  UpdateScrollBarsNow();
  InvalidateClient();
}

void TgwCustomInnerCheckListBox::SetHotAndPressed(Integer AHot, Integer APressed) {
  if (AHot == FHotCheck && APressed == FPressedCheck) return;
  for (Integer Index : {FHotCheck, FPressedCheck, AHot, APressed})
    if (Index >= 0 && Index < FItems->Count() && HandleAllocated()) {
      const TRect R = CheckRectOf(ItemRect(Index), true);
      InvalidateRect(Handle(), &R, false);
    }
  FHotCheck = AHot;
  FPressedCheck = APressed;
}

void TgwCustomInnerCheckListBox::RecheckAtCursor() {
  if (!HandleAllocated()) return;
  TPoint P;
  GetCursorPos(&P);
  P = ScreenToClient(P);
  const bool Held = !(KeyboardStateToShiftState() *
                      TShiftState{ssShift, ssCtrl, ssAlt, ssLeft, ssRight, ssMiddle})
                         .Empty();
  const Integer Under = CheckAt(P);
  if (FCapturedCheck < 0)
    SetHotAndPressed(Held ? FHotCheck : Under, FPressedCheck);
  else
    SetHotAndPressed(-1, Under == FCapturedCheck ? FCapturedCheck : -1);
}

bool TgwCustomInnerCheckListBox::CanFocus() const {
  TgwCustomCheckListBox* B = Box();
  return B ? B->CanFocusWithForm() : TgwCustomInnerListBox::CanFocus();
}

void TgwCustomInnerCheckListBox::CreateParams(TCreateParams& Params) {
  TgwCustomInnerListBox::CreateParams(Params);
  if ((Params.Style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == 0)
    Params.Style |= LBS_OWNERDRAWFIXED;
}

void TgwCustomInnerCheckListBox::CreateWnd() {
  TgwCustomInnerListBox::CreateWnd();
  RefreshLooks();
}

void TgwCustomInnerCheckListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  if (Items()->Count() == 0) return;
  if (TgwCustomCheckListBox* B = Box()) B->DrawItem(Index, Rect, State);
}

void TgwCustomInnerCheckListBox::WMLButtonDown(TWMMouse& Message) {
  TgwCustomCheckListBox* B = Box();
  if (!B) return DispatchInherited(StaticClass(), Message.Message());
  TWeakRef<TgwCustomInnerCheckListBox> Self(this);
  const TPoint P{Message.XPos(), Message.YPos()};
  if (!B->ShowChecks() && !B->DataBinding()->TryBeginEdit()) {
    // A list that may not change takes the focus and tells the press only.
    if (Self && CanFocus()) SetFocus();
    if (Self) MouseDown(mbLeft, KeysToShiftState(Message.Keys()) + TShiftState{ssLeft}, P.X, P.Y);
    return;
  }
  if (!Self) return;
  FNewPressedCheck = CheckAt(P);
  if (FNewPressedCheck < 0) return DispatchInherited(StaticClass(), Message.Message());
  FNewPressedFullyVisible = ItemRect(FNewPressedCheck).Bottom <= ClientHeight();
  const TDragMode Mode = B->DragMode();
  TWeakRef<TgwCustomCheckListBox> Owner(B);
  SetDragMode(dmManual);
  TryFinally([&] { DispatchInherited(StaticClass(), Message.Message()); },
             [&] {
               if (Self && Owner) SetDragMode(Mode);
             });
}

void TgwCustomInnerCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X,
                                           Integer Y) {
  TWeakRef<TgwCustomInnerCheckListBox> Self(this);
  TgwCustomInnerListBox::MouseDown(Button, Shift, X, Y);
  TgwCustomCheckListBox* B = Self ? Box() : nullptr;
  if (!B || Button != mbLeft) return;
  const Integer Pressed = std::exchange(FNewPressedCheck, -1);
  FCapturedCheck = -1;
  if (Pressed >= 0 && (B->DragMode() == dmAutomatic || !FNewPressedFullyVisible) &&
      FItems->Items(Pressed)->Enabled())
    ToggleCheck(Pressed);
  else
    FCapturedCheck = Pressed;
  if (Self) SetHotAndPressed(-1, FCapturedCheck);
}

void TgwCustomInnerCheckListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomInnerCheckListBox> Self(this);
  TgwCustomInnerListBox::MouseMove(Shift, X, Y);
  TgwCustomCheckListBox* B = Self ? Box() : nullptr;
  if (!B) return;
  if (B->DragMode() == dmAutomatic && GetCapture() != Handle()) FCapturedCheck = -1;
  const bool Held =
      !(Shift * TShiftState{ssShift, ssCtrl, ssAlt, ssLeft, ssRight, ssMiddle}).Empty();
  const Integer Under = CheckAt({X, Y});
  if (FCapturedCheck < 0)
    SetHotAndPressed(Held ? FHotCheck : Under, B->DragMode() == dmAutomatic ? -1 : FPressedCheck);
  else
    SetHotAndPressed(-1, Under == FCapturedCheck ? FCapturedCheck : -1);
  gwStartHoverWatch(this, ClientRect(), this);
}

void TgwCustomInnerCheckListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X,
                                         Integer Y) {
  TWeakRef<TgwCustomInnerCheckListBox> Self(this);
  TgwCustomInnerListBox::MouseUp(Button, Shift, X, Y);
  TgwCustomCheckListBox* B = Self ? Box() : nullptr;
  if (!B || Button != mbLeft || B->DragMode() == dmAutomatic) return;
  const Integer Under = CheckAt({X, Y});
  if (Under >= 0 && Under == FPressedCheck && FItems->Items(Under)->Enabled()) ToggleCheck(Under);
  if (!Self) return;
  FCapturedCheck = -1;
  const bool Held =
      !(Shift * TShiftState{ssShift, ssCtrl, ssAlt, ssLeft, ssRight, ssMiddle}).Empty();
  SetHotAndPressed(Held ? -1 : CheckAt({X, Y}), -1);
}

bool TgwCustomInnerCheckListBox::DoMouseWheel(TShiftState Shift, Integer WheelDelta,
                                              TPoint MousePos) {
  TWeakRef<TgwCustomInnerCheckListBox> Self(this);
  const bool Result = TgwCustomInnerListBox::DoMouseWheel(Shift, WheelDelta, MousePos);
  if (Self) RecheckAtCursor();
  return Result;
}

void TgwCustomInnerCheckListBox::CheckScrolled(TMessage& Message) {
  TWeakRef<TgwCustomInnerCheckListBox> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) RecheckAtCursor();
}

void TgwCustomInnerCheckListBox::MouseLeft() {
  Perform(TCMMouseEnter::Make(CM_MOUSELEAVE, this));
}

void TgwCustomInnerCheckListBox::CMMouseLeave(TCMMouseLeave& Message) {
  DispatchInherited(StaticClass(), Message);
  SetHotAndPressed(-1, -1);
  gwStopHoverWatch(this);
}

void TgwCustomInnerCheckListBox::CMFontChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  RefreshLooks();
}

void TgwCustomInnerCheckListBox::CMColorChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  InvalidateClient();
}

void TgwCustomInnerCheckListBox::DblClick() {
  TWeakRef<TgwCustomInnerCheckListBox> Self(this);
  TgwCustomInnerListBox::DblClick();
  const Integer Index = Self ? ItemIndex() : -1;
  if (Index < 0 || Index >= FItems->Count() || !FItems->Items(Index)->Enabled()) return;
  TPoint P;
  GetCursorPos(&P);
  if (CheckAt(ScreenToClient(P)) == Index || FAllowDblClickToggle) ToggleCheck(Index);
}

void TgwCustomInnerCheckListBox::KeyPress(TKeyChar& Key) {
  TWeakRef<TgwCustomInnerCheckListBox> Self(this);
  if (Key == U' ') ToggleCheck(ItemIndex());
  if (Self) TgwCustomInnerListBox::KeyPress(Key);
}

void TgwCustomInnerCheckListBox::Click() {
  TgwCustomCheckListBox* B = Box();
  if (!B || B->ShowChecks() || B->DataBinding()->TryBeginEdit()) TgwCustomInnerListBox::Click();
}

bool TgwCustomInnerCheckListBox::ExecuteAction(TBasicAction* Action) {
  TWeakRef<TgwCustomInnerCheckListBox> Self(this);
  if (!Action) return false;
  if (TgwCustomInnerListBox::ExecuteAction(Action) || (Self && Action->ExecuteOn(this)))
    return true;
  TgwCustomCheckListBox* B = Self ? Box() : nullptr;
  return B && B->DataBinding()->PerformAction(Action);
}

bool TgwCustomInnerCheckListBox::UpdateAction(TBasicAction* Action) {
  TWeakRef<TgwCustomInnerCheckListBox> Self(this);
  if (!Action) return false;
  if (TgwCustomInnerListBox::UpdateAction(Action) || (Self && Action->UpdateOn(this))) return true;
  TgwCustomCheckListBox* B = Self ? Box() : nullptr;
  return B && B->DataBinding()->RefreshActionState(Action);
}

// --- Check list box -----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomCheckListBox) {
  for (UINT Msg = LB_ADDSTRING; Msg <= 432; ++Msg)
    Class.Message(Msg, &TgwCustomCheckListBox::LBMessage);
  Class.Message(WM_COMMAND, &TgwCustomCheckListBox::WMCommand);
}

GW_DEFINE_CLASS(TgwCheckListBox) {
  using T = TgwCheckListBox;
  Class.Property("AllowDblClickToggle", &T::AllowDblClickToggle, &T::SetAllowDblClickToggle)
      .Default(true);
  Class.Property("AllowGrayed", &T::AllowGrayed, &T::SetAllowGrayed).Default(false);
  Class.Property("AutoComplete", &T::AutoComplete, &T::SetAutoComplete).Default(true);
  Class.Property("AutoCompleteDelay", &T::AutoCompleteDelay, &T::SetAutoCompleteDelay)
      .Default(Cardinal(500));
  Class.Property("Columns", &T::Columns, &T::SetColumns).Default(0);
  Class.Property("EditValueFormat", &T::EditValueFormat, &T::SetEditValueFormat)
      .Default(cvfInteger);
  Class.Property("Glyph", &T::Glyph, &T::SetGlyph).Stored([](T* Box) {
    return Box->InnerCheckListBox()->HasGlyph();
  });
  Class.Property("GlyphCount", &T::GlyphCount, &T::SetGlyphCount).Default(6);
  Class.Property("Images", &T::Images, &T::SetImages);
  Class.Property("ImageLayout", &T::ImageLayout, &T::SetImageLayout).Default(ilBeforeChecks);
  Class.Property("IntegralHeight", &T::IntegralHeight, &T::SetIntegralHeight).Default(false);
  Class.Property("Items", &T::Items, &T::SetItems);
  Class.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
  Class.Property("ScrollWidth", &T::ScrollWidth, &T::SetScrollWidth).Default(0);
  Class.Property("ShowChecks", &T::ShowChecks, &T::SetShowChecks).Default(true);
  Class.Property("Sorted", &T::Sorted, &T::SetSorted).Default(false);
  Class.Property("TabWidth", &T::TabWidth, &T::SetTabWidth).Default(0);
  Class.Property("OnCheckStatesToEditValue", &T::OnCheckStatesToEditValue,
                 &T::SetOnCheckStatesToEditValue);
  Class.Property("OnClickCheck", &T::OnClickCheck, &T::SetOnClickCheck);
  Class.Property("OnDrawItem", &T::OnDrawItem, &T::SetOnDrawItem);
  Class.Property("OnEditValueChanged", &T::OnEditValueChanged, &T::SetOnEditValueChanged);
  Class.Property("OnEditValueToCheckStates", &T::OnEditValueToCheckStates,
                 &T::SetOnEditValueToCheckStates);
  Class.Property("OnMeasureItem", &T::OnMeasureItem, &T::SetOnMeasureItem);
}

TgwCustomCheckListBox::TgwCustomCheckListBox(TComponent* AOwner)
    : TgwContainer(AOwner), FEditValue(Int64(0)), FImagesLink(std::make_unique<TChangeLink>()) {
  CreateParts();
  SetBounds(Left(), Top(), 121, 97);
  UpdateCheckStyle();
  FImagesLink->SetOnChange(TNotifyEvent(this, &TgwCustomCheckListBox::ImagesChanged));
}

void TgwCustomCheckListBox::CreateParts() {
  FDataBinding.reset(GetDataBindingClass().Create(this, this));
  FDataBinding->SetOnValueChange(TgwDataBindingNotify(this, &TgwCustomCheckListBox::ValueChanged));
  FDataBinding->SetOnStateChange(TgwDataBindingNotify(this, &TgwCustomCheckListBox::StateChanged));
  FDataBinding->SetOnWriteBack(TgwDataBindingNotify(this, &TgwCustomCheckListBox::WriteBack));
  TgwCustomInnerCheckListBox* Old = FInnerListBox;
  FInnerListBox = GetInnerListBoxClass().Create(this);
  FInnerListBox->SetBorderStyle(bsNone);
  FInnerListBox->SetStyle(lbOwnerDrawFixed);
  FInnerListBox->SetParent(this);
  FInnerListBox->SetContainer(this);
  SetInnerControl(FInnerListBox);
  FDataBinding->SetHostControl(FInnerListBox);
  delete Old;
}

TgwCustomCheckListBox::~TgwCustomCheckListBox() {
  BeginDestruction();
}

void TgwCustomCheckListBox::BeforeDestruction() {
  TgwCustomInnerCheckListBox* Inner = FInnerListBox;
  FInnerListBox = nullptr;
  SetInnerControl(nullptr);
  delete Inner;
  FDataBinding.reset();
  TgwContainer::BeforeDestruction();
}

TgwCustomDataBindingClass TgwCustomCheckListBox::GetDataBindingClass() const {
  return TgwDataBinding::StaticClass();
}

TgwInnerCheckListBoxClass TgwCustomCheckListBox::GetInnerListBoxClass() const {
  return TgwCustomInnerCheckListBox::StaticClass();
}

void TgwCustomCheckListBox::FireEditValueChanged() {
  if (FOnEditValueChanged) FOnEditValueChanged(this);
}

void TgwCustomCheckListBox::SetItems(TgwCheckListBoxItems* Value) {
  Items()->Assign(Value);
  PullDataValue();
}

void TgwCustomCheckListBox::SetColumns(Integer Value) {
  FInnerListBox->SetColumns(Value);
  FInnerListBox->UpdateScrollBarsNow();
}

bool TgwCustomCheckListBox::ReadOnly() const {
  return FDataBinding->QueryReadOnly();
}

void TgwCustomCheckListBox::SetReadOnly(bool Value) {
  FDataBinding->ApplyReadOnly(Value);
}

bool TgwCustomCheckListBox::IsInReadOnlyState() const {
  return FDataBinding->IsControlReadOnly();
}

bool TgwCustomCheckListBox::HasImages() const {
  return FImages && FImages->Width() > 0 && FImages->Height() > 0;
}

void TgwCustomCheckListBox::SetImages(TCustomImageList* Value) {
  gwAssignImageListField(Value, FImages, FImagesLink.get(), this);
}

void TgwCustomCheckListBox::ImagesChanged(TObject*) {
  if (FInnerListBox) FInnerListBox->RefreshLooks();
}

void TgwCustomCheckListBox::Notification(TComponent* AComponent, TOperation Operation) {
  TgwContainer::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) {
    FImages = nullptr;
    if (FInnerListBox) FInnerListBox->RefreshLooks();
  }
}

void TgwCustomCheckListBox::SetImageLayout(TgwCheckListBoxImageLayout Value) {
  if (Value == FImageLayout) return;
  FImageLayout = Value;
  FInnerListBox->InvalidateClient();
}

void TgwCustomCheckListBox::SetShowChecks(bool Value) {
  if (Value == FShowChecks) return;
  FShowChecks = Value;
  FInnerListBox->RefreshLooks();
}

void TgwCustomCheckListBox::SetSorted(bool Value) {
  if (Value == FSorted) return;
  FSorted = Value;
  if (Value) SortCheckItems();
}

void TgwCustomCheckListBox::UpdateCheckStyle() {
  TgwLookAndFeel* Look = Style()->LookAndFeel();
  FNativeCheck = Look->NativeStyle() && gwIsThemeAvailable(true, totButton);
  if (!FNativeCheck) FCheckBorderStyle = BorderStyleOfKind(Look->Kind());
}

void TgwCustomCheckListBox::LookAndFeelModified(TgwLookAndFeel* Sender,
                                                TgwLookAndFeelValues Values) {
  TWeakRef<TgwCustomCheckListBox> Self(this);
  TgwContainer::LookAndFeelModified(Sender, Values);
  if (!Self || IsBeingDestroyed()) return;
  UpdateCheckStyle();
  if (FInnerListBox) FInnerListBox->RefreshLooks();
}

void TgwCustomCheckListBox::BroadcastFontChange() {
  TWeakRef<TgwCustomCheckListBox> Self(this);
  TgwContainer::BroadcastFontChange();
  if (Self && FInnerListBox) FInnerListBox->RefreshLooks();
}

// --- Items and the edit value ----------------------------------------------------------------

void TgwCustomCheckListBox::ItemsChanged(TgwCheckListBoxItem* AItem) {
  if (!FInnerListBox || IsBeingDestroyed()) return;
  TStrings* Strings = FInnerListBox->Items();
  TgwCheckListBoxItems* List = Items();
  if (AItem) {
    FInnerListBox->InvalidateItem(AItem->Index());
  } else if (Strings->Count() < List->Count() && !FSorted) {
    // Items added at the end: their strings follow.
    for (Integer I = Strings->Count(); I < List->Count(); ++I)
      Strings->Add(List->Items(I)->Text());
  } else {
    const Integer Top = FInnerListBox->TopIndex();
    Strings->BeginUpdate();
    TryFinally(
        [&] {
          Strings->Clear();
          for (Integer I = 0; I < List->Count(); ++I)
            Strings->Add(List->Items(I)->Text());
        },
        [&] { Strings->EndUpdate(); });
    FInnerListBox->SetTopIndex(Top);
    if (FSorted) SortCheckItems();
    FInnerListBox->InvalidateClient();
  }
  if (FValueFromStates)
    WriteValue();
  else
    ReadStates();
}

void TgwCustomCheckListBox::SortCheckItems() {
  if (!FInnerListBox) return;
  // Off while the items move, so that their change report does not sort again.
  FSorted = false;
  TryFinally(
      [&] {
        Items()->Sort([](TCollectionItem* A, TCollectionItem* B) {
          return AnsiCompareText(static_cast<TgwCheckListBoxItem*>(A)->Text(),
                                 static_cast<TgwCheckListBoxItem*>(B)->Text()) < 0;
        });
      },
      [&] { FSorted = true; });
  FInnerListBox->InvalidateClient();
}

void TgwCustomCheckListBox::SetEditValue(const Variant& Value) {
  FValueFromStates = false;
  const Variant Old = FEditValue;
  FEditValue = Value;
  TWeakRef<TgwCustomCheckListBox> Self(this);
  ReadStates();
  if (Self && FOnEditValueChanged && !SameExactly(Old, Value)) FOnEditValueChanged(this);
}

void TgwCustomCheckListBox::ReadStates() {
  TgwCheckListBoxItems* List = Items();
  TgwCheckStates States(std::size_t(List->Count()), cbsUnchecked);
  if (FOnEditValueToCheckStates)
    FOnEditValueToCheckStates(this, FEditValue, States);
  else
    gwDecodeCheckStates(FEditValue, *List, FEditValueFormat, States);
  List->LockUpdate(true, false);
  TryFinally(
      [&] {
        for (Integer I = 0; I < List->Count() && I < Integer(States.size()); ++I)
          List->Items(I)->SetState(States[std::size_t(I)]);
      },
      [&] { List->LockUpdate(false, false); });
}

void TgwCustomCheckListBox::WriteValue() {
  TgwCheckListBoxItems* List = Items();
  TgwCheckStates States;
  States.reserve(std::size_t(List->Count()));
  for (Integer I = 0; I < List->Count(); ++I)
    States.push_back(List->Items(I)->State());
  Variant Value;
  if (FOnCheckStatesToEditValue) {
    FOnCheckStatesToEditValue(this, States, Value);
  } else {
    try {
      gwEncodeCheckStates(States, *List, FEditValueFormat, Value);
    } catch (const EgwEditError&) {
      // A change the value cannot keep is undone: the items show the value.
      ReadStates();
      throw;
    }
  }
  const Variant Old = FEditValue;
  FEditValue = Value;
  FValueFromStates = true;
  if (!SameExactly(Old, Value)) FireEditValueChanged();
}

void TgwCustomCheckListBox::StatesChanged() {
  WriteValue();
}

void TgwCustomCheckListBox::SetEditValueFormat(TgwCheckStatesValueFormat Value) {
  if (Value == FEditValueFormat) return;
  FEditValueFormat = Value;
  if (!FValueFromStates) return ReadStates();
  TgwCheckListBoxItems* List = Items();
  if (Value == cvfInteger) {
    List->LockUpdate(true, false);
    TryFinally(
        [&] {
          for (Integer I = 0; I < List->Count(); ++I)
            if (List->Items(I)->State() == cbsGrayed) List->Items(I)->SetState(cbsUnchecked);
        },
        [&] { List->LockUpdate(false, false); });
  }
  WriteValue();
}

bool TgwCustomCheckListBox::IsEditValueAcceptable(const Variant& AValue, bool AEmptyAllowed) const {
  if (gwIsEmptyVariant(AValue)) return AEmptyAllowed;
  if (VarIsNumeric(AValue)) return true;
  if (!VarIsStr(AValue)) return false;
  const String Text = VarToStr(AValue);
  return gwIsIntegerText(Text) || gwIsFloatText(Text);
}

// --- Drawing ------------------------------------------------------------------------------

void TgwCustomCheckListBox::DrawItem(Integer AIndex, TRect ARect, TOwnerDrawState AState) {
  TgwCheckListBoxItems* List = Items();
  TgwCanvas* Canvas = FInnerListBox->GwCanvas();
  if (AIndex < List->Count()) {
    TgwCheckListBoxItem* Item = List->Items(AIndex);
    auto* StateStyle = static_cast<TgwCustomEditStyle*>(CurrentStateStyle());
    Canvas->AssignFont(StateStyle->VisibleFont());
    const bool ItemEnabled = Enabled() && Item->Enabled();
    const Integer Area = FInnerListBox->CheckAreaWidth();
    const bool RightToLeft = UseRightToLeftAlignment();
    TRect Text = ARect;
    if (RightToLeft)
      Text.Right -= Area;
    else
      Text.Left += Area;
    if (FShowChecks) {
      TgwEditCheckPaintArgs Args;
      Args.Rect = FInnerListBox->CheckRectOf(ARect, true);
      Args.State = Item->State();
      Args.Painter = Style()->LookAndFeel()->SkinPainter();
      Args.Native = FNativeCheck;
      Args.BackgroundColor = FInnerListBox->Color();
      Args.Glyph = FInnerListBox->HasGlyph() ? FInnerListBox->Glyph() : nullptr;
      Args.GlyphCount = FInnerListBox->GlyphCount();
      Args.ButtonState = !ItemEnabled                              ? cbbsDisabled
                         : FInnerListBox->HotCheck() == AIndex     ? cbbsHot
                         : FInnerListBox->PressedCheck() == AIndex ? cbbsPressed
                                                                   : cbbsNormal;
      Args.BorderStyle = FCheckBorderStyle;
      if (FCheckBorderStyle == ebsFlat && !FNativeCheck &&
          (Args.ButtonState == cbbsHot || Args.ButtonState == cbbsPressed))
        Args.BorderStyle = ebs3D;
      gwPaintEditCheck(Canvas, Args);
    }
    if (HasImages() && Item->ImageIndex() >= 0 && Item->ImageIndex() < FImages->Count())
      gwDrawImageListGlyph(Canvas, FImages, Item->ImageIndex(), FInnerListBox->ImageRectOf(ARect),
                           Color(), ItemEnabled, nullptr);
    TColor Back = StateStyle->Color(), Fore = StateStyle->VisibleFont()->Color();
    if (AState.Contains(odSelected) && !ComponentState().Contains(csDesigning)) {
      Back = clHighlight;
      Fore = clHighlightText;
    } else if (!Item->Enabled()) {
      Fore = static_cast<TgwCustomEditStyle*>(StyleDisabled())->TextColor();
    }
    Canvas->FillArea(Text, Back);
    const Integer Offset = FInnerListBox->Metrics().TextOffset;
    RECT R = RightToLeft ? TRect{Text.Left, Text.Top, Text.Right - Offset, Text.Bottom}
                         : TRect{Text.Left + Offset, Text.Top, Text.Right, Text.Bottom};
    HDC DC = Canvas->DeviceHandle();
    Canvas->PlatformCanvas()->RequiredState({csHandleValid, csFontValid});
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, ColorToRGB(Fore));
    UINT Format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (RightToLeft ? DT_RIGHT : DT_LEFT);
    DRAWTEXTPARAMS Params;
    if (TabWidth() > 0) {
      Format |= DT_EXPANDTABS | DT_TABSTOP;
      Params.iTabLength = TabWidth();
    }
    String Caption = Item->Text();
    DrawTextEx(DC, Caption.data(), Integer(Caption.size()), &R, Format, &Params);
    if (AState.Contains(odFocused)) Canvas->PaintFocusRect(ARect);
  }
  if (FOnDrawItem) FOnDrawItem(this, AIndex, ARect, AState);
}

// --- Sizes ----------------------------------------------------------------------------------

Integer TgwCustomCheckListBox::TextWidth(const String& AText) {
  TgwCanvas* Screen = gwScreenCanvas();
  Screen->AssignFont(FInnerListBox->Font());
  return Screen->MeasureTextWidth(AText);
}

Integer TgwCustomCheckListBox::CalculateHeightForRows(Integer ARowCount) {
  TRect E;
  GetBorderExtent(E);
  return ARowCount * FInnerListBox->ItemHeightFor() + E.Top + E.Bottom;
}

Integer TgwCustomCheckListBox::CalculateItemWidth(Integer AIndex) {
  TRect E;
  GetBorderExtent(E);
  return E.Left + E.Right + FInnerListBox->CheckAreaWidth() +
         TextWidth(Items()->Items(AIndex)->Text()) + FInnerListBox->Metrics().TextWidthCorrection;
}

Integer TgwCustomCheckListBox::CalculateAutoWidth() {
  TRect E;
  GetBorderExtent(E);
  Integer Widest = 0;
  for (Integer I = 0; I < Items()->Count(); ++I)
    Widest = std::max(Widest, TextWidth(Items()->Items(I)->Text()));
  return E.Left + E.Right + FInnerListBox->CheckAreaWidth() + Widest +
         FInnerListBox->Metrics().TextWidthCorrection;
}

Integer TgwCustomCheckListBox::FindItemAtPoint(const TPoint& APoint, bool AExisting) const {
  return FInnerListBox->ItemAtPos(
      {APoint.X - FInnerListBox->Left(), APoint.Y - FInnerListBox->Top()}, AExisting);
}

TRect TgwCustomCheckListBox::ItemBounds(Integer AIndex) const {
  return gwShiftRect(FInnerListBox->ItemRect(AIndex), FInnerListBox->Left(), FInnerListBox->Top());
}

void TgwCustomCheckListBox::SetIntegralHeight(bool Value) {
  if (Value == FIntegralHeight) return;
  FIntegralHeight = Value;
  if (Value) SetHeight(Height());
}

bool TgwCustomCheckListBox::FitsIntegrally() const {
  return FIntegralHeight && !ComponentState().Contains(csLoading) && Align() != alLeft &&
         Align() != alRight && Align() != alClient;
}

Integer TgwCustomCheckListBox::FittedHeight(Integer AHeight) {
  TRect E;
  GetBorderExtent(E);
  const Integer Item = std::max(1, FInnerListBox->ItemHeightFor());
  const Integer Count = Items()->Count();
  const Integer Bars = GetSystemMetrics(SM_CYHSCROLL), VBar = GetSystemMetrics(SM_CXVSCROLL);
  const auto Candidate = [&](Integer Rows) {
    Integer Height = E.Top + E.Bottom + Rows * Item;
    Integer Client = Width() - E.Left - E.Right;
    if (Rows < Count) Client -= VBar;
    if (ScrollWidth() > 0 && Client < ScrollWidth() + 4) Height += Bars;
    return Height;
  };
  Integer Best = Candidate(1);
  for (Integer Rows = 1; Candidate(Rows) <= AHeight; ++Rows) {
    if (Candidate(Rows) == AHeight) return AHeight;
    Best = Candidate(Rows);
  }
  return Best;
}

void TgwCustomCheckListBox::ScrollContent(TScrollBarKind Kind, TScrollCode Code,
                                          Integer& Position) {
  if (FInnerListBox) FInnerListBox->ScrollByContainerBar(Kind, Code, Position);
}

bool TgwCustomCheckListBox::CanResize(Integer& NewWidth, Integer& NewHeight) {
  if (FInnerListBox && FitsIntegrally()) NewHeight = FittedHeight(NewHeight);
  return TgwContainer::CanResize(NewWidth, NewHeight);
}

void TgwCustomCheckListBox::PlaceInnerControl() {
  if (ComponentState().Contains(csLoading) || !FInnerListBox) return;
  if (FitsIntegrally()) {
    const Integer Fitted = FittedHeight(Height());
    if (Fitted != Height()) SetHeight(Fitted);
  }
  TgwContainer::PlaceInnerControl();
}

// --- Data, keys and messages ------------------------------------------------------------------

void TgwCustomCheckListBox::PullDataValue() {
  if (!FInnerListBox) return;
  if (FShowChecks)
    return SetEditValue(FDataBinding->ReadStoredValue(TgwEditValueSource::Value, Focused()));
  if (!FDataBinding->HasDataToShow()) return FInnerListBox->SetItemIndex(-1);
  FInnerListBox->SetItemIndex(Items()->IndexOfText(
      VarToStr(FDataBinding->ReadStoredValue(TgwEditValueSource::Value, Focused()))));
}

void TgwCustomCheckListBox::PushDataValue() {
  if (FShowChecks) return FDataBinding->WriteStoredValue(TgwEditValueSource::Value, FEditValue);
  const Integer Index = FInnerListBox->ItemIndex();
  FDataBinding->WriteStoredValue(TgwEditValueSource::Value,
                                 Index >= 0 && Index < Items()->Count()
                                     ? Variant(Items()->Items(Index)->Text())
                                     : Variant(String()));
}

void TgwCustomCheckListBox::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomCheckListBox> Self(this);
  TgwContainer::KeyDown(Key, Shift);
  if (Self && !FShowChecks && Key >= VK_PRIOR && Key <= VK_DOWN && !FDataBinding->TryBeginEdit())
    Key = 0;
}

void TgwCustomCheckListBox::KeyPress(TKeyChar& Key) {
  TWeakRef<TgwCustomCheckListBox> Self(this);
  TgwContainer::KeyPress(Key);
  if (!Self) return;
  if (Key >= 32 && !FShowChecks && !FDataBinding->TryBeginEdit())
    Key = 0;
  else if (Key == 27)
    FDataBinding->RevertValue();
}

void TgwCustomCheckListBox::DoExit() {
  if (IsBeingDestroyed() || FExiting) return;
  if (gwCommitBoundValueOnExit(this, FDataBinding.get(), FExiting)) TgwContainer::DoExit();
}

bool TgwCustomCheckListBox::ExecuteAction(TBasicAction* Action) {
  TWeakRef<TgwCustomCheckListBox> Self(this);
  if (!Action) return false;
  if (TgwContainer::ExecuteAction(Action) || (Self && Action->ExecuteOn(this))) return true;
  return Self && FDataBinding->PerformAction(Action);
}

bool TgwCustomCheckListBox::UpdateAction(TBasicAction* Action) {
  TWeakRef<TgwCustomCheckListBox> Self(this);
  if (!Action) return false;
  if (TgwContainer::UpdateAction(Action) || (Self && Action->UpdateOn(this))) return true;
  return Self && FDataBinding->RefreshActionState(Action);
}

void TgwCustomCheckListBox::Loaded() {
  TgwContainer::Loaded();
  FDataBinding->RevertValue();
  if (FInnerListBox && FInnerListBox->HandleAllocated()) FInnerListBox->RecreateWnd();
}

void TgwCustomCheckListBox::LBMessage(TMessage& Message) {
  if (FInnerListBox && FInnerListBox->HandleAllocated())
    Message.Result = SendMessage(FInnerListBox->Handle(), Message);
  else
    DispatchInherited(StaticClass(), Message);
}

void TgwCustomCheckListBox::WMCommand(TWMCommand& Message) {
  TWeakRef<TgwCustomCheckListBox> Self(this);
  DispatchInherited(StaticClass(), Message.Message());
  if (Self && FInnerListBox && Message.NotifyCode() == LBN_SELCHANGE)
    FInnerListBox->UpdateScrollBarsNow();
}

TUnit gwCheckListBoxUnit() {
  return TUnit{"gwCheckListBox",
               [] {
                 RegisterClasses({TgwCheckListBox::StaticClass()});
                 RegisterOwnerConstructor<TgwCheckListBox>();
               },
               [] {
                 UnregisterOwnerConstructor<TgwCheckListBox>();
                 UnRegisterClasses({TgwCheckListBox::StaticClass()});
               }};
}
