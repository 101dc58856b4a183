/*
 * Switches a door between open and closed from two overlap boxes. Closed, it fires the opening
 * trigger of the occupied side; open, it waits for both boxes to empty. The trigger fired last is
 * the memory that selects the matching closing.
 */
#include "hazards/DoorController.h"

#include "platform/core/ProjectSettings.h"
#include "platform/physics/Physics.h"

void DoorController::Start() {
    m_anim = GetComponent<hh::Animator>();
    IsOpen = false;
}

bool DoorController::CheckBoxAt(const hh::Ref<hh::Transform>& centre) const {
    if (!centre)
        return false;
    // The call takes half extents: a checkSize of 2 reaches 1 unit each way.
    return hh::Physics::CheckBox(centre->position(), checkSize * 0.5f,
                                 hh::LayerMask::GetMask("Player", "Enemy"));
}

bool DoorController::CheckOutSider() const {
    return CheckBoxAt(checkOutSider);
}

bool DoorController::CheckInSider() const {
    return CheckBoxAt(checkInSider);
}

void DoorController::Fire(const std::string& trigger, bool open) {
    if (m_anim)
        m_anim->SetTrigger(trigger);
    IsOpen = open;
    currentAnim = trigger;
}

void DoorController::Update() {
    if (!IsOpen) {
        // The outer side is asked first, so someone on each side opens it from outside.
        if (CheckOutSider())
            Fire(openOutSider, true);
        else if (CheckInSider())
            Fire(openInSider, true);
        return;
    }
    if (CheckOutSider() || CheckInSider())
        return;
    // The two opening strings must differ; if they are equal, the outer closing is chosen.
    if (currentAnim == openOutSider)
        Fire(closeOutSider, false);
    else if (currentAnim == openInSider)
        Fire(closeInSider, false);
}
