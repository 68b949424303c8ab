#include "grid/gwGridCustomView.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwRegion.h"
#include "data/gwDataController.h"
#include "data/gwDataControllerInfo.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataSummary.h"
#include "data/gwSortingBySummary.h"
#include "data/gwVariants.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCustomization.h"
#include "grid/gwGridDragAndDrop.h"
#include "grid/gwGridLevel.h"
#include "grid/gwGridPopup.h"
#include "platform/classes/Filer.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Actions.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HintWindow.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Input.h"
#include "platform/windows/WindowTree.h"

// --- Change kinds ---------------------------------------------------------------------------

namespace {

const TgwCustomGridViewChange* AsViewChange(const TgwCustomGridChange* Change) {
  return dynamic_cast<const TgwCustomGridViewChange*>(Change);
}

bool IsKind(const TgwCustomGridChange* Change, TClass Kind) {
  return Change->InheritsFrom(Kind);
}

} // namespace

GW_DEFINE_CLASS(TgwCustomGridViewChange) {}
GW_DEFINE_CLASS(TgwGridLayoutChange) {}
GW_DEFINE_CLASS(TgwGridSizeChange) {}
GW_DEFINE_CLASS(TgwGridViewChange) {}
GW_DEFINE_CLASS(TgwGridControlFocusChange) {}

bool TgwCustomGridViewChange::Matches(const TgwCustomGridChange* Other) const {
  return TgwCustomGridChange::Matches(Other) && AsViewChange(Other)->FView == FView;
}

void TgwGridLayoutChange::Perform() {
  TgwCustomGrid* Grid = Control();
  TgwCustomGridView* V = View();
  if (!V) {
    if (Grid) {
      Grid->ViewInfo()->Recalculate();
      Grid->Painter()->RefreshAll(false);
    }
  } else if (V->AcceptsChanges()) {
    if (TgwControl* Site = V->Site()) {
      const TRect Bounds = Site->BoundsRect();
      if (!gwRectHasNoArea(Bounds)) {
        V->ViewInfo()->CalculateAt(Bounds);
        Site->Invalidate();
      }
    }
  }
  if (Grid) Grid->DoLayoutChanged(V);
}

bool TgwGridLayoutChange::IsCoveredBy(const TgwCustomGridChange* Other) const {
  const TgwCustomGridViewChange* O = AsViewChange(Other);
  if (!O) return false;
  if (IsKind(Other, TgwGridLayoutChange::StaticClass()))
    return !O->View() || (View() && View()->HasMasterInChain(O->View()));
  if (IsKind(Other, TgwGridSizeChange::StaticClass()))
    // A view's records reset before its grid's layout runs post a measure
    // that lays the grid out again: one layout does for both.
    return !O->View() || (View() && (View() == O->View() || View()->HasMasterInChain(O->View()))) ||
           static_cast<const TgwGridSizeChange*>(Other)->LaysOutGrid();
  return false;
}

bool TgwGridSizeChange::LaysOutGrid() const {
  TgwCustomGridView* V = View();
  return V && !(FViewOnly && FKeepMasterSizes) && !V->MasterView() && !V->IsPattern() &&
         V->Control() && !V->Control()->ComponentState().Contains(csLoading) && V->AcceptsChanges();
}

void TgwGridSizeChange::Perform() {
  TgwCustomGridView* V = View();
  if (!V) {
    TgwCustomGrid* Grid = Control();
    if (!Grid) return;
    if (TgwCustomGridView* Active = Grid->ActiveView())
      Active->PostSizeChange(false, FKeepMasterSizes);
    else
      Grid->PostGridLayoutChange();
    return;
  }
  if (!V->AcceptsChanges()) return;
  if (TgwCustomGridViewInfoCache* Cache = V->ViewInfoCache())
    Cache->ResetCachedValues(FKeepMasterSizes);
  if (FViewOnly && FKeepMasterSizes) {
    V->PostLayoutChange(true);
    return;
  }
  TgwCustomGridView* Master = V->MasterView();
  if (!Master) {
    if (V->IsPattern())
      V->PostLayoutChange(true);
    else if (TgwCustomGrid* Grid = V->Control())
      Grid->PostGridLayoutChange();
    return;
  }
  if (V->IsPattern()) return;
  if (!Master->PostSizeChange(false, FKeepMasterSizes)) V->PostLayoutChange(true);
}

// A data change is never queued, so only another size change can cover this one.
bool TgwGridSizeChange::IsCoveredBy(const TgwCustomGridChange* Other) const {
  if (!IsKind(Other, TgwGridSizeChange::StaticClass())) return false;
  const auto* O = static_cast<const TgwGridSizeChange*>(Other);
  return FViewOnly && O->View() == View() && O->FKeepMasterSizes == FKeepMasterSizes;
}

bool TgwGridSizeChange::Matches(const TgwCustomGridChange* Other) const {
  if (!TgwCustomGridViewChange::Matches(Other)) return false;
  const auto* O = static_cast<const TgwGridSizeChange*>(Other);
  return O->FKeepMasterSizes == FKeepMasterSizes && O->FViewOnly == FViewOnly;
}

TgwGridViewChange::TgwGridViewChange(TgwCustomGridView* AView) : TgwCustomGridViewChange(AView) {}

TgwGridViewChange::TgwGridViewChange(TgwCustomGridView* AView, const TRect& ADirtyBounds)
    : TgwCustomGridViewChange(AView), FDirtyBounds(ADirtyBounds) {}

TgwGridViewChange::TgwGridViewChange(TgwCustomGridView* AView, const TgwRegion* ADirtyRegion)
    : TgwCustomGridViewChange(AView) {
  if (!ADirtyRegion) return;
  FDirtyRegion.reset(TgwRegion::CreateEmpty());
  FDirtyRegion->CombineWith(const_cast<TgwRegion*>(ADirtyRegion), roSet, false);
}

TgwGridViewChange::~TgwGridViewChange() = default;

void TgwGridViewChange::Perform() {
  TgwCustomGridPainter* Painter = View()->Painter();
  if (!gwRectHasNoArea(FDirtyBounds))
    Painter->RepaintRect(FDirtyBounds);
  else if (FDirtyRegion)
    Painter->RepaintRegion(FDirtyRegion.get());
  else
    Painter->RepaintAll();
}

bool TgwGridViewChange::IsCoveredBy(const TgwCustomGridChange* Other) const {
  return (IsKind(Other, TgwGridLayoutChange::StaticClass()) ||
          IsKind(Other, TgwGridSizeChange::StaticClass())) &&
         AsViewChange(Other)->View() == View();
}

bool TgwGridViewChange::Matches(const TgwCustomGridChange* Other) const {
  if (!TgwCustomGridViewChange::Matches(Other)) return false;
  const auto* O = static_cast<const TgwGridViewChange*>(Other);
  if (!FDirtyRegion && !O->FDirtyRegion) return FDirtyBounds == O->FDirtyBounds;
  return FDirtyRegion && O->FDirtyRegion && FDirtyRegion->SameAs(O->FDirtyRegion.get());
}

void TgwGridControlFocusChange::Perform() {
  if (View()->AcceptsChanges()) View()->Controller()->ControlFocusChanged();
}

// --- Handlers -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridViewHandler) {}
GW_DEFINE_CLASS(TgwCustomGridViewData) {}

TgwGridViewHandler::TgwGridViewHandler(TgwCustomGridView* AGridView)
    : TgwInterfacedPersistent(AGridView), FGridView(AGridView) {}

TgwCustomGrid* TgwGridViewHandler::Control() const {
  return FGridView->Control();
}

TgwLookAndFeelPainterClass TgwGridViewHandler::LookAndFeelPainter() const {
  return FGridView->LookAndFeelPainter();
}

TgwCustomGridController* TgwGridViewHandler::Controller() const {
  return FGridView->Controller();
}

TgwCustomDataController* TgwGridViewHandler::DataController() const {
  return FGridView->DataController();
}

TgwCustomGridPainter* TgwGridViewHandler::Painter() const {
  return FGridView->Painter();
}

TgwCustomGridViewData* TgwGridViewHandler::ViewData() const {
  return FGridView->ViewData();
}

TgwCustomGridViewInfo* TgwGridViewHandler::ViewInfo() const {
  return FGridView->ViewInfo();
}

TgwControl* TgwGridViewHandler::Site() const {
  return FGridView->Site();
}

// --- Options --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridOptions) {}

GW_DEFINE_CLASS(TgwCustomGridOptionsBehavior) {
  Class
      .Property("PostponedSynchronization", &TgwCustomGridOptionsBehavior::PostponedSynchronization,
                &TgwCustomGridOptionsBehavior::SetPostponedSynchronization)
      .Default(true);
}

GW_DEFINE_CLASS(TgwCustomGridOptionsData) {}
GW_DEFINE_CLASS(TgwCustomGridOptionsSelection) {}
GW_DEFINE_CLASS(TgwCustomGridOptionsView) {}

GW_DEFINE_CLASS(TgwCustomGridBackgroundBitmaps) {
  Class
      .Property("Background", &TgwCustomGridBackgroundBitmaps::Background,
                &TgwCustomGridBackgroundBitmaps::SetBackground)
      .Stored([](TgwCustomGridBackgroundBitmaps* B) { return !B->Background()->Empty(); });
}

TgwCustomGridOptions::TgwCustomGridOptions(TgwCustomGridView* AGridView)
    : TgwInterfacedPersistent(AGridView), FGridView(AGridView) {
  if (FGridView) FGridView->FOptionsList.push_back(this);
}

TgwCustomGridOptions::~TgwCustomGridOptions() {
  if (FGridView) std::erase(FGridView->FOptionsList, this);
}

void TgwCustomGridOptions::Assign(TPersistent* Source) {
  if (Is<TgwCustomGridOptions>(Source)) return;
  TgwInterfacedPersistent::Assign(Source);
}

void TgwCustomGridOptions::Changed(TgwGridChangeKind Kind) {
  if (FGridView) FGridView->NotifyChanged(Kind);
}

TgwLookAndFeelPainterClass TgwCustomGridOptions::LookAndFeelPainter() const {
  return FGridView ? FGridView->LookAndFeelPainter()
                   : gwPainterClass<TgwStandardLookAndFeelPainter>();
}

void TgwCustomGridOptionsBehavior::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwCustomGridOptionsBehavior*>(Source))
    FPostponedSynchronization = Other->PostponedSynchronization();
  TgwCustomGridOptions::Assign(Source);
}

bool TgwCustomGridOptionsBehavior::PostponedSynchronization() const {
  TgwCustomGridView* View = GridView();
  if (View && View->PatternView())
    return View->PatternView()->OptionsBehavior()->PostponedSynchronization();
  return FPostponedSynchronization;
}

TgwCustomGridBackgroundBitmaps::TgwCustomGridBackgroundBitmaps(TgwCustomGridView* AGridView)
    : TgwCustomGridOptions(AGridView) {}

TgwCustomGridBackgroundBitmaps::~TgwCustomGridBackgroundBitmaps() = default;

void TgwCustomGridBackgroundBitmaps::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwCustomGridBackgroundBitmaps*>(Source))
    SetBackground(Other->Background());
  TgwCustomGridOptions::Assign(Source);
}

TBitmap* TgwCustomGridBackgroundBitmaps::Bitmap(Integer Index) {
  if (size_t(Index) >= FBitmaps.size()) FBitmaps.resize(size_t(Index) + 1);
  std::unique_ptr<TBitmap>& Slot = FBitmaps[size_t(Index)];
  if (!Slot) {
    Slot = std::make_unique<TBitmap>();
    Slot->SetOnChange(TNotifyEvent(this, &TgwCustomGridBackgroundBitmaps::BitmapChanged));
  }
  return Slot.get();
}

void TgwCustomGridBackgroundBitmaps::SetBitmap(Integer Index, TBitmap* Value) {
  Bitmap(Index)->Assign(Value);
}

TBitmap* TgwCustomGridBackgroundBitmaps::StyleBitmap(Integer Index) const {
  const Integer StyleIndex = StyleIndexOf(Index);
  if (StyleIndex == -1 || !GridView()) return nullptr;
  return GridView()->Styles()->StyleBitmapAt(StyleIndex);
}

TBitmap* TgwCustomGridBackgroundBitmaps::EffectiveBitmap(Integer Index) {
  TBitmap* Stored = Bitmap(Index);
  if (!Stored->Empty()) return Stored;
  TBitmap* FromStyle = StyleBitmap(Index);
  return FromStyle ? FromStyle : Stored;
}

void TgwCustomGridBackgroundBitmaps::BitmapChanged(TObject*) {
  Changed(gckLayout);
}

// --- Styles ---------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridStyles) {}

GW_DEFINE_CLASS(TgwCustomGridViewStyles) {
  Class.Property("Background", &TgwCustomGridViewStyles::Background,
                 &TgwCustomGridViewStyles::SetBackground);
}

void TgwCustomGridStyles::StyleIndexChanged(Integer Index) {
  TgwStyles::StyleIndexChanged(Index);
  if (TgwCustomGridView* View = GridView()) {
    View->RefreshDesignerLinks();
    View->NotifyChanged(gckSize);
  }
}

void TgwCustomGridStyles::DefaultViewParamsFor(Integer Index, TObject* AData,
                                               TgwViewParams& AParams) {
  TgwStyles::DefaultViewParamsFor(Index, AData, AParams);
  TgwCustomGridView* View = GridView();
  if (View && View->Control()) AParams.Font = View->Control()->Font();
}

void TgwCustomGridStyles::AddStyleSheetLinks(std::vector<TComponent*>& List) const {
  TgwCustomGridView* View = GridView();
  for (Integer I = 0; I < ItemCount(); ++I) {
    TgwCustomStyle* Style = ItemAt(I).Style;
    TComponent* Owner = Style ? Style->Owner() : nullptr;
    if (!Owner || (View && Owner == View->Owner())) continue;
    if (std::find(List.begin(), List.end(), Owner) == List.end()) List.push_back(Owner);
  }
}

TgwCustomGridViewStyles::TgwCustomGridViewStyles(TPersistent* AOwner)
    : TgwCustomGridStyles(AOwner) {}

void TgwCustomGridViewStyles::Assign(TPersistent* Source) {
  TgwCustomGridStyles::Assign(Source);
  if (auto* Other = dynamic_cast<TgwCustomGridViewStyles*>(Source))
    SetBackground(Other->Background());
}

void TgwCustomGridViewStyles::DefaultViewParamsFor(Integer Index, TObject* AData,
                                                   TgwViewParams& AParams) {
  TgwCustomGridStyles::DefaultViewParamsFor(Index, AData, AParams);
  if (Index != 0) return;
  const TgwLookAndFeelPainterClass Painter = GridView()
                                                 ? GridView()->LookAndFeelPainter()
                                                 : gwPainterClass<TgwStandardLookAndFeelPainter>();
  AParams.Color = Painter->ContentColor();
  AParams.TextColor = clGrayText;
}

TgwCustomGridView* TgwCustomGridViewStyles::GridView() const {
  return AsOrNil<TgwCustomGridView>(Owner());
}

