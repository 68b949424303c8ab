// The orders grid on the whole main form, driven by real clicks and keys:
// what it shows right after start (the six races, money 0, cleared check
// boxes, centred captions, a footer of 0), money typed into a cell and
// summed, a flag ticked by a click, the button that writes the post, and
// the keyboard's way round the form from the grid.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/gwDataSummary.h"
#include "editors/framework/gwSpinEdit.h"
#include "editors/gwButtons.h"
#include "grid/gwGrid.h"
#include "grid/gwGridDBTableView.h"
#include "grid/gwGridFiltering.h"
#include "grid/gwGridLevel.h"
#include "grid/gwGridRows.h"
#include "grid/gwGridTableParts.h"
#include "platform/classes/StringLists.h"
#include "platform/controls/StdCtrls.h"
#include "platform/db/DataSource.h"
#include "uVornMainTestSupport.h"
#include "verticalgrid/gwDBVGrid.h"

namespace {

struct TOrdersColumnSetting {
  const char* Caption;
  const char* Field;
  Integer Width;
};

const TOrdersColumnSetting OrdersColumnSettings[] = {
    {"Раса", "R", 70},
    {"Вложить денег", "M", 90},
    {"Атаковать людей", "A1", 110},
    {"Атаковать эльфов", "A2", 110},
    {"Атаковать гномов", "A3", 110},
    {"Атаковать хоббитов", "A4", 110},
    {"Атаковать орков", "A5", 110},
    {"Атаковать гоблинов", "A6", 110},
};

bool IsCaptionInk(COLORREF Color) {
  return GetRValue(Color) + GetGValue(Color) + GetBValue(Color) < 384;
}

class OrdersGridTest : public VornMainTest {
protected:
  TgwGridDBTableView* Orders = nullptr;

