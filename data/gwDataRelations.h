#pragma once
// Master-detail relations of a data controller: one relation per detail
// level, and per record a detail object (kept in an internal field of the
// master, so it follows its record) with the active relation, the expanded
// flag and one info per relation holding the link object a view made.

#include <memory>
#include <vector>

#include "platform/classes/Objects.h"
#include "platform/rtl/OwningList.h"

class TgwCustomDataController;
class TgwCustomDataField;
class TgwCustomDataRelationList;

class TgwDetailInfoObject : public TObject {
  GW_CLASS(TgwDetailInfoObject, TObject)

public:
  TgwDetailInfoObject() = default;
  std::unique_ptr<TObject> LinkObject;
  bool HasChildren = false;
  bool HasChildrenAssigned = false;
};

class TgwDetailObject : public TObject {
  GW_CLASS(TgwDetailObject, TObject)

public:
  TgwDetailObject() = default;
  ~TgwDetailObject() override { FreeInfos(); }

  void FreeInfos();
  void FreeInfo(Integer Index);
  TgwDetailInfoObject* InfoAt(Integer Index) const;
  Integer InfoCount() const { return Integer(FInfos.size()); }
  // The info of relation Index, made on first use.
  TgwDetailInfoObject* InfoFor(Integer Index);
  void SetLinkObject(Integer Index, TObject* LinkObject);
  TObject* LinkObjectAt(Integer Index) const;
  bool HasNoLinkObjects() const;
  bool ForgetHasChildren();
  void FixActiveRelation(const TgwCustomDataRelationList* Relations);

  Integer ActiveRelationIndex = -1;
  bool Expanded = false;

private:
  std::vector<std::unique_ptr<TgwDetailInfoObject>> FInfos;
};

class TgwCustomDataRelation : public TObject {
  GW_CLASS(TgwCustomDataRelation, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomDataRelationList*, TObject*>;

  TgwCustomDataRelation(TgwCustomDataRelationList* AList, TObject* AItem);
  ~TgwCustomDataRelation() override;

  virtual void ForgetField(TgwCustomDataField*) {}
  virtual void AfterRelationChange(TgwCustomDataRelation*) {}

  void Changed();
  TgwCustomDataController* GetMasterController() const;
  Integer IndexInList() const;
  TObject* Item() const { return FItem; }
  TgwCustomDataController* DetailDataController() const { return FDetailDataController; }
  // A plain reference: the relation never calls back into Value.
  void SetDetailDataController(TgwCustomDataController* Value);
  // The pattern's own attachment: the relation detaches it when it goes.
  void AttachPattern(TgwCustomDataController* Pattern);

private:
  friend class TgwCustomDataRelationList;
  TgwCustomDataController* FDetailDataController = nullptr;
  bool FPatternAttached = false;
  TObject* FItem;
  TgwCustomDataRelationList* FList;
};

using TgwCustomDataRelationClass = TClassOf<TgwCustomDataRelation>;

class TgwCustomDataRelationList : public TObject {
  GW_CLASS(TgwCustomDataRelationList, TObject)

public:
  explicit TgwCustomDataRelationList(TgwCustomDataController* AController)
      : FController(AController) {}
  ~TgwCustomDataRelationList() override;

  TgwCustomDataRelation* AddRelationFor(TObject* Item);
  void AddRelation(TgwCustomDataRelation* Relation);
  void RemoveRelation(TgwCustomDataRelation* Relation);
  TgwCustomDataRelation* RelationAt(Integer Index) const { return FRelations[Index]; }
  Integer GetRelationCount() const { return FRelations.Count(); }
  TgwCustomDataRelation* RelationOfItem(const TObject* Item) const;
  void MoveRelation(Integer From, Integer To);
  void SuspendChanges() { ++FLockCount; }
  void ResumeChanges();
  void Clear();
  void CopyRelations(const TgwCustomDataRelationList* Source);
  TgwDetailObject* DetailObjectOf(Integer RecordIndex);
  bool ResetDetailInfo(Integer RecordIndex, Integer RelationIndex);
  bool HasLinkObject(Integer RecordIndex, Integer RelationIndex);
  void RemoveField(TgwCustomDataField* Field);
  bool DetailsUnused() const;
  // Reported after every relation change (unless suspended).
  void Changed(TgwCustomDataRelation* Relation);

  TgwCustomDataController* Controller() const { return FController; }
  TgwCustomDataField* DetailDataField() const { return FDetailField; }

private:
  TgwDetailObject* StoredDetailObject(Integer RecordIndex) const;
  void FreeAllDetailObjects();

  TgwCustomDataController* FController;
  TgwCustomDataField* FDetailField = nullptr;
  TOwningList<TgwCustomDataRelation> FRelations;
  Integer FLockCount = 0;
  bool FChangePending = false;
};
