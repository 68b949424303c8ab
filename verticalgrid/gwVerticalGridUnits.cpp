#include "verticalgrid/gwVerticalGridUnits.h"

#include <memory>

#include "data/gwDataStorage.h"
#include "platform/classes/UnitRegistry.h"
#include "verticalgrid/gwInplaceDragObjects.h"
#include "verticalgrid/gwInplaceEditItems.h"

namespace {
std::unique_ptr<TgwValueTypeClassRepository> ValueTypeNames;
} // namespace

TgwValueTypeClassRepository* gwValueTypeClassRepository() {
  return ValueTypeNames.get();
}

TUnit gwInplaceContainerUnit() {
  return {"gwInplaceContainer",
          [] {
            ValueTypeNames = std::make_unique<TgwValueTypeClassRepository>();
            ValueTypeNames->Register("Boolean", TgwBooleanValueType::Class());
            ValueTypeNames->Register("String", TgwStringValueType::Class());
            ValueTypeNames->Register("Integer", TgwIntegerValueType::Class());
            ValueTypeNames->Register("Currency", TgwCurrencyValueType::Class());
            ValueTypeNames->Register("Float", TgwFloatValueType::Class());
            ValueTypeNames->Register("DateTime", TgwDateTimeValueType::Class());
            ValueTypeNames->Register("Variant", TgwVariantValueType::Class());
          },
          [] {
            gwResetDragImageMouseHook();
            ValueTypeNames.reset();
          }};
}

void gwAddVerticalGridUnits(TUnitList& AUnits) {
  AUnits.Add(gwInplaceContainerUnit());
}
