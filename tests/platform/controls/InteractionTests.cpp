// Drag and drop, popup menus and shortcuts, hints on the virtual clock,
// timers, and controls and forms destroyed in any order and from inside
// their own events.

#include <vector>

#include "platform/classes/TypInfo.h"
#include "platform/controls/DragManager.h"
#include "platform/controls/HintWindow.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Timer.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/ImageLists.h"
#include "tests/support/FormsTestSupport.h"

namespace {

class Interaction : public FormsTest {
protected:
  std::vector<String> Log;
};

struct TDragLog {
  std::vector<String>* Log;
  bool Accept = true;
  static const char* StateName(TDragState S) {
    return S == dsDragEnter ? "enter" : S == dsDragMove ? "move" : "leave";
  }
  void Over(TObject* Sender, TObject* Source, Integer X, Integer Y, TDragState State,
            bool& Accepted) {
    Log->push_back(static_cast<TComponent*>(Sender)->Name() + " " + StateName(State) + " " +
                   static_cast<TComponent*>(Source)->Name() + " " + std::to_string(X) + "," +
                   std::to_string(Y));
    Accepted = Accept;
  }
  void Drop(TObject* Sender, TObject* Source, Integer X, Integer Y) {
    Log->push_back(static_cast<TComponent*>(Sender)->Name() + " drop " +
                   static_cast<TComponent*>(Source)->Name() + " " + std::to_string(X) + "," +
                   std::to_string(Y));
  }
  void End(TObject* Sender, TObject* Target, Integer, Integer) {
    Log->push_back(static_cast<TComponent*>(Sender)->Name() + " end " +
                   (Target ? static_cast<TComponent*>(Target)->Name() : String("nil")));
  }
};

TEST_F(Interaction, DragAndDropBetweenTwoControlsWithDragOverStates) {
  TForm* Form = NewForm();
  auto* Source = NewChild<TTestPanel>(Form, {10, 10, 60, 60});
  Source->SetName("Source");
  Source->SetDragMode(dmAutomatic);
  auto* Target = NewChild<TTestPanel>(Form, {200, 10, 260, 60});
  Target->SetName("Target");
  auto* Refuser = NewChild<TTestPanel>(Form, {100, 100, 150, 150});
  Refuser->SetName("Refuser");
  TDragLog Handler{&Log}, Refusing{&Log, false};
  Target->SetOnDragOver(TDragOverEvent(&Handler, &TDragLog::Over));
  Target->SetOnDragDrop(TDragDropEvent(&Handler, &TDragLog::Drop));
  Refuser->SetOnDragOver(TDragOverEvent(&Refusing, &TDragLog::Over));
  Source->SetOnEndDrag(TEndDragEvent(&Handler, &TDragLog::End));
  Mouse->SetDragImmediate(false);
  Form->Show();
  Process();
  MoveTo(Source, 5, 5);
  Headless::PressMouse();
  MoveTo(Source, 7, 6); // under the threshold
  EXPECT_FALSE(DragActive());
  MoveTo(Refuser, 10, 10);
  EXPECT_TRUE(DragActive());
  EXPECT_TRUE(Source->Dragging());
  EXPECT_EQ(StandardCursorId(GetCursor()), IDC_NO);
  MoveTo(Target, 10, 10);
  MoveTo(Target, 12, 14);
  EXPECT_EQ(GetCursor(), Screen->Cursors(crDrag));
  Headless::ReleaseMouse();
  EXPECT_FALSE(DragActive());
  const std::vector<String> Expected = {
      "Refuser enter Source 10,10", "Refuser leave Source 110,-80", "Target enter Source 10,10",
      "Target move Source 12,14",   "Target leave Source 12,14",    "Target drop Source 12,14",
      "Source end Target"};
  EXPECT_EQ(Log, Expected);
  // Esc cancels: the source hears of a drag that ended nowhere.
  Log.clear();
  MoveTo(Source, 5, 5);
  Headless::PressMouse();
  MoveTo(Target, 10, 10);
  Headless::PressKey(VK_ESCAPE);
  Headless::ReleaseMouse();
  EXPECT_EQ(Log, (std::vector<String>{"Target enter Source 10,10", "Target leave Source 10,10",
                                      "Source end nil"}));
}

TEST_F(Interaction, ADragWhoseSourceOrTargetIsFreedEndsCleanly) {
  TForm* Form = NewForm();
  auto* Source = NewChild<TTestPanel>(Form, {10, 10, 60, 60});
  Source->SetName("Source");
  auto* Target = NewChild<TTestPanel>(Form, {200, 10, 260, 60});
  Target->SetName("Target");
  struct THandlers {
    TControl** Doomed;
    void OverThenFree(TObject*, TObject*, Integer, Integer, TDragState State, bool& Accept) {
      Accept = true;
      if (State == dsDragMove) {
        delete *Doomed;
        *Doomed = nullptr;
      }
    }
  };
  TControl* DoomedTarget = Target;
  THandlers H{&DoomedTarget};
  Target->SetOnDragOver(TDragOverEvent(&H, &THandlers::OverThenFree));
  Form->Show();
  Process();
  MoveTo(Source, 5, 5);
  Source->BeginDrag(true);
  MoveTo(Form, 210, 20);
  MoveTo(Form, 212, 22); // the target frees itself while the drag is over it
  EXPECT_EQ(DoomedTarget, nullptr);
  Headless::ReleaseMouse();
  EXPECT_FALSE(DragActive());
  MoveTo(Source, 5, 5);
  Source->BeginDrag(true);
  delete Source; // the source goes mid-drag
  EXPECT_FALSE(DragActive());
  MoveTo(Form, 100, 100);
  Headless::ReleaseMouse();
}

class MenuTest : public Interaction {
protected:
  TPopupMenu* Menu = nullptr;
  struct TClicks {
    std::vector<String>* Log;
    void Click(TObject* Sender) { Log->push_back(static_cast<TMenuItem*>(Sender)->Caption()); }
  } Clicks{&Log};

