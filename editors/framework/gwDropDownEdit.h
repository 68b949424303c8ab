#pragma once
// The drop-down editors' popup window: a frame in the edit style's popup
// border style, an optional client edge and shadow, a sys panel strip with a
// size grip and a close button, resizing by the grip and the frame, the grip
// corner chosen from where the popup ended up, and the popup's size from its
// content or the editor's settings.

#include "editors/framework/gwContainer.h"
#include "editors/framework/gwEditStyles.h"

// Why a drop-down popup closed; 1, 2 and 4 take the popup's selection.
enum TgwCloseUpReason : Byte {
  gwcuNone = 0,   // focus left, closed by program, outside click, close button
  gwcuTab = 1,    // Tab with the popup value posted on Tab
  gwcuToggle = 2, // Alt+Up, Alt+Down or F4
  gwcuCancel = 3, // Esc; Enter on a read-only editor
  gwcuAccept = 4  // Enter; a click on a list item
};

// Private messages of the drop-down editors: a character for the popup's
// focused control (posted to the popup), and re-syncing the list with the
// text (posted to the editor).
constexpr UINT GW_DROPDOWN_POPUP_CHAR = 0x8096;
constexpr UINT GW_DROPDOWN_SYNC_LIST = 0x8097;

// What the popup window asks of the editor it belongs to (its owner).
class IgwEditPopupWindowHost {
public:
  // The rectangle the popup is placed against, in the editor's parent's
  // coordinates.
  virtual TRect PopupAnchorRect() = 0;
  virtual TSize CalcPopupContentSize() = 0;
  // Places the content in the popup's client rectangle.
  virtual void PlaceLookupList(const TRect& ARect) = 0;
  virtual void CloseUpWithReason(TgwCloseUpReason AReason) = 0;
  virtual void EndPopupSession() = 0;
  // The user resized the popup (kept across showings) and during this showing.
  virtual bool PopupUserResized() const = 0;
  virtual void NotePopupUserResized() = 0;
  // Whether the popup may be resized at all (the properties' say).
  virtual bool PopupWindowQuery() = 0;
  // Whether lookup data fills the popup; then it snaps the list to a size
  // (content size in and out) within AMaxSize, or refuses.
  virtual bool ProvidesLookupContent() = 0;
  virtual bool FitLookupList(TSize& ASize, const TSize& AMaxSize) = 0;

protected:
  ~IgwEditPopupWindowHost() = default;
};

// The popup's layout and painting. Grip corners: 0 top-left, 1 top-right,
// 2 bottom-left, 3 bottom-right; the sys panel lies at the grip's side.
class TgwCustomEditPopupWindowViewInfo : public TgwContainerViewInfo {
  GW_CLASS(TgwCustomEditPopupWindowViewInfo, TgwContainerViewInfo)

public:
  TgwCustomEditPopupWindowViewInfo();

  virtual void Calculate();
  // Draws the frame and shrinks R by it.
  virtual void PaintBorder(TgwCanvas* Canvas, TRect& R);
  // Widths at the four sides (Left, Top, Right, Bottom).
  virtual TRect GetBorderExtents() const;
  virtual TRect GetClientExtent() const { return GetBorderExtents(); }
  virtual Integer GetSysPanelHeight() const;
  // Whether P lies on a sizing zone; the directions it drags (-1, 0, 1).
  virtual bool SizingHitTest(const TPoint& P, Integer& AHorz, Integer& AVert) const;
  void PaintContent(TgwCanvas* Canvas) override;

  Integer FrameWidth() const;
  Integer ClientEdgeWidth() const;
  bool GripAtTop() const { return GripCorner < 2; }
  bool GripAtRight() const { return GripCorner == 1 || GripCorner == 3; }
  bool HasSysPanel() const { return SysPanelHeight > 0; }
  // The close button's and the grip's widths as the minimum size counts them.
  Integer CloseButtonWidth() const;
  Integer GripWidth() const;
  TRect SysPanelRect() const;
  bool CloseButtonThemed() const { return ThemedCloseButtonState != 0; }

  TgwEditPopupBorderStyle PopupBorderStyle = epbsDefault;
  bool ClientEdge = false;
  bool CloseButton = false;
  TRect CloseButtonRect;
  TgwLookAndFeelPainterClass KindPainter = nullptr;
  Integer ThemedCloseButtonState = 0;
  Integer CloseButtonState = 1; // 1 normal, 2 hot, 3 pressed
  Integer RequestedSysPanelHeight = 0;
  bool Sizeable = false;
  Byte GripCorner = 3;
  TRect GripRect;
  TRect GripArea;
  TRect InnerRect;
  Integer SizingZoneWidth = 0;
  Integer SysPanelHeight = 0;
  bool ShowSysPanel = false;
  // Whether the popup editor's own 3D frame is drawn (four single lines).
  bool FourLineFrame3D = false;

private:
  bool WindowPartThemed() const;
  void PaintSysPanelParts(TgwCanvas* Canvas);
};

