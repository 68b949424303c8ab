// Cell and record view infos of table-like views and their painters, on a
// test kind that lays one row per record: what the cells show, the pixels
// the styles, focus rectangles and the "no data" text give, scrolling by
// whole records, a second click that asks for the editor, and freeing the
// parts while cells are focused or hot.

#include <gtest/gtest.h>

#include "core/gwCanvas.h"
#include "core/gwStyles.h"
#include "editors/framework/gwEditViewInfo.h"
#include "grid/gwGridCustomTablePainters.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/Input.h"
#include "tests/grid/gwGridTableTestSupport.h"

namespace {

class gwGridTableViewInfoTest : public gwGridTableTest {
protected:
  void SetUp() override {
    gwGridTableTest::SetUp();
    RegisterClasses({TTestLaidOutTableView::StaticClass()});
    View = NewLaidOutView("V1");
    Form->Show();
    Process();
  }
  void TearDown() override {
    gwGridTableTest::TearDown();
    UnRegisterClasses({TTestLaidOutTableView::StaticClass()});
  }
  TgwCustomGridRecordsViewInfo* Records() const {
    return View->LaidOutViewInfo()->RecordsViewInfo();
  }
  TgwGridTableDataCellViewInfo* CellAt(Integer Position, Integer Item) const {
    return Records()->Items(Position)->Cells(Item);
  }
  TgwControl* Site() const { return View->Site(); }
  COLORREF SitePixel(Integer X, Integer Y) {
    Process();
    return Headless::ClientPixel(Site()->Handle(), X, Y);
  }
  // A point inside the cell, right of its text.
  TPoint Inside(TgwGridTableDataCellViewInfo* Cell) const {
    return {Cell->Bounds().Right - 4, Cell->Bounds().Top + Cell->Height() / 2};
  }
  void ClickCell(Integer Position, Integer Item, TShiftState Shift = {}) {
    const TPoint P = Inside(CellAt(Position, Item));
    auto Press = [&] {
      Click(Site(), P.X, P.Y);
      Process();
    };
    if (Shift.Contains(ssCtrl))
      Headless::WithKey(VK_CONTROL, Press);
    else
      Press();
    Process();
  }

