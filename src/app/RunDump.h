#pragma once

#include "platform/core/Result.h"

#include <string>

namespace hh {
class World;
}

namespace app {

// What a run leaves behind for tests and tools (--dump FILE), as one JSON object:
//   {"state": "Playing", "time": 12.5, "level": 3,
//    "player": {"position": [x, y, z], "holding": false, "overGround": true},
//    "neighbours": [{"name": "...", "state": "MoveState", "position": [x, y, z],
//                    "secondsInState": 1.5}],
//    "home": {"filled": 2, "slots": 3}, "profileLevel": 1}
// "overGround" is a downward ray from the thief against the "Ground" layer; "level" is the level
// being played, "profileLevel" the one stored in the profile. Parts of the game that are
// missing are null.
std::string DumpJson(hh::World& world);
hh::Status WriteDump(const std::string& path, hh::World& world);

} // namespace app
