/*
 * Binds the tunable fields of agents and obstacles to the names used in data. An agent's runtime
 * state, such as its destination and crowd slot, is not registered.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/data/Reflect.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"

namespace hh {

void RegisterNavigationTypes() {
    Reflect<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("isStopped", &NavMeshAgent::isStopped);
    // Only the size is registered with a range, 0 to 500.
    Reflect<NavMeshObstacle>("NavMeshObstacle")
        .Field("center", &NavMeshObstacle::center)
        .RangedField("size", &NavMeshObstacle::size, 0, 500);
}

} // namespace hh
