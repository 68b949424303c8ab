#include "data/gwDataController.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/gwDataControllerInfo.h"
#include "data/gwDataField.h"
#include "data/gwDataFilter.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "data/gwDataSearch.h"
#include "data/gwDataSelection.h"
#include "data/gwDataStrs.h"
#include "data/gwDataSummary.h"
#include "data/gwDataUtils.h"
#include "data/gwFilterOperators.h"
#include "data/gwSortingBySummary.h"
#include "data/gwVariants.h"
#include "gwDataControllerFixture.h"

#include "platform/classes/Components.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Streams.h"
#include <functional>

namespace {

class DataControllerTest : public ::testing::Test {
protected:
  TDataUnits Units;
  TTestDataController C{nullptr};
  TNoticeRecorder Recorder{&C};

  // Items: 0 integer "I", 1 string "S", 2 float "F".
  void AddColumns() {
    C.AddItem(TgwIntegerValueType::Class());
    C.AddItem(TgwStringValueType::Class());
    C.AddItem(TgwFloatValueType::Class());
  }
  void Fill(std::initializer_list<std::tuple<Variant, Variant, Variant>> Rows) {
    C.LockChanges();
    C.SetStoredRecordCount(Integer(Rows.size()));
    Integer R = 0;
    for (const auto& [I, S, F] : Rows) {
      C.WriteCellValue(R, 0, I);
      C.WriteCellValue(R, 1, S);
      C.WriteCellValue(R, 2, F);
      ++R;
    }
    C.UnlockChanges();
    Recorder.Take();
  }
  std::vector<Integer> VisibleRecords() {
    std::vector<Integer> Result;
    for (Integer P = 0; P < C.GetVisibleRecordCount(); ++P)
      Result.push_back(C.GetVisibleRecordIndex(P));
    return Result;
  }
  // Rows as "g<level>:<record>" for group rows and "<record>" for data rows.
  std::vector<std::string> Rows() {
    std::vector<std::string> Result;
    for (Integer Row = 0; Row < C.VisibleRowTotal(); ++Row) {
      const TgwRowInfo Info = C.RowInfoAt(Row);
      Result.push_back(Info.Level < C.GroupingLevelCount()
                           ? "g" + std::to_string(Info.Level) + ":" +
                                 std::to_string(Info.RecordIndex)
                           : std::to_string(Info.RecordIndex));
    }
    return Result;
  }
  template <class F> std::string ErrorOf(F&& Action) {
    try {
      Action();
    } catch (const EgwInvalidDataControllerOperation& E) {
      return E.Message();
    }
    return "none";
  }
};

using Strings = std::vector<std::string>;
using Ints = std::vector<Integer>;

// --- Records, values and checks --------------------------------------------------------

TEST_F(DataControllerTest, ValuesRoundTripAndIndexesAreChecked) {
  AddColumns();
  Fill({{1, "a", 1.5}, {2, Null(), 2.5}});
  EXPECT_EQ(C.StoredRecordTotal(), 2);
  EXPECT_EQ(C.CellValue(0, 0).AsInteger(), 1);
  EXPECT_TRUE(VarIsNull(C.CellValue(1, 1)));
  EXPECT_EQ(ErrorOf([&] { C.CellValue(2, 0); }), "RecordIndex out of range");
  EXPECT_EQ(ErrorOf([&] { C.CellValue(0, 3); }), "ItemIndex out of range");
  EXPECT_EQ(ErrorOf([&] { C.InsertRecord(3); }), "RecordIndex out of range");
  EXPECT_EQ(ErrorOf([&] { C.LinkItem(C.Item(0)); }), "Item already exists");
  EXPECT_EQ(ErrorOf([&] { C.RowInfoAt(2); }), "RowIndex out of range");
  // The new-item record is readable although its index is negative.
  EXPECT_TRUE(VarIsNull(C.CellValue(C.GetNewItemRecordIndex(), 0)));
  EXPECT_EQ(C.InsertRecord(2), 2);
  EXPECT_EQ(C.StoredRecordTotal(), 3);
}

TEST_F(DataControllerTest, RecordCountChangesReportAddedAndDeleted) {
  AddColumns();
  Recorder.Take();
  C.SetStoredRecordCount(3);
  EXPECT_EQ(Recorder.Take(), (Strings{"data 2 -1 -1"}));
  C.SetStoredRecordCount(3);
  EXPECT_TRUE(Recorder.Take().empty());
  C.SetStoredRecordCount(-5);
  EXPECT_EQ(C.StoredRecordTotal(), 0);
  EXPECT_EQ(Recorder.Take(), (Strings{"data 3 -1 -1"}));
}

// --- Change notices --------------------------------------------------------------------

TEST_F(DataControllerTest, DataChangesMergeWithinALock) {
  AddColumns();
  Fill({{1, "a", 1.0}, {2, "b", 2.0}, {3, "c", 3.0}, {4, "d", 4.0}, {5, "e", 5.0}, {6, "f", 6.0}});
  struct Case {
    std::vector<std::tuple<TgwDataChangeKind, Integer, Integer>> Changes; // kind, item, record
    std::string Expected;
  };
  const Case Cases[] = {
      {{{dckValue, 0, 3}}, "data 0 0 3"},
      {{{dckValue, 0, 3}, {dckValue, 1, 3}}, "data 1 -1 3"},
      {{{dckValue, 0, 3}, {dckValue, 0, 4}}, "data 4 -1 -1"},
      // Once the whole data changed, a later single value does not narrow it.
      {{{dckValue, 0, 3}, {dckRecordsAdded, -1, -1}, {dckValue, 0, 5}}, "data 4 -1 -1"},
      // Nor does a value change narrow a record change.
      {{{dckRecord, -1, 3}, {dckValue, 1, 3}}, "data 1 -1 3"},
      {{{dckRecordsAdded, -1, -1}, {dckRecordsAdded, -1, -1}}, "data 2 -1 -1"},
      {{{dckRecordsAdded, -1, -1}, {dckRecordsDeleted, -1, -1}}, "data 4 -1 -1"},
  };
  for (const Case& Each : Cases) {
    C.LockChanges();
    for (const auto& [Kind, Item, Record] : Each.Changes)
      C.HandleDataChange(Kind, Item, Record);
    EXPECT_TRUE(Recorder.Notices.empty());
    C.UnlockChanges();
    EXPECT_EQ(Recorder.Take(), Strings{Each.Expected}) << Each.Expected;
  }
}

// What a data notice says about the rows: "kept" when only values of its
// record were written in place, "summaries" when summaries took them in.
struct TRowsKeptReader {
  std::vector<std::string> Notices;
  void Handle(TgwUpdateControlInfo* Info) {
    if (auto* D = dynamic_cast<TgwDataChangedInfo*>(Info))
      Notices.push_back(std::string(D->RowsKept ? "kept" : "all") +
                        (D->SummariesChanged ? " summaries" : ""));
  }
};

TEST_F(DataControllerTest, AWriteThatKeepsEveryRowInPlaceSaysSo) {
  AddColumns();
  Fill({{3, "c", 1.0}, {1, "a", 2.0}, {2, "b", 3.0}});
  struct Case {
    const char* Name;
    std::function<void()> Arrange;
    std::function<void()> Write;
    const char* Expected;
  };
  const Case Cases[] = {
      {"a plain value", [] {}, [&] { C.WriteCellValue(1, 1, "x"); }, "kept"},
      {"a text", [] {}, [&] { C.WriteCellText(1, 0, "7"); }, "kept"},
      {"an unsorted column of a sorted list", [&] { C.ChangeSortOrder(0, soAscending); },
       [&] { C.WriteCellValue(0, 1, "z"); }, "kept"},
      {"the sorted column", [&] { C.ChangeSortOrder(0, soAscending); },
       [&] { C.WriteCellValue(0, 0, 0); }, "all"},
      {"an ungrouped column of a grouped list", [&] { C.SetItemGroupIndex(1, 0); },
       [&] { C.WriteCellValue(0, 2, 9.0); }, "kept"},
      {"the grouped column", [&] { C.SetItemGroupIndex(1, 0); },
       [&] { C.WriteCellValue(0, 1, "a"); }, "all"},
      {"any column of a filtered list",
       [&] {
         C.Filter()->AppendCondition(nullptr, C.Item(0), fokGreater, 0, "");
         C.Filter()->SetActive(true);
       },
       [&] { C.WriteCellValue(0, 1, "q"); }, "all"},
      {"a summed column",
       [&] { C.Summary()->FooterSummaryItems()->AddItem(C.Item(2), spFooter, skSum); },
       [&] { C.WriteCellValue(0, 2, 5.0); }, "kept summaries"},
      {"two columns of one record under a lock", [] {},
       [&] {
         C.LockChanges();
         C.WriteCellValue(2, 1, "m");
         C.WriteCellValue(2, 2, 8.0);
         C.UnlockChanges();
       },
       "kept"},
      {"two records under a lock", [] {},
       [&] {
         C.LockChanges();
         C.WriteCellValue(0, 1, "m");
         C.WriteCellValue(2, 1, "n");
         C.UnlockChanges();
       },
       "all"},
      {"a value and a layout change under a lock", [] {},
       [&] {
         C.LockChanges();
         C.WriteCellValue(0, 1, "m");
         C.AddChanges(gwccLayout);
         C.UnlockChanges();
       },
       "all"},
      {"an edited record posted",
       [&] {
         C.FocusRow(1);
         C.PutEditingValue(1, "e");
       },
       [&] { C.Post(); }, "kept"},
      {"an edited record of a sorted list posted: it takes its place",
       [&] {
         C.ChangeSortOrder(0, soAscending);
         C.FocusRow(0);
         C.PutEditingValue(0, 9);
       },
       [&] { C.Post(); }, "all"},
      {"an edited record of a grouped list posted",
       [&] {
         C.SetItemGroupIndex(1, 0);
         C.FocusRow(1);
         C.PutEditingValue(2, 4.0);
       },
       [&] { C.Post(); }, "all"},
      {"an edited record of a filtered list posted: the filter takes it",
       [&] {
         C.Filter()->AppendCondition(nullptr, C.Item(0), fokGreater, 0, "");
         C.Filter()->SetActive(true);
         C.FocusRow(0);
         C.PutEditingValue(0, -1);
       },
       [&] { C.Post(); }, "all"},
      {"a new record posted",
       [&] {
         C.FocusRow(1);
         C.InsertNewRecord();
         C.PutEditingValue(0, 7);
       },
       [&] { C.Post(); }, "all"},
      {"a record added", [] {}, [&] { C.SetStoredRecordCount(4); }, "all"},
  };
  for (const Case& Each : Cases) {
    SCOPED_TRACE(Each.Name);
    C.ClearSorting(false);
    C.ClearGrouping();
    C.Filter()->DeleteAllItems();
    C.Summary()->FooterSummaryItems()->Clear();
    C.SetStoredRecordCount(3);
    Each.Arrange();
    TRowsKeptReader Reader;
    C.SetOnUpdateControl(TgwUpdateControlEvent(&Reader, &TRowsKeptReader::Handle));
    Each.Write();
    C.SetOnUpdateControl(TgwUpdateControlEvent(&Recorder, &TNoticeRecorder::Handle));
    EXPECT_EQ(Reader.Notices, Strings{Each.Expected});
  }
}

TEST_F(DataControllerTest, NoticeOrderAndLayoutOnly) {
  AddColumns();
  Fill({{1, "a", 1.0}, {2, "b", 2.0}});
  C.AddChanges(gwccLayout);
  EXPECT_EQ(Recorder.Take(), Strings{"layout"});
  C.AddChanges(gwccLayout | gwccData);
  EXPECT_EQ(Recorder.Take(), Strings{"data 4 -1 -1"});
  C.FocusRow(1);
  EXPECT_EQ(Recorder.Take(), (Strings{"row -1 1", "record -1 1"}));
  C.FocusRow(0);
  EXPECT_EQ(Recorder.Take(), (Strings{"row 1 0", "record 1 0"}));
  C.SetFocusedSelected(false);
  EXPECT_EQ(Recorder.Take(), (Strings{"selection 0"}));
}

TEST_F(DataControllerTest, ListenerLinksReadNilAfterTheControllerGoesAndAreFreed) {
  auto* Other = new TTestDataController(nullptr);
  TgwDataListenerLink* Link = gwAttachListenerLink(Other);
  TgwDataListenerLink* Kept = gwAttachListenerLink(Other);
  EXPECT_EQ(Other->ListenerLinkCount(), 2);
  gwDetachListenerLink(Kept);
  EXPECT_EQ(Other->ListenerLinkCount(), 1);
  delete Other;
  EXPECT_EQ(Link->Ref, nullptr);
  gwDetachListenerLink(Link); // freed, not leaked (the sanitizer build checks)
}

// --- Sorting ---------------------------------------------------------------------------

TEST_F(DataControllerTest, SortsBySeveralFieldsWithTiesInRecordOrder) {
  AddColumns();
  Fill({{2, "b", 1.0}, {1, "a", 2.0}, {2, "a", 3.0}, {1, "a", 4.0}, {Null(), "c", 5.0}});
  C.ChangeSortOrder(0, soAscending);
  EXPECT_EQ(VisibleRecords(), (Ints{4, 1, 3, 0, 2}));
  C.ChangeSortOrder(1, soDescending);
  EXPECT_EQ(VisibleRecords(), (Ints{4, 1, 3, 0, 2}));
  C.ChangeSortOrder(0, soDescending);
  EXPECT_EQ(VisibleRecords(), (Ints{0, 2, 1, 3, 4}));
  C.ChangeSortOrder(0, soNone);
  EXPECT_EQ(VisibleRecords(), (Ints{4, 0, 1, 2, 3}));
  EXPECT_EQ(C.GetSortingItemCount(), 1);
}

TEST_F(DataControllerTest, SortingInterfaceByItem) {
  AddColumns();
  Fill({{2, "b", 1.0}, {1, "a", 2.0}});
  C.ChangeSortOrder(0, soAscending);
  C.ChangeSortOrder(1, soDescending);
  EXPECT_EQ(C.GetSortingIndex(1), 1);
  C.SetItemSortOrder(1, 0); // moves to the front
  EXPECT_EQ(C.GetSortingItemIndex(0), 1);
  EXPECT_EQ(C.GetItemSortOrder(1), soDescending);
  C.SetItemGroupIndex(2, 0);
  EXPECT_EQ(C.GetItemSortOrder(2), soAscending); // from the grouping list
  EXPECT_TRUE(C.RefreshIfItemSorted(2));
  EXPECT_TRUE(C.RefreshIfItemSorted(-1));
  EXPECT_FALSE(C.RefreshIfItemSorted(0) && C.GetItemSortOrder(0) == soNone);
  std::vector<Variant> Values;
  C.GetGroupingValues(-1, Values);
  ASSERT_EQ(Values.size(), 1u);
  EXPECT_TRUE(VarIsNull(Values[0]));
  C.GetGroupingValues(1, Values);
  EXPECT_DOUBLE_EQ(Values[0].AsDouble(), 2.0);
  C.ClearSorting(true); // the grouped item keeps its order
  EXPECT_EQ(C.GetSortingItemCount(), 0);
  EXPECT_EQ(C.GetItemSortOrder(2), soAscending);
}

TEST_F(DataControllerTest, IncrementalFilterTextChanges) {
  AddColumns();
  Fill({{1, "apple", 0.0}, {2, "Banana", 0.0}, {3, "blue", 0.0}});
  EXPECT_FALSE(C.ApplyIncrementalFilterText("b")); // no field yet
  C.SetIncrementalFilter(1, "b");
  EXPECT_EQ(C.GetVisibleRecordCount(), 2);
  EXPECT_FALSE(C.ApplyIncrementalFilterText("b"));
  EXPECT_TRUE(C.ApplyIncrementalFilterText("bl"));
  EXPECT_EQ(C.GetVisibleRecordCount(), 1);
  EXPECT_EQ(C.GetIncrementalFilterText(), "bl");
}

TEST_F(DataControllerTest, FocusFollowsItsRecordAcrossASort) {
  AddColumns();
  Fill({{3, "c", 0.0}, {1, "a", 0.0}, {2, "b", 0.0}});
  C.FocusRow(0);
  Recorder.Take();
  C.ChangeSortOrder(0, soAscending);
  EXPECT_EQ(C.GetFocusedRecordIndex(), 0);
  EXPECT_EQ(C.GetFocusedRowIndex(), 2);
  C.SetOptions(C.Options() | dcoFocusTopRowAfterSorting);
  C.ChangeSortOrder(0, soDescending);
  EXPECT_EQ(C.GetFocusedRowIndex(), 0);
  EXPECT_EQ(C.GetFocusedRecordIndex(), 0);
}

TEST_F(DataControllerTest, ValueCompareOptionsForTexts) {
  C.AddItem(TgwStringValueType::Class());
  C.SetStoredRecordCount(3);
  C.WriteCellValue(0, 0, "b");
  C.WriteCellValue(1, 0, "B");
  C.WriteCellValue(2, 0, "a");
  C.ChangeSortOrder(0, soAscending);
  EXPECT_EQ(VisibleRecords(), (Ints{1, 2, 0})); // by code
  C.SetOptions(dcoCaseInsensitive);
  EXPECT_EQ(VisibleRecords(), (Ints{2, 0, 1})); // b and B equal: record order
}

TEST_F(DataControllerTest, OnCompareThatLeavesCompareAloneMakesAllEqual) {
  AddColumns();
  Fill({{3, "c", 0.0}, {1, "a", 0.0}, {2, "b", 0.0}});
  struct Handler {
    void Compare(TgwCustomDataController*, Integer, Integer, Integer, const Variant&,
                 const Variant&, Integer&) {}
  } H;
  C.SetOnCompare(TgwDataControllerCompareEvent(&H, &Handler::Compare));
  C.ChangeSortOrder(0, soDescending);
  EXPECT_EQ(VisibleRecords(), (Ints{0, 1, 2}));
}

TEST_F(DataControllerTest, QuicksortCopesWithAComparisonThatIsNotAnOrdering) {
  // Mixed variants (texts that are no numbers against numbers) compare -1
  // both ways; the sort must still end with every record exactly once.
  C.AddItem(TgwVariantValueType::Class());
  const Integer N = 200;
  C.SetStoredRecordCount(N);
  for (Integer R = 0; R < N; ++R)
    C.WriteCellValue(R, 0, R % 3 == 0 ? Variant("x" + std::to_string(R)) : Variant(R % 17));
  C.SetItemValueFlag(0, true);
  C.ChangeSortOrder(0, soAscending);
  Ints Seen = VisibleRecords();
  std::sort(Seen.begin(), Seen.end());
  for (Integer R = 0; R < N; ++R)
    ASSERT_EQ(Seen[size_t(R)], R);
}

// --- Grouping and expansion ------------------------------------------------------------

TEST_F(DataControllerTest, TwoLevelGroupsExpandAndCollapse) {
  AddColumns();
  Fill({{1, "x", 0.0}, {2, "y", 0.0}, {1, "y", 0.0}, {1, "x", 0.0}, {2, "y", 0.0}});
  C.SetItemGroupIndex(0, 0);
  C.SetItemGroupIndex(1, 1);
  EXPECT_EQ(C.GroupingLevelCount(), 2);
  EXPECT_EQ(Rows(), (Strings{"g0:0", "g0:1"}));
  C.ChangeRowExpanded(0, true);
  EXPECT_EQ(Rows(), (Strings{"g0:0", "g1:0", "g1:2", "g0:1"}));
  C.ChangeRowExpanded(1, true);
  EXPECT_EQ(Rows(), (Strings{"g0:0", "g1:0", "0", "3", "g1:2", "g0:1"}));
  C.ChangeRowExpanded(0, false);
  EXPECT_EQ(Rows(), (Strings{"g0:0", "g0:1"}));
  C.ExpandAllGroups();
  EXPECT_EQ(Rows(), (Strings{"g0:0", "g1:0", "0", "3", "g1:2", "2", "g0:1", "g1:1", "1", "4"}));
  C.CollapseAllGroups();
  EXPECT_EQ(C.VisibleRowTotal(), 2);
  const TgwDataGroups* Groups = C.Info()->DataGroups();
  EXPECT_EQ(Groups->ChildCount(-1), 2);
  EXPECT_EQ(Groups->ChildCount(0), 2);
  EXPECT_EQ(Groups->ChildGroupIndex(0, 2), -1);
  EXPECT_EQ(Groups->ChildCount(1), 2); // records of the deepest group 1 x: 0 and 3
}

TEST_F(DataControllerTest, ExpansionSurvivesARefreshAndFocusedRecordExpandsItsGroup) {
  AddColumns();
  Fill({{1, "a", 0.0}, {2, "b", 0.0}, {1, "c", 0.0}, {3, "d", 0.0}});
  C.SetItemGroupIndex(0, 0);
  C.ChangeRowExpanded(1, true); // group 2
  EXPECT_EQ(Rows(), (Strings{"g0:0", "g0:1", "1", "g0:3"}));
  C.WriteCellValue(3, 0, 4); // a grouped value: full rebuild
  EXPECT_EQ(Rows(), (Strings{"g0:0", "g0:1", "1", "g0:3"}));
  C.FocusRecord(2);
  EXPECT_EQ(Rows(), (Strings{"g0:0", "0", "2", "g0:1", "1", "g0:3"}));
  EXPECT_EQ(C.GetFocusedRowIndex(), 2);
}

TEST_F(DataControllerTest, GroupingPlacesAndMovesLevels) {
  AddColumns();
  TgwGroupingFieldList& G = *C.Info()->GroupingFieldList();
  TgwCustomDataField* F0 = C.Fields()->FieldAt(0);
  TgwCustomDataField* F1 = C.Fields()->FieldAt(1);
  G.PlaceField(F0, 5);
  G.PlaceField(F1, 0);
  EXPECT_EQ(G.LevelOfField(F1), 0);
  G.PlaceField(F1, 9);
  EXPECT_EQ(G.LevelOfField(F1), 1);
  G.ApplySortOrder(F0, soNone);
  EXPECT_EQ(G.OrderOfField(F0), soAscending);
}

// --- Notifier --------------------------------------------------------------------------

class TRecordingField : public TgwCustomDataField {
  GW_CLASS(TRecordingField, TgwCustomDataField)

public:
  using TgwCustomDataField::TgwCustomDataField;
  void ComponentRemoved(TComponent* Component) override { Removed.push_back(Component); }
  std::vector<TComponent*> Removed;
};

GW_DEFINE_CLASS(TRecordingField) {}

class TRecordingController : public TTestDataController {
public:
  using TTestDataController::TTestDataController;
  TgwCustomDataFieldClass DataFieldClass() const override {
    return TgwCustomDataFieldClass(TRecordingField::StaticClass());
  }
};

TEST(DataControllerNotifier, EveryFieldHearsOfARemovedComponentUntilTheControllerGoes) {
  TDataUnits Units;
  auto C = std::make_unique<TRecordingController>(nullptr);
  C->AddItem(TgwIntegerValueType::Class());
  C->AddItem(TgwStringValueType::Class());
  auto* First = static_cast<TRecordingField*>(C->Fields()->FieldAt(0));
  auto* Second = static_cast<TRecordingField*>(C->Fields()->FieldAt(1));
  auto* Watched = new TComponent(nullptr);
  Watched->FreeNotification(First->ControllerNotifier());
  delete Watched;
  EXPECT_EQ(First->Removed, std::vector<TComponent*>{Watched});
  EXPECT_EQ(Second->Removed, std::vector<TComponent*>{Watched});
  // A component that outlives the controller no longer reaches it.
  auto Late = std::make_unique<TComponent>(nullptr);
  Late->FreeNotification(C->Notifier());
  C.reset();
  Late.reset();
}

// --- Summaries -------------------------------------------------------------------------

TEST_F(DataControllerTest, FooterSummariesWithNulls) {
  AddColumns();
  Fill({{1, "b", 0.0}, {Null(), "a", 0.0}, {2, "c", 0.0}});
  TgwDataSummaryItems* Footer = C.Summary()->FooterSummaryItems();
  Footer->AddItem(C.Item(0), spFooter, skSum);
  Footer->AddItem(C.Item(0), spFooter, skCount);
  Footer->AddItem(C.Item(0), spFooter, skAverage);
  Footer->AddItem(C.Item(0), spFooter, skMin);
  Footer->AddItem(C.Item(1), spFooter, skMax);
  TgwDataSummary* S = C.Summary();
  EXPECT_EQ(S->FooterSummaryValue(0).AsInteger(), 3);
  EXPECT_EQ(S->FooterSummaryValue(1).AsInteger(), 3);
  EXPECT_DOUBLE_EQ(S->FooterSummaryValue(2).AsDouble(), 1.0);
  EXPECT_EQ(S->FooterSummaryValue(3).AsInteger(), 1);
  EXPECT_EQ(S->FooterSummaryValue(4).AsString(), "c");
  // A maximum over texts is shown as its text, not passed to the number format.
  EXPECT_EQ(S->FooterSummaryText(4), "c");
  EXPECT_EQ(S->FooterSummaryText(0), "3.00");
  EXPECT_EQ(S->FooterSummaryText(1), "3");
  S->SetOptions({soNullIgnore});
  EXPECT_EQ(S->FooterSummaryValue(1).AsInteger(), 2);
  EXPECT_DOUBLE_EQ(S->FooterSummaryValue(2).AsDouble(), 1.5);
  C.WriteCellValue(0, 0, 10);
  EXPECT_EQ(S->FooterSummaryValue(0).AsInteger(), 12);
}

TEST_F(DataControllerTest, SumOverNullsAndBooleanMaximum) {
  C.AddItem(TgwIntegerValueType::Class());
  C.AddItem(TgwBooleanValueType::Class());
  C.SetStoredRecordCount(2);
  C.WriteCellValue(0, 1, true);
  C.WriteCellValue(1, 1, false);
  TgwDataSummaryItems* Footer = C.Summary()->FooterSummaryItems();
  Footer->AddItem(C.Item(0), spFooter, skSum);
  Footer->AddItem(C.Item(1), spFooter, skMax);
  EXPECT_EQ(C.Summary()->FooterSummaryValue(0).AsInteger(), 0);
  EXPECT_EQ(C.Summary()->FooterSummaryText(1), VarToStr(Variant(true)));
  C.Summary()->SetOptions({soNullIgnore});
  EXPECT_TRUE(VarIsNull(C.Summary()->FooterSummaryValue(0)));
  EXPECT_EQ(C.Summary()->FooterSummaryText(0), "");
}

TEST_F(DataControllerTest, GroupSummariesAndTheirRowText) {
  AddColumns();
  Fill({{1, "a", 0.0}, {2, "b", 0.0}, {1, "c", 0.0}, {1, "d", 0.0}});
  TgwDataSummaryItems* Group = C.Summary()->DefaultGroupSummaryItems();
  Group->AddItem(C.Item(0), spGroup, skSum);
  Group->AddItem(nullptr, spGroup, skCount);
  C.SetItemGroupIndex(0, 0);
  EXPECT_EQ(C.Summary()->GroupRowSummaryText(0), "(SUM=3.00, COUNT=3)");
  EXPECT_EQ(C.Summary()->GroupRowSummaryText(1), "(SUM=2.00, COUNT=1)");
  EXPECT_EQ(C.Summary()->GroupFooterSummaryText(1, 0, 0), "2.00");
}

TEST_F(DataControllerTest, ASummaryGroupServesTheLevelOfItsLinkedItem) {
  AddColumns();
  Fill({{1, "a", 1.0}, {2, "a", 2.0}, {1, "b", 4.0}});
  TgwDataSummary* S = C.Summary();
  S->DefaultGroupSummaryItems()->AddItem(nullptr, spGroup, skCount);
  TgwDataSummaryGroup* Group = S->SummaryGroups()->AppendGroup();
  Group->Links()->AppendLink()->SetLinkedItem(C.Item(1));
  Group->SummaryItems()->AddItem(C.Item(2), spGroup, skMax);
  C.SetItemGroupIndex(0, 0);
  C.SetItemGroupIndex(1, 1);
  EXPECT_EQ(S->GroupItemsOfLevel(0), S->DefaultGroupSummaryItems());
  EXPECT_EQ(S->GroupItemsOfLevel(1), Group->SummaryItems());
  EXPECT_EQ(S->GroupItemsOfLevel(2), nullptr);
  EXPECT_EQ(S->GroupRowSummaryText(0), "(COUNT=2)");
  C.ChangeRowExpanded(0, true);
  EXPECT_EQ(S->GroupRowSummaryText(1), "(MAX=1.00)");
  EXPECT_EQ(S->GroupRowSummaryText(2), "(MAX=4.00)");
  // An item belongs to one summary group at most.
  TgwDataSummaryGroup* Second = S->SummaryGroups()->AppendGroup();
  Second->Links()->AppendLink()->SetLinkedItem(C.Item(1));
  EXPECT_EQ(Group->Links()->LinkAt(0)->Field(), nullptr);
  EXPECT_EQ(S->GroupItemsOfLevel(1), Second->SummaryItems());
}

TEST_F(DataControllerTest, SummaryItemPropertiesByItemIndex) {
  AddColumns();
  TgwDataSummaryItems* Footer = C.Summary()->FooterSummaryItems();
  Footer->WriteItemKind(2, spFooter, skSum);
  ASSERT_EQ(Footer->Count(), 1);
  EXPECT_EQ(Footer->ReadItemKind(2, spFooter), skSum);
  Footer->WriteItemFormat(2, spFooter, "0.0");
  EXPECT_EQ(Footer->ReadItemFormat(2, spFooter), "0.0");
  Footer->WriteItemKind(2, spFooter, skNone);
  EXPECT_EQ(Footer->Count(), 1); // the format keeps it
  Footer->WriteItemFormat(2, spFooter, "");
  EXPECT_EQ(Footer->Count(), 0);
  Footer->WriteItemFormat(1, spFooter, ""); // a default on no item adds none
  EXPECT_EQ(Footer->Count(), 0);
}

TEST_F(DataControllerTest, SummaryPropertiesAtTheirDefaults) {
  const TgwDataSummaryItems* Footer = C.Summary()->FooterSummaryItems();
  struct TCase {
    Integer Which;
    const char* Format;
    TgwSummaryKind Kind;
    bool Sorted;
    bool Default;
  };
  for (const TCase& T : {TCase{7, "", skNone, false, true}, TCase{7, "0", skNone, false, false},
                         TCase{6, "0", skNone, false, true}, TCase{1, "", skSum, true, true},
                         TCase{2, "", skSum, false, false}, TCase{4, "", skNone, true, false},
                         TCase{0, "0", skMax, true, true}})
    EXPECT_EQ(Footer->PropertiesAreDefault(T.Which, T.Format, T.Kind, T.Sorted), T.Default)
        << T.Which << " " << T.Format;
}

TEST_F(DataControllerTest, AnotherSummarysMatchingCollectionsAndEvents) {
  TTestDataController Other(nullptr);
  TgwDataSummary* S = C.Summary();
  TgwDataSummary* O = Other.Summary();
  S->SummaryGroups()->AppendGroup();
  S->SummaryGroups()->AppendGroup();
  O->SummaryGroups()->AppendGroup();
  EXPECT_EQ(S->MatchingItemsOf(O, S->FooterSummaryItems()), O->FooterSummaryItems());
  EXPECT_EQ(S->MatchingItemsOf(O, S->DefaultGroupSummaryItems()), O->DefaultGroupSummaryItems());
  EXPECT_EQ(S->MatchingItemsOf(O, S->SummaryGroups()->GroupAt(0)->SummaryItems()),
            O->SummaryGroups()->GroupAt(0)->SummaryItems());
  EXPECT_EQ(S->MatchingItemsOf(O, S->SummaryGroups()->GroupAt(1)->SummaryItems()), nullptr);
  EXPECT_EQ(S->MatchingItemsOf(O, O->FooterSummaryItems()), nullptr);

  Integer Calls = 0;
  struct THandler {
    Integer* Calls;
    void Summary(TgwDataSummaryItems*, const TgwSummaryEventArguments&,
                 TgwSummaryEventOutArguments&) {
      ++*Calls;
    }
    void After(TgwDataSummary*) { ++*Calls; }
  } Handler{&Calls};
  S->FooterSummaryItems()->SetOnSummary(TgwSummaryEvent(&Handler, &THandler::Summary));
  S->SetOnAfterSummary(TgwAfterSummaryEvent(&Handler, &THandler::After));
  O->FooterSummaryItems()->CopyEvents(S->FooterSummaryItems());
  O->CopyEventsFrom(S);
  EXPECT_TRUE(O->FooterSummaryItems()->OnSummary().Assigned());
  EXPECT_TRUE(O->OnAfterSummary().Assigned());
}

TEST_F(DataControllerTest, DefaultFormatsByValueClass) {
  TgwDataSummaryItems* Footer = C.Summary()->FooterSummaryItems();
  TgwDataSummaryItems* Group = C.Summary()->DefaultGroupSummaryItems();
  EXPECT_EQ(Group->GetDefaultFormat(0, skSum, false), "SUM=0.00;SUM=-0.00");
  EXPECT_EQ(Footer->GetDefaultFormat(0, skCount, true), "0");
  EXPECT_EQ(Footer->GetDefaultFormat(2, skMin, true), "MIN=");
  EXPECT_EQ(Footer->GetDefaultFormat(2, skSum, true), "");
  EXPECT_EQ(Footer->GetDefaultFormat(0, skNone, true), "");
  const String Currency = gwCurrencyFormatString();
  EXPECT_EQ(Footer->GetDefaultFormat(1, skSum, true), Currency + ";-" + Currency);
  EXPECT_EQ(Group->GetDefaultFormat(1, skAverage, false), "AVG=" + Currency + ";AVG=-" + Currency);
  AddColumns();
  C.AddItem(TgwDateTimeValueType::Class());
  C.SetStoredRecordCount(2);
  C.WriteCellValue(0, 3, Variant::FromDate(TDateTime(45000.0)));
  C.WriteCellValue(1, 3, Variant::FromDate(TDateTime(45002.0)));
  Footer->AddItem(C.Item(3), spFooter, skMax);
  Footer->AddItem(C.Item(3), spFooter, skAverage);
  EXPECT_EQ(C.Summary()->FooterSummaryText(0), "MAX=" + DateToStr(TDateTime(45002.0)));
  EXPECT_EQ(VarType(C.Summary()->FooterSummaryValue(1)), varDate);
  EXPECT_EQ(C.Summary()->FooterSummaryText(1), "AVG=" + DateToStr(TDateTime(45001.0)));
}

// Present-day dates add up past the last valid day after about seventy records;
// every recalculation that re-sums must still give the dates' average.
TEST_F(DataControllerTest, DateSummariesOfManyRecordsNeverRaise) {
  C.AddItem(TgwIntegerValueType::Class());
  C.AddItem(TgwDateTimeValueType::Class());
  const Integer Count = 200;
  C.SetStoredRecordCount(Count);
  for (Integer R = 0; R < Count; ++R) {
    C.WriteCellValue(R, 0, R % 2);
    C.WriteCellValue(R, 1, Variant::FromDate(TDateTime(45000.0 + R)));
  }
  TgwDataSummary* S = C.Summary();
  TgwDataSummaryItems* Footer = S->FooterSummaryItems();
  Footer->AddItem(C.Item(1), spFooter, skAverage);
  Footer->AddItem(C.Item(1), spFooter, skMin);
  Footer->AddItem(C.Item(1), spFooter, skMax);
  Footer->AddItem(C.Item(1), spFooter, skSum);
  S->DefaultGroupSummaryItems()->AddItem(C.Item(1), spGroup, skAverage);
  const auto ExpectAverages = [&](Double All, Double Even, Double Odd) {
    const Variant Average = S->FooterSummaryValue(0);
    EXPECT_EQ(VarType(Average), varDate);
    EXPECT_DOUBLE_EQ(Average.AsDouble(), All);
    if (C.GetItemGroupIndex(0) < 0) return;
    EXPECT_EQ(S->GroupRowSummaryText(0), "(AVG=" + DateToStr(TDateTime(Even)) + ")");
    EXPECT_EQ(S->GroupRowSummaryText(1), "(AVG=" + DateToStr(TDateTime(Odd)) + ")");
  };
  ExpectAverages(45099.5, 0, 0);
  EXPECT_EQ(S->FooterSummaryText(0), "AVG=" + DateTimeToStr(TDateTime(45099.5)));
  EXPECT_EQ(S->FooterSummaryText(1), "MIN=" + DateToStr(TDateTime(45000.0)));
  EXPECT_EQ(S->FooterSummaryText(2), "MAX=" + DateToStr(TDateTime(45000.0 + Count - 1)));
  // A sum of dates past the last valid day is the plain number of days.
  EXPECT_EQ(VarType(S->FooterSummaryValue(3)), varDouble);
  EXPECT_DOUBLE_EQ(S->FooterSummaryValue(3).AsDouble(), 45099.5 * Count);
  C.SetItemGroupIndex(0, 0);
  ExpectAverages(45099.5, 45099.0, 45100.0);
  C.ChangeSortOrder(1, soDescending);
  ExpectAverages(45099.5, 45099.0, 45100.0);
  C.WriteCellValue(0, 1, Variant::FromDate(TDateTime(45200.0)));
  ExpectAverages(45100.5, 45101.0, 45100.0);
  C.SetStoredRecordCount(Count + 1);
  C.WriteCellValue(Count, 0, 1);
  C.WriteCellValue(Count, 1, Variant::FromDate(TDateTime(45201.0)));
  ExpectAverages(45101.0, 45101.0, 45101.0);
}

TEST_F(DataControllerTest, AssigningAControllerCopiesOptionsFilterAndSummary) {
  AddColumns();
  Fill({{1, "a", 1.0}, {5, "b", 2.0}});
  C.SetOptions(dcoCaseInsensitive);
  C.Summary()->FooterSummaryItems()->AddItem(C.Item(2), spFooter, skSum, "0.0");
  C.Filter()->AppendCondition(nullptr, C.Item(0), fokGreater, 2, "");
  C.Filter()->SetActive(true);
  TTestDataController Copy(nullptr);
  Copy.AddItem(TgwIntegerValueType::Class());
  Copy.AddItem(TgwStringValueType::Class());
  Copy.AddItem(TgwFloatValueType::Class());
  Copy.SetStoredRecordCount(3);
  for (Integer R = 0; R < 3; ++R) {
    Copy.WriteCellValue(R, 0, R * 2);
    Copy.WriteCellValue(R, 2, 10.0);
  }
  Copy.Assign(&C);
  EXPECT_EQ(Copy.Options(), dcoCaseInsensitive);
  ASSERT_EQ(Copy.Summary()->FooterSummaryItems()->Count(), 1);
  EXPECT_EQ(Copy.Summary()->FooterSummaryItems()->ItemAt(0)->GetLinkedItem(), Copy.Item(2));
  EXPECT_EQ(Copy.GetVisibleRecordCount(), 1); // only 4 passes "greater than 2"
  EXPECT_EQ(Copy.Summary()->FooterSummaryText(0), "10.0");
}

TEST_F(DataControllerTest, OneSortedItemPerGroupCollection) {
  AddColumns();
  TgwDataSummaryItems* Group = C.Summary()->DefaultGroupSummaryItems();
  TgwDataSummaryItem* First = Group->AddItem(C.Item(0), spGroup, skSum);
  TgwDataSummaryItem* Second = Group->AddItem(C.Item(2), spGroup, skMax);
  First->SetSorted(true);
  Second->SetSorted(true);
  EXPECT_FALSE(First->Sorted());
  EXPECT_EQ(Group->SortingSummaryItem(), Second);
  // A sorting-by-summary item of the controller decides instead.
  C.SetSortingBySummaryItem(0);
  EXPECT_EQ(Group->SortingSummaryItem(), First);
  First->SetSorted(true); // ignored while the controller names one
  EXPECT_FALSE(First->Sorted());
}

TEST_F(DataControllerTest, SummaryOptionsKeepOneSelectionKind) {
  TgwDataSummary* S = C.Summary();
  S->SetOptions({soSelectedRecords});
  S->SetOptions({soSelectedRecords, soMultipleSelectedRecords});
  EXPECT_EQ(S->Options(), TgwSummaryOptions{soMultipleSelectedRecords});
  S->SetOptions({soSelectedRecords, soMultipleSelectedRecords});
  EXPECT_EQ(S->Options(), TgwSummaryOptions{soSelectedRecords});
}

// Orders the top-level groups by their sorting summary value, descending,
// moving each group with its descendants.
class TTopGroupsBySum : public TgwSortingBySummaryEngine {
  GW_CLASS(TTopGroupsBySum, TgwSortingBySummaryEngine)

public:
  using TgwSortingBySummaryEngine::TgwSortingBySummaryEngine;
  void SortGroupRows() override {
    TgwDataGroups* Groups = Info()->DataGroups();
    TgwDataSummaryItems* Items = OwningController()->Summary()->GroupItemsOfLevel(0);
    const Integer Sorting = Items->SortingSummaryItem()->Index();
    std::vector<std::vector<std::unique_ptr<TgwDataGroupInfo>>> Blocks;
    for (Integer G = 0; G < Groups->GetGroupCount(); ++G) {
      if (Groups->GetGroupInfo(G)->Level == 0) Blocks.emplace_back();
      Blocks.back().push_back(Groups->TakeGroupInfo(G));
    }
    std::stable_sort(Blocks.begin(), Blocks.end(), [&](const auto& A, const auto& B) {
      return gwCompareVariants(VarArrayGet(A[0]->SummaryValues, Sorting),
                               VarArrayGet(B[0]->SummaryValues, Sorting)) > 0;
    });
    Integer Index = 0;
    for (auto& Block : Blocks) {
      const Integer Start = Index;
      for (auto& Info : Block)
        Groups->PutGroupInfo(Index++, std::move(Info));
      TgwDataGroupInfo* Top = Groups->GetGroupInfo(Start);
      if (!Groups->IsDeepest(Top)) {
        Top->First = Start + 1;
        Top->Last = Index - 1;
      }
    }
    Groups->LinkGroupLevels();
  }
};

} // namespace

