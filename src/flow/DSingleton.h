#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

// Base of the scene-wide services (T is the deriving class). One registration slot per T: the
// first copy created, or the first one found by I(), is the service; later copies remove their
// own object at the end of the frame.
template <class T> class DSingleton : public hh::Behaviour {
public:
    // true: this copy belongs to its scene and goes with it; false: it survives scene loads.
    bool m_IsNeedDestroy = false;

    // The registered copy, searched for when none is registered; null when the scene has none.
    static T* I() {
        if (!m_Instance) {
            m_Instance = hh::FindObjectOfType<T>();
            if (!m_IsNeedDestroyRef && m_Instance && !m_Instance->transform().parent())
                hh::DontDestroyOnLoad(&m_Instance->gameObject());
        }
        return m_Instance.get();
    }

    // Subclasses that extend creation call this first. A duplicate is only marked here, so the
    // subclass's own creation steps still run on it in this frame (the level loader relies on it).
    void Awake() override {
        m_IsNeedDestroyRef = m_IsNeedDestroy;
        T* self = static_cast<T*>(this);
        if (!m_Instance) {
            m_Instance = self;
            if (!m_IsNeedDestroyRef)
                hh::DontDestroyOnLoad(&gameObject());
        } else if (m_Instance.get() != self) {
            hh::Destroy(&gameObject());
        }
    }

    void OnDestroy() override {
        if (m_Instance.get() == static_cast<T*>(this))
            m_Instance = nullptr;
    }

protected:
    // Class-wide: the keep-alive choice of the most recently created copy of T.
    static inline bool m_IsNeedDestroyRef = false;
    static inline hh::Ref<T> m_Instance;
};
