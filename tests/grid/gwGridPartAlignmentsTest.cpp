// Where the parts put their texts and the header glyph, read off the painted
// site: a header caption at the column's horizontal and vertical header
// alignment, the glyph area at its own alignment taking room from the
// caption, a footer cell's text at the column's footer alignment, and group
// summaries under their column at the column's group summary alignment.

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/gwGeometry.h"
#include "core/gwLookAndFeelPainters.h"
#include "data/gwDataSummary.h"
#include "grid/gwGridRows.h"
#include "grid/gwGridTableParts.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridPartAlignmentsTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    for (const char* Name : {"Country", "Amount", "City"}) {
      TgwGridColumn* Column = AddColumn(View, Name, Name[0] == 'A' ? "Integer" : "String");
      Column->SetCaption(Name);
      Column->SetWidth(150);
    }
    FillRows(View, {{"Chile", 12, "Arica"}, {"France", 7, "Lyon"}, {"Chile", 30, "Talca"}});
    View->OptionsView()->SetGroupByBox(false);
    Form->SetBounds(0, 0, 600, 400);
    Grid->SetBounds(0, 0, 560, 360);
    Form->Show();
    Process();
  }
  TgwGridTableViewInfo* ViewInfo() const { return View->TableViewInfo(); }
  TgwGridColumnHeaderViewInfo* HeaderOf(Integer Index) const {
    return ViewInfo()->HeaderViewInfo()->ItemOfColumn(View->Columns(Index));
  }
  // The smallest rectangle holding every pixel of Rect that is not Back.
  TRect InkIn(const TRect& Rect, TColor Back) const {
    const COLORREF Background = ColorToRGB(Back);
    HWND Site = View->Site()->Handle();
    TRect Ink{Rect.Right, Rect.Bottom, Rect.Left, Rect.Top};
    for (Integer Y = Rect.Top; Y < Rect.Bottom; ++Y)
      for (Integer X = Rect.Left; X < Rect.Right; ++X)
        if (Headless::ClientPixel(Site, X, Y) != Background) {
          Ink.Left = std::min(Ink.Left, X);
          Ink.Top = std::min(Ink.Top, Y);
          Ink.Right = std::max(Ink.Right, X + 1);
          Ink.Bottom = std::max(Ink.Bottom, Y + 1);
        }
    return Ink;
  }

  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridPartAlignmentsTest, AHeaderCaptionStandsWhereItsColumnAlignsIt) {
  View->OptionsView()->SetHeaderHeight(48);
  const TColor Back = View->LookAndFeelPainter()->HeaderColor();
  struct TCase {
    TAlignment Horz;
    TgwAlignmentVert Vert;
  };
  for (const TCase Case :
       {TCase{taLeftJustify, vaTop}, TCase{taRightJustify, vaBottom}, TCase{taCenter, vaCenter}}) {
    SCOPED_TRACE(testing::Message() << Case.Horz << "/" << Case.Vert);
    View->Columns(1)->SetHeaderAlignmentHorz(Case.Horz);
    View->Columns(1)->SetHeaderAlignmentVert(Case.Vert);
    Process();
    TgwGridColumnHeaderViewInfo* Header = HeaderOf(1);
    const TRect Area = Header->HeaderTextArea();
    const TRect Ink = InkIn(Area, Back);
    ASSERT_LT(Ink.Left, Ink.Right);
    const Integer Left = Ink.Left - Area.Left, Right = Area.Right - Ink.Right;
    const Integer Top = Ink.Top - Area.Top, Bottom = Area.Bottom - Ink.Bottom;
    switch (Case.Horz) {
    case taLeftJustify:
      EXPECT_LT(Left, 4);
      EXPECT_GT(Right, 60);
      break;
    case taRightJustify:
      EXPECT_LT(Right, 4);
      EXPECT_GT(Left, 60);
      break;
    case taCenter:
      EXPECT_LE(std::abs(Left - Right), 3);
      break;
    }
    switch (Case.Vert) {
    case vaTop:
      EXPECT_GT(Bottom, 15);
      EXPECT_LT(Top, 8);
      break;
    case vaBottom:
      EXPECT_GT(Top, 15);
      EXPECT_LT(Bottom, 8);
      break;
    case vaCenter:
      EXPECT_LE(std::abs(Top - Bottom), 4);
      break;
    }
  }
}

