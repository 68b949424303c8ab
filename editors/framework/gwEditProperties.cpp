#include "editors/framework/gwEditProperties.h"

#include <algorithm>

#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditAlignment.h"
#include "editors/framework/gwEditStrs.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwInplaceEditList.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Listeners.h"

namespace {

std::vector<TgwCustomEditProperties*>& LiveProperties() {
  static std::vector<TgwCustomEditProperties*> List;
  return List;
}

// The first component up the owner chain.
TComponent* OwningComponent(const TPersistent* Owner) {
  for (const TPersistent* P = Owner; P; P = gwOwnerOfPersistent(P))
    if (auto* Component = dynamic_cast<const TComponent*>(P))
      return const_cast<TComponent*>(Component);
  return nullptr;
}

} // namespace

const std::vector<TgwCustomEditProperties*>& gwEditPropertiesList() {
  return LiveProperties();
}

// --- Default values --------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomEditDefaultValuesProvider) {
  Class.Implements<IgwEditDefaultValuesProvider>();
}

TgwCustomEditDefaultValuesProvider::TgwCustomEditDefaultValuesProvider(TPersistent* AOwner)
    : TgwInterfacedPersistent(AOwner) {}

TgwCustomEditDefaultValuesProvider::~TgwCustomEditDefaultValuesProvider() {
  BeginDestruction();
}

void TgwCustomEditDefaultValuesProvider::BeforeDestruction() {
  TgwInterfacedPersistent::BeforeDestruction();
  ReleaseUsers();
}

void TgwCustomEditDefaultValuesProvider::ReleaseUsers() {
  // A user's DropValuesProvider may free other properties meanwhile.
  ForEachListed(LiveProperties(), [this](TgwCustomEditProperties* Each) {
    if (Each->ValuesProvider() && Each->ValuesProvider()->ProviderObject() == this)
      Each->DropValuesProvider();
  });
}

// --- Assigned values ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomEditPropertiesValues) {
  Class
      .Property("ReadOnly", &TgwCustomEditPropertiesValues::ReadOnly,
                &TgwCustomEditPropertiesValues::SetReadOnly)
      .Default(false);
}

TgwCustomEditPropertiesValues::TgwCustomEditPropertiesValues(TPersistent* AOwner)
    : FOwner(AOwner) {}

TgwCustomEditProperties* TgwCustomEditPropertiesValues::Properties() const {
  return dynamic_cast<TgwCustomEditProperties*>(FOwner);
}

void TgwCustomEditPropertiesValues::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomEditPropertiesValues*>(Source);
  if (!Other) return TPersistent::Assign(Source);
  BeginChange();
  TryFinally(
      [&] {
        SetMaxValue(Other->FMaxValue);
        SetMinValue(Other->FMinValue);
        SetReadOnly(Other->FReadOnly);
      },
      [&] { EndChange(); });
}

void TgwCustomEditPropertiesValues::ResetFlags() {
  BeginChange();
  TryFinally(
      [&] {
        SetMaxValue(false);
        SetMinValue(false);
        SetReadOnly(false);
      },
      [&] { EndChange(); });
}

void TgwCustomEditPropertiesValues::SetFlag(bool& Flag, bool Value) {
  if (Flag == Value) return;
  Flag = Value;
  NotifyOwner();
}

void TgwCustomEditPropertiesValues::SetMaxValue(bool Value) {
  SetFlag(FMaxValue, Value);
}

void TgwCustomEditPropertiesValues::SetMinValue(bool Value) {
  SetFlag(FMinValue, Value);
}

void TgwCustomEditPropertiesValues::SetReadOnly(bool Value) {
  SetFlag(FReadOnly, Value);
}

bool TgwCustomEditPropertiesValues::IsFlagStored(bool Flag, const char* Name) const {
  TgwCustomEditProperties* Owner = Properties();
  return Flag && Owner && GetPropInfo(Owner, Name) && GetFloatProp(Owner, Name) == 0;
}

bool TgwCustomEditPropertiesValues::IsMaxValueStored() const {
  return IsFlagStored(FMaxValue, "MaxValue");
}

bool TgwCustomEditPropertiesValues::IsMinValueStored() const {
  return IsFlagStored(FMinValue, "MinValue");
}

void TgwCustomEditPropertiesValues::BeginChange() {
  if (TgwCustomEditProperties* Owner = Properties()) Owner->OpenUpdateBatch();
}

void TgwCustomEditPropertiesValues::EndChange() {
  if (TgwCustomEditProperties* Owner = Properties()) Owner->CloseUpdateBatch();
}

void TgwCustomEditPropertiesValues::NotifyOwner() {
  if (TgwCustomEditProperties* Owner = Properties()) Owner->RaiseChanged();
}

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomEditProperties) {}

