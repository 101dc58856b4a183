// Arbitrary bytes into the scene and template loader: it must report, never crash.
#include "platform/core/World.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Reflect.h"
#include "platform/data/RegisterCoreTypes.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLoader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// A component with one field of each kind the loader decodes, so every codec is reached.
enum class Mood { Calm, Alert };
// The default values matter only for keys an input leaves out; the types are what steer the
// decoding, from plain numbers and an enum to references, lists, actions and an asset reference.
struct Probe : hh::Behaviour {
    const char* TypeName() const override { return "Probe"; }
    bool flag = false;
    int count = 0;
    float speed = 1.0f;
    std::string label;
    Mood mood = Mood::Calm;
    hh::Vector3 offset;
    hh::Color color;
    hh::LayerMask mask;
    hh::Ref<hh::GameObject> target;
    hh::Ref<Probe> other;
    std::vector<hh::Ref<hh::Transform>> points;
    std::vector<float> weights;
    std::vector<hh::DataAction> onClick;
    hh::AssetRef<hh::Template> prefab;
    void Poke() { ++count; }
};

// The strings here are the names an input must spell to reach a member, so a new field in Probe
// takes part only once it has its own line in this chain.
void RegisterProbe() {
    hh::RegisterCoreTypes();
    hh::ReflectEnum<Mood>("Mood", {{"Calm", 0}, {"Alert", 1}});
    hh::Reflect<Probe>("Probe")
        .Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("mood", &Probe::mood)
        .Field("offset", &Probe::offset)
        .Field("color", &Probe::color)
        .Field("mask", &Probe::mask)
        .Field("target", &Probe::target)
        .Field("other", &Probe::other)
        .Field("points", &Probe::points)
        .Field("weights", &Probe::weights)
        .Field("onClick", &Probe::onClick)
        .Field("prefab", &Probe::prefab)
        .Method("Poke", &Probe::Poke);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression registers the types and yields true, and the static makes that happen
    // for the first input only; later inputs reuse the registrations.
    static bool once = (RegisterProbe(), true);
    (void)once;
    static hh::ProjectSettings settings;
    // With the last argument false, malformed text comes back as a discarded value instead of an
    // exception, which would end the fuzz run.
    hh::Json j = hh::Json::parse(data, data + size, nullptr, false);
    if (j.is_discarded())
        return 0;
    // World and database are made anew for each input, while the static settings outlive every
    // world given their address.
    hh::World world(hh::World::Config{1, &settings});
    hh::AssetDatabase db("/nonexistent-fuzz-assets");
    // The same document is tried as a template and then as a scene, so one refused in the first
    // form still gets its chance in the second.
    for (bool scene : {false, true}) {
        hh::LoadErrors errors;
        std::unique_ptr<hh::Template> t = hh::TemplateLoader::Parse(j, "fuzz", scene, &db, errors);
        if (!t)
            continue;
        // A tree that validates must also build and run a frame.
        if (scene)
            hh::InstantiateScene(world, *t);
        else
            hh::InstantiateTemplate(world, *t);
        world.Tick(1.0f / 60.0f);
    }
    return 0;
}
