#pragma once
// The table view's editing controller: it also edits the filter row, whose
// cells hold the columns' filter conditions rather than data.

#include <memory>

#include "grid/gwGridCustomTableController.h"

class TMemoryStream;
class TgwGridColumn;
class TgwGridFilterRow;
class TgwGridTableView;

// An editor opened in the filter row edits the column's condition: it is
// always editable, starts from the condition's value, and writes the value
// back as the condition when it closes accepting it (or, with
// fracImmediately, at every change).
class TgwGridTableEditingController : public TgwGridEditingController {
  GW_CLASS(TgwGridTableEditingController, TgwGridEditingController)

public:
  explicit TgwGridTableEditingController(TgwCustomGridTableController* AController);
  ~TgwGridTableEditingController() override;

  TgwGridTableView* TableView() const;
  // The open editor stands in the filter row.
  bool IsEditingFilterRow() const { return IsEditing() && FOnFilterRow; }
  // Raised while a typed value applies at once (fracImmediately): such
  // passing filters are not remembered among the recent ones.
  bool IsApplyingImmediately() const { return FApplyingImmediately; }
  void HideEditor(bool Accept) override;
  // Any record change closes an editor while the view has a filter row.
  bool ClosesEditorOnRecordChange() const override;

protected:
  bool IsFocusedCellEditable(TgwCustomGridTableItem* Item) const override;
  void FetchEditValue(TgwCustomGridTableItem* Item, Variant& Value) override;
  void StoreEditValue(TgwCustomGridTableItem* Item, const Variant& Value) override;
  bool DataAllowsEdit() const override;
  bool CanUpdateEditValue() const override;
  void EditorChanged() override;
  void HandleEditKeyDown(Word& Key, TShiftState Shift) override;
  void InitEditor() override;
  void FlushEditorToData() override;

private:
  TgwGridFilterRow* FocusedFilterRow() const;
  bool AppliesImmediately() const;
  // Applied on leaving the cell, a plain text editor completes what is
  // typed from the column's values.
  void OfferFilterValues();
  void ApplyTypedValue();
  void RestoreFilter(TMemoryStream* Conditions, bool Active);

  // Taken when the editor opens: the focus may leave the filter row before
  // the editor closes, and its value must still go to the filter.
  bool FOnFilterRow = false;
  bool FApplyingImmediately = false;
  // The filter as it was when an editor that applies while typing opened:
  // its conditions as a stream (a copy of the criteria would tell the data
  // controller of its own changes) and whether it was on.
  std::unique_ptr<TMemoryStream> FFilterOnOpen;
  bool FFilterActiveOnOpen = false;
};
