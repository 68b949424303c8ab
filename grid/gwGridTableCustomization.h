#pragma once
// Customization of a table-like view's items: the customization form's
// page of hidden items, which the user drags back into the view, the
// table view's form with its "Columns" page, and the quick customization
// popup, a drop-down check list that shows, hides and reorders the items.

#include <memory>

#include "editors/gwCheckBox.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridCustomization.h"
#include "grid/gwGridPopup.h"

class TgwCheckListBox;
class TgwCustomGridTableItem;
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

// A drop-down check list of a view's items: a check shows or hides an item
// at once; with reordering, dragging entries moves the items. It fits the
// work area by splitting the list into columns, and scrolls sideways when
// even those are too wide.
class TgwCustomGridCustomizationPopup : public TgwCustomGridPopup {
  GW_CLASS(TgwCustomGridCustomizationPopup, TgwCustomGridPopup)

public:
  using TCreateArgs = std::tuple<TgwCustomGridView*>;

  explicit TgwCustomGridCustomizationPopup(TgwCustomGridView* AGridView);
  ~TgwCustomGridCustomizationPopup() override;

  TgwCheckListBox* CheckListBox() const { return FCheckListBox; }
  // Where a running reorder drag would insert; -1 when nowhere or none runs.
  Integer InsertionIndex() const { return FInsertionIndex; }
  TgwGridScrollDirection AutoScrollDirection() const { return FAutoScrollDirection; }
  // The insertion index for a point of the inner list: the entry under it,
  // the one after it from its middle down, the entry count below the last
  // entry; -1 elsewhere.
  Integer InsertionIndexAt(Integer X, Integer Y) const;

  virtual void FillCheckItems() = 0;
  // The list's size for its columns: all rows (or MaxDropDownRows) in one
  // column, or the entries shared by the columns; sideways scrolling keeps
  // the height and adds room for the horizontal bar.
  virtual void FitListBox(bool ScrollHorizontally);
  virtual void CheckStateChanged(Integer Index, bool Checked);
  virtual void CreateCheckListBox();
  // One column of a multi-column list: the widest entry and 10.
  virtual Integer ColumnWidth();
  virtual Integer MaxDropDownRows() const = 0;
  virtual bool SupportsReordering() const = 0;
  virtual void SetItemChecked(TObject* Item, bool Checked) = 0;
  virtual Integer ItemPosition(TObject* Item) const = 0;
  virtual void MoveItemTo(TObject* Item, Integer Position) = 0;

  // The view becomes the focused one first.
  void Popup() override;
  // The entries, the drag mode and the list's size for this showing.
  void AdoptOwnerFont() override;
  // Columns until the popup fits between the work area's top and bottom,
  // then sideways scrolling when it is too wide; always ends.
  void FitToWorkArea(TPoint& P) override;
  void ClosePopup() override;

private:
  // Children back to the content origin, Columns, the list's and the
  // popup's size, and the placement again.
  void ArrangeForColumns(Integer Columns, bool ScrollHorizontally, TPoint& P);
  void SetInsertionIndex(Integer Value);
  void InvalidateMark();
  void PaintMark();
  void MarkArrowBounds(TRect& Left, TRect& Right) const;
  void SetAutoScrollDirection(TgwGridScrollDirection Value);
  void AutoScrollTick(TObject* Sender);
  void DragOverAt(Integer X, Integer Y, TDragState State, bool& Accept);
  void DropAt(Integer X, Integer Y);

  void ClickCheck(TObject* Sender, Integer AIndex, TgwCheckBoxState APrevState,
                  TgwCheckBoxState ANewState);
  void ListKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void ListStartDrag(TObject* Sender, TDragObject*& DragObject);
  void ListDragOver(TObject* Sender, TObject* Source, Integer X, Integer Y, TDragState State,
                    bool& Accept);
  void ListDragDrop(TObject* Sender, TObject* Source, Integer X, Integer Y);
  void ListEndDrag(TObject* Sender, TObject* Target, Integer X, Integer Y);

  TgwCheckListBox* FCheckListBox = nullptr;
  Integer FInsertionIndex = -1;
  bool FDragRefused = false;
  TgwGridScrollDirection FAutoScrollDirection = TgwGridScrollDirection::None;
  std::unique_ptr<TgwTimer> FAutoScrollTimer;
};

// The popup over the items of a table-like view, listed in item order by
// their alternate captions.
class TgwCustomGridItemsCustomizationPopup : public TgwCustomGridCustomizationPopup {
  GW_CLASS(TgwCustomGridItemsCustomizationPopup, TgwCustomGridCustomizationPopup)

public:
  using TgwCustomGridCustomizationPopup::TgwCustomGridCustomizationPopup;

  TgwCustomGridTableView* TableView() const;
  void FillCheckItems() override;
  Integer MaxDropDownRows() const override;
  bool SupportsReordering() const override;
  void SetItemChecked(TObject* Item, bool Checked) override;
  Integer ItemPosition(TObject* Item) const override;
  void MoveItemTo(TObject* Item, Integer Position) override;
};

// The table view's columns: the view tells of every column checked,
// unchecked or moved.
class TgwGridColumnsCustomizationPopup : public TgwCustomGridItemsCustomizationPopup {
  GW_CLASS(TgwGridColumnsCustomizationPopup, TgwCustomGridItemsCustomizationPopup)

public:
  using TgwCustomGridItemsCustomizationPopup::TgwCustomGridItemsCustomizationPopup;
  void SetItemChecked(TObject* Item, bool Checked) override;
  void MoveItemTo(TObject* Item, Integer Position) override;
};
