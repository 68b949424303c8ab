// What a user reads off a grouped and sorted table view, against SQLite:
// 1,500 seeded rows of four columns with empty cells, grouped on two levels
// and sorted by a third. Every group row's text (with its row count) and
// every data cell's text, in the order the view lays them out, equal what
// the same GROUP BY and ORDER BY query gives; so do the group rows' count
// and sum summaries as their cells show them, and the group footers' and
// the footer's sums.

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataSummary.h"
#include "grid/gwGridRows.h"
#include "grid/gwGridTableParts.h"
#include "tests/grid/gwGridSqlite.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridTableOracleTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    Db.Exec("CREATE TABLE t (id INTEGER, country TEXT, city TEXT, amount INTEGER, code TEXT)");
    View = NewGridTableView("TV");
    AddColumn(View, "Country", "String")->SetCaption("Country");
    AddColumn(View, "City", "String")->SetCaption("City");
    AddColumn(View, "Amount", "Integer");
    AddColumn(View, "Code", "String");
    Seed();
  }

  // One value in ten is empty; the rest come from small sets, so that
  // groups hold many rows and amounts tie.
  void Seed() {
    static const std::vector<std::string> Countries = {"Austria", "Brazil", "Chile", "Denmark",
                                                       "Egypt"};
    static const std::vector<std::string> Cities = {"Alpha", "Bravo", "Delta", "Echo",
                                                    "Kilo",  "Lima",  "Oscar", "Tango"};
    std::mt19937 Random(20261214);
    auto Empty = [&] { return Random() % 10 == 0; };
    auto Quoted = [](const std::string& Text) { return "'" + Text + "'"; };
    std::vector<TTableRowValues> Rows;
    Db.Exec("BEGIN");
    for (Integer R = 0; R < RowCount; ++R) {
      TTableRowValues Row(4, Null());
      std::vector<std::string> Sql(4, "NULL");
      if (!Empty()) {
        const std::string& Country = Countries[Random() % Countries.size()];
        Row[0] = Country;
        Sql[0] = Quoted(Country);
      }
      if (!Empty()) {
        const std::string& City = Cities[Random() % Cities.size()];
        Row[1] = City;
        Sql[1] = Quoted(City);
      }
      if (!Empty()) {
        const Integer Amount = Integer(Random() % 400) - 100;
        Row[2] = Amount;
        Sql[2] = std::to_string(Amount);
      }
      if (!Empty()) {
        const std::string Code = "c" + std::to_string(Random() % 1000);
        Row[3] = Code;
        Sql[3] = Quoted(Code);
      }
      Rows.push_back(Row);
      Db.Exec("INSERT INTO t VALUES (" + std::to_string(R) + ", " + Sql[0] + ", " + Sql[1] + ", " +
              Sql[2] + ", " + Sql[3] + ")");
    }
    Db.Exec("COMMIT");
    FillRows(View, Rows);
  }

  // What the view shows, row after row, laid out in a site tall enough for
  // every row: a group row's text, or a data row's cells joined by '|'.
  std::vector<std::string> ShownTexts() {
    Form->Show();
    Process();
    TgwGridViewData* Data = View->ViewData();
    Integer Height = 0;
    for (Integer Row = 0; Row < Data->RecordCount(); ++Row)
      Height += Data->RecordOfRow(Row)->IsGroupRecord() ? 100 : 60;
    View->ViewInfo()->CalculateAt(TRect(0, 0, 800, Height));
    TgwGridRowsViewInfo* Rows = View->TableViewInfo()->RowsViewInfo();
    EXPECT_EQ(Rows->VisibleCount(), Data->RecordCount());
    EXPECT_EQ(Rows->PlacedCount(), Data->RecordCount());
    std::vector<std::string> Texts;
    for (Integer Position = 0; Position < Rows->PlacedCount(); ++Position) {
      TgwCustomGridRowViewInfo* Row = Rows->Rows(Position);
      String Text;
      if (Row->CellCount() == 0) Text = Row->Text();
      for (Integer I = 0; I < Row->CellCount(); ++I)
        Text += (I ? "|" : "") + Row->Cells(I)->Text();
      Texts.push_back(Text);
    }
    return Texts;
  }

  // The same rows from SQLite: groups by country, then city (empty first),
  // data rows by amount (empty first), ties in the order of entry.
  std::vector<std::string> ExpectedTexts() {
    std::vector<std::string> Texts;
    auto Same = [](const char* Column, const std::string& Value) {
      return std::string(Column) + (Value.empty() ? " IS NULL" : " = '" + Value + "'");
    };
    for (const auto& Country :
         Db.Texts("SELECT country, COUNT(*) FROM t GROUP BY country ORDER BY country")) {
      Texts.push_back("Country : " + Country[0] + " (COUNT=" + Country[1] + ")");
      const std::string InCountry = Same("country", Country[0]);
      for (const auto& City : Db.Texts("SELECT city, COUNT(*) FROM t WHERE " + InCountry +
                                       " GROUP BY city ORDER BY city")) {
        Texts.push_back("City : " + City[0] + " (COUNT=" + City[1] + ")");
        for (const auto& Row :
             Db.Texts("SELECT country, city, amount, code FROM t WHERE " + InCountry + " AND " +
                      Same("city", City[0]) + " ORDER BY amount, id"))
          Texts.push_back(Row[0] + "|" + Row[1] + "|" + Row[2] + "|" + Row[3]);
      }
    }
    return Texts;
  }

  // Every group row as its cells show it: the group text, then the begin
  // text, each summary with its separator, and the end text.
  std::vector<std::string> ShownGroupRows() {
    ShownTexts();
    TgwGridRowsViewInfo* Rows = View->TableViewInfo()->RowsViewInfo();
    std::vector<std::string> Texts;
    for (Integer Position = 0; Position < Rows->PlacedCount(); ++Position) {
      auto* Row = dynamic_cast<TgwGridGroupRowViewInfo*>(Rows->Rows(Position));
      if (!Row) continue;
      String Text = Row->GroupCellViewInfo()->Text();
      if (Row->BeginSpacer()) Text += Row->BeginSpacer()->SpacerText();
      for (Integer I = 0; I < Row->SummaryCellCount(); ++I)
        Text +=
            Row->SummaryCells(I)->Text() + Row->SummaryCells(I)->SeparatorViewInfo()->SpacerText();
      if (Row->EndSpacer()) Text += Row->EndSpacer()->SpacerText();
      Texts.push_back(Text);
    }
    return Texts;
  }

  // "0,": digits in threes with commas, no decimals; NULL shows nothing.
  static std::string Thousands(const std::string& Number) {
    if (Number.empty()) return Number;
    const bool Negative = Number[0] == '-';
    const std::string Digits = Negative ? Number.substr(1) : Number;
    std::string Grouped;
    for (size_t I = 0; I < Digits.size(); ++I) {
      if (I > 0 && (Digits.size() - I) % 3 == 0) Grouped += ',';
      Grouped += Digits[I];
    }
    return (Negative ? "-" : "") + Grouped;
  }

  // The group rows from SQLite: "Caption : value (count, sum)".
  std::vector<std::string> ExpectedGroupRows() {
    std::vector<std::string> Texts;
    auto Same = [](const char* Column, const std::string& Value) {
      return std::string(Column) + (Value.empty() ? " IS NULL" : " = '" + Value + "'");
    };
    auto Line = [](const char* Caption, const std::vector<std::string>& Group) {
      return std::string(Caption) + " : " + Group[0] + " (" + Thousands(Group[1]) + ", " +
             Thousands(Group[2]) + ")";
    };
    for (const auto& Country : Db.Texts("SELECT country, COUNT(*), SUM(amount) FROM t "
                                        "GROUP BY country ORDER BY country")) {
      Texts.push_back(Line("Country", Country));
      for (const auto& City :
           Db.Texts("SELECT city, COUNT(*), SUM(amount) FROM t WHERE " +
                    Same("country", Country[0]) + " GROUP BY city ORDER BY city"))
        Texts.push_back(Line("City", City));
    }
    return Texts;
  }

  // The group footers' sums of the amounts, row after row, each footer as
  // "level:text", laid out in a site tall enough for every row; then the
  // view footer's sum.
  std::vector<std::string> ShownFooterSums() {
    Form->Show();
    Process();
    TgwGridViewData* Data = View->ViewData();
    View->ViewInfo()->CalculateAt(TRect(0, 0, 800, Data->RecordCount() * 200));
    TgwGridRowsViewInfo* Rows = View->TableViewInfo()->RowsViewInfo();
    EXPECT_EQ(Rows->PlacedCount(), Data->RecordCount());
    std::vector<std::string> Texts;
    for (Integer Position = 0; Position < Rows->PlacedCount(); ++Position) {
      TgwGridRowFootersViewInfo* Footers = Rows->Rows(Position)->FootersViewInfo();
      for (Integer I = 0; Footers && I < Footers->Count(); ++I) {
        TgwGridRowFooterViewInfo* Footer = Footers->Items(I);
        EXPECT_EQ(Footer->CellCount(), 1);
        Texts.push_back(std::to_string(Footer->GroupLevel()) + ":" +
                        std::string(Footer->Cells(0)->Text()));
      }
    }
    TgwGridFooterViewInfo* Footer = View->TableViewInfo()->FooterViewInfo();
    EXPECT_EQ(Footer->CellCount(), 1);
    Texts.push_back("footer:" + std::string(Footer->Cells(0)->Text()));
    return Texts;
  }

  // The same from SQLite: after each city its sum, after each country's
  // last city the country's; then the sum over every row.
  std::vector<std::string> ExpectedFooterSums() {
    std::vector<std::string> Texts;
    auto Same = [](const char* Column, const std::string& Value) {
      return std::string(Column) + (Value.empty() ? " IS NULL" : " = '" + Value + "'");
    };
    for (const auto& Country :
         Db.Texts("SELECT country, SUM(amount) FROM t GROUP BY country ORDER BY country")) {
      for (const auto& City :
           Db.Texts("SELECT city, SUM(amount) FROM t WHERE " + Same("country", Country[0]) +
                    " GROUP BY city ORDER BY city"))
        Texts.push_back("1:" + Thousands(City[1]));
      Texts.push_back("0:" + Thousands(Country[1]));
    }
    Texts.push_back("footer:" + Thousands(Db.Texts("SELECT SUM(amount) FROM t")[0][0]));
    return Texts;
  }

  // Amounts of a few thousands: the commas are there to be read.
  void MultiplyAmounts() {
    Db.Exec("UPDATE t SET amount = amount * 37 WHERE amount IS NOT NULL");
    TgwCustomDataController* Data = View->DataController();
    Data->BeginBulkUpdate();
    for (const auto& Row : Db.Texts("SELECT id, amount FROM t WHERE amount IS NOT NULL"))
      Data->WriteCellValue(std::stoi(Row[0]), 2, std::stoi(Row[1]));
    Data->EndBulkUpdate();
  }

  static constexpr Integer RowCount = 1500;
  TGridSqlite Db;
  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridTableOracleTest, GroupedAndSortedRowsReadAsTheQueryGivesThem) {
  View->DataController()->Summary()->DefaultGroupSummaryItems()->AddItem(nullptr, spGroup, skCount);
  View->Columns(2)->SetSortOrder(soAscending);
  View->Columns(0)->SetGroupIndex(0);
  View->Columns(1)->SetGroupIndex(1);
  View->DataController()->ExpandAllGroups();
  ASSERT_EQ(View->VisibleItemCount(), 4);
  const std::vector<std::string> Expected = ExpectedTexts();
  ASSERT_GT(Expected.size(), size_t(RowCount));
  EXPECT_EQ(ShownTexts(), Expected);
}

