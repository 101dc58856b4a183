#pragma once

#include "app/Options.h"

namespace app {

// Exit codes of a run.
enum ExitCode { kExitWin = 0, kExitLose = 1, kExitTimeout = 2, kExitBadData = 3 };

// The game loop without a window at a fixed 1/60 s frame: loads the start scene, feeds the
// touch script, prints the log and a last "result: ..." line. Returns the exit code.
int RunHeadless(const Options& options);

// check-assets: prints every problem as "file: pointer: message"; 0 when there are none.
int CheckAssets(const Options& options);

} // namespace app
