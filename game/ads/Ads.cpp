/*
 * Creates the ad adapters, turns the configured order strings into lists of entries, and answers
 * each ad request by starting an AdTask over the matching list. Init has to create the adapters
 * before the first sort, because ParseCfg resolves network letters against m_ads. The Show methods
 * sort again before they start a task, so a changed order string takes effect at the next request.
 * The file also decides from level and time whether an interstitial may play, using the marks
 * PlayedInterstitialAds leaves.
 */
#include "game/ads/Ads.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdBase.h"
#include "game/ads/AdNetA.h"
#include "game/ads/AdNetF.h"
#include "game/ads/AdNetU.h"
#include "game/ads/AdsRemoteConfig.h"
#include "game/ads/Logger.h"
#include "game/ads/ToastMessage.h"
#include "game/analytics/StatsWrapper.h"

// Set by ShowBanner and cleared by HideBanner, so it records what was last asked for, not whether
// a banner is on screen.
bool Ads::CanShowBanner = false;
float Ads::BannerHeight = 50;
float Ads::BannerTopMargin = 10;
float Ads::BannerBottomMargin = 10;
bool Ads::LimitBannerEvent = true;
// With bidding on, NetA keeps a single entry in the order and requests go out with unit index 0.
bool Ads::InterBidding = true;
bool Ads::RewardBidding = true;
bool Ads::DEBUG = false;

// A network listed here gets no adapter at all, so its entries vanish from every order. The three
// lists below only drop a network from one type of ad.
std::vector<Advertiser> Ads::adDisabled = {Advertiser::NetF, Advertiser::NetU};
std::vector<Advertiser> Ads::bannerDisabled = {Advertiser::NetF};
std::vector<Advertiser> Ads::interstitialDisabled = {};
std::vector<Advertiser> Ads::rewardedVideoDisabled = {};
// The placements that get an order of their own. The first one to receive an order also serves
// rewarded requests for a placement without one.
std::vector<AdPlacement> Ads::rewardedVideoPlacements = {AdPlacement::SkipReward, AdPlacement::Hint};

namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";

bool IsBlank(std::string_view text) { return text.find_first_not_of(kBlanks) == std::string_view::npos; }

bool Contains(const std::vector<Advertiser>& list, Advertiser ad) {
    return std::find(list.begin(), list.end(), ad) != list.end();
}

