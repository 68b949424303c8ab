#include "data/gwDataFilter.h"

#include <gtest/gtest.h>

#include "data/gwDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "data/gwFilterOperators.h"
#include "gwDataControllerFixture.h"
#include "platform/classes/FormText.h"
#include "platform/rtl/Streams.h"

namespace {

class DataFilterTest : public ::testing::Test {
protected:
  TDataUnits Units;
  TTestDataController C{nullptr};

  void SetUp() override {
    C.AddItem(TgwIntegerValueType::Class());
    C.AddItem(TgwStringValueType::Class());
    C.LockChanges();
    C.SetStoredRecordCount(5);
    const char* const Texts[] = {"apple", "pear", nullptr, "plum", "apple"};
    for (Integer R = 0; R < 5; ++R) {
      C.WriteCellValue(R, 0, R * 10);
      if (Texts[R]) C.WriteCellValue(R, 1, Texts[R]);
    }
    C.UnlockChanges();
  }
  std::vector<Integer> Visible() {
    std::vector<Integer> Result;
    for (Integer P = 0; P < C.GetVisibleRecordCount(); ++P)
      Result.push_back(C.GetVisibleRecordIndex(P));
    return Result;
  }
  std::vector<std::string> Entries(TgwFilterValueList* List) {
    std::vector<std::string> Result;
    for (Integer I = 0; I < List->EntryCount(); ++I)
      Result.push_back(List->EntryAt(I).DisplayText);
    return Result;
  }
};

using Ints = std::vector<Integer>;
using Strings = std::vector<std::string>;

// Items known by their position, as a grid knows its columns by their ids.
class TIdentifiedController : public TTestDataController {
public:
  using TTestDataController::TTestDataController;
  Integer GetItemID(TObject* Item) const override {
    for (Integer I = 0; I < GetItemCount(); ++I)
      if (GetItemObject(I) == Item) return I;
    return -1;
  }
};

// The filter in a form description: its tree as "Criteria", and Active.
TEST(DataFilterForm, TheComponentFormKeepsTheTreeAndActive) {
  TDataUnits Units;
  TIdentifiedController Source(nullptr), Copy(nullptr);
  for (TIdentifiedController* C : {&Source, &Copy}) {
    C->AddItem(TgwIntegerValueType::Class());
    C->AddItem(TgwStringValueType::Class());
    C->SetStoredRecordCount(3);
    for (Integer R = 0; R < 3; ++R)
      C->WriteCellValue(R, 1, Variant(String(R == 1 ? "pear" : "apple")));
  }
  Source.Filter()->AppendCondition(nullptr, Source.Item(1), fokLike, "p%", "");
  Source.Filter()->SetActive(true);
  TMemoryStream Form;
  Source.Filter()->WriteWrappedStream(&Form);
  Form.SetPosition(0);
  TStringStream Text;
  ObjectBinaryToText(Form, Text);
  EXPECT_NE(Text.DataString().find("Active = True"), String::npos) << Text.DataString();
  EXPECT_NE(Text.DataString().find("Criteria = {"), String::npos) << Text.DataString();
  Form.SetPosition(0);
  Copy.Filter()->ReadWrappedStream(&Form);
  EXPECT_TRUE(Copy.Filter()->Active());
  EXPECT_TRUE(Copy.Filter()->IsSameAs(Source.Filter()));
  EXPECT_EQ(static_cast<TgwFilterCriteriaItem*>(Copy.Filter()->Root()->ChildAt(0))->GetTarget(),
            Copy.Item(1));
  EXPECT_EQ(Copy.GetVisibleRecordCount(), 1);
  // An empty filter's form still holds its tree: read over it, it empties it.
  TIdentifiedController Empty(nullptr);
  TMemoryStream EmptyForm;
  Empty.Filter()->WriteWrappedStream(&EmptyForm);
  EmptyForm.SetPosition(0);
  Copy.Filter()->ReadWrappedStream(&EmptyForm);
  EXPECT_TRUE(Copy.Filter()->HasNoConditions());
  EXPECT_EQ(Copy.GetVisibleRecordCount(), 3);
}

TEST_F(DataFilterTest, ActiveCriteriaFilterTheRecords) {
  TgwDataFilterCriteria* Filter = C.Filter();
  Filter->AppendCondition(nullptr, C.Item(0), fokGreater, 5, "");
  EXPECT_EQ(Visible(), (Ints{0, 1, 2, 3, 4})); // not active yet
  Filter->SetActive(true);
  EXPECT_EQ(Visible(), (Ints{1, 2, 3, 4}));
  Filter->AppendCondition(nullptr, C.Item(1), fokLike, "p%", "");
  EXPECT_EQ(Visible(), (Ints{1, 3}));
  Filter->SetActive(false);
  EXPECT_EQ(Visible().size(), 5u);
}

TEST_F(DataFilterTest, ConditionsStoreFieldsAndShowItems) {
  TgwFilterCriteriaItem* Condition =
      C.Filter()->AppendCondition(nullptr, C.Item(1), fokEqual, "pear", "");
  EXPECT_EQ(Condition->GetTarget(), C.Item(1));
  EXPECT_EQ(static_cast<TgwDataFilterCriteriaItem*>(Condition)->Field(), C.Fields()->FieldAt(1));
  EXPECT_EQ(C.Filter()->FindItemOfTarget(C.Item(1)), Condition);
  Condition->SetTarget(C.Item(0));
  EXPECT_EQ(static_cast<TgwDataFilterCriteriaItem*>(Condition)->Field(), C.Fields()->FieldAt(0));
}

TEST_F(DataFilterTest, AnAdditionalFilterNeverRefiltersTheController) {
  TgwDataFilterCriteria* Extra = C.AddFilterCriteria();
  Extra->SetActive(true);
  Extra->AppendCondition(nullptr, C.Item(0), fokEqual, 0, "");
  EXPECT_EQ(Visible().size(), 5u);
  EXPECT_EQ(C.Filters()->Count(), 1);
  delete Extra;
  EXPECT_EQ(C.Filters()->Count(), 0);
}

TEST_F(DataFilterTest, UnlinkingAnItemDropsItsConditions) {
  C.Filter()->AppendCondition(nullptr, C.Item(1), fokEqual, "pear", "");
  C.Filter()->SetActive(true);
  EXPECT_EQ(Visible(), (Ints{1}));
  C.UnlinkItem(C.Item(1));
  EXPECT_TRUE(C.Filter()->HasNoConditions());
  EXPECT_EQ(Visible().size(), 5u);
}

TEST_F(DataFilterTest, ValueListsListDistinctValuesAndBlanks) {
  std::unique_ptr<TgwDataFilterValueList> List(C.Filter()->NewValueList());
  List->FillValues(1, true, false);
  EXPECT_EQ(Entries(List.get()),
            (Strings{"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "apple", "pear", "plum"}));
  List->FillValues(0, true, false);
  EXPECT_EQ(Entries(List.get()).size(), 7u); // five numbers, no blanks
  // Filtered records while the filter hides every record: all records count.
  C.Filter()->AppendCondition(nullptr, C.Item(0), fokGreater, 1000, "");
  C.Filter()->SetActive(true);
  ASSERT_EQ(C.GetVisibleRecordCount(), 0);
  List->FillValues(1, true, true);
  EXPECT_EQ(Entries(List.get()).size(), 7u);
}

} // namespace
