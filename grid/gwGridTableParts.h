#pragma once
// The parts around a table view's rows: the column container with one
// header per column and the small areas inside a header (sizing edge,
// filter button, sorting mark); the header above the rows; the group-by
// box with the grouped columns' headers; the indicator column left of the
// rows; and the painters that draw them through the look-and-feel painter.

#include <exception>
#include <memory>
#include <vector>

#include "grid/gwGridTableView.h"

class TgwDataSummaryItem;
class TgwGridColumnContainerViewInfo;
class TgwGridColumnHeaderViewInfo;

// --- Column headers ---------------------------------------------------------------------------

// An area inside a column header: placed at one side of the header (or of
// what is left of its text area), taking room from the text when it says so.
class TgwGridColumnHeaderAreaViewInfo : public TgwCustomGridViewCellViewInfo {
  GW_CLASS(TgwGridColumnHeaderAreaViewInfo, TgwCustomGridViewCellViewInfo)

public:
  using TCreateArgs = std::tuple<TgwGridColumnHeaderViewInfo*>;

  explicit TgwGridColumnHeaderAreaViewInfo(TgwGridColumnHeaderViewInfo* AColumnHeader);
  TgwGridColumnHeaderViewInfo* ColumnHeader() const { return FColumnHeader; }

  // Width and height; a height of 0 takes the full height.
  virtual TPoint AreaSize() const = 0;
  virtual TAlignment AreaAlignmentHorz() const { return taRightJustify; }
  virtual TgwAlignmentVert AreaAlignmentVert() const { return vaCenter; }
  virtual bool TakesRoomFromText() const { return true; }
  virtual bool PlacedInWholeHeader() const { return false; }
  // Places the area in the header's bounds or in TextArea and narrows
  // TextArea by the room the area takes.
  virtual void PlaceArea(TRect& TextArea, const TRect& HeaderBounds);

  TgwCustomGridHitTestClass HitTestClass() const override { return {}; }
  void InitHitTest(TgwCustomGridHitTest* HitTest) override;

private:
  TgwGridColumnHeaderViewInfo* FColumnHeader;
};

using TgwGridColumnHeaderAreaViewInfoClass = TClassOf<TgwGridColumnHeaderAreaViewInfo>;

// Straddles the header's right border: the column's width is dragged here.
class TgwGridColumnHeaderHorzSizingEdgeViewInfo : public TgwGridColumnHeaderAreaViewInfo {
  GW_CLASS(TgwGridColumnHeaderHorzSizingEdgeViewInfo, TgwGridColumnHeaderAreaViewInfo)

public:
  using TgwGridColumnHeaderAreaViewInfo::TgwGridColumnHeaderAreaViewInfo;
  TPoint AreaSize() const override { return {8, 0}; }
  bool TakesRoomFromText() const override { return false; }
  bool PlacedInWholeHeader() const override { return true; }
  void PlaceArea(TRect& TextArea, const TRect& HeaderBounds) override;
  bool CanPaint() const override { return false; }
  TgwCustomGridHitTestClass HitTestClass() const override;
  // A double click fits the column to its content.
  bool MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button, TShiftState Shift) override;
};

// The column's filter drop-down button; under sfbWhenSelected it shows only
// while its header is hot, yet it keeps its room under sfbAlways.
class TgwGridColumnHeaderFilterButtonViewInfo : public TgwGridColumnHeaderAreaViewInfo,
                                                public IgwFilterPopupSource {
  GW_CLASS(TgwGridColumnHeaderFilterButtonViewInfo, TgwGridColumnHeaderAreaViewInfo)

public:
  using TgwGridColumnHeaderAreaViewInfo::TgwGridColumnHeaderAreaViewInfo;
  // The controller's filter popup, for this button's column.
  TgwCustomGridPopup* Popup() const override;
  bool OwnsPopup() const override { return true; }
  // The popup stays open while the header is laid out again; the button
  // made for its column takes it over.
  bool ClosePopupOnRelease() override { return false; }
  bool ClaimsPopup(TgwCustomGridPopup* APopup) const override;
  TgwCustomGridTableItem* FilterPopupItem() override;
  TPoint AreaSize() const override;
  bool TakesRoomFromText() const override;
  // Shown now (always, or while the header is hot or the button pressed).
  bool Shown() const;
  // The column is filtered.
  bool Active() const;
  bool CanPaint() const override { return Shown(); }
  bool VisibleForHitTest() const override { return Shown(); }
  TgwCustomGridHitTestClass HitTestClass() const override;
  TgwCustomGridCellPainterClass PainterClass() const override;
};

class TgwGridColumnHeaderSortingMarkViewInfo : public TgwGridColumnHeaderAreaViewInfo {
  GW_CLASS(TgwGridColumnHeaderSortingMarkViewInfo, TgwGridColumnHeaderAreaViewInfo)

public:
  using TgwGridColumnHeaderAreaViewInfo::TgwGridColumnHeaderAreaViewInfo;
  TPoint AreaSize() const override;
  bool Ascending() const;
  TgwCustomGridCellPainterClass PainterClass() const override;
};

