// The tab control driven by real input on the headless screen: the arrows
// held and dragged off, keys and dialog keys, accelerators, push-button tabs
// and multi-selection, the wheel, the close button and the go dialog (its
// sorted order against Free Pascal's string-list sort), and controls freed
// from inside the events input fires.

#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "gwPCTestSupport.h"
#include "pagecontrol/gwPCGoDialog.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

// Event handlers that run what a test gives them.
struct THandlers {
  std::function<void()> Change;
  std::function<void(bool&)> Changing, CanClose;
  void DoChange(TObject*) { Change(); }
  void DoChanging(TObject*, bool& Allow) { Changing(Allow); }
  void DoCanClose(TObject*, bool& Allow) { CanClose(Allow); }
};

// An input event whose handler may end the control or swap its painter: how
// the handler is bound, and the input that raises the event.
struct TInputEventCase {
  const char* What;
  std::function<void(TCountingTabControl*)> Arrange;
  std::function<void(TCountingTabControl*)> Act;
};

class gwPCInputTest : public gwPCTest {
protected:
  void SetUp() override {
    gwPCTest::SetUp();
    RegisterTestPainters();
    ClearPopupCalls();
  }

  // The input events, each bound to React. RefuseChange: OnChanging also
  // refuses the change.
  std::vector<TInputEventCase> InputEventCases(THandlers& Handlers, std::function<void()> React,
                                               bool RefuseChange);

  // Twenty tabs in one row of 300 px: only a few are shown.
  TCountingTabControl* NewStrip(Integer Count = 20) {
    auto* Tabs = NewChild<TCountingTabControl>(Form, {10, 10, 310, 210});
    for (Integer I = 0; I < Count; ++I)
      Tabs->Tabs()->Add("Tab " + std::to_string(I));
    Process();
    Tabs->Events.clear();
    return Tabs;
  }

  static TRect ButtonBounds(TgwCustomTabControl* Tabs, TgwPCNavigatorButton Button) {
    auto* Painter = As<TgwPCStandardPainter>(Tabs->Painter());
    for (const TgwPCNavigatorButtonPosition& Position : Painter->NavigatorButtonPositions())
      if (Position.Button == Button) return Position.Bounds;
    ADD_FAILURE() << "button not shown";
    return TRect();
  }
  static TPoint Centre(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }
  static TPoint TabCentre(TgwCustomTabControl* Tabs, Integer VisibleIndex) {
    return Centre(Tabs->VisibleTab(VisibleIndex)->VisibleRect());
  }
  void PressAt(TControl* C, TPoint P) {
    MoveTo(C, P.X, P.Y);
    Headless::PressMouse();
  }
  void ClickTab(TgwCustomTabControl* Tabs, Integer VisibleIndex) {
    const TPoint P = TabCentre(Tabs, VisibleIndex);
    Click(Tabs, P.X, P.Y);
  }
  static void CtrlKey(WORD Key) {
    Headless::WithKey(VK_CONTROL, [&] { Headless::PressKey(Key); });
  }
};

