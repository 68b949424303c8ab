// The row store and the table's dataset protocol: cell layout, the
// auto-increment rule, navigation, bookmarks, posting, deleting, filtering.

#include <gtest/gtest.h>

#include "MemDataTestUtils.h"
#include "platform/db/DB.h"
#include "platform/db/DataSource.h"

namespace {

// A table of fields R (string 50) and M (integer) holding M = 1..Count.
void FillNumbers(TTableFixture& T, int Count) {
  T.Add<TStringField>("R", 50);
  T.Add<TIntegerField>("M");
  T.Table->Open();
  for (int I = 1; I <= Count; ++I) {
    T.Table->Append();
    T["M"]->SetAsInteger(I);
    T.Table->Post();
  }
}

struct TEvenRecIds : TObject {
  void Filter(TDataSet* DataSet, bool& Accept) {
    Accept = DataSet->FieldByName("RecId")->AsInteger() % 2 == 0;
  }
};

} // namespace

TEST(RowStore, CellsFollowEachOtherWithRoomForAnyScript) {
  TTableFixture T;
  T.Add<TStringField>("R", 50);
  T.Add<TIntegerField>("M");
  T.Table->Open();
  TzbMemFields* Store = T.Table->Store();
  ASSERT_EQ(Store->ColumnCount(), 3);
  // RecId first; a string of 50 characters reserves 4 bytes each plus the zero.
  EXPECT_EQ(Store->Columns(0)->Field(), T.Table->RecIdField());
  EXPECT_EQ(Store->Columns(0)->Offset(), 0);
  EXPECT_EQ(Store->Columns(1)->Offset(), 5);
  EXPECT_EQ(Store->Columns(2)->Offset(), 5 + 1 + 201);
  EXPECT_EQ(Store->RowSize(), 207 + 5);
}

TEST(RowStore, StringsAreCutToSizeCharactersNeverInsideOne) {
  struct TCase {
    int Size;
    std::string Value;
    std::string Stored;
  };
  const TCase Cases[] = {{3, "Гномы", "Гно"},
                         {5, "Гномы", "Гномы"},
                         {2, "ab", "ab"},
                         {4, "a😀bcd", "a😀bc"},
                         {1, "ё", "ё"}};
  for (const TCase& Case : Cases) {
    TTableFixture T;
    T.Add<TStringField>("S", Case.Size);
    T.Table->Open();
    T.Table->Append();
    T["S"]->SetAsString(Case.Value);
    T.Table->Post();
    EXPECT_EQ(T["S"]->AsString(), Case.Stored) << Case.Value;
  }
}

TEST(RowStore, AutoIncrementRule) {
  TTableFixture T;
  T.Add<TIntegerField>("M");
  T.Table->Open();
  TzbMemField* RecId = T.Table->Store()->FieldOf(T.Table->RecIdField());
  TzbMemFields* Store = T.Table->Store();
  std::vector<Byte> Buffer(size_t(Store->RowSize()), 0);
  // Given value (none: -1) -> RecId stored.
  const std::vector<std::pair<int, int>> Steps = {{-1, 1},  {-1, 2},  {-1, 3},
                                                  {10, 10}, {-1, 11}, {5, 12}};
  for (const auto& [Given, Expected] : Steps) {
    RecId->WriteValue(Buffer.data(), Given < 0 ? nullptr : &Given);
    Store->InsertRow(Buffer.data(), 0, true, Store->RowCount() + 1);
    std::vector<Byte> Back(Buffer.size(), 0);
    Store->CopyRowTo(Back.data(), Store->RowCount() - 1);
    Integer Stored = 0;
    ASSERT_TRUE(RecId->ReadValue(Back.data(), &Stored));
    EXPECT_EQ(Stored, Expected) << Given;
  }
  EXPECT_EQ(RecId->HighestValue(), 12);
}

