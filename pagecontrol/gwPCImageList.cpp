#include "pagecontrol/gwPCImageList.h"

#include "core/gwBitmaps.h"
#include "core/gwCanvas.h"
#include "core/gwClasses.h"
#include "core/gwGraphics.h"
#include "pagecontrol/gwPC.h"
#include "pagecontrol/gwPCCustomPainter.h"
#include "pagecontrol/gwPCStrs.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageLists.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"

GW_DEFINE_CLASS(TgwPCImageList) {}

TgwPCImageList::TgwPCImageList(TgwCustomTabControl* AControl)
    : FControl(AControl), FChangeLink(std::make_unique<TChangeLink>()),
      FFreeNotificator(std::make_unique<TgwFreeNotificator>()) {
  FChangeLink->SetOnChange(TNotifyEvent(this, &TgwPCImageList::BaseImagesChanged));
  FFreeNotificator->OnFreeNotification =
      TgwFreeNotificationEvent(this, &TgwPCImageList::BaseImagesFreed);
}

TgwPCImageList::~TgwPCImageList() {
  if (FBaseImages) {
    FBaseImages->RemoveFreeNotification(FFreeNotificator.get());
    FBaseImages->UnRegisterChanges(FChangeLink.get());
  }
}

void TgwPCImageList::SetBaseImages(TCustomImageList* Value) {
  gwAssignImageListField(Value, FBaseImages, FChangeLink.get(), FFreeNotificator.get());
}

void TgwPCImageList::BaseImagesFreed(TComponent* AComponent) {
  if (AComponent == FBaseImages) SetBaseImages(nullptr);
}

void TgwPCImageList::BaseImagesChanged(TObject*) {
  RebuildCache();
  if (FOnChange) FOnChange(this);
}

void TgwPCImageList::SetImageRotationAngle(Integer Value) {
  FImageRotationAngle = Value;
  RebuildCache();
  if (FOnChange) FOnChange(this);
}

void TgwPCImageList::RebuildCache() {
  FRotatedImages.clear();
  if (FImageRotationAngle == 0 || !HasImages()) return;
  FRotatedImages.resize(size_t(FBaseImages->Count()));
}

TSize TgwPCImageList::ImageSize() const {
  if (!FBaseImages || FBaseImages->Width() <= 0 || FBaseImages->Height() <= 0) return TSize();
  return TSize{FBaseImages->Width(), FBaseImages->Height()};
}

TSize TgwPCImageList::RotatedImageSize() const {
  const TSize Size = ImageSize();
  return FImageRotationAngle == 0 ? Size : TSize{Size.cy, Size.cx};
}

bool TgwPCImageList::HasImages() const {
  return ImageSize().cx > 0 && FBaseImages->Count() > 0;
}

bool TgwPCImageList::DrawsNatively() const {
  return FControl->Painter() && FControl->Painter()->IsNative();
}

TBitmap* TgwPCImageList::UpToDateRotatedImage(Integer Index, TColor BackgroundColor, bool Enabled) {
  TgwPCImageListRotatedImagesElement& Element = FRotatedImages[size_t(Index)][Enabled ? 0 : 1];
  if (Element.Valid && Element.Color == BackgroundColor) return Element.Bitmap.get();
  Element.Color = BackgroundColor;
  Element.Valid = true;
  if (!Element.Bitmap) Element.Bitmap.reset(gwCreateBitmap(0, 0, pf32bit));
  TBitmap* Bitmap = Element.Bitmap.get();
  Bitmap->SetSize(FBaseImages->Width(), FBaseImages->Height());
  Bitmap->Canvas()->Brush()->SetColor(BackgroundColor);
  Bitmap->Canvas()->Brush()->SetStyle(bsSolid);
  Bitmap->Canvas()->FillRect(TRect{0, 0, Bitmap->Width(), Bitmap->Height()});
  if (DrawsNatively()) {
    Bitmap->SetTransparentColor(BackgroundColor);
    Bitmap->SetTransparentMode(tmFixed);
  }
  if (FOnPrepareBitmap) FOnPrepareBitmap(Bitmap);
  FBaseImages->Draw(Bitmap->Canvas(), 0, 0, Index, Enabled);
  gwTurnBitmapPixels(Bitmap, FImageRotationAngle, false);
  ++FRotatedImagesMade;
  return Bitmap;
}

void TgwPCImageList::Draw(TgwCanvas* Canvas, Integer X, Integer Y, Integer Index,
                          TColor BackgroundColor, bool Enabled) {
  if (!HasImages())
    throw Exception("TgwPCImageList.Draw: " + LoadResString(&sgwPCBaseImagesNotAssigned));
  const Integer Count = FBaseImages->Count();
  if (Index < 0 || Index >= Count)
    throw Exception("TgwPCImageList.Draw: " +
                    Format(LoadResString(&sgwPCImageIndexOutOfBounds), {Index, Count - 1}));
  if (FImageRotationAngle != 0) {
    if (FRotatedImages.size() != size_t(Count)) RebuildCache();
    Canvas->DrawGraphicAt(X, Y, UpToDateRotatedImage(Index, BackgroundColor, Enabled));
    return;
  }
  if (DrawsNatively()) {
    FBaseImages->Draw(Canvas->PlatformCanvas(), X, Y, Index, Enabled);
    return;
  }
  std::unique_ptr<TBitmap> Bitmap(
      gwCreateBitmap(FBaseImages->Width(), FBaseImages->Height(), pf32bit));
  TCanvas* Target = Bitmap->Canvas();
  TCanvas* Source = Canvas->PlatformCanvas();
  Target->Font()->Assign(Source->Font());
  Target->Pen()->Assign(Source->Pen());
  Target->Brush()->Assign(Source->Brush());
  Target->Brush()->SetColor(BackgroundColor);
  Target->Brush()->SetStyle(bsSolid);
  Target->FillRect(TRect{0, 0, Bitmap->Width(), Bitmap->Height()});
  if (FOnPrepareBitmap) FOnPrepareBitmap(Bitmap.get());
  FBaseImages->Draw(Target, 0, 0, Index, Enabled);
  Canvas->DrawGraphicAt(X, Y, Bitmap.get());
}
