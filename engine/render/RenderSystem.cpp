/*
 * Owns the graphics target and runs the render part of each frame. Get creates the system on first
 * use and ties its life to the engine's Render hook, which calls Frame: particles are stepped
 * first, then Draw shows the result. Draw paints the visible renderers through the main camera in
 * sorted order, then the overlay passes on top. Cameras, renderers and particle systems are held
 * as raw pointers, so they must be removed before they are destroyed.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlGraphics.h"

namespace eng {
namespace {

constexpr int DefaultWidth = 720;
constexpr int DefaultHeight = 1280;

// The only strong reference is the one captured by the engine's Render hook, so the system
// dies with the engine's hooks; this one just finds it.
std::weak_ptr<RenderSystem> g_current;

} // namespace

RenderSystem* RenderSystem::Find() {
    // Null when there is no engine or no system yet, so teardown code can call this without
    // creating either. The returned pointer does not keep the system alive.
    if (!Engine::Exists()) return nullptr;
    return g_current.lock().get();
}

RenderSystem& RenderSystem::Get() {
    if (RenderSystem* s = Find()) return *s;
    Engine& engine = Engine::Get();
    std::shared_ptr<RenderSystem> system(new RenderSystem());
    // This capture is what owns the system, and it lets the reference returned below outlive the
    // local pointer.
    engine.AddHook(FrameHook::Render, [system] { system->Frame(); });
    // Particles in flight, or a system that will emit, change the next frame.
    std::weak_ptr<RenderSystem> weak = system;
    // The weak pointer keeps the idle check from becoming a second owner. It answers 0 when a
    // frame is needed now and infinity when particles need none.
    engine.AddIdleCheck([weak] {
        auto s = weak.lock();
        if (s)
            for (ParticleSystem* p : s->m_particles)
                if (p->isEmitting() || p->particleCount() > 0) return 0.0;
        return std::numeric_limits<double>::infinity();
    });
    g_current = system;
    return *system;
}

RenderSystem::RenderSystem() : m_graphics(SdlGraphics::CreateHeadless(DefaultWidth, DefaultHeight)) {}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::UseWindow(SDL_Window* window) {
    auto g = SdlGraphics::CreateForWindow(window);
    // On failure the current target stays in use and keeps its last frame.
    if (!g) return false;
    m_graphics = std::move(g);
    // Nothing has been drawn to the new target, so ReadPixel and SaveScreenshot must draw first.
    m_hasFrame = false;
    return true;
}

void RenderSystem::UseHeadless(int width, int height) {
    m_graphics = SdlGraphics::CreateHeadless(width, height);
    m_hasFrame = false;
}

bool RenderSystem::headless() const { return m_graphics->headless(); }

Vector2 RenderSystem::ScreenSize() const { return m_graphics->ScreenSize(); }

Graphics& RenderSystem::graphics() { return *m_graphics; }

int RenderSystem::AddOverlayPass(std::function<void(Graphics&)> pass, int order) {
    int id = m_nextPass++;
    Pass p{id, order, std::move(pass)};
    // Inserts after passes of equal order, so those run in the order they were added: with orders
    // 0, 10, 10, a new pass of order 0 goes second.
    auto at = std::upper_bound(m_passes.begin(), m_passes.end(), order, [](int o, const Pass& q) { return o < q.order; });
    m_passes.insert(at, std::move(p));
    return id;
}

void RenderSystem::RemoveOverlayPass(int id) {
    std::erase_if(m_passes, [id](const Pass& p) { return p.id == id; });
}

void RenderSystem::Add(Camera* camera) {
    if (std::find(m_cameras.begin(), m_cameras.end(), camera) == m_cameras.end()) m_cameras.push_back(camera);
}

void RenderSystem::Remove(Camera* camera) { std::erase(m_cameras, camera); }

void RenderSystem::Add(Renderer* renderer) {
    // An index of 0 or more means already listed, which makes adding twice harmless and lets
    // Remove work without a search.
    if (renderer->m_systemIndex >= 0) return;
    renderer->m_systemIndex = static_cast<int>(m_renderers.size());
    m_renderers.push_back(renderer);
}

void RenderSystem::Remove(Renderer* renderer) {
    int i = renderer->m_systemIndex;
    if (i < 0 || i >= static_cast<int>(m_renderers.size()) || m_renderers[i] != renderer) return;
    // Order in this list means nothing (draw order is sorted), so the last one fills the gap.
    m_renderers[i] = m_renderers.back();
    // Removing A from A, B, C leaves C, B with C at index 0. If the renderer is itself the last,
    // this line writes its own index, so the reset to -1 has to come afterwards.
    m_renderers[i]->m_systemIndex = i;
    m_renderers.pop_back();
    renderer->m_systemIndex = -1;
}

void RenderSystem::Add(ParticleSystem* particles) {
    if (std::find(m_particles.begin(), m_particles.end(), particles) == m_particles.end()) m_particles.push_back(particles);
}

void RenderSystem::Remove(ParticleSystem* particles) { std::erase(m_particles, particles); }

std::vector<Renderer*> RenderSystem::VisibleRenderers() const {
    Camera* camera = Camera::main();
    if (!camera) return {};
    Rect view = camera->ViewBounds();
    struct Item {
        int layer, order;
        float z;
        uint64_t serial;
        Renderer* r;
    };
    std::vector<Item> items;
    items.reserve(m_renderers.size());
    for (Renderer* r : m_renderers) {
        // HasContent is tested before bounds, which spares empty renderers the cost of computing a
        // rectangle.
        if (!r->isActiveAndEnabled() || !r->HasContent() || !r->bounds().Overlaps(view)) continue;
        items.push_back({r->sortingLayer(), r->sortingOrder(), r->transform()->position().z, r->m_serial, r});
    }
    // Later items cover earlier ones. Layer decides first, then order, then z with the larger
    // value drawn first, so z 1 covers z 5. The serial settles ties, because std::sort does not
    // keep equal items in place and they could flicker.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    });
    std::vector<Renderer*> out;
    out.reserve(items.size());
    for (auto& i : items) out.push_back(i.r);
    return out;
}

void RenderSystem::Frame() {
    // Copied: a system may be disabled by nothing here, but a list walked must not change.
    std::vector<ParticleSystem*> particles = m_particles;
    for (ParticleSystem* p : particles) p->Simulate(p->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    // With drawing per frame switched off, particles still advance and a picture is made only on
    // request.
    if (m_drawEveryFrame) Draw();
}

void RenderSystem::Render() { Draw(); }

void RenderSystem::Draw() {
    SdlGraphics& g = *m_graphics;
    Camera* camera = Camera::main();
    // Without a camera the screen is cleared to black and the overlay passes still run.
    g.BeginFrame(camera ? camera->backgroundColor() : Color::Black());
    if (camera) {
        Affine2 view = camera->WorldToScreenMatrix();
        for (Renderer* r : VisibleRenderers()) Engine::Guard("Draw", r, [&] { r->Draw(g, view); });
    }
    // Walks a copy, so a pass may add or remove passes while running; the change shows from the
    // next draw.
    std::vector<Pass> passes = m_passes;
    for (auto& pass : passes) {
        Engine::Guard("overlay pass", nullptr, [&] { pass.fn(g); });
        // Clips are reset after each pass, so one that forgets PopClip does not cut off the next.
        if (int left = g.ResetClip()) Log::Warning("An overlay pass left ", left, " clip(s) pushed");
    }
    m_lastChanged = g.EndFrame();
    m_lastDrawCalls = g.drawCalls();
    m_hasFrame = true;
}

int RenderSystem::lastTextureChanges() const { return m_graphics->textureChanges(); }

uint64_t RenderSystem::presentedFrames() const { return m_graphics->presentedFrames(); }

void RenderSystem::Invalidate() { m_graphics->Invalidate(); }

bool RenderSystem::SaveScreenshot(const std::string& path) {
    // When frames are not drawn regularly the last one may be out of date, so a new one is made
    // for the picture. ReadPixel below draws only if there is no frame at all, and otherwise reads
    // the last one drawn.
    if (!m_drawEveryFrame || !m_hasFrame) Draw();
    return m_graphics->SavePng(path);
}

Color32 RenderSystem::ReadPixel(int x, int y) {
    if (!m_hasFrame) Draw();
    return m_graphics->ReadPixel(x, y);
}

} // namespace eng
