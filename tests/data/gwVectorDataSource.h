#pragma once

#include <vector>

#include "data/gwCustomDataSource.h"
#include "platform/rtl/Variants.h"

// A custom data source whose records are a vector of values, one per record,
// the handle being the record's place in it.
class TgwVectorDataSource : public TgwCustomDataSource {
  GW_CLASS(TgwVectorDataSource, TgwCustomDataSource)

public:
  TgwVectorDataSource() = default;
  Integer AppendRecord() override;
  void DeleteRecord(Integer) override {}
  Variant GetValue(Integer Handle, Integer) override;
  void SetValue(Integer Handle, Integer, const Variant& Value) override;
  void LoadRecords() override;
  std::vector<Variant> Values;
};
