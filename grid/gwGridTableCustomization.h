#pragma once
// Customization of a table-like view's items: the customization form's
// page of hidden items, which the user drags back into the view, and the
// table view's form with its "Columns" page.

#include "grid/gwGridCustomization.h"

class TgwCustomGridTableView;
class TgwCustomGridTableItemsListBox;
class TgwGridTableView;

using TgwCustomGridTableItemsListBoxClass = TClassOf<TgwCustomGridTableItemsListBox>;

// The hidden items that may come back into the view, one entry each.
class TgwCustomGridTableItemsListBox : public TgwCustomGridItemsListBox {
  GW_CLASS(TgwCustomGridTableItemsListBox, TgwCustomGridItemsListBox)

public:
  using TgwCustomGridItemsListBox::TgwCustomGridItemsListBox;

  TgwCustomGridTableView* TableView() const;
  // Every item in item order that may move, is listed for customization and
  // is hidden; the entry's text is its alternate caption.
  void FillItemEntries();
};

// The table view's list: entries drawn as column headers.
class TgwGridTableItemsListBox : public TgwCustomGridTableItemsListBox {
  GW_CLASS(TgwGridTableItemsListBox, TgwCustomGridTableItemsListBox)

public:
  explicit TgwGridTableItemsListBox(TComponent* AOwner);

  TgwGridTableView* GridTableView() const;
  // Twice the header border, the text's height and 4.
  Integer ItemHeightNeeded() override;
  void DrawListItem(TgwCanvas* ACanvas, const TRect& R, bool Selected, Integer Index) override;
};

// The hidden columns: an entry dragged out starts a column drag from the form.
class TgwGridTableColumnsListBox : public TgwGridTableItemsListBox {
  GW_CLASS(TgwGridTableColumnsListBox, TgwGridTableItemsListBox)

public:
  using TgwGridTableItemsListBox::TgwGridTableItemsListBox;
  TgwCustomGridHitTest* DragHitTest() override;
  // The entries again, the selected item kept selected.
  void RefreshItemHeight() override;
};

// A customization form with one page of hidden items.
class TgwCustomGridTableCustomizationForm : public TgwCustomGridCustomizationForm {
  GW_CLASS(TgwCustomGridTableCustomizationForm, TgwCustomGridCustomizationForm)

public:
  using TgwCustomGridCustomizationForm::TgwCustomGridCustomizationForm;

  TgwCustomGridTableView* TableView() const;
  TgwTabSheet* ItemsPage() const { return FItemsPage; }
  TgwCustomGridTableItemsListBox* ItemsListBox() const { return FItemsListBox; }

  virtual TgwCustomGridTableItemsListBoxClass ItemsListBoxClass() const;
  virtual String ItemsPageCaption() const = 0;
  // Only while the view lets items move.
  virtual bool ItemsPageVisible() const;

  void CreatePages() override;
  void CreateControls() override;
  void RefreshItemLists() override;

private:
  TgwTabSheet* FItemsPage = nullptr;
  TgwCustomGridTableItemsListBox* FItemsListBox = nullptr;
};

// The table view's form: the "Columns" page.
class TgwGridTableCustomizationForm : public TgwCustomGridTableCustomizationForm {
  GW_CLASS(TgwGridTableCustomizationForm, TgwCustomGridTableCustomizationForm)

public:
  using TgwCustomGridTableCustomizationForm::TgwCustomGridTableCustomizationForm;
  TgwCustomGridTableItemsListBoxClass ItemsListBoxClass() const override;
  String ItemsPageCaption() const override;
};