// --- The view -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridView) {
  Class
      .Property("Synchronization", &TgwCustomGridView::Synchronization,
                &TgwCustomGridView::SetSynchronization)
      .Default(true)
      .Stored([](TgwCustomGridView* V) { return V->IsPattern(); });
  Class.Property("DragMode", &TgwCustomGridView::DragMode, &TgwCustomGridView::SetDragMode)
      .Default(dmManual);
  Class.Property("OnDragDrop", &TgwCustomGridView::OnDragDrop, &TgwCustomGridView::SetOnDragDrop);
  Class.Property("OnDragOver", &TgwCustomGridView::OnDragOver, &TgwCustomGridView::SetOnDragOver);
  Class.Property("OnEndDrag", &TgwCustomGridView::OnEndDrag, &TgwCustomGridView::SetOnEndDrag);
  Class.Property("OnStartDrag", &TgwCustomGridView::OnStartDrag,
                 &TgwCustomGridView::SetOnStartDrag);
  Class.Property("PopupMenu", &TgwCustomGridView::PopupMenu, &TgwCustomGridView::SetPopupMenu);
  Class.Property("OnDblClick", &TgwCustomGridView::OnDblClick, &TgwCustomGridView::SetOnDblClick);
  Class.Property("OnKeyDown", &TgwCustomGridView::OnKeyDown, &TgwCustomGridView::SetOnKeyDown);
  Class.Property("OnKeyPress", &TgwCustomGridView::OnKeyPress, &TgwCustomGridView::SetOnKeyPress);
  Class.Property("OnKeyUp", &TgwCustomGridView::OnKeyUp, &TgwCustomGridView::SetOnKeyUp);
  Class.Property("OnMouseDown", &TgwCustomGridView::OnMouseDown,
                 &TgwCustomGridView::SetOnMouseDown);
  Class.Property("OnMouseEnter", &TgwCustomGridView::OnMouseEnter,
                 &TgwCustomGridView::SetOnMouseEnter);
  Class.Property("OnMouseLeave", &TgwCustomGridView::OnMouseLeave,
                 &TgwCustomGridView::SetOnMouseLeave);
  Class.Property("OnMouseMove", &TgwCustomGridView::OnMouseMove,
                 &TgwCustomGridView::SetOnMouseMove);
  Class.Property("OnMouseUp", &TgwCustomGridView::OnMouseUp, &TgwCustomGridView::SetOnMouseUp);
  Class.Property("OnMouseWheel", &TgwCustomGridView::OnMouseWheel,
                 &TgwCustomGridView::SetOnMouseWheel);
  Class.Property("OnMouseWheelDown", &TgwCustomGridView::OnMouseWheelDown,
                 &TgwCustomGridView::SetOnMouseWheelDown);
  Class.Property("OnMouseWheelUp", &TgwCustomGridView::OnMouseWheelUp,
                 &TgwCustomGridView::SetOnMouseWheelUp);
  Class.Property("OnGetStoredProperties", &TgwCustomGridView::OnGetStoredProperties,
                 &TgwCustomGridView::SetOnGetStoredProperties);
  Class.Property("OnGetStoredPropertyValue", &TgwCustomGridView::OnGetStoredPropertyValue,
                 &TgwCustomGridView::SetOnGetStoredPropertyValue);
  Class.Property("OnSetStoredPropertyValue", &TgwCustomGridView::OnSetStoredPropertyValue,
                 &TgwCustomGridView::SetOnSetStoredPropertyValue);
  Class.Implements<IgwStoredObject>();
  Class.Implements<IgwStoredParent>();
}

template <class TBody> void TgwCustomGridView::InUpdate(TBody Body) {
  LockUpdate();
  TryFinally(Body, [&] { UnlockUpdate(); });
}

template <class TBody> void TgwCustomGridView::InAbandonedUpdate(TBody Body) {
  LockUpdate();
  TryFinally(Body, [&] { AbandonUpdate(); });
}

TgwCustomGridView::TgwCustomGridView(TComponent* AOwner) : TgwControlChildComponent(AOwner) {}

TgwCustomGridView::~TgwCustomGridView() {
  BeginDestruction();
}

void TgwCustomGridView::PrepareInstance() {
  DestroyHandlers();
  DestroyOptions();
  CreateOptions();
  CreateHandlers();
}

void TgwCustomGridView::BeforeDestruction() {
  // Marked first, so that a focus search or a post skips this view.
  Destroying();
  if (FController) FController->SetCustomization(false);
  if (TgwCustomGrid* Grid = Control(); Grid && IsFocusedView()) Grid->SetFocusedView(nullptr);
  if (!IsPattern() && FPatternView) {
    FPatternView->RemoveClone(this);
    FPatternView = nullptr;
  }
  for (TgwCustomGridView* Clone : FClones)
    Clone->FPatternView = nullptr;
  FClones.clear();
  if (FLevel && FLevel->GridView() == this) FLevel->SetGridView(nullptr);
  AssignOwnerControl(nullptr);
  TgwControlChildComponent::BeforeDestruction();
  DestroyHandlers();
  DestroyOptions();
}

std::unique_ptr<TgwCustomGridViewInfo> TgwCustomGridView::MakeInternalViewInfo() {
  std::unique_ptr<TgwCustomGridViewInfo> Info(ViewInfoClass().Create(this));
  Info->SetInternalUse(true);
  return Info;
}

void TgwCustomGridView::CreateHandlers() {
  FController.reset(ControllerClass().Create(this));
  FDataController.reset(DataControllerClass().Create(this));
  HookDataController();
  FPainter.reset(PainterClass().Create(this));
  FViewData.reset(ViewDataClass().Create(this));
  FViewInfo.reset(ViewInfoClass().Create(this));
  if (TgwCustomGridViewInfoCacheClass CacheClass = ViewInfoCacheClass())
    FViewInfoCache.reset(CacheClass.Create(this));
}

void TgwCustomGridView::DestroyHandlers() {
  FDataController.reset();
  FViewInfo.reset();
  FViewInfoCache.reset();
  FViewData.reset();
  FPainter.reset();
  FController.reset();
}

void TgwCustomGridView::HookDataController() {
  FDataController->SetOnUpdateControl(TgwUpdateControlEvent(this, &TgwCustomGridView::DataChanged));
}

void TgwCustomGridView::CreateOptions() {
  FBackgroundBitmaps.reset(BackgroundBitmapsClass().Create(this));
  FOptionsBehavior.reset(OptionsBehaviorClass().Create(this));
  FOptionsData.reset(OptionsDataClass().Create(this));
  FOptionsSelection.reset(OptionsSelectionClass().Create(this));
  FOptionsView.reset(OptionsViewClass().Create(this));
  FStyles.reset(StylesClass().Create(this));
}

void TgwCustomGridView::DestroyOptions() {
  if (FStyles) SubscribeToGridFont(nullptr, false);
  FStyles.reset();
  FOptionsView.reset();
  FOptionsSelection.reset();
  FOptionsData.reset();
  FOptionsBehavior.reset();
  FBackgroundBitmaps.reset();
}

TgwCustomGridBackgroundBitmapsClass TgwCustomGridView::BackgroundBitmapsClass() const {
  return TgwCustomGridBackgroundBitmaps::StaticClass();
}

TgwCustomGridOptionsBehaviorClass TgwCustomGridView::OptionsBehaviorClass() const {
  return TgwCustomGridOptionsBehavior::StaticClass();
}

TgwCustomGridOptionsDataClass TgwCustomGridView::OptionsDataClass() const {
  return TgwCustomGridOptionsData::StaticClass();
}

TgwCustomGridOptionsSelectionClass TgwCustomGridView::OptionsSelectionClass() const {
  return TgwCustomGridOptionsSelection::StaticClass();
}

TgwCustomGridOptionsViewClass TgwCustomGridView::OptionsViewClass() const {
  return TgwCustomGridOptionsView::StaticClass();
}

TgwCustomGridViewStylesClass TgwCustomGridView::StylesClass() const {
  return TgwCustomGridViewStyles::StaticClass();
}

TgwCustomGrid* TgwCustomGridView::Control() const {
  return static_cast<TgwCustomGrid*>(TgwControlChildComponent::Control());
}

TgwControl* TgwCustomGridView::Site() const {
  return FViewInfo ? FViewInfo->Site() : nullptr;
}

TgwLookAndFeelPainterClass TgwCustomGridView::LookAndFeelPainter() const {
  if (TgwCustomGrid* Grid = Control()) return Grid->CurrentPainter();
  return gwPainterClass<TgwStandardLookAndFeelPainter>();
}

void TgwCustomGridView::SubscribeToGridFont(TgwCustomGrid* Grid, bool Subscribe) {
  if (FFontGrid) FFontGrid->UnsubscribeFontChange(FStyles.get());
  FFontGrid = Subscribe ? Grid : nullptr;
  if (FFontGrid) FFontGrid->SubscribeFontChange(FStyles.get());
}

// The grid's list holds the view until it leaves: a grid being torn down
// reads nil through the control's link, but still takes its views out.
void TgwCustomGridView::AssignOwnerControl(TgwControl* AControl) {
  auto* NewGrid = dynamic_cast<TgwCustomGrid*>(AControl);
  TgwCustomGrid* OldGrid = FGrid;
  if (NewGrid == OldGrid) return;
  if (OldGrid) {
    SubscribeToGridFont(nullptr, false);
    FGrid = nullptr;
    OldGrid->RemoveView(this);
    if (FStorageControl == OldGrid) FStorageControl = nullptr;
  }
  TgwControlChildComponent::AssignOwnerControl(NewGrid);
  if (!NewGrid) return;
  FGrid = NewGrid;
  if (!FStorageControl) FStorageControl = NewGrid;
  NewGrid->AddView(this);
  SubscribeToGridFont(NewGrid, true);
}

// A view is written under its grid: it joins that grid as it is read, also
// when no level shows it (a level joins only the view it names).
void TgwCustomGridView::ReadState(TReader& Reader) {
  if (!FStorageControl && Reader.Parent()) SetParentComponent(Reader.Parent());
  TgwControlChildComponent::ReadState(Reader);
}

bool TgwCustomGridView::HasParent() const {
  return FStorageControl != nullptr;
}

TComponent* TgwCustomGridView::GetParentComponent() const {
  return FStorageControl;
}

TgwCustomGridView* TgwCustomGridView::CreateCloneFor(TgwCustomGrid* AControl) const {
  auto* Clone = As<TgwCustomGridView>(ClassType()->CreateWith<TComponent*>(AControl->Owner()));
  Clone->FTransient = true;
  Clone->AssignOwnerControl(AControl);
  return Clone;
}

// --- Update bracket and changes -------------------------------------------------------------

void TgwCustomGridView::LockUpdate() {
  if (TgwCustomGrid* Grid = Control()) Grid->SuspendChanges();
  ++FLockCount;
  if (FDataController) FDataController->LockChanges();
}

void TgwCustomGridView::UnlockUpdate() {
  TWeakRef<TgwCustomGrid> Grid(Control());
  TryFinally(
      [&] {
        if (FDataController) FDataController->UnlockChanges();
        if (FLockCount > 0) {
          if (FLockCount == 1 && FSyncPending) SynchronizeClones(false);
          --FLockCount;
        }
      },
      [&] {
        if (Grid) Grid->ResumeChanges();
      });
}

void TgwCustomGridView::AbandonUpdate() {
  TWeakRef<TgwCustomGrid> Grid(Control());
  TryFinally(
      [&] {
        if (FDataController) FDataController->UnlockChanges();
        if (FLockCount > 0 && --FLockCount == 0) FSyncPending = false;
      },
      [&] {
        if (Grid) Grid->DiscardChanges();
      });
}

void TgwCustomGridView::NotifyChanged(TgwGridChangeKind Kind) {
  SettingsChanged();
  if (FDataController && FDataController->IsProviderLocked()) return;
  InUpdate([&] {
    if (Kind == gckLayout)
      PostLayoutChange(true);
    else if (Kind == gckSize)
      PostSizeChange(false, false);
    SynchronizeClones(true);
  });
  AfterChanged(Kind);
}

void TgwCustomGridView::DoCustomization() {
  if (FOnCustomization.Assigned()) FOnCustomization(this);
}

void TgwCustomGridView::AfterChanged(TgwGridChangeKind) {
  if (FController) FController->RefreshCustomization();
}

bool TgwCustomGridView::PostChange(TgwGridChangePtr Change) {
  if (!TakesChanges()) return false;
  if (QueuesChange(*Change))
    Control()->PostChange(std::move(Change));
  else
    RunChangeAtOnce(*Change);
  return true;
}

bool TgwCustomGridView::TakesChanges() const {
  return !IsBeingLoaded() && !IsDestroying() && FViewInfo && !FViewInfo->IsCalculating();
}

bool TgwCustomGridView::QueuesChange(const TgwCustomGridChange& Change) const {
  TgwCustomGrid* Grid = Control();
  return Grid && Grid->Queues(Change);
}

void TgwCustomGridView::QueueChange(TgwGridChangePtr Change) {
  Control()->PostChange(std::move(Change));
}

void TgwCustomGridView::RunChangeAtOnce(TgwCustomGridChange& Change) {
  if (TgwCustomGrid* Grid = Control())
    Grid->RunChange(Change);
  else
    Change.Perform();
}

bool TgwCustomGridView::PostLayoutChange(bool ForThisView) {
  return PostNewChange<TgwGridLayoutChange>(ForThisView ? this : nullptr);
}

bool TgwCustomGridView::PostSizeChange(bool ViewOnly, bool KeepMasterSizes) {
  return PostNewChange<TgwGridSizeChange>(this, ViewOnly || !Control(), KeepMasterSizes);
}

bool TgwCustomGridView::PostRepaint() {
  return PostNewChange<TgwGridViewChange>(this);
}

bool TgwCustomGridView::PostRepaintRect(const TRect& Rect) {
  if (gwRectHasNoArea(Rect)) return false;
  return PostNewChange<TgwGridViewChange>(this, Rect);
}

bool TgwCustomGridView::PostRepaintRegion(const TgwRegion* Region) {
  return PostNewChange<TgwGridViewChange>(this, Region);
}

void TgwCustomGridView::RepaintOrRelayout(bool Relayout) {
  if (IsPattern()) {
    for (TgwCustomGridView* Clone : std::vector(FClones))
      Clone->RepaintOrRelayout(Relayout);
    return;
  }
  if (Relayout)
    PostLayoutChange(true);
  else
    PostRepaint();
}

void TgwCustomGridView::PostLayoutOrSize(bool A, bool B) {
  if (UsesSizeChangeForLayout())
    PostSizeChange(A, B);
  else
    PostLayoutChange(A);
}

// --- Where the view stands ------------------------------------------------------------------

bool TgwCustomGridView::IsPattern() const {
  return FDataController && FDataController->IsPatternController();
}

bool TgwCustomGridView::IsDetail() const {
  return FDataController && FDataController->IsDetailMode();
}

// The master's data controller is owned by the master view.
TgwCustomGridView* TgwCustomGridView::MasterView() const {
  if (!IsDetail()) return nullptr;
  TgwCustomDataController* Master = FDataController->GetMasterDataController();
  return Master ? dynamic_cast<TgwCustomGridView*>(Master->Owner()) : nullptr;
}

Integer TgwCustomGridView::MasterRowIndex() const {
  TgwCustomGridView* Master = MasterView();
  if (!Master || FDataController->GetMasterRecordIndex() == -1) return -1;
  return Master->DataController()->FindRowOfRecord(FDataController->GetMasterRecordIndex());
}

