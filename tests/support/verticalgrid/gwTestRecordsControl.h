#pragma once
// A small editing control for the framework's tests: its containers are
// columns of cells, one row per record of its unbound data controller, each
// cell CellWidth wide and one default edit height high, with a border on
// every side. It counts what the tests check.

#include <utility>
#include <vector>

#include "verticalgrid/gwInplaceContainer.h"
#include "verticalgrid/gwInplaceEditItems.h"
#include "verticalgrid/gwInplaceViewInfo.h"

class TTestRecordCell : public TgwEditCellViewInfo {
  GW_CLASS(TTestRecordCell, TgwEditCellViewInfo)

public:
  using TgwEditCellViewInfo::TgwEditCellViewInfo;
  Integer GetRecordIndex() const override { return RecordIndex; }
  bool CalculatesAlone() const override { return Alone; }
  void DoCalculate() override {
    ++SelfCalculations;
    TgwEditCellViewInfo::DoCalculate();
  }
  Integer RecordIndex = 0;
  bool Alone = false;
  Integer SelfCalculations = 0;
};

class TTestRecordsViewInfo : public TgwCustomControlViewInfo {
  GW_CLASS(TTestRecordsViewInfo, TgwCustomControlViewInfo)

public:
  static constexpr Integer CellWidth = 80;
  static inline Integer Made = 0;

  using TgwCustomControlViewInfo::TgwCustomControlViewInfo;
  ~TTestRecordsViewInfo() override;

  // Which view info this is, counted from the first one made: a new one may
  // sit where a freed one was, so its address does not tell them apart.
  const Integer Generation = ++Made;

  // The cell of a record and an item; nil when there is none.
  TTestRecordCell* Cell(Integer ARecord, Integer AItem) const;
  Integer RowHeight() const { return DefaultEditHeight(); }
  Integer RowCount() const { return Integer(FRows.size()); }
  // How far the rows are scrolled up, in pixels.
  Integer TopOffset = 0;
  // Cells made from now on lay themselves out one by one, not by column.
  bool CellsCalculateAlone = false;
  void ForgetContainer(TgwCustomInplaceEditContainer* AContainer) override;

protected:
  Integer CalculateDefaultEditHeight() override;
  void CalculateCells() override;

private:
  void RebuildCells(Integer ARecords, Integer AItems);
  void FreeCells();

  std::vector<std::vector<TTestRecordCell*>> FRows;
};

class TTestRecordsPainter : public TgwCustomControlPainter {
  GW_CLASS(TTestRecordsPainter, TgwCustomControlPainter)

public:
  using TgwCustomControlPainter::TgwCustomControlPainter;

protected:
  void DoPaint() override;
};

class TTestRecordsController : public TgwCustomControlController {
  GW_CLASS(TTestRecordsController, TgwCustomControlController)

public:
  using TgwCustomControlController::TgwCustomControlController;
  TgwEditCellViewInfo* FocusedCellViewInfoOf(TgwCustomInplaceEditContainer* AItem) override;
  void FocusedRecordChanged(Integer APrevRecord, Integer ANewRecord) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  // A sizing drag runs over a drag item that sizes.
  bool CanStartDragAndDrop(const TPoint&) const override;
  TgwDragAndDropObjectClass GetDragAndDropObjectClass() const override;
  Integer GetResizeDirection() const override { return ResizeDirection; }
  // Lists the scrolls asked for, and moves the bar.
  void Scroll(TScrollBarKind AKind, TScrollCode ACode, Integer& APosition) override;
  // A vertical range above 0 shows the vertical bar.
  void SupplyScrollBarParams() override;
  Integer WheelScrollTarget() const override { return WheelTarget; }
  Integer VerticalRange = 0;
  Integer WheelTarget = 0;
  std::vector<TScrollBarKind> ScrollKinds;
  Integer ResizeDirection = 0;
  std::vector<std::pair<TScrollCode, Integer>> Scrolls;
  // Every row is on screen.
  void MakeFocusedItemVisible() override {}
  void MakeFocusedRecordVisible() override {}

