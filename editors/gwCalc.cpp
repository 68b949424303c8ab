#include "editors/gwCalc.h"

#include <cmath>

#include "core/gwCanvas.h"
#include "core/gwLookAndFeels.h"
#include "core/zbThemeManager.h"
#include "data/gwVariants.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/gwEditorsStrs.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Painting.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WindowTree.h"

namespace {

struct TKeyLook {
  const char* Caption;
  TColor Color;
};

// Captions and colours by key kind; the decimal key's caption is the
// locale's separator.
constexpr TKeyLook KeyLooks[gwCalcKeyCount] = {
    {"Back", clMaroon}, {"CE", clMaroon}, {"C", clMaroon}, {"MC", clRed},    {"MR", clRed},
    {"MS", clRed},      {"M+", clRed},    {"0", clBlue},   {"1", clBlue},    {"2", clBlue},
    {"3", clBlue},      {"4", clBlue},    {"5", clBlue},   {"6", clBlue},    {"7", clBlue},
    {"8", clBlue},      {"9", clBlue},    {"+/-", clBlue}, {",", clBlue},    {"/", clRed},
    {"*", clRed},       {"-", clRed},     {"+", clRed},    {"sqrt", clNavy}, {"%", clNavy},
    {"1/x", clNavy},    {"=", clRed}};

// The four rows under the wide keys, by column (the memory column first).
constexpr TgwCalcKeyKind KeyGrid[4][6] = {
    {ckMemoryClear, ckDigit7, ckDigit8, ckDigit9, ckDivide, ckSqrt},
    {ckMemoryRecall, ckDigit4, ckDigit5, ckDigit6, ckMultiply, ckPercent},
    {ckMemoryStore, ckDigit1, ckDigit2, ckDigit3, ckSubtract, ckReciprocal},
    {ckMemoryAdd, ckDigit0, ckSign, ckDecimal, ckAdd, ckEquals}};

bool IsArithmeticOperator(TgwCalcKeyKind AKey) {
  return AKey == ckDivide || AKey == ckMultiply || AKey == ckSubtract || AKey == ckAdd;
}

TgwCalcKeyKind CharToKey(TKeyChar AChar) {
  switch (AChar) {
  case 8:
    return ckBack;
  case '%':
    return ckPercent;
  case '*':
    return ckMultiply;
  case '+':
    return ckAdd;
  case '-':
    return ckSubtract;
  case '/':
    return ckDivide;
  case '=':
    return ckEquals;
  case ',':
  case '.':
    return ckDecimal;
  case '@':
    return ckSqrt;
  default:
    if (AChar >= '0' && AChar <= '9') return TgwCalcKeyKind(ckDigit0 + (AChar - '0'));
    return ckNone;
  }
}

TgwCalcKeyKind VirtualKeyToKey(Word AKey, TShiftState AShift) {
  const bool Ctrl = AShift.Contains(ssCtrl);
  switch (AKey) {
  case VK_RETURN:
    return ckEquals;
  case VK_ESCAPE:
    return ckClear;
  case VK_DELETE:
    return ckClearEntry;
  case VK_F9:
    return ckSign;
  case 'C':
    return Ctrl ? ckNone : ckClear;
  case 'R':
    return Ctrl ? ckMemoryRecall : ckReciprocal;
  case 'L':
    return Ctrl ? ckMemoryClear : ckNone;
  case 'M':
    return Ctrl ? ckMemoryStore : ckNone;
  case 'P':
    return Ctrl ? ckMemoryAdd : ckNone;
  default:
    return ckNone;
  }
}

Integer ScaledHeight(Integer H) {
  return 5 * H + 6 * MulDiv(H, 3, 22);
}

String RemoveThousandSeparators(const String& AText) {
  if (FormatSettings.ThousandSeparator.empty()) return AText;
  return StringReplace(AText, FormatSettings.ThousandSeparator, "", rfReplaceAll);
}

} // namespace

// --- Calculator --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomCalculator) {
  Class.Property("TabStop", &TgwCustomCalculator::TabStop, &TgwCustomCalculator::SetTabStop)
      .Default(true);
  Class.Message(CM_FONTCHANGED, &TgwCustomCalculator::CMFontChanged);
}

TgwCustomCalculator::TgwCustomCalculator(TComponent* AOwner) : TgwControl(AOwner) {
  SetBounds(Left(), Top(), FCalcWidth, FCalcHeight);
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque});
  SetColor(clBtnFace);
  SetParentColor(false);
  SetTabStop(true);
  SetWantedKeys({kgAllKeys, kgArrows, kgChars, kgTab});
  LayoutKeys();
}

TgwLookAndFeelPainterClass TgwCustomCalculator::ButtonPainter() const {
  return gwPainterClass<TgwStandardLookAndFeelPainter>();
}

void TgwCustomCalculator::ReadDisplayText(String& AText) const {
  AText.clear();
}

void TgwCustomCalculator::WriteDisplayText(const String&) {}

void TgwCustomCalculator::RequestClosePopup(Byte AReason) {
  if (FOnClosePopupRequest) FOnClosePopupRequest(this, AReason);
}

