#include "editors/gwDBLookupComboBox.h"

#include "core/gwClasses.h"
#include "core/gwLookAndFeels.h"
#include "data/gwDBDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/gwEditorsStrs.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/DB.h"
#include "platform/db/Fields.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/rtl/Finally.h"

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwLookupComboBoxProperties) {
  using T = TgwLookupComboBoxProperties;
  gwPublishTextEditSettings(Class);
  gwPublishDropDownSettings(Class);
  Class.Property("CaseSensitiveSearch", &T::CaseSensitiveSearch, &T::SetCaseSensitiveSearch)
      .Default(false);
  Class.Property("DropDownAutoSize", &T::DropDownAutoSize, &T::SetDropDownAutoSize).Default(false);
  Class.Property("DropDownHeight", &T::DropDownHeight, &T::SetDropDownHeight).Default(0);
  Class.Property("DropDownListStyle", &T::DropDownListStyle, &T::SetDropDownListStyle)
      .Default(lsEditFixedList);
  Class.Property("DropDownRows", &T::DropDownRows, &T::SetDropDownRows).Default(8);
  Class.Property("DropDownSizeable", &T::DropDownSizeable, &T::SetDropDownSizeable).Default(false);
  Class.Property("DropDownWidth", &T::DropDownWidth, &T::SetDropDownWidth).Default(0);
  Class.Property("GridMode", &T::GridMode, &T::SetGridMode).Default(false);
  Class.Property("ImmediatePost", &T::ImmediatePost, &T::SetImmediatePost).Default(false);
  Class.Property("IncrementalFiltering", &T::IncrementalFiltering, &T::SetIncrementalFiltering)
      .Default(true);
  Class.Property("KeyFieldNames", &T::KeyFieldNames, &T::SetKeyFieldNames);
  Class.Property("ListColumns", &T::ListColumns, &T::SetListColumns);
  Class.Property("ListFieldNames", &T::ListFieldNames, &T::SetListFieldNames).Stored(false);
  Class.Property("ListFieldIndex", &T::ListFieldIndex, &T::SetListFieldIndex).Default(0);
  Class.Property("ListOptions", &T::ListOptions, &T::SetListOptions);
  Class.Property("ListSource", &T::ListSource, &T::SetListSource);
  Class.Property("Revertable", &T::Revertable, &T::SetRevertable).Default(false);
  Class.Property("ValidateOnEnter", &T::ValidateOnEnter, &T::SetValidateOnEnter).Default(true);
  Class.Property("OnSortingChanged", &T::OnSortingChanged, &T::SetOnSortingChanged);
}

TgwLookupComboBoxProperties::TgwLookupComboBoxProperties(TPersistent* AOwner)
    : TgwCustomDBLookupEditProperties(AOwner) {
  FGrid.reset(ListGridClass().Create(nullptr));
  FGrid->SetIsPopupControl(true);
  FGrid->Options()->SetOnChanged(
      TNotifyEvent(this, &TgwLookupComboBoxProperties::ListOptionsChanged));
  StartListDataListening();
}

TgwLookupComboBoxProperties::~TgwLookupComboBoxProperties() {
  BeginDestruction();
  StopListDataListening();
}

void TgwLookupComboBoxProperties::Assign(TPersistent* Source) {
  auto* From = dynamic_cast<TgwLookupComboBoxProperties*>(Source);
  if (!From) return TgwCustomDBLookupEditProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    SetGridMode(From->GridMode());
    SetListOptions(From->ListOptions());
    if (!IsBoundToLookupField()) {
      SetListSource(From->ListSource());
      SetListColumns(From->ListColumns());
    }
    SetOnSortingChanged(From->OnSortingChanged());
    TgwCustomDBLookupEditProperties::Assign(Source);
    if (IsBoundToLookupField()) SetListColumns(From->ListColumns());
  });
}