TEST_F(gwPCInputTest, AHeldArrowRepeatsAfter300Then150MsAndStopsAtTheEnd) {
  auto* Tabs = NewStrip();
  ASSERT_EQ(Tabs->FirstVisibleTab(), 0);
  PressAt(Tabs, Centre(ButtonBounds(Tabs, nbBottomRight)));
  EXPECT_EQ(Tabs->NavigatorButtonState(nbBottomRight), nbsPressed);
  struct TStep {
    std::int64_t Ms;
    Integer First;
  };
  // At once, then at 300, 450 and 600 ms.
  const TStep Steps[] = {{0, 1}, {299, 1}, {1, 2}, {149, 2}, {1, 3}, {150, 4}};
  for (const TStep& Step : Steps) {
    Headless::Advance(Step.Ms);
    EXPECT_EQ(Tabs->FirstVisibleTab(), Step.First) << "after " << Step.Ms << " ms more";
  }
  // Held to the end: the arrow turns disabled and the scrolling stops.
  Headless::Advance(150 * 30);
  const Integer AtEnd = Tabs->FirstVisibleTab();
  EXPECT_EQ(Tabs->LastVisibleTab(), Tabs->VisibleTabCount() - 1);
  EXPECT_EQ(Tabs->NavigatorButtonState(nbBottomRight), nbsDisabled);
  Headless::Advance(1000);
  EXPECT_EQ(Tabs->FirstVisibleTab(), AtEnd);
  Headless::ReleaseMouse();
  EXPECT_EQ(Tabs->NavigatorButtonState(nbBottomRight), nbsDisabled);

  // The other arrow scrolls back one step per click.
  const TPoint Back = Centre(ButtonBounds(Tabs, nbTopLeft));
  Click(Tabs, Back.X, Back.Y);
  EXPECT_EQ(Tabs->FirstVisibleTab(), AtEnd - 1);
  EXPECT_EQ(Tabs->NavigatorButtonState(nbBottomRight), nbsNormal);
}

TEST_F(gwPCInputTest, DraggingOffAPressedArrowStopsItsRepeat) {
  auto* Tabs = NewStrip();
  const TPoint Arrow = Centre(ButtonBounds(Tabs, nbBottomRight));
  PressAt(Tabs, Arrow);
  EXPECT_EQ(Tabs->FirstVisibleTab(), 1);
  MoveTo(Tabs, 150, 150);
  EXPECT_EQ(Tabs->NavigatorButtonState(nbBottomRight), nbsNormal);
  EXPECT_TRUE(Tabs->PressedNavigatorButtons().Empty());
  Headless::Advance(1000);
  EXPECT_EQ(Tabs->FirstVisibleTab(), 1) << "no repeat once dragged off";
  MoveTo(Tabs, Arrow.X, Arrow.Y);
  Headless::ReleaseMouse();
  EXPECT_EQ(Tabs->FirstVisibleTab(), 1) << "releasing over it afterwards does not scroll";
  EXPECT_EQ(Tabs->TabIndex(), 0);
}

TEST_F(gwPCInputTest, ClicksSelectEnabledTabsOnly) {
  auto* Tabs = NewStrip(4);
  Tabs->Tabs()->GetTab(2)->SetEnabled(false);
  Process();
  ClickTab(Tabs, 1);
  EXPECT_EQ(Tabs->TabIndex(), 1);
  EXPECT_EQ(Tabs->Events, (std::vector<String>{"changing 0", "change 1"}));
  ClickTab(Tabs, 2);
  EXPECT_EQ(Tabs->TabIndex(), 1) << "a disabled tab does nothing";
  Tabs->Events.clear();
  Tabs->AllowChange = false;
  ClickTab(Tabs, 3);
  EXPECT_EQ(Tabs->TabIndex(), 1);
  EXPECT_EQ(Tabs->Events, (std::vector<String>{"changing 1"}));
}

