/*
 * Checks the properties of renderers rather than their pixels: size, world bounds, fields read
 * from scene data, and line positions. Expected rectangles follow from a sprite's pixels per unit,
 * its pivot and the object's transform, and bounds are read straight after a change without
 * running a frame. The scene test builds a tree from JSON, clones it and puts both through the
 * same checks, so a field has to survive reading and copying.
 */
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderWorld.h"

namespace eng::test {
namespace {

using SpriteRendererTest = RenderWorld;

// Compares field by field with a tolerance, because rotation and scaling leave small rounding
// errors; x and y are the lower-left corner.
void ExpectRect(Rect r, Rect expected, const char* what) {
    EXPECT_NEAR(r.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(r.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(r.width, expected.width, 1e-4f) << what;
    EXPECT_NEAR(r.height, expected.height, 1e-4f) << what;
}

TEST_F(SpriteRendererTest, SizeFollowsTheSpriteUntilSet) {
    // Opaque white, and at the default 100 pixels per unit 2 by 1 units large.
    auto wide = std::make_shared<Sprite>(200, 100, std::vector<uint8_t>(200 * 100 * 4, 255));
    SpriteRenderer* sr = MakeSprite("s", {0, 0, 0}, wide);
    EXPECT_EQ(sr->size(), Vector2(2, 1));
    sr->SetSprite(Shape("square"));
    EXPECT_EQ(sr->size(), Vector2(1, 1)) << "no size of its own: the sprite's";

    // Setting one dimension is enough to give the renderer a size of its own, which then no longer
    // follows the sprite.
    sr->SetWidth(3);
    EXPECT_EQ(sr->size(), Vector2(3, 1)) << "width set, height kept";
    sr->SetSprite(wide);
    EXPECT_EQ(sr->size(), Vector2(3, 1)) << "a set size stays for another sprite";
    LogCapture log;
    // The call is refused as a whole: the valid height of 2 is not taken over either.
    sr->SetSize({-1, 2});
    EXPECT_EQ(sr->size(), Vector2(3, 1));
    EXPECT_TRUE(log.Contains("must not be negative"));
    // Drops the renderer's own size, so the current sprite decides again.
    sr->ResetSize();
    EXPECT_EQ(sr->size(), Vector2(2, 1));
}

TEST_F(SpriteRendererTest, BoundsFollowPivotTransformAndSize) {
    std::vector<uint8_t> px(100 * 50 * 4, 255);
    // With the pivot at (0, 0) the object's position is the picture's lower-left corner, and 100 x
    // 50 pixels measure 1 by 0.5 units.
    auto sprite = std::make_shared<Sprite>(100, 50, px, 100.0f, Vector2{0, 0});
    SpriteRenderer* sr = MakeSprite("s", {1, 2, 0}, sprite);
    ExpectRect(sr->bounds(), {1, 2, 1, 0.5f}, "pivot at the lower-left");
    // The picture reached from x 1 to 2; mirrored about the pivot at x = 1 it reaches from 0 to 1.
    sr->SetFlipX(true);
    ExpectRect(sr->bounds(), {0, 2, 1, 0.5f}, "mirrored about the pivot");
    sr->SetFlipX(false);
    // A negative scale turns the picture down from y = 2 to 1, yet the bounds keep a positive
    // height.
    sr->transform()->SetLocalScale({2, -2, 1});
    ExpectRect(sr->bounds(), {1, 1, 2, 1}, "scaled, upside down");
    sr->transform()->SetLocalScale({1, 1, 1});
    // A quarter turn counterclockwise sends the width up from y = 2 to 3 and the height left from
    // x = 1 to 0.5.
    sr->transform()->SetRotation(90);
    ExpectRect(sr->bounds(), {0.5f, 2, 0.5f, 1}, "turned a quarter");
    sr->transform()->SetRotation(0);
    // The size replaces the sprite's 1 by 0.5 units, while the pivot stays at the lower-left.
    sr->SetSize({4, 4});
    ExpectRect(sr->bounds(), {1, 2, 4, 4}, "own size");
}

TEST_F(SpriteRendererTest, ScenesSetRendererFieldsByName) {
    // Mixes the accepted notations: colours as hex text or numbers, points with or without z, and
    // start values as a single number or a pair.
    Prefab prefab(nlohmann::json::parse(R"({
        "name": "Root",
        "components": [{"type": "SpriteRenderer", "sprite": "shape:circle", "color": "#ff000080", "flipX": true,
                        "sortingLayer": 2, "sortingOrder": -3, "size": [2, 1]}],
        "children": [
            {"name": "Plain", "components": [{"type": "SpriteRenderer", "sprite": "shape:square", "size": [0, 0]}]},
            {"name": "Title", "components": [{"type": "TextMesh", "text": "Hi", "fontSize": 40, "characterSize": 0.5,
                                               "anchor": "MiddleCenter", "alignment": "Center", "color": [0, 1, 0]}]},
            {"name": "Stroke", "components": [{"type": "LineRenderer", "positions": [[0, 0], [1, 1, 0]], "startWidth": 0.3,
                                                "endWidth": 0.1, "useWorldSpace": true, "loop": true}]},
            {"name": "Sparks", "components": [{"type": "ParticleSystem", "bursts": [{"time": 0.5, "count": 12}],
                                                "startSpeed": [1, 3], "startLifetime": 2, "shape": "Circle",
                                                "simulationSpace": "World", "playOnAwake": false, "loop": false}]},
            {"name": "Eye", "components": [{"type": "Camera", "orthographicSize": 3, "backgroundColor": "#102030"}]}
        ]})"));
    GameObject* original = Instantiate(prefab);
    // Cloned from the live object and not from the prefab, which tests copying separately from
    // reading JSON.
    GameObject* copy = Instantiate(original);
    for (GameObject* root : {original, copy}) {
        SCOPED_TRACE(root == original ? "from the prefab" : "a copy");
        auto* sr = root->GetComponent<SpriteRenderer>();
        ASSERT_NE(sr, nullptr);
        // Pointer equality: the scene's sprite name resolves to the cached shape.
        EXPECT_EQ(sr->sprite(), Shape("circle"));
        // The last two hex digits are alpha, and 80 in hex is 128.
        EXPECT_NEAR(sr->color().a, 128 / 255.0f, 1e-4f);
        EXPECT_TRUE(sr->flipX());
        EXPECT_EQ(sr->sortingLayer(), 2);
        EXPECT_EQ(sr->sortingOrder(), -3);
        EXPECT_EQ(sr->size(), Vector2(2, 1));
        // A size of [0, 0] in the data means no size of its own.
        EXPECT_FALSE(root->transform()->Find("Plain")->GetComponent<SpriteRenderer>()->hasCustomSize());

        auto* text = root->transform()->Find("Title")->GetComponent<TextMesh>();
        EXPECT_EQ(text->text(), "Hi");
        EXPECT_EQ(text->fontSize(), 40);
        EXPECT_EQ(text->characterSize(), 0.5f);
        EXPECT_EQ(text->anchor(), TextAnchor::MiddleCenter);
        EXPECT_EQ(text->alignment(), TextAlignment::Center);
        // Three numbers are enough for a colour; alpha is then 1.
        EXPECT_EQ(text->color(), Color(0, 1, 0, 1));

        auto* line = root->transform()->Find("Stroke")->GetComponent<LineRenderer>();
        EXPECT_EQ(line->positionCount(), 2);
        EXPECT_EQ(line->GetPosition(1), Vector3(1, 1, 0));
        EXPECT_FLOAT_EQ(line->startWidth(), 0.3f);
        EXPECT_TRUE(line->useWorldSpace());
        EXPECT_TRUE(line->loop());

        auto* ps = root->transform()->Find("Sparks")->GetComponent<ParticleSystem>();
        ASSERT_EQ(ps->bursts.size(), 1u);
        EXPECT_EQ(ps->bursts[0].count, 12);
        // A pair gives the two ends of a range, while the single 2 of the lifetime stands for a
        // fixed value.
        EXPECT_EQ(ps->startSpeed, MinMax(1, 3));
        EXPECT_EQ(ps->startLifetime, MinMax(2));
        EXPECT_EQ(ps->shape, ParticleShape::Circle);
        EXPECT_EQ(ps->simulationSpace, ParticleSpace::World);
        EXPECT_FALSE(ps->isPlaying());

        auto* cam = root->transform()->Find("Eye")->GetComponent<Camera>();
        EXPECT_EQ(cam->orthographicSize(), 3);
        EXPECT_NEAR(cam->backgroundColor().g, 0x20 / 255.0f, 1e-4f);
    }
}

TEST_F(SpriteRendererTest, LinePositionsAreEditedInPlace) {
    auto* line = Make("Line")->AddComponent<LineRenderer>();
    // New positions start at zero, as the check of index 0 confirms.
    line->SetPositionCount(3);
    line->SetPosition(2, {1, 2, 0});
    EXPECT_EQ(line->GetPosition(2), Vector3(1, 2, 0));
    EXPECT_EQ(line->GetPosition(0), Vector3());
    LogCapture log;
    // Valid indices are 0 to 2, so 3 is rejected with a log message.
    line->SetPosition(3, {9, 9, 0});
    EXPECT_TRUE(log.Contains("outside its 3 positions"));
    line->SetPositionCount(1);
    EXPECT_FALSE(line->HasContent());
    // A negative count is treated as 0.
    line->SetPositionCount(-2);
    EXPECT_EQ(line->positionCount(), 0);

    // Local positions follow the object; widths pad the bounds.
    line->SetPositions({{0, 0}, {2, 0}});
    line->SetWidth(0.2f);
    // The points become (1, 1) and (3, 1), which centres the bounds at (2, 1). The line is flat,
    // so its height comes from the width alone.
    line->transform()->SetPosition({1, 1, 0});
    Rect b = line->bounds();
    EXPECT_NEAR(b.center().x, 2, 1e-4f);
    EXPECT_NEAR(b.center().y, 1, 1e-4f);
    EXPECT_GE(b.height, 0.2f);
    // The same numbers now count as world positions, so the object's offset drops out and the
    // centre is at x = 1.
    line->SetUseWorldSpace(true);
    EXPECT_NEAR(line->bounds().center().x, 1, 1e-4f);
}

} // namespace
} // namespace eng::test
