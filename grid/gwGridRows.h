#pragma once
// The table view's rows as laid out and painted: data rows with their cells,
// the filter and new-item rows above the others, and group rows.

#include <array>
#include <exception>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "grid/gwGridTableView.h"
#include "platform/rtl/SmallVector.h"

class TgwGridDataRowViewInfo;

// One data cell of a data row. Equal values of a merging column in the
// rows below join it into one tall cell: the first cell grows over the
// others, which hide and hand their mouse actions to it.
class TgwGridDataCellViewInfo : public TgwGridTableDataCellViewInfo {
  GW_CLASS(TgwGridDataCellViewInfo, TgwGridTableDataCellViewInfo)

public:
  using TgwGridTableDataCellViewInfo::TgwGridTableDataCellViewInfo;
  ~TgwGridDataCellViewInfo() override;

  TgwGridDataRowViewInfo* DataRowViewInfo() const;
  // Joined into the cell above that merges it.
  bool IsMerged() const { return FMergedInto != nullptr; }
  TgwGridDataCellViewInfo* MergedInto() const { return FMergedInto; }
  bool IsMerging() const { return !FMergedCells.empty(); }
  Integer MergedCellCount() const { return Integer(FMergedCells.size()); }
  TgwGridDataCellViewInfo* MergedCells(Integer Index) const {
    return FMergedCells.at(size_t(Index));
  }
  // The bounds before any merging.
  const TRect& OwnBounds() const { return FOwnBounds; }
  // Another cell of the column continues this one below.
  bool ContinuesBelow() const;

  // Joins the equal cells of the rows below (the first row that is not a
  // data row, or whose value differs, ends the merge).
  virtual void ComputeMerging();
  virtual void ClearMerging();
  // An expanded row never reaches below its details.
  virtual bool MayExtendBelow() const;
  virtual bool CanMerge() const;
  virtual bool ColumnMergesCells() const;
  virtual bool ValuesMerge(TgwGridDataCellViewInfo* Other);

  // Out of any merge.
  void RecordChanged() override;
  void RecordChangedInRow() {
    Unlink();
    TgwGridTableDataCellViewInfo::RecordChangedInRow();
  }
  bool FollowsAt(TgwGridTableDataCellViewInfo& Template, const TRect& Bounds,
                 bool ReadsTexts) override;
  // The bounds as they stand taken as its own, for a cell out of any merge
  // that followed a template whole (see FollowTemplatesWhole).
  void KeepOwnBounds() { FOwnBounds = Bounds(); }
  bool FollowsKeptTemplateAt(const TRect& Rect) {
    if (!TgwGridTableDataCellViewInfo::FollowsKeptTemplateAt(Rect)) return false;
    KeepOwnBounds();
    return true;
  }
  bool CanPaint() const override;
  bool HasPoint(const TPoint& P) const override;
  bool MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button, TShiftState Shift) override;
  bool MouseUp(TgwCustomGridHitTest* HitTest, TMouseButton Button, TShiftState Shift) override;
  void Offset(Integer DX, Integer DY) override;

protected:
  void AfterBoundsSet() override;
  bool ComputeSelected() override;

private:
  void Join(TgwGridDataCellViewInfo* Other);
  void Unlink();

  TgwGridDataCellViewInfo* FMergedInto = nullptr;
  std::vector<TgwGridDataCellViewInfo*> FMergedCells;
  TRect FOwnBounds{};
  bool FApplyingMerge = false;
};

// The preview: the preview column's text over the row's whole width, under
// (or above) its cells, indented from both sides and on several lines.
class TgwGridPreviewCellViewInfo : public TgwGridDataCellViewInfo {
  GW_CLASS(TgwGridPreviewCellViewInfo, TgwGridDataCellViewInfo)

public:
  using TgwGridDataCellViewInfo::TgwGridDataCellViewInfo;
  TgwGridPreview* Preview() const;
  // Its height in the row, the grid line under it included: the measured
  // text with AutoHeight, else MaxLineCount lines of its font (none for 0).
  Integer PreviewHeight();