TEST_F(gwPCInputTest, NavigationKeysMoveTheSelection) {
  auto* Tabs = NewStrip(5);
  Tabs->Tabs()->GetTab(2)->SetEnabled(false);
  Tabs->SetFocus();
  Process();
  ASSERT_TRUE(Tabs->Focused());
  struct TCase {
    const char* What;
    Integer From;
    WORD Key;
    TShiftState Shift;
    Integer Expected; // TabIndex after
  };
  const TCase Cases[] = {
      {"Right", 0, VK_RIGHT, {}, 1},
      {"Right skips a disabled tab", 1, VK_RIGHT, {}, 3},
      {"Left skips it back", 3, VK_LEFT, {}, 1},
      {"Down as Right", 3, VK_DOWN, {}, 4},
      {"Right on the last: no move", 4, VK_RIGHT, {}, 4},
      {"Left on the first: no move", 0, VK_LEFT, {}, 0},
      {"Home", 3, VK_HOME, {}, 0},
      {"End", 1, VK_END, {}, 4},
      {"Ctrl+Tab wraps to the first", 4, VK_TAB, {ssCtrl}, 0},
      {"Ctrl+Shift+Tab wraps back", 0, VK_TAB, {ssCtrl, ssShift}, 4},
      {"Tab alone: not ours", 1, VK_TAB, {}, 1},
      {"Alt+Right: not processed", 1, VK_RIGHT, {ssAlt}, 1},
  };
  for (const TCase& Case : Cases) {
    Tabs->SetTabIndex(Case.From);
    Word Key = Case.Key;
    const bool Taken = Tabs->ProcessNavigationKey(Key, Case.Shift);
    EXPECT_EQ(Tabs->TabIndex(), Case.Expected) << Case.What;
    const bool Ours =
        Case.Shift.Contains(ssAlt) ? false : Case.Key != VK_TAB || Case.Shift.Contains(ssCtrl);
    EXPECT_EQ(Taken, Ours) << Case.What << ": consumed";
  }

  // The same through the keyboard.
  Tabs->SetTabIndex(3);
  Headless::PressKey(VK_RIGHT);
  EXPECT_EQ(Tabs->TabIndex(), 4);
  CtrlKey(VK_TAB);
  EXPECT_EQ(Tabs->TabIndex(), 0);
  Headless::WithKey(VK_SHIFT, [] { CtrlKey(VK_TAB); });
  EXPECT_EQ(Tabs->TabIndex(), 4);
  Headless::WithKey(VK_MENU, [] { Headless::PressKey(VK_LEFT); });
  EXPECT_EQ(Tabs->TabIndex(), 4) << "Alt+Left";
}

TEST_F(gwPCInputTest, ReversedRunsMirrorTheArrows) {
  auto* Tabs = NewStrip(3);
  Tabs->SetTabPosition(tpLeft); // the tabs run upwards from the bottom
  Process();
  if (!Tabs->IsReversedRun()) GTEST_SKIP() << "left tabs are not reversed here";
  Tabs->SetTabIndex(1);
  Word Key = VK_DOWN;
  EXPECT_TRUE(Tabs->ProcessNavigationKey(Key, {}));
  EXPECT_EQ(Tabs->TabIndex(), 0);
  Key = VK_HOME;
  EXPECT_TRUE(Tabs->ProcessNavigationKey(Key, {}));
  EXPECT_EQ(Tabs->TabIndex(), 2) << "Home starts at the visually first tab";
}

TEST_F(gwPCInputTest, ReversedRunsMirrorCtrlTabToo) {
  auto* Tabs = NewStrip(5);
  Tabs->SetTabPosition(tpLeft); // the tabs run upwards from the bottom
  Tabs->SetFocus();
  Process();
  ASSERT_TRUE(Tabs->IsReversedRun());
  struct TCase {
    const char* What;
    Integer From;
    bool Shift;
    Integer Expected;
  };
  const TCase Cases[] = {
      {"Ctrl+Tab moves up to the visually next tab, wrapping", 0, false, 4},
      {"Ctrl+Tab again", 4, false, 3},
      {"Ctrl+Shift+Tab moves down", 3, true, 4},
      {"Ctrl+Shift+Tab wraps to the visually first", 4, true, 0},
  };
  for (const TCase& Case : Cases) {
    Tabs->SetTabIndex(Case.From);
    if (Case.Shift)
      Headless::WithKey(VK_SHIFT, [] { CtrlKey(VK_TAB); });
    else
      CtrlKey(VK_TAB);
    EXPECT_EQ(Tabs->TabIndex(), Case.Expected) << Case.What;
  }
}

