#pragma once
// The container of the editors and list controls (unit gwContainer): its
// four state styles and the style controller that shares them, the control
// with its view info, the popup window base of the drop-down editors and
// the thread hooks that close popups.

#include <array>
#include <memory>
#include <tuple>
#include <vector>

#include "core/gwClasses.h"
#include "core/gwControls.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/gwPopupWindow.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "platform/classes/Components.h"
#include "platform/classes/Events.h"
#include "platform/classes/Sets.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/WinMessages.h"

class TFiler;
class TgwCanvas;
class TgwRegion;
class TReader;
class TWriter;

// ---- Container styles ----

// A style value (0..31) and a set of them. The container's ten:
using TgwContainerStyleValue = Integer;
using TgwContainerStyleValues = TSet<Integer>;
constexpr TgwContainerStyleValue csvBorderColor = 0;
constexpr TgwContainerStyleValue csvBorderStyle = 1;
constexpr TgwContainerStyleValue csvColor = 2;
constexpr TgwContainerStyleValue csvEdges = 3;
constexpr TgwContainerStyleValue csvFont = 4;
constexpr TgwContainerStyleValue csvHotTrack = 5;
constexpr TgwContainerStyleValue csvShadow = 6;
constexpr TgwContainerStyleValue csvTextColor = 7;
constexpr TgwContainerStyleValue csvTextStyle = 8;
constexpr TgwContainerStyleValue csvTransparentBorder = 9;

GW_ENUM(TgwContainerBorderStyle, cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat,
        cbsOffice11);

// Visual states, as style indexes.
constexpr Integer gwcsNormal = 0;
constexpr Integer gwcsFocused = 1;
constexpr Integer gwcsDisabled = 2;
constexpr Integer gwcsHot = 3;

using TgwContainerStyleChangedEvent = TEvent<void(TgwContainerStyle* Sender)>;

// Border, colours, font and hot tracking of one visual state. The normal
// (base) style is complete; the focused, disabled and hot styles keep some
// values of their own and fall back to the normal style, then to style
// controllers, then to fixed fallbacks. In direct-access mode the style
// paints with a host's font and colours and never notifies.
class TgwContainerStyle : public TgwInterfacedPersistent {
  GW_CLASS(TgwContainerStyle, TgwInterfacedPersistent)

public:
  using TCreateArgs = std::tuple<TPersistent*, bool, TgwContainerStyle*, Integer>;

  TgwContainerStyle(TPersistent* AOwner, bool ADirectAccess, TgwContainerStyle* AParentStyle,
                    Integer AState);
  ~TgwContainerStyle() override;
  void BeforeDestruction() override;
  void Assign(TPersistent* Source) override;

  // Published values.
  TgwContainerStyleValues AssignedValues() const;
  void SetAssignedValues(TgwContainerStyleValues Value);
  TColor BorderColor() const;
  void SetBorderColor(TColor Value);
  TgwContainerBorderStyle BorderStyle() const;
  void SetBorderStyle(TgwContainerBorderStyle Value);
  virtual TColor Color() const;
  void SetColor(TColor Value);
  TgwBorders Edges() const;
  void SetEdges(TgwBorders Value);
  TFont* Font() const;
  void SetFont(TFont* Value);
  bool HotTrack() const;
  void SetHotTrack(bool Value);
  TgwLookAndFeel* LookAndFeel() const;
  void SetLookAndFeel(TgwLookAndFeel* Value);
  bool Shadow() const;
  void SetShadow(bool Value);
  // Nil when the style follows the default controller.
  TgwStyleController* StyleController() const;
  void SetStyleController(TgwStyleController* Value);
  virtual TColor TextColor() const;
  void SetTextColor(TColor Value);
  virtual TFontStyles TextStyle() const;
  void SetTextStyle(TFontStyles Value);
  bool TransparentBorder() const;
  void SetTransparentBorder(bool Value);

  // The font as painted: Font with TextColor and TextStyle.
  TFont* VisibleFont();
  void LockChanges();
  void UnlockChanges();
  bool FindStyleValue(const String& Name, TgwContainerStyleValue& Index) const;
  bool IsPublishedInStateStyles(const String& Name) const;
  void RefreshFontFromController();

