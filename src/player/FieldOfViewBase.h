#pragma once

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <vector>

namespace hh {
class Collider;
}

// A character's reach scan: what lies within `m_viewRadius`, strictly inside half of
// `m_viewAngle` from the carrier's forward direction, with no collider of layer 1 in between.
// Shared by DFieldOfView and FieldOfView, which behave alike.
class FieldOfViewBase : public hh::Behaviour {
public:
    // Only layer 1 blocks the line of sight.
    static constexpr int kBlockingMask = 2;
    // Colliders a scan's lists have room for before they grow.
    static constexpr size_t kScanReserve = 64;

    float m_viewRadius = 0;
    float m_viewAngle = 0; // full opening, degrees
    std::vector<hh::Ref<hh::Transform>> m_visibleTargets;

    // Starts the scan that refreshes m_visibleTargets once per frame.
    void Start() override;

    hh::Routine FindTargetsWithDelay(float delay);
    void FindVisibleTargets();

    // Components of type T (or derived) on the objects of passing colliders, in the physics
    // engine's overlap order; one entry per passing collider. A fresh list on every call, kept in
    // storage reused between calls (so a frame allocates nothing): valid until the next call.
    template <class T> const std::vector<T*>& FindWithType() {
        static std::vector<T*> found = [] {
            std::vector<T*> v;
            v.reserve(kScanReserve);
            return v;
        }();
        found.clear();
        for (hh::Collider* c : PassingColliders())
            if (T* t = ComponentOn<T>(*c))
                found.push_back(t);
        return found;
    }

    // Horizontal unit vector for a heading in degrees; local headings add the carrier's yaw.
    hh::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

private:
    const std::vector<hh::Collider*>& PassingColliders();
    template <class T> static T* ComponentOn(hh::Collider& c);
    hh::Vector3 m_dirToTarget;
    std::vector<hh::Collider*> m_overlapScratch; // the sphere's colliders, reused every scan
    std::vector<hh::Collider*> m_passing;        // those that pass, reused every scan
};

#include "platform/physics/Collider.h"

template <class T> T* FieldOfViewBase::ComponentOn(hh::Collider& c) {
    return c.gameObject().GetComponent<T>();
}
