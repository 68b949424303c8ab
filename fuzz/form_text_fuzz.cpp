// fuzz-deps: platform_db
// Text form descriptions: text that converts to binary converts back to text
// that gives the same binary, and text that reads into objects writes back
// a description reading to the same objects.
#include "fuzz/FormFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzRegisterFormClasses();
  const String Text = FuzzText(Data, Size);
  String Binary;
  try {
    Binary = FuzzTextToBinary(Text);
  } catch (const Exception&) {
    return 0;
  }
  const String Back = FuzzBinaryToText(Binary);
  FuzzCheck(FuzzTextToBinary(Back) == Binary, "text converts back to the same binary");
  TComponent* Read = nullptr;
  try {
    Read = ReadComponentFromText(Text, nullptr);
  } catch (const Exception&) {
    return 0;
  }
  FuzzCheckObjectsRoundTrip(Read);
  return 0;
}
