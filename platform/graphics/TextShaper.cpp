#include "platform/graphics/TextShaper.h"

#include "platform/graphics/FontLayoutTables.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t ShapeCacheLimit = 4096;
// More than a screen full of cells: a full-screen grid shows over 500 texts,
// all measured before any is drawn.
constexpr std::size_t FirstUseLimit = 1024;
// Tags of texts seen: twice as many as texts kept, four to a set.
constexpr std::size_t SeenWays = 4;
constexpr std::size_t SeenSets = 2 * ShapeCacheLimit / SeenWays;
constexpr std::size_t PairLimit = 1 << 16;
constexpr Integer VectorBytes = 16;
// Set on the layout's own items, which carry more than their analysis.
constexpr guint8 ItemCharOffsetFlag = 1 << 7;

bool DirectShaping = true;
bool PairwiseShaping = true;
std::size_t DirectlyShaped = 0;
std::size_t PairwiseShaped = 0;

// Characters a text may hold to be shaped straight: no controls, tabs,
// invisible marks or emoji (which the layout itemizes on their own), and only
// scripts whose shapes do not reorder.
bool MayShapeDirectly(gunichar C) {
  if (C >= 0x20 && C <= 0x7E) return true;
  if (C >= 0xA0 && C < 0x590) return C != 0xAD && C != 0x34F;
  return (C >= 0x1D00 && C < 0x2000) || (C >= 0x2010 && C < 0x2028) ||
         (C >= 0x2030 && C < 0x205F) || (C >= 0x20A0 && C < 0x20D0);
}

// Up to eight bytes as one word: two overlapping halves, or three bytes
// that between them see every byte of a shorter run.
std::uint64_t WordOf(const char* P, std::size_t N) {
  if (N >= 4) {
    std::uint32_t First, Last;
    std::memcpy(&First, P, 4);
    std::memcpy(&Last, P + N - 4, 4);
    return std::uint64_t(First) << 32 | Last;
  }
  if (N == 0) return 0;
  return std::uint64_t(Byte(P[0])) << 16 | std::uint64_t(Byte(P[N / 2])) << 8 | Byte(P[N - 1]);
}

// A text's hash, inline: the texts looked up are mostly a few bytes long, for
// which the run-time library's general hash costs a call and three times the
// work. Every bit of the result depends on every byte and on the length.
std::size_t HashOf(std::string_view Text) {
  constexpr std::uint64_t Mix = 0x9E3779B97F4A7C15;
  const char* P = Text.data();
  std::size_t N = Text.size();
  std::uint64_t H = N * Mix;
  for (; N > 8; P += 8, N -= 8) {
    std::uint64_t Word;
    std::memcpy(&Word, P, 8);
    H = (H ^ Word) * Mix;
    H ^= H >> 32;
  }
  H = (H ^ WordOf(P, N)) * Mix;
  H ^= H >> 29;
  H *= 0xBF58476D1CE4E5B9;
  return H ^ (H >> 32);
}

// Layout units to whole pixels as the drawing rounds glyph positions: to the
// nearest, halves up.
Integer RoundUnits(Int64 Units) {
  return Integer((Units + PANGO_SCALE / 2) >> 10);
}
static_assert(PANGO_SCALE == 1 << 10);

// The smallest rectangle of whole pixels that holds R (layout units), as the
// layout rounds ink extents.
TRect PixelRect(const PangoRectangle& R) {
  constexpr Integer Below = PANGO_SCALE - 1;
  return {R.x >> 10, R.y >> 10, (R.x + R.width + Below) >> 10, (R.y + R.height + Below) >> 10};
}

// The coverage each glyph of one font gets when drawn alone: drawn by the
// same means as the layout draws, onto nothing, at a whole pixel, so that
// a run's coverage is the saturated sum of its glyphs' images.
class TGlyphSet {
public:
  explicit TGlyphSet(PangoFont* Font)
      : FFont(PANGO_FONT(g_object_ref(Font))),
        FScaled(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(Font))) {}
  ~TGlyphSet() { g_object_unref(FFont); }
  TGlyphSet(const TGlyphSet&) = delete;
  TGlyphSet& operator=(const TGlyphSet&) = delete;

  bool Usable() const {
    return FScaled && cairo_scaled_font_status(FScaled) == CAIRO_STATUS_SUCCESS;
  }

  // Which of the font's glyphs the shaper places pairwise.
  const TPairwiseGlyphs& Pairwise() {
    if (!FPairwise) {
      hb_feature_t Features[32];
      guint Count = 0;
      pango_font_get_features(FFont, Features, 32, &Count);
      std::vector<std::uint32_t> Tags;
      for (guint I = 0; I < Count; ++I)
        Tags.push_back(Features[I].tag);
      FPairwise =
          std::make_unique<TPairwiseGlyphs>(hb_font_get_face(pango_font_get_hb_font(FFont)), Tags);
    }
    return *FPairwise;
  }

  const TGlyphImage& Image(std::uint32_t Glyph) {
    auto Found = FImages.find(Glyph);
    if (Found != FImages.end()) return Found->second;
    return FImages.emplace(Glyph, Render(Glyph)).first->second;
  }

