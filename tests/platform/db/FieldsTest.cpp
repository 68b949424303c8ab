#include <cstring>

#include "DbTestSupport.h"
#include "platform/rtl/DateUtils.h"

namespace {

// A one-record table with one field of each type, in edit state.
class FieldsTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    Table.SetName("Table");
    auto* Defs = Table.FieldDefs();
    Defs->Add("I", ftInteger);
    Defs->Add("S", ftSmallint);
    Defs->Add("W", ftWord);
    Defs->Add("L", ftLargeint);
    Defs->Add("F", ftFloat);
    Defs->Add("C", ftCurrency);
    Defs->Add("BCD", ftBCD, 4);
    Defs->Add("B", ftBoolean);
    Defs->Add("STR", ftString, 5);
    Defs->Add("WSTR", ftWideString, 3);
    Defs->Add("D", ftDate);
    Defs->Add("T", ftTime);
    Defs->Add("DT", ftDateTime);
    Defs->Add("BYTES", ftBytes, 4);
    Defs->Add("M", ftMemo);
    Defs->Add("WM", ftWideMemo);
    Defs->Add("BL", ftGraphic);
    Table.Open();
    Table.Append();
  }
  TField* F(const char* Name) { return Table.FieldByName(Name); }

  TArrayDataSet Table{nullptr};
};

TEST_F(FieldsTest, DefaultFieldsHaveTheClassOfTheirType) {
  const std::pair<const char*, TClass> Expected[] = {
      {"I", TIntegerField::StaticClass()},   {"S", TSmallintField::StaticClass()},
      {"W", TWordField::StaticClass()},      {"L", TLargeintField::StaticClass()},
      {"F", TFloatField::StaticClass()},     {"C", TCurrencyField::StaticClass()},
      {"BCD", TBCDField::StaticClass()},     {"B", TBooleanField::StaticClass()},
      {"STR", TStringField::StaticClass()},  {"WSTR", TWideStringField::StaticClass()},
      {"D", TDateField::StaticClass()},      {"T", TTimeField::StaticClass()},
      {"DT", TDateTimeField::StaticClass()}, {"BYTES", TBytesField::StaticClass()}};
  for (const auto& [Name, Class] : Expected)
    EXPECT_EQ(F(Name)->ClassType(), Class) << Name;
  EXPECT_TRUE(Table.DefaultFields());
  EXPECT_EQ(F("I")->FieldNo(), 1);
  EXPECT_EQ(F("BYTES")->Index(), 13);
}

TEST_F(FieldsTest, ValidCharactersFollowTheType) {
  FormatSettings.DecimalSeparator = ',';
  // Per field: the characters it takes and some it refuses.
  const struct {
    const char* Field;
    std::u32string Valid, Invalid;
  } Cases[] = {
      {"I", U"0129+-", U".,eEa "},
      {"L", U"09-", U",e"},
      {"F", U"09+-,eE", U".a"},
      {"C", U"5,E", U"."},
      {"BCD", U"7,-", U".eE"},
      {"STR", U"a .,\u0416\U0001F600", U""},
      {"B", U"tF1", U""},
      {"D", U"1./", U""},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Field);
    for (char32_t Ch : Case.Valid)
      EXPECT_TRUE(F(Case.Field)->IsValidChar(Ch)) << unsigned(Ch);
    for (char32_t Ch : Case.Invalid)
      EXPECT_FALSE(F(Case.Field)->IsValidChar(Ch)) << unsigned(Ch);
  }
}

TEST_F(FieldsTest, TextConvertsByType) {
  struct Case {
    const char* Field;
    const char* Input;
    const char* AsString;
  };
  const Case Cases[] = {{"I", "42", "42"},
                        {"I", " -7 ", "-7"},
                        {"S", "-32768", "-32768"},
                        {"W", "65535", "65535"},
                        {"L", "9000000000", "9000000000"},
                        {"F", "1.5", "1.5"},
                        {"C", "2.25", "2.25"},
                        {"BCD", "12.3456", "12.3456"},
                        {"B", "t", "True"},
                        {"B", "FAL", "False"},
                        {"STR", "abc", "abc"},
                        {"STR", "Люди мира", "Люди "},
                        {"WSTR", "abcdef", "abc"},
                        {"D", "3/14/2024", "3/14/2024"},
                        {"T", "1:02:03 PM", "1:02:03 PM"}};
  for (const Case& Each : Cases) {
    F(Each.Field)->SetAsString(Each.Input);
    EXPECT_EQ(F(Each.Field)->AsString(), Each.AsString) << Each.Field << " " << Each.Input;
  }
}

