#pragma once
// The plug point for ordering group rows by a group summary: the controller
// names the engine class (none in the base controller); the engine runs once
// per recalculation pass after the group summaries were computed.

#include "platform/classes/Objects.h"

class TgwCustomDataControllerInfo;
class TgwCustomDataController;

class TgwSortingBySummaryEngine : public TObject {
  GW_CLASS(TgwSortingBySummaryEngine, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomDataControllerInfo*>;

  explicit TgwSortingBySummaryEngine(TgwCustomDataControllerInfo* AInfo) : FInfo(AInfo) {}

  // Reorders the group infos of each level within their parent by the
  // level's sorting summary value, keeping the list depth-first with first
  // and last fixed up, and renumbers the rows.
  virtual void SortGroupRows() = 0;

  TgwCustomDataControllerInfo* Info() const { return FInfo; }
  TgwCustomDataController* OwningController() const;

private:
  TgwCustomDataControllerInfo* FInfo;
};

using TgwSortingBySummaryEngineClass = TClassOf<TgwSortingBySummaryEngine>;
