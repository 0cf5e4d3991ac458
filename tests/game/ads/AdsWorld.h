#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AdIds.h"
#include "engine/services/AdSim.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/AnalyticsStandIn.h"
#include "engine/services/PhoneBridge.h"
#include "engine/services/RemoteConfigStandIn.h"
#include "engine/services/RemoteSettingsFile.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SettingsStore.h"
#include "game/ads/AdCallback.h"
#include "game/ads/Ads.h"
#include "game/ads/BannerStrip.h"
#include "game/ads/Logger.h"
#include "game/analytics/StatsWrapper.h"
#include "game/core/GGame.h"
#include "tests/support/TestWorld.h"

namespace ads_test {

// What one request heard, and in which frame.
struct Outcome {
    bool isReqSucc;
    bool isRewarded;
    Advertiser ad;
    int64_t frame;
    bool operator==(const Outcome& o) const {
        return isReqSucc == o.isReqSucc && isRewarded == o.isRewarded && ad == o.ad;
    }
};

inline Outcome Heard(bool succ, bool rewarded, Advertiser ad) { return {succ, rewarded, ad, 0}; }

inline std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "(" << o.isReqSucc << ", " << o.isRewarded << ", " << NameOf(o.ad) << ")";
}

// A banner strip that counts what the adapters ask of it.
class CountingStrip : public eng::Behaviour, public BannerStrip {
public:
    void Show() override { ++shows; }
    void ResetSize(int pd) override { fixedSizes.push_back(pd); }
    void ResetSize() override { ++resets; }
    void UpdateSize() override { ++updates; }
    int shows = 0, resets = 0, updates = 0;
    std::vector<int> fixedSizes;
};

// A headless engine with the ad layer's process-wide switches at their start values, a fresh
// in-memory settings store and profile, fast scripted ad networks, no remote configuration file,
// the country "de" (no member of the built-in texts, so "default" applies) and a started
// analytics service whose events the tests read. Everything is put back afterwards.
class AdsWorld : public eng::test::TestWorld {
protected:
    AdsWorld() {
        eng::SettingsStore::SetCurrent(std::make_unique<eng::MemorySettingsStore>());
        GGame::Game::ResetForTests();
        eng::AdSim::Reset();
        eng::AdIds::Reset();
        eng::RemoteSettingsFile::Use("");
        eng::AnalyticsService::SetOutputDir("");
        eng::PhoneBridge::SetCountryOption("de");
        if (const char* assets = std::getenv("BT_ASSETS")) eng::Resources::SetRoot(assets);
        UseIds(DefaultIds());
        ScriptAds(nlohmann::json::object());
        StartAnalytics();
    }

    ~AdsWorld() override {
        engine.reset();
        Ads::CanShowBanner = false;
        Ads::BannerHeight = 50;
        Ads::BannerTopMargin = 10;
        Ads::BannerBottomMargin = 10;
        Ads::LimitBannerEvent = true;
        Ads::InterBidding = true;
        Ads::RewardBidding = true;
        Ads::DEBUG = false;
        Ads::adDisabled = {Advertiser::NetF, Advertiser::NetU};
        Ads::bannerDisabled = {Advertiser::NetF};
        Ads::interstitialDisabled = {};
        Ads::rewardedVideoDisabled = {};
        Ads::rewardedVideoPlacements = {AdPlacement::SkipReward, AdPlacement::Hint};
        Logger::Enable = false;
        Logger::DEBUG = false;
        StatsWrapper::Inited = false;
        BannerStrip::SetLive(nullptr);
        eng::DeviceInfo::Set("desktop", 720, 1280);
        eng::AdSim::Reset();
        eng::AdIds::Reset();
        eng::RemoteSettingsFile::Use("");
        eng::PhoneBridge::SetCountryOption(std::nullopt);
        eng::Resources::SetRoot("assets");
        eng::SettingsStore::SetCurrent(nullptr);
        GGame::Game::ResetForTests();
        std::error_code ec;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
    }

