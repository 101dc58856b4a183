#include "platform/core/Object.h"

namespace hh {
namespace {
int g_nextId = 1;
}

Object::Object() : m_id(g_nextId++) {}

Object::~Object() {
    if (!m_block)
        return;
    m_block->object = nullptr;
    if (--m_block->count == 0)
        delete m_block;
}

RefBlock* Object::refBlock() {
    if (!m_block) {
        m_block = new RefBlock{this, 1};
    }
    return m_block;
}

} // namespace hh
