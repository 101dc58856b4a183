/*
 * Matches the card list against what the level's world holds and what the player's progress has
 * recorded, and shows at most one card per call. ShowFirstNew goes through the cards in list
 * order, fills the icon and text from the first match and starts the page's animation; Update
 * plays the hiding one.
 */
#include "ui/UICard.h"

#include "hazards/DoorController.h"
#include "hazards/SecurityCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "player/ElectricGun.h"
#include "profile/PlayerProgress.h"
#include "ui/CanvasAnim.h"
#include "wrecker/Destructor.h"

bool UICard::LevelHas(const std::string& kind) {
    hh::World& world = hh::World::Current();
    if (kind == "ElectricGun")
        return world.FindObjectOfType<ElectricGun>() != nullptr;
    if (kind == "SecurityCamera")
        return world.FindObjectOfType<GameAssets::Scripts::Common::GamePlay::SecurityCamera>() != nullptr;
    if (kind == "DoorController")
        return world.FindObjectOfType<DoorController>() != nullptr;
    if (kind == "Destructor")
        return world.FindObjectOfType<Destructor>() != nullptr;
    if (kind == "Drum") {
        // Drums are told by tag and looked for among box colliders, so one without a BoxCollider
        // is not found.
        for (hh::BoxCollider* box : world.FindObjectsOfType<hh::BoxCollider>())
            if (box->gameObject().CompareTag("Drum"))
                return true;
    }
    // An unknown kind counts as absent, so a card with a mistyped m_kind is never shown.
    return false;
}

bool UICard::ShowFirstNew() {
    PlayerProgress* progress = PlayerProgress::I();
    if (!progress)
        return false;
    for (const CardEntry& card : m_cards) {
        // Seen is tested first, so the world is searched only for cards still unseen.
        if (progress->HasSeenCard(card.m_id) || !LevelHas(card.m_kind))
            continue;
        if (m_icon)
            m_icon->sprite = card.m_icon;
        if (m_text)
            m_text->text = card.m_line;
        m_shown = card.m_id;
        progress->MarkCardSeen(card.m_id);
        GetConfig();
        if (m_uiConfig && m_uiConfig->m_anim)
            m_uiConfig->m_anim->AnimOn();
        return true;
    }
    return false;
}

void UICard::Update() {
    // Only the frame a touch begins counts, so a finger held down since before the card appeared
    // does not close it.
    if (hh::Input::touchCount() > 0 && hh::Input::GetTouch(0).phase == hh::TouchPhase::Began) {
        GetConfig();
        if (m_uiConfig && m_uiConfig->m_anim)
            m_uiConfig->m_anim->AnimOff();
    }
}
