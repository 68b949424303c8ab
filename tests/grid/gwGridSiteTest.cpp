// A view's site and cells under the real mouse: a test view kind whose view
// info lays out a row of fixed cells, a painter that paints them over the
// view's background, and hit tests shared per class.

#include <utility>

#include <gtest/gtest.h>

#include "core/gwCanvas.h"
#include "grid/gwGridPopup.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Actions.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HintWindow.h"
#include "platform/graphics/GraphicsObjects.h"
#include "tests/grid/gwGridAllocationCount.h"
#include "tests/grid/gwGridTestSupport.h"

namespace {

class TTestCellHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TTestCellHitTest, TgwCustomGridViewHitTest)

public:
  TTestCellHitTest() = default;
  Integer HitTestCode() const override { return 100; }
};

class TCellsView;

// A cell with a colour, a text, optional borders and a click counter.
class TTestCell : public TgwCustomGridViewCellViewInfo {
  GW_CLASS(TTestCell, TgwCustomGridViewCellViewInfo)

public:
  using TgwCustomGridViewCellViewInfo::TgwCustomGridViewCellViewInfo;
  TColor Color = clRed;
  String Caption;
  bool Excludes = true;
  bool Bordered = false;
  bool DrawsOwnBackground = false;
  bool ClipOnly = true;
  bool Capturing = true;
  TgwCustomGridPopup* DropDown = nullptr;
  std::function<void()> OnClick;
  Integer Clicks = 0;

  TgwCustomGridHitTestClass HitTestClass() const override {
    return TTestCellHitTest::StaticClass();
  }
  bool HotTrack() const override { return true; }
  bool CaptureMouseOnPress() const override { return Capturing; }
  bool HasHint() const override { return true; }
  bool HintOnlyWhenClipped() const override { return ClipOnly; }
  TgwCustomGridPopup* Popup() const override { return DropDown; }
  bool OwnsPopup() const override { return DropDown != nullptr; }
  bool ClosePopupOnRelease() override { return false; }
  TColor BorderColor(TgwBorder) const override { return clBlack; }
  Integer BorderWidth(TgwBorder) const override { return Bordered ? 2 : 0; }
  bool HasCustomDrawBackground() const override { return DrawsOwnBackground; }
  // Empty: the whole cell is visible.
  TRect VisibleArea{};
  void VisibleAreaBounds(TRect& Rect) const override { Rect = VisibleArea; }
  void Click() override {
    ++Clicks;
    if (OnClick) OnClick();
  }

protected:
  void GetText(String& S) override { S = Caption; }
  TgwBorders CalculateBorders() const override { return Bordered ? gwAllBorders : TgwBorders(); }
  void GetViewParams(TgwViewParams& Params) override {
    Params.Color = Color;
    Params.TextColor = clBlack;
    Params.Font = GridView()->Control()->Font();
  }
  bool CustomDrawBackground(TgwCanvas* Canvas) override {
    Canvas->FillSolidArea(Bounds(), clLime);
    return true;
  }
};

// Three cells of 100 x 20 from (10, 10), 10 pixels apart.
class TCellsViewInfo : public TgwCustomGridViewInfo {
  GW_CLASS(TCellsViewInfo, TgwCustomGridViewInfo)

public:
  explicit TCellsViewInfo(TgwCustomGridView* AView) : TgwCustomGridViewInfo(AView) {
    for (Integer I = 0; I < 3; ++I)
      Cells.push_back(std::make_unique<TTestCell>(this));
  }
  std::vector<std::unique_ptr<TTestCell>> Cells;
  std::function<void()> DuringCalculate;
  Integer Calculations = 0;

  TgwCustomGridHitTest* HitTestAtPoint(const TPoint& P) override {
    for (const auto& Cell : Cells)
      if (TgwCustomGridHitTest* HitTest = Cell->GetHitTest(P)) return HitTest;
    return TgwCustomGridViewInfo::HitTestAtPoint(P);
  }

protected:
  void Calculate() override {
    ++Calculations;
    for (size_t I = 0; I < Cells.size(); ++I)
      Cells[I]->Calculate(ClientBounds().Left + 10 + Integer(I) * 110, ClientBounds().Top + 10, 100,
                          20);
    if (DuringCalculate) DuringCalculate();
  }
};

