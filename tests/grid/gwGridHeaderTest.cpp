// The table view's header on a shown form: its height from the font, the
// automatic widths and the data cells under them, the level indent under
// the first header, the areas of a column header and the text's gaps beside
// them, the filter button under the real mouse, drop zones, the sizing
// cursor, the painted sort glyph and pressed state, a column freed while its
// header is hot, and captions drawn whole inside their text area.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwStyles.h"
#include "grid/gwGridCommon.h"
#include "grid/gwGridRows.h"
#include "grid/gwGridTableParts.h"
#include "platform/controls/CustomControls.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridHeaderTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    for (const char* Name : {"Country", "Amount", "City"}) {
      TgwGridColumn* Column = AddColumn(View, Name, Name[0] == 'A' ? "Integer" : "String");
      Column->SetCaption(Name);
      Column->SetWidth(120);
    }
    std::vector<TTableRowValues> Rows;
    for (Integer R = 0; R < 30; ++R)
      Rows.push_back({R % 2 ? "France" : "Chile", R, R % 3 ? "Lyon" : "Lille"});
    FillRows(View, Rows);
    View->OptionsView()->SetGroupByBox(false);
    Form->SetBounds(0, 0, 600, 400);
    Grid->SetBounds(10, 10, 560, 360);
    Form->Show();
    Process();
  }
  TgwGridTableViewInfo* ViewInfo() const { return View->TableViewInfo(); }
  TgwGridHeaderViewInfo* Header() const { return ViewInfo()->HeaderViewInfo(); }
  TgwGridColumnHeaderViewInfo* HeaderOf(Integer Index) const { return Header()->Items(Index); }
  TgwLookAndFeelPainterClass Painter() const { return View->LookAndFeelPainter(); }
  Integer FontHeight() const {
    TgwViewParams Params;
    View->Styles()->GetContentParams(nullptr, nullptr, Params);
    return gwFontTextHeight(Params.Font);
  }
  COLORREF SitePixel(Integer X, Integer Y) const {
    return Headless::ClientPixel(View->Site()->Handle(), X, Y);
  }
  TPoint ScreenAt(const TPoint& P) const { return At(View->Site(), P.X, P.Y); }
  static TPoint CentreOf(const TRect& R) {
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  }

  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridHeaderTest, TheHeaderIsAsHighAsItsFontAndStandsAboveTheRows) {
  for (Integer Size : {8, 14, 20}) {
    SCOPED_TRACE(Size);
    Grid->Font()->SetSize(Size);
    Process();
    const Integer Expected = FontHeight() + 4 + 2 * Painter()->HeaderFrameWidth();
    EXPECT_EQ(Header()->PartHeight(), Expected);
    EXPECT_EQ(Header()->Bounds().Top, ViewInfo()->ClientBounds().Top);
    EXPECT_EQ(ViewInfo()->RowsViewInfo()->ContentBounds().Top, Header()->Bounds().Bottom);
    EXPECT_EQ(HeaderOf(1)->Height(), Expected);
  }
  // A fixed height wins; without the header the rows start at the top.
  View->OptionsView()->SetHeaderHeight(40);
  Process();
  EXPECT_EQ(Header()->PartHeight(), 40);
  EXPECT_TRUE(HeaderOf(0)->MultiLinePainting());
  View->OptionsView()->SetHeader(false);
  Process();
  EXPECT_EQ(Header()->PartHeight(), 0);
  EXPECT_EQ(ViewInfo()->RowsViewInfo()->ContentBounds().Top, ViewInfo()->ClientBounds().Top);
}

TEST_F(gwGridHeaderTest, HeadersStandSideBySideAndTheDataAreaIsTheirWidth) {
  Integer Left = Header()->Bounds().Left;
  for (Integer I = 0; I < Header()->Count(); ++I) {
    EXPECT_EQ(HeaderOf(I)->Bounds().Left + HeaderOf(I)->AdditionalWidthAtLeft(), Left);
    EXPECT_EQ(HeaderOf(I)->HeaderWidth(), 120);
    Left += 120;
  }
  EXPECT_EQ(ViewInfo()->DataAreaWidth(), 360);
  EXPECT_EQ(Header()->Bounds().Width(), 360);
}