TEST_F(gwPCInputTest, CtrlTabFromAnEditOnTheControl) {
  auto* Tabs = NewStrip(3);
  auto* Edit = NewChild<TEdit>(Tabs, {20, 60, 120, 80});
  auto* Outside = NewChild<TEdit>(Form, {10, 250, 110, 270});
  Process();
  Edit->SetFocus();
  Process();
  CtrlKey(VK_TAB);
  EXPECT_EQ(Tabs->TabIndex(), 1) << "the dialog key reaches the tab control";
  EXPECT_TRUE(Edit->Focused());
  Outside->SetFocus();
  Process();
  CtrlKey(VK_TAB);
  EXPECT_EQ(Tabs->TabIndex(), 1) << "not from a control outside it";
}

// Disabling the control moves the focus off the edit on it, and the edit's
// exit frees the control: the disabling stops there.
TEST_F(gwPCInputTest, AControlFreedByTheExitItsDisablingCausesIsLeftAlone) {
  struct TFreeOnExit {
    TgwCustomTabControl* Tabs = nullptr;
    void Exit(TObject*) { delete std::exchange(Tabs, nullptr); }
  };
  auto* Tabs = NewStrip(3);
  auto* Edit = NewChild<TEdit>(Tabs, {20, 60, 120, 80});
  Process();
  Edit->SetFocus();
  Process();
  ASSERT_TRUE(Edit->Focused());
  TFreeOnExit Handler{Tabs};
  Edit->SetOnExit(TNotifyEvent(&Handler, &TFreeOnExit::Exit));
  TWeakRef<TCountingTabControl> Alive(Tabs);
  Tabs->SetEnabled(false);
  EXPECT_FALSE(Alive);
  Process();
}

TEST_F(gwPCInputTest, AcceleratorsSelectSelectableTabs) {
  auto* Tabs = NewChild<TCountingTabControl>(Form, {10, 10, 310, 210});
  for (const char* Caption : {"&First", "Se&cond", "&Third", "Fo&urth"})
    Tabs->Tabs()->Add(Caption);
  Tabs->Tabs()->GetTab(2)->SetEnabled(false);
  Tabs->Tabs()->GetTab(3)->SetVisible(false);
  auto* Outside = NewChild<TEdit>(Form, {10, 250, 110, 270});
  Process();
  Outside->SetFocus();
  Process();
  struct TCase {
    WORD Key;
    Integer Expected;
  };
  const TCase Cases[] = {{'C', 1}, {'F', 0}, {'T', 0}, {'U', 0}};
  for (const TCase& Case : Cases) {
    Headless::WithKey(VK_MENU, [&] { Headless::PressKey(Case.Key); });
    EXPECT_EQ(Tabs->TabIndex(), Case.Expected) << char(Case.Key);
  }
  // Typed straight to the tab control: lower case matches too.
  EXPECT_TRUE(Tabs->SelectTabByAccelerator('c'));
  EXPECT_EQ(Tabs->TabIndex(), 1);
  EXPECT_FALSE(Tabs->SelectTabByAccelerator('t')) << "disabled";
  EXPECT_FALSE(Tabs->SelectTabByAccelerator('u')) << "hidden";
}

TEST_F(gwPCInputTest, PushButtonTabsMoveAFocusMarkAndSelectOnRelease) {
  auto* Tabs = NewStrip(4);
  Tabs->SetStyle(101);
  Tabs->SetFocus();
  Process();
  Headless::PressKey(VK_RIGHT);
  Headless::PressKey(VK_RIGHT);
  EXPECT_EQ(Tabs->FocusedTab(), 2);
  EXPECT_EQ(Tabs->TabIndex(), 0) << "the arrows move the mark only";
  Headless::PressKey(VK_SPACE);
  EXPECT_EQ(Tabs->TabIndex(), 2);
  EXPECT_EQ(Tabs->FocusedTab(), -1) << "a selection clears the mark";

  // A tab is pressed on mouse down and selected on release over it.
  PressAt(Tabs, TabCentre(Tabs, 1));
  EXPECT_EQ(Tabs->PressedTab(), 1);
  EXPECT_EQ(Tabs->TabIndex(), 2);
  Headless::ReleaseMouse();
  EXPECT_EQ(Tabs->PressedTab(), -1);
  EXPECT_EQ(Tabs->TabIndex(), 1);
  // Moved off before the release: nothing.
  PressAt(Tabs, TabCentre(Tabs, 3));
  MoveTo(Tabs, 150, 150);
  EXPECT_EQ(Tabs->PressedTab(), -1);
  Headless::ReleaseMouse();
  EXPECT_EQ(Tabs->TabIndex(), 1);
}

