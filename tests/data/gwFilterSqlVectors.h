#pragma once
// Reading tests/data/gwFilterSqlVectors.txt: lines of blank-separated fields;
// values coded "n" (null), "i:", "r:", "s:" and "a:" (a comma-separated array).

#include <vector>

#include "platform/rtl/Variants.h"

std::vector<String> SplitVectorLine(const String& Line);
Variant VectorScalar(const String& Code);
Variant VectorValue(const String& Code);
