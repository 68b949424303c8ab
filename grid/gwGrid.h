#pragma once
// The grid control: the window a form holds. It owns the level tree, every
// view attached to it and the queue of their changes, decides which view is
// focused and which top level is active, forwards navigator calls to the
// focused view and opens a level when a drag rests over it.

#include <memory>
#include <vector>

#include "core/gwControls.h"
#include "editors/gwNavigator.h"
#include "grid/gwGridCommon.h"
#include "grid/gwGridCustomView.h"
#include "grid/gwGridDetailsSite.h"
#include "grid/gwGridLevel.h"
#include "pagecontrol/gwPCFwd.h"
#include "pagecontrol/gwPCTypes.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/ControlsFwd.h"
#include "platform/graphics/GraphicsFwd.h"
#include "platform/rtl/OwningList.h"

class TgwCustomGrid;
class TgwTimer;

// --- Handlers of the grid itself --------------------------------------------------------------

class TgwCustomGridHandler : public TObject {
  GW_CLASS(TgwCustomGridHandler, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomGrid*>;

  explicit TgwCustomGridHandler(TgwCustomGrid* AControl) : FControl(AControl) {}
  TgwCustomGrid* Control() const { return FControl; }
  TgwCustomGridView* ActiveView() const;
  TgwCustomGridController* ActiveController() const;

private:
  TgwCustomGrid* FControl;
};

// Opening a top level's tab: makes it the active level.
class TgwGridDragOpenInfoTab : public TgwCustomGridDragOpenInfo {
  GW_CLASS(TgwGridDragOpenInfoTab, TgwCustomGridDragOpenInfo)

public:
  explicit TgwGridDragOpenInfoTab(TgwGridLevel* ALevel) : FLevel(ALevel) {}
  TgwGridLevel* Level() const { return FLevel; }
  bool Equals(const TgwCustomGridDragOpenInfo* Other) const override;
  void Run() override;

private:
  TgwGridLevel* FLevel;
};

class TgwGridController : public TgwCustomGridHandler {
  GW_CLASS(TgwGridController, TgwCustomGridHandler)

public:
  using TgwCustomGridHandler::TgwCustomGridHandler;
  ~TgwGridController() override;

  void CancelMode();
  // The active view's controller learns that the grid's focus changed.
  void ControlFocusChanged();
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept);
  void EndDrag();
  // What a drag resting at the point would open (nil: nothing): the info of
  // what is hit there.
  virtual std::unique_ptr<TgwCustomGridDragOpenInfo> DragOpenInfoAt(Integer X, Integer Y);
  // A level tab opens its level; nothing else does.
  virtual std::unique_ptr<TgwCustomGridDragOpenInfo> DragOpenInfoFor(TgwCustomGridHitTest* HitTest);
  // The pending info, nil when no drag opening runs.
  TgwCustomGridDragOpenInfo* DragOpenInfo() const { return FDragOpenInfo.get(); }
  TgwTimer* DragOpenTimer() const { return FDragOpenTimer.get(); }
  // The info runs after the wait time unless an equal one is pending already.
  void StartDragOpening(std::unique_ptr<TgwCustomGridDragOpenInfo> Info);
  void StopDragOpening();

private:
  void DragOpenTimerFired(TObject* Sender);

  std::unique_ptr<TgwTimer> FDragOpenTimer;
  std::unique_ptr<TgwCustomGridDragOpenInfo> FDragOpenInfo;
};

class TgwGridPainter : public TgwCustomGridHandler {
  GW_CLASS(TgwGridPainter, TgwCustomGridHandler)

public:
  using TgwCustomGridHandler::TgwCustomGridHandler;
  // Relayout: a grid layout change and every site invalidated; otherwise the
  // grid is invalidated. Then each view shown below posts a layout change or
  // a repaint.
  void RefreshAll(bool Relayout);
  void RepaintRect(const TRect& Rect);
  // The root details site, when there is one, on the grid's canvas.
  void PaintDetailsSite();
};

class TgwGridTopDetailsSiteViewInfo;
using TgwGridTopDetailsSiteViewInfoClass = TClassOf<TgwGridTopDetailsSiteViewInfo>;

// The grid's own layout: the root level's details site. It is made again at
// each recalculation; what the site keeps (the tabs' scroll position) is
// carried over.
class TgwGridViewInfo : public TgwCustomGridHandler {
  GW_CLASS(TgwGridViewInfo, TgwCustomGridHandler)

public:
  using TgwCustomGridHandler::TgwCustomGridHandler;
  ~TgwGridViewInfo() override;

