#pragma once
// The control classes over the window system: TControl (geometry,
// alignment, state inherited from the parent, messages through a
// replaceable WindowProc, mouse events) and TWinControl (a window made on
// demand, children, tab order, focus, keys and reflected notices).

#include <memory>
#include <vector>

#include "platform/classes/Components.h"
#include "platform/controls/ControlMessages.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/RectIndex.h"
#include "platform/windows/WinTypes.h"

class TWinControl;
class TCustomForm;
class TPopupMenu;
class TDragObject;
class TBasicAction;

GW_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom);
GW_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom);
using TAnchors = TSet<TAnchorKind>;
GW_ENUM(TControlStyleItem, csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents,
        csFramed, csSetCaption, csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight,
        csNoDesignVisible, csReplicatable, csNoStdEvents, csDisplayDragImage, csReflector,
        csActionClient, csMenuEvents, csNeedsBorderPaint, csParentBackground);
using TControlStyle = TSet<TControlStyleItem>;
GW_ENUM(TControlStateItem, csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded,
        csFocusing, csCreating, csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking);
using TControlState = TSet<TControlStateItem>;
GW_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth);
GW_ENUM(TDragMode, dmManual, dmAutomatic);
GW_ENUM(TDragKind, dkDrag, dkDock);
GW_ENUM(TBiDiMode, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly);

using TCursor = Integer;
using TCaption = String;
using TTabOrder = Integer;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSize = -22;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

using TMouseEvent =
    TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
using TMouseWheelEvent = TEvent<void(TObject* Sender, TShiftState Shift, Integer WheelDelta,
                                     TPoint MousePos, bool& Handled)>;
using TKeyEvent = TEvent<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, TKeyChar& Key)>;
using TContextPopupEvent = TEvent<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TDragOverEvent = TEvent<void(TObject* Sender, TObject* Source, Integer X, Integer Y,
                                   TDragState State, bool& Accept)>;
using TDragDropEvent = TEvent<void(TObject* Sender, TObject* Source, Integer X, Integer Y)>;
using TStartDragEvent = TEvent<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDragEvent = TEvent<void(TObject* Sender, TObject* Target, Integer X, Integer Y)>;
using TWndMethod = TEvent<void(TMessage& Message)>;

// The shift state of key flags (MK_*) or of the keyboard now.
TShiftState KeysToShiftState(Word Keys);
TShiftState KeyboardStateToShiftState();
TShiftState KeyDataToShiftState(Integer KeyData);

// Minimum and maximum sizes of a control (0: no limit).
class TSizeConstraints : public TPersistent {
  GW_CLASS(TSizeConstraints, TPersistent)

public:
  TSizeConstraints() = default;
  void Assign(TPersistent* Source) override;
  Integer MinWidth() const { return FMinWidth; }
  void SetMinWidth(Integer Value);
  Integer MinHeight() const { return FMinHeight; }
  void SetMinHeight(Integer Value);
  Integer MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(Integer Value);
  Integer MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(Integer Value);
  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)
  // Width and Height brought within the limits.
  void Apply(Integer& Width, Integer& Height) const;

private:
  void Change();
  Integer FMinWidth = 0, FMinHeight = 0, FMaxWidth = 0, FMaxHeight = 0;
  TNotifyEvent FOnChange;
};

class TControl : public TComponent {
  GW_CLASS(TControl, TComponent)

public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;
  void BeforeDestruction() override;

