#include "editors/framework/gwSpinEdit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwDWMApi.h"
#include "core/gwGeometry.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "data/gwVariants.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditButtons.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditStrs.h"
#include "editors/framework/gwEditUtils.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Input.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WinMessages.h"

namespace {

constexpr Double FloatExtreme = 1.7e308;
constexpr Int64 IntMin = std::numeric_limits<Int64>::min();
constexpr Int64 IntMax = std::numeric_limits<Int64>::max();

// The width of a standard edit button.
Integer StandardButtonWidth() {
  return GetSystemMetrics(SM_CYHSCROLL);
}

TgwSpinStep StepOfButton(Integer AIndex) {
  return static_cast<TgwSpinStep>(AIndex);
}

} // namespace

// --- Arithmetic --------------------------------------------------------------------------

Double gwSpinRoundToValueType(Double AValue) {
  return std::nearbyint(AValue); // the default rounding mode: halves to even
}

Int64 gwSpinLimitDistance(Int64 ALimit, Int64 AValue, Int64 AExtreme) {
  const __int128 Distance = static_cast<__int128>(ALimit) - AValue;
  if (Distance < IntMin || Distance > IntMax) return AExtreme;
  return static_cast<Int64>(Distance);
}

Double gwSpinLimitDistance(Double ALimit, Double AValue, Double AExtreme) {
  const Double Distance = ALimit - AValue;
  return std::isfinite(Distance) ? Distance : AExtreme;
}

bool gwSpinApplyStep(Int64 AValue, Int64 AStep, Int64 ALower, Int64 AUpper, TgwSpinBoundMode AMode,
                     Int64& AResult) {
  const __int128 Sum = static_cast<__int128>(AValue) + AStep;
  if (Sum >= ALower && Sum <= AUpper) {
    AResult = static_cast<Int64>(Sum);
    return true;
  }
  if (AMode == sbmRefuse) return false;
  if (AMode == sbmClamp) {
    AResult = Sum < ALower ? ALower : AUpper;
    return true;
  }
  // Around the span as often as the step needs, so the result stays inside.
  const __int128 Span = static_cast<__int128>(AUpper) - ALower + 1;
  __int128 Offset = (Sum - ALower) % Span;
  if (Offset < 0) Offset += Span;
  AResult = static_cast<Int64>(ALower + Offset);
  return true;
}

bool gwSpinApplyStep(Double AValue, Double AStep, Double ALower, Double AUpper,
                     TgwSpinBoundMode AMode, Double& AResult) {
  const Double RoomBelow = gwSpinLimitDistance(ALower, AValue, -FloatExtreme);
  const Double RoomAbove = gwSpinLimitDistance(AUpper, AValue, FloatExtreme);
  if (AStep >= RoomBelow && AStep <= RoomAbove) {
    AResult = AValue + AStep;
    return true;
  }
  if (AMode == sbmRefuse) return false;
  if (AMode == sbmClamp) {
    AResult = AStep < RoomBelow ? ALower : AUpper;
    return true;
  }
  const Double Span = AUpper - ALower + 1;
  if (!std::isfinite(Span)) {
    AResult = AStep < RoomBelow ? AUpper : ALower;
    return true;
  }
  Double Offset = std::fmod(AValue - ALower + AStep, Span);
  if (Offset < 0) Offset += Span;
  AResult = std::clamp(ALower + Offset, ALower, AUpper);
  return true;
}

bool gwSpinParseText(const String& AText, TgwSpinEditValueType AType, Variant& AValue) {
  if (AType == vtInt) {
    Int64 Value = 0;
    if (!TryStrToInt64(AText, Value)) return false;
    AValue = Value;
    return true;
  }
  Double Value = 0;
  if (!TryStrToFloat(AText, Value) || !(std::fabs(Value) <= FloatExtreme)) return false;
  AValue = Value;
  return true;
}

Variant gwSpinTypedValue(const Variant& AValue, TgwSpinEditValueType AType) {
  if (VarIsNull(AValue)) return AValue;
  if (AType == vtInt) return Variant(AValue.AsInt64());
  return Variant(AValue.AsDouble());
}

// --- Spin buttons ------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwSpinEditButtons) {
  using T = TgwSpinEditButtons;
  Class.Property("Position", &T::Position, &T::SetPosition).Default(sbpVert);
  Class.Property("ShowFastButtons", &T::ShowFastButtons, &T::SetShowFastButtons).Default(false);
  Class.Property("Visible", &T::Visible, &T::SetVisible).Default(true);
}

TPersistent* TgwSpinEditButtons::GetOwner() const {
  return FOwner;
}

void TgwSpinEditButtons::Changed() {
  if (FOwner) FOwner->RaiseChanged();
}

void TgwSpinEditButtons::SetPosition(TgwSpinEditButtonsPosition Value) {
  if (FPosition == Value) return;
  FPosition = Value;
  Changed();
}

void TgwSpinEditButtons::SetShowFastButtons(bool Value) {
  if (FShowFastButtons == Value) return;
  FShowFastButtons = Value;
  Changed();
}

void TgwSpinEditButtons::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed();
}

void TgwSpinEditButtons::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwSpinEditButtons*>(Source);
  if (!Other) return TPersistent::Assign(Source);
  gwInUpdateBatch(FOwner, [&] {
    SetPosition(Other->Position());
    SetShowFastButtons(Other->ShowFastButtons());
    SetVisible(Other->Visible());
  });
}

// --- Assigned flags ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwSpinEditPropertiesValues) {
  Class
      .Property("ValueType", &TgwSpinEditPropertiesValues::ValueType,
                &TgwSpinEditPropertiesValues::SetValueType)
      .Stored(false);
}

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomSpinEditProperties) {}

TgwCustomSpinEditProperties::TgwCustomSpinEditProperties(TPersistent* AOwner)
    : TgwPropertiesWithValues(AOwner), FSpinButtons(std::make_unique<TgwSpinEditButtons>(this)) {
  Buttons()->AddButton();
  Buttons()->AddButton();
}

TgwCustomSpinEditProperties::~TgwCustomSpinEditProperties() = default;

void TgwCustomSpinEditProperties::SetAssignedValues(TgwSpinEditPropertiesValues* Value) {
  AssignedValues()->Assign(Value);
}

void TgwCustomSpinEditProperties::SetFlag(bool& AField, bool AValue) {
  if (AField == AValue) return;
  AField = AValue;
  RaiseChanged();
}

