#include "grid/gwGridCommon.h"

#include "platform/classes/TypInfo.h"

GW_DEFINE_CLASS(TgwCustomGridChange) {}
GW_DEFINE_CLASS(TgwCustomGridDragOpenInfo) {}
