// A column's display texts read at once equal the texts CellText gives
// record by record, whichever way the cells' texts come: stored values of
// every type, Nulls, stored texts, the new item record, a custom source, a
// dataset's formats and events, grid mode.

#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwCustomDataSource.h"
#include "data/gwDataController.h"
#include "data/gwDataProvider.h"
#include "data/gwDataStorage.h"
#include "gwDBDataTestSupport.h"
#include "gwDataControllerFixture.h"
#include "gwVectorDataSource.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Variants.h"

namespace {

std::vector<String> ColumnTexts(TgwCustomDataController& C, Integer Item,
                                const std::vector<Integer>& Records) {
  std::vector<String> Texts(Records.size(), "stale");
  C.ReadColumnTexts(Item, Records, Texts);
  return Texts;
}

std::vector<String> CellTexts(TgwCustomDataController& C, Integer Item,
                              const std::vector<Integer>& Records) {
  std::vector<String> Texts;
  for (const Integer Record : Records)
    Texts.push_back(C.CellText(Record, Item));
  return Texts;
}

TEST(DataColumnTexts, StoredValuesOfEveryTypeNullsAndStoredTextsReadAsCellByCell) {
  TDataUnits Units;
  TTestDataController C(nullptr);
  const struct {
    TgwValueTypeClass Type;
    Variant Value;
    bool TextStored;
  } Cases[] = {
      {TgwIntegerValueType::Class(), Variant(-42), false},
      {TgwSmallintValueType::Class(), Variant(7), false},
      {TgwWordValueType::Class(), Variant(65000), false},
      {TgwLargeIntValueType::Class(), Variant(Int64(1) << 40), false},
      {TgwFloatValueType::Class(), Variant(2.5), false},
      {TgwCurrencyValueType::Class(), Variant(Currency::FromScaled(123456)), false},
      {TgwDateTimeValueType::Class(), VarFromDateTime(45000.75), false},
      {TgwBooleanValueType::Class(), Variant(true), false},
      {TgwStringValueType::Class(), Variant(String("a text longer than a part holds")), false},
      {TgwWideStringValueType::Class(), Variant(String("Привет")), false},
      {TgwVariantValueType::Class(), Variant(3.25), false},
      {TgwFMTBcdValueType::Class(), Variant(String("12.5")), false},
      {TgwSQLTimeStampValueType::Class(), VarFromDateTime(45000.5), false},
      // Kept texts are shown instead of the value's own text.
      {TgwFloatValueType::Class(), Variant(2.5), true},
      {TgwStringValueType::Class(), Variant(String("value")), true},
  };
  for (const auto& Case : Cases) {
    const Integer Item = C.AddItem(Case.Type);
    if (Case.TextStored) C.SetItemTextStored(Item, true);
  }
  // Record 5 is never written (no buffer); records 1 and 4 hold Null.
  C.SetStoredRecordCount(6);
  const Integer NewItem = C.GetNewItemRecordIndex();
  for (Integer Item = 0; Item < Integer(std::size(Cases)); ++Item)
    for (Integer Record : {0, 1, 2, 3, 4, NewItem}) {
      C.WriteCellValue(Record, Item, Record % 3 == 1 ? Null() : Cases[Item].Value);
      if (Cases[Item].TextStored) C.WriteCellText(Record, Item, "shown " + std::to_string(Record));
    }
  const std::vector<Integer> Records = {0, 4, 2, 2, 5, 1, NewItem, 3};
  for (Integer Item = 0; Item < Integer(std::size(Cases)); ++Item) {
    SCOPED_TRACE(Cases[Item].Type->ClassName() + (Cases[Item].TextStored ? " text stored" : ""));
    const std::vector<String> Expected = CellTexts(C, Item, Records);
    EXPECT_EQ(ColumnTexts(C, Item, Records), Expected);
    EXPECT_FALSE(Expected[0].empty());
    EXPECT_TRUE(Expected[4].empty());
  }
}

// A date type of its own: its texts are its own, also read at once.
class TMarkedDateValueType : public TgwDateTimeValueType {
  GW_CLASS(TMarkedDateValueType, TgwDateTimeValueType)

public:
  static TgwValueTypeClass Class();
  String DefaultText(const Byte* Part) const override {
    return "on " + TgwDateTimeValueType::DefaultText(Part);
  }
};
TgwValueTypeClass TMarkedDateValueType::Class() {
  static const TMarkedDateValueType Instance;
  return &Instance;
}
GW_DEFINE_CLASS(TMarkedDateValueType) {}

// A column of dates is written in one run: a date out of range has no text
// while the others around it have theirs, and a subclass keeps its own.
TEST(DataColumnTexts, DatesOutOfRangeAmongOthersReadAsCellByCell) {
  TDataUnits Units;
  TTestDataController C(nullptr);
  const Integer Dates = C.AddItem(TgwDateTimeValueType::Class());
  const Integer Marked = C.AddItem(TMarkedDateValueType::Class());
  const double Values[] = {45000.75, 1e12, 45001, -1e12, 2958465.5, 0};
  C.SetStoredRecordCount(Integer(std::size(Values)) + 1);
  for (Integer Record = 0; Record < Integer(std::size(Values)); ++Record)
    for (const Integer Item : {Dates, Marked})
      C.WriteCellValue(Record, Item, VarFromDateTime(Values[Record]));
  const std::vector<Integer> Records = {0, 1, 2, 3, 4, 5, 6, 2};
  const std::vector<String> Texts = ColumnTexts(C, Dates, Records);
  EXPECT_EQ(Texts, CellTexts(C, Dates, Records));
  EXPECT_EQ(Texts[0], DateTimeToStr(45000.75));
  EXPECT_TRUE(Texts[1].empty());
  EXPECT_EQ(Texts[2], DateTimeToStr(45001));
  EXPECT_TRUE(Texts[3].empty());
  EXPECT_FALSE(Texts[4].empty());
  EXPECT_TRUE(Texts[6].empty());
  const std::vector<String> MarkedTexts = ColumnTexts(C, Marked, Records);
  EXPECT_EQ(MarkedTexts, CellTexts(C, Marked, Records));
  EXPECT_EQ(MarkedTexts[0], "on " + Texts[0]);
}

TEST(DataColumnTexts, BadRecordsAndItemsRaiseWhatCellTextRaises) {
  TDataUnits Units;
  TTestDataController C(nullptr);
  C.AddItem(TgwIntegerValueType::Class());
  C.SetStoredRecordCount(3);
  const struct {
    Integer Item;
    std::vector<Integer> Records;
  } Cases[] = {{0, {0, 3}}, {0, {1, -5}}, {1, {0}}, {-1, {2}}};
  for (const auto& Case : Cases) {
    String CellError, ColumnError;
    try {
      for (const Integer Record : Case.Records)
        C.CellText(Record, Case.Item);
    } catch (const Exception& E) {
      CellError = String(typeid(E).name()) + ": " + E.Message();
    }
    try {
      ColumnTexts(C, Case.Item, Case.Records);
    } catch (const Exception& E) {
      ColumnError = String(typeid(E).name()) + ": " + E.Message();
    }
    EXPECT_FALSE(CellError.empty());
    EXPECT_EQ(ColumnError, CellError);
  }
  EXPECT_TRUE(ColumnTexts(C, 0, {}).empty());
}

// Shows a value with a prefix, so a text read from the storage instead
// would differ.
class TShowingSource : public TgwVectorDataSource {
  GW_CLASS(TShowingSource, TgwVectorDataSource)

public:
  TShowingSource() = default;
  String GetDisplayText(Integer Handle, Integer) override {
    ++Asked;
    return "source " + VarToStr(Values.at(size_t(Handle)));
  }
  Integer Asked = 0;
};

} // namespace

