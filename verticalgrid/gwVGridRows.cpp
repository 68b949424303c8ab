#include "verticalgrid/gwVGridRows.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "data/gwDataController.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "verticalgrid/gwInplaceContainer.h"
#include "verticalgrid/gwVGrid.h"
#include "verticalgrid/gwVGridPainter.h"
#include "verticalgrid/gwVGridStrs.h"
#include "verticalgrid/gwVGridViewInfo.h"

void gwRaiseRowIndexError() {
  throw EgwVerticalGridError(gwLoadLocalizedString(&sgwvgIndexError));
}

// --- Row options ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwRowOptions) {
  using T = TgwRowOptions;
  Class.Property("CanAutoHeight", &T::CanAutoHeight, &T::SetCanAutoHeight).Default(true);
  Class
      .Property("CanMovedToCustomizationForm", &T::CanMovedToCustomizationForm,
                &T::SetCanMovedToCustomizationForm)
      .Default(true);
  Class.Property("CanResized", &T::CanResized, &T::SetCanResized).Default(true);
  Class.Property("Focusing", &T::Focusing, &T::SetFocusing).Default(true);
  Class.Property("Moving", &T::Moving, &T::SetMoving).Default(true);
  Class.Property("ShowExpandButton", &T::ShowExpandButton, &T::SetShowExpandButton).Default(true);
  Class
      .Property("ShowInCustomizationForm", &T::ShowInCustomizationForm,
                &T::SetShowInCustomizationForm)
      .Default(true);
  Class.Property("TabStop", &T::TabStop, &T::SetTabStop).Default(true);
}

TgwCustomRow* TgwRowOptions::Row() const {
  return dynamic_cast<TgwCustomRow*>(Owner());
}

void TgwRowOptions::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwRowOptions*>(Source);
  if (!Other) return TgwOwnedPersistent::Assign(Source);
  FCanAutoHeight = Other->FCanAutoHeight;
  FCanMovedToCustomizationForm = Other->FCanMovedToCustomizationForm;
  FCanResized = Other->FCanResized;
  FFocusing = Other->FFocusing;
  FMoving = Other->FMoving;
  FShowExpandButton = Other->FShowExpandButton;
  FShowInCustomizationForm = Other->FShowInCustomizationForm;
  FTabStop = Other->FTabStop;
  Changed();
}

void TgwRowOptions::RestoreDefaults() {
  FCanAutoHeight = FCanMovedToCustomizationForm = FCanResized = FFocusing = FMoving =
      FShowExpandButton = FShowInCustomizationForm = FTabStop = true;
  Changed();
}

void TgwRowOptions::Changed() {
  if (TgwCustomRow* R = Row()) R->Changed(false);
}

void TgwRowOptions::SetNotifying(bool& AFlag, bool AValue) {
  if (AFlag == AValue) return;
  AFlag = AValue;
  Changed();
}

// A form description sets a cell's options by these names.
GW_DEFINE_CLASS(TgwEditorRowPropertiesOptions) {
  using T = TgwEditorRowPropertiesOptions;
  Class.Property("Editing", &T::Editing, &T::SetEditing).Default(true);
  Class.Property("Filtering", &T::Filtering, &T::SetFiltering).Default(true);
  Class.Property("Focusing", &T::Focusing, &T::SetFocusing).Default(true);
  Class.Property("IncSearch", &T::IncSearch, &T::SetIncSearch).Default(true);
  Class.Property("ShowEditButtons", &T::ShowEditButtons, &T::SetShowEditButtons)
      .Default(eisbDefault);
  Class.Property("TabStop", &T::TabStop, &T::SetTabStop).Default(true);
}
GW_DEFINE_CLASS(TgwMultiEditorRowPropertiesOptions) {}

// --- Row properties ------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomRowProperties) {}

TgwCustomRowProperties::TgwCustomRowProperties(TgwCustomRow* ARow)
    : TgwInterfacedCollectionItem(nullptr), FRow(ARow) {}

TgwCustomRowProperties::TgwCustomRowProperties(TCollection* ACollection)
    : TgwInterfacedCollectionItem(ACollection),
      FRow(As<TgwEditorPropertiesCollection>(ACollection)->Row()) {}

TPersistent* TgwCustomRowProperties::GetOwner() const {
  if (Collection()) return Collection();
  return FRow;
}

void TgwCustomRowProperties::Changed() {
  if (Collection())
    TCollectionItem::Changed(false);
  else if (FRow && FRow->Visible())
    FRow->Changed(false);
}

GW_DEFINE_CLASS(TgwCaptionRowProperties) {
  using T = TgwCaptionRowProperties;
  Class.Property("Caption", &T::Caption, &T::SetCaption).Stored(&T::IsCaptionStored);
  Class.Property("HeaderAlignmentHorz", &T::HeaderAlignmentHorz, &T::SetHeaderAlignmentHorz)
      .Default(taLeftJustify);
  Class.Property("HeaderAlignmentVert", &T::HeaderAlignmentVert, &T::SetHeaderAlignmentVert)
      .Default(vaTop);
  Class.Property("Hint", &T::Hint, &T::SetHint);
  Class.Property("ImageIndex", &T::ImageIndex, &T::SetImageIndex).Default(-1);
}

namespace {
TgwVerticalGridRows* RowsOfRow(const TgwCustomRow* ARow) {
  return ARow && ARow->Grid() ? ARow->Grid()->Rows() : nullptr;
}
} // namespace

void TgwCaptionRowProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCaptionRowProperties*>(Source);
  if (!Other) return TgwCustomRowProperties::Assign(Source);
  gwInRowsUpdate(RowsOfRow(Row()), [&] {
    FCaption = Other->FCaption;
    FCaptionAssigned = Other->FCaptionAssigned;
    FImageIndex = Other->FImageIndex;
    FHeaderAlignmentHorz = Other->FHeaderAlignmentHorz;
    FHeaderAlignmentVert = Other->FHeaderAlignmentVert;
    FHint = Other->FHint;
    Changed();
  });
}

