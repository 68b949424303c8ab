#pragma once
// The table view: rows and columns over the grid's unbound data controller.
// Its option objects, its columns, the row kinds its view data hands out
// (data, new-item, filter, master and group rows), and the hit tests of its
// parts with their cursors.

#include "data/gwDataSummary.h"
#include "editors/gwLookupGrid.h"
#include "grid/gwGridCustomTablePainters.h"
#include "grid/gwGridCustomTableView.h"
#include "grid/gwGridCustomTableViewInfo.h"
#include "grid/gwGridTableStyles.h"

class TgwDataSummaryItem;
class TgwGridColumn;
class TgwGridFooterViewInfo;
class TgwGridGroupByBoxViewInfo;
class TgwGridHeaderViewInfo;
class TgwGridIndicatorRowItemViewInfo;
class TgwGridIndicatorViewInfo;
class TgwGridRowFootersViewInfo;
class TgwGridRowsViewInfo;
class TgwGridTableView;
class TgwGridTableViewInfo;
class TgwGridViewData;

GW_ENUM(TgwGridGroupRowStyle, grsStandard, grsOffice11);
// Where a group row shows its summaries: all after its text, or those bound
// to a column under that column (sharing its width with ...Distribute).
GW_ENUM(TgwGridGroupSummaryLayout, gslStandard, gslAlignWithColumns,
        gslAlignWithColumnsAndDistribute);
GW_ENUM(TgwGridGroupFootersMode, gfInvisible, gfVisibleWhenExpanded, gfAlwaysVisible);
GW_ENUM(TgwGridFilterRowApplyChangesMode, fracOnCellExit, fracImmediately);
GW_ENUM(TgwGridPreviewPlace, ppBottom, ppTop);

// --- Options ----------------------------------------------------------------------------------

// What the filter row and the new-item row share: an info text, a separator
// under the row and whether the row is shown at all.
class TgwGridSpecialRowOptions : public TgwCustomGridOptions {
  GW_CLASS(TgwGridSpecialRowOptions, TgwCustomGridOptions)

public:
  explicit TgwGridSpecialRowOptions(TgwCustomGridView* AGridView);
  void Assign(TPersistent* Source) override;

  // The class's own text until one is assigned.
  String InfoText() const;
  void SetInfoText(const String& Value);
  bool IsInfoTextStored() const { return FInfoTextAssigned; }
  TColor SeparatorColor() const { return FSeparatorColor; }
  void SetSeparatorColor(TColor Value);
  // clDefault reads the painter's header colour.
  TColor EffectiveSeparatorColor() const;
  Integer SeparatorWidth() const { return FSeparatorWidth; }
  // Below 2 stores 2.
  void SetSeparatorWidth(Integer Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

protected:
  virtual String DefaultInfoText() const = 0;
  // The row appears or goes.
  virtual void VisibilityChanged() = 0;
  TgwGridTableView* TableView() const;

private:
  String FInfoText;
  bool FInfoTextAssigned = false;
  TColor FSeparatorColor = clDefault;
  Integer FSeparatorWidth = 6;
  bool FVisible = false;
};

class TgwGridFilterRowOptions : public TgwGridSpecialRowOptions {
  GW_CLASS(TgwGridFilterRowOptions, TgwGridSpecialRowOptions)

public:
  using TgwGridSpecialRowOptions::TgwGridSpecialRowOptions;
  void Assign(TPersistent* Source) override;
  TgwGridFilterRowApplyChangesMode ApplyChanges() const { return FApplyChanges; }
  void SetApplyChanges(TgwGridFilterRowApplyChangesMode Value);

protected:
  String DefaultInfoText() const override;
  void VisibilityChanged() override;

private:
  TgwGridFilterRowApplyChangesMode FApplyChanges = fracOnCellExit;
};

class TgwGridNewItemRowOptions : public TgwGridSpecialRowOptions {
  GW_CLASS(TgwGridNewItemRowOptions, TgwGridSpecialRowOptions)

public:
  using TgwGridSpecialRowOptions::TgwGridSpecialRowOptions;

protected:
  String DefaultInfoText() const override;
  void VisibilityChanged() override;
};

class TgwGridTableOptionsBehavior : public TgwCustomGridTableOptionsBehavior {
  GW_CLASS(TgwGridTableOptionsBehavior, TgwCustomGridTableOptionsBehavior)

public:
  using TgwCustomGridTableOptionsBehavior::TgwCustomGridTableOptionsBehavior;
  void Assign(TPersistent* Source) override;
  bool ColumnHeaderHints() const { return FColumnHeaderHints; }
  void SetColumnHeaderHints(bool Value);
  bool CopyPreviewToClipboard() const { return FCopyPreviewToClipboard; }
  void SetCopyPreviewToClipboard(bool Value);
  bool ExpandMasterRowOnDblClick() const { return FExpandMasterRowOnDblClick; }
  void SetExpandMasterRowOnDblClick(bool Value);

private:
  void SetFlag(bool& Field, bool Value);

  bool FColumnHeaderHints = true;
  bool FCopyPreviewToClipboard = true;
  bool FExpandMasterRowOnDblClick = true;
};

class TgwGridTableOptionsCustomize : public TgwCustomGridTableOptionsCustomize {
  GW_CLASS(TgwGridTableOptionsCustomize, TgwCustomGridTableOptionsCustomize)

public:
  using TgwCustomGridTableOptionsCustomize::TgwCustomGridTableOptionsCustomize;
  void Assign(TPersistent* Source) override;

  // The item options under column names.
  bool ColumnFiltering() const { return ItemFiltering(); }
  void SetColumnFiltering(bool Value) { SetItemFiltering(Value); }
  bool ColumnGrouping() const { return ItemGrouping(); }
  void SetColumnGrouping(bool Value) { SetItemGrouping(Value); }
  bool ColumnHiding() const { return ItemHiding(); }
  void SetColumnHiding(bool Value) { SetItemHiding(Value); }
  bool ColumnMoving() const { return ItemMoving(); }
  void SetColumnMoving(bool Value) { SetItemMoving(Value); }
  bool ColumnSorting() const { return ItemSorting(); }
  void SetColumnSorting(bool Value) { SetItemSorting(Value); }
  bool ColumnsQuickCustomization() const { return ItemsQuickCustomization(); }
  void SetColumnsQuickCustomization(bool Value) { SetItemsQuickCustomization(Value); }
  Integer ColumnsQuickCustomizationMaxDropDownCount() const {
    return ItemsQuickCustomizationMaxDropDownCount();
  }
  void SetColumnsQuickCustomizationMaxDropDownCount(Integer Value) {
    SetItemsQuickCustomizationMaxDropDownCount(Value);
  }
  TgwGridQuickCustomizationReordering ColumnsQuickCustomizationReordering() const {
    return ItemsQuickCustomizationReordering();
  }
  void SetColumnsQuickCustomizationReordering(TgwGridQuickCustomizationReordering Value) {
    SetItemsQuickCustomizationReordering(Value);
  }

  bool ColumnHidingOnGrouping() const { return FColumnHidingOnGrouping; }
  void SetColumnHidingOnGrouping(bool Value);
  bool ColumnHorzSizing() const { return FColumnHorzSizing; }
  void SetColumnHorzSizing(bool Value);
  // The user may drag a data row's bottom edge.
  bool DataRowSizing() const { return FDataRowSizing; }
  void SetDataRowSizing(bool Value);
  // A change ungroups every column and clears the sorting.
  bool GroupBySorting() const { return FGroupBySorting; }
  void SetGroupBySorting(bool Value);
  bool GroupRowSizing() const { return FGroupRowSizing; }
  void SetGroupRowSizing(bool Value);

private:
  void SetFlag(bool& Field, bool Value, TgwGridChangeKind Kind);

  bool FColumnHidingOnGrouping = true;
  bool FColumnHorzSizing = true;
  bool FDataRowSizing = false;
  bool FGroupBySorting = false;
  bool FGroupRowSizing = false;
};

// Cell multi-selection: on, it keeps CellSelect and MultiSelect on and
// InvertSelect off.
class TgwGridTableOptionsSelection : public TgwCustomGridTableOptionsSelection {
  GW_CLASS(TgwGridTableOptionsSelection, TgwCustomGridTableOptionsSelection)

public:
  using TgwCustomGridTableOptionsSelection::TgwCustomGridTableOptionsSelection;
  void Assign(TPersistent* Source) override;
  bool CellMultiSelect() const { return FCellMultiSelect; }
  void SetCellMultiSelect(bool Value);
  void SetCellSelect(bool Value) override;
  void SetInvertSelect(bool Value) override;
  void SetMultiSelect(bool Value) override;

private:
  bool FCellMultiSelect = false;
};

// The table's layout settings that the row layout reads.
class TgwGridTableOptionsView : public TgwCustomGridTableOptionsView {
  GW_CLASS(TgwGridTableOptionsView, TgwCustomGridTableOptionsView)

public:
  using TgwCustomGridTableOptionsView::TgwCustomGridTableOptionsView;
  void Assign(TPersistent* Source) override;

