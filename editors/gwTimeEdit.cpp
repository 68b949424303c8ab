#include "editors/gwTimeEdit.h"

#include <cmath>

#include "core/gwClasses.h"
#include "data/gwVariants.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditStrs.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwFormats.h"
#include "editors/framework/gwStandardMask.h"
#include "editors/gwEditorsStrs.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/StrUtils.h"

namespace {

constexpr Integer SecondsPerDay = 86400;
constexpr Integer HalfDay = 43200;

// Indexed by time format, then by the 24-hour flag.
struct TTimeFormatEntry {
  String DisplayFormat;
  String Mask;
};
TTimeFormatEntry GTimeFormats[3][2] = {
    {{"hh:nn:ss ampm", "00:00:00 LL;1;0"}, {"hh:nn:ss", "00:00:00;1;0"}},
    {{"hh:nn ampm", "00:00 LL;1;0"}, {"hh:nn", "00:00;1;0"}},
    {{"hh ampm", "00 LL;1;0"}, {"hh", "00;1;0"}},
};

// The hour, minute and second digits shown in each time format.
constexpr Integer DigitsOf[3] = {8, 5, 2};

std::u32string Chars(const String& AText) {
  std::u32string Result;
  for (size_t I = 0; I < AText.size(); I += Utf8CharLength(AText, I))
    Result += Utf8DecodeChar(AText, I);
  return Result;
}

String Utf8(const std::u32string& AChars) {
  String Result;
  for (char32_t Ch : AChars)
    Result += Utf8EncodeChar(Ch);
  return Result;
}

bool ContainsText(const String& AText, const String& APart) {
  return AnsiUpperCase(AText).find(AnsiUpperCase(APart)) != String::npos;
}

bool EndsWithText(const String& AText, const String& AEnd) {
  const String Text = AnsiUpperCase(AText), End = AnsiUpperCase(AEnd);
  return Text.size() >= End.size() && Text.compare(Text.size() - End.size(), End.size(), End) == 0;
}

bool SameChar(char32_t A, char32_t B) {
  return A == B || AnsiSameText(Utf8EncodeChar(A), Utf8EncodeChar(B));
}

// The two digits at a 0-based position; 0 when they are not digits.
Integer TwoDigits(const std::u32string& AText, size_t APos) {
  if (APos + 2 > AText.size()) return 0;
  const char32_t A = AText[APos], B = AText[APos + 1];
  if (A < '0' || A > '9' || B < '0' || B > '9') return 0;
  return static_cast<Integer>((A - '0') * 10 + (B - '0'));
}

Double Sign(Double AValue) {
  return AValue < 0 ? -1.0 : 1.0;
}

// The kept date part plus the time of day, as the editors store it.
Variant DateTimeVariant(Double AValue) {
  return AValue == 0 ? Variant(0.0) : VarFromDateTime(AValue);
}

bool IsDateOrNumber(const Variant& AValue) {
  return VarType(AValue) == varDate || (gwIsNumberVariant(AValue) && VarType(AValue) != varBoolean);
}

// A value as days: strings read as a date and time; false when it cannot be.
bool ValueToDays(const Variant& AValue, Double& ADays) {
  if (VarIsStr(AValue)) {
    TDateTime Read = 0;
    if (!TryStrToDateTime(VarToStr(AValue), Read)) return false;
    ADays = Read;
    return true;
  }
  if (IsDateOrNumber(AValue)) {
    ADays = AValue.AsDouble();
    return true;
  }
  return false;
}

} // namespace

// --- The program's time formats ----------------------------------------------------------

const String& gwTimeEditDisplayFormat(TgwTimeEditTimeFormat AFormat, bool AUse24Hour) {
  return GTimeFormats[AFormat][AUse24Hour ? 1 : 0].DisplayFormat;
}

const String& gwTimeEditMask(TgwTimeEditTimeFormat AFormat, bool AUse24Hour) {
  return GTimeFormats[AFormat][AUse24Hour ? 1 : 0].Mask;
}

