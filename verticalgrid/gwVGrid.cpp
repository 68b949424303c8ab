#include "verticalgrid/gwVGrid.h"

#include <algorithm>
#include <utility>

#include "core/gwClasses.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "data/gwDataController.h"
#include "data/gwDataFilter.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "editors/gwNavigator.h"
#include "filtercontrol/gwFilterControlDialog.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/ControlMessages.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/ImageLists.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Painting.h"
#include "verticalgrid/gwInplaceViewInfo.h"
#include "verticalgrid/gwVGridCalcHelpers.h"
#include "verticalgrid/gwVGridController.h"
#include "verticalgrid/gwVGridCustomize.h"
#include "verticalgrid/gwVGridPainter.h"
#include "verticalgrid/gwVGridScroller.h"
#include "verticalgrid/gwVGridStrs.h"
#include "verticalgrid/gwVGridViewInfo.h"

// --- Made by the layout and painting units ---------------------------------------------

TClassOf<TgwCustomControlViewInfo> TgwVirtualVerticalGrid::GetViewInfoClass() const {
  switch (FLayoutStyle) {
  case lsBandsView:
    return ClassOf<TgwBandsViewInfo>();
  case lsMultiRecordView:
    return ClassOf<TgwMultiRecordViewInfo>();
  default:
    return ClassOf<TgwInspectorViewInfo>();
  }
}

TClassOf<TgwvgCustomScrollStrategy> TgwCustomVerticalGrid::GetScrollStrategyClass() const {
  return ClassOf<TgwvgSingleRecordScrollStrategy>();
}

TClassOf<TgwvgCustomScrollStrategy> TgwVirtualVerticalGrid::GetScrollStrategyClass() const {
  switch (FLayoutStyle) {
  case lsBandsView:
    return ClassOf<TgwvgBandsScrollStrategy>();
  case lsMultiRecordView:
    return ClassOf<TgwvgMultiRecordsScrollStrategy>();
  default:
    return ClassOf<TgwvgSingleRecordScrollStrategy>();
  }
}

TgwDragControlObjectClass TgwCustomVerticalGrid::DragControlObjectClass() const {
  return &gwDragControlObjectOf<TgwvgRowDragObject>;
}

TgwCustomHitTestControllerClass TgwCustomVerticalGrid::GetHitTestControllerClass() const {
  return ClassOf<TgwvgHitTest>();
}

TgwDragImageHelperClass TgwCustomVerticalGrid::GetDragImageHelperClass() const {
  return ClassOf<TgwvgDragImageHelper>();
}

void TgwCustomVerticalGrid::LookAndFeelModified(TgwLookAndFeel* ALookAndFeel,
                                                TgwLookAndFeelValues AValues) {
  TWeakRef<TgwCustomVerticalGrid> Self(this);
  // Scrolled back as after a layout-style change.
  if (AValues.Contains(lfvSkinName) && ViewInfo()) {
    RecreateViewInfo();
    if (auto* VgController = dynamic_cast<TgwvgController*>(Controller()))
      VgController->ResetScrolling();
  }
  TgwExtEditingControl::LookAndFeelModified(ALookAndFeel, AValues);
  if (Self && OptionsView()->CellAutoHeight()) LayoutChanged();
}

TgwCustomRowHeaderInfo* TgwCustomVerticalGrid::DragRowHeaderInfo() const {
  auto* VgController = dynamic_cast<TgwvgController*>(Controller());
  TgwCustomRow* Row = VgController ? VgController->DragRow() : nullptr;
  auto* VI = dynamic_cast<TgwvgCustomViewInfo*>(ViewInfo());
  TgwCustomRowViewInfo* Info = Row && VI ? VI->FindRowViewInfo(Row) : nullptr;
  if (!Info || gwRectHasNoArea(Info->HeaderInfo()->HeaderRect())) return nullptr;
  return Info->HeaderInfo();
}

bool TgwCustomVerticalGrid::ShowsDragImage() {
  return DragRowHeaderInfo() != nullptr;
}

void TgwCustomVerticalGrid::GetDragImageBounds(TRect& ARect) const {
  TgwCustomRowHeaderInfo* Header = DragRowHeaderInfo();
  ARect = Header ? Header->HeaderRect() : TRect{};
}

void TgwCustomVerticalGrid::DrawDragImage(TBitmap*, TgwCanvas* ACanvas) {
  TgwCustomRowHeaderInfo* Header = DragRowHeaderInfo();
  auto* Painter = dynamic_cast<TgwvgPainter*>(ViewInfo()->Painter());
  if (Header && Painter) Painter->DrawHeaderOn(ACanvas, Header);
}

TgwCustomControlControllerClass TgwVirtualVerticalGrid::GetControllerClass() const {
  return ClassOf<TgwvgMultiRecordsController>();
}

TClassOf<TgwCustomControlPainter> TgwCustomVerticalGrid::GetPainterClass() const {
  if (OptionsView() && OptionsView()->PaintStyle() == psClassic)
    return ClassOf<TgwStyle3DPainter>();
  return ClassOf<TgwvgPainter>();
}

