#pragma once
// The painters every control draws its look-dependent parts through, the
// resources they share (check-box size, radio-button pictures, indicator
// glyphs, scroll-bar checker bitmaps) and the registry of named skin painters.
//
// A painter has no state: each painter class is one shared instance, a
// painter class reference points at it, and its operations are virtual
// member functions, so a descendant's override is what the base class's
// compound operations call.

#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/Alignment.h"
#include "platform/classes/Objects.h"
#include "platform/classes/Sets.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/rtl/Types.h"
#include "platform/themes/UxThemeTypes.h"

class IgwSkinPainterObserver;
class TgwCanvas;
class TBitmap;
class TFont;
class TCustomImageList;
struct TgwViewParams;

GW_ENUM(TgwLookAndFeelKind, lfFlat, lfStandard, lfUltraFlat, lfOffice11);
GW_ENUM(TgwButtonState, gwbsDefault, gwbsNormal, gwbsHot, gwbsPressed, gwbsDisabled);
GW_ENUM(TgwArrowPointing, apUp, apDown, apLeft, apRight);
GW_ENUM(TgwBorder, bLeft, bTop, bRight, bBottom);
// As a mask: 1 left, 2 top, 4 right, 8 bottom. Also the sides a header's
// neighbours touch.
using TgwBorders = TSet<TgwBorder>;
inline constexpr TgwBorders gwAllBorders{bLeft, bTop, bRight, bBottom};
GW_ENUM(TgwAlignmentVert, vaTop, vaBottom, vaCenter);
GW_ENUM(TgwIndicatorGlyph, igNone, igArrow, igEdit, igInsert, igMultiDot, igMultiArrow, igFilter);
GW_ENUM(TgwScrollBarHitPart, shpNone, shpStartArrow, shpEndArrow, shpThumb, shpPageBefore,
        shpPageAfter);

// Paints a background in place of the painter; true when it did.
using TgwPaintBackgroundFunc = std::function<bool(TgwCanvas* Canvas, const TRect& Bounds)>;

class TgwCustomLookAndFeelPainter : public TObject {
  GW_CLASS(TgwCustomLookAndFeelPainter, TObject)

public:
  virtual void PaintBackdrop(TgwCanvas* Canvas, const TRect& Rect, bool Transparent,
                             TColor BackgroundColor, TBitmap* BackgroundBitmap) const;
  virtual void PaintDropDownTriangle(TgwCanvas* Canvas, const TRect& Rect, TColor Color) const;
  virtual void PaintTextArea(TgwCanvas* Canvas, const TRect& Bounds, const TRect& TextBounds,
                             TgwButtonState State, TAlignment AlignmentHorz,
                             TgwAlignmentVert AlignmentVert, bool MultiLine, bool ShowEndEllipsis,
                             const String& Text, TFont* Font, TColor TextColor,
                             TColor BackgroundColor,
                             const TgwPaintBackgroundFunc& OnPaintBackground, bool Flat) const;
  virtual void PaintComposedPartSecond(TgwCanvas* Canvas, const TRect& Rect) const;
  virtual void PaintComposedPartFirst(TgwCanvas* Canvas, const TRect& Rect) const;
  virtual TRect FooterCellContentBounds(const TRect& Rect) const;
  virtual TRect FooterCellTextBounds(const TRect& Rect) const;
  virtual Integer StyleNumber() const;

  // Colours.
  virtual TColor ContentColor() const;
  virtual TColor ContentEvenColor() const;
  virtual TColor ContentOddColor() const;
  virtual TColor ContentTextColor() const;
  virtual TColor FilterBoxColor() const;
  virtual TColor FilterBoxTextColor() const;
  virtual TColor DetailFrameColor() const;
  virtual TColor FooterColor() const;
  virtual TColor FooterTextColor() const;
  virtual TColor GridLineColor() const;
  virtual TColor GroupByBoxColor() const;
  virtual TColor GroupByBoxTextColor() const;
  virtual TColor GroupRowColor() const;
  virtual TColor GroupRowTextColor() const;
  virtual TColor ShadowToneD() const;
  virtual TColor FaceToneD() const;
  virtual TColor HeaderColor() const;
  virtual TColor HeaderTextColor() const;
  virtual TColor AccentToneA() const;
  virtual TColor InactiveColor() const;
  virtual TColor InactiveTextColor() const;
  virtual TColor PreviewTextColor() const;
  virtual TColor RowSeparatorColor() const;
  virtual TColor SizeGripFaceColor() const;
  virtual TColor HeaderColorVariant() const;
  virtual TColor AccentColorUnset() const;
  virtual TColor BlackToneA() const;
  virtual TColor BlackToneB() const;
  virtual TColor CalendarFaceColor() const;
  virtual TColor CalendarSelectionColor() const;
  virtual TColor CalendarSelectionTextColor() const;
  virtual TColor WindowToneA() const;
  virtual TColor WindowTextToneA() const;
  virtual TColor FrameLineColor() const;
  virtual TColor FaceToneF() const;
  virtual TColor FaceToneG() const;
  virtual TColor PaleContentColor() const;
  virtual TColor WindowTextToneB() const;
  virtual TColor SelectionColor() const;
  virtual TColor SelectionTextColor() const;
  virtual TColor FaceToneH() const;
  virtual TColor TabColor() const;
  virtual TColor TabTextColor() const;
  virtual TColor TabColorVariant() const;
  virtual TColor WhiteToneA() const;
  virtual TColor BlackToneC() const;
  virtual TColor FaceToneK() const;
  virtual TColor TextToneF() const;
  virtual TColor WhiteToneB() const;
  virtual TColor BlackToneD() const;
  virtual TColor BlackToneE() const;
  virtual TColor BlackToneF() const;
  virtual TColor LightGreyTone() const;
  virtual TColor WhiteToneC() const;
  virtual TColor ShadowToneF() const;
  virtual TColor PaleBlueTone() const;
  virtual TColor NavyTone() const;
  virtual TColor ShadowToneG() const;
  virtual TColor ShadowToneH() const;

