#pragma once
// Process-wide window services of the library's controls: hidden message
// windows, timers sharing one hidden window, watching the pointer leave a
// control, the settings controller, a counted busy cursor and small desktop
// and caption utilities.

#include <memory>
#include <vector>

#include "core/gwClasses.h"
#include "core/gwCoreFwd.h"
#include "core/gwLookAndFeels.h"
#include "core/gwScrollBar.h"
#include "platform/classes/Components.h"
#include "platform/classes/Messages.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Controls.h"
#include "platform/controls/CustomControls.h"
#include "platform/controls/DragManager.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsFwd.h"
#include "platform/windows/WinTypes.h"

class TObjectLink;

// A hidden window whose messages go to WndProc, which hands them to the
// class table; what no handler answers goes to the default window procedure.
class TgwMessageWindow : public TObject {
  GW_CLASS(TgwMessageWindow, TObject)

public:
  TgwMessageWindow();
  ~TgwMessageWindow() override;
  HWND Handle() const { return FHandle; }
  void DefaultHandler(TMessage& Message) override;

protected:
  virtual void WndProc(TMessage& Message);

private:
  HWND FHandle = nullptr;
};

// The one window that receives the WM_TIMER of every TgwTimer.
class TgwTimerWindow : public TgwMessageWindow {
  GW_CLASS(TgwTimerWindow, TgwMessageWindow)

protected:
  void WMTimer(TWMTimer& Message);
};

class TgwTimer : public TComponent {
  GW_CLASS(TgwTimer, TComponent)

public:
  explicit TgwTimer(TComponent* AOwner);
  ~TgwTimer() override;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Cardinal Interval() const { return FInterval; }
  void SetInterval(Cardinal Value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(const TNotifyEvent& Value);
  // Whether the system timer is running.
  bool TimerOn() const { return FTimerOn; }

protected:
  friend class TgwTimerWindow;
  virtual void TimeOut();

private:
  void UpdateTimer();
  void StartSystemTimer();
  void KillSystemTimer();
  void SetTimerOn(bool Value);
  // The system timer's id is the timer itself.
  UINT_PTR EventId() const { return reinterpret_cast<UINT_PTR>(this); }
  static TgwTimer* FromEventId(UINT_PTR Id) { return reinterpret_cast<TgwTimer*>(Id); }

  bool FEnabled = true;
  Cardinal FInterval = 1000;
  TNotifyEvent FOnTimer;
  bool FTimerOn = false;
};

TgwTimerWindow* gwTimerWindow();
// The event ids of the timers whose system timer is on.
std::vector<UINT_PTR>* gwLiveTimerList();
TgwMessageWindow* gwSharedMessageWindow();

// Told when the pointer has left what it watched.
class IgwMouseTrackingCaller {
public:
  virtual ~IgwMouseTrackingCaller() = default;
  virtual void MouseLeft() = 0;
};

// A caller that decides itself whether the pointer is still inside.
class IgwHoverTrackingClient : public IgwMouseTrackingCaller {
public:
  virtual bool StillInside(const TPoint& ClientPoint) = 0;
};

// Watches one caller every 10 ms until the pointer leaves.
class TMouseTrackingTimer : public TgwTimer {
  GW_CLASS(TMouseTrackingTimer, TgwTimer)

public:
  TMouseTrackingTimer(TWinControl* AControl, const TRect& ABounds, IgwMouseTrackingCaller* ACaller);
  IgwMouseTrackingCaller* Caller() const { return FCaller; }

private:
  void Tick(TObject* Sender);
  bool StillInside() const;

