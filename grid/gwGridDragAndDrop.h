#pragma once
// The grid's in-control drag objects: the base knows its view and where the
// drag started; the moving object marks the drop position with two arrows
// and carries a floating picture of what moves.

#include <array>
#include <memory>

#include "core/gwControls.h"

class TgwCustomGridCellViewInfo;
class TgwCustomGridController;
class TgwCustomGridCustomizationForm;
class TgwCustomGridHitTest;
class TgwCustomGridItemsListBox;
class TgwCustomGridView;
class TgwCustomGridViewInfo;
class TgwGridSite;

// A drag and drop inside a view's site. The controller makes it from the
// class of the hit test pressed and hands it that hit test (Init).
class TgwCustomGridDragAndDropObject : public TgwDragAndDropObject {
public:
  explicit TgwCustomGridDragAndDropObject(TgwControl* AControl);

  TgwGridSite* Site() const;
  TgwCustomGridView* GridView() const;
  TgwCustomGridController* Controller() const;
  TgwCustomGridViewInfo* ViewInfo() const;
  // The view's open customization form, nil when none is open.
  TgwCustomGridCustomizationForm* CustomizationForm() const;
  // Where the press started the drag (site coordinates).
  const TPoint& SourcePoint() const { return FSourcePoint; }

  // Around every paint of the view while the drag runs.
  virtual void AfterPaintHook() { DoAfterPaint(); }
  virtual void BeforePaintHook() { DoBeforePaint(); }
  virtual void ShowDropFeedback() {}
  virtual void HideDropFeedback() {}
  virtual void DoAfterPaint() {}
  virtual void DoBeforePaint() {}
  // The hit test is shared by every query: take what it names now.
  virtual void Init(const TPoint& P, TgwCustomGridHitTest* HitTest);

private:
  TPoint FSourcePoint{};
};

// Moves one item of the view to another place: two arrows point at the
// drop position while it is a valid one, and a half transparent picture of
// the item (its cell, or its entry in the customization form's list)
// follows the pointer.
class TgwCustomGridMovingObject : public TgwCustomGridDragAndDropObject {
public:
  explicit TgwCustomGridMovingObject(TgwControl* AControl);
  ~TgwCustomGridMovingObject() override;

  TgwDragAndDropArrow* Arrows(Integer Index) const { return FArrows.at(size_t(Index)).get(); }
  TgwDragImage* DragImage() const { return FDragImage.get(); }
  TObject* MovedItem() const { return FMovedItem; }
  void SetMovedItem(TObject* Value) { FMovedItem = Value; }
  // The side an arrow points from: top and bottom of the position when the
  // arrows are vertical, else left and right.
  Integer ArrowSide(Integer Index) const;

  virtual bool ArrowsVertical() const { return true; }
  // Dropping here takes the item away (hides it).
  virtual bool RemovesSource() const = 0;
  // What the arrow on Side points at (site coordinates).
  virtual void ArrowRect(Integer Side, TRect& Rect) = 0;
  virtual TgwDragAndDropArrow* CreateArrow(bool Transparent) const;
  // The arrows stay inside this area (site coordinates).
  virtual void ArrowsClipBounds(TRect& Rect);
  // The list box that holds the item when the drag started there.
  virtual TgwCustomGridItemsListBox* CustomizationListBox() const = 0;
  virtual TgwDragImage* CreateDragImage() const;
  // The picture's area around SourcePoint (site coordinates): the source
  // cell, or the item's entry in the list box.
  virtual void DragImageBounds(TRect& Rect);
  // The cell shown as dragged; nil when the item comes from a list.
  virtual TgwCustomGridCellViewInfo* SourceCell() const { return nullptr; }
  virtual void InitDragImage();
  // The entry of Item in the list box, as the picture shows it.
  virtual void PaintSourceListItem(TgwCanvas* ACanvas, const TRect& Rect, TObject* Item);
  virtual bool SourceIsInListBox() const = 0;
  virtual bool CanDropHere() const = 0;

  void RedrawFeedback() override;
  // The arrow where accepted; where not, the remove cursor when the drop
  // would take the item away, else the no-drop cursor.
  TCursor FeedbackCursor(bool Accepted) const override;
  void BeginDragging() override;
  void MoveDragging(const TPoint& Point, bool& Accepted) override;
  void EndDragging(bool Accepted) override;
  void ShowDropFeedback() override;
  void HideDropFeedback() override;

private:
  void PlaceArrows();
  void FreePictures();

  std::array<std::unique_ptr<TgwDragAndDropArrow>, 2> FArrows;
  std::unique_ptr<TgwDragImage> FDragImage;
  TObject* FMovedItem = nullptr;
};