class TCellsPainter : public TgwCustomGridPainter {
  GW_CLASS(TCellsPainter, TgwCustomGridPainter)

public:
  using TgwCustomGridPainter::TgwCustomGridPainter;
  // A frame around the first cell, when set.
  bool FramesFirstCell = false;
  bool HideFocusRect = false;
  Integer Paints = 0;

protected:
  void PaintContent() override {
    ++Paints;
    for (const auto& Cell : static_cast<TCellsViewInfo*>(PaintedViewInfo())->Cells) {
      Cell->Paint(Canvas());
      if (Cell->Excludes) ExcludeFromBackground(Cell->Bounds());
    }
  }
  // Over the background, as a view draws its focus.
  void AfterPaint() override {
    TgwCustomGridPainter::AfterPaint();
    if (!FramesFirstCell) return;
    const TRect& R = static_cast<TCellsViewInfo*>(PaintedViewInfo())->Cells[0]->Bounds();
    DrawFocusRect({R.Left - 4, R.Top - 4, R.Right + 4, R.Bottom + 4}, HideFocusRect);
  }
};

class TCellsView : public TgwCustomGridView {
  GW_CLASS(TCellsView, TgwCustomGridView)

public:
  explicit TCellsView(TComponent* AOwner) : TgwCustomGridView(AOwner) { PrepareInstance(); }
  bool Hidden = false;
  bool IsViewVisible() const override { return !Hidden && TgwCustomGridView::IsViewVisible(); }
  TCellsViewInfo* Cells() const { return static_cast<TCellsViewInfo*>(ViewInfo()); }
  TTestCell* Cell(Integer Index) const { return Cells()->Cells.at(size_t(Index)).get(); }

protected:
  TgwCustomGridControllerClass ControllerClass() const override {
    return TgwCustomGridController::StaticClass();
  }
  TgwCustomDataControllerClass DataControllerClass() const override {
    return TTestGridDataController::StaticClass();
  }
  TgwCustomGridPainterClass PainterClass() const override { return TCellsPainter::StaticClass(); }
  TgwCustomGridViewDataClass ViewDataClass() const override {
    return TgwCustomGridViewData::StaticClass();
  }
  TgwCustomGridViewInfoClass ViewInfoClass() const override {
    return TCellsViewInfo::StaticClass();
  }
};

// Takes every action and counts what it ran and updated.
class TActionDataController : public TTestGridDataController {
  GW_CLASS(TActionDataController, TTestGridDataController)

public:
  using TTestGridDataController::TTestGridDataController;
  Integer Performed = 0;
  Integer Checked = 0;
  bool PerformAction(TObject*) override {
    ++Performed;
    return true;
  }
  bool CheckActionState(TObject*) override {
    ++Checked;
    return true;
  }
};

class TActionCellsView : public TCellsView {
  GW_CLASS(TActionCellsView, TCellsView)

public:
  explicit TActionCellsView(TComponent* AOwner) : TCellsView(AOwner) { PrepareInstance(); }
  TActionDataController* Data() const {
    return static_cast<TActionDataController*>(DataController());
  }

protected:
  TgwCustomDataControllerClass DataControllerClass() const override {
    return TActionDataController::StaticClass();
  }
};

} // namespace

GW_DEFINE_CLASS(TActionDataController) {}
GW_DEFINE_CLASS(TActionCellsView) {}
GW_DEFINE_CLASS(TTestCellHitTest) {}
GW_DEFINE_CLASS(TTestCell) {}
GW_DEFINE_CLASS(TCellsViewInfo) {}
GW_DEFINE_CLASS(TCellsPainter) {}
GW_DEFINE_CLASS(TCellsView) {}

namespace {

class gwGridSiteTest : public gwGridTest {
protected:
  void SetUp() override {
    gwGridTest::SetUp();
    View = AddCellsView("C");
    Form->Show();
    Process();
  }

