#include "platform/controls/Buttons.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Accelerators.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/FrameControls.h"
#include "platform/graphics/Text.h"
#include "platform/windows/Input.h"
#include "platform/windows/WinApi.h"

namespace {

// The box of a check box or radio button, 13 pixels as the classic look draws it.
constexpr Integer BoxSize = 13;

TRect BoxRect(const TRect& Client, TLeftRight Alignment) {
  const Integer Top = Client.Top + (Client.Height() - BoxSize) / 2;
  const Integer Left = Alignment == taRightSide ? Client.Left : Client.Right - BoxSize;
  return {Left, Top, Left + BoxSize, Top + BoxSize};
}

TRect CaptionRect(const TRect& Client, TLeftRight Alignment) {
  TRect R = Client;
  if (Alignment == taRightSide)
    R.Left += BoxSize + 4;
  else
    R.Right -= BoxSize + 4;
  return R;
}

} // namespace

// --- TButtonControl ----------------------------------------------------------------

GW_DEFINE_CLASS(TButtonControl) {
  Class.Message(CN_COMMAND, &TButtonControl::CNCommand);
  Class.Message(CM_TEXTCHANGED, &TButtonControl::CMTextChanged);
  Class.Message(CM_ENABLEDCHANGED, &TButtonControl::CMEnabledChanged);
  Class.Message(CM_DIALOGCHAR, &TButtonControl::CMDialogChar);
  Class.Property("WordWrap", &TButtonControl::WordWrap, &TButtonControl::SetWordWrap)
      .Default(false);
}

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
  // Clicks come back from the parent as BN_CLICKED, not from the mouse handler.
  FControlStyle = {csSetCaption, csDoubleClicks, csCaptureMouse};
  FColor = clBtnFace;
  SetTabStop(true);
}

void TButtonControl::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  Invalidate();
}

void TButtonControl::CMTextChanged(TMessage&) {
  Invalidate();
}

void TButtonControl::CMEnabledChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  Invalidate();
}

void TButtonControl::CMDialogChar(TCMDialogChar& Message) {
  if (!IsAccelChar(Message.CharCode(), Caption()) || !CanFocus()) return;
  SetFocus();
  if (GetFocus() == FHandle) Clicked();
  Message.SetResult(1);
}

void TButtonControl::CNCommand(TWMCommand& Message) {
  if (Message.NotifyCode() == BN_CLICKED) Clicked();
}

bool TButtonControl::IsOwnerDrawn() const {
  return FHandle && (DWORD(GetWindowLong(FHandle, GWL_STYLE)) & BS_TYPEMASK) == BS_OWNERDRAW;
}

void TButtonControl::NotifyParent(WORD Code) {
  if (HandleAllocated() && Parent() && Parent()->HandleAllocated())
    SendMessage(Parent()->Handle(),
                TWMCommand::Make(Word(GetWindowLong(FHandle, GWL_ID)), Code, FHandle));
  else if (Code == BN_CLICKED)
    Clicked();
}

void TButtonControl::SetPressed(bool Value) {
  if (FPressed == Value) return;
  FPressed = Value;
  Invalidate();
}

UINT TButtonControl::OwnerDrawState() const {
  UINT State = 0;
  if (FPressed) State |= ODS_SELECTED;
  if (FHandle && GetFocus() == FHandle) State |= ODS_FOCUS;
  if (!IsEnabledInTree()) State |= ODS_DISABLED;
  return State;
}

void TButtonControl::CreateWnd() {
  TCustomControl::CreateWnd();
  if (!IsOwnerDrawn() || !Parent() || !Parent()->HandleAllocated()) return;
  // An owner-drawn control is measured by its owner once its window exists;
  // WM_MEASUREITEM comes back to the button as CN_MEASUREITEM.
  MEASUREITEMSTRUCT Item;
  Item.CtlType = ODT_BUTTON;
  Item.CtlID = UINT(GetWindowLong(FHandle, GWL_ID));
  Item.itemWidth = UINT(Width());
  Item.itemHeight = UINT(Height());
  SendMessage(Parent()->Handle(), TWMMeasureItem::Make(&Item));
}

bool TButtonControl::ClassLeavesPaintingToDefault() const {
  const TClass Class = ClassType();
  return Class == TButton::StaticClass() || Class == TCustomCheckBox::StaticClass() ||
         Class == TCheckBox::StaticClass() || Class == TRadioButton::StaticClass();
}

