#pragma once
// Dragging in table views: an item carried between its containers (the
// header, the group-by box, the customization form) with the drop place
// marked; a column header moved, grouped, ungrouped, hidden or shown by the
// drop; a column's width and a row's height sized by dragging an edge, with
// an inverted line where the edge will be.

#include <memory>

#include "grid/gwGridDragAndDrop.h"

class TgwCustomGridRecord;
class TgwCustomGridTableController;
class TgwCustomGridTableCustomizationForm;
class TgwGridColumn;
class TgwGridTableView;
class TgwGridTableViewInfo;

// Where a dragged item is or goes.
enum TgwGridItemContainerKind : Byte { ickNone, ickCustomizationForm, ickHeader, ickGroupByBox };

// A drop place inside a container: before the item at ItemIndex (the item
// count: after the last).
class TgwGridItemContainerZone : public TObject {
  GW_CLASS(TgwGridItemContainerZone, TObject)

public:
  explicit TgwGridItemContainerZone(Integer AItemIndex) : FItemIndex(AItemIndex) {}
  Integer ItemIndex() const { return FItemIndex; }
  virtual bool SameZone(const TgwGridItemContainerZone* Other) const {
    return Other && Other->FItemIndex == FItemIndex;
  }

private:
  Integer FItemIndex;
};

using TgwGridItemContainerZonePtr = std::unique_ptr<TgwGridItemContainerZone>;

class TgwCustomGridTableMovingObject : public TgwCustomGridMovingObject {
public:
  using TgwCustomGridMovingObject::TgwCustomGridMovingObject;
  TgwCustomGridTableController* TableController() const;
  // The open form, nil when none is open.
  TgwCustomGridTableCustomizationForm* TableCustomizationForm() const;
};

// Carries an item from its source container to the destination found under
// the pointer; the drop place is redrawn whenever the destination changes.
class TgwCustomGridTableItemMovingObject : public TgwCustomGridTableMovingObject {
public:
  using TgwCustomGridTableMovingObject::TgwCustomGridTableMovingObject;
  ~TgwCustomGridTableItemMovingObject() override;

  TgwGridItemContainerKind SourceKind() const { return FSourceKind; }
  TgwGridItemContainerKind DestinationKind() const { return FDestinationKind; }
  // Nil outside every zone.
  TgwGridItemContainerZone* DestinationZone() const { return FDestinationZone.get(); }
  void SetDestinationKind(TgwGridItemContainerKind Value);
  // An equal zone leaves the feedback as it is.
  void SetDestinationZone(TgwGridItemContainerZonePtr Value);

  // The customization form when the hit test is on it.
  virtual void FindDestination(TgwCustomGridHitTest* HitTest, TgwGridItemContainerKind& Kind,
                               TgwGridItemContainerZonePtr& Zone);
  // The form takes an item from elsewhere only when the drop removes it.
  virtual void CheckDestinationKind(TgwGridItemContainerKind& Kind);

  bool SourceIsInListBox() const override { return FSourceKind == ickCustomizationForm; }
  // The open form's items list while the item comes from there.
  TgwCustomGridItemsListBox* CustomizationListBox() const override;
  // The open form shows its items page first.
  void BeginDragging() override;
  // Taken wherever a destination is found; near the view's sides the
  // controller scrolls it.
  void MoveDragging(const TPoint& Point, bool& Accepted) override;

protected:
  void SetSourceKind(TgwGridItemContainerKind Value) { FSourceKind = Value; }

private:
  TgwGridItemContainerKind FSourceKind = ickNone;
  TgwGridItemContainerKind FDestinationKind = ickNone;
  TgwGridItemContainerZonePtr FDestinationZone;
};

// A column dragged from the header, the group-by box or the customization
// form: the header moves or shows it, the group-by box groups by it, and a
// drop outside both hides or ungroups it where that is allowed.
class TgwGridColumnHeaderMovingObject : public TgwCustomGridTableItemMovingObject {
public:
  using TgwCustomGridTableItemMovingObject::TgwCustomGridTableItemMovingObject;

  TgwGridColumn* Column() const { return FColumn; }
  TgwGridTableView* GridTableView() const;
  TgwGridTableViewInfo* GridViewInfo() const;