TCaption TgwCaptionRowProperties::Caption() const {
  return FCaptionAssigned ? FCaption : GetDefaultCaption();
}

void TgwCaptionRowProperties::SetCaption(const TCaption& Value) {
  if (FCaptionAssigned && FCaption == Value) return;
  FCaption = Value;
  FCaptionAssigned = true;
  Changed();
}

bool TgwCaptionRowProperties::IsCaptionStored() const {
  return FCaptionAssigned && FCaption != GetDefaultCaption();
}

void TgwCaptionRowProperties::ResetCaption() {
  FCaptionAssigned = false;
  if (Row()) Row()->Changed(false);
}

void TgwCaptionRowProperties::SetHeaderAlignmentHorz(TAlignment Value) {
  if (FHeaderAlignmentHorz == Value) return;
  FHeaderAlignmentHorz = Value;
  Changed();
}

void TgwCaptionRowProperties::SetHeaderAlignmentVert(TgwAlignmentVert Value) {
  if (FHeaderAlignmentVert == Value) return;
  FHeaderAlignmentVert = Value;
  Changed();
}

void TgwCaptionRowProperties::SetHint(const String& Value) {
  if (FHint == Value) return;
  FHint = Value;
  Changed();
}

void TgwCaptionRowProperties::SetImageIndex(Integer Value) {
  Value = std::max(Value, -1);
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed();
}

Integer TgwCaptionRowProperties::HeaderTextFlags() const {
  return gwAlignmentTextFlags(FHeaderAlignmentHorz, FHeaderAlignmentVert);
}

Integer gwAlignmentTextFlags(TAlignment AHorz, TgwAlignmentVert AVert) {
  const Integer Horz = AHorz == taRightJustify ? 2 : AHorz == taCenter ? 1 : 0;
  const Integer Vert = AVert == vaBottom ? 32 : AVert == vaCenter ? 16 : 0;
  return Horz | Vert;
}

// --- The cell's container ---------------------------------------------------------------

GW_DEFINE_CLASS(TgwCellEdit) {}

TgwCellEdit::TgwCellEdit(TComponent* AOwner, TgwCustomEditorRowProperties* ARowProperties)
    : TgwCustomInplaceEditContainer(AOwner), FRowProperties(ARowProperties) {
  // The options' class depends on the row kind, known only now.
  CreateParts();
}

TgwCustomRow* TgwCellEdit::Row() const {
  return dynamic_cast<TgwCustomRow*>(Owner());
}

TgwCustomEditContainerItemOptionsClass TgwCellEdit::GetOptionsClass() const {
  if (dynamic_cast<TgwCustomMultiEditorRow*>(Owner()))
    return ClassOf<TgwMultiEditorRowPropertiesOptions>();
  return ClassOf<TgwEditorRowPropertiesOptions>();
}

bool TgwCellEdit::CanEdit() {
  TgwEditingControl* Control = EditingControl();
  return Control && CanFocus() && Control->OptionsDataOf()->Editing() && Options()->Editing() &&
         (Control->DataController()->GetAllowedEditOperations() & 16) != 0;
}

bool TgwCellEdit::CanFocus() const {
  TgwCustomRow* R = Row();
  return (!R || R->Options()->Focusing()) && Options()->Focusing();
}

bool TgwCellEdit::CanTabStop() const {
  TgwCustomRow* R = Row();
  return (!R || R->Options()->TabStop()) && Options()->TabStop();
}

bool TgwCellEdit::CanInitEditing() {
  return TgwCustomInplaceEditContainer::CanInitEditing();
}

Integer TgwCellEdit::RecordTotal() const {
  TgwEditingControl* Control = EditingControl();
  return Control ? Control->DataController()->VisibleRowTotal() : 0;
}

Integer TgwCellEdit::RecordAt(Integer APosition) const {
  if (RecordTotal() == 0) return -1;
  return EditingControl()->DataController()->GetVisibleRecordIndex(APosition);
}

Integer TgwCellEdit::FocusedRecord() const {
  if (RecordTotal() == 0) return -1;
  return EditingControl()->DataController()->GetFocusedRecordIndex();
}

void TgwCellEdit::GetValue(Variant& AValue) {
  const Integer Record = FocusedRecord();
  if (Record >= 0) EditingControl()->DataController()->ReadCellValue(Record, ItemIndex(), AValue);
}

void TgwCellEdit::GetRecordValue(Integer ARecordIndex, Variant& AValue) {
  const Integer Record = RecordAt(ARecordIndex);
  if (Record >= 0) EditingControl()->DataController()->ReadCellValue(Record, ItemIndex(), AValue);
}

void TgwCellEdit::GetDisplayValue(TgwCustomEditProperties* AProperties, Integer ARecordIndex,
                                  Variant& AValue) {
  const Integer Record = RecordAt(ARecordIndex);
  if (Record < 0) {
    AValue = String();
    return;
  }
  if (AProperties && AProperties->IsRawTextEditing(false) != TgwEditValueSource::Value) {
    String Text;
    EditingControl()->DataController()->ReadCellText(Record, ItemIndex(), Text);
    AssignDisplayText(AValue, Text);
  } else
    EditingControl()->DataController()->ReadCellValue(Record, ItemIndex(), AValue);
}

void TgwCellEdit::GetEditValue(Variant& AValue) {
  if (!IsEditing())
    AValue = Unassigned();
  else if (RecordTotal() > 0)
    EditingControl()->DataController()->EditingValueOf(ItemIndex(), EditValueSource(), AValue);
  else
    AValue = Null();
}

