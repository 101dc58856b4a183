#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace hh {

class GameObject;
class StateHash;
class Transform;
class World;
class Collider;
class Collision;

// A piece of behaviour or data attached to a game object. The engine owns it; game code never
// deletes one (use World::Destroy). Callbacks are empty by default and are called in this
// lifecycle: Awake and OnEnable when the object is first active, Start before the first Update,
// FixedUpdate/Update/LateUpdate each frame (behaviours only), OnDisable and OnDestroy at the end.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // Enabled flag; only behaviours and colliders let game code switch it.
    bool isEnabled() const { return m_enabled; }
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return m_destroyed; }

    // The registered type name ("MainChar"); empty for types not in the registry.
    virtual const char* TypeName() const { return ""; }
    // Adds what this component holds that the frame loop changes (a velocity, an animation
    // state) to the world's digest; the object's transform and activity are hashed already.
    virtual void HashState(StateHash&) const {}

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionStay(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}

protected:
    // Switches the flag and calls OnEnable/OnDisable when the effective state changes.
    void SetEnabledInternal(bool enabled);
    // Behaviours take part in Start/Update/LateUpdate/FixedUpdate dispatch.
    virtual bool IsBehaviour() const { return false; }
    // False for behaviours whose type has no per-frame callbacks at all (colliders): the frame
    // loop then never visits them, which matters in a level of thousands of them.
    virtual bool HasFrameCallbacks() const { return true; }

public:
    // Started, enabled, active and not marked for destruction: gets the per-frame callbacks.
    bool isStartedAndLive() const;

private:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_onEnableCalled = false; // inside an OnEnable ... OnDisable bracket
    bool m_started = false;
    bool m_destroyed = false; // marked for removal at the end of the frame
};

// A component with an enabled switch that the frame loop drives.
class Behaviour : public Component {
public:
    bool enabled() const { return isEnabled(); }
    void set_enabled(bool value) { SetEnabledInternal(value); }

    // Timed routines owned by this behaviour: they stop when its object is deactivated or
    // destroyed (disabling the behaviour alone does not stop them).
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

protected:
    bool IsBehaviour() const override { return true; }
};

} // namespace hh

// GameObject completes the lookup templates declared above.
#include "platform/core/GameObject.h"
