#include "platform/core/BlockPool.h"

#include <array>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(__SANITIZE_ADDRESS__)
#define __SANITIZE_ADDRESS__ 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define HH_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define HH_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define HH_POISON(p, n) ((void)(p), (void)(n))
#define HH_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace hh {
namespace {
constexpr std::size_t kAlign = 16;
constexpr std::size_t RoundUp(std::size_t n) {
    return (n + kAlign - 1) / kAlign * kAlign;
}
} // namespace

BlockPool::BlockPool(std::size_t blockSize, std::size_t blocksPerChunk)
    : m_blockSize(RoundUp(blockSize < sizeof(FreeBlock) ? sizeof(FreeBlock) : blockSize)),
      m_perChunk(blocksPerChunk ? blocksPerChunk : 1) {}

BlockPool::~BlockPool() {
    while (Chunk* chunk = m_chunks) {
        m_chunks = chunk->next;
        HH_UNPOISON(chunk, kAlign + m_blockSize * m_perChunk);
        ::operator delete(chunk);
    }
}

void BlockPool::Grow() {
    // The chunk's link takes the first 16 bytes, so every block stays 16-aligned.
    char* raw = static_cast<char*>(::operator new(kAlign + m_blockSize * m_perChunk));
    Chunk* chunk = reinterpret_cast<Chunk*>(raw);
    chunk->next = m_chunks;
    m_chunks = chunk;
    ++m_chunkCount;
    // Blocks go onto the free list back to front, so they are handed out in address order.
    for (std::size_t i = m_perChunk; i-- > 0;)
        Give(raw + kAlign + i * m_blockSize);
}

void* BlockPool::Take() {
    if (!m_free)
        Grow();
    FreeBlock* block = m_free;
    HH_UNPOISON(block, m_blockSize);
    m_free = block->next;
    return block;
}

void BlockPool::Give(void* p) noexcept {
    if (!p)
        return;
    FreeBlock* block = static_cast<FreeBlock*>(p);
    block->next = m_free;
    m_free = block;
    // A use after free of a pooled object is caught as one of a heap object would be.
    HH_POISON(block, m_blockSize);
}

BlockPool& BlockPool::ForSize(std::size_t size) {
    static std::array<BlockPool*, kLargestPooled / kAlign> pools{};
    const std::size_t index = (RoundUp(size ? size : 1) / kAlign) - 1;
    BlockPool*& pool = pools[index];
    if (!pool)
        pool = new BlockPool((index + 1) * kAlign, 16); // reachable from `pools`: never freed
    return *pool;
}

void* PooledAllocation::operator new(std::size_t size) {
    if (size > BlockPool::kLargestPooled)
        return ::operator new(size);
    return BlockPool::ForSize(size).Take();
}

void PooledAllocation::operator delete(void* p, std::size_t size) noexcept {
    if (size > BlockPool::kLargestPooled) {
        ::operator delete(p);
        return;
    }
    BlockPool::ForSize(size).Give(p);
}

} // namespace hh
