#include "data/gwDataSearch.h"

#include "data/gwDataController.h"
#include "data/gwDataControllerInfo.h"
#include "data/gwDataField.h"
#include "data/gwDataUtils.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"

GW_DEFINE_CLASS(TgwDataControllerSearch) {}

void TgwDataControllerSearch::LocateRecordAt(Integer Position) {
  SuspendSearch();
  TryFinally(
      [&] {
        FController->FocusRecord(FController->GetVisibleRecordIndex(Position));
        if (FController->IsMultiSelect()) FController->SyncSelectionWithFocus();
      },
      [&] { ResumeSearch(); });
}

Integer TgwDataControllerSearch::ScanForText(Integer StartPosition, Integer EndPosition,
                                             const String& Text, bool Forward) {
  const Integer Count = FController->GetVisibleRecordCount();
  if (EndPosition == -1) EndPosition = Forward ? Count - 1 : 0;
  const Integer Item = SearchItemIndex();
  const Integer Step = Forward ? 1 : -1;
  const TgwTextMatch Match(Text, true);
  for (Integer P = StartPosition; Forward ? P <= EndPosition : P >= EndPosition; P += Step)
    if (Match.Matches(
            FController->GetIncrementalSearchText(FController->GetVisibleRecordIndex(P), Item)))
      return P;
  return -1;
}

bool TgwDataControllerSearch::StartSearch(Integer ItemIndex, const String& Text) {
  if (Text.empty() || FController->GetVisibleRecordCount() == 0) return false;
  SetSearchItem(ItemIndex);
  const Integer Focused = FController->GetFocusedRecordIndex();
  Integer Start = Focused >= 0 ? FController->Info()->PositionOfRecord(Focused) : 0;
  if (Start < 0) Start = 0;
  Integer Found = ScanForText(Start, -1, Text, true);
  if (Found < 0 && Start > 0) Found = ScanForText(0, Start - 1, Text, true);
  if (Found < 0) return false;
  LocateRecordAt(Found);
  FSearching = true;
  FSearchText = Text;
  FController->AddChanges(gwccSearch);
  FController->SelectFocusedOnly();
  return true;
}

bool TgwDataControllerSearch::ContinueSearch(bool Forward) {
  if (!FSearching || FSearchText.empty() || !FSearchField ||
      FController->GetVisibleRecordCount() == 0)
    return false;
  const Integer Focused = FController->GetFocusedRecordIndex();
  if (Focused < 0) return false;
  const Integer Start = FController->Info()->PositionOfRecord(Focused) + (Forward ? 1 : -1);
  if (Start < 0 || Start >= FController->GetVisibleRecordCount()) return false;
  const Integer Found = ScanForText(Start, -1, FSearchText, Forward);
  if (Found < 0) return false;
  LocateRecordAt(Found);
  FController->SelectFocusedOnly();
  return true;
}

void TgwDataControllerSearch::CancelSearch() {
  if (FLocked || !FSearching) return;
  FSearchText.clear();
  FSearching = false;
  FController->AddChanges(gwccSearch);
}

Integer TgwDataControllerSearch::SearchItemIndex() const {
  return FSearchField ? FSearchField->FieldIndex() : -1;
}

void TgwDataControllerSearch::SetSearchItem(Integer ItemIndex) {
  FSearchField = FController->FieldOfItemIndex(ItemIndex);
}

void TgwDataControllerSearch::ForgetField(const TgwCustomDataField* Field) {
  if (FSearchField != Field) return;
  CancelSearch();
  FSearchField = nullptr;
}
