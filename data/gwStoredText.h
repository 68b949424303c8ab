#pragma once
// Compact text holders of the value storage: one block holding a length
// prefix and the bytes, carved from shared size-class slabs. A short string
// costs its bytes plus one, instead of a string object and its heap block.
// Safe to use from several threads.

#include <string_view>

#include "platform/rtl/Types.h"

// A new holder of the bytes (never nullptr, also for no bytes).
Byte* gwNewStoredText(std::string_view Bytes);
// Frees a holder from gwNewStoredText; nullptr is ignored.
void gwFreeStoredText(Byte* Holder);
// The bytes a holder keeps (a holder, never nullptr).
std::string_view gwStoredTextBytes(const void* Holder);