void TButtonControl::Paint() {
  if (!IsOwnerDrawn()) return PaintFace(Canvas());
  // The parent draws it: WM_DRAWITEM comes back to the button as CN_DRAWITEM.
  DRAWITEMSTRUCT Item;
  Item.CtlType = ODT_BUTTON;
  Item.CtlID = UINT(GetWindowLong(FHandle, GWL_ID));
  Item.itemAction = ODA_DRAWENTIRE;
  Item.itemState = OwnerDrawState();
  Item.hwndItem = FHandle;
  Item.hDC = Canvas()->Handle();
  Item.rcItem = ClientRect();
  if (Parent() && Parent()->HandleAllocated())
    SendMessage(Parent()->Handle(), TWMDrawItem::Make(&Item));
}

void TButtonControl::DrawCaption(TCanvas* C, TRect R, UINT Format) {
  if (FWordWrap) [[unlikely]]
    Format |= DT_WORDBREAK;
  else
    Format |= DT_SINGLELINE;
  // The own canvas keeps the font it was given at the paint's start.
  if (C == Canvas()) [[likely]]
    Canvas()->AssignFont(Font(), FontStamp());
  else
    C->Font()->Assign(Font());
  DrawStateText(C, Caption(), R, Format, IsEnabledInTree());
}

TRect TButtonControl::PaintBoxFace(TCanvas* C, UINT Kind, TLeftRight Alignment) {
  const TRect Client = ClientRect();
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  RECT Box = BoxRect(Client, Alignment);
  if (Pressed() || !IsEnabledInTree()) Kind |= DFCS_INACTIVE;
  // The box is drawn in its own colours.
  DrawFrameControl(C->HandleWithBrushPending(), &Box, DFC_BUTTON, Kind);
  const TRect Text = CaptionRect(Client, Alignment);
  DrawCaption(C, Text, DT_VCENTER | DT_LEFT);
  return Text;
}

void TButtonControl::DefaultHandler(TMessage& Message) {
  const WPARAM W = Message.WParam;
  const LPARAM L = Message.LParam;
  switch (Message.Msg) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK: {
    // Focusing runs the enter handlers, which may free the button.
    TWeakRef<TObject> Alive(this);
    if (FHandle && GetFocus() != FHandle && CanFocus()) ::SetFocus(FHandle);
    if (!Alive) return;
    FMouseInside = true;
    SetPressed(true);
    if (Message.Msg == WM_LBUTTONDBLCLK) NotifyParent(BN_DOUBLECLICKED);
    return;
  }
  case WM_MOUSEMOVE:
    if (W & MK_LBUTTON) {
      const TPoint P{SHORT(LOWORD(L)), SHORT(HIWORD(L))};
      const RECT ClientRectOf = ClientRect();
      FMouseInside = PtInRect(&ClientRectOf, P);
      if (MouseCapture()) SetPressed(FMouseInside);
    }
    break;
  case WM_LBUTTONUP: {
    const TPoint P{SHORT(LOWORD(L)), SHORT(HIWORD(L))};
    const RECT ClientRectOf = ClientRect();
    const bool Click = FPressed && PtInRect(&ClientRectOf, P);
    SetPressed(false);
    if (Click) NotifyParent(BN_CLICKED);
    return;
  }
  case WM_KEYDOWN:
    if (W == VK_SPACE) SetPressed(true);
    return;
  case WM_KEYUP:
    if (W == VK_SPACE && FPressed) {
      SetPressed(false);
      NotifyParent(BN_CLICKED);
    }
    return;
  case WM_KILLFOCUS:
    SetPressed(false);
    Invalidate();
    break;
  case WM_SETFOCUS:
    Invalidate();
    break;
  case WM_CANCELMODE:
    SetPressed(false);
    break;
  case WM_ERASEBKGND:
    Message.Result = 1;
    return;
  case BM_GETCHECK:
    Message.Result = static_cast<LRESULT>(CheckState());
    return;
  case BM_SETCHECK:
    SetCheckState(W);
    return;
  case BM_SETSTYLE:
    if (FHandle) {
      const DWORD Style = DWORD(GetWindowLong(FHandle, GWL_STYLE));
      SetWindowLong(FHandle, GWL_STYLE, LONG((Style & ~BS_TYPEMASK) | (DWORD(W) & BS_TYPEMASK)));
      if (L) Invalidate();
    }
    return;
  case BM_CLICK:
    NotifyParent(BN_CLICKED);
    return;
  case BM_GETSTATE:
    Message.Result = static_cast<LRESULT>((FPressed ? BST_PUSHED : 0) |
                                          (FHandle && GetFocus() == FHandle ? BST_FOCUS : 0));
    return;
  case BM_SETSTATE:
    SetPressed(W != 0);
    return;
  default:
    break;
  }
  TCustomControl::DefaultHandler(Message);
}

// --- TButton -------------------------------------------------------------------------

