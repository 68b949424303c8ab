#include "editors/framework/gwEdit.h"

#include <array>
#include <functional>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "data/gwLike.h"
#include "data/gwVariants.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditStrs.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwInplaceEditList.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Actions.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/DragManager.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Screen.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowTree.h"

// --- Editor -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomEdit) {
  Class.Implements<IgwEditRepositoryItemListener>();
  Class.Property("PropertiesEvents", &TgwCustomEdit::PropertiesEvents,
                 &TgwCustomEdit::SetPropertiesEvents);
  Class.Property("RepositoryItem", &TgwCustomEdit::RepositoryItem,
                 &TgwCustomEdit::SetRepositoryItem);
  Class.Message(WM_COPY, &TgwCustomEdit::WMCopy);
  Class.Message(WM_CUT, &TgwCustomEdit::WMCut);
  Class.Message(WM_PASTE, &TgwCustomEdit::WMPaste);
  Class.Message(CM_DIALOGCHAR, &TgwCustomEdit::CMDialogChar);
}

TgwCustomEdit::TgwCustomEdit(TComponent* AOwner) : TgwCustomEdit(AOwner, false) {}

TgwCustomEdit::TgwCustomEdit(TComponent* AOwner, bool AIsInplace)
    : TgwContainer(AOwner), FInplace(AIsInplace) {
  SetUpEditor();
}

void TgwCustomEdit::SetUpEditor() {
  if (FProperties) FProperties->SetOnPropertiesChanged(nullptr);
  FProperties.reset(PropertiesType().Create(this));
  CreateStyles();
  {
    const std::unique_ptr<TgwCustomEditViewData> ViewData = MakeViewData();
    ViewData->ApplyContentMargins(FContentOffsets);
    FContentOffsetsCached = true;
  }
  SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse, csSetCaption});
  SetTabStop(true);
  ReleaseInnerControl();
  FInnerEdit = HandleInnerKeyMessage();
  if (FInnerEdit) SetUpInnerControl();
  FDataBinding.reset(DataBindingType().Create(this));
  FAutoSize = !FInplace;
  FPressedButtonIndex = -1;
  FEditValue = Null();
  MakeEmptyEditValue(FEditValue);
  FProperties->SetOnPropertiesChanged(TNotifyEvent(this, &TgwCustomEdit::OwnPropertiesChanged));
  if (FInplace) {
    TgwKeyGroups Keys{kgAllKeys, kgArrows};
    if (!InnerControlType()) Keys.Include(kgTab);
    SetWantedKeys(Keys);
  }
  if (!FDoubleClickTimer) {
    FDoubleClickTimer = std::make_unique<TgwTimer>(nullptr);
    FDoubleClickTimer->SetEnabled(false);
    FDoubleClickTimer->SetInterval(GetDoubleClickTime());
    FDoubleClickTimer->SetOnTimer(TNotifyEvent(this, &TgwCustomEdit::DoubleClickTimeOut));
  }
  if (!FInplace) gwAttachValuesProvider(FProperties.get(), FDataBinding->ValuesProvider());
}

TgwCustomEdit::~TgwCustomEdit() {
  BeginDestruction();
  FDataBinding.reset();
  FChangeLocks.clear();
  FProperties.reset();
}

void TgwCustomEdit::BeforeDestruction() {
  FDoubleClickTimer.reset();
  if (FRepositoryItem) FRepositoryItem->DetachObserver(this);
  FRepositoryItem = nullptr;
  EndKeyActivation();
  if (FInnerEdit) FInnerEdit->SetOnChange(nullptr);
  FInnerEdit = nullptr;
  FProperties->SetOnPropertiesChanged(nullptr);
  if (!FInplace) FProperties->DropValuesProvider();
  TgwContainer::BeforeDestruction();
}

void TgwCustomEdit::ReleaseInnerControl() {
  if (!FInnerEdit) return;
  TWinControl* Control = FInnerEdit->Control();
  FInnerEdit = nullptr;
  delete Control;
}

IgwCustomInnerEdit* TgwCustomEdit::HandleInnerKeyMessage() {
  const TClass Type = InnerControlType();
  if (!Type) return nullptr;
  TWinControl* Control = TClassOf<TWinControl>(Type).Create(this);
  IgwCustomInnerEdit* Inner = nullptr;
  if (!Supports(Control, Inner)) {
    delete Control;
    return nullptr;
  }
  return Inner;
}

void TgwCustomEdit::SetUpInnerControl() {
  TWinControl* Control = FInnerEdit->Control();
  if (gwEditActiveProperties(this)->IsFilterable())
    FInnerEdit->SetOnChange(TNotifyEvent(this, &TgwCustomEdit::NoteContentChanged));
  Control->SetParentShowHint(false);
  FInnerEdit->SetParent(this);
  SetInnerControl(Control);
}

// The inner control takes the view info's client rectangle.
void TgwCustomEdit::FitInnerEditToClient() {
  if (FInnerEdit) TgwContainer::PlaceInnerControl();
}

void TgwCustomEdit::GetTabOrderList(std::vector<TWinControl*>& List) const {
  TgwContainer::GetTabOrderList(List);
  // Tab from a shown in-place editor does not land on its host.
  if (FInplace && Visible() && Parent()) std::erase(List, Parent());
}

void TgwCustomEdit::PlaceInnerControl() {
  if (!HandleAllocated() || IsBeingDestroyed()) return;
  if (IsAutoSizing()) {
    Integer W = Width(), H = Height();
    ApplyAutoSize(W, H);
    if (W != Width() || H != Height()) SetBounds(Left(), Top(), W, H);
  }
  FitInnerEditToClient();
}

void TgwCustomEdit::CreateHandle() {
  TgwContainer::CreateHandle();
  if (FInnerEdit && Focused()) FocusInnerControl();
}

bool TgwCustomEdit::IsLoadingOrDestroying() const {
  return ComponentState().Contains(csLoading) || IsBeingDestroyed();
}

void TgwCustomEdit::ReadState(TReader& Reader) {
  FProperties->SetOnPropertiesChanged(nullptr);
  TgwContainer::ReadState(Reader);
}

void TgwCustomEdit::Loaded() {
  TgwContainer::Loaded();
  LockChangeNotices();
  LockValueNotify(true);
  TWeakRef<TgwCustomEdit> Self(this);
  TryFinally(
      [&] {
        FDataBinding->AfterEditEnter();
        RefreshLook();
        if (!FRepositoryItem)
          FProperties->SetOnPropertiesChanged(
              TNotifyEvent(this, &TgwCustomEdit::OwnPropertiesChanged));
        RespondToPropertiesChange(gwEditActiveProperties(this));
        ApplyStyleChange(Style());
      },
      [&] {
        if (!Self) return;
        LockValueNotify(false);
        UnlockChangeNotices(false);
      });
}

void TgwCustomEdit::SetParent(TWinControl* AParent) {
  TgwContainer::SetParent(AParent);
  if (!AParent || !FFirstParentPending || IsLoadingOrDestroying()) return;
  FFirstParentPending = false;
  FDataBinding->AfterEditEnter();
  RespondToPropertiesChange(FProperties.get());
  FDataBinding->RefreshEditDisplay();
}