String TgwCustomCalculator::DisplayText() const {
  String Text;
  ReadDisplayText(Text);
  return Text;
}

void TgwCustomCalculator::WriteDirectly(const String& AText) {
  WriteDisplayText(AText);
}

void TgwCustomCalculator::Beep() const {
  if (FBeepOnError) MessageBeep(0);
}

Extended TgwCustomCalculator::DisplayValue() const {
  if (FEntryState == cesError) return 0;
  String Text = RemoveThousandSeparators(Trim(DisplayText()));
  if (Text.empty()) return 0;
  Extended Value = 0;
  return TextToFloat(Text, Value) ? Value : 0;
}

void TgwCustomCalculator::SetDisplayValue(Extended AValue) {
  const String Text = FloatToStrF(AValue, ffGeneral, std::max<Integer>(2, FPrecision), 0);
  if (Text == DisplayText()) return;
  TWeakRef<TgwCustomCalculator> Self(this);
  WriteDisplayText(Text);
  if (Self && FOnDisplayChanged) FOnDisplayChanged(this);
}

void TgwCustomCalculator::StartOperandIfNeeded() {
  if (FEntryState != cesAwaitingOperand) return;
  FEntryState = cesOperandEntered;
  WriteDirectly("0");
}

void TgwCustomCalculator::ShowError() {
  FEntryState = cesError;
  WriteDirectly(gwLoadLocalizedString(&sgwCalcError));
  Beep();
}

void TgwCustomCalculator::ResetCalculation() {
  FPendingOperator = ckEquals;
  FEntryState = cesAwaitingOperand;
  FMemoryValue = 0;
}

void TgwCustomCalculator::UpdateMemoryKeys() {
  const bool Empty = FMemoryValue == 0;
  FKeys[ckMemoryClear].Grayed = Empty;
  FKeys[ckMemoryRecall].Grayed = Empty;
}

void TgwCustomCalculator::RepaintKey(TgwCalcKeyKind AKey) {
  if (AKey == ckNone || !HandleAllocated()) return;
  InvalidateRect(Handle(), &FKeys[AKey].Bounds, false);
}

void TgwCustomCalculator::AppendDigit(Integer ADigit) {
  StartOperandIfNeeded();
  String Text = DisplayText();
  if (Text == "0") Text.clear();
  const size_t Minus = Text.find('-');
  const Integer SignPosition = Minus == String::npos ? 0 : Integer(Minus) + 1;
  const Integer Limit = std::max<Integer>(2, FPrecision) + SignPosition;
  if (Integer(Utf8Length(Text)) < Limit)
    WriteDirectly(Text + char('0' + ADigit));
  else
    Beep();
}

void TgwCustomCalculator::DoBack() {
  StartOperandIfNeeded();
  String Text = DisplayText();
  const Integer Length = Integer(Utf8Length(Text));
  if (Length <= 1 || (Length == 2 && Text[0] == '-'))
    Text = "0";
  else
    Text = Utf8Copy(Text, 0, size_t(Length - 1));
  WriteDirectly(Text);
}

void TgwCustomCalculator::ComputeOperator(TgwCalcKeyKind AKey) {
  if (FEntryState == cesOperandEntered) {
    FEntryState = cesAwaitingOperand;
    Extended X = DisplayValue();
    if (AKey == ckPercent) {
      if (FPendingOperator == ckDivide || FPendingOperator == ckMultiply)
        X = X / 100;
      else if (FPendingOperator == ckSubtract || FPendingOperator == ckAdd)
        X = FFirstOperand * X / 100;
    }
    switch (FPendingOperator) {
    case ckDivide:
      if (X == 0)
        ShowError();
      else
        SetDisplayValue(FFirstOperand / X);
      break;
    case ckMultiply:
      SetDisplayValue(FFirstOperand * X);
      break;
    case ckSubtract:
      SetDisplayValue(FFirstOperand - X);
      break;
    case ckAdd:
      SetDisplayValue(FFirstOperand + X);
      break;
    default:
      break;
    }
  }
  FPendingOperator = AKey;
  FFirstOperand = DisplayValue();
  if ((AKey == ckPercent || AKey == ckEquals) && FOnCalcResult) FOnCalcResult(this);
}

