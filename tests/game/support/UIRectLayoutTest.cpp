/*
 * Checks that adding the layout component lowers the top edge of a full-width bar by 44 units on a
 * notched screen, at once and without moving the bottom edge. The device model and screen size are
 * set before the component is added, because the adjustment happens at creation. Half-width rects,
 * ordinary screens and plain transforms stay as they were.
 */
#include "game/support/UIRectLayout.h"

#include "engine/services/DeviceInfo.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace {

class UIRectLayoutTest : public eng::test::TestWorld {
protected:
    // The device info is static and outlives the test, so the desktop values are put back for
    // whatever runs next.
    ~UIRectLayoutTest() override { eng::DeviceInfo::Set("desktop", 720, 1280); }
};

TEST_F(UIRectLayoutTest, LowersOnlyFullWidthBarsOnNotchedScreens) {
    struct Row {
        const char* model;
        int width, height;
        float anchorMaxX;
        float lowered;
    };
    // The first row counts as notched by screen size alone and the second by model alone; the
    // third has the notch but spans half the width, and the fourth has no notch.
    const Row rows[] = {
        {"desktop", 1125, 2436, 1, 44},
        {"iPhone10,3", 1080, 1920, 1, 44},
        {"desktop", 1125, 2436, 0.5f, 0},
        {"desktop", 1080, 1920, 1, 0},
    };
    for (const Row& row : rows) {
        eng::DeviceInfo::Set(row.model, row.width, row.height);
        auto* parent = Make("Canvas")->AddComponent<eng::RectTransform>();
        parent->SetSizeDelta({720, 1280});
        auto* go = Make("TopBar", parent->transform());
        auto* rect = go->AddComponent<eng::RectTransform>();
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({row.anchorMaxX, 1});
        rect->SetOffsetMax({-10, -20});
        eng::Vector2 minBefore = rect->offsetMin();
        go->AddComponent<UIRectLayout>();
        EXPECT_EQ(rect->offsetMax(), eng::Vector2(-10, -20 - row.lowered)) << row.model << " " << row.anchorMaxX;
        EXPECT_EQ(rect->offsetMin(), minBefore) << row.model << " " << row.anchorMaxX;
        Frames(1);
        EXPECT_EQ(rect->offsetMax(), eng::Vector2(-10, -20 - row.lowered)) << "only once, at creation";
    }
}

TEST_F(UIRectLayoutTest, APlainTransformIsLeftAlone) {
    eng::DeviceInfo::Set("iPhone10,3", 1125, 2436);
    auto* go = Make("WorldThing");
    go->transform()->SetLocalPosition({1, 2, 0});
    go->AddComponent<UIRectLayout>();
    EXPECT_EQ(go->transform()->localPosition(), eng::Vector3(1, 2, 0));
}

} // namespace
