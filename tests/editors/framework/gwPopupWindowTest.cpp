// Popups of the editors on the headless screen, driven by real input: what
// closes them (a click elsewhere, on the owner, the owner hidden or going,
// the application deactivated) and what reaches the controls meanwhile; the
// owner form's caption; system keys; a scripted local loop; and popups and
// owners freed inside their own events.

#include <gtest/gtest.h>

#include "editors/framework/gwContainer.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/ListBoxes.h"
#include "platform/controls/StdCtrls.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/WindowTree.h"
#include "tests/support/core/gwControlsTestSupport.h"

namespace {

// Counts the left presses it gets.
class TPressPanel : public TTestPanel {
  GW_CLASS(TPressPanel, TTestPanel)

public:
  using TTestPanel::TTestPanel;
  Integer Presses = 0;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    TTestPanel::MouseDown(Button, Shift, X, Y);
    ++Presses;
  }
};

class TOwnerBox : public TgwContainer {
  GW_CLASS(TOwnerBox, TgwContainer)

public:
  using TgwContainer::TgwContainer;
  Integer Presses = 0;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    TgwContainer::MouseDown(Button, Shift, X, Y);
    ++Presses;
  }
};

// Records its events; an action may run in one of them.
struct TEvents {
  std::vector<String> Seen;
  std::function<void(const String&)> Action;
  void Note(const String& Name) {
    Seen.push_back(Name);
    if (Action) Action(Name);
  }
  void Closing(TObject*) { Note("closing"); }
  void Closed(TObject*) { Note("closed"); }
  void Showing(TObject*) { Note("showing"); }
  void Shown(TObject*) { Note("shown"); }
  void Watch(TgwCustomPopupWindow* Popup) {
    Popup->SetOnClosing(TNotifyEvent(this, &TEvents::Closing));
    Popup->SetOnClosed(TNotifyEvent(this, &TEvents::Closed));
    Popup->SetOnShowing(TNotifyEvent(this, &TEvents::Showing));
    Popup->SetOnShown(TNotifyEvent(this, &TEvents::Shown));
  }
};

class Popups : public gwControlsTestBase {
protected:
  void SetUp() override {
    gwControlsTestBase::SetUp();
    ContainerUnits.Initialize();
    Form = NewForm(50, 50, 400, 300);
    Form->Show();
    Owner = NewChild<TOwnerBox>(Form, {20, 20, 140, 44});
    Other = NewChild<TPressPanel>(Form, {20, 200, 140, 240});
    Process();
  }
  void TearDown() override {
    delete Form;
    ContainerUnits.Finalize();
  }
  // A popup for Owner below it, 100 x 60, holding a panel.
  TgwCustomPopupWindow* NewPopup(TWinControl* For = nullptr, bool TakesFocus = false) {
    For = For ? For : Owner;
    auto* Popup = new TgwCustomPopupWindow(For);
    Popup->SetRunsLocalLoop(false);
    Popup->SetTakesFocus(TakesFocus);
    Popup->AnchorBounds = For->BoundsRect();
    Popup->FitsContent = false;
    Popup->SetBounds(0, 0, 100, 60);
    auto* Inside = new TPressPanel(Popup);
    Inside->SetBounds(10, 10, 60, 30);
    Inside->SetParent(Popup);
    return Popup;
  }
  static TControl* Inside(TgwCustomPopupWindow* Popup) { return Popup->Controls(0); }

  TUnitList ContainerUnits{gwContainerUnit()};
  TForm* Form = nullptr;
  TOwnerBox* Owner = nullptr;
  TPressPanel* Other = nullptr;
};

} // namespace

GW_DEFINE_CLASS(TPressPanel) {}
GW_DEFINE_CLASS(TOwnerBox) {}

