/*
 * Taps boxes in the test world and checks which object two click components hand to their
 * listeners, and when. ClickEvent2d on a part reports the parent item, while Clickable2d reports
 * the very object that was pressed.
 */
#include "game/mechanics/ClickEvent2d.h"
#include "game/mechanics/Clickable2d.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

using eng::Ref;
using eng::Transform;
using eng::Vector2;

class ClickSourcesTest : public tap_test::TapWorld {};

TEST_F(ClickSourcesTest, AChildPartWithClickEvent2dReportsTheWholeItem) {
    eng::GameObject* item = Make("House");
    item->transform()->SetPosition({1, 1, 0});
    // The house is given no collider of its own, so the tap can only hit the roof, and the
    // reported transform still has to be the house.
    eng::GameObject* roof = MakeBox("Roof", {1, 2}, item->transform());
    auto* click = roof->AddComponent<ClickEvent2d>();
    std::vector<Ref<Transform>> reported;
    click->onClick.AddListener([&](Ref<Transform> t) { reported.push_back(t); });

    Tap({1, 2});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].Get(), item->transform());

    Tap({-2, -2});  // beside every collider
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(ClickSourcesTest, Clickable2dReportsThePressedObjectThenAPlainClick) {
    eng::GameObject* parent = Make("Row");
    eng::GameObject* cell = MakeBox("Cell", {0, 0}, parent->transform());
    auto* click = cell->AddComponent<Clickable2d>();
    std::vector<std::string> order;
    // Both listeners write into one list, so the order between the two events is checked too. The
    // cell has a parent, which must not be reported in its place.
    click->OnClickItem.AddListener([&](Ref<Transform> t) { order.push_back("item:" + t->gameObject()->name()); });
    click->OnClick.AddListener([&] { order.push_back("click"); });

    Press({0.2f, 0.2f});
    // The press itself reports, before any release.
    EXPECT_EQ(order, (std::vector<std::string>{"item:Cell", "click"}));
    Release();
    EXPECT_EQ(order.size(), 2u);
}

} // namespace
