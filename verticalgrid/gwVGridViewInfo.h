#pragma once
// The vertical grid's layout: rows turned into rectangles. Each shown row
// gets a row view info (kept with the row between calculations) with a
// header info (indents, expand button, captions, lines) and one value info
// per shown record and editor; the view info collects the grid lines and
// the empty areas the painter fills. The single-record layout shows the
// focused record beside the row headers.

#include <memory>
#include <unordered_map>
#include <vector>

#include "verticalgrid/gwInplaceViewInfo.h"
#include "verticalgrid/gwVGridCalcHelpers.h"
#include "verticalgrid/gwVGridUtils.h"

class TCustomImageList;
class TgwCaptionRowProperties;
class TgwCellEdit;
class TgwCustomRow;
class TgwCustomRowHeaderInfo;
class TgwCustomRowViewInfo;
class TgwCustomVerticalGrid;
class TgwRowCaptionInfo;
class TgwRowValueInfo;
class TgwVerticalGridStyles;
class TgwvgCustomScrollStrategy;
class TgwvgScroller;

// The explorer-bar theme's parts a category header is drawn with.
inline constexpr Integer ExplorerGroupCollapsePart = 6;
inline constexpr Integer ExplorerGroupExpandPart = 7;
inline constexpr Integer ExplorerGroupHeadPart = 8;

// --- The view info ----------------------------------------------------------------------

class TgwvgCustomViewInfo : public TgwCustomControlViewInfo {
  GW_CLASS(TgwvgCustomViewInfo, TgwCustomControlViewInfo)

public:
  explicit TgwvgCustomViewInfo(TgwEditingControl* AControl);
  // Every row view info goes (each row then has none).
  ~TgwvgCustomViewInfo() override;

  TgwCustomVerticalGrid* Grid() const;
  TgwvgCustomPaintStyleCalcHelper* CalcHelper() const { return FCalcHelper.get(); }
  TgwVerticalGridStyles* GridStyles() const;

  // --- Results -------------------------------------------------------------------
  Integer VisibleRowCount() const { return Integer(FVisibleRows.size()); }
  TgwCustomRow* VisibleRows(Integer AIndex) const { return FVisibleRows.at(std::size_t(AIndex)); }
  Integer MaxVisibleLevel() const { return FMaxVisibleLevel; }
  Integer RowViewInfoCount() const { return Integer(FRowViewInfos.size()); }
  TgwCustomRowViewInfo* RowViewInfos(Integer AIndex) const {
    return FRowViewInfos.at(std::size_t(AIndex));
  }
  // The row's view info of the last calculation, or nil when it is not shown.
  TgwCustomRowViewInfo* FindRowViewInfo(const TgwCustomRow* ARow) const;
  // The row's view info, made for it (and kept with it) when it has none.
  TgwCustomRowViewInfo* RowViewInfoFor(TgwCustomRow* ARow);
  TLineInfoList& LinesInfo() { return FLinesInfo; }
  TLineInfoList& FocusLinesInfo() { return FFocusLinesInfo; }
  TViewRects& ViewRects() { return FViewRects; }
  const TRect& ClipRect() const { return FClipRect; }

  // --- Metrics -------------------------------------------------------------------
  Integer HorzLineWidth() const { return FHorzLineWidth; }
  Integer VertLineWidth() const { return FVertLineWidth; }
  TBrush* HorzLineBrush() const { return FHorzLineBrush.get(); }
  TBrush* VertLineBrush() const { return FVertLineBrush.get(); }
  TColor BandBorderColor() const { return FBandBorderColor; }
  Integer DividerWidth() const { return FDividerWidth; }
  Integer RowIndentWidth() const { return FRowIndentWidth; }
  Integer ExpandButtonSize() const { return FExpandButtonSize; }
  Integer BandsInterval() const { return FBandsInterval; }
  Integer RowHeaderMinWidth() const { return FRowHeaderMinWidth; }
  Integer BandMinWidth() const { return FBandMinWidth; }
  Integer RowMinHeight() const { return FRowMinHeight; }
  Integer FullHeaderWidth() const { return FFullHeaderWidth; }
  TSize ImageSize() const { return FImageSize; }
  bool ShowHeaders() const { return FShowHeaders; }
  Integer ViewBandWidth() const { return FViewBandWidth; }
  Integer ViewHeaderWidth() const { return FViewHeaderWidth; }
  Integer ViewValueWidth() const { return FViewValueWidth; }
  bool IsDividerPosLocked() const { return FLockDividerPos; }
  // The smallest header width: every visible level's indent.
  Integer IndentRoom() const { return GetIndentRoom(); }
  // Categories drawn as explorer-bar group heads: asked for, the theme
  // opens and no skin paints; the group button's size, 0 x 0 when off.
  bool CategoryExplorerStyle() const { return FCategoryExplorerStyle; }
  TSize ExplorerButtonSize() const { return FExplorerButtonSize; }
  void UnlockDividerPos() { FLockDividerPos = false; }

