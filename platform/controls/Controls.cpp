#include "platform/controls/Controls.h"

#include <algorithm>

#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Actions.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlsConsts.h"
#include "platform/controls/DragManager.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PropertyTypes.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Listeners.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/PointerMap.h"
#include "platform/rtl/SmallVector.h"
#include "platform/windows/ObjectInstances.h"
#include "platform/windows/WinApi.h"

namespace {

// Asked several times for every pointer move: constant-initialised, so no
// use of it tests a guard first.
constinit TPointerMap<HWND, TWinControl*> WindowControls;

TWinControl* CreationControl = nullptr;
TControl* CaptureControl = nullptr;

LRESULT InitWndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TWinControl* Control = CreationControl;
  if (!Control) return DefWindowProc(Window, Msg, WParam, LParam);
  CreationControl = nullptr;
  return Control->MainWndProc(Window, Msg, WParam, LParam);
}

TPoint MessagePoint(const TMessage& M) {
  return {GET_X_LPARAM(M.LParam), GET_Y_LPARAM(M.LParam)};
}

} // namespace

TShiftState KeysToShiftState(Word Keys) {
  TShiftState S;
  if (Keys & MK_SHIFT) S.Include(ssShift);
  if (Keys & MK_CONTROL) S.Include(ssCtrl);
  if (Keys & MK_LBUTTON) S.Include(ssLeft);
  if (Keys & MK_RBUTTON) S.Include(ssRight);
  if (Keys & MK_MBUTTON) S.Include(ssMiddle);
  if (GetKeyState(VK_MENU) < 0) S.Include(ssAlt);
  return S;
}

TShiftState KeyboardStateToShiftState() {
  TShiftState S;
  if (GetKeyState(VK_SHIFT) < 0) S.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) S.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) S.Include(ssAlt);
  if (GetKeyState(VK_LBUTTON) < 0) S.Include(ssLeft);
  if (GetKeyState(VK_RBUTTON) < 0) S.Include(ssRight);
  if (GetKeyState(VK_MBUTTON) < 0) S.Include(ssMiddle);
  return S;
}

TShiftState KeyDataToShiftState(Integer KeyData) {
  TShiftState S;
  if (GetKeyState(VK_SHIFT) < 0) S.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) S.Include(ssCtrl);
  if (KeyData & 0x20000000) S.Include(ssAlt);
  return S;
}

// --- TSizeConstraints ------------------------------------------------------------

GW_DEFINE_CLASS(TSizeConstraints) {
  Class.Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight)
      .Default(0);
  Class.Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth)
      .Default(0);
  Class.Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight)
      .Default(0);
  Class.Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth)
      .Default(0);
}

void TSizeConstraints::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TSizeConstraints*>(Source)) {
    FMinWidth = S->FMinWidth, FMinHeight = S->FMinHeight;
    FMaxWidth = S->FMaxWidth, FMaxHeight = S->FMaxHeight;
    Change();
    return;
  }
  TPersistent::Assign(Source);
}

void TSizeConstraints::SetMinWidth(Integer Value) {
  if (Value == FMinWidth) return;
  FMinWidth = std::max(Value, 0);
  if (FMaxWidth > 0 && FMaxWidth < FMinWidth) FMaxWidth = FMinWidth;
  Change();
}

void TSizeConstraints::SetMinHeight(Integer Value) {
  if (Value == FMinHeight) return;
  FMinHeight = std::max(Value, 0);
  if (FMaxHeight > 0 && FMaxHeight < FMinHeight) FMaxHeight = FMinHeight;
  Change();
}

void TSizeConstraints::SetMaxWidth(Integer Value) {
  if (Value == FMaxWidth) return;
  FMaxWidth = std::max(Value, 0);
  if (FMaxWidth > 0 && FMinWidth > FMaxWidth) FMinWidth = FMaxWidth;
  Change();
}

void TSizeConstraints::SetMaxHeight(Integer Value) {
  if (Value == FMaxHeight) return;
  FMaxHeight = std::max(Value, 0);
  if (FMaxHeight > 0 && FMinHeight > FMaxHeight) FMinHeight = FMaxHeight;
  Change();
}

void TSizeConstraints::Apply(Integer& Width, Integer& Height) const {
  if (FMinWidth > 0 && Width < FMinWidth) Width = FMinWidth;
  if (FMaxWidth > 0 && Width > FMaxWidth) Width = FMaxWidth;
  if (FMinHeight > 0 && Height < FMinHeight) Height = FMinHeight;
  if (FMaxHeight > 0 && Height > FMaxHeight) Height = FMaxHeight;
}

void TSizeConstraints::Change() {
  if (FOnChange) FOnChange(this);
}

// --- TControl ----------------------------------------------------------------------

GW_DEFINE_CLASS(TControl) {
  Class.Property("Left", &TControl::Left, &TControl::SetLeft);
  Class.Property("Top", &TControl::Top, &TControl::SetTop);
  Class.Property("Width", &TControl::Width, &TControl::SetWidth);
  Class.Property("Height", &TControl::Height, &TControl::SetHeight);
  Class.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  Class.Property("Anchors", &TControl::Anchors, &TControl::SetAnchors);
  Class.Property("Constraints", &TControl::Constraints);
  Class.Property("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize).Default(false);
  Class.Property("Caption", &TControl::Caption, &TControl::SetCaption);
  Class.Property("Color", &TControl::Color, &TControl::SetColor).Type(ColorTypeInfo());
  Class.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor);
  Class.Property("Font", &TControl::Font, &TControl::SetFont);
  Class.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont);
  Class.Property("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D);
  Class.Property("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D);
  Class.Property("Cursor", &TControl::Cursor, &TControl::SetCursor)
      .Default(crDefault)
      .Type(CursorTypeInfo());
  Class.Property("Hint", &TControl::Hint, &TControl::SetHint);
  Class.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint);
  Class.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint);
  Class.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  Class.Property("Action", &TControl::Action, &TControl::SetAction);
  Class.Property("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
  Class.Property("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
  Class.Property("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor)
      .Default(crDrag)
      .Type(CursorTypeInfo());
  Class.Property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode).Default(bdLeftToRight);
  Class.Property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode);
  Class.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  Class.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  Class.Property("OnClick", &TControl::OnClick, &TControl::SetOnClick);
  Class.Property("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick);
  Class.Property("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown);
  Class.Property("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove);
  Class.Property("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp);
  Class.Property("OnMouseWheel", &TControl::OnMouseWheel, &TControl::SetOnMouseWheel);
  Class.Property("OnMouseEnter", &TControl::OnMouseEnter, &TControl::SetOnMouseEnter);
  Class.Property("OnMouseLeave", &TControl::OnMouseLeave, &TControl::SetOnMouseLeave);
  Class.Property("OnContextPopup", &TControl::OnContextPopup, &TControl::SetOnContextPopup);
  Class.Property("OnResize", &TControl::OnResize, &TControl::SetOnResize);
  Class.Property("OnDragOver", &TControl::OnDragOver, &TControl::SetOnDragOver);
  Class.Property("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop);
  Class.Property("OnStartDrag", &TControl::OnStartDrag, &TControl::SetOnStartDrag);
  Class.Property("OnEndDrag", &TControl::OnEndDrag, &TControl::SetOnEndDrag);

  Class.Message(WM_LBUTTONDOWN, &TControl::WMLButtonDown);
  Class.Message(WM_LBUTTONUP, &TControl::WMLButtonUp);
  Class.Message(WM_LBUTTONDBLCLK, &TControl::WMLButtonDblClk);
  Class.Message(WM_RBUTTONDOWN, &TControl::WMRButtonDown);
  Class.Message(WM_RBUTTONUP, &TControl::WMRButtonUp);
  Class.Message(WM_RBUTTONDBLCLK, &TControl::WMRButtonDblClk);
  Class.Message(WM_MBUTTONDOWN, &TControl::WMMButtonDown);
  Class.Message(WM_MBUTTONUP, &TControl::WMMButtonUp);
  Class.Message(WM_MBUTTONDBLCLK, &TControl::WMMButtonDblClk);
  Class.Message(WM_MOUSEMOVE, &TControl::WMMouseMove);
  Class.Message(WM_CANCELMODE, &TControl::WMCancelMode);
  Class.Message(WM_CONTEXTMENU, &TControl::WMContextMenu);
  Class.Message(CM_MOUSEWHEEL, &TControl::CMMouseWheel);
  Class.Message(CM_MOUSEENTER, &TControl::CMMouseCrossing);
  Class.Message(CM_MOUSELEAVE, &TControl::CMMouseCrossing);
  for (UINT Msg : {CM_INNERMOUSEDOWN, CM_INNERMOUSEMOVE, CM_INNERMOUSEUP})
    Class.Message(Msg, &TControl::CMInnerMouse);
  Class.Message(CM_INNERDRAGOVER, &TControl::CMInnerDrag);
  Class.Message(CM_INNERDRAGDROP, &TControl::CMInnerDrag);
  Class.Message(CM_ENABLEDCHANGED, &TControl::CMEnabledChanged);
  Class.Message(CM_VISIBLECHANGED, &TControl::CMVisibleChanged);
  Class.Message(CM_COLORCHANGED, &TControl::CMColorChanged);
  Class.Message(CM_FONTCHANGED, &TControl::CMFontChanged);
  Class.Message(CM_PARENTCOLORCHANGED, &TControl::CMParentColorChanged);
  Class.Message(CM_PARENTFONTCHANGED, &TControl::CMParentFontChanged);
  Class.Message(CM_PARENTCTL3DCHANGED, &TControl::CMParentCtl3DChanged);
  Class.Message(CM_PARENTSHOWHINTCHANGED, &TControl::CMParentShowHintChanged);
  Class.Message(CM_PARENTBIDIMODECHANGED, &TControl::CMParentBiDiModeChanged);
  Class.Message(CM_SYSCOLORCHANGE, &TControl::CMSysColorChange);
  Class.Message(CM_HITTEST, &TControl::CMHitTest);
  Class.Message(CM_DESIGNHITTEST, &TControl::CMDesignHitTest);
  Class.Message(CM_HINTSHOW, &TControl::CMHintShow);
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  FWindowProc = TWndMethod(this, &TControl::WndProc);
  FCold->FConstraints = std::make_unique<TSizeConstraints>();
  FCold->FConstraints->SetOnChange(TNotifyEvent(this, &TControl::ConstraintsChanged));
  FFont = std::make_unique<TFont>();
  FFont->SetOnChange(TNotifyEvent(this, &TControl::FontChanged));
  FFontStamp = FFont->ChangeStamp();
}

TControl::~TControl() {
  BeginDestruction();
}

void TControl::BeforeDestruction() {
  TComponent::BeforeDestruction();
  if (Application) Application->ControlDestroyed(this);
  if (CaptureControl == this) SetCaptureControl(nullptr);
  DragControlDestroyed(this);
  if (FCold->FAction) FCold->FAction->UnRegisterChanges(this);
  if (FParent) FParent->RemoveControl(this);
}

[[gnu::hot]] LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return Perform(TMessage{Msg, WParam, LParam, 0});
}

[[gnu::hot]] LRESULT TControl::Perform(TMessage Message) {
  FWindowProc(Message);
  return Message.Result;
}

bool TControl::BeginsAutoDragOnPress() const {
  return FCold->FDragMode == dmAutomatic && !ComponentState().Contains(csDesigning);
}

[[gnu::hot]] void TControl::WndProc(TMessage& Message) {
  const UINT Msg = Message.Msg;
  // Only pointer messages need more than the dispatch; their work is out of
  // line, so that the others save nothing for it.
  if (Msg < WM_MOUSEFIRST || Msg > WM_MOUSELAST) return Dispatch(Message);
  [this, &Message, Msg] [[gnu::hot]] [[gnu::noinline]] () {
    if ((Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONDBLCLK) && BeginsAutoDragOnPress())
        [[unlikely]] {
      BeginAutoDrag(this);
      return;
    }
    if (Application) {
      const TScopeLink Self(this);
      Application->HintMouseMessage(this, Message);
      if (!Self) return; // freed by its pointer-crossing handlers
    }
    if (Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONDBLCLK) {
      FControlState.Include(csLButtonDown);
    } else if (Msg == WM_LBUTTONUP) {
      FControlState.Exclude(csLButtonDown);
    }
    Dispatch(Message);
  }();
}

void TControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
  case WM_GETTEXT: {
    const String T = GetText();
    const TWMGetText Get(Message);
    char* Buffer = Get.Buffer();
    const size_t Room = Get.BufferSize();
    if (!Buffer || Room == 0) {
      Message.Result = 0;
      return;
    }
    const size_t N = std::min(T.size(), Room - 1);
    T.copy(Buffer, N);
    Buffer[N] = 0;
    Message.Result = static_cast<LRESULT>(N);
    return;
  }
  case WM_GETTEXTLENGTH:
    Message.Result = static_cast<LRESULT>(GetText().size());
    return;
  case WM_SETTEXT: {
    const LPCSTR Text = TWMSetText(Message).Text();
    FText = Text ? Text : "";
    Message.Result = 1;
    return;
  }
  default:
    TComponent::DefaultHandler(Message);
  }
}

void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  if (AParent == this) throw EInvalidOperation(&SControlParentSetToSelf);
  if (FParent) {
    // Taking the focus away runs handlers, which may free this control or
    // the new parent.
    const TWeakRef<TControl> Self(this);
    const TWeakRef<TWinControl> NewParent(AParent);
    FParent->RemoveControl(this);
    if (!Self || NewParent.Get() != AParent) return;
  }
  if (AParent) {
    AParent->InsertControl(this);
    UpdateAnchorRules();
  } else if (auto* W = dynamic_cast<TWinControl*>(this)) {
    W->UpdateControlState(); // a form back on the desktop shows there again
  }
}

TComponent* TControl::GetParentComponent() const {
  return FParent;
}

void TControl::SetParentComponent(TComponent* Value) {
  if (auto* W = dynamic_cast<TWinControl*>(Value)) SetParent(W);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FCold->FPopupMenu) FCold->FPopupMenu = nullptr;
  if (AComponent == FCold->FAction) FCold->FAction = nullptr;
}

