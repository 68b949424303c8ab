#include "data/gwFilter.h"

#include <algorithm>
#include <cstring>

#include "data/gwDataStrs.h"
#include "data/gwFilterValueList.h"
#include "data/gwLike.h"
#include "data/gwVariants.h"
#include "platform/classes/Components.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace {

// Lists nest at most this deep in a stream, so a damaged one cannot exhaust
// the reader's stack.
constexpr Integer MaxListNesting = 256;

[[noreturn]] void RaiseAbstract() {
  throw EAbstractError(&SAbstractError);
}

// The component form of a criteria: its published properties under "Filter".
class TFilterWrapper : public TComponent {
  GW_CLASS(TFilterWrapper, TComponent)

public:
  explicit TFilterWrapper(TgwFilterCriteria* AFilter) : TComponent(nullptr), FFilter(AFilter) {}
  TgwFilterCriteria* Filter() const { return FFilter; }
  void SetFilter(TgwFilterCriteria* Value) { FFilter->Assign(Value); }

private:
  TgwFilterCriteria* FFilter;
};

} // namespace

GW_DEFINE_CLASS(TFilterWrapper) {
  Class.Property("Filter", &TFilterWrapper::Filter, &TFilterWrapper::SetFilter);
}
GW_DEFINE_CLASS(TgwCustomFilterCriteriaItem) {}
GW_DEFINE_CLASS(TgwFilterCriteriaItemList) {}
GW_DEFINE_CLASS(TgwFilterCriteriaItem) {}
GW_DEFINE_CLASS(TgwFilterCriteria) {
  Class
      .Property("MaxValueListCount", &TgwFilterCriteria::MaxValueListCount,
                &TgwFilterCriteria::SetMaxValueListCount)
      .Default(0);
  Class.Property("Options", &TgwFilterCriteria::Options, &TgwFilterCriteria::SetOptions);
  Class
      .Property("PercentWildcard", &TgwFilterCriteria::PercentWildcard,
                &TgwFilterCriteria::SetPercentWildcard)
      .Default('%');
  Class
      .Property("UnderscoreWildcard", &TgwFilterCriteria::UnderscoreWildcard,
                &TgwFilterCriteria::SetUnderscoreWildcard)
      .Default('_');
  Class.Property("OnChanged", &TgwFilterCriteria::OnChanged, &TgwFilterCriteria::SetOnChanged);
}

// --- TgwCustomFilterCriteriaItem ------------------------------------------------------------

TgwCustomFilterCriteriaItem::~TgwCustomFilterCriteriaItem() {
  if (FParent) FParent->RemoveChild(this);
}

void TgwCustomFilterCriteriaItem::MarkChanged() {
  if (TgwFilterCriteria* Criteria = GetCriteria()) Criteria->MarkChanged();
}

TgwFilterCriteria* TgwCustomFilterCriteriaItem::GetCriteria() const {
  return FParent ? FParent->GetCriteria() : nullptr;
}

bool TgwCustomFilterCriteriaItem::IsList() const {
  RaiseAbstract();
}

// --- TgwFilterCriteriaItemList --------------------------------------------------------------

TgwFilterCriteriaItemList::TgwFilterCriteriaItemList(TgwFilterCriteriaItemList* AParent,
                                                     Byte AJunction)
    : TgwCustomFilterCriteriaItem(AParent), FJunction(TgwFilterJunction(AJunction & 3)) {}

TgwFilterCriteriaItemList::~TgwFilterCriteriaItemList() {
  FChildren.Clear();
}

TgwFilterCriteria* TgwFilterCriteriaItemList::GetCriteria() const {
  return FCriteria ? FCriteria : TgwCustomFilterCriteriaItem::GetCriteria();
}

void TgwFilterCriteriaItemList::RemoveChild(TgwCustomFilterCriteriaItem* Item) {
  if (!FChildren.Extract(Item)) return;
  Item->FParent = nullptr;
  MarkChanged();
}

