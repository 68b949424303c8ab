#include "grid/gwGridTableView.h"

#include "grid/gwGridCustomTableController.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "data/gwDataFilter.h"
#include "data/gwDataSummary.h"
#include "data/gwFilterOperators.h"
#include "data/gwVariants.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditAlignment.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwFilterEditHelpers.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCommon.h"
#include "grid/gwGridFiltering.h"
#include "grid/gwGridLevel.h"
#include "grid/gwGridMasterRows.h"
#include "grid/gwGridRows.h"
#include "grid/gwGridStrs.h"
#include "grid/gwGridTableDragging.h"
#include "grid/gwGridTableEditingController.h"
#include "grid/gwGridTableParts.h"
#include "grid/gwGridTableStyles.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/windows/Painting.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowTree.h"

// --- Options ----------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridSpecialRowOptions) {
  using T = TgwGridSpecialRowOptions;
  Class.Property("InfoText", &T::InfoText, &T::SetInfoText).Stored(&T::IsInfoTextStored);
  Class.Property("SeparatorColor", &T::SeparatorColor, &T::SetSeparatorColor).Default(clDefault);
  Class.Property("SeparatorWidth", &T::SeparatorWidth, &T::SetSeparatorWidth).Default(6);
  Class.Property("Visible", &T::Visible, &T::SetVisible).Default(false);
}

TgwGridSpecialRowOptions::TgwGridSpecialRowOptions(TgwCustomGridView* AGridView)
    : TgwCustomGridOptions(AGridView) {}

void TgwGridSpecialRowOptions::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwGridSpecialRowOptions*>(Source)) {
    if (Other->FInfoTextAssigned)
      SetInfoText(Other->FInfoText);
    else
      FInfoTextAssigned = false;
    SetSeparatorColor(Other->FSeparatorColor);
    SetSeparatorWidth(Other->FSeparatorWidth);
    SetVisible(Other->FVisible);
    return;
  }
  TgwCustomGridOptions::Assign(Source);
}

String TgwGridSpecialRowOptions::InfoText() const {
  return FInfoTextAssigned ? FInfoText : DefaultInfoText();
}

void TgwGridSpecialRowOptions::SetInfoText(const String& Value) {
  if (Value == InfoText()) return;
  FInfoText = Value;
  FInfoTextAssigned = Value != DefaultInfoText();
  Changed(gckLayout);
}

void TgwGridSpecialRowOptions::SetSeparatorColor(TColor Value) {
  if (FSeparatorColor == Value) return;
  FSeparatorColor = Value;
  Changed(gckLayout);
}

TColor TgwGridSpecialRowOptions::EffectiveSeparatorColor() const {
  return FSeparatorColor == clDefault ? LookAndFeelPainter()->HeaderColor() : FSeparatorColor;
}

void TgwGridSpecialRowOptions::SetSeparatorWidth(Integer Value) {
  Value = std::max(Value, 2);
  if (FSeparatorWidth == Value) return;
  FSeparatorWidth = Value;
  Changed(gckSize);
}

void TgwGridSpecialRowOptions::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  VisibilityChanged();
}

TgwGridTableView* TgwGridSpecialRowOptions::TableView() const {
  return static_cast<TgwGridTableView*>(GridView());
}

GW_DEFINE_CLASS(TgwGridFilterRowOptions) {
  using T = TgwGridFilterRowOptions;
  Class.Property("ApplyChanges", &T::ApplyChanges, &T::SetApplyChanges).Default(fracOnCellExit);
}

void TgwGridFilterRowOptions::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwGridFilterRowOptions*>(Source))
    SetApplyChanges(Other->FApplyChanges);
  TgwGridSpecialRowOptions::Assign(Source);
}

void TgwGridFilterRowOptions::SetApplyChanges(TgwGridFilterRowApplyChangesMode Value) {
  if (FApplyChanges == Value) return;
  FApplyChanges = Value;
  Changed(gckProperty);
}

String TgwGridFilterRowOptions::DefaultInfoText() const {
  return LoadResString(&sgwGridFilterRowInfoText);
}

void TgwGridFilterRowOptions::VisibilityChanged() {
  TgwGridTableView* View = TableView();
  if (!View || !View->ViewData()) return;
  View->ViewData()->UpdateFilterRow();
  Changed(gckSize);
}

GW_DEFINE_CLASS(TgwGridNewItemRowOptions) {}

String TgwGridNewItemRowOptions::DefaultInfoText() const {
  return LoadResString(&sgwGridNewItemRowInfoText);
}

void TgwGridNewItemRowOptions::VisibilityChanged() {
  TgwGridTableView* View = TableView();
  if (!View || !View->ViewData()) return;
  View->ForgetRecordViewInfos();
  View->ViewData()->UpdateNewItemRecord();
  View->DataController()->SetUseNewItemRowForEditing(Visible());
  Changed(gckSize);
}

GW_DEFINE_CLASS(TgwGridTableOptionsBehavior) {
  using T = TgwGridTableOptionsBehavior;
  Class.Property("ColumnHeaderHints", &T::ColumnHeaderHints, &T::SetColumnHeaderHints)
      .Default(true);
  Class
      .Property("CopyPreviewToClipboard", &T::CopyPreviewToClipboard, &T::SetCopyPreviewToClipboard)
      .Default(true);
  Class
      .Property("ExpandMasterRowOnDblClick", &T::ExpandMasterRowOnDblClick,
                &T::SetExpandMasterRowOnDblClick)
      .Default(true);
}

void TgwGridTableOptionsBehavior::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwGridTableOptionsBehavior*>(Source)) {
    SetColumnHeaderHints(Other->FColumnHeaderHints);
    SetCopyPreviewToClipboard(Other->FCopyPreviewToClipboard);
    SetExpandMasterRowOnDblClick(Other->FExpandMasterRowOnDblClick);
  }
  TgwCustomGridTableOptionsBehavior::Assign(Source);
}

void TgwGridTableOptionsBehavior::SetFlag(bool& Field, bool Value) {
  if (Field == Value) return;
  Field = Value;
  Changed(gckProperty);
}

void TgwGridTableOptionsBehavior::SetColumnHeaderHints(bool Value) {
  SetFlag(FColumnHeaderHints, Value);
}

void TgwGridTableOptionsBehavior::SetCopyPreviewToClipboard(bool Value) {
  SetFlag(FCopyPreviewToClipboard, Value);
}

void TgwGridTableOptionsBehavior::SetExpandMasterRowOnDblClick(bool Value) {
  SetFlag(FExpandMasterRowOnDblClick, Value);
}

GW_DEFINE_CLASS(TgwGridTableOptionsCustomize) {
  using T = TgwGridTableOptionsCustomize;
  Class.Property("ColumnFiltering", &T::ColumnFiltering, &T::SetColumnFiltering).Default(true);
  Class.Property("ColumnGrouping", &T::ColumnGrouping, &T::SetColumnGrouping).Default(true);
  Class.Property("ColumnHiding", &T::ColumnHiding, &T::SetColumnHiding).Default(false);
  Class
      .Property("ColumnHidingOnGrouping", &T::ColumnHidingOnGrouping, &T::SetColumnHidingOnGrouping)
      .Default(true);
  Class.Property("ColumnHorzSizing", &T::ColumnHorzSizing, &T::SetColumnHorzSizing).Default(true);
  Class.Property("ColumnMoving", &T::ColumnMoving, &T::SetColumnMoving).Default(true);
  Class.Property("ColumnSorting", &T::ColumnSorting, &T::SetColumnSorting).Default(true);
  Class
      .Property("ColumnsQuickCustomization", &T::ColumnsQuickCustomization,
                &T::SetColumnsQuickCustomization)
      .Default(false);
  Class
      .Property("ColumnsQuickCustomizationMaxDropDownCount",
                &T::ColumnsQuickCustomizationMaxDropDownCount,
                &T::SetColumnsQuickCustomizationMaxDropDownCount)
      .Default(0);
  Class
      .Property("ColumnsQuickCustomizationReordering", &T::ColumnsQuickCustomizationReordering,
                &T::SetColumnsQuickCustomizationReordering)
      .Default(qcrDefault);
  Class.Property("DataRowSizing", &T::DataRowSizing, &T::SetDataRowSizing).Default(false);
  Class.Property("GroupBySorting", &T::GroupBySorting, &T::SetGroupBySorting).Default(false);
  Class.Property("GroupRowSizing", &T::GroupRowSizing, &T::SetGroupRowSizing).Default(false);
}

void TgwGridTableOptionsCustomize::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwGridTableOptionsCustomize*>(Source)) {
    SetColumnHidingOnGrouping(Other->FColumnHidingOnGrouping);
    SetColumnHorzSizing(Other->FColumnHorzSizing);
    SetDataRowSizing(Other->FDataRowSizing);
    SetGroupBySorting(Other->FGroupBySorting);
    SetGroupRowSizing(Other->FGroupRowSizing);
  }
  TgwCustomGridTableOptionsCustomize::Assign(Source);
}

void TgwGridTableOptionsCustomize::SetFlag(bool& Field, bool Value, TgwGridChangeKind Kind) {
  if (Field == Value) return;
  Field = Value;
  Changed(Kind);
}

void TgwGridTableOptionsCustomize::SetColumnHidingOnGrouping(bool Value) {
  SetFlag(FColumnHidingOnGrouping, Value, gckProperty);
}

void TgwGridTableOptionsCustomize::SetColumnHorzSizing(bool Value) {
  SetFlag(FColumnHorzSizing, Value, gckLayout);
}

void TgwGridTableOptionsCustomize::SetDataRowSizing(bool Value) {
  SetFlag(FDataRowSizing, Value, gckProperty);
}

void TgwGridTableOptionsCustomize::SetGroupBySorting(bool Value) {
  if (FGroupBySorting == Value) return;
  auto* View = static_cast<TgwGridTableView*>(GridView());
  if (!View) {
    FGroupBySorting = Value;
    return;
  }
  View->LockUpdate();
  TryFinally(
      [&] {
        FGroupBySorting = Value;
        for (Integer Level = View->GroupedItemCount() - 1; Level >= 0; --Level)
          View->GroupedItems(Level)->SetVisible(true);
        TgwCustomDataController* Data = View->DataController();
        Data->ClearGrouping();
        Data->ClearSorting(false);
        Changed(gckProperty);
      },
      [&] { View->UnlockUpdate(); });
}

void TgwGridTableOptionsCustomize::SetGroupRowSizing(bool Value) {
  SetFlag(FGroupRowSizing, Value, gckProperty);
}

GW_DEFINE_CLASS(TgwGridTableOptionsSelection) {
  using T = TgwGridTableOptionsSelection;
  // Locked on while cells are multi-selected, so stored only when free.
  auto Free = [](T* O) { return !O->CellMultiSelect(); };
  Class.Property("CellMultiSelect", &T::CellMultiSelect, &T::SetCellMultiSelect).Default(false);
  Class.Property("CellSelect", &T::CellSelect, &T::SetCellSelect).Stored([Free](T* O) {
    return Free(O) && !O->CellSelect();
  });
  Class.Property("InvertSelect", &T::InvertSelect, &T::SetInvertSelect).Stored([Free](T* O) {
    return Free(O) && !O->InvertSelect();
  });
  Class.Property("MultiSelect", &T::MultiSelect, &T::SetMultiSelect).Stored([Free](T* O) {
    return Free(O) && O->MultiSelect();
  });
}

void TgwGridTableOptionsSelection::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwGridTableOptionsSelection*>(Source))
    SetCellMultiSelect(Other->FCellMultiSelect);
  TgwCustomGridTableOptionsSelection::Assign(Source);
}

void TgwGridTableOptionsSelection::SetCellMultiSelect(bool Value) {
  if (FCellMultiSelect == Value) return;
  FCellMultiSelect = false;
  TgwCustomGridTableOptionsSelection::SetCellSelect(true);
  TgwCustomGridTableOptionsSelection::SetInvertSelect(!Value);
  TgwCustomGridTableOptionsSelection::SetMultiSelect(Value);
  FCellMultiSelect = Value;
  Changed(gckProperty);
}

void TgwGridTableOptionsSelection::SetCellSelect(bool Value) {
  if (FCellMultiSelect && !Value) return;
  TgwCustomGridTableOptionsSelection::SetCellSelect(Value);
}

void TgwGridTableOptionsSelection::SetInvertSelect(bool Value) {
  if (FCellMultiSelect && Value) return;
  TgwCustomGridTableOptionsSelection::SetInvertSelect(Value);
}

void TgwGridTableOptionsSelection::SetMultiSelect(bool Value) {
  if (FCellMultiSelect && !Value) return;
  TgwCustomGridTableOptionsSelection::SetMultiSelect(Value);
}

GW_DEFINE_CLASS(TgwGridTableOptionsView) {
  using T = TgwGridTableOptionsView;
  Class.Property("CellAutoHeight", &T::CellAutoHeight, &T::SetCellAutoHeight).Default(false);
  Class.Property("CellTextMaxLineCount", &T::CellTextMaxLineCount, &T::SetCellTextMaxLineCount)
      .Default(0);
  Class.Property("ColumnAutoWidth", &T::ColumnAutoWidth, &T::SetColumnAutoWidth).Default(false);
  Class.Property("DataRowHeight", &T::DataRowHeight, &T::SetDataRowHeight).Default(0);
  Class
      .Property("ExpandButtonsForEmptyDetails", &T::ExpandButtonsForEmptyDetails,
                &T::SetExpandButtonsForEmptyDetails)
      .Default(true);
  Class.Property("Footer", &T::Footer, &T::SetFooter).Default(false);
  Class.Property("FooterAutoHeight", &T::FooterAutoHeight, &T::SetFooterAutoHeight).Default(false);
  Class.Property("FooterMultiSummaries", &T::FooterMultiSummaries, &T::SetFooterMultiSummaries)
      .Default(false);
  Class.Property("GridLineColor", &T::GridLineColor, &T::SetGridLineColor).Default(clDefault);
  Class.Property("GridLines", &T::GridLines, &T::SetGridLines).Default(glBoth);
  Class.Property("GroupByBox", &T::GroupByBox, &T::SetGroupByBox).Default(true);
  Class
      .Property("GroupFooterMultiSummaries", &T::GroupFooterMultiSummaries,
                &T::SetGroupFooterMultiSummaries)
      .Default(false);
  Class.Property("GroupFooters", &T::GroupFooters, &T::SetGroupFooters).Default(gfInvisible);
  Class.Property("GroupRowHeight", &T::GroupRowHeight, &T::SetGroupRowHeight).Default(0);
  Class.Property("GroupRowStyle", &T::GroupRowStyle, &T::SetGroupRowStyle).Default(grsStandard);
  Class.Property("GroupSummaryLayout", &T::GroupSummaryLayout, &T::SetGroupSummaryLayout)
      .Default(gslStandard);
  Class.Property("Header", &T::Header, &T::SetHeader).Default(true);
  Class.Property("HeaderAutoHeight", &T::HeaderAutoHeight, &T::SetHeaderAutoHeight).Default(false);
  Class.Property("HeaderEndEllipsis", &T::HeaderEndEllipsis, &T::SetHeaderEndEllipsis)
      .Default(false);
  Class.Property("HeaderHeight", &T::HeaderHeight, &T::SetHeaderHeight).Default(0);
  Class.Property("Indicator", &T::Indicator, &T::SetIndicator).Default(false);
  Class.Property("IndicatorWidth", &T::IndicatorWidth, &T::SetIndicatorWidth).Default(12);
  Class.Property("RowSeparatorColor", &T::RowSeparatorColor, &T::SetRowSeparatorColor)
      .Default(clDefault);
  Class.Property("RowSeparatorWidth", &T::RowSeparatorWidth, &T::SetRowSeparatorWidth).Default(0);
  Class
      .Property("ShowColumnFilterButtons", &T::ShowColumnFilterButtons,
                &T::SetShowColumnFilterButtons)
      .Default(sfbWhenSelected);
  // Old form descriptions kept the new-item row here: read, never written.
  Class.Property("NewItemRow", &T::NewItemRowVisible, &T::SetNewItemRowVisible).Stored(false);
  Class.Property("NewItemRowInfoText", &T::NewItemRowInfoText, &T::SetNewItemRowInfoText)
      .Stored(false);
  Class
      .Property("NewItemRowSeparatorColor", &T::NewItemRowSeparatorColor,
                &T::SetNewItemRowSeparatorColor)
      .Stored(false);
  Class
      .Property("NewItemRowSeparatorWidth", &T::NewItemRowSeparatorWidth,
                &T::SetNewItemRowSeparatorWidth)
      .Stored(false);
}

template <class T> void TgwGridTableOptionsView::Store(T& Field, T Value, TgwGridChangeKind Kind) {
  if (Field == Value) return;
  Field = Value;
  Changed(Kind);
}