GW_DEFINE_CLASS(TShowingSource) {}

namespace {

TEST(DataColumnTexts, ACustomSourceShowsItsOwnTexts) {
  TDataUnits Units;
  TShowingSource Source;
  for (Integer I = 0; I < 4; ++I)
    Source.SetValue(Source.AppendRecord(), 0, I * 10);
  TTestDataController C(nullptr);
  C.AddItem(TgwIntegerValueType::Class());
  C.Provider()->SetCustomDataSource(&Source);
  ASSERT_TRUE(C.IsProviderMode());
  const std::vector<Integer> Records = {3, 1, 2};
  const std::vector<String> Expected = CellTexts(C, 0, Records);
  EXPECT_EQ(Expected, (std::vector<String>{"source 30", "source 10", "source 20"}));
  Source.Asked = 0;
  EXPECT_EQ(ColumnTexts(C, 0, Records), Expected);
  EXPECT_EQ(Source.Asked, 3);
  C.Provider()->SetCustomDataSource(nullptr);
}

void ShowWithUnit(TField* Sender, String& Text, bool DisplayText) {
  Text = "n: " + Sender->AsString() + (DisplayText ? " shown" : "");
}

TEST_F(DBDataController, ADatasetsFormatsAndEventsAndItsGridModeReadAsCellByCell) {
  static_cast<TFloatField*>(T["Amount"])->SetDisplayFormat("0.00");
  T["Name"]->SetOnGetText(TFieldGetTextEvent(&ShowWithUnit));
  auto C = MakeController(T);
  for (const bool GridMode : {false, true}) {
    SCOPED_TRACE(GridMode ? "grid mode" : "loaded");
    C->DataModeController()->SetGridMode(GridMode);
    std::vector<Integer> Records;
    for (Integer Row = C->VisibleRowTotal() - 1; Row >= 0; --Row)
      Records.push_back(C->RowInfoAt(Row).RecordIndex);
    ASSERT_EQ(Records.size(), 5u);
    for (Integer Item = 0; Item < 3; ++Item)
      EXPECT_EQ(ColumnTexts(*C, Item, Records), CellTexts(*C, Item, Records)) << Item;
    EXPECT_EQ(C->CellText(Records[0], 2), "50.00");
    EXPECT_EQ(C->CellText(Records[0], 1), "n: n5 shown");
  }
}

} // namespace