  // --- Scrolling -------------------------------------------------------------------
  // The controller's scroller and its strategy for this view info.
  TgwvgScroller* Scroller() const;
  TgwvgCustomScrollStrategy* ScrollStrategy() const;
  // The first shown row, as an index among the visible rows.
  Integer TopVisibleRowIndex() const;
  void SetTopVisibleRowIndex(Integer Value);
  // The record the layout shows first: the strategy's left record.
  virtual Integer FirstShownRecord() const;
  virtual Integer GetShownRecordCount() const = 0;
  // The height a visible row takes: as laid out when shown, else measured.
  Integer RowHeightOf(TgwCustomRow* ARow);
  // A row's height as measured since the last layout that was not a scroll
  // step (measuring an editor row builds editor objects, and every step
  // asks for the rows of the last page).
  Integer MeasuredRowHeight(TgwCustomRow* ARow);
  // From one record's value column to the next's.
  virtual Integer RecordStep() const { return FVertLineWidth; }
  // The value rectangle of the AShown-th shown record in a row.
  virtual TRect ShownValueRect(const TgwCustomRowViewInfo* ARow, Integer AShown) const;
  // The line right of a value is a band border.
  virtual bool ValueEndsInBorder(bool AIsLast) const { return AIsLast; }
  // The records a grid-mode buffer should hold for this layout.
  virtual Integer GetBufferRecordCount() const { return 1; }
  // A row's values set its height: the grid's cell auto height, the row's
  // option, and a row that has values.
  virtual bool IsRowAutoHeight(const TgwCustomRow* ARow) const;
  // The values of ARecordIndex (a visible row position) are calculated and
  // painted again; a value that needs another height lays the grid out.
  virtual void RecordChanged(Integer ARecordIndex);
  // The focus moved from APrevious to ARow: both are calculated again in
  // place and repainted with the focus lines. False when only a layout shows
  // it (a row with children colours its descendants' indents).
  virtual bool RefreshFocusedRows(TgwCustomRow* ARow, TgwCustomRow* APrevious);
  // After a scroll step: the block of rows (client coordinates) that shows
  // what the layout before showed ADY pixels lower (or higher), nothing
  // else changed in it, so that its pixels can move; false when the step
  // changed more than the rows' places, or the layout before was not
  // completed right before this one.
  bool FindMovedRowsBlock(TRect& ABlock, Integer& ADY) const;

  // --- Divider --------------------------------------------------------------------
  // A header width the user dragged to: the value part keeps ValueMinWidth
  // of the band.
  virtual void SetHeaderWidth(Integer AWidth);
  // Limits a header width a drag asks for, keeping AReserve pixels (at
  // least 4) for the values.
  virtual void CheckHeaderWidth(Integer& AWidth, Integer AReserve);
  // The strip around a band's right edge where a drag sizes it.
  void GetBandSizingZone(const TRect& ABandRect, TRect& AZone) const;
  // Header and value parts of a band, split in proportion.
  std::unique_ptr<TRectScaler> CreateHeaderScaler(const TRect& ABandRect) const;

  // --- Cells ----------------------------------------------------------------------
  TgwRowValueInfo* NewValueInfo(TgwCellEdit* AContainer);
  void FreeValueInfo(TgwRowValueInfo* AValueInfo);
  void ForgetContainer(TgwCustomInplaceEditContainer* AContainer) override;
  // A row view info going away leaves the lists.
  void RowViewInfoDestroyed(TgwCustomRowViewInfo* ARowViewInfo);
  // The view params of a row's header, calculated when the row has none yet.
  void HeaderParamsOf(TgwCustomRow* ARow, TgwViewParams& AParams);

protected:
  Integer CalculateDefaultEditHeight() override;
  void CalculateCells() override;

