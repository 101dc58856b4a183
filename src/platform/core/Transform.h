#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string_view>
#include <vector>

namespace hh {

// Position, rotation and scale of an object, local to its parent. World values are computed
// through the parent chain. Rotations are quaternions; Euler angles are degrees.
class Transform final : public Component {
public:
    const char* TypeName() const override { return "Transform"; }

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    // Product of the local scales up the chain (exact without skew).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }
    Vector3 InverseTransformVector(Vector3 world) const { return worldToLocalMatrix().MultiplyVector(world); }

    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    // Rotates by Euler degrees about the local axes.
    void Rotate(Vector3 eulerDeg) { SetLocalRotation(m_localRotation * Quaternion::Euler(eulerDeg)); }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

    Transform* parent() const { return m_parent; }
    Transform& root();
    // worldPositionStays: keep the world pose (true) or keep the local values (false).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const { return m_children.at(static_cast<size_t>(index)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    // Child by name, or by a path of names ("Body/Hinge"); inactive children count.
    Transform* Find(std::string_view path) const;
    const std::vector<Transform*>& children() const { return m_children; }

    // Bumped on every change of this transform or an ancestor; lets physics and rendering
    // skip objects that did not move.
    uint64_t version() const;
    // Bumped on every change of any transform: a cheap "did anything move?" for query caches.
    static uint64_t globalVersion() { return s_globalVersion; }

private:
    friend class GameObject;
    friend class World;
    void Touch() {
        ++m_localVersion;
        ++s_globalVersion;
        if (!m_listedAsMoved)
            ListAsMoved();
    }
    void ListAsMoved();
    inline static uint64_t s_globalVersion = 0;

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::one();
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    uint64_t m_localVersion = 0;
    bool m_listedAsMoved = false; // in the world's list of moved transforms
};

} // namespace hh