    // Fast networks: loads answer after 0.1 s and fill, full-screen ads run 1 s and are watched to
    // the end (or closed or tapped after 0.5 s), the first network names its mediation adapter,
    // and the video network has the game's placements. `changes` is merged over that.
    static void ScriptAds(const nlohmann::json& changes) {
        nlohmann::json sim = nlohmann::json::parse(R"({
            "default": {"delay": 0.1, "duration": 1, "close_after": 0.5},
            "networks": {
                "first": {"init_delay": 0.1, "adapters": [{"class": "FirstNetworkAdapter", "ready": true}]},
                "video": {"init_delay": 0.1,
                          "placements": {"banner": "banner", "video": "interstitial", "skip": "rewarded", "point": "rewarded"}}
            }
        })");
        if (changes.is_object()) sim.merge_patch(changes);
        ASSERT_TRUE(eng::AdSim::LoadText(sim.dump(), "test"));
    }

    // Ids of the networks' units as the game's ad id file lays them out, short enough to read in
    // the expectations; the audience network has no rewarded ids, as in the game's file.
    static nlohmann::json DefaultIds() {
        return nlohmann::json::parse(R"({
            "first": {
                "short_name": "firstads",
                "android": {"app_id": "a-app", "banner": ["a-banner"], "interstitial": ["a-inter"],
                            "rewarded": {"SkipReward": ["a-skip"], "Hint": ["a-hint"]}},
                "test": {"android": {"banner": "a-test-banner", "interstitial": "a-test-inter", "rewarded": "a-test-reward"}}
            },
            "audience": {
                "short_name": "audience",
                "android": {"banner": ["f-banner"], "interstitial": ["f-inter"], "rewarded": {}}
            },
            "video": {"short_name": "videoads", "android": {"game_id": "4187325"}}
        })");
    }
    void UseIds(const nlohmann::json& ids) { ASSERT_TRUE(eng::AdIds::Load(WriteFile("ads.json", ids.dump()))); }

    // Makes the orchestrator; the ad log is switched on once it has started, so tests can read it.
    Ads* MakeAds() {
        Ads* ads = Make("Ads")->AddComponent<Ads>();
        Logger::Enable = true;
        return ads;
    }

    void StartAnalytics() { eng::AnalyticsService::Current().Initialize(); }

    // The remote side of the remote configuration and analytics services, answering at once.
    void UseRemote(const nlohmann::json& remoteConfig, const nlohmann::json& analytics = nlohmann::json::object()) {
        nlohmann::json file = {{"remote_config", remoteConfig}, {"analytics", analytics}};
        file["remote_config"]["_simulate"]["delay"] = 0;
        file["analytics"]["_simulate"]["delay"] = 0;
        eng::RemoteSettingsFile::Use(WriteFile("remote_config.json", file.dump()));
    }

    // Steps until the orchestrator's one fetch has been activated.
    void WaitForRemoteOrders() {
        ASSERT_TRUE(StepUntil([] {
            return eng::RemoteConfigService::Current().LastFetchInfo().status == eng::RemoteConfigService::FetchStatus::Success;
        }));
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        if (m_dir.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "bt-ads-XXXXXX").string();
            if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
            m_dir = pattern;
        }
        std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

    bool StepUntil(const std::function<bool()>& done, float seconds = 10) {
        double end = engine->time().realtime + seconds;
        while (!done() && engine->time().realtime < end) Frames(1);
        return done();
    }

    AdCallback Record(std::vector<Outcome>& into) {
        return [&into](bool succ, bool rewarded, Advertiser ad) { into.push_back({succ, rewarded, ad, eng::Time::frameCount()}); };
    }

    eng::AnalyticsStandIn& Analytics() { return dynamic_cast<eng::AnalyticsStandIn&>(eng::AnalyticsService::Current()); }
    eng::RemoteConfigStandIn& RemoteConfig() { return dynamic_cast<eng::RemoteConfigStandIn&>(eng::RemoteConfigService::Current()); }

    int DesignEvents(const std::string& id) const {
        int n = 0;
        for (auto& e : const_cast<AdsWorld*>(this)->Analytics().Events())
            if (e["kind"] == "design" && e["event_id"] == id) ++n;
        return n;
    }
    // Ad events as "action:ad_type:sdk:placement", in order.
    std::vector<std::string> AdEvents() {
        std::vector<std::string> out;
        for (auto& e : Analytics().Events())
            if (e["kind"] == "ad") out.push_back(e["event_id"].get<std::string>());
        return out;
    }
    int CountAdEvents(const std::string& prefix) {
        int n = 0;
        for (auto& id : AdEvents())
            if (id.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // The rest of the last ad log line that starts with `prefix`, or nothing.
    std::optional<std::string> LastAdLine(const std::string& prefix) const {
        std::string full = "[ads]" + prefix;
        const auto& lines = log.Lines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->rfind(full, 0) == 0) return it->substr(full.size());
        return std::nullopt;
    }
    int AdLines(const std::string& text) const { return log.Count("[ads]" + text); }

    eng::LogCapture log;

private:
    std::filesystem::path m_dir;
};

} // namespace ads_test
