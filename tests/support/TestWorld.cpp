/*
 * Builds a world over its own settings and asset database, steps it by fixed frames and turns
 * inline JSON into objects or error lines. The constructor makes its database the current one, and
 * the destructor withdraws it.
 */
#include "support/TestWorld.h"

#include "platform/data/Instantiate.h"
#include "platform/data/RegisterCoreTypes.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLoader.h"

#include <gtest/gtest.h>

namespace hh::test {

TestWorld::TestWorld(uint64_t seed, std::string assetsDir) {
    RegisterCoreTypes();
    m_settings.layers[8] = "Player";
    m_settings.layers[9] = "Enemy";
    m_settings.layers[10] = "Ground";
    m_settings.tags.insert(m_settings.tags.end(), {"Neighbor", "MaskObs", "Drum", "Camera", "Ground"});
    m_assets = std::make_unique<AssetDatabase>(assetsDir);
    m_world = std::make_unique<World>(World::Config{seed, &m_settings});
    AssetDatabase::SetCurrent(m_assets.get());
}

TestWorld::~TestWorld() {
    // Members are destroyed in reverse order, so without this reset the templates would go before
    // the world whose objects were made from them.
    m_world.reset();
    // A TestWorld made later may have installed its own database, which must stay current.
    if (AssetDatabase::Current() == m_assets.get())
        AssetDatabase::SetCurrent(nullptr);
}

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        m_world->Tick(dt);
}

void TestWorld::StepSeconds(double seconds, float dt) {
    double start = m_world->time().time;
    // The slack keeps a rounding error just below the target from costing an extra frame.
    while (m_world->time().time + 1e-9 < start + seconds)
        m_world->Tick(dt);
}

GameObject* TestWorld::Spawn(const std::string& json, Transform* parent) {
    LoadErrors errors;
    Json j = Json::parse(json, nullptr, false);
    if (j.is_discarded()) {
        ADD_FAILURE() << "test JSON does not parse: " << json;
        return nullptr;
    }
    std::unique_ptr<Template> t = TemplateLoader::Parse(j, "test", false, m_assets.get(), errors);
    for (const LoadError& e : errors.all())
        ADD_FAILURE() << e.Format();
    if (!t)
        return nullptr;
    // The template stays owned here for as long as the TestWorld lives, since InstantiateTemplate
    // gets it by reference.
    m_templates.push_back(std::move(t));
    return InstantiateTemplate(*m_world, *m_templates.back(), parent);
}

std::vector<std::string> TestWorld::Errors(const std::string& json, bool isScene) {
    LoadErrors errors;
    Json j = Json::parse(json, nullptr, false);
    if (j.is_discarded())
        return {"not JSON"};
    (void)TemplateLoader::Parse(j, "test", isScene, m_assets.get(), errors);
    std::vector<std::string> out;
    for (const LoadError& e : errors.all())
        out.push_back(e.pointer + ": " + e.message);
    return out;
}

} // namespace hh::test