TEST_F(gwPCInputTest, CtrlClicksMultiSelectUnderButtonStyles) {
  auto* Tabs = NewStrip(4);
  Tabs->SetStyle(101);
  Tabs->SetMultiSelect(true);
  Process();
  const auto CtrlClick = [&](Integer VisibleIndex) {
    Headless::WithKey(VK_CONTROL, [&] { ClickTab(Tabs, VisibleIndex); });
  };
  CtrlClick(2);
  CtrlClick(3);
  EXPECT_TRUE(Tabs->Tabs()->GetTab(2)->Selected());
  EXPECT_TRUE(Tabs->Tabs()->GetTab(3)->Selected());
  EXPECT_EQ(Tabs->TabIndex(), 0);
  CtrlClick(2);
  EXPECT_FALSE(Tabs->Tabs()->GetTab(2)->Selected()) << "toggled";
  CtrlClick(0);
  EXPECT_EQ(Tabs->TabIndex(), -1) << "Ctrl+click on the current tab";

  // Without MultiSelect a Ctrl+click is a click.
  Tabs->SetMultiSelect(false);
  CtrlClick(1);
  EXPECT_EQ(Tabs->TabIndex(), 1);
}

TEST_F(gwPCInputTest, TheWheelScrollsOnlyOverTheTabBand) {
  auto* Tabs = NewStrip();
  Tabs->SetFocus(); // the wheel goes to the focused control
  const TRect Band = Tabs->VisibleTab(0)->FullRect();
  MoveTo(Tabs, 150, 150);
  Headless::Wheel(-120);
  EXPECT_EQ(Tabs->FirstVisibleTab(), 0) << "over the page";
  MoveTo(Tabs, 40, (Band.Top + Band.Bottom) / 2);
  Headless::Wheel(-120);
  EXPECT_EQ(Tabs->FirstVisibleTab(), 1);
  Headless::Wheel(120);
  Headless::Wheel(120);
  EXPECT_EQ(Tabs->FirstVisibleTab(), 0) << "stops at the first tab";
  Tabs->SetMultiLine(true);
  Process();
  Headless::Wheel(-120);
  EXPECT_EQ(Tabs->FirstVisibleTab(), 0) << "never on rows";
}

TEST_F(gwPCInputTest, TheCloseButtonAsksOnCanClose) {
  auto* Tabs = NewStrip(3);
  Tabs->SetOptions(Tabs->Options() + TgwPCOptions{pcoCloseButton});
  Tabs->SetTabIndex(1);
  Process();
  bool Allow = false;
  Integer Asked = 0;
  THandlers Handlers;
  Handlers.CanClose = [&](bool& CanClose) {
    ++Asked;
    CanClose = Allow;
  };
  Tabs->SetOnCanClose(TgwPCCanCloseEvent(&Handlers, &THandlers::DoCanClose));
  const TPoint Close = Centre(ButtonBounds(Tabs, nbClose));
  Click(Tabs, Close.X, Close.Y);
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ(Tabs->Tabs()->Count(), 3) << "refused";
  Allow = true;
  Tabs->Events.clear();
  Click(Tabs, Close.X, Close.Y);
  ASSERT_EQ(Tabs->Tabs()->Count(), 2);
  EXPECT_EQ(Tabs->Tabs()->Strings(1), "Tab 2");
  EXPECT_FALSE(Tabs->Events.empty()) << "OnChange after the close";
  // Pressed, dragged off and released over it: no close.
  PressAt(Tabs, Close);
  MoveTo(Tabs, 150, 150);
  MoveTo(Tabs, Close.X, Close.Y);
  Headless::ReleaseMouse();
  EXPECT_EQ(Tabs->Tabs()->Count(), 2);
}

