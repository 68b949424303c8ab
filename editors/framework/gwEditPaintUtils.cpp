#include "editors/framework/gwEditPaintUtils.h"

#include <algorithm>
#include <array>

#include "core/gwCanvas.h"
#include "core/gwLookAndFeels.h"
#include "editors/framework/gwCountedUnit.h"
#include "platform/classes/ClassesConsts.h"
#include "platform/classes/Messages.h"
#include "platform/classes/Resources.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/ImageLists.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/ObjectInstances.h"

namespace {

// Posted to the cache's own window: delete the retired brushes.
constexpr UINT DeleteRetiredMessage = WM_USER + 1;

// The platform marks a system colour by its high bit, the index below it.
constexpr Cardinal FirstSystemColor = Cardinal(SystemColor(0));

std::array<HBRUSH, SystemColorCount> SystemBrushes{};
bool SystemBrushesFilled = false;
TgwSolidBrushCache* Cache = nullptr;
Integer PaintUtilsUnitCounter = 0;

bool ComesBefore(TColor A, TColor B) {
  return Cardinal(A) < Cardinal(B);
}

} // namespace

GW_DEFINE_CLASS(TgwSolidBrushCache) {
  Class.Message(DeleteRetiredMessage, &TgwSolidBrushCache::WMDeleteRetired);
}

TgwSolidBrushCache::TgwSolidBrushCache(Integer SizeLimit)
    : FSizeLimit(std::max<Integer>(SizeLimit, 1)) {
  FColors.reserve(std::size_t(FSizeLimit));
  FBrushes.reserve(std::size_t(FSizeLimit));
  FUseCounts.reserve(std::size_t(FSizeLimit));
  FWindow = AllocateHWnd(*this);
  FPaletteNotifier = std::make_unique<TgwSystemPaletteChangedNotifier>(true);
  FPaletteNotifier->SetOnColorsChanged(TNotifyEvent(this, &TgwSolidBrushCache::ColorsChanged));
}

TgwSolidBrushCache::~TgwSolidBrushCache() {
  FPaletteNotifier.reset();
  Clear();
  DeallocateHWnd(FWindow);
}

void TgwSolidBrushCache::WMDeleteRetired(TMessage& Message) {
  FDeletePosted = false;
  DeleteRetired();
  Message.Result = 0;
}

HBRUSH TgwSolidBrushCache::Lookup(TColor Color) {
  auto At = std::lower_bound(FColors.begin(), FColors.end(), Color, ComesBefore);
  std::size_t Position = std::size_t(At - FColors.begin());
  if (At != FColors.end() && *At == Color) {
    ++FUseCounts[Position];
    return FBrushes[Position];
  }
  if (Integer(FColors.size()) >= FSizeLimit) {
    // The least used entry goes, the lowest position among equals.
    const std::size_t Victim =
        std::size_t(std::min_element(FUseCounts.begin(), FUseCounts.end()) - FUseCounts.begin());
    Retire(FBrushes[Victim]);
    FColors.erase(FColors.begin() + std::ptrdiff_t(Victim));
    FBrushes.erase(FBrushes.begin() + std::ptrdiff_t(Victim));
    FUseCounts.erase(FUseCounts.begin() + std::ptrdiff_t(Victim));
    if (Victim < Position) --Position;
  }
  // A failed creation is kept and answered as it is.
  HBRUSH Brush = CreateSolidBrush(ColorToRGB(Color));
  FColors.insert(FColors.begin() + std::ptrdiff_t(Position), Color);
  FBrushes.insert(FBrushes.begin() + std::ptrdiff_t(Position), Brush);
  FUseCounts.insert(FUseCounts.begin() + std::ptrdiff_t(Position), 0);
  return Brush;
}

void TgwSolidBrushCache::Clear() {
  for (HBRUSH Brush : FBrushes)
    DeleteObject(Brush);
  FColors.clear();
  FBrushes.clear();
  FUseCounts.clear();
  DeleteRetired();
}