// The column's header glyph, as big as its bitmap, where the column says.
class TgwGridColumnHeaderGlyphViewInfo : public TgwGridColumnHeaderAreaViewInfo {
  GW_CLASS(TgwGridColumnHeaderGlyphViewInfo, TgwGridColumnHeaderAreaViewInfo)

public:
  using TgwGridColumnHeaderAreaViewInfo::TgwGridColumnHeaderAreaViewInfo;
  TBitmap* Glyph() const;
  TPoint AreaSize() const override;
  TAlignment AreaAlignmentHorz() const override;
  TgwAlignmentVert AreaAlignmentVert() const override;
  TgwCustomGridCellPainterClass PainterClass() const override;
};

// The header of one column in a column container: its text, its borders
// (a border the painter leaves to a neighbour is taken over from it) and
// its areas, made in the order sizing edge, filter button, sorting mark.
class TgwGridColumnHeaderViewInfo : public TgwCustomGridViewCellViewInfo {
  GW_CLASS(TgwGridColumnHeaderViewInfo, TgwCustomGridViewCellViewInfo)

public:
  using TCreateArgs = std::tuple<TgwGridColumnContainerViewInfo*, TgwGridColumn*>;

  TgwGridColumnHeaderViewInfo(TgwGridColumnContainerViewInfo* AContainer, TgwGridColumn* AColumn);
  ~TgwGridColumnHeaderViewInfo() override;

  TgwGridColumnContainerViewInfo* Container() const { return FContainer; }
  TgwGridColumn* Column() const { return FColumn; }
  TgwGridTableView* GridTableView() const;
  Integer AreaCount() const { return Integer(FAreas.size()); }
  TgwGridColumnHeaderAreaViewInfo* Areas(Integer Index) const {
    return FAreas.at(size_t(Index)).get();
  }
  // The area of that class, nil when the header has none.
  TgwGridColumnHeaderAreaViewInfo*
  AreaOfClass(TgwGridColumnHeaderAreaViewInfoClass AreaClass) const;
  // Taken over from the neighbours (the painter leaves them that border).
  Integer AdditionalWidthAtLeft() const { return FAdditionalWidthAtLeft; }
  Integer AdditionalHeightAtTop() const { return FAdditionalHeightAtTop; }
  // Bit left: a column on the left; bit right: one on the right.
  TgwBorders Neighbors() const { return FNeighbors; }
  const TRect& HeaderTextArea() const { return FTextArea; }

  // The header's width: the container's item width until auto width or a
  // calculation assigns another.
  Integer HeaderWidth();
  void AssignWidth(Integer Value) { FWidth = Value; }
  // The width of the cells under the header (without the level indent).
  Integer WidthWithoutIndent();
  virtual Integer MinWidth();
  virtual Integer MaxWidth();
  // Keeps Width within the limits.
  virtual void LimitWidth(Integer& Width);
  // The width the header needs to show its text and areas whole.
  Integer NeededWidth();
  // The column width that shows its whole text beside its areas.
  Integer BestFitWidth();
  // Lays the header out (AWidth -1: its width) and places its areas.
  void CalculateHeader(Integer Left, Integer Top, Integer AWidth, Integer AHeight);
  virtual void CalculateAreas();
  virtual bool HasSizingEdge() const;
  virtual bool HasFilterButton() const;
  virtual bool HasSortingMark() const;
  virtual bool HasGlyph() const;
  virtual bool Pressable() const { return true; }
  // Drawn pressed: the mouse holds it down.
  virtual bool IsPressed() const { return State() == gcsPressed; }
  // Areas at that side take room from a non-empty text (2 pixels more).
  bool HasAreasAt(TAlignment Side) const;

  bool HotTrack() const override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  void InitHitTest(TgwCustomGridHitTest* HitTest) override;
  TgwCustomGridHitTest* GetHitTest(const TPoint& P) override;
  bool MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button, TShiftState Shift) override;
  bool CaptureMouseOnPress() const override { return true; }
  bool ShowEndEllipsis() const override;
  // The text area itself: its gaps from the frame are already taken.
  void TextBounds(TRect& Rect) override { Rect = TextAreaBounds(); }
  TgwCustomGridCellPainterClass PainterClass() const override;
  void Offset(Integer DX, Integer DY) override;
  // The column's OnCustomDrawHeader, then the view's OnCustomDrawColumnHeader.
  bool HasCustomDrawBackground() const override;

protected:
  bool CustomDrawBackground(TgwCanvas* ACanvas) override;
  virtual void AreaClasses(std::vector<TgwGridColumnHeaderAreaViewInfoClass>& Classes) const;
  void CalculateTextAreaBounds(TRect& Rect) override { Rect = FTextArea; }
  void StateChanged(TgwGridCellState PrevState) override;
  TAlignment CalculateAlignmentHorz() const override;
  TgwAlignmentVert CalculateAlignmentVert() const override;
  TgwBorders CalculateBorders() const override { return gwAllBorders; }
  Integer BorderWidth(TgwBorder Side) const override;
  bool CalculateMultiLine() const override;
  bool CalculateMultiLinePainting() const override;
  Integer CalculateWidth() override { return Bounds().Width(); }
  void GetText(String& S) override;
  void GetViewParams(TgwViewParams& Params) override;

