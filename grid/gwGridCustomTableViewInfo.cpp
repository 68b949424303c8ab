#include "grid/gwGridCustomTableViewInfo.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "core/gwGeometry.h"
#include "data/gwDataController.h"
#include "editors/framework/gwDropDownEdit.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwNavigator.h"
#include "grid/gwGridCustomTablePainters.h"
#include "grid/gwGridCustomTableView.h"
#include "grid/gwGridFilterBox.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/SystemInfo.h"

// --- Table cells ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridTableCellViewInfo) {}

TgwGridTableCellViewInfo::TgwGridTableCellViewInfo(TgwCustomGridRecordViewInfo* ARecordViewInfo)
    : TgwCustomGridViewCellViewInfo(ARecordViewInfo->TableViewInfo()),
      FRecordViewInfo(ARecordViewInfo) {}

TgwCustomGridRecord* TgwGridTableCellViewInfo::GridRecord() const {
  return FRecordViewInfo->GridRecord();
}

TgwCustomGridTableView* TgwGridTableCellViewInfo::TableView() const {
  return FRecordViewInfo->TableView();
}

bool TgwGridTableCellViewInfo::Selected() {
  if (!FSelectedValid) {
    FSelected = ComputeSelected();
    FSelectedValid = true;
  }
  return FSelected;
}

bool TgwGridTableCellViewInfo::ComputeSelected() {
  return TableView()->DrawsCellSelected(GridRecord(), nullptr, this);
}

TgwCanvas* TgwGridTableCellViewInfo::Canvas() const {
  return FRecordViewInfo->Canvas();
}

TgwCustomGridHitTestClass TgwGridTableCellViewInfo::HitTestClass() const {
  return ClassOf<TgwGridRecordHitTest>();
}

void TgwGridTableCellViewInfo::InitHitTest(TgwCustomGridHitTest* HitTest) {
  TgwCustomGridViewCellViewInfo::InitHitTest(HitTest);
  if (auto* RecordHit = dynamic_cast<TgwGridRecordHitTest*>(HitTest))
    RecordHit->SetRecord(GridRecord());
}

TBitmap* TgwGridTableCellViewInfo::BackgroundBitmap() const {
  return FRecordViewInfo->BackgroundBitmap();
}

bool TgwGridTableCellViewInfo::MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button,
                                         TShiftState Shift) {
  TgwCustomGridTableViewInfo* ViewInfo = FRecordViewInfo->TableViewInfo();
  bool Handled = false;
  TWeakRef<TgwCustomGridView> View(TableView());
  // The record's press may lay the view out again and free this cell.
  TWeakRef<TObject> Self(this);
  ViewInfo->BeginCellMouseEvent();
  TryFinally(
      [&] {
        Handled = FRecordViewInfo->MouseDown(HitTest, Button, Shift);
        if (Handled && View.Get() && Self.Get() && !IsDestroying())
          TgwCustomGridViewCellViewInfo::MouseDown(HitTest, Button, Shift);
      },
      [&] {
        if (View.Get()) ViewInfo->EndCellMouseEvent();
      });
  return Handled;
}

// --- Data cells -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridTableDataCellViewInfo) {}

TgwGridTableDataCellViewInfo::TgwGridTableDataCellViewInfo(
    TgwCustomGridRecordViewInfo* ARecordViewInfo, TgwCustomGridTableItem* AItem)
    : TgwGridTableCellViewInfo(ARecordViewInfo), FItem(AItem) {
  FItem->AddCell(this);
  // Given the item's values provider when laid out: the cells of a page
  // are made row by row, and properties shared by the columns of a value
  // type would take each column's in turn.
  FProperties = FItem->PropertiesOfRecord(GridRecord());
  if (FProperties) {
    FEditViewInfoToMake = FProperties->ViewInfoType().Class();
    FFreshEditLayout = true;
  }
}

void TgwGridTableDataCellViewInfo::MakeEditViewInfoNow() const {
  FEditViewInfo.reset(TClassOf<TgwCustomEditViewInfo>(FEditViewInfoToMake).Create());
  FEditViewInfoToMake = nullptr;
}

TClass TgwGridTableDataCellViewInfo::EditViewInfoClass() const {
  return FEditViewInfoToMake ? FEditViewInfoToMake : FEditViewInfo->ClassType();
}

TgwGridTableDataCellViewInfo::~TgwGridTableDataCellViewInfo() {
  if (TgwCustomGridTableView* View = TableView()) View->ForgetClickedCell(this);
  if (FEditLayoutTemplate) RecordViewInfo()->RecordsViewInfo()->ForgetEditLayoutTemplate(this);
  if (FPlainLayoutTemplate) RecordViewInfo()->RecordsViewInfo()->ForgetPlainLayoutTemplate(this);
  if (FEditLayoutDeferred) RecordViewInfo()->RecordsViewInfo()->ForgetDeferredEditLayout(this);
  if (FTextAwaited) RecordViewInfo()->RecordsViewInfo()->ForgetAwaitedText(this);
  FItem->RemoveCell(this);
}

void TgwGridTableDataCellViewInfo::RecordChanged() {
  PrepareForReuse();
  TableView()->ForgetClickedCell(this);
  ResetParams();
  TakeNewRecord();
}

void TgwGridTableDataCellViewInfo::RecordChangedInRow() {
  TgwCustomGridCellViewInfo::PrepareForReuse();
  TgwCustomGridCellViewInfo::ResetParams();
  TakeNewRecord();
}

void TgwGridTableDataCellViewInfo::TakeNewRecord() {
  FKeptEditLayout = false;
  FFollowedPlainLayout = false;
  FWasFocusedBeforeClick = false;
  ResetSelected();
  // Made for the new record's properties below, when it was never used.
  FEditViewInfoToMake = nullptr;
  // Given the item's values provider when laid out again, as a new cell is.
  TgwCustomEditProperties* const Shown = FProperties;
  FProperties = FItem->PropertiesOfRecord(GridRecord());
  if (!FProperties) {
    FEditViewInfo.reset();
    FEditLayoutKeepable = false;
    return;
  }
  // The same properties: the view info is already of their view info type.
  if (FProperties == Shown && FEditViewInfo) return;
  const TClassOf<TgwCustomEditViewInfo> Wanted = FProperties->ViewInfoType();
  if (!FEditViewInfo || FEditViewInfo->ClassType() != TClass(Wanted)) {
    FEditViewInfo.reset(Wanted.Create());
    FEditLayoutKeepable = false;
    FFreshEditLayout = true;
  }
}

void TgwGridTableDataCellViewInfo::CalculateCell(const TRect& Rect) {
  ResetSelected();
  ResetParams();
  // Taken before the bounds, which work the parameters out first.
  FPlainTemplate = PlainLayoutTemplateFor(Rect);
  if (FPlainTemplate) TakeParamsOf(*FPlainTemplate);
  // A layout left for later follows its template then.
  TryFinally([&] { CalculateFromRect(Rect); },
             [&] {
               if (!FEditLayoutDeferred) FPlainTemplate = nullptr;
             });
  if (!FPlainTemplate && BecomesFreshPlainTemplate()) {
    TgwCustomGridRecordsViewInfo* Records = RecordViewInfo()->RecordsViewInfo();
    FPlainLayoutTemplate = true;
    Records->AddPlainLayoutTemplate(this);
    // Laid out now, so that the rows placed after it follow it whole (see
    // FollowsAt) instead of leaving each cell to the column walk.
    if (FEditLayoutDeferred) {
      Records->TakeBackDeferredEditLayout(this);
      LayOutDeferredEditor(nullptr);
      // Kept, its layout met the held view data's conditions.
      FFollowersTakeText = FEditLayoutKeepable && FollowersTakeTextAlone();
    }
  }
}

// Plain records of one class and parity give the cells of a column the same
// inputs and parameters: a cell whose kept layout was made for the inputs a
// template of its column worked out this pass takes them without working
// them out again. In a new layout a fresh cell takes those of the first
// fresh cell of its column, class and parity.
TgwGridTableDataCellViewInfo*
TgwGridTableDataCellViewInfo::PlainLayoutTemplateFor(const TRect& Rect) const {
  TgwCustomGridRecordsViewInfo* Records = RecordViewInfo()->RecordsViewInfo();
  if (!RecordViewInfo()->LaysOutPlainCells()) return nullptr;
  if (!Records->ShiftsRecords()) return FFreshEditLayout ? FreshPlainTemplateFor(Rect) : nullptr;
  if (!FEditLayoutKeepable) return nullptr;
  TgwGridTableDataCellViewInfo* Template = Records->PlainLayoutTemplate(FItem, GridRecord());
  return Template && KeepsLayoutOf(*Template, Rect) ? Template : nullptr;
}

bool TgwGridTableDataCellViewInfo::KeepsLayoutOf(const TgwGridTableDataCellViewInfo& Template,
                                                 const TRect& Rect) const {
  return Template.FProperties == FProperties && Template.FEditLayoutInputs == FEditLayoutInputs &&
         Rect.Width() == FEditLayoutInputs.Bounds.Width() &&
         Rect.Height() == FEditLayoutInputs.Bounds.Height();
}

// The cell's layout stands for the new record: its bounds, parameters and
// editor layout were made for the inputs the template worked out this pass,
// so only the editor's text changes.
bool TgwGridTableDataCellViewInfo::FollowsAt(TgwGridTableDataCellViewInfo& Template,
                                             const TRect& Rect, bool ReadsTexts) {
  if (!RecordViewInfo()->RecordsViewInfo()->ShiftsRecords())
    return FollowsFreshAt(Template, Rect, ReadsTexts);
  if (!CanKeepLayoutAt(Template, Rect)) return false;
  if (Template.FFollowersTakeText && ReadsTexts &&
      RecordViewInfo()->RecordsViewInfo()->DefersEditLayouts()) {
    FollowWhole(Template, Rect, GridRecord()->RecordIndex());
    return true;
  }
  ShiftBounds(Rect.Left - Bounds().Left, Rect.Top - Bounds().Top);
  TakeParamsOf(Template);
  FCopiedEditLayout = false;
  // The editor layout moves with its origin when its new text is put in
  // (KeepEditLayout).
  FPlainTemplate = &Template;
  FKeptEditLayout = false;
  FFollowedPlainLayout = false;
  TryFinally([&] { LayOutEditorOrDefer(); },
             [&] {
               if (!FEditLayoutDeferred) FPlainTemplate = nullptr;
             });
  return true;
}

size_t TgwGridTableDataCellViewInfo::FollowTemplatesWhole(
    std::span<const std::unique_ptr<TgwGridTableDataCellViewInfo>> Cells,
    std::span<const std::unique_ptr<TgwGridTableDataCellViewInfo>> Templates, Integer Top,
    Integer Bottom, Integer RecordIndex) {
  const size_t Count = std::min(Cells.size(), Templates.size());
  size_t I = 0;
  for (; I < Count; ++I) {
    TgwGridTableDataCellViewInfo& Cell = *Cells[I];
    const TgwGridTableDataCellViewInfo& Template = *Templates[I];
    const TRect Rect{Template.Bounds().Left, Top, Template.Bounds().Right, Bottom};
    if (!Template.FFollowersTakeText || !Cell.CanKeepLayoutAt(Template, Rect)) break;
    Cell.FollowWhole(Template, Rect, RecordIndex);
  }
  return I;
}

// The settings the template's parameters came from stand (the kept one's
// version): what a layout asks of the cell and its record besides them is
// asked here, as CalculateCell would (events, the focus, the mouse, the
// search, the selection).
bool TgwGridTableDataCellViewInfo::FollowsKeptTemplateAt(const TRect& Rect) {
  TgwCustomGridRecordsViewInfo* Records = RecordViewInfo()->RecordsViewInfo();
  if (!FEditLayoutKeepable || FEditLayoutDeferred || !FEditViewInfo ||
      !Records->DefersEditLayouts() || Rect.Width() != FEditLayoutInputs.Bounds.Width() ||
      Rect.Height() != FEditLayoutInputs.Bounds.Height())
    return false;
  const auto* Kept = Records->KeptPlainTemplate(FItem, GridRecord());
  if (!Kept || Kept->Inputs.Properties != FProperties || !(Kept->Inputs == FEditLayoutInputs) ||
      Records->PlainLayoutTemplate(FItem, GridRecord()))
    return false;
  ResetSelected();
  if (!FollowersTakeTextAlone() || Records->ContentVariesByRecord(FItem) ||
      !OwnEditLayoutKeepable() || Selected())
    return false;
  ShiftBounds(Rect.Left - Bounds().Left, Rect.Top - Bounds().Top);
  TakeHeldParams(Kept->Params);
  FPlainLayoutTemplate = true;
  FFollowersTakeText = true;
  Records->AddPlainLayoutTemplate(this);
  KeepLayoutAwaitingText(GridRecord()->RecordIndex());
  return true;
}

bool TgwGridTableDataCellViewInfo::CanKeepLayoutAt(const TgwGridTableDataCellViewInfo& Template,
                                                   const TRect& Rect) const {
  return &Template != this && Template.FPlainLayoutTemplate && Template.FItem == FItem &&
         FEditLayoutKeepable && Bounds().Width() == Rect.Width() &&
         Bounds().Height() == Rect.Height() && KeepsLayoutOf(Template, Rect);
}

// Laid out now but for the text, which comes with its column's.
void TgwGridTableDataCellViewInfo::FollowWhole(const TgwGridTableDataCellViewInfo& Template,
                                               const TRect& Rect, Integer RecordIndex) {
  ShiftBounds(Rect.Left - Bounds().Left, Rect.Top - Bounds().Top);
  TakeParamsOf(Template);
  KeepLayoutAwaitingText(RecordIndex);
}

