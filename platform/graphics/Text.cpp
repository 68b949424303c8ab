#include "platform/graphics/Text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/Blit.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiInternals.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/TextShaper.h"
#include "platform/rtl/SmallVector.h"
#include "platform/rtl/Utf8Decoder.h"

namespace {

// ---- UTF-8 ----

bool IsContinuation(Byte C) {
  return (C & 0xC0) == 0x80;
}

// Bytes 1 to 127 only: CleanText would keep the text as it is.
bool IsPlainAscii(const char* Text, std::size_t Length) {
  // Eight bytes at a time: a byte of 0 borrows into its top bit, one of 128
  // or more has it already.
  constexpr std::uint64_t Ones = 0x0101010101010101, Tops = 0x8080808080808080;
  std::size_t I = 0;
  for (; I + 8 <= Length; I += 8) {
    std::uint64_t Word;
    std::memcpy(&Word, Text + I, 8);
    if (((Word - Ones) | Word) & Tops) return false;
  }
  for (; I < Length; ++I)
    if (Byte(Text[I]) == 0 || Byte(Text[I]) >= 0x80) return false;
  return true;
}

// Well-formed UTF-8: malformed bytes become U+FFFD, a sequence cut at the
// end is dropped (a count never splits a character). Characters are counted
// by the run-time library's decoder, as every caller that measures counts.
[[gnu::hot]] std::string CleanText(const char* Text, Integer Count) {
  if (!Text) return {};
  const std::size_t Length = Count < 0 ? std::strlen(Text) : std::size_t(Count);
  // Most captions are plain ASCII: taken as they are, not character by character.
  if (IsPlainAscii(Text, Length)) return std::string(Text, Length);
  const std::size_t Size = Utf8WholeLength(Text, Length);
  std::string Result;
  Result.reserve(Size);
  for (std::size_t I = 0; I < Size;) {
    const std::size_t N = Utf8CharLength(Text, Size, I);
    const Byte C = Byte(Text[I]);
    if (C == 0)
      Result += ' ';
    else if (N == 1 && C >= 0x80)
      Result += "\xEF\xBF\xBD";
    else
      Result.append(Text + I, N);
    I += N;
  }
  return Result;
}

// Byte offsets of the characters of a clean string, plus its size at the end.
// A caption's fit inside: every text drawn makes them, and an allocation per
// text cost more than the walk.
using TCharStarts = TSmallVector<Integer, 32>;

TCharStarts CharStarts(const std::string& S) {
  TCharStarts Starts;
  Starts.resize(S.size() + 1);
  std::size_t Count = 0;
  for (std::size_t I = 0; I < S.size(); ++I)
    if (!IsContinuation(Byte(S[I]))) Starts[Count++] = Integer(I);
  Starts[Count++] = Integer(S.size());
  Starts.resize(Count);
  return Starts;
}

UINT DecodeAt(const std::string& S, std::size_t I) {
  const Byte C = Byte(S[I]);
  if (C < 0x80) return C;
  const Integer N = (C & 0xE0) == 0xC0 ? 2 : (C & 0xF0) == 0xE0 ? 3 : 4;
  UINT V = C & (0x7F >> N);
  for (Integer K = 1; K < N && I + std::size_t(K) < S.size(); ++K)
    V = (V << 6) | (Byte(S[I + std::size_t(K)]) & 0x3F);
  return V;
}

std::string EncodeUtf8(UINT C) {
  std::string R;
  if (C < 0x80) {
    R += char(C);
  } else if (C < 0x800) {
    R += char(0xC0 | (C >> 6));
    R += char(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    R += char(0xE0 | (C >> 12));
    R += char(0x80 | ((C >> 6) & 0x3F));
    R += char(0x80 | (C & 0x3F));
  } else {
    R += char(0xF0 | (C >> 18));
    R += char(0x80 | ((C >> 12) & 0x3F));
    R += char(0x80 | ((C >> 6) & 0x3F));
    R += char(0x80 | (C & 0x3F));
  }
  return R;
}

// Ideographs and other full-width characters may break lines anywhere.
bool IsFullWidth(UINT C) {
  return (C >= 0x1100 && C <= 0x115F) || (C >= 0x2E80 && C <= 0xA4CF) ||
         (C >= 0xAC00 && C <= 0xD7A3) || (C >= 0xF900 && C <= 0xFAFF) ||
         (C >= 0xFE30 && C <= 0xFE4F) || (C >= 0xFF00 && C <= 0xFF60) ||
         (C >= 0xFFE0 && C <= 0xFFE6) || (C >= 0x20000 && C <= 0x3FFFD);
}

// Characters whose shapes and order do not depend on their neighbours,
// beyond kerning and marks: left-to-right scripts without reordering.
bool KeepsItsShape(UINT C) {
  return C < 0x0590 || (C >= 0x1D00 && C < 0x2000) || (C >= 0x2010 && C < 0x2028) ||
         (C >= 0x2030 && C < 0x2060) || (C >= 0x20A0 && C < 0x2400) || IsFullWidth(C);
}

String LowerAscii(String S) {
  for (char& C : S)
    if (C >= 'A' && C <= 'Z') C = char(C - 'A' + 'a');
  return S;
}

// The program's own face substitutes, by lower-case requested face, and how
// often they changed (a font found under older ones is found again).
std::map<String, String> Substitutes;
unsigned SubstitutesGeneration = 0;

// ---- Realised fonts ----

using TMask = TCoverageMask;

// Wider texts are rendered only where they can show.
constexpr Integer WideTextLimit = 4096;

struct TRealFont {
  PangoFontDescription* Desc = nullptr;
  std::unique_ptr<TTextShaper> Shaper;
  TEXTMETRIC Metrics;
  Integer UnderlinePosition = 1; // below the baseline
  Integer UnderlineThickness = 1;
  Integer StrikePosition = 3; // above the baseline
  bool Underline = false;
  bool StrikeOut = false;
  double Angle = 0; // radians, anticlockwise
  ~TRealFont() {
    Shaper.reset();
    if (Desc) pango_font_description_free(Desc);
  }
};

class TTextEngine {
public:
  TTextEngine() {
    FFontMap = pango_cairo_font_map_new();
    FSmooth = MakeContext(CAIRO_ANTIALIAS_GRAY);
    FSharp = MakeContext(CAIRO_ANTIALIAS_NONE);
  }
  ~TTextEngine() {
    FFonts.clear();
    g_object_unref(FSmooth);
    g_object_unref(FSharp);
    g_object_unref(FFontMap);
    // No FcFini here: the font map's worker threads may still hold fontconfig
    // caches at exit, and tearing them down under those threads aborts.
  }

  TRealFont& Realize(const LOGFONT& Log) {
    const String Key = KeyOf(Log);
    auto Found = FFonts.find(Key);
    if (Found != FFonts.end()) return *Found->second;
    auto Font = Build(Log);
    TRealFont& Result = *Font;
    FFonts.emplace(Key, std::move(Font));
    return Result;
  }
  std::size_t Count() const { return FFonts.size(); }

private:
  PangoFontMap* FFontMap;
  PangoContext* FSmooth;
  PangoContext* FSharp;
  std::map<String, std::unique_ptr<TRealFont>> FFonts;

  PangoContext* MakeContext(cairo_antialias_t Antialias) {
    PangoContext* Context = pango_font_map_create_context(FFontMap);
    cairo_font_options_t* Options = cairo_font_options_create();
    cairo_font_options_set_antialias(Options, Antialias);
    // Whole-pixel advances keep measured and drawn text in step.
    cairo_font_options_set_hint_metrics(Options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(Options, CAIRO_HINT_STYLE_SLIGHT);
    pango_cairo_context_set_font_options(Context, Options);
    cairo_font_options_destroy(Options);
    pango_cairo_context_set_resolution(Context, 96);
    return Context;
  }

  // The fields that choose the font, as bytes, then the face name in lower case.
  static String KeyOf(const LOGFONT& L) {
    const std::int32_t Fields[] = {L.lfHeight,  L.lfEscapement, L.lfWeight,
                                   L.lfItalic,  L.lfUnderline,  L.lfStrikeOut,
                                   L.lfCharSet, L.lfQuality,    L.lfPitchAndFamily};
    String Key(reinterpret_cast<const char*>(Fields), sizeof Fields);
    // The face drawn, not the one asked for: a new substitute gives a new font.
    return Key +
           LowerAscii(ResolveFontFace(String(L.lfFaceName, strnlen(L.lfFaceName, LF_FACESIZE))));
  }

  PangoFontDescription* Describe(const LOGFONT& Log, Integer PixelSize) const {
    String Face(Log.lfFaceName, strnlen(Log.lfFaceName, LF_FACESIZE));
    if (Face.empty() && (Log.lfPitchAndFamily & 3) == FIXED_PITCH) Face = "Courier New";
    PangoFontDescription* Desc = pango_font_description_new();
    pango_font_description_set_family(Desc, ResolveFontFace(Face).c_str());
    const Integer Weight = Log.lfWeight <= 0 ? FW_NORMAL : std::clamp(Log.lfWeight, 100, 1000);
    pango_font_description_set_weight(Desc, PangoWeight(Weight));
    pango_font_description_set_style(Desc, Log.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(Desc, double(PixelSize) * PANGO_SCALE);
    return Desc;
  }

  static cairo_font_extents_t Extents(PangoContext* Context, PangoFontDescription* Desc) {
    cairo_font_extents_t E{};
    PangoFont* Font = pango_context_load_font(Context, Desc);
    if (Font) {
      cairo_scaled_font_t* Scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(Font));
      if (Scaled) cairo_scaled_font_extents(Scaled, &E);
      g_object_unref(Font);
    }
    return E;
  }

  Integer CellHeight(PangoContext* Context, const LOGFONT& Log, Integer Em) const {
    PangoFontDescription* Probe = Describe(Log, Em);
    const cairo_font_extents_t E = Extents(Context, Probe);
    pango_font_description_free(Probe);
    return Integer(std::lround(E.ascent) + std::lround(E.descent));
  }

  std::unique_ptr<TRealFont> Build(const LOGFONT& Log) {
    PangoContext* Context = Log.lfQuality == NONANTIALIASED_QUALITY ? FSharp : FSmooth;
    // The character (em) height; a positive height asks for the cell height.
    Integer Em = Log.lfHeight < 0 ? -Log.lfHeight : 0;
    const Integer Cell = Log.lfHeight > 0 ? Log.lfHeight : Log.lfHeight == 0 ? 16 : 0;
    if (Cell > 0) {
      constexpr Integer Reference = 1000;
      const double Ratio = double(Reference) / std::max(1, CellHeight(Context, Log, Reference));
      Em = std::clamp<Integer>(Integer(std::lround(Cell * Ratio)), 1, 4096);
      // Hinting rounds small sizes: settle on the largest whose cell fits.
      while (Em > 1 && CellHeight(Context, Log, Em) > Cell)
        --Em;
      while (Em < 4096 && CellHeight(Context, Log, Em + 1) <= Cell)
        ++Em;
    }
    Em = std::clamp<Integer>(Em, 1, 4096);

    auto Font = std::make_unique<TRealFont>();
    Font->Desc = Describe(Log, Em);
    PangoLayout* Layout = pango_layout_new(Context);
    pango_layout_set_font_description(Layout, Font->Desc);
    pango_layout_set_single_paragraph_mode(Layout, TRUE);
    Font->Shaper = std::make_unique<TTextShaper>(Layout);
    Font->Underline = Log.lfUnderline != 0;
    Font->StrikeOut = Log.lfStrikeOut != 0;
    Font->Angle = Log.lfEscapement / 10.0 * M_PI / 180.0;

    const cairo_font_extents_t E = Extents(Context, Font->Desc);
    TEXTMETRIC& M = Font->Metrics;
    M.tmAscent = LONG(std::lround(E.ascent));
    M.tmDescent = LONG(std::lround(E.descent));
    M.tmHeight = M.tmAscent + M.tmDescent;
    M.tmInternalLeading = std::max<LONG>(0, M.tmHeight - Em);
    M.tmExternalLeading = std::max<LONG>(0, LONG(std::lround(E.height)) - M.tmHeight);
    M.tmMaxCharWidth = LONG(std::lround(E.max_x_advance));
    M.tmWeight = Log.lfWeight <= 0 ? FW_NORMAL : Log.lfWeight;
    M.tmItalic = Log.lfItalic ? 1 : 0;
    M.tmUnderlined = Log.lfUnderline ? 1 : 0;
    M.tmStruckOut = Log.lfStrikeOut ? 1 : 0;
    M.tmCharSet = Log.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : Log.lfCharSet;

    PangoFontMetrics* Metrics = pango_context_get_metrics(Context, Font->Desc, nullptr);
    M.tmAveCharWidth = LONG(
        std::lround(double(pango_font_metrics_get_approximate_char_width(Metrics)) / PANGO_SCALE));
    Font->UnderlinePosition = std::max<Integer>(
        1, Integer(std::lround(-double(pango_font_metrics_get_underline_position(Metrics)) /
                               PANGO_SCALE)));
    Font->UnderlineThickness = std::max<Integer>(
        1, Integer(std::lround(double(pango_font_metrics_get_underline_thickness(Metrics)) /
                               PANGO_SCALE)));
    Font->StrikePosition = std::max<Integer>(
        1, Integer(std::lround(double(pango_font_metrics_get_strikethrough_position(Metrics)) /
                               PANGO_SCALE)));
    pango_font_metrics_unref(Metrics);
    if (Font->UnderlinePosition + Font->UnderlineThickness > M.tmDescent)
      Font->UnderlinePosition = std::max<Integer>(0, M.tmDescent - Font->UnderlineThickness);

    PangoFontFamily** Families = nullptr;
    bool Monospace = false;
    if (PangoFont* Loaded = pango_context_load_font(Context, Font->Desc)) {
      PangoFontDescription* Actual = pango_font_describe(Loaded);
      int Count = 0;
      pango_font_map_list_families(FFontMap, &Families, &Count);
      const char* Family = pango_font_description_get_family(Actual);
      for (int I = 0; I < Count && Family; ++I)
        if (std::strcmp(pango_font_family_get_name(Families[I]), Family) == 0)
          Monospace = pango_font_family_is_monospace(Families[I]);
      g_free(Families);
      pango_font_description_free(Actual);
      g_object_unref(Loaded);
    }
    // The platform's pitch bit is set for variable pitch; vector and TrueType bits too.
    M.tmPitchAndFamily = BYTE((Monospace ? 0 : 1) | 2 | 4 | (Monospace ? FF_MODERN : FF_SWISS));
    return Font;
  }
};

} // namespace

// Fontconfig keeps its configuration until the process ends (see above); leak
// checkers are told so rather than reporting it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

TTextEngine& Engine() {
  static TTextEngine Instance;
  return Instance;
}

LOGFONT SelectedLogFont(HDC DC) {
  LOGFONT Log;
  HGDIOBJ Font = GetCurrentObject(DC, OBJ_FONT);
  if (!Font || GetObject(Font, sizeof Log, &Log) != sizeof Log) Log = LOGFONT();
  return Log;
}

// A font object's font realised (again, after a substitute changed).
[[gnu::noinline]] TRealFont* RealizeFont(TFontObject& Font) {
  Font.Realized = &Engine().Realize(Font.Log);
  Font.RealizedUnder = SubstitutesGeneration;
  return static_cast<TRealFont*>(Font.Realized);
}

// The realised font selected into a DC; nil when it has none. Inline: every
// measure and draw asks, and the font is nearly always realised already.
inline TRealFont* FontOf(TDCObject& Object) {
  if (!Object.State.FontHandle || !Object.State.Font) return nullptr;
  TFontObject& Font = *Object.State.Font;
  if (!Font.Realized || Font.RealizedUnder != SubstitutesGeneration) [[unlikely]]
    return RealizeFont(Font);
  return static_cast<TRealFont*>(Font.Realized);
}

[[gnu::hot]] TRealFont* DCFont(HDC DC) {
  auto Object = LookupDC(DC);
  return Object ? FontOf(*Object) : nullptr;
}

// ---- Measuring ----

PangoLayout* SetLayoutText(TRealFont& F, const std::string& S, bool RightToLeft = false) {
  return F.Shaper->LayoutOf(S, RightToLeft);
}

void RestoreDirection(TRealFont& F) {
  F.Shaper->RestoreDirection();
}

Integer PlainWidth(TRealFont& F, std::string_view S) {
  if (S.empty()) return 0;
  return F.Shaper->Shape(S).Width;
}

std::vector<Integer> LeftToRightPrefixWidths(TRealFont& F, const std::string& S,
                                             const TCharStarts& Starts);

// Widths of the first 1, 2, ... characters (layout positions, so kerning
// and shaping are those of the whole text).
std::vector<Integer> CumulativeWidths(TRealFont& F, const std::string& S,
                                      const TCharStarts& Starts) {
  std::vector<Integer> Result;
  if (S.empty()) return Result;
  // Texts whose characters keep their shapes: one pass over the clusters.
  bool Simple = true;
  for (std::size_t I = 0; I + 1 < Starts.size() && Simple; ++I)
    Simple = KeepsItsShape(DecodeAt(S, std::size_t(Starts[I])));
  if (Simple) {
    Result = LeftToRightPrefixWidths(F, S, Starts);
    Result.erase(Result.begin());
    return Result;
  }
  PangoLayout* Layout = SetLayoutText(F, S);
  PangoRectangle Logical;
  pango_layout_get_pixel_extents(Layout, nullptr, &Logical);
  Result.reserve(Starts.size());
  for (std::size_t I = 1; I + 1 < Starts.size(); ++I) {
    PangoRectangle Pos;
    pango_layout_index_to_pos(Layout, Starts[I], &Pos);
    Result.push_back(Integer(std::lround(double(Pos.x) / PANGO_SCALE)));
  }
  Result.push_back(Logical.width);
  // Right-to-left runs give positions out of order: keep them monotonic.
  for (std::size_t I = 1; I < Result.size(); ++I)
    Result[I] = std::max(Result[I], Result[I - 1]);
  return Result;
}

// Widths of the first 0, 1, ... characters of a left-to-right text, in one
// pass over its layout's clusters (a character inside a cluster gets the
// cluster's left edge, never more than its share).
std::vector<Integer> LeftToRightPrefixWidths(TRealFont& F, const std::string& S,
                                             const TCharStarts& Starts) {
  std::vector<Integer> Result(Starts.size(), 0);
  if (S.empty()) return Result;
  PangoLayout* Layout = SetLayoutText(F, S);
  PangoLayoutIter* Iter = pango_layout_get_iter(Layout);
  std::size_t K = 0;
  Integer Edge = 0;
  do {
    const Integer Index = pango_layout_iter_get_index(Iter);
    for (; K + 1 < Starts.size() && Starts[K] < Index; ++K)
      Result[K] = Edge;
    PangoRectangle Logical;
    pango_layout_iter_get_cluster_extents(Iter, nullptr, &Logical);
    Edge = std::max(Edge, Integer(std::lround(double(Logical.x) / PANGO_SCALE)));
  } while (pango_layout_iter_next_cluster(Iter));
  pango_layout_iter_free(Iter);
  for (; K + 1 < Starts.size(); ++K)
    Result[K] = Edge;
  PangoRectangle Logical;
  pango_layout_get_pixel_extents(Layout, nullptr, &Logical);
  Result.back() = std::max(Edge, Logical.width);
  return Result;
}

// ---- Painting ----

struct TTextRun {
  std::string Text;
  // The font's shape of the whole text, when measured by the font's advances.
  TShapedText* Shaped = nullptr;
  std::vector<Integer> Positions; // per character when spaced, else empty
  Integer Width = 0;
  Integer UnderlineChar = -1; // index of the prefixed character
  bool UnderlineOnly = false;
  bool RightToLeft = false;

  // CharStarts(Text), worked out when first asked for: a plain line drawn
  // whole never needs its characters.
  const TCharStarts& Starts() {
    if (FStarts.empty()) FStarts = CharStarts(Text);
    return FStarts;
  }
  // The text of character I.
  std::string Char(std::size_t I) {
    const TCharStarts& At = Starts();
    return Text.substr(std::size_t(At[I]), std::size_t(At[I + 1] - At[I]));
  }

private:
  TCharStarts FStarts;
};

TRect UnionRect(const TRect& A, const TRect& B) {
  if (A.Width() <= 0 || A.Height() <= 0) return B;
  return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
          std::max(A.Bottom, B.Bottom)};
}

TRect Intersection(const TRect& A, const TRect& B) {
  return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
}

void ShowLayout(PangoLayout* Layout, TMask& Mask, Integer X, Integer Y) {
  cairo_surface_t* Surface = cairo_image_surface_create_for_data(
      Mask.Bits.data(), CAIRO_FORMAT_A8, Mask.Width, Mask.Height, Mask.Stride);
  cairo_t* Cr = cairo_create(Surface);
  cairo_set_source_rgba(Cr, 0, 0, 0, 1);
  cairo_move_to(Cr, X - Mask.Left, Y - Mask.Top);
  pango_cairo_show_layout(Cr, Layout);
  cairo_destroy(Cr);
  cairo_surface_destroy(Surface);
}

// Whether a run's mask may hold its glyphs' pixels alone: it gets no lines
// (the font's underline or strike-out, a prefixed character's underline)
// and is not turned (turning resamples the whole mask).
bool MaskOfGlyphsAlone(const TRealFont& F, const TTextRun& Run) {
  return !F.Underline && !F.StrikeOut && Run.UnderlineChar < 0 && !Run.UnderlineOnly &&
         F.Angle == 0;
}

// The glyph coverage of a run in local coordinates: the cell's top-left at
// (0, 0), the baseline at the ascent.
// Crop (local coordinates) limits the mask to what can show.
void RenderRun(TRealFont& F, TTextRun& Run, TMask& Mask, const TRect* Crop) {
  const TEXTMETRIC& M = F.Metrics;
  TRect Local{0, 0, Run.Width, M.tmHeight};
  // One baseline but for spaced characters: no allocation for a plain line.
  TSmallVector<Integer, 1> Baselines;
  // A left-to-right text drawn whole keeps its shape in the font's cache.
  const TShapedText* Shaped = nullptr;
  if (!Run.UnderlineOnly) {
    auto Measure = [&](const std::string& Piece, Integer X) {
      PangoLayout* Layout = SetLayoutText(F, Piece, Run.RightToLeft);
      PangoRectangle Ink, Logical;
      pango_layout_get_pixel_extents(Layout, &Ink, &Logical);
      const Integer Baseline = pango_layout_get_baseline(Layout) / PANGO_SCALE;
      const Integer Dy = M.tmAscent - Baseline;
      Local =
          UnionRect(Local, {X + Ink.x, Dy + Ink.y, X + Ink.x + Ink.width, Dy + Ink.y + Ink.height});
      Baselines.push_back(Dy);
    };
    if (Run.Positions.empty() && !Run.RightToLeft) {
      Shaped = Run.Shaped ? Run.Shaped : &F.Shaper->Shape(Run.Text);
      const Integer Dy = M.tmAscent - Shaped->Baseline / PANGO_SCALE;
      const TRect& Ink = Shaped->Ink;
      Local = UnionRect(Local, {Ink.Left, Dy + Ink.Top, Ink.Right, Dy + Ink.Bottom});
      // Glyphs alone leave nothing outside their images: the mask holds only
      // those rows and columns, which is all a blend of it need read.
      if (Shaped->Direct && MaskOfGlyphsAlone(F, Run)) {
        const TRect Glyphs = TTextShaper::Coverage(*Shaped);
        Local =
            Intersection(Local, {Glyphs.Left, Dy + Glyphs.Top, Glyphs.Right, Dy + Glyphs.Bottom});
      }
      Baselines.push_back(Dy);
    } else if (Run.Positions.empty()) {
      Measure(Run.Text, 0);
    } else {
      for (std::size_t I = 0; I < Run.Positions.size(); ++I)
        Measure(Run.Char(I), Run.Positions[I]);
    }
  }
  if (Crop) Local = Intersection(Local, *Crop);
  Mask.Allocate(Local);
  if (Mask.Width <= 0 || Mask.Height <= 0) {
    RestoreDirection(F);
    return;
  }
  if (!Run.UnderlineOnly) {
    if (Shaped && Shaped->Direct) {
      TTextShaper::Draw(*Shaped, -Mask.Left, Baselines[0] - Mask.Top, Mask);
    } else if (Run.Positions.empty()) {
      ShowLayout(SetLayoutText(F, Run.Text, Run.RightToLeft), Mask, 0, Baselines[0]);
    } else {
      for (std::size_t I = 0; I < Run.Positions.size(); ++I)
        ShowLayout(SetLayoutText(F, Run.Char(I)), Mask, Run.Positions[I], Baselines[I]);
    }
  }
  RestoreDirection(F);
  const Integer UnderY = M.tmAscent + F.UnderlinePosition;
  if (F.Underline && !Run.UnderlineOnly)
    Mask.FillRect({0, UnderY, Run.Width, UnderY + F.UnderlineThickness});
  if (F.StrikeOut && !Run.UnderlineOnly) {
    const Integer StrikeY = M.tmAscent - F.StrikePosition;
    Mask.FillRect({0, StrikeY, Run.Width, StrikeY + F.UnderlineThickness});
  }
  if (Run.UnderlineChar >= 0 && Run.UnderlineChar < Integer(Run.Starts().size()) - 1) {
    Integer X0, X1;
    if (!Run.Positions.empty()) {
      X0 = Run.Positions[std::size_t(Run.UnderlineChar)];
      X1 = std::size_t(Run.UnderlineChar + 1) < Run.Positions.size()
               ? Run.Positions[std::size_t(Run.UnderlineChar) + 1]
               : Run.Width;
    } else {
      const std::vector<Integer> Cum = CumulativeWidths(F, Run.Text, Run.Starts());
      X0 = Run.UnderlineChar > 0 ? Cum[std::size_t(Run.UnderlineChar) - 1] : 0;
      X1 = Cum[std::size_t(Run.UnderlineChar)];
    }
    Mask.FillRect({X0, UnderY, X1, UnderY + F.UnderlineThickness});
  }
}

// The run's mask: the one its shape keeps for plain text, else Scratch,
// whose bytes are reused.
const TMask& GlyphMask(TRealFont& F, TTextRun& Run, const TRect* Crop, TMask& Scratch) {
  const bool Plain =
      !Crop && Run.Shaped && Run.UnderlineChar < 0 && !Run.UnderlineOnly && !Run.RightToLeft;
  if (!Plain) {
    RenderRun(F, Run, Scratch, Crop);
    return Scratch;
  }
  TShapedText& Shaped = *Run.Shaped;
  if (!Shaped.MaskKept) {
    RenderRun(F, Run, Shaped.Mask, Crop);
    Shaped.MaskKept = true;
  }
  return Shaped.Mask;
}

// The mask a run is drawn through when the font keeps none: one per thread,
// its bytes kept for the next run.
TMask& ScratchMask() {
  thread_local TMask Scratch;
  return Scratch;
}

// Blends the part of a mask placed at the logical point At that lies in Clip.
[[gnu::hot]] void BlendMask(HDC DC, const TMask& Mask, TPoint At, const RECT* Clip,
                            COLORREF Color) {
  TRect Area{At.X, At.Y, At.X + Mask.Width, At.Y + Mask.Height};
  if (Clip) {
    Area.Left = std::max(Area.Left, Clip->Left);
    Area.Top = std::max(Area.Top, Clip->Top);
    Area.Right = std::min(Area.Right, Clip->Right);
    Area.Bottom = std::min(Area.Bottom, Clip->Bottom);
  }
  if (Area.Width() <= 0 || Area.Height() <= 0) return;
  const Byte* Start = Mask.Bits.data() + std::size_t(Area.Top - At.Y) * std::size_t(Mask.Stride) +
                      std::size_t(Area.Left - At.X);
  DCBlendCoverage(DC, Area.TopLeft(), Start, Area.Width(), Area.Height(), Mask.Stride, Color);
}

// Rotates a local mask about the local point Pivot by the font's angle;
// the result's Left/Top are offsets from Pivot.
TMask RotateMask(const TMask& Source, double Angle, TPoint Pivot) {
  const double C = std::cos(Angle), S = std::sin(Angle);
  // Local (x, y) relative to the pivot -> device offset (x c + y s, -x s + y c).
  double MinX = 1e9, MinY = 1e9, MaxX = -1e9, MaxY = -1e9;
  for (Integer Corner = 0; Corner < 4; ++Corner) {
    const double X = Source.Left - Pivot.X + ((Corner & 1) ? Source.Width : 0);
    const double Y = Source.Top - Pivot.Y + ((Corner & 2) ? Source.Height : 0);
    const double DX = X * C + Y * S, DY = -X * S + Y * C;
    MinX = std::min(MinX, DX), MaxX = std::max(MaxX, DX);
    MinY = std::min(MinY, DY), MaxY = std::max(MaxY, DY);
  }
  TMask Result;
  Result.Allocate({Integer(std::floor(MinX)), Integer(std::floor(MinY)), Integer(std::ceil(MaxX)),
                   Integer(std::ceil(MaxY))});
  if (Source.Width <= 0 || Source.Height <= 0 || Result.Width <= 0 || Result.Height <= 0)
    return Result;
  cairo_surface_t* From =
      cairo_image_surface_create_for_data(const_cast<Byte*>(Source.Bits.data()), CAIRO_FORMAT_A8,
                                          Source.Width, Source.Height, Source.Stride);
  cairo_surface_t* To = cairo_image_surface_create_for_data(
      Result.Bits.data(), CAIRO_FORMAT_A8, Result.Width, Result.Height, Result.Stride);
  cairo_t* Cr = cairo_create(To);
  cairo_translate(Cr, -Result.Left, -Result.Top);
  cairo_rotate(Cr, -Angle);
  cairo_set_source_surface(Cr, From, Source.Left - Pivot.X, Source.Top - Pivot.Y);
  cairo_pattern_set_filter(cairo_get_source(Cr), CAIRO_FILTER_BILINEAR);
  cairo_paint(Cr);
  cairo_destroy(Cr);
  cairo_surface_destroy(From);
  cairo_surface_destroy(To);
  return Result;
}

struct TPaintOptions {
  UINT Align = TA_LEFT | TA_TOP;
  const RECT* Clip = nullptr; // logical
  bool Background = false;    // fill the cell with the background colour
  COLORREF TextColor = 0;
  COLORREF BkColor = 0xFFFFFF;
};

// Draws a run with its alignment point at (X, Y); returns its width.
[[gnu::hot]] Integer PaintRun(HDC DC, TRealFont& F, Integer X, Integer Y, TTextRun& Run,
                              const TPaintOptions& O) {
  const TEXTMETRIC& M = F.Metrics;
  const Integer W = Run.Width;
  const UINT H = O.Align & TA_CENTER;
  const Integer AX = H == TA_CENTER ? W / 2 : H == TA_RIGHT ? W : 0;
  const UINT V = O.Align & TA_BASELINE;
  const Integer AY = V == TA_BASELINE ? M.tmAscent : V == TA_BOTTOM ? M.tmHeight : 0;
  if (F.Angle == 0) {
    const TPoint Cell{X - AX, Y - AY};
    // Very long texts are rendered only where they can show.
    std::optional<TRect> Crop;
    if (W > WideTextLimit) {
      RECT Visible;
      if (GetClipBox(DC, &Visible) == ERROR) return W;
      if (O.Clip)
        Visible = {std::max(Visible.Left, O.Clip->Left), std::max(Visible.Top, O.Clip->Top),
                   std::min(Visible.Right, O.Clip->Right),
                   std::min(Visible.Bottom, O.Clip->Bottom)};
      Crop = TRect{Visible.Left - Cell.X, Visible.Top - Cell.Y, Visible.Right - Cell.X,
                   Visible.Bottom - Cell.Y};
    }
    const TMask& Glyphs = GlyphMask(F, Run, Crop ? &*Crop : nullptr, ScratchMask());
    if (O.Background) {
      RECT Box{Cell.X, Cell.Y, Cell.X + W, Cell.Y + M.tmHeight};
      if (O.Clip) {
        Box.Left = std::max(Box.Left, O.Clip->Left), Box.Top = std::max(Box.Top, O.Clip->Top);
        Box.Right = std::min(Box.Right, O.Clip->Right),
        Box.Bottom = std::min(Box.Bottom, O.Clip->Bottom);
      }
      if (Box.Width() > 0 && Box.Height() > 0) DCFillSolidRect(DC, Box, O.BkColor);
    }
    BlendMask(DC, Glyphs, {Cell.X + Glyphs.Left, Cell.Y + Glyphs.Top}, O.Clip, O.TextColor);
    return W;
  }
  // Turned masks cover their whole text: refuse sizes no screen shows.
  if (std::int64_t(W) * M.tmHeight > (std::int64_t(1) << 24)) return W;
  const TMask& Glyphs = GlyphMask(F, Run, nullptr, ScratchMask());
  const TPoint Pivot{AX, AY};
  if (O.Background) {
    TMask Cell;
    Cell.Allocate({0, 0, W, M.tmHeight});
    Cell.FillRect({0, 0, W, M.tmHeight});
    const TMask Turned = RotateMask(Cell, F.Angle, Pivot);
    BlendMask(DC, Turned, {X + Turned.Left, Y + Turned.Top}, O.Clip, O.BkColor);
  }
  const TMask Turned = RotateMask(Glyphs, F.Angle, Pivot);
  BlendMask(DC, Turned, {X + Turned.Left, Y + Turned.Top}, O.Clip, O.TextColor);
  return W;
}

// ---- Justification ----

// The share of the K-th break character (counted from 0) of the extra that
// SetTextJustification spreads: the first Count shares add up to the extra.
Integer BreakShare(const TDCState& State, Integer K) {
  const Int64 Extra = State.BreakExtra;
  const Int64 Count = State.BreakCount;
  return Integer((Int64(K) + 1) * Extra / Count - Int64(K) * Extra / Count);
}

// The extra width justification gives each character of S, in order (empty
// when the DC justifies nothing or S holds no break character). Consume
// uses the breaks up, as drawing does; measuring leaves them.
std::vector<Integer> BreakExtras(HDC DC, const TRealFont& F, const std::string& S,
                                 const TCharStarts& Starts, bool Consume) {
  auto Object = LookupDC(DC);
  if (!Object) return {};
  TDCState& State = Object->State;
  if (State.BreakCount <= 0 || State.BreakExtra == 0) return {};
  std::vector<Integer> Extras;
  Integer Done = State.BreaksDone;
  for (std::size_t I = 0; I + 1 < Starts.size(); ++I) {
    if (S[std::size_t(Starts[I])] != F.Metrics.tmBreakChar) continue;
    if (Extras.empty()) Extras.assign(Starts.size() - 1, 0);
    Extras[I] = BreakShare(State, Done++);
  }
  if (Consume) State.BreaksDone = Done;
  return Extras;
}

Integer SumOf(const std::vector<Integer>& Values) {
  Integer Sum = 0;
  for (Integer V : Values)
    Sum += V;
  return Sum;
}

// A run of Text: Dx gives the advances when set; otherwise the font's, with
// Extra after every character and, when JustifyDC is given, the DC's
// justification on the break characters (used up).
[[gnu::hot]] TTextRun MakeRun(TRealFont& F, std::string Text, const Integer* Dx, Integer Extra,
                              HDC JustifyDC = nullptr) {
  TTextRun Run;
  Run.Text = std::move(Text);
  const std::vector<Integer> Breaks = JustifyDC && !Dx
                                          ? BreakExtras(JustifyDC, F, Run.Text, Run.Starts(), true)
                                          : std::vector<Integer>();
  if (Dx || Extra != 0 || !Breaks.empty()) {
    const std::size_t Chars = Run.Starts().size() - 1;
    std::vector<Integer> Cum;
    if (!Dx) Cum = CumulativeWidths(F, Run.Text, Run.Starts());
    Integer X = 0;
    for (std::size_t I = 0; I < Chars; ++I) {
      Run.Positions.push_back(X);
      X +=
          Dx ? Dx[I] : Cum[I] - (I > 0 ? Cum[I - 1] : 0) + Extra + (Breaks.empty() ? 0 : Breaks[I]);
    }
    Run.Width = X;
  } else if (!Run.Text.empty()) {
    Run.Shaped = &F.Shaper->Shape(Run.Text);
    Run.Width = Run.Shaped->Width;
  }
  return Run;
}

TPaintOptions DCOptions(HDC DC) {
  TPaintOptions O;
  auto Object = LookupDC(DC);
  if (!Object) return O;
  const TDCState& State = Object->State;
  O.Align = State.TextAlign;
  O.TextColor = State.TextColor;
  O.BkColor = State.BkColor;
  O.Background = State.BkMode == OPAQUE;
  return O;
}

} // namespace

