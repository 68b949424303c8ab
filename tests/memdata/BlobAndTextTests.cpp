// Blob values through blob streams, and the tab-separated text file.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "MemDataTestUtils.h"
#include "memdata/zbMemText.h"
#include "platform/db/DB.h"
#include "platform/rtl/Format.h"

namespace {

std::string ReadBlob(TzbMemData* Table, TField* Field) {
  auto Stream = Table->CreateBlobStream(Field, bmRead);
  std::string Result(size_t(Stream->Size()), '\0');
  if (!Result.empty()) Stream->ReadBuffer(Result.data(), Integer(Result.size()));
  return Result;
}

void WriteBlob(TzbMemData* Table, TField* Field, const std::string& Bytes) {
  auto Stream = Table->CreateBlobStream(Field, bmWrite);
  if (!Bytes.empty()) Stream->WriteBuffer(Bytes.data(), Integer(Bytes.size()));
}

std::string FileText(const std::string& Name) {
  std::ifstream File(Name, std::ios::binary);
  std::stringstream Text;
  Text << File.rdbuf();
  return Text.str();
}

void WriteFileText(const std::string& Name, const std::string& Text) {
  std::ofstream(Name, std::ios::binary) << Text;
}

struct TTempFile {
  std::string Name;
  explicit TTempFile(const char* Tag)
      : Name(testing::TempDir() + "memdata_" + Tag + "_" +
             testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt") {}
  ~TTempFile() { std::remove(Name.c_str()); }
};

void FillOrders(TTableFixture& T) {
  AddOrderFields(T);
  T.Table->Open();
  int Money = 0;
  for (const std::string& Name : RaceNames()) {
    T.Table->AppendRecord({Null(), Name, Money, Money % 2 == 0, false, false, false, false, true});
    Money += 1500;
  }
}

} // namespace

TEST(Blobs, WritePostReadAndCancel) {
  TTableFixture T;
  T.Add<TIntegerField>("M");
  auto* B = T.Add<TBlobField>("B");
  T.Table->Open();
  T.Table->Append();
  WriteBlob(T.Table, B, "abc");
  T.Table->Post();
  EXPECT_FALSE(B->IsNull());
  EXPECT_EQ(ReadBlob(T.Table, B), "abc");
  // An empty text stores no value.
  T.Table->Append();
  WriteBlob(T.Table, B, "");
  T.Table->Post();
  EXPECT_TRUE(B->IsNull());
  // Cancelling an edit restores the stored value.
  T.Table->First();
  T.Table->Edit();
  WriteBlob(T.Table, B, "changed");
  EXPECT_EQ(ReadBlob(T.Table, B), "changed");
  T.Table->Cancel();
  EXPECT_EQ(ReadBlob(T.Table, B), "abc");
  // Values follow their rows through sorting and lookups.
  T.Table->First();
  T.Table->Edit();
  T["M"]->SetAsInteger(2);
  T.Table->Post();
  T.Table->Last();
  T.Table->Edit();
  T["M"]->SetAsInteger(1);
  T.Table->Post();
  T.Table->SetSortedField("M");
  T.Table->First();
  EXPECT_TRUE(B->IsNull());
  T.Table->Next();
  EXPECT_EQ(ReadBlob(T.Table, B), "abc");
  EXPECT_EQ(VarToStr(T.Table->Lookup("M", 2, "B")), "abc");
}

TEST(Blobs, StreamPositionsNeverLeaveTheValue) {
  TTableFixture T;
  auto* B = T.Add<TBlobField>("B");
  T.Table->Open();
  T.Table->Append();
  {
    auto Stream = T.Table->CreateBlobStream(B, bmReadWrite);
    Stream->WriteBuffer("abc", 3);
    char Buffer[8] = {};
    // Before the start: nothing is read or written.
    EXPECT_EQ(Stream->Seek(-10, soBeginning), -10);
    EXPECT_EQ(Stream->Read(Buffer, 4), 0);
    EXPECT_EQ(Stream->Write("zz", 2), 0);
    // Past the end: reads nothing; writing leaves a zero-filled gap.
    Stream->Seek(2, soEnd);
    EXPECT_EQ(Stream->Read(Buffer, 4), 0);
    EXPECT_EQ(Stream->Write("xy", 2), 2);
    EXPECT_EQ(Stream->Size(), 7);
    Stream->Seek(0, soBeginning);
    EXPECT_EQ(Stream->Read(Buffer, 8), 7);
    EXPECT_EQ(std::string(Buffer, 7), std::string("abc\0\0xy", 7));
  }
  T.Table->Post();
  EXPECT_EQ(ReadBlob(T.Table, B), std::string("abc\0\0xy", 7));
}

TEST(Blobs, WriteStreamsNeedAnEditableRecord) {
  TTableFixture T;
  auto* B = T.Add<TBlobField>("B");
  T.Table->Open();
  // An empty table in browse state: no record, the stream moves nothing.
  auto Empty = T.Table->CreateBlobStream(B, bmRead);
  char Byte;
  EXPECT_EQ(Empty->Read(&Byte, 1), 0);
  EXPECT_EQ(Empty->Size(), 0);
  T.Table->Append();
  WriteBlob(T.Table, B, "v");
  T.Table->Post();
  try {
    T.Table->CreateBlobStream(B, bmWrite);
    FAIL();
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "Dataset not in edit or insert mode");
  }
  B->SetReadOnly(true);
  T.Table->Edit();
  try {
    T.Table->CreateBlobStream(B, bmWrite);
    FAIL();
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "Field 'B' cannot be modified");
  }
  T.Table->Cancel();
  EXPECT_EQ(ReadBlob(T.Table, B), "v");
}