bool TgwCustomGridView::HasMasterInChain(const TgwCustomGridView* View) const {
  for (TgwCustomGridView* Master = MasterView(); Master; Master = Master->MasterView())
    if (Master == View) return true;
  return false;
}

bool TgwCustomGridView::IsFocusedView() const {
  TgwCustomGrid* Grid = Control();
  return Grid && Grid->FocusedView() == this;
}

void TgwCustomGridView::SetFocused(bool Value) {
  TgwCustomGrid* Grid = Control();
  if (!Grid) return;
  if (Value)
    Grid->SetFocusedView(this);
  else if (IsFocusedView())
    Grid->SetFocusedView(nullptr);
}

bool TgwCustomGridView::IsDestroying() const {
  if (IsBeingDestroyed()) return true;
  TgwCustomGridView* Master = MasterView();
  return Master && Master->IsDestroying();
}

bool TgwCustomGridView::CanBeFocused() const {
  return IsVisibleInLevel(FLevel && FLevel->IsVisibleInChain());
}

bool TgwCustomGridView::IsTabStop() const {
  TgwCustomGrid* Grid = Control();
  return Grid && Grid->TabStop();
}

bool TgwCustomGridView::AcceptsChanges() const {
  return (IsViewVisible() || IsPattern()) && Control();
}

bool TgwCustomGridView::IsVisibleInLevel(bool LevelVisible) const {
  if (!LevelVisible || IsPattern()) return false;
  TgwCustomGridView* Master = MasterView();
  if (!Master) return true;
  return Master->IsViewVisible() && Master->IsDetailShown(this);
}

bool TgwCustomGridView::IsControlFocused() const {
  TgwCustomGrid* Grid = Control();
  return Grid && Grid->IsFocusedNow();
}

bool TgwCustomGridView::IsViewVisible() const {
  return !IsBeingDestroyed() && IsVisibleInLevel(FLevel && FLevel->IsShownInTree());
}

void TgwCustomGridView::FocusChanged(bool Focused) {
  if (Focused) {
    FDataController->RefreshDetailSync();
    FController->FocusView();
  } else {
    FController->UnfocusView();
  }
}

void TgwCustomGridView::SizeChanged() {
  PostSizeChange(false, false);
}

void TgwCustomGridView::LookAndFeelChanged() {
  for (TgwCustomGridView* Clone : std::vector(FClones))
    Clone->LookAndFeelChanged();
}

void TgwCustomGridView::SetLevel(TgwGridLevel* Value) {
  FLevel = Value;
}

// --- Clones and synchronisation ---------------------------------------------------------------

void TgwCustomGridView::AddClone(TgwCustomGridView* View) {
  FClones.push_back(View);
  View->FPatternView = this;
}

void TgwCustomGridView::RemoveClone(TgwCustomGridView* View) {
  std::erase(FClones, View);
}

bool TgwCustomGridView::Synchronization() const {
  return FPatternView ? FPatternView->Synchronization() : FSynchronization;
}

void TgwCustomGridView::SetSynchronization(bool Value) {
  if (!IsPattern() || Value == FSynchronization) return;
  FSynchronization = Value;
  if (Value)
    SynchronizeClones(true);
  else
    FSyncPending = false;
}

bool TgwCustomGridView::SynchronizationActive() const {
  return Synchronization() || IsInDesigner();
}

void TgwCustomGridView::SynchronizeClones(bool MayPostpone) {
  if (IsBeingLoaded() || IsBeingDestroyed() || !Control() || !SynchronizationActive() ||
      FAssigningPattern || FSynchronizationAssignNeeded)
    return;
  if (MayPostpone && IsUpdateLocked()) {
    FSyncPending = true;
    return;
  }
  TWeakRef<TgwCustomGridView> Self(this);
  FSynchronizing = true;
  TryFinally(
      [&] {
        if (IsPattern()) {
          InUpdate([&] {
            for (TgwCustomGridView* Clone : std::vector(FClones))
              Clone->AssignFromSource(this);
          });
        } else if (FPatternView) {
          FPatternView->AssignFromSource(this);
        }
      },
      [&] {
        if (!Self) return;
        FSynchronizing = false;
        FSyncPending = false;
      });
}

void TgwCustomGridView::AssignFromSource(TgwCustomGridView* Source) {
  if (!SynchronizationActive() || FSynchronizing || FAssigningPattern) return;
  if (!FOptionsBehavior->PostponedSynchronization() || IsPattern() || IsViewVisible()) {
    TryFinally(
        [&] {
          InUpdate([&] {
            FAssigningPattern = true;
            TryFinally([&] { Assign(Source); }, [&] { FAssigningPattern = false; });
            if (IsPattern()) SynchronizeClones(true);
          });
        },
        [&] { FSynchronizationAssignNeeded = false; });
  } else {
    FSynchronizationAssignNeeded = true;
  }
}

void TgwCustomGridView::ApplyPendingSynchronization() {
  if (!FSynchronizationAssignNeeded || !FPatternView) return;
  InAbandonedUpdate([&] { AssignFromSource(FPatternView); });
}

void TgwCustomGridView::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomGridView*>(Source);
  if (!Other) {
    TgwControlChildComponent::Assign(Source);
    return;
  }
  InUpdate([&] {
    AssignDataStructure(Other);
    AssignViewSettings(Other);
    AssignData(Other);
  });
}

void TgwCustomGridView::AssignDataStructure(TgwCustomGridView* Source) {
  FDataController->Assign(Source->FDataController.get());
}

void TgwCustomGridView::AssignViewSettings(TgwCustomGridView* Source) {
  FBackgroundBitmaps->Assign(Source->FBackgroundBitmaps.get());
  FOptionsBehavior->Assign(Source->FOptionsBehavior.get());
  FOptionsData->Assign(Source->FOptionsData.get());
  FOptionsSelection->Assign(Source->FOptionsSelection.get());
  FOptionsView->Assign(Source->FOptionsView.get());
  FStyles->Assign(Source->FStyles.get());
  SetSynchronization(Source->Synchronization());
  FOnGetStoredProperties = Source->FOnGetStoredProperties;
  FOnGetStoredPropertyValue = Source->FOnGetStoredPropertyValue;
  FOnSetStoredPropertyValue = Source->FOnSetStoredPropertyValue;
  FOnInitStoredObject = Source->FOnInitStoredObject;
  SetDragMode(Source->DragMode());
  SetOnStartDrag(Source->OnStartDrag());
  SetOnDragOver(Source->OnDragOver());
  SetOnDragDrop(Source->OnDragDrop());
  SetOnEndDrag(Source->OnEndDrag());
  SetPopupMenu(Source->PopupMenu());
  SetOnDblClick(Source->OnDblClick());
  SetOnKeyDown(Source->OnKeyDown());
  SetOnKeyPress(Source->OnKeyPress());
  SetOnKeyUp(Source->OnKeyUp());
  SetOnMouseDown(Source->OnMouseDown());
  SetOnMouseEnter(Source->OnMouseEnter());
  SetOnMouseLeave(Source->OnMouseLeave());
  SetOnMouseMove(Source->OnMouseMove());
  SetOnMouseUp(Source->OnMouseUp());
  SetOnMouseWheel(Source->OnMouseWheel());
  SetOnMouseWheelDown(Source->OnMouseWheelDown());
  SetOnMouseWheelUp(Source->OnMouseWheelUp());
  SettingsApplied();
}

// --- Notices --------------------------------------------------------------------------------

void TgwCustomGridView::DataChanged(TgwUpdateControlInfo* Info) {
  if (Is<TgwDataChangedInfo>(Info)) DataNoticeArrived();
}

void TgwCustomGridView::DataNoticeArrived() {
  if (IsBeingLoaded() || IsBeingDestroyed() || IsPattern()) return;
  if (IsDetail()) {
    TgwCustomGridView* Master = MasterView();
    if (!Master || Master->IsUpdateLocked() || Master->DataController()->GetInfoLockCount() > 0)
      return;
    if (FPatternView) Master->DetailDataChanged(this);
    return;
  }
  if (TgwCustomGrid* Grid = Control()) Grid->ReactToTopViewDataChange(this);
}

void TgwCustomGridView::Loaded() {
  TgwControlChildComponent::Loaded();
  SizeChanged();
  FDataController->FlushDeferredNotices();
  SettingsApplied();
}

void TgwCustomGridView::Notification(TComponent* AComponent, TOperation Operation) {
  TgwControlChildComponent::Notification(AComponent, Operation);
  for (TgwCustomGridOptions* Options : std::vector(FOptionsList))
    Options->ComponentRemoved(AComponent, Operation);
}

// There is no structure navigator in this system: a rename needs nothing more.
void TgwCustomGridView::SetName(const String& NewName) {
  TgwControlChildComponent::SetName(NewName);
}

void TgwCustomGridView::ListDesignerLinkTargets(std::vector<TComponent*>& List) {
  TgwControlChildComponent::ListDesignerLinkTargets(List);
  FStyles->AddStyleSheetLinks(List);
}

// --- Events ---------------------------------------------------------------------------------

namespace {

template <class TEventType> bool SameCode(const TEventType& A, const TEventType& B) {
  return A.Method().Code == B.Method().Code;
}

// The site's events: a view without a site (while it goes) has none.
template <class TOwner, class TEventType>
const TEventType& SiteEventOr(const TgwControl* Site, const TEventType& (TOwner::*Get)() const) {
  static const TEventType None;
  return Site ? (static_cast<const TOwner*>(Site)->*Get)() : None;
}

} // namespace

template <class TOwner, class TEventType>
void TgwCustomGridView::SetSiteEvent(const TEventType& (TOwner::*Get)() const,
                                     void (TOwner::*Set)(const TEventType&),
                                     const TEventType& Value) {
  auto* Owner = static_cast<TOwner*>(Site());
  if (!Owner || SameCode((Owner->*Get)(), Value)) return;
  (Owner->*Set)(Value);
  NotifyChanged(gckProperty);
}

#define GW_GRID_SITE_EVENT_OF(Owner, Type, Name)                                                   \
  const Type& TgwCustomGridView::Name() const {                                                    \
    return SiteEventOr(Site(), &Owner::Name);                                                      \
  }                                                                                                \
  void TgwCustomGridView::Set##Name(const Type& Value) {                                           \
    SetSiteEvent(&Owner::Name, &Owner::Set##Name, Value);                                          \
  }

GW_GRID_SITE_EVENT_OF(TControl, TStartDragEvent, OnStartDrag)
GW_GRID_SITE_EVENT_OF(TControl, TDragOverEvent, OnDragOver)
GW_GRID_SITE_EVENT_OF(TControl, TDragDropEvent, OnDragDrop)
GW_GRID_SITE_EVENT_OF(TControl, TEndDragEvent, OnEndDrag)
GW_GRID_SITE_EVENT_OF(TControl, TNotifyEvent, OnDblClick)
GW_GRID_SITE_EVENT_OF(TWinControl, TKeyEvent, OnKeyDown)
GW_GRID_SITE_EVENT_OF(TWinControl, TKeyPressEvent, OnKeyPress)
GW_GRID_SITE_EVENT_OF(TWinControl, TKeyEvent, OnKeyUp)
GW_GRID_SITE_EVENT_OF(TControl, TMouseEvent, OnMouseDown)
GW_GRID_SITE_EVENT_OF(TControl, TNotifyEvent, OnMouseEnter)
GW_GRID_SITE_EVENT_OF(TControl, TNotifyEvent, OnMouseLeave)
GW_GRID_SITE_EVENT_OF(TControl, TMouseMoveEvent, OnMouseMove)
GW_GRID_SITE_EVENT_OF(TControl, TMouseEvent, OnMouseUp)
GW_GRID_SITE_EVENT_OF(TControl, TMouseWheelEvent, OnMouseWheel)
GW_GRID_SITE_EVENT_OF(TgwGridSite, TMouseWheelUpDownEvent, OnMouseWheelDown)
GW_GRID_SITE_EVENT_OF(TgwGridSite, TMouseWheelUpDownEvent, OnMouseWheelUp)

#undef GW_GRID_SITE_EVENT_OF

TDragMode TgwCustomGridView::DragMode() const {
  return Site() ? Site()->DragMode() : dmManual;
}

void TgwCustomGridView::SetDragMode(TDragMode Value) {
  if (!Site() || Site()->DragMode() == Value) return;
  Site()->SetDragMode(Value);
  NotifyChanged(gckProperty);
}

TComponent* TgwCustomGridView::PopupMenu() const {
  return Site() ? Site()->PopupMenuComponent() : nullptr;
}

void TgwCustomGridView::SetPopupMenu(TComponent* Value) {
  TgwControl* Owner = Site();
  if (!Owner) return;
  TComponent* Old = Owner->PopupMenuComponent();
  Owner->SetPopupMenuComponent(Value);
  if (Owner->PopupMenuComponent() != Old) NotifyChanged(gckProperty);
}

void TgwCustomGridView::SetOnGetStoredProperties(const TgwGridViewGetStoredPropertiesEvent& Value) {
  if (SameCode(FOnGetStoredProperties, Value)) return;
  FOnGetStoredProperties = Value;
  NotifyChanged(gckProperty);
}

void TgwCustomGridView::SetOnGetStoredPropertyValue(
    const TgwGridViewGetStoredPropertyValueEvent& Value) {
  if (SameCode(FOnGetStoredPropertyValue, Value)) return;
  FOnGetStoredPropertyValue = Value;
  NotifyChanged(gckProperty);
}

void TgwCustomGridView::SetOnSetStoredPropertyValue(
    const TgwGridViewSetStoredPropertyValueEvent& Value) {
  if (SameCode(FOnSetStoredPropertyValue, Value)) return;
  FOnSetStoredPropertyValue = Value;
  NotifyChanged(gckProperty);
}

// --- Stored objects -------------------------------------------------------------------------

namespace {
const char* const VersionKey = "Version";
} // namespace

void TgwCustomGridView::StoredObjectName(String& AName) {
  AName = FStorageName.empty() ? Name() : FStorageName;
}

bool TgwCustomGridView::ListStoredProperties(TStrings* AList) {
  AList->Add(VersionKey);
  if (FOnGetStoredProperties.Assigned()) FOnGetStoredProperties(this, AList);
  return true;
}

void TgwCustomGridView::ReadStoredProperty(const String& AName, Variant& AValue) {
  if (SameText(AName, VersionKey)) AValue = 1;
  if (FOnGetStoredPropertyValue.Assigned()) FOnGetStoredPropertyValue(this, AName, AValue);
}

void TgwCustomGridView::ApplyStoredProperty(const String& AName, const Variant& AValue) {
  if (SameText(AName, VersionKey)) FStoredVersion = AValue.AsInteger();
  if (FOnSetStoredPropertyValue.Assigned()) FOnSetStoredPropertyValue(this, AName, AValue);
}

TObject* TgwCustomGridView::CreateStoredChild(const String&, const String&) {
  return nullptr;
}

void TgwCustomGridView::FreeStoredChild(TObject* AObject) {
  delete AObject;
}

void TgwCustomGridView::ListStoredChildren(TList*) {}

void TgwCustomGridView::DoInitStoredObject(TObject* AObject) {
  if (AObject && FOnInitStoredObject.Assigned()) FOnInitStoredObject(this, AObject);
}

