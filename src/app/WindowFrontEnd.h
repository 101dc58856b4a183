#pragma once

#include "app/Options.h"

namespace app {

// play: the game in a window at the display's pace until the window closes (or after
// --frames N). --report prints the median frame time and the time to the first drawn frame.
// With no display: one line saying so, then the headless run of level 1 with the bot.
int RunWindow(const Options& options);

// shot: plays --seconds S of the game offscreen and writes the last frame to --out as PNG.
int RunShot(const Options& options);

} // namespace app