  // Arrows.
  virtual void PaintArrowGlyph(TgwCanvas* Canvas, const TRect& Rect, TgwArrowPointing Pointing,
                               TColor Color) const;
  virtual void PaintArrowButton(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State,
                                TgwArrowPointing Pointing, bool WithFrame) const;
  virtual void PaintArrowButtonFrame(TgwCanvas* Canvas, const TRect& Rect,
                                     TgwButtonState State) const;
  virtual void PaintStateArrow(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State,
                               TgwArrowPointing Pointing) const;

  // Control frame.
  virtual Integer FrameWidth() const;
  virtual void PaintFrame(TgwCanvas* Canvas, const TRect& Rect) const;

  // Buttons.
  virtual TRect AdjustGroupedButtonRect(const TRect& Rect, Integer ButtonCount,
                                        Integer ButtonIndex) const;
  virtual Integer ButtonFrameWidth(TgwButtonState State = gwbsNormal) const;
  virtual TColor ButtonFaceColor(TgwButtonState State) const;
  virtual TRect ButtonFocusBounds(TgwCanvas* Canvas, const TRect& Rect) const;
  virtual TRect GroupedButtonFrameWidths(Integer ButtonCount, Integer ButtonIndex) const;
  virtual Integer ButtonCaptionMargin() const;
  virtual Integer ButtonPressedShift() const;
  virtual TColor ButtonGlyphColor(TgwButtonState State, TColor Color = clDefault) const;
  virtual TgwButtonState ButtonGlyphState(TgwButtonState State) const;
  virtual void PaintPushButton(TgwCanvas* Canvas, const TRect& Rect, const String& Caption,
                               TgwButtonState State, bool WithFrame = true,
                               TColor FaceColor = clDefault, TColor TextColor = clDefault,
                               bool WordWrap = false) const;
  virtual void PaintPlainButton(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State,
                                Integer ButtonCount, Integer ButtonIndex, TColor FrameColor) const;
  virtual void PaintButtonFrame(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State) const;
  virtual void PaintButtonOutline(TgwCanvas* Canvas, const TRect& Rect, bool Emphasised,
                                  bool Highlighted) const;

  // Expand buttons.
  virtual void PaintExpandToggle(TgwCanvas* Canvas, const TRect& Rect, bool Expanded,
                                 TColor Color = clDefault) const;
  virtual bool IsExpandTogglePaintedFirst() const;
  virtual void PaintGroupExpandToggle(TgwCanvas* Canvas, const TRect& Rect, bool Expanded,
                                      TgwButtonState State) const;
  virtual void PaintSmallExpandToggle(TgwCanvas* Canvas, const TRect& Rect, bool Expanded,
                                      TColor FrameColor, TColor FaceColor = clDefault) const;
  virtual Integer ExpandToggleSize() const;
  virtual Integer GroupExpandToggleSize() const;
  virtual bool HasHotButtons() const;
  virtual bool HitsGroupExpandToggle(const TRect& Rect, const TPoint& Point) const;
  virtual Integer SmallExpandToggleSize() const;

  // Check boxes and radio buttons.
  virtual Integer CheckFrameWidth() const;
  virtual TColor CheckFaceColor(TgwButtonState State) const;
  virtual TSize CheckBoxExtent() const;
  virtual void PaintCheckMark(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State,
                              bool Checked, TColor Color) const;
  virtual void PaintCheckFrame(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State) const;
  virtual void PaintCheckBox(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State,
                             bool Checked) const;
  virtual void PaintRadioButton(TgwCanvas* Canvas, Integer X, Integer Y, TgwButtonState State,
                                bool Checked, bool Focused, TColor BackgroundColor,
                                bool IsDesigning = false) const;
  virtual TSize RadioButtonExtent() const;

