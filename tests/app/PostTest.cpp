// The forum post written from the orders: its exact lines with the grid's
// eight columns, numbers under the locale, flags, pending edits and
// inserts, and caption sources with fewer or other columns.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/gwDBDataController.h"
#include "platform/classes/StringLists.h"
#include "platform/rtl/StrUtils.h"
#include "tests/support/rtl/StoredRowsWriter.h"
#include "uVornMainTestSupport.h"

namespace {

using TColumns = std::vector<std::pair<String, String>>;

// Columns as the orders view binds them: a field name and a caption each,
// the name looked up without case.
class TColumnCaptions : public TInterfacedObject, public IgwFieldColumnCaptions {
public:
  explicit TColumnCaptions(TColumns Columns) : FColumns(std::move(Columns)) {}
  bool ColumnCaption(const String& FieldName, String& Caption) override {
    for (const auto& [Field, Text] : FColumns)
      if (AnsiSameText(Field, FieldName)) {
        Caption = Text;
        return true;
      }
    return false;
  }

private:
  TColumns FColumns;
};

// The orders view's eight columns; the binding names differ in case from
// the fields on purpose.
const TColumns& GridColumns() {
  static const TColumns Columns = {
      {"r", "Раса"},
      {"M", "Вложить денег"},
      {"A1", "Атаковать людей"},
      {"A2", "Атаковать эльфов"},
      {"a3", "Атаковать гномов"},
      {"A4", "Атаковать хоббитов"},
      {"A5", "Атаковать орков"},
      {"A6", "Атаковать гоблинов"},
  };
  return Columns;
}

const String Opening = "[priv=Pelk][table id=oknt align=center]";
const String Closing = "[/table][/priv]";
const String No = "[td id=oknt_bt align=center]нет[/td]";
const String Yes = "[td id=oknt_bt align=center][COLOR=yellow]да[/COLOR][/td]";

// A race's line: its name, its money as written, its six flags.
String RaceLine(const String& Race, const String& Money, const std::vector<bool>& Flags = {}) {
  String Line = "[tr][td id=oknt_bt align=left]" + Race + "[/td][td id=oknt_bt align=right]" +
                Money + "[/td]";
  for (size_t I = 0; I < 6; ++I)
    Line += I < Flags.size() && Flags[I] ? Yes : No;
  return Line + "[/tr]";
}

class PostTest : public VornMainTest {
protected:
  TStringList Lines;

