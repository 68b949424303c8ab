// A table view's stored layout: the hex text of filter streams with its
// lenient reader, the Boolean text rule, the keys of the view and its
// items in their order, the restore bracket that places items by their
// stored indexes, and a layout saved and restored into a fresh view
// through a small storage engine; bad stored values leave the filter as
// it was.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataFilter.h"
#include "data/gwDataSummary.h"
#include "data/gwFilterOperators.h"
#include "grid/gwGridFiltering.h"
#include "grid/gwGridStoredText.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/Streams.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

std::vector<Byte> StoredHexBytes(const String& Text) {
  TMemoryStream Stream;
  gwHexTextToStream(Text, &Stream);
  const auto* Data = static_cast<const Byte*>(Stream.Memory());
  return std::vector<Byte>(Data, Data + Stream.Size());
}

TEST(gwGridHexTextTest, BytesBecomeUpperCaseDigitPairsReadFromTheStart) {
  TMemoryStream Stream;
  const Byte Bytes[] = {0x41, 0x0A, 0xFF};
  Stream.WriteBuffer(Bytes, 3);
  // Wherever the stream stands, the whole of it is written.
  Stream.SetPosition(2);
  EXPECT_EQ(gwStreamToHexText(&Stream), "Hex:410AFF");
  TMemoryStream Empty;
  EXPECT_EQ(gwStreamToHexText(&Empty), "");
  EXPECT_EQ(gwStreamToHexText(nullptr), "");
}