  TMenuItem* AddItem(const String& Caption, TShortCut Key = 0) {
    auto* Item = new TMenuItem(Menu);
    Item->SetCaption(Caption);
    Item->SetShortCut(Key);
    Item->SetOnClick(TNotifyEvent(&Clicks, &TClicks::Click));
    Menu->Items()->Add(Item);
    return Item;
  }
  void SetUp() override {
    Menu = new TPopupMenu(Application);
    AddItem("&Open", TextToShortCut("Ctrl+O"));
    AddItem("-");
    AddItem("&Save", ShortCut(VK_F2, {ssShift}));
    AddItem("Close");
    ClearPopupCalls();
  }
};

TEST_F(MenuTest, APopupMenuIsChosenByKeyboardInItsOwnWindow) {
  TForm* Form = NewForm();
  Form->Show();
  Process();
  HWND MenuWindow = nullptr;
  Headless::WhenIdle([&] {
    MenuWindow = GetCapture();
    Headless::PressKey(VK_DOWN); // Open
    Headless::PressKey(VK_DOWN); // over the line to Save
  });
  Headless::WhenIdle([] { Headless::PressKey(VK_RETURN); });
  Menu->Popup(300, 200);
  EXPECT_EQ(Log, (std::vector<String>{"&Save"}));
  ASSERT_NE(MenuWindow, nullptr);
  EXPECT_FALSE(IsWindow(MenuWindow));
  // An accelerator letter chooses at once; Esc chooses nothing.
  Headless::WhenIdle([] { Headless::TypeText("o"); });
  Menu->Popup(300, 200);
  Headless::WhenIdle([] { Headless::PressKey(VK_ESCAPE); });
  Menu->Popup(300, 200);
  EXPECT_EQ(Log, (std::vector<String>{"&Save", "&Open"}));
  ASSERT_EQ(PopupCalls().size(), 3u);
  EXPECT_EQ(PopupCalls()[0].Point, (TPoint{300, 200}));
  // Accelerators of any script, matched without case; "&&" is no accelerator.
  AddItem("&Файл");
  Headless::WhenIdle([] { Headless::TypeText("ф"); });
  Menu->Popup(300, 200);
  EXPECT_EQ(Log.back(), "&Файл");
  ScriptPopupChoice({TPopupChoice::ByCaption, "ФАЙЛ"});
  Menu->Popup(300, 200);
  EXPECT_EQ(Log.size(), 4u);
  struct TAccelCase {
    TKeyChar Key;
    const char* Caption;
    bool Matches;
  };
  for (const TAccelCase& C :
       {TAccelCase{U'ф', "&Файл", true}, TAccelCase{U'Ф', "&файл", true},
        TAccelCase{U'а', "&Файл", false}, TAccelCase{U'ф', "&&Файл", false},
        TAccelCase{U'ж', "Ёж && &ёж", false}, TAccelCase{U'ё', "Ёж && &ёж", true}})
    EXPECT_EQ(IsAccel(C.Key, C.Caption), C.Matches) << C.Caption;
}

TEST_F(MenuTest, ScriptedChoicesAndTheContextMenuOfAControl) {
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {10, 10, 110, 110});
  Panel->SetPopupMenu(Menu);
  struct TOnPopup {
    std::vector<String>* Log;
    void Popup(TObject*) { Log->push_back("popup"); }
  } P{&Log};
  Menu->SetOnPopup(TNotifyEvent(&P, &TOnPopup::Popup));
  Form->Show();
  Process();
  ScriptPopupChoice({TPopupChoice::ByCaption, "Close"});
  MoveTo(Panel, 20, 30);
  Headless::PressMouse(1);
  Headless::ReleaseMouse(1); // the right button asks for the context menu
  EXPECT_EQ(Log, (std::vector<String>{"popup", "Close"}));
  EXPECT_EQ(Menu->PopupComponent(), Panel);
  ASSERT_EQ(PopupCalls().size(), 1u);
  EXPECT_EQ(PopupCalls()[0].Point, Panel->ClientToScreen({20, 30}));
  ScriptPopupChoice({TPopupChoice::ByIndex, "", 0, 0});
  ScriptPopupChoice({});
  Menu->Popup(0, 0);
  Menu->Popup(0, 0);
  EXPECT_EQ(Log, (std::vector<String>{"popup", "Close", "popup", "&Open", "popup"}));
  // A menu freed with its control leaves no dangling link.
  delete Menu;
  EXPECT_EQ(Panel->PopupMenu(), nullptr);
}