void TgwCellEdit::SetValue(const Variant& AValue) {
  const Integer Record = FocusedRecord();
  if (Record >= 0) EditingControl()->DataController()->WriteCellValue(Record, ItemIndex(), AValue);
}

void TgwCellEdit::SetRecordValue(Integer ARecordIndex, const Variant& AValue) {
  const Integer Record = RecordAt(ARecordIndex);
  if (Record >= 0) EditingControl()->DataController()->WriteCellValue(Record, ItemIndex(), AValue);
}

bool TgwCellEdit::HasDisplayTextHandler() const {
  return FRowProperties && FRowProperties->OnGetDisplayText().Assigned();
}

void TgwCellEdit::DoGetDisplayText(Integer ARecordIndex, String& AText) {
  if (FRowProperties) FRowProperties->DoGetDisplayText(ARecordIndex, AText);
}

void TgwCellEdit::MeasureCell(TgwEditCellViewInfo* ACell) {
  FMeasuring = true;
  TryFinally(
      [&] {
        InitEditViewInfo(ACell);
        Variant Value;
        GetValue(Value);
        CalculateEditViewInfo(Value, ACell, {-1, -1});
      },
      [&] { FMeasuring = false; });
}

// --- Editor row properties ---------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomEditorRowProperties) {}

TgwCustomEditorRowProperties::TgwCustomEditorRowProperties(TgwCustomRow* ARow)
    : TgwCaptionRowProperties(ARow) {
  MakeContainer();
}

TgwCustomEditorRowProperties::TgwCustomEditorRowProperties(TCollection* ACollection)
    : TgwCaptionRowProperties(ACollection) {
  MakeContainer();
}

TgwCustomEditorRowProperties::~TgwCustomEditorRowProperties() = default;

void TgwCustomEditorRowProperties::MakeContainer() {
  FEditContainer.Reset(GetEditContainerClass().Create(Row(), this));
}

TgwCellEditClass TgwCustomEditorRowProperties::GetEditContainerClass() const {
  return ClassOf<TgwCellEdit>();
}

void TgwCustomEditorRowProperties::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwCustomEditorRowProperties*>(Source))
    FEditContainer->Assign(Other->EditContainer());
  TgwCaptionRowProperties::Assign(Source);
}

String TgwCustomEditorRowProperties::EditPropertiesClassName() const {
  return FEditContainer->PropertiesClassName();
}

void TgwCustomEditorRowProperties::SetEditPropertiesClassName(const String& Value) {
  FEditContainer->SetPropertiesClassName(Value);
}

TgwCustomEditProperties* TgwCustomEditorRowProperties::EditProperties() const {
  return FEditContainer->Properties();
}

void TgwCustomEditorRowProperties::SetEditProperties(TgwCustomEditProperties* Value) {
  FEditContainer->SetProperties(Value);
}

TgwEditRepositoryItem* TgwCustomEditorRowProperties::RepositoryItem() const {
  return FEditContainer->RepositoryItem();
}

void TgwCustomEditorRowProperties::SetRepositoryItem(TgwEditRepositoryItem* Value) {
  FEditContainer->SetRepositoryItem(Value);
}

TgwItemDataBinding* TgwCustomEditorRowProperties::DataBinding() const {
  return static_cast<TgwItemDataBinding*>(FEditContainer->DataBinding());
}

void TgwCustomEditorRowProperties::SetDataBinding(TgwItemDataBinding* Value) {
  FEditContainer->DataBinding()->Assign(Value);
}

TgwEditorRowPropertiesOptions* TgwCustomEditorRowProperties::Options() const {
  return static_cast<TgwEditorRowPropertiesOptions*>(FEditContainer->Options());
}

void TgwCustomEditorRowProperties::SetOptions(TgwEditorRowPropertiesOptions* Value) {
  FEditContainer->Options()->Assign(Value);
}

Variant TgwCustomEditorRowProperties::Value() const {
  Variant Result;
  FEditContainer->GetValue(Result);
  return Result;
}

void TgwCustomEditorRowProperties::SetValue(const Variant& Value) {
  TgwEditingControl* Control = FEditContainer->EditingControl();
  if (!Control || Control->DataController()->VisibleRowTotal() == 0) return;
  TgwCustomDataController* Data = Control->DataController();
  if (Data->GetFocusedRowIndex() < 0) return;
  if (Data->IsEditingRecord())
    Data->PutEditingValue(FEditContainer->ItemIndex(), Value, TgwEditValueSource::Value);
  else
    Data->WriteCellValue(Data->GetFocusedRecordIndex(), FEditContainer->ItemIndex(), Value);
}

TgwVerticalGridGetEditPropertiesEvent TgwCustomEditorRowProperties::OnGetEditProperties() const {
  return FEditContainer->OnGetEditProperties();
}

void TgwCustomEditorRowProperties::SetOnGetEditProperties(
    const TgwVerticalGridGetEditPropertiesEvent& Value) {
  FEditContainer->SetOnGetEditProperties(Value);
}

TgwVerticalGridGetEditPropertiesEvent TgwCustomEditorRowProperties::OnGetEditingProperties() const {
  return FEditContainer->OnGetEditingProperties();
}

void TgwCustomEditorRowProperties::SetOnGetEditingProperties(
    const TgwVerticalGridGetEditPropertiesEvent& Value) {
  FEditContainer->SetOnGetEditingProperties(Value);
}

void TgwCustomEditorRowProperties::DoGetDisplayText(Integer ARecordIndex, String& AText) {
  if (FOnGetDisplayText.Assigned()) FOnGetDisplayText(this, ARecordIndex, AText);
}

GW_DEFINE_CLASS(TgwEditorRowProperties) {
  using T = TgwEditorRowProperties;
  gwPublishEditorCell(Class);
  Class.Property("Value", &T::Value, &T::SetValue);
}