  bool CanMerge() const override { return false; }
  bool HasMultiLineText() const override { return true; }
  Integer MaxLineCount() const override;
  // The editor keeps the preview's indents from the cell's sides.
  void GetContentOffsets(TRect& Rect) const override;
  TBitmap* BackgroundBitmap() const override;
  TgwCustomGridHitTestClass HitTestClass() const override;

private:
  Integer FHeight = -1;
};

// A data row: one data cell per visible column, side by side from the
// row's indent; grid lines take the last pixel column and row of a cell.
class TgwGridDataRowViewInfo : public TgwCustomGridRowViewInfo {
  GW_CLASS(TgwGridDataRowViewInfo, TgwCustomGridRowViewInfo)

public:
  TgwGridDataRowViewInfo(TgwCustomGridRecordsViewInfo* ARecordsViewInfo,
                         TgwCustomGridRecord* ARecord);
  ~TgwGridDataRowViewInfo() override;
  Integer CellCount() const override {
    MakeCells();
    return Integer(FCells.size());
  }
  TgwGridTableDataCellViewInfo* Cells(Integer Index) const override {
    MakeCells();
    if (size_t(Index) >= FCells.size()) throw std::out_of_range("TgwGridDataRowViewInfo::Cells");
    return FCells[size_t(Index)].get();
  }
  bool HasFocusableCells() const override { return true; }
  bool IsSizable() const override;
  TgwCustomGridCellPainterClass PainterClass() const override;
  void ApplyUserHeight(Integer Value) override;
  TgwGridDataCellViewInfo* DataCells(Integer Index) const {
    return static_cast<TgwGridDataCellViewInfo*>(Cells(Index));
  }
  // Nil unless the view shows a preview.
  TgwGridPreviewCellViewInfo* PreviewViewInfo() const { return FPreview.get(); }
  Integer PreviewHeight() const;
  // The cells' top: below a preview placed at the top.
  Integer CellsTop() const;
  Integer CellsHeight() const override { return ContentHeight() - PreviewHeight(); }
  TgwCustomGridHitTest* GetHitTest(const TPoint& P) override;
  void Offset(Integer DX, Integer DY) override;
  void ClearCellMerging() override;
  void ComputeCellMerging() override;
  // A merged stretch of a column has no line between its rows.
  void AddCellGridLines(std::vector<TRect>& Lines) override;
  // Without a preview (measured per record), while neither the row nor its
  // cells are hot, pressed or hold the mouse.
  bool CanShowRecord(TgwCustomGridRecord* Record) const override;
  // The cells take the record's properties.
  void ShowRecord(TgwCustomGridRecord* Record) override;

protected:
  void CalculateExpandButtonBounds(TRect& Rect) override { Rect = {}; }
  Integer CalculateRecordHeight() override;
  void AfterBoundsSet() override;
  // The plain data row without a preview or merged cells: each cell
  // restyled where it stands.
  bool RestyleCells() override;
  bool TradeCellLooksWith(TgwCustomGridRecordViewInfo& Focused) override;
  // The cells' height: the data row height, or with varying heights the
  // tallest cell (the application may change each).
  virtual Integer CalculateCellsHeight();
  void DropPreview() { FPreview.reset(); }

private:
  // A row's cells are made when first asked for or placed, not when the
  // row is made to be counted: made just before they are laid out, they are
  // still cached then.
  void MakeCells() const {
    if (!FCellsMade) MakeCellsNow();
  }
  void MakeCellsNow() const;
  // A record drawn like any other of its class and parity (see
  // LaysOutPlainCells), while records shift or rows are placed with their
  // editor layouts deferred; only the plain data row.
  bool ShowsPlainRecord() const;
  const TgwCustomGridRecordViewInfo* PlainRowTemplate() const;
  // While records shift, a row whose template stands beside it and whose
  // texts are read: its cells from the first follow their templates whole
  // (see FollowTemplatesWhole) up to the first that cannot; how many did.
  size_t FollowTemplateRow(const TgwGridDataRowViewInfo& Template, Integer Top, Integer Bottom);
  // While records shift, a row with no template beside it: whether its
  // cell I follows its column's kept template (see FollowsKeptTemplateAt).
  bool FollowsKeptTemplate(size_t I, const TRect& Rect);
  // Whether its cells may be restyled one by one (see RestyleCells).
  bool RestylesCellsAlone() const;
  // The rows around it, nearest first, whose cells are this one's; how many.
  size_t RowsAround(std::array<const TgwGridDataRowViewInfo*, 4>& Around) const;
  // Restyles cell I, its neighbours those of Around's rows.
  void RestyleCell(size_t I, std::span<const TgwGridDataRowViewInfo* const> Around);
  void PlacePreview();
  // The cells' lines above or below the preview, then the preview's.
  void AddPreviewGridLines(std::vector<TRect>& Lines);

