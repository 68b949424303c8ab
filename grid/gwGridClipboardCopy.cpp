#include "grid/gwGridClipboardCopy.h"

#include "data/gwDataController.h"
#include "grid/gwGridCustomTableView.h"

namespace {
constexpr char ClipboardColumnSeparator = '\t';
constexpr char ClipboardLineBreak[] = "\r\n";

void AppendCaptionLine(const std::vector<TgwCustomGridTableItem*>& Items, String& Text) {
  for (size_t I = 0; I < Items.size(); ++I) {
    if (I > 0) Text += ClipboardColumnSeparator;
    Text += Items[I]->EffectiveAlternateCaption();
  }
  Text += ClipboardLineBreak;
}

// What one copy walks with: the items, the text and one reused value.
struct TClipboardRowWriter {
  TgwCustomDataController* Controller;
  const std::vector<TgwCustomGridTableItem*>* Items;
  Integer GroupingLevels;
  String* Text;
  String Value;
  bool FirstRow = true;

  void WriteRow(const TgwRowInfo& RowInfo) {
    if (!FirstRow) *Text += ClipboardLineBreak;
    FirstRow = false;
    for (size_t I = 0; I < Items->size(); ++I) {
      if (I > 0) *Text += ClipboardColumnSeparator;
      Integer ItemIndex = (*Items)[I]->Index();
      Controller->GetRowDisplayText(RowInfo, ItemIndex, Value);
      *Text += Value;
      // A group row answers its grouped item for any item: one value.
      if (RowInfo.Level < GroupingLevels) break;
    }
  }

  static void Visit(void* Data, Integer /*RowIndex*/, const TgwRowInfo& RowInfo) {
    static_cast<TClipboardRowWriter*>(Data)->WriteRow(RowInfo);
  }
};
} // namespace

String gwComposeClipboardText(TgwCustomGridTableView* View,
                              const std::vector<TgwCustomGridTableItem*>& Items, bool CopyAll) {
  String Text;
  if (View->OptionsBehavior()->CopyCaptionsToClipboard()) AppendCaptionLine(Items, Text);
  if (Items.empty()) return Text;
  TgwCustomDataController* Controller = View->DataController();
  TClipboardRowWriter Writer{Controller, &Items, Controller->GroupingLevelCount(), &Text, {}};
  Controller->ForEachRow(!CopyAll, &TClipboardRowWriter::Visit, &Writer);
  return Text;
}