void TgwFilterCriteriaItemList::SetJunction(TgwFilterJunction Value) {
  if (FJunction == Value) return;
  FJunction = Value;
  MarkChanged();
}

TgwCustomFilterCriteriaItem* TgwFilterCriteriaItemList::ChildAt(Integer Index) const {
  return Index >= 0 && Index < ChildCount() ? FChildren[Index] : nullptr;
}

void TgwFilterCriteriaItemList::AdoptChild(TgwCustomFilterCriteriaItem* Child) {
  Child->FParent = this;
  FChildren.Add(Child);
  MarkChanged();
}

TgwFilterCriteriaItemList* TgwFilterCriteriaItemList::AddList(TgwFilterJunction AJunction) {
  TgwFilterCriteria* Criteria = GetCriteria();
  const TgwFilterCriteriaItemListClass ListClass =
      Criteria ? Criteria->GetItemListClass() : TgwFilterCriteriaItemListClass::Of();
  TgwFilterCriteriaItemList* List = ListClass.Create(this, Byte(AJunction));
  AdoptChild(List);
  return List;
}

TgwFilterCriteriaItem* TgwFilterCriteriaItemList::AppendCondition(TObject* Target, Byte Kind,
                                                                  const Variant& Value,
                                                                  const String& Caption) {
  TgwFilterCriteria* Criteria = GetCriteria();
  const TgwFilterCriteriaItemClass ItemClass =
      Criteria ? Criteria->ConditionClass() : TgwFilterCriteriaItemClass::Of();
  TgwFilterCriteriaItem* Item = ItemClass.Create(this, Target, Kind, Value, Caption);
  try {
    // Built here rather than in the constructor, so that a descendant's
    // choice of operator class counts.
    Item->RebuildOperator();
    Item->ApplyBlankCaption();
  } catch (...) {
    Item->FParent = nullptr;
    delete Item;
    throw;
  }
  AdoptChild(Item);
  return Item;
}

void TgwFilterCriteriaItemList::DeleteChildren() {
  TgwFilterCriteria* Criteria = GetCriteria();
  if (Criteria) Criteria->HoldChanges();
  FChildren.Clear();
  if (Criteria) Criteria->ReleaseChanges();
}

Integer TgwFilterCriteriaItemList::Depth() const {
  Integer Result = 0;
  for (const TgwFilterCriteriaItemList* List = Parent(); List; List = List->Parent())
    ++Result;
  return Result;
}

void TgwFilterCriteriaItemList::LoadItem(TStream* Stream) {
  if (Depth() > MaxListNesting) gwRaiseReadError();
  const Byte JunctionByte = gwReadByte(Stream);
  if (JunctionByte > fjNotOr) gwRaiseReadError();
  SetJunction(TgwFilterJunction(JunctionByte));
  const Integer Count = gwReadInt32(Stream);
  // Every child takes at least one byte.
  if (Count < 0 || Count > gwBytesLeft(Stream)) gwRaiseReadError();
  for (Integer I = 0; I < Count; ++I)
    LoadChild(Stream);
}

void TgwFilterCriteriaItemList::StoreItem(TStream* Stream) {
  gwWriteByte(Stream, Byte(FJunction));
  gwWriteInt32(Stream, ChildCount());
  for (TgwCustomFilterCriteriaItem* Child : FChildren)
    StoreChild(Stream, Child);
}

void TgwFilterCriteriaItemList::LoadChild(TStream* Stream) {
  if (gwReadByte(Stream) != 0) {
    AddList(fjAnd)->LoadItem(Stream);
    return;
  }
  TgwFilterCriteriaItem* Condition =
      GetCriteria()->AppendCondition(this, nullptr, fokEqual, Variant(), String());
  Condition->LoadItem(Stream);
  if (!Condition->GetTarget()) delete Condition; // its target is unknown here
}

