#include "platform/controls/Clipbrd.h"

#include <memory>

#include "platform/classes/TypInfo.h"
#include "platform/windows/Clipboard.h"

GW_DEFINE_CLASS(TClipboard) {}

String TClipboard::AsText() const {
  return GetClipboardText();
}

void TClipboard::SetAsText(const String& Value) {
  Open();
  Clear();
  SetClipboardText(Value);
  Close();
}

bool TClipboard::HasFormat(UINT Format) const {
  return IsClipboardFormatAvailable(Format) != 0;
}

void TClipboard::Clear() {
  // Inside Open..Close the board is emptied once, so several formats can be set.
  if (FOpenRefCount > 1 && FEmptied) return;
  EmptyClipboard();
  FEmptied = true;
}

void TClipboard::Open() {
  if (FOpenRefCount++ == 0) {
    OpenClipboard(nullptr);
    FEmptied = false;
  }
}

void TClipboard::Close() {
  if (FOpenRefCount == 0) return;
  if (--FOpenRefCount == 0) CloseClipboard();
}

std::vector<Byte> TClipboard::GetAsBytes(UINT Format) const {
  return GetClipboardBytes(Format);
}

void TClipboard::SetAsBytes(UINT Format, const std::vector<Byte>& Data) {
  Open();
  Clear();
  SetClipboardBytes(Format, Data);
  Close();
}

TClipboard* Clipboard() {
  static const std::unique_ptr<TClipboard> Instance = std::make_unique<TClipboard>();
  return Instance.get();
}
