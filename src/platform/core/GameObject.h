#pragma once

#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace hh {

// A node of the scene: name, tag, layer, an active flag, a Transform and components.
// Owned by its World; game code creates and destroys them through the World only.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void set_tag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void set_layer(int layer) { m_layer = layer; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Activates or deactivates the subtree; OnEnable/OnDisable run for every component whose
    // effective state changes, in hierarchy order. Deactivation stops the subtree's routines.
    void SetActive(bool active);

    bool isDestroyed() const { return m_destroyed; }
    bool isKeptAcrossLoads() const { return m_keepAcrossLoads; }

    Transform& transform() const { return *m_transform; }
    World& world() const { return *m_world; }

    // Adds a component; when the object is active (and not being built from data) its Awake
    // and OnEnable run at once.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AddComponentOwned(std::move(owned));
        return raw;
    }
    Component* AddComponentOwned(std::unique_ptr<Component> component);

    // First component of type T (derived types count). Components marked for destruction still
    // count until the end of the frame, as objects do.
    template <class T> T* GetComponent() const {
        for (auto& c : m_components)
            if (T* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : m_components)
            if (T* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
    }
    // Depth first, this object first, parents before children, siblings in order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into a list the caller keeps (cleared first), for calls made all through play.
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    int ChildCount() const;
    GameObject* ChildObject(int index) const;
    GameObject* ParentObject() const;
    template <class F> void VisitSubtree(bool includeInactive, F&& f) const;
    // Recomputes activeInHierarchy for the subtree and fires the enable/disable callbacks.
    void RefreshActive(bool parentActive);

    World* m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
    bool m_keepAcrossLoads = false;
    bool m_constructing = false; // being built from data: callbacks wait for the whole tree
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace hh

namespace hh {

template <class F> void GameObject::VisitSubtree(bool includeInactive, F&& f) const {
    if (!includeInactive && !m_activeInHierarchy)
        return;
    if (!f(*this))
        return;
    int n = ChildCount();
    for (int i = 0; i < n; ++i)
        ChildObject(i)->VisitSubtree(includeInactive, f);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const GameObject& go) {
        if (!found)
            found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    VisitSubtree(includeInactive, [&](const GameObject& go) {
        go.GetComponents<T>(out);
        return true;
    });
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->ParentObject())
        if (T* c = go->GetComponent<T>())
            return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}

} // namespace hh
