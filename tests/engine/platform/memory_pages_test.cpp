#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/datastructures/pool.h"
#include "engine/platform/memory_pages.h"

namespace Zorv {
namespace {

TEST(LargeArray, ALargeArrayStartsOnALargePageAndIsWritableToItsEnd) {
    // Just under, at, and just over a whole number of large pages.
    for (size_t bytes : {Platform::kLargePageBytes * 3 - 1, Platform::kLargePageBytes * 2, Platform::kLargePageBytes + 1}) {
        auto* array = static_cast<unsigned char*>(Platform::AllocateLargeArray(bytes));
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(array) % Platform::kLargePageBytes, 0U) << bytes;
        std::memset(array, 0xA5, bytes);
        EXPECT_EQ(array[0], 0xA5);
        EXPECT_EQ(array[bytes - 1], 0xA5);
        Platform::FreeLargeArray(array, bytes);
    }
}

// The advice flags ("hg": large pages asked for) of the mapping that holds the address, as the
// system lists them; empty when no mapping holds it.
std::string AdviceFlagsAt(const void* address) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(maps, line)) {
        uintptr_t low = 0;
        uintptr_t high = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> low >> dash >> high && dash == '-') {
            inside = at >= low && at < high;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0) return line.substr(8) + " ";
    }
    return {};
}

TEST(LargeArray, OnlyTheArrayBeyondItsFirstLargePageIsAdvisedLargePages) {
    // A pool of which a run uses a few blocks touches a few small pages, not a zeroed 2 MiB one.
    const size_t bytes = Platform::kLargePageBytes * 4;
    auto* array = static_cast<unsigned char*>(Platform::AllocateLargeArray(bytes));
    ASSERT_NE(array, nullptr);
    const std::string first = AdviceFlagsAt(array);
    const std::string later = AdviceFlagsAt(array + Platform::kLargePageBytes);
    const std::string last = AdviceFlagsAt(array + bytes - 1);
    Platform::FreeLargeArray(array, bytes);
    ASSERT_FALSE(first.empty());
    if (later.find(" hg ") == std::string::npos) GTEST_SKIP() << "the system offers no large pages";
    EXPECT_EQ(first.find(" hg "), std::string::npos) << first;
    EXPECT_NE(last.find(" hg "), std::string::npos) << last;
}

TEST(LargeArray, AMidSizeArrayHasPagesOfItsOwnThatStayUntouchedUntilUsed) {
    // A pool reserved at start-up and never used must cost no memory: nothing may be written
    // into its pages (the heap would write its bookkeeping at the start of the block).
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    for (size_t bytes : {Platform::kMappedArrayBytes, Platform::kMappedArrayBytes * 3 + 100, Platform::kLargePageBytes - 1}) {
        auto* array = static_cast<unsigned char*>(Platform::AllocateLargeArray(bytes));
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(array) % page, 0U) << bytes;
        std::vector<unsigned char> resident((bytes + page - 1) / page, 1);
        ASSERT_EQ(mincore(array, bytes, resident.data()), 0) << bytes;
        size_t touched = 0;
        for (unsigned char flag : resident) touched += flag & 1U;
        EXPECT_EQ(touched, 0U) << bytes;
        std::memset(array, 0x5A, bytes);
        EXPECT_EQ(array[bytes - 1], 0x5A);
        Platform::FreeLargeArray(array, bytes);
    }
}

TEST(LargeArray, ASmallArrayComesFromTheHeapAndNullFreesNothing) {
    auto* small = static_cast<unsigned char*>(Platform::AllocateLargeArray(100));
    ASSERT_NE(small, nullptr);
    std::memset(small, 1, 100);
    Platform::FreeLargeArray(small, 100);
    Platform::FreeLargeArray(nullptr, 100);
    Platform::FreeLargeArray(nullptr, Platform::kLargePageBytes * 4);
}

TEST(LargeArray, APoolOfManyBlocksHandsOutItsWholeArrayInAddressOrder) {
    constexpr uint32_t kBlocks = 1100;  // 4.3 MiB of 4 KiB blocks
    Pool pool(4096, kBlocks);
    unsigned char* first = static_cast<unsigned char*>(pool.Allocate());
    unsigned char* previous = first;
    for (uint32_t i = 1; i < kBlocks; ++i) {
        unsigned char* block = static_cast<unsigned char*>(pool.Allocate());
        ASSERT_EQ(block, previous + 4096) << i;
        std::memset(block, static_cast<int>(i), 4096);
        previous = block;
    }
    EXPECT_TRUE(pool.Owns(first));
    EXPECT_TRUE(pool.Owns(previous + 4095));
    EXPECT_FALSE(pool.Owns(previous + 4096));
    EXPECT_EQ(pool.GetFixedElementCount(), kBlocks);
    for (uint32_t i = 0; i < kBlocks; ++i) pool.Free(first + static_cast<size_t>(i) * 4096);
    EXPECT_EQ(pool.GetFixedElementCount(), 0U);
}

}  // namespace
}  // namespace Zorv