TClassOf<TgwCustomControlStyles> TgwCustomVerticalGrid::GetControlStylesClass() const {
  return ClassOf<TgwVerticalGridStyles>();
}

TgwvgPaintStyleCalcHelperClass TgwCustomVerticalGrid::GetCalcHelperClass() const {
  return gwvgCalcHelperClassFor(const_cast<TgwCustomVerticalGrid*>(this));
}

// --- The grid --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomVerticalGrid) {
  using T = TgwCustomVerticalGrid;
  Class.Message(CM_FONTCHANGED, &T::CMFontChanged);
}

TgwCustomVerticalGrid::TgwCustomVerticalGrid(TComponent* AOwner)
    : TgwExtEditingControl(AOwner), FCategoryFont(std::make_unique<TFont>()),
      FImagesLink(std::make_unique<TChangeLink>()) {
  FImagesLink->SetOnChange(TNotifyEvent(this, &TgwCustomVerticalGrid::ImagesChanged));
  FCategoryFont->Assign(Font());
  FCategoryFont->SetStyle(Font()->Style() + TFontStyles{fsBold});
  FCategoryFont->SetOnChange(TNotifyEvent(this, &TgwCustomVerticalGrid::CategoryFontChanged));
  SetBounds(Left(), Top(), 200, 150);
}

TgwCustomVerticalGrid::~TgwCustomVerticalGrid() {
  BeginDestruction();
  SetImages(nullptr);
  FCategoryFont->SetOnChange(nullptr);
}

void TgwCustomVerticalGrid::CreateSubObjects() {
  FRows = std::make_unique<TgwVerticalGridRows>(this);
  FRoot = std::make_unique<TgwCategoryRow>(nullptr);
  FRoot->BecomeRootOf(this);
  FCustomizing.reset(GetCustomizingClass().Create(this));
  TgwExtEditingControl::CreateSubObjects();
  DataLayoutChanged();
}

void TgwCustomVerticalGrid::DestroySubObjects() {
  // The form goes first; the root frees every row; the rows collection
  // goes after it. The rows leave a grid that is going: nothing is focused
  // or laid out for them.
  FCustomizing.reset();
  FFreeingRows = true;
  FRoot.reset();
  FRows.reset();
  TgwExtEditingControl::DestroySubObjects();
}

void TgwCustomVerticalGrid::DataLayoutChanged() {
  DataController()->UpdateItemIndexes();
  if (Controller()) Controller()->SetFocusedItem(nullptr);
}

TgwControlOptionsBehaviorClass TgwCustomVerticalGrid::GetOptionsBehaviorClass() const {
  return ClassOf<TgwvgOptionsBehavior>();
}

TgwControlOptionsViewClass TgwCustomVerticalGrid::GetOptionsViewClass() const {
  return ClassOf<TgwvgOptionsView>();
}

TgwCustomControlControllerClass TgwCustomVerticalGrid::GetControllerClass() const {
  return ClassOf<TgwvgController>();
}

TgwCustomCellNavigatorClass TgwCustomVerticalGrid::GetNavigatorClass() const {
  return ClassOf<TgwvgCellNavigator>();
}

TgwvgOptionsBehavior* TgwCustomVerticalGrid::OptionsBehavior() const {
  return static_cast<TgwvgOptionsBehavior*>(TgwExtEditingControl::OptionsBehavior());
}

TgwvgOptionsView* TgwCustomVerticalGrid::OptionsView() const {
  return static_cast<TgwvgOptionsView*>(TgwExtEditingControl::OptionsView());
}

TgwCustomItemDataBindingClass TgwCustomVerticalGrid::GetItemDataBindingClass() const {
  return ClassOf<TgwItemDataBinding>();
}

bool TgwCustomVerticalGrid::CanBandSizing() const {
  return OptionsBehavior()->BandSizing() && !OptionsView()->AutoScaleBands();
}

bool TgwCustomVerticalGrid::IsCellAutoHeight() const {
  return OptionsView()->CellAutoHeight();
}

void TgwCustomVerticalGrid::CheckRowHeaderWidth(Integer& AWidth) const {
  auto* Layout = dynamic_cast<TgwvgCustomViewInfo*>(ViewInfo());
  if (!Layout) return;
  AWidth = std::max(AWidth, Layout->IndentRoom());
  // A layout without a client yet leaves the values no room to keep.
  if (!ComponentState().Contains(csLoading) && !gwRectHasNoArea(Layout->ClipRect()))
    Layout->CheckHeaderWidth(AWidth, std::max(OptionsView()->ValueMinWidth(), 4));
}

// --- Rows ------------------------------------------------------------------------------

void TgwCustomVerticalGrid::CheckRowClass(TgwCustomRowClass ARowClass) const {
  const TClass Class = ARowClass.Class();
  const bool Accepted = Class && (Class->InheritsFrom(GetEditorRowClass()) ||
                                  Class->InheritsFrom(ClassOf<TgwCategoryRow>()) ||
                                  Class->InheritsFrom(GetMultiEditorRowClass()));
  if (!Accepted) throw EgwVerticalGridError(gwLoadLocalizedString(&sgwvgCantCreateRow));
}

