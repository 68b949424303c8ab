// Stored rows: the application's three tables read from streams written
// byte by byte here, the older layouts, and every kind of damaged input.

#include <gtest/gtest.h>

#include "MemDataTestUtils.h"
#include "memdata/zbMemStream.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormText.h"
#include "platform/db/DataSource.h"
#include "platform/rtl/Exceptions.h"

namespace {

void StoreAndOpen(TTableFixture& T, const TStoredRowsWriter& W, size_t Count = size_t(-1)) {
  auto Stream = W.Stream(Count);
  T.Table->Persistent()->Data()->LoadFromStream(Stream.get());
  T.Table->Open();
}

std::vector<std::string> Races(TzbMemData* Table) {
  return ColumnValues(Table, "R");
}

} // namespace

TEST(StoredRows, ApplicationTablesReadExactlyTheirRows) {
  // Orders: 8 descriptions and 6 records; names are UTF-8 (11 to 17 bytes).
  TTableFixture Orders;
  AddOrderFields(Orders);
  const TStoredRowsWriter OrderBytes = OrdersStream();
  EXPECT_EQ(OrderBytes.Size(), 351u);
  StoreAndOpen(Orders, OrderBytes);
  ASSERT_EQ(Orders.Table->RecordCount(), 6);
  EXPECT_EQ(Races(Orders.Table), RaceNames());
  Orders.Table->First();
  for (int Row = 1; Row <= 6; ++Row, Orders.Table->Next()) {
    EXPECT_EQ(Orders["RecId"]->AsInteger(), Row);
    EXPECT_EQ(Orders["M"]->AsInteger(), 0);
    EXPECT_FALSE(Orders["M"]->IsNull());
    for (int A = 1; A <= 6; ++A) {
      EXPECT_FALSE(Orders["A" + std::to_string(A)]->IsNull());
      EXPECT_FALSE(Orders["A" + std::to_string(A)]->AsBoolean());
    }
  }

  TTableFixture Influence;
  Influence.Add<TBooleanField>("IS_NEUTRAL");
  for (const char* Name : {"OLD_INF", "MONEY_1", "MONEY_2", "NEW_INF"})
    Influence.Add<TIntegerField>(Name);
  const TStoredRowsWriter InfluenceBytes = InfluenceStream();
  EXPECT_EQ(InfluenceBytes.Size(), 121u);
  StoreAndOpen(Influence, InfluenceBytes);
  ASSERT_EQ(Influence.Table->RecordCount(), 1);
  EXPECT_EQ(Influence["RecId"]->AsInteger(), 1);
  EXPECT_FALSE(Influence["IS_NEUTRAL"]->IsNull());
  EXPECT_FALSE(Influence["IS_NEUTRAL"]->AsBoolean());
  for (const char* Name : {"OLD_INF", "MONEY_1", "MONEY_2", "NEW_INF"}) {
    EXPECT_FALSE(Influence[Name]->IsNull()) << Name;
    EXPECT_EQ(Influence[Name]->AsInteger(), 0) << Name;
  }

  TTableFixture Battle;
  for (const auto& [Name, Value] : BattleValues())
    Battle.Add<TIntegerField>(Name);
  StoreAndOpen(Battle, BattleStream());
  ASSERT_EQ(Battle.Table->RecordCount(), 1);
  for (const auto& [Name, Value] : BattleValues())
    EXPECT_EQ(Battle[Name]->AsInteger(), Value) << Name;
}

TEST(StoredRows, ReopeningBringsBackExactlyTheStoredRows) {
  TTableFixture T;
  AddOrderFields(T);
  StoreAndOpen(T, OrdersStream());
  T.Table->Append();
  T["R"]->SetAsString("7. Extra");
  T["M"]->SetAsInteger(1);
  for (int A = 1; A <= 6; ++A)
    T["A" + std::to_string(A)]->SetAsBoolean(true);
  T.Table->Post();
  T.Table->First();
  T.Table->Delete();
  ASSERT_EQ(T.Table->RecordCount(), 6);
  T.Table->Close();
  T.Table->Open();
  EXPECT_EQ(Races(T.Table), RaceNames());
}