void gwRebuildTimeEditMasks() {
  // The longer designator sizes the part, so neither is cut when read back.
  const String& Am = FormatSettings.TimeAMString;
  const String& Pm = FormatSettings.TimePMString;
  const String& Longer = Utf8Length(Am) > Utf8Length(Pm) ? Am : Pm;
  String Tail = " ";
  for (char32_t Ch : Chars(Longer))
    Tail += Ch == ' ' ? ' ' : 'c';
  Tail = TrimRight(Tail);
  const String Full = GTimeFormats[tfHourMinSec][1].Mask;
  for (Integer Format = tfHourMinSec; Format <= tfHour; ++Format)
    GTimeFormats[Format][0].Mask =
        Full.substr(0, static_cast<size_t>(DigitsOf[Format])) + Tail + ";1;0";
}

Integer gwTimePartSeconds(TgwTimePart APart) {
  static constexpr Integer Seconds[4] = {3600, 60, 1, HalfDay};
  return Seconds[APart];
}

void gwAmPmStrings(TgwAmPmForm AForm, String& AAm, String& APm) {
  static const String Letters[2] = {"A", "P"}, Words[2] = {"AM", "PM"};
  const String* Pair = AForm == apfLetter ? Letters : AForm == apfAmPm ? Words : nullptr;
  AAm = Pair ? Pair[0] : FormatSettings.TimeAMString;
  APm = Pair ? Pair[1] : FormatSettings.TimePMString;
}

bool gwLocaleHasDesignators() {
  return !FormatSettings.TimeAMString.empty() || !FormatSettings.TimePMString.empty();
}

namespace {

// Digits of the hour, minute and second parts, corrected into their range.
bool DigitInput(IgwMaskEditModeHost& AHost, const TgwTimePartInfo& AInfo, char32_t AChar,
                Integer APosition) {
  if (AChar < '0' || AChar > '9') return true;
  const bool Hour = AInfo.Part == tpHour;
  const Integer Min = Hour && !AInfo.Use24Hour ? 1 : 0;
  const Integer Max = !Hour ? 59 : AInfo.Use24Hour ? 23 : 12;
  std::u32string Text = Chars(AHost.ShownText());
  const auto Start = static_cast<size_t>(AInfo.Start - 1);
  const auto Caret = static_cast<size_t>(APosition - 1);
  if (Start + 2 > Text.size() || Caret < Start || Caret > Start + 1) return true;
  std::u32string Candidate = Text.substr(Start, 2);
  Candidate[Caret - Start] = AChar;
  const Integer Typed = static_cast<Integer>((Candidate[0] - '0') * 10 + (Candidate[1] - '0'));
  if (Candidate[0] >= '0' && Candidate[0] <= '9' && Candidate[1] >= '0' && Candidate[1] <= '9' &&
      Typed >= Min && Typed <= Max)
    return true;
  const Integer SelLength = AHost.SelLength();
  auto Write = [&](Integer ANewCaret) {
    AHost.ShowText(Utf8(Text));
    AHost.SetSelection(ANewCaret, ANewCaret == APosition - 1 ? SelLength : 1);
  };
  if (Caret == Start + 1) {
    if (AChar == '0') return false;
    Text[Start] = '0';
    Write(APosition - 1);
    return true;
  }
  if (AChar == '0') {
    Text[Start + 1] = Text[Start];
    Text[Start] = '0';
    Write(APosition);
    return false;
  }
  if (static_cast<Integer>(AChar - '0') > Max / 10) {
    // The digit can only be the second one: it goes on there.
    Text[Start] = '0';
    Write(APosition);
    return true;
  }
  Text[Start] = AChar;
  Text[Start + 1] = '0';
  Write(APosition);
  return false;
}

// The designator: typed as far as AM and PM agree, chosen where they part.
bool DesignatorInput(IgwMaskEditModeHost& AHost, const TgwTimePartInfo& AInfo, char32_t& AChar,
                     Integer APosition) {
  String AmText, PmText;
  gwAmPmStrings(AInfo.AmPmForm, AmText, PmText);
  const std::u32string Am = Chars(AmText), Pm = Chars(PmText);
  size_t Parting = 0;
  while (Parting < Am.size() && Parting < Pm.size() && SameChar(Am[Parting], Pm[Parting]))
    ++Parting;
  const std::u32string Text = Chars(AHost.ShownText());
  const auto Offset = static_cast<size_t>(APosition - AInfo.Start);
  const auto Caret = static_cast<size_t>(APosition - 1);
  if (Offset < Parting) {
    if (!SameChar(AChar, Am[Offset])) return false;
    AChar = Am[Offset];
    return true;
  }
  if (Offset > Parting) {
    if (Caret >= Text.size() || !SameChar(AChar, Text[Caret])) return false;
    AChar = Text[Caret];
    return true;
  }
  const std::u32string* Chosen = nullptr;
  if (Offset < Am.size() && SameChar(AChar, Am[Offset]))
    Chosen = &Am;
  else if (Offset < Pm.size() && SameChar(AChar, Pm[Offset]))
    Chosen = &Pm;
  if (!Chosen) return false;
  const auto Start = static_cast<size_t>(AInfo.Start - 1);
  const std::u32string Shown = Text.substr(0, std::min(Start, Text.size())) + *Chosen;
  AHost.ShowText(Utf8(Shown));
  AHost.SetSelection(static_cast<Integer>(Shown.size()), 0);
  return false;
}

} // namespace

