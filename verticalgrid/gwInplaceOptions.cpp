#include "verticalgrid/gwInplaceOptions.h"

#include <algorithm>

#include "editors/gwNavigator.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"
#include "verticalgrid/gwInplaceContainer.h"
#include "verticalgrid/gwInplaceControllers.h"
#include "verticalgrid/gwInplaceEditItems.h"
#include "verticalgrid/gwVGrid.h"

GW_DEFINE_CLASS(TgwControlOptions) {}

TgwEditingControl* TgwControlOptions::Control() const {
  return dynamic_cast<TgwEditingControl*>(Owner());
}

// --- Behaviour -----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwControlOptionsBehavior) {
  using T = TgwControlOptionsBehavior;
  Class.Property("AlwaysShowEditor", &T::AlwaysShowEditor, &T::SetAlwaysShowEditor).Default(false);
  Class.Property("CellHints", &T::CellHints, &T::SetCellHints).Default(false);
  Class.Property("GoToNextCellOnEnter", &T::GoToNextCellOnEnter, &T::SetGoToNextCellOnEnter)
      .Default(false);
  Class.Property("GoToNextCellOnTab", &T::GoToNextCellOnTab, &T::SetGoToNextCellOnTab)
      .Default(false);
  Class.Property("ImmediateEditor", &T::ImmediateEditor, &T::SetImmediateEditor).Default(true);
}

void TgwControlOptionsBehavior::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwControlOptionsBehavior*>(Source);
  if (!Other) return TgwControlOptions::Assign(Source);
  SetAlwaysShowEditor(Other->StoredAlwaysShowEditor());
  SetCellHints(Other->CellHints());
  SetFocusCellOnCycle(Other->FocusCellOnCycle());
  SetFocusFirstCellOnNewRecord(Other->FocusFirstCellOnNewRecord());
  SetGoToNextCellOnEnter(Other->GoToNextCellOnEnter());
  SetGoToNextCellOnTab(Other->GoToNextCellOnTab());
  SetImmediateEditor(Other->ImmediateEditor());
}

void TgwControlOptionsBehavior::Changed() {
  TgwEditingControl* Owner = Control();
  if (Owner && Owner->Controller()) Owner->Controller()->RefreshSelectionParams();
}

void TgwControlOptionsBehavior::SetFlag(bool& AFlag, bool AValue) {
  if (AFlag == AValue) return;
  AFlag = AValue;
  Changed();
}

void TgwControlOptionsBehavior::SetAlwaysShowEditor(bool Value) {
  SetFlag(FAlwaysShowEditor, Value);
}

void TgwControlOptionsBehavior::SetCellHints(bool Value) {
  SetFlag(FCellHints, Value);
}

void TgwControlOptionsBehavior::SetFocusCellOnCycle(bool Value) {
  SetFlag(FFocusCellOnCycle, Value);
}

void TgwControlOptionsBehavior::SetFocusFirstCellOnNewRecord(bool Value) {
  SetFlag(FFocusFirstCellOnNewRecord, Value);
}

void TgwControlOptionsBehavior::SetGoToNextCellOnEnter(bool Value) {
  SetFlag(FGoToNextCellOnEnter, Value);
}

void TgwControlOptionsBehavior::SetGoToNextCellOnTab(bool Value) {
  if (FGoToNextCellOnTab == Value) return;
  FGoToNextCellOnTab = Value;
  if (TgwEditingControl* Owner = Control()) {
    TgwKeyGroups Keys = Owner->WantedKeys();
    if (Value)
      Keys.Include(kgTab);
    else
      Keys.Exclude(kgTab);
    Owner->SetWantedKeys(Keys);
  }
  Changed();
}

void TgwControlOptionsBehavior::SetImmediateEditor(bool Value) {
  SetFlag(FImmediateEditor, Value);
}

void TgwControlOptionsBehavior::SetIncSearch(bool Value) {
  if (FIncSearch == Value) return;
  TgwEditingControl* Owner = Control();
  if (!Value && Owner && Owner->Controller()) Owner->Controller()->CancelIncSearch();
  FIncSearch = Value;
}

