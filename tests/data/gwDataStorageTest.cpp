#include "data/gwDataStorage.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwVariants.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/FMTBcd.h"
#include "platform/rtl/SqlTimSt.h"
#include "platform/rtl/Streams.h"

// Counts destructions, to see that owned objects are freed exactly once.
class TCountedObject : public TObject {
  GW_CLASS(TCountedObject, TObject)

public:
  explicit TCountedObject(Integer* Counter = nullptr) : FCounter(Counter) {}
  ~TCountedObject() override {
    if (FCounter) ++*FCounter;
  }

private:
  Integer* FCounter;
};

GW_DEFINE_CLASS(TCountedObject) {}

namespace {

// --- Value types and their registry -----------------------------------------------

class gwValueTypeRegistryTest : public ::testing::Test {
protected:
  void SetUp() override { FUnits.Initialize(); }
  void TearDown() override { FUnits.Finalize(); }

private:
  TUnitList FUnits{gwDataStorageUnit()};
};

TEST_F(gwValueTypeRegistryTest, RegistersTheFourteenTypesInOrder) {
  const char* const Captions[] = {"String",  "WideString",   "Smallint", "Integer",  "Word",
                                  "Boolean", "Float",        "Currency", "DateTime", "LargeInt",
                                  "FMTBcd",  "SQLTimeStamp", "Variant",  "Object"};
  TgwValueTypeClassList* Registry = gwValueTypeRegistry();
  ASSERT_EQ(Registry->Count(), 14);
  for (Integer I = 0; I < 14; ++I) {
    EXPECT_EQ(Registry->Items(I)->Caption(), Captions[I]);
    EXPECT_EQ(Registry->FindByCaption(Captions[I]), Registry->Items(I));
    EXPECT_EQ(Registry->Items(I)->ClassName(), String("Tgw") + Captions[I] + "ValueType");
  }
  EXPECT_EQ(Registry->FindByCaption("DateTime"), TgwDateTimeValueType::Class());
  EXPECT_EQ(Registry->FindByCaption("datetime"), nullptr);
  Registry->RegisterClass(TgwIntegerValueType::Class());
  EXPECT_EQ(Registry->Count(), 14);
}

TEST(gwValueType, ClassRelations) {
  EXPECT_TRUE(TgwWideStringValueType::Class()->InheritsFrom(TgwStringValueType::StaticClass()));
  EXPECT_TRUE(TgwObjectValueType::Class()->InheritsFrom(TgwIntegerValueType::StaticClass()));
  EXPECT_TRUE(gwIsDateTimeValueType(TgwDateTimeValueType::Class()));
  EXPECT_TRUE(gwIsDateTimeValueType(TgwSQLTimeStampValueType::Class()));
  EXPECT_FALSE(gwIsDateTimeValueType(TgwFloatValueType::Class()));
  EXPECT_TRUE(TgwStringValueType::Class()->HoldsText());
  EXPECT_TRUE(TgwWideStringValueType::Class()->HoldsText());
  EXPECT_FALSE(TgwVariantValueType::Class()->HoldsText());
  EXPECT_EQ(TgwVariantValueType::Class()->VariantKind(), varVariant);
  EXPECT_EQ(TgwWordValueType::Class()->VariantKind(), varWord);
}

TEST(gwValueType, AcceptsValue) {
  Variant Value("12");
  EXPECT_TRUE(TgwSmallintValueType::Class()->AcceptsValue(Value));
  EXPECT_EQ(VarType(Value), varSmallint);
  EXPECT_EQ(Value.AsInteger(), 12);
  Value = "abc";
  EXPECT_FALSE(TgwSmallintValueType::Class()->AcceptsValue(Value));
  Value = 70000;
  EXPECT_FALSE(TgwSmallintValueType::Class()->AcceptsValue(Value));
  Value = 5;
  EXPECT_TRUE(TgwStringValueType::Class()->AcceptsValue(Value));
  EXPECT_EQ(VarType(Value), varString);
  Value = Null();
  EXPECT_TRUE(TgwIntegerValueType::Class()->AcceptsValue(Value));
  EXPECT_TRUE(VarIsNull(Value));
  Value = "anything";
  EXPECT_TRUE(TgwVariantValueType::Class()->AcceptsValue(Value));
  EXPECT_EQ(VarType(Value), varString);
  Value = "1.25";
  EXPECT_TRUE(TgwFMTBcdValueType::Class()->AcceptsValue(Value));
  EXPECT_TRUE(VarIsFMTBcd(Value));
}

// --- A storage with one definition per type ----------------------------------------

struct TypeSample {
  TgwValueTypeClass Type;
  Variant Value;
  Variant Other; // a different value, to overwrite with
};

std::vector<TypeSample> Samples() {
  return {
      {TgwStringValueType::Class(), Variant("Привет"), Variant("")},
      {TgwWideStringValueType::Class(), Variant(WideString(u"Яx")), Variant(WideString(u"b"))},
      {TgwSmallintValueType::Class(), Variant(SmallInt(-300)), Variant(SmallInt(7))},
      {TgwIntegerValueType::Class(), Variant(-2147483647 - 1), Variant(2147483647)},
      {TgwWordValueType::Class(), Variant(Word(65535)), Variant(Word(0))},
      {TgwBooleanValueType::Class(), Variant(true), Variant(false)},
      {TgwFloatValueType::Class(), Variant(0.1), Variant(-1e300)},
      {TgwCurrencyValueType::Class(), Variant(Currency::FromScaled(12345)),
       Variant(Currency::FromScaled(-1))},
      {TgwDateTimeValueType::Class(), Variant::FromDate(45000.75), Variant::FromDate(-2.5)},
      {TgwLargeIntValueType::Class(), Variant(Int64(-5000000000)), Variant(Int64(1))},
      {TgwFMTBcdValueType::Class(), VarFMTBcdCreate(String("-12345678901234567890.125")),
       VarFMTBcdCreate(String("0"))},
      {TgwSQLTimeStampValueType::Class(), Variant::FromDate(45000.5), Variant::FromDate(1.25)},
      {TgwVariantValueType::Class(), VarArrayOf({Variant(1), Variant("x")}), Variant(2.5)},
  };
}

class gwStorageOfEveryType : public ::testing::Test {
protected:
  void SetUp() override {
    for (const TypeSample& Sample : Samples())
      Defs.push_back(Storage.ValueDefs()->AddDef(Sample.Type, true, true, nullptr));
  }
  void Fill(Integer Record, bool UseOther) {
    const auto All = Samples();
    for (size_t I = 0; I < All.size(); ++I) {
      Storage.WriteValue(Record, Defs[I], UseOther ? All[I].Other : All[I].Value);
      Storage.WriteText(Record, Defs[I], "text " + std::to_string(I));
    }
  }
  void ExpectValues(Integer Record, bool UseOther) {
    const auto All = Samples();
    for (size_t I = 0; I < All.size(); ++I) {
      const Variant Expected = UseOther ? All[I].Other : All[I].Value;
      EXPECT_EQ(gwCompareVariants(Storage.ReadValue(Record, Defs[I]), Expected), 0)
          << All[I].Type->Caption() << " in record " << Record;
      EXPECT_EQ(Storage.ReadText(Record, Defs[I]), "text " + std::to_string(I));
    }
  }