TEST_F(gwGridHeaderTest, AutoWidthFillsTheClientAndNeverGoesBelowTheMinimums) {
  View->OptionsView()->SetColumnAutoWidth(true);
  Process();
  TRect Client;
  ViewInfo()->GetClientBounds(Client);
  Integer Sum = 0;
  for (Integer I = 0; I < Header()->Count(); ++I)
    Sum += HeaderOf(I)->HeaderWidth();
  EXPECT_EQ(Sum, Client.Width());
  EXPECT_EQ(ViewInfo()->DataAreaWidth(), Client.Width());
  // Minimums beyond the client width: every column gets its minimum.
  const std::vector<Integer> Minimums = {150, 260, 90};
  for (Integer I = 0; I < 3; ++I)
    View->Columns(I)->SetMinWidth(Minimums[size_t(I)]);
  Grid->SetBounds(Grid->Left(), Grid->Top(), 300, Grid->Height());
  Process();
  for (Integer I = 0; I < Header()->Count(); ++I)
    EXPECT_EQ(HeaderOf(I)->HeaderWidth(), Minimums[size_t(I)]) << I;
}

TEST_F(gwGridHeaderTest, AutoWidthDataCellsStandUnderTheirHeadersGroupedOrNot) {
  View->OptionsView()->SetColumnAutoWidth(true);
  for (const bool Grouped : {false, true}) {
    SCOPED_TRACE(Grouped);
    View->Columns(0)->SetGroupIndex(Grouped ? 0 : -1);
    View->DataController()->ExpandAllGroups();
    Process();
    TRect Client;
    ViewInfo()->GetClientBounds(Client);
    const Integer Indent = ViewInfo()->TotalLevelIndent();
    const Integer Line = ViewInfo()->DrawsVerticalLines() ? ViewInfo()->GridLineWidth() : 0;
    TgwGridRowsViewInfo* Rows = ViewInfo()->RowsViewInfo();
    Integer DataRows = 0;
    for (Integer P = 0; P < Rows->Count(); ++P) {
      auto* Row = dynamic_cast<TgwGridDataRowViewInfo*>(Rows->Items(P));
      if (!Row) continue;
      ++DataRows;
      ASSERT_EQ(Row->CellCount(), Header()->Count());
      for (Integer I = 0; I < Row->CellCount(); ++I) {
        SCOPED_TRACE(I);
        // A header reaches left over the frame it shares with its neighbour.
        const Integer HeadLeft = HeaderOf(I)->Bounds().Left + HeaderOf(I)->AdditionalWidthAtLeft();
        const TRect& Head = HeaderOf(I)->Bounds();
        const TRect& Cell = Row->Cells(I)->Bounds();
        EXPECT_EQ(Cell.Left, HeadLeft + (I == 0 ? Indent : 0));
        EXPECT_EQ(Cell.Right + Line, Head.Right);
      }
      EXPECT_EQ(Row->Cells(Row->CellCount() - 1)->Bounds().Right + Line, Client.Right);
    }
    EXPECT_GT(DataRows, 0);
  }
}

TEST_F(gwGridHeaderTest, TheFirstHeaderOfAGroupedViewIsWiderByTheLevelIndent) {
  View->Columns(0)->SetGroupIndex(0);
  Process();
  ASSERT_GT(ViewInfo()->TotalLevelIndent(), 0);
  TgwGridColumnHeaderViewInfo* First = HeaderOf(0);
  EXPECT_EQ(First->HeaderWidth(), First->Column()->Width() + ViewInfo()->TotalLevelIndent());
  EXPECT_EQ(First->WidthWithoutIndent(), First->Column()->Width());
  EXPECT_EQ(HeaderOf(1)->HeaderWidth(), HeaderOf(1)->Column()->Width());
}