  virtual void CalcMetrics();
  virtual void CalcWidths();
  virtual void ClearLayout();
  virtual void CalcBandRects();
  // Places rows from ARowIndex: ARowLimit of them, or (-1) while the band
  // has room.
  virtual void CalcBandRows(Integer& ARowIndex, const TRect& ABandRect, Integer ABandIndex,
                            Integer ARowLimit = -1);
  virtual void AddBandLines(const TRect& ABandRect);
  virtual Integer CalcRowHeight(TgwCustomRow* ARow);
  virtual Integer GetHeaderWidth() const;
  virtual Integer GetValueWidth() const;
  virtual Integer GetIndentRoom() const;
  // One record's value width while rows are measured.
  virtual Integer MeasuredValueWidth() const;
  virtual void FinishLayout() = 0;
  virtual std::unique_ptr<TgwvgCustomPaintStyleCalcHelper> CreateCalcHelper();
  virtual TgwCustomRowViewInfo* CreateRowViewInfo(TgwCustomRow* ARow);
  void SetViewWidths(Integer ABandWidth, Integer AHeaderWidth, Integer AValueWidth) {
    FViewBandWidth = ABandWidth;
    FViewHeaderWidth = AHeaderWidth;
    FViewValueWidth = AValueWidth;
  }

private:
  void RebuildVisibleRows();
  void CalcExplorerStyle();
  // The visible row after ARow; nil for the last.
  TgwCustomRow* NextVisibleRowOf(const TgwCustomRow* ARow) const;
  void CreateLineBrushes();
  // Notes where this layout placed its rows, for the next scroll step.
  void RememberShownPlaces();

  std::unique_ptr<TgwvgCustomPaintStyleCalcHelper> FCalcHelper;
  std::vector<TgwCustomRow*> FVisibleRows;
  std::vector<Integer> FShownRowHeights;
  // By row ID: a freed row's address may be a new row's.
  std::unordered_map<Integer, Integer> FMeasuredRowHeights;
  // The first shown record when the heights were measured: auto heights
  // follow the shown records.
  Integer FMeasuredRecord = -1;
  Integer FMaxVisibleLevel = 0;
  TLineInfoList FLinesInfo;
  TLineInfoList FFocusLinesInfo;
  std::vector<TgwCustomRowViewInfo*> FRowViewInfos;
  // Every row view info made, shown or not: each lives with its row.
  std::vector<TgwCustomRowViewInfo*> FAllRowViewInfos;
  TViewRects FViewRects;
  // Where a completed layout placed its shown rows: this pass's and the one
  // before (a pass that did not complete leaves its list incomplete).
  struct TShownRowPlace {
    Integer RowID;
    TRect Rect;
  };
  struct TShownPlaces {
    std::vector<TShownRowPlace> Rows;
    TRect Client;
    Integer FirstRecord = -1;
    // One band, its lines drawn with a brush of this pattern period (1:
    // solid); 0 when the pixels cannot move.
    Integer MovePeriod = 0;
    bool Complete = false;
  };
  TShownPlaces FPlaces;
  TShownPlaces FPlacesBefore;
  Integer FHorzLineWidth = 1;
  Integer FVertLineWidth = 1;
  struct TLineBrushSource {
    TColor GridLineColor = clNone;
    TgwLookAndFeelPainterClass Painter = nullptr;
    friend bool operator==(const TLineBrushSource&, const TLineBrushSource&) = default;
  };
  TLineBrushSource FLineBrushSource;
  std::unique_ptr<TBrush> FHorzLineBrush;
  std::unique_ptr<TBrush> FVertLineBrush;
  TColor FBandBorderColor = clNone;
  Integer FDividerWidth = 0;
  Integer FRowIndentWidth = 0;
  Integer FExpandButtonSize = 0;
  Integer FBandsInterval = 0;
  Integer FRowHeaderMinWidth = 0;
  Integer FBandMinWidth = 0;
  Integer FRowMinHeight = 0;
  Integer FFullHeaderWidth = 0;
  TSize FImageSize;
  TRect FClipRect;
  Integer FViewBandWidth = 0;
  Integer FViewHeaderWidth = 0;
  Integer FViewValueWidth = 0;
  bool FShowHeaders = true;
  bool FLockDividerPos = true;
  bool FCategoryExplorerStyle = false;
  TSize FExplorerButtonSize{0, 0};
};

