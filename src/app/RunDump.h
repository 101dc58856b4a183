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
//    "home": {"filled": 2, "slots": 3}, "profileLevel": 1,
//    "page": "UIStart", "money": 35, "stars": {"1": 3, "2": 1}, "playSeconds": 9.5}
// "overGround" is a downward ray from the thief against the "Ground" layer; "level" is the level
// being played, "profileLevel" the one stored in the profile; "page" is the class of the page drawn
// on top, "stars" the best stars of each level won (by level number), "playSeconds" the time
// since the thief's first step. Parts of the game that are
// missing are null.
std::string DumpJson(hh::World& world);
hh::Status WriteDump(const std::string& path, hh::World& world);

} // namespace app
