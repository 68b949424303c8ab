// The compact stored rows: strings by their actual bytes (inline or in a
// block of their own), rows kept in row order through every change, and
// sort orders against a reference sort.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "MemDataTestUtils.h"
#include "memdata/zbMemCollation.h"

namespace {

// Values of every length class: empty, short, filling the inline part,
// one byte past it, and Cyrillic text whose bytes are twice its characters.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> Values = {
      "", "a", std::string(32, 'b'), std::string(33, 'c'), "Гномы и хоббиты идут на запад вместе",
      "z"};
  return Values;
}

} // namespace

TEST(StoredForm, RowsHoldTheActualBytesOfTheirValues) {
  TTableFixture T;
  T.Add<TIntegerField>("I");
  T.Add<TStringField>("S", 20);
  T.Add<TFloatField>("F");
  T.Add<TBooleanField>("B");
  T.Table->Open();
  // Id 4 (RecId is the id), has-value bits 1, I 4, S 20 + 1, F 8, B 2: no
  // room for the 4-byte worst case of every character.
  EXPECT_EQ(T.Table->Store()->StoredRowSize(), 40);
  EXPECT_EQ(T.Table->Store()->RowSize(), 5 + 5 + 82 + 9 + 3);
}

TEST(StoredForm, ValuesOfEveryLengthSurviveEveryChange) {
  TTableFixture T;
  T.Add<TStringField>("S", 50);
  T.Add<TWideStringField>("W", 40);
  T.Add<TIntegerField>("M");
  T.Table->Open();
  std::vector<std::string> Expected;
  for (size_t N = 0; N < Texts().size(); ++N) {
    T.Table->Append();
    T["S"]->SetAsString(Texts()[N]);
    T["W"]->SetAsString(Texts()[N]);
    T["M"]->SetAsInteger(Integer(N));
    T.Table->Post();
    Expected.push_back(Texts()[N]);
  }
  auto Check = [&](const char* Step) {
    EXPECT_EQ(ColumnValues(T.Table, "S"), Expected) << Step;
    EXPECT_EQ(ColumnValues(T.Table, "W"), Expected) << Step;
  };
  Check("appended");

  // Edits that move values into and out of their own blocks.
  T.Table->First();
  for (size_t N = 0; N < Expected.size(); ++N, T.Table->Next()) {
    const std::string& Next = Texts()[(N + 3) % Texts().size()];
    T.Table->Edit();
    T["S"]->SetAsString(Next);
    T["W"]->SetAsString(Next);
    T.Table->Post();
    Expected[N] = Next;
  }
  Check("edited");

  // An insert in the middle and a delete move the rows after them.
  T.Table->SetRecNo(3);
  T.Table->Insert();
  T["S"]->SetAsString(std::string(40, 'm'));
  T["W"]->SetAsString(std::string(40, 'm'));
  T.Table->Post();
  Expected.insert(Expected.begin() + 2, std::string(40, 'm'));
  Check("inserted");
  T.Table->SetRecNo(5);
  T.Table->Delete();
  Expected.erase(Expected.begin() + 4);
  Check("deleted");

  // A cleared value gives its block back and reads as no value.
  T.Table->First();
  T.Table->Edit();
  T["S"]->Clear();
  T["W"]->Clear();
  T.Table->Post();
  Expected[0] = "<null>";
  Check("cleared");

  // Sorting moves the rows themselves; every value goes along.
  T.Table->SetSortedField("S");
  std::vector<std::string> Sorted = Expected;
  std::stable_sort(Sorted.begin(), Sorted.end(), [](const std::string& A, const std::string& B) {
    // Rows without a value come first.
    if (A == "<null>" || B == "<null>") return A == "<null>" && B != "<null>";
    return zbCollation(false).Compare(A.data(), A.size(), B.data(), B.size()) < 0;
  });
  EXPECT_EQ(ColumnValues(T.Table, "W"), ColumnValues(T.Table, "S"));
  Expected = Sorted;
  Check("sorted");
  T.Table->Close();
  T.Table->Open();
  EXPECT_EQ(T.Table->RecordCount(), 0);
}

