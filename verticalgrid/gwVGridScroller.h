#pragma once
// Scrolling of the vertical grid: which rows, records and bands are shown,
// and the two scroll bars. One strategy per layout style keeps the top row,
// the left record and (bands) the left band; the scroller the controller
// owns makes the strategy of the grid's style and hands it the scroll-bar
// work.

#include <algorithm>
#include <memory>

#include "platform/controls/ScrollCodes.h"
#include "platform/graphics/GraphicsFwd.h"
#include "verticalgrid/gwVGridUtils.h"
#include "verticalgrid/gwVerticalGridFwd.h"

class TgwvgController;
class TgwvgCustomViewInfo;
class TgwvgScroller;

// What a data controller in grid mode answers the scroll strategies: its
// buffer of records is a window over a longer sequenced dataset.
class IgwvgGridModeBuffer {
public:
  virtual ~IgwvgGridModeBuffer() = default;
  // The automatic buffer count changed: the buffer is read again.
  virtual void UpdateBufferCount() = 0;
  // Moves the focused record by one; False: the caller moves it.
  virtual bool ScrollByOne(bool AForward) = 0;
  virtual Integer GetRecordCount() const = 0;
  // The dataset's position (-1 outside sequenced grid mode).
  virtual Integer GetPosition() = 0;
  // The whole dataset's range for the bar (-1 outside sequenced grid mode).
  virtual Integer GetScrollRange() const = 0;
  // False outside sequenced grid mode.
  virtual bool SetPosition(Integer AIndex) = 0;
  // The buffer holds the dataset's first (last) record.
  virtual bool IsBufferAtBeginning() const = 0;
  virtual bool IsBufferAtEnd() const = 0;
};

struct TgwvgBandInfo {
  Integer BandIndex = 0;
  Integer RowsCount = 0;
  // -1: not measured.
  Integer BandHeight = -1;
  TgwCustomRow* FirstRow = nullptr;
};

class TBandInfoList : public TgwTypedDataList<TgwvgBandInfo> {
  GW_CLASS(TBandInfoList, TgwDataList)
};

class TgwvgCustomScrollStrategy : public TObject {
  GW_CLASS(TgwvgCustomScrollStrategy, TObject)

public:
  using TCreateArgs = std::tuple<TgwvgScroller*>;
  explicit TgwvgCustomScrollStrategy(TgwvgScroller* AScroller);

  TgwvgScroller* Scroller() const { return FScroller; }
  TgwvgCustomViewInfo* ViewInfo() const { return FViewInfo; }
  TgwCustomVerticalGrid* Grid() const;
  TBandInfoList& BandsInfo() { return FBandsInfo; }
  const TBandInfoList& BandsInfo() const { return FBandsInfo; }
  Integer LeftVisibleRecord() const { return FLeftVisibleRecord; }
  Integer TopVisibleRowIndex() const { return FTopVisibleRowIndex; }
  // Clamped; a change lays the grid out and fires the top row event.
  void SetTopVisibleRowIndex(Integer AIndex);
  // A top row past the visible rows (rows went) moves back into them.
  void KeepTopInRows() {
    FTopVisibleRowIndex = std::clamp(FTopVisibleRowIndex, 0, std::max(0, VisibleRowCount() - 1));
  }
  // The rows the grid can show, whatever the layout.
  Integer VisibleRowCount() const;
  // Records (rows of the data controller) or the grid-mode dataset's count.
  Integer RecordCount() const;
  // Nil when the data controller keeps no grid-mode buffer.
  IgwvgGridModeBuffer* GridModeBuffer() const;

  virtual bool CanMoveForward(Integer AIndex) const { return AIndex < VisibleRowCount(); }
  virtual bool CanMoveBackward(Integer AIndex) const { return AIndex >= 0; }
  virtual bool CanAddBand(Integer, Integer) const { return false; }
  virtual void CheckLeftVisibleRecord(Integer& AIndex);
  virtual Integer GetBandInterval() const { return 0; }
  virtual Integer GetLeftVisibleBand() const { return 0; }
  // 1 while a grid-mode buffer that scrolls records does not hold the
  // dataset's first (last) record.
  Integer GetTopNonRecordOffset() const;
  Integer GetBottomNonRecordOffset() const;
  virtual Integer GetVisibleBandCount() const { return 1; }
  // The rows placed from AStart walking in ADirection (+1, -1) into bands
  // of AHeight.
  virtual Integer CountRowsInBands(Integer AStart, Integer AHeight, Integer ADirection) const;
  virtual Integer GetVisibleRecordCount() const { return 1; }
  virtual bool IsHorzScrollBarHidden() const;
  virtual bool IsVertScrollBarHidden() const;
  virtual bool ScrollsRecords() const { return true; }
  virtual void HorzScroll(TScrollCode ACode, Integer& APosition);
  virtual void VertScroll(TScrollCode ACode, Integer& APosition);
  virtual void SetLeftVisibleBand(Integer) {}
  void SetLeftVisibleRecord(Integer AIndex);
  virtual void CheckDecreaseLeftIndex() {}
  virtual void ShrinkTopIndexIfRoom(Integer AHeight);
  virtual Integer CheckTopRowIndex(Integer AIndex, Integer ADirection);
  virtual Integer GetBandIndexByRowIndex(Integer) const { return 0; }
  TgwCustomRow* GetBandFirstRow(Integer ABand) const;
  virtual void UpdateHorzScrollBar();
  virtual void UpdateVertScrollBar();
  virtual void CalcBandsInfo();
  virtual void MakeRowVisible(TgwCustomRow* ARow);
  // The top row, left record (and band) of a strategy being replaced.
  virtual void TakePositions(const TgwvgCustomScrollStrategy& AOld);