TgwCustomRowClass TgwCustomVerticalGrid::GetEditorRowClass() const {
  return ClassOf<TgwEditorRow>();
}

TgwCustomRowClass TgwCustomVerticalGrid::GetMultiEditorRowClass() const {
  return ClassOf<TgwMultiEditorRow>();
}

TgwCustomRow* TgwCustomVerticalGrid::AddRow(TgwCustomRowClass ARowClass) {
  return AddChildRow(nullptr, ARowClass);
}

TgwCustomRow* TgwCustomVerticalGrid::AddChildRow(TgwCustomRow* AParent,
                                                 TgwCustomRowClass ARowClass) {
  CheckRowClass(ARowClass);
  TgwCustomRow* Row = ARowClass.Create(Owner());
  FRows->AddChild(AParent, Row);
  LayoutChanged();
  return Row;
}

void TgwCustomVerticalGrid::RemoveRow(TgwCustomRow* ARow) {
  if (IsTearingDown() || !FRows || FFreeingRows) {
    ARow->Detach();
    return;
  }
  BeginUpdate();
  TryFinally(
      [&] {
        if (FocusedRow() == ARow) {
          Controller()->ClearHitState();
          Controller()->SetFocusedItem(nullptr);
        }
        FRows->Remove(ARow);
        ARow->Detach();
      },
      [&] { EndUpdate(); });
}

void TgwCustomVerticalGrid::RemoveContainer(TgwCustomInplaceEditContainer* AItem) {
  // The incremental search must not read a container that goes.
  if (OptionsBehavior() && OptionsBehavior()->IncSearchItem() == AItem)
    OptionsBehavior()->SetIncSearchItem(nullptr);
  TgwExtEditingControl::RemoveContainer(AItem);
}

TgwCustomRow* TgwCustomVerticalGrid::FirstRow() const {
  return HasRows() ? FRoot->Children(0) : nullptr;
}

bool TgwCustomVerticalGrid::IsRowVisible(const TgwCustomRow* ARow) const {
  if (!ARow || !ARow->Visible()) return false;
  for (const TgwCustomRow* P = ARow->Parent(); P; P = P->Parent())
    if (!P->Visible() || !P->Expanded()) return false;
  return true;
}

TgwCustomRow* TgwCustomVerticalGrid::FirstVisibleRow() const {
  FRows->Count();
  for (Integer I = 0; FRoot && I < FRoot->Count(); ++I)
    if (FRoot->Children(I)->Visible()) return FRoot->Children(I);
  return nullptr;
}

TgwCustomRow* TgwCustomVerticalGrid::LastVisibleRow() const {
  for (Integer I = FRows->Count() - 1; I >= 0; --I)
    if (IsRowVisible(FRows->Items(I))) return FRows->Items(I);
  return nullptr;
}

TgwCustomRow* TgwCustomVerticalGrid::NextVisibleRow(TgwCustomRow* ARow) const {
  if (!ARow) return FirstVisibleRow();
  const Integer Index = FRows->IndexOf(ARow);
  if (Index < 0) return nullptr;
  for (Integer I = Index + 1; I < FRows->Count(); ++I)
    if (IsRowVisible(FRows->Items(I))) return FRows->Items(I);
  return nullptr;
}

TgwCustomRow* TgwCustomVerticalGrid::PrevVisibleRow(TgwCustomRow* ARow) const {
  if (!ARow) return LastVisibleRow();
  for (Integer I = FRows->IndexOf(ARow) - 1; I >= 0; --I)
    if (IsRowVisible(FRows->Items(I))) return FRows->Items(I);
  return nullptr;
}

TgwCustomRow* TgwCustomVerticalGrid::FocusedRow() const {
  auto* VgController = dynamic_cast<TgwvgController*>(Controller());
  return VgController ? VgController->FocusedRow() : nullptr;
}

void TgwCustomVerticalGrid::FocusRow(TgwCustomRow* ARow) {
  if (auto* VgController = dynamic_cast<TgwvgController*>(Controller()))
    VgController->FocusRow(ARow);
}

void TgwCustomVerticalGrid::HideEditor() {
  Controller()->EditingController()->HideEdit(true);
}

void TgwCustomVerticalGrid::RowChanged() {
  if (IsLocked()) return;
  LayoutChanged();
  // The stored width follows the deepest level the rows now show.
  if (auto* Layout = dynamic_cast<TgwvgCustomViewInfo*>(ViewInfo()))
    OptionsView()->KeepRowHeaderRoom(Layout->IndentRoom());
}

void TgwCustomVerticalGrid::AssignRows(TgwCustomVerticalGrid* ASource) {
  if (ASource) FRows->AssignRows(ASource->Rows());
}

void TgwCustomVerticalGrid::RestoreDefaults() {
  BeginUpdate();
  TryFinally(
      [&] {
        OptionsBehavior()->RestoreDefaults();
        OptionsView()->RestoreDefaults();
        FRows->RestoreDefaults();
      },
      [&] { EndUpdate(); });
}

