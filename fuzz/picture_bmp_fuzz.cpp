// fuzz-deps: platform_graphics
// The BMP reader (TBitmap).
#include "fuzz/PictureFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return FuzzPicture<TBitmap>(Data, Size, true);
}
