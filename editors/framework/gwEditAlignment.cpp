#include "editors/framework/gwEditAlignment.h"

#include "platform/classes/TypInfo.h"

GW_DEFINE_CLASS(TgwEditAlignment) {
  Class.Property("Horz", &TgwEditAlignment::Horz, &TgwEditAlignment::SetHorz)
      .Stored(&TgwEditAlignment::HorzAssigned);
  Class.Property("Vert", &TgwEditAlignment::Vert, &TgwEditAlignment::SetVert)
      .Stored(&TgwEditAlignment::IsVertStored);
}

void TgwEditAlignment::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwEditAlignment*>(Source);
  if (!Other) return TPersistent::Assign(Source);
  FVert = Other->FVert;
  FHorz = Other->FHorz;
  FHorzAssigned = Other->FHorzAssigned;
  NotifyChange();
}

void TgwEditAlignment::SetHorz(TAlignment Value) {
  if (FHorzAssigned && FHorz == Value) return;
  FHorzAssigned = true;
  FHorz = Value;
  NotifyChange();
}

void TgwEditAlignment::ResetHorz() {
  FHorzAssigned = false;
  NotifyChange();
}

void TgwEditAlignment::SetVert(TgwEditVertAlignment Value) {
  if (FVert == Value) return;
  FVert = Value;
  NotifyChange();
}

void TgwEditAlignment::NotifyChange() {
  if (FOnChanged.Assigned()) FOnChanged(this);
}