  virtual void NoteChange();
  virtual void OnControllerAltered(TgwStyleController* Controller);
  virtual void OnControllerReleased(TgwStyleController* Controller);
  virtual TColor FallbackBorderColor() const;
  virtual TgwContainerBorderStyle FallbackBorderStyle() const;
  virtual TColor FallbackColor() const;
  virtual TgwBorders FallbackEdges() const;
  virtual bool FallbackHotTrack() const;
  virtual bool FallbackShadow() const;
  virtual TColor FallbackTextColor() const;
  virtual TFontStyles FallbackTextStyle() const;
  virtual bool FallbackTransparentBorder() const;
  virtual void OnFontAltered(TObject* Sender);
  virtual TgwStyleController* FallbackController() const;
  // What containers paint with.
  virtual TColor EffectiveColor() const;
  virtual TgwContainerStyleValues HiddenStyleValues() const;
  virtual Integer CountStyleValues() const;
  virtual bool StyleValueCaption(TgwContainerStyleValue Index, String& Name) const;
  virtual bool IsBorderShown() const;
  // Whether the value is assigned here or by a controller.
  virtual bool IsStyleValueSet(TgwContainerStyleValue Index) const;
  virtual void ResetToFallbacks();

  TgwContainerStyle* ParentStyle() const { return FParentStyle; }
  // The normal style of the set (this one for the base style).
  TgwContainerStyle* BaseStyle() { return FParentStyle ? FParentStyle : this; }
  const TgwContainerStyle* BaseStyle() const { return FParentStyle ? FParentStyle : this; }
  bool IsBaseStyle() const { return FParentStyle == nullptr; }
  Integer State() const { return FState; }
  bool DirectAccess() const { return FDirectAccess; }
  bool IsDestroying() const { return FDestroying; }
  // The owner when it is a container.
  TgwContainer* Container() const;
  // The controller whose styles the lookup follows (the base style's).
  TgwStyleController* ActiveController() const;
  // Removes the value's bit without a notice (a value the control took back).
  void DropAssignedValue(TgwContainerStyleValue Value) { FAssignedValues.Exclude(Value); }
  // Whether a form description gets the value of that index and name.
  bool StoresValue(TgwContainerStyleValue Index, const String& Name) const;

  GW_EVENT_PROPERTY(TgwContainerStyleChangedEvent, OnChanged)

protected:
  void DefineProperties(TFiler* Filer) override;
  // The style that assigns Value: this one, or one of a controller's styles
  // of the same state; nil when none does.
  const TgwContainerStyle* AssignedHolder(TgwContainerStyleValue Value) const;
  void IncludeValue(TgwContainerStyleValue Value);
  // Takes FallbackController as the controller: the constructor calls it,
  // and a descendant whose fallback differs calls it again at the end of its
  // own (a base constructor cannot reach the descendant's override).
  void FollowFallbackController();

private:
  friend class TgwStyleController;

  void LookAndFeelChanged(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values);
  void ReadFontAssigned(TReader& Reader);
  bool ControllerChainReaches(TgwStyleController* Value) const;
  bool ParentColorApplies() const;

  TgwContainerStyle* FParentStyle;
  Byte FState;
  bool FDirectAccess;
  TgwContainerStyleValues FAssignedValues;
  TColor FBorderColor = clWindowFrame;
  TgwContainerBorderStyle FBorderStyle = cbsNone;
  TgwBorders FEdges = gwAllBorders;
  bool FHotTrack = true;
  bool FShadow = false;
  bool FTransparentBorder = true;
  TColor FColor = clWindow;
  TColor FTextColor = clWindowText;
  TFontStyles FTextStyle;
  std::unique_ptr<TFont> FOwnFont;
  TFont* FFont = nullptr; // the own font, or the host's in direct-access mode
  std::unique_ptr<TFont> FVisibleFont;
  std::unique_ptr<TgwLookAndFeel> FLookAndFeel;
  TgwStyleController* FStyleController = nullptr;
  TgwContainerStyleChangedEvent FOnChanged;
  Integer FUpdateCount = 0;
  bool FModified = false;
  bool FDestroying = false;
  Integer FFontAssignedLock = 0;
};

using TgwContainerStyleClass = TClassOf<TgwContainerStyle>;