  TgwDataStorage Storage;
  std::vector<TgwValueDef*> Defs;
};

TEST_F(gwStorageOfEveryType, WritesAndReadsEveryType) {
  Storage.ResizeRecords(2);
  Fill(0, false);
  Fill(1, true);
  ExpectValues(0, false);
  ExpectValues(1, true);
  Fill(0, true); // holders are reused, values replaced
  ExpectValues(0, true);
}

TEST_F(gwStorageOfEveryType, RecordStreamRoundTrip) {
  Storage.ResizeRecords(3);
  Fill(0, false);
  TBytesStream Stream;
  Storage.SaveToStream(0, &Stream);
  Storage.SaveToStream(2, &Stream); // no buffer
  Stream.SetPosition(0);
  Fill(1, true);
  Storage.LoadFromStream(1, &Stream);
  ExpectValues(1, false);
  Storage.LoadFromStream(0, &Stream);
  EXPECT_FALSE(Storage.HasBuffer(0));
  EXPECT_EQ(Stream.Position(), Stream.Size());
}

// A BCD with trailing fraction zeros (from a currency: four places) is kept
// in one byte form, so the record stream writes the same bytes after reading.
TEST(gwDataStorage, BcdValuesKeepOneByteFormThroughTheRecordStream) {
  for (const Variant& Value : {Variant(Currency::FromScaled(15000)),
                               VarFMTBcdCreate(CurrencyToBcd(Currency::FromScaled(-2500))),
                               VarFMTBcdCreate(String("120.500")), Variant(2.50)}) {
    SCOPED_TRACE(VarToStr(Value));
    TgwDataStorage Storage;
    TgwValueDef* Def =
        Storage.ValueDefs()->AddDef(TgwFMTBcdValueType::Class(), true, false, nullptr);
    Storage.ResizeRecords(2);
    Storage.WriteValue(0, Def, Value);
    TBytesStream First;
    Storage.SaveToStream(0, &First);
    First.SetPosition(0);
    Storage.LoadFromStream(1, &First);
    TBytesStream Second;
    Storage.SaveToStream(1, &Second);
    EXPECT_EQ(Second.Bytes(), First.Bytes());
    EXPECT_EQ(gwCompareVariants(Storage.ReadValue(1, Def), Value), 0);
  }
}

TEST_F(gwStorageOfEveryType, NullsAndComparisons) {
  Storage.ResizeRecords(3);
  Fill(0, false);
  Fill(1, true);
  const auto All = Samples();
  for (size_t I = 0; I < All.size(); ++I) {
    const String Name = All[I].Type->Caption();
    const Integer Order = gwCompareVariants(All[I].Value, All[I].Other);
    if (All[I].Type != TgwSQLTimeStampValueType::Class() &&
        All[I].Type != TgwVariantValueType::Class()) {
      EXPECT_EQ(Storage.CompareRecordValues(0, 1, Defs[I]) > 0, Order > 0) << Name;
    }
    EXPECT_EQ(Storage.CompareRecordValues(2, 0, Defs[I]), -1) << Name; // null first
    EXPECT_EQ(Storage.CompareRecordValues(0, 2, Defs[I]), 1) << Name;
    EXPECT_EQ(Storage.CompareRecordValues(0, 0, Defs[I]), 0) << Name;
    const void* A = nullptr;
    const void* B = nullptr;
    ASSERT_FALSE(Storage.ValueForCompare(0, Defs[I], A)) << Name;
    ASSERT_FALSE(Storage.ValueForCompare(1, Defs[I], B)) << Name;
    EXPECT_EQ(Defs[I]->CompareWithFlags(false, false, A, B),
              Storage.CompareRecordValues(0, 1, Defs[I]))
        << Name;
    EXPECT_TRUE(Storage.ValueForCompare(2, Defs[I], A)) << Name;
    Storage.WriteValue(0, Defs[I], Null());
    EXPECT_TRUE(VarIsNull(Storage.ReadValue(0, Defs[I]))) << Name;
  }
}

// Texts of every size class (inline in the value part up to 15 bytes,
// one-byte and five-byte length prefixes, slab and heap blocks) keep their
// exact bytes through writes, texts, the stream and comparisons.
TEST(gwDataStorage, TextsOfEveryLengthKeepTheirBytes) {
  std::vector<String> Texts;
  for (size_t Length : {0, 1, 7, 8, 15, 16, 17, 126, 127, 128, 254, 255, 256, 70000}) {
    String Text(Length, 'x');
    for (size_t I = 0; I < Length; ++I)
      Text[I] = char((I * 37 + Length) % 256); // NULs and high bytes included
    Texts.push_back(Text);
  }
  TgwDataStorage Storage;
  auto* Txt = Storage.ValueDefs()->AddDef(TgwStringValueType::Class(), true, true, nullptr);
  auto* Wide = Storage.ValueDefs()->AddDef(TgwWideStringValueType::Class(), true, false, nullptr);
  const Integer Count = Integer(Texts.size());
  Storage.ResizeRecords(2 * Count);
  auto WideOf = [](const String& Text) { return WideString(Text.begin(), Text.end()); };
  for (Integer R = 0; R < Count; ++R) {
    const String& Text = Texts[size_t(R)];
    Storage.WriteValue(R, Txt, "a longer text first, to be replaced by the one under test");
    Storage.WriteValue(R, Txt, Text);
    Storage.WriteText(R, Txt, Text);
    Storage.WriteValue(R, Wide, WideOf(Text));
    TBytesStream Stream;
    Storage.SaveToStream(R, &Stream);
    Stream.SetPosition(0);
    Storage.LoadFromStream(Count + R, &Stream);
  }
  for (Integer R = 0; R < 2 * Count; ++R) {
    const String& Text = Texts[size_t(R % Count)];
    EXPECT_EQ(Storage.ReadValue(R, Txt).AsString(), Text) << R;
    EXPECT_EQ(Storage.ReadText(R, Txt), Text) << R;
    EXPECT_EQ(Storage.ReadValue(R, Wide).AsWideString(), WideOf(Text)) << R;
  }
  for (Integer A = 0; A < Count; ++A)
    for (Integer B = 0; B < Count; ++B) {
      const int Bytes = Texts[size_t(A)].compare(Texts[size_t(B)]);
      const int Units = WideOf(Texts[size_t(A)]).compare(WideOf(Texts[size_t(B)]));
      EXPECT_EQ(Storage.CompareRecordValues(A, Count + B, Txt), (Bytes > 0) - (Bytes < 0));
      EXPECT_EQ(Storage.CompareRecordValues(A, Count + B, Wide), (Units > 0) - (Units < 0));
    }
}

// Enough records to fill many buffer chunks, freed and reused in between,
// then moved to a wider layout.
TEST(gwDataStorage, ManyBuffersKeepTheirValuesThroughReuseAndRelayout) {
  TgwDataStorage Storage;
  Storage.SetKeepsRecordIds(true);
  auto* Int = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, false, nullptr);
  auto* Txt = Storage.ValueDefs()->AddDef(TgwStringValueType::Class(), true, false, nullptr);
  const Integer Count = 20000;
  Storage.ResizeRecords(Count);
  for (Integer R = 0; R < Count; ++R) {
    Storage.WriteValue(R, Int, R);
    Storage.WriteValue(R, Txt, "text " + std::to_string(R));
  }
  Integer Removed = 0;
  for (Integer R = Count - 2; R >= 0; R -= 3, ++Removed)
    Storage.RemoveRecord(R); // frees buffers in the middle
  for (Integer R = 0; R < 100; ++R) {
    Storage.InsertRecordSlot(0); // reuses freed buffers (ids make one at once)
    Storage.WriteValue(0, Int, -R);
  }
  auto* Flt = Storage.ValueDefs()->AddDef(TgwFloatValueType::Class(), true, false, nullptr);
  for (Integer R = 0; R < Storage.CountOfRecords(); ++R) {
    const Variant Value = Storage.ReadValue(R, Int);
    EXPECT_TRUE(VarIsNull(Storage.ReadValue(R, Flt)));
    if (R < 100) {
      EXPECT_EQ(Value.AsInteger(), R - 99);
      EXPECT_TRUE(VarIsNull(Storage.ReadValue(R, Txt)));
      continue;
    }
    const Integer Original = Value.AsInteger();
    ASSERT_NE(Original % 3, (Count - 2) % 3) << R;
    EXPECT_EQ(Storage.ReadValue(R, Txt).AsString(), "text " + std::to_string(Original));
    EXPECT_EQ(Storage.RecordIdOf(R), Original + 1);
  }
  EXPECT_EQ(Storage.CountOfRecords(), Count - Removed + 100);
}

