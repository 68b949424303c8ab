#include "platform/db/DataSource.h"

#include <algorithm>

#include "platform/classes/TypInfo.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Listeners.h"

GW_DEFINE_CLASS(TDataSource) {
  Class.Property("AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit).Default(true);
  Class.Property("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet);
  Class.Property("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled).Default(true);
  Class.Property("OnStateChange", &TDataSource::OnStateChange, &TDataSource::SetOnStateChange);
  Class.Property("OnDataChange", &TDataSource::OnDataChange, &TDataSource::SetOnDataChange);
  Class.Property("OnUpdateData", &TDataSource::OnUpdateData, &TDataSource::SetOnUpdateData);
}

GW_DEFINE_CLASS(TDataLink) {}

// --- TDataSource --------------------------------------------------------------------------

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
  FOnStateChange.Clear();
  FOnDataChange.Clear();
  while (!FDataLinks.empty())
    RemoveDataLink(FDataLinks.back());
  SetDataSet(nullptr);
}

void TDataSource::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet) return;
  if (FDataSet) {
    TDataSet* Old = FDataSet;
    FDataSet = nullptr;
    Old->RemoveDataSource(this);
    RemoveFreeNotification(Old);
  }
  if (Value) {
    FDataSet = Value;
    Value->AddDataSource(this);
    FreeNotification(Value);
  }
  NotifyState();
}

void TDataSource::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  NotifyState();
}

void TDataSource::Edit() {
  if (FAutoEdit && FState == dsBrowse) FDataSet->Edit();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDataSet) SetDataSet(nullptr);
}

void TDataSource::AddDataLink(TDataLink* Link) {
  FDataLinks.push_back(Link);
  Link->FDataSource = this;
  if (FDataSet) FDataSet->UpdateBufferCount();
  Link->UpdateState();
}

void TDataSource::RemoveDataLink(TDataLink* Link) {
  Link->FDataSource = nullptr;
  std::erase(FDataLinks, Link);
  Link->UpdateState();
  if (FDataSet) FDataSet->UpdateBufferCount();
}

void TDataSource::NotifyLinks(TDataEvent Event, NativeInt Info) {
  // The other links (details following a master) hear it before the links
  // of controls, so that controls show the details already moved; the most
  // recent link first within each group. Links may leave meanwhile.
  for (bool Visual : {false, true})
    ForEachListed(
        FDataLinks,
        [&](TDataLink* Link) {
          if (Link->FVisualControl == Visual) Link->DataEvent(Event, Info);
        },
        TWalkOrder::LastToFirst);
}

void TDataSource::DataEvent(TDataEvent Event, NativeInt Info) {
  if (Event == deUpdateState) {
    NotifyState();
    return;
  }
  if (FState == dsInactive) return;
  NotifyLinks(Event, Info);
  switch (Event) {
  case deFieldChange:
  case deRecordChange:
    DoDataChange(DataEventField(Info));
    break;
  case deDataSetChange:
  case deDataSetScroll:
  case deLayoutChange:
    DoDataChange(nullptr);
    break;
  case deUpdateRecord:
    if (FOnUpdateData) FOnUpdateData(this);
    break;
  default:
    break;
  }
}

void TDataSource::NotifyState() {
  SetState(FEnabled && FDataSet ? FDataSet->State() : dsInactive);
}

void TDataSource::SetState(TDataSetState Value) {
  if (FState == Value) return;
  const TDataSetState Prior = FState;
  FState = Value;
  NotifyLinks(deUpdateState, 0);
  if (ComponentState().Contains(csDestroying)) return;
  if (FOnStateChange) FOnStateChange(this);
  if (Prior == dsInactive) DoDataChange(nullptr);
}

void TDataSource::DoDataChange(TField* Field) {
  if (FOnDataChange) FOnDataChange(this, Field);
}

// --- TDataLink -----------------------------------------------------------------------------

TDataLink::TDataLink() = default;

