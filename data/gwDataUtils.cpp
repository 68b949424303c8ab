#include "data/gwDataUtils.h"

#include <cmath>

#include "platform/classes/Components.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variants.h"

GW_DEFINE_CLASS(TgwCustomDataBinding) {}
GW_DEFINE_CLASS(TgwCollection) {}

String gwQuotedRuns(const String& Text, const String& QuoteEscape) {
  String Result;
  String Run;
  auto FlushRun = [&] {
    if (!Run.empty()) Result += '\'' + Run + '\'';
    Run.clear();
  };
  for (char C : Text) {
    if (C == '\'') {
      FlushRun();
      Result += QuoteEscape;
    } else {
      Run += C;
    }
  }
  FlushRun();
  return Result;
}

String gwQuotedFormatLiteral(const String& Text) {
  return gwQuotedRuns(Text, "\"'\"");
}

String gwCurrencyFormatString() {
  const Integer Decimals = FormatSettings.CurrencyDecimals;
  const String Number = ",0." + String(Decimals > 0 ? size_t(Decimals) : 0, '0');
  if (FormatSettings.CurrencyString.empty()) return Number;
  const String Symbol = gwQuotedFormatLiteral(FormatSettings.CurrencyString);
  switch (FormatSettings.CurrencyFormat) {
  case 0:
    return Symbol + Number;
  case 1:
    return Number + Symbol;
  case 2:
    return Symbol + ' ' + Number;
  default:
    return Number + ' ' + Symbol;
  }
}

TDateTime gwDatePart(TDateTime Value) {
  return std::trunc(Value);
}

TDateTime gwTimePart(TDateTime Value) {
  return Value - std::trunc(Value);
}

namespace {

Integer GFirstWeekdayOverride = gwFirstWeekdayNotSet;

} // namespace

Integer gwFirstWeekdayOverride() {
  return GFirstWeekdayOverride;
}

void gwSetFirstWeekdayOverride(Integer Value) {
  GFirstWeekdayOverride = Value;
}

Integer gwFirstWeekday() {
  if (GFirstWeekdayOverride >= 0 && GFirstWeekdayOverride <= 6) return GFirstWeekdayOverride;
  // The locale counts 0 = Monday .. 6 = Sunday.
  const Integer LocaleValue = LocaleInfo.FirstDayOfWeek;
  if (LocaleValue < 0 || LocaleValue > 6) return 1;
  return LocaleValue + 1 <= 6 ? LocaleValue + 1 : 0;
}

TDateTime gwWeekStartDate(TDateTime Value) {
  const Integer Weekday = DayOfWeek(Value) - 1;
  const Integer First = gwFirstWeekday();
  const TDateTime Day = gwDatePart(Value);
  return Weekday < First ? Day - 7 + (First - Weekday) : Day - (Weekday - First);
}

bool gwSameTextOrPrefix(const String& Text, const String& Pattern, bool PrefixAllowed) {
  return TgwTextMatch(Pattern, PrefixAllowed).Matches(Text);
}

TgwTextMatch::TgwTextMatch(const String& Pattern, bool PrefixAllowed)
    : FUpperPattern(AnsiUpperCase(Pattern)), FPatternEmpty(Pattern.empty()),
      FPrefixAllowed(PrefixAllowed) {}

bool TgwTextMatch::Matches(std::string_view Text) const {
  if (FPatternEmpty) return Text.empty();
  return AnsiUpperCaseBegins(Text, FUpperPattern, !FPrefixAllowed);
}

// --- TgwCustomDataBinding ---------------------------------------------------------------

TgwCustomDataBinding::TgwCustomDataBinding(TComponent* AOwner, TComponent* ADataComponent)
    : FOwner(AOwner), FDataComponent(ADataComponent) {}

TPersistent* TgwCustomDataBinding::GetOwner() const {
  return FOwner;
}

void TgwCustomDataBinding::SetHostControl(TComponent* Value) {
  if (FHostControl == Value) return;
  FHostControl = Value;
  HostControlChanged();
}

void TgwCustomDataBinding::SignalValueChange() {
  if (FOnValueChange) FOnValueChange();
}

void TgwCustomDataBinding::SignalStateChange() {
  if (FOnStateChange) FOnStateChange();
}

void TgwCustomDataBinding::ApplyReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  SignalStateChange();
}

void TgwCustomDataBinding::SignalWriteBack() {
  if (FOnWriteBack) FOnWriteBack();
}

bool TgwCustomDataBinding::PerformAction(TComponent*) {
  return false;
}

Variant TgwCustomDataBinding::ReadStoredValue(TgwEditValueSource, bool) const {
  return Null();
}

void TgwCustomDataBinding::WriteStoredValue(TgwEditValueSource, const Variant&) {}

bool TgwCustomDataBinding::RefreshActionState(TComponent*) {
  return false;
}

// --- TgwCollection ----------------------------------------------------------------------

void TgwCollection::Assign(TPersistent* Source) {
  auto* SourceCollection = dynamic_cast<TCollection*>(Source);
  if (!SourceCollection) {
    TPersistent::Assign(Source);
    return;
  }
  if (SourceCollection->Count() == 0 && Count() == 0) return;
  BeginUpdate();
  TryFinally(
      [&] {
        for (Integer I = 0; I < SourceCollection->Count(); ++I) {
          TCollectionItem* Target = I < Count() ? Items(I) : Add();
          Target->Assign(SourceCollection->Items(I));
        }
        while (Count() > SourceCollection->Count())
          Delete(Count() - 1);
      },
      [&] { EndUpdate(); });
}
