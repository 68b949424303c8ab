#include "platform/graphics/ImageLists.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/classes/TypInfo.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiInternals.h"
#include "platform/graphics/GraphicsConsts.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/Listeners.h"

// ---- The image-list objects ----

namespace {

constexpr Integer Columns = 4;
constexpr Integer MaxImageSize = 4096;
constexpr Integer MaxImages = 1 << 16;

struct TImageListObject {
  Integer Width = 0;
  Integer Height = 0;
  UINT Flags = 0;
  Integer Grow = 4;
  Integer Count = 0;
  Integer Rows = 0; // rows of cells allocated
  HBITMAP Image = nullptr;
  HBITMAP Mask = nullptr;
  std::vector<bool> HasAlpha; // per image
  COLORREF BkColor = CLR_NONE;

  ~TImageListObject() {
    if (Image) DeleteObject(Image);
    if (Mask) DeleteObject(Mask);
  }
  bool Masked() const { return (Flags & ILC_MASK) != 0; }
  TRect Cell(Integer Index) const {
    return Bounds((Index % Columns) * Width, (Index / Columns) * Height, Width, Height);
  }
  TSurface* ImageSurface() const { return LookupBitmap(Image)->Surface.get(); }
  TSurface* MaskSurface() const { return Mask ? LookupBitmap(Mask)->Surface.get() : nullptr; }
};

std::map<HIMAGELIST, std::unique_ptr<TImageListObject>>& Lists() {
  static std::map<HIMAGELIST, std::unique_ptr<TImageListObject>> Table;
  return Table;
}

TImageListObject* Find(HIMAGELIST List) {
  auto Found = Lists().find(List);
  return Found == Lists().end() ? nullptr : Found->second.get();
}

void CopyPixels(const TSurface& From, TRect FromRect, TSurface& To, TPoint ToPoint) {
  std::vector<std::uint32_t> Row(std::size_t(std::max(0, FromRect.Width())));
  for (Integer Y = 0; Y < FromRect.Height(); ++Y) {
    From.ReadSpan(FromRect.Left, FromRect.Top + Y, FromRect.Width(), Row.data());
    To.WriteSpan(ToPoint.X, ToPoint.Y + Y, FromRect.Width(), Row.data());
  }
}

// Makes room for Count images.
bool Reserve(TImageListObject& L, Integer Count) {
  if (Count > MaxImages) return false;
  const Integer RowsNeeded = std::max(1, (Count + Columns - 1) / Columns);
  if (RowsNeeded <= L.Rows) return true;
  const Integer Rows = std::max(RowsNeeded, L.Rows + std::max(1, (L.Grow + Columns - 1) / Columns));
  HBITMAP Image = CreateTopDownDib(L.Width * Columns, L.Height * Rows, 32);
  HBITMAP Mask = L.Masked() ? CreateTopDownDib(L.Width * Columns, L.Height * Rows, 1) : nullptr;
  if (!Image || (L.Masked() && !Mask)) {
    if (Image) DeleteObject(Image);
    if (Mask) DeleteObject(Mask);
    return false;
  }
  if (L.Image) {
    const TRect Old{0, 0, L.Width * Columns, L.Height * L.Rows};
    CopyPixels(*L.ImageSurface(), Old, *LookupBitmap(Image)->Surface, {0, 0});
    if (Mask) CopyPixels(*L.MaskSurface(), Old, *LookupBitmap(Mask)->Surface, {0, 0});
    DeleteObject(L.Image);
    if (L.Mask) DeleteObject(L.Mask);
  }
  L.Image = Image;
  L.Mask = Mask;
  L.Rows = Rows;
  return true;
}

bool HasSomeAlpha(const TSurface& S, const TRect& R) {
  std::vector<std::uint32_t> Row(std::size_t(R.Width()));
  for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
    S.ReadSpan(R.Left, Y, R.Width(), Row.data());
    for (std::uint32_t P : Row)
      if (P >> 24) return true;
  }
  return false;
}

