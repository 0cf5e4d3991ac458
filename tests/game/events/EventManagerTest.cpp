/*
 * Tests the event bus: handlers marked with an event name in a type's description are enrolled by
 * Register and run by Send. The fixture registers the probe type, resets the game and calls Init
 * on the bus before an event is sent. Results are read from the probe's call list, the captured
 * log and the list of opened pages. An exception in a handler ends up in the log and does not
 * reach the sender.
 */
#include "game/events/EventManager.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/services/Application.h"
#include "game/core/GGame.h"
#include "tests/support/TestWorld.h"

namespace {

// A listener with one handler of each kind, one of which fails.
class Listener : public eng::Behaviour {
public:
    std::vector<std::string> calls;
    void OnRate() { calls.push_back("rate"); }
    void OnTest(const eng::Variant& v) { calls.push_back("test " + eng::VariantToString(v)); }
    void Broken() { throw std::runtime_error("broken listener"); }

    static void Describe(eng::TypeBuilder<Listener>& t) {
        // OnRate carries two markers, so one method answers both "Rate" and "Again"; on "Again" it
        // shares the event with Broken, which throws.
        t.Base<eng::Behaviour>()
            .Method("OnRate", &Listener::OnRate).Marker(GEventMethod("Rate")).Marker(GEventMethod("Again"))
            .Method("OnTest", &Listener::OnTest).Marker(GEventMethod("EventName.Test"))
            .Method("Broken", &Listener::Broken).Marker(GEventMethod("Again"));
    }
};

class EventManagerTest : public eng::test::TestWorld {
protected:
    EventManagerTest() {
        eng::TypeRegistry::Register<Listener>("EventListenerProbe");
        GGame::Game::ResetForTests();
        bus = GGame::Game::EventManager();
        bus->Init();
        // The list of opened pages is static, so entries from an earlier test would upset the
        // counts.
        eng::Application::ClearOpenedURLs();
    }
    EventManager* bus;
};

TEST_F(EventManagerTest, RateOpensTheStorePageOnceAndUnknownNamesDoNothing) {
    bus->Send("Rate");
    // No probe is registered in this test, so the page is opened by the bus's own handling of
    // "Rate".
    ASSERT_EQ(eng::Application::OpenedURLs().size(), 1u);
    EXPECT_EQ(eng::Application::OpenedURLs()[0], "market://details?id=" + eng::Application::identifier());
    eng::LogCapture log;
    bus->Send("NobodyListens");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(eng::Application::OpenedURLs().size(), 1u);
}

TEST_F(EventManagerTest, RegisteringTwiceEnrolsEachHandlerOnce) {
    auto* l = Make("L")->AddComponent<Listener>();
    bus->Register(l);
    bus->Register(l);
    bus->Send("Rate");
    EXPECT_EQ(l->calls, std::vector<std::string>{"rate"});
    bus->Unregister(l);
    bus->Send("Rate");
    EXPECT_EQ(l->calls.size(), 1u);
}

TEST_F(EventManagerTest, PayloadOnAnEventWithoutOneIsLoggedAndListenersStillRun) {
    auto* l = Make("L")->AddComponent<Listener>();
    bus->Register(l);
    eng::LogCapture log;
    bus->Send<int>("EventName.Test", 5);
    EXPECT_EQ(log.Count("takes no payload"), 1);
    EXPECT_EQ(l->calls, std::vector<std::string>{"test 5"});
    // Sent without a payload, the event has nothing to pass to OnTest, and that is logged.
    bus->Send("EventName.Test");
    EXPECT_TRUE(log.Contains("test"));
    EXPECT_TRUE(log.Contains("needs an argument"));
}

TEST_F(EventManagerTest, AFailingReceiverDoesNotStopTheOthers) {
    auto* a = Make("A")->AddComponent<Listener>();
    auto* b = Make("B")->AddComponent<Listener>();
    bus->Register(a);
    bus->Register(b);
    eng::LogCapture log;
    bus->Send("Again");
    // Broken throws once for each of the two listeners, and OnRate still runs on both.
    EXPECT_EQ(log.Count("broken listener"), 2);
    EXPECT_EQ(a->calls, std::vector<std::string>{"rate"});
    EXPECT_EQ(b->calls, std::vector<std::string>{"rate"});
}

TEST_F(EventManagerTest, DestroyedListenersAreDroppedOnUnregister) {
    auto* a = Make("A")->AddComponent<Listener>();
    auto* b = Make("B")->AddComponent<Listener>();
    bus->Register(a);
    bus->Register(b);
    eng::Destroy(a->gameObject());
    // The frame lets the destruction take effect. Unregistering b must then clear a's entry too,
    // though a was never unregistered.
    Frames(1);
    bus->Unregister(b);
    EXPECT_TRUE(EventManager::listeners().at("Rate").empty());
}

} // namespace
