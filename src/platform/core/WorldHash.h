#pragma once

#include <string>

namespace hh {

class World;

// The digest of a world's state: the clock, the random source, and every object in hierarchy
// order with its name, activity, local position, rotation and scale, and the state its
// components report (velocities, animation states, ...; see Component::HashState). Two runs
// with the same digest ended in the same state, to the precision of StateHash.
std::string WorldHash(const World& world);

} // namespace hh
