#include "data/gwSortingBySummary.h"

#include "data/gwDataControllerInfo.h"
#include "platform/classes/TypInfo.h"

GW_DEFINE_CLASS(TgwSortingBySummaryEngine) {}

TgwCustomDataController* TgwSortingBySummaryEngine::OwningController() const {
  return FInfo->DataController();
}