  // Headers.
  virtual void PaintHeader(TgwCanvas* Canvas, const TRect& Bounds, const TRect& TextBounds,
                           TgwBorders Neighbors, TgwBorders Borders, TgwButtonState State,
                           TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert, bool MultiLine,
                           bool ShowEndEllipsis, const String& Text, TFont* Font, TColor TextColor,
                           TColor BackgroundColor,
                           const TgwPaintBackgroundFunc& OnPaintBackground = {},
                           bool AtRightEnd = false, bool IsLast = false) const;
  virtual void PaintHeaderCompact(TgwCanvas* Canvas, const TRect& Bounds, const TRect& TextBounds,
                                  TgwBorders Neighbors, TgwBorders Borders, TgwButtonState State,
                                  TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert,
                                  bool MultiLine, bool ShowEndEllipsis, const String& Text,
                                  TFont* Font, TColor TextColor, TColor BackgroundColor,
                                  const TgwPaintBackgroundFunc& OnPaintBackground = {}) const;
  virtual void PaintHeaderFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Neighbors,
                                TgwBorders Borders) const;
  virtual void PaintHeaderPressedOverlay(TgwCanvas* Canvas, const TRect& Rect) const;
  virtual void PaintHeaderSection(TgwCanvas* Canvas, const TRect& Rect, const TRect& TextRect,
                                  TgwBorders Neighbors, TgwBorders Borders, TgwButtonState State,
                                  TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert,
                                  bool MultiLine, bool ShowEndEllipsis, const String& Text,
                                  TFont* Font, TColor TextColor, TColor BackgroundColor) const;
  virtual void PaintHeaderSectionFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Borders,
                                       TgwButtonState State) const;
  virtual void PaintHeaderSectionContent(TgwCanvas* Canvas, const TRect& Rect,
                                         TColor BackgroundColor, const TRect& TextRect,
                                         TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert,
                                         bool MultiLine, bool ShowEndEllipsis, const String& Text,
                                         TFont* Font, TColor TextColor, TgwButtonState State) const;
  virtual void PaintHeaderSectionCaption(TgwCanvas* Canvas, const TRect& TextBounds,
                                         TgwButtonState State, TAlignment AlignmentHorz,
                                         TgwAlignmentVert AlignmentVert, bool MultiLine,
                                         bool ShowEndEllipsis, const String& Text, TFont* Font,
                                         TColor TextColor) const;
  virtual void PaintFramedStrip(TgwCanvas* Canvas, const TRect& Rect, Integer EdgeWidth,
                                TColor MiddleColor, const TgwViewParams& ViewParams) const;
  virtual void PaintSortGlyph(TgwCanvas* Canvas, const TRect& Rect, bool Ascending) const;
  virtual TgwBorders HeaderBordersForNeighbors(TgwBorders Neighbors) const;
  virtual Integer HeaderFrameWidth() const;
  virtual TRect HeaderOuterBounds(const TRect& Rect, TgwBorders Neighbors,
                                  TgwBorders Borders) const;
  virtual TRect HeaderContentBounds(const TRect& Rect, TgwBorders Borders) const;
  virtual bool AreHeaderItemsPaintedFirst() const;
  virtual Integer HeaderHeightForText(Integer TextHeight) const;
  virtual Integer HeaderSectionFrameWidth(TgwButtonState State) const;
  virtual TRect HeaderSectionCaptionBounds(const TRect& TextRect, TgwButtonState State) const;
  virtual TRect HeaderSectionContentBounds(const TRect& Rect, TgwButtonState State) const;
  virtual Integer HeaderWidthForText(TgwCanvas* Canvas, TgwBorders Borders, const String& Text,
                                     TFont* Font) const;
  virtual bool HasHotHeaders() const;
  virtual TPoint SortGlyphArea() const;
  virtual TPoint SortGlyphSize() const;

  // Group-by box.
  virtual void PaintGroupByBoxBackdrop(TgwCanvas* Canvas, const TRect& Rect, bool Transparent,
                                       TColor BackgroundColor, TBitmap* BackgroundBitmap) const;

  // Footer.
  virtual TgwBorders FooterBorderSides() const;
  virtual Integer FooterFrameWidth() const;
  virtual Integer FooterCellFrameWidth() const;
  virtual Integer FooterCellSpacing() const;
  virtual bool AreFooterCellsPaintedFirst() const;
  virtual TColor FooterSeparatorColor() const;
  virtual Integer FooterSeparatorWidth() const;
  virtual void PaintFooterCell(TgwCanvas* Canvas, const TRect& Rect, TAlignment AlignmentHorz,
                               TgwAlignmentVert AlignmentVert, bool MultiLine, const String& Text,
                               TFont* Font, TColor TextColor, TColor BackgroundColor,
                               const TgwPaintBackgroundFunc& OnPaintBackground = {}) const;
  virtual void PaintFooterFrame(TgwCanvas* Canvas, const TRect& Rect) const;
  virtual void PaintFooterCellFrame(TgwCanvas* Canvas, const TRect& Rect) const;
  virtual void PaintFooterBackdrop(TgwCanvas* Canvas, const TRect& Rect,
                                   const TgwViewParams& ViewParams) const;
  virtual void PaintFooterSeparator(TgwCanvas* Canvas, const TRect& Rect) const;

  // Filter box.
  virtual void PaintFilterEnableBox(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State,
                                    bool Checked) const;
  virtual void PaintFilterCloseButton(TgwCanvas* Canvas, const TRect& Rect,
                                      TgwButtonState State) const;
  virtual void PaintFilterDropButton(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State,
                                     bool Active) const;
  virtual void PaintFilterBackdrop(TgwCanvas* Canvas, const TRect& Rect, bool Transparent,
                                   TColor BackgroundColor, TBitmap* BackgroundBitmap) const;
  virtual TPoint FilterEnableBoxExtent() const;
  virtual TPoint FilterCloseButtonExtent() const;
  virtual TPoint FilterDropButtonExtent() const;

  // Windows and tabs.
  virtual void PaintWindowFace(TgwCanvas* Canvas, const TRect& Rect) const;
  virtual Integer PopupFrameKind() const;
  virtual void PaintTab(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Borders,
                        const String& Text, TgwButtonState State, bool Vertical, TFont* Font,
                        TColor TextColor, TColor BackgroundColor, bool ShowPrefix = false) const;
  virtual void PaintTabFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorder Side,
                             TgwBorders Borders, bool Vertical) const;
  virtual void PaintTabStripBase(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Borders,
                                 bool Vertical) const;
  virtual bool CanPaintTab(bool Vertical) const;
  virtual bool HasHotTabs(bool Vertical) const;
  virtual Integer TabFrameWidth(bool Vertical) const;

  // Indicator.
  virtual void PaintCustomizeGlyph(TgwCanvas* Canvas, const TRect& Rect, TColor Color) const;
  virtual void PaintIndicatorGlyph(TgwCanvas* Canvas, const TRect& Rect,
                                   TgwIndicatorGlyph Glyph) const;
  virtual void PaintIndicatorCell(TgwCanvas* Canvas, const TRect& Rect, TgwIndicatorGlyph Glyph,
                                  TColor BackgroundColor,
                                  const TgwPaintBackgroundFunc& OnPaintBackground = {}) const;
  virtual void
  PaintIndicatorCellCompact(TgwCanvas* Canvas, const TRect& Rect, TgwIndicatorGlyph Glyph,
                            TColor BackgroundColor,
                            const TgwPaintBackgroundFunc& OnPaintBackground = {}) const;
  virtual bool AreIndicatorItemsPaintedFirst() const;

  // Scroll bars.
  virtual Integer ThumbMinimumSize(bool Vertical) const;
  virtual void PaintScrollBarElement(TgwCanvas* Canvas, bool Horizontal, const TRect& Rect,
                                     TgwScrollBarHitPart Part, TgwButtonState State) const;
  // True when a page area's pixels depend on their place alone, not on the
  // area's extent: a bar whose thumb moves then repaints only where it was
  // and where it is.
  virtual bool ScrollBarPagesFilledByPosition() const;
  virtual TPoint ScrollBarThickness() const;
  virtual void PaintSizeGrip(TgwCanvas* Canvas, const TRect& Rect, TColor BackgroundColor) const;
  virtual void PaintSpareHookC(TgwCanvas* Canvas, const TRect& Rect) const;

  // More.
  virtual void PaintHeaderWithArrowPair(TgwCanvas* Canvas, const TRect& Rect, const String& Text,
                                        TgwBorders Neighbors, const TgwViewParams& ViewParams,
                                        Integer Arrows, Integer ArrowInset,
                                        const TgwPaintBackgroundFunc& OnPaintBackground = {}) const;
  virtual void PaintFrameAlias(TgwCanvas* Canvas, const TRect& Rect) const;
  virtual void PaintComposedArea(TgwCanvas* Canvas, const TRect& Rect, Integer Rotation,
                                 TgwButtonState State, const String& Text, const TRect& TextRect,
                                 const TRect& FirstRect) const;
  virtual void PaintStateButton(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State) const;
  virtual void PaintSplitterFrame(TgwCanvas* Canvas, const TRect& Rect, bool Horizontal,
                                  const TgwViewParams& ViewParams) const;
  virtual Integer SplitterMetric() const;
  virtual void PaintClockFace(TgwCanvas* Canvas, const TRect& Rect, TDateTime Time,
                              TColor BackgroundColor) const;

  // Editor buttons and containers.
  virtual void PaintEditButton(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State) const;
  virtual Integer EditButtonCaptionMargin() const;
  virtual TPoint EditButtonExtent() const;
  virtual TColor EditButtonCaptionColor() const;
  // A skin's own spin-button width (0: none; the editor sizes its buttons)
  // and a spin button drawn whole, arrow included (Fast: the double arrow).
  virtual Integer SpinButtonMetric() const;
  virtual void PaintSpinButton(TgwCanvas* Canvas, const TRect& Rect, TgwArrowPointing Pointing,
                               bool Fast, TgwButtonState State) const;
  virtual TColor ContainerFrameColor(bool Highlighted) const;
  virtual void PaintListImage(TgwCanvas* Canvas, TCustomImageList* Images, Integer Index, Integer X,
                              Integer Y, bool Enabled) const;

  // Spares for painters of further controls.
  virtual TPoint SpareExtentA() const;
  virtual void PaintSpareHookD(TgwCanvas* Canvas, const TRect& Rect) const;
  virtual void PaintSpareHookE(TgwCanvas* Canvas, const TRect& Rect) const;
  virtual TRect SpareMarginsA() const;
  virtual TColor SpareColorA() const;
  virtual void PaintSpareHookF(TgwCanvas* Canvas, const TRect& Rect) const;

  // Group boxes; CaptionPosition 0 top, 1 bottom, 2 left, 3 right, 4 centre.
  virtual void PaintGroupBoxCaption(TgwCanvas* Canvas, const TRect& Rect,
                                    Integer CaptionPosition) const;
  virtual void PaintGroupBoxFrame(TgwCanvas* Canvas, const TRect& Rect,
                                  Integer CaptionPosition) const;
  virtual TRect GroupBoxFrameWidths(bool HasCaption, Integer CaptionPosition) const;
  virtual TColor GroupBoxCaptionColor() const;
  virtual bool IsGroupBoxSeeThrough(bool HasCaption, Integer CaptionPosition) const;

  // Spares.
  virtual void PaintSpareHookG(TgwCanvas* Canvas, const TRect& Rect) const;
  virtual void PaintSpareHookH(TgwCanvas* Canvas, const TRect& Rect) const;
  virtual TPoint SpareExtentB() const;
  virtual TColor SpareColorB() const;
  virtual Integer SpareValueA() const;
  virtual void PaintSpareHookI(TgwCanvas* Canvas, const TRect& Rect) const;
  virtual TPoint SpareExtentC() const;
};