  bool ColumnAutoWidth() const { return FColumnAutoWidth; }
  void SetColumnAutoWidth(bool Value);
  // Negative stores 0; a positive height below the view's smallest data
  // row is raised to it.
  Integer DataRowHeight() const { return FDataRowHeight; }
  void SetDataRowHeight(Integer Value);
  bool ExpandButtonsForEmptyDetails() const { return FExpandButtonsForEmptyDetails; }
  void SetExpandButtonsForEmptyDetails(bool Value);
  bool Footer() const { return FFooter; }
  void SetFooter(bool Value);
  bool FooterAutoHeight() const { return FFooterAutoHeight; }
  void SetFooterAutoHeight(bool Value);
  // A column's further footer summaries stand in further rows of cells.
  bool FooterMultiSummaries() const { return FFooterMultiSummaries; }
  void SetFooterMultiSummaries(bool Value);
  TColor GridLineColor() const { return FGridLineColor; }
  void SetGridLineColor(TColor Value);
  TgwGridLines GridLines() const { return FGridLines; }
  void SetGridLines(TgwGridLines Value);
  bool GroupByBox() const { return FGroupByBox; }
  void SetGroupByBox(bool Value);
  bool GroupFooterMultiSummaries() const { return FGroupFooterMultiSummaries; }
  void SetGroupFooterMultiSummaries(bool Value);
  TgwGridGroupFootersMode GroupFooters() const { return FGroupFooters; }
  void SetGroupFooters(TgwGridGroupFootersMode Value);
  // The mode before the last change (gfVisibleWhenExpanded at first).
  TgwGridGroupFootersMode PrevGroupFooters() const { return FPrevGroupFooters; }
  // Negative stores 0; a positive height below the view's smallest group
  // row is raised to it.
  Integer GroupRowHeight() const { return FGroupRowHeight; }
  void SetGroupRowHeight(Integer Value);
  TgwGridGroupRowStyle GroupRowStyle() const { return FGroupRowStyle; }
  void SetGroupRowStyle(TgwGridGroupRowStyle Value);
  TgwGridGroupSummaryLayout GroupSummaryLayout() const { return FGroupSummaryLayout; }
  void SetGroupSummaryLayout(TgwGridGroupSummaryLayout Value);
  bool Header() const { return FHeader; }
  void SetHeader(bool Value);
  // The items' caption options under header names.
  bool HeaderAutoHeight() const { return ItemCaptionAutoHeight(); }
  void SetHeaderAutoHeight(bool Value) { SetItemCaptionAutoHeight(Value); }
  bool HeaderEndEllipsis() const { return ItemCaptionEndEllipsis(); }
  void SetHeaderEndEllipsis(bool Value) { SetItemCaptionEndEllipsis(Value); }
  TgwGridShowItemFilterButtons ShowColumnFilterButtons() const { return ShowItemFilterButtons(); }
  void SetShowColumnFilterButtons(TgwGridShowItemFilterButtons Value) {
    SetShowItemFilterButtons(Value);
  }
  // Negative stores 0.
  Integer HeaderHeight() const { return FHeaderHeight; }
  void SetHeaderHeight(Integer Value);
  bool Indicator() const { return FIndicator; }
  void SetIndicator(bool Value);
  // Negative stores 0.
  Integer IndicatorWidth() const { return FIndicatorWidth; }
  void SetIndicatorWidth(Integer Value);
  TColor RowSeparatorColor() const { return FRowSeparatorColor; }
  void SetRowSeparatorColor(TColor Value);
  // Negative stores 0.
  Integer RowSeparatorWidth() const { return FRowSeparatorWidth; }
  void SetRowSeparatorWidth(Integer Value);

  // The new-item row's settings under the names old form descriptions
  // used; read, never written.
  bool NewItemRowVisible() const;
  void SetNewItemRowVisible(bool Value);
  String NewItemRowInfoText() const;
  void SetNewItemRowInfoText(const String& Value);
  TColor NewItemRowSeparatorColor() const;
  void SetNewItemRowSeparatorColor(TColor Value);
  Integer NewItemRowSeparatorWidth() const;
  void SetNewItemRowSeparatorWidth(Integer Value);

private:
  template <class T> void Store(T& Field, T Value, TgwGridChangeKind Kind);
  TgwGridTableView* TableView() const;
  Integer SmallestHeight(bool GroupRows) const;

  bool FColumnAutoWidth = false;
  Integer FDataRowHeight = 0;
  bool FExpandButtonsForEmptyDetails = true;
  bool FFooter = false;
  bool FFooterAutoHeight = false;
  bool FFooterMultiSummaries = false;
  TColor FGridLineColor = clDefault;
  TgwGridLines FGridLines = glBoth;
  bool FGroupByBox = true;
  bool FGroupFooterMultiSummaries = false;
  TgwGridGroupFootersMode FGroupFooters = gfInvisible;
  TgwGridGroupFootersMode FPrevGroupFooters = gfVisibleWhenExpanded;
  Integer FGroupRowHeight = 0;
  TgwGridGroupRowStyle FGroupRowStyle = grsStandard;
  TgwGridGroupSummaryLayout FGroupSummaryLayout = gslStandard;
  bool FHeader = true;
  Integer FHeaderHeight = 0;
  bool FIndicator = false;
  Integer FIndicatorWidth = 12;
  TColor FRowSeparatorColor = clDefault;
  Integer FRowSeparatorWidth = 0;
};

// The preview line: one column's text under (or above) each data row.
class TgwGridPreview : public TgwCustomGridOptions {
  GW_CLASS(TgwGridPreview, TgwCustomGridOptions)

public:
  using TgwCustomGridOptions::TgwCustomGridOptions;
  void Assign(TPersistent* Source) override;
  TgwGridTableView* TableView() const;

  bool AutoHeight() const { return FAutoHeight; }
  void SetAutoHeight(bool Value);
  TgwGridColumn* Column() const { return FColumn; }
  // A column of another view is taken as nil; the old and the new column
  // leave and join the header.
  void SetColumn(TgwGridColumn* Value);
  // Negative stores 0.
  Integer LeftIndent() const { return FLeftIndent; }
  void SetLeftIndent(Integer Value);
  // Negative stores 0.
  Integer MaxLineCount() const { return FMaxLineCount; }
  void SetMaxLineCount(Integer Value);
  TgwGridPreviewPlace Place() const { return FPlace; }
  void SetPlace(TgwGridPreviewPlace Value);
  // Negative stores 0.
  Integer RightIndent() const { return FRightIndent; }
  void SetRightIndent(Integer Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

private:
  friend class TgwGridTableView;
  template <class T> void Store(T& Field, T Value);
  // The view let the column go.
  void ForgetColumn() { FColumn = nullptr; }

  bool FAutoHeight = true;
  TgwGridColumn* FColumn = nullptr;
  Integer FLeftIndent = 20;
  Integer FMaxLineCount = 3;
  TgwGridPreviewPlace FPlace = ppBottom;
  Integer FRightIndent = 5;
  bool FVisible = false;
};

// Bitmaps of the table's parts after the table-like ones, each backed by
// its part's style: Footer 3, Header 4, Group 5, GroupByBox 6, Indicator 7,
// Preview 8.
class TgwGridTableBackgroundBitmaps : public TgwCustomGridTableBackgroundBitmaps {
  GW_CLASS(TgwGridTableBackgroundBitmaps, TgwCustomGridTableBackgroundBitmaps)

public:
  using TgwCustomGridTableBackgroundBitmaps::TgwCustomGridTableBackgroundBitmaps;
  void Assign(TPersistent* Source) override;
  Integer StyleIndexOf(Integer Index) const override;

  TBitmap* Footer() { return Bitmap(3); }
  void SetFooter(TBitmap* Value) { SetBitmap(3, Value); }
  TBitmap* Header() { return Bitmap(4); }
  void SetHeader(TBitmap* Value) { SetBitmap(4, Value); }
  TBitmap* Group() { return Bitmap(5); }
  void SetGroup(TBitmap* Value) { SetBitmap(5, Value); }
  TBitmap* GroupByBox() { return Bitmap(6); }
  void SetGroupByBox(TBitmap* Value) { SetBitmap(6, Value); }
  TBitmap* Indicator() { return Bitmap(7); }
  void SetIndicator(TBitmap* Value) { SetBitmap(7, Value); }
  TBitmap* Preview() { return Bitmap(8); }
  void SetPreview(TBitmap* Value) { SetBitmap(8, Value); }
};

// --- Columns and the view ---------------------------------------------------------------------

// A column's summaries, read from and written into the data controller's
// summary items of the column (it stores nothing itself): the footer, the
// default group summaries in the group footers and in the group rows.
class TgwGridColumnSummary : public TPersistent {
  GW_CLASS(TgwGridColumnSummary, TPersistent)

public:
  explicit TgwGridColumnSummary(TgwGridColumn* AColumn) : FColumn(AColumn) {}
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() const override;

