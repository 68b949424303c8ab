#pragma once
// A concrete unbound controller over plain items, and a recorder of the
// notices it sends, for the data controller tests.

#include <memory>
#include <string>
#include <vector>

#include "data/gwDataController.h"
#include "data/gwDataSummary.h"
#include "platform/classes/UnitRegistry.h"

class TTestDataController : public TgwDataController {
public:
  explicit TTestDataController(TComponent* AOwner) : TgwDataController(AOwner) {}
  TTestDataController(TComponent* AOwner, const TgwDataControllerParts& Parts)
      : TgwDataController(AOwner, Parts) {}

  TObject* GetItemObject(Integer Index) const override { return FItems.at(size_t(Index)).get(); }

  Integer AddItem(TgwValueTypeClass Type) {
    FItems.push_back(std::make_unique<TObject>());
    LinkItem(FItems.back().get());
    const Integer Index = Integer(FItems.size()) - 1;
    SetItemValueTypeClass(Index, Type);
    return Index;
  }
  TObject* Item(Integer Index) const { return FItems.at(size_t(Index)).get(); }

private:
  std::vector<std::unique_ptr<TObject>> FItems;
};

// Notices as short texts: "data 0 1 2", "layout", "row -1 0", "record ...",
// "selection 0 3", "search", "bookmark", "grouping".
class TNoticeRecorder {
public:
  explicit TNoticeRecorder(TgwCustomDataController* Controller) {
    Controller->SetOnUpdateControl(TgwUpdateControlEvent(this, &TNoticeRecorder::Handle));
  }
  void Handle(TgwUpdateControlInfo* Info);
  std::vector<std::string> Take() { return std::exchange(Notices, {}); }
  std::vector<std::string> Notices;
};

// The value-type registry, initialised per test.
class TDataUnits {
public:
  TDataUnits();
  ~TDataUnits();

private:
  TUnitList FUnits;
};