void TgwGridTableOptionsView::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwGridTableOptionsView*>(Source)) {
    SetColumnAutoWidth(Other->FColumnAutoWidth);
    SetDataRowHeight(Other->FDataRowHeight);
    SetExpandButtonsForEmptyDetails(Other->FExpandButtonsForEmptyDetails);
    SetFooter(Other->FFooter);
    SetFooterAutoHeight(Other->FFooterAutoHeight);
    SetFooterMultiSummaries(Other->FFooterMultiSummaries);
    SetGridLineColor(Other->FGridLineColor);
    SetGridLines(Other->FGridLines);
    SetGroupByBox(Other->FGroupByBox);
    SetGroupFooterMultiSummaries(Other->FGroupFooterMultiSummaries);
    SetGroupFooters(Other->FGroupFooters);
    FPrevGroupFooters = Other->FPrevGroupFooters;
    SetGroupRowHeight(Other->FGroupRowHeight);
    SetGroupRowStyle(Other->FGroupRowStyle);
    SetGroupSummaryLayout(Other->FGroupSummaryLayout);
    SetHeader(Other->FHeader);
    SetHeaderHeight(Other->FHeaderHeight);
    SetIndicator(Other->FIndicator);
    SetIndicatorWidth(Other->FIndicatorWidth);
    SetRowSeparatorColor(Other->FRowSeparatorColor);
    SetRowSeparatorWidth(Other->FRowSeparatorWidth);
  }
  TgwCustomGridTableOptionsView::Assign(Source);
}

void TgwGridTableOptionsView::SetColumnAutoWidth(bool Value) {
  Store(FColumnAutoWidth, Value, gckSize);
}
namespace {
// Heights read from a form are taken as stored: the fonts may not be final.
bool ViewIsLoading(const TgwCustomGridView* View) {
  return View && View->ComponentState().Contains(csLoading);
}
} // namespace

Integer TgwGridTableOptionsView::SmallestHeight(bool GroupRows) const {
  auto* View = static_cast<TgwGridTableView*>(GridView());
  if (!View) return 0;
  const Integer DataRow = View->DefaultDataRowHeight();
  if (!GroupRows) return DataRow;
  TgwGridTableViewInfo* Info = View->TableViewInfo();
  TgwGridRowsViewInfo* Rows = Info ? Info->RowsViewInfo() : nullptr;
  return Rows ? Rows->ComputedGroupRowHeight(true) : DataRow;
}

void TgwGridTableOptionsView::SetDataRowHeight(Integer Value) {
  if (Value > 0 && !ViewIsLoading(GridView())) Value = std::max(Value, SmallestHeight(false));
  if (FDataRowHeight == std::max(Value, 0)) return;
  Store(FDataRowHeight, std::max(Value, 0), gckSize);
}
void TgwGridTableOptionsView::SetExpandButtonsForEmptyDetails(bool Value) {
  Store(FExpandButtonsForEmptyDetails, Value, gckLayout);
}
void TgwGridTableOptionsView::SetFooter(bool Value) {
  Store(FFooter, Value, gckSize);
}

void TgwGridTableOptionsView::SetFooterAutoHeight(bool Value) {
  Store(FFooterAutoHeight, Value, gckSize);
}
void TgwGridTableOptionsView::SetFooterMultiSummaries(bool Value) {
  Store(FFooterMultiSummaries, Value, gckSize);
}
void TgwGridTableOptionsView::SetGroupFooterMultiSummaries(bool Value) {
  Store(FGroupFooterMultiSummaries, Value, gckSize);
}
void TgwGridTableOptionsView::SetGridLineColor(TColor Value) {
  Store(FGridLineColor, Value, gckLayout);
}
void TgwGridTableOptionsView::SetGridLines(TgwGridLines Value) {
  Store(FGridLines, Value, gckSize);
}
void TgwGridTableOptionsView::SetGroupByBox(bool Value) {
  Store(FGroupByBox, Value, gckSize);
}
void TgwGridTableOptionsView::SetGroupFooters(TgwGridGroupFootersMode Value) {
  if (FGroupFooters == Value) return;
  FPrevGroupFooters = FGroupFooters;
  Store(FGroupFooters, Value, gckSize);
}
void TgwGridTableOptionsView::SetGroupRowHeight(Integer Value) {
  if (Value > 0 && !ViewIsLoading(GridView())) Value = std::max(Value, SmallestHeight(true));
  if (FGroupRowHeight == std::max(Value, 0)) return;
  Store(FGroupRowHeight, std::max(Value, 0), gckSize);
}

bool TgwGridTableOptionsView::NewItemRowVisible() const {
  return TableView()->NewItemRow()->Visible();
}
void TgwGridTableOptionsView::SetNewItemRowVisible(bool Value) {
  TableView()->NewItemRow()->SetVisible(Value);
}
String TgwGridTableOptionsView::NewItemRowInfoText() const {
  return TableView()->NewItemRow()->InfoText();
}
void TgwGridTableOptionsView::SetNewItemRowInfoText(const String& Value) {
  TableView()->NewItemRow()->SetInfoText(Value);
}
TColor TgwGridTableOptionsView::NewItemRowSeparatorColor() const {
  return TableView()->NewItemRow()->SeparatorColor();
}
void TgwGridTableOptionsView::SetNewItemRowSeparatorColor(TColor Value) {
  TableView()->NewItemRow()->SetSeparatorColor(Value);
}
Integer TgwGridTableOptionsView::NewItemRowSeparatorWidth() const {
  return TableView()->NewItemRow()->SeparatorWidth();
}
void TgwGridTableOptionsView::SetNewItemRowSeparatorWidth(Integer Value) {
  TableView()->NewItemRow()->SetSeparatorWidth(Value);
}

TgwGridTableView* TgwGridTableOptionsView::TableView() const {
  return static_cast<TgwGridTableView*>(GridView());
}
void TgwGridTableOptionsView::SetGroupRowStyle(TgwGridGroupRowStyle Value) {
  Store(FGroupRowStyle, Value, gckSize);
}

void TgwGridTableOptionsView::SetGroupSummaryLayout(TgwGridGroupSummaryLayout Value) {
  Store(FGroupSummaryLayout, Value, gckLayout);
}
void TgwGridTableOptionsView::SetHeader(bool Value) {
  Store(FHeader, Value, gckSize);
}
void TgwGridTableOptionsView::SetHeaderHeight(Integer Value) {
  Store(FHeaderHeight, std::max(Value, 0), gckSize);
}
void TgwGridTableOptionsView::SetIndicator(bool Value) {
  Store(FIndicator, Value, gckSize);
}
void TgwGridTableOptionsView::SetIndicatorWidth(Integer Value) {
  Store(FIndicatorWidth, std::max(Value, 0), gckSize);
}
void TgwGridTableOptionsView::SetRowSeparatorColor(TColor Value) {
  Store(FRowSeparatorColor, Value, gckLayout);
}
void TgwGridTableOptionsView::SetRowSeparatorWidth(Integer Value) {
  Store(FRowSeparatorWidth, std::max(Value, 0), gckSize);
}

// --- Preview ----------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridPreview) {
  using T = TgwGridPreview;
  Class.Property("AutoHeight", &T::AutoHeight, &T::SetAutoHeight).Default(true);
  Class.Property("Column", &T::Column, &T::SetColumn);
  Class.Property("LeftIndent", &T::LeftIndent, &T::SetLeftIndent).Default(20);
  Class.Property("MaxLineCount", &T::MaxLineCount, &T::SetMaxLineCount).Default(3);
  Class.Property("Place", &T::Place, &T::SetPlace).Default(ppBottom);
  Class.Property("RightIndent", &T::RightIndent, &T::SetRightIndent).Default(5);
  Class.Property("Visible", &T::Visible, &T::SetVisible).Default(false);
}

TgwGridTableView* TgwGridPreview::TableView() const {
  return static_cast<TgwGridTableView*>(GridView());
}

void TgwGridPreview::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwGridPreview*>(Source);
  if (!Other) return TgwCustomGridOptions::Assign(Source);
  SetAutoHeight(Other->FAutoHeight);
  TgwGridTableView* View = TableView();
  if (View && !View->ComponentState().Contains(csLoading)) {
    TgwGridColumn* Same =
        Other->FColumn ? static_cast<TgwGridColumn*>(View->FindItemByID(Other->FColumn->ID()))
                       : nullptr;
    SetColumn(Same);
  }
  SetLeftIndent(Other->FLeftIndent);
  SetMaxLineCount(Other->FMaxLineCount);
  SetPlace(Other->FPlace);
  SetRightIndent(Other->FRightIndent);
  SetVisible(Other->FVisible);
}

// A preview change sizes the view while the preview shows, else repaints.
template <class T> void TgwGridPreview::Store(T& Field, T Value) {
  if (Field == Value) return;
  Field = Value;
  Changed(FVisible ? gckSize : gckProperty);
}

void TgwGridPreview::SetAutoHeight(bool Value) {
  Store(FAutoHeight, Value);
}

void TgwGridPreview::SetColumn(TgwGridColumn* Value) {
  TgwGridTableView* View = TableView();
  if (Value && (!View || Value->GridView() != View)) Value = nullptr;
  if (FColumn == Value) return;
  TgwGridColumn* Old = std::exchange(FColumn, Value);
  if (!View) return;
  View->LockUpdate();
  TryFinally(
      [&] {
        if (Old) View->ReshowColumn(Old);
        if (Value) View->ReshowColumn(Value);
        Changed(FVisible ? gckSize : gckProperty);
      },
      [&] { View->UnlockUpdate(); });
}

void TgwGridPreview::SetLeftIndent(Integer Value) {
  Store(FLeftIndent, std::max(Value, 0));
}

void TgwGridPreview::SetMaxLineCount(Integer Value) {
  Store(FMaxLineCount, std::max(Value, 0));
}

void TgwGridPreview::SetPlace(TgwGridPreviewPlace Value) {
  Store(FPlace, Value);
}

void TgwGridPreview::SetRightIndent(Integer Value) {
  Store(FRightIndent, std::max(Value, 0));
}

void TgwGridPreview::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed(gckSize);
}

// --- Background bitmaps -----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridTableBackgroundBitmaps) {
  using T = TgwGridTableBackgroundBitmaps;
  auto Stored = [](Integer Index) { return [Index](T* B) { return !B->Bitmap(Index)->Empty(); }; };
  Class.Property("Footer", &T::Footer, &T::SetFooter).Stored(Stored(3));
  Class.Property("Header", &T::Header, &T::SetHeader).Stored(Stored(4));
  Class.Property("Group", &T::Group, &T::SetGroup).Stored(Stored(5));
  Class.Property("GroupByBox", &T::GroupByBox, &T::SetGroupByBox).Stored(Stored(6));
  Class.Property("Indicator", &T::Indicator, &T::SetIndicator).Stored(Stored(7));
  Class.Property("Preview", &T::Preview, &T::SetPreview).Stored(Stored(8));
}

void TgwGridTableBackgroundBitmaps::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwGridTableBackgroundBitmaps*>(Source))
    for (Integer Index = 3; Index <= 8; ++Index)
      SetBitmap(Index, Other->Bitmap(Index));
  TgwCustomGridTableBackgroundBitmaps::Assign(Source);
}

Integer TgwGridTableBackgroundBitmaps::StyleIndexOf(Integer Index) const {
  switch (Index) {
  case 3:
    return gwGridTableStyleFooter;
  case 4:
    return gwGridTableStyleHeader;
  case 5:
    return gwGridTableStyleGroup;
  case 6:
    return gwGridTableStyleGroupByBox;
  case 7:
    return gwGridTableStyleIndicator;
  case 8:
    return gwGridTableStylePreview;
  default:
    return TgwCustomGridTableBackgroundBitmaps::StyleIndexOf(Index);
  }
}

// --- Columns and the view ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridColumnSummary) {
  using T = TgwGridColumnSummary;
  // A view onto the data controller's items, which store themselves.
  Class.Property("FooterKind", &T::FooterKind, &T::SetFooterKind).Stored(false);
  Class.Property("FooterFormat", &T::FooterFormat, &T::SetFooterFormat).Stored(false);
  Class.Property("GroupFooterKind", &T::GroupFooterKind, &T::SetGroupFooterKind).Stored(false);
  Class.Property("GroupFooterFormat", &T::GroupFooterFormat, &T::SetGroupFooterFormat)
      .Stored(false);
  Class.Property("GroupKind", &T::GroupKind, &T::SetGroupKind).Stored(false);
  Class.Property("GroupFormat", &T::GroupFormat, &T::SetGroupFormat).Stored(false);
  Class
      .Property("SortByGroupFooterSummary", &T::SortByGroupFooterSummary,
                &T::SetSortByGroupFooterSummary)
      .Stored(false);
  Class.Property("SortByGroupSummary", &T::SortByGroupSummary, &T::SetSortByGroupSummary)
      .Stored(false);
}

void TgwGridColumnSummary::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwGridColumnSummary*>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  for (TPlace Place : {Footer, GroupFooter, Group}) {
    WriteKind(Place, Other->ReadKind(Place));
    WriteFormat(Place, Other->ReadFormat(Place));
  }
  WriteSorted(GroupFooter, Other->ReadSorted(GroupFooter));
  WriteSorted(Group, Other->ReadSorted(Group));
}

TPersistent* TgwGridColumnSummary::GetOwner() const {
  return FColumn;
}

TgwDataSummaryItems* TgwGridColumnSummary::ItemsOf(TPlace Place) const {
  TgwCustomDataController* Data = FColumn->DataController();
  if (!Data) return nullptr;
  if (Place == Footer) return Data->Summary()->FooterSummaryItems();
  return Data->Summary()->DefaultGroupSummaryItems();
}

TgwSummaryKind TgwGridColumnSummary::ReadKind(TPlace Place) const {
  TgwDataSummaryItems* Items = ItemsOf(Place);
  return Items ? Items->ReadItemKind(FColumn->Index(), PositionOf(Place)) : skNone;
}

void TgwGridColumnSummary::WriteKind(TPlace Place, TgwSummaryKind Value) {
  if (TgwDataSummaryItems* Items = ItemsOf(Place))
    Items->WriteItemKind(FColumn->Index(), PositionOf(Place), Value);
}

String TgwGridColumnSummary::ReadFormat(TPlace Place) const {
  TgwDataSummaryItems* Items = ItemsOf(Place);
  return Items ? Items->ReadItemFormat(FColumn->Index(), PositionOf(Place)) : String();
}

void TgwGridColumnSummary::WriteFormat(TPlace Place, const String& Value) {
  if (TgwDataSummaryItems* Items = ItemsOf(Place))
    Items->WriteItemFormat(FColumn->Index(), PositionOf(Place), Value);
}

bool TgwGridColumnSummary::ReadSorted(TPlace Place) const {
  TgwDataSummaryItems* Items = ItemsOf(Place);
  return Items && Items->ReadItemSorted(FColumn->Index(), PositionOf(Place));
}

void TgwGridColumnSummary::WriteSorted(TPlace Place, bool Value) {
  if (TgwDataSummaryItems* Items = ItemsOf(Place))
    Items->WriteItemSorted(FColumn->Index(), PositionOf(Place), Value);
}

GW_DEFINE_CLASS(TgwGridColumnOptions) {
  using T = TgwGridColumnOptions;
  Class.Property("CellMerging", &T::CellMerging, &T::SetCellMerging).Default(false);
  Class.Property("GroupFooters", &T::GroupFooters, &T::SetGroupFooters).Default(true);
  Class.Property("HorzSizing", &T::HorzSizing, &T::SetHorzSizing).Default(true);
}

void TgwGridColumnOptions::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwGridColumnOptions*>(Source)) {
    SetCellMerging(Other->FCellMerging);
    SetGroupFooters(Other->FGroupFooters);
    SetHorzSizing(Other->FHorzSizing);
  }
  TgwCustomGridTableItemOptions::Assign(Source);
}

void TgwGridColumnOptions::SetCellMerging(bool Value) {
  if (FCellMerging == Value) return;
  FCellMerging = Value;
  Item()->ReportChange(gckLayout);
}

void TgwGridColumnOptions::SetGroupFooters(bool Value) {
  if (FGroupFooters == Value) return;
  FGroupFooters = Value;
  Item()->ReportChange(gckSize);
}

void TgwGridColumnOptions::SetHorzSizing(bool Value) {
  if (FHorzSizing == Value) return;
  FHorzSizing = Value;
  Item()->ReportChange(gckLayout);
}

