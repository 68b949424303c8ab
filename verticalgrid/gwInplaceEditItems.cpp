#include "verticalgrid/gwInplaceEditItems.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwClasses.h"
#include "core/gwGeometry.h"
#include "data/gwDataField.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "data/gwDataStorage.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwEditDataRegisteredRepositoryItems.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"
#include "verticalgrid/gwInplaceContainer.h"
#include "verticalgrid/gwInplaceViewInfo.h"

// --- Item options ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomEditContainerItemOptions) {}

TgwCustomInplaceEditContainer* TgwCustomEditContainerItemOptions::Container() const {
  return dynamic_cast<TgwCustomInplaceEditContainer*>(Owner());
}

void TgwCustomEditContainerItemOptions::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomEditContainerItemOptions*>(Source);
  if (!Other) return TgwOwnedPersistent::Assign(Source);
  SetEditing(Other->Editing());
  SetFiltering(Other->Filtering());
  SetFocusing(Other->Focusing());
  SetIncSearch(Other->IncSearch());
  SetShowEditButtons(Other->ShowEditButtons());
  SetTabStop(Other->TabStop());
}

void TgwCustomEditContainerItemOptions::Changed() {
  if (TgwCustomInplaceEditContainer* Item = Container()) Item->Changed();
}

void TgwCustomEditContainerItemOptions::SetEditing(bool Value) {
  if (FEditing == Value) return;
  FEditing = Value;
  if (!Value)
    if (TgwCustomInplaceEditContainer* Item = Container()) Item->SetEditing(false);
}

void TgwCustomEditContainerItemOptions::SetFiltering(bool Value) {
  if (FFiltering == Value) return;
  FFiltering = Value;
  Changed();
}

void TgwCustomEditContainerItemOptions::SetFocusing(bool Value) {
  if (FFocusing == Value) return;
  FFocusing = Value;
  if (!Value)
    if (TgwCustomInplaceEditContainer* Item = Container()) Item->SetFocused(false);
}

void TgwCustomEditContainerItemOptions::SetIncSearch(bool Value) {
  if (FIncSearch == Value) return;
  TgwCustomInplaceEditContainer* Item = Container();
  if (!Value && Item && Item->IsIncSearchItem()) Item->CancelIncSearch();
  FIncSearch = Value;
}

void TgwCustomEditContainerItemOptions::SetShowEditButtons(TgwEditItemShowEditButtons Value) {
  if (FShowEditButtons == Value) return;
  FShowEditButtons = Value;
  Changed();
}

// --- Item styles -----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwEditContainerStyles) {
  using T = TgwEditContainerStyles;
  Class.Property("Content", &T::Content, &T::SetContent);
}

void TgwEditContainerStyles::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwEditContainerStyles*>(Source)) SetContent(Other->Content());
  TgwStyles::Assign(Source);
}

TgwStyle* TgwEditContainerStyles::Content() const {
  return dynamic_cast<TgwStyle*>(StyleAt(ContentIndex));
}

void TgwEditContainerStyles::SetContent(TgwStyle* Value) {
  SetStyle(ContentIndex, Value);
}

void TgwEditContainerStyles::StyleIndexChanged(Integer) {
  auto* Item = dynamic_cast<TgwCustomInplaceEditContainer*>(Owner());
  if (Item && Item->EditingControl()) Item->EditingControl()->StylesChanged();
}

// --- Data binding --------------------------------------------------------------------

GW_DEFINE_CLASS(TgwContainerItemDefaultValuesProvider) {}
GW_DEFINE_CLASS(TgwCustomItemDataBinding) {}

TgwCustomItemDataBinding::TgwCustomItemDataBinding(TPersistent* AOwner)
    : TgwOwnedPersistent(AOwner) {
  CreateDefaultValuesProvider();
}

void TgwCustomItemDataBinding::CreateDefaultValuesProvider() {
  FDefaultValuesProvider.reset(GetDefaultValuesProviderClass().Create(this));
}

TgwCustomItemDataBinding::~TgwCustomItemDataBinding() = default;

TgwCustomInplaceEditContainer* TgwCustomItemDataBinding::Container() const {
  return dynamic_cast<TgwCustomInplaceEditContainer*>(Owner());
}

bool gwItemHasDisplayFormat(const TgwCustomItemDataBinding* ABinding) {
  TgwCustomInplaceEditContainer* Container = ABinding ? ABinding->Container() : nullptr;
  TgwEditingControl* Control = Container ? Container->EditingControl() : nullptr;
  if (!Control || Container->ItemIndex() < 0) return false;
  return Control->DataController()->IsItemTextStored(Container->ItemIndex()) ||
         Container->HasDisplayTextHandler();
}

TgwEditRepositoryItem* TgwCustomItemDataBinding::GetDefaultRepositoryItem() const {
  return gwEditDataRepositoryItemsInstance()->FindItemForValueType(GetValueTypeClass());
}

