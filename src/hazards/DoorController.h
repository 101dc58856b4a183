#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <string>

// A door that opens by itself for the player or a neighbour and closes when both sides are
// clear, swinging away from whoever came and closing back the way it opened.
class DoorController : public hh::Behaviour {
public:
    const char* TypeName() const override { return "DoorController"; }

    hh::Ref<hh::Animator> m_anim;
    std::string openInSider;   // trigger: open for someone on the inner side
    std::string closeInSider;  // trigger: close after an opening from inside
    std::string openOutSider;  // trigger: open for someone on the outer side
    std::string closeOutSider; // trigger: close after an opening from outside
    bool IsOpen = false;
    std::string currentAnim;              // the trigger fired last
    hh::Ref<hh::Transform> checkOutSider; // centre of the outer check box
    hh::Ref<hh::Transform> checkInSider;  // centre of the inner check box
    hh::Vector3 checkSize;                // full size of each box, world axes

    void Start() override;
    void Update() override;

    bool CheckOutSider() const;
    bool CheckInSider() const;

private:
    bool CheckBoxAt(const hh::Ref<hh::Transform>& centre) const;
    void Fire(const std::string& trigger, bool open);
};