  TgwGridTopDetailsSiteViewInfo* DetailsSiteViewInfo() const { return FDetailsSite.get(); }
  virtual void CreateDetailsSiteViewInfo();
  virtual void DestroyDetailsSiteViewInfo();
  virtual TgwGridTopDetailsSiteViewInfoClass DetailsSiteViewInfoClass() const;
  // The site made again and laid out over the grid's client area; the other
  // top levels' sites go (or park).
  virtual void Recalculate();
  // The site's hit test, else the grid's none hit test.
  virtual TgwCustomGridHitTest* HitTestAt(Integer X, Integer Y);

private:
  std::unique_ptr<TgwGridTopDetailsSiteViewInfo> FDetailsSite;
  TgwGridDetailsSiteCachedInfoPtr FSavedState;
};

// The root level's site: the grid's client area, the active top level's
// view, the top levels as tabs; no frame.
class TgwGridTopDetailsSiteViewInfo : public TgwCustomGridDetailsSiteViewInfo {
  GW_CLASS(TgwGridTopDetailsSiteViewInfo, TgwCustomGridDetailsSiteViewInfo)

public:
  using TCreateArgs = std::tuple<TgwCustomGrid*>;

  explicit TgwGridTopDetailsSiteViewInfo(TgwCustomGrid* AGrid);
  TgwCustomGrid* Grid() const { return FGrid; }
  TWinControl* SiteControl() const override;
  TgwCustomGridRecord* MasterRecord() const override { return nullptr; }
  Integer Height() override;
  Integer Width() override;
  Integer MaxHeight() const override;
  Integer MaxWidth() const override;
  TgwCustomGridView* FindActiveView() override;
  TgwGridLevel* ActiveLevel() const override;
  void ActiveTabChanged(TgwGridLevel* ALevel, bool FocusView) override;
  // Only a view with rows has data: empty top levels show no tab.
  bool DetailHasData(TgwGridLevel* ALevel) override;
  Integer FrameWidth() const override { return 0; }

private:
  TRect GridClientBounds() const;

  TgwCustomGrid* FGrid;
};

using TgwGridControllerClass = TClassOf<TgwGridController>;
using TgwGridPainterClass = TClassOf<TgwGridPainter>;
using TgwGridViewInfoClass = TClassOf<TgwGridViewInfo>;

// --- Level tab settings -----------------------------------------------------------------------

class TgwGridLevelTabs : public TPersistent {
  GW_CLASS(TgwGridLevelTabs, TPersistent)

public:
  using TCreateArgs = std::tuple<TgwCustomGrid*>;

  explicit TgwGridLevelTabs(TgwCustomGrid* AControl);
  ~TgwGridLevelTabs() override;
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() const override;

  TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  Integer ImageBorder() const { return FImageBorder; }
  // Negative values become 0.
  void SetImageBorder(Integer Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TgwTabSlants* Slants() const { return FSlants.get(); }
  void SetSlants(TgwTabSlants* Value);
  TgwPCStyleID Style() const { return FStyle; }
  void SetStyle(TgwPCStyleID Value);

private:
  void Changed();
  void ImagesChanged(TObject* Sender);
  void ImagesFreed(TComponent* AComponent);

  TgwCustomGrid* FControl;
  TAlignment FCaptionAlignment = taCenter;
  Integer FImageBorder = 0;
  TCustomImageList* FImages = nullptr;
  std::unique_ptr<TChangeLink> FImagesLink;
  std::unique_ptr<TgwFreeNotificator> FFreeNotificator;
  std::unique_ptr<TgwTabSlants> FSlants;
  TgwPCStyleID FStyle = 0;
};

using TgwGridLevelTabsClass = TClassOf<TgwGridLevelTabs>;

// Controls that follow the library's look and feel say so; nothing asks
// more of them.
class IgwLookAndFeelMarker : public virtual IInterface {
  GW_INTERFACE("{EF3FF483-9B69-46DF-95A4-D3A3810F63A5}")
};

// --- The grid -------------------------------------------------------------------------------

using TgwGridActiveTabChangedEvent = TEvent<void(TgwCustomGrid* Sender, TgwGridLevel* ALevel)>;
using TgwGridFocusedViewChangedEvent = TEvent<void(
    TgwCustomGrid* Sender, TgwCustomGridView* APrevFocusedView, TgwCustomGridView* AFocusedView)>;
using TgwGridLayoutChangedEvent = TEvent<void(TgwCustomGrid* Sender, TgwCustomGridView* AGridView)>;

// Notification kinds of the grid's listeners.
enum TgwGridNotificationKind : Byte {
  gnkFocusedViewChanged = 0,
  gnkDataChanged = 2,
  gnkContextPopup = 3,
  gnkCustomizationChanged = 4
};

class TgwCustomGrid : public TgwControl, public IgwNavigator, public IgwLookAndFeelMarker {
  GW_CLASS(TgwCustomGrid, TgwControl)

public:
  explicit TgwCustomGrid(TComponent* AOwner);
  ~TgwCustomGrid() override;
  void BeforeDestruction() override;
  void Loaded() override;
  void SetName(const String& NewName) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;

