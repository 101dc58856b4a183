/*
 * Describes the tunable fields of navigation agents and obstacles to the reflection layer, with
 * limits on the numeric ones; an agent's runtime state, such as its crowd slot and destination, is
 * left out.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/data/Reflect.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"

namespace hh {

void RegisterNavigationTypes() {
    // The radius range must include 0, which selects the project's agent radius.
    Reflect<NavMeshAgent>("NavMeshAgent")
        .RangedField("speed", &NavMeshAgent::speed, 0, 100)
        .RangedField("angularSpeed", &NavMeshAgent::angularSpeed, 0, 100000)
        .RangedField("acceleration", &NavMeshAgent::acceleration, 0, 1000)
        .RangedField("stoppingDistance", &NavMeshAgent::stoppingDistance, 0, 100)
        .RangedField("radius", &NavMeshAgent::radius, 0, 10)
        .Field("isStopped", &NavMeshAgent::isStopped);
    Reflect<NavMeshObstacle>("NavMeshObstacle")
        .RangedField("center", &NavMeshObstacle::center, -500, 500)
        .RangedField("size", &NavMeshObstacle::size, 0, 500);
}

} // namespace hh
