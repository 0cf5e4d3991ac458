/*
 * Checks who receives a press when interface elements and an object of the game world lie under
 * the same point. The fixture installs a world picker that reports one world object for the whole
 * screen, so whatever the interface does not take shows up in that object's log. Tests place
 * images, inject mouse or touch input, and compare the logs of both sides, or ask the router
 * directly which element lies on top. They also pin down the order of events within a frame and
 * which fingers the gesture code must leave alone. Points are in screen pixels from the lower-left
 * corner, on a screen of 720 by 1280.
 */
#include <gtest/gtest.h>

#include "engine/input/Gestures.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiWorld.h"

namespace eng::test {
namespace {

// Notes, in order, the presses it gets and whether its Update saw the press first.
class PressWatcher : public Behaviour, public PointerHandler {
public:
    // Must be set before a press can arrive, since both methods write through it unchecked.
    std::string* order = nullptr;
    void OnPointerDown(const PointerEventData&) override { *order += "press "; }
    void Update() override {
        if (Input::GetMouseButtonDown(0)) *order += "update ";
    }
};

class PointerRouterTest : public UiWorld {
protected:
    PointerRouterTest() {
        canvas = MakeCanvas();
        world = Make("WorldThing");
        worldLog = world->AddComponent<PointerLog>();
        // The world object covers the whole screen, as a level picture would.
        PointerRouter::SetWorldPicker([this](Vector2) { return pickerOn ? world : nullptr; });
    }
    // The picker is shared state that holds a pointer to this fixture, so it has to go before the
    // fixture does.
    ~PointerRouterTest() override { PointerRouter::SetWorldPicker(nullptr); }

    // The log is itself a press handler, so adding it also makes the image a receiver.
    PointerLog* UiLog(Image* image) { return image->gameObject()->AddComponent<PointerLog>(); }

