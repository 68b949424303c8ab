#include "grid/gwGrid.h"

#include <algorithm>

#include "core/gwGraphics.h"
#include "data/gwDataController.h"
#include "editors/framework/gwContainer.h"
#include "grid/gwGridCommon.h"
#include "grid/gwGridDBTableView.h"
#include "grid/gwGridTableView.h"
#include "pagecontrol/gwPC.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/ImageLists.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/WinMessages.h"

// --- Handlers -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridHandler) {}
GW_DEFINE_CLASS(TgwGridDragOpenInfoTab) {}
GW_DEFINE_CLASS(TgwGridController) {}
GW_DEFINE_CLASS(TgwGridPainter) {}
GW_DEFINE_CLASS(TgwGridViewInfo) {}
GW_DEFINE_CLASS(TgwGridTopDetailsSiteViewInfo) {}

TgwCustomGridView* TgwCustomGridHandler::ActiveView() const {
  return FControl->ActiveView();
}

TgwCustomGridController* TgwCustomGridHandler::ActiveController() const {
  TgwCustomGridView* View = ActiveView();
  return View ? View->Controller() : nullptr;
}

bool TgwGridDragOpenInfoTab::Equals(const TgwCustomGridDragOpenInfo* Other) const {
  return TgwCustomGridDragOpenInfo::Equals(Other) &&
         static_cast<const TgwGridDragOpenInfoTab*>(Other)->FLevel == FLevel;
}

void TgwGridDragOpenInfoTab::Run() {
  FLevel->Activate();
}

TgwGridController::~TgwGridController() = default;

void TgwGridController::CancelMode() {
  if (TgwCustomGridController* Active = ActiveController()) Active->CancelMode();
}

void TgwGridController::ControlFocusChanged() {
  if (TgwCustomGridView* View = ActiveView()) View->PostNewChange<TgwGridControlFocusChange>(View);
}

void TgwGridController::DragOver(TObject*, Integer X, Integer Y, TDragState State, bool&) {
  if (!Control()->DragOpening()) return;
  std::unique_ptr<TgwCustomGridDragOpenInfo> Info;
  if (State != dsDragLeave) Info = DragOpenInfoAt(X, Y);
  if (Info)
    StartDragOpening(std::move(Info));
  else
    StopDragOpening();
}

void TgwGridController::EndDrag() {
  StopDragOpening();
}

std::unique_ptr<TgwCustomGridDragOpenInfo> TgwGridController::DragOpenInfoAt(Integer X, Integer Y) {
  return DragOpenInfoFor(Control()->ViewInfo()->HitTestAt(X, Y));
}

std::unique_ptr<TgwCustomGridDragOpenInfo>
TgwGridController::DragOpenInfoFor(TgwCustomGridHitTest* HitTest) {
  if (HitTest->HitTestCode() != 50) return nullptr;
  return std::make_unique<TgwGridDragOpenInfoTab>(
      static_cast<TgwGridDetailsSiteTabHitTest*>(HitTest)->Level());
}

void TgwGridController::StartDragOpening(std::unique_ptr<TgwCustomGridDragOpenInfo> Info) {
  if (FDragOpenInfo && FDragOpenInfo->Equals(Info.get())) return;
  FDragOpenInfo = std::move(Info);
  if (!FDragOpenTimer) {
    FDragOpenTimer = std::make_unique<TgwTimer>(nullptr);
    FDragOpenTimer->SetOnTimer(TNotifyEvent(this, &TgwGridController::DragOpenTimerFired));
  }
  FDragOpenTimer->SetEnabled(false);
  FDragOpenTimer->SetInterval(Cardinal(Control()->DragOpeningWaitTime()));
  FDragOpenTimer->SetEnabled(true);
}

void TgwGridController::StopDragOpening() {
  FDragOpenTimer.reset();
  FDragOpenInfo.reset();
}

void TgwGridController::DragOpenTimerFired(TObject*) {
  FDragOpenTimer->SetEnabled(false);
  std::unique_ptr<TgwCustomGridDragOpenInfo> Info = std::move(FDragOpenInfo);
  TryFinally([&] { Info->Run(); }, [&] { FDragOpenTimer.reset(); });
}

