#pragma once
// The tab control's wrapper of its Images: follows the list's changes and
// its destruction, draws an image for a tab on the tab's colour, and, while
// captions are turned by a quarter, keeps turned copies of the images so
// that images turn with them. A turned copy is kept per image and enabled
// state, and remade when the tab's colour differs from the one it was made on.

#include <array>
#include <memory>
#include <vector>

#include "pagecontrol/gwPCFwd.h"
#include "platform/classes/Events.h"
#include "platform/classes/Objects.h"
#include "platform/graphics/Colors.h"

class TBitmap;
class TChangeLink;
class TComponent;
class TCustomImageList;
class TgwCanvas;
class TgwFreeNotificator;

using TgwPCPrepareBitmapEvent = TEvent<void(TBitmap* Bitmap)>;

// One turned copy: the colour it was made on, and whether it is made.
struct TgwPCImageListRotatedImagesElement {
  TColor Color = clNone;
  std::unique_ptr<TBitmap> Bitmap;
  bool Valid = false;
};
// Per image of the base list: the copies for the enabled and the disabled look.
using TgwPCImageListRotatedImagesElementArray =
    std::vector<std::array<TgwPCImageListRotatedImagesElement, 2>>;

class TgwPCImageList : public TObject {
  GW_CLASS(TgwPCImageList, TObject)

public:
  explicit TgwPCImageList(TgwCustomTabControl* AControl);
  ~TgwPCImageList() override;

  TCustomImageList* BaseImages() const { return FBaseImages; }
  void SetBaseImages(TCustomImageList* Value);
  // 0 none, 1 a quarter turn anticlockwise, 2 clockwise (the text orientation).
  Integer ImageRotationAngle() const { return FImageRotationAngle; }
  // Rebuilds the cache and fires OnChange, also for the same angle.
  void SetImageRotationAngle(Integer Value);
  // The base list's size when both are positive, else 0 x 0.
  TSize ImageSize() const;
  // Width and height swapped while an angle is set.
  TSize RotatedImageSize() const;
  // A base list of a positive size holding images.
  bool HasImages() const;
  void Draw(TgwCanvas* Canvas, Integer X, Integer Y, Integer Index, TColor BackgroundColor,
            bool Enabled);

  // Of the cache (diagnostics and tests): how many copies were made so far.
  Integer RotatedImagesMade() const { return FRotatedImagesMade; }

  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)
  GW_EVENT_PROPERTY(TgwPCPrepareBitmapEvent, OnPrepareBitmap)

private:
  void BaseImagesChanged(TObject* Sender);
  void BaseImagesFreed(TComponent* AComponent);
  void RebuildCache();
  TBitmap* UpToDateRotatedImage(Integer Index, TColor BackgroundColor, bool Enabled);
  bool DrawsNatively() const;

  TgwCustomTabControl* FControl;
  TCustomImageList* FBaseImages = nullptr;
  std::unique_ptr<TChangeLink> FChangeLink;
  std::unique_ptr<TgwFreeNotificator> FFreeNotificator;
  Integer FImageRotationAngle = 0;
  TgwPCImageListRotatedImagesElementArray FRotatedImages;
  Integer FRotatedImagesMade = 0;
  TNotifyEvent FOnChange;
  TgwPCPrepareBitmapEvent FOnPrepareBitmap;
};
