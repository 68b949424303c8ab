#include "data/gwDataSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "data/gwDataController.h"
#include "data/gwDataControllerInfo.h"
#include "data/gwDataField.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataUtils.h"
#include "data/gwExactSum.h"
#include "data/gwStoredSort.h"
#include "data/gwVariants.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"

namespace {

// Group entries then footer entries, each in the order sum, min, max, count,
// average; the columns are the currency, date and other-number blocks.
const char* const DefaultFormats[10][3] = {
    {"SUM=%s;SUM=-%s", "SUM=", "SUM=0.00;SUM=-0.00"},
    {"MIN=%s;MIN=-%s", "MIN=", "MIN=0.00;MIN=-0.00"},
    {"MAX=%s;MAX=-%s", "MAX=", "MAX=0.00;MAX=-0.00"},
    {"COUNT=0", "COUNT=0", "COUNT=0"},
    {"AVG=%s;AVG=-%s", "AVG=", "AVG=0.00;AVG=-0.00"},
    {"%s;-%s", "", "0.00;-0.00"},
    {"MIN=%s;MIN=-%s", "MIN=", "MIN=0.00;MIN=-0.00"},
    {"MAX=%s;MAX=-%s", "MAX=", "MAX=0.00;MAX=-0.00"},
    {"0", "0", "0"},
    {"AVG=%s;AVG=-%s", "AVG=", "AVG=0.00;AVG=-0.00"},
};

bool IsDateValue(const Variant& Value) {
  return VarType(Value) == varDate;
}

} // namespace

// --- Native summary states ---------------------------------------------------------------
// Items over integer and float fields are computed from the stored values in
// native numbers (see "Native summaries" below).

struct TgwNativeValue {
  bool Null = true;
  Int64 I = 0;
  Double D = 0;
};

// How one item is computed: natively (Native) or through the variant path.
struct TgwNativeSummaryItem {
  TgwDataSummaryItem* Item = nullptr;
  TgwCustomDataField* Field = nullptr;
  TgwValueDef* Def = nullptr;
  TgwValueTypeClass Type = nullptr; // of Def when the item was made
  TgwSummaryKind Kind = skNone;
  bool Native = false;
  bool Float = false;
  bool operator==(const TgwNativeSummaryItem&) const = default;
};

// One item over a range of records.
struct TgwNativeSummary {
  Integer Values = 0; // records with a value
  Integer Nulls = 0;  // records without one
  Integer NaNs = 0;
  Int64 IntegerSum = 0;
  TgwExactSum FloatSum;
  bool HasExtreme = false;
  TgwNativeValue Extreme;
};

// The native states of the last calculation, and the value changes noted
// since.
// A stored value of Field written in Record, as the states count it.
struct TgwNotedChange {
  Integer Record;
  TgwCustomDataField* Field;
  TgwNativeValue Old, New;
};

struct TgwSummaryStates {
  bool FooterValid = false;
  std::vector<TgwNativeSummaryItem> FooterItems;
  std::vector<TgwNativeSummary> Footer;
  bool GroupsValid = false;
  Cardinal GroupsGeneration = 0;
  std::vector<std::vector<TgwNativeSummaryItem>> LevelItems;
  // The settings counts the native items were made at.
  Cardinal FooterItemsGeneration = 0;
  Cardinal LevelItemsGeneration = 0;
  bool HandlersSeen = false;      // a collection had OnSummary when they were made
  TgwNativeSummaryItem LoneItem;  // reads the value of a lone write
  std::vector<size_t> GroupStart; // per group index: its first state in Groups
  std::vector<TgwNativeSummary> Groups;

  using TChange = TgwNotedChange;
  std::vector<TChange> Changes;
  std::vector<Integer> TouchedGroups; // kept for its room
  TChange Noting{};
  bool NotingValid = false;
  bool Overflow = false;
  const TgwCustomDataField* LastNoted = nullptr;

  void Forget() {
    FooterValid = GroupsValid = false;
    Changes.clear();
    NotingValid = Overflow = false;
    LastNoted = nullptr;
  }
};

// --- Items -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDataSummaryItem) {
  using T = TgwDataSummaryItem;
  Class.Property("Format", &T::Format, &T::SetFormat);
  Class.Property("Kind", &T::Kind, &T::SetKind).Default(skNone);
  Class.Property("Position", &T::Position, &T::SetPosition).Stored(&T::StoresPosition);
  Class.Property("OnGetText", &T::OnGetText, &T::SetOnGetText);
}

TgwDataSummaryItem::TgwDataSummaryItem(TCollection* Collection) : TCollectionItem(Collection) {}

TgwDataSummaryItem::~TgwDataSummaryItem() {
  if (FSorted && Items() && !DataController()->Destroying()) {
    FSorted = false;
    DataController()->MarkSortingBySummaryChanged();
  }
}

void TgwDataSummaryItem::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwDataSummaryItem*>(Source);
  if (!Other) {
    TCollectionItem::Assign(Source);
    return;
  }
  Items()->BeginUpdate();
  TryFinally(
      [&] {
        TObject* Item = Other->GetLinkedItem();
        FField = Item ? DataController()->Fields()->FindFieldOfItem(
                            DataController()->FindSameItem(Item, Other->DataController()))
                      : nullptr;
        FFormat = Other->FFormat;
        FKind = Other->FKind;
        FPosition = Other->FPosition;
        FSorted = Other->FSorted;
        FOnGetText = Other->FOnGetText;
        Changed(true);
      },
      [&] { Items()->EndUpdate(); });
}

TgwDataSummaryItems* TgwDataSummaryItem::Items() const {
  return static_cast<TgwDataSummaryItems*>(Collection());
}

TgwCustomDataController* TgwDataSummaryItem::DataController() const {
  return Items()->Summary()->DataController();
}

bool TgwDataSummaryItem::IsCurrencyType(TVarType AType) const {
  return gwIsMoneyVariantType(AType);
}

bool TgwDataSummaryItem::ForgetField(TgwCustomDataField* Field) {
  if (FField != Field) return false;
  FField = nullptr;
  return true;
}

bool TgwDataSummaryItem::CanCalculate() const {
  return GetSourceField() || (FKind == skCount && Position() == spGroup);
}

bool TgwDataSummaryItem::StoresPosition() const {
  return Items() && Items()->StoresPositionOf(this);
}

TObject* TgwDataSummaryItem::GetLinkedItem() const {
  return FField ? FField->Item() : nullptr;
}

void TgwDataSummaryItem::SetLinkedItem(TObject* Item) {
  if (GetLinkedItem() == Item && (Item || !FField)) return;
  FField = Item ? DataController()->Fields()->FindFieldOfItem(Item) : nullptr;
  Changed(true);
}

void TgwDataSummaryItem::SetFormat(const String& Value) {
  if (FFormat == Value) return;
  FFormat = Value;
  Changed(false);
}

void TgwDataSummaryItem::SetKind(TgwSummaryKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  Changed(true);
}

TgwSummaryPosition TgwDataSummaryItem::Position() const {
  return Items() ? Items()->PositionOf(this) : FPosition;
}

void TgwDataSummaryItem::SetPosition(TgwSummaryPosition Value) {
  if (FPosition == Value) return;
  FPosition = Value;
  Changed(true);
}

void TgwDataSummaryItem::SetSorted(bool Value) {
  if (FSorted == Value || DataController()->GetSortingBySummaryItemIndex() != -1) return;
  Items()->BeginUpdate();
  TryFinally(
      [&] {
        Items()->PrepareSortedChange(this, Value);
        FSorted = Value;
      },
      [&] { Items()->EndUpdate(); });
  DataController()->MarkSortingBySummaryChanged();
}

void TgwDataSummaryItem::FormatValue(const Variant& Value, bool AIsFooter, String& Text) {
  if (VarIsNull(Value) || VarIsEmpty(Value)) {
    Text.clear();
  } else if (FKind == skNone) {
    Text = VarToStr(Value);
  } else {
    const bool IsDate = IsDateValue(Value);
    String Fmt = FFormat;
    if (Fmt.empty())
      Fmt = Items()->GetDefaultFormat(IsCurrencyType(VarType(Value)) ? 1 : (IsDate ? 2 : 0), FKind,
                                      AIsFooter);
    if (FKind == skCount ||
        (!IsDate && gwIsNumberVariant(Value) && !VarIsType(Value, varBoolean))) {
      Text = FormatFloat(Fmt, Value.AsDouble());
    } else if (IsDate) {
      const TDateTime D = Value.AsDateTime();
      const Double Days = Double(D);
      const bool HasTime = Days != Double(Int64(Days));
      if (Int64(Days) == 0 && HasTime)
        Text = Fmt + TimeToStr(D);
      else if (HasTime)
        Text = Fmt + DateTimeToStr(D);
      else
        Text = Fmt + DateToStr(D);
    } else {
      // A minimum or maximum over texts or Booleans: no number to format.
      Text = VarToStr(Value);
    }
  }
  if (FOnGetText.Assigned()) FOnGetText(this, Value, AIsFooter, Text);
}

