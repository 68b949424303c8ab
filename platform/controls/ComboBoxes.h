#pragma once
// The drop-down list combo box: the chosen item in a sunken box with a drop
// button. Its list drops below it (a click, Alt+Down or F4), follows the
// pointer and the arrows, and closes on a choice (a click, Enter), on Esc,
// on a click elsewhere and when the focus leaves. Closed, the arrows, Home
// and End choose the previous, next, first and last item.

#include <algorithm>
#include <memory>

#include "platform/classes/StringLists.h"
#include "platform/controls/CustomControls.h"

class TComboDropList;

class TComboBox : public TCustomControl {
  GW_CLASS(TComboBox, TCustomControl)

public:
  explicit TComboBox(TComponent* AOwner);
  ~TComboBox() override;

  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  // -1 when no item is chosen; set from code, OnChange does not fire.
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer Value);
  // The chosen item's text.
  String Text() const;
  // Rows the dropped list shows before it scrolls.
  Integer DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(Integer Value) { FDropDownCount = std::max<Integer>(Value, 1); }
  bool DroppedDown() const;
  void SetDroppedDown(bool Value);
  // The user chose another item.
  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void DoEnter() override;
  void DoExit() override;
  void WMGetDlgCode(TWMGetDlgCode& Message);

private:
  friend class TComboDropList;
  void ItemsChanged(TObject*);
  // The user's choice: OnChange fires when it differs.
  void Choose(Integer Index);
  Integer ItemHeight();

  std::unique_ptr<TStringList> FItems;
  std::unique_ptr<TComboDropList> FDropList;
  Integer FItemIndex = -1;
  Integer FDropDownCount = 8;
  TNotifyEvent FOnChange;
};
