#pragma once
// List boxes of the library (unit gwListBox): TgwCustomInnerListBox, a
// platform list box made to live inside a container (it hands its input to
// the container first, has the container mirror its scroll bars, and runs
// its own typing search over whole characters), and TgwListBox, the
// stand-alone list control on it with a data binding that can make it
// read-only or tie its selection to data.

#include <memory>

#include "editors/framework/gwContainer.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "platform/controls/ListBoxes.h"

class TgwCanvas;
class TgwCustomDataBinding;

class TgwCustomInnerListBox : public TListBox, public IgwContainerInnerControl {
  GW_CLASS(TgwCustomInnerListBox, TListBox)

public:
  explicit TgwCustomInnerListBox(TComponent* AOwner);
  ~TgwCustomInnerListBox() override;

  TWinControl* InnerControlObject() override { return this; }
  TgwContainer* InnerControlContainer() override { return FContainer; }
  // Nil for a list box used without a container.
  TgwContainer* Container() const { return FContainer; }
  void SetContainer(TgwContainer* Value) { FContainer = Value; }
  TgwCanvas* GwCanvas() const { return FCanvas.get(); }
  // The text the typing search has collected.
  const String& SearchText() const { return FSearchText; }
  void LockScrollBars() { ++FScrollBarsLock; }
  void UnlockScrollBars() { --FScrollBarsLock; }

  // While AutoComplete is on: Backspace takes the last character off the
  // search text, another character is added; the first item starting with
  // the text (case-insensitively) is selected alone.
  virtual void SearchOnKeyPress(TKeyChar& Key);
  virtual void RepaintIfShown();
  // No item-drawing event of the platform's.
  virtual bool UsesDefaultDrawing() const;
  // The container's bars follow the list's.
  virtual void UpdateScrollBarsNow();
  // A step of the container's painted bars (or its wheel) scrolls the list;
  // Position becomes the list's.
  void ScrollByContainerBar(TScrollBarKind Kind, TScrollCode Code, Integer& Position);

  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Click() override;
  void DblClick() override;
  void DefaultHandler(TMessage& Message) override;
  // Inside a container a press is the list's before any drag: WMLButtonDown
  // starts the container's drag after it.
  bool BeginsAutoDragOnPress() const override;

protected:
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  // Runs the message, then brings the bars up to date.
  void ScrollingMessage(TMessage& Message);
  void WMWindowPosChanged(TMessage& Message);
  void WMLButtonDown(TWMMouse& Message);
  void WMNCPaint(TMessage& Message);
  void WMPrint(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);
  void WMSetFocus(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  void WMSetRedraw(TWMSetRedraw& Message);
  void WMNCCalcSize(TMessage& Message);

private:
  bool DragsWithContainer() const;
  // The corner between the container's two bars, in window coordinates;
  // false unless both are shown.
  bool BarsCorner(TRect& R) const;
  void PaintBarsCorner(HDC DC);

  String FSearchText;
  Cardinal FLastKeyTime = 0;
  std::unique_ptr<TgwCanvas> FCanvas;
  bool FRedrawLocked = false;
  bool FCalculatingScrollBars = false;
  Integer FScrollBarsLock = 0;
  TgwContainer* FContainer = nullptr;
};

using TgwListBoxDrawItemEvent = TEvent<void(TgwListBox* AControl, TgwCanvas* ACanvas,
                                            Integer AIndex, TRect ARect, TOwnerDrawState AState)>;
using TgwListBoxMeasureItemEvent =
    TEvent<void(TgwListBox* AControl, Integer AIndex, Integer& AHeight)>;

// The inner list box of a TgwListBox: clicks and presses go through the
// list box's data binding.
class TgwInnerListBox : public TgwCustomInnerListBox {
  GW_CLASS(TgwInnerListBox, TgwCustomInnerListBox)

public:
  using TgwCustomInnerListBox::TgwCustomInnerListBox;
  bool CanFocus() const override;
  void Click() override;
  // An action the inner list box does not take goes to the list box's
  // data binding.
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;

protected:
  void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
  void WMLButtonDown(TWMMouse& Message);

private:
  TgwListBox* ListBox() const;
};

using TgwInnerListBoxClass = TClassOf<TgwInnerListBox>;
using TgwCustomDataBindingClass = TClassOf<TgwCustomDataBinding>;

class TgwListBox : public TgwContainer {
  GW_CLASS(TgwListBox, TgwContainer)

public:
  explicit TgwListBox(TComponent* AOwner);
  ~TgwListBox() override;
  void BeforeDestruction() override;

