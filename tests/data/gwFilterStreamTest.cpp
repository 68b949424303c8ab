#include <gtest/gtest.h>

#include "data/gwFilter.h"
#include "data/gwVariants.h"
#include "gwFilterFixture.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Streams.h"

namespace {

// Stores its tree as the binary property "Criteria", as the data
// controller's criteria do.
class TStoredCriteria : public TTestCriteria {
  GW_CLASS(TStoredCriteria, TTestCriteria)

public:
  TStoredCriteria() { SetVersion(3); }
  void DefineProperties(TFiler* Filer) override {
    TTestCriteria::DefineProperties(Filer);
    Filer->DefineBinaryProperty(
        "Criteria", [this](TStream& Stream) { ReadCriteria(&Stream); },
        [this](TStream& Stream) { StoreToStream(&Stream); }, HasContent());
  }
};

TBytes Bytes(TMemoryStream& Stream) {
  const Byte* Data = static_cast<const Byte*>(Stream.Memory());
  return TBytes(Data, Data + Stream.Size());
}

TBytes Stored(TgwFilterCriteria& Criteria, Byte Version = 0) {
  TMemoryStream Stream;
  Criteria.WriteCriteria(&Stream, Version);
  return Bytes(Stream);
}

void Load(TgwFilterCriteria& Criteria, const TBytes& Data) {
  TBytesStream Stream(Data);
  Criteria.ReadCriteria(&Stream);
}

// A tree with every kind of node: lists of each junction, a string with a
// quote, a pair, a list of values, a null, a date, a field known by id only.
void Fill(TTestCriteria& Criteria) {
  Criteria.Root()->SetJunction(fjOr);
  Criteria.AppendCondition(nullptr, Criteria.Field(0), fokEqual, String("O'Brien"), "O'Brien");
  TgwFilterCriteriaItemList* Not = Criteria.Root()->AddList(fjNotAnd);
  Criteria.AppendCondition(Not, Criteria.Field(1), fokBetween, gwMakeVariantPair(1, 5), "1;5");
  Criteria.AppendCondition(Not, Criteria.Field(2), fokInList, VarArrayOf({1.5, 2.5}), "");
  TgwFilterCriteriaItemList* Or = Not->AddList(fjNotOr);
  Criteria.AppendCondition(Or, Criteria.Field(3), fokEqual, Null(), "");
  Criteria.AppendCondition(Or, Criteria.Field(0), fokToday, Variant::FromDate(41345), "");
}

} // namespace

GW_DEFINE_CLASS(TStoredCriteria) {}