void TgwGridPainter::RefreshAll(bool Relayout) {
  TgwCustomGrid* Grid = Control();
  if (Grid->IsTearingDown()) return;
  if (Relayout)
    Grid->PostGridLayoutChange();
  else
    Grid->Invalidate();
  std::vector<TgwGridLevel*> Pending;
  if (TgwGridLevel* Active = Grid->ActiveLevel()) Pending.push_back(Active);
  while (!Pending.empty()) {
    TgwGridLevel* Level = Pending.back();
    Pending.pop_back();
    if (TgwCustomGridView* View = Level->GridView()) {
      View->RepaintOrRelayout(Relayout);
      if (TgwControl* Site = View->Site(); Relayout && Site && Site->Parent() == Grid)
        Site->Invalidate();
    }
    for (Integer I = Level->Count() - 1; I >= 0; --I)
      Pending.push_back(Level->Items(I));
  }
}

void TgwGridPainter::RepaintRect(const TRect& Rect) {
  Control()->RepaintRect(Rect, false);
}

void TgwGridPainter::PaintDetailsSite() {
  if (TgwGridTopDetailsSiteViewInfo* Site = Control()->ViewInfo()->DetailsSiteViewInfo())
    Site->Paint(Control()->GwCanvas());
}

// --- The grid's layout ------------------------------------------------------------------------

TgwGridViewInfo::~TgwGridViewInfo() = default;

void TgwGridViewInfo::CreateDetailsSiteViewInfo() {
  FDetailsSite.reset(DetailsSiteViewInfoClass().Create(Control()));
  FDetailsSite->CreateTabs();
  if (FSavedState) FDetailsSite->RestoreCachedInfo(std::move(FSavedState));
}

void TgwGridViewInfo::DestroyDetailsSiteViewInfo() {
  if (!FDetailsSite) return;
  FSavedState = FDetailsSite->SaveCachedInfo();
  FDetailsSite.reset();
}

TgwGridTopDetailsSiteViewInfoClass TgwGridViewInfo::DetailsSiteViewInfoClass() const {
  return TgwGridTopDetailsSiteViewInfo::StaticClass();
}

void TgwGridViewInfo::Recalculate() {
  TgwCustomGrid* Grid = Control();
  if (Grid->IsTearingDown()) return;
  DestroyDetailsSiteViewInfo();
  CreateDetailsSiteViewInfo();
  TgwCustomGridView* Active = Grid->ActiveView();
  for (Integer I = 0; I < Grid->ViewCount(); ++I)
    if (TgwCustomGridView* View = Grid->Views(I);
        View != Active && View->Level() && View->Level()->IsTop() && View->ViewInfo())
      View->ViewInfo()->UpdateSiteVisibility(true);
  if (Active && !Active->AcceptsChanges()) return;
  const TRect Client = Grid->ClientRect();
  FDetailsSite->Calculate(Client.Left, Client.Top);
}

TgwCustomGridHitTest* TgwGridViewInfo::HitTestAt(Integer X, Integer Y) {
  if (FDetailsSite)
    if (TgwCustomGridHitTest* HitTest = FDetailsSite->GetHitTest({X, Y})) return HitTest;
  return gwGridHitTestAt(TgwGridNoneHitTest::StaticClass(), {X, Y});
}

TgwGridTopDetailsSiteViewInfo::TgwGridTopDetailsSiteViewInfo(TgwCustomGrid* AGrid)
    : TgwCustomGridDetailsSiteViewInfo(AGrid->RootLevel()), FGrid(AGrid) {}

TWinControl* TgwGridTopDetailsSiteViewInfo::SiteControl() const {
  return FGrid;
}

// The sites cover the grid's border as they always have.
TRect TgwGridTopDetailsSiteViewInfo::GridClientBounds() const {
  return FGrid->ClientRect();
}

Integer TgwGridTopDetailsSiteViewInfo::Height() {
  return MaxHeight();
}

Integer TgwGridTopDetailsSiteViewInfo::Width() {
  return MaxWidth();
}

Integer TgwGridTopDetailsSiteViewInfo::MaxHeight() const {
  return std::max<Integer>(GridClientBounds().Height(), 0);
}

Integer TgwGridTopDetailsSiteViewInfo::MaxWidth() const {
  return std::max<Integer>(GridClientBounds().Width(), 0);
}

TgwCustomGridView* TgwGridTopDetailsSiteViewInfo::FindActiveView() {
  return FGrid->ActiveView();
}

