// The filter control as a new user meets it: a condition added with the
// button, its item and operator picked from the drop-down lists, a value
// typed, the filter applied, saved to a file, cleared and loaded back.
//
//   filter-control-demo                 shows the form (on SDL2 when there is a display)
//   filter-control-demo --script DIR    under an X server: clicks, types and writes
//                                       DIR/*.png and DIR/demo.flt

#include <vector>

#include "data/gwDataStorage.h"
#include "data/gwFilter.h"
#include "editors/framework/gwDropDownEdit.h"
#include "editors/gwEditorsUnits.h"
#include "examples/demo-support/DemoProgram.h"
#include "filtercontrol/gwFilterControl.h"
#include "platform/classes/StringLists.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Labels.h"
#include "platform/controls/ListBoxes.h"
#include "tests/support/filtercontrol/gwFixedFilterItems.h"

namespace {

using gwFilterControl::TgwConditionViewInfo;

// Three items (a product name, a quantity and a city); the filter they
// answer is the control's own, as a component without records of its own has
// nothing else to apply it to.
TFixedFilterItems* NewDemoItems(TComponent* AOwner) {
  return new TFixedFilterItems(AOwner, {{"Product", "Product", TgwStringValueType::Class()},
                                        {"Quantity", "Quantity", TgwIntegerValueType::Class()},
                                        {"City", "City", TgwStringValueType::Class()}});
}

class TDemoForm : public TForm {
public:
  explicit TDemoForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Filter");
    SetBounds(60, 60, 560, 320);
    SetColor(clBtnFace);
    Items = NewDemoItems(this);
    Control = new TgwFilterControl(this);
    Control->SetParent(this);
    Control->SetBounds(10, 10, 540, 200);
    Items->SetControl(Control);
    Control->SetLinkComponent(Items);
    Apply = AddButton("Apply", 10, &TDemoForm::ApplyClick);
    Save = AddButton("Save", 100, &TDemoForm::SaveClick);
    Clear = AddButton("Clear", 190, &TDemoForm::ClearClick);
    Load = AddButton("Load", 280, &TDemoForm::LoadClick);
    Applied = new TLabel(this);
    Applied->SetParent(this);
    Applied->SetBounds(10, 260, 540, 16);
    Applied->SetCaption("No filter applied");
  }

  TFixedFilterItems* Items;
  TgwFilterControl* Control;
  TButton* Apply;
  TButton* Save;
  TButton* Clear;
  TButton* Load;
  TLabel* Applied;
  String FileName = "filter.flt";
  bool Saved = false;

private:
  TButton* AddButton(const char* ACaption, Integer ALeft, void (TDemoForm::*AClick)(TObject*)) {
    auto* Button = new TButton(this);
    Button->SetParent(this);
    Button->SetBounds(ALeft, 220, 80, 26);
    Button->SetCaption(ACaption);
    Button->SetOnClick(TNotifyEvent(this, AClick));
    return Button;
  }
  void ApplyClick(TObject*) {
    Control->ApplyFilter();
    Applied->SetCaption("Applied: " + Control->FilterText());
  }
  void SaveClick(TObject*) {
    Control->SaveToFile(FileName);
    Saved = true;
  }
  void ClearClick(TObject*) { Control->Clear(); }
  void LoadClick(TObject*) { Control->LoadFromFile(FileName); }
};

// The scripted user: builds "City not like Paris" with the mouse and the
// keyboard, applies it, saves it, clears the control and loads it back.
class TScript : public TDemoScript {
public:
  TScript(TDemoForm* AForm, String ADir) : TDemoScript(AForm, ADir), FForm(AForm) {
    FForm->FileName = ADir + "/demo.flt";
  }

private:
  TgwFilterControl* Control() const { return FForm->Control; }
  TgwConditionViewInfo* Condition() const {
    return Control()->RowCount() > 1 ? dynamic_cast<TgwConditionViewInfo*>(Control()->Rows(1))
                                     : nullptr;
  }
  TListBox* OpenList() const {
    TgwComboBox* List = Control()->ListEditor();
    TListBox* Box = List->PopupOpen() ? List->ComboLookupData()->List() : nullptr;
    return Box && Box->Visible() ? Box : nullptr;
  }
  // Clicks the entry AText of the open drop-down list.
  void Pick(const char* AText) {
    TListBox* Box = OpenList();
    const Integer Index = Box ? Control()->ListEditor()->Properties()->Items()->IndexOf(AText) : -1;
    Check(Index >= 0, "the open list offers the entry");
    if (Index >= 0) ClickAt(Box, Box->ItemRect(Index));
  }
  bool ListOpen(TgwFilterControlEditMode AMode) const {
    return Control()->EditMode() == AMode && OpenList();
  }
  String EditorText() const {
    auto* Edit = dynamic_cast<TgwCustomTextEdit*>(Control()->ValueEditor());
    return Edit ? Edit->Text() : String();
  }

