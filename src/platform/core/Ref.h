#pragma once

#include "platform/core/Object.h"

#include <type_traits>
#include <utility>

namespace hh {

// A weak handle to a game object or component: it tests false once its target is destroyed,
// even while it is still stored. Every field that refers to a scene object is a Ref.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>> Ref(const Ref<U>& other) {
        Reset(other.get());
    }
    Ref(const Ref& other) : m_block(other.m_block) { Retain(); }
    Ref(Ref&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Release();
            m_block = other.m_block;
            Retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Release();
            m_block = std::exchange(other.m_block, nullptr);
        }
        return *this;
    }
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Release();
        return *this;
    }
    ~Ref() { Release(); }

    // The live target, or nullptr.
    T* get() const { return m_block && m_block->object ? static_cast<T*>(m_block->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    void Reset(T* target) {
        Release();
        if (target) {
            m_block = static_cast<Object*>(target)->refBlock();
            Retain();
        }
    }
    void Retain() {
        if (m_block)
            ++m_block->count;
    }
    void Release() {
        if (m_block && --m_block->count == 0)
            RefBlock::Drop(m_block);
        m_block = nullptr;
    }

    RefBlock* m_block = nullptr;
};

} // namespace hh
