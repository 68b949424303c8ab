// Controls on the headless screen: alignment, anchors, constraints, handles
// made again, painting, inherited colours and fonts, pointer crossings,
// reflected notices.

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/classes/TypInfo.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/ListBoxes.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/windows/ObjectInstances.h"
#include "tests/support/FormsTestSupport.h"

namespace {

class Controls : public FormsTest {
protected:
  // The standard controls whose class leaves its erase, frame and paint to
  // the default handling.
  struct TStandardControl {
    const char* Name;
    TWinControl* (*Make)(TForm* Form, TRect Place);
    bool FillsClientAnyway; // opaque or not, as a plain list box
    bool Framed;
  };
  template <class T> static TWinControl* Make(TForm* Form, TRect Place) {
    return NewChild<T>(Form, Place);
  }
  static constexpr TStandardControl StandardControls[] = {
      {"TEdit", &Make<TEdit>, false, true},
      {"TMemo", &Make<TMemo>, false, true},
      {"TButton", &Make<TButton>, false, false},
      {"TCheckBox", &Make<TCheckBox>, false, false},
      {"TRadioButton", &Make<TRadioButton>, false, false},
      {"TPanel", &Make<TPanel>, false, false},
      {"TListBox", &Make<TListBox>, true, true},
  };
  // Every window of the form invalidated and painted in one walk.
  static void RepaintAll(TForm* Form, UINT MoreFlags = 0) {
    RedrawWindow(Form->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | MoreFlags);
    Process();
  }
};

TEST_F(Controls, AlignedChildrenFollowTheParentsClientAreaOnResize) {
  TForm* Form = NewForm();
  Form->SetClientWidth(300);
  Form->SetClientHeight(200);
  auto* Top = NewChild<TTestPanel>(Form, {0, 0, 10, 40});
  Top->SetAlign(alTop);
  auto* Bottom = NewChild<TTestPanel>(Form, {0, 0, 10, 30});
  Bottom->SetAlign(alBottom);
  auto* Left = NewChild<TTestPanel>(Form, {0, 0, 50, 10});
  Left->SetAlign(alLeft);
  auto* Right = NewChild<TTestPanel>(Form, {0, 0, 60, 10});
  Right->SetAlign(alRight);
  auto* Client = NewChild<TTestPanel>(Form, {0, 0, 10, 10});
  Client->SetAlign(alClient);
  Form->Show();
  Process();
  struct TCase {
    Integer ClientWidth, ClientHeight;
  };
  for (TCase Size : {TCase{300, 200}, TCase{500, 260}, TCase{200, 120}}) {
    Form->SetClientWidth(Size.ClientWidth);
    Form->SetClientHeight(Size.ClientHeight);
    Process();
    SCOPED_TRACE(Size.ClientWidth);
    const Integer W = Size.ClientWidth, H = Size.ClientHeight;
    EXPECT_EQ(Top->BoundsRect(), (TRect{0, 0, W, 40}));
    EXPECT_EQ(Bottom->BoundsRect(), (TRect{0, H - 30, W, H}));
    EXPECT_EQ(Left->BoundsRect(), (TRect{0, 40, 50, H - 30}));
    EXPECT_EQ(Right->BoundsRect(), (TRect{W - 60, 40, W, H - 30}));
    EXPECT_EQ(Client->BoundsRect(), (TRect{50, 40, W - 60, H - 30}));
    // The windows agree with the controls.
    RECT R;
    GetClientRect(Client->Handle(), &R);
    EXPECT_EQ(R.Width(), W - 110);
  }
}

TEST_F(Controls, AnchorsKeepTheirDistancesAndCentredControlsStayCentred) {
  TForm* Form = NewForm();
  Form->SetClientWidth(300);
  Form->SetClientHeight(200);
  auto* RightBottom = NewChild<TTestPanel>(Form, {240, 150, 290, 190});
  RightBottom->SetAnchors({akRight, akBottom});
  auto* Stretch = NewChild<TTestPanel>(Form, {10, 10, 290, 30});
  Stretch->SetAnchors({akLeft, akTop, akRight});
  auto* Centre = NewChild<TTestPanel>(Form, {125, 75, 175, 125});
  Centre->SetAnchors({});
  Form->Show();
  Form->SetClientWidth(400);
  Form->SetClientHeight(300);
  Process();
  EXPECT_EQ(RightBottom->BoundsRect(), (TRect{340, 250, 390, 290}));
  EXPECT_EQ(Stretch->BoundsRect(), (TRect{10, 10, 390, 30}));
  EXPECT_EQ(Centre->BoundsRect(), (TRect{175, 125, 225, 175}));
}

TEST_F(Controls, ConstraintsLimitEverySizeChange) {
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {0, 0, 100, 100});
  Panel->Constraints()->SetMinWidth(40);
  Panel->Constraints()->SetMaxWidth(120);
  Panel->Constraints()->SetMaxHeight(80);
  EXPECT_EQ(Panel->Height(), 80); // applied at once
  Panel->SetWidth(10);
  EXPECT_EQ(Panel->Width(), 40);
  Panel->SetWidth(500);
  EXPECT_EQ(Panel->Width(), 120);
  // Alignment obeys them too.
  Panel->SetAlign(alClient);
  Form->Show();
  Process();
  EXPECT_EQ(Panel->Width(), 120);
  EXPECT_EQ(Panel->Height(), 80);
  Form->Constraints()->SetMinWidth(250);
  Form->SetWidth(100);
  EXPECT_EQ(Form->Width(), 250);
}

TEST_F(Controls, RecreatingTheWindowKeepsTheControlsState) {
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {10, 20, 110, 70});
  Panel->SetCaption("Kept");
  Panel->SetTabStop(true);
  auto* Inner = NewChild<TTestPanel>(Panel, {5, 5, 25, 25});
  Inner->SetEnabled(false);
  Form->Show();
  Process();
  Panel->SetFocus();
  const HWND OldPanel = Panel->Handle(), OldInner = Inner->Handle();
  Panel->RecreateWnd();
  ASSERT_TRUE(Panel->HandleAllocated());
  EXPECT_FALSE(IsWindow(OldPanel));
  EXPECT_FALSE(IsWindow(OldInner));
  char Text[16] = {};
  GetWindowText(Panel->Handle(), Text, sizeof Text);
  EXPECT_STREQ(Text, "Kept");
  EXPECT_TRUE(IsWindowVisible(Panel->Handle()));
  EXPECT_TRUE(IsWindowVisible(Inner->Handle()));
  EXPECT_FALSE(IsWindowEnabled(Inner->Handle()));
  EXPECT_EQ(GetParent(Inner->Handle()), Panel->Handle());
  EXPECT_TRUE(GetWindowLong(Panel->Handle(), GWL_STYLE) & LONG(WS_TABSTOP));
  EXPECT_TRUE(Panel->Focused());
  RECT R;
  GetWindowRect(Panel->Handle(), &R);
  EXPECT_EQ(Panel->ClientToScreen({0, 0}), R.TopLeft());
  EXPECT_EQ(Panel->BoundsRect(), (TRect{10, 20, 110, 70}));
  // A style change recreates a form's window.
  const HWND OldForm = Form->Handle();
  Form->SetBorderStyle(bsDialog);
  EXPECT_NE(Form->Handle(), OldForm);
  EXPECT_TRUE(IsWindowVisible(Form->Handle()));
}

