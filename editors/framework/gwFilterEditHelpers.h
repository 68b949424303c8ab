#pragma once
// What the filter builder and the grids' filter popups share: the filter
// control's operator codes with their captions and condition kinds, the
// filter helper of each editor kind (which operators a value type allows,
// which editor edits the value, how its properties are prepared), the
// registry that finds a kind's helper, and the check of an entered value.

#include <vector>

#include "core/gwClasses.h"
#include "data/gwFilterOperators.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "platform/classes/Sets.h"
#include "platform/rtl/Variants.h"

class TgwValueType;
using TgwValueTypeClass = const TgwValueType*;

// The filter control's operators, numbered as conditions rows store them.
GW_ENUM(TgwFilterControlOperator, fcopNone, fcopEqual, fcopNotEqual, fcopLess, fcopLessEqual,
        fcopGreater, fcopGreaterEqual, fcopLike, fcopNotLike, fcopBlank, fcopNotBlank, fcopBetween,
        fcopNotBetween, fcopInList, fcopNotInList, fcopYesterday, fcopToday, fcopTomorrow,
        fcopLast7Days, fcopLastWeek, fcopLast14Days, fcopLastTwoWeeks, fcopLast30Days,
        fcopLastMonth, fcopLastYear, fcopInPast, fcopThisWeek, fcopThisMonth, fcopThisYear,
        fcopNext7Days, fcopNextWeek, fcopNext14Days, fcopNextTwoWeeks, fcopNext30Days,
        fcopNextMonth, fcopNextYear, fcopInFuture);
inline constexpr Integer gwFilterControlOperatorCount = 37;
using TgwFilterControlOperators = TSet<TgwFilterControlOperator>;

// The caption of a code; empty for 0 and any code above 36.
void gwFilterOperatorCaption(Integer ACode, String& AText);
// The condition kind of a code: "is blank" and "is not blank" are equal and
// not equal with a null value; codes outside 1..36 give equal.
TgwFilterOperatorKind gwFilterKindOfOperator(Integer ACode);
// The code of a condition kind: with ABlankValue, equal and not equal become
// "is blank" and "is not blank"; so do the null kinds. Kinds outside 0..35
// (a stored byte read from a file) give fcopNone.
TgwFilterControlOperator gwFilterOperatorCodeFor(TgwFilterOperatorKind AKind, bool ABlankValue);
// The operators of the number kinds: the six comparisons and the blanks,
// plus between, not between, in and not in when ranges and lists are allowed.
void gwCollectComparisonOperators(bool ARangesAllowed, TgwFilterControlOperators& AOperators);

// An editor kind's filter behaviour. Helpers keep no state: a helper class
// is named by its one instance (gwFilterEditHelper<T>()), and its
// operations are virtual members of that instance.
class TgwCustomFilterEditHelper : public TObject {
  GW_CLASS(TgwCustomFilterEditHelper, TObject)

public:
  // Clears OnButtonClick, OnChange, OnEditValueChanged and OnValidate.
  virtual void ClearPropertiesEvents(TgwCustomEditProperties* AProperties) const;
  virtual bool CanUseDefaultValuesProvider(TgwCustomEditProperties* AItemProperties) const;
  virtual bool CanKeepEditButtons() const { return false; }
  // Codes 1..10, with ARangesAllowed 1..14; like and not like only for a
  // value type that holds text.
  virtual void CollectAllowedOperators(TgwCustomEditProperties* AProperties,
                                       TgwValueTypeClass AValueTypeClass, bool ARangesAllowed,
                                       TgwFilterControlOperators& AOperators) const;
  // The value editor's properties take the item's, aligned left and top,
  // without beeps, buttons (unless kept), read-only state or events, and
  // validating on Enter; the provider goes unless it may be used.
  virtual void AdjustValueEditProperties(TgwCustomEditProperties* AProperties,
                                         TgwCustomEditProperties* AItemProperties,
                                         bool AKeepButtons) const;
  // The value type's own test, which may convert AValue in place.
  virtual bool IsValueAcceptable(TgwValueTypeClass AValueTypeClass, Variant& AValue) const;
  virtual void WriteFilterValue(TgwCustomEdit* AEdit, TgwCustomEditProperties* AProperties,
                                const Variant& AValue) const;
  // False: the filter builder draws the value through the editor's own view.
  virtual bool IsValueShownAsText() const { return false; }
};

using TgwFilterEditHelperClass = const TgwCustomFilterEditHelper*;

template <class THelper> TgwFilterEditHelperClass gwFilterEditHelper() {
  static const THelper Instance;
  return &Instance;
}

// Editor-properties classes to filter helpers. Every entry is keyed on the
// parent of the properties class it is given, so a helper registered for
// one kind answers for its siblings and their descendants too.
class TgwFilterEditsController : public TgwRegisteredClassList {
  GW_CLASS(TgwFilterEditsController, TgwRegisteredClassList)

public:
  // By class alone the pair is kept, but only a helper registered through
  // the overloads below has an instance to answer with.
  void RegisterPair(TClass APropertiesClass, TClass AHelperClass) override;
  void UnregisterPair(TClass APropertiesClass, TClass AHelperClass) override;
  void RegisterPair(TClass APropertiesClass, TgwFilterEditHelperClass AHelper);
  // The registry frees itself when this leaves it empty.
  void UnregisterPair(TClass APropertiesClass, TgwFilterEditHelperClass AHelper);
  // Nil when no ancestor of the class's parent is registered.
  TgwFilterEditHelperClass HelperForPropertiesClass(TClass APropertiesClass) const;

private:
  std::vector<TgwFilterEditHelperClass> FHelpers;
};

// The one registry, made on first use.
TgwFilterEditsController* gwFilterEditsControllerInstance();
// Whether the registry exists now (it does not after its last pair went).
bool gwFilterEditsControllerExists();

[[noreturn]] void gwRaiseFilterControlError(const String& AMessage);

// Checks AValue entered for the operator ACode: an empty string becomes
// Null for a value type that does not hold text, and a value other than
// Null must pass the helper's test unless the operator is like or not like.
// A refused value raises EgwFilterControlError "Invalid value" and stays as
// typed; an accepted one may come back converted. Without a value type
// nothing is checked; without a helper the base helper checks.
void gwTakeFilterValue(TgwCustomEdit* AEdit, Variant& AValue, Integer ACode,
                       TgwValueTypeClass AValueTypeClass, TgwFilterEditHelperClass AHelperClass);