  IgwMouseTrackingCaller* FCaller;
  TWeakRef<TWinControl> FControl;
  TRect FBounds;
};

void gwStartHoverWatch(TWinControl* Control, const TRect& Bounds, IgwMouseTrackingCaller* Caller);
void gwStopHoverWatch(IgwMouseTrackingCaller* Caller);
bool gwIsHoverWatched(IgwMouseTrackingCaller* Caller);

// Tells registered controls that the system's non-client metrics changed.
inline constexpr UINT GW_SYSTEM_METRICS_CHANGED = 0x8065;

class TgwSettingsController : public TObject {
  GW_CLASS(TgwSettingsController, TObject)

public:
  ~TgwSettingsController() override;
  void AddListener(TWinControl* Control);
  void RemoveListener(TWinControl* Control);
  HWND Window() const { return FWindow; }
  Integer ListenerCount() const { return Integer(FListeners.size()); }
  void DefaultHandler(TMessage& Message) override;

protected:
  void WMSettingChange(TWMSettingChange& Message);

private:
  std::vector<TWinControl*> FListeners;
  HWND FWindow = nullptr;
};

TgwSettingsController* gwSettingsController();

void gwPushBusyCursor();
void gwPopBusyCursor();

// Platform flags taken from the platform version at start-up.
extern bool gwIsWin9x;
extern bool gwIsW2KOrLater;
extern bool gwIsWXPOrLater;
extern bool gwIsNT4OrLater;
extern bool gwIsVistaOrLater;

inline constexpr TCursor crgwDragCopy = 2100;
inline constexpr TCursor crgwFullScroll = 2101;
inline constexpr TCursor crgwHorScroll = 2102;
inline constexpr TCursor crgwVerScroll = 2103;
inline constexpr TCursor crgwUpScroll = 2104;
inline constexpr TCursor crgwRightScroll = 2105;
inline constexpr TCursor crgwDownScroll = 2106;
inline constexpr TCursor crgwLeftScroll = 2107;
inline constexpr TCursor crgwRemove = 2108;
inline constexpr TCursor crgwVertSize = 2109;
inline constexpr TCursor crgwHorzSize = 2110;
inline constexpr TCursor crgwMultiDrag = 2111;
inline constexpr TCursor crgwNoDrop = 2112;
inline constexpr TCursor crgwDrag = 2113;
inline constexpr TCursor crgwHandPoint = -2099;
inline constexpr TCursor crgwColorPicker = 2114;

TRect gwWorkAreaAtPoint(const TPoint& Point);
TRect gwMonitorWorkArea(HMONITOR Monitor);
void gwFitRectToDesktop(TRect& Rect, const TPoint& Point);
TPoint gwMapPointBetweenWindows(HWND From, HWND To, const TPoint& Point);
TRect gwMapRectBetweenWindows(HWND From, HWND To, const TRect& Rect);
TPoint gwCursorPosOrDefault();
UINT gwDoubleClickInterval();
bool gwIsChildStyleWindow(HWND Window);
bool gwIsSameOrChildWindow(HWND Parent, HWND Window);
bool gwIsCtrlKeyDown();
bool gwWithinDragThreshold(const TPoint& PressPoint, Integer X, Integer Y);
bool gwHandleInChain(TWinControl* Control);
bool gwIsNumericChar(TKeyChar Character, Integer Kind);
bool gwIsPrintableChar(TKeyChar Character);
String gwRemoveHotkeyPrefix(const String& Caption);
WPARAM gwShiftToKeyFlags(TShiftState Shift);
Word gwPassKeyThrough(Word Key);

GW_ENUM(TgwControlBorderStyle, gwcbsNone, gwcbsDefault);
GW_ENUM(TgwKeyGroup, kgAllKeys, kgArrows, kgChars, kgTab);
using TgwKeyGroups = TSet<TgwKeyGroup>;

GW_ENUM(TgwDragAndDropPhase, dndIdle, dndPending, dndActive);

// One in-control drag and drop: descendants draw the feedback and do the work.
class TgwDragAndDropObject {
public:
  explicit TgwDragAndDropObject(TgwControl* AControl);
  virtual ~TgwDragAndDropObject() = default;
  TgwDragAndDropObject(const TgwDragAndDropObject&) = delete;
  TgwDragAndDropObject& operator=(const TgwDragAndDropObject&) = delete;