TgwGridLevel* TgwGridTopDetailsSiteViewInfo::ActiveLevel() const {
  return FGrid->ActiveLevel();
}

void TgwGridTopDetailsSiteViewInfo::ActiveTabChanged(TgwGridLevel* ALevel, bool FocusView) {
  TWeakRef<TgwCustomGrid> Grid(FGrid);
  FGrid->SetActiveLevel(ALevel);
  if (!Grid || !FocusView) return;
  if (TgwCustomGridView* View = ALevel->GridView(); View && View->Site()->CanFocus())
    View->Site()->SetFocus();
}

bool TgwGridTopDetailsSiteViewInfo::DetailHasData(TgwGridLevel* ALevel) {
  TgwCustomGridView* View = ALevel->GridView();
  return View && View->DataController()->VisibleRowTotal() > 0;
}

// --- Level tab settings ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridLevelTabs) {
  Class
      .Property("CaptionAlignment", &TgwGridLevelTabs::CaptionAlignment,
                &TgwGridLevelTabs::SetCaptionAlignment)
      .Default(taCenter);
  Class.Property("ImageBorder", &TgwGridLevelTabs::ImageBorder, &TgwGridLevelTabs::SetImageBorder)
      .Default(0);
  Class.Property("Images", &TgwGridLevelTabs::Images, &TgwGridLevelTabs::SetImages);
  Class.Property("Slants", &TgwGridLevelTabs::Slants, &TgwGridLevelTabs::SetSlants);
  Class.Property("Style", &TgwGridLevelTabs::Style, &TgwGridLevelTabs::SetStyle).Default(0);
}

TgwGridLevelTabs::TgwGridLevelTabs(TgwCustomGrid* AControl)
    : FControl(AControl), FImagesLink(std::make_unique<TChangeLink>()),
      FFreeNotificator(std::make_unique<TgwFreeNotificator>()),
      FSlants(std::make_unique<TgwTabSlants>(nullptr)) {
  FImagesLink->SetOnChange(TNotifyEvent(this, &TgwGridLevelTabs::ImagesChanged));
  FFreeNotificator->OnFreeNotification =
      TgwFreeNotificationEvent(this, &TgwGridLevelTabs::ImagesFreed);
  FSlants->SetOnChange(TNotifyEvent(this, &TgwGridLevelTabs::ImagesChanged));
}

TgwGridLevelTabs::~TgwGridLevelTabs() {
  if (FImages) FImages->UnRegisterChanges(FImagesLink.get());
}

void TgwGridLevelTabs::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwGridLevelTabs*>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  SetCaptionAlignment(Other->FCaptionAlignment);
  SetImageBorder(Other->FImageBorder);
  SetImages(Other->FImages);
  SetSlants(Other->FSlants.get());
  SetStyle(Other->FStyle);
}

TPersistent* TgwGridLevelTabs::GetOwner() const {
  return FControl;
}

void TgwGridLevelTabs::Changed() {
  FControl->PostGridSizeChange();
}

void TgwGridLevelTabs::SetCaptionAlignment(TAlignment Value) {
  if (Value == FCaptionAlignment) return;
  FCaptionAlignment = Value;
  Changed();
}

void TgwGridLevelTabs::SetImageBorder(Integer Value) {
  Value = std::max<Integer>(Value, 0);
  if (Value == FImageBorder) return;
  FImageBorder = Value;
  Changed();
}

void TgwGridLevelTabs::SetImages(TCustomImageList* Value) {
  if (Value == FImages) return;
  gwAssignImageListField(Value, FImages, FImagesLink.get(), FFreeNotificator.get());
}

void TgwGridLevelTabs::SetSlants(TgwTabSlants* Value) {
  FSlants->Assign(Value);
}

void TgwGridLevelTabs::SetStyle(TgwPCStyleID Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TgwGridLevelTabs::ImagesChanged(TObject*) {
  Changed();
}

void TgwGridLevelTabs::ImagesFreed(TComponent* AComponent) {
  if (AComponent == FImages) SetImages(nullptr);
}

// --- The grid -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGrid) {
  Class.Message(CM_DIALOGCHAR, &TgwCustomGrid::CMDialogChar);
  Class.Implements<IgwNavigator>();
  Class.Implements<IgwLookAndFeelMarker>();
  Class.Message(WM_SETFOCUS, &TgwCustomGrid::WMSetFocus);
}