IgwEditDefaultValuesProvider*
TgwCustomItemDataBinding::GetDefaultValuesProvider(TgwCustomEditProperties*) const {
  return FDefaultValuesProvider.get();
}

TgwCustomEditDefaultValuesProviderClass
TgwCustomItemDataBinding::GetDefaultValuesProviderClass() const {
  return ClassOf<TgwContainerItemDefaultValuesProvider>();
}

TgwValueTypeClass TgwCustomItemDataBinding::GetValueTypeClass() const {
  return TgwStringValueType::Class();
}

void TgwCustomItemDataBinding::ValueTypeClassChanged() {
  TgwCustomInplaceEditContainer* Item = Container();
  if (!Item) return;
  if (TgwEditingControl* Control = Item->EditingControl())
    Control->DataController()->SetItemValueTypeClass(Item->ItemIndex(), GetValueTypeClass());
  Item->RefreshProperties();
}

GW_DEFINE_CLASS(TgwItemDataBinding) {
  using T = TgwItemDataBinding;
  Class.Property("ValueType", &T::ValueType, &T::SetValueType).Stored(&T::IsValueTypeStored);
}

void TgwItemDataBinding::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwItemDataBinding*>(Source);
  if (!Other) return TgwCustomItemDataBinding::Assign(Source);
  SetValueType(Other->ValueType());
  SetValueTypeClass(Other->GetValueTypeClass());
}

TgwValueTypeClass TgwItemDataBinding::GetValueTypeClass() const {
  return FValueTypeClass ? FValueTypeClass : TgwStringValueType::Class();
}

void TgwItemDataBinding::SetValueTypeClass(TgwValueTypeClass Value) {
  // The same class set again is remembered as set, so that a binding given
  // "String" stores nothing.
  const bool Changed = Value != GetValueTypeClass();
  FValueTypeClass = Value;
  if (Changed) ValueTypeClassChanged();
}

String TgwItemDataBinding::ValueType() const {
  TgwValueTypeClassRepository* Repository = gwValueTypeClassRepository();
  return Repository ? Repository->GetNameByClass(GetValueTypeClass()) : String();
}

void TgwItemDataBinding::SetValueType(const String& Value) {
  TgwValueTypeClassRepository* Repository = gwValueTypeClassRepository();
  if (!Repository) return;
  if (TgwValueTypeClass Class = Repository->GetClassByName(Value)) SetValueTypeClass(Class);
}

bool TgwItemDataBinding::IsValueTypeStored() const {
  return FValueTypeClass != TgwStringValueType::Class();
}

// --- Value-type names --------------------------------------------------------------------

Integer TgwValueTypeClassRepository::Register(const String& AName, TgwValueTypeClass AClass) {
  for (std::size_t I = 0; I < FEntries.size(); ++I)
    if (FEntries[I].Class == AClass) return Integer(I);
  FEntries.push_back({AName, AClass});
  return Integer(FEntries.size()) - 1;
}

TgwValueTypeClass TgwValueTypeClassRepository::GetClassByName(const String& AName) const {
  for (const TEntry& Entry : FEntries)
    if (SameText(Entry.Name, AName)) return Entry.Class;
  return nullptr;
}

String TgwValueTypeClassRepository::GetNameByClass(TgwValueTypeClass AClass) const {
  for (const TEntry& Entry : FEntries)
    if (Entry.Class == AClass) return Entry.Name;
  return {};
}

// --- The container -------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomInplaceEditContainer) {
  using T = TgwCustomInplaceEditContainer;
  Class.Implements<IgwEditPropertiesContainer>();
  Class.Implements<IgwEditRepositoryItemListener>();
  Class.Property("PropertiesClassName", &T::PropertiesClassName, &T::SetPropertiesClassName);
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("PropertiesEvents", &T::PropertiesEvents, &T::SetPropertiesEvents);
  Class.Property("RepositoryItem", &T::RepositoryItem, &T::SetRepositoryItem);
  Class.Property("Styles", &T::Styles, &T::SetStyles);
}

TgwCustomInplaceEditContainer::TgwCustomInplaceEditContainer(TComponent* AOwner)
    : TComponent(AOwner) {
  CreateParts();
}

TgwCustomInplaceEditContainer::~TgwCustomInplaceEditContainer() {
  BeginDestruction();
}

void TgwCustomInplaceEditContainer::BeforeDestruction() {
  SetRepositoryItem(nullptr);
  SetEditingControl(nullptr);
  ForgetEditingControl();
  FreeOwnProperties();
  TComponent::BeforeDestruction();
}

void TgwCustomInplaceEditContainer::CreateParts() {
  FDataBinding.reset(GetDataBindingClass().Create(this));
  FOptions.reset(GetOptionsClass().Create(this));
  FStyles.reset(GetStylesClass().Create(this));
}

void TgwCustomInplaceEditContainer::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomInplaceEditContainer*>(Source);
  if (!Other) return TComponent::Assign(Source);
  FDataBinding->Assign(Other->DataBinding());
  SetPropertiesClassName(Other->PropertiesClassName());
  SetProperties(Other->Properties());
  SetRepositoryItem(Other->RepositoryItem());
  SetStyles(Other->Styles());
  SetOnGetEditProperties(Other->OnGetEditProperties());
}

