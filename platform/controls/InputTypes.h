#pragma once
// The pointer's buttons, the shift state and a drag's state: what the input
// methods of the controls and the records that forward input both name.

#include "platform/classes/Objects.h"
#include "platform/classes/Sets.h"

GW_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle);
GW_ENUM(TShiftStateItem, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble);
using TShiftState = TSet<TShiftStateItem>;
GW_ENUM(TDragState, dsDragEnter, dsDragLeave, dsDragMove);