// The four styles of a container, popup or controller, by state.
class TgwContainerStyles : public TObject {
  GW_CLASS(TgwContainerStyles, TObject)

public:
  using TCreateArgs = std::tuple<TPersistent*, TgwContainerStyleClass>;

  TgwContainerStyles(TPersistent* AOwner, TgwContainerStyleClass AStyleClass);
  ~TgwContainerStyles() override;

  TgwContainerStyle* Styles(Integer State) const { return FStyles.at(std::size_t(State)).get(); }
  // Assigns into the existing style.
  void SetStyles(Integer State, TgwContainerStyle* Value);
  TgwContainerStyle* Style() const { return Styles(gwcsNormal); }
  TgwContainerStyle* StyleDisabled() const { return Styles(gwcsDisabled); }
  TgwContainerStyle* StyleFocused() const { return Styles(gwcsFocused); }
  TgwContainerStyle* StyleHot() const { return Styles(gwcsHot); }
  void SetOnChanged(const TgwContainerStyleChangedEvent& Value);

private:
  std::array<std::unique_ptr<TgwContainerStyle>, 4> FStyles;
};

using TgwContainerStylesClass = TClassOf<TgwContainerStyles>;

// Shares one style set among any number of controls: their styles take the
// values they do not assign themselves from it.
class TgwStyleController : public TComponent {
  GW_CLASS(TgwStyleController, TComponent)

public:
  explicit TgwStyleController(TComponent* AOwner);
  ~TgwStyleController() override;
  void BeforeDestruction() override;
  void Loaded() override;

  virtual void AttachListener(TgwContainerStyle* Style);
  virtual TgwContainerStyleClass StyleType() const;
  virtual TgwContainerStylesClass StylesType() const;
  virtual void DetachListener(TgwContainerStyle* Style);

  TgwContainerStyles* Styles() const { return FStyles.get(); }
  TgwContainerStyle* Style() const { return FStyles->Style(); }
  // OnStyleChanged, then every listening style.
  void NotifyListeners();
  // Rescales an assigned font once, else asks the next controller.
  void ScaleFont(Integer M, Integer D);
  Integer ListenerCount() const { return Integer(FListeners.size()); }
  bool IsDestroying() const { return FDestroying; }
  // Published in streams: the normal style's controller, read only.
  TgwStyleController* FakeStyleController() const;
  void SetFakeStyleController(TgwStyleController*) {}

  GW_EVENT_PROPERTY(TNotifyEvent, OnStyleChanged)

protected:
  // Makes the style set of StylesType and StyleType, dropping the one there
  // was: the constructor calls it, and a descendant that changes the types
  // calls it again at the end of its own.
  void CreateStyles();

private:
  void StylesChanged(TgwContainerStyle* Sender);

  std::vector<TgwContainerStyle*> FListeners; // not owned
  std::unique_ptr<TgwContainerStyles> FStyles;
  bool FDestroying = false;
  bool FFontScaled = false;
  TNotifyEvent FOnStyleChanged;
};

// The controller every style follows unless told otherwise; set by the unit
// that creates it (nil until then).
TgwStyleController* gwDefaultStyleController();
void gwSetDefaultStyleController(TgwStyleController* Controller);

// ---- Container ----

// The visual state of a container: a set of these flags.
using TgwContainerState = Integer;
constexpr TgwContainerState gwcsfNormal = 1;
constexpr TgwContainerState gwcsfFocused = 2;
constexpr TgwContainerState gwcsfDisabled = 4;
constexpr TgwContainerState gwcsfHot = 8;

// The inner control's clip: the part of it inside the container, in its
// own coordinates, or no clip at all.
struct TgwInnerControlClip {
  bool NoClip = true;
  TRect Rect;
  friend bool operator==(const TgwInnerControlClip&, const TgwInnerControlClip&) = default;
};

// Implemented by every inner control: the control, and its container.
class IgwContainerInnerControl : public virtual IInterface {
  GW_INTERFACE("{1B111318-D9C9-4C35-9EFF-5D95793C0106}")
  virtual TWinControl* InnerControlObject() = 0;
  virtual TgwContainer* InnerControlContainer() = 0;
};

