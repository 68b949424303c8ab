#include "grid/gwGridFilterPopup.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwClasses.h"
#include "core/gwControls.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "data/gwDataStrs.h"
#include "data/gwFilterOperators.h"
#include "data/gwLike.h"
#include "data/gwVariants.h"
#include "editors/gwButtons.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCustomTableView.h"
#include "grid/gwGridFiltering.h"
#include "grid/gwGridStrs.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Screen.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"

// --- Value list -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridFilterValueList) {}

namespace {

// Special entries hold a condition kind or a [start, end] range.
bool FilterSpecialValuesEqual(const Variant& A, const Variant& B) {
  if (VarIsArray(A) != VarIsArray(B)) return false;
  if (!VarIsArray(A)) return !VarIsNull(A) && !VarIsNull(B) && gwVariantsEqual(A, B);
  const Integer High = VarArrayHighBound(A, 1);
  if (High != VarArrayHighBound(B, 1)) return false;
  for (Integer I = 0; I <= High; ++I)
    if (!gwVariantsEqual(VarArrayGet(A, I), VarArrayGet(B, I))) return false;
  return true;
}

Integer IndexOfFilterSpecial(const TgwFilterValueList& List, const Variant& Value) {
  for (Integer I = 0; I < List.EntryCount(); ++I) {
    const TgwFilterValueItem& Entry = List.EntryAt(I);
    if (Entry.Kind == fviSpecial && FilterSpecialValuesEqual(Entry.Value, Value)) return I;
  }
  return -1;
}

struct TRelativeDateEntry {
  TgwGridDateTimeFilter Filter;
  PResStringRec Text;
  Byte Condition;
};

// In the order the popup lists them.
const TRelativeDateEntry RelativeDateEntries[] = {
    {dtfRelativeDays, &sgwGridYesterday, fokYesterday},
    {dtfRelativeDays, &sgwGridToday, fokToday},
    {dtfRelativeDays, &sgwGridTomorrow, fokTomorrow},
    {dtfRelativeDayPeriods, &sgwGridFilterLast30Days, fokLast30Days},
    {dtfRelativeDayPeriods, &sgwGridFilterLast14Days, fokLast14Days},
    {dtfRelativeDayPeriods, &sgwGridFilterLast7Days, fokLast7Days},
    {dtfRelativeDayPeriods, &sgwGridFilterNext7Days, fokNext7Days},
    {dtfRelativeDayPeriods, &sgwGridFilterNext14Days, fokNext14Days},
    {dtfRelativeDayPeriods, &sgwGridFilterNext30Days, fokNext30Days},
    {dtfRelativeWeeks, &sgwGridFilterLastTwoWeeks, fokLastTwoWeeks},
    {dtfRelativeWeeks, &sgwGridLastWeek, fokLastWeek},
    {dtfRelativeWeeks, &sgwGridThisWeek, fokThisWeek},
    {dtfRelativeWeeks, &sgwGridNextWeek, fokNextWeek},
    {dtfRelativeWeeks, &sgwGridFilterNextTwoWeeks, fokNextTwoWeeks},
    {dtfRelativeMonths, &sgwGridLastMonth, fokLastMonth},
    {dtfRelativeMonths, &sgwGridThisMonth, fokThisMonth},
    {dtfRelativeMonths, &sgwGridNextMonth, fokNextMonth},
    {dtfRelativeYears, &sgwGridLastYear, fokLastYear},
    {dtfRelativeYears, &sgwGridThisYear, fokThisYear},
    {dtfRelativeYears, &sgwGridNextYear, fokNextYear},
    {dtfPastFuture, &sgwGridFilterPast, fokInPast},
    {dtfPastFuture, &sgwGridFilterFuture, fokInFuture},
};

// A bound of a range entry as the item's editor shows it.
String FilterBoundText(TgwCustomGridTableItem* Item, const Variant& Bound) {
  if (TgwCustomEditProperties* Properties = Item->EffectiveProperties())
    return UTF8Encode(Properties->ValueToDisplayText(Bound));
  return VarToStr(Bound);
}

} // namespace

Integer TgwGridFilterValueList::IndexOfCriteriaItem(TgwFilterCriteriaItem* Condition) {
  if (Condition) {
    const Byte Kind = Condition->ConditionKind();
    Integer Index = -1;
    if (IsDateConditionKind(Kind))
      Index = IndexOfFilterSpecial(*this, Variant(Integer(Kind)));
    else if (Kind == fokBetween)
      Index = IndexOfFilterSpecial(*this, Condition->Value());
    if (Index >= 0) return Index;
  }
  return TgwDataFilterValueList::IndexOfCriteriaItem(Condition);
}