TEST_F(gwGridHeaderTest, AreasTakeRoomFromTheTextWithTwoPixelGapsOnlyBesideACaption) {
  View->Columns(1)->SetSortOrder(soAscending);
  View->OptionsView()->SetShowItemFilterButtons(sfbAlways);
  struct TGapCase {
    bool ShowCaption;
    Integer Gap;
  };
  for (const TGapCase& Case : std::vector<TGapCase>{{true, 2}, {false, 0}}) {
    SCOPED_TRACE(Case.ShowCaption);
    View->Columns(1)->Options()->SetShowCaption(Case.ShowCaption);
    Process();
    TgwGridColumnHeaderViewInfo* Amount = Header()->ItemOfColumn(View->Columns(1));
    ASSERT_EQ(Amount->AreaCount(), 3);
    auto* Edge = Amount->AreaOfClass(ClassOf<TgwGridColumnHeaderHorzSizingEdgeViewInfo>());
    auto* Button = Amount->AreaOfClass(ClassOf<TgwGridColumnHeaderFilterButtonViewInfo>());
    auto* Mark = Amount->AreaOfClass(ClassOf<TgwGridColumnHeaderSortingMarkViewInfo>());
    ASSERT_TRUE(Edge && Button && Mark);
    const TRect Content = gwGrowRect(Amount->ContentBounds(), -2, -2);
    // The button at the text area's right, the mark left of it.
    EXPECT_EQ(Button->Bounds().Right, Content.Right);
    EXPECT_EQ(Button->Bounds().Width(), Painter()->FilterDropButtonExtent().X);
    EXPECT_EQ(Mark->Bounds().Right, Button->Bounds().Left);
    EXPECT_EQ(Mark->Bounds().Width(), Painter()->SortGlyphArea().X);
    EXPECT_EQ(Amount->HeaderTextArea().Right, Mark->Bounds().Left - Case.Gap);
    EXPECT_EQ(Amount->HeaderTextArea().Left, Content.Left);
    // The sizing edge straddles the right border and takes no room.
    EXPECT_EQ(Edge->Bounds().Left, Amount->Bounds().Right - 4);
    EXPECT_EQ(Edge->Bounds().Right, Amount->Bounds().Right + 4);
  }
}

TEST_F(gwGridHeaderTest, TheFilterButtonShowsOnlyWhileTheMouseIsOverItsHeader) {
  ASSERT_EQ(View->OptionsView()->ShowItemFilterButtons(), sfbWhenSelected);
  auto Button = [&] {
    return static_cast<TgwGridColumnHeaderFilterButtonViewInfo*>(
        HeaderOf(1)->AreaOfClass(ClassOf<TgwGridColumnHeaderFilterButtonViewInfo>()));
  };
  auto BlackIn = [&](const TRect& R) {
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        if (SitePixel(X, Y) == RGB(0, 0, 0)) return true;
    return false;
  };
  ASSERT_NE(Button(), nullptr);
  const TRect Place = Button()->Bounds();
  EXPECT_FALSE(Button()->Shown());
  EXPECT_FALSE(BlackIn(Place));
  EXPECT_EQ(ViewInfo()->HitTestAtPoint(CentreOf(Place))->HitTestCode(), 202);
  // Over the caption: the header turns hot and shows its button.
  const TPoint Over = ScreenAt({HeaderOf(1)->Bounds().Left + 10, HeaderOf(1)->Bounds().Top + 4});
  Headless::MoveMouse(Over.X, Over.Y);
  Process();
  EXPECT_EQ(HeaderOf(1)->State(), gcsHot);
  ASSERT_NE(Button(), nullptr);
  EXPECT_TRUE(Button()->Shown());
  EXPECT_EQ(Button()->Bounds(), Place);
  EXPECT_TRUE(BlackIn(Place));
  EXPECT_EQ(ViewInfo()->HitTestAtPoint(CentreOf(Place))->HitTestCode(), 204);
  // The other headers keep theirs hidden; leaving hides it again.
  EXPECT_FALSE(BlackIn(
      HeaderOf(2)->AreaOfClass(ClassOf<TgwGridColumnHeaderFilterButtonViewInfo>())->Bounds()));
  const TPoint Below = ScreenAt({10, Header()->Bounds().Bottom + 30});
  Headless::MoveMouse(Below.X, Below.Y);
  Headless::Advance(200);
  Process();
  EXPECT_EQ(HeaderOf(1)->State(), gcsNormal);
  EXPECT_FALSE(Button()->Shown());
  EXPECT_FALSE(BlackIn(Place));
}

