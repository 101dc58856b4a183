/*
 * Turns the command line into an Options value, or into one error message that names the offending
 * argument. The first argument picks the command; the rest are read left to right, with small
 * helpers fetching and checking the value that follows an option. Rules that tie options to a
 * command or to each other are tested only after the loop, because options may come in any order.
 * Parsing stops at the first problem.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace app {

// The parser does not read this text, so a new option or a changed limit has to be entered in both
// places.
const char* HelpText() {
    return "heisthold - a stealth game about furnishing your house with your neighbours' furniture\n"
           "\n"
           "usage:\n"
           "  heisthold play [--level N] [--window WxH] [--frames N] [--report] [--record FILE]\n"
           "                                               the game in a window (with no display: the bot\n"
           "                                               plays the profile's level headless); --frames N\n"
           "                                               stops after N frames, --report prints the median\n"
           "                                               frame time\n"
           "  heisthold run --headless [--level N] [--bot] [--script FILE] [--seconds S] [--seed K]\n"
           "                [--record FILE] [--hash] [--any-data] [--dump FILE]\n"
           "                                               the game loop without a window; prints the log "
           "and\n"
           "                                               'result: win|lose|timeout after S s'\n"
           "                                               exit 0 win, 1 lose, 2 timeout, 3 bad data\n"
           "                                               --script on a recording replays it exactly (on\n"
           "                                               its level and seed, in a data folder of its "
           "own);\n"
           "                                               one made on other data is refused (exit 3) "
           "unless\n"
           "                                               --any-data; --hash prints the world's digest;\n"
           "                                               --dump writes the end state as JSON\n"
           "  heisthold shot [--level N] --out FILE.png [--seconds S] [--window WxH]\n"
           "                 [--script FILE] [--bot] [--seed K]\n"
           "                                               plays S seconds (default 2) offscreen, driven by\n"
           "                                               the script or the bot, and writes the last frame\n"
           "                                               as a PNG (WxH pixels, default 540x960)\n"
           "  heisthold check-assets [DIR]                  validate every data file; non-zero exit on "
           "problems\n"
           "\n"
           "common options:\n"
           "  --assets DIR     data files (default: the shipped assets/)\n"
           "  --data-dir DIR   where prefs.json and Level.fun live\n"
           "                   (default: $XDG_DATA_HOME/heisthold, else ~/.local/share/heisthold)\n"
           "  --level N        play level N in this run; the saved progress is not changed\n"
           "  --record FILE    play, run: write the touches and keys as a touch script that replays\n"
           "                   the game exactly\n"
           "  --help           this text\n";
}

hh::Result<Options> ParseOptions(int argc, char** argv) {
    Options o;
    if (argc < 2)
        return hh::Error{"missing command"};
    o.verb = argv[1];
    // Asking for help as the command ignores whatever follows, so later arguments cannot turn it
    // into an error.
    if (o.verb == "--help" || o.verb == "-h" || o.verb == "help") {
        o.verb = "help";
        return o;
    }
    if (o.verb != "play" && o.verb != "run" && o.verb != "check-assets" && o.verb != "shot")
        return hh::Error{"unknown command \"" + o.verb + "\""};
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // Fetching a value moves i onto it, and the loop's own step then passes it: for "run
        // --seed 7", i goes from 2 to 3 here and the loop carries on at 4. The value is taken as
        // it stands, even when it begins with a dash. Call this once per option, as a second call
        // would swallow the next argument.
        auto value = [&](const char* what) -> hh::Result<std::string> {
            if (i + 1 >= argc)
                return hh::Error{a + " needs " + what};
            return std::string(argv[++i]);
        };
        auto number = [&](const char* what, double lo, double hi) -> hh::Result<double> {
            auto v = value(what);
            if (!v)
                return hh::Error{v.error()};
            char* end = nullptr;
            double d = std::strtod(v->c_str(), &end);
            // Plain decimals only: strtod would also take "0x10", "1e3", "inf" and leading spaces.
            bool plain = !v->empty() && v->find_first_not_of("0123456789.") == std::string::npos;
            // The end test catches text that has only allowed characters but is no number: "1.2.3"
            // stops at the second dot, and "." converts nothing. The finite test catches a run of
            // digits too long for a double. A minus sign has already failed the character test.
            if (!plain || *end != '\0' || !std::isfinite(d) || d < lo || d > hi)
                return hh::Error{a + ": \"" + *v + "\" is not " + what};
            return d;
        };
        // A whole number written in decimal digits, within [lo, hi].
        auto whole = [&](const char* what, uint64_t lo, uint64_t hi) -> hh::Result<uint64_t> {
            auto v = value(what);
            if (!v)
                return hh::Error{v.error()};
            // Twenty digits are enough for the largest 64-bit value, 18446744073709551615.
            // Checking the characters first matters because strtoull would also accept spaces and
            // a sign.
            bool digits =
                !v->empty() && v->size() <= 20 && v->find_first_not_of("0123456789") == std::string::npos;
            // strtoull sets errno on overflow but does not reset it on success, so an old ERANGE
            // would reject a good number. Overflow is still possible within the length limit, as
            // with twenty nines.
            errno = 0;
            unsigned long long n = digits ? std::strtoull(v->c_str(), nullptr, 10) : 0;
            if (!digits || errno == ERANGE || n < lo || n > hi)
                return hh::Error{a + ": \"" + *v + "\" is not " + what};
            return static_cast<uint64_t>(n);
        };
        // Help wins over everything after it and skips the checks below the loop, so "run --help"
        // works without --headless; a bad option before it is still reported.
        if (a == "--help" || a == "-h") {
            o.verb = "help";
            return o;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--level") {
            auto n = whole("a level number from 1", 1, 1000000);
            if (!n)
                return hh::Error{n.error()};
            // The upper limit given to whole() keeps the number within an int.
            o.level = static_cast<int>(*n);
        } else if (a == "--seconds") {
            auto n = number("a number of seconds", 0, 1e7);
            if (!n)
                return hh::Error{n.error()};
            o.seconds = *n;
            // Records that the length was asked for, which lets a headless run cut a recording
            // short instead of playing it to its last frame.
            o.secondsGiven = true;
        } else if (a == "--frames") {
            auto n = whole("a number of frames from 1", 1, 1000000000);
            if (!n)
                return hh::Error{n.error()};
            o.frames = static_cast<long>(*n);
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--hash") {
            o.hash = true;
        } else if (a == "--any-data") {
            o.anyData = true;
        } else if (a == "--record") {
            auto v = value("a path");
            if (!v)
                return hh::Error{v.error()};
            o.record = *v;
        } else if (a == "--seed") {
            auto n = whole("a seed", 0, UINT64_MAX);
            if (!n)
                return hh::Error{n.error()};
            o.seed = *n;
            // A flag is needed because 0 is a valid seed, so the value alone cannot show that one
            // was given.
            o.seedGiven = true;
        } else if (a == "--script" || a == "--assets" || a == "--data-dir" || a == "--out" || a == "--dump") {
            // The path options share this branch: the chain of conditions picks the field itself,
            // and the value is assigned to it. Its last arm is --data-dir, so an option added to
            // the test above without an arm of its own would overwrite the data folder.
            auto v = value("a path");
            if (!v)
                return hh::Error{v.error()};
            (a == "--script"   ? o.script
             : a == "--assets" ? o.assets
             : a == "--out"    ? o.out
             : a == "--dump"   ? o.dump
                               : o.dataDir) = *v;
        } else if (a == "--window") {
            auto v = value("a size WxH");
            if (!v)
                return hh::Error{v.error()};
            int w = 0, h = 0;
            char x = 0;
            int used = 0;
            // Rules out the signs and spaces that %d would accept.
            bool digitsOnly = v->find_first_not_of("0123456789x") == std::string::npos;
            // For "540x960" the scan reads 540, x and 960, and %n stores 7, the full length; %n is
            // not counted in the result, hence 3. "540x960x2" also scans as 3 but stops at 7 of 9
            // characters. The width of 5 keeps digits from overflowing an int: "123456x64" leaves
            // a 6 where the x should be and is refused.
            if (!digitsOnly || std::sscanf(v->c_str(), "%5d%c%5d%n", &w, &x, &h, &used) != 3 || x != 'x' ||
                static_cast<size_t>(used) != v->size() || w < 64 || h < 64 || w > 8192 || h > 8192)
                return hh::Error{"--window: \"" + *v + "\" is not a size such as 540x960"};
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (!a.empty() && a[0] == '-') {
            return hh::Error{"unknown option " + a};
        } else {
            // Collected for any command here; the checks after the loop decide whether the command
            // takes one. An empty argument also lands here.
            o.positional.push_back(a);
        }
    }
    if (o.verb == "run" && !o.headless)
        return hh::Error{"run needs --headless (use 'play' for the window)"};
    if (!o.record.empty() && o.verb != "play" && o.verb != "run")
        return hh::Error{"--record is for play and run"};
    if (!o.script.empty()) {
        // The calls taking an error code report failure through it instead of throwing. When the
        // path cannot be examined, exists gives false and the matter is left to the loader.
        std::error_code ec;
        // A folder or a device would read as an empty script; a missing file is reported when loaded.
        if (std::filesystem::exists(o.script, ec) && !std::filesystem::is_regular_file(o.script, ec))
            return hh::Error{"--script: \"" + o.script + "\" is not a file"};
    }
    if (o.verb == "shot" && o.out.empty())
        return hh::Error{"shot needs --out FILE.png"};
    if (!o.dump.empty() && o.verb != "run")
        return hh::Error{"--dump is for run --headless"};
    if (o.verb != "check-assets" && !o.positional.empty())
        return hh::Error{"unexpected argument \"" + o.positional[0] + "\""};
    // Reached with at most one folder in the good case; with none, CheckAssets falls back to
    // --assets or the default.
    if (o.verb == "check-assets" && o.positional.size() > 1)
        return hh::Error{"check-assets takes one folder"};
    return o;
}

} // namespace app
