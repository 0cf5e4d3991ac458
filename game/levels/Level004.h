#pragma once
#include "engine/core/Transform.h"
#include "game/core/Level.h"

// The snowballs: every snowball is an object under the level with a circle collider and a
// DragMove, its drop bound to OnDrop and its click to OnClick. A ball dropped so that its
// circle overlaps another ball's swallows that ball and grows to the area of both; one drop
// merges one pair. A tap is right only when a single ball is left.
class Level004 : public Level {
public:
    // Balls still in the picture; authored to match the balls placed in the level.
    int SnowBallCount = 4;
    // Kept for the level scenes; two balls merge as soon as their circles overlap at all.
    float MergeDistPercent = 0.8f;

    void OnClick(eng::Ref<eng::Transform> t);
    void OnDrop(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level004>& t) {
        t.Base<Level>()
            .Field("SnowBallCount", &Level004::SnowBallCount)
            .Field("MergeDistPercent", &Level004::MergeDistPercent)
            .Method("OnClick", &Level004::OnClick)
            .Method("OnDrop", &Level004::OnDrop);
    }
};