TDataLink::~TDataLink() {
  if (FDataSource) FDataSource->RemoveDataLink(this);
}

void TDataLink::SetDataSource(TDataSource* Value) {
  if (Value == FDataSource) return;
  if (FDataSource) FDataSource->RemoveDataLink(this);
  if (Value) Value->AddDataLink(this);
}

TDataSet* TDataLink::DataSet() const {
  return FDataSource ? FDataSource->DataSet() : nullptr;
}

void TDataLink::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  UpdateState();
}

void TDataLink::UpdateState() {
  SetActive(FDataSource && FDataSource->State() != dsInactive);
  SetEditing(FDataSource && dsEditModes.Contains(FDataSource->State()) && !FReadOnly);
}

void TDataLink::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  if (Value)
    UpdateRange(0);
  else
    FFirstRecord = 0;
  ActiveChanged();
}

void TDataLink::SetEditing(bool Value) {
  if (FEditing == Value) return;
  FEditing = Value;
  EditingChanged();
}

Integer TDataLink::UpdateRange(NativeInt Shift) {
  TDataSet* DS = DataSet();
  if (!DS || FDataSource->State() == dsSetKey) return 0;
  const Integer Active = DS->FActiveRecord;
  const Integer First = FFirstRecord + Integer(Shift);
  const Integer Last = First + FBufferCount - 1;
  Integer Count = 0;
  if (Active > Last)
    Count = Active - Last;
  else if (Active < First)
    Count = Active - First;
  FFirstRecord = First + Count;
  return Count;
}

Integer TDataLink::ActiveRecord() const {
  if (!FDataSource || !FDataSource->DataSet() || FDataSource->State() == dsSetKey) return 0;
  return FDataSource->DataSet()->FActiveRecord - FFirstRecord;
}

void TDataLink::SetActiveRecord(Integer Value) {
  if (!FDataSource || !FDataSource->DataSet() || FDataSource->State() == dsSetKey) return;
  FDataSource->DataSet()->FActiveRecord = Value + FFirstRecord;
}

void TDataLink::SetBufferCount(Integer Value) {
  if (FBufferCount == Value) return;
  FBufferCount = std::max(Value, 1);
  if (!FActive) return;
  UpdateRange(0);
  DataSet()->UpdateBufferCount();
  UpdateRange(0);
}

Integer TDataLink::RecordCount() const {
  if (!FActive) return 0;
  if (FDataSource->State() == dsSetKey) return 1;
  return std::clamp(DataSet()->FRecordCount - FFirstRecord, 0, FBufferCount);
}

bool TDataLink::Bof() const {
  return FActive && DataSet()->Bof();
}

bool TDataLink::Eof() const {
  return FActive && DataSet()->Eof();
}

bool TDataLink::Edit() {
  if (!FReadOnly && FDataSource) FDataSource->Edit();
  return FEditing;
}

void TDataLink::UpdateRecord() {
  FUpdating = true;
  TryFinally([&] { UpdateData(); }, [&] { FUpdating = false; });
}

Integer TDataLink::MoveBy(Integer Distance) {
  return DataSet()->MoveBy(Distance);
}

void TDataLink::DataEvent(TDataEvent Event, NativeInt Info) {
  if (Event == deUpdateState) {
    UpdateState();
    return;
  }
  if (!FActive) return;
  switch (Event) {
  case deFieldChange:
  case deRecordChange:
    if (!FUpdating) RecordChanged(DataEventField(Info));
    break;
  case deDataSetChange:
    UpdateRange(Info);
    DataSetChanged();
    break;
  case deDataSetScroll:
    DataSetScrolled(UpdateRange(Info));
    break;
  case deLayoutChange:
    UpdateRange(Info);
    LayoutChanged();
    break;
  case deUpdateRecord:
    UpdateRecord();
    break;
  case deCheckBrowseMode:
    CheckBrowseMode();
    break;
  case deFocusControl:
    FocusControl(DataEventFocusField(Info));
    break;
  default:
    break;
  }
}