  // --- Change protocol ---
  void SuspendChanges();
  // The last release performs what was queued.
  void ResumeChanges();
  // The last release drops what was queued.
  void DiscardChanges();
  bool ChangesSuspended() const { return FChangeLockCount != 0; }
  Integer ChangeLockCount() const { return FChangeLockCount; }
  Integer QueuedChangeCount() const { return Integer(FChanges.size()); }
  void PostChange(TgwGridChangePtr Change);
  // As PostChange, the change made from Args: one that runs at once lives on
  // the stack, so only a queued change costs an allocation.
  template <class TChange, class... TArgs> void PostNewChange(const TArgs&... Args) {
    TChange Change(Args...);
    if (Queues(Change))
      FChanges.push_back(std::make_unique<TChange>(Args...));
    else
      RunChange(Change);
  }
  // Whether a post of Change waits for the last lock's release.
  bool Queues(const TgwCustomGridChange& Change) const {
    return Change.CanBeQueued() && ChangesSuspended();
  }
  // Performs the change unless the grid is going; whoever holds it frees it.
  virtual void RunChange(TgwCustomGridChange& Change);
  // Frees the queued changes of a view that leaves the grid.
  void DropViewChanges(TgwCustomGridView* View);
  virtual void PostGridLayoutChange();
  virtual void PostGridSizeChange();

  // --- Levels and views ---
  TgwGridLevel* RootLevel() const { return FRootLevel.get(); }
  TgwGridLevel* ActiveLevel() const { return FActiveLevel; }
  TgwCustomGridView* ActiveView() const;
  TgwCustomGridView* FocusedView() const { return FFocusedView; }
  Integer ViewCount() const { return FViews.Count(); }
  TgwCustomGridView* Views(Integer Index) const { return FViews[Index]; }
  // nil: the first visible top level. An invisible level is ignored.
  void SetActiveLevel(TgwGridLevel* Level);
  void SetFocusedView(TgwCustomGridView* View);
  void ValidateFocusedView();
  void RefreshAll(bool Relayout);
  // Moves the form's focus to the next (or previous) control, once the
  // message loop reaches it.
  void FocusNextControl(bool GoForward);
  bool SiteFocused() const { return FSiteFocused; }
  void SetSiteFocused(bool Value);
  bool IsPopupControl() const { return FIsPopupControl; }
  void SetIsPopupControl(bool Value) { FIsPopupControl = Value; }
  bool IsFocusedNow() const override;
  void FireFocusChanged() override;
  virtual bool TabsDependOnData() const;
  virtual void ReactToTopViewDataChange(TgwCustomGridView* View);

  // --- Handlers ---
  TgwGridController* Controller() const { return FController.get(); }
  TgwGridPainter* Painter() const { return FPainter.get(); }
  TgwGridViewInfo* ViewInfo() const { return FViewInfo.get(); }
  TgwNavigatorControlNotifier* NavigatorNotifier() const { return FNavigatorNotifier.get(); }