TgwCustomEditProperties::TgwCustomEditProperties(TPersistent* AOwner)
    : TgwInterfacedPersistent(AOwner), FFreeNotificator(std::make_unique<TgwFreeNotificator>()) {
  LiveProperties().push_back(this);
  FFreeNotificator->OnFreeNotification =
      TgwFreeNotificationEvent(this, &TgwCustomEditProperties::ForgetComponent);
  FAlignment = std::make_unique<TgwEditAlignment>(this);
  FAlignment->SetOnChanged(TNotifyEvent(this, &TgwCustomEditProperties::ReapplyAlignment));
  FInnerAlignment = std::make_unique<TgwEditAlignment>(this);
  CreateAssignedValues();
  FButtons.reset(ButtonsType().Create(this, TgwEditButton::StaticClass()));
  FButtons->SetOnChange(TNotifyEvent(this, &TgwCustomEditProperties::OnSubobjectChanged));
  FUseLeftAlignmentOnEditing = IsActivatable();
}

void TgwCustomEditProperties::CreateAssignedValues() {
  FAssignedValues.reset(AssignedValuesType().Create(this));
}

TgwCustomEditProperties::~TgwCustomEditProperties() {
  BeginDestruction();
  // Freed parts tell nobody.
  FButtons->SetOnChange(nullptr);
  FAlignment->SetOnChanged(nullptr);
  FButtons.reset();
  FInnerAlignment.reset();
  FAssignedValues.reset();
  FAlignment.reset();
  FFreeNotificator.reset();
  std::erase(LiveProperties(), this);
}

void TgwCustomEditProperties::BeforeDestruction() {
  TgwInterfacedPersistent::BeforeDestruction();
  gwUnbindPropertiesEverywhere(this);
  FProvider = nullptr;
}

void TgwCustomEditProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomEditProperties*>(Source);
  if (!Other) return TgwInterfacedPersistent::Assign(Source);
  gwInUpdateBatch(this, [&] {
    SetAutoSelect(Other->FAutoSelect);
    FButtons->Assign(Other->FButtons.get());
    SetButtonsViewStyle(Other->FButtonsViewStyle);
    FBeepOnError = Other->FBeepOnError;
    FClearKey = Other->FClearKey;
    FClickKey = Other->FClickKey;
    SetUseLeftAlignmentOnEditing(Other->FUseLeftAlignmentOnEditing);
    FProvider = Other->FProvider;
    SetAlignment(Other->Alignment());
    FAssignedValues->SetMaxValue(false);
    if (Other->FAssignedValues->MaxValue()) SetMaxValue(Other->MaxValue());
    FAssignedValues->SetMinValue(false);
    if (Other->FAssignedValues->MinValue()) SetMinValue(Other->MinValue());
    FAssignedValues->SetReadOnly(false);
    if (Other->FAssignedValues->ReadOnly()) SetReadOnly(Other->ReadOnly());
    FImmediatePost = Other->FImmediatePost;
    SetTransparent(Other->FTransparent);
    FUseMouseWheel = Other->FUseMouseWheel;
    FValidateOnEnter = Other->FValidateOnEnter;
    FOnButtonClick = Other->FOnButtonClick;
    FOnChange = Other->FOnChange;
    FOnEditValueChanged = Other->FOnEditValueChanged;
    FOnValidate = Other->FOnValidate;
  });
}

void TgwCustomEditProperties::SetAutoSelect(bool Value) {
  if (FAutoSelect == Value) return;
  FAutoSelect = Value;
  RaiseChanged();
}

void TgwCustomEditProperties::SetButtons(TgwEditButtons* Value) {
  FButtons->Assign(Value);
}

void TgwCustomEditProperties::SetButtonsViewStyle(TgwEditButtonsViewStyle Value) {
  if (FButtonsViewStyle == Value) return;
  FButtonsViewStyle = Value;
  RaiseChanged();
}

void TgwCustomEditProperties::SetUseLeftAlignmentOnEditing(bool Value) {
  if (FUseLeftAlignmentOnEditing == Value) return;
  FUseLeftAlignmentOnEditing = Value;
  RaiseChanged();
}

bool TgwCustomEditProperties::IsUseLeftAlignmentOnEditingStored() const {
  return FUseLeftAlignmentOnEditing != IsActivatable();
}

void TgwCustomEditProperties::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  RaiseChanged();
}

Double TgwCustomEditProperties::MaxValue() const {
  if (FAssignedValues->MaxValue()) return FMaxValue;
  return FProvider ? FProvider->DefaultMaxValue() : 0;
}

void TgwCustomEditProperties::SetMaxValue(Double Value) {
  if (FAssignedValues->FMaxValue && FMaxValue == Value) return;
  FAssignedValues->FMaxValue = true;
  FMaxValue = Value;
  RaiseChanged();
}