TEST(gwValueType, WideStringsCompareByUnitsNotBytes) {
  TgwDataStorage Storage;
  auto* Wide = Storage.ValueDefs()->AddDef(TgwWideStringValueType::Class(), true, false, nullptr);
  Storage.ResizeRecords(3);
  Storage.WriteValue(0, Wide, WideString(u"\u00FF"));
  Storage.WriteValue(1, Wide, WideString(u"\u0100"));
  Storage.WriteValue(2, Wide, WideString(u"\u00FF\u0001"));
  EXPECT_EQ(Storage.CompareRecordValues(0, 1, Wide), -1);
  EXPECT_EQ(Storage.CompareRecordValues(1, 0, Wide), 1);
  EXPECT_EQ(Storage.CompareRecordValues(0, 2, Wide), -1); // a prefix first
}

// --- Comparison rules of single types -------------------------------------------

TEST(gwValueType, ComparisonRules) {
  TgwDataStorage Storage;
  auto* Int = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, false, nullptr);
  auto* Flt = Storage.ValueDefs()->AddDef(TgwFloatValueType::Class(), true, false, nullptr);
  auto* Txt = Storage.ValueDefs()->AddDef(TgwStringValueType::Class(), true, false, nullptr);
  auto* Small = Storage.ValueDefs()->AddDef(TgwSmallintValueType::Class(), true, false, nullptr);
  auto* Stamp =
      Storage.ValueDefs()->AddDef(TgwSQLTimeStampValueType::Class(), true, false, nullptr);
  Storage.ResizeRecords(2);
  Storage.WriteValue(0, Int, 2147483647);
  Storage.WriteValue(1, Int, -2147483647 - 1);
  EXPECT_EQ(Storage.CompareRecordValues(0, 1, Int), 1); // no wrapped difference
  EXPECT_EQ(Storage.CompareRecordValues(1, 0, Int), -1);
  Storage.WriteValue(0, Flt, std::nan(""));
  Storage.WriteValue(1, Flt, 1.0);
  EXPECT_EQ(Storage.CompareRecordValues(0, 1, Flt), 0); // unordered
  Storage.WriteValue(0, Txt, "B");
  Storage.WriteValue(1, Txt, "a");
  EXPECT_EQ(Storage.CompareRecordValues(0, 1, Txt), -1); // ordinal bytes
  Storage.WriteValue(0, Small, SmallInt(-300));
  Storage.WriteValue(1, Small, SmallInt(200));
  EXPECT_EQ(Storage.CompareRecordValues(0, 1, Small), -500); // the difference
  Storage.WriteValue(0, Stamp, VarSQLTimeStampCreate(TSQLTimeStamp{2020, 5, 1, 0, 0, 0, 0}));
  Storage.WriteValue(1, Stamp, VarSQLTimeStampCreate(TSQLTimeStamp{2020, 4, 30, 0, 0, 0, 0}));
  EXPECT_EQ(Storage.CompareRecordValues(0, 1, Stamp), 1);
  EXPECT_EQ(VarType(Storage.ReadValue(0, Stamp)), varDate);
}

