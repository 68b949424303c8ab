// fuzz-deps: platform_graphics
// A font's layout tables as any bytes: the first byte picks substitution,
// positioning or kerning, the rest is the table. Nothing read may lie past
// the bytes, a lookup that moves glyphs only locally lists no glyphs where
// it starts, and telling marks apart never adds a start.
#include "fuzz/FuzzSupport.h"
#include "platform/graphics/FontLayoutTables.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const uint8_t* Table = Data + 1;
  const size_t TableSize = Size - 1;
  switch (Data[0] % 3) {
  case 0:
  case 1: {
    const bool Positioning = Data[0] % 3 == 1;
    const auto All = ReadLayoutLookups(Table, TableSize, Positioning);
    for (const TLayoutLookup& Lookup : All)
      FuzzCheck(Lookup.Kind == TLayoutLookup::Contextual || Lookup.Starts.empty(),
                "starts of a lookup that is not contextual");
    // Every third glyph a mark.
    const auto Classed = ReadLayoutLookups(Table, TableSize, Positioning,
                                           [](std::uint16_t Glyph) { return Glyph % 3 != 0; });
    FuzzCheck(Classed.size() == All.size(), "lookups counted apart by their marks");
    for (std::size_t I = 0; I < Classed.size() && I < All.size(); ++I)
      if (Classed[I].Kind == TLayoutLookup::Contextual && All[I].Kind == TLayoutLookup::Contextual)
        for (std::uint16_t Glyph : Classed[I].Starts)
          FuzzCheck(std::find(All[I].Starts.begin(), All[I].Starts.end(), Glyph) !=
                        All[I].Starts.end(),
                    "a start only once marks are told apart");
    break;
  }
  default:
    KerningTableIsPairwise(Table, TableSize);
  }
  return 0;
}
