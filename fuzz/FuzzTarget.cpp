#include "fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameTypes.h"

namespace fuzz {

void EnsureGameWorld() {
    static eng::Engine* engine = [] {
        const char* assets = std::getenv("BT_ASSETS");
        eng::Resources::SetRoot(assets && *assets ? assets : BT_ASSETS_DIR);
        RegisterGameTypes();
        return new eng::Engine();
    }();
    (void)engine;
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
    std::abort();
}

namespace {

// The targets log a lot about what they are fed; the fuzzer's own output is what counts.
const bool kQuiet = [] {
    eng::Log::SetStderr(false);
    return true;
}();

} // namespace

} // namespace fuzz