// Writes image Index from column Part of Image (and Mask); without a mask
// the image is opaque, and with MaskColor its pixels of that colour become
// transparent (and black).
void StoreImage(TImageListObject& L, Integer Index, const TSurface& Image, Integer Part,
                const TSurface* Mask, const COLORREF* MaskColor) {
  const TRect Cell = L.Cell(Index);
  const Integer W = std::min(L.Width, Image.Width() - Part * L.Width);
  const Integer H = std::min(L.Height, Image.Height());
  TSurface& To = *L.ImageSurface();
  TSurface* ToMask = L.MaskSurface();
  for (Integer Y = 0; Y < L.Height; ++Y) {
    To.FillSpan(Cell.Left, Cell.Top + Y, L.Width, 0);
    if (ToMask) ToMask->FillSpan(Cell.Left, Cell.Top + Y, L.Width, 0);
  }
  if (W > 0 && H > 0) {
    CopyPixels(Image, Bounds(Part * L.Width, 0, W, H), To, Cell.TopLeft());
    if (ToMask && Mask)
      CopyPixels(*Mask,
                 Bounds(Part * L.Width, 0, std::min(W, Mask->Width() - Part * L.Width),
                        std::min(H, Mask->Height())),
                 *ToMask, Cell.TopLeft());
  }
  if (MaskColor) {
    const std::uint32_t Key = PixelFromColorRef(*MaskColor);
    for (Integer Y = 0; Y < L.Height; ++Y)
      for (Integer X = 0; X < L.Width; ++X)
        if ((To.Pixel(Cell.Left + X, Cell.Top + Y) & 0xFFFFFF) == Key) {
          To.SetPixel(Cell.Left + X, Cell.Top + Y, 0);
          if (ToMask) ToMask->SetPixel(Cell.Left + X, Cell.Top + Y, 0xFFFFFF);
        }
  }
  if (std::size_t(Index) >= L.HasAlpha.size()) L.HasAlpha.resize(std::size_t(Index) + 1);
  L.HasAlpha[std::size_t(Index)] = !MaskColor && HasSomeAlpha(To, Cell);
}

TSurface* BitmapSurface(HBITMAP Bitmap) {
  auto Object = LookupBitmap(Bitmap);
  return Object ? Object->Surface.get() : nullptr;
}

Integer AddImages(HIMAGELIST List, HBITMAP Image, HBITMAP Mask, const COLORREF* MaskColor) {
  TImageListObject* L = Find(List);
  const TSurface* Source = BitmapSurface(Image);
  if (!L || !Source) return -1;
  const TSurface* MaskSource = Mask ? BitmapSurface(Mask) : nullptr;
  const Integer Parts = std::max(1, Source->Width() / L->Width);
  const Integer First = L->Count;
  if (!Reserve(*L, First + Parts)) return -1;
  for (Integer Part = 0; Part < Parts; ++Part)
    StoreImage(*L, First + Part, *Source, Part, MaskSource, MaskColor);
  L->Count += Parts;
  return First;
}

std::uint32_t Mix(std::uint32_t P, COLORREF With, Integer Percent) {
  const std::uint32_t C = PixelFromColorRef(With);
  std::uint32_t Out = P & 0xFF000000u;
  for (Integer Shift = 0; Shift < 24; Shift += 8) {
    const std::uint32_t A = (P >> Shift) & 0xFF, B = (C >> Shift) & 0xFF;
    Out |= ((A * std::uint32_t(100 - Percent) + B * std::uint32_t(Percent) + 50) / 100) << Shift;
  }
  return Out;
}

std::uint32_t Grey(std::uint32_t P) {
  const std::uint32_t R = (P >> 16) & 0xFF, G = (P >> 8) & 0xFF, B = P & 0xFF;
  const std::uint32_t V = (R * 77 + G * 151 + B * 28) >> 8;
  return (P & 0xFF000000u) | (V << 16) | (V << 8) | V;
}

} // namespace

