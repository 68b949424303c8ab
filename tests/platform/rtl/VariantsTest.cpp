#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FMTBcd.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SqlTimSt.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variants.h"
#include "tests/support/rtl/NeutralLocaleTest.h"
#include "tests/support/rtl/SourceTree.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's run time calls these hooks on every allocation.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*Malloc)(const volatile void*,
                                                                        size_t),
                                                         void (*Free)(const volatile void*));
#define GW_COUNTS_ALLOCATIONS 1
#endif

namespace {

// Counts heap allocations while a test watches (through the address
// sanitizer's hooks, so nothing else in the binary changes).
std::atomic<bool> WatchingAllocations{false};
std::atomic<int> AllocationCount{0};

#ifdef GW_COUNTS_ALLOCATIONS
void CountAllocation(const volatile void*, size_t) {
  if (WatchingAllocations) ++AllocationCount;
}
void IgnoreFree(const volatile void*) {}
#endif

bool StartCountingAllocations() {
#ifdef GW_COUNTS_ALLOCATIONS
  static const bool Installed =
      __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree) != 0;
  AllocationCount = 0;
  WatchingAllocations = Installed;
  return Installed;
#else
  return false;
#endif
}

// The settings the oracle used: '.' decimals, M/d/yyyy, h:mm:ss AMPM.
class VariantTest : public NeutralLocaleTest {
protected:
  void SetUp() override {
    NeutralLocaleTest::SetUp();
    FormatSettings.DecimalSeparator = '.';
    FormatSettings.ThousandSeparator = ",";
    FormatSettings.DateSeparator = '/';
    FormatSettings.TimeSeparator = ':';
    FormatSettings.ShortDateFormat = "M/d/yyyy";
    FormatSettings.LongTimeFormat = "h:mm:ss AMPM";
    FormatSettings.TimeAMString = "AM";
    FormatSettings.TimePMString = "PM";
    FormatSettings.CurrencyString = "$";
  }
};

// --- Reading the oracle's vectors ----------------------------------------------

struct TypeEntry {
  const char* Name;
  TVarType Type;
};

TVarType TypeOfName(const String& Name) {
  static const TypeEntry Types[] = {
      {"Empty", varEmpty},       {"Null", varNull},         {"Smallint", varSmallint},
      {"Integer", varInteger},   {"Single", varSingle},     {"Double", varDouble},
      {"Currency", varCurrency}, {"Date", varDate},         {"OleStr", varOleStr},
      {"Boolean", varBoolean},   {"ShortInt", varShortInt}, {"Byte", varByte},
      {"Word", varWord},         {"LongWord", varLongWord}, {"Int64", varInt64},
      {"UInt64", varUInt64},     {"String", varString}};
  for (const TypeEntry& Entry : Types)
    if (Name == Entry.Name) return Entry.Type;
  if (Name == "FMTBcd") return VarFMTBcd();
  ADD_FAILURE() << "unknown type " << Name;
  return varEmpty;
}

void SplitSpec(const String& Spec, String& Name, String& Text) {
  const size_t Colon = Spec.find(':');
  Name = Spec.substr(0, Colon);
  Text = Colon == String::npos ? String() : Spec.substr(Colon + 1);
}

Currency CurrencyOfText(const String& Text) {
  Currency Value;
  EXPECT_TRUE(TryStrToCurr(Text, Value, FormatSettings)) << Text;
  return Value;
}

Variant MakeValue(const String& Spec) {
  String Name, Text;
  SplitSpec(Spec, Name, Text);
  switch (TVarType T = TypeOfName(Name)) {
  case varEmpty:
    return Variant();
  case varNull:
    return Null();
  case varSmallint:
    return Variant(SmallInt(std::stoi(Text)));
  case varInteger:
    return Variant(Integer(std::stoi(Text)));
  case varSingle:
    return Variant(Single(std::stod(Text)));
  case varDouble:
    return Variant(std::stod(Text));
  case varCurrency:
    return Variant(CurrencyOfText(Text));
  case varDate:
    return Variant::FromDate(std::stod(Text));
  case varOleStr:
    return Variant(StringToWide(Text));
  case varBoolean:
    return Variant(Text == "True");
  case varShortInt:
    return Variant(ShortInt(std::stoi(Text)));
  case varByte:
    return Variant(Byte(std::stoi(Text)));
  case varWord:
    return Variant(Word(std::stoi(Text)));
  case varLongWord:
    return Variant(LongWord(std::stoul(Text)));
  case varInt64:
    return Variant(Int64(std::stoll(Text)));
  case varUInt64:
    return Variant(UInt64(std::stoull(Text)));
  case varString:
    return Variant(Text);
  default:
    EXPECT_EQ(T, VarFMTBcd());
    return VarFMTBcdCreate(StrToBcd(Text, FormatSettings));
  }
}

