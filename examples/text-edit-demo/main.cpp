// Text editors as a new user meets them: typing completes from lookup items
// (Latin and Cyrillic, without regard to case), and a right-aligned number
// is painted by the editor until it gets the focus.
//
//   text-edit-demo                 shows the form (on SDL2 when there is a display)
//   text-edit-demo --script DIR    under an X server: clicks, types and writes DIR/*.png

#include "core/gwControls.h"
#include "core/gwDWMApi.h"
#include "editors/framework/gwContainer.h"
#include "editors/framework/gwDrawTextUtils.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditAlignment.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwTextEdit.h"
#include "examples/demo-support/DemoProgram.h"
#include "platform/classes/StringLists.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Labels.h"
#include "platform/controls/StdCtrls.h"

namespace {

class TDemoForm : public TForm {
public:
  explicit TDemoForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Text editors");
    SetBounds(60, 60, 380, 230);
    SetColor(clBtnFace);
    Fruit = AddEdit("Fruit", 16, {"Apple", "apricot", "Banana"});
    Cyrillic = AddEdit("Фрукт", 56, {"Яблоко", "абрикос", "Банан"});
    Amount = AddEdit("Amount", 96, {});
    Amount->Properties()->Alignment()->SetHorz(taRightJustify);
    Amount->SetEditValue(1234567.5);
    auto* Caption = new TLabel(this);
    Caption->SetParent(this);
    Caption->SetBounds(16, 141, 90, 16);
    Caption->SetCaption("Notes");
    Notes = new TEdit(this);
    Notes->SetParent(this);
    Notes->SetBounds(110, 136, 220, 24);
  }

  TgwTextEdit* Fruit;
  TgwTextEdit* Cyrillic;
  TgwTextEdit* Amount;
  TEdit* Notes;

private:
  TgwTextEdit* AddEdit(const char* ACaption, Integer ATop,
                       std::initializer_list<const char*> AItems) {
    auto* Caption = new TLabel(this);
    Caption->SetParent(this);
    Caption->SetBounds(16, ATop + 5, 90, 16);
    Caption->SetCaption(ACaption);
    auto* Edit = new TgwTextEdit(this);
    Edit->SetParent(this);
    Edit->SetBounds(110, ATop, 220, 24);
    for (const char* Item : AItems)
      Edit->Properties()->LookupItems()->Add(Item);
    return Edit;
  }
};

String SelectedText(TgwTextEdit* AEdit) {
  return AEdit->InnerTextEdit()->SelText();
}

// The scripted user: types into each editor and moves the focus away.
class TScript : public TDemoScript {
public:
  TScript(TDemoForm* AForm, String ADir) : TDemoScript(AForm, std::move(ADir)), FForm(AForm) {}

private:
  bool Step(Integer Index) override {
    switch (Index) {
    case 0:
      Shot("1-start.png");
      return true;
    case 1:
      Click(Center(FForm->Fruit));
      return true;
    // One character per step: the server maps a spare key to each in turn.
    case 2:
      Type("a");
      return true;
    case 3:
      Type("p");
      return true;
    case 4:
      Check(FForm->Fruit->Text() == "Apple" && SelectedText(FForm->Fruit) == "ple",
            "\"ap\" completes to Apple with \"ple\" selected");
      Shot("2-completed.png");
      Type("r");
      return true;
    case 5:
      Check(FForm->Fruit->Text() == "apricot" && SelectedText(FForm->Fruit) == "icot",
            "\"apr\" completes to apricot in its own case");
      Click(Center(FForm->Cyrillic));
      return true;
    case 6:
      Type("А");
      return true;
    case 7:
      Type("Б");
      return true;
    case 8:
      Check(FForm->Cyrillic->Text() == "абрикос" && SelectedText(FForm->Cyrillic) == "рикос",
            "\"АБ\" completes to абрикос");
      Shot("3-cyrillic.png");
      Click(Center(FForm->Amount));
      return true;
    case 9:
      Check(FForm->Amount->KeepsDrawValue(), "the focused editor shows its text itself");
      Shot("4-amount-focused.png");
      Click(Center(FForm->Notes));
      return true;
    case 10:
      Check(!FForm->Amount->KeepsDrawValue() && FForm->Amount->TextViewInfo()->Text == "1234567.5",
            "unfocused, the editor paints the amount");
      Shot("5-amount-painted.png");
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
                                       {gwDWMApiUnit(), gwEditPaintUtilsUnit(),
                                        gwDrawTextUtilsUnit(), gwEditUtilsUnit(), gwContainerUnit(),
                                        gwEditUnit(), gwTextEditUnit()});
}
