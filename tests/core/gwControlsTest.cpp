#include "tests/support/core/gwControlsTestSupport.h"

#include "core/gwCanvas.h"
#include "platform/controls/CustomControls.h"
#include "platform/controls/Menus.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Numbers.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

class gwTimerTest : public gwControlsTestBase {
protected:
  struct TTicks {
    std::vector<TObject*> Senders;
    void Tick(TObject* Sender) { Senders.push_back(Sender); }
  };
  TTicks Ticks;
};

TEST_F(gwTimerTest, FiresEveryIntervalOnTheVirtualClock) {
  TgwTimer Timer(nullptr);
  Timer.SetInterval(100);
  Timer.SetOnTimer(TNotifyEvent(&Ticks, &TTicks::Tick));
  Headless::Advance(99);
  EXPECT_TRUE(Ticks.Senders.empty());
  Headless::Advance(1);
  ASSERT_EQ(Ticks.Senders.size(), 1u);
  EXPECT_EQ(Ticks.Senders[0], &Timer);
  Headless::Advance(200);
  EXPECT_EQ(Ticks.Senders.size(), 3u);
}

TEST_F(gwTimerTest, ZeroIntervalKeepsTheOldOneAndDoesNotRestart) {
  TgwTimer Timer(nullptr);
  Timer.SetInterval(100);
  Timer.SetOnTimer(TNotifyEvent(&Ticks, &TTicks::Tick));
  Headless::Advance(60);
  Timer.SetInterval(0);
  EXPECT_EQ(Timer.Interval(), 100u);
  Headless::Advance(40);
  EXPECT_EQ(Ticks.Senders.size(), 1u);
}

TEST_F(gwTimerTest, ChangesRestartSoTheNextTickIsAFullIntervalLater) {
  TgwTimer Timer(nullptr);
  Timer.SetInterval(100);
  Timer.SetOnTimer(TNotifyEvent(&Ticks, &TTicks::Tick));
  Headless::Advance(60);
  Timer.SetOnTimer(TNotifyEvent(&Ticks, &TTicks::Tick));
  Headless::Advance(60);
  EXPECT_TRUE(Ticks.Senders.empty());
  Headless::Advance(40);
  EXPECT_EQ(Ticks.Senders.size(), 1u);
}

TEST_F(gwTimerTest, DisabledTimerStartsOnlyWhenEnabled) {
  TgwTimer Timer(nullptr);
  Timer.SetEnabled(false);
  Timer.SetInterval(50);
  Timer.SetOnTimer(TNotifyEvent(&Ticks, &TTicks::Tick));
  EXPECT_FALSE(Timer.TimerOn());
  Headless::Advance(200);
  EXPECT_TRUE(Ticks.Senders.empty());
  Timer.SetEnabled(true);
  EXPECT_TRUE(Timer.TimerOn());
  Headless::Advance(50);
  EXPECT_EQ(Ticks.Senders.size(), 1u);
  Timer.SetOnTimer({});
  EXPECT_FALSE(Timer.TimerOn());
}

TEST_F(gwTimerTest, AllTimersShareOneWindow) {
  TgwTimer A(nullptr), B(nullptr);
  A.SetOnTimer(TNotifyEvent(&Ticks, &TTicks::Tick));
  B.SetOnTimer(TNotifyEvent(&Ticks, &TTicks::Tick));
  ASSERT_NE(gwTimerWindow(), nullptr);
  EXPECT_EQ(gwLiveTimerList()->size(), 2u);
  Headless::Advance(1000);
  EXPECT_EQ(Ticks.Senders.size(), 2u);
}

// Both fall due in the same step: the first frees the second, whose tick is
// already on its way.
TEST_F(gwTimerTest, TimerFreedDuringAnothersTickIsNeverCalled) {
  struct TKiller {
    TgwTimer* Victim = nullptr;
    Integer VictimTicks = 0;
    void Kill(TObject*) {
      delete Victim;
      Victim = nullptr;
    }
    void VictimTick(TObject*) { ++VictimTicks; }
  } Killer;
  TgwTimer First(nullptr);
  First.SetInterval(100);
  First.SetOnTimer(TNotifyEvent(&Killer, &TKiller::Kill));
  Killer.Victim = new TgwTimer(nullptr);
  Killer.Victim->SetInterval(100);
  Killer.Victim->SetOnTimer(TNotifyEvent(&Killer, &TKiller::VictimTick));
  Headless::Advance(100);
  Headless::Advance(500);
  EXPECT_EQ(Killer.Victim, nullptr);
  EXPECT_EQ(Killer.VictimTicks, 0);
}

