#include "editors/gwCurrencyEdit.h"

#include <cmath>

#include "data/gwVariants.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditRepository.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Clipbrd.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/StrUtils.h"

bool gwCurrencyTextToNumber(const String& AText, Double& AValue) {
  AValue = 0;
  String Text = AText;
  if (!FormatSettings.ThousandSeparator.empty())
    Text = StringReplace(Text, FormatSettings.ThousandSeparator, "", rfReplaceAll);
  if (Text.empty()) return true;
  Extended Value = 0;
  if (!TextToFloat(Text, Value)) return false;
  const Extended Magnitude = std::fabs(Value);
  if (Value != 0 && !(Magnitude >= 5.0e-324L && Magnitude <= 1.7e308L)) return false;
  AValue = static_cast<Double>(Value);
  return true;
}

// --- Assigned flags ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCurrencyEditPropertiesValues) {
  Class
      .Property("DecimalPlaces", &TgwCurrencyEditPropertiesValues::DecimalPlaces,
                &TgwCurrencyEditPropertiesValues::SetDecimalPlaces)
      .Stored(false);
}

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomCurrencyEditProperties) {}

TgwCustomCurrencyEditProperties::TgwCustomCurrencyEditProperties(TPersistent* AOwner)
    : TgwPropertiesWithValues(AOwner) {
  FNullable = true;
  SetValidateOnEnter(true);
}

Integer TgwCustomCurrencyEditProperties::DecimalPlaces() const {
  return AssignedValues()->DecimalPlaces() ? FDecimalPlaces : FormatSettings.CurrencyDecimals;
}

void TgwCustomCurrencyEditProperties::SetDecimalPlaces(Integer Value) {
  if (AssignedValues()->DecimalPlaces() && FDecimalPlaces == Value) return;
  FDecimalPlaces = Value;
  gwInUpdateBatch(this, [&] { AssignedValues()->SetDecimalPlaces(true); });
  RaiseChanged();
}

void TgwCustomCurrencyEditProperties::SetNullable(bool Value) {
  if (FNullable == Value) return;
  FNullable = Value;
  RaiseChanged();
}

void TgwCustomCurrencyEditProperties::SetNullString(const String& Value) {
  if (FNullString == Value) return;
  FNullString = Value;
  RaiseChanged();
}

void TgwCustomCurrencyEditProperties::SetUseThousandSeparator(bool Value) {
  if (FUseThousandSeparator == Value) return;
  FUseThousandSeparator = Value;
  RaiseChanged();
}

void TgwCustomCurrencyEditProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomCurrencyEditProperties*>(Source);
  if (!Other) return TgwCustomTextEditProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomTextEditProperties::Assign(Source);
    if (Other->AssignedValues()->DecimalPlaces())
      SetDecimalPlaces(Other->DecimalPlaces());
    else
      AssignedValues()->SetDecimalPlaces(false);
    SetNullable(Other->Nullable());
    SetNullString(Other->NullString());
    SetUseThousandSeparator(Other->UseThousandSeparator());
  });
}

TClassOf<TgwCustomEdit> TgwCustomCurrencyEditProperties::EditorType() const {
  return TgwCurrencyEdit::StaticClass();
}

void TgwCustomCurrencyEditProperties::DefaultDisplayFormat(String& AFormat) const {
  AFormat = gwFormatControllerInstance()->CurrencyFormat();
}

TgwEditValueSource TgwCustomCurrencyEditProperties::IsRawTextEditing(bool AEditing) const {
  return gwTextOrValueSource(!AEditing && ValuesProvider() && ValuesProvider()->HasEditMask());
}

bool TgwCustomCurrencyEditProperties::HasEditingFormat() const {
  bool IsCurrency = false, HasFieldMask = false;
  String Format;
  EffectiveEditFormat(IsCurrency, HasFieldMask, Format, nullptr);
  return HasFieldMask || !Format.empty();
}

bool TgwCustomCurrencyEditProperties::IsAcceptableText(const String& AText) const {
  const size_t Separator = AText.find(FormatSettings.DecimalSeparator);
  if (Separator != String::npos) {
    size_t End = AText.find_first_of("eE", Separator + 1);
    if (End == String::npos) End = AText.size();
    if (Integer(End - Separator - 1) > DecimalPlaces()) return false;
  }
  // An exponent being typed ("1.5e", "1.5e-") cannot read yet: the number
  // before it must. Validation still refuses it left so.
  String Text = AText;
  const size_t Marker = Text.find_first_of("eE");
  if (Marker != String::npos && Text.find_first_of("0123456789", Marker) == String::npos)
    Text.erase(Marker);
  Double Ignored = 0;
  return gwCurrencyTextToNumber(Text, Ignored);
}

