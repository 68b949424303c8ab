#pragma once
// The texts of one realised font, shaped once: a bounded cache of each
// left-to-right text's width, ink and baseline, a text not used since the
// last round over the cache given up first. A text of one script whose
// characters all come from the font the layout would pick for that script is
// shaped straight, without a paragraph layout, and drawn from glyph images
// kept per font (each the coverage the layout's own drawing gives that
// glyph); any other text goes through the font's layout, which also draws
// it. Both ways give the same pixels.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/TextSlotIndex.h"

struct _PangoLayout;
struct _PangoGlyphString;
struct _PangoGlyphGeometry;

// Coverage, one byte per pixel: rows of Stride bytes, its (0, 0) at (Left,
// Top) of the coordinates it was made in. The bytes run on past the last row
// so that glyphs may be added whole vectors at a time.
struct TCoverageMask {
  Integer Left = 0;
  Integer Top = 0;
  Integer Width = 0;
  Integer Height = 0;
  Integer Stride = 0;
  std::vector<Byte> Bits;

  void Allocate(const TRect& Local);
  void FillRect(TRect R);
};

// One glyph's coverage, its (0, 0) at (Left, Top) from the glyph's origin;
// rows of Stride bytes, a whole number of vectors, zero past Width.
struct TGlyphImage {
  Integer Left = 0;
  Integer Top = 0;
  Integer Width = 0;
  Integer Height = 0;
  Integer Stride = 0;
  std::vector<Byte> Bits;
};

struct TPlacedGlyph {
  const TGlyphImage* Image = nullptr;
  Integer X = 0; // the glyph's origin, pixels from the line's top-left
  Integer Y = 0;
};

struct TShapedText {
  Integer Width = 0;    // logical width, whole pixels
  TRect Ink;            // pixels from the line's top-left
  Integer Baseline = 0; // layout units below the line's top
  bool Direct = false;  // drawn from Glyphs; otherwise through the layout
  bool MaskKept = false;
  // The whole text drawn in the font's way (lines included), kept from its
  // first drawing on (MaskKept). The entry's next text draws into the same
  // bytes: a screen full of new texts allocates nothing once the entries
  // have their masks, and a text shown twice on it is rendered once. Held
  // here, so that a draw reaches the bytes in one step from its shape.
  TCoverageMask Mask;
  std::vector<TPlacedGlyph> Glyphs;
};

class TTextShaper {
public:
  // Takes the font's layout over.
  explicit TTextShaper(_PangoLayout* Layout);
  ~TTextShaper();
  TTextShaper(const TTextShaper&) = delete;
  TTextShaper& operator=(const TTextShaper&) = delete;

  // The font's layout holding Text, laid out left to right or right to left
  // (the context's base direction, which RestoreDirection puts back).
  _PangoLayout* LayoutOf(const std::string& Text, bool RightToLeft = false);
  void RestoreDirection();

  // The left-to-right text's shape, from the cache when it is there. A text
  // used for the first time is shaped into one of a round of reused slots,
  // where its next uses find it (a screen full of new texts is measured, then
  // drawn, and most of them never show again); one used again after its slot
  // went to another text is kept. The shape returned lasts until the next
  // call.
  TShapedText& Shape(std::string_view Text);
  // Asks ahead for what Shape(Text) reads, so that a painter of many new
  // texts finds it at hand: first the index's bucket, then (a turn later,
  // with the bucket at hand) the entry the bucket names. Both take the
  // text's key, worked out once.
  static std::size_t KeyOf(std::string_view Text);
  void FetchBucket(std::size_t Key) const;
  void FetchEntry(std::size_t Key) const;

  // Adds the glyphs of a directly shaped text to a mask that holds nothing
  // where they fall, the line's top-left at (X, Y) of the mask's bytes:
  // overlapping glyphs add up, as one run drawn at once does.
  static void Draw(const TShapedText& Text, Integer X, Integer Y, TCoverageMask& Mask);
  // The pixels a directly shaped text's glyphs cover, from the line's
  // top-left; empty when none leaves ink.
  static TRect Coverage(const TShapedText& Text);

