// Sorting, indexes, Locate and Lookup. SQLite is the independent oracle for
// the order of numeric values (rows without a value first, ties by RecId)
// and for which row a scan finds first.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>

#include "MemDataTestUtils.h"
#include "platform/db/DB.h"
#include "platform/db/DataSource.h"

namespace {

class TOracle {
public:
  TOracle() { sqlite3_open(":memory:", &FDb); }
  ~TOracle() { sqlite3_close(FDb); }
  void Exec(const std::string& Sql) {
    char* Error = nullptr;
    if (sqlite3_exec(FDb, Sql.c_str(), nullptr, nullptr, &Error) != SQLITE_OK) {
      ADD_FAILURE() << Error;
      sqlite3_free(Error);
    }
  }
  std::vector<std::string> Column(const std::string& Sql) {
    std::vector<std::string> Result;
    sqlite3_stmt* Statement = nullptr;
    sqlite3_prepare_v2(FDb, Sql.c_str(), -1, &Statement, nullptr);
    while (sqlite3_step(Statement) == SQLITE_ROW) {
      const auto* Text = sqlite3_column_text(Statement, 0);
      Result.push_back(Text ? reinterpret_cast<const char*>(Text) : "<null>");
    }
    sqlite3_finalize(Statement);
    return Result;
  }

private:
  sqlite3* FDb = nullptr;
};

// Random rows (A and B small integers with ties, F a float; about one in
// eight values missing) in the table and in the oracle's table t.
void FillRandom(TTableFixture& T, TOracle& Oracle, int Count, unsigned Seed) {
  T.Add<TIntegerField>("A");
  T.Add<TIntegerField>("B");
  T.Add<TFloatField>("F");
  T.Table->Open();
  Oracle.Exec("CREATE TABLE t(pos INTEGER, recid INTEGER, a INTEGER, b INTEGER, f REAL)");
  std::mt19937 Random(Seed);
  auto Maybe = [&](auto Value) -> std::optional<decltype(Value)> {
    if (Random() % 8 == 0) return std::nullopt;
    return Value;
  };
  for (int I = 1; I <= Count; ++I) {
    const auto A = Maybe(int(Random() % 10) - 3);
    const auto B = Maybe(int(Random() % 4));
    const auto F = Maybe(double(int(Random() % 2000) - 1000) / 8.0);
    T.Table->Append();
    if (A) T["A"]->SetAsInteger(*A);
    if (B) T["B"]->SetAsInteger(*B);
    if (F) T["F"]->SetAsFloat(*F);
    T.Table->Post();
    auto Sql = [](auto V) { return V ? std::to_string(*V) : std::string("NULL"); };
    Oracle.Exec("INSERT INTO t VALUES(" + std::to_string(I) + "," + std::to_string(I) + "," +
                Sql(A) + "," + Sql(B) + "," + Sql(F) + ")");
  }
}

void AddRows(TTableFixture& T, const String& Field, std::initializer_list<const char*> Values) {
  for (const char* Value : Values) {
    T.Table->Append();
    if (Value) T[Field]->SetAsString(Value);
    T.Table->Post();
  }
}

} // namespace

TEST(Sorting, NumericOrderMatchesTheOracle) {
  TTableFixture T;
  TOracle Oracle;
  FillRandom(T, Oracle, 300, 7);
  struct TCase {
    const char* Field;
    TzbSortOptions Options;
    const char* OrderBy;
  };
  const TCase Cases[] = {{"A", {}, "a IS NOT NULL, a, recid"},
                         {"A", {soDesc}, "a IS NOT NULL, a DESC, recid"},
                         {"F", {soDesc}, "f IS NOT NULL, f DESC, recid"},
                         {"F", {}, "f IS NOT NULL, f, recid"},
                         {"B", {soDesc, soCaseInsensitive}, "b IS NOT NULL, b DESC, recid"}};
  for (const TCase& Case : Cases) {
    T.Table->SetSortOptions(Case.Options);
    T.Table->SetSortedField(Case.Field);
    EXPECT_EQ(ColumnValues(T.Table, "RecId"),
              Oracle.Column(std::string("SELECT recid FROM t ORDER BY ") + Case.OrderBy))
        << Case.Field << " " << Case.Options.Bits();
  }
}

