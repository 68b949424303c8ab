#pragma once
// Splitting a line of a memory table's text file.

#include <vector>

#include "platform/rtl/Types.h"

// The values of Line between delimiters. While the rest of the line is not
// empty, the text before the next delimiter is a value; a trailing empty
// value is not one, so "a<TAB>" gives one value and "" none.
std::vector<String> zbSplitDelimited(const String& Line, char Delimiter);