TgwLookupDBGridColumns* TgwLookupComboBoxProperties::ListColumns() const {
  return FGrid->DBColumns();
}

void TgwLookupComboBoxProperties::SetListColumns(TgwLookupDBGridColumns* Value) {
  FGrid->SetColumns(Value);
  EnsureResultFieldColumn();
  ReclampDisplayColumn();
}

TgwLookupDBGridOptions* TgwLookupComboBoxProperties::ListOptions() const {
  return FGrid->DBOptions();
}

void TgwLookupComboBoxProperties::SetListOptions(TgwLookupDBGridOptions* Value) {
  FGrid->Options()->Assign(Value);
}

TDataSource* TgwLookupComboBoxProperties::ListSource() const {
  return IsBoundToLookupField() ? nullptr : FGrid->DataSource();
}

void TgwLookupComboBoxProperties::SetListSource(TDataSource* Value) {
  CheckNotDefinedByLookupField();
  if (Value) CheckCircularListSource(Value);
  FGrid->SetDataSource(Value);
  RaiseChanged();
}

TNotifyEvent TgwLookupComboBoxProperties::OnSortingChanged() const {
  return FGrid->DataController()->OnSortingChanged();
}

void TgwLookupComboBoxProperties::SetOnSortingChanged(const TNotifyEvent& Value) {
  FGrid->DataController()->SetOnSortingChanged(Value);
}

TClassOf<TgwCustomLookupDBGrid> TgwLookupComboBoxProperties::ListGridClass() const {
  return TgwCustomLookupDBGrid::StaticClass();
}

void TgwLookupComboBoxProperties::ListOptionsChanged(TObject*) {
  RaiseChanged();
}

Integer TgwLookupComboBoxProperties::ListColumnCount() const {
  return FGrid->Columns()->Count();
}

TgwCustomDataController* TgwLookupComboBoxProperties::ListDataController() const {
  return FGrid ? FGrid->DataController() : nullptr;
}

TgwDBDataController* TgwLookupComboBoxProperties::ListDBDataController() const {
  return FGrid ? FGrid->DBDataController() : nullptr;
}

Integer TgwLookupComboBoxProperties::ListContentWidth() const {
  Integer Width = 0;
  for (Integer I = 0; I < ListColumnCount(); ++I)
    Width += FGrid->Columns()->Items(I)->Width();
  return Width;
}

Integer TgwLookupComboBoxProperties::FitListHeight(Integer AHeight) const {
  return FGrid->FitHeight(AHeight);
}

Integer TgwLookupComboBoxProperties::ListHeightForRows(Integer ACount) const {
  return FGrid->HeightForRows(ACount);
}

bool TgwLookupComboBoxProperties::IsPointOnListRow(const TPoint& P) const {
  return FGrid->IsPointOnRow(P);
}

void TgwLookupComboBoxProperties::SetListHandlers(const TgwLookupGridCloseUpEvent& ACloseUp,
                                                  const TNotifyEvent& AFocused,
                                                  const TNotifyEvent& AClick) {
  FGrid->SetOnCloseUp(ACloseUp);
  FGrid->SetOnFocusedRowChanged(AFocused);
  FGrid->SetOnClick(AClick);
}

void TgwLookupComboBoxProperties::InitializeListLook(TgwLookAndFeel* ALookAndFeel, TColor AColor,
                                                     TFont* AFont) {
  FGrid->LookAndFeel()->AttachMaster(ALookAndFeel);
  FGrid->SetColor(AColor);
  FGrid->Font()->Assign(AFont);
}

void TgwLookupComboBoxProperties::ListShowing() {
  gwLookupGridRememberCursor();
}

void TgwLookupComboBoxProperties::ShowListFocusedRow() {
  FGrid->MakeFocusedRowVisible();
}

void TgwLookupComboBoxProperties::ReleaseListCapture() {
  FGrid->SetMouseCapture(false);
}