TEST_F(Popups, ShowCloseAndTheirEvents) {
  auto* Popup = NewPopup();
  TEvents Events;
  Events.Watch(Popup);
  Popup->PopupFor(nullptr);
  Process();
  EXPECT_TRUE(gwIsPopupShown(Popup));
  EXPECT_TRUE(IsWindowVisible(Popup->Handle()));
  EXPECT_EQ(Popup->Top(), Owner->ClientToScreen({0, 24}).Y); // below the owner
  Popup->PopupFor(nullptr);                                  // already shown: nothing
  Popup->ClosePopup();
  Popup->ClosePopup(); // not shown: nothing
  EXPECT_EQ(Events.Seen, (std::vector<String>{"showing", "shown", "closing", "closed"}));
  EXPECT_FALSE(gwIsPopupShown(Popup));
  EXPECT_FALSE(IsWindowVisible(Popup->Handle()));
  // An owner without a visible window gets no popup.
  Owner->SetVisible(false);
  Popup->PopupFor(nullptr);
  EXPECT_FALSE(gwIsPopupShown(Popup));
  delete Popup;
}

TEST_F(Popups, AClickElsewhereClosesThemAndIsDelivered) {
  for (bool TakesFocus : {false, true}) {
    Other->Presses = 0;
    auto* Popup = NewPopup(nullptr, TakesFocus);
    Popup->PopupFor(nullptr);
    Process();
    Click(Other, 10, 10);
    EXPECT_FALSE(gwIsPopupShown(Popup)) << TakesFocus;
    EXPECT_EQ(Other->Presses, 1) << TakesFocus;
    // A click inside the popup keeps it.
    Popup->PopupFor(nullptr);
    Process();
    Click(Inside(Popup), 5, 5);
    EXPECT_TRUE(gwIsPopupShown(Popup)) << TakesFocus;
    EXPECT_EQ(static_cast<TPressPanel*>(Inside(Popup))->Presses, 1) << TakesFocus;
    delete Popup;
  }
}

TEST_F(Popups, AClickOnTheOwnerClosesAndReachesItUnlessTheOwnerWent) {
  auto* Popup = NewPopup();
  Popup->PopupFor(nullptr);
  Process();
  Click(Owner, 10, 10);
  EXPECT_FALSE(gwIsPopupShown(Popup));
  EXPECT_EQ(Owner->Presses, 1);
  EXPECT_FALSE(Popup->ClosedByOwnerClick()); // no popup here claims the click
  // Closing hides the owner: the click is swallowed.
  TEvents Events;
  Events.Watch(Popup);
  Events.Action = [&](const String& Name) {
    if (Name == "closed") Owner->SetVisible(false);
  };
  Popup->PopupFor(nullptr);
  Process();
  Click(Owner, 10, 10);
  EXPECT_FALSE(gwIsPopupShown(Popup));
  EXPECT_EQ(Owner->Presses, 1);
  delete Popup;
}

TEST_F(Popups, NestedPopupsCloseFromTheTopDown) {
  auto* Outer = NewPopup();
  Outer->PopupFor(nullptr);
  Process();
  auto* Inner = NewPopup(static_cast<TWinControl*>(Inside(Outer)));
  Inner->PopupFor(nullptr);
  Process();
  ASSERT_EQ(gwShownPopups().size(), 2u);
  // Inside the nested popup: neither closes.
  TEvents OuterEvents;
  OuterEvents.Watch(Outer);
  OuterEvents.Action = [](const String& Name) {
    if (Name == "closing") ADD_FAILURE() << "closing the outer popup";
  };
  Click(Inside(Inner), 3, 3);
  OuterEvents.Action = nullptr;
  EXPECT_TRUE(gwIsPopupShown(Outer));
  EXPECT_TRUE(gwIsPopupShown(Inner));
  // Hiding the first owner's window closes its popup and every popup opened
  // after it.
  ShowWindow(Owner->Handle(), SW_HIDE);
  Process();
  EXPECT_TRUE(gwShownPopups().empty());
  // An owner that turns invisible by moving loses its own popup.
  ShowWindow(Owner->Handle(), SW_SHOW);
  Outer->PopupFor(nullptr);
  Process();
  ASSERT_TRUE(gwIsPopupShown(Outer));
  Owner->SetVisible(false);
  Process();
  EXPECT_FALSE(gwIsPopupShown(Outer));
  delete Inner;
  delete Outer;
}

