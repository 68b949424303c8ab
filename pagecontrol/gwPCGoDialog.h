#pragma once
// The go dialog: a popup menu listing the tab control's enabled visible tabs
// by caption, for picking one directly (the strip may show only a few).

#include "pagecontrol/gwPCFwd.h"
#include "platform/controls/Menus.h"

// A pick: the Index of the tab chosen.
using TgwPCGoDialogSelectEvent = TEvent<void(Integer TabIndex)>;

class TgwPCGoDialog : public TPopupMenu {
  GW_CLASS(TgwPCGoDialog, TPopupMenu)

public:
  explicit TgwPCGoDialog(TComponent* AOwner) : TPopupMenu(AOwner) {}

  // One item per enabled visible tab, in visible order or sorted by caption;
  // each item's Tag is its tab's Index.
  void Build(TgwCustomTabControl* Control, bool Sorted);

  GW_EVENT_PROPERTY(TgwPCGoDialogSelectEvent, OnSelectTab)

private:
  void ItemClick(TObject* Sender);

  TgwPCGoDialogSelectEvent FOnSelectTab;
};

// Caption with its accelerator marks gone: "&" drops and keeps the character
// after it, so "&&" gives "&" and a final "&" disappears.
String gwPCRemoveAccelerators(const String& Caption);
