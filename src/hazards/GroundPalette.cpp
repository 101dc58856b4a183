/*
 * Recolours the scene once for the level being played. Start asks Current for a palette and does
 * nothing without one. It then swaps the cone materials of the neighbours it finds and tints the
 * home floors.
 */
#include "hazards/GroundPalette.h"

#include "flow/LevelLoader.h"
#include "loot/PlayerHome.h"
#include "neighbours/NeighBors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

const GroundColours* GroundPalette::Current() const {
    LevelLoader* loader = LevelLoader::I();
    if (!loader || palettes.empty())
        return nullptr;
    const int last = static_cast<int>(loader->levels.size()) - 1;
    const int index = std::min(loader->levelPlaying, last);
    if (index < 0)
        return nullptr;
    // Clamped twice, to the levels and then to the palettes: levelPlaying 7 with 5 levels and 3
    // palettes gives 4, then 2.
    return &palettes[static_cast<size_t>(std::min(index, static_cast<int>(palettes.size()) - 1))];
}

void GroundPalette::Start() {
    const GroundColours* p = Current();
    if (!p)
        return;
    for (NeighBors* n : world().FindObjectsOfType<NeighBors>()) {
        if (p->coneCalm)
            n->fieldOfViewMaterialNonDetectPlayer = p->coneCalm;
        if (p->coneAlert)
            n->fieldOfViewMaterialDetectPlayer = p->coneAlert;
        // Called after both fields are set, with the look unchanged, so it works from the new
        // materials.
        n->ChangeFieldOfViewMaterial(n->m_detectLook);
    }
    for (PlayerHome* home : world().FindObjectsOfType<PlayerHome>())
        if (hh::Transform* floor = home->transform().Find("Floor"))
            if (auto* r = floor->gameObject().GetComponent<hh::MeshRenderer>())
                r->material().color = p->homeFloor;
}
