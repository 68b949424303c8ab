#pragma once
// The library's own multi-line text output: breaking a text into rows (word
// breaks, hard line breaks, tabs, breaks between characters), placing them
// (alignment, full justification, vertical distribution), clipping, an end
// ellipsis, a line limit and a selected range in its own colours. Text is
// UTF-8; lengths and offsets count bytes, and no row or cut ever splits a
// character.

#include <memory>
#include <vector>

#include "platform/classes/UnitRegistry.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiTypes.h"

class TgwCanvas;

// Text-output flags.
using TgwTextOutputFlags = Integer;
constexpr TgwTextOutputFlags gwtoLeft = 0;
constexpr TgwTextOutputFlags gwtoCentre = 1;
constexpr TgwTextOutputFlags gwtoRight = 2;
// Every row but the last of a paragraph stretched to the width.
constexpr TgwTextOutputFlags gwtoJustify = 3;
constexpr TgwTextOutputFlags gwtoJustifyAll = 4;
constexpr TgwTextOutputFlags gwtoHorzMask = 7;
constexpr TgwTextOutputFlags gwtoTop = 0;
constexpr TgwTextOutputFlags gwtoVCentre = 0x10;
constexpr TgwTextOutputFlags gwtoBottom = 0x20;
// The rows spread over the height.
constexpr TgwTextOutputFlags gwtoDistribute = 0x30;
constexpr TgwTextOutputFlags gwtoVertMask = 0x30;
constexpr TgwTextOutputFlags gwtoNoLeftOverflow = 0x40;
constexpr TgwTextOutputFlags gwtoNoTopOverflow = 0x80;
constexpr TgwTextOutputFlags gwtoWordBreak = 0x100;
constexpr TgwTextOutputFlags gwtoSingleLine = 0x200;
constexpr TgwTextOutputFlags gwtoExpandTabs = 0x400;
constexpr TgwTextOutputFlags gwtoEndEllipsis = 0x800;
constexpr TgwTextOutputFlags gwtoExternalLeading = 0x2000;
// Only rows that fit whole; a line limit that cuts the text puts the
// ellipsis on the last row.
constexpr TgwTextOutputFlags gwtoFullRowsOnly = 0x4000;
constexpr TgwTextOutputFlags gwtoNoClip = 0x8000;
// Kept in the parameters; nothing here reads it.
constexpr TgwTextOutputFlags gwtoKeptOnly = 0x10000;
// Break between characters where a row has no word break.
constexpr TgwTextOutputFlags gwtoCharBreak = 0x20000;
constexpr TgwTextOutputFlags gwtoCalcRect = 0x100000;
// Answer the number of rows instead of the height.
constexpr TgwTextOutputFlags gwtoRowCountResult = 0x200000;

// The integers first, then the one-byte fields: no padding between them
// (a cell's text layout holds one).
struct TgwTextParams {
  Integer LineHeight = 0;
  Integer ExternalLeading = 0;
  Integer RowHeight = 0;
  Integer EllipsisWidth = 0;
  Integer HorzAlignment = 0;
  Integer VertAlignment = 0;
  Integer MaxCharWidth = 0;
  char BreakChar = ' ';
  Byte CharSet = 0;
  bool WordBreak = false;
  bool SingleLine = false;
  bool ExpandTabs = false;
  bool EndEllipsis = false;
  bool AddExternalLeading = false;
  bool FullRowsOnly = false;
  bool NoClip = false;
  bool KeptOnly = false;
  bool NoLeftOverflow = false;
  bool NoTopOverflow = false;
  bool CharBreak = false;
  bool RowCountResult = false;
  bool CalcOnly = false;
};

struct TgwTextRow {
  Integer Start = 0;  // byte offset of the row in the text
  Integer Length = 0; // bytes
  Integer Width = 0;
  Integer Height = 0;
  Integer BreakCount = 0; // break characters shared out when justified
  Integer X = 0;
  Integer Y = 0;
};

// The rows of a text, in order. Nearly every text laid out is one row: a
// view of many cells breaks one per cell, so that row is held in place and
// only a second one moves the rows to the heap, behind one pointer (a cell's
// text layout holds these rows: a vector in place would take three).
class TgwTextRows {
public:
  TgwTextRows() = default;
  TgwTextRows(const TgwTextRows& Other)
      : FOne(Other.FOne), FHasOne(Other.FHasOne),
        FMore(Other.Spilled() ? std::make_unique<std::vector<TgwTextRow>>(*Other.FMore) : nullptr) {
  }
  TgwTextRows(TgwTextRows&&) noexcept = default;
  TgwTextRows& operator=(const TgwTextRows& Other) {
    if (this != &Other) *this = TgwTextRows(Other);
    return *this;
  }
  TgwTextRows& operator=(TgwTextRows&&) noexcept = default;

  std::size_t size() const { return Spilled() ? FMore->size() : std::size_t(FHasOne); }
  void clear() {
    FHasOne = false;
    if (FMore) FMore->clear();
  }
  void push_back(const TgwTextRow& Row) {
    if (!Spilled() && !FHasOne) {
      FOne = Row;
      FHasOne = true;
      return;
    }
    if (!FMore) FMore = std::make_unique<std::vector<TgwTextRow>>();
    if (FMore->empty()) FMore->push_back(FOne);
    FMore->push_back(Row);
  }
  TgwTextRow* begin() { return Spilled() ? FMore->data() : &FOne; }
  const TgwTextRow* begin() const { return Spilled() ? FMore->data() : &FOne; }
  TgwTextRow* end() { return begin() + size(); }
  const TgwTextRow* end() const { return begin() + size(); }
  TgwTextRow& operator[](std::size_t I) { return begin()[I]; }
  const TgwTextRow& operator[](std::size_t I) const { return begin()[I]; }

private:
  // The rows live in FMore once a second one came (cleared, it keeps its
  // room for the next text).
  bool Spilled() const { return FMore && !FMore->empty(); }

