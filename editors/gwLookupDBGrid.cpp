#include "editors/gwLookupDBGrid.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwLookAndFeelPainters.h"
#include "data/gwDBFilter.h"
#include "editors/gwEditDBRegisteredRepositoryItems.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"

// --- Data controller ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwLookupGridDBDataController) {
  using T = TgwLookupGridDBDataController;
  Class.Property("OnCompare", &T::OnCompare, &T::SetOnCompare);
}

TgwLookupGridDBDataController::TgwLookupGridDBDataController(TComponent* AOwner)
    : TgwDBDataController(AOwner) {
  DataModeController()->SetSyncMode(false);
  DataModeController()->SetInsertSync(false);
}

TObject* TgwLookupGridDBDataController::GetItemObject(Integer Index) const {
  auto* Grid = dynamic_cast<TgwCustomLookupGrid*>(Owner());
  return Grid ? Grid->Columns()->Items(Index) : nullptr;
}

void TgwLookupGridDBDataController::NotifySequencedScroll() {
  if (auto* Grid = dynamic_cast<TgwCustomLookupGrid*>(Owner()))
    if (Grid->HandleAllocated()) Grid->RecalculateScrollBars();
}

// --- Column ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwLookupDBGridColumn) {
  using T = TgwLookupDBGridColumn;
  Class.Property("FieldName", &T::FieldName, &T::SetFieldName);
}

void TgwLookupDBGridColumn::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwLookupDBGridColumn*>(Source)) SetFieldName(Other->FieldName());
  TgwLookupGridColumn::Assign(Source);
}

TgwCustomLookupDBGrid* TgwLookupDBGridColumn::DBGrid() const {
  return dynamic_cast<TgwCustomLookupDBGrid*>(Grid());
}

String TgwLookupDBGridColumn::FieldName() const {
  TgwCustomLookupDBGrid* Owner = DBGrid();
  return Owner ? Owner->DBDataController()->FieldNameOfItem(Index()) : String();
}

void TgwLookupDBGridColumn::SetFieldName(const String& Value) {
  if (TgwCustomLookupDBGrid* Owner = DBGrid())
    Owner->DBDataController()->BindItemToField(Index(), Value);
}

TField* TgwLookupDBGridColumn::Field() const {
  TgwCustomLookupDBGrid* Owner = DBGrid();
  return Owner ? Owner->DBDataController()->FieldOfItem(Index()) : nullptr;
}

String TgwLookupDBGridColumn::DefaultCaption() const {
  TField* Bound = Field();
  return Bound ? Bound->DisplayName() : FieldName();
}

TgwEditRepositoryItem* TgwLookupDBGridColumn::DefaultRepositoryItem() const {
  return gwEditDBRepositoryItemsInstance()->FindItemForField(Field());
}

Integer TgwLookupDBGridColumn::DefaultWidth() const {
  TField* Bound = Field();
  TgwCustomLookupDBGrid* Owner = DBGrid();
  if (!Bound || !Owner) return 64;
  TgwLookupGridPainter* Painter = Owner->Painter();
  TgwCanvas* Canvas = Painter->Canvas();
  Canvas->AssignFont(HeaderFont());
  Integer Result = Canvas->MeasureText("0").cx * Bound->DisplayWidth() + 4;
  if (Owner->Options()->ShowHeader())
    Result = std::max(Result, Painter->LookAndFeelPainter()->HeaderWidthForText(
                                  Canvas, {bLeft, bTop, bRight, bBottom}, Caption(), HeaderFont()));
  CheckWidth(Result);
  return Result;
}

TgwCustomEditDefaultValuesProviderClass TgwLookupDBGridColumn::DefaultValuesProviderClass() const {
  return TgwLookupDBGridDefaultValuesProvider::StaticClass();
}

// --- Columns and options -----------------------------------------------------------------

GW_DEFINE_CLASS(TgwLookupDBGridColumns) {}

TgwLookupDBGridColumn* TgwLookupDBGridColumns::Items(Integer Index) const {
  return static_cast<TgwLookupDBGridColumn*>(TgwLookupGridColumns::Items(Index));
}

TgwLookupDBGridColumn* TgwLookupDBGridColumns::Add() {
  return static_cast<TgwLookupDBGridColumn*>(TgwLookupGridColumns::Add());
}

TgwLookupDBGridColumn* TgwLookupDBGridColumns::ColumnByFieldName(const String& AFieldName) const {
  for (Integer I = 0; I < Count(); ++I)
    if (AnsiSameText(Items(I)->FieldName(), AFieldName)) return Items(I);
  return nullptr;
}

GW_DEFINE_CLASS(TgwLookupDBGridOptions) {
  using T = TgwLookupDBGridOptions;
  Class.Property("SyncMode", &T::SyncMode, &T::SetSyncMode).Default(false);
}

void TgwLookupDBGridOptions::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwLookupDBGridOptions*>(Source);
  if (!Other || !Grid()) return TgwLookupGridOptions::Assign(Source);
  Grid()->BeginGridUpdate();
  TryFinally(
      [&] {
        TgwLookupGridOptions::Assign(Source);
        SetSyncMode(Other->SyncMode());
      },
      [&] { Grid()->EndGridUpdate(); });
}

