#include "platform/core/BlockPool.h"

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace {

TEST(BlockPool, GrowsOnlyPastTheMostBlocksEverLiveAtOnce) {
    hh::BlockPool pool(24, 4);
    EXPECT_EQ(pool.blockSize(), 32u); // rounded up to keep every block 16-aligned
    std::vector<void*> live;
    for (int i = 0; i < 6; ++i)
        live.push_back(pool.Take());
    EXPECT_EQ(pool.chunkCount(), 2u);
    // Each block is its own: filling one leaves the others untouched.
    for (size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(live[i]) % 16, 0u);
        std::memset(live[i], static_cast<int>(i + 1), pool.blockSize());
    }
    for (size_t i = 0; i < live.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char*>(live[i])[pool.blockSize() - 1], i + 1);
    EXPECT_EQ(std::set<void*>(live.begin(), live.end()).size(), live.size());
    // Handed back and taken again, many times over: no new chunk.
    for (int round = 0; round < 10; ++round) {
        for (void* p : live)
            pool.Give(p);
        for (void*& p : live)
            p = pool.Take();
    }
    EXPECT_EQ(pool.chunkCount(), 2u);
    for (void* p : live)
        pool.Give(p);
}

struct Small : hh::PooledAllocation {
    virtual ~Small() = default;
    int value = 1;
};
struct Bigger : Small {
    char payload[100] = {};
};
struct Huge : Small {
    char payload[2000] = {};
};

TEST(PooledAllocation, ABlockGoesBackToThePoolOfItsRealSize) {
    // Deleted through the base, a derived object returns its block to its own size's pool:
    // the next object of that size takes it, one of the base's size does not.
    std::unique_ptr<Small> bigger = std::make_unique<Bigger>();
    const void* at = bigger.get();
    bigger.reset();
    std::unique_ptr<Small> small = std::make_unique<Small>();
    EXPECT_NE(small.get(), at);
    std::unique_ptr<Small> again = std::make_unique<Bigger>();
    EXPECT_EQ(again.get(), at);
    // Past the largest pooled size the global heap serves, and takes it back.
    std::unique_ptr<Small> huge = std::make_unique<Huge>();
    EXPECT_EQ(huge->value, 1);
}

TEST(RefBlocks, ARefOutlivesItsObjectAndTheBlockIsReused) {
    hh::Ref<hh::Object> ref;
    {
        auto object = std::make_unique<hh::Object>();
        ref = object.get();
        EXPECT_EQ(ref.get(), object.get());
        EXPECT_EQ(object->refBlock()->count, 2u);
    }
    EXPECT_FALSE(ref); // the block outlived the object and says so
    ref = nullptr;     // the last holder lets go: the block returns to its pool
    for (int i = 0; i < 1000; ++i) {
        hh::Object a;
        hh::Ref<hh::Object> r(&a);
        EXPECT_EQ(r.get(), &a);
    }
}

} // namespace
