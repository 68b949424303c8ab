#pragma once
// The editor framework's exception classes: each carries only its message.

#include "platform/rtl/Exceptions.h"

GW_DECLARE_EXCEPTION(EgwEditError, Exception);
// Raised for a value the editor refuses.
GW_DECLARE_EXCEPTION(EgwEditValidationError, EgwEditError);
// Raised by the filter helpers for a value the filter cannot take.
GW_DECLARE_EXCEPTION(EgwFilterControlError, Exception);