TEST_F(Controls, HandlesAreMadeOnlyWhenNeeded) {
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {0, 0, 10, 10});
  EXPECT_FALSE(Panel->HandleAllocated());
  EXPECT_FALSE(Form->HandleAllocated());
  Panel->Handle(); // the parent's comes first
  EXPECT_TRUE(Form->HandleAllocated());
  EXPECT_FALSE(IsWindowVisible(Form->Handle()));
  auto* Orphan = new TTestPanel(Form);
  EXPECT_THROW(Orphan->Handle(), EInvalidOperation);
  // A window of anyone's can be a parent.
  Form->Show();
  Orphan->SetParentWindow(Form->Handle());
  EXPECT_EQ(GetParent(Orphan->Handle()), Form->Handle());
  EXPECT_TRUE(IsWindowVisible(Orphan->Handle()));
  delete Orphan;
}

TEST_F(Controls, AFormCanBeHostedInsideAnotherAndReturnToTheDesktop) {
  TForm* Host = NewForm();
  auto* Panel = NewChild<TTestPanel>(Host, {10, 10, 210, 160});
  TForm* Guest = NewForm(0, 0, 100, 80);
  Guest->SetBorderStyle(bsNone);
  auto* Inside = NewChild<TTestPanel>(Guest, {0, 0, 20, 20});
  Inside->SetColor(clRed);
  Host->Show();
  Guest->SetParent(Panel);
  Guest->SetBounds(30, 40, 100, 80);
  Guest->Show();
  Process();
  EXPECT_TRUE(GetWindowLong(Guest->Handle(), GWL_STYLE) & LONG(WS_CHILD));
  EXPECT_EQ(GetParent(Guest->Handle()), Panel->Handle());
  EXPECT_EQ(Pixel(Panel, 35, 45), ColorToRGB(clRed));
  Guest->SetParent(nullptr);
  Process();
  ASSERT_TRUE(Guest->HandleAllocated());
  EXPECT_FALSE(GetWindowLong(Guest->Handle(), GWL_STYLE) & LONG(WS_CHILD));
  EXPECT_TRUE(IsWindowVisible(Guest->Handle()));
  EXPECT_EQ(Panel->ControlCount(), 0);
}

TEST_F(Controls, GraphicChildrenArePaintedByTheirParentAndControlsPaintTheirColour) {
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {10, 10, 110, 110});
  Panel->SetColor(clBlue);
  auto* Shape = NewChild<TTestShape>(Panel, {20, 20, 40, 40});
  Shape->SetColor(clRed);
  Form->Show();
  EXPECT_EQ(Pixel(Panel, 5, 5), ColorToRGB(clBlue));
  EXPECT_EQ(Pixel(Panel, 25, 25), ColorToRGB(clRed));
  EXPECT_EQ(Pixel(Form, 200, 200), ColorToRGB(clBtnFace));
  Shape->SetColor(clLime);
  EXPECT_EQ(Pixel(Panel, 25, 25), ColorToRGB(clLime));
  Shape->Hide();
  EXPECT_EQ(Pixel(Panel, 25, 25), ColorToRGB(clBlue));
  // Painted through a buffer, the same.
  Panel->SetDoubleBuffered(true);
  Shape->Show();
  Panel->Invalidate();
  EXPECT_EQ(Pixel(Panel, 5, 5), ColorToRGB(clBlue));
  EXPECT_EQ(Pixel(Panel, 25, 25), ColorToRGB(clLime));
}

// A parent paints its graphic children from a list it keeps while none
// comes, goes or changes places: overlapping shapes restacked, added,
// deleted, hidden, shown and taken away and back, with a window among them,
// show every pixel as a walk of the children in their order gives it.
TEST_F(Controls, OverlappingGraphicChildrenShowInTheirOrderThroughEveryChange) {
  TForm* Form = NewForm();
  constexpr Integer Width = 48, Height = 32;
  auto* Panel = NewChild<TTestPanel>(Form, {10, 10, 10 + Width, 10 + Height});
  Panel->SetColor(clBlue);
  const TRect WindowPlace{36, 22, 46, 30};
  auto* Window = NewChild<TTestPanel>(Panel, WindowPlace);
  Window->SetColor(clYellow);
  std::mt19937 Random(61);
  const auto Pick = [&](Integer N) { return Integer(Random() % unsigned(N)); };
  std::vector<TControl*> Order{Window}; // the panel's children, back to front
  Integer Made = 0;
  const auto Make = [&] {
    const Integer L = Pick(Width - 4), T = Pick(Height - 4);
    auto* Shape = NewChild<TTestShape>(Panel, {L, T, L + 4 + Pick(20), T + 4 + Pick(14)});
    ++Made;
    Shape->SetColor(TColor(RGB((Made * 53) & 0xFF, (Made * 97) & 0xFF, 0x80)));
    Order.push_back(Shape);
  };
  for (int I = 0; I < 6; ++I)
    Make();
  Form->Show();
  for (int Step = 0; Step < 60; ++Step) {
    SCOPED_TRACE(Step);
    TControl* C = Order[std::size_t(Pick(Integer(Order.size())))];
    const bool IsShape = C != Window;
    switch (Pick(6)) {
    case 0:
      C->BringToFront();
      std::erase(Order, C);
      Order.push_back(C);
      break;
    case 1:
      C->SendToBack();
      std::erase(Order, C);
      Order.insert(Order.begin(), C);
      break;
    case 2:
      Make();
      break;
    case 3:
      if (!IsShape || Order.size() < 4) break;
      std::erase(Order, C);
      delete C;
      break;
    case 4:
      if (IsShape) C->SetVisible(!C->Visible());
      break;
    case 5:
      if (!IsShape) break;
      C->SetParent(Form);
      C->SetParent(Panel);
      std::erase(Order, C);
      Order.push_back(C);
      break;
    }
    Panel->Invalidate();
    Integer Wrong = 0;
    for (Integer Y = 0; Y < Height; ++Y)
      for (Integer X = 0; X < Width; ++X) {
        TColor Expected = clBlue;
        for (TControl* Child : Order)
          if (Child != Window && Child->Visible() && X >= Child->Left() &&
              X < Child->Left() + Child->Width() && Y >= Child->Top() &&
              Y < Child->Top() + Child->Height())
            Expected = Child->Color();
        if (X >= WindowPlace.Left && X < WindowPlace.Right && Y >= WindowPlace.Top &&
            Y < WindowPlace.Bottom)
          Expected = clYellow;
        Wrong += Pixel(Panel, X, Y) != ColorToRGB(Expected);
      }
    ASSERT_EQ(Wrong, 0);
  }
}

// A windowed control that only erases (no painting of its own).
class TPlainWindow : public TWinControl {
  GW_CLASS(TPlainWindow, TWinControl)

public:
  using TWinControl::TWinControl;
};

} // namespace

GW_DEFINE_CLASS(TPlainWindow) {}