void TgwCustomEdit::SetName(const String& NewName) {
  TgwContainer::SetName(NewName);
  FDataBinding->AfterEditEnter();
}

TgwContainerStyleValues TgwCustomEdit::StyleValueMask() const {
  TgwContainerStyleValues Mask;
  for (TgwContainerStyleValue Value = csvButtonStyle; Value <= csvGradientDirection; ++Value)
    Mask.Include(Value);
  return Mask;
}

bool TgwCustomEdit::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  return IsWheelAllowed(Shift) && TgwContainer::DoMouseWheel(Shift, WheelDelta, MousePos);
}

void TgwCustomEdit::OwnPropertiesChanged(TObject*) {
  RespondToPropertiesChange(FProperties.get());
}

void TgwCustomEdit::RefreshLook() {
  if (!IsLoadingOrDestroying()) TrackHotState();
}

TgwContainerStyleClass TgwCustomEdit::StyleType() const {
  return TgwEditStyle::StaticClass();
}

TgwCustomEditStyle* TgwCustomEdit::ActiveStyle() const {
  return static_cast<TgwCustomEditStyle*>(Style());
}

void TgwCustomEdit::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  RefreshLook();
}

void TgwCustomEdit::CacheContentOffsets(const TgwEditContentOffsets& Value) {
  FContentOffsets = Value;
  FContentOffsetsCached = true;
}

// --- Repository item ----------------------------------------------------------------

void TgwCustomEdit::SetRepositoryItem(TgwEditRepositoryItem* Value) {
  if (Value == FRepositoryItem) return;
  if (!AcceptsPropertiesClass(Value))
    throw EgwEditError(gwLoadLocalizedString(&sgwEditRepositoryItemNotAcceptable));
  ReloadListSource();
  if (FRepositoryItem) FRepositoryItem->DetachObserver(this);
  FRepositoryItem = Value;
  if (FRepositoryItem) FRepositoryItem->AttachObserver(this);
  if (FRepositoryItem) {
    FProperties->DropValuesProvider();
    if (!IsLoadingOrDestroying()) RespondToPropertiesChange(FRepositoryItem->Properties());
    FProperties->SetOnPropertiesChanged(nullptr);
  } else {
    if (!IsLoadingOrDestroying())
      FProperties->SetOnPropertiesChanged(TNotifyEvent(this, &TgwCustomEdit::OwnPropertiesChanged));
    gwAttachValuesProvider(FProperties.get(), FDataBinding->ValuesProvider());
  }
}

void TgwCustomEdit::ItemDestroying(TgwEditRepositoryItem* ASender) {
  if (ASender == FRepositoryItem) FRepositoryItem = nullptr;
}

void TgwCustomEdit::ItemPropertiesModified(TgwEditRepositoryItem* ASender) {
  if (!IsLoadingOrDestroying()) RespondToPropertiesChange(ASender->Properties());
}

bool TgwCustomEdit::AcceptsPropertiesClass(TgwEditRepositoryItem* AItem) const {
  return !AItem || AItem->PropertiesType()->InheritsFrom(PropertiesType());
}

TgwCustomEditPropertiesClass TgwCustomEdit::PropertiesType() const {
  return TgwCustomEditProperties::StaticClass();
}

TgwEditDataBindingClass TgwCustomEdit::DataBindingType() const {
  return TgwEditDataBinding::StaticClass();
}

// --- Base answers -------------------------------------------------------------------

bool TgwCustomEdit::HasAutoWidthButtons() const {
  return gwEditActiveProperties(const_cast<TgwCustomEdit*>(this))->ButtonsViewStyle() ==
         bvsButtonsAutoWidth;
}

bool TgwCustomEdit::CanBeginDataEdit() {
  TgwCustomEditProperties* Properties = gwEditActiveProperties(this);
  if (FInplace) return Properties->CanModifyInplace();
  if (Properties->AssignedValues()->ReadOnly()) return !Properties->ReadOnly();
  IgwEditDefaultValuesProvider* Provider = FDataBinding->ValuesProvider();
  return Provider->IsFieldModifiable() && Provider->AllowsEditMode();
}

// The own properties' handler, then the repository item's: a handler may
// free the editor or take the item away.
void TgwCustomEdit::FireButtonClick(Integer AIndex) {
  TWeakRef<TgwCustomEdit> Self(this);
  if (FProperties->OnButtonClick()) FProperties->OnButtonClick()(this, AIndex);
  if (Self && FRepositoryItem && FRepositoryItem->Properties()->OnButtonClick())
    FRepositoryItem->Properties()->OnButtonClick()(this, AIndex);
}

void TgwCustomEdit::FireChange() {
  TWeakRef<TgwCustomEdit> Self(this);
  if (FProperties->OnChange()) FProperties->OnChange()(this);
  if (Self && FRepositoryItem && FRepositoryItem->Properties()->OnChange())
    FRepositoryItem->Properties()->OnChange()(this);
}

void TgwCustomEdit::FireEditValueChanged() {
  TWeakRef<TgwCustomEdit> Self(this);
  if (FProperties->OnEditValueChanged()) FProperties->OnEditValueChanged()(this);
  if (Self && FRepositoryItem && FRepositoryItem->Properties()->OnEditValueChanged())
    FRepositoryItem->Properties()->OnEditValueChanged()(this);
}

void TgwCustomEdit::GetDefaultSizeInfo(TgwEditSizeProperties& ASizeProperties) const {
  ASizeProperties.Height = -1;
  ASizeProperties.MaxLineCount = 1;
  ASizeProperties.Width = Width();
}

void TgwCustomEdit::MakeEmptyEditValue(Variant& AValue) const {
  AValue = Null();
}

void TgwCustomEdit::ReadShownText(Variant& AValue) const {
  AValue = String();
}

TgwCustomEditDataClass TgwCustomEdit::EditDataType() const {
  return nullptr;
}

void TgwCustomEdit::ReadCurrentValue(Variant& AValue) const {
  if (Focused() && !FValidatedSinceChange && FModified)
    ReadEditingValue(AValue);
  else
    AValue = EditValue();
}

void TgwCustomEdit::ReadEditingValue(Variant& AValue) const {
  AValue = EditValue();
}

void TgwCustomEdit::ApplyDataValueLocked(const Variant& AValue) {
  KeepingModifiedFlags([&] { ApplyDataValue(AValue); });
}

bool TgwCustomEdit::IsDataBound() const {
  return FDataBinding->ValuesProvider()->IsDataAware();
}

bool TgwCustomEdit::IsBoundAndFlagged() const {
  return IsDataBound() && ControlState().Contains(csPaintCopy);
}

bool TgwCustomEdit::ShouldStoreEditValue() const {
  return !VarIsNull(FEditValue);
}

bool TgwCustomEdit::IsCharValid(TKeyChar AChar) const {
  IgwEditDefaultValuesProvider* Provider =
      gwEditActiveProperties(const_cast<TgwCustomEdit*>(this))->ValuesProvider();
  return !Provider || Provider->IsCharValid(AChar) || Provider->HasSetTextHandler();
}

