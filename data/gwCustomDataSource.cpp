#include "data/gwCustomDataSource.h"

#include <algorithm>

#include "data/gwDataProvider.h"
#include "platform/classes/TypInfo.h"

GW_DEFINE_CLASS(TgwCustomDataSource) {}

TgwCustomDataSource::~TgwCustomDataSource() {
  while (!FProviders.empty())
    FProviders.back()->SetCustomDataSource(nullptr);
}

String TgwCustomDataSource::GetDisplayText(Integer RecordHandle, Integer ItemHandle) {
  return VarToStr(GetValue(RecordHandle, ItemHandle));
}

TgwCustomDataController* TgwCustomDataSource::DataController() const {
  return FCurrentProvider ? FCurrentProvider->DataController() : nullptr;
}

void TgwCustomDataSource::RemoveProvider(TgwCustomDataProvider* Provider) {
  FProviders.erase(std::remove(FProviders.begin(), FProviders.end(), Provider), FProviders.end());
  if (FCurrentProvider == Provider) FCurrentProvider = nullptr;
}

void TgwCustomDataSource::DataChanged() {
  const std::vector<TgwCustomDataProvider*> Providers = FProviders;
  for (TgwCustomDataProvider* Provider : Providers) {
    FCurrentProvider = Provider;
    Provider->NotifyDataChanged(4, -1, -1);
  }
}