void TgwEditorRowProperties::Assign(TPersistent* Source) {
  TgwCustomEditorRowProperties::Assign(Source);
  auto* Other = dynamic_cast<TgwCustomEditorRowProperties*>(Source);
  TgwCustomVerticalGrid* Grid = Row() ? Row()->Grid() : nullptr;
  if (Other && !dynamic_cast<TgwVirtualVerticalGrid*>(Grid)) SetValue(Other->Value());
}

// --- Multi-editor cells ----------------------------------------------------------------

GW_DEFINE_CLASS(TgwCollectionItemEditorRowProperties) {
  using T = TgwCollectionItemEditorRowProperties;
  Class.Property("Width", &T::Width, &T::SetWidth).Default(50);
}

namespace {
TgwMultiEditorRowProperties* MultiPropertiesOf(TCollection* ACollection) {
  auto* Editors = As<TgwEditorPropertiesCollection>(ACollection);
  return Editors->Row() ? dynamic_cast<TgwMultiEditorRowProperties*>(Editors->Row()->Properties())
                        : nullptr;
}
} // namespace

TgwCollectionItemEditorRowProperties::TgwCollectionItemEditorRowProperties(TCollection* ACollection)
    : TgwCustomEditorRowProperties(ACollection) {
  TgwMultiEditorRowProperties* Multi = MultiPropertiesOf(ACollection);
  if (Multi) Multi->Lock();
  TryFinally(
      [&] {
        if (Row() && Row()->Grid()) EditContainer()->SetEditingControl(Row()->Grid());
      },
      [&] {
        if (Multi) Multi->Unlock();
      });
}

void TgwCollectionItemEditorRowProperties::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwCollectionItemEditorRowProperties*>(Source))
    FWidth = Other->FWidth;
  TgwCustomEditorRowProperties::Assign(Source);
}

void TgwCollectionItemEditorRowProperties::SetWidth(Integer Value) {
  Value = std::max(Value, 20);
  if (FWidth == Value) return;
  FWidth = Value;
  Changed();
}

GW_DEFINE_CLASS(TgwEditorRowItemProperties) {
  using T = TgwEditorRowItemProperties;
  gwPublishEditorCell(Class);
  Class.Property("Value", &T::Value, &T::SetValue);
}

void TgwEditorRowItemProperties::Assign(TPersistent* Source) {
  TgwCollectionItemEditorRowProperties::Assign(Source);
  if (auto* Other = dynamic_cast<TgwCustomEditorRowProperties*>(Source)) SetValue(Other->Value());
}

GW_DEFINE_CLASS(TgwEditorPropertiesCollection) {}

TgwEditorPropertiesCollection::TgwEditorPropertiesCollection(TgwCustomRow* ARow)
    : TgwEditorPropertiesCollection(ARow, ClassOf<TgwEditorRowItemProperties>()) {}

TgwEditorPropertiesCollection::TgwEditorPropertiesCollection(
    TgwCustomRow* ARow, TClassOf<TgwCollectionItemEditorRowProperties> AItemClass)
    : TCollection(AItemClass.Class()), FRow(ARow) {}

TPersistent* TgwEditorPropertiesCollection::GetOwner() const {
  return FRow ? FRow->Properties() : nullptr;
}

String TgwEditorPropertiesCollection::GetNamePath() const {
  if (!FRow) return "Editors";
  return (FRow->Name().empty() ? FRow->GetNamePath() : FRow->Name()) + ".Editors";
}

TgwCollectionItemEditorRowProperties* TgwEditorPropertiesCollection::Editor(Integer AIndex) const {
  return static_cast<TgwCollectionItemEditorRowProperties*>(Items(AIndex));
}

TgwCollectionItemEditorRowProperties* TgwEditorPropertiesCollection::AddEditor() {
  return static_cast<TgwCollectionItemEditorRowProperties*>(Add());
}

void TgwEditorPropertiesCollection::Update(TCollectionItem*) {
  for (Integer I = 0; I < Count(); ++I)
    Editor(I)->EditContainer()->SetCellNumber(I);
  if (!FRow) return;
  TgwCustomVerticalGrid* Grid = FRow->Grid();
  auto* Multi = dynamic_cast<TgwMultiEditorRowProperties*>(FRow->Properties());
  if (Multi && Multi->IsLocked()) return;
  if (Grid && Grid->FocusedRow() == FRow && !Grid->ComponentState().Contains(csLoading))
    Grid->FocusRow(FRow);
  FRow->Changed(false);
}

GW_DEFINE_CLASS(TgwMultiEditorRowProperties) {
  using T = TgwMultiEditorRowProperties;
  Class.Property("Editors", &T::Editors, &T::SetEditors);
  Class.Property("Fixed", &T::Fixed, &T::SetFixed).Default(false);
  Class
      .Property("SeparatorAlignmentVert", &T::SeparatorAlignmentVert, &T::SetSeparatorAlignmentVert)
      .Default(vaTop);
  Class.Property("SeparatorKind", &T::SeparatorKind, &T::SetSeparatorKind).Default(skVertLine);
  Class.Property("SeparatorString", &T::SeparatorString, &T::SetSeparatorString);
}

TgwMultiEditorRowProperties::TgwMultiEditorRowProperties(TgwCustomRow* ARow)
    : TgwMultiEditorRowProperties(ARow, std::make_unique<TgwEditorPropertiesCollection>(ARow)) {}

TgwMultiEditorRowProperties::TgwMultiEditorRowProperties(
    TgwCustomRow* ARow, std::unique_ptr<TgwEditorPropertiesCollection> AEditors)
    : TgwCustomRowProperties(ARow), FEditors(std::move(AEditors)) {}

TgwMultiEditorRowProperties::~TgwMultiEditorRowProperties() {
  // The cells' changes reach no row while they go.
  Lock();
  FEditors.reset();
}

void TgwMultiEditorRowProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwMultiEditorRowProperties*>(Source);
  if (!Other) return TgwCustomRowProperties::Assign(Source);
  FSeparatorAlignmentVert = Other->FSeparatorAlignmentVert;
  FSeparatorKind = Other->FSeparatorKind;
  FSeparatorString = Other->FSeparatorString;
  FFixed = Other->FFixed;
  FEditors->Assign(Other->FEditors.get());
}

void TgwMultiEditorRowProperties::SetEditors(TgwEditorPropertiesCollection* Value) {
  FEditors->Assign(Value);
}

void TgwMultiEditorRowProperties::SetFixed(bool Value) {
  if (FFixed == Value) return;
  FFixed = Value;
  Changed();
}

void TgwMultiEditorRowProperties::SetSeparatorAlignmentVert(TgwAlignmentVert Value) {
  if (FSeparatorAlignmentVert == Value) return;
  FSeparatorAlignmentVert = Value;
  Changed();
}

void TgwMultiEditorRowProperties::SetSeparatorKind(TSeparatorKind Value) {
  if (FSeparatorKind == Value) return;
  FSeparatorKind = Value;
  Changed();
}

void TgwMultiEditorRowProperties::SetSeparatorString(const String& Value) {
  if (FSeparatorString == Value) return;
  FSeparatorString = Value;
  Changed();
}

// --- Rows ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomRow) {}

TgwCustomRow::TgwCustomRow(TComponent* AOwner) : TComponent(AOwner) {}

TgwCustomRow::~TgwCustomRow() {
  BeginDestruction();
  FRowViewInfo.reset();
  FStyles.reset();
  FProperties.reset();
  FOptions.reset();
}

void TgwCustomRow::SetRowViewInfo(TObject* Value) {
  if (Value != FRowViewInfo.get()) FRowViewInfo.reset(Value);
}

void TgwCustomRow::CreateParts() {
  FStyles.reset(GetStylesClass().Create(this));
  FProperties.reset(GetPropertiesClass().Create(this));
  FOptions.reset(GetOptionsClass().Create(this));
}

void TgwCustomRow::BeforeDestruction() {
  // A row that never had a grid has no grid step.
  if (FGrid)
    FGrid->RemoveRow(this);
  else
    Detach();
  TComponent::BeforeDestruction();
}

TgwCustomRowPropertiesClass TgwCustomRow::GetPropertiesClass() const {
  return ClassOf<TgwCaptionRowProperties>();
}

TgwRowOptionsClass TgwCustomRow::GetOptionsClass() const {
  return ClassOf<TgwRowOptions>();
}

// Made by the layout and painting units: the row styles.
TClassOf<TgwStyles> TgwCustomRow::GetStylesClass() const {
  if (InheritsFrom(TgwCategoryRow::StaticClass())) return ClassOf<TgwCategoryRowStyles>();
  return ClassOf<TgwEditorRowStyles>();
}

void TgwCustomRow::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomRow*>(Source);
  if (!Other) return TComponent::Assign(Source);
  SetHeight(Other->FHeight);
  SetVisible(Other->FVisible);
  SetExpanded(Other->FExpanded);
  FProperties->Assign(Other->FProperties.get());
  FStyles->Assign(Other->FStyles.get());
}

void TgwCustomRow::SetGrid(TgwCustomVerticalGrid* AGrid) {
  if (FGrid == AGrid) return;
  FGrid = AGrid;
  if (AGrid) FID = AGrid->Rows()->NextID();
}

void TgwCustomRow::BecomeRootOf(TgwCustomVerticalGrid* AGrid) {
  FGrid = AGrid;
  FID = -1;
}

void TgwCustomRow::SetGridOfSubtree(TgwCustomVerticalGrid* AGrid) {
  SetGrid(AGrid);
  for (TgwCustomRow* Child : FChildren)
    Child->SetGridOfSubtree(AGrid);
}

TgwCustomRow* TgwCustomRow::Parent() const {
  if (FGrid && FParent == FGrid->Root()) return nullptr;
  return FParent;
}

TgwCustomRow* TgwCustomRow::Children(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) gwRaiseRowIndexError();
  return FChildren[std::size_t(AIndex)];
}

Integer TgwCustomRow::IndexOfChild(const TgwCustomRow* ARow) const {
  const auto Found = std::find(FChildren.begin(), FChildren.end(), ARow);
  return Found == FChildren.end() ? -1 : Integer(Found - FChildren.begin());
}

bool TgwCustomRow::HasVisibleChildren() const {
  return std::any_of(FChildren.begin(), FChildren.end(),
                     [](const TgwCustomRow* Child) { return Child->Visible(); });
}

bool TgwCustomRow::IsParentOf(const TgwCustomRow* ARow) const {
  for (const TgwCustomRow* R = ARow ? ARow->FParent : nullptr; R; R = R->FParent)
    if (R == this) return true;
  return false;
}

TgwCustomRow* TgwCustomRow::LastVisibleDescendant() const {
  TgwCustomRow* Result = nullptr;
  for (auto It = FChildren.rbegin(); It != FChildren.rend(); ++It)
    if ((*It)->Visible()) {
      Result = *It;
      break;
    }
  if (Result && Result->Expanded())
    if (TgwCustomRow* Deeper = Result->LastVisibleDescendant()) return Deeper;
  return Result;
}

Integer TgwCustomRow::Level() const {
  Integer Result = 0;
  for (const TgwCustomRow* R = Parent(); R; R = R->Parent())
    ++Result;
  return Result;
}

void TgwCustomRow::RenumberChildren() {
  for (std::size_t I = 0; I < FChildren.size(); ++I)
    FChildren[I]->FIndex = Integer(I);
}