  virtual void RedrawFeedback() {}
  virtual TCursor FeedbackCursor(bool Accepted) const { return Accepted ? crDrag : crNoDrop; }
  virtual bool StartsImmediately() const { return false; }
  virtual void AfterDragAndDrop(bool /*Accepted*/) {}
  virtual void BeginDragging() { RedrawFeedback(); }
  virtual void MoveDragging(const TPoint& Point, bool& Accepted);
  virtual void EndDragging(bool /*Accepted*/) { MarkDirty(true); }

  void MarkDirty(bool Value);
  void AdvancePoint(const TPoint& Point);
  void StartAtCursor();
  void Advance(const TPoint& Point, bool& Accepted);
  void Conclude(bool Accepted);

  TgwControl* Control() const { return FControl; }
  TgwCanvas* Canvas() const { return FCanvas; }
  const TPoint& CurrentPoint() const { return FCurrentPoint; }
  const TPoint& PreviousPoint() const { return FPreviousPoint; }
  bool Dirty() const { return FDirty; }

private:
  TgwControl* FControl;
  TgwCanvas* FCanvas;
  TPoint FCurrentPoint{-1, -1};
  TPoint FPreviousPoint{-1, -1};
  bool FDirty = false;
};

// Makes the drag-and-drop object of a control (the class of the object).
using TgwDragAndDropObjectClass = TgwDragAndDropObject* (*)(TgwControl* Control);
template <class T> TgwDragAndDropObject* gwDragAndDropObjectOf(TgwControl* Control) {
  return new T(Control);
}

// The drag object of a platform drag from a TgwControl: the copy cursor while
// Ctrl is held over an accepting target; frees itself when the drag ends.
class TgwDragControlObject : public TDragControlObject {
  GW_CLASS(TgwDragControlObject, TDragControlObject)

public:
  using TDragControlObject::TDragControlObject;
  TCursor GetDragCursor(bool Accepted, Integer X, Integer Y) override;
  void Finished(TObject* Target, Integer X, Integer Y, bool Accepted) override;
};

// Makes the drag object of a platform drag from a control.
using TgwDragControlObjectClass = TDragControlObject* (*)(TControl* Control);
template <class T> TDragControlObject* gwDragControlObjectOf(TControl* Control) {
  return new T(Control);
}

// The platform drag object last seen over a TgwControl; nil once it left.
TDragObject* gwGetDragObject();

// Makes the list holding the picture a platform drag from a TgwControl carries.
using TgwDragImageListClass = TgwDragImageList* (*)();

// The drag-detect loop: 1 when the pointer left the threshold square, 0 when
// a button was released, 2 on Esc or when the capture went away.
Integer gwDetectDrag(HWND Window);

// Told when it no longer owns the mouse inside its control.
class IgwCaptureLossListener {
public:
  virtual ~IgwCaptureLossListener() = default;
  virtual void CaptureLost() = 0;
};

// A component that acts as a popup menu without being one.
class IgwPopupMenuProvider {
public:
  virtual ~IgwPopupMenuProvider() = default;
  virtual bool IsShortCut(TWMKey& Message) = 0;
  virtual void Popup(Integer X, Integer Y) = 0;
};

bool gwPopupMenuHandlesShortcut(TComponent* Menu, TWMKey& Message);
// Gives the form Font and scales its controls and client size to it.
void gwScaleFormToFont(TCustomForm* Form, TFont* Font);
// The height the menu will have when shown, estimated before it is.
Integer gwPopupMenuHeight(TPopupMenu* Menu);
bool gwShowPopupMenuAt(TControl* Control, TComponent* Menu, Integer X, Integer Y);

// A control that hosts a look and feel.
class IgwLookAndFeelHost : public virtual IInterface {
  GW_INTERFACE("{6065B58B-C557-4464-A67D-64183FD13F25}")
  virtual TgwLookAndFeel* HostedLookAndFeel() = 0;
};
// The name the look-and-feel consumers know it by.
using IgwLookAndFeelContainer = IgwLookAndFeelHost;

// Told when a control's font changes.
class IgwFontChangeListener {
public:
  virtual ~IgwFontChangeListener() = default;
  virtual void NotifyFontChange(TObject* Sender, TFont* Font) = 0;
};

// One of the two bars a TgwControl lays out itself, with the values its
// descendant asked for until the next recalculation applies them.
class TgwControlScrollBar : public TgwScrollBar {
  GW_CLASS(TgwControlScrollBar, TgwScrollBar)

public:
  struct TPendingParams {
    Integer Min = 0;
    Integer Max = 0;
    Integer Position = 0;
    Integer PageSize = 0;
    SmallInt SmallChange = 1;
    SmallInt LargeChange = 1;
    bool Enabled = true;
    bool Visible = false;
    bool AllowShow = false;
    bool AllowHide = false;
  };