TEST(FilterStream, EmptyVersionThreeCriteria) {
  TTestCriteria Criteria;
  Criteria.SetVersion(3);
  EXPECT_EQ(Stored(Criteria), (TBytes{0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Stored(Criteria, 2), (TBytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}));
}

TEST(FilterStream, RoundTripsAtBothVersions) {
  for (Byte Version : {2, 3}) {
    TTestCriteria Source;
    Source.SetVersion(Version);
    Fill(Source);
    const TBytes Data = Stored(Source);
    TTestCriteria Copy;
    Copy.SetVersion(Version);
    Load(Copy, Data);
    EXPECT_EQ(Copy.ReadingVersion(), Version);
    EXPECT_EQ(Copy.ComposeFilterText(), Source.ComposeFilterText());
    EXPECT_EQ(Stored(Copy), Data);
    EXPECT_TRUE(Copy.IsSameAs(&Source));
  }
}

TEST(FilterStream, VersionOneReadsRootChildren) {
  TTestCriteria Source;
  Source.AppendCondition(nullptr, Source.Field(0), fokEqual, 1, "");
  Source.AppendCondition(nullptr, Source.Field(1), fokLess, 2, "");
  TBytes Data = Stored(Source);
  // Version 1: the child count in place of the version id, then the children
  // (the version-2 stream without its version id and junction byte).
  const TBytes V1(Data.begin() + 5, Data.end());
  ASSERT_EQ(V1[0], 2);
  TTestCriteria Copy;
  Copy.Root()->SetJunction(fjOr);
  Load(Copy, V1);
  EXPECT_EQ(Copy.ReadingVersion(), 1);
  EXPECT_EQ(Copy.ComposeFilterText(), "(A = 1) AND (B < 2)");
  Load(Copy, TBytes{0, 0, 0, 0});
  EXPECT_TRUE(Copy.HasNoConditions());
}

TEST(FilterStream, TargetsByNameAndId) {
  TTestCriteria Source;
  Source.SetVersion(3);
  Source.AppendCondition(nullptr, Source.Field(0), fokEqual, 1, "");
  Source.AppendCondition(nullptr, Source.Field(3), fokEqual, 4, ""); // no name
  const TBytes Data = Stored(Source);

  TTestCriteria Renamed; // A is now called X, with its old id
  Renamed.SetVersion(3);
  Renamed.Field(0)->Name = "X";
  Load(Renamed, Data);
  // A name that is not found and an id whose target has another name: dropped.
  EXPECT_EQ(Renamed.ComposeFilterText(), "( = 4)");

  TTestCriteria Nameless; // A has lost its name: found by id
  Nameless.Field(0)->Name = "";
  Load(Nameless, Data);
  EXPECT_EQ(Nameless.Root()->ChildCount(), 2);

  TTestCriteria ByID; // version 2 resolves by id alone
  ByID.Field(0)->Name = "X";
  Load(ByID, Stored(Source, 2));
  EXPECT_EQ(ByID.ComposeFilterText(), "(X = 1) AND ( = 4)");

  TTestCriteria Unknown; // unknown ids drop their conditions, lists stay
  Unknown.Field(0)->ID = 99;
  Unknown.Field(3)->ID = 98;
  Load(Unknown, Stored(Source, 2));
  EXPECT_TRUE(Unknown.HasNoConditions());
}

TEST(FilterStream, AssignmentAndComparisonAcrossVersions) {
  TTestCriteria Three;
  Three.SetVersion(3);
  Fill(Three);
  TTestCriteria Two;
  Two.AssignItems(&Three, false);
  EXPECT_TRUE(Two.IsSameAs(&Three)); // both written at version 2
  EXPECT_EQ(Two.ComposeFilterText(), Three.ComposeFilterText());
  EXPECT_EQ(Two.ReadingVersion(), 2);

  TTestCriteria Target;
  Target.SetVersion(3);
  Target.Field(0)->Name = "Renamed"; // matched by id when names are ignored
  Target.AssignItems(&Three, true);
  EXPECT_EQ(Target.ReadingVersion(), 2);
  EXPECT_EQ(Three.Version(), 3);
  EXPECT_NE(Target.ComposeFilterText().find("Renamed = 'O''Brien'"), String::npos);

  TTestCriteria Settings;
  Three.SetOptions({fcoSoftNull});
  Three.SetPercentWildcard('*');
  Settings.Assign(&Three);
  EXPECT_EQ(Settings.Options(), TgwFilterCriteriaOptions({fcoSoftNull}));
  EXPECT_EQ(Settings.PercentWildcard(), '*');
  EXPECT_TRUE(Settings.IsSameAs(&Three));
}

TEST(FilterStream, DamagedStreamsLeaveTheCriteriaAsTheyWere) {
  TTestCriteria Source;
  Source.SetVersion(3);
  Fill(Source);
  const TBytes Data = Stored(Source);
  TTestCriteria Target;
  Target.SetVersion(3);
  Target.AppendCondition(nullptr, Target.Field(1), fokEqual, 7, "seven");
  const TBytes Before = Stored(Target);
  for (size_t Length = 0; Length < Data.size(); ++Length) {
    const TBytes Cut(Data.begin(), Data.begin() + Length);
    EXPECT_THROW(Load(Target, Cut), EReadError) << Length;
    ASSERT_EQ(Stored(Target), Before) << Length;
  }
  Integer Refused = 0;
  for (size_t At = 0; At < Data.size(); ++At)
    for (Byte Value : {Byte(0x00), Byte(0x24), Byte(0x7F), Byte(0xFF)}) {
      TBytes Bad = Data;
      Bad[At] = Value;
      TTestCriteria Fresh;
      Fresh.SetVersion(3);
      Fresh.AppendCondition(nullptr, Fresh.Field(1), fokEqual, 7, "seven");
      try {
        Load(Fresh, Bad);
      } catch (const EReadError&) {
        ++Refused;
        ASSERT_EQ(Stored(Fresh), Before) << At << " " << int(Value);
      }
      Fresh.Rows = {{1, 2, 3, 4}};
      try {
        Fresh.Evaluate(0); // whatever was accepted evaluates
        Fresh.ComposeFilterText();
        Fresh.ComposeCaptionText();
      } catch (const EVariantError&) {
      }
    }
  EXPECT_GT(Refused, 0);
}

TEST(FilterStream, KindAndJunctionBytesOutOfRange) {
  // A kind of 36 or more, or a junction of 4 or more, used to index the
  // operator tables out of range.
  TTestCriteria Source;
  Source.AppendCondition(nullptr, Source.Field(0), fokEqual, 1, "");
  const TBytes Data = Stored(Source); // FF FF FF FF, junction, count, 00, kind ...
  for (Byte Kind : {36, 200}) {
    TBytes Bad = Data;
    Bad[10] = Kind;
    TTestCriteria Target;
    EXPECT_THROW(Load(Target, Bad), EReadError);
  }
  TBytes Bad = Data;
  Bad[4] = 4;
  TTestCriteria Target;
  EXPECT_THROW(Load(Target, Bad), EReadError);
  // Deep nesting is refused, not followed.
  TBytes Deep = {0xFF, 0xFF, 0xFF, 0xFF};
  for (Integer I = 0; I < 300; ++I)
    Deep.insert(Deep.end(), {0, 1, 0, 0, 0, 1});
  Deep.insert(Deep.end(), {0, 0, 0, 0, 0});
  EXPECT_THROW(Load(Target, Deep), EReadError);
}

TEST(FilterStream, ComponentForm) {
  TTestCriteria Source;
  Source.SetOptions({fcoCaseInsensitive, fcoIgnoreNull});
  Source.SetMaxValueListCount(12);
  Source.SetUnderscoreWildcard('?');
  TMemoryStream Stream;
  Source.WriteWrappedStream(&Stream);
  EXPECT_FALSE(Source.HasContent());
  Stream.SetPosition(0);
  TTestCriteria Copy;
  Copy.ReadWrappedStream(&Stream);
  EXPECT_EQ(Copy.Options(), Source.Options());
  EXPECT_EQ(Copy.MaxValueListCount(), 12);
  EXPECT_EQ(Copy.UnderscoreWildcard(), '?');
}

TEST(FilterStream, ComponentFormWithTheTree) {
  TStoredCriteria Source;
  Fill(Source);
  TMemoryStream Stream;
  Source.WriteWrappedStream(&Stream);
  Stream.SetPosition(0);
  TStoredCriteria Copy;
  Copy.AppendCondition(nullptr, Copy.Field(1), fokEqual, 9, "");
  Copy.ReadWrappedStream(&Stream);
  EXPECT_TRUE(Copy.IsSameAs(&Source));

  // An empty tree is still written in the component form: reading it
  // empties the target.
  TStoredCriteria Empty;
  TMemoryStream EmptyStream;
  Empty.WriteWrappedStream(&EmptyStream);
  EmptyStream.SetPosition(0);
  Copy.ReadWrappedStream(&EmptyStream);
  EXPECT_TRUE(Copy.HasNoConditions());
}
