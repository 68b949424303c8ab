#pragma once
// The vertical grid's customization form: a small tool window listing the
// rows the user hid (rows on one page, categories on another), where new
// hidden categories are made and categories deleted. The grid's
// customizing object makes the form when shown and frees it when hidden.

#include <memory>

#include "core/gwClasses.h"
#include "core/gwCustomizeListBox.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"

class TPageControl;
class TPanel;
class TTabSheet;
class TTimer;
class TgwButton;
class TgwCustomRow;
class TgwCustomVerticalGrid;
class TgwVerticalGridCustomizationForm;

// One page's list: each item is a hidden row, drawn as its header.
class TgwVerticalGridItemsCustomizeListBox : public TgwCustomizeListBox {
  GW_CLASS(TgwVerticalGridItemsCustomizeListBox, TgwCustomizeListBox)

public:
  TgwVerticalGridItemsCustomizeListBox(TComponent* AOwner, TgwCustomVerticalGrid* AGrid,
                                       bool ACategories);
  bool ListsCategories() const { return FCategories; }
  TgwCustomRow* Row(Integer AIndex) const;
  // Fills the list anew with the grid's hidden rows of its kind.
  void Fill();

protected:
  void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // The pressed row's drag into the grid starts at once.
  void BeginItemDrag() override;

private:
  TgwCustomVerticalGrid* FGrid;
  bool FCategories;
  TPoint FPressPoint;
};

class TgwVerticalGridCustomizing : public TgwOwnedInterfacedPersistent {
  GW_CLASS(TgwVerticalGridCustomizing, TgwOwnedInterfacedPersistent)

public:
  // AOwner is the grid.
  explicit TgwVerticalGridCustomizing(TPersistent* AOwner);
  // Hides the form first.
  ~TgwVerticalGridCustomizing() override;
  // FormRowCount and Visible.
  void Assign(TPersistent* Source) override;
  TgwCustomVerticalGrid* Grid() const;

  bool Visible() const { return FVisible; }
  // Nothing when unchanged or, to show, when the grid has no rows.
  void SetVisible(bool Value);
  Integer FormRowCount() const { return FFormRowCount; }
  // Below 2 is stored as 2.
  void SetFormRowCount(Integer Value);
  bool ShowCategoryButtons() const { return FShowCategoryButtons; }
  void SetShowCategoryButtons(bool Value) { FShowCategoryButtons = Value; }
  bool ShowCategoriesPage() const { return FShowCategoriesPage; }
  void SetShowCategoriesPage(bool Value) { FShowCategoriesPage = Value; }

  // While shown: the form and its parts; nil otherwise.
  TgwVerticalGridCustomizationForm* Form() const { return FForm; }
  TPageControl* PageControl() const { return FPageControl; }
  TgwVerticalGridItemsCustomizeListBox* RowsList() const { return FRowsList; }
  TgwVerticalGridItemsCustomizeListBox* CategoriesList() const { return FCategoriesList; }
  TgwButton* NewButton() const { return FNewButton; }
  TgwButton* DeleteButton() const { return FDeleteButton; }
  // "Wg" + 4 in the grid's font.
  Integer LineHeight() const { return FLineHeight; }

  // The lists follow the grid's rows.
  virtual void Refresh();
  // The list that takes ARow (the categories list for a category) has the
  // screen point in its client area.
  virtual bool IsPointOverList(const TPoint& AScreenPoint, TgwCustomRow* ARow) const;
  // The page of ARow's kind comes to the front.
  void ShowPageFor(TgwCustomRow* ARow);
  // The new-category dialog, then a hidden category of its caption.
  virtual void CreateCategory();
  // Frees the category selected in the categories list.
  void DeleteSelectedCategory();
  virtual void LookAndFeelChanged();

  // From the form.
  virtual void FormShown();
  virtual void FormClosed();

protected:
  virtual void CreateControls();
  virtual void ArrangeControls();
  virtual void RefreshLists();

private:
  void Show();
  void Hide();
  void PlaceForm();
  void FreeControls();
  void NewClick(TObject* Sender);
  void DeleteClick(TObject* Sender);
  void CategoriesClick(TObject* Sender);
  void UpdateDeleteButton();

  bool FVisible = false;
  Integer FFormRowCount = 10;
  TPoint FLastPosition{-10000, -10000};
  bool FShowCategoryButtons = true;
  bool FShowCategoriesPage = true;
  TDragMode FSavedDragMode = dmManual;
  Integer FLineHeight = 0;
  TgwVerticalGridCustomizationForm* FForm = nullptr;
  TPageControl* FPageControl = nullptr;
  TTabSheet* FRowsSheet = nullptr;
  TTabSheet* FCategoriesSheet = nullptr;
  TgwVerticalGridItemsCustomizeListBox* FRowsList = nullptr;
  TgwVerticalGridItemsCustomizeListBox* FCategoriesList = nullptr;
  TPanel* FButtonPanel = nullptr;
  TgwButton* FNewButton = nullptr;
  TgwButton* FDeleteButton = nullptr;
  bool FHiding = false;
};

// A form without a description; its hook timer hides it while the
// application is minimised and shows it again, without activating it.
class TgwVerticalGridCustomizationForm : public TForm {
  GW_CLASS(TgwVerticalGridCustomizationForm, TForm)

public:
  TgwVerticalGridCustomizationForm(TComponent* AOwner, TgwVerticalGridCustomizing* ACustomizing);
  ~TgwVerticalGridCustomizationForm() override;
  TgwVerticalGridCustomizing* Customizing() const { return FCustomizing; }
  // Nil until shown, and after closing.
  TTimer* HookTimer() const { return FHookTimer.get(); }

protected:
  void CreateParams(TCreateParams& Params) override;
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

private:
  void HookTimerTick(TObject* Sender);

  TgwVerticalGridCustomizing* FCustomizing;
  std::unique_ptr<TTimer> FHookTimer;
};