// --- Registry of view kinds -----------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridRegisteredViews) {}

TgwGridRegisteredViews::TgwGridRegisteredViews() : TgwRegisteredClasses(true) {
  SwitchSorting(true);
}

Integer TgwGridRegisteredViews::CompareEntries(Integer Index1, Integer Index2) const {
  auto IsDB = [this](Integer Index) { return AnsiStartsText("DB", DescriptionAt(Index)); };
  const bool DB1 = IsDB(Index1), DB2 = IsDB(Index2);
  if (DB1 != DB2) return DB1 ? 1 : -1;
  return TgwRegisteredClasses::CompareEntries(Index1, Index2);
}

namespace {
TgwGridRegisteredViews* RegisteredViews = nullptr;
TGridHitTests* HitTests = nullptr;
} // namespace

TgwGridRegisteredViews* gwGridRegisteredViews() {
  return RegisteredViews;
}

TGridHitTests* gwGridHitTests() {
  return HitTests;
}

TUnit gwGridCustomViewUnit() {
  return {"gwGridCustomView",
          [] {
            HitTests = new TGridHitTests();
            RegisteredViews = new TgwGridRegisteredViews();
          },
          [] {
            delete std::exchange(RegisteredViews, nullptr);
            delete std::exchange(HitTests, nullptr);
          }};
}

// --- View data ------------------------------------------------------------------------------

TgwSortingBySummaryEngineClass TgwCustomGridViewData::SortingBySummaryEngineClass() const {
  return TgwGridSortingBySummaryEngine::StaticClass();
}

bool TgwCustomGridViewData::IsEmpty() const {
  return DataController()->VisibleRowTotal() == 0;
}

// --- Sorting groups by summary --------------------------------------------------------------

GW_DEFINE_CLASS(TgwDataGroupNode) {}

TgwDataGroupNode* TgwDataGroupNode::AddChild(TgwDataGroupInfo* AGroupInfo) {
  FChildren.push_back(std::make_unique<TgwDataGroupNode>(AGroupInfo, this));
  return FChildren.back().get();
}

GW_DEFINE_CLASS(TgwGridSortingBySummaryEngine) {}

TgwGridSortingBySummaryEngine::TgwGridSortingBySummaryEngine(TgwCustomDataControllerInfo* AInfo)
    : TgwSortingBySummaryEngine(AInfo),
      FRoot(std::make_unique<TgwDataGroupNode>(nullptr, nullptr)) {}

TgwGridSortingBySummaryEngine::~TgwGridSortingBySummaryEngine() = default;

void TgwGridSortingBySummaryEngine::SortGroupRows() {
  TgwDataGroups* Groups = Info()->DataGroups();
  if (Groups->GetGroupCount() == 0) return;
  Integer Position = 0;
  BuildTree(FRoot.get(), 0, Position);
  BuildLevelInfos();
  SortNode(FRoot.get(), 0);
  // Every info leaves its slot first (the tree's nodes hold them): the new
  // order puts each back anywhere.
  for (Integer I = 0; I < Groups->GetGroupCount(); ++I)
    Groups->TakeGroupInfo(I).release();
  Position = 0;
  for (auto& Child : FRoot->Children())
    WriteBack(Child.get(), Position);
  Groups->LinkGroupLevels();
}

void TgwGridSortingBySummaryEngine::BuildTree(TgwDataGroupNode* Node, Integer Depth,
                                              Integer& Position) {
  TgwDataGroups* Groups = Info()->DataGroups();
  const bool Deepest = Depth == Groups->GetLevelCount() - 1;
  while (Position < Groups->GetGroupCount() && Groups->GetGroupInfo(Position)->Level == Depth) {
    TgwDataGroupNode* Child = Node->AddChild(Groups->GetGroupInfo(Position++));
    if (!Deepest) BuildTree(Child, Depth + 1, Position);
  }
}

void TgwGridSortingBySummaryEngine::BuildLevelInfos() {
  TgwCustomDataController* Controller = OwningController();
  const Integer NamedItem = Controller->GetSortingBySummaryItemIndex();
  const TgwGroupingFieldList* Grouping = Info()->GroupingFieldList();
  FLevelInfos.assign(size_t(Grouping->GetEntryCount()), TgwSortingBySummaryInfo());
  for (Integer Level = 0; Level < Grouping->GetEntryCount(); ++Level) {
    TgwSortingBySummaryInfo& Entry = FLevelInfos[size_t(Level)];
    const TgwDataSummaryItems* Items = Controller->Summary()->GroupItemsOfLevel(Level);
    if (const TgwDataSummaryItem* Sorting = Items ? Items->SortingSummaryItem() : nullptr)
      Entry.SortSummaryIndex = Sorting->Index();
    Entry.SortOrder = NamedItem == -1 ? Grouping->GetEntry(Level).SortOrder
                                      : Controller->GetItemSortOrder(NamedItem);
  }
}

void TgwGridSortingBySummaryEngine::SortNode(TgwDataGroupNode* Node, Integer Depth) {
  auto& Children = Node->Children();
  if (FLevelInfos[size_t(Depth)].SortSummaryIndex != -1)
    std::stable_sort(Children.begin(), Children.end(), [this](const auto& A, const auto& B) {
      return CompareNodes(A.get(), B.get()) < 0;
    });
  if (Depth + 1 < Integer(FLevelInfos.size()))
    for (auto& Child : Children)
      SortNode(Child.get(), Depth + 1);
}

Integer TgwGridSortingBySummaryEngine::CompareNodes(const TgwDataGroupNode* A,
                                                    const TgwDataGroupNode* B) const {
  const Integer Level = A->GroupInfo()->Level;
  const TgwSortingBySummaryInfo& Entry = FLevelInfos[size_t(Level)];
  const Integer Result =
      gwCompareVariants(VarArrayGet(A->GroupInfo()->SummaryValues, Entry.SortSummaryIndex),
                        VarArrayGet(B->GroupInfo()->SummaryValues, Entry.SortSummaryIndex));
  if (Result != 0) return Entry.SortOrder == soDescending ? -Result : Result;
  const TgwDataGroups* Groups = Info()->DataGroups();
  return Info()->CompareGroupLevel(Info()->RecordIndexAt(Groups->DeepestChildIndex(A->GroupInfo())),
                                   Info()->RecordIndexAt(Groups->DeepestChildIndex(B->GroupInfo())),
                                   Level);
}

void TgwGridSortingBySummaryEngine::WriteBack(TgwDataGroupNode* Node, Integer& Position) {
  TgwDataGroups* Groups = Info()->DataGroups();
  TgwDataGroupInfo* GroupInfo = Node->GroupInfo();
  Groups->PutGroupInfo(Position++, std::unique_ptr<TgwDataGroupInfo>(GroupInfo));
  if (Groups->IsDeepest(GroupInfo)) return;
  GroupInfo->First = Position;
  for (auto& Child : Node->Children())
    WriteBack(Child.get(), Position);
  GroupInfo->Last = Position - 1;
}

// --- Hit tests ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridHitTest) {}
GW_DEFINE_CLASS(TgwCustomGridViewHitTest) {}
GW_DEFINE_CLASS(TgwGridNoneHitTest) {}
GW_DEFINE_CLASS(TgwGridViewNoneHitTest) {}
GW_DEFINE_CLASS(TgwGridNavigatorHitTest) {}
GW_DEFINE_CLASS(TgwGridCustomizationFormHitTest) {}
GW_DEFINE_CLASS(TgwGridDesignSelectorHitTest) {}
GW_DEFINE_CLASS(TGridHitTests) {}

TgwCustomGridHitTest::~TgwCustomGridHitTest() {
  SetViewInfo(nullptr);
}

void TgwCustomGridHitTest::SetViewInfo(TgwCustomGridCellViewInfo* Value) {
  if (FViewInfo == Value) return;
  if (FViewInfo) FViewInfo->FHitTest = nullptr;
  FViewInfo = Value;
  if (!Value) return;
  if (Value->FHitTest) Value->FHitTest->FViewInfo = nullptr;
  Value->FHitTest = this;
}

TGridHitTests::~TGridHitTests() = default;

TgwCustomGridHitTest* TGridHitTests::Instance(TgwCustomGridHitTestClass HitTestClass) {
  for (const auto& Each : FInstances)
    if (Each->ClassType() == HitTestClass.Class()) return Each.get();
  FInstances.emplace_back(HitTestClass.Create());
  return FInstances.back().get();
}

TgwCustomGridHitTest* gwGridHitTestAt(TgwCustomGridHitTestClass HitTestClass, const TPoint& P) {
  TgwCustomGridHitTest* HitTest = gwGridHitTests()->Instance(HitTestClass);
  HitTest->SetPos(P);
  return HitTest;
}

// --- Controller -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridController) {}

TgwCustomGridController::TgwCustomGridController(TgwCustomGridView* AGridView)
    : TgwGridViewHandler(AGridView) {}

TgwCustomGridController::~TgwCustomGridController() {
  CancelHint();
  HideCustomizationForm();
}

TgwCustomGridCellViewInfo* TgwCustomGridController::CaptureCell() const {
  TgwControl* S = Site();
  return S ? dynamic_cast<TgwCustomGridCellViewInfo*>(S->CaptureTarget()) : nullptr;
}

bool TgwCustomGridController::IsDragging() const {
  TgwControl* S = Site();
  return S && S->DragAndDropPhase() == dndActive;
}

bool TgwCustomGridController::IsHitTestOfView(TgwCustomGridHitTest* HitTest) const {
  auto* ViewHitTest = dynamic_cast<TgwCustomGridViewHitTest*>(HitTest);
  return !ViewHitTest || ViewHitTest->GridView() == GridView();
}

void TgwCustomGridController::MouseDown(TMouseButton Button, TShiftState Shift, Integer X,
                                        Integer Y) {
  FLastPressWasDouble = Shift.Contains(ssDouble);
  TgwCustomGridHitTest* HitTest = ViewInfo()->HitTestAt(X, Y);
  if (TgwCustomGridCellViewInfo* Cell = HitTest->ViewInfo())
    Cell->MouseDown(HitTest, Button, Shift);
}

void TgwCustomGridController::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TgwCustomGridHitTest* HitTest = ViewInfo()->HitTestAt(X, Y);
  TgwCustomGridCellViewInfo* Cell = CaptureCell();
  if (!Cell) Cell = HitTest->ViewInfo();
  if (Cell) Cell->MouseMove(HitTest, Shift);
}

void TgwCustomGridController::MouseUp(TMouseButton Button, TShiftState Shift, Integer X,
                                      Integer Y) {
  TgwCustomGridHitTest* HitTest = ViewInfo()->HitTestAt(X, Y);
  TgwCustomGridCellViewInfo* Cell = CaptureCell();
  if (!Cell) Cell = HitTest->ViewInfo();
  if (Cell) Cell->MouseUp(HitTest, Button, Shift);
}

TCursor TgwCustomGridController::CursorAt(Integer X, Integer Y) {
  TgwCustomGridHitTest* HitTest = ViewInfo()->HitTestAt(X, Y);
  return IsHitTestOfView(HitTest) ? HitTest->Cursor() : crDefault;
}

bool TgwCustomGridController::StartDragAndDrop(const TPoint& P) {
  return StartDragAndDropFrom(P, ViewInfo()->HitTestAtPoint(P));
}

bool TgwCustomGridController::StartDragAndDropFrom(const TPoint& P, TgwCustomGridHitTest* HitTest) {
  if (!IsHitTestOfView(HitTest) || !HitTest->DragObjectClassForHit()) return false;
  CancelHint();
  Site()->SetDragAgentClass(HitTest->DragObjectClassForHit());
  if (auto* Agent = dynamic_cast<TgwCustomGridDragAndDropObject*>(Site()->DragAndDropAgent()))
    Agent->Init(P, HitTest);
  return true;
}

bool TgwCustomGridController::HandlesSysChar(Word CharCode) {
  TgwCustomGridView* Master = GridView()->MasterView();
  return Master && Master->Controller()->ProcessDetailSysChar(GridView(), CharCode);
}

void TgwCustomGridController::EnterFocus(bool NotifyMaster) {
  const bool Saved = std::exchange(FFocusingInProgress, true);
  TryFinally([&] { FocusView(NotifyMaster); }, [&] { FFocusingInProgress = Saved; });
}

void TgwCustomGridController::UnfocusView() {
  PrepareFocusLoss();
  TgwGridSite* S = ViewInfo()->Site();
  S->SetTabStop(false);
  if (!GridView()->IsViewVisible() && ViewInfo()->CanDetachSite()) S->SetParent(nullptr);
}

void TgwCustomGridController::FocusView(bool NotifyMaster) {
  TgwGridSite* S = ViewInfo()->Site();
  S->SetTabStop(true);
  ViewInfo()->UpdateSiteVisibility(true);
  TgwCustomGrid* Grid = Control();
  // A site not on a form yet (its view not shown) takes the focus when it
  // is shown.
  if (Grid && Grid->IsFocusedNow() && S->CanFocus() && GetParentForm(S)) S->SetFocus();
  if (NotifyMaster)
    if (TgwCustomGridView* Master = GridView()->MasterView())
      Master->Controller()->ChildViewFocused(GridView());
}

void TgwCustomGridController::ControlFocusChanged() {
  ViewInfo()->ControlFocusChanged();
}

void TgwCustomGridController::SetCustomization(bool Value) {
  if (Value == FCustomization) return;
  if (Value && (GridView()->IsPattern() || !Site() || !Site()->HandleAllocated())) return;
  FCustomization = Value;
  CustomizationChanged();
}

void TgwCustomGridController::CustomizationChanged() {
  if (FCustomization)
    ShowCustomizationForm();
  else
    HideCustomizationForm();
  GridView()->DoCustomization();
}

TgwCustomGridCustomizationFormClass TgwCustomGridController::CustomizationFormClass() const {
  return ClassOf<TgwCustomGridCustomizationForm>();
}

// Where the user left it, else in the site's bottom-right corner.
void TgwCustomGridController::ShowCustomizationForm() {
  TgwCustomGridCustomizationForm* Form = CustomizationFormClass().Create(this);
  FCustomizationForm = Form;
  Form->Prepare();
  TRect Bounds = FCustomizationFormBounds;
  if (Bounds.Width() <= 0 || Bounds.Height() <= 0) {
    const TPoint Corner = Site()->ClientToScreen(Site()->ClientRect().BottomRight());
    Bounds = {Corner.X - CustomizationFormDefaultWidth(),
              Corner.Y - CustomizationFormDefaultHeight(), Corner.X, Corner.Y};
    AdjustCustomizationFormBounds(Bounds);
  }
  Form->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  Form->Show();
}

void TgwCustomGridController::HideCustomizationForm() {
  TgwCustomGridCustomizationForm* Form = std::exchange(FCustomizationForm, nullptr);
  if (!Form) return;
  FCustomizationFormBounds = Form->BoundsRect();
  if (!Form->ComponentState().Contains(csDestroying)) delete Form;
}

void TgwCustomGridController::RefreshCustomizationForm() {
  if (FCustomizationForm) FCustomizationForm->RefreshContent();
}

void TgwCustomGridController::RefreshCustomizationItems() {
  if (FCustomizationForm) FCustomizationForm->RefreshItemLists();
}