private:
  PangoFont* FFont;
  cairo_scaled_font_t* FScaled;
  std::unordered_map<std::uint32_t, TGlyphImage> FImages;
  std::unique_ptr<TPairwiseGlyphs> FPairwise;

  TGlyphImage Render(std::uint32_t Glyph) const {
    TGlyphImage Image;
    cairo_glyph_t G{Glyph, 0, 0};
    cairo_text_extents_t E;
    cairo_scaled_font_glyph_extents(FScaled, &G, 1, &E);
    if (E.width <= 0 || E.height <= 0) return Image;
    // Rasterising may reach a pixel past the outline's box: draw with room.
    constexpr Integer Pad = 8;
    const Integer OriginX = Pad - Integer(std::floor(E.x_bearing));
    const Integer OriginY = Pad - Integer(std::floor(E.y_bearing));
    const Integer W = Integer(std::ceil(E.width)) + 2 * Pad + 1;
    const Integer H = Integer(std::ceil(E.height)) + 2 * Pad + 1;
    cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_A8, W, H);
    cairo_t* Cr = cairo_create(Surface);
    cairo_set_scaled_font(Cr, FScaled);
    cairo_set_source_rgba(Cr, 0, 0, 0, 1);
    G.x = OriginX;
    G.y = OriginY;
    cairo_show_glyphs(Cr, &G, 1);
    cairo_destroy(Cr);
    cairo_surface_flush(Surface);
    const Byte* Bits = cairo_image_surface_get_data(Surface);
    const Integer Stride = cairo_image_surface_get_stride(Surface);
    Integer Left = W, Top = H, Right = 0, Bottom = 0;
    for (Integer Y = 0; Y < H; ++Y)
      for (Integer X = 0; X < W; ++X)
        if (Bits[Y * Stride + X]) {
          Left = std::min(Left, X), Right = std::max(Right, X + 1);
          Top = std::min(Top, Y), Bottom = std::max(Bottom, Y + 1);
        }
    if (Right > Left) {
      Image.Left = Left - OriginX;
      Image.Top = Top - OriginY;
      Image.Width = Right - Left;
      Image.Height = Bottom - Top;
      Image.Stride = (Image.Width + VectorBytes - 1) / VectorBytes * VectorBytes;
      Image.Bits.assign(std::size_t(Image.Stride) * std::size_t(Image.Height), 0);
      for (Integer Y = 0; Y < Image.Height; ++Y)
        std::copy_n(Bits + (Top + Y) * Stride + Left, Image.Width,
                    Image.Bits.begin() + std::ptrdiff_t(Y) * Image.Stride);
    }
    cairo_surface_destroy(Surface);
    return Image;
  }
};

// Glyph images live as long as the process: fonts are realised for good.
TGlyphSet& GlyphSetOf(PangoFont* Font) {
  static std::unordered_map<PangoFont*, std::unique_ptr<TGlyphSet>> Sets;
  auto& Set = Sets[Font];
  if (!Set) Set = std::make_unique<TGlyphSet>(Font);
  return *Set;
}

gunichar NextChar(const std::string& S, std::size_t& I) {
  const char* P = S.data() + I;
  if (Byte(*P) < 0x80) {
    ++I;
    return Byte(*P);
  }
  const gunichar C = g_utf8_get_char(P);
  I = std::size_t(g_utf8_next_char(P) - S.data());
  return C;
}

// In ASCII the letters are Latin and everything else common.
GUnicodeScript ScriptOf(gunichar C) {
  if (C >= 0x80) return g_unichar_get_script(C);
  return (C | 0x20) >= 'a' && (C | 0x20) <= 'z' ? G_UNICODE_SCRIPT_LATIN : G_UNICODE_SCRIPT_COMMON;
}

} // namespace

// A character shaped alone: its glyph, where the shaper put it, and its
// extents in the font (layout units).
struct TTextShaper::TCharShape {
  enum TState : Byte { Unknown, Pairwise, Not };
  TState State = Unknown;
  std::uint32_t Glyph = 0;
  PangoGlyphGeometry Geometry{};
  PangoRectangle Ink{};
  PangoRectangle Logical{};
  const TGlyphImage* Image = nullptr; // nil when it leaves no ink
};

// The first character's glyph of a pair shaped together, when the second
// one's glyph stays as it is alone.
struct TTextShaper::TPairShape {
  bool Pairwise = false;
  PangoGlyphGeometry First{};
};

// What the layout makes of a text of one script: the item it would shape
// such a text as, and which characters it would take from that item's font.
struct TTextShaper::TScriptClass {
  PangoAnalysis Analysis{};
  PangoFontset* Fontset = nullptr;
  TGlyphSet* Glyphs = nullptr;
  std::vector<Byte> Coverage; // per BMP character: 0 unknown, 1 from the font, 2 not
  // Per BMP character, in pages of 256 made when first asked for.
  std::array<std::unique_ptr<std::array<TCharShape, 256>>, 256> Chars;
  std::unordered_map<std::uint32_t, TPairShape> Pairs;
  // What is known of each pair of ASCII characters, made when first asked
  // for: most pairs place their first glyph as it is placed alone.
  enum TAsciiPair : Byte { PairUnknown, PairAsAlone, PairMoved, PairNot };
  std::unique_ptr<std::array<TAsciiPair, 128 * 128>> AsciiPairs;
  // Per ASCII character, its shape when the font covers it (the page's own,
  // whatever its state), or Uncovered; nil until asked for.
  std::array<const TCharShape*, 128> AsciiChars{};
  TCharShape Uncovered{TCharShape::Not};

