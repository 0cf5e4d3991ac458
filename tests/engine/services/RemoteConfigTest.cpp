/*
 * Plays a remote config service from a local JSON file and checks availability, fetching, caching,
 * throttling and activation. The file acts as the server: its _simulate object sets how the
 * service behaves and the other keys are the values it delivers. A value passes through two steps,
 * Fetch and then Activate, before GetValue returns it; until then the local defaults answer. The
 * helpers turn the callbacks into plain return values by stepping frames until the answer comes.
 * Later tests swap the file between fetches to tell what the client remembers from what it reads
 * anew.
 */
#include <chrono>

#include "engine/core/Log.h"
#include "engine/services/RemoteConfigStandIn.h"
#include "engine/services/ServiceHost.h"
#include "tests/engine/services/ServiceWorld.h"

namespace eng::test {
namespace {

using Service = RemoteConfigService;

class RemoteConfigTest : public ServiceWorld {
protected:
    RemoteConfigStandIn& Config() { return dynamic_cast<RemoteConfigStandIn&>(RemoteConfigService::Current()); }
    // Each call overwrites the same scratch file and selects it, so calling it again in mid-test
    // changes what the next fetch finds.
    void UseFile(const std::string& json) { RemoteSettingsFile::Use(dir.Write("remote_config.json", json)); }