// --- Collections -----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDataSummaryItems) {
  Class.Property("OnSummary", &TgwDataSummaryItems::OnSummary, &TgwDataSummaryItems::SetOnSummary);
}

TgwDataSummaryItems::TgwDataSummaryItems(TgwDataSummary* ASummary, TCollectionItemClass ItemClass,
                                         TPersistent* AOwner)
    : TgwCollection(ItemClass), FSummary(ASummary), FOwner(AOwner) {}

TPersistent* TgwDataSummaryItems::GetOwner() const {
  return FOwner ? FOwner : FSummary;
}

void TgwDataSummaryItems::Update(TCollectionItem* Item) {
  // Only a format change redraws; every other change recalculates.
  FSummary->NotifyChanged(Item != nullptr);
}

void TgwDataSummaryItems::BeginUpdate() {
  FSummary->SettingsUpdateBegins();
  TgwCollection::BeginUpdate();
}

void TgwDataSummaryItems::EndUpdate() {
  TgwCollection::EndUpdate();
  FSummary->SettingsUpdateEnds();
}

void TgwDataSummaryItems::SetOnSummary(const TgwSummaryEvent& Value) {
  FOnSummary = Value;
  FSummary->NoteSettingsChanged();
}

void TgwDataSummaryItems::CopyEvents(const TgwDataSummaryItems* Source) {
  SetOnSummary(Source->FOnSummary);
}

String TgwDataSummaryItems::GetDefaultFormat(Integer ValueClass, TgwSummaryKind Kind,
                                             bool AIsFooter) const {
  if (Kind == skNone) return String();
  const Integer Entry = (AIsFooter ? 5 : 0) + Integer(Kind) - 1;
  const String Format = DefaultFormats[Entry][ValueClass == 1 ? 0 : (ValueClass == 2 ? 1 : 2)];
  if (ValueClass != 1) return Format;
  const String Pattern = gwCurrencyFormatString();
  String Result;
  for (size_t I = 0; I < Format.size(); ++I) {
    if (Format[I] == '%' && I + 1 < Format.size() && Format[I + 1] == 's') {
      Result += Pattern;
      ++I;
    } else {
      Result += Format[I];
    }
  }
  return Result;
}

void TgwDataSummaryItems::BuildGroupRowText(const Variant&, String& Text) {
  Text.clear();
}

TgwDataSummaryItem* TgwDataSummaryItems::FindItemFor(Integer ItemIndex, TgwSummaryPosition Position,
                                                     bool MatchKind, TgwSummaryKind Kind) const {
  for (Integer I = 0; I < Count(); ++I) {
    TgwDataSummaryItem* Item = ItemAt(I);
    if (Item->Field() && Item->Field()->FieldIndex() == ItemIndex && Item->Position() == Position &&
        (!MatchKind || Item->Kind() == Kind))
      return Item;
  }
  return nullptr;
}

TgwDataSummaryItem* TgwDataSummaryItems::AppendItem() {
  return static_cast<TgwDataSummaryItem*>(Add());
}

TgwDataSummaryItem* TgwDataSummaryItems::AddItem(TObject* Item, TgwSummaryPosition Position,
                                                 TgwSummaryKind Kind, const String& Format) {
  BeginUpdate();
  TgwDataSummaryItem* Result;
  TryFinally(
      [&] {
        Result = AppendItem();
        Result->SetLinkedItem(Item);
        Result->SetPosition(Position);
        Result->SetKind(Kind);
        Result->SetFormat(Format);
      },
      [&] { EndUpdate(); });
  return Result;
}

TgwDataSummaryItem* TgwDataSummaryItems::ItemAt(Integer Index) const {
  return static_cast<TgwDataSummaryItem*>(Items(Index));
}

Integer TgwDataSummaryItems::IndexOfField(const TgwCustomDataField* Field) const {
  for (Integer I = 0; I < Count(); ++I)
    if (ItemAt(I)->Field() == Field) return I;
  return -1;
}

TgwDataSummaryItem* TgwDataSummaryItems::SortingSummaryItem() const {
  if (const TgwCustomDataField* Field = FSummary->DataController()->SortingBySummaryField()) {
    for (Integer I = 0; I < Count(); ++I)
      if (ItemAt(I)->Field() == Field) return ItemAt(I);
    return nullptr;
  }
  for (Integer I = 0; I < Count(); ++I)
    if (ItemAt(I)->Sorted()) return ItemAt(I);
  return nullptr;
}

GW_DEFINE_CLASS(TgwDataFooterSummaryItems) {}
GW_DEFINE_CLASS(TgwDataGroupSummaryItems) {
  using T = TgwDataGroupSummaryItems;
  Class.Property("BeginText", &T::BeginText, &T::SetBeginText).Default("(");
  Class.Property("EndText", &T::EndText, &T::SetEndText).Default(")");
  Class.Property("Separator", &T::Separator, &T::SetSeparator).Default(",");
}

void TgwDataGroupSummaryItems::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwDataGroupSummaryItems*>(Source); Other && Other != this) {
    FBeginText = Other->FBeginText;
    FEndText = Other->FEndText;
    FSeparator = Other->FSeparator;
  }
  TgwDataSummaryItems::Assign(Source);
}

void TgwDataGroupSummaryItems::SetText(String& Text, const String& Value) {
  if (Text == Value) return;
  Text = Value;
  Summary()->NotifyChanged(true);
}

void TgwDataGroupSummaryItems::SetBeginText(const String& Value) {
  SetText(FBeginText, Value);
}

void TgwDataGroupSummaryItems::SetEndText(const String& Value) {
  SetText(FEndText, Value);
}

void TgwDataGroupSummaryItems::SetSeparator(const String& Value) {
  SetText(FSeparator, Value);
}

void TgwDataGroupSummaryItems::PrepareSortedChange(TgwDataSummaryItem* Item, bool Value) {
  if (!Value) return;
  if (TgwDataSummaryItem* Current = SortingSummaryItem(); Current && Current != Item)
    Current->SetSorted(false);
}

void TgwDataGroupSummaryItems::BuildGroupRowText(const Variant& Values, String& Text) {
  Text.clear();
  for (Integer I = 0; I < Count(); ++I) {
    TgwDataSummaryItem* Item = ItemAt(I);
    if (Item->Position() != spGroup) continue;
    String Part;
    const Variant Value =
        VarIsArray(Values) && I <= VarArrayHighBound(Values, 1) ? VarArrayGet(Values, I) : Null();
    Item->FormatValue(Value, false, Part);
    if (!Text.empty()) Text += FSeparator + " ";
    Text += Part;
  }
  if (!Text.empty()) Text = FBeginText + Text + FEndText;
}

// --- Summary ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDataSummary) {
  using T = TgwDataSummary;
  Class.Property("DefaultGroupSummaryItems", &T::DefaultGroupSummaryItems,
                 &T::SetDefaultGroupSummaryItems);
  Class.Property("FooterSummaryItems", &T::FooterSummaryItems, &T::SetFooterSummaryItems);
  Class.Property("SummaryGroups", &T::SummaryGroups, &T::SetSummaryGroups);
  Class.Property("Options", &T::Options, &T::SetOptions).Default(TgwSummaryOptions());
  Class.Property("OnAfterSummary", &T::OnAfterSummary, &T::SetOnAfterSummary);
}

TgwDataSummary::TgwDataSummary(TgwCustomDataController* AController)
    : FController(AController), FDefaultGroupItems(std::make_unique<TgwDataGroupSummaryItems>(
                                    this, AController->GetSummaryItemClass())),
      FFooterItems(
          std::make_unique<TgwDataFooterSummaryItems>(this, AController->GetSummaryItemClass())),
      FSummaryGroups(std::make_unique<TgwDataSummaryGroups>(this)),
      FStates(std::make_unique<TgwSummaryStates>()) {}

TgwDataSummary::~TgwDataSummary() {
  FDestroying = true;
}

TPersistent* TgwDataSummary::GetOwner() const {
  return FController;
}

void TgwDataSummary::SetDefaultGroupSummaryItems(TgwDataSummaryItems* Value) {
  FDefaultGroupItems->Assign(Value);
}

void TgwDataSummary::SetFooterSummaryItems(TgwDataSummaryItems* Value) {
  FFooterItems->Assign(Value);
}

void TgwDataSummary::SetSummaryGroups(TgwDataSummaryGroups* Value) {
  FSummaryGroups->Assign(Value);
}

TgwDataSummaryItems* TgwDataSummary::MatchingItemsOf(const TgwDataSummary* Other,
                                                     const TgwDataSummaryItems* Items) const {
  if (Items == FFooterItems.get()) return Other->FooterSummaryItems();
  if (Items == FDefaultGroupItems.get()) return Other->DefaultGroupSummaryItems();
  for (Integer G = 0; G < FSummaryGroups->Count(); ++G)
    if (FSummaryGroups->GroupAt(G)->SummaryItems() == Items)
      return G < Other->SummaryGroups()->Count()
                 ? Other->SummaryGroups()->GroupAt(G)->SummaryItems()
                 : nullptr;
  return nullptr;
}