TEST(gwValueType, DefaultTexts) {
  TgwDataStorage Storage;
  auto* Bool = Storage.ValueDefs()->AddDef(TgwBooleanValueType::Class(), true, false, nullptr);
  auto* Int = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, false, nullptr);
  auto* Small = Storage.ValueDefs()->AddDef(TgwSmallintValueType::Class(), true, false, nullptr);
  Storage.ResizeRecords(1);
  Storage.WriteValue(0, Bool, true);
  Storage.WriteValue(0, Int, "12");
  EXPECT_EQ(Storage.ReadText(0, Bool), "True");
  EXPECT_EQ(Storage.ReadText(0, Int), "12");
  EXPECT_EQ(Storage.ReadText(0, Small), "");
  // A value that does not convert changes nothing.
  EXPECT_THROW(Storage.WriteValue(0, Int, "abc"), EVariantError);
  EXPECT_EQ(Storage.ReadValue(0, Int).AsInteger(), 12);
  EXPECT_THROW(Storage.WriteValue(0, Small, "abc"), EVariantError);
  EXPECT_TRUE(VarIsNull(Storage.ReadValue(0, Small)));
}

// Numbers and dates give their stored text without a variant in between: the
// same text as the variant they load as, at the limits and odd values.
TEST(gwValueType, NumberAndDateTextsAreTheTextsOfTheirVariants) {
  const Double Inf = std::numeric_limits<Double>::infinity();
  const struct {
    TgwValueTypeClass Type;
    std::vector<Variant> Values;
  } Cases[] = {
      {TgwSmallintValueType::Class(), {SmallInt(-32768), SmallInt(0), SmallInt(32767)}},
      {TgwIntegerValueType::Class(), {Integer(-2147483647 - 1), Integer(-7), Integer(2147483647)}},
      {TgwWordValueType::Class(), {Word(0), Word(65535)}},
      {TgwLargeIntValueType::Class(),
       {Int64(std::numeric_limits<Int64>::min()), Int64(-5),
        Int64(std::numeric_limits<Int64>::max())}},
      {TgwFloatValueType::Class(),
       {0.0, -0.0, 0.1, 0.25, 1.0 / 3, -2.5e-300, 1e300, 123456789012345678.0, 5e-324, std::nan(""),
        Inf, -Inf, 1e15, 1e16}},
      {TgwDateTimeValueType::Class(),
       {VarFromDateTime(0), VarFromDateTime(0.5), VarFromDateTime(45000), VarFromDateTime(45000.75),
        VarFromDateTime(-700000.25), VarFromDateTime(2958465.99999), VarFromDateTime(1e12)}},
      {TgwCurrencyValueType::Class(), {Currency::FromScaled(-12345), Currency::FromScaled(10000)}},
  };
  for (const auto& Case : Cases) {
    TgwDataStorage Storage;
    auto* Def = Storage.ValueDefs()->AddDef(Case.Type, true, false, nullptr);
    Storage.ResizeRecords(1);
    for (const Variant& Value : Case.Values) {
      Storage.WriteValue(0, Def, Value);
      String Expected;
      try {
        Expected = VarToStr(Storage.ReadValue(0, Def));
      } catch (const Exception&) {
      }
      EXPECT_EQ(Storage.ReadText(0, Def), Expected) << Case.Type->Caption() << " " << Expected;
    }
  }
}

// --- Layout ---------------------------------------------------------------------------

TEST(gwDataStorage, LayoutWithRecordIds) {
  TgwDataStorage Storage;
  Storage.SetKeepsRecordIds(true);
  auto* Int = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, false, nullptr);
  auto* Txt = Storage.ValueDefs()->AddDef(TgwStringValueType::Class(), true, true, nullptr);
  EXPECT_EQ(Storage.HeaderSize(), 5);
  EXPECT_EQ(Int->Offset(), 5);
  EXPECT_EQ(Int->PartSize(), 1 + 4);
  EXPECT_EQ(Txt->Offset(), 10);
  EXPECT_EQ(Txt->PartSize(), 1 + gwStringPartSize + gwBufferRefSize);
  EXPECT_EQ(Storage.ValueDefs()->RecordSize(), 10 + 1 + gwStringPartSize + gwBufferRefSize);
  // Each main definition has an internal twin.
  EXPECT_EQ(Storage.InternalValueDefs()->DefCount(), 2);
  EXPECT_EQ(Storage.InternalValueDefs()->FindForLink(Txt)->MainDef(), Txt);
  EXPECT_TRUE(Storage.InternalValueDefs()->DefAt(1)->TextStored());
}

TEST(gwDataStorage, UnwrittenRecordsReadNull) {
  TgwDataStorage Storage;
  auto* Txt = Storage.ValueDefs()->AddDef(TgwStringValueType::Class(), true, true, nullptr);
  EXPECT_EQ(Storage.AddRecordSlot(), 0);
  EXPECT_TRUE(VarIsNull(Storage.ReadValue(0, Txt)));
  EXPECT_EQ(Storage.ReadText(0, Txt), "");
  EXPECT_FALSE(Storage.HasBuffer(0));
  Storage.WriteValue(0, Txt, "abc");
  Storage.WriteValue(0, Txt, Null()); // frees the string (the leak check sees it)
  EXPECT_TRUE(VarIsNull(Storage.ReadValue(0, Txt)));
}

