// A font's layout tables, read from bytes built here: each lookup's kind and
// the glyphs where it starts, which context rules count against the glyphs
// they start at, and what a cut or wrong table reads as.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <variant>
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

// Fields in order, each a value or the offset of a part laid after them.
using TField = std::variant<unsigned, TBytes>;
TBytes Laid(const std::vector<TField>& Fields) {
  TBytes Header, Parts;
  for (const TField& Field : Fields) {
    unsigned Value = 0;
    if (const TBytes* Part = std::get_if<TBytes>(&Field)) {
      Value = unsigned(2 * Fields.size() + Parts.size());
      Parts.insert(Parts.end(), Part->begin(), Part->end());
    } else
      Value = std::get<unsigned>(Field);
    Header = Join({Header, U16({Value})});
  }
  return Join({Header, Parts});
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
      // Chained context: one glyph back (3), the input (11, 12), one ahead (13).
      Lookup(8, 0, {Laid({3u, 1u, Coverage({3}), 1u, Coverage({11, 12}), 1u, Coverage({13}), 0u})}),
      Lookup(4, 0, {Join({U16({1, 12, 12, 1, 0, 0}), Coverage({20, 21})})}),
      Lookup(9, 0, {Join({U16({1, 2, 0, 8}), PairMovingFirst})}),
  });
}

