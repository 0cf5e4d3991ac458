/*
 * Starts tweens of many kinds on a small scene and checks the values they leave after a counted
 * number of frames. A table pairs a function that starts a tween with one that reads its result as
 * four floats, so a single loop can drive transform, float, vector and colour tweens alike. The
 * remaining tests pin down shared rules, such as when the start value is read, what a relative end
 * means and what null arguments give. Frame counts rest on 60 frames a second, so a 0.5 s tween
 * needs Frames(30).
 */
#include <array>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/engine/tween/TweenWorld.h"

namespace eng::test {
namespace {

using Reading = std::array<float, 4>;
// The Of overloads pad unused slots with 0, so an expected end must hold 0 there too. A lone
// number or angle sits in slot 0.
Reading Of(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Reading Of(Vector2 v) { return {v.x, v.y, 0, 0}; }
Reading Of(Color c) { return {c.r, c.g, c.b, c.a}; }
Reading Of(float f) { return {f, 0, 0, 0}; }

// Every tweened object starts as the child of a parent at (10, 0) turned by 30 degrees,
// so world and local tweens read differently.
struct Kind {
    const char* name;
    // Both arguments are passed to all rows so that one signature fits; a row ignores the one it
    // does not tween.
    std::function<TweenHandle(Transform*, Values*)> start;
    std::function<Reading(Transform*, Values*)> read;
    // Uses the layout that read returns, and includes the parts the tween must leave alone.
    Reading end;
};

class TweenKindsTest : public TweenWorld {
protected:
    // Call it after Restart(), since the objects belong to the running engine. The child's local
    // (1, 1, 0) is the source of the untouched coordinates in the LocalMoveX and LocalMoveY rows.
    Transform* Child() {
        Transform* parent = MakeTransform("Parent", {10, 0, 0});
        parent->SetLocalRotation(30);
        Transform* t = Make("Child", parent)->transform();
        t->SetLocalPosition({1, 1, 0});
        return t;
    }
};

// A new row must last 0.5 s, because the loop below counts 30 frames, and its end must differ from
// the start value, or the check one frame before the end fails.
const Kind kKinds[] = {
    {"Move", [](Transform* t, Values*) { return Tweens::Move(t, {2, 3, 4}, 0.5f); },
     [](Transform* t, Values*) { return Of(t->position()); }, {2, 3, 4, 0}},
    {"LocalMove", [](Transform* t, Values*) { return Tweens::LocalMove(t, {2, 3, 0}, 0.5f); },
     [](Transform* t, Values*) { return Of(t->localPosition()); }, {2, 3, 0, 0}},
    {"LocalMoveX", [](Transform* t, Values*) { return Tweens::LocalMoveX(t, -2, 0.5f); },
     [](Transform* t, Values*) { return Of(t->localPosition()); }, {-2, 1, 0, 0}},
    {"LocalMoveY", [](Transform* t, Values*) { return Tweens::LocalMoveY(t, 5, 0.5f); },
     [](Transform* t, Values*) { return Of(t->localPosition()); }, {1, 5, 0, 0}},
    {"Scale", [](Transform* t, Values*) { return Tweens::Scale(t, {2, 3, 1}, 0.5f); },
     [](Transform* t, Values*) { return Of(t->localScale()); }, {2, 3, 1, 0}},
    {"Scale uniform", [](Transform* t, Values*) { return Tweens::Scale(t, 0.0f, 0.5f); },
     [](Transform* t, Values*) { return Of(t->localScale()); }, {0, 0, 0, 0}},
    {"Rotate", [](Transform* t, Values*) { return Tweens::Rotate(t, 120, 0.5f); },
     [](Transform* t, Values*) { return Of(t->rotation()); }, {120, 0, 0, 0}},
    {"LocalRotate", [](Transform* t, Values*) { return Tweens::LocalRotate(t, -45, 0.5f); },
     [](Transform* t, Values*) { return Of(t->localRotation()); }, {-45, 0, 0, 0}},
    {"To float",
     [](Transform*, Values* v) { return Tweens::To(v, [v] { return v->number; }, [v](float x) { v->number = x; }, 7.0f, 0.5f); },
     [](Transform*, Values* v) { return Of(v->number); }, {7, 0, 0, 0}},
    {"To Vector2",
     [](Transform*, Values* v) {
         // The inner lambdas copy the pointer v rather than refer to the parameter, because the
         // tween calls them long after start has returned.
         return Tweens::To(v, [v] { return v->v2; }, [v](Vector2 x) { v->v2 = x; }, Vector2{3, -1}, 0.5f);
     },
     [](Transform*, Values* v) { return Of(v->v2); }, {3, -1, 0, 0}},
    {"To Vector3",
     [](Transform*, Values* v) {
         return Tweens::To(v, [v] { return v->v3; }, [v](Vector3 x) { v->v3 = x; }, Vector3{3, -1, 2}, 0.5f);
     },
     [](Transform*, Values* v) { return Of(v->v3); }, {3, -1, 2, 0}},
    {"To Color",
     [](Transform*, Values* v) {
         // All four channels move here: 0.2 to 1, 0.4 to 0, 0.6 to 0.5 and 1 to 0.25. The colour
         // fade further down must change the last one alone.
         return Tweens::To(v, [v] { return v->color; }, [v](Color c) { v->color = c; }, Color{1, 0, 0.5f, 0.25f}, 0.5f);
     },
     [](Transform*, Values* v) { return Of(v->color); }, {1, 0, 0.5f, 0.25f}},
    {"Fade colour alpha",
     [](Transform*, Values* v) { return Tweens::Fade(v, [v] { return v->color; }, [v](Color c) { v->color = c; }, 0.0f, 0.5f); },
     [](Transform*, Values* v) { return Of(v->color); }, {0.2f, 0.4f, 0.6f, 0}},
    {"Fade float alpha",
     [](Transform*, Values* v) { return Tweens::Fade(v, [v] { return v->number; }, [v](float a) { v->number = a; }, 0.5f, 0.5f); },
     [](Transform*, Values* v) { return Of(v->number); }, {0.5f, 0, 0, 0}},
};

TEST_F(TweenKindsTest, EachKindReachesItsEndValueExactlyAtItsDuration) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // A new engine for each row keeps the objects and tweens of the previous row out of this
        // one.
        Restart();
        Transform* t = Child();
        Values* v = t->gameObject()->AddComponent<Values>();
        bool completed = false;
        TweenHandle h = kind.start(t, v).OnComplete([&] { completed = true; });

        Frames(29);
        // After 29 of 30 frames at least one slot must still differ. The comparison is exact, so a
        // tween that lands a frame early is caught.
        EXPECT_NE(kind.read(t, v), kind.end) << "one frame before the end";
        EXPECT_FALSE(completed);
        EXPECT_TRUE(h.IsActive());
        Frames(1);
        const Reading r = kind.read(t, v);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[i], kind.end[i], 1e-4f) << "component " << i;
        EXPECT_TRUE(completed);
        EXPECT_FALSE(h.IsActive());
    }
}