TEST_F(MenuTest, ShortcutsOfTheFocusedControlsMenuClickTheirItem) {
  EXPECT_EQ(ShortCut(VK_RETURN, {ssCtrl}), 16397);
  EXPECT_EQ(ShortCutToText(TextToShortCut("ctrl+shift+f5")), "Shift+Ctrl+F5");
  EXPECT_EQ(TextToShortCut("Ctrl+Nothing"), 0);
  EXPECT_TRUE(IsAccel('o', "&Open"));
  EXPECT_FALSE(IsAccel('p', "&Open"));
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {10, 10, 110, 110});
  Panel->SetTabStop(true);
  Form->SetPopupMenu(Menu); // found up the parent chain
  Form->Show();
  Process();
  Panel->SetFocus();
  Headless::WithKey(VK_CONTROL, [] { Headless::PressKey('O'); });
  Headless::WithKey(VK_SHIFT, [] { Headless::PressKey(VK_F2); });
  Headless::PressKey(VK_F2);
  EXPECT_EQ(Log, (std::vector<String>{"&Open", "&Save"}));
  Menu->Items()->Items(0)->SetEnabled(false);
  Headless::WithKey(VK_CONTROL, [] { Headless::PressKey('O'); });
  EXPECT_EQ(Log.size(), 2u);
}

TEST_F(Interaction, HintsShowAfterTheHintPauseAndHideAfterTheHidePause) {
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {10, 10, 110, 110});
  Panel->SetHint("Short text|The long text");
  Panel->SetShowHint(true);
  auto* Quiet = NewChild<TTestPanel>(Form, {200, 10, 260, 60});
  struct THints {
    std::vector<String>* Log;
    void OnHint(TObject*) { Log->push_back("hint: " + Application->Hint()); }
  } H{&Log};
  Application->SetOnHint(TNotifyEvent(&H, &THints::OnHint));
  Form->Show();
  Process();
  MoveTo(Panel, 20, 20);
  EXPECT_EQ(Log, (std::vector<String>{"hint: The long text"}));
  Headless::Advance(Application->HintPause() - 10);
  THintWindow* Hint = Application->HintWindow();
  EXPECT_TRUE(!Hint || !Hint->IsShowing());
  Headless::Advance(20);
  Hint = Application->HintWindow();
  ASSERT_NE(Hint, nullptr);
  EXPECT_TRUE(Hint->IsShowing());
  EXPECT_EQ(Hint->Caption(), "Short text");
  RECT R;
  GetWindowRect(Hint->Handle(), &R);
  const TPoint Cursor = At(Panel, 20, 20);
  EXPECT_EQ(R.Left, Cursor.X);
  EXPECT_GT(R.Top, Cursor.Y);
  EXPECT_EQ(Pixel(Hint, 1, 1), ColorToRGB(clInfoBk));
  Headless::Advance(Application->HintHidePause() + 10);
  EXPECT_FALSE(Hint->IsShowing());
  // A control without a hint shows none; a button press cancels a pending one.
  MoveTo(Quiet, 5, 5);
  Headless::Advance(Application->HintPause() + 10);
  EXPECT_FALSE(Hint->IsShowing());
  MoveTo(Panel, 30, 30);
  Headless::PressMouse();
  Headless::ReleaseMouse();
  Headless::Advance(Application->HintPause() + 10);
  EXPECT_FALSE(Hint->IsShowing());
}