HIMAGELIST ImageList_Create(Integer Width, Integer Height, UINT Flags, Integer Initial,
                            Integer Grow) {
  if (Width < 1 || Height < 1 || Width > MaxImageSize || Height > MaxImageSize) return nullptr;
  auto L = std::make_unique<TImageListObject>();
  L->Width = Width;
  L->Height = Height;
  L->Flags = Flags;
  L->Grow = std::max(1, Grow);
  if (!Reserve(*L, std::clamp(Initial, 1, MaxImages))) return nullptr;
  HIMAGELIST Handle = reinterpret_cast<HIMAGELIST>(L.get());
  Lists().emplace(Handle, std::move(L));
  return Handle;
}

BOOL ImageList_Destroy(HIMAGELIST List) {
  return Lists().erase(List) ? 1 : 0;
}

std::size_t ImageListCount() {
  return Lists().size();
}

Integer ImageList_Add(HIMAGELIST List, HBITMAP Image, HBITMAP Mask) {
  return AddImages(List, Image, Mask, nullptr);
}

Integer ImageList_AddMasked(HIMAGELIST List, HBITMAP Image, COLORREF MaskColor) {
  return AddImages(List, Image, nullptr, &MaskColor);
}

BOOL ImageList_Replace(HIMAGELIST List, Integer Index, HBITMAP Image, HBITMAP Mask) {
  TImageListObject* L = Find(List);
  const TSurface* Source = BitmapSurface(Image);
  if (!L || !Source || Index < 0 || Index >= L->Count) return 0;
  StoreImage(*L, Index, *Source, 0, Mask ? BitmapSurface(Mask) : nullptr, nullptr);
  return 1;
}

BOOL ImageList_Remove(HIMAGELIST List, Integer Index) {
  TImageListObject* L = Find(List);
  if (!L || Index < -1 || Index >= L->Count) return 0;
  if (Index == -1) {
    L->Count = 0;
    L->HasAlpha.clear();
    return 1;
  }
  for (Integer I = Index; I + 1 < L->Count; ++I) {
    CopyPixels(*L->ImageSurface(), L->Cell(I + 1), *L->ImageSurface(), L->Cell(I).TopLeft());
    if (L->Mask)
      CopyPixels(*L->MaskSurface(), L->Cell(I + 1), *L->MaskSurface(), L->Cell(I).TopLeft());
  }
  L->HasAlpha.erase(L->HasAlpha.begin() + Index);
  --L->Count;
  return 1;
}

Integer ImageList_GetImageCount(HIMAGELIST List) {
  const TImageListObject* L = Find(List);
  return L ? L->Count : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST List, UINT Count) {
  TImageListObject* L = Find(List);
  if (!L || Count > UINT(MaxImages) || !Reserve(*L, Integer(Count))) return 0;
  for (Integer I = L->Count; I < Integer(Count); ++I) {
    const TRect Cell = L->Cell(I);
    for (Integer Y = Cell.Top; Y < Cell.Bottom; ++Y) {
      L->ImageSurface()->FillSpan(Cell.Left, Y, Cell.Width(), 0);
      if (L->Mask) L->MaskSurface()->FillSpan(Cell.Left, Y, Cell.Width(), 0);
    }
  }
  L->Count = Integer(Count);
  L->HasAlpha.resize(Count);
  return 1;
}

BOOL ImageList_GetIconSize(HIMAGELIST List, Integer* Width, Integer* Height) {
  const TImageListObject* L = Find(List);
  if (!L || !Width || !Height) return 0;
  *Width = L->Width;
  *Height = L->Height;
  return 1;
}

BOOL ImageList_SetIconSize(HIMAGELIST List, Integer Width, Integer Height) {
  TImageListObject* L = Find(List);
  if (!L || Width < 1 || Height < 1 || Width > MaxImageSize || Height > MaxImageSize) return 0;
  DeleteObject(L->Image);
  if (L->Mask) DeleteObject(L->Mask);
  L->Image = L->Mask = nullptr;
  L->Width = Width;
  L->Height = Height;
  L->Rows = 0;
  L->Count = 0;
  L->HasAlpha.clear();
  return Reserve(*L, 1) ? 1 : 0;
}

