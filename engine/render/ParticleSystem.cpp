/*
 * Keeps a list of live particles, steps them and draws them as one batch of quads. OnEnable
 * registers the system with RenderSystem, whose frame calls Simulate: it ages and moves what is
 * alive, then walks the elapsed time through the emission cycle and calls Emit. EmitOne samples
 * the start settings into a new particle, in world or local coordinates according to
 * simulationSpace. SimToWorld undoes that choice for bounds and Draw, so changing the space while
 * particles live reinterprets their stored positions.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {
constexpr float Gravity = 9.81f;
// A cycle shorter than this would emit its bursts endlessly within one frame.
constexpr float MinDuration = 0.01f;

// Counterclockwise for positive degrees: (1, 0) turned by 90 gives (0, 1).
Vector2 Rotated(Vector2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

ParticleSystem::~ParticleSystem() {
    // RenderSystem holds raw pointers, so this one must be gone before the object is. Find is used
    // because Get would create a system just to remove from it.
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Base<Renderer>()
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("angularVelocity", &ParticleSystem::angularVelocity)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
        .Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
        .Field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart)
        .Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("radius", &ParticleSystem::radius)
        .Field("angle", &ParticleSystem::angle)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("materialColor", &ParticleSystem::materialColor)
        .Method("Play", &ParticleSystem::Play)
        .Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Play() {
    // Returning early keeps the cycle time and the rate carry of a running system. Particles left
    // from an earlier run are not cleared by a fresh start.
    if (m_playing) return;
    m_playing = true;
    m_time = 0;
    m_rateCarry = 0;
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Emit(int count) {
    // Particles over the cap are dropped, not postponed. A negative maxParticles counts as 0.
    for (int i = 0; i < count && particleCount() < std::max(maxParticles, 0); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Vector2 pos, dir;
    switch (shape) {
    case ParticleShape::Point:
        dir = Rotated({1, 0}, Random::Range(0.0f, 360.0f));
        break;
    case ParticleShape::Circle: {
        pos = Random::insideUnitCircle() * radius;
        // A point at the very centre has no outward direction, so a random one is drawn.
        dir = pos.SqrLength() > 1e-10f ? pos.Normalized() : Rotated({1, 0}, Random::Range(0.0f, 360.0f));
        break;
    }
    case ParticleShape::Cone:
        pos = {Random::Range(-radius, radius), 0};
        // Straight up is the middle of the cone: angle 25 gives directions from 65 to 115 degrees
        // measured from the x axis.
        dir = Rotated({0, 1}, Random::Range(-angle, angle));
        break;
    }
    Particle p;
    float speed = startSpeed.Sample();
    p.size = startSize.Sample();
    // World particles take the object's transform once, at birth. The direction is normalised
    // again so that scale does not alter the speed, while size takes the mean of the two axis
    // scales: 2 and 4 make it 3 times larger.
    if (simulationSpace == ParticleSpace::World) {
        Affine2 m = transform()->LocalToWorld();
        p.position = m.Apply(pos);
        dir = m.ApplyVector(dir).Normalized();
        Vector3 s = transform()->lossyScale();
        p.size *= (std::fabs(s.x) + std::fabs(s.y)) * 0.5f;
    } else {
        p.position = pos;
    }
    p.velocity = dir * speed;
    // A lifetime of 0 still shows until the next Simulate, since ageing happens there before new
    // particles are emitted.
    p.lifetime = std::max(startLifetime.Sample(), 0.0f);
    p.rotation = startRotation.Sample();
    p.angularVelocity = angularVelocity.Sample();
    p.color = startColor;
    m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    Vector2 gravity{0, -Gravity * gravityModifier};
    // Local velocities are turned by the object's matrix later, so gravity is brought into local
    // space first; otherwise a rotated object would make particles fall sideways.
    if (simulationSpace == ParticleSpace::Local) gravity = transform()->WorldToLocal().ApplyVector(gravity);
    // Ageing comes first, so expired particles are not moved and also free room under maxParticles
    // for this step's emission.
    std::erase_if(m_particles, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (auto& p : m_particles) {
        // Velocity is updated before position, so the new speed already counts in this step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // A stopped system has still moved its live particles above; only emission ends here.
    if (!m_playing) return;

    float cycle = std::max(duration, MinDuration);
    float remaining = dt;
    for (int guard = 0; remaining > 0 && guard < 1000; ++guard) {
        // Each pass goes no further than the cycle's end, so a long frame is split. With duration
        // 5, time 4.9 and dt 0.3, a looping system takes a step of 0.1, wraps to 0 and takes one
        // of 0.2. The guard caps the passes for a huge dt with a tiny cycle.
        float step = std::min(remaining, cycle - m_time);
        // Reached when the time is already at or past the end, as in a finished one-shot system or
        // after duration was shortened during play.
        if (step <= 0) {
            if (!loop) break;
            m_time = 0;
            continue;
        }
        for (auto& b : bursts)
            if (b.time >= m_time && b.time < m_time + step) Emit(b.count);
        // Fractions carry over between steps: a rate of 10 with steps of 0.016 adds 0.16 each, so
        // the seventh step reaches 1.12, emits one particle and keeps 0.12.
        m_rateCarry += std::max(rateOverTime, 0.0f) * step;
        int n = static_cast<int>(m_rateCarry);
        m_rateCarry -= n;
        Emit(n);
        m_time += step;
        remaining -= step;
        if (loop && m_time >= cycle) m_time = 0;
    }
    if (!loop) {
        // Once emission is over, the system counts as playing until its last particle has died;
        // then Play can start it again.
        m_time = std::min(m_time + remaining, cycle);
        if (m_time >= cycle && m_particles.empty()) m_playing = false;
    }
}

Affine2 ParticleSystem::SimToWorld() const {
    return simulationSpace == ParticleSpace::Local ? transform()->LocalToWorld() : Affine2{};
}

Rect ParticleSystem::bounds() const {
    Vector3 pos = transform()->position();
    if (m_particles.empty()) return {pos.x, pos.y, 0, 0};
    Affine2 m = SimToWorld();
    float scale = simulationSpace == ParticleSpace::Local ? std::sqrt(std::fabs(m.Determinant())) : 1.0f;
    // Size changes linearly over life, so its largest magnitude is at one of the two ends.
    float grow = std::max(std::fabs(sizeOverLifetimeStart), std::fabs(sizeOverLifetimeEnd));
    Vector2 first = m.Apply(m_particles[0].position);
    Rect r{first.x, first.y, 0, 0};
    float pad = 0;
    for (auto& p : m_particles) {
        r = r.Encapsulate(m.Apply(p.position));
        pad = std::max(pad, p.size * grow);
    }
    // Half the diagonal of the largest particle covers any rotation of it.
    pad *= scale * 0.7072f;
    return {r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
}

void ParticleSystem::Draw(Graphics& g, const Affine2& worldToScreen) {
    if (m_particles.empty()) return;
    const Sprite* pic = sprite.get();
    if (!pic) {
        // Loaded on first need and then kept, so later frames skip the lookup.
        if (!m_defaultSprite) m_defaultSprite = Resources::Load<Sprite>("shape:softcircle");
        pic = m_defaultSprite.get();
    }
    Affine2 m = worldToScreen * SimToWorld();
    m_vertices.clear();
    m_indices.clear();
    m_vertices.reserve(m_particles.size() * 4);
    m_indices.reserve(m_particles.size() * 6);
    for (auto& p : m_particles) {
        // Fraction of life used, from 0 to 1; a particle without a lifetime is drawn with its end
        // values.
        float t = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
        Color c = p.color * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t) * materialColor;
        if (c.a <= 0) continue;
        float half = p.size * Mathf::LerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, t) * 0.5f;
        // Half the quad's sides, turned by the particle's rotation; the four corners are sums and
        // differences of the two.
        Vector2 ax = Rotated({half, 0}, p.rotation), ay = Rotated({0, half}, p.rotation);
        int base = static_cast<int>(m_vertices.size());
        m_vertices.push_back({m.Apply(p.position - ax - ay), {0, 0}, c});
        m_vertices.push_back({m.Apply(p.position + ax - ay), {1, 0}, c});
        m_vertices.push_back({m.Apply(p.position + ax + ay), {1, 1}, c});
        m_vertices.push_back({m.Apply(p.position - ax + ay), {0, 1}, c});
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // All particles share one picture and go out in a single call. The buffers are members so that
    // their memory is reused from frame to frame.
    if (!m_indices.empty()) g.DrawGeometry(pic, m_vertices, m_indices);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    RenderSystem::Get().Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
    // Clearing as well as stopping means that enabling the object again begins with no old
    // particles and, with playOnAwake, a new cycle.
    Stop(true);
}

} // namespace eng
