/*
 * Tracks which of the home's slots are filled and turns that into progress and a win test. Awake
 * numbers the slots, and that index is the link between a slot and the item placed in it.
 * AddRealObstacles and RemoveRealObstacles keep the list of placed items and refresh the bar after
 * each change; progress and completion are both worked out from the two list sizes.
 */
#include "loot/PlayerHome.h"

#include "hazards/Floor.h"
#include "loot/MaskObstacles.h"
#include "loot/RealObstacles.h"
#include "loot/RequireUI.h"
#include "loot/Silhouette.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "services/AudioManager.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

void PlayerHome::Awake() {
    DSingleton<PlayerHome>::Awake();
    // The home's own floor must not keep agents out: the wrecker walks in to take things.
    if (Floor* floor = GetComponentInChildren<Floor>())
        if (auto* obstacle = floor->GetComponent<hh::NavMeshObstacle>())
            obstacle->set_enabled(false);
    m_Obstacles.clear();
    for (MaskObstacles* slot : GetComponentsInChildren<MaskObstacles>())
        m_Obstacles.push_back(slot);
    for (size_t i = 0; i < m_Obstacles.size(); ++i) {
        m_Obstacles[i]->home = this;
        m_Obstacles[i]->m_IndexAtHome = static_cast<int>(i);
    }
}

// The item must already carry its slot's index. A slot holds one item: if the index is taken, the
// call returns without touching the list, the bar or IsSet.
void PlayerHome::AddRealObstacles(RealObstacles* _RO) {
    for (const hh::Ref<RealObstacles>& placed : m_realObstacles)
        if (placed && placed->m_IndexAtHome == _RO->m_IndexAtHome)
            return;
    m_realObstacles.push_back(_RO);
    updateProgressBar();
    if (RequireUI::Instance)
        RequireUI::Instance->UpdateUI(_RO, true);
    _RO->IsSet = true;
    if (AudioManager* audio = AudioManager::I())
        audio->PlayLoop("SlotFill", 1);
}

// Needs the index the item had when placed, so it has to run before RealObstacles::SetDrop resets
// that to -1; otherwise no slot matches and the item stays listed.
void PlayerHome::RemoveRealObstacles(RealObstacles* _RO) {
    for (const hh::Ref<MaskObstacles>& slot : m_Obstacles)
        if (slot && slot->m_IndexAtHome == _RO->m_IndexAtHome)
            SetMeshRenderersEnabled(slot->gameObject(), true);
    bool slotListed = false;
    for (const hh::Ref<RealObstacles>& placed : m_realObstacles)
        if (placed && placed->m_IndexAtHome == _RO->m_IndexAtHome) {
            slotListed = true;
            break;
        }
    if (!slotListed)
        return;
    _RO->IsSet = false;
    for (auto it = m_realObstacles.begin(); it != m_realObstacles.end(); ++it)
        if (it->get() == _RO) {
            // The iterator is invalid after erase, so the loop must end here.
            m_realObstacles.erase(it);
            break;
        }
    updateProgressBar();
}

// Three items in four slots give 0.75; a home without slots gives 0 instead of dividing by zero.
float PlayerHome::ProgressFraction() const {
    if (m_Obstacles.empty())
        return 0.0f;
    return static_cast<float>(m_realObstacles.size()) / static_cast<float>(m_Obstacles.size());
}

void PlayerHome::updateProgressBar() {
    UIManager* ui = UIManager::I();
    if (ui && ui->m_uiPlay)
        ui->m_uiPlay->SetProgressBar(ProgressFraction());
}

bool PlayerHome::CompleteHome() const {
    // Every definition record is an Obstacles, so matching items to slots by record class always
    // succeeds: the count decides.
    return m_realObstacles.size() >= m_Obstacles.size();
}
