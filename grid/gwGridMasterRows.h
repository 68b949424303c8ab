#pragma once
// Master rows: a data row of a view whose level has levels under it. An
// extra column left of its cells holds the expand button; while expanded,
// a details site under the cells shows the child levels' tabs and the
// active detail view. The sizes of that site and what it keeps (the tabs'
// scroll position) live in the view info cache across recalculations.

#include <memory>

#include "grid/gwGrid.h"
#include "grid/gwGridCustomTablePainters.h"
#include "grid/gwGridCustomTableViewInfo.h"
#include "grid/gwGridDetailsSite.h"
#include "grid/gwGridRows.h"
#include "platform/classes/WeakLinks.h"

class TgwGridMasterDataRow;
class TgwGridTableView;
class TgwGridMasterDataRowViewInfo;

// Opening a master row's detail tab: the level becomes the row's shown
// detail. The row is held by its row and record indexes, so that a row
// gone or moved by then opens nothing.
class TgwGridDragOpenInfoMasterDataRowTab : public TgwGridDragOpenInfoTab {
  GW_CLASS(TgwGridDragOpenInfoMasterDataRowTab, TgwGridDragOpenInfoTab)

public:
  TgwGridDragOpenInfoMasterDataRowTab(TgwGridLevel* ALevel, TgwGridMasterDataRow* ARow);
  bool Equals(const TgwCustomGridDragOpenInfo* Other) const override;
  void Run() override;

private:
  TWeakRef<TgwGridTableView> FView;
  Integer FRowIndex;
  Integer FRecordIndex;
};

// The column of width IndentStep beside the cells that holds the expand
// button; beside the details its right line runs down to the row's bottom.
class TgwGridExpandButtonCellViewInfo : public TgwGridCellViewInfo {
  GW_CLASS(TgwGridExpandButtonCellViewInfo, TgwGridCellViewInfo)

public:
  using TgwGridCellViewInfo::TgwGridCellViewInfo;
  TgwGridMasterDataRowViewInfo* MasterRowViewInfo() const;
  void BorderBounds(TgwBorder Side, TRect& Rect) override;
  TgwCustomGridCellPainterClass PainterClass() const override;
  // The strip above the right line: the row's data part.
  TRect DataPartBounds() const;

protected:
  Integer CalculateHeight() override;
  Integer CalculateWidth() override;
  TgwBorders CalculateBorders() const override;
};

// Where the details site stands.
class TgwGridDetailsAreaViewInfo : public TgwGridCellViewInfo {
  GW_CLASS(TgwGridDetailsAreaViewInfo, TgwGridCellViewInfo)

public:
  using TgwGridCellViewInfo::TgwGridCellViewInfo;
  TgwGridMasterDataRowViewInfo* MasterRowViewInfo() const;

protected:
  Integer CalculateHeight() override;
  Integer CalculateWidth() override;
  TgwBorders CalculateBorders() const override;
};

// Left tabs of a master row: one grid line higher, filled with the line's
// colour at the bottom when the cells have bottom lines.
class TgwGridMasterDataRowDetailsSiteLeftTabsViewInfo : public TgwGridDetailsSiteLeftTabsViewInfo {
  GW_CLASS(TgwGridMasterDataRowDetailsSiteLeftTabsViewInfo, TgwGridDetailsSiteLeftTabsViewInfo)

public:
  using TgwGridDetailsSiteLeftTabsViewInfo::TgwGridDetailsSiteLeftTabsViewInfo;
  bool HasBottomGridLine() const;
  TRect GetTabControlBounds() const override;
  TgwGridDetailsSiteTabsPainterClass PainterClass() const override;

protected:
  Integer CalculateHeight() override;
};

class TgwGridMasterDataRowDetailsSiteTabsPainter : public TgwGridDetailsSiteTabsPainter {
  GW_CLASS(TgwGridMasterDataRowDetailsSiteTabsPainter, TgwGridDetailsSiteTabsPainter)

public:
  using TgwGridDetailsSiteTabsPainter::TgwGridDetailsSiteTabsPainter;
  void Paint() override;
};

// The details site of one master row: the row's shown detail under level
// tabs, as high as the room the rows leave and the level allows.
class TgwGridDetailsSiteViewInfo : public TgwCustomGridDetailsSiteViewInfo {
  GW_CLASS(TgwGridDetailsSiteViewInfo, TgwCustomGridDetailsSiteViewInfo)

public:
  using TCreateArgs = std::tuple<TgwGridMasterDataRowViewInfo*>;

