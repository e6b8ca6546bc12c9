// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/largeblocks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

// A sanitizer's allocator takes no tuning (GCC says so by a macro, Clang
// by a feature).
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef __GLIBC__
TEST(LargeBlocks, AreMappedEvenAfterALargerBlockWasFreed)
{
#ifdef UNDER_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer's allocator takes no tuning";
#endif
    constexpr size_t kMiB = 1024 * 1024;
    // Freeing a mapped 8 MiB block is what makes glibc's own threshold
    // climb past the blocks of the grid's per-row lists.
    void *volatile larger = std::malloc(8 * kMiB);
    std::free(larger);
    keepLargeBlocksMapped();

    const size_t mappedBefore = mallinfo2().hblks;
    void *volatile block = std::malloc(3 * kMiB);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1);
    std::free(block);
}
#endif