TEST(TextFile, SplittingRule) {
  struct TCase {
    const char* Line;
    std::vector<std::string> Values;
  };
  const TCase Cases[] = {{"", {}},       {"a", {"a"}},       {"a\tb", {"a", "b"}},
                         {"a\t", {"a"}}, {"\ta", {"", "a"}}, {"a\t\tb", {"a", "", "b"}},
                         {"\t", {""}}};
  for (const TCase& Case : Cases)
    EXPECT_EQ(zbSplitDelimited(Case.Line, '\t'), Case.Values) << Case.Line;
}

TEST(TextFile, OrdersRoundTrip) {
  TTableFixture Source;
  FillOrders(Source);
  TTempFile File("orders");
  Source.Table->SetRecNo(3);
  Source.Table->WriteTextFile(File.Name);
  EXPECT_EQ(Source.Table->RecNo(), 3);
  const std::string Text = FileText(File.Name);
  EXPECT_EQ(Text.substr(0, Text.find("\r\n")), "R\tM\tA1\tA2\tA3\tA4\tA5\tA6");
  EXPECT_NE(Text.find("\r\n3. Гномы\t3000\tTrue\tFalse\tFalse\tFalse\tFalse\tTrue\r\n"),
            std::string::npos);

  TTableFixture Target;
  AddOrderFields(Target);
  Target.Table->SetSortedField("M");
  Target.Table->SetSortOptions({soDesc});
  Target.Table->Open();
  Target.Table->ReadTextFile(File.Name);
  EXPECT_EQ(ColumnValues(Target.Table, "M"),
            (std::vector<std::string>{"7500", "6000", "4500", "3000", "1500", "0"}));
  EXPECT_EQ(ColumnValues(Target.Table, "RecId"),
            (std::vector<std::string>{"6", "5", "4", "3", "2", "1"}));
  Target.Table->SetSortOptions({});
  for (const char* Field : {"R", "M", "A1", "A2", "A6"})
    EXPECT_EQ(ColumnValues(Target.Table, Field), ColumnValues(Source.Table, Field)) << Field;
}

