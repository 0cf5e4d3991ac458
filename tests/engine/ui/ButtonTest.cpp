/*
 * Drives a button with simulated pointer input and checks its events, whether it accepts presses,
 * and the tint of its image. The constructor builds a canvas with one button in the middle and
 * counts clicks, presses and releases through listeners, and the tests put it under groups or
 * change its state. Tables list the cases; some rows are independent, while the group steps build
 * on one another. Pointer positions are screen pixels on a 720 x 1280 screen.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiWorld.h"

namespace eng::test {
namespace {

class ButtonTest : public UiWorld {
protected:
    // The button is centred on the canvas, so it covers x 260 to 460 and y 590 to 690 on the
    // screen. The points in the tests rely on this.
    ButtonTest() {
        canvas = MakeCanvas();
        image = MakeImage("Button", canvas->transform(), {0, 0}, {200, 100});
        button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        button->onPress.AddListener([this] { ++presses; });
        button->onRelease.AddListener([this] { ++releases; });
    }

    Vector2 inside() const { return {360, 640}; }
    Vector2 outside() const { return {360, 200}; }

    Canvas* canvas;
    Image* image;
    Button* button;
    int clicks = 0, presses = 0, releases = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhenReleasedOverTheButtonItPressed) {
    struct Row {
        const char* what;
        std::vector<Vector2> path;  // press at the first point, move through the rest, release
        int clicks;
    };
    // A click needs both the press and the release over the button. Leaving it in between does not
    // cancel the press, as the off-and-back row shows, and a press that began elsewhere never
    // becomes a click.
    const Row rows[] = {
        {"tap", {{360, 640}}, 1},
        {"small slide inside", {{300, 620}, {420, 660}}, 1},
        {"dragged off", {{360, 640}, {360, 200}}, 0},
        {"off and back", {{360, 640}, {360, 200}, {370, 650}}, 1},
        {"pressed outside, released over it", {{360, 200}, {360, 640}}, 0},
    };
    for (const Row& row : rows) {
        // The listeners keep adding to the same counters, so they are cleared before each row.
        clicks = presses = releases = 0;
        PressScreen(row.path[0]);
        for (size_t i = 1; i < row.path.size(); ++i) MoveScreen(row.path[i]);
        Release();
        EXPECT_EQ(clicks, row.clicks) << row.what;
        // Starting points are at y 620 or 640 on the button, or at y 200 off it, so 500 tells them
        // apart. A button that took the press also gets the release, even when the pointer was
        // dragged away.
        bool pressedIt = row.path[0].y > 500;
        EXPECT_EQ(presses, pressedIt ? 1 : 0) << row.what;
        EXPECT_EQ(releases, pressedIt ? 1 : 0) << row.what;
    }
}

TEST_F(ButtonTest, ButtonsThatDoNotAcceptPressesIgnoreThem) {
    // The group fills the screen around the same centre as the canvas, so the button is still
    // under inside() after it changes parent.
    GameObject* groupHolder = MakeRect("Group", canvas->transform(), {0, 0}, {720, 1280})->gameObject();
    auto* group = groupHolder->AddComponent<CanvasGroup>();
    button->transform()->SetParent(groupHolder->transform(), false);

    struct Row {
        const char* what;
        bool interactable, groupInteractable, enabled;
        int clicks;
    };
    // After the accepting row, each row turns off exactly one of the three conditions, to show
    // that any of them is enough to block the press.
    const Row rows[] = {
        {"accepting", true, true, true, 1},
        {"not interactable", false, true, true, 0},
        {"under a group that is not interactable", true, false, true, 0},
        {"disabled component", true, true, false, 0},
    };
    for (const Row& row : rows) {
        clicks = presses = 0;
        // All three settings are written for each row, so nothing carries over from the row
        // before.
        button->SetInteractable(row.interactable);
        group->SetInteractable(row.groupInteractable);
        button->SetEnabled(row.enabled);
        TapScreen(inside());
        EXPECT_EQ(clicks, row.clicks) << row.what;
        // An accepted tap gives one press and one click, so the same expected number serves both.
        EXPECT_EQ(presses, row.clicks) << row.what;
        EXPECT_EQ(button->IsInteractable(), row.clicks == 1) << row.what;
    }
}

// A button keeps what its groups add up to until a group or the tree changes; each such
// change, made after the button read its state, shows at once.
TEST_F(ButtonTest, GroupChangesReachAButtonThatAlreadyReadItsGroups) {
    GameObject* outer = MakeRect("Outer", canvas->transform(), {0, 0}, {720, 1280})->gameObject();
    GameObject* inner = MakeRect("Inner", outer->transform(), {0, 0}, {720, 1280})->gameObject();
    button->transform()->SetParent(inner->transform(), false);
    // Filled in by the step that adds the outer group and used by later steps through the
    // reference capture, so the steps cannot be reordered freely.
    CanvasGroup* group = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool interactable;
    };
    // State carries over from step to step. A disabled group has no say, so the button is usable
    // again although the group is still set to not interactable. The inner group is interactable
    // itself and shuts out the outer one, until its removal lets the outer one count again.
    const Step steps[] = {
        {"no group", [] {}, true},
        {"group added above", [&] { group = outer->AddComponent<CanvasGroup>(); }, true},
        {"group turned off", [&] { group->SetInteractable(false); }, false},
        {"group disabled", [&] { group->SetEnabled(false); }, true},
        {"group enabled", [&] { group->SetEnabled(true); }, false},
        {"button moved out of the group", [&] { button->transform()->SetParent(canvas->transform(), false); }, true},
        {"button moved back", [&] { button->transform()->SetParent(inner->transform(), false); }, false},
        {"group ignored below", [&] { inner->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true); }, true},
        {"inner group destroyed", [&] { Engine::Get().DestroyImmediate(inner->GetComponent<CanvasGroup>()); }, false},
        {"outer group destroyed", [&] { Engine::Get().DestroyImmediate(group); }, true},
    };
    for (const Step& step : steps) {
        Frames(1);
        step.change();
        // IsInteractable is asked with no frame in between, so it must see the change at once. The
        // selection state is checked only after a frame has run.
        EXPECT_EQ(button->IsInteractable(), step.interactable) << step.what;
        Frames(1);
        EXPECT_EQ(button->currentSelectionState() != Selectable::SelectionState::Disabled, step.interactable) << step.what;
    }
}

TEST_F(ButtonTest, TintFollowsTheStateInRealTime) {
    ColorBlock colors;
    colors.normalColor = {1, 1, 1, 1};
    colors.highlightedColor = {0.9f, 0.9f, 1, 1};
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.selectedColor = {0.8f, 1, 0.8f, 1};
    colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.4f};
    colors.fadeDuration = 0.2f;
    button->SetColors(colors);
    ASSERT_EQ(button->targetGraphic(), image) << "the graphic on the button's object by default";
    // Paused game time must not hold the fade.
    Time::SetTimeScale(0);

    // Checks the state after one frame, then waits 0.25 s, longer than the 0.2 s fade, before
    // comparing the tint. It returns the tint seen after that first frame so that a caller can
    // tell a fade from a jump.
    auto settle = [&](Selectable::SelectionState want, Color tint, const char* what) {
        Frames(1);
        EXPECT_EQ(button->currentSelectionState(), want) << what;
        Color mid = image->tint();
        Seconds(0.25f);
        Color end = image->tint();
        EXPECT_NEAR(end.r, tint.r, 1e-4f) << what;
        EXPECT_NEAR(end.g, tint.g, 1e-4f) << what;
        EXPECT_NEAR(end.a, tint.a, 1e-4f) << what;
        return mid;
    };
    MoveScreen(outside());
    settle(Selectable::SelectionState::Normal, colors.normalColor, "untouched");
    MoveScreen(inside());
    settle(Selectable::SelectionState::Highlighted, colors.highlightedColor, "mouse over");
    PressScreen(inside());
    Color mid = settle(Selectable::SelectionState::Pressed, colors.pressedColor, "held down");
    // Red goes from 0.9 to 0.5, so one frame into the fade it must still be above 0.55.
    EXPECT_GT(mid.r, colors.pressedColor.r + 0.05f) << "fades, not a jump";
    // Dragging off while held ends the pressed look, but the button stays selected until a press
    // lands elsewhere.
    MoveScreen(outside());
    settle(Selectable::SelectionState::Selected, colors.selectedColor, "held, dragged off: still the selected one");
    Release();
    settle(Selectable::SelectionState::Selected, colors.selectedColor, "released off");
    TapScreen(outside());
    settle(Selectable::SelectionState::Normal, colors.normalColor, "a press elsewhere deselects");
    button->SetInteractable(false);
    settle(Selectable::SelectionState::Disabled, colors.disabledColor, "not interactable");
    // The tint is over the image's own colour, which code may change at the same time.
    image->SetColor({1, 0, 0, 0.5f});
    EXPECT_EQ(image->color(), (Color{1, 0, 0, 0.5f}));
    // The tint keeps its own alpha of 0.4. Setting the image's colour to alpha 0.5 neither
    // replaces it nor is multiplied into it.
    EXPECT_NEAR(image->tint().a, colors.disabledColor.a, 1e-4f);
    Time::SetTimeScale(1);
}

} // namespace
} // namespace eng::test