TEST_F(FieldsTest, BadTextAndOutOfRangeValuesAreRefusedWithTheirMessage) {
  struct Case {
    const char* Field;
    const char* Input;
    const char* Message;
  };
  const Case Cases[] = {
      {"I", "abc", "'abc' is not a valid integer value for field 'I'"},
      {"S", "40000",
       "40000 is not a valid value for field 'S'. The allowed range is -32768 to 32767"},
      {"W", "-1", "-1 is not a valid value for field 'W'. The allowed range is 0 to 65535"},
      {"I", "2147483648",
       "2147483648 is not a valid value for field 'I'. The allowed range is -2147483648 to "
       "2147483647"},
      {"F", "1.2.3", "'1.2.3' is not a valid floating point value for field 'F'"},
      {"B", "maybe", "'maybe' is not a valid boolean value for field 'B'"}};
  for (const Case& Each : Cases) {
    F(Each.Field)->SetAsInteger(0);
    EXPECT_EQ(DatabaseErrorOf([&] { F(Each.Field)->SetAsString(Each.Input); }), Each.Message);
    EXPECT_EQ(F(Each.Field)->AsInteger(), 0) << "the old value stays";
  }
  auto* I = static_cast<TIntegerField*>(F("I"));
  I->SetMinValue(1);
  I->SetMaxValue(10);
  EXPECT_EQ(DatabaseErrorOf([&] { I->SetAsInteger(11); }),
            "11 is not a valid value for field 'I'. The allowed range is 1 to 10");
  EXPECT_EQ(DatabaseErrorOf([&] { F("B")->SetAsDateTime(0); }),
            "Cannot access field 'B' as type DateTime");
}

TEST_F(FieldsTest, NullValues) {
  for (TField* Field : *Table.Fields()) {
    SCOPED_TRACE(Field->FieldName());
    EXPECT_TRUE(Field->IsNull());
    EXPECT_TRUE(VarIsNull(Field->Value()));
    EXPECT_EQ(Field->AsString(), "");
  }
  F("I")->SetAsInteger(5);
  F("I")->SetValue(Null());
  EXPECT_TRUE(F("I")->IsNull());
  EXPECT_EQ(F("I")->AsInteger(), 0);
  F("STR")->SetAsString("x");
  F("STR")->Clear();
  EXPECT_TRUE(F("STR")->IsNull());
}

TEST_F(FieldsTest, VariantsKeepTheirKind) {
  F("I")->SetValue(Variant(Int64(12)));
  EXPECT_EQ(F("I")->Value().VType(), varInteger);
  F("F")->SetValue(Variant(String("2.5")));
  EXPECT_EQ(F("F")->AsFloat(), 2.5);
  F("B")->SetValue(true);
  EXPECT_EQ(F("B")->Value().VType(), varBoolean);
  F("WSTR")->SetValue(Variant(WideString(u"xy")));
  EXPECT_EQ(F("WSTR")->Value().VType(), varOleStr);
  F("BCD")->SetValue(Variant(Currency::FromScaled(15000)));
  EXPECT_EQ(F("BCD")->Value().VType(), varCurrency);
  EXPECT_EQ(F("BCD")->AsFloat(), 1.5);
  F("BYTES")->SetAsBytes({1, 2, 3, 4, 5});
  EXPECT_EQ(F("BYTES")->AsBytes(), (TBytes{1, 2, 3, 4}));
  EXPECT_TRUE(VarIsArray(F("BYTES")->Value()));
}

TEST_F(FieldsTest, DatesTravelInTheirNativeForm) {
  const TDateTime Moment = EncodeDateTime(2024, 3, 14, 13, 2, 3, 500);
  F("D")->SetAsDateTime(Moment);
  F("T")->SetAsDateTime(Moment);
  F("DT")->SetAsDateTime(Moment);
  EXPECT_EQ(F("D")->AsDateTime(), EncodeDate(2024, 3, 14));
  EXPECT_NEAR(F("T")->AsDateTime(), EncodeTime(13, 2, 3, 500), 1e-9);
  EXPECT_NEAR(F("DT")->AsDateTime(), Moment, 1e-9);
  Integer Day = 0, MSecs = 0;
  double Stamp = 0;
  ASSERT_TRUE(F("D")->GetData(&Day));
  ASSERT_TRUE(F("T")->GetData(&MSecs));
  ASSERT_TRUE(F("DT")->GetData(&Stamp));
  EXPECT_EQ(Day, DateTimeToTimeStamp(Moment).Date);
  EXPECT_EQ(MSecs, ((13 * 60 + 2) * 60 + 3) * 1000 + 500);
  EXPECT_EQ(Stamp, double(TimeStampToMSecs(DateTimeToTimeStamp(Moment))));
  EXPECT_EQ(F("DT")->Value().VType(), varDate);
}