void TgwCustomEdit::FormatDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                                       bool AEditFocused) {
  gwEditActiveProperties(this)->ConvertToDisplayValue(AEditValue, ADisplayValue, AEditFocused);
}

void TgwCustomEdit::RespondToPropertiesChange(TgwCustomEditProperties* AProperties) {
  FValidatedSinceChange = false;
  if (FInnerEdit) FInnerEdit->SetReadOnly(IsReadOnlyNow());
  if (FModified && IsReadOnlyNow()) MarkValueTaken();
  if (AProperties->Transparent()) SetTransparent(true);
  RefreshLook();
}

bool TgwCustomEdit::IsReadOnlyNow() const {
  return gwEditActiveProperties(const_cast<TgwCustomEdit*>(this))->ReadOnly() ||
         !FDataBinding->IsDataAvailable();
}

void TgwCustomEdit::CommitModifiedValue() {
  if (!FModified || !gwEditActiveProperties(this)->NeedsValueCommit()) return;
  HoldingChangeNotices([&] {
    FModified = false;
    Variant Value = FValueOnEntry;
    if (IsDataBound()) FDataBinding->ReadEditValue(Value);
    StoreEditValueChecked(Value);
    FModifiedAfterEnter = true;
    SelectWholeText();
    if (gwEditActiveProperties(this)->ImmediatePost() && gwEditCanPost(this)) PostValue(false);
  });
}

void TgwCustomEdit::SetEditData(TgwCustomEditData* AEditData) {
  FEditData = AEditData;
  if (FEditData) RefreshEditData(FEditData);
}

void TgwCustomEdit::RefreshEditData(TgwCustomEditData* AEditData) {
  if (AEditData != FEditData || !AEditData->Cleared()) return;
  StoreEditData(AEditData);
  AEditData->FCleared = false;
}

// --- View -----------------------------------------------------------------------------

TgwContainerViewInfoClass TgwCustomEdit::ViewInfoType() const {
  if (!FProperties) return TgwContainer::ViewInfoType();
  return TgwContainerViewInfoClass(TClass(FProperties->ViewInfoType()));
}

TgwCustomEditViewInfo* TgwCustomEdit::EditViewInfo() const {
  return static_cast<TgwCustomEditViewInfo*>(ViewInfo());
}

bool TgwCustomEdit::HasNoInnerEditor() const {
  return IsBeingDestroyed() || (InnerControlType() && !FInnerEdit);
}

std::unique_ptr<TgwCustomEditViewData> TgwCustomEdit::MakeViewData() {
  auto* Style = dynamic_cast<TgwCustomEditStyle*>(CurrentStateStyle());
  std::unique_ptr<TgwCustomEditViewData> ViewData(
      gwEditActiveProperties(this)->BuildViewData(Style, FInplace, false));
  if (FInplace && FContentOffsetsCached) ViewData->SetContentOffsets(FContentOffsets);
  ViewData->SetEdit(HasNoInnerEditor() ? nullptr : this);
  CollectPaintState(ViewData.get());
  return ViewData;
}

void TgwCustomEdit::CollectPaintState(TgwCustomEditViewData* AViewData) {
  AViewData->SetEnabled(Enabled());
  AViewData->SetFocused(Focused());
  AViewData->SetHorzScrollBar(HasVisibleHorzBar() ? HorzScrollBar() : nullptr);
  AViewData->SetInnerEdit(FInnerEdit);
  AViewData->SetDesigning(InDesignMode());
  AViewData->SetVertScrollBar(HasVisibleVertBar() ? VertScrollBar() : nullptr);
}

bool TgwCustomEdit::RefreshView(const TPoint& P, Integer Button, TShiftState Shift,
                                bool IsMouseEvent) {
  if (!HandleAllocated() || IsCreating() || ControlState().Contains(csDestroyingHandle) ||
      IsBeingDestroyed() || !dynamic_cast<TgwCustomEditViewInfo*>(ViewInfo()))
    return false;
  FViewCalculated = true;
  if (GetCapture() != Handle()) FPressedButtonIndex = -1;
  TgwCustomEditViewInfo* Current = EditViewInfo();
  std::unique_ptr<TgwCustomEditViewInfo> Old;
  if (IsMouseEvent) {
    Old.reset(TgwCustomEditViewInfoClass(Current->ClassType()).Create());
    Old->CopyFrom(Current);
  }
  const std::unique_ptr<TgwCustomEditViewData> ViewData = MakeViewData();
  ViewData->LayOut(GwCanvas(), {0, 0, Width(), Height()}, P, Button, Shift, Current, IsMouseEvent);
  const TRect Inner =
      !FInnerEdit || !KeepsDrawValue() ? Current->ClientRect : FInnerEdit->Control()->BoundsRect();
  const bool Changed = Current->PaintFrame(this, Inner, Old.get());
  if (Old && !Changed) return false;
  TWeakRef<TgwCustomEdit> Self(this);
  PlaceInnerControl();
  if (Self && HandleAllocated()) UpdateWindowShape();
  if (Self && Old) TrackButtonPress(Old.get(), Button != 0);
  return true;
}

void TgwCustomEdit::TrackButtonPress(TgwCustomEditViewInfo* AOldViewInfo, bool) {
  TgwCustomEditViewInfo* Current = EditViewInfo();
  const Integer WasPressed = AOldViewInfo->PressedButton, Pressed = Current->PressedButton;
  if (WasPressed == Pressed && AOldViewInfo->SelectedButton == Current->SelectedButton) return;
  if (WasPressed >= 0 && Pressed < 0) {
    const Integer Index =
        WasPressed < Current->ButtonCount() ? Current->Button(WasPressed)->Index : WasPressed;
    TWeakRef<TgwCustomEdit> Self(this);
    OnButtonReleased(Index);
    if (Self && Current->SelectedButton == WasPressed) FireButtonClick(Index);
  } else if (Pressed >= 0 && WasPressed < 0) {
    OnButtonPressed(Current->Button(Pressed)->Index);
  }
}

void TgwCustomEdit::RenderCopy() {
  TgwCanvas* Canvas = GwCanvas();
  ApplyShapeClip(Canvas);
  std::unique_ptr<TgwCustomEditViewInfo> Info(
      TgwCustomEditViewInfoClass(TClass(gwEditActiveProperties(this)->ViewInfoType())).Create());
  Info->Edit = this;
  const std::unique_ptr<TgwCustomEditViewData> ViewData = MakeViewData();
  Variant Value;
  FDataBinding->ReadEditValue(Value);
  ViewData->AfterLayOut(Canvas, Value, Info.get());
  const TRect Client{0, 0, Width(), Height()};
  ViewData->LayOut(Canvas, Client, {-1, -1}, gwmbNone, {}, Info.get(), false);
  Info->PaintOn(Canvas);
}

void TgwCustomEdit::Paint() {
  if (IsBoundAndFlagged()) return RenderCopy();
  if (!dynamic_cast<TgwCustomEditViewInfo*>(ViewInfo())) return TgwContainer::Paint();
  if (!FViewCalculated) gwEditRefreshMouseState(this);
  EditViewInfo()->PaintOn(GwCanvas());
}

