#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

// A flip-book: sprite paths shown one after another at a frame rate (JSON):
//   {"fps": 12, "frames": ["sprites/hint/bulb0.png", "sprites/hint/bulb1.png"]}
class SpriteFrames : public Asset {
public:
    float fps = 12;
    std::vector<std::string> frames;
    static std::shared_ptr<SpriteFrames> FromJson(const nlohmann::json& j, const std::string& file);
};

// Plays a flip-book on the sprite of this object's renderer or image (whichever component
// here registered an animatable "sprite").
class SpriteFramePlayer : public Behaviour {
public:
    std::shared_ptr<SpriteFrames> animation;
    bool loop = true;
    bool playOnEnable = true;

    void Play(std::shared_ptr<SpriteFrames> frames, bool loopForward = true);
    void Stop();
    bool isPlaying() const { return m_playing; }
    int frameIndex() const { return m_index; }

    void OnEnable() override;
    void OnDisable() override;
    void Step(float dt);

    static void Describe(TypeBuilder<SpriteFramePlayer>& t);

private:
    void Show(int index);
    std::shared_ptr<SpriteFrames> m_playingFrames;
    std::vector<std::shared_ptr<Asset>> m_sprites;
    float m_time = 0;
    int m_index = -1;
    bool m_playing = false;
};

void RegisterSpriteFramesLoader();

} // namespace eng
