#include "platform/rtl/ResStrings.h"

String LoadResString(PResStringRec ResStringRec) {
  if (ResStringRec == nullptr || ResStringRec->Module == nullptr) return String();
  const TResStringTable& Table = *ResStringRec->Module;
  // Tables hold a few hundred entries at most: a scan is cheap enough.
  for (std::size_t I = 0; I < Table.Count; ++I)
    if (Table.Entries[I].Identifier == ResStringRec->Identifier) return Table.Entries[I].Text;
  return String();
}