TEST(RowStore, RecIdIsRecognisedInAnyLetterCaseAndClearingKeepsTheBytes) {
  TTableFixture T;
  T.Add<TIntegerField>("M");
  TzbMemFields Store(T.Table);
  for (const char* Name : {"RECID", "recid", "rEcId"}) {
    TIntegerField Field(nullptr);
    Field.SetFieldName(Name);
    EXPECT_TRUE(Store.AddField(&Field)->AutoIncrement()) << Name;
    Store.Clear();
  }
  TIntegerField Field(nullptr);
  Field.SetFieldName("M");
  TzbMemField* Column = Store.AddField(&Field);
  EXPECT_FALSE(Column->AutoIncrement());
  std::vector<Byte> Row(size_t(Store.RowSize()), 0);
  const Integer Value = 0x01020304;
  Column->WriteValue(Row.data(), &Value);
  Column->WriteValue(Row.data(), nullptr);
  Integer Read = 0;
  EXPECT_FALSE(Column->ReadValue(Row.data(), &Read));
  std::memcpy(&Read, Row.data() + Column->ValueOffset(), 4);
  EXPECT_EQ(Read, Value);
  Store.Clear();
}

TEST(TableCore, EmptyTable) {
  TTableFixture T;
  T.Add<TIntegerField>("M");
  T.Table->Open();
  EXPECT_EQ(T.Table->RecordCount(), 0);
  EXPECT_EQ(T.Table->RecNo(), 0);
  EXPECT_TRUE(T.Table->IsEmpty());
  EXPECT_TRUE(T.Table->Eof());
}

TEST(TableCore, InsertInTheMiddleKeepsBookmarksAndTheirOrder) {
  TTableFixture T;
  FillNumbers(T, 5);
  T.Table->SetRecNo(3);
  const TBookmark Third = T.Table->GetBookmark();
  T.Table->Insert();
  T["M"]->SetAsInteger(99);
  T.Table->Post();
  EXPECT_EQ(T["RecId"]->AsInteger(), 6);
  EXPECT_EQ(T.Table->RecNo(), 3);
  EXPECT_EQ(ColumnValues(T.Table, "M"), (std::vector<std::string>{"1", "2", "99", "3", "4", "5"}));
  T.Table->SetRecNo(3);
  const TBookmark Inserted = T.Table->GetBookmark();
  T.Table->GotoBookmark(Third);
  EXPECT_EQ(T["M"]->AsInteger(), 3);
  EXPECT_EQ(T.Table->RecNo(), 4);
  // The inserted row (id 6) comes before the old third row (id 3).
  EXPECT_LT(T.Table->CompareBookmarks(Inserted, Third), 0);
  EXPECT_GT(T.Table->CompareBookmarks(Third, Inserted), 0);
  EXPECT_EQ(T.Table->CompareBookmarks(Third, Third), 0);
  EXPECT_LT(T.Table->CompareBookmarks(Third, TBookmark()), 0);
  EXPECT_TRUE(T.Table->BookmarkValid(Third));
}

TEST(TableCore, AppendGetsTheNextRecIdAndMissingBookmarksFail) {
  TTableFixture T;
  FillNumbers(T, 3);
  EXPECT_EQ(ColumnValues(T.Table, "RecId"), (std::vector<std::string>{"1", "2", "3"}));
  T.Table->Append();
  T.Table->Post();
  EXPECT_EQ(T["RecId"]->AsInteger(), 4);
  EXPECT_EQ(T.Table->RecNo(), 4);
  const TBookmark Last = T.Table->GetBookmark();
  T.Table->Delete();
  EXPECT_FALSE(T.Table->BookmarkValid(Last));
  EXPECT_THROW(T.Table->GotoBookmark(Last), EDatabaseError);
}

TEST(TableCore, FilteredViewFollowsOnFilterRecord) {
  TTableFixture T;
  FillNumbers(T, 6);
  TEvenRecIds Filter;
  T.Table->SetOnFilterRecord(TFilterRecordEvent(&Filter, &TEvenRecIds::Filter));
  T.Table->SetFiltered(true);
  EXPECT_EQ(T.Table->RecordCount(), 3);
  T.Table->SetRecNo(2);
  EXPECT_EQ(T["RecId"]->AsInteger(), 4);
  T.Table->Delete();
  EXPECT_EQ(T.Table->RecordCount(), 2);
  EXPECT_EQ(T["RecId"]->AsInteger(), 6);
  // An appended row that the filter rejects leaves the view.
  T.Table->Append();
  T["M"]->SetAsInteger(7);
  T.Table->Post();
  EXPECT_EQ(ColumnValues(T.Table, "RecId"), (std::vector<std::string>{"2", "6"}));
  T.Table->SetFiltered(false);
  EXPECT_EQ(ColumnValues(T.Table, "M"), (std::vector<std::string>{"1", "2", "3", "5", "6", "7"}));
}

