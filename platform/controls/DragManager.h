#pragma once
// Drag and drop between controls: the drag objects, and the drag that runs
// on the application's message filter (moves and releases of the mouse and
// Esc go to the drag while it lasts).

#include "platform/classes/Objects.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Controls.h"

class TDragImageList;

class TDragObject : public TObject {
  GW_CLASS(TDragObject, TObject)

public:
  TDragObject() = default;
  // crDrag where the target accepts, crNoDrop elsewhere.
  virtual TCursor GetDragCursor(bool Accepted, Integer X, Integer Y);
  // The drag has ended on Target (nullptr: nowhere or refused).
  virtual void Finished(TObject* Target, Integer X, Integer Y, bool Accepted);
  virtual TDragImageList* GetDragImages() { return nullptr; }
  // What targets see as the source (the control for a control's drag).
  virtual TObject* Source() { return this; }
  TControl* DragTarget() const { return FDragTarget; }
  TPoint DragPos() const { return FDragPos; }
  bool Cancelling() const { return FCancelling; }
  bool Dropped() const { return FDropped; }

private:
  friend class TDragSession;
  TControl* FDragTarget = nullptr;
  TPoint FDragPos;
  bool FCancelling = false;
  bool FDropped = false;
};

// Freed by the drag when it ends.
class TDragObjectEx : public TDragObject {
  GW_CLASS(TDragObjectEx, TDragObject)

public:
  TDragObjectEx() = default;
};

class TBaseDragControlObject : public TDragObject {
  GW_CLASS(TBaseDragControlObject, TDragObject)

public:
  explicit TBaseDragControlObject(TControl* AControl)
      : FControl(AControl), FControlLink(AControl) {}
  // nullptr once the control is gone.
  TControl* Control() const { return FControlLink.Get(); }
  void Finished(TObject* Target, Integer X, Integer Y, bool Accepted) override;
  TObject* Source() override { return FControl; }

private:
  TControl* FControl; // the source, compared even when gone
  TWeakRef<TControl> FControlLink;
};

class TDragControlObject : public TBaseDragControlObject {
  GW_CLASS(TDragControlObject, TBaseDragControlObject)

public:
  using TBaseDragControlObject::TBaseDragControlObject;
  TCursor GetDragCursor(bool Accepted, Integer X, Integer Y) override;
  TDragImageList* GetDragImages() override;
};

class TDragControlObjectEx : public TDragControlObject {
  GW_CLASS(TDragControlObjectEx, TDragControlObject)

public:
  using TDragControlObject::TDragControlObject;
};

// Starts dragging Control: at once, or when the mouse has moved Threshold
// pixels (-1: Mouse's DragThreshold) with the button held.
void BeginDragOf(TControl* Control, bool Immediate, Integer Threshold);
// The left-button press of a dmAutomatic control.
void BeginAutoDrag(TControl* Control);
// Ends the drag: dropped where the mouse is, or cancelled.
void FinishDrag(bool Drop);
TControl* CurrentDragControl();
TDragObject* CurrentDragObject();
bool DragActive();
// A control going away leaves the drag (cancelled when it is the source).
void DragControlDestroyed(TControl* Control);
class TDragSession;
// The drag under way, if one runs (null otherwise).
extern TDragSession* DragSession;
// The message filter's part while a drag runs: true when it took the message.
bool DragSessionFilterMessage(const MSG& Msg);
// The message filter's part: true when the drag took the message. Asked for
// every message the loop takes, and mostly no drag runs: the test is inline.
inline bool DragFilterMessage(const MSG& Msg) {
  return DragSession && DragSessionFilterMessage(Msg);
}
// The drag image follows the pointer over csDisplayDragImage controls, in a
// window of its own (its first image, top-left corner at the pointer).
// Painting that must not show it hides it around the drawing.
void HideDragImage();
void ShowDragImage();
// The image's window while it shows (null otherwise).
HWND DragImageWindow();