// Whether E is of the class the vectors name.
bool IsOfClass(const Exception& E, const String& Class) {
  static const std::pair<const char*, std::function<bool(const Exception&)>> Classes[] = {
      {"EVariantTypeCastError",
       [](const Exception& X) { return dynamic_cast<const EVariantTypeCastError*>(&X); }},
      {"EVariantOverflowError",
       [](const Exception& X) { return dynamic_cast<const EVariantOverflowError*>(&X); }},
      {"EVariantInvalidOpError",
       [](const Exception& X) { return dynamic_cast<const EVariantInvalidOpError*>(&X); }},
      {"EZeroDivide", [](const Exception& X) { return dynamic_cast<const EZeroDivide*>(&X); }},
      {"EInvalidOp", [](const Exception& X) { return dynamic_cast<const EInvalidOp*>(&X); }},
      {"EOverflow", [](const Exception& X) { return dynamic_cast<const EOverflow*>(&X); }}};
  for (const auto& [Name, Test] : Classes)
    if (Class == Name) return Test(E);
  ADD_FAILURE() << "unknown exception class " << Class;
  return false;
}

// Checks a computed result (or the exception it raised) against "Type:text"
// or "!Class[:message]".
void ExpectResult(const std::function<Variant()>& Compute, const String& Expected) {
  if (Expected[0] == '!') {
    String Class, Message;
    SplitSpec(Expected.substr(1), Class, Message);
    try {
      const Variant Got = Compute();
      ADD_FAILURE() << "expected " << Class << ", got " << VarTypeAsText(Got.VType());
    } catch (const Exception& E) {
      EXPECT_TRUE(IsOfClass(E, Class)) << "raised: " << E.Message();
      if (Expected.find(':') != String::npos) {
        EXPECT_EQ(E.Message(), Message);
      }
    }
    return;
  }
  String Name, Text;
  SplitSpec(Expected, Name, Text);
  Variant Got;
  try {
    Got = Compute();
  } catch (const Exception& E) {
    ADD_FAILURE() << "raised " << E.Message();
    return;
  }
  const TVarType T = TypeOfName(Name);
  ASSERT_EQ(VarTypeAsText(Got.VType()), VarTypeAsText(T));
  switch (T) {
  case varEmpty:
  case varNull:
    break;
  case varSingle:
    EXPECT_EQ(Got.AsSingle(), Single(std::stod(Text)));
    break;
  case varDouble:
  case varDate:
    EXPECT_EQ(Got.AsDouble(), std::stod(Text));
    break;
  case varCurrency:
    EXPECT_EQ(Got.AsCurrency().Scaled, CurrencyOfText(Text).Scaled);
    break;
  case varUInt64:
    EXPECT_EQ(Got.AsUInt64(), std::stoull(Text));
    break;
  case varString:
  case varOleStr:
  case varBoolean:
    EXPECT_EQ(Got.AsString(), Text);
    break;
  default:
    if (T == VarFMTBcd()) {
      EXPECT_EQ(BcdCompare(Got.AsBcd(), StrToBcd(Text, FormatSettings)), 0)
          << BcdToStr(Got.AsBcd());
    } else {
      EXPECT_EQ(Got.AsInt64(), std::stoll(Text));
    }
  }
}

std::vector<std::vector<String>> ReadVectors(const String& Kind) {
  std::ifstream In(SourceTreePath("tests/oracles/vectors/variantvalues.txt"));
  EXPECT_TRUE(In.good());
  std::vector<std::vector<String>> Cases;
  String Line;
  while (std::getline(In, Line)) {
    Line = Line.substr(0, Line.find("\t# ")); // a note on what Free Pascal gives
    std::vector<String> Fields;
    std::stringstream Stream(Line);
    String Field;
    while (std::getline(Stream, Field, '\t'))
      Fields.push_back(Field);
    if (Line.size() > Kind.size() && Line.compare(0, Kind.size() + 1, Kind + "\t") == 0) {
      Fields.erase(Fields.begin());
      Cases.push_back(Fields);
    }
  }
  return Cases;
}