// ---- Faces and metrics ----

void SetFontSubstitute(const String& FaceName, const String& Substitute) {
  const String Key = LowerAscii(FaceName);
  if (Substitute.empty())
    Substitutes.erase(Key);
  else
    Substitutes[Key] = Substitute;
  ++SubstitutesGeneration;
}

String ResolveFontFace(const String& FaceName) {
  static const std::pair<const char*, const char*> Faces[] = {
      {"tahoma", "DejaVu Sans"},
      {"ms sans serif", "DejaVu Sans"},
      {"arial", "DejaVu Sans"},
      {"system", "DejaVu Sans"},
      {"courier new", "DejaVu Sans Mono"},
      {"courier", "DejaVu Sans Mono"},
      {"fixedsys", "DejaVu Sans Mono"},
      {"terminal", "DejaVu Sans Mono"},
      {"times new roman", "DejaVu Serif"},
      {"ms serif", "DejaVu Serif"},
  };
  const String Key = LowerAscii(FaceName);
  if (const auto Own = Substitutes.find(Key); Own != Substitutes.end()) return Own->second;
  if (Key.empty()) return "DejaVu Sans";
  for (const auto& [From, To] : Faces)
    if (Key == From) return To;
  return FaceName;
}

Integer GetTextFace(HDC DC, Integer Count, char* FaceName) {
  if (!DCFont(DC)) return 0;
  const LOGFONT Log = SelectedLogFont(DC);
  const String Face = ResolveFontFace(String(Log.lfFaceName, strnlen(Log.lfFaceName, LF_FACESIZE)));
  if (!FaceName) return Integer(Face.size()) + 1;
  if (Count <= 0) return 0;
  const std::size_t N = std::min(Face.size(), std::size_t(Count - 1));
  std::memcpy(FaceName, Face.data(), N);
  FaceName[N] = 0;
  return Integer(N);
}