GW_DEFINE_CLASS(TButton) {
  Class.Message(CM_DIALOGKEY, &TButton::CMDialogKey);
  Class.Message(CM_FOCUSCHANGED, &TButton::CMFocusChanged);
  Class.Property("Default", &TButton::Default, &TButton::SetDefault).Default(false);
  Class.Property("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
  Class.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(mrNone);
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  // The face covers every pixel: nothing is erased under it first.
  FControlStyle.Include(csOpaque);
  SetBounds(0, 0, 75, 25);
}

void TButton::CreateParams(TCreateParams& Params) {
  TButtonControl::CreateParams(Params);
  Params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool Value) {
  if (FDefault == Value) return;
  FDefault = Value;
  if (HandleAllocated())
    SetButtonStyle(Active());
  else
    Invalidate();
}

void TButton::SetButtonStyle(bool ADefault) {
  if (!HandleAllocated()) return;
  const DWORD Type = DWORD(GetWindowLong(FHandle, GWL_STYLE)) & BS_TYPEMASK;
  // An owner-drawn button keeps its type and shows the role by ODS_DEFAULT.
  if (Type == BS_OWNERDRAW) return Invalidate();
  if ((Type == BS_DEFPUSHBUTTON) == ADefault) return;
  SendMessage(FHandle, BM_SETSTYLE, ADefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 1);
}

bool TButton::Active() const {
  const HWND Focus = GetFocus();
  if (FHandle && Focus == FHandle) return true;
  // Only the default button stands in for another (no look-up on every paint).
  return FDefault && ActiveWith(FindControl(Focus));
}

bool TButton::ActiveWith(TWinControl* Focused) const {
  if (Focused == this) return true;
  if (!FDefault) return false;
  // The default button stands in while focus is on anything but a push button
  // (a check box or radio button included).
  return !dynamic_cast<const TButton*>(Focused) && GetParentForm(this) &&
         (!Focused || GetParentForm(Focused) == GetParentForm(this));
}

void TButton::Click() {
  if (TCustomForm* Form = GetParentForm(this); Form && FModalResult != mrNone)
    Form->SetModalResult(FModalResult);
  TButtonControl::Click();
}

void TButton::CMDialogKey(TCMDialogKey& Message) {
  const bool Enter = Message.CharCode() == VK_RETURN && Active();
  const bool Escape = Message.CharCode() == VK_ESCAPE && FCancel;
  if ((Enter || Escape) && IsControlVisibleInTree() && IsEnabledInTree()) {
    Click();
    Message.SetResult(1);
    return;
  }
  TButtonControl::DefaultHandler(Message);
}

void TButton::CMFocusChanged(TCMFocusChanged& Message) {
  SetButtonStyle(ActiveWith(Message.Sender()));
  DispatchInherited(StaticClass(), Message);
}

UINT TButton::OwnerDrawState() const {
  UINT State = TButtonControl::OwnerDrawState();
  if (Active()) State |= ODS_DEFAULT;
  return State;
}

void TButton::PaintFace(TCanvas* C) {
  TRect R = ClientRect();
  const bool Focus = FHandle && GetFocus() == FHandle;
  // A plain button: its face and caption; the default, pressed and focused
  // looks are the rare ways, out of its common path.
  if (Active()) [[unlikely]]
    R = PaintDefaultButtonFrame(C, R);
  if (Pressed() && Active()) [[unlikely]]
    PaintPressedDefault(C, R);
  else {
    RECT Face = R;
    DrawFrameControl(C->Handle(), &Face, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (Pressed() ? DFCS_PUSHED : 0));
  }
  TRect Text = R;
  if (Pressed()) [[unlikely]]
    OffsetRect(&Text, 1, 1);
  DrawCaption(C, Text, DT_CENTER | DT_VCENTER);
  if (Focus) [[unlikely]]
    DrawButtonFocus(C, R);
}

TRect TButton::PaintDefaultButtonFrame(TCanvas* C, TRect R) {
  // The default button's extra dark frame.
  C->Brush()->SetColor(clWindowFrame);
  C->FrameRect(R);
  InflateRect(&R, -1, -1);
  return R;
}

void TButton::PaintPressedDefault(TCanvas* C, const TRect& R) {
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(R);
  C->Brush()->SetColor(clBtnShadow);
  C->FrameRect(R);
}

void TButton::DrawButtonFocus(TCanvas* C, TRect R) {
  InflateRect(&R, -3, -3);
  C->Brush()->SetColor(clBtnFace);
  C->Font()->SetColor(clBtnText);
  C->DrawFocusRect(R);
}

// --- TCustomCheckBox ------------------------------------------------------------------

GW_DEFINE_CLASS(TCustomCheckBox) {
  Class.Property("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState).Default(cbUnchecked);
  Class.Property("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked).Default(false);
  Class.Property("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed)
      .Default(false);
  Class.Property("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment)
      .Default(taRightSide);
}

GW_DEFINE_CLASS(TCheckBox) {}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  // The face fills the whole client: nothing is erased under it first.
  FControlStyle.Include(csOpaque);
  SetBounds(0, 0, 97, 17);
}

void TCustomCheckBox::CreateParams(TCreateParams& Params) {
  TButtonControl::CreateParams(Params);
  Params.Style |= BS_3STATE;
}

void TCustomCheckBox::SetState(TCheckBoxState Value) {
  if (FState == Value) return;
  FState = Value;
  Invalidate();
  Click();
}

void TCustomCheckBox::SetCheckState(WPARAM Value) {
  FState = Value == BST_CHECKED ? cbChecked : Value == BST_INDETERMINATE ? cbGrayed : cbUnchecked;
  Invalidate();
}

void TCustomCheckBox::SetAlignment(TLeftRight Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomCheckBox::Toggle() {
  switch (FState) {
  case cbUnchecked:
    SetState(FAllowGrayed ? cbGrayed : cbChecked);
    break;
  case cbChecked:
    SetState(cbUnchecked);
    break;
  case cbGrayed:
    SetState(cbChecked);
    break;
  }
}

UINT TCustomCheckBox::OwnerDrawState() const {
  return TButtonControl::OwnerDrawState() | (FState == cbChecked ? ODS_CHECKED : 0) |
         (FState == cbGrayed ? ODS_GRAYED : 0);
}

void TCustomCheckBox::PaintFace(TCanvas* C) {
  UINT Kind = DFCS_BUTTONCHECK;
  if (FState == cbChecked) Kind |= DFCS_CHECKED;
  if (FState == cbGrayed) Kind = DFCS_BUTTON3STATE | DFCS_CHECKED;
  const TRect Text = PaintBoxFace(C, Kind, FAlignment);
  if (FHandle && GetFocus() == FHandle) [[unlikely]]
    DrawCaptionFocus(C, Text);
}

void TCustomCheckBox::DrawCaptionFocus(TCanvas* C, const TRect& Text) {
  String S = Caption();
  if (S.empty()) return;
  const TRect Client = ClientRect();
  RECT Measure = Text;
  C->RequiredState({csHandleValid, csFontValid});
  DrawText(C->Handle(), S, &Measure, DT_CALCRECT | DT_SINGLELINE);
  TRect F{Text.Left - 1, Client.Top + (Client.Height() - Measure.Height()) / 2 - 1,
          Text.Left + Measure.Width() + 1, 0};
  F.Bottom = F.Top + Measure.Height() + 2;
  C->Brush()->SetColor(Color());
  C->Font()->SetColor(clBtnText);
  C->DrawFocusRect(F);
}

// --- TRadioButton -------------------------------------------------------------------

GW_DEFINE_CLASS(TRadioButton) {
  Class.Message(CN_COMMAND, &TRadioButton::CNCommand);
  Class.Property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
  Class.Property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment)
      .Default(taRightSide);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  // The face fills the whole client: nothing is erased under it first.
  FControlStyle.Include(csOpaque);
  SetBounds(0, 0, 113, 17);
}

void TRadioButton::CreateParams(TCreateParams& Params) {
  TButtonControl::CreateParams(Params);
  Params.Style |= BS_RADIOBUTTON;
}

void TRadioButton::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  Invalidate();
  if (!Value) return;
  TWeakRef<TObject> Alive(this);
  if (TWinControl* P = Parent())
    for (Integer I = 0; I < P->ControlCount(); ++I)
      if (auto* Sibling = dynamic_cast<TRadioButton*>(P->Controls(I)); Sibling && Sibling != this) {
        Sibling->FClicksDisabled = true;
        Sibling->SetChecked(false);
        Sibling->FClicksDisabled = false;
      }
  if (Alive && !FClicksDisabled) Click();
}

void TRadioButton::SetCheckState(WPARAM Value) {
  FChecked = Value == BST_CHECKED;
  Invalidate();
}

void TRadioButton::SetAlignment(TLeftRight Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TRadioButton::CNCommand(TWMCommand& Message) {
  if (Message.NotifyCode() == BN_DOUBLECLICKED) return DblClick();
  DispatchInherited(StaticClass(), Message);
}

UINT TRadioButton::OwnerDrawState() const {
  return TButtonControl::OwnerDrawState() | (FChecked ? ODS_CHECKED : 0);
}

void TRadioButton::PaintFace(TCanvas* C) {
  PaintBoxFace(C, DFCS_BUTTONRADIO | (FChecked ? DFCS_CHECKED : 0), FAlignment);
}

TUnit ButtonsUnit() {
  return {"Buttons",
          [] {
            RegisterClasses(
                {TButton::StaticClass(), TCheckBox::StaticClass(), TRadioButton::StaticClass()});
          },
          [] {
            UnRegisterClasses(
                {TButton::StaticClass(), TCheckBox::StaticClass(), TRadioButton::StaticClass()});
          }};
}
