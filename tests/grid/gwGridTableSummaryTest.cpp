// The table view's summaries: a column's summary shortcuts over the data
// controller's items, the summary items and group links bound to columns,
// their stored "Column" value, and a footer summary read from a form
// description as the application's orders grid stores it.

#include <memory>

#include <gtest/gtest.h>

#include "data/gwDataSummary.h"
#include "grid/gwGridTableStyles.h"
#include "platform/classes/FormText.h"
#include "platform/classes/StringLists.h"
#include "platform/rtl/Variants.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridTableSummaryTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    Race = AddColumn(View, "Race", "String");
    Money = AddColumn(View, "Money", "Integer");
    FillRows(View, {{"Elves", 1200}, {"Dwarves", 30}, {"Elves", 4}});
  }
  TgwDataSummary* Summary() const { return View->DataController()->Summary(); }
  TgwGridTableSummaryItem* FooterItem(Integer Index) const {
    return dynamic_cast<TgwGridTableSummaryItem*>(Summary()->FooterSummaryItems()->ItemAt(Index));
  }

  TgwGridTableView* View = nullptr;
  TgwGridColumn* Race = nullptr;
  TgwGridColumn* Money = nullptr;
};

TEST_F(gwGridTableSummaryTest, EverySummaryCollectionMakesTheTableViewsItemsAndLinks) {
  auto* Group = static_cast<TgwDataSummaryGroup*>(Summary()->SummaryGroups()->Add());
  EXPECT_EQ(Summary()->FooterSummaryItems()->Add()->ClassType(),
            TgwGridTableSummaryItem::StaticClass());
  EXPECT_EQ(Summary()->DefaultGroupSummaryItems()->Add()->ClassType(),
            TgwGridTableSummaryItem::StaticClass());
  EXPECT_EQ(Group->SummaryItems()->Add()->ClassType(), TgwGridTableSummaryItem::StaticClass());
  EXPECT_EQ(Group->Links()->Add()->ClassType(), TgwGridTableSummaryGroupItemLink::StaticClass());
}

TEST_F(gwGridTableSummaryTest, AColumnsFooterSumIsASummaryItemBoundToTheColumn) {
  Money->Summary()->SetFooterKind(skSum);
  Money->Summary()->SetFooterFormat("0,");
  ASSERT_EQ(Summary()->FooterSummaryItems()->Count(), 1);
  TgwGridTableSummaryItem* Item = FooterItem(0);
  ASSERT_NE(Item, nullptr);
  EXPECT_EQ(Item->Column(), Money);
  EXPECT_EQ(Item->Kind(), skSum);
  EXPECT_EQ(Item->Format(), "0,");
  EXPECT_EQ(Summary()->FooterSummaryValue(0).AsInteger(), 1234);
  EXPECT_EQ(Money->Summary()->FooterKind(), skSum);
  EXPECT_EQ(Race->Summary()->FooterKind(), skNone);

  // Back at every default, the item goes.
  Money->Summary()->SetFooterFormat("");
  Money->Summary()->SetFooterKind(skNone);
  EXPECT_EQ(Summary()->FooterSummaryItems()->Count(), 0);
}

TEST_F(gwGridTableSummaryTest, GroupShortcutsWriteTheDefaultGroupItemsAtTheirPositions) {
  Money->Summary()->SetGroupFooterKind(skMax);
  Money->Summary()->SetGroupKind(skCount);
  Money->Summary()->SetGroupFormat("n=0");
  Money->Summary()->SetSortByGroupSummary(true);
  TgwDataSummaryItems* Items = Summary()->DefaultGroupSummaryItems();
  ASSERT_EQ(Items->Count(), 2);
  TgwDataSummaryItem* InFooter = Items->FindItemFor(Money->Index(), spFooter, false, skNone);
  TgwDataSummaryItem* InRow = Items->FindItemFor(Money->Index(), spGroup, false, skNone);
  ASSERT_NE(InFooter, nullptr);
  ASSERT_NE(InRow, nullptr);
  EXPECT_EQ(InFooter->Kind(), skMax);
  EXPECT_FALSE(InFooter->Sorted());
  EXPECT_EQ(InRow->Kind(), skCount);
  EXPECT_EQ(InRow->Format(), "n=0");
  EXPECT_TRUE(InRow->Sorted());
  EXPECT_TRUE(Money->Summary()->SortByGroupSummary());
  EXPECT_FALSE(Money->Summary()->SortByGroupFooterSummary());
  EXPECT_EQ(Money->Summary()->FooterKind(), skNone);
}

