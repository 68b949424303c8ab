#include "platform/controls/Clipbrd.h"

#include <memory>

#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Metafiles.h"
#include "platform/graphics/Pictures.h"
#include "platform/rtl/Streams.h"
#include "platform/windows/Clipboard.h"

GW_DEFINE_CLASS(TClipboard) {}

const UINT CF_PICTURE = RegisterClipboardFormat("Picture");

namespace {

std::vector<Byte> GraphicBytes(TGraphic* Graphic) {
  TMemoryStream Stream;
  Graphic->SaveToStream(&Stream);
  const auto* Data = static_cast<const Byte*>(Stream.Memory());
  return {Data, Data + Stream.Size()};
}

// The graphic's reader checks the outside bytes and raises EInvalidGraphic.
template <typename TTarget> void LoadBytes(TTarget* Target, const std::vector<Byte>& Data) {
  TMemoryStream Stream;
  Stream.Write(Data.data(), static_cast<Integer>(Data.size()));
  Stream.Seek(0, soBeginning);
  Target->LoadFromStream(&Stream);
}

} // namespace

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
  if (Format == CF_PICTURE &&
      (IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_METAFILEPICT)))
    return true;
  return IsClipboardFormatAvailable(Format) != 0;
}

void TClipboard::Assign(TPersistent* Source) {
  auto* Graphic = dynamic_cast<TGraphic*>(Source);
  if (auto* Picture = dynamic_cast<TPicture*>(Source)) Graphic = Picture->Graphic();
  if (!Graphic) {
    inherited::Assign(Source);
    return;
  }
  const UINT Format = dynamic_cast<TBitmap*>(Graphic)     ? CF_BITMAP
                      : dynamic_cast<TMetafile*>(Graphic) ? CF_METAFILEPICT
                                                          : CF_PICTURE;
  SetAsBytes(Format, GraphicBytes(Graphic));
}

void TClipboard::AssignTo(TPersistent* Dest) {
  const bool HasBitmap = HasFormat(CF_BITMAP);
  if (auto* Bitmap = dynamic_cast<TBitmap*>(Dest); Bitmap && HasBitmap) {
    LoadBytes(Bitmap, GetAsBytes(CF_BITMAP));
    return;
  }
  if (auto* Picture = dynamic_cast<TPicture*>(Dest)) {
    if (HasBitmap) {
      TBitmap Bitmap;
      LoadBytes(&Bitmap, GetAsBytes(CF_BITMAP));
      Picture->SetGraphic(&Bitmap);
      return;
    }
    if (IsClipboardFormatAvailable(CF_PICTURE)) {
      LoadBytes(Picture, GetAsBytes(CF_PICTURE));
      return;
    }
    if (IsClipboardFormatAvailable(CF_METAFILEPICT)) {
      TMetafile Metafile;
      LoadBytes(&Metafile, GetAsBytes(CF_METAFILEPICT));
      Picture->SetGraphic(&Metafile);
      return;
    }
  }
  inherited::AssignTo(Dest);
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
