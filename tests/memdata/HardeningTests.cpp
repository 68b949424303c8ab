// Damaged and hostile input: stored rows whose records take no bytes or whose
// sizes overflow, wide cells at odd offsets, dates no calendar holds, a table
// written as the root of a description, and zero bytes in a text file.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "MemDataTestUtils.h"
#include "memdata/zbMemCells.h"
#include "memdata/zbMemStream.h"
#include "platform/classes/FormText.h"
#include "platform/db/DBConsts.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FMTBcd.h"
#include "platform/rtl/SqlTimSt.h"

namespace {

void StoreWrittenAndOpen(TTableFixture& T, const TStoredRowsWriter& W) {
  auto Stream = W.Stream();
  T.Table->Persistent()->Data()->LoadFromStream(Stream.get());
  T.Table->Open();
}

TStoredRowsWriter& WideValue(TStoredRowsWriter& W, const std::u16string& S) {
  return W.Int8(1).Int32(int(S.size())).Bytes(S.data(), S.size() * 2);
}

} // namespace

TEST(Hardening, RecordsThatTakeNoBytesEndTheRows) {
  // No "Ver" tag: ordinals carry no has-value byte, and a size of 0 reads
  // nothing at all, so every record would be empty and endless.
  TStoredRowsWriter W;
  W.Int32(2).Field("M", 0, 3).Field("B", 0, 5).Text("tail");
  TTableFixture T;
  T.Add<TIntegerField>("M");
  T.Add<TBooleanField>("B");
  StoreWrittenAndOpen(T, W);
  EXPECT_EQ(T.Table->RecordCount(), 0);

  // The same through a form description's stored data.
  std::unique_ptr<TComponent> Table(
      ReadComponentFromText("object mdEmpty: TzbMemData\n  Active = True\n  Persistent.Data = {" +
                                W.Hex() + "}\n  SortOptions = []\nend\n",
                            nullptr));
  EXPECT_EQ(As<TzbMemData>(Table.get())->RecordCount(), 0);
}

TEST(Hardening, SizesAreCheckedBeforeTheyAreUsed) {
  // Sizes whose value bytes overflow describe no field: the field table is
  // refused and no row is read.
  for (const auto& [Code, Size] :
       {std::pair<short, int>{20, 1 << 30}, {20, 0x7fffffff}, {1, 0x7fffffff}}) {
    EXPECT_EQ(TzbFieldReader::Create("S", Code, Size, 1.91, nullptr), nullptr) << Size;
    TStoredRowsWriter W;
    W.Version(1.91).Int32(2).Field("S", Size, Code).Field("M", 4, 3).Null().Int(5);
    TTableFixture T;
    T.Add<TIntegerField>("M");
    StoreWrittenAndOpen(T, W);
    EXPECT_EQ(T.Table->RecordCount(), 0) << Size;
  }

  // A wide value keeps its own units: never padded up to a (damaged) size.
  for (const int Size : {10, 1 << 29}) {
    TStoredRowsWriter W;
    WideValue(W, u"ab");
    auto Stream = W.Stream();
    auto Reader = TzbFieldReader::Create("W", 20, Size, 1.91, nullptr);
    ASSERT_TRUE(Reader->ReadValue(*Stream, 1.91));
    EXPECT_EQ(Reader->WideText(), u"ab");
    EXPECT_LT(Reader->WideText().capacity(), size_t(1) << 20);
  }

  // A field made for a stream value cannot reserve more than the stream holds.
  TTableFixture T;
  auto Reader = TzbFieldReader::Create("R", 1, 0x7ffffffe, 1.91, nullptr);
  EXPECT_LE(Reader->CreateMissingField(T.Table, 100)->Size(), 100);

  // A table whose string cells would not fit a row refuses to open.
  TTableFixture Huge;
  Huge.Add<TStringField>("S", 1 << 28);
  EXPECT_THROW(Huge.Add<TStringField>("T", 1 << 30), EDatabaseError);
  EXPECT_THROW(Huge.Table->Open(), EDatabaseError);
}

