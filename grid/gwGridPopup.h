#pragma once
// The drop-down a cell of a view opens (a filter list, a customization
// menu): placed under its owner cell, it tells the cell when it closes; and
// the list box such drop-downs show, with optional check boxes, sized to
// its lines within limits.

#include <vector>

#include "editors/framework/gwContainer.h"
#include "editors/framework/gwListBox.h"
#include "platform/classes/WeakLinks.h"

class TgwCustomGridView;
class IgwCustomGridPopupOwner;
class TgwGridPopupListBox;

class TgwCustomGridPopup : public TgwCustomPopupWindow {
  GW_CLASS(TgwCustomGridPopup, TgwCustomPopupWindow)

public:
  // The view's site owns the popup window and anchors it.
  explicit TgwCustomGridPopup(TgwCustomGridView* AGridView);
  ~TgwCustomGridPopup() override;

  TgwCustomGridView* GridView() const { return FGridView; }
  // Nil once the owner cell is freed.
  IgwCustomGridPopupOwner* Owner() const { return FOwnerObject ? FOwner : nullptr; }
  // A visible popup whose old owner closes on release closes when the owner
  // is taken away.
  void SetOwner(IgwCustomGridPopupOwner* Value);
  // The owner cell's bounds, in the site's coordinates.
  virtual void PopupAnchorBounds(TRect& Rect);
  // The owner's width less the popup's frame.
  virtual Integer MinWidth();
  // The height the work area leaves on the roomier side of the owner: a
  // popup no higher than this fits where it opens.
  Integer AvailableHeight();
  // Releases the site's capture and drops down under the owner, the focus
  // on the first child.
  virtual void Popup();
  // The frame the view's look and feel gives popups; a popup lays its
  // content out inside it.
  void AdoptPainterFrame();

  void HandleVisibilityChange() override;
  // The anchor is in the site's client coordinates.
  void OwnerScreenBounds(TRect& Rect) const override;
  // The grid's font.
  void AdoptOwnerFont() override;
  // The client area in the popup colour, then the frame.
  void PaintFrame() override;

private:
  TgwCustomGridView* FGridView;
  IgwCustomGridPopupOwner* FOwner = nullptr;
  TWeakRef<TObject> FOwnerObject;
};

using TgwGridPopupListBoxItemClickEvent = TEvent<void(TgwGridPopupListBox* Sender, Integer AIndex)>;

// The list of a grid drop-down: owner-drawn lines with text margins, check
// boxes in a column of their own when shown, the pressed and hot line
// followed under the mouse, Enter and Space clicking the focused line and
// Esc closing the popup.
class TgwGridPopupListBox : public TgwListBox {
  GW_CLASS(TgwGridPopupListBox, TgwListBox)

public:
  explicit TgwGridPopupListBox(TgwCustomGridPopup* APopup);
  ~TgwGridPopupListBox() override;

  TgwCustomGridPopup* Popup() const { return FPopup; }
  Integer TextMarginLeft() const { return FTextMarginLeft; }
  void SetTextMarginLeft(Integer Value) { FTextMarginLeft = Value; }
  Integer TextMarginRight() const { return FTextMarginRight; }
  void SetTextMarginRight(Integer Value) { FTextMarginRight = Value; }
  Integer TextMarginVert() const { return FTextMarginVert; }
  void SetTextMarginVert(Integer Value) { FTextMarginVert = Value; }
  bool ShowChecks() const { return FShowChecks; }
  // Empties the checked lines.
  void SetShowChecks(bool Value);
  // The checked lines' indexes, in the order they were checked.
  const std::vector<Integer>& CheckedIndexes() const { return FCheckedIndexes; }
  void SetCheckedIndexes(const std::vector<Integer>& Value);
  bool Checked(Integer Index) const;
  // Repaints the line when its state changes.
  void SetChecked(Integer Index, bool Value);
  Integer PressedEntryIndex() const { return FPressedEntryIndex; }
  Integer HotEntryIndex() const { return FHotEntryIndex; }
  // Rows shown before a scroll bar is needed; 0 shows every row.
  Integer ShownItemLimit() const { return FShownItemLimit; }
  void SetShownItemLimit(Integer Value) { FShownItemLimit = std::max(0, Value); }
  // The widest the lines make the list; 0 is unlimited.
  Integer ShownWidthLimit() const { return FShownWidthLimit; }
  void SetShownWidthLimit(Integer Value) { FShownWidthLimit = std::max(0, Value); }
  // The popup's minimum width, taken at the last AdjustSize.
  Integer MinWidth() const { return FMinWidth; }
  // No line stays hot or pressed.
  void EndHotTracking();
  // The width of the check column, 0 without checks.
  Integer CheckColumnWidth() const;

  GW_EVENT_PROPERTY(TgwGridPopupListBoxItemClickEvent, OnItemClick)

  virtual Integer ItemHeightNeeded();
  // -1 does nothing; a checkable line toggles, any other closes the popup;
  // then OnItemClick.
  virtual void ItemClicked(Integer Index);
  virtual void DrawCheck(TgwCanvas* Canvas, Integer Index, TOwnerDrawState State,
                         const TRect& Rect);
  virtual void DrawItemText(TgwCanvas* Canvas, Integer Index, TOwnerDrawState State,
                            const TRect& Rect);
  virtual Integer ShownRowCount(TStrings* AItems);
  virtual bool ShowsChecks() const { return FShowChecks; }
  virtual void ToggleCheck(Integer Index);
  virtual bool IsCheckable(Integer /*Index*/) const { return false; }
  // Fits the list to AItems (nil: its own lines): rows up to the limit,
  // the widest text within the width limit, a scroll bar's width when rows
  // are left out, never narrower than the popup's minimum.
  virtual void AdjustSize(TStrings* AItems = nullptr);

  bool FireDrawItem(TgwCanvas* ACanvas, Integer AIndex, const TRect& ARect,
                    TOwnerDrawState AState) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DoMouseLeave(TControl* Control) override;

protected:
  virtual void InitStyle();
  // The line under P (in the list box's coordinates), -1 for none.
  Integer EntryAt(Integer X, Integer Y) const;

private:
  void SetPressedEntryIndex(Integer Value);
  void SetHotEntryIndex(Integer Value);
  void RepaintEntry(Integer Index);

  TgwCustomGridPopup* FPopup;
  Integer FTextMarginLeft = 2;
  Integer FTextMarginRight = 2;
  Integer FTextMarginVert = 0;
  bool FShowChecks = false;
  std::vector<Integer> FCheckedIndexes;
  Integer FPressedEntryIndex = -1;
  Integer FHotEntryIndex = -1;
  Integer FShownItemLimit = 0;
  Integer FShownWidthLimit = 0;
  Integer FMinWidth = 0;
  TgwGridPopupListBoxItemClickEvent FOnItemClick;
};