    Canvas* canvas;
    GameObject* world;
    PointerLog* worldLog;
    bool pickerOn = true;
};

TEST_F(PointerRouterTest, WorldGetsPressDragsReleaseAndClickWhereNoInterfaceIs) {
    // Covers 260 to 460 across and 840 to 1040 up, well clear of the press, so an interface that
    // is present but not hit changes nothing.
    MakeImage("Panel", canvas->transform(), {0, 300}, {200, 200});
    PressScreen({100, 100});
    MoveScreen({120, 100});
    MoveScreen({140, 100});
    EXPECT_EQ(worldLog->drags, 2);
    // The delta is the step since the last move, 140 - 120, while the press position stays where
    // the finger went down.
    EXPECT_EQ(worldLog->last.delta, (Vector2{20, 0}));
    EXPECT_EQ(worldLog->last.pressPosition, (Vector2{100, 100}));
    EXPECT_EQ(worldLog->last.worldPosition, Input::ScreenToWorld({140, 100, 0}));
    Release();
    EXPECT_EQ(worldLog->log, "down up click");
    // A press that went to the world leaves its finger free for gestures.
    EXPECT_FALSE(Gestures::IsBlocked(Input::pointerFingerId()));
}

TEST_F(PointerRouterTest, MoveArrivingWithTheReleaseIsDeliveredBeforeIt) {
    PressScreen({100, 100});
    // Move and release are queued together and handled in a single frame. The drag has to come
    // first, or the receiver would be released at the old place.
    Input::InjectPointerMove({160, 130});
    Input::InjectPointerUp();
    Frames(1);
    EXPECT_EQ(worldLog->drags, 1);
    EXPECT_EQ(worldLog->last.worldPosition, Input::ScreenToWorld({160, 130, 0}));
    EXPECT_EQ(worldLog->log, "down up click");
}

// Not blocking the world shares the press between both sides; a group that lets raycasts through
// takes the element out of the search, so only the world gets it. The finger is kept from gestures
// just in the first row, where the world gets nothing.
TEST_F(PointerRouterTest, InterfaceOnTopTakesThePressFromTheWorld) {
    struct Row {
        const char* what;
        bool blocksWorld;
        bool groupBlocks;
        const char* uiLog;
        const char* worldLog;
        bool fingerBlocked;
    };
    const Row rows[] = {
        {"button over the world", true, true, "down up click", "", true},
        {"touch pad marked not blocking", false, true, "down up click", "down up click", false},
        {"group that does not block raycasts", true, false, "", "down up click", false},
    };
    for (const Row& row : rows) {
        // The restart drops the old objects, so the canvas, the world object and its log are made
        // again. The picker reads the fixture's member when it is called and so finds the new
        // object.
        Restart();
        canvas = MakeCanvas();
        world = Make("WorldThing");
        worldLog = world->AddComponent<PointerLog>();
        Image* surface = MakeImage("Surface", canvas->transform(), {0, 0}, {400, 400});
        surface->SetBlocksWorld(row.blocksWorld);
        surface->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(row.groupBlocks);
        PointerLog* ui = UiLog(surface);
        PressScreen({360, 640});
        // Asked while the press is still held, before the release.
        EXPECT_EQ(Gestures::IsBlocked(Input::pointerFingerId()), row.fingerBlocked) << row.what;
        Release();
        EXPECT_EQ(ui->log, row.uiLog) << row.what;
        EXPECT_EQ(worldLog->log, row.worldLog) << row.what;
    }
}

TEST_F(PointerRouterTest, FingerOnAButtonIsLeftAloneByGestures) {
    Image* target = MakeImage("Target", canvas->transform(), {0, 0}, {200, 200});
    auto* button = target->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The touch helper takes world points, while the target is known in screen pixels.
    TouchDown(3, ToWorld({360, 640}));
    EXPECT_EQ(Input::pointerFingerId(), 3);
    EXPECT_TRUE(Gestures::IsBlocked(3));
    // The button's finger is missing from the gesture list altogether, so a pinch or pan cannot
    // count it.
    EXPECT_TRUE(Gestures::Fingers().empty());
    TouchUp(3);
    EXPECT_EQ(clicks, 1);
    Frames(1);
    // A mouse keeps hovering after its release, but a finger that is gone must not leave the
    // button highlighted.
    EXPECT_NE(button->currentSelectionState(), Selectable::SelectionState::Highlighted) << "a lifted finger hovers nothing";

    // Outside the target, which spans 260 to 460 across and 540 to 740 up, so this second finger
    // belongs to the world.
    TouchDown(4, ToWorld({100, 100}));
    EXPECT_FALSE(Gestures::IsBlocked(4));
    EXPECT_EQ(worldLog->log, "down");
    TouchUp(4);
}

TEST_F(PointerRouterTest, BlockingMaskWithoutHandlerStillHidesTheWorld) {
    // Fully transparent and without a handler: being a raycast target is enough to stop the press,
    // although nobody receives it.
    Image* mask = MakeImage("Mask", canvas->transform(), {0, 0}, {720, 1280}, {0, 0, 0, 0});
    TapScreen({360, 640});
    EXPECT_EQ(worldLog->log, "");
    mask->SetRaycastTarget(false);
    TapScreen({360, 640});
    // One set of events for two taps, so the first one left nothing in the world's log.
    EXPECT_EQ(worldLog->log, "down up click");
}

TEST_F(PointerRouterTest, TopmostElementWins) {
    Canvas* top = MakeCanvas("Top", 5);
    // Made after the top canvas, but a lower sorting order: drawn under it.
    Canvas* bottom = MakeCanvas("Bottom", -1);
    Image* low = MakeImage("Low", bottom->transform(), {0, 0}, {300, 300});
    Image* high = MakeImage("High", top->transform(), {0, 0}, {100, 100});
    Image* parent = MakeImage("Parent", canvas->transform(), {0, -400}, {300, 300});
    Image* child = MakeImage("Child", parent->transform(), {0, 0}, {100, 100});
    Image* first = MakeImage("First", canvas->transform(), {0, 400}, {100, 100});
    Image* second = MakeImage("Second", canvas->transform(), {20, 400}, {100, 100});
    struct Row {
        Vector2 at;
        Image* want;
    };
    // Sorting order decides between canvases, and within one canvas children lie over parents and
    // later siblings over earlier ones. At 370 across both siblings are hit, spanning 310 to 410
    // and 330 to 430, and the later one wins; at 320 only the first is there.
    const Row rows[] = {
        {{360, 640}, high}, {{460, 640}, low}, {{360, 240}, child}, {{480, 240}, parent}, {{320, 1040}, first}, {{370, 1040}, second},
    };
    for (const Row& row : rows) EXPECT_EQ(PointerRouter::RaycastUI(row.at), row.want) << row.want->gameObject()->name();
    (void)top;
}

// The icon is hit first but handles nothing, so the search climbs from it to the button on its
// parent.
TEST_F(PointerRouterTest, PressOnAPartGoesToTheNearestHandlerAbove) {
    Image* buttonImage = MakeImage("Button", canvas->transform(), {0, 0}, {300, 100});
    auto* button = buttonImage->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    MakeImage("Icon", buttonImage->transform(), {-100, 0}, {50, 50});
    // The middle of the icon: 360 - 100 across, inside the button as well.
    TapScreen({260, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldLog->log, "");
}

TEST_F(PointerRouterTest, MaskedContentIsOnlyPressedInsideTheMask) {
    Image* view = MakeImage("View", canvas->transform(), {0, 0}, {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    // Spans 690 to 790 up the screen while the view ends at 740, so its upper half hangs out. 720
    // lies in both; 770 is in the item alone and hits nothing.
    Image* item = MakeImage("Item", view->transform(), {0, 100}, {100, 100});
    EXPECT_EQ(PointerRouter::RaycastUI({360, 720}), item) << "inside the view";
    EXPECT_EQ(PointerRouter::RaycastUI({360, 770}), nullptr) << "the part hanging out of the view";
}

TEST_F(PointerRouterTest, PressIsDeliveredBeforeUpdateOfTheSameFrame) {
    std::string order;
    Image* target = MakeImage("Target", canvas->transform(), {0, 0}, {200, 200});
    auto* watcher = target->gameObject()->AddComponent<PressWatcher>();
    watcher->order = &order;
    // A frame without a press, which must add nothing to the notes.
    Frames(1);
    PressScreen({360, 640});
    EXPECT_EQ(order, "press update ");
    Release();
}

// The picker would still offer the world object at this point, but a press belongs to the side
// that took it until release, even when its receiver is gone.
TEST_F(PointerRouterTest, ReceiverDestroyedDuringThePressGetsNothingMore) {
    Image* target = MakeImage("Target", canvas->transform(), {0, 0}, {200, 200});
    UiLog(target);
    PressScreen({360, 640});
    Destroy(target->gameObject());
    // Lets a frame pass between the destruction and the next move, with the press still held.
    Frames(1);
    MoveScreen({370, 640});
    Release();
    EXPECT_EQ(worldLog->log, "") << "the press stays with the interface";
}

} // namespace
} // namespace eng::test