// Under a turned parent, a step along one world axis changes both local coordinates. MoveY ends
// after 15 frames while MoveX runs for 15 more, so y stays at 6 only if MoveX writes x alone and
// takes the other coordinates as they are now.
TEST_F(TweenKindsTest, WorldAxisMovesKeepTheOtherCoordinates) {
    Transform* t = Child();
    const Vector3 start = t->position();
    Tweens::MoveX(t, -3, 0.5f);
    Tweens::MoveY(t, 6, 0.25f);
    Frames(30);
    EXPECT_NEAR(t->position().x, -3, 1e-4f);
    EXPECT_NEAR(t->position().y, 6, 1e-4f);
    EXPECT_NEAR(t->position().z, start.z, 1e-4f);
}

// Number is left on the default ease: out-quad at half time gives 1 - 0.5 * 0.5 = 0.75, where
// linear would give 0.5. The linear rotation reads 180 at that point and ends at 360, not 0.
TEST_F(TweenKindsTest, LinearHalfwayIsHalfTheWayAndTheDefaultEaseIsOutQuad) {
    Values* v = MakeValues();
    Transform* t = MakeTransform();
    Number(v, 1, 1);
    Tweens::Rotate(t, 360, 1).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(v->number, 0.75f, 1e-3f);
    EXPECT_NEAR(t->rotation(), 180, 0.05f) << "rotation is not wrapped";
    Frames(30);
    EXPECT_EQ(t->rotation(), 360);
}