// The captions the go dialog listed, in order.
std::vector<String> ListedCaptions(TgwCustomTabControl* Tabs) {
  std::vector<String> Result;
  TMenuItem* Items = Tabs->GoDialog()->Items();
  for (Integer I = 0; I < Items->Count(); ++I)
    Result.push_back(Items->Items(I)->Caption());
  return Result;
}

TEST_F(gwPCInputTest, TheGoDialogListsEnabledTabsAndSelectsThePick) {
  auto* Tabs = NewChild<TCountingTabControl>(Form, {10, 10, 310, 210});
  for (const char* Caption : {"Orders", "&&Save &As", "Disabled", "Customers", "Hidden", "Tail&"})
    Tabs->Tabs()->Add(Caption);
  Tabs->Tabs()->GetTab(2)->SetEnabled(false);
  Tabs->Tabs()->GetTab(4)->SetVisible(false);
  Tabs->SetOptions(Tabs->Options() + TgwPCOptions{pcoGoDialog});
  Process();
  Tabs->Events.clear();
  ASSERT_TRUE(Tabs->VisibleNavigatorButtons().Contains(nbGoDialog));
  const TRect Button = ButtonBounds(Tabs, nbGoDialog);
  ScriptPopupChoice({TPopupChoice::ByTag, "", 3, -1});
  Click(Tabs, Centre(Button).X, Centre(Button).Y);
  EXPECT_EQ(ListedCaptions(Tabs), (std::vector<String>{"Orders", "&Save As", "Customers", "Tail"}));
  ASSERT_EQ(PopupCalls().size(), 1u);
  EXPECT_EQ(PopupCalls()[0].Point, At(Tabs, Button.Left, Button.Bottom));
  EXPECT_EQ(Tabs->TabIndex(), 3);
  EXPECT_EQ(Tabs->Events, (std::vector<String>{"changing 0", "change 3"}));
  EXPECT_FALSE(Tabs->GoDialogShown());
  EXPECT_EQ(Tabs->NavigatorButtonState(nbGoDialog), nbsNormal);
  EXPECT_TRUE(Tabs->PressedNavigatorButtons().Empty());

  // Dismissed: nothing selected, the button back to normal.
  Tabs->Events.clear();
  ScriptPopupChoice({TPopupChoice::Dismiss, "", 0, -1});
  Click(Tabs, Centre(Button).X, Centre(Button).Y);
  EXPECT_EQ(Tabs->TabIndex(), 3);
  EXPECT_TRUE(Tabs->Events.empty());
  EXPECT_FALSE(Tabs->GoDialogShown());
}

// Free Pascal's sorts: per case, the captions in the order added and sorted.
struct TSortVector {
  std::vector<String> In, Out;
};
std::map<String, TSortVector> SortVectors() {
  std::ifstream File(SourceTreePath("tests/oracles/vectors/go_dialog_sort.txt"));
  std::map<String, TSortVector> Result;
  String Line, Case;
  while (std::getline(File, Line)) {
    if (Line.rfind("case ", 0) == 0)
      Case = Line.substr(5);
    else if (Line.rfind("in ", 0) == 0)
      Result[Case].In.push_back(Line.substr(3));
    else if (Line.rfind("out ", 0) == 0)
      Result[Case].Out.push_back(Line.substr(4));
  }
  return Result;
}

