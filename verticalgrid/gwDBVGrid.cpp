#include "verticalgrid/gwDBVGrid.h"

#include "editors/gwEditDBRegisteredRepositoryItems.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "verticalgrid/gwInplaceControllers.h"
#include "verticalgrid/gwVGridViewInfo.h"

// --- Data controller ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDBVerticalGridDataController) {
  using T = TgwDBVerticalGridDataController;
  Class.Property("DataSource", &T::DataSource, &T::SetDataSource);
  Class.Property("GridMode", &T::GridMode, &T::SetGridMode).Default(false);
  Class.Property("GridModeBufferCount", &T::GridModeBufferCount, &T::SetGridModeBufferCount)
      .Default(0);
}

void TgwDBVerticalGridDataController::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwDBVerticalGridDataController*>(Source)) {
    SetDataSource(Other->DataSource());
    SetGridMode(Other->GridMode());
    SetGridModeBufferCount(Other->GridModeBufferCount());
    return;
  }
  TgwDBDataController::Assign(Source);
}

TgwCustomVerticalGrid* TgwDBVerticalGridDataController::Grid() const {
  return dynamic_cast<TgwCustomVerticalGrid*>(Owner());
}

bool TgwDBVerticalGridDataController::GridMode() const {
  return DataModeController()->GridMode();
}

void TgwDBVerticalGridDataController::SetGridMode(bool Value) {
  DataModeController()->SetGridMode(Value);
}

Integer TgwDBVerticalGridDataController::GridModeBufferCount() const {
  return DataModeController()->GridModeBufferCount();
}

void TgwDBVerticalGridDataController::SetGridModeBufferCount(Integer Value) {
  DataModeController()->SetGridModeBufferCount(Value);
}

TObject* TgwDBVerticalGridDataController::GetItemObject(Integer Index) const {
  return gwContainerItems::ObjectAt(Grid(), Index);
}

Integer TgwDBVerticalGridDataController::GetItemID(TObject* Item) const {
  return dynamic_cast<TgwDBCellEdit*>(Item) ? gwContainerItems::IDOf(Item) : -1;
}

bool TgwDBVerticalGridDataController::IsItemEditable(Integer ItemIndex) {
  return GetItemObject(ItemIndex) != nullptr;
}

void TgwDBVerticalGridDataController::AskViewFlag(Integer ItemIndex, bool& AResult) {
  auto* Item = dynamic_cast<TgwCustomInplaceEditContainer*>(GetItemObject(ItemIndex));
  if (!Item) return;
  Item->SetEditing(true);
  AResult = Item->IsEditing();
}

void TgwDBVerticalGridDataController::UpdateItemIndexes() {
  if (TgwCustomVerticalGrid* Control = Grid()) Control->RenumberContainers();
  TgwDBDataController::UpdateItemIndexes();
}

void TgwDBVerticalGridDataController::NotifyControl(TgwUpdateControlInfo* Info) {
  gwContainerItems::Notify(Grid(), Info);
}

void TgwDBVerticalGridDataController::PushEditorValues() {
  if (TgwCustomVerticalGrid* Control = Grid()) Control->PostEditorValue();
}

void TgwDBVerticalGridDataController::NotifySequencedScroll() {
  if (TgwCustomVerticalGrid* Control = Grid()) Control->LayoutChanged();
}

Integer TgwDBVerticalGridDataController::AutoBufferCount() const {
  TgwCustomVerticalGrid* Control = Grid();
  auto* ViewInfo = Control ? dynamic_cast<TgwvgCustomViewInfo*>(Control->ViewInfo()) : nullptr;
  const Integer Count = ViewInfo ? ViewInfo->GetBufferRecordCount() : 0;
  return Count > 0 ? Count : TgwDBDataController::AutoBufferCount();
}

bool TgwDBVerticalGridDataController::IsSequencedGridMode() const {
  return IsGridMode() && IsDataSetSequenced();
}

void TgwDBVerticalGridDataController::UpdateBufferCount() {
  const Integer Count = AutoBufferCount();
  if (Count == FLastBufferCount) return;
  FLastBufferCount = Count;
  ApplyBufferCount();
}

