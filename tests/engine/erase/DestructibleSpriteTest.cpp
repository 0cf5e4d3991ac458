/*
 * Checks a sprite cover that can be rubbed away with brushes, by looking at its alpha mask, its
 * count of solid pixels and the picture shown. A stamp is given in world units, mapped to pixels
 * through the cover's transform and renderer, and takes alpha from the mask; the renderer's
 * private copy follows, while the source picture stays whole. The solid count is cached until the
 * mask changes, and a version number tells whether it did. Without special sizes, 100 pixels make
 * one world unit, which is the key to the numbers here.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/engine/erase/EraseWorld.h"

namespace eng::test {
namespace {

class DestructibleSpriteTest : public EraseWorld {};

TEST_F(DestructibleSpriteTest, AStampRemovesTheDiscAreaAndHardnessSetsItsSolidPart) {
    // A pixel stops being solid where the stamp takes at least half its alpha: inside
    // (1 + hardness) / 2 of the radius. A pixel three quarters out keeps what the soft
    // edge leaves it.
    struct Row {
        float hardness;
        float solidRadiusShare;
        int alphaThreeQuartersOut;
    };
    // Between hardness * radius and the rim the erased share falls evenly from all to nothing. At
    // three quarters out, hardness 0.5 is half way down that slope and leaves 127 of 255; hardness
    // 0 takes a quarter and leaves 191.
    const std::vector<Row> rows = {{1, 1, 0}, {0.5f, 0.75f, 127}, {0, 0.5f, 191}};
    for (const Row& row : rows) {
        Restart();
        DestructibleSprite* cover = Cover({0, 0}, 200, 200);
        ASSERT_EQ(cover->SolidPixelCount(), 200 * 200);
        // The centre of pixel (100, 100), 40 pixels of radius.
        cover->StampCircle({0.005f, 0.005f}, 0.4f, row.hardness);
        // The solid radius is 40, 30 or 20 pixels, so about 5027, 2827 or 1257 pixels go. The 2 %
        // tolerance allows for a round edge on square pixels.
        float r = 40 * row.solidRadiusShare;
        float expected = Pi * r * r;
        EXPECT_NEAR(200 * 200 - cover->SolidPixelCount(), expected, expected * 0.02f) << "hardness " << row.hardness;
        EXPECT_EQ(cover->mask().At(100, 100), 0) << "the centre always goes, hardness " << row.hardness;
        EXPECT_NEAR(cover->mask().At(130, 100), row.alphaThreeQuartersOut, 2) << "hardness " << row.hardness;
        EXPECT_EQ(cover->mask().At(141, 100), 255) << "outside the brush, hardness " << row.hardness;
    }
}

TEST_F(DestructibleSpriteTest, OnlyAlphaFromHalfWayCountsAsSolid) {
    struct Row {
        uint8_t alpha;
        int solid;
    };
    // A pixel is solid from alpha 128 up, so a picture of 100 equal pixels counts either fully or
    // not at all.
    for (Row row : {Row{127, 0}, Row{128, 100}, Row{0, 0}, Row{255, 100}}) {
        Restart();
        EXPECT_EQ(Cover({0, 0}, Picture(10, 10, 100, row.alpha))->SolidPixelCount(), row.solid) << int(row.alpha);
    }
}

TEST_F(DestructibleSpriteTest, TheCountIsWalkedOnceAfterEachChange) {
    DestructibleSprite* cover = Cover();
    int whole = cover->SolidPixelCount();
    // Read after the first count, so the walk that count needed is already included and later
    // differences come from the calls under test.
    int scans = cover->mask().solidScans();
    EXPECT_EQ(cover->SolidPixelCount(), whole);
    Frames(3);
    EXPECT_EQ(cover->SolidPixelCount(), whole);
    EXPECT_EQ(cover->mask().solidScans(), scans) << "nothing changed, nothing walked";

    cover->StampCircle({0, 0}, 0.2f);
    cover->StampCircle({0.3f, 0}, 0.2f);
    int rubbed = cover->SolidPixelCount();
    EXPECT_LT(rubbed, whole);
    EXPECT_EQ(cover->SolidPixelCount(), rubbed);
    EXPECT_EQ(cover->mask().solidScans(), scans + 1) << "two stamps, one walk when asked";

    // A stamp that alters no pixel must leave the version alone; otherwise the cached count would
    // be thrown away for nothing.
    uint64_t version = cover->maskVersion();
    cover->StampCircle({5, 5}, 0.2f);
    cover->StampCircle({0, 0}, 0.1f);
    EXPECT_EQ(cover->maskVersion(), version) << "off the picture, and where nothing is left";
    EXPECT_EQ(cover->SolidPixelCount(), rubbed);
    EXPECT_EQ(cover->mask().solidScans(), scans + 1);
}

TEST_F(DestructibleSpriteTest, ClearAndRestoreWorkOnTheCoverItsCopyAndNotTheSharedPicture) {
    auto picture = Picture(100, 100);
    DestructibleSprite* a = Cover({0, 0}, picture);
    DestructibleSprite* b = Cover({3, 0}, picture);
    auto* shown = a->GetComponent<SpriteRenderer>();
    // Both covers start from the same picture object, so without a copy per cover a stamp on one
    // would show on the other and spoil the source for Restore.
    ASSERT_NE(shown->sprite(), picture) << "the renderer draws a private copy";
    ASSERT_NE(shown->sprite(), b->GetComponent<SpriteRenderer>()->sprite());

    a->StampCircle({0, 0}, 0.2f);
    EXPECT_EQ(shown->sprite()->GetPixel(50, 50).a, 0) << "the shown copy follows the mask";
    EXPECT_EQ(picture->GetPixel(50, 50).a, 255);
    EXPECT_EQ(b->SolidPixelCount(), 100 * 100) << "covers sharing a picture are rubbed apart";

    uint64_t before = shown->sprite()->version();
    a->Clear();
    EXPECT_EQ(a->SolidPixelCount(), 0);
    EXPECT_EQ(shown->sprite()->GetPixel(10, 90).a, 0);
    EXPECT_GT(shown->sprite()->version(), before) << "marked for upload";
    // Stamping a mask that is already empty has to stay harmless: the count remains 0 and does not
    // go below it.
    a->StampCircle({0, 0}, 0.2f);
    EXPECT_EQ(a->SolidPixelCount(), 0);

    a->Restore();
    EXPECT_EQ(a->SolidPixelCount(), 100 * 100);
    EXPECT_EQ(shown->sprite()->GetPixel(50, 50), picture->GetPixel(50, 50));
    uint64_t version = a->maskVersion();
    a->Restore();
    EXPECT_EQ(a->maskVersion(), version) << "restoring a whole picture changes nothing";

    // Makes one pixel of the source clear, so the next Restore gives 9999 solid pixels.
    picture->SetPixel(0, 0, {0, 0, 0, 0});
    picture->MarkPixelsChanged();
    a->Restore();
    EXPECT_EQ(a->SolidPixelCount(), 100 * 100 - 1) << "restored from the picture as it is now";
}

TEST_F(DestructibleSpriteTest, ADisabledCoverTakesNoStampsButClearsAndRestores) {
    DestructibleSprite* cover = Cover();
    // Being disabled blocks only the rubbing. Clear and Restore are direct orders and still work,
    // so the cover can be reset while it is off.
    cover->SetEnabled(false);
    cover->StampCircle({0, 0}, 0.3f);
    EXPECT_EQ(cover->SolidPixelCount(), 200 * 200);
    cover->Clear();
    EXPECT_EQ(cover->SolidPixelCount(), 0);
    cover->Restore();
    EXPECT_EQ(cover->SolidPixelCount(), 200 * 200);

    cover->SetEnabled(true);
    cover->gameObject()->SetActive(false);
    cover->StampCircle({0, 0}, 0.3f);
    EXPECT_EQ(cover->SolidPixelCount(), 200 * 200) << "nor does one on an inactive object";
}

TEST_F(DestructibleSpriteTest, StampsLandWhereTheCoverIsDrawnWhateverItsTransform) {
    // A 2 x 1 unit picture (200 x 100 pixels) at (1, 0.5); each row turns, scales or
    // mirrors it and names the world point that falls on pixel (160, 70). The mirror
    // image of that pixel, (40, 30), must stay.
    struct Row {
        std::string label;
        float rotation;
        Vector3 scale;
        bool flipX;
        Vector2 size;
        Vector2 offset;
    };
    // Pixel (160, 70) lies (60, 20) pixels from the centre, which is (0.6, 0.2) units. The offsets
    // are that vector after size, flip and scale, then rotation: mirrored it is (-0.6, 0.2), and
    // turned by 90 that becomes (-0.2, -0.6).
    const std::vector<Row> rows = {
        {"plain", 0, {1, 1, 1}, false, {}, {0.6f, 0.2f}},
        {"turned 90", 90, {1, 1, 1}, false, {}, {-0.2f, 0.6f}},
        {"turned 180", 180, {1, 1, 1}, false, {}, {-0.6f, -0.2f}},
        {"scaled 2 x 0.5", 0, {2, 0.5f, 1}, false, {}, {1.2f, 0.1f}},
        {"mirrored by scale", 0, {-1, 1, 1}, false, {}, {-0.6f, 0.2f}},
        {"mirrored by the renderer", 0, {1, 1, 1}, true, {}, {-0.6f, 0.2f}},
        {"drawn at 4 x 2 units", 0, {1, 1, 1}, false, {4, 2}, {1.2f, 0.4f}},
        {"turned 90 and mirrored", 90, {-1, 1, 1}, false, {}, {-0.2f, -0.6f}},
    };
    for (const Row& row : rows) {
        Restart();
        DestructibleSprite* cover = Cover({1, 0.5f}, Picture(200, 100));
        Transform* t = cover->transform();
        t->SetRotation(row.rotation);
        t->SetLocalScale(row.scale);
        auto* r = cover->GetComponent<SpriteRenderer>();
        r->SetFlipX(row.flipX);
        // Rows with an empty size keep the picture's natural size, 2 x 1 units.
        if (row.size.x > 0) r->SetSize(row.size);

        Vector2 world = Vector2{1, 0.5f} + row.offset;
        Vector2 px = cover->WorldToPixel(world);
        EXPECT_NEAR(px.x, 160, 0.01f) << row.label;
        EXPECT_NEAR(px.y, 70, 0.01f) << row.label;
        // Both directions of the mapping have to agree, so going to the pixel and back returns the
        // starting point.
        Vector2 back = cover->PixelToWorld().Apply(px);
        EXPECT_NEAR(back.x, world.x, 1e-4f) << row.label;
        EXPECT_NEAR(back.y, world.y, 1e-4f) << row.label;

        cover->StampCircle(world, 0.03f);
        EXPECT_EQ(cover->mask().At(160, 70), 0) << row.label;
        // These are the places the stamp would hit if x, y or both were flipped by mistake: 200 -
        // 160 = 40 and 100 - 70 = 30.
        for (auto [x, y] : {std::pair{40, 30}, {40, 70}, {160, 30}})
            EXPECT_EQ(cover->mask().At(x, y), 255) << row.label << ": mirror image " << x << ", " << y;
        EXPECT_EQ(AlphaAt(*cover, world), 0) << row.label;
    }
}

TEST_F(DestructibleSpriteTest, ASegmentReachesBackAlongTheDragAsFarAsItsStretch) {
    // Brush 0.2 wide from (-1, 0) to (1, 0) over a 3 x 1 cover.
    struct Row {
        float stretch;
        float erasedFromX; // the channel runs from here to the segment's end
    };
    // The segment is 2 units long and ends at x = 1. Stretch 1 covers all of it, 0.5 reaches back
    // 1 unit to x = 0, and 0 leaves a single stamp at the end.
    for (Row row : {Row{1, -1}, Row{0.5f, 0}, Row{0, 1}}) {
        Restart();
        DestructibleSprite* cover = Cover({0, 0}, 300, 100);
        Brush brush;
        brush.size = 0.2f;
        brush.stretch = row.stretch;
        cover->StampSegment({-1, 0}, {1, 0}, brush);
        std::string label = "stretch " + std::to_string(row.stretch);
        // Steps of one pixel find gaps between stamps. The brush reaches 0.1 to either side, so
        // 0.085 must be gone and 0.115 untouched, a margin of 1.5 pixels each way.
        for (float x = row.erasedFromX; x <= 1.0f; x += 0.01f) {
            ASSERT_EQ(AlphaAt(*cover, {x, 0}), 0) << label << " gap at x = " << x;
            ASSERT_EQ(AlphaAt(*cover, {x, 0.085f}), 0) << label << " narrow at x = " << x;
            ASSERT_EQ(AlphaAt(*cover, {x, 0.115f}), 255) << label << " too wide at x = " << x;
        }
        EXPECT_EQ(AlphaAt(*cover, {row.erasedFromX - 0.15f, 0}), 255) << label;
        EXPECT_EQ(AlphaAt(*cover, {1.15f, 0}), 255) << label;
    }
}

TEST_F(DestructibleSpriteTest, ATextureBrushErasesItsOwnShape) {
    // A ring: opaque but for a clear centre square of half its width.
    std::vector<uint8_t> px;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Four of the eight texels per side are clear, and only the texture's alpha differs,
            // so the shape comes from alpha alone.
            bool centre = x >= 2 && x < 6 && y >= 2 && y < 6;
            px.insert(px.end(), {255, 255, 255, uint8_t(centre ? 0 : 255)});
        }
    Brush brush;
    brush.size = 0.8f;
    brush.texture = std::make_shared<Sprite>(8, 8, std::move(px));
    DestructibleSprite* cover = Cover();
    cover->StampBrush({0, 0}, brush);
    EXPECT_EQ(AlphaAt(*cover, {0, 0}), 255) << "the clear middle of the texture erases nothing";
    EXPECT_EQ(AlphaAt(*cover, {0.3f, 0}), 0);
    // This point is about 0.49 from the centre, beyond the 0.4 a round brush of this size would
    // reach, yet inside the square.
    EXPECT_EQ(AlphaAt(*cover, {0.35f, 0.35f}), 0) << "square corners, not a disc";
    EXPECT_EQ(AlphaAt(*cover, {0.45f, 0}), 255);
    // The brush covers 80 x 80 pixels less the clear 40 x 40, so 4800 should go; the slack of 320
    // is for the blended edges.
    EXPECT_NEAR(200 * 200 - cover->SolidPixelCount(), 80 * 80 - 40 * 40, 80 * 4);
}

TEST_F(DestructibleSpriteTest, BrushesOfNoSizeOrBadValuesEraseNothing) {
    DestructibleSprite* cover = Cover();
    // A single bad size must not reach the mask, since NaN fails ordinary comparisons and an
    // infinite brush would cover everything.
    for (float size : {0.0f, -1.0f, NAN, INFINITY}) {
        Brush brush;
        brush.size = size;
        cover->StampSegment({-0.5f, 0}, {0.5f, 0}, brush);
        EXPECT_EQ(cover->SolidPixelCount(), 200 * 200) << size;
    }
    Brush odd;
    odd.size = 0.2f;
    odd.hardness = NAN;
    odd.stretch = -3;
    cover->StampSegment({-0.5f, 0}, {0.5f, 0}, odd);
    EXPECT_EQ(AlphaAt(*cover, {0.5f, 0}), 0) << "NaN hardness erases hard, negative stretch as 0";
    EXPECT_EQ(AlphaAt(*cover, {0, 0}), 255);
    // No result is checked here; the calls only have to return when given NaN ends or a centre and
    // radius far outside any pixel range.
    cover->StampSegment({NAN, 0}, {0, NAN}, odd);
    cover->StampCircle({1e30f, -1e30f}, 1e20f);
}

TEST_F(DestructibleSpriteTest, ThePictureGivenToTheRendererLaterIsTakenUpWhole) {
    LogCapture log;
    GameObject* go = Make("Late");
    // The cover is added before its renderer on purpose: a missing renderer must not be reported
    // the moment the component is added.
    auto* cover = go->AddComponent<DestructibleSprite>();
    auto* r = go->AddComponent<SpriteRenderer>();
    EXPECT_EQ(cover->SolidPixelCount(), 0) << "no picture yet";
    EXPECT_FALSE(log.Contains("no SpriteRenderer")) << "the renderer came right after it";
    r->SetSprite(Picture(40, 40));
    // No frame has run since the picture was set, so asking for the count is enough to make the
    // cover take it up.
    EXPECT_EQ(cover->SolidPixelCount(), 40 * 40);
    cover->StampCircle({0, 0}, 0.1f);

    auto next = Picture(30, 20);
    r->SetSprite(next);
    Frames(1);
    EXPECT_NE(r->sprite(), next) << "swapped for a private copy before it is drawn";
    // All 600 pixels are solid: the hole rubbed into the earlier picture is not carried over to
    // the new one.
    EXPECT_EQ(cover->SolidPixelCount(), 30 * 20);

    // Removing the cover must give the renderer its source picture back, or it would go on showing
    // the private copy.
    Destroy(cover);
    Frames(1);
    EXPECT_EQ(r->sprite(), next) << "without the component the renderer shows the picture itself";
}

TEST_F(DestructibleSpriteTest, WithoutARendererItLogsOnceAndErasesNothing) {
    LogCapture log;
    auto* cover = Make("Bare")->AddComponent<DestructibleSprite>();
    cover->StampCircle({0, 0}, 1);
    cover->Clear();
    cover->Restore();
    EXPECT_EQ(cover->SolidPixelCount(), 0);
    Frames(2);
    // Three calls, a count and two frames all meet the missing renderer, but the message must
    // appear once and not flood the log.
    EXPECT_EQ(log.Count("no SpriteRenderer"), 1);
}

} // namespace
} // namespace eng::test