void TgwCustomSpinEditProperties::SetCanEdit(bool Value) {
  SetFlag(FCanEdit, Value);
}
void TgwCustomSpinEditProperties::SetCircular(bool Value) {
  SetFlag(FCircular, Value);
}
void TgwCustomSpinEditProperties::SetExceptionOnInvalidInput(bool Value) {
  SetFlag(FExceptionOnInvalidInput, Value);
}
void TgwCustomSpinEditProperties::SetUseCtrlIncrement(bool Value) {
  SetFlag(FUseCtrlIncrement, Value);
}

void TgwCustomSpinEditProperties::SetIncrement(Double Value) {
  if (FIncrement == Value) return;
  FIncrement = Value;
  RaiseChanged();
}

void TgwCustomSpinEditProperties::SetLargeIncrement(Double Value) {
  if (FLargeIncrement == Value) return;
  FLargeIncrement = Value;
  RaiseChanged();
}

TgwSpinEditValueType TgwCustomSpinEditProperties::ValueType() const {
  if (AssignedValues()->ValueType()) return FValueType;
  // The neutral provider of an unbound editor stands for no field.
  if (ValuesProvider() && ValuesProvider()->IsDataAware())
    return ValuesProvider()->IsFloatValue() ? vtFloat : vtInt;
  return vtFloat;
}

void TgwCustomSpinEditProperties::SetValueType(TgwSpinEditValueType Value) {
  if (AssignedValues()->ValueType() && FValueType == Value) return;
  FValueType = Value;
  gwInUpdateBatch(this, [&] { AssignedValues()->SetValueType(true); });
  RaiseChanged();
}

void TgwCustomSpinEditProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomSpinEditProperties*>(Source);
  if (!Other) return TgwCustomMaskEditProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    if (Other->ValuesProvider()) gwAttachValuesProvider(this, Other->ValuesProvider());
    AssignedValues()->SetValueType(false);
    if (Other->AssignedValues()->ValueType()) SetValueType(Other->ValueType());
    TgwCustomMaskEditProperties::Assign(Source);
    SetCanEdit(Other->CanEdit());
    SetCircular(Other->Circular());
    SetExceptionOnInvalidInput(Other->ExceptionOnInvalidInput());
    SetIncrement(Other->Increment());
    SetLargeIncrement(Other->LargeIncrement());
    SetSpinButtons(Other->SpinButtons());
    SetUseCtrlIncrement(Other->UseCtrlIncrement());
    SetOnGetValue(Other->OnGetValue());
  });
}

void TgwCustomSpinEditProperties::DefineProperties(TFiler* Filer) {
  TgwCustomMaskEditProperties::DefineProperties(Filer);
  auto* Ancestor = dynamic_cast<TgwCustomSpinEditProperties*>(Filer->Ancestor());
  Filer->DefineProperty(
      "ZeroIncrement", [this](TReader& R) { ReadZeroIncrement(R); },
      [this](TWriter& W) { WriteZeroIncrement(W); },
      FIncrement == 0 && (!Ancestor || Ancestor->Increment() != 0));
  Filer->DefineProperty(
      "ZeroLargeIncrement", [this](TReader& R) { ReadZeroLargeIncrement(R); },
      [this](TWriter& W) { WriteZeroLargeIncrement(W); },
      FLargeIncrement == 0 && (!Ancestor || Ancestor->LargeIncrement() != 0));
}

void TgwCustomSpinEditProperties::ReadZeroIncrement(TReader& Reader) {
  Reader.ReadBoolean();
  SetIncrement(0);
}
void TgwCustomSpinEditProperties::WriteZeroIncrement(TWriter& Writer) {
  Writer.WriteBoolean(true);
}
void TgwCustomSpinEditProperties::ReadZeroLargeIncrement(TReader& Reader) {
  Reader.ReadBoolean();
  SetLargeIncrement(0);
}
void TgwCustomSpinEditProperties::WriteZeroLargeIncrement(TWriter& Writer) {
  Writer.WriteBoolean(true);
}

TgwSpinBoundMode TgwCustomSpinEditProperties::BoundStepMode() const {
  if (FCircular) return sbmWrap;
  return ClampsAtBounds() ? sbmClamp : sbmRefuse;
}

void TgwCustomSpinEditProperties::UpperLimit(Variant& AValue) const {
  const TgwSpinEditValueType Type = ValueType();
  if (IsBoundInForce(TgwValueBound::Max))
    AValue = Type == vtInt ? Variant(static_cast<Int64>(
                                 std::clamp(gwSpinRoundToValueType(MaxValue()),
                                            -9.2233720368547748e18, 9.2233720368547748e18 - 1024)))
                           : Variant(MaxValue());
  else
    AValue = Type == vtInt ? Variant(IntMax) : Variant(FloatExtreme);
}

void TgwCustomSpinEditProperties::LowerLimit(Variant& AValue) const {
  const TgwSpinEditValueType Type = ValueType();
  if (IsBoundInForce(TgwValueBound::Min))
    AValue = Type == vtInt ? Variant(static_cast<Int64>(
                                 std::clamp(gwSpinRoundToValueType(MinValue()),
                                            -9.2233720368547748e18, 9.2233720368547748e18 - 1024)))
                           : Variant(MinValue());
  else
    AValue = Type == vtInt ? Variant(IntMin) : Variant(-FloatExtreme);
}

void TgwCustomSpinEditProperties::NormalizeValue(const Variant& AValue, Variant& AResult) const {
  AResult = gwIsBlankVariant(AValue) ? Variant(0) : AValue;
  AResult = gwSpinTypedValue(AResult, ValueType());
}

Variant TgwCustomSpinEditProperties::ClampToBounds(const Variant& AValue) const {
  if (!gwIsNumberVariant(AValue)) return AValue;
  if (IsBoundInForce(TgwValueBound::Min) && AValue.AsDouble() < MinValue())
    return Variant(MinValue());
  if (IsBoundInForce(TgwValueBound::Max) && AValue.AsDouble() > MaxValue())
    return Variant(MaxValue());
  return AValue;
}

Variant TgwCustomSpinEditProperties::ClampedZero() const {
  return gwSpinTypedValue(ClampToBounds(Variant(0)), ValueType());
}

bool TgwCustomSpinEditProperties::ParseText(const String& AText, Variant& AValue) const {
  return gwSpinParseText(AText, ValueType(), AValue);
}

void TgwCustomSpinEditProperties::RaiseChanged() {
  if (IsChangeSuppressed() || !FSpinButtons) return TgwCustomMaskEditProperties::RaiseChanged();
  gwInQuietUpdateBatch(this, [&] {
    const Integer Wanted = !FSpinButtons->Visible() ? 0 : FSpinButtons->ShowFastButtons() ? 4 : 2;
    while (Buttons()->Count() < Wanted)
      Buttons()->AddButton();
    while (Buttons()->Count() > Wanted)
      Buttons()->Delete(0);
  });
  TgwCustomMaskEditProperties::RaiseChanged();
}

