#include "pagecontrol/gwPCGoDialog.h"

#include <memory>

#include "pagecontrol/gwPC.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"

GW_DEFINE_CLASS(TgwPCGoDialog) {}

String gwPCRemoveAccelerators(const String& Caption) {
  String Result;
  Result.reserve(Caption.size());
  for (size_t I = 0; I < Caption.size(); ++I) {
    if (Caption[I] == '&') {
      if (++I == Caption.size()) break;
    }
    Result += Caption[I];
  }
  return Result;
}

void TgwPCGoDialog::Build(TgwCustomTabControl* Control, bool Sorted) {
  TStringList Entries;
  for (Integer I = 0; I < Control->VisibleTabCount(); ++I) {
    TgwTab* Tab = Control->VisibleTab(I);
    if (Tab->Enabled()) Entries.AddObject(gwPCRemoveAccelerators(Tab->Caption()), Tab);
  }
  if (Sorted) Entries.Sort();
  Items()->Clear();
  for (Integer I = 0; I < Entries.Count(); ++I) {
    auto Item = std::make_unique<TMenuItem>(nullptr); // its parent item frees it
    Item->SetCaption(Entries.Strings(I));
    Item->SetTag(static_cast<TgwTab*>(Entries.Objects(I))->Index());
    Item->SetOnClick(TNotifyEvent(this, &TgwPCGoDialog::ItemClick));
    Items()->Add(Item.release());
  }
}

void TgwPCGoDialog::ItemClick(TObject* Sender) {
  if (FOnSelectTab) FOnSelectTab(Integer(As<TMenuItem>(Sender)->Tag()));
}
