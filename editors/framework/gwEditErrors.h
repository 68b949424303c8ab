#pragma once
// The editor framework's exception classes: each carries only its message.

#include "platform/rtl/Exceptions.h"

GW_DECLARE_EXCEPTION(EgwEditError, Exception);
// Raised for a value the editor refuses.
GW_DECLARE_EXCEPTION(EgwEditValidationError, EgwEditError);
