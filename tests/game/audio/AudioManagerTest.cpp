/*
 * Tests the sound manager, which finds a clip by name and plays it on a player from its pool. An
 * idle player is reused first, otherwise a copy of the base player is added, and pruning brings a
 * pool of more than three back down when sounds end. Clips assigned in the scene win over those in
 * the resources, and a loaded clip is kept in the manager's map. MakeManager must step a frame
 * before sounds are requested, because the base player is made when the manager starts. Timings
 * use short silent clips, and PoolState shows the pool as one letter per player.
 */
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameSounds.h"
#include "tests/support/TestWorld.h"

namespace {

using eng::AudioClip;
using eng::AudioSource;
using eng::Ref;

// The manager logs each of these texts followed directly by the sound's name, so they must match
// its own strings exactly, spaces and colour tags included.
const char* const NotInScene = "<color=blue> 未序列化该音效 </color>";
const char* const NoPath = "<color=blue> 音效资源路径为空 </color>";
const char* const LoadFailed = "<color=red> 音效资源加载失败 </color>";

std::string GameAssets() {
    // Without the variable the path is relative, so the tests then depend on the directory they
    // are run from.
    const char* env = std::getenv("BT_ASSETS");
    return env ? env : "assets";
}

class AudioManagerTest : public eng::test::TestWorld {
protected:
    AudioManagerTest() {
        eng::RegisterAudioTypes();
        // Registered by name so that PlayButtonSound can be called through the registry, as a
        // button binding does.
        eng::TypeRegistry::Register<AudioManager>("AudioManager");
        eng::Resources::SetRoot(GameAssets());
    }
    // The resource root is shared by the whole process, so it is put back for the tests that
    // follow.
    ~AudioManagerTest() override { eng::Resources::SetRoot("assets"); }

    // A manager that has started, with the given clips assigned as in a scene.
    AudioManager* MakeManager(std::vector<std::shared_ptr<AudioClip>> clips = {}) {
        auto* manager = Make("AudioManager")->AddComponent<AudioManager>();
        // The clips are assigned after the component is added but before the first frame, in time
        // for the start that files them by name.
        manager->audioClips = std::move(clips);
        Frames(1);
        return manager;
    }
    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
        // One channel of zero samples at 1000 per second, so 0.2 s makes 200 samples and the
        // clip's length is known exactly.
        return std::make_shared<AudioClip>(name, 1, 1000, std::vector<int16_t>(static_cast<size_t>(seconds * 1000)));
    }
    // Busy (enabled) or idle, per player in pool order; a destroyed player reads 'x'.
    static std::string PoolState(const AudioManager& m) {
        std::string out;
        // The reference is tested before it is used, since a destroyed player reads as null.
        for (auto& p : m.audioSourceList) out += !p ? 'x' : p->enabled() ? 'B' : 'i';
        return out;
    }
};

TEST_F(AudioManagerTest, AwakeAnnouncesItselfAndStartMakesTheBasePlayer) {
    eng::LogCapture log;
    AudioManager* manager = MakeManager({Clip("chime", 0.2f)});
    EXPECT_TRUE(log.Contains("[AudioManager] Awake"));
    EXPECT_EQ(AudioManager::Instance.Get(), manager);
    ASSERT_TRUE(manager->baseSource);
    EXPECT_EQ(manager->baseSource->gameObject()->name(), "BaseAudioSource");
    EXPECT_EQ(manager->baseSource->transform()->parent(), manager->transform());
    EXPECT_TRUE(manager->baseSource->playOnAwake());
    EXPECT_FALSE(manager->baseSource->loop());
    // The map is filled from the scene's clips under their own names, while the pool stays empty
    // until a sound is played.
    EXPECT_EQ(manager->audioClipDic.count("chime"), 1u);
    EXPECT_TRUE(manager->audioSourceList.empty());
}

