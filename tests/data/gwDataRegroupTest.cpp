// A changed grouped value moves its record to its new groups (made where
// missing, dropped where left empty) instead of regrouping every record.
// Random edits on two controllers over the same rows, one left to move the
// record, one rebuilt in full after each change, must show the same rows,
// levels, expansion, focus and footer and group summaries; the moving one
// never calculates its summaries in full.

#include <algorithm>
#include <cstring>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataControllerInfo.h"
#include "data/gwDataStorage.h"
#include "data/gwDataSummary.h"
#include "gwDataControllerFixture.h"
#include "platform/classes/TypInfo.h"

namespace {

class TFullCountingSummary : public TgwDataSummary {
  GW_CLASS(TFullCountingSummary, TgwDataSummary)

public:
  using TgwDataSummary::TgwDataSummary;
  void RunFooterCalculation() override {
    ++FullCalculations;
    TgwDataSummary::RunFooterCalculation();
  }
  Integer FullCalculations = 0;
};

} // namespace

GW_DEFINE_CLASS(TFullCountingSummary) {}

namespace {

// Items: 0 integer A, 1 string B, 2 integer C (grouped, in this order, as
// many as the levels), 3 integer I and 4 float X (summed), 5 string S
// (sorted).
enum : Integer { GroupedA, GroupedB, GroupedC, SummedI, SummedX, SortedS };

struct TRegroupSetup {
  const char* Name;
  Integer Levels;
  TgwDataSortOrder Order; // of the grouped items
  bool SaveExpanding;
  bool AlwaysExpanded;
  bool NullIgnore;
};

const TRegroupSetup RegroupSetups[] = {
    {"OneLevel", 1, soAscending, true, false, false},
    {"TwoLevels", 2, soAscending, true, false, true},
    {"ThreeLevels", 3, soAscending, true, false, false},
    {"ThreeLevelsDescending", 3, soDescending, true, false, true},
    {"TwoLevelsNoSavedExpansion", 2, soAscending, false, false, false},
    {"TwoLevelsAlwaysExpanded", 2, soDescending, true, true, false},
};

void PrintTo(const TRegroupSetup& Setup, std::ostream* Out) {
  *Out << Setup.Name;
}

TgwDataControllerParts FullCountingParts() {
  TgwDataControllerParts Parts = TgwDataControllerParts::Defaults();
  Parts.SummaryClass = TFullCountingSummary::StaticClass();
  return Parts;
}

class TGroupedController : public TTestDataController {
public:
  explicit TGroupedController(const TRegroupSetup& Setup)
      : TTestDataController(nullptr, FullCountingParts()) {
    for (auto* Type :
         {TgwIntegerValueType::Class(), TgwStringValueType::Class(), TgwIntegerValueType::Class(),
          TgwIntegerValueType::Class(), TgwFloatValueType::Class(), TgwStringValueType::Class()})
      AddItem(Type);
    auto Options =
        TgwDataControllerOptions(this->Options() & ~(dcoSaveExpanding | dcoGroupsAlwaysExpanded));
    if (Setup.SaveExpanding) Options |= dcoSaveExpanding;
    if (Setup.AlwaysExpanded) Options |= dcoGroupsAlwaysExpanded;
    SetOptions(Options);
    Summary()->SetOptions(Setup.NullIgnore ? TgwSummaryOptions{soNullIgnore} : TgwSummaryOptions());
    const std::pair<Integer, TgwSummaryKind> Footer[] = {{SummedI, skSum},
                                                         {SummedX, skMin},
                                                         {SummedX, skMax},
                                                         {SummedI, skCount},
                                                         {SummedX, skAverage}};
    for (const auto& [Item, Kind] : Footer)
      Summary()->FooterSummaryItems()->AddItem(this->Item(Item), spFooter, Kind);
    // Sums and extremes of a grouped value too: they change with the record.
    const std::pair<Integer, TgwSummaryKind> Groups[] = {
        {SummedI, skSum},  {-1, skCount},      {SummedX, skMin},  {SummedX, skMax},
        {SummedX, skSum},  {GroupedA, skSum},  {GroupedC, skMax}, {SummedI, skAverage},
        {GroupedA, skMin}, {GroupedB, skCount}};
    for (const auto& [Item, Kind] : Groups)
      Summary()->DefaultGroupSummaryItems()->AddItem(Item < 0 ? nullptr : this->Item(Item), spGroup,
                                                     Kind);
    LockChanges();
    for (Integer L = 0; L < Setup.Levels; ++L) {
      SetItemGroupIndex(L, L);
      ChangeSortOrder(L, Setup.Order);
    }
    ChangeSortOrder(SortedS, soAscending);
    UnlockChanges();
  }
  TFullCountingSummary* Counting() const { return static_cast<TFullCountingSummary*>(Summary()); }
};

std::string DescribeValue(const Variant& V) {
  if (VarIsNull(V)) return "null";
  if (VarIsEmpty(V)) return "empty";
  std::ostringstream Out;
  Out << "type " << VarType(V) << " ";
  if (VarType(V) == varDouble)
    Out << std::hexfloat << V.AsDouble();
  else
    Out << VarToStr(V);
  return Out.str();
}

// What a user sees of a controller, as lines: each row (level, record,
// expanded, for a group row its summaries), the focus and the footer.
std::vector<std::string> Picture(TGroupedController& C) {
  std::vector<std::string> Lines;
  TgwCustomDataControllerInfo* Info = C.Info();
  auto Values = [](const Variant& Array) {
    std::string Text;
    if (!VarIsArray(Array)) return DescribeValue(Array);
    for (Integer I = 0; I <= VarArrayHighBound(Array, 1); ++I)
      Text += " [" + DescribeValue(VarArrayGet(Array, I)) + "]";
    return Text;
  };
  for (Integer Row = 0; Row < Info->RowCount(); ++Row) {
    bool Expanded;
    Integer Level, Record;
    Info->ReadRowInfo(Row, Expanded, Level, Record);
    std::string Line = "row " + std::to_string(Row) + " level " + std::to_string(Level) +
                       " record " + std::to_string(Record) + (Expanded ? " expanded" : "");
    if (Level < Info->DataGroups()->GetLevelCount()) {
      const Integer Group = Info->DataGroups()->GroupIndexOfRow(Row);
      Line += Values(Info->DataGroups()->GetGroupInfo(Group)->SummaryValues);
    }
    Lines.push_back(Line);
  }
  // Groups under collapsed ones have no row: their ranges, states and sums.
  const TgwDataGroups* Groups = Info->DataGroups();
  for (Integer G = 0; G < Groups->GetGroupCount(); ++G) {
    const TgwDataGroupInfo* Group = Groups->GetGroupInfo(G);
    Lines.push_back("group " + std::to_string(G) + " level " + std::to_string(Group->Level) + " " +
                    std::to_string(Group->First) + ".." + std::to_string(Group->Last) + " row " +
                    std::to_string(Group->RowIndex) + (Group->Expanded ? " expanded" : "") +
                    Values(Group->SummaryValues));
  }
  std::string Records = "records";
  for (Integer P = 0; P < C.GetVisibleRecordCount(); ++P)
    Records += " " + std::to_string(C.GetVisibleRecordIndex(P));
  Lines.push_back(Records);
  Lines.push_back("focus row " + std::to_string(C.GetFocusedRowIndex()) + " record " +
                  std::to_string(C.GetFocusedRecordIndex()));
  Lines.push_back("footer" + Values(C.Summary()->FooterSummaryValues()));
  return Lines;
}

// The lines that differ, for the failure message.
std::string PictureDifferences(const std::vector<std::string>& Expected,
                               const std::vector<std::string>& Actual) {
  std::string Text;
  for (size_t I = 0; I < std::max(Expected.size(), Actual.size()); ++I) {
    const std::string E = I < Expected.size() ? Expected[I] : "(none)";
    const std::string A = I < Actual.size() ? Actual[I] : "(none)";
    if (E != A) Text += "\n  rebuilt: " + E + "\n  moved:   " + A;
  }
  return Text;
}

class RegroupTest : public ::testing::TestWithParam<TRegroupSetup> {
protected:
  TDataUnits Units;
  std::mt19937 Random{20261214};

