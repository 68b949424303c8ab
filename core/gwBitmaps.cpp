#include "core/gwBitmaps.h"

#include <algorithm>
#include <cmath>

#include "core/gwCanvas.h"
#include "core/gwGraphics.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Numbers.h"

GW_DEFINE_CLASS(TgwCustomBitmap) {}
GW_DEFINE_CLASS(TgwBitmap) {}
GW_DEFINE_CLASS(TgwImageList) {}

namespace {

Byte ClampToByte(float Value) {
  const float Rounded = std::nearbyint(Value);
  return Rounded >= 255 ? 255 : Rounded <= 0 ? 0 : Byte(Rounded);
}

BITMAPINFO PixelHeader(Integer Width, Integer Height, bool TopDown) {
  BITMAPINFO Info{};
  Info.bmiHeader.biWidth = Width;
  Info.bmiHeader.biHeight = TopDown ? -Height : Height;
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biCompression = BI_RGB;
  return Info;
}

std::size_t PixelCount(const TBitmap* Bitmap) {
  return std::size_t(Bitmap->Width()) * std::size_t(Bitmap->Height());
}

} // namespace

TgwPixel gwColorToPixel(TColor Color, Byte Alpha) {
  const TColorRef C = ColorToRGB(Color);
  return {GetBValue(C), GetGValue(C), GetRValue(C), Alpha};
}

void gwBlendPixel(TgwPixel& Dest, const TgwPixel& Source, Byte Alpha) {
  const float C = Alpha / 255.0f;
  const float E = 1.0f - C * Source.A / 255.0f;
  Dest.R = ClampToByte(C * Source.R + E * Dest.R);
  Dest.G = ClampToByte(C * Source.G + E * Dest.G);
  Dest.B = ClampToByte(C * Source.B + E * Dest.B);
  Dest.A = ClampToByte(C * Source.A + E * Dest.A);
}

void gwReadBitmapPixels(TBitmap* Bitmap, bool TopDown, TgwPixels& Pixels) {
  Pixels.assign(PixelCount(Bitmap), TgwPixel{});
  if (Pixels.empty()) return;
  BITMAPINFO Info = PixelHeader(Bitmap->Width(), Bitmap->Height(), TopDown);
  GetDIBits(gwScreenCanvas()->DeviceHandle(), Bitmap->Handle(), 0, UINT(Bitmap->Height()),
            Pixels.data(), &Info, DIB_RGB_COLORS);
}

void gwWriteBitmapPixels(TBitmap* Bitmap, TgwPixels& Pixels, bool TopDown) {
  if (!Pixels.empty() && Pixels.size() == PixelCount(Bitmap)) {
    BITMAPINFO Info = PixelHeader(Bitmap->Width(), Bitmap->Height(), TopDown);
    SetDIBits(gwScreenCanvas()->DeviceHandle(), Bitmap->Handle(), 0, UINT(Bitmap->Height()),
              Pixels.data(), &Info, DIB_RGB_COLORS);
  }
  TgwPixels().swap(Pixels);
}

void gwTurnBitmapPixels(TBitmap* Bitmap, Integer Mode, bool Mirror) {
  if (Mode < 0 || Mode > 3 || (Mode == 0 && !Mirror) || Bitmap->Empty()) return;
  const Integer W = Bitmap->Width();
  const Integer H = Bitmap->Height();
  TgwPixels Source;
  gwReadBitmapPixels(Bitmap, true, Source);
  const bool Swapped = Mode == 1 || Mode == 2;
  const Integer NewW = Swapped ? H : W;
  TgwPixels Target(Source.size());
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X) {
      TPoint To;
      switch (Mode) {
      case 0:
        To = {X, H - 1 - Y};
        break;
      case 1:
        To = Mirror ? TPoint{Y, X} : TPoint{Y, W - 1 - X};
        break;
      case 2:
        To = Mirror ? TPoint{H - 1 - Y, W - 1 - X} : TPoint{H - 1 - Y, X};
        break;
      default:
        To = Mirror ? TPoint{W - 1 - X, Y} : TPoint{W - 1 - X, H - 1 - Y};
        break;
      }
      Target[std::size_t(To.Y) * std::size_t(NewW) + std::size_t(To.X)] =
          Source[std::size_t(Y) * std::size_t(W) + std::size_t(X)];
    }
  if (Swapped) Bitmap->SetSize(H, W);
  gwWriteBitmapPixels(Bitmap, Target, true);
}

// ---- TgwCustomBitmap ----

TgwCustomBitmap::TgwCustomBitmap() : TgwCustomBitmap(0, 0, pfDevice) {}

TgwCustomBitmap::TgwCustomBitmap(Integer AWidth, Integer AHeight, TPixelFormat Format) {
  InitializeBitmap(AWidth, AHeight, Format);
}