TEST_F(AudioManagerTest, ThreeOverlappingSoundsUseThreePlayersAndNoneIsDestroyed) {
    AudioManager* m = MakeManager({Clip("short", 0.2f), Clip("long", 0.5f)});
    m->PlaySound("short", 1);
    m->PlaySound("long", 1);
    m->PlaySound("long", 1);
    EXPECT_EQ(PoolState(*m), "BBB");
    // At 0.25 s the 0.2 s clip has ended and both 0.5 s clips still run. The pool holds three, so
    // the idle player is kept.
    Seconds(0.25f);
    EXPECT_EQ(PoolState(*m), "iBB");
    // The first idle player is taken again before any new one is made.
    Ref<AudioSource> first = m->audioSourceList[0];
    m->PlaySound("long", 1);
    EXPECT_EQ(PoolState(*m), "BBB");
    EXPECT_TRUE(first->isPlaying());
    // The reused player began at 0.25 s and ends at 0.75 s; this wait runs to 0.85 s, past the end
    // of all three.
    Seconds(0.6f);
    EXPECT_EQ(PoolState(*m), "iii");
}

TEST_F(AudioManagerTest, AFourthOverlappingSoundAddsAPlayerThatPruningTakesBackWhenASoundEnds) {
    AudioManager* m = MakeManager({Clip("short", 0.2f), Clip("long", 0.5f)});
    m->PlaySound("short", 1);
    for (int i = 0; i < 3; ++i) m->PlaySound("long", 1);
    ASSERT_EQ(PoolState(*m), "BBBB");
    // Kept as references, not raw pointers, so that the test can see which player was destroyed
    // and which one moved to the front.
    Ref<AudioSource> ended = m->audioSourceList[0];
    Ref<AudioSource> second = m->audioSourceList[1];
    Seconds(0.25f);
    // The first player ended while the pool held four, so it is destroyed instead of going idle,
    // and the others keep their order.
    EXPECT_EQ(PoolState(*m), "BBB");
    EXPECT_FALSE(ended);
    EXPECT_EQ(m->audioSourceList[0], second);
    // Back at three, players that end are kept for reuse.
    Seconds(0.4f);
    EXPECT_EQ(PoolState(*m), "iii");
}

TEST_F(AudioManagerTest, PlayersAreCopiesOfTheBaseUnderTheManagerAtTheRequestedPlace) {
    AudioManager* m = MakeManager({Clip("chime", 0.5f)});
    m->PlaySound("chime", eng::Vector3(2, -3, 0), 0.5f);
    // Played without a place, so the second player must stand at the origin and not take over the
    // place of the first.
    m->PlaySound("chime", 1);
    ASSERT_EQ(m->audioSourceList.size(), 2u);
    AudioSource* placed = m->audioSourceList[0].Get();
    EXPECT_NE(placed, m->baseSource.Get());
    EXPECT_EQ(placed->transform()->parent(), m->transform());
    EXPECT_FLOAT_EQ(placed->transform()->position().x, 2);
    EXPECT_FLOAT_EQ(placed->transform()->position().y, -3);
    EXPECT_FLOAT_EQ(m->audioSourceList[1]->transform()->position().x, 0);
    EXPECT_FLOAT_EQ(m->audioSourceList[1]->transform()->position().y, 0);
    EXPECT_FALSE(placed->loop());
    EXPECT_FLOAT_EQ(placed->volume(), 0.5f);
    // The base player only serves as the model for copies and makes no sound itself.
    EXPECT_FALSE(m->baseSource->isPlaying());
}

TEST_F(AudioManagerTest, HalfVolumeIsHalfTheLevelAndTheMasterVolumeAppliesOnTop) {
    AudioManager* m = MakeManager({Clip("chime", 0.5f)});
    m->PlaySound("chime", 0.5f);
    EXPECT_FLOAT_EQ(m->audioSourceList[0]->outputVolume(), 0.5f);
    eng::AudioListener::SetVolume(0.5f);
    // The master volume also reaches a sound that is already playing: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(m->audioSourceList[0]->outputVolume(), 0.25f);
    eng::AudioListener::SetVolume(0);
    m->PlaySound("chime", 1);
    // Silence comes from the master volume: the sound is still played.
    EXPECT_TRUE(m->audioSourceList[1]->isPlaying());
    EXPECT_FLOAT_EQ(m->audioSourceList[1]->outputVolume(), 0);
}

// Stops a looped sound from its Update and notes whether the player was still busy in
// LateUpdate of that frame.
class LoopStopper : public eng::Behaviour {
public:
    Ref<AudioSource> player;
    bool busyInLateUpdate = false;
    // Only stops the player. It stays enabled for the rest of the updates, and the manager frees
    // it later in the frame.
    void Update() override {
        if (player) player->Stop();
    }
    void LateUpdate() override { busyInLateUpdate = player && player->enabled(); }
};