void TgwCustomGridController::UpdateScrollBars(bool IgnoreLock) {
  TgwGridSite* S = ViewInfo()->Site();
  const bool Saved = S->BypassUpdateLock();
  S->SetBypassUpdateLock(IgnoreLock);
  TryFinally([&] { S->RecalculateScrollBars(); }, [&] { S->SetBypassUpdateLock(Saved); });
}

void TgwCustomGridController::CheckCoordinatesNow() {
  const bool Saved = std::exchange(FCheckingCoordinates, true);
  TryFinally([&] { CheckCoordinates(); }, [&] { FCheckingCoordinates = Saved; });
}

void TgwCustomGridController::PostControlFocusChange() {
  GridView()->PostNewChange<TgwGridControlFocusChange>(GridView());
}

void TgwCustomGridController::ScrollSiteContent(Integer DX, Integer DY, const TRect& Rect) {
  Site()->ShiftClientArea(DX, DY, Rect);
}

void TgwCustomGridController::AfterPaint() {
  if (TgwCustomGridDragAndDropObject* Agent = RunningGridDragObject()) Agent->AfterPaintHook();
}

void TgwCustomGridController::BeforePaint() {
  if (TgwCustomGridDragAndDropObject* Agent = RunningGridDragObject()) Agent->BeforePaintHook();
}

TgwCustomGridDragAndDropObject* TgwCustomGridController::RunningGridDragObject() const {
  if (!IsDragging()) return nullptr;
  return dynamic_cast<TgwCustomGridDragAndDropObject*>(Site()->DragAndDropAgent());
}

// --- Hints ---

bool TgwCustomGridController::PtInHintArea(const TPoint& P) {
  if (auto* Cell = dynamic_cast<TgwCustomGridViewCellViewInfo*>(FHintCell))
    return Cell->IsPointInHintArea(P);
  TRect Area = FHintAreaBounds;
  if (gwRectHasNoArea(Area)) Site()->LayoutBounds(Area);
  return gwRectHoldsPoint(Area, P);
}

bool TgwCustomGridController::CanShowHint() const {
  TgwControl* S = Site();
  if (!S || !S->HandleAllocated() || !S->Showing()) return false;
  if (TCustomForm* Form = GetParentForm(S))
    if (!Application->Active() || !(Form->Active() || Form->FormStyle() == fsMDIForm)) return false;
  POINT Cursor{};
  GetCursorPos(&Cursor);
  return WindowFromPoint(Cursor) == S->Handle();
}

void TgwCustomGridController::ShowHint(const TRect& TextBounds, const TRect& HintBounds,
                                       TgwCustomGridCellViewInfo* Cell, TFont* Font, bool MultiLine,
                                       const String& Text) {
  if (!CanShowHint()) return;
  const bool Showing = FHintWindow && FHintWindow->IsShowing();
  if (Showing && FHintText == Text && FHintAreaBounds == HintBounds) return;
  if (Showing) gwStopHoverWatch(this);
  if (!FHintWindow || FHintWindow->ClassType() != HintWindowClass.Class()) {
    FHintWindow.reset(HintWindowClass.Create(nullptr));
    FHintWindow->SetColor(Application->HintColor());
  }
  FHintAreaBounds = HintBounds;
  FHintTextBounds = TextBounds;
  FHintCell = Cell;
  FHintText = Text;
  FHintMultiLine = MultiLine;
  FHintWindow->Font()->Assign(Font);
  gwStartHoverWatch(Site(), TextBounds, this);
  if (Showing) {
    ActivateHint();
  } else {
    // A hint waits for the application's hint pause.
    if (!FHintPauseTimer) {
      FHintPauseTimer = std::make_unique<TgwTimer>(nullptr);
      FHintPauseTimer->SetOnTimer(TNotifyEvent(this, &TgwCustomGridController::ShowPendingHint));
    }
    FHintPauseTimer->SetInterval(Cardinal(std::max<Integer>(Application->HintPause(), 1)));
    FHintPauseTimer->SetEnabled(false);
    FHintPauseTimer->SetEnabled(true);
  }
}

void TgwCustomGridController::ShowPendingHint(TObject*) {
  FHintPauseTimer->SetEnabled(false);
  if (!FHintCell || !CanShowHint()) {
    CancelHint();
    return;
  }
  ActivateHint();
}

void TgwCustomGridController::ActivateHint() {
  const Integer MaxWidth = FHintMultiLine ? FHintTextBounds.Width() : 107374182;
  TRect R = FHintWindow->CalcHintRect(MaxWidth, FHintText, nullptr);
  R.Right -= 6;
  R.Bottom -= 2;
  const TPoint Origin = Site()->ClientToScreen({FHintTextBounds.Left, FHintTextBounds.Top});
  R = gwShiftRect(R, Origin.X, Origin.Y);
  R.Bottom -= 4;
  FHintWindow->ActivateHint(R, FHintText);
  if (!FHintCheckTimer) {
    FHintCheckTimer = std::make_unique<TgwTimer>(nullptr);
    FHintCheckTimer->SetInterval(100);
    FHintCheckTimer->SetOnTimer(TNotifyEvent(this, &TgwCustomGridController::CheckHint));
  }
  FHintCheckTimer->SetEnabled(true);
}

void TgwCustomGridController::CheckHint(TObject*) {
  if (!CanShowHint()) CancelHint();
}

void TgwCustomGridController::CancelHint() {
  if (FHintCheckTimer) FHintCheckTimer->SetEnabled(false);
  if (FHintPauseTimer) FHintPauseTimer->SetEnabled(false);
  gwStopHoverWatch(this);
  FHintCell = nullptr;
  FHintAreaBounds = {};
  FHintText.clear();
  if (FHintWindow && FHintWindow->HandleAllocated()) FHintWindow->ReleaseHandle();
}

// --- Painter --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridPainter) {}

TgwCustomGridPainter::~TgwCustomGridPainter() = default;

TgwCanvas* TgwCustomGridPainter::Canvas() const {
  return FCanvas ? FCanvas : PaintedViewInfo()->Canvas();
}

TgwCustomGridViewInfo* TgwCustomGridPainter::PaintedViewInfo() const {
  return FViewInfo ? FViewInfo : ViewInfo();
}

void TgwCustomGridPainter::Paint(TgwCanvas* ACanvas, TgwCustomGridViewInfo* AViewInfo) {
  FCanvas = ACanvas;
  FViewInfo = AViewInfo;
  TryFinally(
      [&] {
        Controller()->BeforePaint();
        BeforePaint();
        PaintContent();
        AfterPaint();
        Controller()->AfterPaint();
      },
      [&] {
        FBackgroundRegion.reset();
        FBackgroundRun = {};
        FSavedClip.reset();
        FCanvas = nullptr;
        FViewInfo = nullptr;
      });
}

void TgwCustomGridPainter::BeforePaint() {
  FSavedClip.reset(Canvas()->CopyClipRegion());
  FBackgroundRegion.reset(TgwRegion::CreateFromRect(PaintedViewInfo()->ClientBounds()));
}

void TgwCustomGridPainter::AfterPaint() {
  DrawBackground();
  FBackgroundRegion.reset();
  Canvas()->ApplyClipRegion(FSavedClip.release(), roSet, true);
}

void TgwCustomGridPainter::DrawBackground() {
  if (const auto Rest = FBackgroundRun.Take()) SubtractFromBackground(*Rest);
  TgwCanvas* C = Canvas();
  TgwCustomGridViewInfo* Info = PaintedViewInfo();
  C->PushClipRegion();
  TgwRegion* Clip = TgwRegion::CreateEmpty();
  Clip->CombineWith(FBackgroundRegion.get(), roAdd, false);
  C->ApplyClipRegion(Clip, roIntersect);
  if (TBitmap* Bitmap = Info->BackgroundBitmap())
    C->FillOrTileArea(Info->ClientBounds(), Bitmap);
  else
    C->FillSolidArea(Info->ClientBounds(), Info->BackgroundColor());
  C->PopClipRegion();
}

void TgwCustomGridPainter::ExcludeFromBackground(const TRect& Rect) {
  if (!FBackgroundRegion) return;
  if (const auto Done = FBackgroundRun.Join(Rect)) SubtractFromBackground(*Done);
}

void TgwCustomGridPainter::SubtractFromBackground(const TRect& Rect) {
  FBackgroundRegion->CombineWith(TgwRegion::CreateFromRect(Rect), roSubtract);
}

void TgwCustomGridPainter::DrawFocusRect(const TRect& Rect, bool HideFocusRect) {
  TgwCanvas* C = Canvas();
  if (!GridView()->ComponentState().Contains(csDesigning) && GridView()->IsControlFocused()) {
    C->PaintFocusRect(Rect);
    return;
  }
  if (HideFocusRect) return;
  C->InvertArea({Rect.Left, Rect.Top, Rect.Right, Rect.Top + 1});
  C->InvertArea({Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom});
  C->InvertArea({Rect.Left, Rect.Top + 1, Rect.Left + 1, Rect.Bottom - 1});
  C->InvertArea({Rect.Right - 1, Rect.Top + 1, Rect.Right, Rect.Bottom - 1});
}

void TgwCustomGridPainter::RepaintSite() {
  if (TgwControl* S = Site()) S->Invalidate();
}

void TgwCustomGridPainter::RepaintSiteRect(const TRect& Rect) {
  if (TgwControl* S = Site()) S->RepaintRect(Rect, false);
}

void TgwCustomGridPainter::RepaintSiteRegion(TgwRegion* Region) {
  if (TgwControl* S = Site()) S->RepaintRegion(Region, false);
}

// --- View info ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridViewInfo) {}

TgwCustomGridViewInfo::TgwCustomGridViewInfo(TgwCustomGridView* AGridView)
    : TgwGridViewHandler(AGridView) {
  FSite.reset(SiteClass().Create(this));
}

TgwCustomGridViewInfo::~TgwCustomGridViewInfo() {
  FSite.reset();
}

TClassOf<TgwGridSite> TgwCustomGridViewInfo::SiteClass() const {
  return TgwGridSite::StaticClass();
}

void TgwCustomGridViewInfo::RecreateViewInfos() {
  FBoundsAssigned = false;
  DestroyViewInfos(true);
  CreateViewInfos();
}

void TgwCustomGridViewInfo::CalculateAt(const TRect& ABounds) {
  if (FCalculating) return;
  BeforeCalculating();
  FCalculating = true;
  TryFinally(
      [&] {
        FSite->SetBoundsRect(ABounds);
        TRect Client;
        FSite->InnerClientBounds(Client);
        FClientBounds = Client;
        Calculate();
      },
      [&] {
        FCalculating = false;
        TryFinally([&] { AfterCalculating(); }, [&] { UpdateSiteVisibility(true); });
      });
}

bool TgwCustomGridViewInfo::IsCalculated() const {
  return !gwRectHasNoArea(FClientBounds);
}

void TgwCustomGridViewInfo::Recalculate() {
  CalculateAt(FSite->BoundsRect());
}

bool TgwCustomGridViewInfo::FitScrollBarsToContent() {
  // A detail's bars are its master's business: its size goes up the chain.
  if (IsInternalUseInChain() || GridView()->MasterView()) return false;
  const bool Saved = std::exchange(FDecidingScrollBars, true);
  TryFinally([&] { Controller()->UpdateScrollBars(true); }, [&] { FDecidingScrollBars = Saved; });
  TRect Client;
  FSite->InnerClientBounds(Client);
  if (Client == FClientBounds) return false;
  FClientBounds = Client;
  return true;
}

void TgwCustomGridViewInfo::AfterCalculating() {
  if (IsInternalUseInChain()) return;
  Controller()->UpdateScrollBars(true);
  if (CanCheckCoordinates()) Controller()->CheckCoordinatesNow();
}

TRect TgwCustomGridViewInfo::Bounds() const {
  if (FBoundsAssigned) return FAssignedBounds;
  TRect R;
  GetClientBounds(R);
  return R;
}

Integer TgwCustomGridViewInfo::BoundsHeight() const {
  return Bounds().Height();
}

Integer TgwCustomGridViewInfo::BoundsWidth() const {
  return Bounds().Width();
}

void TgwCustomGridViewInfo::AssignBounds(const TRect& Rect) {
  FAssignedBounds = Rect;
  FBoundsAssigned = true;
}

TgwCanvas* TgwCustomGridViewInfo::Canvas() const {
  return FSite->MeasureCanvas();
}

Integer TgwCustomGridViewInfo::TextHeightOf(TFont* Font) const {
  TgwCanvas* C = Canvas();
  C->AssignFont(Font);
  return C->MeasureTextHeight("Qq");
}

void TgwCustomGridViewInfo::MeasureHeight(Integer& Height) {
  if (FSite->HasVisibleHorzBar()) Height += FSite->HorzScrollBar()->Height();
}

void TgwCustomGridViewInfo::MeasureWidth(Integer MaxWidth, Integer& Width) {
  if (FSite->HasVisibleVertBar()) Width += FSite->VertScrollBar()->Width();
  Width = std::min(Width, MaxWidth);
}

void TgwCustomGridViewInfo::CalculateHeight(Integer& Height) {
  const bool Saved = std::exchange(FSizeCalculating, true);
  TryFinally([&] { MeasureHeight(Height); }, [&] { FSizeCalculating = Saved; });
}

void TgwCustomGridViewInfo::CalculateWidth(Integer MaxWidth, Integer& Width) {
  const bool Saved = std::exchange(FSizeCalculating, true);
  TryFinally([&] { MeasureWidth(MaxWidth, Width); }, [&] { FSizeCalculating = Saved; });
}

Integer TgwCustomGridViewInfo::NeededHeight(Integer MaxWidth, Integer MaxHeight,
                                            bool& FullyVisible) {
  const bool Saved = std::exchange(FSizeCalculating, true);
  Integer Result = 0;
  TryFinally([&] { Result = MeasureNeededHeight(MaxWidth, MaxHeight, FullyVisible); },
             [&] { FSizeCalculating = Saved; });
  return Result;
}

Integer TgwCustomGridViewInfo::MeasureNeededHeight(Integer, Integer MaxHeight, bool& FullyVisible) {
  FullyVisible = false;
  return MaxHeight;
}

bool TgwCustomGridViewInfo::CanCheckCoordinates() const {
  return FAllowCheckCoordinates && !IsInternalUseInChain();
}

bool TgwCustomGridViewInfo::IsInternalUseInChain() const {
  if (IsInternalUse()) return true;
  TgwCustomGridView* Master = GridView()->MasterView();
  return Master && Master->ViewInfo() && Master->ViewInfo()->IsInternalUseInChain();
}

bool TgwCustomGridViewInfo::IsLayoutLive() const {
  return !IsInternalUseInChain() && !FSizeCalculating;
}

TWinControl* TgwCustomGridViewInfo::OwnerControl() const {
  if (TgwCustomGridView* Master = GridView()->MasterView()) return Master->Site();
  return GridView()->Control();
}

TgwCustomGridHitTest* TgwCustomGridViewInfo::DefaultHitTest(const TPoint& P) {
  TgwCustomGridHitTest* HitTest = gwGridHitTestAt(TgwGridViewNoneHitTest::StaticClass(), P);
  HitTest->SetViewInfo(nullptr);
  InitHitTest(HitTest);
  return HitTest;
}