GW_DEFINE_CLASS(TgwGrid) {
  Class.Property("DragOpening", &TgwGrid::DragOpening, &TgwGrid::SetDragOpening).Default(true);
  Class
      .Property("DragOpeningWaitTime", &TgwGrid::DragOpeningWaitTime,
                &TgwGrid::SetDragOpeningWaitTime)
      .Default(800);
  Class.Property("LevelTabs", &TgwGrid::LevelTabs, &TgwGrid::SetLevelTabs);
  Class.Property("LookAndFeel", &TgwGrid::LookAndFeel, &TgwGrid::SetLookAndFeel);
  Class.Property("RootLevelOptions", &TgwGrid::RootLevelOptions,
                 [](TgwGrid*, TgwGridLevelOptions*) {});
  Class.Property("RootLevelStyles", &TgwGrid::RootLevelStyles,
                 [](TgwGrid*, TgwGridLevelStyles*) {});
  Class.Property("BorderStyle", &TgwGrid::BorderStyle, &TgwGrid::SetBorderStyle)
      .Default(gwcbsDefault);
  Class.Property("OnActiveTabChanged", &TgwGrid::OnActiveTabChanged,
                 &TgwGrid::SetOnActiveTabChanged);
  Class.Property("OnFocusedViewChanged", &TgwGrid::OnFocusedViewChanged,
                 &TgwGrid::SetOnFocusedViewChanged);
  Class.Property("OnLayoutChanged", &TgwGrid::OnLayoutChanged, &TgwGrid::SetOnLayoutChanged);
}

TgwCustomGrid::TgwCustomGrid(TComponent* AOwner) : TgwControl(AOwner) {
  SetBorderStyle(gwcbsDefault);
  SetControlStyle(ControlStyle() + TControlStyle{csDisplayDragImage});
  FLevelTabs = std::make_unique<TgwGridLevelTabs>(this);
  SetTabStop(true);
  FRootLevel = std::make_unique<TgwGridRootLevel>(nullptr);
  FRootLevel->SetControl(this);
  CreateSubObjects();
  SetBounds(Left(), Top(), 250, 200);
}

TgwCustomGrid::~TgwCustomGrid() {
  BeginDestruction();
}

void TgwCustomGrid::BeforeDestruction() {
  Destroying();
  for (Integer I = 0; I < FRootLevel->Count(); ++I)
    if (TgwCustomGridView* View = FRootLevel->Items(I)->GridView())
      if (TgwControl* Site = View->Site()) Site->Hide();
  DestroySubObjects();
  FRootLevel.reset();
  FActiveLevel = nullptr;
  FFocusedView = nullptr;
  FViews.Clear();
  FChanges.clear();
  TgwControl::BeforeDestruction();
}

void TgwCustomGrid::CreateSubObjects() {
  FController.reset(ControllerClass().Create(this));
  FPainter.reset(PainterClass().Create(this));
  FViewInfo.reset(ViewInfoClass().Create(this));
  FNavigatorNotifier = std::make_unique<TgwNavigatorControlNotifier>();
}

void TgwCustomGrid::DestroySubObjects() {
  FNavigatorNotifier.reset();
  FViewInfo.reset();
  FPainter.reset();
  FController.reset();
}

TgwGridControllerClass TgwCustomGrid::ControllerClass() const {
  return TgwGridController::StaticClass();
}

TgwGridPainterClass TgwCustomGrid::PainterClass() const {
  return TgwGridPainter::StaticClass();
}

TgwGridViewInfoClass TgwCustomGrid::ViewInfoClass() const {
  return TgwGridViewInfo::StaticClass();
}

// --- Change protocol ------------------------------------------------------------------------

void TgwCustomGrid::SuspendChanges() {
  ++FChangeLockCount;
}

void TgwCustomGrid::ResumeChanges() {
  if (FChangeLockCount == 0) return;
  if (--FChangeLockCount == 0) FlushChanges();
}

void TgwCustomGrid::DiscardChanges() {
  if (FChangeLockCount == 0) return;
  if (--FChangeLockCount == 0) FChanges.clear();
}