void TgwDataSummary::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwDataSummary*>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  LockUpdates();
  TryFinally(
      [&] {
        FDefaultGroupItems->Assign(Other->FDefaultGroupItems.get());
        FFooterItems->Assign(Other->FFooterItems.get());
        FSummaryGroups->Assign(Other->FSummaryGroups.get());
        FOptions = Other->FOptions;
        CopyEventsFrom(Other);
      },
      [&] { UnlockUpdates(); });
}

void TgwDataSummary::NotifyChanged(bool RedrawOnly) {
  NoteSettingsChanged();
  if (FInAfterSummary || FLockCount > 0 || FDestroying) return;
  FController->HandleSummaryChange(RedrawOnly);
}

void TgwDataSummary::SettingsUpdateBegins() {
  ++FSettingsUpdates;
  NoteSettingsChanged();
}

void TgwDataSummary::SettingsUpdateEnds() {
  --FSettingsUpdates;
  NoteSettingsChanged();
}

void TgwDataSummary::LockUpdates() {
  FController->LockChanges();
  ++FLockCount;
}

void TgwDataSummary::UnlockUpdates() {
  --FLockCount;
  NotifyChanged(false);
  FController->UnlockChanges();
}

void TgwDataSummary::SetOptions(TgwSummaryOptions Value) {
  // The two selection options exclude each other: the one already set goes.
  const TgwSummaryOptions Both{soSelectedRecords, soMultipleSelectedRecords};
  if (Both <= Value)
    Value.Exclude(FOptions.Contains(soMultipleSelectedRecords) ? soMultipleSelectedRecords
                                                               : soSelectedRecords);
  if (FOptions == Value) return;
  FOptions = Value;
  NotifyChanged(false);
}

bool TgwDataSummary::CountsSelectionOnly() const {
  return FOptions.Contains(soSelectedRecords) ||
         (FOptions.Contains(soMultipleSelectedRecords) && FController->GetSelectedCount() > 1);
}

void TgwDataSummary::FireAfterSummary() {
  if (!FOnAfterSummary.Assigned()) return;
  if (FController->IsOwnerLoading()) {
    FAfterSummaryPending = true;
    return;
  }
  FAfterSummaryPending = false;
  if (FController->IsGridModeStructureChanged()) return;
  FInAfterSummary = true;
  TryFinally([&] { FOnAfterSummary(this); }, [&] { FInAfterSummary = false; });
}

namespace {

// Dates add up as plain numbers of days: a sum of present-day dates passes the
// last valid day after about seventy records, and only the average, which
// falls back among them, is a date again.
Variant AddToSum(const Variant& Sum, const Variant& V) {
  if (VarType(Sum) != varDate && VarType(V) != varDate) return Sum + V;
  return Variant::FromDate(TDateTime(Sum.AsDouble() + V.AsDouble()));
}

bool IsValidDay(Double Days) {
  return Days >= MinDateTime && Days < std::floor(MaxDateTime) + 1;
}

} // namespace

void TgwDataSummary::AccumulateRecord(TgwDataSummaryItem* Item, Integer RecordIndex, Variant& Value,
                                      Integer& Count) {
  if (!Item->CanCalculate()) return;
  TgwCustomDataField* Field = Item->GetSourceField();
  Variant V = Field ? FController->ReadFieldValue(RecordIndex, Field) : Null();
  bool Done = false;
  if (Item->Items()->OnSummary().Assigned()) {
    TgwSummaryEventOutArguments Out{V, Value, Count, false};
    Item->Items()->OnSummary()(Item->Items(), {RecordIndex, Item}, Out);
    Value = Out.SummaryValue;
    Count = Out.CountValue;
    V = Out.Value;
    Done = Out.Done;
  }
  const TgwSummaryKind Kind = Item->Kind();
  if (Done || Kind == skNone || (FOptions.Contains(soNullIgnore) && VarIsNull(V))) return;
  if (VarIsEmpty(Value)) {
    if (Kind != skCount && !((Kind == skMin || Kind == skMax) && VarIsNull(V))) {
      Value = V;
      if (VarIsNull(Value) && (Kind == skSum || Kind == skAverage)) Value = Integer(0);
    }
  } else if (!VarIsNull(V) && !VarIsNull(Value)) {
    switch (Kind) {
    case skSum:
    case skAverage:
      Value = AddToSum(Value, V);
      break;
    case skMin:
      if (gwCompareVariants(V, Value) < 0) Value = V;
      break;
    case skMax:
      if (gwCompareVariants(V, Value) > 0) Value = V;
      break;
    default:
      break;
    }
  }
  ++Count;
}

void TgwDataSummary::FinishValue(TgwDataSummaryItem* Item, Variant& Value, Integer Count) {
  if (!Item->CanCalculate()) return;
  if (VarIsEmpty(Value)) Value = Null();
  if (Item->Kind() == skCount) {
    Value = Count;
  } else if (Item->Kind() == skSum && VarType(Value) == varDate && !IsValidDay(Value.AsDouble())) {
    Value = Value.AsDouble(); // a sum past the last valid day: the plain number of days
  } else if (Item->Kind() == skAverage && Count > 0 && !VarIsNull(Value)) {
    const bool WasDate = VarType(Value) == varDate;
    Value = Value / Variant(Count);
    if (WasDate) Value = Variant::FromDate(TDateTime(Value.AsDouble()));
  }
}

Integer TgwDataSummary::RecordForSummary(Integer Position) {
  const Integer Record = FController->GetVisibleRecordIndex(Position);
  if (!CountsSelectionOnly()) return Record;
  if (FController->IsSingleSelection())
    return Record == FController->GetFocusedRecordIndex() ? Record : -1;
  return FController->Info()->Selection()->IsRecordSelected(Record) ? Record : -1;
}

// --- Native summaries ------------------------------------------------------------------
// Items over integer and float fields are computed from the stored values in
// native numbers. Their state per footer and per group is kept, so that a
// changed value updates the sums and counts by its difference; a minimum or
// maximum whose old value was the extreme scans its group again. Float sums
// are exact (gwExactSum), so the difference gives what a full calculation
// gives in any record order.

namespace {

bool IsNaN(const TgwNativeSummaryItem& N, const TgwNativeValue& V) {
  return N.Float && !V.Null && V.D != V.D;
}

// Whether A is less than B (false for NaNs, as the variant path has it).
bool IsLess(const TgwNativeSummaryItem& N, const TgwNativeValue& A, const TgwNativeValue& B) {
  return N.Float ? A.D < B.D : A.I < B.I;
}

bool Beats(const TgwNativeSummaryItem& N, const TgwNativeValue& V, const TgwNativeValue& Extreme) {
  return N.Kind == skMin ? IsLess(N, V, Extreme) : IsLess(N, Extreme, V);
}

bool SameBits(const TgwNativeSummaryItem& N, const TgwNativeValue& A, const TgwNativeValue& B) {
  return N.Float ? std::memcmp(&A.D, &B.D, sizeof A.D) == 0 : A.I == B.I;
}

// A record's value, in display order (a minimum keeps the first of equal
// values, a leading NaN stays).
void AddValue(const TgwNativeSummaryItem& N, TgwNativeSummary& S, const TgwNativeValue& V) {
  if (V.Null) {
    ++S.Nulls;
    return;
  }
  ++S.Values;
  if (IsNaN(N, V)) ++S.NaNs;
  if (N.Kind == skSum || N.Kind == skAverage) {
    if (N.Float)
      S.FloatSum.Add(V.D);
    else
      S.IntegerSum += V.I;
  } else if ((N.Kind == skMin || N.Kind == skMax) && (!S.HasExtreme || Beats(N, V, S.Extreme))) {
    S.Extreme = V;
    S.HasExtreme = true;
  }
}

// A record's value changed from Old to New: false when the summary must scan
// its records again (a minimum or maximum lost its extreme).
bool ChangeValue(const TgwNativeSummaryItem& N, TgwNativeSummary& S, const TgwNativeValue& Old,
                 const TgwNativeValue& New) {
  const bool Extremes = N.Kind == skMin || N.Kind == skMax;
  // Where NaNs are, the order of the records decides the extreme.
  if (Extremes && (S.NaNs > 0 || IsNaN(N, Old) || IsNaN(N, New))) return false;
  if (Old.Null) {
    --S.Nulls;
  } else {
    --S.Values;
    if (IsNaN(N, Old)) --S.NaNs;
    if (N.Kind == skSum || N.Kind == skAverage) {
      if (N.Float)
        S.FloatSum.Subtract(Old.D);
      else
        S.IntegerSum -= Old.I;
    }
  }
  if (New.Null) {
    ++S.Nulls;
  } else {
    ++S.Values;
    if (IsNaN(N, New)) ++S.NaNs;
    if (N.Kind == skSum || N.Kind == skAverage) {
      if (N.Float)
        S.FloatSum.Add(New.D);
      else
        S.IntegerSum += New.I;
    }
  }
  if (!Extremes) return true;
  if (S.Values == 0) {
    S.HasExtreme = false;
    return true;
  }
  if (!S.HasExtreme) {
    S.Extreme = New;
    S.HasExtreme = true;
    return true;
  }
  const bool OldWasExtreme = !Old.Null && !IsLess(N, Old, S.Extreme) && !IsLess(N, S.Extreme, Old);
  if (!New.Null && Beats(N, New, S.Extreme)) {
    S.Extreme = New;
    return true;
  }
  if (!New.Null && SameBits(N, New, S.Extreme)) return true;
  return !OldWasExtreme;
}

// The accumulator the variant path would hold (before FinishValue), and the
// count it would pass.
Variant SummaryValue(const TgwNativeSummaryItem& N, const TgwNativeSummary& S, bool IgnoreNull,
                     Integer& Count) {
  Count = S.Values + (IgnoreNull ? 0 : S.Nulls);
  if (Count == 0) return Variant();
  switch (N.Kind) {
  case skSum:
  case skAverage:
    if (S.Values == 0) return Variant(Integer(0)); // a Null sum starts at the integer 0
    if (N.Float) return Variant(S.FloatSum.Value());
    if (S.IntegerSum < INT32_MIN || S.IntegerSum > INT32_MAX)
      return Variant(static_cast<long long>(S.IntegerSum));
    return Variant(Integer(S.IntegerSum));
  case skMin:
  case skMax:
    if (!S.HasExtreme) return Variant();
    return N.Float ? Variant(S.Extreme.D) : Variant(Integer(S.Extreme.I));
  default:
    return Variant();
  }
}

} // namespace