void TgwCustomCalculator::ExecuteKey(TgwCalcKeyKind AKey) {
  if (FOnCalcKey) FOnCalcKey(this, AKey);
  if (AKey == ckNone) return;
  if (FEntryState == cesError && AKey != ckClearEntry && AKey != ckClear) return ShowError();
  if (AKey >= ckDigit0 && AKey <= ckDigit9) return AppendDigit(AKey - ckDigit0);
  switch (AKey) {
  case ckDecimal: {
    StartOperandIfNeeded();
    const String Text = DisplayText();
    if (Text.find(FormatSettings.DecimalSeparator) == String::npos)
      WriteDirectly(Text + FormatSettings.DecimalSeparator);
    break;
  }
  case ckBack:
    DoBack();
    break;
  case ckClearEntry:
  case ckClear:
    FEntryState = cesAwaitingOperand;
    SetDisplayValue(0);
    FPendingOperator = ckEquals;
    break;
  case ckSign:
    SetDisplayValue(-DisplayValue());
    break;
  case ckSqrt:
  case ckReciprocal: {
    const Extended X = DisplayValue();
    FEntryState = IsArithmeticOperator(FPendingOperator) ? cesOperandEntered : cesAwaitingOperand;
    if (AKey == ckSqrt ? X < 0 : X == 0)
      ShowError();
    else
      SetDisplayValue(AKey == ckSqrt ? std::sqrt(X) : 1 / X);
    break;
  }
  case ckMemoryClear:
  case ckMemoryStore:
  case ckMemoryAdd:
    if (AKey != ckMemoryClear) FEntryState = cesAwaitingOperand;
    FMemoryValue = AKey == ckMemoryClear   ? 0
                   : AKey == ckMemoryStore ? DisplayValue()
                                           : FMemoryValue + DisplayValue();
    UpdateMemoryKeys();
    RepaintKey(ckMemoryClear);
    RepaintKey(ckMemoryRecall);
    break;
  case ckMemoryRecall:
    FEntryState = cesAwaitingOperand;
    StartOperandIfNeeded();
    SetDisplayValue(FMemoryValue);
    break;
  default:
    ComputeOperator(AKey);
    break;
  }
}

void TgwCustomCalculator::CopyDisplay() {
  Clipboard()->SetAsText(DisplayText());
}

void TgwCustomCalculator::PasteDisplay() {
  if (!Clipboard()->HasFormat(CF_TEXT)) return;
  String Text = Clipboard()->AsText();
  if (!FormatSettings.CurrencyString.empty())
    Text = StringReplace(Text, FormatSettings.CurrencyString, "", rfReplaceAll);
  Extended Value = 0;
  if (TextToFloat(Trim(Text), Value)) {
    SetDisplayValue(Value);
    FEntryState = cesOperandEntered;
  } else {
    SetDisplayValue(0);
  }
}

TgwCalcKeyKind TgwCustomCalculator::KeyAt(Integer X, Integer Y) const {
  const TPoint P{X, Y};
  for (const TgwCalcKeyInfo& Key : FKeys)
    if (PtInRect(&Key.Bounds, P)) return Key.Kind;
  return ckNone;
}

void TgwCustomCalculator::FitToClientSize(Integer AWidth, Integer AHeight) {
  Integer H = 22;
  if (FFitFontToSize) {
    const Integer Target = std::min(MulDiv(AWidth, 131, 198), AHeight);
    Integer Best = Target;
    while (std::abs(ScaledHeight(H) - Target) < Best) {
      Best = std::abs(ScaledHeight(H) - Target);
      ++H;
    }
    H = std::max(22, H - 1);
  } else {
    TgwCanvas* Canvas = MeasureCanvas();
    Canvas->AssignFont(Font());
    H = 2 * Canvas->MeasureTextHeight("Qq");
  }
  FButtonHeight = H;
  FButtonWidth = MulDiv(H, 28, 22);
  FGap = MulDiv(H, 3, 22);
  FWideButtonWidth = MulDiv(FButtonWidth, 17, 10);
  FButtonFontSize = MulDiv(H, 8, 22);
  FCalcHeight = 5 * H + 6 * FGap;
  FCalcWidth = 6 * FButtonWidth + 8 * FGap + 4;
  LayoutKeys();
}

void TgwCustomCalculator::LayoutKeys() {
  for (Integer I = 0; I < gwCalcKeyCount; ++I) {
    TgwCalcKeyInfo& Key = FKeys[I];
    Key = TgwCalcKeyInfo{
        TgwCalcKeyKind(I), KeyLooks[I].Caption, KeyLooks[I].Color, TRect(), false, false};
  }
  FKeys[ckDecimal].Caption = String(1, FormatSettings.DecimalSeparator);
  const Integer G = FGap, BW = FButtonWidth, BH = FButtonHeight;
  for (Integer Row = 1; Row <= 4; ++Row)
    for (Integer Column = 0; Column < 6; ++Column) {
      const Integer Left = Column == 0 ? G : Column * BW + (Column + 2) * G + 4;
      FKeys[KeyGrid[Row - 1][Column]].Bounds = {Left, Row * (BH + G) + G, Left + BW,
                                                (Row + 1) * (BH + G)};
    }
  Integer Right = FKeys[ckEquals].Bounds.Right;
  for (TgwCalcKeyKind Wide : {ckClear, ckClearEntry, ckBack}) {
    FKeys[Wide].Bounds = {Right - FWideButtonWidth, G, Right, G + BH};
    Right -= FWideButtonWidth + G;
  }
  ResetCalculation();
  UpdateMemoryKeys();
  Invalidate();
}

void TgwCustomCalculator::Refit() {
  if (FFitting) return;
  FFitting = true;
  TryFinally(
      [&] {
        FitToClientSize(ClientWidth(), ClientHeight());
        SetClientWidth(FCalcWidth);
        SetClientHeight(FCalcHeight);
      },
      [&] { FFitting = false; });
}