class TgwStandardLookAndFeelPainter : public TgwCustomLookAndFeelPainter {
  GW_CLASS(TgwStandardLookAndFeelPainter, TgwCustomLookAndFeelPainter)

public:
  Integer StyleNumber() const override;
  Integer FrameWidth() const override;
  void PaintFrame(TgwCanvas* Canvas, const TRect& Rect) const override;
  Integer ButtonFrameWidth(TgwButtonState State = gwbsNormal) const override;
  Integer ButtonCaptionMargin() const override;
  Integer ButtonPressedShift() const override;
  void PaintButtonFrame(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State) const override;
  void PaintGroupExpandToggle(TgwCanvas* Canvas, const TRect& Rect, bool Expanded,
                              TgwButtonState State) const override;
  Integer ExpandToggleSize() const override;
  void PaintExpandToggle(TgwCanvas* Canvas, const TRect& Rect, bool Expanded,
                         TColor Color = clDefault) const override;
  bool HasHotButtons() const override;
  void PaintCheckFrame(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State) const override;
  void PaintHeaderFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Neighbors,
                        TgwBorders Borders) const override;
  void PaintHeaderSectionFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Borders,
                               TgwButtonState State) const override;
  void PaintSortGlyph(TgwCanvas* Canvas, const TRect& Rect, bool Ascending) const override;
  Integer HeaderFrameWidth() const override;
  Integer HeaderSectionFrameWidth(TgwButtonState State) const override;
  TPoint SortGlyphSize() const override;
  Integer FooterFrameWidth() const override;
  Integer FooterCellFrameWidth() const override;
  Integer FooterCellSpacing() const override;
  void PaintFooterFrame(TgwCanvas* Canvas, const TRect& Rect) const override;
  void PaintFooterCellFrame(TgwCanvas* Canvas, const TRect& Rect) const override;
  void PaintFilterDropButton(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State,
                             bool Active) const override;
  void PaintTabFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorder Side, TgwBorders Borders,
                     bool Vertical) const override;
  void PaintTabStripBase(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Borders,
                         bool Vertical) const override;
  Integer TabFrameWidth(bool Vertical) const override;
  void PaintScrollBarElement(TgwCanvas* Canvas, bool Horizontal, const TRect& Rect,
                             TgwScrollBarHitPart Part, TgwButtonState State) const override;
  bool ScrollBarPagesFilledByPosition() const override;
  void
  PaintHeaderWithArrowPair(TgwCanvas* Canvas, const TRect& Rect, const String& Text,
                           TgwBorders Neighbors, const TgwViewParams& ViewParams, Integer Arrows,
                           Integer ArrowInset,
                           const TgwPaintBackgroundFunc& OnPaintBackground = {}) const override;
  TColor PaleContentColor() const override;
  void PaintSplitterFrame(TgwCanvas* Canvas, const TRect& Rect, bool Horizontal,
                          const TgwViewParams& ViewParams) const override;
};