void TgwCustomCurrencyEditProperties::ConvertToDisplayValue(const Variant& AEditValue,
                                                            Variant& ADisplayValue, bool AEditing) {
  if (gwIsBlankVariant(AEditValue)) {
    if (AEditing)
      ADisplayValue = String();
    else if (FNullable)
      ADisplayValue = FNullString;
    else
      TgwCustomTextEditProperties::ConvertToDisplayValue(Variant(0), ADisplayValue, false);
    return;
  }
  try {
    TgwCustomTextEditProperties::ConvertToDisplayValue(AEditValue, ADisplayValue, AEditing);
  } catch (const EConvertError&) {
    ADisplayValue = AEditing ? Variant(String()) : AEditValue;
  } catch (const EVariantError&) {
    ADisplayValue = AEditing ? Variant(String()) : AEditValue;
  }
}

void TgwCustomCurrencyEditProperties::ValidateShownValue(Variant& ADisplayValue,
                                                         TCaption& AErrorText, bool& AError,
                                                         TgwCustomEdit* AEdit) {
  Double Ignored = 0;
  if (!gwCurrencyTextToNumber(VarToStr(ADisplayValue), Ignored)) AError = true;
  TgwCustomTextEditProperties::ValidateShownValue(ADisplayValue, AErrorText, AError, AEdit);
}

bool TgwCustomCurrencyEditProperties::AcceptLookupValue(Variant& AValue, bool AEditing) const {
  if (AEditing && HasEditingFormat()) return true;
  const String Text = Trim(VarToStr(AValue));
  Double Ignored = 0;
  if (!gwCurrencyTextToNumber(Text, Ignored)) return false;
  AValue = Text;
  return true;
}

GW_DEFINE_CLASS(TgwCurrencyEditProperties) {
  using T = TgwCurrencyEditProperties;
  gwPublishEditSettings(Class);
  gwPublishFormatSettings(Class);
  gwPublishValueBounds(Class);
  Class.Property("MaxLength", &T::MaxLength, &T::SetMaxLength).Stored(&T::IsMaxLengthStored);
  Class.Property("DecimalPlaces", &T::DecimalPlaces, &T::SetDecimalPlaces)
      .Stored(&T::IsDecimalPlacesStored);
  Class.Property("Nullable", &T::Nullable, &T::SetNullable).Default(true);
  Class.Property("NullString", &T::NullString, &T::SetNullString);
  Class.Property("UseThousandSeparator", &T::UseThousandSeparator, &T::SetUseThousandSeparator)
      .Default(false);
  Class.Property("ValidateOnEnter", &T::ValidateOnEnter, &T::SetValidateOnEnter).Default(true);
}

// --- Editor ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomCurrencyEdit) {}

TgwCustomCurrencyEdit::TgwCustomCurrencyEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
}

void TgwCustomCurrencyEdit::ReadEditingValue(Variant& AValue) const {
  const_cast<TgwCustomCurrencyEdit*>(this)->DisplayToEditValue(Text(), AValue, true);
}

void TgwCustomCurrencyEdit::DisplayToEditValue(const Variant& ADisplay, Variant& AValue, bool) {
  TgwCustomCurrencyEditProperties* P = ActiveProperties();
  const String Text = VarToStr(ADisplay);
  Double Number = 0;
  if (!Text.empty() && Text != P->NullString() && gwCurrencyTextToNumber(Text, Number))
    AValue = Number;
  else if (P->Nullable())
    AValue = Null();
  else
    AValue = Currency{};
}

Double TgwCustomCurrencyEdit::Value() const {
  if (Focused() && IsModified() && !IsValidatedSinceChange()) {
    Variant Editing;
    ReadEditingValue(Editing);
    return VarIsNumeric(Editing) ? Editing.AsDouble() : 0;
  }
  const Variant V = EditValue();
  if (VarIsNull(V) || VarIsEmpty(V)) return 0;
  if (VarIsStr(V)) {
    Currency Amount;
    if (!TextToFloat(VarToStr(V), Amount) || Amount.Scaled == 0) return 0;
    return V.AsDouble();
  }
  return VarIsNumeric(V) ? V.AsDouble() : 0;
}