TEST_F(Interaction, TheHintWindowMeasuresItsTextWithinAWidthLimit) {
  auto* Hint = new THintWindow(Application);
  const TRect One = Hint->CalcHintRect(1000, "one line", nullptr);
  const TRect Wrapped = Hint->CalcHintRect(60, "several words that must wrap", nullptr);
  EXPECT_GT(One.Width(), 20);
  EXPECT_LE(Wrapped.Width(), 60 + 6);
  EXPECT_GT(Wrapped.Height(), One.Height());
  Hint->ActivateHint({2000, 2000, 2000 + One.Width(), 2000 + One.Height()}, "one line");
  RECT R;
  GetWindowRect(Hint->Handle(), &R);
  EXPECT_EQ(R.Right, Screen->Width()); // kept on the desktop
  EXPECT_EQ(R.Bottom, Screen->Height());
  EXPECT_NE(GetActiveWindow(), Hint->Handle());
}

TEST_F(Interaction, TimersFireOnTheVirtualClockAndMayFreeThemselves) {
  auto* Timer = new TTimer(Application);
  struct TTicks {
    int Count = 0;
    TTimer* Timer;
    void Tick(TObject*) {
      if (++Count == 3) delete Timer;
    }
  } T{0, Timer};
  Timer->SetInterval(100);
  Timer->SetOnTimer(TNotifyEvent(&T, &TTicks::Tick));
  Headless::Advance(250);
  EXPECT_EQ(T.Count, 2);
  Timer->SetEnabled(false);
  Headless::Advance(500);
  EXPECT_EQ(T.Count, 2);
  Timer->SetEnabled(true);
  Headless::Advance(1000);
  EXPECT_EQ(T.Count, 3); // freed itself on the third
}