void TgwCustomEdit::GetBorderExtent(TRect& R) {
  if (auto* Current = dynamic_cast<TgwCustomEditViewInfo*>(ViewInfo()))
    R = Current->BorderExtent;
  else
    TgwContainer::GetBorderExtent(R);
}

void TgwCustomEdit::ApplyAutoSize(Integer& AWidth, Integer& AHeight) {
  if (!IsAutoSizing()) return;
  TgwEditSizeProperties SizeProperties;
  GetDefaultSizeInfo(SizeProperties);
  const std::unique_ptr<TgwCustomEditViewData> ViewData = MakeViewData();
  TSize Size{};
  ViewData->MeasureValueSize(MeasureCanvas(), EditValue(), SizeProperties, nullptr, Size);
  const TAlign A = Align();
  if (HasAutoWidthButtons() && (A == alNone || A == alLeft || A == alRight)) AWidth = Size.cx;
  if (A != alLeft && A != alRight && A != alClient && A != alCustom) AHeight = Size.cy;
}

bool TgwCustomEdit::CanResize(Integer& NewWidth, Integer& NewHeight) {
  if (!ComponentState().Contains(csLoading)) ApplyAutoSize(NewWidth, NewHeight);
  return TgwContainer::CanResize(NewWidth, NewHeight);
}

// --- Value flow ---------------------------------------------------------------------

void TgwCustomEdit::LockValueNotify(bool ALock) {
  if (ALock)
    ++FValueNotifyLock;
  else if (FValueNotifyLock > 0)
    --FValueNotifyLock;
}

void TgwCustomEdit::LockValueStore(bool ALock) {
  if (ALock)
    ++FValueStoreLock;
  else if (FValueStoreLock > 0)
    --FValueStoreLock;
}

void TgwCustomEdit::SetEditValue(const Variant& AValue) {
  if (FValueStoreLock > 0) return;
  TWeakRef<TgwCustomEdit> Self(this);
  LockValueNotify(true);
  TryFinally(
      [&] {
        if (!FEditing || CanModify()) StoreEditValue(AValue, true);
      },
      [&] {
        if (Self) LockValueNotify(false);
      });
}

void TgwCustomEdit::StoreEditValue(const Variant& AValue, bool) {
  if (FEditing && !CanModify()) return;
  const bool Changed =
      gwEditActiveProperties(this)->HasValueComparer() &&
      (VarType(FEditValue) != VarType(AValue) || !gwVariantsIdentical(FEditValue, AValue));
  const Variant Old = FEditValue;
  FEditValue = AValue;
  try {
    SyncDisplayFromValue();
  } catch (...) {
    // A value the editor cannot show is refused: the old one stays and shows.
    FEditValue = Old;
    SyncDisplayFromValue();
    throw;
  }
  if (FEditing)
    MarkModified();
  else
    MarkUnmodified();
  if (!Changed) return;
  TWeakRef<TgwCustomEdit> Self(this);
  NotifyValueChanged();
  if (Self && !gwEditActiveProperties(this)->IsFilterable()) ShowValue();
}

void TgwCustomEdit::StoreEditValueChecked(const Variant& AValue) {
  if (FValueStoreLock > 0) return;
  if (FEditing && !CanModify()) return;
  StoreEditValue(AValue, true);
}

void TgwCustomEdit::EmptyEditValue() {
  Variant Value;
  MakeEmptyEditValue(Value);
  SetEditValue(Value);
}

bool TgwCustomEdit::RunValidation() {
  FDoubleClickTimer->SetEnabled(false);
  FEditing = false;
  TWeakRef<TgwCustomEdit> Self(this);
  // A refused value raises and leaves the editor with the user's text.
  const bool Result = ValidateEdit(true);
  if (!Self) return Result;
  SyncDisplayFromValue();
  FValidatedSinceChange = true;
  return Result;
}

void TgwCustomEdit::ReportValidationError(const String& AText, bool AAbort) {
  if (!CanFocus()) {
    FValidatedSinceChange = true;
  } else if (Visible()) {
    if (!HasFocusNow()) {
      FRefocusing = true;
      TryFinally([&] { FocusInnerOrSelf(); }, [&] { FRefocusing = false; });
    }
    SelectWholeText();
  }
  if (gwEditActiveProperties(this)->BeepOnError()) MessageBeep(0);
  if (!AText.empty()) throw EgwEditValidationError(AText);
  if (AAbort) Abort();
}

void TgwCustomEdit::WriteBackShownValue(const Variant& ADisplayValue) {
  Variant Shown;
  ReadShownText(Shown);
  if (VarToStr(Shown) == VarToStr(ADisplayValue)) return;
  WriteBackValue(ADisplayValue);
  if (!Visible()) return;
  SelectWholeText();
  if (!KeepsDrawValue()) UpdateDrawValue();
}

void TgwCustomEdit::NoteContentChanged(TObject*) {
  if (HasFocusNow())
    MarkModified();
  else if (gwEditActiveProperties(this)->ChangeHandlerDepth() == 0)
    FDataBinding->IsEditFocused();
  ShowValue();
}

bool TgwCustomEdit::CanPassKey(Word AKey, TShiftState AShift) {
  return FDataBinding->IsEditModified() || !AcceptsNumericChar(AKey, AShift) || CanModify();
}

bool TgwCustomEdit::CheckTypedChar(TKeyChar& AKey) {
  if (AKey >= 32 && !IsCharValid(AKey)) {
    AKey = 0;
    MessageBeep(0);
  } else if (!FDataBinding->IsEditModified() && IsTextChangingKey(AKey) && !CanModify()) {
    AKey = 0;
  }
  return AKey != 0;
}

void TgwCustomEdit::FilterKeyPress(TKeyChar& AKey) {
  CheckTypedChar(AKey);
}

namespace {

// The first visible button marked default, by its collection index.
Integer DefaultButtonIndex(TgwCustomEditProperties* AProperties) {
  TgwEditButtons* Buttons = AProperties->Buttons();
  for (Integer I = 0; I < Buttons->Count(); ++I)
    if (Buttons->ButtonAt(I)->Visible() && Buttons->ButtonAt(I)->Default()) return I;
  return -1;
}

} // namespace

bool TgwCustomEdit::IsClickKey(Word AKey, TShiftState AShift) {
  TgwCustomEditProperties* Properties = gwEditActiveProperties(this);
  return DefaultButtonIndex(Properties) >= 0 && ShortCut(AKey, AShift) == Properties->ClickKey();
}

void TgwCustomEdit::GetDefaultButtonOrdinal() {
  const Integer Index = DefaultButtonIndex(gwEditActiveProperties(this));
  if (Index >= 0) FireButtonClick(Index);
}

bool TgwCustomEdit::IsFocusWithin() const {
  if (HasFocusNow()) return true;
  TCustomForm* Form = GetParentForm(const_cast<TgwCustomEdit*>(this));
  if (!Form) return false;
  TWinControl* Active = Form->ActiveControl();
  return Active && (Active == this || (FInnerEdit && Active == FInnerEdit->Control()));
}

bool TgwCustomEdit::HasFocusNow() const {
  return Focused();
}