  ~TScriptClass() {
    if (Analysis.font) g_object_unref(Analysis.font);
    g_slist_free_full(Analysis.extra_attrs, [](gpointer Attr) {
      pango_attribute_destroy(static_cast<PangoAttribute*>(Attr));
    });
    if (Fontset) g_object_unref(Fontset);
  }
  bool Usable() const { return Glyphs != nullptr; }
  bool Covers(gunichar C) {
    if (C > 0xFFFF) return false;
    Byte& Known = Coverage[C];
    if (Known == 0) {
      PangoFont* Chosen = pango_fontset_get_font(Fontset, C);
      Known = Chosen == Analysis.font && pango_font_has_char(Analysis.font, C) ? 1 : 2;
      if (Chosen) g_object_unref(Chosen);
    }
    return Known == 1;
  }
};

void TCoverageMask::Allocate(const TRect& Local) {
  Left = Local.Left;
  Top = Local.Top;
  Width = std::max(0, Local.Width());
  Height = std::max(0, Local.Height());
  Stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, std::max(1, Width));
  Bits.assign(std::size_t(Stride) * std::size_t(Height) + VectorBytes, 0);
}

void TCoverageMask::FillRect(TRect R) {
  R.Left = std::max(R.Left - Left, 0);
  R.Right = std::min(R.Right - Left, Width);
  R.Top = std::max(R.Top - Top, 0);
  R.Bottom = std::min(R.Bottom - Top, Height);
  for (Integer Y = R.Top; Y < R.Bottom; ++Y)
    if (R.Right > R.Left)
      std::fill_n(&Bits[std::size_t(Y) * std::size_t(Stride) + std::size_t(R.Left)],
                  R.Right - R.Left, Byte(255));
}

TTextShaper::TTextShaper(PangoLayout* Layout)
    : FLayout(Layout), FGlyphs(pango_glyph_string_new()) {}

TTextShaper::~TTextShaper() {
  FClasses.clear();
  pango_glyph_string_free(FGlyphs);
  g_object_unref(FLayout);
}

void TTextShaper::SetDirectShaping(bool Direct) {
  DirectShaping = Direct;
}

void TTextShaper::SetPairwiseShaping(bool Pairwise) {
  PairwiseShaping = Pairwise;
}

std::size_t TTextShaper::DirectlyShapedCount() {
  return DirectlyShaped;
}

std::size_t TTextShaper::PairwiseShapedCount() {
  return PairwiseShaped;
}

PangoLayout* TTextShaper::LayoutOf(const std::string& Text, bool RightToLeft) {
  // Measuring and drawing the same text shape it once.
  if (FLayoutValid && !RightToLeft && FLayoutText == Text) return FLayout;
  FLayoutText = Text;
  FLayoutValid = !RightToLeft;
  pango_layout_set_text(FLayout, Text.data(), Integer(Text.size()));
  pango_layout_set_auto_dir(FLayout, !RightToLeft);
  if (RightToLeft) {
    PangoContext* Context = pango_layout_get_context(FLayout);
    pango_context_set_base_dir(Context, PANGO_DIRECTION_RTL);
    pango_layout_context_changed(FLayout);
  }
  return FLayout;
}

void TTextShaper::RestoreDirection() {
  PangoContext* Context = pango_layout_get_context(FLayout);
  if (pango_context_get_base_dir(Context) != PANGO_DIRECTION_WEAK_LTR) {
    pango_context_set_base_dir(Context, PANGO_DIRECTION_WEAK_LTR);
    pango_layout_context_changed(FLayout);
    FLayoutValid = false;
  }
}

[[gnu::hot]] TShapedText& TTextShaper::Shape(std::string_view Text) {
  // A text is measured, then drawn: the second call asks for the text the
  // first one returned, and that entry is what a look-up would find.
  if (!FLast || FLast->Text != Text) {
    FLast = &Find(Text);
    // A measure's text is mostly drawn next, from its kept mask: asked for
    // now, the mask's first lines come in while the caller lays it out.
    if (FLast->Shaped.MaskKept) {
      const Byte* Bits = FLast->Shaped.Mask.Bits.data();
      __builtin_prefetch(Bits);
      __builtin_prefetch(Bits + 64);
    }
  }
  return FLast->Shaped;
}

std::size_t TTextShaper::KeyOf(std::string_view Text) {
  return HashOf(Text);
}

void TTextShaper::FetchBucket(std::size_t Key) const {
  FIndex.FetchBucket(Key);
}

