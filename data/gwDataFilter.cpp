#include "data/gwDataFilter.h"

#include <algorithm>

#include "data/gwDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataProvider.h"
#include "data/gwDataStrs.h"
#include "data/gwFilterOperators.h"
#include "data/gwLike.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"

GW_DEFINE_CLASS(TgwDataFilterCriteria) {
  Class.Property("Active", &TgwDataFilterCriteria::Active, &TgwDataFilterCriteria::SetActive)
      .Default(false);
  Class.Property("OnGetValueList", &TgwDataFilterCriteria::OnGetValueList,
                 &TgwDataFilterCriteria::SetOnGetValueList);
}

TgwDataFilterCriteria::TgwDataFilterCriteria(TgwCustomDataController* AController)
    : FController(AController) {
  SetVersion(3);
}

TgwDataFilterCriteria::~TgwDataFilterCriteria() {
  FDestroying = true;
  if (FController->Filters()) FController->Filters()->Remove(this);
}

// The tree goes into a form description as the binary property "Criteria".
void TgwDataFilterCriteria::DefineProperties(TFiler* Filer) {
  TgwFilterCriteria::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      "Criteria", [this](TStream& Stream) { ReadCriteria(&Stream); },
      [this](TStream& Stream) { StoreToStream(&Stream); }, HasContent());
}

TgwDataFilterValueList* TgwDataFilterCriteria::NewValueList() {
  return static_cast<TgwDataFilterValueList*>(GetValueListClass().Create(this));
}

bool TgwDataFilterCriteria::IsFilteringRecords() {
  return FActive && !HasNoConditions() && !FController->IsGridMode();
}

TObject* TgwDataFilterCriteria::FieldOfTarget(TObject* Target) const {
  if (!Target || dynamic_cast<TgwCustomDataField*>(Target)) return Target;
  return FController->Fields()->FindFieldOfItem(Target);
}

TObject* TgwDataFilterCriteria::ItemOfTarget(TObject* Target) const {
  auto* Field = dynamic_cast<TgwCustomDataField*>(Target);
  return Field ? Field->Item() : Target;
}

Integer TgwDataFilterCriteria::TargetToID(TObject* Target) {
  return FController->GetItemID(ItemOfTarget(Target));
}

String TgwDataFilterCriteria::TargetToName(TObject* Target) {
  TObject* Item = ItemOfTarget(Target);
  return Item ? FController->GetItemName(Item) : String();
}

TObject* TgwDataFilterCriteria::TargetFromID(Integer ID) {
  return FController->FindItemByID(ID);
}

TObject* TgwDataFilterCriteria::TargetFromName(const String& Name) {
  return FController->FindItemByName(Name);
}

TgwFilterCriteriaItemClass TgwDataFilterCriteria::ConditionClass() {
  return TgwFilterCriteriaItemClass(TgwDataFilterCriteriaItem::StaticClass());
}

TClassOf<TgwFilterValueList> TgwDataFilterCriteria::GetValueListClass() {
  return TClassOf<TgwFilterValueList>(TgwDataFilterValueList::StaticClass());
}

void TgwDataFilterCriteria::FireChanged() {
  if (FController->Filters()->Contains(this) || FDestroying || FController->IsOwnerDestroying() ||
      FController->IsOwnerLoading())
    return;
  if (!FController->Provider()->HasActiveState()) FController->Post();
  FController->ApplyFilterChange();
  TgwFilterCriteria::FireChanged();
}

void TgwDataFilterCriteria::AssignCriteria(TPersistent* Source, bool IgnoreTargetNames) {
  auto* Other = dynamic_cast<TgwDataFilterCriteria*>(Source);
  if (!Other) {
    TgwFilterCriteria::AssignCriteria(Source, IgnoreTargetNames);
    return;
  }
  HoldChanges();
  TryFinally(
      [&] {
        TgwFilterCriteria::AssignCriteria(Source, IgnoreTargetNames);
        SetActive(Other->Active());
      },
      [&] { ReleaseChanges(); });
}

void TgwDataFilterCriteria::CopyEventHandlers(TgwFilterCriteria* Source) {
  TgwFilterCriteria::CopyEventHandlers(Source);
  if (auto* Other = dynamic_cast<TgwDataFilterCriteria*>(Source))
    FOnGetValueList = Other->FOnGetValueList;
}

TgwFilterCriteriaItem* TgwDataFilterCriteria::AppendCondition(TgwFilterCriteriaItemList* List,
                                                              TObject* Target, Byte Kind,
                                                              const Variant& Value,
                                                              const String& Caption) {
  return TgwFilterCriteria::AppendCondition(List, FieldOfTarget(Target), Kind, Value, Caption);
}

TgwFilterCriteriaItem* TgwDataFilterCriteria::FindItemOfTarget(TObject* Target) {
  return FindFieldCondition(Root(), FieldOfTarget(Target));
}

