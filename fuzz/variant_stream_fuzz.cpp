// fuzz-deps: data
// The variant value stream: a value read writes bytes that read back to a
// value writing the same bytes.
#include "data/gwVariants.h"
#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMemoryStream Input;
  FuzzFill(Input, Data, Size);
  Variant Value;
  try {
    Value = gwReadVariantValue(&Input);
  } catch (const Exception&) {
    return 0;
  }
  TMemoryStream Written;
  try {
    gwWriteVariantValue(&Written, Value);
  } catch (const EWriteError&) {
    return 0; // a value with no stream form is refused whole
  }
  Written.SetPosition(0);
  const Variant Back = gwReadVariantValue(&Written);
  FuzzCheck(Written.Position() == Written.Size(), "the whole value read back");
  TMemoryStream Again;
  gwWriteVariantValue(&Again, Back);
  FuzzCheck(FuzzStreamBytes(Again) == FuzzStreamBytes(Written), "same bytes written again");
  return 0;
}