namespace {

TEST_F(Controls, ABufferedOrParentBackgroundControlErasesWithTheRightColour) {
  TForm* Form = NewForm();
  Form->SetColor(clYellow);
  auto* Plain = NewChild<TPlainWindow>(Form, {10, 10, 60, 60});
  Plain->SetColor(clAqua);
  auto* Through = NewChild<TPlainWindow>(Form, {100, 10, 160, 60});
  Through->SetColor(clAqua);
  Through->SetParentBackground(true);
  Form->Show();
  EXPECT_EQ(Pixel(Plain, 5, 5), ColorToRGB(clAqua));
  EXPECT_EQ(Pixel(Through, 5, 5), ColorToRGB(clYellow));
  Plain->SetDoubleBuffered(true);
  Plain->SetColor(clFuchsia);
  EXPECT_EQ(Pixel(Plain, 5, 5), ColorToRGB(clFuchsia));
}

TEST_F(Controls, ChildrenFollowTheParentsColourAndFontUntilGivenTheirOwn) {
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {0, 0, 50, 50});
  auto* Shape = NewChild<TTestShape>(Panel, {0, 0, 10, 10});
  Panel->SetColor(clYellow);
  EXPECT_EQ(Shape->Color(), clYellow);
  EXPECT_TRUE(Shape->ParentColor());
  Panel->Font()->SetHeight(-20);
  EXPECT_EQ(Shape->Font()->Height(), -20);
  Shape->SetColor(clRed);
  Shape->Font()->SetHeight(-9);
  Panel->SetColor(clGreen);
  Panel->Font()->SetHeight(-30);
  EXPECT_EQ(Shape->Color(), clRed);
  EXPECT_EQ(Shape->Font()->Height(), -9);
  EXPECT_FALSE(Shape->ParentColor());
  EXPECT_FALSE(Shape->ParentFont());
  Shape->SetParentColor(true);
  EXPECT_EQ(Shape->Color(), clGreen);
  Panel->SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(Shape->BiDiMode(), bdRightToLeft);
  EXPECT_EQ(Shape->DrawTextBiDiModeFlags(0), 0x2 | 0x20000); // right aligned, right-to-left reading
}

// Notes the canvas font each paint starts with, then changes it.
class TFontProbe : public TCustomControl {
  GW_CLASS(TFontProbe, TCustomControl)

public:
  using TCustomControl::TCustomControl;
  struct TSeen {
    Integer Height;
    TColor Color;
    TFontStyles Style;
    Integer PixelsPerInch;
  };
  std::vector<TSeen> Seen;

protected:
  void Paint() override {
    TFont* Font = Canvas()->Font();
    Seen.push_back({Font->Height(), Font->Color(), Font->Style(), Font->PixelsPerInch()});
    Font->SetStyle({fsBold});
    Font->SetColor(clLime);
  }
};

} // namespace

GW_DEFINE_CLASS(TFontProbe) {}

namespace {

TEST_F(Controls, EachPaintStartsWithTheControlsFont) {
  TForm* Form = NewForm();
  auto* Probe = NewChild<TFontProbe>(Form, {0, 0, 40, 20});
  Form->Show();
  Probe->Font()->SetHeight(-12);
  Probe->Font()->SetColor(clNavy);
  const struct {
    const char* Step;
    std::function<void()> Change;
    Integer Height;
    TColor Color;
    Integer PixelsPerInch = 96;
  } Cases[] = {
      {"first", [] {}, -12, clNavy},
      {"unchanged", [] {}, -12, clNavy},
      {"colour", [&] { Probe->Font()->SetColor(clMaroon); }, -12, clMaroon},
      {"height", [&] { Probe->Font()->SetHeight(-20); }, -20, clMaroon},
      {"the same font assigned", [&] { Probe->Font()->Assign(Probe->Font()); }, -20, clMaroon},
      {"pixels per inch", [&] { Probe->Font()->SetPixelsPerInch(120); }, -20, clMaroon, 120},
      {"the parent's font taken",
       [&] {
         Form->Font()->SetHeight(-15);
         Form->Font()->SetColor(clTeal);
         Probe->SetParentFont(true);
       },
       -15, clTeal},
      {"the parent's font changed", [&] { Form->Font()->SetColor(clOlive); }, -15, clOlive},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Step);
    Case.Change();
    Probe->Seen.clear();
    Probe->Invalidate();
    Headless::ProcessMessages();
    ASSERT_EQ(Probe->Seen.size(), 1u);
    EXPECT_EQ(Probe->Seen[0].Height, Case.Height);
    EXPECT_EQ(Probe->Seen[0].Color, Case.Color);
    EXPECT_EQ(Probe->Seen[0].PixelsPerInch, Case.PixelsPerInch);
    EXPECT_TRUE(Probe->Seen[0].Style.Empty());
  }
}

// Records the framework notices a control's WindowProc sees, then passes them on.
struct TRecorder {
  TControl* Control;
  TWndMethod Old;
  std::vector<std::pair<UINT, LPARAM>>* Log;
  void Proc(TMessage& Message) {
    if (Message.Msg == CM_MOUSEENTER || Message.Msg == CM_MOUSELEAVE)
      Log->push_back({Message.Msg, Message.LParam});
    Old(Message);
  }
  void Hook() {
    Old = Control->WindowProc();
    Control->SetWindowProc(TWndMethod(this, &TRecorder::Proc));
  }
};

TEST_F(Controls, PointerCrossingsTellTheControlAndItsParentsWhichControl) {
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {10, 10, 110, 110});
  auto* Shape = NewChild<TTestShape>(Panel, {20, 20, 40, 40});
  Form->Show();
  Process();
  std::vector<std::pair<UINT, LPARAM>> PanelLog, ShapeLog;
  TRecorder PanelRec{Panel, {}, &PanelLog}, ShapeRec{Shape, {}, &ShapeLog};
  PanelRec.Hook();
  ShapeRec.Hook();
  int Enters = 0, Leaves = 0;
  struct THandlers {
    int *Enters, *Leaves;
    void Enter(TObject*) { ++*Enters; }
    void Leave(TObject*) { ++*Leaves; }
  } H{&Enters, &Leaves};
  Shape->SetOnMouseEnter(TNotifyEvent(&H, &THandlers::Enter));
  Shape->SetOnMouseLeave(TNotifyEvent(&H, &THandlers::Leave));
  MoveTo(Panel, 5, 5);
  MoveTo(Panel, 25, 25);
  MoveTo(Panel, 80, 80);
  MoveTo(Form, 300, 250);
  const std::vector<std::pair<UINT, LPARAM>> ExpectedShape = {{CM_MOUSEENTER, 0},
                                                              {CM_MOUSELEAVE, 0}};
  EXPECT_EQ(ShapeLog, ExpectedShape);
  const std::vector<std::pair<UINT, LPARAM>> ExpectedPanel = {{CM_MOUSEENTER, 0},
                                                              {CM_MOUSELEAVE, 0},
                                                              {CM_MOUSEENTER, LPARAM(Shape)},
                                                              {CM_MOUSELEAVE, LPARAM(Shape)},
                                                              {CM_MOUSEENTER, 0},
                                                              {CM_MOUSELEAVE, 0}};
  EXPECT_EQ(PanelLog, ExpectedPanel);
  EXPECT_EQ(Enters, 1);
  EXPECT_EQ(Leaves, 1);
  delete Form; // before the recorders go
}