TEST_F(gwTimerTest, StaleTimerIdIsIgnored) {
  TgwTimer Timer(nullptr);
  Timer.SetOnTimer(TNotifyEvent(&Ticks, &TTicks::Tick));
  Timer.SetEnabled(false);
  SendMessage(gwTimerWindow()->Handle(), WM_TIMER, reinterpret_cast<WPARAM>(&Timer), 0);
  SendMessage(gwTimerWindow()->Handle(), WM_TIMER, 12345, 0);
  EXPECT_TRUE(Ticks.Senders.empty());
}

class TCaller : public IgwMouseTrackingCaller {
public:
  Integer Lefts = 0;
  void MouseLeft() override { ++Lefts; }
};

class TLeaveCounter : public TCustomControl {
public:
  explicit TLeaveCounter(TComponent* AOwner) : TCustomControl(AOwner) {}
  Integer Leaves = 0;

protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_MOUSELEAVE) ++Leaves;
    TCustomControl::WndProc(Message);
  }
};

using gwMouseTrackingTest = gwControlsTestBase;

TEST_F(gwMouseTrackingTest, LeavingTheBoundsCallsMouseLeftOnceAndEndsTracking) {
  TForm* Form = NewForm();
  auto* Control = new TLeaveCounter(Form);
  Control->SetBounds(10, 10, 100, 50);
  Control->SetParent(Form);
  Form->Show();
  MoveTo(Control, 20, 20);
  TCaller Caller;
  gwStartHoverWatch(Control, {0, 0, 100, 50}, &Caller);
  gwStartHoverWatch(Control, {0, 0, 100, 50}, &Caller);
  EXPECT_TRUE(gwIsHoverWatched(&Caller));
  Headless::Advance(50);
  EXPECT_EQ(Caller.Lefts, 0);
  MoveTo(Control, 150, 20);
  const Integer LeavesBefore = Control->Leaves;
  Headless::Advance(50);
  EXPECT_EQ(Caller.Lefts, 1);
  EXPECT_EQ(Control->Leaves, LeavesBefore + 1);
  EXPECT_FALSE(gwIsHoverWatched(&Caller));
}

TEST_F(gwMouseTrackingTest, HoverClientDecidesItself) {
  struct TClient : IgwHoverTrackingClient {
    Integer Lefts = 0;
    TPoint Last{-1, -1};
    void MouseLeft() override { ++Lefts; }
    bool StillInside(const TPoint& P) override {
      Last = P;
      return P.X < 30;
    }
  } Client;
  TForm* Form = NewForm();
  Form->Show();
  MoveTo(Form, 10, 10);
  gwStartHoverWatch(Form, {0, 0, 5, 5}, &Client);
  Headless::Advance(30);
  EXPECT_EQ(Client.Lefts, 0);
  EXPECT_EQ(Client.Last, (TPoint{10, 10}));
  MoveTo(Form, 40, 10);
  Headless::Advance(30);
  EXPECT_EQ(Client.Lefts, 1);
}

TEST_F(gwMouseTrackingTest, LeftoverWatchesAreFreedQuietlyAtFinalisation) {
  TCaller Caller;
  gwStartHoverWatch(nullptr, {0, 0, 10, 10}, &Caller);
  EXPECT_NO_THROW(Units.Finalize());
  EXPECT_FALSE(gwIsHoverWatched(&Caller));
  gwStartHoverWatch(nullptr, {0, 0, 10, 10}, &Caller);
  EXPECT_FALSE(gwIsHoverWatched(&Caller));
}

using gwSettingsControllerTest = gwControlsTestBase;