bool TControl::CanResize(Integer&, Integer&) {
  return true;
}

bool TControl::CanAutoSize(Integer&, Integer&) {
  return true;
}

void TControl::PlaceAt(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  FLeft = ALeft, FTop = ATop, FWidth = AWidth, FHeight = AHeight;
  if (FParent) FParent->ForgetControlPlaces();
}

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  FCold->FConstraints->Apply(AWidth, AHeight);
  if ((AWidth != FWidth || AHeight != FHeight) && !CanResize(AWidth, AHeight)) {
    AWidth = FWidth;
    AHeight = FHeight;
  }
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  InvalidateControl(FVisible, false);
  PlaceAt(ALeft, ATop, AWidth, AHeight);
  UpdateAnchorRules();
  Invalidate();
  TWeakRef<TObject> Self(this);
  RequestAlign();
  if (Self && !ComponentState().Contains(csLoading)) Resize();
}

TRect TControl::ClientRect() const {
  return {0, 0, FWidth, FHeight};
}

void TControl::SetClientWidth(Integer Value) {
  SetWidth(FWidth - ClientWidth() + Value);
}

void TControl::SetClientHeight(Integer Value) {
  SetHeight(FHeight - ClientHeight() + Value);
}

TPoint TControl::ClientOrigin() const {
  if (!FParent) return {FLeft, FTop};
  const TPoint P = FParent->ClientOrigin();
  return {P.X + FLeft, P.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint Point) const {
  const TPoint O = ClientOrigin();
  return {Point.X + O.X, Point.Y + O.Y};
}

TPoint TControl::ScreenToClient(TPoint Point) const {
  const TPoint O = ClientOrigin();
  return {Point.X - O.X, Point.Y - O.Y};
}

TPoint TControl::ClientToParent(TPoint Point, TWinControl* AParent) const {
  if (!AParent) AParent = FParent;
  const TControl* C = this;
  while (C && C != AParent) {
    Point.X += C->FLeft;
    Point.Y += C->FTop;
    C = C->FParent;
  }
  if (!C) throw EInvalidOperation(&SParentRequired, {Name()});
  return Point;
}

void TControl::SetAlign(TAlign Value) {
  if (FCold->FAlign == Value) return;
  FCold->FAlign = Value;
  RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
  if (FCold->FAnchors == Value) return;
  FCold->FAnchors = Value;
  UpdateAnchorRules();
}

void TControl::UpdateAnchorRules() {
  if (!FParent || FParent->FWinCold->FAligning) return;
  const TRect R = FParent->ClientRect();
  FCold->FAnchorRight = R.Width() - (FLeft + FWidth);
  FCold->FAnchorBottom = R.Height() - (FTop + FHeight);
  FCold->FAnchorParentSize = {R.Width(), R.Height()};
}

void TControl::RequestAlign() {
  if (FParent && !FParent->FWinCold->FAligning) FParent->Realign();
}

void TControl::SetAutoSize(bool Value) {
  if (FCold->FAutoSize == Value) return;
  FCold->FAutoSize = Value;
  if (Value) AdjustSize();
}

void TControl::AdjustSize() {
  if (!FCold->FAutoSize || ComponentState().Contains(csLoading)) return;
  Integer W = FWidth, H = FHeight;
  if (CanAutoSize(W, H)) SetBounds(FLeft, FTop, W, H);
}

void TControl::ScaleBy(Integer M, Integer D) {
  if (M == D || D == 0) return;
  ChangeScale(M, D);
}

void TControl::ChangeScale(Integer M, Integer D) {
  ChangeScaleBy(M, D, !FCold->FParentFont);
}

void TControl::ChangeScaleBy(Integer M, Integer D, bool ScaleFont) {
  if (M == D || D == 0) return;
  auto Scale = [&](Integer V) { return MulDiv(V, M, D); };
  const Integer L = Scale(FLeft), T = Scale(FTop);
  const Integer W = Scale(FLeft + FWidth) - L, H = Scale(FTop + FHeight) - T;
  auto* C = FCold->FConstraints.get();
  TSizeConstraints Scaled;
  Scaled.SetMaxWidth(Scale(C->MaxWidth()));
  Scaled.SetMaxHeight(Scale(C->MaxHeight()));
  Scaled.SetMinWidth(Scale(C->MinWidth()));
  Scaled.SetMinHeight(Scale(C->MinHeight()));
  FCold->FConstraints->SetOnChange(nullptr);
  FCold->FConstraints->Assign(&Scaled);
  FCold->FConstraints->SetOnChange(TNotifyEvent(this, &TControl::ConstraintsChanged));
  if (ScaleFont) FFont->SetHeight(Scale(FFont->Height()));
  SetBounds(L, T, W, H);
}

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  TWeakRef<TObject> Self(this);
  Perform(TCMVisibleChanged::Make(Value));
  if (Self) RequestAlign();
}