TEST_F(AudioManagerTest, ALoopedSoundKeepsItsPlayerUntilStoppedThenFreesItAtTheEndOfThatFrame) {
    AudioManager* m = MakeManager({Clip("hum", 0.2f)});
    Ref<AudioSource> player = m->PlaySoundLoop("hum", eng::Vector3(1, 1, 0), 0.8f);
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->loop());
    // Five times the length of the clip, so a sound that did not loop would have ended and freed
    // its player long before.
    Seconds(1.0f);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(PoolState(*m), "B");

    auto* stopper = Make("Stopper")->AddComponent<LoopStopper>();
    Frames(1); // the stopper starts
    // Handed over only once the stopper has started, so that the stop and the LateUpdate check
    // fall in the one frame stepped next.
    stopper->player = player;
    Frames(1);
    EXPECT_TRUE(stopper->busyInLateUpdate);
    EXPECT_EQ(PoolState(*m), "i");
}

TEST_F(AudioManagerTest, AnUnknownNameLogsTwoLinesOnEveryRequestAndPlaysNothing) {
    struct Row {
        const char* resourcePath;
        const char* secondLine;
    };
    // With a path the manager tries to load and fails; with an empty path it has nowhere to look.
    // The second log line tells the two apart.
    for (Row row : {Row{"AudioClip", LoadFailed}, Row{"", NoPath}}) {
        SCOPED_TRACE(row.resourcePath);
        Restart();
        AudioManager* m = MakeManager();
        m->clipResourcePath = row.resourcePath;
        eng::LogCapture log;
        m->PlaySound("no_such_sound", 1);
        m->PlaySound("no_such_sound", eng::Vector3(1, 0, 0), 1);
        EXPECT_FALSE(m->PlaySoundLoop("no_such_sound", 1));
        // Three requests with two lines each make 6. A failed name is not remembered, so later
        // requests log again.
        EXPECT_EQ(log.Lines().size(), 6u);
        EXPECT_EQ(log.Count(std::string(NotInScene) + "no_such_sound"), 3);
        EXPECT_EQ(log.Count(std::string(row.secondLine) + "no_such_sound"), 3);
        EXPECT_TRUE(m->audioSourceList.empty());
        EXPECT_EQ(m->audioClipDic.count("no_such_sound"), 0u);
    }
}

TEST_F(AudioManagerTest, ANullClipPlaysNothing) {
    AudioManager* m = MakeManager();
    // The null clip must be turned away before a player is taken, or an empty player would be left
    // in the pool.
    m->PlaySound(std::shared_ptr<AudioClip>(), eng::Vector3(0, 0, 0), 1);
    EXPECT_TRUE(m->audioSourceList.empty());
}

