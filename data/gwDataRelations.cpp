#include "data/gwDataRelations.h"

#include <algorithm>
#include <utility>

#include "data/gwDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"

// --- Detail objects --------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDetailInfoObject) {}
GW_DEFINE_CLASS(TgwDetailObject) {}

void TgwDetailObject::FreeInfos() {
  FInfos.clear();
}

void TgwDetailObject::FreeInfo(Integer Index) {
  if (Index >= 0 && Index < InfoCount()) FInfos[size_t(Index)].reset();
}

TgwDetailInfoObject* TgwDetailObject::InfoAt(Integer Index) const {
  return Index >= 0 && Index < InfoCount() ? FInfos[size_t(Index)].get() : nullptr;
}

TgwDetailInfoObject* TgwDetailObject::InfoFor(Integer Index) {
  if (InfoCount() <= Index) FInfos.resize(size_t(Index + 1));
  auto& Info = FInfos[size_t(Index)];
  if (!Info) Info = std::make_unique<TgwDetailInfoObject>();
  return Info.get();
}

void TgwDetailObject::SetLinkObject(Integer Index, TObject* LinkObject) {
  TgwDetailInfoObject* Info = InfoFor(Index);
  if (Info->LinkObject.get() != LinkObject) Info->LinkObject.reset(LinkObject);
}

TObject* TgwDetailObject::LinkObjectAt(Integer Index) const {
  const TgwDetailInfoObject* Info = InfoAt(Index);
  return Info ? Info->LinkObject.get() : nullptr;
}

bool TgwDetailObject::HasNoLinkObjects() const {
  return std::none_of(FInfos.begin(), FInfos.end(),
                      [](const auto& Info) { return Info && Info->LinkObject; });
}

bool TgwDetailObject::ForgetHasChildren() {
  bool Any = false;
  for (auto& Info : FInfos)
    if (Info && Info->HasChildrenAssigned) {
      Info->HasChildrenAssigned = false;
      Any = true;
    }
  return Any;
}

void TgwDetailObject::FixActiveRelation(const TgwCustomDataRelationList* Relations) {
  const Integer Count = Relations->GetRelationCount();
  if (InfoCount() < Count) FInfos.resize(size_t(Count));
  if (InfoCount() == 0) {
    ActiveRelationIndex = -1;
    return;
  }
  ActiveRelationIndex = std::clamp<Integer>(ActiveRelationIndex, 0, Count - 1);
  if (Relations->RelationAt(ActiveRelationIndex)->DetailDataController()) return;
  for (Integer I = 0; I < Count; ++I)
    if (Relations->RelationAt(I)->DetailDataController()) {
      ActiveRelationIndex = I;
      return;
    }
}

// --- Relations -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomDataRelation) {}

TgwCustomDataRelation::TgwCustomDataRelation(TgwCustomDataRelationList* AList, TObject* AItem)
    : FItem(AItem), FList(AList) {
  AList->AddRelation(this);
}

TgwCustomDataRelation::~TgwCustomDataRelation() {
  if (FList) FList->RemoveRelation(this);
  // Only a controller attached as pattern knows this relation and lets go of it.
  TgwCustomDataController* Pattern = std::exchange(FDetailDataController, nullptr);
  if (Pattern && std::exchange(FPatternAttached, false))
    Pattern->AttachAsPattern(nullptr, Pattern->IsPatternController());
}

void TgwCustomDataRelation::Changed() {
  if (FList) FList->Changed(this);
}

TgwCustomDataController* TgwCustomDataRelation::GetMasterController() const {
  return FList ? FList->Controller() : nullptr;
}

Integer TgwCustomDataRelation::IndexInList() const {
  for (Integer I = 0; I < FList->GetRelationCount(); ++I)
    if (FList->RelationAt(I) == this) return I;
  return -1;
}

void TgwCustomDataRelation::SetDetailDataController(TgwCustomDataController* Value) {
  FPatternAttached = false;
  if (FDetailDataController == Value) return;
  FDetailDataController = Value;
  Changed();
}

void TgwCustomDataRelation::AttachPattern(TgwCustomDataController* Pattern) {
  SetDetailDataController(Pattern);
  FPatternAttached = Pattern != nullptr;
}

GW_DEFINE_CLASS(TgwCustomDataRelationList) {}

TgwCustomDataRelationList::~TgwCustomDataRelationList() {
  FLockCount = 1; // no change reports while going
  // The controller has let their details go: the relations leave quietly.
  for (TgwCustomDataRelation* Relation : FRelations)
    Relation->FList = nullptr;
  FRelations.Clear();
}

TgwCustomDataRelation* TgwCustomDataRelationList::AddRelationFor(TObject* Item) {
  return FController->GetRelationClass().Create(this, Item);
}

void TgwCustomDataRelationList::AddRelation(TgwCustomDataRelation* Relation) {
  FRelations.Add(Relation);
  Changed(Relation);
}