  // --- Messages -----------------------------------------------------------
  TWndMethod WindowProc() const { return FWindowProc; }
  void SetWindowProc(const TWndMethod& Value) { FWindowProc = Value; }
  // Sends Msg through WindowProc at once.
  LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam);
  // The same with a message a record made (Perform(TCMChanged::Make(this))).
  LRESULT Perform(TMessage Message);
  // CM_MOUSEENTER or CM_MOUSELEAVE of this control itself, as Perform(Msg,
  // 0, 0) sends it; handled straight while nothing else would see it: a
  // window whose class leaves its crossings to TControl, its WindowProc as
  // made and no filter.
  void PerformCrossing(UINT Msg);
  virtual void WndProc(TMessage& Message);
  void DefaultHandler(TMessage& Message) override;

  // --- Parent and geometry ------------------------------------------------
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  Integer Left() const { return FLeft; }
  void SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  Integer Top() const { return FTop; }
  void SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  virtual TRect ClientRect() const;
  Integer ClientWidth() const { return ClientRect().Width(); }
  void SetClientWidth(Integer Value);
  Integer ClientHeight() const { return ClientRect().Height(); }
  void SetClientHeight(Integer Value);
  // The screen point of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint Point) const;
  TPoint ScreenToClient(TPoint Point) const;
  TPoint ClientToParent(TPoint Point, TWinControl* AParent = nullptr) const;
  TAlign Align() const { return FCold->FAlign; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return FCold->FAnchors; }
  void SetAnchors(TAnchors Value);
  TSizeConstraints* Constraints() const { return FCold->FConstraints.get(); }
  void SetConstraints(TSizeConstraints* Value) { FCold->FConstraints->Assign(Value); }
  bool AutoSize() const { return FCold->FAutoSize; }
  virtual void SetAutoSize(bool Value);
  void ScaleBy(Integer M, Integer D);
  virtual void ChangeScale(Integer M, Integer D);

  // --- State ----------------------------------------------------------------
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show();
  void Hide() { SetVisible(false); }
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  // Enabled with every parent enabled.
  bool IsEnabledInTree() const;
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FCold->FParentColor; }
  void SetParentColor(bool Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  // Font()'s change stamp, kept here as the font tells each change: a paint
  // compares it without reading the font.
  std::uint64_t FontStamp() const { return FFontStamp; }
  bool ParentFont() const { return FCold->FParentFont; }
  void SetParentFont(bool Value);
  bool Ctl3D() const { return FCold->FCtl3D; }
  void SetCtl3D(bool Value);
  bool ParentCtl3D() const { return FCold->FParentCtl3D; }
  void SetParentCtl3D(bool Value);
  TCursor Cursor() const { return FCold->FCursor; }
  void SetCursor(TCursor Value);
  const String& Hint() const { return FCold->FHint; }
  void SetHint(const String& Value) { FCold->FHint = Value; }
  bool ShowHint() const { return FCold->FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FCold->FParentShowHint; }
  void SetParentShowHint(bool Value);
  TPopupMenu* PopupMenu() const { return FCold->FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  TDragMode DragMode() const { return FCold->FDragMode; }
  virtual void SetDragMode(TDragMode Value) { FCold->FDragMode = Value; }
  TDragKind DragKind() const { return FCold->FDragKind; }
  virtual void SetDragKind(TDragKind Value) { FCold->FDragKind = Value; }
  TCursor DragCursor() const { return FCold->FDragCursor; }
  void SetDragCursor(TCursor Value) { FCold->FDragCursor = Value; }
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value);
  bool ParentBiDiMode() const { return FCold->FParentBiDiMode; }
  void SetParentBiDiMode(bool Value);
  bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }
  // DT_RTLREADING and alignment flipping for DrawText in right-to-left mode.
  Integer DrawTextBiDiModeFlags(Integer Flags) const;
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState Value) { FControlState = Value; }
  String Caption() const { return GetText(); }
  void SetCaption(const String& Value) { SetText(Value); }
  String Text() const { return GetText(); }
  void SetText(const String& Value);
  bool MouseCapture() const;
  void SetMouseCapture(bool Value);
  bool IsControlVisibleInTree() const;

  // --- Painting and z-order --------------------------------------------------
  virtual void Invalidate();
  virtual void Update();
  virtual void Repaint();
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();
  void SetZOrder(bool TopMost);

  // --- Events and their dynamic methods -----------------------------------------
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos);
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  virtual void DoContextPopup(TPoint MousePos, bool& Handled);
  // The pointer entered (left) Control: this one, or a child, since the notice
  // climbs to every parent. The base fires OnMouseEnter (OnMouseLeave) for
  // this control alone; a control that answers for its children overrides it.
  virtual void DoMouseEnter(TControl* Control);
  virtual void DoMouseLeave(TControl* Control);
  virtual TPopupMenu* GetPopupMenu() const { return FCold->FPopupMenu; }
  virtual void Resize();
  virtual bool CanResize(Integer& NewWidth, Integer& NewHeight);
  virtual bool CanAutoSize(Integer& NewWidth, Integer& NewHeight);
  void Loaded() override;
  // The control's hit test at a client point (CM_HITTEST answers it).
  virtual bool HitTest(Integer X, Integer Y);

  // --- Drag and drop -----------------------------------------------------------
  void BeginDrag(bool Immediate, Integer Threshold = -1);
  void EndDrag(bool Drop);
  bool Dragging() const;
  virtual void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept);
  virtual void DragDrop(TObject* Source, Integer X, Integer Y);
  virtual void DoStartDrag(TDragObject*& DragObject);
  virtual void DoEndDrag(TObject* Target, Integer X, Integer Y);
  virtual void DragCanceled() {}
  virtual class TDragImageList* GetDragImages() { return nullptr; }

  // --- Actions -------------------------------------------------------------------
  // The linked action: the control takes its state and its click runs it.
  TBasicAction* Action() const { return FCold->FAction; }
  void SetAction(TBasicAction* Value);
  // The action's state changed (CheckDefaults: only where the control's own
  // value is still its default).
  virtual void ActionChange(TBasicAction* Sender, bool CheckDefaults);
  // Whether the control handled Action (none does here).
  virtual bool ExecuteAction(TBasicAction*) { return false; }
  virtual bool UpdateAction(TBasicAction*) { return false; }

  // --- Streaming ----------------------------------------------------------------
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // --- Event properties ---------------------------------------------------------
  const TNotifyEvent& OnClick() const { return FCold->FOnClick; }
  void SetOnClick(const TNotifyEvent& Value) { FCold->FOnClick = Value; }
  const TNotifyEvent& OnDblClick() const { return FCold->FOnDblClick; }
  void SetOnDblClick(const TNotifyEvent& Value) { FCold->FOnDblClick = Value; }
  const TMouseEvent& OnMouseDown() const { return FCold->FOnMouseDown; }
  void SetOnMouseDown(const TMouseEvent& Value) { FCold->FOnMouseDown = Value; }
  const TMouseMoveEvent& OnMouseMove() const { return FCold->FOnMouseMove; }
  void SetOnMouseMove(const TMouseMoveEvent& Value) { FCold->FOnMouseMove = Value; }
  const TMouseEvent& OnMouseUp() const { return FCold->FOnMouseUp; }
  void SetOnMouseUp(const TMouseEvent& Value) { FCold->FOnMouseUp = Value; }
  const TMouseWheelEvent& OnMouseWheel() const { return FCold->FOnMouseWheel; }
  void SetOnMouseWheel(const TMouseWheelEvent& Value) { FCold->FOnMouseWheel = Value; }
  const TNotifyEvent& OnMouseEnter() const { return FCold->FOnMouseEnter; }
  void SetOnMouseEnter(const TNotifyEvent& Value) { FCold->FOnMouseEnter = Value; }
  const TNotifyEvent& OnMouseLeave() const { return FCold->FOnMouseLeave; }
  void SetOnMouseLeave(const TNotifyEvent& Value) { FCold->FOnMouseLeave = Value; }
  const TContextPopupEvent& OnContextPopup() const { return FCold->FOnContextPopup; }
  void SetOnContextPopup(const TContextPopupEvent& Value) { FCold->FOnContextPopup = Value; }
  const TNotifyEvent& OnResize() const { return FCold->FOnResize; }
  void SetOnResize(const TNotifyEvent& Value) { FCold->FOnResize = Value; }
  const TDragOverEvent& OnDragOver() const { return FCold->FOnDragOver; }
  void SetOnDragOver(const TDragOverEvent& Value) { FCold->FOnDragOver = Value; }
  const TDragDropEvent& OnDragDrop() const { return FCold->FOnDragDrop; }
  void SetOnDragDrop(const TDragDropEvent& Value) { FCold->FOnDragDrop = Value; }
  const TStartDragEvent& OnStartDrag() const { return FCold->FOnStartDrag; }
  void SetOnStartDrag(const TStartDragEvent& Value) { FCold->FOnStartDrag = Value; }
  const TEndDragEvent& OnEndDrag() const { return FCold->FOnEndDrag; }
  void SetOnEndDrag(const TEndDragEvent& Value) { FCold->FOnEndDrag = Value; }