class TgwFlatLookAndFeelPainter : public TgwCustomLookAndFeelPainter {
  GW_CLASS(TgwFlatLookAndFeelPainter, TgwCustomLookAndFeelPainter)

public:
  Integer StyleNumber() const override;
  Integer FrameWidth() const override;
  void PaintFrame(TgwCanvas* Canvas, const TRect& Rect) const override;
  Integer ButtonFrameWidth(TgwButtonState State = gwbsNormal) const override;
  Integer ButtonCaptionMargin() const override;
  Integer ButtonPressedShift() const override;
  void PaintButtonFrame(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State) const override;
  void PaintExpandToggle(TgwCanvas* Canvas, const TRect& Rect, bool Expanded,
                         TColor Color = clDefault) const override;
  Integer ExpandToggleSize() const override;
  bool HasHotButtons() const override;
  void PaintCheckFrame(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State) const override;
  void PaintHeaderFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Neighbors,
                        TgwBorders Borders) const override;
  void PaintHeaderSectionFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Borders,
                               TgwButtonState State) const override;
  void PaintSortGlyph(TgwCanvas* Canvas, const TRect& Rect, bool Ascending) const override;
  Integer HeaderFrameWidth() const override;
  TPoint SortGlyphSize() const override;
  Integer FooterFrameWidth() const override;
  Integer FooterCellFrameWidth() const override;
  Integer FooterCellSpacing() const override;
  void PaintFooterFrame(TgwCanvas* Canvas, const TRect& Rect) const override;
  void PaintFooterCellFrame(TgwCanvas* Canvas, const TRect& Rect) const override;
  void PaintFilterDropButton(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State,
                             bool Active) const override;
  void PaintTabFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorder Side, TgwBorders Borders,
                     bool Vertical) const override;
  void PaintTabStripBase(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Borders,
                         bool Vertical) const override;
  Integer TabFrameWidth(bool Vertical) const override;
  void PaintScrollBarElement(TgwCanvas* Canvas, bool Horizontal, const TRect& Rect,
                             TgwScrollBarHitPart Part, TgwButtonState State) const override;
  bool ScrollBarPagesFilledByPosition() const override;
  void PaintSplitterFrame(TgwCanvas* Canvas, const TRect& Rect, bool Horizontal,
                          const TgwViewParams& ViewParams) const override;
};

class TgwUltraFlatLookAndFeelPainter : public TgwCustomLookAndFeelPainter {
  GW_CLASS(TgwUltraFlatLookAndFeelPainter, TgwCustomLookAndFeelPainter)

public:
  Integer StyleNumber() const override;
  TColor FrameLineColor() const override;
  Integer FrameWidth() const override;
  void PaintFrame(TgwCanvas* Canvas, const TRect& Rect) const override;
  Integer ButtonFrameWidth(TgwButtonState State = gwbsNormal) const override;
  TColor ButtonFaceColor(TgwButtonState State) const override;
  TRect ButtonFocusBounds(TgwCanvas* Canvas, const TRect& Rect) const override;
  TRect GroupedButtonFrameWidths(Integer ButtonCount, Integer ButtonIndex) const override;
  TColor ButtonGlyphColor(TgwButtonState State, TColor Color = clDefault) const override;
  TgwButtonState ButtonGlyphState(TgwButtonState State) const override;
  Integer ButtonCaptionMargin() const override;
  Integer ButtonPressedShift() const override;
  void PaintButtonFrame(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State) const override;
  void PaintPlainButton(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State,
                        Integer ButtonCount, Integer ButtonIndex, TColor FrameColor) const override;
  void PaintButtonOutline(TgwCanvas* Canvas, const TRect& Rect, bool Emphasised,
                          bool Highlighted) const override;
  void PaintExpandToggle(TgwCanvas* Canvas, const TRect& Rect, bool Expanded,
                         TColor Color = clDefault) const override;
  void PaintHeaderSectionFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Borders,
                               TgwButtonState State) const override;
  void PaintHeaderSectionContent(TgwCanvas* Canvas, const TRect& Rect, TColor BackgroundColor,
                                 const TRect& TextRect, TAlignment AlignmentHorz,
                                 TgwAlignmentVert AlignmentVert, bool MultiLine,
                                 bool ShowEndEllipsis, const String& Text, TFont* Font,
                                 TColor TextColor, TgwButtonState State) const override;
  Integer ExpandToggleSize() const override;
  bool HasHotButtons() const override;
  void PaintCheckFrame(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State) const override;
  void PaintHeaderFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Neighbors,
                        TgwBorders Borders) const override;
  void PaintHeaderCompact(TgwCanvas* Canvas, const TRect& Bounds, const TRect& TextBounds,
                          TgwBorders Neighbors, TgwBorders Borders, TgwButtonState State,
                          TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert, bool MultiLine,
                          bool ShowEndEllipsis, const String& Text, TFont* Font, TColor TextColor,
                          TColor BackgroundColor,
                          const TgwPaintBackgroundFunc& OnPaintBackground = {}) const override;
  void PaintSortGlyph(TgwCanvas* Canvas, const TRect& Rect, bool Ascending) const override;
  TgwBorders HeaderBordersForNeighbors(TgwBorders Neighbors) const override;
  Integer HeaderFrameWidth() const override;
  TPoint SortGlyphSize() const override;
  void PaintFooterFrame(TgwCanvas* Canvas, const TRect& Rect) const override;
  void PaintFooterCellFrame(TgwCanvas* Canvas, const TRect& Rect) const override;
  TgwBorders FooterBorderSides() const override;
  Integer FooterFrameWidth() const override;
  Integer FooterCellFrameWidth() const override;
  Integer FooterCellSpacing() const override;
  void PaintFilterDropButton(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State,
                             bool Active) const override;
  TPoint FilterCloseButtonExtent() const override;
  void PaintTabFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorder Side, TgwBorders Borders,
                     bool Vertical) const override;
  void PaintTabStripBase(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Borders,
                         bool Vertical) const override;
  Integer TabFrameWidth(bool Vertical) const override;
  void PaintScrollBarElement(TgwCanvas* Canvas, bool Horizontal, const TRect& Rect,
                             TgwScrollBarHitPart Part, TgwButtonState State) const override;
  bool ScrollBarPagesFilledByPosition() const override;
  void PaintStateButton(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State) const override;
  void PaintSplitterFrame(TgwCanvas* Canvas, const TRect& Rect, bool Horizontal,
                          const TgwViewParams& ViewParams) const override;

  // Edge colours the Office 2003 painter replaces.
  virtual TColor StateEdgeColor(TgwButtonState State) const;
  virtual TColor PlainEdgeColor() const;
  virtual TColor GlyphInkColor() const;
  virtual TColor HotEdgeColor() const;
};