TgwCustomItemDataBindingClass TgwCustomInplaceEditContainer::GetDataBindingClass() const {
  return ClassOf<TgwItemDataBinding>();
}

TgwCustomEditContainerItemOptionsClass TgwCustomInplaceEditContainer::GetOptionsClass() const {
  return TgwCustomEditContainerItemOptionsClass::Of();
}

TgwEditContainerStylesClass TgwCustomInplaceEditContainer::GetStylesClass() const {
  return TgwEditContainerStylesClass::Of();
}

void TgwCustomInplaceEditContainer::SetStyles(TgwEditContainerStyles* Value) {
  FStyles->Assign(Value);
}

// --- Properties ----------------------------------------------------------------------

String TgwCustomInplaceEditContainer::PropertiesClassName() const {
  return FProperties ? FProperties->ClassName() : String();
}

void TgwCustomInplaceEditContainer::SetPropertiesClassName(const String& Value) {
  if (Value == PropertiesClassName()) return;
  SetPropertiesClass(gwEditorPropertiesRegistry()->FindByClassName(Value));
}

void TgwCustomInplaceEditContainer::SetPropertiesClass(TgwCustomEditPropertiesClass Value) {
  if (FPropertiesClass == Value) return;
  FEditData.reset();
  FreeOwnProperties();
  FPropertiesClass = Value;
  if (Value) FProperties.reset(Value.Create(this));
  RefreshProperties();
}

void TgwCustomInplaceEditContainer::SetProperties(TgwCustomEditProperties* Value) {
  if (FProperties && Value) FProperties->Assign(Value);
}

void TgwCustomInplaceEditContainer::FreeOwnProperties() {
  if (!FProperties) return;
  if (FCurrentProperties == FProperties.get()) {
    ForgetCellsProperties();
    FEditViewData.reset();
    ReleaseCurrentProperties();
  }
  FProperties.reset();
}

void TgwCustomInplaceEditContainer::SetRepositoryItem(TgwEditRepositoryItem* Value) {
  if (FRepositoryItem == Value) return;
  if (FRepositoryItem) {
    FRepositoryItem->DetachObserver(this);
    if (TgwCustomControlController* Controller = GetController())
      Controller->EditingController()->DropEditorFor(FRepositoryItem->Properties());
  }
  FRepositoryItem = Value;
  if (FRepositoryItem) FRepositoryItem->AttachObserver(this);
  RefreshProperties();
}

void TgwCustomInplaceEditContainer::ItemDestroying(TgwEditRepositoryItem*) {
  SetRepositoryItem(nullptr);
}

void TgwCustomInplaceEditContainer::ItemPropertiesModified(TgwEditRepositoryItem*) {
  PropertiesChanged();
}

TgwCustomEditProperties* TgwCustomInplaceEditContainer::GetCurrentProperties() const {
  if (FRepositoryItem) return FRepositoryItem->Properties();
  if (FProperties) return FProperties.get();
  TgwEditRepositoryItem* Default = FDataBinding->GetDefaultRepositoryItem();
  return Default ? Default->Properties() : nullptr;
}

void TgwCustomInplaceEditContainer::ReleaseCurrentProperties() {
  if (FCurrentProperties &&
      FCurrentProperties->OnPropertiesChanged() ==
          TNotifyEvent(this, &TgwCustomInplaceEditContainer::CurrentPropertiesChanged))
    FCurrentProperties->SetOnPropertiesChanged({});
  FCurrentProperties = nullptr;
}

void TgwCustomInplaceEditContainer::ForgetCellsProperties() {
  TgwEditingControl* Control = EditingControl();
  TgwCustomControlViewInfo* ViewInfo = Control ? Control->ViewInfo() : nullptr;
  if (!ViewInfo) return;
  for (Integer I = 0; I < ViewInfo->CellCount(); ++I)
    if (ViewInfo->Cells(I)->EditContainer() == this) ViewInfo->Cells(I)->ForgetProperties();
}

void TgwCustomInplaceEditContainer::RebindCells(TgwCustomEditProperties* APrevious) {
  TgwEditingControl* Control = EditingControl();
  TgwCustomControlViewInfo* ViewInfo = Control ? Control->ViewInfo() : nullptr;
  if (!ViewInfo) return;
  for (Integer I = 0; I < ViewInfo->CellCount(); ++I) {
    TgwEditCellViewInfo* Cell = ViewInfo->Cells(I);
    if (Cell->EditContainer() != this) continue;
    // Cells on the same properties keep their image and take the new view
    // data; the others are prepared again by the next layout.
    if (Cell->Properties() == APrevious && APrevious == FCurrentProperties &&
        !Cell->HasPrivateViewData() && FEditViewData)
      Cell->UseViewData(FEditViewData.get());
    else if (Cell->Properties() == APrevious || !Cell->HasPrivateViewData())
      Cell->ForgetProperties();
  }
}

