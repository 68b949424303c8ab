#include "fuzz/monkey/MonkeyRunner.h"

#include <array>
#include <functional>
#include <vector>

#include "core/gwLookAndFeels.h"
#include "core/gwPopupWindow.h"
#include "editors/framework/gwDropDownEdit.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditProperties.h"
#include "fuzz/monkey/MonkeyClipboard.h"
#include "fuzz/monkey/MonkeyFailure.h"
#include "fuzz/monkey/MonkeySubject.h"
#include "fuzz/monkey/MonkeyTally.h"
#include "fuzz/monkey/MonkeyWorld.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Screen.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"
#include "platform/windows/Input.h"
#include "platform/windows/WindowTree.h"

namespace {

enum class TOp {
  Key,
  Text,
  Move,
  Press,
  Release,
  Click,
  DoubleClick,
  Drag,
  Wheel,
  Advance,
  ResizeForm,
  ResizeControl,
  Focus,
  ToggleEnabled,
  ToggleVisible,
  ToggleReadOnly,
  LookAndFeel,
  Clipboard,
  Own,
  FreeSubject,
  FreeForm,
  FreeInHandler
};

// How many of the 256 operation bytes each operation takes.
constexpr std::array<std::pair<TOp, int>, 22> Weights{
    {{TOp::Key, 50},           {TOp::Text, 22},         {TOp::Move, 10},
     {TOp::Press, 10},         {TOp::Release, 10},      {TOp::Click, 26},
     {TOp::DoubleClick, 10},   {TOp::Drag, 8},          {TOp::Wheel, 10},
     {TOp::Advance, 14},       {TOp::ResizeForm, 3},    {TOp::ResizeControl, 4},
     {TOp::Focus, 8},          {TOp::ToggleEnabled, 4}, {TOp::ToggleVisible, 4},
     {TOp::ToggleReadOnly, 4}, {TOp::LookAndFeel, 4},   {TOp::Clipboard, 10},
     {TOp::Own, 40},           {TOp::FreeSubject, 1},   {TOp::FreeForm, 1},
     {TOp::FreeInHandler, 3}}};

constexpr int TotalWeight() {
  int Sum = 0;
  for (const auto& [Op, Weight] : Weights)
    Sum += Weight;
  return Sum;
}
static_assert(TotalWeight() == 256);

TOp OpOf(std::uint8_t Byte) {
  int Left = Byte;
  for (const auto& [Op, Weight] : Weights) {
    if (Left < Weight) return Op;
    Left -= Weight;
  }
  return TOp::Key;
}

struct TKey {
  WORD Code;
  TShiftState Shift;
  const char* Name;
};

// The keys users press in editors, lists and tabs, with the chords they use.
const std::vector<TKey>& Keys() {
  static const std::vector<TKey> Table{{VK_RETURN, {}, "Enter"},
                                       {VK_ESCAPE, {}, "Esc"},
                                       {VK_TAB, {}, "Tab"},
                                       {VK_TAB, {ssShift}, "Shift+Tab"},
                                       {VK_LEFT, {}, "Left"},
                                       {VK_RIGHT, {}, "Right"},
                                       {VK_UP, {}, "Up"},
                                       {VK_DOWN, {}, "Down"},
                                       {VK_HOME, {}, "Home"},
                                       {VK_END, {}, "End"},
                                       {VK_PRIOR, {}, "PgUp"},
                                       {VK_NEXT, {}, "PgDn"},
                                       {VK_F2, {}, "F2"},
                                       {VK_F4, {}, "F4"},
                                       {VK_DOWN, {ssAlt}, "Alt+Down"},
                                       {VK_UP, {ssAlt}, "Alt+Up"},
                                       {VK_DELETE, {}, "Delete"},
                                       {VK_BACK, {}, "Backspace"},
                                       {VK_INSERT, {}, "Insert"},
                                       {'A', {ssCtrl}, "Ctrl+A"},
                                       {'C', {ssCtrl}, "Ctrl+C"},
                                       {'V', {ssCtrl}, "Ctrl+V"},
                                       {'X', {ssCtrl}, "Ctrl+X"},
                                       {'Z', {ssCtrl}, "Ctrl+Z"},
                                       {VK_DELETE, {ssCtrl}, "Ctrl+Delete"},
                                       {VK_RETURN, {ssCtrl}, "Ctrl+Enter"},
                                       {VK_SPACE, {}, "Space"},
                                       {'A', {}, "A"},
                                       {'7', {}, "7"},
                                       {VK_ADD, {}, "Num+"},
                                       {VK_SUBTRACT, {}, "Num-"},
                                       {VK_F9, {}, "F9"}};
  return Table;
}

// Letters, digits, Cyrillic and other characters, some as whole words.
const std::vector<const char*>& Texts() {
  static const std::vector<const char*> Table{"a",
                                              "Z",
                                              "0",
                                              "7",
                                              "\xD1\x8F",
                                              "\xD0\x96",
                                              "\xD1\x91",
                                              "\xD0\xA9",
                                              " ",
                                              "-",
                                              ".",
                                              ",",
                                              "+",
                                              "/",
                                              ":",
                                              "\xE2\x82\xAC",
                                              "\xE4\xB8\xAD",
                                              "\xF0\x9F\x98\x80",
                                              "ab",
                                              "12",
                                              "1.5",
                                              "-3",
                                              "31.12.2026",
                                              "\xD0\x9F\xD1\x80\xD0\xB8",
                                              "e",
                                              "%",
                                              "*",
                                              "'"};
  return Table;
}

const std::array<std::int64_t, 10> Delays{1, 10, 55, 100, 250, 500, 501, 1000, 3000, 10000};

std::string ShiftName(TShiftState Shift) {
  std::string Name;
  if (Shift.Contains(ssShift)) Name += "Shift+";
  if (Shift.Contains(ssCtrl)) Name += "Ctrl+";
  if (Shift.Contains(ssAlt)) Name += "Alt+";
  return Name;
}

// Extra modifiers: most key steps have none.
TShiftState ExtraShift(std::uint8_t Byte) {
  TShiftState Shift;
  if (Byte < 192) return Shift;
  if (Byte & 1) Shift.Include(ssShift);
  if (Byte & 2) Shift.Include(ssCtrl);
  if (Byte & 4) Shift.Include(ssAlt);
  return Shift;
}

void WithShift(TShiftState Shift, const std::function<void()>& Action) {
  std::function<void()> Run = Action;
  if (Shift.Contains(ssShift)) Run = [Run] { Headless::WithKey(VK_SHIFT, Run); };
  if (Shift.Contains(ssCtrl)) Run = [Run] { Headless::WithKey(VK_CONTROL, Run); };
  if (Shift.Contains(ssAlt)) Run = [Run] { Headless::WithKey(VK_MENU, Run); };
  Run();
}

bool SameShown(const Variant& A, const Variant& B) {
  try {
    return VarToStr(A) == VarToStr(B);
  } catch (const Exception&) {
    return false;
  }
}

bool PopupOpen(TgwCustomEdit* Editor) {
  auto* DropDown = dynamic_cast<TgwCustomDropDownEdit*>(Editor);
  return DropDown && DropDown->PopupOpen();
}

} // namespace