class TgwOffice11LookAndFeelPainter : public TgwUltraFlatLookAndFeelPainter {
  GW_CLASS(TgwOffice11LookAndFeelPainter, TgwUltraFlatLookAndFeelPainter)

public:
  Integer StyleNumber() const override;
  TColor CalendarFaceColor() const override;
  TColor FooterColor() const override;
  TColor FaceToneK() const override;
  TColor CalendarSelectionColor() const override;
  TColor CalendarSelectionTextColor() const override;
  TColor FilterBoxColor() const override;
  TColor FilterBoxTextColor() const override;
  TColor FooterTextColor() const override;
  TColor GroupRowColor() const override;
  TColor GroupByBoxColor() const override;
  TColor ShadowToneD() const override;
  TColor GroupByBoxTextColor() const override;
  TColor HeaderColor() const override;
  TColor FrameLineColor() const override;
  TColor FaceToneF() const override;
  TColor WhiteToneB() const override;
  TColor TabColor() const override;
  TColor TabColorVariant() const override;
  TColor HotEdgeColor() const override;
  TColor StateEdgeColor(TgwButtonState State) const override;
  TColor PlainEdgeColor() const override;
  TColor FooterSeparatorColor() const override;
  TColor GlyphInkColor() const override;
  TColor ButtonFaceColor(TgwButtonState State) const override;
  TColor ButtonGlyphColor(TgwButtonState State, TColor Color = clDefault) const override;
  TColor CheckFaceColor(TgwButtonState State) const override;
  Integer ExpandToggleSize() const override;
  Integer SmallExpandToggleSize() const override;
  bool IsExpandTogglePaintedFirst() const override;
  TgwBorders HeaderBordersForNeighbors(TgwBorders Neighbors) const override;
  Integer HeaderFrameWidth() const override;
  bool HasHotHeaders() const override;

  void PaintFrame(TgwCanvas* Canvas, const TRect& Rect) const override;
  void PaintFrameAlias(TgwCanvas* Canvas, const TRect& Rect) const override;
  void PaintButtonFrame(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State) const override;
  void PaintExpandToggle(TgwCanvas* Canvas, const TRect& Rect, bool Expanded,
                         TColor Color = clDefault) const override;
  void PaintSmallExpandToggle(TgwCanvas* Canvas, const TRect& Rect, bool Expanded,
                              TColor FrameColor, TColor FaceColor = clDefault) const override;
  void PaintTextArea(TgwCanvas* Canvas, const TRect& Bounds, const TRect& TextBounds,
                     TgwButtonState State, TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert,
                     bool MultiLine, bool ShowEndEllipsis, const String& Text, TFont* Font,
                     TColor TextColor, TColor BackgroundColor,
                     const TgwPaintBackgroundFunc& OnPaintBackground, bool Flat) const override;
  void PaintHeader(TgwCanvas* Canvas, const TRect& Bounds, const TRect& TextBounds,
                   TgwBorders Neighbors, TgwBorders Borders, TgwButtonState State,
                   TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert, bool MultiLine,
                   bool ShowEndEllipsis, const String& Text, TFont* Font, TColor TextColor,
                   TColor BackgroundColor, const TgwPaintBackgroundFunc& OnPaintBackground = {},
                   bool AtRightEnd = false, bool IsLast = false) const override;
  void PaintHeaderFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Neighbors,
                        TgwBorders Borders) const override;
  void PaintHeaderSection(TgwCanvas* Canvas, const TRect& Rect, const TRect& TextRect,
                          TgwBorders Neighbors, TgwBorders Borders, TgwButtonState State,
                          TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert, bool MultiLine,
                          bool ShowEndEllipsis, const String& Text, TFont* Font, TColor TextColor,
                          TColor BackgroundColor) const override;
  void PaintSortGlyph(TgwCanvas* Canvas, const TRect& Rect, bool Ascending) const override;
  void PaintScrollBarElement(TgwCanvas* Canvas, bool Horizontal, const TRect& Rect,
                             TgwScrollBarHitPart Part, TgwButtonState State) const override;
  bool ScrollBarPagesFilledByPosition() const override;
  void PaintSizeGrip(TgwCanvas* Canvas, const TRect& Rect, TColor BackgroundColor) const override;
  void
  PaintHeaderWithArrowPair(TgwCanvas* Canvas, const TRect& Rect, const String& Text,
                           TgwBorders Neighbors, const TgwViewParams& ViewParams, Integer Arrows,
                           Integer ArrowInset,
                           const TgwPaintBackgroundFunc& OnPaintBackground = {}) const override;
  void PaintStateButton(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State) const override;

  // Scheme colours.
  virtual TColor SchemeColorA() const;
  virtual TColor SchemeEdgeColor() const;
  virtual TColor SchemeColorB() const;
  virtual TColor SchemeHeaderColor() const;
};