void TgwCustomInplaceEditContainer::RefreshProperties() {
  if (IsDestroying()) return;
  TgwCustomControlController* Controller = GetController();
  if (!Controller || (!Controller->EditingController()->IsEditing() &&
                      !Controller->EditingController()->IsHiding()))
    FEditData.reset();
  TgwCustomEditProperties* Previous = FCurrentProperties;
  FEditViewData.reset();
  ReleaseCurrentProperties();
  FCurrentProperties = GetCurrentProperties();
  if (FCurrentProperties) {
    InitProperties(FCurrentProperties);
    if (EditingControl()) FEditViewData = CreateEditViewData(FCurrentProperties, false);
    if (!FCurrentProperties->OnPropertiesChanged().Assigned())
      FCurrentProperties->SetOnPropertiesChanged(
          TNotifyEvent(this, &TgwCustomInplaceEditContainer::CurrentPropertiesChanged));
  }
  RebindCells(Previous);
  PropertiesRefreshed();
}

void TgwCustomInplaceEditContainer::CurrentPropertiesChanged(TObject*) {
  PropertiesChanged();
}

void TgwCustomInplaceEditContainer::PropertiesChanged() {
  RefreshProperties();
}

void TgwCustomInplaceEditContainer::InitProperties(TgwCustomEditProperties* AProperties) {
  IgwEditDefaultValuesProvider* Provider = FDataBinding->GetDefaultValuesProvider(AProperties);
  // Asked for every cell of a layout: attached once.
  if (AProperties->ValuesProvider() == Provider) return;
  gwInQuietUpdateBatch(AProperties, [&] { gwAttachValuesProvider(AProperties, Provider); });
}

TgwCustomEditProperties*
TgwCustomInplaceEditContainer::DoGetPropertiesFromEvent(Integer ARecordIndex,
                                                        TgwCustomEditProperties* AProperties,
                                                        const TgwGetEditPropertiesEvent& AEvent) {
  TgwCustomEditProperties* Result = AProperties;
  if (AEvent.Assigned()) {
    // The handler may free the container: nil then; inside a layout the
    // pass stops when the control or the container went.
    TWeakRef<TgwCustomInplaceEditContainer> Self(this);
    const TgwPassGuard Guard(EditingControl());
    AEvent(this, ARecordIndex, Result);
    Guard.Check();
    if (!Self) return nullptr;
    if (!Result) Result = AProperties;
  }
  if (Result) InitProperties(Result);
  return Result;
}

TgwCustomEditProperties* TgwCustomInplaceEditContainer::DoGetEditProperties(Integer ARecordIndex) {
  return DoGetPropertiesFromEvent(ARecordIndex, FCurrentProperties, FOnGetEditProperties);
}

void TgwCustomInplaceEditContainer::DoGetEditingProperties(Integer ARecordIndex,
                                                           TgwCustomEditProperties*& AProperties) {
  AProperties = DoGetPropertiesFromEvent(ARecordIndex, AProperties, FOnGetEditingProperties);
}

std::unique_ptr<TgwCustomEditViewData>
TgwCustomInplaceEditContainer::CreateEditViewData(TgwCustomEditProperties* AProperties,
                                                  bool AFlag) {
  std::unique_ptr<TgwCustomEditViewData> Result(
      AProperties->BuildViewData(GetEditStyle(AFlag), true));
  Result->SetOnGetDisplayText(
      TgwEditGetDisplayTextEvent(this, &TgwCustomInplaceEditContainer::ViewDataGetDisplayText));
  return Result;
}

void TgwCustomInplaceEditContainer::ViewDataGetDisplayText(TObject* Sender, String& AText) {
  if (Sender) DoGetDisplayText(FDisplayTextRecordIndex, AText);
}

// --- Attaching to a control -----------------------------------------------------------------

void TgwCustomInplaceEditContainer::SetEditingControl(TgwEditingControl* AControl) {
  TgwEditingControl* Old = EditingControl();
  if (Old == AControl) return;
  if (AControl && AControl->ViewInfo()) AControl->ViewInfo()->RequestViewParamsUpdate();
  if (Old) {
    ForgetCellsProperties();
    Old->RemoveContainer(this);
  }
  FEditViewData.reset();
  FEditingControl.Reset(AControl);
  if (!AControl) return RefreshProperties();
  AControl->BeginUpdate();
  TryFinally(
      [&] {
        try {
          AControl->AddContainer(this);
        } catch (...) {
          FEditingControl.Reset();
          throw;
        }
        FDataBinding->ValueTypeClassChanged();
      },
      [&] {
        AControl->ReleaseUpdateLock();
        RefreshProperties();
      });
}

void TgwCustomInplaceEditContainer::ForgetEditingControl() {
  ForgetCellsProperties();
  FEditViewData.reset();
  FEditData.reset();
  FEditingControl.Reset();
  FItemIndex = -1;
}

