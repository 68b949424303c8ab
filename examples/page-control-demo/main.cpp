// A page control of three sheets and a strip of thirty slanted tabs with
// arrows, as a user meets them.
//
//   page-control-demo                 shows the form (on SDL2 when there is a display)
//   page-control-demo --script DIR    under an X server: clicks the second page's tab
//                                     and the strip's arrow and writes DIR/*.png

#include <cstdio>

#include "core/gwControls.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "examples/container-demo/XScreen.h"
#include "pagecontrol/gwPC.h"
#include "pagecontrol/gwPCPainters.h"
#include "pagecontrol/gwPCPaintersFactory.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/Timer.h"
#include "platform/windows/BackEnd.h"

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

class TScript {
public:
  TScript(TDemoForm* AForm, String ADir) : FForm(AForm), FDir(std::move(ADir)) {
    FTimer = new TTimer(nullptr);
    FTimer->SetInterval(400);
    FTimer->SetOnTimer(TNotifyEvent(this, &TScript::Tick));
  }
  ~TScript() { delete FTimer; }
  bool Failed() const { return FFailed; }

private:
  void Shot(const char* Name) {
    const String File = FDir + "/" + Name;
    if (!FX.SavePng(File)) {
      std::fprintf(stderr, "could not write %s\n", File.c_str());
      FFailed = true;
    } else {
      std::printf("wrote %s\n", File.c_str());
    }
  }
  void Check(bool Condition, const char* What) {
    std::printf("%s: %s\n", What, Condition ? "yes" : "NO");
    if (!Condition) FFailed = true;
  }
  void ClickAt(TControl* C, const TRect& R) {
    const TPoint P = C->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    FX.Click(P.X, P.Y);
  }
  void Tick(TObject*) {
    switch (FStep++) {
    case 0:
      Shot("1-shown.png");
      break;
    case 1:
      ClickAt(FForm->Pages, FForm->Pages->VisibleTab(1)->VisibleRect());
      break;
    case 2:
      Check(FForm->Pages->ActivePage() == FForm->Pages->Pages(1), "the second page is shown");
      Shot("2-second-page.png");
      break;
    case 3:
      // The strip's arrow towards the last tab.
      for (const TgwPCNavigatorButtonPosition& Each :
           As<TgwPCStandardPainter>(FForm->Strip->Painter())->NavigatorButtonPositions())
        if (Each.Button == nbBottomRight) ClickAt(FForm->Strip, Each.Bounds);
      break;
    case 4:
      Check(FForm->Strip->FirstVisibleTab() == 1, "the strip scrolled by one tab");
      Shot("3-strip.png");
      break;
    default:
      FTimer->SetEnabled(false);
      FForm->Close();
    }
  }

  TDemoForm* FForm;
  String FDir;
  TXScreen FX;
  TTimer* FTimer;
  Integer FStep = 0;
  bool FFailed = false;
};

} // namespace

int main(int argc, char** argv) {
  const bool Scripted = argc > 2 && String(argv[1]) == "--script";
  ChooseWindowBackEnd();
  TUnitList Units{gwGraphicsUnit(),
                  zbUxThemeUnit(),
                  zbThemeManagerUnit(),
                  zbOffice11Unit(),
                  gwLookAndFeelPaintersUnit(),
                  gwLookAndFeelsUnit(),
                  gwControlsUnit(),
                  gwPCUnit(),
                  gwPCPaintersUnit()};
  InitControls();
  Units.Initialize();
  std::printf("back end: %s\n", WindowBackEnd().Name());
  auto* Form = new TDemoForm(Application);
  Application->SetMainForm(Form);
  Form->Show();
  bool Failed = false;
  if (Scripted) {
    TScript Script(Form, argv[2]);
    Application->Run();
    Failed = Script.Failed();
  } else {
    Application->Run();
  }
  Units.Finalize();
  DoneControls();
  return Failed ? 1 : 0;
}