  explicit TgwControlScrollBar(TComponent* AOwner);
  TPendingParams Pending;

protected:
  virtual void FocusParentOnClick();
  // Never a designer's: the bar acts at design time too.
  void CMDesignHitTest(TCMDesignHitTest& Message);
  // A click on the bar focuses the control first.
  void WMLButtonDown(TWMMouse& Message);
};

// Fills the corner between the two bars.
class TgwSizeGrip : public TCustomControl {
  GW_CLASS(TgwSizeGrip, TCustomControl)

public:
  explicit TgwSizeGrip(TComponent* AOwner);
  ~TgwSizeGrip() override;
  TgwLookAndFeel* LookAndFeel() const { return FLookAndFeel.get(); }

protected:
  void Paint() override;

private:
  void LookAndFeelChanged(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values);

  std::unique_ptr<TgwLookAndFeel> FLookAndFeel;
};

// A component that belongs to a control; the control is its parent in streams.
class TgwControlChildComponent : public TgwComponent {
  GW_CLASS(TgwControlChildComponent, TgwComponent)

public:
  explicit TgwControlChildComponent(TComponent* AOwner);
  // Owned by the control's owner when asked, else by nobody.
  TgwControlChildComponent(TgwControl* AControl, bool OwnedByControlOwner);
  ~TgwControlChildComponent() override;
  void BeforeDestruction() override;

  // Nil once the control is gone.
  TgwControl* Control() const;
  bool HasParent() const override { return Control() != nullptr; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  virtual bool IsBeingDestroyed() const { return ComponentState().Contains(csDestroying); }
  virtual void PrepareInstance() {}
  virtual void AssignOwnerControl(TgwControl* AControl);
  bool IsBeingLoaded() const { return ComponentState().Contains(csLoading); }

private:
  TWeakRef<TgwControl> FControl;
};

class TgwControl : public TCustomControl, public IgwLookAndFeelHost {
  GW_CLASS(TgwControl, TCustomControl)

public:
  explicit TgwControl(TComponent* AOwner);
  ~TgwControl() override;
  // The bars and the grip go before the children are torn down.
  void BeforeDestruction() override;

  TgwControlBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TgwControlBorderStyle Value);
  TgwLookAndFeel* LookAndFeel() const { return FLookAndFeel.get(); }
  void SetLookAndFeel(TgwLookAndFeel* Value);
  TComponent* PopupMenuComponent() const { return FPopupMenu; }
  void SetPopupMenuComponent(TComponent* Value);
  TScrollStyle ScrollBarsMode() const { return FScrollBarsMode; }
  void SetScrollBarsMode(TScrollStyle Value);
  bool ClickTakesFocus() const { return FClickTakesFocus; }
  void SetClickTakesFocus(bool Value) { FClickTakesFocus = Value; }
  const TRect& AssignedBounds() const { return FAssignedBounds; }
  void SetAssignedBounds(const TRect& Value) { FAssignedBounds = Value; }
  TgwCanvas* GwCanvas() const { return FCanvas.get(); }
  TgwKeyGroups WantedKeys() const { return FWantedKeys; }
  void SetWantedKeys(TgwKeyGroups Value) { FWantedKeys = Value; }
  TPopupMenu* GetPopupMenu() const override;
  // The part (a header item, a cell) the capture is held for; nil once it is
  // freed, though the capture lasts until the press ends.
  TObject* CaptureTarget() const { return FCaptureTarget.Get(); }
  void AssignCaptureTarget(TObject* Target);
  bool IsScrollingContent() const { return FScrollingContent; }
  void ScrollByWheelStep(Integer StepCode);
  void ReplayMouseMove();
  bool StillAtMouseDownPoint(Integer X, Integer Y) const;
  bool HandlePopupShortcut(TWMKey& Message);
  TgwDragAndDropObjectClass DragAgentClass() const { return FDragAgentClass; }
  void SetDragAgentClass(TgwDragAndDropObjectClass Value) { FDragAgentClass = Value; }
  TgwDragAndDropObject* DragAndDropAgent();
  TgwDragAndDropPhase DragAndDropPhase() const { return FDragPhase; }
  void StopDragAndDrop(bool Accepted);
  TgwControlScrollBar* HorzScrollBar() const { return FHScrollBar.get(); }
  TgwControlScrollBar* VertScrollBar() const { return FVScrollBar.get(); }
  TgwSizeGrip* SizeGrip() const { return FSizeGrip.get(); }