GW_DEFINE_CLASS(TgwGridColumn) {
  using T = TgwGridColumn;
  Class.Property("BestFitMaxWidth", &T::BestFitMaxWidth, &T::SetBestFitMaxWidth).Default(0);
  Class.Property("FooterAlignmentHorz", &T::FooterAlignmentHorz, &T::SetFooterAlignmentHorz)
      .Stored(&T::IsFooterAlignmentHorzStored);
  Class.Property("GroupIndex", &T::GroupIndex, &T::SetGroupIndex).Default(-1);
  Class.Property("GroupSummaryAlignment", &T::GroupSummaryAlignment, &T::SetGroupSummaryAlignment)
      .Stored(&T::IsGroupSummaryAlignmentStored);
  Class.Property("HeaderAlignmentHorz", &T::HeaderAlignmentHorz, &T::SetHeaderAlignmentHorz)
      .Default(taLeftJustify);
  Class.Property("HeaderAlignmentVert", &T::HeaderAlignmentVert, &T::SetHeaderAlignmentVert)
      .Default(vaTop);
  Class.Property("HeaderGlyph", &T::HeaderGlyph, &T::SetHeaderGlyph).Stored([](T* C) {
    return !C->HeaderGlyph()->Empty();
  });
  Class
      .Property("HeaderGlyphAlignmentHorz", &T::HeaderGlyphAlignmentHorz,
                &T::SetHeaderGlyphAlignmentHorz)
      .Default(taLeftJustify);
  Class
      .Property("HeaderGlyphAlignmentVert", &T::HeaderGlyphAlignmentVert,
                &T::SetHeaderGlyphAlignmentVert)
      .Default(vaCenter);
  Class.Property("MinWidth", &T::MinWidth, &T::SetMinWidth).Default(20);
  Class.Property("Options", &T::Options, &T::SetOptions);
  Class.Property("SortIndex", &T::SortIndex, &T::SetSortIndex).Default(-1);
  Class.Property("Styles", &T::Styles, &T::SetStyles);
  Class.Property("Summary", &T::Summary, &T::SetSummary);
  // The preview column stays visible for the form: it is only not shown.
  Class.Property("Visible", &T::Visible, &T::SetVisible).Stored([](T* C) {
    return !C->IsPreviewColumn();
  });
  Class.Property("Width", &T::Width, &T::SetWidth).Stored(&T::IsWidthAssigned);
  Class.Property("OnCompareRowValuesForCellMerging", &T::OnCompareRowValuesForCellMerging,
                 &T::SetOnCompareRowValuesForCellMerging);
  Class.Property("OnCompareValuesForCellMerging", &T::OnCompareValuesForCellMerging,
                 &T::SetOnCompareValuesForCellMerging);
  Class.Property("OnCustomDrawFooterCell", &T::OnCustomDrawFooterCell,
                 &T::SetOnCustomDrawFooterCell);
  Class.Property("OnCustomDrawGroupSummaryCell", &T::OnCustomDrawGroupSummaryCell,
                 &T::SetOnCustomDrawGroupSummaryCell);
  Class.Property("OnCustomDrawHeader", &T::OnCustomDrawHeader, &T::SetOnCustomDrawHeader);
  Class.Property("OnHeaderClick", &T::OnHeaderClick, &T::SetOnHeaderClick);
  Class.Property("OnInitFilteringDateRanges", &T::OnInitFilteringDateRanges,
                 &T::SetOnInitFilteringDateRanges);
  Class.Property("OnInitGroupingDateRanges", &T::OnInitGroupingDateRanges,
                 &T::SetOnInitGroupingDateRanges);
}

TgwGridColumn::TgwGridColumn(TComponent* AOwner)
    : TgwCustomGridTableItem(AOwner), FHeaderGlyph(std::make_unique<TBitmap>()),
      FSummary(std::make_unique<TgwGridColumnSummary>(this)),
      FStyles(std::make_unique<TgwGridColumnStyles>(this)) {
  // The base made its options before this class could answer.
  CreateSubObjects();
  FHeaderGlyph->SetOnChange(TNotifyEvent(this, &TgwGridColumn::HeaderGlyphChanged));
}

TgwGridColumn::~TgwGridColumn() {
  SetSelected(false);
  FHeaderGlyph->SetOnChange(nullptr);
}

void TgwGridColumn::SetSelected(bool Value) {
  if (FSelected == Value) return;
  FSelected = Value;
  TgwGridTableView* View = GridView();
  if (!View || View->IsDestroying()) return;
  if (auto* Controller = dynamic_cast<TgwGridTableController*>(View->Controller()))
    Controller->ColumnSelectionChanged(this);
}

void TgwGridColumn::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwGridColumn*>(Source)) {
    if (Other->FFooterAlignmentAssigned) SetFooterAlignmentHorz(Other->FFooterAlignmentHorz);
    if (Other->FGroupSummaryAlignmentAssigned)
      SetGroupSummaryAlignment(Other->FGroupSummaryAlignment);
    SetHeaderAlignmentHorz(Other->FHeaderAlignmentHorz);
    SetHeaderAlignmentVert(Other->FHeaderAlignmentVert);
    SetHeaderGlyph(Other->FHeaderGlyph.get());
    SetHeaderGlyphAlignmentHorz(Other->FHeaderGlyphAlignmentHorz);
    SetHeaderGlyphAlignmentVert(Other->FHeaderGlyphAlignmentVert);
    FSummary->Assign(Other->FSummary.get());
    FStyles->Assign(Other->FStyles.get());
  }
  TgwCustomGridTableItem::Assign(Source);
}

TgwCustomGridTableItemOptionsClass TgwGridColumn::OptionsClass() const {
  return ClassOf<TgwGridColumnOptions>();
}

TgwGridColumnOptions* TgwGridColumn::Options() const {
  return static_cast<TgwGridColumnOptions*>(TgwCustomGridTableItem::Options());
}

void TgwGridColumn::SetOptions(TgwGridColumnOptions* Value) {
  Options()->Assign(Value);
}

void TgwGridColumn::SetStyles(TgwGridColumnStyles* Value) {
  FStyles->Assign(Value);
}

TAlignment TgwGridColumn::CellAlignmentHorz() const {
  TgwCustomEditProperties* Shown = EffectiveProperties();
  return Shown ? Shown->Alignment()->Horz() : taLeftJustify;
}

void TgwGridColumn::StoreAlignment(TAlignment& Field, bool& Assigned, TAlignment Value) {
  if (Assigned && Field == Value) return;
  if (!Assigned && Value == CellAlignmentHorz()) return;
  Field = Value;
  Assigned = true;
  ReportChange(gckLayout);
}

TAlignment TgwGridColumn::FooterAlignmentHorz() const {
  return FFooterAlignmentAssigned ? FFooterAlignmentHorz : CellAlignmentHorz();
}

void TgwGridColumn::SetFooterAlignmentHorz(TAlignment Value) {
  StoreAlignment(FFooterAlignmentHorz, FFooterAlignmentAssigned, Value);
}

bool TgwGridColumn::IsFooterAlignmentHorzStored() const {
  return FFooterAlignmentAssigned && FFooterAlignmentHorz != CellAlignmentHorz();
}

TAlignment TgwGridColumn::GroupSummaryAlignment() const {
  return FGroupSummaryAlignmentAssigned ? FGroupSummaryAlignment : CellAlignmentHorz();
}

void TgwGridColumn::SetGroupSummaryAlignment(TAlignment Value) {
  StoreAlignment(FGroupSummaryAlignment, FGroupSummaryAlignmentAssigned, Value);
}

bool TgwGridColumn::IsGroupSummaryAlignmentStored() const {
  return FGroupSummaryAlignmentAssigned && FGroupSummaryAlignment != CellAlignmentHorz();
}

void TgwGridColumn::SetHeaderAlignmentHorz(TAlignment Value) {
  if (FHeaderAlignmentHorz == Value) return;
  FHeaderAlignmentHorz = Value;
  ReportChange(gckLayout);
}

void TgwGridColumn::SetHeaderAlignmentVert(TgwAlignmentVert Value) {
  if (FHeaderAlignmentVert == Value) return;
  FHeaderAlignmentVert = Value;
  ReportChange(gckLayout);
}

void TgwGridColumn::SetHeaderGlyph(TBitmap* Value) {
  FHeaderGlyph->Assign(Value);
}

void TgwGridColumn::HeaderGlyphChanged(TObject*) {
  ReportChange(gckLayout);
}

void TgwGridColumn::SetHeaderGlyphAlignmentHorz(TAlignment Value) {
  if (FHeaderGlyphAlignmentHorz == Value) return;
  FHeaderGlyphAlignmentHorz = Value;
  ReportChange(gckLayout);
}

void TgwGridColumn::SetHeaderGlyphAlignmentVert(TgwAlignmentVert Value) {
  if (FHeaderGlyphAlignmentVert == Value) return;
  FHeaderGlyphAlignmentVert = Value;
  ReportChange(gckLayout);
}

bool TgwGridColumn::IsPreviewColumn() const {
  TgwGridTableView* View = GridView();
  return View && View->Preview() && View->Preview()->Column() == this;
}

bool TgwGridColumn::CanCellMerging() const {
  return Options()->CellMerging() && GridView() && GridView()->AllowsCellMerging();
}

bool TgwGridColumn::CanHorzSize() const {
  return !IsSizingDisabled() && (!GridView() || GridView()->OptionsCustomize()->ColumnHorzSizing());
}

bool TgwGridColumn::HidesOnGrouping() const {
  return GridView() && GridView()->OptionsCustomize()->ColumnHidingOnGrouping();
}

bool TgwGridColumn::CompareValuesForCellMerging(TgwCustomGridRecord* ARow1,
                                                TgwCustomEditProperties* AProperties1,
                                                const Variant& AValue1, TgwCustomGridRecord* ARow2,
                                                TgwCustomEditProperties* AProperties2,
                                                const Variant& AValue2, bool AreEqual) {
  if (FOnCompareValuesForCellMerging.Assigned())
    FOnCompareValuesForCellMerging(this, AProperties1, AValue1, AProperties2, AValue2, AreEqual);
  if (FOnCompareRowValuesForCellMerging.Assigned())
    FOnCompareRowValuesForCellMerging(this, ARow1, AProperties1, AValue1, ARow2, AProperties2,
                                      AValue2, AreEqual);
  return AreEqual;
}

bool TgwGridColumn::DoCustomDrawHeader(TgwCanvas* ACanvas, TgwCustomGridCellViewInfo* AViewInfo) {
  bool Done = false;
  if (FOnCustomDrawHeader.Assigned()) FOnCustomDrawHeader(GridView(), ACanvas, AViewInfo, Done);
  if (!Done && GridView()) GridView()->DoCustomDrawColumnHeader(ACanvas, AViewInfo, Done);
  return Done;
}

bool TgwGridColumn::DoCustomDrawFooterCell(TgwCanvas* ACanvas,
                                           TgwCustomGridCellViewInfo* AViewInfo) {
  bool Done = false;
  if (FOnCustomDrawFooterCell.Assigned())
    FOnCustomDrawFooterCell(GridView(), ACanvas, AViewInfo, Done);
  if (!Done && GridView()) GridView()->DoCustomDrawFooterCell(ACanvas, AViewInfo, Done);
  return Done;
}

bool TgwGridColumn::DoCustomDrawGroupSummaryCell(TgwCanvas* ACanvas, TgwCustomGridRecord* ARow,
                                                 TgwDataSummaryItem* ASummaryItem,
                                                 TgwCustomGridCellViewInfo* AViewInfo) {
  bool Done = false;
  if (FOnCustomDrawGroupSummaryCell.Assigned())
    FOnCustomDrawGroupSummaryCell(this, ACanvas, ARow, this, ASummaryItem, AViewInfo, Done);
  if (!Done && GridView())
    GridView()->DoCustomDrawGroupSummaryCell(ACanvas, ARow, this, ASummaryItem, AViewInfo, Done);
  return Done;
}

bool TgwGridColumn::FilterRowWildcardApplies() const {
  TgwGridTableView* View = GridView();
  TgwCustomEditProperties* Shown = EffectiveProperties();
  if (!View || !Shown || View->FilterRow()->ApplyChanges() != fracImmediately) return false;
  if (!gwFilterEditsControllerExists()) return false;
  TgwFilterEditHelperClass Helper =
      gwFilterEditsControllerInstance()->HelperForPropertiesClass(Shown->ClassType());
  if (!Helper) return false;
  TgwFilterControlOperators Operators;
  Helper->CollectAllowedOperators(Shown, DataBinding()->ValueTypeClass(), false, Operators);
  return Operators.Contains(fcopLike);
}

void TgwGridColumn::FilterRowEditValue(Variant& Value) const {
  TgwGridFilterRow* Row = GridView() ? GridView()->ViewData()->FilterRow() : nullptr;
  Value = Null();
  if (!Row) return;
  Row->GetValue(Index(), Value);
  if (!FilterRowWildcardApplies() || !VarIsStr(Value)) return;
  String Text = VarToStr(Value);
  const char Wildcard = DataController()->Filter()->PercentWildcard();
  if (!Text.empty() && Text.back() == Wildcard) Text.pop_back();
  Value = Text;
}

void TgwGridColumn::StoreFilterRowEditValue(const Variant& Value) {
  TgwGridFilterRow* Row = GridView() ? GridView()->ViewData()->FilterRow() : nullptr;
  if (!Row) return;
  Variant Stored = Value;
  if (FilterRowWildcardApplies() && VarIsStr(Value)) {
    String Text = VarToStr(Value);
    const char Wildcard = DataController()->Filter()->PercentWildcard();
    if (!Text.empty() && Text.back() != Wildcard) Stored = Text + Wildcard;
  }
  TWeakRef<TgwGridColumn> Self(this);
  Row->SetValue(Index(), Stored);
  if (!Self || IsFilterRowTyping()) return;
  GridView()->Filtering()->AddFilterToMRU();
}

// The editor in the filter row applies each change while the user types:
// the passing filters are not worth remembering.
bool TgwGridColumn::IsFilterRowTyping() const {
  auto* Controller = dynamic_cast<TgwGridTableController*>(GridView()->Controller());
  auto* Editing =
      Controller ? dynamic_cast<TgwGridTableEditingController*>(Controller->EditingController())
                 : nullptr;
  return Editing && Editing->IsApplyingImmediately();
}

bool TgwGridColumn::CanFocusInRecord(TgwCustomGridRecord* Record) const {
  // A filter row cell takes the focus for any column that may filter.
  if (Record && GridView() && Record == GridView()->ViewData()->FilterRow())
    return IsShown() && Options()->Filtering();
  return TgwCustomGridTableItem::CanFocusInRecord(Record);
}

void TgwGridColumn::DoHeaderClick() {
  TWeakRef<TgwGridColumn> Self(this);
  if (FOnHeaderClick.Assigned()) FOnHeaderClick(this);
  if (Self && GridView()) GridView()->DoColumnHeaderClick(this);
}

bool TgwGridColumn::HasFixedWidth() const {
  if (TgwCustomGridTableItem::HasFixedWidth()) return true;
  TgwCustomGridTableController* Controller = GridView() ? GridView()->TableController() : nullptr;
  auto* Forced =
      dynamic_cast<TgwGridColumn*>(Controller ? Controller->ForcingWidthItem() : nullptr);
  return Forced && !Forced->IsRightmost() && VisibleIndex() >= 0 &&
         VisibleIndex() < Forced->VisibleIndex();
}

void TgwGridColumn::ForceWidth(Integer Value) {
  FixAutoWidths();
  TgwCustomGridTableItem::ForceWidth(Value);
  FixAutoWidths();
  ReportChange(gckSize);
}

void TgwGridColumn::FixAutoWidths() {
  TgwGridTableView* View = GridView();
  if (!View || !View->OptionsView()->ColumnAutoWidth()) return;
  TgwGridHeaderViewInfo* Header = View->TableViewInfo()->HeaderViewInfo();
  View->LockUpdate();
  TryFinally(
      [&] {
        for (Integer I = 0; I < Header->Count(); ++I)
          Header->Items(I)->Column()->SetWidth(Header->Items(I)->WidthWithoutIndent());
      },
      [&] { View->UnlockUpdate(); });
}

Integer TgwGridColumn::MeasureBestFitWidth() {
  Integer Width = TgwCustomGridTableItem::MeasureBestFitWidth();
  TgwGridTableView* View = GridView();
  if (!View) return Width;
  TgwGridTableViewInfo* ViewInfo = View->TableViewInfo();
  const TgwBorders Borders = gwGridCellBorders(View->OptionsView()->GridLines(), IsRightmost());
  for (TgwBorder Side : {bLeft, bRight})
    if (Borders.Contains(Side)) Width += ViewInfo->GridLineWidth();
  if (!IsShown() || VisibleIndex() < 0 || !View->IsViewVisible()) return Width;
  if (View->OptionsView()->Header())
    if (TgwGridColumnHeaderViewInfo* Header = ViewInfo->HeaderViewInfo()->ItemOfColumn(this))
      Width = std::max(Width, Header->BestFitWidth());
  if (View->OptionsView()->Footer())
    Width = std::max(Width, ViewInfo->FooterViewInfo()->BestFitWidthOf(this));
  TgwGridRowsViewInfo* Rows = ViewInfo->RowsViewInfo();
  for (Integer I = 0; I < Rows->Count(); ++I) {
    TgwCustomGridRowViewInfo* Row = Rows->Rows(I);
    if (auto* Group = dynamic_cast<TgwGridGroupRowViewInfo*>(Row))
      Width = std::max(Width, Group->BestFitWidthOf(this));
    if (TgwGridRowFootersViewInfo* Footers = Row->FootersViewInfo())
      for (Integer F = 0; F < Footers->Count(); ++F)
        Width = std::max(Width, Footers->Items(F)->BestFitWidthOf(this));
  }
  return Width;
}

void TgwGridColumn::NotifyWidthChanged(bool ByUser) {
  TgwCustomGridTableItem::NotifyWidthChanged(ByUser);
  if (ByUser && GridView()) GridView()->DoColumnSizeChanged(this);
}

bool TgwGridColumn::IsRightmost() const {
  return GridView() && VisibleIndex() >= 0 && VisibleIndex() == GridView()->VisibleItemCount() - 1;
}

TgwGridTableView* TgwGridColumn::GridView() const {
  return static_cast<TgwGridTableView*>(TgwCustomGridTableItem::GridView());
}

void TgwGridColumn::SetSummary(TgwGridColumnSummary* Value) {
  FSummary->Assign(Value);
}