bool TgwDBVerticalGridDataController::ScrollByOne(bool AForward) {
  if (!IsSequencedGridMode()) return false;
  if (AForward)
    FocusNextRow();
  else
    GoToPrior();
  return true;
}

Integer TgwDBVerticalGridDataController::GetRecordCount() const {
  return IsGridMode() ? DataSetRecordCount() : StoredRecordTotal();
}

Integer TgwDBVerticalGridDataController::GetPosition() {
  if (!IsSequencedGridMode()) return -1;
  TDataSet* DataSet = GetDataSet();
  if (DataSet && DataSet->State() == dsInsert) return FLastPosition;
  FLastPosition = DataSetRecNo() - 1;
  return FLastPosition;
}

Integer TgwDBVerticalGridDataController::GetScrollRange() const {
  if (!IsSequencedGridMode()) return -1;
  return DataSetRecordCount() + GetVisibleRecordCount() - 1;
}

bool TgwDBVerticalGridDataController::IsBufferAtBeginning() const {
  return Provider()->IsAtFirst();
}

bool TgwDBVerticalGridDataController::IsBufferAtEnd() const {
  return Provider()->IsAtLast();
}

bool TgwDBVerticalGridDataController::SetPosition(Integer AIndex) {
  if (!IsSequencedGridMode()) return false;
  MoveDataSetToRecNo(AIndex + 1);
  return true;
}

// --- Default values -----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDBVerticalGridDefaultValuesProvider) {}

bool TgwDBVerticalGridDefaultValuesProvider::HasDisplayFormat(bool) {
  return gwItemHasDisplayFormat(dynamic_cast<TgwDBVerticalGridItemDataBinding*>(Owner()));
}

// --- Data binding ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDBVerticalGridItemDataBinding) {
  using T = TgwDBVerticalGridItemDataBinding;
  Class.Property("FieldName", &T::FieldName, &T::SetFieldName);
}

TgwDBVerticalGridItemDataBinding::TgwDBVerticalGridItemDataBinding(TPersistent* AOwner)
    : TgwCustomItemDataBinding(AOwner) {
  CreateDefaultValuesProvider();
}

void TgwDBVerticalGridItemDataBinding::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwDBVerticalGridItemDataBinding*>(Source))
    SetFieldName(Other->FieldName());
  else
    TgwCustomItemDataBinding::Assign(Source);
}

TgwDBVerticalGridDataController* TgwDBVerticalGridItemDataBinding::DataController() const {
  TgwCustomInplaceEditContainer* Cell = Container();
  TgwEditingControl* Control = Cell ? Cell->EditingControl() : nullptr;
  if (!Control || Cell->ItemIndex() < 0) return nullptr;
  return dynamic_cast<TgwDBVerticalGridDataController*>(Control->DataController());
}

String TgwDBVerticalGridItemDataBinding::FieldName() const {
  TgwDBVerticalGridDataController* Data = DataController();
  return Data ? Data->FieldNameOfItem(Container()->ItemIndex()) : String();
}

void TgwDBVerticalGridItemDataBinding::SetFieldName(const String& Value) {
  TgwDBVerticalGridDataController* Data = DataController();
  if (!Data) return;
  Data->BindItemToField(Container()->ItemIndex(), Value);
  DataChanged();
  Container()->RefreshProperties();
}

TField* TgwDBVerticalGridItemDataBinding::Field() const {
  TgwDBVerticalGridDataController* Data = DataController();
  return Data ? Data->FieldOfItem(Container()->ItemIndex()) : nullptr;
}

String TgwDBVerticalGridItemDataBinding::GetFieldDisplayName() const {
  TField* Bound = Field();
  return Bound ? Bound->DisplayName() : FieldName();
}

TgwEditRepositoryItem* TgwDBVerticalGridItemDataBinding::GetDefaultRepositoryItem() const {
  return gwEditDBRepositoryItemsInstance()->FindItemForField(Field());
}

TgwCustomEditDefaultValuesProviderClass
TgwDBVerticalGridItemDataBinding::GetDefaultValuesProviderClass() const {
  return ClassOf<TgwDBVerticalGridDefaultValuesProvider>();
}

