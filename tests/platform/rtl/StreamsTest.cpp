#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace {

template <class E, class F> String MessageOf(F&& Action) {
  try {
    Action();
  } catch (const E& Error) {
    return Error.Message();
  }
  return "(nothing raised)";
}

// A fresh folder per test, removed afterwards.
class FileStream : public ::testing::Test {
protected:
  void SetUp() override {
    FPath = std::filesystem::temp_directory_path() /
            ("gw-streams-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(FPath);
  }
  void TearDown() override { std::filesystem::remove_all(FPath); }
  String PathOf(const String& Name) const { return (FPath / Name).string(); }

private:
  std::filesystem::path FPath;
};

String Contents(TMemoryStream& Stream) {
  return String(static_cast<const char*>(Stream.Memory()), static_cast<size_t>(Stream.Size()));
}

} // namespace

TEST(MemoryStream, WritesReadsAndSeeks) {
  TMemoryStream Stream;
  Stream.WriteString("hello");
  EXPECT_EQ(Stream.Size(), 5);
  EXPECT_EQ(Stream.Position(), 5);
  EXPECT_EQ(Stream.Seek(-2, soCurrent), 3);
  Stream.WriteString("P!");
  EXPECT_EQ(Contents(Stream), "helP!");
  EXPECT_EQ(Stream.Seek(-1, soEnd), 4);
  EXPECT_EQ(Stream.ReadString(1), "!");
  char Buffer[8];
  EXPECT_EQ(Stream.Read(Buffer, 8), 0); // at the end
  Stream.SetPosition(1);
  EXPECT_EQ(Stream.Read(Buffer, 8), 4);
  EXPECT_EQ(String(Buffer, 4), "elP!");
}

TEST(MemoryStream, WritingPastTheEndFillsTheGapWithZeros) {
  TMemoryStream Stream;
  Stream.SetPosition(3);
  Stream.WriteByte('x');
  EXPECT_EQ(Contents(Stream), String("\0\0\0x", 4));
  Stream.SetSize(6);
  EXPECT_EQ(Contents(Stream), String("\0\0\0x\0\0", 6));
  EXPECT_EQ(Stream.Position(), 4);
  Stream.SetSize(2); // shrinking pulls the position in
  EXPECT_EQ(Stream.Position(), 2);
  EXPECT_EQ(Stream.Size(), 2);
}

TEST(MemoryStream, CapacityGrowsInBlocksAndClearReleases) {
  TMemoryStream Stream;
  Stream.WriteByte(1);
  EXPECT_GE(Stream.Capacity(), 1);
  EXPECT_EQ(Stream.Capacity() % 0x2000, 0);
  for (int I = 0; I < 100000; ++I)
    Stream.WriteData(I);
  EXPECT_EQ(Stream.Size(), 1 + 4 * 100000);
  Stream.SetPosition(1 + 4 * 99999);
  Integer Last = 0;
  Stream.ReadData(Last);
  EXPECT_EQ(Last, 99999);
  Stream.Clear();
  EXPECT_EQ(Stream.Size(), 0);
  EXPECT_EQ(Stream.Capacity(), 0);
  EXPECT_EQ(Stream.Memory(), nullptr);
}

TEST(MemoryStream, PositionsOutsideTheDataNeverTouchMemory) {
  TMemoryStream Stream;
  Stream.WriteString("abc");
  char Buffer[4] = {};
  EXPECT_EQ(Stream.Seek(-10, soBeginning), -10);
  EXPECT_EQ(Stream.Read(Buffer, 4), 0);
  EXPECT_EQ(Stream.Write("zz", 2), 0);
  EXPECT_THROW(Stream.WriteBuffer("zz", 2), EWriteError);
  EXPECT_THROW(Stream.ReadBuffer(Buffer, 1), EReadError);
  EXPECT_EQ(Contents(Stream), "abc");

  // Far beyond any real size: refused with a stream error, no huge allocation.
  Stream.Seek(Int64(1) << 62, soBeginning);
  EXPECT_EQ(Stream.Read(Buffer, 4), 0);
  EXPECT_EQ(MessageOf<EStreamError>([&] { Stream.WriteByte(0); }),
            "Out of memory while expanding memory stream");
  // Offsets that would overflow saturate instead of wrapping around.
  Stream.Seek(INT64_MAX, soBeginning);
  Stream.Seek(INT64_MAX, soCurrent);
  EXPECT_EQ(Stream.Position(), INT64_MAX);
  EXPECT_EQ(Contents(Stream), "abc");
}

TEST(MemoryStream, BufferErrorsCarryThePlatformMessages) {
  TMemoryStream Stream;
  Stream.WriteString("ab");
  Stream.SetPosition(0);
  char Buffer[4];
  EXPECT_EQ(MessageOf<EReadError>([&] { Stream.ReadBuffer(Buffer, 3); }), "Stream read error");
  Stream.SetPosition(0);
  EXPECT_EQ(MessageOf<EReadError>([&] { Stream.ReadBuffer(Buffer, -1); }), "Stream read error");
  // A corrupt length prefix must not make the reader allocate it.
  Stream.SetPosition(0);
  EXPECT_EQ(MessageOf<EReadError>([&] { Stream.ReadString(0x7FFFFFFF); }), "Stream read error");
  EXPECT_EQ(Stream.Position(), 0);
  Stream.ReadBuffer(Buffer, 0); // nothing asked, nothing raised
}