COLORREF ImageList_SetBkColor(HIMAGELIST List, COLORREF Color) {
  TImageListObject* L = Find(List);
  if (!L) return CLR_NONE;
  return std::exchange(L->BkColor, Color);
}

COLORREF ImageList_GetBkColor(HIMAGELIST List) {
  const TImageListObject* L = Find(List);
  return L ? L->BkColor : CLR_NONE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST List, Integer Index, IMAGEINFO* Info) {
  const TImageListObject* L = Find(List);
  if (!L || !Info || Index < 0 || Index >= L->Count) return 0;
  Info->hbmImage = L->Image;
  Info->hbmMask = L->Mask;
  Info->rcImage = L->Cell(Index);
  return 1;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST List) {
  const TImageListObject* L = Find(List);
  if (!L) return nullptr;
  HIMAGELIST Copy = ImageList_Create(L->Width, L->Height, L->Flags, std::max(1, L->Count), L->Grow);
  TImageListObject* C = Find(Copy);
  if (!C) return nullptr;
  const TRect All{0, 0, L->Width * Columns, L->Height * L->Rows};
  CopyPixels(*L->ImageSurface(), All, *C->ImageSurface(), {0, 0});
  if (L->Mask) CopyPixels(*L->MaskSurface(), All, *C->MaskSurface(), {0, 0});
  C->Count = L->Count;
  C->HasAlpha = L->HasAlpha;
  C->BkColor = L->BkColor;
  return Copy;
}

BOOL ImageList_Copy(HIMAGELIST Dest, Integer DestIndex, HIMAGELIST Source, Integer SourceIndex,
                    UINT Flags) {
  TImageListObject* D = Find(Dest);
  TImageListObject* S = Find(Source);
  if (!D || !S || D->Width != S->Width || D->Height != S->Height || DestIndex < 0 ||
      DestIndex >= D->Count || SourceIndex < 0 || SourceIndex >= S->Count)
    return 0;
  constexpr UINT ILCF_SWAP = 1;
  auto CopyCell = [](TSurface* From, TRect FromCell, TSurface* To, TPoint ToPoint) {
    if (From && To) CopyPixels(*From, FromCell, *To, ToPoint);
  };
  if (Flags & ILCF_SWAP) {
    // Through a scratch list of one image.
    HIMAGELIST Scratch = ImageList_Create(D->Width, D->Height, D->Flags, 1, 1);
    TImageListObject* T = Find(Scratch);
    T->Count = 1;
    T->HasAlpha = {D->HasAlpha[std::size_t(DestIndex)]};
    CopyCell(D->ImageSurface(), D->Cell(DestIndex), T->ImageSurface(), {0, 0});
    CopyCell(D->MaskSurface(), D->Cell(DestIndex), T->MaskSurface(), {0, 0});
    ImageList_Copy(Dest, DestIndex, Source, SourceIndex, 0);
    ImageList_Copy(Source, SourceIndex, Scratch, 0, 0);
    ImageList_Destroy(Scratch);
    return 1;
  }
  CopyCell(S->ImageSurface(), S->Cell(SourceIndex), D->ImageSurface(),
           D->Cell(DestIndex).TopLeft());
  CopyCell(S->MaskSurface(), S->Cell(SourceIndex), D->MaskSurface(), D->Cell(DestIndex).TopLeft());
  D->HasAlpha[std::size_t(DestIndex)] = S->HasAlpha[std::size_t(SourceIndex)];
  return 1;
}

// ---- Drawing ----