void TgwGridTableDataCellViewInfo::KeepLayoutAwaitingText(Integer RecordIndex) {
  FCopiedEditLayout = false;
  MoveEditLayoutToBounds();
  FKeptEditLayout = true;
  FFollowedPlainLayout = true;
  FFreshEditLayout = false;
  FTextAwaited = true;
  RecordViewInfo()->RecordsViewInfo()->AwaitText(this, RecordIndex);
}

// In a new layout a fresh cell takes what CalculateCell would give it after
// its column's fresh template (parameters, bounds, a copy of its layout)
// while its row is placed; only its text is left, read with its column's.
bool TgwGridTableDataCellViewInfo::FollowsFreshAt(TgwGridTableDataCellViewInfo& Template,
                                                  const TRect& Rect, bool ReadsTexts) {
  if (&Template == this || !ReadsTexts || !FFreshEditLayout || !Template.FFollowersTakeText ||
      !Template.FEditLayoutKeepable || Template.FEditLayoutDeferred || Template.FItem != FItem ||
      Template.FProperties != FProperties || Rect.Width() != Template.Bounds().Width() ||
      Rect.Height() != Template.Bounds().Height() ||
      !RecordViewInfo()->RecordsViewInfo()->DefersEditLayouts())
    return false;
  ResetSelected();
  ResetParams();
  FPlainTemplate = &Template;
  TakeParamsOf(Template);
  FFollowsFresh = true;
  TryFinally([&] { CalculateFromRect(Rect); },
             [&] {
               FFollowsFresh = false;
               FPlainTemplate = nullptr;
             });
  return true;
}

// The template's layout moved to the cell's bounds, without a text until
// its column's are read (TakeAwaitedText).
void TgwGridTableDataCellViewInfo::FollowFreshTemplate() {
  const TgwGridTableDataCellViewInfo& Template = *FPlainTemplate;
  FEditLayoutInputs = Template.FEditLayoutInputs;
  FEditLayoutInputs.Bounds = Bounds();
  CopyEditLayoutShowing(Template, String());
  FCopiedEditLayout = true;
  FFreshEditLayout = false;
  FTextAwaited = true;
  RecordViewInfo()->RecordsViewInfo()->AwaitText(this, GridRecord()->RecordIndex());
}

TgwGridTableDataCellViewInfo*
TgwGridTableDataCellViewInfo::FreshPlainTemplateFor(const TRect& Rect) const {
  TgwGridTableDataCellViewInfo* Template =
      RecordViewInfo()->RecordsViewInfo()->PlainLayoutTemplate(FItem, GridRecord());
  if (!Template || Template->FProperties != FProperties ||
      Rect.Width() != Template->Bounds().Width() || Rect.Height() != Template->Bounds().Height())
    return nullptr;
  return Template;
}

// The first fresh cell of its column, class and parity in a plain record of
// a new layout, whose parameters are the ones its column shares in the pass.
bool TgwGridTableDataCellViewInfo::BecomesFreshPlainTemplate() {
  TgwCustomGridRecordsViewInfo* Records = RecordViewInfo()->RecordsViewInfo();
  return FFreshEditLayout && !Records->ShiftsRecords() && RecordViewInfo()->LaysOutPlainCells() &&
         Records->SharesContentParams() && !Records->ContentVariesByRecord(FItem) && !Selected() &&
         !Records->PlainLayoutTemplate(FItem, GridRecord());
}

void TgwGridTableDataCellViewInfo::AfterBoundsSet() {
  TgwGridTableCellViewInfo::AfterBoundsSet();
  FKeptEditLayout = false;
  FFollowedPlainLayout = false;
  FCopiedEditLayout = false;
  if (!FEditViewInfo && !FEditViewInfoToMake) return;
  LayOutEditorOrDefer();
}

void TgwGridTableDataCellViewInfo::LayOutEditorOrDefer() {
  if (FFollowsFresh) {
    FollowFreshTemplate();
    return;
  }
  if (DefersEditLayout()) {
    FEditLayoutDeferred = true;
    RecordViewInfo()->RecordsViewInfo()->DeferEditLayout(this);
    return;
  }
  LayOutEditor();
}

// A plain text cell whose text no event of its column touches: the rows
// being placed leave its editor to their run down the column. In a new
// layout a fresh one; while records shift one that follows a template.
bool TgwGridTableDataCellViewInfo::DefersEditLayout() const {
  TgwCustomGridRecordsViewInfo* Records = RecordViewInfo()->RecordsViewInfo();
  return Records->DefersEditLayouts() &&
         (Records->ShiftsRecords() ? FPlainTemplate != nullptr : FFreshEditLayout) &&
         EditViewInfoClass() == TgwCustomTextEditViewInfo::StaticClass() &&
         !FItem->OnGetDisplayText().Assigned() && !FItem->OnGetDataText().Assigned() &&
         !FItem->OnGetProperties().Assigned();
}

void TgwGridTableDataCellViewInfo::LayOutDeferredEditor(String* Text) {
  FEditLayoutDeferred = false;
  TryFinally([&] { LayOutEditor(Text); }, [&] { FPlainTemplate = nullptr; });
}

bool TgwGridTableDataCellViewInfo::FollowersTakeTextAlone() const {
  const auto* ViewData = static_cast<const TgwCustomTextEditViewData*>(FItem->HeldViewData());
  return EditViewInfoClass() == TgwCustomTextEditViewInfo::StaticClass() &&
         !FItem->OnGetDisplayText().Assigned() && !FItem->OnGetDataText().Assigned() &&
         !FItem->OnGetProperties().Assigned() &&
         FProperties->IsRawTextEditing(false) != TgwEditValueSource::Value && !ViewData->Option() &&
         ViewData->PassesTextsThrough();
}

void TgwGridTableDataCellViewInfo::MoveEditLayoutToBounds() {
  auto* Info = static_cast<TgwCustomTextEditViewInfo*>(FEditViewInfo.get());
  // A layout stands at its origin: moved with it, as a copied one is.
  TRect& Held = FEditLayoutInputs.Bounds;
  Info->Origin.X += Bounds().Left - Held.Left;
  Info->Origin.Y += Bounds().Top - Held.Top;
  Held = Bounds();
}

void TgwGridTableDataCellViewInfo::TakeAwaitedText(String& Text) {
  FTextAwaited = false;
  auto* Info = static_cast<TgwCustomTextEditViewInfo*>(FEditViewInfo.get());
  Info->TakeText(std::move(Text));
  // GetText answers the text editor's text.
  RefreshTextTo(Info->Text);
}

bool TgwGridTableDataCellViewInfo::ReadsCellText() const {
  return FProperties && FProperties->IsRawTextEditing(false) != TgwEditValueSource::Value &&
         GridRecord()->ShowsCellTexts();
}

void TgwGridTableDataCellViewInfo::StopDeferringEditLayout() {
  FEditLayoutDeferred = false;
  FPlainTemplate = nullptr;
}

void TgwGridTableDataCellViewInfo::LayOutEditor(String* Text) {
  FItem->UseValuesProviderIn(FProperties);
  FKeptEditLayout = KeepEditLayout(Text);
  if (!FKeptEditLayout) FCopiedEditLayout = CopyEditLayoutTemplate(Text);
  if (!FKeptEditLayout && !FCopiedEditLayout) {
    FEditLayoutKeepable = false;
    CalculateEditViewInfo(EditViewInfo(), OwningViewInfo()->MousePos());
    FEditLayoutKeepable = GetEditLayoutInputs(FEditLayoutInputs);
    TgwCustomGridRecordsViewInfo* Records = RecordViewInfo()->RecordsViewInfo();
    if (FFreshEditLayout && FEditLayoutKeepable && Records->SharesContentParams()) {
      FEditLayoutTemplate = true;
      Records->AddEditLayoutTemplate(this);
    }
  }
  FFreshEditLayout = false;
  RecordViewInfo()->RecordsViewInfo()->NoteNewText(RecordViewInfo());
  // The text comes from the editor's layout; styles, borders and
  // alignment were worked out just before it and still hold.
  RefreshText();
}

bool TgwGridTableDataCellViewInfo::TEditLayoutInputs::operator==(
    const TEditLayoutInputs& Other) const {
  return Properties == Other.Properties && Bounds.Width() == Other.Bounds.Width() &&
         Bounds.Height() == Other.Bounds.Height() && Params.Bitmap == Other.Params.Bitmap &&
         Params.Color == Other.Params.Color && Params.Font == Other.Params.Font &&
         Params.TextColor == Other.Params.TextColor && ContentOffsets == Other.ContentOffsets &&
         Selected == Other.Selected && ShowsButtons == Other.ShowsButtons &&
         Transparent == Other.Transparent;
}

bool TgwGridTableDataCellViewInfo::GetEditLayoutInputs(TEditLayoutInputs& Inputs) {
  // The plain text layout: its view data writes nothing else that depends
  // on the value, and a single line's draw flags do not depend on the text.
  if (!FEditViewInfo && !FEditViewInfoToMake) return false;
  if (EditViewInfoClass() != TgwCustomTextEditViewInfo::StaticClass()) return false;
  const TClass DataClass = FProperties->ViewDataType();
  if (DataClass != TgwCustomTextEditViewData::StaticClass() &&
      DataClass != TgwCustomDropDownEditViewData::StaticClass())
    return false;
  TgwCustomEditViewData* Held = FItem->HeldViewData();
  if (!Held || Held->Properties() != FProperties || FItem->OnGetProperties().Assigned() ||
      !Is<TgwCustomTextEditViewData>(Held) ||
      static_cast<TgwCustomTextEditViewData*>(Held)->ShouldWordWrap())
    return false;
  if (RecordViewInfo()->RecordsViewInfo()->ContentVariesByRecord(FItem)) return false;
  return GetOwnEditLayoutInputs(Inputs);
}

// The conditions and inputs that depend on this cell and its record alone.
bool TgwGridTableDataCellViewInfo::OwnEditLayoutKeepable() {
  return !HasMultiLineText() && !IsIncSearchCell() && !IsFocusedCell() &&
         !GridRecord()->IsEditing() && !gwRectHoldsPoint(Bounds(), OwningViewInfo()->MousePos());
}

bool TgwGridTableDataCellViewInfo::GetOwnEditLayoutInputs(TEditLayoutInputs& Inputs) {
  TgwCustomGridRecord* Record = GridRecord();
  if (!OwnEditLayoutKeepable()) return false;
  Inputs.Properties = FProperties;
  Inputs.Bounds = Bounds();
  Inputs.Params = Params();
  GetContentOffsets(Inputs.ContentOffsets);
  Inputs.Selected = Selected();
  Inputs.ShowsButtons = FItem->ShowsEditButtons(Record->IsFocused());
  Inputs.Transparent = HasBackgroundBitmap();
  return true;
}

void TgwGridTableDataCellViewInfo::Restyle(
    std::span<TgwGridTableDataCellViewInfo* const> Neighbours) {
  if (KeepsLayoutRestyled()) return;
  if (!TakesRestyledLayout(Neighbours)) CalculateCell(Bounds());
}

// Drawn unselected before and after, with no content style event, the cell
// keeps the content parameters of its record (its class and parity), which
// the focus does not change; the focus's other inputs are compared.
bool TgwGridTableDataCellViewInfo::KeepsLayoutRestyled() {
  if (!FEditLayoutKeepable || FEditLayoutInputs.Selected || FEditLayoutDeferred) return false;
  ResetSelected();
  if (Selected() || RecordViewInfo()->RecordsViewInfo()->ContentVariesByRecord(FItem)) return false;
  TEditLayoutInputs Inputs;
  return GetOwnEditLayoutInputs(Inputs) && Inputs == FEditLayoutInputs;
}

// Equal inputs give an equal layout: the cell's new inputs are worked out,
// then a layout of those takes this record's text as a kept one does.
bool TgwGridTableDataCellViewInfo::TakesRestyledLayout(
    std::span<TgwGridTableDataCellViewInfo* const> Neighbours) {
  if (!FEditLayoutKeepable || FEditLayoutDeferred || !OwnEditLayoutKeepable()) return false;
  ResetSelected();
  ResetParams();
  if (const TgwGridTableDataCellViewInfo* Same = PlainCellOfSameParams(Neighbours))
    TakeParamsOf(*Same);
  else
    EnsureParams();
  TEditLayoutInputs Inputs;
  if (!GetEditLayoutInputs(Inputs)) return false;
  TgwCustomGridRecordsViewInfo* Records = RecordViewInfo()->RecordsViewInfo();
  FItem->UseValuesProviderIn(FProperties);
  std::unique_ptr<TgwCustomEditViewInfo> Given = std::move(FEditViewInfo);
  const TEditLayoutInputs GivenInputs = FEditLayoutInputs;
  TRect From;
  if (auto Spare = Records->TakeRestyleSpare(FItem, Inputs, From)) {
    auto* Info = static_cast<TgwCustomTextEditViewInfo*>(Spare.get());
    Info->Origin.X += Bounds().Left - From.Left;
    Info->Origin.Y += Bounds().Top - From.Top;
    Info->ReplaceText(LayoutDisplayText(nullptr));
    FEditViewInfo = std::move(Spare);
    FEditLayoutInputs = Inputs;
  } else if (auto Source = std::ranges::find_if(Neighbours,
                                                [&](const TgwGridTableDataCellViewInfo* Cell) {
                                                  return Cell && Cell->FItem == FItem &&
                                                         Cell->FEditLayoutKeepable &&
                                                         !Cell->FEditLayoutDeferred &&
                                                         Cell->FEditLayoutInputs == Inputs;
                                                });
             Source != Neighbours.end()) {
    FEditLayoutInputs = Inputs;
    CopyEditLayoutOf(**Source, nullptr);
  } else {
    FEditViewInfo = std::move(Given);
    return false;
  }
  Records->GiveRestyleSpare(FItem, GivenInputs, std::move(Given));
  FKeptEditLayout = false;
  FFollowedPlainLayout = false;
  FCopiedEditLayout = false;
  Records->NoteNewText(RecordViewInfo());
  RefreshText();
  return true;
}