  explicit TgwGridDetailsSiteViewInfo(TgwGridMasterDataRowViewInfo* AMasterRowViewInfo);
  ~TgwGridDetailsSiteViewInfo() override;
  TgwGridMasterDataRowViewInfo* MasterRowViewInfo() const { return FMasterRowViewInfo; }
  TgwGridMasterDataRow* MasterRow() const;

  TWinControl* SiteControl() const override;
  TgwCustomGridRecord* MasterRecord() const override;
  Integer MaxHeight() const override;
  Integer MaxWidth() const override;
  TgwCustomGridView* FindActiveView() override;
  bool HasActiveView() override;
  TgwGridLevel* ActiveLevel() const override;
  TgwCustomGridDetailsSiteTabsViewInfoClass TabsViewInfoClass() const override;
  void ActiveTabChanged(TgwGridLevel* ALevel, bool FocusView) override;
  bool DetailHasData(TgwGridLevel* ALevel) override;
  bool IsFullyVisible() override;
  Integer Height() override;
  Integer NormalHeight();
  Integer Width() override;
  // Takes back what the site kept when it went last.
  void RestoreFromCache();

protected:
  void BeforeDestruction() override;

private:
  TgwGridMasterDataRowViewInfo* FMasterRowViewInfo;
  bool FTookCachedInfo = false;
};

// The cache item of a master record: the details site's sizes and what the
// site keeps across being made again.
class TgwGridMasterTableViewInfoCacheItem : public TgwCustomGridTableViewInfoCacheItem {
  GW_CLASS(TgwGridMasterTableViewInfoCacheItem, TgwCustomGridTableViewInfoCacheItem)

public:
  using TgwCustomGridTableViewInfoCacheItem::TgwCustomGridTableViewInfoCacheItem;
  ~TgwGridMasterTableViewInfoCacheItem() override;
  void ResetValues(bool KeepMasterSizes) override;

  bool IsDetailsSiteCachedInfoAssigned() const { return FDetailsSiteCachedInfo != nullptr; }
  // The info, taken out of the item.
  TgwGridDetailsSiteCachedInfoPtr TakeDetailsSiteCachedInfo();
  // A site going while the item still holds an older info replaces it: a
  // destruction path never raises (a debug build asserts).
  void StoreDetailsSiteCachedInfo(TgwGridDetailsSiteCachedInfoPtr Info);

  bool IsDetailsSiteFullyVisibleAssigned() const { return FFullyVisibleAssigned; }
  bool DetailsSiteFullyVisible() const { return FFullyVisible; }
  void SetDetailsSiteFullyVisible(bool Value);
  bool IsDetailsSiteHeightAssigned() const { return FHeightAssigned; }
  Integer DetailsSiteHeight() const { return FHeight; }
  void SetDetailsSiteHeight(Integer Value);
  bool IsDetailsSiteNormalHeightAssigned() const { return FNormalHeightAssigned; }
  Integer DetailsSiteNormalHeight() const { return FNormalHeight; }
  void SetDetailsSiteNormalHeight(Integer Value);
  bool IsDetailsSiteWidthAssigned() const { return FWidthAssigned; }
  Integer DetailsSiteWidth() const { return FWidth; }
  void SetDetailsSiteWidth(Integer Value);

private:
  TgwGridDetailsSiteCachedInfoPtr FDetailsSiteCachedInfo;
  bool FFullyVisibleAssigned = false, FFullyVisible = false;
  bool FHeightAssigned = false, FNormalHeightAssigned = false, FWidthAssigned = false;
  Integer FHeight = 0, FNormalHeight = 0, FWidth = 0;
  bool FResetting = false;
};

// The table view's cache: master records get master items.
class TgwGridTableViewInfoCache : public TgwCustomGridTableViewInfoCache {
  GW_CLASS(TgwGridTableViewInfoCache, TgwCustomGridTableViewInfoCache)

public:
  using TgwCustomGridTableViewInfoCache::TgwCustomGridTableViewInfoCache;

protected:
  TgwCustomGridViewInfoCacheItemClass ItemClass(Integer Index) const override;
};

