/*
 * Turns the first touch into calls on the play HUD's joystick each frame: a new touch shows the
 * ring, later frames update the knob, and a lifted finger or the end of play hides it. The
 * m_showing flag guards this path, so a drag whose start was not shown is ignored and Hide reaches
 * the HUD once per show.
 */
#include "ui/JoyStickFeedback.h"

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "ui/UIPlay.h"

void JoyStickFeedback::Start() {
    if (!m_uiPlay)
        m_uiPlay = GetComponent<UIPlay>();
}

void JoyStickFeedback::Update() {
    UIPlay* hud = m_uiPlay.get();
    GameManager* gm = GameManager::I.get();
    const bool steering = gm && (gm->IsGamePlaying() || gm->IsGamePreparing());
    if (!hud || !steering || hh::Input::touchCount() == 0) {
        Hide();
        return;
    }
    const hh::Touch touch = hh::Input::GetTouch(0);
    switch (touch.phase) {
    case hh::TouchPhase::Began:
        m_down = touch.position;
        m_showing = true;
        hud->ActivateJoyStick({m_down.x, m_down.y, 0});
        break;
    case hh::TouchPhase::Moved:
    case hh::TouchPhase::Stationary: {
        if (!m_showing)
            return; // the finger came down before play began
        const hh::Vector2 d = touch.position - m_down;
        const hh::Vector3 centre{m_down.x, m_down.y, 0};
        // With the default dead zone of 4, a finger moved by (3, 4) is 5 pixels away and gives
        // (0.6, 0.8); a move of (2, 2) gives zero.
        const hh::Vector3 direction =
            d.magnitude() > deadZone ? hh::Vector3{d.x, d.y, 0}.normalized() : hh::Vector3::zero();
        hud->UpdateJoyStick(centre, direction);
        break;
    }
    case hh::TouchPhase::Ended:
    case hh::TouchPhase::Canceled:
        Hide();
        break;
    }
}

void JoyStickFeedback::OnDisable() {
    Hide();
}

void JoyStickFeedback::Hide() {
    if (!m_showing)
        return;
    m_showing = false;
    if (m_uiPlay)
        m_uiPlay->DeActivateJoyStick();
}
