// Large arrays of memory read all over on every tick (the entity pools' blocks): taken from
// whole 2 MiB pages where the system offers them, so that reading them does not first miss
// the processor's table of page addresses. Pages are still given only when first touched.
#pragma once

#include <cstddef>

namespace Zorv::Platform {

// Arrays of at least this many bytes come from large pages.
constexpr size_t kLargePageBytes = size_t{2} << 20;
// Arrays of at least this many bytes are mapped apart from the heap, on whole small pages of
// their own: a pool reserved at start-up and never used touches no memory at all (from the
// heap its first page would be written at once, for the heap's own bookkeeping).
constexpr size_t kMappedArrayBytes = size_t{64} << 10;

// Storage of the given bytes for any object; throws std::bad_alloc when there is none. An
// array under kMappedArrayBytes comes from the heap.
void* AllocateLargeArray(size_t bytes);
// Frees what AllocateLargeArray gave for the same number of bytes; null does nothing.
void FreeLargeArray(void* array, size_t bytes);

}  // namespace Zorv::Platform
