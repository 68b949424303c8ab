#include "tests/support/core/gwControlsTestSupport.h"

#include "core/gwCanvas.h"
#include "platform/controls/DragManager.h"
#include "platform/windows/Input.h"

namespace {

struct TDragLog {
  Integer Created = 0;
  std::vector<bool> Finished;
  std::vector<TPoint> Moves;
};

TDragLog* GLog = nullptr;

class TRecordingDrag : public TgwDragAndDropObject {
public:
  explicit TRecordingDrag(TgwControl* AControl) : TgwDragAndDropObject(AControl) {
    ++GLog->Created;
  }
  void MoveDragging(const TPoint& Point, bool& Accepted) override {
    GLog->Moves.push_back(Point);
    Accepted = true;
    TgwDragAndDropObject::MoveDragging(Point, Accepted);
  }
  void AfterDragAndDrop(bool Accepted) override { GLog->Finished.push_back(Accepted); }
};

class TDragSource : public TgwControl {
public:
  explicit TDragSource(TComponent* AOwner) : TgwControl(AOwner) {
    SetDragAgentClass(&gwDragAndDropObjectOf<TRecordingDrag>);
  }
  Integer Keys = 0;

protected:
  bool CanStartDragAndDrop(const TPoint&) const override { return true; }
  void KeyDown(Word& Key, TShiftState Shift) override {
    ++Keys;
    TgwControl::KeyDown(Key, Shift);
  }
};

class gwDragAndDropTest : public gwControlsTestBase {
protected:
  TDragLog Log;
  TForm* Form = nullptr;
  TDragSource* Source = nullptr;
  void SetUp() override {
    gwControlsTestBase::SetUp();
    GLog = &Log;
    Mouse->SetDragThreshold(5);
    Form = NewForm();
    Source = new TDragSource(Form);
    Source->SetBounds(10, 10, 200, 100);
    Source->SetParent(Form);
    Form->Show();
    Headless::ProcessMessages();
  }
  void TearDown() override { GLog = nullptr; }
};

TEST_F(gwDragAndDropTest, DragStartsBeyondTheThresholdAndEndsAcceptedOnRelease) {
  MoveTo(Source, 50, 50);
  Headless::PressMouse();
  EXPECT_EQ(Source->DragAndDropPhase(), dndPending);
  MoveTo(Source, 54, 50);
  EXPECT_EQ(Source->DragAndDropPhase(), dndPending);
  MoveTo(Source, 60, 50);
  EXPECT_EQ(Source->DragAndDropPhase(), dndActive);
  MoveTo(Source, 70, 55);
  EXPECT_EQ(Log.Moves.back(), (TPoint{70, 55}));
  EXPECT_EQ(Screen->Cursor(), crDrag);
  Headless::ReleaseMouse();
  EXPECT_EQ(Source->DragAndDropPhase(), dndIdle);
  EXPECT_EQ(Log.Finished, std::vector<bool>{true});
}

TEST_F(gwDragAndDropTest, PressAndReleaseWithoutMovingNeverFinishes) {
  MoveTo(Source, 50, 50);
  Headless::PressMouse();
  EXPECT_EQ(Source->DragAndDropPhase(), dndPending);
  Headless::ReleaseMouse();
  EXPECT_EQ(Source->DragAndDropPhase(), dndIdle);
  EXPECT_TRUE(Log.Finished.empty());
}

TEST_F(gwDragAndDropTest, EscCancelsRestoresTheCursorAndOtherKeysAreSwallowed) {
  Source->SetFocus();
  Screen->SetCursor(crCross);
  MoveTo(Source, 50, 50);
  Headless::PressMouse();
  MoveTo(Source, 80, 50);
  ASSERT_EQ(Source->DragAndDropPhase(), dndActive);
  const Integer KeysBefore = Source->Keys;
  Headless::PressKey(VK_DOWN);
  EXPECT_EQ(Source->Keys, KeysBefore);
  Headless::KeyDown(VK_ESCAPE);
  EXPECT_EQ(Source->DragAndDropPhase(), dndIdle);
  EXPECT_EQ(Log.Finished, std::vector<bool>{false});
  EXPECT_EQ(Screen->Cursor(), crCross);
  Headless::KeyUp(VK_ESCAPE);
  Headless::ReleaseMouse();
  EXPECT_EQ(Log.Finished.size(), 1u);
  Screen->SetCursor(crDefault);
}

TEST_F(gwDragAndDropTest, DoubleClickDoesNotArmADrag) {
  const TPoint P = At(Source, 50, 50);
  Headless::DoubleClick(P.X, P.Y);
  EXPECT_EQ(Log.Created, 1) << "only the first press of the double click";
  EXPECT_EQ(Source->DragAndDropPhase(), dndIdle);
}

TEST_F(gwDragAndDropTest, CancelModeEndsTheDragNotAccepted) {
  MoveTo(Source, 50, 50);
  Headless::PressMouse();
  MoveTo(Source, 80, 50);
  SendMessage(Source->Handle(), WM_CANCELMODE, 0, 0);
  EXPECT_EQ(Log.Finished, std::vector<bool>{false});
  Headless::ReleaseMouse();
}

// The loop answers from the pointer's path: exactly the threshold away is
// still within, one pixel more leaves; a release gives 0 and Esc 2.
TEST_F(gwDragAndDropTest, DragDetectLoop) {
  struct TCase {
    const char* Name;
    std::vector<std::function<void()>> Steps;
    Integer Expected;
  };
  const TPoint Start = At(Form, 100, 100);
  const std::vector<TCase> Cases = {
      {"threshold then one more",
       {[&] {
          InjectMouseMove({Start.X + 5, Start.Y});
        },
        [&] {
          InjectMouseMove({Start.X + 6, Start.Y});
        }},
       1},
      {"up and left beyond",
       {[&] {
         InjectMouseMove({Start.X, Start.Y - 6});
       }},
       1},
      {"release",
       {[&] {
          InjectMouseMove({Start.X + 5, Start.Y - 5});
        },
        [] { InjectMouseButton(0, false); }},
       0},
      {"Esc", {[] { InjectKey(VK_ESCAPE, true); }}, 2},
  };
  for (const auto& C : Cases) {
    Headless::MoveMouse(Start.X, Start.Y);
    for (const auto& Step : C.Steps)
      Headless::WhenIdle(Step);
    EXPECT_EQ(gwDetectDrag(Form->Handle()), C.Expected) << C.Name;
    EXPECT_EQ(Headless::PendingIdleActions(), 0u) << C.Name;
    EXPECT_EQ(GetCapture(), nullptr);
    Headless::ProcessMessages();
    Headless::KeyUp(VK_ESCAPE);
  }
}

TEST_F(gwDragAndDropTest, AutomaticModeStartsThePlatformDragOnceThePointerLeaves) {
  struct TPlain : TgwControl {
    explicit TPlain(TComponent* AOwner) : TgwControl(AOwner) {}
  };
  auto* Plain = new TPlain(Form);
  Plain->SetBounds(10, 150, 100, 50);
  Plain->SetParent(Form);
  Plain->SetDragMode(dmAutomatic);
  Headless::ProcessMessages();
  const TPoint P = At(Plain, 20, 20);
  Headless::MoveMouse(P.X, P.Y);
  bool Dragging = false;
  Headless::WhenIdle([&] { InjectMouseMove({P.X + 20, P.Y}); });
  Headless::PressMouse();
  Dragging = Plain->Dragging();
  EXPECT_TRUE(Dragging);
  Headless::ReleaseMouse();
  EXPECT_FALSE(Plain->Dragging());
}

} // namespace