TEST(StoredRows, ReadingIntoAnOpenTableReplacesItsRowsWhateverItsState) {
  struct TCase {
    const char* SortedField;
    bool Editing;
    std::vector<std::string> M, RecIds;
  };
  const std::vector<std::string> Stored = {"6", "5"}, Sorted = {"5", "6"};
  const std::vector<std::string> InOrder = {"1", "2"}, Swapped = {"2", "1"};
  const TCase Cases[] = {{"", false, Stored, InOrder},
                         {"M", false, Sorted, Swapped},
                         {"", true, Stored, InOrder},
                         {"M", true, Sorted, Swapped}};
  for (const TCase& Case : Cases) {
    TTableFixture T;
    T.Add<TIntegerField>("M");
    T.Table->Open();
    for (int I = 30; I >= 1; --I)
      T.Table->AppendRecord({Null(), I});
    T.Table->SetSortedField(Case.SortedField);
    // A control's buffers keep records of the rows that are replaced.
    TDataSource Source(nullptr);
    Source.SetDataSet(T.Table);
    TDataLink Link;
    Link.SetBufferCount(10);
    Link.SetDataSource(&Source);
    T.Table->SetRecNo(20);
    if (Case.Editing) {
      T.Table->Edit();
      T["M"]->SetAsInteger(99);
    }
    TStoredRowsWriter W;
    W.Version(1.91).Int32(1).Field("M", 4, 3).Int(6).Int(5);
    T.Table->LoadPersistentStream(*W.Stream());
    const std::string Name = std::string(Case.SortedField) + (Case.Editing ? " editing" : "");
    EXPECT_EQ(T.Table->State(), dsBrowse) << Name;
    EXPECT_EQ(T.Table->RecNo(), 1) << Name;
    EXPECT_EQ(ColumnValues(T.Table, "M"), Case.M) << Name;
    EXPECT_EQ(ColumnValues(T.Table, "RecId"), Case.RecIds) << Name;
    Link.SetDataSource(nullptr);
  }
}

TEST(StoredRows, StoredRowsDoNotFireChangeEventsAndIgnoreReadOnly) {
  struct TCounter : TObject {
    int Changes = 0;
    void Changed(TField*) { ++Changes; }
  } Counter;
  TTableFixture T;
  for (const auto& [Name, Value] : BattleValues())
    T.Add<TIntegerField>(Name)->SetOnChange(TFieldNotifyEvent(&Counter, &TCounter::Changed));
  T.Table->SetReadOnly(true);
  StoreAndOpen(T, BattleStream());
  EXPECT_EQ(T.Table->RecordCount(), 1);
  EXPECT_EQ(Counter.Changes, 0);
  EXPECT_FALSE(T.Table->CanModify());
}

TEST(StoredRows, MatchingByNameSkipsUnknownStreamFieldsAndLeavesMissingOnesEmpty) {
  // Stream fields X (string), B (blob) and Q (ordinal) have no table field;
  // the table's field EXTRA has no stream field.
  TStoredRowsWriter W;
  W.Version(1.91).Int32(4).Field("x", 10, 1).Field("m", 4, 3).Field("B", 0, 13).Field("Q", 8, 6);
  W.Str("skip").Int(41).Blob("blob").Int8(1).Double(2.5);
  W.Null().Int(42).Blob("").Int8(0).Double(0);
  TTableFixture T;
  T.Add<TIntegerField>("M");
  T.Add<TIntegerField>("EXTRA");
  StoreAndOpen(T, W);
  EXPECT_EQ(ColumnValues(T.Table, "M"), (std::vector<std::string>{"41", "42"}));
  EXPECT_EQ(ColumnValues(T.Table, "EXTRA"), (std::vector<std::string>{"<null>", "<null>"}));
}