TgwEditingControl* TgwCustomInplaceEditContainer::EditingControl() const {
  return FEditingControl.Get();
}

TgwCustomDataController* TgwCustomInplaceEditContainer::DataController() const {
  TgwEditingControl* Control = EditingControl();
  return Control ? Control->DataController() : nullptr;
}

TgwCustomControlController* TgwCustomInplaceEditContainer::GetController() const {
  TgwEditingControl* Control = EditingControl();
  return Control ? Control->Controller() : nullptr;
}

// --- Focus ------------------------------------------------------------------------

void TgwCustomInplaceEditContainer::SetFocused(bool Value) {
  TgwCustomControlController* Controller = GetController();
  if (!Controller) return;
  if (Value)
    Controller->SetFocusedItem(this);
  else if (IsFocused())
    Controller->SetFocusedItem(nullptr);
}

bool TgwCustomInplaceEditContainer::IsFocused() const {
  TgwCustomControlController* Controller = GetController();
  return Controller && Controller->FocusedItem() == this;
}

bool TgwCustomInplaceEditContainer::IsIncSearchItem() const {
  TgwEditingControl* Control = EditingControl();
  if (!Control) return false;
  TgwControlOptionsBehavior* Behavior = Control->OptionsBehaviorOf();
  return Behavior->IncSearch() &&
         (Behavior->IncSearchItem() ? Behavior->IncSearchItem() == this : IsFocused());
}

void TgwCustomInplaceEditContainer::CancelIncSearch() {
  if (TgwCustomControlController* Controller = GetController()) Controller->CancelIncSearch();
}

TgwEditCellViewInfo* TgwCustomInplaceEditContainer::FocusedCellViewInfo() const {
  TgwCustomControlController* Controller = GetController();
  return Controller
             ? Controller->FocusedCellViewInfoOf(const_cast<TgwCustomInplaceEditContainer*>(this))
             : nullptr;
}

bool TgwCustomInplaceEditContainer::HasVisibleFocusedCell() const {
  TgwEditCellViewInfo* Cell = FocusedCellViewInfo();
  return Cell && !gwRectHasNoArea(Cell->ClipRect());
}

// --- Questions ---------------------------------------------------------------------

bool TgwCustomInplaceEditContainer::CanEdit() {
  TgwEditingControl* Control = EditingControl();
  return Control && CanFocus() && Control->OptionsDataOf()->Editing() && FOptions->Editing() &&
         (Control->DataController()->GetAllowedEditOperations() & 16) != 0 &&
         Control->DataController()->StoredRecordTotal() > 0;
}

bool TgwCustomInplaceEditContainer::CanFocus() const {
  return FOptions->Focusing();
}

bool TgwCustomInplaceEditContainer::CanInitEditing() {
  TgwCustomDataController* Data = DataController();
  return Data && Data->CanEditItem(FItemIndex);
}

bool TgwCustomInplaceEditContainer::CanIncSearch() const {
  TgwEditingControl* Control = EditingControl();
  return Control && FCurrentProperties && (FCurrentProperties->ButtonCapabilityFlags() & 64) &&
         Control->OptionsBehaviorOf()->IncSearch() && FOptions->IncSearch();
}

bool TgwCustomInplaceEditContainer::CanTabStop() const {
  return FOptions->TabStop();
}

void TgwCustomInplaceEditContainer::Changed() {
  if (TgwEditingControl* Control = EditingControl()) Control->StylesChanged();
}

void TgwCustomInplaceEditContainer::DataChanged() {
  FDataBinding->DataChanged();
  RefreshProperties();
}

bool TgwCustomInplaceEditContainer::IsEditing() const {
  TgwCustomControlController* Controller = GetController();
  return Controller && Controller->EditingController()->EditingItem() == this;
}

TgwEditStyle* TgwCustomInplaceEditContainer::GetEditStyle(bool) const {
  TgwEditingControl* Control = EditingControl();
  return Control ? Control->EditStyle() : nullptr;
}

TgwCanvas* TgwCustomInplaceEditContainer::GetCanvas() const {
  TgwEditingControl* Control = EditingControl();
  return Control ? Control->MeasureCanvas() : gwScreenCanvas();
}

TgwValueTypeClass TgwCustomInplaceEditContainer::GetValueTypeClass() const {
  return FDataBinding->GetValueTypeClass();
}

Integer TgwCustomInplaceEditContainer::RecordTotal() const {
  TgwCustomDataController* Data = DataController();
  return Data ? Data->StoredRecordTotal() : 0;
}

// --- Values ------------------------------------------------------------------------

void TgwCustomInplaceEditContainer::GetValue(Variant& AValue) {
  TgwCustomDataController* Data = DataController();
  Data->ReadCellValue(Data->GetFocusedRecordIndex(), FItemIndex, AValue);
}

void TgwCustomInplaceEditContainer::GetDisplayValue(TgwCustomEditProperties* AProperties,
                                                    Integer ARecordIndex, Variant& AValue) {
  if (AProperties && AProperties->IsRawTextEditing(false) != TgwEditValueSource::Value) {
    String Text;
    DataController()->ReadCellText(ARecordIndex, FItemIndex, Text);
    AssignDisplayText(AValue, Text);
  } else
    GetRecordValue(ARecordIndex, AValue);
}

