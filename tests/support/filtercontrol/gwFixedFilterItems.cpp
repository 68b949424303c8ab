#include "gwFixedFilterItems.h"

#include "data/gwDataStorage.h"
#include "editors/framework/gwSpinEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "platform/classes/TypInfo.h"

TFixedFilterItems::TFixedFilterItems(TComponent* AOwner, std::vector<TFixedFilterItem> AItems)
    : TComponent(AOwner), FItems(std::move(AItems)) {
  for (const TFixedFilterItem& Item : FItems) {
    FTargets.push_back(std::make_unique<TObject>());
    if (Item.ValueType == TgwIntegerValueType::Class())
      FProperties.push_back(std::make_unique<TgwSpinEditProperties>(nullptr));
    else
      FProperties.push_back(std::make_unique<TgwTextEditProperties>(nullptr));
  }
}

TFixedFilterItems::~TFixedFilterItems() = default;

void TFixedFilterItems::GetCaption(Integer AIndex, String& ACaption) {
  ACaption = FItems.at(size_t(AIndex)).Caption;
}

TgwFilterCriteria* TFixedFilterItems::GetCriteria() {
  return FControl ? FControl->Criteria() : nullptr;
}

void TFixedFilterItems::GetItemLinkName(Integer AIndex, String& AName) {
  AName = FItems.at(size_t(AIndex)).Name;
}

TgwCustomEditProperties* TFixedFilterItems::GetProperties(Integer AIndex) {
  return FProperties.at(size_t(AIndex)).get();
}

TgwValueTypeClass TFixedFilterItems::GetValueType(Integer AIndex) {
  return FItems.at(size_t(AIndex)).ValueType;
}

GW_DEFINE_CLASS(TFixedFilterItems) {
  Class.Implements<IgwFilterControl>();
}
