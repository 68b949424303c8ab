// The main form's road as a new user meets it: the post button clicked and
// pressed by Space and Enter, a Boolean check box toggled by mouse and
// Space, a group box's accelerator, a calculator row's spin editor stepped
// by its button and clamped, and a date editor whose popup keeps a changed
// time until the first Esc undoes it.
//
//   main-road-demo                 shows the form (on SDL2 when there is a display)
//   main-road-demo --script DIR    under an X server: clicks, types and writes DIR/*.png

#include <functional>
#include <vector>

#include "editors/framework/gwSpinEdit.h"
#include "editors/gwButtons.h"
#include "editors/gwCalendar.h"
#include "editors/gwCheckBox.h"
#include "editors/gwEditorsUnits.h"
#include "editors/gwGroupBox.h"
#include "examples/demo-support/DemoProgram.h"
#include "platform/controls/Forms.h"
#include "platform/rtl/DateUtils.h"

namespace {

class TDemoForm : public TForm {
public:
  explicit TDemoForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Main road");
    SetBounds(40, 40, 520, 300);
    SetColor(clBtnFace);
    Calc = Box(" &Battle calculator ", {8, 8, 250, 150});
    Spin = new TgwSpinEdit(this);
    Spin->SetParent(Calc);
    Spin->SetBounds(5, 16, 120, 21);
    Spin->Properties()->SetValueType(vtInt);
    Spin->Properties()->SetMinValue(1);
    Spin->Properties()->SetMaxValue(1000);
    Spin->SetValue(Variant(Int64(1)));
    Neutral = new TgwCheckBox(this);
    Neutral->SetParent(Calc);
    Neutral->SetBounds(5, 48, 140, 21);
    Neutral->SetCaption("IS_NEUTRAL");
    Neutral->Properties()->SetAllowGrayed(true);
    Post = Box(" Текст для вставки в пост ", {266, 8, 240, 150});
    When = new TgwDateEdit(this);
    When->SetParent(Post);
    When->SetBounds(5, 16, 200, 21);
    When->Properties()->SetKind(ckDateTime);
    When->SetDate(EncodeDateTime(2024, 5, 10, 9, 15, 0, 0));
    MakePost = new TgwButton(this);
    MakePost->SetParent(this);
    MakePost->SetBounds(356, 170, 150, 25);
    MakePost->SetCaption("Создать текст для поста");
    MakePost->SetOnClick(TNotifyEvent(this, &TDemoForm::MakePostClick));
  }

  TgwGroupBox* Calc;
  TgwGroupBox* Post;
  TgwSpinEdit* Spin;
  TgwCheckBox* Neutral;
  TgwDateEdit* When;
  TgwButton* MakePost;
  Integer Clicks = 0;

private:
  TgwGroupBox* Box(const char* ACaption, const TRect& R) {
    auto* Result = new TgwGroupBox(this);
    Result->SetParent(this);
    Result->SetBounds(R.Left, R.Top, R.Right, R.Bottom);
    Result->SetCaption(ACaption);
    return Result;
  }
  void MakePostClick(TObject*) { ++Clicks; }
};

// The scripted user; one key or click per step.
class TScript : public TDemoStepScript {
public:
  TScript(TDemoForm* AForm, String ADir) : TDemoStepScript(AForm, std::move(ADir)), F(AForm) {
    Steps = {
        [this] { Shot("1-start.png"); },
        [this] {
          Click(Center(F->MakePost));
          Await([this] { return F->Clicks == 1; });
        },
        [this] {
          Check(F->Clicks == 1 && F->MakePost->Focused(), "one click, one OnClick");
          PressKey("space");
          Await([this] { return F->Clicks == 2; });
        },
        [this] {
          Check(F->Clicks == 2, "Space clicks the focused button");
          PressKey("Return");
          Await([this] { return F->Clicks == 3; });
        },
        [this] {
          Check(F->Clicks == 3, "Enter clicks it too");
          ClickAt(F->Neutral, {0, 0, 16, F->Neutral->Height()});
          Await([this] { return F->Neutral->State() == cbsGrayed; });
        },
        [this] {
          // With grayed allowed the cycle is unchecked, grayed, checked.
          Check(F->Neutral->State() == cbsGrayed, "a click steps the box on to grayed");
          PressKey("space");
          Await([this] { return F->Neutral->State() == cbsChecked; });
        },
        [this] {
          Check(F->Neutral->State() == cbsChecked, "Space steps on to checked");
          Shot("2-checked.png");
          PressKey("b", false, true);
          Await([this] { return F->Spin->Focused(); });
        },
        [this] {
          Check(F->Spin->Focused(), "the group box's accelerator focuses its first child");
          PressKey("Up");
          Await([this] { return F->Spin->Value().AsInt64() == 2; });
        },
        [this] {
          Check(F->Spin->Value().AsInt64() == 2, "Up steps the calculator row");
          PressKey("End");
        },
        [this] { Type("5"); },
        [this] { Type("0"); },
        [this] { Type("0"); },
        [this] { Type("0"); },
        [this] {
          PressKey("Tab");
          Await([this] { return !F->Spin->Focused(); });
        },
        [this] {
          Check(F->Spin->Value().AsInt64() == 1000, "25000 typed is held to 1000");
          Shot("3-clamped.png");
          Click(Center(F->When));
        },
        [this] {
          PressKey("F4");
          Await([this] { return F->When->PopupOpen(); });
        },
        [this] {
          Check(F->When->PopupOpen(), "F4 opens the calendar");
          PressKey("Tab");
          Await([this] { return F->When->Calendar()->TimeEdit()->Focused(); });
        },
        [this] {
          Check(F->When->Calendar()->TimeEdit()->Focused(), "Tab reaches the time editor");
          PressKey("Home");
        },
        [this] { Type("1"); },
        [this] {
          Type("1");
          Await([this] { return F->When->Calendar()->TimeEdit()->IsModified(); });
        },
        [this] {
          Shot("4-time-changed.png");
          PressKey("Escape");
          Await([this] { return !F->When->Calendar()->TimeEdit()->IsModified(); });
        },
        [this] {
          Check(F->When->PopupOpen(), "the first Esc keeps the popup open");
          Check(F->When->Calendar()->TimeEdit()->Time() == EncodeTime(9, 15, 0, 0),
                "and undoes the changed time");
          Shot("5-time-undone.png");
          PressKey("Escape");
          Await([this] { return !F->When->PopupOpen(); });
        },
        [this] {
          Check(!F->When->PopupOpen(), "the second Esc closes it");
          Check(F->When->Date() == EncodeDateTime(2024, 5, 10, 9, 15, 0, 0),
                "and the date keeps its value");
          Shot("6-closed.png");
        },
    };
  }

private:
  TDemoForm* F;
};

} // namespace

int main(int argc, char** argv) {
  return RunDemoOf<TDemoForm, TScript>(argc, argv, DemoUnitsOf(gwAddEditorsUnits));
}