namespace {

// Changes noted beyond this many in one pass are cheaper as a full calculation.
constexpr size_t MaxNotedChanges = 4096;

bool IsNativeType(const TgwValueDef* Def) {
  return Def && (Def->ValueTypeClass() == TgwIntegerValueType::Class() ||
                 Def->ValueTypeClass() == TgwFloatValueType::Class());
}

// Of a value of another type only whether it is there (what a count reads).
TgwNativeValue ReadNative(const TgwDataStorage* Storage, Integer Record, TgwValueDef* Def,
                          bool Float) {
  TgwNativeValue V;
  const void* Raw = nullptr;
  V.Null = Storage->ValueForCompare(Record, Def, Raw);
  if (V.Null || !IsNativeType(Def)) return V;
  if (Float) {
    std::memcpy(&V.D, Raw, sizeof V.D);
  } else {
    Integer X;
    std::memcpy(&X, Raw, sizeof X);
    V.I = X;
  }
  return V;
}

} // namespace

namespace {

// Counts need no values: a count without a field, or over any field, is native.
TgwNativeSummaryItem NativeItemFor(TgwDataSummaryItem* Item, bool Possible) {
  TgwNativeSummaryItem N;
  N.Item = Item;
  N.Kind = Item->Kind();
  N.Field = Item->GetSourceField();
  N.Def = N.Field ? N.Field->ValueDefinition() : nullptr;
  N.Type = N.Def ? N.Def->ValueTypeClass() : nullptr;
  N.Native = Possible && Item->CanCalculate() && N.Kind != skNone &&
             (IsNativeType(N.Def) || N.Kind == skCount);
  N.Float = N.Native && N.Def && N.Def->ValueTypeClass() == TgwFloatValueType::Class();
  return N;
}

// Whether an item reads Def (its field's value definition now) as it did when
// it was made (a definition made again may take the old one's place).
bool NativeOver(const TgwNativeSummaryItem& N, const TgwValueDef* Def) {
  return N.Def == Def && Def && Def->ValueTypeClass() == N.Type;
}

} // namespace

std::vector<TgwNativeSummaryItem> TgwDataSummary::NativeItemsOf(TgwDataSummaryItems* Items) const {
  std::vector<TgwNativeSummaryItem> Result;
  Result.reserve(size_t(Items->Count()));
  const bool Possible = NativeItemsPossible(Items);
  for (Integer I = 0; I < Items->Count(); ++I)
    Result.push_back(NativeItemFor(Items->ItemAt(I), Possible));
  return Result;
}

bool TgwDataSummary::GivesNativeItems(TgwDataSummaryItems* Items,
                                      const std::vector<TgwNativeSummaryItem>& Kept) const {
  if (Items->Count() != Integer(Kept.size())) return false;
  const bool Possible = NativeItemsPossible(Items);
  for (Integer I = 0; I < Items->Count(); ++I)
    if (!(NativeItemFor(Items->ItemAt(I), Possible) == Kept[size_t(I)])) return false;
  return true;
}

bool TgwDataSummary::NativeItemsPossible(TgwDataSummaryItems* Items) const {
  return !Items->OnSummary().Assigned() && FController->ReadsStoredValues() &&
         !CountsSelectionOnly();
}

namespace {

TgwNativeValue ColumnValue(const TgwNativeSummaryItem& N, const TgwValueColumn& Column,
                           Integer Record) {
  TgwNativeValue V;
  V.Null = !Column.HasValue(Record);
  if (V.Null) return V;
  if (N.Float) {
    std::memcpy(&V.D, Column.Part(Record), sizeof V.D);
  } else {
    Integer X;
    std::memcpy(&X, Column.Part(Record), sizeof X);
    V.I = X;
  }
  return V;
}

// The value of the record at a position from the sort's codes, or from the
// column where they cannot tell it (another record there, a zero's sign).
TgwNativeValue CodedValue(const TgwNativeSummaryItem& N, const TgwSortedCodes& Codes,
                          const TgwValueColumn& Column, Integer Record, Integer Position) {
  if (Codes.RecordAt(size_t(Position)) == Record) {
    TgwNativeValue V;
    if (!N.Float) {
      Integer X;
      V.Null = !Codes.IntegerAt(size_t(Position), X);
      V.I = X;
      return V;
    }
    V.Null = !Codes.FloatAt(size_t(Position), V.D);
    if (V.Null || V.D != 0) return V;
  }
  return ColumnValue(N, Column, Record);
}

} // namespace

void TgwDataSummary::AccumulateNatively(const TgwNativeSummaryItem& N, Integer From, Integer To,
                                        TgwNativeSummary& S) const {
  if (From > To) return;
  const TgwValueColumn* Column = N.Def ? FController->DataStorage()->ColumnOf(N.Def) : nullptr;
  if (!Column) {
    S.Nulls += To - From + 1; // no field, or one that keeps no value
    return;
  }
  const TgwCustomDataControllerInfo* Info = FController->Info();
  const Integer* List = Info->RecordList().data();
  if (N.Kind == skCount) {
    for (Integer P = From; P <= To; ++P)
      ++(Column->HasValue(List[P]) ? S.Values : S.Nulls);
    return;
  }
  // A sum does not depend on the order: where the range holds every record
  // (an unfiltered list), the column is read straight through.
  if ((N.Kind == skSum || N.Kind == skAverage) && From == 0 &&
      To + 1 == FController->StoredRecordTotal() && size_t(To) + 1 == Info->RecordList().size()) {
    for (Integer Record = 0; Record <= To; ++Record)
      AddValue(N, S, ColumnValue(N, *Column, Record));
    return;
  }
  // Just sorted by this field, the values lie in order in the sort's codes.
  const TgwSortedCodes Codes = Info->StoredSort().CodesOf(N.Def);
  if (Codes.First && Codes.Float == N.Float && Codes.Count == Info->RecordList().size()) {
    for (Integer P = From; P <= To; ++P)
      AddValue(N, S, CodedValue(N, Codes, *Column, List[P], P));
    return;
  }
  // In display order the records lie scattered over the column: the value
  // some records ahead is fetched early.
  constexpr Integer Ahead = 16;
  for (Integer P = From; P <= To; ++P) {
    if (P + Ahead <= To) __builtin_prefetch(Column->Part(List[P + Ahead]));
    AddValue(N, S, ColumnValue(N, *Column, List[P]));
  }
}

void TgwDataSummary::Accumulate(TgwDataSummaryItems* Items,
                                const std::vector<TgwNativeSummaryItem>& Natives, Integer From,
                                Integer To, std::vector<Integer>& Counts,
                                std::vector<Variant>& Values, TgwNativeSummary* States) {
  const Integer ItemCount = Items->Count();
  if (ItemCount == 0 || From > To) return;
  std::vector<size_t> Slow;
  for (size_t I = 0; I < size_t(ItemCount); ++I)
    if (Natives[I].Native)
      AccumulateNatively(Natives[I], From, To, States[I]);
    else
      Slow.push_back(I);
  if (Slow.empty()) return;
  for (Integer P = From; P <= To; ++P) {
    const Integer Record = RecordForSummary(P);
    if (Record < 0) continue;
    for (const size_t I : Slow)
      AccumulateRecord(Items->ItemAt(Integer(I)), Record, Values[I], Counts[I]);
  }
}

Variant TgwDataSummary::Finish(TgwDataSummaryItems* Items,
                               const std::vector<TgwNativeSummaryItem>& Natives,
                               std::vector<Integer>& Counts, std::vector<Variant>& Values,
                               const TgwNativeSummary* States) {
  if (Items->Count() == 0) return Null();
  Variant Result = VarArrayCreate({0, Items->Count() - 1}, varVariant);
  for (Integer I = 0; I < Items->Count(); ++I) {
    if (Natives[size_t(I)].Native)
      Values[size_t(I)] = SummaryValue(Natives[size_t(I)], States[I],
                                       FOptions.Contains(soNullIgnore), Counts[size_t(I)]);
    FinishValue(Items->ItemAt(I), Values[size_t(I)], Counts[size_t(I)]);
    VarArrayPut(Result, Values[size_t(I)], I);
  }
  return Result;
}

