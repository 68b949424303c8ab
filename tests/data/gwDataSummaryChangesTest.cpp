// Summaries that follow changed values by their difference: many random
// value changes, inserts and deletes on a sorted controller grouped on two
// levels must leave the record order, the groups and the footer and group
// summaries exactly as a full calculation over the same records gives them,
// and the summaries as SQLite gives them. Changes of summed values, and of a
// sorted value (its record moves within its group), must not recalculate
// anything in full.

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataControllerInfo.h"
#include "data/gwDataNotices.h"
#include "data/gwDataStorage.h"
#include "data/gwDataSummary.h"
#include "data/gwVariants.h"
#include "gwDataControllerFixture.h"
#include "platform/classes/TypInfo.h"

namespace {

// Counts the full footer calculations.
class TCountingSummary : public TgwDataSummary {
  GW_CLASS(TCountingSummary, TgwDataSummary)

public:
  using TgwDataSummary::TgwDataSummary;
  void RunFooterCalculation() override {
    ++FullCalculations;
    TgwDataSummary::RunFooterCalculation();
  }
  Integer FullCalculations = 0;
};

} // namespace

GW_DEFINE_CLASS(TCountingSummary) {}

namespace {

// Items: 0 integer I, 1 integer G (grouped, level 0), 2 integer H (grouped,
// level 1), 3 float F, 4 string S (sorted).
enum : Integer { ItemI, ItemG, ItemH, ItemF, ItemS };

struct TRow {
  std::optional<Integer> I, G, H;
  std::optional<Double> F;
  std::optional<std::string> S;
};

TgwDataControllerParts CountingParts() {
  TgwDataControllerParts Parts = TgwDataControllerParts::Defaults();
  Parts.SummaryClass = TCountingSummary::StaticClass();
  return Parts;
}

class TCountingSummaryController : public TTestDataController {
public:
  TCountingSummaryController(bool NullIgnore, TgwDataSortOrder GroupOrder)
      : TTestDataController(nullptr, CountingParts()) {
    for (auto* Type :
         {TgwIntegerValueType::Class(), TgwIntegerValueType::Class(), TgwIntegerValueType::Class(),
          TgwFloatValueType::Class(), TgwStringValueType::Class()})
      AddItem(Type);
    Summary()->SetOptions(NullIgnore ? TgwSummaryOptions{soNullIgnore} : TgwSummaryOptions());
    TgwDataSummaryItems* Footer = Summary()->FooterSummaryItems();
    for (const auto& [Item, Kind] : FooterItems)
      Footer->AddItem(this->Item(Item), spFooter, Kind);
    TgwDataSummaryItems* Groups = Summary()->DefaultGroupSummaryItems();
    for (const auto& [Item, Kind] : GroupItems)
      Groups->AddItem(this->Item(Item), spGroup, Kind);
    LockChanges();
    SetItemGroupIndex(ItemG, 0);
    SetItemGroupIndex(ItemH, 1);
    OrderGroups(GroupOrder);
    ChangeSortOrder(ItemS, soAscending);
    UnlockChanges();
  }
  TCountingSummary* Counting() const { return static_cast<TCountingSummary*>(Summary()); }
  void OrderGroups(TgwDataSortOrder Order) {
    ChangeSortOrder(ItemG, Order);
    ChangeSortOrder(ItemH, Order);
  }

  void WriteRow(Integer Record, const TRow& Row) {
    auto Put = [&](Integer Item, const auto& Value) {
      WriteCellValue(Record, Item, Value ? Variant(*Value) : Null());
    };
    Put(ItemI, Row.I);
    Put(ItemG, Row.G);
    Put(ItemH, Row.H);
    Put(ItemF, Row.F);
    WriteCellValue(Record, ItemS, Row.S ? Variant(String(*Row.S)) : Null());
  }
  void Load(const std::vector<TRow>& Rows) {
    LockChanges();
    SetStoredRecordCount(Integer(Rows.size()));
    for (Integer R = 0; R < Integer(Rows.size()); ++R)
      WriteRow(R, Rows[size_t(R)]);
    UnlockChanges();
  }

