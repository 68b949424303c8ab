#pragma once
// The table view's rows as laid out and painted: data rows with their cells,
// the filter and new-item rows above the others, and group rows.

#include <memory>
#include <vector>

#include "grid/gwGridTableView.h"

// A data row: one data cell per visible column, side by side from the
// row's indent; grid lines take the last pixel column and row of a cell.
class TgwGridDataRowViewInfo : public TgwCustomGridRowViewInfo {
  GW_CLASS(TgwGridDataRowViewInfo, TgwCustomGridRowViewInfo)

public:
  TgwGridDataRowViewInfo(TgwCustomGridRecordsViewInfo* ARecordsViewInfo,
                         TgwCustomGridRecord* ARecord);
  ~TgwGridDataRowViewInfo() override;
  Integer CellCount() const override { return Integer(FCells.size()); }
  TgwGridTableDataCellViewInfo* Cells(Integer Index) const override {
    return FCells.at(size_t(Index)).get();
  }
  bool HasFocusableCells() const override { return true; }
  bool IsSizable() const override;
  void ApplyUserHeight(Integer Value) override;

protected:
  void CalculateExpandButtonBounds(TRect& Rect) override { Rect = {}; }
  Integer CalculateRecordHeight() override;
  void AfterBoundsSet() override;
  // The cells' height: the data row height, or with varying heights the
  // tallest cell (the application may change each).
  virtual Integer CalculateCellsHeight();

private:
  std::vector<std::unique_ptr<TgwGridTableDataCellViewInfo>> FCells;
};

// The filter row and the new-item row: data rows above the others with
// their own separator.
class TgwGridSpecialRowViewInfo : public TgwGridDataRowViewInfo {
  GW_CLASS(TgwGridSpecialRowViewInfo, TgwGridDataRowViewInfo)

public:
  using TgwGridDataRowViewInfo::TgwGridDataRowViewInfo;
  Integer SeparatorWidth() const override;
  TColor SeparatorColor() const override;
  bool ShowsClosingLine() const override { return false; }
  bool IsSizable() const override { return false; }

protected:
  virtual TgwGridSpecialRowOptions* Options() const = 0;
};

class TgwGridFilterRowViewInfo : public TgwGridSpecialRowViewInfo {
  GW_CLASS(TgwGridFilterRowViewInfo, TgwGridSpecialRowViewInfo)

public:
  using TgwGridSpecialRowViewInfo::TgwGridSpecialRowViewInfo;

protected:
  TgwGridSpecialRowOptions* Options() const override;
};

class TgwGridNewItemRowViewInfo : public TgwGridSpecialRowViewInfo {
  GW_CLASS(TgwGridNewItemRowViewInfo, TgwGridSpecialRowViewInfo)

public:
  using TgwGridSpecialRowViewInfo::TgwGridSpecialRowViewInfo;

protected:
  TgwGridSpecialRowOptions* Options() const override;
};

// A group row: its text and an expand button at the start of its content.
class TgwGridGroupRowViewInfo : public TgwCustomGridRowViewInfo {
  GW_CLASS(TgwGridGroupRowViewInfo, TgwCustomGridRowViewInfo)

public:
  using TgwCustomGridRowViewInfo::TgwCustomGridRowViewInfo;
  void ApplyUserHeight(Integer Value) override;

protected:
  void CalculateExpandButtonBounds(TRect& Rect) override;
  void GetExpandButtonHitBounds(TRect& Rect) const override { Rect = ExpandButtonBounds(); }
  Integer CalculateRecordHeight() override;
  void GetText(String& S) override;
};
