#pragma once
// Which glyphs of a font are shaped pairwise: a text of such glyphs comes out
// of the shaper as each glyph alone, with the advance and offset of each
// glyph adjusted by the glyph after it and by nothing else. That holds for a
// glyph that is no mark, ligature or component, where no substitution of the
// shaper's default features can start, and where no positioning can start
// other than single adjustments and pair adjustments moving the first glyph
// of the pair. Whatever the tables do not show plainly counts against the
// glyph.

#include <cstddef>
#include <cstdint>
#include <vector>

struct hb_face_t;
struct hb_set_t;

struct TLayoutLookup {
  enum TKind : std::uint8_t {
    Unknown,    // could not be read
    Local,      // moves a glyph by itself or by the glyph after it alone
    Contextual, // anything else, starting only at the glyphs of Starts
  };
  TKind Kind = Unknown;
  std::vector<std::uint16_t> Starts;
};

// The lookups of a substitution ('GSUB') or positioning ('GPOS') table, in
// order; empty for bytes that are no such table.
std::vector<TLayoutLookup> ReadLayoutLookups(const std::uint8_t* Data, std::size_t Size,
                                             bool Positioning);
// True when a kerning table ('kern') only adjusts pairs (its subtables are
// all pair lists or class pairs); false for anything else, state machines
// included.
bool KerningTableIsPairwise(const std::uint8_t* Data, std::size_t Size);

class TPairwiseGlyphs {
public:
  // ExtraFeatures: features the font asks for beyond the shaper's defaults.
  TPairwiseGlyphs(hb_face_t* Face, const std::vector<std::uint32_t>& ExtraFeatures);
  ~TPairwiseGlyphs();
  TPairwiseGlyphs(const TPairwiseGlyphs&) = delete;
  TPairwiseGlyphs& operator=(const TPairwiseGlyphs&) = delete;

  bool Has(std::uint32_t Glyph) const;

private:
  hb_face_t* FFace;
  hb_set_t* FExcluded;
  bool FUsable = true;
  bool FClassified = false; // the font classes its glyphs

  void ExcludeStartsOf(std::uint32_t Table, const std::vector<std::uint32_t>& Features);
  void CollectLookups(std::uint32_t Table, const std::vector<std::uint32_t>& Features,
                      hb_set_t* Lookups) const;
  void ExcludeGlyphsOf(std::uint32_t Table, unsigned Lookup);
};
