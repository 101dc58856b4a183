/*
 * Picks the ground material from the loader's level number, once, after Start has fetched the
 * loader that RandomMap depends on.
 */
#include "hazards/SetupGround.h"

#include "flow/LevelLoader.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <string>

void SetupGround::Start() {
    lvlLoader = LevelLoader::I();
    RandomMap();
}

void SetupGround::RandomMap() {
    hh::MeshRenderer* renderer = GetComponent<hh::MeshRenderer>();
    if (!renderer || !lvlLoader)
        return;
    const int last = static_cast<int>(lvlLoader->levels.size()) - 1;
    // With 5 templates a levelPlaying of 9 becomes 4; no templates give -1, which is logged and
    // leaves the material unchanged.
    const int index = std::min(lvlLoader->levelPlaying, last);
    if (index < 0 || index >= static_cast<int>(materials.size())) {
        Debug::Log("SetupGround: no ground material for level index " + std::to_string(index));
        return;
    }
    renderer->SetMaterial(materials[static_cast<size_t>(index)].get());
}