void TgwCustomEdit::FocusInnerOrSelf() {
  if (FInnerEdit)
    FocusInnerControl();
  else
    SetFocus();
}

void TgwCustomEdit::FocusInnerControl() {
  if (FInnerEdit) FInnerEdit->SafelySetFocus();
}

// Held back while the catcher is locked; an in-place editor counts as
// modified during the handler and gets its flags back after it.
void TgwCustomEdit::FireNotice(bool& APending, const std::function<void()>& AFire) {
  if (FCatcherLockCount > 0) {
    APending = true;
    return;
  }
  if (!FInplace) return AFire();
  PushModifiedFlags();
  TWeakRef<TgwCustomEdit> Self(this);
  FModifiedAfterEnter = FModified = true;
  TryFinally(AFire, [&] {
    if (Self) PopModifiedFlags();
  });
}

void TgwCustomEdit::SetAutoSize(bool Value) {
  if (FInplace || FAutoSize == Value) return;
  FAutoSize = Value;
  if (Value) RefreshLook();
}

// --- Focus ----------------------------------------------------------------------------

void TgwCustomEdit::DoEnter() {
  if (FRefocusing) return;
  TWeakRef<TgwCustomEdit> Self(this);
  HandleEnter();
  if (Self) RefreshLook();
}

void TgwCustomEdit::HandleEnter() {
  PushModifiedFlags();
  TWeakRef<TgwCustomEdit> Self(this);
  TryFinally(
      [&] {
        TgwContainer::DoEnter();
        if (Self && CanShowHint()) FDataBinding->RefreshEditDisplay();
        if (!Self) return;
        if (gwEditActiveProperties(this)->NeedsValueCommit()) FValueOnEntry = EditValue();
        if (CanShowHint()) SyncDisplayFromValue();
      },
      [&] {
        if (!Self) return;
        PopModifiedFlags();
        FModified = false;
      });
}

void TgwCustomEdit::DoExit() {
  const bool Editing = FEditing;
  FEditing = false;
  TWeakRef<TgwCustomEdit> Self(this);
  TryFinally([&] { HandleExit(true); },
             [&] {
               if (Self) FEditing = Editing;
             });
}

void TgwCustomEdit::HandleExit(bool ACallDoExit) {
  if (IsBeingDestroyed() || FRefocusing) return;
  TWeakRef<TgwCustomEdit> Self(this);
  PushModifiedFlags();
  LockChangeNotices();
  try {
    ValidateEdit(true);
  } catch (...) {
    if (Self) {
      UnlockChangeNotices(false);
      PopModifiedFlags();
    }
    throw;
  }
  try {
    if (!FInplace && gwEditCanPost(this)) PostValue(false);
  } catch (...) {
    // The typed value stays for the user to mend or abandon.
    if (Self) {
      UnlockChangeNotices(false);
      PopModifiedFlags();
    }
    throw;
  }
  if (!Self) return;
  FireWhileAlive(
      this, [&] { UnlockChangeNotices(true); },
      [&] {
        if (CanShowHint()) FDataBinding->RefreshEditDisplay();
        UpdateDrawValue();
        RefreshLook();
        PopModifiedFlags();
      },
      [&] {
        if (ACallDoExit) TgwContainer::DoExit();
      },
      [&] { FModified = false; });
}

void TgwCustomEdit::FireFocusChanged() {
  if (IsBeingDestroyed() || FRefocusing) return;
  const bool Now = HasFocusNow() && Application && Application->Active();
  TWeakRef<TgwCustomEdit> Self(this);
  if (Now != FFocusCache) {
    FFocusCache = Now;
    CheckValueBeforeExit();
    if (!Self) return;
  }
  TgwContainer::FireFocusChanged();
}

bool TgwCustomEdit::ExecuteAction(TBasicAction* Action) {
  TWeakRef<TgwCustomEdit> Self(this);
  if (!Action) return false;
  if (TgwContainer::ExecuteAction(Action) || (Self && Action->ExecuteOn(this))) return true;
  return Self && FDataBinding->IsDataSourceAware(Action);
}

bool TgwCustomEdit::UpdateAction(TBasicAction* Action) {
  TWeakRef<TgwCustomEdit> Self(this);
  if (!Action) return false;
  if (TgwContainer::UpdateAction(Action) || (Self && Action->UpdateOn(this))) return true;
  return Self && FDataBinding->CanPostNow(Action);
}

bool TgwCustomEdit::CheckValueBeforeExit() {
  UpdateDrawValue();
  TCustomForm* Form = GetParentForm(this);
  if (!Form) return false;
  // The form's exit notice never comes in these two cases: a closing modal
  // form keeps its active control, and so does a form whose only control
  // loses the focus to a window the form does not manage.
  const bool ClosingModal = !Form->Visible() && Form->FormState().Contains(fsModal) &&
                            Form->ModalResult() != mrNone && Form->ModalResult() != mrCancel;
  const bool LeftAlone = !FFocusCache && HandleAllocated() && Parent() == Form &&
                         Form->ControlCount() == 1 && GetFocus() &&
                         GetAncestor(GetFocus(), GA_ROOT) == GetAncestor(Handle(), GA_ROOT);
  if (!ClosingModal && !LeftAlone) return false;
  return ValidateEdit(false);
}

// --- Keys -----------------------------------------------------------------------------

void TgwCustomEdit::KeyDown(Word& Key, TShiftState Shift) {
  FEscapeHandled = false;
  TWeakRef<TgwCustomEdit> Self(this);
  if (!IsClickKey(Key, Shift)) TgwContainer::KeyDown(Key, Shift);
  if (!Self || Key == 0) return;
  ProcessNavigationKey(Key, Shift);
  if (!Self || Key == 0) return;
  if (AcceptsSpecialChar(Key, Shift)) gwEditFireKeyDown(this, Key, Shift);
}

void TgwCustomEdit::KeyPress(TKeyChar& Key) {
  if (Key == 27 && FEscapeHandled) {
    FEscapeHandled = false;
    Key = 0;
    return;
  }
  TWeakRef<TgwCustomEdit> Self(this);
  TgwContainer::KeyPress(Key);
  if (Self && Key != 0) FilterKeyPress(Key);
}

void TgwCustomEdit::KeyUp(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomEdit> Self(this);
  TgwContainer::KeyUp(Key, Shift);
  if (Self && Key != 0) AfterKeyUp(Key, Shift);
}

