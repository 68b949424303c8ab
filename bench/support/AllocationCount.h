#pragma once
// Every allocation of a benchmark program that links this is counted here.

#include <atomic>

extern std::atomic<long> Allocations;
