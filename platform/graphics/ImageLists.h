#pragma once
// Image lists: images of one size kept side by side in a 32-bit bitmap (four
// per row) with a monochrome mask (1 = transparent), drawn in the platform's
// styles; and TCustomImageList / TImageList, the components over them.

#include <vector>

#include "platform/classes/Components.h"
#include "platform/graphics/Bitmaps.h"

struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLORDDB = 0x00FE;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_MASK = 0x0010;
constexpr UINT ILD_IMAGE = 0x0020;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_BLEND = ILD_BLEND50;

constexpr UINT ILS_NORMAL = 0x0000;
constexpr UINT ILS_SATURATE = 0x0004;

constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct IMAGEINFO {
  HBITMAP hbmImage = nullptr; // the list's own bitmaps: read, never delete
  HBITMAP hbmMask = nullptr;  // null for lists without ILC_MASK
  Integer Unused1 = 0;
  Integer Unused2 = 0;
  RECT rcImage;
};

struct IMAGELISTDRAWPARAMS {
  DWORD cbSize = sizeof(IMAGELISTDRAWPARAMS);
  HIMAGELIST himl = nullptr;
  Integer i = 0;
  HDC hdcDst = nullptr;
  Integer x = 0;
  Integer y = 0;
  Integer cx = 0; // 0: the image's width
  Integer cy = 0;
  Integer xBitmap = 0; // offset inside the image
  Integer yBitmap = 0;
  COLORREF rgbBk = CLR_DEFAULT;
  COLORREF rgbFg = CLR_DEFAULT;
  UINT fStyle = ILD_NORMAL;
  DWORD dwRop = SRCCOPY;
  DWORD fState = ILS_NORMAL;
  DWORD Frame = 0;
  COLORREF crEffect = 0;
};

// Null for sizes below 1 or beyond 4096.
HIMAGELIST ImageList_Create(Integer Width, Integer Height, UINT Flags, Integer Initial,
                            Integer Grow);
BOOL ImageList_Destroy(HIMAGELIST List);
// Adds as many images as Image is wide (in widths of the list; at least
// one). The mask (monochrome, 1 = transparent) may be null: opaque images.
// Returns the index of the first, -1 on failure.
Integer ImageList_Add(HIMAGELIST List, HBITMAP Image, HBITMAP Mask);
// The mask is made from the pixels of MaskColor, which are stored black.
Integer ImageList_AddMasked(HIMAGELIST List, HBITMAP Image, COLORREF MaskColor);
BOOL ImageList_Replace(HIMAGELIST List, Integer Index, HBITMAP Image, HBITMAP Mask);
// Index -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST List, Integer Index);
Integer ImageList_GetImageCount(HIMAGELIST List);
BOOL ImageList_SetImageCount(HIMAGELIST List, UINT Count);
BOOL ImageList_GetIconSize(HIMAGELIST List, Integer* Width, Integer* Height);
// Changing the size removes every image.
BOOL ImageList_SetIconSize(HIMAGELIST List, Integer Width, Integer Height);
COLORREF ImageList_SetBkColor(HIMAGELIST List, COLORREF Color);
COLORREF ImageList_GetBkColor(HIMAGELIST List);
BOOL ImageList_GetImageInfo(HIMAGELIST List, Integer Index, IMAGEINFO* Info);
HIMAGELIST ImageList_Duplicate(HIMAGELIST List);
BOOL ImageList_Copy(HIMAGELIST Dest, Integer DestIndex, HIMAGELIST Source, Integer SourceIndex,
                    UINT Flags);

// ILD_NORMAL: through the mask when the background colour (the list's for
// CLR_DEFAULT) is CLR_NONE, else on that colour; ILD_TRANSPARENT: always
// through the mask; ILD_MASK: the mask alone (black where the image is,
// white elsewhere); ILD_IMAGE: the image ignoring the mask; ILD_BLEND25 /
// ILD_BLEND50: the image mixed 25 % / 50 % with the foreground colour
// (CLR_DEFAULT: the highlight colour). Images with alpha blend by it.
BOOL ImageList_Draw(HIMAGELIST List, Integer Index, HDC DC, Integer X, Integer Y, UINT Style);
BOOL ImageList_DrawEx(HIMAGELIST List, Integer Index, HDC DC, Integer X, Integer Y, Integer Width,
                      Integer Height, COLORREF Background, COLORREF Foreground, UINT Style);
// ILS_SATURATE draws the image in grey.
BOOL ImageList_DrawIndirect(const IMAGELISTDRAWPARAMS* Params);
// Live image lists (leak checks).
std::size_t ImageListCount();