bool TgwGridTableDataCellViewInfo::TradesLooksWith(TgwGridTableDataCellViewInfo& Other) {
  if (ClassType() != Other.ClassType() || FItem != Other.FItem ||
      FProperties != Other.FProperties || !HoldsTradableLayout() || !Other.HoldsTradableLayout() ||
      !TableView()->DrawsCellsAlike(GridRecord(), Other.GridRecord(), FItem))
    return false;
  ResetSelected();
  Other.ResetSelected();
  if (Selected() != Other.FEditLayoutInputs.Selected ||
      Other.Selected() != FEditLayoutInputs.Selected)
    return false;
  // Drawn alike, each cell is drawn now as the other was at its layout.
  const TgwViewParams Mine = Params();
  SetParamsRecord(Other.Params());
  Other.SetParamsRecord(Mine);
  TEditLayoutInputs Inputs, OtherInputs;
  if (!GetOwnEditLayoutInputs(Inputs) || !(Inputs == Other.FEditLayoutInputs) ||
      !Other.GetOwnEditLayoutInputs(OtherInputs) || !(OtherInputs == FEditLayoutInputs)) {
    Other.SetParamsRecord(Params());
    SetParamsRecord(Mine);
    return false;
  }
  // Equal looks: each layout stays (see KeepsLayoutRestyled).
  if (!(FEditLayoutInputs == Other.FEditLayoutInputs)) TradeLayoutsWith(Other, Inputs, OtherInputs);
  return true;
}

bool TgwGridTableDataCellViewInfo::HoldsTradableLayout() const {
  return FEditLayoutKeepable && !FEditLayoutDeferred && !FTextAwaited && FEditViewInfo &&
         FEditViewInfo->ClassType() == TgwCustomTextEditViewInfo::StaticClass() &&
         FItem->HeldViewData() && FollowersTakeTextAlone();
}

void TgwGridTableDataCellViewInfo::TradeLayoutsWith(TgwGridTableDataCellViewInfo& Other,
                                                    const TEditLayoutInputs& Inputs,
                                                    const TEditLayoutInputs& OtherInputs) {
  std::swap(FEditViewInfo, Other.FEditViewInfo);
  auto* Info = static_cast<TgwCustomTextEditViewInfo*>(FEditViewInfo.get());
  auto* OtherInfo = static_cast<TgwCustomTextEditViewInfo*>(Other.FEditViewInfo.get());
  // Each layout keeps its font and flags: only the rows are broken again.
  String Mine = OtherInfo->Text;
  OtherInfo->ReplaceText(Info->Text);
  Info->ReplaceText(std::move(Mine));
  for (auto [Cell, New] : {std::pair{this, &Inputs}, std::pair{&Other, &OtherInputs}}) {
    TgwCustomEditViewInfo* Held = Cell->FEditViewInfo.get();
    const TRect& From = Cell == this ? Other.FEditLayoutInputs.Bounds : FEditLayoutInputs.Bounds;
    Held->Origin.X += New->Bounds.Left - From.Left;
    Held->Origin.Y += New->Bounds.Top - From.Top;
  }
  FEditLayoutInputs = Inputs;
  Other.FEditLayoutInputs = OtherInputs;
  TgwCustomGridRecordsViewInfo* Records = RecordViewInfo()->RecordsViewInfo();
  for (TgwGridTableDataCellViewInfo* Cell : {this, &Other}) {
    Cell->FKeptEditLayout = false;
    Cell->FFollowedPlainLayout = false;
    Cell->FCopiedEditLayout = false;
    Records->NoteNewText(Cell->RecordViewInfo());
    Cell->RefreshText();
  }
}

// Content parameters follow the record's class and parity (see
// SharedContentParams): a neighbour of both laid out unselected, with no
// content style event, holds the ones this cell is drawn with unselected.
const TgwGridTableDataCellViewInfo* TgwGridTableDataCellViewInfo::PlainCellOfSameParams(
    std::span<TgwGridTableDataCellViewInfo* const> Neighbours) {
  if (Selected() || RecordViewInfo()->RecordsViewInfo()->ContentVariesByRecord(FItem))
    return nullptr;
  const TgwCustomGridRecord* Record = GridRecord();
  const auto Same = std::ranges::find_if(Neighbours, [&](const TgwGridTableDataCellViewInfo* Cell) {
    const TgwCustomGridRecord* Other = Cell->GridRecord();
    return Cell->FItem == FItem && Cell->FProperties == FProperties && Cell->FEditLayoutKeepable &&
           !Cell->FEditLayoutInputs.Selected && Other->ClassType() == Record->ClassType() &&
           Other->Index() % 2 == Record->Index() % 2;
  });
  return Same == Neighbours.end() ? nullptr : *Same;
}

bool TgwGridTableDataCellViewInfo::KeepEditLayout(String* Text) {
  TgwCustomGridRecordsViewInfo* Records = RecordViewInfo()->RecordsViewInfo();
  if (!FEditLayoutKeepable || !Records->ShiftsRecords()) return false;
  FEditLayoutKeepable = false;
  // Equal inputs differ in where their bounds stand only: the held ones
  // stay, moved (a template's are known equal, see PlainLayoutTemplateFor).
  if (FPlainTemplate) {
    FFollowedPlainLayout = true;
  } else if (TEditLayoutInputs Inputs;
             !GetEditLayoutInputs(Inputs) || !(Inputs == FEditLayoutInputs)) {
    return false;
  } else if (RecordViewInfo()->LaysOutPlainCells() &&
             !Records->PlainLayoutTemplate(FItem, GridRecord())) {
    FPlainLayoutTemplate = true;
    FFollowersTakeText = FollowersTakeTextAlone();
    Records->AddPlainLayoutTemplate(this);
  }
  String Shown = LayoutDisplayText(Text);
  MoveEditLayoutToBounds();
  static_cast<TgwCustomTextEditViewInfo*>(FEditViewInfo.get())->ReplaceText(std::move(Shown));
  FEditLayoutKeepable = true;
  return true;
}

// A first layout has nothing to keep, but most cells of a column share
// their layout inputs: the first fresh cell of those inputs is laid out,
// the later ones copy it. Only fresh view infos take part, so nothing a
// cell's earlier layouts left behind is copied or overwritten.
bool TgwGridTableDataCellViewInfo::CopyEditLayoutTemplate(String* Text) {
  if (!FFreshEditLayout) return false;
  // The template of a plain record of a new layout (see CalculateCell):
  // this cell took its parameters, and its record is drawn as the
  // template's is, so their inputs differ only in the bounds.
  if (FPlainTemplate && FPlainTemplate->FEditLayoutKeepable) {
    FEditLayoutInputs = FPlainTemplate->FEditLayoutInputs;
    FEditLayoutInputs.Bounds = Bounds();
    CopyEditLayoutOf(*FPlainTemplate, Text);
    return true;
  }
  TgwCustomGridRecordsViewInfo* Records = RecordViewInfo()->RecordsViewInfo();
  // Walked from the end, where the column laid out now keeps its templates.
  // A template is made only where none of its column has its inputs, so
  // the first found with them is the only one.
  const auto Templates = std::views::reverse(Records->EditLayoutTemplates());
  if (std::ranges::none_of(Templates,
                           [this](const auto* Template) { return Template->FItem == FItem; }))
    return false;
  TEditLayoutInputs Inputs;
  if (!EditLayoutInputsAfter(Records->EditLayoutTemplates(), Inputs)) return false;
  for (const TgwGridTableDataCellViewInfo* Template : Templates) {
    if (Template->FItem != FItem || !Template->FEditLayoutKeepable ||
        !(Template->FEditLayoutInputs == Inputs))
      continue;
    FEditLayoutInputs = Inputs;
    CopyEditLayoutOf(*Template, Text);
    return true;
  }
  return false;
}

// Made as a copy: the view info not made yet (or made and never laid out)
// is written once.
void TgwGridTableDataCellViewInfo::CopyEditLayoutOf(const TgwGridTableDataCellViewInfo& Template,
                                                    String* Text) {
  CopyEditLayoutShowing(Template, LayoutDisplayText(Text));
}

void TgwGridTableDataCellViewInfo::CopyEditLayoutShowing(
    const TgwGridTableDataCellViewInfo& Template, String Shown) {
  auto* Info = new TgwCustomTextEditViewInfo(
      *static_cast<const TgwCustomTextEditViewInfo*>(Template.EditViewInfo()), std::move(Shown));
  FEditViewInfo.reset(Info);
  FEditViewInfoToMake = nullptr;
  // A layout stands at its origin: moved there, it is the one this cell
  // would make.
  const TRect& From = Template.FEditLayoutInputs.Bounds;
  Info->Origin.X += FEditLayoutInputs.Bounds.Left - From.Left;
  Info->Origin.Y += FEditLayoutInputs.Bounds.Top - From.Top;
  FEditLayoutKeepable = true;
}

// What GetEditLayoutInputs answers, for less once a template of the same
// column and properties was laid out: it met every condition that depends
// on the column and its properties alone (editor and view data classes,
// wrapping, events, content style), so only this cell's own are asked.
bool TgwGridTableDataCellViewInfo::EditLayoutInputsAfter(
    const std::vector<TgwGridTableDataCellViewInfo*>& Templates, TEditLayoutInputs& Inputs) {
  const bool Known =
      std::ranges::any_of(std::views::reverse(Templates), [this](const auto* Template) {
        return Template->FItem == FItem && Template->FProperties == FProperties &&
               Template->FEditLayoutKeepable;
      });
  return Known ? GetOwnEditLayoutInputs(Inputs) : GetEditLayoutInputs(Inputs);
}

String TgwGridTableDataCellViewInfo::LayoutDisplayText(String* Text) {
  auto* ViewData = static_cast<TgwCustomTextEditViewData*>(FItem->HeldViewData());
  FItem->SetDisplayTextRecord(GridRecord());
  if (FProperties->IsRawTextEditing(false) != TgwEditValueSource::Value) {
    // A text read already goes on as it is, not through a local.
    String Read;
    if (!Text) {
      GridRecord()->GetDisplayText(FItem->Index(), Read);
      Text = &Read;
    }
    if (ViewData->Option()) return String();
    // The held view data's display text event is this column's.
    if (ViewData->PassesTextsThrough() && !FItem->OnGetDisplayText().Assigned())
      return std::move(*Text);
    return ViewData->DisplayTextOfText(std::move(*Text));
  }
  Variant Value;
  GetRecordValue(Value);
  return ViewData->Option() ? String() : ViewData->DisplayTextOf(Value);
}

TgwCustomEditViewData*
TgwGridTableDataCellViewInfo::TakeViewData(std::unique_ptr<TgwCustomEditViewData>& Fresh) {
  TgwCustomEditViewData* Held = FItem->HeldViewData();
  if (Held && Held->Properties() == FProperties && !FItem->OnGetProperties().Assigned())
    return Held;
  Fresh = FItem->CreateEditViewData(FProperties);
  return Fresh.get();
}

void TgwGridTableDataCellViewInfo::PrepareViewData(TgwCustomEditViewData* ViewData) {
  TgwCustomEditStyle* Style = ViewData->Style();
  const TgwViewParams& CellParams = Params();
  Style->SetColor(CellParams.Color);
  if (CellParams.Font) Style->SetFont(CellParams.Font);
  Style->SetTextColor(CellParams.TextColor);
  Style->SetButtonTransparency(
      FItem->ShowsEditButtons(GridRecord()->IsFocused()) ? ebtNone : ebtHideInactive);
  ViewData->SetSelected(Selected());
  if (Is<TgwCustomTextEditViewData>(ViewData)) {
    auto* TextData = static_cast<TgwCustomTextEditViewData*>(ViewData);
    TextData->SetMaxLineCount(HasMultiLineText() ? MaxLineCount() : 1);
    TextData->SetSelection(0, 0);
    if (IsIncSearchCell()) {
      TgwViewParams Search;
      TableView()->Styles()->ResolveViewParams(gwGridTableStyleIncSearch, nullptr, nullptr, Search);
      TextData->SetSelection(0, Integer(TableView()->IncSearchText().size()));
      TextData->SetSelectionColors(Search.TextColor, Search.Color);
    }
  }
}

void TgwGridTableDataCellViewInfo::CalculateEditViewInfo(TgwCustomEditViewInfo* AEditViewInfo,
                                                         const TPoint& MousePos) {
  EnsureParams();
  std::unique_ptr<TgwCustomEditViewData> Fresh;
  TgwCustomEditViewData* ViewData = TakeViewData(Fresh);
  if (!ViewData) return;
  TRect Offsets;
  GetContentOffsets(Offsets);
  ViewData->SetInplaceOffsets(Offsets);
  PrepareViewData(ViewData);
  AEditViewInfo->Transparent = HasBackgroundBitmap();
  FItem->SetDisplayTextRecord(GridRecord());
  Variant Value;
  GetDisplayValue(Value);
  TRect EditBounds;
  GetEditBounds(EditBounds);
  gwPlaceViewInfoAt(ViewData, Canvas(), EditBounds, MousePos, gwmbNone, {}, AEditViewInfo, false);
  ViewData->AfterLayOut(Canvas(), Value, AEditViewInfo);
}