// The computed geometry and colours of one container, and their painting.
class TgwContainerViewInfo : public TObject {
  GW_CLASS(TgwContainerViewInfo, TObject)

public:
  TgwContainerViewInfo();

  virtual void DrawBorder(TgwCanvas* Canvas, const TRect& Rect);
  virtual TgwContainerBorderStyle EffectiveBorderStyle() const { return BorderStyle; }
  virtual void PaintContent(TgwCanvas* Canvas);
  virtual void StoreBackgroundColor(TColor Color) { BackgroundColor = Color; }
  // Takes Other's client rectangle when it is a container view info.
  virtual bool CopyFrom(TgwContainerViewInfo* Other);
  // The area that differs from Other; the caller owns it.
  virtual std::unique_ptr<TgwRegion> DiffRegion(TgwContainerViewInfo* Other);
  virtual void ShiftBy(Integer DX, Integer DY);
  virtual void PaintOn(TgwCanvas* Canvas) { PaintContent(Canvas); }

  TColor BackgroundColor = clWindow;
  TColor BorderColor = clWindowFrame;
  TRect BorderRect;
  TgwContainerBorderStyle BorderStyle = cbsNone;
  Integer BorderWidth = 0;
  TRect Bounds;
  TRect ClientRect;
  TgwContainerState ContainerState = gwcsfNormal;
  TgwBorders Edges = gwAllBorders;
  Integer HotState = 0; // 0 no hot tracking, 1 not hot, 2 hot
  Integer NativePart = 0;
  Integer NativeState = 0;
  TzbThemeObjectKind ThemedObjectType = totEdit;
  TgwLookAndFeelPainterClass Painter = nullptr; // the skin painter
  // The one-byte fields last: a kind's own one-byte fields fill the rest.
  bool NativeStyle = false;
  bool Shadow = false;

protected:
  // Every field of From's layout (the whole copy its kinds build on).
  TgwContainerViewInfo(const TgwContainerViewInfo& From);
};

using TgwContainerViewInfoClass = TClassOf<TgwContainerViewInfo>;

// The window of every stand-alone editor and list control: a border, a
// background and a shadow by its four state styles, hot while the pointer
// is over it, and at most one inner platform control placed inside the
// border, whose keys, focus and look it forwards and whose native scroll
// bars it covers with its own.
class TgwContainer : public TgwControl, public IgwMouseTrackingCaller {
  GW_CLASS(TgwContainer, TgwControl)

public:
  explicit TgwContainer(TComponent* AOwner);
  ~TgwContainer() override;
  void BeforeDestruction() override;
  void Loaded() override;

  TgwContainerStyles* Styles() const { return FStyles.get(); }
  TgwContainerStyle* Style() const { return FStyles->Style(); }
  void SetStyle(TgwContainerStyle* Value) { FStyles->SetStyles(gwcsNormal, Value); }
  TgwContainerStyle* StyleDisabled() const { return FStyles->StyleDisabled(); }
  void SetStyleDisabled(TgwContainerStyle* Value) { FStyles->SetStyles(gwcsDisabled, Value); }
  TgwContainerStyle* StyleFocused() const { return FStyles->StyleFocused(); }
  void SetStyleFocused(TgwContainerStyle* Value) { FStyles->SetStyles(gwcsFocused, Value); }
  TgwContainerStyle* StyleHot() const { return FStyles->StyleHot(); }
  void SetStyleHot(TgwContainerStyle* Value) { FStyles->SetStyles(gwcsHot, Value); }
  TgwStyleController* FakeStyleController() const { return Style()->StyleController(); }
  void SetFakeStyleController(TgwStyleController*) {}
  TgwContainerViewInfo* ViewInfo() const { return FViewInfo.get(); }
  TWinControl* InnerControl() const { return FInnerControl; }
  // Makes Control (a child of the container) the inner control; nil: none.
  // The editors also hook its window procedure.
  void SetInnerControl(TWinControl* Control);
  bool IsCreating() const { return FCreating; }
  bool IsBeingDestroyed() const;
  bool InnerControlMouseDown() const { return FInnerControlMouseDown; }
  void SetInnerControlMouseDown(bool Value) { FInnerControlMouseDown = Value; }
  // While held, AlignControls does nothing: the inner control moving itself
  // does not lay the container out again.
  void LockAlignControls() { ++FAlignLockCount; }
  void UnlockAlignControls() { FAlignLockCount = std::max(0, FAlignLockCount - 1); }
  bool SizeGripVisible() const { return FSizeGripVisible; }
  const TRect& SizeGripRect() const { return FSizeGripRect; }