void TgwCustomGrid::PostChange(TgwGridChangePtr Change) {
  if (Queues(*Change))
    FChanges.push_back(std::move(Change));
  else
    RunChange(*Change);
}

void TgwCustomGrid::RunChange(TgwCustomGridChange& Change) {
  if (IsTearingDown()) return;
  Change.FControl = this;
  Change.Perform();
}

void TgwCustomGrid::DropViewChanges(TgwCustomGridView* View) {
  auto OfView = [View](const TgwGridChangePtr& Change) {
    auto* ViewChange = dynamic_cast<TgwCustomGridViewChange*>(Change.get());
    return ViewChange && ViewChange->View() == View;
  };
  std::erase_if(FChanges, OfView);
  for (TBatch* Batch : FRunningBatches)
    for (TgwGridChangePtr& Change : *Batch)
      if (Change && OfView(Change)) Change.reset();
}

// Duplicates go first (each post is compared with the survivors only), then
// every change a later or an earlier one covers.
void TgwCustomGrid::MergeBatch(TBatch& Batch) {
  for (TgwGridChangePtr& Change : std::exchange(FChanges, {})) {
    const bool Duplicate =
        Change->CanDropDuplicates() &&
        std::any_of(Batch.begin(), Batch.end(),
                    [&](const TgwGridChangePtr& Kept) { return Kept->Matches(Change.get()); });
    if (!Duplicate) Batch.push_back(std::move(Change));
  }
  auto CoveredAmong = [&](size_t I, auto First, auto Last) {
    return std::any_of(First, Last, [&](const TgwGridChangePtr& Other) {
      return Batch[I]->IsCoveredBy(Other.get());
    });
  };
  for (size_t I = 0; I < Batch.size();)
    if (CoveredAmong(I, Batch.begin() + std::ptrdiff_t(I) + 1, Batch.end()))
      Batch.erase(Batch.begin() + std::ptrdiff_t(I));
    else
      ++I;
  for (size_t I = Batch.size(); I-- > 0;)
    if (CoveredAmong(I, Batch.rbegin() + std::ptrdiff_t(Batch.size() - I), Batch.rend()))
      Batch.erase(Batch.begin() + std::ptrdiff_t(I));
}

// What a change that raises leaves unperformed is freed with the batch.
void TgwCustomGrid::PerformBatch(TBatch& Batch) {
  TWeakRef<TgwCustomGrid> Self(this);
  FRunningBatches.push_back(&Batch);
  SuspendChanges();
  TryFinally(
      [&] {
        for (TgwGridChangePtr& Change : Batch) {
          if (!Change) continue;
          if (!Change->RunsWhileLocked()) ResumeChanges();
          // Out of the batch while it runs: a view freed meanwhile drops the
          // batch's changes of it, never the running one.
          const TgwGridChangePtr Running = std::move(Change);
          RunChange(*Running);
          if (!Self) return;
          if (!ChangesSuspended()) SuspendChanges();
        }
      },
      [&] {
        if (!Self) return;
        std::erase(FRunningBatches, &Batch);
        ResumeChanges();
      });
}

void TgwCustomGrid::FlushChanges() {
  TBatch Batch;
  MergeBatch(Batch);
  if (Batch.size() == 1)
    RunChange(*Batch.front());
  else if (!Batch.empty())
    PerformBatch(Batch);
}

void TgwCustomGrid::PostGridLayoutChange() {
  if (ComponentState().Contains(csLoading)) return;
  PostNewChange<TgwGridLayoutChange>(nullptr);
}

void TgwCustomGrid::PostGridSizeChange() {
  if (ComponentState().Contains(csLoading)) return;
  PostNewChange<TgwGridSizeChange>(nullptr, false, false);
}

// --- Levels and views -----------------------------------------------------------------------

TgwCustomGridView* TgwCustomGrid::ActiveView() const {
  return FActiveLevel ? FActiveLevel->GridView() : nullptr;
}

void TgwCustomGrid::SetActiveLevel(TgwGridLevel* Level) {
  if (!Level) {
    if (IsTearingDown() || FRootLevel->VisibleCount() == 0) {
      if (FActiveLevel) DeactivateLevel();
      return;
    }
    Level = FRootLevel->VisibleItems(0);
  }
  if (Level == FActiveLevel || !Level->Visible()) return;
  FActiveLevel = Level;
  PostGridSizeChange();
  TWeakRef<TgwCustomGrid> Self(this);
  if (!ComponentState().Contains(csLoading)) ActiveTabChanged(Level);
  if (Self) SetFocusedView(Level->GridView());
}

