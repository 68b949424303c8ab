#include "platform/controls/ComboBoxes.h"

#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/FrameControls.h"
#include "platform/windows/WinApi.h"

// The dropped list: a window of its own over everything, which holds the
// pointer while it shows, so that a click anywhere reaches it.
class TComboDropList : public TCustomControl {
  GW_CLASS(TComboDropList, TCustomControl)

public:
  explicit TComboDropList(TComboBox* ACombo) : TCustomControl(nullptr), FCombo(ACombo) {
    FVisible = false;
    FColor = clWindow;
  }
  Integer Hot() const { return FHot; }

  void Show() {
    const Integer Rows = std::clamp<Integer>(FCombo->FItems->Count(), 1, FCombo->FDropDownCount);
    const Integer Height = Rows * FCombo->ItemHeight() + 2;
    TPoint At = FCombo->ClientToScreen({0, FCombo->Height()});
    if (Screen && At.Y + Height > Screen->WorkAreaRect().Bottom)
      At.Y = FCombo->ClientToScreen({0, 0}).Y - Height;
    Font()->Assign(FCombo->Font());
    FTop = 0;
    SetHot(FCombo->FItemIndex);
    SetBounds(At.X, At.Y, FCombo->Width(), Height);
    SetWindowPos(Handle(), HWND_TOPMOST, At.X, At.Y, FCombo->Width(), Height,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    SetCapture(Handle());
  }
  void Hide() {
    if (GetCapture() == Handle()) ReleaseCapture();
    ShowWindow(Handle(), SW_HIDE);
  }
  bool Showing() const { return HandleAllocated() && IsWindowVisible(FHandle); }

  // Moves the highlight, scrolling it into view.
  void SetHot(Integer Index) {
    const Integer Count = FCombo->FItems->Count();
    FHot = Count == 0 ? -1 : std::clamp<Integer>(Index, -1, Count - 1);
    const Integer Rows = std::min(Count, FCombo->FDropDownCount);
    if (FHot >= 0 && FHot < FTop) FTop = FHot;
    if (FHot >= FTop + Rows) FTop = FHot - Rows + 1;
    Invalidate();
  }
  void Step(Integer Delta) { SetHot(FHot < 0 ? 0 : FHot + Delta); }

protected:
  void CreateParams(TCreateParams& Params) override {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    Params.WndParent = Application ? Application->Handle() : nullptr;
  }
  bool IsTopLevel() const override { return true; }

  void Paint() override {
    TCanvas* C = Canvas();
    C->Font()->Assign(Font());
    C->Brush()->SetColor(clWindow);
    C->FillRect(ClientRect());
    const Integer Row = FCombo->ItemHeight();
    for (Integer I = FTop, Y = 0; I < FCombo->FItems->Count() && Y < ClientHeight(); ++I) {
      const TRect R{0, Y, ClientWidth(), Y + Row};
      C->Brush()->SetColor(I == FHot ? clHighlight : clWindow);
      C->Font()->SetColor(I == FHot ? clHighlightText : clWindowText);
      C->FillRect(R);
      C->TextRect(R, 2, Y + 1, FCombo->FItems->Strings(I));
      Y += Row;
    }
  }

  void MouseMove(TShiftState Shift, Integer X, Integer Y) override {
    TCustomControl::MouseMove(Shift, X, Y);
    if (Inside(X, Y)) SetHot(ItemAt(Y));
  }
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (!Inside(X, Y)) FCombo->SetDroppedDown(false);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Inside(X, Y) && Button == mbLeft) {
      const Integer Index = ItemAt(Y);
      FCombo->SetDroppedDown(false);
      FCombo->Choose(Index);
    }
  }

private:
  bool Inside(Integer X, Integer Y) const {
    return X >= 0 && Y >= 0 && X < ClientWidth() && Y < ClientHeight();
  }
  Integer ItemAt(Integer Y) const {
    return std::min<Integer>(FTop + Y / FCombo->ItemHeight(), FCombo->FItems->Count() - 1);
  }

  TComboBox* FCombo;
  Integer FHot = -1;
  Integer FTop = 0;
};

GW_DEFINE_CLASS(TComboDropList) {}

GW_DEFINE_CLASS(TComboBox) {
  Class.Message(WM_GETDLGCODE, &TComboBox::WMGetDlgCode);
}

TComboBox::TComboBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TStringList>()) {
  FItems->OnChange = TNotifyEvent(this, &TComboBox::ItemsChanged);
  FColor = clWindow;
  SetTabStop(true);
  SetBounds(Left(), Top(), 145, 21);
}

TComboBox::~TComboBox() {
  BeginDestruction();
  FDropList.reset();
}

void TComboBox::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_TABSTOP;
}

