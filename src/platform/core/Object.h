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
};

// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return m_id; }
    // The block Refs share; created on first use.
    RefBlock* refBlock();

private:
    RefBlock* m_block = nullptr;
    int m_id;
};

} // namespace hh
