/*
 * Tests a level where holding a finger down draws a swarm of mosquitoes to it, one of them turns
 * red, and tapping the red one wins. The tests drive a simulated finger and step time past the
 * stages in turn: the 1.5 s hold, the flight to the finger, the growing marker, and the flight
 * home after the lift. The first gathering chooses the target, and later ones keep it. Presses on
 * a mosquito also go to OnClick, which judges them against that target, so a press can be judged
 * and begin a hold at once.
 */
#include "game/levels/Level001.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/ClickEvent2d.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

using eng::Vector2;

// Three mosquitoes around the middle, each pressed through its Body child, which carries
// its picture and an animator with a "wrong" state; a marker hidden until the first gathering.
class Level001Test : public tap_test::TapWorld {
protected:
    Level001Test() {
        level = Make("Level")->AddComponent<Level001>();
        host->level = level->gameObject();
        // The swarm stops this far from the finger; the distance checks below expect the same 0.5.
        level->Radius = 0.5f;
        level->MosquitoRed = eng::Resources::Load<eng::Sprite>("shape:heart");
        level->MosquitoDeath = eng::Resources::Load<eng::Sprite>("shape:star");
        auto controller = eng::AnimatorController::FromJson(
            nlohmann::json::parse(R"({"default": "Idle", "states": [{"name": "Idle"}, {"name": "wrong"}]})"), "test");
        for (Vector2 at : {Vector2(-2, 2), Vector2(2, 2), Vector2(0, -2)}) {
            eng::GameObject* m = Make("Mosquito", level->transform());
            m->transform()->SetPosition(eng::Vector3(at));
            eng::GameObject* body = Make("Body", m->transform());
            body->AddComponent<eng::SpriteRenderer>()->SetSprite(circle);
            body->AddComponent<eng::CircleCollider2D>()->SetRadius(0.3f);
            body->AddComponent<ClickEvent2d>()->onClick.AddListener([this](eng::Ref<eng::Transform> t) { level->OnClick(t); });
            body->AddComponent<eng::Animator>()->controller = controller;
            level->Mosquitos.push_back(m->transform());
        }
        eng::GameObject* answer = Make("Answer", level->transform());
        // Starts hidden, so the tests can see that the first gathering is what shows it.
        answer->SetActive(false);
        level->Answer = answer->transform();
        level->onWrong.AddListener([this] { ++wrongs; });
        Frames(1);
    }

    static Vector2 At(const eng::Ref<eng::Transform>& t) { return t->position().xy(); }
    static const eng::Sprite* Picture(const eng::Transform* m) {
        return m->GetComponentInChildren<eng::SpriteRenderer>()->sprite().get();
    }
    static eng::Animator* Anim(const eng::Transform* m) { return m->GetComponentInChildren<eng::Animator>(); }
    // Holds the finger on an empty spot long enough for the swarm to gather, and lets go.
    void GatherAndRelease(Vector2 at = {0, 0.5f}) {
        Press(at);
        // Covers the 1.5 s hold and the flight to the finger; the 0.7 s after the lift covers the
        // flight home.
        Seconds(2);
        Release();
        Seconds(0.7f);
    }
    std::vector<eng::GameObject*> Rights() { return MarksUnder(level->gameObject(), "RightTip"); }

    // Member initialisers run before the constructor body, which already puts this sprite on the
    // Body objects.
    std::shared_ptr<eng::Sprite> circle = eng::Resources::Load<eng::Sprite>("shape:circle");
    Level001* level;
    int wrongs = 0;
};

TEST_F(Level001Test, AHeldFingerGathersTheSwarmOnceWhereItIsAndOneMosquitoTurnsRed) {
    Press({0, 0.5f});
    // The swarm is checked at 1.4 s, just short of the hold time, and again at 1.9 s, when it has
    // arrived.
    Seconds(1.4f);
    EXPECT_EQ(At(level->Mosquitos[0]), Vector2(-2, 2)) << "not before 1.5 s";
    EXPECT_EQ(level->target(), nullptr);
    Seconds(0.5f);
    for (auto& m : level->Mosquitos) EXPECT_NEAR(Vector2::Distance(At(m), {0, 0.5f}), 0.5f, 1e-3f);
    // From (0, 0.5) to (2, 2) is (2, 1.5), length 2.5. Half a unit along that line is (0.4, 0.3),
    // so this mosquito stops at x = 0.4.
    EXPECT_NEAR(At(level->Mosquitos[1]).x, 0.4f, 1e-3f) << "each keeps its side of the finger";

    Seconds(0.35f);
    ASSERT_NE(level->target(), nullptr);
    EXPECT_EQ(Picture(level->target()), level->MosquitoRed.get());
    EXPECT_TRUE(level->Answer->gameObject()->activeSelf());
    EXPECT_EQ(level->Answer->position().xy(), level->target()->position().xy());
    EXPECT_NEAR(level->Answer->localScale().x, 1, 1e-4f) << "the marker has grown";

    Move({2, -3}, 0.2f);
    // The finger stays down far longer than one hold needs, which shows that moving it starts no
    // second gathering.
    Seconds(10);
    EXPECT_NEAR(Vector2::Distance(At(level->Mosquitos[2]), {0, 0.5f}), 0.5f, 1e-3f) << "the swarm does not follow the finger";
    EXPECT_TRUE(wrongs == 0 && host->successes == 0);
}