void TComboBox::ItemsChanged(TObject*) {
  if (FItemIndex >= FItems->Count()) FItemIndex = -1;
  if (FDropList) FDropList->SetHot(FItemIndex);
  Invalidate();
}

void TComboBox::SetItemIndex(Integer Value) {
  Value = Value < 0 || Value >= FItems->Count() ? -1 : Value;
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  Invalidate();
}

String TComboBox::Text() const {
  return FItemIndex >= 0 ? FItems->Strings(FItemIndex) : String();
}

void TComboBox::Choose(Integer Index) {
  if (Index < 0 || Index >= FItems->Count() || Index == FItemIndex) return;
  SetItemIndex(Index);
  if (FOnChange) FOnChange(this);
}

Integer TComboBox::ItemHeight() {
  Canvas()->Font()->Assign(Font());
  return Canvas()->TextHeight("Wg") + 2;
}

bool TComboBox::DroppedDown() const {
  return FDropList && FDropList->Showing();
}

void TComboBox::SetDroppedDown(bool Value) {
  if (Value == DroppedDown()) return;
  if (!Value) {
    FDropList->Hide();
    return Invalidate();
  }
  if (!FDropList) FDropList = std::make_unique<TComboDropList>(this);
  FDropList->Show();
  Invalidate();
}

void TComboBox::Paint() {
  TCanvas* C = Canvas();
  RECT Frame = ClientRect();
  C->Brush()->SetColor(Enabled() ? clWindow : clBtnFace);
  C->FillRect(ClientRect());
  DrawEdge(C->Handle(), &Frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  const Integer Button = GetSystemMetrics(SM_CXVSCROLL);
  RECT Drop{Frame.Right - Button, Frame.Top, Frame.Right, Frame.Bottom};
  DrawFrameControl(C->Handle(), &Drop, DFC_SCROLL,
                   DFCS_SCROLLCOMBOBOX | (DroppedDown() ? DFCS_PUSHED : 0) |
                       (Enabled() ? 0 : DFCS_INACTIVE));
  const TRect Text{Frame.Left + 1, Frame.Top + 1, Drop.Left - 1, Frame.Bottom - 1};
  const bool Marked = Focused() && !DroppedDown();
  C->Font()->Assign(Font());
  C->Brush()->SetColor(Marked ? clHighlight : clWindow);
  C->Font()->SetColor(!Enabled() ? clGrayText : Marked ? clHighlightText : clWindowText);
  C->FillRect(Text);
  C->TextRect(Text, Text.Left + 1, Text.Top + (Text.Height() - C->TextHeight("Wg")) / 2,
              this->Text());
  if (Marked) C->DrawFocusRect(Text);
}

void TComboBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && CanFocus() && !Focused()) SetFocus();
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft) SetDroppedDown(!DroppedDown());
}

void TComboBox::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  const bool Toggle = Key == VK_F4 || (Shift.Contains(ssAlt) && (Key == VK_DOWN || Key == VK_UP));
  if (Toggle) {
    if (DroppedDown()) Choose(FDropList->Hot());
    SetDroppedDown(!DroppedDown());
    Key = 0;
    return;
  }
  if (DroppedDown()) {
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
      FDropList->Step(Key == VK_UP ? -1 : 1);
      break;
    case VK_HOME:
    case VK_END:
      FDropList->SetHot(Key == VK_HOME ? 0 : FItems->Count() - 1);
      break;
    case VK_RETURN:
      SetDroppedDown(false);
      Choose(FDropList->Hot());
      break;
    case VK_ESCAPE:
      SetDroppedDown(false);
      break;
    default:
      return;
    }
    Key = 0;
    return;
  }
  const Integer Last = FItems->Count() - 1;
  switch (Key) {
  case VK_UP:
  case VK_LEFT:
    Choose(std::max<Integer>(FItemIndex - 1, 0));
    break;
  case VK_DOWN:
  case VK_RIGHT:
    Choose(std::min(FItemIndex + 1, Last));
    break;
  case VK_HOME:
    Choose(0);
    break;
  case VK_END:
    Choose(Last);
    break;
  default:
    return;
  }
  Key = 0;
}

void TComboBox::DoEnter() {
  Invalidate(); // the chosen item shows marked
  TCustomControl::DoEnter();
}

void TComboBox::DoExit() {
  SetDroppedDown(false);
  Invalidate();
  TCustomControl::DoExit();
}

void TComboBox::WMGetDlgCode(TWMGetDlgCode& Message) {
  // While the list shows, Enter and Esc are its own.
  Message.SetResult(DLGC_WANTARROWS | (DroppedDown() ? DLGC_WANTALLKEYS : 0));
}
