#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/GestureLevel.h"

// Tear the paper wall with two fingers: in a frame where at least two fingers are down,
// all of which touched down on Paper, and their spread against where they touched down
// (the kit's pinch factor) is above ScaleSize, the sheet gives way to its torn pieces
// (Papers) and the level is won. The winning routine slides the piece Paper2 away to
// PaperTarPos, shows People1 and People2 meeting, then runs the standard success. Drops of
// decoys (OnDrop) earn the wrong mark.
class Level_SplitPaper : public GestureLevel {
public:
    eng::Ref<eng::Collider2D> Paper;
    std::vector<eng::Ref<eng::GameObject>> Papers;
    float ScaleSize = 0.1f;
    eng::Ref<eng::Transform> Paper2;
    eng::Ref<eng::Transform> PaperTarPos;
    eng::Ref<eng::SpriteRenderer> People1;
    eng::Ref<eng::SpriteRenderer> People2;
    std::shared_ptr<eng::Sprite> People1Sprite;
    std::shared_ptr<eng::Sprite> People2Sprite;

    bool isPaperSplit() const { return m_IsPaperSplit; }

    void Start() override;
    void OnGesture(std::span<const eng::Finger> fingers) override;
    eng::Routine OnSucc() override;

    static void Describe(eng::TypeBuilder<Level_SplitPaper>& t) {
        t.Base<GestureLevel>()
            .Field("Paper", &Level_SplitPaper::Paper)
            .Field("Papers", &Level_SplitPaper::Papers)
            .Field("ScaleSize", &Level_SplitPaper::ScaleSize)
            .Field("Paper2", &Level_SplitPaper::Paper2)
            .Field("PaperTarPos", &Level_SplitPaper::PaperTarPos)
            .Field("People1", &Level_SplitPaper::People1)
            .Field("People2", &Level_SplitPaper::People2)
            .Field("People1Sprite", &Level_SplitPaper::People1Sprite)
            .Field("People2Sprite", &Level_SplitPaper::People2Sprite);
    }

private:
    bool m_IsPaperSplit = false;
};