void TgwFilterCriteriaItemList::StoreChild(TStream* Stream, TgwCustomFilterCriteriaItem* Child) {
  gwWriteByte(Stream, Child->IsList() ? 1 : 0);
  Child->StoreItem(Stream);
}

// --- TgwFilterCriteriaItem ------------------------------------------------------------------

TgwFilterCriteriaItem::TgwFilterCriteriaItem(TgwFilterCriteriaItemList* AParent, TObject* ATarget,
                                             Byte AKind, Variant AValue, String ACaption)
    : TgwCustomFilterCriteriaItem(AParent), FValueCaption(std::move(ACaption)), FTarget(ATarget),
      FKind(AKind), FValue(std::move(AValue)) {
  if (AKind >= gwFilterOperatorKindCount) throw ERangeError(&SRangeError);
}

TgwFilterCriteriaItem::~TgwFilterCriteriaItem() = default;

void TgwFilterCriteriaItem::FetchRecordValue(Integer, Variant&) {
  RaiseAbstract();
}

String TgwFilterCriteriaItem::ReadFieldCaption() {
  RaiseAbstract();
}

String TgwFilterCriteriaItem::ReadFieldName() {
  RaiseAbstract();
}

String TgwFilterCriteriaItem::ComposeValueCaption() {
  String Caption = FValueCaption;
  FOperator->AdjustCaption(Caption);
  return Caption;
}

String TgwFilterCriteriaItem::ComposeValueText() {
  String Text;
  FOperator->ValueFilterText(FValue, Text);
  return Text;
}

TgwFilterOperatorClass TgwFilterCriteriaItem::ChooseOperatorClass() {
  const bool NullTestable =
      FKind == fokEqual || FKind == fokNotEqual || FKind == fokLike || FKind == fokNotLike;
  if (NullTestable && IsBlankValue(FValue)) {
    return FKind == fokEqual || FKind == fokLike
               ? TgwFilterOperatorClass(TgwFilterNullOperator::StaticClass())
               : TgwFilterOperatorClass(TgwFilterNotNullOperator::StaticClass());
  }
  return gwFilterOperatorClassOfKind(FKind);
}

void TgwFilterCriteriaItem::SetTarget(TObject* Value) {
  if (FTarget == Value) return;
  FTarget = Value;
  MarkChanged();
}

void TgwFilterCriteriaItem::RebuildOperator() {
  const bool Existed = FOperator != nullptr;
  const TgwFilterOperatorClass OperatorClass = ChooseOperatorClass();
  FOperator.reset(OperatorClass.Create(this));
  if (Existed) MarkChanged();
}

bool TgwFilterCriteriaItem::IsBlankValue(const Variant& Value) const {
  TgwFilterCriteria* Criteria = GetCriteria();
  return Criteria ? Criteria->IsBlankValue(Value) : VarIsNull(Value);
}

void TgwFilterCriteriaItem::SetCondition(Byte Value) {
  if (Value >= gwFilterOperatorKindCount) throw ERangeError(&SRangeError);
  if (FKind == Value) return;
  FKind = Value;
  RebuildOperator();
}

void TgwFilterCriteriaItem::AssignConditionValue(const Variant& Value) {
  if (gwCompareVariants(FValue, Value) == 0) return;
  FValue = Value;
  RebuildOperator();
}

void TgwFilterCriteriaItem::SetValueCaption(const String& Value) {
  if (FValueCaption == Value) return;
  FValueCaption = Value;
  MarkChanged();
}

void TgwFilterCriteriaItem::ApplyBlankCaption() {
  if (Is<TgwFilterNullOperator>(FOperator.get()) && FValueCaption.empty())
    FValueCaption = gwLoadFilterCaption(&sgwFilterBlankCaption);
}

