#include "data/gwDBDataFilter.h"

#include "data/gwDBDataController.h"
#include "data/gwDBFilter.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Finally.h"

GW_DEFINE_CLASS(TgwDBDataFilterCriteria) {
  Class.Property("OnBeforeChange", &TgwDBDataFilterCriteria::OnBeforeChange,
                 &TgwDBDataFilterCriteria::SetOnBeforeChange);
  Class.Property("OnFormatFilterTextValue", &TgwDBDataFilterCriteria::OnFormatFilterTextValue,
                 &TgwDBDataFilterCriteria::SetOnFormatFilterTextValue);
}

TgwDBDataFilterCriteria::TgwDBDataFilterCriteria(TgwCustomDataController* AController)
    : TgwDataFilterCriteria(AController) {}

TDataSet* TgwDBDataFilterCriteria::DataSet() const {
  auto* C = dynamic_cast<TgwDBDataController*>(DataController());
  return C ? C->GetDataSet() : nullptr;
}

void TgwDBDataFilterCriteria::SetAutoDataSetFilter(bool Value) {
  if (Value == FAutoDataSetFilter) return;
  FAutoDataSetFilter = Value;
  MarkChanged();
}

void TgwDBDataFilterCriteria::SetIgnoreOrigin(bool Value) {
  if (Value == FIgnoreOrigin) return;
  FIgnoreOrigin = Value;
  MarkChanged();
}

bool TgwDBDataFilterCriteria::UsesDataSetFilter() const {
  return FAutoDataSetFilter && !DataController()->UsesSmartRefresh();
}

bool TgwDBDataFilterCriteria::IsFilteringRecords() {
  return TgwDataFilterCriteria::IsFilteringRecords() && !FOnBeforeChange.Assigned() &&
         !UsesDataSetFilter();
}

void TgwDBDataFilterCriteria::AssignCriteria(TPersistent* Source, bool IgnoreTargetNames) {
  auto* Other = dynamic_cast<TgwDBDataFilterCriteria*>(Source);
  if (!Other) {
    TgwDataFilterCriteria::AssignCriteria(Source, IgnoreTargetNames);
    return;
  }
  HoldChanges();
  try {
    TgwDataFilterCriteria::AssignCriteria(Source, IgnoreTargetNames);
    SetAutoDataSetFilter(Other->FAutoDataSetFilter);
    SetIgnoreOrigin(Other->FIgnoreOrigin);
  } catch (...) {
    CancelHold();
    throw;
  }
  ReleaseChanges();
}

void TgwDBDataFilterCriteria::CopyEventHandlers(TgwFilterCriteria* Source) {
  TgwDataFilterCriteria::CopyEventHandlers(Source);
  if (auto* Other = dynamic_cast<TgwDBDataFilterCriteria*>(Source)) {
    FOnBeforeChange = Other->FOnBeforeChange;
    FOnFormatFilterTextValue = Other->FOnFormatFilterTextValue;
  }
}

void TgwDBDataFilterCriteria::ResetSettings() {
  HoldChanges();
  try {
    TgwDataFilterCriteria::ResetSettings();
    SetAutoDataSetFilter(false);
    SetIgnoreOrigin(true);
  } catch (...) {
    CancelHold();
    throw;
  }
  ReleaseChanges();
}

void TgwDBDataFilterCriteria::CustomizeValueText(TgwFilterCriteriaItem*, const Variant& Value,
                                                 String& Text) {
  if (FOnFormatFilterTextValue.Assigned()) FOnFormatFilterTextValue(this, Value, Text);
}

TgwFilterCriteriaItemClass TgwDBDataFilterCriteria::ConditionClass() {
  return TgwFilterCriteriaItemClass(TgwDBDataFilterCriteriaItem::StaticClass());
}

void TgwDBDataFilterCriteria::ApplyToDataSet(TDataSet* D) {
  const String Text = ComposeFilterText();
  TFilterOptions Options;
  if (this->Options().Contains(fcoCaseInsensitive)) Options = TFilterOptions{foCaseInsensitive};
  const bool Filtered = Active() && !Text.empty();
  if (D->Filter() == Text && D->FilterOptions() == Options && D->Filtered() == Filtered) return;
  D->DisableControls();
  TryFinally(
      [&] {
        D->SetFilter(Text);
        D->SetFilterOptions(Options);
        D->SetFiltered(Filtered);
      },
      [&] { D->EnableControls(); });
}

void TgwDBDataFilterCriteria::FireChanged() {
  TgwCustomDataController* C = DataController();
  if (C->Filters()->Contains(this)) return;
  if (!C->IsOwnerDestroying()) {
    TDataSet* D = DataSet();
    if (D && dsEditModes.Contains(D->State())) {
      try {
        C->EnsureBrowseMode();
      } catch (...) {
        // The record cannot be left: the filter goes off and the dataset keeps its own.
        SetActive(false);
        throw;
      }
    }
    if (FOnBeforeChange.Assigned() && !C->IsOwnerLoading())
      FOnBeforeChange(this, D, ComposeFilterText());
    if (UsesDataSetFilter() && D) ApplyToDataSet(D);
  }
  TgwDataFilterCriteria::FireChanged();
  if (C->IsOwnerDestroying()) return;
  if (C->Provider()->IsSyncMode() && C->GetFocusedRowIndex() < 0 && !C->IsNewItemRowEditing() &&
      C->VisibleRowTotal() > 0)
    C->FocusRow(0);
}

GW_DEFINE_CLASS(TgwDBDataFilterCriteriaItem) {}

TgwFilterOperatorClass TgwDBDataFilterCriteriaItem::ChooseOperatorClass() {
  TgwFilterOperatorClass Class = TgwDataFilterCriteriaItem::ChooseOperatorClass();
  auto* C = dynamic_cast<TgwDBDataController*>(DataCriteria()->DataController());
  TDataSet* D = C ? C->GetDataSet() : nullptr;
  if (!D) return Class;
  if (TgwDBFilterOperatorAdapter* Adapter = gwFindFilterOperatorAdapter(D))
    Adapter->AdjustOperatorClass(this, D, Class);
  return Class;
}
