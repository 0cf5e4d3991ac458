/*
 * Answers a malformed command line with exit code 2 and a help request with 0, both before any
 * game object exists; otherwise the exit code is whatever the game's run returns.
 */
#include <cstdio>

#include "app/GameApp.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "engine/assets/Resources.h"

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "brainteaser: %s\n%s", error.c_str(), Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    if (options.helpScript) {
        std::fputs(ScriptRunner::Help().c_str(), stdout);
        return 0;
    }
    eng::Resources::SetRoot(FindAssetsDir(argv[0]));
    // The options are moved from here, so nothing after this may read them.
    GameApp app(std::move(options));
    return app.Run();
}
