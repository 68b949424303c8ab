// fuzz-deps: platform_graphics
// The JPEG reader (TJPEGImage).
#include "fuzz/PictureFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return FuzzPicture<TJPEGImage>(Data, Size, false);
}
