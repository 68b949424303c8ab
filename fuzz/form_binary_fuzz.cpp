// fuzz-deps: platform_db
// Binary form descriptions: a stream that converts to text gives text that
// converts to a stream with the same text, and a stream that reads into
// objects writes back a description reading to the same objects.
#include "fuzz/FormFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzRegisterFormClasses();
  const String Binary = FuzzText(Data, Size);
  String Text;
  bool Converted = true;
  try {
    Text = FuzzBinaryToText(Binary);
  } catch (const Exception&) {
    Converted = false;
  }
  if (Converted)
    FuzzCheck(FuzzBinaryToText(FuzzTextToBinary(Text)) == Text,
              "binary converts to text that converts back the same");
  TComponent* Read = nullptr;
  try {
    Read = FuzzReadBinary(Binary);
  } catch (const Exception&) {
    return 0;
  }
  FuzzCheckObjectsRoundTrip(Read);
  return 0;
}