TEST(gwGridHexTextTest, TheReaderIsLenientAsStoredLayoutsExpect) {
  struct TCase {
    const char* Text;
    std::vector<Byte> Bytes;
  };
  const TCase Cases[] = {
      {"", {}},
      {"Hex:4", {}}, // five characters or fewer: nothing
      {"Hex:41", {0x41}},
      {"Hex:414", {0x41}}, // a last unpaired digit is ignored
      {"ABCD41", {0x41}},  // the first four characters go whatever they are
      {"Hex:0a1Bff", {0x0A, 0x1B, 0xFF}},
      {"Hex:0123456789ABCDEF", {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(StoredHexBytes(Case.Text), Case.Bytes) << Case.Text;
}

TEST(gwGridHexTextTest, ABadDigitRaisesWithAnEmptyMessageAndWritesNothing) {
  for (const char* Text : {"Hex:4g", "Hex:41 2", "Hex:4142zz", "Hex:G1"}) {
    TMemoryStream Stream;
    try {
      gwHexTextToStream(Text, &Stream);
      ADD_FAILURE() << Text << " was read";
    } catch (const EgwHexStringConvertError& E) {
      EXPECT_EQ(E.Message(), "") << Text;
    }
    EXPECT_EQ(Stream.Size(), 0) << Text;
  }
}

TEST(gwGridHexTextTest, BooleanTextIsTrueOrFalseInAnyCase) {
  for (const char* Text : {"true", "True", "TRUE"})
    EXPECT_TRUE(gwBooleanFromStoredText(Text)) << Text;
  for (const char* Text : {"false", "False", "FALSE"})
    EXPECT_FALSE(gwBooleanFromStoredText(Text)) << Text;
  for (const char* Text : {"yes", "1", "", " true"}) {
    try {
      gwBooleanFromStoredText(Text);
      ADD_FAILURE() << Text << " was read";
    } catch (const EPropertyConvertError& E) {
      EXPECT_EQ(E.Message(), "") << Text;
    }
  }
}

// --- A small storage engine: names, keys and values, kept in memory ---------------------

struct TStoredObjectValues {
  String Name;
  String ClassName;
  std::vector<std::pair<String, Variant>> Values;
};

struct TStoredLayoutValues {
  TStoredObjectValues View;
  std::vector<TStoredObjectValues> Children;
};

TStoredObjectValues ReadStoredObject(TObject* Object) {
  IgwStoredObject* Stored = nullptr;
  EXPECT_TRUE(Supports(Object, Stored));
  TStoredObjectValues Result;
  Stored->StoredObjectName(Result.Name);
  Result.ClassName = Object->ClassName();
  TStringList Keys;
  Stored->ListStoredProperties(&Keys);
  for (Integer I = 0; I < Keys.Count(); ++I) {
    Variant Value;
    Stored->ReadStoredProperty(Keys.Strings(I), Value);
    Result.Values.emplace_back(Keys.Strings(I), Value);
  }
  return Result;
}

TStoredLayoutValues SaveStoredLayout(TgwCustomGridView* View) {
  TStoredLayoutValues Layout;
  Layout.View = ReadStoredObject(View);
  TList Children;
  View->ListStoredChildren(&Children);
  for (Integer I = 0; I < Children.Count(); ++I)
    Layout.Children.push_back(ReadStoredObject(static_cast<TObject*>(Children[I])));
  return Layout;
}

TObject* FindStoredChild(TgwCustomGridView* View, const String& Name) {
  TList Children;
  View->ListStoredChildren(&Children);
  for (Integer I = 0; I < Children.Count(); ++I) {
    auto* Child = static_cast<TObject*>(Children[I]);
    IgwStoredObject* Stored = nullptr;
    String ChildName;
    if (Supports(Child, Stored)) Stored->StoredObjectName(ChildName);
    if (ChildName == Name) return Child;
  }
  return nullptr;
}

void ApplyStoredValues(TObject* Object, const TStoredObjectValues& Values) {
  IgwStoredObject* Stored = nullptr;
  ASSERT_TRUE(Supports(Object, Stored));
  for (const auto& [Key, Value] : Values.Values)
    Stored->ApplyStoredProperty(Key, Value);
}

void RestoreStoredLayout(TgwCustomGridView* View, const TStoredLayoutValues& Layout) {
  View->BeginRestoring();
  TryFinally(
      [&] {
        ApplyStoredValues(View, Layout.View);
        for (const TStoredObjectValues& Child : Layout.Children) {
          TObject* Object = FindStoredChild(View, Child.Name);
          if (!Object) Object = View->CreateStoredChild(Child.Name, Child.ClassName);
          if (Object) ApplyStoredValues(Object, Child);
        }
      },
      [&] { View->EndRestoring(); });
}

// What the engine would write: every key and value as text.
std::string StoredLayoutText(const TStoredLayoutValues& Layout) {
  std::string Text;
  auto Add = [&](const TStoredObjectValues& Object) {
    Text += Object.Name + ":";
    for (const auto& [Key, Value] : Object.Values)
      Text += " " + Key + "=" + Value.AsString();
    Text += "\n";
  };
  Add(Layout.View);
  for (const TStoredObjectValues& Child : Layout.Children)
    Add(Child);
  return Text;
}

std::vector<std::string> StoredKeys(const TStoredObjectValues& Object) {
  std::vector<std::string> Keys;
  for (const auto& Entry : Object.Values)
    Keys.push_back(Entry.first);
  return Keys;
}

std::vector<Byte> StoredCriteriaBytes(TgwFilterCriteria* Criteria) {
  TMemoryStream Stream;
  Criteria->StoreToStream(&Stream);
  const auto* Data = static_cast<const Byte*>(Stream.Memory());
  return std::vector<Byte>(Data, Data + Stream.Size());
}

class gwGridStoredPropertiesTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewTableViewWithColumns("TV");
  }

  TgwGridTableView* NewTableViewWithColumns(const char* Name) {
    TgwGridTableView* Result = NewGridTableView(Name);
    for (const char* Column : {"A", "B", "C", "D"})
      AddColumn(Result, (std::string(Name) + Column).c_str(), "String");
    FillRows(Result, {{"x", "1", "p", "k"}, {"y", "2", "q", "k"}, {"z", "3", "r", "l"}});
    Result->SetStorageOptions(TgwGridStorageOptions{gsoFilter});
    return Result;
  }

  // Filters on column A: one condition per value, ORed by the root.
  void ApplyFilter(TgwGridTableView* Target, std::initializer_list<const char*> Values) {
    TgwDataFilterCriteria* Filter = Target->DataController()->Filter();
    Filter->HoldChanges();
    Filter->DeleteAllItems();
    for (const char* Value : Values)
      Filter->AppendCondition(nullptr, Target->Columns(0), fokEqual, Value, Value);
    Filter->SetActive(true);
    Filter->ReleaseChanges();
    Target->Filtering()->AddFilterToMRU();
  }

  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridStoredPropertiesTest, TheViewListsFilterKeysThenMRUFiltersNewestLastThenVersion) {
  ApplyFilter(View, {"x"});
  ApplyFilter(View, {"y"});
  ApplyFilter(View, {"z"});
  ApplyFilter(View, {"x", "y"});
  ASSERT_EQ(View->Filtering()->MRUItems()->EntryCount(), 4);
  View->SetOnGetStoredProperties(
      TgwGridViewGetStoredPropertiesEvent(+[](TObject*, TStrings* List) { List->Add("Mine"); }));
  // The table view's own keys come last.
  const std::vector<std::string> Expected = {"FilterActive",   "Filter",         "FilterMRUItem3",
                                             "FilterMRUItem2", "FilterMRUItem1", "FilterMRUItem0",
                                             "Version",        "Mine",           "Footer",
                                             "GroupByBox",     "GroupFooters",   "NewItemRow"};
  EXPECT_EQ(StoredKeys(ReadStoredObject(View)), Expected);
  // MRU item 0 is the newest: the filter applied now.
  Variant Newest;
  View->ReadStoredProperty("FilterMRUItem0", Newest);
  Variant Current;
  View->ReadStoredProperty("Filter", Current);
  EXPECT_EQ(Newest.AsString(), Current.AsString());

  View->Filtering()->SetMRUItemsList(false);
  EXPECT_EQ(StoredKeys(ReadStoredObject(View)),
            (std::vector<std::string>{"FilterActive", "Filter", "Version", "Mine", "Footer",
                                      "GroupByBox", "GroupFooters", "NewItemRow"}));
}

TEST_F(gwGridStoredPropertiesTest, WithoutTheFilterOptionFilterKeysReachTheViewsEvents) {
  View->SetStorageOptions(TgwGridStorageOptions());
  EXPECT_EQ(
      StoredKeys(ReadStoredObject(View)),
      (std::vector<std::string>{"Version", "Footer", "GroupByBox", "GroupFooters", "NewItemRow"}));
  static std::vector<std::string> Offered;
  Offered.clear();
  View->SetOnSetStoredPropertyValue(TgwGridViewSetStoredPropertyValueEvent(
      +[](TObject*, const String& Name, const Variant&) { Offered.push_back(Name); }));
  const std::vector<Byte> Before = StoredCriteriaBytes(View->DataController()->Filter());
  View->ApplyStoredProperty("FilterActive", String("bad"));
  View->ApplyStoredProperty("Filter", String("Hex:zz"));
  View->ApplyStoredProperty("FilterMRUItem0", String("Hex:00"));
  View->ApplyStoredProperty("Version", 1);
  EXPECT_EQ(Offered,
            (std::vector<std::string>{"FilterActive", "Filter", "FilterMRUItem0", "Version"}));
  EXPECT_EQ(StoredCriteriaBytes(View->DataController()->Filter()), Before);
}

TEST_F(gwGridStoredPropertiesTest, ItemsListTheirKeysInOrderAndAreNamedByIDUnderAStorageName) {
  TgwGridColumn* Column = View->Columns(2);
  Column->SetOnGetStoredProperties(
      TgwGridViewGetStoredPropertiesEvent(+[](TObject*, TStrings* List) { List->Add("Mine"); }));
  TStoredObjectValues Values = ReadStoredObject(Column);
  EXPECT_EQ(Values.Name, "TVC");
  const std::vector<std::string> Expected = {
      "AlignmentHorz", "Index", "Visible", "SortOrder", "SortIndex", "WasVisibleBeforeGrouping",
      "Mine"};
  // Keys of the base come first; a column may add its own after them.
  std::vector<std::string> Keys = StoredKeys(Values);
  Keys.erase(std::remove_if(Keys.begin(), Keys.end(),
                            [&](const std::string& Key) {
                              return std::find(Expected.begin(), Expected.end(), Key) ==
                                     Expected.end();
                            }),
             Keys.end());
  EXPECT_EQ(Keys, Expected);
  View->SetStorageName("Orders");
  String Name;
  Column->StoredObjectName(Name);
  EXPECT_EQ(Name, IntToStr(Column->ID()));
}

TEST_F(gwGridStoredPropertiesTest, StoredIndexesPlaceItemsWhateverOrderTheyArriveIn) {
  for (bool HighFirst : {false, true}) {
    TgwGridTableView* Target = NewTableViewWithColumns(HighFirst ? "H" : "L");
    TgwGridColumn* Three = Target->Columns(0);
    TgwGridColumn* One = Target->Columns(3);
    Target->BeginRestoring();
    if (HighFirst) {
      Three->ApplyStoredProperty("Index", 3);
      One->ApplyStoredProperty("Index", 1);
    } else {
      One->ApplyStoredProperty("Index", 1);
      Three->ApplyStoredProperty("Index", 3);
    }
    // Nothing moves before the bracket ends.
    EXPECT_EQ(Three->Index(), 0);
    Target->EndRestoring();
    EXPECT_EQ(One->Index(), 1) << HighFirst;
    EXPECT_EQ(Three->Index(), 3) << HighFirst;
    EXPECT_FALSE(Target->IsRestoring());
  }
}

TEST_F(gwGridStoredPropertiesTest, PendingIndexesAndSortingApplyAlsoAfterAnException) {
  TgwGridColumn* Last = View->Columns(3);
  TgwGridColumn* Sorted = View->Columns(1);
  TStoredLayoutValues Layout;
  Layout.View.Name = "TV";
  Layout.Children.push_back({"TVD", "TgwGridColumn", {{"Index", 0}}});
  Layout.Children.push_back(
      {"TVB", "TgwGridColumn", {{"SortOrder", Byte(soDescending)}, {"SortIndex", 0}}});
  Layout.Children.push_back({"TVC", "TgwGridColumn", {{"Visible", String("not a Boolean")}}});
  EXPECT_ANY_THROW(RestoreStoredLayout(View, Layout));
  EXPECT_EQ(Last->Index(), 0);
  EXPECT_EQ(Sorted->SortIndex(), 0);
  EXPECT_EQ(Sorted->SortOrder(), soDescending);
  EXPECT_FALSE(View->IsRestoring());
  EXPECT_FALSE(View->IsAssigningItems());
}

// The view goes and one of the same names comes: the filters' conditions
// name their columns.
TEST_F(gwGridStoredPropertiesTest, ALayoutRestoredIntoAFreshViewSavesTheSame) {
  View->ChangeItemIndex(View->Columns(3), 0);
  View->FindItemByID(2)->SetVisible(false);
  View->FindItemByID(1)->SetSortOrder(soDescending);
  ApplyFilter(View, {"y"});
  ApplyFilter(View, {"x", "z"});
  View->DataController()->Filter()->SetActive(false);
  const TStoredLayoutValues Saved = SaveStoredLayout(View);
  const std::vector<Byte> SavedFilter = StoredCriteriaBytes(View->DataController()->Filter());
  delete View;

  View = NewTableViewWithColumns("TV");
  RestoreStoredLayout(View, Saved);
  EXPECT_EQ(StoredLayoutText(SaveStoredLayout(View)), StoredLayoutText(Saved));
  EXPECT_EQ(View->Columns(0)->Name(), "TVD");
  EXPECT_FALSE(View->FindItemByName("TVC")->Visible());
  EXPECT_EQ(View->FindItemByName("TVB")->SortOrder(), soDescending);
  EXPECT_EQ(View->Filtering()->MRUItems()->EntryCount(), 2);
  EXPECT_EQ(StoredCriteriaBytes(View->DataController()->Filter()), SavedFilter);
  EXPECT_FALSE(View->DataController()->Filter()->Active());
}

TEST_F(gwGridStoredPropertiesTest, BadStoredFilterValuesRaiseAndLeaveTheFilterAsItWas) {
  ApplyFilter(View, {"y"});
  ApplyFilter(View, {"x"});
  TgwDataFilterCriteria* Filter = View->DataController()->Filter();
  const std::vector<Byte> Before = StoredCriteriaBytes(Filter);
  Variant Good;
  View->ReadStoredProperty("Filter", Good);
  const String GoodText = Good.AsString();
  struct TCase {
    const char* Key;
    String Value;
    const char* Raises;
  };
  const TCase Cases[] = {
      {"Filter", GoodText.substr(0, GoodText.size() - 2) + "x0", "hex"},
      {"Filter", "Hex:00", "reader"},
      {"Filter", GoodText.substr(0, GoodText.size() - 6), "reader"},
      {"FilterActive", "yes", "boolean"},
      {"FilterMRUItemX", GoodText, "number"},
      {"FilterMRUItem", GoodText, "number"},
      {"FilterMRUItem0", "Hex:0g", "hex"},
  };
  for (const TCase& Case : Cases) {
    std::string Raised = "nothing";
    try {
      View->ApplyStoredProperty(Case.Key, Case.Value);
    } catch (const EgwHexStringConvertError&) {
      Raised = "hex";
    } catch (const EPropertyConvertError&) {
      Raised = "boolean";
    } catch (const EConvertError&) {
      Raised = "number";
    } catch (const Exception&) {
      Raised = "reader";
    }
    EXPECT_EQ(Raised, Case.Raises) << Case.Key << " " << Case.Value;
    EXPECT_EQ(StoredCriteriaBytes(Filter), Before) << Case.Key << " " << Case.Value;
    EXPECT_TRUE(Filter->Active());
    EXPECT_EQ(View->Filtering()->MRUItems()->EntryCount(), 2);
  }
}

TEST_F(gwGridStoredPropertiesTest, RestoredMRUFiltersKeepTheirOrderAndEmptyOnesGo) {
  ApplyFilter(View, {"x"});
  ApplyFilter(View, {"y"});
  ApplyFilter(View, {"z"});
  TStoredLayoutValues Layout = SaveStoredLayout(View);
  std::vector<String> Captions;
  for (Integer I = 0; I < 3; ++I)
    Captions.push_back(View->Filtering()->MRUItems()->Entry(I)->Caption());
  // An empty filter among them is not remembered.
  TMemoryStream EmptyStream;
  TgwDataFilterCriteria(View->DataController()).StoreToStream(&EmptyStream);
  Layout.View.Values.insert(Layout.View.Values.begin() + 2,
                            {"FilterMRUItem3", gwStreamToHexText(&EmptyStream)});
  delete View;

  View = NewTableViewWithColumns("TV");
  RestoreStoredLayout(View, Layout);
  TgwGridFilterMRUItems* Items = View->Filtering()->MRUItems();
  ASSERT_EQ(Items->EntryCount(), 3);
  for (Integer I = 0; I < 3; ++I)
    EXPECT_EQ(Items->Entry(I)->Caption(), Captions[size_t(I)]);
  // The filter applied now is the newest entry, which the drop-down leaves out.
  EXPECT_EQ(Items->VisibleCount(), 2);
}

// --- Summaries (gsoSummary): named by their places, created back by name ---------------------

class gwGridStoredSummariesTest : public gwGridStoredPropertiesTest {
protected:
  // Footer sums of D and counts of A, a default group count of B, and a
  // group linked to A whose item sums C.
  static void AddSummaries(TgwGridTableView* Target) {
    TgwDataSummary* Summary = Target->DataController()->Summary();
    Summary->FooterSummaryItems()->AddItem(Target->Columns(3), spFooter, skSum);
    Summary->FooterSummaryItems()->AddItem(Target->Columns(0), spFooter, skCount);
    Summary->DefaultGroupSummaryItems()->AddItem(Target->Columns(1), spGroup, skCount);
    TgwDataSummaryGroup* Group = Summary->SummaryGroups()->AppendGroup();
    Group->Links()->AppendLink()->SetLinkedItem(Target->Columns(0));
    Group->SummaryItems()->AddItem(Target->Columns(2), spGroup, skSum);
  }
  static std::vector<std::string> ChildNames(const TStoredLayoutValues& Layout) {
    std::vector<std::string> Names;
    for (const TStoredObjectValues& Child : Layout.Children)
      Names.push_back(Child.Name);
    return Names;
  }
  // Each summary object's column, by its stored name: "TVD", ...
  static std::vector<std::string> SummaryColumns(TgwGridTableView* Target) {
    std::vector<std::string> Columns;
    auto Add = [&](TObject* Linked) {
      Columns.push_back(Linked ? static_cast<TComponent*>(Linked)->Name() : String("-"));
    };
    TgwDataSummary* Summary = Target->DataController()->Summary();
    for (TgwDataSummaryItems* Items :
         {static_cast<TgwDataSummaryItems*>(Summary->FooterSummaryItems()),
          static_cast<TgwDataSummaryItems*>(Summary->DefaultGroupSummaryItems())})
      for (Integer I = 0; I < Items->Count(); ++I)
        Add(Items->ItemAt(I)->GetLinkedItem());
    for (Integer G = 0; G < Summary->SummaryGroups()->Count(); ++G) {
      TgwDataSummaryGroup* Group = Summary->SummaryGroups()->GroupAt(G);
      for (Integer I = 0; I < Group->SummaryItems()->Count(); ++I)
        Add(Group->SummaryItems()->ItemAt(I)->GetLinkedItem());
      for (Integer L = 0; L < Group->Links()->Count(); ++L)
        Add(Group->Links()->LinkAt(L)->GetLinkedItem());
    }
    return Columns;
  }
};

TEST_F(gwGridStoredSummariesTest, SummariesAreStoredByTheirPlacesAndComeBackOnTheirColumns) {
  AddSummaries(View);
  const std::vector<std::string> Items = {"TVA", "TVB", "TVC", "TVD"};
  EXPECT_EQ(ChildNames(SaveStoredLayout(View)), Items);
  View->SetStorageOptions(TgwGridStorageOptions{gsoFilter, gsoSummary});
  const TStoredLayoutValues Saved = SaveStoredLayout(View);
  std::vector<std::string> Expected = Items;
  for (const char* Name : {"FooterSummaryItem0", "FooterSummaryItem1", "DefaultGroupSummaryItem0",
                           "SummaryGroup0", "SummaryGroup0_Item0", "SummaryGroup0_Link0"})
    Expected.push_back(Name);
  EXPECT_EQ(ChildNames(Saved), Expected);
  const std::vector<std::string> Columns = SummaryColumns(View);
  ASSERT_EQ(Columns, (std::vector<std::string>{"TVD", "TVA", "TVB", "TVC", "TVA"}));
  delete View;

  // Without the option the names make nothing.
  View = NewTableViewWithColumns("TV");
  RestoreStoredLayout(View, Saved);
  EXPECT_EQ(SummaryColumns(View), std::vector<std::string>());
  delete View;

  View = NewTableViewWithColumns("TV");
  View->SetStorageOptions(TgwGridStorageOptions{gsoFilter, gsoSummary});
  RestoreStoredLayout(View, Saved);
  EXPECT_EQ(SummaryColumns(View), Columns);
  EXPECT_EQ(StoredLayoutText(SaveStoredLayout(View)), StoredLayoutText(Saved));
}

TEST_F(gwGridStoredSummariesTest, ANameMakesItsKindOfSummaryOnlyWhereItsGroupExists) {
  AddSummaries(View);
  View->SetStorageOptions(TgwGridStorageOptions{gsoSummary});
  TgwDataSummary* Summary = View->DataController()->Summary();
  TgwDataSummaryGroup* Group = Summary->SummaryGroups()->GroupAt(0);
  struct TCase {
    const char* Name;
    TCollection* GrowsBy1; // nil: nothing is made
  };
  const TCase Cases[] = {
      {"FooterSummaryItem7", Summary->FooterSummaryItems()},
      {"DefaultGroupSummaryItem", Summary->DefaultGroupSummaryItems()},
      {"SummaryGroup0_Item5", Group->SummaryItems()},
      {"SummaryGroup0_Link1", Group->Links()},
      {"SummaryGroup9", Summary->SummaryGroups()},
      {"SummaryGroup3_Item0", nullptr}, // no group 3
      {"SummaryGroupX_Item0", nullptr}, // no number
      {"SummaryGroup-1", nullptr},
      {"SummaryGroup", nullptr},
      {"Other", nullptr},
  };
  std::vector<TCollection*> All = {Summary->FooterSummaryItems(),
                                   Summary->DefaultGroupSummaryItems(), Group->SummaryItems(),
                                   Group->Links(), Summary->SummaryGroups()};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    std::vector<Integer> Before;
    for (TCollection* Collection : All)
      Before.push_back(Collection->Count());
    TObject* Made = View->CreateStoredChild(Case.Name, "TgwGridTableSummaryItem");
    EXPECT_EQ(Made != nullptr, Case.GrowsBy1 != nullptr);
    for (size_t I = 0; I < All.size(); ++I)
      EXPECT_EQ(All[I]->Count(), Before[I] + (All[I] == Case.GrowsBy1 ? 1 : 0));
    // What a name makes is listed under that kind's next name.
    if (Made) {
      IgwStoredObject* Stored = nullptr;
      ASSERT_TRUE(Supports(Made, Stored));
      String Name;
      Stored->StoredObjectName(Name);
      EXPECT_EQ(Name.substr(0, 12), std::string(Case.Name).substr(0, 12));
    }
  }
}

} // namespace