void TgwCustomCalculator::CreateParams(TCreateParams& Params) {
  TgwControl::CreateParams(Params);
  Params.Style |= WS_CLIPCHILDREN | WS_TABSTOP;
  Params.WindowClass.style &= ~CS_DBLCLKS;
  if (FInPopup) Params.Style &= ~WS_BORDER;
}

void TgwCustomCalculator::Resize() {
  Refit();
  TgwControl::Resize();
}

void TgwCustomCalculator::CMFontChanged(TMessage& Message) {
  if (!ComponentState().Contains(csLoading)) SetParentFont(false);
  DispatchInherited(StaticClass(), Message);
  Refit();
}

TgwButtonState TgwCustomCalculator::KeyState(const TgwCalcKeyInfo& AKey) const {
  if (AKey.Grayed || !Enabled()) return gwbsDisabled;
  if (AKey.Down) return gwbsPressed;
  if (AKey.Kind == FHotKey && AKey.Kind != FMouseDownKey) return gwbsHot;
  if (AKey.Kind == ckEquals && Focused()) return gwbsDefault;
  return gwbsNormal;
}

void TgwCustomCalculator::Paint() {
  if (!HandleAllocated()) return;
  TgwCanvas* Canvas = GwCanvas();
  const TgwLookAndFeelPainterClass Painter = ButtonPainter();
  Canvas->ChangeBrushColor(Color());
  Painter->PaintWindowFace(Canvas, ClientRect());
  Canvas->AssignFont(Font());
  TFont* KeyFont = Canvas->CurrentFont();
  if (FFitFontToSize) {
    KeyFont->SetSize(FButtonFontSize);
    KeyFont->SetStyle(FButtonFontSize >= 10 ? TFontStyles{fsBold} : TFontStyles{});
  }
  for (const TgwCalcKeyInfo& Key : FKeys) {
    if (!Canvas->IsAreaVisible(Key.Bounds)) continue;
    const TgwButtonState State = KeyState(Key);
    Painter->PaintPushButton(Canvas, Key.Bounds, String(), State, true, clDefault, clDefault,
                             false);
    TRect TextRect = Key.Bounds;
    if (State == gwbsPressed) {
      const Integer Shift = Painter->ButtonPressedShift();
      OffsetRect(&TextRect, Shift, Shift);
    }
    KeyFont->SetColor(Key.FontColor);
    Canvas->PaintText(Key.Caption, TextRect, tfHCentre | tfVCentre | tfSingleLine,
                      State != gwbsDisabled);
  }
  if (FDrawsFocusRect && Focused()) {
    TRect R = FKeys[ckEquals].Bounds;
    InflateRect(&R, -3, -3);
    Canvas->PaintFocusRect(R);
  }
}

void TgwCustomCalculator::PressKeyboardKey(TgwCalcKeyKind AKey) {
  if (AKey == FKeyboardPressedKey) return;
  ReleaseKeyboardKey();
  FKeyboardPressedKey = AKey;
  FKeys[AKey].Down = true;
  RepaintKey(AKey);
  Update();
  if (AKey != ckBack) ExecuteKey(AKey);
}

void TgwCustomCalculator::ReleaseKeyboardKey() {
  const TgwCalcKeyKind Old = FKeyboardPressedKey;
  if (Old == ckNone) return;
  FKeyboardPressedKey = ckNone;
  FKeys[Old].Down = false;
  RepaintKey(Old);
  Update();
}

void TgwCustomCalculator::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomCalculator> Self(this);
  TgwControl::KeyDown(Key, Shift);
  if (!Self) return;
  const TgwCalcKeyKind Mapped = VirtualKeyToKey(Key, Shift);
  if (Mapped != ckNone) PressKeyboardKey(Mapped);
}

void TgwCustomCalculator::KeyPress(TKeyChar& Key) {
  TWeakRef<TgwCustomCalculator> Self(this);
  TgwControl::KeyPress(Key);
  if (!Self) return;
  if (Key == 22) return PasteDisplay();
  if (Key == 3) return CopyDisplay();
  const TgwCalcKeyKind Mapped = CharToKey(Key);
  if (Mapped != ckNone) PressKeyboardKey(Mapped);
  if (Self && FKeyboardPressedKey == ckBack) ExecuteKey(ckBack);
}

void TgwCustomCalculator::KeyUp(Word& Key, TShiftState Shift) {
  TgwControl::KeyUp(Key, Shift);
  ReleaseKeyboardKey();
}

void TgwCustomCalculator::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomCalculator> Self(this);
  if (!FInPopup && (CanFocus() || !GetParentForm(this))) SetFocus();
  if (!Self) return;
  TgwControl::MouseDown(Button, Shift, X, Y);
  if (!Self || Button != mbLeft) return;
  const TgwCalcKeyKind Pressed = KeyAt(X, Y);
  if (Pressed == ckNone || FKeys[Pressed].Grayed) return;
  SetMouseCapture(true);
  FTrackingMouse = true;
  FMouseDownKey = Pressed;
  FKeys[Pressed].Down = true;
  RepaintKey(Pressed);
}

