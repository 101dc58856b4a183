/*
 * Watches the wrecker's IsHold flag and turns its change from false to true into one alert and one
 * sound.
 */
#include "wrecker/WreckerAlert.h"

#include "flow/GameManager.h"
#include "loot/Obstacles.h"
#include "loot/RealObstacles.h"
#include "platform/core/Transform.h"
#include "services/AudioManager.h"
#include "ui/PageText.h"
#include "ui/TopAlert.h"
#include "wrecker/Destructor.h"

#include <cctype>

void WreckerAlert::LateUpdate() {
    Destructor* wrecker = GetComponent<Destructor>();
    if (!wrecker)
        return;
    // He only ever starts holding by taking a piece out of the home.
    const bool took = wrecker->IsHold && !_wasHolding;
    // Stored before the early return, so a theft made outside play is used up here and is not
    // announced late when play begins again.
    _wasHolding = wrecker->IsHold;
    GameManager* gm = GameManager::I.get();
    if (!took || !gm || !(gm->IsGamePlaying() || gm->IsGamePreparing()))
        return;
    ++_thefts;
    std::string piece = "piece";
    const RealObstacles* item =
        wrecker->itemWantSteal ? wrecker->itemWantSteal->GetComponent<RealObstacles>() : nullptr;
    if (item && item->m_Obstacle && !item->m_Obstacle->m_name.empty()) {
        piece = item->m_Obstacle->m_name;
        // tolower is undefined for negative values other than EOF, hence the cast through unsigned
        // char.
        for (char& c : piece)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    TopAlert::Show(PageText::Format(m_format, piece));
    if (AudioManager* audio = m_sound.empty() ? nullptr : AudioManager::I())
        audio->PlayLoop(m_sound, 1);
}
