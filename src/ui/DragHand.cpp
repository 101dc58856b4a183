/*
 * Each frame turns the first touch into a lasting m_dragged flag, then derives the hand's
 * visibility from level, flag and game state, and moves the hand only while it shows.
 */
#include "ui/DragHand.h"

#include "flow/GameManager.h"
#include "flow/LevelLoader.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

void DragHand::Update() {
    if (!m_hand)
        return;
    const GameManager* game = GameManager::I.get();
    const int level = LevelLoader::Instance ? LevelLoader::Instance->levelPlaying : 0;
    const bool teaches = std::find(m_levels.begin(), m_levels.end(), level) != m_levels.end();
    if (hh::Input::touchCount() > 0) {
        const hh::Touch touch = hh::Input::GetTouch(0);
        // A touch first seen after its Began phase still gets a start point, because m_touching is
        // false then.
        if (!m_touching || touch.phase == hh::TouchPhase::Began)
            m_touchStart = touch.position;
        m_touching = true;
        // The reference screen is 1920 high: a drag is measured in its pixels on any screen.
        const float scale = hh::Screen::height() > 0 ? 1920.0f / hh::Screen::height() : 1.0f;
        const bool playing = game && game->IsGamePlaying();
        // On a 960-high screen the scale is 2, so 20 screen pixels reach the default 40.
        if (playing && (touch.position - m_touchStart).magnitude() * scale >= m_dragDistance)
            m_dragged = true;
    } else {
        m_touching = false;
    }
    const bool show = teaches && !m_dragged && game &&
                      (game->m_gameState == GameState::Preparing || game->m_gameState == GameState::Playing);
    hh::GameObject& hand = m_hand->gameObject();
    if (hand.activeSelf() != show)
        hand.SetActive(show);
    if (!show)
        return;
    // There and back, easing at each end as a finger does.
    m_clock += hh::Time::unscaledDeltaTime();
    const float phase = m_period > 0 ? std::fmod(m_clock, m_period) / m_period : 0.0f;
    // With the default period, 0.4 s gives phase 0.25 and t 0.5, 0.8 s gives t 1 at m_to, and 1.6
    // s is back at m_from.
    const float t = 0.5f - 0.5f * std::cos(phase * 2.0f * hh::Mathf::PI);
    m_hand->SetAnchoredPosition(m_from + (m_to - m_from) * t);
}
