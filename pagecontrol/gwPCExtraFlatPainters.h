#pragma once
// The flat family: each row of tabs lies on a coloured strip running the
// whole length of the control, the tabs other than the main one are flat
// panels parted by thin lines, and the main tab is raised and open to the
// page. ExtraFlat defines it, UltraFlat darkens its lines and shrinks its
// buttons, Office11 paints with the Office 2003 scheme's gradients.

#include "pagecontrol/gwPCGradientLines.h"
#include "pagecontrol/gwPCKeptFills.h"
#include "pagecontrol/gwPCPainters.h"

class TgwPCExtraFlatPainter : public TgwPCStandardPainter {
  GW_CLASS(TgwPCExtraFlatPainter, TgwPCStandardPainter)

public:
  using TgwPCStandardPainter::TgwPCStandardPainter;

  TgwPCStyleID GetStyleID() const override { return 5; }
  String GetStyleName() const override { return "ExtraFlat"; }

  Integer CalculateTabNormalWidth(const TgwPCTabViewInfo* Tab) override;
  Integer CalculateTabNormalHeight() override;
  Integer GetMinTabNormalWidth(Integer VisibleIndex) override;
  Integer GetMinTabHeight() override { return 17; }
  Integer GetFrameWidth() override { return 1; }
  TgwPCValuePair GetTabsInterval() override { return {1, 6}; }
  TRect GetTabImageMargins(Integer VisibleIndex) override;
  TRect GetTabTextMargins(Integer VisibleIndex) override;
  TgwPCValuePair GetTabContentOffsets(Integer VisibleIndex) override;
  TgwPCValuePair GetTabContentOffsetsWhenCut(Integer VisibleIndex) override;
  TRect GetTabCorrection(Integer VisibleIndex) override;
  std::optional<TRect> GetTabShapeRect(Integer VisibleIndex) override;
  TRect GetTabsAreaMargins() override;
  TgwPCTabsAreaGeometry CalculateTabsAreaGeometry(TgwPCNavigatorButtons Buttons) override;
  Integer GetButtonThickness() override { return 13; }
  Integer GetButtonLength(TgwPCNavigatorButton) override { return 13; }
  Integer GetButtonsDistance(TgwPCNavigatorButton A, TgwPCNavigatorButton B) override;
  Integer GetButtonsAcrossOffset() override { return 6; }
  Integer GetButtonsAlongOffset() override;
  TPoint GetButtonGlyphOffset(TgwPCNavigatorButton Button, const TRect& Bounds,
                              const TSize& Glyph) override;
  TColor GetButtonBackgroundColor(TgwPCNavigatorButtonState State) override;
  TColor GetButtonGlyphColor(TgwPCNavigatorButtonState State) override;
  TgwPCButtonDrawInfo GetButtonDrawInfo(TgwPCNavigatorButton Button) override;
  void DrawNavigatorButtonFrame(TRect& Bounds, TgwPCNavigatorButtonState State) override;
  TColor GetPageColor() override;
  TColor GetTabColor(Integer VisibleIndex) override;
  bool NeedsRedrawOnResize() override { return false; }
  void Paint() override;
  void PaintPageArea() override;
  void PaintTabs() override;
  void DrawPageFrame(const TRect& Rect) override;
  TRect GetTabPlainArea(Integer VisibleIndex) override;
  void DrawTabShape(Integer VisibleIndex) override;

  // --- Its own operations -------------------------------------------------------
  virtual Integer GetRowBorderLineCount() { return 3; }
  // Kept free at the across start and end of a separator.
  virtual TgwPCValuePair GetSeparatorMargins() { return {2, 2}; }
  // A tab's inside, or a row's strip for VisibleIndex -1.
  virtual void FillTabOrRow(TgwCanvas* Canvas, const TRect& Rect, Integer VisibleIndex);
  virtual TColor GetPageBandColor();
  virtual Integer GetTabGap() { return 1; }
  virtual TColor GetRowColor();
  virtual bool HasFrameOffset() { return false; }
  // The raised border of the main tab, open towards the page.
  virtual void DrawMainTabBorder(Integer VisibleIndex);
  virtual void DrawSeparator(const TRect& Rect);
  // The lines between a row's strip and the page, from the strip outwards.
  virtual std::vector<TColor> GetRowBorderColors(bool NextToPage);

protected:
  // The colours of the main tab's raised border: the light edges, the dark.
  virtual TColor MainTabLightColor() { return clWhite; }
  virtual TColor MainTabDarkColor() { return cl3DDkShadow; }
  // The band between the rows and the page (empty without rows).
  TRect PageBandRect();
  // The whole-length rectangle of a row, its border lines included.
  TRect RowRect(Integer VisibleIndex);

private:
  // Whether a transparent tab paints all that it keeps from its row's strip:
  // its caption's rectangle, with no image, inside its shape.
  bool CaptionPaintsAllOfIt(Integer VisibleIndex);
  void PaintRow(const std::vector<Integer>& Tabs);
  void PaintRowTabs(const std::vector<Integer>& Tabs);
  void PaintRowStrip(const TRect& Row, TgwTabPosition Side);
};

