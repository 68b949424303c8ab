#pragma once
// The horizontal text alignment shared by dataset fields and controls.

#include "platform/classes/Objects.h"

GW_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter);