void TgwCustomGrid::DeactivateLevel() {
  FActiveLevel = nullptr;
  PostGridSizeChange();
}

TgwCustomGridView* TgwCustomGrid::FindFocusReplacement(TgwCustomGridView* OldView) const {
  if (OldView)
    for (TgwCustomGridView* Master = OldView->MasterView(); Master; Master = Master->MasterView())
      if (!Master->IsDestroying()) return Master;
  for (Integer I = 0; I < FRootLevel->Count(); ++I)
    if (TgwCustomGridView* View = FRootLevel->Items(I)->GridView(); View && !View->IsDestroying())
      return View;
  return nullptr;
}

void TgwCustomGrid::SetFocusedView(TgwCustomGridView* View) {
  if (View && !View->CanBeFocused()) return;
  if (View == FFocusedView) return;
  // A grid being torn down tells no one.
  if (IsTearingDown()) {
    FFocusedView = View;
    return;
  }
  TgwCustomGridView* Prev = FFocusedView;
  const bool Searching = (!View && ActiveView()) || (View && View->IsDestroying());
  if (!InDesignMode() && Searching) {
    View = FindFocusReplacement(Prev);
    if (View == FFocusedView) return;
  }
  TWeakRef<TgwCustomGrid> Self(this);
  FFocusedView = View;
  if (Prev) {
    const bool WasFocused = IsFocusedNow();
    try {
      Prev->FocusChanged(false);
    } catch (...) {
      if (Self) FFocusedView = Prev;
      throw;
    }
    if (!Self) return;
    if (WasFocused && !IsFocusedNow() && CanFocus()) SetFocus();
  }
  if (View) {
    View->FocusChanged(true);
    if (!Self) return;
    if (TgwGridLevel* Level = View->Level(); Level && Level->IsTop()) SetActiveLevel(Level);
  } else if (Focused() && CanFocus()) {
    SetFocus();
  }
  if (Self) FocusedViewChanged(Prev, FFocusedView);
}

void TgwCustomGrid::ValidateFocusedView() {
  if (!FFocusedView || FFocusedView->CanBeFocused()) return;
  TgwCustomGridView* Active = ActiveView();
  SetFocusedView(Active && Active->CanBeFocused() ? Active : nullptr);
}

void TgwCustomGrid::RefreshAll(bool Relayout) {
  FPainter->RefreshAll(Relayout);
}

void TgwCustomGrid::FocusNextControl(bool GoForward) {
  if (!IsFocusedNow()) return;
  if (TCustomForm* Form = GetParentForm(this); Form && Form->HandleAllocated())
    PostMessage(Form->Handle(), TWMNextDlgCtl::Make(!GoForward));
}

// Shift+Tab in the site (or its editor) makes the form step back onto the
// grid, which would hand the focus straight back to the site: the step
// goes on to the control before the grid.
void TgwCustomGrid::WMSetFocus(TWMSetFocus& Message) {
  TWinControl* From = FindControl(Message.FocusedWnd());
  TCustomForm* Form = GetParentForm(this);
  const bool SteppingBack = From && From != this && ContainsControl(From) && Form &&
                            GetKeyState(VK_TAB) < 0 && GetKeyState(VK_SHIFT) < 0;
  if (SteppingBack)
    if (TWinControl* Previous = Form->FindNextControl(this, false, true, false))
      if (Previous != this && !ContainsControl(Previous)) {
        Previous->SetFocus();
        return;
      }
  DispatchInherited(StaticClass(), Message);
}

void TgwCustomGrid::SetSiteFocused(bool Value) {
  if (Value == FSiteFocused) return;
  if (Value || !IsFocusedNow()) FSiteFocused = Value;
  if (FController) FController->ControlFocusChanged();
}

bool TgwCustomGrid::IsFocusedNow() const {
  if (FIsPopupControl || TgwControl::IsFocusedNow()) return true;
  TCustomForm* Form = GetParentForm(this);
  TWinControl* Active = Form ? Form->ActiveControl() : nullptr;
  if (!Active || Active == this || !ContainsControl(Active) || !Active->Focused()) return false;
  // Asked for every focused cell laid out: the class test, not a cross cast.
  return !Is<TgwControl>(Active) || static_cast<TgwControl*>(Active)->IsFocusedNow();
}