void TgwCustomGridViewInfo::InitHitTest(TgwCustomGridHitTest* HitTest) {
  if (auto* ViewHitTest = dynamic_cast<TgwCustomGridViewHitTest*>(HitTest))
    ViewHitTest->SetGridView(GridView());
}

TgwCustomGridHitTest* TgwCustomGridViewInfo::HitTestAtPoint(const TPoint& P) {
  if (TgwCustomGridHitTest* Hit = CustomizationFormHitTestAt(P)) return Hit;
  return DefaultHitTest(P);
}

TgwCustomGridHitTest* TgwCustomGridViewInfo::CustomizationFormHitTestAt(const TPoint& P) {
  TgwCustomGridCustomizationForm* Form = GridView()->Controller()->CustomizationForm();
  TgwGridSite* S = Site();
  if (!Form || !S || !S->HandleAllocated()) return nullptr;
  if (!gwRectHoldsPoint(Form->BoundsRect(), S->ClientToScreen(P))) return nullptr;
  TgwCustomGridHitTest* Hit = gwGridHitTestAt(TgwGridCustomizationFormHitTest::StaticClass(), P);
  Hit->SetViewInfo(nullptr);
  InitHitTest(Hit);
  return Hit;
}

// Nil when empty: an empty bitmap tiled fills with whatever brush the last
// painter left, not with the background colour.
TBitmap* TgwCustomGridViewInfo::BackgroundBitmap() const {
  TBitmap* Bitmap = GridView()->BackgroundBitmaps()->EffectiveBitmap(0);
  return Bitmap && !Bitmap->Empty() ? Bitmap : nullptr;
}

TColor TgwCustomGridViewInfo::BackgroundColor() const {
  TgwViewParams Params;
  GridView()->Styles()->ResolveViewParams(0, nullptr, nullptr, Params);
  return Params.Color;
}

bool TgwCustomGridViewInfo::CanDetachSite() const {
  TgwCustomGrid* Grid = GridView()->Control();
  if (!Grid || GridView()->IsDestroying()) return true;
  if (!FKeepSiteWhenFocused || FSite->Focused()) return false;
  TgwCustomGridView* Focused = Grid->FocusedView();
  if (!Focused || !Focused->Site()) return true;
  for (TWinControl* P = Focused->Site(); P; P = P->Parent())
    if (P == FSite.get()) return false;
  return true;
}

void TgwCustomGridViewInfo::UpdateSiteVisibility(bool CheckVisible) {
  if (!IsLayoutLive()) return;
  const bool Saved = std::exchange(FChangingVisibility, true);
  TryFinally([&] { SetSiteVisible(CheckVisible && GridView()->IsViewVisible()); },
             [&] { FChangingVisibility = Saved; });
}

void TgwCustomGridViewInfo::SetSiteVisible(bool Visible) {
  RememberMousePos();
  if (Visible) {
    const bool Attaching = !FSite->Parent();
    FSite->SetParent(OwnerControl());
    if (Attaching) TakeFocusFromGrid();
  } else if (CanDetachSite())
    FSite->SetParent(nullptr);
  else
    FSite->SetLeft(TgwGridSite::ParkedLeft);
}

// The focused view's site shown while the grid's own window holds the focus
// (the site was not on the form when the view was focused).
void TgwCustomGridViewInfo::TakeFocusFromGrid() {
  TgwCustomGrid* Grid = GridView()->Control();
  if (!Grid || !GridView()->IsFocusedView() || !Grid->Focused()) return;
  if (FSite->CanFocus() && GetParentForm(FSite.get())) FSite->SetFocus();
}

void TgwCustomGridViewInfo::RememberMousePos() {
  if (FMousePosHeld || FSite->IsParked()) return;
  if (FSite->HandleAllocated() && !FSite->InDesignMode()) {
    POINT Cursor{};
    GetCursorPos(&Cursor);
    FMousePos = FSite->ScreenToClient({Cursor.X, Cursor.Y});
  } else {
    FMousePos = {2147483647, 2147483647};
  }
}

// --- View info cache ------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridViewInfoCacheItem) {}
GW_DEFINE_CLASS(TgwCustomGridViewInfoCache) {}

TgwCustomGridViewInfoCache::~TgwCustomGridViewInfoCache() = default;

void TgwCustomGridViewInfoCache::SetCount(Integer N) {
  FreeItems();
  FItems.resize(size_t(std::max<Integer>(N, 0)));
}

void TgwCustomGridViewInfoCache::Clear() {
  FItems.clear();
  FMadeIndexes.clear();
}

void TgwCustomGridViewInfoCache::FreeItems() {
  for (Integer Index : FMadeIndexes)
    FItems[size_t(Index)].reset();
  FMadeIndexes.clear();
}

TgwCustomGridViewInfoCacheItem* TgwCustomGridViewInfoCache::GetItem(Integer Index) {
  auto& Item = FItems.at(size_t(Index));
  if (!Item) {
    Item.reset(ItemClass(Index).Create(this, Index));
    FMadeIndexes.push_back(Index);
  }
  return Item.get();
}

void TgwCustomGridViewInfoCache::ResetCachedValues(bool KeepMasterSizes) {
  if (FResetting) return;
  FResetting = true;
  TryFinally(
      [&] {
        for (size_t I = 0; I < FMadeIndexes.size(); ++I)
          FItems[size_t(FMadeIndexes[I])]->ResetValues(KeepMasterSizes);
        if (KeepMasterSizes) return;
        for (TgwCustomGridView* View = GridView(); TgwCustomGridView* Master = View->MasterView();
             View = Master) {
          TgwCustomGridViewInfoCache* Cache = Master->ViewInfoCache();
          const Integer Row = View->MasterRowIndex();
          if (Cache && Row >= 0 && Row < Cache->Count()) Cache->GetItem(Row)->ResetValues(false);
        }
      },
      [&] { FResetting = false; });
}

// --- Cells ----------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridCellViewInfo) {
  Class.Implements<IgwCustomGridPopupOwner>();
}

HRESULT TgwCustomGridCellViewInfo::QueryInterface(const TGUID& IID, void** Obj) {
  return GetInterface(IID, Obj) ? S_OK : E_NOINTERFACE;
}
GW_DEFINE_CLASS(TgwCustomGridViewCellViewInfo) {}

// A drop-down and the site's capture hold the cell through weak links, which
// read nil from here on.
TgwCustomGridCellViewInfo::~TgwCustomGridCellViewInfo() {
  FDestroying = true;
  if (FHitTest) FHitTest->SetViewInfo(nullptr);
  gwStopHoverWatch(this);
}

bool TgwCustomGridCellViewInfo::CanBeReused() const {
  return FState == gcsNormal && !HasMouseCapture();
}

void TgwCustomGridCellViewInfo::PrepareForReuse() {
  if (FHitTest) FHitTest->SetViewInfo(nullptr);
  // Watched only from hot until back to normal (see StateChanged).
  if (FState != gcsNormal) gwStopHoverWatch(this);
}

void TgwCustomGridCellViewInfo::MouseLeft() {
  if (HasMouseCapture()) return;
  if (FState == gcsHot || (FState == gcsPressed && !HasPopup())) SetState(gcsNormal);
}

bool TgwCustomGridCellViewInfo::HasMouseCapture() const {
  TgwControl* C = Control();
  return C && C->CaptureTarget() == this;
}

void TgwCustomGridCellViewInfo::SetMouseCapture(bool Value) {
  TgwControl* C = Control();
  if (!C || HasMouseCapture() == Value) return;
  C->AssignCaptureTarget(Value ? this : nullptr);
}

void TgwCustomGridCellViewInfo::SetState(TgwGridCellState Value) {
  if (FState == Value) return;
  BeforeStateChange();
  const TgwGridCellState Prev = std::exchange(FState, Value);
  StateChanged(Prev);
}

void TgwCustomGridCellViewInfo::StateChanged(TgwGridCellState) {
  if (InvalidateOnStateChange()) Repaint();
  if (FState == gcsNormal) {
    gwStopHoverWatch(this);
  } else if (FState == gcsHot) {
    if (auto* C = Control()) gwStartHoverWatch(C, FBounds, this);
  } else {
    if (CaptureMouseOnPress()) SetMouseCapture(true);
    if (HasPopup()) ShowPopup();
  }
}

TgwButtonState TgwCustomGridCellViewInfo::ButtonState() const {
  static constexpr TgwButtonState States[] = {gwbsNormal, gwbsHot, gwbsPressed};
  return States[FState];
}

bool TgwCustomGridCellViewInfo::MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button,
                                          TShiftState) {
  if (Button != mbLeft || !HotTrack() || !IsHitTestOf(HitTest)) return false;
  if (HasPopup()) {
    if (FState == gcsPressed)
      SetState(gcsHot);
    else if (FState == gcsHot)
      SetState(gcsPressed);
  } else {
    SetState(gcsPressed);
  }
  return true;
}

bool TgwCustomGridCellViewInfo::MouseMove(TgwCustomGridHitTest* HitTest, TShiftState) {
  if (!HotTrack()) return false;
  if (HasPopup() && FState == gcsPressed) return false;
  const bool Over = HitTest->ViewInfo() == this;
  if (HasPopup())
    SetState(Over ? gcsHot : gcsNormal);
  else if (Over)
    SetState(HasMouseCapture() ? gcsPressed : gcsHot);
  else
    SetState(HasMouseCapture() ? gcsHot : gcsNormal);
  return true;
}

bool TgwCustomGridCellViewInfo::MouseUp(TgwCustomGridHitTest*, TMouseButton Button, TShiftState) {
  if (Button != mbLeft || HasPopup()) return false;
  const TgwGridCellState Prev = FState;
  SetState(gcsNormal);
  if (Prev != gcsPressed) return false;
  Click();
  return true;
}

bool TgwCustomGridCellViewInfo::PopupIsFree() const {
  TgwCustomGridPopup* P = Popup();
  return P && !P->Owner();
}

void TgwCustomGridCellViewInfo::ShowPopup() {
  TgwCustomGridPopup* P = Popup();
  if (!P || P->Visible()) return;
  P->SetOwner(this);
  P->Popup();
}

// Looks among the shown drop-downs: asking for the cell's own would make it
// in the middle of a layout.
void TgwCustomGridCellViewInfo::TakeOverFreePopup() {
  if (!OwnsPopup() || ClosePopupOnRelease()) return;
  for (TgwCustomPopupWindow* Shown : gwShownPopups()) {
    auto* P = AsOrNil<TgwCustomGridPopup>(Shown);
    if (!P || P->Owner() || !ClaimsPopup(P)) continue;
    P->SetOwner(this);
    // Pressed as the cell it replaces, without pressing again (no capture,
    // no second drop-down).
    FState = gcsPressed;
    return;
  }
}

void TgwCustomGridCellViewInfo::Calculate(Integer Left, Integer Top, Integer AWidth,
                                          Integer AHeight) {
  TakeOverFreePopup();
  EnsureParams();
  if (AWidth == -1) AWidth = CalculateWidth();
  if (AHeight == -1) AHeight = CalculateHeight();
  FBounds = {Left, Top, Left + AWidth, Top + AHeight};
  AfterBoundsSet();
  FCalculated = true;
}

void TgwCustomGridCellViewInfo::CalculateFromRect(const TRect& Rect) {
  Calculate(Rect.Left, Rect.Top, std::max<Integer>(Rect.Width(), 0),
            std::max<Integer>(Rect.Height(), 0));
}

void TgwCustomGridCellViewInfo::AfterBoundsSet() {
  FContentBounds = {};
  FTextAreaBounds = {};
}

const TRect& TgwCustomGridCellViewInfo::ContentBounds() {
  if (gwRectHasNoArea(FContentBounds)) CalculateContentBounds(FContentBounds);
  return FContentBounds;
}

const TRect& TgwCustomGridCellViewInfo::TextAreaBounds() {
  if (gwRectHasNoArea(FTextAreaBounds)) CalculateTextAreaBounds(FTextAreaBounds);
  return FTextAreaBounds;
}

void TgwCustomGridCellViewInfo::CalculateContentBounds(TRect& Rect) {
  EnsureParams();
  Rect = FBounds;
  if (FBorders.Contains(bLeft)) Rect.Left += BorderWidth(bLeft);
  if (FBorders.Contains(bTop)) Rect.Top += BorderWidth(bTop);
  if (FBorders.Contains(bRight)) Rect.Right -= BorderWidth(bRight);
  if (FBorders.Contains(bBottom)) Rect.Bottom -= BorderWidth(bBottom);
}

void TgwCustomGridCellViewInfo::TextBounds(TRect& Rect) {
  Rect = TextAreaBounds();
  Rect = gwGrowRect(Rect, -2, -2);
}

TRect TgwCustomGridCellViewInfo::VisibleBounds() const {
  TRect Area;
  VisibleAreaBounds(Area);
  if (gwRectHasNoArea(Area)) return FBounds;
  TRect Result;
  gwIntersectRects(Result, FBounds, Area);
  return Result;
}

void TgwCustomGridCellViewInfo::FocusRectBounds(TRect& Rect) const {
  Rect = FBounds;
  Rect = gwGrowRect(Rect, -1, -1);
}

void TgwCustomGridCellViewInfo::BorderBounds(TgwBorder Side, TRect& Rect) {
  const TRect& Content = ContentBounds();
  Rect = Content;
  switch (Side) {
  case bLeft:
    Rect = {FBounds.Left, FBounds.Top, Content.Left, FBounds.Bottom};
    break;
  case bRight:
    Rect = {Content.Right, FBounds.Top, FBounds.Right, FBounds.Bottom};
    break;
  case bTop:
    Rect = {Content.Left, FBounds.Top, Content.Right, Content.Top};
    break;
  case bBottom:
    Rect = {Content.Left, Content.Bottom, Content.Right, FBounds.Bottom};
    break;
  }
}

void TgwCustomGridCellViewInfo::Offset(Integer DX, Integer DY) {
  ShiftBounds(DX, DY);
}

void TgwCustomGridCellViewInfo::ShiftBounds(Integer DX, Integer DY) {
  FBounds = gwShiftRect(FBounds, DX, DY);
  if (!gwRectHasNoArea(FContentBounds)) FContentBounds = gwShiftRect(FContentBounds, DX, DY);
  if (!gwRectHasNoArea(FTextAreaBounds)) FTextAreaBounds = gwShiftRect(FTextAreaBounds, DX, DY);
}

void TgwCustomGridCellViewInfo::MoveAndReset(Integer DX, Integer DY) {
  Offset(DX, DY);
  SetState(gcsNormal);
  MouseLeft();
}

Integer TgwCustomGridCellViewInfo::NaturalWidth() {
  EnsureParams();
  return BorderWidth(bLeft) + TextWidthWithOffset() + BorderWidth(bRight);
}

void TgwCustomGridCellViewInfo::EnsureParams() {
  if (FParamsCalculated || FCalculatingParams) return;
  FCalculatingParams = true;
  TryFinally(
      [&] {
        CalculateParams();
        FParamsCalculated = true;
      },
      [&] { FCalculatingParams = false; });
}