    std::optional<Service::Availability> Check() {
        std::optional<Service::Availability> answer;
        Config().CheckAvailability([&](Service::Availability a) {
            Note("available");
            answer = a;
        });
        // If no answer comes before the stepping gives up, the optional stays empty, and comparing
        // it with an expected value fails the test.
        StepUntil([&] { return answer.has_value(); });
        return answer;
    }
    // The age is in seconds and says how old a cached result may be. The default of 0 accepts
    // none, so the fetch goes to the server unless the client is throttled.
    std::optional<Service::TaskOutcome> FetchNow(double cacheAge = 0) {
        std::optional<Service::TaskOutcome> outcome;
        Config().Fetch(cacheAge, [&](Service::TaskOutcome o) {
            Note("fetched");
            outcome = o;
        });
        StepUntil([&] { return outcome.has_value(); });
        return outcome;
    }
    ScratchDir dir;
};

TEST_F(RemoteConfigTest, TheFileDecidesWhetherTheServiceIsAvailable) {
    struct Row {
        const char* simulate;
        Service::Availability expected;
    };
    // The first row leaves _simulate empty, which shows that a service is available unless the
    // file says otherwise. The setting may be a boolean or a word that gives the reason.
    for (Row r : {Row{"", Service::Availability::Available}, Row{R"("available": true)", Service::Availability::Available},
                  Row{R"("available": false)", Service::Availability::UnavailableOther},
                  Row{R"("available": "missing")", Service::Availability::UnavailableMissing},
                  Row{R"("available": "update_required")", Service::Availability::UnavailableUpdateRequired}}) {
        // Restarting gives each row a new service, so an earlier answer cannot carry over.
        Restart();
        UseFile(std::string(R"({"remote_config": {"_simulate": {)") + r.simulate + "}}}");
        EXPECT_EQ(Check(), r.expected) << r.simulate;
    }
    EXPECT_TRUE(handedOver);
}

TEST_F(RemoteConfigTest, AnswersComeAfterTheSimulatedDelay) {
    UseFile(R"({"remote_config": {"_simulate": {"delay": 0.75}}})");
    double start = Now();
    ASSERT_TRUE(Check());
    EXPECT_GE(Now() - start, 0.75);
    // The upper limit is one and a half frames past the delay, 0.775 seconds in all.
    EXPECT_LT(Now() - start, 0.75 + 1.5 / 60);
}

TEST_F(RemoteConfigTest, FetchedValuesAnswerOnlyOnceActivatedAndDefaultsFillTheRest) {
    UseFile(R"({"remote_config": {"ad_banner": {"default": "a1"}, "ad_inter": "a2,a1", "in_level": 3}})");
    Config().SetDefaults({{"ad_banner", "local banner"}, {"ad_skip", "local skip"}});
    EXPECT_EQ(Config().GetValue("ad_banner").source, Service::ValueSource::Default);
    EXPECT_EQ(Config().LastFetchInfo().status, Service::FetchStatus::Pending);
    EXPECT_EQ(FetchNow(), Service::TaskOutcome::Completed);
    auto info = Config().LastFetchInfo();
    EXPECT_EQ(info.status, Service::FetchStatus::Success);
    EXPECT_LT(std::chrono::system_clock::now() - info.fetchTime, std::chrono::seconds(60));
    // The fetch has succeeded, but its values wait for Activate, so the local default still
    // answers.
    EXPECT_EQ(Config().GetValue("ad_banner").text, "local banner");

    EXPECT_TRUE(Config().Activate());
    EXPECT_FALSE(Config().Activate()) << "nothing new to activate";
    struct Row {
        const char* key;
        const char* text;
        Service::ValueSource source;
    };
    // The three layers in order: activated remote values, then local defaults, then an empty
    // static value for an unknown key. Values are returned as text whatever their JSON type: an
    // object as compact JSON with its "default" member left in place, a string without quotes, and
    // the number 3 as "3".
    for (Row r : {Row{"ad_banner", R"({"default":"a1"})", Service::ValueSource::Remote}, Row{"ad_inter", "a2,a1", Service::ValueSource::Remote},
                  Row{"in_level", "3", Service::ValueSource::Remote}, Row{"ad_skip", "local skip", Service::ValueSource::Default},
                  Row{"nothing", "", Service::ValueSource::Static}}) {
        EXPECT_EQ(Config().GetValue(r.key).text, r.text) << r.key;
        EXPECT_EQ(Config().GetValue(r.key).source, r.source) << r.key;
    }
}

TEST_F(RemoteConfigTest, FailingFetchesSayWhyInTheirOutcomeAndTheLastFetchState) {
    struct Row {
        const char* fetch;
        Service::TaskOutcome outcome;
        Service::FetchStatus status;
        Service::FailureReason reason;
    };
    // The task's outcome and the fetch status can disagree, so callers need both. "pending"
    // completes its task while the status is still Pending, and "cancel" ends as Canceled with the
    // status Failure and the reason Error.
    for (Row r : {Row{"fail", Service::TaskOutcome::Faulted, Service::FetchStatus::Failure, Service::FailureReason::Error},
                  Row{"throttled", Service::TaskOutcome::Faulted, Service::FetchStatus::Failure, Service::FailureReason::Throttled},
                  Row{"pending", Service::TaskOutcome::Completed, Service::FetchStatus::Pending, Service::FailureReason::None},
                  Row{"cancel", Service::TaskOutcome::Canceled, Service::FetchStatus::Failure, Service::FailureReason::Error}}) {
        Restart();
        UseFile(std::string(R"({"remote_config": {"_simulate": {"fetch": ")") + r.fetch + R"("}, "ad_banner": "x"}})");
        EXPECT_EQ(FetchNow(), r.outcome) << r.fetch;
        EXPECT_EQ(Config().LastFetchInfo().status, r.status) << r.fetch;
        EXPECT_EQ(Config().LastFetchInfo().failureReason, r.reason) << r.fetch;
        // None of these endings leaves anything to activate, so the key in the file stays unknown
        // to the client.
        EXPECT_FALSE(Config().Activate()) << r.fetch;
        EXPECT_EQ(Config().GetValue("ad_banner").source, Service::ValueSource::Static) << r.fetch;
    }
}

TEST_F(RemoteConfigTest, AThrottledServiceRefusesFetchesUntilItsThrottleEnds) {
    UseFile(R"({"remote_config": {"_simulate": {"fetch": "throttled", "throttle_seconds": 2, "delay": 0.1}, "k": "v"}})");
    auto before = std::chrono::system_clock::now();
    EXPECT_EQ(FetchNow(), Service::TaskOutcome::Faulted);
    auto end = Config().LastFetchInfo().throttledEndTime;
    // The throttle lasts 2 seconds. The half second on either side allows for the 0.1 second delay
    // and for the time the test itself takes.
    EXPECT_GT(end - before, std::chrono::milliseconds(1500));
    EXPECT_LT(end - before, std::chrono::milliseconds(2500));
    EXPECT_EQ(Config().ServerFetches(), 1);

    // The file no longer asks for throttling, yet the next fetch is refused: the client remembers
    // the end time and does not read the file to decide.
    UseFile(R"({"remote_config": {"_simulate": {"delay": 0.1}, "k": "v"}})");
    EXPECT_EQ(FetchNow(), Service::TaskOutcome::Faulted);
    EXPECT_EQ(Config().LastFetchInfo().failureReason, Service::FailureReason::Throttled);
    EXPECT_EQ(Config().ServerFetches(), 1) << "a throttled client does not reach the server";
    // Waiting out the full 2 seconds from here is surely past the end time, which was set before
    // this point.
    Seconds(2);
    EXPECT_EQ(FetchNow(), Service::TaskOutcome::Completed);
    EXPECT_EQ(Config().LastFetchInfo().status, Service::FetchStatus::Success);
}

TEST_F(RemoteConfigTest, AFetchWithinTheCacheAgeIsServedFromTheCache) {
    UseFile(R"({"remote_config": {"_simulate": {"delay": 0.1}, "k": "old"}})");
    ASSERT_EQ(FetchNow(), Service::TaskOutcome::Completed);
    // The first values are activated now so that a false from Activate further down can only mean
    // that nothing newer came in.
    Config().Activate();
    auto fetchedAt = Config().LastFetchInfo().fetchTime;
    UseFile(R"({"remote_config": {"_simulate": {"delay": 0.1}, "k": "new"}})");
    Seconds(1);
    // The cached result is about 1 second old and 60 are allowed, so the fetch completes without
    // the server. The count, the fetch time and the value all stay as they were, although the file
    // already says "new".
    EXPECT_EQ(FetchNow(60), Service::TaskOutcome::Completed);
    EXPECT_EQ(Config().ServerFetches(), 1);
    EXPECT_EQ(Config().LastFetchInfo().fetchTime, fetchedAt);
    EXPECT_FALSE(Config().Activate());
    EXPECT_EQ(Config().GetValue("k").text, "old");

    // The same cached result is now too old for a limit of half a second, so the server is asked
    // and the new value can be activated.
    EXPECT_EQ(FetchNow(0.5), Service::TaskOutcome::Completed) << "older than half a second by now";
    EXPECT_EQ(Config().ServerFetches(), 2);
    EXPECT_TRUE(Config().Activate());
    EXPECT_EQ(Config().GetValue("k").text, "new");
}

TEST_F(RemoteConfigTest, WithoutAFileTheServiceWorksAndBringsNoValues) {
    EXPECT_EQ(Check(), Service::Availability::Available);
    EXPECT_EQ(FetchNow(), Service::TaskOutcome::Completed);
    // A completed fetch counts as something new to activate even when it brought no values.
    EXPECT_TRUE(Config().Activate());
    EXPECT_EQ(Config().GetValue("ad_banner").source, Service::ValueSource::Static);
}

TEST_F(RemoteConfigTest, AnUnreadableFileFailsTheFetchAndSaysWhy) {
    UseFile("{ not json");
    LogCapture log;
    EXPECT_EQ(FetchNow(), Service::TaskOutcome::Faulted);
    EXPECT_EQ(Config().LastFetchInfo().failureReason, Service::FailureReason::Error);
    EXPECT_TRUE(log.Contains("remote_config.json"));

    // A file named as the option is kept even when it does not exist, and the fetch then fails.
    // Having no file at all is different: that fetch completes.
    RemoteSettingsFile::Choose(dir.File("missing.json"), dir.Path());
    EXPECT_EQ(FetchNow(), Service::TaskOutcome::Faulted);
    EXPECT_TRUE(log.Contains("missing.json cannot be opened"));
}

TEST(RemoteSettingsFileTest, TheOptionWinsOverTheDataDirWhichWinsOverTheShippedFile) {
    // Two folders keep the data dir empty at first, so the shipped file can be tried alone before
    // a rival exists.
    ScratchDir dir, shippedDir;
    std::string shipped = shippedDir.Write("remote_config.json", "{}");
    RemoteSettingsFile::Choose("", dir.Path());
    EXPECT_EQ(RemoteSettingsFile::Path(), "");
    // A shipped file that is missing is passed over quietly and no path is chosen.
    RemoteSettingsFile::Choose("", dir.Path(), shippedDir.File("missing.json"));
    EXPECT_EQ(RemoteSettingsFile::Path(), "");
    RemoteSettingsFile::Choose("", dir.Path(), shipped);
    EXPECT_EQ(RemoteSettingsFile::Path(), shipped);
    // The file appears only now, and choosing again finds it: the data dir is looked at when
    // Choose is called.
    std::string inData = dir.Write("remote_config.json", "{}");
    RemoteSettingsFile::Choose("", dir.Path(), shipped);
    EXPECT_EQ(RemoteSettingsFile::Path(), inData);
    // The option is taken as given, ahead of two files that do exist.
    RemoteSettingsFile::Choose("/elsewhere/rc.json", dir.Path(), shipped);
    EXPECT_EQ(RemoteSettingsFile::Path(), "/elsewhere/rc.json");
    // The chosen path is process-wide, so it is cleared here and not left pointing elsewhere for
    // later tests.
    RemoteSettingsFile::Use("");
}

TEST_F(RemoteConfigTest, AppEventsAreLoggedAndKept) {
    LogCapture log;
    Config().LogAppEvent("[zq]init ads");
    EXPECT_TRUE(log.Contains("App event: [zq]init ads"));
    EXPECT_EQ(Config().AppEvents(), (std::vector<std::string>{"[zq]init ads"}));
}

} // namespace
} // namespace eng::test
