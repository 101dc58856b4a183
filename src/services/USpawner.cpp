/*
 * Places pooled effect copies for the game and takes them back. CreateSpawner finds the scene's
 * pool and keeps it in a static reference; DestroySpawner never searches for one and depends on
 * that reference to return a copy.
 */
#include "services/USpawner.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/UPooling.h"

#include <string>

namespace Utilities {

hh::GameObject* USpawner::CreateSpawner(hh::Vector3 position, hh::Transform* parent, int index,
                                        bool isSetLocal) {
    if (!_pooling)
        _pooling = hh::FindObjectOfType<UPooling>();
    if (!_pooling) {
        Debug::Log("USpawner: the scene has no UPooling; effect " + std::to_string(index) + " is not shown");
        return nullptr;
    }
    UPooling& pool = *_pooling;
    // The range is tested before the slot, because operator[] checks no bounds: with five
    // templates, index 5 stops here.
    if (index < 0 || index >= static_cast<int>(pool.templates.size()) ||
        !pool.templates[static_cast<size_t>(index)]) {
        Debug::Log("USpawner: the pool has no template " + std::to_string(index));
        return nullptr;
    }
    hh::GameObject* copy = pool.GetObject(*pool.templates[static_cast<size_t>(index)], parent);
    if (!copy)
        return nullptr;
    // A reused copy still stands where it was given back, so it is placed on each call.
    if (isSetLocal)
        copy->transform().SetLocalPosition(position);
    else
        copy->transform().SetPosition(position);
    return copy;
}

void USpawner::DestroySpawner(hh::GameObject* go, float delay) {
    if (!go)
        return;
    if (!_pooling) {
        hh::Destroy(go, delay);
        return;
    }
    _pooling->ReturnObject(go, delay);
}

} // namespace Utilities