  TgwInnerListBox* InnerListBox() const { return FInnerListBox; }
  TgwCustomDataBinding* DataBinding() const { return FDataBinding.get(); }
  Integer ItemIndexValue() const;
  void SetItemIndexValue(Integer Value);
  void Clear();
  // P in the list box's coordinates.
  Integer ItemAtPos(TPoint P, bool Existing) const;
  TRect ItemRect(Integer Index) const;

  bool IntegralHeight() const { return FIntegralHeight; }
  void SetIntegralHeight(bool Value);
  bool AutoComplete() const;
  void SetAutoComplete(bool Value);
  Cardinal AutoCompleteDelay() const;
  void SetAutoCompleteDelay(Cardinal Value);
  Integer Columns() const;
  void SetColumns(Integer Value);
  bool ExtendedSelect() const;
  void SetExtendedSelect(bool Value);
  Integer ItemHeight() const;
  void SetItemHeight(Integer Value);
  TStrings* Items() const;
  void SetItems(TStrings* Value);
  TListBoxStyle ListStyle() const;
  void SetListStyle(TListBoxStyle Value);
  bool MultiSelect() const;
  void SetMultiSelect(bool Value);
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  Integer ScrollWidth() const;
  void SetScrollWidth(Integer Value);
  bool Sorted() const;
  void SetSorted(bool Value);
  Integer TabWidth() const;
  void SetTabWidth(Integer Value);

  GW_EVENT_PROPERTY(TgwListBoxDrawItemEvent, OnDrawItem)
  const TgwListBoxMeasureItemEvent& OnMeasureItem() const { return FOnMeasureItem; }
  void SetOnMeasureItem(const TgwListBoxMeasureItemEvent& Value);

  // Whether OnDrawItem drew the item.
  virtual bool FireDrawItem(TgwCanvas* ACanvas, Integer AIndex, const TRect& ARect,
                            TOwnerDrawState AState);
  virtual TgwCustomDataBindingClass DataBindingType() const;
  virtual TgwInnerListBoxClass InnerListBoxType() const;

  void PullDataValue() override;
  void PushDataValue() override;
  bool IsInReadOnlyState() const override;
  void PlaceInnerControl() override;
  // The inner list's window is made again: its item height follows the font.
  void BroadcastFontChange() override;
  // The container's painted bars scroll the list.
  void ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) override;

  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void DoExit() override;
  // An action the list box does not take goes to its data binding.
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;
  bool CanResize(Integer& NewWidth, Integer& NewHeight) override;
  // The height the list takes for a requested one with IntegralHeight.
  Integer FittedHeight(Integer AHeight);

protected:
  // Makes the data binding and the inner list box of their types, dropping
  // what there was: the constructor calls it, and a descendant that
  // changes a type calls it again at the end of its own.
  void CreateParts();
  void LBMessage(TMessage& Message);
  void WMCommand(TWMCommand& Message);

private:
  Integer ItemHeightAt(Integer Index);
  bool FitsIntegrally() const;
  void MeasureRelay(TWinControl* Control, Integer Index, Integer& Height);
  void ValueChanged() { PullDataValue(); }
  void StateChanged() { RefreshHotTracking(); }
  void WriteBack() { PushDataValue(); }

  TgwInnerListBox* FInnerListBox = nullptr;
  bool FIntegralHeight = false;
  bool FExiting = false;
  TgwListBoxDrawItemEvent FOnDrawItem;
  TgwListBoxMeasureItemEvent FOnMeasureItem;
  std::unique_ptr<TgwCustomDataBinding> FDataBinding;
};

// The platform's scroll-bar sizes: the vertical bar's width and the
// horizontal bar's height.
TSize gwScrollBarThickness();

// The unit: a counter only.
TUnit gwListBoxUnit();