Double TgwCustomEditProperties::MinValue() const {
  if (FAssignedValues->MinValue()) return FMinValue;
  return FProvider ? FProvider->DefaultMinValue() : 0;
}

void TgwCustomEditProperties::SetMinValue(Double Value) {
  if (FAssignedValues->FMinValue && FMinValue == Value) return;
  FAssignedValues->FMinValue = true;
  FMinValue = Value;
  RaiseChanged();
}

bool TgwCustomEditProperties::IsMaxValueStored() const {
  return FAssignedValues->MaxValue();
}

bool TgwCustomEditProperties::IsMinValueStored() const {
  return FAssignedValues->MinValue();
}

bool TgwCustomEditProperties::ReadOnly() const {
  if (FAssignedValues->ReadOnly()) return FReadOnly;
  return FProvider && FProvider->IsFieldReadOnly();
}

void TgwCustomEditProperties::SetReadOnly(bool Value) {
  if (FAssignedValues->FReadOnly && FReadOnly == Value) return;
  FAssignedValues->FReadOnly = true;
  FReadOnly = Value;
  RaiseChanged();
}

bool TgwCustomEditProperties::IsReadOnlyStored() const {
  return FAssignedValues->ReadOnly();
}

TgwEditAlignment* TgwCustomEditProperties::Alignment() {
  FAlignment->SetOnChanged(nullptr);
  FAlignment->Assign(FInnerAlignment.get());
  // A form being written gets the assigned values, not the effective ones.
  if (!(IsAlignmentStored() && IsOwnerWriting()) && !FInnerAlignment->HorzAssigned())
    FAlignment->OverwriteHorz(EffectiveHorzAlignment());
  FAlignment->SetOnChanged(TNotifyEvent(this, &TgwCustomEditProperties::ReapplyAlignment));
  return FAlignment.get();
}

void TgwCustomEditProperties::SetAlignment(TgwEditAlignment* Value) {
  FInnerAlignment->Assign(Value);
  RaiseChanged();
}

bool TgwCustomEditProperties::IsAlignmentStored() const {
  return FInnerAlignment->HorzAssigned() || FInnerAlignment->IsVertStored();
}

void TgwCustomEditProperties::ReapplyAlignment(TObject*) {
  FInnerAlignment->Assign(FAlignment.get());
  RaiseChanged();
}

void TgwCustomEditProperties::SetAssignedValues(TgwCustomEditPropertiesValues* Value) {
  FAssignedValues->Assign(Value);
}

void TgwCustomEditProperties::OpenUpdateBatch() {
  if (FUpdateCount == 0) FChangedPending = false;
  ++FUpdateCount;
}

void TgwCustomEditProperties::CloseUpdateBatch(bool ARaise) {
  if (FUpdateCount < 1) return;
  if (--FUpdateCount == 0 && ARaise && FChangedPending) RaiseChanged();
}

bool TgwCustomEditProperties::IsOwnerDestroying() const {
  auto* Component = dynamic_cast<TComponent*>(Owner());
  return Component && Component->ComponentState().Contains(csDestroying);
}

bool TgwCustomEditProperties::IsOwnerWriting() const {
  TComponent* Component = OwningComponent(Owner());
  return Component && Component->ComponentState().Contains(csWriting);
}

void TgwCustomEditProperties::RaiseChanged() {
  if (IsChangeSuppressed() || IsOwnerDestroying()) {
    FChangedPending = true;
    return;
  }
  FChangedPending = false;
  if (FOnPropertiesChanged.Assigned()) {
    ++FInChangeHandler;
    TryFinally([&] { FOnPropertiesChanged(this); }, [&] { --FInChangeHandler; });
  }
  AfterChangedHook();
}

void TgwCustomEditProperties::OnSubobjectChanged(TObject*) {
  RaiseChanged();
}

void TgwCustomEditProperties::DropValuesProvider() {
  FProvider = nullptr;
}

void TgwCustomEditProperties::ForgetComponent(TComponent*) {}

TgwCustomEditPropertiesValuesClass TgwCustomEditProperties::AssignedValuesType() const {
  return TgwCustomEditPropertiesValues::StaticClass();
}

TAlignment TgwCustomEditProperties::EffectiveHorzAlignment() const {
  return FProvider ? FProvider->DefaultAlignment() : FInnerAlignment->Horz();
}

String TgwCustomEditProperties::ValidationErrorCaption() const {
  return gwLoadLocalizedString(&sgwEditInvalidInputValue);
}

bool TgwCustomEditProperties::UsesProviderDisplayFormat(bool AEditing) const {
  const Byte Flags = DisplayFormatFlags();
  if (AEditing || !(Flags & 1) || !FProvider) return false;
  return FProvider->HasDisplayFormat(!(Flags & 2));
}

TgwEditButtonsClass TgwCustomEditProperties::ButtonsType() const {
  return TgwEditButtons::StaticClass();
}

