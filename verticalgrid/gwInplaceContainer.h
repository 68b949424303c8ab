#pragma once
// The in-place editing control: a control that shows editable items
// (containers), lays them out and paints them through its view info and
// painter, reads and writes their values through its data controller, and
// hands every input to its controller. The parts come from class-returning
// operations, so a descendant replaces one by overriding one.

#include <memory>
#include <vector>

#include "core/gwControls.h"
#include "data/gwDataFwd.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "platform/rtl/Finally.h"
#include "verticalgrid/gwInplaceControllers.h"
#include "verticalgrid/gwInplaceDragObjects.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwVerticalGridFwd.h"

class TgwSelectionChangedInfo;
class TgwUpdateControlInfo;

class TgwBrushCache;

// Whether AMin <= AValue <= AMax.
inline bool gwInRange(Integer AValue, Integer AMin, Integer AMax) {
  return AValue >= AMin && AValue <= AMax;
}
// Moves AValue to the nearer bound; answers whether it was inside already.
bool gwClampToRange(Integer& AValue, Integer AMin, Integer AMax);
inline Integer gwChooseInt(bool ACondition, Integer ATrue, Integer AFalse) {
  return ACondition ? ATrue : AFalse;
}
// The application's OK/Cancel question box; True when the user chose OK.
bool gwConfirmOkCancel(const String& AText, const String& ACaption);

// A layout or paint pass stops with this when a handler it called freed the
// control or something the pass walks (rows' layout objects, styles); the
// control catches it, then lays out and paints again. It never leaves the
// control's own layout and paint.
struct EgwPassAbandoned {};

// Taken before a handler that runs inside a layout or paint pass.
class TgwPassGuard {
public:
  explicit TgwPassGuard(TgwEditingControl* AControl);
  // The control lives and nothing the pass walks went since the guard.
  bool Holds() const;
  // Inside a pass, stops it (EgwPassAbandoned) unless the guard holds.
  void Check() const;

private:
  TWeakRef<TgwEditingControl> FControl;
  Integer FStamp;
};

using TgwecItemEvent = TEvent<void(TObject* Sender, TgwCustomInplaceEditContainer* AItem)>;
using TgwecEditingEvent =
    TEvent<void(TObject* Sender, TgwCustomInplaceEditContainer* AItem, bool& AAllow)>;
using TgwecInitEditEvent =
    TEvent<void(TObject* Sender, TgwCustomInplaceEditContainer* AItem, TgwCustomEdit* AEdit)>;
using TgwecDrawEditCellEvent =
    TEvent<void(TObject* Sender, TgwCanvas* ACanvas, bool& ADone, TgwEditCellViewInfo* ACell)>;

class TgwEditingControl : public TgwControl, public IgwMouseTrackingCaller {
  GW_CLASS(TgwEditingControl, TgwControl)

public:
  // A base constructor cannot reach a descendant's factories: the concrete
  // control calls CreateSubObjects at the end of its own constructor.
  explicit TgwEditingControl(TComponent* AOwner);
  ~TgwEditingControl() override;
  // The containers let go of the control before its parts go.
  void BeforeDestruction() override;
  void Loaded() override;

  // --- The update protocol -------------------------------------------------------------
  void LayoutChanged();
  // The layout for a new scroll position: the rows keep the heights the
  // view info measured, since nothing that sizes them changed.
  void ScrollLayoutChanged();
  bool IsScrollLayout() const { return FScrollLayout; }
  // The view info reads its colours and fonts again, then the layout.
  void StylesChanged();
  // Something a layout or paint pass may be walking went (a row's layout,
  // a style, the view info's contents): a pass that called a handler meanwhile
  // stops.
  void PassObjectsGone() { ++FPassStamp; }
  Integer PassStamp() const { return FPassStamp; }
  virtual void BeginUpdate();
  virtual void EndUpdate();
  // Releases one update lock without the layout pass.
  void ReleaseUpdateLock();
  // Runs ABody with the update lock raised, without touching the data
  // controller or laying out afterwards.
  template <class B> void WithUpdateLockHeld(B&& ABody) {
    ++FLockCount;
    TryFinally(std::forward<B>(ABody), [this] { --FLockCount; });
  }
  // Locked while updating, loading, being destroyed or without a window.
  virtual bool IsLocked() const;
  // A notice of the data controller.
  virtual void UpdateControl(TgwUpdateControlInfo* AInfo);
  virtual void RecreateViewInfo();
  virtual void PostEditorValue();
  // Set by every outermost layout change; the painter clears it once it
  // has painted the whole client area.
  bool IsLayoutChangedPending() const { return FLayoutChangedPending; }
  void ClearLayoutChangedPending() { FLayoutChangedPending = false; }
  Integer UpdateLockCount() const { return FLockCount; }
  // While a WM_PAINT is handled: the region it repaints (client
  // coordinates); nil otherwise.
  TgwRegion* PaintUpdateRegion() const { return FPaintUpdateRegion.get(); }