BOOL ImageList_DrawIndirect(const IMAGELISTDRAWPARAMS* P) {
  if (!P) return 0;
  const TImageListObject* L = Find(P->himl);
  if (!L || P->i < 0 || P->i >= L->Count || !DCSurface(P->hdcDst)) return 0;
  const TRect Cell = L->Cell(P->i);
  const Integer SX = std::clamp(P->xBitmap, 0, L->Width), SY = std::clamp(P->yBitmap, 0, L->Height);
  const Integer W = std::min(P->cx > 0 ? P->cx : L->Width, L->Width - SX);
  const Integer H = std::min(P->cy > 0 ? P->cy : L->Height, L->Height - SY);
  if (W <= 0 || H <= 0) return 1;
  const TRect Part = Bounds(Cell.Left + SX, Cell.Top + SY, W, H);
  HDC Dest = P->hdcDst;

  if (P->fStyle & ILD_MASK) {
    const COLORREF OldText = SetTextColor(Dest, 0x000000), OldBk = SetBkColor(Dest, 0xFFFFFF);
    HDC Source = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Source, L->Mask ? L->Mask : L->Image);
    if (L->Mask)
      BitBlt(Dest, P->x, P->y, W, H, Source, Part.Left, Part.Top, SRCCOPY);
    else
      PatBlt(Dest, P->x, P->y, W, H, BLACKNESS);
    SelectObject(Source, Old);
    DeleteDC(Source);
    SetTextColor(Dest, OldText);
    SetBkColor(Dest, OldBk);
    return 1;
  }

  // The pixels to draw, with the blend and saturation applied.
  HBITMAP Work = CreateTopDownDib(W, H, 32);
  if (!Work) return 0;
  TSurface& Pixels = *LookupBitmap(Work)->Surface;
  CopyPixels(*L->ImageSurface(), Part, Pixels, {0, 0});
  const bool Alpha = L->HasAlpha[std::size_t(P->i)] && !(P->fStyle & ILD_IMAGE);
  const Integer Blend = (P->fStyle & ILD_BLEND50) ? 50 : (P->fStyle & ILD_BLEND25) ? 25 : 0;
  const COLORREF Fore =
      P->rgbFg == CLR_DEFAULT || P->rgbFg == CLR_NONE ? GetSysColor(COLOR_HIGHLIGHT) : P->rgbFg;
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X) {
      std::uint32_t V = Pixels.Pixel(X, Y);
      if (P->fState & ILS_SATURATE) V = Grey(V);
      if (Blend) {
        // Premultiplied pixels mix with the colour scaled by their alpha.
        const std::uint32_t A = Alpha ? V >> 24 : 255;
        const COLORREF Scaled =
            RGB(Byte(GetRValue(Fore) * A / 255), Byte(GetGValue(Fore) * A / 255),
                Byte(GetBValue(Fore) * A / 255));
        V = Mix(V, Scaled, Blend);
      }
      Pixels.SetPixel(X, Y, V);
    }
  const COLORREF Back = P->rgbBk == CLR_DEFAULT ? L->BkColor : P->rgbBk;
  const bool Through = (P->fStyle & ILD_TRANSPARENT) || Back == CLR_NONE;
  HDC Source = CreateCompatibleDC(nullptr);
  HGDIOBJ Old = SelectObject(Source, Work);
  if (!Through && (Alpha || (L->Mask && !(P->fStyle & ILD_IMAGE)))) {
    const RECT Box = Bounds(P->x, P->y, W, H);
    DCFillSolidRect(Dest, Box, Back);
  }
  if (Alpha) {
    BLENDFUNCTION Function;
    Function.AlphaFormat = AC_SRC_ALPHA;
    AlphaBlend(Dest, P->x, P->y, W, H, Source, 0, 0, W, H, Function);
  } else if (L->Mask && !(P->fStyle & ILD_IMAGE)) {
    // Mask bits 1 keep the destination, 0 take the image.
    MaskBlt(Dest, P->x, P->y, W, H, Source, 0, 0, L->Mask, Part.Left, Part.Top,
            MAKEROP4(0x00AA0029, SRCCOPY));
  } else {
    BitBlt(Dest, P->x, P->y, W, H, Source, 0, 0, SRCCOPY);
  }
  SelectObject(Source, Old);
  DeleteDC(Source);
  DeleteObject(Work);
  return 1;
}