void TgwLookupComboBoxProperties::BeginListColumnsUpdate() {
  FGrid->BeginGridUpdate();
}

void TgwLookupComboBoxProperties::EndListColumnsUpdate() {
  FGrid->EndGridUpdate();
}

void TgwLookupComboBoxProperties::EnsureListColumn(const String& AFieldName) {
  if (AFieldName.empty() || FGrid->DBColumns()->ColumnByFieldName(AFieldName)) return;
  static_cast<TgwLookupDBGridColumn*>(FGrid->Columns()->Insert(0))->SetFieldName(AFieldName);
}

void TgwLookupComboBoxProperties::SetListColumnsFromNames(const String& ANames) {
  FGrid->SetColumnsFromFieldNames(ANames);
}

TField* TgwLookupComboBoxProperties::ListColumnField(Integer AIndex) const {
  // The column's field (a column is the item of its index), asked per cell
  // shown: without the column finding its grid.
  return FGrid->DBDataController()->FieldOfItem(AIndex);
}

void TgwLookupComboBoxProperties::ListColumnFieldName(Integer AIndex, String& AName) const {
  AName = FGrid->Column(AIndex)->FieldName();
}

Integer TgwLookupComboBoxProperties::FindListColumn(const String& AFieldName) const {
  TgwLookupDBGridColumn* Column = FGrid->DBColumns()->ColumnByFieldName(AFieldName);
  return Column ? Column->Index() : -1;
}

TClassOf<TgwCustomEdit> TgwLookupComboBoxProperties::EditorType() const {
  return TgwLookupComboBox::StaticClass();
}

// --- Editors -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomLookupComboBox) {}

TgwCustomLookupComboBox::TgwCustomLookupComboBox(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  SetUpDBLookupEdit();
}

GW_DEFINE_CLASS(TgwLookupComboBox) {
  using T = TgwLookupComboBox;
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter).Default(true);
  Class.Property("EditValue", &T::EditValue, &T::SetEditValue);
}

TgwLookupComboBox::TgwLookupComboBox(TComponent* AOwner, bool AIsInplace)
    : TgwCustomLookupComboBox(AOwner, AIsInplace) {
  SetUpDBLookupEdit();
}

// --- Filter helper -----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterLookupComboBoxHelper) {}

void TgwFilterLookupComboBoxHelper::CollectAllowedOperators(
    TgwCustomEditProperties*, TgwValueTypeClass, bool,
    TgwFilterControlOperators& AOperators) const {
  AOperators = {fcopEqual, fcopNotEqual, fcopBlank, fcopNotBlank};
}

void TgwFilterLookupComboBoxHelper::AdjustKindProperties(
    TgwLookupComboBoxProperties& AProperties) const {
  AProperties.SetDropDownAutoSize(true);
  AProperties.SetDropDownListStyle(lsFixedList);
  AProperties.SetDropDownSizeable(true);
  AProperties.SetIncrementalFiltering(true);
}

bool TgwFilterLookupComboBoxHelper::CanUseDefaultValuesProvider(
    TgwCustomEditProperties* AItemProperties) const {
  auto* P = dynamic_cast<TgwCustomLookupEditProperties*>(AItemProperties);
  return P && P->IsBoundToLookupField();
}

// --- Unit --------------------------------------------------------------------------------

namespace {

void InitializeLookupComboBox() {
  gwRegisterEditorKind<TgwLookupComboBox, TgwLookupComboBoxProperties,
                       TgwFilterLookupComboBoxHelper>(
      gwLoadLocalizedString(&sgwLookupComboBoxDescription));
}

void FinalizeLookupComboBox() {
  gwUnregisterEditorKind<TgwLookupComboBox, TgwLookupComboBoxProperties,
                         TgwFilterLookupComboBoxHelper>();
}

} // namespace

TUnit gwDBLookupComboBoxUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwDBLookupComboBox", Counter, InitializeLookupComboBox,
                       FinalizeLookupComboBox);
}