// Frees the subject's control or the form from inside an event.
class TMonkeyFreeingHandler {
public:
  TMonkeyFreeingHandler(TMonkeyWorld& World, TMonkeySubject& Subject, bool FreeForm)
      : FWorld(World), FSubject(Subject), FFreeForm(FreeForm) {}
  void Notify(TObject*) { Free(); }
  void Mouse(TObject*, TMouseButton, TShiftState, Integer, Integer) { Free(); }
  void Key(TObject*, Word&, TShiftState) { Free(); }

private:
  void Free() {
    if (FFreeForm)
      FWorld.FreeForm();
    else
      delete FSubject.Control();
  }
  TMonkeyWorld& FWorld;
  TMonkeySubject& FSubject;
  bool FFreeForm;
};

namespace {

// The runner whose steps a modal loop runs; the loop's idle action reads it.
TMonkeyRunner* CurrentRunner = nullptr;
int ClosingFeeds = 0;

// The visible forms' classes, for the report of a loop that does not end.
std::string VisibleForms() {
  std::string Names;
  for (Integer I = 0; I < Screen->FormCount(); ++I)
    if (Screen->Forms(I)->Visible()) Names += " " + Screen->Forms(I)->ClassName();
  return Names;
}

// Ends the loop that waits: a modal form is cancelled; otherwise Esc and
// the buttons and keys a user lets go of are put in the queue for the loop
// to read (a loop of its own, as panning's, reads them itself), then any
// popup is closed, then a click, then the capture ends (the user switched to
// another program). A window holding the capture may run the innermost loop
// inside the modal form's (a context menu's), which a modal result does not
// end: the user's keys and clicks go first then.
void CloseInnermostLoop() {
  if (++ClosingFeeds >= 200) MonkeyFail("a modal loop ends when asked to; shown:" + VisibleForms());
  if (TCustomForm* Form = TMonkeyWorld::ModalForm(); Form && !GetCapture()) {
    Form->SetModalResult(mrCancel);
    return;
  }
  switch (ClosingFeeds % 5) {
  case 4:
    // As when the user switches to another program, and time passes for a
    // loop that waits for its timer.
    ReleaseCapture();
    AdvanceClockMilliseconds(100);
    break;
  case 3:
    // With no window focused a key goes nowhere; a press ends what a key
    // would not (panning).
    InjectMouseButton(0, true);
    InjectMouseButton(0, false);
    break;
  case 0:
    InjectKey(VK_ESCAPE, true, false);
    InjectKey(VK_ESCAPE, false, false);
    break;
  case 1:
    for (Integer Button = 0; Button < 3; ++Button)
      InjectMouseButton(Button, false);
    for (WORD Key : {VK_SHIFT, VK_CONTROL, VK_MENU})
      InjectKey(Key, false, false);
    break;
  default:
    for (Integer I = Screen->FormCount() - 1; I >= 0; --I)
      if (auto* Popup = dynamic_cast<TgwCustomPopupWindow*>(Screen->Forms(I));
          Popup && Popup->Visible())
        Popup->ClosePopup();
    break;
  }
}

void Feed() {
  Headless::WhenIdle(Feed);
  // A file dialog is closed at once: a run writes no file.
  if (TCustomForm* Form = TMonkeyWorld::ModalForm();
      Form && Form->ClassName() == "TFileDialogForm") {
    Form->SetModalResult(mrCancel);
    return;
  }
  if (CurrentRunner && CurrentRunner->RunNext()) {
    ClosingFeeds = 0;
    return;
  }
  CloseInnermostLoop();
}

} // namespace

