#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace hh {
class GameObject;
class Transform;
} // namespace hh

namespace Utilities {

class UPooling;

// The game's front end to the scene's template pool. Template indices the game asks for:
// 1 the stun gun's beam, 2 the alert marker over a chasing neighbour, 4 the dust where an item
// is picked up or put down, 5 the "Nice!" over a slot as it fills (ScreenPopup).
class USpawner {
public:
    // The pool in use; found on the first CreateSpawner.
    static inline hh::Ref<UPooling> _pooling;

    // A copy of template `index` placed at `position` (local to its parent when `isSetLocal`).
    // Returns null, with a log line, when the scene has no pool or the index is outside its list.
    static hh::GameObject* CreateSpawner(hh::Vector3 position, hh::Transform* parent, int index,
                                         bool isSetLocal);
    // Gives `go` back to the pool after `delay` seconds. Without a pool found yet the copy is
    // destroyed instead, so that nothing is left behind.
    static void DestroySpawner(hh::GameObject* go, float delay);
};

} // namespace Utilities