  // True when the container's own window or its inner control has the focus.
  bool Focused() const override;
  void SetFocus() override;
  void Invalidate() override;
  void Update() override;
  // Also the inner control's.
  void SetDragMode(TDragMode Value) override;
  void SetDragKind(TDragKind Value) override;
  void GetTabOrderList(std::vector<TWinControl*>& List) const override;
  void InnerClientBounds(TRect& Rect) const override;
  TgwLookAndFeel* CurrentLookAndFeel() const override { return Style()->LookAndFeel(); }
  bool ShouldFocusOnClick() const override;
  bool AcceptsFocus() const override;
  void FirePointerEnter(TControl* Control) override;
  void FirePointerLeave(TControl* Control) override;

  // The hot-state refresh every change runs; skipped while one runs.
  bool TrackHotState(bool IsMouseEvent = false);
  // Posts the deferred scroll-bar update to itself.
  void PostDeferredUpdate();
  // IgwMouseTrackingCaller: the pointer left (from the hover watch).
  void MouseLeft() override { NotifyMouseLeft(); }

  virtual bool IsSelfFocused() const;
  virtual void SyncInnerControlLook();
  virtual void ComputeViewLayout(const TPoint& P, bool HotTracking);
  virtual bool WantsTabNavigation() const { return true; }
  virtual bool NeedsFrameRegion() const;
  virtual bool AcceptsContextPopupAt(const TPoint&) const { return true; }
  virtual void ApplyStyleChange(TgwContainerStyle* Sender);
  virtual void PullDataValue() {}
  virtual void RefreshHotTracking() { TrackHotState(false); }
  virtual bool UsesParentBackground() const { return false; }
  virtual void NotifyMouseLeft();
  virtual TgwContainerStyle* CurrentStateStyle();
  virtual void GetBorderExtent(TRect& R);
  virtual void MeasureInnerBounds(const TRect& Available, TControl* Control,
                                  TgwInnerControlClip& Clip);
  virtual void GetOuterFrameRect(TRect& R);
  virtual TgwContainerStyleClass StyleType() const;
  virtual TgwContainerStylesClass StylesType() const;
  virtual TgwContainerViewInfoClass ViewInfoType() const;
  virtual bool HasShadow();
  virtual LRESULT CallInnerDefaultWndProc(UINT Msg, WPARAM WParam, LPARAM LParam);
  virtual TgwContainerStyle* SelectStateStyle();
  virtual TgwContainerStyleValues StyleValueMask() const { return {}; }
  virtual bool HostsChildControls() const { return false; }
  virtual bool IsInReadOnlyState() const { return false; }
  virtual bool NeedsParentRedraw() const { return false; }
  virtual bool RefreshView(const TPoint& P, Integer Button, TShiftState Shift, bool IsMouseEvent);
  virtual void UpdateWindowShape();
  virtual void PlaceInnerControl();
  virtual void ApplyShapeClip(TgwCanvas* Canvas);
  virtual void PushDataValue() {}
  virtual void AdjustScrollBarFromInner(TgwControlScrollBar* Bar);
  virtual TzbThemeObjectKind GetThemePartKind() const { return totEdit; }
  virtual Integer GetDefaultStateIndex() const { return 1; }
  virtual Integer ComputeVisualState();
  virtual void ScreenRectToClient(const TRect& ScreenRect, TRect& R) const;
  virtual bool IsScrollBarUsable(TgwControlScrollBar* Bar, const SCROLLBARINFO& Info) const;
  virtual bool QueryInnerScrollBarInfo(SCROLLBARINFO& Info, TScrollBarKind Kind);
  virtual bool IsScrollBarInfoVisible(const SCROLLBARINFO& Info) const;
  virtual bool IsNativeLookAvailable() const;
  virtual void FocusInnerControl();
  virtual void ShowInnerControl(TControl* Control, bool Visible);
  virtual void ResetInnerControlBounds();
  virtual void GetInnerAreaRect(TRect& R);
  virtual bool HasOpenPopup() const { return false; }
  // Called by inner controls before their own handling: True when taken.
  virtual bool PreviewInnerMessage(TMessage& Message);
  virtual bool HandleInnerKeyNotify(TMessage& Message);
  virtual bool IsHostedInplace() const { return false; }
  virtual void UpdateScrollBarsFromInner(bool SkipBarPlacement);
  virtual void PropagateEnabled();

protected:
  // Makes the style set of StylesType and StyleType and the view info of
  // ViewInfoType, dropping what there was: the constructor calls it, and a
  // descendant that changes the types calls it again at the end of its own.
  void CreateStyles();
  // Font and colour pushed from the style, not the user's.
  bool InternalSetting() const { return FInternalSetting; }

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  void Resize() override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void AdjustClientRect(TRect& Rect) override;
  void ChangeScale(Integer M, Integer D) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;