void TgwFilterCriteriaItem::LoadItem(TStream* Stream) {
  TgwFilterCriteria* Criteria = GetCriteria();
  const Byte Kind = gwReadByte(Stream);
  if (Kind >= gwFilterOperatorKindCount) gwRaiseReadError();
  SetCondition(Kind);
  SetValueCaption(gwReadAnsiString(Stream));
  const Integer ID = gwReadInt32(Stream);
  const String Name = Criteria->ReadingVersion() >= 3 ? gwReadAnsiString(Stream) : String();
  AssignConditionValue(gwReadVariantValue(Stream));
  TObject* Target = nullptr;
  if (!Name.empty()) {
    Target = Criteria->TargetFromName(Name);
    if (!Target) {
      // A target with a name of its own would have been found by it.
      Target = Criteria->TargetFromID(ID);
      if (Target && !Criteria->TargetToName(Target).empty()) Target = nullptr;
    }
  } else {
    Target = Criteria->TargetFromID(ID);
  }
  SetTarget(Target);
  ApplyBlankCaption();
}

void TgwFilterCriteriaItem::StoreItem(TStream* Stream) {
  TgwFilterCriteria* Criteria = GetCriteria();
  gwWriteByte(Stream, FKind);
  gwWriteAnsiString(Stream, FValueCaption);
  gwWriteInt32(Stream, Criteria->TargetToID(FTarget));
  if (Criteria->WritingVersion() >= 3) gwWriteAnsiString(Stream, Criteria->TargetToName(FTarget));
  gwWriteVariantValue(Stream, FValue);
}

// --- TgwFilterCriteria ----------------------------------------------------------------------

TgwFilterCriteria::TgwFilterCriteria()
    : FRoot(std::make_unique<TgwFilterCriteriaItemList>(nullptr, fjAnd)) {
  FRoot->FCriteria = this;
}

TgwFilterCriteria::~TgwFilterCriteria() {
  ++FHoldCount; // nothing is announced while the tree goes
  FRoot.reset();
}

void TgwFilterCriteria::Assign(TPersistent* Source) {
  AssignCriteria(Source, false);
}

bool TgwFilterCriteria::Evaluate(Integer RecordIndex) {
  return EvaluateList(FRoot.get(), RecordIndex);
}

bool TgwFilterCriteria::EvaluateList(TgwFilterCriteriaItemList* List, Integer RecordIndex) {
  bool Result = true;
  bool First = true;
  const TgwFilterJunction Junction = List->Junction();
  for (Integer I = 0; I < List->ChildCount(); ++I) {
    TgwCustomFilterCriteriaItem* Child = List->ChildAt(I);
    const bool ChildResult =
        Child->IsList()
            ? EvaluateList(static_cast<TgwFilterCriteriaItemList*>(Child), RecordIndex)
            : EvaluateCondition(static_cast<TgwFilterCriteriaItem*>(Child), RecordIndex);
    Result = gwJoinFilterResult(Junction, First, Result, ChildResult);
    First = false;
  }
  return Result;
}

bool TgwFilterCriteria::EvaluateCondition(TgwFilterCriteriaItem* Condition, Integer RecordIndex) {
  try {
    return EvaluatePrepared(Condition, PrepareCompareValue(Condition->Value()), RecordIndex);
  } catch (const EVariantError&) {
    if (FOptions.Contains(fcoSoftCompare)) return false;
    throw;
  }
}

bool TgwFilterCriteria::EvaluatePrepared(TgwFilterCriteriaItem* Condition,
                                         const Variant& PreparedValue, Integer RecordIndex) {
  try {
    Variant RecordValue;
    Condition->FetchRecordValue(RecordIndex, RecordValue);
    return TestPrepared(Condition, PrepareCompareValue(RecordValue), PreparedValue);
  } catch (const EVariantError&) {
    if (FOptions.Contains(fcoSoftCompare)) return false;
    throw;
  }
}

bool TgwFilterCriteria::TestPrepared(TgwFilterCriteriaItem* Condition,
                                     const Variant& PreparedRecordValue,
                                     const Variant& PreparedValue) {
  TgwFilterOperator* Operator = Condition->Operator();
  if (FOptions.Contains(fcoIgnoreNull) && !Operator->TestsForNull() &&
      IsBlankValue(PreparedRecordValue))
    return false;
  return Operator->TestValue(PreparedRecordValue, PreparedValue);
}