void TgwCustomGrid::FireFocusChanged() {
  TgwControl::FireFocusChanged();
  if (IsFocusedNow() && FFocusedView) FFocusedView->FocusChanged(true);
}

bool TgwCustomGrid::TabsDependOnData() const {
  return FRootLevel->Options()->DetailTabsPosition() != dtpNone &&
         !FRootLevel->Options()->TabsForEmptyDetails();
}

void TgwCustomGrid::ReactToTopViewDataChange(TgwCustomGridView*) {
  if (TabsDependOnData()) PostGridLayoutChange();
}

void TgwCustomGrid::ActiveTabChanged(TgwGridLevel* Level) {
  if (FOnActiveTabChanged.Assigned()) FOnActiveTabChanged(this, Level);
}

void TgwCustomGrid::DoLayoutChanged(TgwCustomGridView* View) {
  if (FOnLayoutChanged.Assigned()) FOnLayoutChanged(this, View);
}

void TgwCustomGrid::FocusedViewChanged(TgwCustomGridView* PrevView, TgwCustomGridView* NewView) {
  if (IsTearingDown()) return;
  TWeakRef<TgwCustomGrid> Self(this);
  FNavigatorNotifier->RefreshNavigators();
  if (Self && FOnFocusedViewChanged.Assigned()) FOnFocusedViewChanged(this, PrevView, NewView);
}

void TgwCustomGrid::SetDragOpeningWaitTime(Integer Value) {
  FDragOpeningWaitTime = std::max<Integer>(Value, 0);
}

void TgwCustomGrid::AddView(TgwCustomGridView* View) {
  FViews.Add(View);
  View->DataController()->AttachAsPattern(nullptr, true);
}

void TgwCustomGrid::RemoveView(TgwCustomGridView* View) {
  FViews.Extract(View);
  DropViewChanges(View);
  if (FFocusedView == View) FFocusedView = nullptr;
}

// --- Streaming ------------------------------------------------------------------------------

void TgwCustomGrid::Loaded() {
  TgwControl::Loaded();
  SuspendChanges();
  TryFinally([&] { PostGridLayoutChange(); }, [&] { ResumeChanges(); });
}

void TgwCustomGrid::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TgwControl::GetChildren(Proc, Root);
  for (TgwCustomGridView* View : FViews)
    if (View->Owner() == Root && !View->IsTransient()) Proc(View);
  for (Integer I = 0; I < FRootLevel->Count(); ++I)
    if (TgwGridLevel* Level = FRootLevel->Items(I); Level->Owner() == Root) Proc(Level);
}

void TgwCustomGrid::SetChildOrder(TComponent* Child, Integer Order) {
  if (auto* Level = dynamic_cast<TgwGridLevel*>(Child))
    FRootLevel->MoveChild(Level, Order - ViewCount());
  else
    TgwControl::SetChildOrder(Child, Order);
}

namespace {

TComponent* ViewAt(TComponent* Parent, Integer Index) {
  return static_cast<TgwCustomGrid*>(Parent)->Views(Index);
}

TComponent* Itself(TComponent* Parent, Integer) {
  return Parent;
}

} // namespace

// The views, then every named level of the tree, take the new name as prefix.
void TgwCustomGrid::SetName(const String& NewName) {
  const String OldName = Name();
  TgwControl::SetName(NewName);
  if (OldName.empty() || ComponentState().Contains(csLoading)) return;
  gwRenameChildrenWithPrefix(this, Owner(), NewName, OldName, ViewCount(), ViewAt);
  std::vector<TgwGridLevel*> Pending{FRootLevel.get()};
  while (!Pending.empty()) {
    TgwGridLevel* Level = Pending.back();
    Pending.pop_back();
    if (Level != FRootLevel.get() && !Level->Name().empty())
      gwRenameChildrenWithPrefix(Level, Owner(), NewName, OldName, 1, Itself);
    for (Integer I = Level->Count() - 1; I >= 0; --I)
      Pending.push_back(Level->Items(I));
  }
}

// --- Input ----------------------------------------------------------------------------------

void TgwCustomGrid::Resize() {
  TgwControl::Resize();
  PostGridSizeChange();
}