  void SetUp() override {
    VornMainTest::SetUp();
    Orders = Form->grOrderT;
    Form->Show();
    Process();
  }
  TgwControl* Site() const { return Orders->Site(); }
  TgwCustomGridRowViewInfo* ShownRow(Integer Position) {
    Process();
    TgwGridRowsViewInfo* Rows = Orders->TableViewInfo()->RowsViewInfo();
    return Position < Rows->PlacedCount() ? Rows->Rows(Position) : nullptr;
  }
  // The texts the placed rows show, a row's cells joined by '|'.
  std::vector<String> ShownRows() {
    std::vector<String> Texts;
    for (Integer Position = 0; TgwCustomGridRowViewInfo* Row = ShownRow(Position); ++Position) {
      String Text;
      for (Integer I = 0; I < Row->CellCount(); ++I)
        Text += (I ? "|" : "") + Row->Cells(I)->Text();
      Texts.push_back(Text);
    }
    return Texts;
  }
  TRect CellBounds(Integer Row, Integer Column) {
    TgwCustomGridRowViewInfo* Shown = ShownRow(Row);
    return Shown ? Shown->Cells(Column)->Bounds() : TRect();
  }
  String FooterShown() {
    Process();
    TgwGridFooterCellViewInfo* Cell =
        Orders->TableViewInfo()->FooterViewInfo()->CellOf(Form->grOrderTColumn2, 0);
    return Cell ? Cell->Text() : String("<no cell>");
  }
  void ClickCell(Integer Row, Integer Column) {
    const TRect R = CellBounds(Row, Column);
    ASSERT_GT(R.Width(), 0);
    Headless::Advance(GetDoubleClickTime() + 1);
    Click(Site(), (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    Headless::Advance(GetDoubleClickTime() + 1);
    Process();
  }
  void TypeAndEnter(const String& Text) {
    Headless::TypeText(Text);
    Headless::PressKey(VK_RETURN);
    Process();
  }
  void ClickButton() {
    Headless::Advance(GetDoubleClickTime() + 1);
    Click(Form->btMakePost, 20, 12);
    Process();
  }
  // The box's text, split at its line breaks: what Ctrl+A, Ctrl+C copies
  // (the box wraps long lines on screen only).
  std::vector<String> PostShown() const {
    const String Text = Form->mmPost->Text();
    std::vector<String> Lines;
    for (size_t From = 0; From < Text.size();) {
      const size_t Break = std::min(Text.find("\r\n", From), Text.size());
      Lines.push_back(Text.substr(From, Break - From));
      From = Break + 2;
    }
    return Lines;
  }

  // The check box drawn in a flag cell: the pixels unlike the cell's
  // background near its middle (clear of a focus rectangle at its edges),
  // and how many pixels inside its frame differ from the box's own fill,
  // which a tick makes more than none.
  struct TBoxShown {
    TRect Box;
    Integer MarkedInside = 0;
  };
  TBoxShown BoxIn(Integer Row, Integer Column) {
    const TRect Cell = CellBounds(Row, Column);
    const COLORREF Background = Pixel(Site(), Cell.Left + 3, Cell.Top + 3);
    const Integer Middle = (Cell.Left + Cell.Right) / 2;
    TBoxShown Shown{TRect(Cell.Right, Cell.Bottom, Cell.Left, Cell.Top)};
    for (Integer Y = Cell.Top + 2; Y < Cell.Bottom - 2; ++Y)
      for (Integer X = Middle - 12; X <= Middle + 12; ++X)
        if (Pixel(Site(), X, Y) != Background) {
          Shown.Box.Left = std::min(Shown.Box.Left, X);
          Shown.Box.Top = std::min(Shown.Box.Top, Y);
          Shown.Box.Right = std::max(Shown.Box.Right, X + 1);
          Shown.Box.Bottom = std::max(Shown.Box.Bottom, Y + 1);
        }
    std::vector<COLORREF> Inside;
    for (Integer Y = Shown.Box.Top + 2; Y < Shown.Box.Bottom - 2; ++Y)
      for (Integer X = Shown.Box.Left + 2; X < Shown.Box.Right - 2; ++X)
        Inside.push_back(Pixel(Site(), X, Y));
    Integer Fill = 0;
    for (const COLORREF Color : Inside)
      Fill = std::max(Fill, Integer(std::count(Inside.begin(), Inside.end(), Color)));
    Shown.MarkedInside = Integer(Inside.size()) - Fill;
    return Shown;
  }
};

TEST_F(OrdersGridTest, TheGridIsSetAsDescribed) {
  EXPECT_EQ(Form->grOrder->Align(), alTop);
  EXPECT_EQ(Form->grOrder->BoundsRect(), (TRect{0, 0, 824, 160}));
  EXPECT_EQ(Form->grOrderL->GridView(), Orders);
  TgwGridDBDataController* Data = Orders->DataController();
  EXPECT_EQ(Data->DataSource(), Form->dsOrder);
  EXPECT_EQ(Data->DetailKeyFieldNames(), "RecId");
  EXPECT_EQ(Data->Options(), dcoImmediatePost);
  TgwDataFooterSummaryItems* Footer = Data->Summary()->FooterSummaryItems();
  ASSERT_EQ(Footer->Count(), 1);
  auto* Sum = static_cast<TgwGridDBTableSummaryItem*>(Footer->ItemAt(0));
  EXPECT_EQ(Sum->Kind(), skSum);
  EXPECT_EQ(Sum->Column(), Form->grOrderTColumn2);
  EXPECT_EQ(Sum->Format(), "0,");
  EXPECT_TRUE(Orders->OptionsView()->Footer());
  EXPECT_FALSE(Orders->OptionsView()->GroupByBox());
  EXPECT_EQ(Orders->FilterBox()->Visible(), fvNever);
  EXPECT_FALSE(Orders->FilterBox()->CustomizeDialog());
  EXPECT_FALSE(Orders->Filtering()->MRUItemsList());
  EXPECT_FALSE(Orders->Filtering()->ItemMRUItemsList());
  EXPECT_FALSE(Orders->NavigatorButtons()->ConfirmDelete());
  ASSERT_EQ(Orders->ColumnCount(), 8);
  for (Integer I = 0; I < 8; ++I) {
    SCOPED_TRACE(I);
    const TOrdersColumnSetting& Setting = OrdersColumnSettings[I];
    TgwGridDBColumn* Column = Orders->Columns(I);
    EXPECT_EQ(Column->Caption(), Setting.Caption);
    EXPECT_EQ(Column->DataBinding()->Field(), Form->mdOrder->FieldByName(Setting.Field));
    EXPECT_EQ(Column->Width(), Setting.Width);
    EXPECT_EQ(Column->HeaderAlignmentHorz(), taCenter);
    EXPECT_FALSE(Column->Options()->Filtering());
    EXPECT_EQ(Column->Options()->Editing(), I != 0);
  }
  auto* Money = dynamic_cast<TgwSpinEditProperties*>(Form->grOrderTColumn2->Properties());
  ASSERT_NE(Money, nullptr);
  EXPECT_EQ(Money->DisplayFormat(), "0,");
}

TEST_F(OrdersGridTest, RightAfterStartTheSixRacesShowNothingOrdered) {
  // The flags are check boxes: their cells have no text.
  EXPECT_EQ(ShownRows(), (std::vector<String>{
                             "1. Люди|0||||||",
                             "2. Эльфы|0||||||",
                             "3. Гномы|0||||||",
                             "4. Хоббиты|0||||||",
                             "5. Орки|0||||||",
                             "6. Гоблины|0||||||",
                         }));
  EXPECT_EQ(FooterShown(), "0");
  // Every flag cell shows an empty box of the same size in its middle.
  for (Integer Row = 0; Row < 6; ++Row)
    for (Integer Column = 2; Column < 8; ++Column) {
      SCOPED_TRACE(testing::Message() << "row " << Row << " column " << Column);
      const TRect Cell = CellBounds(Row, Column);
      const TBoxShown Shown = BoxIn(Row, Column);
      EXPECT_GE(Shown.Box.Width(), 9);
      EXPECT_LE(Shown.Box.Width(), 15);
      EXPECT_EQ(Shown.Box.Width(), Shown.Box.Height());
      EXPECT_NEAR((Shown.Box.Left + Shown.Box.Right) / 2.0, (Cell.Left + Cell.Right - 1) / 2.0,
                  2.0);
      EXPECT_EQ(Shown.MarkedInside, 0);
    }
  // Nothing ran: no post written, no table left editing.
  EXPECT_EQ(Form->mmPost->Text(), "");
  EXPECT_EQ(Form->mdOrder->State(), dsBrowse);
  EXPECT_EQ(Form->mdCalcBattle->State(), dsBrowse);
  EXPECT_EQ(Form->mdCalcInf->State(), dsBrowse);
}

TEST_F(OrdersGridTest, EveryCaptionIsCentredInItsHeader) {
  Process();
  TgwGridHeaderViewInfo* Header = Orders->TableViewInfo()->HeaderViewInfo();
  for (Integer I = 0; I < 8; ++I) {
    SCOPED_TRACE(OrdersColumnSettings[I].Caption);
    TgwGridColumnHeaderViewInfo* Item = Header->ItemOfColumn(Orders->Columns(I));
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->Text(), OrdersColumnSettings[I].Caption);
    // The dark pixels of the caption inside the header's borders.
    const TRect Bounds = Item->Bounds();
    Integer Left = Bounds.Right, Right = Bounds.Left;
    for (Integer Y = Bounds.Top + 2; Y < Bounds.Bottom - 2; ++Y)
      for (Integer X = Bounds.Left + 2; X < Bounds.Right - 2; ++X)
        if (IsCaptionInk(Pixel(Site(), X, Y))) {
          Left = std::min(Left, X);
          Right = std::max(Right, X + 1);
        }
    ASSERT_LT(Left, Right);
    EXPECT_NEAR(Left - Bounds.Left, Bounds.Right - Right, 3);
  }
}

TEST_F(OrdersGridTest, MoneyTypedIntoTheDwarvesRowIsPostedAndSummed) {
  ClickCell(2, 1);
  TypeAndEnter("1234567");
  EXPECT_EQ(Form->mdOrder->State(), dsBrowse);
  EXPECT_EQ(FooterShown(), "1,234,567");
  EXPECT_EQ(ShownRows()[2], "3. Гномы|1,234,567||||||");
  Form->mdOrder->SetRecNo(3);
  EXPECT_EQ(Form->mdOrderM->AsInteger(), 1234567);
}

TEST_F(OrdersGridTest, AClickOnAFlagTicksIt) {
  ClickCell(0, 3);
  Form->mdOrder->First();
  EXPECT_TRUE(Form->mdOrderA2->AsBoolean());
  EXPECT_FALSE(Form->mdOrderA1->AsBoolean());
  EXPECT_GT(BoxIn(0, 3).MarkedInside, 4);
  EXPECT_EQ(BoxIn(0, 2).MarkedInside, 0);
}

// The post as the user sees it in the text box, written out here cell by
// cell: the dwarves' money and the humans' second flag come from real
// input.
TEST_F(OrdersGridTest, TheButtonWritesThePostAndAgainTheSame) {
  ClickCell(2, 1);
  TypeAndEnter("1234567");
  ClickCell(0, 3);
  ClickButton();
  std::array<TRaceOrderShown, 6> Orders{};
  Orders[0].Flags[1] = true;
  Orders[2].Money = "1,234,567";
  const std::vector<String> Expected = ExpectedOrdersPost(Orders);
  EXPECT_EQ(PostShown(), Expected);
  ClickButton();
  EXPECT_EQ(PostShown(), Expected);
}

TEST_F(OrdersGridTest, TheButtonPostsTheMoneyBeingTyped) {
  ClickCell(1, 1);
  Headless::TypeText("500");
  Process();
  ASSERT_EQ(Form->mdOrder->State(), dsEdit);
  ClickButton();
  const std::vector<String> Post = PostShown();
  ASSERT_EQ(Post.size(), 9u);
  EXPECT_NE(Post[3].find("2. Эльфы[/td][td id=oknt_bt align=right]500[/td]"), String::npos)
      << Post[3];
  EXPECT_EQ(Form->mdOrder->State(), dsBrowse);
  EXPECT_EQ(FooterShown(), "500");
}

// Tab leaves the grid at once (it does not walk the cells) and goes round
// the form's controls in the description's tab orders.
TEST_F(OrdersGridTest, TabFromTheGridGoesRoundTheForm) {
  ClickCell(0, 0);
  const auto Holder = [this](TWinControl* Control) -> TWinControl* {
    for (TWinControl* C = Control; C; C = C->Parent())
      if (C == Form->grOrder || C == Form->vgCalcBattle || C == Form->btMakePost ||
          C == Form->vgCalcInf || C == Form->mmPost)
        return C;
    return Control;
  };
  ASSERT_EQ(Holder(Form->ActiveControl()), Form->grOrder);
  const std::vector<TWinControl*> Expected{Form->vgCalcBattle, Form->btMakePost, Form->vgCalcInf,
                                           Form->mmPost, Form->grOrder};
  std::vector<TWinControl*> Visited;
  for (std::size_t I = 0; I < Expected.size(); ++I) {
    Headless::PressKey(VK_TAB);
    Process();
    Visited.push_back(Holder(Form->ActiveControl()));
  }
  EXPECT_EQ(Visited, Expected);
}

} // namespace
