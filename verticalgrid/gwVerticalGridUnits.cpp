#include "verticalgrid/gwVerticalGridUnits.h"

#include <memory>

#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "data/gwDataStorage.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/UnitRegistry.h"
#include "verticalgrid/gwDBVGrid.h"
#include "verticalgrid/gwInplaceDragObjects.h"
#include "verticalgrid/gwInplaceEditItems.h"
#include "verticalgrid/gwVGrid.h"
#include "verticalgrid/gwVGridController.h"
#include "verticalgrid/gwVGridNewCategory.h"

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

namespace {
// What form descriptions name: the grid, its rows and their properties.
const std::initializer_list<TClass>& StreamedGridClasses() {
  static const std::initializer_list<TClass> Classes{TgwVirtualVerticalGrid::StaticClass(),
                                                     TgwCategoryRow::StaticClass(),
                                                     TgwEditorRow::StaticClass(),
                                                     TgwMultiEditorRow::StaticClass(),
                                                     TgwCaptionRowProperties::StaticClass(),
                                                     TgwEditorRowProperties::StaticClass(),
                                                     TgwMultiEditorRowProperties::StaticClass(),
                                                     TgwEditorRowItemProperties::StaticClass()};
  return Classes;
}

const std::initializer_list<TClass>& StreamedDBGridClasses() {
  static const std::initializer_list<TClass> Classes{
      TgwDBVerticalGrid::StaticClass(),
      TgwDBVerticalGridItemDataBinding::StaticClass(),
      TgwDBEditorRow::StaticClass(),
      TgwDBMultiEditorRow::StaticClass(),
      TgwDBEditorRowProperties::StaticClass(),
      TgwDBMultiEditorRowProperties::StaticClass(),
      TgwDBEditorRowItemProperties::StaticClass()};
  return Classes;
}
} // namespace

TUnit gwVGridUnit() {
  return {"gwVGrid",
          [] {
            RegisterClasses(StreamedGridClasses());
            gwvgInstallCursors();
          },
          [] { UnRegisterClasses(StreamedGridClasses()); }};
}

TUnit gwDBVGridUnit() {
  return {"gwDBVGrid", [] { RegisterClasses(StreamedDBGridClasses()); },
          [] { UnRegisterClasses(StreamedDBGridClasses()); }};
}

void gwAddVerticalGridUnits(TUnitList& AUnits) {
  AUnits.Add(gwInplaceContainerUnit());
  AUnits.Add(gwVGridUnit());
  AUnits.Add(gwDBVGridUnit());
  AUnits.Add(gwVGridNewCategoryUnit());
}