void TgwControlOptionsBehavior::SetIncSearchItem(TgwCustomInplaceEditContainer* Value) {
  if (FIncSearchItem == Value) return;
  TgwEditingControl* Owner = Control();
  if (Owner && Owner->Controller()) Owner->Controller()->CancelIncSearch();
  FIncSearchItem = Value;
}

// --- Data ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwControlOptionsData) {
  using T = TgwControlOptionsData;
  Class.Property("CancelOnExit", &T::CancelOnExit, &T::SetCancelOnExit).Default(true);
  Class.Property("Editing", &T::Editing, &T::SetEditing).Default(true);
}

void TgwControlOptionsData::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwControlOptionsData*>(Source);
  if (!Other) return TgwControlOptions::Assign(Source);
  SetCancelOnExit(Other->CancelOnExit());
  SetEditing(Other->Editing());
}

void TgwControlOptionsData::SetEditing(bool Value) {
  if (FEditing == Value) return;
  FEditing = Value;
  TgwEditingControl* Owner = Control();
  if (!Value && Owner && Owner->Controller())
    Owner->Controller()->EditingController()->SetEditingItem(nullptr);
  Changed();
}

// --- View ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwControlOptionsView) {
  using T = TgwControlOptionsView;
  Class.Property("CellAutoHeight", &T::CellAutoHeight, &T::SetCellAutoHeight).Default(false);
  Class.Property("CellEndEllipsis", &T::CellEndEllipsis, &T::SetCellEndEllipsis).Default(false);
  Class.Property("CellTextMaxLineCount", &T::CellTextMaxLineCount, &T::SetCellTextMaxLineCount)
      .Default(0);
  Class.Property("ScrollBars", &T::ScrollBars, &T::SetScrollBars).Default(ssBoth);
  Class.Property("ShowEditButtons", &T::ShowEditButtons, &T::SetShowEditButtons).Default(ecsbNever);
}

void TgwControlOptionsView::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwControlOptionsView*>(Source);
  if (!Other) return TgwControlOptions::Assign(Source);
  TgwEditingControl* Owner = Control();
  if (Owner) Owner->BeginUpdate();
  TryFinally([&] { AssignValues(Other); },
             [&] {
               if (Owner) Owner->EndUpdate();
             });
}

void TgwControlOptionsView::AssignValues(TgwControlOptionsView* Source) {
  SetCellAutoHeight(Source->CellAutoHeight());
  SetCellEndEllipsis(Source->CellEndEllipsis());
  SetCellTextMaxLineCount(Source->CellTextMaxLineCount());
  SetScrollBars(Source->ScrollBars());
  SetShowEditButtons(Source->ShowEditButtons());
}

void TgwControlOptionsView::Changed() {
  if (TgwEditingControl* Owner = Control()) Owner->LayoutChanged();
}

void TgwControlOptionsView::SetCellAutoHeight(bool Value) {
  if (FCellAutoHeight == Value) return;
  FCellAutoHeight = Value;
  Changed();
}

void TgwControlOptionsView::SetCellEndEllipsis(bool Value) {
  if (FCellEndEllipsis == Value) return;
  FCellEndEllipsis = Value;
  Changed();
}

void TgwControlOptionsView::SetCellTextMaxLineCount(Integer Value) {
  if (FCellTextMaxLineCount == Value) return;
  FCellTextMaxLineCount = Value;
  Changed();
}

TScrollStyle TgwControlOptionsView::ScrollBars() const {
  TgwEditingControl* Owner = Control();
  return Owner ? Owner->ScrollBarsMode() : ssBoth;
}

void TgwControlOptionsView::SetScrollBars(TScrollStyle Value) {
  if (TgwEditingControl* Owner = Control()) Owner->SetScrollBarsMode(Value);
}

void TgwControlOptionsView::SetShowEditButtons(TgwEditingControlEditShowButtons Value) {
  if (FShowEditButtons == Value) return;
  FShowEditButtons = Value;
  Changed();
}

// --- The vertical grid's behaviour --------------------------------------------------------

