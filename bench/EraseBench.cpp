#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/erase/AlphaMask.h"
#include "engine/erase/DestructibleSprite.h"
#include "engine/erase/EraseTypes.h"
#include "engine/erase/MaskBoxes.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace eng;

constexpr int Side = 512;

std::shared_ptr<Sprite> OpaquePicture() {
    std::vector<uint8_t> px(static_cast<size_t>(Side) * Side * 4, 255);
    return std::make_shared<Sprite>(Side, Side, std::move(px), 100.0f);
}

// A 5.12 x 5.12 unit cover at the origin, with its mask collider.
DestructibleSprite* MakeCover() {
    GameObject* go = GameObject::Create("Cover");
    go->AddComponent<SpriteRenderer>()->SetSprite(OpaquePicture());
    go->AddComponent<PolygonCollider2D>();
    return go->AddComponent<DestructibleSprite>();
}

void Setup() {
    Log::SetStderr(false);
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterEraseTypes();
}

// One segment of a drag as the tool stamps it: a 0.5 unit (50 pixel) brush with a soft
// edge over 0.3 units of path, into an untouched part of the cover; includes copying the
// touched rows into the shown picture. The cover is made whole again every 64 stamps,
// outside the timing.
void BM_StampSegment(benchmark::State& state) {
    Setup();
    Engine engine;
    DestructibleSprite* cover = MakeCover();
    Brush brush;
    brush.size = 0.5f;
    brush.hardness = 0.7f;
    Random::InitState(3);
    int n = 0;
    for (auto _ : state) {
        Vector2 a{Random::Range(-2.2f, 1.9f), Random::Range(-2.2f, 2.2f)};
        cover->StampSegment(a, a + Vector2{0.3f, 0}, brush);
        if (++n % 64 == 0) {
            state.PauseTiming();
            cover->Restore();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StampSegment)->Unit(benchmark::kMicrosecond);

// Counting the solid pixels of a 512 x 512 mask when the cache was dropped.
void BM_SolidCountUncached(benchmark::State& state) {
    AlphaMask mask;
    Sprite picture(Side, Side, std::vector<uint8_t>(static_cast<size_t>(Side) * Side * 4, 200));
    mask.Assign(picture);
    for (auto _ : state) {
        mask.MarkChanged();
        benchmark::DoNotOptimize(mask.SolidCount());
    }
    state.SetBytesProcessed(state.iterations() * Side * Side);
}
BENCHMARK(BM_SolidCountUncached)->Unit(benchmark::kMicrosecond);

// The yardstick: a plain scan of the same 256 KiB for a byte that is not there (the C
// library's memchr reads as fast as memory and the vector units allow).
void BM_ByteScan(benchmark::State& state) {
    std::vector<uint8_t> bytes(static_cast<size_t>(Side) * Side, 200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes.data());
        benchmark::DoNotOptimize(std::memchr(bytes.data(), 7, bytes.size()));
    }
    state.SetBytesProcessed(state.iterations() * Side * Side);
}
BENCHMARK(BM_ByteScan)->Unit(benchmark::kMicrosecond);

// A cover after 200 stamps of a 0.3 unit brush and a 0.2 unit target under it.
struct RubbedCover {
    Engine engine;
    DestructibleSprite* cover;
    BoxCollider2D* target;
    RubbedCover() {
        cover = MakeCover();
        Random::InitState(11);
        Brush brush;
        brush.size = 0.3f;
        for (int i = 0; i < 200; ++i) {
            Vector2 a{Random::Range(-2.4f, 2.4f), Random::Range(-2.4f, 2.4f)};
            cover->StampSegment(a, a + Vector2{Random::Range(-0.3f, 0.3f), Random::Range(-0.3f, 0.3f)}, brush);
        }
        GameObject* go = GameObject::Create("Target");
        go->transform()->SetPosition({0.7f, -0.4f, 0});
        target = go->AddComponent<BoxCollider2D>();
        target->SetSize({0.2f, 0.2f});
    }
    int Overlaps() const {
        Collider2D* results[8];
        return target->OverlapCollider({}, results, 8);
    }
};

// The uncovered-target test of the erase levels on a release: the overlap query of the
// target against everything, the mask collider already rebuilt.
void BM_UncoveredTest(benchmark::State& state) {
    Setup();
    RubbedCover world;
    world.Overlaps();
    int rebuilds = world.cover->colliderRebuilds();
    for (auto _ : state) benchmark::DoNotOptimize(world.Overlaps());
    if (world.cover->colliderRebuilds() != rebuilds) state.SkipWithError("the query rebuilt the collider");
    state.counters["pieces"] = static_cast<double>(world.cover->GetComponent<PolygonCollider2D>()->pathCount());
}
BENCHMARK(BM_UncoveredTest)->Unit(benchmark::kMicrosecond);

// The first query after a change: rebuilding the mask collider's rectangles, their Box2D
// fixtures, and the query itself. A frame runs between two rebuilds, outside the timing,
// as in play. With range 1 a moving body is in the world; with 0 there is none, as in most
// erase levels, and the cost must stay the same however many rebuilds came before.
void BM_MaskColliderRebuild(benchmark::State& state) {
    Setup();
    RubbedCover world;
    if (state.range(0)) {
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({20, 20, 0});
        ball->AddComponent<BoxCollider2D>();
        ball->AddComponent<Rigidbody2D>();
    }
    auto* collider = world.cover->GetComponent<PolygonCollider2D>();
    for (auto _ : state) {
        state.PauseTiming();
        world.engine.Frame(1 / 60.0f);
        collider->MarkDirty();
        state.ResumeTiming();
        benchmark::DoNotOptimize(world.Overlaps());
    }
    state.counters["pieces"] = static_cast<double>(collider->pathCount());
}
BENCHMARK(BM_MaskColliderRebuild)->Arg(1)->Arg(0)->Iterations(1500)->Unit(benchmark::kMicrosecond);

// The rectangles alone, from the 512 x 512 mask over 8-pixel cells.
void BM_MaskBoxes(benchmark::State& state) {
    Setup();
    RubbedCover world;
    const AlphaMask& mask = world.cover->mask();
    for (auto _ : state) benchmark::DoNotOptimize(MaskBoxes::Build(mask, 8));
    state.SetBytesProcessed(state.iterations() * Side * Side);
}
BENCHMARK(BM_MaskBoxes)->Unit(benchmark::kMicrosecond);

} // namespace