  // --- Containers (they add and remove themselves) --------------------------------------
  virtual void AddContainer(TgwCustomInplaceEditContainer* AItem);
  virtual void RemoveContainer(TgwCustomInplaceEditContainer* AItem);
  Integer ContainerCount() const { return Integer(FContainers.size()); }
  TgwCustomInplaceEditContainer* Containers(Integer AIndex) const {
    return FContainers.at(std::size_t(AIndex));
  }
  // Each container's ItemIndex := its position.
  void RenumberContainers();

  // --- Parts -----------------------------------------------------------------------------
  TgwCustomControlStyles* Styles() const { return FStyles.get(); }
  TgwBrushCache* BrushCache() const { return FBrushCache.get(); }
  TgwEditStyle* EditStyle() const { return FEditStyle.get(); }
  TgwCustomControlController* Controller() const { return FController.get(); }
  TgwCustomDataController* DataController() const { return FDataController.get(); }
  TgwCustomControlViewInfo* ViewInfo() const { return FViewInfo.get(); }
  TgwDragImageHelper* DragImageHelper() const { return FDragImageHelper.get(); }
  // The drag picture goes, and the mouse hook when it serves this control.
  void FreeDragImageHelper();
  const TPoint& DragStartPoint() const { return FDragStartPoint; }
  // A drag begun from outside (a customization list) starts here.
  void SetDragStartPoint(const TPoint& Value) { FDragStartPoint = Value; }
  // The options; a bare editing control has none (a programming error).
  virtual IgwEditingControlOptions* GetOptions();
  TgwControlOptionsBehavior* OptionsBehaviorOf();
  TgwControlOptionsData* OptionsDataOf();
  TgwControlOptionsView* OptionsViewOf();
  virtual bool ShowsDragImage();

  // --- Class factories ---------------------------------------------------------------
  virtual TgwCustomControlControllerClass GetControllerClass() const;
  virtual TClassOf<TgwCustomControlStyles> GetControlStylesClass() const;
  virtual TClassOf<TgwCustomDataController> GetDataControllerClass() const;
  virtual TgwDragImageHelperClass GetDragImageHelperClass() const;
  virtual TClassOf<TgwEditStyle> GetEditStyleClass() const;
  virtual TgwEditingControllerClass GetEditingControllerClass() const;
  virtual TgwCustomHitTestControllerClass GetHitTestControllerClass() const;
  virtual TgwHotTrackControllerClass GetHotTrackControllerClass() const;
  virtual TClassOf<TgwCustomControlViewInfo> GetViewInfoClass() const;
  virtual TClassOf<TgwCustomControlPainter> GetPainterClass() const;
  virtual TgwCustomCellNavigatorClass GetNavigatorClass() const;

  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;
  bool IsFocusedNow() const override;
  void ReactToResize() override;
  void MouseLeft() override;

  GW_EVENT_PROPERTY(TgwecItemEvent, OnEditContentChanged)
  GW_EVENT_PROPERTY(TgwecItemEvent, OnEdited)
  GW_EVENT_PROPERTY(TgwecEditingEvent, OnEditing)
  GW_EVENT_PROPERTY(TgwecItemEvent, OnEditValueChanged)
  GW_EVENT_PROPERTY(TgwecInitEditEvent, OnInitEdit)
  GW_EVENT_PROPERTY(TgwecDrawEditCellEvent, OnCustomDrawEditCell)

protected:
  friend class TgwCustomControlController;
  friend class TgwEditingController;
  friend class TgwDragImageHelper;

  virtual void CreateSubObjects();
  virtual void DestroySubObjects();
  virtual void AfterLayoutChanged() {}
  // After a scroll step's layout: moves the pixels of what stays shown and
  // marks only the rest for repainting; false leaves the whole control to
  // repaint.
  virtual bool MoveScrolledPixels() { return false; }
  virtual void AfterUpdate() {}
  virtual void HandleDataChanged();
  virtual void HandleDataLayoutChanged();
  virtual void SelectionChanged(TgwSelectionChangedInfo*) {}
  virtual void CalculateViewInfo();
  virtual void DoEditContentChanged(TgwCustomInplaceEditContainer* AItem);
  virtual void DoEdited(TgwCustomInplaceEditContainer* AItem);
  virtual bool DoEditing(TgwCustomInplaceEditContainer* AItem);
  virtual void DoEditValueChanged(TgwCustomInplaceEditContainer* AItem);
  virtual void DoInitEdit(TgwCustomInplaceEditContainer* AItem, TgwCustomEdit* AEdit);
  virtual void GetDragImageBounds(TRect& ARect) const { ARect = {0, 0, 0, 0}; }
  virtual void DrawDragImage(TBitmap*, TgwCanvas*) {}