TEST(StoredRows, OlderLayoutsAndVersions) {
  struct TCase {
    const char* Name;
    TStoredRowsWriter Stream;
    std::vector<std::string> Expected;
  };
  std::vector<TCase> Cases;
  {
    // No tag: version 0, ordinals without a has-value byte, strings with a
    // count that includes the zero; a String's size counts the zero too.
    TStoredRowsWriter W;
    W.Int32(2).Field("S", 4, 1).Field("M", 4, 3);
    W.Int32(6).Text(std::string("abcde\0", 6)).Int32(7);
    W.Int32(1).Text(std::string("\0", 1)).Int32(8);
    Cases.push_back({"version 0", W, {"abc|7", "<null>|8"}});
  }
  {
    // 1.85 to below 1.905: has-value byte and count; size still counts the zero.
    TStoredRowsWriter W;
    W.Version(1.9).Int32(2).Field("S", 4, 1).Field("M", 4, 3);
    W.Str("abcde").Int(1).Null().Int8(0).Int32(0);
    Cases.push_back({"version 1.9", W, {"abc|1", "<null>|<null>"}});
  }
  {
    // From 1.905 the size is the characters kept; a version below 1 is 1.0.
    TStoredRowsWriter W;
    W.Version(1.91).Int32(2).Field("S", 4, 1).Field("M", 4, 3);
    W.Str("abcde").Int(1);
    Cases.push_back({"version 1.91", W, {"abcd|1"}});
  }
  {
    TStoredRowsWriter W;
    W.Version(0.5).Int32(2).Field("S", 4, 1).Field("M", 4, 3);
    W.Int32(3).Text(std::string("ab\0", 3)).Int8(1).Int32(5);
    Cases.push_back({"version below 1 read as 1.0", W, {"ab|5"}});
  }
  for (const TCase& Case : Cases) {
    TTableFixture T;
    T.Add<TStringField>("S", 20);
    T.Add<TIntegerField>("M");
    StoreAndOpen(T, Case.Stream);
    std::vector<std::string> Rows;
    T.Table->First();
    while (!T.Table->Eof()) {
      Rows.push_back((T["S"]->IsNull() ? std::string("<null>") : T["S"]->AsString()) + "|" +
                     (T["M"]->IsNull() ? std::string("<null>") : T["M"]->AsString()));
      T.Table->Next();
    }
    EXPECT_EQ(Rows, Case.Expected) << Case.Name;
  }
}

TEST(StoredRows, EveryTruncationKeepsTheCompleteRecordsBeforeIt) {
  const TStoredRowsWriter W = OrdersStream();
  // Where each record ends (header and field table first).
  std::vector<size_t> RecordEnds;
  {
    size_t End = 11 + 4 + 10 + 10 + 6 * 11;
    for (const std::string& Name : RaceNames()) {
      End += 1 + 4 + Name.size() + 5 + 6 * 3;
      RecordEnds.push_back(End);
    }
    ASSERT_EQ(RecordEnds.back(), W.Size());
  }
  for (size_t Cut = 0; Cut <= W.Size(); ++Cut) {
    TTableFixture T;
    AddOrderFields(T);
    StoreAndOpen(T, W, Cut);
    const auto Complete = std::count_if(RecordEnds.begin(), RecordEnds.end(),
                                        [Cut](size_t End) { return End <= Cut; });
    ASSERT_EQ(T.Table->RecordCount(), Complete) << "cut at " << Cut;
    const std::vector<std::string> Expected(RaceNames().begin(), RaceNames().begin() + Complete);
    ASSERT_EQ(Races(T.Table), Expected) << "cut at " << Cut;
  }
}

TEST(StoredRows, DamagedLengthsAndSizesNeverReachOutsideTheirValues) {
  struct TCase {
    const char* Name;
    TStoredRowsWriter Stream;
    int Rows;
  };
  auto Header = [](int SizeOfM) {
    TStoredRowsWriter W;
    W.Version(1.91).Int32(2).Field("R", 50, 1).Field("M", SizeOfM, 3);
    W.Str("ok").Int(1);
    return W;
  };
  std::vector<TCase> Cases;
  Cases.push_back({"negative count", Header(4).Int8(1).Int32(-5).Text("xx").Int(2), 1});
  Cases.push_back({"count past the end", Header(4).Int8(1).Int32(1 << 30).Text("xx"), 1});
  Cases.push_back({"negative blob length",
                   [] {
                     TStoredRowsWriter W;
                     W.Version(1.91).Int32(1).Field("B", 0, 13).Blob("a").Int32(-1).Text("zz");
                     return W;
                   }(),
                   1});
  Cases.push_back({"negative size in the field table",
                   [] {
                     TStoredRowsWriter W;
                     W.Version(1.91).Int32(1).Field("M", -4, 3).Int(1);
                     return W;
                   }(),
                   0});
  Cases.push_back({"field count past the end",
                   [] {
                     TStoredRowsWriter W;
                     W.Version(1.91).Int32(0x7fffffff).Field("M", 4, 3).Int(1);
                     return W;
                   }(),
                   0});
  Cases.push_back({"has-value byte other than 0 or 1", Header(4).Int8(7).Int8(1).Int32(3), 2});
  for (const TCase& Case : Cases) {
    TTableFixture T;
    T.Add<TStringField>("R", 50);
    T.Add<TIntegerField>("M");
    T.Add<TBlobField>("B");
    StoreAndOpen(T, Case.Stream);
    EXPECT_EQ(T.Table->RecordCount(), Case.Rows) << Case.Name;
  }
}

