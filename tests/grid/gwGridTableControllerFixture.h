#pragma once
// The table view of text, spin and check columns over 30 rows on a shown
// form, with an edit after the grid, driven by real keys and mouse.

#include <algorithm>
#include <string>
#include <vector>

#include "data/gwDataController.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "grid/gwGridCustomTableController.h"
#include "platform/controls/StdCtrls.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

class gwGridTableControllerTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    BuildView();
    Form->SetBounds(0, 0, 600, 500);
    Grid->SetBounds(10, 10, 400, 300);
    After = NewChild<TEdit>(Form, {10, 320, 200, 340});
    Form->Show();
    Process();
  }
  // Text, spin and check columns over 30 rows: "n<R>", R * 10, even R; on
  // the grid's first level, whose view went or is new.
  void BuildView() {
    View = new TgwGridTableView(Form);
    View->SetParentComponent(Grid);
    if (Grid->RootLevel()->Count() == 0)
      NewLevel(View);
    else
      Grid->RootLevel()->Items(0)->SetGridView(View);
    NameColumn = AddColumn(View, "", "String");
    NameColumn->SetPropertiesClassName("TgwTextEditProperties");
    CountColumn = AddColumn(View, "", "Integer");
    CountColumn->SetPropertiesClassName("TgwSpinEditProperties");
    DoneColumn = AddColumn(View, "", "Boolean");
    DoneColumn->SetPropertiesClassName("TgwCheckBoxProperties");
    std::vector<TTableRowValues> Rows;
    for (Integer R = 0; R < 30; ++R)
      Rows.push_back({"n" + std::to_string(R), R * 10, R % 2 == 0});
    FillRows(View, Rows);
  }

  TgwCustomDataController* Data() const { return View->DataController(); }
  TgwGridTableController* Controller() const {
    return static_cast<TgwGridTableController*>(View->Controller());
  }
  TgwGridEditingController* Editing() const { return Controller()->EditingController(); }
  TgwCustomEdit* Editor() const { return Editing()->Editor(); }
  String EditorText() const {
    auto* Text = dynamic_cast<TgwCustomTextEdit*>(Editor());
    return Text ? Text->Text() : String("<no text editor>");
  }
  // The screen point inside the cell of Column on the row at Position.
  TPoint CellPoint(Integer Position, TgwGridColumn* Column) {
    TgwCustomGridRowViewInfo* Row = View->TableViewInfo()->RowsViewInfo()->Rows(Position);
    TgwGridTableDataCellViewInfo* Cell = Row->CellOfItem(Column);
    const TRect& B = Cell->Bounds();
    return At(View->Site(), B.Left + 4, B.Top + 3);
  }
  void ClickCell(Integer Position, TgwGridColumn* Column) {
    const TPoint P = CellPoint(Position, Column);
    Headless::Click(P.X, P.Y);
    Headless::Advance(GetDoubleClickTime() + 1);
    Process();
  }
  void Press(WORD Key) {
    Headless::PressKey(Key);
    Process();
  }
  void PressWith(WORD Modifier, WORD Key) {
    Headless::WithKey(Modifier, [&] { Headless::PressKey(Key); });
    Process();
  }
  void ClickCellWith(WORD Modifier, Integer Position, TgwGridColumn* Column) {
    const TPoint P = CellPoint(Position, Column);
    Headless::WithKey(Modifier, [&] { Headless::Click(P.X, P.Y); });
    Headless::Advance(GetDoubleClickTime() + 1);
    Process();
  }
  std::vector<Integer> SelectedRows() const {
    std::vector<Integer> Rows;
    for (Integer I = 0; I < Data()->GetSelectedCount(); ++I)
      Rows.push_back(Data()->GetSelectedRowIndex(I));
    std::sort(Rows.begin(), Rows.end());
    return Rows;
  }
  void Type(const String& Text) {
    Headless::TypeText(Text);
    Process();
  }

  TgwGridTableView* View = nullptr;
  TgwGridColumn* NameColumn = nullptr;
  TgwGridColumn* CountColumn = nullptr;
  TgwGridColumn* DoneColumn = nullptr;
  TEdit* After = nullptr;
};
