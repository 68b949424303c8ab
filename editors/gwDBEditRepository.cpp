#include "editors/gwDBEditRepository.h"

#include "editors/gwDBLookupComboBox.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Controls.h"
#include "platform/db/Fields.h"

GW_DEFINE_CLASS(TgwEditRepositoryLookupComboBoxItem) {
  using T = TgwEditRepositoryLookupComboBoxItem;
  Class.Property("Properties", &T::Properties, &T::SetProperties);
}

namespace {

void RegisterLookupItemClass() {
  RegisterClasses({TgwEditRepositoryLookupComboBoxItem::StaticClass()});
  GroupDescendentsWith(TgwEditRepositoryLookupComboBoxItem::StaticClass(), TControl::StaticClass());
}

} // namespace

TUnit gwDBEditRepositoryUnit() {
  return {"gwDBEditRepository", RegisterLookupItemClass, [] {}};
}
