#pragma once
// Text: logical fonts realised through fontconfig, laid out by Pango and
// drawn by Cairo into coverage masks that the device context composites
// through its clip. Text is UTF-8; counts are bytes (-1: up to the NUL) and
// no operation ever splits a character. Glyph edges may be grey-scale
// anti-aliased (NONANTIALIASED_QUALITY turns that off); backgrounds and
// underlines are exact rectangles.

#include <cstddef>
#include <string_view>

#include "platform/graphics/GdiTypes.h"

struct LOGFONT;
class TTextShaper;

struct TEXTMETRIC {
  LONG tmHeight = 0; // ascent + descent
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0; // tmHeight - character (em) height
  LONG tmExternalLeading = 0; // recommended gap between lines
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  LONG tmOverhang = 0;
  LONG tmDigitizedAspectX = 96;
  LONG tmDigitizedAspectY = 96;
  char tmFirstChar = 32;
  char tmLastChar = 126;
  char tmDefaultChar = 31;
  char tmBreakChar = 32;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
};
using TEXTMETRICA = TEXTMETRIC;
using TTextMetric = TEXTMETRIC;

// The installed face a requested face name is drawn with: the program's own
// substitute when it set one, else the built-in choice ("Tahoma", "Arial"
// and "MS Sans Serif" give the sans face, "Courier New" the monospaced one).
String ResolveFontFace(const String& FaceName);
// From now on FaceName (any case) is drawn with the installed face
// Substitute, also by fonts already made; an empty Substitute puts the
// built-in choice back. A program whose forms were laid out for a narrower
// or wider face than the built-in one names one of similar widths here.
void SetFontSubstitute(const String& FaceName, const String& Substitute);
// The face name of the DC's selected font as installed.
Integer GetTextFace(HDC DC, Integer Count, char* FaceName);
// How the DC measures texts, for callers that keep measurements: equal for
// two calls exactly when every text measures alike on both (the same
// realised font, a new substitute giving a new one); nullptr when the DC has
// no font or adds character extra or justification to what it measures.
const void* TextMeasuringIdentity(HDC DC);

BOOL GetTextMetrics(HDC DC, TEXTMETRIC* Metrics);
// Width of the text in pixels (character extra included); height tmHeight.
BOOL GetTextExtentPoint32(HDC DC, const char* Text, Integer Count, SIZE* Size);
BOOL GetTextExtentPoint(HDC DC, const char* Text, Integer Count, SIZE* Size);
// A line of ASCII (no NUL) measured in the DC's font, then drawn without
// its shape being looked up again: the size GetTextExtentPoint32 answers,
// then what TextOut draws by TA_LEFT | TA_TOP over a transparent background
// in the DC's text colour. Nothing may measure or draw in the font between
// the two, nor change the DC's font, character extra or justification.
struct TShapedText;
struct TPlainTextLine {
  SIZE Size{0, 0};
  const char* Text = nullptr;
  Integer Length = 0;
  TShapedText* Shaped = nullptr;
};
// False, nothing looked up, for any other text or a DC without a font or
// with character extra or justification: measure and draw it the usual way.
bool MeasurePlainTextLine(HDC DC, const char* Text, Integer Count, TPlainTextLine& Line);
void DrawPlainTextLine(HDC DC, Integer X, Integer Y, const TPlainTextLine& Line);
// Asks ahead for what measuring and drawing plain texts with the DC's font
// reads, so that a painter of many texts seen long ago finds it at hand: the
// bucket for the text two turns ahead, the entry for the next one. The font
// is looked up once for a run of texts (made when the DC holds the font
// they are drawn in), and each text's key worked out once.
class TTextFetchAhead {
public:
  explicit TTextFetchAhead(HDC DC);
  static std::size_t KeyOf(std::string_view Text);
  void FetchBucket(std::size_t Key) const;
  void FetchEntry(std::size_t Key) const;

private:
  const TTextShaper* FShaper = nullptr;
};
// Fit: how many characters fit in MaxExtent (when Fit is given). Extents:
// the width of the first 1, 2, ... characters (one entry per character,
// up to Fit when fitting, else for all). Size: the whole text.
BOOL GetTextExtentExPoint(HDC DC, const char* Text, Integer Count, Integer MaxExtent, Integer* Fit,
                          Integer* Extents, SIZE* Size);
// Advance widths of the code points First .. Last.
BOOL GetCharWidth32(HDC DC, UINT First, UINT Last, Integer* Widths);
BOOL GetCharWidth(HDC DC, UINT First, UINT Last, Integer* Widths);

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
constexpr UINT ETO_RTLREADING = 0x0080;
constexpr UINT ETO_IGNORELANGUAGE = 0x1000;

// Draws at (X, Y) by the DC's text alignment, text colour, background mode
// and colour. With TA_UPDATECP the current position is used and advanced.
BOOL TextOut(HDC DC, Integer X, Integer Y, const char* Text, Integer Count);

// Justification: the next TextOut and ExtTextOut calls (without Dx) spread
// BreakExtra pixels over BreakCount break characters (the font's
// tmBreakChar), the k-th break taking (k + 1) * Extra / Count - k * Extra /
// Count, so that Count breaks take exactly Extra, also when a line is drawn
// in several runs. The text extents count the extra of the breaks to come
// without using them up. A count of 0 or less, or an extra of 0, ends the
// justification; every call starts the break count again. Saved by SaveDC.
BOOL SetTextJustification(HDC DC, Integer BreakExtra, Integer BreakCount);

