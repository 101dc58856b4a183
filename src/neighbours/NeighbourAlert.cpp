/*
 * Puts a marker object over a neighbour and remembers it in one list shared by the whole process.
 * Destroying hands back every marker in that list, so no caller has to keep track of the one it
 * made.
 */
#include "neighbours/NeighbourAlert.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "services/USpawner.h"

#include <vector>

namespace {
std::vector<hh::Ref<hh::GameObject>>& Markers() {
    static std::vector<hh::Ref<hh::GameObject>> markers;
    return markers;
}
} // namespace

void NeighbourAlert::CreateAlertPlayer(hh::Transform* neighbour) {
    if (!neighbour)
        return;
    // Above the head; as a child it follows him.
    if (hh::GameObject* marker = Utilities::USpawner::CreateSpawner({0, 3, 0}, neighbour, 2, true))
        Markers().emplace_back(marker);
}

void NeighbourAlert::DestroyAlertPlayer() {
    // An entry that tests empty is passed over here, and the clear below still drops it.
    for (hh::Ref<hh::GameObject>& m : Markers())
        if (m)
            Utilities::USpawner::DestroySpawner(m.get(), 0);
    Markers().clear();
}

int NeighbourAlert::Shown() {
    int n = 0;
    for (const hh::Ref<hh::GameObject>& m : Markers())
        n += m && m->activeSelf() ? 1 : 0;
    return n;
}