GW_DEFINE_CLASS(TgwvgOptionsBehavior) {
  using T = TgwvgOptionsBehavior;
  Class.Property("AlwaysShowEditor", &T::AlwaysShowEditor, &T::SetAlwaysShowEditor)
      .Stored(&T::IsAlwaysShowEditorStored);
  Class.Property("BandSizing", &T::BandSizing, &T::SetBandSizing).Default(true);
  Class.Property("CellHints", &T::CellHints, &T::SetCellHints).Default(true);
  Class.Property("HeaderSizing", &T::HeaderSizing, &T::SetHeaderSizing).Default(true);
  Class.Property("RowSizing", &T::RowSizing, &T::SetRowSizing).Default(false);
  Class.Property("RowTracking", &T::RowTracking, &T::SetRowTracking).Default(true);
}

TgwvgOptionsBehavior::TgwvgOptionsBehavior(TPersistent* AOwner)
    : TgwControlOptionsBehavior(AOwner) {
  SetCellHints(true);
}

void TgwvgOptionsBehavior::Assign(TPersistent* Source) {
  TgwControlOptionsBehavior::Assign(Source);
  auto* Other = dynamic_cast<TgwvgOptionsBehavior*>(Source);
  if (!Other) return;
  SetBandSizing(Other->BandSizing());
  SetHeaderSizing(Other->HeaderSizing());
  SetRowSizing(Other->RowSizing());
  SetRowTracking(Other->RowTracking());
}

bool TgwvgOptionsBehavior::AlwaysShowEditor() const {
  if (FAlwaysShowEditorAssigned) return StoredAlwaysShowEditor();
  TgwEditingControl* Owner = Control();
  auto* View = Owner ? dynamic_cast<TgwvgOptionsView*>(Owner->OptionsViewOf()) : nullptr;
  return View && View->PaintStyle() == psClassic;
}

void TgwvgOptionsBehavior::SetAlwaysShowEditor(bool Value) {
  FAlwaysShowEditorAssigned = true;
  TgwControlOptionsBehavior::SetAlwaysShowEditor(Value);
}

void TgwvgOptionsBehavior::RestoreDefaults() {
  FAlwaysShowEditorAssigned = false;
}

GW_DEFINE_CLASS(TgwvgMultiRecordsOptionsBehavior) {
  using T = TgwvgMultiRecordsOptionsBehavior;
  Class.Property("AllowChangeRecord", &T::AllowChangeRecord, &T::SetAllowChangeRecord)
      .Default(true);
  Class
      .Property("FocusFirstCellOnNewRecord", &T::FocusFirstCellOnNewRecord,
                &T::SetFocusFirstCellOnNewRecord)
      .Default(false);
  Class.Property("IncSearch", &T::IncSearch, &T::SetIncSearch).Default(false);
}

void TgwvgMultiRecordsOptionsBehavior::Assign(TPersistent* Source) {
  TgwvgOptionsBehavior::Assign(Source);
  if (auto* Other = dynamic_cast<TgwvgMultiRecordsOptionsBehavior*>(Source))
    SetAllowChangeRecord(Other->AllowChangeRecord());
}

void TgwvgMultiRecordsOptionsBehavior::SetAllowChangeRecord(bool Value) {
  if (FAllowChangeRecord == Value) return;
  FAllowChangeRecord = Value;
  if (TgwEditingControl* Owner = Control()) Owner->LayoutChanged();
}

// --- The multi-record grid's data --------------------------------------------------------

GW_DEFINE_CLASS(TgwvgMultiRecordsOptionsData) {
  using T = TgwvgMultiRecordsOptionsData;
  Class.Property("Appending", &T::Appending, &T::SetAppending).Default(true);
  Class.Property("Deleting", &T::Deleting, &T::SetDeleting).Default(true);
  Class.Property("DeletingConfirmation", &T::DeletingConfirmation, &T::SetDeletingConfirmation)
      .Default(true);
  Class.Property("Inserting", &T::Inserting, &T::SetInserting).Default(true);
}

void TgwvgMultiRecordsOptionsData::Assign(TPersistent* Source) {
  TgwControlOptionsData::Assign(Source);
  auto* Other = dynamic_cast<TgwvgMultiRecordsOptionsData*>(Source);
  if (!Other) return;
  SetAppending(Other->Appending());
  SetDeleting(Other->Deleting());
  SetDeletingConfirmation(Other->DeletingConfirmation());
  SetInserting(Other->Inserting());
}