TgwValueTypeClass TgwDBVerticalGridItemDataBinding::GetValueTypeClass() const {
  if (!Field()) return nullptr;
  return DataController()->GetItemValueTypeClass(Container()->ItemIndex());
}

void TgwDBVerticalGridItemDataBinding::DataChanged() {
  auto* Provider =
      static_cast<TgwCustomDBEditDefaultValuesProvider*>(GetDefaultValuesProvider(nullptr));
  TgwDBVerticalGridDataController* Data = DataController();
  Provider->BindDataSource(Data ? Data->DataSource() : nullptr);
  Provider->SetField(Field());
}

void TgwDBVerticalGridItemDataBinding::ValueTypeClassChanged() {
  if (TgwCustomInplaceEditContainer* Cell = Container()) Cell->RefreshProperties();
}

// --- Cells and rows -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDBCellEdit) {}

TgwDBCellEdit::TgwDBCellEdit(TComponent* AOwner, TgwCustomEditorRowProperties* ARowProperties)
    : TgwCellEdit(AOwner, ARowProperties) {
  CreateParts();
}

TgwDBVerticalGridItemDataBinding* TgwDBCellEdit::DBDataBinding() const {
  return static_cast<TgwDBVerticalGridItemDataBinding*>(DataBinding());
}

TgwCustomItemDataBindingClass TgwDBCellEdit::GetDataBindingClass() const {
  return ClassOf<TgwDBVerticalGridItemDataBinding>();
}

namespace {
// Nil only while the properties make their cell.
TgwDBVerticalGridItemDataBinding* BindingOf(const TgwCustomEditorRowProperties* AProperties) {
  auto* Cell = dynamic_cast<TgwDBCellEdit*>(AProperties->EditContainer());
  return Cell ? Cell->DBDataBinding() : nullptr;
}

String FieldDisplayNameOf(const TgwCustomEditorRowProperties* AProperties) {
  TgwDBVerticalGridItemDataBinding* Binding = BindingOf(AProperties);
  return Binding ? Binding->GetFieldDisplayName() : String();
}
} // namespace

GW_DEFINE_CLASS(TgwDBEditorRowProperties) {
  gwPublishEditorCell(Class);
}

TgwDBEditorRowProperties::TgwDBEditorRowProperties(TgwCustomRow* ARow)
    : TgwCustomEditorRowProperties(ARow) {
  MakeContainer();
}

TgwDBVerticalGridItemDataBinding* TgwDBEditorRowProperties::DataBinding() const {
  return BindingOf(this);
}

void TgwDBEditorRowProperties::SetDataBinding(TgwDBVerticalGridItemDataBinding* Value) {
  DataBinding()->Assign(Value);
}

TgwCellEditClass TgwDBEditorRowProperties::GetEditContainerClass() const {
  return ClassOf<TgwDBCellEdit>();
}

String TgwDBEditorRowProperties::GetDefaultCaption() const {
  return FieldDisplayNameOf(this);
}

GW_DEFINE_CLASS(TgwDBEditorRow) {
  gwPublishRow(Class);
}

TgwDBEditorRow::TgwDBEditorRow(TComponent* AOwner) : TgwCustomEditorRow(AOwner) {
  CreateParts();
}

TgwDBEditorRowProperties* TgwDBEditorRow::Properties() const {
  return static_cast<TgwDBEditorRowProperties*>(TgwCustomRow::Properties());
}

TgwCustomRowPropertiesClass TgwDBEditorRow::GetPropertiesClass() const {
  return ClassOf<TgwDBEditorRowProperties>();
}

GW_DEFINE_CLASS(TgwDBEditorRowItemProperties) {
  gwPublishEditorCell(Class);
}

TgwDBEditorRowItemProperties::TgwDBEditorRowItemProperties(TCollection* ACollection)
    : TgwCollectionItemEditorRowProperties(ACollection) {
  MakeContainer();
  if (Row() && Row()->Grid()) EditContainer()->SetEditingControl(Row()->Grid());
}

TgwDBVerticalGridItemDataBinding* TgwDBEditorRowItemProperties::DataBinding() const {
  return BindingOf(this);
}