  bool Step(Integer Index) override {
    const String Value = "Paris";
    if (Index >= 7 && Index < 7 + Integer(Value.size())) {
      Type(Value.substr(size_t(Index - 7), 1));
      if (Index == 6 + Integer(Value.size()))
        Await([this, Value] { return EditorText() == Value; });
      return true;
    }
    switch (Index) {
    case 0:
      Shot("1-start.png");
      return true;
    case 1:
      ClickAt(Control(), Control()->ViewInfo()->AddConditionRect());
      Await([this] { return Condition() != nullptr; });
      return true;
    case 2:
      Check(Condition() != nullptr, "the button adds a condition row");
      Shot("2-added.png");
      if (!Condition()) return false;
      ClickAt(Control(), Condition()->ItemRect());
      Await([this] { return ListOpen(femItemList); });
      return true;
    case 3: {
      Check(ListOpen(femItemList), "a click on the item opens the list of items");
      TListBox* Box = OpenList();
      Check(Box && Box->ItemRect(Box->Count() - 1).Bottom <= Box->ClientHeight() &&
                Box->ScrollWidth() <= Box->ClientWidth(),
            "the list of items shows every item whole");
      Shot("3-item-list.png");
      Pick("City");
      Await([this] { return Condition()->ItemText() == "City"; });
      return true;
    }
    case 4:
      Check(Condition()->ItemText() == "City", "the picked item is City");
      ClickAt(Control(), Condition()->OperatorRect());
      Await([this] { return ListOpen(femOperatorList); });
      return true;
    case 5: {
      Check(ListOpen(femOperatorList), "a click on the operator opens the list of operators");
      TListBox* Box = OpenList();
      Check(Box && Box->ItemRect(Box->Count() - 1).Bottom + Box->ItemHeight() > Box->ClientHeight(),
            "the list of operators leaves no empty rows below the last");
      Shot("4-operator-list.png");
      Pick("not like");
      Await([this] { return Condition()->Operator() == fcopNotLike; });
      return true;
    }
    case 6:
      Check(Condition()->Operator() == fcopNotLike, "the picked operator is \"not like\"");
      Check(Condition()->ValueCount() == 1, "the condition has one value");
      ClickAt(Control(), Condition()->Values(0).Rect);
      Await([this] { return Control()->EditMode() == femValueEditor; });
      return true;
    case 12:
      Check(Control()->ValueEditor() != nullptr && Control()->EditMode() == femValueEditor,
            "a click on the value opens its editor");
      Check(EditorText() == Value, "the keys typed after the lists reach the value editor");
      Shot("5-value-typed.png");
      Click(Center(FForm->Apply));
      Await([this] { return FForm->Items->GetCriteria()->Root()->ChildCount() == 1; });
      return true;
    case 13:
      Check(Condition() && Condition()->Values(0).ValueText == "Paris", "the typed value is kept");
      Check(FForm->Items->GetCriteria()->Root()->ChildCount() == 1,
            "Apply puts the condition into the component's filter");
      Shot("6-applied.png");
      Click(Center(FForm->Save));
      Await([this] { return FForm->Saved; });
      return true;
    case 14:
      Click(Center(FForm->Clear));
      Await([this] { return Control()->RowCount() == 1; });
      return true;
    case 15:
      Check(Control()->RowCount() == 1, "Clear leaves the root alone");
      Click(Center(FForm->Load));
      Await([this] { return Condition() != nullptr; });
      return true;
    case 16:
      Check(Condition() && Condition()->ItemText() == "City" &&
                Condition()->Operator() == fcopNotLike && Condition()->ValueCount() == 1 &&
                Condition()->Values(0).ValueText == "Paris",
            "the saved file loads back City not like Paris");
      Shot("7-loaded.png");
      return true;
    default:
      return false;
    }
  }

  TDemoForm* FForm;
};

} // namespace

int main(int argc, char** argv) {
  return RunDemoOf<TDemoForm, TScript>(argc, argv,
                                       DemoUnitsOf(gwAddEditorsUnits, {gwDataStorageUnit()}));
}