TEST(StoredForm, SortOrdersMatchAReferenceSort) {
  // 20,000 rows with many equal values: the order is the values' and then
  // the RecIds', in both directions and without letter case.
  constexpr int Rows = 20000;
  TTableFixture T;
  T.Add<TIntegerField>("I");
  T.Add<TStringField>("S", 12);
  T.Add<TFloatField>("F");
  T.Table->Open();
  struct TRow {
    int Id, I;
    std::string S;
    double F;
  };
  std::vector<TRow> Reference;
  std::mt19937 Random(7);
  static const char* const Words[] = {"Люди", "elves", "Elves", "dwarves", "орки", "ÉLAN", "élan"};
  T.Table->DisableControls();
  for (int N = 1; N <= Rows; ++N) {
    TRow Row{N, int(Random() % 5000) - 2500, Words[Random() % 7] + std::to_string(Random() % 50),
             double(Random() % 3000) / 7.0};
    T.Table->Append();
    T["I"]->SetAsInteger(Row.I);
    T["S"]->SetAsString(Row.S);
    T["F"]->SetAsFloat(Row.F);
    T.Table->Post();
    Reference.push_back(Row);
  }
  T.Table->EnableControls();
  struct TCase {
    const char* Field;
    TzbSortOptions Options;
  };
  const TCase Cases[] = {{"I", {}},
                         {"S", {}},
                         {"F", {}},
                         {"I", {soDesc}},
                         {"S", {soDesc}},
                         {"S", {soCaseInsensitive}},
                         {"S", {soDesc, soCaseInsensitive}}};
  for (const TCase& Case : Cases) {
    T.Table->SetSortedField("");
    T.Table->SetSortOptions(Case.Options);
    T.Table->SetSortedField(Case.Field);
    const bool Desc = Case.Options.Contains(soDesc);
    const TzbCollation& Collation = zbCollation(Case.Options.Contains(soCaseInsensitive));
    std::vector<TRow> Expected = Reference;
    const std::string Field = Case.Field;
    std::sort(Expected.begin(), Expected.end(), [&](const TRow& A, const TRow& B) {
      int D = 0;
      if (Field == "I")
        D = (A.I > B.I) - (A.I < B.I);
      else if (Field == "F")
        D = (A.F > B.F) - (A.F < B.F);
      else
        D = Collation.Compare(A.S.data(), A.S.size(), B.S.data(), B.S.size());
      if (D != 0) return Desc ? D > 0 : D < 0;
      return A.Id < B.Id;
    });
    std::vector<std::string> Ids;
    for (const TRow& Row : Expected)
      Ids.push_back(std::to_string(Row.Id));
    ASSERT_EQ(ColumnValues(T.Table, "RecId"), Ids) << Case.Field << " " << Desc;
  }
}

TEST(StoredForm, UnindexedLocateOfWholeNumbersSkipsEmptyCells) {
  // Empty cells hold zero bytes: a key of 0 must find a row whose value is 0.
  TTableFixture T;
  T.Add<TSmallintField>("S");
  T.Add<TIntegerField>("I");
  T.Add<TLargeintField>("L");
  T.Add<TWordField>("W");
  T.Table->Open();
  for (int N = 0; N < 5000; ++N) {
    T.Table->Append();
    if (N >= 4000) {
      for (const char* Name : {"S", "I", "L", "W"})
        T[Name]->SetAsInteger(N % 7);
    }
    T.Table->Post();
  }
  for (const char* Name : {"S", "I", "L", "W"}) {
    ASSERT_TRUE(T.Table->Locate(Name, 0, {})) << Name;
    EXPECT_EQ(T.Table->RecNo(), 4005) << Name; // row 4004 (from 0) holds 0
    ASSERT_TRUE(T.Table->Locate(Name, 6, {})) << Name;
    EXPECT_EQ(T.Table->RecNo(), 4004) << Name;
    EXPECT_FALSE(T.Table->Locate(Name, 7, {})) << Name;
    ASSERT_TRUE(T.Table->Locate(Name, Null(), {})) << Name;
    EXPECT_EQ(T.Table->RecNo(), 1) << Name;
  }
}

