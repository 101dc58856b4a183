#include "app/HeadlessRunner.h"
#include "app/Options.h"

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
    if (options.verb == "play") {
        // The window front end is not built yet: play the headless game instead.
        std::printf("no window front end in this build; running the headless game\n");
        options.headless = true;
    }
    return app::RunHeadless(options);
}
