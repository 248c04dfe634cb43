#include "engine/platform/memory_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

// Under the leak sanitizer the mapped arrays are roots of its search: the objects that only
// a pool's blocks point at (an entity's lists, meshes and parts) are held, not leaked.
#if defined(__SANITIZE_ADDRESS__)
#define ZV_MAPPED_ARRAYS_ARE_LEAK_ROOTS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define ZV_MAPPED_ARRAYS_ARE_LEAK_ROOTS 1
#endif
#endif

#ifdef ZV_MAPPED_ARRAYS_ARE_LEAK_ROOTS
#include <sanitizer/lsan_interface.h>
#endif

namespace Zorv::Platform {

namespace {

constexpr size_t kSmallPageBytes = 4096;

size_t RoundedUp(size_t bytes) { return (bytes + kLargePageBytes - 1) & ~(kLargePageBytes - 1); }
size_t RoundedToSmallPages(size_t bytes) { return (bytes + kSmallPageBytes - 1) & ~(kSmallPageBytes - 1); }

size_t MappedBytes(size_t bytes) { return bytes < kLargePageBytes ? RoundedToSmallPages(bytes) : RoundedUp(bytes); }

void* AsLeakRoot(void* mapped, [[maybe_unused]] size_t bytes) {
#ifdef ZV_MAPPED_ARRAYS_ARE_LEAK_ROOTS
    __lsan_register_root_region(mapped, MappedBytes(bytes));
#endif
    return mapped;
}

}  // namespace

void* AllocateLargeArray(size_t bytes) {
    if (bytes < kMappedArrayBytes) return ::operator new(bytes);
    if (bytes < kLargePageBytes) {
        void* mapped = mmap(nullptr, RoundedToSmallPages(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        return AsLeakRoot(mapped, bytes);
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
    return AsLeakRoot(reinterpret_cast<void*>(aligned), bytes);
}

void FreeLargeArray(void* array, size_t bytes) {
    if (array == nullptr) return;
    if (bytes < kMappedArrayBytes) {
        ::operator delete(array);
        return;
    }
#ifdef ZV_MAPPED_ARRAYS_ARE_LEAK_ROOTS
    __lsan_unregister_root_region(array, MappedBytes(bytes));
#endif
    munmap(array, MappedBytes(bytes));
}

}  // namespace Zorv::Platform