void TgwCustomVerticalGrid::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TgwExtEditingControl::GetChildren(Proc, Root);
  if (FRoot) FRoot->GetChildren(Proc, Root);
}

void TgwCustomVerticalGrid::SetName(const String& NewName) {
  const String OldName = Name();
  TgwExtEditingControl::SetName(NewName);
  if (NewName.empty() || SameText(NewName, OldName) || !FRows) return;
  gwRenameChildrenWithPrefix(this, Owner(), NewName, OldName, FRows->Count(),
                             [](TComponent* AParent, Integer AIndex) -> TComponent* {
                               return static_cast<TgwCustomVerticalGrid*>(AParent)->Rows()->Items(
                                   AIndex);
                             });
  if (!ComponentState().Contains(csLoading) && HasRows()) LayoutChanged();
}

void TgwCustomVerticalGrid::Loaded() {
  TgwExtEditingControl::Loaded();
  LayoutChanged();
}

// --- Looks -----------------------------------------------------------------------------

void TgwCustomVerticalGrid::SetImages(TCustomImageList* Value) {
  // The layout follows a new list even before the grid has a window, but
  // not while the grid is being freed.
  if (gwRelinkImageListField(Value, FImages, FImagesLink.get(), this) && !IsTearingDown())
    LayoutChanged();
}

void TgwCustomVerticalGrid::Notification(TComponent* AComponent, TOperation Operation) {
  TgwExtEditingControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) SetImages(nullptr);
}

void TgwCustomVerticalGrid::ImagesChanged(TObject*) {
  if (HandleAllocated()) LayoutChanged();
}

void TgwCustomVerticalGrid::CategoryFontChanged(TObject*) {
  LayoutChanged();
}

void TgwCustomVerticalGrid::CMFontChanged(TMessage& Message) {
  TWeakRef<TgwCustomVerticalGrid> Self(this);
  BeginUpdate();
  TryFinally(
      [&] {
        DispatchInherited(StaticClass(), Message);
        if (!Self) return;
        FCategoryFont->Assign(Font());
        FCategoryFont->SetStyle(Font()->Style() + TFontStyles{fsBold});
      },
      [&] {
        if (Self) ReleaseUpdateLock();
      });
  if (Self) LayoutChanged();
}

// --- Data and layout -------------------------------------------------------------------

TClassOf<TgwVerticalGridCustomizing> TgwCustomVerticalGrid::GetCustomizingClass() const {
  return ClassOf<TgwVerticalGridCustomizing>();
}

TCustomForm* TgwCustomVerticalGrid::CustomizationForm() const {
  return FCustomizing ? FCustomizing->Form() : nullptr;
}

void TgwCustomVerticalGrid::DoCustomizationRowsChanged() {
  if (FCustomizing) FCustomizing->Refresh();
}

void TgwCustomVerticalGrid::CalculateViewInfo() {
  if (ComponentState().Contains(csUpdating)) return;
  TgwExtEditingControl::CalculateViewInfo();
  if (FCustomizing) FCustomizing->Refresh();
  if (FOnLayoutChanged.Assigned()) FOnLayoutChanged(this);
}

bool TgwCustomVerticalGrid::MoveScrolledPixels() {
  if (FOnDrawBackground.Assigned() || FOnDrawRowHeader.Assigned() || FOnDrawValue.Assigned() ||
      OnCustomDrawEditCell().Assigned())
    return false;
  auto* Info = static_cast<TgwvgCustomViewInfo*>(ViewInfo());
  TRect Block;
  Integer DY = 0;
  if (!Info->FindMovedRowsBlock(Block, DY)) return false;
  // What waits to be painted was placed by the layout before.
  const TRect& Client = Info->ClientRect();
  RECT Pending{};
  if (GetUpdateRect(Handle(), &Pending, false) && gwRectsOverlap(Pending, Client)) return false;
  ShiftClientArea(0, DY, gwUniteRects(Block, gwShiftRect(Block, 0, -DY)));
  RepaintRect({Client.Left, Client.Top, Client.Right, Block.Top}, false);
  RepaintRect({Client.Left, Block.Bottom, Client.Right, Client.Bottom}, false);
  return true;
}

void TgwCustomVerticalGrid::UpdateControl(TgwUpdateControlInfo* AInfo) {
  auto* Data = dynamic_cast<TgwDataChangedInfo*>(AInfo);
  FChangedRecord =
      Data && (Data->Kind == dckValue || Data->Kind == dckRecord) ? Data->RecordIndex : -1;
  TWeakRef<TgwCustomVerticalGrid> Self(this);
  TryFinally([&] { TgwExtEditingControl::UpdateControl(AInfo); },
             [&] {
               if (Self) FChangedRecord = -1;
             });
}

bool TgwCustomVerticalGrid::CanRefreshRecordOnly(Integer ARecordIndex) const {
  TgwCustomDataController* Data = DataController();
  return ARecordIndex >= 0 && ViewInfo() && !ViewInfo()->NeedsCalculation() && !IsLocked() &&
         !Data->HasFilterRecordHandler() && !Data->HasIncrementalFilter() &&
         !Data->IsCriteriaFiltering() && Data->GetSortingItemCount() == 0;
}