TEST(Hardening, WideCellsAfterFieldsOfEverySize) {
  // Cells are packed without gaps: after RecId (5 bytes) and these, the
  // wide cell starts at odd and even offsets alike.
  const std::vector<std::pair<const char*, std::function<void(TTableFixture&)>>> Before = {
      {"Smallint", [](TTableFixture& T) { T.Add<TSmallintField>("X"); }},
      {"Boolean", [](TTableFixture& T) { T.Add<TBooleanField>("X"); }},
      {"Integer", [](TTableFixture& T) { T.Add<TIntegerField>("X"); }},
      {"Float", [](TTableFixture& T) { T.Add<TFloatField>("X"); }},
      {"String(1)", [](TTableFixture& T) { T.Add<TStringField>("X", 1); }},
      {"String(2)", [](TTableFixture& T) { T.Add<TStringField>("X", 2); }},
  };
  const std::vector<std::u16string> Values = {u"beta", u"Alpha", u"gamma", u"alphabet", u"Ωmega"};
  for (const auto& [Name, AddBefore] : Before) {
    TTableFixture T;
    AddBefore(T);
    T.Add<TWideStringField>("W", 8);
    T.Table->Open();
    for (const std::u16string& Value : Values) {
      T.Table->Append();
      T["W"]->SetAsWideString(Value);
      T.Table->Post();
    }
    // A value longer than the size is cut at a whole unit.
    T.Table->Append();
    T["W"]->SetAsWideString(u"zzzzzzzzzz");
    T.Table->Post();
    EXPECT_EQ(T["W"]->AsWideString(), u"zzzzzzzz") << Name;

    T.Table->SetSortOptions(TzbSortOptions{soCaseInsensitive});
    T.Table->SetSortedField("W");
    EXPECT_EQ(ColumnValues(T.Table, "W"),
              (std::vector<std::string>{"Alpha", "alphabet", "beta", "gamma", "zzzzzzzz", "Ωmega"}))
        << Name;
    EXPECT_TRUE(T.Table->Locate("W", Variant(WideString(u"GAM")),
                                TLocateOptions{loCaseInsensitive, loPartialKey}))
        << Name;
    EXPECT_EQ(T["W"]->AsWideString(), u"gamma") << Name;
    T.Table->SetSortedField("");
    T.Table->Indexes()->Add()->SetFieldName("W");
    EXPECT_TRUE(T.Table->Locate("W", Variant(WideString(u"beta")), {})) << Name;
    EXPECT_EQ(T.Table->Lookup("W", Variant(WideString(u"Ωmega")), "W").AsString(), "Ωmega");
  }
}

TEST(Hardening, ValuesTheTypeCannotHoldAreRefusedOnReading) {
  struct TCase {
    const char* Name;
    short Code;
    std::vector<unsigned char> Value;
  };
  auto Bytes = [](auto V) {
    std::vector<unsigned char> Result(sizeof V);
    std::memcpy(Result.data(), &V, sizeof V);
    return Result;
  };
  const double MSecsPerDayD = 86400000.0;
  TSQLTimeStamp FarFuture;
  FarFuture.Year = 10113;
  FarFuture.Month = FarFuture.Day = 1;
  const TCase Bad[] = {
      {"DateTime 1e300", 11, Bytes(1e300)},
      {"DateTime NaN", 11, Bytes(std::numeric_limits<double>::quiet_NaN())},
      {"DateTime -1", 11, Bytes(-1.0)},
      {"DateTime past 9999", 11, Bytes(3652060.0 * MSecsPerDayD)},
      {"Date 0", 9, Bytes(0)},
      {"Date past 9999", 9, Bytes(3652060)},
      {"Time negative", 10, Bytes(-1)},
      {"Time a whole day", 10, Bytes(86400000)},
      {"TimeStamp year 10113", 22, Bytes(FarFuture)},
      {"BCD digit past 9", 8, Bytes(TBcd{2, 0, {0x1A}})},
      {"BCD places past its digits", 8, Bytes(TBcd{2, 3, {0x12}})},
      {"BCD past the currency range", 8,
       Bytes(TBcd{20, 0, {0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99}})},
      {"FMTBcd precision past 64", 23, Bytes(TBcd{65, 0, {0x12}})},
  };
  for (const TCase& Case : Bad) {
    TStoredRowsWriter W;
    W.Version(1.91).Int32(1).Field("D", int(Case.Value.size()), Case.Code);
    W.Int8(1).Bytes(Case.Value.data(), Case.Value.size());
    TTableFixture T;
    TField* D = DefaultFieldClass(zbStreamCodeToFieldType(Case.Code)).Create(T.Root.get());
    D->SetFieldName("D");
    D->SetDataSet(T.Table);
    try {
      StoreWrittenAndOpen(T, W);
      ADD_FAILURE() << Case.Name << " was accepted";
    } catch (const EReadError& E) {
      EXPECT_EQ(E.Message(), "The data is incorrect") << Case.Name;
    }
    EXPECT_TRUE(T.Table->Active()) << Case.Name;
    EXPECT_EQ(T.Table->RecordCount(), 0) << Case.Name;
  }
  // The first and last days of the calendar load and read as text.
  for (const double Day : {1.0, 3652059.0}) {
    TStoredRowsWriter W;
    W.Version(1.91).Int32(1).Field("D", 8, 11).Int8(1).Double(Day * MSecsPerDayD);
    TTableFixture T;
    T.Add<TDateTimeField>("D");
    StoreWrittenAndOpen(T, W);
    ASSERT_EQ(T.Table->RecordCount(), 1);
    EXPECT_FALSE(T["D"]->AsString().empty());
  }
  // Comparing cells that cannot be dates never converts them.
  const double Huge = 1e300, Nan = std::nan("");
  EXPECT_NE(zbCompareCells(ftDateTime, reinterpret_cast<const Byte*>(&Huge),
                           reinterpret_cast<const Byte*>(&Nan), false),
            0);
}