TEST(Sorting, StringsGoByLocaleWithCaseAndDirection) {
  TTableFixture T;
  T.Add<TStringField>("S", 20);
  T.Table->Open();
  AddRows(T, "S", {"beta", "Alpha", nullptr, "alpha", "Бета", "альфа", "Beta", nullptr});
  struct TCase {
    TzbSortOptions Options;
    std::vector<std::string> RecIds;
  };
  const TCase Cases[] = {
      // Case-sensitive: lower case first within a letter (the locale's rule).
      {{}, Strings({"3", "8", "4", "2", "1", "7", "6", "5"})},
      // Case-insensitive: equal values stay together, by RecId.
      {{soCaseInsensitive}, Strings({"3", "8", "2", "4", "1", "7", "6", "5"})},
      // Descending: rows without a value still first, ties still by ascending RecId.
      {{soCaseInsensitive, soDesc}, Strings({"3", "8", "5", "6", "1", "7", "2", "4"})},
  };
  T.Table->SetSortedField("S");
  for (const TCase& Case : Cases) {
    T.Table->SetSortOptions(Case.Options);
    EXPECT_EQ(ColumnValues(T.Table, "RecId"), Case.RecIds) << Case.Options.Bits();
  }
}

TEST(Sorting, SortingKeepsTheRecordPositionWhateverTheControlsBuffer) {
  // A control's buffers make the dataset fetch ahead of the current record.
  for (int Buffers : {1, 10}) {
    TTableFixture T;
    T.Add<TIntegerField>("M");
    T.Table->Open();
    for (int I = 30; I >= 1; --I)
      T.Table->AppendRecord({Null(), I});
    TDataSource Source(nullptr);
    Source.SetDataSet(T.Table);
    TDataLink Link;
    Link.SetBufferCount(Buffers);
    Link.SetDataSource(&Source);
    T.Table->SetRecNo(5);
    T.Table->SetSortedField("M");
    EXPECT_EQ(T.Table->RecNo(), 5) << Buffers;
    EXPECT_EQ(T["M"]->AsInteger(), 5) << Buffers;
    T.Table->SetSortOptions({soDesc});
    EXPECT_EQ(T.Table->RecNo(), 5) << Buffers;
    EXPECT_EQ(T["M"]->AsInteger(), 26) << Buffers;
    Link.SetDataSource(nullptr);
  }
}

TEST(Sorting, EditedRowMovesToItsPlaceAndNewRowsLandSorted) {
  TTableFixture T;
  T.Add<TIntegerField>("M");
  T.Table->Open();
  for (int Value : {10, 20, 30, 40})
    T.Table->AppendRecord({Null(), Value});
  T.Table->SetSortedField("M");
  T.Table->SetRecNo(1);
  T.Table->Edit();
  T["M"]->SetAsInteger(35);
  T.Table->Post();
  EXPECT_EQ(ColumnValues(T.Table, "M"), Strings({"20", "30", "35", "40"}));
  T.Table->Locate("M", 35, {});
  EXPECT_EQ(T.Table->RecNo(), 3);
  T.Table->Append();
  T["M"]->SetAsInteger(5);
  T.Table->Post();
  EXPECT_EQ(T.Table->RecNo(), 1);
  T.Table->Edit();
  T["M"]->Clear();
  T.Table->Post();
  T.Table->SetRecNo(4);
  T.Table->Edit();
  T["M"]->SetAsInteger(1);
  T.Table->Post();
  EXPECT_EQ(ColumnValues(T.Table, "M"), Strings({"<null>", "1", "20", "30", "40"}));
}

TEST(Locate, OrdersTableCases) {
  TTableFixture T;
  AddOrderFields(T);
  T.Table->Open();
  for (const std::string& Name : RaceNames())
    T.Table->AppendRecord({Null(), Name, 0, false, false, false, false, false, false});
  T.Table->Append();
  T["M"]->SetAsInteger(7);
  for (int A = 1; A <= 6; ++A)
    T["A" + std::to_string(A)]->SetAsBoolean(true);
  T.Table->Post();
  struct TCase {
    const char* Fields;
    Variant Values;
    TLocateOptions Options;
    int RecNo; // 0: not found
  };
  const TCase Cases[] = {
      {"R", "3. Гномы", {}, 3},
      {"R", "3.", {loPartialKey}, 3},
      {"R", "3.", {}, 0},
      {"R", "3. гномы", {}, 0},
      {"R", "3. гномы", {loCaseInsensitive}, 3},
      {"R", "3. гн", {loCaseInsensitive, loPartialKey}, 3},
      {"R", "", {loPartialKey}, 0},
      {"R", Null(), {}, 7},
      {"M", 7, {}, 7},
      {"R;M", VarArrayOf({"5. Орки", 0}), {}, 5},
      {"R;M", VarArrayOf({"5. Орки", 7}), {}, 0},
      {"R;M", "5. Орки", {}, 0},
      {"A3;M", VarArrayOf({true, 7}), {}, 7},
  };
  for (const TCase& Case : Cases) {
    T.Table->SetRecNo(1);
    const bool Found = T.Table->Locate(Case.Fields, Case.Values, Case.Options);
    EXPECT_EQ(Found, Case.RecNo != 0) << Case.Fields << " " << VarToStr(Case.Values);
    EXPECT_EQ(T.Table->RecNo(), Case.RecNo != 0 ? Case.RecNo : 1) << Case.Fields;
    if (Case.Options.Empty()) {
      EXPECT_EQ(T.Table->LocateRecordNumber(Case.Fields, Case.Values),
                Case.RecNo ? Case.RecNo : -1);
    }
  }
}

