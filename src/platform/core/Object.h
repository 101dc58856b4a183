#pragma once

#include <cstdint>
#include <string>

namespace hh {

class Object;

// Shared between an object and the Refs that point at it. Single-threaded by design: the
// whole game runs on the main thread, so the count needs no atomics.
struct RefBlock {
    Object* object = nullptr;
    uint32_t count = 0;

    // Blocks come from a pool; the last of the object and its Refs to let go drops it.
    static RefBlock* Make(Object* object);
    static void Drop(RefBlock* block) noexcept;
};

// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return m_id; }
    // The block Refs share; made with the object.
    RefBlock* refBlock() const { return m_block; }

private:
    RefBlock* m_block;
    int m_id;
};

} // namespace hh