  void Init(const TPoint& P, TgwCustomGridHitTest* HitTest) override;
  // The group-by box, then the header, when the base finds no container.
  void FindDestination(TgwCustomGridHitTest* HitTest, TgwGridItemContainerKind& Kind,
                       TgwGridItemContainerZonePtr& Zone) override;
  // The drop would change where the column is.
  bool CanDropHere() const override;
  bool RemovesSource() const override;
  void ArrowRect(Integer Side, TRect& Rect) override;
  TgwCustomGridCellViewInfo* SourceCell() const override;
  void EndDragging(bool Accepted) override;

private:
  bool CountsInHeader(Integer Zone) const;
  bool CountsInGroupByBox(Integer Zone) const;
  void HeaderArrowRect(Integer Zone, TRect& Rect) const;
  void GroupByBoxArrowRect(Integer Zone, TRect& Rect) const;
  // Each answers whether the column changed.
  bool DropIntoHeader(Integer Zone);
  bool DropIntoGroupByBox(Integer Zone);
  bool RemoveFromSource();

  TgwGridColumn* FColumn = nullptr;
};

// Sizes something by dragging one of its edges: the size follows the
// pointer from the press, within the limits, and a one-pixel inverted line
// shows where the edge will be.
class TgwCustomGridSizingObject : public TgwCustomGridDragAndDropObject {
public:
  using TgwCustomGridDragAndDropObject::TgwCustomGridDragAndDropObject;

  const TPoint& DestinationPoint() const { return FDestinationPoint; }
  // Moving the point first takes the line away.
  void SetDestinationPoint(const TPoint& Value);
  Integer StartSize() const { return FStartSize; }
  // The start size plus the movement along the sizing direction, limited.
  Integer CurrentSize() const;

  virtual bool IsHorizontal() const = 0;
  virtual Integer LimitSize(Integer Size) const = 0;
  // The line at the current size (site coordinates).
  virtual TRect SizingLineBounds() const = 0;

  void Init(const TPoint& P, TgwCustomGridHitTest* HitTest) override;
  void RedrawFeedback() override;
  void MoveDragging(const TPoint& Point, bool& Accepted) override;
  // A paint covered the line where it painted: it is inverted there again.
  void DoAfterPaint() override;

protected:
  void SetStartSize(Integer Value) { FStartSize = Value; }

private:
  void InvertLine(TgwCanvas* ACanvas, const TRect& Line) const;

  TPoint FDestinationPoint{};
  Integer FStartSize = 0;
  bool FLineShown = false;
  TRect FLine{};
};

// Sizes a column from the right edge of its header.
class TgwCustomGridColumnSizingObject : public TgwCustomGridSizingObject {
public:
  using TgwCustomGridSizingObject::TgwCustomGridSizingObject;
  TgwGridColumn* Column() const { return FColumn; }
  TgwGridTableView* GridTableView() const;
  void Init(const TPoint& P, TgwCustomGridHitTest* HitTest) override;

protected:
  // The header's left and top, and the level indent inside its width.
  TPoint HeaderOrigin() const { return FHeaderOrigin; }
  Integer HeaderIndent() const { return FHeaderIndent; }

private:
  TgwGridColumn* FColumn = nullptr;
  TPoint FHeaderOrigin{};
  Integer FHeaderIndent = 0;
};

class TgwGridColumnHorzSizingObject : public TgwCustomGridColumnSizingObject {
public:
  using TgwCustomGridColumnSizingObject::TgwCustomGridColumnSizingObject;
  bool IsHorizontal() const override { return true; }
  Integer LimitSize(Integer Size) const override;
  TRect SizingLineBounds() const override;
  TCursor FeedbackCursor(bool Accepted) const override;
  // The new width applies once, at the end, and the view tells it.
  void EndDragging(bool Accepted) override;
};

// Sizes a row (and so every row of its kind) from its bottom edge.
class TgwGridRowSizingObject : public TgwCustomGridSizingObject {
public:
  using TgwCustomGridSizingObject::TgwCustomGridSizingObject;
  TgwCustomGridRecord* Row() const { return FRow; }
  TgwGridTableViewInfo* GridViewInfo() const;
  void Init(const TPoint& P, TgwCustomGridHitTest* HitTest) override;
  bool IsHorizontal() const override { return false; }
  Integer LimitSize(Integer Size) const override;
  TRect SizingLineBounds() const override;
  TCursor FeedbackCursor(bool Accepted) const override;
  void EndDragging(bool Accepted) override;

private:
  TgwCustomGridRecord* FRow = nullptr;
  Integer FRowTop = 0;
  Integer FNonCellHeight = 0;
};