GW_DEFINE_CLASS(TgwGridTableView) {
  using T = TgwGridTableView;
  Class.Property("BackgroundBitmaps", &T::BackgroundBitmaps, &T::SetBackgroundBitmaps);
  Class.Property("DataController", &T::GridDataController, &T::SetGridDataController);
  Class.Property("FilterRow", &T::FilterRow, &T::SetFilterRow);
  Class.Property("NewItemRow", &T::NewItemRow, &T::SetNewItemRow);
  Class.Property("OptionsBehavior", &T::OptionsBehavior, &T::SetOptionsBehavior);
  Class.Property("OptionsCustomize", &T::OptionsCustomize, &T::SetOptionsCustomize);
  Class.Property("OptionsData", &T::OptionsData, &T::SetOptionsData);
  Class.Property("OptionsSelection", &T::OptionsSelection, &T::SetOptionsSelection);
  Class.Property("OptionsView", &T::OptionsView, &T::SetOptionsView);
  Class.Property("Preview", &T::Preview, &T::SetPreview);
  Class.Property("Styles", &T::Styles, &T::SetStyles);
  Class.Property("OnColumnHeaderClick", &T::OnColumnHeaderClick, &T::SetOnColumnHeaderClick);
  Class.Property("OnColumnPosChanged", &T::OnColumnPosChanged, &T::SetOnColumnPosChanged);
  Class.Property("OnColumnSizeChanged", &T::OnColumnSizeChanged, &T::SetOnColumnSizeChanged);
  Class.Property("OnCustomDrawColumnHeader", &T::OnCustomDrawColumnHeader,
                 &T::SetOnCustomDrawColumnHeader);
  Class.Property("OnCustomization", &T::OnCustomization, &T::SetOnCustomization);
  Class.Property("OnCustomDrawFooterCell", &T::OnCustomDrawFooterCell,
                 &T::SetOnCustomDrawFooterCell);
  Class.Property("OnCustomDrawGroupCell", &T::OnCustomDrawGroupCell, &T::SetOnCustomDrawGroupCell);
  Class.Property("OnCustomDrawGroupSummaryCell", &T::OnCustomDrawGroupSummaryCell,
                 &T::SetOnCustomDrawGroupSummaryCell);
  Class.Property("OnCustomDrawIndicatorCell", &T::OnCustomDrawIndicatorCell,
                 &T::SetOnCustomDrawIndicatorCell);
  Class.Property("OnLeftPosChanged", &T::OnLeftPosChanged, &T::SetOnLeftPosChanged);
}

TgwGridTableView::TgwGridTableView(TComponent* AOwner) : TgwCustomGridTableView(AOwner) {
  PrepareInstance();
}

TgwGridTableView::~TgwGridTableView() = default;

TgwGridViewData* TgwGridTableView::ViewData() const {
  return static_cast<TgwGridViewData*>(TgwCustomGridView::ViewData());
}

TgwGridDataController* TgwGridTableView::GridDataController() const {
  return static_cast<TgwGridDataController*>(DataController());
}

void TgwGridTableView::SetGridDataController(TgwGridDataController* Value) {
  GridDataController()->Assign(Value);
}

TgwGridColumn* TgwGridTableView::Columns(Integer Index) const {
  return static_cast<TgwGridColumn*>(Items(Index));
}

TgwGridColumn* TgwGridTableView::CreateColumn() {
  return static_cast<TgwGridColumn*>(CreateItem());
}

TgwGridColumn* TgwGridTableView::GroupedColumns(Integer Level) const {
  return static_cast<TgwGridColumn*>(GroupedItems(Level));
}

void TgwGridTableView::SetFilterRow(TgwGridFilterRowOptions* Value) {
  FFilterRow->Assign(Value);
}

void TgwGridTableView::SetNewItemRow(TgwGridNewItemRowOptions* Value) {
  FNewItemRow->Assign(Value);
}

void TgwGridTableView::SetPreview(TgwGridPreview* Value) {
  FPreview->Assign(Value);
}

void TgwGridTableView::SetOptionsData(TgwCustomGridTableOptionsData* Value) {
  OptionsData()->Assign(Value);
}

TgwGridTableBackgroundBitmaps* TgwGridTableView::BackgroundBitmaps() const {
  return static_cast<TgwGridTableBackgroundBitmaps*>(TgwCustomGridTableView::BackgroundBitmaps());
}

void TgwGridTableView::SetBackgroundBitmaps(TgwGridTableBackgroundBitmaps* Value) {
  BackgroundBitmaps()->Assign(Value);
}

TgwCustomGridBackgroundBitmapsClass TgwGridTableView::BackgroundBitmapsClass() const {
  return TgwGridTableBackgroundBitmaps::StaticClass();
}

bool TgwGridTableView::UsesSizeChangeForLayout() const {
  return TgwCustomGridTableView::UsesSizeChangeForLayout() || OptionsView()->ColumnAutoWidth() ||
         IsPreviewShown() || IsMaster();
}

bool TgwGridTableView::CanScrollContentHorizontally() const {
  if (Control() && Control()->ChangesSuspended()) return false;
  return !(IsMaster() && GroupedItemCount() > 0);
}

void TgwGridTableView::DetailDataChanged(TgwCustomGridView* Detail) {
  TgwCustomGridTableView::DetailDataChanged(Detail);
  // An expand button may appear or vanish with the detail's records.
  if (HidesEmptyDetailsExpandButtons()) PostSizeChange(false, false);
}

void TgwGridTableView::AssignViewSettings(TgwCustomGridView* Source) {
  auto* Other = dynamic_cast<TgwGridTableView*>(Source);
  if (Other) {
    SetOnColumnHeaderClick(Other->FOnColumnHeaderClick);
    SetOnColumnPosChanged(Other->FOnColumnPosChanged);
    SetOnColumnSizeChanged(Other->FOnColumnSizeChanged);
    SetOnCustomDrawColumnHeader(Other->FOnCustomDrawColumnHeader);
    SetOnCustomDrawFooterCell(Other->FOnCustomDrawFooterCell);
    SetOnCustomDrawGroupCell(Other->FOnCustomDrawGroupCell);
    SetOnCustomDrawGroupSummaryCell(Other->FOnCustomDrawGroupSummaryCell);
    SetOnCustomDrawIndicatorCell(Other->FOnCustomDrawIndicatorCell);
    SetOnLeftPosChanged(Other->FOnLeftPosChanged);
  }
  TgwCustomGridTableView::AssignViewSettings(Source);
  if (Other) {
    FFilterRow->Assign(Other->FFilterRow.get());
    FNewItemRow->Assign(Other->FNewItemRow.get());
    FPreview->Assign(Other->FPreview.get());
  }
}

TgwGridTableOptionsSelection* TgwGridTableView::OptionsSelection() const {
  return static_cast<TgwGridTableOptionsSelection*>(TgwCustomGridTableView::OptionsSelection());
}

void TgwGridTableView::SetOptionsSelection(TgwGridTableOptionsSelection* Value) {
  OptionsSelection()->Assign(Value);
}

TgwGridTableViewStyles* TgwGridTableView::Styles() const {
  return static_cast<TgwGridTableViewStyles*>(TgwCustomGridTableView::Styles());
}

void TgwGridTableView::SetStyles(TgwGridTableViewStyles* Value) {
  Styles()->Assign(Value);
}

bool TgwGridTableView::IsPreviewShown() const {
  return FPreview && FPreview->Visible() && FPreview->Column();
}

bool TgwGridTableView::AllowsCellMerging() const {
  return !IsPreviewShown() && OptionsView()->RowSeparatorWidth() == 0;
}

TColor TgwGridTableView::EffectiveGridLineColor() const {
  const TColor Color = OptionsView()->GridLineColor();
  return Color == clDefault ? LookAndFeelPainter()->GridLineColor() : Color;
}

TColor TgwGridTableView::EffectiveRowSeparatorColor() const {
  const TColor Color = OptionsView()->RowSeparatorColor();
  return Color == clDefault ? LookAndFeelPainter()->RowSeparatorColor() : Color;
}

// The tallest cell of one line among the shown columns, each in its own
// content font and editor: a column styled larger never gets cut rows.
Integer TgwGridTableView::DefaultDataRowHeight() const {
  TgwViewParams Params;
  Integer Height = 0;
  if (VisibleItemCount() == 0) {
    Styles()->GetContentParams(nullptr, nullptr, Params);
    Height = gwFontTextHeight(Params.Font) + 4;
  }
  TgwCanvas* Canvas = Painter()->Canvas();
  // A plain column's height follows from its editor and font alone: each
  // pair of them is measured once.
  struct TMeasured {
    TgwCustomEditProperties* Properties;
    TFont* Font;
  };
  std::vector<TMeasured> Measured;
  for (Integer I = 0; I < VisibleItemCount(); ++I) {
    TgwCustomGridTableItem* Item = VisibleItems(I);
    Styles()->GetContentParams(nullptr, Item, Params);
    const bool Plain = Item->ClassType() == TgwGridColumn::StaticClass();
    const TMeasured Pair{Item->EffectiveProperties(), Params.Font};
    if (Plain && std::ranges::any_of(Measured, [&](const TMeasured& Each) {
          return Each.Properties == Pair.Properties && Each.Font == Pair.Font;
        }))
      continue;
    Height = std::max(Height, Item->CalculateDefaultCellHeight(Canvas, Params.Font));
    if (Plain) Measured.push_back(Pair);
  }
  const TgwGridLines Lines = OptionsView()->GridLines();
  return Height + (Lines == glBoth || Lines == glHorizontal ? 1 : 0);
}

bool TgwGridTableView::RecordHeightDependsOnData() const {
  return TgwCustomGridTableView::RecordHeightDependsOnData() ||
         (IsPreviewShown() && FPreview->AutoHeight());
}

// Whether the view shows details follows its level, not its settings: asked
// each time.
bool TgwGridTableView::WrittenValuesStayInTheirRow() const {
  return !IsMaster() && TgwCustomGridTableView::WrittenValuesStayInTheirRow();
}

bool TgwGridTableView::SettingsKeepWrittenValuesInTheirRow() const {
  if (!TgwCustomGridTableView::SettingsKeepWrittenValuesInTheirRow()) return false;
  if (!AllowsCellMerging()) return true;
  for (Integer I = 0; I < ColumnCount(); ++I)
    if (Columns(I)->Options()->CellMerging()) return false;
  return true;
}

bool TgwGridTableView::AreRecordHeightsEqual() const {
  const bool ClosingLine =
      OptionsView()->GridLines() == glVertical && OptionsView()->RowSeparatorWidth() == 0;
  return TgwCustomGridTableView::AreRecordHeightsEqual() && !ClosingLine && !IsPreviewShown() &&
         GroupedItemCount() == 0 && !IsMaster();
}

bool TgwGridTableView::CanOffsetRecords(Integer Distance) const {
  return TgwCustomGridTableView::CanOffsetRecords(Distance) && !IsMaster();
}

template <class TEventType>
void TgwGridTableView::StoreEvent(TEventType& Field, const TEventType& Value) {
  if (Field == Value) return;
  Field = Value;
  NotifyChanged(gckProperty);
}

void TgwGridTableView::SetOnColumnHeaderClick(const TgwGridColumnEvent& Value) {
  StoreEvent(FOnColumnHeaderClick, Value);
}
void TgwGridTableView::SetOnColumnPosChanged(const TgwGridColumnEvent& Value) {
  StoreEvent(FOnColumnPosChanged, Value);
}
void TgwGridTableView::SetOnColumnSizeChanged(const TgwGridColumnEvent& Value) {
  StoreEvent(FOnColumnSizeChanged, Value);
}
void TgwGridTableView::SetOnCustomDrawColumnHeader(
    const TgwGridColumnCustomDrawHeaderEvent& Value) {
  StoreEvent(FOnCustomDrawColumnHeader, Value);
}
void TgwGridTableView::SetOnCustomDrawFooterCell(const TgwGridColumnCustomDrawHeaderEvent& Value) {
  StoreEvent(FOnCustomDrawFooterCell, Value);
}
void TgwGridTableView::SetOnCustomDrawGroupCell(const TgwGridTableCellCustomDrawEvent& Value) {
  StoreEvent(FOnCustomDrawGroupCell, Value);
}
void TgwGridTableView::SetOnCustomDrawGroupSummaryCell(
    const TgwGridGroupSummaryCellCustomDrawEvent& Value) {
  StoreEvent(FOnCustomDrawGroupSummaryCell, Value);
}
void TgwGridTableView::SetOnCustomDrawIndicatorCell(
    const TgwGridIndicatorCellCustomDrawEvent& Value) {
  StoreEvent(FOnCustomDrawIndicatorCell, Value);
}
void TgwGridTableView::SetOnLeftPosChanged(const TNotifyEvent& Value) {
  StoreEvent(FOnLeftPosChanged, Value);
}

void TgwGridTableView::DoColumnHeaderClick(TgwGridColumn* AColumn) {
  if (FOnColumnHeaderClick.Assigned()) FOnColumnHeaderClick(this, AColumn);
}
bool TgwGridTableView::ChangeGroupIndex(TgwGridColumn* AColumn, Integer Value,
                                        bool RestoreVisibility) {
  if (!AColumn->CanGroup()) return false;
  AColumn->SetGroupIndex(Value);
  if (Value == -1) {
    if (RestoreVisibility && AColumn->WasVisibleBeforeGrouping()) AColumn->SetVisible(true);
  } else if (OptionsCustomize()->ColumnHidingOnGrouping() && AColumn->CanHide()) {
    AColumn->SetVisible(false);
  }
  return true;
}

void TgwGridTableView::DoColumnPosChanged(TgwGridColumn* AColumn) {
  if (FOnColumnPosChanged.Assigned()) FOnColumnPosChanged(this, AColumn);
}
void TgwGridTableView::DoColumnSizeChanged(TgwGridColumn* AColumn) {
  if (FOnColumnSizeChanged.Assigned()) FOnColumnSizeChanged(this, AColumn);
}
void TgwGridTableView::DoCustomDrawColumnHeader(TgwCanvas* ACanvas,
                                                TgwCustomGridCellViewInfo* AViewInfo, bool& ADone) {
  if (FOnCustomDrawColumnHeader.Assigned())
    FOnCustomDrawColumnHeader(this, ACanvas, AViewInfo, ADone);
}
void TgwGridTableView::DoCustomDrawFooterCell(TgwCanvas* ACanvas,
                                              TgwCustomGridCellViewInfo* AViewInfo, bool& ADone) {
  if (FOnCustomDrawFooterCell.Assigned()) FOnCustomDrawFooterCell(this, ACanvas, AViewInfo, ADone);
}
void TgwGridTableView::DoCustomDrawGroupCell(TgwCanvas* ACanvas,
                                             TgwCustomGridCellViewInfo* AViewInfo, bool& ADone) {
  if (FOnCustomDrawGroupCell.Assigned()) FOnCustomDrawGroupCell(this, ACanvas, AViewInfo, ADone);
}
void TgwGridTableView::DoCustomDrawGroupSummaryCell(TgwCanvas* ACanvas, TgwCustomGridRecord* ARow,
                                                    TgwGridColumn* AColumn,
                                                    TgwDataSummaryItem* ASummaryItem,
                                                    TgwCustomGridCellViewInfo* AViewInfo,
                                                    bool& ADone) {
  if (FOnCustomDrawGroupSummaryCell.Assigned())
    FOnCustomDrawGroupSummaryCell(this, ACanvas, ARow, AColumn, ASummaryItem, AViewInfo, ADone);
}
void TgwGridTableView::DoCustomDrawIndicatorCell(TgwCanvas* ACanvas,
                                                 TgwCustomGridCellViewInfo* AViewInfo,
                                                 bool& ADone) {
  if (FOnCustomDrawIndicatorCell.Assigned())
    FOnCustomDrawIndicatorCell(this, ACanvas, AViewInfo, ADone);
}
void TgwGridTableView::DoLeftPosChanged() {
  if (FOnLeftPosChanged.Assigned()) FOnLeftPosChanged(this);
}

void TgwGridTableView::ReshowColumn(TgwGridColumn* Column) {
  ItemVisibilityChanged(Column, Column->IsShown());
}

void TgwGridTableView::RemoveItem(TgwCustomGridTableItem* Item) {
  if (FPreview && FPreview->Column() == Item) FPreview->ForgetColumn();
  TgwCustomGridTableView::RemoveItem(Item);
}

namespace {
const char* const FooterKey = "Footer";
const char* const GroupByBoxKey = "GroupByBox";
const char* const GroupFootersKey = "GroupFooters";
const char* const NewItemRowKey = "NewItemRow";
} // namespace

bool TgwGridTableView::ListStoredProperties(TStrings* AList) {
  const bool Result = TgwCustomGridTableView::ListStoredProperties(AList);
  for (const char* Key : {FooterKey, GroupByBoxKey, GroupFootersKey, NewItemRowKey})
    AList->Add(Key);
  return Result;
}

void TgwGridTableView::ReadStoredProperty(const String& AName, Variant& AValue) {
  if (AName == FooterKey)
    AValue = OptionsView()->Footer();
  else if (AName == GroupByBoxKey)
    AValue = OptionsView()->GroupByBox();
  else if (AName == GroupFootersKey)
    AValue = Integer(OptionsView()->GroupFooters());
  else if (AName == NewItemRowKey)
    AValue = FNewItemRow->Visible();
  else
    TgwCustomGridTableView::ReadStoredProperty(AName, AValue);
}

void TgwGridTableView::ApplyStoredProperty(const String& AName, const Variant& AValue) {
  if (AName == FooterKey) {
    OptionsView()->SetFooter(AValue.AsBoolean());
  } else if (AName == GroupByBoxKey) {
    OptionsView()->SetGroupByBox(AValue.AsBoolean());
  } else if (AName == GroupFootersKey) {
    // A Boolean text from older layouts: shown when expanded, or not at all.
    if (VarIsStr(AValue))
      OptionsView()->SetGroupFooters(AValue.AsBoolean() ? gfVisibleWhenExpanded : gfInvisible);
    else
      OptionsView()->SetGroupFooters(TgwGridGroupFootersMode(AValue.AsInteger()));
  } else if (AName == NewItemRowKey) {
    FNewItemRow->SetVisible(AValue.AsBoolean());
  } else {
    TgwCustomGridTableView::ApplyStoredProperty(AName, AValue);
  }
}

