#pragma once
// An editor kind's horizontal and vertical content alignment. The
// horizontal one remembers whether it was assigned: unassigned, the editor
// takes a data-dependent default.

#include "platform/classes/Alignment.h"
#include "platform/classes/Persistent.h"

GW_ENUM(TgwEditVertAlignment, taTopJustify, taBottomJustify, taVCenter);

class TgwEditAlignment : public TPersistent {
  GW_CLASS(TgwEditAlignment, TPersistent)

public:
  using TCreateArgs = std::tuple<TPersistent*>;

  explicit TgwEditAlignment(TPersistent* AOwner) : FOwner(AOwner) {}
  TPersistent* GetOwner() const override { return FOwner; }
  // Vert, Horz and the assigned flag, then one notice.
  void Assign(TPersistent* Source) override;

  TAlignment Horz() const { return FHorz; }
  // Assigns Horz (nothing when already assigned and equal).
  void SetHorz(TAlignment Value);
  bool HorzAssigned() const { return FHorzAssigned; }
  // Forgets the assignment; the value stays until the owner overwrites it.
  void ResetHorz();
  // The owner shows a default: the value changes, quietly and unassigned.
  void OverwriteHorz(TAlignment Value) { FHorz = Value; }
  TgwEditVertAlignment Vert() const { return FVert; }
  void SetVert(TgwEditVertAlignment Value);
  bool IsVertStored() const { return FVert != taTopJustify; }
  void NotifyChange();

  GW_EVENT_PROPERTY(TNotifyEvent, OnChanged)

private:
  TPersistent* FOwner;
  TAlignment FHorz = taLeftJustify;
  bool FHorzAssigned = false;
  TgwEditVertAlignment FVert = taTopJustify;
  TNotifyEvent FOnChanged;
};
