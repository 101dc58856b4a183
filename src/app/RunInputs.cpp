/*
 * Builds the input players the options ask for and hooks them to a world. The world gets plain
 * pointers while ownership stays here, so this object must outlive the world's use of them.
 */
#include "app/RunInputs.h"

#include "platform/core/World.h"

namespace app {

hh::Result<RunInputs> RunInputs::FromOptions(const Options& options) {
    RunInputs inputs;
    if (!options.script.empty()) {
        hh::Result<hh::TouchScript> loaded = hh::TouchScript::Load(options.script);
        // A script that fails to load ends the call before a bot is made.
        if (!loaded)
            return hh::Error{loaded.error()};
        inputs.m_script = std::make_unique<hh::TouchScript>(std::move(loaded).value());
    }
    if (options.bot)
        inputs.m_bot = std::make_unique<Bot>();
    return inputs;
}

void RunInputs::AttachTo(hh::World& world) {
    if (m_script)
        world.AddInputSource(m_script.get());
    if (m_bot)
        world.AddInputSource(m_bot.get());
}

} // namespace app
