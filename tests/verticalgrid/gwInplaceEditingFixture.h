#pragma once
// The editing control with three columns (two texts and a spin) over four
// records, driven by the mouse and the keyboard on the headless screen.

#include <functional>

#include "editors/framework/gwEdit.h"
#include "editors/framework/gwSpinEdit.h"
#include "gwInplaceTestFixture.h"
#include "platform/rtl/Format.h"
#include "platform/windows/Input.h"
#include "tests/support/editors/gwEditTestFixture.h"

class gwInplaceEditingTest : public gwInplaceControlTest {
public:
  TgwCustomInplaceEditContainer* Name = nullptr;
  TgwCustomInplaceEditContainer* City = nullptr;
  TgwCustomInplaceEditContainer* Count = nullptr;

  void SetUp() override {
    gwInplaceControlTest::SetUp();
    Name = Control->AddItem();
    City = Control->AddItem();
    Count = Control->AddItem(ClassOf<TgwSpinEditProperties>());
    static_cast<TgwItemDataBinding*>(Count->DataBinding())->SetValueType("Integer");
    Control->SetRecordCount(4);
    const char* Names[] = {"Anna", "Bert", "Carl", "Dora"};
    for (Integer R = 0; R < 4; ++R) {
      Name->SetRecordValue(R, Names[R]);
      City->SetRecordValue(R, "City" + IntToStr(R));
      Count->SetRecordValue(R, R * 10);
    }
    Control->OptionsBehavior()->SetImmediateEditor(false);
    Control->LayoutChanged();
    Process();
  }
  TTestRecordCell* Cell(Integer ARecord, Integer AItem) const {
    return Control->RecordsViewInfo()->Cell(ARecord, AItem);
  }
  TPoint Middle(Integer ARecord, Integer AItem) const {
    const TRect R = Cell(ARecord, AItem)->ContentRect();
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  }
  // One press and release on a cell; the clock does not move.
  void Press(Integer ARecord, Integer AItem) {
    const TPoint P = At(Control, Middle(ARecord, AItem).X, Middle(ARecord, AItem).Y);
    Headless::Click(P.X, P.Y);
    Process();
  }
  void ClickCell(Integer ARecord, Integer AItem) {
    const TPoint P = Middle(ARecord, AItem);
    Click(Control, P.X, P.Y);
    Process();
  }
  void Key(WORD AKey) {
    Headless::PressKey(AKey);
    Process();
  }
  void KeyWith(WORD AModifier, WORD AKey) {
    Headless::WithKey(AModifier, [&] { Headless::PressKey(AKey); });
    Process();
  }
  void Type(const String& AText) {
    Headless::TypeText(AText);
    Process();
  }
  TgwEditingController* Editing() const { return Control->Controller()->EditingController(); }
  TgwCustomEdit* Editor() const { return Editing()->Edit(); }
  // What the editor shows.
  String EditorText() const {
    if (!Editor()) return "<none>";
    Variant V;
    Editor()->ReadShownText(V);
    return VarToStr(V);
  }
  String ValueOf(TgwCustomInplaceEditContainer* AItem, Integer ARecord) const {
    Variant V;
    AItem->GetRecordValue(ARecord, V);
    return VarToStr(V);
  }
  // The focused record and item, as "record:item".
  String Focus() const {
    TgwCustomInplaceEditContainer* Item = Control->Controller()->FocusedItem();
    return IntToStr(Control->Controller()->FocusedRecordPos()) + ":" +
           (Item ? IntToStr(Item->ItemIndex()) : String("-"));
  }
};
