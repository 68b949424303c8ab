#pragma once
// A table-like test view kind on the grid's unbound data controller: items
// that publish what a column would, data and group records, and a view
// whose records may claim a place in the layout (so that repaints of them
// are posted) and whose focused record scrolls into view by a count.

#include <vector>

#include "grid/gwGridCustomTableView.h"
#include "grid/gwGridCustomTableViewInfo.h"
#include "tests/grid/gwGridTestSupport.h"

class TTestTableItem : public TgwCustomGridTableItem {
  GW_CLASS(TTestTableItem, TgwCustomGridTableItem)

public:
  using TgwCustomGridTableItem::TgwCustomGridTableItem;
};

// A data row: cells, no expansion.
class TTestDataRecord : public TgwCustomGridRecord {
  GW_CLASS(TTestDataRecord, TgwCustomGridRecord)

public:
  using TgwCustomGridRecord::TgwCustomGridRecord;
  bool HasDataCells() const override { return true; }
  bool HasViewInfo() const override;
  // Row N spans 20 pixels from N * 20 unless a layout places it.
  TRect InvalidationBounds(TgwCustomGridTableItem* Item) const override;
  TClassOf<TgwCustomGridRecordViewInfo> ViewInfoClass() const override;
};

// A group row: expands and collapses through the data controller.
class TTestGroupRecord : public TTestDataRecord {
  GW_CLASS(TTestGroupRecord, TTestDataRecord)

public:
  using TTestDataRecord::TTestDataRecord;
  bool HasDataCells() const override { return false; }
  bool IsDataRecord() const override { return false; }
  bool IsGroupRecord() const override { return true; }
  bool CanExpand() const override { return true; }
  bool IsExpanded() const override { return RecordInfo().Expanded; }
  void ApplyExpand(bool Recursive) override;
  void ApplyCollapse(bool Recursive) override;
};

class TTestTableViewData : public TgwCustomGridTableViewData {
  GW_CLASS(TTestTableViewData, TgwCustomGridTableViewData)

public:
  using TgwCustomGridTableViewData::TgwCustomGridTableViewData;
  TgwCustomGridRecordClass RecordClassFor(const TgwGridRecordInfo& Info) const override;
  TgwCustomGridRecordClass NewItemRecordClass() const override;
  bool HasNewItemRecord() const override { return ShowsNewItemRecord; }
  bool ShowsNewItemRecord = false;
};

class TTestTableViewInfo : public TgwCustomGridViewInfo {
  GW_CLASS(TTestTableViewInfo, TgwCustomGridViewInfo)

public:
  using TgwCustomGridViewInfo::TgwCustomGridViewInfo;
};

class TTestTableView : public TgwCustomGridTableView {
  GW_CLASS(TTestTableView, TgwCustomGridTableView)

public:
  explicit TTestTableView(TComponent* AOwner);
  TgwGridDataController* GridDataController() const;
  // Records claim a place in the layout (their repaints are posted).
  bool RecordsHaveViewInfo = false;
  Integer MadeVisibleCount = 0;
  std::vector<Integer> PostedEditorValues;
  // Written by PostEditorValue into the editing record, as an in-place
  // editor would.
  Variant EditorValue;
  void MakeFocusedRecordVisible() override { ++MadeVisibleCount; }
  void PostEditorValue() override;

protected:
  TgwCustomGridControllerClass ControllerClass() const override;
  TgwCustomDataControllerClass DataControllerClass() const override;
  TgwCustomGridPainterClass PainterClass() const override;
  TgwCustomGridViewDataClass ViewDataClass() const override;
  TgwCustomGridViewInfoClass ViewInfoClass() const override;
  TgwCustomGridTableItemClass ItemClass() const override;
};

// A laid-out test kind: one row per record, a data cell per visible item
// as wide as the item, rows RowHeight pixels high (auto height: the highest
// cell); group rows show an expand button and no cells.
class TTestRowViewInfo : public TgwCustomGridRecordViewInfo {
  GW_CLASS(TTestRowViewInfo, TgwCustomGridRecordViewInfo)

public:
  TTestRowViewInfo(TgwCustomGridRecordsViewInfo* ARecordsViewInfo, TgwCustomGridRecord* ARecord);
  Integer CellCount() const override { return Integer(FCells.size()); }
  TgwGridTableDataCellViewInfo* Cells(Integer Index) const override {
    return FCells.at(size_t(Index)).get();
  }

protected:
  void CalculateExpandButtonBounds(TRect& Rect) override;
  void GetExpandButtonHitBounds(TRect& Rect) const override { Rect = ExpandButtonBounds(); }
  Integer CalculateRecordHeight() override;
  Integer CalculateRecordWidth() override;
  void AfterBoundsSet() override;

private:
  std::vector<std::unique_ptr<TgwGridTableDataCellViewInfo>> FCells;
};

class TTestRowsViewInfo : public TgwCustomGridRecordsViewInfo {
  GW_CLASS(TTestRowsViewInfo, TgwCustomGridRecordsViewInfo)

public:
  using TgwCustomGridRecordsViewInfo::TgwCustomGridRecordsViewInfo;
  Integer RecordLeft(Integer Position) const override;
  Integer RecordSize() const override;
  Integer RecordTop(Integer Position) const override;
  void OffsetRecordAt(Integer Position, Integer Offset) override;
  Integer GetOffsetPixels(Integer Distance) const override { return Distance * RecordSize(); }
  void CalculateBounds() override;
};

class TTestLaidOutViewInfo : public TgwCustomGridTableViewInfo {
  GW_CLASS(TTestLaidOutViewInfo, TgwCustomGridTableViewInfo)

public:
  using TgwCustomGridTableViewInfo::TgwCustomGridTableViewInfo;

protected:
  TgwCustomGridRecordsViewInfoClass RecordsViewInfoClass() const override;
};

class TTestLaidOutTableView : public TTestTableView {
  GW_CLASS(TTestLaidOutTableView, TTestTableView)

public:
  explicit TTestLaidOutTableView(TComponent* AOwner);
  TTestLaidOutViewInfo* LaidOutViewInfo() const;
  Integer RowHeight = 20;

protected:
  TgwCustomGridPainterClass PainterClass() const override;
  TgwCustomGridViewInfoClass ViewInfoClass() const override;
};

class gwGridTableTest : public gwGridTest {
protected:
  gwGridTableTest();
  void SetUp() override;
  void TearDown() override;

  // A view on the grid, shown by a level of the root.
  TTestTableView* NewTableView(const char* Name);
  TTestLaidOutTableView* NewLaidOutView(const char* Name);
  // An item of the value type with that caption ("Integer", "String", ...).
  TTestTableItem* AddItem(TTestTableView* View, const char* Name, const char* ValueType);
  // Integer, string and float items <view>I, <view>S, <view>F with Rows rows: row R holds
  // R * 7, "s<R>" and R / 4.
  void Fill(TTestTableView* View, Integer Rows);
};