bool TgwLookupDBGridOptions::SyncMode() const {
  auto* Controller =
      Grid() ? dynamic_cast<TgwDBDataController*>(Grid()->DataController()) : nullptr;
  return Controller && Controller->DataModeController()->SyncMode();
}

void TgwLookupDBGridOptions::SetSyncMode(bool Value) {
  if (auto* Controller =
          Grid() ? dynamic_cast<TgwDBDataController*>(Grid()->DataController()) : nullptr)
    Controller->DataModeController()->SetSyncMode(Value);
}

// --- Provider ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwLookupDBGridDefaultValuesProvider) {}

bool TgwLookupDBGridDefaultValuesProvider::HasDisplayFormat(bool) {
  auto* Column = dynamic_cast<TgwLookupGridColumn*>(Owner());
  TgwCustomLookupGrid* Grid = Column ? Column->Grid() : nullptr;
  return Grid && Grid->DataController()->IsItemTextStored(Column->Index());
}

// --- Grid --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomLookupDBGrid) {
  using T = TgwCustomLookupDBGrid;
  Class.Property("DataSource", &T::DataSource, &T::SetDataSource);
  Class.Property("KeyFieldNames", &T::KeyFieldNames, &T::SetKeyFieldNames);
}

TgwCustomLookupDBGrid::TgwCustomLookupDBGrid(TComponent* AOwner)
    : TgwCustomLookupGrid(AOwner, {TgwLookupDBGridColumn::StaticClass(),
                                   TgwLookupDBGridColumns::StaticClass(),
                                   TgwLookupGridDBDataController::StaticClass(),
                                   TgwLookupDBGridOptions::StaticClass()}) {}

TgwDBDataController* TgwCustomLookupDBGrid::DBDataController() const {
  return static_cast<TgwDBDataController*>(DataController());
}

TDataSource* TgwCustomLookupDBGrid::DataSource() const {
  return DBDataController()->DataSource();
}

void TgwCustomLookupDBGrid::SetDataSource(TDataSource* Value) {
  DBDataController()->SetDataSource(Value);
}

String TgwCustomLookupDBGrid::KeyFieldNames() const {
  return DBDataController()->KeyFieldNames();
}

void TgwCustomLookupDBGrid::SetKeyFieldNames(const String& Value) {
  DBDataController()->SetKeyFieldNames(Value);
}

TgwLookupDBGridColumns* TgwCustomLookupDBGrid::DBColumns() const {
  return static_cast<TgwLookupDBGridColumns*>(Columns());
}

TgwLookupDBGridColumn* TgwCustomLookupDBGrid::Column(Integer Index) const {
  return DBColumns()->Items(Index);
}

TgwLookupDBGridOptions* TgwCustomLookupDBGrid::DBOptions() const {
  return static_cast<TgwLookupDBGridOptions*>(Options());
}

void TgwCustomLookupDBGrid::SetColumnsFromFieldNames(const String& ANames) {
  Columns()->Clear();
  TStringList Names;
  gwSplitFieldNames(ANames, &Names);
  std::vector<String> List;
  for (Integer I = 0; I < Names.Count(); ++I)
    List.push_back(Names.Strings(I));
  AddColumnsForFields(List);
}

void TgwCustomLookupDBGrid::AddColumnsForFields(const std::vector<String>& ANames) {
  BeginGridUpdate();
  TryFinally(
      [&] {
        for (const String& Name : ANames)
          DBColumns()->Add()->SetFieldName(Name);
      },
      [&] { EndGridUpdate(); });
}

void TgwCustomLookupDBGrid::HandleDataChanged() {
  for (Integer I = 0; I < Columns()->Count(); ++I) {
    auto* Provider =
        static_cast<TgwCustomDBEditDefaultValuesProvider*>(Column(I)->ValuesProvider());
    Provider->BindDataSource(DataSource());
    Provider->SetField(Column(I)->Field());
  }
  TgwCustomLookupGrid::HandleDataChanged();
}

bool TgwCustomLookupDBGrid::ScrollsByRecNo() const {
  return DataController()->IsGridMode() && DBDataController()->IsDataSetSequenced();
}

void TgwCustomLookupDBGrid::SupplyScrollBarParams() {
  if (!ScrollsByRecNo()) return TgwCustomLookupGrid::SupplyScrollBarParams();
  const Integer Visible = ViewInfo()->FullyVisibleCount();
  TgwDBDataController* Data = DBDataController();
  DefineScrollBarRange(sbVertical, 0, Data->DataSetRecordCount() + Visible - 2, 1, Visible,
                       Data->DataSetRecNo() - 1, true, true);
}

void TgwCustomLookupDBGrid::ScrollContent(TScrollBarKind Kind, TScrollCode Code,
                                          Integer& Position) {
  if (Kind != sbVertical || !ScrollsByRecNo())
    return TgwCustomLookupGrid::ScrollContent(Kind, Code, Position);
  switch (Code) {
  case scLineUp:
  case scLineDown:
    MoveFocusedRow(Code == scLineUp ? -1 : 1);
    break;
  case scPageUp:
  case scPageDown:
    PageFocusedRow(Code == scPageDown);
    break;
  case scPosition:
    DBDataController()->MoveDataSetToRecNo(Position + 1);
    break;
  default:
    return TgwCustomLookupGrid::ScrollContent(Kind, Code, Position);
  }
  Position = DBDataController()->DataSetRecNo() - 1;
}