TgwGridTableOptionsBehavior* TgwGridTableView::OptionsBehavior() const {
  return static_cast<TgwGridTableOptionsBehavior*>(TgwCustomGridTableView::OptionsBehavior());
}

void TgwGridTableView::SetOptionsBehavior(TgwGridTableOptionsBehavior* Value) {
  OptionsBehavior()->Assign(Value);
}

TgwGridTableOptionsView* TgwGridTableView::OptionsView() const {
  return static_cast<TgwGridTableOptionsView*>(TgwCustomGridTableView::OptionsView());
}

TgwGridTableOptionsCustomize* TgwGridTableView::OptionsCustomize() const {
  return static_cast<TgwGridTableOptionsCustomize*>(TgwCustomGridTableView::OptionsCustomize());
}

void TgwGridTableView::SetOptionsCustomize(TgwGridTableOptionsCustomize* Value) {
  OptionsCustomize()->Assign(Value);
}

void TgwGridTableView::SetOptionsView(TgwGridTableOptionsView* Value) {
  OptionsView()->Assign(Value);
}

bool TgwGridTableView::EffectiveExpandButtonsForEmptyDetails() const {
  if (!OptionsView()->ExpandButtonsForEmptyDetails()) return false;
  return !Level() || Level()->Options()->TabsForEmptyDetails();
}

bool TgwGridTableView::IsMaster() const {
  return Level() && Level()->Count() > 0;
}

bool TgwGridTableView::IsDetailShown(const TgwCustomGridView* Detail) const {
  return gwGridDetailsSiteShowing(const_cast<TgwGridTableView*>(this), Detail) != nullptr;
}

TgwCustomGridViewInfoCacheClass TgwGridTableView::ViewInfoCacheClass() const {
  return ClassOf<TgwGridTableViewInfoCache>();
}

TgwCustomGridRecord* TgwGridTableView::FocusedRecord() const {
  if (FFilterRowFocused && ViewData()->FilterRow()) return ViewData()->FilterRow();
  return TgwCustomGridTableView::FocusedRecord();
}

void TgwGridTableView::SetFocusedRecord(TgwCustomGridRecord* Record) {
  const bool WasFilterRowFocused = FFilterRowFocused;
  FFilterRowFocused = Record && Record == ViewData()->FilterRow();
  // The filter row trades its information text for its cells, or back.
  if (FFilterRowFocused != WasFilterRowFocused && TableViewInfo())
    if (TgwCustomGridRowViewInfo* Row = TableViewInfo()->RowsViewInfo()->FilterRowViewInfo())
      Row->Invalidate();
  if (FFilterRowFocused || !Record) {
    DataController()->FocusRow(-1);
    return;
  }
  DataController()->FocusRow(Record->Index());
}

void TgwGridTableView::RecordClicked(TgwCustomGridRecord* Record, TShiftState Shift) {
  // A data row clicked from the filter row may be the data's focused row
  // already: the controller moves the focus off the filter row.
  auto* TableController = dynamic_cast<TgwGridTableController*>(Controller());
  if (Record && TableController &&
      (Record == ViewData()->FilterRow() || TableController->IsSpecialRowFocused())) {
    if (Record->CanFocus()) TableController->SetFocusedRecord(Record);
    return;
  }
  TgwCustomGridTableView::RecordClicked(Record, Shift);
}

void TgwGridTableView::UnfocusFilterRow() {
  if (!std::exchange(FFilterRowFocused, false) || !TableViewInfo()) return;
  if (TgwCustomGridRowViewInfo* Row = TableViewInfo()->RowsViewInfo()->FilterRowViewInfo())
    Row->Invalidate();
}

bool TgwGridTableView::CellUsesSelectionInRecord(TgwCustomGridRecord* Record,
                                                 TgwCustomGridTableItem* Item,
                                                 TgwCustomGridCellViewInfo* Cell) const {
  if (!OptionsSelection()->CellMultiSelect() || !Item || !dynamic_cast<TgwGridDataRow*>(Record))
    return TgwCustomGridTableView::CellUsesSelectionInRecord(Record, Item, Cell);
  if (Item == FocusedItem() && Record->IsFocused()) return false;
  auto* Column = dynamic_cast<TgwGridColumn*>(Item);
  return Column && Column->Selected();
}

void TgwGridTableView::ListClipboardItems(std::vector<TgwCustomGridTableItem*>& List,
                                          bool CopyAll) {
  TgwCustomGridTableView::ListClipboardItems(List, CopyAll);
  if (!CopyAll && OptionsSelection()->CellMultiSelect())
    std::erase_if(List, [](TgwCustomGridTableItem* Item) {
      auto* Column = dynamic_cast<TgwGridColumn*>(Item);
      return !Column || !Column->Selected();
    });
  if (OptionsBehavior()->CopyPreviewToClipboard() && IsPreviewShown())
    List.push_back(Preview()->Column());
}

void TgwGridTableView::ItemVisibilityChanged(TgwCustomGridTableItem* Item, bool Shown) {
  auto* Controller = dynamic_cast<TgwGridTableController*>(this->Controller());
  if (!Shown && Controller && Controller->CellSelectionAnchor() == Item)
    Controller->SetCellSelectionAnchor(dynamic_cast<TgwGridColumn*>(FocusedItem()));
  TgwCustomGridTableView::ItemVisibilityChanged(Item, Shown);
}

TgwCustomGridControllerClass TgwGridTableView::ControllerClass() const {
  return TgwGridTableController::StaticClass();
}

TgwCustomDataControllerClass TgwGridTableView::DataControllerClass() const {
  return TgwGridDataController::StaticClass();
}

TgwCustomGridPainterClass TgwGridTableView::PainterClass() const {
  return ClassOf<TgwGridTablePainter>();
}

TgwCustomGridViewDataClass TgwGridTableView::ViewDataClass() const {
  return TgwGridViewData::StaticClass();
}

TgwCustomGridViewInfoClass TgwGridTableView::ViewInfoClass() const {
  return TgwGridTableViewInfo::StaticClass();
}

TgwGridTableViewInfo* TgwGridTableView::TableViewInfo() const {
  return AsOrNil<TgwGridTableViewInfo>(ViewInfo());
}

void TgwGridTableView::ForgetRecordViewInfos() {
  TgwCustomGridTableView::ForgetRecordViewInfos();
  if (TgwGridTableViewInfo* Info = TableViewInfo()) {
    if (TgwGridRowsViewInfo* Rows = Info->RowsViewInfo()) Rows->ForgetSpecialRows();
    Info->ForgetPartItems();
  }
}

TgwCustomGridOptionsBehaviorClass TgwGridTableView::OptionsBehaviorClass() const {
  return TgwGridTableOptionsBehavior::StaticClass();
}

TClassOf<TgwCustomGridTableOptionsCustomize> TgwGridTableView::OptionsCustomizeClass() const {
  return ClassOf<TgwGridTableOptionsCustomize>();
}

TClassOf<TgwCustomGridTableFiltering> TgwGridTableView::FilteringClass() const {
  return ClassOf<TgwGridTableFiltering>();
}

TgwCustomGridOptionsViewClass TgwGridTableView::OptionsViewClass() const {
  return TgwGridTableOptionsView::StaticClass();
}

TgwCustomGridOptionsSelectionClass TgwGridTableView::OptionsSelectionClass() const {
  return TgwGridTableOptionsSelection::StaticClass();
}

TgwCustomGridViewStylesClass TgwGridTableView::StylesClass() const {
  return TgwGridTableViewStyles::StaticClass();
}

TgwCustomGridTableItemClass TgwGridTableView::ItemClass() const {
  return ClassOf<TgwGridColumn>();
}

TCollectionItemClass TgwGridTableView::SummaryItemClass() const {
  return TgwGridTableSummaryItem::StaticClass();
}

TCollectionItemClass TgwGridTableView::SummaryGroupItemLinkClass() const {
  return TgwGridTableSummaryGroupItemLink::StaticClass();
}

TCollectionItemClass TgwGridTableView::SummaryGroupClass() const {
  return TgwGridTableSummaryGroup::StaticClass();
}

void TgwGridTableView::CreateOptions() {
  TgwCustomGridTableView::CreateOptions();
  FFilterRow = std::make_unique<TgwGridFilterRowOptions>(this);
  FNewItemRow = std::make_unique<TgwGridNewItemRowOptions>(this);
  FPreview = std::make_unique<TgwGridPreview>(this);
}

void TgwGridTableView::DestroyOptions() {
  FPreview.reset();
  FNewItemRow.reset();
  FFilterRow.reset();
  TgwCustomGridTableView::DestroyOptions();
}

void TgwGridTableView::DataSetChanged() {
  TgwCustomGridTableView::DataSetChanged();
  if (TgwGridFilterRow* Row = ViewData() ? ViewData()->FilterRow() : nullptr)
    Row->RefreshRecordInfo();
}

// --- Rows -------------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridRow) {}
GW_DEFINE_CLASS(TgwGridDataRow) {}
GW_DEFINE_CLASS(TgwGridNewItemRow) {}
GW_DEFINE_CLASS(TgwGridFilterRow) {}
GW_DEFINE_CLASS(TgwGridMasterDataRow) {}
GW_DEFINE_CLASS(TgwGridGroupRow) {}

TgwGridTableView* TgwCustomGridRow::TableView() const {
  return static_cast<TgwGridTableView*>(GridView());
}

TRect TgwCustomGridRow::InvalidationBounds(TgwCustomGridTableItem* Item) const {
  TRect Bounds = TgwCustomGridRecord::InvalidationBounds(Item);
  auto* Row = dynamic_cast<TgwCustomGridRowViewInfo*>(ViewInfo());
  if (!Item && Row && Row->IndicatorItem() && !gwRectHasNoArea(Row->IndicatorItem()->Bounds()))
    Bounds.Left = std::min(Bounds.Left, Row->IndicatorItem()->Bounds().Left);
  return Bounds;
}

void TgwCustomGridRow::KeyDown(Word& Key, TShiftState Shift) {
  TgwCustomGridRecord::KeyDown(Key, Shift);
  switch (Key) {
  case VK_LEFT:
    if (!CanExpand() || !IsExpanded()) return;
    CollapseRecord(false);
    break;
  case VK_RIGHT:
    if (!CanExpand() || IsExpanded()) return;
    ExpandRecord(false);
    break;
  case VK_MULTIPLY:
    if (!CanExpand()) return;
    ExpandRecord(true);
    break;
  default:
    return;
  }
  Key = 0;
}

// A data row below every grouping level shows its own record's values.
bool TgwGridDataRow::ShowsCellTexts() const {
  return !IsNewItemRecord() && Level() >= DataController()->GroupingLevelCount();
}

TClassOf<TgwCustomGridRecordViewInfo> TgwGridDataRow::ViewInfoClass() const {
  return ClassOf<TgwGridDataRowViewInfo>();
}

TClassOf<TgwCustomGridRecordViewInfo> TgwGridNewItemRow::ViewInfoClass() const {
  return ClassOf<TgwGridNewItemRowViewInfo>();
}

TClassOf<TgwCustomGridRecordViewInfo> TgwGridFilterRow::ViewInfoClass() const {
  return ClassOf<TgwGridFilterRowViewInfo>();
}

TClassOf<TgwCustomGridRecordViewInfo> TgwGridGroupRow::ViewInfoClass() const {
  return ClassOf<TgwGridGroupRowViewInfo>();
}

TgwGridFilterRow::~TgwGridFilterRow() {
  FSelected = false;
}

void TgwGridFilterRow::RefreshRecordInfo() {
  MutableRecordInfo() = {false, 0, -1};
}

void TgwGridFilterRow::SetSelected(bool Value) {
  if (FSelected == Value) return;
  FSelected = Value;
  Invalidate(nullptr);
}

TgwFilterCriteriaItem* TgwGridFilterRow::ShownCondition(Integer ItemIndex) const {
  TgwFilterCriteriaItem* Condition =
      GridView()->Items(ItemIndex)->DataBinding()->FilterCriteriaItem();
  if (!Condition || !AcceptsCondition(Condition->ConditionKind(), Condition->Value()))
    return nullptr;
  return Condition;
}

void TgwGridFilterRow::GetDisplayText(Integer ItemIndex, String& Text) const {
  TgwFilterCriteriaItem* Condition = ShownCondition(ItemIndex);
  Text = Condition ? Condition->ValueCaption() : String();
}

void TgwGridFilterRow::GetValue(Integer ItemIndex, Variant& Value) const {
  TgwFilterCriteriaItem* Condition = ShownCondition(ItemIndex);
  Value = Condition ? Condition->Value() : Variant(Null());
}

void TgwGridFilterRow::SetDisplayText(Integer ItemIndex, const String& Text) {
  if (TgwFilterCriteriaItem* Condition = ShownCondition(ItemIndex))
    Condition->SetValueCaption(Text);
}

void TgwGridFilterRow::SetValue(Integer ItemIndex, const Variant& Value) {
  TgwGridTableView* View = TableView();
  View->FSettingFilterRowValue = true;
  TryFinally([&] { WriteCondition(ItemIndex, Value); },
             [&] { View->FSettingFilterRowValue = false; });
}

void TgwGridFilterRow::WriteCondition(Integer ItemIndex, const Variant& Value) {
  TgwCustomGridTableItem* Item = GridView()->Items(ItemIndex);
  TgwDataFilterCriteria* Filter = DataController()->Filter();
  if (gwIsBlankVariant(Value)) {
    Filter->RemoveItemsOfTarget(Item);
    return;
  }
  Filter->HoldChanges();
  TryFinally(
      [&] {
        Filter->SetActive(true);
        String Text;
        ValueDisplayText(ItemIndex, Value, Text);
        const Byte Operator = OperatorForValue(Value, true);
        Filter->RemoveItemsOfTarget(Item);
        Filter->AppendCondition(nullptr, Item, Operator, Value, Text);
      },
      [&] { Filter->ReleaseChanges(); });
}

void TgwGridFilterRow::ValueDisplayText(Integer ItemIndex, const Variant& Value, String& Text) {
  TgwCustomGridTableItem* Item = GridView()->Items(ItemIndex);
  TgwCustomEditProperties* Properties = Item->PropertiesForRecord(this);
  Text = Properties ? UTF8Encode(Properties->ValueToDisplayText(Value)) : VarToStr(Value);
}

Byte TgwGridFilterRow::OperatorForValue(const Variant& Value, bool CheckWildcards) const {
  if (!VarIsStr(Value)) return fokEqual;
  if (!CheckWildcards) return fokLike;
  const TgwDataFilterCriteria* Filter = DataController()->Filter();
  const String Text = VarToStr(Value);
  const bool HasWildcard = Text.find(Filter->PercentWildcard()) != String::npos ||
                           Text.find(Filter->UnderscoreWildcard()) != String::npos;
  return HasWildcard ? fokLike : fokEqual;
}

bool TgwGridFilterRow::AcceptsCondition(Byte Operator, const Variant& Value) const {
  return Operator == fokEqual || Operator == OperatorForValue(Value, false);
}

void TgwGridFilterRow::KeyDown(Word& Key, TShiftState Shift) {
  TgwGridNewItemRow::KeyDown(Key, Shift);
  if (Key != VK_ESCAPE || !IsFocused()) return;
  TableView()->SetFocusedRecord(nullptr);
  Key = 0;
}

bool TgwGridMasterDataRow::CanExpand() const {
  return TableView()->EffectiveExpandButtonsForEmptyDetails() || HasDetailChildren() ||
         IsExpanded();
}

bool TgwGridMasterDataRow::IsExpanded() const {
  return DataController()->IsDetailExpanded(RecordIndex());
}

void TgwGridMasterDataRow::ApplyExpand(bool) {
  DataController()->ChangeDetailExpanding(RecordIndex(), true);
}

void TgwGridMasterDataRow::ApplyCollapse(bool) {
  DataController()->ChangeDetailExpanding(RecordIndex(), false);
}

bool TgwGridMasterDataRow::ExpandsOnDblClick() const {
  return CanExpand() && TableView()->OptionsBehavior()->ExpandMasterRowOnDblClick();
}

bool TgwGridMasterDataRow::HasDetailChildren() const {
  TgwGridLevel* Level = TableView()->Level();
  if (!Level || !IsValidRecordIndex()) return false;
  for (Integer I = 0; I < Level->Count(); ++I)
    if (DataController()->DetailHasChildren(RecordIndex(), I)) return true;
  return false;
}

bool TgwGridMasterDataRow::ViewGoing() const {
  TgwCustomGridView* View = TableView();
  if (View->IsDestroying()) return true;
  TgwCustomGridView* Pattern = View->PatternView();
  return Pattern && Pattern != View && Pattern->IsDestroying();
}

