#pragma once

// One letter a check state, for tables of states in the check tests.

#include "editors/gwCheckBox.h"

inline constexpr TgwCheckBoxState U = cbsUnchecked, C = cbsChecked, G = cbsGrayed;