  // Held in the row up to the usual column count: a first paint makes a
  // page of rows at once, each of which would take a heap block for its
  // list of cells.
  mutable TSmallVector<std::unique_ptr<TgwGridTableDataCellViewInfo>, 16> FCells;
  mutable bool FCellsMade = false;
  std::unique_ptr<TgwGridPreviewCellViewInfo> FPreview;
};

// The filter row and the new-item row: data rows above the others with
// their own separator, drawn like a header. Until the row holds the focus
// of the focused view it shows its information text over the whole row
// instead of its cells.
class TgwGridSpecialRowViewInfo : public TgwGridDataRowViewInfo {
  GW_CLASS(TgwGridSpecialRowViewInfo, TgwGridDataRowViewInfo)

public:
  // Never with a preview.
  TgwGridSpecialRowViewInfo(TgwCustomGridRecordsViewInfo* ARecordsViewInfo,
                            TgwCustomGridRecord* ARecord);
  Integer SeparatorWidth() const override;
  TColor SeparatorColor() const override;
  bool ShowsClosingLine() const override { return false; }
  bool IsSizable() const override { return false; }
  bool PaintsOwnSeparator() const override { return true; }
  bool HasCellGridLines() const override { return !ShowsInfoText(); }
  TgwCustomGridCellPainterClass PainterClass() const override;

  virtual bool ShowsInfoText() const;
  String InfoText() const { return Options()->InfoText(); }
  // The row's content within the visible part of the data area.
  void GetInfoTextBounds(TRect& Rect) const;
  virtual void GetInfoTextParams(TgwViewParams& Params) const;

protected:
  virtual TgwGridSpecialRowOptions* Options() const = 0;
  // Never measured per row: the data row height.
  Integer CalculateCellsHeight() override;
};

// Shows its text only while no filter condition is set.
class TgwGridFilterRowViewInfo : public TgwGridSpecialRowViewInfo {
  GW_CLASS(TgwGridFilterRowViewInfo, TgwGridSpecialRowViewInfo)

public:
  using TgwGridSpecialRowViewInfo::TgwGridSpecialRowViewInfo;
  bool ShowsInfoText() const override;

protected:
  TgwGridSpecialRowOptions* Options() const override;
};

class TgwGridNewItemRowViewInfo : public TgwGridSpecialRowViewInfo {
  GW_CLASS(TgwGridNewItemRowViewInfo, TgwGridSpecialRowViewInfo)

public:
  using TgwGridSpecialRowViewInfo::TgwGridSpecialRowViewInfo;

protected:
  TgwGridSpecialRowOptions* Options() const override;
};

// --- Cells of a row ----------------------------------------------------------------------------

class TgwDataSummary;
class TgwDataSummaryItem;
class TgwGridGroupRowViewInfo;

// The borders the table's grid lines give a cell: right and bottom by the
// mode, and a right one for the last column even with horizontal lines only.
TgwBorders gwGridCellBorders(TgwGridLines Lines, bool LastColumn);

// A cell of a row that is not a column's data cell: the grid lines are its
// borders.
class TgwGridCellViewInfo : public TgwGridTableCellViewInfo {
  GW_CLASS(TgwGridCellViewInfo, TgwGridTableCellViewInfo)

public:
  using TgwGridTableCellViewInfo::TgwGridTableCellViewInfo;
  TgwCustomGridRowViewInfo* RowViewInfo() const;
  TColor BorderColor(TgwBorder Side) const override;
  Integer BorderWidth(TgwBorder Side) const override;

protected:
  TgwBorders CalculateBorders() const override;
  void GetViewParams(TgwViewParams& Params) override;
};

