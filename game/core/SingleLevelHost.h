#pragma once
#include <memory>

#include "engine/assets/AssetField.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/core/LevelHost.h"

// Hosts one level in a scene of its own, in place of the game flow controller: play is
// on until the level is won, which is logged as "Level won: <name>". Used by the
// single-level scenes that QA scripts and tools open with --scene levels/<Name>.
class SingleLevelHost : public eng::Behaviour, public LevelHost {
public:
    std::shared_ptr<eng::Prefab> WrongTip;
    std::shared_ptr<eng::Prefab> RightTip;
    eng::Ref<eng::Camera> Camera;
    eng::Ref<eng::GameObject> Level;
    bool GuideLevel = false;

    void Awake() override { LevelHost::Set(this); }
    // Fits the level to the window, as the game flow does.
    void Start() override;
    void OnDestroy() override {
        if (LevelHost::Current() == this) LevelHost::Set(nullptr);
    }

    bool IsGameState() const override { return !m_won; }
    eng::GameObject* CurrentLevelObject() const override { return Level.Get(); }
    std::shared_ptr<eng::Prefab> WrongTipTemplate() const override { return WrongTip; }
    std::shared_ptr<eng::Prefab> RightTipTemplate() const override { return RightTip; }
    eng::Camera* LevelCamera() const override { return Camera.Get(); }
    void GameSuccess() override;
    bool IsGuideLevel() const override { return GuideLevel; }
    bool won() const { return m_won; }

    static void Describe(eng::TypeBuilder<SingleLevelHost>& t) {
        t.Base<eng::Behaviour>()
            .Field("WrongTip", &SingleLevelHost::WrongTip)
            .Field("RightTip", &SingleLevelHost::RightTip)
            .Field("Camera", &SingleLevelHost::Camera)
            .Field("Level", &SingleLevelHost::Level)
            .Field("GuideLevel", &SingleLevelHost::GuideLevel);
    }

private:
    bool m_won = false;
};