TgwFilterCriteriaItem* TgwFilterCriteria::AppendCondition(TgwFilterCriteriaItemList* List,
                                                          TObject* Target, Byte Kind,
                                                          const Variant& Value,
                                                          const String& Caption) {
  return (List ? List : FRoot.get())->AppendCondition(Target, Kind, Value, Caption);
}

void TgwFilterCriteria::DeleteAllItems() {
  HoldChanges();
  TryFinally(
      [&] {
        FRoot->DeleteChildren();
        FRoot->SetJunction(fjAnd);
      },
      [&] { ReleaseChanges(); });
}

TgwFilterCriteriaItem* TgwFilterCriteria::FindInList(TgwFilterCriteriaItemList* List,
                                                     TObject* Target) {
  for (Integer I = 0; I < List->ChildCount(); ++I) {
    TgwCustomFilterCriteriaItem* Child = List->ChildAt(I);
    if (Child->IsList()) {
      if (auto* Found = FindInList(static_cast<TgwFilterCriteriaItemList*>(Child), Target))
        return Found;
    } else if (static_cast<TgwFilterCriteriaItem*>(Child)->GetTarget() == Target) {
      return static_cast<TgwFilterCriteriaItem*>(Child);
    }
  }
  return nullptr;
}

TgwFilterCriteriaItem* TgwFilterCriteria::FindItemOfTarget(TObject* Target) {
  return FindInList(FRoot.get(), Target);
}

void TgwFilterCriteria::RemoveCondition(TgwFilterCriteriaItem* Condition) {
  TgwFilterCriteriaItemList* List = Condition->Parent();
  delete Condition;
  while (List != FRoot.get() && List->ChildCount() == 0) {
    TgwFilterCriteriaItemList* Outer = List->Parent();
    delete List;
    List = Outer;
  }
  // A NOT list keeps its one child: dissolving it would drop the negation.
  const bool Dissolvable = List->Junction() == fjAnd || List->Junction() == fjOr;
  if (List == FRoot.get() || List->ChildCount() != 1 || !Dissolvable) return;
  TgwFilterCriteriaItemList* Outer = List->Parent();
  TgwCustomFilterCriteriaItem* Remaining = List->FChildren[0];
  List->FChildren.Extract(Remaining);
  delete List;
  Outer->AdoptChild(Remaining);
}

void TgwFilterCriteria::RemoveItemsOfTarget(TObject* Target) {
  HoldChanges();
  bool Removed = false;
  try {
    while (TgwFilterCriteriaItem* Condition = FindItemOfTarget(Target)) {
      RemoveCondition(Condition);
      Removed = true;
    }
  } catch (...) {
    ReleaseChanges();
    throw;
  }
  if (Removed)
    ReleaseChanges();
  else
    CancelHold();
}

bool TgwFilterCriteria::HasNoConditions() {
  return FRoot->ChildCount() == 0;
}

bool TgwFilterCriteria::HasContent() const {
  return FWritingComponentForm || FRoot->Junction() != fjAnd || FRoot->ChildCount() > 0;
}

void TgwFilterCriteria::ReleaseChanges() {
  --FHoldCount;
  ApplyPendingChange();
}

void TgwFilterCriteria::MarkChanged() {
  FChanged = true;
  ApplyPendingChange();
}

void TgwFilterCriteria::ApplyPendingChange() {
  if (!FChanged || FHoldCount != 0) return;
  FChanged = false;
  PrepareOperators();
  FireChanged();
}

void TgwFilterCriteria::PrepareListOperators(TgwFilterCriteriaItemList* List) {
  for (Integer I = 0; I < List->ChildCount(); ++I) {
    TgwCustomFilterCriteriaItem* Child = List->ChildAt(I);
    if (Child->IsList())
      PrepareListOperators(static_cast<TgwFilterCriteriaItemList*>(Child));
    else
      static_cast<TgwFilterCriteriaItem*>(Child)->Operator()->PrepareOperands();
  }
}