void TgwCustomCalculator::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TgwControl::MouseMove(Shift, X, Y);
  const TgwCalcKeyKind Under = KeyAt(X, Y);
  if (FTrackingMouse) {
    const bool Down = Under == FMouseDownKey;
    if (FKeys[FMouseDownKey].Down != Down) {
      FKeys[FMouseDownKey].Down = Down;
      RepaintKey(FMouseDownKey);
    }
  } else if (ButtonPainter()->HasHotButtons() && Enabled() && DragAndDropPhase() == dndIdle) {
    SetHotKey(Under);
  }
}

void TgwCustomCalculator::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomCalculator> Self(this);
  TgwControl::MouseUp(Button, Shift, X, Y);
  if (!Self || !FTrackingMouse) return;
  FTrackingMouse = false;
  SetMouseCapture(false);
  const TgwCalcKeyKind Released = FMouseDownKey;
  FMouseDownKey = ckNone;
  const bool WasDown = FKeys[Released].Down;
  FKeys[Released].Down = false;
  RepaintKey(Released);
  if (WasDown && Button == mbLeft) ExecuteKey(Released);
}

void TgwCustomCalculator::SetHotKey(TgwCalcKeyKind AKey) {
  if (AKey == FHotKey) return;
  const TgwCalcKeyKind Old = FHotKey;
  FHotKey = AKey;
  for (TgwCalcKeyKind Changed : {Old, AKey})
    if (Changed != ckNone && !FKeys[Changed].Grayed) RepaintKey(Changed);
}

void TgwCustomCalculator::FirePointerLeave(TControl* Control) {
  TgwControl::FirePointerLeave(Control);
  if (Control == this) SetHotKey(ckNone);
}

void TgwCustomCalculator::DoEnter() {
  TgwControl::DoEnter();
  RepaintKey(ckEquals);
}

void TgwCustomCalculator::DoExit() {
  TgwControl::DoExit();
  RepaintKey(ckEquals);
}

void TgwCustomCalculator::SetEnabled(bool Value) {
  TgwControl::SetEnabled(Value);
  Invalidate();
}

// --- Popup calculator --------------------------------------------------------------------

GW_DEFINE_CLASS(TgwPopupCalculator) {}

TgwPopupCalculator::TgwPopupCalculator(TComponent* AOwner) : TgwCustomCalculator(AOwner) {
  FInPopup = true;
}

TgwLookAndFeelPainterClass TgwPopupCalculator::ButtonPainter() const {
  TgwCustomCalcEdit* Edit = OwnerEdit();
  if (!Edit) return TgwCustomCalculator::ButtonPainter();
  if (Edit->TextViewInfo() && Edit->TextViewInfo()->Painter) return Edit->TextViewInfo()->Painter;
  TgwLookAndFeel* Look = Edit->Style()->LookAndFeel();
  if (Look->SkinPainter()) return Look->SkinPainter();
  if (Look->NativeStyle())
    return zbThemedObjectAvailable(totButton) ? gwPainterClass<TgwWinXPLookAndFeelPainter>()
                                              : gwPainterClass<TgwStandardLookAndFeelPainter>();
  return Look->ActivePainter();
}

void TgwPopupCalculator::ReadDisplayText(String& AText) const {
  AText = OwnerEdit() ? OwnerEdit()->Text() : String();
}

void TgwPopupCalculator::WriteDisplayText(const String& AText) {
  TgwCustomCalcEdit* Edit = OwnerEdit();
  if (!Edit || !Edit->CanModify()) return;
  Edit->InnerEdit()->SetEditValue(AText);
  Edit->MarkModified();
}

void TgwPopupCalculator::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwPopupCalculator> Self(this);
  TgwCustomCalculator::KeyDown(Key, Shift);
  if (!Self) return;
  switch (Key) {
  case VK_TAB:
    if (TgwCustomCalcEdit* Edit = OwnerEdit()) Edit->ProcessNavigationKey(Key, Shift);
    break;
  case VK_RETURN:
    RequestClosePopup(gwcuAccept);
    break;
  case VK_ESCAPE:
    RequestClosePopup(gwcuCancel);
    break;
  case VK_UP:
  case VK_DOWN:
    if (Shift == TShiftState{ssAlt}) RequestClosePopup(gwcuToggle);
    break;
  case VK_F4:
    if (!Shift.Contains(ssAlt)) RequestClosePopup(gwcuToggle);
    break;
  case VK_INSERT:
    if (Shift == TShiftState{ssShift}) PasteDisplay();
    if (Shift == TShiftState{ssCtrl}) CopyDisplay();
    break;
  default:
    break;
  }
}

void TgwPopupCalculator::KeyPress(TKeyChar& Key) {
  TWeakRef<TgwPopupCalculator> Self(this);
  TgwCustomCalculator::KeyPress(Key);
  if (Self && Key == '=' && OwnerEdit() && OwnerEdit()->ActiveProperties()->QuickClose())
    RequestClosePopup(gwcuAccept);
}

// --- Helpers -----------------------------------------------------------------------------