void TgwCustomEdit::ProcessNavigationKey(Word& AKey, TShiftState AShift) {
  if (AKey == 0) return;
  TgwCustomEditProperties* Properties = gwEditActiveProperties(this);
  const TShortCut Key = ShortCut(AKey, AShift);
  if (Properties->ClearKey() != 0 && Key == Properties->ClearKey()) {
    EmptyOnClearKey();
    AKey = 0;
    return;
  }
  if (DefaultButtonIndex(Properties) >= 0 && Key == Properties->ClickKey()) {
    if (HandleAllocated()) gwDrainMessages(Handle(), WM_CHAR, WM_CHAR, true);
    GetDefaultButtonOrdinal();
    AKey = 0;
    return;
  }
  TWeakRef<TgwCustomEdit> Self(this);
  const bool Passes = CanPassKey(AKey, AShift);
  if (!Self) return;
  if (Passes) {
    if (AKey == VK_TAB && HasFocusNow() && !AShift.Contains(ssCtrl) && !AShift.Contains(ssAlt) &&
        !Properties->WantsTabKey()) {
      LeaveByTab(AKey, AShift);
      return;
    }
    if (AKey == VK_RETURN && Properties->ValidateOnEnter()) {
      AKey = 0;
      ValidateAndPostOnEnter();
      return;
    }
    if (AKey == VK_ESCAPE) {
      RevertOnEscape(AKey);
      return;
    }
    if (HasInnerTextEditor() || AKey < VK_PRIOR || AKey > VK_DOWN) return;
  }
  gwEditFireKeyDown(this, AKey, AShift);
  AKey = 0;
}

void TgwCustomEdit::LeaveByTab(Word& AKey, TShiftState AShift) {
  TWeakRef<TgwCustomEdit> Self(this);
  BeforeTabLeave(AShift);
  if (!Self) return;
  gwEditFireKeyDown(this, AKey, AShift);
  if (!Self || AKey == 0) return;
  AKey = 0;
  TCustomForm* Form = GetParentForm(this);
  if (!Form) return;
  Form->SelectNext(Form->ActiveControl(), !AShift.Contains(ssShift), true);
  if (Self && FInnerEdit && IsSelfFocused()) FocusInnerControl();
}

void TgwCustomEdit::ValidateAndPostOnEnter() {
  TWeakRef<TgwCustomEdit> Self(this);
  HoldingChangeNotices([&] {
    if (ValidateEdit(true) && Self && gwEditCanPost(this)) PostValue(false);
  });
}

void TgwCustomEdit::RevertOnEscape(Word& AKey) {
  if (!FModified || !(IsDataBound() || gwEditActiveProperties(this)->NeedsValueCommit())) return;
  TWeakRef<TgwCustomEdit> Self(this);
  HoldingChangeNotices([&] {
    FDataBinding->CommitEdit();
    if (Self) FModifiedAfterEnter = true;
  });
  if (!Self) return;
  FEscapeHandled = true;
  AKey = 0;
}

void TgwCustomEdit::EmptyOnClearKey() {
  TWeakRef<TgwCustomEdit> Self(this);
  LockChangeNotices();
  FEditing = true;
  TryFinally(
      [&] {
        Variant Value;
        MakeEmptyEditValue(Value);
        StoreEditValueChecked(Value);
        if (Self) FValidatedSinceChange = true;
      },
      [&] {
        if (!Self) return;
        FEditing = false;
        UnlockChangeNotices(true);
      });
}

// --- Mouse and messages ---------------------------------------------------------------

void TgwCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomEdit> Self(this);
  if (Button == mbLeft && FDoubleClickTimer->Enabled()) {
    FDoubleClickTimer->SetEnabled(false);
    if (!EditViewInfo()->IsPointOnButtons({X, Y})) DblClick();
    if (!Self) return;
  }
  TgwContainer::MouseDown(Button, Shift, X, Y);
  if (!Self || Button != mbLeft || !HandleAllocated() || GetCapture() != Handle()) return;
  TgwCustomEditViewInfo* Current = EditViewInfo();
  for (Integer I = 0; I < Current->ButtonCount(); ++I) {
    TgwEditButtonViewInfo* B = Current->Button(I);
    if (B->State == ebstPressed && gwRectHoldsPoint(B->Bounds, {X, Y})) FPressedButtonIndex = I;
  }
}

void TgwCustomEdit::DblClick() {
  const TPoint P = ScreenToClient(gwGetCursorPos());
  if (!EditViewInfo()->IsPointOnButtons(P)) return TgwContainer::DblClick();
  // A double click on a button is a second press of it.
  TWeakRef<TgwCustomEdit> Self(this);
  MouseDown(mbLeft, gwCurrentShiftState() + TShiftState{ssLeft}, P.X, P.Y);
  if (Self) Click();
}

void TgwCustomEdit::Click() {
  if (IsBeingDestroyed() || FValueNotifyLock > 0) return;
  if (ComponentState().Contains(csLoading) && !ClickChangesValue()) return;
  TgwContainer::Click();
}

void TgwCustomEdit::DoubleClickTimeOut(TObject*) {
  FDoubleClickTimer->SetEnabled(false);
}

bool TgwCustomEdit::IsDoubleClickPending() const {
  return FDoubleClickTimer && FDoubleClickTimer->Enabled();
}

bool TgwCustomEdit::IsWheelAllowed(TShiftState AShift) const {
  return !FInplace || gwEditActiveProperties(const_cast<TgwCustomEdit*>(this))->UseMouseWheel() ||
         AShift.Contains(ssCtrl);
}

void TgwCustomEdit::DefaultHandler(TMessage& Message) {
  if (FInplace && Message.Msg == WM_CONTEXTMENU) return;
  TgwContainer::DefaultHandler(Message);
}

void TgwCustomEdit::WMCopy(TMessage&) {
  CopyToClipboard();
}

void TgwCustomEdit::WMCut(TMessage&) {
  TWeakRef<TgwCustomEdit> Self(this);
  FEditing = true;
  TryFinally(
      [&] {
        if (IsReadOnlyNow())
          CopyToClipboard();
        else
          CutToClipboard();
      },
      [&] {
        if (Self) FEditing = false;
      });
}

void TgwCustomEdit::WMPaste(TMessage&) {
  if (IsReadOnlyNow()) return;
  TWeakRef<TgwCustomEdit> Self(this);
  FEditing = true;
  TryFinally([&] { PasteFromClipboard(); },
             [&] {
               if (Self) FEditing = false;
             });
}

bool TgwCustomEdit::FindAccelButton(TKeyChar AChar, Integer& AIndex) const {
  TgwEditButtons* Buttons = gwEditActiveProperties(const_cast<TgwCustomEdit*>(this))->Buttons();
  for (Integer I = 0; I < Buttons->Count(); ++I) {
    TgwEditButton* Button = Buttons->ButtonAt(I);
    if (Button->Visible() && Button->Enabled() && IsAccel(AChar, Button->Caption())) {
      AIndex = I;
      return true;
    }
  }
  return false;
}

void TgwCustomEdit::CMDialogChar(TWMChar& Message) {
  Integer Index = -1;
  if (FindAccelButton(Message.CharCode(), Index)) {
    FireButtonClick(Index);
    Message.SetResult(1);
    return;
  }
  DispatchInherited(StaticClass(), Message.Message());
}

void TgwCustomEdit::BeginKeyActivation() {
  if (FInnerEdit) FInnerHooked = true;
}

void TgwCustomEdit::EndKeyActivation() {
  FInnerHooked = false;
}

bool TgwCustomEdit::FilterInnerMessage(TWinControl* Inner, TMessage& Message) {
  if (HandleInnerKeyNotify(Message)) return true;
  const bool Press = Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK;
  if (!Press || DragMode() != dmAutomatic || InDesignMode())
    return TgwContainer::FilterInnerMessage(Inner, Message);
  BeginAutoDrag(this);
  return true;
}

