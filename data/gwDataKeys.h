#pragma once
// Saving expanded details and selected rows by record key around operations
// that shift record indexes (deletions, reloads), and finding the records
// with the same keys afterwards.

#include <memory>
#include <vector>

#include "platform/classes/Objects.h"
#include "platform/rtl/OwningList.h"
#include "platform/rtl/Variants.h"

class TgwCustomDataController;
class TgwCustomDataField;
class TgwSaveObject;

class TgwKeyInfo {
public:
  virtual ~TgwKeyInfo() = default;
  Variant Key;
};

class TgwDetailKeyInfo : public TgwKeyInfo {
public:
  ~TgwDetailKeyInfo() override;
  Integer ActiveRelationIndex = -1;
  std::unique_ptr<TgwSaveObject> SubDetail;
};

class TgwSelectedKeyInfo : public TgwKeyInfo {
public:
  Integer SelectedIndex = -1;
};

class TgwKeys {
public:
  virtual ~TgwKeys() = default;

  virtual void RestoreKeys() {}
  virtual void CollectKeys() {}
  void Clear() { FKeys.Clear(); }

  void Prepare(TgwCustomDataController* Controller);
  void Save(TgwCustomDataController* Controller);
  void Restore(TgwCustomDataController* Controller);
  // The key info whose Key equals the record's key: a binary search of the
  // sorted keys, the first of equal keys.
  bool FindKey(Integer RecordIndex, Integer& Index);

  Integer Count() const { return FKeys.Count(); }
  TgwKeyInfo* KeyAt(Integer Index) const { return FKeys[Index]; }
  const std::vector<TgwCustomDataField*>& KeyFields() const { return FKeyFields; }

protected:
  void AddKey(TgwKeyInfo* Info) { FKeys.Add(Info); }
  void DeleteKey(Integer Index) { FKeys.Delete(Index); }
  TgwCustomDataController* Controller() const { return FController; }

private:
  TgwCustomDataController* FController = nullptr;
  std::vector<TgwCustomDataField*> FKeyFields;
  TOwningList<TgwKeyInfo> FKeys;
};

class TgwDetailKeys : public TgwKeys {
public:
  void RestoreKeys() override;
  void CollectKeys() override;
};

class TgwSelectedKeys : public TgwKeys {
public:
  void RestoreKeys() override;
  void CollectKeys() override;
};

class TgwSaveObject {
public:
  void SaveState(TgwCustomDataController* Controller);
  void RestoreState(TgwCustomDataController* Controller);
  TgwDetailKeys& DetailKeys() { return FDetailKeys; }
  TgwSelectedKeys& SelectedKeys() { return FSelectedKeys; }

private:
  TgwDetailKeys FDetailKeys;
  TgwSelectedKeys FSelectedKeys;
};
