// fuzz-deps: memdata
// The memory table's tab-separated file: rows read from a file write a file
// that reads back to the same rows.
#include <fstream>

#include "fuzz/MemDataFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzInitMemData();
  TFuzzFile Input("input");
  std::ofstream(Input.Name, std::ios::binary)
      .write(reinterpret_cast<const char*>(Data), std::streamsize(Size));
  TFuzzTable Table;
  try {
    Table.Table->ReadTextFile(Input.Name);
  } catch (const Exception&) {
    return 0;
  }
  FuzzCheckTextFileRoundTrip(Table);
  return 0;
}