Variant TgwDataSummary::FinishedValue(const TgwNativeSummaryItem& N, const TgwNativeSummary& S) {
  Integer Count = 0;
  Variant Value = SummaryValue(N, S, FOptions.Contains(soNullIgnore), Count);
  FinishValue(N.Item, Value, Count);
  return Value;
}

void TgwDataSummary::CalculateFooterValues() {
  TgwDataSummaryItems* Items = FFooterItems.get();
  TgwSummaryStates& St = *FStates;
  St.FooterValid = false;
  St.Changes.clear(); // what they changed is read anew
  St.Overflow = false;
  St.FooterItems = NativeItemsOf(Items);
  St.FooterItemsGeneration = FSettingsGeneration;
  St.HandlersSeen = HasSummaryHandler();
  St.Footer.assign(St.FooterItems.size(), TgwNativeSummary());
  std::vector<Integer> Counts(size_t(Items->Count()), 0);
  std::vector<Variant> Values(size_t(Items->Count()));
  if (!FController->IsGridMode())
    Accumulate(Items, St.FooterItems, 0, FController->GetVisibleRecordCount() - 1, Counts, Values,
               St.Footer.data());
  FFooterValues = Finish(Items, St.FooterItems, Counts, Values, St.Footer.data());
  St.FooterValid = !FController->IsGridMode();
}

void TgwDataSummary::CalculateGroupValues() {
  TgwDataGroups* Groups = FController->Info()->DataGroups();
  TgwSummaryStates& St = *FStates;
  St.GroupsValid = false;
  St.Changes.clear();
  St.Overflow = false;
  St.LevelItems.assign(size_t(Groups->GetLevelCount()), {});
  St.LevelItemsGeneration = FSettingsGeneration;
  St.HandlersSeen = HasSummaryHandler();
  St.GroupStart.assign(size_t(Groups->GetGroupCount()), 0);
  St.Groups.clear();
  for (Integer Level = 0; Level < Groups->GetLevelCount(); ++Level) {
    TgwDataSummaryItems* Items = GroupItemsOfLevel(Level);
    const std::vector<TgwNativeSummaryItem>& Natives = St.LevelItems[size_t(Level)] =
        NativeItemsOf(Items);
    TgwDataGroupInfo* Current = nullptr;
    size_t Start = 0;
    std::vector<Integer> Counts;
    std::vector<Variant> Values;
    auto Close = [&] {
      if (Current)
        Current->SummaryValues = Finish(Items, Natives, Counts, Values, St.Groups.data() + Start);
    };
    for (Integer G = 0; G < Groups->GetGroupCount(); ++G) {
      TgwDataGroupInfo* Info = Groups->GetGroupInfo(G);
      if (Info->Level == Level) {
        Close();
        Current = Info;
        Start = St.Groups.size();
        St.GroupStart[size_t(G)] = Start;
        St.Groups.resize(Start + Natives.size());
        Counts.assign(size_t(Items->Count()), 0);
        Values.assign(size_t(Items->Count()), Variant());
      }
      if (Current && Groups->IsDeepest(Info))
        Accumulate(Items, Natives, Info->First, Info->Last, Counts, Values,
                   St.Groups.data() + Start);
    }
    Close();
  }
  St.GroupsGeneration = Groups->Generation();
  St.GroupsValid = true;
}

void TgwDataSummary::RunGroupCalculation() {
  CalculateGroupValues();
  FireAfterSummary();
}

void TgwDataSummary::RunFullCalculation() {
  CalculateFooterValues();
  RunGroupCalculation();
}

// --- Following changed values -----------------------------------------------------------

void TgwDataSummary::BeforeValueWrite(Integer RecordIndex, TgwCustomDataField* Field) {
  TgwSummaryStates& St = *FStates;
  St.NotingValid = false;
  St.LastNoted = nullptr;
  TgwValueDef* Def = Field->ValueDefinition();
  // A handler may read any value: only a full calculation knows what it sums.
  if (RecordIndex < 0 || St.Overflow || !St.FooterValid || !Def || !UsesField(Field) ||
      HasSummaryHandler())
    return;
  if (St.Changes.size() >= MaxNotedChanges) {
    St.Overflow = true;
    return;
  }
  const bool Float = Def->ValueTypeClass() == TgwFloatValueType::Class();
  St.Noting = {RecordIndex, Field, ReadNative(FController->DataStorage(), RecordIndex, Def, Float),
               TgwNativeValue()};
  St.NotingValid = true;
}

void TgwDataSummary::AfterValueWrite() {
  TgwSummaryStates& St = *FStates;
  if (!St.NotingValid) return;
  TgwValueDef* Def = St.Noting.Field->ValueDefinition();
  St.Noting.New = ReadNative(FController->DataStorage(), St.Noting.Record, Def,
                             Def->ValueTypeClass() == TgwFloatValueType::Class());
  St.Changes.push_back(St.Noting);
  St.NotingValid = false;
  St.LastNoted = St.Noting.Field;
}

bool TgwDataSummary::TakeNotedWrite(const TgwCustomDataField* Field) {
  const bool Noted = FStates->LastNoted && FStates->LastNoted == Field;
  FStates->LastNoted = nullptr;
  return Noted;
}

void TgwDataSummary::DropValueChanges() {
  TgwSummaryStates& St = *FStates;
  // Changes that were noted but never applied leave the states behind.
  if (!St.Changes.empty() || St.Overflow) St.Forget();
  St.NotingValid = false;
  St.LastNoted = nullptr;
}

void TgwDataSummary::ForgetStates() {
  FStates->Forget();
}

void TgwDataSummary::RunChangeCalculation() {
  if (!ApplyValueChanges()) {
    RunFooterCalculation();
    RunGroupCalculation();
    return;
  }
  FStates->Changes.clear();
  FStates->Overflow = false;
  FireAfterSummary();
}

void TgwDataSummary::RangeOfGroup(Integer Group, Integer& From, Integer& To) const {
  const TgwDataGroups* Groups = FController->Info()->DataGroups();
  const TgwDataGroupInfo* Info = Groups->GetGroupInfo(Group);
  if (Groups->IsDeepest(Info)) {
    From = Info->First;
    To = Info->Last;
  } else {
    From = Groups->DeepestChildIndex(Info);
    To = Groups->GetGroupInfo(Info->Last)->Last;
  }
}

bool TgwDataSummary::NativeItemsCurrent() const {
  const TgwSummaryStates& St = *FStates;
  return FSettingsUpdates == 0 && St.FooterItemsGeneration == FSettingsGeneration &&
         St.LevelItemsGeneration == FSettingsGeneration;
}

bool TgwDataSummary::KeepsNativeItems() {
  if (NativeItemsCurrent()) return true;
  TgwSummaryStates& St = *FStates;
  if (!GivesNativeItems(FFooterItems.get(), St.FooterItems)) return false;
  const Integer Levels = FController->Info()->DataGroups()->GetLevelCount();
  for (Integer L = 0; L < Levels; ++L)
    if (!GivesNativeItems(GroupItemsOfLevel(L), St.LevelItems[size_t(L)])) return false;
  return true;
}

bool TgwDataSummary::FollowsChanges() {
  TgwSummaryStates& St = *FStates;
  if (St.Overflow || !St.FooterValid || !FController->ReadsStoredValues() || CountsSelectionOnly())
    return false;
  const TgwDataGroups* Groups = FController->Info()->DataGroups();
  const Integer Levels = Groups->GetLevelCount();
  if (Levels > 0 && (!St.GroupsValid || St.GroupsGeneration != Groups->Generation() ||
                     Integer(St.LevelItems.size()) != Levels))
    return false;
  if (!KeepsNativeItems()) return false;
  // Every item over a changed field must be native, over the field's value
  // as it is now.
  auto AllNativeOver = [&](const std::vector<TgwNativeSummaryItem>& Natives) {
    for (const TgwSummaryStates::TChange& Change : St.Changes)
      for (const TgwNativeSummaryItem& N : Natives)
        if (N.Field == Change.Field && N.Kind != skNone && N.Item->CanCalculate() &&
            !(N.Native && NativeOver(N, Change.Field->ValueDefinition())))
          return false;
    return true;
  };
  return AllNativeOver(St.FooterItems) &&
         std::all_of(St.LevelItems.begin(), St.LevelItems.begin() + Levels, AllNativeOver);
}

void TgwDataSummary::Rescan(const TgwNativeSummaryItem& N, TgwNativeSummary& S,
                            Integer Group) const {
  Integer From = 0, To = FController->GetVisibleRecordCount() - 1;
  if (Group >= 0) RangeOfGroup(Group, From, To);
  S = TgwNativeSummary();
  AccumulateNatively(N, From, To, S);
}