void TgwCustomCurrencyEdit::SetValue(Double AValue) {
  TgwCustomCurrencyEditProperties* P = ActiveProperties();
  if (P->IsBoundInForce(TgwValueBound::Min) && AValue < P->MinValue())
    AValue = P->MinValue();
  else if (P->IsBoundInForce(TgwValueBound::Max) && AValue > P->MaxValue())
    AValue = P->MaxValue();
  StoreEditValueChecked(Variant(AValue));
}

void TgwCustomCurrencyEdit::EnforceValueBounds() {
  TgwCustomCurrencyEditProperties* P = ActiveProperties();
  SetEditingFlag(IsModified());
  TryFinally(
      [&] {
        const Double Current = Value();
        if (P->IsBoundInForce(TgwValueBound::Min) && !(Current >= P->MinValue()))
          SetValue(P->MinValue());
        else if (P->IsBoundInForce(TgwValueBound::Max) && Current > P->MaxValue())
          SetValue(P->MaxValue());
      },
      [&] { SetEditingFlag(false); });
}

bool TgwCustomCurrencyEdit::IsCharValid(TKeyChar AChar) const {
  TgwCustomCurrencyEditProperties* P = ActiveProperties();
  const String& Thousand = FormatSettings.ThousandSeparator;
  const bool IsThousand =
      P->UseThousandSeparator() && !Thousand.empty() && Utf8EncodeChar(char32_t(AChar)) == Thousand;
  const bool Candidate = (AChar >= '0' && AChar <= '9') || AChar == '+' || AChar == '-' ||
                         AChar == 'e' || AChar == 'E' ||
                         AChar == TKeyChar(FormatSettings.DecimalSeparator) || IsThousand;
  if (!Candidate) return false;
  const String Shown = Text();
  if (P->HasEditingFormat() && !P->IsAcceptableText(Shown)) return true;
  const Integer Start = SelectionStart(), Length = SelectionLength();
  const size_t From = Utf8ByteOffset(Shown, Start), To = Utf8ByteOffset(Shown, Start + Length);
  const String Rest = Shown.substr(0, From) + Shown.substr(To);
  if (AChar == '-' && Rest.empty()) return true;
  return P->IsAcceptableText(Shown.substr(0, From) + Utf8EncodeChar(char32_t(AChar)) +
                             Shown.substr(To));
}

void TgwCustomCurrencyEdit::KeyPress(TKeyChar& Key) {
  TgwCustomCurrencyEditProperties* P = ActiveProperties();
  const String& Thousand = FormatSettings.ThousandSeparator;
  const bool IsThousand =
      P->UseThousandSeparator() && !Thousand.empty() && Utf8EncodeChar(char32_t(Key)) == Thousand;
  if (!IsThousand && (Key == '.' || Key == ',')) Key = TKeyChar(FormatSettings.DecimalSeparator);
  TgwCustomTextEdit::KeyPress(Key);
}

void TgwCustomCurrencyEdit::RespondToPropertiesChange(TgwCustomEditProperties* AProperties) {
  auto* P = dynamic_cast<TgwCustomTextEditProperties*>(AProperties);
  if (P && P->InLocaleChange() && Focused()) return;
  if (!Focused()) DataBinding()->RefreshEditDisplay();
  TgwCustomTextEdit::RespondToPropertiesChange(AProperties);
}

void TgwCustomCurrencyEdit::PasteFromClipboard() {
  if (CanBeginDataEdit()) TgwCustomTextEdit::PasteFromClipboard();
}

GW_DEFINE_CLASS(TgwCurrencyEdit) {
  using T = TgwCurrencyEdit;
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("Value", &T::Value, &T::SetValue).Stored(false);
}

TgwCurrencyEdit::TgwCurrencyEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
}

// --- Filter helper and unit --------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterCurrencyEditHelper) {}

void TgwFilterCurrencyEditHelper::AdjustKindProperties(
    TgwCustomCurrencyEditProperties& AProperties) const {
  AProperties.SetMinValue(0);
  AProperties.SetMaxValue(0);
  AProperties.SetNullable(true);
  AProperties.SetNullString(String());
}

namespace {

void InitializeCurrencyEdit() {
  gwRegisterEditorKind<TgwCurrencyEdit, TgwCurrencyEditProperties, TgwFilterCurrencyEditHelper>(
      "CurrencyEdit|Represents an editor enabling editing currency data");
}

void FinalizeCurrencyEdit() {
  gwUnregisterEditorKind<TgwCurrencyEdit, TgwCurrencyEditProperties, TgwFilterCurrencyEditHelper>();
}

} // namespace

TUnit gwCurrencyEditUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwCurrencyEdit", Counter, InitializeCurrencyEdit, FinalizeCurrencyEdit);
}
