// The currency editor: number reading against Free Pascal's vectors, and
// the typing filter, empty values and bounds through real keys on the
// headless back end.

#include "editors/gwCurrencyEdit.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "editors/framework/gwEditRepository.h"
#include "editors/gwEditorsUnits.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include <gtest/gtest.h>

#include "editors/framework/gwContainer.h"
#include "editors/framework/gwEdit.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinMessages.h"
#include "tests/support/core/gwControlsTestSupport.h"
#include "tests/support/editors/gwEditTestFixture.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

struct TReadCase {
  char Decimal;
  String Thousand, Text;
  bool Ok;
  UInt64 Bits;
};

std::vector<TReadCase> ReadVectors() {
  std::ifstream File(SourceTreePath("tests/oracles/vectors/currencyedit.txt"));
  std::vector<TReadCase> Cases;
  std::string Line;
  while (std::getline(File, Line)) {
    // read <decimal> <thousand> "<text>" <ok> <bits>
    TReadCase C;
    C.Decimal = Line[5];
    C.Thousand = String(1, Line[7]);
    const size_t Open = Line.find('"'), Close = Line.rfind('"');
    C.Text = Line.substr(Open + 1, Close - Open - 1);
    std::istringstream Rest(Line.substr(Close + 1));
    std::string Hex;
    Rest >> C.Ok >> Hex;
    C.Bits = std::stoull(Hex, nullptr, 16);
    Cases.push_back(C);
  }
  return Cases;
}

} // namespace

class gwCurrencyEditTest : public EditControlTest {
protected:
  void TearDown() override {
    EditControlTest::TearDown();
    FormatSettings = Saved;
  }
  TgwCurrencyEdit* NewCurrency(std::function<void(TgwCurrencyEditProperties*)> ASetUp = {}) {
    auto* Edit = new TgwCurrencyEdit(Form);
    Edit->SetAutoSize(false);
    Edit->SetBounds(10, 10, 150, 21);
    Edit->SetParent(Form);
    if (ASetUp) ASetUp(Edit->Properties());
    Process();
    Edit->SetFocus();
    Process();
    return Edit;
  }
  std::vector<String> Leave() {
    Application->ClearReportedExceptions();
    NewChild<TEdit>(Form, {10, 250, 110, 271})->SetFocus();
    Process();
    return Application->ReportedExceptions();
  }
  TFormatSettings Saved = FormatSettings;
};

TEST_F(gwCurrencyEditTest, NumbersAreReadAsFreePascalReadsThem) {
  const auto Cases = ReadVectors();
  ASSERT_EQ(Cases.size(), 34u);
  for (const TReadCase& C : Cases) {
    FormatSettings.DecimalSeparator = C.Decimal;
    FormatSettings.ThousandSeparator = C.Thousand;
    Double Value = -1;
    EXPECT_EQ(gwCurrencyTextToNumber(C.Text, Value), C.Ok) << C.Decimal << " " << C.Text;
    if (!C.Ok) continue;
    UInt64 Bits = 0;
    std::memcpy(&Bits, &Value, sizeof Bits);
    EXPECT_EQ(Bits, C.Bits) << C.Decimal << " " << C.Text;
  }
}

// Typed keys against what stays in the editor: decimals, exponent, signs,
// separators.
TEST_F(gwCurrencyEditTest, TypingKeepsTheTextAReadableNumber) {
  struct Case {
    char Decimal;
    const char* Thousand;
    bool UseThousand;
    const char* Typed;
    const char* Shown;
  };
  const Case Cases[] = {
      {'.', ",", false, "12.345", "12.34"},   // a third decimal is refused
      {'.', ",", false, "1.25e3", "1.25e3"},  // exponent after two decimals
      {'.', ",", false, "1.2e-3", "1.2e-3"},  //
      {'.', ",", false, "1.234e3", "1.23e3"}, // a third decimal before it is not
      {'.', ",", false, "-5", "-5"},          // a minus into empty text
      {'.', ",", false, "5-", "5"},           // not a number
      {'.', ",", false, "1a2", "12"},         // letters refused
      {',', ".", false, "3.5", "3,5"},        // "." becomes the decimal separator
      {',', ".", false, "3,5", "3,5"},        //
      {'.', ",", false, "1,5", "1.5"},        // "," too, without the separator on
      {'.', ",", true, "1,234.5", "1,234.5"}, // the thousand separator typed
      {'.', "", true, "1,234", "1.23"},       // no separator: "," is a decimal
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Typed);
    FormatSettings.DecimalSeparator = C.Decimal;
    FormatSettings.ThousandSeparator = C.Thousand;
    TgwCurrencyEdit* Edit = NewCurrency([&](TgwCurrencyEditProperties* P) {
      P->SetDecimalPlaces(2);
      P->SetUseThousandSeparator(C.UseThousand);
    });
    Type(C.Typed);
    EXPECT_EQ(Edit->Text(), C.Shown);
    delete Edit;
  }
}