// The window under the pointer is found once a move and kept while the move
// is handled, and the leave it posts to the window it left: a handler that
// changes what lies under the pointer (the entered panel's, or the
// application's when that leave is taken) must see the change in what the
// pointer then finds.
TEST_F(Controls, WhatLiesUnderThePointerFollowsChangesMadeWhileAMoveIsHandled) {
  enum TUnder { UnderForm, UnderEntered, UnderOther };
  enum TWhen { EnteringThePanel, TakingTheFormsLeave };
  struct TCase {
    const char* What;
    std::function<void(TTestPanel* Entered, TTestPanel* Other)> Change;
    TUnder Expected;
  };
  const TCase Cases[] = {
      {"nothing changed", [](TTestPanel*, TTestPanel*) {}, UnderEntered},
      {"hidden", [](TTestPanel* E, TTestPanel*) { E->SetVisible(false); }, UnderForm},
      {"disabled", [](TTestPanel* E, TTestPanel*) { E->SetEnabled(false); }, UnderForm},
      {"moved away", [](TTestPanel* E, TTestPanel*) { E->SetBounds(200, 150, 40, 40); }, UnderForm},
      {"covered",
       [](TTestPanel*, TTestPanel* O) {
         O->SetBounds(10, 10, 60, 60);
         O->BringToFront();
       },
       UnderOther},
      {"its window made again", [](TTestPanel* E, TTestPanel*) { E->RecreateWnd(); }, UnderEntered},
  };
  for (const TWhen When : {EnteringThePanel, TakingTheFormsLeave}) {
    for (const TCase& Case : Cases) {
      SCOPED_TRACE(std::string(Case.What) + (When == EnteringThePanel ? ", entering" : ", leave"));
      TForm* Form = NewForm();
      auto* Entered = NewChild<TTestPanel>(Form, {20, 20, 80, 80});
      auto* Other = NewChild<TTestPanel>(Form, {300, 200, 340, 240});
      Form->Show();
      Process();
      MoveTo(Form, 5, 5);
      const TPoint P = At(Form, 40, 40);
      struct TSeen {
        const TCase* Case;
        TTestPanel *Entered, *Other;
        TPoint P;
        HWND Form;
        HWND Window = nullptr;
        TControl* Target = nullptr;
        Integer Leaves = 0;
        void Change() {
          Case->Change(Entered, Other);
          Window = WindowFromPoint(P);
          Target = FindDragTarget(P, true);
        }
        void Enter(TObject*) { Change(); }
        void Message(MSG& Msg, bool&) {
          if (Msg.message != WM_MOUSELEAVE || Msg.hwnd != Form) return;
          ++Leaves;
          Change();
        }
      } Seen{&Case, Entered, Other, P, Form->Handle()};
      if (When == EnteringThePanel)
        Entered->SetOnMouseEnter(TNotifyEvent(&Seen, &TSeen::Enter));
      else
        Application->SetOnMessage(TMessageEvent(&Seen, &TSeen::Message));
      Headless::MoveMouse(P.X, P.Y);
      Application->SetOnMessage(TMessageEvent());
      if (When == TakingTheFormsLeave) {
        EXPECT_EQ(Seen.Leaves, 1);
      }
      TWinControl* Expected = Case.Expected == UnderForm      ? static_cast<TWinControl*>(Form)
                              : Case.Expected == UnderEntered ? Entered
                                                              : Other;
      EXPECT_EQ(Seen.Window, Expected->Handle());
      EXPECT_EQ(Seen.Target, Expected);
      // And after the move, the pointer's control is the one there now.
      Process();
      EXPECT_EQ(Application->MouseControl(), Expected);
      delete Form;
    }
  }
}

// The control under a screen point as a walk of the children, front first,
// finds it (the window under the point found by the window layer).
TControl* WalkedControlAt(TPoint Screen, bool AllowDisabled) {
  HWND Window = WindowFromPoint(Screen);
  TWinControl* Found = nullptr;
  while (Window && !(Found = TWinControl::FindControl(Window)))
    Window = GetParent(Window);
  if (!Found) return nullptr;
  const TPoint P = Found->ScreenToClient(Screen);
  for (Integer I = Found->ControlCount() - 1; I >= 0; --I) {
    TControl* C = Found->Controls(I);
    if (C->Visible() && (C->Enabled() || AllowDisabled) && !dynamic_cast<TWinControl*>(C) &&
        RectHolds(C->BoundsRect(), P))
      return C;
  }
  return Found;
}

TEST_F(Controls, PointerFindsTheFrontControlAmongManyThroughEveryChange) {
  // Many overlapping graphic and windowed controls on a form and inside a
  // panel (many children are looked up through an index): the pointer must
  // enter what a walk of the children finds, and show it, after moves,
  // resizes, restacking, hiding, disabling, reparenting, creation and
  // destruction.
  TForm* Form = NewForm(50, 50, 420, 320);
  auto* Box = NewChild<TTestPanel>(Form, {200, 140, 390, 280});
  std::vector<TControl*> Pool;
  struct TLog {
    std::vector<std::pair<TControl*, bool>> Events;
    void Enter(TObject* Sender) {
      auto* C = static_cast<TControl*>(Sender);
      Events.push_back({C, true});
      C->SetColor(clHighlight);
    }
    void Leave(TObject* Sender) {
      auto* C = static_cast<TControl*>(Sender);
      Events.push_back({C, false});
      C->SetColor(clWindow);
    }
  } Log;
  std::mt19937 Random(11);
  const auto Pick = [&](int N) { return int(Random() % unsigned(N)); };
  const auto Make = [&](TWinControl* Parent, TRect R, bool Windowed) {
    TControl* C = Windowed ? static_cast<TControl*>(NewChild<TTestPanel>(Parent, R))
                           : NewChild<TTestShape>(Parent, R);
    C->SetColor(clWindow);
    C->SetOnMouseEnter(TNotifyEvent(&Log, &TLog::Enter));
    C->SetOnMouseLeave(TNotifyEvent(&Log, &TLog::Leave));
    Pool.push_back(C);
  };
  for (int I = 0; I < 60; ++I)
    Make(Form, Bounds((I % 12) * 33, (I / 12) * 55, 40, 60), I % 7 == 3);
  for (int I = 0; I < 40; ++I)
    Make(Box, Bounds((I % 10) * 18, (I / 10) * 33, 24, 40), false);
  Form->Show();
  Process();
  for (int Step = 0; Step < 60; ++Step) {
    SCOPED_TRACE(Step);
    TControl* C = Pool[std::size_t(Pick(int(Pool.size())))];
    switch (Pick(9)) {
    case 0:
      C->SetBounds(Pick(380) - 20, Pick(280) - 20, C->Width(), C->Height());
      break;
    case 1:
      C->SetBounds(C->Left(), C->Top(), 1 + Pick(120), 1 + Pick(100));
      break;
    case 2:
      C->BringToFront();
      break;
    case 3:
      C->SendToBack();
      break;
    case 4:
      C->SetVisible(!C->Visible());
      break;
    case 5:
      C->SetEnabled(!C->Enabled());
      break;
    case 6:
      C->SetParent(C->Parent() == Form ? static_cast<TWinControl*>(Box) : Form);
      break;
    case 7:
      if (Pool.size() > 80) {
        std::erase(Pool, C);
        delete C;
      }
      break;
    default:
      Make(Pick(2) ? static_cast<TWinControl*>(Form) : Box, Bounds(Pick(380), Pick(280), 30, 30),
           Pick(5) == 0);
    }
    Process();
    for (int Y = -2; Y < 325; Y += 9)
      for (int X = -2; X < 425; X += 9) {
        const TPoint P = At(Form, X, Y);
        ASSERT_EQ(FindDragTarget(P, true), WalkedControlAt(P, true)) << X << "," << Y;
        ASSERT_EQ(FindDragTarget(P, false), WalkedControlAt(P, false)) << X << "," << Y;
      }
    // The pointer goes somewhere: the control found there is entered and
    // shows it, the one it left is told.
    const TPoint P{Pick(Form->ClientWidth()), Pick(Form->ClientHeight())};
    TControl* Before = Application->MouseControl();
    const TPoint Screen = At(Form, P.X, P.Y);
    TControl* Expected = WalkedControlAt(Screen, true);
    Log.Events.clear();
    MoveTo(Form, P.X, P.Y);
    Process();
    ASSERT_EQ(Application->MouseControl(), Expected) << P.X << "," << P.Y;
    std::vector<std::pair<TControl*, bool>> Crossings;
    if (Before != Expected && std::find(Pool.begin(), Pool.end(), Before) != Pool.end())
      Crossings.push_back({Before, false});
    if (Before != Expected && std::find(Pool.begin(), Pool.end(), Expected) != Pool.end())
      Crossings.push_back({Expected, true});
    EXPECT_EQ(Log.Events, Crossings) << P.X << "," << P.Y;
    const bool Entered = std::find(Pool.begin(), Pool.end(), Expected) != Pool.end();
    EXPECT_EQ(Pixel(Form, P.X, P.Y) == ColorToRGB(clHighlight), Entered) << P.X << "," << P.Y;
  }
  delete Form;
}