TEST_F(gwPCInputTest, TheSortedGoDialogFollowsTheStringListOrder) {
  const auto Vectors = SortVectors();
  ASSERT_EQ(Vectors.size(), 6u);
  for (const auto& [Name, Vector] : Vectors) {
    auto* Tabs = NewChild<TgwTabControl>(Form, {10, 10, 310, 210});
    for (const String& Caption : Vector.In)
      Tabs->Tabs()->Add(Caption);
    Tabs->GoDialog()->Build(Tabs, true);
    EXPECT_EQ(ListedCaptions(Tabs), Vector.Out) << Name;
    Tabs->GoDialog()->Build(Tabs, false);
    EXPECT_EQ(ListedCaptions(Tabs), Vector.In) << Name << ": unsorted, in visible order";
    delete Tabs;
  }
}

std::vector<TInputEventCase> gwPCInputTest::InputEventCases(THandlers& Handlers,
                                                            std::function<void()> React,
                                                            bool RefuseChange) {
  Handlers.Change = React;
  Handlers.Changing = [=](bool& Allow) {
    if (RefuseChange) Allow = false;
    React();
  };
  Handlers.CanClose = [=](bool& CanClose) {
    CanClose = true;
    React();
  };
  const auto ClickButton = [this](TgwPCNavigatorButton Button) {
    return [this, Button](TCountingTabControl* Tabs) {
      const TPoint P = Centre(ButtonBounds(Tabs, Button));
      Click(Tabs, P.X, P.Y);
    };
  };
  return {
      {"OnChange of a click",
       [&](TCountingTabControl* Tabs) {
         Tabs->SetOnChange(TNotifyEvent(&Handlers, &THandlers::DoChange));
       },
       [this](TCountingTabControl* Tabs) { ClickTab(Tabs, 1); }},
      {"OnChanging of a key",
       [&](TCountingTabControl* Tabs) {
         Tabs->SetOnChanging(TgwTabChangingEvent(&Handlers, &THandlers::DoChanging));
         Tabs->SetFocus();
       },
       [](TCountingTabControl*) { Headless::PressKey(VK_RIGHT); }},
      {"OnCanClose",
       [&](TCountingTabControl* Tabs) {
         Tabs->SetOptions(Tabs->Options() + TgwPCOptions{pcoCloseButton});
         Tabs->SetOnCanClose(TgwPCCanCloseEvent(&Handlers, &THandlers::DoCanClose));
       },
       ClickButton(nbClose)},
      {"a go-dialog pick",
       [&](TCountingTabControl* Tabs) {
         Tabs->SetOnChange(TNotifyEvent(&Handlers, &THandlers::DoChange));
         Tabs->SetOptions(Tabs->Options() + TgwPCOptions{pcoGoDialog});
         ScriptPopupChoice({TPopupChoice::ByTag, "", 2, -1});
       },
       ClickButton(nbGoDialog)},
  };
}

TEST_F(gwPCInputTest, ControlsFreedFromInsideInputEvents) {
  THandlers Handlers;
  TCountingTabControl* Current = nullptr;
  for (const TInputEventCase& Case : InputEventCases(
           Handlers, [&] { delete Current; }, /*RefuseChange=*/true)) {
    auto* Tabs = NewStrip(20);
    Current = Tabs;
    TWeakRef<TCountingTabControl> Alive(Tabs);
    Case.Arrange(Tabs);
    Process();
    Case.Act(Tabs);
    EXPECT_FALSE(Alive) << Case.What;
    if (Alive) delete Tabs;
  }
}

TEST_F(gwPCInputTest, PaintersExchangedFromInsideInputEvents) {
  // Each event changes the style: the painter the input was using goes.
  THandlers Handlers;
  TCountingTabControl* Current = nullptr;
  const auto Exchange = [&] { Current->SetStyle(Current->Style() == 2 ? 1 : 2); };
  for (const TInputEventCase& Case : InputEventCases(Handlers, Exchange, /*RefuseChange=*/false)) {
    auto* Tabs = NewStrip(20);
    Current = Tabs;
    Case.Arrange(Tabs);
    Process();
    Case.Act(Tabs);
    Process();
    EXPECT_EQ(Tabs->Painter()->GetStyleID(), 2) << Case.What;
    delete Tabs;
  }
}

} // namespace