void TgwSolidBrushCache::Retire(HBRUSH Brush) {
  FRetired.push_back(Brush);
  if (!FDeletePosted) FDeletePosted = PostMessage(FWindow, DeleteRetiredMessage, 0, 0) != 0;
}

void TgwSolidBrushCache::DeleteRetired() {
  for (HBRUSH Brush : FRetired)
    DeleteObject(Brush);
  FRetired.clear();
}

void TgwSolidBrushCache::ColorsChanged(TObject* /*Sender*/) {
  Clear();
}

HBRUSH gwGetSolidBrush(TColor Color) {
  const Cardinal Index = Cardinal(Color) - FirstSystemColor;
  if (SystemBrushesFilled && Cardinal(Color) >= FirstSystemColor && Index < SystemColorCount)
    return SystemBrushes[Index];
  return Cache ? Cache->Lookup(Color) : nullptr;
}

HBRUSH gwGetSolidBrushForCanvas(TCanvas* /*Canvas*/, TColor Color) {
  return gwGetSolidBrush(Color);
}

HBRUSH gwGetCanvasSolidBrush(TgwCanvas* /*Canvas*/, TColor Color) {
  return gwGetSolidBrush(Color);
}

TgwSolidBrushCache* gwSolidBrushCache() {
  return Cache;
}

TUnit gwEditPaintUtilsUnit() {
  return gwCountedUnit(
      "gwEditPaintUtils", PaintUtilsUnitCounter,
      [] {
        for (Integer I = 0; I < SystemColorCount; ++I)
          SystemBrushes[std::size_t(I)] = GetSysColorBrush(I);
        SystemBrushesFilled = true;
        Cache = new TgwSolidBrushCache(128);
      },
      [] {
        delete Cache;
        Cache = nullptr;
        SystemBrushes.fill(nullptr);
        SystemBrushesFilled = false;
      });
}

namespace {

TColor PixelRowColor(char C, TColor AMask) {
  switch (C) {
  case '#':
    return clBlack;
  case 'w':
    return clWhite;
  case 'b':
    return clNavy;
  case 'y':
    return clOlive;
  case 'r':
    return clMaroon;
  case 's':
    return clSilver;
  case 'g':
    return clGray;
  default:
    return AMask;
  }
}

} // namespace

TBitmap* gwBitmapFromPixelRows(const char* const* ARows, Integer AWidth, Integer AHeight,
                               TColor AMask) {
  auto Bitmap = std::make_unique<TBitmap>(AWidth, AHeight);
  for (Integer Y = 0; Y < AHeight; ++Y)
    for (Integer X = 0; X < AWidth; ++X)
      Bitmap->Canvas()->SetPixels(X, Y, PixelRowColor(ARows[Y][X], AMask));
  return Bitmap.release();
}

TImageList* gwMaskedImageListOf(Integer ACount, const std::function<TBitmap*(Integer)>& AMake,
                                TColor AMask) {
  std::unique_ptr<TImageList> List;
  for (Integer I = 0; I < ACount; ++I) {
    std::unique_ptr<TBitmap> Bitmap(AMake(I));
    if (!List) List = std::make_unique<TImageList>(Bitmap->Width(), Bitmap->Height());
    List->AddMasked(Bitmap.get(), AMask);
  }
  return List.release();
}

TBitmap* TgwPixelIconSet::Load(const String& AName) const {
  for (const TEntry& Icon : FIcons)
    if (SameText(Icon.Name, AName)) return gwBitmapFromPixelRows(Icon.Rows, FWidth, FHeight, FMask);
  throw EResNotFound(&SResNotFound, {AName});
}

TCustomImageList* TgwPixelIconSet::Images() const {
  return FImages;
}

void TgwPixelIconSet::FreeImages() {
  delete FImages;
  FImages = nullptr;
}

void TgwPixelIconSet::BuildImages() {
  FreeImages();
  FImages = gwMaskedImageListOf(
      Integer(FIcons.size()), [this](Integer I) { return Load(FIcons[std::size_t(I)].Name); },
      FMask);
}