TMonkeyRunner::TMonkeyRunner(TMonkeyWorld& World, TMonkeySubject& Subject,
                             const TMonkeyProgram& Program)
    : FWorld(World), FSubject(Subject), FProgram(Program) {
  CurrentRunner = this;
  ClosingFeeds = 0;
  // One idle action at a time: an earlier run's is still waiting.
  if (Headless::PendingIdleActions() == 0) Headless::WhenIdle(Feed);
}

TMonkeyRunner::~TMonkeyRunner() {
  CurrentRunner = nullptr;
}

void TMonkeyRunner::RunAll() {
  while (RunNext()) {
  }
}

bool TMonkeyRunner::RunNext() {
  if (!HasSteps()) return false;
  const std::size_t Index = FNext++;
  const TMonkeyStep Step = FProgram.Step(Index);
  MonkeyAtStep(Index, Describe(Step));
  MonkeyTallyStep();
  FWorld.KeepAnswerReady();
  try {
    Run(Step);
  } catch (const EAbort&) {
  } catch (const Exception& E) {
    MonkeyFail("a step raised " + TMonkeyWorld::Describe(E));
  } catch (const std::exception& E) {
    MonkeyFail(std::string("a step raised ") + E.what());
  }
  CheckAfterStep();
  return true;
}