// A record whose values changed repaints its own cells (the cells' editors
// and bindings stand: no field changed); anything else refreshes the cells
// and lays the grid out.
void TgwCustomVerticalGrid::HandleDataChanged() {
  if (UpdateLockCount() > 0) return;
  const Integer Record = std::exchange(FChangedRecord, -1);
  TWeakRef<TgwCustomVerticalGrid> Self(this);
  if (CanRefreshRecordOnly(Record))
    Controller()->UpdateRecord(Record);
  else {
    WithUpdateLockHeld([&] { TgwExtEditingControl::HandleDataChanged(); });
    if (Self) LayoutChanged();
  }
  if (Self) Controller()->MakeFocusedRecordVisible();
}

namespace {
TgwCustomEditorRowProperties* EditorPropertiesOf(TgwCustomInplaceEditContainer* AItem) {
  auto* Cell = dynamic_cast<TgwCellEdit*>(AItem);
  return Cell ? Cell->RowProperties() : nullptr;
}
} // namespace

void TgwCustomVerticalGrid::DoEdited(TgwCustomInplaceEditContainer* AItem) {
  if (FOnEdited.Assigned()) FOnEdited(this, EditorPropertiesOf(AItem));
}

bool TgwCustomVerticalGrid::DoEditing(TgwCustomInplaceEditContainer* AItem) {
  bool Allow = true;
  if (FOnEditing.Assigned()) FOnEditing(this, EditorPropertiesOf(AItem), Allow);
  return Allow;
}

void TgwCustomVerticalGrid::DoEditValueChanged(TgwCustomInplaceEditContainer* AItem) {
  if (FOnEditValueChanged.Assigned()) FOnEditValueChanged(this, EditorPropertiesOf(AItem));
}

bool TgwCustomVerticalGrid::DoDrawBackground(TgwCanvas* ACanvas, const TRect& R,
                                             const TgwViewParams& AViewParams) {
  bool Done = false;
  if (!FOnDrawBackground.Assigned()) return Done;
  const TgwPassGuard Guard(this);
  FOnDrawBackground(this, ACanvas, R, AViewParams, Done);
  Guard.Check();
  return Done;
}

bool TgwCustomVerticalGrid::DoDrawRowHeader(TgwCanvas* ACanvas, TgwvgPainter* APainter,
                                            TgwCustomRowHeaderInfo* AHeader) {
  bool Done = false;
  if (!FOnDrawRowHeader.Assigned()) return Done;
  const TgwPassGuard Guard(this);
  FOnDrawRowHeader(this, ACanvas, APainter, AHeader, Done);
  Guard.Check();
  return Done;
}

bool TgwCustomVerticalGrid::DoDrawValue(TgwCanvas* ACanvas, TgwvgPainter* APainter,
                                        TgwRowValueInfo* AValue) {
  bool Done = false;
  if (!FOnDrawValue.Assigned()) return Done;
  const TgwPassGuard Guard(this);
  FOnDrawValue(this, ACanvas, APainter, AValue, Done);
  Guard.Check();
  return Done;
}

void TgwCustomVerticalGrid::DoItemChanged(TgwCustomRow* AOldRow, Integer AOldCellIndex) {
  if (FOnItemChanged.Assigned()) FOnItemChanged(this, AOldRow, AOldCellIndex);
}

void TgwCustomVerticalGrid::DoCustomizationFormVisibleChanged() {
  if (FOnCustomizationFormVisibleChanged.Assigned()) FOnCustomizationFormVisibleChanged(this);
}

void TgwCustomVerticalGrid::DoLeftVisibleBandIndexChanged() {
  if (FOnLeftVisibleBandIndexChanged.Assigned()) FOnLeftVisibleBandIndexChanged(this);
}

void TgwCustomVerticalGrid::DoLeftVisibleRecordIndexChanged() {
  if (FOnLeftVisibleRecordIndexChanged.Assigned()) FOnLeftVisibleRecordIndexChanged(this);
}

void TgwCustomVerticalGrid::DoTopRowIndexChanged() {
  if (FOnTopRowIndexChanged.Assigned()) FOnTopRowIndexChanged(this);
}

// --- Stored layout ---------------------------------------------------------------------

bool TgwCustomVerticalGrid::GetStoredProperties(TStrings* AList) const {
  for (const char* Key : {"PaintStyle", "HeaderWidth", "ValueWidth", "NewLoad"})
    AList->Add(Key);
  return true;
}

void TgwCustomVerticalGrid::GetStoredPropertyValue(const String& AName, Variant& AValue) const {
  if (SameText(AName, "PaintStyle"))
    AValue = Integer(OptionsView()->PaintStyle());
  else if (SameText(AName, "HeaderWidth"))
    AValue = OptionsView()->RowHeaderWidth();
  else if (SameText(AName, "ValueWidth"))
    AValue = OptionsView()->ValueWidth();
  else if (SameText(AName, "NewLoad"))
    AValue = true;
  else
    AValue = Unassigned();
}