  std::vector<String> Post(const TColumns& Columns = GridColumns()) {
    TColumnCaptions Captions(Columns);
    Form->WritePost(&Captions, &Lines);
    std::vector<String> Result;
    for (Integer I = 0; I < Lines.Count(); ++I)
      Result.push_back(Lines.Strings(I));
    return Result;
  }
  // Goes to the record at RecNo and writes there as a grid does.
  void WriteOrder(Integer RecNo, const String& Field, Integer Value) {
    Form->mdOrder->SetRecNo(RecNo);
    Write(Form->mdOrder, Field, Value);
  }
};

TEST_F(PostTest, InitialRowsGiveNineLines) {
  const std::vector<String> Expected = {
      "[priv=Pelk][table id=oknt align=center]",
      "[tr][td id=oknt_bt align=center]Раса[/td][td id=oknt_bt align=center]Вложить "
      "денег[/td][td id=oknt_bt align=center]Атаковать людей[/td][td id=oknt_bt "
      "align=center]Атаковать эльфов[/td][td id=oknt_bt align=center]Атаковать гномов[/td][td "
      "id=oknt_bt align=center]Атаковать хоббитов[/td][td id=oknt_bt align=center]Атаковать "
      "орков[/td][td id=oknt_bt align=center]Атаковать гоблинов[/td][/tr]",
      "[tr][td id=oknt_bt align=left]1. Люди[/td][td id=oknt_bt align=right]0[/td][td "
      "id=oknt_bt align=center]нет[/td][td id=oknt_bt align=center]нет[/td][td id=oknt_bt "
      "align=center]нет[/td][td id=oknt_bt align=center]нет[/td][td id=oknt_bt "
      "align=center]нет[/td][td id=oknt_bt align=center]нет[/td][/tr]",
      RaceLine("2. Эльфы", "0"),
      RaceLine("3. Гномы", "0"),
      RaceLine("4. Хоббиты", "0"),
      RaceLine("5. Орки", "0"),
      RaceLine("6. Гоблины", "0"),
      "[/table][/priv]",
  };
  EXPECT_EQ(Post(), Expected);
  // The walk leaves the table on its last record.
  EXPECT_EQ(Form->mdOrder->RecNo(), 6);
  EXPECT_EQ(Form->mdOrder->State(), dsBrowse);
}

TEST_F(PostTest, MoneyIsGroupedByTheLocaleWithoutDecimals) {
  struct TCase {
    const char* Separator;
    Integer Money;
    const char* Expected;
  };
  const TCase Cases[] = {{",", 1234567, "1,234,567"},
                         {",", 999, "999"},
                         {",", -1234567, "-1,234,567"},
                         {",", 2147483647, "2,147,483,647"},
                         // A no-break space, as Russian settings give it.
                         {"\u00A0", 1234567, "1\u00A0234\u00A0567"},
                         {".", 1000000, "1.000.000"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Expected);
    FormatSettings.ThousandSeparator = Case.Separator;
    WriteOrder(1, "M", Case.Money);
    EXPECT_EQ(Post()[2], RaceLine("1. Люди", Case.Expected));
  }
}

TEST_F(PostTest, TickedFlagsGiveTheYellowCell) {
  Form->mdOrder->SetRecNo(2);
  Form->mdOrder->Edit();
  Form->mdOrderA3->SetAsBoolean(true);
  Form->mdOrderA6->SetAsBoolean(true);
  Form->mdOrder->Post();
  const std::vector<String> Lines = Post();
  EXPECT_EQ(Lines[3], RaceLine("2. Эльфы", "0", {false, false, true, false, false, true}));
  EXPECT_EQ(Lines[2], RaceLine("1. Люди", "0"));
  EXPECT_EQ(Lines[4], RaceLine("3. Гномы", "0"));
}

TEST_F(PostTest, APendingEditIsPostedFirst) {
  Form->mdOrder->SetRecNo(3);
  Form->mdOrder->Edit();
  Form->mdOrderM->SetAsInteger(50000);
  const std::vector<String> Lines = Post();
  EXPECT_EQ(Lines[4], RaceLine("3. Гномы", "50,000"));
  EXPECT_EQ(Form->mdOrder->State(), dsBrowse);
  EXPECT_FALSE(Form->mdOrder->Modified());
  Form->mdOrder->SetRecNo(3);
  EXPECT_EQ(Form->mdOrderM->AsInteger(), 50000);
}

TEST_F(PostTest, AnInsertIsEndedByTheMoveToTheFirstRecord) {
  // Modified: posted where it was inserted (before the current first row).
  Form->mdOrder->Insert();
  Form->mdOrderR->SetAsString("0. Гости");
  Form->mdOrderM->SetAsInteger(7);
  for (TBooleanField* Flag : {Form->mdOrderA1, Form->mdOrderA2, Form->mdOrderA3, Form->mdOrderA4,
                              Form->mdOrderA5, Form->mdOrderA6})
    Flag->SetAsBoolean(Flag == Form->mdOrderA2);
  std::vector<String> Lines = Post();
  ASSERT_EQ(Lines.size(), 10u);
  EXPECT_EQ(Lines[2], RaceLine("0. Гости", "7", {false, true}));
  EXPECT_EQ(Lines[3], RaceLine("1. Люди", "0"));
  EXPECT_EQ(Form->mdOrder->RecordCount(), 7);

  // Not modified: cancelled, and nothing of it is written.
  Form->mdOrder->First();
  Form->mdOrder->Insert();
  Lines = Post();
  EXPECT_EQ(Lines.size(), 10u);
  EXPECT_EQ(Lines[2], RaceLine("0. Гости", "7", {false, true}));
  EXPECT_EQ(Form->mdOrder->RecordCount(), 7);
  EXPECT_EQ(Form->mdOrder->State(), dsBrowse);
}

TEST_F(PostTest, EachRunReplacesTheText) {
  Lines.Add("left over");
  const std::vector<String> First = Post();
  const String Text = Lines.Text();
  EXPECT_EQ(First.size(), 9u);
  EXPECT_EQ(First.front(), Opening);
  EXPECT_EQ(Post(), First);
  EXPECT_EQ(Lines.Text(), Text);
}

TEST_F(PostTest, OnlyFieldsWithAColumnAreWritten) {
  // Without M: no header cell and no money cell in any row.
  TColumns WithoutMoney = GridColumns();
  WithoutMoney.erase(WithoutMoney.begin() + 1);
  WriteOrder(4, "M", 123);
  std::vector<String> Lines = Post(WithoutMoney);
  ASSERT_EQ(Lines.size(), 9u);
  EXPECT_EQ(Lines[1].find("Вложить денег"), String::npos);
  for (size_t I = 2; I < 8; ++I) {
    EXPECT_EQ(Lines[I].find("align=right"), String::npos) << Lines[I];
    EXPECT_EQ(Lines[I].find("[td id=oknt_bt align=left]" + RaceNames()[I - 2] + "[/td]" + No), 4u)
        << Lines[I];
  }

  // No columns at all: empty rows, still one per record.
  Lines = Post({});
  const std::vector<String> Empty = {Opening,     "[tr][/tr]", "[tr][/tr]",
                                     "[tr][/tr]", "[tr][/tr]", "[tr][/tr]",
                                     "[tr][/tr]", "[tr][/tr]", Closing};
  EXPECT_EQ(Lines, Empty);
}

TEST_F(PostTest, AFieldOfAnotherTypeGivesOnlyAHeaderCell) {
  TDescriptionCopy Copy([](std::string& Text) {
    const size_t Field = Text.find("object mdOrderA6:");
    const size_t After = Text.find("end\n", Field) + 4;
    Text.insert(After, "    object mdOrderF: TFloatField\n      FieldName = 'F'\n    end\n");
  });
  Form = std::make_unique<TfVornMain>(nullptr);
  ASSERT_EQ(Form->mdOrder->FieldByName("F")->DataType(), ftFloat);
  Form->mdOrder->Edit();
  Form->mdOrder->FieldByName("F")->SetAsFloat(2.5);
  Form->mdOrder->Post();
  TColumns Columns = GridColumns();
  Columns.push_back({"F", "Доля"});
  const std::vector<String> Lines = Post(Columns);
  const std::vector<String> Plain = Post();
  ASSERT_EQ(Lines.size(), 9u);
  EXPECT_EQ(Lines[1],
            Plain[1].substr(0, Plain[1].size() - 5) + "[td id=oknt_bt align=center]Доля[/td][/tr]");
  for (size_t I = 2; I < 9; ++I)
    EXPECT_EQ(Lines[I], Plain[I]);
}

TEST_F(PostTest, CaptionsAndNamesAreNotEscaped) {
  Form->mdOrder->Edit();
  Form->mdOrderR->SetAsString("[b]1. Люди[/b] & <i>");
  Form->mdOrder->Post();
  TColumns Columns = GridColumns();
  Columns[0].second = "[i]Раса[/i]";
  const std::vector<String> Lines = Post(Columns);
  const String Header = "[tr][td id=oknt_bt align=center][i]Раса[/i][/td]";
  EXPECT_EQ(Lines[1].substr(0, Header.size()), Header);
  EXPECT_EQ(Lines[2], RaceLine("[b]1. Люди[/b] & <i>", "0"));
}

} // namespace
