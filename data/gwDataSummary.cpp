#include "data/gwDataSummary.h"

#include <cstdint>
#include <cstring>

#include "data/gwDataController.h"
#include "data/gwDataUtils.h"
#include "data/gwVariants.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateFormat.h"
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

// --- Items -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDataSummaryItem) {
  Class.Property("OnGetText", &TgwDataSummaryItem::OnGetText, &TgwDataSummaryItem::SetOnGetText);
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

TgwDataSummaryItems::TgwDataSummaryItems(TgwDataSummary* ASummary, TCollectionItemClass ItemClass)
    : TgwCollection(ItemClass), FSummary(ASummary) {}

void TgwDataSummaryItems::Update(TCollectionItem* Item) {
  // Only a format change redraws; every other change recalculates.
  FSummary->NotifyChanged(Item != nullptr);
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
GW_DEFINE_CLASS(TgwDataGroupSummaryItems) {}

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
    if (!Text.empty()) Text += Separator + " ";
    Text += Part;
  }
  if (!Text.empty()) Text = BeginText + Text + EndText;
}

// --- Summary ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDataSummary) {
  Class.Property("OnAfterSummary", &TgwDataSummary::OnAfterSummary,
                 &TgwDataSummary::SetOnAfterSummary);
}

TgwDataSummary::TgwDataSummary(TgwCustomDataController* AController)
    : FController(AController), FDefaultGroupItems(std::make_unique<TgwDataGroupSummaryItems>(
                                    this, AController->GetSummaryItemClass())),
      FFooterItems(
          std::make_unique<TgwDataFooterSummaryItems>(this, AController->GetSummaryItemClass())),
      FSummaryGroups(std::make_unique<TgwDataSummaryGroups>(this)) {}

TgwDataSummary::~TgwDataSummary() {
  FDestroying = true;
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
  if (FInAfterSummary || FLockCount > 0 || FDestroying) return;
  FController->HandleSummaryChange(RedrawOnly);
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
  const TgwSummaryOptions Both = soSelectedRecords | soMultipleSelectedRecords;
  if ((Value & Both) == Both)
    Value &= TgwSummaryOptions(
        ~((FOptions & soMultipleSelectedRecords) ? soMultipleSelectedRecords : soSelectedRecords));
  if (FOptions == Value) return;
  FOptions = Value;
  NotifyChanged(false);
}

