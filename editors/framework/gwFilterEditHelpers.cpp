#include "editors/framework/gwFilterEditHelpers.h"

#include <algorithm>
#include <array>
#include <memory>

#include "data/gwDataStorage.h"
#include "data/gwDataStrs.h"
#include "editors/framework/gwEditAlignment.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditStrs.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"

namespace {

struct TOperatorEntry {
  PResStringRec Caption;
  TgwFilterOperatorKind Kind;
};

// Code 0 has no caption; 9 and 10 are equal and not equal with a null value.
constexpr std::array<TOperatorEntry, gwFilterControlOperatorCount> OperatorTable{{
    {nullptr, fokEqual},
    {&sgwFilterOperatorEqualCaption, fokEqual},
    {&sgwFilterOperatorNotEqualCaption, fokNotEqual},
    {&sgwFilterOperatorLessCaption, fokLess},
    {&sgwFilterOperatorLessEqualCaption, fokLessEqual},
    {&sgwFilterOperatorGreaterCaption, fokGreater},
    {&sgwFilterOperatorGreaterEqualCaption, fokGreaterEqual},
    {&sgwFilterOperatorLike, fokLike},
    {&sgwFilterOperatorNotLike, fokNotLike},
    {&sgwFilterOperatorNullCaption, fokEqual},
    {&sgwFilterOperatorNotNullCaption, fokNotEqual},
    {&sgwFilterOperatorBetweenCaption, fokBetween},
    {&sgwFilterOperatorNotBetweenCaption, fokNotBetween},
    {&sgwFilterOperatorInListCaption, fokInList},
    {&sgwFilterOperatorNotInListCaption, fokNotInList},
    {&sgwFilterOperatorYesterdayCaption, fokYesterday},
    {&sgwFilterOperatorTodayCaption, fokToday},
    {&sgwFilterOperatorTomorrowCaption, fokTomorrow},
    {&sgwFilterOperatorLast7DaysCaption, fokLast7Days},
    {&sgwFilterOperatorLastWeekCaption, fokLastWeek},
    {&sgwFilterOperatorLast14DaysCaption, fokLast14Days},
    {&sgwFilterOperatorLastTwoWeeksCaption, fokLastTwoWeeks},
    {&sgwFilterOperatorLast30DaysCaption, fokLast30Days},
    {&sgwFilterOperatorLastMonthCaption, fokLastMonth},
    {&sgwFilterOperatorLastYearCaption, fokLastYear},
    {&sgwFilterOperatorInPastCaption, fokInPast},
    {&sgwFilterOperatorThisWeekCaption, fokThisWeek},
    {&sgwFilterOperatorThisMonthCaption, fokThisMonth},
    {&sgwFilterOperatorThisYearCaption, fokThisYear},
    {&sgwFilterOperatorNext7DaysCaption, fokNext7Days},
    {&sgwFilterOperatorNextWeekCaption, fokNextWeek},
    {&sgwFilterOperatorNext14DaysCaption, fokNext14Days},
    {&sgwFilterOperatorNextTwoWeeksCaption, fokNextTwoWeeks},
    {&sgwFilterOperatorNext30DaysCaption, fokNext30Days},
    {&sgwFilterOperatorNextMonthCaption, fokNextMonth},
    {&sgwFilterOperatorNextYearCaption, fokNextYear},
    {&sgwFilterOperatorInFutureCaption, fokInFuture},
}};

bool IsOperatorCode(Integer ACode) {
  return ACode >= 0 && ACode < gwFilterControlOperatorCount;
}

std::unique_ptr<TgwFilterEditsController>& FilterEditsRegistry() {
  static std::unique_ptr<TgwFilterEditsController> Instance;
  return Instance;
}

} // namespace

void gwFilterOperatorCaption(Integer ACode, String& AText) {
  AText.clear();
  if (IsOperatorCode(ACode) && OperatorTable[std::size_t(ACode)].Caption)
    gwLoadLocalizedString(OperatorTable[std::size_t(ACode)].Caption, AText);
}

TgwFilterOperatorKind gwFilterKindOfOperator(Integer ACode) {
  return IsOperatorCode(ACode) ? OperatorTable[std::size_t(ACode)].Kind : fokEqual;
}

void gwCollectComparisonOperators(bool ARangesAllowed, TgwFilterControlOperators& AOperators) {
  AOperators.Clear();
  for (Integer Code = fcopEqual; Code <= fcopNotBlank; ++Code)
    if (Code != fcopLike && Code != fcopNotLike) AOperators.Include(TgwFilterControlOperator(Code));
  if (ARangesAllowed)
    for (Integer Code = fcopBetween; Code <= fcopNotInList; ++Code)
      AOperators.Include(TgwFilterControlOperator(Code));
}

TgwFilterControlOperator gwFilterOperatorCodeFor(TgwFilterOperatorKind AKind, bool ABlankValue) {
  if (AKind == fokNull) return fcopBlank;
  if (AKind == fokNotNull) return fcopNotBlank;
  if (AKind > fokInFuture) return fcopNone;
  if (ABlankValue && AKind == fokEqual) return fcopBlank;
  if (ABlankValue && AKind == fokNotEqual) return fcopNotBlank;
  return TgwFilterControlOperator(AKind <= fokNotLike ? AKind + 1 : AKind + 3);
}

// --- TgwCustomFilterEditHelper ----------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomFilterEditHelper) {}

