#pragma once

#include "app/Options.h"
#include "bot/Bot.h"
#include "platform/core/Result.h"
#include "platform/input/TouchScript.h"

#include <memory>

namespace hh {
class World;
}

namespace app {

// The players a run or a shot can be given on the command line: a touch script (--script)
// and the bot (--bot), both fed to the world as input sources.
class RunInputs {
public:
    // Fails with the script's problem ("file: line N: ...") when it cannot be read.
    static hh::Result<RunInputs> FromOptions(const Options& options);
    void AttachTo(hh::World& world);
    // The script has played its last line (true when there is none).
    bool scriptFinished() const { return !m_script || m_script->finished(); }
    bool hasScript() const { return m_script != nullptr; }

private:
    std::unique_ptr<hh::TouchScript> m_script;
    std::unique_ptr<Bot> m_bot;
};

} // namespace app