String Joined(const std::vector<String>& Fields) {
  String Result;
  for (const String& F : Fields)
    Result += (Result.empty() ? "" : " | ") + F;
  return Result;
}

TEST_F(VariantTest, ConversionsAgreeWithTheOracle) {
  const auto Cases = ReadVectors("cast");
  ASSERT_GT(Cases.size(), 400u);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Joined(Case));
    ASSERT_EQ(Case.size(), 3u);
    const Variant Value = MakeValue(Case[0]);
    const TVarType Target = TypeOfName(Case[1]);
    ExpectResult([&] { return VarAsType(Value, Target); }, Case[2]);
  }
}

TEST_F(VariantTest, ArithmeticAgreesWithTheOracle) {
  const auto Cases = ReadVectors("op");
  ASSERT_GT(Cases.size(), 900u);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Joined(Case));
    ASSERT_EQ(Case.size(), 4u);
    const Variant A = MakeValue(Case[0]);
    const Variant B = MakeValue(Case[2]);
    const char Op = Case[1][0];
    ExpectResult(
        [&] {
          switch (Op) {
          case '+':
            return A + B;
          case '-':
            return A - B;
          case '*':
            return A * B;
          default:
            return A / B;
          }
        },
        Case[3]);
  }
}

TEST_F(VariantTest, ComparisonsAgreeWithTheOracle) {
  const auto Cases = ReadVectors("cmp");
  ASSERT_GT(Cases.size(), 500u);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Joined(Case));
    ASSERT_EQ(Case.size(), 7u);
    const Variant A = MakeValue(Case[0]);
    const Variant B = MakeValue(Case[1]);
    const auto Answer = [](const std::function<Integer()>& F) -> String {
      try {
        return std::to_string(F());
      } catch (const EVariantError&) {
        return "!";
      }
    };
    EXPECT_EQ(Answer([&] { return Integer(A == B); }), Case[2]) << "=";
    EXPECT_EQ(Answer([&] { return Integer(A < B); }), Case[3]) << "<";
    EXPECT_EQ(Answer([&] { return Integer(A > B); }), Case[4]) << ">";
    EXPECT_EQ(Answer([&] { return Integer(VarCompareValue(A, B)); }), Case[5]) << "relation";
    EXPECT_EQ(Answer([&] { return Integer(VarSameValue(A, B)); }), Case[6]) << "same";
  }
}

// --- Representation ------------------------------------------------------------

TEST_F(VariantTest, ScalarsNeverAllocateAndStringsShareOnCopy) {
  static_assert(sizeof(Variant) <= 24);
  const Variant Text = String("shared text that is longer than any small buffer");
  const Variant OtherText = String("shared text that is longer than any small buffer!");
  if (!StartCountingAllocations())
    GTEST_SKIP() << "allocations cannot be counted under the sanitizers";
  Variant A = 41;
  Variant B = A + Variant(1);
  const bool Less = A < B;
  const bool Same = A == Variant(41);
  Variant C = Currency::FromScaled(15000);
  C = C * Variant(2);
  Variant D = Variant::FromDate(37623.5) + Variant(1);
  Variant E = Null();
  E = B;
  const Variant TextCopy = Text;
  const bool TextLess = Text < OtherText && !(Text == OtherText);
  Variant Moved = std::move(B);
  WatchingAllocations = false;
  EXPECT_EQ(AllocationCount, 0);
  EXPECT_TRUE(Less);
  EXPECT_TRUE(Same);
  EXPECT_TRUE(TextLess);
  EXPECT_EQ(Moved.AsInteger(), 42);
  EXPECT_EQ(B.VType(), varEmpty); // a moved-from variant is Empty
  EXPECT_EQ(C.AsCurrency().Scaled, 30000);
  EXPECT_EQ(D.VType(), varDate);
  EXPECT_EQ(TextCopy.AsString(), Text.AsString());
  // The counter sees a text's block: the zero above is not a blind spot.
  StartCountingAllocations();
  const Variant Fresh = String("a text of its own, longer than a small buffer");
  WatchingAllocations = false;
  EXPECT_GT(AllocationCount, 0);
}