TClassOf<TgwCustomEdit> TgwCustomSpinEditProperties::EditorType() const {
  return TgwSpinEdit::StaticClass();
}

TClassOf<TgwCustomEditViewData> TgwCustomSpinEditProperties::ViewDataType() const {
  return TgwSpinEditViewData::StaticClass();
}

TClassOf<TgwCustomEditViewInfo> TgwCustomSpinEditProperties::ViewInfoType() const {
  return TgwSpinEditViewInfo::StaticClass();
}

bool TgwCustomSpinEditProperties::ShowableValue(const Variant& AValue, Variant& AResult) const {
  try {
    Variant Value = AValue;
    if (VarIsStr(AValue) || gwIsNumberVariant(AValue)) {
      if (VarIsStr(AValue) && VarToStr(AValue).empty())
        Value = Variant();
      else if (!ParseText(VarToStr(AValue), Value))
        return false;
    } else if (!gwIsBlankVariant(AValue) && VarType(AValue) != varDate)
      return false;
    NormalizeValue(Value, AResult);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void TgwCustomSpinEditProperties::ConvertToDisplayValue(const Variant& AEditValue,
                                                        Variant& ADisplayValue, bool AEditing) {
  // A blank value shows as the number it stands for, in the formats.
  Variant Shown;
  TgwCustomMaskEditProperties::ConvertToDisplayValue(
      gwIsBlankVariant(AEditValue) && ShowableValue(AEditValue, Shown) ? Shown : AEditValue,
      ADisplayValue, AEditing);
}

bool TgwCustomSpinEditProperties::IsValueShowable(const Variant& AValue) const {
  Variant Ignored;
  return ShowableValue(AValue, Ignored);
}

bool TgwCustomSpinEditProperties::AcceptLookupValue(Variant& AValue, bool AEditing) const {
  if (!TgwCustomMaskEditProperties::AcceptLookupValue(AValue, AEditing)) return false;
  if (!RequiresNumericText()) return true;
  const String Text = Trim(VarToStr(AValue));
  if (Text.empty()) return true;
  Variant Number;
  if (!ParseText(Text, Number)) return false;
  AValue = VarToStr(Number);
  return true;
}

void TgwCustomSpinEditProperties::EmptyTextValue(Variant& AValue) const {
  AValue = VarToStr(ClampedZero());
}

TgwEditValueSource TgwCustomSpinEditProperties::IsRawTextEditing(bool AEditing) const {
  return gwTextOrValueSource(!AEditing &&
                             !TgwCustomTextEditProperties::AssignedValues()->DisplayFormat());
}

void TgwCustomSpinEditProperties::ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText,
                                                     bool& AError, TgwCustomEdit* AEdit) {
  auto* Edit = dynamic_cast<TgwCustomSpinEdit*>(AEdit);
  Variant Value;
  if (Edit && Edit->TextEdited())
    AError = !Edit->TextToValue(ADisplayValue, false, AErrorText, Value);
  else if (Edit)
    Value = Edit->CurrentValue();
  else
    AError = !gwSpinParseText(VarToStr(ADisplayValue), ValueType(), Value);
  if (!AError) {
    if (VarIsNull(Value)) Value = ClampedZero();
    Variant Lower, Upper;
    LowerLimit(Lower);
    UpperLimit(Upper);
    const bool Below = Value.AsDouble() < Lower.AsDouble();
    const bool Above = !Below && Value.AsDouble() > Upper.AsDouble();
    if (!FExceptionOnInvalidInput) {
      if (Below) Value = Lower;
      if (Above) Value = Upper;
    }
    ADisplayValue = VarToStr(Value);
    if (FExceptionOnInvalidInput && (Below || Above)) {
      AError = true;
      AErrorText = gwLoadLocalizedString(&sgwEditValueOutOfBounds);
    }
  }
  TgwCustomEditProperties::ValidateShownValue(ADisplayValue, AErrorText, AError, AEdit);
}

TgwCustomEditViewData* TgwCustomSpinEditProperties::BuildViewData(TgwCustomEditStyle* AStyle,
                                                                  bool AIsInplace, bool APreview) {
  TgwCustomEditViewData* Data =
      TgwCustomMaskEditProperties::BuildViewData(AStyle, AIsInplace, APreview);
  if (auto* Spin = dynamic_cast<TgwSpinEditViewData*>(Data))
    if (auto* Edit = dynamic_cast<TgwCustomSpinEdit*>(Data->Edit()))
      Spin->KeyboardPressedButton = Edit->KeyboardPressedButton();
  return Data;
}

GW_DEFINE_CLASS(TgwSpinEditProperties) {
  using T = TgwSpinEditProperties;
  gwPublishEditSettings(Class);
  gwPublishValueBounds(Class);
  gwPublishFormatSettings(Class);
  Class.Property("AssignedValues", &T::AssignedValues, &T::SetAssignedValues);
  Class.Property("ImmediatePost", &T::ImmediatePost, &T::SetImmediatePost).Default(false);
  Class.Property("UseMouseWheel", &T::UseMouseWheel, &T::SetUseMouseWheel).Default(true);
  Class.Property("CanEdit", &T::CanEdit, &T::SetCanEdit).Default(true);
  Class
      .Property("ExceptionOnInvalidInput", &T::ExceptionOnInvalidInput,
                &T::SetExceptionOnInvalidInput)
      .Default(false);
  Class.Property("Increment", &T::Increment, &T::SetIncrement).Default(1.0);
  Class.Property("LargeIncrement", &T::LargeIncrement, &T::SetLargeIncrement).Default(10.0);
  Class.Property("SpinButtons", &T::SpinButtons, &T::SetSpinButtons);
  Class.Property("UseCtrlIncrement", &T::UseCtrlIncrement, &T::SetUseCtrlIncrement).Default(false);
  Class.Property("ValueType", &T::ValueType, &T::SetValueType).Stored(&T::IsValueTypeStored);
  Class.Property("ValidateOnEnter", &T::ValidateOnEnter, &T::SetValidateOnEnter).Default(true);
  Class.Property("OnGetValue", &T::OnGetValue, &T::SetOnGetValue);
}

// --- View data and view info -------------------------------------------------------------

GW_DEFINE_CLASS(TgwSpinEditViewInfo) {}

namespace {

// The spin class's parts and states.
constexpr Integer SpinPartUp = 1, SpinPartDown = 2, SpinPartUpHorz = 3, SpinPartDownHorz = 4;
constexpr std::array<Integer, 4> SpinStates = {4, 1, 3, 2}; // disabled, normal, pressed, hot

bool IsSpinButtonHotOrPressed(TgwEditButtonState AState) {
  return AState == ebstHot || AState == ebstPressed;
}

// Which way a button's arrow points, and whether it is double.
TgwArrowPointing ArrowOf(TgwSpinStep AStep, TgwSpinEditButtonsPosition APosition) {
  if (APosition == sbpVert && !gwIsFastStep(AStep))
    return AStep == TgwSpinStep::Down ? apDown : apUp;
  return gwIsDownStep(AStep) ? apLeft : apRight;
}

} // namespace

void TgwSpinEditViewInfo::PaintButtonWithPainter(TgwCanvas* ACanvas, Integer AIndex,
                                                 const TRect& AContentRect, TColor ATextColor,
                                                 TColor ABackground, bool AShifted) {
  TgwEditButtonViewInfo* B = Button(AIndex);
  // A spin part of the visual styles brings its own arrow.
  if (B->Native && B->ThemePart > 0) return;
  if (Painter || ArrowSize <= 0)
    return TgwCustomTextEditViewInfo::PaintButtonWithPainter(ACanvas, AIndex, AContentRect,
                                                             ATextColor, ABackground, AShifted);
  const TgwArrowPointing Direction = ArrowOf(StepOfButton(B->Index), ButtonsPosition);
  const bool Across = Direction == apUp || Direction == apDown;
  const TSize Size =
      Across ? TSize{2 * ArrowSize - 1, ArrowSize} : TSize{ArrowSize, 2 * ArrowSize - 1};
  const bool Double = B->Index >= 2;
  if (B->State == ebstDisabled) {
    gwPaintEditArrow(ACanvas, Size, gwShiftRect(AContentRect, 1, 1), Direction, Double, AShifted,
                     clBtnHighlight);
    gwPaintEditArrow(ACanvas, Size, AContentRect, Direction, Double, AShifted, clBtnShadow);
  } else
    gwPaintEditArrow(ACanvas, Size, AContentRect, Direction, Double, AShifted, ATextColor);
}

void TgwSpinEditViewInfo::PaintSkinnedButton(TgwCanvas* ACanvas,
                                             const TgwEditButtonViewInfo* AButton,
                                             TgwButtonState AState) {
  Painter->PaintSpinButton(ACanvas, AButton->Bounds,
                           ArrowOf(StepOfButton(AButton->Index), ButtonsPosition),
                           AButton->Index >= 2, AState);
}

TzbThemeObjectKind TgwSpinEditViewInfo::ButtonThemeKind(const TgwEditButtonViewInfo*) const {
  return totSpin;
}

void TgwSpinEditViewInfo::ClipButton(TgwCanvas* ACanvas, Integer AIndex) {
  TgwCustomTextEditViewInfo::ClipButton(ACanvas, AIndex);
  const TPoint From = DelimiterLine[0], To = DelimiterLine[1];
  if (Button(AIndex)->Index != 0 || From == To) return;
  ACanvas->FillArea({From.X, From.Y, std::max(To.X, From.X + 1), std::max(To.Y, From.Y + 1)},
                    BackgroundColor);
}

void TgwSpinEditViewInfo::PaintOffice11ButtonBorder(TgwCanvas* ACanvas, Integer AIndex,
                                                    TRect& ARect, TRect& AContentRect,
                                                    TColor& ABackground, bool AIsOffice11) {
  TRect Shared = ARect;
  TgwCustomTextEditViewInfo::PaintOffice11ButtonBorder(ACanvas, AIndex, ARect, AContentRect,
                                                       ABackground, AIsOffice11);
  TgwEditButtonViewInfo* B = Button(AIndex);
  if (ButtonsPosition != sbpVert || B->Index > 1 || !IsSpinButtonHotOrPressed(B->State) ||
      !IsButtonInsideBorder())
    return;
  gwPaint3DButtonFrame(ACanvas, Shared, B->Index == 1 ? gwsBottom : gwsTop,
                       gwHotTrackColor(AIsOffice11));
}

GW_DEFINE_CLASS(TgwSpinEditViewData) {}

void TgwSpinEditViewData::InitViewInfoTheme(TgwEditButtonViewInfo* AButtonViewInfo) {
  TgwEditButtonViewInfo* B = AButtonViewInfo;
  HTHEME Theme = B->Native ? zbOpenThemeHandle(totSpin) : nullptr;
  if (!Theme) return TgwCustomTextEditViewData::InitViewInfoTheme(B);
  // Up and down over each other for the small buttons of the vertical
  // arrangement; the horizontal parts for every other button.
  const TgwSpinStep Step = StepOfButton(B->Index);
  const bool Up = !gwIsDownStep(Step);
  if (FPosition == sbpVert && !gwIsFastStep(Step))
    B->ThemePart = Up ? SpinPartUp : SpinPartDown;
  else
    B->ThemePart = Up ? SpinPartUpHorz : SpinPartDownHorz;
  B->ThemeState = SpinStates[std::size_t(B->State)];
  B->PartiallyTransparent =
      IsThemeBackgroundPartiallyTransparent(Theme, B->ThemePart, B->ThemeState) != 0;
}

void TgwSpinEditViewData::ComputeButtonStates(TgwCanvas* ACanvas, const TRect& ARect,
                                              const TPoint& AMousePos, Integer AButton,
                                              TShiftState AShift, TgwCustomEditViewInfo* AViewInfo,
                                              bool AIsMouseEvent) {
  TgwCustomTextEditViewData::ComputeButtonStates(ACanvas, ARect, AMousePos, AButton, AShift,
                                                 AViewInfo, AIsMouseEvent);
  auto* Info = dynamic_cast<TgwSpinEditViewInfo*>(AViewInfo);
  if (!Info || !NativeStyle() || Info->ButtonCount() == 0) return;
  bool DownActive = false;
  for (Integer I = 0; I < Info->ButtonCount(); ++I)
    if (Info->Button(I)->Index == 0) DownActive = IsSpinButtonHotOrPressed(Info->Button(I)->State);
  if (DownActive) LayOutSpinButtons(Info, FButtonsArea, false);
}

Integer TgwSpinEditViewData::NativeButtonWidth(TgwCanvas* ACanvas) {
  ACanvas->AssignFont(Style()->VisibleFont());
  TSize Frame;
  GetFrameSizes(Frame);
  TRect Border;
  GetClientArea(Border);
  const Integer Natural =
      ACanvas->MeasureTextHeight("Zg") + Frame.cy + Border.Top + Border.Bottom - 1;
  return (Natural + 1) / 2;
}

Integer TgwSpinEditViewData::SmallButtonWidth(TgwLookAndFeelPainterClass ASkin,
                                              Integer AArrowSize) const {
  if (FNativeWidth > 0) return FNativeWidth;
  const Integer Metric = ASkin ? ASkin->SpinButtonMetric() : 0;
  return Metric > 0 ? Metric / 2 + AArrowSize : 4 * AArrowSize - 3;
}

bool TgwSpinEditViewData::GetExtraWidth(TgwCustomEditViewInfo* AViewInfo, Integer AIndex) {
  return KeyboardPressedButton != 0 &&
         AViewInfo->Button(AIndex)->Index == KeyboardPressedButton - 1;
}

void TgwSpinEditViewData::PlaceButton(TgwCanvas* ACanvas, TgwCustomEditViewInfo* AViewInfo,
                                      TRect& ARect, Integer AIndex) {
  // The buttons are placed from the last to the first: the whole row is laid
  // out at the first.
  auto* Info = dynamic_cast<TgwSpinEditViewInfo*>(AViewInfo);
  if (AIndex != 0 || !Info) return;
  FButtonsArea = ARect;
  FNativeWidth = NativeStyle() ? NativeButtonWidth(ACanvas) : 0;
  // Laid out as for an inactive down button; ComputeButtonStates corrects it.
  LayOutSpinButtons(Info, ARect, NativeStyle());
}

namespace {

// The ends of each run of buttons, where the frame styles draw their outer
// lines; within a run neighbours share theirs. The small buttons of the
// vertical arrangement both end the run.
void MarkSpinEdges(TgwSpinEditViewInfo* AViewInfo, TgwSpinEditButtonsPosition APosition,
                   bool AHasFast) {
  auto Ends = [&](TgwSpinStep AStep, bool ALeft, bool ARight) {
    for (Integer I = 0; I < AViewInfo->ButtonCount(); ++I) {
      TgwEditButtonViewInfo* B = AViewInfo->Button(I);
      if (StepOfButton(B->Index) != AStep) continue;
      B->LeftEdge = B->LeftEdge || ALeft;
      B->RightEdge = B->RightEdge || ARight;
    }
  };
  for (Integer I = 0; I < AViewInfo->ButtonCount(); ++I)
    AViewInfo->Button(I)->LeftEdge = AViewInfo->Button(I)->RightEdge = false;
  const bool Vert = APosition == sbpVert;
  if (APosition == sbpHorzLeftRight) {
    Ends(AHasFast ? TgwSpinStep::FastDown : TgwSpinStep::Down, true, false);
    Ends(TgwSpinStep::Down, false, true);
    Ends(TgwSpinStep::Up, true, false);
  } else {
    Ends(AHasFast ? TgwSpinStep::FastDown : TgwSpinStep::Down, true, false);
    if (Vert && !AHasFast) Ends(TgwSpinStep::Up, true, false);
  }
  Ends(AHasFast ? TgwSpinStep::FastUp : TgwSpinStep::Up, false, true);
  if (Vert && !AHasFast) Ends(TgwSpinStep::Down, false, true);
}

} // namespace

void TgwSpinEditViewData::LayOutSpinButtons(TgwSpinEditViewInfo* AViewInfo, const TRect& ARect,
                                            bool ADelimiter) {
  auto* P = static_cast<TgwCustomSpinEditProperties*>(Properties());
  const TgwSpinEditButtonsPosition Position = P->SpinButtons()->Position();
  FPosition = AViewInfo->ButtonsPosition = Position;
  TRect R = ARect;
  const Integer Height = gwHeightOfRect(R);
  const Integer Side = std::min(StandardButtonWidth() + 2, Height / 2 + 2);
  Integer Cross = (Side - 1) / 2;
  if (Cross % 2 == 0) ++Cross;
  const Integer Arrow = Cross / 2 + 1;
  AViewInfo->ArrowSize = Arrow;
  const Integer Small = SmallButtonWidth(AViewInfo->Painter, Arrow);
  const Integer Fast = MulDiv(Small, 3, 2);
  const Integer Gap = ADelimiter ? 1 : 0;
  // Composited native buttons side by side stop a pixel short of the bottom.
  const Integer Bottom =
      R.Bottom - (ADelimiter && Position != sbpVert && gwIsDesktopCompositionOn() ? 1 : 0);
  auto Place = [&](TgwSpinStep AStep, const TRect& ABounds, bool ALeft) {
    for (Integer I = 0; I < AViewInfo->ButtonCount(); ++I) {
      TgwEditButtonViewInfo* B = AViewInfo->Button(I);
      if (StepOfButton(B->Index) != AStep) continue;
      B->Bounds = ABounds;
      gwIntersectRects(B->VisibleBounds, ABounds, ARect);
      B->LeftAlignment = ALeft;
    }
  };
  AViewInfo->DelimiterLine[0] = AViewInfo->DelimiterLine[1] = {};
  const bool HasFast = AViewInfo->ButtonCount() >= 4;
  MarkSpinEdges(AViewInfo, Position, HasFast);
  if (HasFast) {
    Place(TgwSpinStep::FastUp, {R.Right - Fast, R.Top, R.Right, Bottom}, false);
    R.Right -= Fast;
  }
  if (Position == sbpVert) {
    const Integer Width = StandardButtonWidth();
    const Integer Middle = R.Top + (Height - Gap) / 2;
    Place(TgwSpinStep::Up, {R.Right - Width, R.Top, R.Right, Middle}, false);
    Place(TgwSpinStep::Down, {R.Right - Width, Middle + Gap, R.Right, R.Bottom}, false);
    if (Gap) AViewInfo->DelimiterLine[0] = {R.Right - Width, Middle};
    if (Gap) AViewInfo->DelimiterLine[1] = {R.Right, Middle};
    R.Right -= Width;
    if (HasFast) Place(TgwSpinStep::FastDown, {R.Right - Fast, R.Top, R.Right, R.Bottom}, false);
    return;
  }
  Place(TgwSpinStep::Up, {R.Right - Small, R.Top, R.Right, Bottom}, false);
  R.Right -= Small + Gap;
  if (Position == sbpHorzLeftRight) {
    if (HasFast) {
      Place(TgwSpinStep::FastDown, {R.Left, R.Top, R.Left + Fast, Bottom}, true);
      R.Left += Fast;
    }
    Place(TgwSpinStep::Down, {R.Left, R.Top, R.Left + Small, Bottom}, true);
    return;
  }
  if (Gap) AViewInfo->DelimiterLine[0] = {R.Right, R.Top};
  if (Gap) AViewInfo->DelimiterLine[1] = {R.Right, Bottom};
  Place(TgwSpinStep::Down, {R.Right - Small, R.Top, R.Right, Bottom}, false);
  R.Right -= Small;
  if (HasFast) Place(TgwSpinStep::FastDown, {R.Right - Fast, R.Top, R.Right, Bottom}, false);
}

// --- Editor ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomSpinEdit) {}

TgwCustomSpinEdit::TgwCustomSpinEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
  SetUpSpinEditor();
}

