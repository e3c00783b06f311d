// The allocator set up as the program starts: a large block comes from the heap, and once freed its
// memory stays with the process for the next large block.

#include "platform/MemoryReuse.h"

#include <gtest/gtest.h>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
TEST(MemoryReuse, ALargeBlockComesFromTheHeapAndStaysForTheNextOne)
{
    platform::keepFreedMemoryForReuse();
    constexpr size_t size = size_t(64) << 20;   // far above the size the allocator maps on its own
    void* block = std::malloc(size);
    ASSERT_NE(block, nullptr);
    static_cast<volatile char*>(block)[size - 1] = 1;
    EXPECT_EQ(mallinfo2().hblks, 0u) << "no block mapped for itself";
    std::free(block);
    EXPECT_GE(mallinfo2().fordblks, size) << "the freed memory stays with the process";
}
#endif
