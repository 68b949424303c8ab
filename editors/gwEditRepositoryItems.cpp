#include "editors/gwEditRepositoryItems.h"

#include "editors/framework/gwDropDownEdit.h"
#include "editors/framework/gwMaskEdit.h"
#include "editors/framework/gwSpinEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwBlobEdit.h"
#include "editors/gwButtonEdit.h"
#include "editors/gwCalc.h"
#include "editors/gwCalendar.h"
#include "editors/gwCheckBox.h"
#include "editors/gwCurrencyEdit.h"
#include "editors/gwDBLookupComboBox.h"
#include "editors/gwHyperLinkEdit.h"
#include "editors/gwImage.h"
#include "editors/gwImageComboBox.h"
#include "editors/gwMRUEdit.h"
#include "editors/gwMemo.h"
#include "editors/gwRadioGroup.h"
#include "editors/gwTimeEdit.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Controls.h"

template <class P>
TgwEditRepositoryItemOf<P>::TgwEditRepositoryItemOf(TComponent* AOwner)
    : TgwEditRepositoryItem(AOwner) {
  CreateProperties();
}

template <class P> TgwCustomEditPropertiesClass TgwEditRepositoryItemOf<P>::PropertiesType() const {
  return P::StaticClass();
}

template <class P> P* TgwEditRepositoryItemOf<P>::Properties() const {
  return As<P>(TgwEditRepositoryItem::Properties());
}

template <class P> void TgwEditRepositoryItemOf<P>::SetProperties(P* Value) {
  AssignProperties(Value);
}

namespace {

template <class T> void PublishProperties(TClassBuilder<T>& Class) {
  Class.Property("Properties", &T::Properties, &T::SetProperties);
}

} // namespace

template class TgwEditRepositoryItemOf<TgwTextEditProperties>;
template class TgwEditRepositoryItemOf<TgwButtonEditProperties>;
template class TgwEditRepositoryItemOf<TgwImageProperties>;
template class TgwEditRepositoryItemOf<TgwComboBoxProperties>;
template class TgwEditRepositoryItemOf<TgwMaskEditProperties>;
template class TgwEditRepositoryItemOf<TgwPopupEditProperties>;
template class TgwEditRepositoryItemOf<TgwCalcEditProperties>;
template class TgwEditRepositoryItemOf<TgwDateEditProperties>;
template class TgwEditRepositoryItemOf<TgwCurrencyEditProperties>;
template class TgwEditRepositoryItemOf<TgwSpinEditProperties>;
template class TgwEditRepositoryItemOf<TgwMemoProperties>;
template class TgwEditRepositoryItemOf<TgwImageComboBoxProperties>;
template class TgwEditRepositoryItemOf<TgwBlobEditProperties>;
template class TgwEditRepositoryItemOf<TgwCheckBoxProperties>;
template class TgwEditRepositoryItemOf<TgwTimeEditProperties>;
// The lookup combo box's item lives in gwDBEditRepository.
template class TgwEditRepositoryItemOf<TgwLookupComboBoxProperties>;
template class TgwEditRepositoryItemOf<TgwMRUEditProperties>;
template class TgwEditRepositoryItemOf<TgwHyperLinkEditProperties>;
template class TgwEditRepositoryItemOf<TgwRadioGroupProperties>;

GW_DEFINE_CLASS(TgwEditRepositoryTextItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryButtonItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryImageItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryComboBoxItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryMaskItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryPopupItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryCalcItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryDateItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryCurrencyItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositorySpinItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryMemoItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryImageComboBoxItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryBlobItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryCheckBoxItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryTimeItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryMRUItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryHyperLinkItem) {
  PublishProperties(Class);
}
GW_DEFINE_CLASS(TgwEditRepositoryRadioGroupItem) {
  PublishProperties(Class);
}

namespace {

void RegisterItemClasses() {
  // In the order of the editor kinds' table.
  RegisterClasses(
      {TgwEditRepositoryItem::StaticClass(), TgwEditRepositoryTextItem::StaticClass(),
       TgwEditRepositoryButtonItem::StaticClass(), TgwEditRepositoryImageItem::StaticClass(),
       TgwEditRepositoryComboBoxItem::StaticClass(), TgwEditRepositoryMaskItem::StaticClass(),
       TgwEditRepositoryPopupItem::StaticClass(), TgwEditRepositoryCalcItem::StaticClass(),
       TgwEditRepositoryDateItem::StaticClass(), TgwEditRepositoryCurrencyItem::StaticClass(),
       TgwEditRepositorySpinItem::StaticClass(), TgwEditRepositoryMemoItem::StaticClass(),
       TgwEditRepositoryImageComboBoxItem::StaticClass(), TgwEditRepositoryBlobItem::StaticClass(),
       TgwEditRepositoryCheckBoxItem::StaticClass(), TgwEditRepositoryTimeItem::StaticClass(),
       TgwEditRepositoryMRUItem::StaticClass(), TgwEditRepositoryHyperLinkItem::StaticClass(),
       TgwEditRepositoryRadioGroupItem::StaticClass()});
  StartClassGroup(TControl::StaticClass());
  GroupDescendentsWith(TgwEditRepositoryItem::StaticClass(), TControl::StaticClass());
  GroupDescendentsWith(TgwEditRepository::StaticClass(), TControl::StaticClass());
}

} // namespace

TUnit gwEditRepositoryItemsUnit() {
  return {"gwEditRepositoryItems", RegisterItemClasses, [] {}};
}