  // --- The base control's hooks ----------------------------------------------------------
  void StartPressAction(TMouseButton Button, Integer X, Integer Y) override;
  TCursor CursorAtPoint(Integer X, Integer Y) const override;
  void InitializeScrollBars() override;
  void LookAndFeelModified(TgwLookAndFeel* ALookAndFeel, TgwLookAndFeelValues AValues) override;
  void SupplyScrollBarParams() override;
  bool AllowsScrollBarCompensation(TScrollBarKind Kind) const override;
  Integer WheelScrollTarget() const override;
  void ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) override;
  TgwDragAndDropObjectClass DragObjectClassToUse() const override;
  bool WantsDesignTimeMouse(Integer X, Integer Y, TShiftState Shift) const override;
  bool AcceptsFocus() const override;
  void HandleCancelMode() override;
  void FireFocusChanged() override;
  void FirePointerEnter(TControl* Control) override;
  void FirePointerLeave(TControl* Control) override;
  bool CanBeginAutoDrag(Integer X, Integer Y) const override;
  bool CanStartDragAndDrop(const TPoint& P) const override;
  void EnterDragAndDrop() override;
  void TrackDragAndDrop(const TPoint& Point, bool& Accepted) override;
  void FinishDragAndDrop(bool Accepted) override;

  // --- Input, painting and drags --------------------------------------------------------
  void CreateParams(TCreateParams& Params) override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void Paint() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DblClick() override;
  void DoExit() override;
  void DoStartDrag(TDragObject*& DragObject) override;
  void DoEndDrag(TObject* Target, Integer X, Integer Y) override;
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  void DragDrop(TObject* Source, Integer X, Integer Y) override;
  void WMCancelMode(TMessage& Message);
  void WMPaint(TWMPaint& Message);
  void CMFontChanged(TMessage& Message);
  void WMImeStartComposition(TMessage& Message);

private:
  void HitTestAt(Integer X, Integer Y, TShiftState Shift, bool AMouseEvent);
  bool IsInControlDragRunning() const { return DragAndDropPhase() != dndIdle; }

  std::vector<TgwCustomInplaceEditContainer*> FContainers;
  std::unique_ptr<TgwCustomControlStyles> FStyles;
  std::unique_ptr<TgwBrushCache> FBrushCache;
  std::unique_ptr<TgwEditStyle> FEditStyle;
  std::unique_ptr<TgwCustomControlController> FController;
  std::unique_ptr<TgwCustomDataController> FDataController;
  std::unique_ptr<TgwCustomControlViewInfo> FViewInfo;
  std::unique_ptr<TgwDragImageHelper> FDragImageHelper;
  std::unique_ptr<TgwRegion> FPaintUpdateRegion;
  Integer FLockCount = 0;
  Integer FLayoutChangeNesting = 0;
  Integer FPassStamp = 0;
  bool FRetryingLayout = false;
  bool FLayoutChangedPending = false;
  bool FScrollLayout = false;
  TPoint FDragStartPoint;
  TgwecItemEvent FOnEditContentChanged;
  TgwecItemEvent FOnEdited;
  TgwecEditingEvent FOnEditing;
  TgwecItemEvent FOnEditValueChanged;
  TgwecInitEditEvent FOnInitEdit;
  TgwecDrawEditCellEvent FOnCustomDrawEditCell;
};

// An editing control with the behaviour, data and view options.
class TgwExtEditingControl : public TgwEditingControl, public IgwEditingControlOptions {
  GW_CLASS(TgwExtEditingControl, TgwEditingControl)

public:
  using TgwEditingControl::TgwEditingControl;
  ~TgwExtEditingControl() override;

  IgwEditingControlOptions* GetOptions() override { return this; }
  TgwControlOptionsBehavior* GetOptionsBehavior() override { return FOptionsBehavior.get(); }
  TgwControlOptionsData* GetOptionsData() override { return FOptionsData.get(); }
  TgwControlOptionsView* GetOptionsView() override { return FOptionsView.get(); }

  TgwControlOptionsBehavior* OptionsBehavior() const { return FOptionsBehavior.get(); }
  void SetOptionsBehavior(TgwControlOptionsBehavior* Value) { FOptionsBehavior->Assign(Value); }
  TgwControlOptionsData* OptionsData() const { return FOptionsData.get(); }
  void SetOptionsData(TgwControlOptionsData* Value) { FOptionsData->Assign(Value); }
  TgwControlOptionsView* OptionsView() const { return FOptionsView.get(); }
  void SetOptionsView(TgwControlOptionsView* Value) { FOptionsView->Assign(Value); }

  virtual TgwControlOptionsBehaviorClass GetOptionsBehaviorClass() const;
  virtual TgwControlOptionsDataClass GetOptionsDataClass() const;
  virtual TgwControlOptionsViewClass GetOptionsViewClass() const;

protected:
  // The options first, then the inherited parts.
  void CreateSubObjects() override;
  // The inherited parts first, then the options.
  void DestroySubObjects() override;

private:
  std::unique_ptr<TgwControlOptionsBehavior> FOptionsBehavior;
  std::unique_ptr<TgwControlOptionsData> FOptionsData;
  std::unique_ptr<TgwControlOptionsView> FOptionsView;
};