TEST_F(FieldsTest, DisplayAndEditTexts) {
  auto* I = static_cast<TIntegerField*>(F("I"));
  I->SetAsInteger(100000);
  EXPECT_EQ(I->DisplayText(), "100000");
  I->SetDisplayFormat("0,");
  EXPECT_EQ(I->DisplayText(), "100,000");
  EXPECT_EQ(I->Text(), "100,000");
  I->SetEditFormat("0");
  EXPECT_EQ(I->Text(), "100000");

  auto* C = static_cast<TFloatField*>(F("C"));
  C->SetAsFloat(1234.5);
  EXPECT_EQ(C->DisplayText(), "$1,234.50");
  EXPECT_EQ(C->Text(), "1234.50");
  F("F")->SetAsFloat(0.1);
  EXPECT_EQ(F("F")->DisplayText(), "0.1");

  auto* B = static_cast<TBooleanField*>(F("B"));
  B->SetDisplayValues("Yes;No");
  B->SetAsString("n");
  EXPECT_EQ(B->DisplayText(), "No");
  EXPECT_FALSE(B->AsBoolean());

  static_cast<TDateTimeField*>(F("DT"))->SetDisplayFormat("yyyy-mm-dd");
  F("DT")->SetAsDateTime(EncodeDateTime(2024, 3, 14, 13, 2, 3, 0));
  EXPECT_EQ(F("DT")->DisplayText(), "2024-03-14");
  EXPECT_EQ(F("DT")->Text(), "3/14/2024 1:02:03 PM");
}

TEST_F(FieldsTest, TextHandlersTakeOver) {
  std::vector<String> Calls;
  struct THandlers {
    std::vector<String>* Calls;
    void GetText(TField* Sender, String& Text, bool Display) {
      Calls->push_back(Display ? "display" : "edit");
      Text = "<" + Sender->AsString() + ">";
    }
    void SetText(TField* Sender, const String& Text) { Sender->SetAsInteger(Integer(Text.size())); }
  } Handlers{&Calls};
  TField* I = F("I");
  I->SetOnGetText(TFieldGetTextEvent(&Handlers, &THandlers::GetText));
  I->SetOnSetText(TFieldSetTextEvent(&Handlers, &THandlers::SetText));
  I->SetText("abcd");
  EXPECT_EQ(I->AsInteger(), 4);
  EXPECT_EQ(I->DisplayText(), "<4>");
  EXPECT_EQ(I->Text(), "<4>");
  EXPECT_EQ(Calls, (std::vector<String>{"display", "edit"}));
}

TEST_F(FieldsTest, ValidateSeesTheNewValueAndCanRefuseIt) {
  struct TValidator {
    std::vector<Integer> Seen;
    void Check(TField* Sender) {
      Seen.push_back(Sender->AsInteger());
      if (Sender->AsInteger() < 0) DatabaseError("negative");
    }
  } Validator;
  Integer Changes = 0;
  struct TCounter {
    Integer* Count;
    void Changed(TField*) { ++*Count; }
  } Counter{&Changes};
  TField* I = F("I");
  I->SetOnValidate(TFieldNotifyEvent(&Validator, &TValidator::Check));
  I->SetOnChange(TFieldNotifyEvent(&Counter, &TCounter::Changed));
  I->SetAsInteger(3);
  EXPECT_EQ(DatabaseErrorOf([&] { I->SetAsInteger(-1); }), "negative");
  EXPECT_EQ(I->AsInteger(), 3);
  EXPECT_EQ(Validator.Seen, (std::vector<Integer>{3, -1}));
  EXPECT_EQ(Changes, 1);
}

// The application's calculators: a change handler writes other fields,
// whose handlers run nested, and every write fires the event again.
TEST_F(FieldsTest, ChangeEventsFireOnEveryWriteAndNest) {
  struct TCalculator {
    TDataSet* Table;
    std::vector<String> Log;
    void Changed(TField* Sender) {
      Log.push_back("enter " + Sender->FieldName());
      if (Sender->FieldName() == "I")
        Table->FieldByName("S")->SetAsInteger(Sender->AsInteger() * 2);
      if (Sender->FieldName() == "S")
        Table->FieldByName("L")->SetAsInteger(Sender->AsInteger() + 1);
      Log.push_back("leave " + Sender->FieldName());
    }
  } Calc{&Table, {}};
  for (const char* Name : {"I", "S", "L"})
    F(Name)->SetOnChange(TFieldNotifyEvent(&Calc, &TCalculator::Changed));
  TDataSource Source(nullptr);
  Source.SetDataSet(&Table);
  TLogLink Link;
  Link.SetDataSource(&Source);
  Link.Log.clear();

  F("I")->SetAsInteger(5);
  F("I")->SetAsInteger(5);
  EXPECT_EQ(F("L")->AsInteger(), 11);
  const std::vector<String> Once = {"enter I", "enter S", "enter L",
                                    "leave L", "leave S", "leave I"};
  std::vector<String> Twice = Once;
  Twice.insert(Twice.end(), Once.begin(), Once.end());
  EXPECT_EQ(Calc.Log, Twice);
  // Controls hear the innermost write first.
  EXPECT_EQ(std::vector<String>(Link.Log.begin(), Link.Log.begin() + 3),
            (std::vector<String>{"record L", "record S", "record I"}));
  EXPECT_TRUE(Table.Modified());
  Link.SetDataSource(nullptr);
}