BOOL ImageList_DrawEx(HIMAGELIST List, Integer Index, HDC DC, Integer X, Integer Y, Integer Width,
                      Integer Height, COLORREF Background, COLORREF Foreground, UINT Style) {
  IMAGELISTDRAWPARAMS Params;
  Params.himl = List;
  Params.i = Index;
  Params.hdcDst = DC;
  Params.x = X;
  Params.y = Y;
  Params.cx = Width;
  Params.cy = Height;
  Params.rgbBk = Background;
  Params.rgbFg = Foreground;
  Params.fStyle = Style;
  return ImageList_DrawIndirect(&Params);
}

BOOL ImageList_Draw(HIMAGELIST List, Integer Index, HDC DC, Integer X, Integer Y, UINT Style) {
  return ImageList_DrawEx(List, Index, DC, X, Y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, Style);
}

// ---- TChangeLink ----

GW_DEFINE_CLASS(TChangeLink) {}

TChangeLink::~TChangeLink() {
  if (FSender) FSender->UnRegisterChanges(this);
}

void TChangeLink::Change() {
  if (FOnChange) FOnChange(FSender);
}

// ---- TCustomImageList ----

GW_DEFINE_CLASS(TCustomImageList) {}

// The handle is made on first use, so that Initialize dispatches to the
// descendant's override (a constructor would only reach this class's).
TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::TCustomImageList(Integer AWidth, Integer AHeight) : TComponent(nullptr) {
  if (AWidth < 1 || AHeight < 1 || AWidth > MaxImageSize || AHeight > MaxImageSize)
    throw EInvalidOperation(&SInvalidImageSize);
  FWidth = AWidth;
  FHeight = AHeight;
}

TCustomImageList::~TCustomImageList() {
  for (TChangeLink* Link : FChangeLinks)
    Link->SetSender(nullptr);
  FreeHandle();
}

void TCustomImageList::RegisterChanges(TChangeLink* Value) {
  Value->SetSender(this);
  if (std::find(FChangeLinks.begin(), FChangeLinks.end(), Value) == FChangeLinks.end())
    FChangeLinks.push_back(Value);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
  const auto It = std::find(FChangeLinks.begin(), FChangeLinks.end(), Value);
  if (It == FChangeLinks.end()) return;
  FChangeLinks.erase(It);
  Value->SetSender(nullptr);
}

void TCustomImageList::Initialize() {
  if (FWidth < 1 || FHeight < 1 || FWidth > MaxImageSize || FHeight > MaxImageSize)
    throw EInvalidOperation(&SInvalidImageSize);
  FHandle =
      ImageList_Create(FWidth, FHeight, ILC_COLOR32 | (FMasked ? ILC_MASK : 0), FAllocBy, FAllocBy);
  ImageList_SetBkColor(FHandle, FBkColor == clNone ? CLR_NONE : ColorToRGB(FBkColor));
}

void TCustomImageList::FreeHandle() {
  if (FHandle && !FShareImages) ImageList_Destroy(FHandle);
  FHandle = nullptr;
}

HIMAGELIST TCustomImageList::Handle() {
  if (!FHandle) Initialize();
  return FHandle;
}

void TCustomImageList::SetHandle(HIMAGELIST Value) {
  if (Value == FHandle) return;
  FreeHandle();
  FHandle = Value;
  if (FHandle) {
    ImageList_GetIconSize(FHandle, &FWidth, &FHeight);
    const COLORREF Back = ImageList_GetBkColor(FHandle);
    FBkColor = Back == CLR_NONE ? clNone : TColor(Back);
  }
  Change();
}

Integer TCustomImageList::Count() {
  return ImageList_GetImageCount(Handle());
}

