#include "data/gwCustomDataSource.h"

#include <algorithm>

#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/rtl/Listeners.h"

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
  // A controller told may free itself, another controller, or this source.
  TWeakRef<TgwCustomDataSource> Self(this);
  ForEachListed(FProviders, [&](TgwCustomDataProvider* Provider) {
    FCurrentProvider = Provider;
    Provider->NotifyDataChanged(dckAll, -1, -1);
    return Self.Alive();
  });
}