  void WMKeyMessage(TMessage& Message);
  void WMSetFocus(TWMSetFocus& Message);
  void WMKillFocus(TWMKillFocus& Message);
  void WMWindowPosChanging(TMessage& Message);
  void WMWindowPosChanged(TMessage& Message);
  void WMSetCursor(TWMSetCursor& Message);
  void WMNCPaint(TMessage& Message);
  void WMContextMenu(TWMContextMenu& Message);
  void CMColorChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMParentColorChanged(TMessage& Message);
  void CMParentFontChanged(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMRefreshNeeded(TMessage& Message);
  void DeferredUpdateMessage(TMessage& Message);
  void FirstLayoutMessage(TMessage& Message);

private:
  void StateStep(const TPoint& P, bool HotTracking);
  TgwContainerStyle* CachedStyleFor(TgwContainerState State);

  std::unique_ptr<TgwContainerStyles> FStyles;
  std::unique_ptr<TgwContainerViewInfo> FViewInfo;
  TWinControl* FInnerControl = nullptr;
  TgwInnerControlClip FInnerClip;
  TgwContainerState FCachedState = gwcsfNormal;
  TgwContainerStyle* FCachedStyle = nullptr;
  bool FCreating = false;
  bool FDestroying = false;
  bool FRefreshLocked = false;
  bool FViewInfoComputed = false;
  bool FInnerControlMouseDown = false;
  bool FInternalSetting = false;
  bool FComputingScrollBars = false;
  bool FTrackingHotState = false;
  Integer FAlignLockCount = 0;
  Integer FPopupMenuLockCount = 0;
  bool FSizeGripVisible = false;
  TRect FSizeGripRect;
};

// Private messages of the container.
constexpr UINT GW_CONTAINER_DEFERRED_UPDATE = 0x8080;
constexpr UINT GW_CONTAINER_FIRST_LAYOUT = 0x807F;

// ---- Popup windows ----

// The drop-down window of the editors (and of the grid's popups): shown for
// an owner control, listed while shown, closed by the unit's thread hooks
// when the user clicks elsewhere, the owner goes or hides, or the
// application loses the activation.
class TgwCustomPopupWindow : public TgwPopupWindow {
  GW_CLASS(TgwCustomPopupWindow, TgwPopupWindow)

public:
  // Owner: the control the popup belongs to; it also owns the popup.
  explicit TgwCustomPopupWindow(TComponent* AOwner);
  ~TgwCustomPopupWindow() override;
  void BeforeDestruction() override;

  TWinControl* PopupOwner() const { return FPopupOwner; }
  bool TakesFocus() const { return FTakesFocus; }
  void SetTakesFocus(bool Value);
  bool RunsLocalLoop() const { return FRunsLocalLoop; }
  void SetRunsLocalLoop(bool Value) { FRunsLocalLoop = Value; }
  bool TopMost() const { return FTopMost; }
  void SetTopMostState(bool Value);
  bool ClosedByOwnerClick() const { return FClosedByOwnerClick; }
  void SetClosedByOwnerClick(bool Value) { FClosedByOwnerClick = Value; }
  bool EndsApplication() const { return FEndsApplication; }
  void SetEndsApplication(bool Value) { FEndsApplication = Value; }
  TWinControl* FocusTarget() const { return FFocusTarget; }
  void LockDeactivation() { ++FDeactivationLock; }
  void UnlockDeactivation() { FDeactivationLock = std::max(0, FDeactivationLock - 1); }
  bool DeactivationLocked() const { return FDeactivationLock > 0; }
  TgwContainerStyle* Style() const { return FStyle.get(); }
  TgwContainerViewInfo* ViewInfo() const { return FViewInfo.get(); }
  // Shown and holding the mouse capture (its window or one inside it).
  bool HoldsCapture() const;
  // Posts the close-and-refocus request to the popup.
  void PostCloseAndRefocus();

