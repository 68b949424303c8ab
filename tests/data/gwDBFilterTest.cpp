#include "data/gwDBFilter.h"

#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "data/gwVariants.h"
#include "gwFilterFixture.h"
#include "gwParamDataSet.h"
#include "platform/classes/Collections.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"

namespace {

class TMyQuery : public TArrayDataSet {
  GW_CLASS(TMyQuery, TArrayDataSet)

public:
  using TArrayDataSet::TArrayDataSet;
};

class TMyTable : public TArrayDataSet {
  GW_CLASS(TMyTable, TArrayDataSet)

public:
  using TArrayDataSet::TArrayDataSet;
};

// A condition that lets the operator adapter of a dataset adjust its class,
// as the dataset-bound controller's conditions do.
class TDataSetCondition : public TTestCondition {
  GW_CLASS(TDataSetCondition, TTestCondition)

public:
  using TTestCondition::TTestCondition;
  static inline TDataSet* DataSet = nullptr;
  TgwFilterOperatorClass ChooseOperatorClass() override {
    TgwFilterOperatorClass Result = TTestCondition::ChooseOperatorClass();
    if (auto* Adapter = gwFindFilterOperatorAdapter(DataSet))
      Adapter->AdjustOperatorClass(this, DataSet, Result);
    return Result;
  }
};

class TDataSetCriteria : public TTestCriteria {
  GW_CLASS(TDataSetCriteria, TTestCriteria)

public:
  TgwFilterCriteriaItemClass ConditionClass() override {
    return TgwFilterCriteriaItemClass(TDataSetCondition::StaticClass());
  }
};

class DBFilter : public ::testing::Test {
protected:
  void SetUp() override { gwDBFilterUnit().Initialization(); }
  void TearDown() override {
    gwDBFilterUnit().Finalization();
    TDataSetCondition::DataSet = nullptr;
  }

  static String FilterTextOn(TDataSet* DataSet, Byte Kind) {
    TDataSetCondition::DataSet = DataSet;
    TDataSetCriteria Criteria;
    Criteria.AppendCondition(nullptr, Criteria.Field(0), Kind, Null(), "");
    return Criteria.ComposeFilterText();
  }
};

} // namespace

GW_DEFINE_CLASS(TMyQuery) {}
GW_DEFINE_CLASS(TMyTable) {}
GW_DEFINE_CLASS(TDataSetCondition) {}
GW_DEFINE_CLASS(TDataSetCriteria) {}

TEST_F(DBFilter, QueryDatasetsTestNullsWithIs) {
  TMyQuery Query(nullptr);
  TMyTable Table(nullptr);
  EXPECT_EQ(FilterTextOn(&Query, fokEqual), "(A IS NULL)");
  EXPECT_EQ(FilterTextOn(&Query, fokNotEqual), "(A IS NOT NULL)");
  EXPECT_EQ(FilterTextOn(&Query, fokNotNull), "(A IS NOT NULL)");
  EXPECT_EQ(FilterTextOn(&Table, fokEqual), "(A = NULL)");
  EXPECT_EQ(FilterTextOn(nullptr, fokEqual), "(A = NULL)");
  EXPECT_EQ(gwFindFilterOperatorAdapter(nullptr), nullptr);
}

TEST_F(DBFilter, AdaptersAnswerForTheNearestRegisteredAncestor) {
  TgwDBAdapterList List;
  const auto Adapter = TgwDBAdapterItemClass(TgwDBFilterOperatorAdapter::StaticClass());
  const auto Other = TgwDBAdapterItemClass(TgwDBProviderDetailFilterAdapter::StaticClass());
  List.RegisterAdapter(TMyQuery::StaticClass(), Other);
  List.RegisterAdapter(TDataSet::StaticClass(), Adapter);
  List.RegisterAdapter(TArrayDataSet::StaticClass(), Adapter);
  ASSERT_EQ(List.Count(), 3);
  // Ancestors before descendants.
  EXPECT_EQ(List.Items(0)->DataSetClass(), TDataSet::StaticClass());
  EXPECT_EQ(List.Items(1)->DataSetClass(), TArrayDataSet::StaticClass());
  EXPECT_EQ(List.Items(2)->DataSetClass(), TMyQuery::StaticClass());
  Integer Index = -1;
  ASSERT_TRUE(List.LocateDataSetClass(TMyTable::StaticClass(), Index));
  EXPECT_EQ(Index, 1);
  ASSERT_TRUE(List.LocateDataSetClass(TMyQuery::StaticClass(), Index));
  EXPECT_EQ(Index, 2);
  List.UnregisterAdapter(TArrayDataSet::StaticClass(), Other); // another class: stays
  EXPECT_EQ(List.Count(), 3);
  List.UnregisterAdapter(TArrayDataSet::StaticClass(), Adapter);
  ASSERT_TRUE(List.LocateDataSetClass(TMyTable::StaticClass(), Index));
  EXPECT_EQ(Index, 0);
}