TEST(TextFile, FloatTextIsTheFirstEditTextThatReadsBack) {
  // Random numbers of every magnitude: the file holds the 15-digit edit
  // text when that reads back. Where 16 or 17 digits are needed the file's
  // are the correctly rounded ones (the edit text's last digit may be off
  // by one): as many digits, the same number when read back.
  std::mt19937_64 Random(3);
  std::vector<double> Values;
  for (int N = 0; N < 3000; ++N) {
    double Value;
    const uint64_t Bits = Random();
    std::memcpy(&Value, &Bits, sizeof Value);
    if (std::isfinite(Value)) Values.push_back(N % 3 == 0 ? double(Bits % 100000) / 7.0 : Value);
  }
  TTableFixture Source;
  Source.Add<TFloatField>("F");
  Source.Table->Open();
  Source.Table->DisableControls();
  for (double Value : Values)
    Source.Table->AppendRecord({Null(), Value});
  Source.Table->EnableControls();
  TTempFile File("random-floats");
  Source.Table->WriteTextFile(File.Name);
  std::istringstream Lines(FileText(File.Name));
  std::string Line;
  std::getline(Lines, Line);
  for (double Value : Values) {
    ASSERT_TRUE(std::getline(Lines, Line));
    Line.pop_back(); // the CR
    String Text = FloatToStrF(Value, ffGeneral, 15, 0);
    Integer Digits = 15;
    for (Double Back = 0; !(TryStrToFloat(Text, Back) && Back == Value) && Digits < 17;)
      Text = FloatToStrF(Value, ffGeneral, ++Digits, 0);
    if (Digits == 15) {
      EXPECT_EQ(Line, Text);
    } else {
      Double Back = 0;
      EXPECT_TRUE(TryStrToFloat(Line, Back) && Back == Value) << Line;
      EXPECT_EQ(Line.size(), Text.size()) << Line << " " << Text;
    }
  }
}

TEST(TextFile, FloatsComeBackExactly) {
  // Values that the 15-digit edit text would round, and values it keeps as
  // they are (their text stays the edit text).
  const struct {
    double Value;
    const char* Text;
  } Cases[] = {{1.0 / 3, "0.3333333333333333"},
               {0.1, "0.1"},
               {123456789.123456789, "123456789.12345679"},
               {1e300, "1E300"},
               {-2.5, "-2.5"},
               {4.9406564584124654e-324, "4.94065645841247E-324"},
               {1e15, "1E15"},
               {123456789012345.6, "123456789012345.6"},
               {1.5e-5, "0.000015"},
               {0.00012, "0.00012"},
               {-0.0, "0"},
               {1e22, "1E22"},
               {2.5e-300, "2.5E-300"}};
  TTableFixture Source;
  Source.Add<TFloatField>("F");
  Source.Table->Open();
  for (const auto& Case : Cases)
    Source.Table->AppendRecord({Null(), Case.Value});
  TTempFile File("floats");
  Source.Table->WriteTextFile(File.Name);
  const std::string Text = FileText(File.Name);
  for (const auto& Case : Cases)
    EXPECT_NE(Text.find(std::string("\r\n") + Case.Text + "\r\n"), std::string::npos) << Case.Text;

  TTableFixture Target;
  Target.Add<TFloatField>("F");
  Target.Table->Open();
  Target.Table->ReadTextFile(File.Name);
  Target.Table->First();
  for (const auto& Case : Cases) {
    EXPECT_EQ(Target.Table->FieldByName("F")->AsFloat(), Case.Value) << Case.Text;
    Target.Table->Next();
  }
}

TEST(TextFile, ReadingReplacesRowsAndIgnoresUnknownColumns) {
  TTableFixture T;
  T.Add<TStringField>("S", 10);
  T.Add<TIntegerField>("M");
  TStoredRowsWriter W;
  W.Version(1.91).Int32(1).Field("M", 4, 3).Int(100);
  auto Stream = W.Stream();
  T.Table->Persistent()->Data()->LoadFromStream(Stream.get());
  T.Table->Open();
  ASSERT_EQ(T.Table->RecordCount(), 1);
  TTempFile File("replace");
  WriteFileText(File.Name, "NOSUCH\tm\tRecId\nx\t1\t77\n\t\n\t2\r\ny\t\n");
  T.Table->ReadTextFile(File.Name);
  EXPECT_EQ(ColumnValues(T.Table, "M"), (std::vector<std::string>{"1", "<null>", "2", "<null>"}));
  EXPECT_EQ(ColumnValues(T.Table, "S"),
            (std::vector<std::string>{"<null>", "<null>", "<null>", "<null>"}));
  EXPECT_EQ(ColumnValues(T.Table, "RecId"), (std::vector<std::string>{"1", "2", "3", "4"}));
  // An empty file changes nothing.
  WriteFileText(File.Name, "");
  T.Table->ReadTextFile(File.Name);
  EXPECT_EQ(T.Table->RecordCount(), 4);
}

