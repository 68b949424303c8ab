#pragma once
// The vertical grid's layout records: growable lists of plain records that
// keep their memory between calculations, the line and indent lists a layout
// hands to the painter, the checkerboard line brush, and the scaler that
// splits a width among several parts.

#include <cstddef>
#include <memory>
#include <vector>

#include "core/gwStyles.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsFwd.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Types.h"

// A growable array of fixed-size records. Clearing keeps the memory; a full
// list grows by GrowStep records. Descendants give the records their type.
class TgwDataList : public TObject {
  GW_CLASS(TgwDataList, TObject)

public:
  static constexpr Integer GrowStep = 1024;

  explicit TgwDataList(Integer ARecordSize);
  ~TgwDataList() override;

  Integer RecordSize() const { return FRecordSize; }
  Integer Count() const { return FCount; }
  Integer Capacity() const { return FCapacity; }
  void Clear() { FCount = 0; }
  // The record's first bytes as a rectangle (every record here starts with one).
  TRect Rects(Integer AIndex) const;
  void SetRects(Integer AIndex, const TRect& ARect);
  // Takes the other list's records, growing to its capacity first.
  void CopyFrom(const TgwDataList& ASource);

protected:
  // The index the record got.
  Integer AddRecord(const void* ARecord);
  // Raises "Error <class>: Invalid index <n>" outside 0..Count - 1.
  std::byte* RecordAt(Integer AIndex) const;

private:
  void Grow(Integer ACapacity);

  Integer FRecordSize;
  Integer FCount = 0;
  Integer FCapacity = 0;
  std::unique_ptr<std::byte[]> FData;
};

// The typed face of a record list.
template <class TRecord> class TgwTypedDataList : public TgwDataList {
public:
  TgwTypedDataList() : TgwDataList(Integer(sizeof(TRecord))) {}
  TRecord& Items(Integer AIndex) { return *reinterpret_cast<TRecord*>(RecordAt(AIndex)); }
  const TRecord& Items(Integer AIndex) const {
    return *reinterpret_cast<const TRecord*>(RecordAt(AIndex));
  }
  Integer Add(const TRecord& ARecord) { return AddRecord(&ARecord); }
};

class TgwRectList : public TgwTypedDataList<TRect> {
  GW_CLASS(TgwRectList, TgwDataList)
};

// A line: a rectangle filled with a brush (grid lines, pattern or solid) or
// a colour (borders, dividers).
struct TLineInfo {
  TRect Rect;
  bool IsBrush = false;
  TBrush* Brush = nullptr;
  TColor Color = clNone;
};

class TLineInfoList : public TgwTypedDataList<TLineInfo> {
  GW_CLASS(TLineInfoList, TgwDataList)

public:
  // Each answers the new line's index, or -1 while the list is locked.
  Integer Add(const TRect& ARect, TColor AColor);
  Integer Add(const TRect& ARect, TBrush* ABrush);
  Integer Add(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight, TColor AColor);
  Integer Add(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight, TBrush* ABrush);
  // While locked nothing is added (a row recalculated in place keeps the
  // lines it has).
  bool Locked() const { return FLocked; }
  void SetLocked(bool Value) { FLocked = Value; }

private:
  Integer AddLine(const TLineInfo& ALine);

  bool FLocked = false;
};

struct TIndentInfo {
  TRect Rect;
  TgwViewParams ViewParams;
};

class TIndentInfoList : public TgwTypedDataList<TIndentInfo> {
  GW_CLASS(TIndentInfoList, TgwDataList)

public:
  Integer Add(const TRect& ARect, const TgwViewParams& AParams);
};

// One indent entry of a row header before the entries are merged into
// indent rectangles.
struct TIndentRectInfo {
  bool IsCategory = false;
  TSize Size;
  TgwViewParams ViewParams;
  bool Underline = false;
};

class TIndentRectInfoList : public TgwTypedDataList<TIndentRectInfo> {
  GW_CLASS(TIndentRectInfoList, TgwDataList)
};

// The bands and the empty areas of a layout.
class TViewRects {
public:
  TgwRectList& BandRects() { return FBandRects; }
  const TgwRectList& BandRects() const { return FBandRects; }
  TgwRectList& BlankRects() { return FBlankRects; }
  const TgwRectList& BlankRects() const { return FBlankRects; }
  void Clear();

private:
  TgwRectList FBandRects;
  TgwRectList FBlankRects;
};

// A brush of an 8 by 8 checkerboard of two colours that owns its bitmap.
class TgwPatternBrush : public TBrush {
  GW_CLASS(TgwPatternBrush, TBrush)

public:
  // Pixel (i, j) is AColor1 where bit j of column i's pattern word is set;
  // the words alternate 0xAA and 0x55.
  TgwPatternBrush(TColor AColor1, TColor AColor2);
  ~TgwPatternBrush() override;
  TBitmap* PatternBitmap() const { return FPatternBitmap.get(); }

private:
  std::unique_ptr<TBitmap> FPatternBitmap;
};

// Splits a rectangle's width among items of asked widths, each at least its
// minimum and followed by its interval; the last one ends at the right edge.
class TRectScaler {
public:
  struct TItem {
    Integer Width = 0;
    Integer MinWidth = 0;
    Integer Interval = 0;
  };

  void Add(Integer AWidth, Integer AMinWidth, Integer AInterval);
  void Clear();
  Integer Count() const { return Integer(FItems.size()); }
  const TItem& Items(Integer AIndex) const { return FItems.at(std::size_t(AIndex)); }
  // The asked widths as they are.
  void CalcFixed(const TRect& ARect);
  // The width left after the intervals shared in proportion to the asked
  // widths, rounded halves to even; nothing when the widths add up to less
  // than 1.
  void CalcProportional(const TRect& ARect);
  // One rectangle per item placed, in order (fewer when the right edge came
  // first).
  const TgwRectList& ScaledRects() const { return FScaledRects; }

private:
  void Place(const TRect& ARect, const std::vector<Integer>& AWidths);

  std::vector<TItem> FItems;
  TgwRectList FScaledRects;
};