TEST(gwDataStorage, IndexesOutsideTheRecordsRaise) {
  TgwDataStorage Storage;
  auto* Int = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, false, nullptr);
  Storage.ResizeRecords(1);
  EXPECT_THROW(Storage.ReadValue(1, Int), EListError);
  EXPECT_THROW(Storage.WriteValue(-1, Int, 1), EListError);
  EXPECT_THROW(Storage.RemoveRecord(3), EListError);
  EXPECT_THROW(Storage.InsertRecordSlot(5), EListError);
  TBytesStream Stream(TBytes{1});
  EXPECT_THROW(Storage.LoadFromStream(2, &Stream), EListError);
}

TEST(gwDataStorage, DefinitionsComeAndGoWithoutLosingOtherValues) {
  TgwDataStorage Storage;
  auto* A = Storage.ValueDefs()->AddDef(TgwStringValueType::Class(), true, true, nullptr);
  auto* B = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, false, nullptr);
  auto* C = Storage.ValueDefs()->AddDef(TgwVariantValueType::Class(), true, true, nullptr);
  Storage.ResizeRecords(3);
  for (Integer R = 0; R < 2; ++R) {
    Storage.WriteValue(R, A, "a" + std::to_string(R));
    Storage.WriteText(R, A, "ta" + std::to_string(R));
    Storage.WriteValue(R, B, R + 10);
    Storage.WriteValue(R, C, VarArrayOf({R}));
    Storage.WriteText(R, C, "tc");
  }
  auto* D = Storage.ValueDefs()->AddDef(TgwFloatValueType::Class(), true, true, nullptr);
  EXPECT_TRUE(VarIsNull(Storage.ReadValue(1, D)));
  Storage.WriteValue(1, D, 2.5);
  delete B; // from the middle
  EXPECT_EQ(Storage.ValueDefs()->DefCount(), 3);
  EXPECT_EQ(Storage.InternalValueDefs()->DefCount(), 3);
  for (Integer R = 0; R < 2; ++R) {
    EXPECT_EQ(Storage.ReadValue(R, A).AsString(), "a" + std::to_string(R));
    EXPECT_EQ(Storage.ReadText(R, A), "ta" + std::to_string(R));
    EXPECT_EQ(gwCompareVariants(Storage.ReadValue(R, C), VarArrayOf({R})), 0);
    EXPECT_EQ(Storage.ReadText(R, C), "tc");
  }
  EXPECT_EQ(Storage.ReadValue(1, D).AsDouble(), 2.5);
  EXPECT_FALSE(Storage.HasBuffer(2));
}

TEST(gwDataStorage, RemovingTheLastKeptDefinitionShrinksBuffersToTheHeader) {
  TgwDataStorage Storage;
  Storage.SetKeepsRecordIds(true);
  auto* Txt = Storage.ValueDefs()->AddDef(TgwStringValueType::Class(), true, true, nullptr);
  Storage.ResizeRecords(2);
  Storage.WriteValue(1, Txt, "x");
  const Integer Internal = Storage.NewInternalRecord();
  Storage.WriteValue(Internal, Txt, "internal");
  delete Txt;
  EXPECT_EQ(Storage.ValueDefs()->RecordSize(), Storage.HeaderSize());
  // Ids and the in-use flag of the internal record survive.
  EXPECT_EQ(Storage.RecordIdOf(0), 1);
  EXPECT_EQ(Storage.RecordIdOf(1), 2);
  EXPECT_EQ(Storage.NewInternalRecord(), -2);
}

TEST(gwDataStorage, RecordIds) {
  TgwDataStorage Storage;
  Storage.SetKeepsRecordIds(true);
  Storage.ResizeRecords(3);
  EXPECT_EQ(Storage.RecordIdOf(2), 3);
  Storage.InsertRecordSlot(0);
  EXPECT_EQ(Storage.RecordIdOf(0), 4);
  Storage.RemoveRecord(1);
  EXPECT_EQ(Storage.RecordIdOf(0), 4);
  Storage.ResizeRecords(0);
  EXPECT_EQ(Storage.AddRecordSlot(), 0);
  EXPECT_EQ(Storage.RecordIdOf(0), 1); // the counter starts again
  Storage.SetRecordIdOf(0, 41);
  EXPECT_EQ(Storage.RecordIdOf(0), 41);
  Storage.DropRecordBuffers(false); // every record gets an id again
  EXPECT_EQ(Storage.RecordIdOf(0), 2);
  Storage.SetKeepsRecordIds(false);
  EXPECT_EQ(Storage.RecordIdOf(0), 0);
}

TEST(gwDataStorage, InternalRecords) {
  TgwDataStorage Storage;
  auto* Int = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, false, nullptr);
  Storage.ResizeRecords(1);
  EXPECT_EQ(Storage.NewInternalRecord(), -1);
  EXPECT_EQ(Storage.NewInternalRecord(), -2);
  Storage.WriteValue(-2, Int, 7);
  Storage.WriteValue(0, Int, 8);
  EXPECT_EQ(Storage.ReadValue(-2, Int).AsInteger(), 7); // through the internal twin
  EXPECT_EQ(Storage.ReadValue(0, Int).AsInteger(), 8);
  Storage.RemoveRecord(-1); // frees the buffer; the slot stays
  EXPECT_EQ(Storage.CountOfInternalRecords(), 2);
  EXPECT_EQ(Storage.NewInternalRecord(), -1);
  EXPECT_EQ(Storage.NewInternalRecord(), -3);
  // Record ids switched on move the internal parts behind the wider header.
  Storage.SetKeepsRecordIds(true);
  EXPECT_EQ(Storage.ReadValue(-2, Int).AsInteger(), 7);
  EXPECT_TRUE(VarIsNull(Storage.ReadValue(0, Int))); // data buffers were dropped
  Storage.DropInternalRecords();
  EXPECT_EQ(Storage.CountOfInternalRecords(), 0);
}

struct TDropCounter : TObject {
  Integer Count = 0;
  void Dropped(TObject*) { ++Count; }
};

TEST(gwDataStorage, DroppingInternalRecordsNotifies) {
  TgwDataStorage Storage;
  TDropCounter Counter;
  Storage.SetOnInternalRecordsDropped(TNotifyEvent(&Counter, &TDropCounter::Dropped));
  Storage.NewInternalRecord();
  Storage.Reset(true);
  EXPECT_EQ(Counter.Count, 0);
  EXPECT_EQ(Storage.CountOfInternalRecords(), 1);
  Storage.Reset(false);
  EXPECT_EQ(Counter.Count, 1);
  Storage.SetOnInternalRecordsDropped(nullptr);
}