// Tab stops, as TabbedTextOut and GetTabbedTextExtent take them: no stops
// (TabCount 0 or no array): every 8 average character widths; one stop:
// every |TabStops[0]| pixels (the default when 0); more: at each listed
// position (absolute values, sorted increasingly), and past the last one at
// the default interval. Positions count from TabOrigin.
// Draws Text at (X, Y) with its tabs expanded, by the DC's vertical text
// alignment (the pieces go left to right from X; with TA_UPDATECP from the
// current position, which moves to the end). In OPAQUE mode the whole extent,
// tab gaps included, gets the background colour. Answers the width in the
// low word and the height in the high word; 0 on failure.
LONG TabbedTextOut(HDC DC, Integer X, Integer Y, const char* Text, Integer Count, Integer TabCount,
                   const Integer* TabStops, Integer TabOrigin);
// The extent TabbedTextOut would answer at X 0 with TabOrigin 0.
DWORD GetTabbedTextExtent(HDC DC, const char* Text, Integer Count, Integer TabCount,
                          const Integer* TabStops);
// ETO_OPAQUE fills Rect with the background colour first (also without
// text); ETO_CLIPPED clips the text to Rect. Dx, when given, holds one
// advance per character.
BOOL ExtTextOut(HDC DC, Integer X, Integer Y, UINT Options, const RECT* Rect, const char* Text,
                UINT Count, const Integer* Dx);

// DrawText formats.
constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_TABSTOP = 0x00000080;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_EXTERNALLEADING = 0x00000200;
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;
constexpr UINT DT_INTERNAL = 0x00001000;
constexpr UINT DT_EDITCONTROL = 0x00002000;
constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;
constexpr UINT DT_MODIFYSTRING = 0x00010000;
constexpr UINT DT_RTLREADING = 0x00020000;
constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
constexpr UINT DT_NOFULLWIDTHCHARBREAK = 0x00080000;
constexpr UINT DT_HIDEPREFIX = 0x00100000;
constexpr UINT DT_PREFIXONLY = 0x00200000;

struct DRAWTEXTPARAMS {
  UINT cbSize = sizeof(DRAWTEXTPARAMS);
  Integer iTabLength = 0; // in average character widths; 0: 8
  Integer iLeftMargin = 0;
  Integer iRightMargin = 0;
  UINT uiLengthDrawn = 0; // out: bytes of the text processed
};

// Formats the text in Rect. Returns the height of the text (with DT_VCENTER
// or DT_BOTTOM: from Rect's top to the text's bottom), 0 on failure.
// DT_CALCRECT only measures: Rect's right and bottom receive the text's extent
// (with DT_WORDBREAK the lines are broken at Rect's width). DT_MODIFYSTRING
// is ignored here (the text is constant).
Integer DrawText(HDC DC, const char* Text, Integer Count, RECT* Rect, UINT Format);
// As DrawText; with DT_MODIFYSTRING and an ellipsis the shown text is written
// back into Text, which must have room for Count + 4 bytes (the NUL included),
// as the platform requires.
Integer DrawTextEx(HDC DC, char* Text, Integer Count, RECT* Rect, UINT Format,
                   DRAWTEXTPARAMS* Params);
// The safe form for our own code: DT_MODIFYSTRING replaces Text.
Integer DrawText(HDC DC, String& Text, RECT* Rect, UINT Format);

// DrawState.
constexpr UINT DST_COMPLEX = 0x0000;
constexpr UINT DST_TEXT = 0x0001;
constexpr UINT DST_PREFIXTEXT = 0x0002;
constexpr UINT DST_BITMAP = 0x0004;
constexpr UINT DSS_NORMAL = 0x0000;
constexpr UINT DSS_UNION = 0x0010;
constexpr UINT DSS_DISABLED = 0x0020;
constexpr UINT DSS_MONO = 0x0080;
constexpr UINT DSS_HIDEPREFIX = 0x0200;
constexpr UINT DSS_RIGHT = 0x8000;

using DRAWSTATEPROC = BOOL (*)(HDC DC, std::intptr_t Data, std::uintptr_t WData, Integer Width,
                               Integer Height);

// Draws text (Data: a const char*, WData: its byte count, 0 for up to the
// NUL), a bitmap (Data: the HBITMAP) or what Proc draws, at (X, Y) in a
// Width x Height box (0: the natural size). DSS_DISABLED gives the embossed
// look (the shape in the highlight colour one pixel right and down, then in
// the shadow colour); DSS_MONO draws the shape in Brush's colour; DSS_UNION
// dithers it with the brush's colour.
BOOL DrawState(HDC DC, HBRUSH Brush, DRAWSTATEPROC Proc, std::intptr_t Data, std::uintptr_t WData,
               Integer X, Integer Y, Integer Width, Integer Height, UINT Flags);

// The "&" prefix rules on their own: Text without its prefix markers ("&&"
// gives "&"), and the byte offset of the underlined character (-1: none).
String StripPrefix(const String& Text, Integer* UnderlineIndex = nullptr);

// Fonts realised so far (tests and diagnostics).
std::size_t RealizedFontCount();