TEST(StoredRows, AnOversizedValueSizeIsCheckedBeforeRoomIsMadeForIt) {
  // A damaged description claims 256 MiB per value; the stream holds five bytes.
  TStoredRowsWriter W;
  W.Int8(1).Int32(1);
  auto Stream = W.Stream();
  auto Reader = TzbFieldReader::Create("M", 3, 1 << 28, 1.91, nullptr);
  EXPECT_FALSE(Reader->ReadValue(*Stream, 1.91));
  EXPECT_LT(Reader->Bytes().capacity(), size_t(1) << 20);
}

TEST(StoredRows, OrdinalSizeDifferingFromTheFieldIsCutOrZeroFilled) {
  struct TCase {
    int StreamSize;
    std::vector<unsigned char> Bytes;
    int Expected;
  };
  const std::vector<TCase> Cases = {
      {2, {0x34, 0x12}, 0x1234},                                         // shorter: zero-filled
      {8, {0x78, 0x56, 0x34, 0x12, 0xff, 0xff, 0xff, 0xff}, 0x12345678}, // longer: cut
      {0, {}, 0},
  };
  for (const TCase& Case : Cases) {
    TStoredRowsWriter W;
    W.Version(1.91).Int32(2).Field("M", Case.StreamSize, 3).Field("N", 4, 3);
    W.Int8(1).Bytes(Case.Bytes.data(), Case.Bytes.size()).Int(99);
    TTableFixture T;
    T.Add<TIntegerField>("M");
    T.Add<TIntegerField>("N");
    StoreAndOpen(T, W);
    ASSERT_EQ(T.Table->RecordCount(), 1) << Case.StreamSize;
    EXPECT_EQ(T["M"]->AsInteger(), Case.Expected) << Case.StreamSize;
    EXPECT_EQ(T["N"]->AsInteger(), 99) << Case.StreamSize;
  }
}

TEST(StoredRows, LongNameIsRejectedAndTheTableStaysUsable) {
  TStoredRowsWriter W;
  W.Version(1.91).Int32(1).Int32(4).Int16(3).Int16(256).Text(std::string(256, 'N')).Int(1);
  TTableFixture T;
  T.Add<TIntegerField>("M");
  auto Stream = W.Stream();
  T.Table->Persistent()->Data()->LoadFromStream(Stream.get());
  try {
    T.Table->Open();
    FAIL() << "no exception";
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(), "The data is incorrect");
  }
  // Reading ended cleanly: the controls are enabled and the table is not loading.
  EXPECT_FALSE(T.Table->ControlsDisabled());
  EXPECT_FALSE(T.Table->Loading());
  EXPECT_FALSE(T.Table->Persistent()->Reading());
}

