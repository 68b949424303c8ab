#include "platform/controls/Labels.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Accelerators.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Text.h"
#include "platform/windows/WinApi.h"

GW_DEFINE_CLASS(TCustomLabel) {
  Class.Message(CM_TEXTCHANGED, &TCustomLabel::CMTextChanged);
  Class.Message(CM_FONTCHANGED, &TCustomLabel::CMFontChanged);
  Class.Message(CM_DIALOGCHAR, &TCustomLabel::CMDialogChar);
  Class.Property("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
  Class.Property("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar)
      .Default(true);
  Class.Property("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap).Default(false);
  Class.Property("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent)
      .Default(false);
  Class.Property("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment)
      .Default(taLeftJustify);
  Class.Property("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout).Default(tlTop);
}

GW_DEFINE_CLASS(TLabel) {}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable};
  SetBounds(0, 0, 65, 17);
  TControl::SetAutoSize(true);
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
  if (FFocusControl == Value) return;
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  FShowAccelChar = Value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Invalidate();
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
  TControl::SetAutoSize(Value);
  AdjustBounds();
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TCustomLabel::CMTextChanged(TMessage&) {
  Invalidate();
  AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
  TGraphicControl::DefaultHandler(Message);
  AdjustBounds();
}

void TCustomLabel::CMDialogChar(TCMDialogChar& Message) {
  if (!FFocusControl || !Enabled() || !FShowAccelChar ||
      !IsAccelChar(Message.CharCode(), Caption()))
    return;
  if (FFocusControl->CanFocus()) {
    FFocusControl->SetFocus();
    Message.SetResult(1);
  }
}

UINT TCustomLabel::TextFormat() const {
  static constexpr UINT Alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  UINT Format = DT_EXPANDTABS | Alignments[FAlignment];
  Format |= FWordWrap ? DT_WORDBREAK : DT_SINGLELINE;
  if (!FShowAccelChar) Format |= DT_NOPREFIX;
  return Format;
}

void TCustomLabel::AdjustBounds() {
  if (!AutoSize() || ComponentState().Contains(csLoading)) return;
  HDC DC = GetDC(nullptr);
  TCanvas Measure;
  Measure.SetHandle(DC);
  Measure.Font()->Assign(Font());
  Measure.RequiredState({csHandleValid, csFontValid});
  String Text = Caption().empty() ? String(" ") : Caption();
  RECT R{0, 0, FWordWrap ? Width() : 0, 0};
  DrawText(DC, Text, &R, TextFormat() | DT_CALCRECT);
  Measure.SetHandle(nullptr);
  ReleaseDC(nullptr, DC);
  // Right-aligned labels grow to the left, as the text's edge stays put.
  Integer Left = this->Left();
  if (FAlignment == taRightJustify && !FWordWrap) Left += Width() - R.Width();
  SetBounds(Left, Top(), R.Width(), R.Height());
}

void TCustomLabel::Paint() {
  TControlCanvas* C = Canvas();
  const TRect Client = ClientRect();
  if (!FTransparent) {
    C->Brush()->SetColor(Color());
    C->FillRect(Client);
  }
  // DrawStateText draws without a background: the brush stays as it is.
  C->AssignFont(Font(), FontStamp());
  String Text = Caption();
  RECT R = Client;
  const UINT Format = TextFormat();
  if (FLayout != tlTop) [[unlikely]]
    R.Top += LayoutShift(Text, Client, Format);
  DrawStateText(C, Text, R, Format, Enabled());
}

Integer TCustomLabel::LayoutShift(String Text, const TRect& Client, UINT Format) {
  TControlCanvas* C = Canvas();
  RECT Measure = Client;
  C->RequiredState({csHandleValid, csFontValid});
  DrawText(C->Handle(), Text, &Measure, Format | DT_CALCRECT);
  const Integer Free = Client.Height() - Measure.Height();
  return FLayout == tlCenter ? Free / 2 : Free;
}

TUnit LabelsUnit() {
  return {"Labels", [] { RegisterClasses({TLabel::StaticClass()}); },
          [] { UnRegisterClasses({TLabel::StaticClass()}); }};
}
