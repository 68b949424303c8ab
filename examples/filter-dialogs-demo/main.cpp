// The filter dialogs as a new user meets them: the custom filter dialog
// opened for one item, an operator picked from its list and a value typed;
// then the filter builder over the same items, applied and closed.
//
//   filter-dialogs-demo                 shows the form (on SDL2 when there is a display)
//   filter-dialogs-demo --script DIR    under an X server: clicks, types and writes
//                                       DIR/*.png

#include <cstdio>
#include <memory>
#include <vector>

#include "data/gwDataStorage.h"
#include "data/gwFilter.h"
#include "editors/framework/gwDropDownEdit.h"
#include "editors/framework/gwSpinEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwButtons.h"
#include "editors/gwEditorsUnits.h"
#include "examples/demo-support/DemoProgram.h"
#include "filtercontrol/gwFilterControl.h"
#include "filtercontrol/gwFilterControlDialog.h"
#include "filtercontrol/gwFilterControlUnits.h"
#include "filtercontrol/gwFilterDialog.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Labels.h"
#include "platform/controls/ListBoxes.h"
#include "platform/controls/Screen.h"

namespace {

enum { ProductItem, QuantityItem, CityItem, ItemCount };

// Three items (a product name, a quantity and a city). The filter they
// answer is a filter control's own (one never shown), as a component without
// records of its own has nothing else that names its items in filter text.
class TDemoItems : public TComponent, public IgwFilterControl {
  GW_CLASS(TDemoItems, TComponent)

public:
  explicit TDemoItems(TComponent* AOwner) : TComponent(AOwner) {
    for (Integer I = 0; I < ItemCount; ++I) {
      FTargets.push_back(std::make_unique<TObject>());
      if (I == QuantityItem)
        FProperties.push_back(std::make_unique<TgwSpinEditProperties>(nullptr));
      else
        FProperties.push_back(std::make_unique<TgwTextEditProperties>(nullptr));
    }
  }
  void GetCaption(Integer AIndex, String& ACaption) override {
    static const char* const Captions[] = {"Product", "Quantity", "City"};
    ACaption = Captions[AIndex];
  }
  Integer GetCount() override { return ItemCount; }
  TgwFilterCriteria* GetCriteria() override { return FHolder ? FHolder->Criteria() : nullptr; }
  void SetHolder(TgwCustomFilterControl* AHolder) { FHolder = AHolder; }
  TObject* GetItemLink(Integer AIndex) override { return FTargets.at(size_t(AIndex)).get(); }
  Integer GetItemLinkID(Integer AIndex) override { return AIndex; }
  void GetItemLinkName(Integer AIndex, String& AName) override { GetCaption(AIndex, AName); }
  void GetFieldName(Integer AIndex, String& AName) override { GetCaption(AIndex, AName); }
  TgwCustomEditProperties* GetProperties(Integer AIndex) override {
    return FProperties.at(size_t(AIndex)).get();
  }
  TgwValueTypeClass GetValueType(Integer AIndex) override {
    return AIndex == QuantityItem ? TgwIntegerValueType::Class() : TgwStringValueType::Class();
  }

private:
  std::vector<std::unique_ptr<TObject>> FTargets;
  std::vector<std::unique_ptr<TgwCustomEditProperties>> FProperties;
  TgwCustomFilterControl* FHolder = nullptr;
};

GW_DEFINE_CLASS(TDemoItems) {
  Class.Implements<IgwFilterControl>();
}

class TDemoForm : public TForm {
public:
  explicit TDemoForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Filter dialogs");
    SetBounds(60, 60, 520, 200);
    Items = new TDemoItems(this);
    Holder = new TgwFilterControl(this);
    Holder->SetLinkComponent(Items);
    Items->SetHolder(Holder);
    Custom = AddButton("Filter the city...", 10, &TDemoForm::CustomClick);
    Builder = AddButton("Filter builder...", 180, &TDemoForm::BuilderClick);
    Shown = new TLabel(this);
    Shown->SetParent(this);
    Shown->SetBounds(10, 70, 500, 16);
    ShowFilter();
    Application->SetOnException(TExceptionEvent(this, &TDemoForm::Report));
  }

  TDemoItems* Items;
  TgwFilterControl* Holder;
  TButton* Custom;
  TButton* Builder;
  TLabel* Shown;
  Integer Applied = 0;

  void ShowFilter() { Shown->SetCaption("Filter: " + Items->GetCriteria()->ComposeFilterText()); }

private:
  TButton* AddButton(const char* ACaption, Integer ALeft, void (TDemoForm::*AClick)(TObject*)) {
    auto* Button = new TButton(this);
    Button->SetParent(this);
    Button->SetBounds(ALeft, 20, 160, 26);
    Button->SetCaption(ACaption);
    Button->SetOnClick(TNotifyEvent(this, AClick));
    return Button;
  }
  void CustomClick(TObject*) {
    gwRunCustomFilterDialog(Items->GetCriteria(), Items->GetItemLink(CityItem),
                            Items->GetProperties(CityItem), "City", Items->GetValueType(CityItem),
                            nullptr, nullptr);
    ShowFilter();
  }
  void BuilderClick(TObject*) {
    gwRunFilterBuilderDialog(Items, nullptr, TNotifyEvent(this, &TDemoForm::FilterApplied), {},
                             clDefault, "", nullptr);
    ShowFilter();
  }
  void FilterApplied(TObject*) { ++Applied; }
  // A scripted run has nobody to close a message box: errors go to the output.
  void Report(TObject*, const Exception& E) {
    std::printf("error: %s\n", E.Message().c_str());
    ++Errors;
  }

public:
  Integer Errors = 0;
};

