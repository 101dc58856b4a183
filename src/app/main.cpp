/*
 * Parses the command line and hands the options to the function for the chosen verb, whose return
 * value becomes the exit code.
 */
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/WindowFrontEnd.h"

#include <cstdio>

int main(int argc, char** argv) {
    hh::Result<app::Options> parsed = app::ParseOptions(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "heisthold: %s\n\n%s", parsed.error().c_str(), app::HelpText());
        return 64;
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
    // A verb that matched none of the tests above, run included, ends up here.
    return app::RunHeadless(options);
}
