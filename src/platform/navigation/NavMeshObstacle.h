#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

// A box agents do not walk through while the obstacle is enabled and its object active. The box
// (plus the agent radius around it) is cut out of the navmesh as its own area at bake time, so
// switching it off and on later is cheap and takes effect for new paths at once. The box is
// read at the bake: moving the object afterwards does not move the blocked area.
class NavMeshObstacle : public Behaviour {
public:
    Vector3 center;                // local to the object, metres
    Vector3 size = Vector3::one(); // before the object's scale

    const char* TypeName() const override { return "NavMeshObstacle"; }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace hh