protected:
  // --- The message map ----------------------------------------------------------------
  void WMLButtonDown(TWMMouse& Message);
  void WMLButtonUp(TWMMouse& Message);
  void WMLButtonDblClk(TWMMouse& Message);
  void WMRButtonDown(TWMMouse& Message);
  void WMRButtonUp(TWMMouse& Message);
  void WMRButtonDblClk(TWMMouse& Message);
  void WMMButtonDown(TWMMouse& Message);
  void WMMButtonUp(TWMMouse& Message);
  void WMMButtonDblClk(TWMMouse& Message);
  void WMMouseMove(TWMMouse& Message);
  void WMCancelMode(TMessage& Message);
  void WMContextMenu(TWMContextMenu& Message);
  void CMMouseWheel(TCMMouseWheel& Message);
  void CMMouseCrossing(TCMMouseEnter& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);
  void CMColorChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMParentColorChanged(TMessage& Message);
  void CMParentFontChanged(TMessage& Message);
  void CMParentCtl3DChanged(TMessage& Message);
  void CMParentShowHintChanged(TMessage& Message);
  void CMParentBiDiModeChanged(TMessage& Message);
  void CMSysColorChange(TMessage& Message);
  void CMHitTest(TCMHitTest& Message);
  void CMDesignHitTest(TCMDesignHitTest& Message);
  void CMHintShow(TCMHintShow& Message);
  void CMInnerMouse(TCMInnerMouse& Message);
  void CMInnerDrag(TCMInnerDrag& Message);

  // Whether a left press begins the automatic drag at once, before any
  // handler sees it: DragMode dmAutomatic, not designing.
  virtual bool BeginsAutoDragOnPress() const;
  virtual String GetText() const { return FText; }
  virtual void SetTextBuf(const String& Value);
  // The client point of a mouse message.
  void DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift);
  void DoMouseUp(TWMMouse& Message, TMouseButton Button);
  void SendCancelMode();
  virtual void RequestAlign();
  void UpdateAnchorRules();
  // Takes new bounds as they are (no checks, no repaint) and tells the parent.
  void PlaceAt(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  void ChangeScaleBy(Integer M, Integer D, bool ScaleFont);
  void FontChanged(TObject* Sender);
  void ConstraintsChanged(TObject* Sender);
  void InvalidateControl(bool IsVisible, bool IsOpaque);
  virtual void AdjustSize();
  // The form this control sits on (nullptr when none).
  TCustomForm* ParentForm() const;

  // What a paint and its messages read comes first, together: a repaint of
  // a form reads every control once, and each line of one costs a trip to
  // memory (the screen's pixels have pushed it out of the caches since).
  TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  TControlState FControlState;
  TWinControl* FParent = nullptr;
  Integer FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  String FText;
  bool FVisible = true;
  bool FEnabled = true;
  // A window's class word on the pointer (ClassLeavesPointerToDefault),
  // taken when the window is made: each crossing asks it; false for a
  // control without a window.
  bool FLeavesPointer = false;
  TColor FColor = clWindow;

private:
  friend class TWinControl;
  void ParentColorChangedFromParent();
  void ParentFontChangedFromParent();

  TBiDiMode FBiDiMode = bdLeftToRight;
  TWndMethod FWindowProc;
  std::unique_ptr<TFont> FFont;
  std::uint64_t FFontStamp = 0; // see FontStamp
  // What a paint never reads, kept apart: the windowed fields and the
  // canvas of a descendant follow the hot ones above closely.
  struct TColdState {
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    // Distances kept by anchors: the right and bottom gaps and the parent's
    // client size they were taken at.
    Integer FAnchorRight = 0, FAnchorBottom = 0;
    TSize FAnchorParentSize{};
    std::unique_ptr<TSizeConstraints> FConstraints;
    bool FAutoSize = false;
    bool FParentColor = true;
    bool FParentFont = true;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    TCursor FCursor = crDefault;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TPopupMenu* FPopupMenu = nullptr;
    TBasicAction* FAction = nullptr;
    TDragMode FDragMode = dmManual;
    TDragKind FDragKind = dkDrag;
    TCursor FDragCursor = crDrag;
    bool FParentBiDiMode = true;
    Integer FUpdatingFont = 0;
    String FHint;
    TNotifyEvent FOnClick, FOnDblClick, FOnMouseEnter, FOnMouseLeave, FOnResize;
    TMouseEvent FOnMouseDown, FOnMouseUp;
    TMouseMoveEvent FOnMouseMove;
    TMouseWheelEvent FOnMouseWheel;
    TContextPopupEvent FOnContextPopup;
    TDragOverEvent FOnDragOver;
    TDragDropEvent FOnDragDrop;
    TStartDragEvent FOnStartDrag;
    TEndDragEvent FOnEndDrag;
  };
  const std::unique_ptr<TColdState> FCold = std::make_unique<TColdState>();
};