TEST_F(gwGridTableOracleTest, GroupSummariesReadAsTheQueryGivesThem) {
  TgwDataGroupSummaryItems* Items = View->DataController()->Summary()->DefaultGroupSummaryItems();
  Items->AddItem(nullptr, spGroup, skCount, "0,");
  Items->AddItem(View->Columns(2), spGroup, skSum, "0,");
  MultiplyAmounts();
  View->Columns(0)->SetGroupIndex(0);
  View->Columns(1)->SetGroupIndex(1);
  View->DataController()->ExpandAllGroups();
  const std::vector<std::string> Expected = ExpectedGroupRows();
  ASSERT_GT(Expected.size(), size_t(20));
  EXPECT_EQ(ShownGroupRows(), Expected);
}

TEST_F(gwGridTableOracleTest, GroupFootersAndTheFooterSumAsTheQueryGivesThem) {
  TgwDataSummary* Summary = View->DataController()->Summary();
  Summary->DefaultGroupSummaryItems()->AddItem(View->Columns(2), spFooter, skSum, "0,");
  Summary->FooterSummaryItems()->AddItem(View->Columns(2), spFooter, skSum, "0,");
  MultiplyAmounts();
  View->OptionsView()->SetFooter(true);
  View->OptionsView()->SetGroupFooters(gfVisibleWhenExpanded);
  View->Columns(0)->SetGroupIndex(0);
  View->Columns(1)->SetGroupIndex(1);
  View->DataController()->ExpandAllGroups();
  const std::vector<std::string> Expected = ExpectedFooterSums();
  ASSERT_GT(Expected.size(), size_t(20));
  EXPECT_EQ(ShownFooterSums(), Expected);
}

} // namespace
