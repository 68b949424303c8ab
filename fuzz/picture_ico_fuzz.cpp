// fuzz-deps: platform_graphics
// The ICO reader (TIcon).
#include "fuzz/PictureFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return FuzzPicture<TIcon>(Data, Size, true);
}
