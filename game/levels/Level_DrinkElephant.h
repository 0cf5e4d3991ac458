#pragma once
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/CombiningLevel.h"

// Pour the small vessels into one another, then bring the full one to the elephant. The
// first two drops of an item on another grow the receiver to Scales[0] and Scales[1]; the
// third hides the receiver and shows Final. From then on a drop wins as soon as Final
// touches Target. Bringing anything to the elephant before that, or dragging the elephant
// itself, is a wrong try; an item dropped on nothing is not consumed.
class Level_DrinkElephant : public CombiningLevel {
public:
    static constexpr int Combinations = 3;

    std::vector<float> Scales;
    eng::Ref<eng::Transform> Target;
    eng::Ref<eng::Transform> Final;
    eng::Ref<eng::SpriteRenderer> Elephant;
    std::shared_ptr<eng::Sprite> ElephantFinal;

    int step() const { return m_step; }

    void OnDrop(eng::Ref<eng::Transform> t);
    eng::Routine OnSucc() override;

    static void Describe(eng::TypeBuilder<Level_DrinkElephant>& t) {
        t.Base<CombiningLevel>()
            .Field("Scales", &Level_DrinkElephant::Scales)
            .Field("Target", &Level_DrinkElephant::Target)
            .Field("Final", &Level_DrinkElephant::Final)
            .Field("m_step", &Level_DrinkElephant::m_step)
            .Field("Elephant", &Level_DrinkElephant::Elephant)
            .Field("ElephantFinal", &Level_DrinkElephant::ElephantFinal)
            .Method("OnDrop", &Level_DrinkElephant::OnDrop);
    }

protected:
    bool Reacts() const override { return IsGaming(); }

private:
    // The full item reached the elephant.
    bool FinalAtTarget() const;
    bool IsTarget(const eng::Transform& t) const;

    int m_step = 0;
};