  bool Focused() const override;
  bool CanFocus() const override { return Visible(); }
  bool IsShortCut(TWMKey& Message) override;
  bool SetFocusedControl(TWinControl* Control) override;
  void ClosePopup() override;
  void OwnerScreenBounds(TRect& Rect) const override;
  void AdoptOwnerFont() override {}
  void HandleVisibilityChange() override;
  // The view info, in place of the plain frame.
  void PaintFrame() override;

  virtual bool IsResizable() const { return false; }
  virtual void FireClosed();
  virtual void FireClosing();
  virtual void FireShown();
  virtual void FireShowing();
  virtual bool ErasesBackground() const { return false; }
  virtual bool AcceptsSysKey(Word Key) const;
  virtual void RequestClose(TModalResult Result);
  // Whether a click at P on Wnd belongs to the popup (none claims one here).
  virtual bool OwnsMouseTarget(HWND Wnd, UINT Msg, const TPoint& P, TShiftState Shift);
  virtual void HandleStyleChange(TgwContainerStyle*) {}
  virtual void FitToWorkArea(TPoint& P);
  virtual TgwContainerStyleClass StyleType() const;
  virtual TgwContainerViewInfoClass ViewInfoType() const;
  virtual void PopupFor(TWinControl* FocusControl);
  virtual void PointerEntered(TControl*) {}
  virtual void PointerLeft(TControl*) {}

  GW_EVENT_PROPERTY(TNotifyEvent, OnClosing)
  GW_EVENT_PROPERTY(TNotifyEvent, OnClosed)
  GW_EVENT_PROPERTY(TNotifyEvent, OnShowing)
  GW_EVENT_PROPERTY(TNotifyEvent, OnShown)

protected:
  // Makes the view info of ViewInfoType again: a descendant that changes the
  // type calls it at the end of its constructor.
  void CreateViewInfo() { FViewInfo.reset(ViewInfoType().Create()); }

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void AdjustClientRect(TRect& Rect) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void Deactivate() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  void WMEraseBkgnd(TMessage& Message);
  void WMActivateApp(TMessage& Message);
  void WMActivate(TWMActivate& Message);
  void CMMouseEnter(TCMMouseEnter& Message);
  void CMMouseLeave(TCMMouseLeave& Message);
  void CloseRequestMessage(TMessage& Message);
  void OpenRequestMessage(TMessage& Message);

private:
  void Reshow();