TEST(TableCore, FilteringStartsAtTheFirstRecordWhateverTheControlsBuffer) {
  // A control's buffers make the dataset fetch ahead of the current record.
  for (int Buffers : {1, 10}) {
    TTableFixture T;
    FillNumbers(T, 30);
    TDataSource Source(nullptr);
    Source.SetDataSet(T.Table);
    TDataLink Link;
    Link.SetBufferCount(Buffers);
    Link.SetDataSource(&Source);
    T.Table->SetRecNo(5);
    TEvenRecIds Filter;
    T.Table->SetOnFilterRecord(TFilterRecordEvent(&Filter, &TEvenRecIds::Filter));
    T.Table->SetFiltered(true);
    EXPECT_EQ(T.Table->RecNo(), 1) << Buffers;
    EXPECT_EQ(T["RecId"]->AsInteger(), 2) << Buffers;
    Link.SetDataSource(nullptr);
  }
}

TEST(TableCore, RecNoOutsideTheRecordsChangesNothing) {
  TTableFixture T;
  FillNumbers(T, 3);
  T.Table->SetRecNo(2);
  for (int Value : {0, -1, 4, 100}) {
    T.Table->SetRecNo(Value);
    EXPECT_EQ(T.Table->RecNo(), 2) << Value;
  }
}

TEST(TableCore, ReadOnlyRefusesChanges) {
  TTableFixture T;
  FillNumbers(T, 2);
  T.Table->SetReadOnly(true);
  EXPECT_FALSE(T.Table->CanModify());
  EXPECT_THROW(T.Table->Edit(), EDatabaseError);
  EXPECT_THROW(T.Table->Append(), EDatabaseError);
  EXPECT_THROW(T.Table->Delete(), EDatabaseError);
  EXPECT_EQ(T.Table->RecordCount(), 2);
}

TEST(TableCore, UnsupportedFieldTypesFailTheOpen) {
  TTableFixture G;
  G.Add<TGuidField>("G", 38);
  try {
    G.Table->Open();
    FAIL();
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "Unsupported field type: G");
  }
  EXPECT_FALSE(G.Table->Active());
  TTableFixture V;
  V.Add<TVariantField>("V");
  EXPECT_THROW(V.Table->Open(), EDatabaseError);
}

