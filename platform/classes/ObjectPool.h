#pragma once
// Memory for the small objects a view makes and frees by the hundred at every
// layout (cells, rows, editor view infos): slots of a few sizes carved from
// blocks and reused, instead of one heap allocation each. A class takes its
// memory from here with GW_POOLED (Objects.h); `delete` gives it back.
//
// Pooled objects are made and freed on the thread that runs the message loop.
//
// Under the address sanitizer the pool hands out ordinary heap allocations
// unless pooling is turned on (its own tests do), so the sanitizer keeps
// checking pooled classes for use after free, overflows and leaks. Pooled
// under the sanitizer, a free slot is poisoned: touching it, or freeing it
// again, is reported.

#include <cstddef>

void* PoolAllocate(std::size_t Size);
void PoolRelease(void* Memory) noexcept;

// Whether new objects take pool slots (objects already made go back where
// they came from either way).
bool PoolingOn();
void SetPooling(bool On);