TEST(gwDataStorage, ValuesKeptOnly) {
  TgwDataStorage Storage;
  auto* Kept = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, false, nullptr);
  auto* Loose = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), false, false, nullptr);
  Storage.ResizeRecords(1);
  Storage.WriteValue(0, Loose, 5);
  EXPECT_EQ(Storage.ReadValue(0, Loose).AsInteger(), 5);
  Storage.SetValuesKeptOnly(true);
  EXPECT_EQ(Storage.ValueDefs()->KeptCount(), 1);
  EXPECT_EQ(Loose->PartSize(), 0);
  Storage.WriteValue(0, Loose, 6); // nowhere to keep it
  Storage.WriteValue(0, Kept, 7);
  EXPECT_TRUE(VarIsNull(Storage.ReadValue(0, Loose)));
  EXPECT_EQ(Storage.ReadValue(0, Kept).AsInteger(), 7);
  // Flag changes take effect at the next layout, and values move with it.
  Loose->SetKeepsValue(true);
  Kept->SetKeepsText(true);
  EXPECT_EQ(Loose->PartSize(), 0);
  Storage.LayOutDefs(Storage.ValueDefs());
  EXPECT_TRUE(Kept->HasTextSlot());
  EXPECT_EQ(Storage.ReadValue(0, Kept).AsInteger(), 7);
  Storage.WriteValue(0, Loose, 8);
  Storage.WriteText(0, Kept, "seven");
  EXPECT_EQ(Storage.ReadValue(0, Loose).AsInteger(), 8);
  EXPECT_EQ(Storage.ReadText(0, Kept), "seven");
}

TEST(gwDataStorage, ObjectValuesAreOwned) {
  Integer Freed = 0;
  {
    TgwDataStorage Storage;
    auto* Obj = Storage.ValueDefs()->AddDef(TgwObjectValueType::Class(), true, false, nullptr);
    Storage.ResizeRecords(3);
    auto* First = new TCountedObject(&Freed);
    Storage.WriteValue(0, Obj, gwObjectToValue(First));
    EXPECT_EQ(gwObjectFromValue(Storage.ReadValue(0, Obj)), First);
    Storage.WriteValue(0, Obj, gwObjectToValue(First)); // the same object again
    EXPECT_EQ(Freed, 0);
    Storage.WriteValue(0, Obj, gwObjectToValue(new TCountedObject(&Freed))); // replaces
    EXPECT_EQ(Freed, 1);
    Storage.WriteValue(0, Obj, Null());
    EXPECT_EQ(Freed, 2);
    EXPECT_EQ(gwObjectFromValue(Storage.ReadValue(0, Obj)), nullptr); // Null means none
    Storage.WriteValue(1, Obj, gwObjectToValue(new TCountedObject(&Freed)));
    Storage.WriteValue(2, Obj, gwObjectToValue(new TCountedObject(&Freed)));
    Storage.RemoveRecord(1);
    EXPECT_EQ(Freed, 3);
    // Not streamed: the flag goes, the object does not.
    TBytesStream Stream;
    Storage.SaveToStream(1, &Stream);
    EXPECT_EQ(Stream.Bytes(), (TBytes{0, 0}));
  }
  EXPECT_EQ(Freed, 4);
}

TEST(gwDataStorage, LoadingARecordKeepsTheObjectTheStreamDoesNotCarry) {
  Integer Freed = 0;
  {
    TgwDataStorage Storage;
    auto* Obj = Storage.ValueDefs()->AddDef(TgwObjectValueType::Class(), true, true, nullptr);
    auto* Int = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, false, nullptr);
    Storage.ResizeRecords(1);
    auto* Held = new TCountedObject(&Freed);
    Storage.WriteValue(0, Obj, gwObjectToValue(Held));
    Storage.WriteText(0, Obj, "saved");
    Storage.WriteValue(0, Int, 1);
    TBytesStream Stream;
    Storage.SaveToStream(0, &Stream);
    Storage.WriteText(0, Obj, "changed");
    Storage.WriteValue(0, Int, 2);
    Stream.SetPosition(0);
    Storage.LoadFromStream(0, &Stream);
    EXPECT_EQ(Freed, 0);
    EXPECT_EQ(gwObjectFromValue(Storage.ReadValue(0, Obj)), Held);
    EXPECT_EQ(Storage.ReadText(0, Obj), "saved");
    EXPECT_EQ(Storage.ReadValue(0, Int).AsInteger(), 1);
    // A null flag for it still lets the object go.
    TBytesStream Nulls(TBytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01});
    Storage.LoadFromStream(0, &Nulls);
    EXPECT_EQ(Freed, 1);
    EXPECT_TRUE(VarIsNull(Storage.ReadValue(0, Obj)));
  }
  EXPECT_EQ(Freed, 1);
}

// --- The record stream ---------------------------------------------------------------