BOOL GetTextMetrics(HDC DC, TEXTMETRIC* Metrics) {
  TRealFont* F = DCFont(DC);
  if (!F || !Metrics) return 0;
  *Metrics = F->Metrics;
  return 1;
}

const void* TextMeasuringIdentity(HDC DC) {
  auto Object = LookupDC(DC);
  TRealFont* F = Object ? FontOf(*Object) : nullptr;
  if (!F || Object->State.CharExtra != 0) return nullptr;
  if (Object->State.BreakCount > 0 && Object->State.BreakExtra != 0) return nullptr;
  return F;
}

BOOL GetTextExtentPoint32(HDC DC, const char* Text, Integer Count, SIZE* Size) {
  // The DC looked up once: texts are measured by the thousand.
  auto Object = LookupDC(DC);
  TRealFont* F = Object ? FontOf(*Object) : nullptr;
  if (!F || !Size || (!Text && Count > 0)) return 0;
  // Most measured texts are plain ASCII: clean already, a character a byte.
  const std::size_t Length = !Text ? 0 : Count < 0 ? std::strlen(Text) : std::size_t(Count);
  // SetTextJustification spreads an extra over the break characters.
  const bool Justified = Object->State.BreakCount > 0 && Object->State.BreakExtra != 0;
  if (IsPlainAscii(Text, Length) && !Justified) {
    Size->cx =
        PlainWidth(*F, std::string_view(Text, Length)) + Integer(Length) * Object->State.CharExtra;
    Size->cy = F->Metrics.tmHeight;
    return 1;
  }
  const std::string S = CleanText(Text, Count);
  const TCharStarts Starts = CharStarts(S);
  const Integer Chars = Integer(Starts.size()) - 1;
  Size->cx = PlainWidth(*F, S) + Chars * GetTextCharacterExtra(DC) +
             SumOf(BreakExtras(DC, *F, S, Starts, false));
  Size->cy = F->Metrics.tmHeight;
  return 1;
}

