#pragma once
// Every allocation of the test binary is counted, so that a test can see a
// path that makes none.

#include <cstddef>

// Allocations made so far by the test binary.
std::size_t gwAllocationCount();