TEST_F(gwCurrencyEditTest, EmptyTextIsNullOrZeroAndNullStringReadsAsEmpty) {
  for (bool Nullable : {true, false}) {
    SCOPED_TRACE(Nullable);
    TgwCurrencyEdit* Edit = NewCurrency([&](TgwCurrencyEditProperties* P) {
      P->SetNullable(Nullable);
      P->SetNullString("none");
      P->SetDisplayFormat("0.00");
    });
    Type("12");
    Press(VK_BACK);
    Press(VK_BACK);
    EXPECT_TRUE(Leave().empty());
    EXPECT_EQ(VarIsNull(Edit->EditValue()), Nullable);
    EXPECT_EQ(Edit->Value(), 0.0);
    EXPECT_EQ(Edit->Text(), Nullable ? "none" : "0.00");
    Variant V;
    Edit->DisplayToEditValue(String("none"), V, true);
    EXPECT_EQ(VarIsNull(V), Nullable);
    delete Edit;
  }
}

TEST_F(gwCurrencyEditTest, ValueIsHeldByTheBounds) {
  TgwCurrencyEdit* Edit = NewCurrency([](TgwCurrencyEditProperties* P) {
    P->SetMinValue(10);
    P->SetMaxValue(20);
  });
  Edit->SetValue(5);
  EXPECT_EQ(Edit->EditValue().AsDouble(), 10.0);
  Edit->SetValue(25);
  EXPECT_EQ(Edit->EditValue().AsDouble(), 20.0);
  Edit->SetValue(12.5);
  EXPECT_EQ(Edit->Value(), 12.5);
  Edit->SelectRange(0, 100);
  Type("30");
  EXPECT_EQ(Leave(), std::vector<String>{"Value out of bounds"});
}

TEST_F(gwCurrencyEditTest, UnfocusedShowsTheCurrencyFormat) {
  TgwCurrencyEdit* Edit = NewCurrency();
  Type("1234.5");
  EXPECT_TRUE(Leave().empty());
  EXPECT_EQ(Edit->Value(), 1234.5);
  String Format;
  Edit->Properties()->DefaultDisplayFormat(Format);
  EXPECT_FALSE(Format.empty());
  EXPECT_EQ(Edit->Text(), FormatFloat(Format, 1234.5L));
}

TEST_F(gwCurrencyEditTest, UnitRegistersTheKindAndItsFilterHelper) {
  TUnitList Units{gwCurrencyEditUnit()};
  Units.Initialize();
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  const Integer Index = Kinds->IndexOfClass(TgwCurrencyEditProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index),
            "CurrencyEdit|Represents an editor enabling editing currency data");
  TgwFilterEditHelperClass Helper = gwFilterEditsControllerInstance()->HelperForPropertiesClass(
      TgwCurrencyEditProperties::StaticClass());
  ASSERT_NE(Helper, nullptr);
  TgwFilterControlOperators Ops;
  Helper->CollectAllowedOperators(nullptr, nullptr, true, Ops);
  EXPECT_EQ(Ops,
            (TgwFilterControlOperators{fcopEqual, fcopNotEqual, fcopLess, fcopLessEqual,
                                       fcopGreater, fcopGreaterEqual, fcopBlank, fcopNotBlank,
                                       fcopBetween, fcopNotBetween, fcopInList, fcopNotInList}));
  TgwCurrencyEditProperties P(nullptr);
  P.SetMinValue(1);
  P.SetMaxValue(9);
  P.SetNullable(false);
  P.SetNullString("x");
  Helper->AdjustValueEditProperties(&P, nullptr, false);
  EXPECT_FALSE(P.HasBoundsInForce());
  EXPECT_TRUE(P.Nullable());
  EXPECT_EQ(P.NullString(), "");
  Units.Finalize();
}

TEST_F(gwCurrencyEditTest, EditorsStartAfterTheFrameworkOnce) {
  TUnitList Units;
  gwAddEditorsUnits(Units);
  // Later kinds follow; after the framework and the main road's controls
  // come the time and currency editors.
  Integer Spin = -1, Time = -1, Currency = -1;
  for (Integer I = 0; I < Units.Count(); ++I) {
    if (Units.Units(I).Name == "gwSpinEdit") Spin = I;
    if (Units.Units(I).Name == "gwTimeEdit") Time = I;
    if (Units.Units(I).Name == "gwCurrencyEdit") Currency = I;
  }
  ASSERT_GE(Spin, 0);
  EXPECT_GT(Time, Spin);
  EXPECT_EQ(Currency, Time + 1);
}
