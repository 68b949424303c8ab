#pragma once
// Committed fixtures and oracle vectors, found below the source root from any
// working directory.

#include <string>
#include <string_view>

// The file at Relative (say "tests/oracles/vectors/numbers.txt") below the
// source root.
std::string SourceTreePath(std::string_view Relative);
