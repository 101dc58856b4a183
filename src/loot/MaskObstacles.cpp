#include "loot/MaskObstacles.h"

#include "flow/GameEvents.h"
#include "loot/PlayerHome.h"
#include "loot/Silhouette.h"

void MaskObstacles::Start() {
    home = PlayerHome::I();
}

void MaskObstacles::OnEnable() {
    GameEvents::OnRealObsDown.Add(this, [this](int index) { OnRealObsDown(index); });
}

void MaskObstacles::OnDisable() {
    GameEvents::OnRealObsDown.Remove(this);
}

void MaskObstacles::OnRealObsDown(int _index) {
    if (_index != m_IndexAtHome)
        return;
    SetMeshRenderersEnabled(gameObject(), false);
}