TEST_F(gwSettingsControllerTest, WindowLivesWhileListenersAreRegistered) {
  struct TListener : TCustomControl {
    explicit TListener(TComponent* AOwner) : TCustomControl(AOwner) {}
    Integer Notices = 0;
    void WndProc(TMessage& Message) override {
      if (Message.Msg == GW_SYSTEM_METRICS_CHANGED) ++Notices;
      TCustomControl::WndProc(Message);
    }
  };
  TForm* Form = NewForm();
  auto* Listener = new TListener(Form);
  Listener->SetParent(Form);
  Form->Show();
  auto* Settings = gwSettingsController();
  EXPECT_EQ(Settings->Window(), nullptr);
  Settings->AddListener(Listener);
  Settings->AddListener(Listener);
  EXPECT_EQ(Settings->ListenerCount(), 1);
  ASSERT_NE(Settings->Window(), nullptr);
  SendMessage(Settings->Window(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
  SendMessage(Settings->Window(), WM_SETTINGCHANGE, 0, 0);
  Headless::ProcessMessages();
  EXPECT_EQ(Listener->Notices, 1);
  Settings->RemoveListener(Listener);
  EXPECT_EQ(Settings->Window(), nullptr);
}

using gwBusyCursorTest = gwControlsTestBase;

TEST_F(gwBusyCursorTest, OnlyTheOutermostPairChangesTheCursor) {
  Screen->SetCursor(crCross);
  gwPushBusyCursor();
  gwPushBusyCursor();
  gwPopBusyCursor();
  EXPECT_EQ(Screen->Cursor(), crHourGlass);
  gwPopBusyCursor();
  EXPECT_EQ(Screen->Cursor(), crCross);
  Screen->SetCursor(crDefault);
  gwPopBusyCursor();
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(gwBusyCursorTest, LibraryCursorsAreLoaded) {
  for (TCursor Id : {crgwDragCopy, crgwDrag, crgwNoDrop, crgwColorPicker, crgwHandPoint})
    EXPECT_NE(Screen->Cursors(Id), nullptr) << Id;
  EXPECT_EQ(Screen->Cursors(crgwHandPoint), LoadCursor(nullptr, MAKEINTRESOURCE(IDC_HAND)));
  EXPECT_NE(Screen->Cursors(crgwDrag), Screen->Cursors(crgwDragCopy));
}

using gwDesktopUtilitiesTest = gwControlsTestBase;

TEST_F(gwDesktopUtilitiesTest, RemoveHotkeyPrefix) {
  const std::pair<String, String> Cases[] = {
      {"&File", "File"}, {"A&&B", "A&B"}, {"Save&", "Save_"}, {"Plain", "Plain"}, {"&&&x", "&x"}};
  for (const auto& [Caption, Expected] : Cases)
    EXPECT_EQ(gwRemoveHotkeyPrefix(Caption), Expected);
}

TEST_F(gwDesktopUtilitiesTest, FitRectToDesktopLetsTheLeftAndTopEdgesWin) {
  SetMonitors({{sizeof(MONITORINFO), {0, 0, 800, 600}, {0, 0, 800, 570}, 1},
               {sizeof(MONITORINFO), {800, 0, 1440, 480}, {800, 0, 1440, 480}, 0}});
  TRect Wide{700, 550, 1700, 600};
  gwFitRectToDesktop(Wide, {100, 100});
  EXPECT_EQ(Wide, (TRect{0, 520, 1000, 570}));
  TRect OnSecond{1400, 470, 1500, 500};
  gwFitRectToDesktop(OnSecond, {1000, 100});
  EXPECT_EQ(OnSecond, (TRect{1340, 450, 1440, 480}));
  EXPECT_EQ(gwWorkAreaAtPoint({5000, 100}), (TRect{800, 0, 1440, 480}));
}

TEST_F(gwDesktopUtilitiesTest, CharactersKeysAndShiftFlags) {
  const TSavedLocale Saved;
  FormatSettings.DecimalSeparator = ',';
  EXPECT_TRUE(gwIsNumericChar(U'7', 0));
  EXPECT_TRUE(gwIsNumericChar(U'-', 0));
  EXPECT_FALSE(gwIsNumericChar(U',', 0));
  EXPECT_TRUE(gwIsNumericChar(U',', 1));
  EXPECT_FALSE(gwIsNumericChar(U'e', 1));
  EXPECT_TRUE(gwIsNumericChar(U'E', 2));
  FormatSettings = DefaultFormatSettings();
  EXPECT_FALSE(gwIsPrintableChar(31));
  EXPECT_TRUE(gwIsPrintableChar(U'Ж'));
  EXPECT_EQ(gwShiftToKeyFlags({ssShift, ssCtrl, ssAlt, ssLeft, ssMiddle, ssDouble}),
            WPARAM(MK_SHIFT | MK_CONTROL | MK_LBUTTON | MK_MBUTTON));
  EXPECT_EQ(gwPassKeyThrough(VK_F2), VK_F2);
}

TEST_F(gwDesktopUtilitiesTest, DragThresholdIsExclusive) {
  Mouse->SetDragThreshold(5);
  EXPECT_TRUE(gwWithinDragThreshold({10, 10}, 14, 6));
  EXPECT_FALSE(gwWithinDragThreshold({10, 10}, 15, 10));
  EXPECT_FALSE(gwWithinDragThreshold({10, 10}, 10, 5));
}

TEST_F(gwDesktopUtilitiesTest, WindowsAndMapping) {
  TForm* Form = NewForm();
  auto* Child = new TLeaveCounter(Form);
  Child->SetBounds(10, 20, 50, 50);
  Child->SetParent(Form);
  EXPECT_FALSE(gwHandleInChain(Child));
  Form->Show();
  EXPECT_TRUE(gwHandleInChain(Child));
  EXPECT_TRUE(gwIsChildStyleWindow(Child->Handle()));
  EXPECT_FALSE(gwIsChildStyleWindow(Form->Handle()));
  EXPECT_TRUE(gwIsSameOrChildWindow(Form->Handle(), Child->Handle()));
  EXPECT_TRUE(gwIsSameOrChildWindow(Form->Handle(), Form->Handle()));
  EXPECT_FALSE(gwIsSameOrChildWindow(nullptr, Form->Handle()));
  EXPECT_EQ(gwMapPointBetweenWindows(Child->Handle(), Form->Handle(), {1, 2}), (TPoint{11, 22}));
  EXPECT_EQ(gwMapRectBetweenWindows(Child->Handle(), nullptr, {0, 0, 5, 5}).TopLeft(),
            Child->ClientToScreen({0, 0}));
  Headless::WithKey(VK_CONTROL, [] { EXPECT_TRUE(gwIsCtrlKeyDown()); });
  EXPECT_FALSE(gwIsCtrlKeyDown());
}

TEST_F(gwDesktopUtilitiesTest, PlatformFlagsFollowTheVersion) {
  EXPECT_TRUE(gwIsW2KOrLater && gwIsWXPOrLater && gwIsNT4OrLater && gwIsVistaOrLater);
  EXPECT_FALSE(gwIsWin9x);
}

} // namespace

namespace {

class gwMenuAndFormMeasureTest : public gwControlsTestBase {};

TEST_F(gwMenuAndFormMeasureTest, CountsVisibleItemsAndOwnerMeasuredOnes) {
  TPopupMenu Menu(nullptr);
  for (const char* Caption : {"One", "Two", "Hidden"}) {
    auto* Item = new TMenuItem(&Menu);
    Item->SetCaption(Caption);
    Menu.Items()->Add(Item);
  }
  Menu.Items()->Items(2)->SetVisible(false);
  TgwScreenCanvas Measuring;
  Measuring.PlatformCanvas()->Font()->Assign(Screen->MenuFont());
  const Integer Plain = Measuring.PlatformCanvas()->TextHeight("Qg") + 4;
  EXPECT_EQ(gwPopupMenuHeight(&Menu), 4 + 2 * Plain);
  struct TTall {
    void Measure(TObject*, TCanvas*, Integer&, Integer& Height) { Height = 30; }
  } Tall;
  Menu.Items()->Items(0)->SetOnMeasureItem(TMenuMeasureItemEvent(&Tall, &TTall::Measure));
  EXPECT_EQ(gwPopupMenuHeight(&Menu), 4 + 2 * Plain);
  Menu.SetOwnerDraw(true);
  EXPECT_EQ(gwPopupMenuHeight(&Menu), 4 + 30 + Plain);
  Screen->MenuFont()->SetSize(Screen->MenuFont()->Size() * 2);
  EXPECT_GT(gwPopupMenuHeight(&Menu), 4 + 30 + Plain);
  EXPECT_EQ(gwPopupMenuHeight(nullptr), 0);
}

TEST_F(gwMenuAndFormMeasureTest, FormScaledToAFontKeepsItsProportions) {
  TForm* Form = NewForm();
  Form->SetClientWidth(200);
  Form->SetClientHeight(100);
  auto* Child = new TCustomControl(Form);
  Child->SetBounds(10, 20, 50, 30);
  Child->SetParent(Form);
  TFont Larger;
  Larger.Assign(Form->Font());
  Larger.SetSize(Form->Font()->Size() * 2);
  TgwScreenCanvas Measuring;
  Measuring.PlatformCanvas()->Font()->Assign(Form->Font());
  const Integer Before = Measuring.PlatformCanvas()->TextHeight("Qq");
  Measuring.PlatformCanvas()->Font()->Assign(&Larger);
  const Integer After = Measuring.PlatformCanvas()->TextHeight("Qq");
  ASSERT_GT(After, Before);
  gwScaleFormToFont(Form, &Larger);
  EXPECT_EQ(Form->Font()->Size(), Larger.Size());
  EXPECT_EQ(Form->ClientWidth(), MulDiv(200, After, Before));
  EXPECT_EQ(Form->ClientHeight(), MulDiv(100, After, Before));
  EXPECT_EQ(Child->Left(), MulDiv(10, After, Before));
  EXPECT_EQ(Child->Width(), MulDiv(60, After, Before) - MulDiv(10, After, Before));
  gwScaleFormToFont(Form, &Larger);
  EXPECT_EQ(Form->ClientWidth(), MulDiv(200, After, Before));
}

} // namespace
