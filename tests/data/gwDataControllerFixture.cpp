#include "gwDataControllerFixture.h"

#include <utility>

#include "data/gwDataNotices.h"

void TNoticeRecorder::Handle(TgwUpdateControlInfo* Info) {
  auto N = [](Integer V) { return std::to_string(V); };
  if (auto* D = dynamic_cast<TgwDataChangedInfo*>(Info))
    Notices.push_back("data " + N(D->Kind) + " " + N(D->ItemIndex) + " " + N(D->RecordIndex));
  else if (dynamic_cast<TgwLayoutChangedInfo*>(Info))
    Notices.push_back("layout");
  else if (auto* U = dynamic_cast<TgwUpdateRecordInfo*>(Info))
    Notices.push_back("update " + N(U->RecordIndex));
  else if (auto* R = dynamic_cast<TgwFocusedRowChangedInfo*>(Info))
    Notices.push_back("row " + N(R->PrevFocusedRowIndex) + " " + N(R->FocusedRowIndex));
  else if (auto* F = dynamic_cast<TgwFocusedRecordChangedInfo*>(Info))
    Notices.push_back("record " + N(F->PrevFocusedRecordIndex) + " " + N(F->FocusedRecordIndex));
  else if (auto* S = dynamic_cast<TgwSelectionChangedInfo*>(Info)) {
    std::string Text = "selection";
    for (Integer I = 0; I < S->ChangedRowTotal(); ++I)
      Text += " " + N(S->GetRowIndex(I));
    Notices.push_back(Text);
  } else if (dynamic_cast<TgwSearchChangedInfo*>(Info))
    Notices.push_back("search");
  else if (dynamic_cast<TgwBookmarkChangedInfo*>(Info))
    Notices.push_back("bookmark");
  else if (dynamic_cast<TgwGroupingChangingInfo*>(Info))
    Notices.push_back("grouping");
}

TDataUnits::TDataUnits() : FUnits{gwDataStorageUnit()} {
  FUnits.Initialize();
}

TDataUnits::~TDataUnits() {
  FUnits.Finalize();
}