void TCustomImageList::SetSize(Integer AWidth, Integer AHeight) {
  if (AWidth == FWidth && AHeight == FHeight) return;
  if (AWidth < 1 || AHeight < 1 || AWidth > MaxImageSize || AHeight > MaxImageSize)
    throw EInvalidOperation(&SInvalidImageSize);
  FWidth = AWidth;
  FHeight = AHeight;
  if (FHandle) ImageList_SetIconSize(FHandle, FWidth, FHeight);
  Change();
}

void TCustomImageList::SetBkColor(TColor Value) {
  FBkColor = Value;
  if (FHandle) ImageList_SetBkColor(FHandle, Value == clNone ? CLR_NONE : ColorToRGB(Value));
  Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value) {
  if (Value == FDrawingStyle) return;
  FDrawingStyle = Value;
  Change();
}

void TCustomImageList::SetImageType(TImageType Value) {
  if (Value == FImageType) return;
  FImageType = Value;
  Change();
}

void TCustomImageList::SetMasked(bool Value) {
  if (Value == FMasked) return;
  FMasked = Value;
  // A list without a mask keeps no transparency: start again.
  FreeHandle();
  Change();
}

void TCustomImageList::Change() {
  ForEachListed(FChangeLinks, [](TChangeLink* Link) { Link->Change(); });
  if (FOnChange) FOnChange(this);
}

void TCustomImageList::CheckIndex(Integer Index) {
  if (Index < 0 || Index >= Count()) throw EInvalidOperation(&SImageIndexError);
}

Integer TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
  if (!Image || Image->Empty()) return -1;
  const Integer Result =
      ImageList_Add(Handle(), Image->Handle(), Mask && !Mask->Empty() ? Mask->Handle() : nullptr);
  if (Result < 0) throw EInvalidOperation(&SAddImageError);
  Change();
  return Result;
}

Integer TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  if (!Image || Image->Empty()) return -1;
  const TColor Key = MaskColor == clDefault ? Image->TransparentColor() : MaskColor;
  const Integer Result = FMasked ? ImageList_AddMasked(Handle(), Image->Handle(), ColorToRGB(Key))
                                 : ImageList_Add(Handle(), Image->Handle(), nullptr);
  if (Result < 0) throw EInvalidOperation(&SAddImageError);
  Change();
  return Result;
}

void TCustomImageList::Replace(Integer Index, TBitmap* Image, TBitmap* Mask) {
  CheckIndex(Index);
  if (!Image ||
      !ImageList_Replace(Handle(), Index, Image->Handle(), Mask ? Mask->Handle() : nullptr))
    throw EInvalidOperation(&SReplaceImageError);
  Change();
}

void TCustomImageList::ReplaceMasked(Integer Index, TBitmap* NewImage, TColor MaskColor) {
  CheckIndex(Index);
  if (!NewImage || NewImage->Empty()) throw EInvalidOperation(&SReplaceImageError);
  // Through a one-image list, which builds the mask the same way as AddMasked.
  HIMAGELIST Scratch = ImageList_Create(FWidth, FHeight, ILC_COLOR32 | ILC_MASK, 1, 1);
  const TColor Key = MaskColor == clDefault ? NewImage->TransparentColor() : MaskColor;
  ImageList_AddMasked(Scratch, NewImage->Handle(), ColorToRGB(Key));
  ImageList_Copy(Handle(), Index, Scratch, 0, 0);
  ImageList_Destroy(Scratch);
  Change();
}

void TCustomImageList::Delete(Integer Index) {
  CheckIndex(Index);
  ImageList_Remove(Handle(), Index);
  Change();
}

void TCustomImageList::Clear() {
  ImageList_Remove(Handle(), -1);
  Change();
}

bool TCustomImageList::GetBitmap(Integer Index, TBitmap* Image) {
  if (!Image || Index < 0 || Index >= Count()) return false;
  Image->SetSize(0, 0);
  Image->SetPixelFormat(pf32bit);
  Image->SetSize(FWidth, FHeight);
  return ImageList_Draw(Handle(), Index, Image->Canvas()->Handle(), 0, 0, ILD_NORMAL) != 0;
}