Integer TgwGridMasterDataRow::ShownDetailIndex() {
  if (!IsValidRecordIndex()) return -1;
  TgwCustomDataController* Data = DataController();
  const Integer Active = Data->GetActiveRelationIndex(RecordIndex());
  TgwGridLevel* Level = TableView()->Level();
  if (Active == -1 || ViewGoing() || !Level || Active >= Level->Count()) return Active;
  TgwGridLevel* Child = Level->Items(Active);
  if (Child->Visible()) {
    if (Level->Options()->TabsForEmptyDetails() || Data->DetailHasChildren(RecordIndex(), Active))
      return Active;
    for (Integer I = 0; I < Level->Count(); ++I)
      if (Level->Items(I)->Visible() && Data->DetailHasChildren(RecordIndex(), I)) {
        SetShownDetailIndex(I);
        return I;
      }
    return -1;
  }
  const Integer First = Level->VisibleCount() > 0 ? Level->VisibleItems(0)->Index() : -1;
  if (First != -1) SetShownDetailIndex(First);
  return First;
}

void TgwGridMasterDataRow::SetShownDetailIndex(Integer Value) {
  TgwCustomDataController* Data = DataController();
  if (!IsValidRecordIndex() || Data->GetActiveRelationIndex(RecordIndex()) == Value) return;
  TgwGridTableView* View = TableView();
  View->LockUpdate();
  TryFinally([&] { Data->ChangeActiveRelationIndex(RecordIndex(), Value); },
             [&] { View->UnlockUpdate(); });
  if (TgwCustomGrid* Grid = View->Control();
      Grid && View->Level() && Value >= 0 && Value < View->Level()->Count())
    Grid->ActiveTabChanged(View->Level()->Items(Value));
}

TgwCustomGridView* TgwGridMasterDataRow::ShownDetailView() {
  const Integer Index = ShownDetailIndex();
  if (Index == -1) return nullptr;
  return dynamic_cast<TgwCustomGridView*>(
      DataController()->GetDetailLinkObjectOf(RecordIndex(), Index));
}

TgwGridLevel* TgwGridMasterDataRow::ActiveDetailLevel() {
  const Integer Index = ShownDetailIndex();
  TgwGridLevel* Level = TableView()->Level();
  return Index == -1 || !Level || Index >= Level->Count() ? nullptr : Level->Items(Index);
}

bool TgwGridMasterDataRow::DetailsShown() {
  if (!IsValidRecordIndex()) return false;
  const Integer Index = ShownDetailIndex();
  return Index != -1 && DataController()->HasDetailObject(RecordIndex(), Index);
}

TClassOf<TgwCustomGridRecordViewInfo> TgwGridMasterDataRow::ViewInfoClass() const {
  return ClassOf<TgwGridMasterDataRowViewInfo>();
}

bool TgwGridGroupRow::CanExpand() const {
  return (DataController()->Options() & dcoGroupsAlwaysExpanded) == 0;
}

void TgwGridGroupRow::ApplyExpand(bool Recursive) {
  if (Recursive || !IsExpanded()) DataController()->ChangeRowExpanded(Index(), true, Recursive);
}

void TgwGridGroupRow::ApplyCollapse(bool Recursive) {
  if (Recursive || IsExpanded()) DataController()->ChangeRowExpanded(Index(), false, Recursive);
}

bool TgwGridGroupRow::IsGroupRecord() const {
  return Level() < DataController()->GroupingLevelCount();
}

TgwGridColumn* TgwGridGroupRow::GroupingColumn() const {
  return TableView()->GroupedColumns(Level());
}

void TgwGridGroupRow::GroupText(String& Text) const {
  String Value;
  GetDisplayText(-1, Value);
  Text = Format("%s : %s", {GroupingColumn()->EffectiveAlternateCaption(), Value});
}

void TgwGridGroupRow::DisplayTextWithSummaries(String& Text) const {
  GroupText(Text);
  const String Summary = DataController()->Summary()->GroupRowSummaryText(Index());
  if (!Summary.empty()) Text += " " + Summary;
}

TgwGridColumn* TgwGridGroupRow::DateRangeColumn() const {
  if (!IsGroupRecord()) return nullptr;
  TgwGridColumn* Column = GroupingColumn();
  return Column && ViewData()->UsesDateRanges(Column, dckGrouping) ? Column : nullptr;
}

void TgwGridGroupRow::GetDisplayText(Integer ItemIndex, String& Text) const {
  if (TgwGridColumn* Column = DateRangeColumn())
    ViewData()->GetDateDisplayText(RecordIndex(), Column->Index(), Text, dckGrouping);
  else
    TgwCustomGridRow::GetDisplayText(ItemIndex, Text);
}

void TgwGridGroupRow::GroupValue(Variant& Value) const {
  GetValue(-1, Value);
  if (TgwGridColumn* Column = DateRangeColumn()) {
    Variant Period;
    ViewData()->ConvertDateValue(Column, Value, Period, dckGrouping);
    Value = Period;
  }
}

// --- View data --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridViewData) {}

TgwGridViewData::~TgwGridViewData() {
  // The view may be part way through its own destruction: its layout is
  // reached without asking the view anything virtual.
  if (auto* Info = dynamic_cast<TgwGridTableViewInfo*>(GridView()->ViewInfo()))
    if (TgwGridRowsViewInfo* Rows = Info->RowsViewInfo()) Rows->ForgetSpecialRows();
}

void TgwGridViewData::ResetRecords(Integer Count) {
  TableView()->ForgetRecordViewInfos();
  TgwCustomGridTableViewData::ResetRecords(Count);
}

void TgwGridViewData::ExpandAllRecords(bool Recursive) {
  if (Recursive) DataController()->ExpandAllGroups();
  TgwCustomGridTableViewData::ExpandAllRecords(Recursive);
}

TgwGridTableView* TgwGridViewData::TableView() const {
  return static_cast<TgwGridTableView*>(GridView());
}

TgwCustomGridRecordClass TgwGridViewData::RecordClassFor(const TgwGridRecordInfo& Info) const {
  if (Info.Level < DataController()->GroupingLevelCount()) return ClassOf<TgwGridGroupRow>();
  if (TableView()->IsMaster()) return ClassOf<TgwGridMasterDataRow>();
  return ClassOf<TgwGridDataRow>();
}

TgwCustomGridRecord* TgwGridViewData::RecordOfKind(Integer Kind, Integer Index) {
  if (Kind == gwGridRecordKindFilter) return FilterRowVisible() ? FFilterRow.get() : nullptr;
  return TgwCustomGridTableViewData::RecordOfKind(Kind, Index);
}

Integer TgwGridViewData::KindOfRecord(const TgwCustomGridRecord* Record) const {
  if (Record && Record == FFilterRow.get()) return gwGridRecordKindFilter;
  return TgwCustomGridTableViewData::KindOfRecord(Record);
}

TgwCustomGridRecordClass TgwGridViewData::NewItemRecordClass() const {
  return ClassOf<TgwGridNewItemRow>();
}

bool TgwGridViewData::HasNewItemRecord() const {
  return TableView()->NewItemRow()->Visible();
}

TgwCustomGridRecordClass TgwGridViewData::FilterRowClass() const {
  return ClassOf<TgwGridFilterRow>();
}

bool TgwGridViewData::FilterRowVisible() const {
  return TableView()->FilterRow()->Visible();
}

void TgwGridViewData::UpdateFilterRow() {
  TableView()->ForgetRecordViewInfos();
  if (!FilterRowVisible()) {
    FFilterRow.reset();
    return;
  }
  if (FFilterRow) return;
  FFilterRow.reset(static_cast<TgwGridFilterRow*>(
      FilterRowClass().Create(this, TgwGridRecordInfo(), Integer(-1))));
  FFilterRow->RefreshRecordInfo();
}

// --- Layout -----------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridRowViewInfo) {}
GW_DEFINE_CLASS(TgwGridRowsViewInfo) {}
GW_DEFINE_CLASS(TgwGridTableViewInfo) {}

TgwCustomGridRowViewInfo::TgwCustomGridRowViewInfo(TgwCustomGridRecordsViewInfo* ARecordsViewInfo,
                                                   TgwCustomGridRecord* ARecord)
    : TgwCustomGridRecordViewInfo(ARecordsViewInfo, ARecord) {}

TgwCustomGridRowViewInfo::~TgwCustomGridRowViewInfo() = default;

void TgwCustomGridRowViewInfo::CalculateAt(Integer Left, Integer Top) {
  FFooters.reset();
  FFootersMade = false;
  TgwCustomGridRecordViewInfo::CalculateAt(Left, Top);
  // Made once the indicator shows: a hidden one paints and answers nothing.
  if (!FIndicatorItem)
    if (TgwGridIndicatorViewInfo* Indicator = GridViewInfo()->IndicatorViewInfo();
        Indicator && Indicator->IsShown())
      FIndicatorItem = Indicator->MakeRowItem(this);
  if (FIndicatorItem) FIndicatorItem->Place();
  if (TgwGridRowFootersViewInfo* Footers = FootersViewInfo())
    Footers->CalculateFooters(Bounds().Left, Bounds().Top + ContentHeight());
}

void TgwCustomGridRowViewInfo::ShowRecord(TgwCustomGridRecord* Record) {
  TgwCustomGridRecordViewInfo::ShowRecord(Record);
  FFooters.reset();
  FFootersMade = false;
  if (FIndicatorItem) FIndicatorItem->PrepareForReuse();
}

void TgwCustomGridRowViewInfo::Offset(Integer DX, Integer DY) {
  TgwCustomGridRecordViewInfo::Offset(DX, DY);
  if (FIndicatorItem) FIndicatorItem->Offset(0, DY);
  if (FFooters) FFooters->Offset(DX, DY);
}

bool TgwCustomGridRowViewInfo::ShowsGroupFooter(Integer Index) const {
  TgwGridTableView* View = GridTableView();
  const TgwGridGroupFootersMode Mode = View->OptionsView()->GroupFooters();
  if (Mode == gfInvisible) return false;
  TgwCustomGridRecord* Record = GridRecord();
  const Integer Level = GroupFooterLevel(Index);
  if (Level < 0 || Level >= View->GroupedItemCount()) return false;
  if (!View->GroupedColumns(Level)->ShowsGroupFooter()) return false;
  // A collapsed group keeps its own footer in sight.
  if (Mode == gfAlwaysVisible && Index == 0)
    return Record->IsGroupRecord() && !Record->IsExpanded();
  const Integer LevelsUp = Mode == gfAlwaysVisible ? Index - 1 : Index;
  return LevelsUp < Record->Level() && Record->ClosedGroupLevels() > LevelsUp;
}

Integer TgwCustomGridRowViewInfo::GroupFooterLevel(Integer Index) const {
  const bool WhenExpanded = GridTableView()->OptionsView()->GroupFooters() == gfVisibleWhenExpanded;
  return GridRecord()->Level() - Index - (WhenExpanded ? 1 : 0);
}

TgwGridRowFootersViewInfo* TgwCustomGridRowViewInfo::FootersViewInfo() const {
  if (FFootersMade) return FFooters.get();
  FFootersMade = true;
  if (!HasFooters() || GridTableView()->OptionsView()->GroupFooters() == gfInvisible)
    return nullptr;
  auto Footers =
      std::make_unique<TgwGridRowFootersViewInfo>(const_cast<TgwCustomGridRowViewInfo*>(this));
  if (Footers->Count() > 0) FFooters = std::move(Footers);
  return FFooters.get();
}

Integer TgwCustomGridRowViewInfo::FootersHeight() const {
  TgwGridRowFootersViewInfo* Footers = FootersViewInfo();
  return Footers ? Footers->FootersHeight() : 0;
}

TgwGridRowsViewInfo* TgwCustomGridRowViewInfo::RowsViewInfo() const {
  return static_cast<TgwGridRowsViewInfo*>(TgwCustomGridRecordViewInfo::RecordsViewInfo());
}

TgwGridTableViewInfo* TgwCustomGridRowViewInfo::GridViewInfo() const {
  return static_cast<TgwGridTableViewInfo*>(TableViewInfo());
}

TgwGridTableView* TgwCustomGridRowViewInfo::GridTableView() const {
  return static_cast<TgwGridTableView*>(TableView());
}

Integer TgwCustomGridRowViewInfo::BottomPartHeight() const {
  return SeparatorWidth() + FootersHeight() + (ShowsClosingLine() ? 1 : 0);
}

void TgwCustomGridRowViewInfo::GetClosingLineBounds(TRect& Rect) const {
  Rect = Bounds();
  Rect.Top = Rect.Bottom - 1;
}

void TgwCustomGridRowViewInfo::GetSeparatorBounds(TRect& Rect) const {
  const Integer Closed = GridRecord()->ClosedGroupLevels();
  Rect.Left = std::max(CellsLeft() - Closed * GridViewInfo()->IndentStep(), Bounds().Left);
  Rect.Right = CellsLeft() + CellsWidth();
  Rect.Top = Bounds().Top + ContentHeight() + FootersHeight();
  Rect.Bottom = Rect.Top + SeparatorWidth();
}

TColor TgwCustomGridRowViewInfo::SeparatorColor() const {
  const TColor Color = GridTableView()->OptionsView()->RowSeparatorColor();
  return Color == clDefault ? GridTableView()->LookAndFeelPainter()->RowSeparatorColor() : Color;
}

Integer TgwCustomGridRowViewInfo::SeparatorWidth() const {
  return HasSeparator() ? RowsViewInfo()->RowSeparatorWidth() : 0;
}

bool TgwCustomGridRowViewInfo::ShowsClosingLine() const {
  return RowsViewInfo()->BottomClosingLineNeeded() && GridRecord()->IsLast();
}

Integer TgwCustomGridRowViewInfo::OwnIndent() const {
  TgwGridTableViewInfo* ViewInfo = GridViewInfo();
  return ViewInfo->IndentLevelOf(GridRecord()->Level()) * ViewInfo->IndentStep();
}

void TgwCustomGridRowViewInfo::GetExpandButtonBoundsIn(const TRect& Area, TRect& Rect) const {
  if (Bounds().Width() <= 0 || Bounds().Height() <= 0) {
    Rect = {};
    return;
  }
  const Integer Size = GridTableView()->LookAndFeelPainter()->ExpandToggleSize();
  const Integer Left = Area.Left + GridViewInfo()->ToggleMargin();
  const Integer Top = (Area.Top + Area.Bottom - Size) / 2;
  Rect = {Left, Top, Left + Size, Top + Size};
}

void TgwCustomGridRowViewInfo::GetLevelIndentBounds(Integer Level, TRect& Rect) const {
  const Integer Step = GridViewInfo()->IndentStep();
  Rect = Bounds();
  if (Level < 0) {
    Rect.Right = Rect.Left + OwnIndent();
    return;
  }
  Rect.Left += Level * Step;
  Rect.Right = Rect.Left + Step;
  // A group footer at or left of the column closes it.
  if (TgwGridRowFootersViewInfo* Footers = FootersViewInfo())
    for (Integer I = 0; I < Footers->Count(); ++I)
      if (Footers->Items(I)->Bounds().Left <= Rect.Left) {
        Rect.Bottom = std::min(Rect.Bottom, Footers->Items(I)->Bounds().Top);
        break;
      }
}

void TgwCustomGridRowViewInfo::GetFocusRectBounds(TRect& Rect) const {
  TgwGridTableViewInfo* ViewInfo = GridViewInfo();
  Rect = Bounds();
  Rect.Left = CellsLeft();
  Rect.Bottom = Rect.Top + ContentHeight();
  if (GridTableView()->OptionsView()->GridLines() != glNone)
    Rect.Right -= ViewInfo->GridLineWidth();
  if (ViewInfo->DrawsHorizontalLines()) Rect.Bottom -= ViewInfo->GridLineWidth();
}

TgwCustomGridHitTest* TgwCustomGridRowViewInfo::GetHitTest(const TPoint& P) {
  if (FFooters)
    if (TgwCustomGridHitTest* Footer = FFooters->GetHitTest(P)) return Footer;
  TgwCustomGridHitTest* Hit = TgwCustomGridRecordViewInfo::GetHitTest(P);
  if (!Hit || Hit->HitTestCode() != 106 || P.X >= CellsLeft()) return Hit;
  TgwCustomGridHitTest* Indent = gwGridHitTestAt(ClassOf<TgwGridRowLevelIndentHitTest>(), P);
  InitHitTest(Indent);
  return Indent;
}

bool TgwCustomGridRowViewInfo::MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button,
                                         TShiftState Shift) {
  TWeakRef<TgwCustomGridRecord> Record(GridRecord());
  const bool Handled = TgwCustomGridRecordViewInfo::MouseDown(HitTest, Button, Shift);
  if (!Record || Button != mbLeft || !Shift.Contains(ssDouble)) return Handled;
  auto* Row = dynamic_cast<TgwCustomGridRow*>(Record.Get());
  if (!Row || !Row->ExpandsOnDblClick()) return Handled;
  // The toggle lays the view out again: this view info may go with it.
  Row->ToggleExpanded();
  return true;
}

void TgwCustomGridRowViewInfo::AddCellGridLines(std::vector<TRect>& Lines) {
  AddCellGridLinesIn(Lines, Bounds().Top, Bounds().Top + ContentHeight());
}

void TgwCustomGridRowViewInfo::AddCellGridLinesIn(std::vector<TRect>& Lines, Integer Top,
                                                  Integer Bottom) {
  TgwGridTableViewInfo* ViewInfo = GridViewInfo();
  const Integer Line = ViewInfo->GridLineWidth();
  // Horizontal lines alone still close the last column at its right.
  const Integer First = ViewInfo->DrawsVerticalLines()     ? 0
                        : ViewInfo->DrawsHorizontalLines() ? CellCount() - 1
                                                           : CellCount();
  for (Integer I = First; I < CellCount(); ++I) {
    const Integer Right = Cells(I)->Bounds().Right;
    Lines.push_back({Right, Top, Right + Line, Bottom});
  }
  if (ViewInfo->DrawsHorizontalLines())
    Lines.push_back({CellsLeft(), Bottom - Line, CellsLeft() + CellsWidth(), Bottom});
}