  // The rows that fit from the top row down (the vertical page), and from
  // a row backwards, in the client height.
  Integer RowsFitForward(Integer AStart) const;
  Integer RowsFitBackward(Integer AFrom) const;
  // A record before the left one becomes the left one, one past the page
  // makes the page end at it; answers whether the left record moved.
  bool MakeRecordVisible(Integer ARecord);
  // The focused record one forward or backward, posting or cancelling the
  // record being left and scrolling a grid-mode buffer at its ends.
  void FocusNextRecord(bool AForward);

protected:
  TgwvgController* Controller() const;
  // The height a visible row takes (its laid-out height when shown).
  Integer RowHeightAt(Integer AIndex) const;
  // The data controller is at its first (last) record of the dataset.
  bool IsGridModeAtBeginning() const;
  bool IsGridModeAtEnd() const;
  void SetTopIndexDirect(Integer AIndex) { FTopVisibleRowIndex = AIndex; }
  void SetLeftRecordDirect(Integer AIndex) { FLeftVisibleRecord = AIndex; }
  // Layout update with the top row event.
  void TopIndexChanged();

private:
  TgwvgScroller* FScroller;
  TgwvgCustomViewInfo* FViewInfo;
  TBandInfoList FBandsInfo;
  Integer FLeftVisibleRecord = 0;
  Integer FTopVisibleRowIndex = 0;
  bool FCheckingRecord = false;
};
using TgwvgScrollStrategyClass = TClassOf<TgwvgCustomScrollStrategy>;

class TgwvgSingleRecordScrollStrategy : public TgwvgCustomScrollStrategy {
  GW_CLASS(TgwvgSingleRecordScrollStrategy, TgwvgCustomScrollStrategy)

public:
  using TgwvgCustomScrollStrategy::TgwvgCustomScrollStrategy;
};

class TgwvgMultiRecordsScrollStrategy : public TgwvgCustomScrollStrategy {
  GW_CLASS(TgwvgMultiRecordsScrollStrategy, TgwvgCustomScrollStrategy)

public:
  using TgwvgCustomScrollStrategy::TgwvgCustomScrollStrategy;

  Integer GetVisibleRecordCount() const override;
  void CheckDecreaseLeftIndex() override;
};

class TgwvgBandsScrollStrategy : public TgwvgCustomScrollStrategy {
  GW_CLASS(TgwvgBandsScrollStrategy, TgwvgCustomScrollStrategy)

public:
  using TgwvgCustomScrollStrategy::TgwvgCustomScrollStrategy;

  bool CanAddBand(Integer APosition, Integer ABandNumber) const override;
  Integer GetBandInterval() const override;
  Integer GetLeftVisibleBand() const override { return FLeftVisibleBand; }
  Integer GetVisibleBandCount() const override;
  bool IsVertScrollBarHidden() const override { return true; }
  bool ScrollsRecords() const override;
  void HorzScroll(TScrollCode ACode, Integer& APosition) override;
  void SetLeftVisibleBand(Integer AIndex) override;
  void ShrinkTopIndexIfRoom(Integer AHeight) override;
  Integer CheckTopRowIndex(Integer AIndex, Integer ADirection) override;
  Integer GetBandIndexByRowIndex(Integer ARowIndex) const override;
  void UpdateHorzScrollBar() override;
  void CalcBandsInfo() override;
  void MakeRowVisible(TgwCustomRow* ARow) override;
  void TakePositions(const TgwvgCustomScrollStrategy& AOld) override;

private:
  Integer FLeftVisibleBand = 0;
};

class TgwvgScroller : public TObject {
  GW_CLASS(TgwvgScroller, TObject)

public:
  explicit TgwvgScroller(TgwvgController* AController);
  ~TgwvgScroller() override;

  TgwvgController* Controller() const { return FController; }
  TgwCustomVerticalGrid* Grid() const;
  // Nil until a view info is attached.
  TgwvgCustomScrollStrategy* Strategy() const { return FStrategy.get(); }
  TgwvgCustomViewInfo* ViewInfo() const { return FViewInfo; }
  // A new view info gets a new strategy of the grid's layout style; the
  // same style drawn anew keeps its positions.
  void AttachViewInfo(TgwvgCustomViewInfo* AViewInfo);

  // Both bars: horizontal, then vertical.
  void UpdateScrollBars();
  bool MakeRecordVisible(Integer ARecord);
  void MakeRowVisible(TgwCustomRow* ARow);
  void Scroll(TScrollBarKind AKind, TScrollCode ACode, Integer& APosition);
  // Set by every finished layout; the next bar recalculation checks the
  // left record and the top row.
  void LayoutFinished();

private:
  TgwvgController* FController;
  TgwvgCustomViewInfo* FViewInfo = nullptr;
  std::unique_ptr<TgwvgCustomScrollStrategy> FStrategy;
  bool FCheckTopIndex = false;
  bool FCheckLeftIndex = false;
};