private:
  TgwGridColumnContainerViewInfo* FContainer;
  TgwGridColumn* FColumn;
  std::vector<std::unique_ptr<TgwGridColumnHeaderAreaViewInfo>> FAreas;
  Integer FAdditionalWidthAtLeft = 0;
  Integer FAdditionalHeightAtTop = 0;
  TgwBorders FNeighbors;
  TRect FTextArea{};
  Integer FWidth = -1;
};

using TgwGridColumnHeaderViewInfoClass = TClassOf<TgwGridColumnHeaderViewInfo>;

// --- Column containers ------------------------------------------------------------------------

// A part holding one header per column, made on first use.
class TgwGridColumnContainerViewInfo : public TgwCustomGridPartViewInfo {
  GW_CLASS(TgwGridColumnContainerViewInfo, TgwCustomGridPartViewInfo)

public:
  explicit TgwGridColumnContainerViewInfo(TgwCustomGridTableViewInfo* AViewInfo);
  ~TgwGridColumnContainerViewInfo() override;

  TgwGridTableViewInfo* GridViewInfo() const;
  TgwGridTableView* GridTableView() const;
  Integer Count() const { return ColumnCount(); }
  // The header of the column at Index, made on first use.
  TgwGridColumnHeaderViewInfo* Items(Integer Index);
  // The header of Column, nil when the container does not show it.
  TgwGridColumnHeaderViewInfo* ItemOfColumn(const TgwGridColumn* Column);
  virtual TgwGridColumn* Columns(Integer Index) const = 0;
  virtual Integer ColumnCount() const = 0;
  virtual TgwGridColumnContainerKind ContainerKind() const = 0;
  // The headers' height, measured on first use after each calculation.
  Integer ItemHeight();
  virtual bool MultiLineTexts() const { return false; }
  virtual Integer ItemMinWidth(TgwGridColumn* Column);
  virtual TgwBorders ItemNeighbors(TgwGridColumn* /*Column*/) { return {}; }
  virtual Integer ItemWidth(TgwGridColumn* Column);
  // The parameters of a column's header.
  virtual void GetItemParams(TgwGridColumn* Column, TgwViewParams& Params);
  // Where a column dragged to P would drop: before the item of the answer
  // (Count: after the last); -1 outside the zones.
  virtual Integer DropZoneAt(const TPoint& P);
  virtual void GetDropZoneArea(TRect& Rect);

  TgwCustomGridHitTest* GetHitTest(const TPoint& P) override;

protected:
  virtual TgwGridColumnHeaderViewInfoClass ItemClass() const;
  virtual Integer CalculateItemHeight();
  // The "Qq" height of the part's font, as a header would be.
  Integer DefaultItemHeight();
  // Drops every header (they are made again on use).
  void ForgetItems();
  void ResetItemHeight() { FItemHeight = -1; }

private:
  std::vector<std::unique_ptr<TgwGridColumnHeaderViewInfo>> FItems;
  Integer FItemHeight = -1;
};

// The strip of column headers above the rows; its width is the data area's.
class TgwGridHeaderViewInfo : public TgwGridColumnContainerViewInfo {
  GW_CLASS(TgwGridHeaderViewInfo, TgwGridColumnContainerViewInfo)

public:
  using TgwGridColumnContainerViewInfo::TgwGridColumnContainerViewInfo;

  TgwGridColumn* Columns(Integer Index) const override;
  Integer ColumnCount() const override;
  TgwGridColumnContainerKind ContainerKind() const override { return ccHeader; }
  // The headers' widths, the automatic ones distributed over the client
  // width; their sum.
  Integer ColumnsWidth();
  Integer PartWidth() const override;
  bool MultiLineTexts() const override;
  TgwBorders ItemNeighbors(TgwGridColumn* Column) override;
  Integer ItemMinWidth(TgwGridColumn* Column) override;
  Integer ItemWidth(TgwGridColumn* Column) override;
  void GetDropZoneArea(TRect& Rect) override;
  void GetItemParams(TgwGridColumn* Column, TgwViewParams& Params) override;
  // Headers in the client's horizontal extent.
  bool IsItemVisible(Integer Index);
  void CalculatePart() override;
  void ResetBounds() override;
  // Headers of fixed widths keep their layout when only the client changed
  // and the part stayed where it was: each asks again whether it is in sight.
  void FitToClient() override;
  // The headers move along; each asks again whether it is in sight.
  void Offset(Integer DX, Integer DY) override;