// The scene's clips come first; a name found in the resources is loaded once and kept.
class AudioManagerLookupTest : public AudioManagerTest {
protected:
    AudioManagerLookupTest() {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        root = std::filesystem::temp_directory_path() / ("bt-game-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "AudioClip");
        for (const char* name : {"chime", "bell"})
            std::filesystem::copy_file(std::filesystem::path(GameAssets()) / "AudioClip" / "page_slide.wav",
                                       root / "AudioClip" / (std::string(name) + ".wav"),
                                       std::filesystem::copy_options::overwrite_existing);
        // Replaces the root set by the base constructor, once the two files are in place. Both are
        // copies of one recording, so clips are told apart by name and identity, not by sound.
        eng::Resources::SetRoot(root.string());
    }
    // Runs before the base destructor, which then points the resource root away from the removed
    // directory.
    ~AudioManagerLookupTest() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

TEST_F(AudioManagerLookupTest, TheScenesClipsComeBeforeTheResourcesWhichAreLoadedOnce) {
    // The same name also exists as a file, so comparing the pointers shows which of the two was
    // played.
    auto sceneChime = Clip("chime", 0.2f);
    AudioManager* m = MakeManager({sceneChime});
    eng::LogCapture log;
    m->PlaySound("chime", 1);
    EXPECT_EQ(m->audioSourceList.back()->clip(), sceneChime);
    EXPECT_TRUE(log.Lines().empty());

    m->PlaySound("bell", 1);
    auto bell = m->audioSourceList.back()->clip();
    ASSERT_TRUE(bell);
    EXPECT_EQ(bell->name(), "bell");
    EXPECT_EQ(m->audioClipDic.at("bell"), bell);
    // The line about the scene is logged even though the load succeeds; only a failed load adds a
    // second one.
    EXPECT_EQ(log.Count(NotInScene), 1);
    EXPECT_EQ(log.Lines().size(), 1u);

    // Gone from disk and from the resource cache, it still plays from the manager's map.
    std::filesystem::remove(root / "AudioClip" / "bell.wav");
    // Both the file and the cached copy have to go, as either could otherwise supply the clip in
    // place of the manager's map.
    eng::Resources::ClearCache();
    log.Clear();
    m->PlaySound("bell", 1);
    EXPECT_EQ(m->audioSourceList.back()->clip(), bell);
    EXPECT_TRUE(m->audioSourceList.back()->isPlaying());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioManagerTest, EverySoundTheGamePlaysIsInTheResources) {
    AudioManager* m = MakeManager();
    eng::LogCapture log;
    for (const char* name : {"level_complete", "page_slide", "car_select", "skin_unlock_select", "car_reward_get",
                             GameSounds::WrongMark, GameSounds::HintOpen, GameSounds::CoinLand}) {
        SCOPED_TRACE(name);
        m->PlaySound(name, 1);
        // No time passes between the sounds, so no player turns idle, each sound adds one at the
        // end, and back() is the player of the sound just requested.
        auto clip = m->audioSourceList.back()->clip();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GE(clip->length(), 0.1f);
        EXPECT_LE(clip->length(), 1.2f);
    }
    // Buttons bind it by name.
    std::vector<eng::Variant> none;
    ASSERT_TRUE(eng::TypeRegistry::CallMethod(*m, "PlayButtonSound", none));
    ASSERT_TRUE(m->audioSourceList.back()->clip());
    EXPECT_EQ(m->audioSourceList.back()->clip()->name(), "按钮");
    // Only failed loads are ruled out. The line about the scene is expected here, because this
    // manager was given no clips.
    EXPECT_FALSE(log.Contains(LoadFailed));
}

// Every button of the interface answers a tap with the tap sound, while a manager is there.
TEST_F(AudioManagerTest, EveryButtonClickPlaysTheTapSound) {
    eng::RegisterUiTypes();
    eng::GameObject* canvas = Make("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>()->UpdateLayout();
    eng::GameObject* go = Make("Button", canvas->transform());
    go->AddComponent<eng::RectTransform>()->SetSizeDelta({200, 100});
    go->AddComponent<eng::Image>();
    auto* button = go->AddComponent<eng::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Made after the button, so the button cannot have picked up a manager when it was created and
    // has to find it at the click.
    AudioManager* m = MakeManager();
    eng::Vector2 centre = static_cast<eng::RectTransform*>(go->transform())->screenRect().center();

    TapScreen(centre);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(m->audioSourceList.size(), 1u);
    ASSERT_TRUE(m->audioSourceList[0]->clip());
    EXPECT_EQ(m->audioSourceList[0]->clip()->name(), GameSounds::Tap);

    // Destroys the whole object, players included, and the next frame carries it out. The position
    // was read earlier, so the second tap hits the same spot.
    eng::Destroy(m->gameObject());
    Frames(1);
    TapScreen(centre);
    EXPECT_EQ(clicks, 2) << "without a manager the button still works, silently";
}

TEST_F(AudioManagerTest, DestroyingTheManagerClearsTheInstanceAndTakesTheBasePlayer) {
    AudioManager* m = MakeManager();
    Ref<AudioSource> base = m->baseSource;
    Ref<AudioManager> ref(m);
    m->PlaySound("page_slide", 1);
    Ref<AudioSource> player = m->audioSourceList[0];
    // Destroys the component only, not its object. The base player is a child of that object as
    // well, so it has to be removed by the manager's own teardown.
    eng::Destroy(m);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(AudioManager::Instance);
    EXPECT_FALSE(base);
    // Its pool players are children of its object, which is still there.
    EXPECT_TRUE(player);
}

} // namespace
