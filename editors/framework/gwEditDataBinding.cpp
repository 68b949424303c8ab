#include "editors/framework/gwEditDataBinding.h"

#include "editors/framework/gwEdit.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"

// --- Binding ------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwEditDataBinding) {}

TgwEditDataBinding::TgwEditDataBinding(TgwCustomEdit* AEdit) : FEdit(AEdit) {
  CreateProvider();
}

TgwEditDataBinding::~TgwEditDataBinding() = default;

void TgwEditDataBinding::CreateProvider() {
  FProvider.reset(ProviderType().Create(nullptr));
}

TPersistent* TgwEditDataBinding::GetOwner() const {
  return FEdit;
}

TgwCustomEditDefaultValuesProviderClass TgwEditDataBinding::ProviderType() const {
  return TgwCustomEditDefaultValuesProvider::StaticClass();
}

void TgwEditDataBinding::ResolveProperties() {
  TgwCustomEditProperties* Properties = gwEditActiveProperties(FEdit);
  if (!FEdit->RepositoryItem()) return Properties->RaiseChanged();
  // Shared by every editor of the item: only this one responds.
  gwInQuietUpdateBatch(Properties, [&] { Properties->RaiseChanged(); });
  FEdit->RespondToPropertiesChange(Properties);
}

void TgwEditDataBinding::ReadShownText(Variant& AValue) const {
  FEdit->ReadShownText(AValue);
}

bool TgwEditDataBinding::IsEditModified() const {
  return FEdit->IsModified();
}

bool TgwEditDataBinding::IsEditModifiedAlt() const {
  return FEdit->IsModified();
}

void TgwEditDataBinding::ReadEditValue(Variant& AValue) const {
  AValue = FEdit->EditValue();
}

void TgwEditDataBinding::CommitEdit() {
  FEdit->CommitModifiedValue();
}

void TgwEditDataBinding::PutDisplayValue(const Variant& AValue) {
  FEdit->WriteBackValue(AValue);
}

bool TgwEditDataBinding::EnterEditMode() {
  FEdit->MarkModified();
  return true;
}

bool TgwEditDataBinding::CanModify() const {
  return FEdit->ComponentState().Contains(csDesigning) || !FEdit->IsModified();
}

bool TgwEditDataBinding::IsEditFocused() {
  const bool Focused = FEdit->Focused();
  if (Focused) FEdit->MarkModified();
  return Focused;
}

void TgwEditDataBinding::RefreshEditDisplay() {
  FEdit->SyncDisplayFromValue();
}

GW_DEFINE_CLASS(TgwDataBinding) {}

// --- Edit data ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomEditData) {}

TgwCustomEditData::TgwCustomEditData(TgwCustomEdit* AEdit)
    : FEdit(AEdit), FFreeNotificator(std::make_unique<TgwFreeNotificator>()) {
  FFreeNotificator->OnFreeNotification =
      TgwFreeNotificationEvent(this, &TgwCustomEditData::EditFreed);
  FFreeNotificator->Watch(FEdit);
  Clear();
}

TgwCustomEditData::~TgwCustomEditData() = default;

void TgwCustomEditData::Clear() {
  FCleared = true;
  if (FEdit) FEdit->RefreshEditData(this);
}

void TgwCustomEditData::EditFreed(TComponent* AComponent) {
  if (AComponent == FEdit) FEdit = nullptr;
}

bool gwCommitBoundValueOnExit(TWinControl* AControl, TgwCustomDataBinding* ABinding,
                              bool& AExiting) {
  TWeakRef<TWinControl> Control(AControl);
  AExiting = true;
  try {
    ABinding->CommitOnExit();
  } catch (...) {
    if (Control) {
      AExiting = false;
      AControl->SetFocus();
    }
    throw;
  }
  if (!Control) return false;
  AExiting = false;
  return true;
}
