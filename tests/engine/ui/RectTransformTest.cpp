/*
 * Checks how rectangles are worked out from anchors, pivot, anchored position and size, and that
 * the different ways of reading and changing them agree. Most tests build a small tree under a
 * canvas, change one thing and compare the rectangle on the screen with one worked out by hand.
 * The canvas is 720 units wide on every screen used here, and one scale factor turns units into
 * pixels. Later tests cover scenes read from JSON, copies, moves made through the plain transform,
 * and cached rectangles that must follow each change above them.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectReader.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Engine.h"
#include "tests/engine/ui/UiWorld.h"

namespace eng::test {
namespace {

using RectTransformTest = UiWorld;

// The tolerance absorbs float rounding from scaled and halved values; the text names the case when
// one of many fails.
void ExpectPoint(Vector2 actual, Vector2 expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

void ExpectRect(Rect actual, Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceElementsOnEveryScreen) {
    // The reference height is the screen height in canvas units: the width fixes the scale at 1080
    // / 720 = 1.5, so 2340 pixels give 1560 units.
    struct Screen {
        int width, height;
        float referenceHeight;
    };
    // Same shape as the reference, larger, and a taller phone.
    const Screen screens[] = {{720, 1280, 1280}, {1080, 1920, 1280}, {1080, 2340, 1560}};
    for (const Screen& screen : screens) {
        // A new world for each screen, with the size set before the canvas is made.
        Restart();
        Input::SetScreenSize(screen.width, screen.height);
        Canvas* canvas = MakeCanvas();
        float s = screen.width / 720.0f, H = screen.referenceHeight;
        std::string where = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), s) << where;
        // The local rectangle is measured from the pivot, which sits in the middle of the canvas,
        // so its lower-left corner is negative.
        ExpectRect(canvas->rectTransform()->rect(), {-360, -H / 2, 720, H}, where + " canvas");

        RectTransform* centred = MakeRect("centred", canvas->transform(), {0, 0}, {100, 50});
        // Left edge 360 - 50 = 310 and lower edge H / 2 - 25, both in units and then scaled. On
        // the tallest screen that is 465 and 1132.5 pixels.
        ExpectRect(centred->screenRect(), {310 * s, (H / 2 - 25) * s, 100 * s, 50 * s}, where + " centred");

        RectTransform* stretched = MakeRect("stretched", canvas->transform(), {}, {});
        stretched->SetAnchorMin({0, 0});
        stretched->SetAnchorMax({1, 1});
        // With anchors in opposite corners, the offsets are distances from the parent's corners:
        // 10 and 20 in from the lower left, 30 and 40 in from the upper right. That leaves 720 -
        // 40 = 680 by H - 60.
        stretched->SetOffsetMin({10, 20});
        stretched->SetOffsetMax({-30, -40});
        ExpectRect(stretched->rect(), {-340, (H - 60) / -2, 680, H - 60}, where + " stretched local");
        ExpectRect(stretched->screenRect(), {10 * s, 20 * s, 680 * s, (H - 60) * s}, where + " stretched");
        // For a stretched element the size is relative to the parent, so an inset shows as a
        // negative number.
        EXPECT_EQ(stretched->sizeDelta(), (Vector2{-40, -60})) << where;

        // Hung from the top edge by its top: a header strip.
        RectTransform* header = MakeRect("header", canvas->transform(), {0, -50}, {200, 100});
        header->SetAnchorMin({0.5f, 1});
        header->SetAnchorMax({0.5f, 1});
        header->SetPivot({0.5f, 1});
        // The pivot, here the top edge, hangs 50 below the top of the canvas, so the lower edge is
        // at H - 50 - 100.
        ExpectRect(header->screenRect(), {260 * s, (H - 150) * s, 200 * s, 100 * s}, where + " header");

        // In the lower-right corner of the stretched parent, 5 in from both edges.
        RectTransform* corner = MakeRect("corner", stretched, {-5, 5}, {20, 20});
        corner->SetAnchorMin({1, 0});
        corner->SetAnchorMax({1, 0});
        corner->SetPivot({1, 0});
        // The parent's right edge is at 10 + 680 = 690, so this one spans 665 to 685 across. Its
        // lower edge is 5 above the parent's, at 20 + 5 = 25.
        ExpectRect(corner->screenRect(), {(690 - 25) * s, 25 * s, 20 * s, 20 * s}, where + " corner");

        // The corners run clockwise from the lower left and come in scaled screen units, not in
        // the element's own.
        auto corners = corner->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, 665 * s, 0.01f) << "lower-left first";
        EXPECT_NEAR(corners[1].y, 45 * s, 0.01f) << "then upper-left";
        EXPECT_NEAR(corners[2].x, 685 * s, 0.01f) << "then upper-right";
        EXPECT_NEAR(corners[3].y, 25 * s, 0.01f) << "then lower-right";
    }
}

TEST_F(RectTransformTest, OffsetsAndSizesAreViewsOfTheSameRectangle) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("r", canvas->transform(), {10, -10}, {100, 50});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition({10, -10});
    // With the pivot in the upper-left corner, the anchored position is that corner: the rectangle
    // runs from 10 to 110 across and from -60 to -10 up, measured from the anchor.
    EXPECT_EQ(rt->offsetMin(), (Vector2{10, -60}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{110, -10}));

    // Moving the lower edge down grows the rectangle and keeps the top edge.
    rt->SetOffsetMin({10, -100});
    // The height is now -10 - (-100) = 90.
    EXPECT_EQ(rt->sizeDelta(), (Vector2{100, 90}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{110, -10}));

    // A horizontal stretch: the size asked for is the full width whatever the anchors.
    rt->SetAnchorMin({0.25f, 0.5f});
    rt->SetAnchorMax({0.75f, 0.5f});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(rt->rect().width, 500);
    // The anchors span half of 720, which is 360, and the rest of the 500 has to come from the
    // size: 140.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 140);
    // The vertical anchors coincide, so on this axis the size asked for is the size itself.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
    EXPECT_FLOAT_EQ(rt->rect().height, 30);
}

TEST_F(RectTransformTest, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas->transform(), {0, 0}, {200, 200});
    RectTransform* badge = MakeRect("badge", panel, {0, 0}, {20, 20});
    badge->SetAnchorMin({1, 1});
    badge->SetAnchorMax({1, 1});
    // The panel's upper-right corner: 360 + 100 and 640 + 100.
    EXPECT_EQ(badge->screenRect().center(), (Vector2{460, 740}));

    panel->SetSizeDelta({400, 100});
    // The badge has moved on the screen, yet its own anchored position is untouched: only the
    // anchor moved, to 360 + 200 and 640 + 50.
    EXPECT_EQ(badge->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(badge->screenRect().center(), (Vector2{560, 690}));
    EXPECT_EQ(badge->transform()->position(), (Vector3{560, 690, 0})) << "the Transform base sees it at once";

    // A new screen shape re-places the tree at the next frame.
    Input::SetScreenSize(720, 1440);
    Frames(1);
    // The width is unchanged, so the scale stays 1 and only the middle of the screen rises, from
    // 640 to 720; the panel's half height of 50 comes on top.
    EXPECT_EQ(badge->screenRect().center(), (Vector2{560, 770}));
}

TEST_F(RectTransformTest, MovesThroughTheTransformBaseBecomeTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect("a", canvas->transform(), {0, 0}, {100, 100});
    // Anchored to the lower-left corner of the canvas at scale 1, so the anchored position and the
    // centre on the screen are the same numbers.
    a->SetAnchorMin({0, 0});
    a->SetAnchorMax({0, 0});
    a->SetAnchoredPosition({50, 50});

    // As a tween of the local position would do.
    Vector3 local = a->localPosition();
    // Adds to the local position instead of setting it, since that is measured from the parent's
    // pivot and not from the anchor.
    a->SetLocalPosition(local + Vector3{30, 0, 0});
    EXPECT_EQ(a->anchoredPosition(), (Vector2{80, 50}));
    a->SetPosition(Vector3{400, 400, 0});
    EXPECT_EQ(a->screenRect().center(), (Vector2{400, 400}));
    EXPECT_EQ(a->anchoredPosition(), (Vector2{400, 400}));

    // Re-parenting without keeping the world position keeps the anchored position against
    // the new parent; keeping the world position makes a new anchored position.
    RectTransform* holder = MakeRect("holder", canvas->transform(), {100, 0}, {200, 200});
    a->SetParent(holder, false);
    ExpectPoint(a->anchoredPosition(), {400, 400}, "kept anchored");
    Rect h = holder->screenRect();
    // The holder's lower-left corner is at 360, 540, so the centre lands at 760, 940.
    ExpectPoint(a->screenRect().center(), {h.x + 400, h.y + 400}, "against the holder");
    Vector2 world = a->screenRect().center();
    a->SetParent(canvas->transform(), true);
    ExpectPoint(a->screenRect().center(), world, "kept world");
    // Back under the canvas, with the anchor in the screen's corner, the anchored position has to
    // become the world position itself.
    ExpectPoint(a->anchoredPosition(), world, "new anchored");
}

TEST_F(RectTransformTest, SceneFieldsAndCopiesKeepTheLayout) {
    Canvas* canvas = MakeCanvas();
    // A bar across the top with a label in its lower-left corner. The size of -20 takes 10 off
    // each side, and the top edge hangs 44 below the screen's.
    Json desc = Json::parse(R"({"name": "Bar", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -44], "sizeDelta": [-20, 100]}],
      "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [5, 5], "sizeDelta": [50, 20]}]}]})");
    GameObject* bar;
    {
        // The reader has to finish before the tree is activated below, so the tree comes alive
        // only when reading is complete.
        ObjectReader reader("test");
        bar = reader.Build(desc, canvas->transform());
        reader.Finish();
    }
    ConstructionScope::Activate(bar);
    // The node must have a rectangle as its transform, not a plain one; the assertion guards the
    // uses that follow.
    auto* rt = dynamic_cast<RectTransform*>(bar->transform());
    ASSERT_NE(rt, nullptr);
    // The top edge is at 1280 - 44 and the lower one 100 further down, at 1280 - 144. The label
    // then starts 5 above that, at 1280 - 139.
    ExpectRect(rt->screenRect(), {10, 1280 - 144, 700, 100}, "read");
    auto* label = dynamic_cast<RectTransform*>(bar->transform()->Find("Label"));
    ASSERT_NE(label, nullptr);
    ExpectRect(label->screenRect(), {15, 1280 - 139, 50, 20}, "read child");

    GameObject* copy = Instantiate(bar, canvas->transform());
    auto* copied = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->anchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(copied->pivot(), (Vector2{0.5f, 1}));
    // The copy hangs under the same canvas with the same fields, so it has to cover the original
    // exactly.
    ExpectRect(copied->screenRect(), rt->screenRect(), "copy");
    ExpectRect(dynamic_cast<RectTransform*>(copy->transform()->Find("Label"))->screenRect(), label->screenRect(), "copied child");
}

} // namespace
} // namespace eng::test

namespace eng::test {
namespace {

using RectTransformAuthoringTest = UiWorld;

// Scenes add a rectangle to a new child of an already laid-out parent and set only its
// anchors: it must start at its anchors, not where the old transform happened to be.
TEST_F(RectTransformAuthoringTest, ANewStretchedChildFillsABottomPivotedParent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* field = MakeRect("field", canvas->transform(), {0, 0}, {400, 84});
    field->SetAnchorMin({0.5f, 0});
    field->SetAnchorMax({0.5f, 0});
    field->SetPivot({0.5f, 0});
    field->SetAnchoredPosition({0, 40});
    // Starts with a plain transform under a parent that already has its place; the rectangle is
    // added afterwards.
    GameObject* child = Make("text", field);
    auto* text = child->AddComponent<RectTransform>();
    text->SetAnchorMin({0, 0});
    text->SetAnchorMax({1, 1});
    // The anchored position is deliberately left alone here, because its starting value is what
    // the test is about. The size makes the text 40 units narrower and just as high as the field.
    text->SetSizeDelta({-40, 0});
    Rect f = field->screenRect(), t = text->screenRect();
    EXPECT_NEAR(t.center().x, f.center().x, 0.5f);
    EXPECT_NEAR(t.center().y, f.center().y, 0.5f);
    EXPECT_NEAR(t.height, f.height, 0.5f);
    // The inset is in canvas units and the rectangles are in pixels, hence the scale.
    EXPECT_NEAR(t.width, f.width - 40 * Canvas::ScaleFactor(), 0.5f);
}

// Rectangles are cached; each way of changing one, or what it hangs from, must show in a
// descendant read right before and right after the change.
TEST_F(RectTransformTest, CachedRectanglesFollowEveryChangeAbove) {
    // The change gets every level of the tree, and the expected rectangle is that of the lowest
    // one, so a change has to pass through the caches between them.
    struct Case {
        const char* change;
        std::function<void(RectTransform& panel, RectTransform& child, RectTransform& leaf, Canvas& canvas)> apply;
        Rect leafOnScreen;
    };
    // Before a change the panel covers 10 to 710 across and 10 to 1270 up, the child is its
    // upper-right quarter from 360, 640, and the leaf is the child's lower-left quarter, 175 by
    // 315. With a size of -120 the panel is 600 wide around the same middle, so the child is 300
    // wide and the leaf 150. A pivot of 0, 0 keeps the anchored position and so shifts the whole
    // tree by -10, -10.
    const Case cases[] = {
        {"panel size", [](auto& panel, auto&, auto&, auto&) { panel.SetSizeDelta({-120, -20}); }, {360, 640, 150, 315}},
        {"panel offset", [](auto& panel, auto&, auto&, auto&) { panel.SetOffsetMin({110, 10}); }, {410, 640, 150, 315}},
        {"panel pivot", [](auto& panel, auto&, auto&, auto&) { panel.SetPivot({0, 0}); }, {350, 630, 175, 315}},
        {"child anchors", [](auto&, auto& child, auto&, auto&) { child.SetAnchorMin({0, 0}); }, {10, 10, 350, 630}},
        {"leaf anchors", [](auto&, auto&, auto& leaf, auto&) { leaf.SetAnchorMax({1, 1}); }, {360, 640, 350, 630}},
        {"leaf parent", [](auto& panel, auto&, auto& leaf, auto&) {
             // Under the panel the same anchors take a quarter of 700 by 1260, starting at the
             // panel's own corner.
             leaf.SetParent(&panel, false);
             leaf.SetAnchoredPosition({0, 0});
         }, {10, 10, 350, 630}},
        {"child destroyed", [](auto& panel, auto& child, auto& leaf, auto&) {
             // The leaf has to leave first, or it would go together with its parent. Afterwards
             // its rectangle must not depend on the destroyed child.
             leaf.SetParent(&panel, false);
             leaf.SetAnchoredPosition({0, 0});
             Engine::Get().DestroyImmediate(child.gameObject());
         }, {10, 10, 350, 630}},
        {"screen size", [](auto&, auto&, auto&, auto&) {
             Input::SetScreenSize(1440, 2560);
             // A new screen size is otherwise taken up at the next frame, but the leaf is read
             // right after this call. At scale 2 every number doubles.
             Canvas::ForceUpdateCanvases();
         }, {720, 1280, 350, 630}},
    };
    for (const Case& c : cases) {
        Restart();
        // Set for each case, so that one which changes the screen cannot affect those after it.
        Input::SetScreenSize(720, 1280);
        Canvas* canvas = MakeCanvas();
        RectTransform* panel = MakeRect("panel", canvas->transform(), {}, {});
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({1, 1});
        panel->SetOffsetMin({10, 10});
        panel->SetOffsetMax({-10, -10});
        RectTransform* child = MakeRect("child", panel, {}, {});
        child->SetAnchorMin({0.5f, 0.5f});
        child->SetAnchorMax({1, 1});
        RectTransform* leaf = MakeRect("leaf", child, {}, {});
        leaf->SetAnchorMin({0, 0});
        leaf->SetAnchorMax({0.5f, 0.5f});
        // Frames without changes, so the rectangles are settled and the canvas has nothing left to
        // do when the change comes.
        Frames(2);
        // This read also makes sure that a rectangle has been worked out before the change, which
        // a stale cache would then return again.
        ExpectRect(leaf->screenRect(), {360, 640, 175, 315}, std::string(c.change) + ", before");
        c.apply(*panel, *child, *leaf, *canvas);
        ExpectRect(leaf->screenRect(), c.leafOnScreen, c.change);
        // The canvas update must not bring an old rectangle back either.
        Frames(2);
        ExpectRect(leaf->screenRect(), c.leafOnScreen, std::string(c.change) + ", frames later");
    }
}

// Canvases skip their walk over the tree when nothing changed; a move through the Transform
// base after such frames still becomes the element's anchored position.
TEST_F(RectTransformTest, AMoveAfterQuietFramesIsTakenOver) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("r", canvas->transform(), {0, 0}, {100, 100});
    // Long enough without changes for the canvas to be skipping its walk when the move comes.
    Frames(3);
    rt->SetLocalPosition({40, 30, 0});
    Frames(1);
    ExpectPoint(rt->anchoredPosition(), {40, 30});
    // The centre is at 360 + 40 and 640 + 30, less half the size of 100.
    ExpectRect(rt->screenRect(), {350, 620, 100, 100}, "moved");
}

} // namespace
} // namespace eng::test