void TgwGridFilterValueList::AddDateRangeEntries(TgwCustomGridDateRange* Range, bool IgnoreTime) {
  for (Integer I = IndexOfFirstValueEntry(); I < EntryCount(); ++I) {
    const TgwFilterValueItem& Entry = EntryAt(I);
    if (Entry.Kind != fviValue || VarIsNull(Entry.Value)) continue;
    const TDateTime Date = VarToDateTime(Entry.Value);
    if (!Range->IncludesDate(Date)) continue;
    Variant Bounds;
    Range->RangeBounds(IgnoreTime, Bounds, Date);
    if (IndexOfFilterSpecial(*this, Bounds) >= 0) continue;
    String Caption;
    Range->RangeCaption(Caption, Date);
    // Goes in before the values: the value scanned now moves on by one.
    AddEntry(fviSpecial, Bounds, Caption, true);
    ++I;
  }
}

void TgwGridFilterValueList::AddItemDateRanges(TgwCustomGridTableItem* Item) {
  Item->InitFilteringDateRanges();
  TgwGridFilteringDateRanges* Ranges = Item->FilteringDateRanges();
  for (Integer I = 0; I < Ranges->RangeCount(); ++I)
    AddDateRangeEntries(Ranges->Ranges(I), Item->IgnoresTimeForFiltering());
}

void TgwGridFilterValueList::AddRelativeDateEntries(TgwCustomGridTableItem* Item) {
  const TgwGridDateTimeFilters Kinds = Item->DateTimeFilterKinds();
  for (const TRelativeDateEntry& Entry : RelativeDateEntries)
    if (Kinds.Contains(Entry.Filter))
      AddEntry(fviSpecial, Variant(Integer(Entry.Condition)), gwLoadLocalizedString(Entry.Text),
               true);
  AddEntry(fviMruSeparator, Null(), String(), true);
}

bool TgwGridFilterValueList::IsDateConditionKind(Byte Kind) const {
  return Kind >= fokYesterday && Kind <= fokInFuture;
}

void TgwGridFilterValueList::Load(TgwCustomGridTableItem* Item, bool CompareAsText,
                                  bool FilteredOnly) {
  FillValues(Item->Index(), CompareAsText, FilteredOnly);
  if (Item->SupportsFilteringDateRanges(true)) AddRelativeDateEntries(Item);
  if (Item->SupportsFilteringDateRanges(false)) AddItemDateRanges(Item);
}

void TgwGridFilterValueList::ApplyEntry(TgwCustomGridTableItem* Item, Integer Index, bool AddToMRU,
                                        bool ReplaceExisting, TgwFilterCriteriaItemList* List) {
  // A copy: applying may fill the list again.
  const TgwFilterValueItem Entry = EntryAt(Index);
  auto* Filter = static_cast<TgwDataFilterCriteria*>(Criteria());
  TgwGridItemDataBinding* Binding = Item->DataBinding();
  Filter->HoldChanges();
  TryFinally(
      [&] {
        switch (Entry.Kind) {
        case fviAll:
          Binding->SetFiltered(false);
          break;
        case fviCustom:
          Item->GridView()->Filtering()->CustomizeFilter(Item);
          break;
        case fviBlanks:
        case fviNonBlanks:
          Binding->AddToFilter(List, Entry.Kind == fviBlanks ? fokEqual : fokNotEqual,
                               ReplaceExisting, gwLoadFilterCaption(&sgwFilterBlankCaption),
                               Entry.Value);
          break;
        case fviUser:
          Item->DoUserFiltering(Entry.Value, Entry.DisplayText);
          break;
        case fviValue:
        case fviMru:
          Binding->AddToFilter(List, fokEqual, ReplaceExisting, Entry.DisplayText, Entry.Value);
          if (AddToMRU) Binding->FilterMRUValueItems()->AddValue(Entry.Value, Entry.DisplayText);
          break;
        case fviSpecial:
          if (VarIsArray(Entry.Value)) {
            const String Text = FilterBoundText(Item, VarArrayGet(Entry.Value, 0)) + ";" +
                                FilterBoundText(Item, VarArrayGet(Entry.Value, 1));
            Binding->AddToFilter(List, fokBetween, ReplaceExisting, Text, Entry.Value);
          } else if (!VarIsNull(Entry.Value) &&
                     IsDateConditionKind(Byte(Entry.Value.AsInteger()))) {
            Binding->AddToFilter(List, Byte(Entry.Value.AsInteger()), ReplaceExisting, String(),
                                 Null());
          }
          break;
        default:
          break;
        }
        if (Entry.Kind > fviCustom) Filter->SetActive(true);
      },
      [&] { Filter->ReleaseChanges(); });
}