GW_ENUM(TDrawingStyle, dsFocus, dsSelected, dsNormal, dsTransparent);
GW_ENUM(TImageType, itImage, itMask);

class TCustomImageList;

// One user's subscription to an image list's changes: the list calls Change
// of every registered link, whose OnChange hears it with the list as Sender.
// A link freed first unregisters itself; a list freed first forgets its links.
class TChangeLink : public TObject {
  GW_CLASS(TChangeLink, TObject)

public:
  TChangeLink() = default;
  ~TChangeLink() override;

  TCustomImageList* Sender() const { return FSender; }
  void SetSender(TCustomImageList* Value) { FSender = Value; }
  virtual void Change();

  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)

private:
  TCustomImageList* FSender = nullptr;
  TNotifyEvent FOnChange;
};

class TCustomImageList : public TComponent {
  GW_CLASS(TCustomImageList, TComponent)

public:
  explicit TCustomImageList(TComponent* AOwner);
  TCustomImageList(Integer AWidth, Integer AHeight);
  ~TCustomImageList() override;

  void Assign(TPersistent* Source) override;

  HIMAGELIST Handle();
  // Adopts Value (owned unless ShareImages).
  void SetHandle(HIMAGELIST Value);
  bool HandleAllocated() const { return FHandle != nullptr; }

  Integer Count();
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value) { SetSize(Value, FHeight); }
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value) { SetSize(FWidth, Value); }
  // Clears the list when the size changes.
  void SetSize(Integer AWidth, Integer AHeight);
  Integer AllocBy() const { return FAllocBy; }
  void SetAllocBy(Integer Value) { FAllocBy = Value; }
  TColor BkColor() const { return FBkColor; }
  void SetBkColor(TColor Value);
  TColor BlendColor() const { return FBlendColor; }
  void SetBlendColor(TColor Value) { FBlendColor = Value; }
  TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
  void SetDrawingStyle(TDrawingStyle Value);
  TImageType ImageType() const { return FImageType; }
  void SetImageType(TImageType Value);
  bool Masked() const { return FMasked; }
  void SetMasked(bool Value);
  bool ShareImages() const { return FShareImages; }
  void SetShareImages(bool Value) { FShareImages = Value; }

  // The images are copied; Mask may be null. Index of the first added.
  Integer Add(TBitmap* Image, TBitmap* Mask);
  Integer AddMasked(TBitmap* Image, TColor MaskColor);
  // Index out of range: EInvalidOperation "Invalid image list index".
  void Replace(Integer Index, TBitmap* Image, TBitmap* Mask);
  void ReplaceMasked(Integer Index, TBitmap* NewImage, TColor MaskColor);
  void Delete(Integer Index);
  void Clear();
  // The image on Image's canvas (Image takes the list's size, pf32bit).
  bool GetBitmap(Integer Index, TBitmap* Image);

  // The link's Sender becomes this list; every change then calls its Change.
  void RegisterChanges(TChangeLink* Value);
  // Nothing for a link that is not registered.
  void UnRegisterChanges(TChangeLink* Value);

  // Draws in the list's DrawingStyle and ImageType; disabled images have the
  // platform's embossed look (highlight one pixel right and down, shadow).
  void Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, bool Enabled = true);
  void Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, TDrawingStyle ADrawingStyle,
            TImageType AImageType, bool Enabled = true);

  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)

protected:
  virtual void DoDraw(Integer Index, TCanvas* Canvas, Integer X, Integer Y, UINT Style,
                      bool Enabled);
  // Tells the change links, then OnChange.
  virtual void Change();
  // Creates the handle from Width, Height and Masked (ILC_COLOR32); called
  // on the first use of the handle.
  virtual void Initialize();

private:
  HIMAGELIST FHandle = nullptr;
  Integer FWidth = 16;
  Integer FHeight = 16;
  Integer FAllocBy = 4;
  TColor FBkColor = clNone;
  TColor FBlendColor = clNone;
  TDrawingStyle FDrawingStyle = dsNormal;
  TImageType FImageType = itImage;
  bool FMasked = true;
  bool FShareImages = false;
  std::vector<TChangeLink*> FChangeLinks;
  TNotifyEvent FOnChange;

  void FreeHandle();
  void CheckIndex(Integer Index);
};

// The platform places drag images here; we only keep the class in the chain.
class TDragImageList : public TCustomImageList {
  GW_CLASS(TDragImageList, TCustomImageList)

public:
  using TCustomImageList::TCustomImageList;
};

class TImageList : public TDragImageList {
  GW_CLASS(TImageList, TDragImageList)

public:
  using TDragImageList::TDragImageList;
};
