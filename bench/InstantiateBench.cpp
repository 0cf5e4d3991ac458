/*
 * Measures how long it takes to turn a prefab into live objects. One JSON tree is built and
 * wrapped in a prefab before the clock starts, and each pass then creates a full copy of it in the
 * same engine and destroys it again.
 */
#include <benchmark/benchmark.h>

#include "engine/assets/Instantiate.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// A level-sized tree: 200 objects in groups of ten, each with a position and an
// enabled Behaviour, the shape a level prefab has.
nlohmann::json LevelShapedTree() {
    nlohmann::json root = {{"name", "Level"}, {"children", nlohmann::json::array()}};
    for (int g = 0; g < 19; ++g) {
        nlohmann::json group = {{"name", "Group" + std::to_string(g)}, {"position", {g * 0.1, 0}}, {"children", nlohmann::json::array()}};
        for (int i = 0; i < 9; ++i)
            group["children"].push_back({{"name", "Item" + std::to_string(i)},
                                         {"position", {i * 0.2, g * 0.3}},
                                         {"components", {{{"type", "Behaviour"}, {"enabled", true}}}}});
        root["children"].push_back(group);
    }
    for (int i = 0; i < 9; ++i) root["children"].push_back({{"name", "Loose" + std::to_string(i)}});
    return root;  // 1 + 19 * 10 + 9 = 200 objects
}

// Types are registered before the prefab is used, because the tree names its component by the
// string "Behaviour".
void BM_InstantiatePrefab200(benchmark::State& state) {
    eng::Log::SetStderr(false);
    eng::RegisterCoreTypes();
    eng::Engine engine;
    eng::Prefab prefab(LevelShapedTree());
    for (auto _ : state) {
        eng::GameObject* go = eng::Instantiate(prefab);
        benchmark::DoNotOptimize(go);
        // Destroying the copy is left out of the timing, yet must happen every pass, or the world
        // would grow by 200 objects each time.
        state.PauseTiming();
        engine.DestroyImmediate(go);
        state.ResumeTiming();
    }
    // Must match the tree's object count, so that the reported rate is objects per second.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_InstantiatePrefab200)->Unit(benchmark::kMicrosecond);

} // namespace