void TgwFilterCriteria::PrepareOperators() {
  PrepareListOperators(FRoot.get());
}

void TgwFilterCriteria::FireChanged() {
  if (FOnChanged) FOnChanged(this);
}

// --- Text -----------------------------------------------------------------------------------

String TgwFilterCriteria::ValueToText(const Variant& Value) {
  return VarToStr(Value);
}

String TgwFilterCriteria::DateToText(const Variant& Value) {
  if (FDateTimeFormat.empty()) return VarToStr(Value);
  return FormatDateTime(FDateTimeFormat, VarToDateTime(Value));
}

void TgwFilterCriteria::CustomizeValueText(TgwFilterCriteriaItem*, const Variant&, String&) {}

String TgwFilterCriteria::ComposeCaptionText() {
  return ComposeText(true);
}

String TgwFilterCriteria::ComposeFilterText() {
  return ComposeText(false);
}

String TgwFilterCriteria::ComposeText(bool AsCaption) {
  return ComposeListText(FRoot.get(), AsCaption);
}

// An empty list composes nothing (not "()" or "NOT ()", which no filter
// parser accepts), and neither does a list of empty lists.
String TgwFilterCriteria::ComposeListText(TgwFilterCriteriaItemList* List, bool AsCaption) {
  const TgwFilterJunction Junction = List->Junction();
  const bool IsOr = Junction == fjOr || Junction == fjNotOr;
  const String Word = AsCaption
                          ? gwLoadFilterCaption(IsOr ? &sgwFilterOrCaption : &sgwFilterAndCaption)
                          : String(IsOr ? "OR" : "AND");
  String Text;
  for (Integer I = 0; I < List->ChildCount(); ++I) {
    TgwCustomFilterCriteriaItem* Child = List->ChildAt(I);
    const String ChildText =
        Child->IsList() ? ComposeListText(static_cast<TgwFilterCriteriaItemList*>(Child), AsCaption)
                        : ComposeItemText(static_cast<TgwFilterCriteriaItem*>(Child), AsCaption);
    if (ChildText.empty()) continue;
    if (!Text.empty()) Text += " " + Word + " ";
    Text += "(" + ChildText + ")";
  }
  if (Text.empty() || (Junction != fjNotAnd && Junction != fjNotOr)) return Text;
  const String NotWord = AsCaption ? gwLoadFilterCaption(&sgwFilterNotCaption) : String("NOT");
  return NotWord + " (" + Text + ")";
}

String TgwFilterCriteria::ComposeItemText(TgwFilterCriteriaItem* Condition, bool AsCaption) {
  TgwFilterOperator* Operator = Condition->Operator();
  String Text;
  if (!AsCaption && Operator->BuildsWholeExpression()) {
    Operator->ComposeExpression(Condition->Value(), Text);
    return Text;
  }
  Text = ComposeItemFieldText(Condition, AsCaption) + " " +
         ComposeItemOperatorText(Condition, AsCaption);
  const String ValueText = ComposeItemValueText(Condition, AsCaption);
  if (!ValueText.empty()) Text += " " + ValueText;
  return Text;
}

String TgwFilterCriteria::ComposeItemFieldText(TgwFilterCriteriaItem* Condition, bool AsCaption) {
  return AsCaption ? Condition->ReadFieldCaption() : Condition->ReadFieldName();
}

String TgwFilterCriteria::ComposeItemOperatorText(TgwFilterCriteriaItem* Condition,
                                                  bool AsCaption) {
  TgwFilterOperator* Operator = Condition->Operator();
  String Text;
  if (AsCaption && (Operator->IsDescriptive() || FOptions.Contains(fcoShowOperatorDescription)))
    Operator->CaptionText(Text);
  else
    Operator->FilterWord(Text);
  return Text;
}