// The wide cell of a group row: "Caption : value" (the grouping column's
// OnGetDisplayText may change it), right of the expand button.
class TgwGridGroupCellViewInfo : public TgwGridCellViewInfo {
  GW_CLASS(TgwGridGroupCellViewInfo, TgwGridCellViewInfo)

public:
  explicit TgwGridGroupCellViewInfo(TgwGridGroupRowViewInfo* ARowViewInfo);
  TgwGridGroupRowViewInfo* GroupRowViewInfo() const;
  // Office 2003 style: a 2-pixel bottom line in the scheme's colour.
  TColor BorderColor(TgwBorder Side) const override;
  Integer BorderWidth(TgwBorder Side) const override;
  // Under an expanded standard row the bottom line leaves the expand
  // button's column open.
  void BorderBounds(TgwBorder Side, TRect& Rect) override;
  // The open part of the bottom line (empty when none).
  void GetOpenBorderBounds(TRect& Rect);
  TgwCustomGridCellPainterClass PainterClass() const override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  // The view's OnCustomDrawGroupCell.
  bool HasCustomDrawBackground() const override;

protected:
  bool CustomDrawBackground(TgwCanvas* ACanvas) override;
  TgwBorders CalculateBorders() const override;
  TgwAlignmentVert CalculateAlignmentVert() const override;
  void CalculateTextAreaBounds(TRect& Rect) override;
  void GetText(String& S) override;
  void GetViewParams(TgwViewParams& Params) override;
};

// A fixed piece of text in a group row: the begin or end text around the
// summaries, or the separator after one.
class TgwGridGroupRowSpacerViewInfo : public TgwCustomGridViewCellViewInfo {
  GW_CLASS(TgwGridGroupRowSpacerViewInfo, TgwCustomGridViewCellViewInfo)

public:
  TgwGridGroupRowSpacerViewInfo(TgwGridGroupRowViewInfo* ARowViewInfo, const String& AText);
  TgwGridGroupRowViewInfo* GroupRowViewInfo() const { return FRowViewInfo; }
  void SetSpacerText(const String& Value);
  const String& SpacerText() const { return FSpacerText; }
  // The text's width on the row's font (0 for no text).
  Integer SpacerWidth();
  TgwCanvas* Canvas() const override;
  TgwCustomGridHitTestClass HitTestClass() const override { return {}; }
  bool HasBackground() const override { return false; }
  void TextBounds(TRect& Rect) override { Rect = TextAreaBounds(); }

protected:
  TgwAlignmentVert CalculateAlignmentVert() const override;
  void GetText(String& S) override { S = FSpacerText; }
  void GetViewParams(TgwViewParams& Params) override;

private:
  TgwGridGroupRowViewInfo* FRowViewInfo;
  String FSpacerText;
};

// One group summary value of a group row, with the separator after it. The
// value is formatted when the cell is made; an exception the formatting
// raises is kept and handed to the application's handler each time the
// cell is painted, which then shows no text.
class TgwGridGroupSummaryCellViewInfo : public TgwCustomGridViewCellViewInfo {
  GW_CLASS(TgwGridGroupSummaryCellViewInfo, TgwCustomGridViewCellViewInfo)

public:
  TgwGridGroupSummaryCellViewInfo(TgwGridGroupRowViewInfo* ARowViewInfo,
                                  TgwDataSummaryItem* ASummaryItem, const Variant& AValue);
  ~TgwGridGroupSummaryCellViewInfo() override;

  TgwGridGroupRowViewInfo* GroupRowViewInfo() const { return FRowViewInfo; }
  TgwDataSummaryItem* SummaryItem() const { return FSummaryItem; }
  const Variant& Value() const { return FValue; }
  // The column the summary item is bound to; nil for none.
  TgwGridColumn* Column() const;
  bool IsLast() const { return FIsLast; }
  // The last cell of its group of cells has no separator.
  void SetIsLast(bool Value);
  TgwGridGroupRowSpacerViewInfo* SeparatorViewInfo() const { return FSeparator.get(); }
  // The formatted text and the separator.
  Integer NeededWidth();
  bool FormatFailed() const { return FFormatError != nullptr; }
  // Hands the kept formatting error to the application's handler.
  void ReportFormatError();

