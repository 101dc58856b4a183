/*
 * Checks around a headless run: output paths before the game starts, the level number once the
 * levels are loaded, and a replay's ending against its recording. The first two return a status
 * that names the option at fault. The replay check renders the new result in the recorder's
 * wording and compares the texts.
 */
#include "app/RunChecks.h"

#include "flow/LevelLoader.h"
#include "platform/input/TouchScript.h"
#include "platform/store/OutputFile.h"

#include <cstdio>
#include <utility>

namespace app {
namespace {

// "win after 19.45 s" as the recorder and the headless result line write it.
std::string ResultText(hh::RunOutcome outcome, double elapsed) {
    // Empty stands for a run that reached no outcome, matching a recording without a result line.
    if (outcome == hh::RunOutcome::None)
        return "";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s after %.2f s", outcome == hh::RunOutcome::Win ? "win" : "lose",
                  elapsed);
    return buffer;
}

// "win after 19.45 s" gives "win"; an empty result gives "timeout".
std::string Word(const std::string& result) {
    return result.empty() ? "timeout" : result.substr(0, result.find(' '));
}

} // namespace

void PrintUsageError(const std::string& why) {
    std::fprintf(stderr, "heisthold: %s\n\n%s", why.c_str(), HelpText());
}

hh::Status CheckOutputPaths(const Options& options) {
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--dump", &options.dump}, {"--record", &options.record}, {"--out", &options.out}};
    // An empty path means the option was not given. The first bad target ends the check.
    for (const auto& [name, path] : outputs)
        if (!path->empty())
            if (hh::Result<std::string> target = hh::OutputFile::CheckTarget(*path); !target)
                return hh::Error{std::string(name) + ": " + target.error()};
    return hh::Status::Ok();
}

hh::Status CheckLevelOption(const Options& options) {
    if (!options.level || !LevelLoader::Instance)
        return hh::Status::Ok();
    const size_t count = LevelLoader::Instance->levels.size();
    // Levels count from 1, so with 10 levels 10 passes and 11 is refused. The parser has already
    // ruled out zero.
    if (static_cast<size_t>(*options.level) <= count)
        return hh::Status::Ok();
    return hh::Error{"--level: there is no level " + std::to_string(*options.level) + "; the last is " +
                     std::to_string(count)};
}

std::optional<std::string> ReplayDivergence(const hh::TouchScript& script, hh::RunOutcome outcome,
                                            double elapsed) {
    std::string recorded = script.recordedResult(); // "result: win after 19.45 s"
    const std::string tag = "result: ";
    if (recorded.rfind(tag, 0) == 0)
        recorded = recorded.substr(tag.size());
    const std::string replayed = ResultText(outcome, elapsed);
    // Comparing text means times agree when they round alike: 19.449 and 19.451 both read 19.45.
    if (recorded == replayed)
        return std::nullopt;
    const bool sameWord = Word(recorded) == Word(replayed);
    return "replay diverged: recorded " + (sameWord ? recorded : Word(recorded)) + ", replayed " +
           (sameWord ? replayed : Word(replayed));
}

} // namespace app