TEST_F(Interaction, ControlsAndFormsFreedInAnyOrderAndFromTheirOwnEvents) {
  // A form freed from its child's click, a child freed from its own click,
  // a parent freed from its child's mouse-down, and the forms left to the
  // application in any order.
  struct TFreer {
    TObject* Victim = nullptr;
    void Free(TObject*) { delete Victim; }
    void FreeOnDown(TObject*, TMouseButton, TShiftState, Integer, Integer) { delete Victim; }
  };
  TForm* First = NewForm(10, 10, 200, 200);
  auto* Self = NewChild<TTestPanel>(First, {10, 10, 60, 60});
  auto* Outer = NewChild<TTestPanel>(First, {80, 10, 180, 110});
  auto* Inner = NewChild<TTestPanel>(Outer, {10, 10, 50, 50});
  Inner->SetTabStop(true);
  TFreer FreeSelf{Self}, FreeOuter{Outer}, FreeForm;
  Self->SetOnClick(TNotifyEvent(&FreeSelf, &TFreer::Free));
  Inner->SetOnMouseDown(TMouseEvent(&FreeOuter, &TFreer::FreeOnDown));
  First->Show();
  Process();
  Inner->SetFocus();
  Click(Self, 5, 5);
  EXPECT_EQ(First->ControlCount(), 1);
  Click(Inner, 5, 5);
  EXPECT_EQ(First->ControlCount(), 0);
  EXPECT_EQ(First->ActiveControl(), nullptr);
  TForm* Second = NewForm(300, 10, 200, 200);
  auto* Closer = NewChild<TTestPanel>(Second, {10, 10, 60, 60});
  FreeForm.Victim = Second;
  Closer->SetOnClick(TNotifyEvent(&FreeForm, &TFreer::Free));
  Second->Show();
  Process();
  Click(Closer, 5, 5);
  EXPECT_EQ(Screen->FormCount(), 1);
  // A form freed from its OnClose and OnDestroy handlers that touch their controls.
  TForm* Third = NewForm(300, 300, 200, 200);
  auto* Kept = NewChild<TTestPanel>(Third, {0, 0, 10, 10});
  struct TCloser {
    TForm* Form;
    TTestPanel* Kept;
    void Close(TObject*, TCloseAction& A) { A = caFree; }
    void Destroy(TObject*) { Kept->SetCaption("still here"); }
  } C{Third, Kept};
  Third->SetOnClose(TCloseEvent(&C, &TCloser::Close));
  Third->SetOnDestroy(TNotifyEvent(&C, &TCloser::Destroy));
  Third->Show();
  Process();
  Third->Close();
  Process();
  EXPECT_EQ(Screen->FormCount(), 1);
  // A panel owned by one form and parented on another: either may go first.
  TForm* Owner = NewForm();
  TForm* Host = NewForm();
  auto* Guest = new TTestPanel(Owner);
  Guest->SetParent(Host);
  Host->Show();
  Process();
  delete Owner; // frees the guest, which leaves its host
  EXPECT_EQ(Host->ControlCount(), 0);
  auto* Guest2 = new TTestPanel(Host);
  TForm* Owner2 = NewForm();
  Guest2->SetParent(Owner2);
  delete Owner2; // the parent frees its child, the owner forgets it
  EXPECT_EQ(Host->ComponentCount(), 0);
}

} // namespace

namespace {

// A source whose drag shows a red square.
class TImageSource : public TTestPanel {
  GW_CLASS(TImageSource, TTestPanel)

public:
  explicit TImageSource(TComponent* AOwner) : TTestPanel(AOwner), FImages(16, 16) {
    TBitmap Square;
    Square.SetSize(16, 16);
    Square.Canvas()->Brush()->SetColor(clRed);
    Square.Canvas()->FillRect({0, 0, 16, 16});
    FImages.Add(&Square, nullptr);
  }
  TDragImageList* GetDragImages() override { return &FImages; }

private:
  TImageList FImages;
};

} // namespace

GW_DEFINE_CLASS(TImageSource) {}

namespace {

TEST_F(Interaction, TheDragImageFollowsThePointerOverControlsThatShowIt) {
  TForm* Form = NewForm();
  auto* Source = NewChild<TImageSource>(Form, {10, 10, 60, 60});
  auto* Shows = NewChild<TTestPanel>(Form, {100, 10, 200, 110});
  Shows->SetControlStyle(Shows->ControlStyle() + TControlStyle{csDisplayDragImage});
  auto* Plain = NewChild<TTestPanel>(Form, {250, 10, 300, 60});
  Form->Show();
  Process();
  MoveTo(Source, 5, 5);
  Source->BeginDrag(true);
  EXPECT_EQ(DragImageWindow(), nullptr);
  MoveTo(Shows, 20, 30);
  ASSERT_NE(DragImageWindow(), nullptr);
  RECT R;
  GetWindowRect(DragImageWindow(), &R);
  EXPECT_EQ(R.TopLeft(), At(Shows, 20, 30));
  EXPECT_EQ(Pixel(Shows, 25, 35), ColorToRGB(clRed));
  EXPECT_EQ(FindDragTarget(At(Shows, 25, 35), false), Shows); // the image is not hit
  HideDragImage();
  EXPECT_EQ(DragImageWindow(), nullptr);
  ShowDragImage();
  EXPECT_NE(DragImageWindow(), nullptr);
  MoveTo(Plain, 5, 5);
  EXPECT_EQ(DragImageWindow(), nullptr);
  Headless::ReleaseMouse();
  EXPECT_FALSE(DragActive());
}

} // namespace

