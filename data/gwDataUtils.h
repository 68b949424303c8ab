#pragma once
// Small services the data side shares: the locale's currency format as a
// number format, week starts, a text-or-prefix test, a binary search, a flag
// guard, the base of a control's binding to data and a collection that
// assigns item by item.

#include <string_view>

#include "data/gwDataTypes.h"
#include "platform/classes/Collections.h"
#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/WeakLinks.h"
#include "platform/rtl/Types.h"

class TComponent;
class Variant;

// Binary search of Count sorted items, CompareAt(I) comparing item I with
// the one sought: true and its index when found, else false and the index
// it would be inserted at.
template <class C> bool gwBinarySearch(Integer Count, C&& CompareAt, Integer& Index) {
  Integer Low = 0;
  Integer High = Count - 1;
  while (Low <= High) {
    const Integer Middle = Low + (High - Low) / 2;
    const Integer Order = CompareAt(Middle);
    if (Order == 0) {
      Index = Middle;
      return true;
    }
    if (Order < 0)
      Low = Middle + 1;
    else
      High = Middle - 1;
  }
  Index = Low;
  return false;
}

// Raises a guard flag of Owner for a scope and puts back what it was, unless
// Owner ended meanwhile (a handler called inside may free it). Started while
// Owner is already ending, it puts the flag back all the same.
class TgwFlagGuard {
public:
  TgwFlagGuard(TObject* Owner, bool& Flag)
      : FOwner(Owner), FOwnerEnding(!FOwner), FFlag(Flag), FOld(Flag) {
    FFlag = true;
  }
  ~TgwFlagGuard() {
    if (FOwnerEnding || FOwner) FFlag = FOld;
  }
  TgwFlagGuard(const TgwFlagGuard&) = delete;
  TgwFlagGuard& operator=(const TgwFlagGuard&) = delete;

private:
  TWeakRef<TObject> FOwner;
  bool FOwnerEnding;
  bool& FFlag;
  bool FOld;
};

// Runs without an apostrophe in '...', each apostrophe as QuoteEscape: the
// literal form both the number formats and the regular expressions read.
String gwQuotedRuns(const String& Text, const String& QuoteEscape);
// Text that FormatFloat (and FormatDateTime) copy as it is: runs without an
// apostrophe in '...', apostrophes in "...". Common currency symbols come out
// as before ($ stays '$'), and none of 0 # E ; , . " ' is read as a format
// character.
String gwQuotedFormatLiteral(const String& Text);
// ",0." and the locale's currency decimals as zeros, then the quoted currency
// string placed by the locale's positive currency format.
String gwCurrencyFormatString();

TDateTime gwDatePart(TDateTime Value); // whole days, truncated toward zero
TDateTime gwTimePart(TDateTime Value); // the fraction
// The first day of the week: 0 Sunday .. 6 Saturday; the library's override
// when it is set (0 .. 6), else the locale's.
Integer gwFirstWeekday();
// 10 (the start value) means "not set": the locale decides.
inline constexpr Integer gwFirstWeekdayNotSet = 10;
Integer gwFirstWeekdayOverride();
void gwSetFirstWeekdayOverride(Integer Value);
// The first day (by gwFirstWeekday) of the week that holds Value.
TDateTime gwWeekStartDate(TDateTime Value);
// Locale upper-case equality, or with PrefixAllowed: Text begins with
// Pattern. An empty pattern matches only an empty text.
bool gwSameTextOrPrefix(const String& Text, const String& Pattern, bool PrefixAllowed);

// gwSameTextOrPrefix against many texts: the pattern is upper-cased once, and
// of each text only as much as the pattern covers.
class TgwTextMatch {
public:
  TgwTextMatch(const String& Pattern, bool PrefixAllowed);
  bool Matches(std::string_view Text) const;

private:
  String FUpperPattern;
  bool FPatternEmpty;
  bool FPrefixAllowed;
};

using TgwDataBindingNotify = TEvent<void()>;

// A control's binding to its data; the editors' binding extends it.
class TgwCustomDataBinding : public TPersistent {
  GW_CLASS(TgwCustomDataBinding, TPersistent)

public:
  using TCreateArgs = std::tuple<TComponent*, TComponent*>;

  TgwCustomDataBinding(TComponent* AOwner, TComponent* ADataComponent);

  TPersistent* GetOwner() const override;
  TComponent* Owner() const { return FOwner; }
  TComponent* DataComponent() const { return FDataComponent; }
  TComponent* HostControl() const { return FHostControl; }
  void SetHostControl(TComponent* Value);

  // The host control's hooks (not published).
  GW_EVENT_PROPERTY(TgwDataBindingNotify, OnValueChange)
  GW_EVENT_PROPERTY(TgwDataBindingNotify, OnStateChange)
  GW_EVENT_PROPERTY(TgwDataBindingNotify, OnWriteBack)

  virtual void SignalValueChange();
  virtual void SignalStateChange();
  virtual bool IsModified() const { return false; }
  virtual bool QueryReadOnly() const { return FReadOnly; }
  virtual void ApplyReadOnly(bool Value);
  virtual void SignalWriteBack();
  virtual bool CanEdit() const { return !QueryReadOnly(); }
  // The host forwards actions; nothing is handled here.
  virtual bool PerformAction(TComponent* Action);
  virtual Variant ReadStoredValue(TgwEditValueSource Source, bool Focused) const;
  virtual bool IsControlReadOnly() const { return QueryReadOnly(); }
  virtual bool HasDataToShow() const { return true; }
  virtual bool IsStorageBinding() const { return false; }
  virtual void RevertValue() {}
  virtual bool TryBeginEdit() { return CanEdit(); }
  virtual void WriteStoredValue(TgwEditValueSource Source, const Variant& Value);
  virtual bool RefreshActionState(TComponent* Action);
  virtual void CommitOnExit() {}

protected:
  virtual void HostControlChanged() {}

private:
  TComponent* FOwner;
  TComponent* FDataComponent;
  TComponent* FHostControl = nullptr;
  bool FReadOnly = false;
  TgwDataBindingNotify FOnValueChange, FOnStateChange, FOnWriteBack;
};

// Assignment reuses the items already there: item i is assigned from source
// item i, missing items are added, surplus ones deleted from the end.
class TgwCollection : public TCollection {
  GW_CLASS(TgwCollection, TCollection)

public:
  using TCollection::TCollection;
  void Assign(TPersistent* Source) override;
};