TEST_F(gwGridPartAlignmentsTest, TheHeaderGlyphTakesRoomFromTheCaptionAtItsSide) {
  TBitmap Glyph(10, 8);
  Glyph.Canvas()->Brush()->SetColor(clRed);
  Glyph.Canvas()->FillRect(TRect{0, 0, 10, 8});
  TgwGridColumn* Column = View->Columns(2);
  const Integer NeededWithout = HeaderOf(2)->NeededWidth();
  Column->SetHeaderGlyph(&Glyph);
  Process();
  EXPECT_EQ(HeaderOf(2)->NeededWidth(), NeededWithout + 10 + 2);
  for (TAlignment Side : {taLeftJustify, taRightJustify}) {
    SCOPED_TRACE(Side);
    Column->SetHeaderGlyphAlignmentHorz(Side);
    Process();
    TgwGridColumnHeaderViewInfo* Header = HeaderOf(2);
    auto* Area = static_cast<TgwGridColumnHeaderGlyphViewInfo*>(
        Header->AreaOfClass(ClassOf<TgwGridColumnHeaderGlyphViewInfo>()));
    ASSERT_NE(Area, nullptr);
    const TRect Bounds = Area->Bounds();
    EXPECT_EQ(Bounds.Width(), 10);
    EXPECT_EQ(Bounds.Height(), 8);
    // Centred vertically in the header's content less 2 on each side.
    const TRect Inner = Header->ContentBounds();
    EXPECT_EQ(Bounds.Top, Inner.Top + 2 + (Inner.Height() - 4 - 8) / 2);
    // The caption keeps 2 pixels off the glyph.
    if (Side == taLeftJustify) {
      EXPECT_EQ(Bounds.Left, Inner.Left + 2);
      EXPECT_EQ(Header->HeaderTextArea().Left, Bounds.Right + 2);
    } else {
      EXPECT_EQ(Bounds.Right, Inner.Right - 2);
      EXPECT_EQ(Header->HeaderTextArea().Right, Bounds.Left - 2);
    }
    // Painted as it is.
    EXPECT_EQ(Headless::ClientPixel(View->Site()->Handle(), Bounds.Left + 5, Bounds.Top + 4),
              ColorToRGB(clRed));
  }
  // An empty glyph takes no room.
  Column->SetHeaderGlyph(nullptr);
  Process();
  EXPECT_EQ(HeaderOf(2)->AreaOfClass(ClassOf<TgwGridColumnHeaderGlyphViewInfo>()), nullptr);
  EXPECT_EQ(HeaderOf(2)->NeededWidth(), NeededWithout);
}

TEST_F(gwGridPartAlignmentsTest, AFooterCellsTextStandsWhereItsColumnAlignsIt) {
  View->OptionsView()->SetFooter(true);
  View->DataController()->Summary()->FooterSummaryItems()->AddItem(View->Columns(1), spFooter,
                                                                   skSum);
  const TColor Back = View->LookAndFeelPainter()->FooterColor();
  for (TAlignment Horz : {taLeftJustify, taRightJustify, taCenter}) {
    SCOPED_TRACE(Horz);
    View->Columns(1)->SetFooterAlignmentHorz(Horz);
    Process();
    TgwGridFooterCellViewInfo* Cell = ViewInfo()->FooterViewInfo()->Cells(0);
    ASSERT_EQ(Cell->Text(), "49.00");
    const TRect Area = gwGrowRect(Cell->Bounds(), -3, -3);
    const TRect Ink = InkIn(Area, Back);
    ASSERT_LT(Ink.Left, Ink.Right);
    const Integer Left = Ink.Left - Area.Left, Right = Area.Right - Ink.Right;
    const Integer Off = Horz == taLeftJustify    ? Left
                        : Horz == taRightJustify ? Right
                                                 : std::abs(Left - Right);
    EXPECT_LT(Off, 5);
    EXPECT_GT(std::max(Left, Right), 40);
  }
}

TEST_F(gwGridPartAlignmentsTest, GroupSummariesUnderAColumnFollowItsAlignment) {
  View->OptionsView()->SetGroupSummaryLayout(gslAlignWithColumns);
  TgwDataGroupSummaryItems* Items = View->DataController()->Summary()->DefaultGroupSummaryItems();
  Items->AddItem(View->Columns(1), spGroup, skSum, "'Total' 0");
  View->Columns(0)->SetGroupIndex(0);
  Process();
  auto* Chile = dynamic_cast<TgwGridGroupRowViewInfo*>(ViewInfo()->RowsViewInfo()->Rows(0));
  ASSERT_NE(Chile, nullptr);
  ASSERT_EQ(Chile->SummaryCellCount(), 1);
  const TRect Header = HeaderOf(1)->Bounds();
  View->Columns(1)->SetGroupSummaryAlignment(taRightJustify);
  Process();
  Chile = dynamic_cast<TgwGridGroupRowViewInfo*>(ViewInfo()->RowsViewInfo()->Rows(0));
  EXPECT_EQ(Chile->SummaryCells(0)->Bounds().Right, Header.Right - 2);
  View->Columns(1)->SetGroupSummaryAlignment(taCenter);
  Process();
  Chile = dynamic_cast<TgwGridGroupRowViewInfo*>(ViewInfo()->RowsViewInfo()->Rows(0));
  const TRect Cell = Chile->SummaryCells(0)->Bounds();
  EXPECT_LE(std::abs((Cell.Left - Header.Left) - (Header.Right - Cell.Right)), 1);
  // A centred block wider than its column starts at the column's left.
  View->Columns(1)->SetWidth(24);
  Process();
  Chile = dynamic_cast<TgwGridGroupRowViewInfo*>(ViewInfo()->RowsViewInfo()->Rows(0));
  ASSERT_GT(Chile->SummaryCells(0)->NeededWidth(), 24 - 4);
  TgwGridColumnHeaderViewInfo* Narrow = HeaderOf(1);
  EXPECT_EQ(Chile->SummaryCells(0)->Bounds().Left,
            Narrow->Bounds().Right - Narrow->WidthWithoutIndent() + 2);
}

} // namespace