// --- In place -------------------------------------------------------------------------

void TgwCustomEdit::ActivateInplace(std::unique_ptr<TgwCustomEditData>& AEditData) {
  if (!AEditData && EditDataType()) AEditData.reset(EditDataType().Create(this));
  SetEditData(AEditData.get());
  SetVisible(true);
  const bool Focusing = HandleAllocated() && CanFocus();
  FireWhileAlive(
      this,
      [&] {
        if (Focusing) FocusInnerOrSelf();
      },
      [&] {
        if (Focusing && gwEditActiveProperties(this)->AutoSelect()) SelectWholeText();
      },
      [&] {
        SyncDisplayFromValue();
        MarkUnmodified();
        FActivated = true;
      });
}

void TgwCustomEdit::ActivateWithKey(TKeyChar AKey, std::unique_ptr<TgwCustomEditData>& AEditData) {
  TWeakRef<TgwCustomEdit> Self(this);
  BeginKeyActivation();
  TryFinally(
      [&] {
        ActivateInplace(AEditData);
        if (Self && AcceptsActivationKey(AKey)) gwSendChar(this, AKey);
      },
      [&] {
        if (Self) EndKeyActivation();
      });
}

Word gwShiftStateToKeys(TShiftState AShift) {
  Word Keys = 0;
  if (AShift.Contains(ssShift)) Keys |= MK_SHIFT;
  if (AShift.Contains(ssCtrl)) Keys |= MK_CONTROL;
  if (AShift.Contains(ssLeft)) Keys |= MK_LBUTTON;
  if (AShift.Contains(ssRight)) Keys |= MK_RBUTTON;
  if (AShift.Contains(ssMiddle)) Keys |= MK_MBUTTON;
  return Keys;
}

void TgwCustomEdit::ActivateWithMouse(TShiftState AShift, Integer X, Integer Y,
                                      std::unique_ptr<TgwCustomEditData>& AEditData) {
  TWeakRef<TgwCustomEdit> Self(this);
  ActivateInplace(AEditData);
  if (!Self) return;
  const TPoint P = Parent() ? ScreenToClient(Parent()->ClientToScreen(TPoint{X, Y})) : TPoint{X, Y};
  const Word Keys = gwShiftStateToKeys(AShift);
  const auto Point = [&](UINT Msg) {
    return TWMMouse::Make(Msg, Keys, SmallInt(P.X), SmallInt(P.Y));
  };
  if (AShift.Contains(ssLeft)) {
    SendMessage(Handle(), Point(WM_LBUTTONDOWN));
    if (!Self) return;
    if (GetCapture() == Handle() && !KeyboardStateToShiftState().Contains(ssLeft)) ReleaseCapture();
  } else {
    SendMessage(Handle(), Point(WM_LBUTTONUP));
    if (!Self) return;
  }
  FDoubleClickTimer->SetEnabled(true);
}

// --- Routines -----------------------------------------------------------------------

TgwCustomEditProperties* gwEditActiveProperties(TgwCustomEdit* AEdit) {
  TgwEditRepositoryItem* Item = AEdit->RepositoryItem();
  if (!Item) return AEdit->Properties();
  gwAttachValuesProvider(Item->Properties(), AEdit->DataBinding()->ValuesProvider());
  return Item->Properties();
}

TgwCustomEditProperties* gwEditProperties(TgwCustomEdit* AEdit) {
  return gwEditActiveProperties(AEdit);
}

void TgwCustomEdit::MarkModified() {
  FModified = true;
  FValidatedSinceChange = false;
  FModifiedAfterEnter = true;
}

void TgwCustomEdit::MarkValueTaken() {
  FModified = false;
}

void TgwCustomEdit::MarkUnmodified() {
  FModifiedAfterEnter = FModified = false;
}

void TgwCustomEdit::PushModifiedFlags() {
  FChangeLocks.emplace_back(FModifiedAfterEnter, FModified);
}

void TgwCustomEdit::PopModifiedFlags() {
  if (FChangeLocks.empty()) return;
  std::tie(FModifiedAfterEnter, FModified) = FChangeLocks.back();
  FChangeLocks.pop_back();
}

void TgwCustomEdit::KeepingModifiedFlags(const std::function<void()>& ABody) {
  PushModifiedFlags();
  TWeakRef<TgwCustomEdit> Self(this);
  TryFinally(ABody, [&] {
    if (Self) PopModifiedFlags();
  });
}

void TgwCustomEdit::LockChangeNotices() {
  if (FCatcherLockCount == 0) FPendingChange = FPendingValueChanged = false;
  ++FCatcherLockCount;
}

void TgwCustomEdit::UnlockChangeNotices(bool AReplay) {
  if (FCatcherLockCount <= 0) return;
  if (--FCatcherLockCount > 0 || !AReplay || IsLoadingOrDestroying()) return;
  TgwCustomEditProperties* Own = Properties();
  TgwCustomEditProperties* Shared = RepositoryItem() ? RepositoryItem()->Properties() : nullptr;
  TWeakRef<TgwCustomEdit> Self(this);
  if (FPendingChange && (Own->OnChange() || (Shared && Shared->OnChange()))) FireChange();
  if (!Self) return;
  if (FPendingValueChanged &&
      (Own->OnEditValueChanged() || (Shared && Shared->OnEditValueChanged())))
    FireEditValueChanged();
}

void TgwCustomEdit::WithChangeNoticesLocked(const std::function<void()>& ABody, bool AReplay) {
  LockChangeNotices();
  TWeakRef<TgwCustomEdit> Self(this);
  TryFinally(ABody, [&] {
    if (Self) UnlockChangeNotices(AReplay);
  });
}

void TgwCustomEdit::HoldingChangeNotices(const std::function<void()>& ABody) {
  WithChangeNoticesLocked(ABody, true);
}

void TgwCustomEdit::DroppingChangeNotices(const std::function<void()>& ABody) {
  WithChangeNoticesLocked(ABody, false);
}

namespace {

bool HasChangeHandlers(TgwCustomEdit* AEdit) {
  TgwEditRepositoryItem* Item = AEdit->RepositoryItem();
  return AEdit->Properties()->OnChange() || (Item && Item->Properties()->OnChange());
}

bool HasValueChangedHandlers(TgwCustomEdit* AEdit) {
  TgwEditRepositoryItem* Item = AEdit->RepositoryItem();
  return AEdit->Properties()->OnEditValueChanged() ||
         (Item && Item->Properties()->OnEditValueChanged());
}

} // namespace

void TgwCustomEdit::ShowValue() {
  if (IsLoadingOrDestroying()) return;
  TWeakRef<TgwCustomEdit> Self(this);
  if (HasChangeHandlers(this)) FireNotice(FPendingChange, [&] { FireChange(); });
  if (!Self) return;
  TgwCustomEditProperties* Properties = gwEditActiveProperties(this);
  if (!Properties->IsFilterable() && !Properties->HasValueComparer()) NotifyValueChanged();
}