// The scripted user: "City equals Paris" in the custom dialog, then the
// builder opened over it, applied and cancelled.
class TScript : public TDemoScript {
public:
  TScript(TDemoForm* AForm, String ADir) : TDemoScript(AForm, std::move(ADir)), FForm(AForm) {}

private:
  static TgwFilterDialog* Custom() { return dynamic_cast<TgwFilterDialog*>(Screen->ActiveForm()); }
  static TfmFilterControlDialog* Builder() {
    return dynamic_cast<TfmFilterControlDialog*>(Screen->ActiveForm());
  }
  // Clicks the entry AText of ACombo's open list.
  void Pick(TgwComboBox* ACombo, const char* AText) {
    TListBox* Box = ACombo->ComboLookupData()->List();
    const Integer Index = ACombo->Properties()->Items()->IndexOf(AText);
    Check(Index >= 0 && Box && Box->Visible(), "the open list offers the entry");
    if (Index >= 0 && Box) ClickAt(Box, Box->ItemRect(Index));
  }

  bool Step(Integer Index) override {
    const String Value = "Paris";
    if (Index >= 7 && Index < 7 + Integer(Value.size())) {
      Type(Value.substr(size_t(Index - 7), 1));
      return true;
    }
    switch (Index) {
    case 0:
      Shot("1-shown.png");
      Click(Center(FForm->Custom));
      Await([] { return Custom() != nullptr; });
      return true;
    case 1:
      return true; // the dialog shows and takes the activation
    case 2:
      Shot("2-custom.png");
      Check(Custom() != nullptr, "the custom filter dialog is open");
      if (!Custom()) return false;
      Click(Center(Custom()->cbOperator1));
      Await([] { return Custom() && Custom()->cbOperator1->PopupOpen(); });
      return true;
    case 3:
      Check(Custom()->cbOperator1->PopupOpen(), "the operator list is open");
      Shot("3-operators.png");
      Pick(Custom()->cbOperator1, "equals");
      Await([] {
        return Custom() && Custom()->SelectedOperator(Custom()->cbOperator1) == fcopEqual;
      });
      return true;
    case 4:
      Check(Custom()->SelectedOperator(Custom()->cbOperator1) == fcopEqual, "equals is chosen");
      Check(!Custom()->lblSingle->Visible(), "the wildcard hints are hidden");
      Click(Center(Custom()->ValueEdit(0)));
      return true;
    case 5:
    case 6:
      return true;
    case 12:
      Shot("4-typed.png");
      Click(Center(Custom()->btnOK));
      Await([] { return Custom() == nullptr; });
      return true;
    case 13:
      Check(Custom() == nullptr, "OK closed the dialog");
      Check(FForm->Items->GetCriteria()->Root()->ChildCount() == 1, "one condition was written");
      Shot("5-filtered.png");
      Click(Center(FForm->Builder));
      Await([] { return Builder() != nullptr; });
      return true;
    case 14:
      Check(Builder() != nullptr, "the filter builder is open");
      if (!Builder()) return false;
      Check(Builder()->FilterControl()->RowCount() == 2, "the builder shows the condition");
      Shot("6-builder.png");
      Click(Center(Builder()->btApply));
      Await([this] { return FForm->Applied == 1; });
      return true;
    case 15:
      Check(FForm->Applied == 1, "Apply applied the filter");
      Click(Center(Builder()->btCancel));
      Await([] { return Builder() == nullptr; });
      return true;
    case 16:
      Check(Builder() == nullptr, "Cancel closed the builder");
      Shot("7-closed.png");
      return true;
    default:
      return false;
    }
  }

  TDemoForm* FForm;
};

TUnitList& EditorUnits() {
  static TUnitList List;
  return List;
}

// The editors and the dialogs' units, after the core's.
TUnit DemoEditorUnits() {
  return TUnit{"FilterDialogsDemoUnits",
               [] {
                 TUnitList& Units = EditorUnits();
                 if (Units.Count() == 0) {
                   Units.Add(gwDataStorageUnit());
                   gwAddEditorsUnits(Units);
                   for (TUnit Unit : {ExtCtrlsUnit(), LabelsUnit(), ListBoxesUnit(), DialogsUnit(),
                                      gwButtonsUnit()})
                     Units.Add(Unit);
                   gwAddFilterControlUnits(Units);
                 }
                 Units.Initialize();
               },
               [] { EditorUnits().Finalize(); }};
}

} // namespace

int main(int argc, char** argv) {
  return RunDemoOf<TDemoForm, TScript>(argc, argv, {DemoEditorUnits()});
}