TEST(Locate, PartialKeysFindTheSameRowWithOrWithoutAnIndexOrSort) {
  struct TSetup {
    const char* Name;
    const char* Index;
    const char* SortedField;
    TzbSortOptions Options;
  };
  const TSetup Setups[] = {{"scan", "", "", {}},
                           {"index", "R", "", {}},
                           {"descending index", "R", "", {soDesc}},
                           {"sorted", "", "R", {}},
                           {"sorted descending", "", "R", {soDesc}},
                           {"case-insensitive sort", "", "R", {soCaseInsensitive, soDesc}}};
  struct TCase {
    const char* Key;
    TLocateOptions Options;
    const char* Found; // nullptr: none
  };
  const TCase Cases[] = {{"3. Гномы", {}, "3. Гномы"},
                         {"3.", {loPartialKey}, "3. Гномы"},
                         {"4. Х", {loPartialKey}, "4. Хоббиты"},
                         {"4. х", {loPartialKey, loCaseInsensitive}, "4. Хоббиты"},
                         {"3.", {}, nullptr},
                         {"7.", {loPartialKey}, nullptr}};
  for (const TSetup& Setup : Setups) {
    TTableFixture T;
    AddOrderFields(T);
    T.Table->Open();
    for (const std::string& Name : RaceNames())
      T.Table->AppendRecord({Null(), Name, 0, false, false, false, false, false, false});
    if (Setup.Index[0]) {
      auto* Index = T.Table->Indexes()->Add();
      Index->SetFieldName(Setup.Index);
      Index->SetSortOptions(Setup.Options);
    } else {
      T.Table->SetSortOptions(Setup.Options);
      T.Table->SetSortedField(Setup.SortedField);
    }
    for (const TCase& Case : Cases) {
      T.Table->First();
      const bool Found = T.Table->Locate("R", Case.Key, Case.Options);
      EXPECT_EQ(Found, Case.Found != nullptr) << Setup.Name << ": " << Case.Key;
      if (Found && Case.Found) {
        EXPECT_EQ(T["R"]->AsString(), Case.Found) << Setup.Name;
      }
    }
  }
}

TEST(Locate, LookupAnswersValuesWithoutMoving) {
  TTableFixture T;
  AddOrderFields(T);
  T.Add<TMemoField>("NOTE");
  T.Table->Open();
  for (const std::string& Name : RaceNames())
    T.Table->AppendRecord({Null(), Name, 0, false, false, false, false, false, false});
  T.Table->SetRecNo(4);
  const Variant Pair = T.Table->Lookup("M", 0, "R;M");
  ASSERT_TRUE(VarIsArray(Pair));
  EXPECT_EQ(VarArrayLowBound(Pair, 1), 0);
  EXPECT_EQ(VarArrayHighBound(Pair, 1), 1);
  EXPECT_EQ(VarToStr(Pair[0]), "1. Люди");
  EXPECT_EQ(Pair[1].AsInteger(), 0);
  EXPECT_EQ(T.Table->RecNo(), 4);
  EXPECT_EQ(VarToStr(T.Table->Lookup("R", "6. Гоблины", "M")), "0");
  EXPECT_TRUE(VarIsNull(T.Table->Lookup("R", "7.", "M")));
  EXPECT_TRUE(VarIsNull(T.Table->Lookup("R", "2. Эльфы", "NOSUCH")));
  EXPECT_EQ(VarToStr(T.Table->Lookup("R", "2. Эльфы", "NOTE")), "");
}

