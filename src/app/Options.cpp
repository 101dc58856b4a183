/*
 * Turns the command line into an Options value and builds the help text, both from two tables: one
 * row for each option, one for each command. ParseOptions takes the command first, then walks the
 * remaining arguments, finds each option's row and lets the row set a flag, store a path or run
 * its own reader. A ValueReader shares the loop's index, so reading a value also moves the loop
 * past it. Rules that tie options to commands are checked after the walk, once the whole line is
 * known.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace app {

namespace {

// The value after an option, read whole or refused: the option's name begins every message.
class ValueReader {
public:
    // Keeps references to the caller's option name and index, so a reader must not outlive the
    // loop pass that made it.
    ValueReader(const std::string& option, int& at, int argc, char** argv)
        : m_option(option), m_at(at), m_argc(argc), m_argv(argv) {}

    // Moves the shared index only when there is a value to take. The next argument is taken
    // whatever it looks like: after --script, "--bot" is read as the path.
    hh::Result<std::string> Text(const char* what) {
        if (m_at + 1 >= m_argc)
            return hh::Error{m_option + " needs " + what};
        return std::string(m_argv[++m_at]);
    }

    // A plain decimal within [lo, hi].
    hh::Result<double> Number(const char* what, double lo, double hi) {
        auto v = Text(what);
        if (!v)
            return hh::Error{v.error()};
        char* end = nullptr;
        double d = std::strtod(v->c_str(), &end);
        // Plain decimals only: strtod would also take "0x10", "1e3", "inf" and leading spaces.
        bool plain = !v->empty() && v->find_first_not_of("0123456789.") == std::string::npos;
        // The character test lets "1.2.3" through, and the end pointer catches it: strtod stops at
        // the second dot. A lone "." fails the same way, as nothing is converted. The finite test
        // covers a digit string too long for a double.
        if (!plain || *end != '\0' || !std::isfinite(d) || d < lo || d > hi)
            return Refused(*v, what);
        return d;
    }

    // A whole number written in decimal digits, within [lo, hi].
    hh::Result<uint64_t> Whole(const char* what, uint64_t lo, uint64_t hi) {
        auto v = Text(what);
        if (!v)
            return hh::Error{v.error()};
        // Digits are checked before converting because strtoull takes signs and would turn "-1"
        // into a huge value. Twenty characters is the length of the largest 64-bit number,
        // 18446744073709551615.
        bool digits =
            !v->empty() && v->size() <= 20 && v->find_first_not_of("0123456789") == std::string::npos;
        // strtoull sets errno on overflow but does not clear it on success, so a value left by an
        // earlier call would refuse a good number. A twenty-digit value above the 64-bit maximum
        // is caught this way.
        errno = 0;
        unsigned long long n = digits ? std::strtoull(v->c_str(), nullptr, 10) : 0;
        if (!digits || errno == ERANGE || n < lo || n > hi)
            return Refused(*v, what);
        return static_cast<uint64_t>(n);
    }

    hh::Error Refused(const std::string& value, const char* what) const {
        return hh::Error{m_option + ": \"" + value + "\" is not " + what};
    }

private:
    const std::string& m_option;
    int& m_at;
    int m_argc;
    char** m_argv;
};

// One option: how it is read, and how the help shows it. It sets a flag, reads a path, or reads
// its value its own way.
struct OptionRow {
    const char* name = nullptr;
    // A second spelling that ParseOptions accepts; the help prints only the name.
    const char* alias = nullptr;
    const char* value = nullptr; // how the help writes its value ("N", "FILE"); null for a flag
    // Shapes the help alone: ParseOptions does not consult it, so a limit on where an option may
    // be used needs its own check at the end of that function.
    const char* commands = "";   // whose usage lines show it, separated by spaces
    const char* help = nullptr;  // its entry under "common options" (lines joined by '\n'), or null
    // A row sets one of flag, path and read. ParseOptions tries them in that order and calls read
    // without a null test, so a row with none of them would crash when used.
    bool Options::*flag = nullptr;
    std::string Options::*path = nullptr;
    bool output = false; // the path names a file the program writes: an empty one is refused
    hh::Status (*read)(ValueReader&, Options&) = nullptr;
};

// The order of the rows is the order of the options in the help. Designated initializers must
// follow the order of the fields in OptionRow.
const OptionRow kOptions[] = {
    {.name = "--assets",
     .value = "DIR",
     .help = "data files (default: the shipped assets/)",
     .path = &Options::assets},
    {.name = "--data-dir",
     .value = "DIR",
     .help = "where prefs.json and Level.fun live\n(default: $XDG_DATA_HOME/heisthold, else "
             "~/.local/share/heisthold)",
     .path = &Options::dataDir},
    {.name = "--headless", .flag = &Options::headless},
    {.name = "--level",
     .value = "N",
     .commands = "play run shot",
     .help = "play level N in this run; the saved progress is not changed",
     .read = [](ValueReader& in, Options& o) -> hh::Status {
         // The upper bound keeps the cast to int in range. Whether the level exists can't be known
         // yet; CheckLevelOption asks that once the start scene is loaded.
         auto n = in.Whole("a level number from 1", 1, 1000000);
         if (!n)
             return hh::Error{n.error()};
         o.level = static_cast<int>(*n);
         return {};
     }},
    {.name = "--bot", .commands = "run shot", .flag = &Options::bot},
    {.name = "--script", .value = "FILE", .commands = "run shot", .path = &Options::script},
    {.name = "--seconds",
     .value = "S",
     .commands = "run shot",
     .read = [](ValueReader& in, Options& o) -> hh::Status {
         auto n = in.Number("a number of seconds", 0, 1e7);
         if (!n)
             return hh::Error{n.error()};
         o.seconds = *n;
         // Kept apart from the value because giving the default of 60 still counts: a whole
         // recording then stops by time, not at its recorded last frame.
         o.secondsGiven = true;
         return {};
     }},
    {.name = "--window",
     .value = "WxH",
     .commands = "play shot",
     .read = [](ValueReader& in, Options& o) -> hh::Status {
         auto v = in.Text("a size WxH");
         if (!v)
             return hh::Error{v.error()};
         int w = 0, h = 0;
         char x = 0;
         int used = 0;
         bool digitsOnly = v->find_first_not_of("0123456789x") == std::string::npos;
         // "540x960" gives 540, 'x', 960 and 7 characters used, the whole text. "540x960x" also
         // converts three fields but uses 7 of 8 characters, so it is refused. The %n is not
         // counted in sscanf's result, and the width of 5 keeps each number well inside an int.
         if (!digitsOnly || std::sscanf(v->c_str(), "%5d%c%5d%n", &w, &x, &h, &used) != 3 || x != 'x' ||
             static_cast<size_t>(used) != v->size() || w < 64 || h < 64 || w > 8192 || h > 8192)
             return in.Refused(*v, "a size such as 540x960");
         o.windowWidth = w;
         o.windowHeight = h;
         return {};
     }},
    {.name = "--frames",
     .value = "N",
     .commands = "play",
     .read = [](ValueReader& in, Options& o) -> hh::Status {
         auto n = in.Whole("a number of frames from 1", 1, 1000000000);
         if (!n)
             return hh::Error{n.error()};
         o.frames = static_cast<long>(*n);
         return {};
     }},
    {.name = "--report", .commands = "play", .flag = &Options::report},
    {.name = "--seed",
     .value = "K",
     .commands = "run shot",
     .read = [](ValueReader& in, Options& o) -> hh::Status {
         auto n = in.Whole("a seed", 0, UINT64_MAX);
         if (!n)
             return hh::Error{n.error()};
         o.seed = *n;
         // Lets a replay tell a seed that was asked for from the default of 1.
         o.seedGiven = true;
         return {};
     }},
    {.name = "--record",
     .value = "FILE",
     .commands = "play run",
     .help = "play, run: write the touches and keys as a touch script that replays\nthe game exactly",
     .path = &Options::record,
     .output = true},
    {.name = "--hash", .commands = "run", .flag = &Options::hash},
    {.name = "--any-data", .commands = "run", .flag = &Options::anyData},
    {.name = "--dump", .value = "FILE", .commands = "run", .path = &Options::dump, .output = true},
    // shot's usage line leads with it
    {.name = "--out", .value = "FILE.png", .path = &Options::out, .output = true},
    {.name = "--help",
     .alias = "-h",
     .help = "this text",
     .read = [](ValueReader&, Options& o) -> hh::Status {
         o.verb = "help";
         return {};
     }},
};

// One command: what its usage line starts with and what it does (lines joined by '\n').
struct CommandRow {
    const char* name;
    const char* lead; // the arguments before its options, or ""
    const char* about;
};

const CommandRow kCommands[] = {
    {"play", "",
     "the game in a window (with no display: the bot\nplays the profile's level headless); --frames N\n"
     "stops after N frames, --report prints the median\nframe time"},
    {"run", "--headless",
     "the game loop without a window; prints the log and\n'result: win|lose|timeout after S s'\n"
     "exit 0 win, 1 lose, 2 timeout, 3 bad data, an\noutput not written or a replay that diverged\n"
     "--script on a recording replays it exactly (on\n"
     "its level and seed, in a data folder of its own);\none made on other data is refused (exit 3) unless\n"
     "--any-data; --hash prints the world's digest;\n--dump writes the end state as JSON"},
    {"shot", "--out FILE.png",
     "plays S seconds (default 2) offscreen, driven by\nthe script or the bot, and writes the last frame\n"
     "as a PNG (WxH pixels, default 540x960)"},
    {"check-assets", "[DIR]", "validate every data file; non-zero exit on problems"},
};

// Whether `word` stands in the space-separated list as a whole word: "run" is found in "play run
// shot" but would not be in "running". `word` must not be empty, or the search would not advance.
bool Lists(const char* words, const char* word) {
    const size_t n = std::strlen(word);
    for (const char* p = words; (p = std::strstr(p, word)) != nullptr; p += n)
        if ((p == words || p[-1] == ' ') && (p[n] == '\0' || p[n] == ' '))
            return true;
    return false;
}

// `text`'s lines, each after `indent` spaces but the first, which follows what `out` holds.
void AppendLines(std::string& out, const char* text, size_t indent) {
    for (const char* p = text; *p; ++p) {
        out += *p;
        if (*p == '\n')
            out.append(indent, ' ');
    }
    // Ends the last line too, so the table texts carry no newline at their end.
    out += '\n';
}

std::string MakeHelp() {
    constexpr size_t kAboutColumn = 47; // where a command's description starts
    constexpr size_t kWidth = 96;       // usage lines wrap before this
    std::string help =
        "heisthold - a stealth game about furnishing your house with your neighbours' furniture\n"
        "\nusage:\n";
    for (const CommandRow& c : kCommands) {
        std::string head = std::string("  heisthold ") + c.name;
        // Wrapped options line up with the first argument after the command name. "  heisthold
        // run" is 15 characters, so its continuation lines start at column 16; the line is filled
        // with one space fewer because each option adds its own.
        const size_t wrapIndent = head.size() + 1;
        std::string line = head;
        bool wrapped = false;
        if (*c.lead)
            line += std::string(" ") + c.lead;
        for (const OptionRow& o : kOptions) {
            if (!Lists(o.commands, c.name))
                continue;
            std::string part = std::string("[") + o.name + (o.value ? std::string(" ") + o.value : "") + "]";
            // For run, the line holds 87 characters after --seed; a space and "[--record FILE]"
            // would make 103, so --record opens a new line.
            if (line.size() + 1 + part.size() > kWidth) {
                help += line + '\n';
                line = std::string(wrapIndent - 1, ' ');
                wrapped = true;
            }
            line += ' ' + part;
        }
        // A short usage line takes the first line of the description beside it.
        if (!wrapped && line.size() + 2 <= kAboutColumn) {
            line.resize(kAboutColumn, ' ');
        } else {
            help += line + '\n';
            line.assign(kAboutColumn, ' ');
        }
        help += line;
        AppendLines(help, c.about, kAboutColumn);
    }
    help += "\ncommon options:\n";
    constexpr size_t kHelpColumn = 19;
    for (const OptionRow& o : kOptions) {
        if (!o.help)
            continue;
        std::string line = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // Pads to the help column, yet leaves at least one space after a name that reaches it.
        line.resize(std::max(line.size() + 1, kHelpColumn), ' ');
        help += line;
        AppendLines(help, o.help, kHelpColumn);
    }
    return help;
}

} // namespace

// The text is built on the first call and kept until the program ends, so callers may hold the
// pointer and must not free it.
const char* HelpText() {
    static const std::string text = MakeHelp();
    return text.c_str();
}

hh::Result<Options> ParseOptions(int argc, char** argv) {
    Options o;
    if (argc < 2)
        return hh::Error{"missing command"};
    o.verb = argv[1];
    if (o.verb == "--help" || o.verb == "-h" || o.verb == "help") {
        o.verb = "help";
        return o;
    }
    bool known = false;
    for (const CommandRow& c : kCommands)
        known = known || o.verb == c.name;
    if (!known)
        return hh::Error{"unknown command \"" + o.verb + "\""};
    // Arguments are handled left to right and a repeated option overwrites the earlier value:
    // "--seed 1 --seed 2" leaves 2.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        const OptionRow* row = nullptr;
        for (const OptionRow& r : kOptions)
            if (a == r.name || (r.alias && a == r.alias))
                row = &r;
        if (row) {
            ValueReader in(a, i, argc, argv);
            if (row->flag) {
                o.*row->flag = true;
            } else if (row->path) {
                auto v = in.Text("a path");
                if (!v)
                    return hh::Error{v.error()};
                if (row->output && v->empty())
                    return hh::Error{a + " needs a file name, not an empty one"};
                o.*row->path = *v;
            } else if (hh::Status read = row->read(in, o); !read) {
                return hh::Error{read.error()};
            }
            // Returns before the checks below, so "shot --help" works without --out. An error
            // earlier on the line still wins: "play --nope --help" reports the unknown option.
            if (o.verb == "help")
                return o; // whatever else the line holds
        } else if (!a.empty() && a[0] == '-') {
            // A lone "-" ends here too, while an empty argument is kept as a positional one.
            return hh::Error{"unknown option " + a};
        } else {
            o.positional.push_back(a);
        }
    }
    if (o.verb == "run" && !o.headless)
        return hh::Error{"run needs --headless (use 'play' for the window)"};
    if (!o.record.empty() && o.verb != "play" && o.verb != "run")
        return hh::Error{"--record is for play and run"};
    if (!o.script.empty()) {
        // The error_code overloads report failure without throwing. If the path can't be examined,
        // exists returns false and the problem is left to the loading of the script.
        std::error_code ec;
        // A folder or a device would read as an empty script; a missing file is reported when loaded.
        if (std::filesystem::exists(o.script, ec) && !std::filesystem::is_regular_file(o.script, ec))
            return hh::Error{"--script: \"" + o.script + "\" is not a file"};
    }
    if (o.verb == "shot" && o.out.empty())
        return hh::Error{"shot needs --out FILE.png"};
    if (!o.dump.empty() && o.verb != "run")
        return hh::Error{"--dump is for run --headless"};
    // Tested only now because positional arguments are collected for every command; check-assets
    // alone takes one, its folder.
    if (o.verb != "check-assets" && !o.positional.empty())
        return hh::Error{"unexpected argument \"" + o.positional[0] + "\""};
    if (o.verb == "check-assets" && o.positional.size() > 1)
        return hh::Error{"check-assets takes one folder"};
    return o;
}

} // namespace app