namespace {

// Each way a form's own event can free it; the loop must go on unharmed.
TEST_F(Interaction, AFormFreedFromAnyOfItsEventsLeavesNothingBehind) {
  struct TKiller {
    TForm* Form = nullptr;
    void Notify(TObject*) { FreeNow(); }
    void Key(TObject*, Word&, TShiftState) { FreeNow(); }
    void Char(TObject*, TKeyChar&) { FreeNow(); }
    void Move(TObject*, TShiftState, Integer, Integer) { FreeNow(); }
    void Mouse(TObject*, TMouseButton, TShiftState, Integer, Integer) { FreeNow(); }
    void Resize(TObject*) { FreeNow(); }
    void FreeNow() {
      delete Form;
      Form = nullptr;
    }
  };
  enum TWay {
    OnShow,
    OnActivate,
    OnEnter,
    OnKeyDown,
    OnKeyPress,
    OnMouseMove,
    OnMouseUp,
    OnResize,
    MenuItem
  };
  for (TWay Way : {OnShow, OnActivate, OnEnter, OnKeyDown, OnKeyPress, OnMouseMove, OnMouseUp,
                   OnResize, MenuItem}) {
    SCOPED_TRACE(int(Way));
    TKiller K;
    K.Form = NewForm();
    auto* Panel = NewChild<TTestPanel>(K.Form, {10, 10, 100, 100});
    Panel->SetTabStop(true);
    auto* Menu = new TPopupMenu(K.Form);
    auto* Item = new TMenuItem(K.Form);
    Item->SetShortCut(ShortCut('K', {ssCtrl}));
    Menu->Items()->Add(Item);
    K.Form->SetPopupMenu(Menu);
    switch (Way) {
    case OnShow:
      K.Form->SetOnShow(TNotifyEvent(&K, &TKiller::Notify));
      break;
    case OnActivate:
      K.Form->SetOnActivate(TNotifyEvent(&K, &TKiller::Notify));
      break;
    case OnEnter:
      Panel->SetOnEnter(TNotifyEvent(&K, &TKiller::Notify));
      break;
    case OnKeyDown:
      Panel->SetOnKeyDown(TKeyEvent(&K, &TKiller::Key));
      break;
    case OnKeyPress:
      Panel->SetOnKeyPress(TKeyPressEvent(&K, &TKiller::Char));
      break;
    case OnMouseMove:
      Panel->SetOnMouseMove(TMouseMoveEvent(&K, &TKiller::Move));
      break;
    case OnMouseUp:
      Panel->SetOnMouseUp(TMouseEvent(&K, &TKiller::Mouse));
      break;
    case OnResize:
      Panel->SetOnResize(TNotifyEvent(&K, &TKiller::Resize));
      break;
    case MenuItem:
      Item->SetOnClick(TNotifyEvent(&K, &TKiller::Notify));
      break;
    }
    K.Form->Show();
    Process();
    if (K.Form) {
      MoveTo(Panel, 5, 5);
      if (K.Form) Panel->SetFocus();
    }
    if (K.Form) Headless::PressKey('A');
    if (K.Form) Click(Panel, 6, 6);
    if (K.Form) Headless::WithKey(VK_CONTROL, [] { Headless::PressKey('K'); });
    if (K.Form) Panel->SetWidth(50);
    EXPECT_EQ(K.Form, nullptr);
    EXPECT_EQ(Screen->FormCount(), 0);
    Process();
  }
}

} // namespace

namespace {

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheirHandlers) {
  struct TOwnerDraw {
    std::vector<String>* Log;
    void Measure(TObject*, TCanvas*, Integer& Width, Integer& Height) {
      Width = 150;
      Height = 30;
    }
    void Draw(TObject* Sender, TCanvas* C, TRect R, bool Selected) {
      Log->push_back(static_cast<TMenuItem*>(Sender)->Caption() + (Selected ? " hot" : ""));
      C->Brush()->SetColor(Selected ? clLime : clGreen);
      C->FillRect(R);
    }
  } Drawer{&Log};
  Menu->SetOwnerDraw(true);
  TMenuItem* Open = Menu->Items()->Items(0);
  Open->SetOnMeasureItem(TMenuMeasureItemEvent(&Drawer, &TOwnerDraw::Measure));
  Open->SetOnDrawItem(TMenuDrawItemEvent(&Drawer, &TOwnerDraw::Draw));
  TForm* Form = NewForm(); // the keys go to the focused window first
  Form->Show();
  Process();
  RECT R{};
  COLORREF First = 0, Hot = 0;
  Headless::WhenIdle([&] {
    Headless::ProcessMessages();
    GetWindowRect(GetCapture(), &R);
    First = Headless::ScreenPixel(R.Left + 10, R.Top + 15);
    Headless::PressKey(VK_DOWN);
    Hot = Headless::ScreenPixel(R.Left + 10, R.Top + 15);
    Headless::PressKey(VK_ESCAPE);
  });
  Menu->Popup(100, 100);
  EXPECT_EQ(First, ColorToRGB(clGreen));
  EXPECT_EQ(Hot, ColorToRGB(clLime));
  EXPECT_GE(R.Right - R.Left, 150);
  ASSERT_GE(Log.size(), 2u);
  EXPECT_EQ(Log.front(), "&Open");
  EXPECT_EQ(Log.back(), "&Open hot");
}