bool gwTimePartInput(IgwMaskEditModeHost& AHost, const TgwTimePartInfo& AInfo, char32_t& AChar,
                     Integer APosition) {
  if (AInfo.Part == tpAmPm) return DesignatorInput(AHost, AInfo, AChar, APosition);
  return DigitInput(AHost, AInfo, AChar, APosition);
}

// --- Mask mode ---------------------------------------------------------------------------

char32_t TgwTimeEditMaskMode::BlankCharAt(Integer APos) const {
  // The digits are the numeric positions; every other editable one belongs
  // to the designator.
  if (APos < Mask().Count() &&
      dynamic_cast<TgwStandardMaskManyItem*>(Mask().ItemAt(APos)) != nullptr &&
      dynamic_cast<TgwStandardMaskNumericItem*>(Mask().ItemAt(APos)) == nullptr)
    return 0;
  return BlankChar();
}

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomTimeEditProperties) {}

TgwCustomTimeEditProperties::TgwCustomTimeEditProperties(TPersistent* AOwner)
    : TgwCustomSpinEditProperties(AOwner) {
  gwInQuietUpdateBatch(this, [&] {
    SetValueType(vtFloat);
    SetIgnoreMaskBlank(true);
    SetIncrement(1.0);
    SetMinValue(0);
    SetMaxValue(SecondsPerDay - 1);
    SetAlwaysShowBlanksAndLiterals(true);
    ApplyTimeMask();
  });
}

void TgwCustomTimeEditProperties::SetFlag(bool& AField, bool AValue) {
  if (AField == AValue) return;
  AField = AValue;
  RaiseChanged();
}

void TgwCustomTimeEditProperties::SetAutoCorrectHours(bool Value) {
  SetFlag(FAutoCorrectHours, Value);
}
void TgwCustomTimeEditProperties::SetShowDate(bool Value) {
  SetFlag(FShowDate, Value);
}
void TgwCustomTimeEditProperties::SetUseTimeFormatWhenUnfocused(bool Value) {
  SetFlag(FUseTimeFormatWhenUnfocused, Value);
}

void TgwCustomTimeEditProperties::SetTimeFormat(TgwTimeEditTimeFormat Value) {
  if (FTimeFormat == Value) return;
  FTimeFormat = Value;
  ApplyTimeMask();
}

void TgwCustomTimeEditProperties::SetUse24HourFormat(bool Value) {
  if (FUse24HourFormat == Value) return;
  FUse24HourFormat = Value;
  ApplyTimeMask();
}

bool TgwCustomTimeEditProperties::Uses24HourClock() const {
  return FUse24HourFormat || !gwLocaleHasDesignators();
}

const String& TgwCustomTimeEditProperties::DisplayFormat() const {
  return gwTimeEditDisplayFormat(FTimeFormat, Uses24HourClock());
}

void TgwCustomTimeEditProperties::ApplyTimeMask() {
  gwInUpdateBatch(this, [&] { SetEditMask(gwTimeEditMask(FTimeFormat, Uses24HourClock())); });
}

void TgwCustomTimeEditProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomTimeEditProperties*>(Source);
  if (!Other) return TgwCustomSpinEditProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomSpinEditProperties::Assign(Source);
    SetAutoCorrectHours(Other->AutoCorrectHours());
    SetShowDate(Other->ShowDate());
    SetTimeFormat(Other->TimeFormat());
    SetUse24HourFormat(Other->Use24HourFormat());
    SetUseTimeFormatWhenUnfocused(Other->UseTimeFormatWhenUnfocused());
  });
}

Integer TgwCustomTimeEditProperties::PartStart(TgwTimePart APart) const {
  if (APart == tpAmPm) return 10 - 3 * static_cast<Integer>(FTimeFormat);
  return 3 * static_cast<Integer>(APart) + 1;
}

void TgwCustomTimeEditProperties::TimePartInfo(Integer ACaret, TgwTimePartInfo& AInfo) const {
  Integer P = ACaret + 1;
  if (MaxLength() > 0 && MaxLength() < P) P = MaxLength();
  AInfo.Use24Hour = Uses24HourClock();
  AInfo.AmPmForm = AmPmForm();
  if (!AInfo.Use24Hour && P > DigitsOf[FTimeFormat]) {
    AInfo.Part = tpAmPm;
  } else {
    const String Format = UpperCase(DisplayFormat());
    P = std::min<Integer>(P, static_cast<Integer>(Format.size()));
    char Ch = Format[static_cast<size_t>(P - 1)];
    if (Ch != 'H' && Ch != 'N' && Ch != 'S' && static_cast<size_t>(P) < Format.size())
      Ch = Format[static_cast<size_t>(P)];
    AInfo.Part = Ch == 'H' ? tpHour : Ch == 'N' ? tpMinute : tpSecond;
  }
  AInfo.Start = PartStart(AInfo.Part);
  AInfo.Length = PartLength(AInfo.Part);
}

String TgwCustomTimeEditProperties::FormatTime(Double AValue) const {
  return TrimRight(FormatDateTime(DisplayFormat(), AValue));
}

TClassOf<TgwCustomEdit> TgwCustomTimeEditProperties::EditorType() const {
  return TgwTimeEdit::StaticClass();
}

bool TgwCustomTimeEditProperties::IsValueShowable(const Variant& AValue) const {
  if (VarIsStr(AValue)) {
    Variant Text = AValue;
    return AcceptLookupValue(Text, false);
  }
  return VarIsNull(AValue) || VarIsEmpty(AValue) || IsDateOrNumber(AValue);
}

void TgwCustomTimeEditProperties::ConvertToDisplayValue(const Variant& AEditValue,
                                                        Variant& ADisplayValue, bool AEditing) {
  const bool Empty = VarIsNull(AEditValue) || VarIsEmpty(AEditValue);
  if (!Empty && !VarIsStr(AEditValue) && !IsDateOrNumber(AEditValue))
    throw EConvertError(gwLoadLocalizedString(&sgwTimeEditCouldNotConvert));
  Double Days = 0;
  // Unreadable text shows as nothing, like Null: there is no time to show.
  if (Empty || !ValueToDays(AEditValue, Days)) {
    ADisplayValue = AEditing ? FormatTime(0) : String();
    return;
  }
  String Text;
  if (AEditing)
    Text = FormatDateTime(DisplayFormat(), Days);
  else if (FShowDate && Days != 0 && std::trunc(Days) != 0)
    Text = DateTimeToStr(Days);
  else if (FUseTimeFormatWhenUnfocused)
    Text = FormatDateTime(DisplayFormat(), Days);
  else
    Text = TimeToStr(Days);
  ADisplayValue = TrimRight(Text);
}

void TgwCustomTimeEditProperties::ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText,
                                                     bool& AError, TgwCustomEdit* AEdit) {
  // Unreadable text reads as midnight: only an OnValidate handler fails it.
  if (AErrorText.empty()) AErrorText = gwLoadLocalizedString(&sgwTimeEditCouldNotConvert);
  TgwCustomEditProperties::ValidateShownValue(ADisplayValue, AErrorText, AError, AEdit);
}

TgwEditValueSource TgwCustomTimeEditProperties::IsRawTextEditing(bool AEditing) const {
  return gwTextOrValueSource(UsesProviderDisplayFormat(AEditing));
}

