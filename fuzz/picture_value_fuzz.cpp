// fuzz-deps: editors
// Stored picture values: read with every listed graphic class (and with
// none), as they are and behind the 8-byte header. A value no reader takes
// leaves an empty picture; one that is read saves to a value that reads
// back to the same size and saves the same again.
#include <vector>

#include "editors/gwImage.h"
#include "fuzz/FuzzSupport.h"
#include "platform/graphics/Bitmaps.h"

namespace {

String Framed(const String& Bytes) {
  const auto Length = std::uint32_t(Bytes.size());
  String Value{'\1',
               '\0',
               '\0',
               '\1',
               char(Length & 0xFF),
               char(Length >> 8 & 0xFF),
               char(Length >> 16 & 0xFF),
               char(Length >> 24 & 0xFF)};
  return Value + Bytes;
}

bool IsEmpty(TPicture& Picture) {
  return !Picture.Graphic() || Picture.Graphic()->Empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const String Bytes = FuzzText(Data, Size);
  std::vector<TGraphicClass> Classes = gwGraphicClasses();
  Classes.push_back(nullptr);
  for (const TGraphicClass& Class : Classes)
    for (const String& Value : {Bytes, Framed(Bytes)}) {
      TPicture Picture;
      // What was shown before never survives a value.
      Picture.Bitmap()->SetSize(2, 2);
      gwLoadPictureFromValue(&Picture, Class, Value);
      const String Saved = gwPictureToValue(&Picture);
      if (Saved.empty()) {
        FuzzCheck(IsEmpty(Picture), "an unreadable value shows no picture");
        continue;
      }
      TPicture Again;
      gwLoadPictureFromValue(&Again, Class, Saved);
      FuzzCheck(Again.Width() == Picture.Width() && Again.Height() == Picture.Height(),
                "same size");
      FuzzCheck(gwPictureToValue(&Again) == Saved, "the saved value saves the same");
    }
  return 0;
}
