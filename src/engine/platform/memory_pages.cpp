#include "engine/platform/memory_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace Zorv::Platform {

namespace {

constexpr size_t kSmallPageBytes = 4096;

size_t RoundedUp(size_t bytes) { return (bytes + kLargePageBytes - 1) & ~(kLargePageBytes - 1); }
size_t RoundedToSmallPages(size_t bytes) { return (bytes + kSmallPageBytes - 1) & ~(kSmallPageBytes - 1); }

}  // namespace

void* AllocateLargeArray(size_t bytes) {
    if (bytes < kMappedArrayBytes) return ::operator new(bytes);
    if (bytes < kLargePageBytes) {
        void* mapped = mmap(nullptr, RoundedToSmallPages(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        return mapped;
    }
    const size_t rounded = RoundedUp(bytes);
    if (rounded < bytes || rounded + kLargePageBytes < rounded) throw std::bad_alloc();
    // One page more than asked, so that the array can start on a page boundary; the ends
    // outside it go back at once.
    void* mapped = mmap(nullptr, rounded + kLargePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kLargePageBytes - 1) & ~static_cast<uintptr_t>(kLargePageBytes - 1);
    const uintptr_t end = start + rounded + kLargePageBytes;
    if (aligned > start) munmap(mapped, aligned - start);
    if (end > aligned + rounded) munmap(reinterpret_cast<void*>(aligned + rounded), end - (aligned + rounded));
    // Only advice: without large pages the array is made of small ones. The first 2 MiB stay
    // small pages, so that an array of which only a few blocks are used (the pools a converter
    // run or a small galaxy touches) costs a few small pages, not a whole zeroed large one.
    if (rounded > kLargePageBytes) {
        madvise(reinterpret_cast<void*>(aligned + kLargePageBytes), rounded - kLargePageBytes, MADV_HUGEPAGE);
    }
    return reinterpret_cast<void*>(aligned);
}

void FreeLargeArray(void* array, size_t bytes) {
    if (array == nullptr) return;
    if (bytes < kMappedArrayBytes) {
        ::operator delete(array);
        return;
    }
    munmap(array, bytes < kLargePageBytes ? RoundedToSmallPages(bytes) : RoundedUp(bytes));
}

}  // namespace Zorv::Platform