Integer TgwCustomGridRowViewInfo::CalculateRecordWidth() {
  return GridViewInfo()->DataAreaWidth();
}

TgwGridRowsViewInfo::TgwGridRowsViewInfo(TgwCustomGridTableViewInfo* AViewInfo)
    : TgwCustomGridRecordsViewInfo(AViewInfo) {}

TgwGridRowsViewInfo::~TgwGridRowsViewInfo() = default;

TgwGridTableViewInfo* TgwGridRowsViewInfo::GridViewInfo() const {
  return static_cast<TgwGridTableViewInfo*>(ViewInfo());
}

TgwGridTableView* TgwGridRowsViewInfo::GridTableView() const {
  return static_cast<TgwGridTableView*>(TableView());
}

TgwCustomGridRowViewInfo* TgwGridRowsViewInfo::Rows(Integer Position) const {
  return Position < Count() ? static_cast<TgwCustomGridRowViewInfo*>(Items(Position)) : nullptr;
}

void TgwGridRowsViewInfo::CalculateHeights() {
  TgwGridTableOptionsView* Options = GridTableView()->OptionsView();
  FRowHeight = DataRowHeightAssigned() ? Options->DataRowHeight() : DefaultRowHeight();
  FDataRowHeight = FRowHeight;
  FGroupRowHeight =
      Options->GroupRowHeight() != 0 ? Options->GroupRowHeight() : ComputedGroupRowHeight(false);
}

Integer TgwGridRowsViewInfo::DefaultRowHeight() const {
  return GridTableView()->DefaultDataRowHeight();
}

Integer TgwGridRowsViewInfo::ComputedGroupRowHeight(bool SingleLine) const {
  TgwGridTableView* View = GridTableView();
  TgwViewParams Params;
  View->Styles()->GetContentParams(nullptr, nullptr, Params);
  Integer Height =
      std::max(gwFontTextHeight(Params.Font), View->LookAndFeelPainter()->ExpandToggleSize()) + 4;
  if (View->OptionsView()->GroupRowStyle() == grsStandard) {
    if (GridViewInfo()->DrawsHorizontalLines()) Height += GridViewInfo()->GridLineWidth();
    return Height;
  }
  if (!SingleLine) Height *= 2;
  return Height + Office11GroupSeparator;
}

Integer TgwGridRowsViewInfo::RowSeparatorWidth() const {
  return GridTableView()->OptionsView()->RowSeparatorWidth();
}

bool TgwGridRowsViewInfo::BottomClosingLineNeeded() const {
  return GridTableView()->OptionsView()->GridLines() == glVertical && RowSeparatorWidth() == 0;
}

bool TgwGridRowsViewInfo::FilterRowShown() const {
  return GridTableView()->ViewData()->FilterRow() != nullptr;
}

bool TgwGridRowsViewInfo::NewItemRowShown() const {
  return GridTableView()->ViewData()->NewItemRecord() != nullptr;
}

bool TgwGridRowsViewInfo::RowSizingAllowed() const {
  return GridTableView()->OptionsCustomize()->DataRowSizing();
}

bool TgwGridRowsViewInfo::DataRowHeightAssigned() const {
  return GridTableView()->OptionsView()->DataRowHeight() != 0;
}

bool TgwGridRowsViewInfo::RowHeightsVary() const {
  TgwGridTableView* View = GridTableView();
  const bool HeightEvent = View->OnGetCellHeight().Assigned();
  if (!View->OptionsView()->CellAutoHeight() && !HeightEvent) return false;
  return !DataRowHeightAssigned() || HeightEvent;
}

Integer TgwGridRowsViewInfo::RecordLeft(Integer) const {
  return ContentBounds().Left;
}

Integer TgwGridRowsViewInfo::RecordTop(Integer Position) const {
  if (Position == 0) return ContentBounds().Top;
  TgwCustomGridRowViewInfo* Above = Rows(Position - 1);
  if (Above && Above->IsCalculated()) return Above->Bounds().Bottom;
  return ContentBounds().Top + Position * RecordSize();
}

void TgwGridRowsViewInfo::OffsetRecordAt(Integer Position, Integer Offset) {
  if (TgwCustomGridRowViewInfo* Row = Rows(Position)) Row->Offset(0, Offset);
}

// Forward: the rows leaving at the top, negative (the kept rows move up);
// backward: the rows coming in above, measured before they are placed.
Integer TgwGridRowsViewInfo::GetOffsetPixels(Integer Distance) const {
  auto* Self = const_cast<TgwGridRowsViewInfo*>(this);
  Integer Pixels = 0;
  for (Integer Position = 0; Position < std::abs(Distance); ++Position)
    if (auto* Row = static_cast<TgwCustomGridRowViewInfo*>(Self->ItemAt(Position)))
      Pixels += Row->IsCalculated() ? Row->Height() : Row->MeasuredHeight();
  return Distance > 0 ? -Pixels : Pixels;
}

// The page is counted again at once: keys that scroll before the next
// layout measure it.
void TgwGridRowsViewInfo::AfterOffset() {
  CountVisibleRows();
  for (Integer Position = 0; Position < FPlacedCount; ++Position)
    if (TgwCustomGridRowViewInfo* Row = Rows(Position))
      if (!Row->IsCalculated()) Row->CalculateAt(RecordLeft(Position), RecordTop(Position));
  UpdateCellMerging();
}

void TgwGridRowsViewInfo::GetBounds(TRect& Rect) const {
  TgwCustomGridRecordsViewInfo::GetBounds(Rect);
  if (HorizontallyScrolled()) Rect = gwShiftRect(Rect, -GridViewInfo()->LeftPos(), 0);
  Rect.Right = Rect.Left + GridViewInfo()->DataAreaWidth();
}

Integer TgwGridRowsViewInfo::SpecialRowsHeight() const {
  Integer Height = 0;
  for (TgwCustomGridRowViewInfo* Row : {FFilterRow.get(), FNewItemRow.get()})
    if (Row) Height += Row->MeasuredHeight();
  return Height;
}

void TgwGridRowsViewInfo::GetContentBounds(TRect& Rect) const {
  GetBounds(Rect);
  Rect.Top = std::min(Rect.Top + SpecialRowsHeight(), Rect.Bottom);
}

void TgwGridRowsViewInfo::UpdateSpecialRows() {
  TgwGridViewData* Data = GridTableView()->ViewData();
  auto Update = [this](std::unique_ptr<TgwCustomGridRowViewInfo>& Row,
                       TgwCustomGridRecord* Record) {
    Row.reset();
    if (Record)
      Row.reset(static_cast<TgwCustomGridRowViewInfo*>(Record->ViewInfoClass().Create(
          static_cast<TgwCustomGridRecordsViewInfo*>(this), Record)));
  };
  Update(FFilterRow, FilterRowShown() ? Data->FilterRow() : nullptr);
  Update(FNewItemRow, NewItemRowShown() ? Data->NewItemRecord() : nullptr);
}

void TgwGridRowsViewInfo::ForgetSpecialRows() {
  FFilterRow.reset();
  FNewItemRow.reset();
}

void TgwGridRowsViewInfo::PlaceSpecialRows() {
  Integer Top = Bounds().Top;
  for (TgwCustomGridRowViewInfo* Row : {FFilterRow.get(), FNewItemRow.get()}) {
    if (!Row) continue;
    Row->CalculateAt(ContentBounds().Left, Top);
    Top = Row->Bounds().Bottom;
  }
}

void TgwGridRowsViewInfo::CalculateBounds() {
  CalculateHeights();
  CountRowsAnew();
  // A view info made to count the rows places none.
  if (!CalculatesDown() || ViewInfo()->IsInternalUse()) return;
  // The bars are decided on the count: the cells are laid out once, in the
  // room the bars leave. Columns sized to the client may give back what a
  // bar took: the bars are decided again on the new count.
  for (Integer Round = 0; Round < 3 && GridViewInfo()->FitScrollBarsToRows(); ++Round) {
    TgwCustomGridRecordsViewInfo::CalculateBounds();
    CountVisibleRows();
  }
  // A row counted before a bar took its room is not shown.
  ForgetFrom(FPlacedCount);
  PlaceSpecialRows();
  PlaceRows();
}

void TgwGridRowsViewInfo::CountRowsAnew() {
  ForgetAll();
  UpdateSpecialRows();
  TgwCustomGridRecordsViewInfo::CalculateBounds();
  CountVisibleRows();
}

void TgwGridRowsViewInfo::CountVisibleRows() {
  ResetVisibleCount();
  FPlacedCount = 0;
  FFirstRowWhole = true;
  FCountedShownBottom = ContentBounds().Top;
  FCountedLastShownHeight = 0;
  if (FirstRecordIndex() == -1) return;
  const Integer Bottom = ContentBounds().Bottom;
  Integer Top = ContentBounds().Top;
  Integer Visible = 0;
  Integer BottomBeforeLast = Top;
  Integer HeightBeforeLast = 0;
  const Integer Count = MaxCount();
  for (Integer Position = 0; Position < Count; ++Position) {
    auto* Row = static_cast<TgwCustomGridRowViewInfo*>(ItemAt(Position));
    if (!Row) break;
    ++FPlacedCount;
    FSpaceLeft = Bottom - Top;
    const Integer RowTop = Top;
    Top += Row->CountedHeight(Position == 0);
    if (Top > Bottom) break;
    ++Visible;
    BottomBeforeLast = FCountedShownBottom;
    HeightBeforeLast = FCountedLastShownHeight;
    FCountedShownBottom = Top;
    FCountedLastShownHeight = Top - RowTop;
    if (Top == Bottom) break;
  }
  if (Visible == FPlacedCount && Visible > 0) {
    TgwCustomGridRowViewInfo* Last = Rows(CalculatesDown() ? Visible - 1 : 0);
    if (Last && !Last->IsFullyVisible()) {
      --Visible;
      FCountedShownBottom = BottomBeforeLast;
      FCountedLastShownHeight = HeightBeforeLast;
    }
  }
  if (Visible == 0) {
    Visible = 1;
    FFirstRowWhole = false;
  }
  SetVisibleCount(Visible);
}

void TgwGridRowsViewInfo::PlaceRows() {
  BeginDeferringEditLayouts();
  try {
    for (Integer Position = 0; Position < FPlacedCount; ++Position)
      if (TgwCustomGridRowViewInfo* Row = Rows(Position))
        Row->CalculateAt(RecordLeft(Position), RecordTop(Position));
  } catch (...) {
    DropDeferredEditLayouts();
    throw;
  }
  LayOutDeferredEditLayouts();
  UpdateCellMerging();
}

// Cells are linked only by the merging pass: while none ever merged there is
// nothing to undo, and without a merging column nothing to make, so neither
// pass walks the page's cells.
void TgwGridRowsViewInfo::UpdateCellMerging() {
  if (FCellsMerged)
    for (Integer Position = 0; Position < FPlacedCount; ++Position)
      if (TgwCustomGridRowViewInfo* Row = Rows(Position)) Row->ClearCellMerging();
  TgwGridTableView* View = GridTableView();
  bool AnyMerges = false;
  for (Integer I = 0; I < View->ColumnCount() && !AnyMerges; ++I)
    AnyMerges = View->Columns(I)->CanCellMerging();
  if (!AnyMerges) return;
  for (Integer Position = 0; Position < FPlacedCount; ++Position)
    if (TgwCustomGridRowViewInfo* Row = Rows(Position)) Row->ComputeCellMerging();
}

TgwCustomGridRecordsPainterClass TgwGridRowsViewInfo::PainterClass() const {
  return ClassOf<TgwGridRowsPainter>();
}

TgwCustomGridHitTest* TgwGridRowsViewInfo::HitTestAt(const TPoint& P) {
  if (TgwCustomGridHitTest* Hit = TgwCustomGridRecordsViewInfo::HitTestAt(P)) return Hit;
  for (TgwCustomGridRowViewInfo* Row : {FFilterRow.get(), FNewItemRow.get()})
    if (Row)
      if (TgwCustomGridHitTest* Hit = Row->GetHitTest(P)) return Hit;
  return nullptr;
}

void TgwGridRowsViewInfo::OffsetBy(Integer DX, Integer DY) {
  TgwCustomGridRecordsViewInfo::OffsetBy(DX, DY);
  for (Integer Position = 0; Position < Count(); ++Position)
    if (TgwCustomGridRowViewInfo* Row = Rows(Position); Row && Row->IsCalculated())
      Row->Offset(DX, DY);
  for (TgwCustomGridRowViewInfo* Row : {FFilterRow.get(), FNewItemRow.get()})
    if (Row) Row->Offset(DX, 0);
}

TgwGridTableViewInfo::TgwGridTableViewInfo(TgwCustomGridView* AGridView)
    : TgwCustomGridTableViewInfo(AGridView) {}

TgwGridTableViewInfo::~TgwGridTableViewInfo() {
  DestroyViewInfos(false);
}

void TgwGridTableViewInfo::CreateViewInfos() {
  DestroyViewInfos(true);
  auto* Self = static_cast<TgwCustomGridTableViewInfo*>(this);
  FGroupByBox.reset(GroupByBoxViewInfoClass().Create(Self));
  FHeader.reset(HeaderViewInfoClass().Create(Self));
  FFooter.reset(FooterViewInfoClass().Create(Self));
  FIndicator.reset(IndicatorViewInfoClass().Create(this));
  TgwCustomGridTableViewInfo::CreateViewInfos();
}

void TgwGridTableViewInfo::DestroyViewInfos(bool Recreating) {
  // The rows hold items of the indicator: they go first.
  TgwCustomGridTableViewInfo::DestroyViewInfos(Recreating);
  FIndicator.reset();
  FFooter.reset();
  FHeader.reset();
  FGroupByBox.reset();
}

void TgwGridTableViewInfo::ForgetPartItems() {
  if (FHeader) FHeader->ResetBounds();
  if (FGroupByBox) FGroupByBox->ResetBounds();
  if (FFooter) FFooter->ResetBounds();
}

TClassOf<TgwGridGroupByBoxViewInfo> TgwGridTableViewInfo::GroupByBoxViewInfoClass() const {
  return ClassOf<TgwGridGroupByBoxViewInfo>();
}

TClassOf<TgwGridFooterViewInfo> TgwGridTableViewInfo::FooterViewInfoClass() const {
  return ClassOf<TgwGridFooterViewInfo>();
}

TClassOf<TgwGridHeaderViewInfo> TgwGridTableViewInfo::HeaderViewInfoClass() const {
  return ClassOf<TgwGridHeaderViewInfo>();
}

TClassOf<TgwGridIndicatorViewInfo> TgwGridTableViewInfo::IndicatorViewInfoClass() const {
  return ClassOf<TgwGridIndicatorViewInfo>();
}

void TgwGridTableViewInfo::CalculateParts(bool Refit) {
  TgwCustomGridTableViewInfo::CalculateParts(Refit);
  TRect Client;
  GetClientBounds(Client);
  const Integer Above = FHeader->PartHeight();
  FIndicator->CalculateIndicator({ClientBounds().Left, Client.Top - Above,
                                  ClientBounds().Left + FIndicator->IndicatorWidth(),
                                  Client.Bottom + FFooter->PartHeight()});
}

TgwCustomGridHitTest* TgwGridTableViewInfo::HitTestAtPoint(const TPoint& P) {
  if (TgwCustomGridHitTest* Hit = CustomizationFormHitTestAt(P)) return Hit;
  if (FIndicator && gwRectHoldsPoint(ClientBounds(), P))
    if (TgwCustomGridHitTest* Hit = FIndicator->GetHitTest(P)) return Hit;
  return TgwCustomGridTableViewInfo::HitTestAtPoint(P);
}

Integer TgwGridTableViewInfo::LeftPos() const {
  auto* Controller = dynamic_cast<TgwGridTableController*>(GridTableView()->Controller());
  return Controller ? Controller->LeftPos() : 0;
}

void TgwGridTableViewInfo::GetHorzScrollArea(TRect& Rect) const {
  GetClientBounds(Rect);
  Rect.Top -= FHeader ? FHeader->PartHeight() : 0;
  Rect.Bottom += FFooter ? FFooter->PartHeight() : 0;
}

void TgwGridTableViewInfo::GetVertScrollArea(TRect& Rect) const {
  GetClientBounds(Rect);
  Rect.Left -= IndicatorWidth();
  if (TgwGridRowsViewInfo* Rows = RowsViewInfo())
    Rect.Top = std::clamp(Rows->ContentBounds().Top, Rect.Top, Rect.Bottom);
}

void TgwGridTableViewInfo::GetPartBounds(TgwCustomGridPartViewInfo* Part, TRect& Rect) const {
  TgwCustomGridTableViewInfo::GetPartBounds(Part, Rect);
  if (Part->ScrollsHorizontally()) Rect = gwShiftRect(Rect, -LeftPos(), 0);
}