// One record beside the row headers.
class TgwInspectorViewInfo : public TgwvgCustomViewInfo {
  GW_CLASS(TgwInspectorViewInfo, TgwvgCustomViewInfo)

public:
  using TCreateArgs = std::tuple<TgwEditingControl*>;
  using TgwvgCustomViewInfo::TgwvgCustomViewInfo;

  Integer GetShownRecordCount() const override { return 1; }
  void CheckHeaderWidth(Integer& AWidth, Integer AReserve) override;

protected:
  Integer GetValueWidth() const override;
  void FinishLayout() override {}
};

// One record with the rows broken into side-by-side bands of the client's
// height.
class TgwBandsViewInfo : public TgwvgCustomViewInfo {
  GW_CLASS(TgwBandsViewInfo, TgwvgCustomViewInfo)

public:
  using TCreateArgs = std::tuple<TgwEditingControl*>;
  using TgwvgCustomViewInfo::TgwvgCustomViewInfo;

  Integer GetShownRecordCount() const override { return 1; }
  void CheckHeaderWidth(Integer& AWidth, Integer AReserve) override;
  // Only bands of a fixed width size their rows by the values.
  bool IsRowAutoHeight(const TgwCustomRow* ARow) const override;
  // Bands of a fixed width widen with their header.
  void SetHeaderWidth(Integer AWidth) override;

protected:
  void CalcWidths() override;
  void CalcBandRects() override;
  Integer GetValueWidth() const override;
  Integer MeasuredValueWidth() const override;
  void FinishLayout() override {}

private:
  // The band width of the last layout (the header keeps its share of it).
  Integer FLastBandWidth = 0;
};

// Several records as value columns beside one header column.
class TgwMultiRecordViewInfo : public TgwvgCustomViewInfo {
  GW_CLASS(TgwMultiRecordViewInfo, TgwvgCustomViewInfo)

public:
  using TCreateArgs = std::tuple<TgwEditingControl*>;
  using TgwvgCustomViewInfo::TgwvgCustomViewInfo;

  Integer GetShownRecordCount() const override { return FShownRecordCount; }
  // The record columns the client width holds, counted up, however many
  // records remain.
  Integer GetBufferRecordCount() const override { return FRecordsByWidth; }
  Integer RecordStep() const override;
  TRect ShownValueRect(const TgwCustomRowViewInfo* ARow, Integer AShown) const override;
  bool ValueEndsInBorder(bool AIsLast) const override;
  void CheckHeaderWidth(Integer& AWidth, Integer AReserve) override;
  // Only a row without a height of its own.
  bool IsRowAutoHeight(const TgwCustomRow* ARow) const override;
  // The band widens with its header.
  void SetHeaderWidth(Integer AWidth) override;
  Integer RecordsInterval() const;
  // The strip around the first record column's right edge where a drag
  // sizes the value width.
  TRect RecordSizingZone() const;

protected:
  void CalcWidths() override;
  Integer MeasuredValueWidth() const override;
  void FinishLayout() override;

private:
  Integer FShownRecordCount = 0;
  Integer FRecordsByWidth = 1;
};

// --- Rows ---------------------------------------------------------------------------------

class TgwCustomRowViewInfo : public TObject {
  GW_CLASS(TgwCustomRowViewInfo, TObject)

public:
  TgwCustomRowViewInfo(TgwvgCustomViewInfo* AViewInfo, TgwCustomRow* ARow);
  // Its values go, and the row forgets it.
  ~TgwCustomRowViewInfo() override;