void TgwvgMultiRecordsOptionsData::SetFlag(bool& AFlag, bool AValue) {
  if (AFlag == AValue) return;
  AFlag = AValue;
  Changed();
}

void TgwvgMultiRecordsOptionsData::Changed() {
  auto* Grid = dynamic_cast<TgwVirtualVerticalGrid*>(Control());
  if (Grid && !Grid->IsTearingDown() && Grid->NavigatorNotifier())
    Grid->NavigatorNotifier()->RefreshNavigators();
}

void TgwvgMultiRecordsOptionsData::SetAppending(bool Value) {
  SetFlag(FAppending, Value);
}

void TgwvgMultiRecordsOptionsData::SetDeleting(bool Value) {
  SetFlag(FDeleting, Value);
}

void TgwvgMultiRecordsOptionsData::SetInserting(bool Value) {
  SetFlag(FInserting, Value);
}

// --- The vertical grid's view ------------------------------------------------------------

GW_DEFINE_CLASS(TgwvgOptionsView) {
  using T = TgwvgOptionsView;
  Class.Property("AutoScaleBands", &T::AutoScaleBands, &T::SetAutoScaleBands).Default(true);
  Class.Property("BandsInterval", &T::BandsInterval, &T::SetBandsInterval).Default(2);
  Class.Property("CategoryExplorerStyle", &T::CategoryExplorerStyle, &T::SetCategoryExplorerStyle)
      .Default(false);
  Class.Property("GridLineColor", &T::GridLineColor, &T::SetGridLineColor)
      .Stored(&T::IsGridLineColorStored);
  Class.Property("GridLines", &T::GridLines, &T::SetGridLines).Default(vglBoth);
  Class.Property("PaintStyle", &T::PaintStyle, &T::SetPaintStyle).Default(psdotNet);
  Class.Property("RowHeaderMinWidth", &T::RowHeaderMinWidth, &T::SetRowHeaderMinWidth).Default(24);
  Class.Property("RowHeaderWidth", &T::RowHeaderWidth, &T::SetRowHeaderWidth).Default(100);
  Class.Property("RowHeight", &T::RowHeight, &T::SetRowHeight).Default(-1);
  Class.Property("ShowButtons", &T::ShowButtons, &T::SetShowButtons).Default(true);
  Class.Property("ShowEmptyRowImage", &T::ShowEmptyRowImage, &T::SetShowEmptyRowImage)
      .Default(false);
  Class.Property("ShowHeaders", &T::ShowHeaders, &T::SetShowHeaders).Default(true);
  Class.Property("ValueMinWidth", &T::ValueMinWidth, &T::SetValueMinWidth).Default(40);
  Class.Property("ValueWidth", &T::ValueWidth, &T::SetValueWidth).Default(100);
}

void TgwvgOptionsView::AssignValues(TgwControlOptionsView* Source) {
  TgwControlOptionsView::AssignValues(Source);
  auto* Other = dynamic_cast<TgwvgOptionsView*>(Source);
  if (!Other) return;
  SetPaintStyle(Other->PaintStyle());
  FGridLineColor = Other->FGridLineColor;
  FGridLineColorAssigned = Other->FGridLineColorAssigned;
  FRowHeaderMinWidth = Other->FRowHeaderMinWidth;
  FRowHeight = Other->FRowHeight;
  FValueMinWidth = Other->FValueMinWidth;
  FValueWidth = Other->FValueWidth;
  FRowHeaderWidth = Other->FRowHeaderWidth;
  SetBandsInterval(Other->BandsInterval());
  SetCategoryExplorerStyle(Other->CategoryExplorerStyle());
  SetShowButtons(Other->ShowButtons());
  SetShowEmptyRowImage(Other->ShowEmptyRowImage());
  SetShowHeaders(Other->ShowHeaders());
  SetGridLines(Other->GridLines());
  SetAutoScaleBands(Other->AutoScaleBands());
  Changed();
}

void TgwvgOptionsView::SetFlag(bool& AFlag, bool AValue) {
  if (AFlag == AValue) return;
  AFlag = AValue;
  Changed();
}