TgwCustomBitmap::~TgwCustomBitmap() = default;

void TgwCustomBitmap::InitializeBitmap(Integer AWidth, Integer AHeight, TPixelFormat Format) {
  if (!FCanvasWrapper) FCanvasWrapper = std::make_unique<TgwCanvas>(Canvas());
  LockChanges();
  SetPixelFormat(Format);
  TBitmap::SetSize(std::max(AWidth, 0), std::max(AHeight, 0));
  UnlockChanges(true);
}

void TgwCustomBitmap::UnlockChanges(bool Force) {
  if (FLockCount == 0) return;
  if (--FLockCount == 0 && (Force || FChangeDeferred)) Changed(this);
}

void TgwCustomBitmap::Changed(TObject* Sender) {
  if (IsLocked()) {
    FChangeDeferred = true;
    return;
  }
  TBitmap::Changed(Sender);
  AfterBitmapChange();
  FChangeDeferred = false;
}

void TgwCustomBitmap::SetSize(Integer AWidth, Integer AHeight) {
  LockChanges();
  TBitmap::SetSize(std::max(AWidth, 0), std::max(AHeight, 0));
  UnlockChanges();
}

// ---- TgwBitmap ----

TgwBitmap::TgwBitmap(Integer AWidth, Integer AHeight, TPixelFormat)
    : TgwCustomBitmap(AWidth, AHeight, pf32bit), FMemoryDC(CreateCompatibleDC(nullptr)) {
  Clear();
}

TgwBitmap::TgwBitmap(Integer AWidth, Integer AHeight, TgwPixel Key)
    : TgwCustomBitmap(AWidth, AHeight, pf32bit), FMemoryDC(CreateCompatibleDC(nullptr)),
      FKeyPixel(Key) {
  Clear();
}

TgwBitmap::~TgwBitmap() {
  DeleteDC(FMemoryDC);
}

BITMAPINFO TgwBitmap::Header() const {
  return PixelHeader(Width(), Height(), false);
}

void TgwBitmap::Clear() {
  if (Empty()) return;
  if (FKeyPixel.A != 0)
    ApplyFilter(pxfFill);
  else
    PatBlt(Canvas()->Handle(), 0, 0, Width(), Height(), BLACKNESS);
}

void TgwBitmap::SetSize(Integer AWidth, Integer AHeight) {
  TgwCustomBitmap::SetSize(AWidth, AHeight);
  Clear();
}

TgwPixels TgwBitmap::GetPixels() {
  TgwPixels Result(PixelCount(this));
  if (Result.empty()) return Result;
  BITMAPINFO Info = Header();
  GetDIBits(FMemoryDC, Handle(), 0, UINT(Height()), Result.data(), &Info, DIB_RGB_COLORS);
  return Result;
}

void TgwBitmap::SetPixels(const TgwPixels& Pixels) {
  if (Pixels.empty() || Pixels.size() != PixelCount(this)) return;
  BITMAPINFO Info = Header();
  SetDIBits(FMemoryDC, Handle(), 0, UINT(Height()), Pixels.data(), &Info, DIB_RGB_COLORS);
}

void TgwBitmap::CopyFrom(TBitmap* Source, DWORD Rop) {
  CopyRectFrom(Source, {0, 0, Source->Width(), Source->Height()}, {0, 0}, Rop);
}

void TgwBitmap::CopyRectFrom(TBitmap* Source, const TRect& Rect, const TPoint& SourcePoint,
                             DWORD Rop) {
  if (Empty() || Source->Empty()) return;
  BitBlt(Canvas()->Handle(), Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top,
         Source->Canvas()->Handle(), SourcePoint.X, SourcePoint.Y, Rop);
  Changed(this);
}

void TgwBitmap::ApplyMask(TBitmap* Mask) {
  CopyFrom(Mask, 0x220326);
}

void TgwBitmap::SetTransparentColor(TColor Color) {
  FTransparentColors.assign(1, ColorToRGB(Color));
  FKeyPixel = gwColorToPixel(Color, 0);
  ApplyFilter(pxfOpaqueExceptKey);
}

bool TgwBitmap::HasAlpha() {
  const TgwPixels Pixels = GetPixels();
  return std::any_of(Pixels.begin(), Pixels.end(), [](const TgwPixel& P) { return P.A != 0; });
}

bool TgwBitmap::IsTransparentPixel(const TgwPixel& Pixel) const {
  if (Pixel == FKeyPixel) return true;
  const TColorRef C = RGB(Pixel.R, Pixel.G, Pixel.B);
  return std::find(FTransparentColors.begin(), FTransparentColors.end(), C) !=
         FTransparentColors.end();
}

