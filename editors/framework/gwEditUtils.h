#pragma once
// Drawing and measuring shared by the editors' view infos and view data and
// by the editor kinds: lines and frames in cached brushes, arrows, glyphs
// drawn enabled or disabled, a few metrics and colours, and the painter of
// a look.

#include <span>

#include "core/gwControls.h"
#include "core/gwLookAndFeelPainters.h"
#include "editors/framework/gwEditButtons.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiTypes.h"

class TBitmap;
class TCanvas;
class TCustomImageList;
class TgwCanvas;

// --- Lines, frames and fills ---------------------------------------------------------

// A polyline through the first ASegmentCount + 1 points, its end point
// included. With AUseBrushes (horizontal and vertical segments only) each
// segment is a one-pixel rectangle in the cached brush of AColor.
void gwDrawPolyline(TgwCanvas* ACanvas, std::span<const TPoint> APoints, Integer ASegmentCount,
                    TColor AColor, bool AUseBrushes);
// One-pixel lines along the sides of ASides (1 left, 2 top, 4 right, 8
// bottom), drawn left, right, top, bottom inside ARect, which shrinks by one
// on each side drawn.
void gwPaint3DButtonFrame(TgwCanvas* ACanvas, TRect& ARect, Integer ASides, TColor AColor);
void gwFillRect(HDC ADC, const TRect& ARect, HBRUSH ABrush);
void gwFillRectCached(TgwCanvas* ACanvas, const TRect& ARect, TColor AColor);
// ARect less AInner: nothing when ARect is empty or equals AInner, all of
// ARect when AInner is empty, else the four strips around AInner.
void gwFillRectExcluding(TgwCanvas* ACanvas, const TRect& ARect, const TRect& AInner,
                         HBRUSH ABrush);

// --- Arrows ------------------------------------------------------------------------------

// The arrow that fits ASize: an odd width A across and A div 2 + 1 along
// the direction it points.
TSize gwArrowSizeFor(const TSize& ASize, TgwArrowPointing ADirection);
// One arrow (or two, one after the other, with AIsDouble) of AArrowSize,
// centred in AContentRect and moved by (1, 1) with AOffsetContent, drawn
// row by row in the cached brush of AColor.
void gwPaintEditArrow(TgwCanvas* ACanvas, const TSize& AArrowSize, const TRect& AContentRect,
                      TgwArrowPointing ADirection, bool AIsDouble, bool AOffsetContent,
                      TColor AColor);

// --- Glyphs --------------------------------------------------------------------------------

// AGlyph at (X, Y), its transparent colour showing ABackground (clNone: the
// canvas), through ADestBitmap when given; disabled in the image list's
// disabled look.
void gwDrawBitmapGlyph(TCanvas* ACanvas, Integer X, Integer Y, TBitmap* AGlyph, bool AEnabled,
                       TColor ABackground, TBitmap* ADestBitmap);
void gwDrawBitmapGlyphOnCanvas(TgwCanvas* ACanvas, Integer X, Integer Y, TBitmap* AGlyph,
                               bool AEnabled, TColor ABackground, TBitmap* ADestBitmap);
// Image AIndex drawn into ABitmap (or a bitmap of the list's size filled
// with ABackground), which then goes to ARect's top-left corner.
void gwDrawImageListGlyph(TgwCanvas* ACanvas, TCustomImageList* AImages, Integer AIndex,
                          const TRect& ARect, TColor ABackground, bool AEnabled, TBitmap* ABitmap);
bool gwIsGlyphEmpty(TBitmap* ABitmap);
bool gwHasImageSize(TCustomImageList* AImages);

// --- Editor frame and background ------------------------------------------------------

// A view info's frame and background (themed when native), outside its
// buttons unless the first is partly transparent, then the buttons.
// AFillAll fills the whole background; AKind frames a themed one.
void gwPaintEditBackground(TgwCanvas* ACanvas, TgwCustomEditViewInfo* AViewInfo, bool AFillAll,
                           TgwEditBackgroundKind AKind = TgwEditBackgroundKind::Edit);

// --- Metrics and colours ---------------------------------------------------------------

// A button's natural width: its own when at least 1 (and at least the
// insets), else a glyph's or a caption's, else the scroll-bar height.
// A native button whose theme does not open loses its native flag.
Integer gwEditButtonNaturalWidth(TgwCanvas* ACanvas, TgwEditButtonViewInfo* AButtonViewInfo);
// 1 in place with at least one button, else 0.
Integer gwNativeInnerEditHeightCorrection(TgwCustomEditProperties* AProperties, bool AIsInplace);

// How far a button's content sits below its top, with the native look the
// button theme's content insets.
Integer gwButtonContentVerticalOffset(TgwCanvas* ACanvas, TgwEditButtonStyle AButtonStyle,
                                      bool ANative);
// The system's hot-light colour on the platforms that have one, else blue.
TColor gwHotLightColor();
TColor gwHotTrackColor(bool AIsOffice11);
// The Office 2003 or ultra-flat painter's face of a pressed or hot button.
TColor gwOfficeButtonColor(bool APressed, bool AIsOffice11);
TgwLookAndFeelPainterClass gwPainterClassFor(bool ANative, TgwLookAndFeelKind AKind);

// Sums and differences of coordinates held in the Integer range.
Integer gwClampToInteger(Int64 AValue);
Integer gwAddClamped(Integer A, Integer B);

// Sets the platform flag gwHotLightColor reads.
TUnit gwEditUtilsUnit();

// A control's popup menu link: ALink becomes AValue when it is a popup menu
// or a popup menu provider, else nil, and AOwner hears when it is freed.
void gwLinkPopupMenu(TComponent* AOwner, TComponent*& ALink, TComponent* AValue);

// The repeat of a held button (spin buttons, navigator buttons, calendar
// arrows): stopped when made; once started, the first tick comes after
// AFirstDelay and the next ones every ARepeatInterval.
class TgwPressRepeatTimer : public TgwTimer {
  GW_CLASS(TgwPressRepeatTimer, TgwTimer)

public:
  TgwPressRepeatTimer(TComponent* AOwner, Cardinal AFirstDelay, Cardinal ARepeatInterval);
  void Start();
  void Stop() { SetEnabled(false); }

protected:
  void TimeOut() override;

private:
  Cardinal FFirstDelay;
  Cardinal FRepeatInterval;
};
