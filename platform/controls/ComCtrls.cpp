#include "platform/controls/ComCtrls.h"

#include <algorithm>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Text.h"
#include "platform/windows/Input.h"
#include "platform/windows/WinApi.h"

namespace {

constexpr Integer TabPadding = 6;
// The selected tab stands this much taller and wider than the others.
constexpr Integer Lift = 2;

} // namespace

// --- TTabSheet ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TTabSheet) {
  Class.Message(CM_TEXTCHANGED, &TTabSheet::CMTextChanged);
  Class.Property("PageIndex", &TTabSheet::PageIndex, nullptr).Stored(false);
  Class.Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true);
}

TTabSheet::TTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents,
                   csSetCaption,      csOpaque,       csDoubleClicks};
  FVisible = false;
  SetAlign(alClient);
}

TTabSheet::~TTabSheet() {
  BeginDestruction();
  if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetParent(TWinControl* AParent) {
  if (FPageControl && AParent != FPageControl) FPageControl->RemovePage(this);
  TCustomControl::SetParent(AParent);
  if (auto* PC = dynamic_cast<TPageControl*>(AParent); PC && PC != FPageControl)
    PC->InsertPage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) {
  SetParent(Value);
}

Integer TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  const auto& Pages = FPageControl->FPages;
  return Integer(std::find(Pages.begin(), Pages.end(), this) - Pages.begin());
}

void TTabSheet::SetTabVisible(bool Value) {
  if (FTabVisible == Value) return;
  FTabVisible = Value;
  if (!FPageControl) return;
  if (!Value && FPageControl->FActivePage == this)
    FPageControl->SetActivePage(FPageControl->FindNextPage(this, true));
  FPageControl->Invalidate();
}

void TTabSheet::CMTextChanged(TMessage&) {
  if (FPageControl) FPageControl->Invalidate();
}

void TTabSheet::Paint() {
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
}

// --- TPageControl ---------------------------------------------------------------------

