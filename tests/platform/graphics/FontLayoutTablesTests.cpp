// A font's layout tables, read from bytes built here: each lookup's kind and
// the glyphs where it starts, and what a cut or wrong table reads as.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/graphics/FontLayoutTables.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

TBytes U16(std::initializer_list<unsigned> Values) {
  TBytes Bytes;
  for (unsigned V : Values) {
    Bytes.push_back(std::uint8_t(V >> 8));
    Bytes.push_back(std::uint8_t(V));
  }
  return Bytes;
}

TBytes Join(std::initializer_list<TBytes> Parts) {
  TBytes Bytes;
  for (const TBytes& Part : Parts)
    Bytes.insert(Bytes.end(), Part.begin(), Part.end());
  return Bytes;
}

TBytes Coverage(std::initializer_list<unsigned> Glyphs) {
  TBytes Bytes = U16({1, unsigned(Glyphs.size())});
  const TBytes List = U16(Glyphs);
  Bytes.insert(Bytes.end(), List.begin(), List.end());
  return Bytes;
}

// Parts after a header of Header bytes whose offsets point at each part.
TBytes WithOffsets(TBytes Header, const std::vector<TBytes>& Parts) {
  unsigned At = unsigned(Header.size() + 2 * Parts.size());
  for (const TBytes& Part : Parts) {
    const TBytes Offset = U16({At});
    Header.insert(Header.end(), Offset.begin(), Offset.end());
    At += unsigned(Part.size());
  }
  for (const TBytes& Part : Parts)
    Header.insert(Header.end(), Part.begin(), Part.end());
  return Header;
}

TBytes Lookup(unsigned Type, unsigned Flags, const std::vector<TBytes>& Subtables) {
  return WithOffsets(U16({Type, Flags, unsigned(Subtables.size())}), Subtables);
}

// Version 1.0, empty script and feature lists, then the lookups.
TBytes Table(const std::vector<TBytes>& Lookups) {
  return Join({U16({1, 0, 10, 10, 12, 0}), WithOffsets(U16({unsigned(Lookups.size())}), Lookups)});
}

const TBytes PairMovingFirst = Join({U16({1, 10, 4, 0, 0}), Coverage({7, 8})});

TBytes Positioning() {
  return Table({
      Lookup(1, 0, {Join({U16({1, 8, 4, 0x10}), Coverage({5, 6})})}),
      Lookup(2, 0, {PairMovingFirst}),
      Lookup(2, 0, {Join({U16({1, 10, 4, 4, 0}), Coverage({9})})}), // moves the second too
      Lookup(2, 2, {PairMovingFirst}),                              // skipping base glyphs
      // Chained context: one glyph back (3), the input (11, 12).
      Lookup(8, 0, {Join({U16({3, 1, 14, 1, 20, 0, 0}), Coverage({3}), Coverage({11, 12})})}),
      Lookup(4, 0, {Join({U16({1, 12, 12, 1, 0, 0}), Coverage({20, 21})})}),
      Lookup(9, 0, {Join({U16({1, 2, 0, 8}), PairMovingFirst})}),
  });
}

TBytes Substitution() {
  // Ligatures from 40: one of two glyphs, one of three.
  const TBytes Ligatures = Join({U16({2, 6, 12}), U16({30, 2, 31}), U16({32, 3, 33, 34})});
  return Table({
      Lookup(1, 0, {Join({U16({1, 6, 1}), Coverage({50})})}),
      Lookup(4, 0, {Join({U16({1, 8, 1, 14}), Coverage({40}), Ligatures})}),
      Lookup(5, 0, {Join({U16({1, 6, 0}), U16({2, 1, 60, 63, 0})})}),
  });
}

struct TExpected {
  TLayoutLookup::TKind Kind;
  std::vector<std::uint16_t> Starts;
};

