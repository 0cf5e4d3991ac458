/*
 * Checks which renderers the render system lists for a draw and in what order. The tests fill a
 * world with named objects, ask for the visible renderers and compare their names, joined by
 * spaces, with one expected string. Apart from one check of the clear colour no pixels are read. A
 * camera has to exist before the list is asked for, because without one it is empty.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderWorld.h"

namespace eng::test {
namespace {

using DrawOrderTest = RenderWorld;

std::string Names(const std::vector<Renderer*>& list) {
    std::string s;
    for (auto* r : list) s += (s.empty() ? "" : " ") + r->gameObject()->name();
    return s;
}

TEST_F(DrawOrderTest, LayerThenOrderThenFartherZThenCreation) {
    MakeCamera();
    struct Row {
        const char* name;
        int layer, order;
        float z;
    };
    // Created in this order; drawn in the order of the expected string.
    const Row rows[] = {
        {"front", 1, 0, 0},  {"back", -1, 5, 0},  {"high", 0, 9, 0},  {"far", 0, 0, 5},
        {"near", 0, 0, -5},  {"firstTie", 0, 0, 0}, {"secondTie", 0, 0, 0}, {"low", 0, -3, -100},
    };
    // Layer outranks order, and order outranks z. So "back" with order 5 comes first through its
    // layer -1, and "low" at z -100 precedes "far" because its order is -3. It also lies behind
    // the camera at z -10 and is still listed.
    for (const Row& row : rows) {
        SpriteRenderer* sr = MakeSprite(row.name, {0, 0, row.z}, Shape("circle"));
        sr->SetSortingLayer(row.layer);
        sr->SetSortingOrder(row.order);
    }
    EXPECT_EQ(Names(RenderSystem::Get().VisibleRenderers()), "back low far firstTie secondTie near high front");

    // Changing an order takes effect in the next draw without re-adding anything.
    GameObject::Find("front")->GetComponent<SpriteRenderer>()->SetSortingLayer(-2);
    // Ten characters are exactly "front back": layer -2 now sorts below the -1 of "back".
    EXPECT_EQ(Names(RenderSystem::Get().VisibleRenderers()).substr(0, 10), "front back");
}

TEST_F(DrawOrderTest, OnlyEnabledRenderersWithContentInViewAreDrawn) {
    MakeCamera();
    MakeSprite("shown", {0, 0, 0}, Shape("square"));
    MakeSprite("offscreen", {20, 0, 0}, Shape("square"));
    MakeSprite("empty", {0, 0, 0}, nullptr);
    MakeSprite("disabled", {0, 0, 0}, Shape("square"))->SetEnabled(false);
    MakeSprite("hidden", {0, 0, 0}, Shape("square"))->gameObject()->SetActive(false);
    Make("blankText")->AddComponent<TextMesh>();
    // One point makes no segment, so this line has no content to draw.
    Make("onePoint")->AddComponent<LineRenderer>()->SetPositions({{0, 0}});
    EXPECT_EQ(Names(RenderSystem::Get().VisibleRenderers()), "shown");

    GameObject::Find("offscreen")->transform()->SetPosition({1, 1, 0});
    Destroy(GameObject::Find("shown"));
    Frames(1);
    EXPECT_EQ(Names(RenderSystem::Get().VisibleRenderers()), "offscreen");
    // offscreen, empty, blankText and onePoint stay listed; the destroyed one is gone.
    EXPECT_EQ(RenderSystem::Get().renderers().size(), 4u);
}

TEST_F(DrawOrderTest, NoCameraDrawsNothingAndClearsToBlack) {
    MakeSprite("alone", {0, 0, 0}, Shape("square"), {1, 0, 0, 1});
    EXPECT_TRUE(RenderSystem::Get().VisibleRenderers().empty());
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().ReadPixel(360, 640), (Color32{0, 0, 0, 255}));
}

} // namespace
} // namespace eng::test