TEST_F(VariantTest, ConstructionPicksThePlatformType) {
  const std::pair<Variant, TVarType> Cases[] = {
      {Variant(), varEmpty},
      {Null(), varNull},
      {Unassigned(), varEmpty},
      {Variant(true), varBoolean},
      {Variant(ShortInt(-1)), varShortInt},
      {Variant(Byte(1)), varByte},
      {Variant(SmallInt(1)), varSmallint},
      {Variant(Word(1)), varWord},
      {Variant(1), varInteger},
      {Variant(1u), varLongWord},
      {Variant(Int64(1)), varInt64},
      {Variant(UInt64(1)), varUInt64},
      {Variant(1.5f), varSingle},
      {Variant(1.5), varDouble},
      {Variant(Extended(1.5)), varDouble},
      {Variant(Currency::FromScaled(1)), varCurrency},
      {Variant::FromDate(1.5), varDate},
      {VarFromDateTime(1.5), varDate},
      {Variant("abc"), varString},
      {Variant(String("abc")), varString},
      {Variant(u"abc"), varOleStr},
      {Variant(WideString(u"abc")), varOleStr},
      {VarArrayOf({1, "a"}), varArray | varVariant},
      {VarArrayCreate({0, 1}, varInteger), varArray | varInteger}};
  for (const auto& [Value, Type] : Cases)
    EXPECT_EQ(VarTypeAsText(Value.VType()), VarTypeAsText(Type));
}

TEST_F(VariantTest, TypeNamesAreThePlatforms) {
  const std::pair<TVarType, const char*> Cases[] = {{varEmpty, "Empty"},
                                                    {varNull, "Null"},
                                                    {varSmallint, "Smallint"},
                                                    {varInteger, "Integer"},
                                                    {varOleStr, "OleStr"},
                                                    {varBoolean, "Boolean"},
                                                    {varVariant, "Variant"},
                                                    {varUInt64, "UInt64"},
                                                    {varString, "String"},
                                                    {varArray | varVariant, "Array Variant"},
                                                    {varArray | varInteger, "Array Integer"},
                                                    {varByRef | varInteger, "ByRef Integer"},
                                                    {0x00FF, "$00FF"}};
  for (const auto& [Type, Name] : Cases)
    EXPECT_EQ(VarTypeAsText(Type), Name);
  EXPECT_EQ(VarTypeAsText(VarFMTBcd()), "FMTBcdVariantType");
  EXPECT_EQ(VarTypeAsText(VarSQLTimeStamp()), "SQLTimeStampVariantType");
}

