// Radio groups and a check list box as a new user meets them: a radio
// button chosen by a click, checks toggled by a click on the check, by
// Space and by a double click on the text, and a disabled item that takes
// none of them.
//
//   choice-lists-demo                 shows the form (on SDL2 when there is a display)
//   choice-lists-demo --script DIR    under an X server: clicks, types and writes DIR/*.png

#include <functional>
#include <vector>

#include "editors/gwCheckListBox.h"
#include "editors/gwEditorsUnits.h"
#include "editors/gwRadioGroup.h"
#include "examples/demo-support/DemoProgram.h"
#include "platform/controls/Forms.h"

namespace {

class TDemoForm : public TForm {
public:
  explicit TDemoForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Choices");
    SetBounds(40, 40, 460, 260);
    SetColor(clBtnFace);
    Size = new TgwRadioGroup(this);
    Size->SetParent(this);
    Size->SetBounds(16, 16, 190, 120);
    Size->SetCaption("Size");
    for (const char* Caption : {"Small", "Medium", "Large"})
      Size->Properties()->RadioItems()->AddItem()->SetCaption(Caption);
    Size->SetItemIndex(0);
    Toppings = new TgwCheckListBox(this);
    Toppings->SetParent(this);
    Toppings->SetBounds(224, 16, 200, 120);
    for (const char* Text : {"Cheese", "Olives", "Mushrooms", "Anchovies (sold out)"})
      Toppings->AddItem()->SetText(Text);
    Toppings->GetCheckItem(3)->SetEnabled(false);
  }

  TgwRadioGroup* Size;
  TgwCheckListBox* Toppings;
};

// The scripted user; one key or click per step.
class TScript : public TDemoStepScript {
public:
  TScript(TDemoForm* AForm, String ADir) : TDemoStepScript(AForm, std::move(ADir)), F(AForm) {
    Steps = {
        [this] { Shot("1-start.png"); },
        [this] {
          Click(Center(F->Size->Buttons(2)));
          Await([this] { return F->Size->ItemIndex() == 2; });
        },
        [this] {
          Check(F->Size->ItemIndex() == 2, "a click chooses Large");
          Shot("2-large.png");
          ClickCheck(0);
          Await([this] { return F->Toppings->GetCheckItem(0)->Checked(); });
        },
        [this] {
          Check(F->Toppings->GetCheckItem(0)->Checked(), "a click on the check checks Cheese");
          PressKey("Down");
          Await([this] { return F->Toppings->ItemIndex() == 1; });
        },
        [this] {
          PressKey("space");
          Await([this] { return F->Toppings->GetCheckItem(1)->Checked(); });
        },
        [this] {
          Check(F->Toppings->GetCheckItem(1)->Checked(), "Space checks Olives");
          DoubleClickText(2);
          Await([this] { return F->Toppings->GetCheckItem(2)->Checked(); });
        },
        [this] {
          Check(F->Toppings->GetCheckItem(2)->Checked(), "a double click checks Mushrooms");
          ClickCheck(3);
        },
        [this] {
          Check(!F->Toppings->GetCheckItem(3)->Checked(), "the disabled item stays unchecked");
          Check(F->Toppings->EditValue().AsInt64() == 7, "the value holds the three checks");
          Check(F->Size->ItemIndex() == 2, "the radio group keeps Large");
          Shot("3-checked.png");
        },
    };
  }

private:
  TRect RowOf(Integer I) const { return F->Toppings->InnerCheckListBox()->ItemRect(I); }
  void ClickCheck(Integer I) {
    TgwCustomInnerCheckListBox* Inner = F->Toppings->InnerCheckListBox();
    ClickAt(Inner, Inner->CheckRectOf(RowOf(I), false));
  }
  void DoubleClickText(Integer I) {
    TgwCustomInnerCheckListBox* Inner = F->Toppings->InnerCheckListBox();
    const TRect R = RowOf(I);
    const TPoint P = Inner->ClientToScreen({R.Right - 30, (R.Top + R.Bottom) / 2});
    Click(P);
    Click(P);
  }

  TDemoForm* F;
};

} // namespace

int main(int argc, char** argv) {
  return RunDemoOf<TDemoForm, TScript>(argc, argv, DemoUnitsOf(gwAddEditorsUnits));
}