bool gwCalcTryStrToFloat(const String& AText, Extended& AValue) {
  Extended Value = 0;
  AValue = 0;
  if (!TextToFloat(RemoveThousandSeparators(AText), Value)) return false;
  const Extended Magnitude = std::fabs(Value);
  if (Value != 0 && !(Magnitude >= 5e-324L && Magnitude <= 1.7e308L)) return false;
  AValue = Value;
  return true;
}

void gwTrimExponentZeros(String& AText) {
  const size_t Marker = AText.find_first_of("eE");
  const String Exponent = Marker == String::npos ? String() : AText.substr(Marker);
  String Mantissa = AText.substr(0, Marker);
  if (Mantissa.find(FormatSettings.DecimalSeparator) != String::npos) {
    while (!Mantissa.empty() && Mantissa.back() == '0')
      Mantissa.pop_back();
    if (!Mantissa.empty() && Mantissa.back() == FormatSettings.DecimalSeparator)
      Mantissa.pop_back();
  }
  AText = Mantissa + Exponent;
}

// --- Assigned flags ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCalcEditPropertiesValues) {
  Class
      .Property("Precision", &TgwCalcEditPropertiesValues::Precision,
                &TgwCalcEditPropertiesValues::SetPrecision)
      .Stored(false);
}

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomCalcEditProperties) {}

TgwCustomCalcEditProperties::TgwCustomCalcEditProperties(TPersistent* AOwner)
    : TgwPropertiesWithValues(AOwner) {
  FPopupSizeable = false;
  SetImmediateDropDown(false);
}

TClassOf<TgwCustomEdit> TgwCustomCalcEditProperties::EditorType() const {
  return TgwCalcEdit::StaticClass();
}

void TgwCustomCalcEditProperties::SetBeepOnError(bool Value) {
  if (FCalcBeepOnError == Value) return;
  FCalcBeepOnError = Value;
  RaiseChanged();
}

Byte TgwCustomCalcEditProperties::Precision() const {
  Integer Result = 15;
  if (AssignedValues()->Precision())
    Result = FPrecision;
  else if (ValuesProvider())
    Result = ValuesProvider()->DefaultPrecision();
  return Byte(std::min(Result, 15));
}

void TgwCustomCalcEditProperties::SetPrecision(Byte Value) {
  if (AssignedValues()->Precision() && FPrecision == Value) return;
  FPrecision = Value;
  gwInUpdateBatch(this, [&] { AssignedValues()->SetPrecision(true); });
  RaiseChanged();
}

void TgwCustomCalcEditProperties::SetQuickClose(bool Value) {
  if (FQuickClose == Value) return;
  FQuickClose = Value;
  RaiseChanged();
}

void TgwCustomCalcEditProperties::SetScientificFormat(bool Value) {
  if (FScientificFormat == Value) return;
  FScientificFormat = Value;
  RaiseChanged();
}

void TgwCustomCalcEditProperties::SetUseThousandSeparator(bool Value) {
  if (FUseThousandSeparator == Value) return;
  FUseThousandSeparator = Value;
  RaiseChanged();
}

void TgwCustomCalcEditProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomCalcEditProperties*>(Source);
  if (!Other) return TgwCustomPopupEditProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomPopupEditProperties::Assign(Source);
    SetBeepOnError(Other->BeepOnError());
    AssignedValues()->SetPrecision(false);
    if (Other->AssignedValues()->Precision()) SetPrecision(Other->Precision());
    SetQuickClose(Other->QuickClose());
    SetScientificFormat(Other->ScientificFormat());
    SetUseThousandSeparator(Other->UseThousandSeparator());
  });
}

bool TgwCustomCalcEditProperties::IsValueShowable(const Variant& AValue) const {
  if (gwIsNumberVariant(AValue) || gwIsBlankVariant(AValue)) return true;
  Extended Ignored = 0;
  return VarIsStr(AValue) && TextToFloat(VarToStr(AValue), Ignored);
}

void TgwCustomCalcEditProperties::ConvertToDisplayValue(const Variant& AEditValue,
                                                        Variant& ADisplayValue, bool AEditing) {
  if (gwIsBlankVariant(AEditValue)) {
    ADisplayValue = String();
    return;
  }
  const Extended Value = AEditValue.AsDouble();
  if (!AEditing && AssignedValues()->DisplayFormat()) {
    ADisplayValue = FormatFloat(DisplayFormat(), Value);
    return;
  }
  const Integer Digits = Precision() == 0 ? 15 : Precision();
  String Text = FloatToStrF(Value, FScientificFormat ? ffExponent : ffGeneral, Digits, 0);
  if (FScientificFormat)
    gwTrimExponentZeros(Text);
  else if (FUseThousandSeparator)
    gwInsertThousandSeparators(Text);
  ADisplayValue = Text;
}

void TgwCustomCalcEditProperties::ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText,
                                                     bool& AError, TgwCustomEdit* AEdit) {
  AError = false;
  TgwCustomPopupEditProperties::ValidateShownValue(ADisplayValue, AErrorText, AError, AEdit);
}