  TgwSummaryKind FooterKind() const { return ReadKind(Footer); }
  void SetFooterKind(TgwSummaryKind Value) { WriteKind(Footer, Value); }
  String FooterFormat() const { return ReadFormat(Footer); }
  void SetFooterFormat(const String& Value) { WriteFormat(Footer, Value); }
  TgwSummaryKind GroupFooterKind() const { return ReadKind(GroupFooter); }
  void SetGroupFooterKind(TgwSummaryKind Value) { WriteKind(GroupFooter, Value); }
  String GroupFooterFormat() const { return ReadFormat(GroupFooter); }
  void SetGroupFooterFormat(const String& Value) { WriteFormat(GroupFooter, Value); }
  TgwSummaryKind GroupKind() const { return ReadKind(Group); }
  void SetGroupKind(TgwSummaryKind Value) { WriteKind(Group, Value); }
  String GroupFormat() const { return ReadFormat(Group); }
  void SetGroupFormat(const String& Value) { WriteFormat(Group, Value); }
  bool SortByGroupFooterSummary() const { return ReadSorted(GroupFooter); }
  void SetSortByGroupFooterSummary(bool Value) { WriteSorted(GroupFooter, Value); }
  bool SortByGroupSummary() const { return ReadSorted(Group); }
  void SetSortByGroupSummary(bool Value) { WriteSorted(Group, Value); }

private:
  // The footer's items, the default group items in group footers, the
  // default group items in group rows.
  enum TPlace { Footer, GroupFooter, Group };
  TgwDataSummaryItems* ItemsOf(TPlace Place) const;
  static TgwSummaryPosition PositionOf(TPlace Place) { return Place == Group ? spGroup : spFooter; }
  TgwSummaryKind ReadKind(TPlace Place) const;
  void WriteKind(TPlace Place, TgwSummaryKind Value);
  String ReadFormat(TPlace Place) const;
  void WriteFormat(TPlace Place, const String& Value);
  bool ReadSorted(TPlace Place) const;
  void WriteSorted(TPlace Place, bool Value);

  TgwGridColumn* FColumn;
};

using TgwGridColumnEvent = TEvent<void(TgwGridTableView* Sender, TgwGridColumn* AColumn)>;
// A header or footer cell drawn by the application; ADone skips the own drawing.
using TgwGridColumnCustomDrawHeaderEvent =
    TEvent<void(TgwGridTableView* Sender, TgwCanvas* ACanvas, TgwCustomGridCellViewInfo* AViewInfo,
                bool& ADone)>;
using TgwGridTableCellCustomDrawEvent =
    TEvent<void(TgwGridTableView* Sender, TgwCanvas* ACanvas, TgwCustomGridCellViewInfo* AViewInfo,
                bool& ADone)>;
using TgwGridIndicatorCellCustomDrawEvent =
    TEvent<void(TgwGridTableView* Sender, TgwCanvas* ACanvas, TgwCustomGridCellViewInfo* AViewInfo,
                bool& ADone)>;
using TgwGridGroupSummaryCellCustomDrawEvent = TEvent<void(
    TObject* Sender, TgwCanvas* ACanvas, TgwCustomGridRecord* ARow, TgwGridColumn* AColumn,
    TgwDataSummaryItem* ASummaryItem, TgwCustomGridCellViewInfo* AViewInfo, bool& ADone)>;
using TgwGridColumnCompareRowValuesEvent = TEvent<void(
    TgwGridColumn* Sender, TgwCustomGridRecord* ARow1, TgwCustomEditProperties* AProperties1,
    const Variant& AValue1, TgwCustomGridRecord* ARow2, TgwCustomEditProperties* AProperties2,
    const Variant& AValue2, bool& AAreEqual)>;
using TgwGridColumnCompareValuesEvent = TEvent<void(
    TgwGridColumn* Sender, TgwCustomEditProperties* AProperties1, const Variant& AValue1,
    TgwCustomEditProperties* AProperties2, const Variant& AValue2, bool& AAreEqual)>;

class TgwGridColumnOptions : public TgwCustomGridTableItemOptions {
  GW_CLASS(TgwGridColumnOptions, TgwCustomGridTableItemOptions)

public:
  using TgwCustomGridTableItemOptions::TgwCustomGridTableItemOptions;
  void Assign(TPersistent* Source) override;
  // Equal neighbouring cells show as one, where the view allows it.
  bool CellMerging() const { return FCellMerging; }
  void SetCellMerging(bool Value);
  bool GroupFooters() const { return FGroupFooters; }
  void SetGroupFooters(bool Value);
  bool HorzSizing() const { return FHorzSizing; }
  void SetHorzSizing(bool Value);

private:
  bool FCellMerging = false;
  bool FGroupFooters = true;
  bool FHorzSizing = true;
};

class TgwGridColumn : public TgwCustomGridTableItem {
  GW_CLASS(TgwGridColumn, TgwCustomGridTableItem)

public:
  explicit TgwGridColumn(TComponent* AOwner);
  ~TgwGridColumn() override;
  void Assign(TPersistent* Source) override;
  TgwGridTableView* GridView() const;
  TgwGridColumnOptions* Options() const;
  void SetOptions(TgwGridColumnOptions* Value);

  // Until assigned, the footer and group summary alignments follow the
  // editor's alignment, and are not stored.
  TAlignment FooterAlignmentHorz() const;
  void SetFooterAlignmentHorz(TAlignment Value);
  bool IsFooterAlignmentHorzStored() const;
  TAlignment GroupSummaryAlignment() const;
  void SetGroupSummaryAlignment(TAlignment Value);
  bool IsGroupSummaryAlignmentStored() const;
  TAlignment HeaderAlignmentHorz() const { return FHeaderAlignmentHorz; }
  void SetHeaderAlignmentHorz(TAlignment Value);
  TgwAlignmentVert HeaderAlignmentVert() const { return FHeaderAlignmentVert; }
  void SetHeaderAlignmentVert(TgwAlignmentVert Value);
  // Shown in the header beside the caption; assigning copies the bitmap.
  TBitmap* HeaderGlyph() const { return FHeaderGlyph.get(); }
  void SetHeaderGlyph(TBitmap* Value);
  TAlignment HeaderGlyphAlignmentHorz() const { return FHeaderGlyphAlignmentHorz; }
  void SetHeaderGlyphAlignmentHorz(TAlignment Value);
  TgwAlignmentVert HeaderGlyphAlignmentVert() const { return FHeaderGlyphAlignmentVert; }
  void SetHeaderGlyphAlignmentVert(TgwAlignmentVert Value);
  // The editor's horizontal alignment for display (left without one).
  TAlignment CellAlignmentHorz() const;

  // Merging needs the column's option and the view's permission.
  bool CanCellMerging() const;
  bool CanHorzSize() const override;
  bool IsSizingDisabled() const override { return !Options()->HorzSizing(); }
  // While a column's width is forced it keeps its width, and so do the
  // columns left of it unless it is the last.
  bool HasFixedWidth() const override;
  // Under automatic width the shown widths become the columns' widths
  // first, and again after the change.
  void ForceWidth(Integer Value) override;
  // With ColumnAutoWidth, every column's Width := the width its cells show.
  virtual void FixAutoWidths();
  // The widest of the cells, the header, the footer, the group footers and
  // the group summaries under the column, with the cells' grid lines.
  Integer MeasureBestFitWidth() override;
  // The view's column-size event when the user sized the column.
  void NotifyWidthChanged(bool ByUser) override;
  bool HidesOnGrouping() const;
  bool ShowsGroupFooter() const { return Options()->GroupFooters(); }
  bool IsLeftmost() const { return VisibleIndex() == 0; }
  bool IsRightmost() const;

  // Whether two merged cells' values count as equal: AreEqual, as the
  // column's handlers change it (values first, then rows).
  bool CompareValuesForCellMerging(TgwCustomGridRecord* ARow1,
                                   TgwCustomEditProperties* AProperties1, const Variant& AValue1,
                                   TgwCustomGridRecord* ARow2,
                                   TgwCustomEditProperties* AProperties2, const Variant& AValue2,
                                   bool AreEqual);
  // The column's handler, then the view's; answers whether one drew.
  bool DoCustomDrawHeader(TgwCanvas* ACanvas, TgwCustomGridCellViewInfo* AViewInfo);
  bool DoCustomDrawFooterCell(TgwCanvas* ACanvas, TgwCustomGridCellViewInfo* AViewInfo);
  bool DoCustomDrawGroupSummaryCell(TgwCanvas* ACanvas, TgwCustomGridRecord* ARow,
                                    TgwDataSummaryItem* ASummaryItem,
                                    TgwCustomGridCellViewInfo* AViewInfo);
  // OnHeaderClick, then the view's OnColumnHeaderClick.
  void DoHeaderClick();

  // The filter row's value of the column as its editor shows it, and a
  // value typed there written as the column's condition. Applied while
  // typing (fracImmediately) into an editor that compares with LIKE, the
  // condition ends in the percent wildcard, which the editor does not show.
  void FilterRowEditValue(Variant& Value) const;
  void StoreFilterRowEditValue(const Variant& Value);
  // In the filter row: shown and filtering; elsewhere the item's rule.
  bool CanFocusInRecord(TgwCustomGridRecord* Record) const override;

  GW_EVENT_PROPERTY(TgwGridColumnCompareRowValuesEvent, OnCompareRowValuesForCellMerging)
  GW_EVENT_PROPERTY(TgwGridColumnCompareValuesEvent, OnCompareValuesForCellMerging)
  GW_EVENT_PROPERTY(TgwGridColumnCustomDrawHeaderEvent, OnCustomDrawFooterCell)
  GW_EVENT_PROPERTY(TgwGridColumnCustomDrawHeaderEvent, OnCustomDrawHeader)
  GW_EVENT_PROPERTY(TgwGridGroupSummaryCellCustomDrawEvent, OnCustomDrawGroupSummaryCell)
  GW_EVENT_PROPERTY(TNotifyEvent, OnHeaderClick)
  TgwGridColumnSummary* Summary() const { return FSummary.get(); }
  // Copies Value's summaries.
  void SetSummary(TgwGridColumnSummary* Value);
  TgwGridColumnStyles* Styles() const { return FStyles.get(); }
  void SetStyles(TgwGridColumnStyles* Value);

