#include "data/gwVariants.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FMTBcd.h"
#include "platform/rtl/SqlTimSt.h"
#include "platform/rtl/Streams.h"

namespace {

TBytes Written(const Variant& Value) {
  TBytesStream Stream;
  gwWriteVariantValue(&Stream, Value);
  return Stream.Bytes();
}

Variant ReadBack(const TBytes& Bytes) {
  TBytesStream Stream(Bytes);
  return gwReadVariantValue(&Stream);
}

TBytes Cat(TBytes Head, const String& Tail) {
  Head.insert(Head.end(), Tail.begin(), Tail.end());
  return Head;
}

String Hex(const TBytes& Bytes) {
  static const char Digits[] = "0123456789ABCDEF";
  String Text;
  for (Byte B : Bytes) {
    if (!Text.empty()) Text += ' ';
    Text += Digits[B >> 4];
    Text += Digits[B & 15];
  }
  return Text;
}

// --- Byte-exact vectors ---------------------------------------------------------

struct Vector {
  const char* Name;
  Variant Value;
  TBytes Bytes;
};

std::vector<Vector> Vectors() {
  const String S255(255, 'x');
  const String S256(256, 'y');
  return {
      {"100", Variant(100), {0x02, 0x64}},
      {"-128", Variant(-128), {0x02, 0x80}},
      {"1000", Variant(1000), {0x03, 0xE8, 0x03}},
      {"-129", Variant(-129), {0x03, 0x7F, 0xFF}},
      {"100000", Variant(100000), {0x04, 0xA0, 0x86, 0x01, 0x00}},
      {"5000000000", Variant(Int64(5000000000)), {0x13, 0x00, 0xF2, 0x05, 0x2A, 0x01, 0, 0, 0}},
      {"byte 200", Variant(Byte(200)), {0x03, 0xC8, 0x00}},
      {"null", Null(), {0x00}},
      {"empty", Variant(), {0x0D}},
      {"true", Variant(true), {0x09}},
      {"false", Variant(false), {0x08}},
      {"double 1.5", Variant(1.5), {0x05, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}},
      {"single 1.5", Variant(Single(1.5)), {0x0F, 0x00, 0x00, 0xC0, 0x3F}},
      {"currency 1.2345",
       Variant(Currency::FromScaled(12345)),
       {0x10, 0x39, 0x30, 0, 0, 0, 0, 0, 0}},
      {"date 1.5", Variant::FromDate(1.5), {0x11, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
      {"wide", Variant(WideString(u"Яb")), {0x12, 0x02, 0, 0, 0, 0x2F, 0x04, 0x62, 0x00}},
      {"abc", Variant("abc"), {0x06, 0x03, 'a', 'b', 'c'}},
      {"255 bytes", Variant(S255), Cat({0x06, 0xFF}, S255)},
      {"256 bytes", Variant(S256), Cat({0x0C, 0x00, 0x01, 0x00, 0x00}, S256)},
      {"array [1, abc]",
       VarArrayOf({Variant(1), Variant("abc")}),
       {0x01, 0x02, 0x02, 0x02, 0x01, 0x06, 0x03, 'a', 'b', 'c'}},
  };
}

TEST(gwVariantStream, WritesTheCodesAndPayloads) {
  for (const Vector& V : Vectors())
    EXPECT_EQ(Hex(Written(V.Value)), Hex(V.Bytes)) << V.Name;
}

TEST(gwVariantStream, ReadsBackTheSameValueAndType) {
  for (const Vector& V : Vectors()) {
    const Variant Back = ReadBack(V.Bytes);
    if (VarIsArray(V.Value)) {
      ASSERT_TRUE(VarIsArray(Back)) << V.Name;
      EXPECT_EQ(gwCompareVariants(Back, V.Value), 0) << V.Name;
      continue;
    }
    EXPECT_EQ(gwCompareVariants(Back, V.Value), 0) << V.Name;
    EXPECT_EQ(Written(Back), V.Bytes) << V.Name; // the same code again
  }
  EXPECT_EQ(VarType(ReadBack({0x02, 0x64})), varShortInt);
  EXPECT_EQ(VarType(ReadBack({0x03, 0xE8, 0x03})), varSmallint);
  EXPECT_EQ(VarType(ReadBack(Written(Variant(1.5)))), varDouble);
  EXPECT_EQ(VarType(ReadBack(Written(Variant::FromDate(2.25)))), varDate);
}

TEST(gwVariantStream, ValuesSurviveExactly) {
  const Variant Values[] = {Variant(0.1),
                            Variant(-1e300),
                            Variant(Currency::FromScaled(-922337203685477LL * 10000 - 5807)),
                            Variant(std::numeric_limits<Int64>::min()),
                            Variant(Int64(-2147483648LL)),
                            Variant(Int64(2147483648LL)),
                            Variant(LongWord(4000000000u)),
                            Variant(String("Привет")),
                            Variant(WideString(u"")),
                            VarArrayOf({}),
                            VarArrayOf({VarArrayOf({Variant(1), Null()}), Variant()})};
  for (const Variant& Value : Values) {
    const Variant Back = ReadBack(Written(Value));
    EXPECT_EQ(gwCompareVariants(Back, Value), 0) << Hex(Written(Value));
  }
  EXPECT_EQ(ReadBack(Written(Variant(0.1))).AsDouble(), 0.1);
}

TEST(gwVariantStream, OtherTypesGoAsTheirText) {
  // An unsigned value beyond every integer code keeps its digits.
  EXPECT_EQ(ReadBack(Written(Variant(UInt64(18446744073709551615ULL)))).AsString(),
            "18446744073709551615");
  EXPECT_EQ(ReadBack(Written(VarFMTBcdCreate(String("12345678901234567890.5")))).AsString(),
            VarFMTBcdCreate(String("12345678901234567890.5")).AsString());
  // A time stamp goes as a date.
  const TSQLTimeStamp Stamp{2024, 2, 29, 12, 0, 0, 0};
  const TBytes Bytes = Written(VarSQLTimeStampCreate(Stamp));
  ASSERT_EQ(Bytes[0], 0x11);
  EXPECT_EQ(ReadBack(Bytes).AsDateTime(), SQLTimeStampToDateTime(Stamp));
}

TEST(gwVariantStream, WriteFailuresLeaveTheStreamUntouched) {
  Variant Deep = Variant(1);
  for (Integer I = 0; I <= gwMaxVariantNesting; ++I)
    Deep = VarArrayOf({Deep});
  TBytesStream Stream;
  EXPECT_THROW(gwWriteVariantValue(&Stream, Deep), EWriteError);
  EXPECT_EQ(Stream.Size(), 0);
}

// --- Readers against truncated and corrupted input ------------------------------

// Reads Bytes into a target holding a sentinel: either the read succeeds, or
// it raises EReadError and the sentinel is still there. Any other exception
// fails the test. Answers whether the read succeeded.
bool ReadSurvives(const TBytes& Bytes, const String& Context) {
  TBytesStream Stream(Bytes);
  Variant Target("sentinel");
  try {
    gwReadVariantValue(&Stream, Target);
    return true;
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(), "Stream read error") << Context;
    EXPECT_EQ(VarType(Target), varString) << Context;
    EXPECT_EQ(Target.AsString(), "sentinel") << Context;
    return false;
  }
}

TEST(gwVariantStream, EveryTruncationIsAReadError) {
  for (const Vector& V : Vectors())
    for (size_t Length = 0; Length < V.Bytes.size(); ++Length) {
      const TBytes Cut(V.Bytes.begin(), V.Bytes.begin() + Length);
      EXPECT_FALSE(ReadSurvives(Cut, String(V.Name) + " cut to " + std::to_string(Length)));
    }
}

TEST(gwVariantStream, CorruptedBytesNeverReadOutsideTheStream) {
  const Byte Corruptions[] = {0x00, 0x07, 0x0A, 0x0E, 0x14, 0x7F, 0x80, 0xFF};
  for (const Vector& V : Vectors())
    for (size_t At = 0; At < V.Bytes.size(); ++At)
      for (Byte Corrupt : Corruptions) {
        TBytes Bytes = V.Bytes;
        Bytes[At] = Corrupt;
        ReadSurvives(Bytes, String(V.Name) + " byte " + std::to_string(At));
      }
}

TEST(gwVariantStream, MalformedStructureIsAReadError) {
  const std::pair<const char*, TBytes> Cases[] = {
      {"code 7", {0x07}},
      {"code 10", {0x0A}},
      {"code 11", {0x0B}},
      {"code 14", {0x0E}},
      {"code 20", {0x14}},
      {"code 255", {0xFF}},
      {"short string longer than the stream", {0x06, 0x05, 'a', 'b'}},
      {"long string longer than the stream", {0x0C, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}},
      {"negative long string", {0x0C, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"wide string longer than the stream", {0x12, 0x02, 0, 0, 0, 0x41, 0x00}},
      {"negative wide string", {0x12, 0xFE, 0xFF, 0xFF, 0xFF}},
      {"list count as a string", {0x01, 0x06, 0x01, '1', 0x02, 0x01}},
      {"list count as an extended", {0x01, 0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {"negative list count", {0x01, 0x02, 0xFF}},
      {"list count beyond the stream", {0x01, 0x04, 0xFF, 0xFF, 0xFF, 0x7F, 0x00}},
      {"list of 64-bit count beyond", {0x01, 0x13, 0, 0, 0, 0, 1, 0, 0, 0, 0x00}},
      {"list missing an element", {0x01, 0x02, 0x02, 0x00}},
      {"list with a bad element", {0x01, 0x02, 0x01, 0x07}},
      {"extended beyond a double", {0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x7F}},
  };
  for (const auto& [Name, Bytes] : Cases)
    EXPECT_FALSE(ReadSurvives(Bytes, Name));
  // Lists nested deeper than any writer produces.
  TBytes Deep;
  for (Integer I = 0; I < 10000; ++I)
    Deep.insert(Deep.end(), {0x01, 0x02, 0x01});
  Deep.push_back(0x00);
  EXPECT_FALSE(ReadSurvives(Deep, "deep nesting"));
}

TEST(gwVariantStream, ExtendedInfinityStaysInfinity) {
  const Variant Back = ReadBack(Written(Variant(std::numeric_limits<Double>::infinity())));
  EXPECT_EQ(Back.AsDouble(), std::numeric_limits<Double>::infinity());
}

// --- Primitives and filers --------------------------------------------------------

TEST(gwStreamPrimitives, LayoutsAndChecks) {
  TBytesStream Stream;
  gwWriteAnsiString(&Stream, "ab");
  gwWriteWideString(&Stream, u"Я");
  gwWriteInt16(&Stream, -2);
  gwWriteWord(&Stream, 65535);
  gwWriteInt64(&Stream, -1);
  gwWriteCurrency(&Stream, Currency::FromScaled(7));
  gwWriteDateTime(&Stream, 2.5);
  gwWriteExtended(&Stream, 1.5L);
  EXPECT_EQ(Stream.Size(), 6 + 6 + 2 + 2 + 8 + 8 + 8 + 10);
  Stream.SetPosition(0);
  EXPECT_EQ(gwReadAnsiString(&Stream), "ab");
  EXPECT_EQ(gwReadWideString(&Stream), u"Я");
  EXPECT_EQ(gwReadInt16(&Stream), -2);
  EXPECT_EQ(gwReadWord(&Stream), 65535);
  EXPECT_EQ(gwReadInt64(&Stream), -1);
  EXPECT_EQ(gwReadCurrency(&Stream), Currency::FromScaled(7));
  EXPECT_EQ(gwReadDateTime(&Stream), 2.5);
  EXPECT_EQ(gwReadExtended(&Stream), 1.5L);
  EXPECT_THROW(gwReadByte(&Stream), EReadError);

  TBytesStream Short(TBytes{0x05, 0, 0, 0, 'a'});
  EXPECT_THROW(gwReadAnsiString(&Short), EReadError);
  TBytesStream Negative(TBytes{0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_THROW(gwReadAnsiString(&Negative), EReadError);
}

TEST(gwStreamPrimitives, Filers) {
  TBytesStream Stream;
  TgwWriter Writer(&Stream);
  Writer.WriteAnsiString("DataController1");
  Writer.WriteInt32(2);
  EXPECT_EQ(Stream.Size(), 4 + 15 + 4);
  Stream.SetPosition(0);
  TgwReader Reader(&Stream);
  EXPECT_EQ(Reader.Stream(), &Stream);
  EXPECT_EQ(Reader.ReadAnsiString(), "DataController1");
  EXPECT_EQ(Reader.ReadInt32(), 2);
  EXPECT_THROW(Reader.ReadInt32(), EReadError);
}

// --- Comparison ---------------------------------------------------------------------

Variant Array(std::initializer_list<Variant> Items) {
  return VarArrayOf(Items);
}

TEST(gwCompareVariants, Ordering) {
  struct {
    const char* Name;
    Variant A, B;
    Integer Expected;
  } const Cases[] = {
      {"empty, empty", Variant(), Variant(), 0},
      {"empty, null", Variant(), Null(), -1},
      {"null, empty", Null(), Variant(), 1},
      {"null, 5", Null(), Variant(5), -1},
      {"5, null", Variant(5), Null(), 1},
      {"null, null", Null(), Null(), 0},
      {"2, 10", Variant(2), Variant(10), -1},
      {"int max, int min", Variant(2147483647), Variant(-2147483647 - 1), 1},
      {"2.5, 2", Variant(2.5), Variant(2), 1},
      {"text ordinal", Variant("B"), Variant("a"), -1},
      {"same text", Variant("abc"), Variant("abc"), 0},
      {"[1,2], [1,3]", Array({1, 2}), Array({1, 3}), -1},
      {"[1,2], [1,2,3]", Array({1, 2}), Array({1, 2, 3}), -1},
      {"[1,2,3], [1]", Array({1, 2, 3}), Array({1}), 2},
      {"[1,2], [1,2]", Array({1, 2}), Array({1, 2}), 0},
      {"array, scalar", Array({1}), Variant(5), 1},
      {"scalar, array", Variant(5), Array({1}), -1},
      {"nested", Array({Array({1, Null()})}), Array({Array({1, 2})}), -1},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(gwCompareVariants(Case.A, Case.B), Case.Expected) << Case.Name;
}

TEST(gwCompareVariants, IncomparableScalarsAnswerMinusOneBothWays) {
  EXPECT_EQ(gwCompareVariants(Variant("abc"), Variant(5)), -1);
  EXPECT_EQ(gwCompareVariants(Variant(5), Variant("abc")), -1);
}

TEST(gwCompareVariants, ArraysWalkFromTheirLowBounds) {
  Variant A = VarArrayCreate({5, 6}, varVariant);
  VarArrayPut(A, 1, 5);
  VarArrayPut(A, 2, 6);
  Variant B = VarArrayCreate({0, 1}, varVariant);
  VarArrayPut(B, 1, 0);
  VarArrayPut(B, 2, 1);
  // Different high bounds: their difference.
  EXPECT_EQ(gwCompareVariantArrays(A, B), 5);
  // Same high bound, different low bounds: elements from each low bound.
  Variant C = VarArrayCreate({0, 6}, varVariant);
  for (Integer I = 0; I <= 6; ++I)
    VarArrayPut(C, I, 0);
  VarArrayPut(C, 0, 1);
  VarArrayPut(C, 1, 3);
  EXPECT_EQ(gwCompareVariants(A, C), -1); // 2 < 3 at the second element
  VarArrayPut(C, 1, 2);
  EXPECT_EQ(gwCompareVariants(A, C), -1); // equal pairs: the shorter first
  EXPECT_EQ(gwCompareVariants(C, A), 1);
}

TEST(gwCompareVariants, EqualAndIdentical) {
  EXPECT_TRUE(gwVariantsIdentical(Variant(true), Variant("True")));
  EXPECT_TRUE(gwVariantsEqual(Variant(true), Variant(-1)));
  EXPECT_FALSE(gwVariantsIdentical(Variant(true), Variant(-1)));
  EXPECT_FALSE(gwVariantsIdentical(Variant(true), Null()));
  EXPECT_TRUE(gwVariantsIdentical(Null(), Null()));
  EXPECT_TRUE(gwVariantsIdentical(Variant(3), Variant(3.0)));
  EXPECT_FALSE(gwVariantsIdentical(Variant(false), Array({1})));
}

// --- Type tests and builders --------------------------------------------------------

TEST(gwVariantTypes, Tests) {
  EXPECT_TRUE(gwIsDateVariant(Variant::FromDate(1)));
  EXPECT_TRUE(gwIsDateVariant(VarSQLTimeStampCreate(1.0)));
  EXPECT_FALSE(gwIsDateVariant(Variant(1.0)));
  EXPECT_TRUE(gwIsNumberVariant(Variant(1)));
  EXPECT_TRUE(gwIsNumberVariant(Variant(Currency())));
  EXPECT_TRUE(gwIsNumberVariant(VarFMTBcdCreate(String("1.5"))));
  EXPECT_FALSE(gwIsNumberVariant(Variant("1")));
  EXPECT_TRUE(gwIsBlankVariant(Null()));
  EXPECT_TRUE(gwIsBlankVariant(Variant("")));
  EXPECT_TRUE(gwIsBlankVariant(Variant(WideString())));
  EXPECT_FALSE(gwIsBlankVariant(Variant(" ")));
  EXPECT_FALSE(gwIsBlankVariant(Variant()));
  EXPECT_FALSE(gwIsBlankVariant(Variant(0)));
  EXPECT_TRUE(gwIsMoneyVariantType(varCurrency));
  EXPECT_TRUE(gwIsMoneyVariantType(VarFMTBcd()));
  EXPECT_FALSE(gwIsMoneyVariantType(varDouble));
}

TEST(gwVariantTypes, ArrayBuilders) {
  const Variant Pair = gwMakeVariantPair(1, "x");
  EXPECT_EQ(VarArrayLowBound(Pair, 1), 0);
  EXPECT_EQ(VarArrayHighBound(Pair, 1), 1);
  EXPECT_EQ(gwCompareVariants(Pair, Array({1, "x"})), 0);
  EXPECT_EQ(gwCompareVariants(gwWrapInVariantArray(7), Array({7})), 0);
  Variant Grown = Pair;
  gwAppendToVariantArray(Grown, Null());
  EXPECT_EQ(gwCompareVariants(Grown, Array({1, "x", Null()})), 0);
  EXPECT_EQ(gwCompareVariants(Pair, Array({1, "x"})), 0); // the original is untouched
  Variant FromNothing;
  gwAppendToVariantArray(FromNothing, 5);
  EXPECT_EQ(gwCompareVariants(FromNothing, Array({5})), 0);
}

} // namespace
