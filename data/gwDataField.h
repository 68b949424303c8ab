#pragma once
// Data fields: one per item a view shows plus the controller's internal
// fields. A field binds its item to one value definition of the controller's
// storage, or shares the column of another field it refers to.

#include <vector>

#include "data/gwDataStorage.h"
#include "platform/classes/Objects.h"
#include "platform/rtl/OwningList.h"

class TgwCustomDataController;
class TgwCustomDataFieldList;
class TComponent;

class TgwCustomDataField : public TObject {
  GW_CLASS(TgwCustomDataField, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomDataFieldList*>;

  explicit TgwCustomDataField(TgwCustomDataFieldList* AFieldList);
  // Leaves the list (handing its column to the first field that refers to
  // it) before freeing its value definition.
  ~TgwCustomDataField() override;

  virtual void TakeOverData(TgwCustomDataField* Source);
  virtual void ComponentRemoved(TComponent*) {}
  // A field that refers to another component registers its free notification
  // here and hears of its removal through ComponentRemoved.
  TComponent* ControllerNotifier() const;
  virtual bool CanHoldValues() const;
  virtual bool EditsWithoutProvider() const { return false; }
  virtual bool IsInternalField() const { return FInternal; }

  TgwValueDef* ValueDefinition() const;
  TgwValueTypeClass ValueTypeClass() const;
  bool IsTextStored() const;
  Integer FieldIndex() const;
  TgwCustomDataController* OwnerController() const;
  TgwCustomDataFieldList* FieldList() const { return FFieldList; }

  TObject* Item() const { return FItem; }
  void SetItem(TObject* Value) { FItem = Value; }
  bool ValueFlag() const { return FValueFlag; }
  void SetValueFlag(bool Value) { FValueFlag = Value; }
  // -1 stored values, 1 controller values, 2 display texts; 0 outside a pass.
  Integer CompareMode() const { return FCompareMode; }
  void SetCompareMode(Integer Value) { FCompareMode = Value; }
  bool Visited() const { return FVisited; }
  void SetVisited(bool Value) { FVisited = Value; }
  TgwCustomDataField* ReferenceField() const { return FReferenceField; }

  void MoveToIndex(Integer Index);
  void ChangeInternal(bool Internal);
  void ChangeReferenceField(TgwCustomDataField* Field);
  void ChangeTextStored(bool Stored);
  void ChangeValueTypeClass(TgwValueTypeClass AClass);
  void BeginDataChange();
  void EndDataChange();
  void CreateValueDef();
  void FreeValueDef();

private:
  friend class TgwCustomDataFieldList;
  TgwDataStorage* Storage() const;

  TgwCustomDataFieldList* FFieldList;
  bool FInternal = false;
  TObject* FItem = nullptr;
  Integer FRecreateLock = 0;
  bool FValueFlag = false;
  Integer FCompareMode = 0;
  bool FVisited = false;
  TgwCustomDataField* FReferenceField = nullptr;
  bool FTextStored = false;
  TgwValueDef* FValueDef = nullptr;
  TgwValueTypeClass FValueTypeClass = nullptr;
};

using TgwCustomDataFieldClass = TClassOf<TgwCustomDataField>;

class TgwCustomDataFieldList : public TObject {
  GW_CLASS(TgwCustomDataFieldList, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomDataController*>;

  explicit TgwCustomDataFieldList(TgwCustomDataController* AController)
      : FController(AController) {}
  ~TgwCustomDataFieldList() override;

  virtual void NotifyEachField(TComponent* Arg);

  TgwCustomDataController* Controller() const { return FController; }
  Integer FieldCount() const { return FFields.Count(); }
  TgwCustomDataField* FieldAt(Integer Index) const { return FFields[Index]; }
  Integer IndexOf(const TgwCustomDataField* Field) const { return FFields.IndexOf(Field); }
  Integer ItemFieldCount() const { return FieldCount() - FInternalCount; }
  TgwCustomDataField* FindFieldOfItem(const TObject* Item) const;
  void AddField(TgwCustomDataField* Field);
  // Frees one of the list's fields (nil is ignored): the list is the only
  // owner of the fields, a part that made one lets it go here.
  void FreeField(TgwCustomDataField* Field);
  // A field going leaves the list here.
  void RemoveField(TgwCustomDataField* Field);
  void HandOverReferences(TgwCustomDataField* Field);
  void CountInternalFields();
  void FreeAllFields() { FFields.Clear(); }
  void MoveField(Integer From, Integer To);
  bool FieldDestroyed() const { return FFieldDestroyed; }
  void SetFieldDestroyed(bool Value) { FFieldDestroyed = Value; }

private:
  TgwCustomDataController* FController;
  bool FFieldDestroyed = false;
  Integer FInternalCount = 0;
  TOwningList<TgwCustomDataField> FFields;
};