bool TgwGridTableDataCellViewInfo::ActivatesEditorOnMouseDown(TMouseButton Button) {
  if (!CanStartEditingOnClick()) return false;
  if (Button == mbLeft && HasHotTrack()) return true;
  return TableView()->OptionsBehavior()->AlwaysShowEditor();
}

bool TgwGridTableDataCellViewInfo::HasMultiLineText() const {
  return RecordViewInfo()->HasMultiLineCells() ||
         RecordViewInfo()->RecordsViewInfo()->IsItemCellMultiLine(FItem);
}

void TgwGridTableDataCellViewInfo::GetDisplayValue(Variant& Value) const {
  if (FProperties && FProperties->IsRawTextEditing(false) != TgwEditValueSource::Value) {
    String Text;
    GridRecord()->GetDisplayText(FItem->Index(), Text);
    Value = Text;
  } else
    GetRecordValue(Value);
}

void TgwGridTableDataCellViewInfo::GetRecordValue(Variant& Value) const {
  GridRecord()->GetValue(FItem->Index(), Value);
}

void TgwGridTableDataCellViewInfo::GetVisibleEditBounds(TRect& Rect) const {
  GetEditBounds(Rect);
  Rect = gwGrowRectSides(Rect, -1, -1, -1, -1);
  TRect Area;
  RecordViewInfo()->TableViewInfo()->GetScrollableArea(Area);
  Rect.Right = std::min(Rect.Right, Area.Right);
  Rect.Bottom = std::min(Rect.Bottom, Area.Bottom);
}

bool TgwGridTableDataCellViewInfo::IsFocusedCell() const {
  TgwCustomGridTableView* View = TableView();
  return View->FocusedItem() == FItem && View->DrawsRecordFocused(GridRecord()) &&
         RecordViewInfo()->CellOfItem(FItem) == this;
}

Integer TgwGridTableDataCellViewInfo::MaxLineCount() const {
  return TableView()->OptionsView()->CellTextMaxLineCount();
}

bool TgwGridTableDataCellViewInfo::HasCellFocusRect() const {
  TgwCustomGridTableView* View = TableView();
  return !View->OptionsSelection()->InvertSelect() &&
         !(View->EditingItem() == FItem && GridRecord()->IsEditing());
}

bool TgwGridTableDataCellViewInfo::IsIncSearchCell() const {
  return RecordViewInfo()->RecordsViewInfo()->IncSearchCell() == this;
}

bool TgwGridTableDataCellViewInfo::ShowsCellHints() const {
  return TableView()->OptionsBehavior()->CellHints();
}

bool TgwGridTableDataCellViewInfo::HasHotTrack() const {
  if (FItem->ShowsEditButtons(GridRecord()->IsFocused())) return true;
  // An editor whose image answers the mouse (a check box's check) takes
  // the click that opens it.
  return FProperties && (FProperties->ButtonCapabilityFlags() & 1) != 0 &&
         (TableView()->OptionsBehavior()->ImmediateEditor() || IsFocusedCell());
}

void TgwGridTableDataCellViewInfo::InvalidateCell(bool Recalculate) {
  if (IsDestroying()) return;
  if (Recalculate) CalculateCell(Bounds());
  Invalidate();
}

bool TgwGridTableDataCellViewInfo::ComputeSelected() {
  return TableView()->DrawsCellSelected(GridRecord(), FItem, nullptr);
}

void TgwGridTableDataCellViewInfo::GetText(String& S) {
  // Asked twice a cell a layout: the plain class without the class walk.
  // One not made yet holds no text.
  TgwCustomEditViewInfo* Info = FEditViewInfo.get();
  if (Info && (Info->ClassType() == TgwCustomTextEditViewInfo::StaticClass() ||
               Is<TgwCustomTextEditViewInfo>(Info)))
    S = static_cast<TgwCustomTextEditViewInfo*>(Info)->Text;
  else
    S.clear();
}

void TgwGridTableDataCellViewInfo::GetViewParams(TgwViewParams& Params) {
  TgwCustomGridTableView* View = TableView();
  TgwCustomGridRecordsViewInfo* Records = RecordViewInfo()->RecordsViewInfo();
  TgwCustomGridRecord* Record = GridRecord();
  // Most cells of a page differ only in their record's parity. The
  // selection state is kept: the editor's layout asks for it next.
  const bool Shared =
      Records->SharesContentParams() && !Records->ContentVariesByRecord(FItem) && !Selected();
  if (Shared)
    if (const TgwViewParams* Known = Records->SharedContentParams(FItem, Record)) {
      Params = *Known;
      return;
    }
  View->Styles()->GetDataCellParams(Record, FItem, Params, true, this);
  if (Shared) Records->ShareContentParams(FItem, Record, Params);
}

bool TgwGridTableDataCellViewInfo::ShowEndEllipsis() const {
  return TableView()->OptionsView()->CellEndEllipsis();
}

void TgwGridTableDataCellViewInfo::Offset(Integer DX, Integer DY) {
  TgwGridTableCellViewInfo::Offset(DX, DY);
  if (FEditViewInfo) FEditViewInfo->ShiftBy(DX, DY);
  FEditLayoutInputs.Bounds = gwShiftRect(FEditLayoutInputs.Bounds, DX, DY);
}

Integer TgwGridTableDataCellViewInfo::CalculateHeight() {
  Integer Height = TgwGridTableCellViewInfo::CalculateHeight();
  if (RecordViewInfo()->RecordsViewInfo()->AutoHeightCells()) {
    const Integer Measured = MeasureHeight();
    if (Measured != 0 || HasOwnDefaultHeight()) Height = Measured;
  }
  TableView()->DoGetCellHeight(GridRecord(), FItem, Height);
  return Height;
}

Integer TgwGridTableDataCellViewInfo::MeasureHeight() {
  if (!FProperties) return 0;
  FItem->UseValuesProviderIn(FProperties);
  const Integer Available = ContentBounds().Width() + 2;
  if (Available < 1) return 0;
  std::unique_ptr<TgwCustomEditViewData> Fresh;
  TgwCustomEditViewData* ViewData = TakeViewData(Fresh);
  ViewData->SetInplaceOffsets({});
  PrepareViewData(ViewData);
  TgwEditSizeProperties Limits;
  Limits.Width = Available;
  Limits.MaxLineCount = MaxLineCount();
  Variant Value;
  GetDisplayValue(Value);
  TSize Size{};
  ViewData->MeasureValueSize(Canvas(), Value, Limits, nullptr, Size);
  return Size.cy == 0 ? 0 : Size.cy + 2;
}

TgwCustomGridHitTestClass TgwGridTableDataCellViewInfo::HitTestClass() const {
  return ClassOf<TgwGridRecordCellHitTest>();
}

void TgwGridTableDataCellViewInfo::InitHitTest(TgwCustomGridHitTest* HitTest) {
  TgwGridTableCellViewInfo::InitHitTest(HitTest);
  if (auto* CellHit = dynamic_cast<TgwGridRecordCellHitTest*>(HitTest)) CellHit->SetItem(FItem);
}

TgwCustomGridCellPainterClass TgwGridTableDataCellViewInfo::PainterClass() const {
  return ClassOf<TgwGridTableDataCellPainter>();
}

bool TgwGridTableDataCellViewInfo::MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button,
                                             TShiftState Shift) {
  TgwCustomGridTableView* View = TableView();
  TgwCustomGridTableViewInfo* ViewInfo = RecordViewInfo()->TableViewInfo();
  FWasFocusedBeforeClick = IsFocusedCell();
  TWeakRef<TgwCustomGridView> Link(View);
  TWeakRef<TObject> Self(this);
  const bool AtOnce = ActivatesEditorOnMouseDown(Button);
  bool Handled = false;
  ViewInfo->BeginCellMouseEvent();
  TryFinally(
      [&] {
        if (Shift.Contains(ssDouble)) {
          // The first click's editor request is no longer a single click.
          View->CancelPendingEditorStart();
          if (View->DoCellDblClick(this, Button, Shift) || !Self.Get()) return;
        }
        Handled = TgwGridTableCellViewInfo::MouseDown(HitTest, Button, Shift);
        if (!Link.Get() || !Self.Get()) return;
        if (Handled) {
          FItem->MakeFocused();
          if (View->FocusedItem() == FItem) {
            const bool Deferred =
                Button == mbRight || Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || !AtOnce;
            if (Deferred)
              View->NoteEditingOnMouseUp(true);
            else
              View->EditItemAtMouse(FItem, Shift, HitTest->Pos());
          }
        }
        if (Self.Get() && View->EditingItem() != FItem) View->RememberClickedCell(this);
      },
      [&] {
        if (Link.Get()) ViewInfo->EndCellMouseEvent();
      });
  return Handled;
}

bool TgwGridTableDataCellViewInfo::MouseUp(TgwCustomGridHitTest* HitTest, TMouseButton Button,
                                           TShiftState Shift) {
  TgwCustomGridTableView* View = TableView();
  TWeakRef<TObject> Self(this);
  bool Handled = TgwGridTableCellViewInfo::MouseUp(HitTest, Button, Shift);
  if (View->ClickedCell() == this) {
    View->ForgetClickedCell(this);
    if (View->DoCellClick(this, Button, Shift) || !Self.Get()) return true;
  }
  const bool EditOnUp = View->TakeEditingOnMouseUp();
  if (Button != mbLeft || Shift.Contains(ssShift) || Shift.Contains(ssCtrl)) return Handled;
  if (!IsFocusedCell() || !CanStartEditingOnClick()) return Handled;
  if (View->EditingItem() == FItem) return true;
  if (View->OptionsBehavior()->ImmediateEditor()) {
    if (EditOnUp) View->EditItemAtMouse(FItem, Shift, HitTest->Pos());
  } else if (FWasFocusedBeforeClick && !View->LastClickWasDouble())
    View->EditItemAfterDoubleClickTime(FItem);
  return Handled;
}

// --- Records --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridRecordViewInfo) {}

TgwCustomGridRecordViewInfo::TgwCustomGridRecordViewInfo(
    TgwCustomGridRecordsViewInfo* ARecordsViewInfo, TgwCustomGridRecord* ARecord)
    : TgwCustomGridViewCellViewInfo(ARecordsViewInfo->ViewInfo()),
      FRecordsViewInfo(ARecordsViewInfo), FRecord(ARecord),
      FRecordHadViewInfo(ARecord->ViewInfo() != nullptr) {
  if (!FRecordHadViewInfo) FRecord->SetViewInfo(this);
}

TgwCustomGridRecordViewInfo::~TgwCustomGridRecordViewInfo() {
  if (!FRecordHadViewInfo && FRecord->ViewInfo() == this) FRecord->SetViewInfo(nullptr);
}

TgwCustomGridTableViewInfo* TgwCustomGridRecordViewInfo::TableViewInfo() const {
  return FRecordsViewInfo->ViewInfo();
}

TgwCustomGridTableView* TgwCustomGridRecordViewInfo::TableView() const {
  return FRecordsViewInfo->TableView();
}

bool TgwCustomGridRecordViewInfo::Selected() {
  if (!FSelectedValid) {
    FSelected = ComputeSelected();
    FSelectedValid = true;
  }
  return FSelected;
}

bool TgwCustomGridRecordViewInfo::ComputeSelected() {
  return TableView()->DrawsRecordSelected(FRecord);
}

void TgwCustomGridRecordViewInfo::CalculateAt(Integer Left, Integer Top) {
  FLayoutNumber = TableView()->CountRecordLayout();
  FSelectedValid = false;
  Calculate(Left, Top, -1, -1);
  FExpanded = FRecord->IsExpanded();
  if (FRecord->CanExpand()) CalculateExpandButtonBounds(FExpandButtonBounds);
  FCalculated = true;
}

void TgwCustomGridRecordViewInfo::ShowRecord(TgwCustomGridRecord* Record) {
  PrepareForReuse();
  if (!FRecordHadViewInfo && FRecord->ViewInfo() == this) FRecord->SetViewInfo(nullptr);
  FRecord = Record;
  FRecordHadViewInfo = Record->ViewInfo() != nullptr;
  if (!FRecordHadViewInfo) Record->SetViewInfo(this);
  FExpandButtonBounds = {};
  FExpanded = false;
  FSelectedValid = false;
  FCalculated = false;
}

void TgwCustomGridRecordViewInfo::Refresh() {
  RefreshWith(false);
}

void TgwCustomGridRecordViewInfo::RefreshFocus(std::uint64_t RecordLayouts) {
  if (FLayoutNumber <= RecordLayouts) RefreshWith(true);
}

void TgwCustomGridRecordViewInfo::RefreshWith(bool FocusOnly) {
  if (!FCalculated) return;
  TgwCustomGridTableView* View = TableView();
  View->HoldItemsViewData();
  const bool HeldNewTexts = FRecordsViewInfo->MayHoldNewTexts();
  TryFinally(
      [&] {
        FSelectedValid = false;
        if (!FocusOnly || !RestyleCells()) CalculateAt(Bounds().Left, Bounds().Top);
        // Alone, its cells have no column to lend text parameters along.
        FRecordsViewInfo->LeaveNewTextsToDraws(HeldNewTexts);
      },
      [&] { View->ReleaseItemsViewData(); });
}

