// fuzz-deps: platform_graphics
// The PNG reader (TPngImage).
#include "fuzz/PictureFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return FuzzPicture<TPngImage>(Data, Size, true);
}