class gwRecordStream : public ::testing::Test {
protected:
  void SetUp() override {
    Storage.SetKeepsRecordIds(true);
    Int = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, false, nullptr);
    Txt = Storage.ValueDefs()->AddDef(TgwStringValueType::Class(), true, true, nullptr);
    Bool = Storage.ValueDefs()->AddDef(TgwBooleanValueType::Class(), true, false, nullptr);
    Flt = Storage.ValueDefs()->AddDef(TgwFloatValueType::Class(), true, false, nullptr);
    Storage.ResizeRecords(3);
    Storage.WriteValue(0, Int, 100);
    Storage.WriteValue(0, Txt, "abc");
    Storage.WriteText(0, Txt, "t");
    Storage.WriteValue(0, Bool, true);
    // Record 1 is the target of the readers: distinct values to keep.
    Storage.WriteValue(1, Int, -1);
    Storage.WriteValue(1, Txt, "keep");
    Storage.WriteText(1, Txt, "kept text");
    Storage.WriteValue(1, Flt, 9.5);
  }

  TBytes Saved(Integer Record) {
    TBytesStream Stream;
    Storage.SaveToStream(Record, &Stream);
    return Stream.Bytes();
  }

  void ExpectTargetUnchanged(const String& Context) {
    EXPECT_EQ(Storage.RecordIdOf(1), 2) << Context;
    EXPECT_EQ(Storage.ReadValue(1, Int).AsInteger(), -1) << Context;
    EXPECT_EQ(Storage.ReadValue(1, Txt).AsString(), "keep") << Context;
    EXPECT_EQ(Storage.ReadText(1, Txt), "kept text") << Context;
    EXPECT_TRUE(VarIsNull(Storage.ReadValue(1, Bool))) << Context;
    EXPECT_EQ(Storage.ReadValue(1, Flt).AsDouble(), 9.5) << Context;
  }

  // Either the load works or it raises EReadError and record 1 is as it was.
  bool LoadSurvives(const TBytes& Bytes, const String& Context) {
    TBytesStream Stream(Bytes);
    try {
      Storage.LoadFromStream(1, &Stream);
      return true;
    } catch (const EReadError& E) {
      EXPECT_EQ(E.Message(), "Stream read error") << Context;
      ExpectTargetUnchanged(Context);
      return false;
    }
  }

  const TBytes Record0 = {0x00,                                        // has a buffer
                          0x01, 0x00, 0x00, 0x00,                      // id 1
                          0x00, 0x64, 0x00, 0x00, 0x00,                // Integer 100
                          0x00, 0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c', // String abc
                          0x01, 0x00, 0x00, 0x00, 't',                 // its text
                          0x00, 0x01,                                  // Boolean True
                          0x01};                                       // Float null

  TgwDataStorage Storage;
  TgwValueDef* Int = nullptr;
  TgwValueDef* Txt = nullptr;
  TgwValueDef* Bool = nullptr;
  TgwValueDef* Flt = nullptr;
};

TEST_F(gwRecordStream, ByteExactRecords) {
  EXPECT_EQ(Saved(0), Record0);
  // Without record ids, and with a null text still written for its null value.
  TgwDataStorage Plain;
  auto* Txt2 = Plain.ValueDefs()->AddDef(TgwStringValueType::Class(), true, true, nullptr);
  Plain.ResizeRecords(2);
  Plain.WriteText(0, Txt2, "x");
  TBytesStream Stream;
  Plain.SaveToStream(0, &Stream);
  Plain.SaveToStream(1, &Stream); // a record without a buffer: one byte
  EXPECT_EQ(Stream.Bytes(), (TBytes{0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 'x', 0x01}));
  // Reading that byte back leaves the record without a buffer.
  Plain.WriteValue(1, Txt2, "gone");
  Stream.SetPosition(7);
  Plain.LoadFromStream(1, &Stream);
  EXPECT_FALSE(Plain.HasBuffer(1));
}

TEST_F(gwRecordStream, LoadReplacesTheRecord) {
  ASSERT_TRUE(LoadSurvives(Record0, "whole record"));
  EXPECT_EQ(Storage.RecordIdOf(1), 1);
  EXPECT_EQ(Storage.ReadValue(1, Int).AsInteger(), 100);
  EXPECT_EQ(Storage.ReadValue(1, Txt).AsString(), "abc");
  EXPECT_EQ(Storage.ReadText(1, Txt), "t");
  EXPECT_TRUE(Storage.ReadValue(1, Bool).AsBoolean());
  EXPECT_TRUE(VarIsNull(Storage.ReadValue(1, Flt)));
  // A loaded id raises the counter past it.
  TBytes WithBigId = Record0;
  WithBigId[1] = 50;
  ASSERT_TRUE(LoadSurvives(WithBigId, "id 50"));
  EXPECT_EQ(Storage.RecordIdOf(1), 50);
  EXPECT_EQ(Storage.RecordIdOf(Storage.AddRecordSlot()), 51);
  ASSERT_TRUE(LoadSurvives({0x01}, "no buffer"));
  EXPECT_FALSE(Storage.HasBuffer(1));
}

TEST_F(gwRecordStream, EveryTruncationIsAReadError) {
  for (size_t Length = 0; Length < Record0.size(); ++Length)
    EXPECT_FALSE(LoadSurvives(TBytes(Record0.begin(), Record0.begin() + Length),
                              "cut to " + std::to_string(Length)));
}

TEST_F(gwRecordStream, CorruptedBytes) {
  for (size_t At = 0; At < Record0.size(); ++At)
    for (Byte Corrupt : {Byte(0x02), Byte(0x7F), Byte(0xFF)}) {
      TBytes Bytes = Record0;
      Bytes[At] = Corrupt;
      const String Context = "byte " + std::to_string(At) + " = " + std::to_string(Corrupt);
      if (LoadSurvives(Bytes, Context)) {
        // Restore the target for the next round.
        Storage.SetRecordIdOf(1, 2);
        Storage.WriteValue(1, Int, -1);
        Storage.WriteValue(1, Txt, "keep");
        Storage.WriteText(1, Txt, "kept text");
        Storage.WriteValue(1, Bool, Null());
        Storage.WriteValue(1, Flt, 9.5);
      }
    }
  // Bytes whose corruption the reader must notice: the leading flag, the id,
  // the null flags, the string length and the Boolean byte.
  for (size_t At : {0, 4, 5, 10, 14, 24}) {
    TBytes Bytes = Record0;
    Bytes[At] = At == 4 || At == 14 ? 0x80 : 0x02;
    EXPECT_FALSE(LoadSurvives(Bytes, "structural byte " + std::to_string(At)));
  }
}

TEST_F(gwRecordStream, StreamOrderAndStreamStoredFlags) {
  Storage.OpenStreamOrder([](TgwValueDef* A, TgwValueDef* B) { return B->Index() - A->Index(); });
  EXPECT_EQ(Storage.ValueDefs()->DefAt(0), Flt);
  Txt->SetStreamStored(false);
  EXPECT_EQ(Saved(0), (TBytes{0x00, 0x01, 0, 0, 0, 0x01, 0x00, 0x01, 0x00, 0x64, 0, 0, 0}));
  Storage.CloseStreamOrder();
  EXPECT_EQ(Storage.ValueDefs()->DefAt(0), Int);
}