TEST_F(MenuTest, AnItemsBitmapIsDrawnMaskedInTheImageColumnAndGreyedWhenDisabled) {
  // Red with a lime left column: the bottom-left pixel makes lime transparent.
  TBitmap Source(16, 16);
  Source.Canvas()->Brush()->SetColor(clRed);
  Source.Canvas()->FillRect({0, 0, 16, 16});
  Source.Canvas()->Brush()->SetColor(clLime);
  Source.Canvas()->FillRect({0, 0, 1, 16});
  TMenuItem* Open = Menu->Items()->Items(0);
  Open->SetBitmap(&Source);
  Source.Canvas()->Brush()->SetColor(clBlue); // the item keeps its own copy
  Source.Canvas()->FillRect({0, 0, 16, 16});
  TForm* Form = NewForm();
  Form->Show();
  Process();
  struct TLook {
    COLORREF Middle, Corner;
  };
  auto PopupLook = [&] {
    TLook Look{};
    Headless::WhenIdle([&] {
      Headless::ProcessMessages();
      RECT R{};
      GetWindowRect(GetCapture(), &R);
      // Client (10, 12) and (2, 12): the middle and the left column of the first item's image.
      Look.Middle = Headless::ScreenPixel(R.Left + 11, R.Top + 13);
      Look.Corner = Headless::ScreenPixel(R.Left + 3, R.Top + 13);
      Headless::PressKey(VK_ESCAPE);
    });
    Menu->Popup(100, 100);
    return Look;
  };
  const TLook Enabled = PopupLook();
  EXPECT_EQ(Enabled.Middle, ColorToRGB(clRed));
  EXPECT_EQ(Enabled.Corner, ColorToRGB(clMenu));
  Open->SetEnabled(false);
  const TLook Disabled = PopupLook();
  EXPECT_NE(Disabled.Middle, ColorToRGB(clRed));
  EXPECT_EQ(GetRValue(Disabled.Middle), GetGValue(Disabled.Middle));
  EXPECT_EQ(GetGValue(Disabled.Middle), GetBValue(Disabled.Middle));
  EXPECT_TRUE(Open->HasBitmap());
  EXPECT_EQ(Open->Bitmap()->Height(), 16);
}

} // namespace

namespace {

TEST_F(MenuTest, SubMenusOpenToTheRightAndAChoiceDeepInsideIsClicked) {
  TForm* Form = NewForm();
  Form->Show();
  Process();
  TMenuItem* More = AddItem("More");
  auto* Deep = new TMenuItem(Menu);
  Deep->SetCaption("Deep");
  Deep->SetOnClick(TNotifyEvent(&Clicks, &TClicks::Click));
  More->Add(Deep);
  HWND Outer = nullptr, Inner = nullptr;
  Headless::WhenIdle([&] {
    Outer = GetCapture();
    Headless::PressKey(VK_UP); // from the top to the last item: More
    Headless::PressKey(VK_RIGHT);
  });
  Headless::WhenIdle([&] {
    Inner = GetCapture();
    Headless::PressKey(VK_LEFT); // back out to the first level
  });
  Headless::WhenIdle([] { Headless::PressKey(VK_RETURN); }); // opens it again
  Headless::WhenIdle([] {
    Headless::PressKey(VK_DOWN);
    Headless::PressKey(VK_RETURN);
  });
  Menu->Popup(100, 100);
  EXPECT_EQ(Log, (std::vector<String>{"Deep"}));
  ASSERT_NE(Inner, nullptr);
  EXPECT_NE(Inner, Outer);
  EXPECT_FALSE(IsWindow(Inner));
}

} // namespace
