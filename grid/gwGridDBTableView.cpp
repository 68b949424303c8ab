#include "grid/gwGridDBTableView.h"

#include "grid/gwGridCustomView.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/UnitRegistry.h"

// --- Columns --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridDBColumn) {
  using T = TgwGridDBColumn;
  Class.Property("DataBinding", &T::DataBinding, &T::SetDataBinding);
}

TgwGridItemDBDataBinding* TgwGridDBColumn::DataBinding() const {
  return static_cast<TgwGridItemDBDataBinding*>(TgwGridColumn::DataBinding());
}

void TgwGridDBColumn::SetDataBinding(TgwGridItemDBDataBinding* Value) {
  TgwGridColumn::SetDataBinding(Value);
}

// --- The view -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridDBTableView) {
  using T = TgwGridDBTableView;
  Class.Implements<IgwFieldColumnCaptions>();
  Class.Property("DataController", &T::DataController, &T::SetDataController);
}

TgwGridDBTableView::TgwGridDBTableView(TComponent* AOwner) : TgwGridTableView(AOwner) {
  PrepareInstance();
}

TgwGridDBDataController* TgwGridDBTableView::DataController() const {
  return static_cast<TgwGridDBDataController*>(TgwGridTableView::DataController());
}

void TgwGridDBTableView::SetDataController(TgwGridDBDataController* Value) {
  DataController()->Assign(Value);
}

TgwGridDBColumn* TgwGridDBTableView::Columns(Integer Index) const {
  return static_cast<TgwGridDBColumn*>(Items(Index));
}

TgwGridDBColumn* TgwGridDBTableView::CreateColumn() {
  return static_cast<TgwGridDBColumn*>(CreateItem());
}

TgwGridDBColumn* TgwGridDBTableView::FindColumnByFieldName(const String& FieldName) const {
  return static_cast<TgwGridDBColumn*>(DataController()->ItemOfFieldName(FieldName));
}

bool TgwGridDBTableView::ColumnCaption(const String& FieldName, String& Caption) {
  TgwGridDBColumn* Column = FindColumnByFieldName(FieldName);
  if (!Column) return false;
  Caption = Column->Caption();
  return true;
}

TCollectionItemClass TgwGridDBTableView::SummaryItemClass() const {
  return TgwGridDBTableSummaryItem::StaticClass();
}

TgwCustomDataControllerClass TgwGridDBTableView::DataControllerClass() const {
  return ClassOf<TgwGridDBDataController>();
}

TgwCustomGridTableItemClass TgwGridDBTableView::ItemClass() const {
  return ClassOf<TgwGridDBColumn>();
}

// --- Registration ---------------------------------------------------------------------------

TUnit gwGridDBTableViewUnit() {
  return {"gwGridDBTableView",
          [] {
            gwGridRegisteredViews()->RegisterEntry(TgwGridDBTableView::StaticClass(), "DB Table");
            RegisterClass(TgwGridDBColumn::StaticClass());
          },
          [] {
            UnRegisterClass(TgwGridDBColumn::StaticClass());
            if (TgwGridRegisteredViews* Views = gwGridRegisteredViews())
              Views->UnregisterEntry(TgwGridDBTableView::StaticClass());
          }};
}