GW_DEFINE_CLASS(TTopGroupsBySum) {}

namespace {

class TSortingBySummaryController : public TTestDataController {
public:
  using TTestDataController::TTestDataController;
  TgwSortingBySummaryEngineClass GetSortingBySummaryEngineClass() const override {
    return TgwSortingBySummaryEngineClass(TTopGroupsBySum::StaticClass());
  }
};

TEST_F(DataControllerTest, GroupsSortedBySumOnlyWithAnEngine) {
  for (const bool WithEngine : {false, true}) {
    std::unique_ptr<TTestDataController> D(WithEngine ? new TSortingBySummaryController(nullptr)
                                                      : new TTestDataController(nullptr));
    D->AddItem(TgwIntegerValueType::Class());
    D->AddItem(TgwIntegerValueType::Class());
    D->SetStoredRecordCount(5);
    const Integer Keys[] = {1, 2, 3, 2, 1}, Values[] = {1, 10, 5, 10, 2};
    for (Integer R = 0; R < 5; ++R) {
      D->WriteCellValue(R, 0, Keys[R]);
      D->WriteCellValue(R, 1, Values[R]);
    }
    D->Summary()->DefaultGroupSummaryItems()->AddItem(D->Item(1), spGroup, skSum);
    D->SetItemGroupIndex(0, 0);
    D->Summary()->DefaultGroupSummaryItems()->ItemAt(0)->SetSorted(true);
    std::vector<Integer> Firsts;
    for (Integer Row = 0; Row < D->VisibleRowTotal(); ++Row)
      Firsts.push_back(D->CellValue(D->RowInfoAt(Row).RecordIndex, 0).AsInteger());
    EXPECT_EQ(Firsts, WithEngine ? (Ints{2, 3, 1}) : (Ints{1, 2, 3}));
    D->ChangeRowExpanded(0, true);
    EXPECT_EQ(D->RowInfoAt(1).Level, 1);
  }
}

// --- Focus, navigation and selection ---------------------------------------------------

TEST_F(DataControllerTest, NavigationClampsAndAnswersBounds) {
  AddColumns();
  EXPECT_TRUE(C.IsFirstRowFocused());
  EXPECT_TRUE(C.IsLastRowFocused());
  Fill({{1, "a", 0.0}, {2, "b", 0.0}, {3, "c", 0.0}});
  C.FocusRow(3 + 5);
  EXPECT_EQ(C.GetFocusedRowIndex(), 2);
  C.FocusRow(-7);
  EXPECT_EQ(C.GetFocusedRowIndex(), -1);
  C.FocusFirstRow();
  C.GoToPrior();
  EXPECT_EQ(C.GetFocusedRowIndex(), 0);
  C.MoveFocusBy(2);
  EXPECT_TRUE(C.IsLastRowFocused());
  C.MoveFocusBy(-100);
  EXPECT_EQ(C.GetFocusedRowIndex(), 0);
  C.FocusNextRow();
  EXPECT_EQ(C.GetFocusedRowIndex(), 1);
}

TEST_F(DataControllerTest, SelectionInSingleAndMultiSelectMode) {
  AddColumns();
  Fill({{1, "a", 0.0}, {2, "b", 0.0}, {3, "c", 0.0}, {4, "d", 0.0}, {5, "e", 0.0}, {6, "f", 0.0}});
  C.FocusRow(1);
  EXPECT_EQ(C.GetSelectedCount(), 1);
  C.SetFocusedSelected(false);
  EXPECT_EQ(C.GetSelectedCount(), 0);
  C.SwitchMultiSelection(true);
  EXPECT_EQ(C.GetSelectedCount(), 1);
  C.SelectRows(5, 2);
  EXPECT_EQ(C.GetSelectedCount(), 5);
  EXPECT_TRUE(C.IsRowSelected(2));
  C.ClearSelection();
  C.SelectFromAnchor(3, false); // no anchor: nothing
  EXPECT_EQ(C.GetSelectedCount(), 0);
  C.SetSelectionAnchor(1);
  C.SelectFromAnchor(3, false);
  EXPECT_EQ(C.GetSelectedCount(), 3);
  EXPECT_EQ(ErrorOf([&] { C.SetSelectionAnchor(6); }), "RowIndex out of range");
  C.SetRowSelected(1, false); // the anchor's entry goes, and the anchor with it
  EXPECT_FALSE(C.HasSelectionAnchor());
  C.SelectAll();
  EXPECT_EQ(C.GetSelectedCount(), 6);
}

TEST_F(DataControllerTest, ValidatingTheSelectionKeepsGroupRowEntries) {
  AddColumns();
  Fill({{1, "a", 0.0}, {2, "b", 0.0}});
  C.SetItemGroupIndex(0, 0);
  C.SetItemGroupIndex(1, 1);
  C.SwitchMultiSelection(true);
  C.SetRowSelected(1, true); // the level-0 group of value 2: group index 2
  C.ChangeRowExpanded(0, true);
  C.SetRowSelected(1, true); // the level-1 group "a": group index 1
  C.ChangeRowExpanded(1, true);
  C.SetRowSelected(2, true); // the data row of record 0
  TgwDataSelection* Selection = C.Info()->Selection();
  ASSERT_EQ(Selection->Count(), 3);
  ASSERT_EQ(Selection->IndexOfGroupEntry(2), 2);
  // Two records: a group index of 2 is no stale record index.
  C.Info()->ValidateSelection();
  EXPECT_EQ(Selection->Count(), 3);
  EXPECT_GE(Selection->IndexOfGroupEntry(2), 0);
  Selection->InsertEntry(-1, 9, 5, 2); // a data-row entry of a record that is gone
  C.Info()->ValidateSelection();
  EXPECT_EQ(Selection->Count(), 3);
}

TEST_F(DataControllerTest, SelectedGroupRowsFollowTheirGroupAcrossARefresh) {
  AddColumns();
  Fill({{2, "a", 0.0}, {1, "b", 0.0}, {2, "c", 0.0}, {3, "d", 0.0}});
  C.SetItemGroupIndex(0, 0);
  C.SwitchMultiSelection(true);
  C.ClearSelection();
  C.ChangeRowExpanded(1, true); // group 2: rows 1 (group), 2 and 3 (records 0 and 2)
  C.SetRowSelected(1, true);    // the group row of 2
  C.SetRowSelected(4, true);    // the group row of 3
  C.WriteCellValue(1, 0, 4);    // group 1 goes: the rows below move up
  EXPECT_EQ(C.GetSelectedCount(), 2);
  std::vector<Integer> Values;
  for (Integer I = 0; I < C.GetSelectedCount(); ++I) {
    const TgwRowInfo Info = C.RowInfoAt(C.GetSelectedRowIndex(I));
    EXPECT_EQ(Info.Level, 0);
    Values.push_back(C.CellValue(Info.RecordIndex, 0).AsInteger());
  }
  EXPECT_EQ(Values, (Ints{2, 3}));
  C.SetRowSelected(1, true); // the data row of record 0
  C.ChangeRowExpanded(0, false);
  C.Refresh();
  // Collapsed: the data row is hidden and leaves the selection.
  for (Integer I = 0; I < C.GetSelectedCount(); ++I)
    EXPECT_LT(C.RowInfoAt(C.GetSelectedRowIndex(I)).Level, 1);
}

TEST_F(DataControllerTest, FilteringOutASelectedRecordDropsItsEntry) {
  AddColumns();
  Fill({{1, "apple", 0.0}, {2, "banana", 0.0}, {3, "blue", 0.0}});
  C.SwitchMultiSelection(true);
  C.SetRowSelected(0, true);
  C.SetRowSelected(1, true);
  EXPECT_EQ(C.SetIncrementalFilter(1, "b"), 1);
  EXPECT_EQ(VisibleRecords(), (Ints{1, 2}));
  EXPECT_EQ(C.GetSelectedCount(), 1);
  EXPECT_EQ(C.SetIncrementalFilter(1, "z"), -1);
  EXPECT_EQ(C.GetVisibleRecordCount(), 0);
  C.ClearIncrementalFilter();
  EXPECT_EQ(C.GetVisibleRecordCount(), 3);
}

// --- Editing ---------------------------------------------------------------------------

TEST_F(DataControllerTest, EditPostAndCancelRestoreValues) {
  AddColumns();
  Fill({{1, "a", 0.0}, {2, "b", 0.0}});
  C.FocusRow(0);
  EXPECT_TRUE(C.PutEditingValue(0, 10));
  EXPECT_EQ(C.GetEditingState() & (gwesEditing | gwesModified), gwesEditing | gwesModified);
  C.Cancel();
  EXPECT_EQ(C.CellValue(0, 0).AsInteger(), 1);
  EXPECT_EQ(C.GetEditingState(), 0);
  EXPECT_TRUE(C.PutEditingValue(0, 10));
  C.Post();
  EXPECT_EQ(C.CellValue(0, 0).AsInteger(), 10);
  EXPECT_FALSE(C.IsEditingRecord());
}

TEST_F(DataControllerTest, EditedSortedRowKeepsItsPlaceUntilPosted) {
  AddColumns();
  Fill({{1, "a", 0.0}, {2, "b", 0.0}, {3, "c", 0.0}});
  C.ChangeSortOrder(0, soAscending);
  C.FocusRow(0);
  C.PutEditingValue(0, 9);
  EXPECT_EQ(VisibleRecords(), (Ints{0, 1, 2}));
  C.Post();
  EXPECT_EQ(VisibleRecords(), (Ints{1, 2, 0}));
  EXPECT_EQ(C.GetFocusedRecordIndex(), 0);
}

TEST_F(DataControllerTest, AListenerThatFreesTheControllerDuringPost) {
  auto* Doomed = new TTestDataController(nullptr);
  Doomed->AddItem(TgwIntegerValueType::Class());
  Doomed->SetStoredRecordCount(2);
  Doomed->FocusRow(0);
  struct Killer {
    TTestDataController* Victim;
    void Changed(TObject*) { delete std::exchange(Victim, nullptr); }
  } K{Doomed};
  Doomed->PutEditingValue(0, 5);
  Doomed->AddDataChangedListener(TNotifyEvent(&K, &Killer::Changed), nullptr);
  Doomed->Post(); // the sanitizer build shows any touch of the freed controller
  EXPECT_EQ(K.Victim, nullptr);
}

TEST_F(DataControllerTest, AppendInsertAndAnUnmodifiedNewRecord) {
  AddColumns();
  Fill({{1, "a", 0.0}, {2, "b", 0.0}});
  C.Append();
  EXPECT_EQ(C.StoredRecordTotal(), 3);
  EXPECT_EQ(C.GetEditingState() & gwesInserting, gwesInserting);
  C.Post(); // never modified: cancelled
  EXPECT_EQ(C.StoredRecordTotal(), 2);
  Recorder.Take();
  C.FocusRow(1);
  C.InsertNewRecord();
  EXPECT_EQ(C.StoredRecordTotal(), 3);
  C.PutEditingValue(0, 7);
  C.Post();
  EXPECT_EQ(C.CellValue(1, 0).AsInteger(), 7);
  EXPECT_EQ(C.CellValue(2, 0).AsInteger(), 2);
}

TEST_F(DataControllerTest, AppendWhileGroupedTakesTheLastRowsGroupingValues) {
  AddColumns();
  Fill({{1, "a", 0.0}, {2, "b", 0.0}});
  C.SetItemGroupIndex(0, 0);
  C.Append();
  EXPECT_EQ(C.CellValue(2, 0).AsInteger(), 2);
  C.Cancel();
  EXPECT_EQ(C.StoredRecordTotal(), 2);
}

TEST_F(DataControllerTest, DeleteFocusedFocusesTheNeighbour) {
  AddColumns();
  Fill({{1, "a", 0.0}, {2, "b", 0.0}, {3, "c", 0.0}});
  C.FocusRow(1);
  C.DeleteFocused();
  EXPECT_EQ(C.StoredRecordTotal(), 2);
  EXPECT_EQ(C.CellValue(C.GetFocusedRecordIndex(), 0).AsInteger(), 3);
  C.SwitchMultiSelection(true);
  C.SelectAll();
  C.DeleteSelection();
  EXPECT_EQ(C.StoredRecordTotal(), 0);
}

TEST_F(DataControllerTest, ImmediatePostAndBookmark) {
  AddColumns();
  Fill({{1, "a", 0.0}, {2, "b", 0.0}});
  C.SetOptions(C.Options() | dcoImmediatePost);
  C.FocusRow(1);
  C.PutEditingValue(1, "z");
  EXPECT_FALSE(C.IsEditingRecord());
  C.BookmarkFocused();
  EXPECT_TRUE(C.IsBookmarkedRow(1));
  C.FocusRow(0);
  C.GoToBookmarkIfSet();
  EXPECT_EQ(C.GetFocusedRowIndex(), 1);
}

TEST_F(DataControllerTest, TheNewItemRowPostsIntoANewRecord) {
  AddColumns();
  Fill({{1, "a", 0.0}});
  C.SetUseNewItemRowForEditing(true);
  C.SetNewItemRowFocused(true);
  EXPECT_TRUE(C.IsNewItemRowEditing());
  EXPECT_EQ(C.GetFocusedRowIndex(), -1);
  Variant Value;
  C.EditingValueOf(0, TgwEditValueSource::Value, Value);
  EXPECT_TRUE(VarIsNull(Value));
  EXPECT_TRUE(C.PutEditingValue(0, 42));
  EXPECT_EQ(C.StoredRecordTotal(), 1); // still only in the new-item record
  C.Post();
  ASSERT_EQ(C.StoredRecordTotal(), 2);
  EXPECT_EQ(C.CellValue(1, 0).AsInteger(), 42);
  C.SetNewItemRowFocused(false);
  EXPECT_FALSE(C.IsNewItemRowEditing());
}

TEST_F(DataControllerTest, RefusingToLeaveTheEditedRecordKeepsTheFocus) {
  class TStubborn : public TTestDataController {
  public:
    using TTestDataController::TTestDataController;
    bool PostBeforeFocusChange(Integer) override { return false; }
  } D(nullptr);
  D.AddItem(TgwIntegerValueType::Class());
  D.SetStoredRecordCount(3);
  D.FocusRow(1); // the first focus is refused too
  EXPECT_EQ(D.GetFocusedRowIndex(), -1);
}

TEST_F(DataControllerTest, AFocusedGroupRowStaysAGroupRowAcrossAResort) {
  AddColumns();
  Fill({{1, "b", 0.0}, {2, "a", 0.0}, {1, "a", 0.0}});
  C.SetItemGroupIndex(0, 0);
  C.FocusRow(0); // the group row of value 1: its first record is 0
  EXPECT_EQ(C.RowInfoAt(C.GetFocusedRowIndex()).Level, 0);
  C.ChangeSortOrder(0, soDescending);
  // Record 0 still comes first in its group: the focus stays on the group row.
  EXPECT_EQ(C.GetFocusedRowIndex(), 1);
  EXPECT_EQ(C.RowInfoAt(1).Level, 0);
  C.ChangeSortOrder(1, soAscending); // now record 2 ("a") leads the group
  const TgwRowInfo Info = C.RowInfoAt(C.GetFocusedRowIndex());
  EXPECT_EQ(Info.Level, 1); // the data row of record 0, its group expanded
  EXPECT_EQ(Info.RecordIndex, 0);
}

TEST_F(DataControllerTest, AFilterThatHidesTheFocusedRecordFocusesRowZero) {
  AddColumns();
  Fill({{1, "apple", 0.0}, {2, "banana", 0.0}, {3, "blue", 0.0}});
  C.FocusRow(0);
  C.Filter()->AppendCondition(nullptr, C.Item(1), fokLike, "b%", "");
  C.Filter()->SetActive(true);
  EXPECT_EQ(C.GetFocusedRowIndex(), 0);
  EXPECT_EQ(C.GetFocusedRecordIndex(), 1);
}

TEST_F(DataControllerTest, DataChangedEventsWaitWhileTheOwnerLoads) {
  TComponent Owner(nullptr);
  TTestDataController D(&Owner);
  D.AddItem(TgwIntegerValueType::Class());
  struct Counter {
    Integer Count = 0;
    void Changed(TObject*) { ++Count; }
  } Events;
  D.SetOnDataChanged(TNotifyEvent(&Events, &Counter::Changed));
  Owner.IncludeState(csLoading);
  D.SetStoredRecordCount(2);
  EXPECT_EQ(Events.Count, 0);
  Owner.ExcludeState(csLoading);
  D.FlushDeferredNotices();
  EXPECT_EQ(Events.Count, 1);
  D.FlushDeferredNotices();
  EXPECT_EQ(Events.Count, 1);
  struct AfterSummary {
    Integer Count = 0;
    void Fired(TgwDataSummary*) { ++Count; }
  } After;
  D.Summary()->SetOnAfterSummary(TgwAfterSummaryEvent(&After, &AfterSummary::Fired));
  Owner.IncludeState(csLoading);
  D.Summary()->FooterSummaryItems()->AddItem(D.Item(0), spFooter, skSum);
  EXPECT_EQ(After.Count, 0);
  Owner.ExcludeState(csLoading);
  D.FlushDeferredNotices();
  EXPECT_EQ(After.Count, 1);
}

// --- Text search and incremental search ------------------------------------------------

TEST_F(DataControllerTest, FindRecordByTextWrapsBothWays) {
  AddColumns();
  Fill({{1, "apple", 0.0}, {2, "Banana", 0.0}, {3, "blue", 0.0}, {4, "cherry", 0.0}});
  struct Case {
    Integer Start;
    std::string Text;
    bool Partial, Wrap, Forward;
    Integer Expected;
  };
  const Case Cases[] = {
      {0, "b", true, false, true, 1},
      {2, "BANANA", false, true, true, 1},
      {2, "banana", false, false, true, -1},
      {3, "apple", true, true, false, 0},
      {0, "blue", true, false, false, -1},
      // Backwards from the first position wraps to the end.
      {0, "blue", true, true, false, 2},
      {3, "cherry", true, true, false, 3},
      {3, "zz", true, true, false, -1},
      {9, "a", true, true, true, -1},
  };
  for (const Case& E : Cases)
    EXPECT_EQ(C.FindRecordByText(E.Start, 1, E.Text, E.Partial, E.Wrap, E.Forward), E.Expected)
        << E.Start << " " << E.Text;
}

TEST_F(DataControllerTest, IncrementalSearchFindsWrapsAndEnds) {
  AddColumns();
  Fill({{1, "apple", 0.0}, {2, "Banana", 0.0}, {3, "blue", 0.0}});
  C.FocusRow(0);
  TgwDataControllerSearch* S = C.Search();
  EXPECT_TRUE(S->StartSearch(1, "b"));
  EXPECT_EQ(C.GetFocusedRecordIndex(), 1);
  EXPECT_TRUE(S->ContinueSearch(true));
  EXPECT_EQ(C.GetFocusedRecordIndex(), 2);
  EXPECT_FALSE(S->ContinueSearch(true));
  EXPECT_TRUE(S->StartSearch(1, "ba")); // from blue, wraps to Banana
  EXPECT_EQ(C.GetFocusedRecordIndex(), 1);
  EXPECT_FALSE(S->StartSearch(1, "q"));
  EXPECT_EQ(S->GetSearchText(), "ba");
  Recorder.Take();
  C.FocusRow(0); // a focus change by the application ends the search
  EXPECT_FALSE(S->IsSearching());
  EXPECT_EQ(Recorder.Take().back(), "search");
}

// --- Locate objects and readers ------------------------------------------------------

TEST_F(DataControllerTest, LocateObjectsFindRecordsByValues) {
  AddColumns();
  Fill({{1, "x", 0.5}, {2, "y", 1.5}, {2, "x", 2.5}, {1, "x", 3.5}});
  TgwDataControllerKeyLocateObject Keys(&C);
  Keys.KeyFields() = {C.Fields()->FieldAt(0), C.Fields()->FieldAt(1)};
  EXPECT_EQ(Keys.FindRecordIndex(), -1); // nothing read yet
  TgwValueDefUnboundReader Reader;
  Reader.SetValue(C.Fields()->FieldAt(0)->ValueDefinition(), 2);
  Reader.SetValue(C.Fields()->FieldAt(1)->ValueDefinition(), "x");
  Keys.ReadValues(&Reader);
  EXPECT_EQ(Keys.FindRecordIndex(), 2);
  C.SetItemGroupIndex(0, 0);
  C.SetItemGroupIndex(1, 1);
  TgwDataControllerGroupLocateObject Groups(&C);
  EXPECT_TRUE(Groups.BinarySearch());
  Groups.ReadValues(&Reader);
  Groups.SetLevel(1);
  EXPECT_EQ(Groups.FindRecordIndex(), 2);
  Reader.Truncate(1); // the second value reads Null again
  EXPECT_TRUE(VarIsNull(Reader.ValueFor(C.Fields()->FieldAt(1)->ValueDefinition())));
  EXPECT_EQ(Reader.ValueFor(C.Fields()->FieldAt(0)->ValueDefinition()).AsInteger(), 2);
  Reader.SetValue(C.Fields()->FieldAt(0)->ValueDefinition(), 1);
  Groups.ReadValues(&Reader);
  Groups.SetLevel(0);
  const Integer Found = Groups.FindRecordIndex();
  EXPECT_TRUE(Found == 0 || Found == 3);
}

// --- Fields ----------------------------------------------------------------------------

TEST_F(DataControllerTest, FieldReferencesShareAColumnAndHandItOver) {
  AddColumns();
  Fill({{1, "a", 0.5}});
  TgwCustomDataFieldList* Fields = C.Fields();
  TgwCustomDataField* Internal = C.AddInternalField();
  TgwCustomDataField* A = C.LinkItem(new TObject); // leaks nothing: items are test-owned below
  delete A->Item();
  A->SetItem(nullptr);
  EXPECT_EQ(Fields->IndexOf(Internal), Fields->FieldCount() - 1);
  EXPECT_EQ(A->FieldIndex(), 3);
  TgwCustomDataField* F0 = Fields->FieldAt(0);
  A->ChangeReferenceField(F0);
  F0->ChangeReferenceField(A); // would be a cycle: nothing
  EXPECT_EQ(F0->ReferenceField(), nullptr);
  EXPECT_EQ(A->ValueDefinition(), F0->ValueDefinition());
  TgwCustomDataField* B = C.AddPlainField();
  B->ChangeReferenceField(F0);
  delete F0;
  ASSERT_NE(A->ValueDefinition(), nullptr);
  EXPECT_EQ(A->ReferenceField(), nullptr);
  EXPECT_EQ(B->ReferenceField(), A);
  EXPECT_EQ(C.DataStorage()->ReadValue(0, A->ValueDefinition()).AsInteger(), 1);
}

TEST_F(DataControllerTest, ChangingAValueTypeDropsTheStoredValues) {
  AddColumns();
  Fill({{1, "a", 0.5}});
  C.SetItemValueTypeClass(0, TgwFloatValueType::Class());
  EXPECT_TRUE(VarIsNull(C.CellValue(0, 0)));
}

// --- Unbound data stream ---------------------------------------------------------------

TEST_F(DataControllerTest, StreamOfTwoIntegerFieldsAndNoRecordsIs73Bytes) {
  C.AddItem(TgwIntegerValueType::Class());
  C.AddItem(TgwIntegerValueType::Class());
  C.AddInternalField()->ChangeValueTypeClass(TgwStringValueType::Class());
  TMemoryStream Stream;
  C.WriteUnboundData(&Stream);
  ASSERT_EQ(Stream.Size(), 73);
  std::string Bytes(size_t(Stream.Size()), '\0');
  Stream.SetPosition(0);
  Stream.Read(Bytes.data(), Integer(Bytes.size()));
  const std::string Name = "TgwIntegerValueType";
  const std::string Expected = std::string("\x0f\0\0\0", 4) + "DataController1" +
                               std::string("\x02\0\0\0", 4) + std::string("\x13\0\0\0", 4) + Name +
                               std::string("\x13\0\0\0", 4) + Name + std::string("\0\0\0\0", 4);
  EXPECT_EQ(Bytes, Expected);
}

class UnboundStreamTest : public DataControllerTest {
protected:
  void SetUp() override {
    AddColumns();
    Fill({{1, "one", 1.5}, {Null(), "", 2.5}, {3, Null(), Null()}});
    C.WriteUnboundData(&Stream);
    Stream.SetPosition(0);
    Bytes.resize(size_t(Stream.Size()));
    Stream.Read(Bytes.data(), Integer(Bytes.size()));
  }
  TMemoryStream Stream;
  std::string Bytes;
};

TEST_F(UnboundStreamTest, RoundTripsIntoAnotherController) {
  TTestDataController Other(nullptr);
  Other.AddItem(TgwIntegerValueType::Class());
  Other.AddItem(TgwStringValueType::Class());
  Other.AddItem(TgwFloatValueType::Class());
  Other.SetStoredRecordCount(7);
  TNoticeRecorder OtherNotices(&Other);
  Stream.SetPosition(0);
  Other.ReadUnboundData(&Stream);
  ASSERT_EQ(Other.StoredRecordTotal(), 3);
  for (Integer R = 0; R < 3; ++R)
    for (Integer I = 0; I < 3; ++I)
      EXPECT_TRUE(gwVariantsEqual(Other.CellValue(R, I), C.CellValue(R, I))) << R << " " << I;
  EXPECT_EQ(OtherNotices.Take(), (Strings{"data 3 -1 -1", "selection"}));
}

TEST_F(UnboundStreamTest, EveryTruncationAndCorruptionLeavesTheRecordsAlone) {
  TTestDataController Other(nullptr);
  Other.AddItem(TgwIntegerValueType::Class());
  Other.AddItem(TgwStringValueType::Class());
  Other.AddItem(TgwFloatValueType::Class());
  Other.SetStoredRecordCount(2);
  Other.WriteCellValue(0, 1, "keep");
  auto Untouched = [&] {
    return Other.StoredRecordTotal() == 2 && Other.CellValue(0, 1).AsString() == "keep";
  };
  for (size_t Length = 0; Length < Bytes.size(); ++Length) {
    TMemoryStream Short;
    Short.Write(Bytes.data(), Integer(Length));
    Short.SetPosition(0);
    EXPECT_EQ(ErrorOf([&] { Other.ReadUnboundData(&Short); }), "Invalid stream format") << Length;
    ASSERT_TRUE(Untouched()) << Length;
  }
  Integer Accepted = 0;
  for (size_t At = 0; At < Bytes.size(); ++At) {
    for (const unsigned char Xor : {0x01, 0x80, 0xff}) {
      std::string Bad = Bytes;
      Bad[At] = char(Bad[At] ^ Xor);
      TMemoryStream Corrupt;
      Corrupt.Write(Bad.data(), Integer(Bad.size()));
      Corrupt.SetPosition(0);
      const std::string Error = ErrorOf([&] { Other.ReadUnboundData(&Corrupt); });
      if (Error == "none") {
        ++Accepted; // a changed value byte is still a valid stream
        Other.SetStoredRecordCount(2);
        Other.WriteCellValue(0, 1, "keep");
        Other.WriteCellValue(1, 1, Null());
        continue;
      }
      EXPECT_EQ(Error, "Invalid stream format");
      ASSERT_TRUE(Untouched()) << At;
    }
  }
  EXPECT_GT(Accepted, 0);
}

TEST_F(UnboundStreamTest, WrongSignatureOrTypesAreRefused) {
  std::string Bad = Bytes;
  Bad[4 + 14] = '2'; // "DataController2"
  TMemoryStream S;
  S.Write(Bad.data(), Integer(Bad.size()));
  S.SetPosition(0);
  EXPECT_EQ(ErrorOf([&] { C.ReadUnboundData(&S); }), "Invalid stream format");
  TTestDataController Other(nullptr);
  Other.AddItem(TgwStringValueType::Class());
  Other.AddItem(TgwIntegerValueType::Class());
  Other.AddItem(TgwFloatValueType::Class());
  Stream.SetPosition(0);
  EXPECT_EQ(ErrorOf([&] { Other.ReadUnboundData(&Stream); }), "Invalid stream format");
}

} // namespace