void TgwCustomInplaceEditContainer::AssignDisplayText(Variant& AValue, const String& AText) {
  if (VarType(AValue) != varString || AValue.AsString() != AText) AValue = AText;
}

void TgwCustomInplaceEditContainer::GetEditValue(Variant& AValue) {
  if (!IsEditing())
    AValue = Unassigned();
  else if (RecordTotal() > 0)
    DataController()->EditingValueOf(FItemIndex, FEditValueSource, AValue);
  else
    AValue = Null();
}

void TgwCustomInplaceEditContainer::GetRecordValue(Integer ARecordIndex, Variant& AValue) {
  DataController()->ReadCellValue(ARecordIndex, FItemIndex, AValue);
}

void TgwCustomInplaceEditContainer::SetValue(const Variant& AValue) {
  TgwCustomDataController* Data = DataController();
  Data->WriteCellValue(Data->GetFocusedRecordIndex(), FItemIndex, AValue);
}

void TgwCustomInplaceEditContainer::SetEditing(bool Value) {
  TgwCustomControlController* Controller = GetController();
  if (!Controller) return;
  if (Value)
    Controller->EditingController()->SetEditingItem(this);
  else if (IsEditing())
    Controller->EditingController()->SetEditingItem(nullptr);
}

bool TgwCustomInplaceEditContainer::SetEditValue(const Variant& AValue) {
  return IsEditing() && DataController()->PutEditingValue(FItemIndex, AValue, FEditValueSource);
}

void TgwCustomInplaceEditContainer::SetRecordValue(Integer ARecordIndex, const Variant& AValue) {
  DataController()->WriteCellValue(ARecordIndex, FItemIndex, AValue);
}

// --- Cells -------------------------------------------------------------------------

namespace {

// The view data's option bits a cell sets: a text wraps to the cell's
// height, and one cut at the cell's end ends in an ellipsis.
constexpr Byte ViewDataAutoHeight = 2;
constexpr Byte ViewDataEndEllipsis = 8;

Byte CellViewDataFlags(Byte AFlags, const TgwEditCellViewInfo* ACell) {
  AFlags &= Byte(~(ViewDataAutoHeight | ViewDataEndEllipsis));
  if (ACell->CellAutoHeight()) AFlags |= ViewDataAutoHeight;
  if (ACell->CellEndEllipsis()) AFlags |= ViewDataEndEllipsis;
  return AFlags;
}

} // namespace

void TgwCustomInplaceEditContainer::InitEditViewInfo(TgwEditCellViewInfo* ACell) {
  TgwCustomEditProperties* Previous = ACell->Properties();
  TgwCustomEditProperties* Properties = DoGetEditProperties(ACell->GetRecordIndex());
  ACell->SetProperties(Properties);
  ACell->ReadValue();
  ACell->GetViewParams(ACell->ViewParams());
  if (!Properties) return;
  if (!Previous || Previous != Properties || !ACell->EditViewInfo()) {
    ACell->ForgetProperties();
    ACell->SetProperties(Properties);
    if (Properties == FCurrentProperties) {
      ACell->UseViewData(FEditViewData.get());
      if (FEditViewData) FEditViewData->ReadPropertiesSettings();
    } else
      ACell->UsePrivateViewData(CreateEditViewData(Properties, false));
    ACell->SetEditViewInfo(std::unique_ptr<TgwCustomEditViewInfo>(
        TClassOf<TgwCustomEditViewInfo>(Properties->ViewInfoType()).Create()));
  } else if (!ACell->HasPrivateViewData())
    ACell->UseViewData(FEditViewData.get());
  if (TgwCustomEditViewData* ViewData = ACell->ViewData())
    ViewData->SetFlags(CellViewDataFlags(ViewData->Flags(), ACell));
}

