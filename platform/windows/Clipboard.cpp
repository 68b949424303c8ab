#include "platform/windows/Clipboard.h"

#include <map>

#include "platform/rtl/StrUtils.h"
#include "platform/windows/BackEnd.h"
#include "platform/windows/WindowInternals.h"

namespace {

struct TClipboard {
  std::map<UINT, std::vector<Byte>> Data;
  String Text; // CF_TEXT and CF_UNICODETEXT both come from here
  bool HasText = false;
  HWND Owner = nullptr;
  bool Open = false;
  std::map<String, UINT> Formats;
  UINT NextFormat = 0xC000;
};

TClipboard& Board() {
  static TClipboard Instance;
  return Instance;
}

// The system clipboard of the back end wins when it has text.
void PullFromBackEnd() {
  if (auto Text = WindowBackEnd().ClipboardText()) {
    if (!Board().HasText || *Text != Board().Text) {
      Board().Data.clear();
      Board().Text = *Text;
      Board().HasText = true;
    }
  }
}

} // namespace

BOOL OpenClipboard(HWND Owner) {
  if (Board().Open) return 0;
  Board().Open = true;
  Board().Owner = Owner;
  return 1;
}

BOOL CloseClipboard() {
  if (!Board().Open) return 0;
  Board().Open = false;
  return 1;
}

BOOL EmptyClipboard() {
  // The back end's old text would otherwise come back and wipe what is set next.
  WindowBackEnd().ClipboardChanged(String());
  Board().Data.clear();
  Board().Text.clear();
  Board().HasText = false;
  return 1;
}

BOOL IsClipboardFormatAvailable(UINT Format) {
  PullFromBackEnd();
  if (Format == CF_TEXT || Format == CF_UNICODETEXT) return Board().HasText ? 1 : 0;
  return Board().Data.count(Format) ? 1 : 0;
}

UINT RegisterClipboardFormat(LPCSTR Name) {
  if (!Name || !*Name) return 0;
  auto& F = Board().Formats;
  const String Key = UpperCase(Name);
  auto Found = F.find(Key);
  if (Found != F.end()) return Found->second;
  return F[Key] = Board().NextFormat++;
}

HWND GetClipboardOwner() {
  return FindWindowRecord(Board().Owner) ? Board().Owner : nullptr;
}

BOOL SetClipboardText(const String& Text) {
  Board().Text = Text;
  Board().HasText = true;
  WindowBackEnd().ClipboardChanged(Text);
  return 1;
}

String GetClipboardText() {
  PullFromBackEnd();
  return Board().HasText ? Board().Text : String();
}

BOOL SetClipboardUnicodeText(const std::u16string& Text) {
  return SetClipboardText(UTF8Encode(Text));
}

std::u16string GetClipboardUnicodeText() {
  return UTF8Decode(GetClipboardText());
}

BOOL SetClipboardBytes(UINT Format, const std::vector<Byte>& Data) {
  if (Format == CF_TEXT) return SetClipboardText(String(Data.begin(), Data.end()));
  if (Format == 0 || Format == CF_UNICODETEXT) return 0;
  Board().Data[Format] = Data;
  return 1;
}

std::vector<Byte> GetClipboardBytes(UINT Format) {
  if (Format == CF_TEXT) {
    const String Text = GetClipboardText();
    return {Text.begin(), Text.end()};
  }
  auto Found = Board().Data.find(Format);
  return Found == Board().Data.end() ? std::vector<Byte>{} : Found->second;
}