  Integer DockingEdge() const override { return 0; }
  bool IsFullWidth() const override { return false; }
  bool ScrollsHorizontally() const override { return true; }
  bool IsVisibleHook() const override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  TgwCustomGridCellPainterClass PainterClass() const override;

protected:
  Integer CalculateHeight() override;
  Integer CalculateItemHeight() override;
  void GetViewParams(TgwViewParams& Params) override;

private:
  void DistributeAutoWidths();
  void PlaceItems();

  bool FWidthsValid = false;
};

// --- Group-by box -----------------------------------------------------------------------------

// A grouped column's header in the group-by box: its alternate caption, as
// wide as its text and areas need.
class TgwGridGroupByBoxColumnHeaderViewInfo : public TgwGridColumnHeaderViewInfo {
  GW_CLASS(TgwGridGroupByBoxColumnHeaderViewInfo, TgwGridColumnHeaderViewInfo)

public:
  using TgwGridColumnHeaderViewInfo::TgwGridColumnHeaderViewInfo;

protected:
  void GetText(String& S) override;
};

// The strip above the header that shows the grouped columns' headers in
// grouping order, each half a header lower than the one before, linked by
// connectors; a hint text while nothing is grouped.
class TgwGridGroupByBoxViewInfo : public TgwGridColumnContainerViewInfo {
  GW_CLASS(TgwGridGroupByBoxViewInfo, TgwGridColumnContainerViewInfo)

public:
  using TgwGridColumnContainerViewInfo::TgwGridColumnContainerViewInfo;

  TgwGridColumn* Columns(Integer Index) const override;
  Integer ColumnCount() const override;
  TgwGridColumnContainerKind ContainerKind() const override { return ccGroupByBox; }
  // The two pieces of the line from item Index to the next one.
  void GetConnectorBounds(Integer Index, TRect& Vertical, TRect& Horizontal);
  void CalculatePart() override;
  void ResetBounds() override;

  Integer DockingEdge() const override { return 0; }
  bool IsFullWidth() const override { return true; }
  bool IsVisibleHook() const override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  TgwCustomGridCellPainterClass PainterClass() const override;

protected:
  TgwGridColumnHeaderViewInfoClass ItemClass() const override;
  Integer CalculateHeight() override;
  void CalculateTextAreaBounds(TRect& Rect) override;
  TgwAlignmentVert CalculateAlignmentVert() const override { return vaCenter; }
  void GetText(String& S) override;
  void GetViewParams(TgwViewParams& Params) override;

private:
  void PlaceItems();
};

// --- Indicator --------------------------------------------------------------------------------

class TgwGridIndicatorFooterItemViewInfo;
class TgwGridIndicatorViewInfo;

// An item of the indicator column; it leaves the indicator's list when it goes.
class TgwCustomGridIndicatorItemViewInfo : public TgwCustomGridViewCellViewInfo {
  GW_CLASS(TgwCustomGridIndicatorItemViewInfo, TgwCustomGridViewCellViewInfo)

public:
  using TCreateArgs = std::tuple<TgwGridIndicatorViewInfo*>;

  explicit TgwCustomGridIndicatorItemViewInfo(TgwGridIndicatorViewInfo* AIndicator);
  ~TgwCustomGridIndicatorItemViewInfo() override;
  TgwGridIndicatorViewInfo* Indicator() const { return FIndicator; }
  TgwGridTableView* GridTableView() const;
  // The image the item shows.
  virtual TgwIndicatorGlyph IndicatorKind() const { return igNone; }

protected:
  void GetViewParams(TgwViewParams& Params) override;

private:
  friend class TgwGridIndicatorViewInfo;
  TgwGridIndicatorViewInfo* FIndicator;
};

// Beside the header: opens the quick customization when that is on.
class TgwGridIndicatorHeaderItemViewInfo : public TgwCustomGridIndicatorItemViewInfo {
  GW_CLASS(TgwGridIndicatorHeaderItemViewInfo, TgwCustomGridIndicatorItemViewInfo)

public:
  using TgwCustomGridIndicatorItemViewInfo::TgwCustomGridIndicatorItemViewInfo;
  // Shows the quick customization mark.
  bool ShowsCustomizeMark() const;
  // The table controller's quick customization popup while that is on.
  TgwCustomGridPopup* Popup() const override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  TgwCustomGridCellPainterClass PainterClass() const override;

protected:
  void GetViewParams(TgwViewParams& Params) override;
};

// The indicator cell of one row: its image and, at the row's bottom, the
// edge the row's height is dragged by.
class TgwGridIndicatorRowItemViewInfo : public TgwCustomGridIndicatorItemViewInfo {
  GW_CLASS(TgwGridIndicatorRowItemViewInfo, TgwCustomGridIndicatorItemViewInfo)

public:
  TgwGridIndicatorRowItemViewInfo(TgwGridIndicatorViewInfo* AIndicator,
                                  TgwCustomGridRowViewInfo* ARow);
  TgwCustomGridRowViewInfo* RowViewInfo() const { return FRow; }
  // From 4 pixels above to 4 below the row's bottom edge.
  void GetSizingEdgeBounds(TRect& Rect) const;
  // Beside its row, as wide as the indicator.
  void Place();
  TgwIndicatorGlyph IndicatorKind() const override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  TgwCustomGridHitTest* GetHitTest(const TPoint& P) override;
  void InitHitTest(TgwCustomGridHitTest* HitTest) override;
  // A double click on the sizing edge gives the rows their automatic height.
  bool MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button, TShiftState Shift) override;
  TgwCustomGridCellPainterClass PainterClass() const override;
  // The view's OnCustomDrawIndicatorCell.
  bool HasCustomDrawBackground() const override;

