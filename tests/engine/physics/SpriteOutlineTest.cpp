/*
 * Traces the solid part of alpha images into polygon paths and compares them with the shapes that
 * were drawn. AlphaGrid paints a test image from a predicate, SpriteOutline::Trace turns it into
 * paths, and a PolygonCollider2D holding those paths is probed at points known to be in or out.
 * The last test goes through a real Sprite and checks the threshold, scale and pivot directly on
 * the path.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/SpriteOutline.h"
#include "engine/render/Sprite.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace eng::test {
namespace {

// An alpha image drawn by a predicate over pixel centres (x + 0.5, y + 0.5).
struct AlphaGrid {
    int width, height;
    std::vector<uint8_t> alpha;
    // Solid pixels get 200 and the others 20, well to either side of the threshold of 128, so
    // these images do not depend on its exact value.
    AlphaGrid(int w, int h, const std::function<bool(float, float)>& solid) : width(w), height(h), alpha(static_cast<size_t>(w) * h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                alpha[static_cast<size_t>(y) * w + x] = solid(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) ? 200 : 20;
    }
    // The view is made from a pointer into alpha, so the grid must outlive its use. Building it on
    // request keeps it right after a grid has been copied into a table.
    SpriteOutline::AlphaImage View() const { return {alpha.data(), width, height, 1}; }
};

class SpriteOutlineTest : public PhysicsTestWorld {};

TEST_F(SpriteOutlineTest, TracedDiscMatchesTheDiscWithinTwoPixels) {
    const float cx = 32, cy = 32, r = 20;
    AlphaGrid disc(64, 64, [&](float x, float y) { return std::hypot(x - cx, y - cy) <= r; });
    auto paths = SpriteOutline::Trace(disc.View(), 100, {0.5f, 0.5f});
    ASSERT_EQ(paths.size(), 1u);
    // The disc is 40 pixels across, so its stepped border is 160 pixel edges long. Fewer than 80
    // points means that over half of them were merged.
    EXPECT_LT(paths[0].size(), 80u) << "straight runs and steps are simplified away";

    auto* poly = Place("Disc", {0, 0})->AddComponent<PolygonCollider2D>();
    poly->SetPaths(paths);
    // Pixels to world: 100 per unit, the pivot (image centre) at the object's origin.
    int checked = 0;
    for (float py = 0; py <= 64; py += 0.5f)
        for (float px = 0; px <= 64; px += 0.5f) {
            float d = std::hypot(px - cx, py - cy);
            // Points within 2 pixels of the circle are skipped, because there the simplified
            // outline may fall on either side of it.
            if (std::fabs(d - r) < 2) continue;
            Vector2 world((px - 32) / 100, (py - 32) / 100);
            EXPECT_EQ(poly->OverlapPoint(world), d < r) << "pixel point " << px << "," << py;
            ++checked;
        }
    // Guards against a loop that skips too much: of 129 x 129 = 16641 samples, the band takes
    // about 2000.
    EXPECT_GT(checked, 10000);
}

TEST_F(SpriteOutlineTest, RegionsHolesDotsAndTouchingCorners) {
    struct Row {
        const char* label;
        AlphaGrid image;
        size_t paths;
        std::vector<Vector2> inside, outside;  // pixel coordinates
    };
    // The ring gives one path, for its outer edge, so its centre counts as inside. In the corner
    // case the blocks share just the point (4,4) and must give two paths rather than one that
    // touches itself.
    std::vector<Row> rows = {
        {"two separate blocks", AlphaGrid(20, 10, [](float x, float y) { return y > 2 && y < 8 && (x < 6 || x > 12); }), 2,
         {{3, 5}, {16, 5}}, {{9, 5}, {3, 9}}},
        {"ring: the hole is filled", AlphaGrid(20, 20, [](float x, float y) {
             float d = std::hypot(x - 10, y - 10);
             return d < 9 && d > 4;
         }), 1, {{10, 10}, {10, 3}}, {{0.5f, 0.5f}}},
        {"single-pixel dots are dropped", AlphaGrid(10, 10, [](float x, float y) { return (x == 2.5f && y == 2.5f) || (x == 7.5f && y == 7.5f); }), 0, {}, {}},
        {"blocks touching at one corner stay apart", AlphaGrid(8, 8, [](float x, float y) { return (x < 4) == (y < 4); }), 2,
         {{2, 2}, {6, 6}}, {{2, 6}, {6, 2}}},
        {"empty image", AlphaGrid(8, 8, [](float, float) { return false; }), 0, {}, {}},
    };
    for (auto& row : rows) {
        Restart();
        // With 1 pixel per unit and the pivot at (0,0), pixel coordinates are also the collider's,
        // so the probe points need no conversion.
        auto paths = SpriteOutline::Trace(row.image.View(), 1, {0, 0});
        EXPECT_EQ(paths.size(), row.paths) << row.label;
        auto* poly = Place("Shape", {0, 0})->AddComponent<PolygonCollider2D>();
        poly->SetPaths(paths);
        for (Vector2 p : row.inside) EXPECT_TRUE(poly->OverlapPoint(p)) << row.label << " at " << p.x << "," << p.y;
        for (Vector2 p : row.outside) EXPECT_FALSE(poly->OverlapPoint(p)) << row.label << " at " << p.x << "," << p.y;
    }
}

TEST_F(SpriteOutlineTest, SpriteOutlineUsesItsAlphaPixelsPerUnitAndPivot) {
    // 8 x 4 RGBA, solid (alpha 128, the threshold) at x 2..5, y 1..2; alpha 127 elsewhere.
    const int w = 8, h = 4;
    // The colour bytes are 255 everywhere, so the block can be found by alpha alone. The values
    // 127 and 128 lie next to each other and show that the threshold itself counts as solid.
    std::vector<uint8_t> rgba(w * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rgba[(y * w + x) * 4 + 3] = (x >= 2 && x <= 5 && y >= 1 && y <= 2) ? 128 : 127;
    Sprite sprite(w, h, rgba, 10, {0.25f, 0.5f});
    auto paths = SpriteOutline::Trace(sprite);
    ASSERT_EQ(paths.size(), 1u);
    // Pivot at pixel (2, 2); 10 pixels per unit: the block spans x 0..0.4, y -0.1..0.1.
    ASSERT_EQ(paths[0].size(), 4u);
    // The extremes are compared instead of the corners one by one, so the test does not depend on
    // which corner the path starts from. Pixels 2..5 cover the edges 2 to 6, hence (6 - 2) / 10 =
    // 0.4.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vector2 p : paths[0]) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 0, 1e-5f);
    EXPECT_NEAR(maxX, 0.4f, 1e-5f);
    EXPECT_NEAR(minY, -0.1f, 1e-5f);
    EXPECT_NEAR(maxY, 0.1f, 1e-5f);
    EXPECT_GT(ConvexDecomposition::SignedArea2(paths[0]), 0) << "outlines wind counter-clockwise";

    EXPECT_TRUE(SpriteOutline::Trace(Sprite()).empty());
}

} // namespace
} // namespace eng::test
