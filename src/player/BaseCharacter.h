#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "player/DFieldOfView.h"

#include <vector>

// What the player and the home wrecker share.
class BaseCharacter : public hh::Behaviour {
public:
    hh::Ref<DFieldOfView> m_fieldOfView;
    std::vector<hh::Ref<BaseCharacter>> m_listChar; // nothing depends on it
    hh::Ref<hh::Transform> m_body;                  // the visible, turning body model
    hh::Ref<hh::Animator> m_anim;
    bool m_isHold = false;

protected:
    void SetAnimBool(const char* name, bool value) {
        if (m_anim)
            m_anim->SetBool(name, value);
    }
};
