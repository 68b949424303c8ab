#pragma once
// The customization form of a view: a tool window beside the grid whose
// pages list what the user hid. Dragging an entry out of one of its item
// lists starts a drag in the view, as a press in the view would.

#include <memory>

#include "editors/framework/gwListBox.h"
#include "platform/controls/Forms.h"

class TgwCanvas;
class TgwCustomGridController;
class TgwCustomGridHitTest;
class TgwCustomGridView;
class TgwCustomGridItemsListBox;
class TgwCustomGridCustomizationForm;
class TgwPageControl;
class TgwTabSheet;
class TgwTimer;

// The list inside an items list box: owner-drawn rows of one height; a
// press on an entry becomes a drag once the pointer leaves the drag
// threshold or reaches another entry.
class TgwCustomGridItemsInnerListBox : public TgwInnerListBox {
  GW_CLASS(TgwCustomGridItemsInnerListBox, TgwInnerListBox)

public:
  explicit TgwCustomGridItemsInnerListBox(TComponent* AOwner);

  TgwCustomGridItemsListBox* ItemsListBox() const;
  // The entry pressed and not dragged yet; -1 when none.
  Integer PendingDragItemIndex() const { return FPendingDragItemIndex; }
  const TPoint& PressPoint() const { return FPressPoint; }
  // Bordered when the look and feel draws thick borders, else a thin sunken edge.
  bool HasThinEdge() const;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  // While an entry is pressed the list's own tracking would move the
  // selection off it: moves go to MouseMove alone.
  void WMMouseMove(TWMMouse& Message);
  void WMCancelMode(TMessage& Message);
  void WMNCCalcSizeEdge(TMessage& Message);
  void WMNCPaintEdge(TMessage& Message);

private:
  Integer FPendingDragItemIndex = -1;
  TPoint FPressPoint{};
};

// An items list of a customization form: each entry carries the item it
// names; dragging one starts the drag its hit test names.
class TgwCustomGridItemsListBox : public TgwListBox {
  GW_CLASS(TgwCustomGridItemsListBox, TgwListBox)

public:
  // AOwner is the customization form.
  explicit TgwCustomGridItemsListBox(TComponent* AOwner);

  TgwCustomGridCustomizationForm* Form() const;
  TgwCustomGridView* GridView() const;
  TgwCustomGridItemsInnerListBox* ItemsInnerListBox() const;
  // The item of an entry, and the entry of an item (-1 when unlisted).
  TObject* ItemOf(Integer Index) const;
  Integer IndexOfItem(TObject* Item) const;

  virtual Integer ItemHeightNeeded() = 0;
  // The hit test (with its drag-object class) that dragging the selected
  // entry produces.
  virtual TgwCustomGridHitTest* DragHitTest() = 0;
  virtual void DrawListItem(TgwCanvas* ACanvas, const TRect& R, bool Selected, Integer Index) = 0;
  // The rows take ItemHeightNeeded once the list has a window.
  virtual void RefreshItemHeight();

  // The entry of Item painted unselected, as the drag image shows it.
  void PaintItem(TgwCanvas* ACanvas, const TRect& R, TObject* Item);
  // Selects the entry and hands the drag to the view's site, the press
  // point taken from the inner list into the site's coordinates.
  void StartItemDrag(Integer Index, const TPoint& PressPoint);

  TgwInnerListBoxClass InnerListBoxType() const override;
  void LookAndFeelModified(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values) override;
};

// The tool window of a view's customization: a page control over its
// client area; it follows the application (hidden while minimised, shown
// again without taking the activation) and the view (gone with it).
// Closing it switches the customization off.
class TgwCustomGridCustomizationForm : public TForm {
  GW_CLASS(TgwCustomGridCustomizationForm, TForm)

public:
  using TCreateArgs = std::tuple<TgwCustomGridController*>;

  explicit TgwCustomGridCustomizationForm(TgwCustomGridController* AController);
  ~TgwCustomGridCustomizationForm() override;
  // The steps a constructor cannot take through virtuals: the offset and
  // the controls.
  void Prepare();

  TgwCustomGridController* Controller() const { return FController; }
  TgwCustomGridView* GridView() const;
  Integer Offset() const { return FOffset; }
  TgwPageControl* PageControl() const { return FPageControl; }
  // Nil until the form was first shown, and after it closed.
  TgwTimer* FollowTimer() const { return FFollowTimer.get(); }

  TgwTabSheet* AddPage(const String& Caption, bool TabVisible);
  // Nothing while the page's tab is hidden.
  void ActivatePage(TgwTabSheet* Sheet);

  virtual void CalculateOffset();
  virtual void CreateControls();
  virtual void RefreshContent() {}
  virtual void ContentBounds(TRect& R);
  virtual void PageControlBounds(TRect& R) { ContentBounds(R); }
  virtual void CreatePages() {}
  virtual void RefreshItemLists() {}

protected:
  void CreateParams(TCreateParams& Params) override;
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

private:
  void FollowTimerTick(TObject* Sender);
  bool SiteShows() const;

  TgwCustomGridController* FController;
  Integer FOffset = 0;
  TgwPageControl* FPageControl = nullptr;
  std::unique_ptr<TgwTimer> FFollowTimer;
};