TgwCustomSpinEdit::~TgwCustomSpinEdit() = default;

void TgwCustomSpinEdit::SetUpSpinEditor() {
  StoreEditValueChecked(Variant(Int64(0)));
  FKeyboardPressedButton = 0;
}

template <class F> void TgwCustomSpinEdit::AsPendingEdit(F ABody) {
  FPendingEdit = true;
  TWeakRef<TgwCustomSpinEdit> Self(this);
  TryFinally([&] { ABody(); },
             [&] {
               if (Self) FPendingEdit = false;
             });
}

// --- Values ------------------------------------------------------------------------------

Double TgwCustomSpinEdit::StepAmount(TgwSpinStep AStep) const {
  TgwCustomSpinEditProperties* P = ActiveProperties();
  Double Amount = gwIsFastStep(AStep) ? P->LargeIncrement() : P->Increment();
  if (P->ValueType() == vtInt) Amount = gwSpinRoundToValueType(Amount);
  return gwIsDownStep(AStep) ? -Amount : Amount;
}

bool TgwCustomSpinEdit::RunGetValue(const String& AText, Variant& AValue, TCaption& AErrorText,
                                    bool& AError, bool ARaise) {
  TgwCustomSpinEditProperties* Own = Properties();
  TgwCustomSpinEditProperties* Active = ActiveProperties();
  try {
    if (Own->OnGetValue()) Own->OnGetValue()(this, AText, AValue, AErrorText, AError);
    if (Active != Own && Active->OnGetValue())
      Active->OnGetValue()(this, AText, AValue, AErrorText, AError);
  } catch (const Exception& E) {
    if (ARaise) throw;
    AErrorText = E.Message();
    return false;
  }
  return true;
}

