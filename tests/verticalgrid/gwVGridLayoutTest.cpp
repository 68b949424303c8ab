// The single-record layout and painting of the vertical grid: metrics,
// row and header rectangles, indents, the divider, value infos and hints,
// and the pixels of both paint styles, checked against the layout rules
// (positions, widths and colours), never against an earlier picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "data/gwDataStorage.h"
#include "editors/framework/gwSpinEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwEditorsUnits.h"
#include "platform/classes/FormText.h"
#include "platform/graphics/ImageLists.h"
#include "tests/support/core/gwControlsTestSupport.h"
#include "tests/support/core/gwTestSkinPainter.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwVGrid.h"
#include "verticalgrid/gwVGridCalcHelpers.h"
#include "verticalgrid/gwVGridPainter.h"
#include "verticalgrid/gwVGridViewInfo.h"
#include "verticalgrid/gwVerticalGridUnits.h"

namespace {

struct TVGridCalcRowSpec {
  const char* Caption;
  bool Grouped;
  Double MinValue;
  Double MaxValue;
  bool Editing;
  Integer Value;
};

// The battle calculator's rows and its one record.
const TVGridCalcRowSpec BattleRows[] = {
    {"Численность атакующих", true, 1, 1000000, true, 100000},
    {"Бонус атакующих", false, 1, 1000, true, 100},
    {"Численность защитников", true, 1, 1000000, true, 100000},
    {"Бонус защитников", false, 1, 1000, true, 100},
    {"Потери атакующих", true, 0, 0, false, 25000},
    {"Остаток атакующих", true, 0, 0, false, 75000},
    {"Потери защитников", true, 0, 0, false, 25000},
    {"Остаток защитников", true, 0, 0, false, 75000},
};

class gwVGridLayoutTest : public gwControlsTestBase {
protected:
  TUnitList GridUnits;
  TForm* Form = nullptr;
  TgwVirtualVerticalGrid* Grid = nullptr;

  void SetUp() override {
    gwControlsTestBase::SetUp();
    GridUnits.Add(gwDataStorageUnit());
    gwAddEditorsUnits(GridUnits);
    gwAddVerticalGridUnits(GridUnits);
    GridUnits.Initialize();
    Form = NewForm(100, 100, 600, 400);
    Form->Show();
    Grid = NewChild<TgwVirtualVerticalGrid>(Form, {10, 10, 250, 160});
    Grid->OptionsView()->SetRowHeaderWidth(160);
    Process();
  }
  void TearDown() override {
    // An open editor goes before the form: freeing the rows under it
    // would focus the dying grid.
    Grid->HideEditor();
    delete Form;
    GridUnits.Finalize();
  }