  TgwCanvas* Canvas() const override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  void InitHitTest(TgwCustomGridHitTest* HitTest) override;
  TgwCustomGridCellPainterClass PainterClass() const override;
  bool HasBackground() const override { return false; }
  void TextBounds(TRect& Rect) override { Rect = TextAreaBounds(); }
  void Offset(Integer DX, Integer DY) override;
  // The column's OnCustomDrawGroupSummaryCell, then the view's.
  bool HasCustomDrawBackground() const override;

protected:
  bool CustomDrawBackground(TgwCanvas* ACanvas) override;
  TAlignment CalculateAlignmentHorz() const override;
  TgwAlignmentVert CalculateAlignmentVert() const override;
  void CalculateTextAreaBounds(TRect& Rect) override;
  void GetText(String& S) override { S = FFormattedText; }
  void GetViewParams(TgwViewParams& Params) override;
  void AfterBoundsSet() override;

private:
  TgwGridGroupRowViewInfo* FRowViewInfo;
  TgwDataSummaryItem* FSummaryItem;
  Variant FValue;
  String FFormattedText;
  std::exception_ptr FFormatError;
  bool FIsLast = false;
  std::unique_ptr<TgwGridGroupRowSpacerViewInfo> FSeparator;
};

// A group row: the group cell over the row right of its indent, then the
// group summaries of its level, after the text (gslStandard) or under the
// columns they are bound to; in the Office 2003 style twice as high, the
// text at the bottom, a thick bottom line and no row separator.
class TgwGridGroupRowViewInfo : public TgwCustomGridRowViewInfo {
  GW_CLASS(TgwGridGroupRowViewInfo, TgwCustomGridRowViewInfo)

public:
  TgwGridGroupRowViewInfo(TgwCustomGridRecordsViewInfo* ARecordsViewInfo,
                          TgwCustomGridRecord* ARecord);
  ~TgwGridGroupRowViewInfo() override;

  TgwGridGroupRow* GroupRow() const;
  TgwGridGroupCellViewInfo* GroupCellViewInfo() const { return FGroupCell.get(); }
  Integer SummaryCellCount() const { return Integer(FSummaryCells.size()); }
  TgwGridGroupSummaryCellViewInfo* SummaryCells(Integer Index) const {
    return FSummaryCells.at(size_t(Index)).get();
  }
  // Nil while the summaries after the text are not shown.
  TgwGridGroupRowSpacerViewInfo* BeginSpacer() const { return FBeginSpacer.get(); }
  TgwGridGroupRowSpacerViewInfo* EndSpacer() const { return FEndSpacer.get(); }
  bool IsOffice11Style() const;
  TgwGridGroupSummaryLayout SummaryLayout() const;
  // Summaries without a column always stand after the text; with
  // gslStandard every one does.
  bool ShowsInRowSummaries() const;
  // The text alignment of a column's summaries when they share its width.
  virtual TAlignment ColumnSummaryAlignment(TgwGridColumn* Column) const;
  // The group row colours (the selection's while the row is drawn selected).
  void GetGroupParams(TgwViewParams& Params);
  // Where a column's cells stand in this row: its header's extent, the
  // first column's without the level indent.
  void GetColumnCellsBounds(TgwCustomGridTableItem* Column, Integer& Left, Integer& Right) const;
  // The width the summaries aligned under Column need whole (0 without).
  Integer BestFitWidthOf(TgwGridColumn* Column);

  void ApplyUserHeight(Integer Value) override;
  bool HasSeparator() const override { return !IsOffice11Style(); }
  void GetSeparatorBounds(TRect& Rect) const override;
  TgwCustomGridHitTest* GetHitTest(const TPoint& P) override;
  TgwCustomGridCellPainterClass PainterClass() const override;
  void Offset(Integer DX, Integer DY) override;

protected:
  void CalculateExpandButtonBounds(TRect& Rect) override;
  void GetExpandButtonHitBounds(TRect& Rect) const override { Rect = ExpandButtonBounds(); }
  Integer CalculateRecordHeight() override;
  void GetText(String& S) override;
  void AfterBoundsSet() override;

private:
  TgwDataSummary* DataControllerSummary() const;
  void MakeSummaryCells();
  void LayoutSummaries();
  // Left to right in Area; with Distribute the cells share its width.
  void PlaceCells(const std::vector<TgwGridGroupSummaryCellViewInfo*>& Cells, const TRect& Area,
                  bool Distribute, TAlignment Alignment);