bool TgwDataSummary::ApplyChangeTo(const std::vector<TgwNativeSummaryItem>& Natives,
                                   TgwNativeSummary* States, const TgwNotedChange& Change,
                                   Integer Group) const {
  bool Touched = false;
  for (size_t I = 0; I < Natives.size(); ++I) {
    const TgwNativeSummaryItem& N = Natives[I];
    if (!N.Native || N.Field != Change.Field) continue;
    Touched = true;
    if (!ChangeValue(N, States[I], Change.Old, Change.New)) Rescan(N, States[I], Group);
  }
  return Touched;
}

bool TgwDataSummary::ApplyChange(const TgwNotedChange& Change, Integer G) {
  TgwSummaryStates& St = *FStates;
  const TgwDataGroups* Groups = FController->Info()->DataGroups();
  const bool FooterTouched = ApplyChangeTo(St.FooterItems, St.Footer.data(), Change, -1);
  for (Integer L = Groups->GetLevelCount() - 1; L >= 0 && G >= 0; --L) {
    if (ApplyChangeTo(St.LevelItems[size_t(L)], St.Groups.data() + St.GroupStart[size_t(G)], Change,
                      G))
      St.TouchedGroups.push_back(G);
    if (L > 0) G = Groups->ParentIndex(G);
  }
  return FooterTouched;
}

void TgwDataSummary::PutValues(const std::vector<TgwNativeSummaryItem>& Natives,
                               const TgwNativeSummary* States, Variant& Values,
                               const TgwCustomDataField* Field) {
  if (!VarIsArray(Values)) return;
  for (size_t I = 0; I < Natives.size(); ++I)
    if (Natives[I].Native && (!Field || Natives[I].Field == Field))
      VarArrayPut(Values, FinishedValue(Natives[I], States[I]), Integer(I));
}

void TgwDataSummary::PutFooterValues(const TgwCustomDataField* Field) {
  PutValues(FStates->FooterItems, FStates->Footer.data(), FFooterValues, Field);
}

void TgwDataSummary::PutGroupValues(Integer G, const TgwCustomDataField* Field) {
  const TgwSummaryStates& St = *FStates;
  TgwDataGroupInfo* GroupInfo = FController->Info()->DataGroups()->GetGroupInfo(G);
  PutValues(St.LevelItems[size_t(GroupInfo->Level)], St.Groups.data() + St.GroupStart[size_t(G)],
            GroupInfo->SummaryValues, Field);
}

bool TgwDataSummary::ApplyValueChanges() {
  if (!FollowsChanges()) return false;
  TgwSummaryStates& St = *FStates;
  const TgwCustomDataControllerInfo* Info = FController->Info();
  bool FooterTouched = false;
  St.TouchedGroups.clear();
  for (size_t C = 0; C < St.Changes.size(); ++C) {
    Integer G;
    if (Info->LocateRecordGroup(St.Changes[C].Record, G))
      FooterTouched |= ApplyChange(St.Changes[C], G);
  }
  if (FooterTouched) PutFooterValues(nullptr);
  std::vector<Integer>& Touched = St.TouchedGroups;
  std::sort(Touched.begin(), Touched.end());
  Touched.erase(std::unique(Touched.begin(), Touched.end()), Touched.end());
  for (const Integer G : Touched)
    PutGroupValues(G, nullptr);
  return true;
}

// --- Following a record to other groups -------------------------------------------------

namespace {

// A record's value as the states count it (a count reads only whether it
// has one).
TgwNativeValue RecordValue(const TgwNativeSummaryItem& N, const TgwDataStorage* Storage,
                           Integer Record) {
  const TgwValueColumn* Column = N.Def ? Storage->ColumnOf(N.Def) : nullptr;
  if (!Column) return TgwNativeValue();
  if (N.Kind == skCount) {
    TgwNativeValue V;
    V.Null = !Column->HasValue(Record);
    return V;
  }
  return ColumnValue(N, *Column, Record);
}

bool IsExtreme(const TgwNativeSummaryItem& N) {
  return N.Kind == skMin || N.Kind == skMax;
}

// The record's value leaves the states: false when they must scan again.
bool RemoveValue(const TgwNativeSummaryItem& N, TgwNativeSummary& S, const TgwNativeValue& V) {
  const bool Kept = ChangeValue(N, S, V, TgwNativeValue());
  --S.Nulls;
  return Kept;
}

// The record's value joins the states: false when they must scan again
// (an extreme equal to it but of other bits may come after it).
bool AddRecordValue(const TgwNativeSummaryItem& N, TgwNativeSummary& S, const TgwNativeValue& V) {
  if (IsExtreme(N) && !V.Null && S.HasExtreme && !IsLess(N, V, S.Extreme) &&
      !IsLess(N, S.Extreme, V) && !SameBits(N, V, S.Extreme))
    return false;
  ++S.Nulls;
  return ChangeValue(N, S, TgwNativeValue(), V);
}

} // namespace

bool TgwDataSummary::BeginLoneWrite(Integer RecordIndex, TgwCustomDataField* Field,
                                    TgwValueDef* Def) {
  TgwSummaryStates& St = *FStates;
  const TgwDataGroups* Groups = FController->Info()->DataGroups();
  const Integer Levels = Groups->GetLevelCount();
  // With the items current, their handlers are those seen when they were
  // made.
  if (!St.FooterValid || St.Overflow || !St.Changes.empty() || !NativeItemsCurrent() ||
      St.HandlersSeen ||
      (Levels > 0 && (!St.GroupsValid || St.GroupsGeneration != Groups->Generation() ||
                      Integer(St.LevelItems.size()) != Levels)) ||
      !FController->ReadsStoredValues() || CountsSelectionOnly())
    return false;
  // Every item over the field (it can calculate: it has the field) must
  // follow it natively, and one at least.
  // The value is read as an item that reads it whole (a count reads only
  // whether there is one).
  const TgwNativeSummaryItem* Summed = nullptr;
  auto NativeOverField = [&](const std::vector<TgwNativeSummaryItem>& Natives) {
    for (const TgwNativeSummaryItem& N : Natives)
      if (N.Field == Field && N.Kind != skNone) {
        if (!N.Native || !NativeOver(N, Def)) return false;
        if (!Summed || Summed->Kind == skCount) Summed = &N;
      }
    return true;
  };
  if (!NativeOverField(St.FooterItems) ||
      !std::all_of(St.LevelItems.begin(), St.LevelItems.begin() + Levels, NativeOverField) ||
      !Summed)
    return false;
  St.LoneItem = *Summed;
  St.Noting = {RecordIndex, Field, RecordValue(*Summed, FController->DataStorage(), RecordIndex),
               TgwNativeValue()};
  return true;
}

void TgwDataSummary::EndLoneWrite(Integer DeepestGroup) {
  TgwSummaryStates& St = *FStates;
  TgwNotedChange& Change = St.Noting;
  Change.New = RecordValue(St.LoneItem, FController->DataStorage(), Change.Record);
  St.TouchedGroups.clear();
  if (ApplyChange(Change, DeepestGroup)) PutFooterValues(Change.Field);
  for (const Integer G : St.TouchedGroups)
    PutGroupValues(G, Change.Field);
}

bool TgwDataSummary::KeepsNativeStatesOf(Cardinal Generation, Integer GroupCount) {
  TgwSummaryStates& St = *FStates;
  const TgwDataGroups* Groups = FController->Info()->DataGroups();
  const Integer Levels = Groups->GetLevelCount();
  if (St.Overflow || !St.FooterValid || !St.GroupsValid || St.GroupsGeneration != Generation ||
      Integer(St.GroupStart.size()) != GroupCount || Integer(St.LevelItems.size()) != Levels ||
      !FController->ReadsStoredValues() || CountsSelectionOnly() || HasSummaryHandler() ||
      !KeepsNativeItems())
    return false;
  auto AllNative = [](const std::vector<TgwNativeSummaryItem>& Natives) {
    return std::all_of(Natives.begin(), Natives.end(),
                       [](const TgwNativeSummaryItem& N) { return N.Native; });
  };
  return AllNative(St.FooterItems) &&
         std::all_of(St.LevelItems.begin(), St.LevelItems.end(), AllNative);
}

void TgwDataSummary::RemapGroupStates(const TgwRegroupResult& Move,
                                      std::vector<Integer>& FormerIndexOf) {
  TgwSummaryStates& St = *FStates;
  const TgwDataGroups* Groups = FController->Info()->DataGroups();
  const Integer Count = Groups->GetGroupCount();
  FormerIndexOf.assign(size_t(Count), -1);
  for (size_t Former = 0; Former < Move.NewIndexOf.size(); ++Former)
    if (Move.NewIndexOf[Former] >= 0)
      FormerIndexOf[size_t(Move.NewIndexOf[Former])] = Integer(Former);
  std::vector<size_t> Start(static_cast<size_t>(Count));
  std::vector<TgwNativeSummary> States;
  for (Integer G = 0; G < Count; ++G) {
    const size_t Items = St.LevelItems[size_t(Groups->GetGroupInfo(G)->Level)].size();
    Start[size_t(G)] = States.size();
    const Integer Former = FormerIndexOf[size_t(G)];
    if (Former < 0) {
      States.resize(States.size() + Items);
    } else {
      const auto First = St.Groups.begin() + std::ptrdiff_t(St.GroupStart[size_t(Former)]);
      States.insert(States.end(), First, First + std::ptrdiff_t(Items));
    }
  }
  St.GroupStart = std::move(Start);
  St.Groups = std::move(States);
  St.GroupsGeneration = Groups->Generation();
}