  TgwTextRow FOne;
  bool FHasOne = false;
  std::unique_ptr<std::vector<TgwTextRow>> FMore;
};

// What an owner of a text (a memo, a label) hands with it: a number taken
// from gwNewTextVersion whenever the text changes, so measuring or breaking
// the same text again is told by that number and the text's length instead
// of comparing every byte. 0: no version; the bytes are compared.
using TgwTextVersion = UInt64;
// Never 0, never given twice in a run.
TgwTextVersion gwNewTextVersion();

void gwInitTextParams(HDC DC, TgwTextOutputFlags Flags, TgwTextParams& Params);
// Makes sure the canvas has its handle and font first.
void gwInitCanvasTextParams(TgwCanvas* Canvas, TgwTextOutputFlags Flags, TgwTextParams& Params);

// How many of the first Count characters of Text (a byte length) fit in
// Width pixels, never more than do: where measuring a row may start. Widths
// below 1 count as 1.
Integer gwEstimateFittingChars(HDC DC, const char* Text, Integer Length, Integer Width);
// Breaks the row that starts at Position and moves Position past it (and
// past the break characters, tab and line break that end it).
void gwBreakTextRow(HDC DC, const String& Text, Integer& Position, Integer Width, bool IsLastRow,
                    const TgwTextParams& Params, TgwTextRow& Row);
// False only when the line limit cut the text. The rows are kept: the same
// text broken again under the same font, rectangle size, parameters and
// limit takes them back without measuring.
bool gwBreakTextIntoRows(HDC DC, const String& Text, const TRect& Rect, const TgwTextParams& Params,
                         TgwTextRows& Rows, Integer& RowCount, Integer MaxLineCount,
                         TgwTextVersion Version = 0);
// Forgets the rows kept (tests compare with a first break).
void gwForgetBrokenTexts();
bool gwBreakCanvasTextIntoRows(TgwCanvas* Canvas, const String& Text, const TRect& Rect,
                               const TgwTextParams& Params, TgwTextRows& Rows, Integer& RowCount,
                               Integer MaxLineCount, TgwTextVersion Version = 0);
// The one row of a single line that fits Rect whole (nearly every cell's
// text), measured and placed: the row gwBreakTextIntoRows and
// gwPlaceTextRows give it. False, Row untouched, for any other text.
bool gwPlaceFittingLine(HDC DC, const String& Text, const TRect& Rect, const TgwTextParams& Params,
                        TgwTextRow& Row);
// That row drawn as gwPaintTextRows draws it without a selection, when the
// text is plain enough to be measured as it is drawn (its shape looked up
// once) and shows whole and unclipped. False, nothing drawn and Row
// untouched, for any other text.
bool gwDrawFittingLine(HDC DC, const String& Text, const TRect& Rect, const TgwTextParams& Params,
                       TgwTextRow& Row);
void gwPlaceTextRows(HDC DC, const TRect& Rect, const TgwTextParams& Params, TgwTextRows& Rows,
                     Integer RowCount);
Integer gwWidestTextRow(const TgwTextRows& Rows, Integer Count);

// Draws rows broken and placed before. The selection is a byte range of
// Text; SelBackground clNone leaves its background alone.
void gwPaintTextRows(HDC DC, const String& Text, const TRect& Rect, const TgwTextParams& Params,
                     const TgwTextRows& Rows, Integer RowCount, Integer SelStart, Integer SelLength,
                     TColor SelBackground, TColor SelTextColor, bool ForcedEllipsis);
// The height of the text drawn (the row count with gwtoRowCountResult or
// when the height is 0). With gwtoCalcRect nothing is drawn and Rect
// receives the rectangle the text needs.
Integer gwPaintTextBlock(HDC DC, const String& Text, TRect& Rect, TgwTextOutputFlags Flags,
                         Integer SelStart, Integer SelLength, TColor SelBackground,
                         TColor SelTextColor, Integer MaxLineCount, Integer LeftIndent,
                         Integer RightIndent, TgwTextVersion Version = 0);
Integer gwPaintTextBlockOnCanvas(TgwCanvas* Canvas, const String& Text, TRect& Rect,
                                 TgwTextOutputFlags Flags, Integer SelStart, Integer SelLength,
                                 TColor SelBackground, TColor SelTextColor, Integer MaxLineCount,
                                 Integer LeftIndent, Integer RightIndent,
                                 TgwTextVersion Version = 0);
// In the canvas font's colour, without a selection.
Integer gwDrawTextInRect(TgwCanvas* Canvas, const String& Text, TRect& Rect,
                         TgwTextOutputFlags Flags, Integer MaxLineCount = 0, Integer LeftIndent = 0,
                         Integer RightIndent = 0, TgwTextVersion Version = 0);

// The extent of the first Length bytes of Text, tabs expanded when asked.
void gwMeasureTextSpan(HDC DC, const char* Text, Integer Length, bool ExpandTabs, TSize& Size);

// Between these flags and the canvas text flags (TgwTextFlags): alignment,
// single line and word break.
Integer gwTextFlagsToDrawTextFlags(TgwTextOutputFlags Flags);
TgwTextOutputFlags gwDrawTextFlagsToTextFlags(Integer Flags);

TUnit gwDrawTextUtilsUnit();