TEST(MemoryStream, TypedValuesKeepTheirBytes) {
  TMemoryStream Stream;
  const Int64 Big = -1234567890123LL;
  const Extended Value = 3.25L;
  Stream.WriteData(Big);
  Stream.WriteData(Value);
  Stream.SetPosition(0);
  Int64 BigBack = 0;
  Extended ValueBack = 0;
  Stream.ReadData(BigBack);
  Stream.ReadData(ValueBack);
  EXPECT_EQ(BigBack, Big);
  EXPECT_EQ(ValueBack, Value);
  EXPECT_THROW(Stream.ReadByte(), EReadError);
}

TEST(Stream, CopyFrom) {
  TStringStream Source("0123456789");
  TMemoryStream Target;
  Source.SetPosition(7);
  EXPECT_EQ(Target.CopyFrom(&Source, 0), 10); // 0: everything from the start
  EXPECT_EQ(Contents(Target), "0123456789");
  Source.SetPosition(2);
  EXPECT_EQ(Target.CopyFrom(&Source, 3), 3);
  EXPECT_EQ(Contents(Target), "0123456789234");
  Source.SetPosition(8);
  EXPECT_THROW(Target.CopyFrom(&Source, 5), EReadError);

  // Larger than one copy chunk.
  TMemoryStream Big;
  for (int I = 0; I < 200000; ++I)
    Big.WriteByte(static_cast<Byte>(I * 7));
  TMemoryStream Copy;
  Copy.CopyFrom(&Big, 0);
  ASSERT_EQ(Copy.Size(), Big.Size());
  EXPECT_EQ(Contents(Copy), Contents(Big));
}

TEST(Stream, StringAndBytesStreams) {
  TStringStream Text("привет");
  EXPECT_EQ(Text.Size(), 12);
  EXPECT_EQ(Text.Position(), 0);
  Text.Seek(0, soEnd);
  Text.WriteString(", мир");
  EXPECT_EQ(Text.DataString(), "привет, мир");
  Text.SetSize(6);
  EXPECT_EQ(Text.DataString(), "при");
  EXPECT_EQ(TStringStream().DataString(), "");

  TBytesStream Bytes(TBytes{1, 2, 3});
  Bytes.Seek(0, soEnd);
  Bytes.WriteByte(4);
  EXPECT_EQ(Bytes.Bytes(), (TBytes{1, 2, 3, 4}));
  Bytes.Clear();
  EXPECT_EQ(Bytes.Bytes(), TBytes());
}

TEST(Stream, MemoryStreamLoadsAndSavesStreams) {
  TStringStream Source("data");
  Source.SetPosition(2);
  TMemoryStream Memory;
  Memory.WriteString("old contents that are longer");
  Memory.LoadFromStream(&Source);
  EXPECT_EQ(Contents(Memory), "data");
  EXPECT_EQ(Memory.Position(), 0);
  TStringStream Target;
  Memory.SaveToStream(&Target);
  EXPECT_EQ(Target.DataString(), "data");
}

TEST_F(FileStream, ReadsWritesAndResizes) {
  const String Name = PathOf("file.bin");
  {
    TFileStream File(Name, fmCreate | fmShareExclusive);
    File.WriteString("hello world");
    EXPECT_EQ(File.Size(), 11);
    EXPECT_EQ(File.Seek(-5, soEnd), 6);
    EXPECT_EQ(File.ReadString(5), "world");
    EXPECT_EQ(File.FileName(), Name);
  }
  {
    TFileStream File(Name, fmOpenReadWrite | fmShareDenyNone);
    File.SetPosition(6);
    File.WriteString("WORLD");
    File.SetSize(8);
    EXPECT_EQ(File.Size(), 8);
    EXPECT_EQ(File.Position(), 8);
    // A seek before the start is refused and leaves the position alone.
    EXPECT_EQ(File.Seek(-100, soBeginning), -1);
    EXPECT_EQ(File.Position(), 8);
  }
  {
    TFileStream File(Name, fmOpenRead);
    EXPECT_EQ(File.ReadString(8), "hello WO");
    char Buffer[2];
    EXPECT_EQ(File.Read(Buffer, 2), 0);
    // Writing to a file opened for reading fails as a write error.
    EXPECT_EQ(File.Write("x", 1), 0);
    EXPECT_THROW(File.WriteByte('x'), EWriteError);
  }
  TMemoryStream Memory;
  Memory.LoadFromFile(Name);
  EXPECT_EQ(Contents(Memory), "hello WO");
  Memory.SaveToFile(PathOf("copy.bin"));
  TMemoryStream Back;
  Back.LoadFromFile(PathOf("copy.bin"));
  EXPECT_EQ(Contents(Back), "hello WO");
}

TEST_F(FileStream, ErrorsNameTheFileAndTheReason) {
  const String Missing = PathOf("missing.txt");
  EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream File(Missing, fmOpenRead); }),
            "Cannot open file \"" + Missing + "\". No such file or directory");
  const String NoFolder = PathOf("no/such/folder.txt");
  EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream File(NoFolder, fmCreate); }),
            "Cannot create file \"" + NoFolder + "\". No such file or directory");
  // Both are stream errors to a caller that catches broadly.
  EXPECT_THROW(TFileStream(Missing, fmOpenReadWrite), EStreamError);
  TMemoryStream Memory;
  EXPECT_THROW(Memory.LoadFromFile(Missing), EFOpenError);
}