TEST_F(Level001Test, LiftingTheFingerSendsTheSwarmHomeAndALaterGatheringKeepsTheSameRedOne) {
    GatherAndRelease();
    ASSERT_NE(level->target(), nullptr);
    // Which mosquito turns red is not assumed; the test takes it from target() and compares after
    // the second gathering.
    eng::Transform* red = level->target();
    EXPECT_EQ(At(level->Mosquitos[0]), Vector2(-2, 2));
    EXPECT_EQ(At(level->Mosquitos[2]), Vector2(0, -2));
    EXPECT_NEAR(level->Answer->localScale().x, 0, 1e-4f) << "the marker has shrunk";

    Press({1, -1});
    Seconds(2.5f);
    EXPECT_NEAR(Vector2::Distance(At(level->Mosquitos[0]), {1, -1}), 0.5f, 1e-3f);
    EXPECT_EQ(level->target(), red);
    EXPECT_EQ(Picture(red), level->MosquitoRed.get());
    EXPECT_NEAR(level->Answer->localScale().x, 0, 1e-4f) << "the marker shows only after the first gathering";
    Release();
}

TEST_F(Level001Test, AShortPressGathersNothing) {
    Press({0, 0.5f});
    // This is 0.3 s short of the hold time, so no gathering has begun.
    Seconds(1.2f);
    Release();
    Seconds(1);
    EXPECT_EQ(At(level->Mosquitos[1]), Vector2(2, 2));
    EXPECT_EQ(level->target(), nullptr);
    EXPECT_FALSE(level->Answer->gameObject()->activeSelf());
}

TEST_F(Level001Test, ALiftBeforeTheGatheringEndsStillPicksTheTargetAndSendsTheSwarmHome) {
    Press({0, 0.5f});
    // The gathering has run for about 0.1 s when the finger lifts; the target has to be there with
    // no further waiting.
    Seconds(1.6f);
    Release();
    ASSERT_NE(level->target(), nullptr) << "the gathering jumped to its end";
    Seconds(0.7f);
    EXPECT_EQ(At(level->Mosquitos[1]), Vector2(2, 2));
}

TEST_F(Level001Test, AMosquitoCloserThanRadiusKeepsItsPlace) {
    // The finger is 0.4 from the first mosquito, inside Radius 0.5, so moving it to the radius
    // would push it away. The second one is far off and still comes in.
    Press({-2.4f, 2});
    Seconds(2);
    EXPECT_EQ(At(level->Mosquitos[0]), Vector2(-2, 2));
    EXPECT_NEAR(Vector2::Distance(At(level->Mosquitos[1]), {-2.4f, 2}), 0.5f, 1e-3f);
    Release();
}

TEST_F(Level001Test, APressOnAMosquitoBeforeAnyGatheringIsWrongAndStillStartsTheHold) {
    // No target exists yet, so the press counts as wrong, and the same press has to count as the
    // start of a hold.
    Press({2, 2});
    EXPECT_EQ(wrongs, 1);
    EXPECT_TRUE(Anim(level->Mosquitos[1].Get())->GetCurrentAnimatorStateInfo(0).IsName("wrong"));
    Seconds(2);
    EXPECT_NE(level->target(), nullptr) << "the press on it also began the hold";
    Release();
    EXPECT_EQ(host->successes, 0);
}

TEST_F(Level001Test, TheRedMosquitoIsSwattedAndWinsAnyOtherIsWrong) {
    GatherAndRelease();
    eng::Transform* red = level->target();
    ASSERT_NE(red, nullptr);
    // The two grey ones are tapped first, since the tap on the red one wins the level.
    for (auto& m : level->Mosquitos)
        if (m.Get() != red) {
            Tap(At(m));
            EXPECT_EQ(Picture(m.Get()), circle.get()) << "still grey";
        }
    EXPECT_EQ(wrongs, 2);
    EXPECT_EQ(host->successes, 0);

    int succs = 0;
    level->onSucc.AddListener([&succs] { ++succs; });
    Tap(red->position().xy());
    EXPECT_EQ(host->successes, 1);
    EXPECT_EQ(succs, 1) << "the picture's reactions hear of the win";
    EXPECT_EQ(Picture(red), level->MosquitoDeath.get());
    // The animator is off after the win, so its states cannot play over the dead mosquito's
    // picture.
    EXPECT_FALSE(Anim(red)->enabled());
    ASSERT_EQ(Rights().size(), 1u);
    EXPECT_EQ(Rights()[0]->transform()->position().xy(), red->position().xy());
}

TEST_F(Level001Test, OutOfPlayAHoldGathersNothingButALiftStillSendsTheSwarmHome) {
    Press({0, 0.5f});
    Seconds(2);
    host->gaming = false;
    // The finger is already down from the hold; this tap ends with the lift that sends the swarm
    // home.
    Tap(At(level->Mosquitos[0]));
    EXPECT_EQ(wrongs, 0) << "no judging out of play";
    Seconds(0.7f);
    EXPECT_EQ(At(level->Mosquitos[1]), Vector2(2, 2)) << "the lift sent it home";
    Press({0, 0.5f});
    Seconds(2);
    EXPECT_EQ(At(level->Mosquitos[1]), Vector2(2, 2));
    Release();
}

TEST_F(Level001Test, WithOneMosquitoThatOneIsTheTarget) {
    // Drops the other two from the swarm only; their objects stay in the scene.
    level->Mosquitos.resize(1);
    GatherAndRelease();
    EXPECT_EQ(level->target(), level->Mosquitos[0].Get());
}

} // namespace