  static inline const std::pair<Integer, TgwSummaryKind> FooterItems[] = {
      {ItemI, skSum}, {ItemI, skMin},     {ItemI, skMax}, {ItemI, skCount},
      {ItemF, skSum}, {ItemF, skAverage}, {ItemF, skMin}, {ItemF, skMax}};
  static inline const std::pair<Integer, TgwSummaryKind> GroupItems[] = {
      {ItemI, skSum},     {ItemI, skCount}, {ItemF, skMin}, {ItemF, skMax},
      {ItemI, skAverage}, {ItemF, skSum},   {ItemI, skMax}};
};

// Exactly the same value: same type, same bits for doubles.
bool Identical(const Variant& A, const Variant& B) {
  if (VarType(A) != VarType(B)) return false;
  if (VarType(A) == varDouble) {
    const Double X = A.AsDouble(), Y = B.AsDouble();
    return std::memcmp(&X, &Y, sizeof X) == 0;
  }
  return VarIsNull(A) || VarIsEmpty(A) || gwCompareVariants(A, B) == 0;
}

std::string Describe(const Variant& V) {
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

class SummaryChangesTest : public ::testing::TestWithParam<bool> {
protected:
  TDataUnits Units;
  std::mt19937 Random{20261213};
  bool SpecialFloats = false; // NaNs and infinities (SQLite keeps no NaN)
  TgwDataSortOrder GroupOrder = soAscending;
  std::vector<TRow> Rows;
  sqlite3* Db = nullptr;

  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &Db), SQLITE_OK);
    Exec("CREATE TABLE t (i INTEGER, g INTEGER, h INTEGER, f REAL, s TEXT)");
  }
  void TearDown() override { sqlite3_close(Db); }
  void Exec(const char* Sql) {
    ASSERT_EQ(sqlite3_exec(Db, Sql, nullptr, nullptr, nullptr), SQLITE_OK) << Sql;
  }

  bool Maybe(Integer Percent) { return Integer(Random() % 100) < Percent; }
  std::optional<Integer> RandomInteger(Integer Count, Integer Offset) {
    if (Maybe(12)) return std::nullopt;
    return Integer(Random() % Cardinal(Count)) + Offset;
  }
  std::optional<Double> RandomFloat() {
    if (Maybe(12)) return std::nullopt;
    if (SpecialFloats && Maybe(4)) {
      const Double Specials[] = {std::numeric_limits<Double>::quiet_NaN(),
                                 std::numeric_limits<Double>::infinity(),
                                 -std::numeric_limits<Double>::infinity(), -0.0};
      return Specials[Random() % 4];
    }
    return Double(Integer(Random() % 20001) - 10000) / 7.0;
  }
  TRow RandomRow() {
    static const char* const Words[] = {"ant", "bee", "cat", "Dog", "eel", "fox", "b"};
    TRow Row{RandomInteger(101, -50), RandomInteger(5, 0), RandomInteger(3, 0), RandomFloat(), {}};
    if (!Maybe(8)) Row.S = Words[Random() % 7];
    return Row;
  }

  // Footer values, then per group its level, range and values.
  static std::vector<std::vector<Variant>> SummariesOf(TCountingSummaryController& C) {
    std::vector<std::vector<Variant>> Result;
    std::vector<Variant> Footer;
    for (Integer I = 0; I < C.Summary()->FooterSummaryItems()->Count(); ++I)
      Footer.push_back(C.Summary()->FooterSummaryValue(I));
    Result.push_back(Footer);
    const TgwDataGroups* Groups = C.Info()->DataGroups();
    for (Integer G = 0; G < Groups->GetGroupCount(); ++G) {
      const TgwDataGroupInfo* Info = Groups->GetGroupInfo(G);
      std::vector<Variant> Group{Info->Level, Info->First, Info->Last};
      for (Integer I = 0; I <= VarArrayHighBound(Info->SummaryValues, 1); ++I)
        Group.push_back(VarArrayGet(Info->SummaryValues, I));
      Result.push_back(Group);
    }
    return Result;
  }

  // The same records in a fresh controller: a full calculation.
  void ExpectSameAsFullCalculation(TCountingSummaryController& C, const std::string& Step) {
    TCountingSummaryController Fresh(C.Summary()->Options().Contains(soNullIgnore), GroupOrder);
    Fresh.Load(Rows);
    std::vector<Integer> Order, FreshOrder;
    for (Integer P = 0; P < C.GetVisibleRecordCount(); ++P) {
      Order.push_back(C.GetVisibleRecordIndex(P));
      FreshOrder.push_back(Fresh.GetVisibleRecordIndex(P));
    }
    ASSERT_EQ(FreshOrder, Order) << Step;
    const auto Ours = SummariesOf(C), Expected = SummariesOf(Fresh);
    ASSERT_EQ(Expected.size(), Ours.size()) << Step;
    for (size_t G = 0; G < Ours.size(); ++G) {
      ASSERT_EQ(Expected[G].size(), Ours[G].size()) << Step;
      for (size_t K = 0; K < Ours[G].size(); ++K)
        ASSERT_TRUE(Identical(Expected[G][K], Ours[G][K]))
            << Step << ": group entry " << G << " value " << K << ": full "
            << Describe(Expected[G][K]) << ", followed " << Describe(Ours[G][K]);
    }
  }

  // Each stored record's deepest group as the change path finds it (the
  // kept answer where there is one) against the record's place in the list.
  static void ExpectGroupsOfTheirPlaces(TCountingSummaryController& C, const std::string& Step) {
    const TgwCustomDataControllerInfo* Info = C.Info();
    for (Integer R = 0; R < C.StoredRecordTotal(); ++R) {
      Integer Group = -1;
      const bool Listed = Info->LocateRecordGroup(R, Group);
      const Integer Position = Info->PositionOfRecord(R);
      ASSERT_EQ(Position >= 0, Listed) << Step << ": record " << R;
      if (Listed) {
        ASSERT_EQ(Info->DataGroups()->DeepestGroupOfPosition(Position), Group)
            << Step << ": record " << R;
      }
    }
  }

  static bool SameNumber(const Variant& Ours, sqlite3_stmt* Row, int Column) {
    if (sqlite3_column_type(Row, Column) == SQLITE_NULL) return VarIsNull(Ours);
    if (VarIsNull(Ours)) return false;
    const Double A = Ours.AsDouble(), B = sqlite3_column_double(Row, Column);
    return std::fabs(A - B) <= 1e-9 * std::max(1.0, std::fabs(B));
  }

  // The footer and both grouping levels against SQLite's aggregates.
  void ExpectSameAsSqlite(TCountingSummaryController& C, const std::string& Step) {
    Exec("DELETE FROM t");
    sqlite3_stmt* Insert = nullptr;
    sqlite3_prepare_v2(Db, "INSERT INTO t VALUES (?, ?, ?, ?, ?)", -1, &Insert, nullptr);
    for (const TRow& Row : Rows) {
      sqlite3_reset(Insert);
      auto Bind = [&](int Column, const auto& Value) {
        if (!Value)
          sqlite3_bind_null(Insert, Column);
        else if constexpr (std::is_same_v<std::decay_t<decltype(*Value)>, Double>)
          sqlite3_bind_double(Insert, Column, *Value);
        else
          sqlite3_bind_int(Insert, Column, *Value);
      };
      Bind(1, Row.I);
      Bind(2, Row.G);
      Bind(3, Row.H);
      Bind(4, Row.F);
      if (Row.S)
        sqlite3_bind_text(Insert, 5, Row.S->c_str(), -1, SQLITE_TRANSIENT);
      else
        sqlite3_bind_null(Insert, 5);
      sqlite3_step(Insert);
    }
    sqlite3_finalize(Insert);
    const bool NullIgnore = C.Summary()->Options().Contains(soNullIgnore);
    const std::string Count = NullIgnore ? "COUNT(i)" : "COUNT(*)";
    const std::string SumI = NullIgnore ? "SUM(i)" : "COALESCE(SUM(i), 0)";
    const std::string SumF = NullIgnore ? "SUM(f)" : "COALESCE(SUM(f), 0)";
    const std::string AvgF = NullIgnore ? "AVG(f)" : "TOTAL(f) / COUNT(*)";
    const std::string AvgI = NullIgnore ? "AVG(i)" : "TOTAL(i) / COUNT(*)";
    auto Check = [&](const std::string& Sql, auto&& ValuesOfRow) {
      sqlite3_stmt* Statement = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(Db, Sql.c_str(), -1, &Statement, nullptr), SQLITE_OK) << Sql;
      Integer Row = 0;
      while (sqlite3_step(Statement) == SQLITE_ROW) {
        const std::vector<Variant> Ours = ValuesOfRow(Row++);
        ASSERT_FALSE(Ours.empty()) << Step << ": SQLite has more rows for " << Sql;
        for (int K = 0; K < int(Ours.size()); ++K)
          EXPECT_TRUE(SameNumber(Ours[size_t(K)], Statement, K))
              << Step << ": " << Sql << " row " << Row - 1 << " value " << K << " ours "
              << Describe(Ours[size_t(K)]) << " theirs "
              << (sqlite3_column_type(Statement, K) == SQLITE_NULL
                      ? std::string("null")
                      : std::to_string(sqlite3_column_double(Statement, K)));
      }
      EXPECT_TRUE(ValuesOfRow(Row).empty()) << Step << ": SQLite has fewer rows for " << Sql;
      sqlite3_finalize(Statement);
    };
    Check("SELECT " + SumI + ", MIN(i), MAX(i), " + Count + ", " + SumF + ", " + AvgF +
              ", MIN(f), MAX(f) FROM t",
          [&](Integer Row) {
            std::vector<Variant> Values;
            if (Row == 0)
              for (Integer I = 0; I < 8; ++I)
                Values.push_back(C.Summary()->FooterSummaryValue(I));
            return Values;
          });
    const TgwDataGroups* Groups = C.Info()->DataGroups();
    const std::string Columns =
        SumI + ", " + Count + ", MIN(f), MAX(f), " + AvgI + ", " + SumF + ", MAX(i)";
    for (const Integer Level : {0, 1}) {
      std::vector<const TgwDataGroupInfo*> Infos;
      for (Integer G = 0; G < Groups->GetGroupCount(); ++G)
        if (Groups->GetGroupInfo(G)->Level == Level) Infos.push_back(Groups->GetGroupInfo(G));
      const std::string By = Level == 0 ? "g" : "g, h";
      Check("SELECT " + Columns + " FROM t GROUP BY " + By + " ORDER BY " + By, [&](Integer Row) {
        std::vector<Variant> Values;
        if (Row < Integer(Infos.size()))
          for (Integer I = 0; I < 7; ++I)
            Values.push_back(VarArrayGet(Infos[size_t(Row)]->SummaryValues, I));
        return Values;
      });
    }
  }

  // A summed value of a random record, in the rows and the controller.
  void ChangeSummedValue(TCountingSummaryController& C) {
    ChangeSummedValueOf(C, Integer(Random() % Rows.size()));
  }
  void ChangeSummedValueOf(TCountingSummaryController& C, Integer R) {
    if (Maybe(50)) {
      Rows[size_t(R)].I = RandomInteger(101, -50);
      C.WriteCellValue(R, ItemI, Rows[size_t(R)].I ? Variant(*Rows[size_t(R)].I) : Null());
    } else {
      Rows[size_t(R)].F = RandomFloat();
      C.WriteCellValue(R, ItemF, Rows[size_t(R)].F ? Variant(*Rows[size_t(R)].F) : Null());
    }
  }

  void Run(Integer Steps, bool WithSqlite) {
    const bool NullIgnore = GetParam();
    for (Integer R = 0; R < 200; ++R)
      Rows.push_back(RandomRow());
    TCountingSummaryController C(NullIgnore, GroupOrder);
    C.Load(Rows);
    for (Integer Step = 0; Step < Steps; ++Step) {
      const std::string Name = "step " + std::to_string(Step);
      const Integer Kind = Integer(Random() % 100);
      const Integer Before = C.Counting()->FullCalculations;
      if (Kind < 70) {
        // Summed values only, one or several under one lock.
        // A single one goes alone half of the time (the summaries take it
        // without a pass).
        const Integer Changes = Maybe(30) ? Integer(Random() % 6) + 2 : 1;
        const bool Batch = Changes > 1 || Maybe(50);
        if (Batch) C.LockChanges();
        for (Integer K = 0; K < Changes; ++K)
          ChangeSummedValue(C);
        if (Batch) C.UnlockChanges();
        EXPECT_EQ(Before, C.Counting()->FullCalculations) << Name << ": summed values changed";
      } else if (Kind < 75) {
        // A sorted value: the record moves within its group.
        const Integer R = Integer(Random() % Rows.size());
        Rows[size_t(R)].S = RandomRow().S;
        C.WriteCellValue(R, ItemS,
                         Rows[size_t(R)].S ? Variant(String(*Rows[size_t(R)].S)) : Null());
        EXPECT_EQ(Before, C.Counting()->FullCalculations) << Name << ": a sorted value changed";
      } else if (Kind < 80) {
        // A grouped value, and a sorted one in the same change.
        const Integer R = Integer(Random() % Rows.size());
        const TRow Row = RandomRow();
        Rows[size_t(R)].S = Row.S;
        Rows[size_t(R)].G = Row.G;
        C.LockChanges();
        C.WriteCellValue(R, ItemS, Row.S ? Variant(String(*Row.S)) : Null());
        C.WriteCellValue(R, ItemG, Row.G ? Variant(*Row.G) : Null());
        C.UnlockChanges();
      } else if (Kind < 90) {
        const Integer R = Integer(Random() % (Rows.size() + 1));
        Rows.insert(Rows.begin() + R, RandomRow());
        C.LockChanges();
        C.InsertRecord(R);
        C.WriteRow(R, Rows[size_t(R)]);
        C.UnlockChanges();
      } else if (!Rows.empty()) {
        const Integer R = Integer(Random() % Rows.size());
        Rows.erase(Rows.begin() + R);
        C.DeleteRecord(R);
      }
      ExpectGroupsOfTheirPlaces(C, Name);
      ExpectSameAsFullCalculation(C, Name);
      if (WithSqlite) ExpectSameAsSqlite(C, Name);
      if (HasFatalFailure()) return;
    }
  }
};