TEST_F(Popups, DeactivatingTheApplicationClosesThemAndTheCaptionStaysActiveMeanwhile) {
  auto* Popup = NewPopup(nullptr, true);
  Form->SetFocus();
  Process();
  Popup->PopupFor(nullptr);
  Process();
  ASSERT_TRUE(gwIsPopupShown(Popup));
  EXPECT_TRUE(Popup->Focused()) << GetFocus() << " " << Popup->Handle() << " " << GetActiveWindow();
  // The popup took the activation, yet the owner form's caption shows active.
  EXPECT_TRUE(Headless::CaptionActive(Form->Handle()));
  SetApplicationActive(false);
  Process();
  EXPECT_TRUE(gwIsPopupShown(Popup)); // a focus-taking popup that is the active form stays
  Click(Other, 5, 5);
  SetApplicationActive(true);
  Process();
  delete Popup;

  auto* Tool = NewPopup(nullptr, false);
  Tool->PopupFor(nullptr);
  Process();
  SetApplicationActive(false);
  Process();
  EXPECT_FALSE(gwIsPopupShown(Tool));
  EXPECT_FALSE(Headless::CaptionActive(Form->Handle()));
  SetApplicationActive(true);
  delete Tool;
}

TEST_F(Popups, SystemKeysOfAToolPopup) {
  auto* Popup = NewPopup();
  std::vector<Word> Keys;
  struct TKeys {
    std::vector<Word>* Keys;
    void Down(TObject*, Word& Key, TShiftState) { Keys->push_back(Key); }
  } Recorder{&Keys};
  Form->SetKeyPreview(true);
  Form->SetOnKeyDown(TKeyEvent(&Recorder, &TKeys::Down));
  Owner->SetFocus();
  Popup->PopupFor(nullptr);
  Process();
  // Alt+Down and F4 reach the form; Alt+Enter becomes a null message.
  Headless::WithKey(VK_MENU, [] {
    Headless::PressKey(VK_DOWN);
    Headless::PressKey(VK_RETURN);
  });
  Headless::PressKey(VK_F4);
  EXPECT_NE(std::ranges::find(Keys, Word(VK_DOWN)), Keys.end());
  EXPECT_NE(std::ranges::find(Keys, Word(VK_F4)), Keys.end());
  EXPECT_EQ(std::ranges::find(Keys, Word(VK_RETURN)), Keys.end());
  delete Popup;
}

TEST_F(Popups, ALocalLoopRunsUntilTheResultClosesIt) {
  auto* Popup = NewPopup(nullptr, true);
  Popup->SetRunsLocalLoop(true);
  bool SawShown = false;
  Headless::WhenIdle([&] {
    SawShown = gwIsPopupShown(Popup) && Popup->Focused();
    // Alt+Enter while the loop runs is taken off the queue.
    PostMessage(Popup->Handle(), WM_SYSKEYDOWN, VK_RETURN, 0);
  });
  Headless::WhenIdle([&] { Popup->SetModalResult(mrOk); });
  Popup->PopupFor(nullptr); // returns once closed
  EXPECT_TRUE(SawShown);
  EXPECT_FALSE(gwIsPopupShown(Popup));
  EXPECT_EQ(Headless::PendingIdleActions(), 0u);
  delete Popup;
}