void TControl::Show() {
  if (FParent) FParent->Show();
  SetVisible(true);
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TControl::IsEnabledInTree() const {
  for (const TControl* C = this; C; C = C->FParent)
    if (!C->FEnabled) return false;
  return true;
}

bool TControl::IsControlVisibleInTree() const {
  for (const TControl* C = this; C; C = C->FParent)
    if (!C->FVisible) return false;
  return true;
}

[[gnu::hot]] void TControl::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  FCold->FParentColor = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
  if (FCold->FParentColor == Value) return;
  FCold->FParentColor = Value;
  if (FParent && Value) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::ParentColorChangedFromParent() {
  if (!FCold->FParentColor || !FParent) return;
  if (FColor != FParent->FColor) {
    FColor = FParent->FColor;
    Perform(CM_COLORCHANGED, 0, 0);
  }
  FCold->FParentColor = true;
}

void TControl::SetParentFont(bool Value) {
  if (FCold->FParentFont == Value) return;
  FCold->FParentFont = Value;
  if (FParent && Value) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::ParentFontChangedFromParent() {
  if (!FCold->FParentFont || !FParent) return;
  ++FCold->FUpdatingFont;
  FFont->Assign(FParent->FFont.get());
  --FCold->FUpdatingFont;
  FCold->FParentFont = true;
}

void TControl::FontChanged(TObject*) {
  FFontStamp = FFont->ChangeStamp();
  if (FCold->FUpdatingFont == 0) FCold->FParentFont = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetCtl3D(bool Value) {
  if (FCold->FCtl3D == Value) return;
  FCold->FCtl3D = Value;
  FCold->FParentCtl3D = false;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

void TControl::SetParentCtl3D(bool Value) {
  if (FCold->FParentCtl3D == Value) return;
  FCold->FParentCtl3D = Value;
  if (FParent && Value) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor Value) {
  if (FCold->FCursor == Value) return;
  FCold->FCursor = Value;
  // The parent tells from its list whether a graphic child has a cursor of its own.
  if (FParent) FParent->FWinCold->FGraphicChildrenStale = true;
  Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
  if (FCold->FShowHint == Value && !FCold->FParentShowHint) return;
  FCold->FShowHint = Value;
  FCold->FParentShowHint = false;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
  if (FCold->FParentShowHint == Value) return;
  FCold->FParentShowHint = Value;
  if (FParent && Value) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (FCold->FPopupMenu == Value) return;
  if (FCold->FPopupMenu) FCold->FPopupMenu->RemoveFreeNotification(this);
  FCold->FPopupMenu = Value;
  if (Value) Value->FreeNotification(this);
}

void TControl::SetBiDiMode(TBiDiMode Value) {
  FCold->FParentBiDiMode = false;
  if (FBiDiMode == Value) return;
  FBiDiMode = Value;
  Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool Value) {
  if (FCold->FParentBiDiMode == Value) return;
  FCold->FParentBiDiMode = Value;
  if (FParent && Value) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

void TControl::CMParentBiDiModeChanged(TMessage&) {
  if (!FCold->FParentBiDiMode || !FParent) return;
  if (FBiDiMode != FParent->FBiDiMode) {
    FBiDiMode = FParent->FBiDiMode;
    Perform(CM_BIDIMODECHANGED, 0, 0);
  }
}

void TWinControl::CMBiDiModeChanged(TMessage&) {
  NotifyControls(CM_PARENTBIDIMODECHANGED);
  Invalidate();
}

void TWinControl::ShowControl(TControl*) {
  if (FParent) FParent->ShowControl(this);
}

Integer TControl::DrawTextBiDiModeFlags(Integer Flags) const {
  constexpr Integer DtRight = 0x2, DtRtlReading = 0x20000;
  if (FBiDiMode == bdLeftToRight) return Flags;
  if (FBiDiMode != bdRightToLeftReadingOnly && FBiDiMode != bdRightToLeftNoAlign) {
    if ((Flags & 0x3) == 0)
      Flags |= DtRight;
    else if ((Flags & 0x3) == DtRight)
      Flags &= ~DtRight;
  }
  return Flags | DtRtlReading;
}

void TControl::SetText(const String& Value) {
  if (GetText() == Value) return;
  SetTextBuf(Value);
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetTextBuf(const String& Value) {
  FText = Value;
}

bool TControl::MouseCapture() const {
  return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool Value) {
  if (MouseCapture() == Value) return;
  SetCaptureControl(Value ? this : nullptr);
}

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
  if (!IsVisible || !FParent || !FParent->HandleAllocated()) return;
  const TRect R = BoundsRect();
  InvalidateRect(FParent->FHandle, &R, !IsOpaque);
}

void TControl::Invalidate() {
  InvalidateControl(FVisible, FControlStyle.Contains(csOpaque));
}

void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::BringToFront() {
  SetZOrder(true);
}

void TControl::SendToBack() {
  SetZOrder(false);
}

void TControl::SetZOrder(bool TopMost) {
  if (!FParent) return;
  auto& List = FParent->FControls;
  auto It = std::find(List.begin(), List.end(), this);
  if (It == List.end()) return;
  List.erase(It);
  if (TopMost)
    List.push_back(this);
  else
    List.insert(List.begin(), this);
  FParent->ForgetControlPlaces();
  if (auto* W = dynamic_cast<TWinControl*>(this))
    W->SetZOrderWindow(TopMost);
  else
    Invalidate();
  RequestAlign();
}

TCustomForm* TControl::ParentForm() const {
  return GetParentForm(this);
}

void TControl::Resize() {
  if (const auto& Handler = OnResize()) Handler(this);
}

void TControl::Loaded() {
  TComponent::Loaded();
  if (FParent) {
    if (FCold->FParentColor) ParentColorChangedFromParent();
    if (FCold->FParentFont) ParentFontChangedFromParent();
  }
  UpdateAnchorRules();
  AdjustSize();
}

bool TControl::HitTest(Integer, Integer) {
  return true;
}

void TControl::ConstraintsChanged(TObject*) {
  Integer W = FWidth, H = FHeight;
  FCold->FConstraints->Apply(W, H);
  if (W != FWidth || H != FHeight) SetBounds(FLeft, FTop, W, H);
}

// --- Mouse ---------------------------------------------------------------------------

void TControl::Click() {
  // An OnClick of its own wins over the action's.
  const TNotifyEvent& Handler = OnClick();
  if (Handler && (!FCold->FAction || !(Handler == FCold->FAction->OnExecute())))
    Handler(this);
  else if (FCold->FAction)
    FCold->FAction->Execute();
  else if (Handler)
    Handler(this);
}

void TControl::SetAction(TBasicAction* Value) {
  if (FCold->FAction == Value) return;
  if (FCold->FAction) {
    FCold->FAction->UnRegisterChanges(this);
    FCold->FAction->RemoveFreeNotification(this);
  }
  FCold->FAction = Value;
  if (!Value) return;
  Value->RegisterChanges(this);
  Value->FreeNotification(this);
  ActionChange(Value, ComponentState().Contains(csLoading));
}

void TControl::ActionChange(TBasicAction* Sender, bool CheckDefaults) {
  auto* A = dynamic_cast<TCustomAction*>(Sender);
  if (!A) return;
  if (!CheckDefaults || Caption().empty()) SetCaption(A->Caption());
  if (!CheckDefaults || FEnabled) SetEnabled(A->Enabled());
  if (!CheckDefaults || Hint().empty()) SetHint(A->Hint());
  if (!CheckDefaults || FVisible) SetVisible(A->Visible());
}

void TControl::DblClick() {
  if (const auto& Handler = OnDblClick()) Handler(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (const auto& Handler = OnMouseDown()) Handler(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (const auto& Handler = OnMouseMove()) Handler(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (const auto& Handler = OnMouseUp()) Handler(this, Button, Shift, X, Y);
}

void TControl::DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift) {
  if (FControlStyle.Contains(csNoStdEvents)) return;
  MouseDown(Button, KeysToShiftState(Message.Keys()) + Shift, Message.XPos(), Message.YPos());
}

void TControl::DoMouseUp(TWMMouse& Message, TMouseButton Button) {
  if (FControlStyle.Contains(csNoStdEvents)) return;
  MouseUp(Button, KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
}

void TControl::SendCancelMode() {
  if (auto* Form = ParentForm()) Form->SendCancelMode(this);
}

void TControl::WMLButtonDown(TWMMouse& Message) {
  SendCancelMode();
  const TScopeLink Alive(this);
  DefaultHandler(Message);
  if (!Alive) return;
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
  DoMouseDown(Message, mbLeft, {});
}

void TControl::WMLButtonDblClk(TWMMouse& Message) {
  SendCancelMode();
  const TScopeLink Alive(this);
  DefaultHandler(Message);
  if (!Alive) return;
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (FControlStyle.Contains(csClickEvents)) DblClick();
  if (!Alive) return;
  DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMLButtonUp(TWMMouse& Message) {
  const TScopeLink Alive(this);
  DefaultHandler(Message);
  if (!Alive) return;
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
  if (FControlState.Contains(csClicked)) {
    FControlState.Exclude(csClicked);
    const TPoint P{Message.XPos(), Message.YPos()};
    if (P.X >= 0 && P.Y >= 0 && P.X < ClientWidth() && P.Y < ClientHeight()) Click();
    if (!Alive) return;
  }
  DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonDown(TWMMouse& Message) {
  const TScopeLink Alive(this);
  DefaultHandler(Message);
  if (Alive) DoMouseDown(Message, mbRight, {});
}

void TControl::WMRButtonUp(TWMMouse& Message) {
  const TScopeLink Alive(this);
  DefaultHandler(Message);
  if (!Alive) return;
  DoMouseUp(Message, mbRight);
  if (!Alive) return;
  // A window's default procedure asks for the context menu; a graphic
  // control, whose parent passed the button on, asks itself.
  if (dynamic_cast<TWinControl*>(this)) return;
  const TPoint P = ClientToScreen({Message.XPos(), Message.YPos()});
  Perform(WM_CONTEXTMENU, 0, MAKELPARAM(P.X, P.Y));
}

void TControl::WMRButtonDblClk(TWMMouse& Message) {
  const TScopeLink Alive(this);
  DefaultHandler(Message);
  if (Alive) DoMouseDown(Message, mbRight, {ssDouble});
}

void TControl::WMMButtonDown(TWMMouse& Message) {
  const TScopeLink Alive(this);
  DefaultHandler(Message);
  if (Alive) DoMouseDown(Message, mbMiddle, {});
}

void TControl::WMMButtonUp(TWMMouse& Message) {
  const TScopeLink Alive(this);
  DefaultHandler(Message);
  if (Alive) DoMouseUp(Message, mbMiddle);
}

void TControl::WMMButtonDblClk(TWMMouse& Message) {
  const TScopeLink Alive(this);
  DefaultHandler(Message);
  if (Alive) DoMouseDown(Message, mbMiddle, {ssDouble});
}

[[gnu::hot]] void TControl::WMMouseMove(TWMMouse& Message) {
  const TScopeLink Alive(this);
  DefaultHandler(Message);
  if (!Alive || FControlStyle.Contains(csNoStdEvents)) return;
  MouseMove(KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
}

void TControl::WMCancelMode(TMessage&) {
  if (MouseCapture()) {
    SetMouseCapture(false);
    if (FControlState.Contains(csLButtonDown)) Perform(WM_LBUTTONUP, 0, MAKELPARAM(0x7FFF, 0x7FFF));
  } else {
    FControlState.Exclude(csLButtonDown);
  }
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (const auto& Handler = OnContextPopup()) Handler(this, MousePos, Handled);
}

void TControl::WMContextMenu(TWMContextMenu& Message) {
  if (Message.Result() != 0) return;
  TPoint Pos = Message.Pos();
  TPoint Local = Pos.X == -1 && Pos.Y == -1 ? TPoint{-1, -1} : ScreenToClient(Pos);
  bool Handled = false;
  const TScopeLink Alive(this);
  DoContextPopup(Local, Handled);
  if (!Alive) return;
  Message.SetResult(1);
  if (Handled) return;
  TPopupMenu* Menu = GetPopupMenu();
  if (Menu && Menu->AutoPopup()) {
    if (Pos.X == -1 && Pos.Y == -1) Pos = ClientToScreen({0, 0});
    Menu->SetPopupComponent(this);
    Menu->Popup(Pos.X, Pos.Y);
    return;
  }
  Message.SetResult(0);
  DefaultHandler(Message);
}

bool TControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  bool Handled = false;
  if (const auto& Handler = OnMouseWheel()) Handler(this, Shift, WheelDelta, MousePos, Handled);
  if (Handled) return true;
  return WheelDelta < 0 ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos);
}

bool TControl::DoMouseWheelDown(TShiftState, TPoint) {
  return false;
}

bool TControl::DoMouseWheelUp(TShiftState, TPoint) {
  return false;
}

void TControl::CMMouseWheel(TCMMouseWheel& Message) {
  const TShiftState Shift = KeysToShiftState(Message.Keys());
  Message.SetResult(DoMouseWheel(Shift, Message.WheelDelta(), Message.Pos()) ? 1 : 0);
}

void TControl::CMInnerMouse(TCMInnerMouse& Message) {
  const Integer X = Message.XPos(), Y = Message.YPos();
  if (Message.Msg() == CM_INNERMOUSEDOWN)
    MouseDown(Message.Button(), Message.Shift(), X, Y);
  else if (Message.Msg() == CM_INNERMOUSEUP)
    MouseUp(Message.Button(), Message.Shift(), X, Y);
  else
    MouseMove(Message.Shift(), X, Y);
}

void TControl::CMInnerDrag(TCMInnerDrag& Message) {
  TInnerDrag& Drag = Message.Drag();
  if (Message.Msg() == CM_INNERDRAGDROP)
    DragDrop(Drag.Source, Drag.Pos.X, Drag.Pos.Y);
  else
    DragOver(Drag.Source, Drag.Pos.X, Drag.Pos.Y, Drag.State, Drag.Accept);
}

// Entering and leaving share one body: the parent hears of it first, then
// the control fires its own event. A parent that leaves the notice to this
// body, as its class says and nothing sees its messages before, would only
// pass it up and do nothing for another control's crossing: the nearest one
// up the chain that may do more hears of it instead.
[[gnu::hot]] void TControl::CMMouseCrossing(TCMMouseEnter& Message) {
  const UINT Msg = Message.Msg();
  TControl* Crossed = Message.Control() ? Message.ControlAs<TControl>() : this;
  const TScopeLink Self(this); // the parent's handling may free the control
  TWinControl* Told = FParent;
  while (Told && Told->FLeavesPointer && Told->TakesMessagesAlone())
    Told = Told->FParent;
  if (Told) Told->Perform(TCMMouseEnter::Make(Msg, Crossed));
  if (!Self) return;
  if (Msg == CM_MOUSEENTER)
    DoMouseEnter(Crossed);
  else
    DoMouseLeave(Crossed);
}

[[gnu::hot]] void TControl::PerformCrossing(UINT Msg) {
  if (!FLeavesPointer || !static_cast<TWinControl*>(this)->TakesMessagesAlone()) {
    Perform(Msg, 0, 0);
    return;
  }
  TMessage Message{Msg, 0, 0, 0};
  TCMMouseEnter Crossing(Message);
  CMMouseCrossing(Crossing);
}

void TControl::DoMouseEnter(TControl* Control) {
  if (Control != this) return;
  if (const auto& Handler = OnMouseEnter()) Handler(this);
}

void TControl::DoMouseLeave(TControl* Control) {
  if (Control != this) return;
  if (const auto& Handler = OnMouseLeave()) Handler(this);
}

void TControl::CMEnabledChanged(TMessage&) {
  Invalidate();
}

void TControl::CMVisibleChanged(TMessage&) {
  InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque));
}

[[gnu::hot]] void TControl::CMColorChanged(TMessage&) {
  Invalidate();
}

void TControl::CMFontChanged(TMessage&) {
  Invalidate();
}

void TControl::CMParentColorChanged(TMessage&) {
  ParentColorChangedFromParent();
}

void TControl::CMParentFontChanged(TMessage&) {
  ParentFontChangedFromParent();
}

void TControl::CMParentCtl3DChanged(TMessage&) {
  if (FCold->FParentCtl3D && FParent && FCold->FCtl3D != FParent->FCold->FCtl3D) {
    FCold->FCtl3D = FParent->FCold->FCtl3D;
    Perform(CM_CTL3DCHANGED, 0, 0);
  }
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (FCold->FParentShowHint && FParent) FCold->FShowHint = FParent->FCold->FShowHint;
}

void TControl::CMSysColorChange(TMessage&) {
  Invalidate();
}

void TControl::CMHitTest(TCMHitTest& Message) {
  Message.SetResult(HitTest(Message.XPos(), Message.YPos()) ? 1 : 0);
}

void TControl::CMDesignHitTest(TCMDesignHitTest& Message) {
  Message.SetResult(0);
}

void TControl::CMHintShow(TCMHintShow& Message) {
  Message.SetResult(0);
}

// --- Drag ---------------------------------------------------------------------------

void TControl::BeginDrag(bool Immediate, Integer Threshold) {
  BeginDragOf(this, Immediate, Threshold);
}

void TControl::EndDrag(bool Drop) {
  if (Dragging()) FinishDrag(Drop);
}

bool TControl::Dragging() const {
  return CurrentDragControl() == this;
}

void TControl::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  Accept = false;
  if (const auto& Handler = OnDragOver()) {
    Accept = true;
    Handler(this, Source, X, Y, State, Accept);
  }
}

void TControl::DragDrop(TObject* Source, Integer X, Integer Y) {
  if (const auto& Handler = OnDragDrop()) Handler(this, Source, X, Y);
}

void TControl::DoStartDrag(TDragObject*& DragObject) {
  if (const auto& Handler = OnStartDrag()) Handler(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, Integer X, Integer Y) {
  if (const auto& Handler = OnEndDrag()) Handler(this, Target, X, Y);
}

// --- Capture ----------------------------------------------------------------------------

[[gnu::hot]] TControl* GetCaptureControl() {
  HWND Window = GetCapture();
  TWinControl* Holder = TWinControl::FindControl(Window);
  if (!Holder) return nullptr;
  if (CaptureControl && CaptureControl->Parent() == Holder) return CaptureControl;
  return Holder;
}

void SetCaptureControl(TControl* Control) {
  CaptureControl = nullptr;
  if (!Control) {
    ReleaseCapture();
    return;
  }
  if (auto* W = dynamic_cast<TWinControl*>(Control)) {
    SetCapture(W->Handle());
    return;
  }
  if (!Control->Parent()) return;
  SetCapture(Control->Parent()->Handle());
  CaptureControl = Control;
}

TCustomForm* GetParentForm(const TControl* Control) {
  const TControl* C = Control;
  while (C && C->Parent())
    C = C->Parent();
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(C));
}

[[gnu::hot]] TControl* FindDragTarget(TPoint Pos, bool AllowDisabled) {
  HWND Window = WindowFromPoint(Pos);
  TWinControl* Found = nullptr;
  while (Window && !(Found = TWinControl::FindControl(Window)))
    Window = GetParent(Window);
  // Asked for every pointer move: a window without children needs no search.
  if (!Found || Found->ControlCount() == 0) return Found;
  TControl* Child = Found->ControlAtPos(Found->ScreenToClient(Pos), AllowDisabled);
  return Child ? Child : Found;
}

// --- TWinControl -------------------------------------------------------------------------

GW_DEFINE_CLASS(TWinControl) {
  Class.Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder);
  Class.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false);
  Class.Property("BorderWidth", &TWinControl::BorderWidth, &TWinControl::SetBorderWidth).Default(0);
  Class.Property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered)
      .Default(false);
  Class.Property("ParentBackground", &TWinControl::ParentBackground,
                 &TWinControl::SetParentBackground);
  Class.Property("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter);
  Class.Property("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit);
  Class.Property("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown);
  Class.Property("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress);
  Class.Property("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp);

  Class.Message(WM_PAINT, &TWinControl::WMPaint);
  Class.Message(WM_ERASEBKGND, &TWinControl::WMEraseBkgnd);
  Class.Message(WM_WINDOWPOSCHANGED, &TWinControl::WMWindowPosChanged);
  Class.Message(WM_SIZE, &TWinControl::WMSize);
  Class.Message(WM_SETFOCUS, &TWinControl::WMSetFocus);
  Class.Message(WM_KILLFOCUS, &TWinControl::WMKillFocus);
  Class.Message(WM_KEYDOWN, &TWinControl::WMKeyDown);
  Class.Message(WM_SYSKEYDOWN, &TWinControl::WMSysKeyDown);
  Class.Message(WM_KEYUP, &TWinControl::WMKeyUp);
  Class.Message(WM_SYSKEYUP, &TWinControl::WMSysKeyUp);
  Class.Message(WM_CHAR, &TWinControl::WMChar);
  Class.Message(WM_SETCURSOR, &TWinControl::WMSetCursor);
  Class.Message(WM_MOUSEWHEEL, &TWinControl::WMMouseWheel);
  Class.Message(WM_COMMAND, &TWinControl::WMCommand);
  Class.Message(WM_NOTIFY, &TWinControl::WMNotify);
  Class.Message(WM_DRAWITEM, &TWinControl::WMDrawItem);
  Class.Message(WM_MEASUREITEM, &TWinControl::WMMeasureItem);
  Class.Message(WM_DELETEITEM, &TWinControl::WMOwnerItem);
  Class.Message(WM_COMPAREITEM, &TWinControl::WMOwnerItem);
  Class.Message(WM_HSCROLL, &TWinControl::WMScroll);
  Class.Message(WM_VSCROLL, &TWinControl::WMScroll);
  for (UINT Msg : {WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORBTN,
                   WM_CTLCOLORDLG, WM_CTLCOLORSCROLLBAR, WM_CTLCOLORSTATIC})
    Class.Message(Msg, &TWinControl::WMCtlColor);
  Class.Message(WM_VKEYTOITEM, &TWinControl::WMItemKey);
  Class.Message(WM_CHARTOITEM, &TWinControl::WMItemKey);
  Class.Message(WM_NCDESTROY, &TWinControl::WMNCDestroy);
  Class.Message(WM_SYSCOLORCHANGE, &TWinControl::WMSysColorChange);
  Class.Message(WM_SETTINGCHANGE, &TWinControl::WMSettingChange);
  Class.Message(CN_KEYDOWN, &TWinControl::CNKeyDown);
  Class.Message(CN_KEYUP, &TWinControl::CNKeyUp);
  Class.Message(CN_CHAR, &TWinControl::CNChar);
  Class.Message(CN_SYSKEYDOWN, &TWinControl::CNSysKeyDown);
  Class.Message(CN_SYSCHAR, &TWinControl::CNSysChar);
  Class.Message(CM_SHOWINGCHANGED, &TWinControl::CMShowingChanged);
  Class.Message(CM_VISIBLECHANGED, &TWinControl::CMVisibleChanged);
  Class.Message(CM_ENABLEDCHANGED, &TWinControl::CMEnabledChanged);
  Class.Message(CM_COLORCHANGED, &TWinControl::CMColorChanged);
  Class.Message(CM_FONTCHANGED, &TWinControl::CMFontChanged);
  Class.Message(CM_DIALOGKEY, &TWinControl::CMDialogKey);
  Class.Message(CM_DIALOGCHAR, &TWinControl::CMDialogChar);
  Class.Message(CM_ENTER, &TWinControl::CMEnter);
  Class.Message(CM_EXIT, &TWinControl::CMExit);
  Class.Message(CM_FOCUSCHANGED, &TWinControl::CMFocusChanged);
  Class.Message(CM_SYSCOLORCHANGE, &TWinControl::CMSysColorChange);
  Class.Message(CM_TEXTCHANGED, &TWinControl::CMTextChanged);
  Class.Message(CM_CURSORCHANGED, &TWinControl::CMCursorChanged);
  Class.Message(CM_BIDIMODECHANGED, &TWinControl::CMBiDiModeChanged);
  Class.Message(CM_WININICHANGE, &TWinControl::CMWinIniChange);
  for (UINT Msg : {CM_INNERKEYDOWN, CM_INNERKEYUP, CM_INNERKEYPRESS})
    Class.Message(Msg, &TWinControl::CMInnerKey);
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
  FWinCold->FObjectInstance = MakeObjectInstance(
      [this](HWND W, UINT M, WPARAM WP, LPARAM LP) { return MainWndProc(W, M, WP, LP); }, this,
      &FetchPaintAheadOf, &EraseDrawsNothing, &PaintStraight);
  FDefWndProc = DefWindowProc;
}

void TWinControl::FetchPaintAheadOf(const void* Control) {
  static_cast<const TWinControl*>(Control)->FetchPaintAhead();
}

bool TWinControl::EraseDrawsNothing(const void* Control) {
  // What the procedure would run through: its window procedure as made, no
  // filter before it, and WMEraseBkgnd (a list box's first), which answers
  // at once for a control whose paint fills its client.
  auto* C = static_cast<TWinControl*>(const_cast<void*>(Control));
  return C->FLeavesPainting && C->PaintsWholeClient() && C->TakesMessagesAlone();
}

bool TWinControl::PaintStraight(void* Control, UINT Message) {
  // What the procedure would run through: MainWndProc's guard, its window
  // procedure as made with no filter before it, and then the class's
  // WMPaint, or for the frame no handler and DefaultHandler's default
  // procedure.
  auto* C = static_cast<TWinControl*>(Control);
  if (!C->FLeavesPainting || !C->FHandle || !C->TakesMessagesAlone() ||
      (Message == WM_NCPAINT && C->FDefWndProc != DefWindowProc))
    return false;
  TMessage Paint = TWMPaint::Make(nullptr);
  const TScopeLink Alive(C);
  try {
    if (Message == WM_NCPAINT)
      DefWindowProc(C->FHandle, WM_NCPAINT, 1, 0);
    else {
      TWMPaint Record(Paint);
      C->WMPaint(Record);
    }
  } catch (...) {
    if (!Application) throw;
    Application->HandleException(Alive ? C : nullptr);
  }
  return true;
}

TWinControl::~TWinControl() {
  BeginDestruction();
  // One destroyed from inside its own procedure lives until the call returns.
  FreeObjectInstance(FWinCold->FObjectInstance);
}

void TWinControl::BeforeDestruction() {
  if (auto* Form = ParentForm(); Form && Form != this) Form->DefocusControl(this, true);
  if (Screen && Screen->ActiveControl() == this) Screen->SetActiveControl(nullptr);
  // Children go with their parent, whoever owns them.
  while (!FControls.empty()) {
    TControl* Child = FControls.back();
    RemoveControl(Child);
    delete Child;
  }
  if (FHandle) DestroyWindowHandle();
  TControl::BeforeDestruction();
}

[[gnu::hot]] TWinControl* TWinControl::FindControl(HWND Window) {
  if (!Window) return nullptr;
  TWinControl* const* Found = WindowControls.Find(Window);
  return Found ? *Found : nullptr;
}

[[gnu::hot]] LRESULT TWinControl::MainWndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // The window's first message binds it, out of line: every other message
  // passes by.
  if (!FHandle) [[unlikely]]
    [this, Window] [[gnu::noinline]] () {
      FHandle = Window;
      WindowControls[Window] = this;
      SetWindowLongPtr(Window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FWinCold->FObjectInstance));
    }();
  TMessage Message{Msg, WParam, LParam, 0};
  const TScopeLink Alive(this);
  try {
    FWindowProc(Message);
  } catch (...) {
    if (!Application) throw;
    Application->HandleException(Alive ? this : nullptr);
  }
  return Message.Result;
}

[[gnu::hot]] void TWinControl::WndProc(TMessage& Message) {
  // A message none of the steps below is for, with no filter, goes straight
  // on; the steps are out of line, so that it saves nothing for them.
  const UINT Sent = Message.Msg;
  const bool Pointer = Sent >= WM_MOUSEFIRST && Sent <= WM_MOUSELAST && Sent != WM_MOUSEWHEEL &&
                       Sent != WM_MOUSEHWHEEL;
  if (Sent != WM_SETFOCUS && Sent != WM_MOUSELEAVE && !Pointer && !MessageFilter())
    return TControl::WndProc(Message);
  [this, &Message] [[gnu::hot]] [[gnu::noinline]] () {
    // The container's offer and the focus taken: rare, and apart from the
    // pointer's steps, which then lie in a few lines of code.
    if (MessageFilter() || Message.Msg == WM_SETFOCUS) [[unlikely]]
      if (![this, &Message] [[gnu::cold]] [[gnu::noinline]] () {
            if (TWinControl* Filter = MessageFilter()) {
              TWeakRef<TObject> Self(this);
              if (Filter->FilterInnerMessage(this, Message) || !Self) return false;
            }
            if (Message.Msg != WM_SETFOCUS) return true;
            auto* Form = ParentForm();
            return !Form || Form->SetFocusedControl(this);
          }())
        return;
    const UINT Msg = Message.Msg;
    if (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST && Msg != WM_MOUSEWHEEL &&
        Msg != WM_MOUSEHWHEEL) {
      if (Msg == WM_MOUSEMOVE && FHandle) {
        TRACKMOUSEEVENT Track;
        Track.dwFlags = TME_LEAVE;
        Track.hwndTrack = FHandle;
        TrackMouseEvent(&Track);
      }
      if (IsControlMouseMsg(Message)) return;
    } else if (Msg == WM_MOUSELEAVE && Application) {
      const TScopeLink Self(this);
      Application->UpdateMouseControl();
      if (!Self) return;
    }
    TControl::WndProc(Message);
  }();
}

bool TWinControl::FilterInnerMessage(TWinControl*, TMessage&) {
  return false;
}

[[gnu::hot]] bool TWinControl::IsControlMouseMsg(TMessage& Message) {
  // Without child controls none can be under the pointer or hold its capture.
  if (FControls.empty()) return false;
  TControl* Target = nullptr;
  TControl* Captured = GetCaptureControl();
  if (Captured && Captured != this) {
    if (Captured->Parent() == this) Target = Captured;
  } else if (!Captured) {
    Target = ControlAtPos(MessagePoint(Message), false);
  }
  if (!Target) return false; // mostly: the pointer is over this control itself
  return [&Message, Target] [[gnu::noinline]] () {
    if (dynamic_cast<TWinControl*>(Target)) return false;
    const TPoint P = MessagePoint(Message);
    Message.Result = Target->Perform(Message.Msg, Message.WParam,
                                     MAKELPARAM(P.X - Target->Left(), P.Y - Target->Top()));
    return true;
  }();
}

[[gnu::hot]] void TWinControl::DefaultHandler(TMessage& Message) {
  if (FHandle) {
    Message.Result =
        CallWindowProc(FDefWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  TControl::DefaultHandler(Message);
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  if (FParent) FParent->HandleNeeded();
  CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = FText;
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (FControlStyle.Contains(csAcceptsControls)) Params.Style |= WS_CLIPCHILDREN;
  if (!FEnabled) Params.Style |= WS_DISABLED;
  if (FWinCold->FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = FLeft, Params.Y = FTop, Params.Width = FWidth, Params.Height = FHeight;
  Params.WndParent = FParent ? FParent->FHandle : FWinCold->FParentWindow;
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  Params.WindowClass.lpfnWndProc = DefWindowProc;
  Params.WindowClass.hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
  Params.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& Params, LPCSTR ClassName) {
  WNDCLASS Class;
  if (!GetClassInfo(nullptr, ClassName, &Class))
    throw EInvalidOperation(&SWindowClassNotRegistered, {ClassName});
  Class.lpszClassName = nullptr;
  Params.WindowClass = Class;
}

void TWinControl::CreateWnd() {
  TCreateParams Params;
  CreateParams(Params);
  if ((Params.Style & WS_CHILD) && !Params.WndParent)
    throw EInvalidOperation(&SParentRequired, {Name()});
  FDefWndProc = Params.WindowClass.lpfnWndProc ? Params.WindowClass.lpfnWndProc : DefWindowProc;
  WNDCLASS Existing;
  if (!GetClassInfo(nullptr, Params.WinClassName.c_str(), &Existing)) {
    WNDCLASS Class = Params.WindowClass;
    Class.lpfnWndProc = InitWndProc;
    Class.lpszClassName = Params.WinClassName.c_str();
    if (!RegisterClass(&Class)) throw EInvalidOperation(&SWindowClassError);
  }
  CreationControl = this;
  TryFinally([&] { CreateWindowHandle(Params); }, [&] { CreationControl = nullptr; });
  if (!FHandle) throw EInvalidOperation(&SWindowCreate);
  SetWindowPaintsWhole(FHandle, PaintsWholeClient());
  FLeavesPainting = ClassLeavesPaintingToDefault();
  FLeavesPointer = ClassLeavesPointerToDefault();
  if (FLeavesPointer) SetWindowDefaultAnswers(FHandle, &PointerAnsweredByDefault);
}

bool TWinControl::PointerAnsweredByDefault(HWND Window, UINT Message, WPARAM WParam) {
  // What the procedure would run through: its window procedure as made, no
  // filter before it, TWinControl's WMSetCursor and the default procedure.
  TWinControl* C = FindControl(Window);
  if (!C || C->FDefWndProc != DefWindowProc || !C->TakesMessagesAlone()) return false;
  // A hit test and a child's cursor go straight on to the default; the
  // control's own cursor there unless it, the screen or a graphic child
  // under the pointer has one to show.
  TMessage Asked{Message, WParam, 0, 0};
  if (Message != WM_SETCURSOR || TWMSetCursor(Asked).CursorWnd() != Window) return true;
  return (!Screen || Screen->Cursor() == crDefault) && C->Cursor() == crDefault &&
         (C->GraphicChildren().empty() || !C->FWinCold->FGraphicCursors);
}

bool TWinControl::PaintsWholeClient() const {
  return FControlStyle.Contains(csOpaque);
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  HWND Window = CreateWindowEx(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(),
                               Params.Style, Params.X, Params.Y, Params.Width, Params.Height,
                               Params.WndParent, nullptr, nullptr, Params.Param);
  if (!Window) FHandle = nullptr;
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  CreateWnd();
  SetZOrderWindow(true);
  UpdateBounds();
}

void TWinControl::SetZOrderWindow(bool) {
  if (!FHandle || !FParent) return;
  // Keep the windows' order that of the children list: behind the next
  // windowed sibling above us.
  auto& List = FParent->FControls;
  auto It = std::find(List.begin(), List.end(), this);
  HWND Above = HWND_TOP;
  for (++It; It != List.end(); ++It)
    if (auto* W = dynamic_cast<TWinControl*>(*It); W && W->FHandle) {
      Above = W->FHandle;
      break;
    }
  if (Above == HWND_TOP)
    SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  else
    SetWindowPos(FHandle, Above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // SetWindowPos puts us behind Above, which is what the list says.
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  for (TControl* C : FControls)
    if (auto* W = dynamic_cast<TWinControl*>(C)) W->DestroyHandle();
  FControlState.Include(csDestroyingHandle);
  DestroyWnd();
  FControlState.Exclude(csDestroyingHandle);
  FShowing = false;
}

void TWinControl::DestroyWnd() {
  DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
  if (!FHandle) return;
  HWND Window = FHandle;
  DestroyWindow(Window);
  WindowControls.Erase(Window);
  FHandle = nullptr;
}

void TWinControl::WMNCDestroy(TMessage& Message) {
  DefaultHandler(Message);
  WindowControls.Erase(FHandle);
  FHandle = nullptr;
  FShowing = false;
}

void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  const bool WasFocused = Focused();
  DestroyHandle();
  UpdateControlState();
  if (WasFocused && FHandle) ::SetFocus(FHandle);
}

void TWinControl::SetParentWindow(HWND Value) {
  if (FParent || FWinCold->FParentWindow == Value) return;
  if (FHandle) DestroyHandle();
  FWinCold->FParentWindow = Value;
  UpdateControlState();
}

bool TWinControl::ShouldBeShowing() const {
  if (!FVisible || ComponentState().Contains(csDestroying)) return false;
  return FParent || FWinCold->FParentWindow != nullptr || IsTopLevel();
}

void TWinControl::UpdateControlState() {
  const TWinControl* Root = this;
  while (Root->FParent) {
    Root = Root->FParent;
    if (!Root->FShowing) return;
  }
  if (Root->FWinCold->FParentWindow || Root->IsTopLevel()) UpdateShowing();
}

void TWinControl::UpdateShowing() {
  // Children become visible windows before their parent shows, so that they
  // appear together.
  const bool Now = ShouldBeShowing();
  if (Now) {
    if (!FHandle) CreateHandle();
    TWeakRef<TObject> Self(this);
    for (size_t I = 0; I < FControls.size(); ++I) {
      if (auto* W = dynamic_cast<TWinControl*>(FControls[I])) W->UpdateShowing();
      if (!Self) return;
    }
  }
  if (FHandle && Now != FShowing) {
    FShowing = Now;
    Perform(CM_SHOWINGCHANGED, 0, 0);
  }
}

void TWinControl::CMShowingChanged(TMessage&) {
  if (!FHandle) return;
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                   (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::UpdateBounds() {
  if (!FHandle) return;
  RECT R;
  GetWindowRect(FHandle, &R);
  if (GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD) {
    HWND ParentWindow = GetParent(FHandle);
    POINT P[2] = {{R.Left, R.Top}, {R.Right, R.Bottom}};
    MapWindowPoints(nullptr, ParentWindow, P, 2);
    R = {P[0].X, P[0].Y, P[1].X, P[1].Y};
  }
  const bool Resized = R.Width() != FWidth || R.Height() != FHeight;
  if (R.Left == FLeft && R.Top == FTop && !Resized) return;
  PlaceAt(R.Left, R.Top, R.Width(), R.Height());
  UpdateAnchorRules();
  BoundsChanged(Resized);
}

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  FCold->FConstraints->Apply(AWidth, AHeight);
  if ((AWidth != FWidth || AHeight != FHeight) && !CanResize(AWidth, AHeight)) {
    AWidth = FWidth;
    AHeight = FHeight;
  }
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  if (FHandle) {
    SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    return; // WM_WINDOWPOSCHANGED brings the new bounds in
  }
  const bool Resized = AWidth != FWidth || AHeight != FHeight;
  PlaceAt(ALeft, ATop, AWidth, AHeight);
  UpdateAnchorRules();
  BoundsChanged(Resized);
}

void TWinControl::BoundsChanged(bool Resized) {
  // Each step runs handlers that may free this control.
  TWeakRef<TObject> Self(this);
  if (Resized) {
    Realign();
    if (Self && !ComponentState().Contains(csLoading)) Resize();
  }
  if (Self) RequestAlign();
}

void TWinControl::WMWindowPosChanged(TWMWindowPosMsg& Message) {
  TWeakRef<TObject> Alive(this);
  DefaultHandler(Message);
  if (Alive) UpdateBounds();
}

void TWinControl::WMSize(TMessage& Message) {
  DefaultHandler(Message);
}

[[gnu::hot]] TRect TWinControl::ClientRect() const {
  if (FHandle) {
    RECT R;
    GetClientRect(FHandle, &R);
    return R;
  }
  TCreateParams Params;
  const_cast<TWinControl*>(this)->CreateParams(Params);
  RECT Frame{0, 0, 0, 0};
  AdjustWindowRectEx(&Frame, Params.Style, false, Params.ExStyle);
  return {0, 0, std::max(0, FWidth - Frame.Width()), std::max(0, FHeight - Frame.Height())};
}

TPoint TWinControl::ClientOrigin() const {
  if (FHandle) {
    POINT P{0, 0};
    ::ClientToScreen(FHandle, &P);
    return P;
  }
  return TControl::ClientOrigin();
}

[[gnu::hot]] void TWinControl::Invalidate() {
  if (FHandle) InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

// --- Children and alignment ------------------------------------------------------------

bool TWinControl::ContainsControl(const TControl* Control) const {
  for (const TControl* C = Control; C; C = C->Parent())
    if (C == this) return true;
  return false;
}

void TWinControl::InsertControl(TControl* Control) {
  Control->FParent = this;
  FControls.push_back(Control);
  ForgetControlPlaces();
  auto* W = dynamic_cast<TWinControl*>(Control);
  if (W) FWinCold->FTabList.push_back(W);
  if (Control->FCold->FParentColor) Control->Perform(CM_PARENTCOLORCHANGED, 0, 0);
  if (Control->FCold->FParentFont) Control->Perform(CM_PARENTFONTCHANGED, 0, 0);
  if (Control->FCold->FParentShowHint) Control->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  if (Control->FCold->FParentCtl3D) Control->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
  if (Control->FCold->FParentBiDiMode) Control->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
  if (W)
    W->UpdateControlState();
  else
    Control->Invalidate();
  Perform(TCMControlChange::Make(Control, true));
  Realign();
}

void TWinControl::RemoveControl(TControl* Control) {
  auto It = std::find(FControls.begin(), FControls.end(), Control);
  if (It == FControls.end()) return;
  Perform(TCMControlChange::Make(Control, false));
  if (auto* W = dynamic_cast<TWinControl*>(Control)) {
    // Its handlers may free this window or the child; either takes the
    // child out on its way.
    const TWeakRef<TWinControl> Self(this), Child(W);
    if (auto* Form = ParentForm()) Form->DefocusControl(W, true);
    if (!Self || !Child) return;
    W->DestroyHandle();
    std::erase(FWinCold->FTabList, W);
  } else {
    Control->InvalidateControl(Control->FVisible, false);
  }
  if (CaptureControl == Control) SetCaptureControl(nullptr);
  std::erase(FControls, Control);
  ForgetControlPlaces();
  Control->FParent = nullptr;
  Realign();
}

namespace {

// The controls of a children list whose bounds hold Pos, front (the list's
// end) first, through the list's index when it has one (which holds their
// bounds: no nearby control is read). Taken before any is asked: a hit test
// may change the list.
TSmallVector<TControl*, 8> ControlsHolding(const std::vector<TControl*>& Controls,
                                           const TRectIndex* Index, TPoint Pos) {
  TSmallVector<TControl*, 8> Found;
  if (Index) {
    Index->ForEachHolding(Pos, [&](std::uint32_t I) { Found.push_back(Controls[I]); });
    std::reverse(Found.begin(), Found.end());
  } else {
    for (auto It = Controls.rbegin(); It != Controls.rend(); ++It)
      if (RectHolds((*It)->BoundsRect(), Pos)) Found.push_back(*It);
  }
  return Found;
}

} // namespace

[[gnu::hot]] TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled,
                                                 bool AllowWinControls) const {
  if (FControls.empty()) return nullptr; // most windows under the pointer
  const TRectIndex* Index = ControlIndex();
  // Without an index, a search for graphic controls walks only those; mostly
  // none holds the point, which needs no list of the holders to tell.
  const bool GraphicOnly = !AllowWinControls && !Index;
  if (GraphicOnly &&
      std::none_of(GraphicChildren().begin(), GraphicChildren().end(),
                   [Pos](const TControl* C) { return RectHolds(C->BoundsRect(), Pos); }))
    return nullptr;
  for (TControl* C : ControlsHolding(GraphicOnly ? GraphicChildren() : FControls, Index, Pos)) {
    if (!C->FVisible || (!C->FEnabled && !AllowDisabled)) continue;
    // Asked last: the type test costs more than the others together.
    if (!AllowWinControls && !GraphicOnly && dynamic_cast<TWinControl*>(C)) continue;
    const TRect R = C->BoundsRect();
    if (C->Perform(CM_HITTEST, 0, MAKELPARAM(Pos.X - R.Left, Pos.Y - R.Top)) != 0) return C;
  }
  return nullptr;
}

[[gnu::hot]] const TRectIndex* TWinControl::ControlIndex() const {
  if (FControls.size() < TRectIndex::WorthFrom) return nullptr;
  // Made anew only after a change of the children, out of line.
  if (FWinCold->FControlIndexStale) [[unlikely]]
    [this] [[gnu::noinline]] () {
      std::vector<TRect> Bounds;
      Bounds.reserve(FControls.size());
      for (const TControl* C : FControls)
        Bounds.push_back(C->BoundsRect());
      if (!FWinCold->FControlIndex) FWinCold->FControlIndex = std::make_unique<TRectIndex>();
      FWinCold->FControlIndex->Build(Bounds);
      FWinCold->FControlIndexStale = false;
    }();
  return FWinCold->FControlIndex->Usable() ? FWinCold->FControlIndex.get() : nullptr;
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TControl* C : FControls)
    if (C->Owner() == Root) Proc(C);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  Realign();
}

void TWinControl::EnableAlign() {
  if (FWinCold->FAlignLevel > 0 && --FWinCold->FAlignLevel == 0) Realign();
}

void TWinControl::Realign() {
  if (FWinCold->FAlignLevel > 0 || FWinCold->FAligning || ComponentState().Contains(csLoading) ||
      ComponentState().Contains(csDestroying))
    return;
  TRect R = ClientRect();
  AdjustClientRect(R);
  AlignControls(nullptr, R);
}

void TWinControl::AdjustClientRect(TRect& Rect) {
  Rect.Left += FBorderWidth, Rect.Top += FBorderWidth;
  Rect.Right -= FBorderWidth, Rect.Bottom -= FBorderWidth;
}

void TWinControl::AlignControls(TControl*, TRect& Rect) {
  TWeakRef<TObject> Self(this);
  FWinCold->FAligning = true;
  TryFinally([&] { DoAlign(Rect); },
             [&] {
               if (Self) FWinCold->FAligning = false;
             });
  if (!Self) return;
  if (FCold->FAutoSize) AdjustSize();
}

void TWinControl::DoAlign(TRect Rect) {
  auto Order = [](TControl* C, TAlign A) {
    switch (A) {
    case alBottom:
      return -(C->FTop + C->FHeight);
    case alLeft:
      return C->FLeft;
    case alRight:
      return -(C->FLeft + C->FWidth);
    default:
      return C->FTop;
    }
  };
  TWeakRef<TObject> Self(this);
  auto StillChild = [&](TControl* C) {
    return std::find(FControls.begin(), FControls.end(), C) != FControls.end();
  };
  for (TAlign A : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> List;
    for (TControl* C : FControls)
      if (C->FCold->FAlign == A && C->FVisible) List.push_back(C);
    std::stable_sort(List.begin(), List.end(),
                     [&](TControl* X, TControl* Y) { return Order(X, A) < Order(Y, A); });
    for (TControl* C : List) {
      if (!StillChild(C)) continue;
      AlignOne(C, A, Rect);
      if (!Self) return;
    }
  }
  const std::vector<TControl*> Anchored = FControls;
  for (TControl* C : Anchored) {
    if (!StillChild(C)) continue;
    if (C->FCold->FAlign == alNone && C->FCold->FAnchors != TAnchors{akLeft, akTop})
      ApplyAnchors(C);
    if (!Self) return;
  }
}

void TWinControl::AlignOne(TControl* C, TAlign A, TRect& Rect) {
  Integer L = C->FLeft, T = C->FTop, W = C->FWidth, H = C->FHeight;
  switch (A) {
  case alTop:
    L = Rect.Left, T = Rect.Top, W = Rect.Width();
    break;
  case alBottom:
    L = Rect.Left, T = Rect.Bottom - H, W = Rect.Width();
    break;
  case alLeft:
    L = Rect.Left, T = Rect.Top, H = Rect.Height();
    break;
  case alRight:
    L = Rect.Right - W, T = Rect.Top, H = Rect.Height();
    break;
  case alClient:
    L = Rect.Left, T = Rect.Top, W = Rect.Width(), H = Rect.Height();
    break;
  default:
    return;
  }
  TWeakRef<TObject> Alive(C);
  C->SetBounds(L, T, std::max(W, 0), std::max(H, 0));
  if (!Alive) return;
  switch (A) {
  case alTop:
    Rect.Top += C->FHeight;
    break;
  case alBottom:
    Rect.Bottom -= C->FHeight;
    break;
  case alLeft:
    Rect.Left += C->FWidth;
    break;
  case alRight:
    Rect.Right -= C->FWidth;
    break;
  default:
    break;
  }
}

void TWinControl::ApplyAnchors(TControl* C) {
  const TRect R = ClientRect();
  const TSize Old = C->FCold->FAnchorParentSize;
  if (Old.cx == 0 && Old.cy == 0) {
    C->UpdateAnchorRules();
    return;
  }
  Integer L = C->FLeft, T = C->FTop, W = C->FWidth, H = C->FHeight;
  const TAnchors A = C->FCold->FAnchors;
  if (A.Contains(akRight)) {
    if (A.Contains(akLeft))
      W = R.Width() - L - C->FCold->FAnchorRight;
    else
      L = R.Width() - C->FCold->FAnchorRight - W;
  } else if (!A.Contains(akLeft) && Old.cx > 0) {
    L = MulDiv(L + W / 2, R.Width(), Old.cx) - W / 2;
  }
  if (A.Contains(akBottom)) {
    if (A.Contains(akTop))
      H = R.Height() - T - C->FCold->FAnchorBottom;
    else
      T = R.Height() - C->FCold->FAnchorBottom - H;
  } else if (!A.Contains(akTop) && Old.cy > 0) {
    T = MulDiv(T + H / 2, R.Height(), Old.cy) - H / 2;
  }
  C->SetBounds(L, T, std::max(W, 0), std::max(H, 0));
  C->FCold->FAnchorParentSize = {R.Width(), R.Height()};
}

bool TWinControl::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  Integer Right = 0, Bottom = 0;
  bool Any = false;
  for (TControl* C : FControls)
    if (C->FVisible && C->FCold->FAlign == alNone) {
      Right = std::max(Right, C->FLeft + C->FWidth);
      Bottom = std::max(Bottom, C->FTop + C->FHeight);
      Any = true;
    }
  if (!Any) return false;
  const TRect Client = ClientRect();
  NewWidth = Right + (FWidth - Client.Width()) + FBorderWidth;
  NewHeight = Bottom + (FHeight - Client.Height()) + FBorderWidth;
  return true;
}

void TWinControl::AdjustSize() {
  if (FWinCold->FAligning) return;
  TControl::AdjustSize();
}

void TWinControl::SetBorderWidth(Integer Value) {
  if (FBorderWidth == Value) return;
  FBorderWidth = std::max(Value, 0);
  Realign();
  Invalidate();
}

void TWinControl::SetParentBackground(bool Value) {
  if (Value)
    FControlStyle.Include(csParentBackground);
  else
    FControlStyle.Exclude(csParentBackground);
  Invalidate();
}

void TWinControl::Broadcast(TMessage& Message) {
  for (size_t I = 0; I < FControls.size(); ++I) {
    FControls[I]->FWindowProc(Message);
    if (Message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (FControls.empty()) return; // most controls: no walk to set up
  TMessage Message{Msg, WParam, LParam, 0};
  ForEachListed(FControls, [&](TControl* C) { C->FWindowProc(Message); });
}

void TWinControl::CMFocusChanged(TCMFocusChanged& Message) {
  TWeakRef<TObject> Self(this);
  ForEachListed(FControls, [&](TControl* C) {
    C->Perform(TCMFocusChanged::Make(Message.Sender()));
    return bool(Self);
  });
}

void TWinControl::ChangeScale(Integer M, Integer D) {
  DisableAlign();
  TryFinally(
      [&] {
        for (TControl* C : std::vector<TControl*>(FControls))
          C->ChangeScale(M, D);
        TControl::ChangeScale(M, D);
      },
      [&] { EnableAlign(); });
}

// --- Painting -----------------------------------------------------------------------------

[[gnu::hot]] void TWinControl::WMPaint(TWMPaint& Message) {
  PaintHandler(Message);
}

void TWinControl::PaintHandler(TWMPaint& Message) {
  HDC DC = Message.DC();
  // A paint into a given DC and a buffered one are the rare ways: laid out
  // after the common one, which keeps its code together.
  if (DC) [[unlikely]] {
    PaintWindow(DC);
    // Most windowed controls hold no children: no walk for them.
    if (!FControls.empty()) PaintControls(DC, nullptr);
    return;
  }
  PAINTSTRUCT Paint;
  DC = BeginPaint(FHandle, &Paint);
  const TScopeLink Alive(this);
  TryFinally(
      [&] {
        if (FDoubleBuffered) [[unlikely]]
          PaintBuffered(DC);
        else {
          PaintWindow(DC);
          if (Alive && !FControls.empty()) PaintControls(DC, nullptr);
        }
      },
      [&] {
        if (Alive) EndPaint(FHandle, &Paint);
      });
}

void TWinControl::PaintBuffered(HDC DC) {
  // Everything goes to a bitmap first and reaches the window in one copy.
  const TRect R = ClientRect();
  HDC Memory = CreateCompatibleDC(DC);
  HBITMAP Bitmap = CreateCompatibleBitmap(DC, std::max(R.Width(), 1), std::max(R.Height(), 1));
  HGDIOBJ Old = SelectObject(Memory, Bitmap);
  const TScopeLink Alive(this);
  auto Release = [&] {
    SelectObject(Memory, Old);
    DeleteObject(Bitmap);
    DeleteDC(Memory);
  };
  TryFinally(
      [&] {
        // The erase that BeginPaint skipped, marked as the buffer's own.
        Perform(TWMEraseBkgnd::Make(Memory, true));
        if (Alive) PaintWindow(Memory);
        if (Alive) PaintControls(Memory, nullptr);
        if (Alive) BitBlt(DC, 0, 0, R.Width(), R.Height(), Memory, 0, 0, SRCCOPY);
      },
      [&] { Release(); });
}

// Out of line: a subclass mostly paints itself, and a body seen where the
// paint is called would be guessed at and laid out in the middle of its code.
[[gnu::noinline]] void TWinControl::PaintWindow(HDC DC) {
  TMessage Message = TWMPaint::Make(DC);
  DefaultHandler(Message);
}

const std::vector<TControl*>& TWinControl::GraphicChildren() const {
  // Asked on every pointer move, made anew only after a change of the
  // children: the making is out of line, so that the askers stay short.
  if (FWinCold->FGraphicChildrenStale) [[unlikely]]
    [this] [[gnu::noinline]] () {
      // The class chain, not dynamic_cast: a form lists hundreds of children.
      const TClass Windowed = TWinControl::StaticClass();
      FWinCold->FGraphicChildren.clear();
      FWinCold->FGraphicCursors = false;
      for (TControl* C : FControls)
        if (!C->InheritsFrom(Windowed)) {
          FWinCold->FGraphicChildren.push_back(C);
          FWinCold->FGraphicCursors = FWinCold->FGraphicCursors || C->Cursor() != crDefault;
        }
      FWinCold->FGraphicChildrenStale = false;
    }();
  return FWinCold->FGraphicChildren;
}

namespace {

// What a graphic control's paint reads of its object lies in its first lines
// (its fields and the canvas with its font and brush).
constexpr std::size_t GraphicControlBytesAhead = 16 * 64;

} // namespace

void TWinControl::PaintControls(HDC DC, TControl* First) {
  const std::vector<TControl*>& Children = GraphicChildren();
  auto It = Children.begin();
  if (First) {
    // From First's place on: a windowed First starts at the next graphic child.
    const auto At = std::find(FControls.begin(), FControls.end(), First);
    It = std::find_first_of(It, Children.end(), At, FControls.end());
  }
  for (; It != Children.end(); ++It) {
    TControl* C = *It;
    // The screen's pixels have pushed the next child out of the caches since
    // the last paint: its lines are asked for while this one paints.
    if (It + 1 != Children.end()) FetchObjectAhead(It[1], GraphicControlBytesAhead);
    if (!C->FVisible) continue;
    RECT R = C->BoundsRect();
    if (!RectVisible(DC, &R)) continue;
    const Integer Saved = SaveDC(DC);
    POINT Origin;
    GetViewportOrgEx(DC, &Origin);
    IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
    SetViewportOrgEx(DC, Origin.X + C->FLeft, Origin.Y + C->FTop, nullptr);
    C->Perform(TWMPaint::Make(DC));
    RestoreDC(DC, Saved);
  }
}

void TWinControl::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  HDC DC = Message.DC();
  if (FControlStyle.Contains(csOpaque) || !DC || (FDoubleBuffered && !Message.IntoBuffer())) {
    Message.SetResult(1);
    return;
  }
  RECT R = ClientRect();
  // A control on its parent's background shows the parent's colour.
  const TColor Back = ParentBackground() && FParent ? FParent->FColor : FColor;
  // The DC's own brush colour: no brush object made and freed per erase.
  const COLORREF Old = SetDCBrushColor(DC, ColorToRGB(Back));
  FillRect(DC, &R, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetDCBrushColor(DC, Old);
  Message.SetResult(1);
}

// --- Focus ----------------------------------------------------------------------------------

bool TWinControl::CanFocus() const {
  TCustomForm* Form = GetParentForm(this);
  if (!Form) return FVisible && FEnabled;
  // The form's own state is left out: a control of a form not shown yet can
  // still be made its active control.
  for (const TControl* C = this; C && C != Form; C = C->Parent())
    if (!C->FVisible || !C->FEnabled) return false;
  return true;
}

bool TWinControl::Focused() const {
  return FHandle && GetFocus() == FHandle;
}

void TWinControl::SetFocus() {
  if (TCustomForm* Form = ParentForm())
    Form->FocusControl(this);
  else if (FWinCold->FParentWindow)
    ::SetFocus(Handle());
  else
    throw EInvalidOperation(&SCannotFocus);
}

void TWinControl::WMSetFocus(TWMSetFocus& Message) {
  DefaultHandler(Message);
}

void TWinControl::WMKillFocus(TWMKillFocus& Message) {
  DefaultHandler(Message);
}

TTabOrder TWinControl::TabOrder() const {
  if (!FParent) return -1;
  auto& List = FParent->FWinCold->FTabList;
  auto It = std::find(List.begin(), List.end(), this);
  return It == List.end() ? -1 : TTabOrder(It - List.begin());
}

void TWinControl::SetTabOrder(TTabOrder Value) {
  if (!FParent) return;
  auto& List = FParent->FWinCold->FTabList;
  auto It = std::find(List.begin(), List.end(), this);
  if (It == List.end()) return;
  List.erase(It);
  const Integer Count = Integer(List.size());
  if (Value < 0 || Value > Count) Value = Count;
  List.insert(List.begin() + Value, this);
}

void TWinControl::SetTabStop(bool Value) {
  if (FWinCold->FTabStop == Value) return;
  FWinCold->FTabStop = Value;
  if (FHandle) {
    LONG Style = GetWindowLong(FHandle, GWL_STYLE);
    SetWindowLong(FHandle, GWL_STYLE,
                  Value ? (Style | LONG(WS_TABSTOP)) : (Style & ~LONG(WS_TABSTOP)));
  }
  Perform(CM_TABSTOPCHANGED, 0, 0);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TWinControl* C : FWinCold->FTabList) {
    List.push_back(C);
    C->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop, bool CheckParent) const {
  std::vector<TWinControl*> List;
  GetTabOrderList(List);
  if (List.empty()) return nullptr;
  const Integer Count = Integer(List.size());
  Integer Start = Integer(std::find(List.begin(), List.end(), CurControl) - List.begin());
  if (Start == Count) Start = GoForward ? Count - 1 : 0;
  Integer I = Start;
  for (Integer Step = 0; Step < Count; ++Step) {
    I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
    TWinControl* C = List[size_t(I)];
    if (C == CurControl) break;
    if (C->CanFocus() && (!CheckTabStop || C->FWinCold->FTabStop) &&
        (!CheckParent || C->FParent == this))
      return C;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  if (TWinControl* C = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
    C->SetFocus();
}

// The first control within this one (the form only decides that there is
// somewhere to focus).
void TWinControl::SelectFirst() {
  if (!ParentForm()) return;
  TWinControl* C = FindNextControl(nullptr, true, true, false);
  if (!C) C = FindNextControl(nullptr, true, false, false);
  if (C) C->SetFocus();
}

void TWinControl::DoEnter() {
  if (const auto& Handler = OnEnter()) Handler(this);
}

void TWinControl::DoExit() {
  if (const auto& Handler = OnExit()) Handler(this);
}

void TWinControl::CMEnter(TMessage&) {
  DoEnter();
}

void TWinControl::CMExit(TMessage&) {
  DoExit();
}

// Taking the focus away fires the focused control's OnExit, which may free
// this control.
void TWinControl::CMVisibleChanged(TMessage& Message) {
  TWeakRef<TObject> Alive(this);
  if (!FVisible)
    if (auto* Form = ParentForm(); Form && Form != this) Form->DefocusControl(this, false);
  if (!Alive) return;
  DispatchInherited(StaticClass(), Message);
  if (Alive) UpdateControlState();
}

void TWinControl::CMEnabledChanged(TMessage& Message) {
  TWeakRef<TObject> Alive(this);
  if (!FEnabled)
    if (auto* Form = ParentForm(); Form && Form != this) Form->DefocusControl(this, false);
  if (!Alive) return;
  if (FHandle) EnableWindow(FHandle, FEnabled);
  DispatchInherited(StaticClass(), Message);
}

[[gnu::hot]] void TWinControl::CMColorChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMSysColorChange(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  NotifyControls(CM_SYSCOLORCHANGE);
}

void TWinControl::CMTextChanged(TMessage&) {
  if (FHandle) SetWindowText(FHandle, FText.c_str());
}

void TWinControl::SetTextBuf(const String& Value) {
  FText = Value;
}

void TWinControl::CMCursorChanged(TMessage&) {
  POINT P;
  if (FHandle && GetCursorPos(&P) && WindowFromPoint(P) == FHandle)
    SendMessage(FHandle, TWMSetCursor::Make(FHandle, HTCLIENT, WM_MOUSEMOVE));
}

[[gnu::hot]] void TWinControl::WMSetCursor(TWMSetCursor& Message) {
  if (Message.CursorWnd() == FHandle && Message.HitTest() == HTCLIENT) {
    TCursor Cursor = Screen ? Screen->Cursor() : crDefault;
    if (Cursor == crDefault) {
      // A graphic child under the pointer changes the answer only when it,
      // or this control, has a cursor of its own: else no search is needed.
      TControl* C = nullptr;
      if (!GraphicChildren().empty() && (FWinCold->FGraphicCursors || this->Cursor() != crDefault))
          [[unlikely]]
        C = [this] [[gnu::noinline]] () {
          POINT P;
          GetCursorPos(&P);
          return ControlAtPos(ScreenToClient(P), false);
        }();
      Cursor = C ? C->Cursor() : this->Cursor();
    }
    if (Cursor != crDefault && Screen) {
      ::SetCursor(Screen->Cursors(Cursor));
      Message.SetResult(1);
      return;
    }
  }
  DefaultHandler(Message);
}

void TWinControl::WMSysColorChange(TMessage& Message) {
  Perform(CM_SYSCOLORCHANGE, 0, 0);
  DefaultHandler(Message);
}

void TWinControl::WMSettingChange(TWMSettingChange& Message) {
  Perform(TCMWinIniChange::Make(Message.Flag(), Message.Section(), CM_WININICHANGE));
  DefaultHandler(Message);
}

void TWinControl::CMWinIniChange(TCMWinIniChange& Message) {
  const TMessage& Relayed = Message;
  NotifyControls(CM_WININICHANGE, Relayed.WParam, Relayed.LParam);
}

void TWinControl::WMMouseWheel(TWMMouseWheel& Message) {
  TWeakRef<TObject> Alive(this);
  if (Perform(TCMMouseWheel::Make(CM_MOUSEWHEEL, Message.Keys(), Message.WheelDelta(),
                                  Message.XPos(), Message.YPos())) != 0) {
    Message.SetResult(1);
    return;
  }
  if (Alive) DefaultHandler(Message); // on to the parent
}

// --- Keys -------------------------------------------------------------------------------------

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (const auto& Handler = OnKeyDown()) Handler(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (const auto& Handler = OnKeyUp()) Handler(this, Key, Shift);
}

void TWinControl::KeyPress(TKeyChar& Key) {
  if (const auto& Handler = OnKeyPress()) Handler(this, Key);
}

void TWinControl::CMInnerKey(TCMInnerKey& Message) {
  const TShiftState Shift = Message.Shift();
  if (Message.Msg() == CM_INNERKEYPRESS) {
    TKeyChar Key = Message.Key();
    KeyPress(Key);
    return Message.SetKey(Key);
  }
  Word Key = Word(Message.Key());
  if (Message.Msg() == CM_INNERKEYDOWN)
    KeyDown(Key, Shift);
  else
    KeyUp(Key, Shift);
  Message.SetKey(Key);
}

bool TWinControl::DoKeyDown(TWMKey& Message) {
  TCustomForm* Form = ParentForm();
  TWeakRef<TObject> Alive(this);
  if (Form && Form != this && Form->KeyPreview() &&
      static_cast<TWinControl*>(Form)->DoKeyDown(Message))
    return true;
  if (!Alive) return true;
  if (FControlStyle.Contains(csNoStdEvents)) return false;
  Word Key = Message.CharCode();
  KeyDown(Key, KeyDataToShiftState(Message.KeyData()));
  if (!Alive) return true;
  Message.SetCharCode(Key);
  return Key == 0;
}

bool TWinControl::DoKeyUp(TWMKey& Message) {
  TCustomForm* Form = ParentForm();
  TWeakRef<TObject> Alive(this);
  if (Form && Form != this && Form->KeyPreview() &&
      static_cast<TWinControl*>(Form)->DoKeyUp(Message))
    return true;
  if (!Alive) return true;
  if (FControlStyle.Contains(csNoStdEvents)) return false;
  Word Key = Message.CharCode();
  KeyUp(Key, KeyDataToShiftState(Message.KeyData()));
  if (!Alive) return true;
  Message.SetCharCode(Key);
  return Key == 0;
}

bool TWinControl::DoKeyPress(TWMChar& Message) {
  TCustomForm* Form = ParentForm();
  TWeakRef<TObject> Alive(this);
  if (Form && Form != this && Form->KeyPreview() &&
      static_cast<TWinControl*>(Form)->DoKeyPress(Message))
    return true;
  if (!Alive) return true;
  if (FControlStyle.Contains(csNoStdEvents)) return false;
  TKeyChar Key = Message.CharCode();
  KeyPress(Key);
  if (!Alive) return true;
  Message.SetCharCode(Key);
  return Key == 0;
}

void TWinControl::WMKeyDown(TWMKey& Message) {
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyDown(TWMKey& Message) {
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TWMKey& Message) {
  if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyUp(TWMKey& Message) {
  if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMChar(TWMChar& Message) {
  if (!DoKeyPress(Message)) DefaultHandler(Message);
}

bool TWinControl::IsMenuKey(TWMKey& Message) {
  if (ComponentState().Contains(csDesigning)) return false;
  for (TControl* C = this; C; C = C->Parent())
    if (C->FCold->FPopupMenu && C->FCold->FPopupMenu->IsShortCut(Message)) return true;
  TCustomForm* Form = ParentForm();
  return Form && Form->IsShortCut(Message);
}

void TWinControl::CNKeyDown(TWMKey& Message) {
  Message.SetResult(1);
  TWeakRef<TObject> Alive(this);
  if (IsMenuKey(Message) || !Alive) return;
  if (!ComponentState().Contains(csDesigning)) {
    if (Perform(TCMChildKey::Make(Message.CharCode(), this)) != 0 || !Alive) return;
    LRESULT Mask = 0;
    switch (Message.CharCode()) {
    case VK_TAB:
      Mask = DLGC_WANTTAB;
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      Mask = DLGC_WANTARROWS;
      break;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL:
      Mask = DLGC_WANTALLKEYS;
      break;
    default:
      break;
    }
    if (Mask != 0 && Perform(CM_WANTSPECIALKEY, Message.CharCode(), 0) == 0 &&
        (Perform(TWMGetDlgCode::Make()) & Mask) == 0) {
      TCustomForm* Form = ParentForm();
      if (Form && Form->Perform(
                      TCMDialogKey::Make(CM_DIALOGKEY, Message.CharCode(), Message.KeyData())) != 0)
        return;
    }
  }
  if (Alive) Message.SetResult(0);
}

void TWinControl::CNKeyUp(TWMKey& Message) {
  Message.SetResult(0);
}

void TWinControl::CNChar(TWMChar& Message) {
  Message.SetResult(1);
  if (!ComponentState().Contains(csDesigning) &&
      (Perform(TWMGetDlgCode::Make()) & DLGC_WANTCHARS) == 0) {
    TCustomForm* Form = ParentForm();
    if (Form && Form->Perform(
                    TCMDialogChar::Make(CM_DIALOGCHAR, Message.CharCode(), Message.KeyData())) != 0)
      return;
  }
  Message.SetResult(0);
}

void TWinControl::CNSysKeyDown(TWMKey& Message) {
  Message.SetResult(IsMenuKey(Message) ? 1 : 0);
}

void TWinControl::CNSysChar(TWMChar& Message) {
  Message.SetResult(0);
  if (ComponentState().Contains(csDesigning) || Message.CharCode() == U' ') return;
  if (TCustomForm* Form = ParentForm())
    Message.SetResult(
        Form->Perform(TCMDialogChar::Make(CM_DIALOGCHAR, Message.CharCode(), Message.KeyData())));
}

void TWinControl::CMDialogKey(TCMDialogKey& Message) {
  Broadcast(Message);
}

void TWinControl::CMDialogChar(TCMDialogChar& Message) {
  Broadcast(Message);
}

// --- Reflection -------------------------------------------------------------------------------

void TWinControl::ReflectTo(HWND Child, TMessage& Message) {
  TWinControl* Control = FindControl(Child);
  if (Control && Control != this) {
    Message.Result = Control->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  DefaultHandler(Message);
}

void TWinControl::WMCommand(TWMCommand& Message) {
  ReflectTo(Message.Ctl(), Message);
}

void TWinControl::WMNotify(TWMNotify& Message) {
  const NMHDR* Header = Message.NMHdr();
  ReflectTo(Header ? Header->hwndFrom : nullptr, Message);
}

void TWinControl::WMDrawItem(TWMDrawItem& Message) {
  const DRAWITEMSTRUCT* Item = Message.DrawItemStruct();
  ReflectTo(Item && Item->CtlType != ODT_MENU ? Item->hwndItem : nullptr, Message);
}

HWND TWinControl::ChildWindowOfId(UINT Id) const {
  HWND Child = nullptr;
  for (TControl* C : FControls)
    if (auto* W = dynamic_cast<TWinControl*>(C);
        W && W->FHandle && UINT(GetWindowLongPtr(W->FHandle, GWL_ID)) == Id)
      Child = W->FHandle;
  return Child;
}

void TWinControl::WMMeasureItem(TWMMeasureItem& Message) {
  const MEASUREITEMSTRUCT* Item = Message.MeasureItemStruct();
  ReflectTo(Item && Item->CtlType != ODT_MENU ? ChildWindowOfId(Item->CtlID) : nullptr, Message);
}

void TWinControl::WMOwnerItem(TWMOwnerItem& Message) {
  // The item records start with the control type and id; the window follows
  // the item fields, so the id is looked up among the children.
  ReflectTo(ChildWindowOfId(Message.Ctl()), Message);
}

void TWinControl::WMScroll(TWMScroll& Message) {
  ReflectTo(Message.ScrollBar(), Message);
}

void TWinControl::WMCtlColor(TWMCtlColor& Message) {
  ReflectTo(Message.ChildWnd(), Message);
}

void TWinControl::WMItemKey(TWMItemKey& Message) {
  ReflectTo(Message.ListBox(), Message);
}