  bool Maybe(Integer Percent) { return Integer(Random() % 100) < Percent; }
  Variant GroupedValue(Integer Item) {
    if (Maybe(8)) return Null();
    static const char* const Words[] = {"ant", "bee", "Cat", "dog"};
    if (Item == GroupedB) return String(Words[Random() % 4]);
    return Integer(Random() % 5);
  }
  Variant SummedValue(Integer Item) {
    if (Maybe(10)) return Null();
    if (Item == SummedI) return Integer(Random() % 41) - 20;
    if (Maybe(5)) return -0.0;
    return Double(Integer(Random() % 2001) - 1000) / 7.0;
  }
  Variant SortedValue() {
    if (Maybe(8)) return Null();
    static const char* const Words[] = {"k", "l", "m", "n", "o", "p"};
    return String(Words[Random() % 6]);
  }

  // One change on both; the rebuilt one refreshes in full under the same lock.
  template <class TChange>
  void OnBoth(TGroupedController& Moving, TGroupedController& Rebuilt, TChange&& Change) {
    Change(Moving);
    Rebuilt.LockChanges();
    Change(Rebuilt);
    Rebuilt.Refresh();
    Rebuilt.UnlockChanges();
  }

  void Run(Integer Records, Integer Steps) {
    const TRegroupSetup& Setup = GetParam();
    std::vector<std::vector<Variant>> Rows(static_cast<size_t>(Records));
    for (std::vector<Variant>& Row : Rows)
      Row = {GroupedValue(GroupedA), GroupedValue(GroupedB), GroupedValue(GroupedC),
             SummedValue(SummedI),   SummedValue(SummedX),   SortedValue()};
    TGroupedController Moving(Setup), Rebuilt(Setup);
    for (TGroupedController* C : {&Moving, &Rebuilt}) {
      C->LockChanges();
      C->SetStoredRecordCount(Records);
      for (Integer R = 0; R < Records; ++R)
        for (Integer Item = GroupedA; Item <= SortedS; ++Item)
          C->WriteCellValue(R, Item, Rows[size_t(R)][size_t(Item)]);
      C->UnlockChanges();
    }
    ASSERT_EQ(Picture(Rebuilt), Picture(Moving)) << "loaded";
    for (Integer Step = 0; Step < Steps; ++Step) {
      const std::string Name = std::string(Setup.Name) + " step " + std::to_string(Step);
      const Integer Kind = Integer(Random() % 100);
      const Integer Record = Integer(Random() % Cardinal(Records));
      const Integer Before = Moving.Counting()->FullCalculations;
      bool Followed = true;
      if (Kind < 55) {
        const Integer Item = Integer(Random() % Cardinal(Setup.Levels));
        const Variant Value = GroupedValue(Item);
        OnBoth(Moving, Rebuilt,
               [&](TGroupedController& C) { C.WriteCellValue(Record, Item, Value); });
      } else if (Kind < 65) {
        // Two grouped values and the sorted one of one record, in one change.
        const Integer Item = Integer(Random() % Cardinal(Setup.Levels));
        const Variant Value = GroupedValue(Item), Other = GroupedValue(GroupedA),
                      Sorted = SortedValue();
        OnBoth(Moving, Rebuilt, [&](TGroupedController& C) {
          C.LockChanges();
          C.WriteCellValue(Record, SortedS, Sorted);
          C.WriteCellValue(Record, Item, Value);
          C.WriteCellValue(Record, GroupedA, Other);
          C.UnlockChanges();
        });
      } else if (Kind < 75) {
        // Neither regroups: a summed value.
        const Integer Item = Maybe(50) ? SummedI : SummedX;
        const Variant Value = SummedValue(Item);
        for (TGroupedController* C : {&Moving, &Rebuilt})
          C->WriteCellValue(Record, Item, Value);
      } else if (Kind < 90) {
        const Integer Row = Integer(Random() % Cardinal(Moving.Info()->RowCount()));
        bool Expanded;
        Integer Level, Shown;
        Moving.Info()->ReadRowInfo(Row, Expanded, Level, Shown);
        const bool Recursive = Maybe(30);
        for (TGroupedController* C : {&Moving, &Rebuilt})
          C->ChangeRowExpanded(Row, !Expanded, Recursive);
      } else {
        const Integer Row = Integer(Random() % Cardinal(Moving.Info()->RowCount()));
        for (TGroupedController* C : {&Moving, &Rebuilt})
          C->FocusRow(Row);
        Followed = false; // a focus change may expand, no value changes
      }
      const std::vector<std::string> Expected = Picture(Rebuilt), Actual = Picture(Moving);
      ASSERT_TRUE(Expected == Actual) << Name << PictureDifferences(Expected, Actual);
      if (Followed) {
        ASSERT_EQ(Before, Moving.Counting()->FullCalculations)
            << Name << ": the summaries were calculated in full";
      }
    }
  }
};

TEST_P(RegroupTest, MovedRecordShowsAsAFullRegroupShowsIt) {
  Run(60, 400);
}

TEST_P(RegroupTest, FewRecordsEmptyAndRemakeWholeGroups) {
  Run(4, 300);
}

INSTANTIATE_TEST_SUITE_P(Setups, RegroupTest, ::testing::ValuesIn(RegroupSetups),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A group whose first record leaves it keeps its expansion, and the group
// that record joins keeps its own, whether the groups are rebuilt or the
// record moves.
TEST(RegroupExpansion, GroupsKeepTheirExpansionWhenTheirFirstRecordLeaves) {
  TDataUnits Units;
  for (const bool Rebuild : {false, true}) {
    TTestDataController C(nullptr);
    const Integer G = C.AddItem(TgwIntegerValueType::Class());
    C.LockChanges();
    C.SetStoredRecordCount(5);
    const Integer Values[] = {1, 1, 2, 3, 3};
    for (Integer R = 0; R < 5; ++R)
      C.WriteCellValue(R, G, Values[R]);
    C.SetItemGroupIndex(G, 0);
    C.UnlockChanges();
    C.CollapseAllGroups();
    C.ChangeRowExpanded(0, true); // group 1: rows 0 (group), 1, 2 (records 0, 1)
    C.FocusRow(3);                // group 2
    C.LockChanges();
    C.WriteCellValue(0, G, 3);
    if (Rebuild) C.Refresh();
    C.UnlockChanges();
    // Group 1 (record 1), group 2 focused, group 3 (records 0, 3, 4) collapsed.
    std::vector<std::string> Rows;
    for (Integer Row = 0; Row < C.Info()->RowCount(); ++Row) {
      bool Expanded;
      Integer Level, Record;
      C.Info()->ReadRowInfo(Row, Expanded, Level, Record);
      Rows.push_back(std::to_string(Level) + " " + std::to_string(Record) + (Expanded ? " +" : ""));
    }
    EXPECT_EQ((std::vector<std::string>{"0 1 +", "1 1", "0 2", "0 0"}), Rows)
        << (Rebuild ? "rebuilt" : "moved");
  }
}

} // namespace