void TgwCustomTimeEditProperties::LocaleFormatsChanged() {
  // The listener has fitted the masks to the new designators already.
  gwInUpdateBatch(this, [&] {
    SetEditMask(gwTimeEditMask(FTimeFormat, Uses24HourClock()));
    TgwCustomSpinEditProperties::LocaleFormatsChanged();
  });
}

void TgwCustomTimeEditProperties::EmptyTextValue(Variant& AValue) const {
  AValue = FormatTime(0);
}

bool TgwCustomTimeEditProperties::AcceptLookupValue(Variant& AValue, bool) const {
  TDateTime Read = 0;
  if (!TryStrToDateTime(VarToStr(AValue), Read)) return false;
  AValue = FormatTime(Read);
  return true;
}

std::unique_ptr<TgwMaskEditCustomMode>
TgwCustomTimeEditProperties::CreateModeForKind(TgwMaskKind, IgwMaskEditModeHost* AHost) {
  return std::make_unique<TgwTimeEditMaskMode>(AHost, this);
}

void TgwCustomTimeEditProperties::NormalizeValue(const Variant&, Variant& AResult) const {
  AResult = Variant(Int64(0));
}

GW_DEFINE_CLASS(TgwTimeEditProperties) {
  using T = TgwTimeEditProperties;
  gwPublishEditSettings(Class);
  Class.Property("AssignedValues", &T::AssignedValues, &T::SetAssignedValues);
  Class.Property("ImmediatePost", &T::ImmediatePost, &T::SetImmediatePost).Default(false);
  Class.Property("AutoCorrectHours", &T::AutoCorrectHours, &T::SetAutoCorrectHours).Default(true);
  Class.Property("Circular", &T::Circular, &T::SetCircular).Default(false);
  Class.Property("ShowDate", &T::ShowDate, &T::SetShowDate).Default(false);
  Class.Property("TimeFormat", &T::TimeFormat, &T::SetTimeFormat).Default(tfHourMinSec);
  Class.Property("Use24HourFormat", &T::Use24HourFormat, &T::SetUse24HourFormat).Default(true);
  Class
      .Property("UseTimeFormatWhenUnfocused", &T::UseTimeFormatWhenUnfocused,
                &T::SetUseTimeFormatWhenUnfocused)
      .Default(true);
  Class.Property("UseCtrlIncrement", &T::UseCtrlIncrement, &T::SetUseCtrlIncrement).Default(false);
  Class.Property("ValidateOnEnter", &T::ValidateOnEnter, &T::SetValidateOnEnter).Default(true);
}

// --- Editor ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomTimeEdit) {}

TgwCustomTimeEdit::TgwCustomTimeEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  SetUpTimeEditor();
}

void TgwCustomTimeEdit::SetUpTimeEditor() {
  SetUpEditor();
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
  SetUpSpinEditor();
  FKeptDate = 0;
}

TTime TgwCustomTimeEdit::Time() const {
  Double Days = 0;
  if (Focused()) {
    Variant Shown, Value;
    ReadShownText(Shown);
    const_cast<TgwCustomTimeEdit*>(this)->DisplayToEditValue(Shown, Value, true);
    Days = Value.AsDouble();
  } else if (!ValueToDays(EditValue(), Days))
    Days = 0;
  return std::fabs(Days - std::trunc(Days));
}

void TgwCustomTimeEdit::SetTime(TTime AValue) {
  const Double TimeOfDay = std::fabs(AValue - std::trunc(AValue));
  StoreEditValueChecked(DateTimeVariant(FKeptDate + Sign(FKeptDate) * TimeOfDay));
}

Integer TgwCustomTimeEdit::ShownSeconds() const {
  TgwCustomTimeEditProperties* P = ActiveProperties();
  const std::u32string Text = Chars(TgwCustomSpinEdit::Text());
  const bool Twelve = !P->Uses24HourClock();
  Integer Hours = TwoDigits(Text, 0);
  if (Twelve) Hours %= 12;
  Integer Seconds = Hours * 3600;
  if (P->TimeFormat() != tfHour) Seconds += TwoDigits(Text, 3) * 60;
  if (P->TimeFormat() == tfHourMinSec) Seconds += TwoDigits(Text, 6);
  const String& Pm = FormatSettings.TimePMString;
  if (Twelve && !Pm.empty() && EndsWithText(TgwCustomSpinEdit::Text(), Pm)) Seconds += HalfDay;
  return Seconds;
}