TEST_F(gwGridHeaderTest, ADropPointGivesTheZoneBeforeTheItemWhoseMiddleFollowsIt) {
  const TRect Last = HeaderOf(2)->Bounds();
  const Integer Middle = Header()->Bounds().Top + 5;
  TRect Client;
  ViewInfo()->GetClientBounds(Client);
  ASSERT_GT(Client.Right, Last.Right + 20);
  struct TZoneCase {
    Integer X;
    Integer Y;
    Integer Zone;
  };
  const std::vector<TZoneCase> Cases = {
      {HeaderOf(0)->Bounds().Left + 2, Middle, 0},
      {HeaderOf(0)->Bounds().Right - 2, Middle, 1},
      {Last.Left + 10, Middle, 2},
      {Last.Right - 10, Middle, 3},
      {Last.Right + 20, Middle, 3},
      {Client.Right, Middle, -1},
      {Last.Left + 10, Header()->Bounds().Top - 10, 2},
      {Last.Left + 10, Header()->Bounds().Bottom + 14, 2},
      {Last.Left + 10, Header()->Bounds().Bottom + 15, -1},
  };
  for (const TZoneCase& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.X) + "," + std::to_string(Case.Y));
    EXPECT_EQ(Header()->DropZoneAt({Case.X, Case.Y}), Case.Zone);
  }
  View->OptionsView()->SetHeader(false);
  Process();
  EXPECT_EQ(Header()->DropZoneAt({Last.Left + 10, Middle}), -1);
}

TEST_F(gwGridHeaderTest, TheMouseOverAHeadersRightBorderShowsTheSizingCursor) {
  const TRect First = HeaderOf(0)->Bounds();
  TgwCustomGridHitTest* Hit = ViewInfo()->HitTestAtPoint({First.Right - 2, First.Top + 3});
  ASSERT_NE(Hit, nullptr);
  EXPECT_EQ(Hit->HitTestCode(), 203);
  EXPECT_EQ(static_cast<TgwCustomGridColumnHitTest*>(Hit)->Column(), View->Columns(0));
  // The edge reaches over the next header's first pixels.
  Hit = ViewInfo()->HitTestAtPoint({First.Right + 2, First.Top + 3});
  EXPECT_EQ(static_cast<TgwCustomGridColumnHitTest*>(Hit)->Column(), View->Columns(0));
  Hit = ViewInfo()->HitTestAtPoint({First.Left + 30, First.Top + 3});
  EXPECT_EQ(Hit->HitTestCode(), 202);
  EXPECT_EQ(static_cast<TgwCustomGridColumnHitTest*>(Hit)->ColumnContainerKind(), ccHeader);
  const TPoint OnEdge = ScreenAt({First.Right - 1, First.Top + 3});
  Headless::MoveMouse(OnEdge.X, OnEdge.Y);
  Process();
  EXPECT_EQ(GetCursor(), Screen->Cursors(crgwGridColumnSizing));
  const TPoint OnCaption = ScreenAt({First.Left + 30, First.Top + 3});
  Headless::MoveMouse(OnCaption.X, OnCaption.Y);
  Process();
  EXPECT_NE(GetCursor(), Screen->Cursors(crgwGridColumnSizing));
}

TEST_F(gwGridHeaderTest, TheSortGlyphIsWhereThePainterPutsIt) {
  View->Columns(1)->SetSortOrder(soDescending);
  Process();
  auto* Mark = static_cast<TgwGridColumnHeaderSortingMarkViewInfo*>(
      HeaderOf(1)->AreaOfClass(ClassOf<TgwGridColumnHeaderSortingMarkViewInfo>()));
  ASSERT_NE(Mark, nullptr);
  EXPECT_FALSE(Mark->Ascending());
  const TRect R = Mark->Bounds();
  TBitmap Reference;
  Reference.SetSize(R.Width(), R.Height());
  const TColor Marker = clFuchsia;
  TgwCanvas Canvas(Reference.Canvas());
  Canvas.FillArea({0, 0, R.Width(), R.Height()}, Marker);
  Painter()->PaintSortGlyph(&Canvas, {0, 0, R.Width(), R.Height()}, false);
  Integer Drawn = 0;
  for (Integer Y = 0; Y < R.Height(); ++Y)
    for (Integer X = 0; X < R.Width(); ++X) {
      const TColor Expected = Reference.Canvas()->Pixels(X, Y);
      if (Expected == Marker) continue;
      ++Drawn;
      EXPECT_EQ(SitePixel(R.Left + X, R.Top + Y), COLORREF(ColorToRGB(Expected))) << X << "," << Y;
    }
  EXPECT_GT(Drawn, 4);
}