TBytes Substitution() {
  // Ligatures from 40: one of two glyphs, one of three.
  const TBytes Ligatures = Join({U16({2, 6, 12}), U16({30, 2, 31}), U16({32, 3, 33, 34})});
  // A context from 60-63 of three glyphs.
  const TBytes Rule = U16({3, 1, 70, 71, 0, 0});
  return Table({
      Lookup(1, 0, {Join({U16({1, 6, 1}), Coverage({50})})}),
      Lookup(4, 0, {Join({U16({1, 8, 1, 14}), Coverage({40}), Ligatures})}),
      Lookup(5, 0, {Laid({1u, U16({2, 1, 60, 63, 0}), 1u, Laid({1u, Rule})})}),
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
  // Of a context's glyphs only those with rules start it.
  using K = TLayoutLookup;
  ExpectLookups(Substitution(), false,
                {{K::Contextual, {50}}, {K::Contextual, {40}}, {K::Contextual, {60}}});
}

// Glyphs from 100 on are marks.
bool Plain(std::uint16_t Glyph) {
  return Glyph < 100;
}

// A chained context of coverages applying the lookups Applied at its first
// glyph.
TBytes ChainedCoverages(const std::vector<TBytes>& Back, const std::vector<TBytes>& Input,
                        const std::vector<TBytes>& Ahead, std::initializer_list<unsigned> Applied) {
  std::vector<TField> Fields{3u};
  for (const std::vector<TBytes>* Part : {&Back, &Input, &Ahead}) {
    Fields.push_back(unsigned(Part->size()));
    Fields.insert(Fields.end(), Part->begin(), Part->end());
  }
  Fields.push_back(unsigned(Applied.size()));
  for (unsigned Lookup : Applied)
    Fields.insert(Fields.end(), {0u, Lookup});
  return Laid(Fields);
}

TBytes Glyphs(std::initializer_list<unsigned> Of) {
  return Coverage(Of);
}

// A class definition of ranges: first, last, class.
TBytes Classes(std::initializer_list<unsigned> Ranges) {
  return Join({U16({2, unsigned(Ranges.size() / 3)}), U16(Ranges)});
}

TEST(FontLayoutTables, ContextRulesCountOnlyWhereTheirPairShapedAloneMayNotShowThem) {
  // Lookup 0 replaces one glyph, lookup 1 makes ligatures, lookup 2 is the
  // case's, lookup 3 replaces one glyph through an extension, lookup 4 too
  // but also makes ligatures; the case's starts are what counts against
  // glyphs.
  struct TCase {
    const char* Name;
    TBytes Lookup;
    std::vector<std::uint16_t> Starts;
    std::vector<std::uint16_t> StartsUnclassed; // every glyph may be plain
  };
  const TBytes Ten = Glyphs({10});
  // Rule sets of glyph rules: per start glyph, rules of backtrack, input
  // after the first, lookahead and applied lookups.
  const TBytes GlyphRules =
      Laid({1u, Glyphs({20, 21}), 2u, Laid({1u, U16({0, 1, 1, 22, 1, 0, 0})}),
            Laid({2u, U16({0, 1, 1, 22, 1, 0, 0}), U16({0, 1, 2, 22, 23, 1, 0, 0})})});
  const TBytes GlyphRulesToAMark =
      Laid({1u, Glyphs({24}), 1u, Laid({1u, U16({3, 1, 100, 25, 0, 0})})});
  // Like the substitution that drops the dot of i before marks above (class
  // 2 ahead), marks below first (class 4) or not: 30-31 start those, 32
  // rules of plain glyphs.
  const TBytes ClassRules =
      Laid({2u, Glyphs({30, 31, 32}), Classes({}), Classes({30, 31, 1, 32, 32, 2}),
            Classes({40, 40, 5, 100, 101, 2, 102, 102, 4}), 3u, 0u,
            Laid({3u, U16({0, 1, 1, 2, 1, 0, 0}), U16({0, 1, 2, 4, 2, 1, 0, 0}),
                  U16({0, 1, 3, 4, 4, 2, 1, 0, 0})}),
            Laid({1u, U16({0, 1, 2, 5, 0, 1, 0, 0})})});
  const TBytes UnchainedClassRules =
      Laid({2u, Glyphs({33, 34}), U16({1, 33, 2, 1, 2}), 3u, 0u, Laid({1u, U16({2, 1, 0, 0, 0})}),
            Laid({1u, U16({3, 1, 1, 1, 0, 0})})});
  const TBytes Extended = ChainedCoverages({}, {Ten}, {Glyphs({11}), Glyphs({12})}, {0});
  const TBytes MarkLigatures = Laid({1u, Glyphs({40, 41}), 2u, Laid({1u, U16({90, 3, 33, 34})}),
                                     Laid({1u, U16({91, 3, 100, 42})})});
  const TCase Cases[] = {
      {"one glyph ahead, replaced alone",
       Lookup(6, 0, {ChainedCoverages({}, {Ten}, {Glyphs({11})}, {0})}),
       {},
       {}},
      {"one glyph back", Lookup(6, 0, {ChainedCoverages({Glyphs({12})}, {Ten}, {}, {0})}), {}, {}},
      {"an input of two",
       Lookup(6, 0, {ChainedCoverages({}, {Ten, Glyphs({11})}, {}, {0})}),
       {},
       {}},
      {"two glyphs ahead",
       Lookup(6, 0, {ChainedCoverages({}, {Ten}, {Glyphs({11}), Glyphs({12})}, {0})}),
       {10},
       {10}},
      {"a glyph back and one ahead",
       Lookup(6, 0, {ChainedCoverages({Glyphs({12})}, {Ten}, {Glyphs({11})}, {0})}),
       {10},
       {10}},
      {"two ahead, the first a mark",
       Lookup(6, 0, {ChainedCoverages({}, {Ten}, {Glyphs({100, 101}), Glyphs({11})}, {0})}),
       {},
       {10}},
      {"two ahead, the first a mark or a plain glyph",
       Lookup(6, 0, {ChainedCoverages({}, {Ten}, {Glyphs({11, 100}), Glyphs({11})}, {0})}),
       {10},
       {10}},
      {"a ligature applied",
       Lookup(6, 0, {ChainedCoverages({}, {Ten}, {Glyphs({11})}, {1})}),
       {10},
       {10}},
      {"one ahead, replaced alone through an extension",
       Lookup(6, 0, {ChainedCoverages({}, {Ten}, {Glyphs({11})}, {3})}),
       {},
       {}},
      {"one ahead, an extension also making ligatures",
       Lookup(6, 0, {ChainedCoverages({}, {Ten}, {Glyphs({11})}, {4})}),
       {10},
       {10}},
      {"a lookup the table lacks",
       Lookup(6, 0, {ChainedCoverages({}, {Ten}, {Glyphs({11})}, {7})}),
       {10},
       {10}},
      {"skipping base glyphs",
       Lookup(6, 2, {ChainedCoverages({}, {Ten}, {Glyphs({11})}, {0})}),
       {10},
       {10}},
      {"unchained, three glyphs",
       Lookup(5, 0, {Laid({3u, 3u, 1u, Ten, Glyphs({11}), Glyphs({12}), 0u, 0u})}),
       {10},
       {10}},
      {"unchained, two glyphs",
       Lookup(5, 0, {Laid({3u, 2u, 1u, Ten, Glyphs({11}), 0u, 0u})}),
       {},
       {}},
      {"glyph rules: 20 reaches one ahead, 21 two", Lookup(6, 0, {GlyphRules}), {21}, {21}},
      {"glyph rules through a mark", Lookup(5, 0, {GlyphRulesToAMark}), {}, {24}},
      {"class rules through marks", Lookup(6, 0, {ClassRules}), {32}, {30, 31, 32}},
      {"unchained class rules", Lookup(5, 0, {UnchainedClassRules}), {34}, {34}},
      {"an extension", Lookup(7, 0, {Join({U16({1, 6, 0, 8}), Extended})}), {10}, {10}},
      {"ligatures of three, one through a mark", Lookup(4, 0, {MarkLigatures}), {40}, {40, 41}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TBytes Single = Join({U16({1, 6, 1}), Coverage({10})});
    const TBytes Ligature = Laid({1u, Glyphs({10}), 1u, Laid({1u, U16({92, 2, 11})})});
    const TBytes Bytes = Table(
        {Lookup(1, 0, {Single}), Lookup(4, 0, {Ligature}), Case.Lookup,
         Lookup(7, 0, {Join({U16({1, 1, 0, 8}), Single})}),
         Lookup(7, 0, {Join({U16({1, 1, 0, 8}), Single}), Join({U16({1, 4, 0, 8}), Ligature})})});
    for (const bool Classed : {true, false}) {
      const std::vector<TLayoutLookup> Read =
          ReadLayoutLookups(Bytes.data(), Bytes.size(), false, Classed ? Plain : nullptr);
      ASSERT_EQ(Read.size(), 5u);
      EXPECT_EQ(Read[2].Kind, TLayoutLookup::Contextual);
      EXPECT_EQ(Read[2].Starts, Classed ? Case.Starts : Case.StartsUnclassed) << Classed;
    }
  }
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