  // In cell multi-selection the column's cells of the selected rows are
  // selected; the table controller lists the selected columns.
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value);

  // The view's preview column is never shown as a column.
  bool IsPreviewColumn() const;
  bool Visible() const { return TgwCustomGridTableItem::Visible() && !IsPreviewColumn(); }
  bool IsShown() const override { return TgwCustomGridTableItem::IsShown() && !IsPreviewColumn(); }

protected:
  TgwCustomGridTableItemOptionsClass OptionsClass() const override;

private:
  void StoreAlignment(TAlignment& Field, bool& Assigned, TAlignment Value);
  bool FilterRowWildcardApplies() const;
  bool IsFilterRowTyping() const;
  void HeaderGlyphChanged(TObject* Sender);

  TgwGridColumnCompareRowValuesEvent FOnCompareRowValuesForCellMerging;
  TgwGridColumnCompareValuesEvent FOnCompareValuesForCellMerging;
  TgwGridColumnCustomDrawHeaderEvent FOnCustomDrawFooterCell;
  TgwGridColumnCustomDrawHeaderEvent FOnCustomDrawHeader;
  TgwGridGroupSummaryCellCustomDrawEvent FOnCustomDrawGroupSummaryCell;
  TNotifyEvent FOnHeaderClick;
  TAlignment FFooterAlignmentHorz = taLeftJustify;
  bool FFooterAlignmentAssigned = false;
  TAlignment FGroupSummaryAlignment = taLeftJustify;
  bool FGroupSummaryAlignmentAssigned = false;
  TAlignment FHeaderAlignmentHorz = taLeftJustify;
  TgwAlignmentVert FHeaderAlignmentVert = vaTop;
  std::unique_ptr<TBitmap> FHeaderGlyph;
  TAlignment FHeaderGlyphAlignmentHorz = taLeftJustify;
  TgwAlignmentVert FHeaderGlyphAlignmentVert = vaCenter;
  std::unique_ptr<TgwGridColumnSummary> FSummary;
  std::unique_ptr<TgwGridColumnStyles> FStyles;
  bool FSelected = false;
};

using TgwGridCellHeightEvent = TEvent<void(TgwGridTableView* Sender, TgwCustomGridRecord* ARecord,
                                           TgwGridColumn* AColumn, Integer& AHeight)>;

// The grid's rows-and-columns view, registered as the view kind "Table".
// Until the table controller comes, the view keeps the one piece of its
// focus the rows need: whether the filter row holds the focus.
class TgwGridTableView : public TgwCustomGridTableView {
  GW_CLASS(TgwGridTableView, TgwCustomGridTableView)

public:
  explicit TgwGridTableView(TComponent* AOwner);
  ~TgwGridTableView() override;

  TgwGridViewData* ViewData() const;
  TgwGridDataController* GridDataController() const;
  void SetGridDataController(TgwGridDataController* Value);
  TgwGridColumn* Columns(Integer Index) const;
  Integer ColumnCount() const { return ItemCount(); }
  TgwGridColumn* CreateColumn();
  TgwGridColumn* GroupedColumns(Integer Level) const;

  TgwGridFilterRowOptions* FilterRow() const { return FFilterRow.get(); }
  void SetFilterRow(TgwGridFilterRowOptions* Value);
  TgwGridNewItemRowOptions* NewItemRow() const { return FNewItemRow.get(); }
  void SetNewItemRow(TgwGridNewItemRowOptions* Value);
  TgwGridPreview* Preview() const { return FPreview.get(); }
  void SetPreview(TgwGridPreview* Value);
  TgwCustomGridTableOptionsData* OptionsData() const {
    return TgwCustomGridTableView::OptionsData();
  }
  void SetOptionsData(TgwCustomGridTableOptionsData* Value);
  TgwGridTableOptionsSelection* OptionsSelection() const;
  void SetOptionsSelection(TgwGridTableOptionsSelection* Value);
  TgwGridTableViewStyles* Styles() const;
  void SetStyles(TgwGridTableViewStyles* Value);
  TgwGridTableBackgroundBitmaps* BackgroundBitmaps() const;
  void SetBackgroundBitmaps(TgwGridTableBackgroundBitmaps* Value);
  TgwGridTableOptionsBehavior* OptionsBehavior() const;
  void SetOptionsBehavior(TgwGridTableOptionsBehavior* Value);
  TgwGridTableOptionsCustomize* OptionsCustomize() const;
  void SetOptionsCustomize(TgwGridTableOptionsCustomize* Value);
  TgwGridTableOptionsView* OptionsView() const;
  void SetOptionsView(TgwGridTableOptionsView* Value);

  // The option, and off whenever the level hides the tabs of empty details.
  bool EffectiveExpandButtonsForEmptyDetails() const;
  // The preview is on and has a column.
  bool IsPreviewShown() const;
  // Columns may merge equal cells: no preview and no row separators.
  virtual bool AllowsCellMerging() const;
  // The options' colours, the look and feel's for clDefault.
  TColor EffectiveGridLineColor() const;
  TColor EffectiveRowSeparatorColor() const;
  bool ShowsFooterMultiSummaries() const { return OptionsView()->FooterMultiSummaries(); }
  bool ShowsGroupFooterMultiSummaries() const { return OptionsView()->GroupFooterMultiSummaries(); }
  // The content font's "Qq" plus 4, plus the horizontal grid line: the
  // default and the smallest data row height.
  Integer DefaultDataRowHeight() const;
  bool RecordHeightDependsOnData() const override;
  // Not in a master view (details follow their keys) nor with merged cells.
  bool WrittenValuesStayInTheirRow() const override;
  bool SettingsKeepWrittenValuesInTheirRow() const override;
  // Not with a closing line under the last row, a preview, group rows or
  // master rows.
  bool AreRecordHeightsEqual() const override;
  bool CanOffsetRecords(Integer Distance) const override;
  // Empty details show no expand button.
  bool HidesEmptyDetailsExpandButtons() const { return !EffectiveExpandButtonsForEmptyDetails(); }
  // Whether a horizontal scroll may move the painted pixels: not while the
  // grid holds its changes, nor in a master view with grouped columns.
  virtual bool CanScrollContentHorizontally() const;
  void DetailDataChanged(TgwCustomGridView* Detail) override;

  // --- Column notices and owner drawing (each Do fires its event when assigned) ---
  // A drag's change of the column's grouping: with -1 the column is shown
  // again when asked and it was shown before grouping; otherwise it is hidden
  // when the view hides grouped columns. False when the column cannot group.
  bool ChangeGroupIndex(TgwGridColumn* AColumn, Integer Value, bool RestoreVisibility);
  virtual void DoColumnHeaderClick(TgwGridColumn* AColumn);
  virtual void DoColumnPosChanged(TgwGridColumn* AColumn);
  virtual void DoColumnSizeChanged(TgwGridColumn* AColumn);
  virtual void DoCustomDrawColumnHeader(TgwCanvas* ACanvas, TgwCustomGridCellViewInfo* AViewInfo,
                                        bool& ADone);
  virtual void DoCustomDrawFooterCell(TgwCanvas* ACanvas, TgwCustomGridCellViewInfo* AViewInfo,
                                      bool& ADone);
  virtual void DoCustomDrawGroupCell(TgwCanvas* ACanvas, TgwCustomGridCellViewInfo* AViewInfo,
                                     bool& ADone);
  virtual void DoCustomDrawGroupSummaryCell(TgwCanvas* ACanvas, TgwCustomGridRecord* ARow,
                                            TgwGridColumn* AColumn,
                                            TgwDataSummaryItem* ASummaryItem,
                                            TgwCustomGridCellViewInfo* AViewInfo, bool& ADone);
  virtual void DoCustomDrawIndicatorCell(TgwCanvas* ACanvas, TgwCustomGridCellViewInfo* AViewInfo,
                                         bool& ADone);
  virtual void DoLeftPosChanged();
  bool HasCustomDrawColumnHeader() const { return FOnCustomDrawColumnHeader.Assigned(); }
  bool HasCustomDrawFooterCell() const { return FOnCustomDrawFooterCell.Assigned(); }
  bool HasCustomDrawGroupCell() const { return FOnCustomDrawGroupCell.Assigned(); }
  bool HasCustomDrawGroupSummaryCell() const { return FOnCustomDrawGroupSummaryCell.Assigned(); }
  bool HasCustomDrawIndicatorCell() const { return FOnCustomDrawIndicatorCell.Assigned(); }

