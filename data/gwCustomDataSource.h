#pragma once
// The plug point through which an application hands a data controller its
// records without a dataset: the controller keeps one storage record per
// record handle of the source and asks the source for values, texts and
// comparisons. The system assigns no source of its own.

#include <vector>

#include "platform/classes/Objects.h"
#include "platform/rtl/Variants.h"

class TgwCustomDataProvider;
class TgwCustomDataController;

class TgwCustomDataSource : public TObject {
  GW_CLASS(TgwCustomDataSource, TObject)

public:
  TgwCustomDataSource() = default;
  ~TgwCustomDataSource() override;

  // A new record; answers its handle.
  virtual Integer AppendRecord() = 0;
  virtual void DeleteRecord(Integer RecordHandle) = 0;
  virtual Variant GetValue(Integer RecordHandle, Integer ItemHandle) = 0;
  virtual void SetValue(Integer RecordHandle, Integer ItemHandle, const Variant& Value) = 0;
  // Stores every record handle through the current provider.
  virtual void LoadRecords() = 0;
  virtual String GetDisplayText(Integer RecordHandle, Integer ItemHandle);
  virtual Integer GetItemHandle(Integer ItemIndex) { return ItemIndex; }
  virtual Variant GetRecordId(Integer) { return Null(); }
  virtual bool SortsItself() { return false; }
  virtual void Sort() {}
  virtual bool UsesKeys() { return false; }
  virtual bool ComparesNatively() { return false; }
  virtual Integer CompareRecords(Integer, Integer, Integer) { return 0; }
  virtual bool DetailHasChildren(Integer, Integer) { return false; }
  virtual void TakeArgument(Integer) {}

  // The providers attached, and the one the source works for now.
  TgwCustomDataProvider* CurrentProvider() const { return FCurrentProvider; }
  void SetCurrentProvider(TgwCustomDataProvider* Value) { FCurrentProvider = Value; }
  TgwCustomDataController* DataController() const;
  void AddProvider(TgwCustomDataProvider* Provider) { FProviders.push_back(Provider); }
  void RemoveProvider(TgwCustomDataProvider* Provider);
  // Tells every attached controller that the data changed entirely.
  void DataChanged();

private:
  std::vector<TgwCustomDataProvider*> FProviders;
  TgwCustomDataProvider* FCurrentProvider = nullptr;
};
