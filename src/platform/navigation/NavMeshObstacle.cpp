/*
 * Reports an obstacle's switching on or off to the world's navigation module, which then reopens
 * or blocks areas; without the module nothing happens.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"

namespace hh {

void NavMeshObstacle::OnEnable() {
    if (NavigationWorld* nav = world().GetModule<NavigationWorld>())
        nav->ObstacleSwitched(*this);
}

void NavMeshObstacle::OnDisable() {
    if (NavigationWorld* nav = world().GetModule<NavigationWorld>())
        nav->ObstacleSwitched(*this);
}

} // namespace hh
