#include "grid/gwGridCustomView.h"

#include <algorithm>

#include "core/gwRegion.h"
#include "data/gwDataController.h"
#include "data/gwDataNotices.h"
#include "grid/gwGrid.h"
#include "grid/gwGridLevel.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"

// --- Change kinds ---------------------------------------------------------------------------

namespace {

const TgwCustomGridViewChange* AsViewChange(const TgwCustomGridChange* Change) {
  return dynamic_cast<const TgwCustomGridViewChange*>(Change);
}

bool IsEmptyRect(const TRect& Rect) {
  return Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top;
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
    if (Grid) Grid->Painter()->RefreshAll(false);
  } else if (V->AcceptsChanges()) {
    if (TgwControl* Site = V->Site()) {
      const TRect Bounds = Site->BoundsRect();
      if (!IsEmptyRect(Bounds)) {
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
    return !O->View() || (View() && (View() == O->View() || View()->HasMasterInChain(O->View())));
  return false;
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
  if (!IsEmptyRect(FDirtyBounds))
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
GW_DEFINE_CLASS(TgwCustomGridController) {}
GW_DEFINE_CLASS(TgwCustomGridPainter) {}
GW_DEFINE_CLASS(TgwCustomGridViewData) {}
GW_DEFINE_CLASS(TgwCustomGridViewInfo) {}
GW_DEFINE_CLASS(TgwCustomGridViewInfoCache) {}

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

void TgwCustomGridPainter::RepaintRect(const TRect& Rect) {
  if (TgwControl* S = Site()) S->RepaintRect(Rect, false);
}

void TgwCustomGridPainter::RepaintRegion(TgwRegion* Region) {
  if (TgwControl* S = Site()) S->RepaintRegion(Region, false);
}

void TgwCustomGridPainter::RepaintAll() {
  if (TgwControl* S = Site()) S->Invalidate();
}

void TgwCustomGridViewInfo::CalculateAt(const TRect& Bounds) {
  if (FCalculating) return;
  FCalculating = true;
  TryFinally([&] { Calculate(Bounds); }, [&] { FCalculating = false; });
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

TgwCustomGridViewStyles::TgwCustomGridViewStyles(TgwCustomGridView* AGridView)
    : TgwCustomGridStyles(AGridView) {}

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
  return dynamic_cast<TgwCustomGridView*>(Owner());
}

// --- The view -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridView) {
  Class
      .Property("Synchronization", &TgwCustomGridView::Synchronization,
                &TgwCustomGridView::SetSynchronization)
      .Default(true)
      .Stored([](TgwCustomGridView* V) { return V->IsPattern(); });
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

void TgwCustomGridView::AfterChanged(TgwGridChangeKind) {
  if (FController) FController->RefreshCustomization();
}

bool TgwCustomGridView::PostChange(TgwGridChangePtr Change) {
  if (IsBeingLoaded() || IsDestroying() || !FViewInfo || FViewInfo->IsCalculating()) return false;
  if (TgwCustomGrid* Grid = Control())
    Grid->PostChange(std::move(Change));
  else
    Change->Perform();
  return true;
}

bool TgwCustomGridView::PostLayoutChange(bool ForThisView) {
  return PostChange(std::make_unique<TgwGridLayoutChange>(ForThisView ? this : nullptr));
}

bool TgwCustomGridView::PostSizeChange(bool ViewOnly, bool KeepMasterSizes) {
  return PostChange(
      std::make_unique<TgwGridSizeChange>(this, ViewOnly || !Control(), KeepMasterSizes));
}

bool TgwCustomGridView::PostRepaint() {
  return PostChange(std::make_unique<TgwGridViewChange>(this));
}

bool TgwCustomGridView::PostRepaintRect(const TRect& Rect) {
  if (IsEmptyRect(Rect)) return false;
  return PostChange(std::make_unique<TgwGridViewChange>(this, Rect));
}

bool TgwCustomGridView::PostRepaintRegion(const TgwRegion* Region) {
  return PostChange(std::make_unique<TgwGridViewChange>(this, Region));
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
  SettingsApplied();
}

// --- Notices --------------------------------------------------------------------------------

void TgwCustomGridView::DataChanged(TgwUpdateControlInfo* Info) {
  if (IsBeingLoaded() || IsBeingDestroyed() || IsPattern() || !Is<TgwDataChangedInfo>(Info)) return;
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

} // namespace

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
} // namespace

TgwGridRegisteredViews* gwGridRegisteredViews() {
  return RegisteredViews;
}

TUnit gwGridCustomViewUnit() {
  return {"gwGridCustomView", [] { RegisteredViews = new TgwGridRegisteredViews(); },
          [] { delete std::exchange(RegisteredViews, nullptr); }};
}
