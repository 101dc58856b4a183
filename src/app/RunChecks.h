#pragma once

#include "app/Options.h"
#include "platform/core/Result.h"
#include "platform/core/World.h"

#include <optional>
#include <string>

namespace hh {
class TouchScript;
}

namespace app {

// The exit code of a command line the program cannot take (the usage follows the reason).
inline constexpr int kExitUsage = 64;

// Prints "heisthold: <why>", a blank line and the usage on stderr, as a bad command line does.
void PrintUsageError(const std::string& why);

// Before the game starts: each output named may be written (see hh::OutputFile), so that no
// game is played only to be thrown away at the end. The error is "path: is not a regular file"
// or the like.
hh::Status CheckOutputPaths(const Options& options);

// Once the start scene is loaded: --level names one of its levels.
hh::Status CheckLevelOption(const Options& options);

// A whole recording replayed must end as it says it did ("# result: win after 19.45 s", or no
// result line at all): otherwise "replay diverged: recorded win, replayed lose", with the
// times when only they differ. Nothing when they agree.
std::optional<std::string> ReplayDivergence(const hh::TouchScript& script, hh::RunOutcome outcome,
                                            double elapsed);

} // namespace app