TgwEditValueSource TgwCustomCalcEditProperties::IsRawTextEditing(bool AFlag) const {
  if (AFlag || AssignedValues()->DisplayFormat()) return TgwEditValueSource::Value;
  return gwTextOrValueSource(ValuesProvider() && ValuesProvider()->HasDisplayFormat(true));
}

bool TgwCustomCalcEditProperties::UsesThousandSeparator(bool) const {
  return FUseThousandSeparator && !FScientificFormat;
}

bool TgwCustomCalcEditProperties::TextToEditValue(const String& AText, Variant& AValue) const {
  String Text = AText;
  if (UsesThousandSeparator(false)) Text = RemoveThousandSeparators(Text);
  AValue = Null();
  if (Trim(Text).empty()) return true;
  Extended Value = 0;
  if (!TextToFloat(Text, Value)) return false;
  AValue = Value;
  return true;
}

GW_DEFINE_CLASS(TgwCalcEditProperties) {
  using T = TgwCalcEditProperties;
  gwPublishEditSettings(Class);
  gwPublishPopupEvents(Class);
  Class.Property("AssignedValues", &T::AssignedValues,
                 [](T* P, TgwCalcEditPropertiesValues* V) { P->SetAssignedValues(V); });
  Class.Property("BeepOnError", &T::BeepOnError, &T::SetBeepOnError).Default(true);
  Class.Property("DisplayFormat", &T::DisplayFormat, &T::SetDisplayFormat)
      .Stored(&T::IsDisplayFormatStored);
  Class.Property("ImmediatePost", &T::ImmediatePost, &T::SetImmediatePost).Default(false);
  Class.Property("Precision", &T::Precision, &T::SetPrecision).Stored(&T::IsPrecisionStored);
  Class.Property("QuickClose", &T::QuickClose, &T::SetQuickClose).Default(false);
  Class.Property("ScientificFormat", &T::ScientificFormat, &T::SetScientificFormat).Default(false);
  Class.Property("UseThousandSeparator", &T::UseThousandSeparator, &T::SetUseThousandSeparator)
      .Default(false);
  Class.Property("ValidateOnEnter", &T::ValidateOnEnter, &T::SetValidateOnEnter).Default(true);
}

// --- Editor ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomCalcEdit) {}

TgwCustomCalcEdit::TgwCustomCalcEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  SetUpMaskEditor();
  SetUpCalcEditor();
}

TgwCustomCalcEdit::~TgwCustomCalcEdit() {
  BeginDestruction();
  FCalculator.Free(); // its teardown reaches back here
}

void TgwCustomCalcEdit::SetUpCalcEditor() {
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetValue(0);
  if (!FCalculator) {
    FCalculator.Reset(new TgwPopupCalculator(this));
    FCalculator->SetVisible(false);
    FCalculator->SetParent(PopupWindow());
    FCalculator->SetOwnerEdit(this);
    FCalculator->SetFitFontToSize(false);
    FCalculator->SetOnClosePopupRequest(
        TgwCalcCloseRequestEvent(this, &TgwCustomCalcEdit::CalculatorCloseRequest));
  }
  ActiveProperties()->SetPopupControl(FCalculator.Get());
  RespondToPropertiesChange(ActiveProperties());
}

void TgwCustomCalcEdit::CalculatorCloseRequest(TObject*, Byte AReason) {
  ClosePopupWindow(TgwCloseUpReason(AReason));
}

Extended TgwCustomCalcEdit::Value() const {
  const Variant V = EditValue();
  if (VarIsNull(V) || VarIsEmpty(V) || (VarIsStr(V) && VarToStr(V).empty())) return 0;
  return V.AsDouble();
}

void TgwCustomCalcEdit::SetValue(Extended AValue) {
  StoreEditValueChecked(Variant(AValue));
}

void TgwCustomCalcEdit::RespondToPropertiesChange(TgwCustomEditProperties* AProperties) {
  auto* P = dynamic_cast<TgwCustomTextEditProperties*>(AProperties);
  if (P && P->InLocaleChange()) return;
  TgwCustomPopupEdit::RespondToPropertiesChange(AProperties);
  if (HasNoInnerEditor() || !FCalculator) return;
  FCalculator->SetBeepOnError(ActiveProperties()->BeepOnError());
  FCalculator->SetPrecision(ActiveProperties()->Precision());
  ActiveProperties()->SetPopupControl(FCalculator.Get());
}

void TgwCustomCalcEdit::PreparePopup() {
  TgwCustomPopupEdit::PreparePopup();
  ActiveProperties()->SetPopupControl(FCalculator.Get());
}

void TgwCustomCalcEdit::ApplyPopupSettings() {
  TgwCustomPopupEdit::ApplyPopupSettings();
  if (!FCalculator) return;
  FCalculator->HandleNeeded();
  FCalculator->Font()->Assign(ActiveStyle()->VisibleFont());
  FCalculator->Refit();
}

bool TgwCustomCalcEdit::HasPopupContent() {
  return FCalculator && !ActiveProperties()->ReadOnly() && DataBinding()->IsDataAvailable();
}