bool MeasurePlainTextLine(HDC DC, const char* Text, Integer Count, TPlainTextLine& Line) {
  TDCObject* Object = LookupDC(DC);
  TRealFont* F = Object ? FontOf(*Object) : nullptr;
  if (!F || !Text || Count <= 0 || Object->State.CharExtra != 0 ||
      (Object->State.BreakCount > 0 && Object->State.BreakExtra != 0) ||
      !IsPlainAscii(Text, std::size_t(Count)))
    return false;
  TShapedText& Shaped = F->Shaper->Shape(std::string_view(Text, std::size_t(Count)));
  Line.Size = {Shaped.Width, F->Metrics.tmHeight};
  Line.Text = Text;
  Line.Length = Count;
  Line.Shaped = &Shaped;
  return true;
}

void DrawPlainTextLine(HDC DC, Integer X, Integer Y, const TPlainTextLine& Line) {
  TDCObject* Object = LookupDC(DC);
  TRealFont* F = Object ? FontOf(*Object) : nullptr;
  if (!F || !Line.Shaped || !DCSurface(DC)) return;
  // TextOut's plain way (see ExtTextOut) with the shape at hand.
  TPaintOptions O;
  O.TextColor = Object->State.TextColor;
  O.BkColor = Object->State.BkColor;
  TTextRun Run;
  Run.Text.assign(Line.Text, std::size_t(Line.Length));
  Run.Shaped = Line.Shaped;
  Run.Width = Line.Shaped->Width;
  PaintRun(DC, *F, X, Y, Run, O);
}