  TgwCustomRow* Row() const { return FRow; }
  TgwvgCustomViewInfo* ViewInfo() const { return FViewInfo; }
  Integer BandIndex() const { return FBandIndex; }
  Integer RowID() const { return FRowID; }
  Integer RowHeight() const { return FRowHeight; }
  const TRect& RowRect() const { return FRowRect; }
  const TRect& ValuesAreaRect() const { return FValuesAreaRect; }
  TgwCustomRowHeaderInfo* HeaderInfo() const { return FHeaderInfo.get(); }
  // The header info, made when the row was never calculated.
  TgwCustomRowHeaderInfo* PreparedHeaderInfo();
  Integer ValueInfoCount() const { return Integer(FValueInfos.size()); }
  TgwRowValueInfo* ValueInfos(Integer AIndex) const { return FValueInfos.at(std::size_t(AIndex)); }
  // Rectangles between the values of a multi-editor row with text separators.
  const TgwRectList& ValueSeparatorRects() const { return FValueSeparatorRects; }

  void SetPlace(Integer ABandIndex, Integer ARowID, Integer AHeight);
  // Lays the row out in ARowRect, with ANextRow the visible row after it.
  void Calculate(const TRect& ARowRect, TgwCustomRow* ANextRow);
  // The values of a container going away.
  void ForgetContainer(TgwCustomInplaceEditContainer* AContainer);
  // The height the shown records' values need at AWidth for one record.
  virtual Integer MeasureValuesHeight(Integer AWidth);
  // The values of one record (a visible row position) again.
  bool RefreshRecord(Integer ARecordIndex);
  // The row's focus lines again, with ANextRow the visible row after it.
  void RecalculateFocusLines(TgwCustomRow* ANextRow) { AddFocusLines(ANextRow); }

protected:
  // False: the header takes the whole row and there is no value area.
  virtual bool HasValues() const { return true; }
  virtual void CalculateHeaderInfo(TgwCustomRow* ANextRow);
  virtual void CalculateValuesInfo(TgwCustomRow* ANextRow);
  virtual void AddFocusLines(TgwCustomRow* ANextRow);
  virtual std::unique_ptr<TgwCustomRowHeaderInfo> CreateHeaderInfo();
  // Places one value: reused by (record, cell) or made, calculated, and
  // followed by its lines.
  void CalculateValue(Integer ARecord, Integer ACell, TgwCellEdit* AContainer, const TRect& ARect,
                      bool AIsLast, TgwCustomRow* ANextRow, Integer& AUsed);
  void AddValueLines(const TRect& AValueRect, bool AIsLast, TgwCustomRow* ANextRow);
  // The value info of (record, cell), kept for the layout, measured at AWidth.
  Integer MeasureValue(Integer ARecord, Integer ACell, TgwCellEdit* AContainer, Integer AWidth);
  void TrimValues(Integer ACount);
  TgwRectList& ValueSeparatorRectsList() { return FValueSeparatorRects; }

private:
  TgwvgCustomViewInfo* FViewInfo;
  TgwCustomRow* FRow;
  Integer FBandIndex = -1;
  Integer FRowID = -1;
  Integer FRowHeight = 0;
  TRect FRowRect;
  TRect FValuesAreaRect;
  std::unique_ptr<TgwCustomRowHeaderInfo> FHeaderInfo;
  std::vector<TgwRowValueInfo*> FValueInfos;
  TgwRectList FValueSeparatorRects;
};

class TgwCategoryRowViewInfo : public TgwCustomRowViewInfo {
  GW_CLASS(TgwCategoryRowViewInfo, TgwCustomRowViewInfo)

public:
  using TgwCustomRowViewInfo::TgwCustomRowViewInfo;

protected:
  bool HasValues() const override { return false; }
  void CalculateValuesInfo(TgwCustomRow*) override {}
  std::unique_ptr<TgwCustomRowHeaderInfo> CreateHeaderInfo() override;
};

class TgwEditorRowViewInfo : public TgwCustomRowViewInfo {
  GW_CLASS(TgwEditorRowViewInfo, TgwCustomRowViewInfo)

public:
  using TgwCustomRowViewInfo::TgwCustomRowViewInfo;
};

class TgwMultiEditorRowViewInfo : public TgwCustomRowViewInfo {
  GW_CLASS(TgwMultiEditorRowViewInfo, TgwCustomRowViewInfo)

public:
  using TgwCustomRowViewInfo::TgwCustomRowViewInfo;