bool TgwDataSummary::FollowRegroupedRecord(Integer RecordIndex, const TgwRegroupResult& Move,
                                           Cardinal FormerGeneration) {
  TgwSummaryStates& St = *FStates;
  if (!KeepsNativeStatesOf(FormerGeneration, Integer(Move.NewIndexOf.size()))) return false;
  // Only this record's changes were noted: its values before them.
  for (const TgwSummaryStates::TChange& Change : St.Changes)
    if (Change.Record != RecordIndex) return false;
  const TgwDataStorage* Storage = FController->DataStorage();
  auto Changed = [&](const TgwNativeSummaryItem& N) {
    return std::any_of(St.Changes.begin(), St.Changes.end(),
                       [&](const TgwSummaryStates::TChange& C) { return C.Field == N.Field; });
  };
  auto ValueBefore = [&](const TgwNativeSummaryItem& N) {
    for (const TgwSummaryStates::TChange& Change : St.Changes)
      if (Change.Field == N.Field) return Change.Old;
    return RecordValue(N, Storage, RecordIndex);
  };
  std::vector<Integer> FormerIndexOf;
  RemapGroupStates(Move, FormerIndexOf);
  const TgwDataGroups* Groups = FController->Info()->DataGroups();
  auto Rescan = [&](const TgwNativeSummaryItem& N, TgwNativeSummary& S, Integer Group) {
    Integer From = 0, To = FController->GetVisibleRecordCount() - 1;
    if (Group >= 0) RangeOfGroup(Group, From, To);
    S = TgwNativeSummary();
    AccumulateNatively(N, From, To, S);
  };
  // The record stays in the footer and in the groups it keeps: only its
  // changed values change them.
  auto Change = [&](const std::vector<TgwNativeSummaryItem>& Natives, TgwNativeSummary* States,
                    Integer Group) {
    bool Touched = false;
    for (size_t I = 0; I < Natives.size(); ++I)
      if (Changed(Natives[I])) {
        Touched = true;
        if (!ChangeValue(Natives[I], States[I], ValueBefore(Natives[I]),
                         RecordValue(Natives[I], Storage, RecordIndex)))
          Rescan(Natives[I], States[I], Group);
      }
    return Touched;
  };
  if (Change(St.FooterItems, St.Footer.data(), -1) && VarIsArray(FFooterValues))
    for (size_t I = 0; I < St.FooterItems.size(); ++I)
      VarArrayPut(FFooterValues, FinishedValue(St.FooterItems[I], St.Footer[I]), Integer(I));
  std::vector<Integer> Touched;
  for (Integer L = 0; L < Groups->GetLevelCount(); ++L) {
    const std::vector<TgwNativeSummaryItem>& Natives = St.LevelItems[size_t(L)];
    auto StatesOf = [&](Integer G) { return St.Groups.data() + St.GroupStart[size_t(G)]; };
    const Integer Former = Move.OldChain[size_t(L)];
    const Integer Left = Former >= 0 ? Move.NewIndexOf[size_t(Former)] : -1;
    const Integer Joined = Move.NewChain[size_t(L)];
    if (Left == Joined) {
      if (Change(Natives, StatesOf(Joined), Joined)) Touched.push_back(Joined);
      continue;
    }
    if (Left >= 0) {
      for (size_t I = 0; I < Natives.size(); ++I)
        if (!RemoveValue(Natives[I], StatesOf(Left)[I], ValueBefore(Natives[I])))
          Rescan(Natives[I], StatesOf(Left)[I], Left);
      Touched.push_back(Left);
    }
    for (size_t I = 0; I < Natives.size(); ++I)
      if (FormerIndexOf[size_t(Joined)] < 0 ||
          !AddRecordValue(Natives[I], StatesOf(Joined)[I],
                          RecordValue(Natives[I], Storage, RecordIndex)))
        Rescan(Natives[I], StatesOf(Joined)[I], Joined);
    Touched.push_back(Joined);
  }
  for (const Integer G : Touched) {
    TgwDataGroupInfo* Info = Groups->GetGroupInfo(G);
    TgwDataSummaryItems* Items = GroupItemsOfLevel(Info->Level);
    std::vector<Integer> Counts(size_t(Items->Count()), 0);
    std::vector<Variant> Values(size_t(Items->Count()));
    Info->SummaryValues = Finish(Items, St.LevelItems[size_t(Info->Level)], Counts, Values,
                                 St.Groups.data() + St.GroupStart[size_t(G)]);
  }
  St.Changes.clear();
  return true;
}

Variant TgwDataSummary::FooterSummaryValue(Integer Index) const {
  if (!VarIsArray(FFooterValues) || Index < 0 || Index > VarArrayHighBound(FFooterValues, 1))
    return Null();
  return VarArrayGet(FFooterValues, Index);
}

String TgwDataSummary::FooterSummaryText(Integer Index) {
  String Text;
  FFooterItems->ItemAt(Index)->FormatValue(FooterSummaryValue(Index), true, Text);
  return Text;
}

TgwDataSummaryItems* TgwDataSummary::GroupItemsOfLevel(Integer Level) const {
  const TgwGroupingFieldList* Grouping = FController->Info()->GroupingFieldList();
  if (Level < 0 || Level >= Grouping->GetEntryCount()) return nullptr;
  if (TgwDataSummaryGroup* Group = FSummaryGroups->GroupOfField(Grouping->GetEntry(Level).Field))
    return Group->SummaryItems();
  return FDefaultGroupItems.get();
}

std::vector<TgwDataSummaryItems*> TgwDataSummary::AllItemCollections() const {
  std::vector<TgwDataSummaryItems*> Result{FFooterItems.get(), FDefaultGroupItems.get()};
  for (Integer G = 0; G < FSummaryGroups->Count(); ++G)
    Result.push_back(FSummaryGroups->GroupAt(G)->SummaryItems());
  return Result;
}

bool TgwDataSummary::FindGroupRowSummary(Integer RowIndex, TgwDataSummaryItems*& Items,
                                         Variant& Values) const {
  const TgwDataGroups* Groups = FController->Info()->DataGroups();
  const Integer Group = Groups->GetLevelCount() > 0 ? Groups->GroupIndexOfRow(RowIndex) : -1;
  if (Group < 0) return false;
  const TgwDataGroupInfo* Info = Groups->GetGroupInfo(Group);
  Items = GroupItemsOfLevel(Info->Level);
  Values = Info->SummaryValues;
  return Items && !VarIsEmpty(Values) && !VarIsNull(Values);
}

String TgwDataSummary::GroupRowSummaryText(Integer RowIndex) {
  TgwDataSummaryItems* Items;
  Variant Values;
  String Text;
  if (FindGroupRowSummary(RowIndex, Items, Values)) Items->BuildGroupRowText(Values, Text);
  return Text;
}

String TgwDataSummary::GroupFooterSummaryText(Integer RowIndex, Integer Level, Integer Index) {
  const TgwDataGroups* Groups = FController->Info()->DataGroups();
  if (Groups->GetLevelCount() == 0) return String();
  const Integer Group = Groups->GroupIndexOfRowAtLevel(RowIndex, Level);
  TgwDataSummaryItems* Items = GroupItemsOfLevel(Level);
  if (Group < 0 || !Items || Index < 0 || Index >= Items->Count()) return String();
  const Variant& Values = Groups->GetGroupInfo(Group)->SummaryValues;
  if (!VarIsArray(Values) || Index > VarArrayHighBound(Values, 1)) return String();
  String Text;
  Items->ItemAt(Index)->FormatValue(VarArrayGet(Values, Index), true, Text);
  return Text;
}

bool TgwDataSummary::UsesField(const TgwCustomDataField* Field) const {
  // Asked at every value change: no list of the collections is made.
  auto Uses = [Field](const TgwDataSummaryItems* Items) {
    if (Items->OnSummary().Assigned()) return true;
    for (Integer I = 0; I < Items->Count(); ++I)
      if (Items->ItemAt(I)->GetSourceField() == Field) return true;
    return false;
  };
  if (Uses(FFooterItems.get()) || Uses(FDefaultGroupItems.get())) return true;
  for (Integer G = 0; G < FSummaryGroups->Count(); ++G)
    if (Uses(FSummaryGroups->GroupAt(G)->SummaryItems())) return true;
  return false;
}

bool TgwDataSummary::HasSummaryHandler() const {
  if (FFooterItems->OnSummary().Assigned() || FDefaultGroupItems->OnSummary().Assigned())
    return true;
  for (Integer G = 0; G < FSummaryGroups->Count(); ++G)
    if (FSummaryGroups->GroupAt(G)->SummaryItems()->OnSummary().Assigned()) return true;
  return false;
}

