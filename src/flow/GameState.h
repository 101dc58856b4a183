#pragma once

#include <cstdint>

// The state of one level; the names are what the state log line prints.
enum class GameState : int32_t {
    Lobby = 0,
    Playing = 1,
    Pause = 2,
    Win = 3,
    Lose = 4,
    Custom = 5,
    Preparing = 6,
};

// "Lobby", "Playing", ...; "" for a value outside the enumeration.
const char* GameStateName(GameState state);