  std::unique_ptr<TgwGridGroupCellViewInfo> FGroupCell;
  std::vector<std::unique_ptr<TgwGridGroupSummaryCellViewInfo>> FSummaryCells;
  std::unique_ptr<TgwGridGroupRowSpacerViewInfo> FBeginSpacer;
  std::unique_ptr<TgwGridGroupRowSpacerViewInfo> FEndSpacer;
};

// --- Painters ---------------------------------------------------------------------------------

// Every row: the filter row and the new-item row first, then the others.
class TgwGridRowsPainter : public TgwCustomGridRecordsPainter {
  GW_CLASS(TgwGridRowsPainter, TgwCustomGridRecordsPainter)

public:
  using TgwCustomGridRecordsPainter::TgwCustomGridRecordsPainter;
  void Paint() override;
};

// The level indent left of a row in its group's colour: what the rows
// leave open under an expanded group.
class TgwCustomGridRowPainter : public TgwCustomGridRecordPainter {
  GW_CLASS(TgwCustomGridRowPainter, TgwCustomGridRecordPainter)

public:
  using TgwCustomGridRecordPainter::TgwCustomGridRecordPainter;
  TgwCustomGridRowViewInfo* RowViewInfo() const;

protected:
  void Paint() override;
  // The group footers under the row, before the row.
  virtual void DrawFooters();
  virtual void DrawIndent();
  // A level's column: its inner area in the group colour, and below it the
  // grid line's piece when the level's group closes with this row.
  void DrawIndentPart(const TRect& Rect, Integer Level, bool Closes);
  void DrawBackground() override;
};

// The group cell, the begin text, every summary with its separator and
// the end text, then the expand button over the cell. A summary whose text
// failed hands its error to the application's handler at each paint.
class TgwGridGroupRowPainter : public TgwCustomGridRowPainter {
  GW_CLASS(TgwGridGroupRowPainter, TgwCustomGridRowPainter)

public:
  using TgwCustomGridRowPainter::TgwCustomGridRowPainter;

protected:
  bool ExpandButtonAfterContent() const override { return true; }
  void DrawCells() override;
  // The cells cover the row right of the indent.
  void DrawContent() override { DrawIndent(); }
};

// A data row's cells, then its preview.
class TgwGridDataRowPainter : public TgwCustomGridRowPainter {
  GW_CLASS(TgwGridDataRowPainter, TgwCustomGridRowPainter)

public:
  using TgwCustomGridRowPainter::TgwCustomGridRowPainter;

protected:
  void DrawCells() override;
};

// The new-item and filter rows: one background and the centred information
// text while it shows, else the cells; the separator drawn like a header.
class TgwGridNewItemRowPainter : public TgwCustomGridRowPainter {
  GW_CLASS(TgwGridNewItemRowPainter, TgwCustomGridRowPainter)

public:
  using TgwCustomGridRowPainter::TgwCustomGridRowPainter;

protected:
  void DrawCells() override;
  void DrawContent() override;
  virtual void DrawSeparator();
  virtual void DrawInfoText();
};

// Fills the open part of an expanded row's bottom line in the group colour.
class TgwGridGroupCellPainter : public TgwCustomGridCellPainter {
  GW_CLASS(TgwGridGroupCellPainter, TgwCustomGridCellPainter)

public:
  using TgwCustomGridCellPainter::TgwCustomGridCellPainter;

protected:
  void DrawBorders() override;
};

// The summary's text, then its separator.
class TgwGridGroupSummaryCellPainter : public TgwCustomGridCellPainter {
  GW_CLASS(TgwGridGroupSummaryCellPainter, TgwCustomGridCellPainter)

public:
  using TgwCustomGridCellPainter::TgwCustomGridCellPainter;

protected:
  void DrawContent() override;
};