void TgwDBEditorRowItemProperties::SetDataBinding(TgwDBVerticalGridItemDataBinding* Value) {
  DataBinding()->Assign(Value);
}

String TgwDBEditorRowItemProperties::DisplayName() const {
  const String Field = DataBinding() ? DataBinding()->FieldName() : String();
  return Field.empty() ? Caption() : Format("%s [%s]", {Caption(), Field});
}

TgwCellEditClass TgwDBEditorRowItemProperties::GetEditContainerClass() const {
  return ClassOf<TgwDBCellEdit>();
}

String TgwDBEditorRowItemProperties::GetDefaultCaption() const {
  return FieldDisplayNameOf(this);
}

GW_DEFINE_CLASS(TgwDBEditorPropertiesCollection) {}

TgwDBEditorPropertiesCollection::TgwDBEditorPropertiesCollection(TgwCustomRow* ARow)
    : TgwEditorPropertiesCollection(ARow, ClassOf<TgwDBEditorRowItemProperties>()) {}

TgwDBEditorRowItemProperties* TgwDBEditorPropertiesCollection::Editor(Integer AIndex) const {
  return static_cast<TgwDBEditorRowItemProperties*>(Items(AIndex));
}

GW_DEFINE_CLASS(TgwDBMultiEditorRowProperties) {
  using T = TgwDBMultiEditorRowProperties;
  Class.Property("Editors", &T::Editors, &T::SetEditors);
}

TgwDBMultiEditorRowProperties::TgwDBMultiEditorRowProperties(TgwCustomRow* ARow)
    : TgwMultiEditorRowProperties(ARow, std::make_unique<TgwDBEditorPropertiesCollection>(ARow)) {}

TgwDBEditorPropertiesCollection* TgwDBMultiEditorRowProperties::Editors() const {
  return static_cast<TgwDBEditorPropertiesCollection*>(TgwMultiEditorRowProperties::Editors());
}

GW_DEFINE_CLASS(TgwDBMultiEditorRow) {
  gwPublishRow(Class);
}

TgwDBMultiEditorRow::TgwDBMultiEditorRow(TComponent* AOwner) : TgwCustomMultiEditorRow(AOwner) {
  CreateParts();
}

TgwDBMultiEditorRowProperties* TgwDBMultiEditorRow::Properties() const {
  return static_cast<TgwDBMultiEditorRowProperties*>(TgwCustomRow::Properties());
}

TgwCustomRowPropertiesClass TgwDBMultiEditorRow::GetPropertiesClass() const {
  return ClassOf<TgwDBMultiEditorRowProperties>();
}

// --- The grid -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDBVerticalGrid) {
  using T = TgwDBVerticalGrid;
  Class.Property("DataController", &T::DataController, &T::SetDataController);
}

TgwDBVerticalGrid::TgwDBVerticalGrid(TComponent* AOwner)
    : TgwVirtualVerticalGrid(AOwner, TLeaveSubObjects{}) {
  CreateSubObjects();
}

TgwDBVerticalGrid::~TgwDBVerticalGrid() {
  BeginDestruction();
}

TgwDBVerticalGridDataController* TgwDBVerticalGrid::DataController() const {
  return static_cast<TgwDBVerticalGridDataController*>(TgwVirtualVerticalGrid::DataController());
}

void TgwDBVerticalGrid::SetDataController(TgwDBVerticalGridDataController* Value) {
  DataController()->Assign(Value);
}

TClassOf<TgwCustomDataController> TgwDBVerticalGrid::GetDataControllerClass() const {
  return ClassOf<TgwDBVerticalGridDataController>();
}

TgwCustomItemDataBindingClass TgwDBVerticalGrid::GetItemDataBindingClass() const {
  return ClassOf<TgwDBVerticalGridItemDataBinding>();
}

TgwCustomRowClass TgwDBVerticalGrid::GetEditorRowClass() const {
  return ClassOf<TgwDBEditorRow>();
}

TgwCustomRowClass TgwDBVerticalGrid::GetMultiEditorRowClass() const {
  return ClassOf<TgwDBMultiEditorRow>();
}