void TMonkeyRunner::CheckAfterStep() {
  FWorld.CheckFocus();
  FSubject.Check();
}

std::string TMonkeyRunner::Describe(const TMonkeyStep& Step) {
  const auto* A = Step.Args;
  auto Place = [&](int First) {
    return "place " + std::to_string(A[First]) + " at " + std::to_string(A[First + 1]) + "," +
           std::to_string(A[First + 2]);
  };
  switch (OpOf(Step.Op)) {
  case TOp::Key: {
    const TKey& K = Keys()[A[0] % Keys().size()];
    return "key " + ShiftName(ExtraShift(A[1])) + K.Name;
  }
  case TOp::Text:
    return std::string("type \"") + Texts()[A[0] % Texts().size()] + "\"";
  case TOp::Move:
    return "move to " + Place(0);
  case TOp::Press:
    return "press button " + std::to_string(A[3] % 3) + " at " + Place(0);
  case TOp::Release:
    return "release button " + std::to_string(A[3] % 3);
  case TOp::Click:
    return "click button " + std::to_string(A[3] % 3) + " at " + Place(0) +
           (A[4] & 1 ? " and wait" : "");
  case TOp::DoubleClick:
    return "double click at " + Place(0);
  case TOp::Drag:
    return "drag from " + Place(0) + " to " + std::to_string(A[3]) + "," + std::to_string(A[4]);
  case TOp::Wheel:
    return "wheel " +
           std::to_string((A[3] & 1 ? -1 : 1) * (A[4] % 4 == 0 ? 30 : 120 * (A[4] % 4))) + " at " +
           Place(0);
  case TOp::Advance:
    return "advance " + std::to_string(Delays[A[0] % Delays.size()]) + " ms";
  case TOp::ResizeForm:
    return "resize the form to " + std::to_string(40 + A[0] * 4) + "x" +
           std::to_string(30 + A[1] * 3);
  case TOp::ResizeControl:
    return "resize " +
           std::string(A[4] & 1 ? "owned control " + std::to_string(A[4]) : "the subject") +
           " to " + std::to_string(A[0] * 3) + "x" + std::to_string(A[1] * 2);
  case TOp::Focus:
    return "focus focusable " + std::to_string(A[0]);
  case TOp::ToggleEnabled:
    return "toggle Enabled of " +
           std::string(A[0] < 128 ? "the subject" : "owned control " + std::to_string(A[1]));
  case TOp::ToggleVisible:
    return "toggle Visible of " +
           std::string(A[0] < 128 ? "the subject" : "owned control " + std::to_string(A[1]));
  case TOp::ToggleReadOnly:
    return "toggle ReadOnly";
  case TOp::LookAndFeel:
    return "look and feel kind " + std::to_string(A[0] % 4) + (A[1] & 1 ? " native" : "");
  case TOp::Clipboard:
    return "clipboard: " + MonkeyClipboardName(A[0]);
  case TOp::Own:
    return "subject's own step " + std::to_string(A[0]) + " " + std::to_string(A[1]) + " " +
           std::to_string(A[2]) + " " + std::to_string(A[3]);
  case TOp::FreeSubject:
    return "free the subject";
  case TOp::FreeForm:
    return "free the form";
  case TOp::FreeInHandler:
    return "free " + std::string(A[1] & 1 ? "the form" : "the subject") + " in its next event " +
           std::to_string(A[0] % 6);
  }
  return "?";
}