protected:
  bool CustomDrawBackground(TgwCanvas* ACanvas) override;

private:
  bool OnSizingEdge(const TPoint& P) const;

  TgwCustomGridRowViewInfo* FRow;
};

// The narrow column left of the rows: an item beside the header, one per
// row (owned by the rows) and one beside the footer.
class TgwGridIndicatorViewInfo : public TgwCustomGridViewCellViewInfo {
  GW_CLASS(TgwGridIndicatorViewInfo, TgwCustomGridViewCellViewInfo)

public:
  using TCreateArgs = std::tuple<TgwGridTableViewInfo*>;

  explicit TgwGridIndicatorViewInfo(TgwGridTableViewInfo* AViewInfo);
  // The items it still holds go, the last first.
  ~TgwGridIndicatorViewInfo() override;

  TgwGridTableViewInfo* GridViewInfo() const;
  TgwGridTableView* GridTableView() const;
  Integer ItemCount() const { return Integer(FItems.size()); }
  TgwCustomGridIndicatorItemViewInfo* Items(Integer Index) const {
    return FItems.at(size_t(Index));
  }
  TgwGridIndicatorHeaderItemViewInfo* HeaderItem() const { return FHeaderItem.get(); }
  TgwGridIndicatorFooterItemViewInfo* FooterItem() const { return FFooterItem.get(); }
  virtual bool QuickCustomizationEnabled() const;
  // Shown with the Indicator option or the quick customization.
  bool IsShown() const;
  Integer IndicatorWidth() const;
  // The row's item, made when the row is first placed while the indicator
  // shows.
  std::unique_ptr<TgwGridIndicatorRowItemViewInfo> MakeRowItem(TgwCustomGridRowViewInfo* Row);
  // The bounds of the item of Record's row; empty without one.
  TRect RowItemBounds(const TgwCustomGridRecord* Record) const;
  // At the view's left from the header's top to the footer's bottom; then
  // the items beside the header and the footer.
  void CalculateIndicator(const TRect& Rect);

  TgwCustomGridHitTestClass HitTestClass() const override;
  TgwCustomGridHitTest* GetHitTest(const TPoint& P) override;
  TgwCustomGridCellPainterClass PainterClass() const override;

protected:
  void GetViewParams(TgwViewParams& Params) override;

private:
  friend class TgwCustomGridIndicatorItemViewInfo;

  std::vector<TgwCustomGridIndicatorItemViewInfo*> FItems;
  std::unique_ptr<TgwGridIndicatorHeaderItemViewInfo> FHeaderItem;
  std::unique_ptr<TgwGridIndicatorFooterItemViewInfo> FFooterItem;
};

// --- Footer -----------------------------------------------------------------------------------

class TgwGridFooterViewInfo;

// One summary's cell in a footer, under its column; a text that fails to
// format shows nothing and its error goes to the application each paint.
class TgwGridFooterCellViewInfo : public TgwCustomGridViewCellViewInfo {
  GW_CLASS(TgwGridFooterCellViewInfo, TgwCustomGridViewCellViewInfo)

public:
  using TCreateArgs = std::tuple<TgwGridFooterViewInfo*, TgwDataSummaryItem*, Integer>;

  TgwGridFooterCellViewInfo(TgwGridFooterViewInfo* AFooter, TgwDataSummaryItem* ASummaryItem,
                            Integer ARowIndex);
  TgwGridFooterViewInfo* Footer() const { return FFooter; }
  TgwDataSummaryItem* SummaryItem() const { return FSummaryItem; }
  TgwGridColumn* Column() const;
  // The cell's row when a column shows several summaries.
  Integer RowIndex() const { return FRowIndex; }
  // The formatting error of the last text, reported while painting.
  void ReportTextError();

  TgwCustomGridHitTestClass HitTestClass() const override;
  void InitHitTest(TgwCustomGridHitTest* HitTest) override;
  TgwCustomGridCellPainterClass PainterClass() const override;
  // The column's OnCustomDrawFooterCell, then the view's.
  bool HasCustomDrawBackground() const override;

protected:
  bool CustomDrawBackground(TgwCanvas* ACanvas) override;
  TAlignment CalculateAlignmentHorz() const override;
  TgwAlignmentVert CalculateAlignmentVert() const override { return vaCenter; }
  bool CalculateMultiLine() const override;
  void GetText(String& S) override;
  void GetViewParams(TgwViewParams& Params) override;

private:
  TgwGridFooterViewInfo* FFooter;
  TgwDataSummaryItem* FSummaryItem;
  Integer FRowIndex;
  std::exception_ptr FTextError;
};