  // --- Published ---
  bool DragOpening() const { return FDragOpening; }
  void SetDragOpening(bool Value) { FDragOpening = Value; }
  Integer DragOpeningWaitTime() const { return FDragOpeningWaitTime; }
  // Negative times become 0.
  void SetDragOpeningWaitTime(Integer Value);
  TgwGridLevelTabs* LevelTabs() const { return FLevelTabs.get(); }
  void SetLevelTabs(TgwGridLevelTabs* Value) { FLevelTabs->Assign(Value); }
  TgwGridLevelOptions* RootLevelOptions() const { return FRootLevel->Options(); }
  TgwGridLevelStyles* RootLevelStyles() const { return FRootLevel->Styles(); }
  GW_EVENT_PROPERTY(TgwGridActiveTabChangedEvent, OnActiveTabChanged)
  GW_EVENT_PROPERTY(TgwGridFocusedViewChangedEvent, OnFocusedViewChanged)
  GW_EVENT_PROPERTY(TgwGridLayoutChangedEvent, OnLayoutChanged)

  // --- IgwNavigator: the focused view answers ---
  bool CanAppend() override;
  bool CanDelete() override;
  bool CanEdit() override;
  bool CanInsert() override;
  bool IsActive() override;
  bool IsBof() override;
  bool IsBookmarkAvailable() override;
  bool IsEditing() override;
  bool IsEof() override;
  void ClearBookmark() override;
  void DoAction(Integer AButtonIndex) override;
  TgwNavigatorControlNotifier* GetNotifier() override { return FNavigatorNotifier.get(); }
  bool IsActionSupported(Integer) override { return true; }
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override {
    return TComponent::QueryInterface(IID, Obj);
  }
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  virtual void ActiveTabChanged(TgwGridLevel* Level);
  virtual void DoLayoutChanged(TgwCustomGridView* View);
  virtual void FocusedViewChanged(TgwCustomGridView* PrevView, TgwCustomGridView* NewView);

protected:
  virtual void CreateSubObjects();
  virtual void DestroySubObjects();
  virtual TgwGridControllerClass ControllerClass() const;
  virtual TgwGridPainterClass PainterClass() const;
  virtual TgwGridViewInfoClass ViewInfoClass() const;

  bool AcceptsFocus() const override { return false; }
  void WMSetFocus(TWMSetFocus& Message);
  void Resize() override;
  void LookAndFeelModified(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values) override;
  void HandleCancelMode() override;
  void DoEndDrag(TObject* Target, Integer X, Integer Y) override;
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  void Paint() override;

private:
  friend class TgwGridLevel;
  // A tab's accelerator selects its top level.
  void CMDialogChar(TCMDialogChar& Message);
  friend class TgwCustomGridView;
  using TBatch = std::vector<TgwGridChangePtr>;

  void DeactivateLevel();
  void FlushChanges();
  void MergeBatch(TBatch& Batch);
  void PerformBatch(TBatch& Batch);
  void AddView(TgwCustomGridView* View);
  void RemoveView(TgwCustomGridView* View);
  TgwCustomGridView* FindFocusReplacement(TgwCustomGridView* OldView) const;
  IgwNavigator* FocusedNavigator() const;

  Integer FChangeLockCount = 0;
  TBatch FChanges;
  // Batches being performed: a view that goes meanwhile leaves them too.
  std::vector<TBatch*> FRunningBatches;
  bool FDragOpening = true;
  Integer FDragOpeningWaitTime = 800;
  std::unique_ptr<TgwGridLevelTabs> FLevelTabs;
  TOwningList<TgwCustomGridView> FViews;
  std::unique_ptr<TgwGridLevel> FRootLevel;
  TgwGridLevel* FActiveLevel = nullptr;
  TgwCustomGridView* FFocusedView = nullptr;
  std::unique_ptr<TgwGridController> FController;
  std::unique_ptr<TgwGridPainter> FPainter;
  std::unique_ptr<TgwGridViewInfo> FViewInfo;
  std::unique_ptr<TgwNavigatorControlNotifier> FNavigatorNotifier;
  bool FSiteFocused = false;
  bool FIsPopupControl = false;
  TgwGridActiveTabChangedEvent FOnActiveTabChanged;
  TgwGridFocusedViewChangedEvent FOnFocusedViewChanged;
  TgwGridLayoutChangedEvent FOnLayoutChanged;
};

class TgwGrid : public TgwCustomGrid {
  GW_CLASS(TgwGrid, TgwCustomGrid)

public:
  using TgwCustomGrid::TgwCustomGrid;
};

// Registers the level class for streaming and adds the grid to the page
// control's control classes; the end undoes both.
TUnit gwGridUnit();
// The grid's start-up units in their order (after the page control's).
void gwAddGridUnits(TUnitList& AUnits);
