#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/CombiningLevel.h"

// Merge the small clouds into one rain cloud: a cloud dropped on another (the first of
// Clouds, in list order, that it overlaps) leaves the sky, and the receiver grows to
// CloudScales[merges so far] and takes the rain cloud's tint CloudColor. The third merge
// moves the receiver over the flower (CloudFinalPos, authored units) and wins: it rains,
// the cloud fades, the sun comes out and the flower blooms.
class Level_GrowFlowers : public CombiningLevel {
public:
    static constexpr int Merges = 3;

    std::vector<eng::Ref<eng::Collider2D>> Clouds;
    std::vector<float> CloudScales;
    eng::Ref<eng::SpriteRenderer> FlowerSpriteRenderer;
    eng::Color CloudColor = eng::Color::White();
    std::shared_ptr<eng::Sprite> FlowerFinalSprite;
    eng::Ref<eng::GameObject> Rain;
    eng::Ref<eng::GameObject> Sun;
    eng::Vector3 CloudFinalPos;

    int num() const { return m_num; }
    eng::GameObject* finalCloud() const { return m_finalCloud.Get(); }

    void OnDrop(eng::Ref<eng::Transform> t);
    eng::Routine OnSucc() override;

    static void Describe(eng::TypeBuilder<Level_GrowFlowers>& t) {
        t.Base<CombiningLevel>()
            .Field("Clouds", &Level_GrowFlowers::Clouds)
            .Field("CloudScales", &Level_GrowFlowers::CloudScales)
            .Field("FlowerSpriteRenderer", &Level_GrowFlowers::FlowerSpriteRenderer)
            .Field("CloudColor", &Level_GrowFlowers::CloudColor)
            .Field("FlowerFinalSprite", &Level_GrowFlowers::FlowerFinalSprite)
            .Field("Rain", &Level_GrowFlowers::Rain)
            .Field("Sun", &Level_GrowFlowers::Sun)
            .Field("CloudFinalPos", &Level_GrowFlowers::CloudFinalPos)
            .Field("m_num", &Level_GrowFlowers::m_num)
            .Method("OnDrop", &Level_GrowFlowers::OnDrop);
    }

private:
    int m_num = 0;
    eng::Ref<eng::GameObject> m_finalCloud;
};