// --- Filter popup list box --------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridFilterPopupListBox) {}

TgwGridFilterPopupListBox::TgwGridFilterPopupListBox(TgwGridFilterPopup* APopup)
    : TgwGridPopupListBox(APopup) {}

TgwGridFilterPopup* TgwGridFilterPopupListBox::FilterPopup() const {
  return static_cast<TgwGridFilterPopup*>(Popup());
}

namespace {

bool IsFilterSeparatorLine(TgwGridFilterPopup* Popup, Integer Index) {
  TgwGridFilterValueList* List = Popup->ValueList();
  return List && Index >= 0 && Index < List->EntryCount() &&
         List->EntryAt(Index).Kind == fviMruSeparator;
}

} // namespace

bool TgwGridFilterPopupListBox::IsCheckable(Integer Index) const {
  return FilterPopup()->IsCheckableEntry(Index);
}

void TgwGridFilterPopupListBox::ItemClicked(Integer Index) {
  TgwGridFilterPopup* Popup = FilterPopup();
  if (Index < 0 || IsFilterSeparatorLine(Popup, Index)) return;
  TWeakRef<TgwGridFilterPopupListBox> Self(this);
  if (ShowsChecks() && IsCheckable(Index) && !FClickOnText) {
    ToggleCheck(Index);
    Popup->CheckChanged();
  } else {
    Popup->ClosePopup();
    Popup->ApplySingleIndex(Index);
  }
  if (Self && OnItemClick()) OnItemClick()(this, Index);
}

void TgwGridFilterPopupListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X,
                                        Integer Y) {
  TWeakRef<TgwGridFilterPopupListBox> Self(this);
  FClickOnText = X >= CheckColumnWidth();
  TryFinally([&] { TgwGridPopupListBox::MouseUp(Button, Shift, X, Y); },
             [&] {
               if (Self) FClickOnText = false;
             });
}

bool TgwGridFilterPopupListBox::FireDrawItem(TgwCanvas* ACanvas, Integer AIndex, const TRect& ARect,
                                             TOwnerDrawState AState) {
  if (!IsFilterSeparatorLine(FilterPopup(), AIndex))
    return TgwGridPopupListBox::FireDrawItem(ACanvas, AIndex, ARect, AState);
  ACanvas->FillArea(ARect, Color());
  const Integer Y = (ARect.Top + ARect.Bottom - 3) / 2;
  for (Integer LineY : {Y, Y + 2})
    ACanvas->FillArea({ARect.Left, LineY, ARect.Right, LineY + 1}, clBtnShadow);
  return true;
}

// --- Filter popup -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridFilterPopup) {}

TgwGridFilterPopup::TgwGridFilterPopup(TgwCustomGridView* AGridView)
    : TgwCustomGridPopup(AGridView), FListBox(new TgwGridFilterPopupListBox(this)),
      FApplyButton(new TgwButton(this)), FLines(std::make_unique<TStringList>()) {
  HorzPlacement = phpRight;
  FApplyButton->SetParent(this);
  FApplyButton->SetVisible(false);
  FApplyButton->SetCaption(gwLoadLocalizedString(&sgwGridFilterApplyButtonCaption));
  FApplyButton->SetParentFont(true);
  if (TgwCustomGrid* Grid = AGridView->Control())
    FApplyButton->LookAndFeel()->AttachMaster(Grid->LookAndFeel());
  FApplyButton->SetOnClick(TNotifyEvent(this, &TgwGridFilterPopup::ApplyButtonClick));
}

TgwGridFilterPopup::~TgwGridFilterPopup() = default;

TgwCustomGridTableView* TgwGridFilterPopup::TableView() const {
  return static_cast<TgwCustomGridTableView*>(GridView());
}

