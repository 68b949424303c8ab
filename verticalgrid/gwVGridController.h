#pragma once
// The vertical grid's controller as far as the grid itself needs one: the
// focused row is the row of the focused editor cell, and the cell navigator
// walks the shown rows and their cells.

#include "verticalgrid/gwInplaceControllers.h"
#include "verticalgrid/gwVerticalGridFwd.h"

class TgwCustomRow;
class TgwCustomVerticalGrid;

class TgwvgController : public TgwCustomControlController {
  GW_CLASS(TgwvgController, TgwCustomControlController)

public:
  using TgwCustomControlController::TgwCustomControlController;
  TgwCustomVerticalGrid* Grid() const;

  // The row of the focused cell; nil when none.
  TgwCustomRow* FocusedRow() const;
  // The row's first cell that takes the focus; nil: no row.
  void FocusRow(TgwCustomRow* ARow);

  TgwEditCellViewInfo* FocusedCellViewInfoOf(TgwCustomInplaceEditContainer* AItem) override;
  // One record is shown and every shown row is laid out.
  void MakeFocusedItemVisible() override {}
  void MakeFocusedRecordVisible() override {}

protected:
  void FocusedItemChanged(TgwCustomInplaceEditContainer* APrevItem) override;
};

// Rows are the grid's shown rows, a row's cells its edit containers.
class TgwvgCellNavigator : public TgwCustomCellNavigator {
  GW_CLASS(TgwvgCellNavigator, TgwCustomCellNavigator)

public:
  using TgwCustomCellNavigator::TgwCustomCellNavigator;

protected:
  void CalcNextRow(bool AForward, Integer& ARow, Integer& ACell) override;
  TgwCustomInplaceEditContainer* GetCellContainer(Integer ARow, Integer ACell) override;
  Integer GetCount(Integer ARow) override;
  void Init(Integer& ARow, Integer& ACell, Integer& ARowCount) override;
  void SetFocusCell(Integer ARow, Integer ACell, TShiftState AShift) override;

private:
  TgwCustomVerticalGrid* Grid() const;
  // The shown row at a position; nil outside.
  TgwCustomRow* ShownRow(Integer ARow) const;
};