TEST_F(gwGridHeaderTest, APressedHeaderIsInvertedOnTheSiteAndNormalOnAnotherCanvas) {
  TgwGridColumnHeaderViewInfo* First = HeaderOf(0);
  // Between the frame and the text area: the header's own colour.
  const TPoint Inside{First->ContentBounds().Left + 1, First->ContentBounds().Bottom - 2};
  const COLORREF Normal = SitePixel(Inside.X, Inside.Y);
  const TPoint Press = ScreenAt(Inside);
  Headless::MoveMouse(Press.X, Press.Y);
  Headless::PressMouse();
  Process();
  ASSERT_TRUE(HeaderOf(0)->IsPressed());
  EXPECT_EQ(SitePixel(Inside.X, Inside.Y), Normal ^ 0xFFFFFF);
  // Drawn through another canvas (as into a drag image), the pressed
  // header looks normal.
  TControlCanvas Other;
  Other.SetControl(View->Site());
  TgwCanvas Canvas(&Other);
  HeaderOf(0)->Paint(&Canvas);
  Other.FreeHandle();
  EXPECT_EQ(SitePixel(Inside.X, Inside.Y), Normal);
  Headless::ReleaseMouse();
  Process();
  EXPECT_FALSE(HeaderOf(0)->IsPressed());
  EXPECT_EQ(SitePixel(Inside.X, Inside.Y), Normal);
}

TEST_F(gwGridHeaderTest, AColumnFreedWhileItsHeaderIsHotLeavesNothingBehind) {
  Grid->LookAndFeel()->SetKind(lfOffice11);
  Process();
  ASSERT_TRUE(Painter()->HasHotHeaders());
  const TPoint Over = ScreenAt(CentreOf(HeaderOf(1)->Bounds()));
  Headless::MoveMouse(Over.X, Over.Y);
  Process();
  ASSERT_EQ(HeaderOf(1)->State(), gcsHot);
  // Inside the view's bracket the layout waits; the mouse does not.
  View->LockUpdate();
  delete View->Columns(1);
  Headless::MoveMouse(Over.X + 3, Over.Y);
  Headless::Advance(200);
  Process();
  View->UnlockUpdate();
  Process();
  Headless::MoveMouse(Over.X, Over.Y + 200);
  Headless::Advance(200);
  Process();
  EXPECT_EQ(Header()->Count(), 2);
  EXPECT_EQ(ViewInfo()->DataAreaWidth(), 240);
}

} // namespace

namespace {

// The pixels of Rect on the site, row by row.
std::vector<COLORREF> HeaderShot(HWND Site, const TRect& Rect) {
  std::vector<COLORREF> Pixels;
  for (Integer Y = Rect.Top; Y < Rect.Bottom; ++Y)
    for (Integer X = Rect.Left; X < Rect.Right; ++X)
      Pixels.push_back(Headless::ClientPixel(Site, X, Y));
  return Pixels;
}

// The rows and columns where two shots of Rect differ.
TRect ShotDifference(const TRect& Rect, const std::vector<COLORREF>& A,
                     const std::vector<COLORREF>& B) {
  TRect Ink{Rect.Right, Rect.Bottom, Rect.Left, Rect.Top};
  size_t I = 0;
  for (Integer Y = Rect.Top; Y < Rect.Bottom; ++Y)
    for (Integer X = Rect.Left; X < Rect.Right; ++X, ++I)
      if (A[I] != B[I]) {
        Ink.Left = std::min(Ink.Left, X);
        Ink.Top = std::min(Ink.Top, Y);
        Ink.Right = std::max(Ink.Right, X + 1);
        Ink.Bottom = std::max(Ink.Bottom, Y + 1);
      }
  return Ink;
}

// The size of the text's ink drawn whole in that font.
TSize FreeCaptionInk(TFont* Font, const String& Text) {
  TBitmap Bitmap;
  Bitmap.SetSize(400, 100);
  TgwCanvas Canvas(Bitmap.Canvas());
  Canvas.FillArea({0, 0, 400, 100}, clWhite);
  Canvas.AssignFont(Font);
  Canvas.CurrentFont()->SetColor(clBlack);
  Canvas.PaintText(Text, {10, 10, 390, 90}, tfLeft | tfTop | tfSingleLine);
  TRect Ink{400, 100, 0, 0};
  for (Integer Y = 0; Y < 100; ++Y)
    for (Integer X = 0; X < 400; ++X)
      if (Bitmap.Canvas()->Pixels(X, Y) != clWhite) {
        Ink.Left = std::min(Ink.Left, X);
        Ink.Top = std::min(Ink.Top, Y);
        Ink.Right = std::max(Ink.Right, X + 1);
        Ink.Bottom = std::max(Ink.Bottom, Y + 1);
      }
  return {std::max<Integer>(Ink.Width(), 0), std::max<Integer>(Ink.Height(), 0)};
}

// The ink of the second column's caption on the site: the header painted
// with it against the header painted without it.
TRect SecondCaptionInk(TgwGridTableView* View, const String& Caption) {
  HWND Site = View->Site()->Handle();
  TgwGridHeaderViewInfo* Header = View->TableViewInfo()->HeaderViewInfo();
  View->Columns(1)->SetCaption(Caption);
  Headless::ProcessMessages();
  const TRect Bounds = Header->Items(1)->Bounds();
  const std::vector<COLORREF> With = HeaderShot(Site, Bounds);
  View->Columns(1)->SetCaption("");
  Headless::ProcessMessages();
  const std::vector<COLORREF> Without = HeaderShot(Site, Bounds);
  View->Columns(1)->SetCaption(Caption);
  Headless::ProcessMessages();
  return ShotDifference(Bounds, With, Without);
}

} // namespace