TTextFetchAhead::TTextFetchAhead(HDC DC) {
  if (TRealFont* F = DCFont(DC)) FShaper = F->Shaper.get();
}

std::size_t TTextFetchAhead::KeyOf(std::string_view Text) {
  return TTextShaper::KeyOf(Text);
}

void TTextFetchAhead::FetchBucket(std::size_t Key) const {
  if (FShaper) FShaper->FetchBucket(Key);
}

void TTextFetchAhead::FetchEntry(std::size_t Key) const {
  if (FShaper) FShaper->FetchEntry(Key);
}

BOOL GetTextExtentPoint(HDC DC, const char* Text, Integer Count, SIZE* Size) {
  return GetTextExtentPoint32(DC, Text, Count, Size);
}

BOOL GetTextExtentExPoint(HDC DC, const char* Text, Integer Count, Integer MaxExtent, Integer* Fit,
                          Integer* Extents, SIZE* Size) {
  TRealFont* F = DCFont(DC);
  if (!F || (!Text && Count > 0)) return 0;
  const std::string S = CleanText(Text, Count);
  const TCharStarts Starts = CharStarts(S);
  std::vector<Integer> Cum = CumulativeWidths(*F, S, Starts);
  const Integer Extra = GetTextCharacterExtra(DC);
  const std::vector<Integer> Breaks = BreakExtras(DC, *F, S, Starts, false);
  Integer BreakSum = 0;
  for (std::size_t I = 0; I < Cum.size(); ++I) {
    BreakSum += Breaks.empty() ? 0 : Breaks[I];
    Cum[I] += Integer(I + 1) * Extra + BreakSum;
  }
  Integer Fitting = Integer(Cum.size());
  if (Fit) {
    Fitting = 0;
    while (std::size_t(Fitting) < Cum.size() && Cum[std::size_t(Fitting)] <= MaxExtent)
      ++Fitting;
    *Fit = Fitting;
  }
  if (Extents) std::copy(Cum.begin(), Cum.begin() + Fitting, Extents);
  if (Size) {
    Size->cx = Cum.empty() ? 0 : Cum.back();
    Size->cy = F->Metrics.tmHeight;
  }
  return 1;
}

BOOL GetCharWidth32(HDC DC, UINT First, UINT Last, Integer* Widths) {
  TRealFont* F = DCFont(DC);
  if (!F || !Widths || Last < First || Last > 0x10FFFF) return 0;
  for (UINT C = First; C <= Last; ++C)
    Widths[C - First] = (C >= 0xD800 && C <= 0xDFFF) ? 0 : PlainWidth(*F, EncodeUtf8(C));
  return 1;
}

BOOL GetCharWidth(HDC DC, UINT First, UINT Last, Integer* Widths) {
  return GetCharWidth32(DC, First, Last, Widths);
}

// ---- TextOut and ExtTextOut ----

namespace {

// ExtTextOut's text with given advances, spacing, right to left or from the
// current position: kept out of the plain path a control's text takes.
[[gnu::cold]] [[gnu::noinline]] void PaintSpacedText(HDC DC, TRealFont& F, Integer X, Integer Y,
                                                     UINT Options, std::string Clean,
                                                     const Integer* Dx, const TPaintOptions& O) {
  const bool UpdateCP = (O.Align & TA_UPDATECP) != 0;
  if (UpdateCP) {
    POINT P;
    GetCurrentPositionEx(DC, &P);
    X = P.X;
    Y = P.Y;
  }
  TTextRun Run = MakeRun(F, std::move(Clean), Dx, LookupDC(DC)->State.CharExtra, DC);
  Run.RightToLeft = (Options & ETO_RTLREADING) != 0 || (O.Align & TA_RTLREADING) != 0;
  const Integer W = PaintRun(DC, F, X, Y, Run, O);
  if (UpdateCP) {
    const UINT H = O.Align & TA_CENTER;
    MoveToEx(DC, H == TA_CENTER ? X : H == TA_RIGHT ? X - W : X + W, Y, nullptr);
  }
}

} // namespace

BOOL ExtTextOut(HDC DC, Integer X, Integer Y, UINT Options, const RECT* Rect, const char* Text,
                UINT Count, const Integer* Dx) {
  TDCObject* Object = LookupDC(DC);
  TRealFont* F = Object ? FontOf(*Object) : nullptr;
  if (!F || !DCSurface(DC) || (!Text && Count > 0)) return 0;
  TPaintOptions O = DCOptions(DC);
  RECT Clip;
  if (Rect) {
    Clip = *Rect;
    if (Clip.Left > Clip.Right) std::swap(Clip.Left, Clip.Right);
    if (Clip.Top > Clip.Bottom) std::swap(Clip.Top, Clip.Bottom);
    if (Options & ETO_OPAQUE) DCFillSolidRect(DC, Clip, O.BkColor);
    if (Options & ETO_CLIPPED) O.Clip = &Clip;
  }
  if (Count == 0) return 1;
  std::string Clean = CleanText(Text, Integer(std::min<UINT>(Count, 0x7FFFFFFF)));
  const TDCState& State = Object->State;
  if (Dx || (O.Align & (TA_UPDATECP | TA_RTLREADING)) || (Options & ETO_RTLREADING) ||
      State.CharExtra != 0 || (State.BreakCount > 0 && State.BreakExtra != 0)) [[unlikely]] {
    PaintSpacedText(DC, *F, X, Y, Options, std::move(Clean), Dx, O);
    return 1;
  }
  // The font's own advances, left to right: the run is made and painted by
  // the code DrawText's plain lines run, so a control's text and a caption
  // share it.
  TTextRun Run = MakeRun(*F, std::move(Clean), nullptr, 0);
  PaintRun(DC, *F, X, Y, Run, O);
  return 1;
}

BOOL TextOut(HDC DC, Integer X, Integer Y, const char* Text, Integer Count) {
  if (Count < 0) return 0;
  return ExtTextOut(DC, X, Y, 0, nullptr, Text, UINT(Count), nullptr);
}

BOOL SetTextJustification(HDC DC, Integer BreakExtra, Integer BreakCount) {
  auto Object = LookupDC(DC);
  if (!Object) return 0;
  TDCState& State = Object->State;
  const bool Justifies = BreakCount > 0 && BreakExtra != 0;
  State.BreakExtra = Justifies ? BreakExtra : 0;
  State.BreakCount = Justifies ? BreakCount : 0;
  State.BreaksDone = 0;
  return 1;
}

// ---- Tabbed text ----

namespace {

class TTabStops {
public:
  TTabStops(const TRealFont& F, Integer Count, const Integer* Stops, Integer Origin)
      : FDefault(8 * std::max<Integer>(1, F.Metrics.tmAveCharWidth)), FOrigin(Origin) {
    if (Stops && Count > 1) {
      FStops.assign(Stops, Stops + Count);
      for (Integer& Stop : FStops)
        Stop = Stop < 0 ? -Stop : Stop;
    } else if (Stops && Count == 1 && Stops[0] != 0) {
      FInterval = Stops[0] < 0 ? -Stops[0] : Stops[0];
    }
  }
  // The first tab position right of X.
  Integer After(Integer X) const {
    const Int64 Relative = Int64(X) - FOrigin;
    for (Integer Stop : FStops)
      if (Stop > Relative) return Integer(FOrigin + Int64(Stop));
    const Int64 Interval = FStops.empty() && FInterval > 0 ? FInterval : FDefault;
    const Int64 Steps = Relative >= 0 ? Relative / Interval + 1 : -((-Relative - 1) / Interval);
    return Integer(std::clamp<Int64>(FOrigin + Steps * Interval, INT32_MIN, INT32_MAX));
  }

private:
  Integer FDefault;
  Integer FInterval = 0;
  Integer FOrigin;
  std::vector<Integer> FStops;
};

struct TTabbedPiece {
  std::string Text;
  Integer X = 0; // from the start of the line
};

// Splits a clean text at its tabs and places the pieces from X; answers the
// width. Justification and character extra count as when drawing.
Integer LayOutTabbed(HDC DC, TRealFont& F, const std::string& S, Integer X, const TTabStops& Tabs,
                     std::vector<TTabbedPiece>& Pieces) {
  const TCharStarts Starts = CharStarts(S);
  const std::vector<Integer> Breaks = BreakExtras(DC, F, S, Starts, false);
  const Integer Extra = GetTextCharacterExtra(DC);
  Integer At = X;
  std::size_t From = 0;
  std::size_t Char = 0; // index of the first character of the piece
  for (;;) {
    const std::size_t Tab = S.find('\t', From);
    const std::size_t To = Tab == std::string::npos ? S.size() : Tab;
    TTabbedPiece Piece{S.substr(From, To - From), At - X};
    Integer Width = PlainWidth(F, Piece.Text);
    for (; Char + 1 < Starts.size() && std::size_t(Starts[Char]) < To; ++Char)
      Width += Extra + (Breaks.empty() ? 0 : Breaks[Char]);
    At += Width;
    Pieces.push_back(std::move(Piece));
    if (Tab == std::string::npos) break;
    ++Char; // the tab itself
    At = Tabs.After(At);
    From = Tab + 1;
  }
  return At - X;
}

LONG PackExtent(Integer Width, Integer Height) {
  return LONG((std::uint32_t(Height) << 16) | (std::uint32_t(Width) & 0xFFFF));
}

} // namespace

LONG TabbedTextOut(HDC DC, Integer X, Integer Y, const char* Text, Integer Count, Integer TabCount,
                   const Integer* TabStops, Integer TabOrigin) {
  TRealFont* F = DCFont(DC);
  if (!F || !DCSurface(DC) || (!Text && Count > 0)) return 0;
  const UINT Align = GetTextAlign(DC);
  if (Align & TA_UPDATECP) {
    POINT P;
    GetCurrentPositionEx(DC, &P);
    X = P.X;
    Y = P.Y;
  }
  std::vector<TTabbedPiece> Pieces;
  const Integer Width = LayOutTabbed(DC, *F, CleanText(Text, Count), X,
                                     TTabStops(*F, TabCount, TabStops, TabOrigin), Pieces);
  const TEXTMETRIC& M = F->Metrics;
  const UINT Vertical = Align & TA_BASELINE;
  const Integer Top = Vertical == TA_BASELINE ? Y - M.tmAscent
                      : Vertical == TA_BOTTOM ? Y - M.tmHeight
                                              : Y;
  const Integer Mode = GetBkMode(DC);
  if (Mode == OPAQUE) {
    DCFillSolidRect(DC, RECT{X, Top, X + Width, Top + M.tmHeight}, GetBkColor(DC));
    SetBkMode(DC, TRANSPARENT);
  }
  SetTextAlign(DC, Vertical);
  for (const TTabbedPiece& Piece : Pieces)
    if (!Piece.Text.empty())
      ExtTextOut(DC, X + Piece.X, Y, 0, nullptr, Piece.Text.data(), UINT(Piece.Text.size()),
                 nullptr);
  SetTextAlign(DC, Align);
  SetBkMode(DC, Mode);
  if (Align & TA_UPDATECP) MoveToEx(DC, X + Width, Y, nullptr);
  return PackExtent(Width, M.tmHeight);
}