  // Setting one reports a property change when the handler changes.
  const TgwGridColumnEvent& OnColumnHeaderClick() const { return FOnColumnHeaderClick; }
  void SetOnColumnHeaderClick(const TgwGridColumnEvent& Value);
  const TgwGridColumnEvent& OnColumnPosChanged() const { return FOnColumnPosChanged; }
  void SetOnColumnPosChanged(const TgwGridColumnEvent& Value);
  const TgwGridColumnEvent& OnColumnSizeChanged() const { return FOnColumnSizeChanged; }
  void SetOnColumnSizeChanged(const TgwGridColumnEvent& Value);
  const TgwGridColumnCustomDrawHeaderEvent& OnCustomDrawColumnHeader() const {
    return FOnCustomDrawColumnHeader;
  }
  void SetOnCustomDrawColumnHeader(const TgwGridColumnCustomDrawHeaderEvent& Value);
  const TgwGridColumnCustomDrawHeaderEvent& OnCustomDrawFooterCell() const {
    return FOnCustomDrawFooterCell;
  }
  void SetOnCustomDrawFooterCell(const TgwGridColumnCustomDrawHeaderEvent& Value);
  const TgwGridTableCellCustomDrawEvent& OnCustomDrawGroupCell() const {
    return FOnCustomDrawGroupCell;
  }
  void SetOnCustomDrawGroupCell(const TgwGridTableCellCustomDrawEvent& Value);
  const TgwGridGroupSummaryCellCustomDrawEvent& OnCustomDrawGroupSummaryCell() const {
    return FOnCustomDrawGroupSummaryCell;
  }
  void SetOnCustomDrawGroupSummaryCell(const TgwGridGroupSummaryCellCustomDrawEvent& Value);
  const TgwGridIndicatorCellCustomDrawEvent& OnCustomDrawIndicatorCell() const {
    return FOnCustomDrawIndicatorCell;
  }
  void SetOnCustomDrawIndicatorCell(const TgwGridIndicatorCellCustomDrawEvent& Value);
  const TNotifyEvent& OnLeftPosChanged() const { return FOnLeftPosChanged; }
  void SetOnLeftPosChanged(const TNotifyEvent& Value);

  // --- Stored layout: "Footer", "GroupByBox", "GroupFooters", "NewItemRow" ---
  bool ListStoredProperties(TStrings* AList) override;
  void ReadStoredProperty(const String& AName, Variant& AValue) override;
  void ApplyStoredProperty(const String& AName, const Variant& AValue) override;
  // The view's level has levels under it: its data rows are master rows.
  bool IsMaster() const;
  // A master row laid out now shows Detail.
  bool IsDetailShown(const TgwCustomGridView* Detail) const override;
  // The focused record: the filter row while it holds the focus, else the
  // data controller's focused row.
  TgwCustomGridRecord* FocusedRecord() const override;
  // Nil moves the focus off every record; a data row focuses its row.
  void SetFocusedRecord(TgwCustomGridRecord* Record);
  // A click on the filter row focuses it (it is no row of the data); a
  // click from it on a data row takes the focus off it.
  void RecordClicked(TgwCustomGridRecord* Record, TShiftState Shift) override;
  // Raised while a filter row cell writes its condition.
  bool IsSettingFilterRowValue() const { return FSettingFilterRowValue; }
  // The focus leaves the filter row (a data row took it).
  void UnfocusFilterRow();
  TgwGridTableViewInfo* TableViewInfo() const;
  // The filter and new-item rows' layout goes too.
  void ForgetRecordViewInfos() override;
  TCollectionItemClass SummaryItemClass() const override;
  TCollectionItemClass SummaryGroupItemLinkClass() const override;
  TCollectionItemClass SummaryGroupClass() const override;
  // In cell multi-selection a data row's cell is selected by its column,
  // except the focused cell.
  bool CellUsesSelectionInRecord(TgwCustomGridRecord* Record, TgwCustomGridTableItem* Item,
                                 TgwCustomGridCellViewInfo* Cell) const override;
  // Copying the selected cells copies only the selected columns (and the
  // preview column when the preview shows and is to be copied).
  void ListClipboardItems(std::vector<TgwCustomGridTableItem*>& List, bool CopyAll) override;

protected:
  // A hidden anchor of the column selection gives way to the focused column.
  void ItemVisibilityChanged(TgwCustomGridTableItem* Item, bool Shown) override;
  TgwCustomGridControllerClass ControllerClass() const override;
  TgwCustomDataControllerClass DataControllerClass() const override;
  TgwCustomGridPainterClass PainterClass() const override;
  TgwCustomGridViewDataClass ViewDataClass() const override;
  TgwCustomGridViewInfoClass ViewInfoClass() const override;
  TgwCustomGridViewInfoCacheClass ViewInfoCacheClass() const override;
  TgwCustomGridOptionsBehaviorClass OptionsBehaviorClass() const override;
  TClassOf<TgwCustomGridTableOptionsCustomize> OptionsCustomizeClass() const override;
  TClassOf<TgwCustomGridTableFiltering> FilteringClass() const override;
  TgwCustomGridOptionsViewClass OptionsViewClass() const override;
  TgwCustomGridOptionsSelectionClass OptionsSelectionClass() const override;
  TgwCustomGridBackgroundBitmapsClass BackgroundBitmapsClass() const override;
  // Widths shared out, a preview or details re-measure everything.
  bool UsesSizeChangeForLayout() const override;
  // The events, the base's settings, then the filter row, new-item row and
  // preview.
  void AssignViewSettings(TgwCustomGridView* Source) override;
  TgwCustomGridViewStylesClass StylesClass() const override;
  TgwCustomGridTableItemClass ItemClass() const override;
  void RemoveItem(TgwCustomGridTableItem* Item) override;
  void CreateOptions() override;
  void DestroyOptions() override;
  void DataSetChanged() override;

private:
  friend class TgwGridFilterRow;
  friend class TgwGridPreview;

  // The column leaves or joins the header as the preview takes or drops it.
  void ReshowColumn(TgwGridColumn* Column);
  template <class TEventType> void StoreEvent(TEventType& Field, const TEventType& Value);

  TgwGridColumnEvent FOnColumnHeaderClick;
  TgwGridColumnEvent FOnColumnPosChanged;
  TgwGridColumnEvent FOnColumnSizeChanged;
  TgwGridColumnCustomDrawHeaderEvent FOnCustomDrawColumnHeader;
  TgwGridColumnCustomDrawHeaderEvent FOnCustomDrawFooterCell;
  TgwGridTableCellCustomDrawEvent FOnCustomDrawGroupCell;
  TgwGridGroupSummaryCellCustomDrawEvent FOnCustomDrawGroupSummaryCell;
  TgwGridIndicatorCellCustomDrawEvent FOnCustomDrawIndicatorCell;
  TNotifyEvent FOnLeftPosChanged;

  std::unique_ptr<TgwGridFilterRowOptions> FFilterRow;
  std::unique_ptr<TgwGridNewItemRowOptions> FNewItemRow;
  std::unique_ptr<TgwGridPreview> FPreview;
  bool FFilterRowFocused = false;
  bool FSettingFilterRowValue = false;
};

// --- Rows -------------------------------------------------------------------------------------

// Every row of the table view: Left and Right collapse and expand it, the
// keypad's multiply expands it with everything under it.
class TgwCustomGridRow : public TgwCustomGridRecord {
  GW_CLASS(TgwCustomGridRow, TgwCustomGridRecord)

public:
  using TgwCustomGridRecord::TgwCustomGridRecord;
  void KeyDown(Word& Key, TShiftState Shift) override;
  // A double click toggles the row.
  virtual bool ExpandsOnDblClick() const { return CanExpand(); }
  virtual bool SupportsCellMerging() const { return false; }
  TgwGridTableView* TableView() const;
  // A whole row's repaint takes its indicator cell too.
  TRect InvalidationBounds(TgwCustomGridTableItem* Item) const override;
};

class TgwGridDataRow : public TgwCustomGridRow {
  GW_CLASS(TgwGridDataRow, TgwCustomGridRow)

public:
  using TgwCustomGridRow::TgwCustomGridRow;
  bool HasDataCells() const override { return true; }
  bool SupportsCellMerging() const override { return true; }
  bool ShowsCellTexts() const override;
  TClassOf<TgwCustomGridRecordViewInfo> ViewInfoClass() const override;
};

// The row a new record is typed into.
class TgwGridNewItemRow : public TgwGridDataRow {
  GW_CLASS(TgwGridNewItemRow, TgwGridDataRow)

public:
  using TgwGridDataRow::TgwGridDataRow;
  bool SupportsCellMerging() const override { return false; }
  bool ShowsCellTexts() const override { return false; }
  TClassOf<TgwCustomGridRecordViewInfo> ViewInfoClass() const override;
};

// One filter value per column: a cell shows the column's condition when it
// is one the row can show (equal, or LIKE on a text), and writing a cell
// replaces the column's condition; a blank value removes it.
class TgwGridFilterRow : public TgwGridNewItemRow {
  GW_CLASS(TgwGridFilterRow, TgwGridNewItemRow)

public:
  using TgwGridNewItemRow::TgwGridNewItemRow;
  ~TgwGridFilterRow() override;

  void RefreshRecordInfo() override;
  bool IsSelected() const override { return FSelected; }
  void SetSelected(bool Value);
  bool CanFocusCells() const override { return true; }
  TClassOf<TgwCustomGridRecordViewInfo> ViewInfoClass() const override;
  void GetDisplayText(Integer ItemIndex, String& Text) const override;
  void GetValue(Integer ItemIndex, Variant& Value) const override;
  void SetDisplayText(Integer ItemIndex, const String& Text) override;
  void SetValue(Integer ItemIndex, const Variant& Value) override;
  // Escape on the focused filter row takes the focus off it.
  void KeyDown(Word& Key, TShiftState Shift) override;

  // The text a value shows in the item's cell, in full UTF-8.
  virtual void ValueDisplayText(Integer ItemIndex, const Variant& Value, String& Text);
  // LIKE for a text (with CheckWildcards: only one that holds a wildcard),
  // else equal.
  virtual Byte OperatorForValue(const Variant& Value, bool CheckWildcards) const;
  virtual bool AcceptsCondition(Byte Operator, const Variant& Value) const;

private:
  TgwFilterCriteriaItem* ShownCondition(Integer ItemIndex) const;
  void WriteCondition(Integer ItemIndex, const Variant& Value);