TEST(Locate, BadKeyFieldsRaise) {
  TTableFixture T;
  T.Add<TIntegerField>("M");
  T.Add<TBlobField>("B");
  T.Table->Open();
  T.Table->AppendRecord({Null(), 1});
  struct TCase {
    const char* Fields;
    const char* Message;
  };
  const TCase Cases[] = {{"", "Field '' not found"},
                         {"NOSUCH", "Field 'NOSUCH' not found"},
                         {"B", "Field 'B' is of an unsupported type"}};
  for (const TCase& Case : Cases) {
    try {
      T.Table->Locate(Case.Fields, 1, {});
      ADD_FAILURE() << Case.Fields;
    } catch (const EDatabaseError& E) {
      EXPECT_EQ(E.Message(), Case.Message);
    }
  }
}

TEST(Locate, SortedAndIndexedSearchAgreeWithTheScanWhileRowsMove) {
  TTableFixture T;
  TOracle Oracle;
  FillRandom(T, Oracle, 200, 11);
  auto* Index = T.Table->Indexes()->Add();
  Index->SetFieldName("b");
  EXPECT_EQ(Index->FieldName(), "B");
  auto ExpectAgreement = [&](const char* Step) {
    // The oracle's row positions follow the table's current order.
    std::vector<std::string> Order = ColumnValues(T.Table, "RecId");
    Oracle.Exec("UPDATE t SET pos = NULL");
    for (size_t I = 0; I < Order.size(); ++I)
      Oracle.Exec("UPDATE t SET pos = " + std::to_string(I + 1) + " WHERE recid = " + Order[I]);
    for (int Key = -4; Key <= 7; ++Key) {
      for (const char* Field : {"A", "B"}) {
        const std::string Column = Field == std::string("A") ? "a" : "b";
        const auto First = Oracle.Column("SELECT recid FROM t WHERE " + Column + " = " +
                                         std::to_string(Key) + " ORDER BY pos LIMIT 1");
        const bool Found = T.Table->Locate(Field, Key, {});
        ASSERT_EQ(Found, !First.empty()) << Step << " " << Field << "=" << Key;
        if (!Found) continue;
        // The index answers its first row with the key, by RecId.
        EXPECT_EQ(T[Field]->AsInteger(), Key) << Step;
        // The scan and the sorted search find the first row in table order.
        if (Field == std::string("A")) {
          EXPECT_EQ(T["RecId"]->AsString(), First[0]) << Step << " " << Field << "=" << Key;
        }
      }
    }
    const auto Null = Oracle.Column("SELECT recid FROM t WHERE b IS NULL ORDER BY pos LIMIT 1");
    EXPECT_EQ(T.Table->Locate("B", ::Null(), {}), !Null.empty()) << Step;
  };
  ExpectAgreement("unsorted");
  T.Table->SetSortedField("A");
  ExpectAgreement("sorted by A");
  // Rows move under the index: it must not answer from its stale list.
  for (int I = 0; I < 20; ++I) {
    T.Table->SetRecNo(1 + I * 7 % T.Table->RecordCount());
    T.Table->Edit();
    T["A"]->SetAsInteger(20 - I);
    T["B"]->SetAsInteger(I % 5);
    T.Table->Post();
    Oracle.Exec("UPDATE t SET a = " + std::to_string(20 - I) + ", b = " + std::to_string(I % 5) +
                " WHERE recid = " + T["RecId"]->AsString());
  }
  ExpectAgreement("after edits");
  T.Table->SetSortOptions({soDesc});
  ExpectAgreement("sorted descending");
  T.Table->SetRecNo(10);
  Oracle.Exec("DELETE FROM t WHERE recid = " + T["RecId"]->AsString());
  T.Table->Delete();
  T.Table->SetSortedField("");
  ExpectAgreement("after delete");
}

TEST(Locate, IndexFieldNameMustExist) {
  TTableFixture T;
  T.Add<TIntegerField>("M");
  T.Table->Open();
  auto* Index = T.Table->Indexes()->Add();
  EXPECT_THROW(Index->SetFieldName("NOSUCH"), EDatabaseError);
  Index->SetFieldName("m");
  EXPECT_EQ(Index->Field(), T["M"]);
  TTableFixture Copy;
  Copy.Add<TIntegerField>("M");
  Copy.Table->Open();
  Copy.Table->SetIndexes(T.Table->Indexes());
  ASSERT_EQ(Copy.Table->Indexes()->Count(), 1);
  EXPECT_EQ(Copy.Table->Indexes()->Items(0)->Field(), Copy["M"]);
}
