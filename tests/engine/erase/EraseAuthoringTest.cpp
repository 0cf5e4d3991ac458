/*
 * Checks the erase kit as a scene author meets it: components built from JSON fields, copied with
 * their object, and called by method name. A single test carries one cover through the whole
 * sequence, so the order of steps matters: each pixel count is compared with one taken earlier.
 * The collider is checked before the level is copied, because the copy's cover would lie over the
 * same target.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/erase/StampTool.h"
#include "tests/engine/erase/EraseWorld.h"

namespace eng::test {
namespace {

class EraseAuthoringTest : public EraseWorld {};

TEST_F(EraseAuthoringTest, ScenesSetTheKitByFieldNameAndCopiesStartWhole) {
    Prefab prefab(nlohmann::json::parse(R"({
        "name": "Level",
        "children": [
            {"name": "Cover", "components": [{"type": "SpriteRenderer", "sprite": "shape:square"},
                                             {"type": "PolygonCollider2D"},
                                             {"type": "DestructibleSprite", "colliderCellSize": 4}]},
            {"name": "Eraser", "components": [{"type": "StampTool", "enabled": false, "delayBetweenStamps": 0.1,
                                               "layers": 8, "brush": {"size": 0.3, "hardness": 0.5, "stretch": 0.8,
                                                                      "texture": "shape:circle"}}]}
        ]})"));
    GameObject* level = Instantiate(prefab);
    auto* cover = level->transform()->Find("Cover")->GetComponent<DestructibleSprite>();
    auto* tool = level->transform()->Find("Eraser")->GetComponent<StampTool>();
    ASSERT_TRUE(cover && tool);
    EXPECT_EQ(cover->colliderCellSize(), 4);
    EXPECT_FALSE(tool->enabled());
    EXPECT_FLOAT_EQ(tool->delayBetweenStamps, 0.1f);
    EXPECT_EQ(tool->layers, 8);
    EXPECT_FLOAT_EQ(tool->brush.size, 0.3f);
    EXPECT_FLOAT_EQ(tool->brush.hardness, 0.5f);
    EXPECT_FLOAT_EQ(tool->brush.stretch, 0.8f);
    // The name in the scene must resolve to what a direct load of that name gives.
    EXPECT_EQ(tool->brush.texture, Resources::Load<Sprite>("shape:circle"));

    // shape:square is 128 pixels, one unit wide.
    int whole = cover->SolidPixelCount();
    EXPECT_EQ(whole, 128 * 128);
    BoxCollider2D* target = Target({0, 0});
    EXPECT_FALSE(Uncovered(*target)) << "the authored collider follows the mask";
    cover->StampCircle({0, 0}, 0.2f);
    EXPECT_TRUE(Uncovered(*target));

    int rubbed = cover->SolidPixelCount();
    // Stops here if the stamp removed nothing, since the comparisons below would then prove
    // nothing about copying or restoring.
    ASSERT_LT(rubbed, whole);
    auto* copy = Instantiate(level)->transform()->Find("Cover")->GetComponent<DestructibleSprite>();
    EXPECT_EQ(copy->SolidPixelCount(), rubbed) << "a copy starts as rubbed as its original";
    // This circle lies clear of the first hole: the centres are about 0.42 apart and the radii add
    // up to 0.3. It therefore meets pixels that the copy still has.
    copy->StampCircle({0.3f, 0.3f}, 0.1f);
    EXPECT_EQ(cover->SolidPixelCount(), rubbed) << "and is rubbed on its own";
    copy->Restore();
    EXPECT_EQ(copy->SolidPixelCount(), whole) << "over the same picture";

    ASSERT_TRUE(TypeRegistry::CallMethod(*cover, "Restore", {}));
    EXPECT_EQ(cover->SolidPixelCount(), whole);
    ASSERT_TRUE(TypeRegistry::CallMethod(*cover, "Clear", {}));
    EXPECT_EQ(cover->SolidPixelCount(), 0);
    // No stroke is running and the tool is disabled, yet the call by name must still succeed.
    EXPECT_TRUE(TypeRegistry::CallMethod(*tool, "EndStroke", {}));
}

} // namespace
} // namespace eng::test