void ExpectLookups(const TBytes& Bytes, bool Positioning, const std::vector<TExpected>& Expected) {
  const std::vector<TLayoutLookup> Read =
      ReadLayoutLookups(Bytes.data(), Bytes.size(), Positioning);
  ASSERT_EQ(Read.size(), Expected.size());
  for (std::size_t I = 0; I < Read.size(); ++I) {
    EXPECT_EQ(Read[I].Kind, Expected[I].Kind) << I;
    EXPECT_EQ(Read[I].Starts, Expected[I].Starts) << I;
  }
}

TEST(FontLayoutTables, PositioningLookupsAreLocalOnlyWhenTheyMoveAGlyphByItselfOrItsNext) {
  using K = TLayoutLookup;
  ExpectLookups(Positioning(), true,
                {{K::Local, {}},
                 {K::Local, {}},
                 {K::Contextual, {9}},
                 {K::Contextual, {7, 8}},
                 {K::Contextual, {11, 12}},
                 {K::Contextual, {20, 21}},
                 {K::Local, {}}});
}

TEST(FontLayoutTables, SubstitutionsStartWhereTheyMayChangeATextOfPairs) {
  // A ligature of two shows when its pair is shaped; one of three does not.
  using K = TLayoutLookup;
  ExpectLookups(Substitution(), false,
                {{K::Contextual, {50}}, {K::Contextual, {40}}, {K::Contextual, {60, 61, 62, 63}}});
}

TEST(FontLayoutTables, CutTablesNeverReadAsMoreLocalThanWhole) {
  for (const bool OfPositions : {true, false}) {
    const TBytes Whole = OfPositions ? Positioning() : Substitution();
    const std::vector<TLayoutLookup> Full =
        ReadLayoutLookups(Whole.data(), Whole.size(), OfPositions);
    for (std::size_t Size = 0; Size < Whole.size(); ++Size) {
      SCOPED_TRACE(Size);
      const std::vector<TLayoutLookup> Read = ReadLayoutLookups(Whole.data(), Size, OfPositions);
      if (Read.empty()) continue;
      ASSERT_EQ(Read.size(), Full.size());
      for (std::size_t I = 0; I < Read.size(); ++I)
        if (Read[I].Kind != TLayoutLookup::Unknown) {
          EXPECT_EQ(Read[I].Kind, Full[I].Kind);
          EXPECT_EQ(Read[I].Starts, Full[I].Starts);
        }
    }
  }
  const TBytes Wrong = U16({2, 0, 10, 10, 12, 0, 0});
  EXPECT_TRUE(ReadLayoutLookups(Wrong.data(), Wrong.size(), true).empty());
  EXPECT_TRUE(ReadLayoutLookups(nullptr, 0, false).empty());
}

TEST(FontLayoutTables, OnlyKerningOfPairsCountsAsPairwise) {
  struct TCase {
    const char* Name;
    TBytes Bytes;
    bool Pairwise;
  };
  const TBytes PairList = Join({U16({0, 14, 0x0001}), U16({1, 0, 0, 0})});
  const TBytes ClassPairs = U16({0, 6, 0x0201});
  const TCase Cases[] = {
      {"pair list and class pairs", Join({U16({0, 2}), PairList, ClassPairs}), true},
      {"no subtables", U16({0, 0}), true},
      {"state machine", Join({U16({0, 1}), U16({0, 6, 0x0101})}), false},
      {"format 3", Join({U16({0, 1}), U16({0, 6, 0x0301})}), false},
      {"another version's header", Join({U16({1, 0, 0, 1}), U16({0, 8, 0x0001, 0})}), false},
      {"a subtable cut", Join({U16({0, 2}), PairList, U16({0})}), false},
      {"a length below its header", Join({U16({0, 1}), U16({0, 4, 0x0001})}), false},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(KerningTableIsPairwise(Case.Bytes.data(), Case.Bytes.size()), Case.Pairwise)
        << Case.Name;
}

} // namespace