void TgwCustomDataRelationList::RemoveRelation(TgwCustomDataRelation* Relation) {
  if (FRelations.IndexOf(Relation) < 0) return;
  FController->DetachDetailsOfRelation(Relation);
  FRelations.Extract(Relation);
  Relation->FList = nullptr;
  Changed(Relation);
}

TgwCustomDataRelation* TgwCustomDataRelationList::RelationOfItem(const TObject* Item) const {
  for (TgwCustomDataRelation* Relation : FRelations)
    if (Relation->Item() == Item) return Relation;
  return nullptr;
}

void TgwCustomDataRelationList::MoveRelation(Integer From, Integer To) {
  if (From == To) return;
  TgwCustomDataRelation* Relation = FRelations[From];
  FRelations.Move(From, std::clamp<Integer>(To, 0, GetRelationCount() - 1));
  Changed(Relation);
}

void TgwCustomDataRelationList::ResumeChanges() {
  if (--FLockCount == 0 && FChangePending) Changed(nullptr);
}

void TgwCustomDataRelationList::Clear() {
  SuspendChanges();
  TryFinally([&] { FRelations.Clear(); }, [&] { ResumeChanges(); });
}

void TgwCustomDataRelationList::CopyRelations(const TgwCustomDataRelationList* Source) {
  SuspendChanges();
  TryFinally(
      [&] {
        Clear();
        for (TgwCustomDataRelation* Other : Source->FRelations)
          AddRelationFor(Other->Item())->AfterRelationChange(Other);
      },
      [&] { ResumeChanges(); });
}

TgwDetailObject* TgwCustomDataRelationList::StoredDetailObject(Integer RecordIndex) const {
  return static_cast<TgwDetailObject*>(gwObjectFromValue(
      FController->DataStorage()->ReadValue(RecordIndex, FDetailField->ValueDefinition())));
}

TgwDetailObject* TgwCustomDataRelationList::DetailObjectOf(Integer RecordIndex) {
  FController->CheckRecordIndex(RecordIndex);
  if (!FDetailField) return nullptr;
  TgwDetailObject* Object = StoredDetailObject(RecordIndex);
  TgwValueDef* Def = FDetailField->ValueDefinition();
  if (!DetailsUnused()) {
    if (!Object) {
      Object = new TgwDetailObject;
      Object->ActiveRelationIndex = FController->AskViewValue();
      FController->DataStorage()->WriteValue(RecordIndex, Def, gwObjectToValue(Object));
    }
    Object->FixActiveRelation(this);
    return Object;
  }
  if (Object) FController->DataStorage()->WriteValue(RecordIndex, Def, Variant(0LL));
  return nullptr;
}

bool TgwCustomDataRelationList::ResetDetailInfo(Integer RecordIndex, Integer RelationIndex) {
  FController->CheckRecordIndex(RecordIndex);
  if (!FDetailField) return false;
  TgwDetailObject* Object = StoredDetailObject(RecordIndex);
  if (!Object) return false;
  if (RelationIndex == -1)
    Object->FreeInfos();
  else
    Object->FreeInfo(RelationIndex);
  return true;
}

bool TgwCustomDataRelationList::HasLinkObject(Integer RecordIndex, Integer RelationIndex) {
  FController->CheckRecordIndex(RecordIndex);
  if (!FDetailField) return false;
  const TgwDetailObject* Object = StoredDetailObject(RecordIndex);
  if (!Object) return false;
  return RelationIndex == -1 ? !Object->HasNoLinkObjects()
                             : Object->LinkObjectAt(RelationIndex) != nullptr;
}

void TgwCustomDataRelationList::RemoveField(TgwCustomDataField* Field) {
  if (FDetailField == Field) FDetailField = nullptr;
  for (TgwCustomDataRelation* Relation : FRelations)
    Relation->ForgetField(Field);
}

bool TgwCustomDataRelationList::DetailsUnused() const {
  return std::none_of(FRelations.begin(), FRelations.end(),
                      [](const TgwCustomDataRelation* R) { return R->DetailDataController(); });
}

void TgwCustomDataRelationList::FreeAllDetailObjects() {
  for (Integer R = 0; R < FController->StoredRecordTotal(); ++R)
    if (TgwDetailObject* Object = StoredDetailObject(R)) {
      Object->FreeInfos();
      FController->AddChanges(gwccActiveRelation);
    }
}

void TgwCustomDataRelationList::Changed(TgwCustomDataRelation*) {
  if (FLockCount > 0) {
    FChangePending = true;
    return;
  }
  FChangePending = false;
  FController->LockChanges();
  TryFinally(
      [&] {
        if (FRelations.Empty()) {
          TgwCustomDataField* Field = FDetailField;
          FDetailField = nullptr;
          delete Field;
        } else if (FDetailField) {
          FreeAllDetailObjects();
        } else {
          FDetailField = FController->AddInternalField();
          FDetailField->ChangeValueTypeClass(TgwObjectValueType::Class());
        }
      },
      [&] { FController->UnlockChanges(); });
  FController->NotifyMasterOfDetail();
}
