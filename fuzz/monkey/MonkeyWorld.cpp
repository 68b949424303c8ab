#include "fuzz/monkey/MonkeyWorld.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <typeinfo>

#include "app/uVornMain.h"
#include "core/gwControls.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "data/gwDataStorage.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/gwEditorsUnits.h"
#include "filtercontrol/gwFilterControl.h"
#include "filtercontrol/gwFilterControlDialog.h"
#include "filtercontrol/gwFilterDialog.h"
#include "fuzz/monkey/MonkeyFailure.h"
#include "fuzz/monkey/MonkeySubject.h"
#include "grid/gwGrid.h"
#include "memdata/zbmdaset.h"
#include "pagecontrol/gwPC.h"
#include "pagecontrol/gwPCPainters.h"
#include "platform/controls/Application.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Labels.h"
#include "platform/controls/Screen.h"
#include "platform/controls/StdCtrls.h"
#include "platform/db/DB.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/windows/Clipboard.h"
#include "platform/windows/Input.h"
#include "platform/windows/WindowTree.h"
#include "verticalgrid/gwVerticalGridUnits.h"

TMonkeyWorld::TMonkeyWorld()
    : FCoreUnits{gwGraphicsUnit(),
                 zbUxThemeUnit(),
                 zbThemeManagerUnit(),
                 zbOffice11Unit(),
                 gwLookAndFeelPaintersUnit(),
                 gwLookAndFeelsUnit(),
                 gwControlsUnit()} {
  // Every run reads and shows values the same way, whatever the machine's.
  FormatSettings = DefaultFormatSettings();
  LocaleInfo = TLocaleInfo();
  FCoreUnits.Initialize();
  FUnits.Add(gwDataStorageUnit());
  gwAddEditorsUnits(FUnits);
  gwAddVerticalGridUnits(FUnits);
  for (const TUnit& Unit : {ExtCtrlsUnit(), LabelsUnit(), DialogsUnit(), gwFilterDialogUnit(),
                            gwFilterControlDialogUnit(), gwPCUnit(), gwPCPaintersUnit()})
    FUnits.Add(Unit);
  gwAddGridUnits(FUnits);
  for (const TUnit& Unit : {StdCtrlsUnit(), DBUnit(), zbmdasetUnit(), uVornMainUnit()})
    FUnits.Add(Unit);
  FUnits.Initialize();
  Application->SetOnException(TExceptionEvent(this, &TMonkeyWorld::LoopException));
  FKind = gwRootLookAndFeel()->Kind();
  FNativeStyle = gwRootLookAndFeel()->NativeStyle();
}

TMonkeyWorld::~TMonkeyWorld() {
  EndProgram();
  Application->SetOnException(TExceptionEvent());
  FUnits.Finalize();
  FCoreUnits.Finalize();
}

void TMonkeyWorld::BeginProgram(TMonkeySubject& Subject) {
  gwRootLookAndFeel()->SetKind(FKind);
  gwRootLookAndFeel()->SetNativeStyle(FNativeStyle);
  gwResetFilterBuilderDialogBounds();
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  for (Integer Button = 0; Button < 3; ++Button)
    InjectMouseButton(Button, false);
  for (WORD Key : {VK_SHIFT, VK_CONTROL, VK_MENU})
    InjectKey(Key, false, false);
  Headless::ProcessMessages();
  ReleaseCapture();
  TForm* Form = Subject.MakeForm();
  if (!Form) {
    Form = new TForm(Application);
    Form->SetBounds(100, 100, 560, 420);
  }
  FForm.Reset(Form);
  Form->Show();
  Headless::ProcessMessages();
}

void TMonkeyWorld::EndProgram() {
  FreeForm();
  while (Screen->FormCount() > 0)
    delete Screen->Forms(Screen->FormCount() - 1);
  Headless::ProcessMessages();
}

void TMonkeyWorld::FreeForm() {
  delete FForm.Get();
}

namespace {

// A window as the report names it: its control's class and name.
std::string WindowName(HWND Window) {
  TWinControl* Control = TWinControl::FindControl(Window);
  if (Control) return Control->ClassName() + " " + Control->Name();
  char Class[64] = {};
  GetClassName(Window, Class, sizeof Class);
  return std::string("a window of class ") + Class;
}

void AddVisible(TControl* Control, std::vector<TControl*>& Places) {
  if (!Control->Visible()) return;
  Places.push_back(Control);
  auto* Parent = dynamic_cast<TWinControl*>(Control);
  if (!Parent) return;
  for (Integer I = 0; I < Parent->ControlCount(); ++I)
    AddVisible(Parent->Controls(I), Places);
}

} // namespace

std::vector<TControl*> TMonkeyWorld::Places() const {
  std::vector<TControl*> Places;
  for (Integer I = 0; I < Screen->FormCount(); ++I)
    AddVisible(Screen->Forms(I), Places);
  return Places;
}

TPoint TMonkeyWorld::PointIn(TControl* Control, std::uint8_t X, std::uint8_t Y) {
  const TRect R = Control->ClientRect();
  return Control->ClientToScreen({R.Width() * X / 256, R.Height() * Y / 256});
}

TCustomForm* TMonkeyWorld::ModalForm() {
  for (Integer I = Screen->FormCount() - 1; I >= 0; --I) {
    TCustomForm* Form = Screen->Forms(I);
    if (Form->FormState().Contains(fsModal)) return Form;
  }
  return nullptr;
}

void TMonkeyWorld::KeepAnswerReady() {
  static constexpr Integer Answers[] = {IDOK, IDCANCEL, IDYES, IDNO};
  while (FAnswersGiven <= Headless::MessageBoxesShown().size()) {
    Headless::AnswerMessageBox(Answers[FAnswersGiven % 4]);
    ++FAnswersGiven;
  }
}

void TMonkeyWorld::CheckFocus() const {
  const HWND Focus = GetFocus();
  if (!Focus) return;
  if (!IsWindowVisible(Focus))
    MonkeyFail("the focused window is visible: " + WindowName(Focus) + " is not");
  for (HWND W = Focus; W; W = GetParent(W))
    if (!IsWindowEnabled(W))
      MonkeyFail("the focused window and its parents are enabled: " + WindowName(Focus) +
                 " is focused, " + WindowName(W) + " is disabled");
}

bool TMonkeyWorld::IsRefusedByCode(const Exception& E) {
  return IsUserFacing(E) || dynamic_cast<const EConvertError*>(&E) ||
         dynamic_cast<const EVariantError*>(&E) || dynamic_cast<const EInvalidOperation*>(&E);
}

bool TMonkeyWorld::IsUserFacing(const Exception& E) {
  return dynamic_cast<const EgwEditError*>(&E) || dynamic_cast<const EDatabaseError*>(&E) ||
         dynamic_cast<const EgwFilterControlError*>(&E);
}

std::string TMonkeyWorld::Describe(const Exception& E) {
  int Status = 0;
  char* Name = abi::__cxa_demangle(typeid(E).name(), nullptr, nullptr, &Status);
  std::string Text = Status == 0 && Name ? Name : typeid(E).name();
  std::free(Name);
  return Text + " \"" + E.Message() + "\"";
}

void TMonkeyWorld::LoopException(TObject*, const Exception& E) {
  if (!IsUserFacing(E)) MonkeyFail("the message loop caught " + Describe(E));
  Application->ShowException(E);
}
