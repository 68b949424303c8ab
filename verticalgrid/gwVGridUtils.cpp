#include "verticalgrid/gwVGridUtils.h"

#include <cstring>
#include <memory>

#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

// --- Record lists --------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDataList) {}

TgwDataList::TgwDataList(Integer ARecordSize) : FRecordSize(ARecordSize) {}

TgwDataList::~TgwDataList() = default;

// Records are written before they are read: the new room is not cleared (a
// row coming into sight makes header lists of 1,024 records each).
void TgwDataList::Grow(Integer ACapacity) {
  auto Data = std::make_unique_for_overwrite<std::byte[]>(std::size_t(ACapacity) *
                                                          std::size_t(FRecordSize));
  if (FCount > 0) std::memcpy(Data.get(), FData.get(), std::size_t(FCount) * FRecordSize);
  FData = std::move(Data);
  FCapacity = ACapacity;
}

Integer TgwDataList::AddRecord(const void* ARecord) {
  if (FCount == FCapacity) Grow(FCapacity + GrowStep);
  std::memcpy(FData.get() + std::size_t(FCount) * FRecordSize, ARecord, std::size_t(FRecordSize));
  return FCount++;
}

std::byte* TgwDataList::RecordAt(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= FCount)
    throw Exception(Format("Error %s: Invalid index %d", {ClassName(), AIndex}));
  return FData.get() + std::size_t(AIndex) * FRecordSize;
}

TRect TgwDataList::Rects(Integer AIndex) const {
  TRect Result;
  std::memcpy(&Result, RecordAt(AIndex), sizeof(TRect));
  return Result;
}

void TgwDataList::SetRects(Integer AIndex, const TRect& ARect) {
  std::memcpy(RecordAt(AIndex), &ARect, sizeof(TRect));
}

void TgwDataList::CopyFrom(const TgwDataList& ASource) {
  FCount = 0;
  if (FCapacity < ASource.FCapacity) Grow(ASource.FCapacity);
  if (ASource.FCount > 0)
    std::memcpy(FData.get(), ASource.FData.get(), std::size_t(ASource.FCount) * FRecordSize);
  FCount = ASource.FCount;
}

GW_DEFINE_CLASS(TgwRectList) {}

GW_DEFINE_CLASS(TLineInfoList) {}

Integer TLineInfoList::AddLine(const TLineInfo& ALine) {
  if (FLocked) return -1;
  return TgwTypedDataList::Add(ALine);
}

Integer TLineInfoList::Add(const TRect& ARect, TColor AColor) {
  return AddLine({ARect, false, nullptr, AColor});
}

Integer TLineInfoList::Add(const TRect& ARect, TBrush* ABrush) {
  return AddLine({ARect, true, ABrush, clNone});
}

Integer TLineInfoList::Add(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight,
                           TColor AColor) {
  return Add(Bounds(ALeft, ATop, AWidth, AHeight), AColor);
}

Integer TLineInfoList::Add(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight,
                           TBrush* ABrush) {
  return Add(Bounds(ALeft, ATop, AWidth, AHeight), ABrush);
}

GW_DEFINE_CLASS(TIndentInfoList) {}

Integer TIndentInfoList::Add(const TRect& ARect, const TgwViewParams& AParams) {
  return TgwTypedDataList::Add({ARect, AParams});
}

GW_DEFINE_CLASS(TIndentRectInfoList) {}

void TViewRects::Clear() {
  FBandRects.Clear();
  FBlankRects.Clear();
}

// --- Pattern brush -------------------------------------------------------------------

GW_DEFINE_CLASS(TgwPatternBrush) {}

TgwPatternBrush::TgwPatternBrush(TColor AColor1, TColor AColor2)
    : FPatternBitmap(std::make_unique<TBitmap>(8, 8)) {
  TCanvas* Canvas = FPatternBitmap->Canvas();
  for (Integer Column = 0; Column < 8; ++Column) {
    const Integer Word = Column % 2 == 0 ? 0xAA : 0x55;
    for (Integer Row = 0; Row < 8; ++Row)
      Canvas->SetPixels(Column, Row, (Word >> Row) & 1 ? AColor1 : AColor2);
  }
  SetBitmap(FPatternBitmap.get());
}

// The brush's handle goes first: it was made from the bitmap.
TgwPatternBrush::~TgwPatternBrush() {
  SetBitmap(nullptr);
}

// --- Rectangle scaler ----------------------------------------------------------------

void TRectScaler::Add(Integer AWidth, Integer AMinWidth, Integer AInterval) {
  FItems.push_back({AWidth, AMinWidth, AInterval});
}

void TRectScaler::Clear() {
  FItems.clear();
  FScaledRects.Clear();
}

void TRectScaler::Place(const TRect& ARect, const std::vector<Integer>& AWidths) {
  FScaledRects.Clear();
  Integer Left = ARect.Left;
  for (std::size_t I = 0; I < FItems.size(); ++I) {
    TRect Item = {Left, ARect.Top, Left + std::max(AWidths[I], FItems[I].MinWidth), ARect.Bottom};
    const bool Last = I + 1 == FItems.size();
    if (Last || Item.Right >= ARect.Right) {
      Item.Right = ARect.Right;
      FScaledRects.Add(Item);
      return;
    }
    FScaledRects.Add(Item);
    Left = Item.Right + FItems[I].Interval;
  }
}

void TRectScaler::CalcFixed(const TRect& ARect) {
  std::vector<Integer> Widths;
  for (const TItem& Item : FItems)
    Widths.push_back(Item.Width);
  Place(ARect, Widths);
}

void TRectScaler::CalcProportional(const TRect& ARect) {
  Integer TotalWidth = 0;
  Integer TotalInterval = 0;
  for (const TItem& Item : FItems) {
    TotalWidth += Item.Width;
    TotalInterval += Item.Interval;
  }
  FScaledRects.Clear();
  if (TotalWidth < 1) return;
  const Integer Available = ARect.Width() - TotalInterval;
  std::vector<Integer> Widths;
  for (const TItem& Item : FItems)
    Widths.push_back(Integer(Round(Extended(Item.Width) * Available / TotalWidth)));
  Place(ARect, Widths);
}
