#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiWorld.h"

namespace eng::test {
namespace {

// A 400 x 400 view in the middle of the screen over a 1200-high list hung from its top:
// 800 of scrolling, content y 0 at the top end and 800 at the bottom end.
class ScrollRectTest : public UiWorld {
protected:
    ScrollRectTest() {
        canvas = MakeCanvas();
        view = MakeImage("View", canvas->transform(), {0, 0}, {400, 400});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = MakeRect("Content", view->transform(), {0, 0}, {400, 1200});
        content->SetAnchorMin({0.5f, 1});
        content->SetAnchorMax({0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
    }

    float y() const { return content->anchoredPosition().y; }
    // Drags straight up by `distance` screen pixels over `seconds` and lets go.
    void Fling(Vector2 from, float distance, float seconds) {
        PressScreen(from);
        MoveScreen({from.x, from.y + distance}, seconds);
        Release();
    }

    Canvas* canvas;
    Image* view;
    ScrollRect* scroll;
    RectTransform* content;
};

TEST_F(ScrollRectTest, DragMovesTheContentThenItCoastsAndStops) {
    EXPECT_TRUE(view->gameObject()->GetComponent<RectMask2D>()) << "the view clips its content";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    PressScreen({360, 500});
    MoveScreen({360, 650}, 0.5f);
    float dragged = y();
    // The first 10 pixels only decide that this is a drag.
    EXPECT_NEAR(dragged, 140, 6);
    Release();
    EXPECT_GT(scroll->velocity().y, 100);
    Seconds(0.5f);
    float coasting = y();
    EXPECT_GT(coasting, dragged + 40);
    Seconds(4);
    float rest = y();
    EXPECT_EQ(scroll->velocity(), (Vector2{0, 0}));
    Frames(10);
    EXPECT_EQ(y(), rest);
    EXPECT_LT(rest, 800);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - rest / 800, 1e-3f);
}

TEST_F(ScrollRectTest, EndsHoldTheContent) {
    // Elastic: pulled past the top end, it follows the finger less than the finger moves,
    // then springs back.
    PressScreen({360, 700});
    MoveScreen({360, 500}, 0.3f);
    EXPECT_LT(y(), -40);
    EXPECT_GT(y(), -190);
    Release();
    Seconds(2);
    EXPECT_NEAR(y(), 0, 0.5f);

    // A hard fling stops at the bottom end.
    Fling({360, 450}, 380, 0.15f);
    Seconds(4);
    EXPECT_NEAR(y(), 800, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);

    // Clamped: never past an end, even while dragging.
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Fling({360, 450}, 380, 0.15f);
    EXPECT_NEAR(y(), 800, 0.01f);
    PressScreen({360, 450});
    MoveScreen({360, 800}, 0.3f);
    EXPECT_NEAR(y(), 800, 0.01f);
    Release();
}

TEST_F(ScrollRectTest, NormalizedPositionAndStopMovement) {
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 800, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(y(), 600, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);

    scroll->SetVerticalNormalizedPosition(1);
    Fling({360, 450}, 150, 0.25f);
    scroll->StopMovement();
    float at = y();
    Frames(30);
    EXPECT_EQ(y(), at);
}

TEST_F(ScrollRectTest, ButtonsInTheListClickOnATapButNotOnADrag) {
    Image* cell = MakeImage("Cell", content, {0, 500}, {300, 150});  // 100 below the top
    auto* button = cell->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Vector2 at = Centre(cell);
    TapScreen(at);
    EXPECT_EQ(clicks, 1);
    PressScreen(at);
    MoveScreen({at.x, at.y + 60}, 0.2f);
    EXPECT_GT(y(), 30) << "the list scrolled";
    EXPECT_EQ(button->currentSelectionState() == Selectable::SelectionState::Pressed, false) << "the cell was let go";
    MoveScreen(Centre(cell));
    Release();
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace eng::test