bool TgwCustomGridRecordViewInfo::TradeFocusWith(TgwCustomGridRecordViewInfo& Focused,
                                                 std::uint64_t RecordLayouts) {
  if (&Focused == this || Focused.FRecordsViewInfo != FRecordsViewInfo || !FCalculated ||
      !Focused.FCalculated || FLayoutNumber > RecordLayouts ||
      Focused.FLayoutNumber > RecordLayouts)
    return false;
  TgwCustomGridTableView* View = TableView();
  View->HoldItemsViewData();
  const bool HeldNewTexts = FRecordsViewInfo->MayHoldNewTexts();
  bool Traded = false;
  TryFinally(
      [&] {
        FSelectedValid = false;
        Focused.FSelectedValid = false;
        Traded = TradeCellLooksWith(Focused);
        if (Traded) {
          // Their focus changes find them laid out for the new focus.
          FLayoutNumber = View->CountRecordLayout();
          Focused.FLayoutNumber = View->CountRecordLayout();
        }
        FRecordsViewInfo->LeaveNewTextsToDraws(HeldNewTexts);
      },
      [&] { View->ReleaseItemsViewData(); });
  return Traded;
}

TgwCustomGridTableViewInfoCacheItem* TgwCustomGridRecordViewInfo::CacheItem() const {
  TgwCustomGridViewInfoCache* Any = TableView()->ViewInfoCache();
  auto* Cache = Is<TgwCustomGridTableViewInfoCache>(Any)
                    ? static_cast<TgwCustomGridTableViewInfoCache*>(Any)
                    : nullptr;
  if (!Cache || FRecord->Index() < 0 || FRecord->Index() >= Cache->Count()) return nullptr;
  return static_cast<TgwCustomGridTableViewInfoCacheItem*>(Cache->GetItem(FRecord->Index()));
}

Integer TgwCustomGridRecordViewInfo::CalculateHeight() {
  TgwCustomGridTableViewInfoCacheItem* Item = CacheItem();
  if (Item && Item->IsHeightAssigned()) return Item->Height();
  const Integer Height = CalculateRecordHeight();
  if (Item) Item->SetHeight(Height);
  return Height;
}

bool TgwCustomGridRecordViewInfo::HideFocusRectOnExit() const {
  return TableView()->OptionsSelection()->HideFocusRectOnExit();
}

bool TgwCustomGridRecordViewInfo::ShowsRecordFocusRect() const {
  return !(FRecord->CanFocusCells() && TableView()->OptionsSelection()->CellSelect() &&
           !TableView()->OptionsSelection()->InvertSelect());
}

bool TgwCustomGridRecordViewInfo::AcceptsClickHitTest(TgwCustomGridHitTest* HitTest) const {
  auto* RecordHit = dynamic_cast<TgwGridRecordHitTest*>(HitTest);
  return RecordHit && RecordHit->CanClickSelect();
}

bool TgwCustomGridRecordViewInfo::RecordClicked(TShiftState Shift) {
  if (Shift.Contains(ssDouble)) return true;
  TWeakRef<TgwCustomGridView> View(TableView());
  TableView()->RecordClicked(FRecord, Shift);
  return View.Get() != nullptr;
}

void TgwCustomGridRecordViewInfo::GetCellBoundsFor(TObject* Object, TRect& Rect) const {
  if (!Object)
    Rect = Bounds();
  else
    GetObjectBounds(Object, Rect);
}

TgwGridTableDataCellViewInfo*
TgwCustomGridRecordViewInfo::CellOfItem(const TgwCustomGridTableItem* Item) const {
  for (Integer I = 0; I < CellCount(); ++I)
    if (Cells(I)->Item() == Item) return Cells(I);
  return nullptr;
}

TgwCanvas* TgwCustomGridRecordViewInfo::Canvas() const {
  return TableViewInfo()->Canvas();
}

TgwCustomGridHitTestClass TgwCustomGridRecordViewInfo::HitTestClass() const {
  return ClassOf<TgwGridRecordHitTest>();
}

void TgwCustomGridRecordViewInfo::InitHitTest(TgwCustomGridHitTest* HitTest) {
  TgwCustomGridViewCellViewInfo::InitHitTest(HitTest);
  if (auto* RecordHit = dynamic_cast<TgwGridRecordHitTest*>(HitTest)) RecordHit->SetRecord(FRecord);
}

TgwCustomGridHitTest* TgwCustomGridRecordViewInfo::GetHitTest(const TPoint& P) {
  TRect ButtonBounds;
  GetExpandButtonHitBounds(ButtonBounds);
  if (ShowsExpandButton() && FRecord->CanExpand() && gwRectHoldsPoint(ButtonBounds, P)) {
    TgwCustomGridHitTest* Result = gwGridHitTestAt(ClassOf<TgwGridExpandButtonHitTest>(), P);
    InitHitTest(Result);
    return Result;
  }
  for (Integer I = 0; I < CellCount(); ++I)
    if (TgwCustomGridHitTest* Hit = Cells(I)->GetHitTest(P)) return Hit;
  return TgwCustomGridViewCellViewInfo::GetHitTest(P);
}

TBitmap* TgwCustomGridRecordViewInfo::BackgroundBitmap() const {
  return FRecordsViewInfo->BackgroundBitmap();
}

bool TgwCustomGridRecordViewInfo::MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button,
                                            TShiftState Shift) {
  bool Handled = TgwCustomGridViewCellViewInfo::MouseDown(HitTest, Button, Shift);
  if (!Handled && Button == mbLeft && HitTest->HitTestCode() == 108) {
    FRecord->ToggleExpanded();
    return true;
  }
  TgwGridSite* GridSite = TableViewInfo()->Site();
  if (!Handled && Button != mbRight && AcceptsClickHitTest(HitTest) && GridSite->Focused())
    Handled = RecordClicked(Shift);
  return Handled;
}

TgwCustomGridCellPainterClass TgwCustomGridRecordViewInfo::PainterClass() const {
  return ClassOf<TgwCustomGridRecordPainter>();
}

void TgwCustomGridRecordViewInfo::Offset(Integer DX, Integer DY) {
  TgwCustomGridViewCellViewInfo::Offset(DX, DY);
  FExpandButtonBounds = gwShiftRect(FExpandButtonBounds, DX, DY);
  for (Integer I = 0; I < CellCount(); ++I)
    Cells(I)->Offset(DX, DY);
}

// --- The records ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridRecordsViewInfo) {}

TgwCustomGridRecordsViewInfo::TgwCustomGridRecordsViewInfo(TgwCustomGridTableViewInfo* AViewInfo)
    : FViewInfo(AViewInfo) {}

TgwCustomGridRecordsViewInfo::~TgwCustomGridRecordsViewInfo() {
  // Cells unlink from their items and records while those still exist.
  FItems.clear();
}

TgwCustomGridTableView* TgwCustomGridRecordsViewInfo::TableView() const {
  return FViewInfo->TableView();
}

bool TgwCustomGridRecordsViewInfo::CalculatesDown() const {
  return FViewInfo->CalculateDown();
}

Integer TgwCustomGridRecordsViewInfo::FirstRecordIndex() const {
  return FViewInfo->FirstRecordIndex();
}

Integer TgwCustomGridRecordsViewInfo::RecordIndexOf(Integer Position) const {
  return CalculatesDown() ? FirstRecordIndex() + Position : FirstRecordIndex() - Position;
}

Integer TgwCustomGridRecordsViewInfo::PositionOf(Integer RecordIndex) const {
  const Integer Position =
      CalculatesDown() ? RecordIndex - FirstRecordIndex() : FirstRecordIndex() - RecordIndex;
  return Position >= 0 && Position < Count() ? Position : -1;
}

Integer TgwCustomGridRecordsViewInfo::MaxCount() const {
  const Integer Records = TableView()->ViewData()->RecordCount();
  const Integer First = FirstRecordIndex();
  if (Records == 0 || First < 0) return 0;
  return CalculatesDown() ? std::max(Records - First, 0) : First + 1;
}

TgwCustomGridRecordViewInfo* TgwCustomGridRecordsViewInfo::ItemAt(Integer Position) {
  if (Position < 0 || Position >= MaxCount()) return nullptr;
  if (Position < Count() && FItems[size_t(Position)]) return FItems[size_t(Position)].get();
  TgwCustomGridRecord* Record = TableView()->ViewData()->RecordOfRow(RecordIndexOf(Position));
  if (!Record || !Record->ViewInfoClass()) return nullptr;
  if (size_t(Position) >= FItems.size()) FItems.resize(size_t(Position) + 1);
  std::unique_ptr<TgwCustomGridRecordViewInfo>& Item = FItems[size_t(Position)];
  Item = TakeLeavingFor(Record);
  if (!Item) {
    Item.reset(Record->ViewInfoClass().Create(this, Record));
    ++FCreatedCount;
  }
  return Item.get();
}

std::unique_ptr<TgwCustomGridRecordViewInfo>
TgwCustomGridRecordsViewInfo::TakeLeavingFor(TgwCustomGridRecord* Record) {
  const TClass Wanted = Record->ViewInfoClass();
  const auto Fits = [&](const std::unique_ptr<TgwCustomGridRecordViewInfo>& Leaving) {
    return Leaving && Leaving->ClassType() == Wanted && Leaving->CanShowRecord(Record);
  };
  // One that showed a record of the same parity first: its cells were laid
  // out in the same odd or even styles, and may keep their layout.
  const bool Odd = Record->Index() % 2 != 0;
  const auto SameParity = [&](const std::unique_ptr<TgwCustomGridRecordViewInfo>& Leaving) {
    return Leaving && Leaving->GridRecord() && (Leaving->GridRecord()->Index() % 2 != 0) == Odd &&
           Fits(Leaving);
  };
  // A taken one leaves a hole: the list is not moved up for each record,
  // and the search starts after the holes at its front.
  const auto From = FLeaving.begin() + std::ptrdiff_t(FLeavingFrom);
  auto It = std::find_if(From, FLeaving.end(), SameParity);
  if (It == FLeaving.end()) It = std::find_if(From, FLeaving.end(), Fits);
  if (It == FLeaving.end()) return nullptr;
  std::unique_ptr<TgwCustomGridRecordViewInfo> Taken = std::move(*It);
  while (FLeavingFrom < FLeaving.size() && !FLeaving[FLeavingFrom])
    ++FLeavingFrom;
  Taken->ShowRecord(Record);
  ++FReusedCount;
  return Taken;
}

void TgwCustomGridRecordsViewInfo::MoveLeaving(size_t From, size_t To) {
  for (size_t Position = From; Position < To; ++Position)
    if (FItems[Position]) FLeaving.push_back(std::move(FItems[Position]));
}

void TgwCustomGridRecordsViewInfo::BeforeCalculate() {
  // Made for the state before the pass.
  FRestyleSpares.clear();
  FBackgroundBitmap = GetBackgroundBitmap();
  TableView()->HoldItemsViewData();
  if (FLayoutPasses++ == 0) FContentVariesByParity = TableView()->Styles()->ContentVariesByParity();
}

void TgwCustomGridRecordsViewInfo::GiveRestyleSpare(
    const TgwCustomGridTableItem* Item,
    const TgwGridTableDataCellViewInfo::TEditLayoutInputs& Inputs,
    std::unique_ptr<TgwCustomEditViewInfo> Layout) {
  auto Held = std::ranges::find(FRestyleSpares, Item, &TRestyleSpare::Item);
  if (Held == FRestyleSpares.end())
    FRestyleSpares.push_back({Item, Inputs, std::move(Layout)});
  else
    *Held = {Item, Inputs, std::move(Layout)};
}

std::unique_ptr<TgwCustomEditViewInfo> TgwCustomGridRecordsViewInfo::TakeRestyleSpare(
    const TgwCustomGridTableItem* Item,
    const TgwGridTableDataCellViewInfo::TEditLayoutInputs& Inputs, TRect& Bounds) {
  auto Held = std::ranges::find(FRestyleSpares, Item, &TRestyleSpare::Item);
  if (Held == FRestyleSpares.end() || !Held->Layout || !(Held->Inputs == Inputs)) return nullptr;
  Bounds = Held->Inputs.Bounds;
  return std::move(Held->Layout);
}

void TgwCustomGridRecordsViewInfo::AfterCalculate() {
  // Styles may change before the next pass: nothing shared outlives this one.
  if (--FLayoutPasses == 0) {
    FContentVariesByParity = true;
    FItemShares.clear();
    FSharedContentParams.clear();
    for (TgwGridTableDataCellViewInfo* Template : FEditLayoutTemplates)
      Template->StopBeingEditLayoutTemplate();
    FEditLayoutTemplates.clear();
  }
  TableView()->ReleaseItemsViewData();
}

TgwCustomGridRecordsViewInfo::TItemShares*
TgwCustomGridRecordsViewInfo::SharesOf(TgwCustomGridTableItem* Item) {
  const auto Index = std::size_t(Item->Index());
  if (Index < FItemShares.size() && FItemShares[Index].Item == Item) return &FItemShares[Index];
  if (Item->Index() < 0) return nullptr;
  if (Index >= FItemShares.size()) FItemShares.resize(Index + 1);
  TItemShares& Shares = FItemShares[Index];
  // An item moved during the pass finds another's place: it shares nothing.
  if (Shares.Item) return nullptr;
  Shares.Item = Item;
  return &Shares;
}