TClassOf<TgwCustomEdit> TgwCustomEditProperties::EditorType() const {
  return TgwCustomEdit::StaticClass();
}

TClassOf<TgwCustomEditStyle> TgwCustomEditProperties::StyleType() const {
  return TgwEditStyle::StaticClass();
}

bool TgwCustomEditProperties::AreValuesEqual(const Variant& AValue1, const Variant& AValue2) {
  Variant Display1, Display2;
  ConvertToDisplayValue(AValue1, Display1, false);
  ConvertToDisplayValue(AValue2, Display2, false);
  try {
    return Display1 == Display2;
  } catch (const EVariantTypeCastError&) {
    // A text that is no number against a number: two different values.
    return false;
  }
}

TClassOf<TgwCustomEditViewData> TgwCustomEditProperties::ViewDataType() const {
  return TgwCustomEditViewData::StaticClass();
}

TClassOf<TgwCustomEditViewInfo> TgwCustomEditProperties::ViewInfoType() const {
  return TgwCustomEditViewInfo::StaticClass();
}

TgwCustomEditViewData* TgwCustomEditProperties::BuildViewData(TgwCustomEditStyle* AStyle,
                                                              bool AIsInplace, bool AOption) {
  TgwCustomEditViewData* Result = ViewDataType().Create(this, AStyle, AIsInplace);
  Result->SetOption(AOption);
  return Result;
}

void TgwCustomEditProperties::MeasureValueSize(TgwCanvas* ACanvas, TgwCustomEditStyle* AStyle,
                                               bool AIsInplace, const Variant& AValue,
                                               const TgwEditSizeProperties& ASizeProperties,
                                               TSize& ASize) {
  const std::unique_ptr<TgwCustomEditViewData> ViewData(BuildViewData(AStyle, AIsInplace));
  ViewData->MeasureValueSize(ACanvas, AValue, ASizeProperties, nullptr, ASize);
}

TgwCustomEditProperties* TgwCustomEditProperties::NewSameKind() const {
  return TgwCustomEditPropertiesClass(ClassType()).Create(nullptr);
}

WideString TgwCustomEditProperties::ValueToDisplayText(const Variant&) {
  return {};
}

Cardinal TgwCustomEditProperties::ButtonCapabilityFlags() const {
  return FButtons->Count() > 0 ? 32 : 0;
}

void TgwCustomEditProperties::ConvertToDisplayValue(const Variant& AEditValue,
                                                    Variant& ADisplayValue, bool) {
  ADisplayValue = AEditValue;
}

void TgwCustomEditProperties::ResetDefaults() {
  gwInUpdateBatch(this, [&] {
    FInnerAlignment->ResetHorz();
    FAssignedValues->ResetFlags();
  });
}

bool TgwCustomEditProperties::CanModifyInplace() const {
  if (FAssignedValues->ReadOnly() && !FReadOnly) return true;
  const bool IsReadOnly = ReadOnly();
  if (!IsReadOnly && FProvider)
    return FProvider->IsFieldModifiable() && FProvider->AllowsEditMode();
  return !IsReadOnly;
}

void TgwCustomEditProperties::ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText,
                                                 bool& AError, TgwCustomEdit* AEdit) {
  if (!HasTextualValue()) return;
  if (AErrorText.empty()) AErrorText = ValidationErrorCaption();
  RunValidation(ADisplayValue, AErrorText, AError, AEdit);
}

bool TgwCustomEditProperties::RunValidation(Variant& ADisplayValue, TCaption& AErrorText,
                                            bool& AError, TgwCustomEdit* AEdit) {
  // The item's handler runs once, also when the item's properties are these.
  TgwCustomEditProperties* Shared =
      AEdit && AEdit->RepositoryItem() ? AEdit->RepositoryItem()->Properties() : nullptr;
  if (Shared == this) Shared = nullptr;
  if (!FOnValidate && !(Shared && Shared->FOnValidate)) return false;
  const String Before = VarToStr(ADisplayValue);
  if (FOnValidate) FOnValidate(AEdit, ADisplayValue, AErrorText, AError);
  if (Shared && Shared->FOnValidate) Shared->FOnValidate(AEdit, ADisplayValue, AErrorText, AError);
  const bool Changed = VarToStr(ADisplayValue) != Before;
  if (AError && !Changed && AEdit) AEdit->ReadShownText(ADisplayValue);
  return Changed;
}

void gwAttachValuesProvider(TgwCustomEditProperties* AProperties,
                            IgwEditDefaultValuesProvider* AProvider) {
  AProperties->FProvider = AProvider;
  // Asked for every cell of a host's layout: the class chain, not a cross cast.
  if (Is<TgwCustomEdit>(AProperties->Owner())) AProperties->RaiseChanged();
}