// Conditions show items but keep fields: search by the kept field.
TgwFilterCriteriaItem* TgwDataFilterCriteria::FindFieldCondition(TgwFilterCriteriaItemList* List,
                                                                 TObject* Field) {
  for (Integer I = 0; I < List->ChildCount(); ++I) {
    TgwCustomFilterCriteriaItem* Child = List->ChildAt(I);
    if (Child->IsList()) {
      if (auto* Found = FindFieldCondition(static_cast<TgwFilterCriteriaItemList*>(Child), Field))
        return Found;
    } else if (auto* Condition = dynamic_cast<TgwDataFilterCriteriaItem*>(Child);
               Condition && Condition->Field() == Field) {
      return Condition;
    }
  }
  return nullptr;
}

void TgwDataFilterCriteria::RemoveItemsOfField(TgwCustomDataField* Field) {
  RemoveItemsOfTarget(Field);
}

void TgwDataFilterCriteria::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  MarkChanged();
}

// --- Conditions ------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDataFilterCriteriaItem) {}

TgwDataFilterCriteria* TgwDataFilterCriteriaItem::DataCriteria() const {
  return static_cast<TgwDataFilterCriteria*>(GetCriteria());
}

TgwCustomDataField* TgwDataFilterCriteriaItem::Field() const {
  return dynamic_cast<TgwCustomDataField*>(TgwFilterCriteriaItem::GetTarget());
}

void TgwDataFilterCriteriaItem::FetchRecordValue(Integer RecordIndex, Variant& Value) {
  TgwCustomDataField* F = Field();
  Value = F ? DataCriteria()->DataController()->GetFilterDataValue(RecordIndex, F) : Null();
}

String TgwDataFilterCriteriaItem::ReadFieldCaption() {
  TgwCustomDataField* F = Field();
  if (!F || !F->Item()) return String();
  return DataCriteria()->DataController()->GetFilterItemCaption(F->Item());
}

String TgwDataFilterCriteriaItem::ReadFieldName() {
  TgwCustomDataField* F = Field();
  if (!F || !F->Item()) return String();
  return DataCriteria()->DataController()->GetFilterItemName(F->Item());
}

TObject* TgwDataFilterCriteriaItem::GetTarget() const {
  TgwCustomDataField* F = Field();
  return F ? F->Item() : nullptr;
}

void TgwDataFilterCriteriaItem::SetTarget(TObject* Value) {
  TgwFilterCriteriaItem::SetTarget(DataCriteria()->FieldOfTarget(Value));
}

// --- Value list ------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDataFilterValueList) {}

void TgwDataFilterValueList::FillValues(Integer ItemIndex, bool UseItemSortRule,
                                        bool UseFilteredRecords) {
  auto* Criteria = static_cast<TgwDataFilterCriteria*>(this->Criteria());
  TgwCustomDataController* Controller = Criteria->DataController();
  DropAllEntries();
  if (UseItemSortRule) SetSortByDisplayText(Controller->IsStringCompare(ItemIndex));
  AddEntry(fviAll, Null(), gwLoadFilterCaption(&sgwFilterAllCaption), true);
  AddEntry(fviCustom, Null(), gwLoadFilterCaption(&sgwFilterCustomCaption), true);
  TgwCustomDataField* Field = Controller->FieldOfItemIndex(ItemIndex);
  bool Blanks = false;
  if (Controller->IsGridMode()) {
    Blanks = true;
  } else {
    const bool Filtered = UseFilteredRecords && Controller->GetVisibleRecordCount() > 0;
    UseFilteredRecords = Filtered;
    const Integer Count =
        Filtered ? Controller->GetVisibleRecordCount() : Controller->StoredRecordTotal();
    for (Integer I = 0; I < Count; ++I) {
      const Integer Record = Filtered ? Controller->GetVisibleRecordIndex(I) : I;
      const Variant Value = Controller->GetFilterDataValue(Record, Field);
      if (Criteria->IsBlankValue(Value))
        Blanks = true;
      else
        AddEntry(fviValue, Value, Controller->GetFilterDisplayText(Record, ItemIndex), false);
    }
  }
  if (Blanks) AddEntry(fviBlanks, Null(), gwLoadFilterCaption(&sgwFilterBlanksCaption), true);
  bool NotNullCondition = false;
  if (UseFilteredRecords)
    if (TgwFilterCriteriaItem* Condition = Criteria->FindItemOfTarget(Field))
      NotNullCondition = Condition->ConditionKind() == fokNotNull;
  if (Blanks || NotNullCondition)
    AddEntry(fviNonBlanks, Null(), gwLoadFilterCaption(&sgwFilterNonBlanksCaption), true);
  if (Criteria->OnGetValueList().Assigned()) Criteria->OnGetValueList()(Criteria, ItemIndex, this);
}

// --- Filter list -----------------------------------------------------------------------

void TgwDataFilterList::RemoveItemsOfField(TgwCustomDataField* Field) {
  for (TgwDataFilterCriteria* Criteria : FItems)
    Criteria->RemoveItemsOfField(Field);
}