TEST_F(gwGridTableSummaryTest, AColumnOfAnotherViewLeavesTheSummaryWithoutColumn) {
  TgwGridTableView* Other = NewGridTableView("Other");
  TgwGridColumn* Foreign = AddColumn(Other, "Foreign", "Integer");
  auto* Item = static_cast<TgwGridTableSummaryItem*>(Summary()->FooterSummaryItems()->Add());
  Item->SetColumn(Foreign);
  EXPECT_EQ(Item->Column(), nullptr);
  Item->SetColumn(Money);
  EXPECT_EQ(Item->Column(), Money);
  Item->SetColumn(Foreign);
  EXPECT_EQ(Item->Column(), nullptr);
}

TEST_F(gwGridTableSummaryTest, AColumnsRemovalLeavesItsSummariesWithoutColumn) {
  Money->Summary()->SetFooterKind(skSum);
  auto* Group = static_cast<TgwDataSummaryGroup*>(Summary()->SummaryGroups()->Add());
  auto* Link = static_cast<TgwGridTableSummaryGroupItemLink*>(Group->Links()->Add());
  Link->SetColumn(Money);
  ASSERT_EQ(Link->Column(), Money);
  delete Money;
  Money = nullptr;
  ASSERT_EQ(Summary()->FooterSummaryItems()->Count(), 1);
  EXPECT_EQ(FooterItem(0)->Column(), nullptr);
  EXPECT_EQ(Link->Column(), nullptr);
}

// The stored-object answers of an item and of a link: the key list, the
// stored name of the column and what applying a name restores.
struct TStoredColumnCase {
  const char* Title;
  bool UseLink;
  bool WithColumn;
  const char* Applied; // the value handed back
  bool RestoresMoney;
};

class gwGridTableSummaryStoredTest : public gwGridTableSummaryTest,
                                     public ::testing::WithParamInterface<TStoredColumnCase> {};