bool TgwCustomSpinEdit::TextToValue(const Variant& ADisplay, bool ARaise, TCaption& AErrorText,
                                    Variant& AValue) {
  TgwCustomSpinEditProperties* P = ActiveProperties();
  const String Text = VarToStr(ADisplay);
  if (Text.empty()) {
    IgwEditDefaultValuesProvider* Provider = P->ValuesProvider();
    AValue = Provider && Provider->IsFieldRequired() ? P->ClampedZero() : Null();
    return true;
  }
  if (P->ParseText(Text, AValue)) {
    AValue = gwSpinTypedValue(AValue, P->ValueType());
    return true;
  }
  AErrorText.clear();
  bool Error = true;
  if (Properties()->OnGetValue() || P->OnGetValue())
    if (!RunGetValue(Text, AValue, AErrorText, Error, ARaise)) return false;
  if (Error) {
    if (AErrorText.empty()) AErrorText = gwLoadLocalizedString(&sgwSpinEditInvalidNumericValue);
    if (!P->ExceptionOnInvalidInput())
      AErrorText.clear();
    else if (ARaise)
      throw EgwEditError(AErrorText);
    AValue = FCurrentValue;
    return false;
  }
  AValue = gwSpinTypedValue(AValue, P->ValueType());
  return true;
}

