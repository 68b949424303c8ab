#pragma once
// The editing control's drag helpers: a sizing drag that resizes the
// controller's drag item by whole steps, the objects that scroll the
// control while a drag waits at its edge, and the picture that follows the
// mouse during a platform drag, moved by a thread mouse hook.

#include <memory>

#include "core/gwControls.h"
#include "verticalgrid/gwVerticalGridFwd.h"

class TgwDragImage;

// What a sizing drag resizes. Direction 0 sizes along X, 1 along Y.
class IgwDragSizing {
public:
  virtual ~IgwDragSizing() = default;
  // The coordinates the mouse may size within (control coordinates).
  virtual TRect GetSizingBoundsRect(Integer ADirection) = 0;
  // Pixels per step; a non-positive step refuses the drag.
  virtual Integer GetSizingIncrement(Integer ADirection) = 0;
  // True: every whole step is applied while moving; else once on release.
  virtual bool SizesImmediately() = 0;
  virtual void ApplySizingDelta(Integer ADirection, Integer ADelta) = 0;
};

class TgwSizingDragAndDropObject : public TgwDragAndDropObject {
public:
  explicit TgwSizingDragAndDropObject(TgwControl* AControl);

  bool StartsImmediately() const override { return true; }
  // Aborts silently unless the drag item sizes by a positive step.
  void BeginDragging() override;
  void MoveDragging(const TPoint& P, bool& Accepted) override;
  void EndDragging(bool Accepted) override;
  // Inverts the mark (not when sizing immediately).
  void RedrawFeedback() override;
  TCursor FeedbackCursor(bool Accepted) const override;

  // A one-pixel line before the drag position across the drag bounds.
  TRect SizingMarkBounds() const;
  Integer Direction() const { return FDirection; }
  // The snapped coordinate the mark stands at.
  Integer DragPosition() const { return Coordinate(FDragPos); }

private:
  TgwEditingControl* EditingControl() const;
  IgwDragSizing* Sizing() const;
  Integer Coordinate(const TPoint& P) const { return FDirection == 0 ? P.X : P.Y; }
  TPoint SnappedPoint(const TPoint& P) const;

  Integer FDirection = 0;
  TRect FDragBounds;
  Integer FIncrement = 1;
  TPoint FStartPoint;
  TPoint FDragPos;
  Integer FDelta = 0;
  bool FDynamic = false;
};

// Scrolls a control's bar by an increment on a 50 ms timer while enabled.
class TgwAutoScrollingObject : public TObject {
  GW_CLASS(TgwAutoScrollingObject, TObject)

public:
  explicit TgwAutoScrollingObject(TObject* AOwner);
  ~TgwAutoScrollingObject() override;

  TObject* Owner() const { return FOwner; }
  void SetParams(TScrollBarKind AKind, TScrollCode ACode, Integer AIncrement);
  bool Enabled() const;
  void SetEnabled(bool Value);
  // One step: the position moves by the increment within the bar's range.
  virtual void Scroll();

protected:
  // The control whose bars scroll; none here.
  virtual TgwEditingControl* GetControl() const { return nullptr; }
  // Moves a bar by ADelta; answers whether it moved.
  bool ScrollBy(TScrollBarKind AKind, TScrollCode ACode, Integer ADelta);
  Integer Increment() const { return FIncrement; }

private:
  void DoTimer(TObject*);

  TObject* FOwner;
  std::unique_ptr<TgwTimer> FTimer;
  TScrollBarKind FKind = sbVertical;
  TScrollCode FCode = scLineDown;
  Integer FIncrement = 1;
};

// Watches a point against an area: outside a watched side it scrolls that
// way, line by line.
class TgwControllerAutoScrollingObject : public TgwAutoScrollingObject {
  GW_CLASS(TgwControllerAutoScrollingObject, TgwAutoScrollingObject)

public:
  explicit TgwControllerAutoScrollingObject(TgwCustomControlController* AController);

  void SetBoundsParams(const TRect& AClientArea, bool ACheckHorz, Integer AIncrement,
                       bool ACheckVert);
  // Runs the timer exactly while P lies outside a watched side; answers that.
  bool CheckBounds(const TPoint& P);
  void Scroll() override;

protected:
  TgwEditingControl* GetControl() const override;

private:
  TRect FClientArea;
  bool FCheckHorz = false;
  bool FCheckVert = false;
  bool FBoundsMode = false;
  bool FLeft = false;
  bool FUp = false;
  bool FRight = false;
  bool FDown = false;
};

// The picture of a platform drag from the control, at the mouse.
class TgwDragImageHelper : public TObject {
  GW_CLASS(TgwDragImageHelper, TObject)

public:
  using TCreateArgs = std::tuple<TgwEditingControl*, TPoint>;

  // The control draws the picture of its drag image bounds.
  TgwDragImageHelper(TgwEditingControl* AControl, TPoint AStartPoint);
  ~TgwDragImageHelper() override;

  TgwEditingControl* Control() const { return FControl; }
  const TPoint& StartPoint() const { return FStartPoint; }
  TgwDragImage* DragImage() const { return FDragImage.get(); }
  bool Visible() const { return FVisible; }
  // AScreenPoint: where the mouse is.
  void DragAndDrop(const TPoint& AScreenPoint);
  void Show();
  void Hide();

private:
  void ShowAt(const TPoint& P);

  TgwEditingControl* FControl;
  TPoint FStartPoint;
  std::unique_ptr<TgwDragImage> FDragImage;
  TRect FImageBounds;
  TPoint FHotSpot;
  TPoint FMousePos;
  bool FVisible = false;
};
using TgwDragImageHelperClass = TClassOf<TgwDragImageHelper>;

// One control at a time has its drag picture moved by the thread's mouse
// hook; setting it again unhooks the previous hook first. A button release
// frees the control's picture and unhooks.
void gwSetDragImageMouseHook(TgwEditingControl* AControl);
void gwResetDragImageMouseHook();
// The control the hook serves; nil when none.
TgwEditingControl* gwDragImageMouseHookControl();