void TgwCustomRow::InsertChild(Integer AIndex, TgwCustomRow* ARow) {
  if (AIndex < 0 || AIndex > Count()) throw EListError(&SListIndexError, {AIndex});
  FChildren.insert(FChildren.begin() + AIndex, ARow);
  ARow->FParent = this;
  RenumberChildren();
  ARow->SetGridOfSubtree(FGrid);
  if (TgwVerticalGridRows* Rows = RowsOfRow(this)) Rows->MarkStale();
}

void TgwCustomRow::DeleteChild(Integer AIndex) {
  if (AIndex < 0 || AIndex >= Count()) gwRaiseRowIndexError();
  TgwCustomRow* Child = FChildren[std::size_t(AIndex)];
  FChildren.erase(FChildren.begin() + AIndex);
  Child->FParent = nullptr;
  Child->FIndex = -1;
  if (!FDestroyingChildren) RenumberChildren();
  if (TgwVerticalGridRows* Rows = RowsOfRow(this)) Rows->MarkStale();
}

void TgwCustomRow::RemoveChild(TgwCustomRow* ARow) {
  DeleteChild(IndexOfChild(ARow));
}

void TgwCustomRow::RemoveChildren() {
  FDestroyingChildren = true;
  TryFinally(
      [&] {
        while (!FChildren.empty())
          delete FChildren.back();
      },
      [&] { FDestroyingChildren = false; });
}

void TgwCustomRow::Detach() {
  if (FParent) FParent->RemoveChild(this);
  RemoveChildren();
}

void TgwCustomRow::SetIndex(Integer Value) {
  if (!FParent || Value < 0 || Value >= FParent->Count() || Value == FIndex) return;
  auto& Siblings = FParent->FChildren;
  Siblings.erase(Siblings.begin() + FIndex);
  Siblings.insert(Siblings.begin() + Value, this);
  FParent->RenumberChildren();
  if (TgwVerticalGridRows* Rows = RowsOfRow(this)) Rows->MarkStale();
  Changed(true);
}

void TgwCustomRow::SetParent(TgwCustomRow* ARow) {
  TgwCustomRow* Target = ARow ? ARow : FGrid ? FGrid->Root() : nullptr;
  // Under itself or a descendant the tree would become a cycle.
  if (!Target || Target == this || Target == FParent || IsParentOf(Target)) return;
  if (FParent) FParent->RemoveChild(this);
  Target->InsertChild(Target->Count(), this);
  Changed(true);
}

void TgwCustomRow::Expand(bool ARecursive) {
  if (!HasChildren()) {
    FExpanded = true;
    return;
  }
  gwInRowsUpdate(RowsOfRow(this), [&] {
    FExpanded = true;
    if (ARecursive)
      for (TgwCustomRow* Child : FChildren)
        Child->Expand(true);
  });
}

void TgwCustomRow::SetExpanded(bool Value) {
  if (FExpanded == Value) return;
  FExpanded = Value;
  Changed(HasChildren());
}

void TgwCustomRow::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed(true);
}

void TgwCustomRow::SetHeight(Integer Value) {
  Value = std::max(Value, -1);
  if (FHeight == Value) return;
  FHeight = Value;
  Changed(false);
}

void TgwCustomRow::SetStyles(TgwStyles* Value) {
  FStyles->Assign(Value);
  Changed(false);
}

void TgwCustomRow::SetName(const String& NewName) {
  TComponent::SetName(NewName);
  if (!IsLoading()) Changed(false);
}

void TgwCustomRow::Changed(bool ARebuildList) {
  if (TgwVerticalGridRows* Rows = RowsOfRow(this)) Rows->Changed(ARebuildList);
}

bool TgwCustomRow::CanFocus() const {
  return FOptions->Focusing();
}

Integer TgwCustomRow::EffectiveHeight() const {
  return std::max(FHeight, GetDefaultHeight());
}

TFont* TgwCustomRow::ContentFont() const {
  return FGrid ? FGrid->Font() : nullptr;
}

Integer TgwCustomRow::RowDefaultHeight() const {
  TgwCanvas* Screen = gwScreenCanvas();
  if (TFont* Font = ContentFont()) Screen->AssignFont(Font);
  const Integer RowHeight = FGrid ? FGrid->OptionsView()->RowHeight() : -1;
  return std::max(Screen->MeasureTextHeight("Qq") + 2, RowHeight);
}

Integer TgwCustomRow::GetDefaultHeight() const {
  return RowDefaultHeight();
}

// --- Stored layout ---------------------------------------------------------------------

String TgwCustomRow::GetStoredObjectName() const {
  if (FGrid && FGrid->IsNewLoad() && !Name().empty()) return Name();
  return IntToStr(FID);
}

bool TgwCustomRow::GetStoredProperties(TStrings* AList) const {
  for (const char* Key : {"AParentID", "Index", "Visible", "Height", "Expanded"})
    AList->Add(Key);
  return true;
}

void TgwCustomRow::GetStoredPropertyValue(const String& AName, Variant& AValue) const {
  if (SameText(AName, "Visible"))
    AValue = FVisible;
  else if (SameText(AName, "Expanded"))
    AValue = FExpanded;
  else if (SameText(AName, "Height"))
    AValue = FHeight;
  else if (SameText(AName, "Index"))
    AValue = FIndex;
  else if (SameText(AName, "AParentID")) {
    if (FGrid && FGrid->IsNewLoad())
      AValue = FParent ? FParent->GetStoredObjectName() : String("-1");
    else
      AValue = FParent ? FParent->ID() : -1;
  } else
    AValue = Null();
}