// Draws with the platform's visual styles; where a theme does not open it
// draws as the standard painter.
class TgwWinXPLookAndFeelPainter : public TgwStandardLookAndFeelPainter {
  GW_CLASS(TgwWinXPLookAndFeelPainter, TgwStandardLookAndFeelPainter)

public:
  Integer StyleNumber() const override;
  TColor FrameLineColor() const override;
  void PaintArrowButton(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State,
                        TgwArrowPointing Pointing, bool WithFrame) const override;
  void PaintArrowButtonFrame(TgwCanvas* Canvas, const TRect& Rect,
                             TgwButtonState State) const override;
  Integer FrameWidth() const override;
  void PaintFrame(TgwCanvas* Canvas, const TRect& Rect) const override;
  TRect AdjustGroupedButtonRect(const TRect& Rect, Integer ButtonCount,
                                Integer ButtonIndex) const override;
  Integer ButtonFrameWidth(TgwButtonState State = gwbsNormal) const override;
  TColor ButtonFaceColor(TgwButtonState State) const override;
  TRect ButtonFocusBounds(TgwCanvas* Canvas, const TRect& Rect) const override;
  TRect GroupedButtonFrameWidths(Integer ButtonCount, Integer ButtonIndex) const override;
  TColor ButtonGlyphColor(TgwButtonState State, TColor Color = clDefault) const override;
  Integer ButtonCaptionMargin() const override;
  Integer ButtonPressedShift() const override;
  void PaintPushButton(TgwCanvas* Canvas, const TRect& Rect, const String& Caption,
                       TgwButtonState State, bool WithFrame = true, TColor FaceColor = clDefault,
                       TColor TextColor = clDefault, bool WordWrap = false) const override;
  void PaintExpandToggle(TgwCanvas* Canvas, const TRect& Rect, bool Expanded,
                         TColor Color = clDefault) const override;
  bool IsExpandTogglePaintedFirst() const override;
  void PaintGroupExpandToggle(TgwCanvas* Canvas, const TRect& Rect, bool Expanded,
                              TgwButtonState State) const override;
  void PaintSmallExpandToggle(TgwCanvas* Canvas, const TRect& Rect, bool Expanded,
                              TColor FrameColor, TColor FaceColor = clDefault) const override;
  Integer ExpandToggleSize() const override;
  Integer GroupExpandToggleSize() const override;
  Integer SmallExpandToggleSize() const override;
  bool HasHotButtons() const override;
  bool HitsGroupExpandToggle(const TRect& Rect, const TPoint& Point) const override;
  Integer CheckFrameWidth() const override;
  TSize CheckBoxExtent() const override;
  void PaintCheckMark(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State, bool Checked,
                      TColor Color) const override;
  void PaintCheckFrame(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State) const override;
  void PaintRadioButton(TgwCanvas* Canvas, Integer X, Integer Y, TgwButtonState State, bool Checked,
                        bool Focused, TColor BackgroundColor,
                        bool IsDesigning = false) const override;
  TSize RadioButtonExtent() const override;
  void PaintHeader(TgwCanvas* Canvas, const TRect& Bounds, const TRect& TextBounds,
                   TgwBorders Neighbors, TgwBorders Borders, TgwButtonState State,
                   TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert, bool MultiLine,
                   bool ShowEndEllipsis, const String& Text, TFont* Font, TColor TextColor,
                   TColor BackgroundColor, const TgwPaintBackgroundFunc& OnPaintBackground = {},
                   bool AtRightEnd = false, bool IsLast = false) const override;
  void PaintHeaderPressedOverlay(TgwCanvas* Canvas, const TRect& Rect) const override;
  void PaintHeaderSection(TgwCanvas* Canvas, const TRect& Rect, const TRect& TextRect,
                          TgwBorders Neighbors, TgwBorders Borders, TgwButtonState State,
                          TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert, bool MultiLine,
                          bool ShowEndEllipsis, const String& Text, TFont* Font, TColor TextColor,
                          TColor BackgroundColor) const override;
  void PaintSortGlyph(TgwCanvas* Canvas, const TRect& Rect, bool Ascending) const override;
  Integer HeaderFrameWidth() const override;
  Integer HeaderSectionFrameWidth(TgwButtonState State) const override;
  TRect HeaderSectionContentBounds(const TRect& Rect, TgwButtonState State) const override;
  bool HasHotHeaders() const override;
  TPoint SortGlyphSize() const override;
  void PaintFooterFrame(TgwCanvas* Canvas, const TRect& Rect) const override;
  void PaintFooterCell(TgwCanvas* Canvas, const TRect& Rect, TAlignment AlignmentHorz,
                       TgwAlignmentVert AlignmentVert, bool MultiLine, const String& Text,
                       TFont* Font, TColor TextColor, TColor BackgroundColor,
                       const TgwPaintBackgroundFunc& OnPaintBackground = {}) const override;
  Integer FooterFrameWidth() const override;
  Integer FooterCellFrameWidth() const override;
  Integer FooterCellSpacing() const override;
  bool AreFooterCellsPaintedFirst() const override;
  void PaintFilterCloseButton(TgwCanvas* Canvas, const TRect& Rect,
                              TgwButtonState State) const override;
  void PaintFilterDropButton(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State,
                             bool Active) const override;
  TPoint FilterEnableBoxExtent() const override;
  TPoint FilterCloseButtonExtent() const override;
  void PaintTab(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Borders, const String& Text,
                TgwButtonState State, bool Vertical, TFont* Font, TColor TextColor,
                TColor BackgroundColor, bool ShowPrefix = false) const override;
  void PaintTabFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorder Side, TgwBorders Borders,
                     bool Vertical) const override;
  void PaintTabStripBase(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Borders,
                         bool Vertical) const override;
  bool CanPaintTab(bool Vertical) const override;
  bool HasHotTabs(bool Vertical) const override;
  Integer TabFrameWidth(bool Vertical) const override;
  void PaintIndicatorCell(TgwCanvas* Canvas, const TRect& Rect, TgwIndicatorGlyph Glyph,
                          TColor BackgroundColor,
                          const TgwPaintBackgroundFunc& OnPaintBackground = {}) const override;
  Integer ThumbMinimumSize(bool Vertical) const override;
  void PaintScrollBarElement(TgwCanvas* Canvas, bool Horizontal, const TRect& Rect,
                             TgwScrollBarHitPart Part, TgwButtonState State) const override;
  bool ScrollBarPagesFilledByPosition() const override;
  TColor PaleContentColor() const override;
  void
  PaintHeaderWithArrowPair(TgwCanvas* Canvas, const TRect& Rect, const String& Text,
                           TgwBorders Neighbors, const TgwViewParams& ViewParams, Integer Arrows,
                           Integer ArrowInset,
                           const TgwPaintBackgroundFunc& OnPaintBackground = {}) const override;
  void PaintStateButton(TgwCanvas* Canvas, const TRect& Rect, TgwButtonState State) const override;
  void PaintSplitterFrame(TgwCanvas* Canvas, const TRect& Rect, bool Horizontal,
                          const TgwViewParams& ViewParams) const override;
  void PaintSizeGrip(TgwCanvas* Canvas, const TRect& Rect, TColor BackgroundColor) const override;

  // Text through a theme part.
  virtual void PaintThemedText(TgwCanvas* Canvas, HTHEME Theme, Integer PartId, Integer StateId,
                               const TRect& Bounds, const TRect& TextRect, TAlignment AlignmentHorz,
                               TgwAlignmentVert AlignmentVert, bool MultiLine, bool ShowEndEllipsis,
                               bool ShowPrefix, const String& Text, TFont* Font, TColor TextColor,
                               TColor BackgroundColor) const;
};