  // Fired by FireFocusChanged. OnMouseEnter and OnMouseLeave are the
  // control's own pair, fired by FirePointerEnter and FirePointerLeave.
  GW_EVENT_PROPERTY(TNotifyEvent, OnFocusChanged)

  // Scroll bars.
  void DefineScrollBarRange(TScrollBarKind Kind, Integer AMin, Integer AMax, Integer ASmallChange,
                            Integer APageSize, Integer APosition, bool AllowShow, bool AllowHide);
  void SuspendScrollBarUpdate();
  void ResumeScrollBarUpdate();
  void RebuildScrollBars();
  bool HasVisibleHorzBar() const;
  bool HasVisibleVertBar() const;

  void ShiftClientArea(Integer DX, Integer DY, const TRect& Rect);
  void RepaintRect(const TRect& Rect, bool Erase);
  void RepaintRegion(TgwRegion* Region, bool Erase);
  void RepaintWithChildren();
  // The control's canvas once it has a window; a screen canvas before.
  TgwCanvas* MeasureCanvas();
  TgwLookAndFeel* HostedLookAndFeel() override { return CurrentLookAndFeel(); }
  void SubscribeFontChange(IgwFontChangeListener* Listener);
  void UnsubscribeFontChange(IgwFontChangeListener* Listener);
  bool IsTearingDown() const { return ComponentState().Contains(csDestroying); }