void TgwCustomRow::SetStoredPropertyValue(const String& AName, const Variant& AValue) {
  const bool NewLoad = FGrid && FGrid->IsNewLoad();
  if (SameText(AName, "Visible"))
    SetVisible(AValue.AsBoolean());
  else if (SameText(AName, "Expanded"))
    SetExpanded(AValue.AsBoolean());
  else if (SameText(AName, "Height"))
    SetHeight(AValue.AsInteger());
  else if (SameText(AName, "Index")) {
    if (NewLoad)
      FPendingIndex = AValue.AsInteger();
    else
      SetIndex(AValue.AsInteger());
  } else if (SameText(AName, "AParentID")) {
    if (NewLoad)
      FPendingParentName = VarToStr(AValue);
    else if (FGrid) {
      TgwCustomRow* Found = FGrid->Rows()->FindByID(AValue.AsInteger());
      SetParent(Found == FGrid->Root() ? nullptr : Found);
    }
  }
}

// --- Streaming -----------------------------------------------------------------------

TComponent* TgwCustomRow::GetParentComponent() const {
  if (TgwCustomRow* P = Parent()) return P;
  return FGrid;
}

void TgwCustomRow::SetParentComponent(TComponent* Value) {
  if (FParent) FParent->RemoveChild(this);
  if (auto* Grid = dynamic_cast<TgwCustomVerticalGrid*>(Value))
    Grid->Rows()->Add(this);
  else if (auto* Row = dynamic_cast<TgwCustomRow*>(Value))
    Row->InsertChild(Row->Count(), this);
}

void TgwCustomRow::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TgwCustomRow* Child : std::vector(FChildren))
    if (Child->Owner() == Root) Proc(Child);
}

// --- Row kinds -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCategoryRow) {
  gwPublishRow(Class);
}

TgwCategoryRow::TgwCategoryRow(TComponent* AOwner) : TgwCustomRow(AOwner) {
  CreateParts();
}

TgwCaptionRowProperties* TgwCategoryRow::Properties() const {
  return static_cast<TgwCaptionRowProperties*>(TgwCustomRow::Properties());
}

Integer TgwCategoryRow::GetDefaultHeight() const {
  TgwCustomVerticalGrid* G = Grid();
  if (!G) return RowDefaultHeight();
  TgwCanvas* Screen = gwScreenCanvas();
  Screen->AssignFont(G->CategoryFont());
  const Integer Height =
      std::max(Screen->MeasureTextHeight("Qq") + 4, G->OptionsView()->RowHeight());
  // An explorer-bar group head holds its group button.
  auto* Layout = dynamic_cast<TgwvgCustomViewInfo*>(G->ViewInfo());
  if (!Layout || !Layout->CategoryExplorerStyle()) return Height;
  return std::max(Height, Integer(Layout->ExplorerButtonSize().cy) + 2);
}

bool TgwCategoryRow::GetStoredProperties(TStrings* AList) const {
  AList->Add("Caption");
  return TgwCustomRow::GetStoredProperties(AList);
}

void TgwCategoryRow::GetStoredPropertyValue(const String& AName, Variant& AValue) const {
  if (SameText(AName, "Caption"))
    AValue = Properties()->Caption();
  else
    TgwCustomRow::GetStoredPropertyValue(AName, AValue);
}

void TgwCategoryRow::SetStoredPropertyValue(const String& AName, const Variant& AValue) {
  if (SameText(AName, "Caption")) {
    const String Text = VarToStr(AValue);
    if (!Text.empty()) Properties()->SetCaption(Text);
  } else
    TgwCustomRow::SetStoredPropertyValue(AName, AValue);
}

GW_DEFINE_CLASS(TgwCustomEditorRow) {}

TgwCustomEditorRow::TgwCustomEditorRow(TComponent* AOwner) : TgwCustomRow(AOwner) {}

TgwCustomEditorRowProperties* TgwCustomEditorRow::Properties() const {
  return static_cast<TgwCustomEditorRowProperties*>(TgwCustomRow::Properties());
}

TgwCustomRowPropertiesClass TgwCustomEditorRow::GetPropertiesClass() const {
  return ClassOf<TgwCustomEditorRowProperties>();
}

bool TgwCustomEditorRow::CanFocus() const {
  return TgwCustomRow::CanFocus() && Properties()->Options()->Focusing();
}

Integer TgwCustomEditorRow::GetDefaultHeight() const {
  const Integer Default = RowDefaultHeight();
  if (!Grid()) return Default;
  return std::max(Default, Properties()->EditContainer()->GetDefaultEditHeight(ContentFont()) + 2);
}

TgwCellEdit* TgwCustomEditorRow::GetEditContainer(Integer AIndex) const {
  return AIndex == 0 ? Properties()->EditContainer() : nullptr;
}

void TgwCustomEditorRow::SetGrid(TgwCustomVerticalGrid* AGrid) {
  TgwCustomRow::SetGrid(AGrid);
  Properties()->EditContainer()->SetEditingControl(AGrid);
}

GW_DEFINE_CLASS(TgwEditorRow) {
  gwPublishRow(Class);
}

TgwEditorRow::TgwEditorRow(TComponent* AOwner) : TgwCustomEditorRow(AOwner) {
  CreateParts();
}

TgwEditorRowProperties* TgwEditorRow::Properties() const {
  return static_cast<TgwEditorRowProperties*>(TgwCustomRow::Properties());
}

TgwCustomRowPropertiesClass TgwEditorRow::GetPropertiesClass() const {
  return ClassOf<TgwEditorRowProperties>();
}

GW_DEFINE_CLASS(TgwCustomMultiEditorRow) {}

TgwCustomMultiEditorRow::TgwCustomMultiEditorRow(TComponent* AOwner) : TgwCustomRow(AOwner) {}

TgwMultiEditorRowProperties* TgwCustomMultiEditorRow::Properties() const {
  return static_cast<TgwMultiEditorRowProperties*>(TgwCustomRow::Properties());
}

TgwCustomRowPropertiesClass TgwCustomMultiEditorRow::GetPropertiesClass() const {
  return ClassOf<TgwMultiEditorRowProperties>();
}