bool TgwCustomGridRecordsViewInfo::OddKeyOf(const TgwCustomGridRecord* Record) const {
  return FContentVariesByParity && Record->Index() % 2 != 0;
}

const TgwViewParams*
TgwCustomGridRecordsViewInfo::SharedContentParams(TgwCustomGridTableItem* Item,
                                                  TgwCustomGridRecord* Record) {
  if (!SharesContentParams()) return nullptr;
  const bool Odd = OddKeyOf(Record);
  const TClass RecordClass = Record->ClassType();
  if (TItemShares* Shares = SharesOf(Item))
    if (const auto& Shared = Shares->ByParity[Odd]; Shared && Shared->RecordClass == RecordClass)
      return &Shared->Params;
  for (const TSharedContentParams& Shared : FSharedContentParams)
    if (Shared.Item == Item && Shared.Odd == Odd && Shared.RecordClass == RecordClass)
      return &Shared.Params;
  return nullptr;
}

void TgwCustomGridRecordsViewInfo::ShareContentParams(TgwCustomGridTableItem* Item,
                                                      TgwCustomGridRecord* Record,
                                                      const TgwViewParams& Params) {
  if (!SharesContentParams()) return;
  const bool Odd = OddKeyOf(Record);
  TSharedContentParams Shared{Item, Record->ClassType(), Odd, Params};
  TItemShares* Shares = SharesOf(Item);
  if (Shares && !Shares->ByParity[Odd])
    Shares->ByParity[Odd] = Shared;
  else
    FSharedContentParams.push_back(Shared);
}

bool TgwCustomGridRecordsViewInfo::ContentVariesByRecord(TgwCustomGridTableItem* Item) {
  TItemShares* Shares = SharesContentParams() ? SharesOf(Item) : nullptr;
  if (Shares && Shares->Varies >= 0) return Shares->Varies != 0;
  const bool Varies = TableView()->Styles()->ContentVariesByRecord(Item);
  if (Shares) Shares->Varies = Varies ? 1 : 0;
  return Varies;
}

void TgwCustomGridRecordsViewInfo::AddEditLayoutTemplate(TgwGridTableDataCellViewInfo* Cell) {
  FEditLayoutTemplates.push_back(Cell);
}

void TgwCustomGridRecordsViewInfo::ForgetEditLayoutTemplate(TgwGridTableDataCellViewInfo* Cell) {
  std::erase(FEditLayoutTemplates, Cell);
}

TgwGridTableDataCellViewInfo*
TgwCustomGridRecordsViewInfo::PlainLayoutTemplate(const TgwCustomGridTableItem* Item,
                                                  const TgwCustomGridRecord* Record) const {
  const size_t Count = FPlainLayoutTemplates.size();
  if (Count == 0) return nullptr;
  const TClass RecordClass = Record->ClassType();
  const bool Odd = OddKeyOf(Record);
  // A key is added once (see the data cell's KeepEditLayout): a walk round
  // from the hint finds it.
  const size_t Start = FPlainLayoutTemplateHint < Count ? FPlainLayoutTemplateHint : 0;
  for (size_t Step = 0; Step < Count; ++Step) {
    const size_t I = Start + Step < Count ? Start + Step : Start + Step - Count;
    const TPlainLayoutTemplate& Entry = FPlainLayoutTemplates[I];
    if (Entry.Item == Item && Entry.RecordClass == RecordClass && Entry.Odd == Odd) {
      FPlainLayoutTemplateHint = I + 1;
      return Entry.Cell;
    }
  }
  return nullptr;
}

void TgwCustomGridRecordsViewInfo::AddPlainLayoutTemplate(TgwGridTableDataCellViewInfo* Cell) {
  const TgwCustomGridRecord* Shown = Cell->GridRecord();
  FPlainLayoutTemplates.push_back({Cell->Item(), Shown->ClassType(), OddKeyOf(Shown), Cell});
}

const TgwCustomGridRecordsViewInfo::TKeptPlainTemplate*
TgwCustomGridRecordsViewInfo::KeptPlainTemplate(const TgwCustomGridTableItem* Item,
                                                const TgwCustomGridRecord* Record) const {
  if (FKeptPlainTemplates.empty() || FKeptPlainTemplatesVersion != TableView()->SettingsVersion())
    return nullptr;
  const TClass RecordClass = Record->ClassType();
  const bool Odd = OddKeyOf(Record);
  for (const TKeptPlainTemplate& Kept : FKeptPlainTemplates)
    if (Kept.Item == Item && Kept.RecordClass == RecordClass && Kept.Odd == Odd) return &Kept;
  return nullptr;
}

void TgwCustomGridRecordsViewInfo::KeepPlainTemplates() {
  FKeptPlainTemplates.clear();
  FKeptPlainTemplatesVersion = TableView()->SettingsVersion();
  for (const TPlainLayoutTemplate& Template : FPlainLayoutTemplates)
    if (Template.Cell->LeadsFollowersWhole())
      FKeptPlainTemplates.push_back({Template.Item, Template.RecordClass, Template.Odd,
                                     Template.Cell->EditLayoutInputs(),
                                     Template.Cell->HeldParams()});
}

void TgwCustomGridRecordsViewInfo::ForgetPlainLayoutTemplate(TgwGridTableDataCellViewInfo* Cell) {
  std::erase_if(FPlainLayoutTemplates,
                [Cell](const TPlainLayoutTemplate& Entry) { return Entry.Cell == Cell; });
}

void TgwCustomGridRecordsViewInfo::BeginDeferringEditLayouts() {
  FDeferredEditLayouts.clear();
  FDefersEditLayouts = true;
  FHeldNewTexts = FMayHoldNewTexts;
  FTextsLaidOutAtOnce = false;
}

void TgwCustomGridRecordsViewInfo::NoteNewText(TgwCustomGridRecordViewInfo* Record) {
  FMayHoldNewTexts = true;
  if (!FDefersEditLayouts || FShifting) return;
  Record->SetTextsLaidOutAtOnce(true);
  FTextsLaidOutAtOnce = true;
}

void TgwCustomGridRecordsViewInfo::DeferEditLayout(TgwGridTableDataCellViewInfo* Cell) {
  FDeferredEditLayouts.push_back(Cell);
}

void TgwCustomGridRecordsViewInfo::TakeBackDeferredEditLayout(TgwGridTableDataCellViewInfo* Cell) {
  // Most often the cell deferred last.
  if (!FDeferredEditLayouts.empty() && FDeferredEditLayouts.back() == Cell)
    FDeferredEditLayouts.pop_back();
  else
    ForgetDeferredEditLayout(Cell);
}

void TgwCustomGridRecordsViewInfo::ForgetDeferredEditLayout(TgwGridTableDataCellViewInfo* Cell) {
  std::replace(FDeferredEditLayouts.begin(), FDeferredEditLayouts.end(), Cell,
               static_cast<TgwGridTableDataCellViewInfo*>(nullptr));
}

void TgwCustomGridRecordsViewInfo::FindAwaitedColumn(const TgwCustomGridTableItem* Item) {
  size_t& Column = FNextAwaitedColumn;
  Column =
      size_t(std::ranges::find(FAwaitedTexts, Item, &TAwaitedColumn::Item) - FAwaitedTexts.begin());
  if (Column < FAwaitedTexts.size()) return;
  // Room for a cell of each record at once: a new layout's column grows
  // from nothing.
  TAwaitedColumn& Added = FAwaitedTexts.emplace_back(TAwaitedColumn{Item, {}, {}});
  Added.Cells.reserve(FItems.size());
  Added.Records.reserve(FItems.size());
}

void TgwCustomGridRecordsViewInfo::ForgetAwaitedText(TgwGridTableDataCellViewInfo* Cell) {
  for (TAwaitedColumn& Column : FAwaitedTexts)
    std::ranges::replace(Column.Cells, Cell, nullptr);
}

// Each column's texts in one call, down its stored values. The columns of
// this shift stay for the next, which most often awaits the same ones:
// their lists keep their room.
void TgwCustomGridRecordsViewInfo::TakeAwaitedTexts(TgwNewCellTextMeasurer& Measurer,
                                                    bool& Measured) {
  std::erase_if(FAwaitedTexts, [](const TAwaitedColumn& Column) { return Column.Cells.empty(); });
  for (TAwaitedColumn& Column : FAwaitedTexts) {
    const auto Kept = std::ranges::find_if(
        Column.Cells, [](const TgwGridTableDataCellViewInfo* Cell) { return Cell != nullptr; });
    if (Kept == Column.Cells.end()) continue;
    TgwGridTableDataCellViewInfo* First = *Kept;
    FColumnTexts.resize(Column.Cells.size());
    First->GridRecord()->DataController()->ReadColumnTexts(First->Item()->Index(), Column.Records,
                                                           FColumnTexts);
    First->Item()->UseValuesProviderIn(First->Properties());
    // A new layout's cells take the text parameters of their column's first
    // text, measured as it is handed over, and are left to their draws as a
    // shift's are: a fitting line is measured as it is drawn, for less than
    // a measure here and a draw of its row (see LayOutDeferredEditLayouts).
    if (!FShifting) FMayHoldNewTexts = true;
    Measurer.NextColumn();
    for (size_t I = 0; I < Column.Cells.size(); ++I)
      if (TgwGridTableDataCellViewInfo* Cell = Column.Cells[I]) {
        Cell->TakeAwaitedText(FColumnTexts[I]);
        if (!Measured) continue;
        if (TgwCustomTextEditViewInfo* Text = TgwNewCellTextMeasurer::NewTextOf(Cell))
          Measured = Measurer.LeaveToDraw(Cell, Text);
      }
  }
  ForgetAwaitedTexts();
}

void TgwCustomGridRecordsViewInfo::ForgetAwaitedTexts() {
  for (TAwaitedColumn& Column : FAwaitedTexts) {
    Column.Cells.clear();
    Column.Records.clear();
  }
  FNextAwaitedColumn = 0;
}

void TgwCustomGridRecordsViewInfo::DropDeferredEditLayouts() {
  FDefersEditLayouts = false;
  for (TgwGridTableDataCellViewInfo* Cell : FDeferredEditLayouts)
    if (Cell) Cell->StopDeferringEditLayout();
  FDeferredEditLayouts.clear();
  for (TAwaitedColumn& Column : FAwaitedTexts)
    for (TgwGridTableDataCellViewInfo* Cell : Column.Cells)
      if (Cell) Cell->StopAwaitingText();
  ForgetAwaitedTexts();
  ForgetPlainLayoutTemplates();
}

void TgwCustomGridRecordsViewInfo::ForgetPlainLayoutTemplates() {
  for (const TPlainLayoutTemplate& Template : FPlainLayoutTemplates)
    Template.Cell->StopBeingPlainLayoutTemplate();
  FPlainLayoutTemplates.clear();
}

// A column at a time, its cells in row order: the text and layout code of
// one kind of value runs for a whole column while it is cached, instead of
// every kind in turn along each row. The first cell of a column is laid
// out first, as along the rows, so it is the one the others copy.
void TgwCustomGridRecordsViewInfo::LayOutDeferredEditLayouts() {
  FDefersEditLayouts = false;
  const bool HeldNewTexts = FHeldNewTexts;
  bool Measured = TgwNewCellTextMeasurer::Enabled() && !FShifting;
  TgwNewCellTextMeasurer Measurer(FViewInfo->Canvas());
  TakeAwaitedTexts(Measurer, Measured);
  std::vector<TgwGridTableDataCellViewInfo*> Cells;
  Cells.swap(FDeferredEditLayouts);
  // Columns in the order their first cells came, then each cell after the
  // cells of the columns before its own (a counting sort, row order kept).
  std::vector<const TgwCustomGridTableItem*> Columns;
  std::vector<size_t> Starts;
  std::vector<size_t> ColumnOf(Cells.size());
  size_t Column = 0;
  for (size_t I = 0; I < Cells.size(); ++I) {
    // The cells came row by row, each row's columns in the same order: the
    // column after the last one's is looked at first.
    const TgwCustomGridTableItem* Item = Cells[I]->Item();
    if (++Column >= Columns.size() || Columns[Column] != Item)
      Column = size_t(std::find(Columns.begin(), Columns.end(), Item) - Columns.begin());
    if (Column == Columns.size()) {
      Columns.push_back(Item);
      Starts.push_back(0);
    }
    ColumnOf[I] = Column;
    ++Starts[Column];
  }
  size_t Start = 0;
  for (size_t& Count : Starts)
    Start += std::exchange(Count, Start);
  // A cell freed by an earlier one's layout is taken out of the list.
  FDeferredEditLayouts.resize(Cells.size());
  for (size_t I = 0; I < Cells.size(); ++I)
    FDeferredEditLayouts[Starts[ColumnOf[I]]++] = Cells[I];
  // Cells laid out before this pass may hold new texts still; those of the
  // pass do not once all are measured. A shift's cells kept the text
  // parameters of their last paint: their texts are left to their draws. A
  // new layout's fresh cells are measured here, each lending the next of
  // its column its text parameters, which saves the paint more than the
  // draws' second look-ups cost.
  TryFinally(
      [&] {
        // Each column's texts in one call, down its stored values, just
        // before its cells are laid out: the cells read are still cached.
        FDeferredTexts.resize(Cells.size());
        FDeferredTextRead.assign(Cells.size(), 0);
        // Placed, each column's start has moved on to its end.
        size_t Begin = 0;
        for (const size_t End : Starts) {
          ReadDeferredTexts(Begin, End);
          Measurer.NextColumn();
          for (size_t I = Begin; I < End; ++I)
            if (TgwGridTableDataCellViewInfo* Cell = FDeferredEditLayouts[I]) {
              Cell->LayOutDeferredEditor(FDeferredTextRead[I] ? &FDeferredTexts[I] : nullptr);
              if (!Measured) continue;
              if (TgwCustomTextEditViewInfo* Text = TgwNewCellTextMeasurer::NewTextOf(Cell))
                Measured = Measurer.Measure(Cell, Text);
            }
          Begin = End;
        }
        FDeferredEditLayouts.clear();
        if (Measured && FTextsLaidOutAtOnce) Measured = MeasureTextsLaidOutAtOnce(Measurer);
        if (Measured || FShifting) LeaveNewTextsToDraws(HeldNewTexts);
        if (FShifting) KeepPlainTemplates();
      },
      [&] {
        FDeferredTexts.clear();
        ForgetPlainLayoutTemplates();
      });
}