TEST_F(FieldsTest, BlobsGoThroughTheDataSetsStreams) {
  TField* Memo = F("M");
  EXPECT_TRUE(Memo->IsBlob());
  EXPECT_EQ(Memo->DisplayText(), "(Memo)");
  Memo->SetAsString("first line\nsecond");
  EXPECT_TRUE(Memo->Modified());
  EXPECT_EQ(Memo->DisplayText(), "(MEMO)");
  EXPECT_EQ(Memo->Text(), "first line\nsecond");
  F("WM")->SetAsString("Люди");
  EXPECT_EQ(F("WM")->AsWideString(), u"Люди");
  EXPECT_EQ(static_cast<TBlobField*>(F("WM"))->BlobSize(), 8) << "UTF-16 in the stream";
  F("BL")->SetAsBytes({0, 1, 2});
  EXPECT_EQ(F("BL")->DisplayText(), "(GRAPHIC)");
  Table.Post();
  EXPECT_EQ(Memo->AsString(), "first line\nsecond");
  EXPECT_EQ(F("BL")->AsBytes(), (TBytes{0, 1, 2}));
  EXPECT_EQ(DatabaseErrorOf([&] { Memo->SetAsString("x"); }),
            "Table: Dataset not in edit or insert mode");
  Table.Edit();
  Memo->Clear();
  EXPECT_TRUE(Memo->IsNull());
  Table.Cancel();
  EXPECT_EQ(Memo->AsString(), "first line\nsecond") << "cancel restores the stored value";
}

TEST_F(FieldsTest, WritesNeedAnEditableRecordAndField) {
  Table.Cancel();
  EXPECT_EQ(DatabaseErrorOf([&] { F("I")->SetAsInteger(1); }),
            "Table: Dataset not in edit or insert mode");
  Table.Append();
  F("I")->SetReadOnly(true);
  EXPECT_EQ(DatabaseErrorOf([&] { F("I")->SetAsInteger(1); }), "Field 'I' cannot be modified");
  EXPECT_FALSE(F("I")->CanModify());
  Table.Cancel();
  Table.SetReadOnly(true);
  EXPECT_EQ(DatabaseErrorOf([&] { Table.Append(); }), "Table: Cannot modify a read-only dataset");
  EXPECT_EQ(Table.State(), dsBrowse);
}

} // namespace

namespace {

// Texts of an aggregate field's own value, and writes refused with the
// read-only message, the value kept.
TEST_F(FieldsTest, AggregateFieldsShowTheirValueAndRefuseWrites) {
  TAggregateField Total(nullptr);
  Total.SetFieldName("TOTAL");
  EXPECT_EQ(fkAggregate, Total.FieldKind());
  EXPECT_TRUE(Total.IsNull());
  EXPECT_EQ("", Total.DisplayText());
  Total.SetAggregateValue(Variant(1234.5));
  EXPECT_FALSE(Total.IsNull());
  EXPECT_EQ("1234.5", Total.DisplayText());
  Total.SetCurrency(true);
  EXPECT_EQ("$1,234.50", Total.DisplayText());
  EXPECT_EQ("1234.50", Total.Text());
  Total.SetDisplayFormat("0,");
  EXPECT_EQ("1,235", Total.DisplayText());
  Total.SetAggregateValue(Variant(String("n/a")));
  EXPECT_EQ("n/a", Total.DisplayText());

  EXPECT_FALSE(Total.CanModify());
  for (auto Write : {+[](TField* F) { F->SetAsVariant(1); }, +[](TField* F) { F->Clear(); }}) {
    try {
      Write(&Total);
      ADD_FAILURE() << "a write was taken";
    } catch (const EDatabaseError& E) {
      EXPECT_EQ("Field 'TOTAL' cannot be modified", E.Message());
    }
    EXPECT_EQ("n/a", Total.AsString());
  }
}

} // namespace