void TgwBitmap::SetChecker(TColor Color1, Byte Alpha1, TColor Color2, Byte Alpha2,
                           Integer CellSize) {
  FCheckerColor1 = Color1;
  FCheckerAlpha1 = Alpha1;
  FCheckerColor2 = Color2;
  FCheckerAlpha2 = Alpha2;
  FCheckerSize = CellSize;
}

void TgwBitmap::ApplyFilter(Integer Mode) {
  if (Mode < pxfLighten || Mode > pxfFill || Empty()) return;
  TgwPixels Pixels = GetPixels();
  const Integer W = Width();
  const Integer H = Height();
  for (Integer X = 0; X < W; ++X)
    for (Integer Y = 0; Y < H; ++Y) {
      FCurrentX = X;
      FCurrentY = Y;
      FilterPixel(Mode, Pixels[std::size_t(Y) * std::size_t(W) + std::size_t(X)]);
    }
  SetPixels(Pixels);
  Changed(this);
}

namespace {

void Lighten(Byte& V) {
  V = Byte(V + MulDiv(255 - V, 3, 10));
}

void SetGrey(TgwPixel& P, float WeightR, float WeightG, float WeightB) {
  P.B = P.G = P.R = ClampToByte(WeightR * P.R + WeightG * P.G + WeightB * P.B);
}

} // namespace

void TgwBitmap::FilterPixel(Integer Mode, TgwPixel& P) {
  switch (Mode) {
  case pxfOpaque:
    P.A = 255;
    return;
  case pxfMask:
    P = IsTransparentPixel(P) ? TgwPixel{255, 255, 255, 255} : TgwPixel{};
    return;
  case pxfChecker: {
    // A cell below one pixel would divide by zero: it counts as one.
    const Integer Size = std::max(FCheckerSize, 1);
    if ((FCurrentX / Size + FCurrentY / Size) % 2 != 0)
      gwBlendPixel(P, gwColorToPixel(FCheckerColor2, 255), FCheckerAlpha2);
    else
      gwBlendPixel(P, gwColorToPixel(FCheckerColor1, 255), FCheckerAlpha1);
    return;
  }
  case pxfFill:
    P = FKeyPixel;
    return;
  default:
    break;
  }
  if (IsTransparentPixel(P)) return;
  switch (Mode) {
  case pxfLighten:
    Lighten(P.B), Lighten(P.G), Lighten(P.R), Lighten(P.A);
    break;
  case pxfDisabled:
    SetGrey(P, 0.299f, 0.587f, 0.114f);
    gwBlendPixel(P, gwColorToPixel(clBtnShadow, 192), 238);
    break;
  case pxfGreyAverage:
    P.B = P.G = P.R = Byte((P.R + P.G + P.B) / 3);
    break;
  case pxfGreyLuma:
    SetGrey(P, 0.299f, 0.587f, 0.114f);
    break;
  case pxfGreyDisabled:
    SetGrey(P, 0.0729f, 0.7146f, 0.2125f);
    break;
  case pxfOpaqueExceptKey:
    if (P.A == 0) P.A = 255;
    break;
  default:
    break;
  }
}

// ---- TgwImageList ----

TgwImageList::TgwImageList(TComponent* AOwner) : TDragImageList(AOwner) {}

TgwImageList::TgwImageList(Integer AWidth, Integer AHeight) : TDragImageList(AWidth, AHeight) {}

void TgwImageList::Initialize() {
  TDragImageList::Initialize();
  FAlphaBlending = true;
}

void TgwImageList::Change() {
  if (FLockCount == 0) TDragImageList::Change();
}

void TgwImageList::UnlockChanges(bool Notify) {
  if (FLockCount == 0) return;
  if (--FLockCount == 0 && Notify) Change();
}

void TgwImageList::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TCustomImageList*>(Source);
  if (!Other) {
    TDragImageList::Assign(Source);
    return;
  }
  LockChanges();
  TryFinally(
      [&] {
        TDragImageList::Assign(Source);
        Clear();
        CopyImages(Other);
      },
      [&] { UnlockChanges(true); });
}

Integer TgwImageList::AddImageAndMask(TBitmap* Image, TBitmap* Mask) {
  HBITMAP Blank = Mask ? nullptr : CreateBitmap(Width(), Height(), 1, 1, nullptr);
  const Integer Result = ImageList_Add(Handle(), Image->Handle(), Mask ? Mask->Handle() : Blank);
  if (Blank) DeleteObject(Blank);
  Change();
  return Result;
}

