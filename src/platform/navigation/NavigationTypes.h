#pragma once

namespace hh {

// Registers NavMeshAgent and NavMeshObstacle with the data layer, by the field names level data uses.
void RegisterNavigationTypes();

} // namespace hh
