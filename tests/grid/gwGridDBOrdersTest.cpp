// The application's orders grid: the orders table (a race, the money put
// in and six attack flags, six rows) in a dataset-bound table view set up
// as the main form sets it; what the rows show, the check boxes painted in
// the flag cells, the footer sum, a value written back at once, and the
// captions the post writer reads.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editors/framework/gwSpinEdit.h"
#include "grid/gwGridCustomTableViewInfo.h"
#include "memdata/zbmdaset.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridDBTestSupport.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

struct TOrderColumn {
  const char* Caption;
  const char* Field;
  Integer Width;
};

const std::vector<TOrderColumn>& OrderColumns() {
  static const std::vector<TOrderColumn> Columns = {
      {"Раса", "R", 70},
      {"Вложить денег", "M", 90},
      {"Атаковать людей", "A1", 110},
      {"Атаковать эльфов", "A2", 110},
      {"Атаковать гномов", "A3", 110},
      {"Атаковать хоббитов", "A4", 110},
      {"Атаковать орков", "A5", 110},
      {"Атаковать гоблинов", "A6", 110},
  };
  return Columns;
}

class gwGridDBOrdersTest : public gwGridDBTest {
protected:
  void SetUp() override {
    gwGridDBTest::SetUp();
    FormatSettings = DefaultFormatSettings();
    Form->SetBounds(0, 0, 840, 300);
    Grid->SetBounds(0, 0, 824, 160);
    Table = NewOrdersTable();
    Orders = NewDBTableView("grOrderT");
    Orders->DataController()->SetDataSource(NewSource(Table));
    Orders->DataController()->SetDetailKeyFieldNames("RecId");
    Orders->DataController()->SetOptions(dcoImmediatePost);
    Integer Number = 0;
    for (const TOrderColumn& Each : OrderColumns()) {
      const std::string Name = "grOrderTColumn" + std::to_string(++Number);
      TgwGridDBColumn* Column = AddDBColumn(Orders, Name.c_str(), Each.Field);
      Column->SetCaption(Each.Caption);
      Column->SetWidth(Each.Width);
      Column->Options()->SetFiltering(false);
    }
    Orders->Columns(0)->Options()->SetEditing(false);
    TgwGridDBColumn* Money = Orders->Columns(1);
    Money->SetPropertiesClassName("TgwSpinEditProperties");
    static_cast<TgwSpinEditProperties*>(Money->Properties())->SetDisplayFormat("0,");
    auto* Sum = static_cast<TgwGridDBTableSummaryItem*>(
        Orders->DataController()->Summary()->FooterSummaryItems()->Add());
    Sum->SetKind(skSum);
    Sum->SetColumn(Money);
    Sum->SetFormat("0,");
    Orders->OptionsView()->SetFooter(true);
    Orders->OptionsView()->SetGroupByBox(false);
    Form->Show();
    Process();
  }
  String FooterSum() { return Orders->DataController()->Summary()->FooterSummaryText(0); }
  TgwCustomGridRowViewInfo* ShownRow(Integer Position) {
    Process();
    return Orders->TableViewInfo()->RowsViewInfo()->Rows(Position);
  }

  TSavedLocale SavedLocale;
  TzbMemData* Table = nullptr;
  TgwGridDBTableView* Orders = nullptr;
};

TEST_F(gwGridDBOrdersTest, TheSixOrdersShowWithTheirColumnsAndAZeroSum) {
  ASSERT_EQ(Orders->ColumnCount(), 8);
  for (Integer I = 0; I < 8; ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(Orders->Columns(I)->Caption(), OrderColumns()[size_t(I)].Caption);
    EXPECT_EQ(Orders->Columns(I)->Width(), OrderColumns()[size_t(I)].Width);
    EXPECT_EQ(Orders->Columns(I)->DataBinding()->Field(),
              Table->FieldByName(OrderColumns()[size_t(I)].Field));
  }
  // The flags are check boxes: their cells have no text.
  EXPECT_EQ(ShownRowTexts(Orders), (std::vector<std::string>{
                                       "1. Люди|0||||||",
                                       "2. Эльфы|0||||||",
                                       "3. Гномы|0||||||",
                                       "4. Хоббиты|0||||||",
                                       "5. Орки|0||||||",
                                       "6. Гоблины|0||||||",
                                   }));
  EXPECT_EQ(FooterSum(), "0");
}

TEST_F(gwGridDBOrdersTest, EveryFlagCellShowsACheckBoxCentredInIt) {
  HWND Site = Orders->Site()->Handle();
  // The second row: the first, focused, carries the focus rectangle.
  TgwCustomGridRowViewInfo* Row = ShownRow(1);
  ASSERT_NE(Row, nullptr);
  ASSERT_EQ(Row->CellCount(), 8);
  const COLORREF Background = Headless::ClientPixel(Site, Row->Cells(2)->Bounds().Left + 2,
                                                    Row->Cells(2)->Bounds().Top + 1);
  for (Integer I = 2; I < 8; ++I) {
    SCOPED_TRACE(I);
    const TRect Cell = Row->Cells(I)->Bounds();
    Integer Left = Cell.Right, Right = Cell.Left, Inked = 0;
    // The cell less its grid lines.
    for (Integer Y = Cell.Top; Y < Cell.Bottom - 1; ++Y)
      for (Integer X = Cell.Left; X < Cell.Right - 1; ++X)
        if (Headless::ClientPixel(Site, X, Y) != Background) {
          ++Inked;
          Left = std::min(Left, X);
          Right = std::max(Right, X + 1);
        }
    ASSERT_GT(Inked, 20);
    // A box, not a stray pixel, in the middle of the cell.
    EXPECT_GE(Right - Left, 9);
    EXPECT_LE(Right - Left, 20);
    EXPECT_NEAR((Left + Right) / 2.0, (Cell.Left + Cell.Right - 1) / 2.0, 2.0);
  }
}