Variant TgwCustomSpinEdit::Value() const {
  TgwCustomSpinEditProperties* P = ActiveProperties();
  auto* Self = const_cast<TgwCustomSpinEdit*>(this);
  Variant Result;
  if (Focused()) {
    if (FTextEdited)
      Self->DisplayToEditValue(Text(), Result, true);
    else
      Result = FCurrentValue;
    if (!gwIsNumberVariant(Result)) Result = P->ClampedZero();
  } else {
    const Variant Edit = EditValue();
    if (gwIsNumberVariant(Edit))
      Result = Edit;
    else if (VarIsStr(Edit) && !VarToStr(Edit).empty() && P->ParseText(VarToStr(Edit), Result))
      ;
    else
      Result = P->ClampedZero();
  }
  return gwSpinTypedValue(Result, P->ValueType());
}

void TgwCustomSpinEdit::ValueToText(const Variant& AValue, String& AText) {
  Variant Display;
  ActiveProperties()->ConvertToDisplayValue(AValue, Display, gwEditCanStartEditing(this));
  AText = VarToStr(Display);
}

void TgwCustomSpinEdit::SetValue(const Variant& AValue) {
  if (!gwIsNumberVariant(AValue)) return;
  Variant Shown;
  if (!ActiveProperties()->ShowableValue(AValue, Shown)) return;
  StoreEditValueChecked(Shown);
}

void TgwCustomSpinEdit::ReadEditingValue(Variant& AValue) const {
  AValue = Value();
}

void TgwCustomSpinEdit::DisplayToEditValue(const Variant& ADisplay, Variant& AValue, bool) {
  TCaption Error;
  TextToValue(ADisplay, true, Error, AValue);
}

void TgwCustomSpinEdit::SyncDisplayFromValue() {
  TgwCustomSpinEditProperties* P = ActiveProperties();
  Variant Shown;
  FCurrentValue = P->ShowableValue(EditValue(), Shown) ? Shown : P->ClampedZero();
  TgwCustomMaskEdit::SyncDisplayFromValue();
}

void TgwCustomSpinEdit::RefreshShownText() {
  TgwCustomMaskEdit::RefreshShownText();
  if (gwIsNumberVariant(EditValue()))
    FCurrentValue = gwSpinTypedValue(EditValue(), ActiveProperties()->ValueType());
}

void TgwCustomSpinEdit::EnforceValueBounds() {
  TgwCustomSpinEditProperties* P = ActiveProperties();
  Variant Lower, Upper;
  P->LowerLimit(Lower);
  P->UpperLimit(Upper);
  const Variant Current = Value();
  SetEditingFlag(IsModified());
  TryFinally(
      [&] {
        if (Current.AsDouble() < Lower.AsDouble())
          SetValue(Lower);
        else if (Current.AsDouble() > Upper.AsDouble())
          SetValue(Upper);
      },
      [&] { SetEditingFlag(false); });
}

void TgwCustomSpinEdit::RespondToPropertiesChange(TgwCustomEditProperties* AProperties) {
  TgwCustomMaskEdit::RespondToPropertiesChange(AProperties);
  if (!ComponentState().Contains(csDesigning) && IsModified()) EnforceValueBounds();
}

// --- Stepping ----------------------------------------------------------------------------

