#include "editors/framework/gwEdit.h"

#include <array>

#include "data/gwLike.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditStrs.h"
#include "editors/framework/gwEditStyles.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Screen.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/Cursors.h"

// --- Editor -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomEdit) {
  Class.Implements<IgwEditRepositoryItemListener>();
  Class.Property("PropertiesEvents", &TgwCustomEdit::PropertiesEvents,
                 &TgwCustomEdit::SetPropertiesEvents);
  Class.Property("RepositoryItem", &TgwCustomEdit::RepositoryItem,
                 &TgwCustomEdit::SetRepositoryItem);
}

TgwCustomEdit::TgwCustomEdit(TComponent* AOwner) : TgwCustomEdit(AOwner, false) {}

TgwCustomEdit::TgwCustomEdit(TComponent* AOwner, bool AIsInplace)
    : TgwContainer(AOwner), FInplace(AIsInplace) {
  SetUpEditor();
}

void TgwCustomEdit::SetUpEditor() {
  CreateStyles();
  if (FProperties) FProperties->SetOnPropertiesChanged(nullptr);
  FProperties.reset(PropertiesType().Create(this));
  FDataBinding.reset(DataBindingType().Create(this));
  FProperties->SetOnPropertiesChanged(TNotifyEvent(this, &TgwCustomEdit::OwnPropertiesChanged));
  gwAttachValuesProvider(FProperties.get(), FDataBinding->ValuesProvider());
  FEditValue = Null();
  FAutoSize = !FInplace;
}

TgwCustomEdit::~TgwCustomEdit() {
  BeginDestruction();
  FDataBinding.reset();
  FChangeLocks.clear();
  FProperties.reset();
}

void TgwCustomEdit::BeforeDestruction() {
  if (FRepositoryItem) FRepositoryItem->DetachObserver(this);
  FRepositoryItem = nullptr;
  FProperties->SetOnPropertiesChanged(nullptr);
  if (!FInplace) FProperties->DropValuesProvider();
  TgwContainer::BeforeDestruction();
}

bool TgwCustomEdit::IsLoadingOrDestroying() const {
  return ComponentState().Contains(csLoading) || IsBeingDestroyed();
}

void TgwCustomEdit::Loaded() {
  TgwContainer::Loaded();
  FDataBinding->AfterEditEnter();
}

void TgwCustomEdit::OwnPropertiesChanged(TObject*) {
  RespondToPropertiesChange(FProperties.get());
}

void TgwCustomEdit::RefreshLook() {
  if (!IsLoadingOrDestroying()) Invalidate();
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

void TgwCustomEdit::FireButtonClick(Integer AIndex) {
  if (FProperties->OnButtonClick()) FProperties->OnButtonClick()(this, AIndex);
  if (FRepositoryItem && FRepositoryItem->Properties()->OnButtonClick())
    FRepositoryItem->Properties()->OnButtonClick()(this, AIndex);
}

void TgwCustomEdit::FireChange() {
  if (FProperties->OnChange()) FProperties->OnChange()(this);
  if (FRepositoryItem && FRepositoryItem->Properties()->OnChange())
    FRepositoryItem->Properties()->OnChange()(this);
}

void TgwCustomEdit::FireEditValueChanged() {
  if (FProperties->OnEditValueChanged()) FProperties->OnEditValueChanged()(this);
  if (FRepositoryItem && FRepositoryItem->Properties()->OnEditValueChanged())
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
  gwEditPushChangeLock(this);
  TryFinally([&] { ApplyDataValue(AValue); }, [&] { gwEditPopChangeLock(this); });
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
  if (FModified && IsReadOnlyNow()) gwEditSetModified(this, false);
  if (AProperties->Transparent()) SetTransparent(true);
  RefreshLook();
}

bool TgwCustomEdit::IsReadOnlyNow() const {
  return gwEditActiveProperties(const_cast<TgwCustomEdit*>(this))->ReadOnly() ||
         !FDataBinding->IsDataAvailable();
}

void TgwCustomEdit::CommitModifiedValue() {
  if (!FModified || !gwEditActiveProperties(this)->NeedsValueCommit()) return;
  FModified = false;
  Variant Value = FValueOnEntry;
  if (IsDataBound()) FDataBinding->ReadEditValue(Value);
  FEditValue = Value;
  SyncDisplayFromValue();
  gwEditSetModifiedAfterEnter(this, true);
  SelectWholeText();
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

void gwEditSetModified(TgwCustomEdit* AEdit, bool AValue) {
  AEdit->FModified = AValue;
  if (!AValue) return;
  AEdit->FValidatedSinceChange = false;
  AEdit->FModifiedAfterEnter = true;
}

void gwEditSetModifiedAfterEnter(TgwCustomEdit* AEdit, bool AValue) {
  AEdit->FModifiedAfterEnter = AValue;
  if (!AValue) AEdit->FModified = false;
}

void gwEditPushChangeLock(TgwCustomEdit* AEdit) {
  AEdit->FChangeLocks.emplace_back(AEdit->FModifiedAfterEnter, AEdit->FModified);
}

void gwEditPopChangeLock(TgwCustomEdit* AEdit) {
  if (AEdit->FChangeLocks.empty()) return;
  std::tie(AEdit->FModifiedAfterEnter, AEdit->FModified) = AEdit->FChangeLocks.back();
  AEdit->FChangeLocks.pop_back();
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
