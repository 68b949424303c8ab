#include "platform/controls/Forms.h"

#include <algorithm>

#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlsConsts.h"
#include "platform/controls/PropertyTypes.h"
#include "platform/controls/Screen.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Numbers.h"
#include "platform/windows/WinApi.h"

namespace {

// The top-level windows a modal form disables while it runs.
std::vector<HWND> DisableTaskWindows(HWND Keep) {
  struct TWalk {
    HWND Keep;
    std::vector<HWND> Disabled;
  } Walk{Keep, {}};
  EnumWindows([&Walk](HWND Window) {
    if (Window != Walk.Keep && IsWindowVisible(Window) && IsWindowEnabled(Window))
      Walk.Disabled.push_back(Window);
    return true;
  });
  for (HWND Window : Walk.Disabled)
    EnableWindow(Window, 0);
  return Walk.Disabled;
}

void EnableTaskWindows(const std::vector<HWND>& Windows) {
  for (HWND Window : Windows)
    if (IsWindow(Window)) EnableWindow(Window, 1);
}

} // namespace

// --- TControlScrollBar -------------------------------------------------------------

GW_DEFINE_CLASS(TControlScrollBar) {
  Class.Property("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible)
      .Default(true);
  Class.Property("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange).Default(0);
  Class.Property("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition)
      .Default(0);
  Class.Property("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement)
      .Default(8);
}

void TControlScrollBar::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TControlScrollBar*>(Source)) {
    FVisible = S->FVisible, FRange = S->FRange, FPosition = S->FPosition;
    FIncrement = S->FIncrement;
    return;
  }
  TPersistent::Assign(Source);
}

// --- TCustomForm ------------------------------------------------------------------------

GW_DEFINE_CLASS(TCustomForm) {
  Class.Property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
  Class.Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
      .Default(bsSizeable);
  Class.Property("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons);
  Class.Property("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth);
  Class.Property("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight);
  Class.Property("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle)
      .Default(fsNormal);
  Class.Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition).Default(poDesigned);
  Class.Property("DefaultMonitor", &TCustomForm::DefaultMonitor, &TCustomForm::SetDefaultMonitor)
      .Default(dmActiveForm);
  Class.Property("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState)
      .Default(wsNormal);
  Class.Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview)
      .Default(false);
  Class.Property("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).Default(true);
  Class.Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch);
  Class.Property("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight);
  Class.Property("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder);
  Class.Property("AlphaBlend", &TCustomForm::AlphaBlend, &TCustomForm::SetAlphaBlend)
      .Default(false);
  Class.Property("AlphaBlendValue", &TCustomForm::AlphaBlendValue,
                 &TCustomForm::SetAlphaBlendValue);
  Class
      .Property("TransparentColor", &TCustomForm::TransparentColor,
                &TCustomForm::SetTransparentColor)
      .Default(false);
  Class
      .Property("TransparentColorValue", &TCustomForm::TransparentColorValue,
                &TCustomForm::SetTransparentColorValue)
      .Type(ColorTypeInfo());
  Class.Property("PopupMode", &TCustomForm::PopupMode, &TCustomForm::SetPopupMode).Default(pmNone);
  Class.Property("PopupParent", &TCustomForm::PopupParent, &TCustomForm::SetPopupParent);
  Class.Property("HorzScrollBar", &TCustomForm::HorzScrollBar, &TCustomForm::SetHorzScrollBar);
  Class.Property("VertScrollBar", &TCustomForm::VertScrollBar, &TCustomForm::SetVertScrollBar);
  Class.Property("OnCreate", &TCustomForm::OnCreate, &TCustomForm::SetOnCreate);
  Class.Property("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::SetOnDestroy);
  Class.Property("OnShow", &TCustomForm::OnShow, &TCustomForm::SetOnShow);
  Class.Property("OnHide", &TCustomForm::OnHide, &TCustomForm::SetOnHide);
  Class.Property("OnClose", &TCustomForm::OnClose, &TCustomForm::SetOnClose);
  Class.Property("OnCloseQuery", &TCustomForm::OnCloseQuery, &TCustomForm::SetOnCloseQuery);
  Class.Property("OnActivate", &TCustomForm::OnActivate, &TCustomForm::SetOnActivate);
  Class.Property("OnDeactivate", &TCustomForm::OnDeactivate, &TCustomForm::SetOnDeactivate);
  Class.Property("OnShortCut", &TCustomForm::OnShortCut, &TCustomForm::SetOnShortCut);

  Class.Message(WM_CLOSE, &TCustomForm::WMClose);
  Class.Message(WM_ACTIVATE, &TCustomForm::WMActivate);
  Class.Message(WM_ACTIVATEAPP, &TCustomForm::WMActivateApp);
  Class.Message(WM_GETMINMAXINFO, &TCustomForm::WMGetMinMaxInfo);
  Class.Message(CM_ACTIVATE, &TCustomForm::CMActivate);
  Class.Message(CM_DEACTIVATE, &TCustomForm::CMDeactivate);
  Class.Message(CM_SHOWINGCHANGED, &TCustomForm::CMShowingChanged);
  Class.Message(CM_DIALOGKEY, &TCustomForm::CMDialogKey);
  Class.Message(WM_NEXTDLGCTL, &TCustomForm::WMNextDlgCtl);
  Class.Message(CM_RELEASE, &TCustomForm::CMRelease);
}

GW_DEFINE_CLASS(TForm) {}

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FVisible = false;
  FColor = clBtnFace;
  FLeft = 0, FTop = 0, FWidth = 320, FHeight = 240;
  FHorzScrollBar = std::make_unique<TControlScrollBar>();
  FVertScrollBar = std::make_unique<TControlScrollBar>();
  if (Screen) {
    FPixelsPerInch = Screen->PixelsPerInch();
    Font()->Assign(Screen->DefaultFont());
  }
  if (Screen) Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  BeginDestruction();
}

void TCustomForm::BeforeDestruction() {
  if (!ComponentState().Contains(csDestroying)) {
    Destroying();
    DoDestroy();
  }
  if (Screen) Screen->RemoveForm(this);
  if (Application) Application->FormDestroyed(this);
  FActiveControl = nullptr;
  FFocusedControl = nullptr;
  TWinControl::BeforeDestruction();
}

void TCustomForm::ReadDescription(const String& Text) {
  ReadComponentFromText(Text, this);
  BindFields();
  Realign();
  DoCreate();
}

void TCustomForm::ReadDescriptionResource(const String& ResName) {
  ReadComponentRes(ResName, this);
  BindFields();
  Realign();
  DoCreate();
}

void TCustomForm::BindFields() {
  for (Integer I = 0; I < ComponentCount(); ++I) {
    TComponent* C = Components(I);
    if (C->Name().empty()) continue;
    const TPropInfo* Prop = GetPropInfo(this, C->Name());
    if (Prop && Prop->Kind() == tkClass && Prop->IsComponentReference() && Prop->IsWritable())
      Prop->SetObject(this, C);
  }
}

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  if (FScaled && Screen && FPixelsPerInch != Screen->PixelsPerInch() && FPixelsPerInch > 0) {
    ScaleBy(Screen->PixelsPerInch(), FPixelsPerInch);
    FPixelsPerInch = Screen->PixelsPerInch();
  }
}

void TCustomForm::ChangeScale(Integer M, Integer D) {
  if (M == D || D == 0) return;
  const Integer CW = ClientWidth(), CH = ClientHeight();
  DisableAlign();
  TryFinally(
      [&] {
        for (Integer I = 0; I < ControlCount(); ++I)
          Controls(I)->ChangeScale(M, D);
        Font()->SetHeight(MulDiv(Font()->Height(), M, D));
        SetClientWidth(MulDiv(CW, M, D));
        SetClientHeight(MulDiv(CH, M, D));
      },
      [&] { EnableAlign(); });
}

void TCustomForm::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TWinControl::GetChildren(Proc, Root);
  if (Root != this) return;
  for (Integer I = 0; I < ComponentCount(); ++I)
    if (!Components(I)->HasParent()) Proc(Components(I));
}

void TCustomForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  if (FParent || ParentWindow()) return;
  Params.Style &= ~DWORD(WS_CHILD);
  Params.Style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  switch (FBorderStyle) {
  case bsNone:
    Params.Style |= WS_POPUP;
    break;
  case bsSingle:
    Params.Style |= WS_CAPTION | WS_BORDER;
    break;
  case bsSizeable:
    Params.Style |= WS_CAPTION | WS_THICKFRAME;
    break;
  case bsDialog:
    Params.Style |= WS_POPUP | WS_CAPTION;
    Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    break;
  case bsToolWindow:
    Params.Style |= WS_CAPTION;
    Params.ExStyle |= WS_EX_TOOLWINDOW;
    break;
  case bsSizeToolWin:
    Params.Style |= WS_CAPTION | WS_THICKFRAME;
    Params.ExStyle |= WS_EX_TOOLWINDOW;
    break;
  }
  if (FBorderStyle != bsNone) {
    if (FBorderIcons.Contains(biSystemMenu)) Params.Style |= WS_SYSMENU;
    if (FBorderStyle != bsDialog && FBorderStyle != bsToolWindow && FBorderStyle != bsSizeToolWin) {
      if (FBorderIcons.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
      if (FBorderIcons.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
    }
  }
  if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
  Params.WndParent = FPopupParent ? FPopupParent->FHandle : nullptr;
  Params.WindowClass.style = CS_DBLCLKS;
}

bool TCustomForm::ClassLeavesPointerToDefault() const {
  return ClassType() == TCustomForm::StaticClass() || ClassType() == TForm::StaticClass();
}

void TCustomForm::CreateWnd() {
  TWinControl::CreateWnd();
  ApplyLayered();
}

void TCustomForm::ApplyLayered() {
  if (!FHandle) return;
  const LONG Ex = GetWindowLong(FHandle, GWL_EXSTYLE);
  if (!FAlphaBlend && !FTransparentColor) {
    if (Ex & LONG(WS_EX_LAYERED)) SetWindowLong(FHandle, GWL_EXSTYLE, Ex & ~LONG(WS_EX_LAYERED));
    return;
  }
  SetWindowLong(FHandle, GWL_EXSTYLE, Ex | LONG(WS_EX_LAYERED));
  SetLayeredWindowAttributes(FHandle, ColorToRGB(FTransparentColorValue), FAlphaBlendValue,
                             (FAlphaBlend ? LWA_ALPHA : 0) |
                                 (FTransparentColor ? LWA_COLORKEY : 0));
}

void TCustomForm::SetAlphaBlend(bool Value) {
  FAlphaBlend = Value;
  ApplyLayered();
}

void TCustomForm::SetAlphaBlendValue(Byte Value) {
  FAlphaBlendValue = Value;
  ApplyLayered();
}

void TCustomForm::SetTransparentColor(bool Value) {
  FTransparentColor = Value;
  ApplyLayered();
}

void TCustomForm::SetTransparentColorValue(TColor Value) {
  FTransparentColorValue = Value;
  ApplyLayered();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  if (FBorderIcons == Value) return;
  FBorderIcons = Value;
  RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (FFormStyle == Value) return;
  FFormStyle = Value;
  if (FHandle)
    SetWindowPos(FHandle, Value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetPopupParent(TCustomForm* Value) {
  if (FPopupParent == Value) return;
  if (FPopupParent) FPopupParent->RemoveFreeNotification(this);
  FPopupParent = Value;
  if (Value) {
    Value->FreeNotification(this);
    FPopupMode = pmExplicit;
  }
  RecreateWnd();
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FPopupParent) FPopupParent = nullptr;
  if (AComponent == FActiveControl) FActiveControl = nullptr;
  if (AComponent->Owner() != this || AComponent->Name().empty()) return;
  // The published field of a component going away reads nil.
  const TPropInfo* Prop = GetPropInfo(this, AComponent->Name());
  if (Prop && Prop->Kind() == tkClass && Prop->IsComponentReference() && Prop->IsWritable() &&
      Prop->GetObject(this) == AComponent)
    Prop->SetObject(this, nullptr);
}

void TCustomForm::SetWindowState(TWindowState Value) {
  if (FWindowState == Value) return;
  FWindowState = Value;
  if (FHandle && FShowing)
    ShowWindow(FHandle, Value == wsMinimized   ? SW_MINIMIZE
                        : Value == wsMaximized ? SW_MAXIMIZE
                                               : SW_RESTORE);
}

// --- Showing ---------------------------------------------------------------------------

void TCustomForm::Show() {
  TWeakRef<TObject> Self(this);
  SetVisible(true);
  if (!Self) return;
  if (FHandle && !FParent) SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TCustomForm::ApplyPosition() {
  FPositioned = true;
  TRect Area;
  switch (FPosition) {
  case poScreenCenter:
  case poDesktopCenter:
    Area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (FPosition == poScreenCenter && Screen) Area = Screen->WorkAreaRect();
    break;
  case poMainFormCenter:
  case poOwnerFormCenter: {
    TCustomForm* Center = FPosition == poMainFormCenter && Application
                              ? Application->MainForm()
                              : dynamic_cast<TCustomForm*>(Owner());
    if (!Center || Center == this) return;
    Area = Center->BoundsRect();
    break;
  }
  default:
    return;
  }
  SetBounds(Area.Left + (Area.Width() - FWidth) / 2, Area.Top + (Area.Height() - FHeight) / 2,
            FWidth, FHeight);
}

void TCustomForm::CMShowingChanged(TMessage& Message) {
  if (FParent || ParentWindow()) {
    DispatchInherited(StaticClass(), Message);
    return;
  }
  TWeakRef<TObject> Alive(this);
  if (FShowing) {
    FFormState.Include(fsShowing);
    if (!FPositioned) ApplyPosition();
    TryFinally([&] { DoShow(); },
               [&] {
                 if (Alive) FFormState.Exclude(fsShowing);
               });
    if (!Alive) return;
    if (!FHandle) return;
    const Integer Command = FWindowState == wsMaximized   ? SW_SHOWMAXIMIZED
                            : FWindowState == wsMinimized ? SW_SHOWMINIMIZED
                                                          : SW_SHOWNORMAL;
    ShowWindow(FHandle, Command);
  } else {
    DoHide();
    if (!Alive || !FHandle) return;
    ShowWindow(FHandle, SW_HIDE);
  }
}

void TCustomForm::DoCreate() {
  if (FOnCreate) FOnCreate(this);
}

void TCustomForm::DoDestroy() {
  if (FOnDestroy) FOnDestroy(this);
}

void TCustomForm::DoShow() {
  if (FOnShow) FOnShow(this);
}

void TCustomForm::DoHide() {
  if (FOnHide) FOnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action) {
  if (FOnClose) FOnClose(this, Action);
}

void TCustomForm::Activate() {
  if (FOnActivate) FOnActivate(this);
}

void TCustomForm::Deactivate() {
  if (FOnDeactivate) FOnDeactivate(this);
}

bool TCustomForm::CloseQuery() {
  bool CanClose = true;
  if (FOnCloseQuery) FOnCloseQuery(this, CanClose);
  return CanClose;
}

void TCustomForm::Close() {
  if (FFormState.Contains(fsModal)) {
    FModalResult = mrCancel;
    return;
  }
  TWeakRef<TObject> Alive(this);
  if (!CloseQuery() || !Alive) return;
  TCloseAction Action = caHide;
  DoClose(Action);
  if (!Alive || Action == caNone) return;
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (Action) {
  case caHide:
    Hide();
    break;
  case caMinimize:
    SetWindowState(wsMinimized);
    break;
  case caFree:
    Release();
    break;
  default:
    break;
  }
}

void TCustomForm::Release() {
  PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::CMRelease(TMessage&) {
  delete this;
}

void TCustomForm::WMClose(TMessage&) {
  Close();
}

TModalResult TCustomForm::ShowModal() {
  if (FVisible || !FEnabled || FFormState.Contains(fsModal) || FParent)
    throw EInvalidOperation(&SCannotShowModal);
  if (!Application) throw EInvalidOperation(&SCannotShowModal);
  if (HWND Captured = GetCapture()) {
    SendMessage(Captured, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
  }
  FFormState.Include(fsModal);
  const HWND WasActive = GetActiveWindow();
  const std::vector<HWND> Disabled = DisableTaskWindows(Handle());
  TWeakRef<TObject> Alive(this);
  TModalResult Result = mrCancel;
  auto Restore = [&] {
    EnableTaskWindows(Disabled);
    if (WasActive && IsWindow(WasActive)) SetActiveWindow(WasActive);
  };
  TryFinally(
      [&] {
        FModalResult = mrNone;
        Show();
        while (Alive) {
          Application->HandleMessage();
          if (!Alive) break;
          if (Application->Terminated())
            FModalResult = mrCancel;
          else if (FModalResult != mrNone)
            CloseModal();
          if (Alive && FModalResult != mrNone) break;
        }
        if (Alive) {
          Result = FModalResult;
          Hide();
        }
      },
      [&] {
        if (Alive) FFormState.Exclude(fsModal);
        Restore();
      });
  return Result;
}

void TCustomForm::CloseModal() {
  TWeakRef<TObject> Alive(this);
  try {
    TCloseAction Action = caNone;
    if (CloseQuery()) {
      Action = caHide;
      if (Alive) DoClose(Action);
    }
    if (!Alive) return;
    if (Action == caNone) FModalResult = mrNone;
    if (Action == caFree) Release();
  } catch (...) {
    if (Alive) FModalResult = mrNone;
    Application->HandleException(Alive ? this : nullptr);
  }
}

// --- Activation and focus -----------------------------------------------------------------

void TCustomForm::WMActivate(TWMActivate& Message) {
  TWeakRef<TObject> Alive(this);
  DefaultHandler(Message);
  if (!Alive || FParent) return;
  Perform(Message.Active() == WA_INACTIVE ? CM_DEACTIVATE : CM_ACTIVATE, 0, 0);
}

void TCustomForm::WMActivateApp(TWMActivateApp& Message) {
  TWeakRef<TObject> Self(this);
  if (Application) Application->ActiveChanged(Message.Active());
  if (Self) DefaultHandler(Message);
}

void TCustomForm::CMActivate(TMessage&) {
  FActive = true;
  FFormState.Include(fsActivated);
  if (Screen) Screen->SetActiveForm(this);
  if (!FActiveControl || !FActiveControl->CanFocus())
    FActiveControl = FindNextControl(nullptr, true, true, false);
  TWeakRef<TObject> Alive(this);
  SetWindowFocus();
  if (Alive) Activate();
}

void TCustomForm::CMDeactivate(TMessage&) {
  FActive = false;
  Deactivate();
}

void TCustomForm::SetWindowFocus() {
  if (!FHandle || !FShowing) return;
  HWND Target = FActiveControl && FActiveControl->CanFocus() ? FActiveControl->Handle() : FHandle;
  if (GetFocus() != Target) ::SetFocus(Target);
}

void TCustomForm::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation(&SCannotFocus);
  if (!FActive && FHandle)
    SetActiveWindow(FHandle);
  else
    SetWindowFocus();
}

bool TCustomForm::CanFocus() const {
  return FVisible && FEnabled && (FParent ? TWinControl::CanFocus() : true);
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (FActiveControl == Control) return;
  const bool Loading = ComponentState().Contains(csLoading);
  if (Control &&
      (Control == this || GetParentForm(Control) != this || (!Loading && !Control->CanFocus())))
    throw EInvalidOperation(&SCannotFocus);
  FActiveControl = Control;
  if (!Loading && FActive) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* Control) {
  const bool WasActive = FActive;
  TWeakRef<TObject> Self(this), ControlAlive(Control);
  SetActiveControl(Control);
  if (!Self || !ControlAlive) return;
  if (!WasActive)
    SetFocus();
  else if (Control && !Control->Focused())
    SetWindowFocus();
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  if (ComponentState().Contains(csDestroying)) return true;
  if (Control != this) FActiveControl = Control;
  if (Screen) {
    Screen->SetActiveForm(this);
    Screen->SetActiveControl(Control);
  }
  if (FFocusedControl == Control) return true;
  TWeakRef<TObject> Alive(this);
  while (FFocusedControl && !FFocusedControl->ContainsControl(Control)) {
    TWinControl* Prior = FFocusedControl;
    FFocusedControl = Prior->Parent();
    Prior->Perform(CM_EXIT, 0, 0);
    if (!Alive) return false;
  }
  while (FFocusedControl != Control) {
    TWinControl* Next = Control;
    while (Next->Parent() != FFocusedControl && Next->Parent())
      Next = Next->Parent();
    FFocusedControl = Next;
    TWeakRef<TObject> NextAlive(Next);
    Next->Perform(CM_ENTER, 0, 0);
    if (!Alive) return false;
    if (!NextAlive) return false;
  }
  // Every control of the form hears where the focus went (push buttons pass
  // the default role on).
  Perform(TCMFocusChanged::Make(Control));
  return bool(Alive);
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
  if (Removing && FFocusedControl && Control->ContainsControl(FFocusedControl))
    FFocusedControl = Control->Parent();
  if (!FActiveControl || !Control->ContainsControl(FActiveControl)) return;
  TWinControl* Old = FActiveControl;
  FActiveControl = nullptr;
  if (ComponentState().Contains(csDestroying) || !FHandle) return;
  HWND Focus = GetFocus();
  const bool HadFocus = Focus && Control->HandleAllocated() &&
                        (Focus == Control->Handle() || IsChild(Control->Handle(), Focus));
  if (!HadFocus) return;
  TWinControl* Next = Removing ? nullptr : FindNextControl(Old, true, true, false);
  if (Next && !Control->ContainsControl(Next)) {
    Next->SetFocus();
    return;
  }
  ::SetFocus(FHandle);
}

void TCustomForm::SendCancelMode(TControl* Sender) {
  if (!FActive) return;
  TControl* Captured = GetCaptureControl();
  if (Captured && Captured != Sender) Captured->Perform(WM_CANCELMODE, 0, 0);
}

// --- Keys ------------------------------------------------------------------------------------

bool TCustomForm::IsShortCut(TWMKey& Message) {
  bool Handled = false;
  if (FOnShortCut) FOnShortCut(Message, Handled);
  return Handled;
}

void TCustomForm::CMDialogKey(TCMDialogKey& Message) {
  if (GetKeyState(VK_MENU) >= 0) {
    switch (Message.CharCode()) {
    case VK_TAB:
      if (GetKeyState(VK_CONTROL) >= 0) {
        SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
        Message.SetResult(1);
        return;
      }
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (FActiveControl && FActiveControl->Parent()) {
        FActiveControl->Parent()->SelectNext(
            FActiveControl, Message.CharCode() == VK_RIGHT || Message.CharCode() == VK_DOWN, false);
        Message.SetResult(1);
      }
      return;
    default:
      break;
    }
  }
  DispatchInherited(StaticClass(), Message);
}

void TCustomForm::WMNextDlgCtl(TWMNextDlgCtl& Message) {
  if (Message.NamesControl()) {
    DispatchInherited(StaticClass(), Message);
    return;
  }
  SelectNext(FActiveControl, !Message.Previous(), true);
}

void TCustomForm::WMGetMinMaxInfo(TWMGetMinMaxInfo& Message) {
  DefaultHandler(Message);
  MINMAXINFO* Info = Message.MinMaxInfo();
  if (!Info) return;
  const TSizeConstraints* C = Constraints();
  if (C->MinWidth() > 0) Info->ptMinTrackSize.X = C->MinWidth();
  if (C->MinHeight() > 0) Info->ptMinTrackSize.Y = C->MinHeight();
  if (C->MaxWidth() > 0) Info->ptMaxTrackSize.X = C->MaxWidth();
  if (C->MaxHeight() > 0) Info->ptMaxTrackSize.Y = C->MaxHeight();
}