TEST_F(gwRecordStream, ValuesTheTypeCannotTakeAreReadErrors) {
  TgwDataStorage Other;
  auto* Bcd = Other.ValueDefs()->AddDef(TgwFMTBcdValueType::Class(), true, false, nullptr);
  Other.ResizeRecords(1);
  Other.WriteValue(0, Bcd, VarFMTBcdCreate(String("1.5")));
  // The BCD goes as text; text that is no number must not get in.
  TBytes Bytes = {0x00, 0x00, 0x06, 0x03, 'a', 'b', 'c'};
  TBytesStream Stream(Bytes);
  EXPECT_THROW(Other.LoadFromStream(0, &Stream), EReadError);
  EXPECT_EQ(gwCompareVariants(Other.ReadValue(0, Bcd), VarFMTBcdCreate(String("1.5"))), 0);
}

// --- Readers and callbacks ---------------------------------------------------------------

class TFixedReader : public TgwValueDefReader {
public:
  TgwValueDef* Skipped = nullptr;
  Variant ValueFor(TgwValueDef* Def) override { return Def->Index() * 10; }
  String TextFor(TgwValueDef* Def) override { return "text" + std::to_string(Def->Index()); }
  bool SkipsDef(TgwValueDef* Def) override { return Def == Skipped; }
};

TEST(gwDataStorage, FillRecordAndForEachValueDef) {
  TgwDataStorage Storage;
  auto* A = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, true, nullptr);
  auto* B = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, false, nullptr);
  auto* C = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, false, nullptr);
  Storage.ResizeRecords(1);
  Storage.WriteValue(0, C, 99);
  TFixedReader Reader;
  Reader.Skipped = C;
  Storage.FillRecord(0, &Reader);
  EXPECT_EQ(Storage.ReadValue(0, A).AsInteger(), 0);
  EXPECT_EQ(Storage.ReadText(0, A), "text0");
  EXPECT_EQ(Storage.ReadValue(0, B).AsInteger(), 10);
  EXPECT_EQ(Storage.ReadValue(0, C).AsInteger(), 99);
  std::vector<TgwValueDef*> Seen;
  Storage.ForEachValueDef(
      0, &Seen, &Reader, nullptr,
      [](TObject*, TgwValueDef* Def, Integer Record, TgwValueDefReader*, Pointer Extra) {
        EXPECT_EQ(Record, 0);
        static_cast<std::vector<TgwValueDef*>*>(Extra)->push_back(Def);
      });
  EXPECT_EQ(Seen, (std::vector<TgwValueDef*>{A, B, C}));
  TgwValueDefReader Base;
  EXPECT_TRUE(VarIsNull(Base.ValueFor(A)));
  EXPECT_EQ(Base.TextFor(A), "");
  EXPECT_FALSE(Base.SkipsDef(A));
}

TEST(gwDataStorage, LinksAndCopiedSettings) {
  TgwDataStorage Storage;
  TCountedObject Field;
  auto* Def = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), false, true, &Field);
  EXPECT_EQ(Def->LinkedObject(), &Field);
  TgwInternalValueDef* Twin = Storage.InternalValueDefs()->FindForLink(Def);
  ASSERT_NE(Twin, nullptr);
  EXPECT_EQ(Twin->LinkedObject(), &Field);
  EXPECT_TRUE(Twin->KeepsValue());
  auto* Other = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, false, nullptr);
  Other->CopySettings(Def);
  EXPECT_FALSE(Other->Stored());
  EXPECT_TRUE(Other->TextStored());
  Storage.ResizeRecords(1);
  const Integer Internal = Storage.NewInternalRecord();
  Storage.WriteValue(Internal, Def, 5);
  Storage.InternalValueDefs()->DropForLink(Def);
  EXPECT_EQ(Storage.InternalValueDefs()->FindForLink(Def), nullptr);
  // Without its twin the definition has nowhere to go in internal records.
  EXPECT_TRUE(VarIsNull(Storage.ReadValue(Internal, Def)));
  Storage.WriteValue(Internal, Def, 6);
  Storage.ValueDefs()->FreeAll();
  EXPECT_EQ(Storage.InternalValueDefs()->DefCount(), 0);
}

// --- Lookup list ---------------------------------------------------------------------------

TEST(gwLookupList, LocatesSortedValues) {
  TgwLookupList List;
  Integer Index = -5;
  EXPECT_FALSE(List.LocateValue(1, Index));
  EXPECT_EQ(Index, 0);
  for (Integer Value : {5, 1, 3}) {
    ASSERT_FALSE(List.LocateValue(Value, Index));
    List.InsertEntry(Index, Value, "v" + std::to_string(Value));
  }
  EXPECT_TRUE(List.LocateValue(3, Index));
  EXPECT_EQ(Index, 1);
  EXPECT_EQ(List.EntryAt(1)->Text, "v3");
  EXPECT_FALSE(List.LocateValue(4, Index));
  EXPECT_EQ(Index, 2);
  EXPECT_FALSE(List.LocateValue(9, Index));
  EXPECT_EQ(Index, 3);
  EXPECT_THROW(List.EntryAt(3), EListError);
  List.DropAllEntries();
  EXPECT_EQ(List.Count(), 0);
}

} // namespace

TEST(gwDataStorage, TimeStampsTheTypeCannotHoldAreRefused) {
  // Day 3,000,000 falls in the year 10113: it could be stored but never
  // read back or saved, so writing it (and loading it) is refused.
  TgwDataStorage Storage;
  auto* Stamp =
      Storage.ValueDefs()->AddDef(TgwSQLTimeStampValueType::Class(), true, false, nullptr);
  Storage.ResizeRecords(1);
  Storage.WriteValue(0, Stamp, Variant::FromDate(2958465.5)); // 9999-12-31 12:00
  EXPECT_THROW(Storage.WriteValue(0, Stamp, Variant::FromDate(3000000.0)), EConvertError);
  EXPECT_EQ(Storage.ReadValue(0, Stamp).AsDouble(), 2958465.5);
  TBytesStream Saved;
  Storage.SaveToStream(0, &Saved);
  EXPECT_GT(Saved.Size(), 0);
}