// The window every drop-down editor shows its content in.
class TgwCustomEditPopupWindow : public TgwCustomPopupWindow {
  GW_CLASS(TgwCustomEditPopupWindow, TgwCustomPopupWindow)

public:
  explicit TgwCustomEditPopupWindow(TComponent* AOwner);
  ~TgwCustomEditPopupWindow() override;
  void BeforeDestruction() override;

  TWinControl* EditorControl() const { return PopupOwner(); }
  IgwEditPopupWindowHost* Host() const;
  TgwCustomEditPopupWindowViewInfo* PopupViewInfo() const;

  bool FitContent() const { return FFitContent; }
  void SetFitContent(bool Value) { FFitContent = Value; }
  TgwEditPopupBorderStyle BorderStyle() const { return PopupViewInfo()->PopupBorderStyle; }
  void SetBorderStyle(TgwEditPopupBorderStyle Value);
  bool ClientEdge() const { return PopupViewInfo()->ClientEdge; }
  void SetClientEdge(bool Value);
  bool CloseButton() const { return PopupViewInfo()->CloseButton; }
  void SetCloseButton(bool Value);
  Integer MinHeight() const { return FMinHeight; }
  void SetMinHeight(Integer Value) { FMinHeight = Value; }
  Integer MinWidth() const { return FMinWidth; }
  void SetMinWidth(Integer Value) { FMinWidth = Value; }
  bool NativeStyle() const { return PopupViewInfo()->NativeStyle; }
  void SetNativeStyle(bool Value);
  Integer PreferredHeight() const { return FPreferredHeight; }
  void SetPreferredHeight(Integer Value) { FPreferredHeight = Value; }
  Integer PreferredWidth() const { return FPreferredWidth; }
  void SetPreferredWidth(Integer Value) { FPreferredWidth = Value; }
  bool Shadow() const { return PopupViewInfo()->Shadow; }
  void SetShadow(bool Value);
  bool Sizeable() const { return PopupViewInfo()->Sizeable; }
  void SetSizeable(bool Value);
  bool ShowSysPanel() const { return PopupViewInfo()->ShowSysPanel; }
  void SetShowSysPanel(bool Value);
  Integer SysPanelHeight() const { return PopupViewInfo()->RequestedSysPanelHeight; }
  void SetSysPanelHeight(Integer Value);
  // The fitting flag: set while the editor sizes and places the popup.
  bool Fitting() const { return FFitting; }
  void SetFitting(bool Value) { FFitting = Value; }
  // The largest size the content may take next to the editor.
  TSize LargestContentSize() const;
  // Whether a grip or frame drag is under way.
  bool Resizing() const;

  virtual void CalcPopupViewInfo();
  virtual void ForwardCharToFocus(char32_t AChar);
  virtual TPoint MinimumPopupSize();

  bool IsResizable() const override;
  void PopupFor(TWinControl* FocusControl) override;
  void ComputePlacement(TPoint& Point) override;
  void FitToChildren() override;
  void RequestClose(TModalResult Result) override;
  void FireClosed() override;
  void FireClosing() override;
  void PointerLeft(TControl* Control) override;
  TgwContainerViewInfoClass ViewInfoType() const override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void AdjustClientRect(TRect& Rect) override;
  bool CanResize(Integer& NewWidth, Integer& NewHeight) override;
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void PopupCharMessage(TWMChar& Message);

  // The rectangle the popup is placed against, on the screen.
  TRect EditorScreenRect() const;
  TRect AnchorScreenRect() const;
  void SetCloseButtonState(Integer State);

private:
  void ShowSizingCursor(Integer AHorz, Integer AVert);
  void BeginResizing(const TPoint& ScreenPoint, Integer AHorz, Integer AVert);
  void TrackResizing(const TPoint& ScreenPoint);
  void EndResizing();
  TRect ProposedResizeRect(const TPoint& ScreenPoint);
  void RelayOut();
  void UpdateShape();

  bool FFitting = false;
  bool FFitContent = true;
  Integer FMinHeight = 0;
  Integer FMinWidth = 0;
  Integer FPreferredHeight = 0;
  Integer FPreferredWidth = 0;
};

using TgwCustomEditPopupWindowClass = TClassOf<TgwCustomEditPopupWindow>;

// The cursor of a drag direction pair.
TCursor gwSizingCursor(Integer AHorz, Integer AVert);

TUnit gwDropDownEditUnit();
