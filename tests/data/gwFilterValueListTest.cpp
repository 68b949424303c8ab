#include "data/gwFilterValueList.h"

#include <gtest/gtest.h>

#include "gwFilterFixture.h"
#include "platform/rtl/Format.h"

namespace {

String Kinds(const TgwFilterValueList& List) {
  String Result;
  for (Integer I = 0; I < List.EntryCount(); ++I) {
    const TgwFilterValueItem& Entry = List.EntryAt(I);
    Result += std::to_string(Entry.Kind);
    if (Entry.Kind == fviValue || Entry.Kind == fviMru) Result += ":" + VarToStr(Entry.Value);
    Result += " ";
  }
  return Result;
}

} // namespace

TEST(FilterValueList, OrderOfEntries) {
  TTestCriteria Criteria;
  TgwFilterValueList List(&Criteria);
  for (Integer Value : {3, 1, 2, 2})
    List.AddEntry(fviValue, Value, IntToStr(Value), false);
  EXPECT_EQ(Kinds(List), "5:1 5:2 5:3 ");
  List.AddEntry(fviMru, String("A"), "A", false);
  List.AddEntry(fviMru, String("B"), "B", false);
  List.AddEntry(fviAll, Null(), "(All)", false);
  List.AddEntry(fviBlanks, Null(), "(Blanks)", false);
  List.AddEntry(fviValue, 9, "9", true); // appended as it is
  EXPECT_EQ(Kinds(List), "6:A 6:B 7 0 2 5:1 5:2 5:3 5:9 ");
  EXPECT_EQ(List.IndexOfSeparator(), 2);
  EXPECT_EQ(List.IndexOfFirstValueEntry(), 5);
  EXPECT_EQ(List.IndexOfValue(2), 6);
  EXPECT_EQ(List.IndexOfValue(7), -1);
  EXPECT_EQ(List.IndexOfKindValue(fviMru, String("B")), 1);
  EXPECT_EQ(List.IndexOfKindValue(fviMru, Null()), 0);
  List.DeleteEntry(0);
  EXPECT_THROW(List.DeleteEntry(99), EListError);
  EXPECT_THROW(List.EntryAt(-1), EListError);
}

TEST(FilterValueList, CapAndCaseInsensitiveTexts) {
  TTestCriteria Criteria;
  Criteria.SetMaxValueListCount(3);
  TgwFilterValueList List(&Criteria);
  List.AddEntry(fviAll, Null(), "(All)", false);
  List.AddEntry(fviCustom, Null(), "(Custom...)", false);
  List.AddEntry(fviValue, 1, "1", false);
  List.AddEntry(fviValue, 2, "2", false);
  EXPECT_EQ(Kinds(List), "0 1 5:1 ");

  TTestCriteria Folding;
  Folding.SetOptions({fcoCaseInsensitive});
  TgwFilterValueList Texts(&Folding);
  Texts.SetSortByDisplayText(true);
  Texts.AddEntry(fviValue, String("abc"), "abc", false);
  Texts.AddEntry(fviValue, String("ABC"), "ABC", false);
  EXPECT_EQ(Texts.EntryCount(), 1);
}

TEST(FilterValueList, EntriesForConditions) {
  TTestCriteria Criteria;
  TgwFilterValueList List(&Criteria);
  for (Byte Kind : {fviAll, fviCustom, fviBlanks, fviNonBlanks})
    List.AddEntry(Kind, Null(), "", false);
  List.AddEntry(fviValue, 5, "5", false);
  auto* A = Criteria.Field(0);
  EXPECT_EQ(List.IndexOfCriteriaItem(nullptr), 0);
  EXPECT_EQ(List.IndexOfCriteriaItem(Criteria.AppendCondition(nullptr, A, fokEqual, 5, "5")), 4);
  EXPECT_EQ(List.IndexOfCriteriaItem(Criteria.AppendCondition(nullptr, A, fokEqual, 6, "6")), 1);
  EXPECT_EQ(List.IndexOfCriteriaItem(Criteria.AppendCondition(nullptr, A, fokEqual, Null(), "")),
            2);
  EXPECT_EQ(List.IndexOfCriteriaItem(Criteria.AppendCondition(nullptr, A, fokNotEqual, Null(), "")),
            3);
  EXPECT_EQ(List.IndexOfCriteriaItem(Criteria.AppendCondition(nullptr, A, fokLess, 5, "")), 1);
  TgwFilterValueList Bare(&Criteria);
  EXPECT_EQ(Bare.IndexOfCriteriaItem(nullptr), -1);
}