TEST_F(Popups, FreedInTheirOwnEventsOrWithTheirOwner) {
  // A popup that frees itself while closing, and one freed by another's
  // closing in the middle of the hooks' walk.
  auto* First = NewPopup();
  auto* Second = NewPopup();
  TEvents FirstEvents;
  FirstEvents.Watch(First);
  FirstEvents.Action = [&](const String& Name) {
    if (Name != "closed") return;
    delete Second;
    Second = nullptr;
  };
  First->PopupFor(nullptr);
  Second->PopupFor(nullptr);
  Process();
  Click(Other, 5, 5);
  EXPECT_EQ(Second, nullptr);
  EXPECT_TRUE(gwShownPopups().empty());
  EXPECT_EQ(Other->Presses, 1);

  TEvents OwnEvents;
  OwnEvents.Watch(First);
  OwnEvents.Action = [&](const String& Name) {
    if (Name == "closing") delete First;
  };
  First->PopupFor(nullptr);
  Process();
  Click(Other, 5, 5);
  EXPECT_TRUE(gwShownPopups().empty());

  // The owner goes: its popup goes with it, closed first.
  auto* Third = NewPopup();
  Third->PopupFor(nullptr);
  Process();
  delete Owner;
  Owner = nullptr;
  Process();
  EXPECT_TRUE(gwShownPopups().empty());
}

TEST_F(Popups, SwallowingOneMessage) {
  auto* Panel = NewChild<TTestPanel>(Form, {200, 20, 260, 60});
  Process();
  const HWND Wnd = Panel->Handle();
  const Integer Before = Panel->Paints;
  gwSwallowNextMessage(Wnd);
  EXPECT_EQ(SendMessage(Wnd, WM_PAINT, 0, 0), 1);
  EXPECT_EQ(Panel->Paints, Before);
  SendMessage(Wnd, WM_PAINT, 0, 0);
  EXPECT_EQ(Panel->Paints, Before + 1);
}

namespace {

// Two window procedures that count what reaches them, for windows the
// swallowing has to give back their own procedure.
Integer ReachedFirst = 0, ReachedSecond = 0;
LRESULT CountingFirst(HWND W, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_USER) ++ReachedFirst;
  return DefWindowProc(W, Msg, WParam, LParam);
}
LRESULT CountingSecond(HWND W, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_USER) ++ReachedSecond;
  return DefWindowProc(W, Msg, WParam, LParam);
}

HWND NewCountingChild(TWinControl* Parent, const char* ClassName, WNDPROC Procedure) {
  WNDCLASS Class;
  Class.lpfnWndProc = Procedure;
  Class.lpszClassName = ClassName;
  RegisterClass(&Class);
  return CreateWindowEx(0, ClassName, "", WS_CHILD, 0, 0, 10, 10, Parent->Handle(), nullptr,
                        nullptr, nullptr);
}

} // namespace

// Each window swallowed keeps its own procedure: the next message to each is
// eaten, the one after reaches that window's procedure and no other's,
// whatever order the swallows and the messages come in.
TEST_F(Popups, EachSwallowedWindowGetsItsOwnProcedureBack) {
  const HWND First = NewCountingChild(Form, "gwTestCountingFirst", &CountingFirst);
  const HWND Second = NewCountingChild(Form, "gwTestCountingSecond", &CountingSecond);
  struct {
    HWND SwallowFirst, SwallowSecond, SendFirst, SendSecond;
  } Cases[] = {{First, Second, First, Second},
               {First, Second, Second, First},
               {Second, First, First, Second},
               {Second, First, Second, First}};
  for (const auto& C : Cases) {
    const size_t At = &C - Cases;
    ReachedFirst = ReachedSecond = 0;
    gwSwallowNextMessage(C.SwallowFirst);
    gwSwallowNextMessage(C.SwallowSecond);
    gwSwallowNextMessage(C.SwallowSecond); // already swallowing: no change
    EXPECT_EQ(SendMessage(C.SendFirst, WM_USER, 0, 0), 1) << At;
    EXPECT_EQ(SendMessage(C.SendSecond, WM_USER, 0, 0), 1) << At;
    EXPECT_EQ(ReachedFirst + ReachedSecond, 0) << At;
    SendMessage(First, WM_USER, 0, 0);
    EXPECT_EQ(ReachedFirst, 1) << At;
    EXPECT_EQ(ReachedSecond, 0) << At;
    SendMessage(Second, WM_USER, 0, 0);
    EXPECT_EQ(ReachedFirst, 1) << At;
    EXPECT_EQ(ReachedSecond, 1) << At;
  }
  DestroyWindow(First);
  DestroyWindow(Second);
}

