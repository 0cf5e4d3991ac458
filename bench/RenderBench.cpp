/*
 * Measures what drawing costs, from a whole mixed scene down to the width of a single string. The
 * frame benchmarks build their own engine, camera and objects, then time complete engine frames,
 * so updating is counted together with drawing. The last one calls the text measuring directly and
 * needs no engine.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"

namespace {

using namespace eng;

// Gives every sprite a little per-frame work, as game objects have.
class Spinner : public Behaviour {
public:
    float speed = 30;
    // Scaled by the frame time, so the turn per second stays the same whatever the frame length.
    void Update() override { transform()->SetLocalRotation(transform()->localRotation() + speed * Time::deltaTime()); }
};

void MakeCamera() {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->SetBackgroundColor({0.96f, 0.9f, 0.78f, 1});
}

// One frame (update and drawing to the 720 x 1280 software screen) of 500 sprites and
// 50 world texts spread over the view.
void BM_SceneFrame(benchmark::State& state) {
    Log::SetStderr(false);
    RegisterRenderTypes();
    Engine engine;
    // A fixed seed gives the same positions and colours on every run, which keeps results
    // comparable.
    Random::InitState(7);
    MakeCamera();
    const char* shapes[] = {"circle", "square", "rounded", "star", "heart"};
    for (int i = 0; i < 500; ++i) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition({Random::Range(-3.4f, 3.4f), Random::Range(-6.2f, 6.2f), 0});
        go->transform()->SetLocalScale({0.6f, 0.6f, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        // Shapes repeat every 5 sprites and sorting orders every 7, so all 35 pairings occur, and
        // neighbours in creation order differ in both.
        sr->SetSprite(Resources::Load<Sprite>(std::string("shape:") + shapes[i % 5]));
        sr->SetColor({Random::value(), Random::value(), Random::value(), 0.9f});
        sr->SetSortingOrder(i % 7);
        go->AddComponent<Spinner>();
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("Text");
        go->transform()->SetPosition({Random::Range(-3.0f, 1.0f), Random::Range(-6.0f, 6.0f), 0});
        auto* text = go->AddComponent<TextMesh>();
        text->SetText("Level " + std::to_string(i + 1) + " Привет 你好");
        text->SetFontSize(32);
        text->SetColor({0.1f, 0.1f, 0.3f, 1});
    }
    // One frame runs untimed, so that work done only the first time these objects are drawn does
    // not count.
    engine.Frame(1 / 60.0f);
    for (auto _ : state) engine.Frame(1 / 60.0f);
    // This is the figure of the last frame alone, not a sum over the iterations.
    state.counters["drawCalls"] = RenderSystem::Get().lastDrawCalls();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

// The cost of covering the whole screen once: one full-screen sprite, opaque or not.
void BM_FullScreenSprite(benchmark::State& state) {
    Log::SetStderr(false);
    RegisterRenderTypes();
    Engine engine;
    MakeCamera();
    // Argument 0 gives alpha 255 everywhere, argument 1 gives alpha 200, so each pixel has to be
    // mixed with what lies behind it.
    bool blended = state.range(0) != 0;
    std::vector<uint8_t> px(720 * 1280 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        // Red rises from left to right: i / 4 is the pixel index and % 720 its column, so column 0
        // gives 0, column 360 gives 127 and column 719 gives 254.
        px[i] = static_cast<uint8_t>(i / 4 % 720 * 255 / 720);
        px[i + 1] = 128;
        px[i + 2] = 64;
        px[i + 3] = blended ? 200 : 255;
    }
    auto* sr = GameObject::Create("Backdrop")->AddComponent<SpriteRenderer>();
    sr->SetSprite(std::make_shared<Sprite>(720, 1280, std::move(px)));
    engine.Frame(1 / 60.0f);
    for (auto _ : state) engine.Frame(1 / 60.0f);
}
BENCHMARK(BM_FullScreenSprite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A text that changes every frame (a countdown) is laid out and drawn into pixels anew.
void BM_ChangingText(benchmark::State& state) {
    Log::SetStderr(false);
    RegisterRenderTypes();
    Engine engine;
    MakeCamera();
    auto* text = GameObject::Create("Timer")->AddComponent<TextMesh>();
    text->SetFontSize(48);
    int n = 0;
    for (auto _ : state) {
        // The growing number makes each string new, so no earlier layout of the same text can be
        // reused.
        text->SetText("Time left: " + std::to_string(n++));
        engine.Frame(1 / 60.0f);
    }
}
BENCHMARK(BM_ChangingText)->Unit(benchmark::kMicrosecond);

// What word wrapping pays per measured word.
void BM_MeasureWidth(benchmark::State& state) {
    // Latin and Chinese letters together, so that measuring is not limited to one script.
    const std::string text = "Find the hidden rabbit 找到隐藏的兔子";
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::MeasureWidth(text, 40));
}
BENCHMARK(BM_MeasureWidth)->Unit(benchmark::kMicrosecond);

} // namespace