  // False shapes every text through the layout (tests compare the ways).
  static void SetDirectShaping(bool Direct);
  // False shapes straight texts through the shaper, never from the shapes
  // of their characters and pairs (tests compare the ways).
  static void SetPairwiseShaping(bool Pairwise);
  // Texts shaped straight so far, by every font, and how many of them were
  // put together pairwise (tests see the way taken).
  static std::size_t DirectlyShapedCount();
  static std::size_t PairwiseShapedCount();

private:
  struct TScriptClass;
  struct TCharShape;
  struct TPairShape;
  // The text, its hash and its width (what a measure reads) in the first
  // cache line; what a draw of its kept mask reads in the second.
  struct alignas(64) TEntry {
    std::string Text;
    std::size_t Hash = 0;
    TShapedText Shaped;
  };

  _PangoLayout* FLayout;
  std::string FLayoutText;
  bool FLayoutValid = false;
  // Texts used for the first time (slots 0 up to FirstUseLimit), their slots
  // reused in turn, then texts kept (the slots after them); both made once
  // at their full room, so an entry never moves. One index finds them all.
  std::vector<TEntry> FFirstUses;
  std::vector<TEntry> FKept;
  // Per kept text, whether it was used since the round last passed it: apart
  // from the entries, so that a round reads a few lines, not every entry.
  std::vector<bool> FKeptUsed;
  TTextSlotIndex FIndex;
  std::size_t FNextFirstUse = 0;
  // The kept text the next round looks at for one to give up.
  std::size_t FHand = 0;
  // Sets of tags by hash, the newest first in its set: texts used before,
  // whether or not they still hold a slot.
  std::vector<std::uint32_t> FSeen;
  std::unordered_map<Integer, std::unique_ptr<TScriptClass>> FClasses;
  _PangoGlyphString* FGlyphs;
  // The characters of the text shaped pairwise, with their shapes.
  struct TCharAt {
    unsigned Char;
    const TCharShape* Shape;
  };
  std::vector<TCharAt> FChars;

  // The class of the script asked for last.
  Integer FLastScript = 0;
  TScriptClass* FLastClass = nullptr;
  // The entry the last call returned (see Shape); entries never move, and
  // only a call changes what one holds.
  TEntry* FLast = nullptr;

  TEntry& Find(std::string_view Text);
  TEntry& EntryAt(std::uint32_t Slot);
  TEntry& Keep(std::string_view Text, std::size_t Hash);
  TEntry& ShapeFirstUse(std::string_view Text, std::size_t Hash);
  // The entry at At, made or taken from the text it held.
  TEntry& TakeEntry(std::vector<TEntry>& Entries, std::size_t At, std::size_t Limit,
                    std::size_t FirstSlot);
  std::size_t KeptToGiveUp();
  bool SeenBefore(std::size_t Hash);
  void ShapeNew(const std::string& Text, TShapedText& Shaped);
  void ShapeWithLayout(const std::string& Text, TShapedText& Shaped);
  bool ShapeDirectly(const std::string& Text, TShapedText& Shaped);
  TScriptClass* ClassFor(Integer Script, unsigned FirstChar);
  bool ShapePairwise(const std::string& Text, TScriptClass& Class, TShapedText& Shaped);
  // The class of a text of printable ASCII characters that all have shapes
  // of their own, those shapes left in FChars; nil for any other text.
  TScriptClass* AsciiShapes(const std::string& Text);
  // Places the characters in FChars by their pairs; counted as shaped
  // directly and pairwise when it succeeds.
  bool PlacePairwise(TScriptClass& Class, TShapedText& Shaped);
  const TCharShape* CharShape(TScriptClass& Class, unsigned Char);
  // The first glyph's placement in the pair, nil when the pair is not
  // shaped pairwise.
  const _PangoGlyphGeometry* PairPlacement(TScriptClass& Class, unsigned First,
                                           const TCharShape& FirstShape, unsigned Second,
                                           const TCharShape& SecondShape);
  const TPairShape& PairShape(TScriptClass& Class, unsigned First, const TCharShape& FirstShape,
                              unsigned Second, const TCharShape& SecondShape);
  // Shapes a sample text as a straight text of Class is shaped, into FGlyphs.
  void ShapeSample(TScriptClass& Class, const char* Text, Integer Size);
};