void TgwCustomTimeEdit::StoreEditValue(const Variant& AValue, bool AIsUserChange) {
  TgwCustomTimeEditProperties* P = ActiveProperties();
  Double Days = 0;
  if (VarIsNull(AValue) || !P->IsValueShowable(AValue) || !ValueToDays(AValue, Days)) Days = 0;
  const Double OldKeptDate = FKeptDate;
  FKeptDate = std::trunc(Days);
  try {
    TgwCustomSpinEdit::StoreEditValue(AValue, AIsUserChange);
  } catch (...) {
    FKeptDate = OldKeptDate; // the value was refused
    throw;
  }
}

void TgwCustomTimeEdit::EmptyEditValue() {
  SetTime(0);
}

void TgwCustomTimeEdit::ReadEditingValue(Variant& AValue) const {
  Variant Shown;
  ReadShownText(Shown);
  const_cast<TgwCustomTimeEdit*>(this)->DisplayToEditValue(Shown, AValue, true);
}

void TgwCustomTimeEdit::ApplyDataValue(const Variant& AValue) {
  // Only the editing text has the mask's shape; the unfocused text (the
  // locale's, or with the date) is shown as it is.
  if (!Focused() || VarToStr(AValue).empty()) return TgwCustomTextEdit::ApplyDataValue(AValue);
  TgwCustomSpinEdit::ApplyDataValue(AValue);
}

void TgwCustomTimeEdit::RespondToPropertiesChange(TgwCustomEditProperties* AProperties) {
  if (!Focused()) DataBinding()->RefreshEditDisplay();
  TgwCustomSpinEdit::RespondToPropertiesChange(AProperties);
  if (HasInnerTextEditor()) SelectRange(static_cast<Integer>(Utf8Length(Text())), 0);
}

void TgwCustomTimeEdit::DisplayToEditValue(const Variant& ADisplay, Variant& AValue, bool) {
  TgwCustomTimeEditProperties* P = ActiveProperties();
  const bool Twelve = !P->Uses24HourClock();
  const std::u32string Shown = Chars(VarToStr(ADisplay));
  const auto Digits = static_cast<size_t>(DigitsOf[P->TimeFormat()]);
  String Text = VarToStr(ADisplay);
  if (Twelve) Text = Utf8(Shown.substr(0, std::min(Digits, Shown.size())));
  if (Utf8Length(Text) == 2) Text += String(1, FormatSettings.TimeSeparator) + "00";
  if (Twelve) {
    const String After = Shown.size() > Digits ? Utf8(Shown.substr(Digits)) : String();
    const String& Am = FormatSettings.TimeAMString;
    const bool IsAm = !Am.empty() && ContainsText(After, Am);
    Text += " " + (IsAm ? Am : FormatSettings.TimePMString);
  }
  TDateTime TimeOfDay = 0;
  if (!TryStrToTime(Text, TimeOfDay)) TimeOfDay = 0;
  AValue = DateTimeVariant(FKeptDate + Sign(FKeptDate) * TimeOfDay);
}

void TgwCustomTimeEdit::CurrentText(String& AText) const {
  Variant Shown;
  ReadShownText(Shown);
  AText = VarToStr(Shown);
}

TgwTimePartInfo TgwCustomTimeEdit::PartAtCaret() const {
  TgwTimePartInfo Info;
  ActiveProperties()->TimePartInfo(SelectionStart(), Info);
  return Info;
}

bool TgwCustomTimeEdit::AcceptsCharAt(char32_t& AChar, Integer APosition) {
  TgwTimePartInfo Info;
  ActiveProperties()->TimePartInfo(APosition - 1, Info);
  return gwTimePartInput(*this, Info, AChar, APosition);
}

Double TgwCustomTimeEdit::StepAmount(TgwSpinStep AStep) const {
  const TgwTimePart Part = PartAtCaret().Part;
  if (Part == tpAmPm) return ShownSeconds() >= HalfDay ? -HalfDay : HalfDay;
  Double Amount = gwTimePartSeconds(Part);
  if (gwIsFastStep(AStep) && Part != tpHour) Amount *= 10;
  return gwIsDownStep(AStep) ? -Amount : Amount;
}