String TgwFilterCriteria::ComposeItemValueText(TgwFilterCriteriaItem* Condition, bool AsCaption) {
  return AsCaption ? Condition->ComposeValueCaption() : Condition->ComposeValueText();
}

// --- Targets and classes --------------------------------------------------------------------

Integer TgwFilterCriteria::TargetToID(TObject*) {
  RaiseAbstract();
}

String TgwFilterCriteria::TargetToName(TObject*) {
  RaiseAbstract();
}

TObject* TgwFilterCriteria::TargetFromID(Integer) {
  RaiseAbstract();
}

TObject* TgwFilterCriteria::TargetFromName(const String&) {
  RaiseAbstract();
}

TgwFilterCriteriaItemClass TgwFilterCriteria::ConditionClass() {
  return TgwFilterCriteriaItemClass::Of();
}

TgwFilterCriteriaItemListClass TgwFilterCriteria::GetItemListClass() {
  return TgwFilterCriteriaItemListClass::Of();
}

TClassOf<TgwFilterValueList> TgwFilterCriteria::GetValueListClass() {
  return TClassOf<TgwFilterValueList>::Of();
}

Variant TgwFilterCriteria::PrepareCompareValue(const Variant& Value) {
  if (VarType(Value) == varCurrency) return Variant(Value.AsDouble());
  if (VarIsStr(Value) && FOptions.Contains(fcoCaseInsensitive)) {
    if (VarType(Value) == varOleStr) return Variant(WideUpperCase(Value.AsWideString()));
    return Variant(AnsiUpperCase(Value.AsString()));
  }
  if (VarIsArray(Value)) {
    Variant Result = Value;
    for (Integer I = VarArrayLowBound(Value, 1); I <= VarArrayHighBound(Value, 1); ++I)
      VarArrayPut(Result, PrepareCompareValue(VarArrayGet(Value, I)), I);
    return Result;
  }
  return Value;
}

bool TgwFilterCriteria::IsBlankValue(const Variant& Value) {
  return FOptions.Contains(fcoSoftNull) ? gwIsBlankVariant(Value) : VarIsNull(Value);
}

// --- Settings -------------------------------------------------------------------------------

void TgwFilterCriteria::SetDateTimeFormat(const String& Value) {
  if (FDateTimeFormat == Value) return;
  FDateTimeFormat = Value;
  MarkChanged();
}

void TgwFilterCriteria::SetOptions(TgwFilterCriteriaOptions Value) {
  if (FOptions == Value) return;
  FOptions = Value;
  MarkChanged();
}

void TgwFilterCriteria::SetPercentWildcard(char Value) {
  if (FPercentWildcard == Value) return;
  FPercentWildcard = Value;
  MarkChanged();
}

void TgwFilterCriteria::SetUnderscoreWildcard(char Value) {
  if (FUnderscoreWildcard == Value) return;
  FUnderscoreWildcard = Value;
  MarkChanged();
}

void TgwFilterCriteria::ResetSettings() {
  HoldChanges();
  SetOptions({});
  SetPercentWildcard('%');
  FSupportedLike = true;
  FTranslateBetween = false;
  FTranslateLike = false;
  FTranslateIn = false;
  SetUnderscoreWildcard('_');
  ReleaseChanges();
}

// --- Assignment and streams -----------------------------------------------------------------

void TgwFilterCriteria::AssignCriteria(TPersistent* Source, bool IgnoreTargetNames) {
  auto* Other = dynamic_cast<TgwFilterCriteria*>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  if (Other == this) return;
  HoldChanges();
  TryFinally(
      [&] {
        SetDateTimeFormat(Other->FDateTimeFormat);
        FMaxValueListCount = Other->FMaxValueListCount;
        SetOptions(Other->FOptions);
        SetPercentWildcard(Other->FPercentWildcard);
        FTranslateBetween = Other->FTranslateBetween;
        FTranslateLike = Other->FTranslateLike;
        FTranslateIn = Other->FTranslateIn;
        FSupportedLike = Other->FSupportedLike;
        SetUnderscoreWildcard(Other->FUnderscoreWildcard);
        AssignItems(Other, IgnoreTargetNames);
        CopyEventHandlers(Other);
      },
      [&] { ReleaseChanges(); });
}