  TCellsView* AddCellsView(const char* Name) {
    auto* V = new TCellsView(Form);
    V->SetName(Name);
    V->SetParentComponent(Grid);
    NewLevel(V);
    return V;
  }

  TgwGridSite* Site() const { return View->ViewInfo()->Site(); }
  TTestCell* Cell(Integer Index) const { return View->Cell(Index); }
  // Moves the real mouse to a point of the site.
  void MoveTo(Integer X, Integer Y) {
    const TPoint P = Site()->ClientToScreen({X, Y});
    Headless::MoveMouse(P.X, P.Y);
    Process();
  }
  void MoveToCell(Integer Index, Integer DX = 5, Integer DY = 5) {
    const TRect& R = Cell(Index)->Bounds();
    MoveTo(R.Left + DX, R.Top + DY);
  }
  void Press() {
    Headless::PressMouse();
    Process();
  }
  void Release() {
    Headless::ReleaseMouse();
    Process();
  }
  COLORREF Pixel(Integer X, Integer Y) {
    Process();
    return Headless::ClientPixel(Site()->Handle(), X, Y);
  }

  TCellsView* View = nullptr;
};

// --- The site ---

TEST_F(gwGridSiteTest, TheSiteIsAChildWindowFillingTheGridsClientArea) {
  ASSERT_TRUE(Site()->HandleAllocated());
  EXPECT_EQ(Site()->Parent(), Grid);
  EXPECT_TRUE(Site()->Showing());
  EXPECT_EQ(Site()->BoundsRect(), Grid->ClientRect());
  EXPECT_EQ(View->ViewInfo()->ClientBounds(), Site()->ClientRect());
  EXPECT_EQ(Cell(1)->Bounds(), (TRect{120, 10, 220, 30}));
  // It follows the grid's size.
  Grid->SetBounds(10, 10, 360, 150);
  Process();
  EXPECT_EQ(Site()->BoundsRect(), Grid->ClientRect());
}

TEST_F(gwGridSiteTest, OnlyResizesAfterTheFirstPostALayoutChangeThroughTheBoundsTimer) {
  // A view whose site is first sized: from 0 x 0 nothing is posted.
  auto* Second = new TCellsView(Form);
  Second->SetName("D");
  Second->SetParentComponent(Grid);
  TakePerformed();
  Second->ViewInfo()->CalculateAt({0, 0, 200, 100});
  EXPECT_FALSE(Second->ViewInfo()->Site()->IsBoundsTimerRunning());
  Process();
  Headless::Advance(5);
  EXPECT_EQ(TakePerformed(), std::vector<std::string>{});
  // Later sizes during a calculation wait for the bounds timer (1 ms, which
  // the platform's timers round up to their minimum of 10 ms), then post
  // one layout change.
  Grid->SetBounds(10, 10, 280, 180);
  Process();
  TakePerformed();
  ASSERT_TRUE(Site()->IsBoundsTimerRunning());
  const Integer Before = View->Cells()->Calculations;
  Headless::Advance(10);
  Process();
  EXPECT_FALSE(Site()->IsBoundsTimerRunning());
  EXPECT_EQ(TakePerformed(), (std::vector<std::string>{"Layout -", "Repaint C"}));
  EXPECT_EQ(View->Cells()->Calculations, Before + 1);
  // A size set from outside a calculation posts at once.
  Site()->SetBounds(0, 0, 200, 100);
  EXPECT_FALSE(Site()->IsBoundsTimerRunning());
  EXPECT_EQ(TakePerformed(), std::vector<std::string>{"Layout C"});
}

TEST_F(gwGridSiteTest, AHiddenViewWhoseSiteHoldsTheFocusIsParkedAndComesBackWithIt) {
  Site()->SetFocus();
  Process();
  ASSERT_TRUE(Site()->Focused());
  View->Hidden = true;
  View->ViewInfo()->UpdateSiteVisibility(true);
  EXPECT_EQ(Site()->Left(), TgwGridSite::ParkedLeft);
  EXPECT_EQ(Site()->Parent(), Grid);
  EXPECT_TRUE(Site()->Focused());
  // Parked, it neither records the mouse nor paints.
  const TPoint Remembered = View->ViewInfo()->MousePos();
  Headless::MoveMouse(5, 5);
  View->ViewInfo()->RememberMousePos();
  EXPECT_EQ(View->ViewInfo()->MousePos(), Remembered);
  auto* Painter = static_cast<TCellsPainter*>(View->Painter());
  const Integer Paints = Painter->Paints;
  Site()->Invalidate();
  Process();
  EXPECT_EQ(Painter->Paints, Paints);
  // Shown again: back in place, still focused.
  View->Hidden = false;
  View->ViewInfo()->CalculateAt(Grid->ClientRect());
  Process();
  EXPECT_EQ(Site()->BoundsRect(), Grid->ClientRect());
  EXPECT_TRUE(Site()->Focused());
  // The site of a view that is neither focused nor holds the focus goes.
  TCellsView* Other = AddCellsView("D");
  Process();
  EXPECT_EQ(Other->Site(), static_cast<TgwControl*>(Other->ViewInfo()->Site()));
  EXPECT_EQ(Other->ViewInfo()->Site()->Parent(), nullptr);
  Other->Hidden = true;
  Other->ViewInfo()->UpdateSiteVisibility(true);
  EXPECT_EQ(Other->ViewInfo()->Site()->Parent(), nullptr);
}

// The focused view freed while the grid holds the focus: a view given to a
// new level then is focused without raising (its site is not on the form
// yet), and its site takes the keyboard focus once it is laid out and shown.
TEST_F(gwGridSiteTest, AViewGivenToALevelAfterTheFocusedViewWentTakesTheFocusWhenItShows) {
  Site()->SetFocus();
  Process();
  ASSERT_TRUE(Site()->Focused());
  delete std::exchange(View, nullptr);
  ASSERT_EQ(Grid->FocusedView(), nullptr);
  ASSERT_TRUE(Grid->IsFocusedNow());
  TCellsView* Next = nullptr;
  EXPECT_NO_THROW(Next = AddCellsView("D"));
  ASSERT_NE(Next, nullptr);
  EXPECT_EQ(Grid->FocusedView(), Next);
  Process();
  TgwGridSite* Shown = Next->ViewInfo()->Site();
  EXPECT_EQ(Shown->Parent(), Grid);
  EXPECT_TRUE(Shown->Focused());
  EXPECT_TRUE(Grid->IsFocusedNow());
}

TEST_F(gwGridSiteTest, ACalculationIsNeverReenteredAndOneThatRaisesStillEnds) {
  Integer Inner = 0;
  View->Cells()->DuringCalculate = [&] {
    ++Inner;
    View->ViewInfo()->CalculateAt({0, 0, 50, 50});
  };
  View->ViewInfo()->CalculateAt(Grid->ClientRect());
  EXPECT_EQ(Inner, 1);
  EXPECT_EQ(Site()->BoundsRect(), Grid->ClientRect());
  View->Cells()->DuringCalculate = [] { throw Exception("layout failed"); };
  View->Hidden = true;
  EXPECT_THROW(View->ViewInfo()->CalculateAt(Grid->ClientRect()), Exception);
  EXPECT_FALSE(View->ViewInfo()->IsCalculating());
  // The site's visibility was brought up to date on the way out: the
  // focused view's hidden site is parked.
  EXPECT_EQ(Site()->Left(), TgwGridSite::ParkedLeft);
}

// --- Cells under the mouse ---

TEST_F(gwGridSiteTest, ACellGoesHotThenPressedAndClicksOnRelease) {
  MoveTo(300, 100);
  EXPECT_EQ(Cell(0)->State(), gcsNormal);
  MoveToCell(0);
  EXPECT_EQ(Cell(0)->State(), gcsHot);
  EXPECT_EQ(Cell(1)->State(), gcsNormal);
  Press();
  EXPECT_EQ(Cell(0)->State(), gcsPressed);
  EXPECT_EQ(Cell(0)->Clicks, 0);
  Release();
  EXPECT_EQ(Cell(0)->Clicks, 1);
  EXPECT_EQ(Cell(1)->Clicks, 0);
  // Leaving the cell takes its hot state away.
  MoveToCell(0, 6, 6);
  EXPECT_EQ(Cell(0)->State(), gcsHot);
  MoveTo(300, 100);
  Headless::Advance(20);
  Process();
  EXPECT_EQ(Cell(0)->State(), gcsNormal);
}

TEST_F(gwGridSiteTest, ACapturedCellStaysPressedWhenDraggedOutAndBack) {
  MoveToCell(1);
  Press();
  ASSERT_EQ(Site()->CaptureTarget(), Cell(1));
  MoveToCell(2);
  EXPECT_EQ(Cell(1)->State(), gcsHot);
  EXPECT_EQ(Cell(2)->State(), gcsNormal);
  MoveToCell(1, 50, 10);
  EXPECT_EQ(Cell(1)->State(), gcsPressed);
  Release();
  EXPECT_EQ(Cell(1)->Clicks, 1);
}

TEST_F(gwGridSiteTest, ReleasingOutsideTheCellClicksNothing) {
  for (const bool Capturing : {true, false}) {
    SCOPED_TRACE(Capturing ? "capturing" : "not capturing");
    Cell(1)->Capturing = Capturing;
    MoveToCell(1);
    Press();
    MoveToCell(2);
    Headless::Advance(20);
    Release();
    EXPECT_EQ(Cell(1)->Clicks, 0);
    EXPECT_EQ(Cell(2)->Clicks, 0);
    EXPECT_EQ(Cell(1)->State(), gcsNormal);
    MoveTo(300, 100);
  }
}

TEST_F(gwGridSiteTest, AViewFreedFromACellsClickLeavesNothingBehind) {
  Cell(0)->OnClick = [&] { delete std::exchange(View, nullptr); };
  MoveToCell(0);
  const TPoint OverTheCell = Site()->ClientToScreen({20, 20});
  Press();
  Release();
  ASSERT_EQ(View, nullptr);
  EXPECT_EQ(Grid->ViewCount(), 0);
  Headless::MoveMouse(OverTheCell.X + 3, OverTheCell.Y);
  Press();
  Release();
  Headless::Advance(50);
  Process();
}

TEST_F(gwGridSiteTest, APopupCellOpensItsDropDownOnTheFirstPressAndIsHotAfterTheSecond) {
  std::unique_ptr<TgwCustomGridPopup> DropDown(new TgwCustomGridPopup(View));
  DropDown->SetBounds(0, 0, 80, 60);
  Cell(2)->DropDown = DropDown.get();
  Cell(2)->Capturing = false;
  MoveToCell(2);
  EXPECT_EQ(Cell(2)->State(), gcsHot);
  Press();
  EXPECT_EQ(Cell(2)->State(), gcsPressed);
  EXPECT_TRUE(DropDown->Visible());
  EXPECT_EQ(DropDown->Owner(), Cell(2));
  Release();
  EXPECT_EQ(Cell(2)->State(), gcsPressed);
  EXPECT_EQ(Cell(2)->Clicks, 0);
  // The second press closes the drop-down without opening it again; the
  // cell is hot as soon as the mouse moves on it.
  Press();
  Release();
  EXPECT_FALSE(DropDown->Visible());
  EXPECT_EQ(Cell(2)->State(), gcsNormal);
  MoveToCell(2, 7, 7);
  EXPECT_EQ(Cell(2)->State(), gcsHot);
  EXPECT_EQ(Cell(2)->Clicks, 0);
  Press();
  EXPECT_TRUE(DropDown->Visible());
  DropDown->ClosePopup();
  EXPECT_EQ(Cell(2)->State(), gcsNormal);
  Cell(2)->DropDown = nullptr;
}

// --- Hints ---

class gwGridHintTest : public gwGridSiteTest {
protected:
  void SetUp() override {
    gwGridSiteTest::SetUp();
    Application->SetHintPause(500);
    Cell(1)->Caption = "a text far too long for its cell";
    Cell(2)->Caption = "ab";
    Cell(1)->Recalculate();
    Cell(2)->Recalculate();
  }
  bool HintShowing() const {
    THintWindow* Window = View->Controller()->HintWindow();
    return Window && Window->IsShowing();
  }
};

TEST_F(gwGridHintTest, AClippedTextShowsItsHintAfterTheHintPause) {
  MoveToCell(1, 10, 8);
  EXPECT_FALSE(HintShowing());
  Headless::Advance(450);
  Process();
  EXPECT_FALSE(HintShowing());
  Headless::Advance(60);
  Process();
  EXPECT_TRUE(HintShowing());
  EXPECT_EQ(View->Controller()->HintCell(), Cell(1));
  // A text that fits shows none...
  MoveToCell(2, 10, 8);
  Headless::Advance(600);
  Process();
  EXPECT_FALSE(HintShowing());
  // ...unless the cell asks for hints of whole texts too.
  Cell(2)->ClipOnly = false;
  MoveToCell(2, 12, 8);
  Headless::Advance(600);
  Process();
  EXPECT_TRUE(HintShowing());
  EXPECT_EQ(View->Controller()->HintCell(), Cell(2));
}

TEST_F(gwGridHintTest, AHintGoesWithinAFifthOfASecondOnceTheMouseLeavesTheForm) {
  MoveToCell(1, 10, 8);
  Headless::Advance(600);
  Process();
  ASSERT_TRUE(HintShowing());
  Headless::MoveMouse(900, 700);
  Headless::Advance(100);
  Process();
  EXPECT_FALSE(HintShowing());
  EXPECT_EQ(View->Controller()->HintCell(), nullptr);
}

TEST_F(gwGridHintTest, AHintGoesWithItsCell) {
  MoveToCell(1, 10, 8);
  Headless::Advance(600);
  Process();
  ASSERT_TRUE(HintShowing());
  View->Cells()->Cells.erase(View->Cells()->Cells.begin() + 1);
  EXPECT_FALSE(HintShowing());
  EXPECT_EQ(View->Controller()->HintCell(), nullptr);
  Headless::Advance(200);
  Process();
}

// --- Hit tests ---

TEST_F(gwGridSiteTest, HitTestsAreSharedPerClassAndNeverFail) {
  TgwCustomGridHitTest* First = View->ViewInfo()->HitTestAt(15, 15);
  EXPECT_EQ(First->HitTestCode(), 100);
  EXPECT_EQ(First->ViewInfo(), Cell(0));
  TgwCustomGridHitTest* Second = View->ViewInfo()->HitTestAt(130, 20);
  EXPECT_EQ(Second, First);
  EXPECT_EQ(Second->Pos(), (TPoint{130, 20}));
  EXPECT_EQ(Second->ViewInfo(), Cell(1));
  EXPECT_EQ(Cell(0)->HitTest(), nullptr);
  // Outside every cell, and far outside the site: the view's none hit test.
  for (const TPoint P : {TPoint{5, 5}, TPoint{-100000, 99999}}) {
    TgwCustomGridHitTest* None = View->ViewInfo()->HitTestAtPoint(P);
    EXPECT_EQ(None->HitTestCode(), 0);
    EXPECT_EQ(None->ViewInfo(), nullptr);
    EXPECT_EQ(static_cast<TgwCustomGridViewHitTest*>(None)->GridView(), View);
  }
  // A freed cell unlinks its hit test.
  View->Cells()->Cells.pop_back();
  EXPECT_EQ(View->ViewInfo()->HitTestAt(130, 20)->ViewInfo(), Cell(1));
}

// The index answers what asking each cell in turn answers, at every point
// of a field of cells that overlap, hide, show only part of themselves or
// hold no point at all, also after they moved.
TEST_F(gwGridSiteTest, ACellHitIndexAnswersAsAskingEveryCellInOrder) {
  struct TCase {
    TRect Bounds;
    bool Visible;
    TRect VisibleArea;
  };
  const TCase Cases[] = {
      {{0, 0, 40, 20}, true, {}},               // plain
      {{30, 10, 70, 30}, true, {}},             // under the first where they overlap
      {{80, 0, 120, 20}, false, {}},            // hidden: the one below answers
      {{80, 0, 120, 40}, true, {}},             // below the hidden one
      {{0, 40, 60, 60}, true, {0, 40, 20, 60}}, // only its left part is visible
      {{10, 40, 50, 60}, true, {}},             // answers right of that part
      {{130, 0, 130, 30}, true, {}},            // no width: holds no point
      {{-20, -20, 5, 5}, true, {}},             // partly outside the site
  };
  std::vector<std::unique_ptr<TTestCell>> Cells;
  TgwGridCellHitIndex Index;
  for (const TCase& C : Cases) {
    Cells.push_back(std::make_unique<TTestCell>(View->Cells()));
    Cells.back()->CalculateFromRect(C.Bounds);
    Cells.back()->SetVisible(C.Visible);
    Cells.back()->VisibleArea = C.VisibleArea;
    Index.Add(Cells.back().get());
  }
  auto ExpectSameAnswers = [&] {
    for (Integer Y = -25; Y <= 70; Y += 1)
      for (Integer X = -25; X <= 140; X += 1) {
        const TPoint P{X, Y};
        TgwCustomGridCellViewInfo* Expected = nullptr;
        for (const auto& Cell : Cells)
          if (Cell->GetHitTest(P)) {
            Expected = Cell.get();
            break;
          }
        TgwCustomGridHitTest* Hit = Index.HitTestAt(P);
        ASSERT_EQ(Hit ? Hit->ViewInfo() : nullptr, Expected) << X << ", " << Y;
        if (Hit) {
          EXPECT_EQ(Hit->Pos(), P);
        }
      }
  };
  ExpectSameAnswers();
  for (const auto& Cell : Cells)
    Cell->Offset(7, 3);
  Index.Refresh();
  ExpectSameAnswers();
  EXPECT_EQ(Index.HitTestAt({3 + 7, 3 + 3})->ViewInfo(), Cells[0].get());
}

TEST_F(gwGridSiteTest, MouseMovesOverCellsAllocateNothing) {
  TgwCustomGridController* Controller = View->Controller();
  // Entering a cell starts the core's hover watch of it, which makes its
  // tracker: the cells are entered once before counting.
  for (Integer I = 0; I < 3; ++I)
    Controller->MouseMove({}, Cell(I)->Bounds().Left + 1, Cell(I)->Bounds().Top + 1);
  Controller->MouseMove({}, 300, 100);
  const std::size_t Before = gwAllocationCount();
  for (Integer I = 0; I < 10000; ++I) {
    const TRect& R = Cell(I % 3)->Bounds();
    Controller->MouseMove({}, R.Left + I % 90, R.Top + 5);
    Controller->MouseMove({}, 300, 100);
  }
  EXPECT_EQ(gwAllocationCount() - Before, 0u);
}

// An action the site leaves goes to its view's data while that view has
// the grid's focus, and to nobody otherwise.
TEST_F(gwGridSiteTest, ActionsReachTheDataOfTheFocusedViewOnly) {
  auto* Acting = new TActionCellsView(Form);
  Acting->SetParentComponent(Grid);
  NewLevel(Acting);
  Process();
  TBasicAction Action(nullptr);
  TgwGridSite* ActingSite = Acting->ViewInfo()->Site();
  ASSERT_NE(Grid->FocusedView(), Acting);
  EXPECT_FALSE(ActingSite->ExecuteAction(&Action));
  EXPECT_FALSE(ActingSite->UpdateAction(&Action));
  EXPECT_EQ(Acting->Data()->Performed + Acting->Data()->Checked, 0);

  Grid->SetActiveLevel(Acting->Level());
  Process();
  Grid->SetFocusedView(Acting);
  ASSERT_EQ(Grid->FocusedView(), Acting);
  EXPECT_TRUE(ActingSite->ExecuteAction(&Action));
  EXPECT_TRUE(ActingSite->UpdateAction(&Action));
  EXPECT_EQ(Acting->Data()->Performed, 1);
  EXPECT_EQ(Acting->Data()->Checked, 1);
}

TEST_F(gwGridSiteTest, CustomizationNeedsAWindowAndAViewThatIsNoPattern) {
  auto* Windowless = new TCellsView(Form);
  Windowless->Controller()->SetCustomization(true);
  EXPECT_FALSE(Windowless->Controller()->Customization());
  View->Controller()->SetCustomization(true);
  EXPECT_TRUE(View->Controller()->Customization());
  View->Controller()->SetCustomization(false);
  EXPECT_FALSE(View->Controller()->Customization());
}

// --- Painting ---

TEST_F(gwGridSiteTest, TheBackgroundShowsOnlyWhereNoCellExcludedItself) {
  const TColor Background = View->ViewInfo()->BackgroundColor();
  Cell(0)->Color = clRed;
  Cell(1)->Color = clBlue;
  Cell(1)->Excludes = false;
  Site()->Invalidate();
  EXPECT_EQ(Pixel(50, 20), ColorToRGB(clRed));
  EXPECT_EQ(Pixel(150, 20), ColorToRGB(Background));
  EXPECT_EQ(Pixel(5, 5), ColorToRGB(Background));
  EXPECT_EQ(Pixel(260, 20), ColorToRGB(clRed));
}

TEST_F(gwGridSiteTest, ACustomBackgroundThatIsDoneSkipsContentAndTextButKeepsTheBorders) {
  for (TTestCell* Each : {Cell(0), Cell(1)}) {
    Each->Bordered = true;
    Each->Caption = "MMMMMMMMMMMM";
    Each->Color = clWhite;
  }
  Cell(1)->DrawsOwnBackground = true;
  Cell(0)->Recalculate();
  Cell(1)->Recalculate();
  Site()->Invalidate();
  const TRect& R = Cell(1)->Bounds();
  EXPECT_EQ(Pixel(R.Left, R.Top + 5), ColorToRGB(clBlack)); // border
  EXPECT_EQ(Pixel(R.Right - 1, R.Top + 10), ColorToRGB(clBlack));
  bool AnyText0 = false, AnyText1 = false;
  for (Integer X = 4; X < 90; ++X)
    for (Integer Y = 4; Y < 16; ++Y) {
      AnyText0 |= Pixel(Cell(0)->Bounds().Left + X, 10 + Y) == ColorToRGB(clBlack);
      const COLORREF P = Pixel(R.Left + X, R.Top + Y);
      AnyText1 |= P != ColorToRGB(clLime);
    }
  EXPECT_TRUE(AnyText0);
  EXPECT_FALSE(AnyText1);
}

TEST_F(gwGridSiteTest, AnUnfocusedViewInvertsItsFocusFrameAndAFocusedOneDotsIt) {
  auto* Elsewhere = NewChild<TTestPanel>(Form, {320, 220, 340, 240});
  Elsewhere->SetTabStop(true);
  Elsewhere->SetFocus();
  Process();
  ASSERT_FALSE(View->IsControlFocused());
  auto* Painter = static_cast<TCellsPainter*>(View->Painter());
  const TColor Background = View->ViewInfo()->BackgroundColor();
  const COLORREF Plain = Pixel(6, 20);
  ASSERT_EQ(Plain, ColorToRGB(Background));
  Painter->FramesFirstCell = true;
  Site()->Invalidate();
  EXPECT_EQ(Pixel(6, 20), (Plain ^ 0xFFFFFFu) & 0xFFFFFFu);
  EXPECT_EQ(Pixel(6, 6), (Plain ^ 0xFFFFFFu) & 0xFFFFFFu);
  Painter->HideFocusRect = true;
  Site()->Invalidate();
  EXPECT_EQ(Pixel(6, 20), Plain);
  // Focused: the dotted rectangle, whatever HideFocusRect says.
  Site()->SetFocus();
  Process();
  ASSERT_TRUE(View->IsControlFocused());
  Site()->Invalidate();
  Integer Changed = 0;
  for (Integer Y = 6; Y < 34; ++Y)
    Changed += Pixel(6, Y) != Plain;
  EXPECT_GT(Changed, 5);
  EXPECT_LT(Changed, 28);
}

} // namespace