using TControlClass = TClassOf<TControl>;

// What CreateParams fills in before the window is made.
struct TCreateParams {
  String Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  Integer X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  void* Param = nullptr;
  WNDCLASS WindowClass;
  String WinClassName;
};

class TWinControl : public TControl {
  GW_CLASS(TWinControl, TControl)

public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  void BeforeDestruction() override;

  // --- The window ---------------------------------------------------------------
  // Made on demand (with the parent's first).
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  // Destroys the window and makes it again, keeping the control's state.
  void RecreateWnd();
  HWND ParentWindow() const { return FWinCold->FParentWindow; }
  void SetParentWindow(HWND Value);
  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  // The window messages of WndProc, as the window procedure gives them.
  LRESULT MainWndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
  bool Showing() const { return FShowing; }
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void Invalidate() override;
  void Update() override;
  void Repaint() override;

  // --- Children -----------------------------------------------------------------
  Integer ControlCount() const { return Integer(FControls.size()); }
  TControl* Controls(Integer Index) const { return FControls.at(size_t(Index)); }
  bool ContainsControl(const TControl* Control) const;
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);
  // The topmost visible child at a client point (windowed ones only when asked).
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false) const;
  void DisableAlign() { ++FWinCold->FAlignLevel; }
  void EnableAlign();
  void Realign();
  bool AlignDisabled() const { return FWinCold->FAlignLevel > 0; }
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  virtual void AdjustClientRect(TRect& Rect);
  // Sends Message to every child until one answers nonzero.
  void Broadcast(TMessage& Message);
  void NotifyControls(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
  void PaintControls(HDC DC, TControl* First);
  void ChangeScale(Integer M, Integer D) override;
  void FlipChildren(bool) {}
  // Brings AControl into view (containers that page their children show its page).
  virtual void ShowControl(TControl* AControl);
  Integer BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer Value);
  bool DoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }
  bool ParentBackground() const { return FControlStyle.Contains(csParentBackground); }
  void SetParentBackground(bool Value);

  // --- Focus and tab order ------------------------------------------------------------
  virtual bool CanFocus() const;
  virtual bool Focused() const;
  virtual void SetFocus();
  TTabOrder TabOrder() const;
  void SetTabOrder(TTabOrder Value);
  bool TabStop() const { return FWinCold->FTabStop; }
  void SetTabStop(bool Value);
  virtual void GetTabOrderList(std::vector<TWinControl*>& List) const;
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                               bool CheckParent) const;
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
  void SelectFirst();

  // --- Keys ----------------------------------------------------------------------------
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  virtual void KeyPress(TKeyChar& Key);
  virtual void DoEnter();
  virtual void DoExit();

  const TNotifyEvent& OnEnter() const { return FWinCold->FOnEnter; }
  void SetOnEnter(const TNotifyEvent& Value) { FWinCold->FOnEnter = Value; }
  const TNotifyEvent& OnExit() const { return FWinCold->FOnExit; }
  void SetOnExit(const TNotifyEvent& Value) { FWinCold->FOnExit = Value; }
  const TKeyEvent& OnKeyDown() const { return FWinCold->FOnKeyDown; }
  void SetOnKeyDown(const TKeyEvent& Value) { FWinCold->FOnKeyDown = Value; }
  const TKeyEvent& OnKeyUp() const { return FWinCold->FOnKeyUp; }
  void SetOnKeyUp(const TKeyEvent& Value) { FWinCold->FOnKeyUp = Value; }
  const TKeyPressEvent& OnKeyPress() const { return FWinCold->FOnKeyPress; }
  void SetOnKeyPress(const TKeyPressEvent& Value) { FWinCold->FOnKeyPress = Value; }

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void Loaded() override;

  // The control of a window (nullptr when the window is not a control's).
  static TWinControl* FindControl(HWND Window);

