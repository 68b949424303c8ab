// fuzz-deps: platform_graphics
// A font's layout tables as any bytes: the first byte picks substitution,
// positioning or kerning, the rest is the table. Nothing read may lie past
// the bytes, and a lookup that moves glyphs only locally lists no glyphs
// where it starts.
#include "fuzz/FuzzSupport.h"
#include "platform/graphics/FontLayoutTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const uint8_t* Table = Data + 1;
  const size_t TableSize = Size - 1;
  switch (Data[0] % 3) {
  case 0:
  case 1:
    for (const TLayoutLookup& Lookup : ReadLayoutLookups(Table, TableSize, Data[0] % 3 == 1))
      FuzzCheck(Lookup.Kind == TLayoutLookup::Contextual || Lookup.Starts.empty(),
                "starts of a lookup that is not contextual");
    break;
  default:
    KerningTableIsPairwise(Table, TableSize);
  }
  return 0;
}