using TgwGridFooterCellViewInfoClass = TClassOf<TgwGridFooterCellViewInfo>;

// The strip under the rows with one cell per footer summary, under the
// column's header; a column's further summaries stand in further rows
// when multi summaries are on. Group footers derive from it.
class TgwGridFooterViewInfo : public TgwGridHeaderViewInfo {
  GW_CLASS(TgwGridFooterViewInfo, TgwGridHeaderViewInfo)

public:
  explicit TgwGridFooterViewInfo(TgwCustomGridTableViewInfo* AViewInfo);
  ~TgwGridFooterViewInfo() override;

  Integer CellCount() const { return Integer(FCells.size()); }
  TgwGridFooterCellViewInfo* Cells(Integer Index) const { return FCells.at(size_t(Index)).get(); }
  // The cells of one summary row, left to right; nil where a column has none.
  TgwGridFooterCellViewInfo* CellOf(const TgwGridColumn* Column, Integer RowIndex) const;
  Integer CellRowCount() const;
  // One row of cells.
  Integer CellRowHeight();
  // The summaries the footer may show, in order (a cell each when its
  // position is the footer and its column is visible).
  virtual void SummaryItems(std::vector<TgwDataSummaryItem*>& Items) const;
  virtual bool MultiSummaries() const;
  // With FooterAutoHeight the cells of a single-row footer wrap their texts.
  bool MultiLineTexts() const override;
  virtual bool HasSeparator() const { return true; }
  Integer SeparatorHeight() const;
  void GetSeparatorBounds(TRect& Rect) const;
  // Inside the footer's frame, below the separator.
  void GetInnerBounds(TRect& Rect) const;
  // The widest text of the column's cells with their frames and spacing
  // (0 without a cell), for best fit.
  Integer BestFitWidthOf(const TgwGridColumn* Column);
  // The strip of the inner bounds under the header of the visible column
  // at Index, with the border that header takes over from its neighbour.
  void GetColumnArea(Integer Index, TRect& Rect) const;
  // What a cell, or a column's area without one, answers a hit with.
  virtual TgwCustomGridHitTestClass CellHitTestClass() const;
  // The text of a cell; an error while formatting propagates.
  virtual void GetCellText(TgwGridFooterCellViewInfo* Cell, String& Text);
  // The level indent of a group footer.
  virtual Integer Indent() const { return 0; }
  // Makes the cells and places them in Rect.
  void CalculateFooter(const TRect& Rect);
  void CalculatePart() override;
  void ResetBounds() override;
  Integer PartWidth() const override;

  TgwGridColumnContainerKind ContainerKind() const override { return ccFooter; }
  Integer DockingEdge() const override { return 1; }
  bool IsVisibleHook() const override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  TgwCustomGridHitTest* GetHitTest(const TPoint& P) override;
  TgwCustomGridCellPainterClass PainterClass() const override;
  void GetItemParams(TgwGridColumn* Column, TgwViewParams& Params) override;
  // A cell's parameters: its column's and summary's footer style.
  virtual void GetCellParams(TgwGridFooterCellViewInfo* Cell, TgwViewParams& Params);
  // The cells move along; those that leave the client's extent are hidden,
  // those that enter it shown.
  void Offset(Integer DX, Integer DY) override;

protected:
  virtual TgwGridFooterCellViewInfoClass CellClass() const;
  Integer CalculateHeight() override;
  void GetViewParams(TgwViewParams& Params) override;

private:
  void MakeCells();
  void PlaceCells();
  // A cell's place before the spacing inside it is in the client's extent.
  bool IsCellAreaVisible(const TRect& Rect) const;

  std::vector<std::unique_ptr<TgwGridFooterCellViewInfo>> FCells;
  Integer FCellRowHeight = -1;
};

// --- Group footers ----------------------------------------------------------------------------

class TgwGridRowFooterViewInfo;
class TgwGridRowFootersViewInfo;

// A cell of a group footer: the group's summary for the row's group.
class TgwGridRowFooterCellViewInfo : public TgwGridFooterCellViewInfo {
  GW_CLASS(TgwGridRowFooterCellViewInfo, TgwGridFooterCellViewInfo)

public:
  using TgwGridFooterCellViewInfo::TgwGridFooterCellViewInfo;
};

// The footer of one group under the group's last row: the footer summaries
// of the group's level under their columns, indented as that level's rows,
// without a separator. It is made by its row, not stacked with the parts.
class TgwGridRowFooterViewInfo : public TgwGridFooterViewInfo {
  GW_CLASS(TgwGridRowFooterViewInfo, TgwGridFooterViewInfo)

public:
  using TCreateArgs = std::tuple<TgwGridRowFootersViewInfo*, Integer, Integer>;

