#pragma once

#include <cstddef>

namespace hh {

// Fixed-size blocks carved from chunks and handed back onto a free list, for small records the
// game makes and drops all the time (Ref blocks, AI states): once a pool has grown to the most
// blocks ever live at once, taking and giving back never touches the heap. Chunks are kept for
// the life of the program. Main thread only, like everything that uses it.
class BlockPool {
public:
    // `blockSize` is rounded up to a multiple of 16 (the alignment of anything new returns).
    BlockPool(std::size_t blockSize, std::size_t blocksPerChunk);
    // Frees every chunk: nothing taken from the pool may be used after it.
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Take();
    void Give(void* block) noexcept;

    std::size_t blockSize() const { return m_blockSize; }
    std::size_t chunkCount() const { return m_chunkCount; }

    // One pool per size class of 16 bytes, up to kLargestPooled; made on first use and never
    // destroyed, so objects destroyed at exit can still hand their blocks back.
    static constexpr std::size_t kLargestPooled = 1024;
    static BlockPool& ForSize(std::size_t size);

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Chunk {
        Chunk* next;
    };
    void Grow();

    std::size_t m_blockSize;
    std::size_t m_perChunk;
    std::size_t m_chunkCount = 0;
    FreeBlock* m_free = nullptr;
    Chunk* m_chunks = nullptr; // every chunk stays reachable, so leak checkers see none
};

// Class-wide operator new and delete that take small objects from BlockPool::ForSize: a class
// whose objects come and go every few frames derives from this and is still made with
// make_unique. Larger objects (a derived class that outgrew the pools) use the global heap.
struct PooledAllocation {
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
};

} // namespace hh
