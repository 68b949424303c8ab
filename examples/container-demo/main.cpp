// Containers around platform edits, one per look and feel, each with its
// shadow and hot tracking, and a button that opens a popup list for the
// ultra-flat one: the popup closes when the user clicks elsewhere.
//
//   container-demo                 shows the form (on SDL2 when there is a display)
//   container-demo --script DIR    under an X server: hovers, clicks, opens and
//                                  closes the popup, picks a line and writes DIR/*.png

#include <functional>
#include <vector>

#include "core/gwControls.h"
#include "editors/framework/gwContainer.h"
#include "editors/framework/gwDrawTextUtils.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "examples/demo-support/DemoProgram.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Labels.h"
#include "platform/controls/ListBoxes.h"
#include "platform/controls/StdCtrls.h"

namespace {

struct TLook {
  const char* Name;
  TgwLookAndFeelKind Kind;
};
constexpr TLook Looks[] = {{"Flat", lfFlat},
                           {"Standard", lfStandard},
                           {"UltraFlat", lfUltraFlat},
                           {"Office 2003", lfOffice11}};

class TDemoForm : public TForm {
public:
  explicit TDemoForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Containers");
    SetBounds(60, 60, 360, 320);
    SetColor(clBtnFace);
    Integer Top = 16;
    for (const TLook& Look : Looks) {
      auto* Caption = new TLabel(this);
      Caption->SetParent(this);
      Caption->SetBounds(16, Top + 5, 90, 16);
      Caption->SetCaption(Look.Name);
      auto* Box = new TgwContainer(this);
      Box->SetParent(this);
      Box->SetBounds(110, Top, 200, 28);
      Box->Style()->LookAndFeel()->SetKind(Look.Kind);
      Box->Style()->SetShadow(true);
      auto* Edit = new TEdit(Box);
      Edit->SetParent(Box);
      Edit->SetBorderStyle(bsNone); // the container draws the border
      Edit->SetText(String(Look.Name) + " look");
      Box->SetInnerControl(Edit);
      Boxes.push_back(Box);
      Top += 48;
    }
    Opener = new TButton(this);
    Opener->SetParent(this);
    Opener->SetBounds(110, Top + 8, 120, 28);
    Opener->SetCaption("Open popup");
    Opener->SetOnClick(TNotifyEvent(this, &TDemoForm::OpenPopup));
  }

  TgwContainer* Box(Integer Index) const { return Boxes[std::size_t(Index)]; }
  TButton* Opener = nullptr;
  TgwCustomPopupWindow* Popup = nullptr;

private:
  void OpenPopup(TObject*) {
    TgwContainer* Owner = Box(2);
    if (!Popup) {
      Popup = new TgwCustomPopupWindow(Owner);
      Popup->AnchorBounds = Owner->BoundsRect();
      Popup->FitsContent = false;
      Popup->SetBounds(0, 0, 200, 96);
      auto* List = new TListBox(Popup);
      List->SetParent(Popup);
      List->SetAlign(alClient);
      for (const char* Item : {"One", "Two", "Three", "Four", "Five"})
        List->Items()->Add(Item);
      List->SetOnClick(TNotifyEvent(this, &TDemoForm::Pick));
      Choices = List;
    }
    Popup->PopupFor(nullptr); // runs its loop until it closes
  }

  // A picked line goes into the ultra-flat box and ends the popup's loop.
  void Pick(TObject*) {
    if (Choices->ItemIndex() < 0) return;
    static_cast<TEdit*>(Box(2)->InnerControl())
        ->SetText(Choices->Items()->Strings(Choices->ItemIndex()));
    Popup->SetModalResult(mrOk);
  }

  std::vector<TgwContainer*> Boxes;
  TListBox* Choices = nullptr;
};

// The scripted user: hovers, focuses, opens the popup, closes it by a click
// elsewhere, then picks a line.
class TScript : public TDemoScript {
public:
  TScript(TDemoForm* AForm, String ADir) : TDemoScript(AForm, std::move(ADir)), FForm(AForm) {}

private:
  bool Step(Integer Index) override {
    switch (Index) {
    case 0:
      Shot("1-looks.png");
      return true;
    case 1:
      MoveTo(Center(FForm->Box(2)));
      return true;
    case 2:
      Check(FForm->Box(2)->ViewInfo()->ContainerState & gwcsfHot, "the ultra-flat box is hot");
      Shot("2-hot.png");
      return true;
    case 3:
      Click(Center(FForm->Box(3)));
      return true;
    case 4:
      Check(FForm->Box(3)->Focused(), "the Office 2003 box has the focus");
      Shot("3-focused.png");
      return true;
    case 5:
      Click(Center(FForm->Opener));
      return true;
    case 6:
      Check(FForm->Popup && gwIsPopupShown(FForm->Popup), "the popup is shown");
      Shot("4-popup.png");
      return true;
    case 7:
      Click(FForm->ClientToScreen({330, 280}));
      return true;
    case 8:
      Check(FForm->Popup && !gwIsPopupShown(FForm->Popup), "a click elsewhere closed it");
      Shot("5-closed.png");
      return true;
    case 9:
      Click(Center(FForm->Opener));
      return true;
    case 10:
      // The third line, "Three".
      Click(FForm->Popup->ClientToScreen({30, 2 * 14 + 8}));
      return true;
    case 11:
      Check(!gwIsPopupShown(FForm->Popup), "picking a line closed it");
      Check(static_cast<TEdit*>(FForm->Box(2)->InnerControl())->Text() == "Three",
            "the picked line is in the ultra-flat box");
      Shot("6-picked.png");
      return true;
    default:
      return false;
    }
  }

  TDemoForm* FForm;
};

} // namespace

int main(int argc, char** argv) {
  return RunDemoOf<TDemoForm, TScript>(
      argc, argv, {gwEditPaintUtilsUnit(), gwDrawTextUtilsUnit(), gwContainerUnit()});
}