void TgwCustomGrid::LookAndFeelModified(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values) {
  TgwControl::LookAndFeelModified(Sender, Values);
  for (TgwCustomGridView* View : FViews)
    View->LookAndFeelChanged();
  PostGridSizeChange();
}

void TgwCustomGrid::HandleCancelMode() {
  TgwControl::HandleCancelMode();
  FController->CancelMode();
}

void TgwCustomGrid::DoEndDrag(TObject* Target, Integer X, Integer Y) {
  FController->EndDrag();
  TgwControl::DoEndDrag(Target, X, Y);
}

void TgwCustomGrid::DragOver(TObject* Source, Integer X, Integer Y, TDragState State,
                             bool& Accept) {
  TgwControl::DragOver(Source, X, Y, State, Accept);
  FController->DragOver(Source, X, Y, State, Accept);
}

void TgwCustomGrid::Paint() {
  TgwControl::Paint();
  if (FPainter && FViewInfo) FPainter->PaintDetailsSite();
}

void TgwCustomGrid::CMDialogChar(TCMDialogChar& Message) {
  if (FViewInfo)
    if (TgwGridTopDetailsSiteViewInfo* Site = FViewInfo->DetailsSiteViewInfo();
        Site && Site->ProcessAccelerator(Word(Message.CharCode()))) {
      Message.SetResult(1);
      return;
    }
  DispatchInherited(StaticClass(), Message);
}

// --- Navigator ------------------------------------------------------------------------------

IgwNavigator* TgwCustomGrid::FocusedNavigator() const {
  IgwNavigator* Navigator = nullptr;
  if (FFocusedView) Supports(FFocusedView, Navigator);
  return Navigator;
}

#define GW_GRID_NAVIGATOR_QUERY(Name)                                                              \
  bool TgwCustomGrid::Name() {                                                                     \
    IgwNavigator* Navigator = FocusedNavigator();                                                  \
    return Navigator && Navigator->Name();                                                         \
  }
GW_GRID_NAVIGATOR_QUERY(CanAppend)
GW_GRID_NAVIGATOR_QUERY(CanDelete)
GW_GRID_NAVIGATOR_QUERY(CanEdit)
GW_GRID_NAVIGATOR_QUERY(CanInsert)
GW_GRID_NAVIGATOR_QUERY(IsActive)
GW_GRID_NAVIGATOR_QUERY(IsBof)
GW_GRID_NAVIGATOR_QUERY(IsBookmarkAvailable)
GW_GRID_NAVIGATOR_QUERY(IsEditing)
GW_GRID_NAVIGATOR_QUERY(IsEof)
#undef GW_GRID_NAVIGATOR_QUERY

void TgwCustomGrid::ClearBookmark() {
  if (IgwNavigator* Navigator = FocusedNavigator()) Navigator->ClearBookmark();
}

void TgwCustomGrid::DoAction(Integer AButtonIndex) {
  if (IgwNavigator* Navigator = FocusedNavigator()) Navigator->DoAction(AButtonIndex);
}

// --- Units ----------------------------------------------------------------------------------

TUnit gwGridUnit() {
  return {"gwGrid",
          [] {
            RegisterClasses({TgwGrid::StaticClass(), TgwGridLevel::StaticClass()});
            gwPCRegisteredControlClasses()->push_back(TgwCustomGrid::StaticClass());
          },
          [] {
            if (std::vector<TClass>* Classes = gwPCRegisteredControlClasses())
              std::erase(*Classes, TgwCustomGrid::StaticClass());
            UnRegisterClasses({TgwGridLevel::StaticClass(), TgwGrid::StaticClass()});
          }};
}

void gwAddGridUnits(TUnitList& AUnits) {
  // The grid's drop-downs are the editors' popups: shown ones are listed
  // and closed by a click elsewhere only while this unit runs.
  AUnits.Add(gwContainerUnit());
  AUnits.Add(gwGridCommonUnit());
  AUnits.Add(gwGridUnit());
  AUnits.Add(gwGridCustomViewUnit());
  AUnits.Add(gwGridCustomTableViewUnit());
  AUnits.Add(gwGridTableViewUnit());
  AUnits.Add(gwGridDBDataDefinitionsUnit());
  AUnits.Add(gwGridDBTableViewUnit());
}