// A child that answers its reflected notices.
class TReflecting : public TTestPanel {
  GW_CLASS(TReflecting, TTestPanel)

public:
  using TTestPanel::TTestPanel;
  std::vector<UINT> Seen;
  void CNCommand(TMessage& M) {
    Seen.push_back(M.Msg);
    M.Result = 7;
  }
  void CNDrawItem(TMessage& M) {
    Seen.push_back(M.Msg);
    M.Result = 1;
  }
};

} // namespace

GW_DEFINE_CLASS(TReflecting) {
  Class.Message(CN_COMMAND, &TReflecting::CNCommand);
  Class.Message(CN_DRAWITEM, &TReflecting::CNDrawItem);
  Class.Message(CN_HSCROLL, &TReflecting::CNCommand);
}

namespace {

// Every message any class handles is looked up once per class in one table
// of the whole chain: it must name the handler the nearest class declares,
// as a walk up the chain finds it, and none where no class declares one.
TEST_F(Controls, EachMessageReachesTheHandlerOfTheNearestClassThatDeclaresOne) {
  for (TClass Class :
       {TForm::StaticClass(), TPanel::StaticClass(), TEdit::StaticClass(), TMemo::StaticClass(),
        TListBox::StaticClass(), TButton::StaticClass(), TCheckBox::StaticClass(),
        TRadioButton::StaticClass(), TReflecting::StaticClass(), TWinControl::StaticClass(),
        TControl::StaticClass(), TObject::StaticClass()}) {
    SCOPED_TRACE(Class->ClassName());
    Integer Handled = 0;
    for (Cardinal Msg = 0; Msg <= 0xFFFF; ++Msg) {
      const TMetaClass::TMessageEntry* Walked = nullptr;
      for (TClass Each = Class; Each && !Walked; Each = Each->ClassParent())
        Walked = Each->FindOwnMessageHandler(Msg);
      ASSERT_EQ(Class->FindMessageHandler(Msg), Walked) << Msg;
      Handled += Walked != nullptr;
    }
    if (Class != TObject::StaticClass()) {
      EXPECT_GT(Handled, 0);
    }
  }
}

TEST_F(Controls, ParentsReflectNotificationsToTheChildThatSentThem) {
  TForm* Form = NewForm();
  auto* Child = NewChild<TReflecting>(Form, {0, 0, 20, 20});
  const HWND Sender = Child->Handle();
  EXPECT_EQ(SendMessage(Form->Handle(), WM_COMMAND, 0, LPARAM(Sender)), 7);
  DRAWITEMSTRUCT Item;
  Item.CtlType = ODT_BUTTON;
  Item.hwndItem = Sender;
  EXPECT_EQ(SendMessage(Form->Handle(), WM_DRAWITEM, 0, LPARAM(&Item)), 1);
  SendMessage(Form->Handle(), WM_HSCROLL, 0, LPARAM(Sender));
  EXPECT_EQ(Child->Seen, (std::vector<UINT>{CN_COMMAND, CN_DRAWITEM, CN_HSCROLL}));
  // A notice without a sender goes to the default procedure.
  EXPECT_EQ(SendMessage(Form->Handle(), WM_COMMAND, 0, 0), 0);
}

// A child freed by a sibling while the parent tells its children hears
// nothing; the others hear it once.
TEST_F(Controls, ChildrenMayFreeEachOtherWhileTheParentTellsThem) {
  TForm* Form = NewForm();
  struct THook {
    TControl* Control = nullptr;
    TWndMethod Old;
    Integer Heard = 0;
    std::function<void()> Action;
    void Proc(TMessage& Message) {
      if (Message.Msg == CM_PARENTCOLORCHANGED) {
        ++Heard;
        if (Action) Action();
      }
      Old(Message);
    }
    void Install(TControl* AControl) {
      Control = AControl;
      Old = Control->WindowProc();
      Control->SetWindowProc(TWndMethod(this, &THook::Proc));
    }
  } First, Victim, Last;
  First.Install(NewChild<TTestPanel>(Form, {0, 0, 10, 10}));
  Victim.Install(NewChild<TTestShape>(Form, {10, 0, 20, 10}));
  Last.Install(NewChild<TTestPanel>(Form, {20, 0, 30, 10}));
  First.Action = [&] { FreeAndNil(Victim.Control); };
  Form->NotifyControls(CM_PARENTCOLORCHANGED);
  EXPECT_EQ(Victim.Control, nullptr);
  EXPECT_EQ(Victim.Heard, 0);
  EXPECT_EQ(First.Heard, 1);
  EXPECT_EQ(Last.Heard, 1);
  delete Form; // before the hooks go
}

// A panel derived from TPanel that watches the pointer's questions in its
// WndProc: a class derived from one that leaves them to the default may
// answer them itself.
class TPanelWatchingPointer : public TPanel {
  GW_CLASS(TPanelWatchingPointer, TPanel)

public:
  using TPanel::TPanel;
  std::vector<UINT> Seen;

protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_NCHITTEST || Message.Msg == WM_SETCURSOR) Seen.push_back(Message.Msg);
    TPanel::WndProc(Message);
  }
};

// The pointer's questions a replaced WindowProc sees, passed on.
struct TPointerQuestionLog {
  TControl* Control;
  TWndMethod Old;
  std::vector<UINT> Seen;
  void Proc(TMessage& Message) {
    if (Message.Msg == WM_NCHITTEST || Message.Msg == WM_SETCURSOR) Seen.push_back(Message.Msg);
    Old(Message);
  }
};

} // namespace

GW_DEFINE_CLASS(TPanelWatchingPointer) {}

namespace {

// A panel's and a form's windows answer the pointer's hit test and cursor
// question without their procedures while only the standard handling would
// see them: a replaced WindowProc (the panel's, or the form's, asked for the
// cursor first), a derived class's WndProc and a hook on sent messages
// still get them on every move.
TEST_F(Controls, PointerQuestionsReachWhateverMayAnswerThem) {
  enum class TWatcher { PanelProc, FormProc, DerivedClass, SendHook };
  struct TCase {
    const char* Name;
    TWatcher Watcher;
    std::vector<UINT> Expected;
  };
  const TCase Cases[] = {
      {"the panel's WindowProc", TWatcher::PanelProc, {WM_NCHITTEST, WM_SETCURSOR}},
      {"the form's WindowProc", TWatcher::FormProc, {WM_SETCURSOR}},
      {"a derived class's WndProc", TWatcher::DerivedClass, {WM_NCHITTEST, WM_SETCURSOR}},
      {"a send hook", TWatcher::SendHook, {WM_NCHITTEST, WM_SETCURSOR, WM_SETCURSOR}},
  };
  static std::vector<std::pair<HWND, UINT>> Hooked;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TForm* Form = NewForm();
    TPanel* Panel = Case.Watcher == TWatcher::DerivedClass
                        ? NewChild<TPanelWatchingPointer>(Form, {0, 0, 100, 100})
                        : NewChild<TPanel>(Form, {0, 0, 100, 100});
    Form->Show();
    Process();
    TPointerQuestionLog Log{
        Case.Watcher == TWatcher::FormProc ? static_cast<TControl*>(Form) : Panel, {}, {}};
    if (Case.Watcher == TWatcher::PanelProc || Case.Watcher == TWatcher::FormProc) {
      Log.Old = Log.Control->WindowProc();
      Log.Control->SetWindowProc(TWndMethod(&Log, &TPointerQuestionLog::Proc));
    }
    Hooked.clear();
    HHOOK Hook = nullptr;
    if (Case.Watcher == TWatcher::SendHook)
      Hook = SetWindowsHookEx(
          WH_CALLWNDPROC,
          [](Integer Code, WPARAM WParam, LPARAM LParam) -> LRESULT {
            const auto* Sent = reinterpret_cast<const CWPSTRUCT*>(LParam);
            if (Sent->message == WM_NCHITTEST || Sent->message == WM_SETCURSOR)
              Hooked.push_back({Sent->hwnd, Sent->message});
            return CallNextHookEx(nullptr, Code, WParam, LParam);
          },
          nullptr, 0);
    MoveTo(Panel, 10, 10);
    if (Hook) UnhookWindowsHookEx(Hook);
    std::vector<UINT> Seen = Log.Seen;
    if (Case.Watcher == TWatcher::DerivedClass)
      Seen = static_cast<TPanelWatchingPointer*>(Panel)->Seen;
    if (Case.Watcher == TWatcher::SendHook) {
      // The panel's hit test and cursor, then the form's cursor.
      for (const auto& [Window, Message] : Hooked) {
        EXPECT_EQ(Window,
                  Message == WM_NCHITTEST || Seen.size() == 1 ? Panel->Handle() : Form->Handle());
        Seen.push_back(Message);
      }
    }
    EXPECT_EQ(Seen, Case.Expected);
    if (Log.Old) Log.Control->SetWindowProc(Log.Old);
    delete Form;
  }
}