TEST_F(gwGridHeaderTest, CaptionsWithDescendersAreDrawnWholeInsideTheTextAreaUnderEveryLook) {
  for (TgwLookAndFeelKind Kind : {lfFlat, lfStandard, lfUltraFlat, lfOffice11})
    for (Integer Size : {8, 14})
      for (const char* Caption : {"Qqgy", "Вложить денег"}) {
        SCOPED_TRACE(testing::Message() << Integer(Kind) << " " << Size << " " << Caption);
        Grid->LookAndFeel()->SetKind(Kind);
        Grid->Font()->SetSize(Size);
        Process();
        const TRect Ink = SecondCaptionInk(View, Caption);
        ASSERT_LT(Ink.Top, Ink.Bottom);
        const TRect Area = HeaderOf(1)->HeaderTextArea();
        EXPECT_GE(Ink.Left, Area.Left);
        EXPECT_LE(Ink.Right, Area.Right);
        EXPECT_GE(Ink.Top, Area.Top);
        EXPECT_LE(Ink.Bottom, Area.Bottom);
        EXPECT_LT(Ink.Bottom, HeaderOf(1)->Bounds().Bottom - Painter()->HeaderFrameWidth());
        // Nothing cut: as many rows of ink as the text drawn freely (one row
        // of antialiasing either way over the header's shading).
        EXPECT_GE(Ink.Height(), FreeCaptionInk(HeaderOf(1)->Params().Font, Caption).cy - 1);
      }
}

TEST_F(gwGridHeaderTest, ABestFitHeaderShowsItsLongCaptionWhole) {
  const String Caption = "Вложить денег";
  View->Columns(1)->SetCaption(Caption);
  View->Columns(1)->ApplyBestFit(false);
  Process();
  const TRect Ink = SecondCaptionInk(View, Caption);
  ASSERT_LT(Ink.Left, Ink.Right);
  EXPECT_GE(Ink.Width(), FreeCaptionInk(HeaderOf(1)->Params().Font, Caption).cx - 1);
  EXPECT_LE(Ink.Right, HeaderOf(1)->HeaderTextArea().Right);
}

TEST_F(gwGridHeaderTest, GroupByBoxHeadersPaintTheirCaptionOverTheWholeTextArea) {
  View->OptionsView()->SetGroupByBox(true);
  View->Columns(2)->SetCaption("Вложить денег");
  View->Columns(2)->SetGroupIndex(0);
  for (TgwLookAndFeelKind Kind : {lfFlat, lfStandard, lfUltraFlat, lfOffice11}) {
    SCOPED_TRACE(Integer(Kind));
    Grid->LookAndFeel()->SetKind(Kind);
    Process();
    TgwGridColumnHeaderViewInfo* Item = ViewInfo()->GroupByBoxViewInfo()->Items(0);
    TRect Text;
    Item->TextBounds(Text);
    EXPECT_EQ(Text, Item->HeaderTextArea());
    EXPECT_GE(Text.Width(), Item->TextWidth());
    EXPECT_GE(Text.Height(), Item->TextHeight(Text.Width()));
  }
}