TEST_F(TweenKindsTest, TheStartValueIsReadWhenTheTweenStarts) {
    Values* v = MakeValues();
    v->number = 1;
    Number(v, 3, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(10);
    v->number = 2;  // changed during the delay
    // Twenty frames use up the rest of the 30-frame delay and 15 more are half of the motion. From
    // the changed start that gives 2 + (3 - 2) / 2 = 2.5; a start read at creation would give 2.
    Frames(20 + 15);
    EXPECT_NEAR(v->number, 2.5f, 1e-3f);
}

TEST_F(TweenKindsTest, RelativeEndsCountFromTheStartValue) {
    Transform* t = MakeTransform("T", {1, 2, 0});
    Values* v = MakeValues();
    v->color = {0.1f, 0.2f, 0.3f, 0.4f};
    Tweens::LocalMoveX(t, -3, 0.2f).SetRelative();
    // The delay lets LocalMoveX finish first, taking x from 1 to -2. The relative move then counts
    // from (-2, 2, 0) and ends at (-2, 3, 0); a start taken at creation would pull x back to 1.
    Tweens::Move(t, {0, 1, 0}, 0.2f).SetRelative().SetDelay(0.2f);
    Tweens::To(v, [v] { return v->color; }, [v](Color c) { v->color = c; }, Color{0.1f, 0.1f, 0.1f, 0.1f}, 0.2f)
        .SetRelative();
    Frames(24);
    EXPECT_NEAR(t->position().x, -2, 1e-4f);
    EXPECT_NEAR(t->position().y, 3, 1e-4f);
    EXPECT_NEAR(v->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(v->color.r, 0.2f, 1e-4f);
}

// The setter writes a whole colour, so the fade has to read the current one each time and replace
// only its alpha. A colour remembered from the start would undo the red of 0.9 set after 10
// frames.
TEST_F(TweenKindsTest, FadeKeepsATintSetWhileItRuns) {
    Values* v = MakeValues();
    Tweens::Fade(v, [v] { return v->color; }, [v](Color c) { v->color = c; }, 0.0f, 0.5f);
    Frames(10);
    v->color.r = 0.9f;
    Frames(20);
    EXPECT_EQ(v->color.a, 0);
    EXPECT_EQ(v->color.r, 0.9f);
}

// Stand-ins with the accessors of a sprite renderer or image, and of an interface group.
struct Tinted : Component {
    Color c{1, 0.5f, 0.25f, 1};
    Color color() const { return c; }
    void SetColor(Color v) { c = v; }
};
struct Group : Component {
    float a = 1;
    float alpha() const { return a; }
    void SetAlpha(float v) { a = v; }
};

TEST_F(TweenKindsTest, ComponentsWithAColourOrAnAlphaFadeThroughTheirAccessors) {
    GameObject* go = Make("Mark");
    Tinted* tinted = go->AddComponent<Tinted>();
    Group* group = go->AddComponent<Group>();
    Tinted* recoloured = Make("Sky")->AddComponent<Tinted>();
    Tweens::Fade(tinted, 0, 0.5f);
    Tweens::Fade(group, 0.25f, 0.5f);
    Tweens::ColorTo(recoloured, Color{0, 0, 0.5f, 1}, 0.5f);
    EXPECT_TRUE(Tweens::IsTweening(tinted));
    EXPECT_TRUE(Tweens::IsTweening(group));
    // The target is the component passed in, so asking about the transform of the same object
    // finds nothing.
    EXPECT_FALSE(Tweens::IsTweening(go->transform()));
    Frames(30);
    EXPECT_EQ(tinted->c, (Color{1, 0.5f, 0.25f, 0}));
    EXPECT_EQ(group->a, 0.25f);
    EXPECT_EQ(recoloured->c, (Color{0, 0, 0.5f, 1}));

    LogCapture logs;
    // The cast gives the null pointer a component type, which a bare nullptr lacks, so that the
    // call can be matched to that type's accessors.
    EXPECT_FALSE(Tweens::Fade(static_cast<Tinted*>(nullptr), 0, 1).IsActive());
    EXPECT_FALSE(Tweens::Fade(static_cast<Group*>(nullptr), 0, 1).IsActive());
    EXPECT_TRUE(logs.Contains("Tweens::Fade: no component to tween"));
}

TEST_F(TweenKindsTest, MissingTransformOrAccessorsIsLoggedAndGivesAnEmptyHandle) {
    LogCapture logs;
    TweenHandle move = Tweens::Move(nullptr, {1, 1, 0}, 1);
    TweenHandle to = Tweens::To(MakeValues(), nullptr, [](float) {}, 1.0f, 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(to.IsActive());
    // Calls on an empty handle do nothing and can still be chained, so callers need not test the
    // handle first.
    move.SetEase(Ease::Linear).Kill();
    EXPECT_TRUE(logs.Contains("Tweens::Move: no transform to tween"));
    EXPECT_TRUE(logs.Contains("Tweens::To: a getter and a setter are needed"));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenKindsTest, ZeroDurationLandsOnTheEndInTheNextFrame) {
    Values* v = MakeValues();
    bool completed = false;
    Number(v, 4, 0).OnComplete([&] { completed = true; });
    // Even with no duration the setter is not run inside the call that makes the tween; the value
    // and OnComplete both arrive with the next frame.
    EXPECT_EQ(v->number, 0);
    Frames(1);
    EXPECT_EQ(v->number, 4);
    EXPECT_TRUE(completed);
}

} // namespace
} // namespace eng::test