bool TgwCustomSpinEdit::ComputeSteppedValue(TgwSpinStep AStep, Variant& AValue) {
  TgwCustomSpinEditProperties* P = ActiveProperties();
  const TgwSpinBoundMode Mode = P->BoundStepMode();
  const bool Up = !gwIsDownStep(AStep);
  Variant Lower, Upper;
  P->LowerLimit(Lower);
  P->UpperLimit(Upper);
  const Variant V = Value();
  const TgwSpinEditValueType Type = P->ValueType();
  if (V.AsDouble() < Lower.AsDouble() && (Type == vtFloat || V.AsInt64() < Lower.AsInt64())) {
    if (!Up && Mode != sbmWrap) return false;
    AValue = Up ? Lower : Upper;
  } else if (V.AsDouble() > Upper.AsDouble() &&
             (Type == vtFloat || V.AsInt64() > Upper.AsInt64())) {
    if (Up && Mode != sbmWrap) return false;
    AValue = Up ? Lower : Upper;
  } else if (Type == vtInt) {
    const Double Step = StepAmount(AStep);
    const Int64 S = Step >= 9.2233720368547758e18    ? IntMax
                    : Step <= -9.2233720368547758e18 ? IntMin
                                                     : static_cast<Int64>(Step);
    Int64 Result = 0;
    if (!gwSpinApplyStep(V.AsInt64(), S, Lower.AsInt64(), Upper.AsInt64(), Mode, Result))
      return false;
    AValue = Result;
  } else {
    Double Result = 0;
    if (!gwSpinApplyStep(V.AsDouble(), StepAmount(AStep), Lower.AsDouble(), Upper.AsDouble(), Mode,
                         Result))
      return false;
    AValue = Result;
  }
  AValue = gwSpinTypedValue(AValue, Type);
  return true;
}

bool TgwCustomSpinEdit::StepChangesText(TgwSpinStep AStep) {
  Variant NewValue;
  if (!ComputeSteppedValue(AStep, NewValue)) return false;
  String NewText;
  ValueToText(NewValue, NewText);
  return NewText != Text();
}

bool TgwCustomSpinEdit::StepValue(TgwSpinStep AStep) {
  // A step that lands on the shown value (a bound) changes nothing, and
  // does not enter editing for it.
  if (!StepChangesText(AStep)) return false;
  bool Changed = false;
  TWeakRef<TgwCustomSpinEdit> Self(this);
  HoldingChangeNotices([&] {
    Variant NewValue;
    if (!CanModify() || !ComputeSteppedValue(AStep, NewValue)) return;
    const String OldText = Text();
    String NewText;
    ValueToText(NewValue, NewText);
    const Integer Start = SelectionStart(), Length = SelectionLength();
    FCurrentValue = NewValue;
    SetEditingFlag(true);
    TryFinally([&] { WriteBackValue(NewText); },
               [&] {
                 if (Self) SetEditingFlag(false);
               });
    if (!Self) return;
    FTextEdited = false;
    Changed = Text() != OldText;
    if (!Changed) return;
    gwEditMarkModifiedAndChange(this);
    if (!Self) return;
    if (ActiveProperties()->KeepsSelectionOnStep())
      SelectRange(Start, Length);
    else
      SelectRange(static_cast<Integer>(Utf8Length(Text())), 0);
    if (ActiveProperties()->ImmediatePost() && DataBinding()->IsEditModified() &&
        ValidateEdit(true) && Self) {
      PostValue(false);
      if (Self) SyncDisplayFromValue();
    }
  });
  return Changed;
}

// --- Keys --------------------------------------------------------------------------------

bool TgwCustomSpinEdit::IsSteppingKey(Word AKey) {
  return AKey == VK_UP || AKey == VK_DOWN || AKey == VK_PRIOR || AKey == VK_NEXT;
}

bool TgwCustomSpinEdit::HandleSteppingKey(Word& Key, TShiftState Shift) {
  if (!IsSteppingKey(Key)) return false;
  if (ActiveProperties()->UseCtrlIncrement() && !Shift.Contains(ssCtrl)) return false;
  const TgwSpinStep Step = Key == VK_DOWN   ? TgwSpinStep::Down
                           : Key == VK_UP   ? TgwSpinStep::Up
                           : Key == VK_NEXT ? TgwSpinStep::FastDown
                                            : TgwSpinStep::FastUp;
  // A step onto the shown value needs no editing: asking would enter it.
  if (!IsModified() && StepChangesText(Step) && !CanModify()) {
    Key = 0;
    return true;
  }
  FKeyboardPressedButton = static_cast<Byte>(static_cast<Byte>(Step) + 1);
  Key = 0;
  TWeakRef<TgwCustomSpinEdit> Self(this);
  Invalidate();
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
  StepValue(Step);
  if (Self) RefreshView({-1, -1}, 0, {}, false);
  return true;
}

void TgwCustomSpinEdit::KeyDown(Word& Key, TShiftState Shift) {
  FPendingEdit = false;
  if (HandleSteppingKey(Key, Shift)) return;
  ReleaseSpinButtons();
  if (Key != VK_ESCAPE) FPendingEdit = true;
  if (!ActiveProperties()->CanEdit() && Key == VK_DELETE) {
    gwEditFireKeyDown(this, Key, Shift);
    Key = 0;
    return;
  }
  TgwCustomMaskEdit::KeyDown(Key, Shift);
}

void TgwCustomSpinEdit::KeyUp(Word& Key, TShiftState Shift) {
  FPendingEdit = false;
  const bool Stepping = IsSteppingKey(Key);
  TgwCustomMaskEdit::KeyUp(Key, Shift);
  if (Stepping) ReleaseSpinButtons();
}

void TgwCustomSpinEdit::KeyPress(TKeyChar& Key) {
  if ((Key == '.' || Key == ',') && ActiveProperties()->RequiresNumericText())
    Key = static_cast<TKeyChar>(FormatSettings.DecimalSeparator);
  if (Key >= 32 || Key == 8 || Key == '.') {
    if (!IsCharValid(Key)) {
      Key = 0;
      MessageBeep(0);
      return;
    }
    FPendingEdit = true;
  }
  TgwCustomMaskEdit::KeyPress(Key);
}

bool TgwCustomSpinEdit::IsCharValid(TKeyChar AChar) const {
  TgwCustomSpinEditProperties* P = ActiveProperties();
  if (!P->CanEdit() && (AChar == 8 || AChar >= 32)) return false;
  if (P->OnGetValue() || Properties()->OnGetValue()) return true;
  if (AChar < 32) return true;
  if ((AChar >= '0' && AChar <= '9') || AChar == '+' || AChar == '-' || AChar == 'e' ||
      AChar == 'E')
    return true;
  if (P->ValueType() == vtFloat && AChar == static_cast<TKeyChar>(FormatSettings.DecimalSeparator))
    return true;
  return AChar < 256 && P->ExtraValidChars()[AChar];
}