  std::vector<std::pair<Integer, Integer>> FocusChanges;
  // The drag-cancel flag each key found, and the keys with their shift.
  std::vector<bool> DragCancelSeen;
  std::vector<std::pair<Word, TShiftState>> KeysSeen;
};

// Rows are records, a row's cells are the containers in their order.
class TTestRecordsNavigator : public TgwCustomCellNavigator {
  GW_CLASS(TTestRecordsNavigator, TgwCustomCellNavigator)

public:
  using TgwCustomCellNavigator::TgwCustomCellNavigator;

protected:
  void CalcNextRow(bool AForward, Integer& ARow, Integer& ACell) override;
  TgwCustomInplaceEditContainer* GetCellContainer(Integer ARow, Integer ACell) override;
  Integer GetCount(Integer ARow) override;
  void Init(Integer& ARow, Integer& ACell, Integer& ARowCount) override;
  void SetFocusCell(Integer ARow, Integer ACell, TShiftState AShift) override;
};

// Takes every action the control offers it, and lists them.
class TTestRecordsDataController : public TgwControlDataController {
  GW_CLASS(TTestRecordsDataController, TgwControlDataController)

public:
  using TgwControlDataController::TgwControlDataController;
  bool PerformAction(TObject* Action) override;
  bool CheckActionState(TObject* Action) override;

  std::vector<TObject*> Performed;
  std::vector<TObject*> Checked;
};

class TTestRecordsControl : public TgwExtEditingControl {
  GW_CLASS(TTestRecordsControl, TgwExtEditingControl)

public:
  explicit TTestRecordsControl(TComponent* AOwner);
  ~TTestRecordsControl() override;

  TTestRecordsViewInfo* RecordsViewInfo() const;
  TTestRecordsController* RecordsController() const;
  TTestRecordsDataController* RecordsData() const;
  // Adds a container, attached, with a properties class (nil: the value
  // type's default editor), owned by AOwner (nil: the control).
  TgwCustomInplaceEditContainer* AddItem(TgwCustomEditPropertiesClass AClass = nullptr,
                                         TComponent* AOwner = nullptr);
  void SetRecordCount(Integer ACount);

  TClassOf<TgwCustomDataController> GetDataControllerClass() const override;
  TgwCustomControlControllerClass GetControllerClass() const override;
  TClassOf<TgwCustomControlViewInfo> GetViewInfoClass() const override;
  TClassOf<TgwCustomControlPainter> GetPainterClass() const override;
  TgwCustomCellNavigatorClass GetNavigatorClass() const override;

  // A drag shows a 40 x 20 picture from the control's top left.
  bool ShowsDragImage() override { return DragImageShown; }
  bool DragImageShown = false;

  Integer Calculations = 0;
  Integer Updates = 0;
  Integer LayoutChanges = 0;

protected:
  // For a descendant that names other classes: it makes the parts itself.
  TTestRecordsControl(TComponent* AOwner, bool AMakeParts);
  void CalculateViewInfo() override;
  // Records added or deleted lay the rows out again.
  void HandleDataChanged() override;
  void AfterUpdate() override { ++Updates; }
  void AfterLayoutChanged() override { ++LayoutChanges; }
  void GetDragImageBounds(TRect& ARect) const override { ARect = {0, 0, 40, 20}; }
};

// The same control with the vertical grid's option sets.
class TTestGridOptionsControl : public TTestRecordsControl {
  GW_CLASS(TTestGridOptionsControl, TTestRecordsControl)

public:
  explicit TTestGridOptionsControl(TComponent* AOwner);
  TgwControlOptionsBehaviorClass GetOptionsBehaviorClass() const override;
  TgwControlOptionsDataClass GetOptionsDataClass() const override;
  TgwControlOptionsViewClass GetOptionsViewClass() const override;
};