  TWinControl* FPopupOwner = nullptr;
  bool FTakesFocus = true;
  bool FRunsLocalLoop = true;
  bool FTopMost = false;
  bool FClosedByOwnerClick = false;
  bool FEndsApplication = false;
  TWinControl* FFocusTarget = nullptr;
  Integer FDeactivationLock = 0;
  bool FDeactivating = false; // inside an activation message that deactivates it
  HWND FNewlyActive = nullptr;
  TNotifyEvent FOnClosing;
  TNotifyEvent FOnClosed;
  TNotifyEvent FOnShowing;
  TNotifyEvent FOnShown;
  std::unique_ptr<TgwContainerStyle> FStyle;
  std::unique_ptr<TgwContainerViewInfo> FViewInfo;
};

// Private messages of popups: close (and give the owner its focus back),
// and show again for the focus target.
constexpr UINT GW_POPUP_CLOSE_REQUEST = 0x807D;
constexpr UINT GW_POPUP_OPEN_REQUEST = 0x807E;

// The popups shown now, in the order they were shown (the last on top).
const std::vector<TgwCustomPopupWindow*>& gwShownPopups();
bool gwIsPopupShown(TControl* Control);
// Raised while popups are shown, closed or refocused: the activation
// notices this causes do not reach the forms.
Integer gwPopupOperationCount();
// The window of the owner control of the popup that contains Wnd, else Wnd.
HWND gwPopupOwnerWindow(HWND Wnd);
// The top-level window above a control's window (nil without one).
HWND gwTopLevelAncestor(TWinControl* Control);
// Whether a click at P (Msg on Wnd) is to be delivered; closes the popups
// it ends.
bool gwClosePopupsOnClick(HWND Wnd, UINT Msg, const TPoint& P);
// The next message Wnd gets answers 1 and is not seen by the window.
void gwSwallowNextMessage(HWND Wnd);

// ---- Routines of the unit ----

// The control itself when it is a container, else the container it reports
// as an inner control; nil otherwise.
TgwContainer* gwFindContainer(TControl* Control);
bool gwContainerHasOpenPopup(TControl* Control);
// The editor's style of its current visual state.
TgwContainerStyle* gwContainerCurrentStyle(TgwContainer* Container);
// Wnd is the control's window; with Deep also a window inside it or in a
// popup shown for it.
bool gwIsControlWindow(TControl* Control, HWND Wnd, bool Deep);
bool gwIsMouseOverControl(TControl* Control);
Integer gwBorderWidthOf(TgwContainerBorderStyle Style);
Integer gwBorderExtraWidthOf(TgwLookAndFeelKind Kind);
// Left 1, right 2, middle 3.
Integer gwMouseButtonCode(TMouseButton Button);
// The 3-pixel shadow right and below R, each strip then kept from the clip.
void gwPaintShadowStrips(TgwCanvas* Canvas, const TRect& R);
TRect gwExtendRectByEdges(const TRect& R, Integer W, TgwBorders Edges);
TRect gwShrinkRectByMissingEdges(const TRect& R, Integer W, TgwBorders Edges);
TRect gwControlClientRect(TControl* Control);
// Nil when NoRegion; else R (with its shadow shifted by 3, 3) less Hole.
std::unique_ptr<TgwRegion> gwBuildShapeRegion(const TRect& R, bool NoRegion, bool Shadow,
                                              const TRect& Hole);
// Sets the window region when one is built or the window has one, and they differ.
void gwSetWindowShape(HWND Wnd, const TRect& R, bool NoRegion, bool Shadow, const TRect& Hole);
void gwSetRegionOfChild(TWinControl* Control, const TgwInnerControlClip& Clip);
// An inner control's press, move and release, told to its container at the
// same place in the container's coordinates; the press with the container's
// inner-control-mouse-down flag held.
void gwTellContainerMouseDown(TgwContainer* Container, TControl* Inner, TMouseButton Button,
                              TShiftState Shift, Integer X, Integer Y);
void gwTellContainerMouseMove(TgwContainer* Container, TControl* Inner, TShiftState Shift,
                              Integer X, Integer Y);
void gwTellContainerMouseUp(TgwContainer* Container, TControl* Inner, TMouseButton Button,
                            TShiftState Shift, Integer X, Integer Y);
void gwFillFrameBetween(TgwCanvas* Canvas, const TRect& R, const TRect& Inner, TColor Color);
void gwInvalidateRectExcluding(HWND Wnd, const TRect& R, const TRect& Inner, bool Erase);
void gwInvalidateControlRect(TWinControl* Control, const TRect& R, bool Erase);
bool gwTextsEqual(const String& A, const String& B, bool CaseSensitive);
TPoint gwGetCursorPos();
TShiftState gwCurrentShiftState();
// Removes queued messages First..Last of Wnd (only the first unless All); a
// quit message met is posted again and ends it. Whether any was removed.
bool gwDrainMessages(HWND Wnd, UINT First, UINT Last, bool All);
bool gwIsThemeAvailable(bool Native, TzbThemeObjectKind Kind);
bool gwQueryScrollBarInfo(HWND Wnd, LONG Object, SCROLLBARINFO& Info);
// True once the unit is initialised.
bool gwIsScrollMirroringEnabled();
// Recreates the control's window when it has one.
void gwRecreateControlWindow(TWinControl* Control);

TUnit gwContainerUnit();