TEST_P(SummaryChangesTest, FollowedChangesEqualAFullCalculationAndSqlite) {
  Run(200, true);
}

TEST_P(SummaryChangesTest, NaNsAndInfinitiesToo) {
  SpecialFloats = true;
  Run(200, false);
}

// The first changes after the groups are made again find the changed
// record's groups by its grouped values (groups of equal inner values
// under different outer ones, null groups, both orders), not by its place;
// so do those after a record moved within its group (it may now start the
// group) and after another changed its groups.
TEST_P(SummaryChangesTest, FirstChangesAfterEachRegroupingFindTheirGroups) {
  for (Integer R = 0; R < 200; ++R)
    Rows.push_back(RandomRow());
  TCountingSummaryController C(GetParam(), GroupOrder);
  C.Load(Rows);
  C.FocusRow(3);
  for (Integer Step = 0; Step < 40; ++Step) {
    const std::string Name = "step " + std::to_string(Step);
    GroupOrder = GroupOrder == soAscending ? soDescending : soAscending;
    C.LockChanges();
    C.OrderGroups(GroupOrder);
    C.UnlockChanges();
    const Integer Before = C.Counting()->FullCalculations;
    for (Integer K = 0; K < 3; ++K)
      ChangeSummedValue(C);
    EXPECT_EQ(Before, C.Counting()->FullCalculations) << Name;
    ExpectSameAsFullCalculation(C, Name);
    const Integer Moved = Integer(Random() % Rows.size());
    Rows[size_t(Moved)].S = RandomRow().S;
    C.WriteCellValue(Moved, ItemS,
                     Rows[size_t(Moved)].S ? Variant(String(*Rows[size_t(Moved)].S)) : Null());
    // A value no other record has: a new group, and the groups after it
    // take other indexes.
    const Integer Regrouped = Integer(Random() % Rows.size());
    Rows[size_t(Regrouped)].H = 10 + Step;
    C.WriteCellValue(Regrouped, ItemH, *Rows[size_t(Regrouped)].H);
    // And one that joins a group some other record holds.
    const Integer Joined = Integer(Random() % Rows.size());
    Rows[size_t(Joined)].H = Rows[size_t(Regrouped)].H;
    Rows[size_t(Joined)].G = Rows[size_t(Regrouped)].G;
    C.LockChanges();
    C.WriteCellValue(Joined, ItemG,
                     Rows[size_t(Joined)].G ? Variant(*Rows[size_t(Joined)].G) : Null());
    C.WriteCellValue(Joined, ItemH, *Rows[size_t(Joined)].H);
    C.UnlockChanges();
    const Integer Shown = C.GetVisibleRecordCount();
    for (const Integer Position : {Integer(0), Shown / 2, Shown - 1})
      ChangeSummedValueOf(C, C.GetVisibleRecordIndex(Position));
    ExpectSameAsFullCalculation(C, Name + " after a move and a regroup");
    ExpectGroupsOfTheirPlaces(C, Name + " after a move and a regroup");
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(NullIgnore, SummaryChangesTest, ::testing::Bool());

// A summed value written alone, outside a batch, is taken by the summaries
// without a recalculation pass; what the control, the handlers and the
// listeners hear must be what they hear of a batch of that one write.
class LoneSummedWriteTest : public ::testing::Test {
protected:
  TDataUnits Units;
  std::vector<TRow> Rows;
  std::unique_ptr<TCountingSummaryController> C;
  std::vector<std::string> Heard;

  void SetUp() override {
    std::mt19937 Random(61);
    Rows.clear();
    for (Integer R = 0; R < 60; ++R)
      Rows.push_back({Integer(Random() % 100), Integer(Random() % 4), Integer(Random() % 3),
                      Double(Random() % 1000) / 8, std::string(1, char('a' + Random() % 20))});
    C = std::make_unique<TCountingSummaryController>(false, soAscending);
    C->Load(Rows);
  }
  // The footer's integer sum and that of the changed record's group, as
  // whoever hears a notice would read them.
  std::string Sums(Integer Record) const {
    const TgwCustomDataControllerInfo* Info = C->Info();
    Integer Group = -1;
    Info->LocateRecordGroup(Record, Group);
    const Variant& Values = Info->DataGroups()->GetGroupInfo(Group)->SummaryValues;
    return VarToStr(C->Summary()->FooterSummaryValue(0)) + "/" + VarToStr(VarArrayGet(Values, 0));
  }
  Integer Listened = -1; // the record whose group's sum is read
  void Hear(const std::string& What) { Heard.push_back(What + " " + Sums(Listened)); }
  void Notice(TgwUpdateControlInfo* Info) {
    auto* D = dynamic_cast<TgwDataChangedInfo*>(Info);
    if (!D) return Hear("notice");
    Hear("data " + std::to_string(D->Kind) + " " + std::to_string(D->ItemIndex) + " " +
         std::to_string(D->RecordIndex) + (D->RowsKept ? " kept" : "") +
         (D->SummariesChanged ? " summaries" : ""));
  }
  void After(TgwDataSummary*) { Hear("after summary"); }
  void Changed(TObject*) { Hear("data changed"); }
  void Listener(TObject*) { Hear("listener"); }
  void Listen(Integer Record) {
    Listened = Record;
    C->SetOnUpdateControl(TgwUpdateControlEvent(this, &LoneSummedWriteTest::Notice));
    C->Summary()->SetOnAfterSummary(TgwAfterSummaryEvent(this, &LoneSummedWriteTest::After));
    C->SetOnDataChanged(TNotifyEvent(this, &LoneSummedWriteTest::Changed));
    C->AddDataChangedListener(TNotifyEvent(this, &LoneSummedWriteTest::Listener), nullptr);
  }
};

// What each one heard without the sums it read, and those sums.
std::string WithoutSums(const std::string& Heard) {
  return Heard.substr(0, Heard.rfind(' '));
}
std::string SumsIn(const std::string& Heard) {
  return Heard.substr(Heard.rfind(' ') + 1);
}

TEST_F(LoneSummedWriteTest, TellsWhatABatchOfOneWriteTells) {
  const Integer Record = 17;
  C->ExpandAllGroups();
  C->FocusRow(9);
  const Integer FocusedRow = C->GetFocusedRowIndex();
  Listen(Record);
  const Integer Full = C->Counting()->FullCalculations;
  std::vector<std::string> Alone, Batch;
  for (const bool InBatch : {false, true}) {
    Heard.clear();
    const Integer Value = InBatch ? 500 : 300;
    if (InBatch) C->LockChanges();
    C->WriteCellValue(Record, ItemI, Value);
    if (InBatch) C->UnlockChanges();
    (InBatch ? Batch : Alone) = Heard;
    if (!InBatch) Rows[size_t(Record)].I = Value;
  }
  EXPECT_EQ(Full, C->Counting()->FullCalculations);
  // Everyone hears the written value already summed, the footer's and its
  // group's; the focus stays.
  ASSERT_FALSE(Alone.empty());
  const std::string Sums = SumsIn(Alone[0]);
  Integer FooterSum = 0, GroupSum = 0;
  for (const TRow& Row : Rows) {
    FooterSum += *Row.I;
    if (Row.G == Rows[size_t(Record)].G && Row.H == Rows[size_t(Record)].H) GroupSum += *Row.I;
  }
  EXPECT_EQ(Sums, std::to_string(FooterSum) + "/" + std::to_string(GroupSum));
  EXPECT_EQ(Alone, (std::vector<std::string>{
                       "after summary " + Sums,
                       "data 0 0 17 kept summaries " + Sums,
                       "data changed " + Sums,
                       "listener " + Sums,
                   }));
  ASSERT_EQ(Batch.size(), Alone.size());
  for (size_t K = 0; K < Alone.size(); ++K) {
    EXPECT_EQ(WithoutSums(Alone[K]), WithoutSums(Batch[K])) << K;
    EXPECT_EQ(SumsIn(Batch[K]), SumsIn(Batch[0])) << K;
  }
  EXPECT_EQ(C->GetFocusedRowIndex(), FocusedRow);
}

// A value the field cannot take fails before anything changed: nobody hears
// of it, and the next write is told and summed as if it had not been tried.
TEST_F(LoneSummedWriteTest, AValueTheFieldCannotTakeChangesNothing) {
  const Integer Record = 17;
  Listen(Record);
  const std::vector<std::string> Before = {Sums(Record)};
  EXPECT_ANY_THROW(C->WriteCellValue(Record, ItemI, "not a number"));
  EXPECT_TRUE(Heard.empty());
  EXPECT_EQ(std::vector<std::string>{Sums(Record)}, Before);
  C->WriteCellValue(Record, ItemI, 7);
  ASSERT_EQ(Heard.size(), 4u);
  EXPECT_EQ(WithoutSums(Heard[1]), "data 0 0 17 kept summaries");
  Integer FooterSum = 0;
  Rows[size_t(Record)].I = 7;
  for (const TRow& Row : Rows)
    FooterSum += *Row.I;
  EXPECT_EQ(SumsIn(Heard[1]).substr(0, SumsIn(Heard[1]).find('/')), std::to_string(FooterSum));
}

// Every value counts as 1.
struct TCountingOnes {
  void Summary(TgwDataSummaryItems*, const TgwSummaryEventArguments&,
               TgwSummaryEventOutArguments& Out) {
    Out.Value = 1;
  }
} CountingOnes;

// Every value is the record's integer instead.
struct TReadingI {
  TgwCustomDataController* Controller = nullptr;
  void Summary(TgwDataSummaryItems*, const TgwSummaryEventArguments& Arguments,
               TgwSummaryEventOutArguments& Out) {
    Out.Value = Controller->CellValue(Arguments.RecordIndex, ItemI);
  }
} ReadingI;

// Settings changed where no calculation follows them at once (inside
// OnAfterSummary, which hears no changes, while a collection is being
// updated, or between a write and its pass) reach the next pass all the same: the summaries it
// leaves are those a full calculation gives at that moment.
TEST_F(LoneSummedWriteTest, SettingsChangedUnheardReachTheNextWrite) {
  struct TCase {
    const char* Name;
    std::function<void(TgwDataSummary*)> Change;
  };
  auto Footer = [](TgwDataSummary* S) { return S->FooterSummaryItems(); };
  auto Group = [](TgwDataSummary* S) { return S->DefaultGroupSummaryItems(); };
  const TCase Cases[] = {
      {"a footer item's kind", [&](TgwDataSummary* S) { Footer(S)->ItemAt(0)->SetKind(skMax); }},
      {"a group item's kind", [&](TgwDataSummary* S) { Group(S)->ItemAt(0)->SetKind(skMin); }},
      {"a footer item's field",
       [&](TgwDataSummary* S) { Footer(S)->ItemAt(0)->SetLinkedItem(C->Item(ItemF)); }},
      {"a footer item added",
       [&](TgwDataSummary* S) { Footer(S)->AddItem(C->Item(ItemI), spFooter, skCount); }},
      {"a footer item deleted", [&](TgwDataSummary* S) { Footer(S)->Delete(0); }},
      {"a group item deleted", [&](TgwDataSummary* S) { Group(S)->Delete(0); }},
      {"a handler of the footer's items",
       [&](TgwDataSummary* S) {
         Footer(S)->SetOnSummary(TgwSummaryEvent(&CountingOnes, &TCountingOnes::Summary));
       }},
      {"a handler of group items over another field that reads the written one",
       [&](TgwDataSummary* S) {
         Group(S)->Clear();
         Group(S)->AddItem(C->Item(ItemF), spGroup, skSum);
         ReadingI.Controller = C.get();
         Group(S)->SetOnSummary(TgwSummaryEvent(&ReadingI, &TReadingI::Summary));
       }},
  };
  // Every value the summaries show.
  auto Shown = [&] {
    std::vector<std::string> Values;
    TgwDataSummary* S = C->Summary();
    for (Integer I = 0; I < Footer(S)->Count(); ++I)
      Values.push_back(VarToStr(S->FooterSummaryValue(I)));
    const TgwDataGroups* Groups = C->Info()->DataGroups();
    for (Integer G = 0; G < Groups->GetGroupCount(); ++G) {
      const Variant& V = Groups->GetGroupInfo(G)->SummaryValues;
      for (Integer I = 0; VarIsArray(V) && I <= VarArrayHighBound(V, 1); ++I)
        Values.push_back(VarToStr(VarArrayGet(V, I)));
    }
    return Values;
  };
  auto ExpectAsCalculatedAnew = [&](const std::string& Name) {
    const std::vector<std::string> Followed = Shown();
    C->Summary()->RunFullCalculation();
    EXPECT_EQ(Followed, Shown()) << Name;
  };
  enum TWhere { InsideOnAfterSummary, InAnUpdate, UnderALock };
  for (const TWhere Where : {InsideOnAfterSummary, InAnUpdate, UnderALock})
    for (const TCase& Case : Cases) {
      const std::string Name = std::string(Case.Name) + " " +
                               (Where == InAnUpdate   ? "in an update"
                                : Where == UnderALock ? "after a write under a lock"
                                                      : "inside OnAfterSummary");
      SetUp();
      TgwDataSummary* S = C->Summary();
      if (Where == UnderALock) {
        C->LockChanges();
        C->WriteCellValue(4, ItemI, 1000);
        Case.Change(S);
        C->UnlockChanges();
        ExpectAsCalculatedAnew(Name);
        continue;
      }
      if (Where == InAnUpdate) {
        // A calculation made in the update takes the settings of its time.
        Footer(S)->BeginUpdate();
        Group(S)->BeginUpdate();
        S->RunFullCalculation();
        Case.Change(S);
        C->WriteCellValue(4, ItemI, 1000);
        ExpectAsCalculatedAnew(Name);
        Group(S)->EndUpdate();
        Footer(S)->EndUpdate();
        continue;
      }
      struct TChanger {
        std::function<void()> Change;
        void After(TgwDataSummary*) { std::exchange(Change, nullptr)(); }
      } Changer{[&] { Case.Change(S); }};
      S->SetOnAfterSummary(TgwAfterSummaryEvent(&Changer, &TChanger::After));
      C->WriteCellValue(4, ItemI, 1000);
      S->SetOnAfterSummary(nullptr);
      C->WriteCellValue(4, ItemI, 2000);
      ExpectAsCalculatedAnew(Name);
      // The items made again with the change in place follow the next one.
      C->WriteCellValue(5, ItemI, 3000);
      ExpectAsCalculatedAnew(Name + ", the write after");
    }
}

} // namespace