  // Questions and operations collaborators call.
  virtual Integer BorderThickness() const;
  virtual void LayoutBounds(TRect& Rect) const;
  virtual void InnerClientBounds(TRect& Rect) const;
  virtual bool InDesignMode() const;
  virtual bool IsFocusedNow() const;
  virtual bool WantsBackgroundErase() const { return false; }
  virtual bool IsInternalScrollControl(TControl* Control) const;
  virtual TgwLookAndFeelPainterClass CurrentPainter() const;
  virtual void ScrollContent(TScrollBarKind /*Kind*/, TScrollCode /*Code*/, Integer& /*Position*/) {
  }
  virtual void RecalculateScrollBars();
  virtual bool CanFocusWithForm() const;
  virtual bool IsWithinDragStartZone(Integer X, Integer Y) const;
  TDragImageList* GetDragImages() override;
  virtual void ReactToResize();
  virtual void FireFocusChanged();
  void DoMouseEnter(TControl* Control) override { FirePointerEnter(Control); }
  void DoMouseLeave(TControl* Control) override { FirePointerLeave(Control); }

protected:
  // --- Hooks: the base asks them, descendants answer or react.
  virtual void BringScrollBarsToFront();
  virtual bool ShouldFocusOnClick() const;
  virtual bool ShouldFocusOnClickAt(Integer X, Integer Y) const;
  virtual bool TakesFocusFromScrollBar(TgwControlScrollBar* Bar) const;
  virtual TCursor CursorAtPoint(Integer X, Integer Y) const;
  virtual Integer WheelScrollTarget() const;
  virtual void InitializeScrollBars();
  virtual TgwLookAndFeel* CurrentLookAndFeel() const { return FLookAndFeel.get(); }
  virtual void LookAndFeelModified(TgwLookAndFeel*, TgwLookAndFeelValues) {}
  virtual bool AllowsWheelWithoutBars(Integer /*StepCode*/) const { return false; }
  virtual void HorzScrollBarBounds(TRect& Rect) const;
  virtual void SizeGripBounds(TRect& Rect) const;
  virtual void VertScrollBarBounds(TRect& Rect) const;
  virtual void SupplyScrollBarParams() {}
  virtual bool AllowsScrollBarCompensation(TScrollBarKind) const { return false; }
  virtual bool UsesScrollBars() const { return true; }
  virtual bool IsOutsideDesigner() const { return !InDesignMode(); }
  virtual void ArrangeScrollBars();
  virtual void RefreshScrollBars();
  virtual bool PopupContextMenu(TComponent* Menu, Integer X, Integer Y);
  // Tells a form designer that the form changed. There is no form designer
  // in this system, so nothing happens, at run time or designing.
  virtual void SignalDesignerModified() {}
  virtual void ApplyParentBackground() {}
  virtual void StartPressAction(TMouseButton Button, Integer X, Integer Y);
  virtual void PrepareMouseDown(TMouseButton, TShiftState, Integer, Integer) {}
  virtual void EndPressAction();
  virtual bool AllowsDesignDragAt(Integer, Integer) const { return true; }
  virtual bool IsCopyDrag() const { return gwIsCtrlKeyDown(); }
  virtual TgwDragAndDropObjectClass DragObjectClassToUse() const;
  virtual void RenderDragImage(TgwCanvas* /*Canvas*/, const TRect& /*Rect*/) {}
  virtual TgwDragImageListClass DragImageListClass() const;
  virtual void DragImageExtent(TPoint& Size) const { Size = {0, 0}; }
  virtual bool ProvidesDragImages() const { return false; }
  virtual void FillDragImages(TDragImageList* List);
  virtual bool AllowsMouseWithoutFocus() const { return false; }
  virtual void AdoptChildComponent(TgwControlChildComponent* Child) {
    Child->AssignOwnerControl(this);
  }
  virtual void ReleaseChildComponent(TgwControlChildComponent* Child) {
    Child->AssignOwnerControl(nullptr);
  }
  virtual void HandleColorChange() {}
  virtual void HandleVisibleChange() {}
  virtual void RememberDefaultCursor();
  virtual void HandleCancelMode();
  virtual bool WantsDesignTimeMouse(Integer X, Integer Y, TShiftState Shift) const;
  virtual void BroadcastFontChange();
  virtual bool AcceptsFocus() const { return true; }
  // Fire OnMouseEnter and OnMouseLeave (Sender: this control) for this
  // control and for each of its children the pointer enters or leaves.
  virtual void FirePointerEnter(TControl* Control);
  virtual void FirePointerLeave(TControl* Control);
  virtual void HandleTextChange() {}
  virtual bool CanBeginAutoDrag(Integer, Integer) const { return FDragPhase == dndIdle; }
  virtual void TrackDragAndDrop(const TPoint& Point, bool& Accepted);
  virtual void FinishDragAndDrop(bool Accepted);
  virtual bool CanStartDragAndDrop(const TPoint&) const { return false; }
  virtual void EnterDragAndDrop();
  virtual TgwDragControlObjectClass DragControlObjectClass() const {
    return &gwDragControlObjectOf<TgwDragControlObject>;
  }
  virtual bool AcceptStandardDrag(TDragObject* /*DragObject*/) const { return true; }

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWindowHandle() override;
  void Resize() override;
  void Paint() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // No platform drag at the press: the handlers take it, and StartPressAction
  // begins the drag once the pointer leaves the threshold.
  bool BeginsAutoDragOnPress() const override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void DoContextPopup(TPoint MousePos, bool& Handled) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void DoStartDrag(TDragObject*& DragObject) override;
  void DoEndDrag(TObject* Target, Integer X, Integer Y) override;
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;