bool TgwDataSummary::CountsSelectionOnly() const {
  return (FOptions & soSelectedRecords) ||
         ((FOptions & soMultipleSelectedRecords) && FController->GetSelectedCount() > 1);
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
  if (Done || Kind == skNone || ((FOptions & soNullIgnore) && VarIsNull(V))) return;
  if (VarIsEmpty(Value)) {
    if (Kind != skCount && !((Kind == skMin || Kind == skMax) && VarIsNull(V))) {
      Value = V;
      if (VarIsNull(Value) && (Kind == skSum || Kind == skAverage)) Value = Integer(0);
    }
  } else if (!VarIsNull(V) && !VarIsNull(Value)) {
    switch (Kind) {
    case skSum:
    case skAverage:
      Value += V;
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

void TgwDataSummary::Accumulate(TgwDataSummaryItems* Items, Integer From, Integer To,
                                std::vector<Integer>& Counts, std::vector<Variant>& Values) {
  const Integer ItemCount = Items->Count();
  if (ItemCount == 0 || From > To) return;
  std::vector<TgwDataSummaryItem*> Slow;
  std::vector<size_t> SlowIndexes;
  for (Integer I = 0; I < ItemCount; ++I)
    if (!AccumulateNatively(Items, Items->ItemAt(I), From, To, Counts[size_t(I)],
                            Values[size_t(I)])) {
      Slow.push_back(Items->ItemAt(I));
      SlowIndexes.push_back(size_t(I));
    }
  if (Slow.empty()) return;
  for (Integer P = From; P <= To; ++P) {
    const Integer Record = RecordForSummary(P);
    if (Record < 0) continue;
    for (size_t K = 0; K < Slow.size(); ++K)
      AccumulateRecord(Slow[K], Record, Values[SlowIndexes[K]], Counts[SlowIndexes[K]]);
  }
}

namespace {

// An accumulator of integer and float values kept as native numbers; turns
// into the same variant the variant arithmetic of AccumulateRecord gives.
struct TNativeAccumulator {
  bool Empty = true, IsNull = false, IsFloat = false, Wide = false;
  Int64 I = 0;
  Double D = 0;

  bool Load(const Variant& Value) {
    switch (VarType(Value)) {
    case varEmpty:
      return true;
    case varNull:
      Empty = false;
      IsNull = true;
      return true;
    case varInteger:
      Empty = false;
      I = Value.AsInteger();
      return true;
    case varInt64:
      Empty = false;
      Wide = true;
      I = Value.AsInt64();
      return true;
    case varDouble:
      Empty = false;
      IsFloat = true;
      D = Value.AsDouble();
      return true;
    default:
      return false;
    }
  }
  Variant Store() const {
    if (Empty) return Variant();
    if (IsNull) return Null();
    if (IsFloat) return Variant(D);
    if (Wide) return Variant(static_cast<long long>(I));
    return Variant(Integer(I));
  }
  void Set(bool FloatValue, Int64 X, Double Y) {
    Empty = IsNull = Wide = false;
    IsFloat = FloatValue;
    I = X;
    D = Y;
  }
  void Add(bool FloatValue, Int64 X, Double Y) {
    if (IsFloat || FloatValue) {
      D = (IsFloat ? D : Double(I)) + (FloatValue ? Y : Double(X));
      IsFloat = true;
    } else {
      I += X;
      if (I < INT32_MIN || I > INT32_MAX) Wide = true;
    }
  }
  // Negative when the value is less than the accumulator.
  Integer CompareWith(bool FloatValue, Int64 X, Double Y) const {
    if (IsFloat || FloatValue) {
      const Double A = FloatValue ? Y : Double(X), B = IsFloat ? D : Double(I);
      return A < B ? -1 : (A > B ? 1 : 0);
    }
    return X < I ? -1 : (X > I ? 1 : 0);
  }
};

} // namespace

bool TgwDataSummary::AccumulateNatively(TgwDataSummaryItems* Items, TgwDataSummaryItem* Item,
                                        Integer From, Integer To, Integer& Count, Variant& Value) {
  const TgwSummaryKind Kind = Item->Kind();
  TgwCustomDataField* Field = Item->GetSourceField();
  if (Items->OnSummary().Assigned() || !Item->CanCalculate() || Kind == skNone || !Field ||
      !FController->ReadsStoredValues() || CountsSelectionOnly())
    return false;
  TgwValueDef* Def = Field->ValueDefinition();
  const bool FloatField = Def && Def->ValueTypeClass() == TgwFloatValueType::Class();
  if (!Def || (!FloatField && Def->ValueTypeClass() != TgwIntegerValueType::Class())) return false;
  TNativeAccumulator Acc;
  if (!Acc.Load(Value)) return false;
  const TgwDataStorage* Storage = FController->DataStorage();
  const std::vector<Integer>& List = FController->Info()->RecordList();
  const bool IgnoreNull = FOptions & soNullIgnore;
  for (Integer P = From; P <= To; ++P) {
    const void* Raw = nullptr;
    const bool IsNull = Storage->ValueForCompare(List[size_t(P)], Def, Raw);
    if (IsNull && IgnoreNull) continue;
    Int64 X = 0;
    Double Y = 0;
    if (!IsNull) {
      if (FloatField) {
        std::memcpy(&Y, Raw, sizeof Y);
      } else {
        Integer V;
        std::memcpy(&V, Raw, sizeof V);
        X = V;
      }
    }
    if (Acc.Empty) {
      if (Kind != skCount && !((Kind == skMin || Kind == skMax) && IsNull)) {
        if (IsNull)
          Acc.Set(false, 0, 0); // a Null sum or average starts at the integer 0
        else
          Acc.Set(FloatField, X, Y);
      }
    } else if (!IsNull && !Acc.IsNull) {
      if (Kind == skSum || Kind == skAverage)
        Acc.Add(FloatField, X, Y);
      else if ((Kind == skMin && Acc.CompareWith(FloatField, X, Y) < 0) ||
               (Kind == skMax && Acc.CompareWith(FloatField, X, Y) > 0))
        Acc.Set(FloatField, X, Y);
    }
    ++Count;
  }
  Value = Acc.Store();
  return true;
}

Variant TgwDataSummary::Finish(TgwDataSummaryItems* Items, std::vector<Integer>& Counts,
                               std::vector<Variant>& Values) {
  if (Items->Count() == 0) return Null();
  Variant Result = VarArrayCreate({0, Items->Count() - 1}, varVariant);
  for (Integer I = 0; I < Items->Count(); ++I) {
    FinishValue(Items->ItemAt(I), Values[size_t(I)], Counts[size_t(I)]);
    VarArrayPut(Result, Values[size_t(I)], I);
  }
  return Result;
}

void TgwDataSummary::CalculateFooterValues() {
  TgwDataSummaryItems* Items = FFooterItems.get();
  std::vector<Integer> Counts(size_t(Items->Count()), 0);
  std::vector<Variant> Values(size_t(Items->Count()));
  if (!FController->IsGridMode())
    Accumulate(Items, 0, FController->GetVisibleRecordCount() - 1, Counts, Values);
  FFooterValues = Finish(Items, Counts, Values);
}

void TgwDataSummary::CalculateGroupValues() {
  TgwDataGroups* Groups = FController->Info()->DataGroups();
  for (Integer Level = 0; Level < Groups->GetLevelCount(); ++Level) {
    TgwDataSummaryItems* Items = GroupItemsOfLevel(Level);
    TgwDataGroupInfo* Current = nullptr;
    std::vector<Integer> Counts;
    std::vector<Variant> Values;
    auto Close = [&] {
      if (Current) Current->SummaryValues = Finish(Items, Counts, Values);
    };
    for (Integer G = 0; G < Groups->GetGroupCount(); ++G) {
      TgwDataGroupInfo* Info = Groups->GetGroupInfo(G);
      if (Info->Level == Level) {
        Close();
        Current = Info;
        Counts.assign(size_t(Items->Count()), 0);
        Values.assign(size_t(Items->Count()), Variant());
      }
      if (Current && Groups->IsDeepest(Info))
        Accumulate(Items, Info->First, Info->Last, Counts, Values);
    }
    Close();
  }
}

void TgwDataSummary::RunGroupCalculation() {
  CalculateGroupValues();
  FireAfterSummary();
}

void TgwDataSummary::RunFullCalculation() {
  CalculateFooterValues();
  RunGroupCalculation();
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
  for (const TgwDataSummaryItems* Items : AllItemCollections()) {
    if (Items->OnSummary().Assigned()) return true;
    for (Integer I = 0; I < Items->Count(); ++I)
      if (Items->ItemAt(I)->GetSourceField() == Field) return true;
  }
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
GW_DEFINE_CLASS(TgwDataSummaryGroup) {}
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

void TgwDataSummaryGroupItemLinks::Update(TCollectionItem*) {
  if (FGroup->Groups()) FGroup->Groups()->Summary()->NotifyChanged(false);
}

TgwDataSummaryGroup::TgwDataSummaryGroup(TCollection* Collection)
    : TCollectionItem(Collection),
      FLinks(std::make_unique<TgwDataSummaryGroupItemLinks>(
          this, TCollectionItemClass(TgwDataSummaryGroupItemLink::StaticClass()))),
      FSummaryItems(std::make_unique<TgwDataGroupSummaryItems>(
          static_cast<TgwDataSummaryGroups*>(Collection)->Summary(),
          static_cast<TgwDataSummaryGroups*>(Collection)
              ->Summary()
              ->DataController()
              ->GetSummaryItemClass())) {}

TgwDataSummaryGroup::~TgwDataSummaryGroup() = default;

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
    : TgwCollection(TCollectionItemClass(TgwDataSummaryGroup::StaticClass())), FSummary(ASummary) {}

TgwDataSummaryGroup* TgwDataSummaryGroups::GroupOfField(const TgwCustomDataField* Field) const {
  for (Integer G = 0; G < Count(); ++G)
    if (GroupAt(G)->Links()->IndexOfField(Field) >= 0) return GroupAt(G);
  return nullptr;
}

void TgwDataSummaryGroups::Update(TCollectionItem*) {
  FSummary->NotifyChanged(false);
}