namespace {

TEST_F(gwDragAndDropTest, CtrlOverAnAcceptingTargetShowsTheCopyCursor) {
  struct TPlain : TgwControl {
    explicit TPlain(TComponent* AOwner) : TgwControl(AOwner) {}
  };
  struct TAcceptAll {
    void Over(TObject*, TObject*, Integer, Integer, TDragState, bool& Accept) { Accept = true; }
  } Accepter;
  auto* From = new TPlain(Form);
  From->SetBounds(10, 150, 100, 50);
  From->SetParent(Form);
  From->SetDragMode(dmAutomatic);
  Source->SetOnDragOver(TDragOverEvent(&Accepter, &TAcceptAll::Over));
  Headless::ProcessMessages();
  const TPoint P = At(From, 20, 20);
  Headless::MoveMouse(P.X, P.Y);
  Headless::WhenIdle([&] { InjectMouseMove({P.X + 20, P.Y}); });
  Headless::PressMouse();
  ASSERT_TRUE(From->Dragging());
  HCURSOR Shown = nullptr;
  Headless::WithKey(VK_CONTROL, [&] {
    MoveTo(Source, 50, 50);
    Shown = GetCursor();
  });
  EXPECT_EQ(Shown, Screen->Cursors(crgwDragCopy));
  MoveTo(Source, 60, 50);
  EXPECT_EQ(GetCursor(), Screen->Cursors(crDrag));
  Headless::ReleaseMouse();
  EXPECT_FALSE(From->Dragging());
}

} // namespace

