#include "data/gwFilterValueList.h"

#include "data/gwFilter.h"
#include "data/gwVariants.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"

GW_DEFINE_CLASS(TgwFilterValueList) {}

Integer TgwFilterValueList::CompareEntry(Integer Index, const Variant& Value,
                                         const String& DisplayText) {
  const TgwFilterValueItem& Entry = EntryAt(Index);
  if (FSortByDisplayText) {
    const bool Fold = FCriteria->Options().Contains(fcoCaseInsensitive);
    const Integer Result =
        Fold ? AnsiCompareStr(AnsiUpperCase(Entry.DisplayText), AnsiUpperCase(DisplayText))
             : AnsiCompareStr(Entry.DisplayText, DisplayText);
    if (Result != 0) return Result;
  }
  return gwCompareVariants(FCriteria->PrepareCompareValue(Entry.Value),
                           FCriteria->PrepareCompareValue(Value));
}

void TgwFilterValueList::Insert(Integer Index, Byte Kind, const Variant& Value,
                                const String& DisplayText) {
  FEntries.insert(FEntries.begin() + Index, TgwFilterValueItem{Kind, Value, DisplayText});
}

void TgwFilterValueList::AddEntry(Byte Kind, const Variant& Value, const String& DisplayText,
                                  bool Append) {
  if (Kind == fviMru) {
    Integer Separator = IndexOfSeparator();
    if (Separator < 0) {
      Insert(0, fviMruSeparator, Null(), String());
      Separator = 0;
    }
    Insert(Separator, Kind, Value, DisplayText);
    return;
  }
  if (Kind != fviValue) {
    Insert(IndexOfFirstValueEntry(), Kind, Value, DisplayText);
    return;
  }
  if (Append) {
    Insert(EntryCount(), Kind, Value, DisplayText);
    return;
  }
  if (MaxEntryCount() > 0 && EntryCount() >= MaxEntryCount()) return;
  Integer Index = 0;
  if (LocateEntry(Value, DisplayText, Index)) return;
  Insert(Index, Kind, Value, DisplayText);
}

bool TgwFilterValueList::LocateEntry(const Variant& Value, const String& DisplayText,
                                     Integer& Index) {
  for (Integer I = 0; I < EntryCount() && FEntries[size_t(I)].Kind == fviMru; ++I)
    if (CompareEntry(I, Value, DisplayText) == 0) {
      Index = I;
      return true;
    }
  Integer Lo = IndexOfFirstValueEntry();
  Integer Hi = EntryCount() - 1;
  bool Found = false;
  while (Hi >= Lo) {
    const Integer Mid = (Lo + Hi) / 2;
    const Integer C = CompareEntry(Mid, Value, DisplayText);
    if (C < 0) {
      Lo = Mid + 1;
    } else {
      Hi = Mid - 1;
      if (C == 0) {
        Found = true;
        Lo = Mid;
      }
    }
  }
  Index = Lo;
  return Found;
}

Integer TgwFilterValueList::IndexOfCriteriaItem(TgwFilterCriteriaItem* Condition) {
  if (!Condition) return IndexOfKind(fviAll);
  const Byte Kind = Condition->ConditionKind();
  if ((Kind == fokEqual || Kind == fokNotEqual) && Condition->IsBlankValue(Condition->Value()))
    return IndexOfKind(Kind == fokEqual ? fviBlanks : fviNonBlanks);
  Integer Index = 0;
  if (Kind == fokEqual && LocateEntry(Condition->Value(), Condition->ValueCaption(), Index))
    return Index;
  return IndexOfKind(fviCustom);
}

Integer TgwFilterValueList::IndexOfKind(Byte Kind) const {
  for (Integer I = 0; I < EntryCount(); ++I)
    if (FEntries[size_t(I)].Kind == Kind) return I;
  return -1;
}

Integer TgwFilterValueList::IndexOfKindValue(Byte Kind, const Variant& Value) const {
  for (Integer I = 0; I < EntryCount(); ++I) {
    const TgwFilterValueItem& Entry = FEntries[size_t(I)];
    if (Entry.Kind == Kind && (VarIsNull(Value) || gwVariantsEqual(Entry.Value, Value))) return I;
  }
  return -1;
}

Integer TgwFilterValueList::IndexOfValue(const Variant& Value) {
  Integer Index = 0;
  return LocateEntry(Value, VarToStr(Value), Index) ? Index : -1;
}

Integer TgwFilterValueList::IndexOfSeparator() const {
  for (Integer I = 0; I < EntryCount(); ++I) {
    if (FEntries[size_t(I)].Kind == fviMruSeparator) return I;
    if (FEntries[size_t(I)].Kind != fviMru) return -1;
  }
  return -1;
}

Integer TgwFilterValueList::IndexOfFirstValueEntry() const {
  for (Integer I = 0; I < EntryCount(); ++I)
    if (FEntries[size_t(I)].Kind == fviValue) return I;
  return EntryCount();
}

void TgwFilterValueList::DeleteEntry(Integer Index) {
  if (Index < 0 || Index >= EntryCount()) throw EListError(&SListIndexError, {Index});
  FEntries.erase(FEntries.begin() + Index);
}

const TgwFilterValueItem& TgwFilterValueList::EntryAt(Integer Index) const {
  if (Index < 0 || Index >= EntryCount()) throw EListError(&SListIndexError, {Index});
  return FEntries[size_t(Index)];
}

Integer TgwFilterValueList::MaxEntryCount() const {
  return FCriteria->MaxValueListCount();
}