TEST(Hardening, TableWrittenAsTheRootReadsBack) {
  TTableFixture T;
  T.Table->SetName("mdOrders");
  // Fields owned by the table, as a table written on its own has them.
  for (const char* Name : {"R", "M"}) {
    TField* Field = Name[0] == 'R' ? static_cast<TField*>(new TStringField(T.Table))
                                   : new TIntegerField(T.Table);
    Field->SetFieldName(Name);
    Field->SetName(String("mdOrders") + Name);
    Field->SetDataSet(T.Table);
  }
  T.Table->FieldByName("M")->SetDisplayLabel("Money");
  const String Text = WriteComponentToText(T.Table);
  EXPECT_EQ(Text.find("RecId"), String::npos) << Text;
  // Defaults are left out; what differs from them is kept.
  EXPECT_EQ(Text.find("Alignment"), String::npos) << Text;
  EXPECT_EQ(Text.find("DisplayWidth"), String::npos) << Text;
  EXPECT_EQ(Text.find("DisplayLabel = 'R'"), String::npos) << Text;
  EXPECT_NE(Text.find("DisplayLabel = 'Money'"), String::npos) << Text;

  std::unique_ptr<TComponent> Read(ReadComponentFromText(Text, nullptr));
  auto* Copy = As<TzbMemData>(Read.get());
  ASSERT_EQ(Copy->Fields()->Count(), 3);
  EXPECT_EQ(Copy->FieldByName("M")->DisplayLabel(), "Money");
  EXPECT_EQ(Copy->FieldByName("M")->Alignment(), taRightJustify);
  EXPECT_EQ(WriteComponentToText(Copy), Text);
  Copy->Open();
  Copy->Append();
  Copy->FieldByName("M")->SetAsInteger(5);
  Copy->Post();
  EXPECT_EQ(Copy->FieldByName("RecId")->AsInteger(), 1);
}

TEST(Hardening, TextFileValueWithAZeroByteIsRefused) {
  const std::string Name = ::testing::TempDir() + "memdata_zero.txt";
  {
    std::ofstream File(Name, std::ios::binary);
    File << "R\tM\r\nfirst\t1\r\n" << std::string(1, '\0') << "abc\t2\r\n";
  }
  TTableFixture T;
  T.Add<TStringField>("R", 10);
  T.Add<TIntegerField>("M");
  T.Table->Open();
  try {
    T.Table->ReadTextFile(Name);
    ADD_FAILURE() << "accepted";
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find("'R' of record 2"), String::npos) << E.Message();
  }
  // The record before it stays, the damaged one is not posted.
  EXPECT_EQ(ColumnValues(T.Table, "R"), std::vector<std::string>{"first"});
  std::remove(Name.c_str());
}