void TTextShaper::FetchEntry(std::size_t Key) const {
  // The first slot of the hash: almost always the text's own.
  const std::uint32_t Slot = FIndex.Find(Key, [](std::uint32_t) { return true; });
  if (Slot == TTextSlotIndex::None) return;
  const TEntry& Entry = Slot < FirstUseLimit ? FFirstUses[Slot] : FKept[Slot - FirstUseLimit];
  __builtin_prefetch(&Entry);
  __builtin_prefetch(reinterpret_cast<const char*>(&Entry) + 64);
}

TTextShaper::TEntry& TTextShaper::Find(std::string_view Text) {
  const std::size_t Hash = HashOf(Text);
  const std::uint32_t Slot =
      FIndex.Find(Hash, [&](std::uint32_t At) { return EntryAt(At).Text == Text; });
  if (Slot != TTextSlotIndex::None) {
    if (Slot >= FirstUseLimit) FKeptUsed[Slot - FirstUseLimit] = true;
    return EntryAt(Slot);
  }
  if (!SeenBefore(Hash)) return ShapeFirstUse(Text, Hash);
  return Keep(Text, Hash);
}

TTextShaper::TEntry& TTextShaper::EntryAt(std::uint32_t Slot) {
  return Slot < FirstUseLimit ? FFirstUses[Slot] : FKept[Slot - FirstUseLimit];
}

bool TTextShaper::SeenBefore(std::size_t Hash) {
  if (FSeen.empty()) FSeen.assign(SeenSets * SeenWays, 0);
  std::uint32_t* Set = &FSeen[Hash % SeenSets * SeenWays];
  const std::uint32_t Tag = std::uint32_t(Hash >> 32) | 1;
  if (std::find(Set, Set + SeenWays, Tag) != Set + SeenWays) return true;
  // The set's oldest tag goes.
  std::move_backward(Set, Set + SeenWays - 1, Set + SeenWays);
  Set[0] = Tag;
  return false;
}

TTextShaper::TEntry& TTextShaper::ShapeFirstUse(std::string_view Text, std::size_t Hash) {
  const std::size_t Slot = FNextFirstUse;
  FNextFirstUse = (Slot + 1) % FirstUseLimit;
  TEntry& First = TakeEntry(FFirstUses, Slot, FirstUseLimit, 0);
  // The slot's text and glyph list keep their room: no allocation.
  First.Text = Text;
  First.Hash = Hash;
  ShapeNew(First.Text, First.Shaped);
  FIndex.Add(Hash, std::uint32_t(Slot));
  return First;
}

TTextShaper::TEntry& TTextShaper::Keep(std::string_view Text, std::size_t Hash) {
  const std::size_t At = FKept.size() < ShapeCacheLimit ? FKept.size() : KeptToGiveUp();
  TEntry& Kept = TakeEntry(FKept, At, ShapeCacheLimit, FirstUseLimit);
  if (FKeptUsed.empty()) FKeptUsed.assign(ShapeCacheLimit, false);
  Kept.Text = Text;
  Kept.Hash = Hash;
  FKeptUsed[At] = true;
  ShapeNew(Kept.Text, Kept.Shaped);
  FIndex.Add(Hash, std::uint32_t(FirstUseLimit + At));
  return Kept;
}

TTextShaper::TEntry& TTextShaper::TakeEntry(std::vector<TEntry>& Entries, std::size_t At,
                                            std::size_t Limit, std::size_t FirstSlot) {
  if (At < Entries.size()) {
    FIndex.Remove(Entries[At].Hash, std::uint32_t(FirstSlot + At));
    return Entries[At];
  }
  // All the room at once: entries never move.
  if (Entries.empty()) Entries.reserve(Limit);
  return Entries.emplace_back();
}

std::size_t TTextShaper::KeptToGiveUp() {
  // A text used since the round last passed it gets another round; the one
  // the last call returned is never given up.
  for (;;) {
    const std::size_t At = FHand;
    FHand = (FHand + 1) % ShapeCacheLimit;
    if (&FKept[At] == FLast) continue;
    if (!FKeptUsed[At]) return At;
    FKeptUsed[At] = false;
  }
}

void TTextShaper::ShapeNew(const std::string& Text, TShapedText& Shaped) {
  // The glyph list keeps its room for the next text.
  Shaped.Glyphs.clear();
  // The mask's bytes stay for the next drawing.
  Shaped.MaskKept = false;
  Shaped.Direct = false;
  if (!DirectShaping || !ShapeDirectly(Text, Shaped)) ShapeWithLayout(Text, Shaped);
}

void TTextShaper::ShapeWithLayout(const std::string& Text, TShapedText& Shaped) {
  PangoLayout* Layout = LayoutOf(Text);
  PangoRectangle Ink, Logical;
  pango_layout_get_pixel_extents(Layout, &Ink, &Logical);
  Shaped.Width = Logical.width;
  Shaped.Ink = {Ink.x, Ink.y, Ink.x + Ink.width, Ink.y + Ink.height};
  Shaped.Baseline = pango_layout_get_baseline(Layout);
}