void TgwCustomSpinEdit::NoteContentChanged(TObject* Sender) {
  FTextEdited = FPendingEdit;
  TgwCustomMaskEdit::NoteContentChanged(Sender);
  FPendingEdit = false;
}

void TgwCustomSpinEdit::CutToClipboard() {
  if (Focused() && !ActiveProperties()->CanEdit()) return;
  AsPendingEdit([&] { TgwCustomMaskEdit::CutToClipboard(); });
}

void TgwCustomSpinEdit::PasteFromClipboard() {
  if (Focused() && !ActiveProperties()->CanEdit()) return;
  AsPendingEdit([&] { TgwCustomMaskEdit::PasteFromClipboard(); });
}

void TgwCustomSpinEdit::DeleteSelectedText() {
  if (Focused() && !ActiveProperties()->CanEdit()) return;
  AsPendingEdit([&] { TgwCustomMaskEdit::DeleteSelectedText(); });
}

// --- Mouse and repeat --------------------------------------------------------------------

void TgwCustomSpinEdit::OnButtonPressed(Integer AIndex) {
  TgwCustomMaskEdit::OnButtonPressed(AIndex);
  if (FKeyboardPressedButton != 0) return;
  TWeakRef<TgwCustomSpinEdit> Self(this);
  StepValue(StepOfButton(AIndex));
  if (Self) StartRepeat();
}

void TgwCustomSpinEdit::StartRepeat() {
  if (ActiveProperties()->ReadOnly() || !DataBinding()->IsEditModified() || !Focused()) return;
  FRepeatTimer.reset();
  FRepeatTimer = std::make_unique<TgwPressRepeatTimer>(this, 400, 100);
  FRepeatTimer->SetOnTimer(TNotifyEvent(this, &TgwCustomSpinEdit::RepeatTick));
  FRepeatTimer->Start();
}

void TgwCustomSpinEdit::RepeatTick(TObject*) {
  TgwCustomEditViewInfo* Info = EditViewInfo();
  if (!Info || Info->PressedButton < 0) return;
  StepValue(StepOfButton(Info->Button(Info->PressedButton)->Index));
}

void TgwCustomSpinEdit::ReleaseSpinButtons() {
  const bool WasKeyboard = FKeyboardPressedButton != 0;
  FKeyboardPressedButton = 0;
  FRepeatTimer.reset();
  if (TgwCustomEditViewInfo* Info = EditViewInfo()) {
    bool Repaint = WasKeyboard;
    for (Integer I = 0; I < Info->ButtonCount(); ++I)
      if (Info->Button(I)->State == ebstPressed) {
        Info->Button(I)->State = ebstNormal;
        Repaint = true;
      }
    if (Info->PressedButton >= 0) Info->PressedButton = -1;
    if (Repaint && HandleAllocated()) Invalidate();
  }
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
}

void TgwCustomSpinEdit::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomSpinEdit> Self(this);
  TgwCustomMaskEdit::MouseUp(Button, Shift, X, Y);
  if (Self) ReleaseSpinButtons();
}

void TgwCustomSpinEdit::DblClick() {
  TgwCustomMaskEdit::DblClick();
  POINT Cursor{};
  GetCursorPos(&Cursor);
  const TPoint P = ScreenToClient(Cursor);
  if (TgwCustomEditViewInfo* Info = EditViewInfo(); Info && !Info->IsPointOnButtons(P))
    ReleaseSpinButtons();
}

void TgwCustomSpinEdit::FireFocusChanged() {
  TWeakRef<TgwCustomSpinEdit> Self(this);
  TgwCustomMaskEdit::FireFocusChanged();
  if (Self) ReleaseSpinButtons();
}

void TgwCustomSpinEdit::DoExit() {
  ReleaseSpinButtons();
  TgwCustomMaskEdit::DoExit();
}

bool TgwCustomSpinEdit::RefreshView(const TPoint& P, Integer Button, TShiftState Shift,
                                    bool IsMouseEvent) {
  const bool Result = TgwCustomMaskEdit::RefreshView(P, Button, Shift, IsMouseEvent);
  TgwCustomEditViewInfo* Info = EditViewInfo();
  if (FRepeatTimer && Info && Info->PressedButton < 0 && GetCapture() != Handle())
    ReleaseSpinButtons();
  return Result;
}

void TgwCustomSpinEdit::CollectPaintState(TgwCustomEditViewData* AViewData) {
  TgwCustomMaskEdit::CollectPaintState(AViewData);
  if (auto* Spin = dynamic_cast<TgwSpinEditViewData*>(AViewData))
    Spin->KeyboardPressedButton = FKeyboardPressedButton;
}

bool TgwCustomSpinEdit::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint) {
  if (!IsWheelAllowed(Shift)) return false;
  StepValue(WheelDelta > 0 ? TgwSpinStep::Up : TgwSpinStep::Down);
  return true;
}

// --- Published kind ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwSpinEdit) {
  using T = TgwSpinEdit;
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter).Default(true);
  Class.Property("Value", &T::Value, &T::SetValue).Stored(&T::IsValueStored);
}

TgwSpinEdit::TgwSpinEdit(TComponent* AOwner, bool AIsInplace) : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
  SetUpSpinEditor();
}

bool TgwSpinEdit::IsValueStored() const {
  const Variant V = Value();
  return !(VarType(V) == varInt64 && V.AsInt64() == 0);
}

// --- Filter helper and unit --------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterSpinEditHelper) {}

void TgwFilterSpinEditHelper::AdjustValueEditProperties(TgwCustomEditProperties* AProperties,
                                                        TgwCustomEditProperties* AItemProperties,
                                                        bool) const {
  TgwFilterMaskEditHelper::AdjustValueEditProperties(AProperties, AItemProperties, true);
  if (auto* Spin = dynamic_cast<TgwCustomSpinEditProperties*>(AProperties)) Spin->SetCanEdit(true);
}

namespace {

void InitializeSpinEdit() {
  gwRegisterEditorKind<TgwSpinEdit, TgwSpinEditProperties, TgwFilterSpinEditHelper>(
      "SpinEdit|Represents a spin editor");
}

void FinalizeSpinEdit() {
  gwUnregisterEditorKind<TgwSpinEdit, TgwSpinEditProperties, TgwFilterSpinEditHelper>();
}

} // namespace

TUnit gwSpinEditUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwSpinEdit", Counter, InitializeSpinEdit, FinalizeSpinEdit);
}