// A painter class: the shared instance of the class (null for none).
using TgwLookAndFeelPainterClass = const TgwCustomLookAndFeelPainter*;

template <class TPainter> TgwLookAndFeelPainterClass gwPainterClass() {
  static const TPainter Instance;
  return &Instance;
}

// ---- Shared drawing routines ----

// The three points of an arrow in Rect; Size 0 computes the arrow's size.
void gwComputeArrowPolygon(const TRect& Rect, TgwArrowPointing Pointing, bool Proportional,
                           TPoint (&Points)[3], Integer Size = 0);
// The +/- cross of expand buttons.
void gwPaintExpandCross(TgwCanvas* Canvas, const TRect& Rect, bool Expanded, TColor Color);
// The sort triangle of SortGlyphSize Size in a light and a dark colour.
void gwPaintSortTriangle(TgwCanvas* Canvas, const TRect& Rect, const TPoint& Size, bool Ascending,
                         TColor LightColor, TColor DarkColor);

// ---- Shared resources ----

// The look of a style number: 0 flat, 2 ultra-flat, 4 Office 2003, else standard.
TgwLookAndFeelKind gwStyleNumberToKind(Integer StyleNumber);

// Sets the check-box size from the platform's check-box bitmap.
void gwComputeCheckBoxExtent();

// Radio-button pictures for every look, state, check, focus and design flag.
class TgwRadioButtonImageList : public TObject {
  GW_CLASS(TgwRadioButtonImageList, TObject)

public:
  TgwRadioButtonImageList();
  ~TgwRadioButtonImageList() override;

  // State gwbsDefault draws as normal.
  void Draw(TgwCanvas* Canvas, Integer X, Integer Y, TgwLookAndFeelKind Kind, TgwButtonState State,
            bool Checked, bool Focused, bool IsDesigning, TColor BackgroundColor);
  TSize Size() const;
  // Rebuilds the pictures with the current system colours.
  void Reset();
  Integer Count() const;
  // State - 1 + 4 Checked + 8 Kind + 32 IsDesigning + 64 Focused (State 1..4).
  static Integer PictureIndex(Integer State, bool Checked, TgwLookAndFeelKind Kind,
                              bool IsDesigning, bool Focused);
  // The measured pattern (rows of codes 0..6) and dot rectangle.
  static const std::vector<std::vector<Byte>>& Pattern();
  static TRect DotBounds();

private:
  std::unique_ptr<TCustomImageList> FImages;
  std::unique_ptr<TBitmap> FMask;
  void Fill();
};

// Created, measured and filled on first use.
TgwRadioButtonImageList* gwRadioButtonImages();
// Builds the indicator glyphs from the named bitmaps (image n - 1 is glyph n).
void gwLoadIndicatorImages();
// The indicator glyphs; null outside the unit's life.
TCustomImageList* gwIndicatorImages();
// The 8 x 8 checker bitmaps of scroll-bar page areas.
TBitmap* gwScrollBarCheckerBitmap(bool Pressed);

// Scans from Start by Step while the pixel equals Color and never reads
// outside Bounds: answers the first position that does not match, a position
// outside Bounds counting as one that does not.
TPoint gwScanWhileColor(HDC DC, const TRect& Bounds, TPoint Start, TPoint Step, TColor Color);

// Skin painters by name, and the look and feels that use one of them.
class TgwExtendedStylePainters : public TObject {
  GW_CLASS(TgwExtendedStylePainters, TObject)

public:
  TgwExtendedStylePainters() = default;

  // The first painter registered under Name (compared without regard to
  // case); false and null when there is none or Name is empty.
  bool FindPainter(const String& Name, TgwLookAndFeelPainterClass& Painter) const;
  // A name registered again replaces its painter; each listener hears of it.
  void RegisterPainter(const String& Name, TgwLookAndFeelPainterClass Painter);
  void UnregisterPainter(const String& Name);
  // Adding a present listener or removing an absent one does nothing.
  void AddListener(IgwSkinPainterObserver* Listener);
  void RemoveListener(IgwSkinPainterObserver* Listener);
  bool HasListener(IgwSkinPainterObserver* Listener) const;

private:
  struct TEntry {
    String Name;
    TgwLookAndFeelPainterClass Painter;
  };
  void NotifyListeners();

  std::vector<TEntry> FEntries;
  std::vector<IgwSkinPainterObserver*> FListeners;
};

// The registry; null outside the painters unit's lifetime.
TgwExtendedStylePainters* gwExtendedStylePainters();

// Makes the skin registry, the indicator glyphs, the checker bitmaps, the
// system-colour notifier and the check-box size; finalisation frees them and
// the radio-button pictures.
TUnit gwLookAndFeelPaintersUnit();