DWORD GetTabbedTextExtent(HDC DC, const char* Text, Integer Count, Integer TabCount,
                          const Integer* TabStops) {
  TRealFont* F = DCFont(DC);
  if (!F || (!Text && Count > 0)) return 0;
  std::vector<TTabbedPiece> Pieces;
  const Integer Width =
      LayOutTabbed(DC, *F, CleanText(Text, Count), 0, TTabStops(*F, TabCount, TabStops, 0), Pieces);
  return DWORD(PackExtent(Width, F->Metrics.tmHeight));
}

// ---- Prefixes ----

String StripPrefix(const String& Text, Integer* UnderlineIndex) {
  if (Text.find('&') == String::npos) { // most captions mark nothing
    if (UnderlineIndex) *UnderlineIndex = -1;
    return Text;
  }
  String Result;
  Result.reserve(Text.size());
  Integer Underline = -1;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] != '&') {
      Result += Text[I];
      continue;
    }
    if (I + 1 >= Text.size()) break; // a lone marker at the end marks nothing
    ++I;
    if (Text[I] != '&' && Underline < 0) Underline = Integer(Result.size());
    Result += Text[I];
  }
  if (UnderlineIndex) *UnderlineIndex = Underline;
  return Result;
}

// ---- DrawText ----

namespace {

Integer Clamp32(Int64 V) {
  return Integer(std::clamp<Int64>(V, INT32_MIN, INT32_MAX));
}

struct TLine {
  std::string Text;
  Integer Start = 0; // byte offset in the prefix-stripped text
  Integer Width = 0;
};

class TFormatter {
public:
  TFormatter(HDC DC, TRealFont& F, UINT Format, Integer TabChars)
      : FDC(DC), FFont(F), FFormat(Format),
        FTabWidth(std::max(1, (TabChars > 0 ? TabChars : 8) *
                                  std::max<Integer>(1, F.Metrics.tmAveCharWidth))) {}

  bool ExpandTabs() const { return (FFormat & DT_EXPANDTABS) != 0; }

  // Width of a line, tabs expanded when asked.
  Integer Width(const std::string& S) {
    if (!ExpandTabs() || S.find('\t') == std::string::npos) return PlainWidth(FFont, S);
    Integer X = 0;
    std::size_t From = 0;
    for (;;) {
      const std::size_t Tab = S.find('\t', From);
      X += PlainWidth(FFont,
                      S.substr(From, Tab == std::string::npos ? std::string::npos : Tab - From));
      if (Tab == std::string::npos) return X;
      X = (X / FTabWidth + 1) * FTabWidth;
      From = Tab + 1;
    }
  }

  // Breaks one paragraph into lines no wider than MaxWidth where it can.
  void Wrap(const std::string& Para, Integer Offset, Integer MaxWidth, std::vector<TLine>& Lines) {
    struct TToken {
      std::size_t From, To;
      enum { Word, Space, Tab } Kind;
    };
    std::vector<TToken> Tokens;
    const bool CharBreakWide = (FFormat & DT_NOFULLWIDTHCHARBREAK) == 0;
    for (std::size_t I = 0; I < Para.size();) {
      const std::size_t Step = Utf8CharLength(Para.data(), Para.size(), I);
      const UINT C = DecodeAt(Para, I);
      if (C == '\t' && ExpandTabs()) {
        Tokens.push_back({I, I + 1, TToken::Tab});
      } else if (C == ' ') {
        if (!Tokens.empty() && Tokens.back().Kind == TToken::Space && Tokens.back().To == I)
          Tokens.back().To = I + 1;
        else
          Tokens.push_back({I, I + 1, TToken::Space});
      } else if (CharBreakWide && IsFullWidth(C)) {
        Tokens.push_back({I, I + Step, TToken::Word});
        Tokens.back().Kind = TToken::Word;
        Tokens.push_back({I + Step, I + Step, TToken::Space}); // a break opportunity
      } else if (!Tokens.empty() && Tokens.back().Kind == TToken::Word && Tokens.back().To == I &&
                 !(CharBreakWide && IsFullWidth(DecodeAt(Para, Tokens.back().From)))) {
        Tokens.back().To = I + Step;
      } else {
        Tokens.push_back({I, I + Step, TToken::Word});
      }
      I += Step;
    }
    std::size_t LineFrom = 0, LineTo = 0; // bytes of the current line
    bool LineEmpty = true;
    bool Broke = false; // a line of this paragraph was emitted
    auto Emit = [&](std::size_t From, std::size_t To) {
      Broke = true;
      TLine L;
      L.Text = Para.substr(From, To - From);
      L.Start = Offset + Integer(From);
      L.Width = Width(L.Text);
      Lines.push_back(std::move(L));
    };
    for (std::size_t T = 0; T < Tokens.size(); ++T) {
      const TToken& Tok = Tokens[T];
      if (LineEmpty && Tok.Kind == TToken::Space && Broke && LineFrom == Tok.From) {
        LineFrom = LineTo = Tok.To; // spaces at a break are dropped
        continue;
      }
      const std::size_t NewTo = Tok.To;
      const Integer W = Width(Para.substr(LineFrom, NewTo - LineFrom));
      if (W <= MaxWidth || Tok.Kind == TToken::Space) {
        LineTo = NewTo;
        LineEmpty = LineEmpty && Tok.Kind == TToken::Space;
        continue;
      }
      if (!LineEmpty) {
        Emit(LineFrom, TrimmedEnd(Para, LineFrom, LineTo));
        LineFrom = LineTo = Tok.From;
        LineEmpty = true;
        --T; // place the token again on the new line
        continue;
      }
      // A word wider than the line.
      if (FFormat & DT_EDITCONTROL) {
        std::size_t Cut = FitChars(Para, LineFrom, Tok.To, MaxWidth);
        Emit(LineFrom, Cut);
        LineFrom = LineTo = Cut;
        if (Cut < Tok.To) {
          Tokens[T].From = Cut;
          --T;
        }
        continue;
      }
      LineTo = NewTo;
      LineEmpty = false;
    }
    // Every paragraph gives a line, an empty one too.
    if (!LineEmpty || !Broke || LineTo > LineFrom)
      Emit(LineFrom, LineEmpty ? LineTo : TrimmedEnd(Para, LineFrom, LineTo));
  }

  // The longest prefix of Para[From, To) (at least one character) that fits.
  std::size_t FitChars(const std::string& Para, std::size_t From, std::size_t To,
                       Integer MaxWidth) {
    const std::string Piece = Para.substr(From, To - From);
    const TCharStarts Starts = CharStarts(Piece);
    const std::vector<Integer> Cum = CumulativeWidths(FFont, Piece, Starts);
    std::size_t N = 0;
    while (N < Cum.size() && Cum[N] <= MaxWidth)
      ++N;
    return From + std::size_t(Starts[std::max<std::size_t>(N, 1)]);
  }

  static std::size_t TrimmedEnd(const std::string& S, std::size_t From, std::size_t To) {
    while (To > From && S[To - 1] == ' ')
      --To;
    return To;
  }

  // The line shortened with "..." to fit MaxWidth, by the ellipsis flags:
  // the longest candidate that fits, measured whole. The widths of the
  // line's own prefixes skip, unmeasured, the candidates surely too wide.
  std::string Ellipsize(const std::string& S, Integer MaxWidth) {
    static const std::string Dots = "...";
    const TCharStarts Starts = CharStarts(S);
    const std::vector<Integer> Prefix = PrefixWidths(S, Starts);
    auto SurelyTooWide = [&](std::size_t Chars, Integer Rest) {
      return !Prefix.empty() && Int64(Prefix[Chars]) + Rest - EstimateSlack() > MaxWidth;
    };
    if (FFormat & DT_PATH_ELLIPSIS) {
      const std::size_t Sep = S.find_last_of("\\/");
      if (Sep != std::string::npos && Sep > 0) {
        const std::string Tail = Dots + S.substr(Sep);
        const Integer TailWidth = Width(Tail);
        const std::size_t Chars = std::size_t(
            std::lower_bound(Starts.begin(), Starts.end(), Integer(Sep)) - Starts.begin());
        for (std::size_t N = Chars; N-- > 0;) {
          if (N > 0 && SurelyTooWide(N, TailWidth)) continue;
          const std::string Candidate = S.substr(0, std::size_t(Starts[N])) + Tail;
          if (N == 0 || Width(Candidate) <= MaxWidth) return Candidate;
        }
      }
    }
    const bool WordsOnly = (FFormat & DT_WORD_ELLIPSIS) && !(FFormat & DT_END_ELLIPSIS);
    const Integer DotsWidth = Width(Dots);
    for (std::size_t N = Starts.size() - 1; N-- > 0;) {
      const std::size_t Cut = std::size_t(Starts[N]);
      if (WordsOnly && Cut > 0 && S[Cut] != ' ' && S[Cut - 1] != ' ') continue;
      const std::size_t End = TrimmedEnd(S, 0, Cut);
      if (SurelyTooWide(N - (Cut - End), DotsWidth)) continue; // spaces are one byte
      const std::string Candidate = S.substr(0, End) + Dots;
      if (Width(Candidate) <= MaxWidth) return Candidate;
    }
    return Dots;
  }

  // Widths of the first 0, 1, ... characters of S in one layout of S; empty
  // when they may not bound the widths of its prefixes measured alone
  // (expanded tabs, right-to-left or reordering scripts).
  std::vector<Integer> PrefixWidths(const std::string& S, const TCharStarts& Starts) {
    if (ExpandTabs() && S.find('\t') != std::string::npos) return {};
    for (std::size_t I = 0; I + 1 < Starts.size(); ++I)
      if (!KeepsItsShape(DecodeAt(S, std::size_t(Starts[I])))) return {};
    return LeftToRightPrefixWidths(FFont, S, Starts);
  }