void TgwDataSummary::RemoveField(TgwCustomDataField* Field) {
  bool Changed = false;
  for (TgwDataSummaryItems* Items : AllItemCollections())
    for (Integer I = 0; I < Items->Count(); ++I)
      if (Items->ItemAt(I)->ForgetField(Field)) Changed = true;
  for (Integer G = 0; G < FSummaryGroups->Count(); ++G) {
    TgwDataSummaryGroupItemLinks* Links = FSummaryGroups->GroupAt(G)->Links();
    for (Integer I = 0; I < Links->Count(); ++I)
      if (Links->LinkAt(I)->FField == Field) {
        Links->LinkAt(I)->FField = nullptr;
        Changed = true;
      }
  }
  if (Changed) NotifyChanged(false);
}

// --- Item properties by item index -----------------------------------------------------

String TgwDataSummaryItems::ReadItemFormat(Integer ItemIndex, TgwSummaryPosition Position) const {
  const TgwDataSummaryItem* Item = FindItemFor(ItemIndex, Position, false, skNone);
  return Item ? Item->Format() : String();
}

TgwSummaryKind TgwDataSummaryItems::ReadItemKind(Integer ItemIndex,
                                                 TgwSummaryPosition Position) const {
  const TgwDataSummaryItem* Item = FindItemFor(ItemIndex, Position, false, skNone);
  return Item ? Item->Kind() : skNone;
}

bool TgwDataSummaryItems::ReadItemSorted(Integer ItemIndex, TgwSummaryPosition Position) const {
  const TgwDataSummaryItem* Item = FindItemFor(ItemIndex, Position, false, skNone);
  return Item && Item->Sorted();
}

template <class TSetter>
void TgwDataSummaryItems::WriteItem(Integer ItemIndex, TgwSummaryPosition Position, bool IsDefault,
                                    TSetter&& Set) {
  if (TgwDataSummaryItem* Item = FindItemFor(ItemIndex, Position, false, skNone)) {
    Set(Item);
    if (PropertiesAreDefault(1 | 2 | 4, Item->Format(), Item->Kind(), Item->Sorted())) delete Item;
  } else if (!IsDefault) {
    TgwCustomDataController* C = FSummary->DataController();
    Set(AddItem(C->GetItemObject(ItemIndex), Position, skNone));
  }
}

bool TgwDataSummaryItems::PropertiesAreDefault(Integer Which, const String& Format,
                                               TgwSummaryKind Kind, bool Sorted) const {
  return !((Which & 1) && !Format.empty()) && !((Which & 2) && Kind != skNone) &&
         !((Which & 4) && Sorted);
}

void TgwDataSummaryItems::WriteItemFormat(Integer ItemIndex, TgwSummaryPosition Position,
                                          const String& Value) {
  WriteItem(ItemIndex, Position, Value.empty(),
            [&](TgwDataSummaryItem* Item) { Item->SetFormat(Value); });
}

void TgwDataSummaryItems::WriteItemKind(Integer ItemIndex, TgwSummaryPosition Position,
                                        TgwSummaryKind Value) {
  WriteItem(ItemIndex, Position, Value == skNone,
            [&](TgwDataSummaryItem* Item) { Item->SetKind(Value); });
}

void TgwDataSummaryItems::WriteItemSorted(Integer ItemIndex, TgwSummaryPosition Position,
                                          bool Value) {
  WriteItem(ItemIndex, Position, !Value, [&](TgwDataSummaryItem* Item) { Item->SetSorted(Value); });
}

// --- Summary groups and their links ----------------------------------------------------

GW_DEFINE_CLASS(TgwDataSummaryGroupItemLink) {}
GW_DEFINE_CLASS(TgwDataSummaryGroupItemLinks) {}
GW_DEFINE_CLASS(TgwDataSummaryGroup) {
  Class.Property("Links", &TgwDataSummaryGroup::Links, &TgwDataSummaryGroup::SetLinks);
  Class.Property("SummaryItems", &TgwDataSummaryGroup::SummaryItems,
                 &TgwDataSummaryGroup::SetSummaryItems);
}
GW_DEFINE_CLASS(TgwDataSummaryGroups) {}

TObject* TgwDataSummaryGroupItemLink::GetLinkedItem() const {
  return FField ? FField->Item() : nullptr;
}

void TgwDataSummaryGroupItemLink::SetLinkedItem(TObject* Item) {
  auto* Links = static_cast<TgwDataSummaryGroupItemLinks*>(Collection());
  TgwDataSummaryGroups* Groups = Links->Group()->Groups();
  TgwCustomDataField* Field =
      Item ? Groups->Summary()->DataController()->Fields()->FindFieldOfItem(Item) : nullptr;
  if (Field == FField) return;
  if (Field)
    for (Integer G = 0; G < Groups->Count(); ++G) {
      TgwDataSummaryGroupItemLinks* Other = Groups->GroupAt(G)->Links();
      for (Integer I = 0; I < Other->Count(); ++I)
        if (Other->LinkAt(I) != this && Other->LinkAt(I)->FField == Field)
          Other->LinkAt(I)->FField = nullptr;
    }
  FField = Field;
  Changed(true);
}

void TgwDataSummaryGroupItemLink::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwDataSummaryGroupItemLink*>(Source);
  if (!Other) {
    TCollectionItem::Assign(Source);
    return;
  }
  TgwCustomDataController* C = static_cast<TgwDataSummaryGroupItemLinks*>(Collection())
                                   ->Group()
                                   ->Groups()
                                   ->Summary()
                                   ->DataController();
  const auto* OtherLinks = static_cast<TgwDataSummaryGroupItemLinks*>(Other->Collection());
  TObject* Item = Other->GetLinkedItem();
  SetLinkedItem(
      Item ? C->FindSameItem(Item, OtherLinks->Group()->Groups()->Summary()->DataController())
           : nullptr);
}

Integer TgwDataSummaryGroupItemLinks::IndexOfField(const TgwCustomDataField* Field) const {
  for (Integer I = 0; I < Count(); ++I)
    if (LinkAt(I)->Field() == Field) return I;
  return -1;
}

TPersistent* TgwDataSummaryGroupItemLinks::GetOwner() const {
  return FGroup;
}

void TgwDataSummaryGroupItemLinks::Update(TCollectionItem*) {
  if (FGroup->Groups()) FGroup->Groups()->Summary()->NotifyChanged(false);
}

void TgwDataSummaryGroupItemLinks::BeginUpdate() {
  if (FGroup->Groups()) FGroup->Groups()->Summary()->SettingsUpdateBegins();
  TgwCollection::BeginUpdate();
}

void TgwDataSummaryGroupItemLinks::EndUpdate() {
  TgwCollection::EndUpdate();
  if (FGroup->Groups()) FGroup->Groups()->Summary()->SettingsUpdateEnds();
}

TgwDataSummaryGroup::TgwDataSummaryGroup(TCollection* Collection) : TCollectionItem(Collection) {
  TgwDataSummary* Summary = static_cast<TgwDataSummaryGroups*>(Collection)->Summary();
  TgwCustomDataController* Controller = Summary->DataController();
  FLinks = std::make_unique<TgwDataSummaryGroupItemLinks>(
      this, Controller->GetSummaryGroupItemLinkClass());
  FSummaryItems =
      std::make_unique<TgwDataGroupSummaryItems>(Summary, Controller->GetSummaryItemClass(), this);
}

TgwDataSummaryGroup::~TgwDataSummaryGroup() = default;

void TgwDataSummaryGroup::SetLinks(TgwDataSummaryGroupItemLinks* Value) {
  FLinks->Assign(Value);
}

void TgwDataSummaryGroup::SetSummaryItems(TgwDataSummaryItems* Value) {
  FSummaryItems->Assign(Value);
}

void TgwDataSummaryGroup::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwDataSummaryGroup*>(Source);
  if (!Other) {
    TCollectionItem::Assign(Source);
    return;
  }
  FLinks->Assign(Other->Links());
  FSummaryItems->Assign(Other->SummaryItems());
}

TgwDataSummaryGroups* TgwDataSummaryGroup::Groups() const {
  return static_cast<TgwDataSummaryGroups*>(Collection());
}

TgwDataSummaryGroups::TgwDataSummaryGroups(TgwDataSummary* ASummary)
    : TgwCollection(ASummary->DataController()->SummaryGroupClass()), FSummary(ASummary) {}

TgwDataSummaryGroup* TgwDataSummaryGroups::GroupOfField(const TgwCustomDataField* Field) const {
  for (Integer G = 0; G < Count(); ++G)
    if (GroupAt(G)->Links()->IndexOfField(Field) >= 0) return GroupAt(G);
  return nullptr;
}

TPersistent* TgwDataSummaryGroups::GetOwner() const {
  return FSummary;
}

void TgwDataSummaryGroups::Update(TCollectionItem*) {
  FSummary->NotifyChanged(false);
}

void TgwDataSummaryGroups::BeginUpdate() {
  FSummary->SettingsUpdateBegins();
  TgwCollection::BeginUpdate();
}

void TgwDataSummaryGroups::EndUpdate() {
  TgwCollection::EndUpdate();
  FSummary->SettingsUpdateEnds();
}
