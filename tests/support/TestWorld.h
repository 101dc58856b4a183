#pragma once

#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/World.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadErrors.h"

#include <memory>
#include <string>

namespace hh::test {

// A headless world for tests: fixed frame time, a fixed seed, the log captured, and small
// object trees built from inline JSON (or the shipped templates through `assets`).
class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestWorld(uint64_t seed = 1, std::string assetsDir = HH_ASSETS_DIR);
    ~TestWorld();

    World& world() { return *m_world; }
    World* operator->() { return m_world.get(); }
    AssetDatabase& assets() { return *m_assets; }
    ProjectSettings& settings() { return m_settings; }
    LogCapture& log() { return m_log; }

    void Step(int frames = 1, float dt = kFrame);
    // Steps whole frames until at least `seconds` of game time have passed.
    void StepSeconds(double seconds, float dt = kFrame);

    // Parses and instantiates one object tree; on data errors fails the test and returns null.
    GameObject* Spawn(const std::string& json, Transform* parent = nullptr);
    // Parses without instantiating; returns the errors as "pointer: message" lines.
    std::vector<std::string> Errors(const std::string& json, bool isScene = false);

private:
    ProjectSettings m_settings;
    LogCapture m_log;
    std::unique_ptr<AssetDatabase> m_assets;
    std::unique_ptr<World> m_world;
    std::vector<std::unique_ptr<class Template>> m_templates;
};

} // namespace hh::test
