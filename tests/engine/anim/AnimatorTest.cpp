/*
 * Checks clip sampling, the animator's state machine, the simple clip player and the flip-book
 * player against small JSON assets in a temporary folder. The fixture registers the component
 * types and the properties clips may drive, then writes two clips and a controller that names
 * them. Tests build a rig whose root and child receive the sampled values, advance the world by
 * frames or seconds, and read the results from the rig or from a recorder attached to a state.
 * Registration has to come before loading, because a clip that names an unknown component type or
 * property is refused.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SpriteFramePlayer.h"
#include "engine/assets/Resources.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

// Stands in for a sprite renderer: a colour and a sprite that clips can drive.
struct Picture : Asset {};
// Holds what the clips write, so a test can compare it directly. Mark and Finished append to one
// list, which therefore shows both how often events fired and in what order.
class Tinted : public Behaviour {
public:
    Color c;
    std::shared_ptr<Picture> pic;
    std::vector<std::string> calls;
    Color color() const { return c; }
    void SetColor(Color v) { c = v; }
    void SetPic(std::shared_ptr<Picture> p) { pic = std::move(p); }
    void Mark(const std::string& what) { calls.push_back(what); }
    void Finished() { calls.push_back("finished"); }
    // Clip events find their target by name, so both methods have to be listed here under the
    // names used in the JSON. Colour and sprite are not listed: they reach the clips through the
    // AnimProperties calls in the fixture.
    static void Describe(TypeBuilder<Tinted>& t) {
        t.Base<Behaviour>().Method("Mark", &Tinted::Mark).Method("Finished", &Tinted::Finished);
    }
};

// Records what the animator tells a state behaviour.
class Recorder : public StateMachineBehaviour {
public:
    // Filled from the "Weight" key of the behaviour entry in the controller file; the 0 default
    // lets a test tell that 0.5 was really read.
    float Weight = 0;
    std::vector<std::string> log;
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { log.push_back("enter " + s.name); }
    // Updates overwrite one number instead of adding to the log, so the log holds just the enter
    // and exit lines however many frames run.
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override { lastTime = s.normalizedTime; }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { log.push_back("exit " + s.name); }
    // Below any time a state can report here, so -1 means no update has arrived yet.
    float lastTime = -1;
    static void Describe(TypeBuilder<Recorder>& t) { t.Field("Weight", &Recorder::Weight); }
};

class AnimWorld : public TestWorld {
protected:
    AnimWorld() {
        RegisterAnimTypes();
        TypeRegistry::Register<Tinted>("Tinted");
        TypeRegistry::Register<Recorder>("Recorder");
        // Registering the colour pair is also what makes "alpha" usable as a property name:
        // move.json drives alpha, and no separate call registers it.
        AnimProperties::RegisterColor<Tinted>("Tinted", &Tinted::color, &Tinted::SetColor);
        // The loader ignores both arguments and returns a new empty Picture. Pictures can thus be
        // told apart by pointer alone, and comparing against a second Load of the same path works
        // because that returns the same cached object.
        Resources::RegisterLoader<Picture>({".pic"}, [](const std::string&, const std::string&) { return std::make_shared<Picture>(); });
        AnimProperties::RegisterAsset<Tinted, Picture>("Tinted", "sprite", &Tinted::SetPic,
                                                       [](const std::string& p) { return Resources::Load<Picture>(p); });
        // Process id and test name together keep tests that run at the same time in separate
        // processes out of each other's folder.
        root = std::filesystem::temp_directory_path() /
               ("bt-anim-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root);
        Resources::SetRoot(root.string());
        Write("a.pic", "");
        Write("b.pic", "");
        // Numeric curves blend between keys, while active and sprite hold a key until the next
        // one: at 0.25 the position is (0.5, 1), but the child is still active and the picture is
        // still a.pic. Curves without a path act on the object being sampled. One event lies in
        // the middle and one exactly on the end, so the end must count as reached.
        Write("anims/move.json", R"({"length": 1, "curves": [
            {"path": "Child", "property": "position", "keys": [[0, [0, 0]], [1, [2, 4]]]},
            {"path": "Child", "property": "rotation", "keys": [[0, 0], [1, 90]]},
            {"path": "Child", "property": "active", "keys": [[0, true], [0.5, false]]},
            {"component": "Tinted", "property": "alpha", "keys": [[0, 1], [1, 0]]},
            {"component": "Tinted", "property": "sprite", "keys": [[0, "a.pic"], [0.5, "b.pic"]]}],
            "events": [{"time": 0.5, "function": "Mark", "arg": "half"}, {"time": 1, "function": "Finished"}]})");
        // Loops every 0.5 s with its event in mid-lap, away from the seam, so a pass is counted
        // without depending on how the wrap itself is handled.
        Write("anims/spin.json", R"({"length": 0.5, "loop": true, "curves": [{"property": "rotation", "keys": [[0, 0], [0.5, 180]]}],
            "events": [{"time": 0.25, "function": "Mark", "arg": "lap"}]})");
        // Covers three ways out of a state: a bool, a trigger that works from any state, and an
        // exit time. The exit time counts clip lengths, and since move.json is 1 s long, 1.5 is
        // also 1.5 s. Done has no clip, so a state without one must load too.
        Write("anims/ctl.json", R"({"parameters": [{"name": "succ", "type": "bool"}, {"name": "Click", "type": "trigger"}],
            "default": "Idle",
            "states": [{"name": "Idle", "clip": "anims/spin"},
                       {"name": "Move", "clip": "anims/move", "behaviours": [{"type": "Recorder", "Weight": 0.5}]},
                       {"name": "Done"}],
            "transitions": [{"from": "Idle", "to": "Move", "conditions": [{"param": "succ", "mode": "if"}]},
                            {"from": "Any", "to": "Done", "conditions": [{"param": "Click", "mode": "if"}]},
                            {"from": "Move", "to": "Idle", "exitTime": 1.5}]})");
    }
    ~AnimWorld() override {
        // The root is static and outlives the fixture, so it is pointed away from the folder
        // before that folder is deleted.
        Resources::SetRoot("assets");
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text) {
        auto p = root / path;
        // An output stream does not create folders, so "anims/move.json" would silently write
        // nothing without this.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // An object with a Tinted component and a child, animated by what `add` puts on it.
    GameObject* Rig() {
        GameObject* go = Make("Rig");
        tinted = go->AddComponent<Tinted>();
        // The name has to stay "Child", the path used in move.json.
        child = Make("Child", go->transform());
        return go;
    }
    std::filesystem::path root;
    // Both stay null until Rig runs, and a second call would make them point at the newer rig.
    Tinted* tinted = nullptr;
    GameObject* child = nullptr;
};

// At 0.25 s of 1 s each blended curve is a quarter done: rotation 90 * 0.25 = 22.5 and alpha 1 -
// 0.25 = 0.75. At 0.75 s the two stepped curves have passed their key at 0.5 and show the second
// value.
TEST_F(AnimWorld, ClipDrivesDescendantsColourSpriteAndActiveFlag) {
    GameObject* go = Rig();
    auto clip = Resources::Load<AnimationClip>("anims/move");
    ASSERT_TRUE(clip);
    clip->Sample(go, 0.25f);
    EXPECT_EQ(child->transform()->localPosition(), Vector3(0.5f, 1, 0));
    EXPECT_FLOAT_EQ(child->transform()->localRotation(), 22.5f);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FLOAT_EQ(tinted->c.a, 0.75f);
    EXPECT_EQ(tinted->pic, Resources::Load<Picture>("a.pic"));
    clip->Sample(go, 0.75f);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(tinted->pic, Resources::Load<Picture>("b.pic"));
    clip->Sample(go, 5);  // clamped at the end
    EXPECT_EQ(child->transform()->localPosition(), Vector3(2, 4, 0));
}

TEST_F(AnimWorld, TransitionsFollowParametersAndExitTimeAndTriggersAreUsedUp) {
    GameObject* go = Rig();
    auto* anim = go->AddComponent<Animator>();
    anim->controller = Resources::Load<AnimatorController>("anims/ctl");
    // The controller is assigned after AddComponent, so Awake is called here, once there is one to
    // start from.
    anim->Awake();
    Frames(1);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Idle");
    anim->SetBool("succ", true);
    Frames(1);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Move");
    auto recorders = anim->GetBehaviours<Recorder>();
    ASSERT_EQ(recorders.size(), 1u);
    EXPECT_FLOAT_EQ(recorders[0]->Weight, 0.5f);
    EXPECT_EQ(recorders[0]->log, std::vector<std::string>{"enter Move"});
    // Cleared while Move is playing, since otherwise Idle would pass straight back to Move after
    // the exit and the later check for Idle could fail.
    anim->SetBool("succ", false);
    Seconds(1.0f);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Move");  // exit time is 1.5
    // One frame ran before this second, hence the extra 1/60. The tolerance of 0.02 is a little
    // more than one frame (0.0167), so it does not matter whether the frame that entered Move also
    // advanced it.
    EXPECT_NEAR(recorders[0]->lastTime, 1.0f + 1.0f / 60, 0.02f);
    // Brings the time in Move to about 1.62, past the exit time of 1.5.
    Seconds(0.6f);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_EQ(recorders[0]->log.back(), "exit Move");

    anim->SetTrigger("Click");
    Frames(1);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Done");
    // A trigger can be read like a bool; it reads false because the transition to Done consumed
    // it.
    EXPECT_FALSE(anim->GetBool("Click"));

    LogCapture log;
    // An unknown parameter is reported in the log and does not throw.
    anim->SetBool("nope", true);
    EXPECT_TRUE(log.Contains("parameter 'nope' does not exist"));
}

TEST_F(AnimWorld, EventsCallMethodsOnTheAnimatorsObjectOncePerPass) {
    GameObject* go = Rig();
    auto* anim = go->AddComponent<Animator>();
    anim->controller = Resources::Load<AnimatorController>("anims/ctl");
    anim->Awake();
    Seconds(1.0f);  // Idle loops its 0.5 s clip twice: two laps
    EXPECT_EQ(tinted->calls, (std::vector<std::string>{"lap", "lap"}));
    // Drops the two laps, fired at 0.25 s and 0.75 s, so that only Move's events are compared
    // below.
    tinted->calls.clear();
    anim->Play("Move", 0, 0);
    // Long enough to pass the event at 1 s, yet short of the exit at 1.5 s, so Idle cannot come
    // back and add laps.
    Seconds(1.2f);
    EXPECT_EQ(tinted->calls, (std::vector<std::string>{"half", "finished"}));
}

TEST_F(AnimWorld, PlayJumpsToANormalizedTime) {
    GameObject* go = Rig();
    auto* anim = go->AddComponent<Animator>();
    anim->controller = Resources::Load<AnimatorController>("anims/ctl");
    anim->Awake();
    // No frame runs between this call and the checks, so Play itself must pose the object;
    // otherwise the child would not yet be at the end position.
    anim->Play("Move", 0, 1);
    EXPECT_EQ(child->transform()->localPosition(), Vector3(2, 4, 0));
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    LogCapture log;
    anim->Play("Nowhere");
    EXPECT_TRUE(log.Contains("no state 'Nowhere'"));
}

TEST_F(AnimWorld, ClipPlayerPlaysStopsRewindsAndSamples) {
    GameObject* go = Rig();
    auto* player = go->AddComponent<Animation>();
    player->playAutomatically = false;
    player->clip = Resources::Load<AnimationClip>("anims/move");
    player->SetNormalizedTime(0.5f);
    // Poses the rig at the halfway point without starting playback. That is also the time of the
    // "half" event, yet the list checked later holds it just once, so sampling by hand must fire
    // no events.
    player->Sample();
    EXPECT_EQ(child->transform()->localPosition(), Vector3(1, 2, 0));
    EXPECT_FALSE(player->isPlaying());
    // Takes back the jump to 0.5, so the run below starts at 0 with both events still ahead.
    player->Rewind();
    player->Play();
    Seconds(1.5f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(tinted->calls, (std::vector<std::string>{"half", "finished"}));
    // A clip that has run out leaves its last pose in place.
    EXPECT_EQ(child->transform()->localPosition(), Vector3(2, 4, 0));
    player->Play();
    Frames(3);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    // Stop also returns the time to the start, although three frames had been played.
    EXPECT_FLOAT_EQ(player->normalizedTime(), 0);
}

// At 10 frames per second a picture lasts 0.1 s. The first shows at once, 0.12 s is inside the
// second, and 0.22 s would be a third, which wraps round to the first.
TEST_F(AnimWorld, FlipBookShowsFramesAtItsRateAndLoops) {
    Write("hint.json", R"({"fps": 10, "frames": ["a.pic", "b.pic"]})");
    GameObject* go = Rig();
    auto* player = go->AddComponent<SpriteFramePlayer>();
    player->Play(Resources::Load<SpriteFrames>("hint"), true);
    EXPECT_EQ(tinted->pic, Resources::Load<Picture>("a.pic"));
    Seconds(0.12f);
    EXPECT_EQ(tinted->pic, Resources::Load<Picture>("b.pic"));
    Seconds(0.1f);
    EXPECT_EQ(tinted->pic, Resources::Load<Picture>("a.pic"));
}

TEST_F(AnimWorld, MalformedAssetsNameTheFileAndTheProblem) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case clips[] = {
        {R"({"length": 1, "curves": [{"component": "Tinted", "property": "glow", "keys": [[0, 1]]}]})", "no animatable property 'glow'"},
        {R"({"length": 1, "curves": [{"component": "Nope", "property": "color", "keys": [[0, 1]]}]})", "unknown component type 'Nope'"},
        {R"({"length": 0})", "length must be above 0"},
        {R"({"length": 1, "curves": [{"property": "position", "keys": [[0, "x"]]}]})", "expected a vector"},
    };
    for (auto& c : clips) {
        try {
            // Parsed straight from text, so no file is needed: "bad.json" is just the name the
            // message has to repeat.
            AnimationClip::FromJson(Json::parse(c.text), "bad.json");
            // Reached only if the bad text was accepted; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << c.text;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
        }
    }
    const Case controllers[] = {
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})", "no state 'B'"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "x"}]}]})",
         "no parameter 'x'"},
        {R"({"states": [{"name": "A", "behaviours": [{"type": "Nope"}]}]})", "unknown state behaviour type 'Nope'"},
    };
    for (auto& c : controllers) {
        try {
            AnimatorController::FromJson(Json::parse(c.text), "bad.json");
            ADD_FAILURE() << c.text;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace eng::test

#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"

namespace eng::test {
namespace {

using WorldAnimPropertiesTest = AnimWorld;

// The render types are registered before the clip is loaded, as loading looks up "SpriteRenderer"
// by name. Halfway through, alpha is 0.5, and green keeps the 0.5 set beforehand, which shows that
// an alpha curve leaves the other channels alone.
TEST_F(WorldAnimPropertiesTest, ClipsFadeWorldPicturesToo) {
    Write("anims/fade.json", R"({"length": 1, "curves": [{"component": "SpriteRenderer", "property": "alpha", "keys": [[0, 1], [1, 0]]}]})");
    RegisterRenderTypes();
    GameObject* go = Make("Pic");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetColor({1, 0.5f, 0, 1});
    auto clip = Resources::Load<AnimationClip>("anims/fade");
    ASSERT_TRUE(clip);
    clip->Sample(go, 0.5f);
    EXPECT_FLOAT_EQ(sr->color().a, 0.5f);
    EXPECT_FLOAT_EQ(sr->color().g, 0.5f);
}

} // namespace
} // namespace eng::test