void TgwCustomEdit::NotifyValueChanged() {
  if (IsLoadingOrDestroying() || !HasValueChangedHandlers(this)) return;
  FireNotice(FPendingValueChanged, [&] { FireEditValueChanged(); });
}

bool TgwCustomEdit::CanModify() {
  if (!AllowsTyping()) return false;
  TgwEditDataBinding* Binding = DataBinding();
  if (Binding->IsEditModifiedAlt()) return true;
  // OnEditing may free the editor: it then answers False.
  TWeakRef<TgwCustomEdit> Self(this);
  bool Result = false;
  FInCanModify = true;
  const auto Done = [&] {
    if (Self) FInCanModify = false;
  };
  const auto AskOnEditing = [&] {
    if (Result && OnEditing()) OnEditing()(this, Result);
  };
  TryFinally(
      [&] {
        Result = CanBeginDataEdit();
        if (IsInplace()) {
          LockValueStore(true);
          TryFinally(AskOnEditing, [&] {
            if (Self) LockValueStore(false);
          });
          return;
        }
        if (Binding->IsEditModified()) {
          Binding->IsEditFocused();
          return;
        }
        AskOnEditing();
        if (!Self || !Result) return;
        LockValueStore(true);
        TryFinally([&] { Result = Binding->EnterEditMode(); },
                   [&] {
                     if (Self) LockValueStore(false);
                   });
      },
      Done);
  return Self && Result;
}

bool TgwCustomEdit::ValidateEdit(bool ARaise) {
  if (!FModified || FValidatedSinceChange) return true;
  TWeakRef<TgwCustomEdit> Self(this);
  FValidating = true;
  bool Result = true;
  TryFinally(
      [&] {
        Variant DisplayValue;
        ReadShownText(DisplayValue);
        DisplayValue = VarToStr(DisplayValue);
        TCaption ErrorText;
        bool Error = false;
        TgwCustomEditProperties* Properties = gwEditActiveProperties(this);
        if (Properties->HasTextualValue())
          Properties->ValidateShownValue(DisplayValue, ErrorText, Error, this);
        if (!Self) return;
        Result = !Error;
        if (Error) {
          if (!ARaise) return WriteBackShownValue(DisplayValue);
          try {
            ReportValidationError(ErrorText, true);
          } catch (...) {
            if (Self) WriteBackShownValue(DisplayValue);
            throw;
          }
          return;
        }
        if (FEditing && !CanModify()) return;
        ApplyDataValueLocked(DisplayValue);
        if (!Self) return;
        if (!FInplace && !HasFocusNow()) MarkValueTaken();
        FValidatedSinceChange = true;
      },
      [&] {
        if (Self) FValidating = false;
      });
  return Result;
}

void TgwCustomEdit::PostValue(bool AValidate) {
  TWeakRef<TgwCustomEdit> Self(this);
  if (AValidate) {
    const bool Editing = FEditing;
    FEditing = false;
    bool Valid = false;
    TryFinally([&] { Valid = ValidateEdit(true); },
               [&] {
                 if (Self) FEditing = Editing;
               });
    if (!Valid || !Self) return;
  }
  BeginPosting();
  try {
    if (FInplace) {
      if (HostPostHook()) HostPostHook()(this);
      if (Self) MarkUnmodified();
    } else if (DataBinding()->IsEditModifiedAlt()) {
      DataBinding()->PutStoredValue(EditValue());
    }
  } catch (...) {
    if (!Self) throw;
    EndPosting();
    // The host reports its own errors; the editor stays modified, so that
    // the host's next write meets the error again.
    if (FInplace) return;
    ReportValidationError(String(), false);
    throw;
  }
  if (Self) EndPosting();
}

bool gwEditCanPost(TgwCustomEdit* AEdit) {
  return !AEdit->InDesignMode() && AEdit->DataBinding()->IsModifiedNow();
}

void gwEditFireKeyDown(TgwCustomEdit* AEdit, Word& AKey, TShiftState AShift) {
  if (AEdit->HostKeyHook()) AEdit->HostKeyHook()(AEdit, AKey, AShift);
}

void gwEditRefreshMouseState(TgwCustomEdit* AEdit) {
  TPoint P{-1, -1};
  if (AEdit->HandleAllocated()) P = AEdit->ScreenToClient(gwGetCursorPos());
  AEdit->RefreshView(P, 0, gwCurrentShiftState(), false);
}

void gwSendKeyDown(TgwCustomEdit* AEdit, Word AKey) {
  SendMessage(AEdit->Handle(), TWMKey::Make(WM_KEYDOWN, AKey));
}

void gwSendChar(TgwCustomEdit* AEdit, TKeyChar AChar) {
  SendMessage(AEdit->Handle(), TWMChar::Make(WM_CHAR, AChar));
}

bool gwIsBlankChar(TKeyChar AChar) {
  return AChar == 0 || AChar == 9 || AChar == 10 || AChar == 12 || AChar == 13 || AChar == 32;
}

// --- Unit ---------------------------------------------------------------------------

namespace {

std::unique_ptr<TgwEditStyleController>& DefaultEditStyleController() {
  static std::unique_ptr<TgwEditStyleController> Controller;
  return Controller;
}

// A 16 x 16 monochrome mark of mouse-wheel panning: a ring with a dot.
HCURSOR MouseWheelCursor() {
  constexpr Integer Size = 16;
  std::array<Byte, 2 * Size> AndPlane;
  std::array<Byte, 2 * Size> XorPlane{};
  AndPlane.fill(0xFF);
  for (Integer Y = 0; Y < Size; ++Y)
    for (Integer X = 0; X < Size; ++X) {
      const Integer DX = 2 * X - 15, DY = 2 * Y - 15, D2 = DX * DX + DY * DY;
      const bool Ring = D2 <= 225 && D2 >= 121;
      const bool Dot = D2 <= 9;
      if (!Ring && !Dot) continue;
      const std::size_t Index = std::size_t(Y * 2 + X / 8);
      const auto Bit = Byte(0x80 >> (X % 8));
      AndPlane[Index] = Byte(AndPlane[Index] & ~Bit);
      if (Dot) XorPlane[Index] |= Bit;
    }
  return CreateCursor(nullptr, 8, 8, Size, Size, AndPlane.data(), XorPlane.data());
}

void InitializeEdit() {
  HCURSOR Cursor = LoadCursor(nullptr, "GWEDIT_MOUSEWHEEL");
  if (!Cursor) {
    Cursor = MouseWheelCursor();
    RegisterCursorName("GWEDIT_MOUSEWHEEL", Cursor);
  }
  if (Screen) Screen->SetCursors(crgwEditMouseWheel, Cursor);
  DefaultEditStyleController() = std::make_unique<TgwEditStyleController>(nullptr);
  gwSetDefaultStyleController(DefaultEditStyleController().get());
  gwFilterCaptionHook = [](PResStringRec Record, String& Text) {
    gwLoadLocalizedString(Record, Text);
  };
}

void FinalizeEdit() {
  gwFreeEditRegistries();
  gwSetDefaultStyleController(nullptr);
  DefaultEditStyleController().reset();
}

} // namespace

TUnit gwEditUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwEdit", Counter, InitializeEdit, FinalizeEdit);
}