void TgwCustomInplaceEditContainer::CalculateColumn(TgwEditCellViewInfo* const* ACells,
                                                    std::size_t ACount) {
  TgwEditingControl* Control = EditingControl();
  // Per record properties and measured heights differ from cell to cell.
  if (!Control || FOnGetEditProperties.Assigned() || Control->OptionsViewOf()->CellAutoHeight()) {
    for (std::size_t I = 0; I < ACount; ++I)
      ACells[I]->DoCalculate();
    return;
  }
  TgwCustomControlViewInfo* ViewInfo = Control->ViewInfo();
  TgwControlOptionsView* View = Control->OptionsViewOf();
  TgwCanvas* Canvas = GetCanvas();
  const Integer MaxLineCount = View->CellTextMaxLineCount();
  const bool EndEllipsis = View->CellEndEllipsis();
  const bool Searching = IsIncSearchItem();
  const Integer FocusedRecord = DataController()->GetFocusedRecordIndex();
  // Buttons shown on the focused cell alone differ by cell.
  const bool ButtonsByFocus =
      FOptions->ShowEditButtons() == eisbDefault && View->ShowEditButtons() == ecsbFocused;
  TgwCustomEditProperties* Properties = nullptr;
  bool PropertiesTaken = false;
  bool LookApplied = false;
  TgwEditButtonTransparency Buttons = ebtNone;
  const TgwCustomEditViewData* KnownData = nullptr;
  bool KnownDataIsText = false;
  for (std::size_t I = 0; I < ACount; ++I) {
    TgwEditCellViewInfo* Cell = ACells[I];
    if (Cell->CalculatesAlone()) {
      Cell->DoCalculate();
      // It may have set the control's edit style its own way.
      LookApplied = false;
      continue;
    }
    Cell->SetCellHeight(ViewInfo->DefaultEditHeight());
    if (!PropertiesTaken) {
      Properties = DoGetEditProperties(Cell->GetRecordIndex());
      PropertiesTaken = true;
    }
    TgwCustomEditProperties* Previous = Cell->Properties();
    Cell->SetProperties(Properties);
    Cell->ReadValue();
    Cell->ViewParams() = ViewInfo->CellParams();
    if (!Properties) continue;
    if (!Previous || Previous != Properties || !Cell->EditViewInfo()) {
      InitEditViewInfo(Cell);
    } else if (!Cell->HasPrivateViewData())
      Cell->UseViewData(FEditViewData.get());
    TgwCustomEditViewData* ViewData = Cell->ViewData();
    TgwCustomEditViewInfo* EditInfo = Cell->EditViewInfo();
    if (!ViewData || !EditInfo) continue;
    Byte Flags = Byte(ViewData->Flags() & ~(ViewDataAutoHeight | ViewDataEndEllipsis));
    if (EndEllipsis) Flags |= ViewDataEndEllipsis;
    ViewData->SetFlags(Flags);
    if (!LookApplied) {
      ApplyCellAppearance(Cell);
      Buttons = Cell->GetButtonTransparency();
      LookApplied = true;
    } else if (ButtonsByFocus && Cell->GetButtonTransparency() != Buttons) {
      Buttons = Cell->GetButtonTransparency();
      GetEditStyle(false)->SetButtonTransparency(Buttons);
    }
    EditInfo->Transparent = Cell->IsTransparent();
    if (ViewData != KnownData) {
      KnownData = ViewData;
      KnownDataIsText = Is<TgwCustomTextEditViewData>(ViewData);
    }
    if (KnownDataIsText) {
      auto* TextData = static_cast<TgwCustomTextEditViewData*>(ViewData);
      TextData->SetSelection(0, 0);
      if (Searching && Cell->GetRecordIndex() == FocusedRecord)
        TextData->SetSelectionColors(Cell->GetSelectionTextColor(), Cell->GetSelectionColor());
      TextData->SetMaxLineCount(MaxLineCount);
    }
    TRect Offsets;
    Cell->GetContentOffsets(Offsets);
    ViewData->SetInplaceOffsets(Offsets);
    FDisplayTextRecordIndex = Cell->GetViewDataRecordIndex();
    gwPlaceViewInfoAt(ViewData, Canvas, Cell->ContentRect(), {-1, -1}, gwmbNone, {}, EditInfo,
                      false);
    ViewData->AfterLayOut(Canvas, Cell->Value(), EditInfo);
  }
}

void TgwCustomInplaceEditContainer::ApplyCellAppearance(TgwEditCellViewInfo* ACell) {
  TgwEditStyle* Style = GetEditStyle(false);
  const TgwViewParams& Params = ACell->ViewParams();
  TgwEditingControl* Control = EditingControl();
  Style->SetColor(Params.Color);
  Style->SetFont(Params.Font ? Params.Font : Control->Font());
  Style->SetTextColor(Params.TextColor);
  Style->SetButtonTransparency(ACell->GetButtonTransparency());
}

void TgwCustomInplaceEditContainer::CalculateEditViewInfo(const Variant& AValue,
                                                          TgwEditCellViewInfo* ACell,
                                                          const TPoint& AMousePos) {
  TgwCustomEditViewData* ViewData = ACell->ViewData();
  TgwCustomEditViewInfo* ViewInfo = ACell->EditViewInfo();
  if (!ViewData || !ViewInfo) return;
  TgwCanvas* Canvas = GetCanvas();
  ApplyCellAppearance(ACell);
  ViewInfo->Transparent = ACell->IsTransparent();
  if (Is<TgwCustomTextEditViewData>(ViewData)) {
    auto* TextData = static_cast<TgwCustomTextEditViewData*>(ViewData);
    const bool Searching =
        IsIncSearchItem() && ACell->GetRecordIndex() == DataController()->GetFocusedRecordIndex();
    TextData->SetSelection(0, 0);
    if (Searching)
      TextData->SetSelectionColors(ACell->GetSelectionTextColor(), ACell->GetSelectionColor());
    TextData->SetMaxLineCount(ACell->CellTextMaxLineCount());
  }
  TRect Offsets;
  ACell->GetContentOffsets(Offsets);
  ViewData->SetInplaceOffsets(Offsets);
  FDisplayTextRecordIndex = ACell->GetViewDataRecordIndex();
  gwPlaceViewInfoAt(ViewData, Canvas, ACell->ContentRect(), AMousePos, gwmbNone, {}, ViewInfo,
                    false);
  ViewData->AfterLayOut(Canvas, AValue, ViewInfo);
}