bool TgwCustomMultiEditorRow::CanFocus() const {
  if (!TgwCustomRow::CanFocus()) return false;
  TgwEditorPropertiesCollection* Editors = Properties()->Editors();
  for (Integer I = 0; I < Editors->Count(); ++I)
    if (Editors->Editor(I)->Options()->Focusing()) return true;
  return false;
}

Integer TgwCustomMultiEditorRow::GetDefaultHeight() const {
  Integer Result = RowDefaultHeight();
  if (!Grid()) return Result;
  TgwEditorPropertiesCollection* Editors = Properties()->Editors();
  // An editor being deleted has let its container go already.
  for (Integer I = 0; I < Editors->Count(); ++I)
    if (TgwCellEdit* Cell = Editors->Editor(I)->EditContainer())
      Result = std::max(Result, Cell->GetDefaultEditHeight(ContentFont()) + 2);
  return Result;
}

TgwCellEdit* TgwCustomMultiEditorRow::GetEditContainer(Integer AIndex) const {
  TgwEditorPropertiesCollection* Editors = Properties()->Editors();
  return AIndex >= 0 && AIndex < Editors->Count() ? Editors->Editor(AIndex)->EditContainer()
                                                  : nullptr;
}

Integer TgwCustomMultiEditorRow::GetEditContainerCount() const {
  return Properties()->Editors()->Count();
}

void TgwCustomMultiEditorRow::SetGrid(TgwCustomVerticalGrid* AGrid) {
  TgwCustomRow::SetGrid(AGrid);
  for (Integer I = 0; I < GetEditContainerCount(); ++I)
    GetEditContainer(I)->SetEditingControl(AGrid);
}

GW_DEFINE_CLASS(TgwMultiEditorRow) {
  gwPublishRow(Class);
}

TgwMultiEditorRow::TgwMultiEditorRow(TComponent* AOwner) : TgwCustomMultiEditorRow(AOwner) {
  CreateParts();
}

// --- The rows collection ---------------------------------------------------------------

TgwCustomRow* TgwVerticalGridRows::Root() const {
  return FGrid->Root();
}

void TgwVerticalGridRows::Rebuild() {
  FList.clear();
  if (TgwCustomRow* R = Root()) {
    // Depth first: a row, its children, then its next sibling.
    std::vector<TgwCustomRow*> Pending(R->FChildren.rbegin(), R->FChildren.rend());
    while (!Pending.empty()) {
      TgwCustomRow* Row = Pending.back();
      Pending.pop_back();
      FList.push_back(Row);
      Pending.insert(Pending.end(), Row->FChildren.rbegin(), Row->FChildren.rend());
    }
  }
  FStale = false;
}

Integer TgwVerticalGridRows::Count() {
  if (FStale) Rebuild();
  return Integer(FList.size());
}

TgwCustomRow* TgwVerticalGridRows::Items(Integer AIndex) {
  if (AIndex < 0 || AIndex >= Count()) gwRaiseRowIndexError();
  return FList[std::size_t(AIndex)];
}

Integer TgwVerticalGridRows::IndexOf(const TgwCustomRow* ARow) {
  Count();
  const auto Found = std::find(FList.begin(), FList.end(), ARow);
  return Found == FList.end() ? -1 : Integer(Found - FList.begin());
}

void TgwVerticalGridRows::Add(TgwCustomRow* ARow) {
  AddChild(Root(), ARow);
}

void TgwVerticalGridRows::AddChild(TgwCustomRow* AParent, TgwCustomRow* ARow) {
  TgwCustomRow* Parent = AParent ? AParent : Root();
  Parent->InsertChild(Parent->Count(), ARow);
}

void TgwVerticalGridRows::Remove(TgwCustomRow*) {
  FStale = true;
}

TgwCustomRow* TgwVerticalGridRows::FindByID(Integer AID) {
  if (AID == -1) return Root();
  for (Integer I = 0; I < Count(); ++I)
    if (FList[std::size_t(I)]->ID() == AID) return FList[std::size_t(I)];
  return nullptr;
}

void TgwVerticalGridRows::EndUpdate() {
  if (FLockCount > 0 && --FLockCount == 0) Changed(true);
}

void TgwVerticalGridRows::Changed(bool ARebuildList) {
  if (ARebuildList)
    Rebuild();
  else
    FStale = true;
  if (IsLocked() || FGrid->ComponentState().Contains(csDestroying)) return;
  FGrid->RowChanged();
  TgwvgOptionsView* View = FGrid->OptionsView();
  if (View) View->SetRowHeaderWidth(View->RowHeaderWidth());
}

void TgwVerticalGridRows::Clear() {
  gwInRowsUpdate(this, [&] {
    FGrid->FocusRow(nullptr);
    if (TgwCustomRow* R = Root()) R->RemoveChildren();
  });
}

void TgwVerticalGridRows::RestoreDefaults() {
  for (Integer I = 0; I < Count(); ++I) {
    FList[std::size_t(I)]->SetHeight(-1);
    FList[std::size_t(I)]->Options()->RestoreDefaults();
  }
}

void TgwVerticalGridRows::AssignRows(TgwVerticalGridRows* ASource) {
  if (!ASource) throw EgwVerticalGridError(gwLoadLocalizedString(&sgwvgInvalidRowsSource));
  gwInRowsUpdate(this, [&] {
    Clear();
    for (TgwCustomRow* Top : std::vector(ASource->Root()->FChildren))
      CopySubtree(Top, nullptr);
  });
}

void TgwVerticalGridRows::CopySubtree(TgwCustomRow* ASource, TgwCustomRow* AParent) {
  TgwCustomRow* Row = FGrid->AddChildRow(AParent, ASource->ClassType());
  Row->FID = ASource->ID();
  // Later rows never take a copied ID.
  FNextID = std::max(FNextID, ASource->ID() + 1);
  Row->Assign(ASource);
  for (TgwCustomRow* Child : std::vector(ASource->FChildren))
    CopySubtree(Child, Row);
}
