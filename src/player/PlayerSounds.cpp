#include "player/PlayerSounds.h"

#include "flow/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "player/MainChar.h"
#include "services/AudioManager.h"

namespace {

void PlayEffect(const std::string& name) {
    if (name.empty())
        return;
    if (AudioManager* audio = AudioManager::I())
        audio->PlayLoop(name, 1);
}

} // namespace

void PlayerSounds::LateUpdate() {
    MainChar* thief = GetComponent<MainChar>();
    if (!thief)
        return;
    if (thief->m_isHidden && !_wasHidden)
        PlayEffect(drumSound);
    _wasHidden = thief->m_isHidden;

    // The running flag outlives the end of a level (he stops steering, not posing): steps
    // sound only while he can move.
    GameManager* gm = GameManager::I.get();
    const bool moving = gm && (gm->IsGamePlaying() || gm->IsGamePreparing());
    const bool running = moving && thief->m_anim && thief->m_anim->GetBool("Running");
    if (!running) {
        _untilStep = 0;
        return;
    }
    _untilStep -= hh::Time::deltaTime();
    if (_untilStep > 0)
        return;
    _untilStep += stepSeconds;
    if (_untilStep <= 0)
        _untilStep = stepSeconds;
    ++_steps;
    PlayEffect(stepSound);
}
