// A page control of three sheets and a strip of thirty slanted tabs with
// arrows, as a user meets them.
//
//   page-control-demo                 shows the form (on SDL2 when there is a display)
//   page-control-demo --script DIR    under an X server: clicks the second page's tab
//                                     and the strip's arrow and writes DIR/*.png

#include "core/gwControls.h"
#include "examples/demo-support/DemoProgram.h"
#include "pagecontrol/gwPC.h"
#include "pagecontrol/gwPCPainters.h"
#include "pagecontrol/gwPCPaintersFactory.h"
#include "pagecontrol/gwPCUnits.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

namespace {

class TDemoForm : public TForm {
public:
  explicit TDemoForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Page control");
    SetBounds(40, 40, 640, 460);
    Pages = new TgwPageControl(this);
    Pages->SetBounds(10, 10, 610, 220);
    Pages->SetParent(this);
    for (const char* Caption : {"&General", "&Address", "&Notes"}) {
      auto* Sheet = new TgwTabSheet(this);
      Sheet->SetCaption(Caption);
      Sheet->SetPageControl(Pages);
      auto* Edit = new TEdit(this);
      Edit->SetBounds(20, 20, 200, 24);
      Edit->SetText(String("On ") + Caption);
      Edit->SetParent(Sheet);
    }
    Strip = new TgwTabControl(this);
    Strip->SetBounds(10, 250, 610, 160);
    Strip->SetParent(this);
    Strip->SetStyle(9);
    Strip->TabSlants()->SetPositions({spLeft, spRight});
    Strip->SetHotTrack(true);
    Strip->SetOptions(Strip->Options() + TgwPCOptions{pcoGoDialog, pcoCloseButton});
    for (Integer I = 1; I <= 30; ++I)
      Strip->Tabs()->Add("Tab " + std::to_string(I));
  }
  TgwPageControl* Pages = nullptr;
  TgwTabControl* Strip = nullptr;
};

// The scripted user: clicks the second page's tab, then the strip's arrow.
class TScript : public TDemoScript {
public:
  TScript(TDemoForm* AForm, String ADir) : TDemoScript(AForm, std::move(ADir)), FForm(AForm) {}

private:
  bool Step(Integer Index) override {
    switch (Index) {
    case 0:
      Shot("1-shown.png");
      return true;
    case 1:
      ClickAt(FForm->Pages, FForm->Pages->VisibleTab(1)->VisibleRect());
      return true;
    case 2:
      Check(FForm->Pages->ActivePage() == FForm->Pages->Pages(1), "the second page is shown");
      Shot("2-second-page.png");
      return true;
    case 3:
      // The strip's arrow towards the last tab.
      for (const TgwPCNavigatorButtonPosition& Each :
           As<TgwPCStandardPainter>(FForm->Strip->Painter())->NavigatorButtonPositions())
        if (Each.Button == nbBottomRight) ClickAt(FForm->Strip, Each.Bounds);
      return true;
    case 4:
      Check(FForm->Strip->FirstVisibleTab() == 1, "the strip scrolled by one tab");
      Shot("3-strip.png");
      return true;
    default:
      return false;
    }
  }

  TDemoForm* FForm;
};

} // namespace

int main(int argc, char** argv) {
  return RunDemoOf<TDemoForm, TScript>(argc, argv, DemoUnitsOf(gwAddPageControlUnits));
}
