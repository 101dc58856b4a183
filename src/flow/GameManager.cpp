#include "flow/GameManager.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/services/Analytics.h"

void GameManager::Awake() {
    if (I) {
        hh::Destroy(&gameObject());
        return;
    }
    I = this;
    if (!m_IsNeedDestroy && !transform().parent())
        hh::DontDestroyOnLoad(&gameObject());
}

void GameManager::Start() {
    Manager::Start();
    // Whatever the check reports, collection is switched on; the callback touches no game state.
    hh::Analytics::CheckDependenciesAsync([](bool) { hh::Analytics::SetCollectionEnabled(true); });
}