TEST_F(VariantTest, TypeTests) {
  struct Case {
    Variant Value;
    bool Ordinal, Float, Numeric, Str, Clear;
  };
  const Case Cases[] = {{Variant(), false, false, false, false, true},
                        {Null(), false, false, false, false, false},
                        {Variant(true), true, false, true, false, false},
                        {Variant(UInt64(7)), true, false, true, false, false},
                        {Variant(1.5f), false, true, true, false, false},
                        {Variant(Currency()), false, true, true, false, false},
                        {Variant::FromDate(1), false, false, false, false, false},
                        {Variant("1"), false, false, false, true, false},
                        {Variant(u"1"), false, false, false, true, false},
                        {VarFMTBcdCreate("1.5"), false, false, false, false, false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(VarTypeAsText(C.Value.VType()));
    EXPECT_EQ(VarIsOrdinal(C.Value), C.Ordinal);
    EXPECT_EQ(VarIsFloat(C.Value), C.Float);
    EXPECT_EQ(VarIsNumeric(C.Value), C.Numeric);
    EXPECT_EQ(VarIsStr(C.Value), C.Str);
    EXPECT_EQ(VarIsClear(C.Value), C.Clear);
    EXPECT_FALSE(VarIsArray(C.Value));
  }
  EXPECT_TRUE(VarIsNull(Null()));
  EXPECT_TRUE(VarIsEmpty(Unassigned()));
  EXPECT_TRUE(VarIsType(Variant(1), varInteger));
  EXPECT_TRUE(VarIsType(Variant(1), {varSmallint, varInteger}));
  EXPECT_FALSE(VarIsType(Variant(1), {varSmallint, varDouble}));
}

// --- Text ------------------------------------------------------------------------

TEST_F(VariantTest, NullBecomesTextOnlyThroughVarToStr) {
  EXPECT_EQ(VarToStr(Null()), "");
  EXPECT_EQ(VarToStrDef(Null(), "none"), "none");
  EXPECT_EQ(VarToStrDef(Unassigned(), "none"), "");
  EXPECT_EQ(VarToStrDef(Variant(5), "none"), "5");
  EXPECT_EQ(VarToWideStr(Null()), u"");
  EXPECT_EQ(VarToWideStr(Variant("Ünïcode ✓")), u"Ünïcode ✓");
  EXPECT_EQ(Variant(u"Ünïcode ✓").AsString(), "Ünïcode ✓");
  try {
    Null().AsString();
    FAIL() << "Null has no text of its own";
  } catch (const EVariantTypeCastError& E) {
    EXPECT_EQ(E.Message(), "Could not convert variant of type (Null) into type (String)");
  }
  EXPECT_THROW(VarToStr(VarArrayOf({1})), EVariantTypeCastError);
}

TEST_F(VariantTest, TextFollowsTheLocale) {
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.DateSeparator = '.';
  FormatSettings.ShortDateFormat = "dd.MM.yyyy";
  FormatSettings.LongTimeFormat = "hh:mm:ss";
  EXPECT_EQ(Variant("1,5").AsDouble(), 1.5);
  EXPECT_EQ(Variant(u"-2,25").AsCurrency().Scaled, -22500);
  EXPECT_EQ(VarToStr(Variant(1.5)), "1,5");
  EXPECT_EQ(VarToStr(Variant(Currency::FromScaled(12345))), "1,2345");
  EXPECT_EQ(VarToStr(Variant::FromDate(37623.5)), "02.01.2003 12:00:00");
  EXPECT_EQ(VarToDateTime(Variant("02.01.2003")), 37623.0);
  // The variant conversion also reads blanks between the parts of a date.
  EXPECT_EQ(VarToDateTime(Variant("02 01 2003 12:00")), 37623.5);
  EXPECT_EQ(Variant(u"02 01 2003").AsDateTime(), 37623.0);
  EXPECT_EQ(Variant("7,9").AsInteger(), 7); // a fraction in text is cut off
  EXPECT_THROW(Variant("1.5").AsDouble(), EVariantTypeCastError);
}

TEST_F(VariantTest, DatesShowAsTheirDayAtMidnight) {
  EXPECT_EQ(VarToStr(Variant::FromDate(0)), "12/30/1899");
  EXPECT_EQ(VarToStr(Variant::FromDate(37623.75)), "1/2/2003 6:00:00 PM");
  EXPECT_THROW(VarAsType(Variant(1e10), varDate), EVariantTypeCastError);
}

TEST_F(VariantTest, TextsCompareOrdinally) {
  EXPECT_TRUE(Variant("B") < Variant("a"));
  EXPECT_TRUE(Variant("a") < Variant("ä"));
  EXPECT_TRUE(Variant(u"abc") == Variant("abc"));
  EXPECT_TRUE(Variant("10") < Variant("9"));     // both texts: no numbers involved
  EXPECT_TRUE(Variant(10) > Variant("9"));       // a number reads the text as a number
  EXPECT_TRUE(Variant(true) == Variant("True")); // a Boolean meets a text as a text
  EXPECT_TRUE(Variant(true) == Variant(-1));
  EXPECT_FALSE(Variant(true) == Variant(1));
  EXPECT_EQ(VarType(Variant("a") + Variant("b")), varString);
  EXPECT_EQ((Variant(u"a") + Variant("b")).AsWideString(), u"ab");
}

// --- Arithmetic beyond the vectors -------------------------------------------------

TEST_F(VariantTest, DivisionByZeroRaisesThePlatformsErrors) {
  EXPECT_THROW(Variant(1) / Variant(0), EZeroDivide);
  EXPECT_THROW(Variant(0) / Variant(0), EInvalidOp);
  EXPECT_THROW(Variant(1.5) / Variant(0.0), EZeroDivide);
  EXPECT_THROW(Variant(Currency::FromScaled(1)) / Variant(0), EZeroDivide);
  EXPECT_THROW(VarFMTBcdCreate("1") / Variant(0), EZeroDivide);
  EXPECT_THROW(Variant(1e308) * Variant(10), EOverflow);
  try {
    Variant(Currency::FromScaled(INT64_MAX)) + Variant(1);
    FAIL();
  } catch (const EVariantOverflowError& E) {
    EXPECT_EQ(E.Message(), "Arithmetic overflow occurred");
  }
}

TEST_F(VariantTest, BooleansCountAsMinusOneAndZero) {
  const Variant Two = Variant(true) + Variant(true);
  EXPECT_EQ(VarType(Two), varInteger); // Free Pascal gives a Double
  EXPECT_EQ(Two.AsInteger(), -2);
  EXPECT_EQ((Variant(5) + Variant(true)).AsInteger(), 4);
  EXPECT_EQ(VarAsType(Variant(true), varByte).AsInteger(), 255); // every bit set
}

TEST_F(VariantTest, ADateMovesByDaysGivenAsText) {
  const Variant Later = Variant::FromDate(37623.5) + Variant("2");
  EXPECT_EQ(VarType(Later), varDate);
  EXPECT_EQ(Later.AsDateTime(), 37625.5);
  EXPECT_EQ(VarType(Variant::FromDate(3) - Variant::FromDate(1)), varDouble);
}

TEST_F(VariantTest, UnaryMinusKeepsOrWidensTheType) {
  const std::tuple<Variant, TVarType, const char*> Cases[] = {
      {Variant(5), varInteger, "-5"},
      {Variant(ShortInt(-128)), varSmallint, "128"},
      {Variant(Byte(200)), varSmallint, "-200"},
      {Variant(Word(60000)), varInteger, "-60000"},
      {Variant(INT32_MIN), varInt64, "2147483648"},
      {Variant(Currency::FromScaled(15000)), varCurrency, "-1.5"},
      {Variant(1.5f), varSingle, "-1.5"},
      {Variant::FromDate(2), varDate, "12/28/1899"},
      {Variant("2.5"), varDouble, "-2.5"},
      {Null(), varNull, ""},
      {VarFMTBcdCreate("12.5"), VarFMTBcd(), "-12.5"}};
  for (const auto& [Value, Type, Text] : Cases) {
    SCOPED_TRACE(Text);
    const Variant Negated = -Value;
    EXPECT_EQ(VarTypeAsText(Negated.VType()), VarTypeAsText(Type));
    EXPECT_EQ(VarToStr(Negated), Text);
  }
  EXPECT_THROW(-VarArrayOf({1}), EVariantInvalidOpError);
}

TEST_F(VariantTest, ExtractionConvertsOrRefuses) {
  EXPECT_EQ(Variant(" 12 ").AsInteger(), 12);
  EXPECT_EQ(Variant("$1F").AsInteger(), 31);
  EXPECT_EQ(Variant(2.5).AsInteger(), 2); // halves to even
  EXPECT_EQ(Variant(3.5).AsInteger(), 4);
  EXPECT_EQ(Variant(Currency::FromScaled(25000)).AsInt64(), 2);
  EXPECT_EQ(Variant(1.23455).AsCurrency().Scaled, 12346);
  EXPECT_TRUE(Variant("true").AsBoolean());
  EXPECT_FALSE(Variant("0").AsBoolean());
  EXPECT_EQ(Variant("18446744073709551615").AsUInt64(), UINT64_MAX);
  try {
    Variant(300).AsByte();
    FAIL();
  } catch (const EVariantOverflowError& E) {
    EXPECT_EQ(E.Message(), "Overflow while converting variant of type (Integer) into type (Byte)");
  }
  try {
    Variant("abc").AsInteger();
    FAIL();
  } catch (const EVariantTypeCastError& E) {
    EXPECT_EQ(E.Message(), "Could not convert variant of type (String) into type (Integer)");
  }
  EXPECT_THROW(VarAsType(Variant(1), 0x0FF0), EVariantBadVarTypeError);
}

// --- Arrays --------------------------------------------------------------------------

TEST_F(VariantTest, TypedArrayHasBoundsZeroElementsAndConvertsOnPut) {
  Variant A = VarArrayCreate({1, 3}, varInteger);
  EXPECT_TRUE(VarIsArray(A));
  EXPECT_EQ(VarArrayDimCount(A), 1);
  EXPECT_EQ(VarArrayLowBound(A, 1), 1);
  EXPECT_EQ(VarArrayHighBound(A, 1), 3);
  EXPECT_EQ(VarType(A[1]), varInteger);
  EXPECT_EQ(A[1].Get().AsInteger(), 0);
  A[2] = "12";
  EXPECT_EQ(VarType(A[2]), varInteger);
  EXPECT_EQ(VarArrayGet(A, 2).AsInteger(), 12);
  // A refused element leaves the array as it was.
  EXPECT_THROW(A[2] = "abc", EVariantTypeCastError);
  EXPECT_EQ(VarArrayGet(A, 2).AsInteger(), 12);
  A[3] = A[2];
  EXPECT_EQ(VarArrayGet(A, 3).AsInteger(), 12);

  EXPECT_EQ(VarToWideStr(VarArrayCreate({0, 0}, varOleStr)[0]), u"");
  EXPECT_EQ(VarType(VarArrayCreate({0, 0}, varVariant)[0]), varEmpty);
  EXPECT_EQ(VarArrayHighBound(VarArrayCreate({0, -1}, varVariant), 1), -1);
  EXPECT_THROW(VarArrayCreate({0, -2}, varVariant), EVariantArrayCreateError);
  EXPECT_THROW(VarArrayCreate({0, 1}, VarFMTBcd()), EVariantArrayCreateError);
}

TEST_F(VariantTest, BadIndexesAndNonArraysRaise) {
  Variant A = VarArrayOf({10, "x"});
  for (const Integer Index : {-1, 2, INT32_MAX, INT32_MIN}) {
    try {
      VarArrayGet(A, Index);
      FAIL() << Index;
    } catch (const EVariantBadIndexError& E) {
      EXPECT_EQ(E.Message(), "Variant or safe array index out of bounds");
    }
    EXPECT_THROW(VarArrayPut(A, 1, Index), EVariantBadIndexError);
  }
  EXPECT_THROW(VarArrayLowBound(A, 2), EVariantBadIndexError);
  Variant Scalar = 5;
  EXPECT_THROW(Scalar[0].Get(), EVariantNotAnArrayError);
  EXPECT_THROW(Scalar[0] = 1, EVariantNotAnArrayError);
  EXPECT_THROW(VarArrayHighBound(Scalar, 1), EVariantNotAnArrayError);
  EXPECT_EQ(VarArrayDimCount(Scalar), 0);
  EXPECT_EQ(Scalar.AsInteger(), 5);
}

TEST_F(VariantTest, ArraysCopyOnWrite) {
  Variant Original = VarArrayOf({1, "two", VarArrayOf({3})});
  Variant Copy = Original;
  Copy[0] = 100;
  EXPECT_EQ(Original[0].Get().AsInteger(), 1);
  EXPECT_EQ(Copy[0].Get().AsInteger(), 100);
  EXPECT_EQ(Copy[1].Get().AsString(), "two");
  EXPECT_EQ(VarArrayGet(Copy[2], 0).AsInteger(), 3);
  // An array may hold itself as an element: the element is the old value.
  Copy[1] = Copy;
  EXPECT_EQ(VarArrayGet(Copy[1], 0).AsInteger(), 100);
  EXPECT_EQ(VarType(VarArrayGet(Copy[1], 1)), varString);
}

TEST_F(VariantTest, AnElementOfATemporaryArrayOutlivesIt) {
  const auto Second = VarArrayOf({1, "two"})[1]; // the array is gone after this line
  EXPECT_EQ(VarToStr(Second), "two");
}

TEST_F(VariantTest, ArraysTakePartInNoComparisonOrArithmetic) {
  const Variant A = VarArrayOf({1, 2});
  try {
    (void)(A == A);
    FAIL();
  } catch (const EVariantInvalidOpError& E) {
    EXPECT_EQ(E.Message(), "Invalid variant operation");
  }
  EXPECT_THROW((void)(A < Variant(1)), EVariantInvalidOpError);
  EXPECT_THROW(A + Variant(1), EVariantInvalidOpError);
  EXPECT_THROW(VarAsType(A, varInteger), EVariantTypeCastError);
  EXPECT_EQ(VarAsType(A, varVariant).VType(), A.VType());
}

// --- Custom kinds ------------------------------------------------------------------------

TEST_F(VariantTest, CustomKindsHaveTheirOwnCodes) {
  EXPECT_GE(VarFMTBcd(), 0x010F);
  EXPECT_NE(VarFMTBcd(), VarSQLTimeStamp());
  EXPECT_EQ(VarFMTBcd(), VarFMTBcd());
  EXPECT_EQ(FindCustomVariantType(VarFMTBcd())->VarType(), VarFMTBcd());
  EXPECT_EQ(FindCustomVariantType(varInteger), nullptr);
  EXPECT_TRUE(VarIsFMTBcd(VarFMTBcdCreate(StrToBcd("1.25", FormatSettings))));
  EXPECT_FALSE(VarIsFMTBcd(Variant(1.25)));
  EXPECT_TRUE(VarIsSQLTimeStamp(VarSQLTimeStampCreate(37623.5)));
}

TEST_F(VariantTest, BcdValuesConvertCompareAndCompute) {
  const Variant Bcd = VarFMTBcdCreate("12.5");
  EXPECT_EQ(VarToStr(Bcd), "12.5");
  EXPECT_EQ(BcdCompare(VarToBcd(Variant(Currency::FromScaled(15000))), StrToBcd("1.5")), 0);
  EXPECT_EQ(Bcd.AsInteger(), 12); // halves to even, as a double would
  EXPECT_EQ(VarFMTBcdCreate("13.5").AsInteger(), 14);
  EXPECT_EQ(VarFMTBcdCreate("-12.5").AsInteger(), -12);
  EXPECT_EQ(Bcd.AsDouble(), 12.5);
  EXPECT_TRUE(Bcd > Variant(12));
  EXPECT_TRUE(Bcd == Variant("12.5"));
  EXPECT_TRUE(Variant(12.5) == Bcd);
  EXPECT_TRUE(Null() < Bcd);
  const std::tuple<Variant, const char*> Sums[] = {
      {Bcd + Variant(1), "13.5"},
      {Variant(Currency::FromScaled(15000)) + Bcd, "14"},
      {Bcd * Variant("2"), "25"},
      {Bcd - Variant(0.5), "12"},
      {Bcd / Variant(4), "3.125"}};
  for (const auto& [Sum, Text] : Sums) {
    EXPECT_TRUE(VarIsFMTBcd(Sum));
    EXPECT_EQ(VarToStr(Sum), Text);
  }
  EXPECT_TRUE(VarIsNull(Null() + Bcd));
  EXPECT_TRUE(VarIsEmpty(Bcd + Unassigned()));
  try {
    VarFMTBcdCreate("abc");
    FAIL();
  } catch (const EVariantTypeCastError& E) {
    EXPECT_EQ(E.Message(),
              "Could not convert variant of type (String) into type (FMTBcdVariantType)");
  }
}

TEST_F(VariantTest, SqlTimeStampsConvertCompareAndMove) {
  const Variant Stamp = VarSQLTimeStampCreate(37623.75);
  const TSQLTimeStamp Parts = VarToSQLTimeStamp(Stamp);
  EXPECT_EQ(Parts.Year, 2003);
  EXPECT_EQ(Parts.Month, 1);
  EXPECT_EQ(Parts.Day, 2);
  EXPECT_EQ(Parts.Hour, 18);
  EXPECT_EQ(VarToDateTime(Stamp), 37623.75);
  EXPECT_EQ(VarToStr(Stamp), "1/2/2003 6:00:00 PM");
  EXPECT_TRUE(Stamp == Variant::FromDate(37623.75));
  EXPECT_TRUE(Stamp < Variant::FromDate(37624));
  EXPECT_TRUE(Stamp > VarSQLTimeStampCreate(String("1/2/2003")));
  const Variant Later = Stamp + Variant(1);
  EXPECT_TRUE(VarIsSQLTimeStamp(Later));
  EXPECT_EQ(VarToSQLTimeStamp(Later).Day, 3);
  EXPECT_THROW(VarSQLTimeStampCreate(String("not a date")), EVariantTypeCastError);
  EXPECT_THROW(-Stamp, EVariantInvalidOpError);
}

TEST_F(VariantTest, SameValueAndCompareValueTreatNullAndEmptyApart) {
  EXPECT_TRUE(VarSameValue(Null(), Null()));
  EXPECT_FALSE(VarSameValue(Null(), Unassigned()));
  EXPECT_FALSE(VarSameValue(Variant(0), Unassigned()));
  EXPECT_EQ(VarCompareValue(Null(), Variant(5)), vrNotEqual);
  EXPECT_EQ(VarCompareValue(Variant(1), Variant(2)), vrLessThan);
  EXPECT_EQ(VarCompareValue(Variant(std::nan("")), Variant(1.0)), vrNotEqual);
  // Comparisons that cannot convert raise the cast error the data
  // controller's comparison turns into -1.
  EXPECT_THROW((void)(Variant("abc") < Variant(1)), EVariantTypeCastError);
}

} // namespace