TEST(StoredRows, RowIdsStayUniqueWhenTheTableIsFiltered) {
  struct TFilter : TObject {
    void Accept(TDataSet* DataSet, bool& Accept) {
      Accept = DataSet->FieldByName("M")->AsInteger() % 2 == 0;
    }
  } Filter;
  TStoredRowsWriter W;
  W.Version(1.91).Int32(1).Field("M", 4, 3);
  for (int I = 1; I <= 4; ++I)
    W.Int(I);
  TTableFixture T;
  T.Add<TIntegerField>("M");
  T.Table->SetOnFilterRecord(TFilterRecordEvent(&Filter, &TFilter::Accept));
  T.Table->SetFiltered(true);
  StoreAndOpen(T, W);
  EXPECT_EQ(ColumnValues(T.Table, "RecId"), (std::vector<std::string>{"2", "4"}));
  T.Table->SetFiltered(false);
  EXPECT_EQ(ColumnValues(T.Table, "RecId"), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST(StoredRows, OptionDecidesWhenRowsAreRead) {
  for (TzbMemPersistentOption Option : {poNone, poActive, poLoad}) {
    TTableFixture T;
    T.Add<TIntegerField>("M");
    TStoredRowsWriter W;
    W.Version(1.91).Int32(1).Field("M", 4, 3).Int(5);
    auto Stream = W.Stream();
    T.Table->Persistent()->Data()->LoadFromStream(Stream.get());
    T.Table->Persistent()->SetOption(Option);
    // As the form reader does: Active is set while loading, Loaded opens.
    T.Table->IncludeState(csLoading);
    T.Table->SetActive(true);
    T.Table->Loaded();
    ASSERT_TRUE(T.Table->Active());
    EXPECT_EQ(T.Table->RecordCount(), Option == poNone ? 0 : 1) << Option;
    // Only poActive reads again on every opening.
    T.Table->Close();
    T.Table->Open();
    EXPECT_EQ(T.Table->RecordCount(), Option == poActive ? 1 : 0) << Option;
  }
}

TEST(StoredRows, ReaderKindsFollowTypeCodeAndVersion) {
  TMemoryStream Empty;
  struct TCase {
    short Code;
    double Version;
    const char* Kind;
  };
  const TCase Cases[] = {{13, 1.91, "blob"},    {24, 1.91, "blob"},      {1, 1.5, "string"},
                         {1, 1.9, "string190"}, {20, 1.91, "string191"}, {3, 1.91, "ordinal"},
                         {99, 1.91, "ordinal"}};
  for (const TCase& Case : Cases) {
    auto Reader = TzbFieldReader::Create("F", Case.Code, 4, Case.Version, nullptr);
    const char* Kind = dynamic_cast<TzbBlobFieldReader*>(Reader.get())           ? "blob"
                       : dynamic_cast<TzbStringFieldReaderVer191*>(Reader.get()) ? "string191"
                       : dynamic_cast<TzbStringFieldReaderVer190*>(Reader.get()) ? "string190"
                       : dynamic_cast<TzbStringFieldReader*>(Reader.get())       ? "string"
                                                                                 : "ordinal";
    EXPECT_STREQ(Kind, Case.Kind) << Case.Code << " " << Case.Version;
  }
}

TEST(StoredRows, MissingFieldsAreCreatedFromTheStreamDescriptions) {
  struct TCase {
    const char* Name;
    short Code;
    int Size;
    double Version;
    const char* ComponentName;
    TClass FieldClass;
    int FieldSize;
  };
  const TCase Cases[] = {
      {"R", 1, 50, 1.91, "mdOrderR", TStringField::StaticClass(), 50},
      {"R", 1, 50, 1.9, "mdOrderR", TStringField::StaticClass(), 49},
      {"MONEY 1", 3, 4, 1.91, "mdOrderMONEY_1", TIntegerField::StaticClass(), 0},
      {"Цена", 6, 8, 1.91, "mdOrder____", TFloatField::StaticClass(), 0},
      {"M", 5, 2, 1.91, "mdOrderM1", TBooleanField::StaticClass(), 0},
      {"NOTE", 14, 0, 1.91, "mdOrderNOTE", TMemoField::StaticClass(), 0},
  };
  for (const TCase& Case : Cases) {
    TTableFixture T;
    T.Table->SetName("mdOrder");
    // Taken names get a counter.
    (new TComponent(T.Root.get()))->SetName("mdOrderM");
    (new TComponent(T.Table))->SetName("mdOrderM0");
    auto Reader = TzbFieldReader::Create(Case.Name, Case.Code, Case.Size, Case.Version, nullptr);
    TField* Field = Reader->CreateMissingField(T.Table, 1 << 20);
    ASSERT_NE(Field, nullptr) << Case.Name;
    EXPECT_EQ(Reader->Field(), Field);
    EXPECT_EQ(Field->ClassType(), Case.FieldClass) << Case.Name;
    EXPECT_EQ(Field->FieldName(), Case.Name);
    EXPECT_EQ(Field->Name(), Case.ComponentName);
    EXPECT_EQ(Field->Owner(), T.Table);
    EXPECT_EQ(Field->DataSet(), T.Table);
    EXPECT_FALSE(Field->Calculated());
    if (Case.FieldSize) {
      EXPECT_EQ(Field->Size(), Case.FieldSize) << Case.Name;
    }
  }
  // A leading digit, an unknown type and an already matched field.
  TTableFixture T;
  EXPECT_EQ(TzbFieldReader::Create("1st", 3, 4, 1.91, nullptr)
                ->CreateMissingField(T.Table, 1 << 20)
                ->Name(),
            "_1st");
  EXPECT_EQ(TzbFieldReader::Create("X", 99, 4, 1.91, nullptr)->CreateMissingField(T.Table, 1 << 20),
            nullptr);
  TField* M = T.Add<TIntegerField>("M");
  EXPECT_EQ(TzbFieldReader::Create("M", 3, 4, 1.91, M)->CreateMissingField(T.Table, 1 << 20),
            nullptr);
  EXPECT_EQ(T.Table->Fields()->Count(), 3);
}

TEST(StoredRows, DataIsTheBinaryPropertyOfPersistent) {
  // A filer that keeps what the property defines.
  struct TRecordingFiler : TFiler {
    TMemoryStream Dummy;
    String Name;
    TStreamProc Read, Write;
    bool HasData = false;
    TRecordingFiler() : TFiler(Dummy) {}
    void DefineProperty(const String&, TReaderProc, TWriterProc, bool) override {}
    void DefineBinaryProperty(const String& AName, TStreamProc ReadData, TStreamProc WriteData,
                              bool AHasData) override {
      Name = AName;
      Read = std::move(ReadData);
      Write = std::move(WriteData);
      HasData = AHasData;
    }
  };
  TTableFixture T;
  TRecordingFiler Empty;
  T.Table->Persistent()->DefineProperties(&Empty);
  EXPECT_EQ(Empty.Name, "Data");
  EXPECT_FALSE(Empty.HasData);

  auto Bytes = BattleStream().Stream();
  TRecordingFiler Reading;
  T.Table->Persistent()->DefineProperties(&Reading);
  Reading.Read(*Bytes);
  EXPECT_EQ(T.Table->Persistent()->Data()->Size(), Int64(BattleStream().Size()));

  TRecordingFiler Writing;
  T.Table->Persistent()->DefineProperties(&Writing);
  EXPECT_TRUE(Writing.HasData);
  TMemoryStream Written;
  Writing.Write(Written);
  ASSERT_EQ(Written.Size(), Int64(BattleStream().Size()));
  EXPECT_EQ(std::memcmp(Written.Memory(), BattleStream().Data().data(), BattleStream().Size()), 0);

  // Assigning copies the option and the bytes.
  TTableFixture Copy;
  T.Table->Persistent()->SetOption(poLoad);
  Copy.Table->SetPersistent(T.Table->Persistent());
  EXPECT_EQ(Copy.Table->Persistent()->Option(), poLoad);
  EXPECT_EQ(Copy.Table->Persistent()->Data()->Size(), Int64(BattleStream().Size()));
}

TEST(StoredRows, FormDescriptionCreatesTheTableWithItsRows) {
  const std::string Hex = InfluenceStream().Hex();
  const std::string Text = "object mdCalcInf: TzbMemData\n"
                           "  Active = True\n"
                           "  Persistent.Data = {" +
                           Hex +
                           "}\n"
                           "  SortOptions = []\n"
                           "  object mdCalcInfIS_NEUTRAL: TBooleanField\n"
                           "    FieldName = 'IS_NEUTRAL'\n"
                           "  end\n"
                           "  object mdCalcInfNEW_INF: TIntegerField\n"
                           "    FieldName = 'NEW_INF'\n"
                           "  end\n"
                           "end\n";
  std::unique_ptr<TComponent> Table(ReadComponentFromText(Text, nullptr));
  auto* Influence = As<TzbMemData>(Table.get());
  ASSERT_TRUE(Influence->Active());
  ASSERT_EQ(Influence->RecordCount(), 1);
  EXPECT_FALSE(Influence->FieldByName("IS_NEUTRAL")->IsNull());
  EXPECT_FALSE(Influence->FieldByName("IS_NEUTRAL")->AsBoolean());
  EXPECT_EQ(Influence->FieldByName("NEW_INF")->AsInteger(), 0);
  EXPECT_EQ(Influence->FieldByName("RecId")->AsInteger(), 1);
}
