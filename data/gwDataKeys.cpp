#include "data/gwDataKeys.h"

#include "data/gwDataController.h"
#include "data/gwDataControllerInfo.h"
#include "data/gwDataRelations.h"
#include "data/gwDataSelection.h"
#include "data/gwVariants.h"

TgwDetailKeyInfo::~TgwDetailKeyInfo() = default;

// --- Keys ------------------------------------------------------------------------------

void TgwKeys::Prepare(TgwCustomDataController* Controller) {
  FController = Controller;
  FKeyFields.clear();
  Controller->CollectKeyFields(FKeyFields);
}

void TgwKeys::Save(TgwCustomDataController* Controller) {
  Clear();
  Prepare(Controller);
  CollectKeys();
  // The library's quicksort: the variant comparison is no strict ordering.
  gwSortPointerArray(
      FKeys.Data(), 0, FKeys.Count() - 1,
      [](const TgwKeyInfo* A, const TgwKeyInfo* B) { return gwCompareVariants(A->Key, B->Key); });
}

void TgwKeys::Restore(TgwCustomDataController* Controller) {
  Prepare(Controller);
  if (FKeys.Empty()) return;
  RestoreKeys();
  Clear();
}

bool TgwKeys::FindKey(Integer RecordIndex, Integer& Index) {
  Variant Key;
  FController->ReadKeyValues(RecordIndex, FKeyFields, Key);
  Integer Lo = 0, Hi = Count() - 1;
  Index = -1;
  while (Lo <= Hi) {
    const Integer Mid = Lo + (Hi - Lo) / 2;
    const Integer Order = gwCompareVariants(FKeys[Mid]->Key, Key);
    if (Order == 0) {
      Index = Mid;
      Hi = Mid - 1; // keep looking for the first of equal keys
    } else if (Order < 0) {
      Lo = Mid + 1;
    } else {
      Hi = Mid - 1;
    }
  }
  return Index >= 0 && gwVariantsEqual(FKeys[Index]->Key, Key);
}

// --- Detail keys -----------------------------------------------------------------------

void TgwDetailKeys::CollectKeys() {
  TgwCustomDataController* C = Controller();
  if (!C->GetRelations()->DetailDataField()) return;
  for (Integer R = 0; R < C->StoredRecordTotal(); ++R) {
    if (!C->IsDetailExpanded(R)) continue;
    auto* Info = new TgwDetailKeyInfo;
    C->ReadKeyValues(R, KeyFields(), Info->Key);
    Info->ActiveRelationIndex = C->GetActiveRelationIndex(R);
    Info->SubDetail = std::make_unique<TgwSaveObject>();
    AddKey(Info);
    TgwCustomDataController* Detail =
        C->GetDetailDataControllerOf(C->GetDetailLinkObjectOf(R, Info->ActiveRelationIndex));
    if (Detail && Detail->ClassType()->InheritsFrom(C->ClassType()))
      Info->SubDetail->SaveState(Detail);
  }
}

void TgwDetailKeys::RestoreKeys() {
  TgwCustomDataController* C = Controller();
  if (!C->GetRelations()->DetailDataField()) return;
  for (Integer R = 0; R < C->StoredRecordTotal(); ++R) {
    Integer Index;
    if (!FindKey(R, Index)) continue;
    auto* Info = static_cast<TgwDetailKeyInfo*>(KeyAt(Index));
    C->ChangeDetailExpanding(R, true);
    C->ChangeActiveRelationIndex(R, Info->ActiveRelationIndex);
    if (Info->SubDetail && C->IsDetailExpanded(R) &&
        C->GetActiveRelationIndex(R) == Info->ActiveRelationIndex) {
      TgwCustomDataController* Detail =
          C->GetDetailDataControllerOf(C->GetDetailLinkObjectOf(R, Info->ActiveRelationIndex));
      if (Detail && Detail->ClassType()->InheritsFrom(C->ClassType()))
        Info->SubDetail->RestoreState(Detail);
    }
  }
}

// --- Selected keys ---------------------------------------------------------------------

void TgwSelectedKeys::CollectKeys() {
  TgwCustomDataController* C = Controller();
  TgwDataSelection* Selection = C->Info()->Selection();
  for (Integer I = 0; I < Selection->Count(); ++I) {
    const TgwSelectionEntry& Entry = Selection->EntryAt(I);
    if (!Entry.IsDataRow() || Entry.RecordIndex < 0 || Entry.RecordIndex >= C->StoredRecordTotal())
      continue;
    auto* Info = new TgwSelectedKeyInfo;
    Info->SelectedIndex = I;
    C->ReadKeyValues(Entry.RecordIndex, KeyFields(), Info->Key);
    AddKey(Info);
  }
  // Group rows are kept by their values, read now while every record is there;
  // the pass that follows restores and then forgets them.
  C->Info()->SaveExpandingIn(1 | 2);
  C->Info()->MarkExpandingChanged();
}

void TgwSelectedKeys::RestoreKeys() {
  TgwCustomDataController* C = Controller();
  TgwDataSelection* Selection = C->Info()->Selection();
  if (Selection->Count() == 0) return;
  for (Integer R = 0; R < C->StoredRecordTotal() && Count() > 0; ++R) {
    Integer Index;
    if (!FindKey(R, Index)) continue;
    const Integer Entry = static_cast<TgwSelectedKeyInfo*>(KeyAt(Index))->SelectedIndex;
    if (Entry < Selection->Count()) Selection->EntryAt(Entry).RecordIndex = R;
    DeleteKey(Index);
  }
  for (Integer K = 0; K < Count(); ++K) {
    const Integer Entry = static_cast<TgwSelectedKeyInfo*>(KeyAt(K))->SelectedIndex;
    if (Entry < Selection->Count()) Selection->EntryAt(Entry).RecordIndex = -1;
  }
  for (Integer I = Selection->Count() - 1; I >= 0; --I)
    if (Selection->EntryAt(I).IsDataRow() && Selection->EntryAt(I).RecordIndex == -1)
      Selection->DeleteEntry(I);
  C->Info()->MarkExpandingChanged();
}

// --- Save object -----------------------------------------------------------------------

void TgwSaveObject::SaveState(TgwCustomDataController* Controller) {
  if (Controller->IsOwnerDestroying() || !Controller->UsesKeyNavigation()) return;
  FDetailKeys.Save(Controller);
  FSelectedKeys.Save(Controller);
}

void TgwSaveObject::RestoreState(TgwCustomDataController* Controller) {
  if (Controller->UsesKeyNavigation()) {
    FDetailKeys.Restore(Controller);
    FSelectedKeys.Restore(Controller);
  } else {
    Controller->ValidateAfterDelete(-1);
  }
}