TEST(StoredForm, RecIdsOtherThanTheRowIdKeepTheirValues) {
  // RecId is kept as the row's id; a RecId given another value keeps it
  // through sorting, bookmarks, locating, editing and deleting.
  TTableFixture T;
  T.Add<TIntegerField>("M");
  T.Table->Open();
  TField* RecId = T.Table->RecIdField();
  auto Add = [&](int M, int GivenRecId) {
    T.Table->Append();
    T["M"]->SetAsInteger(M);
    if (GivenRecId) RecId->SetAsInteger(GivenRecId);
    T.Table->Post();
  };
  Add(6, 0);
  Add(5, 0);
  Add(4, 0);
  Add(3, 10);
  Add(2, 0);
  Add(1, 5); // not larger: replaced by a fresh one
  EXPECT_EQ(ColumnValues(T.Table, "RecId"), Strings({"1", "2", "3", "10", "11", "12"}));

  ASSERT_TRUE(T.Table->Locate("RecId", 10, {}));
  const TBookmark Mark = T.Table->GetBookmark();
  T.Table->SetSortedField("M");
  EXPECT_EQ(ColumnValues(T.Table, "RecId"), Strings({"12", "11", "10", "3", "2", "1"}));
  T.Table->GotoBookmark(Mark);
  EXPECT_EQ(RecId->AsInteger(), 10);
  EXPECT_EQ(T["M"]->AsInteger(), 3);

  T.Table->First();
  T.Table->Edit();
  RecId->SetAsInteger(7);
  T.Table->Post();
  ASSERT_TRUE(T.Table->Locate("RecId", 7, {}));
  EXPECT_EQ(T["M"]->AsInteger(), 1);
  ASSERT_TRUE(T.Table->Locate("RecId", 10, {}));
  T.Table->Delete();
  EXPECT_FALSE(T.Table->Locate("RecId", 10, {}));
  ASSERT_TRUE(T.Table->Locate("RecId", 11, {}));
  EXPECT_EQ(T["M"]->AsInteger(), 2);
  EXPECT_EQ(ColumnValues(T.Table, "RecId"), Strings({"7", "11", "3", "2", "1"}));
  T.Table->SetSortedField("RecId");
  EXPECT_EQ(ColumnValues(T.Table, "M"), Strings({"6", "5", "4", "1", "2"}));
}

TEST(StoredForm, AFieldFreedWhileRowsExistGivesBackItsValues) {
  TTableFixture T;
  auto* S = T.Add<TStringField>("S", 50);
  T.Add<TIntegerField>("M");
  T.Table->Open();
  for (int N = 0; N < 40; ++N) {
    T.Table->Append();
    T["S"]->SetAsString(std::string(40, char('a' + N % 26))); // in blocks of their own
    T["M"]->SetAsInteger(N);
    T.Table->Post();
  }
  // The freed field's column goes; its values' blocks are still given back.
  delete S;
  EXPECT_EQ(T.Table->Store()->ColumnCount(), 2);
  T.Table->Last();
  T.Table->Delete();
  T.Table->Close();
}

TEST(StoredForm, AColumnAddedToRowsThatExistMovesTheirValues) {
  TTableFixture T;
  TzbMemFields Store(T.Table);
  TIntegerField A(nullptr);
  A.SetFieldName("A");
  TStringField S(nullptr);
  S.SetFieldName("S");
  S.SetSize(40);
  TzbMemField* ColumnA = Store.AddField(&A);
  TzbMemField* ColumnS = Store.AddField(&S);
  Store.CreateRows();
  auto Fill = [&](int Count) {
    std::vector<Byte> Buffer(size_t(Store.RowSize()), 0);
    for (int N = 0; N < Count; ++N) {
      const std::string Text(size_t(10 + N % 30), char('a' + N % 26));
      ColumnA->WriteValue(Buffer.data(), &N);
      ColumnS->WriteValue(Buffer.data(), Text.c_str());
      Store.InsertRow(Buffer.data(), 0, true, N + 1);
    }
  };
  auto Check = [&](const char* Step) {
    std::vector<Byte> Buffer(size_t(Store.RowSize()), 0);
    for (int N = 0; N < Store.RowCount(); ++N) {
      Store.CopyRowTo(Buffer.data(), N);
      Integer Value = -1;
      char Text[200] = {};
      ASSERT_TRUE(ColumnA->ReadValue(Buffer.data(), &Value)) << Step;
      ASSERT_TRUE(ColumnS->ReadValue(Buffer.data(), Text)) << Step;
      EXPECT_EQ(Value, N) << Step;
      EXPECT_EQ(std::string(Text), std::string(size_t(10 + N % 30), char('a' + N % 26))) << Step;
      EXPECT_EQ(Store.RowId(N), N + 1) << Step;
    }
  };
  Fill(5000);
  TIntegerField X(nullptr);
  X.SetFieldName("X");
  const Integer Before = Store.StoredRowSize();
  TzbMemField* ColumnX = Store.AddField(&X);
  EXPECT_EQ(Store.StoredRowSize(), Before + 4);
  EXPECT_EQ(ColumnX->ValueInRow(4999), nullptr);
  Check("added to 5000 rows");

  // Once every row is gone, room is made for rows of the new size.
  while (Store.RowCount() > 0)
    Store.DeleteRow(Store.RowCount() - 1);
  TStringField W(nullptr);
  W.SetFieldName("W");
  W.SetSize(30);
  Store.AddField(&W);
  Fill(4096); // a whole chunk of the new, larger rows
  Check("added to no rows");
  Store.Clear();
}