void TgwCustomFilterEditHelper::ClearPropertiesEvents(TgwCustomEditProperties* AProperties) const {
  if (!AProperties) return;
  AProperties->SetOnButtonClick(nullptr);
  AProperties->SetOnChange(nullptr);
  AProperties->SetOnEditValueChanged(nullptr);
  AProperties->SetOnValidate(nullptr);
}

void TgwCustomFilterEditHelper::AdjustValueEditProperties(TgwCustomEditProperties* AProperties,
                                                          TgwCustomEditProperties* AItemProperties,
                                                          bool AKeepButtons) const {
  gwInUpdateBatch(AProperties, [&] {
    if (AItemProperties) AProperties->Assign(AItemProperties);
    AProperties->Alignment()->SetHorz(taLeftJustify);
    AProperties->Alignment()->SetVert(taTopJustify);
    AProperties->SetBeepOnError(false);
    if (!AKeepButtons) AProperties->Buttons()->Clear();
    AProperties->SetReadOnly(false);
    AProperties->SetValidateOnEnter(true);
    if (!CanUseDefaultValuesProvider(AItemProperties)) AProperties->DropValuesProvider();
    ClearPropertiesEvents(AProperties);
  });
}

bool TgwCustomFilterEditHelper::CanUseDefaultValuesProvider(TgwCustomEditProperties*) const {
  return true;
}

void TgwCustomFilterEditHelper::CollectAllowedOperators(
    TgwCustomEditProperties*, TgwValueTypeClass AValueTypeClass, bool ARangesAllowed,
    TgwFilterControlOperators& AOperators) const {
  AOperators.Clear();
  const Integer Last = ARangesAllowed ? fcopNotInList : fcopNotBlank;
  for (Integer Code = fcopEqual; Code <= Last; ++Code)
    AOperators.Include(TgwFilterControlOperator(Code));
  if (!AValueTypeClass || !AValueTypeClass->HoldsText()) AOperators >> fcopLike >> fcopNotLike;
}

bool TgwCustomFilterEditHelper::IsValueAcceptable(TgwValueTypeClass AValueTypeClass,
                                                  Variant& AValue) const {
  return AValueTypeClass->AcceptsValue(AValue);
}

void TgwCustomFilterEditHelper::WriteFilterValue(TgwCustomEdit*, TgwCustomEditProperties*,
                                                 const Variant&) const {}

// --- TgwFilterEditsController ------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterEditsController) {}

void TgwFilterEditsController::RegisterPair(TClass APropertiesClass, TClass AHelperClass) {
  TgwRegisteredClassList::RegisterPair(APropertiesClass->ClassParent(), AHelperClass);
}

void TgwFilterEditsController::UnregisterPair(TClass APropertiesClass, TClass AHelperClass) {
  TgwRegisteredClassList::UnregisterPair(APropertiesClass->ClassParent(), AHelperClass);
}

void TgwFilterEditsController::RegisterPair(TClass APropertiesClass,
                                            TgwFilterEditHelperClass AHelper) {
  RegisterPair(APropertiesClass, AHelper->ClassType());
  FHelpers.push_back(AHelper);
}

void TgwFilterEditsController::UnregisterPair(TClass APropertiesClass,
                                              TgwFilterEditHelperClass AHelper) {
  UnregisterPair(APropertiesClass, AHelper->ClassType());
  if (const auto It = std::find(FHelpers.begin(), FHelpers.end(), AHelper); It != FHelpers.end())
    FHelpers.erase(It);
  if (PairCount() == 0 && FilterEditsRegistry().get() == this) FilterEditsRegistry().reset();
}

TgwFilterEditHelperClass
TgwFilterEditsController::HelperForPropertiesClass(TClass APropertiesClass) const {
  if (!APropertiesClass) return nullptr;
  const TClass Found = FindRegisteredFor(APropertiesClass->ClassParent());
  const auto It = std::find_if(FHelpers.begin(), FHelpers.end(),
                               [&](TgwFilterEditHelperClass H) { return H->ClassType() == Found; });
  return Found && It != FHelpers.end() ? *It : nullptr;
}

TgwFilterEditsController* gwFilterEditsControllerInstance() {
  if (!FilterEditsRegistry()) FilterEditsRegistry() = std::make_unique<TgwFilterEditsController>();
  return FilterEditsRegistry().get();
}

bool gwFilterEditsControllerExists() {
  return FilterEditsRegistry() != nullptr;
}

void gwRaiseFilterControlError(const String& AMessage) {
  throw EgwFilterControlError(AMessage);
}

void gwTakeFilterValue(TgwCustomEdit*, Variant& AValue, Integer ACode,
                       TgwValueTypeClass AValueTypeClass, TgwFilterEditHelperClass AHelperClass) {
  if (!AValueTypeClass) return;
  if (VarIsStr(AValue) && VarToStr(AValue).empty() && !AValueTypeClass->HoldsText())
    AValue = Null();
  if (VarIsNull(AValue) || ACode == fcopLike || ACode == fcopNotLike) return;
  const TgwFilterEditHelperClass Helper =
      AHelperClass ? AHelperClass : gwFilterEditHelper<TgwCustomFilterEditHelper>();
  Variant Checked = AValue;
  bool Accepted = false;
  try {
    Accepted = Helper->IsValueAcceptable(AValueTypeClass, Checked);
  } catch (const Exception&) {
    Accepted = false;
  }
  if (!Accepted) gwRaiseFilterControlError(gwLoadLocalizedString(&sgwFilterInvalidValue));
  AValue = Checked;
}