  TgwGridRowFooterViewInfo(TgwGridRowFootersViewInfo* AOwner, Integer AIndex, Integer AGroupLevel);
  TgwGridRowFootersViewInfo* Owner() const { return FOwner; }
  TgwCustomGridRowViewInfo* RowViewInfo() const;
  // 0 for the innermost footer under the row.
  Integer Index() const { return FIndex; }
  Integer GroupLevel() const { return FGroupLevel; }
  Integer IndentLevel() const;
  // Measured once.
  Integer FooterHeight();

  void SummaryItems(std::vector<TgwDataSummaryItem*>& Items) const override;
  bool MultiSummaries() const override;
  bool HasSeparator() const override { return false; }
  void GetCellText(TgwGridFooterCellViewInfo* Cell, String& Text) override;
  Integer Indent() const override;
  bool InParts() const override { return false; }
  bool IsVisibleHook() const override { return true; }
  TgwCustomGridHitTestClass HitTestClass() const override;
  TgwCustomGridHitTestClass CellHitTestClass() const override;
  // The footer style for the row and the group level.
  void GetCellParams(TgwGridFooterCellViewInfo* Cell, TgwViewParams& Params) override;

protected:
  TgwGridFooterCellViewInfoClass CellClass() const override;
  void GetViewParams(TgwViewParams& Params) override;

private:
  TgwGridRowFootersViewInfo* FOwner;
  Integer FIndex;
  Integer FGroupLevel;
  Integer FHeight = -1;
};