// Who heard of a crossing, of which control, in the order heard.
using TCrossingLog = std::vector<std::tuple<std::string, UINT, TControl*>>;

// A panel derived from TPanel that answers its children's crossings itself:
// a class derived from one that leaves them to TControl may.
class TPanelHearingCrossings : public TPanel {
  GW_CLASS(TPanelHearingCrossings, TPanel)

public:
  using TPanel::TPanel;
  TCrossingLog* Log = nullptr;
  std::string Who;

protected:
  void DoMouseEnter(TControl* Control) override {
    Log->push_back({Who + " answers", CM_MOUSEENTER, Control});
    TPanel::DoMouseEnter(Control);
  }
  void DoMouseLeave(TControl* Control) override {
    Log->push_back({Who + " answers", CM_MOUSELEAVE, Control});
    TPanel::DoMouseLeave(Control);
  }
};

// The crossings a replaced WindowProc sees, passed on.
struct TCrossingHook {
  TControl* Control;
  std::string Who;
  TCrossingLog* Log;
  TWndMethod Old;
  void Proc(TMessage& Message) {
    if (Message.Msg == CM_MOUSEENTER || Message.Msg == CM_MOUSELEAVE)
      Log->push_back({Who + " sees", Message.Msg,
                      Message.LParam ? reinterpret_cast<TControl*>(Message.LParam) : Control});
    Old(Message);
  }
};

} // namespace

GW_DEFINE_CLASS(TPanelHearingCrossings) {}

