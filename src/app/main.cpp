/*
 * Turns the command line into one call of a front end, whose return value becomes the exit code;
 * options that do not parse end with kExitUsage before anything runs.
 */
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/RunChecks.h"
#include "app/WindowFrontEnd.h"

#include <cstdio>

int main(int argc, char** argv) {
    hh::Result<app::Options> parsed = app::ParseOptions(argc, argv);
    if (!parsed) {
        app::PrintUsageError(parsed.error());
        return app::kExitUsage;
    }
    app::Options& options = *parsed;
    if (options.verb == "help") {
        std::printf("%s", app::HelpText());
        return 0;
    }
    if (options.verb == "check-assets")
        return app::CheckAssets(options);
    if (options.verb == "play")
        return app::RunWindow(options);
    if (options.verb == "shot")
        return app::RunShot(options);
    // Every verb not matched above lands here, "run" included.
    return app::RunHeadless(options);
}
