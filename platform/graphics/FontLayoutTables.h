#pragma once
// Which glyphs of a font are shaped pairwise: a text of such glyphs comes out
// of the shaper as each glyph alone, with the advance and offset of each
// glyph adjusted by the glyph after it and by nothing else. That holds for a
// glyph that is no mark, ligature or component, where no substitution of the
// shaper's default features can start, and where no positioning can start
// other than single adjustments and pair adjustments moving the first glyph
// of the pair. A contextual rule does not count against the glyph it starts
// at when it can never match a text of such glyphs (a glyph it needs is a
// mark), or when it reaches that glyph and one neighbour only and replaces or
// moves single glyphs: then it shows when that pair is shaped alone, which
// the pairwise way checks. Whatever the tables do not show plainly counts
// against the glyph.

#include <cstddef>
#include <cstdint>
#include <functional>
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

// Whether a glyph may stand in a text shaped pairwise (it is no mark,
// ligature or component); none counts every glyph as one that may.
using TPlainGlyphTest = std::function<bool(std::uint16_t)>;

// The lookups of a substitution ('GSUB') or positioning ('GPOS') table, in
// order; empty for bytes that are no such table. A contextual lookup starts
// only at the glyphs of its rules that may change a text of plain glyphs
// otherwise than its pairs show.
std::vector<TLayoutLookup> ReadLayoutLookups(const std::uint8_t* Data, std::size_t Size,
                                             bool Positioning,
                                             const TPlainGlyphTest& Plain = nullptr);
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
  hb_set_t* FCharacterGlyphs = nullptr;

  // No mark, ligature or component by the font's classes.
  bool IsPlain(std::uint32_t Glyph) const;
  // The glyphs characters other than marks map to, made when first asked.
  hb_set_t* CharacterGlyphs();
  void ExcludeStartsOf(std::uint32_t Table, const std::vector<std::uint32_t>& Features);
  void CollectLookups(std::uint32_t Table, const std::vector<std::uint32_t>& Features,
                      hb_set_t* Lookups) const;
  void ExcludeGlyphsOf(std::uint32_t Table, unsigned Lookup);
};
