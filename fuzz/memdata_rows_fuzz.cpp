// fuzz-deps: memdata
// The memory table's stored-rows stream: rows loaded write a tab-separated
// file that reads back to the same rows.
#include "fuzz/MemDataFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzInitMemData();
  TFuzzTable Table;
  TMemoryStream Input;
  FuzzFill(Input, Data, Size);
  try {
    Table.Table->LoadPersistentStream(Input);
  } catch (const Exception&) {
    return 0;
  }
  FuzzCheckTextFileRoundTrip(Table);
  return 0;
}