void TMonkeyRunner::Run(const TMonkeyStep& Step) {
  const auto* A = Step.Args;
  const std::vector<TControl*> Places = FWorld.Places();
  auto PlaceAt = [&](std::uint8_t Byte) -> TControl* {
    return Places.empty() ? nullptr : Places[Byte % Places.size()];
  };
  // What a program's code changes: the controls its forms own, not the
  // parts a control makes for itself.
  std::vector<TControl*> Owned;
  for (TControl* Place : Places)
    if (dynamic_cast<TCustomForm*>(Place->Owner()) && !dynamic_cast<TCustomForm*>(Place))
      Owned.push_back(Place);
  auto OwnedAt = [&](std::uint8_t Byte) -> TControl* {
    return Owned.empty() ? nullptr : Owned[Byte % Owned.size()];
  };
  auto PointAt = [&](int First) {
    TControl* Place = PlaceAt(A[First]);
    return Place ? TMonkeyWorld::PointIn(Place, A[First + 1], A[First + 2]) : TPoint{0, 0};
  };
  // A direct call may meet the library's user-facing refusals, as a
  // program's code would.
  auto Direct = [](const std::function<void()>& Call) {
    try {
      Call();
    } catch (const Exception& E) {
      if (!TMonkeyWorld::IsRefusedByCode(E)) throw;
    }
  };
  switch (OpOf(Step.Op)) {
  case TOp::Key: {
    const TKey& K = Keys()[A[0] % Keys().size()];
    const TShiftState Shift = K.Shift + ExtraShift(A[1]);
    TgwCustomEdit* Editor = FSubject.Editor();
    TWeakRef<TgwCustomEdit> Edited(Editor);
    Variant Data;
    const bool Reverts = K.Code == VK_ESCAPE && Shift.Empty() && Editor &&
                         Editor->IsFocusWithin() && Editor->IsModified() && !PopupOpen(Editor) &&
                         FSubject.DataValue(Data);
    WithShift(Shift, [&] { Headless::PressKey(K.Code); });
    if (Reverts && Edited && FSubject.Editor() == Edited.Get())
      MonkeyCheck(SameShown(Edited->EditValue(), Data),
                  "Esc puts back the value the editor had before editing began");
    break;
  }
  case TOp::Text:
    Headless::TypeText(Texts()[A[0] % Texts().size()]);
    break;
  case TOp::Move: {
    const TPoint P = PointAt(0);
    Headless::MoveMouse(P.X, P.Y);
    break;
  }
  case TOp::Press: {
    const TPoint P = PointAt(0);
    Headless::MoveMouse(P.X, P.Y);
    Headless::PressMouse(A[3] % 3);
    break;
  }
  case TOp::Release:
    Headless::ReleaseMouse(A[3] % 3);
    break;
  case TOp::Click: {
    const TPoint P = PointAt(0);
    Headless::Click(P.X, P.Y, A[3] % 3);
    if (A[4] & 1) Headless::Advance(GetDoubleClickTime() + 1);
    break;
  }
  case TOp::DoubleClick: {
    const TPoint P = PointAt(0);
    Headless::DoubleClick(P.X, P.Y);
    break;
  }
  case TOp::Drag: {
    TControl* Place = PlaceAt(A[0]);
    if (!Place) break;
    const TPoint From = TMonkeyWorld::PointIn(Place, A[1], A[2]);
    const TPoint To = TMonkeyWorld::PointIn(Place, A[3], A[4]);
    Headless::MoveMouse(From.X, From.Y);
    Headless::PressMouse(0);
    Headless::MoveMouse((From.X + To.X) / 2, (From.Y + To.Y) / 2);
    Headless::MoveMouse(To.X, To.Y);
    Headless::ReleaseMouse(0);
    break;
  }
  case TOp::Wheel: {
    const TPoint P = PointAt(0);
    Headless::MoveMouse(P.X, P.Y);
    Headless::Wheel((A[3] & 1 ? -1 : 1) * (A[4] % 4 == 0 ? 30 : 120 * (A[4] % 4)));
    break;
  }
  case TOp::Advance:
    Headless::Advance(Delays[A[0] % Delays.size()]);
    break;
  case TOp::ResizeForm:
    if (TForm* Form = FWorld.Form())
      Direct([&] { Form->SetBounds(Form->Left(), Form->Top(), 40 + A[0] * 4, 30 + A[1] * 3); });
    Headless::ProcessMessages();
    break;
  case TOp::ResizeControl: {
    TControl* Target = A[4] & 1 ? OwnedAt(A[4]) : FSubject.Control();
    if (Target) Direct([&] { Target->SetBounds(A[2] % 200, A[3] % 150, A[0] * 3, A[1] * 2); });
    Headless::ProcessMessages();
    break;
  }
  case TOp::Focus: {
    std::vector<TWinControl*> Focusable;
    for (TControl* Place : Places)
      // A program focuses the forms a user can reach: not one a modal
      // dialog holds disabled.
      if (auto* W = dynamic_cast<TWinControl*>(Place);
          W && W->CanFocus() && GetParentForm(W) && IsWindowEnabled(GetParentForm(W)->Handle()))
        Focusable.push_back(W);
    if (!Focusable.empty()) Direct([&] { Focusable[A[0] % Focusable.size()]->SetFocus(); });
    Headless::ProcessMessages();
    break;
  }
  case TOp::ToggleEnabled:
  case TOp::ToggleVisible: {
    TControl* Target = A[0] < 128 ? FSubject.Control() : OwnedAt(A[1]);
    if (!Target) break;
    if (OpOf(Step.Op) == TOp::ToggleEnabled)
      Direct([&] { Target->SetEnabled(!Target->Enabled()); });
    else
      Direct([&] { Target->SetVisible(!Target->Visible()); });
    Headless::ProcessMessages();
    break;
  }
  case TOp::ToggleReadOnly:
    Direct([&] { FSubject.ToggleReadOnly(); });
    Headless::ProcessMessages();
    break;
  case TOp::LookAndFeel:
    if (TgwLookAndFeel* Root = gwRootLookAndFeel()) {
      Root->SetKind(TgwLookAndFeelKind(A[0] % 4));
      Root->SetNativeStyle(A[1] & 1);
    }
    Headless::ProcessMessages();
    break;
  case TOp::Clipboard:
    MonkeyFillClipboard(A[0]);
    break;
  case TOp::Own: {
    std::string Done;
    Direct([&] { Done = FSubject.OwnStep(Step); });
    MonkeyAtStep(FNext - 1, Describe(Step) + ": " + Done);
    Headless::ProcessMessages();
    break;
  }
  case TOp::FreeSubject:
    delete FSubject.Control();
    Headless::ProcessMessages();
    break;
  case TOp::FreeForm:
    FWorld.FreeForm();
    Headless::ProcessMessages();
    break;
  case TOp::FreeInHandler: {
    TControl* Target = FSubject.Control();
    if (!Target) break;
    FHandlers.push_back(std::make_unique<TMonkeyFreeingHandler>(FWorld, FSubject, A[1] & 1));
    TMonkeyFreeingHandler* H = FHandlers.back().get();
    auto* Win = dynamic_cast<TWinControl*>(Target);
    TgwCustomEdit* Editor = FSubject.Editor();
    switch (A[0] % 6) {
    case 0:
      Target->SetOnClick(TNotifyEvent(H, &TMonkeyFreeingHandler::Notify));
      break;
    case 1:
      Target->SetOnMouseDown(TMouseEvent(H, &TMonkeyFreeingHandler::Mouse));
      break;
    case 2:
      if (Win) Win->SetOnEnter(TNotifyEvent(H, &TMonkeyFreeingHandler::Notify));
      break;
    case 3:
      if (Win) Win->SetOnExit(TNotifyEvent(H, &TMonkeyFreeingHandler::Notify));
      break;
    case 4:
      if (Win) Win->SetOnKeyDown(TKeyEvent(H, &TMonkeyFreeingHandler::Key));
      break;
    default:
      if (Editor)
        Editor->Properties()->SetOnEditValueChanged(
            TNotifyEvent(H, &TMonkeyFreeingHandler::Notify));
      break;
    }
    break;
  }
  }
}
