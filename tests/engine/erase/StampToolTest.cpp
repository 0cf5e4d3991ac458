/*
 * Drives the stamp tool with simulated fingers and reads the cover's mask to see what was rubbed
 * away. A press starts a stroke with one stamp, and later moves stamp the segment from the last
 * stamped point to the finger, limited by the delay. Most checks pair a point that must be gone
 * with one that must be untouched, which exposes lines joined by mistake. The mask version shows
 * whether a frame changed anything at all.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/erase/StampTool.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "tests/engine/erase/EraseWorld.h"

namespace eng::test {
namespace {

// A 3 x 1 unit cover across the middle of the screen and the tool on an "Eraser"
// object, with a hard brush 0.2 wide that stamps every frame unless a test slows it.
class StampToolTest : public EraseWorld {
protected:
    StampToolTest() { Build(); }

    // Separate from the constructor because table tests call it again after Restart, so that cover
    // and tool point to the objects of the new world.
    void Build() {
        cover = Cover({0, 0}, 300, 100);
        tool = Make("Eraser")->AddComponent<StampTool>();
        tool->brush.size = 0.2f;
        tool->delayBetweenStamps = 0;
    }

    // Together with Whole this leaves a gap on purpose: a partly rubbed pixel has an alpha between
    // 0 and 255 and satisfies neither.
    bool Erased(Vector2 world) { return AlphaAt(*cover, world) == 0; }
    bool Whole(Vector2 world) { return AlphaAt(*cover, world) == 255; }
    // Every point of the line from a to b, a pixel apart, is rubbed away.
    ::testing::AssertionResult Channel(Vector2 a, Vector2 b) {
        int steps = static_cast<int>(Vector2::Distance(a, b) / 0.01f);
        for (int i = 0; i <= steps; ++i) {
            Vector2 p = Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps));
            if (!Erased(p)) return ::testing::AssertionFailure() << "gap at " << p.x << ", " << p.y;
        }
        return ::testing::AssertionSuccess();
    }

    DestructibleSprite* cover = nullptr;
    StampTool* tool = nullptr;
};

TEST_F(StampToolTest, APressStampsOnceAtTheFinger) {
    Press({-1, 0});
    EXPECT_TRUE(Erased({-1, 0}));
    // The brush reaches 0.1 from its centre, so a point 0.2 away must keep its full alpha.
    EXPECT_TRUE(Whole({-0.8f, 0}));
    EXPECT_TRUE(tool->stroking());
    // The version stands still while the mask does, so equal values mean that the five frames
    // stamped nothing new.
    uint64_t version = cover->maskVersion();
    Frames(5);
    EXPECT_EQ(cover->maskVersion(), version) << "a finger held still adds nothing";
    Release();
    EXPECT_FALSE(tool->stroking());
}

TEST_F(StampToolTest, HoldingAndMovingStampsTheSegmentAtMostOncePerDelay) {
    tool->delayBetweenStamps = 0.05f; // three frames
    Press({-1.2f, 0});
    std::vector<int> stampedAt;
    for (int frame = 1; frame <= 12; ++frame) {
        uint64_t before = cover->maskVersion();
        // Each move is one frame and 0.1 units, so three frames pass between stamps and each has
        // 0.3 to cover. Round stamps 0.2 wide at the finger alone would leave gaps for Channel to
        // find.
        Move({-1.2f + 0.1f * static_cast<float>(frame), 0});
        if (cover->maskVersion() != before) stampedAt.push_back(frame);
    }
    EXPECT_EQ(stampedAt, (std::vector<int>{3, 6, 9, 12}));
    EXPECT_TRUE(Channel({-1.2f, 0}, {0, 0})) << "each segment starts where the last stamp was";
    EXPECT_NEAR(tool->lastStampPoint().x, 0, 1e-3f);
}

TEST_F(StampToolTest, AFastDragLeavesAContinuousChannel) {
    Press({-1.3f, 0});
    Move({1.3f, 0.3f}); // across the whole cover in one frame
    EXPECT_TRUE(Channel({-1.3f, 0}, {1.3f, 0.3f}));
    // The line passes x = 0 at a height of 0.15, so this point is far outside the brush.
    EXPECT_TRUE(Whole({0, -0.3f}));
}

TEST_F(StampToolTest, AStrokeEndedByCodeOrByLiftingNeverJoinsTheNextOne) {
    struct Row {
        std::string label;
        bool lift;
    };
    for (const Row& row : {Row{"EndStroke", false}, Row{"lifting the finger", true}}) {
        Restart();
        Build();
        Press({-1, 0});
        if (row.lift) {
            Release();
            Press({1, 0});
        } else {
            // The finger stays down here, so the next move has to open a new stroke without a new
            // press.
            tool->EndStroke();
            Move({1, 0});
        }
        EXPECT_TRUE(Erased({-1, 0})) << row.label;
        EXPECT_TRUE(Erased({1, 0})) << row.label << ": the new stroke begins at the finger";
        EXPECT_TRUE(Whole({0, 0})) << row.label << ": and draws no line from the old one";
        Move({1.2f, 0});
        EXPECT_TRUE(Channel({1, 0}, {1.2f, 0})) << row.label << ": then goes on as a stroke";
    }
}

TEST_F(StampToolTest, AFingerThatPressedOnBlockingUiIsIgnored) {
    Input::Install();
    // Stands in for the UI: it marks the finger in the frame the button goes down. The later move
    // is ignored too, so the mark lasts for the whole hold.
    engine->AddHook(FrameHook::Input, [] {
        if (Input::GetMouseButtonDown(0)) Gestures::MarkBlocked(Input::pointerFingerId());
    });
    uint64_t version = cover->maskVersion();
    Press({-1, 0});
    Move({1, 0});
    EXPECT_EQ(cover->maskVersion(), version);
    EXPECT_FALSE(tool->stroking());
}

// Each row has two ways to switch, applied to the same hold: off before the press, on, off and on
// again, with the finger never lifted.
TEST_F(StampToolTest, AToolThatIsOffOrOnAnInactiveObjectDoesNothingAndStartsAfreshWhenOn) {
    struct Row {
        std::string label;
        void (*off)(StampTool&);
        void (*on)(StampTool&);
    };
    const std::vector<Row> rows = {
        {"disabled", [](StampTool& t) { t.SetEnabled(false); }, [](StampTool& t) { t.SetEnabled(true); }},
        {"inactive object", [](StampTool& t) { t.gameObject()->SetActive(false); },
         [](StampTool& t) { t.gameObject()->SetActive(true); }},
    };
    for (const Row& row : rows) {
        Restart();
        Build();
        row.off(*tool);
        uint64_t version = cover->maskVersion();
        // The finger goes down while the tool is off, so this position must not become the start
        // of a later segment.
        Press({-1.2f, 0});
        Move({-1, 0});
        EXPECT_EQ(cover->maskVersion(), version) << row.label;

        // Switched on mid-hold, it begins at the finger; switched off mid-stroke, that
        // stroke is over.
        row.on(*tool);
        Move({-0.8f, 0});
        EXPECT_TRUE(Erased({-0.8f, 0})) << row.label;
        EXPECT_TRUE(Whole({-1.2f, 0})) << row.label;
        row.off(*tool);
        version = cover->maskVersion();
        // Moves on unseen from -0.8 to 0. After the tool is on again, neither this point nor the
        // stretch leading to it may be rubbed.
        Move({0, 0});
        EXPECT_EQ(cover->maskVersion(), version) << row.label;
        row.on(*tool);
        Move({1, 0});
        EXPECT_TRUE(Erased({1, 0})) << row.label;
        EXPECT_TRUE(Whole({0, 0})) << row.label;
        EXPECT_TRUE(Whole({-0.4f, 0})) << row.label << ": no line from where it was switched off";
    }
}

TEST_F(StampToolTest, ItErasesOnlyCoversOnItsLayersThatAreEnabled) {
    struct Row {
        std::string label;
        // A bit mask in which bit n stands for layer n: 1 << 5 matches a cover on layer 5, 1 << 4
        // does not, ~0 matches all layers and 0 matches none.
        int layers;
        int coverLayer;
        bool coverEnabled;
        bool erased;
    };
    const std::vector<Row> rows = {
        {"everything", ~0, 5, true, true},
        {"its layer", 1 << 5, 5, true, true},
        {"another layer", 1 << 4, 5, true, false},
        {"no layer", 0, 0, true, false},
        {"disabled cover", ~0, 0, false, false},
    };
    for (const Row& row : rows) {
        Restart();
        Build();
        tool->layers = row.layers;
        cover->gameObject()->SetLayer(row.coverLayer);
        cover->SetEnabled(row.coverEnabled);
        Press({0, 0});
        EXPECT_EQ(Erased({0, 0}), row.erased) << row.label;
    }
}

TEST_F(StampToolTest, AScreenSegmentIsStampedThroughTheWorldCameraEvenWhileTheToolIsOff) {
    // Being off stops the tool from following fingers, but a direct call must still stamp.
    tool->SetEnabled(false);
    tool->StampScreenSegment(ToScreen({-1, 0.2f}), ToScreen({1, -0.2f}));
    EXPECT_TRUE(Channel({-1, 0.2f}, {1, -0.2f}));
    EXPECT_TRUE(Whole({0, -0.35f}));
    EXPECT_FALSE(tool->stroking()) << "the finger's stroke is not touched";

    tool->SetEnabled(true);
    Press({-1.3f, -0.4f});
    // Both ends are the same point, so this stamps a single dot in the far corner while the
    // finger's own stroke is still running.
    tool->StampScreenSegment(ToScreen({1.3f, 0.4f}), ToScreen({1.3f, 0.4f}));
    Move({-1.1f, -0.4f});
    EXPECT_TRUE(Channel({-1.3f, -0.4f}, {-1.1f, -0.4f}));
    EXPECT_TRUE(Whole({0, -0.4f})) << "the stroke went on from its own last point";
}

} // namespace
} // namespace eng::test
