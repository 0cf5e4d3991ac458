#pragma once
#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Level.h"

// "Who is hiding behind the newspaper?": a tap on the newspaper (Target) lowers it and
// shows who reads it; a tap on anything else of the picture earns the wrong mark at the
// finger. The win is this level's own flag, so once the newspaper is down every tap is
// ignored.
class Level_PutDownNewspaper : public Level {
public:
    eng::Ref<eng::Transform> Target;
    eng::Ref<eng::SpriteRenderer> Pic1;
    eng::Ref<eng::SpriteRenderer> Pic2;
    std::shared_ptr<eng::Sprite> Pic1Sprite1;
    std::shared_ptr<eng::Sprite> Pic2Sprite1;

    // Bound to the press events of the picture's objects, with the pressed object.
    void OnClick(eng::Ref<eng::Transform> t);
    eng::Routine OnSucc() override;

    bool succeeded() const { return m_succ; }

    static void Describe(eng::TypeBuilder<Level_PutDownNewspaper>& t) {
        t.Base<Level>()
            .Field("Target", &Level_PutDownNewspaper::Target)
            .Field("Pic1", &Level_PutDownNewspaper::Pic1)
            .Field("Pic2", &Level_PutDownNewspaper::Pic2)
            .Field("Pic1Sprite1", &Level_PutDownNewspaper::Pic1Sprite1)
            .Field("Pic2Sprite1", &Level_PutDownNewspaper::Pic2Sprite1)
            .Method("OnClick", &Level_PutDownNewspaper::OnClick);
    }

private:
    bool m_succ = false;
};