TEST_F(DBFilter, DetailFilterThroughParameters) {
  TParamDataSet Detail(nullptr);
  Detail.FieldDefs()->Add("ID", ftInteger);
  TTestParam* Param = Detail.AddParam("MASTER", 1);
  Detail.Open();
  TgwDBProviderDetailFilterAdapter Adapter(TDataSet::StaticClass());
  EXPECT_TRUE(Adapter.IsCurrentDetail(&Detail, "MASTER", 1));
  EXPECT_FALSE(Adapter.IsCurrentDetail(&Detail, "MASTER", 2));
  EXPECT_FALSE(Adapter.IsCurrentDetail(&Detail, "OTHER", 1));

  bool Reopened = false;
  Adapter.ApplyDetailFilter(&Detail, "MASTER", 1, true, Reopened);
  EXPECT_FALSE(Reopened);
  EXPECT_EQ(Detail.Opens, 1);
  Adapter.ApplyDetailFilter(&Detail, "MASTER", 2, true, Reopened);
  EXPECT_TRUE(Reopened);
  EXPECT_EQ(Detail.Opens, 2);
  EXPECT_EQ(Param->Value, Variant(2));
  EXPECT_TRUE(Detail.Active());

  TMyTable Plain(nullptr); // no parameters: nothing happens
  Reopened = false;
  Adapter.ReopenForMaster(&Plain, "MASTER", 1, Reopened);
  EXPECT_FALSE(Reopened);
  EXPECT_FALSE(Adapter.IsCurrentDetail(&Plain, "MASTER", 1));
}

TEST_F(DBFilter, DetailFilterByLocate) {
  auto Table = MakeTable(5);
  TgwDBProviderDetailFilterAdapter Adapter(TDataSet::StaticClass());
  bool Reopened = false;
  Adapter.ApplyDetailFilter(Table.get(), "ID", 4, false, Reopened);
  EXPECT_EQ(Table->FieldByName("QTY")->AsInteger(), 40);
  EXPECT_FALSE(Reopened);
}

TEST_F(DBFilter, FieldNamesAndValues) {
  EXPECT_TRUE(gwHasSeveralFieldNames("A;B"));
  EXPECT_FALSE(gwHasSeveralFieldNames("A"));
  EXPECT_EQ(gwCountFieldNames("A; B;C"), 3);
  EXPECT_EQ(gwCountFieldNames(""), 0);
  TStringList List;
  gwSplitFieldNames("ID;NAME", &List);
  EXPECT_EQ(List.Count(), 2);
  EXPECT_EQ(List.Strings(1), "NAME");
  String Name = "Unit Price";
  gwQuoteFieldName(Name);
  EXPECT_EQ(Name, "[Unit Price]");
  EXPECT_TRUE(gwSameTextUpper("straße", "STRASSE") || gwSameTextUpper("abc", "ABC"));

  auto Table = MakeTable(3);
  TField* Qty = Table->FieldByName("QTY");
  Qty->SetOrigin("ORDERS.QTY");
  gwFieldFilterName(Qty, false, Name);
  EXPECT_EQ(Name, "ORDERS.QTY");
  gwFieldFilterName(Qty, true, Name);
  EXPECT_EQ(Name, "QTY");
  gwFieldFilterName(nullptr, false, Name);
  EXPECT_EQ(Name, "");

  const std::vector<TField*> Keys = {Table->FieldByName("ID"), Table->FieldByName("NAME")};
  Variant Value;
  gwReadKeyValues(Table.get(), Keys, Value);
  ASSERT_TRUE(VarIsArray(Value));
  EXPECT_EQ(VarArrayHighBound(Value, 1), 1);
  EXPECT_EQ(Value[1], Variant("n1"));
  gwReadKeyValues(Table.get(), {}, Value);
  EXPECT_TRUE(VarIsNull(Value));
  Table->Edit();
  gwWriteKeyValues(Table.get(), Keys, VarArrayOf({7, String("seven")}));
  Table->Post();
  EXPECT_EQ(Table->FieldByName("ID")->AsInteger(), 7);
  EXPECT_EQ(Table->FieldByName("NAME")->AsString(), "seven");
}

TEST_F(DBFilter, WhatFieldsAllow) {
  auto Table = MakeTable(1);
  TField* Name = Table->FieldByName("NAME");
  EXPECT_TRUE(gwFieldTextEditable(Name, false));
  EXPECT_FALSE(gwFieldFormatsText(Name, true));
  Name->SetEditMask("000");
  EXPECT_TRUE(gwFieldFormatsText(Name, false));
  auto* Qty = static_cast<TNumericField*>(Table->FieldByName("QTY"));
  EXPECT_FALSE(gwFieldFormatsText(Qty, true));
  Qty->SetDisplayFormat("0,");
  EXPECT_TRUE(gwFieldFormatsText(Qty, false));
  EXPECT_FALSE(gwIsPlainCurrencyField(Qty));
  Table->SetReadOnly(true);
  EXPECT_FALSE(gwFieldTextEditable(Name, true));
}

// An aggregate field holds its own value: the helpers read it and its
// formatting from the field itself, never from a record.
TEST_F(DBFilter, AggregateFieldsAnswerFromTheirOwnValueAndFormat) {
  TAggregateField Total(nullptr);
  Variant Value = 1;
  gwReadFieldValue(&Total, Value);
  EXPECT_TRUE(VarIsNull(Value));
  Total.SetAggregateValue(Variant(12.5));
  gwReadFieldValue(&Total, Value);
  EXPECT_EQ(Value, Variant(12.5));

  struct {
    String DisplayFormat;
    bool Currency;
    bool Formats;
  } const Cases[] = {{"", false, false}, {"0.00", false, true}, {"", true, true}};
  for (const auto& Case : Cases) {
    Total.SetDisplayFormat(Case.DisplayFormat);
    Total.SetCurrency(Case.Currency);
    EXPECT_EQ(Case.Formats, gwFieldFormatsText(&Total, !Case.Formats))
        << Case.DisplayFormat << " " << Case.Currency;
  }
  EXPECT_FALSE(gwFieldTextEditable(&Total, true));
}