void TgwCustomVerticalGrid::SetStoredPropertyValue(const String& AName, const Variant& AValue) {
  if (SameText(AName, "PaintStyle")) {
    // A stored style this grid does not know is ignored.
    const Integer Style = AValue.AsInteger();
    if (Style == Integer(psdotNet) || Style == Integer(psClassic))
      OptionsView()->SetPaintStyle(TgwvgPaintStyle(Style));
  } else if (SameText(AName, "HeaderWidth"))
    OptionsView()->SetRowHeaderWidth(AValue.AsInteger());
  else if (SameText(AName, "ValueWidth"))
    OptionsView()->SetValueWidth(AValue.AsInteger());
  else if (SameText(AName, "NewLoad"))
    FNewLoad = AValue.AsBoolean();
}

TObject* TgwCustomVerticalGrid::CreateStoredChild(const String&, const String& AClassName) {
  if (!SameText(AClassName, TgwCategoryRow::StaticClass()->ClassName())) return nullptr;
  TgwCustomRow* Row = AddRow(ClassOf<TgwCategoryRow>());
  String Name;
  gwMakeUniqueComponentName(Owner(), this, Row, "Tgw", "RuntimeCreatedRow", Name);
  Row->SetName(Name);
  return Row;
}

void TgwCustomVerticalGrid::GetStoredChildren(TStringList* AList) {
  for (Integer I = 0; I < FRows->Count(); ++I) {
    TgwCustomRow* Row = FRows->Items(I);
    AList->AddObject(FNewLoad ? Row->GetStoredObjectName() : String(), Row);
  }
}

// --- The unbound grid ------------------------------------------------------------------

GW_DEFINE_CLASS(TgwVirtualVerticalGrid) {
  using T = TgwVirtualVerticalGrid;
  Class.Property("LayoutStyle", &T::LayoutStyle, &T::SetLayoutStyle).Default(lsSingleRecordView);
  Class.Property("Images", &T::Images, &T::SetImages);
  Class.Property("OptionsBehavior", &T::OptionsBehavior, &T::SetOptionsBehavior);
  Class.Property("OptionsData", &T::OptionsData, &T::SetOptionsData);
  Class.Property("OptionsView", &T::OptionsView, &T::SetOptionsView);
  Class.Property("OnCustomizationFormVisibleChanged", &T::OnCustomizationFormVisibleChanged,
                 &T::SetOnCustomizationFormVisibleChanged);
  Class.Property("OnDrawBackground", &T::OnDrawBackground, &T::SetOnDrawBackground);
  Class.Property("OnDrawRowHeader", &T::OnDrawRowHeader, &T::SetOnDrawRowHeader);
  Class.Property("OnDrawValue", &T::OnDrawValue, &T::SetOnDrawValue);
  Class.Property("OnEdited", &T::OnEdited, &T::SetOnEdited);
  Class.Property("OnEditing", &T::OnEditing, &T::SetOnEditing);
  Class.Property("OnEditValueChanged", &T::OnEditValueChanged, &T::SetOnEditValueChanged);
  Class.Property("OnFocusedRecordChanged", &T::OnFocusedRecordChanged,
                 &T::SetOnFocusedRecordChanged);
  Class.Property("OnItemChanged", &T::OnItemChanged, &T::SetOnItemChanged);
  Class.Property("OnLayoutChanged", &T::OnLayoutChanged, &T::SetOnLayoutChanged);
  Class.Property("OnLeftVisibleBandIndexChanged", &T::OnLeftVisibleBandIndexChanged,
                 &T::SetOnLeftVisibleBandIndexChanged);
  Class.Property("OnLeftVisibleRecordIndexChanged", &T::OnLeftVisibleRecordIndexChanged,
                 &T::SetOnLeftVisibleRecordIndexChanged);
  Class.Property("OnTopRowIndexChanged", &T::OnTopRowIndexChanged, &T::SetOnTopRowIndexChanged);
  Class.Property("OnFilterControlDialogShow", &T::OnFilterControlDialogShow,
                 &T::SetOnFilterControlDialogShow);
  Class.Implements<IgwNavigator>();
  Class.Implements<IgwFilterControl>();
}

TgwVirtualVerticalGrid::TgwVirtualVerticalGrid(TComponent* AOwner) : TgwCustomVerticalGrid(AOwner) {
  CreateSubObjects();
}

TgwVirtualVerticalGrid::TgwVirtualVerticalGrid(TComponent* AOwner, TLeaveSubObjects)
    : TgwCustomVerticalGrid(AOwner) {}

TgwVirtualVerticalGrid::~TgwVirtualVerticalGrid() {
  BeginDestruction();
}

void TgwVirtualVerticalGrid::CreateSubObjects() {
  FNavigatorNotifier = std::make_unique<TgwNavigatorControlNotifier>();
  TgwCustomVerticalGrid::CreateSubObjects();
}

void TgwVirtualVerticalGrid::DestroySubObjects() {
  TgwCustomVerticalGrid::DestroySubObjects();
  FNavigatorNotifier.reset();
}

