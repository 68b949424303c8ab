#pragma once
// Solid brushes for the editors' painting: the platform's brushes of the 31
// system colours, and a sorted cache of at most 128 brushes of other
// colours that evicts its least used entry when full. A brush evicted while
// a message is being handled may still be held by the painter that asked
// for it: it is retired and deleted only after that message, from a message
// the cache posts to its own hidden window (or when the cache is cleared).

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/Objects.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/GraphicsFwd.h"

class TBitmap;
class TImageList;
class TCanvas;
class TgwCanvas;
class TgwSystemPaletteChangedNotifier;

class TgwSolidBrushCache : public TObject {
  GW_CLASS(TgwSolidBrushCache, TObject)

public:
  explicit TgwSolidBrushCache(Integer SizeLimit);
  ~TgwSolidBrushCache() override;

  // The cached brush of Color, created (and counted 0) when missing.
  HBRUSH Lookup(TColor Color);
  // Deletes every cached and retired brush; depth 0.
  virtual void Clear();

  Integer SizeLimit() const { return FSizeLimit; }
  Integer Depth() const { return Integer(FColors.size()); }
  TColor Colors(Integer Index) const { return FColors.at(std::size_t(Index)); }
  HBRUSH Brushes(Integer Index) const { return FBrushes.at(std::size_t(Index)); }
  Cardinal UseCounts(Integer Index) const { return FUseCounts.at(std::size_t(Index)); }
  Integer RetiredCount() const { return Integer(FRetired.size()); }

protected:
  // Posted to its hidden window: retired brushes are deleted once painting
  // that may still hold them is over.
  void WMDeleteRetired(TMessage& Message);

private:
  void Retire(HBRUSH Brush);
  void DeleteRetired();
  void ColorsChanged(TObject* Sender);

  Integer FSizeLimit;
  std::vector<TColor> FColors; // sorted as unsigned numbers
  std::vector<HBRUSH> FBrushes;
  std::vector<Cardinal> FUseCounts;
  std::vector<HBRUSH> FRetired;
  HWND FWindow = nullptr;
  bool FDeletePosted = false;
  std::unique_ptr<TgwSystemPaletteChangedNotifier> FPaletteNotifier;
};

// The caller does not own the brush: the system colours' are the
// platform's, the others stay valid until the cache is cleared or, after an
// eviction, until the message being handled returns.
HBRUSH gwGetSolidBrush(TColor Color);
HBRUSH gwGetSolidBrushForCanvas(TCanvas* Canvas, TColor Color);
HBRUSH gwGetCanvasSolidBrush(TgwCanvas* Canvas, TColor Color);
// Null outside the unit's lifetime.
TgwSolidBrushCache* gwSolidBrushCache();

TUnit gwEditPaintUtilsUnit();

// A picture drawn from AHeight rows of AWidth colour letters: the editors'
// small built-in glyphs, kept as text in the source. The letters are
// '#' black, 'w' white, 'b' navy, 'y' olive, 'r' maroon, 's' silver and
// 'g' gray; any other (a '.') is AMask, the colour the image list leaves out.
TBitmap* gwBitmapFromPixelRows(const char* const* ARows, Integer AWidth, Integer AHeight,
                               TColor AMask);
// An image list of the ACount bitmaps AMake makes, sized as the first, with
// AMask transparent; nil when ACount is 0.
TImageList* gwMaskedImageListOf(Integer ACount, const std::function<TBitmap*(Integer)>& AMake,
                                TColor AMask);

// One icon of a TgwPixelIconSet: its resource name and its rows.
template <std::size_t Height> struct TgwPixelIcon {
  const char* Name;
  std::array<const char*, Height> Rows;
};

// A unit's named icons drawn from pixel rows (gwBitmapFromPixelRows), and
// the masked image list of all of them, which the unit builds when it starts
// and frees when it ends. The set lives in a function's static: it never
// frees the list at exit, where the graphics it would reach may be gone
// already.
class TgwPixelIconSet {
public:
  template <std::size_t Height, std::size_t Count>
  TgwPixelIconSet(const TgwPixelIcon<Height> (&AIcons)[Count], Integer AWidth, TColor AMask)
      : FWidth(AWidth), FHeight(Integer(Height)), FMask(AMask) {
    for (const TgwPixelIcon<Height>& Icon : AIcons)
      FIcons.push_back({Icon.Name, Icon.Rows.data()});
  }
  TgwPixelIconSet(const TgwPixelIconSet&) = delete;
  TgwPixelIconSet& operator=(const TgwPixelIconSet&) = delete;
  ~TgwPixelIconSet() = default;

  // A new bitmap of the icon named AName (any case); EResNotFound when the
  // set has none.
  TBitmap* Load(const String& AName) const;
  // Nil before BuildImages and after FreeImages.
  TCustomImageList* Images() const;
  void BuildImages();
  void FreeImages();

private:
  struct TEntry {
    const char* Name;
    const char* const* Rows;
  };
  std::vector<TEntry> FIcons;
  Integer FWidth;
  Integer FHeight;
  TColor FMask;
  TImageList* FImages = nullptr;
};