class TgwGridMasterDataRowViewInfo : public TgwGridDataRowViewInfo {
  GW_CLASS(TgwGridMasterDataRowViewInfo, TgwGridDataRowViewInfo)

public:
  TgwGridMasterDataRowViewInfo(TgwCustomGridRecordsViewInfo* ARecordsViewInfo,
                               TgwCustomGridRecord* ARecord);
  ~TgwGridMasterDataRowViewInfo() override;

  TgwGridMasterDataRow* MasterRow() const;
  TgwGridMasterTableViewInfoCacheItem* MasterCacheItem() const;
  TgwGridExpandButtonCellViewInfo* ExpandButtonCell() const { return FExpandButtonCell.get(); }
  TgwGridDetailsAreaViewInfo* DetailsArea() const { return FDetailsArea.get(); }
  TgwGridDetailsSiteViewInfo* DetailsSite() const { return FDetailsSite.get(); }
  // The room below the row's data part (set while the height is measured).
  virtual Integer RoomForDetails() const { return FRoomForDetails; }
  // The record's expanded state as the view info was made.
  virtual bool ExpandedAtCreation() const { return FExpandedAtCreation; }
  virtual TClassOf<TgwGridDetailsAreaViewInfo> DetailsAreaClass() const;
  virtual TClassOf<TgwGridDetailsSiteViewInfo> DetailsSiteClass() const;
  virtual TClassOf<TgwGridExpandButtonCellViewInfo> ExpandButtonCellClass() const;
  Integer DetailsSiteHeight() const;
  // The data part: the row less its details.
  Integer DataContentHeight() const;

  Integer CellsLeft() const override;
  Integer CellsWidth() const override;
  Integer ContentHeight() const override;
  bool IsFullyVisible() const override;
  Integer FullHeight() const override;
  // Counted upward, a row above the first whose details are cut never fits
  // (unless the level's MaxDetailHeight cuts them): the view scrolls on
  // until the row stands where its details fit.
  Integer CountedHeight(bool FirstCounted) override;
  static constexpr Integer NeverFits = 0x3FFFFFFF;
  bool ShowsDetail(TgwCustomGridView* View) const override;
  // Its details and expanded state belong to its record: never another's.
  bool CanShowRecord(TgwCustomGridRecord*) const override { return false; }
  void CalculateAt(Integer Left, Integer Top) override;
  TgwCustomGridHitTest* GetHitTest(const TPoint& P) override;
  void GetExpandButtonHitBounds(TRect& Rect) const override { Rect = ExpandButtonBounds(); }
  TgwCustomGridCellPainterClass PainterClass() const override;
  void Offset(Integer DX, Integer DY) override;

protected:
  void CalculateExpandButtonBounds(TRect& Rect) override;
  Integer CalculateHeight() override;
  Integer CalculateRecordHeight() override;

private:
  std::unique_ptr<TgwGridExpandButtonCellViewInfo> FExpandButtonCell;
  std::unique_ptr<TgwGridDetailsAreaViewInfo> FDetailsArea;
  std::unique_ptr<TgwGridDetailsSiteViewInfo> FDetailsSite;
  Integer FRoomForDetails = 0;
  bool FExpandedAtCreation = false;
};

// The expanded row's site first (kept out of the view's background), the
// data row, then the expand column with the cells kept out of the clip.
class TgwGridMasterDataRowPainter : public TgwCustomGridRowPainter {
  GW_CLASS(TgwGridMasterDataRowPainter, TgwCustomGridRowPainter)

public:
  using TgwCustomGridRowPainter::TgwCustomGridRowPainter;
  TgwGridMasterDataRowViewInfo* MasterRowViewInfo() const;

protected:
  void BeforePaint() override;
  void DrawCells() override;
  bool ExpandButtonAfterContent() const override { return true; }
};

// The expand column: its background above the right line, then its borders.
class TgwGridExpandButtonCellPainter : public TgwCustomGridCellPainter {
  GW_CLASS(TgwGridExpandButtonCellPainter, TgwCustomGridCellPainter)

public:
  using TgwCustomGridCellPainter::TgwCustomGridCellPainter;

protected:
  void DrawBackground() override;
};

// The details site of a master row laid out in View that shows Detail; nil
// when no such row is laid out.
TgwGridDetailsSiteViewInfo* gwGridDetailsSiteShowing(TgwGridTableView* View,
                                                     const TgwCustomGridView* Detail);