TEST_F(gwGridDBOrdersTest, MoneyWrittenInTheThirdRowIsPostedAtOnceAndSummed) {
  TgwCustomDataController* Data = Orders->DataController();
  ASSERT_TRUE(Data->FocusRecord(2));
  ASSERT_TRUE(Data->PutEditingValue(1, 1234567));
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Table->RecNo(), 3);
  EXPECT_EQ(Table->FieldByName("M")->AsInteger(), 1234567);
  EXPECT_EQ(FooterSum(), "1,234,567");
  EXPECT_EQ(ShownRowTexts(Orders)[2], "3. Гномы|1,234,567||||||");
  // The race is read-only.
  EXPECT_FALSE(Data->PutEditingValue(0, "7. Тролли"));
  EXPECT_EQ(Table->FieldByName("R")->AsString(), "3. Гномы");
}

TEST_F(gwGridDBOrdersTest, TypingMoneyIntoTheThirdRowAndEnterPostsItAndSumsIt) {
  TgwCustomGridRowViewInfo* Row = ShownRow(2);
  ASSERT_NE(Row, nullptr);
  const TRect Cell = Row->CellOfItem(Orders->Columns(1))->Bounds();
  const TPoint P = At(Orders->Site(), Cell.Left + 4, Cell.Top + Cell.Height() / 2);
  Headless::Click(P.X, P.Y);
  Headless::Advance(GetDoubleClickTime() + 1);
  Process();
  Headless::TypeText("1234567");
  Headless::PressKey(VK_RETURN);
  Process();
  EXPECT_EQ(Table->State(), dsBrowse);
  Table->SetRecNo(3);
  EXPECT_EQ(Table->FieldByName("M")->AsInteger(), 1234567);
  EXPECT_EQ(FooterSum(), "1,234,567");
  EXPECT_EQ(ShownRowTexts(Orders)[2], "3. Гномы|1,234,567||||||");
}

// One click on a flag cell opens its check box with that click, which
// ticks it; the next click on it clears it again.
TEST_F(gwGridDBOrdersTest, AClickOnAFlagCellTicksItAndTheNextClearsIt) {
  for (const bool Expected : {true, false}) {
    SCOPED_TRACE(Expected);
    TgwCustomGridRowViewInfo* Row = ShownRow(0);
    ASSERT_NE(Row, nullptr);
    const TRect Cell = Row->CellOfItem(Orders->Columns(3))->Bounds();
    const TPoint P = At(Orders->Site(), (Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2);
    Headless::Advance(GetDoubleClickTime() + 1);
    Headless::Click(P.X, P.Y);
    Process();
    Table->First();
    EXPECT_EQ(Table->FieldByName("A2")->AsBoolean(), Expected);
    EXPECT_FALSE(Table->FieldByName("A1")->AsBoolean());
  }
}

// The money column's spin buttons stand in a cell only as the item's and
// the view's ShowEditButtons ask: by default in none (the editor brings its
// own), "for the focused record" in the first row's only.
TEST_F(gwGridDBOrdersTest, SpinButtonsShowInCellsOnlyWhereAsked) {
  struct TCase {
    TgwGridShowEditButtons View;
    TgwGridItemShowEditButtons Item;
    bool InFocusedRow, InOtherRow;
  };
  const TCase Cases[] = {
      {gsebNever, isebDefault, false, false}, {gsebForFocusedRecord, isebDefault, true, false},
      {gsebAlways, isebDefault, true, true},  {gsebAlways, isebNever, false, false},
      {gsebNever, isebAlways, true, true},
  };
  TgwGridDBColumn* Money = Orders->Columns(1);
  const COLORREF Face = ColorToRGB(clBtnFace);
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(testing::Message() << int(Case.View) << " " << int(Case.Item));
    Orders->OptionsView()->SetShowEditButtons(Case.View);
    Money->Options()->SetShowEditButtons(Case.Item);
    for (const Integer Position : {0, 3}) {
      TgwCustomGridRowViewInfo* Row = ShownRow(Position);
      ASSERT_NE(Row, nullptr);
      auto* Cell = static_cast<TgwGridTableDataCellViewInfo*>(Row->CellOfItem(Money));
      const bool Expected = Position == 0 ? Case.InFocusedRow : Case.InOtherRow;
      EXPECT_EQ(Cell->EditViewInfo()->ButtonCount() > 0, Expected) << Position;
      if (Position == 0) continue;
      // The buttons' face on the white of an unfocused row.
      const TRect R = Cell->Bounds();
      Integer FacePixels = 0;
      for (Integer Y = R.Top + 1; Y < R.Bottom - 2; ++Y)
        for (Integer X = R.Left + 1; X < R.Right - 2; ++X)
          FacePixels += Headless::ClientPixel(Orders->Site()->Handle(), X, Y) == Face;
      EXPECT_EQ(FacePixels > 20, Expected) << FacePixels;
    }
  }
}

TEST_F(gwGridDBOrdersTest, ThePostWriterFindsTheEightCaptionsAndNoneForRecId) {
  IgwFieldColumnCaptions* Captions = nullptr;
  ASSERT_TRUE(Supports(Orders, Captions));
  for (const TOrderColumn& Each : OrderColumns()) {
    SCOPED_TRACE(Each.Field);
    String Caption;
    EXPECT_TRUE(Captions->ColumnCaption(Each.Field, Caption));
    EXPECT_EQ(Caption, Each.Caption);
  }
  String Caption;
  EXPECT_FALSE(Captions->ColumnCaption("RecId", Caption));
}

} // namespace