namespace {

// Drags itself automatically with a red picture of Extent in a transparent edge.
class TPictureSource : public TgwControl {
public:
  explicit TPictureSource(TComponent* AOwner) : TgwControl(AOwner) { SetDragMode(dmAutomatic); }
  TPoint Extent{20, 10};
  bool Refuse = false;
  std::vector<HWND> ImageWhilePainting;
  std::vector<TDragObject*> ObjectsSeen;
  std::vector<bool> PressesWithButtonState;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    PressesWithButtonState.push_back(ControlState().Contains(csLButtonDown));
    TgwControl::MouseDown(Button, Shift, X, Y);
  }
  bool ProvidesDragImages() const override { return true; }
  void DragImageExtent(TPoint& Size) const override { Size = Extent; }
  void RenderDragImage(TgwCanvas* Canvas, const TRect& Rect) override {
    // The corner colour is the transparent one.
    Canvas->FillArea(Rect, clBlack);
    Canvas->FillArea({Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1}, clRed);
  }
  bool AcceptStandardDrag(TDragObject*) const override { return !Refuse; }
  void Paint() override {
    ImageWhilePainting.push_back(DragImageWindow());
    TgwControl::Paint();
  }
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override {
    TgwControl::DragOver(Source, X, Y, State, Accept);
    ObjectsSeen.push_back(gwGetDragObject());
  }
};

class gwPlatformDragTest : public gwDragAndDropTest {
protected:
  TPictureSource* From = nullptr;
  void SetUp() override {
    gwDragAndDropTest::SetUp();
    From = new TPictureSource(Form);
    From->SetBounds(10, 150, 200, 100);
    From->SetParent(Form);
    Headless::ProcessMessages();
  }
  // Presses at (20, 20) and leaves the threshold so the drag starts.
  void StartDrag() {
    const TPoint P = At(From, 20, 20);
    Headless::MoveMouse(P.X, P.Y);
    Headless::WhenIdle([P] { InjectMouseMove({P.X + 20, P.Y}); });
    Headless::PressMouse();
  }
};

TEST_F(gwPlatformDragTest, CarriesTheRenderedPictureHiddenWhilePainting) {
  StartDrag();
  ASSERT_TRUE(From->Dragging());
  MoveTo(From, 100, 50);
  ASSERT_NE(DragImageWindow(), nullptr);
  const TPoint P = At(From, 100, 50);
  EXPECT_EQ(Headless::ScreenPixel(P.X + 5, P.Y + 5), ColorToRGB(clRed));
  ASSERT_NE(CurrentDragObject(), nullptr);
  EXPECT_EQ(From->ObjectsSeen.back(), CurrentDragObject());
  From->ImageWhilePainting.clear();
  From->Invalidate();
  From->Update();
  EXPECT_EQ(From->ImageWhilePainting, std::vector<HWND>{nullptr});
  EXPECT_NE(DragImageWindow(), nullptr);
  MoveTo(Form, 300, 280);
  EXPECT_EQ(gwGetDragObject(), nullptr);
  Headless::ReleaseMouse();
  EXPECT_FALSE(From->Dragging());
  EXPECT_EQ(gwGetDragObject(), nullptr);
}

TEST_F(gwPlatformDragTest, EmptyExtentDragsWithoutAPicture) {
  From->Extent = {0, 10};
  StartDrag();
  ASSERT_TRUE(From->Dragging());
  MoveTo(From, 100, 50);
  EXPECT_EQ(From->GetDragImages(), nullptr);
  EXPECT_EQ(DragImageWindow(), nullptr);
  Headless::ReleaseMouse();
}

TEST_F(gwPlatformDragTest, RefusedStandardDragIsCancelledWithoutAnObject) {
  From->Refuse = true;
  StartDrag();
  EXPECT_FALSE(From->Dragging());
  EXPECT_EQ(CurrentDragObject(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  Headless::ReleaseMouse();
  EXPECT_FALSE(From->Dragging());
}

} // namespace

namespace {

TEST_F(gwPlatformDragTest, AutomaticModeStillClicksWhenThePointerStays) {
  Source->SetFocus();
  MoveTo(From, 20, 20);
  Headless::PressMouse();
  EXPECT_FALSE(From->Dragging());
  Headless::ReleaseMouse();
  EXPECT_EQ(From->PressesWithButtonState, std::vector<bool>{true});
  EXPECT_FALSE(From->ControlState().Contains(csLButtonDown));
  EXPECT_TRUE(From->Focused());
  EXPECT_FALSE(From->Dragging());
}

TEST_F(gwPlatformDragTest, DragStartZoneIsTheThresholdAroundThePressUnlessManual) {
  MoveTo(From, 20, 20);
  Headless::PressMouse();
  Headless::ReleaseMouse();
  EXPECT_TRUE(From->IsWithinDragStartZone(24, 16));
  EXPECT_FALSE(From->IsWithinDragStartZone(25, 20));
  From->SetDragMode(dmManual);
  EXPECT_TRUE(From->IsWithinDragStartZone(120, 80));
}

} // namespace