void TgwCustomCalcEdit::FirePopup() {
  FTextAtPopup = Text();
  FModifiedAtPopup = IsModified();
  TWeakRef<TgwCustomCalcEdit> Self(this);
  TgwCustomPopupEdit::FirePopup();
  if (Self && FCalculator) FCalculator->ResetKeyboardPress();
}

void TgwCustomCalcEdit::SettleTextOnClose(TgwCloseUpReason AReason) {
  if (AReason == gwcuCancel) {
    // Esc may have worked as C on the way: give back what the popup found.
    if (Text() != FTextAtPopup) InnerEdit()->SetEditValue(FTextAtPopup);
    if (FModifiedAtPopup)
      MarkModified();
    else
      MarkValueTaken();
  } else if (Text() == gwLoadLocalizedString(&sgwCalcError)) {
    // The value may be 0 already, with "Error" written over its text.
    StoreEditValueChecked(Variant(0));
    SyncDisplayFromValue();
  }
}

// Settled before the focus comes back, which validates the text.
void TgwCustomCalcEdit::ClosePopupWindow(TgwCloseUpReason AReason) {
  if (PopupOpen()) SettleTextOnClose(AReason);
  TgwCustomPopupEdit::ClosePopupWindow(AReason);
}

void TgwCustomCalcEdit::CloseUpWithReason(TgwCloseUpReason AReason) {
  if (PopupOpen()) SettleTextOnClose(AReason);
  TgwCustomPopupEdit::CloseUpWithReason(AReason);
}

void TgwCustomCalcEdit::HandlePopupClosed() {
  SettleTextOnClose(CloseUpReason());
  if (ActiveProperties()->AutoSelect())
    SelectWholeText();
  else
    SetSelectionStart(Integer(Utf8Length(Text())));
  TgwCustomPopupEdit::HandlePopupClosed();
}

void TgwCustomCalcEdit::KeyPress(TKeyChar& Key) {
  if (Key == '.' || Key == ',') Key = TKeyChar(FormatSettings.DecimalSeparator);
  if (Key >= 32 && !IsCharValid(Key)) {
    if (ActiveProperties()->BeepOnError()) MessageBeep(0);
    Key = 0;
    return;
  }
  TgwCustomPopupEdit::KeyPress(Key);
}

bool TgwCustomCalcEdit::IsCharValid(TKeyChar AChar) const {
  if (!gwIsNumericChar(AChar, 2)) return false;
  const String Shown = Text();
  const Integer Start = SelectionStart(), Length = SelectionLength();
  const size_t From = Utf8ByteOffset(Shown, Start), To = Utf8ByteOffset(Shown, Start + Length);
  const String Rest = Shown.substr(0, From) + Shown.substr(To);
  if (AChar == '-' && Rest.empty()) return true;
  Extended Ignored = 0;
  return gwCalcTryStrToFloat(
      Shown.substr(0, From) + Utf8EncodeChar(char32_t(AChar)) + Shown.substr(To), Ignored);
}

void TgwCustomCalcEdit::ReadEditingValue(Variant& AValue) const {
  const_cast<TgwCustomCalcEdit*>(this)->DisplayToEditValue(Text(), AValue, true);
}

void TgwCustomCalcEdit::DisplayToEditValue(const Variant& ADisplay, Variant& AValue, bool) {
  ActiveProperties()->TextToEditValue(VarToStr(ADisplay), AValue);
}

void TgwCustomCalcEdit::PasteFromClipboard() {
  if (FCalculator && CanModify()) FCalculator->PasteDisplay();
}

void TgwCustomCalcEdit::ReapplyProperties() {
  DataBinding()->RefreshEditDisplay();
}

void TgwCustomCalcEdit::DoEnter() {
  SyncDisplayFromValue();
  TgwCustomPopupEdit::DoEnter();
}

void TgwCustomCalcEdit::DoExit() {
  TWeakRef<TgwCustomCalcEdit> Self(this);
  TgwCustomPopupEdit::DoExit();
  if (Self) DataBinding()->RefreshEditDisplay();
}

GW_DEFINE_CLASS(TgwCalcEdit) {
  using T = TgwCalcEdit;
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("Value", &T::Value, &T::SetValue).Stored(false);
}

TgwCalcEdit::TgwCalcEdit(TComponent* AOwner, bool AIsInplace) : TgwEditorOf(AOwner, AIsInplace) {
  SetUpMaskEditor();
  SetUpCalcEditor();
}

// --- Filter helper and unit --------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterCalcEditHelper) {}

void TgwFilterCalcEditHelper::AdjustKindProperties(TgwCustomCalcEditProperties& AProperties) const {
  AProperties.SetQuickClose(true);
}

namespace {

void InitializeCalc() {
  gwRegisterEditorKind<TgwCalcEdit, TgwCalcEditProperties, TgwFilterCalcEditHelper>(
      gwLoadLocalizedString(&sgwCalcEditDescription));
}

void FinalizeCalc() {
  gwUnregisterEditorKind<TgwCalcEdit, TgwCalcEditProperties, TgwFilterCalcEditHelper>();
}

} // namespace

TUnit gwCalcUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwCalc", Counter, InitializeCalc, FinalizeCalc);
}