  bool FSelected = false;
};

// A data row whose level has levels under it: it expands into its details.
class TgwGridMasterDataRow : public TgwGridDataRow {
  GW_CLASS(TgwGridMasterDataRow, TgwGridDataRow)

public:
  using TgwGridDataRow::TgwGridDataRow;
  bool CanExpand() const override;
  bool IsExpanded() const override;
  void ApplyExpand(bool Recursive) override;
  void ApplyCollapse(bool Recursive) override;
  bool ExpandsOnDblClick() const override;
  // A relation of the view's levels holds records for this row.
  virtual bool HasDetailChildren() const;
  // The detail the row shows (-1: none): the active relation while its
  // level is visible and it has records or TabsForEmptyDetails; else the
  // first relation with records; a hidden level gives way to the first one.
  Integer ShownDetailIndex();
  // Makes the relation the record's active one and tells the grid.
  void SetShownDetailIndex(Integer Value);
  // The clone the row shows, nil without one.
  TgwCustomGridView* ShownDetailView();
  TgwGridLevel* ActiveDetailLevel();
  bool DetailsShown();
  TClassOf<TgwCustomGridRecordViewInfo> ViewInfoClass() const override;

private:
  // True while the view (or the pattern of a clone) is going.
  bool ViewGoing() const;
};

// A row of the data controller's grouping: "Caption : value".
class TgwGridGroupRow : public TgwCustomGridRow {
  GW_CLASS(TgwGridGroupRow, TgwCustomGridRow)

public:
  using TgwCustomGridRow::TgwCustomGridRow;
  bool CanExpand() const override;
  bool IsExpanded() const override { return RecordInfo().Expanded; }
  void ApplyExpand(bool Recursive) override;
  void ApplyCollapse(bool Recursive) override;
  bool IsDataRecord() const override { return false; }
  bool HasDataCells() const override { return false; }
  bool IsGroupRecord() const override;
  // A column grouped by date periods shows the period's caption.
  void GetDisplayText(Integer ItemIndex, String& Text) const override;
  void SetDisplayText(Integer, const String&) override {}
  void SetValue(Integer, const Variant&) override {}
  TClassOf<TgwCustomGridRecordViewInfo> ViewInfoClass() const override;

  // The column the row's level groups by.
  TgwGridColumn* GroupingColumn() const;
  virtual void GroupText(String& Text) const;
  // The group text, then a blank and the group's summary text when it has one.
  virtual void DisplayTextWithSummaries(String& Text) const;
  // The period's group value for a column grouped by date periods.
  virtual void GroupValue(Variant& Value) const;

private:
  // The grouping column when it groups by date periods; else nil.
  TgwGridColumn* DateRangeColumn() const;
};

// The table view's records: group rows for grouped levels, master rows in
// a view with detail levels, data rows otherwise; and its filter row.
class TgwGridViewData : public TgwCustomGridTableViewData {
  GW_CLASS(TgwGridViewData, TgwCustomGridTableViewData)

public:
  using TgwCustomGridTableViewData::TgwCustomGridTableViewData;
  ~TgwGridViewData() override;

  TgwGridTableView* TableView() const;
  TgwCustomGridRecordClass RecordClassFor(const TgwGridRecordInfo& RecordInfo) const override;
  TgwCustomGridRecord* RecordOfKind(Integer Kind, Integer Index) override;
  Integer KindOfRecord(const TgwCustomGridRecord* Record) const override;
  TgwCustomGridRecordClass NewItemRecordClass() const override;
  bool HasNewItemRecord() const override;
  // The layout of every record goes first (the new-item record is made again).
  void ResetRecords(Integer Count) override;
  // Recursively, the data controller opens every group first: the records
  // alone, expanded over the row count taken at the start, stop inside the
  // first group they open.
  void ExpandAllRecords(bool Recursive) override;

  // Nil while the filter row is not shown.
  TgwGridFilterRow* FilterRow() const { return FFilterRow.get(); }
  virtual TgwCustomGridRecordClass FilterRowClass() const;
  virtual bool FilterRowVisible() const;
  // Makes or frees the filter row as the option says.
  void UpdateFilterRow();

private:
  std::unique_ptr<TgwGridFilterRow> FFilterRow;
};

// --- Layout -----------------------------------------------------------------------------------

// A row of the table's layout: its level indent at the left, a separator,
// and a closing line under the last row when only vertical grid lines are
// drawn and rows have no separator.
class TgwCustomGridRowViewInfo : public TgwCustomGridRecordViewInfo {
  GW_CLASS(TgwCustomGridRowViewInfo, TgwCustomGridRecordViewInfo)

public:
  TgwCustomGridRowViewInfo(TgwCustomGridRecordsViewInfo* ARecordsViewInfo,
                           TgwCustomGridRecord* ARecord);
  ~TgwCustomGridRowViewInfo() override;

  TgwGridRowsViewInfo* RowsViewInfo() const;
  // The row's cell in the indicator column; nil without an indicator.
  TgwGridIndicatorRowItemViewInfo* IndicatorItem() const { return FIndicatorItem.get(); }
  // The row, then its indicator item beside it.
  void CalculateAt(Integer Left, Integer Top) override;
  // Its group footers go; its indicator item stays beside it.
  void ShowRecord(TgwCustomGridRecord* Record) override;
  TgwGridTableViewInfo* GridViewInfo() const;
  TgwGridTableView* GridTableView() const;
  // The row's height before it is placed (from the cache when it holds one).
  Integer MeasuredHeight() { return CalculateHeight(); }
  // What the row takes while the rows are counted; FirstCounted: no row
  // was counted before it.
  virtual Integer CountedHeight(bool /*FirstCounted*/) { return MeasuredHeight(); }

  virtual bool IsSizable() const { return false; }
  // At least 1.
  virtual Integer AdjustHeight(Integer Height) const { return std::max(Height, 1); }
  virtual Integer CellsHeight() const { return ContentHeight(); }
  // Separator, then the closing line.
  virtual Integer BottomPartHeight() const;
  virtual Integer ContentHeight() const { return Height() - BottomPartHeight(); }
  virtual Integer CellsLeft() const { return Bounds().Left + OwnIndent(); }
  virtual Integer CellsWidth() const { return Width() - OwnIndent(); }
  virtual bool IsFullyVisible() const { return true; }
  virtual void GetClosingLineBounds(TRect& Rect) const;
  virtual Integer FullHeight() const { return Height(); }
  Integer NonCellHeight() const { return Height() - CellsHeight(); }
  virtual void GetSeparatorBounds(TRect& Rect) const;
  virtual TColor SeparatorColor() const;
  virtual Integer SeparatorWidth() const;
  virtual bool HasSeparator() const { return true; }
  // The row's painter draws its separator (the table painter fills the others).
  virtual bool PaintsOwnSeparator() const { return false; }
  // The table painter draws the lines between the row's cells.
  virtual bool HasCellGridLines() const { return CellCount() > 0; }
  // The grid lines of the row's cells, added to the table painter's batch:
  // right of each cell (of the last only with horizontal lines alone) and
  // under the row.
  virtual void AddCellGridLines(std::vector<TRect>& Lines);
  // Around every placement of the rows: cells of data rows merge with equal
  // ones below, and let go of them before the rows move.
  virtual void ClearCellMerging() {}
  virtual void ComputeCellMerging() {}
  virtual bool ShowsClosingLine() const;
  // Group footers: the footer at distance Index (0 the innermost) shows
  // under this row, of the group level GroupFooterLevel(Index).
  virtual bool HasFooters() const { return true; }
  virtual bool ShowsGroupFooter(Integer Index) const;
  Integer GroupFooterLevel(Integer Index) const;
  // The group footers under the row, made on first use; nil without any.
  TgwGridRowFootersViewInfo* FootersViewInfo() const;
  Integer FootersHeight() const;
  // A height the user dragged the row to.
  virtual void ApplyUserHeight(Integer Value) = 0;
  // The indent of the row's level.
  Integer OwnIndent() const;
  // An expand button's place inside Area: after the toggle margin, centred
  // vertically; empty while the row has no bounds.
  void GetExpandButtonBoundsIn(const TRect& Area, TRect& Rect) const;
  // The indent column of a level (-1: the whole indent area).
  void GetLevelIndentBounds(Integer Level, TRect& Rect) const;
  void GetFocusRectBounds(TRect& Rect) const override;
  TgwCustomGridHitTest* GetHitTest(const TPoint& P) override;
  bool MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button, TShiftState Shift) override;

  // The indicator item moves up or down only.
  void Offset(Integer DX, Integer DY) override;

protected:
  Integer CalculateRecordHeight() override { return BottomPartHeight(); }
  Integer CalculateRecordWidth() override;
  // The cells' lines between Top and Bottom (the row's content, or the
  // part of it a preview leaves to the cells).
  void AddCellGridLinesIn(std::vector<TRect>& Lines, Integer Top, Integer Bottom);

private:
  std::unique_ptr<TgwGridIndicatorRowItemViewInfo> FIndicatorItem;
  // Made while the height is measured, which is asked of a const row.
  mutable std::unique_ptr<TgwGridRowFootersViewInfo> FFooters;
  mutable bool FFootersMade = false;
};