protected:
  // --- The message map ------------------------------------------------------------
  void WMPaint(TWMPaint& Message);
  void WMEraseBkgnd(TWMEraseBkgnd& Message);
  void WMWindowPosChanged(TWMWindowPosMsg& Message);
  void WMSize(TMessage& Message);
  void WMSetFocus(TWMSetFocus& Message);
  void WMKillFocus(TWMKillFocus& Message);
  void WMKeyDown(TWMKey& Message);
  void WMSysKeyDown(TWMKey& Message);
  void WMKeyUp(TWMKey& Message);
  void WMSysKeyUp(TWMKey& Message);
  void WMChar(TWMChar& Message);
  void WMSetCursor(TWMSetCursor& Message);
  void WMMouseWheel(TWMMouseWheel& Message);
  // Notices of a child window go back to its control as CN_ + the message.
  void WMCommand(TWMCommand& Message);
  void WMNotify(TWMNotify& Message);
  void WMDrawItem(TWMDrawItem& Message);
  void WMMeasureItem(TWMMeasureItem& Message);
  void WMOwnerItem(TWMOwnerItem& Message);
  void WMScroll(TWMScroll& Message);
  void WMCtlColor(TWMCtlColor& Message);
  void WMItemKey(TWMItemKey& Message);
  void WMNCDestroy(TMessage& Message);
  void WMSysColorChange(TMessage& Message);
  void WMSettingChange(TWMSettingChange& Message);
  void CNKeyDown(TWMKey& Message);
  void CNKeyUp(TWMKey& Message);
  void CNChar(TWMChar& Message);
  void CNSysKeyDown(TWMKey& Message);
  void CNSysChar(TWMChar& Message);
  void CMShowingChanged(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMColorChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMDialogKey(TCMDialogKey& Message);
  void CMDialogChar(TCMDialogChar& Message);
  void CMEnter(TMessage& Message);
  void CMExit(TMessage& Message);
  void CMFocusChanged(TCMFocusChanged& Message);
  void CMSysColorChange(TMessage& Message);
  void CMTextChanged(TMessage& Message);
  void CMCursorChanged(TMessage& Message);
  void CMBiDiModeChanged(TMessage& Message);
  void CMWinIniChange(TCMWinIniChange& Message);
  void CMInnerKey(TCMInnerKey& Message);

  // The control that sees this one's messages first (an editor over its
  // inner edit); none by default.
  virtual TWinControl* MessageFilter() const { return nullptr; }
  // Offered each message of an inner control whose MessageFilter this is,
  // once, before the inner control does anything with it: true takes it (the
  // inner control sees nothing of it; Message.Result is the answer).
  virtual bool FilterInnerMessage(TWinControl* Inner, TMessage& Message);

  virtual void CreateParams(TCreateParams& Params);
  // Builds on a registered window class (a predefined one such as "STATIC"):
  // its procedure becomes the default one, under the control's own class name.
  void CreateSubClass(TCreateParams& Params, LPCSTR ClassName);
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& Params);
  virtual void CreateHandle();
  virtual void DestroyHandle();
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  virtual void PaintWindow(HDC DC);
  virtual void PaintHandler(TWMPaint& Message);
  void PaintBuffered(HDC DC);
  // Whether this control can be shown at all: a parent showing, a parent
  // window, or being a top-level window itself.
  virtual bool ShouldBeShowing() const;
  virtual bool IsTopLevel() const { return false; }
  void UpdateShowing();
  // UpdateShowing when every parent shows and the root can show.
  void UpdateControlState();
  void UpdateBounds();
  // After new bounds: realign the children, Resize, realign the parent.
  void BoundsChanged(bool Resized);
  // Answers DoKeyDown & co: true when the key was taken.
  bool DoKeyDown(TWMKey& Message);
  bool DoKeyUp(TWMKey& Message);
  bool DoKeyPress(TWMChar& Message);
  bool IsMenuKey(TWMKey& Message);
  void SetTextBuf(const String& Value) override;
  void AdjustSize() override;
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override;
  void SetZOrderWindow(bool TopMost);
  // A mouse message for a graphic child (or the captured control): passed on.
  bool IsControlMouseMsg(TMessage& Message);

  // What this control's next paint reads beyond its object's first lines
  // (behind its pointers), asked for ahead: a paint walk runs it while the
  // window before this one paints, with those first lines at hand. A few
  // prefetches, no work: it runs for every window of a repaint.
  virtual void FetchPaintAhead() const {}
  // Whether every paint fills the whole client (told to the window when it
  // is made): an opaque control does, whatever its update.
  virtual bool PaintsWholeClient() const;
  // Whether the control's class, and not one derived from it (which may
  // override WndProc, DefaultHandler or DoMouseEnter), gives the pointer's
  // questions (WM_NCHITTEST, WM_SETCURSOR) to TWinControl's handling alone
  // and its crossings (CM_MOUSEENTER, CM_MOUSELEAVE, DoMouseEnter,
  // DoMouseLeave) to TControl's: then its window answers the questions
  // without the procedure, and a crossing passes it by or is handled
  // straight (PerformCrossing), while nothing else sees them.
  virtual bool ClassLeavesPointerToDefault() const { return false; }
  // Whether the control's class, and not one derived from it (which may
  // override WndProc, answer the messages itself or pass them on elsewhere),
  // takes WM_ERASEBKGND through TWinControl's handling alone (which draws
  // nothing for a control whose paint fills its client), WM_PAINT through
  // its WMPaint alone and leaves WM_NCPAINT to the default procedure: then
  // the window system skips such an erase and paints without the messages
  // while nothing else would see them.
  virtual bool ClassLeavesPaintingToDefault() const { return false; }

  // The window system's test before a pointer question (SetWindowDefaultAnswers).
  static bool PointerAnsweredByDefault(HWND Window, UINT Message, WPARAM WParam);

  // The fields a paint reads first, as in TControl.
  HWND FHandle = nullptr;
  WNDPROC FDefWndProc = nullptr;
  bool FShowing = false;

