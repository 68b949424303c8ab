// The grid's moving drag object under the real mouse: a view of one
// coloured cell whose hit test drags it; the left part of the site takes
// the drop, the rest refuses it.

#include <gtest/gtest.h>

#include "core/gwCanvas.h"
#include "core/gwDragImage.h"
#include "grid/gwGridCommon.h"
#include "grid/gwGridDragAndDrop.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Screen.h"
#include "tests/grid/gwGridTestSupport.h"

namespace {

// Drops are taken left of X 150; the arrows point at the top and bottom of
// a 20-pixel slot at the pointer.
class TDragTestMovingObject : public TgwCustomGridMovingObject {
public:
  using TgwCustomGridMovingObject::TgwCustomGridMovingObject;
  static inline bool Removes = false;
  static inline TgwCustomGridCellViewInfo* Cell = nullptr;
  static inline Integer Drops = 0;

  bool RemovesSource() const override { return Removes; }
  void ArrowRect(Integer, TRect& Rect) override {
    Rect = {CurrentPoint().X, 10, CurrentPoint().X + 1, 30};
  }
  TgwCustomGridItemsListBox* CustomizationListBox() const override { return nullptr; }
  TgwCustomGridCellViewInfo* SourceCell() const override { return Cell; }
  bool SourceIsInListBox() const override { return false; }
  bool CanDropHere() const override { return CurrentPoint().X < 150; }
  // Each move finds another slot: the feedback is drawn again.
  void MoveDragging(const TPoint& Point, bool& Accepted) override {
    MarkDirty(true);
    Accepted = CanDropHere();
    TgwCustomGridMovingObject::MoveDragging(Point, Accepted);
  }
  void AfterDragAndDrop(bool Accepted) override { Drops += Accepted ? 1 : 0; }
};

class TDragTestHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TDragTestHitTest, TgwCustomGridViewHitTest)

public:
  TDragTestHitTest() = default;
  Integer HitTestCode() const override { return 100; }
  TgwDragAndDropObjectClass DragObjectClassForHit() const override {
    return &gwDragAndDropObjectOf<TDragTestMovingObject>;
  }
};

class TDragTestCell : public TgwCustomGridViewCellViewInfo {
  GW_CLASS(TDragTestCell, TgwCustomGridViewCellViewInfo)

public:
  using TgwCustomGridViewCellViewInfo::TgwCustomGridViewCellViewInfo;
  TgwCustomGridHitTestClass HitTestClass() const override {
    return TDragTestHitTest::StaticClass();
  }

protected:
  void GetViewParams(TgwViewParams& Params) override {
    Params.Color = clRed;
    Params.TextColor = clBlack;
    Params.Font = GridView()->Control()->Font();
  }
};

// One cell of 60 x 20 at (20, 20).
class TDragTestViewInfo : public TgwCustomGridViewInfo {
  GW_CLASS(TDragTestViewInfo, TgwCustomGridViewInfo)

public:
  explicit TDragTestViewInfo(TgwCustomGridView* AView)
      : TgwCustomGridViewInfo(AView), Cell(std::make_unique<TDragTestCell>(this)) {}
  std::unique_ptr<TDragTestCell> Cell;

  TgwCustomGridHitTest* HitTestAtPoint(const TPoint& P) override {
    if (TgwCustomGridHitTest* HitTest = Cell->GetHitTest(P)) return HitTest;
    return TgwCustomGridViewInfo::HitTestAtPoint(P);
  }

protected:
  void Calculate() override { Cell->Calculate(20, 20, 60, 20); }
};

class TDragTestPainter : public TgwCustomGridPainter {
  GW_CLASS(TDragTestPainter, TgwCustomGridPainter)

public:
  using TgwCustomGridPainter::TgwCustomGridPainter;

protected:
  void PaintContent() override {
    auto* Info = static_cast<TDragTestViewInfo*>(PaintedViewInfo());
    Info->Cell->Paint(Canvas());
    ExcludeFromBackground(Info->Cell->Bounds());
  }
};

class TDragTestView : public TgwCustomGridView {
  GW_CLASS(TDragTestView, TgwCustomGridView)

public:
  explicit TDragTestView(TComponent* AOwner) : TgwCustomGridView(AOwner) { PrepareInstance(); }

protected:
  TgwCustomGridControllerClass ControllerClass() const override {
    return TgwCustomGridController::StaticClass();
  }
  TgwCustomDataControllerClass DataControllerClass() const override {
    return TTestGridDataController::StaticClass();
  }
  TgwCustomGridPainterClass PainterClass() const override {
    return TDragTestPainter::StaticClass();
  }
  TgwCustomGridViewDataClass ViewDataClass() const override {
    return TgwCustomGridViewData::StaticClass();
  }
  TgwCustomGridViewInfoClass ViewInfoClass() const override {
    return TDragTestViewInfo::StaticClass();
  }
};

} // namespace

GW_DEFINE_CLASS(TDragTestHitTest) {}
GW_DEFINE_CLASS(TDragTestCell) {}
GW_DEFINE_CLASS(TDragTestViewInfo) {}
GW_DEFINE_CLASS(TDragTestPainter) {}
GW_DEFINE_CLASS(TDragTestView) {}

namespace {

class gwGridDragAndDropTest : public gwGridTest {
protected:
  void SetUp() override {
    gwGridTest::SetUp();
    View = new TDragTestView(Form);
    View->SetName("D");
    View->SetParentComponent(Grid);
    NewLevel(View);
    Form->Show();
    Process();
    TDragTestMovingObject::Removes = false;
    TDragTestMovingObject::Drops = 0;
    TDragTestMovingObject::Cell = Info()->Cell.get();
  }