using TgwCustomGridRowViewInfoClass = TClassOf<TgwCustomGridRowViewInfo>;

// The rows from the first shown record down (or up): their heights, how
// many fit whole, and the filter and new-item rows above them.
class TgwGridRowsViewInfo : public TgwCustomGridRecordsViewInfo {
  GW_CLASS(TgwGridRowsViewInfo, TgwCustomGridRecordsViewInfo)

public:
  explicit TgwGridRowsViewInfo(TgwCustomGridTableViewInfo* AViewInfo);
  ~TgwGridRowsViewInfo() override;

  TgwGridTableViewInfo* GridViewInfo() const;
  TgwGridTableView* GridTableView() const;
  // The calculated row at Position; nil beyond those made.
  TgwCustomGridRowViewInfo* Rows(Integer Position) const;
  Integer RowHeight() const { return FRowHeight; }
  Integer DataRowHeight() const { return FDataRowHeight; }
  Integer GroupRowHeight() const { return FGroupRowHeight; }
  // Rows placed, a last one cut by the bottom edge included.
  Integer PlacedCount() const { return FPlacedCount; }
  // False when not even the first row fits.
  bool FirstRowWhole() const { return FFirstRowWhole; }
  // While counting: the height left below the row being placed.
  Integer SpaceLeft() const { return FSpaceLeft; }
  // As counted, before the rows are placed: where the rows shown whole end,
  // and the last one's height.
  Integer CountedShownBottom() const { return FCountedShownBottom; }
  Integer CountedLastShownHeight() const { return FCountedLastShownHeight; }
  TgwCustomGridRowViewInfo* FilterRowViewInfo() const { return FFilterRow.get(); }
  TgwCustomGridRowViewInfo* NewItemRowViewInfo() const { return FNewItemRow.get(); }

  virtual void CalculateHeights();
  // A group row: the larger of its font's text and the expand button, plus
  // 4 and the grid line; in the Office 2003 style twice that (unless
  // SingleLine) plus its 2-pixel separator.
  virtual Integer ComputedGroupRowHeight(bool SingleLine) const;
  // The content font's "Qq" plus 4, plus the horizontal grid line.
  virtual Integer DefaultRowHeight() const;
  virtual Integer RowHeightWithSeparator() const { return RowSeparatorWidth() + FDataRowHeight; }
  virtual Integer RowSeparatorWidth() const;
  virtual bool BottomClosingLineNeeded() const;
  virtual bool FilterRowShown() const;
  virtual bool NewItemRowShown() const;
  virtual bool RowSizingAllowed() const;
  // The rows follow the table's horizontal scroll position.
  virtual bool HorizontallyScrolled() const { return true; }
  // Each row measures its own height.
  virtual bool RowHeightsVary() const;
  bool DataRowHeightAssigned() const;
  static constexpr Integer Office11GroupSeparator = 2;

  Integer RecordLeft(Integer Position) const override;
  Integer RecordSize() const override { return RowHeightWithSeparator(); }
  Integer RecordTop(Integer Position) const override;
  void OffsetRecordAt(Integer Position, Integer Offset) override;
  Integer GetOffsetPixels(Integer Distance) const override;
  void GetBounds(TRect& Rect) const override;
  void GetContentBounds(TRect& Rect) const override;
  void CalculateBounds() override;
  TgwCustomGridHitTest* HitTestAt(const TPoint& P) override;
  // The placed rows move along; the filter and new-item rows only sideways.
  void OffsetBy(Integer DX, Integer DY) override;
  TgwCustomGridRecordsPainterClass PainterClass() const override;
  void AfterOffset() override;
  // Drops the filter and new-item rows' layout (their records or items go).
  void ForgetSpecialRows();
  // Cells merge anew over the placed rows.
  void UpdateCellMerging();
  // A cell of these rows merged with the cells below it.
  void NoteCellsMerged() { FCellsMerged = true; }

private:
  void UpdateSpecialRows();
  void PlaceSpecialRows();
  void CountRowsAnew();
  void CountVisibleRows();
  void PlaceRows();
  Integer SpecialRowsHeight() const;

  Integer FRowHeight = 0;
  Integer FDataRowHeight = 0;
  Integer FGroupRowHeight = 0;
  Integer FPlacedCount = 0;
  Integer FSpaceLeft = 0;
  bool FFirstRowWhole = true;
  Integer FCountedShownBottom = 0;
  Integer FCountedLastShownHeight = 0;
  bool FCellsMerged = false;
  std::unique_ptr<TgwCustomGridRowViewInfo> FFilterRow;
  std::unique_ptr<TgwCustomGridRowViewInfo> FNewItemRow;
};

// The table view's layout: indents of the grouping levels and the rows
// beside the indicator.
class TgwGridTableViewInfo : public TgwCustomGridTableViewInfo {
  GW_CLASS(TgwGridTableViewInfo, TgwCustomGridTableViewInfo)

public:
  explicit TgwGridTableViewInfo(TgwCustomGridView* AGridView);
  // The rows go before the parts their rows point at.
  ~TgwGridTableViewInfo() override;

  TgwGridTableView* GridTableView() const;
  TgwGridRowsViewInfo* RowsViewInfo() const;
  TgwGridGroupByBoxViewInfo* GroupByBoxViewInfo() const { return FGroupByBox.get(); }
  TgwGridHeaderViewInfo* HeaderViewInfo() const { return FHeader.get(); }
  TgwGridFooterViewInfo* FooterViewInfo() const { return FFooter.get(); }
  TgwGridIndicatorViewInfo* IndicatorViewInfo() const { return FIndicator.get(); }
  void CreateViewInfos() override;
  void DestroyViewInfos(bool Recreating) override;
  // The parts' cells go (their columns may be going).
  void ForgetPartItems();
  // The space left of an expand button.
  Integer ToggleMargin() const { return 3; }
  // The painter's expand button and a margin each side.
  Integer IndentStep() const { return FIndentStep; }
  // The scrolled data area's width, computed on first use after a layout.
  Integer DataAreaWidth() const;
  Integer LastDataRowHeight() const { return FLastDataRowHeight; }
  // Between counting the rows and placing them: the site's bars take or give
  // back their room; when that changes the client, the parts are laid out
  // again and the answer is True (the rows are counted again).
  bool FitScrollBarsToRows();

  // The level indents and the visible columns.
  virtual Integer DataWidth() const;
  // The width an item's data cells take: with automatic widths, the one its
  // header shows (less the level indent), else the item's own.
  Integer ItemCellsWidth(TgwCustomGridTableItem* Item) const;
  virtual void CalculateIndents();
  virtual Integer IndentLevelCount() const;
  virtual Integer IndentLevelOf(Integer RecordLevel) const;
  Integer TotalLevelIndent() const { return IndentLevelCount() * FIndentStep; }
  virtual Integer GridLineWidth() const { return 1; }
  virtual TColor GridLineColor() const;
  bool DrawsHorizontalLines() const;
  bool DrawsVerticalLines() const;
  virtual Integer IndicatorWidth() const;
  void GetClientBounds(TRect& Rect) const override;
  // The indicator first, then the parts and the rows.
  TgwCustomGridHitTest* HitTestAtPoint(const TPoint& P) override;
  // The table controller's horizontal scroll position (0 without one).
  Integer LeftPos() const;
  // What moves sideways with the data: the client bounds (right of the
  // indicator) with the header above them and the footer below.
  void GetHorzScrollArea(TRect& Rect) const;
  // What moves up and down with the records: the rows below the filter and
  // new-item rows, with the indicator beside them.
  void GetVertScrollArea(TRect& Rect) const;
  // A part that scrolls sideways stands shifted left by the scroll position.
  void GetPartBounds(TgwCustomGridPartViewInfo* Part, TRect& Rect) const override;
  // Every part that scrolls sideways, then the rows.
  void OffsetBy(Integer DX, Integer DY) override;

protected:
  TgwCustomGridRecordsViewInfoClass RecordsViewInfoClass() const override;
  virtual TClassOf<TgwGridGroupByBoxViewInfo> GroupByBoxViewInfoClass() const;
  virtual TClassOf<TgwGridFooterViewInfo> FooterViewInfoClass() const;
  virtual TClassOf<TgwGridHeaderViewInfo> HeaderViewInfoClass() const;
  virtual TClassOf<TgwGridIndicatorViewInfo> IndicatorViewInfoClass() const;
  // The parts, then the indicator beside the header and the rows.
  void CalculateParts(bool Refit) override;
  void Calculate() override;
  // Laid out in all the room: the room less what the rows leave empty
  // below the last one; fully visible when every row fits whole.
  Integer MeasureNeededHeight(Integer MaxWidth, Integer MaxHeight, bool& FullyVisible) override;

private:
  std::unique_ptr<TgwGridGroupByBoxViewInfo> FGroupByBox;
  std::unique_ptr<TgwGridHeaderViewInfo> FHeader;
  std::unique_ptr<TgwGridFooterViewInfo> FFooter;
  std::unique_ptr<TgwGridIndicatorViewInfo> FIndicator;
  Integer FIndentStep = 0;
  Integer FLastDataRowHeight = 0;
  mutable Integer FDataAreaWidth = 0;
};

// Told the number of lines each time a table draws its grid lines (tests
// count the calls); nil by default. Answers the hook it replaces.
using TgwGridLinesDrawnHook = void (*)(Integer LineCount);
TgwGridLinesDrawnHook gwSetGridLinesDrawnHook(TgwGridLinesDrawnHook Hook);