GW_DEFINE_CLASS(TPageControl) {
  Class.Message(CM_DIALOGKEY, &TPageControl::CMDialogKey);
  Class.Message(CM_MOUSELEAVE, &TPageControl::CMMouseLeave);
  Class.Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
  Class.Property("HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack).Default(false);
  Class.Property("OnChange", &TPageControl::OnChange, &TPageControl::SetOnChange);
}

TPageControl::TPageControl(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
  FColor = clBtnFace;
  SetTabStop(true);
  SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl() {
  BeginDestruction();
  for (TTabSheet* Page : FPages)
    Page->FPageControl = nullptr;
}

void TPageControl::InsertPage(TTabSheet* Page) {
  FPages.push_back(Page);
  Page->FPageControl = this;
  Page->SetVisible(false);
  if (!FActivePage) SetActivePage(Page);
  Invalidate();
}

void TPageControl::RemovePage(TTabSheet* Page) {
  TTabSheet* Next = FActivePage == Page ? FindNextPage(Page, true) : FActivePage;
  if (Next == Page) Next = nullptr;
  std::erase(FPages, Page);
  Page->FPageControl = nullptr;
  if (FActivePage == Page) {
    FActivePage = nullptr;
    if (!ComponentState().Contains(csDestroying)) SetActivePage(Next);
  }
  if (!ComponentState().Contains(csDestroying)) Invalidate();
}

void TPageControl::SetActivePage(TTabSheet* Value) {
  if (Value && Value->FPageControl != this) return;
  if (FActivePage == Value) return;
  TWeakRef<TObject> Alive(this);
  if (Value) {
    Value->BringToFront();
    Value->SetVisible(true);
  }
  if (FActivePage) FActivePage->SetVisible(false);
  FActivePage = Value;
  Invalidate();
  if (FOnChange && !ComponentState().Contains(csLoading)) FOnChange(this);
}

void TPageControl::SetActivePageIndex(Integer Value) {
  SetActivePage(Value >= 0 && Value < PageCount() ? FPages[size_t(Value)] : nullptr);
}

void TPageControl::SetHotTrack(bool Value) {
  FHotTrack = Value;
  if (!Value) FHotTab = -1;
  Invalidate();
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* Current, bool GoForward) const {
  const Integer N = PageCount();
  if (N == 0) return nullptr;
  Integer Start = Current ? Current->PageIndex() : (GoForward ? -1 : N);
  for (Integer Step = 1; Step <= N; ++Step) {
    const Integer I = ((Start + (GoForward ? Step : -Step)) % N + N) % N;
    if (FPages[size_t(I)]->TabVisible()) return FPages[size_t(I)];
  }
  return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward) {
  SetActivePage(FindNextPage(FActivePage, GoForward));
}

void TPageControl::ShowControl(TControl* AControl) {
  if (auto* Page = dynamic_cast<TTabSheet*>(AControl); Page && Page->FPageControl == this)
    SetActivePage(Page);
  TCustomControl::ShowControl(AControl);
}

Integer TPageControl::TabHeight() {
  if (!HandleAllocated()) return 20;
  Canvas()->Font()->Assign(Font());
  return Canvas()->TextHeight("Wg") + TabPadding;
}

TRect TPageControl::TabRect(Integer Index) {
  Integer X = Lift;
  const Integer Height = TabHeight();
  Canvas()->Font()->Assign(Font());
  for (Integer I = 0; I < PageCount(); ++I) {
    if (!FPages[size_t(I)]->TabVisible()) {
      if (I == Index) return {};
      continue;
    }
    const Integer Width = Canvas()->TextWidth(FPages[size_t(I)]->Caption()) + 2 * TabPadding;
    if (I == Index) return {X, Lift, X + Width, Lift + Height};
    X += Width;
  }
  return {};
}

Integer TPageControl::IndexOfTabAt(Integer X, Integer Y) {
  for (Integer I = 0; I < PageCount(); ++I) {
    const TRect R = TabRect(I);
    if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom) return I;
  }
  return -1;
}

void TPageControl::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  Rect.Top += Lift + TabHeight();
  Rect.Left += 4, Rect.Right -= 4, Rect.Bottom -= 4, Rect.Top += 2;
}

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    const Integer Tab = IndexOfTabAt(X, Y);
    if (Tab >= 0) {
      TWeakRef<TObject> Alive(this);
      SetActivePage(FPages[size_t(Tab)]);
      if (!Alive) return;
      if (CanFocus()) SetFocus();
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TPageControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FHotTrack) {
    const Integer Tab = IndexOfTabAt(X, Y);
    if (Tab != FHotTab) {
      FHotTab = Tab;
      Invalidate();
    }
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TPageControl::CMMouseLeave(TCMMouseLeave& Message) {
  if (FHotTab >= 0) {
    FHotTab = -1;
    Invalidate();
  }
  DispatchInherited(StaticClass(), Message);
}

void TPageControl::CMDialogKey(TCMDialogKey& Message) {
  // Ctrl+Tab and Ctrl+Shift+Tab page through, wherever the focus is on the control.
  const bool Inside = FHandle && (GetFocus() == FHandle || IsChild(FHandle, GetFocus()));
  if (Message.CharCode() == VK_TAB && GetKeyState(VK_CONTROL) < 0 && Inside && PageCount() > 0) {
    SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
    Message.SetResult(1);
    return;
  }
  DispatchInherited(StaticClass(), Message);
}

void TPageControl::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  TRect Body = Client;
  Body.Top += Lift + TabHeight();
  auto Line = [C](TColor Color, Integer X1, Integer Y1, Integer X2, Integer Y2) {
    C->Pen()->SetColor(Color);
    C->MoveTo(X1, Y1);
    C->LineTo(X2, Y2);
  };
  // The display area: a raised frame.
  Line(clBtnHighlight, Body.Left, Body.Bottom - 1, Body.Left, Body.Top);
  Line(clBtnHighlight, Body.Left, Body.Top, Body.Right - 1, Body.Top);
  Line(clWindowFrame, Body.Right - 1, Body.Top, Body.Right - 1, Body.Bottom - 1);
  Line(clWindowFrame, Body.Right - 1, Body.Bottom - 1, Body.Left - 1, Body.Bottom - 1);
  Line(clBtnShadow, Body.Right - 2, Body.Top + 1, Body.Right - 2, Body.Bottom - 2);
  Line(clBtnShadow, Body.Right - 2, Body.Bottom - 2, Body.Left, Body.Bottom - 2);
  C->Font()->Assign(Font());
  for (Integer I = 0; I < PageCount(); ++I) {
    TRect R = TabRect(I);
    if (R.Width() == 0) continue;
    const bool Selected = FPages[size_t(I)] == FActivePage;
    if (Selected) R.Left -= Lift, R.Right += Lift, R.Top -= Lift, R.Bottom += 1;
    C->Brush()->SetColor(Color());
    C->FillRect({R.Left, R.Top, R.Right, R.Bottom});
    Line(clBtnHighlight, R.Left, R.Bottom - 1, R.Left, R.Top + 2);
    Line(clBtnHighlight, R.Left, R.Top + 2, R.Left + 2, R.Top);
    Line(clBtnHighlight, R.Left + 2, R.Top, R.Right - 2, R.Top);
    Line(clWindowFrame, R.Right - 2, R.Top + 1, R.Right - 1, R.Top + 2);
    Line(clWindowFrame, R.Right - 1, R.Top + 2, R.Right - 1, R.Bottom - (Selected ? 0 : 1));
    Line(clBtnShadow, R.Right - 2, R.Top + 2, R.Right - 2, R.Bottom - (Selected ? 0 : 1));
    C->Font()->SetColor(FHotTrack && I == FHotTab ? clHotLight : clBtnText);
    C->Brush()->SetStyle(bsClear);
    C->RequiredState({csHandleValid, csFontValid, csBrushValid});
    String Text = FPages[size_t(I)]->Caption();
    RECT Box{R.Left, R.Top, R.Right, R.Bottom};
    DrawText(C->Handle(), Text, &Box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    C->Brush()->SetStyle(bsSolid);
    if (Selected && FHandle && GetFocus() == FHandle) {
      C->Brush()->SetColor(Color());
      C->Font()->SetColor(clBtnText);
      C->DrawFocusRect({R.Left + 3, R.Top + 3, R.Right - 3, R.Bottom - 3});
    }
  }
}

TUnit ComCtrlsUnit() {
  return {"ComCtrls",
          [] {
            RegisterClasses({TPageControl::StaticClass(), TTabSheet::StaticClass()});
          },
          [] {
            UnRegisterClasses({TPageControl::StaticClass(), TTabSheet::StaticClass()});
          }};
}