// A decimal integer with blanks around it and an optional sign, as the order strings were
// always read; nothing when the text is no such number or does not fit an int.
std::optional<int> ReadInt(std::string_view text) {
    auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    auto last = text.find_last_not_of(kBlanks);
    text = text.substr(first, last - first + 1);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A lone sign is no number. A second sign fails too, as the loop accepts digits only.
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // The limit is one above the int maximum so that the digits of -2147483648 get through; a
        // positive 2147483648 is refused by the range check below. Stopping here also keeps a long
        // run of digits from overflowing the 64-bit value.
        if (value > static_cast<int64_t>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

// Knows lower-case letters only; ParseOrder lowers each token before asking.
std::optional<Advertiser> NetworkOfLetter(char letter) {
    switch (letter) {
    case 'a': return Advertiser::NetA;
    case 'f': return Advertiser::NetF;
    case 'u': return Advertiser::NetU;
    default: return std::nullopt;
    }
}

std::shared_ptr<AdBase> MakeAdapter(Advertiser kind) {
    switch (kind) {
    case Advertiser::NetA: return std::make_shared<AdNetA>();
    case Advertiser::NetF: return std::make_shared<AdNetF>();
    case Advertiser::NetU: return std::make_shared<AdNetU>();
    }
    return nullptr;
}

} // namespace

bool Ads::IsShowUIBanner() { return StatsWrapper::IsShowUIBanner(); }

void Ads::AwakeInstance() {
    Init();
}

void Ads::OnDestroyInstance() {
    // Adapters are shut down before their tasks are released; NetU, for one, stops listening to
    // its SDK here, so no more outcomes reach it.
    for (auto& ad : m_ads) ad->OnDestroy();
    for (auto& ad : m_ads) ad->ReleaseTasks();
    m_tasks.clear();
}

void Ads::Init() {
    Logger::LoadSwitches();
    ToastMessage::Instance().Init();
    AdsRemoteConfig::Init();

    m_ads.clear();
    for (Advertiser kind : {Advertiser::NetA, Advertiser::NetF, Advertiser::NetU}) {
        std::shared_ptr<AdBase> ad = MakeAdapter(kind);
        // A disabled adapter is dropped before its parameters are set or its SDK is started.
        if (!ad || Contains(adDisabled, ad->Advertiser())) continue;
        m_ads.push_back(ad);
        // The parameters come first because Init uses them: NetU's starts the SDK with the game id
        // set here. Init runs as a routine, so the sorts below do not wait for the SDKs.
        ad->InitSdkParams();
        StartRoutine(ad->Init());
    }

    SortBanner();
    SortInterstitial();
    SortRewardedVideo();
    InitControl();
}

void Ads::InitControl() {
    // The interval counts from start-up, so under the time rule even the first interstitial has to
    // wait it out.
    m_lastInterstitialTime = Now();
    // Far below real levels, so that the level rule does not normally hold back the first
    // interstitial: at level 1 the gap is already 101.
    m_lastInterstitialLevel = -100;
}

// Reads comma-separated tokens of a network letter and a one-based unit number. "A2,f,x1,u0" gives
// NetA unit 1, NetF unit 0 and NetU unit 0: x is no known letter and is skipped, and a missing,
// unreadable or zero number means the first unit. Order and duplicates are kept.
std::vector<Ads::OrderEntry> Ads::ParseOrder(const std::string& cs) {
    std::vector<OrderEntry> order;
    size_t start = 0;
    while (true) {
        size_t comma = cs.find(',', start);
        std::string token = cs.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        for (char& c : token) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (auto network = token.empty() ? std::nullopt : NetworkOfLetter(token.front())) {
            std::optional<int> number = ReadInt(std::string_view(token).substr(1));
            // Widened to 64 bits so that subtracting one from the smallest int cannot overflow.
            int64_t index = number ? static_cast<int64_t>(*number) - 1 : -1;
            if (index < 0) index = 0;
            order.push_back({*network, static_cast<int>(index)});
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return order;
}

// Fills m_tmp, the scratch list that Filtered reads next, so the two calls belong together.
// Entries whose network has no adapter are left out: with the default adDisabled, "a1,u1,f1"
// leaves only the NetA entry.
void Ads::ParseCfg(const std::string& cs) {
    m_tmp.clear();
    for (const OrderEntry& entry : ParseOrder(cs)) {
        auto adapter = std::find_if(m_ads.begin(), m_ads.end(), [&](auto& ad) { return ad->Advertiser() == entry.network; });
        if (adapter != m_ads.end()) m_tmp.push_back({*adapter, entry.unit});
    }
}

Ads::List Ads::Filtered(const std::vector<Advertiser>& disabled, bool bidding) const {
    List out;
    bool haveFirstNetwork = false;
    for (const AdShow& entry : m_tmp) {
        Advertiser network = entry.AdBase->Advertiser();
        if (Contains(disabled, network)) continue;
        // Under bidding NetA keeps its first position and loses its unit number: NetA 1, NetF 0,
        // NetA 0 becomes NetA 0, NetF 0. Other networks keep all their entries.
        if (bidding && network == Advertiser::NetA) {
            if (haveFirstNetwork) continue;
            haveFirstNetwork = true;
            out.push_back({entry.AdBase, 0});
            continue;
        }
        out.push_back(entry);
    }
    return out;
}

void Ads::SortBanner() {
    std::string cfg = AdsRemoteConfig::GetBannerOrder();
    Logger::Log("SortBanner: ", cfg);
    // A blank string keeps the order in use. An unchanged one skips the rebuild, so edits to the
    // disabled lists or bidding flags show only once a new string arrives.
    if (IsBlank(cfg) || cfg == m_lastBannerCfg) return;
    ParseCfg(cfg);
    // Refilled in place: a banner walk under way sees the new entries.
    *m_bannerAds = Filtered(bannerDisabled, false);
    m_lastBannerCfg = cfg;
}

void Ads::SortInterstitial() {
    std::string cfg = AdsRemoteConfig::GetInterstitialOrder();
    Logger::Log("SortInterstitial: ", cfg);
    if (IsBlank(cfg) || cfg == m_lastInterstitialCfg) return;
    ParseCfg(cfg);
    *m_interstitialAds = Filtered(interstitialDisabled, InterBidding);
    m_lastInterstitialCfg = cfg;
}

void Ads::SortRewardedVideo() {
    for (AdPlacement placement : rewardedVideoPlacements) {
        std::string cfg = AdsRemoteConfig::GetRewardedVideoOrder(placement);
        Logger::Log("SortRewardedVideo: ", cfg);
        // Skips this placement only, so the others are still sorted.
        if (IsBlank(cfg)) continue;
        auto last = m_lastRewardedVideoCfg.find(placement);
        if (last != m_lastRewardedVideoCfg.end() && last->second == cfg) continue;
        ParseCfg(cfg);
        // A new list object: a walk under way keeps the order it started with.
        auto list = std::make_shared<List>(Filtered(rewardedVideoDisabled, RewardBidding));
        // The slot is replaced where it stands, so the front entry, which ShowRewardedVideo falls
        // back on, stays the same placement.
        auto slot = std::find_if(m_rewardedVideoAds.begin(), m_rewardedVideoAds.end(), [&](auto& p) { return p.first == placement; });
        if (slot != m_rewardedVideoAds.end()) slot->second = std::move(list);
        else m_rewardedVideoAds.emplace_back(placement, std::move(list));
        m_lastRewardedVideoCfg[placement] = cfg;
    }
}

std::shared_ptr<Ads::List> Ads::RewardedOrder(AdPlacement placement) const {
    for (auto& [p, list] : m_rewardedVideoAds)
        if (p == placement) return list;
    return nullptr;
}

// The number is the zero-based index, so an entry configured as "a2" appears with _1.
std::string Ads::Dump(const List& list) {
    std::string out;
    for (const AdShow& entry : list) {
        if (!out.empty()) out += ",";
        out += std::string(NameOf(entry.AdBase->Advertiser())) + "_" + std::to_string(entry.IdIdx);
    }
    return out;
}

std::shared_ptr<AdTask> Ads::StartTask(::AdType type, AdPlacement placement, std::shared_ptr<List> list, AdCallback callback) {
    auto task = AdTask::Create(type, std::move(list), std::move(callback));
    task->Placement = placement;
    // Held here until Deliver calls OnTaskCompleted, so a task stays alive while it waits for an
    // SDK to report.
    m_tasks.push_back(task);
    task->ReqNextAd();
    return task;
}

void Ads::ShowBanner(AdCallback callback) {
    CanShowBanner = true;
    Logger::Log("ShowBanner");
    SortBanner();
    Logger::Log("ShowBanner: ", Dump(*m_bannerAds));
    StartTask(::AdType::Banner, AdPlacement::Banner, m_bannerAds, std::move(callback));
}

void Ads::HideBanner() {
    CanShowBanner = false;
    // An adapter with several entries in the order is asked once for each.
    for (const AdShow& entry : *m_bannerAds) entry.AdBase->HideBanner();
}

void Ads::ShowInterstitial(AdCallback callback) {
    Logger::Log("ShowInterstitial");
    SortInterstitial();
    Logger::Log("ShowInterstitial: ", Dump(*m_interstitialAds));
    // Filtered resets only NetA; this sets the index of every network to 0. It changes the shared
    // list itself, so the zeros stay until a new order string rebuilds it. The dump above is
    // logged first and can still show the configured indexes.
    if (InterBidding)
        for (AdShow& entry : *m_interstitialAds) entry.IdIdx = 0;
    StartTask(::AdType::Interstitial, AdPlacement::Interstitial, m_interstitialAds, std::move(callback));
}

void Ads::ShowRewardedVideo(AdCallback callback, AdPlacement placement) {
    Logger::Log("ShowRewardedVideo");
    SortRewardedVideo();
    std::shared_ptr<List> list = RewardedOrder(placement);
    // Only the order is borrowed from the first placement; the task still carries the requested
    // one, by which adapters choose their unit.
    if (!list && !m_rewardedVideoAds.empty()) list = m_rewardedVideoAds.front().second;
    // With no rewarded order at all the request still gets its answer, as an empty walk gives it:
    // the screens that asked wait for it.
    if (!list) list = std::make_shared<List>();
    Logger::Log("ShowRewardedVideo<", NameOf(placement), ">: ", Dump(*list));
    if (RewardBidding)
        for (AdShow& entry : *list) entry.IdIdx = 0;
    StartTask(::AdType::RewardedVideo, placement, std::move(list), std::move(callback));
}

bool Ads::IsRewardedVideoReady(AdPlacement placement) {
    std::shared_ptr<List> list = RewardedOrder(placement);
    // Unlike ShowRewardedVideo there is no fallback here: a placement without its own order counts
    // as not ready.
    if (!list) return false;
    for (const AdShow& entry : *list)
        if (entry.AdBase->IsRewardedVideoReady(placement)) return true;
    return false;
}

bool Ads::CanPlayInterstitial(int currentLevel) {
    if (!StatsWrapper::ShowAd()) return false;
    if (currentLevel == LastRewardVideoLevel) return false;
    if (currentLevel < StatsWrapper::InterstitialStartLevel()) return false;
    // A non-zero ruler selects the level rule, zero the time rule. If the last interstitial was at
    // level 10 and InterstitialLevel is 3, level 12 is refused and level 13 allowed. The
    // subtraction is done in 64 bits so that extreme levels cannot overflow.
    if (StatsWrapper::InterstitialRuler() != 0)
        return static_cast<int64_t>(currentLevel) - m_lastInterstitialLevel >= StatsWrapper::InterstitialLevel();
    // Strictly greater: at exactly the interval the answer is still no.
    return Now() - m_lastInterstitialTime > static_cast<double>(StatsWrapper::InterstitialInterval());
}

// ShowInterstitial does not record anything itself, so the caller has to report a played ad here.
// Both marks are set, whichever rule is in force, so a change of ruler finds a current value.
void Ads::PlayedInterstitialAds(int currentLevel) {
    m_lastInterstitialTime = Now();
    m_lastInterstitialLevel = currentLevel;
}

// Deliver calls this with its own pointer to the task, so erasing the entry does not destroy the
// task before its callback.
void Ads::OnTaskCompleted(const std::shared_ptr<AdTask>& task) { std::erase(m_tasks, task); }

void Ads::ResetInterstitialIds(int param) {
    for (auto& ad : m_ads) {
        ad->BeforeResetInterstitialIds(param);
        ad->ResetInterstitialIds(param);
    }
}

// Both the stored mark and the interval check read this clock, which keeps their difference
// meaningful.
double Ads::Now() { return eng::Engine::Get().time().realtime; }