Variant TgwCustomTimeEdit::Value() const {
  if (Focused()) return Variant(static_cast<Double>(ShownSeconds()));
  return Variant(std::round(Time() * SecondsPerDay));
}

void TgwCustomTimeEdit::SetValue(const Variant& AValue) {
  if (!gwIsNumberVariant(AValue)) return;
  SetTime(AValue.AsDouble() / SecondsPerDay);
}

void TgwCustomTimeEdit::ValueToText(const Variant& AValue, String& AText) {
  TgwCustomSpinEdit::ValueToText(Variant(AValue.AsDouble() * 1000 / 86400000), AText);
}

bool TgwCustomTimeEdit::StepValue(TgwSpinStep AStep) {
  const TgwTimePartInfo Info = PartAtCaret();
  const bool WasPm = ShownSeconds() >= HalfDay;
  TWeakRef<TgwCustomTimeEdit> Self(this);
  const bool Changed = TgwCustomSpinEdit::StepValue(AStep);
  if (!Self || !HandleAllocated() || !HasInnerTextEditor()) return Changed;
  // The stepped part stays selected: its last digit, or the new designator.
  if (Info.Part == tpAmPm) {
    const String& Shown = WasPm ? FormatSettings.TimeAMString : FormatSettings.TimePMString;
    SelectRange(Info.Start - 1, static_cast<Integer>(Utf8Length(Shown)));
  } else
    SelectRange(Info.Start, 1);
  return Changed;
}

// --- Published kind ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwTimeEdit) {
  using T = TgwTimeEdit;
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("Time", &T::Time, &T::SetTime).Stored(&T::IsTimeStored);
}

TgwTimeEdit::TgwTimeEdit(TComponent* AOwner, bool AIsInplace) : TgwEditorOf(AOwner, AIsInplace) {
  SetUpTimeEditor();
}

// --- Filter helper, format listener and unit ---------------------------------------------

GW_DEFINE_CLASS(TgwFilterTimeEditHelper) {}

TClassOf<TgwCustomEdit> TgwFilterTimeEditHelper::GetValueEditClass() const {
  return TgwTimeEdit::StaticClass();
}

void TgwFilterTimeEditHelper::AdjustValueEditProperties(TgwCustomEditProperties* AProperties,
                                                        TgwCustomEditProperties* AItemProperties,
                                                        bool AKeepButtons) const {
  TgwFilterSpinEditHelper::AdjustValueEditProperties(AProperties, AItemProperties, AKeepButtons);
  if (auto* Edit = dynamic_cast<TgwCustomTimeEdit*>(AProperties->Owner())) Edit->SetTime(0);
}

namespace {

// Keeps the 12-hour masks fitted to the locale's designators; it joins the
// format controller's listeners before any time editor's properties, so the
// masks are rebuilt before the editors apply them again.
class TgwTimeEditFormatListener : public TgwInterfacedPersistent,
                                  public IgwFormatControllerListener {
public:
  TgwTimeEditFormatListener() : TgwInterfacedPersistent(nullptr) {
    gwRebuildTimeEditMasks();
    gwFormatControllerInstance()->AddFormatListener(this);
  }
  ~TgwTimeEditFormatListener() override {
    gwFormatControllerInstance()->RemoveFormatListener(this);
  }
  void LocaleFormatsChanged() override { gwRebuildTimeEditMasks(); }
};

// Freed by the unit's finalisation only: at exit the window tree it leaves
// may be gone already.
TgwTimeEditFormatListener* GFormatListener = nullptr;

void InitializeTimeEdit() {
  GFormatListener = new TgwTimeEditFormatListener;
  gwRegisterEditorKind<TgwTimeEdit, TgwTimeEditProperties, TgwFilterTimeEditHelper>(
      gwLoadLocalizedString(&sgwTimeEditDescription));
}

void FinalizeTimeEdit() {
  gwUnregisterEditorKind<TgwTimeEdit, TgwTimeEditProperties, TgwFilterTimeEditHelper>();
  delete GFormatListener;
  GFormatListener = nullptr;
}

} // namespace

TUnit gwTimeEditUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwTimeEdit", Counter, InitializeTimeEdit, FinalizeTimeEdit);
}