// The group footers under one row, the innermost first, each below the one
// before it.
class TgwGridRowFootersViewInfo : public TObject {
  GW_CLASS(TgwGridRowFootersViewInfo, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomGridRowViewInfo*>;

  explicit TgwGridRowFootersViewInfo(TgwCustomGridRowViewInfo* ARow);
  ~TgwGridRowFootersViewInfo() override;
  TgwCustomGridRowViewInfo* RowViewInfo() const { return FRow; }
  Integer Count() const { return Integer(FItems.size()); }
  TgwGridRowFooterViewInfo* Items(Integer Index) const { return FItems.at(size_t(Index)).get(); }
  // The footer of that group level; nil when the row shows none.
  TgwGridRowFooterViewInfo* FooterOfLevel(Integer GroupLevel) const;
  Integer FootersHeight();
  // Each footer at Left + its indent, one under the other from Top.
  void CalculateFooters(Integer Left, Integer Top);
  TgwCustomGridHitTest* GetHitTest(const TPoint& P);
  void Offset(Integer DX, Integer DY);

private:
  TgwCustomGridRowViewInfo* FRow;
  std::vector<std::unique_ptr<TgwGridRowFooterViewInfo>> FItems;
};

// Beside the footer: framed like it, its separator band at the top.
class TgwGridIndicatorFooterItemViewInfo : public TgwCustomGridIndicatorItemViewInfo {
  GW_CLASS(TgwGridIndicatorFooterItemViewInfo, TgwCustomGridIndicatorItemViewInfo)

public:
  using TgwCustomGridIndicatorItemViewInfo::TgwCustomGridIndicatorItemViewInfo;
  TgwCustomGridHitTestClass HitTestClass() const override;
  TgwCustomGridCellPainterClass PainterClass() const override;

protected:
  void GetViewParams(TgwViewParams& Params) override;
};

// --- Painters ---------------------------------------------------------------------------------

// Header, group-by box and footer: the items and the part's background in
// the look and feel's order, inside the part's bounds.
class TgwGridColumnContainerPainter : public TgwCustomGridCellPainter {
  GW_CLASS(TgwGridColumnContainerPainter, TgwCustomGridCellPainter)

public:
  using TgwCustomGridCellPainter::TgwCustomGridCellPainter;
  TgwGridColumnContainerViewInfo* ContainerViewInfo() const;

protected:
  void Paint() override;
  virtual bool ItemsPaintedFirst() const;
  virtual void DrawItems();
  bool ExcludeFromClipRect() const override { return true; }
};

class TgwGridHeaderPainter : public TgwGridColumnContainerPainter {
  GW_CLASS(TgwGridHeaderPainter, TgwGridColumnContainerPainter)

public:
  using TgwGridColumnContainerPainter::TgwGridColumnContainerPainter;
};

// One column header: normal when drawn on another canvas than the view's
// (a drag image), else as its state says, and pressed under an overlay.
class TgwGridColumnHeaderPainter : public TgwCustomGridCellPainter {
  GW_CLASS(TgwGridColumnHeaderPainter, TgwCustomGridCellPainter)

public:
  using TgwCustomGridCellPainter::TgwCustomGridCellPainter;
  TgwGridColumnHeaderViewInfo* HeaderViewInfo() const;
  void MainPaint() override;

protected:
  virtual TgwButtonState PaintedState() const;
  bool DrawnOnOwnCanvas() const;
  void DrawContent() override;
  void DrawBorders() override {}
  virtual void DrawAreas();
  bool ExcludeFromClipRect() const override { return true; }
};

class TgwGridColumnHeaderAreaPainter : public TgwCustomGridCellPainter {
  GW_CLASS(TgwGridColumnHeaderAreaPainter, TgwCustomGridCellPainter)

public:
  using TgwCustomGridCellPainter::TgwCustomGridCellPainter;

protected:
  void DrawBorders() override {}
  bool ExcludeFromClipRect() const override { return true; }
};

class TgwGridColumnHeaderSortingMarkPainter : public TgwGridColumnHeaderAreaPainter {
  GW_CLASS(TgwGridColumnHeaderSortingMarkPainter, TgwGridColumnHeaderAreaPainter)

public:
  using TgwGridColumnHeaderAreaPainter::TgwGridColumnHeaderAreaPainter;

protected:
  void DrawContent() override;
};

class TgwGridColumnHeaderFilterButtonPainter : public TgwGridColumnHeaderAreaPainter {
  GW_CLASS(TgwGridColumnHeaderFilterButtonPainter, TgwGridColumnHeaderAreaPainter)

public:
  using TgwGridColumnHeaderAreaPainter::TgwGridColumnHeaderAreaPainter;

protected:
  void DrawContent() override;
};

// Draws the glyph's bitmap at the area's top-left as it is.
class TgwGridColumnHeaderGlyphPainter : public TgwGridColumnHeaderAreaPainter {
  GW_CLASS(TgwGridColumnHeaderGlyphPainter, TgwGridColumnHeaderAreaPainter)

public:
  using TgwGridColumnHeaderAreaPainter::TgwGridColumnHeaderAreaPainter;

protected:
  void DrawContent() override;
};

class TgwGridGroupByBoxPainter : public TgwGridColumnContainerPainter {
  GW_CLASS(TgwGridGroupByBoxPainter, TgwGridColumnContainerPainter)

public:
  using TgwGridColumnContainerPainter::TgwGridColumnContainerPainter;

protected:
  void DrawBackground() override;
  // The backdrop and hint text, then the connectors between the items.
  void DrawContent() override;
};

class TgwGridIndicatorPainter : public TgwCustomGridCellPainter {
  GW_CLASS(TgwGridIndicatorPainter, TgwCustomGridCellPainter)

public:
  using TgwCustomGridCellPainter::TgwCustomGridCellPainter;

protected:
  void Paint() override;
  virtual void DrawItems();
  bool ExcludeFromClipRect() const override { return true; }
};

class TgwCustomGridIndicatorItemPainter : public TgwCustomGridCellPainter {
  GW_CLASS(TgwCustomGridIndicatorItemPainter, TgwCustomGridCellPainter)

public:
  using TgwCustomGridCellPainter::TgwCustomGridCellPainter;
  TgwCustomGridIndicatorItemViewInfo* ItemViewInfo() const;

protected:
  void DrawBorders() override {}
  bool ExcludeFromClipRect() const override { return true; }
};

// Drawn like a header, with the quick customization mark when that is on.
class TgwGridIndicatorHeaderItemPainter : public TgwCustomGridIndicatorItemPainter {
  GW_CLASS(TgwGridIndicatorHeaderItemPainter, TgwCustomGridIndicatorItemPainter)

public:
  using TgwCustomGridIndicatorItemPainter::TgwCustomGridIndicatorItemPainter;
  void MainPaint() override;

protected:
  void DrawContent() override;
};

class TgwGridIndicatorRowItemPainter : public TgwCustomGridIndicatorItemPainter {
  GW_CLASS(TgwGridIndicatorRowItemPainter, TgwCustomGridIndicatorItemPainter)

public:
  using TgwCustomGridIndicatorItemPainter::TgwCustomGridIndicatorItemPainter;

protected:
  void DrawContent() override;
};

// The footer's painter: backdrop, separator and frame, and its cells.
class TgwGridFooterPainter : public TgwCustomGridCellPainter {
  GW_CLASS(TgwGridFooterPainter, TgwCustomGridCellPainter)

public:
  using TgwCustomGridCellPainter::TgwCustomGridCellPainter;
  TgwGridFooterViewInfo* FooterViewInfo() const;

protected:
  void Paint() override;
  void DrawBackground() override;
  void DrawBorders() override;
  virtual void DrawCells();
  bool ExcludeFromClipRect() const override { return true; }
};

class TgwGridFooterCellPainter : public TgwCustomGridCellPainter {
  GW_CLASS(TgwGridFooterCellPainter, TgwCustomGridCellPainter)

public:
  using TgwCustomGridCellPainter::TgwCustomGridCellPainter;

protected:
  void DrawContent() override;
  void DrawBorders() override {}
  bool ExcludeFromClipRect() const override { return true; }
};

class TgwGridIndicatorFooterItemPainter : public TgwCustomGridIndicatorItemPainter {
  GW_CLASS(TgwGridIndicatorFooterItemPainter, TgwCustomGridIndicatorItemPainter)

public:
  using TgwCustomGridIndicatorItemPainter::TgwCustomGridIndicatorItemPainter;

protected:
  void DrawBackground() override;
  void DrawBorders() override;
};
