#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Command line of the heisthold program.
struct Options {
    std::string verb; // play, run, check-assets, shot
    bool headless = false;
    std::optional<int> level; // played in this run instead of the profile's level
    bool bot = false;
    std::string script;
    double seconds = 60.0;
    bool secondsGiven = false; // shot has its own default
    uint64_t seed = 1;
    bool seedGiven = false; // a replay takes the recording's seed otherwise
    std::string assets;     // default: the shipped assets/
    std::string dataDir;    // default: $XDG_DATA_HOME/heisthold or ~/.local/share/heisthold
    int windowWidth = 540, windowHeight = 960; // window points; a shot's pixels
    std::string out;                           // shot: the PNG to write
    std::string dump;                          // run: the JSON file written when the run ends
    std::optional<long> frames;                // play: stop after this many drawn frames
    bool report = false;                       // play: print frame times at the end
    std::string record;   // play, run: write the touches and keys to this file as a replayable script
    bool hash = false;    // run: print the world's digest at the end
    bool anyData = false; // run: replay a recording made on other data anyway
    std::vector<std::string> positional;
};

hh::Result<Options> ParseOptions(int argc, char** argv);
const char* HelpText();

} // namespace app