TEST(TextFile, ReadFailureLeavesTheTableUsable) {
  struct TCase {
    const char* Text;
    int RowsKept;
  };
  const TCase Cases[] = {{"M\tS\n1\ta\nxx\tb\n3\tc\n", 1}, // conversion error
                         {"M\tS\n1\ta\n2\tb\textra\n", 1}, // more values than names
                         {"S\tM\na\t1\nb\n", 1}};          // required M missing
  for (const TCase& Case : Cases) {
    TTableFixture T;
    T.Add<TIntegerField>("M", 0, true);
    T.Add<TStringField>("S", 10);
    T.Table->Open();
    TTempFile File("fail");
    WriteFileText(File.Name, Case.Text);
    EXPECT_ANY_THROW(T.Table->ReadTextFile(File.Name)) << Case.Text;
    EXPECT_EQ(T.Table->State(), dsBrowse) << Case.Text;
    EXPECT_FALSE(T.Table->ControlsDisabled()) << Case.Text;
    EXPECT_FALSE(T.Table->Loading()) << Case.Text;
    EXPECT_EQ(T.Table->RecordCount(), Case.RowsKept) << Case.Text;
    T.Table->AppendRecord({Null(), 9, "z"});
    EXPECT_EQ(T.Table->RecordCount(), Case.RowsKept + 1) << Case.Text;
  }
}

TEST(TextFile, ValuesThatWouldBreakTheLayoutAreRefused) {
  for (const char* Bad : {"a\tb", "line\nbreak", "cr\r"}) {
    TTableFixture T;
    T.Add<TStringField>("S", 20);
    T.Table->Open();
    T.Table->AppendRecord({Null(), "fine"});
    T.Table->AppendRecord({Null(), Bad});
    TTempFile File("bad");
    WriteFileText(File.Name, "previous contents");
    try {
      T.Table->WriteTextFile(File.Name);
      ADD_FAILURE() << Bad;
    } catch (const EDatabaseError& E) {
      EXPECT_NE(E.Message().find("'S'"), std::string::npos) << E.Message();
      EXPECT_NE(E.Message().find("record 2"), std::string::npos) << E.Message();
    }
    EXPECT_EQ(FileText(File.Name), "previous contents");
    EXPECT_FALSE(T.Table->ControlsDisabled());
  }
}

TEST(TextFile, InactiveTableWritesNothing) {
  TTableFixture T;
  T.Add<TIntegerField>("M");
  TTempFile File("inactive");
  T.Table->WriteTextFile(File.Name);
  EXPECT_FALSE(std::ifstream(File.Name).good());
}

TEST(TextFile, BlobsAndEmptyValuesDoNotComeBack) {
  // Stored rows can hold a memo and string values without characters (none
  // stored, or cut at a leading zero byte). The file carries no blobs, and
  // its empty text stands for no value.
  const auto AddFields = [](TTableFixture& T) {
    T.Add<TIntegerField>("M");
    T.Add<TStringField>("S", 10);
    T.Add<TWideStringField>("W", 10);
    T.Add<TMemoField>("N");
  };
  TTableFixture Source;
  AddFields(Source);
  TStoredRowsWriter W;
  W.Version(1.91).Int32(4).Field("M", 4, 3).Field("S", 10, 1).Field("W", 10, 20).Field("N", 0, 14);
  W.Int(1).Str("").Int8(1).Int32(0).Blob("memo");
  W.Int(2).Str(std::string("\0ab", 3)).Int8(1).Int32(1).Int16(0).Blob("");
  auto Stream = W.Stream();
  Source.Table->Persistent()->Data()->LoadFromStream(Stream.get());
  Source.Table->Open();
  ASSERT_EQ(ColumnValues(Source.Table, "S"), (std::vector<std::string>{"", ""}));
  ASSERT_EQ(ColumnValues(Source.Table, "W"), (std::vector<std::string>{"", ""}));
  ASSERT_EQ(ColumnValues(Source.Table, "N"), (std::vector<std::string>{"memo", "<null>"}));

  TTempFile File("empty");
  Source.Table->WriteTextFile(File.Name);
  EXPECT_EQ(FileText(File.Name), "M\tS\tW\r\n1\t\t\r\n2\t\t\r\n");
  TTableFixture Target;
  AddFields(Target);
  Target.Table->ReadTextFile(File.Name);
  for (const char* Name : {"S", "W", "N"})
    EXPECT_EQ(ColumnValues(Target.Table, Name), (std::vector<std::string>{"<null>", "<null>"}))
        << Name;
  EXPECT_EQ(ColumnValues(Target.Table, "M"), (std::vector<std::string>{"1", "2"}));
}
