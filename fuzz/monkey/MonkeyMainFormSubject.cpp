#include "fuzz/monkey/MonkeyMainFormSubject.h"

#include <string>

#include "app/uVornMain.h"
#include "editors/framework/gwEdit.h"
#include "fuzz/monkey/MonkeyFailure.h"
#include "fuzz/monkey/MonkeySubject.h"
#include "fuzz/monkey/MonkeyTable.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridCustomTableView.h"
#include "grid/gwGridDBDataDefinitions.h"
#include "memdata/zbmdaset.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Application.h"
#include "platform/db/Fields.h"
#include "verticalgrid/gwDBVGrid.h"
#include "verticalgrid/gwInplaceControllers.h"
#include "verticalgrid/gwInplaceEditItems.h"

namespace {

// An editor a grid of the form shows and the field it edits.
struct TFieldEditor {
  TgwCustomEdit* Editor = nullptr;
  TField* Field = nullptr;
};

TFieldEditor VerticalGridEditor(TgwVirtualVerticalGrid* Grid) {
  TgwEditingController* Editing = Grid->Controller()->EditingController();
  TFieldEditor Found{Editing->Edit()};
  if (TgwCustomInplaceEditContainer* Item = Editing->EditingItem())
    if (auto* Binding = dynamic_cast<TgwDBVerticalGridItemDataBinding*>(Item->DataBinding()))
      Found.Field = Binding->Field();
  return Found;
}

TFieldEditor TableViewEditor(TgwCustomGridTableView* View) {
  TgwGridEditingController* Editing = View->TableController()->EditingController();
  TFieldEditor Found{Editing->Editor()};
  if (TgwCustomGridTableItem* Item = Editing->EditingItem())
    if (auto* Binding = dynamic_cast<TgwGridItemDBDataBinding*>(Item->DataBinding()))
      Found.Field = Binding->Field();
  return Found;
}

struct TRange {
  const char* Name;
  Integer Low, High;
};

class TMainFormSubject : public TMonkeySubject {
public:
  std::string Name() const override { return "main form"; }
  TForm* MakeForm() override {
    auto* Form = new TfVornMain(Application);
    FForm.Reset(Form);
    return Form;
  }
  void Build(TForm*) override {}
  TControl* Control() const override { return FForm.Get(); }
  TgwCustomEdit* Editor() const override { return FocusedEditor().Editor; }
  bool DataValue(Variant& Value) const override {
    const TFieldEditor Found = FocusedEditor();
    if (!Found.Field) return false;
    Value = Found.Field->Value();
    return true;
  }
  // Changes one of the form's tables as another user or the program would.
  std::string OwnStep(const TMonkeyStep& Step) override {
    TfVornMain* Form = FForm.Get();
    if (!Form) return "nothing: freed";
    TzbMemData* const Tables[] = {Form->mdOrder, Form->mdCalcBattle, Form->mdCalcInf};
    TzbMemData* Table = Tables[Step.Args[4] % 3];
    return Table->Name() + ": " +
           MonkeyChangeTable(Table, Step, TFilterRecordEvent(this, &TMainFormSubject::EvenTexts));
  }
  // Whatever writes an input, a cell or the program, the calculators keep
  // it in range.
  void Check() override {
    TfVornMain* Form = FForm.Get();
    if (!Form) return;
    CheckRanges(Form->mdCalcBattle,
                {{"AA", 1, 1000000}, {"AB", 1, 1000}, {"DA", 1, 1000000}, {"DB", 1, 1000}});
    CheckRanges(Form->mdCalcInf,
                {{"OLD_INF", 0, 100}, {"MONEY_1", 0, 100000000}, {"MONEY_2", 0, 100000000}});
  }

private:
  // The editor in the grid that holds the focus, else the first one open.
  TFieldEditor FocusedEditor() const {
    TfVornMain* Form = FForm.Get();
    TFieldEditor First;
    if (!Form) return First;
    for (Integer I = 0; I < Form->ComponentCount(); ++I) {
      TComponent* Each = Form->Components(I);
      TFieldEditor Found;
      if (auto* Grid = dynamic_cast<TgwVirtualVerticalGrid*>(Each))
        Found = VerticalGridEditor(Grid);
      else if (auto* View = dynamic_cast<TgwCustomGridTableView*>(Each))
        Found = TableViewEditor(View);
      if (!Found.Editor) continue;
      if (Found.Editor->IsFocusWithin()) return Found;
      if (!First.Editor) First = Found;
    }
    return First;
  }
  // A filter that keeps the records whose first field shows an even
  // number of characters.
  void EvenTexts(TDataSet* DataSet, bool& Accept) {
    Accept = MonkeyDataFields(DataSet).front()->AsString().size() % 2 == 0;
  }
  static void CheckRanges(TzbMemData* Table, std::initializer_list<TRange> Ranges) {
    if (!Table->Active() || Table->IsEmpty()) return;
    for (const TRange& R : Ranges) {
      TField* Field = Table->FieldByName(R.Name);
      if (Field->IsNull()) continue;
      const Integer Value = Field->AsInteger();
      if (Value < R.Low || Value > R.High)
        MonkeyFail(std::string("the calculators keep ") + R.Name + " in " + std::to_string(R.Low) +
                   ".." + std::to_string(R.High) + ": it holds " + std::to_string(Value));
    }
  }

  TWeakRef<TfVornMain> FForm;
};

} // namespace

std::unique_ptr<TMonkeySubject> MonkeyMakeMainFormSubject() {
  return std::make_unique<TMainFormSubject>();
}