private:
  bool FDoubleBuffered = false;
  // The class's word (ClassLeavesPaintingToDefault), taken when the window
  // is made: a repaint asks it for every window.
  bool FLeavesPainting = false;
  Integer FBorderWidth = 0; // a panel's paint reads it
  std::vector<TControl*> FControls;

  friend class TControl;
  // The walk's look-ahead given with the window's instance.
  static void FetchPaintAheadOf(const void* Control);
  // The word on an erase given with the window's instance: the procedure
  // would answer it as done and draw nothing (ClassLeavesPaintingToDefault).
  static bool EraseDrawsNothing(const void* Control);
  // The paint given with the window's instance: the default procedure's
  // frame for WM_NCPAINT and WMPaint for WM_PAINT, as the procedure would run
  // them (ClassLeavesPaintingToDefault), or false.
  static bool PaintStraight(void* Control, UINT Message);
  // Whether its messages reach its own WndProc alone: its WindowProc as
  // made, no filter before it.
  bool TakesMessagesAlone() const {
    return !MessageFilter() &&
           FWindowProc == TWndMethod(static_cast<TControl*>(const_cast<TWinControl*>(this)),
                                     &TControl::WndProc);
  }
  void AlignOne(TControl* Control, TAlign Align, TRect& Rect);
  void ApplyAnchors(TControl* Control);
  void DoAlign(TRect Rect);
  void ReflectTo(HWND Child, TMessage& Message);
  // The window of the windowed child with this control id (nullptr when none).
  HWND ChildWindowOfId(UINT Id) const;
  // The children's bounds indexed (null when there are few or they overlap
  // too much).
  const TRectIndex* ControlIndex() const;
  void ForgetControlPlaces() {
    FWinCold->FControlIndexStale = true, FWinCold->FGraphicChildrenStale = true;
  }
  // The children without a window of their own, in FControls' order: a
  // paint walks these, not every child (a form holds hundreds of windows).
  const std::vector<TControl*>& GraphicChildren() const;

  // What a paint never reads, kept apart as in TControl.
  struct TWinColdState {
    // Kept while no child comes, goes, changes places or changes its cursor.
    std::vector<TControl*> FGraphicChildren;
    bool FGraphicChildrenStale = true;
    // Made with the list (and stale when a child's cursor changes): whether
    // one of the graphic children has a cursor of its own.
    bool FGraphicCursors = false;
    // Kept while no child moves, comes, goes or changes places; made for a
    // parent of many children only.
    std::unique_ptr<TRectIndex> FControlIndex;
    bool FControlIndexStale = true;
    std::vector<TWinControl*> FTabList;
    WNDPROC FObjectInstance = nullptr;
    HWND FParentWindow = nullptr;
    Integer FAlignLevel = 0;
    bool FTabStop = false;
    bool FAligning = false;
    TNotifyEvent FOnEnter, FOnExit;
    TKeyEvent FOnKeyDown, FOnKeyUp;
    TKeyPressEvent FOnKeyPress;
  };
  const std::unique_ptr<TWinColdState> FWinCold = std::make_unique<TWinColdState>();
};

// The control under a screen point (graphic controls included).
TControl* FindDragTarget(TPoint Pos, bool AllowDisabled);
// The form a control sits on.
TCustomForm* GetParentForm(const TControl* Control);
// The control holding the mouse capture (a graphic control's parent holds the window capture).
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);
