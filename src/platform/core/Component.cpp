/*
 * Passes a component's queries on to the game object it is attached to, and its routine calls to
 * that object's world. Only the enabled flag is handled here, and the world carries out the
 * activation or deactivation that switching it brings.
 */
#include "platform/core/Component.h"

#include "platform/core/World.h"

namespace hh {

Transform& Component::transform() const {
    return m_gameObject->transform();
}
World& Component::world() const {
    return m_gameObject->world();
}
const std::string& Component::name() const {
    return m_gameObject->name();
}
const std::string& Component::tag() const {
    return m_gameObject->tag();
}
bool Component::CompareTag(const std::string& t) const {
    return m_gameObject->CompareTag(t);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject->activeInHierarchy();
}

bool Component::isStartedAndLive() const {
    return m_started && m_enabled && !m_destroyed && m_gameObject->activeInHierarchy();
}

void Component::SetEnabledInternal(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // The null test comes first because m_gameObject is unset until the component is attached. On
    // an inactive object only the flag changes, as the effective state stays off either way.
    if (!m_gameObject || m_gameObject->m_constructing || !m_gameObject->activeInHierarchy())
        return;
    if (enabled)
        world().ActivateComponent(*this);
    else
        world().DeactivateComponent(*this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return world().StartCoroutine(*this, std::move(routine));
}
void Behaviour::StopCoroutine(Coroutine routine) {
    world().StopCoroutine(routine);
}
void Behaviour::StopAllCoroutines() {
    world().StopAllCoroutines(*this);
}

} // namespace hh