void TgwGridTableViewInfo::OffsetBy(Integer DX, Integer DY) {
  for (Integer I = 0; I < PartCount(); ++I)
    if (TgwCustomGridPartViewInfo* Part = Parts(I);
        Part->InParts() && Part->ScrollsHorizontally() && Part->IsVisibleHook())
      Part->Offset(DX, 0);
  TgwCustomGridTableViewInfo::OffsetBy(DX, DY);
}

TgwGridTableView* TgwGridTableViewInfo::GridTableView() const {
  return static_cast<TgwGridTableView*>(TableView());
}

TgwGridRowsViewInfo* TgwGridTableViewInfo::RowsViewInfo() const {
  return static_cast<TgwGridRowsViewInfo*>(RecordsViewInfo());
}

Integer TgwGridTableViewInfo::DataWidth() const {
  TgwGridTableView* View = GridTableView();
  Integer Width = TotalLevelIndent();
  for (Integer I = 0; I < View->VisibleItemCount(); ++I)
    Width += View->VisibleItems(I)->Width();
  return Width;
}

Integer TgwGridTableViewInfo::ItemCellsWidth(TgwCustomGridTableItem* Item) const {
  if (!FHeader || !GridTableView()->OptionsView()->ColumnAutoWidth() || !Is<TgwGridColumn>(Item))
    return Item->Width();
  auto* Column = static_cast<TgwGridColumn*>(Item);
  DataAreaWidth();
  TgwGridColumnHeaderViewInfo* Header = FHeader->ItemOfColumn(Column);
  return Header ? Header->WidthWithoutIndent() : Item->Width();
}

Integer TgwGridTableViewInfo::DataAreaWidth() const {
  if (FDataAreaWidth == 0) {
    FDataAreaWidth = FHeader ? FHeader->ColumnsWidth() : DataWidth();
    if (FDataAreaWidth == 0 && GridTableView()->OptionsView()->ColumnAutoWidth()) {
      TRect Client;
      GetClientBounds(Client);
      FDataAreaWidth = Client.Width();
    }
  }
  return FDataAreaWidth;
}

void TgwGridTableViewInfo::CalculateIndents() {
  FIndentStep = GridTableView()->LookAndFeelPainter()->ExpandToggleSize() + 2 * ToggleMargin();
}

Integer TgwGridTableViewInfo::IndentLevelCount() const {
  TgwGridTableView* View = GridTableView();
  Integer Count = View->GroupedItemCount();
  if (Count > 0 && View->OptionsView()->GroupRowStyle() == grsOffice11) --Count;
  return Count + (View->IsMaster() ? 1 : 0);
}

Integer TgwGridTableViewInfo::IndentLevelOf(Integer RecordLevel) const {
  TgwGridTableView* View = GridTableView();
  if (View->OptionsView()->GroupRowStyle() == grsOffice11 &&
      RecordLevel == View->GroupedItemCount() && RecordLevel > 0)
    return RecordLevel - 1;
  return RecordLevel;
}

TColor TgwGridTableViewInfo::GridLineColor() const {
  const TColor Color = GridTableView()->OptionsView()->GridLineColor();
  return Color == clDefault ? GridTableView()->LookAndFeelPainter()->GridLineColor() : Color;
}

bool TgwGridTableViewInfo::DrawsHorizontalLines() const {
  const TgwGridLines Lines = GridTableView()->OptionsView()->GridLines();
  return Lines == glBoth || Lines == glHorizontal;
}

bool TgwGridTableViewInfo::DrawsVerticalLines() const {
  const TgwGridLines Lines = GridTableView()->OptionsView()->GridLines();
  return Lines == glBoth || Lines == glVertical;
}

Integer TgwGridTableViewInfo::IndicatorWidth() const {
  return FIndicator ? FIndicator->IndicatorWidth() : 0;
}

void TgwGridTableViewInfo::GetClientBounds(TRect& Rect) const {
  TgwCustomGridTableViewInfo::GetClientBounds(Rect);
  Rect.Left = std::min(Rect.Left + IndicatorWidth(), Rect.Right);
}

TgwCustomGridRecordsViewInfoClass TgwGridTableViewInfo::RecordsViewInfoClass() const {
  return ClassOf<TgwGridRowsViewInfo>();
}

bool TgwGridTableViewInfo::FitScrollBarsToRows() {
  if (!FitScrollBarsToContent()) return false;
  // What the resize would have posted: a measure resets the kept heights.
  if (GridView()->UsesSizeChangeForLayout())
    if (TgwCustomGridViewInfoCache* Cache = GridView()->ViewInfoCache())
      Cache->ResetCachedValues(false);
  FDataAreaWidth = 0;
  CalculateParts(true);
  return true;
}

void TgwGridTableViewInfo::Calculate() {
  if (!RecordsViewInfo()) CreateViewInfos();
  CalculateIndents();
  FDataAreaWidth = 0;
  TgwCustomGridTableViewInfo::Calculate();
  FLastDataRowHeight = RowsViewInfo()->DataRowHeight();
}

Integer TgwGridTableViewInfo::MeasureNeededHeight(Integer MaxWidth, Integer MaxHeight,
                                                  bool& FullyVisible) {
  const TPoint At = Site()->BoundsRect().TopLeft();
  CalculateAt(TRect{At.X, At.Y, At.X + MaxWidth, At.Y + MaxHeight});
  TgwGridRowsViewInfo* Rows = RowsViewInfo();
  const Integer Total = GridTableView()->ViewData()->RecordCount();
  const Integer Placed = Rows->PlacedCount();
  FullyVisible = Total == 0 || (Rows->FirstRecordIndex() <= 0 && Rows->CalculatesDown() &&
                                Rows->VisibleCount() >= Total && Rows->FirstRowWhole());
  if (!FullyVisible) return MaxHeight;
  TgwCustomGridRowViewInfo* Last = Placed > 0 ? Rows->Rows(Placed - 1) : nullptr;
  const Integer RowsBottom = Last ? Last->Bounds().Bottom : Rows->ContentBounds().Top;
  return std::max<Integer>(MaxHeight - (Rows->ContentBounds().Bottom - RowsBottom), 0);
}

GW_DEFINE_CLASS(TgwGridTablePainter) {}

void TgwGridTablePainter::DrawParts() {
  // The indicator first: the header and the footer, scrolled sideways,
  // reach under it and must not cover it.
  auto* ViewInfo = static_cast<TgwGridTableViewInfo*>(TableViewInfo());
  if (TgwGridIndicatorViewInfo* Indicator = ViewInfo->IndicatorViewInfo();
      Indicator && Indicator->IsShown())
    gwPaintCellWith<TgwGridIndicatorPainter>(Canvas(), Indicator);
  TgwCustomGridTablePainter::DrawParts();
}

bool TgwGridTablePainter::CanScrollHorizontally() const {
  auto* View = static_cast<TgwGridTableView*>(TableView());
  TgwGridTableBackgroundBitmaps* Bitmaps = View->BackgroundBitmaps();
  auto HasBitmap = [](TBitmap* Bitmap) { return Bitmap && !Bitmap->Empty(); };
  auto ShowsInfoText = [](TgwGridSpecialRowOptions* Row) {
    return Row->Visible() && !Row->InfoText().empty();
  };
  return !View->IsMaster() && !HasBitmap(Bitmaps->Header()) && !HasBitmap(Bitmaps->Footer()) &&
         !ShowsInfoText(View->FilterRow()) && !ShowsInfoText(View->NewItemRow());
}

void TgwGridTablePainter::ScrollBy(Integer DX, Integer DY) {
  if (DY != 0 || !CanScrollHorizontally()) {
    TableView()->PostRepaint();
    return;
  }
  TRect Area;
  static_cast<TgwGridTableViewInfo*>(TableViewInfo())->GetHorzScrollArea(Area);
  TableView()->Controller()->ScrollSiteContent(DX, 0, Area);
  Site()->Update();
}

bool TgwGridTablePainter::CanScrollVertically() const {
  TgwCustomGridTableView* View = TableView();
  for (Integer I = 0; I < View->VisibleItemCount(); ++I)
    if (static_cast<TgwGridColumn*>(View->VisibleItems(I))->CanCellMerging()) return false;
  return true;
}

void TgwGridTablePainter::ScrollRecords(Integer Distance) {
  auto* ViewInfo = static_cast<TgwGridTableViewInfo*>(TableViewInfo());
  TgwGridRowsViewInfo* Rows = ViewInfo->RowsViewInfo();
  const Integer DY = Rows ? Rows->ItemsOffset() : 0;
  if (DY == 0 || !CanScrollVertically()) {
    TgwCustomGridTablePainter::ScrollRecords(Distance);
    return;
  }
  TRect Area;
  ViewInfo->GetVertScrollArea(Area);
  const Integer Edge = DY < 0 ? Area.Bottom + DY : Area.Top + DY;
  if (KeptRowsPaintedAgain(Area, DY, Edge)) {
    Site()->RepaintRect(Area, false);
  } else {
    TableView()->Controller()->ScrollSiteContent(0, DY, Area);
    RepaintRowCutAt(Edge, Area);
  }
  auto* Controller = static_cast<TgwCustomGridTableController*>(TableView()->Controller());
  if (TgwCustomEdit* Editor = Controller->EditingController()->Editor();
      Editor && Editor->HandleAllocated() && IsWindowVisible(Editor->Handle()))
    RedrawWindow(Editor->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

bool TgwGridTablePainter::KeptRowsPaintedAgain(const TRect& Area, Integer DY, Integer Edge) const {
  auto* Controller = static_cast<TgwCustomGridTableController*>(TableView()->Controller());
  if (!Controller->FocusLeavesKeptRow()) return false;
  const Integer KeptTop = DY < 0 ? Area.Top : Edge;
  const Integer KeptBottom = DY < 0 ? Edge : Area.Bottom;
  TgwGridRowsViewInfo* Rows = static_cast<TgwGridTableViewInfo*>(TableViewInfo())->RowsViewInfo();
  for (Integer Position = 0; Position < Rows->PlacedCount(); ++Position) {
    TgwCustomGridRowViewInfo* Row = Rows->Rows(Position);
    if (!Row || Row->Bounds().Bottom <= KeptTop || Row->Bounds().Top >= KeptBottom) continue;
    const bool Cut = Row->Bounds().Top < Edge && Edge < Row->Bounds().Bottom;
    if (!Cut && !(Row->GridRecord() && Row->GridRecord()->IsFocused())) return false;
  }
  return true;
}

void TgwGridTablePainter::RepaintRowCutAt(Integer Edge, const TRect& Area) {
  TgwGridRowsViewInfo* Rows = static_cast<TgwGridTableViewInfo*>(TableViewInfo())->RowsViewInfo();
  for (Integer Position = 0; Position < Rows->PlacedCount(); ++Position)
    if (TgwCustomGridRowViewInfo* Row = Rows->Rows(Position);
        Row && Row->Bounds().Top < Edge && Edge < Row->Bounds().Bottom) {
      Site()->RepaintRect({Area.Left, Row->Bounds().Top, Area.Right, Row->Bounds().Bottom}, false);
      return;
    }
}

void TgwGridTablePainter::DrawRecords() {
  TgwCustomGridTablePainter::DrawRecords();
  auto* ViewInfo = dynamic_cast<TgwGridTableViewInfo*>(TableViewInfo());
  TgwGridRowsViewInfo* Rows = ViewInfo ? ViewInfo->RowsViewInfo() : nullptr;
  if (!Rows) return;
  FGridLines.clear();
  for (TgwCustomGridRowViewInfo* Row : {Rows->FilterRowViewInfo(), Rows->NewItemRowViewInfo()})
    if (Row) DrawRowLines(Row);
  for (Integer Position = 0; Position < Rows->PlacedCount(); ++Position)
    if (TgwCustomGridRowViewInfo* Row = Rows->Rows(Position)) DrawRowLines(Row);
  DrawGridLines(ViewInfo->GridLineColor());
}

namespace {

TgwGridLinesDrawnHook GridLinesDrawnHook = nullptr;

} // namespace

TgwGridLinesDrawnHook gwSetGridLinesDrawnHook(TgwGridLinesDrawnHook Hook) {
  return std::exchange(GridLinesDrawnHook, Hook);
}

void TgwGridTablePainter::DrawGridLines(TColor Color) {
  if (FGridLines.empty() || Color == clNone) return;
  FLinePoints.clear();
  for (const TRect& R : FGridLines) {
    FLinePoints.push_back(R.TopLeft());
    FLinePoints.push_back(R.Top + 1 == R.Bottom ? TPoint{R.Right, R.Top}
                                                : TPoint{R.Left, R.Bottom});
  }
  FLineCounts.assign(FGridLines.size(), 2);
  TCanvas* Target = Canvas()->PlatformCanvas();
  TPen* Pen = Target->Pen();
  const TColor PenColor = Pen->Color();
  const TPenStyle PenStyle = Pen->Style();
  const Integer PenWidth = Pen->Width();
  const TPenMode PenMode = Pen->Mode();
  Pen->SetColor(Color);
  Pen->SetStyle(psSolid);
  Pen->SetWidth(1);
  Pen->SetMode(pmCopy);
  // A watched canvas (a bitmap's) hears of the change as with any drawing.
  if (Target->OnChanging()) Target->OnChanging()(Target);
  Target->RequiredState({csHandleValid, csPenValid});
  PolyPolyline(Target->Handle(), FLinePoints.data(), FLineCounts.data(), DWORD(FLineCounts.size()));
  if (Target->OnChange()) Target->OnChange()(Target);
  Pen->SetColor(PenColor);
  Pen->SetStyle(PenStyle);
  Pen->SetWidth(PenWidth);
  Pen->SetMode(PenMode);
  if (GridLinesDrawnHook) GridLinesDrawnHook(Integer(FGridLines.size()));
}

void TgwGridTablePainter::DrawRowLines(TgwCustomGridRowViewInfo* Row) {
  if (Row->HasCellGridLines()) Row->AddCellGridLines(FGridLines);
  if (Row->SeparatorWidth() > 0 && !Row->PaintsOwnSeparator()) {
    TRect Separator;
    Row->GetSeparatorBounds(Separator);
    Canvas()->FillArea(Separator, Row->SeparatorColor());
  }
  if (Row->ShowsClosingLine()) {
    TRect Closing;
    Row->GetClosingLineBounds(Closing);
    FGridLines.push_back(Closing);
  }
}

// --- Hit tests --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridColumnHitTest) {}
GW_DEFINE_CLASS(TgwGridGroupByBoxHitTest) {}
GW_DEFINE_CLASS(TgwGridColumnHeaderHitTest) {}
GW_DEFINE_CLASS(TgwGridColumnHeaderHorzSizingEdgeHitTest) {}
GW_DEFINE_CLASS(TgwGridColumnHeaderFilterButtonHitTest) {}
GW_DEFINE_CLASS(TgwGridFooterHitTest) {}
GW_DEFINE_CLASS(TgwGridFooterCellHitTest) {}
GW_DEFINE_CLASS(TgwGridGroupFooterHitTest) {}
GW_DEFINE_CLASS(TgwGridGroupFooterCellHitTest) {}
GW_DEFINE_CLASS(TgwGridRowIndicatorHitTest) {}
GW_DEFINE_CLASS(TgwGridRowSizingEdgeHitTest) {}
GW_DEFINE_CLASS(TgwGridIndicatorHitTest) {}
GW_DEFINE_CLASS(TgwGridIndicatorHeaderHitTest) {}
GW_DEFINE_CLASS(TgwGridRowLevelIndentHitTest) {}
GW_DEFINE_CLASS(TgwGridHeaderHitTest) {}
GW_DEFINE_CLASS(TgwGridGroupSummaryHitTest) {}
GW_DEFINE_CLASS(TgwGridPreviewHitTest) {}

TgwDragAndDropObjectClass TgwGridColumnHeaderHitTest::DragObjectClassForHit() const {
  if (!Column() || !Column()->CanMove()) return nullptr;
  auto* Controller = dynamic_cast<TgwGridTableController*>(GridView()->Controller());
  return Controller ? Controller->ColumnMovingObjectClass() : nullptr;
}

TCursor TgwGridColumnHeaderHorzSizingEdgeHitTest::Cursor() const {
  return crgwGridColumnSizing;
}

TgwDragAndDropObjectClass TgwGridColumnHeaderHorzSizingEdgeHitTest::DragObjectClassForHit() const {
  return &gwDragAndDropObjectOf<TgwGridColumnHorzSizingObject>;
}

TCursor TgwGridRowIndicatorHitTest::Cursor() const {
  return FMultiSelect ? crgwGridSelectRow : crDefault;
}

TCursor TgwGridRowSizingEdgeHitTest::Cursor() const {
  return crgwGridRowSizing;
}

TgwDragAndDropObjectClass TgwGridRowSizingEdgeHitTest::DragObjectClassForHit() const {
  return &gwDragAndDropObjectOf<TgwGridRowSizingObject>;
}

// --- Unit -------------------------------------------------------------------------------------

TUnit gwGridTableViewUnit() {
  return {"gwGridTableView",
          [] {
            gwGridRegisteredViews()->RegisterEntry(TgwGridTableView::StaticClass(), "Table");
            RegisterClass(TgwGridColumn::StaticClass());
            RegisterClass(TgwGridTableViewStyleSheet::StaticClass());
          },
          [] {
            UnRegisterClass(TgwGridTableViewStyleSheet::StaticClass());
            UnRegisterClass(TgwGridColumn::StaticClass());
            if (TgwGridRegisteredViews* Views = gwGridRegisteredViews())
              Views->UnregisterEntry(TgwGridTableView::StaticClass());
          }};
}