  Integer MeasureValuesHeight(Integer AWidth) override;

protected:
  void CalculateValuesInfo(TgwCustomRow* ANextRow) override;
  std::unique_ptr<TgwCustomRowHeaderInfo> CreateHeaderInfo() override;
};

// --- Row headers -----------------------------------------------------------------------

class TgwCustomRowHeaderInfo : public TObject {
  GW_CLASS(TgwCustomRowHeaderInfo, TObject)

public:
  explicit TgwCustomRowHeaderInfo(TgwCustomRowViewInfo* ARowViewInfo);
  ~TgwCustomRowHeaderInfo() override;

  TgwCustomRow* Row() const;
  TgwvgCustomViewInfo* ViewInfo() const;
  const TRect& HeaderRect() const { return FHeaderRect; }
  const TRect& HeaderCellsRect() const { return FHeaderCellsRect; }
  const TRect& IndentBounds() const { return FIndentBounds; }
  const TRect& ButtonRect() const { return FButtonRect; }
  TColor ButtonColor() const { return FButtonColor; }
  const TRect& FocusRect() const { return FFocusRect; }
  bool Focused() const { return FFocused; }
  bool Transparent() const { return FTransparent; }
  const TgwViewParams& ViewParams() const { return FViewParams; }
  const TgwViewParams& IndentViewParams() const { return FIndentViewParams; }
  Integer CaptionCount() const { return FCaptionCount; }
  TgwRowCaptionInfo* Captions(Integer AIndex) const {
    return FCaptions.at(std::size_t(AIndex)).get();
  }
  TLineInfoList& LinesInfo() { return FLinesInfo; }
  TIndentInfoList& RowIndents() { return FRowIndents; }
  TIndentInfoList& CategoryIndents() { return FCategoryIndents; }
  // A category header stands apart from its level's rows.
  virtual bool SeparatesOwnLevel() const { return false; }
  // While an indent column is added: it is the row's own level's.
  bool AddsOwnIndent() const { return FAddingOwnIndent; }

  void Calculate(const TRect& AHeaderRect, TgwCustomRow* ANextRow, bool AWithIndents);
  // A line of the horizontal line width under ARect (a category's widened
  // by the vertical line width on both sides).
  void AddBottomLine(const TRect& ARect);
  // The header params alone (an ancestor's indents ask them).
  virtual void CalcViewParams(bool AAllowFocused);

protected:
  virtual void Clear();
  virtual void CalcIndents(TgwCustomRow* ANextRow);
  virtual void CalcExpandButtonRect();
  virtual void AddHeaderLines(TgwCustomRow* ANextRow);
  virtual void CalcCaptions();
  virtual void CalcFocusRect() {}
  void AddCaption(TgwCaptionRowProperties* AProperties, const TRect& ARect, Integer ACellIndex);
  void SetHeaderCellsRect(const TRect& ARect) { FHeaderCellsRect = ARect; }
  void SetFocusRect(const TRect& ARect) { FFocusRect = ARect; }
  TgwViewParams& MutableViewParams() { return FViewParams; }
  TgwViewParams& MutableIndentViewParams() { return FIndentViewParams; }

private:
  void AddIndent(const TRect& ARect, bool AIsCategory, bool AUnderline, bool ARightLine,
                 const TgwViewParams& AParams);

  TgwCustomRowViewInfo* FRowViewInfo;
  TRect FHeaderRect;
  TRect FHeaderCellsRect;
  TRect FIndentBounds;
  bool FAddingOwnIndent = false;
  TRect FButtonRect;
  TColor FButtonColor = clWindow;
  TRect FFocusRect;
  bool FFocused = false;
  bool FTransparent = false;
  TgwViewParams FViewParams;
  TgwViewParams FIndentViewParams;
  // Kept between calculations (freeing an object walks every weak link);
  // the first FCaptionCount are this calculation's.
  std::vector<std::unique_ptr<TgwRowCaptionInfo>> FCaptions;
  Integer FCaptionCount = 0;
  TLineInfoList FLinesInfo;
  TIndentInfoList FRowIndents;
  TIndentInfoList FCategoryIndents;
};