TEST(TableCore, FieldsCannotBeAddedOrDroppedWhileOpen) {
  TTableFixture T;
  FillNumbers(T, 2);
  auto* Late = new TIntegerField(T.Root.get());
  Late->SetFieldName("LATE");
  EXPECT_THROW(Late->SetDataSet(T.Table), EDatabaseError);
  EXPECT_THROW(T["M"]->SetDataSet(nullptr), EDatabaseError);
  T.Table->Append();
  T["M"]->SetAsInteger(3);
  T.Table->Post();
  EXPECT_EQ(ColumnValues(T.Table, "M"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(TableCore, EditingKeepsTheOldValueUntilPostAndCancelRestores) {
  TTableFixture T;
  FillNumbers(T, 2);
  T.Table->First();
  T.Table->Edit();
  T["M"]->SetAsInteger(50);
  EXPECT_EQ(T["M"]->OldValue().AsInteger(), 1);
  T.Table->Cancel();
  EXPECT_EQ(T["M"]->AsInteger(), 1);
  T.Table->Edit();
  T["M"]->SetAsInteger(50);
  T.Table->Post();
  EXPECT_EQ(ColumnValues(T.Table, "M"), (std::vector<std::string>{"50", "2"}));
}

TEST(TableCore, RequiredFieldsAreCheckedAtPost) {
  TTableFixture T;
  AddOrderFields(T);
  T.Table->Open();
  T.Table->Append();
  T["R"]->SetAsString("x");
  try {
    T.Table->Post();
    FAIL();
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "Field 'M' must have a value");
  }
  T.Table->Cancel();
  EXPECT_EQ(T.Table->RecordCount(), 0);
}

TEST(TableCore, CalculatedFieldsAreComputedOnRefreshAndKeptInTheRows) {
  struct TCalc : TObject {
    int Calls = 0;
    void Calc(TDataSet* DataSet) {
      ++Calls;
      DataSet->FieldByName("DOUBLE")->SetAsInteger(DataSet->FieldByName("M")->AsInteger() * 2);
    }
  } Calc;
  TTableFixture T;
  T.Add<TIntegerField>("M");
  auto* Double = T.Add<TIntegerField>("DOUBLE");
  Double->SetCalculated(true);
  T.Table->SetOnCalcFields(TDataSetNotifyEvent(&Calc, &TCalc::Calc));
  T.Table->Open();
  // RecId is the table's first field: AppendRecord's values start with it.
  for (int I = 1; I <= 3; ++I)
    T.Table->AppendRecord({Null(), I});
  T.Table->SetRecNo(2);
  T.Table->Refresh();
  EXPECT_EQ(T.Table->RecNo(), 2);
  EXPECT_EQ(ColumnValues(T.Table, "DOUBLE"), (std::vector<std::string>{"2", "4", "6"}));
  EXPECT_EQ(ColumnValues(T.Table, "RecId"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(TableCore, RefreshComputesEveryRowEvenWhenPostingHidesIt) {
  // D = -M; the view keeps rows without D (and, in the second case, rows
  // whose D is even), so posting a computed row may take it out of the view.
  struct THandlers : TObject {
    bool KeepEven = false;
    void Calc(TDataSet* DataSet) {
      DataSet->FieldByName("D")->SetAsInteger(-DataSet->FieldByName("M")->AsInteger());
    }
    void Filter(TDataSet* DataSet, bool& Accept) {
      TField* D = DataSet->FieldByName("D");
      Accept = D->IsNull() || (KeepEven && D->AsInteger() % 2 == 0);
    }
  };
  struct TCase {
    bool KeepEven;
    std::vector<std::string> Shown;
  };
  const TCase Cases[] = {{false, {}}, {true, Strings({"2", "4"})}};
  for (const TCase& Case : Cases) {
    THandlers Handlers;
    Handlers.KeepEven = Case.KeepEven;
    TTableFixture T;
    T.Add<TIntegerField>("M");
    T.Add<TIntegerField>("D")->SetCalculated(true);
    T.Table->Open();
    for (int I = 1; I <= 5; ++I)
      T.Table->AppendRecord({Null(), I});
    T.Table->SetOnFilterRecord(TFilterRecordEvent(&Handlers, &THandlers::Filter));
    T.Table->SetFiltered(true);
    T.Table->SetOnCalcFields(TDataSetNotifyEvent(&Handlers, &THandlers::Calc));
    T.Table->SetRecNo(3);
    T.Table->Refresh();
    EXPECT_EQ(ColumnValues(T.Table, "M"), Case.Shown) << Case.KeepEven;
    T.Table->SetFiltered(false);
    EXPECT_EQ(ColumnValues(T.Table, "M"), Strings({"1", "2", "3", "4", "5"})) << Case.KeepEven;
    EXPECT_EQ(ColumnValues(T.Table, "D"), Strings({"-1", "-2", "-3", "-4", "-5"})) << Case.KeepEven;
  }
}

TEST(TableCore, FreeingFieldsOfTheOpenTableKeepsTheRestIntact) {
  TTableFixture T;
  FillNumbers(T, 3);
  T.Table->SetSortedField("M");
  auto* Index = T.Table->Indexes()->Add();
  Index->SetFieldName("M");
  delete T["M"];
  EXPECT_EQ(Index->Field(), nullptr);
  EXPECT_EQ(T.Table->SortedFieldObject(), nullptr);
  delete T.Table->RecIdField();
  EXPECT_EQ(T.Table->RecIdField(), nullptr);
  T.Table->AppendRecord({"new"});
  EXPECT_EQ(ColumnValues(T.Table, "R"),
            (std::vector<std::string>{"<null>", "<null>", "<null>", "new"}));
  T.Table->Close();
  T.Table->Open();
  EXPECT_EQ(T.Table->RecordCount(), 0);
}