void TgwvgOptionsView::SetAutoScaleBands(bool Value) {
  SetFlag(FAutoScaleBands, Value);
}

void TgwvgOptionsView::SetBandsInterval(Integer Value) {
  Value = std::max(Value, 0);
  if (FBandsInterval == Value) return;
  FBandsInterval = Value;
  Changed();
}

void TgwvgOptionsView::SetCategoryExplorerStyle(bool Value) {
  SetFlag(FCategoryExplorerStyle, Value);
}

TColor TgwvgOptionsView::GridLineColor() const {
  if (FGridLineColorAssigned) return FGridLineColor;
  return FPaintStyle == psClassic ? clBtnShadow : clBtnFace;
}

void TgwvgOptionsView::SetGridLineColor(TColor Value) {
  FGridLineColorAssigned = true;
  FGridLineColor = Value;
  Changed();
}

void TgwvgOptionsView::SetGridLines(TgwvgGridLines Value) {
  if (FGridLines == Value) return;
  FGridLines = Value;
  Changed();
}

void TgwvgOptionsView::SetPaintStyle(TgwvgPaintStyle Value) {
  if (FPaintStyle == Value) return;
  FPaintStyle = Value;
  TgwEditingControl* Owner = Control();
  if (Owner && Owner->ViewInfo()) Owner->RecreateViewInfo();
  SetRowHeaderWidth(FRowHeaderWidth);
  Changed();
}

void TgwvgOptionsView::SetRowHeaderMinWidth(Integer Value) {
  FRowHeaderMinWidth = std::max(Value, 0);
  SetRowHeaderWidth(FRowHeaderWidth);
}

void TgwvgOptionsView::SetRowHeaderWidth(Integer Value) {
  if (auto* Grid = dynamic_cast<TgwCustomVerticalGrid*>(Control()))
    Grid->CheckRowHeaderWidth(Value);
  Value = std::max(Value, FRowHeaderMinWidth);
  if (FRowHeaderWidth == Value) return;
  FRowHeaderWidth = Value;
  Changed();
}

void TgwvgOptionsView::SetRowHeight(Integer Value) {
  Value = std::max(Value, -1);
  if (FRowHeight == Value) return;
  FRowHeight = Value;
  Changed();
}

void TgwvgOptionsView::SetShowButtons(bool Value) {
  SetFlag(FShowButtons, Value);
}

void TgwvgOptionsView::SetShowEmptyRowImage(bool Value) {
  SetFlag(FShowEmptyRowImage, Value);
}

void TgwvgOptionsView::SetShowHeaders(bool Value) {
  SetFlag(FShowHeaders, Value);
}

void TgwvgOptionsView::SetValueMinWidth(Integer Value) {
  FValueMinWidth = std::max(Value, 20);
  SetValueWidth(FValueWidth);
}

void TgwvgOptionsView::SetValueWidth(Integer Value) {
  Value = std::max(Value, FValueMinWidth);
  if (FValueWidth == Value) return;
  FValueWidth = Value;
  Changed();
}

void TgwvgOptionsView::RestoreDefaults() {
  FGridLineColorAssigned = false;
  FRowHeight = -1;
  FBandsInterval = 2;
  Changed();
}

GW_DEFINE_CLASS(TgwvgMultiRecordsOptionsView) {
  using T = TgwvgMultiRecordsOptionsView;
  Class.Property("RecordsInterval", &T::RecordsInterval, &T::SetRecordsInterval).Default(0);
}

void TgwvgMultiRecordsOptionsView::AssignValues(TgwControlOptionsView* Source) {
  if (auto* Other = dynamic_cast<TgwvgMultiRecordsOptionsView*>(Source))
    SetRecordsInterval(Other->RecordsInterval());
  TgwvgOptionsView::AssignValues(Source);
}

void TgwvgMultiRecordsOptionsView::SetRecordsInterval(Integer Value) {
  Value = std::max(Value, 0);
  if (FRecordsInterval == Value) return;
  FRecordsInterval = Value;
  Changed();
}

void TgwvgMultiRecordsOptionsView::RestoreDefaults() {
  FRecordsInterval = 0;
  TgwvgOptionsView::RestoreDefaults();
}
