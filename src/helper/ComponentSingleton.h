#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

#include <string>
#include <typeinfo>

namespace Varnok::Helper {

// "Pool" for "Varnok::Helper::Pool": the registered type name, else the class's own name.
std::string SimpleTypeName(const std::type_info& type);

// Singleton base of the helper library: unlike DSingleton it makes its own object when the
// scene has none, and always survives scene loads.
template <class T> class ComponentSingleton : public hh::Behaviour {
public:
    // Never null: found in the scene or created on a new object named after T.
    static T* I() {
        if (!m_Instance) {
            m_Instance = hh::FindObjectOfType<T>();
            if (!m_Instance) {
                hh::GameObject* go = hh::World::Current().CreateGameObject(SimpleTypeName(typeid(T)));
                m_Instance = go->AddComponent<T>();
            }
            hh::DontDestroyOnLoad(&m_Instance->gameObject());
        }
        return m_Instance.get();
    }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!m_Instance) {
            m_Instance = self;
            hh::DontDestroyOnLoad(&gameObject());
        } else if (m_Instance.get() != self) {
            hh::Destroy(&gameObject());
        }
    }

protected:
    // Never cleared: a destroyed copy reads as none and the next I() replaces it.
    static inline hh::Ref<T> m_Instance;
};

} // namespace Varnok::Helper