void TgwVirtualVerticalGrid::UpdateControl(TgwUpdateControlInfo* AInfo) {
  if (IsTearingDown()) return;
  TgwCustomVerticalGrid::UpdateControl(AInfo);
  if (FNavigatorNotifier) FNavigatorNotifier->RefreshNavigators();
}

void TgwVirtualVerticalGrid::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwVirtualVerticalGrid*>(Source);
  if (!Other) return TgwCustomVerticalGrid::Assign(Source);
  BeginUpdate();
  TryFinally(
      [&] {
        SetLayoutStyle(Other->LayoutStyle());
        OptionsBehavior()->Assign(Other->OptionsBehavior());
        OptionsData()->Assign(Other->OptionsData());
        OptionsView()->Assign(Other->OptionsView());
        AssignRows(Other);
      },
      [&] { EndUpdate(); });
}

void TgwVirtualVerticalGrid::SetLayoutStyle(TgwvgLayoutStyle Value) {
  if (FLayoutStyle == Value) return;
  FLayoutStyle = Value;
  RecreateViewInfo();
  LayoutChanged();
  static_cast<TgwvgController*>(Controller())->ResetScrolling();
}

TgwvgMultiRecordsOptionsBehavior* TgwVirtualVerticalGrid::OptionsBehavior() const {
  return static_cast<TgwvgMultiRecordsOptionsBehavior*>(TgwCustomVerticalGrid::OptionsBehavior());
}

TgwvgMultiRecordsOptionsData* TgwVirtualVerticalGrid::OptionsData() const {
  return static_cast<TgwvgMultiRecordsOptionsData*>(TgwExtEditingControl::OptionsData());
}

TgwvgMultiRecordsOptionsView* TgwVirtualVerticalGrid::OptionsView() const {
  return static_cast<TgwvgMultiRecordsOptionsView*>(TgwCustomVerticalGrid::OptionsView());
}

bool TgwVirtualVerticalGrid::CanBandSizing() const {
  return OptionsBehavior()->BandSizing() &&
         (FLayoutStyle == lsMultiRecordView ||
          (FLayoutStyle == lsBandsView && !OptionsView()->AutoScaleBands()));
}

bool TgwVirtualVerticalGrid::IsCellAutoHeight() const {
  return FLayoutStyle != lsMultiRecordView && TgwCustomVerticalGrid::IsCellAutoHeight();
}

TgwControlOptionsBehaviorClass TgwVirtualVerticalGrid::GetOptionsBehaviorClass() const {
  return ClassOf<TgwvgMultiRecordsOptionsBehavior>();
}

TgwControlOptionsDataClass TgwVirtualVerticalGrid::GetOptionsDataClass() const {
  return ClassOf<TgwvgMultiRecordsOptionsData>();
}

TgwControlOptionsViewClass TgwVirtualVerticalGrid::GetOptionsViewClass() const {
  return ClassOf<TgwvgMultiRecordsOptionsView>();
}

void TgwVirtualVerticalGrid::DoFocusedRecordChanged(Integer APrevFocusedRecord,
                                                    Integer AFocusedRecord) {
  if (FOnFocusedRecordChanged.Assigned())
    FOnFocusedRecordChanged(this, APrevFocusedRecord, AFocusedRecord);
}

// --- The filter builder's items ----------------------------------------------------------

namespace {
// Asked on every call: the cells' options and editors may have changed.
bool IsFilterable(TgwCellEdit* ACell) {
  TgwCustomEditProperties* Properties = ACell->CurrentProperties();
  return ACell->Options()->Filtering() && Properties &&
         (Properties->ButtonCapabilityFlags() & gwFilteringCapability) != 0;
}

// Walks the filterable cells in order until AVisit answers True.
template <class V> void ForEachFilterable(TgwVerticalGridRows* ARows, V&& AVisit) {
  for (Integer I = 0; I < ARows->Count(); ++I) {
    TgwCustomRow* Row = ARows->Items(I);
    for (Integer J = 0; J < Row->GetEditContainerCount(); ++J) {
      TgwCellEdit* Cell = Row->GetEditContainer(J);
      if (Cell && IsFilterable(Cell) && AVisit(Cell)) return;
    }
  }
}
} // namespace

TgwCellEdit* TgwVirtualVerticalGrid::FilterItem(Integer AIndex) const {
  TgwCellEdit* Result = nullptr;
  Integer Number = 0;
  ForEachFilterable(Rows(), [&](TgwCellEdit* ACell) {
    if (Number++ != AIndex) return false;
    Result = ACell;
    return true;
  });
  return Result;
}

Integer TgwVirtualVerticalGrid::GetCount() {
  Integer Count = 0;
  ForEachFilterable(Rows(), [&](TgwCellEdit*) {
    ++Count;
    return false;
  });
  return Count;
}

void TgwVirtualVerticalGrid::GetCaption(Integer AIndex, String& ACaption) {
  TgwCellEdit* Cell = FilterItem(AIndex);
  ACaption = Cell ? Cell->RowProperties()->Caption() : String();
}

