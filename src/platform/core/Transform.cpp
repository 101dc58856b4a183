/*
 * Keeps each object's pose relative to its parent and works out world values by walking up the
 * parent chain on request. World setters convert their argument to local values and store it
 * through the local setters, which call Touch to raise the version and list the transform as
 * moved. Reparenting and sibling order keep the parent's child list, or the world's root list, in
 * step with m_parent.
 */
#include "platform/core/Transform.h"

#include "platform/core/World.h"

#include <algorithm>

namespace hh {

void Transform::ListAsMoved() {
    gameObject().world().ListMoved(*this);
}

void Transform::SetLocalPosition(Vector3 p) {
    m_localPosition = p;
    Touch();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Normalized on every store so that repeated Rotate calls do not drift away from unit length.
    m_localRotation = q.normalized();
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    m_localScale = s;
    Touch();
}

Vector3 Transform::position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return m_parent ? (m_parent->rotation() * m_localRotation).normalized() : m_localRotation;
}

void Transform::SetRotation(Quaternion q) {
    // Solves parent * local = q for local, the reverse of rotation().
    SetLocalRotation(m_parent ? Quaternion::Inverse(m_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    return m_parent ? Vector3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    return m_parent ? m_parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Cheaper and more exact than a general inverse when the scale has no zero component.
    Vector3 parentLocal = m_parent ? m_parent->InverseTransformPoint(world) : world;
    Vector3 d = Quaternion::Inverse(m_localRotation) * (parentLocal - m_localPosition);
    auto safe = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safe(d.x, m_localScale.x), safe(d.y, m_localScale.y), safe(d.z, m_localScale.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 dir = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is kept.
    if (dir.sqrMagnitude() > 1e-12f)
        SetRotation(Quaternion::LookRotation(dir, up));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_parent)
        return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this)))
        return; // would make a cycle
    // The world pose has to be read before relinking, because these getters go through m_parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    World& w = world();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        w.RemoveRoot(gameObject());
    }
    m_parent = newParent;
    if (m_parent)
        m_parent->m_children.push_back(this);
    else
        w.AddRoot(gameObject());

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = m_parent ? m_parent->lossyScale() : Vector3::one();
        // The local scale is the old world scale divided by the new parent's: 2 under a parent of
        // 4 becomes 0.5. Where the parent's scale is 0, the world value is stored as it is.
        auto safe = [](float v, float s) { return s != 0.0f ? v / s : v; };
        SetLocalScale({safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)});
    }
    // Needed when the local values are kept: no setter ran, yet the world pose may have changed
    // with the parent.
    Touch();
    gameObject().RefreshActive(m_parent ? m_parent->gameObject().activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    if (m_parent)
        list = &m_parent->m_children;
    if (!list)
        return world().RootIndex(gameObject());
    return static_cast<int>(std::find(list->begin(), list->end(), this) - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) {
        world().SetRootIndex(gameObject(), index);
        return;
    }
    auto& list = m_parent->m_children;
    // Taken out first, so the index counts the remaining siblings. Moving A to 1 in [A, B, C]
    // leaves [B, C] and then gives [B, A, C].
    list.erase(std::find(list.begin(), list.end(), this));
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Larger than any real list, so the clamp in SetSiblingIndex turns it into the end.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &other)
            return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        // "Body/Hinge" splits into head "Body" and rest "Hinge". Each step follows the first child
        // with a matching name and does not go back to try a namesake. An empty path returns this
        // transform.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : current->m_children)
            if (c->gameObject().name() == head) {
                next = c;
                break;
            }
        if (!next)
            return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

uint64_t Transform::version() const {
    // Summing the chain means a change to a parent shows in its descendants' versions without the
    // setter visiting them.
    uint64_t v = m_localVersion;
    for (const Transform* t = m_parent; t; t = t->m_parent)
        v += t->m_localVersion;
    return v;
}

} // namespace hh