  // Kerning against the cut and rounding move a prefix's width from its
  // place in the whole line by a few pixels.
  Integer EstimateSlack() const { return 2 + FFont.Metrics.tmHeight / 4; }

  // Draws a line with its cell's top-left at (X, Y), tabs expanded when asked.
  void Paint(Integer X, Integer Y, const std::string& S, Integer Underline, const RECT* Clip,
             bool UnderlineOnly, bool RightToLeft) {
    TPaintOptions O = DCOptions(FDC);
    O.Align = TA_LEFT | TA_TOP;
    O.Clip = Clip;
    O.Background = O.Background && !UnderlineOnly;
    std::size_t From = 0;
    Integer Offset = 0;
    for (;;) {
      const std::size_t Tab = ExpandTabs() ? S.find('\t', From) : std::string::npos;
      const std::string Piece =
          S.substr(From, Tab == std::string::npos ? std::string::npos : Tab - From);
      TTextRun Run = MakeRun(FFont, Piece, nullptr, 0);
      Run.UnderlineOnly = UnderlineOnly;
      Run.RightToLeft = RightToLeft;
      if (Underline >= Integer(From) && (Tab == std::string::npos || Underline < Integer(Tab))) {
        const TCharStarts& Starts = Run.Starts();
        Run.UnderlineChar =
            Integer(std::lower_bound(Starts.begin(), Starts.end(), Underline - Integer(From)) -
                    Starts.begin());
      }
      if (!Piece.empty()) PaintRun(FDC, FFont, X + Offset, Y, Run, O);
      Offset += Run.Width;
      if (Tab == std::string::npos) return;
      Offset = (Offset / FTabWidth + 1) * FTabWidth;
      From = Tab + 1;
    }
  }

private:
  HDC FDC;
  TRealFont& FFont;
  UINT FFormat;
  Integer FTabWidth;
};

// When more lines follow the last one that shows (the last whole one for
// edit controls), that line runs on unbroken into the rest of its paragraph,
// so that the ellipsis marks the text left out. The next line is enough text
// to overflow it: the ellipsis keeps only what fits.
void EndAtLastVisibleLine(TFormatter& Formatter, const std::string& Text, std::vector<TLine>& Lines,
                          Int64 Height, Integer LineHeight, bool EditControl) {
  const Int64 Reach = EditControl ? 2 * Int64(LineHeight) - 1 : LineHeight;
  for (std::size_t I = 0; I + 1 < Lines.size(); ++I) {
    if (Int64(I) * LineHeight + Reach <= Height) continue;
    TLine& Last = Lines[I];
    const TLine& Next = Lines[I + 1];
    const std::size_t From = std::size_t(Last.Start);
    std::size_t End = std::min(Text.find_first_of("\r\n", From), Text.size());
    if (std::size_t(Next.Start) < End)
      End = std::min(End, std::size_t(Next.Start) + Next.Text.size());
    Last.Text = Text.substr(From, End - From);
    Last.Width = Formatter.Width(Last.Text);
    Lines.resize(I + 1);
    return;
  }
}

// One line with nothing to lay out: no prefix to strip, no line break, no
// tab to expand, no ellipsis but at the end (which a line that fits does
// not get), no margins, nothing measured or written back.
bool IsPlainLine(const std::string& Text, UINT Format, const DRAWTEXTPARAMS* Params,
                 const std::string* Shown) {
  constexpr UINT LaidOut =
      DT_CALCRECT | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PREFIXONLY | DT_MODIFYSTRING;
  if (!(Format & DT_SINGLELINE) || (Format & LaidOut) || Params || Shown) return false;
  if (!(Format & DT_NOPREFIX) && Text.find('&') != std::string::npos) return false;
  return Text.find_first_of((Format & DT_EXPANDTABS) ? "\r\n\t" : "\r\n") == std::string::npos;
}

// What FormatText does with a plain line, shaped once and placed: a
// control's caption takes this path in every paint, and the general one is
// the largest block of code a repaint fetches again.
[[gnu::hot]] [[gnu::noinline]] Integer DrawPlainLine(HDC DC, TRealFont& F, TTextRun& Run,
                                                     RECT* Rect, UINT Format) {
  const TEXTMETRIC& M = F.Metrics;
  const Integer LineHeight = M.tmHeight + ((Format & DT_EXTERNALLEADING) ? M.tmExternalLeading : 0);
  const RECT Box = *Rect;
  Integer Top = Box.Top;
  Integer Result = LineHeight;
  if (Format & DT_VCENTER)
    Top = Clamp32(Box.Top + (Int64(Box.Bottom) - Box.Top - LineHeight) / 2);
  else if (Format & DT_BOTTOM)
    Top = Clamp32(Int64(Box.Bottom) - LineHeight);
  if (Format & (DT_VCENTER | DT_BOTTOM)) Result = Clamp32(Int64(Top) - Box.Top + LineHeight);
  if (Run.Text.empty()) return Result;
  Run.RightToLeft = (Format & DT_RTLREADING) != 0;
  Integer X = Box.Left;
  if (Format & DT_CENTER)
    X = Clamp32(Box.Left + (Int64(Clamp32(Int64(Box.Right) - Box.Left)) - Run.Width) / 2);
  else if (Format & DT_RIGHT)
    X = Clamp32(Int64(Box.Right) - Run.Width);
  TPaintOptions O = DCOptions(DC);
  O.Align = TA_LEFT | TA_TOP;
  O.Clip = (Format & DT_NOCLIP) ? nullptr : Rect;
  PaintRun(DC, F, X, Top, Run, O);
  return Result;
}

// FormatText for everything but a plain line: kept out of line, so that a
// plain line's paint does not run into its code.
[[gnu::noinline]] Integer FormatLines(HDC DC, TRealFont* F, const std::string& Source, RECT* Rect,
                                      UINT Format, DRAWTEXTPARAMS* Params, std::string* Shown) {
  const TEXTMETRIC& M = F->Metrics;
  const Integer LineHeight = M.tmHeight + ((Format & DT_EXTERNALLEADING) ? M.tmExternalLeading : 0);
  Integer Underline = -1;
  const bool Prefixes = (Format & DT_NOPREFIX) == 0;
  const std::string Text = Prefixes ? StripPrefix(Source, &Underline) : Source;
  if (!Prefixes || (Format & DT_HIDEPREFIX)) Underline = -1;
  TFormatter Formatter(DC, *F, Format, Params ? Params->iTabLength : 0);

  RECT Box = *Rect;
  if (Params) {
    Box.Left += Params->iLeftMargin;
    Box.Right -= Params->iRightMargin;
    Params->uiLengthDrawn = UINT(Source.size());
  }
  // Rectangles may span the whole coordinate range: work in 64 bits.
  const Integer MaxWidth = Clamp32(Int64(Box.Right) - Box.Left);

  // Paragraphs, then lines.
  std::vector<TLine> Lines;
  if (Format & DT_SINGLELINE) {
    TLine L;
    L.Text = Text;
    L.Text.erase(
        std::remove_if(L.Text.begin(), L.Text.end(), [](char C) { return C == '\r' || C == '\n'; }),
        L.Text.end());
    L.Width = Formatter.Width(L.Text);
    Lines.push_back(std::move(L));
    // Offsets of the underline shift by the removed line breaks before it.
    if (Underline >= 0)
      Underline -= Integer(std::count_if(Text.begin(), Text.begin() + Underline,
                                         [](char C) { return C == '\r' || C == '\n'; }));
  } else {
    std::size_t From = 0;
    for (;;) {
      const std::size_t Break = Text.find_first_of("\r\n", From);
      const std::string Para =
          Text.substr(From, Break == std::string::npos ? std::string::npos : Break - From);
      if (Format & DT_WORDBREAK) {
        Formatter.Wrap(Para, Integer(From), MaxWidth, Lines);
      } else {
        TLine L;
        L.Text = Para;
        L.Start = Integer(From);
        L.Width = Formatter.Width(Para);
        Lines.push_back(std::move(L));
      }
      if (Break == std::string::npos) break;
      From = Break +
             ((Text[Break] == '\r' && Break + 1 < Text.size() && Text[Break + 1] == '\n') ? 2 : 1);
      if (From >= Text.size()) break; // a final line break starts no new line
    }
  }

  const bool Ellipsis = (Format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) != 0;
  if (Ellipsis && !(Format & (DT_CALCRECT | DT_SINGLELINE | DT_NOCLIP)))
    EndAtLastVisibleLine(Formatter, Text, Lines, Int64(Box.Bottom) - Box.Top, LineHeight,
                         (Format & DT_EDITCONTROL) != 0);
  // Measuring a single line to be written back shortened measures the
  // shortened line, as the platform does.
  const bool MeasureShortened = Shown && (Format & DT_SINGLELINE);
  if (Ellipsis && (!(Format & DT_CALCRECT) || MeasureShortened)) {
    for (TLine& L : Lines)
      if (L.Width > MaxWidth) {
        L.Text = Formatter.Ellipsize(L.Text, MaxWidth);
        L.Width = Formatter.Width(L.Text);
      }
  }
  if (Shown && Lines.size() == 1) *Shown = Lines.front().Text;

  const Integer TotalHeight = Integer(Lines.size()) * LineHeight;
  Integer MaxLine = 0;
  for (const TLine& L : Lines)
    MaxLine = std::max(MaxLine, L.Width);

  if (Format & DT_CALCRECT) {
    Rect->Right = Box.Left + MaxLine + (Params ? Params->iRightMargin : 0);
    Rect->Bottom = Rect->Top + TotalHeight;
    return TotalHeight;
  }

  Integer Top = Box.Top;
  Integer Result = TotalHeight;
  if (Format & DT_SINGLELINE) {
    if (Format & DT_VCENTER)
      Top = Clamp32(Box.Top + (Int64(Box.Bottom) - Box.Top - LineHeight) / 2);
    else if (Format & DT_BOTTOM)
      Top = Clamp32(Int64(Box.Bottom) - LineHeight);
    if (Format & (DT_VCENTER | DT_BOTTOM)) Result = Clamp32(Int64(Top) - Box.Top + LineHeight);
  }
  const RECT* Clip = (Format & DT_NOCLIP) ? nullptr : Rect;
  const bool RightToLeft = (Format & DT_RTLREADING) != 0;
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    const TLine& L = Lines[I];
    const Integer Y = Top + Integer(I) * LineHeight;
    if ((Format & DT_EDITCONTROL) && I > 0 && Y + LineHeight > Box.Bottom) break;
    Integer X = Box.Left;
    if (Format & DT_CENTER)
      X = Clamp32(Box.Left + (Int64(MaxWidth) - L.Width) / 2);
    else if (Format & DT_RIGHT)
      X = Clamp32(Int64(Box.Right) - L.Width);
    const Integer LineUnderline =
        Underline >= L.Start && Underline < L.Start + Integer(L.Text.size()) ? Underline - L.Start
                                                                             : -1;
    if ((Format & DT_PREFIXONLY) && LineUnderline < 0) continue;
    Formatter.Paint(X, Y, L.Text, LineUnderline, Clip, (Format & DT_PREFIXONLY) != 0, RightToLeft);
  }
  return Result;
}

