#pragma once
#include <memory>
#include <vector>

#include "engine/assets/AssetField.h"
#include "engine/core/Color.h"
#include "engine/render/Graphics.h"
#include "engine/render/MinMax.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

enum class ParticleShape {
    Point,   // from the position, in every direction
    Circle,  // from anywhere inside `radius`, outwards from the centre
    Cone,    // from a segment `radius` either side of the position along x, up within +-`angle` degrees
};

// Where live particles are kept: Local moves, turns and scales them with the object;
// World leaves them where they were emitted.
enum class ParticleSpace { Local, World };

// Emits and draws sprite particles. The render system steps every enabled system once a
// frame at the start of its Render hook, after all LateUpdates, by the frame's game time
// (real time with useUnscaledTime), so a time scale of 0 freezes them.
//
// The settings are plain fields, read whenever they are used. A cycle lasts `duration`
// seconds: bursts fire at their times in each cycle and `rateOverTime` particles a second
// come in between; a looping system starts the next cycle, one that does not loop stops
// emitting and stops playing once its last particle died. Colour and size over a
// particle's life go linearly from the "start" value to the "end" value and multiply the
// values it was born with; materialColor tints all of them.
class ParticleSystem : public Renderer {
public:
    ~ParticleSystem() override;
    static void Describe(TypeBuilder<ParticleSystem>& t);

    float duration = 5;
    bool loop = true;
    // Plays whenever the system is enabled in an active object.
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    MinMax startLifetime{1};
    MinMax startSpeed{2};
    MinMax startSize{0.2f};     // world units
    MinMax startRotation{0};    // degrees
    MinMax angularVelocity{0};  // degrees per second
    Color startColor = Color::White();
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color::White();
    float sizeOverLifetimeStart = 1;
    float sizeOverLifetimeEnd = 1;
    // Multiplies 9.81 units per second squared, downwards in the world.
    float gravityModifier = 0;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Point;
    float radius = 0.5f;
    float angle = 25;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    // Null draws the soft circle ("shape:softcircle").
    std::shared_ptr<Sprite> sprite;
    Color materialColor = Color::White();

    struct Particle {
        Vector2 position;  // in the simulation space
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float angularVelocity = 0;
        Color color;
    };

    // Starts a new cycle from time 0; nothing when it is already playing.
    void Play();
    // Stops emitting; live particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    // Removes every live particle; playing goes on.
    void Clear();
    // Emits count particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && (loop || m_time < duration); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // Seconds into the current cycle.
    float time() const { return m_time; }

    // Advances the system by dt seconds; the render system calls it once a frame.
    void Simulate(float dt);

    Rect bounds() const override;
    bool HasContent() const override { return !m_particles.empty(); }
    void Draw(Graphics& g, const Affine2& worldToScreen) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void EmitOne();
    Affine2 SimToWorld() const;

    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_time = 0;
    float m_rateCarry = 0;
    std::shared_ptr<Sprite> m_defaultSprite;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace eng