void TgwCustomGridCellViewInfo::CalculateParams() {
  FAlignmentHorz = CalculateAlignmentHorz();
  FAlignmentVert = CalculateAlignmentVert();
  GetViewParams(FParams);
  FBorders = CalculateBorders();
  GetText(FText);
  FMultiLine = CalculateMultiLine();
  FMultiLinePainting = CalculateMultiLinePainting();
  SetWidth(CalculateWidth());
}

// The width is the cell's own: its caller places it.
void TgwCustomGridCellViewInfo::TakeParamsOf(const TgwCustomGridCellViewInfo& Other) {
  TakeHeldParams(Other.HeldParams());
}

void TgwCustomGridCellViewInfo::TakeHeldParams(const THeldParams& Held) {
  FAlignmentHorz = Held.AlignmentHorz;
  FAlignmentVert = Held.AlignmentVert;
  FParams = Held.Params;
  FBorders = Held.Borders;
  FMultiLine = Held.MultiLine;
  FMultiLinePainting = Held.MultiLinePainting;
  FParamsCalculated = true;
}

void TgwCustomGridCellViewInfo::RefreshText() {
  if (FParamsCalculated && !FCalculatingParams)
    GetText(FText);
  else
    EnsureParams();
}

void TgwCustomGridCellViewInfo::Recalculate() {
  ResetParams();
  CalculateFromRect(FBounds);
}

void TgwCustomGridCellViewInfo::RecalculateAndRepaint() {
  Recalculate();
  Repaint();
}

Integer TgwCustomGridCellViewInfo::TextAttributes(bool ForPainting) const {
  static constexpr TgwTextFlags Horz[] = {tfLeft, tfRight, tfHCentre};
  static constexpr TgwTextFlags Vert[] = {tfTop, tfBottom, tfVCentre};
  TgwTextFlags Flags = Horz[FAlignmentHorz] | Vert[FAlignmentVert];
  Flags |= (ForPainting ? FMultiLinePainting : FMultiLine) ? tfWordBreak : tfSingleLine;
  if (ShowEndEllipsis()) Flags |= tfEndEllipsis;
  return Flags;
}

Integer TgwCustomGridCellViewInfo::TextWidth() {
  EnsureParams();
  TgwCanvas* C = Canvas();
  C->AssignFont(FParams.Font);
  return C->MeasureTextWidth(FText);
}

Integer TgwCustomGridCellViewInfo::TextHeight(Integer AWidth) {
  EnsureParams();
  TgwCanvas* C = Canvas();
  C->AssignFont(FParams.Font);
  if (!FMultiLine || AWidth <= 0) return C->MeasureTextHeight(FText.empty() ? "Qq" : FText);
  TRect R{0, 0, AWidth, 0};
  C->FitTextRect(FText, R, (TextAttributes(false) & ~(tfBottom | tfVCentre)) | tfTop);
  return R.Height();
}

TRect TgwCustomGridCellViewInfo::AlignedTextBounds() {
  TRect Area;
  TextBounds(Area);
  const Integer W = TextWidth(), H = TextHeight(Area.Width());
  TRect R = Area;
  if (!(FMultiLinePainting && W > Area.Width())) {
    if (FAlignmentHorz == taRightJustify)
      R.Left = R.Right - W;
    else if (FAlignmentHorz == taCenter)
      R.Left += (Area.Width() - W) / 2;
    R.Right = R.Left + W;
  }
  if (FAlignmentVert == vaBottom)
    R.Top = R.Bottom - H;
  else if (FAlignmentVert == vaCenter)
    R.Top += (Area.Height() - H) / 2;
  R.Bottom = R.Top + H;
  return R;
}

// Every move asks each cell: the bounds first, the visible area only inside.
bool TgwCustomGridCellViewInfo::HasPointInside(const TPoint& P) const {
  if (!gwRectHoldsPoint(FBounds, P)) return false;
  TRect Area;
  VisibleAreaBounds(Area);
  return gwRectHasNoArea(Area) || gwRectHoldsPoint(Area, P);
}

bool TgwCustomGridCellViewInfo::IsHitTestOf(const TgwCustomGridHitTest* HitTest) const {
  return HitTest && HitTest->ClassType() == HitTestClass().Class();
}

void TgwCustomGridCellViewInfo::InitHitTest(TgwCustomGridHitTest* HitTest) {
  HitTest->SetViewInfo(this);
}

TgwCustomGridHitTest* TgwCustomGridCellViewInfo::GetHitTest(const TPoint& P) {
  // Every kind's HasPoint lies within the bounds: most cells are passed by
  // this one comparison.
  if (!gwRectHoldsPoint(FBounds, P)) return nullptr;
  if (!VisibleForHitTest() || !HasPoint(P) || !HitTestClass()) return nullptr;
  TgwCustomGridHitTest* Result = gwGridHitTestAt(HitTestClass(), P);
  InitHitTest(Result);
  return Result;
}

// --- Cell hit index -------------------------------------------------------------------------

void TgwGridCellHitIndex::Clear() {
  FBounds.clear();
  FCells.clear();
}

void TgwGridCellHitIndex::Add(TgwCustomGridCellViewInfo* Cell) {
  FCells.push_back(Cell);
  FBounds.push_back(Cell->Bounds());
}

void TgwGridCellHitIndex::Refresh() {
  for (size_t I = 0; I < FCells.size(); ++I)
    FBounds[I] = FCells[I]->Bounds();
}

TgwCustomGridHitTest* TgwGridCellHitIndex::HitTestAt(const TPoint& P) const {
  // Local copies: the compiler cannot tell that a cell's hit test leaves
  // the point and the arrays be, and would read them again at each cell.
  const TPoint Point = P;
  const TRect* Bounds = FBounds.data();
  const size_t Count = FBounds.size();
  for (size_t I = 0; I < Count; ++I)
    if (gwRectHoldsPoint(Bounds[I], Point))
      if (TgwCustomGridHitTest* Hit = FCells[I]->GetHitTest(Point)) return Hit;
  return nullptr;
}

TgwCustomGridCellPainterClass TgwCustomGridCellViewInfo::PainterClass() const {
  return TgwCustomGridCellPainter::StaticClass();
}

void TgwCustomGridCellViewInfo::Paint(TgwCanvas* ACanvas) {
  if (!CanPaint() || !PainterClass()) return;
  if (!ACanvas) ACanvas = Canvas();
  std::unique_ptr<TgwCustomGridCellPainter> Painter(PainterClass().Create(ACanvas, this));
  if (PaintsWithView(ACanvas)) {
    Painter->MainPaint();
    return;
  }
  ACanvas->PushClipRegion();
  TryFinally([&] { Painter->MainPaint(); }, [&] { ACanvas->PopClipRegion(); });
}

void TgwCustomGridCellViewInfo::Invalidate() {
  if (TgwControl* C = Control()) C->RepaintRect(FBounds, false);
}

bool TgwCustomGridCellViewInfo::DoCustomDrawBackground(TgwCanvas* ACanvas) {
  if (!HasCustomDrawBackground()) return false;
  ACanvas->ApplyViewParams(FParams);
  const bool Done = CustomDrawBackground(ACanvas);
  if (!Done) ACanvas->ReadViewParams(FParams);
  return Done;
}

bool TgwCustomGridCellViewInfo::DoCustomDraw(TgwCanvas* ACanvas) {
  if (!HasCustomDraw()) return false;
  ACanvas->ApplyViewParams(FParams);
  const bool Done = CustomDraw(ACanvas);
  if (!Done) ACanvas->ReadViewParams(FParams);
  return Done;
}

// --- View cells ---

TgwCustomGridViewCellViewInfo::TgwCustomGridViewCellViewInfo(TgwCustomGridViewInfo* AViewInfo)
    : FViewInfo(AViewInfo) {}

TgwCustomGridViewCellViewInfo::~TgwCustomGridViewCellViewInfo() {
  if (TgwCustomGridController* C = Controller(); C && C->HintCell() == this) C->CancelHint();
}

void TgwCustomGridViewCellViewInfo::PrepareForReuse() {
  TgwCustomGridCellViewInfo::PrepareForReuse();
  if (TgwCustomGridController* C = Controller(); C && C->HintCell() == this) C->CancelHint();
}

TgwCustomGridView* TgwCustomGridViewCellViewInfo::GridView() const {
  return FViewInfo->GridView();
}

TgwCustomGridController* TgwCustomGridViewCellViewInfo::Controller() const {
  return GridView()->Controller();
}

TgwCanvas* TgwCustomGridViewCellViewInfo::Canvas() const {
  return FViewInfo->Canvas();
}

bool TgwCustomGridViewCellViewInfo::PaintsWithView(TgwCanvas* ACanvas) const {
  TgwCustomGridPainter* Painter = GridView()->Painter();
  return TgwCustomGridCellViewInfo::PaintsWithView(ACanvas) ||
         (Painter && Painter->Canvas() == ACanvas);
}

TgwControl* TgwCustomGridViewCellViewInfo::Control() const {
  return FViewInfo->Site();
}

void TgwCustomGridViewCellViewInfo::Invalidate() {
  GridView()->PostRepaintRect(Bounds());
}

void TgwCustomGridViewCellViewInfo::Repaint() {
  if (!IsDestroying()) TgwCustomGridCellViewInfo::Repaint();
}

bool TgwCustomGridViewCellViewInfo::IsHitTestOf(const TgwCustomGridHitTest* HitTest) const {
  auto* ViewHitTest = dynamic_cast<const TgwCustomGridViewHitTest*>(HitTest);
  return TgwCustomGridCellViewInfo::IsHitTestOf(HitTest) &&
         (!ViewHitTest || ViewHitTest->GridView() == GridView());
}

void TgwCustomGridViewCellViewInfo::InitHitTest(TgwCustomGridHitTest* HitTest) {
  TgwCustomGridCellViewInfo::InitHitTest(HitTest);
  FViewInfo->InitHitTest(HitTest);
}

void TgwCustomGridViewCellViewInfo::ResetParams() {
  FViewInfo->RememberMousePos();
  TgwCustomGridCellViewInfo::ResetParams();
}

void TgwCustomGridViewCellViewInfo::AfterBoundsSet() {
  TgwCustomGridCellViewInfo::AfterBoundsSet();
  if (!RefreshesHotTrack() || !HotTrack()) return;
  TgwGridSite* S = FViewInfo->Site();
  const TPoint& P = FViewInfo->MousePos();
  if (S->HandleAllocated() && FViewInfo->IsLayoutLive() && gwRectHoldsPoint(Bounds(), P))
    MouseMove(FViewInfo->HitTestAtPoint(P), {});
}

bool TgwCustomGridViewCellViewInfo::MouseMove(TgwCustomGridHitTest* HitTest, TShiftState Shift) {
  const bool Handled = TgwCustomGridCellViewInfo::MouseMove(HitTest, Shift);
  if (Visible() && HasHint()) CheckHint(HitTest->Pos());
  return Handled;
}

bool TgwCustomGridViewCellViewInfo::IsPointInHintArea(const TPoint& P) {
  TRect Text, Limit;
  HintTextBounds(Text);
  HintLimitBounds(Limit);
  if (!gwRectHasNoArea(Limit)) gwIntersectRects(Text, Text, Limit);
  return gwRectHoldsPoint(Text, P);
}

bool TgwCustomGridViewCellViewInfo::NeedsHint(const TPoint& P, String& AText, TRect& ABounds,
                                              bool& AMultiLine) {
  HintText(AText);
  if (AText.empty() || !IsPointInHintArea(P)) return false;
  if (HintOnlyWhenClipped()) {
    TRect Area;
    TextBounds(Area);
    bool Clipped = Area.Height() < TextHeight(Area.Width()) ||
                   (!MultiLinePainting() && Area.Width() < TextWidth());
    if (!Clipped) {
      TRect Aligned = AlignedTextBounds(), Shown, HintArea;
      HintTextBounds(HintArea);
      gwIntersectRects(Shown, Aligned, HintArea);
      Clipped = Shown != Aligned;
    }
    if (!Clipped) return false;
  }
  AMultiLine = HintMultiLine();
  HintTextBoundsAt(P, ABounds);
  return true;
}

void TgwCustomGridViewCellViewInfo::CheckHint(const TPoint& P) {
  String HintString;
  TRect HintBounds;
  bool IsMultiLine = false;
  if (!NeedsHint(P, HintString, HintBounds, IsMultiLine)) {
    Controller()->CancelHint();
    return;
  }
  TRect Limit, Text;
  HintLimitBounds(Limit);
  if (!gwRectHasNoArea(Limit)) {
    TRect Visible;
    if (gwIntersectRects(Visible, HintBounds, Limit)) HintBounds = Visible;
  }
  HintTextBounds(Text);
  if (!gwRectHasNoArea(Limit)) gwIntersectRects(Text, Text, Limit);
  Controller()->ShowHint(Text, HintBounds, this, Params().Font, IsMultiLine, HintString);
}

// --- Cell painter ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridCellPainter) {}

void TgwCustomGridCellPainter::MainPaint() {
  if (!IsVisible()) return;
  BeforePaint();
  Paint();
  DrawFocus();
  if (ExcludeFromClipRect()) ExcludeFromClipping();
}

bool TgwCustomGridCellPainter::IsVisible() const {
  TRect R;
  FViewInfo->PaintBounds(R);
  return FCanvas->IsAreaVisible(R);
}

void TgwCustomGridCellPainter::Paint() {
  const TgwViewParams Saved = FViewInfo->Params();
  TryFinally(
      [&] {
        if (!FViewInfo->DoCustomDrawBackground(FCanvas)) DrawContent();
      },
      [&] { FViewInfo->SetParamsRecord(Saved); });
  DrawBorders();
}

void TgwCustomGridCellPainter::DrawContent() {
  if (FViewInfo->HasBackground() && !FViewInfo->DoCustomDraw(FCanvas)) DrawBackground();
  DrawText();
}

void TgwCustomGridCellPainter::DrawBackground() {
  DrawBackgroundRect(FViewInfo->ContentBounds());
}

void TgwCustomGridCellPainter::DrawBackgroundRect(const TRect& Rect) {
  if (FViewInfo->HasBackgroundBitmap())
    DrawBitmapBackground(Rect);
  else
    FCanvas->FillSolidArea(Rect, FViewInfo->Params().Color);
}

bool TgwCustomGridCellPainter::DrawBitmapBackground(const TRect& Rect) {
  TBitmap* Bitmap = FViewInfo->BackgroundBitmap();
  if (!Bitmap) return false;
  FCanvas->FillOrTileArea(Rect, Bitmap);
  return true;
}

void TgwCustomGridCellPainter::DrawBorder(TgwBorder Side) {
  TRect R;
  FViewInfo->BorderBounds(Side, R);
  FCanvas->FillSolidArea(R, FViewInfo->BorderColor(Side));
}

void TgwCustomGridCellPainter::DrawBorders() {
  for (TgwBorder Side : {bLeft, bTop, bRight, bBottom})
    if (FViewInfo->Borders().Contains(Side)) DrawBorder(Side);
}

void TgwCustomGridCellPainter::DrawText() {
  String Text;
  FViewInfo->DisplayText(Text);
  if (Text.empty()) return;
  const TgwViewParams& Params = FViewInfo->Params();
  FCanvas->AssignFont(Params.Font);
  FCanvas->CurrentFont()->SetColor(Params.TextColor);
  FCanvas->CurrentBrush()->SetStyle(bsClear);
  BeforeDrawText();
  TRect R;
  FViewInfo->TextBounds(R);
  FCanvas->PaintText(Text, R, FViewInfo->TextAttributes(true));
  AfterDrawText();
  FCanvas->CurrentBrush()->SetStyle(bsSolid);
}