void TgwGridFilterPopup::Popup() {
  auto* Source = dynamic_cast<IgwFilterPopupSource*>(Owner());
  FItem = Source ? Source->FilterPopupItem() : nullptr;
  if (!FItem) return;
  AdoptPainterFrame();
  const TCursor Previous = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  TryFinally(
      [&] {
        // Filled and sized first: the popup is placed at its final size.
        RefreshContent();
        ArrangeControls();
        FFilterChangedByCheck = false;
        UpdateApplyButton();
        TgwCustomGridPopup::Popup();
      },
      [&] { Screen->SetCursor(Previous); });
}

void TgwGridFilterPopup::ClosePopup() {
  const bool WasShown = gwIsPopupShown(this);
  TWeakRef<TgwGridFilterPopup> Self(this);
  TgwCustomGridPopup::ClosePopup();
  if (!Self) return;
  FListBox->EndHotTracking();
  if (!WasShown || !FFilterChangedByCheck || !AppliesImmediately()) return;
  FFilterChangedByCheck = false;
  AddFilterToMRU();
}

void TgwGridFilterPopup::FillLines() {
  if (!FValueList) FValueList = TableView()->ViewData()->CreateFilterValueList();
  FItem->DataBinding()->GetFilterStrings(FLines.get(), FValueList.get());
}

void TgwGridFilterPopup::SetupListBox() {
  TgwGridItemFilterPopupOptions* Options = TableView()->Filtering()->ItemPopup();
  FListBox->SetShownItemLimit(Options->MaxDropDownItemCount());
  FListBox->SetShownWidthLimit(Options->DropDownWidth());
  FListBox->SetShowChecks(IsMultiSelect());
  FListBox->AdjustSize(FLines.get());
}

void TgwGridFilterPopup::ApplyCheckedIndexes(const std::vector<Integer>& Indexes) {
  FItem->DataBinding()->ApplyFilterValueIndexes(FValueList.get(), Indexes);
}

void TgwGridFilterPopup::ApplySingleIndex(Integer Index) {
  const Byte Kind = FValueList->EntryAt(Index).Kind;
  FValueList->ApplyEntry(FItem, Index, true, true, nullptr);
  if (Kind != fviCustom && Kind != fviUser) AddFilterToMRU();
}

bool TgwGridFilterPopup::AppliesImmediately() const {
  return TableView()->Filtering()->ItemPopup()->ApplyMultiSelectChanges() == fpacImmediately;
}

void TgwGridFilterPopup::GetCheckedIndexes(std::vector<Integer>& Indexes) {
  FItem->DataBinding()->GetFilterActiveValueIndexes(FValueList.get(), Indexes);
  std::erase_if(Indexes, [&](Integer Index) { return !IsCheckableEntry(Index); });
}

Integer TgwGridFilterPopup::SelectedIndex() {
  return FValueList->IndexOfCriteriaItem(FItem->DataBinding()->FilterCriteriaItem());
}

void TgwGridFilterPopup::ArrangeControls() {
  const Integer ButtonHeight = ShowsApplyButton() ? ApplyButtonHeight() : 0;
  // Rows the work area cannot hold scroll instead.
  const Integer Room = AvailableHeight() - VertInsetTotal() - ButtonHeight;
  const Integer RowHeight = std::max(1, FListBox->ItemHeight());
  if (FListBox->Height() > Room) {
    FListBox->SetShownItemLimit(std::max(1, Room / RowHeight));
    FListBox->AdjustSize(FLines.get());
  }
  const Integer L = SideInset(0);
  const Integer T = SideInset(1);
  FListBox->SetBounds(L, T, FListBox->Width(), FListBox->Height());
  Integer Bottom = T + FListBox->Height();
  FApplyButton->SetVisible(ButtonHeight > 0);
  if (ButtonHeight > 0) {
    FApplyButton->SetBounds(L, Bottom, FListBox->Width(), ButtonHeight);
    Bottom += ButtonHeight;
  }
  SetBounds(Left(), Top(), L + FListBox->Width() + SideInset(2), Bottom + SideInset(3));
}

void TgwGridFilterPopup::RefreshContent() {
  FillLines();
  SetupListBox();
  FListBox->Items()->Assign(FLines.get());
  std::vector<Integer> Checked;
  if (FListBox->ShowsChecks()) GetCheckedIndexes(Checked);
  FListBox->SetItemIndexValue(Checked.empty() ? SelectedIndex() : -1);
  FListBox->SetCheckedIndexes(Checked);
}

bool TgwGridFilterPopup::ShowsApplyButton() const {
  return IsMultiSelect() && !AppliesImmediately();
}