void TgwFilterCriteria::CopyEventHandlers(TgwFilterCriteria* Source) {
  FOnChanged = Source->FOnChanged;
}

void TgwFilterCriteria::AssignItems(TgwFilterCriteria* Source, bool IgnoreTargetNames) {
  if (Source == this || IsSameAs(Source)) return;
  TMemoryStream Stream;
  const Byte SourceVersion = Source->FVersion;
  if (IgnoreTargetNames) Source->FVersion = std::min<Byte>(SourceVersion, 2);
  TryFinally([&] { Source->WriteCriteria(&Stream, FVersion); },
             [&] { Source->FVersion = SourceVersion; });
  Stream.SetPosition(0);
  ReadCriteria(&Stream);
}

void TgwFilterCriteria::WriteCriteria(TStream* Stream, Byte Version) {
  Byte Written = Version == 0 ? FVersion : std::min(FVersion, Version);
  Written = std::clamp<Byte>(Written, 2, 3); // versions 2 and 3 are the ones written
  FWritingVersion = Written;
  gwWriteInt32(Stream, Written == 2 ? -1 : -2);
  FRoot->StoreItem(Stream);
}

void TgwFilterCriteria::ReadRoot(TStream* Stream, TgwFilterCriteriaItemList* Root) {
  const Integer VersionID = gwReadInt32(Stream);
  FReadingVersion = VersionID == -2 ? 3 : VersionID == -1 ? 2 : 1;
  if (FReadingVersion >= 2) {
    Root->LoadItem(Stream);
    return;
  }
  if (VersionID > gwBytesLeft(Stream)) gwRaiseReadError();
  for (Integer I = 0; I < VersionID; ++I)
    Root->LoadChild(Stream);
}

// Reads into a fresh tree and puts it in place only when the whole stream
// was read: a damaged stream leaves the criteria as they were.
void TgwFilterCriteria::ReadCriteria(TStream* Stream) {
  HoldChanges();
  const bool WasChanged = FChanged;
  const Byte WasReadingVersion = FReadingVersion;
  std::unique_ptr<TgwFilterCriteriaItemList> Fresh(GetItemListClass().Create(nullptr, Byte(fjAnd)));
  Fresh->FCriteria = this;
  try {
    ReadRoot(Stream, Fresh.get());
  } catch (...) {
    Fresh.reset(); // before the flags are put back: its items report their going
    FChanged = WasChanged;
    FReadingVersion = WasReadingVersion;
    CancelHold();
    throw;
  }
  std::swap(FRoot, Fresh);
  Fresh.reset(); // the old tree
  FChanged = true;
  ReleaseChanges();
}

bool TgwFilterCriteria::IsSameAs(TgwFilterCriteria* Other) {
  TMemoryStream Mine;
  TMemoryStream Theirs;
  WriteCriteria(&Mine, Other->FVersion);
  Other->WriteCriteria(&Theirs, FVersion);
  return Mine.Size() == Theirs.Size() &&
         std::memcmp(Mine.Memory(), Theirs.Memory(), size_t(Mine.Size())) == 0;
}

void TgwFilterCriteria::WriteWrappedStream(TStream* Stream) {
  TFilterWrapper Wrapper(this);
  FWritingComponentForm = true;
  TryFinally([&] { WriteComponentToStream(*Stream, &Wrapper); },
             [&] { FWritingComponentForm = false; });
}

void TgwFilterCriteria::ReadWrappedStream(TStream* Stream) {
  TFilterWrapper Wrapper(this);
  HoldChanges();
  TryFinally([&] { ReadComponentFromStream(*Stream, &Wrapper); }, [&] { ReleaseChanges(); });
}