namespace {

// A crossing passes by the panels and the form that leave it to TControl
// (each would only pass it on), and a panel's own goes straight to that
// handling, yet it reaches, in the order up the chain, the crossed control
// and every parent that may do more: one with a replaced WindowProc, past
// plain panels between, and one of a derived class with its own answer;
// the control's own event comes last.
TEST_F(Controls, ACrossingReachesEveryControlUpTheChainThatMayHearIt) {
  enum class TKind { Plain, Hooked, Derived };
  struct TCase {
    const char* Name;
    TKind Outer, Inner;
    bool FormHooked;
    // Who hears of an entering, in order; of a leaving, likewise.
    std::vector<const char*> Heard;
  };
  const TCase Cases[] = {
      {"none", TKind::Plain, TKind::Plain, false, {}},
      {"the parent's WindowProc", TKind::Plain, TKind::Hooked, false, {"Inner sees"}},
      {"a grand-parent's WindowProc past a plain parent",
       TKind::Hooked,
       TKind::Plain,
       false,
       {"Outer sees"}},
      {"the form's WindowProc past two plain panels",
       TKind::Plain,
       TKind::Plain,
       true,
       {"Form sees"}},
      {"the parent's derived class", TKind::Plain, TKind::Derived, false, {"Inner answers"}},
      {"a grand-parent's derived class past a plain parent, under a hooked form",
       TKind::Derived,
       TKind::Plain,
       true,
       {"Form sees", "Outer answers"}},
      {"every one",
       TKind::Derived,
       TKind::Hooked,
       true,
       {"Inner sees", "Form sees", "Outer answers"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TCrossingLog Log;
    TForm* Form = NewForm();
    const auto Make = [&](TWinControl* Parent, TKind Kind, TRect R, const char* Name) {
      TPanel* Panel = Kind == TKind::Derived ? NewChild<TPanelHearingCrossings>(Parent, R)
                                             : NewChild<TPanel>(Parent, R);
      if (Kind == TKind::Derived) {
        static_cast<TPanelHearingCrossings*>(Panel)->Log = &Log;
        static_cast<TPanelHearingCrossings*>(Panel)->Who = Name;
      }
      return Panel;
    };
    TPanel* Outer = Make(Form, Case.Outer, {50, 50, 250, 200}, "Outer");
    TPanel* Inner = Make(Outer, Case.Inner, {20, 20, 150, 120}, "Inner");
    auto* Shape = NewChild<TTestShape>(Inner, {20, 20, 60, 60});
    struct TEvents {
      TCrossingLog* Log;
      void Enter(TObject* Sender) { Log->push_back({"Shape fires", CM_MOUSEENTER, Shape(Sender)}); }
      void Leave(TObject* Sender) { Log->push_back({"Shape fires", CM_MOUSELEAVE, Shape(Sender)}); }
      static TControl* Shape(TObject* Sender) { return static_cast<TControl*>(Sender); }
    } Events{&Log};
    Shape->SetOnMouseEnter(TNotifyEvent(&Events, &TEvents::Enter));
    Shape->SetOnMouseLeave(TNotifyEvent(&Events, &TEvents::Leave));
    Form->Show();
    Process();
    std::vector<std::unique_ptr<TCrossingHook>> Hooks;
    const std::tuple<TControl*, const char*, bool> Hookable[] = {
        {Form, "Form", Case.FormHooked},
        {Outer, "Outer", Case.Outer == TKind::Hooked},
        {Inner, "Inner", Case.Inner == TKind::Hooked}};
    for (const auto& [C, Who, Hooked] : Hookable) {
      if (!Hooked) continue;
      Hooks.push_back(
          std::make_unique<TCrossingHook>(TCrossingHook{C, Who, &Log, C->WindowProc()}));
      C->SetWindowProc(TWndMethod(Hooks.back().get(), &TCrossingHook::Proc));
    }
    MoveTo(Form, 5, 5);
    MoveTo(Inner, 5, 5);
    MoveTo(Shape, 10, 10);
    MoveTo(Form, 5, 5);
    // The inner panel's crossings and the shape's: the inner panel lies on
    // the way up from the shape, so each crossing is heard alike.
    TCrossingLog Heard;
    std::copy_if(Log.begin(), Log.end(), std::back_inserter(Heard), [&](const auto& Entry) {
      return std::get<2>(Entry) == Inner || std::get<2>(Entry) == Shape;
    });
    TCrossingLog Expected;
    const std::pair<UINT, TControl*> Crossings[] = {{CM_MOUSEENTER, Inner},
                                                    {CM_MOUSELEAVE, Inner},
                                                    {CM_MOUSEENTER, Shape},
                                                    {CM_MOUSELEAVE, Shape}};
    for (const auto& [Message, Crossed] : Crossings) {
      for (const char* Who : Case.Heard)
        Expected.push_back({Who, Message, Crossed});
      if (Crossed == Shape) Expected.push_back({"Shape fires", Message, Shape});
    }
    EXPECT_EQ(Heard, Expected);
    for (const auto& Hook : Hooks)
      Hook->Control->SetWindowProc(Hook->Old);
    delete Form;
  }
}

// An edit derived from TEdit that watches its erases in its WndProc: a class
// derived from one that leaves them to TWinControl may draw or count them.
class TEditWatchingErase : public TEdit {
  GW_CLASS(TEditWatchingErase, TEdit)

public:
  using TEdit::TEdit;
  Integer Erases = 0;

protected:
  void WndProc(TMessage& Message) override {
    Erases += Message.Msg == WM_ERASEBKGND;
    TEdit::WndProc(Message);
  }
};

// The erases a replaced WindowProc sees, passed on.
struct TEraseLog {
  TControl* Control;
  TWndMethod Old;
  Integer Erases = 0;
  void Proc(TMessage& Message) {
    Erases += Message.Msg == WM_ERASEBKGND;
    Old(Message);
  }
};

// An edit whose own WndProc counts its window's frames and paints.
class TEditWatchingPaint : public TEdit {
  GW_CLASS(TEditWatchingPaint, TEdit)

public:
  using TEdit::TEdit;
  Integer Frames = 0, Paints = 0;

protected:
  void WndProc(TMessage& Message) override {
    Frames += Message.Msg == WM_NCPAINT;
    Paints += Message.Msg == WM_PAINT;
    TEdit::WndProc(Message);
  }
};

// The frames and paints a replaced WindowProc sees, passed on.
struct TPaintLog {
  TWndMethod Old;
  Integer Frames = 0, Paints = 0;
  void Proc(TMessage& Message) {
    Frames += Message.Msg == WM_NCPAINT;
    Paints += Message.Msg == WM_PAINT;
    Old(Message);
  }
};

} // namespace

GW_DEFINE_CLASS(TEditWatchingErase) {}
GW_DEFINE_CLASS(TEditWatchingPaint) {}

namespace {

// The standard opaque controls give their windows their word that an erase
// draws nothing, so a full repaint does not send it; the word holds only
// while nothing else would see or draw it: a replaced WindowProc and a
// derived class's WndProc get the erase, and a control no longer opaque
// (a list box of its own class excepted, which fills its client anyway)
// takes it to fill its background.
TEST_F(Controls, AnEraseIsLeftUnsentOnlyWhileOnlyAnOpaqueControlWouldTakeIt) {
  const TRect Place{10, 10, 90, 60};
  const auto Word = [](TWinControl* C) {
    return InstanceErasesNothing(
        reinterpret_cast<WNDPROC>(GetWindowLongPtr(C->Handle(), GWLP_WNDPROC)));
  };
  for (const TStandardControl& Case : StandardControls) {
    SCOPED_TRACE(Case.Name);
    TForm* Form = NewForm();
    TWinControl* C = Case.Make(Form, Place);
    Form->Show();
    Process();
    EXPECT_TRUE(Word(C));
    TEraseLog Log{C, C->WindowProc()};
    C->SetWindowProc(TWndMethod(&Log, &TEraseLog::Proc));
    EXPECT_FALSE(Word(C));
    RepaintAll(Form);
    EXPECT_EQ(Log.Erases, 1);
    C->SetWindowProc(Log.Old);
    EXPECT_TRUE(Word(C));
    TControlStyle Style = C->ControlStyle();
    Style.Exclude(csOpaque);
    C->SetControlStyle(Style);
    EXPECT_EQ(Word(C), Case.FillsClientAnyway);
    delete Form;
  }
  TForm* Form = NewForm();
  auto* Derived = NewChild<TEditWatchingErase>(Form, Place);
  Form->Show();
  Process();
  EXPECT_FALSE(Word(Derived));
  Derived->Erases = 0;
  RepaintAll(Form);
  EXPECT_EQ(Derived->Erases, 1);
  delete Form;
}

// A repaint's walk paints a standard control's frame and client without
// WM_NCPAINT and WM_PAINT, and the pixels are those the messages give; the
// messages still come while anything else would see or answer them: a
// replaced WindowProc, a hook on sent messages, a derived class's WndProc.
TEST_F(Controls, AFrameAndPaintGoWithoutMessagesOnlyWhileNothingElseWouldTakeThem) {
  const TRect Place{10, 10, 90, 60};
  // The control's whole window on the screen, painted over first so that
  // a part left unpainted shows.
  const auto Repainted = [&](TForm* Form, TWinControl* C) {
    RECT R;
    GetWindowRect(C->Handle(), &R);
    HDC DC = GetWindowDC(C->Handle());
    const RECT Whole{0, 0, R.Right - R.Left, R.Bottom - R.Top};
    HBRUSH Brush = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(DC, &Whole, Brush);
    DeleteObject(Brush);
    ReleaseDC(C->Handle(), DC);
    RepaintAll(Form, RDW_FRAME);
    std::vector<COLORREF> Pixels;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        Pixels.push_back(Headless::ScreenPixel(X, Y));
    return Pixels;
  };
  static HWND Watched;
  static Integer Hooked;
  for (const TStandardControl& Case : StandardControls) {
    SCOPED_TRACE(Case.Name);
    TForm* Form = NewForm();
    TWinControl* C = Case.Make(Form, Place);
    C->SetText("Text");
    Form->Show();
    Process();
    TPaintLog Log{C->WindowProc()};
    C->SetWindowProc(TWndMethod(&Log, &TPaintLog::Proc));
    const std::vector<COLORREF> BySending = Repainted(Form, C);
    EXPECT_EQ(Log.Frames, Case.Framed ? 1 : 0);
    EXPECT_EQ(Log.Paints, 1);
    C->SetWindowProc(Log.Old);
    EXPECT_EQ(Repainted(Form, C), BySending);
    Watched = C->Handle();
    Hooked = 0;
    HHOOK Hook = SetWindowsHookEx(
        WH_CALLWNDPROC,
        [](Integer Code, WPARAM WParam, LPARAM LParam) -> LRESULT {
          const CWPSTRUCT* Sent = reinterpret_cast<const CWPSTRUCT*>(LParam);
          Hooked +=
              Sent->hwnd == Watched && (Sent->message == WM_NCPAINT || Sent->message == WM_PAINT);
          return CallNextHookEx(nullptr, Code, WParam, LParam);
        },
        nullptr, 0);
    RepaintAll(Form, RDW_FRAME);
    UnhookWindowsHookEx(Hook);
    EXPECT_EQ(Hooked, Case.Framed ? 2 : 1);
    delete Form;
  }
  TForm* Form = NewForm();
  auto* Derived = NewChild<TEditWatchingPaint>(Form, Place);
  Form->Show();
  Process();
  Derived->Frames = Derived->Paints = 0;
  RepaintAll(Form, RDW_FRAME);
  EXPECT_EQ(Derived->Frames, 1);
  EXPECT_EQ(Derived->Paints, 1);
  delete Form;
}

TEST_F(Controls, PerformRunsTheReplaceableWindowProc) {
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {0, 0, 20, 20});
  std::vector<std::pair<UINT, LPARAM>> Log;
  TRecorder Rec{Panel, {}, &Log};
  Rec.Hook();
  Panel->Perform(CM_MOUSEENTER, 0, 5);
  EXPECT_EQ(Log.size(), 1u);
  Panel->SetWindowProc(Rec.Old);
  Panel->Perform(CM_MOUSEENTER, 0, 5);
  EXPECT_EQ(Log.size(), 1u);
  Panel->SetCaption("abc");
  char Buffer[8];
  EXPECT_EQ(Panel->Perform(WM_GETTEXT, sizeof Buffer, LPARAM(Buffer)), 3);
  EXPECT_STREQ(Buffer, "abc");
}

} // namespace

namespace {

TEST_F(Controls, APressedControlKeepsTheMouseAndClicksOnlyWhenReleasedInside) {
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {10, 10, 60, 60});
  auto* Shape = NewChild<TTestShape>(Panel, {10, 10, 30, 30});
  struct TMouseLog {
    std::vector<String> Events;
    void Click(TObject* Sender) { Events.push_back("click " + Sender->ClassName()); }
    void Up(TObject* Sender, TMouseButton, TShiftState, Integer X, Integer Y) {
      Events.push_back("up " + Sender->ClassName() + " " + std::to_string(X) + "," +
                       std::to_string(Y));
    }
  } Log;
  for (TControl* C : std::initializer_list<TControl*>{Panel, Shape}) {
    C->SetOnClick(TNotifyEvent(&Log, &TMouseLog::Click));
    C->SetOnMouseUp(TMouseEvent(&Log, &TMouseLog::Up));
  }
  Form->Show();
  Process();
  MoveTo(Panel, 5, 5);
  Headless::PressMouse();
  EXPECT_TRUE(Panel->MouseCapture());
  MoveTo(Form, 300, 200);
  Headless::ReleaseMouse();
  EXPECT_FALSE(Panel->MouseCapture());
  // The graphic child keeps the mouse through its parent's window.
  MoveTo(Shape, 5, 5);
  Headless::PressMouse();
  EXPECT_EQ(GetCaptureControl(), Shape);
  MoveTo(Shape, 8, 9);
  Headless::ReleaseMouse();
  Headless::Advance(1000);
  const std::vector<String> Expected = {"up TTestPanel 290,190", "click TTestShape",
                                        "up TTestShape 8,9"};
  EXPECT_EQ(Log.Events, Expected);
}

} // namespace