Integer TgwCustomInplaceEditContainer::GetDefaultEditHeight(TFont* AFont) {
  if (!FEditViewData) return 0;
  TgwEditStyle* Style = GetEditStyle(false);
  Style->SetFont(AFont ? AFont : EditingControl()->Font());
  FEditViewData->ResetInplaceBounds();
  TSize Size;
  FEditViewData->MeasureValueSize(GetCanvas(), Null(), {}, nullptr, Size);
  return Size.cy;
}

Integer TgwCustomInplaceEditContainer::GetCellHeight(TgwEditCellViewInfo* ACell) {
  TgwCustomEditViewData* ViewData = ACell->ViewData();
  if (!ViewData) return 0;
  ApplyCellAppearance(ACell);
  TRect Offsets;
  ACell->GetContentOffsets(Offsets);
  ViewData->SetInplaceOffsets(Offsets);
  TgwEditSizeProperties Limits;
  Limits.Width = ACell->ContentRect().Width();
  Limits.MaxLineCount = ACell->CellTextMaxLineCount();
  TSize Size;
  ViewData->MeasureValueSize(GetCanvas(), ACell->Value(), Limits, nullptr, Size);
  const TgwBorders Borders = ACell->Borders();
  return Size.cy + (Borders.Contains(bTop) ? 1 : 0) + (Borders.Contains(bBottom) ? 1 : 0);
}

Integer TgwCustomInplaceEditContainer::GetCellWidth(TgwEditCellViewInfo* ACell) {
  TgwCustomEditViewData* ViewData = ACell->ViewData();
  if (!ViewData) return 0;
  ApplyCellAppearance(ACell);
  TSize Size;
  ViewData->MeasureValueSize(GetCanvas(), ACell->Value(), {}, nullptr, Size);
  return Size.cx;
}

// --- The control's data controller ----------------------------------------------------

GW_DEFINE_CLASS(TgwControlDataController) {}

TgwEditingControl* TgwControlDataController::EditingControl() const {
  return dynamic_cast<TgwEditingControl*>(Owner());
}

TObject* gwContainerItems::ObjectAt(TgwEditingControl* AControl, Integer AIndex) {
  return AControl && AIndex >= 0 && AIndex < AControl->ContainerCount()
             ? AControl->Containers(AIndex)
             : nullptr;
}

Integer gwContainerItems::IDOf(TObject* AItem) {
  auto* Container = dynamic_cast<TgwCustomInplaceEditContainer*>(AItem);
  return Container ? Container->ItemIndex() : -1;
}

void gwContainerItems::Notify(TgwEditingControl* AControl, TgwUpdateControlInfo* AInfo) {
  if (AControl && AControl->Controller()) AControl->UpdateControl(AInfo);
}

TObject* TgwControlDataController::GetItemObject(Integer Index) const {
  return gwContainerItems::ObjectAt(EditingControl(), Index);
}

Integer TgwControlDataController::GetItemID(TObject* Item) const {
  return gwContainerItems::IDOf(Item);
}

void TgwControlDataController::UpdateItemIndexes() {
  if (TgwEditingControl* Control = EditingControl()) Control->RenumberContainers();
  TgwDataController::UpdateItemIndexes();
}

void TgwControlDataController::NotifyControl(TgwUpdateControlInfo* Info) {
  gwContainerItems::Notify(EditingControl(), Info);
}

void TgwControlDataController::PushEditorValues() {
  if (TgwEditingControl* Control = EditingControl()) Control->PostEditorValue();
}

bool TgwControlDataController::IsItemEditable(Integer ItemIndex) {
  return GetItemObject(ItemIndex) != nullptr;
}

// --- Collection items ------------------------------------------------------------------

GW_DEFINE_CLASS(TgwInterfacedCollectionItem) {}

TgwInterfacedCollectionItem::TgwInterfacedCollectionItem(TCollection* ACollection)
    : TCollectionItem(ACollection) {
  if (TPersistent* Owner = GetOwner()) Supports(Owner, FOwnerInterface);
}

HRESULT TgwInterfacedCollectionItem::QueryInterface(const TGUID& IID, void** Obj) {
  return GetInterface(IID, Obj) ? S_OK : E_NOINTERFACE;
}

Integer TgwInterfacedCollectionItem::_AddRef() {
  return FOwnerInterface ? FOwnerInterface->_AddRef() : -1;
}

Integer TgwInterfacedCollectionItem::_Release() {
  return FOwnerInterface ? FOwnerInterface->_Release() : -1;
}