void TgwImageList::CopyImages(TCustomImageList* Source, Integer First, Integer Last) {
  const Integer SourceCount = Source->Count();
  Last = Last < 0 ? SourceCount - 1 : std::min(Last, SourceCount - 1);
  TBitmap Image;
  Image.SetPixelFormat(pf32bit);
  TBitmap Mask;
  Mask.SetMonochrome(true);
  for (Integer I = std::max(First, 0); I <= Last; ++I) {
    Image.SetSize(Width(), Height());
    Mask.SetSize(Width(), Height());
    ExtractImageAndMask(Source->Handle(), I, &Image, &Mask);
    // Images of another size are cut to ours: one source image stays one image.
    Image.SetSize(Width(), Height());
    Mask.SetSize(Width(), Height());
    AddImageAndMask(&Image, &Mask);
  }
}

namespace {

// Copies the part Rect of the list's bitmap (through a copy: the list's own
// bitmaps are only read) into Target, which takes its size.
void CopyListPart(HBITMAP ListBitmap, const TRect& Rect, TBitmap* Target) {
  HBITMAP Copy = HBITMAP(CopyImage(ListBitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!Copy) return;
  HDC DC = CreateCompatibleDC(nullptr);
  HGDIOBJ Old = SelectObject(DC, Copy);
  const Integer W = Rect.Right - Rect.Left;
  const Integer H = Rect.Bottom - Rect.Top;
  Target->SetSize(W, H);
  BitBlt(Target->Canvas()->Handle(), 0, 0, W, H, DC, Rect.Left, Rect.Top, SRCCOPY);
  SelectObject(DC, Old);
  DeleteDC(DC);
  DeleteObject(Copy);
}

} // namespace

void TgwImageList::ExtractImageAndMask(HIMAGELIST List, Integer Index, TBitmap* Image,
                                       TBitmap* Mask) {
  IMAGEINFO Info;
  if (!ImageList_GetImageInfo(List, Index < 0 ? 0 : Index, &Info)) return;
  for (auto [Source, Target] : {std::pair{Info.hbmImage, Image}, std::pair{Info.hbmMask, Mask}}) {
    if (!Source || !Target) continue;
    TRect Part = Info.rcImage;
    if (Index < 0) {
      BITMAP Record{};
      GetObject(Source, sizeof(Record), &Record);
      Part = {0, 0, Record.bmWidth, Record.bmHeight};
    }
    CopyListPart(Source, Part, Target);
  }
}

Integer TgwImageList::ListPixelDepth(HIMAGELIST List) {
  IMAGEINFO Info;
  if (!ImageList_GetImageInfo(List, 0, &Info) || !Info.hbmImage) return 0;
  BITMAP Record{};
  GetObject(Info.hbmImage, sizeof(Record), &Record);
  return Record.bmBitsPixel;
}

void TgwImageList::DoDraw(Integer Index, TCanvas* Canvas, Integer X, Integer Y, UINT Style,
                          bool Enabled) {
  DrawImage(Index, Canvas, {X, Y, X + Width(), Y + Height()}, Style, false, false, Enabled);
}

void TgwImageList::DrawImage(Integer Index, TCanvas* Canvas, const TRect& Rect, UINT Style,
                             bool Stretch, bool SmoothStretch, bool Enabled) {
  const TRect Glyph = Stretch ? Rect
                              : Bounds((Rect.Left + Rect.Right - Width()) / 2,
                                       (Rect.Top + Rect.Bottom - Height()) / 2, Width(), Height());
  const TgwGlyphDrawState State = Enabled ? gdsNormal : gdsDisabled;
  if (FAlphaBlending) {
    gwPaintGlyphInState(Canvas->Handle(), Glyph, Rect, nullptr, this, Index, State, SmoothStretch,
                        nullptr, clNone, true);
  } else if (Stretch) {
    // A known key colour under the image: black pixels of the image stay.
    TBitmap Device;
    Device.SetSize(Width(), Height());
    Device.Canvas()->Brush()->SetColor(clFuchsia);
    Device.Canvas()->FillRect({0, 0, Width(), Height()});
    Device.SetTransparentColor(clFuchsia);
    Device.SetTransparentMode(tmFixed);
    TDragImageList::DoDraw(Index, Device.Canvas(), 0, 0, Style, Enabled);
    gwPaintGlyphInState(Canvas->Handle(), Glyph, Rect, &Device, nullptr, -1, State, SmoothStretch,
                        nullptr, clNone, true);
  } else {
    TDragImageList::DoDraw(Index, Canvas, Rect.Left, Rect.Top, Style, Enabled);
  }
}

bool gwReplaceListImage(TgwImageList* List, Integer Index, TBitmap* Image, TBitmap* Mask) {
  const bool Result =
      ImageList_Replace(List->Handle(), Index, Image->Handle(), Mask ? Mask->Handle() : nullptr);
  List->Change();
  return Result;
}

HBITMAP gwDuplicateBitmapHandle(HBITMAP Bitmap) {
  return HBITMAP(CopyImage(Bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}