// A control over the predefined "STATIC" class: its window procedure stays
// the default one below the control's.
class TStaticBased : public TWinControl {
  GW_CLASS(TStaticBased, TWinControl)

public:
  using TWinControl::TWinControl;
  std::vector<UINT> Seen;
  void WndProc(TMessage& M) override {
    if (M.Msg == WM_SETTEXT) Seen.push_back(M.Msg);
    TWinControl::WndProc(M);
  }

protected:
  void CreateParams(TCreateParams& Params) override {
    TWinControl::CreateParams(Params);
    CreateSubClass(Params, "STATIC");
  }
};

GW_DEFINE_CLASS(TStaticBased) {}

namespace {

TEST_F(Controls, AControlCanBuildOnAPredefinedWindowClass) {
  TForm* Form = NewForm();
  auto* Static = NewChild<TStaticBased>(Form, {0, 0, 50, 20});
  Static->SetCaption("Label");
  Form->Show();
  Process();
  char Name[32] = {};
  GetClassName(Static->Handle(), Name, sizeof Name);
  EXPECT_STREQ(Name, "TStaticBased");
  SetWindowText(Static->Handle(), "New");
  char Text[16] = {};
  GetWindowText(Static->Handle(), Text, sizeof Text);
  EXPECT_STREQ(Text, "New");
  EXPECT_EQ(Static->Seen, (std::vector<UINT>{WM_SETTEXT}));
  EXPECT_EQ(TWinControl::FindControl(Static->Handle()), Static);
}

// An owner's drawing that draws nothing.
class TDrawsNothing : public TObject {
public:
  void Draw(TWinControl*, Integer, TRect, TOwnerDrawState) {}
};

// Controls that are not erased before they paint must cover every pixel of
// their client themselves; the others are erased first. Each control is
// filled with magenta, repainted, and no magenta may be left.
TEST_F(Controls, ARepaintedStandardControlShowsNothingOfWhatWasUnderIt) {
  TDrawsNothing Owner;
  const struct {
    const char* Name;
    std::function<TWinControl*(TForm*)> Make;
  } Cases[] = {
      {"edit",
       [](TForm* F) {
         auto* E = NewChild<TEdit>(F, {10, 10, 110, 40});
         E->SetText("Text");
         return E;
       }},
      {"empty edit without a border",
       [](TForm* F) {
         auto* E = NewChild<TEdit>(F, {10, 10, 110, 40});
         E->SetBorderStyle(bsNone);
         return E;
       }},
      {"memo with fewer lines than it shows",
       [](TForm* F) {
         auto* M = NewChild<TMemo>(F, {10, 10, 110, 90});
         M->Lines()->Add("One");
         return M;
       }},
      {"disabled memo",
       [](TForm* F) {
         auto* M = NewChild<TMemo>(F, {10, 10, 110, 90});
         M->Lines()->Add("One");
         M->SetEnabled(false);
         return M;
       }},
      {"list box with fewer items than it shows",
       [](TForm* F) {
         auto* L = NewChild<TListBox>(F, {10, 10, 110, 90});
         L->Items()->Add("One");
         L->Items()->Add("Two");
         return L;
       }},
      {"list box in columns",
       [](TForm* F) {
         auto* L = NewChild<TListBox>(F, {10, 10, 150, 90});
         L->SetColumns(3);
         for (const char* S : {"One", "Two", "Three", "Four", "Five", "Six", "Seven"})
           L->Items()->Add(S);
         return L;
       }},
      {"owner-drawn list box whose owner draws nothing",
       [&Owner](TForm* F) {
         auto* L = NewChild<TListBox>(F, {10, 10, 110, 90});
         L->SetStyle(lbOwnerDrawFixed);
         L->SetOnDrawItem(TDrawItemEvent(&Owner, &TDrawsNothing::Draw));
         L->Items()->Add("One");
         return L;
       }},
      {"checked check box",
       [](TForm* F) {
         auto* C = NewChild<TCheckBox>(F, {10, 10, 110, 30});
         C->SetCaption("Check");
         C->SetChecked(true);
         return C;
       }},
      {"disabled radio button",
       [](TForm* F) {
         auto* R = NewChild<TRadioButton>(F, {10, 10, 110, 30});
         R->SetCaption("Option");
         R->SetEnabled(false);
         return R;
       }},
      {"button",
       [](TForm* F) {
         auto* B = NewChild<TButton>(F, {10, 10, 110, 35});
         B->SetCaption("Push");
         return B;
       }},
  };
  constexpr COLORREF Magenta = RGB(255, 0, 255);
  for (const auto& Case : Cases) {
    TForm* Form = NewForm();
    TWinControl* C = Case.Make(Form);
    Form->Show();
    Process();
    HDC DC = GetDC(C->Handle());
    const RECT Client = C->ClientRect();
    HBRUSH Brush = CreateSolidBrush(Magenta);
    FillRect(DC, &Client, Brush);
    DeleteObject(Brush);
    ReleaseDC(C->Handle(), DC);
    ASSERT_EQ(Pixel(C, 1, 1), Magenta) << Case.Name;
    C->Invalidate();
    Process();
    Integer Left = 0;
    for (Integer Y = 0; Y < Client.Bottom; ++Y)
      for (Integer X = 0; X < Client.Right; ++X)
        Left += Pixel(C, X, Y) == Magenta;
    EXPECT_EQ(Left, 0) << Case.Name;
    delete Form;
  }
}

} // namespace