TTextShaper::TScriptClass* TTextShaper::ClassFor(Integer Script, unsigned FirstChar) {
  // Classes live as long as the shaper: the last one asked for is kept.
  if (FLastClass && FLastScript == Script) return FLastClass;
  auto& Class = FClasses[Script];
  if (Class) {
    FLastScript = Script;
    FLastClass = Class.get();
    return Class.get();
  }
  Class = std::make_unique<TScriptClass>();
  // The layout's own item for one character of the script.
  char Sample[8] = {};
  g_unichar_to_utf8(FirstChar, Sample);
  PangoLayout* Layout = LayoutOf(Sample);
  PangoLayoutLine* Line = pango_layout_get_line_readonly(Layout, 0);
  if (!Line || !Line->runs || Line->runs->next) return Class.get();
  const PangoAnalysis& Analysis = static_cast<PangoGlyphItem*>(Line->runs->data)->item->analysis;
  // Single-paragraph layouts show line breaks, which these texts do not hold.
  for (GSList* Attr = Analysis.extra_attrs; Attr; Attr = Attr->next)
    if (static_cast<PangoAttribute*>(Attr->data)->klass->type != PANGO_ATTR_SHOW)
      return Class.get();
  if (!Analysis.font || Analysis.level != 0 || (Analysis.flags & ~ItemCharOffsetFlag) != 0)
    return Class.get();
  Class->Analysis = Analysis;
  Class->Analysis.flags = 0; // the copy is no item's
  g_object_ref(Class->Analysis.font);
  Class->Analysis.extra_attrs = nullptr;
  for (GSList* Attr = Analysis.extra_attrs; Attr; Attr = Attr->next)
    Class->Analysis.extra_attrs =
        g_slist_append(Class->Analysis.extra_attrs,
                       pango_attribute_copy(static_cast<PangoAttribute*>(Attr->data)));
  // The fonts the layout picks characters from, as its itemizing asks for them.
  PangoContext* Context = pango_layout_get_context(Layout);
  PangoFontDescription* Desc =
      pango_font_description_copy(pango_context_get_font_description(Context));
  pango_font_description_merge(Desc, pango_layout_get_font_description(Layout), TRUE);
  Class->Fontset = pango_context_load_fontset(Context, Desc, Analysis.language);
  pango_font_description_free(Desc);
  if (!Class->Fontset) return Class.get();
  TGlyphSet& Glyphs = GlyphSetOf(Analysis.font);
  if (!Glyphs.Usable()) return Class.get();
  Class->Coverage.assign(0x10000, 0);
  Class->Glyphs = &Glyphs;
  return Class.get();
}

TTextShaper::TScriptClass* TTextShaper::AsciiShapes(const std::string& Text) {
  // The script as the general scan finds it: Latin with a letter, else
  // common; its sample the first letter, else the first visible character.
  bool Latin = false;
  unsigned Sample = 0;
  for (const char Char : Text) {
    const unsigned C = Byte(Char);
    if (C < 0x20 || C > 0x7E) return nullptr;
    if ((C | 0x20) >= 'a' && (C | 0x20) <= 'z') {
      if (!Latin) Latin = true, Sample = C;
    } else if (!Sample && C != ' ')
      Sample = C;
  }
  if (!Sample) return nullptr;
  const Integer Script = Latin ? G_UNICODE_SCRIPT_LATIN : G_UNICODE_SCRIPT_COMMON;
  TScriptClass* Class = FLastClass && FLastScript == Script ? FLastClass : ClassFor(Script, Sample);
  if (!Class->Usable()) return nullptr;
  FChars.clear();
  for (const char Char : Text) {
    const unsigned C = Byte(Char);
    const TCharShape*& Known = Class->AsciiChars[C];
    if (!Known) {
      if (!Class->Covers(C))
        Known = &Class->Uncovered;
      else {
        CharShape(*Class, C);
        Known = &(*Class->Chars[0])[C];
      }
    }
    if (Known->State != TCharShape::Pairwise) return nullptr;
    FChars.push_back({C, Known});
  }
  return Class;
}

