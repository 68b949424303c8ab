#include "platform/controls/Accelerators.h"

#include "platform/rtl/StrUtils.h"

bool IsAccelChar(TKeyChar Key, const String& Caption) {
  for (size_t I = 0; I + 1 < Caption.size(); ++I) {
    if (Caption[I] != '&') continue;
    if (Caption[I + 1] == '&') {
      ++I;
      continue;
    }
    const String Accel = Caption.substr(I + 1, Utf8CharLength(Caption, I + 1));
    return AnsiUpperCase(Accel) == AnsiUpperCase(Utf8EncodeChar(Key));
  }
  return false;
}