// Paints the records, then the grid lines, row separators and closing line
// of every placed row; the grid lines of a frame go in one poly-polyline.
class TgwGridTablePainter : public TgwCustomGridTablePainter {
  GW_CLASS(TgwGridTablePainter, TgwCustomGridTablePainter)

public:
  using TgwCustomGridTablePainter::TgwCustomGridTablePainter;
  void DrawRecords() override;
  // The indicator, then the parts beside it.
  void DrawParts() override;
  // The painted pixels may move sideways: not in a master view, nor under
  // a header or footer bitmap, nor while the filter or new-item row shows
  // an info text (centred in what is in sight, it must not move).
  virtual bool CanScrollHorizontally() const;
  // Sideways: the header, rows and footer move and the uncovered strip is
  // painted at once; anything else repaints.
  void ScrollBy(Integer DX, Integer DY) override;
  // The painted pixels may move up and down: not while a shown column
  // merges cells (a merge is made anew over the rows in sight).
  virtual bool CanScrollVertically() const;
  // By records: the rows and the indicator beside them move by the kept
  // rows' offset and only what came in waits to be painted (the whole area
  // when every kept row is painted again anyway); an open editor is drawn
  // again over the moved pixels.
  void ScrollRecords(Integer Distance) override;

protected:
  // The row the scroll's edge cuts (the one partly shown before) waits to
  // be painted whole, its kept strip with the part that came in: a strip
  // left between that part and a kept row repainted for its new state
  // (the focus leaving it) would cut the area to paint into bands, which
  // every fill and text then walks.
  void RepaintRowCutAt(Integer Edge, const TRect& Area);
  // Whether every row the scroll would keep (what lies between the area's
  // side and Edge) is painted again anyway: the row Edge cuts, and the
  // focused row while a page key moves the focus off it. Moving their
  // pixels would then only be drawn over.
  bool KeptRowsPaintedAgain(const TRect& Area, Integer DY, Integer Edge) const;
  virtual void DrawRowLines(TgwCustomGridRowViewInfo* Row);
  // A one-pixel-high rectangle is a horizontal line, any other a vertical
  // one, drawn with a pen of Color.
  virtual void DrawGridLines(TColor Color);

private:
  // Kept from frame to frame: a repaint allocates no line.
  std::vector<TRect> FGridLines;
  std::vector<TPoint> FLinePoints;
  std::vector<DWORD> FLineCounts;
};

// --- Hit tests --------------------------------------------------------------------------------

// Where a column's cell lies; a column dragged out of the customization
// form's list lies there.
GW_ENUM(TgwGridColumnContainerKind, ccHeader, ccGroupByBox, ccFooter, ccCustomizationForm);

// A column's cell in the header, the group-by box or the footer.
class TgwCustomGridColumnHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TgwCustomGridColumnHitTest, TgwCustomGridViewHitTest)

public:
  TgwCustomGridColumnHitTest() = default;
  TgwGridColumn* Column() const { return FColumn; }
  void SetColumn(TgwGridColumn* Value) { FColumn = Value; }
  TgwGridColumnContainerKind ColumnContainerKind() const { return FColumnContainerKind; }
  void SetColumnContainerKind(TgwGridColumnContainerKind Value) { FColumnContainerKind = Value; }

private:
  TgwGridColumn* FColumn = nullptr;
  TgwGridColumnContainerKind FColumnContainerKind = ccHeader;
};

class TgwGridGroupByBoxHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TgwGridGroupByBoxHitTest, TgwCustomGridViewHitTest)

public:
  TgwGridGroupByBoxHitTest() = default;
  Integer HitTestCode() const override { return 201; }
};

class TgwGridColumnHeaderHitTest : public TgwCustomGridColumnHitTest {
  GW_CLASS(TgwGridColumnHeaderHitTest, TgwCustomGridColumnHitTest)

public:
  TgwGridColumnHeaderHitTest() = default;
  Integer HitTestCode() const override { return 202; }
  // The table controller's column moving, when the column may move.
  TgwDragAndDropObjectClass DragObjectClassForHit() const override;
};

class TgwGridColumnHeaderHorzSizingEdgeHitTest : public TgwCustomGridColumnHitTest {
  GW_CLASS(TgwGridColumnHeaderHorzSizingEdgeHitTest, TgwCustomGridColumnHitTest)

public:
  TgwGridColumnHeaderHorzSizingEdgeHitTest() = default;
  Integer HitTestCode() const override { return 203; }
  TCursor Cursor() const override;
  TgwDragAndDropObjectClass DragObjectClassForHit() const override;
};

class TgwGridColumnHeaderFilterButtonHitTest : public TgwCustomGridColumnHitTest {
  GW_CLASS(TgwGridColumnHeaderFilterButtonHitTest, TgwCustomGridColumnHitTest)

public:
  TgwGridColumnHeaderFilterButtonHitTest() = default;
  Integer HitTestCode() const override { return 204; }
};

class TgwGridFooterHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TgwGridFooterHitTest, TgwCustomGridViewHitTest)

public:
  TgwGridFooterHitTest() = default;
  Integer HitTestCode() const override { return 205; }
};

// A footer cell's summary, or nil in its column's area beside the cells.
class TgwGridFooterCellHitTest : public TgwCustomGridColumnHitTest {
  GW_CLASS(TgwGridFooterCellHitTest, TgwCustomGridColumnHitTest)

public:
  TgwGridFooterCellHitTest() = default;
  Integer HitTestCode() const override { return 206; }
  TgwDataSummaryItem* SummaryItem() const { return FSummaryItem; }
  void SetSummaryItem(TgwDataSummaryItem* Value) { FSummaryItem = Value; }

private:
  TgwDataSummaryItem* FSummaryItem = nullptr;
};

class TgwGridGroupFooterHitTest : public TgwGridFooterHitTest {
  GW_CLASS(TgwGridGroupFooterHitTest, TgwGridFooterHitTest)

public:
  TgwGridGroupFooterHitTest() = default;
  Integer HitTestCode() const override { return 207; }
};

class TgwGridGroupFooterCellHitTest : public TgwGridFooterCellHitTest {
  GW_CLASS(TgwGridGroupFooterCellHitTest, TgwGridFooterCellHitTest)

public:
  TgwGridGroupFooterCellHitTest() = default;
  Integer HitTestCode() const override { return 208; }
};

// A row's indicator cell; the select-row cursor while several rows may be
// selected.
class TgwGridRowIndicatorHitTest : public TgwGridRecordHitTest {
  GW_CLASS(TgwGridRowIndicatorHitTest, TgwGridRecordHitTest)

public:
  TgwGridRowIndicatorHitTest() = default;
  Integer HitTestCode() const override { return 209; }
  TCursor Cursor() const override;
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value) { FMultiSelect = Value; }

private:
  bool FMultiSelect = false;
};

class TgwGridRowSizingEdgeHitTest : public TgwGridRecordHitTest {
  GW_CLASS(TgwGridRowSizingEdgeHitTest, TgwGridRecordHitTest)

public:
  TgwGridRowSizingEdgeHitTest() = default;
  Integer HitTestCode() const override { return 210; }
  TCursor Cursor() const override;
  TgwDragAndDropObjectClass DragObjectClassForHit() const override;
};

class TgwGridIndicatorHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TgwGridIndicatorHitTest, TgwCustomGridViewHitTest)

public:
  TgwGridIndicatorHitTest() = default;
  Integer HitTestCode() const override { return 211; }
};

class TgwGridIndicatorHeaderHitTest : public TgwGridIndicatorHitTest {
  GW_CLASS(TgwGridIndicatorHeaderHitTest, TgwGridIndicatorHitTest)

public:
  TgwGridIndicatorHeaderHitTest() = default;
  Integer HitTestCode() const override { return 212; }
};

// The indent left of a row: a press here never pulls the focus.
class TgwGridRowLevelIndentHitTest : public TgwGridRecordHitTest {
  GW_CLASS(TgwGridRowLevelIndentHitTest, TgwGridRecordHitTest)

public:
  TgwGridRowLevelIndentHitTest() = default;
  Integer HitTestCode() const override { return 213; }
  bool CanClickSelect() const override { return false; }
};

class TgwGridHeaderHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TgwGridHeaderHitTest, TgwCustomGridViewHitTest)

public:
  TgwGridHeaderHitTest() = default;
  Integer HitTestCode() const override { return 214; }
};

class TgwGridGroupSummaryHitTest : public TgwGridRecordHitTest {
  GW_CLASS(TgwGridGroupSummaryHitTest, TgwGridRecordHitTest)

public:
  TgwGridGroupSummaryHitTest() = default;
  Integer HitTestCode() const override { return 215; }
  TgwDataSummaryItem* SummaryItem() const { return FSummaryItem; }
  void SetSummaryItem(TgwDataSummaryItem* Value) { FSummaryItem = Value; }

private:
  TgwDataSummaryItem* FSummaryItem = nullptr;
};

class TgwGridPreviewHitTest : public TgwGridRecordCellHitTest {
  GW_CLASS(TgwGridPreviewHitTest, TgwGridRecordCellHitTest)

public:
  TgwGridPreviewHitTest() = default;
  Integer HitTestCode() const override { return 231; }
};

// Registers the view kind "Table" and the column class.
TUnit gwGridTableViewUnit();