  TgwvgCustomViewInfo* ViewInfo() const {
    return static_cast<TgwvgCustomViewInfo*>(Grid->ViewInfo());
  }
  TgwEditorRow* AddEditorRow(const String& ACaption, TgwCustomRow* AParent = nullptr) {
    auto* Row = static_cast<TgwEditorRow*>(Grid->AddChildRow(AParent, ClassOf<TgwEditorRow>()));
    Row->Properties()->SetCaption(ACaption);
    return Row;
  }
  TgwCategoryRow* AddCategoryRow(const String& ACaption, TgwCustomRow* AParent = nullptr) {
    auto* Row = static_cast<TgwCategoryRow*>(Grid->AddChildRow(AParent, ClassOf<TgwCategoryRow>()));
    Row->Properties()->SetCaption(ACaption);
    return Row;
  }
  // The battle calculator as the application sets it up, unbound.
  void BuildBattleCalculator() {
    Grid->DataController()->SetStoredRecordCount(1);
    Grid->DataController()->FocusRow(0);
    for (const TVGridCalcRowSpec& Spec : BattleRows) {
      TgwEditorRow* Row = AddEditorRow(Spec.Caption);
      Row->Properties()->SetEditPropertiesClassName("TgwSpinEditProperties");
      auto* Spin = static_cast<TgwSpinEditProperties*>(Row->Properties()->EditProperties());
      if (Spec.Grouped) Spin->SetDisplayFormat("0,");
      if (Spec.MaxValue > 0) {
        Spin->SetMinValue(Spec.MinValue);
        Spin->SetMaxValue(Spec.MaxValue);
      }
      Row->Properties()->Options()->SetEditing(Spec.Editing);
      Row->Properties()->SetValue(Spec.Value);
    }
    Process();
  }
  TgwCustomRowViewInfo* RowInfo(TgwCustomRow* ARow) const {
    return ViewInfo()->FindRowViewInfo(ARow);
  }
  String ShownText(TgwCustomRow* ARow) const {
    TgwCustomRowViewInfo* Info = RowInfo(ARow);
    if (!Info || Info->ValueInfoCount() == 0) return "<none>";
    auto* Text = dynamic_cast<TgwCustomTextEditViewInfo*>(Info->ValueInfos(0)->EditViewInfo());
    return Text ? Text->Text : "<no text>";
  }
  bool IsColor(Integer X, Integer Y, TColor AColor) const {
    return Pixel(Grid, X, Y) == ColorToRGB(AColor);
  }
  // Whether some pixel of R has the colour.
  bool HasColorIn(const TRect& R, TColor AColor) const {
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        if (IsColor(X, Y, AColor)) return true;
    return false;
  }
  Integer QqHeight(TFont* AFont) const {
    TgwCanvas* Canvas = gwScreenCanvas();
    Canvas->AssignFont(AFont);
    return Canvas->MeasureTextHeight("Qq");
  }
};

// --- Metrics and rectangles --------------------------------------------------------------

TEST_F(gwVGridLayoutTest, LineWidthsAndDividerFollowGridLinesAndPaintStyle) {
  AddEditorRow("a");
  struct {
    TgwvgGridLines Lines;
    TgwvgPaintStyle Style;
    Integer Horz, Vert, Divider;
  } const Cases[] = {
      {vglNone, psdotNet, 0, 0, 0},     {vglHorizontal, psdotNet, 1, 0, 0},
      {vglVertical, psdotNet, 0, 1, 1}, {vglBoth, psdotNet, 1, 1, 1},
      {vglBoth, psClassic, 1, 1, 2},    {vglHorizontal, psClassic, 1, 0, 0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Integer(Case.Lines) * 10 + Integer(Case.Style));
    Grid->OptionsView()->SetPaintStyle(Case.Style);
    Grid->OptionsView()->SetGridLines(Case.Lines);
    Process();
    EXPECT_EQ(ViewInfo()->HorzLineWidth(), Case.Horz);
    EXPECT_EQ(ViewInfo()->VertLineWidth(), Case.Vert);
    EXPECT_EQ(ViewInfo()->DividerWidth(), Case.Divider);
    EXPECT_EQ(ViewInfo()->FullHeaderWidth(), 160 + Case.Divider);
  }
  // Without headers there is no divider, and no header at all.
  Grid->OptionsView()->SetShowHeaders(false);
  Process();
  EXPECT_EQ(ViewInfo()->DividerWidth(), 0);
  EXPECT_EQ(ViewInfo()->FullHeaderWidth(), 0);
}

TEST_F(gwVGridLayoutTest, RowMinimumHeightFromFontRowHeightAndImages) {
  AddEditorRow("a");
  Process();
  const Integer Text = QqHeight(Grid->Font()) + 2;
  EXPECT_EQ(ViewInfo()->RowMinHeight(), Text);
  Grid->OptionsView()->SetRowHeight(Text + 5);
  Process();
  EXPECT_EQ(ViewInfo()->RowMinHeight(), Text + 5);
  TCustomImageList Images(24, 24);
  Grid->SetImages(&Images);
  Process();
  EXPECT_EQ(ViewInfo()->RowMinHeight(), std::max(Text + 5, 26));
  Grid->SetImages(nullptr);
}

TEST_F(gwVGridLayoutTest, CalculatorRowsHeadersAndValuesLieSideBySide) {
  BuildBattleCalculator();
  TgwvgCustomViewInfo* VI = ViewInfo();
  const TRect Client = VI->ClientRect();
  ASSERT_GT(VI->RowViewInfoCount(), 4);
  Integer Top = Client.Top + 1;
  for (Integer I = 0; I < VI->RowViewInfoCount(); ++I) {
    SCOPED_TRACE(I);
    TgwCustomRowViewInfo* Info = VI->RowViewInfos(I);
    const TRect Row = Info->RowRect();
    EXPECT_EQ(Row.Left, Client.Left + 1);
    EXPECT_EQ(Row.Right, Client.Right - 1);
    EXPECT_EQ(Row.Top, Top);
    EXPECT_GE(Row.Height(), VI->RowMinHeight());
    Top = Row.Bottom + 1;
    EXPECT_EQ(Info->HeaderInfo()->HeaderRect(),
              TRect(Row.Left, Row.Top, Row.Left + 160, Row.Bottom));
    EXPECT_EQ(Info->ValuesAreaRect(), TRect(Row.Left + 161, Row.Top, Row.Right, Row.Bottom));
    ASSERT_EQ(Info->ValueInfoCount(), 1);
    EXPECT_EQ(Info->ValueInfos(0)->DisplayRect(), Info->ValuesAreaRect());
    EXPECT_EQ(Info->HeaderInfo()->Captions(0)->Caption(), String(BattleRows[I].Caption));
  }
  // Rows stop where the band reaches the client bottom; below is empty.
  EXPECT_LT(VI->RowViewInfos(VI->RowViewInfoCount() - 1)->RowRect().Top, Client.Bottom);
  EXPECT_EQ(ShownText(Grid->Rows()->Items(0)), "100,000");
  EXPECT_EQ(ShownText(Grid->Rows()->Items(1)), "100");
  EXPECT_EQ(ShownText(Grid->Rows()->Items(4)), "25,000");
}

TEST_F(gwVGridLayoutTest, HeaderWidthMakesRoomForEveryVisibleLevel) {
  TgwCategoryRow* Top = AddCategoryRow("top");
  TgwCategoryRow* Middle = AddCategoryRow("middle", Top);
  AddEditorRow("leaf", Middle);
  Grid->OptionsView()->SetRowHeaderWidth(24);
  Process();
  const Integer Indent = Grid->CurrentPainter()->ExpandToggleSize() + 4;
  EXPECT_EQ(ViewInfo()->RowIndentWidth(), Indent);
  EXPECT_EQ(ViewInfo()->MaxVisibleLevel(), 2);
  EXPECT_EQ(ViewInfo()->ViewHeaderWidth(), (Indent + 1) * 3 + 1);
  // The stored width took the room of the levels shown when it was set;
  // collapsing keeps it.
  EXPECT_EQ(Grid->OptionsView()->RowHeaderWidth(), (Indent + 1) * 3 + 1);
  Top->SetExpanded(false);
  Process();
  EXPECT_EQ(ViewInfo()->ViewHeaderWidth(), (Indent + 1) * 3 + 1);
  // Set again, it may shrink to the room one level needs.
  Grid->OptionsView()->SetRowHeaderWidth(24);
  Process();
  EXPECT_EQ(ViewInfo()->ViewHeaderWidth(), std::max(24, (Indent + 1) * 1 + 1));
}

// Under a skin a category's indent columns are closed in the band border
// colour: its own column above and on its right; a child's ancestor column
// on its right and, where the next row is not deeper, below.
TEST_F(gwVGridLayoutTest, ASkinClosesCategoryIndentColumnsInTheBandBorderColour) {
  TgwTestSkin Skin("vertical grid skin", 0);
  TgwCategoryRow* Category = AddCategoryRow("category");
  TgwEditorRow* Child = AddEditorRow("child", Category);
  AddEditorRow("after");
  const auto BorderLines = [&](TgwCustomRow* ARow) {
    std::vector<TRect> Rects;
    TLineInfoList& Lines = RowInfo(ARow)->HeaderInfo()->LinesInfo();
    for (Integer I = 0; I < Lines.Count(); ++I)
      if (!Lines.Items(I).IsBrush && Lines.Items(I).Color == ViewInfo()->BandBorderColor())
        Rects.push_back(Lines.Items(I).Rect);
    return Rects;
  };
  const auto Holds = [](const std::vector<TRect>& ARects, const TRect& ARect) {
    return std::find(ARects.begin(), ARects.end(), ARect) != ARects.end();
  };
  Process();
  const std::vector<TRect> Plain = BorderLines(Category);
  Grid->LookAndFeel()->SetSkinName("vertical grid skin");
  Process();
  ASSERT_TRUE(Is<TgwvgSkinCalcHelper>(ViewInfo()->CalcHelper()));
  const TColor Border = ViewInfo()->BandBorderColor();
  ASSERT_NE(Border, clDefault);
  const Integer V = ViewInfo()->VertLineWidth();
  const Integer H = ViewInfo()->HorzLineWidth();
  TIndentInfoList& OwnColumns = RowInfo(Category)->HeaderInfo()->CategoryIndents();
  ASSERT_EQ(OwnColumns.Count(), 1);
  const TRect Own = OwnColumns.Items(0).Rect;
  const std::vector<TRect> CategoryLines = BorderLines(Category);
  EXPECT_TRUE(Holds(CategoryLines, {Own.Left, Own.Top - H, Own.Right, Own.Top}));
  EXPECT_TRUE(Holds(CategoryLines, {Own.Right - V, Own.Top - H, Own.Right, Own.Bottom}));
  EXPECT_EQ(Pixel(Grid, Own.Right - V, (Own.Top + Own.Bottom) / 2), ColorToRGB(Border));
  TIndentInfoList& ChildColumns = RowInfo(Child)->HeaderInfo()->CategoryIndents();
  ASSERT_EQ(ChildColumns.Count(), 1);
  const TRect Column = ChildColumns.Items(0).Rect;
  const std::vector<TRect> ChildLines = BorderLines(Child);
  EXPECT_TRUE(Holds(ChildLines, {Column.Right - V, Column.Top - H, Column.Right, Column.Bottom}));
  EXPECT_TRUE(Holds(ChildLines, {Column.Left, Column.Bottom, Column.Right, Column.Bottom + H}));
  EXPECT_FALSE(Holds(ChildLines, {Column.Left, Column.Top - H, Column.Right, Column.Top}));
  // Without the skin the dotNet style adds none of them.
  EXPECT_FALSE(Holds(Plain, {Own.Left, Own.Top - H, Own.Right, Own.Top}));
}

// Every change of the rows applies the stored width again: it grows with the
// deepest level shown, and a collapse keeps it.
TEST_F(gwVGridLayoutTest, TheStoredHeaderWidthFollowsTheDeepestLevelShown) {
  TgwCategoryRow* Top = AddCategoryRow("top");
  TgwCategoryRow* Middle = AddCategoryRow("middle", Top);
  AddEditorRow("leaf", Middle);
  Top->SetExpanded(false);
  Grid->OptionsView()->SetRowHeaderWidth(24);
  Process();
  const Integer Indent = ViewInfo()->RowIndentWidth();
  const auto Room = [&](Integer ALevels) { return (Indent + 1) * ALevels + 1; };
  EXPECT_EQ(Grid->OptionsView()->RowHeaderWidth(), std::max(24, Room(1)));
  Top->SetExpanded(true);
  Process();
  EXPECT_EQ(Grid->OptionsView()->RowHeaderWidth(), Room(3));
  AddEditorRow("deeper", AddCategoryRow("bottom", Middle));
  Process();
  EXPECT_EQ(Grid->OptionsView()->RowHeaderWidth(), Room(4));
  Top->SetExpanded(false);
  Process();
  EXPECT_EQ(Grid->OptionsView()->RowHeaderWidth(), Room(4));
  EXPECT_EQ(ViewInfo()->ViewHeaderWidth(), Room(4));
}

// The stored width: at least the room of every visible level, at most what
// leaves the values their minimum; a form description is read as written.
TEST_F(gwVGridLayoutTest, RowHeaderWidthLimits) {
  TgwCategoryRow* Top = AddCategoryRow("top");
  AddEditorRow("leaf", AddCategoryRow("middle", Top));
  Process();
  const Integer Room = ViewInfo()->IndentRoom();
  const Integer Band = ViewInfo()->ViewBandWidth();
  ASSERT_GT(Room, 40);
  const struct {
    const char* Name;
    Integer Asked;
    Integer ValueMinWidth;
    Integer Stored;
  } Cases[] = {
      {"below the levels' room", 30, 40, Room},
      {"inside the limits", 120, 40, 120},
      {"past the values' room", 1000, 40, Band - 40},
      {"a wider value minimum", 1000, 100, Band - 100},
  };
  for (const auto& Case : Cases) {
    Grid->OptionsView()->SetValueMinWidth(Case.ValueMinWidth);
    Grid->OptionsView()->SetRowHeaderWidth(Case.Asked);
    EXPECT_EQ(Grid->OptionsView()->RowHeaderWidth(), Case.Stored) << Case.Name;
  }
  auto* Read = NewChild<TgwVirtualVerticalGrid>(Form, {300, 10, 500, 160});
  Process();
  ReadComponentFromText("object vgRead: TgwVirtualVerticalGrid\n"
                        "  OptionsView.RowHeaderWidth = 1000\n"
                        "end\n",
                        Read);
  EXPECT_EQ(Read->OptionsView()->RowHeaderWidth(), 1000);
  Read->OptionsView()->SetRowHeaderWidth(999);
  Process();
  EXPECT_EQ(Read->OptionsView()->RowHeaderWidth(),
            static_cast<TgwvgCustomViewInfo*>(Read->ViewInfo())->ViewBandWidth() - 40);
}

TEST_F(gwVGridLayoutTest, IndentsOfANestedEditorRow) {
  TgwCategoryRow* Category = AddCategoryRow("category");
  TgwEditorRow* Child = AddEditorRow("child", Category);
  Process();
  const Integer Indent = ViewInfo()->RowIndentWidth();
  TgwCustomRowHeaderInfo* Header = RowInfo(Child)->HeaderInfo();
  const TRect H = Header->HeaderRect();
  // The category's column (with its right line), then the row's own column.
  ASSERT_EQ(Header->CategoryIndents().Count(), 1);
  EXPECT_EQ(Header->CategoryIndents().Items(0).Rect,
            TRect(H.Left, H.Top, H.Left + Indent + 1, H.Bottom));
  ASSERT_EQ(Header->RowIndents().Count(), 1);
  EXPECT_EQ(Header->RowIndents().Items(0).Rect,
            TRect(H.Left + Indent + 1, H.Top, H.Left + 2 * Indent + 1, H.Bottom));
  EXPECT_EQ(Header->IndentBounds().Right, H.Left + 2 * Indent + 1);
  EXPECT_EQ(Header->Captions(0)->CaptionRect().Left, Header->IndentBounds().Right);
  // The category's button sits centred in its own column.
  TgwCustomRowHeaderInfo* CategoryHeader = RowInfo(Category)->HeaderInfo();
  const TRect Button = CategoryHeader->ButtonRect();
  EXPECT_EQ(Button.Width(), ViewInfo()->ExpandButtonSize());
  EXPECT_LE(H.Left, Button.Left);
  EXPECT_LE(Button.Right, CategoryHeader->IndentBounds().Right);
  // A category's header takes the whole row and has no values.
  EXPECT_EQ(CategoryHeader->HeaderRect(), RowInfo(Category)->RowRect());
  EXPECT_EQ(RowInfo(Category)->ValueInfoCount(), 0);
}

TEST_F(gwVGridLayoutTest, DividerDragKeepsTheValueMinimum) {
  AddEditorRow("a");
  Process();
  const Integer Band = ViewInfo()->ViewBandWidth();
  const Integer MinValue = Grid->OptionsView()->ValueMinWidth();
  ViewInfo()->SetHeaderWidth(Band - MinValue + 5);
  EXPECT_EQ(Grid->OptionsView()->RowHeaderWidth(), Band - MinValue);
  ViewInfo()->SetHeaderWidth(100);
  EXPECT_EQ(Grid->OptionsView()->RowHeaderWidth(), 100);
  Integer Asked = Band;
  ViewInfo()->CheckHeaderWidth(Asked, 2);
  EXPECT_EQ(Asked, Band - 4);
  Asked = Band;
  ViewInfo()->CheckHeaderWidth(Asked, 30);
  EXPECT_EQ(Asked, Band - 30);
}

TEST_F(gwVGridLayoutTest, ValueInfosAreReusedAcrossCalculations) {
  BuildBattleCalculator();
  TgwCustomRow* Row = Grid->Rows()->Items(2);
  TgwRowValueInfo* Before = RowInfo(Row)->ValueInfos(0);
  const Integer Cells = ViewInfo()->CellCount();
  Grid->LayoutChanged();
  Process();
  EXPECT_EQ(RowInfo(Row)->ValueInfos(0), Before);
  EXPECT_EQ(ViewInfo()->CellCount(), Cells);
  // A row that goes takes its row view info and value with it.
  delete Grid->Rows()->Items(0);
  Process();
  EXPECT_EQ(ViewInfo()->CellCount(), Cells - 1);
  EXPECT_EQ(RowInfo(Row)->ValueInfos(0), Before);
}

TEST_F(gwVGridLayoutTest, CaptionHintOnlyWhenCut) {
  TgwEditorRow* Short = AddEditorRow("ab");
  TgwEditorRow* Long = AddEditorRow("a caption far too long for a header this narrow");
  TgwEditorRow* Hinted = AddEditorRow("ab");
  Hinted->Properties()->SetHint("the hint");
  Process();
  TgwCanvas* Canvas = gwScreenCanvas();
  bool Below = true;
  TRect Area;
  String Text;
  TgwRowCaptionInfo* ShortCaption = RowInfo(Short)->HeaderInfo()->Captions(0);
  EXPECT_FALSE(ShortCaption->GetHint(Canvas, {0, 0}, Below, Area, Text));
  TgwRowCaptionInfo* LongCaption = RowInfo(Long)->HeaderInfo()->Captions(0);
  EXPECT_TRUE(LongCaption->GetHint(Canvas, {0, 0}, Below, Area, Text));
  EXPECT_EQ(Text, "a caption far too long for a header this narrow");
  EXPECT_EQ(LongCaption->GetHintPoint({5, 5}), LongCaption->CaptionRect().TopLeft());
  TgwRowCaptionInfo* HintedCaption = RowInfo(Hinted)->HeaderInfo()->Captions(0);
  EXPECT_TRUE(HintedCaption->GetHint(Canvas, {0, 0}, Below, Area, Text));
  EXPECT_EQ(Text, "the hint");
}

TEST_F(gwVGridLayoutTest, ImageIndexOutsideTheListReservesNoRoom) {
  TCustomImageList Images(16, 16);
  TBitmap Picture(16, 16);
  Images.Add(&Picture, nullptr);
  Grid->SetImages(&Images);
  TgwEditorRow* Row = AddEditorRow("a");
  Row->Properties()->SetImageIndex(1);
  Process();
  TgwRowCaptionInfo* Caption = RowInfo(Row)->HeaderInfo()->Captions(0);
  EXPECT_EQ(Caption->ImageIndex(), -1);
  EXPECT_EQ(Caption->ImageRect().Width(), 0);
  Row->Properties()->SetImageIndex(0);
  Process();
  Caption = RowInfo(Row)->HeaderInfo()->Captions(0);
  EXPECT_EQ(Caption->ImageIndex(), 0);
  EXPECT_EQ(Caption->ImageRect().Width(), 16);
  EXPECT_EQ(Caption->CaptionTextRect().Left, Caption->ImageRect().Right + 1 + 2);
  Grid->SetImages(nullptr);
}

// --- Pixels ---------------------------------------------------------------------------------

TEST_F(gwVGridLayoutTest, DotNetStylePaintsFlatLinesGreyCategoriesAndAFocusRectangle) {
  TgwCategoryRow* Category = AddCategoryRow("Category");
  BuildBattleCalculator();
  Grid->SetFocus();
  Grid->FocusRow(Grid->Rows()->Items(1));
  Process();
  TgwvgCustomViewInfo* VI = ViewInfo();
  const TColor Line = Grid->OptionsView()->GridLineColor();
  TgwCustomRowViewInfo* Focused = RowInfo(Grid->Rows()->Items(1));
  const TRect Row = Focused->RowRect();
  const Integer Middle = (Row.Top + Row.Bottom) / 2;
  // One-pixel divider and row lines in the grid line colour.
  EXPECT_TRUE(IsColor(Row.Left + 160, Middle, Line));
  EXPECT_FALSE(IsColor(Row.Left + 161, Middle, Line));
  EXPECT_TRUE(IsColor(Row.Left + 170, Row.Bottom, Line));
  EXPECT_FALSE(IsColor(Row.Left + 170, Row.Bottom - 1, Line));
  // Window-coloured headers and values; the focused row's header is selected.
  const TColor Content = Grid->CurrentPainter()->ContentColor();
  EXPECT_TRUE(IsColor(Focused->HeaderInfo()->HeaderCellsRect().Right - 2, Middle, clHighlight));
  TgwCustomRowViewInfo* Other = RowInfo(Grid->Rows()->Items(2));
  EXPECT_TRUE(
      IsColor(Other->HeaderInfo()->HeaderCellsRect().Right - 2, Other->RowRect().Top + 2, Content));
  EXPECT_TRUE(IsColor(Other->ValuesAreaRect().Left + 2, Other->RowRect().Top + 2, Content));
  // The focused value shows a focus rectangle on its edge.
  const TRect Value = Focused->ValueInfos(0)->DisplayRect();
  EXPECT_FALSE(IsColor(Value.Left, Value.Top + 1, Content) &&
               IsColor(Value.Left, Value.Top + 2, Content));
  // The category: header-coloured, grey text.
  TgwCustomRowViewInfo* CategoryInfo = RowInfo(Category);
  EXPECT_TRUE(HasColorIn(CategoryInfo->HeaderInfo()->Captions(0)->CaptionTextRect(), clGrayText));
  EXPECT_TRUE(IsColor(CategoryInfo->RowRect().Right - 3, CategoryInfo->RowRect().Top + 1,
                      Grid->CurrentPainter()->HeaderColor()));
  EXPECT_EQ(VI->DividerWidth(), 1);
}

TEST_F(gwVGridLayoutTest, ClassicStylePaintsRaisedDividerNavyValuesAndA3DFocus) {
  Grid->OptionsView()->SetPaintStyle(psClassic);
  BuildBattleCalculator();
  Grid->SetFocus();
  Grid->FocusRow(Grid->Rows()->Items(2));
  Process();
  TgwCustomRowViewInfo* Focused = RowInfo(Grid->Rows()->Items(2));
  TgwCustomRowViewInfo* Other = RowInfo(Grid->Rows()->Items(4));
  const TRect Row = Other->RowRect();
  const Integer Middle = (Row.Top + Row.Bottom) / 2;
  EXPECT_TRUE(IsColor(Row.Left + 160, Middle, clBtnShadow));
  EXPECT_TRUE(IsColor(Row.Left + 161, Middle, clBtnHighlight));
  EXPECT_EQ(Other->ValuesAreaRect().Left, Row.Left + 162);
  // Unfocused values lie on the header colour, the focused one on the window.
  const TColor Header = Grid->CurrentPainter()->HeaderColor();
  EXPECT_TRUE(IsColor(Other->ValuesAreaRect().Right - 2, Middle, Header));
  const TRect FocusedRow = Focused->RowRect();
  const TRect FocusedValue = Focused->ValuesAreaRect();
  EXPECT_TRUE(IsColor(FocusedValue.Left + FocusedValue.Width() / 2, FocusedValue.Top + 2,
                      Grid->CurrentPainter()->ContentColor()))
      << std::hex
      << Pixel(Grid, FocusedValue.Left + FocusedValue.Width() / 2, FocusedValue.Top + 2);
  EXPECT_TRUE(HasColorIn(Other->ValuesAreaRect(), clNavy));
  // The sunken frame of the focused row.
  const Integer FocusedMiddle = (FocusedRow.Top + FocusedRow.Bottom) / 2;
  EXPECT_TRUE(IsColor(FocusedRow.Left, FocusedMiddle, cl3DDkShadow));
  EXPECT_TRUE(IsColor(FocusedRow.Left + 1, FocusedMiddle, clBtnShadow));
  EXPECT_TRUE(IsColor(FocusedRow.Left + 20, FocusedRow.Bottom, clBtnHighlight));
  EXPECT_TRUE(IsColor(FocusedRow.Left + 20, FocusedRow.Bottom - 1, clBtnFace));
  TgwCustomRowViewInfo* Above = RowInfo(Grid->Rows()->Items(1));
  EXPECT_TRUE(IsColor(Above->RowRect().Left + 20, Above->RowRect().Bottom - 1, cl3DDkShadow));
  EXPECT_TRUE(IsColor(Above->RowRect().Left + 20, Above->RowRect().Bottom, clBtnShadow));
  // No focus rectangle inside the value in this style.
  EXPECT_FALSE(ViewInfo()->CalcHelper()->DrawFocusRectInValue());
}

// Counts layouts and the row headers painted.
class TVGridPaintCounter : public TObject {
public:
  Integer Layouts = 0;
  std::vector<TgwCustomRow*> Painted;
  void Changed(TObject*) { ++Layouts; }
  void DrawRowHeader(TObject*, TgwCanvas*, TgwvgPainter*, TgwCustomRowHeaderInfo* AHeader, bool&) {
    Painted.push_back(AHeader->Row());
  }
  bool WasPainted(TgwCustomRow* ARow) const {
    return std::find(Painted.begin(), Painted.end(), ARow) != Painted.end();
  }
};

// Down from one read-only row to the next repaints only those two rows and
// their edges, in both paint styles: the selected header or the sunken frame
// moves along, and the grid is not laid out.
TEST_F(gwVGridLayoutTest, MovingTheFocusRepaintsTheTwoRowsOnly) {
  BuildBattleCalculator();
  TVGridPaintCounter Counter;
  for (TgwvgPaintStyle Style : {psdotNet, psClassic}) {
    SCOPED_TRACE(Integer(Style));
    Grid->OptionsView()->SetPaintStyle(Style);
    Grid->SetFocus();
    Grid->FocusRow(Grid->Rows()->Items(4));
    Process();
    TgwCustomRowViewInfo* From = RowInfo(Grid->Rows()->Items(4));
    TgwCustomRowViewInfo* To = RowInfo(Grid->Rows()->Items(5));
    Grid->SetOnLayoutChanged(TNotifyEvent(&Counter, &TVGridPaintCounter::Changed));
    Grid->SetOnDrawRowHeader(
        TgwVerticalGridDrawHeaderEvent(&Counter, &TVGridPaintCounter::DrawRowHeader));
    Counter.Layouts = 0;
    Counter.Painted.clear();
    Headless::PressKey(VK_DOWN);
    Process();
    ASSERT_EQ(Grid->FocusedRow(), Grid->Rows()->Items(5));
    EXPECT_EQ(Counter.Layouts, 0);
    EXPECT_TRUE(Counter.WasPainted(Grid->Rows()->Items(4)));
    EXPECT_TRUE(Counter.WasPainted(Grid->Rows()->Items(5)));
    for (Integer Far : {0, 1, 7})
      EXPECT_FALSE(Counter.WasPainted(Grid->Rows()->Items(Far))) << Far;
    Grid->SetOnLayoutChanged({});
    Grid->SetOnDrawRowHeader({});
    EXPECT_EQ(RowInfo(Grid->Rows()->Items(5)), To);
    const Integer Middle = (To->RowRect().Top + To->RowRect().Bottom) / 2;
    const Integer OldMiddle = (From->RowRect().Top + From->RowRect().Bottom) / 2;
    if (Style == psdotNet) {
      const Integer X = To->HeaderInfo()->HeaderCellsRect().Right - 2;
      EXPECT_TRUE(IsColor(X, Middle, clHighlight));
      EXPECT_FALSE(IsColor(X, OldMiddle, clHighlight));
    } else {
      EXPECT_TRUE(IsColor(To->RowRect().Left, Middle, cl3DDkShadow));
      EXPECT_FALSE(IsColor(From->RowRect().Left, OldMiddle, cl3DDkShadow));
    }
  }
}

// --- Styles and events -----------------------------------------------------------------------

class TVGridStyleHandlers : public TObject {
public:
  TgwStyle* ContentStyle = nullptr;
  TColor Fill = clRed;
  bool Done = true;
  void GetContentStyle(TObject*, TgwCustomEditorRowProperties*, bool, Integer, TgwStyle*& AStyle) {
    AStyle = ContentStyle;
  }
  void DrawBackground(TObject*, TgwCanvas* ACanvas, const TRect& R, const TgwViewParams&,
                      bool& ADone) {
    ACanvas->FillArea(R, Fill);
    ADone = Done;
  }
};

TEST_F(gwVGridLayoutTest, ContentStyleWithOnlyAColourKeepsTheFont) {
  BuildBattleCalculator();
  TVGridStyleHandlers Handlers;
  TgwStyle Yellow(nullptr);
  Yellow.SetColor(clYellow);
  Handlers.ContentStyle = &Yellow;
  auto* Styles = static_cast<TgwVerticalGridStyles*>(Grid->Styles());
  Styles->SetOnGetContentStyle(
      TgwvgOnGetContentStyleEvent(&Handlers, &TVGridStyleHandlers::GetContentStyle));
  Grid->LayoutChanged();
  Process();
  TgwRowValueInfo* Value = RowInfo(Grid->Rows()->Items(3))->ValueInfos(0);
  EXPECT_EQ(Value->ViewParams().Color, clYellow);
  EXPECT_EQ(Value->ViewParams().Font, Grid->Font());
  EXPECT_TRUE(IsColor(Value->DisplayRect().Right - 2, Value->DisplayRect().Top + 2, clYellow));
  Styles->SetOnGetContentStyle({});
}

TEST_F(gwVGridLayoutTest, BackgroundHandlerAndStyleFillTheEmptyArea) {
  AddEditorRow("only");
  TVGridStyleHandlers Handlers;
  Grid->SetOnDrawBackground(
      TgwVerticalGridDrawBackgroundEvent(&Handlers, &TVGridStyleHandlers::DrawBackground));
  Grid->Invalidate();
  Process();
  const TRect Client = ViewInfo()->ClientRect();
  EXPECT_TRUE(IsColor(Client.Left + 5, Client.Bottom - 3, clRed));
  // Not done: the painter fills over it with the background style.
  Handlers.Done = false;
  TgwStyle Background(nullptr);
  Background.SetColor(clLime);
  Grid->Styles()->SetBackground(&Background);
  Grid->LayoutChanged();
  Process();
  EXPECT_TRUE(IsColor(Client.Left + 5, Client.Bottom - 3, clLime));
  Grid->Styles()->SetBackground(nullptr);
  Grid->SetOnDrawBackground({});
}

// Draws one row's header and values in the painter's place, or leaves its
// values to the painter with colours of its own.
class TVGridDrawHandlers : public TObject {
public:
  TgwCustomRow* Target = nullptr;
  bool Done = true;
  void DrawRowHeader(TObject*, TgwCanvas* ACanvas, TgwvgPainter*, TgwCustomRowHeaderInfo* AHeader,
                     bool& ADone) {
    if (AHeader->Row() != Target) return;
    ACanvas->FillArea(AHeader->HeaderRect(), clLime);
    ADone = true;
  }
  void DrawValue(TObject*, TgwCanvas* ACanvas, TgwvgPainter*, TgwRowValueInfo* AValue,
                 bool& ADone) {
    if (AValue->Row() != Target) return;
    if (Done) {
      ACanvas->FillArea(AValue->ClipRect(), clRed);
      ADone = true;
      return;
    }
    ACanvas->CurrentBrush()->SetColor(clYellow);
    ACanvas->CurrentFont()->SetColor(clBlue);
  }
};

TEST_F(gwVGridLayoutTest, RowHeaderAndValueHandlersDrawInThePaintersPlace) {
  BuildBattleCalculator();
  TVGridDrawHandlers Handlers;
  Handlers.Target = Grid->Rows()->Items(2);
  Grid->SetOnDrawRowHeader(
      TgwVerticalGridDrawHeaderEvent(&Handlers, &TVGridDrawHandlers::DrawRowHeader));
  Grid->SetOnDrawValue(TgwVerticalGridDrawValueEvent(&Handlers, &TVGridDrawHandlers::DrawValue));
  Grid->Invalidate();
  Process();
  TgwCustomRowViewInfo* Target = RowInfo(Handlers.Target);
  TgwCustomRowViewInfo* Other = RowInfo(Grid->Rows()->Items(3));
  const TRect Header = Target->HeaderInfo()->HeaderCellsRect();
  const TRect Value = Target->ValueInfos(0)->DisplayRect();
  // Done: only the handlers' fills, no caption or value text.
  EXPECT_TRUE(IsColor(Header.Left + 3, Header.Top + 3, clLime));
  EXPECT_FALSE(HasColorIn(Target->HeaderInfo()->Captions(0)->CaptionTextRect(), clBlack));
  EXPECT_TRUE(IsColor(Value.Right - 3, Value.Top + 3, clRed));
  EXPECT_FALSE(HasColorIn(gwGrowRect(Value, -1, -1), clBlack));
  // The other rows are the painter's.
  EXPECT_TRUE(HasColorIn(Other->HeaderInfo()->Captions(0)->CaptionTextRect(), clBlack));
  EXPECT_FALSE(IsColor(Other->ValueInfos(0)->DisplayRect().Right - 3,
                       Other->ValueInfos(0)->DisplayRect().Top + 3, clRed));
  // Not done: the painter draws the value in the handler's colours.
  Handlers.Done = false;
  Grid->Invalidate();
  Process();
  EXPECT_TRUE(IsColor(Value.Right - 3, Value.Top + 3, clYellow));
  EXPECT_TRUE(HasColorIn(Value, clBlue));
  EXPECT_EQ(ShownText(Handlers.Target), "100,000");
  Grid->SetOnDrawRowHeader({});
  Grid->SetOnDrawValue({});
}

TEST_F(gwVGridLayoutTest, ClickFocusesTheRowUnderTheMouse) {
  BuildBattleCalculator();
  TgwCustomRow* Target = Grid->Rows()->Items(3);
  const TRect Value = RowInfo(Target)->ValuesAreaRect();
  Click(Grid, Value.Left + 10, (Value.Top + Value.Bottom) / 2);
  Process();
  EXPECT_EQ(Grid->FocusedRow(), Target);
}

// A spin editor edits the value, not its text: the typed number reaches
// the record instead of emptying it.
TEST_F(gwVGridLayoutTest, TypedValueReachesAnUnboundSpinRow) {
  BuildBattleCalculator();
  TgwCustomRow* Target = Grid->Rows()->Items(2);
  const TRect Value = RowInfo(Target)->ValuesAreaRect();
  Click(Grid, Value.Left + 10, (Value.Top + Value.Bottom) / 2);
  Headless::Advance(GetDoubleClickTime() + 1);
  Headless::TypeText("50000");
  Headless::PressKey(VK_RETURN);
  EXPECT_EQ(static_cast<TgwEditorRow*>(Target)->Properties()->Value(), Variant(50000));
}

} // namespace