[[gnu::hot]] Integer FormatText(HDC DC, const std::string& Source, RECT* Rect, UINT Format,
                                DRAWTEXTPARAMS* Params, std::string* Shown) {
  TRealFont* F = DCFont(DC);
  if (!F || !Rect) return 0;
  if (IsPlainLine(Source, Format, Params, Shown)) {
    TTextRun Run = MakeRun(*F, Source, nullptr, 0);
    if (!(Format & DT_END_ELLIPSIS) || Run.Width <= Clamp32(Int64(Rect->Right) - Rect->Left))
      return DrawPlainLine(DC, *F, Run, Rect, Format);
  }
  return FormatLines(DC, F, Source, Rect, Format, Params, Shown);
}

} // namespace

[[gnu::hot]] Integer DrawText(HDC DC, const char* Text, Integer Count, RECT* Rect, UINT Format) {
  if (!Text && Count != 0) return 0;
  return FormatText(DC, CleanText(Text, Count), Rect, Format, nullptr, nullptr);
}

Integer DrawTextEx(HDC DC, char* Text, Integer Count, RECT* Rect, UINT Format,
                   DRAWTEXTPARAMS* Params) {
  if (!Text && Count != 0) return 0;
  if (Params && Params->cbSize != sizeof(DRAWTEXTPARAMS)) return 0;
  const std::string Source = CleanText(Text, Count);
  std::string Shown;
  const bool Modify = (Format & DT_MODIFYSTRING) && Text;
  const Integer Result = FormatText(DC, Source, Rect, Format, Params, Modify ? &Shown : nullptr);
  if (Modify && !Shown.empty() && Shown != Source) {
    const std::size_t Room = std::size_t(Count < 0 ? std::strlen(Text) : std::size_t(Count)) + 3;
    const std::size_t N = std::min(Shown.size(), Room);
    std::memcpy(Text, Shown.data(), N);
    Text[N] = 0;
  }
  return Result;
}

Integer DrawText(HDC DC, String& Text, RECT* Rect, UINT Format) {
  std::string Shown;
  const bool Modify = (Format & DT_MODIFYSTRING) != 0;
  const std::string Source = CleanText(Text.data(), Integer(Text.size()));
  const Integer Result = FormatText(DC, Source, Rect, Format, nullptr, Modify ? &Shown : nullptr);
  if (Modify && !Shown.empty()) Text = Shown;
  return Result;
}

// ---- DrawState ----

namespace {

// Draws the 0 bits of a monochrome DC's bitmap (W x H at 0, 0) at (X, Y) in
// Color, leaving the rest of the destination alone.
void PaintMonoShape(HDC DC, Integer X, Integer Y, Integer W, Integer H, HDC Mono, COLORREF Color) {
  HBRUSH Brush = CreateSolidBrush(Color);
  HGDIOBJ OldBrush = SelectObject(DC, Brush);
  const COLORREF OldText = SetTextColor(DC, 0xFFFFFF);
  const COLORREF OldBk = SetBkColor(DC, 0x000000);
  // Pattern where the source is white (the shape after the colour mapping), destination elsewhere.
  BitBlt(DC, X, Y, W, H, Mono, 0, 0, 0x00E20746);
  SetTextColor(DC, OldText);
  SetBkColor(DC, OldBk);
  SelectObject(DC, OldBrush);
  DeleteObject(Brush);
}

} // namespace

BOOL DrawState(HDC DC, HBRUSH Brush, DRAWSTATEPROC Proc, std::intptr_t Data, std::uintptr_t WData,
               Integer X, Integer Y, Integer Width, Integer Height, UINT Flags) {
  TRealFont* F = DCFont(DC);
  if (!F || !DCSurface(DC)) return 0;
  const UINT Type = Flags & 0x000F;
  const UINT State = Flags & 0x0FF0;
  const char* Text = reinterpret_cast<const char*>(Data);
  String TextValue;
  if (Type == DST_TEXT || Type == DST_PREFIXTEXT) {
    if (!Text) return 0;
    TextValue = CleanText(Text, WData == 0 ? -1 : Integer(WData));
  }
  const UINT TextFormat = DT_SINGLELINE | DT_NOCLIP | (Type == DST_TEXT ? DT_NOPREFIX : 0) |
                          ((Flags & DSS_HIDEPREFIX) ? DT_HIDEPREFIX : 0) |
                          ((Flags & DSS_RIGHT) ? DT_RIGHT : 0);
  HBITMAP Bitmap = Type == DST_BITMAP ? reinterpret_cast<HBITMAP>(Data) : nullptr;
  // The natural size.
  if (Width == 0 || Height == 0) {
    if (Bitmap) {
      BITMAP Info;
      if (GetObject(Bitmap, sizeof Info, &Info) == 0) return 0;
      Width = Width ? Width : Info.bmWidth;
      Height = Height ? Height : Info.bmHeight;
    } else if (!TextValue.empty() || Type == DST_TEXT || Type == DST_PREFIXTEXT) {
      RECT R{0, 0, 0, 0};
      FormatText(DC, TextValue, &R, TextFormat | DT_CALCRECT, nullptr, nullptr);
      Width = Width ? Width : R.Right;
      Height = Height ? Height : R.Bottom;
    }
  }
  if (Width <= 0 || Height <= 0) return 1;

  // Draws the content onto Target at (0, 0) in black on white (for shapes)
  // or as it is (normal state, Target = DC at the position).
  auto DrawContent = [&](HDC Target, Integer AtX, Integer AtY, bool Shape) -> bool {
    if (Type == DST_TEXT || Type == DST_PREFIXTEXT) {
      RECT R{AtX, AtY, AtX + Width, AtY + Height};
      const Integer OldMode = SetBkMode(Target, TRANSPARENT);
      const COLORREF OldColor = Shape ? SetTextColor(Target, 0x000000) : GetTextColor(Target);
      FormatText(Target, TextValue, &R, TextFormat, nullptr, nullptr);
      SetTextColor(Target, OldColor);
      SetBkMode(Target, OldMode);
      return true;
    }
    if (Bitmap) {
      HDC Source = CreateCompatibleDC(Target);
      HGDIOBJ Old = SelectObject(Source, Bitmap);
      const BOOL Done = BitBlt(Target, AtX, AtY, Width, Height, Source, 0, 0, SRCCOPY);
      SelectObject(Source, Old);
      DeleteDC(Source);
      return Done != 0;
    }
    if (Proc) {
      POINT OldOrigin;
      OffsetViewportOrgEx(Target, AtX, AtY, &OldOrigin);
      const BOOL Done = Proc(Target, Data, WData, Width, Height);
      SetViewportOrgEx(Target, OldOrigin.X, OldOrigin.Y, nullptr);
      return Done != 0;
    }
    return false;
  };

  if (!(State & (DSS_DISABLED | DSS_MONO | DSS_UNION))) return DrawContent(DC, X, Y, false) ? 1 : 0;

  // The shape: the content drawn black on white, made monochrome (0 = shape).
  HDC ColorDC = CreateCompatibleDC(nullptr);
  BITMAPINFO Info{};
  Info.bmiHeader.biWidth = Width;
  Info.bmiHeader.biHeight = -Height;
  Info.bmiHeader.biBitCount = 32;
  void* Bits = nullptr;
  HBITMAP ColorBitmap = CreateDIBSection(ColorDC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
  HDC MonoDC = CreateCompatibleDC(nullptr);
  HBITMAP MonoBitmap = CreateBitmap(Width, Height, 1, 1, nullptr);
  BOOL Result = 0;
  if (ColorBitmap && MonoBitmap) {
    HGDIOBJ OldColor = SelectObject(ColorDC, ColorBitmap);
    HGDIOBJ OldMono = SelectObject(MonoDC, MonoBitmap);
    if (Type == DST_TEXT || Type == DST_PREFIXTEXT) {
      // Text goes straight onto the monochrome surface, which keeps the
      // glyph pixels covered at least half: crisp shapes, as the platform's.
      SelectObject(MonoDC, GetCurrentObject(DC, OBJ_FONT));
      PatBlt(MonoDC, 0, 0, Width, Height, WHITENESS);
      DrawContent(MonoDC, 0, 0, true);
    } else {
      PatBlt(ColorDC, 0, 0, Width, Height, WHITENESS);
      DrawContent(ColorDC, 0, 0, true);
      SetBkColor(ColorDC, 0xFFFFFF);
      BitBlt(MonoDC, 0, 0, Width, Height, ColorDC, 0, 0, SRCCOPY);
    }
    if (State & DSS_DISABLED) {
      PaintMonoShape(DC, X + 1, Y + 1, Width, Height, MonoDC, GetSysColor(COLOR_BTNHIGHLIGHT));
      PaintMonoShape(DC, X, Y, Width, Height, MonoDC, GetSysColor(COLOR_BTNSHADOW));
    } else {
      LOGBRUSH Log;
      COLORREF Color = GetTextColor(DC);
      if (Brush && GetObject(Brush, sizeof Log, &Log) == sizeof Log) Color = Log.lbColor;
      if (State & DSS_UNION) {
        // Dither on the device's checkerboard: clear the shape (set 1,
        // background) at the pixels whose device x + y is odd.
        const TPoint Device = DCLogicalToSurface(DC, {X, Y});
        const Integer Phase = (Device.X + Device.Y) & 1;
        for (Integer Row = 0; Row < Height; ++Row)
          for (Integer Col = (Row + Phase + 1) & 1; Col < Width; Col += 2)
            SetPixelV(MonoDC, Col, Row, 0xFFFFFF);
      }
      PaintMonoShape(DC, X, Y, Width, Height, MonoDC, Color);
    }
    SelectObject(ColorDC, OldColor);
    SelectObject(MonoDC, OldMono);
    Result = 1;
  }
  DeleteDC(ColorDC);
  DeleteDC(MonoDC);
  if (ColorBitmap) DeleteObject(ColorBitmap);
  if (MonoBitmap) DeleteObject(MonoBitmap);
  return Result;
}

std::size_t RealizedFontCount() {
  return Engine().Count();
}