void TgwCustomGridCellPainter::ExcludeFromClipping() {
  if (!FClipRun) {
    FCanvas->ExcludeFromClip(FViewInfo->Bounds());
    return;
  }
  if (const auto Done = FClipRun->Join(FViewInfo->Bounds())) FCanvas->ExcludeFromClip(*Done);
}

void TgwCustomGridCellPainter::DrawFocus() {
  if (CanDrawFocus()) PaintFocus(FCanvas, FViewInfo);
}

void TgwCustomGridCellPainter::PaintFocus(TgwCanvas* Canvas, TgwCustomGridCellViewInfo* ViewInfo) {
  if (!ViewInfo->Focused() || Canvas != ViewInfo->Canvas()) return;
  TRect R;
  ViewInfo->FocusRectBounds(R);
  Canvas->PaintFocusFrames(R, ViewInfo->FocusFrameCount());
}

// --- The site -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridSite) {
  Class.Message(CN_SYSCHAR, &TgwGridSite::CNSysChar);
}

TgwGridSite::TgwGridSite(TgwCustomGridViewInfo* AViewInfo)
    : TgwControl(nullptr), FViewInfo(AViewInfo) {
  SetControlStyle(ControlStyle() + TControlStyle{csNoDesignVisible});
  SetWantedKeys({kgArrows, kgChars});
  SetParentColor(false);
  // Only the focused view's site is a tab stop (FocusView, UnfocusView).
  SetTabStop(false);
}

TgwGridSite::~TgwGridSite() = default;

TgwCustomGridView* TgwGridSite::GridView() const {
  return FViewInfo->GridView();
}

TgwCustomGridController* TgwGridSite::Controller() const {
  return GridView()->Controller();
}

// A detail's Alt+letter that its master's detail tab takes goes no further.
void TgwGridSite::CNSysChar(TWMKey& Message) {
  if (Controller()->HandlesSysChar(Message.CharCode())) return;
  DispatchInherited(StaticClass(), Message);
}

bool TgwGridSite::AllowsMouseWithoutFocus() const {
  TgwCustomGrid* Grid = GridView()->Control();
  return (Grid && Grid->IsPopupControl()) || TgwControl::AllowsMouseWithoutFocus();
}

void TgwGridSite::PrepareMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TgwControl::PrepareMouseDown(Button, Shift, X, Y);
  if (HandleAllocated()) Controller()->MouseDown(Button, Shift, X, Y);
}

// A cell's click may free the view, and this site with it.
template <class TBody> bool TgwGridSite::SurvivesController(TBody Body) {
  TWeakRef<TgwGridSite> Self(this);
  Body(Controller());
  return Self.Alive();
}

void TgwGridSite::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TgwControl::MouseMove(Shift, X, Y);
  if (DragAndDropPhase() != dndActive) Controller()->MouseMove(Shift, X, Y);
}

void TgwGridSite::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  auto ControllerUp = [&](TgwCustomGridController* C) { C->MouseUp(Button, Shift, X, Y); };
  if (DragAndDropPhase() == dndActive) {
    TgwControl::MouseUp(Button, Shift, X, Y);
    SurvivesController(ControllerUp);
  } else if (SurvivesController(ControllerUp)) {
    TgwControl::MouseUp(Button, Shift, X, Y);
  }
}

// The site's own key events may free the view, and this site with it.
void TgwGridSite::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwGridSite> Self(this);
  TgwControl::KeyDown(Key, Shift);
  if (Self) Controller()->KeyDown(Key, Shift);
}

void TgwGridSite::KeyPress(TKeyChar& Key) {
  TWeakRef<TgwGridSite> Self(this);
  TgwControl::KeyPress(Key);
  if (Self) Controller()->KeyPress(Key);
}

void TgwGridSite::KeyUp(Word& Key, TShiftState Shift) {
  TWeakRef<TgwGridSite> Self(this);
  TgwControl::KeyUp(Key, Shift);
  if (Self) Controller()->KeyUp(Key, Shift);
}

bool TgwGridSite::MayRespondToResize() const {
  for (TgwCustomGridView* View = GridView(); View; View = View->MasterView())
    if (!View->ViewInfo() || !View->ViewInfo()->CanRespondToSiteResize()) return false;
  return true;
}

TSize TgwGridSite::InnerClientSize() const {
  TRect R;
  InnerClientBounds(R);
  return {R.Width(), R.Height()};
}

void TgwGridSite::ReactToResize() {
  if (ControlState().Contains(csCreating)) return;
  const TSize Old = FClientSize;
  FClientSize = InnerClientSize();
  if (FViewInfo->ChangingVisibility()) return;
  const bool WasEmpty = Old.cx == 0 && Old.cy == 0;
  // Bars decided within a layout: that layout takes the new size itself.
  if (!WasEmpty && (Old.cx != FClientSize.cx || Old.cy != FClientSize.cy) &&
      !FViewInfo->DecidingScrollBars()) {
    if (MayRespondToResize()) {
      GridView()->PostLayoutOrSize(true, false);
    } else if (!IsBoundsTimerRunning()) {
      // A resize during the view's own work waits for it to end.
      if (!FBoundsTimer) {
        FBoundsTimer = std::make_unique<TgwTimer>(nullptr);
        FBoundsTimer->SetEnabled(false);
        FBoundsTimer->SetInterval(1);
        FBoundsTimer->SetOnTimer(TNotifyEvent(this, &TgwGridSite::BoundsTimerFired));
      }
      FBoundsTimer->SetEnabled(true);
    }
  }
  TgwControl::ReactToResize();
}

void TgwGridSite::BoundsTimerFired(TObject*) {
  FBoundsTimer->SetEnabled(false);
  GridView()->PostLayoutOrSize(false, false);
}

bool TgwGridSite::IsBoundsTimerRunning() const {
  return FBoundsTimer && FBoundsTimer->Enabled();
}

bool TgwGridSite::CanBeginAutoDrag(Integer X, Integer Y) const {
  return TgwControl::CanBeginAutoDrag(X, Y) && Controller()->CanBeginDrag(X, Y);
}

bool TgwGridSite::ShouldFocusOnClickAt(Integer X, Integer Y) const {
  return TgwControl::ShouldFocusOnClickAt(X, Y) && Controller()->CanFocusOnClick(X, Y);
}

void TgwGridSite::HandleCancelMode() {
  TgwControl::HandleCancelMode();
  Controller()->CancelMode();
}

void TgwGridSite::DoEnter() {
  TgwControl::DoEnter();
  Controller()->DoEnter();
}

void TgwGridSite::DoExit() {
  if (!GridView()->IsDestroying()) Controller()->DoExit();
  TgwControl::DoExit();
}

void TgwGridSite::FireFocusChanged() {
  TWeakRef<TgwGridSite> Self(this);
  TgwControl::FireFocusChanged();
  if (!Self) return;
  TgwCustomGridView* View = GridView();
  TgwCustomGrid* Grid = View->Control();
  if (!Grid) return;
  if (IsFocusedNow()) View->SetFocused(true);
  if (Self) Grid->SetSiteFocused(View->IsControlFocused() && IsFocusedNow());
}

bool TgwGridSite::TakesFocusFromScrollBar(TgwControlScrollBar* Bar) const {
  TgwCustomGrid* Grid = GridView()->Control();
  return TgwControl::TakesFocusFromScrollBar(Bar) && !(Grid && Grid->IsFocusedNow());
}

void TgwGridSite::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  TWeakRef<TgwGridSite> Self(this);
  TgwControl::DragOver(Source, X, Y, State, Accept);
  if (Self) Controller()->DragOver(Source, X, Y, State, Accept);
  if (Self) UpdateDragOpening(X, Y, State);
}

void TgwGridSite::DragDrop(TObject* Source, Integer X, Integer Y) {
  TWeakRef<TgwGridSite> Self(this);
  TgwControl::DragDrop(Source, X, Y);
  if (Self) Controller()->DragDrop(Source, X, Y);
}

void TgwGridSite::DoStartDrag(TDragObject*& DragObject) {
  TWeakRef<TgwGridSite> Self(this);
  Controller()->BeforeStartDrag();
  if (Self) TgwControl::DoStartDrag(DragObject);
  if (Self) Controller()->StartDrag(DragObject);
}

void TgwGridSite::DoEndDrag(TObject* Target, Integer X, Integer Y) {
  TWeakRef<TgwGridSite> Self(this);
  Controller()->EndDrag(Target, X, Y);
  if (Self) TgwControl::DoEndDrag(Target, X, Y);
}

bool TgwGridSite::ProvidesDragImages() const {
  return Controller()->HasDragImages();
}

void TgwGridSite::DragImageExtent(TPoint& Size) const {
  Controller()->DragImageSize(Size);
}

void TgwGridSite::RenderDragImage(TgwCanvas* Canvas, const TRect& Rect) {
  Controller()->DrawDragImage(Canvas, Rect);
}

void TgwGridSite::InnerClientBounds(TRect& Rect) const {
  TgwControl::InnerClientBounds(Rect);
  FViewInfo->AdjustClientBounds(Rect);
}

void TgwGridSite::UpdateDragOpening(Integer X, Integer Y, TDragState State) {
  TgwCustomGrid* Grid = GridView()->Control();
  if (!Grid || !Grid->DragOpening()) return;
  std::unique_ptr<TgwCustomGridDragOpenInfo> Info;
  if (State != dsDragLeave) Info = Controller()->CreateDragOpenInfo(FViewInfo->HitTestAt(X, Y));
  if (Info)
    Grid->Controller()->StartDragOpening(std::move(Info));
  else
    Grid->Controller()->StopDragOpening();
}

TCursor TgwGridSite::CursorAtPoint(Integer X, Integer Y) const {
  const TCursor Cursor = Controller()->CursorAt(X, Y);
  return Cursor != crDefault ? Cursor : TgwControl::CursorAtPoint(X, Y);
}

bool TgwGridSite::InDesignMode() const {
  TgwCustomGrid* Grid = GridView()->Control();
  return Grid ? Grid->InDesignMode() : GridView()->ComponentState().Contains(csDesigning);
}

bool TgwGridSite::IsFocusedNow() const {
  TgwCustomGrid* Grid = GridView()->Control();
  return (Grid && Grid->IsPopupControl()) || TgwControl::IsFocusedNow() ||
         Controller()->HasFocusedChild();
}

Integer TgwGridSite::WheelScrollTarget() const {
  return Controller()->WheelScrollTarget();
}

bool TgwGridSite::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool Handled = TgwControl::DoMouseWheelDown(Shift, MousePos);
  if (!Handled && FOnMouseWheelDown.Assigned()) FOnMouseWheelDown(this, Shift, MousePos, Handled);
  return Handled;
}

bool TgwGridSite::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool Handled = TgwControl::DoMouseWheelUp(Shift, MousePos);
  if (!Handled && FOnMouseWheelUp.Assigned()) FOnMouseWheelUp(this, Shift, MousePos, Handled);
  return Handled;
}

bool TgwGridSite::AllowsScrollBarCompensation(TScrollBarKind Kind) const {
  return Controller()->AllowsScrollBarCompensation(Kind);
}

bool TgwGridSite::ExecuteAction(TBasicAction* Action) {
  return TgwControl::ExecuteAction(Action) ||
         (IsOfFocusedView() && GridView()->DataController()->PerformAction(Action));
}

bool TgwGridSite::UpdateAction(TBasicAction* Action) {
  return TgwControl::UpdateAction(Action) ||
         (IsOfFocusedView() && GridView()->DataController()->CheckActionState(Action));
}

bool TgwGridSite::IsOfFocusedView() const {
  TgwCustomGrid* Grid = GridView()->Control();
  return Grid && Grid->FocusedView() == GridView();
}

bool TgwGridSite::AcceptsFocus() const {
  return TgwControl::AcceptsFocus() && Controller()->CanAcceptFocus();
}

void TgwGridSite::FirePointerLeave(TControl* Control) {
  TgwControl::FirePointerLeave(Control);
  Controller()->CancelHint();
}

void TgwGridSite::Paint() {
  if (FViewInfo->IsCalculating() || IsParked()) return;
  TgwControl::Paint();
  GridView()->Painter()->Paint(GwCanvas(), FViewInfo);
}

void TgwGridSite::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  TWinControl* OldParent = Parent();
  if (AParent)
    if (TgwCustomGrid* Grid = GridView()->Control())
      LookAndFeel()->AttachMaster(Grid->LookAndFeel());
  if (!AParent && GridView()->IsFocusedView() && OldParent &&
      !OldParent->ComponentState().Contains(csDestroying) && OldParent->CanFocus() && Focused())
    OldParent->SetFocus();
  TgwControl::SetParent(AParent);
}

void TgwGridSite::SetFocus() {
  TWeakRef<TgwGridSite> Self(this);
  TgwCustomGrid* Grid = GridView()->Control();
  if (Grid && !GridView()->IsFocusedView())
    if (TgwCustomGridView* Focused = Grid->FocusedView()) Focused->Controller()->PrepareFocusLoss();
  if (Self) TgwControl::SetFocus();
}

void TgwGridSite::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  const bool SizeChanged = AWidth != Width() || AHeight != Height();
  TgwControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (SizeChanged) FClientSize = InnerClientSize();
}

void TgwGridSite::RecalculateScrollBars() {
  if ((FViewInfo->IsCalculating() && !FViewInfo->DecidingScrollBars()) ||
      !GridView()->IsViewVisible())
    return;
  TgwCustomGrid* Grid = GridView()->Control();
  if (FBypassUpdateLock || (Grid && !Grid->ChangesSuspended())) TgwControl::RecalculateScrollBars();
}

void TgwGridSite::HorzScrollBarBounds(TRect& Rect) const {
  TgwControl::HorzScrollBarBounds(Rect);
  FViewInfo->AdjustHorzScrollBarBounds(Rect);
}

void TgwGridSite::SupplyScrollBarParams() {
  Controller()->InitScrollBarsParameters();
}

void TgwGridSite::ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) {
  Controller()->Scroll(Kind, Code, Position);
}

void TgwGridSite::TrackDragAndDrop(const TPoint& Point, bool& Accepted) {
  TgwControl::TrackDragAndDrop(Point, Accepted);
  Controller()->DragAndDropMoved(Point, Accepted);
}

void TgwGridSite::FinishDragAndDrop(bool Accepted) {
  Controller()->AfterDragAndDrop(Accepted);
  TgwControl::FinishDragAndDrop(Accepted);
}

bool TgwGridSite::CanStartDragAndDrop(const TPoint& Point) const {
  return Controller()->StartDragAndDrop(Point);
}

bool TgwGridSite::EnterDragAndDropFrom(const TPoint& P, TgwCustomGridHitTest* HitTest) {
  StopDragAndDrop(false);
  if (!Controller()->StartDragAndDropFrom(P, HitTest)) return false;
  EnterDragAndDrop();
  return true;
}

void TgwGridSite::EnterDragAndDrop() {
  Controller()->BeforeDragAndDrop();
  TgwControl::EnterDragAndDrop();
}
