#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/Application.h"
#include "engine/services/PhoneBridgeStandIn.h"
#include "tests/engine/services/ServiceWorld.h"

namespace eng::test {
namespace {

TEST(PhoneBridgeCountryTest, TheOptionWinsThenTheLocaleInEffectThenUs) {
    struct Row {
        std::optional<std::string> option;
        const char* lcAll;
        const char* lang;
        const char* country;
    };
    // A blank option is not the same as no option: blank gives an empty country, even with a
    // locale set, while nullopt goes on to the locale. Spaces are trimmed and case is lowered.
    // "Turkey" is not a two-letter code, so it is passed over and pt_BR gives "br". An empty
    // LC_ALL gives way to LANG. The encoding and an @ suffix are cut off, so sr_RS@latin gives
    // "rs", and a three-letter region such as FRA falls back to "us".
    std::vector<Row> rows = {
        {"TR", "de_DE.UTF-8", "en_US.UTF-8", "tr"},
        {" br ", nullptr, nullptr, "br"},
        {"", "de_DE.UTF-8", nullptr, ""},
        {"   ", nullptr, "en_US", ""},
        {"Turkey", nullptr, "pt_BR.UTF-8", "br"},
        {std::nullopt, "de_DE.UTF-8", "en_US.UTF-8", "de"},
        {std::nullopt, "", "en_GB.ISO-8859-1", "gb"},
        {std::nullopt, nullptr, "sr_RS@latin", "rs"},
        {std::nullopt, nullptr, "zh_CN", "cn"},
        {std::nullopt, "C.UTF-8", "en_US.UTF-8", "us"},
        {std::nullopt, nullptr, "fr_FRA", "us"},
        {std::nullopt, nullptr, "POSIX", "us"},
        {std::nullopt, nullptr, nullptr, "us"},
    };
    Log::SetStderr(false);
    for (auto& r : rows)
        EXPECT_EQ(PhoneBridge::ResolveCountry(r.option, r.lcAll, r.lang), r.country)
            << (r.option ? "'" + *r.option + "'" : "no option") << " LC_ALL=" << (r.lcAll ? r.lcAll : "-") << " LANG=" << (r.lang ? r.lang : "-");
}

TEST(PhoneBridgeCountryTest, TheLanguageComesFromTheSameLocale) {
    EXPECT_EQ(PhoneBridge::ResolveLanguage("tr_TR.UTF-8", "en_US.UTF-8"), "tr");
    EXPECT_EQ(PhoneBridge::ResolveLanguage(nullptr, "pt_BR"), "pt");
    // Unlike the country, the language has no fallback: a locale that names none gives an empty
    // string.
    EXPECT_EQ(PhoneBridge::ResolveLanguage(nullptr, "C.UTF-8"), "");
    EXPECT_EQ(PhoneBridge::ResolveLanguage(nullptr, nullptr), "");
}

// Stands in for the game's volume-key component: receives the key reports as messages.
class VolumeReceiver : public Behaviour {
public:
    void OnVolumeButtonEvent(std::string value) { received.push_back(name() + ":" + value); }
    // Messages find the method by the text registered here, which has a leading underscore the C++
    // name lacks. Changing the text would stop delivery without a compile error.
    static void Describe(TypeBuilder<VolumeReceiver>& t) { t.Base<Behaviour>().Method("_OnVolumeButtonEvent", &VolumeReceiver::OnVolumeButtonEvent); }
    // Shared by all receivers, so one list shows the order of delivery across objects. It outlives
    // the engine's components and has to be cleared between tests.
    static inline std::vector<std::string> received;
};

class PhoneBridgeTest : public ServiceWorld {
protected:
    // The type is registered before a test adds the component. The two lists are static and would
    // otherwise still hold what earlier tests left in them.
    PhoneBridgeTest() {
        TypeRegistry::Register<VolumeReceiver>("VolumeReceiver");
        VolumeReceiver::received.clear();
        Application::ClearOpenedURLs();
    }
    PhoneBridgeStandIn& Bridge() { return dynamic_cast<PhoneBridgeStandIn&>(PhoneBridge::Current()); }
};

TEST_F(PhoneBridgeTest, TheCountryOptionReachesTheBridge) {
    PhoneBridge::SetCountryOption("CN");
    EXPECT_EQ(Bridge().CountryCode(), "cn");
}

TEST_F(PhoneBridgeTest, VolumeKeysReachEveryRegisteredObjectByMessageInTheNextFrame) {
    Make("Santa")->AddComponent<VolumeReceiver>();
    Make("Label")->AddComponent<VolumeReceiver>();
    Make("Other")->AddComponent<VolumeReceiver>();
    Bridge().RegisterVolumeListener("Santa");
    Bridge().RegisterVolumeListener("Label");
    // Registering the same name again must not double its messages: the result below has "Santa:1"
    // once. The object named Other carries the component but was never registered, so it stays
    // silent.
    Bridge().RegisterVolumeListener("Santa");
    Bridge().RaiseVolumeKey(VolumeKey::Up);
    EXPECT_TRUE(VolumeReceiver::received.empty());
    Frames(1);
    // Messages follow the order of registration, with 1 for up, -1 for down and 0 for mute.
    EXPECT_EQ(VolumeReceiver::received, (std::vector<std::string>{"Santa:1", "Label:1"}));

    VolumeReceiver::received.clear();
    Bridge().UnregisterVolumeListener("Label");
    Bridge().RaiseVolumeKey(VolumeKey::Down);
    // Two keys within one frame arrive as two messages in the order they were raised; they are not
    // merged.
    Bridge().RaiseVolumeKey(VolumeKey::Mute);
    Frames(1);
    EXPECT_EQ(VolumeReceiver::received, (std::vector<std::string>{"Santa:-1", "Santa:0"}));
}

TEST_F(PhoneBridgeTest, AKeyForAnObjectThatIsGoneIsLoggedAndSkipped) {
    GameObject* gone = Make("Gone");
    gone->AddComponent<VolumeReceiver>();
    Bridge().RegisterVolumeListener("Gone");
    // The bridge keeps names, not pointers, so the registration outlives the object. The key then
    // finds nobody under that name and is reported in the log.
    engine->DestroyImmediate(gone);
    LogCapture log;
    Bridge().RaiseVolumeKey(VolumeKey::Up);
    Frames(1);
    EXPECT_TRUE(VolumeReceiver::received.empty());
    EXPECT_TRUE(log.Contains("no active object 'Gone' receives _OnVolumeButtonEvent"));
}

TEST_F(PhoneBridgeTest, VolumeKeysMoveTheSystemVolumeInFifteenSteps) {
    Bridge().SetSystemVolumeLevel(0.5f);
    Bridge().RaiseVolumeKey(VolumeKey::Up);
    // One step is 1/15, about 0.067, so 0.5 becomes about 0.567. The level changes within the
    // call, without waiting for a frame as the messages do.
    EXPECT_NEAR(Bridge().SystemVolumeLevel(), 0.5f + 1.0f / 15, 1e-5);
    // Twenty more steps would add about 1.33, so this runs into the top and shows the level held
    // at 1. The last key does the same at 0.
    for (int i = 0; i < 20; ++i) Bridge().RaiseVolumeKey(VolumeKey::Up);
    EXPECT_FLOAT_EQ(Bridge().SystemVolumeLevel(), 1);
    Bridge().RaiseVolumeKey(VolumeKey::Mute);
    EXPECT_FLOAT_EQ(Bridge().SystemVolumeLevel(), 0);
    Bridge().RaiseVolumeKey(VolumeKey::Down);
    EXPECT_FLOAT_EQ(Bridge().SystemVolumeLevel(), 0);
}

TEST_F(PhoneBridgeTest, VibrationsAreLoggedAndKept) {
    LogCapture log;
    Bridge().CompanionSetVibrator("VibratorAndroid", {15, 30}, -1);
    Bridge().Vibrate();
    // Patterns and plain buzzes share one list in call order, told apart by deviceDefault.
    ASSERT_EQ(Bridge().Vibrations().size(), 2u);
    auto& buzz = Bridge().Vibrations()[0];
    EXPECT_FALSE(buzz.deviceDefault);
    EXPECT_EQ(buzz.objectName, "VibratorAndroid");
    EXPECT_EQ(buzz.pattern, (std::vector<int64_t>{15, 30}));
    EXPECT_EQ(buzz.repeat, -1);
    EXPECT_TRUE(Bridge().Vibrations()[1].deviceDefault);
    EXPECT_TRUE(log.Contains("Vibration: [15, 30] repeat -1 for 'VibratorAndroid'"));
    EXPECT_TRUE(log.Contains("Vibration: device default"));
}

TEST_F(PhoneBridgeTest, ToastsFromAnyThreadAreShownOnTheMainThread) {
    std::vector<std::string> shown;
    Bridge().SetToastPresenter([&](const std::string& text) {
        // The note lets handedOver cover the toasts too, so a presenter called straight from the
        // worker would be caught.
        Note("toast");
        shown.push_back(text);
    });
    // Joining before the second toast fixes the order; otherwise the two posts could race.
    std::thread([&] { Bridge().ShowToast("from a worker"); }).join();
    Bridge().ShowToast("from the game");
    EXPECT_TRUE(shown.empty());
    Frames(1);
    EXPECT_EQ(shown, (std::vector<std::string>{"from a worker", "from the game"}));
    EXPECT_EQ(Bridge().Toasts(), shown);
    EXPECT_TRUE(handedOver);

    // With no presenter a toast goes to the log instead. This also drops the lambda that refers to
    // the local list.
    Bridge().SetToastPresenter(nullptr);
    LogCapture log;
    Bridge().ShowToast("headless");
    Frames(1);
    EXPECT_TRUE(log.Contains("Toast: headless"));
}

TEST_F(PhoneBridgeTest, KeyboardRequestsAreLoggedAndKeptWithTheirKind) {
    LogCapture log;
    EXPECT_FALSE(Bridge().keyboardShown());
    Bridge().RequestKeyboard(true, true);
    EXPECT_TRUE(Bridge().keyboardShown());
    // A request to hide is kept like the others, and its log line names no kind. The shown state
    // follows the latest request, so the third call makes it true again.
    Bridge().RequestKeyboard(false, true);
    Bridge().RequestKeyboard(true, false);
    ASSERT_EQ(Bridge().KeyboardRequests().size(), 3u);
    auto& first = Bridge().KeyboardRequests()[0];
    EXPECT_TRUE(first.show && first.numeric);
    EXPECT_FALSE(Bridge().KeyboardRequests()[1].show);
    EXPECT_FALSE(Bridge().KeyboardRequests()[2].numeric);
    EXPECT_TRUE(Bridge().keyboardShown());
    EXPECT_TRUE(log.Contains("Keyboard: shown (number pad)"));
    EXPECT_TRUE(log.Contains("Keyboard: hidden"));
    EXPECT_TRUE(log.Contains("Keyboard: shown (text)"));
}

TEST_F(PhoneBridgeTest, LinksOpenThroughTheApplication) {
    Bridge().OpenURL("market://details?id=com.studio.brainteaser");
    // The whole list is compared, which works because the fixture emptied it first.
    EXPECT_EQ(Application::OpenedURLs(), (std::vector<std::string>{"market://details?id=com.studio.brainteaser"}));
}

} // namespace
} // namespace eng::test