class TgwCategoryRowHeaderInfo : public TgwCustomRowHeaderInfo {
  GW_CLASS(TgwCategoryRowHeaderInfo, TgwCustomRowHeaderInfo)

public:
  using TgwCustomRowHeaderInfo::TgwCustomRowHeaderInfo;
  bool SeparatesOwnLevel() const override { return true; }
  void CalcViewParams(bool AAllowFocused) override;

protected:
  void AddHeaderLines(TgwCustomRow* ANextRow) override;
  void CalcFocusRect() override;
};

class TgwMultiEditorRowHeaderInfo : public TgwCustomRowHeaderInfo {
  GW_CLASS(TgwMultiEditorRowHeaderInfo, TgwCustomRowHeaderInfo)

public:
  using TgwCustomRowHeaderInfo::TgwCustomRowHeaderInfo;
  const TgwRectList& SeparatorRects() const { return FSeparatorRects; }
  const String& SeparatorCaption() const { return FSeparatorCaption; }

protected:
  void CalcCaptions() override;

private:
  TgwRectList FSeparatorRects;
  String FSeparatorCaption;
};

// --- Captions and values -----------------------------------------------------------------

class TgwRowCaptionInfo : public TPersistent, public IgwHotTrackElement {
  GW_CLASS(TgwRowCaptionInfo, TPersistent)

public:
  explicit TgwRowCaptionInfo(TgwCustomRowHeaderInfo* AHeader);

  TgwCustomRow* Row() const;
  const TRect& CaptionRect() const { return FCaptionRect; }
  const TRect& CaptionTextRect() const { return FCaptionTextRect; }
  const TRect& ImageRect() const { return FImageRect; }
  TCustomImageList* Images() const { return FImages; }
  Integer ImageIndex() const { return FImageIndex; }
  const String& Caption() const { return FCaption; }
  Integer TextFlags() const { return FTextFlags; }
  const TgwViewParams& ViewParams() const { return FViewParams; }
  bool Focused() const { return FFocused; }
  Integer RowCellIndex() const { return FRowCellIndex; }
  const String& Hint() const { return FHint; }

  void Calculate(TgwCaptionRowProperties* AProperties, const TRect& ARect, Integer ACellIndex);

  // The hint's place: the caption's top-left corner.
  TPoint GetHintPoint(const TPoint& APoint) const override;
  // Its own hint, else the caption when the caption does not fit.
  bool GetHint(TgwCanvas* ACanvas, const TPoint& APoint, bool& ABelowCursor, TRect& ARect,
               String& AText) override;
  void UpdateHotTrackState(const TPoint&) override {}

private:
  TgwCustomRowHeaderInfo* FHeader;
  TRect FCaptionRect;
  TRect FCaptionTextRect;
  TRect FImageRect;
  TCustomImageList* FImages = nullptr;
  Integer FImageIndex = -1;
  String FCaption;
  String FHint;
  Integer FTextFlags = 0;
  TgwViewParams FViewParams;
  bool FFocused = false;
  Integer FRowCellIndex = 0;
};

class TgwRowValueInfo : public TgwEditCellViewInfo {
  GW_CLASS(TgwRowValueInfo, TgwEditCellViewInfo)

public:
  using TCreateArgs = std::tuple<TgwCustomInplaceEditContainer*>;
  using TgwEditCellViewInfo::TgwEditCellViewInfo;

  TgwCustomRow* Row() const;
  Integer RecordIndex() const { return FRecordIndex; }
  Integer RowCellIndex() const { return FRowCellIndex; }
  void SetPlace(Integer ARecordIndex, Integer ACellIndex) {
    FRecordIndex = ARecordIndex;
    FRowCellIndex = ACellIndex;
  }
  // The display rectangle while focused, else empty.
  TRect FocusRect() const;

  Integer GetRecordIndex() const override { return FRecordIndex; }
  // Its row decides its height, look and focus.
  bool CalculatesAlone() const override { return true; }
  // The layout's rule for the cell's row.
  bool CellAutoHeight() const override;
  bool IsFocusedCell() const override;
  void GetViewParams(TgwViewParams& AParams) const override;
  TColor GetSelectionColor() const override;
  TColor GetSelectionTextColor() const override;

private:
  Integer FRecordIndex = 0;
  Integer FRowCellIndex = 0;
};