bool TTextShaper::ShapeDirectly(const std::string& Text, TShapedText& Shaped) {
  // Most texts shown are printable ASCII whose characters the font places
  // pairwise: their shapes come from the class's table, without a scan for
  // the script or a look-up by page. Any other text takes the general way,
  // which ends where this one would.
  if (TScriptClass* Ascii = PairwiseShaping ? AsciiShapes(Text) : nullptr;
      Ascii && PlacePairwise(*Ascii, Shaped))
    return true;
  // One script: its own characters, and common and inherited ones (not first).
  GUnicodeScript Script = G_UNICODE_SCRIPT_COMMON;
  gunichar Sample = 0;
  for (std::size_t I = 0; I < Text.size();) {
    const bool First = I == 0;
    const gunichar C = NextChar(Text, I);
    if (!MayShapeDirectly(C)) return false;
    const GUnicodeScript Of = ScriptOf(C);
    if (Of == G_UNICODE_SCRIPT_INHERITED) {
      if (First) return false;
      continue;
    }
    if (Of != G_UNICODE_SCRIPT_COMMON) {
      if (Script != G_UNICODE_SCRIPT_COMMON && Of != Script) return false;
      if (Script == G_UNICODE_SCRIPT_COMMON) Sample = 0;
      Script = Of;
    }
    if (!Sample && (C < 0x80 ? C > 0x20 && C < 0x7F : g_unichar_isgraph(C))) Sample = C;
  }
  if (!Sample) return false;
  TScriptClass* Class = ClassFor(Integer(Script), Sample);
  if (!Class->Usable()) return false;
  for (std::size_t I = 0; I < Text.size();)
    if (!Class->Covers(NextChar(Text, I))) return false;
  if (PairwiseShaping && ShapePairwise(Text, *Class, Shaped)) return true;

  ShapeSample(*Class, Text.data(), Integer(Text.size()));
  PangoGlyphString* Glyphs = FGlyphs;
  PangoRectangle Ink, Logical;
  pango_glyph_string_extents(Glyphs, Class->Analysis.font, &Ink, &Logical);
  const Integer Baseline = -Logical.y;
  bool Known = Ink.width > 0 && Ink.height > 0;
  Shaped.Glyphs.reserve(std::size_t(Glyphs->num_glyphs));
  Int64 X = 0;
  for (int I = 0; I < Glyphs->num_glyphs && Known; ++I) {
    const PangoGlyphInfo& G = Glyphs->glyphs[I];
    if (G.glyph & PANGO_GLYPH_UNKNOWN_FLAG) Known = false;
    if (G.glyph != PANGO_GLYPH_EMPTY && Known) {
      const TGlyphImage& Image = Class->Glyphs->Image(G.glyph);
      if (Image.Width > 0)
        Shaped.Glyphs.push_back({&Image, RoundUnits(X + G.geometry.x_offset),
                                 RoundUnits(Int64(Baseline) + G.geometry.y_offset)});
    }
    X += G.geometry.width;
  }
  if (!Known) {
    Shaped.Glyphs.clear();
    return false;
  }
  Ink.y += Baseline;
  Shaped.Ink = PixelRect(Ink);
  Shaped.Width = PixelRect({0, 0, Logical.width, Logical.height}).Width();
  Shaped.Baseline = Baseline;
  Shaped.Direct = true;
  ++DirectlyShaped;
  return true;
}

void TTextShaper::ShapeSample(TScriptClass& Class, const char* Text, Integer Size) {
  PangoContext* Context = pango_layout_get_context(FLayout);
  const PangoShapeFlags Flags = pango_context_get_round_glyph_positions(Context)
                                    ? PANGO_SHAPE_ROUND_POSITIONS
                                    : PANGO_SHAPE_NONE;
  pango_shape_with_flags(Text, Size, Text, Size, &Class.Analysis, FGlyphs, Flags);
}

namespace {
bool SameGeometry(const PangoGlyphGeometry& A, const PangoGlyphGeometry& B) {
  return A.width == B.width && A.x_offset == B.x_offset && A.y_offset == B.y_offset;
}
} // namespace

const TTextShaper::TCharShape* TTextShaper::CharShape(TScriptClass& Class, unsigned Char) {
  // Marks attach to what is before them; a fraction slash makes fractions.
  if (Char > 0xFFFF || Char == 0x2044) return nullptr;
  auto& Page = Class.Chars[Char >> 8];
  if (!Page) Page = std::make_unique<std::array<TCharShape, 256>>();
  TCharShape& Shape = (*Page)[Char & 0xFF];
  if (Shape.State != TCharShape::Unknown)
    return Shape.State == TCharShape::Pairwise ? &Shape : nullptr;
  Shape.State = TCharShape::Not;
  if (g_unichar_ismark(Char)) return nullptr;
  char Sample[8] = {};
  const Integer Size = g_unichar_to_utf8(Char, Sample);
  ShapeSample(Class, Sample, Size);
  if (FGlyphs->num_glyphs != 1) return nullptr;
  const PangoGlyphInfo& G = FGlyphs->glyphs[0];
  // The character's own glyph, not one a substitution gave it.
  hb_codepoint_t Nominal = 0;
  if (!hb_font_get_nominal_glyph(pango_font_get_hb_font(Class.Analysis.font), Char, &Nominal) ||
      G.glyph != Nominal || !Class.Glyphs->Pairwise().Has(G.glyph))
    return nullptr;
  Shape.Glyph = G.glyph;
  Shape.Geometry = G.geometry;
  pango_font_get_glyph_extents(Class.Analysis.font, G.glyph, &Shape.Ink, &Shape.Logical);
  const TGlyphImage& Image = Class.Glyphs->Image(G.glyph);
  Shape.Image = Image.Width > 0 ? &Image : nullptr;
  Shape.State = TCharShape::Pairwise;
  return &Shape;
}

const PangoGlyphGeometry* TTextShaper::PairPlacement(TScriptClass& Class, unsigned First,
                                                     const TCharShape& FirstShape, unsigned Second,
                                                     const TCharShape& SecondShape) {
  TScriptClass::TAsciiPair* Known = nullptr;
  if (First < 0x80 && Second < 0x80) {
    if (!Class.AsciiPairs)
      Class.AsciiPairs = std::make_unique<std::array<TScriptClass::TAsciiPair, 128 * 128>>();
    Known = &(*Class.AsciiPairs)[First << 7 | Second];
    if (*Known == TScriptClass::PairAsAlone) return &FirstShape.Geometry;
    if (*Known == TScriptClass::PairNot) return nullptr;
  }
  // Moved pairs stay in the pairs' table, which may be learnt again.
  const TPairShape& Pair = PairShape(Class, First, FirstShape, Second, SecondShape);
  if (Known)
    *Known = !Pair.Pairwise                                  ? TScriptClass::PairNot
             : SameGeometry(Pair.First, FirstShape.Geometry) ? TScriptClass::PairAsAlone
                                                             : TScriptClass::PairMoved;
  return Pair.Pairwise ? &Pair.First : nullptr;
}