void TCustomImageList::Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, bool Enabled) {
  Draw(Canvas, X, Y, Index, FDrawingStyle, FImageType, Enabled);
}

void TCustomImageList::Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index,
                            TDrawingStyle ADrawingStyle, TImageType AImageType, bool Enabled) {
  if (!Canvas || Index < 0 || Index >= Count()) return;
  static const UINT Styles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
  UINT Style = Styles[ADrawingStyle];
  if (AImageType == itMask) Style |= ILD_MASK;
  DoDraw(Index, Canvas, X, Y, Style, Enabled);
}

void TCustomImageList::DoDraw(Integer Index, TCanvas* Canvas, Integer X, Integer Y, UINT Style,
                              bool Enabled) {
  HDC DC = Canvas->Handle();
  const COLORREF Back = FBkColor == clNone      ? CLR_NONE
                        : FBkColor == clDefault ? CLR_DEFAULT
                                                : ColorToRGB(FBkColor);
  const COLORREF Fore = FBlendColor == clNone      ? CLR_NONE
                        : FBlendColor == clDefault ? CLR_DEFAULT
                                                   : ColorToRGB(FBlendColor);
  if (Enabled) {
    ImageList_DrawEx(Handle(), Index, DC, X, Y, 0, 0, Back, Fore, Style);
    return;
  }
  // The disabled look: the image over white, its non-white pixels embossed.
  HBITMAP Shape = CreateTopDownDib(FWidth, FHeight, 32);
  HDC Work = CreateCompatibleDC(nullptr);
  HGDIOBJ Old = SelectObject(Work, Shape);
  PatBlt(Work, 0, 0, FWidth, FHeight, WHITENESS);
  ImageList_DrawEx(Handle(), Index, Work, 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
  SelectObject(Work, Old);
  DeleteDC(Work);
  DrawState(DC, nullptr, nullptr, reinterpret_cast<std::intptr_t>(Shape), 0, X, Y, FWidth, FHeight,
            DST_BITMAP | DSS_DISABLED);
  DeleteObject(Shape);
}

void TCustomImageList::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TCustomImageList*>(Source);
  if (!Other) {
    inherited::Assign(Source);
    return;
  }
  FreeHandle();
  FWidth = Other->FWidth;
  FHeight = Other->FHeight;
  FAllocBy = Other->FAllocBy;
  FBkColor = Other->FBkColor;
  FBlendColor = Other->FBlendColor;
  FDrawingStyle = Other->FDrawingStyle;
  FImageType = Other->FImageType;
  FMasked = Other->FMasked;
  FShareImages = false;
  FHandle = ImageList_Duplicate(Other->Handle());
  Change();
}

GW_DEFINE_CLASS(TDragImageList) {}

GW_DEFINE_CLASS(TImageList) {
  Class.Property("AllocBy", &TImageList::AllocBy, &TImageList::SetAllocBy).Default(4);
  Class.Property("BlendColor", &TImageList::BlendColor, &TImageList::SetBlendColor).Default(clNone);
  Class.Property("BkColor", &TImageList::BkColor, &TImageList::SetBkColor).Default(clNone);
  Class.Property("DrawingStyle", &TImageList::DrawingStyle, &TImageList::SetDrawingStyle)
      .Default(dsNormal);
  Class.Property("Height", &TImageList::Height, &TImageList::SetHeight).Default(16);
  Class.Property("ImageType", &TImageList::ImageType, &TImageList::SetImageType).Default(itImage);
  Class.Property("Masked", &TImageList::Masked, &TImageList::SetMasked).Default(true);
  Class.Property("ShareImages", &TImageList::ShareImages, &TImageList::SetShareImages)
      .Default(false);
  Class.Property("Width", &TImageList::Width, &TImageList::SetWidth).Default(16);
  Class.Property("OnChange", &TImageList::OnChange, &TImageList::SetOnChange);
}