class TgwPCUltraFlatPainter : public TgwPCExtraFlatPainter {
  GW_CLASS(TgwPCUltraFlatPainter, TgwPCExtraFlatPainter)

public:
  using TgwPCExtraFlatPainter::TgwPCExtraFlatPainter;

  TgwPCStyleID GetStyleID() const override { return 6; }
  String GetStyleName() const override { return "UltraFlat"; }
  bool IsDefaultForLookAndFeel(TgwLookAndFeel* LookAndFeel) const override;

  Integer GetButtonThickness() override { return 15; }
  Integer GetButtonLength(TgwPCNavigatorButton Button) override;
  Integer GetButtonsDistance(TgwPCNavigatorButton A, TgwPCNavigatorButton B) override;
  Integer GetButtonsAcrossOffset() override { return 3; }
  TPoint GetButtonGlyphOffset(TgwPCNavigatorButton Button, const TRect& Bounds,
                              const TSize& Glyph) override;
  TColor GetButtonBackgroundColor(TgwPCNavigatorButtonState State) override;
  TgwPCButtonDrawInfo GetButtonDrawInfo(TgwPCNavigatorButton Button) override;
  void DrawNavigatorButtonFrame(TRect& Bounds, TgwPCNavigatorButtonState State) override;
  void DrawPageFrame(const TRect& Rect) override;
  std::vector<TColor> GetRowBorderColors(bool NextToPage) override;

protected:
  TColor MainTabLightColor() override { return clBlack; }
};

class TgwPCOffice11Painter : public TgwPCUltraFlatPainter {
  GW_CLASS(TgwPCOffice11Painter, TgwPCUltraFlatPainter)

public:
  using TgwPCUltraFlatPainter::TgwPCUltraFlatPainter;

  TgwPCStyleID GetStyleID() const override { return 8; }
  String GetStyleName() const override { return "Office11"; }
  bool IsDefaultForLookAndFeel(TgwLookAndFeel* LookAndFeel) const override;

  TgwPCValuePair GetTabsInterval() override { return {2, 4}; }
  Integer GetButtonsAlongOffset() override;
  TColor GetButtonGlyphColor(TgwPCNavigatorButtonState State) override;
  TgwPCButtonDrawInfo GetButtonDrawInfo(TgwPCNavigatorButton Button) override;
  void FillNavigatorButton(const TRect& Bounds, TgwPCNavigatorButtonState State) override;
  void DrawNavigatorButton(TgwPCNavigatorButton Button, const TRect& Bounds) override;
  void DrawNavigatorButtonFrame(TRect& Bounds, TgwPCNavigatorButtonState State) override;
  bool IsTabBackgroundTransparent(Integer VisibleIndex) override;
  bool NeedsRedrawOnResize() override;
  bool PreparesBitmaps() const override { return true; }
  void PrepareBitmap(TBitmap* Bitmap, const TRect& Rect, Integer VisibleIndex) override;
  void PaintContentBackground(TgwCanvas* Target, const TRect& Place, const TPoint& Offset,
                              Integer VisibleIndex) override;
  bool PaintContentBackgroundWithin(TgwCanvas* Target, const TRect& Place,
                                    Integer VisibleIndex) override;
  void FillPageArea() override;
  void DrawPageFrame(const TRect& Rect) override;
  Integer GetRowBorderLineCount() override { return 1; }
  TgwPCValuePair GetSeparatorMargins() override;
  void FillTabOrRow(TgwCanvas* Canvas, const TRect& Rect, Integer VisibleIndex) override;
  Integer GetTabGap() override { return 2; }
  bool HasFrameOffset() override;
  void DrawSeparator(const TRect& Rect) override;
  std::vector<TColor> GetRowBorderColors(bool NextToPage) override;

  // --- Its own operations -------------------------------------------------------
  virtual TColor GetBorderColor();

protected:
  TColor MainTabLightColor() override { return GetBorderColor(); }
  TColor MainTabDarkColor() override { return GetBorderColor(); }

private:
  // Fills Part of Rect (in Canvas's coordinates) as Rect is filled: with the
  // gradient or the blend of a scheme pair; Reversed runs it from the second
  // colour. A part short of Rect takes the gradient's colours line by line,
  // so that no clip need cut the gradient to it.
  void FillPair(TgwCanvas* Canvas, const TRect& Rect, const TRect& Part, TColor First,
                TColor Second, bool AcrossVertical, bool Reversed);
  // FillTabOrRow's fill of Rect, Part of it only.
  void FillTabOrRowPart(TgwCanvas* Canvas, const TRect& Rect, const TRect& Part,
                        Integer VisibleIndex);
  // The pair a tab or (VisibleIndex -1) a strip is filled with.
  void GetFillPair(Integer VisibleIndex, TColor& First, TColor& Second);

  TgwPCGradientLines FGradientLines;
  TgwPCKeptFills FLines; // a part's lines, filled in one go
};