const TTextShaper::TPairShape& TTextShaper::PairShape(TScriptClass& Class, unsigned First,
                                                      const TCharShape& FirstShape, unsigned Second,
                                                      const TCharShape& SecondShape) {
  const std::uint32_t Key = First << 16 | Second;
  auto Found = Class.Pairs.find(Key);
  if (Found != Class.Pairs.end()) return Found->second;
  TPairShape& Pair = Class.Pairs[Key];
  char Sample[16] = {};
  const Integer FirstSize = g_unichar_to_utf8(First, Sample);
  const Integer Size = FirstSize + g_unichar_to_utf8(Second, Sample + FirstSize);
  ShapeSample(Class, Sample, Size);
  const PangoGlyphInfo* G = FGlyphs->glyphs;
  Pair.Pairwise = FGlyphs->num_glyphs == 2 && G[0].glyph == FirstShape.Glyph &&
                  G[1].glyph == SecondShape.Glyph &&
                  SameGeometry(G[1].geometry, SecondShape.Geometry);
  Pair.First = G[0].geometry;
  return Pair;
}

bool TTextShaper::ShapePairwise(const std::string& Text, TScriptClass& Class, TShapedText& Shaped) {
  FChars.clear();
  for (std::size_t I = 0; I < Text.size();) {
    const unsigned Char = NextChar(Text, I);
    const TCharShape* Shape = CharShape(Class, Char);
    if (!Shape) return false;
    FChars.push_back({Char, Shape});
  }
  return PlacePairwise(Class, Shaped);
}

bool TTextShaper::PlacePairwise(TScriptClass& Class, TShapedText& Shaped) {
  const std::size_t Count = FChars.size();
  if (Count == 0) return false;
  // Pairs are learnt again once too many were seen.
  if (Class.Pairs.size() >= PairLimit) Class.Pairs.clear();
  // The logical extents, the same for every glyph position.
  Integer LogicalTop = FChars[0].Shape->Logical.y;
  Integer LogicalBottom = LogicalTop + FChars[0].Shape->Logical.height;
  for (std::size_t I = 1; I < Count; ++I) {
    const PangoRectangle& Of = FChars[I].Shape->Logical;
    LogicalTop = std::min(LogicalTop, Of.y);
    LogicalBottom = std::max(LogicalBottom, Of.y + Of.height);
  }
  const Integer Baseline = -LogicalTop;
  // The ink of the glyphs together, as the shaper's extents add it up: the
  // box around every glyph's that has any.
  Integer InkLeft = 0, InkTop = 0, InkRight = 0, InkBottom = 0;
  bool Inked = false;
  Int64 X = 0;
  Shaped.Glyphs.reserve(Count);
  // Most pairs of ASCII characters place their first glyph as it is placed
  // alone: known from the table without a call.
  const TScriptClass::TAsciiPair* AsciiPairs =
      Class.AsciiPairs ? Class.AsciiPairs->data() : nullptr;
  for (std::size_t I = 0; I < Count; ++I) {
    const TCharShape& Shape = *FChars[I].Shape;
    const PangoGlyphGeometry* G = &Shape.Geometry;
    if (I + 1 < Count) {
      const unsigned Char = FChars[I].Char, Next = FChars[I + 1].Char;
      if (!AsciiPairs || (Char | Next) >= 0x80 ||
          AsciiPairs[Char << 7 | Next] != TScriptClass::PairAsAlone) {
        G = PairPlacement(Class, Char, Shape, Next, *FChars[I + 1].Shape);
        if (!G) {
          Shaped.Glyphs.clear();
          return false;
        }
        AsciiPairs = Class.AsciiPairs ? Class.AsciiPairs->data() : nullptr;
      }
    }
    const PangoRectangle& Of = Shape.Ink;
    if (Of.width != 0 && Of.height != 0) {
      const Integer Left = Integer(X) + Of.x + G->x_offset, Top = Of.y + G->y_offset;
      if (!Inked) {
        InkLeft = Left, InkTop = Top, InkRight = Left + Of.width, InkBottom = Top + Of.height;
        Inked = true;
      } else {
        InkLeft = std::min(InkLeft, Left), InkTop = std::min(InkTop, Top);
        InkRight = std::max(InkRight, Left + Of.width);
        InkBottom = std::max(InkBottom, Top + Of.height);
      }
    }
    if (Shape.Image)
      Shaped.Glyphs.push_back(
          {Shape.Image, RoundUnits(X + G->x_offset), RoundUnits(Int64(Baseline) + G->y_offset)});
    X += G->width;
  }
  if (InkRight <= InkLeft || InkBottom <= InkTop) {
    Shaped.Glyphs.clear();
    return false;
  }
  Shaped.Ink = PixelRect({InkLeft, InkTop + Baseline, InkRight - InkLeft, InkBottom - InkTop});
  Shaped.Width = PixelRect({0, 0, Integer(X), LogicalBottom - LogicalTop}).Width();
  Shaped.Baseline = Baseline;
  Shaped.Direct = true;
  ++DirectlyShaped;
  ++PairwiseShaped;
  return true;
}