  // --- The message map: each calls the dynamic methods around the inherited handling.
  void WMPaint(TWMPaint& Message);
  void WMEraseBkgnd(TWMEraseBkgnd& Message);
  void WMNCCalcSize(TWMNCCalcSize& Message);
  void WMSystemMetricsChanged(TMessage& Message);
  void WMGetDlgCode(TWMGetDlgCode& Message);
  void WMContextMenu(TWMContextMenu& Message);
  void WMCancelMode(TMessage& Message);
  void WMSetFocus(TWMSetFocus& Message);
  void WMKillFocus(TWMKillFocus& Message);
  void WMLButtonDown(TWMMouse& Message);
  void WMLButtonDblClk(TWMMouse& Message);
  void WMRButtonDown(TWMMouse& Message);
  void WMRButtonUp(TWMMouse& Message);
  void WMMButtonDown(TWMMouse& Message);
  void CNKeyDown(TWMKey& Message);
  void CNSysKeyDown(TWMKey& Message);
  void CMColorChanged(TMessage& Message);
  void CMCursorChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMTextChanged(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);

private:
  // The parts built into the control ask its hooks.
  friend class TgwControlChildComponent;
  friend class TgwControlScrollBar;
  friend class TgwDragControlObject;

  // A left press the control takes past the platform's own press handling:
  // one that would begin the automatic drag, or that the designer passes on.
  bool TakesPressItself(TWMMouse& Message);
  // The left press: inherited handling, and the press flag of a press taken itself.
  void LeftPress(TWMMouse& Message);
  void RunPanning();
  void SetDragPhase(TgwDragAndDropPhase Value);
  void CreateScrollBarObjects();
  void FreeScrollBarObjects();
  void ParentScrollBarObjects();
  void RunParameterLoop();
  void CompensateScrollBars();
  void ApplyPendingParams(TgwControlScrollBar* Bar);
  void AdaptToSystemScrollBarSize();
  void HorzBarScrolled(TObject* Sender, TScrollCode Code, Integer& Position);
  void VertBarScrolled(TObject* Sender, TScrollCode Code, Integer& Position);
  void LookAndFeelChangedHandler(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values);

  TgwControlBorderStyle FBorderStyle = gwcbsNone;
  bool FCalculatingParams = false;
  std::unique_ptr<TgwCanvas> FMeasuringCanvas;
  std::unique_ptr<TgwCanvas> FCanvas;
  bool FCreatingWindow = false;
  TCursor FDefaultCursor;
  bool FClickTakesFocus = true;
  std::vector<IgwFontChangeListener*> FFontListeners;
  std::unique_ptr<TgwControlScrollBar> FHScrollBar;
  bool FInitialHVisible = false;
  bool FInitialVVisible = false;
  bool FInitialParams = false;
  std::unique_ptr<TgwLookAndFeel> FLookAndFeel;
  bool FPressed = false;
  TComponent* FPopupMenu = nullptr;
  TScrollStyle FScrollBarsMode = ssBoth;
  Integer FLockCount = 0;
  bool FUpdateNeeded = false;
  std::unique_ptr<TgwSizeGrip> FSizeGrip;
  bool FUpdatingScrollBars = false;
  std::unique_ptr<TgwControlScrollBar> FVScrollBar;
  TRect FAssignedBounds;
  TgwKeyGroups FWantedKeys;
  TPoint FMouseDownPos;
  bool FRightButtonReleased = false;
  TWeakRef<TObject> FCaptureTarget;
  bool FScrollingContent = false;
  std::unique_ptr<TgwDragAndDropObject> FDragObject;
  TgwDragAndDropObjectClass FDragAgentClass = nullptr;
  TCursor FCursorBeforeDrag = crDefault;
  TgwDragAndDropPhase FDragPhase = dndIdle;
  bool FFinishingDrag = false;
  bool FLastParentBackground = true;
  std::unique_ptr<TgwDragImageList> FDragImages;
  TNotifyEvent FOnFocusChanged;
};

void gwFlushPendingPaint(TWinControl* Control);
bool gwIsLoadingComponent(TComponent* Component);

TUnit gwControlsUnit();