  TDragTestViewInfo* Info() const { return static_cast<TDragTestViewInfo*>(View->ViewInfo()); }
  TgwGridSite* Site() const { return Info()->Site(); }
  TDragTestMovingObject* Moving() const {
    return Site()->DragAndDropPhase() == dndActive
               ? dynamic_cast<TDragTestMovingObject*>(Site()->DragAndDropAgent())
               : nullptr;
  }
  void MoveTo(Integer X, Integer Y) {
    const TPoint P = Site()->ClientToScreen({X, Y});
    Headless::MoveMouse(P.X, P.Y);
    Process();
  }
  // Presses on the cell at (30, 25), starts the drag and moves to (X, Y).
  void DragTo(Integer X, Integer Y) {
    MoveTo(30, 25);
    Headless::PressMouse();
    Process();
    MoveTo(40, 35);
    MoveTo(X, Y);
  }
  void Drop() {
    Headless::ReleaseMouse();
    Headless::Advance(1000);
    Process();
  }
  bool ArrowsShown() const {
    return Moving()->Arrows(0)->IsShownOnScreen() && Moving()->Arrows(1)->IsShownOnScreen();
  }

  TDragTestView* View = nullptr;
};

TEST_F(gwGridDragAndDropTest, APressStartsTheDragOnlyPastTheThreshold) {
  MoveTo(30, 25);
  Headless::PressMouse();
  MoveTo(31, 26);
  EXPECT_EQ(Site()->DragAndDropPhase(), dndPending);
  MoveTo(60, 40);
  ASSERT_NE(Moving(), nullptr);
  EXPECT_EQ(Moving()->SourcePoint(), TPoint(30, 25));
  Drop();
  EXPECT_EQ(Site()->DragAndDropPhase(), dndIdle);
  EXPECT_EQ(TDragTestMovingObject::Drops, 1);
}

TEST_F(gwGridDragAndDropTest, ThePictureOfTheCellFollowsThePointer) {
  DragTo(100, 60);
  ASSERT_NE(Moving(), nullptr);
  TgwDragImage* Image = Moving()->DragImage();
  ASSERT_TRUE(Image->IsShownOnScreen());
  // The press point stays under the pointer: 10 right and 5 below the cell's corner.
  const TPoint Pointer = Site()->ClientToScreen({100, 60});
  EXPECT_EQ(Image->BoundsRect(),
            TRect(Pointer.X - 10, Pointer.Y - 5, Pointer.X + 50, Pointer.Y + 15));
  EXPECT_EQ(Headless::WindowPixel(Image->Handle(), 30, 10), COLORREF(clRed));
  MoveTo(120, 80);
  EXPECT_EQ(Image->BoundsRect().TopLeft(), Site()->ClientToScreen({110, 75}));
}

// Accepted: the arrow cursor and both arrows at the slot; refused: the
// remove cursor where the drop takes the item away, else the no-drop one.
TEST_F(gwGridDragAndDropTest, TheCursorAndTheArrowsSayWhetherTheDropIsTaken) {
  struct TCase {
    Integer X;
    bool Removes;
    TCursor Cursor;
    bool Arrows;
  };
  for (const TCase& Case :
       {TCase{100, false, crArrow, true}, TCase{100, true, crArrow, true},
        TCase{200, false, crgwGridNoDrop, false}, TCase{200, true, crgwGridRemove, false}}) {
    SCOPED_TRACE(testing::Message() << Case.X << (Case.Removes ? " removes" : ""));
    TDragTestMovingObject::Removes = Case.Removes;
    DragTo(Case.X, 60);
    ASSERT_NE(Moving(), nullptr);
    EXPECT_EQ(Screen->Cursor(), Case.Cursor);
    EXPECT_EQ(ArrowsShown(), Case.Arrows);
    if (Case.Arrows) {
      // Top (1) and bottom (3) of the slot, inside the view's client area.
      const TPoint Origin = Site()->ClientToScreen({0, 0});
      const TRect Top = gwDragArrowBounds({Case.X, 10, Case.X + 1, 30}, Info()->ClientBounds(), 1);
      EXPECT_EQ(Moving()->Arrows(0)->BoundsRect().TopLeft(),
                TPoint(Top.Left + Origin.X, Top.Top + Origin.Y));
      EXPECT_EQ(Moving()->Arrows(1)->BoundsRect().Top, Origin.Y + 30);
    }
    Drop();
    EXPECT_EQ(Screen->Cursor(), crDefault);
  }
}

TEST_F(gwGridDragAndDropTest, TheArrowsFollowTheDropPlaceAndHideWhereItIsRefused) {
  DragTo(100, 60);
  ASSERT_TRUE(ArrowsShown());
  MoveTo(200, 60);
  EXPECT_FALSE(ArrowsShown());
  EXPECT_TRUE(Moving()->DragImage()->IsShownOnScreen());
  MoveTo(110, 60);
  EXPECT_TRUE(ArrowsShown());
  EXPECT_EQ(Moving()->Arrows(0)->BoundsRect().Left, Site()->ClientToScreen({110 - 5, 0}).X);
}

// Esc ends the drag refused; the arrows and the picture go with it.
TEST_F(gwGridDragAndDropTest, EscCancelsTheDragAndFreesItsWindows) {
  DragTo(100, 60);
  ASSERT_NE(Moving(), nullptr);
  TWeakRef<TgwDragImage> Image(Moving()->DragImage());
  TWeakRef<TgwDragAndDropArrow> Arrow(Moving()->Arrows(0));
  Headless::PressKey(VK_ESCAPE);
  Process();
  EXPECT_EQ(Site()->DragAndDropPhase(), dndIdle);
  EXPECT_FALSE(Image.Alive());
  EXPECT_FALSE(Arrow.Alive());
  Drop();
  EXPECT_EQ(TDragTestMovingObject::Drops, 0);
}

} // namespace