TRect TTextShaper::Coverage(const TShapedText& Text) {
  if (Text.Glyphs.empty()) return {0, 0, 0, 0};
  // Only images with ink are placed: the box around them all.
  TRect Covered{std::numeric_limits<Integer>::max(), std::numeric_limits<Integer>::max(),
                std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::min()};
  for (const TPlacedGlyph& Glyph : Text.Glyphs) {
    const TGlyphImage& Image = *Glyph.Image;
    const Integer Left = Glyph.X + Image.Left, Top = Glyph.Y + Image.Top;
    Covered.Left = std::min(Covered.Left, Left);
    Covered.Top = std::min(Covered.Top, Top);
    Covered.Right = std::max(Covered.Right, Left + Image.Width);
    Covered.Bottom = std::max(Covered.Bottom, Top + Image.Height);
  }
  return Covered;
}

namespace {
#if defined(__SSE2__)
// Adds one vector of glyph coverage to one of the mask's, saturating.
inline void AddVector(Byte* Dest, const Byte* Source) {
  const __m128i D = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Dest));
  const __m128i S = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(Dest), _mm_adds_epu8(D, S));
}
#endif

// Adds a glyph's image, its top-left at (Left, Top) of the mask's bytes, to
// what of the mask it reaches.
[[gnu::noinline]] void AddImage(const TGlyphImage& Image, Integer Left, Integer Top,
                                TCoverageMask& Mask) {
  const Integer FromRow = std::max(0, -Top), ToRow = std::min(Image.Height, Mask.Height - Top);
  // Held in locals: the byte stores may alias any field, which would be read
  // again for every row.
  const std::ptrdiff_t DestStride = Mask.Stride, SourceStride = Image.Stride;
  Byte* Row0 = Mask.Bits.data() + std::ptrdiff_t(Top) * DestStride + Left;
  const Byte* Source0 = Image.Bits.data();
#if defined(__SSE2__)
  // Whole vectors add zeros past the glyph: harmless, and the mask's bytes
  // run on past its last row.
  if (Left >= 0 && Left + Image.Width <= Mask.Width) {
    Byte* Dest = Row0 + FromRow * DestStride;
    const Byte* Source = Source0 + FromRow * SourceStride;
    for (Integer Row = FromRow; Row < ToRow; ++Row, Dest += DestStride, Source += SourceStride)
      for (std::ptrdiff_t Col = 0; Col < SourceStride; Col += VectorBytes)
        AddVector(Dest + Col, Source + Col);
    return;
  }
#endif
  const Integer From = std::max(0, -Left), To = std::min(Image.Width, Mask.Width - Left);
  for (Integer Row = FromRow; Row < ToRow; ++Row) {
    Byte* Dest = Row0 + std::ptrdiff_t(Row) * DestStride;
    const Byte* Source = Source0 + std::ptrdiff_t(Row) * SourceStride;
    for (Integer Col = From; Col < To; ++Col)
      Dest[Col] = Byte(std::min(255, Dest[Col] + Source[Col]));
  }
}
} // namespace

void TTextShaper::Draw(const TShapedText& Text, Integer X, Integer Y, TCoverageMask& Mask) {
  // Held in locals: the byte stores may alias any field, which would be read
  // again for every glyph.
  const TPlacedGlyph* Glyph = Text.Glyphs.data();
  const TPlacedGlyph* const End = Glyph + Text.Glyphs.size();
  for (; Glyph != End; ++Glyph) {
    const TGlyphImage& Image = *Glyph->Image;
    const Integer Left = X + Glyph->X + Image.Left;
    const Integer Top = Y + Glyph->Y + Image.Top;
#if defined(__SSE2__)
    // The glyphs of a screen's fonts mostly fit one vector across and lie
    // within the mask, which is made to hold them: two rows a turn, no loop
    // over the columns, nothing to clip.
    if (Image.Stride == VectorBytes && Left >= 0 && Left + Image.Width <= Mask.Width && Top >= 0 &&
        Top + Image.Height <= Mask.Height) {
      const std::ptrdiff_t DestStride = Mask.Stride;
      Byte* Dest = Mask.Bits.data() + std::ptrdiff_t(Top) * DestStride + Left;
      const Byte* Source = Image.Bits.data();
      Integer Rows = Image.Height;
      for (; Rows >= 2; Rows -= 2, Dest += 2 * DestStride, Source += 2 * VectorBytes) {
        AddVector(Dest, Source);
        AddVector(Dest + DestStride, Source + VectorBytes);
      }
      if (Rows > 0) AddVector(Dest, Source);
      continue;
    }
#endif
    AddImage(Image, Left, Top, Mask);
  }
}