// The records whose cells were laid out while they were placed (the first
// of each kind while records shift, which the others follow).
bool TgwCustomGridRecordsViewInfo::MeasureTextsLaidOutAtOnce(TgwNewCellTextMeasurer& Measurer) {
  FTextsLaidOutAtOnce = false;
  for (auto& Record : FItems)
    if (Record && Record->HoldsTextsLaidOutAtOnce()) {
      Record->SetTextsLaidOutAtOnce(false);
      if (!MeasureNewTextsIn(Record.get(), Measurer)) return false;
    }
  return true;
}

bool TgwCustomGridRecordsViewInfo::MeasureNewTextsIn(TgwCustomGridRecordViewInfo* Record,
                                                     TgwNewCellTextMeasurer& Measurer) {
  for (Integer Index = 0; Index < Record->CellCount(); ++Index) {
    TgwGridTableDataCellViewInfo* Cell = Record->Cells(Index);
    Measurer.NextColumn();
    if (TgwCustomTextEditViewInfo* Text = Cell ? TgwNewCellTextMeasurer::NewTextOf(Cell) : nullptr)
      if (!Measurer.Measure(Cell, Text)) return false;
  }
  return true;
}

void TgwCustomGridRecordsViewInfo::ReadDeferredTexts(size_t Begin, size_t End) {
  FColumnRecords.clear();
  TgwGridTableDataCellViewInfo* First = nullptr;
  for (size_t I = Begin; I < End; ++I) {
    TgwGridTableDataCellViewInfo* Cell = FDeferredEditLayouts[I];
    FDeferredTextRead[I] = Cell && Cell->ReadsCellText() ? 1 : 0;
    if (!FDeferredTextRead[I]) continue;
    if (!First) First = Cell;
    FColumnRecords.push_back(Cell->GridRecord()->RecordIndex());
  }
  if (!First) return;
  auto* Data = First->GridRecord()->DataController();
  const Integer Column = First->Item()->Index();
  // Most often every cell reads: the texts go straight to their cells.
  if (FColumnRecords.size() == End - Begin) {
    Data->ReadColumnTexts(Column, FColumnRecords,
                          std::span(FDeferredTexts).subspan(Begin, End - Begin));
    return;
  }
  FColumnTexts.resize(FColumnRecords.size());
  Data->ReadColumnTexts(Column, FColumnRecords, FColumnTexts);
  size_t Read = 0;
  for (size_t I = Begin; I < End; ++I)
    if (FDeferredTextRead[I]) FDeferredTexts[I] = std::move(FColumnTexts[Read++]);
}

void TgwCustomGridRecordsViewInfo::RecordViewInfoChanged() {
  FViewInfo->RememberMousePos();
  FIncSearchCellValid = false;
}

void TgwCustomGridRecordsViewInfo::CalculateBounds() {
  GetBounds(FBounds);
  GetContentBounds(FContentBounds);
}

void TgwCustomGridRecordsViewInfo::GetBounds(TRect& Rect) const {
  FViewInfo->GetClientBounds(Rect);
}

TgwGridTableDataCellViewInfo* TgwCustomGridRecordsViewInfo::IncSearchCell() {
  if (!FIncSearchCellValid) {
    FIncSearchCell = FindIncSearchCell();
    FIncSearchCellValid = true;
  }
  return FIncSearchCell;
}

TgwGridTableDataCellViewInfo* TgwCustomGridRecordsViewInfo::FindIncSearchCell() const {
  TgwCustomGridTableItem* Item = TableView()->IncSearchItem();
  if (!Item || TableView()->IncSearchText().empty()) return nullptr;
  return Item->FocusedCellViewInfo();
}

void TgwCustomGridRecordsViewInfo::GetCellBackgroundBounds(TgwGridTableCellViewInfo*,
                                                           TRect& Rect) const {
  FViewInfo->GetScrollableArea(Rect);
}

bool TgwCustomGridRecordsViewInfo::AutoHeightRecords() const {
  return TableView()->OptionsView()->CellAutoHeight() || TableView()->OnGetCellHeight().Assigned();
}

TBitmap* TgwCustomGridRecordsViewInfo::GetBackgroundBitmap() const {
  TBitmap* Bitmap = TableView()->BackgroundBitmaps()->EffectiveBitmap(1);
  return Bitmap && !Bitmap->Empty() ? Bitmap : nullptr;
}

void TgwCustomGridRecordsViewInfo::NotifyRecordsPainted() {
  for (auto& Item : FItems)
    if (Item) Item->AfterRecordsPaint();
}

void TgwCustomGridRecordsViewInfo::NotifyScrollFinished(bool Value) {
  for (auto& Item : FItems)
    if (Item) Item->ScrollFinished(Value);
}

TgwCustomGridRecordsPainterClass TgwCustomGridRecordsViewInfo::PainterClass() const {
  return ClassOf<TgwCustomGridRecordsPainter>();
}

bool TgwCustomGridRecordsViewInfo::CanOffset(Integer Distance) const {
  return !FItems.empty() && std::abs(Distance) < Count();
}

TgwCustomGridHitTest* TgwCustomGridRecordsViewInfo::HitTestAt(const TPoint& P) {
  for (auto& Item : FItems)
    if (Item)
      if (TgwCustomGridHitTest* Hit = Item->GetHitTest(P)) return Hit;
  return nullptr;
}

TgwCustomGridRecordViewInfo*
TgwCustomGridRecordsViewInfo::FindRecordViewInfo(const TgwCustomGridRecord* Record) const {
  for (auto& Item : FItems)
    if (Item && Item->GridRecord() == Record) return Item.get();
  return nullptr;
}

void TgwCustomGridRecordsViewInfo::ForgetFrom(Integer Position) {
  if (size_t(Position) < FItems.size()) FItems.resize(size_t(Position));
}

void TgwCustomGridRecordsViewInfo::ForgetAll() {
  FItems.clear();
  FIncSearchCellValid = false;
  ResetVisibleCount();
}

void TgwCustomGridRecordsViewInfo::Calculate() {
  // Laid out anew: nothing of the last shift is followed.
  FKeptPlainTemplates.clear();
  BeforeCalculate();
  TryFinally([&] { CalculateBounds(); }, [&] { AfterCalculate(); });
}

void TgwCustomGridRecordsViewInfo::OffsetRecords(Integer Distance) {
  FItemsOffset = 0;
  if (Distance == 0) return;
  const Integer Keep = std::max(Count() - std::abs(Distance), 0);
  if (Distance > 0) FItemsOffset = GetOffsetPixels(Distance);
  // The leaving record view infos step aside to show the records that come
  // in (or go at the end); the kept ones move to their new positions.
  const size_t Length = FItems.size();
  if (Distance > 0) {
    const size_t Leaving = size_t(std::min<Integer>(Distance, Count()));
    MoveLeaving(0, Leaving);
    FItems.erase(FItems.begin(), FItems.begin() + std::ptrdiff_t(Leaving));
    FItems.resize(Length);
  } else {
    MoveLeaving(size_t(Keep), Length);
    FItems.resize(size_t(Keep));
    std::vector<std::unique_ptr<TgwCustomGridRecordViewInfo>> Shifted(size_t(-Distance));
    for (auto& Item : FItems)
      Shifted.push_back(std::move(Item));
    FItems = std::move(Shifted);
  }
  BeforeCalculate();
  FShifting = true;
  FViewInfo->RememberMousePos();
  FViewInfo->HoldMousePos(true);
  TryFinally(
      [&] {
        if (Distance > 0)
          for (Integer Position = 0; Position < Keep; ++Position)
            OffsetRecordAt(Position, FItemsOffset);
        if (Count() > MaxCount()) FItems.resize(size_t(MaxCount()));
        if (Distance < 0) {
          FItemsOffset = GetOffsetPixels(Distance);
          for (Integer Position = -Distance; Position < Count(); ++Position)
            OffsetRecordAt(Position, FItemsOffset);
        }
        ResetVisibleCount();
        // The cells that follow a template are laid out a column at a time
        // once the records are placed.
        BeginDeferringEditLayouts();
        for (Integer Position = 0; Position < Count(); ++Position)
          if (!FItems[size_t(Position)] || !FItems[size_t(Position)]->IsCalculated())
            if (TgwCustomGridRecordViewInfo* Item = ItemAt(Position))
              Item->CalculateAt(RecordLeft(Position), RecordTop(Position));
        LayOutDeferredEditLayouts();
      },
      [&] {
        DropDeferredEditLayouts();
        FShifting = false;
        FViewInfo->HoldMousePos(false);
        FLeaving.clear();
        FLeavingFrom = 0;
        AfterCalculate();
      });
}

void TgwCustomGridRecordsViewInfo::OffsetBy(Integer DX, Integer DY) {
  FBounds = gwShiftRect(FBounds, DX, DY);
  FContentBounds = gwShiftRect(FContentBounds, DX, DY);
}

// --- Parts ----------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridPartViewInfo) {}

TgwCustomGridPartViewInfo::TgwCustomGridPartViewInfo(TgwCustomGridTableViewInfo* AViewInfo)
    : TgwCustomGridViewCellViewInfo(AViewInfo) {
  // InParts is asked once the part is whole: the view info's walks skip
  // the parts that answer False.
  AViewInfo->FParts.push_back(this);
}

TgwCustomGridPartViewInfo::~TgwCustomGridPartViewInfo() {
  std::erase(TableViewInfo()->FParts, this);
}

TgwCustomGridTableViewInfo* TgwCustomGridPartViewInfo::TableViewInfo() const {
  return static_cast<TgwCustomGridTableViewInfo*>(OwningViewInfo());
}

Integer TgwCustomGridPartViewInfo::PartIndex() const {
  const auto& Parts = TableViewInfo()->FParts;
  return Integer(std::find(Parts.begin(), Parts.end(), this) - Parts.begin());
}

void TgwCustomGridPartViewInfo::SetPartIndex(Integer Value) {
  auto& Parts = TableViewInfo()->FParts;
  std::erase(Parts, this);
  Value = std::clamp<Integer>(Value, 0, Integer(Parts.size()));
  Parts.insert(Parts.begin() + Value, this);
}

Integer TgwCustomGridPartViewInfo::PartWidth() const {
  TRect Client;
  TableViewInfo()->GetClientBounds(Client);
  return Client.Width();
}

void TgwCustomGridPartViewInfo::CalculateBounds(TRect& Rect) {
  TableViewInfo()->GetPartBounds(this, Rect);
}

void TgwCustomGridPartViewInfo::ResetBounds() {
  FHeight = 0;
  CalculateFromRect({});
}

void TgwCustomGridPartViewInfo::CalculatePart() {
  FHeight = CalculateHeight();
  TRect Rect;
  CalculateBounds(Rect);
  CalculateFromRect(Rect);
}

void TgwCustomGridPartViewInfo::CalculateOrReset() {
  if (IsVisibleHook())
    CalculatePart();
  else
    ResetBounds();
}

TgwCustomGridCellPainterClass TgwCustomGridPartViewInfo::PainterClass() const {
  return TgwCustomGridCellPainter::StaticClass();
}

// --- The navigator's site -------------------------------------------------------------------

GW_DEFINE_CLASS(TgwNavigatorSiteViewInfo) {}

TgwNavigatorSiteViewInfo::TgwNavigatorSiteViewInfo(TgwCustomGridTableViewInfo* AViewInfo)
    : TgwCustomGridViewCellViewInfo(AViewInfo) {}

TgwCustomGridTableViewInfo* TgwNavigatorSiteViewInfo::TableViewInfo() const {
  return static_cast<TgwCustomGridTableViewInfo*>(OwningViewInfo());
}

Integer TgwNavigatorSiteViewInfo::SiteHeight() const {
  TgwGridSite* S = TableViewInfo()->Site();
  return S->HorzScrollBar() ? S->HorzScrollBar()->Height() : GetSystemMetrics(SM_CYHSCROLL);
}

Integer TgwNavigatorSiteViewInfo::SiteWidth() const {
  return TableViewInfo()->NavigatorOffset() + TableViewInfo()->NavigatorWidth();
}

bool TgwNavigatorSiteViewInfo::IsSiteVisible() const {
  return TableViewInfo()->TableView()->OptionsView()->Navigator();
}

TgwCustomGridHitTestClass TgwNavigatorSiteViewInfo::HitTestClass() const {
  return ClassOf<TgwGridNavigatorHitTest>();
}

TgwCustomGridCellPainterClass TgwNavigatorSiteViewInfo::PainterClass() const {
  return ClassOf<TgwNavigatorSitePainter>();
}

