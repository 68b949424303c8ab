#include "gwVectorDataSource.h"

#include "data/gwDataProvider.h"
#include "platform/classes/TypInfo.h"

GW_DEFINE_CLASS(TgwVectorDataSource) {}

Integer TgwVectorDataSource::AppendRecord() {
  Values.push_back(Null());
  return Integer(Values.size()) - 1;
}

Variant TgwVectorDataSource::GetValue(Integer Handle, Integer) {
  return Values.at(size_t(Handle));
}

void TgwVectorDataSource::SetValue(Integer Handle, Integer, const Variant& Value) {
  Values.at(size_t(Handle)) = Value;
}

void TgwVectorDataSource::LoadRecords() {
  for (size_t Handle = 0; Handle < Values.size(); ++Handle)
    CurrentProvider()->StoreRecordHandle(Integer(Handle));
}