TgwFilterCriteria* TgwVirtualVerticalGrid::GetCriteria() {
  return DataController()->Filter();
}

TObject* TgwVirtualVerticalGrid::GetItemLink(Integer AIndex) {
  return FilterItem(AIndex);
}

Integer TgwVirtualVerticalGrid::GetItemLinkID(Integer AIndex) {
  TgwCellEdit* Cell = FilterItem(AIndex);
  return Cell ? Cell->ItemIndex() : -1;
}

void TgwVirtualVerticalGrid::GetItemLinkName(Integer, String& AName) {
  AName.clear();
}

void TgwVirtualVerticalGrid::GetFieldName(Integer AIndex, String& AName) {
  TgwCellEdit* Cell = FilterItem(AIndex);
  AName = Cell ? "Item" + IntToStr(Cell->RowProperties()->ID()) : String();
}

TgwCustomEditProperties* TgwVirtualVerticalGrid::GetProperties(Integer AIndex) {
  TgwCellEdit* Cell = FilterItem(AIndex);
  return Cell ? Cell->CurrentProperties() : nullptr;
}

TgwValueTypeClass TgwVirtualVerticalGrid::GetValueType(Integer AIndex) {
  TgwCellEdit* Cell = FilterItem(AIndex);
  return Cell ? Cell->GetValueTypeClass() : nullptr;
}

void TgwVirtualVerticalGrid::ShowFilterBuilder() {
  gwRunFilterBuilderDialog(this, LookAndFeel(),
                           TNotifyEvent(this, &TgwVirtualVerticalGrid::FilterApplied),
                           FOnFilterControlDialogShow, clDefault, String(), nullptr);
}

void TgwVirtualVerticalGrid::FilterApplied(TObject*) {
  DataController()->Filter()->SetActive(true);
}

// --- What a navigator asks -----------------------------------------------------------------

namespace {
TgwvgController* GridController(TgwVirtualVerticalGrid* AGrid) {
  return static_cast<TgwvgController*>(AGrid->Controller());
}
} // namespace

bool TgwVirtualVerticalGrid::CanAppend() {
  return GridController(this)->CanAppend(true);
}

bool TgwVirtualVerticalGrid::CanDelete() {
  return GridController(this)->CanDelete(true);
}

bool TgwVirtualVerticalGrid::CanEdit() {
  return OptionsData()->Editing();
}

bool TgwVirtualVerticalGrid::CanInsert() {
  return GridController(this)->CanInsert(true);
}

bool TgwVirtualVerticalGrid::IsActive() {
  return DataController()->IsUnboundMode() || DataController()->Provider()->IsDataAvailable();
}

bool TgwVirtualVerticalGrid::IsBof() {
  return DataController()->IsFirstRowFocused();
}

bool TgwVirtualVerticalGrid::IsBookmarkAvailable() {
  return DataController()->HasBookmark();
}

bool TgwVirtualVerticalGrid::IsEditing() {
  return DataController()->IsEditingRecord();
}

bool TgwVirtualVerticalGrid::IsEof() {
  return DataController()->IsLastRowFocused();
}

void TgwVirtualVerticalGrid::ClearBookmark() {
  DataController()->ValidateBookmark();
}

bool TgwVirtualVerticalGrid::IsActionSupported(Integer AButtonIndex) {
  return Cardinal(AButtonIndex) <= 15;
}

void TgwVirtualVerticalGrid::DoAction(Integer AButtonIndex) {
  TgwCustomDataController* Data = DataController();
  const auto Page = [&] {
    return FLayoutStyle == lsMultiRecordView
               ? GridController(this)->Scroller()->Strategy()->GetVisibleRecordCount()
               : 1;
  };
  switch (AButtonIndex) {
  case 0:
    return Data->FocusFirstRow();
  case 1:
    return FLayoutStyle == lsMultiRecordView ? Data->MoveFocusBy(-Page()) : Data->GoToPrior();
  case 2:
    return Data->GoToPrior();
  case 3:
    return Data->FocusNextRow();
  case 4:
    return FLayoutStyle == lsMultiRecordView ? Data->MoveFocusBy(Page()) : Data->FocusNextRow();
  case 5:
    return Data->FocusLastRow();
  case 6:
    return GridController(this)->InsertRecord();
  case 7:
    return GridController(this)->AppendRecord();
  case 8:
    return GridController(this)->DeleteRecord();
  case 9:
    if (!OptionsData()->Editing()) return;
    Data->Edit();
    if (CanFocusWithForm()) SetFocus();
    return Controller()->EditingController()->ShowEdit(Controller()->FocusedItem());
  case 10: {
    TWeakRef<TgwVirtualVerticalGrid> Self(this);
    Data->FlushEditorValues();
    if (Self) Data->Post();
    return;
  }
  case 11:
    return Data->Cancel();
  case 12:
    return Data->Refresh();
  case 13:
    return Data->BookmarkFocused();
  case 14:
    return Data->GoToBookmarkIfSet();
  case 15:
    return ShowFilterBuilder();
  default:
    return;
  }
}