TEST_P(gwGridTableSummaryStoredTest, TheColumnIsStoredByItsStoredName) {
  const TStoredColumnCase& Case = GetParam();
  IgwStoredObject* Stored = nullptr;
  TCollectionItem* Object = nullptr;
  if (Case.UseLink) {
    auto* Group = static_cast<TgwDataSummaryGroup*>(Summary()->SummaryGroups()->Add());
    auto* Link = static_cast<TgwGridTableSummaryGroupItemLink*>(Group->Links()->Add());
    if (Case.WithColumn) Link->SetColumn(Money);
    Object = Link;
  } else {
    auto* Item = static_cast<TgwGridTableSummaryItem*>(Summary()->FooterSummaryItems()->Add());
    if (Case.WithColumn) Item->SetColumn(Money);
    Object = Item;
  }
  ASSERT_TRUE(Supports(Object, Stored));

  // Named by its place among the view's stored summaries.
  String Name = "unread";
  Stored->StoredObjectName(Name);
  EXPECT_EQ(Name, Case.UseLink ? "SummaryGroup0_Link0" : "FooterSummaryItem0");
  TStringList Keys;
  EXPECT_EQ(Stored->ListStoredProperties(&Keys), Case.UseLink);
  ASSERT_EQ(Keys.Count(), 1);
  EXPECT_EQ(Keys.Strings(0), "Column");

  Variant Value;
  Stored->ReadStoredProperty("Column", Value);
  EXPECT_EQ(VarToStr(Value), Case.WithColumn ? "Money" : "");

  Stored->ApplyStoredProperty("Column", Variant(String(Case.Applied)));
  TgwGridColumn* Restored = Case.UseLink
                                ? static_cast<TgwGridTableSummaryGroupItemLink*>(Object)->Column()
                                : static_cast<TgwGridTableSummaryItem*>(Object)->Column();
  EXPECT_EQ(Restored, Case.RestoresMoney ? Money : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, gwGridTableSummaryStoredTest,
    ::testing::Values(TStoredColumnCase{"ItemWithColumn", false, true, "Money", true},
                      TStoredColumnCase{"ItemWithoutColumn", false, false, "", false},
                      TStoredColumnCase{"ItemNamingNoColumn", false, true, "Gold", false},
                      TStoredColumnCase{"LinkWithColumn", true, true, "Money", true},
                      TStoredColumnCase{"LinkWithoutColumn", true, false, "", false},
                      TStoredColumnCase{"LinkNamingNoColumn", true, true, "Gold", false}),
    [](const auto& Info) { return std::string(Info.param.Title); });

TEST_F(gwGridTableSummaryTest, TheStoredNameIsTheColumnsIDUnderAViewStorageName) {
  View->SetStorageName("Orders");
  auto* Item = static_cast<TgwGridTableSummaryItem*>(Summary()->FooterSummaryItems()->Add());
  Item->SetColumn(Money);
  Variant Value;
  Item->ReadStoredProperty("Column", Value);
  const String IdText = std::to_string(Money->ID());
  EXPECT_EQ(VarToStr(Value), IdText);
  Item->SetColumn(nullptr);
  Item->ApplyStoredProperty("Column", Variant(IdText));
  EXPECT_EQ(Item->Column(), Money);
}

TEST_F(gwGridTableSummaryTest, TheSummaryItemInterfaceAnswersDisplayTextAndCustomization) {
  auto* Item = static_cast<TgwGridTableSummaryItem*>(Summary()->FooterSummaryItems()->Add());
  IgwGridSummaryItem* Shown = nullptr;
  ASSERT_TRUE(Supports(Item, Shown));
  EXPECT_EQ(Shown->DisplayText(), "");
  EXPECT_TRUE(Shown->VisibleForCustomization());
  Item->SetDisplayText("Total");
  Item->SetVisibleForCustomization(false);
  EXPECT_EQ(Shown->DisplayText(), "Total");
  EXPECT_FALSE(Shown->VisibleForCustomization());
}

// The orders grid's footer as its form stores it: one sum with thousands
// separators over the money column, named by the column.
const char* const OrdersFooterText = "object Owner: TRecordingGrid\n"
                                     "  object TV: TgwGridTableView\n"
                                     "    DataController.Summary.FooterSummaryItems = <\n"
                                     "      item\n"
                                     "        Format = '0,'\n"
                                     "        Kind = skSum\n"
                                     "        Column = Money\n"
                                     "        DisplayText = 'Sum'\n"
                                     "        Sorted = True\n"
                                     "        VisibleForCustomization = False\n"
                                     "      end>\n"
                                     "    OptionsView.Footer = True\n"
                                     "    object Race: TgwGridColumn\n"
                                     "    end\n"
                                     "    object Money: TgwGridColumn\n"
                                     "    end\n"
                                     "  end\n"
                                     "end\n";

TgwGridTableSummaryItem* gwFooterItemOfReadView(TComponent* Root) {
  auto* Read = dynamic_cast<TgwGridTableView*>(Root->FindComponent("TV"));
  if (!Read) return nullptr;
  TgwDataSummaryItems* Items = Read->DataController()->Summary()->FooterSummaryItems();
  return Items->Count() == 1 ? dynamic_cast<TgwGridTableSummaryItem*>(Items->ItemAt(0)) : nullptr;
}

TEST_F(gwGridTableSummaryTest, AFooterSumIsReadFromAFormDescriptionAndWrittenBack) {
  std::unique_ptr<TComponent> Read(ReadComponentFromText(OrdersFooterText, nullptr));
  TgwGridTableSummaryItem* Item = gwFooterItemOfReadView(Read.get());
  ASSERT_NE(Item, nullptr);
  EXPECT_EQ(Item->Column(), Read->FindComponent("Money"));
  EXPECT_EQ(Item->Kind(), skSum);
  EXPECT_EQ(Item->Format(), "0,");
  EXPECT_EQ(Item->DisplayText(), "Sum");
  EXPECT_TRUE(Item->Sorted());
  EXPECT_FALSE(Item->VisibleForCustomization());
  EXPECT_TRUE(static_cast<TgwGridTableView*>(Read->FindComponent("TV"))->OptionsView()->Footer());

  // Written from a view made in code, read back the same.
  std::unique_ptr<TRecordingGrid> Owner(new TRecordingGrid(nullptr));
  Owner->SetName("Owner");
  auto* Stored = new TgwGridTableView(Owner.get());
  Stored->SetName("TV");
  Stored->SetParentComponent(Owner.get());
  AddColumn(Stored, "Race", "String");
  TgwGridColumn* StoredMoney = AddColumn(Stored, "Money", "Integer");
  auto* StoredItem = static_cast<TgwGridTableSummaryItem*>(
      Stored->DataController()->Summary()->FooterSummaryItems()->Add());
  StoredItem->SetColumn(StoredMoney);
  StoredItem->SetKind(skSum);
  StoredItem->SetFormat("0,");
  const String Text = WriteComponentToText(Owner.get());
  EXPECT_NE(Text.find("Column = Money"), String::npos) << Text;
  EXPECT_EQ(Text.find("VisibleForCustomization"), String::npos) << Text;
  std::unique_ptr<TComponent> Again(ReadComponentFromText(Text, nullptr));
  TgwGridTableSummaryItem* Copy = gwFooterItemOfReadView(Again.get());
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->Column(), Again->FindComponent("Money"));
  EXPECT_EQ(Copy->Kind(), skSum);
  EXPECT_EQ(Copy->Format(), "0,");
}

} // namespace
