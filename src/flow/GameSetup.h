#pragma once

namespace hh {
class World;
}

// What the program and whole-game tests both need before a scene loads: every type the data
// files may name, and the engine's modules in the order the frame relies on.
struct GameSetup {
    static void RegisterAllTypes();
    static void AddEngineModules(hh::World& world);
};