  TTestLaidOutTableView* View = nullptr;
};

TEST_F(gwGridTableViewInfoTest, ARowPerShownRecordWithTheItemsDisplayTexts) {
  Fill(View, 30);
  Process();
  const Integer RowsThatFit = (View->LaidOutViewInfo()->ClientBounds().Height() + 19) / 20;
  EXPECT_EQ(Records()->Count(), RowsThatFit);
  EXPECT_EQ(Records()->VisibleCount(), RowsThatFit);
  for (Integer Row : {0, 3}) {
    SCOPED_TRACE(Row);
    EXPECT_EQ(CellAt(Row, 0)->Text(), std::to_string(Row * 7));
    EXPECT_EQ(CellAt(Row, 1)->Text(), "s" + std::to_string(Row));
    EXPECT_EQ(CellAt(Row, 0)->Bounds().Top, Row * 20);
    EXPECT_EQ(CellAt(Row, 1)->Bounds().Left, View->Items(0)->Width());
  }
}

TEST_F(gwGridTableViewInfoTest, ACheckBoxCellHasNoText) {
  Fill(View, 2);
  TTestTableItem* Flag = AddItem(View, "Flag", "Boolean");
  Flag->SetPropertiesClassName("TgwCheckBoxProperties");
  View->DataController()->WriteCellValue(1, Flag->Index(), true);
  Process();
  TgwGridTableDataCellViewInfo* Cell = Records()->Items(1)->CellOfItem(Flag);
  ASSERT_NE(Cell, nullptr);
  ASSERT_NE(Cell->EditViewInfo(), nullptr);
  EXPECT_EQ(Cell->Text(), "");
}

TEST_F(gwGridTableViewInfoTest, OnlyContentOddAssignedPaintsOddRowsWithIt) {
  Fill(View, 4);
  std::unique_ptr<TgwStyle> Odd(new TgwStyle(nullptr));
  Odd->SetColor(clRed);
  View->Styles()->SetContentOdd(Odd.get());
  Process();
  const TColor Even = View->LookAndFeelPainter()->ContentEvenColor();
  for (Integer Row = 0; Row < 4; ++Row) {
    SCOPED_TRACE(Row);
    const TPoint P = Inside(CellAt(Row, 1));
    EXPECT_EQ(SitePixel(P.X, P.Y), ColorToRGB(Row % 2 ? clRed : Even));
  }
  View->Styles()->SetContentOdd(nullptr);
}

// The smallest rectangle holding every site pixel of another colour than
// Background.
TRect gwInkBounds(HWND Window, const TRect& Area, COLORREF Background) {
  TRect Ink{Area.Right, Area.Bottom, Area.Left, Area.Top};
  for (Integer Y = Area.Top; Y < Area.Bottom; ++Y)
    for (Integer X = Area.Left; X < Area.Right; ++X)
      if (Headless::ClientPixel(Window, X, Y) != Background) {
        Ink.Left = std::min(Ink.Left, X);
        Ink.Top = std::min(Ink.Top, Y);
        Ink.Right = std::max(Ink.Right, X + 1);
        Ink.Bottom = std::max(Ink.Bottom, Y + 1);
      }
  return Ink;
}

TEST_F(gwGridTableViewInfoTest, WithoutRecordsTheNoDataTextIsCentredAndAnEmptyOneDrawsNothing) {
  Process();
  TgwCustomGridTableViewInfo* Info = View->LaidOutViewInfo();
  ASSERT_TRUE(Records()->IsEmpty());
  EXPECT_TRUE(Info->ShowsNoDataInfoText());
  const TRect Area = Info->ClientBounds();
  TgwViewParams Background;
  View->Styles()->ResolveViewParams(0, nullptr, nullptr, Background);
  const COLORREF Fill = ColorToRGB(Background.Color);
  Process();
  const TRect Ink = gwInkBounds(Site()->Handle(), Area, Fill);
  ASSERT_LT(Ink.Left, Ink.Right);
  // The text as the canvas measures it in the view's font.
  TgwCanvas* Canvas = Info->Canvas();
  Canvas->AssignFont(Background.Font);
  const Integer TextWidth = Canvas->MeasureTextWidth("<No data to display>");
  EXPECT_NEAR(Ink.Width(), TextWidth, 3);
  EXPECT_NEAR(Ink.Left + Ink.Right, Area.Left + Area.Right, 3);
  EXPECT_NEAR(Ink.Top + Ink.Bottom, Area.Top + Area.Bottom, 3);

  View->OptionsView()->SetNoDataToDisplayInfoText("");
  Process();
  EXPECT_FALSE(Info->ShowsNoDataInfoText());
  const TRect None = gwInkBounds(Site()->Handle(), Area, Fill);
  EXPECT_GE(None.Left, None.Right);
}

TEST_F(gwGridTableViewInfoTest, FocusRectanglesFollowFocusRectAndInvertSelect) {
  Fill(View, 3);
  // Unfocused, the rectangles are inverted frames.
  View->OptionsSelection()->SetHideFocusRectOnExit(false);
  View->DataController()->FocusRow(1);
  View->SetFocusedItem(View->Items(1));
  Process();
  struct Case {
    bool FocusRect;
    bool InvertSelect;
    bool CellFrame;
    bool RecordFrame;
  };
  const Case Cases[] = {
      {true, false, true, false},
      {true, true, false, true},
      {false, false, false, false},
      {false, true, false, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message()
                 << "FocusRect " << C.FocusRect << " InvertSelect " << C.InvertSelect);
    View->OptionsView()->SetFocusRect(C.FocusRect);
    View->OptionsSelection()->SetInvertSelect(C.InvertSelect);
    Process();
    TgwGridTableDataCellViewInfo* Cell = CellAt(1, 1);
    const Integer Y = Cell->Bounds().Top + Cell->Height() / 2;
    const COLORREF Inner = SitePixel(Cell->Bounds().Right - 4, Y);
    // The cell's left edge is no edge of the record.
    EXPECT_EQ(SitePixel(Cell->Bounds().Left, Y) != Inner, C.CellFrame);
    const TRect Record = Records()->Items(1)->Bounds();
    EXPECT_EQ(SitePixel(Record.Left + 30, Record.Top) !=
                  SitePixel(Record.Left + 30, Record.Top + 3),
              C.RecordFrame);
  }
}

TEST_F(gwGridTableViewInfoTest, ScrollingOneRecordDownKeepsAllButOneRecordViewInfo) {
  Fill(View, 40);
  Process();
  std::vector<TgwCustomGridRecordViewInfo*> Before;
  for (Integer I = 0; I < Records()->Count(); ++I)
    Before.push_back(Records()->Items(I));
  const Integer Made = Records()->CreatedCount();
  ASSERT_TRUE(View->CanOffsetRecords(1));
  View->SetTopRecordIndex(1);
  ASSERT_EQ(Records()->Count(), Integer(Before.size()));
  EXPECT_EQ(Records()->CreatedCount(), Made + 1);
  for (size_t I = 0; I + 1 < Before.size(); ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(Records()->Items(Integer(I)), Before[I + 1]);
    EXPECT_EQ(Records()->Items(Integer(I))->Bounds().Top, Integer(I) * 20);
  }
  TgwCustomGridRecordViewInfo* Last = Records()->Items(Records()->Count() - 1);
  EXPECT_EQ(Last->GridRecord()->Index(), Integer(Before.size()));
  EXPECT_EQ(Last->Bounds().Top, (Records()->Count() - 1) * 20);
  Process();
  EXPECT_EQ(CellAt(0, 1)->Text(), "s1");
}

TEST_F(gwGridTableViewInfoTest, ABackgroundBitmapMakesScrollingRepaint) {
  Fill(View, 40);
  Process();
  auto* Painter = static_cast<TgwCustomGridTablePainter*>(View->Painter());
  EXPECT_TRUE(Painter->CanScroll());
  std::unique_ptr<TBitmap> Bitmap(new TBitmap());
  Bitmap->SetSize(4, 4);
  View->BackgroundBitmaps()->SetContent(Bitmap.get());
  Process();
  EXPECT_FALSE(Painter->CanScroll());
  TakePerformed();
  View->SetTopRecordIndex(2);
  Process();
  const std::vector<std::string> Performed = TakePerformed();
  EXPECT_NE(std::find(Performed.begin(), Performed.end(), "Repaint V1"), Performed.end());
}

TEST_F(gwGridTableViewInfoTest, ASecondPlainClickAsksForTheEditorAfterTheDoubleClickTime) {
  Fill(View, 3);
  View->OptionsBehavior()->SetImmediateEditor(false);
  Process();
  ClickCell(1, 1);
  EXPECT_EQ(View->DataController()->GetFocusedRowIndex(), 1);
  EXPECT_EQ(View->FocusedItem(), View->Items(1));
  EXPECT_EQ(View->EditingItem(), nullptr);

  // Ctrl+click on the focused cell never asks.
  ClickCell(1, 1, TShiftState{ssCtrl});
  Headless::Advance(GetDoubleClickTime() + 1);
  Process();
  EXPECT_EQ(View->EditingItem(), nullptr);

  // A double click never asks either.
  const TPoint P = Inside(CellAt(1, 1));
  const TPoint Screen = At(Site(), P.X, P.Y);
  Headless::DoubleClick(Screen.X, Screen.Y);
  Process();
  Headless::Advance(GetDoubleClickTime() + 1);
  Process();
  EXPECT_EQ(View->EditingItem(), nullptr);

  // A plain click on the focused cell: the editor comes after the
  // double-click time, not before.
  Headless::Click(Screen.X, Screen.Y);
  Process();
  EXPECT_EQ(View->EditingItem(), nullptr);
  EXPECT_TRUE(View->IsEditorStartPending());
  Headless::Advance(GetDoubleClickTime() - 10);
  Process();
  EXPECT_EQ(View->EditingItem(), nullptr);
  Headless::Advance(20);
  Process();
  EXPECT_EQ(View->EditingItem(), View->Items(1));
}

TEST_F(gwGridTableViewInfoTest, AutoHeightOfANegativeContentWidthIsZero) {
  Fill(View, 2);
  View->OptionsView()->SetCellAutoHeight(true);
  Process();
  TgwGridTableDataCellViewInfo* Cell = CellAt(0, 1);
  Cell->Calculate(0, 0, 100, 20);
  EXPECT_GT(Cell->MeasureHeight(), 2);
  Cell->Calculate(0, 0, -2, 20);
  EXPECT_EQ(Cell->MeasureHeight(), 0);
}

TEST_F(gwGridTableViewInfoTest, TheFocusedRecordIsPaintedSelectedWhileTheSiteHasTheFocus) {
  Fill(View, 3);
  Process();
  ClickCell(2, 0);
  ASSERT_TRUE(Site()->Focused());
  auto Painter = View->LookAndFeelPainter();
  EXPECT_EQ(SitePixel(Inside(CellAt(2, 1)).X, Inside(CellAt(2, 1)).Y),
            ColorToRGB(Painter->SelectionColor()));
  EXPECT_NE(SitePixel(Inside(CellAt(1, 1)).X, Inside(CellAt(1, 1)).Y),
            ColorToRGB(Painter->SelectionColor()));
}

// Freeing parts while cells are focused or hot: ASan reports a cell left
// pointing at a freed item, record or view.
TEST_F(gwGridTableViewInfoTest, PartsGoWhileACellIsFocusedOrHot) {
  Fill(View, 5);
  Process();
  ClickCell(2, 1);
  MoveTo(Site(), Inside(CellAt(3, 0)).X, Inside(CellAt(3, 0)).Y);
  Process();
  // The item of the focused cell.
  delete View->Items(1);
  Process();
  EXPECT_EQ(Records()->Items(2)->CellCount(), 2);
  // The records, by a new row set.
  View->DataController()->SetStoredRecordCount(2);
  Process();
  EXPECT_EQ(Records()->Count(), 2);
  // The view itself, hot cell and all.
  delete View;
  View = nullptr;
  Process();
}

} // namespace