TEST_F(Popups, ChildrenFillAPopupWhoseViewInfoIsNotLaidOut) {
  auto* Popup = NewPopup();
  auto* List = new TListBox(Popup);
  List->SetParent(Popup);
  List->SetAlign(alClient);
  Popup->PopupFor(nullptr);
  Process();
  EXPECT_EQ(List->BoundsRect(), Popup->ClientRect());
  const TPoint Origin = Popup->ClientToScreen({0, 0});
  for (const TPoint P : {TPoint{2, 2}, TPoint{97, 57}, TPoint{50, 30}})
    EXPECT_EQ(Headless::ScreenPixel(Origin.X + P.X, Origin.Y + P.Y), ColorToRGB(clWindow))
        << P.X << "," << P.Y;
}

TEST_F(Popups, ClosingOrDestroyingWindowsClosesTheirPopups) {
  // The fixture's form refuses to close and counts the requests.
  struct TCloses {
    Integer Count = 0;
    void Query(TObject*, bool& CanClose) {
      ++Count;
      CanClose = false;
    }
  } Closes;
  Form->SetOnCloseQuery(TCloseQueryEvent(&Closes, &TCloses::Query));

  // Closing a focus-taking popup's window closes it and asks its owner's
  // top-level window to close too.
  auto* Focusing = NewPopup(nullptr, true);
  Focusing->PopupFor(nullptr);
  Process();
  SendMessage(Focusing->Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(gwIsPopupShown(Focusing));
  EXPECT_EQ(Closes.Count, 1);
  delete Focusing;

  // Closing the owner's form closes a tool popup, even though the form stays.
  auto* Tool = NewPopup();
  Tool->PopupFor(nullptr);
  Process();
  SendMessage(Form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(gwIsPopupShown(Tool));
  EXPECT_EQ(Closes.Count, 2);

  delete Tool;

  // A shown popup whose window is destroyed is closed as a form; when that
  // closes the popup (here its OnClose does) and the popup ends the
  // application, the application ends. (A focus-taking popup has closed
  // already: its window lost the activation before it went.)
  auto* Main = NewPopup();
  Main->SetEndsApplication(true);
  struct TCloser {
    void Close(TObject* Sender, TCloseAction&) {
      static_cast<TgwCustomPopupWindow*>(Sender)->ClosePopup();
    }
  } Closer;
  Main->SetOnClose(TCloseEvent(&Closer, &TCloser::Close));
  Main->PopupFor(nullptr);
  Process();
  Main->RecreateWnd();
  EXPECT_FALSE(gwIsPopupShown(Main));
  MSG Quit;
  EXPECT_TRUE(PeekMessage(&Quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  delete Main;
}

TEST_F(Popups, TheOwnerWindowOfAWindowInsideAPopup) {
  auto* Popup = NewPopup();
  auto* Panel = static_cast<TWinControl*>(Inside(Popup));
  Popup->PopupFor(nullptr);
  Process();
  EXPECT_EQ(gwPopupOwnerWindow(Panel->Handle()), Owner->Handle());
  EXPECT_EQ(gwPopupOwnerWindow(Popup->Handle()), Owner->Handle());
  EXPECT_EQ(gwPopupOwnerWindow(Other->Handle()), Other->Handle());
  EXPECT_EQ(gwTopLevelAncestor(Owner), Form->Handle());
  delete Popup;
}

TEST_F(Popups, FocusTakingPopupsAndTheActivation) {
  // A focus-taking popup opened from another takes the activation from it;
  // neither closes.
  auto* Outer = NewPopup(nullptr, true);
  Outer->PopupFor(nullptr);
  Process();
  auto* Inner = NewPopup(static_cast<TWinControl*>(Inside(Outer)), true);
  Inner->PopupFor(nullptr);
  Process();
  EXPECT_EQ(GetActiveWindow(), Inner->Handle());
  EXPECT_TRUE(gwIsPopupShown(Outer));
  EXPECT_TRUE(gwIsPopupShown(Inner));
  // The activation going back to the outer one closes the inner one.
  Outer->SetFocus();
  Process();
  EXPECT_TRUE(gwIsPopupShown(Outer));
  EXPECT_FALSE(gwIsPopupShown(Inner));
  // An active popup hidden by its form's Hide loses the activation to the
  // owner's form and closes.
  Outer->Hide();
  Process();
  EXPECT_FALSE(gwIsPopupShown(Outer));
  EXPECT_EQ(GetActiveWindow(), Form->Handle());
  delete Inner;
  delete Outer;
}

TEST_F(Popups, TheUnitStartsOnceHoweverOftenItIsListed) {
  // A second list starting and ending the unit leaves the first one's hooks.
  {
    TUnitList Again{gwContainerUnit(), gwContainerUnit()};
    Again.Initialize();
    Again.Finalize();
  }
  EXPECT_TRUE(gwIsScrollMirroringEnabled());
  auto* Popup = NewPopup();
  Popup->PopupFor(nullptr);
  Process();
  Click(Other, 10, 10);
  EXPECT_FALSE(gwIsPopupShown(Popup));
  EXPECT_EQ(Other->Presses, 1);
  delete Popup;
}

namespace {
// A popup that fits itself to the work area.
class TResizablePopup : public TgwCustomPopupWindow {
  GW_CLASS(TResizablePopup, TgwCustomPopupWindow)

public:
  using TgwCustomPopupWindow::TgwCustomPopupWindow;
  bool IsResizable() const override { return true; }
};
} // namespace

GW_DEFINE_CLASS(TResizablePopup) {}

TEST_F(Popups, AResizablePopupShrinksToTheRoomOfTheWorkArea) {
  auto* Popup = new TResizablePopup(Owner);
  Popup->SetBounds(0, 0, 100, 60);
  const TRect Area = gwWorkAreaAtPoint({10, 10});
  struct TCase {
    TPoint P;
    TPoint Placed;
    Integer Width, Height;
  };
  const TCase Cases[] = {
      {{Area.Left + 10, Area.Top + 10}, {Area.Left + 10, Area.Top + 10}, 100, 60},
      // Room right and below: 50 by 20.
      {{Area.Right - 50, Area.Bottom - 20}, {Area.Right - 50, Area.Bottom - 20}, 50, 20},
      // Left of and above the area: moved onto its edges, shorter by as much.
      {{Area.Left - 30, Area.Top - 10}, {Area.Left, Area.Top}, 70, 50},
  };
  for (const TCase& C : Cases) {
    Popup->SetBounds(0, 0, 100, 60);
    TPoint P = C.P;
    Popup->FitToWorkArea(P);
    EXPECT_EQ(P, C.Placed) << C.P.X << "," << C.P.Y;
    EXPECT_EQ(Popup->Width(), C.Width) << C.P.X << "," << C.P.Y;
    EXPECT_EQ(Popup->Height(), C.Height) << C.P.X << "," << C.P.Y;
  }
  // A popup that is not resizable keeps its size.
  auto* Fixed = NewPopup();
  TPoint P{Area.Right - 50, Area.Bottom - 20};
  Fixed->FitToWorkArea(P);
  EXPECT_EQ(Fixed->Width(), 100);
  delete Fixed;
  delete Popup;
}

TEST_F(Popups, ACloseRequestClosesUnlockedAndAnOpenRequestShowsAgain) {
  auto* Popup = NewPopup(nullptr, true);
  TEvents Events;
  Events.Watch(Popup);
  bool LockedWhileClosing = false;
  Events.Action = [&](const String& Name) {
    if (Name == "closing") LockedWhileClosing = Popup->DeactivationLocked();
  };
  Popup->PopupFor(Inside(Popup)->Parent()); // the popup itself: no tab stop inside
  Process();
  ASSERT_TRUE(gwIsPopupShown(Popup));
  Popup->PostCloseAndRefocus();
  EXPECT_TRUE(gwIsPopupShown(Popup)); // posted, not yet handled
  Process();
  EXPECT_FALSE(gwIsPopupShown(Popup));
  EXPECT_TRUE(LockedWhileClosing);
  EXPECT_FALSE(Popup->DeactivationLocked());
  PostMessage(Popup->Handle(), GW_POPUP_OPEN_REQUEST, 0, 0);
  Process();
  EXPECT_TRUE(gwIsPopupShown(Popup));
  EXPECT_EQ(Popup->FocusTarget(), Popup);
  EXPECT_EQ(Events.Seen,
            (std::vector<String>{"showing", "shown", "closing", "closed", "showing", "shown"}));
  delete Popup;
}

TEST_F(Popups, DrainingQueuedMessagesKeepsTheQuitMessage) {
  const HWND Wnd = Other->Handle();
  constexpr UINT Mine = WM_USER + 7;
  Process();
  for (Integer I = 0; I < 3; ++I)
    PostMessage(Wnd, Mine, I, 0);
  EXPECT_TRUE(gwDrainMessages(Wnd, Mine, Mine, false)); // only the first
  MSG Msg;
  ASSERT_TRUE(PeekMessage(&Msg, Wnd, Mine, Mine, PM_NOREMOVE));
  EXPECT_EQ(Msg.wParam, 1u);
  PostQuitMessage(7);
  EXPECT_TRUE(gwDrainMessages(Wnd, Mine, Mine, true));
  EXPECT_FALSE(PeekMessage(&Msg, Wnd, Mine, Mine, PM_NOREMOVE) && Msg.message == Mine);
  // The quit message met on the way is queued again, with its code.
  ASSERT_TRUE(PeekMessage(&Msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(Msg.message, UINT(WM_QUIT));
  EXPECT_EQ(Msg.wParam, 7u);
  EXPECT_FALSE(gwDrainMessages(Wnd, Mine, Mine, true));
}

namespace {
// A popup that claims every click that closes it.
class TClaimingPopup : public TgwCustomPopupWindow {
  GW_CLASS(TClaimingPopup, TgwCustomPopupWindow)

public:
  using TgwCustomPopupWindow::TgwCustomPopupWindow;
  bool OwnsMouseTarget(HWND, UINT, const TPoint&, TShiftState) override { return true; }
};
} // namespace

GW_DEFINE_CLASS(TClaimingPopup) {}

TEST_F(Popups, AClaimedClickClosesThePopupAndIsNotDeliveredUnlessOnTheOwner) {
  auto* Popup = new TClaimingPopup(Owner);
  Popup->SetTakesFocus(false);
  Popup->AnchorBounds = Owner->BoundsRect();
  Popup->FitsContent = false;
  Popup->SetBounds(0, 0, 100, 60);
  Popup->PopupFor(nullptr);
  Process();
  Click(Other, 10, 10);
  EXPECT_FALSE(gwIsPopupShown(Popup));
  EXPECT_EQ(Other->Presses, 0);
  EXPECT_FALSE(Popup->ClosedByOwnerClick());
  // On the owner the click still arrives, and the popup knows why it closed.
  Popup->PopupFor(nullptr);
  Process();
  Click(Owner, 10, 10);
  EXPECT_FALSE(gwIsPopupShown(Popup));
  EXPECT_TRUE(Popup->ClosedByOwnerClick());
  EXPECT_EQ(Owner->Presses, 1);
  delete Popup;
}
