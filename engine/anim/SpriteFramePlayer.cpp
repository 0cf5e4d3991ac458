/*
 * Shows the sprites of a flip-book one after another, on whichever component of the object has a
 * registered "sprite" property. OnEnable joins the AnimationSystem and may start playback; Play
 * loads the sprites and resets the clock; each Step adds to the clock, derives the frame from it
 * and hands it to Show, which sets the sprite. Play has to come before Step has any effect, since
 * Step returns while nothing plays or no sprites are loaded.
 */
#include "engine/anim/SpriteFramePlayer.h"

#include <cmath>

#include "engine/anim/AnimProperties.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetField.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/LoadError.h"

namespace eng {
namespace {

// The sprite property of the first component of the object that has one.
std::pair<Component*, const AnimProperties::Entry*> SpriteTarget(GameObject* go) {
    // Walks from the concrete type up through its bases, so a subclass of a registered type is
    // found too. The first match in component order wins.
    for (auto& c : go->components())
        for (const TypeInfo* t = TypeRegistry::Of(*c); t; t = t->base())
            if (auto* e = AnimProperties::Find(t->name, "sprite")) return {c.get(), e};
    return {nullptr, nullptr};
}

} // namespace

std::shared_ptr<SpriteFrames> SpriteFrames::FromJson(const nlohmann::json& j, const std::string& file) {
    auto f = std::make_shared<SpriteFrames>();
    if (!j.is_object() || !j.contains("frames") || !j["frames"].is_array()) throw LoadError(file + ": a flip-book needs \"frames\"");
    f->fps = j.value("fps", 12.0f);
    // Step multiplies time by this rate: at 0 the frame would stay 0 and a one-shot would never
    // end.
    if (f->fps <= 0) throw LoadError(file + ": \"fps\" must be above 0");
    for (auto& p : j["frames"]) {
        if (!p.is_string()) throw LoadError(file + ": frames are sprite paths");
        f->frames.push_back(p.get<std::string>());
    }
    return f;
}

void RegisterSpriteFramesLoader() {
    Resources::RegisterLoader<SpriteFrames>({".json"}, [](const std::string& file, const std::string& path) {
        return SpriteFrames::FromJson(*Resources::LoadJson(path), file);
    });
}

void SpriteFramePlayer::Describe(TypeBuilder<SpriteFramePlayer>& t) {
    t.Base<Behaviour>()
        .Field("animation", &SpriteFramePlayer::animation)
        .Field("loop", &SpriteFramePlayer::loop)
        .Field("playOnEnable", &SpriteFramePlayer::playOnEnable)
        .Method("Stop", &SpriteFramePlayer::Stop);
}

void SpriteFramePlayer::OnEnable() {
    Engine::Get().GetSystem<AnimationSystem>().Add(this);
    // OnDisable leaves m_playing set, so a player disabled midway goes on from its old time
    // instead of restarting.
    if (playOnEnable && animation && !m_playing) Play(animation, loop);
}

void SpriteFramePlayer::OnDisable() {
    if (auto* sys = Engine::Get().FindSystem<AnimationSystem>()) sys->Remove(this);
}

void SpriteFramePlayer::Play(std::shared_ptr<SpriteFrames> frames, bool loopForward) {
    if (!frames || frames->frames.empty()) return;
    loop = loopForward;
    // Sprites are loaded once per flip-book; playing the same one again reuses them.
    if (frames != m_playingFrames) {
        m_playingFrames = frames;
        m_sprites.clear();
        auto [target, entry] = SpriteTarget(gameObject());
        if (!entry) {
            Log::Error("SpriteFramePlayer on '", name(), "': nothing here shows a sprite");
            return;
        }
        for (auto& path : frames->frames) m_sprites.push_back(entry->load(path));
    }
    m_time = 0;
    // -1 matches no frame, so Show(0) sets the sprite even if frame 0 was the last one shown.
    m_index = -1;
    m_playing = true;
    Show(0);
}

void SpriteFramePlayer::Stop() { m_playing = false; }

void SpriteFramePlayer::Show(int index) {
    if (index == m_index || index < 0 || index >= static_cast<int>(m_sprites.size())) return;
    m_index = index;
    auto [target, entry] = SpriteTarget(gameObject());
    if (entry && m_sprites[index]) entry->set(*target, m_sprites[index]);
}

void SpriteFramePlayer::Step(float dt) {
    if (!m_playing || m_sprites.empty()) return;
    m_time += dt;
    int n = static_cast<int>(m_sprites.size());
    // At 12 fps, 0.3 s gives 3.6, so frame 3; with three frames a loop wraps that to 0, while a
    // one-shot stays on frame 2 and stops.
    int frame = static_cast<int>(std::floor(m_time * m_playingFrames->fps));
    if (loop) frame %= n;
    else if (frame >= n) {
        frame = n - 1;
        m_playing = false;
    }
    Show(frame);
}

} // namespace eng