void TgwNavigatorSiteViewInfo::GetViewParams(TgwViewParams& Params) {
  Params.Color = clBtnFace;
}

bool TgwNavigatorSiteViewInfo::MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button,
                                         TShiftState Shift) {
  TgwCustomGridViewCellViewInfo::MouseDown(HitTest, Button, Shift);
  if (Button == mbLeft)
    TableViewInfo()->NavigatorViewInfo()->MouseDown(HitTest->Pos().X, HitTest->Pos().Y);
  return true;
}

bool TgwNavigatorSiteViewInfo::MouseMove(TgwCustomGridHitTest* HitTest, TShiftState Shift) {
  TgwCustomGridViewCellViewInfo::MouseMove(HitTest, Shift);
  TableViewInfo()->NavigatorViewInfo()->UpdateHotTrack(HitTest->Pos().X, HitTest->Pos().Y);
  return true;
}

bool TgwNavigatorSiteViewInfo::MouseUp(TgwCustomGridHitTest* HitTest, TMouseButton Button,
                                       TShiftState Shift) {
  TgwCustomGridViewCellViewInfo::MouseUp(HitTest, Button, Shift);
  if (Button == mbLeft)
    TableViewInfo()->NavigatorViewInfo()->MouseUp(HitTest->Pos().X, HitTest->Pos().Y);
  return true;
}

void TgwNavigatorSiteViewInfo::MouseLeft() {
  TgwCustomGridViewCellViewInfo::MouseLeft();
  if (TgwNavigatorViewInfo* Navigator = TableViewInfo()->NavigatorViewInfo())
    Navigator->UpdateHotTrack(-1, -1);
}

// --- The table view info --------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridTableViewInfo) {}

TgwCustomGridTableViewInfo::TgwCustomGridTableViewInfo(TgwCustomGridView* AGridView)
    : TgwCustomGridViewInfo(AGridView) {}

TgwCustomGridTableViewInfo::~TgwCustomGridTableViewInfo() {
  DestroyViewInfos(false);
}

TgwCustomGridTableView* TgwCustomGridTableViewInfo::TableView() const {
  return static_cast<TgwCustomGridTableView*>(GridView());
}

Integer TgwCustomGridTableViewInfo::FirstRecordIndex() const {
  if (FFirstRecordIndex != -1) return FFirstRecordIndex;
  const Integer Rows = TableView()->ViewData()->RecordCount();
  return Rows > 0 ? std::clamp<Integer>(TableView()->TopRecordIndex(), 0, Rows - 1) : -1;
}

void TgwCustomGridTableViewInfo::CreateViewInfos() {
  FNavigatorSite.reset(NavigatorSiteViewInfoClass().Create(this));
  if (!FNavigatorViewInfo)
    FNavigatorViewInfo = std::make_unique<TgwNavigatorViewInfo>(TableView(), true);
  FFilterViewInfo.reset(FilterViewInfoClass().Create(this));
  // Outside every other part at its edge, top or bottom.
  FFilterViewInfo->SetPartIndex(0);
  FRecordsViewInfo.reset(RecordsViewInfoClass().Create(this));
}

void TgwCustomGridTableViewInfo::DestroyViewInfos(bool) {
  FRecordsViewInfo.reset();
  FFilterViewInfo.reset();
  FNavigatorSite.reset();
}

TClassOf<TgwGridFilterViewInfo> TgwCustomGridTableViewInfo::FilterViewInfoClass() const {
  return ClassOf<TgwGridFilterViewInfo>();
}

TgwNavigatorSiteViewInfoClass TgwCustomGridTableViewInfo::NavigatorSiteViewInfoClass() const {
  return ClassOf<TgwNavigatorSiteViewInfo>();
}

namespace {

// The view's answer whether a drag highlights a record, held over a pass
// that asks every cell whether it is drawn selected.
class TDragHighlightAnswerHold {
public:
  explicit TDragHighlightAnswerHold(TgwCustomGridTableView* View) : FView(View) {
    if (View) View->HoldDragHighlightAnswer();
  }
  ~TDragHighlightAnswerHold() {
    if (FView) FView->ReleaseDragHighlightAnswer();
  }
  TDragHighlightAnswerHold(const TDragHighlightAnswerHold&) = delete;
  TDragHighlightAnswerHold& operator=(const TDragHighlightAnswerHold&) = delete;

private:
  TWeakRef<TgwCustomGridTableView> FView;
};

} // namespace

void TgwCustomGridTableViewInfo::Calculate() {
  if (!FRecordsViewInfo) CreateViewInfos();
  CalculateParts(false);
  {
    TDragHighlightAnswerHold Hold(TableView());
    FRecordsViewInfo->Calculate();
  }
  TgwCustomGridViewInfo::Calculate();
  if (FNavigatorSite->IsSiteVisible()) {
    FNavigatorWidth = MeasureNavigatorWidth();
    TRect Rect;
    GetNavigatorBounds(Rect);
    FNavigatorSite->CalculateFromRect(Rect);
    FNavigatorViewInfo->Calculate();
  }
}

// The narrowest layout at the site's height.
Integer TgwCustomGridTableViewInfo::MeasureNavigatorWidth() {
  Integer Width = 0;
  Integer Height = FNavigatorSite->SiteHeight();
  FNavigatorViewInfo->CalculateButtonsLayout(Width, Height, false);
  return Width;
}

void TgwCustomGridTableViewInfo::RefreshNavigator() {
  if (!FNavigatorSite || !FNavigatorSite->IsSiteVisible() || TableView()->IsPattern() ||
      !TableView()->Control())
    return;
  // Only the buttons whose state changed repaint: this runs on every data
  // notification.
  FNavigatorViewInfo->RefreshButtonsEnabled();
  if (MeasureNavigatorWidth() != FNavigatorWidth) TableView()->PostLayoutChange(true);
}

void TgwCustomGridTableViewInfo::CalculateParts(bool Refit) {
  // In list order: a part's place depends on the parts before it.
  for (TgwCustomGridPartViewInfo* Part : std::vector<TgwCustomGridPartViewInfo*>(FParts))
    if (Part->InParts()) Refit ? Part->FitToClient() : Part->CalculateOrReset();
}

void TgwCustomGridTableViewInfo::GetClientBounds(TRect& Rect) const {
  TgwCustomGridViewInfo::GetClientBounds(Rect);
  for (TgwCustomGridPartViewInfo* Part : FParts)
    if (Part->InParts())
      (Part->DockingEdge() == 0 ? Rect.Top : Rect.Bottom) +=
          Part->DockingEdge() == 0 ? Part->PartHeight() : -Part->PartHeight();
  if (FNavigatorSite && FNavigatorSite->IsSiteVisible() && !Site()->HasVisibleHorzBar())
    Rect.Bottom -= FNavigatorSite->SiteHeight();
}

void TgwCustomGridTableViewInfo::GetNavigatorBounds(TRect& Rect) const {
  TgwGridSite* S = Site();
  const Integer Height = FNavigatorSite->SiteHeight();
  const Integer Width = FNavigatorSite->SiteWidth();
  if (S->HasVisibleHorzBar()) {
    // Where the bar's row begins, the bar itself starting right of the site.
    TRect Inner;
    S->InnerClientBounds(Inner);
    Rect = {Inner.Left, Inner.Bottom, Inner.Left + Width, Inner.Bottom + Height};
    return;
  }
  TRect Client;
  GetClientBounds(Client);
  Rect = {Client.Left, Client.Bottom, Client.Left + Width, Client.Bottom + Height};
  if (S->HasVisibleVertBar()) Rect.Right += S->VertScrollBar()->Width();
}

void TgwCustomGridTableViewInfo::AdjustHorzScrollBarBounds(TRect& Rect) const {
  if (FNavigatorSite && FNavigatorSite->IsSiteVisible())
    Rect.Left = std::min(Rect.Left + FNavigatorSite->SiteWidth(), Rect.Right);
}

void TgwCustomGridTableViewInfo::GetNavigatorSiteBoundsWide(TRect& Rect) const {
  GetNavigatorBounds(Rect);
  Rect.Right = Rect.Left + FNavigatorWidth;
}

void TgwCustomGridTableViewInfo::AfterOffsetRecords() {
  FRecordsViewInfo->AfterOffset();
}

void TgwCustomGridTableViewInfo::BeforeOffsetRecords() {
  FRecordsViewInfo->ResetIncSearchCell();
}

void TgwCustomGridTableViewInfo::GetPartBounds(TgwCustomGridPartViewInfo* Part, TRect& Rect) const {
  TgwCustomGridViewInfo::GetClientBounds(Rect);
  if (!Part->IsFullWidth()) {
    TRect Client;
    GetClientBounds(Client);
    Rect.Left = Client.Left;
    Rect.Right = Rect.Left + Part->PartWidth();
  }
  for (auto It = FParts.begin(); It != FParts.end() && *It != Part; ++It) {
    if (!(*It)->InParts() || (*It)->DockingEdge() != Part->DockingEdge()) continue;
    if (Part->DockingEdge() == 0)
      Rect.Top += (*It)->PartHeight();
    else
      Rect.Bottom -= (*It)->PartHeight();
  }
  if (Part->DockingEdge() == 0)
    Rect.Bottom = Rect.Top + Part->PartHeight();
  else
    Rect.Top = Rect.Bottom - Part->PartHeight();
}

Integer TgwCustomGridTableViewInfo::NavigatorOffset() const {
  return TableView()->OptionsView()->NavigatorOffset();
}

void TgwCustomGridTableViewInfo::GetNoDataInfoText(String& Text) const {
  Text = TableView()->OptionsView()->EffectiveNoDataToDisplayInfoText();
}

void TgwCustomGridTableViewInfo::GetNoDataInfoTextBounds(TRect& Rect) const {
  TRect Client;
  GetClientBounds(Client);
  const TRect& Content = FRecordsViewInfo->ContentBounds();
  if (gwRectHasNoArea(Content) || !gwIntersectRects(Rect, Client, Content)) Rect = Client;
}

void TgwCustomGridTableViewInfo::GetNoDataInfoTextParams(TgwViewParams& Params) {
  TableView()->Styles()->ResolveViewParams(0, nullptr, nullptr, Params);
}

bool TgwCustomGridTableViewInfo::ShowsNoDataInfoText() const {
  String Text;
  GetNoDataInfoText(Text);
  return FRecordsViewInfo && FRecordsViewInfo->IsEmpty() && !Text.empty();
}

Integer TgwCustomGridTableViewInfo::GetPartsHeight(bool) const {
  Integer Height = 0;
  for (TgwCustomGridPartViewInfo* Part : FParts)
    if (Part->InParts()) Height += Part->PartHeight();
  return Height;
}

void TgwCustomGridTableViewInfo::GetScrollableArea(TRect& Rect) const {
  GetClientBounds(Rect);
}

void TgwCustomGridTableViewInfo::OffsetRecords(Integer Distance) {
  FRecordsViewInfo->OffsetRecords(Distance);
}

void TgwCustomGridTableViewInfo::OffsetBy(Integer DX, Integer DY) {
  FRecordsViewInfo->OffsetBy(DX, DY);
}

bool TgwCustomGridTableViewInfo::CanOffsetRecords(Integer Distance) const {
  return FRecordsViewInfo && FRecordsViewInfo->CanOffset(Distance);
}

void TgwCustomGridTableViewInfo::DoOffset(Integer Distance, Integer DX, Integer DY) {
  if (!CanOffsetView(Distance, DX, DY)) {
    Recalculate();
    return;
  }
  TDragHighlightAnswerHold Hold(TableView());
  BeforeOffsetRecords();
  if (Distance != 0)
    OffsetRecords(Distance);
  else
    OffsetBy(DX, DY);
  AfterOffsetRecords();
}

TgwCustomGridHitTest* TgwCustomGridTableViewInfo::HitTestAtPoint(const TPoint& P) {
  if (TgwCustomGridHitTest* Hit = CustomizationFormHitTestAt(P)) return Hit;
  TRect Client;
  GetClientBounds(Client);
  for (TgwCustomGridPartViewInfo* Part : FParts)
    if (Part->InParts())
      if (TgwCustomGridHitTest* Hit = Part->GetHitTest(P)) return Hit;
  if (gwRectHoldsPoint(Client, P) && FRecordsViewInfo)
    if (TgwCustomGridHitTest* Hit = FRecordsViewInfo->HitTestAt(P)) return Hit;
  if (FNavigatorSite && FNavigatorSite->IsSiteVisible())
    if (TgwCustomGridHitTest* Hit = FNavigatorSite->GetHitTest(P)) return Hit;
  return TgwCustomGridViewInfo::HitTestAtPoint(P);
}

// --- Cache ----------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridTableViewInfoCacheItem) {}

void TgwCustomGridTableViewInfoCacheItem::ResetValues(bool) {
  FHeightAssigned = false;
}

void TgwCustomGridTableViewInfoCacheItem::SetHeight(Integer Value) {
  FHeight = Value;
  FHeightAssigned = true;
}

TgwCustomGridRecord* TgwCustomGridTableViewInfoCacheItem::GridRecord() const {
  auto* View = static_cast<TgwCustomGridTableView*>(Cache()->GridView());
  return View->ViewData()->RecordOfRow(Index());
}

GW_DEFINE_CLASS(TgwCustomGridTableViewInfoCache) {}

TgwCustomGridViewInfoCacheItemClass TgwCustomGridTableViewInfoCache::ItemClass(Integer) const {
  return ClassOf<TgwCustomGridTableViewInfoCacheItem>();
}