bool TgwGridFilterPopup::IsCheckableEntry(Integer Index) const {
  if (!FValueList || Index < 0 || Index >= FValueList->EntryCount()) return false;
  const Byte Kind = FValueList->EntryAt(Index).Kind;
  return Kind == fviBlanks || Kind == fviValue || Kind == fviSpecial;
}

bool TgwGridFilterPopup::IsMultiSelect() const {
  return FItem && FItem->CanFilterMultiSelect();
}

void TgwGridFilterPopup::UpdateApplyButton() {
  FApplyButton->SetEnabled(FFilterChangedByCheck);
}

void TgwGridFilterPopup::CheckChanged() {
  FFilterChangedByCheck = true;
  if (AppliesImmediately()) ApplyCheckedIndexes(FListBox->CheckedIndexes());
  UpdateApplyButton();
}

void TgwGridFilterPopup::ApplyButtonClick(TObject*) {
  ClosePopup();
  ApplyCheckedIndexes(FListBox->CheckedIndexes());
  AddFilterToMRU();
}

void TgwGridFilterPopup::AddFilterToMRU() {
  TableView()->Filtering()->AddFilterToMRU();
}

Integer TgwGridFilterPopup::ApplyButtonHeight() const {
  TgwLookAndFeelPainterClass Painter = TableView()->LookAndFeelPainter();
  TgwCanvas* Canvas = FListBox->InnerListBox()->GwCanvas();
  Canvas->AssignFont(Font());
  return Canvas->MeasureTextHeight("Qq") + 2 * Painter->ButtonCaptionMargin() +
         2 * Painter->ButtonFrameWidth();
}

// --- Filters used lately ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridFilterMRUItemsPopup) {}

TgwGridFilterMRUItemsPopup::TgwGridFilterMRUItemsPopup(TgwCustomGridView* AGridView)
    : TgwCustomGridPopup(AGridView), FListBox(new TgwGridPopupListBox(this)) {
  FListBox->SetOnItemClick(
      TgwGridPopupListBoxItemClickEvent(this, &TgwGridFilterMRUItemsPopup::ListItemClicked));
}

TgwGridFilterMRUItemsPopup::~TgwGridFilterMRUItemsPopup() = default;

TgwCustomGridTableView* TgwGridFilterMRUItemsPopup::TableView() const {
  return static_cast<TgwCustomGridTableView*>(GridView());
}

void TgwGridFilterMRUItemsPopup::Popup() {
  AdoptPainterFrame();
  FListBox->SetTextMarginVert(2);
  FListBox->SetShownItemLimit(TableView()->FilterBox()->MRUItemsListDropDownCount());
  FillItems(FListBox->Items());
  FListBox->AdjustSize();
  const Integer Room = AvailableHeight() - VertInsetTotal();
  if (FListBox->Height() > Room) {
    FListBox->SetShownItemLimit(std::max(1, Room / std::max(1, FListBox->ItemHeight())));
    FListBox->AdjustSize();
  }
  FListBox->SetBounds(SideInset(0), SideInset(1), FListBox->Width(), FListBox->Height());
  SetBounds(Left(), Top(), FListBox->Width() + HorzInsetTotal(),
            FListBox->Height() + VertInsetTotal());
  TgwCustomGridPopup::Popup();
}

void TgwGridFilterMRUItemsPopup::FillItems(TStrings* Strings) {
  TgwGridFilterMRUItems* Items = TableView()->Filtering()->MRUItems();
  Strings->BeginUpdate();
  TryFinally(
      [&] {
        Strings->Clear();
        for (Integer I = 0; I < Items->VisibleCount(); ++I)
          Strings->AddObject(Items->VisibleItems(I)->Caption(), Items->VisibleItems(I));
      },
      [&] { Strings->EndUpdate(); });
}

void TgwGridFilterMRUItemsPopup::ApplyMRUItem(Integer Index) {
  auto* Entry = static_cast<TgwGridFilterMRUItem*>(FListBox->Items()->Objects(Index));
  TgwCustomGridTableView* View = TableView();
  View->DataController()->Filter()->AssignItems(Entry->Criteria(), false);
  View->Filtering()->AddFilterToMRU();
}

Integer TgwGridFilterMRUItemsPopup::ItemTextOffset() const {
  return FListBox->TextMarginLeft();
}

void TgwGridFilterMRUItemsPopup::ListItemClicked(TgwGridPopupListBox*, Integer Index) {
  ApplyMRUItem(Index);
}
