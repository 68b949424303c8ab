#pragma once
// What every scroll bar reports, the platform's and the library's alike, so
// one unit can hold both and one handler serve them.

#include "platform/classes/Events.h"
#include "platform/classes/Objects.h"

GW_ENUM(TScrollBarKind, sbHorizontal, sbVertical);
// In the order of the SB_ codes.
GW_ENUM(TScrollCode, scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop,
        scBottom, scEndScroll);
using TScrollEvent = TEvent<void(TObject* Sender, TScrollCode ScrollCode, Integer& ScrollPos)>;
