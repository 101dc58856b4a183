#include "platform/core/Object.h"

#include "platform/core/BlockPool.h"

#include <new>

namespace hh {
namespace {
int g_nextId = 1;

// Every object has a block from birth, so the first Ref to an object (a scan that sees it for
// the first time, mid-game) never allocates. Blocks outlive their object while Refs hold them.
BlockPool& RefBlocks() {
    static BlockPool* pool = new BlockPool(sizeof(RefBlock), 256); // never freed: see BlockPool
    return *pool;
}
} // namespace

RefBlock* RefBlock::Make(Object* object) {
    return new (RefBlocks().Take()) RefBlock{object, 1};
}

void RefBlock::Drop(RefBlock* block) noexcept {
    block->~RefBlock();
    RefBlocks().Give(block);
}

Object::Object() : m_block(RefBlock::Make(this)), m_id(g_nextId++) {}

Object::~Object() {
    m_block->object = nullptr;
    if (--m_block->count == 0)
        RefBlock::Drop(m_block);
}

} // namespace hh
