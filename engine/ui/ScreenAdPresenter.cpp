/*
 * Shows simulated ads: a stack of full-screen ads and at most one banner, kept in an engine
 * system, drawn by an overlay pass and pressed through two invisible interface elements. Showing
 * an ad creates that system on demand, while queries, hiding and drawing only look it up and
 * accept that there is none. A change to the stack or the banner is followed by UpdateCatcher, so
 * the areas that take presses follow what is on screen. Clicks and the back action both end in
 * Close, which reports the result to the ad's callback last.
 */
#include "engine/ui/ScreenAdPresenter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Above the interface canvases (0), below toasts (1000).
constexpr int AdPassOrder = 900;
// The catcher's canvas goes above every authored canvas.
constexpr int CatcherSortingOrder = 1 << 20;

// Slightly see-through, so the game stays faintly visible. It also fills the inside of the close
// button, leaving only a border of the button's own colour.
const Color Backdrop{0.04f, 0.04f, 0.07f, 0.94f};
const Color BannerFill{0.93f, 0.93f, 0.95f, 1};
const Color BannerText{0.15f, 0.15f, 0.2f, 1};
const Color LabelFill{0.98f, 0.76f, 0.2f, 1};
const Color CloseActive{1, 1, 1, 1};
const Color CloseInactive{1, 1, 1, 0.35f};
const Color Dim{0.75f, 0.75f, 0.8f, 1};

// The switch has no default case, so a compiler can warn when a network is added without a colour;
// the grey is for values outside the enumeration.
Color Accent(AdNetwork network) {
    switch (network) {
    case AdNetwork::First: return {0.2f, 0.45f, 0.95f, 1};
    case AdNetwork::Audience: return {0.25f, 0.7f, 0.45f, 1};
    case AdNetwork::Video: return {0.85f, 0.35f, 0.3f, 1};
    }
    return {0.5f, 0.5f, 0.5f, 1};
}

std::string KindTitle(AdKind kind) {
    switch (kind) {
    case AdKind::Banner: return "Banner";
    case AdKind::Interstitial: return "Interstitial";
    case AdKind::Rewarded: return "Rewarded video";
    }
    return "Ad";
}

// Takes every press on the part of the screen an ad covers and hands its clicks on. It draws
// nothing: the overlay pass draws the ad above all canvases.
class AdInputCatcher : public Graphic, public PointerHandler {
public:
    // Gets both ends of the click, because the close button needs the press and the release to be
    // inside it.
    std::function<void(Vector2 press, Vector2 release)> onClick;
    void Draw(Graphics&, float) override {}
    void OnPointerClick(const PointerEventData& e) override {
        // Calls a copy, so the function being run stays alive even if it replaces onClick.
        if (auto fn = onClick) fn(e.pressPosition, e.position);
    }
};

// One entry of the full-screen stack. Its countdown is worked out from start and seconds whenever
// it is needed, so nothing has to tick.
struct FullScreenAd {
    AdNetwork network;
    AdKind kind;
    float seconds;
    // Real time at which the ad was shown. An ad covered by another keeps counting down: a 15 s ad
    // covered for its last 10 s is already finished when it comes back to the top.
    float start;
    bool clicked = false;
    AdPresenter::ClosedFn onClosed;
};

struct ShownBanner {
    AdNetwork network;
    // The height as asked for, in screen pixels. It is limited to the screen where it is used, not
    // here.
    int heightPx;
    std::function<void()> onClicked;
};

// The ads on screen in one engine; made by the first ad shown, when it adds its overlay pass.
class AdOverlay {
public:
    // The pass captures nothing and looks the overlay up again at each draw, so it holds no
    // pointer to this object.
    explicit AdOverlay(Engine&) {
        RenderSystem::Get().AddOverlayPass([](Graphics& g) { ScreenAdPresenter::Draw(g); }, AdPassOrder);
    }

    // The last element is the topmost ad, the only one that is drawn, clicked or closed.
    std::vector<FullScreenAd> fullScreen;
    std::optional<ShownBanner> banner;

    // Call after any change to fullScreen or banner. A catcher left active would swallow presses
    // with no ad on screen, and one left inactive would let them through to the interface below.
    void UpdateCatcher() {
        EnsureCatcher();
        m_fullScreenCatcher->gameObject()->SetActive(!fullScreen.empty());
        bool showBanner = banner.has_value();
        if (showBanner) {
            // The catcher is sized in reference pixels, so the pixel height is divided by the
            // scale: 150 px at a scale of 1.5 gives 100.
            float height = std::clamp(static_cast<float>(banner->heightPx), 0.0f, Canvas::ScreenSize().y) / Canvas::ScaleFactor();
            m_bannerCatcher->SetSizeDelta({0, height});
        }
        m_bannerCatcher->gameObject()->SetActive(showBanner);
    }

    // Ends the topmost ad without asking whether it may be closed; callers check canClose first.
    // The ad below, if there is one, becomes the topmost.
    void Close() {
        if (fullScreen.empty()) return;
        // The ad leaves the stack before its callback runs, because the callback may show the next
        // ad, which pushes onto this same vector.
        FullScreenAd ad = std::move(fullScreen.back());
        fullScreen.pop_back();
        UpdateCatcher();
        // Decided at the moment of closing: a 30 s ad closed after 29 s is unwatched, and one of 0
        // s is watched whenever it is closed.
        bool watched = Time::realtimeSinceStartup() - ad.start >= ad.seconds;
        std::string what = DisplayName(ad.network) + " " + std::string(KeyOf(ad.kind));
        Log::Info("Ad closed: ", what, watched ? ", watched to the end" : ", closed early");
        if (ad.onClosed) ad.onClosed(watched, ad.clicked);
    }

private:
    void EnsureCatcher() {
        if (m_root) return;
        GameObject* root = GameObject::Create("AdOverlayInput");
        auto* rootRect = root->AddComponent<RectTransform>();
        rootRect->SetAnchorMin({0, 0});
        rootRect->SetAnchorMax({1, 1});
        root->AddComponent<Canvas>()->SetSortingOrder(CatcherSortingOrder);
        // The ads live in an engine system rather than in a scene, so their catcher has to survive
        // a scene load too; otherwise an ad would still be drawn but no longer take presses.
        DontDestroyOnLoad(root);

        GameObject* full = GameObject::Create("FullScreen", root->transform());
        auto* fullRect = full->AddComponent<RectTransform>();
        fullRect->SetAnchorMin({0, 0});
        fullRect->SetAnchorMax({1, 1});
        fullRect->SetSizeDelta({0, 0});
        full->AddComponent<AdInputCatcher>()->onClick = [this](Vector2 press, Vector2 release) { OnFullScreenClick(press, release); };

        GameObject* strip = GameObject::Create("Banner", root->transform());
        auto* stripRect = strip->AddComponent<RectTransform>();
        // Both anchors lie on the bottom edge and the pivot is at the bottom, so the strip spans
        // the full width and the y of sizeDelta is its whole height, growing upwards.
        stripRect->SetAnchorMin({0, 0});
        stripRect->SetAnchorMax({1, 0});
        stripRect->SetPivot({0.5f, 0});
        stripRect->SetAnchoredPosition({0, 0});
        strip->AddComponent<AdInputCatcher>()->onClick = [this](Vector2, Vector2) { OnBannerClick(); };

        m_root = root;
        m_fullScreenCatcher = fullRect;
        m_bannerCatcher = stripRect;
    }

    // A click that starts or ends outside the close button counts as a tap on the ad. One wholly
    // inside it is never a tap, even while the button is still inactive.
    void OnFullScreenClick(Vector2 press, Vector2 release) {
        if (fullScreen.empty()) return;
        Rect close = ScreenAdPresenter::CloseButtonRect();
        if (close.Contains(press) && close.Contains(release)) {
            // The stack was found non-empty above, so the view has a value.
            if (ScreenAdPresenter::ShownFullScreen()->canClose) Close();
            return;
        }
        FullScreenAd& ad = fullScreen.back();
        // Only remembered here and handed to onClosed later; further taps change nothing.
        ad.clicked = true;
        Log::Info("Ad tapped: ", DisplayName(ad.network), " ", KeyOf(ad.kind));
    }

    void OnBannerClick() {
        if (!banner) return;
        Log::Info("Ad banner tapped: ", DisplayName(banner->network));
        // Runs a copy, since the callback may hide or replace the banner that owns the function.
        if (auto fn = banner->onClicked) fn();
    }

    Ref<GameObject> m_root;
    Ref<RectTransform> m_fullScreenCatcher;
    Ref<RectTransform> m_bannerCatcher;
};

// For callers that must not bring the overlay into being. Null means no ad can be on screen.
AdOverlay* Find() { return Engine::Exists() ? Engine::Get().FindSystem<AdOverlay>() : nullptr; }

AdOverlay* Get() {
    if (!Engine::Exists()) return nullptr;
    return &Engine::Get().GetSystem<AdOverlay>();
}

} // namespace

void ScreenAdPresenter::ShowFullScreen(AdNetwork network, AdKind kind, float seconds, ClosedFn onClosed) {
    AdOverlay* overlay = Get();
    // A negative length counts as 0, so such an ad is finished as soon as it is shown.
    seconds = std::max(seconds, 0.0f);
    std::string what = DisplayName(network) + " " + std::string(KeyOf(kind));
    if (!overlay) {
        // Nothing to show it on: the ad is over at once, unwatched, as if closed.
        Log::Warning("Ad without a running engine: ", what);
        if (onClosed) onClosed(false, false);
        return;
    }
    Log::Info("Ad on screen: ", what, ", ", seconds, " s");
    overlay->fullScreen.push_back({network, kind, seconds, Time::realtimeSinceStartup(), false, std::move(onClosed)});
    overlay->UpdateCatcher();
}

// There is a single banner slot: a new banner replaces the old one along with its callback.
// Without an engine the call does nothing.
void ScreenAdPresenter::ShowBanner(AdNetwork network, int heightPx, std::function<void()> onClicked) {
    AdOverlay* overlay = Get();
    if (!overlay) return;
    Log::Info("Ad banner on screen: ", DisplayName(network), ", ", heightPx, " px high");
    overlay->banner = ShownBanner{network, heightPx, std::move(onClicked)};
    overlay->UpdateCatcher();
}

void ScreenAdPresenter::HideBanner() {
    AdOverlay* overlay = Find();
    if (!overlay || !overlay->banner) return;
    Log::Info("Ad banner hidden: ", DisplayName(overlay->banner->network));
    overlay->banner.reset();
    overlay->UpdateCatcher();
}

// True means an ad took the action, even when it cannot be closed yet, so the caller should not
// also go back in the screen underneath.
bool ScreenAdPresenter::Back() {
    AdOverlay* overlay = Find();
    if (!overlay || overlay->fullScreen.empty()) return false;
    if (ShownFullScreen()->canClose) overlay->Close();
    return true;
}

// A snapshot taken from the clock at each call. A 5 s ad shown 2 s ago has 3 s left; after 7 s it
// has 0, never a negative number.
std::optional<ScreenAdPresenter::FullScreenView> ScreenAdPresenter::ShownFullScreen() {
    AdOverlay* overlay = Find();
    if (!overlay || overlay->fullScreen.empty()) return std::nullopt;
    const FullScreenAd& ad = overlay->fullScreen.back();
    float elapsed = Time::realtimeSinceStartup() - ad.start;
    float left = std::max(0.0f, ad.seconds - elapsed);
    float closeAfter = CloseButtonAfter(ad.kind, ad.seconds);
    return FullScreenView{ad.network, ad.kind, left, elapsed >= closeAfter, ad.clicked};
}

int ScreenAdPresenter::FullScreenCount() {
    AdOverlay* overlay = Find();
    return overlay ? static_cast<int>(overlay->fullScreen.size()) : 0;
}

bool ScreenAdPresenter::IsBannerShown() {
    AdOverlay* overlay = Find();
    return overlay && overlay->banner;
}

// Shared by Draw and the click test, so the button is pressed exactly where it is drawn. It sits
// in the top right corner with y pointing up: on a 720 by 1280 screen at scale 1 its lower-left
// corner is (518, 1172).
Rect ScreenAdPresenter::CloseButtonRect() {
    if (FullScreenCount() == 0) return {};
    float s = Canvas::ScaleFactor();
    Vector2 screen = Canvas::ScreenSize();
    float w = 170 * s, h = 76 * s, margin = 32 * s;
    return {screen.x - margin - w, screen.y - margin - h, w, h};
}

Rect ScreenAdPresenter::BannerRect() {
    AdOverlay* overlay = Find();
    if (!overlay || !overlay->banner) return {};
    Vector2 screen = Canvas::ScreenSize();
    return {0, 0, screen.x, std::clamp(static_cast<float>(overlay->banner->heightPx), 0.0f, screen.y)};
}

// The banner is drawn first, so the backdrop of a full-screen ad covers it.
void ScreenAdPresenter::Draw(Graphics& g) {
    AdOverlay* overlay = Find();
    if (!overlay) return;
    float s = Canvas::ScaleFactor();
    Vector2 screen = g.ScreenSize();
    TextStyle style;
    style.anchor = TextAnchor::MiddleCenter;

    if (overlay->banner) {
        Rect strip = BannerRect();
        g.FillRect(strip, BannerFill);
        // Sizes are capped by the strip's height to fit a thin banner: at scale 1 and 50 px high,
        // the padding is 10 instead of 12 and the label is 30 high with 21 px text.
        float pad = std::min(12 * s, strip.height * 0.2f);
        Rect label{pad, strip.y + pad, std::min(64 * s, strip.width * 0.2f), strip.height - 2 * pad};
        g.FillRect(label, LabelFill);
        style.fontSize = std::min(26 * s, label.height * 0.7f);
        style.color = BannerText;
        g.DrawText("Ad", style, label);
        style.fontSize = std::min(30 * s, strip.height * 0.5f);
        g.DrawText(DisplayName(overlay->banner->network), style, strip);
    }

    auto view = ShownFullScreen();
    if (!view) return;
    g.FillRect({0, 0, screen.x, screen.y}, Backdrop);

    // Ends at 74% of the screen's height, leaving the top 26% for the countdown and the close
    // button.
    Rect body{screen.x * 0.08f, screen.y * 0.22f, screen.x * 0.84f, screen.y * 0.52f};
    g.FillRect(body, Accent(view->network));
    style.color = Color::White();
    style.wrap = true;
    style.fontSize = 56 * s;
    // The three texts take separate bands of the body: the name from 55% to 85% of its height, the
    // kind from 38% to 53%, the hint from 8% to 28%.
    g.DrawText(DisplayName(view->network), style, {body.x, body.y + body.height * 0.55f, body.width, body.height * 0.3f});
    style.fontSize = 40 * s;
    g.DrawText(KindTitle(view->kind), style, {body.x, body.y + body.height * 0.38f, body.width, body.height * 0.15f});
    style.fontSize = 28 * s;
    g.DrawText(view->clicked ? "The advertiser's page was opened" : "Tap the ad to visit the advertiser", style,
               {body.x, body.y + body.height * 0.08f, body.width, body.height * 0.2f});
    style.wrap = false;

    // Rounded up, so 2.1 s reads as 3 and 0 appears only when the time is really over. The text
    // therefore promises the reward only once Close would count the ad as watched.
    int left = static_cast<int>(std::ceil(view->secondsLeft));
    std::string countdown = left > 0 ? (view->kind == AdKind::Rewarded ? "Reward in " : "Ad ends in ") + std::to_string(left) + " s"
                                     : (view->kind == AdKind::Rewarded ? "Reward earned" : "Ad finished");
    style.fontSize = 34 * s;
    style.color = Dim;
    style.anchor = TextAnchor::MiddleLeft;
    Rect close = CloseButtonRect();
    g.DrawText(countdown, style, {32 * s, close.y, screen.x * 0.6f, close.height});
    // Only in the span where a rewarded ad can already be closed but its countdown still runs.
    if (view->kind == AdKind::Rewarded && left > 0 && view->canClose) {
        style.fontSize = 24 * s;
        g.DrawText("Closing now gives no reward", style, {32 * s, close.y - close.height * 0.7f, screen.x * 0.6f, close.height * 0.6f});
    }

    Color closeColor = view->canClose ? CloseActive : CloseInactive;
    Rect border = close;
    g.FillRect(border, closeColor);
    // At least one pixel, so the border does not vanish at a small scale: 0.4 would give 0.8.
    float line = std::max(2 * s, 1.0f);
    g.FillRect({close.x + line, close.y + line, close.width - 2 * line, close.height - 2 * line}, Backdrop);
    style.anchor = TextAnchor::MiddleCenter;
    style.fontSize = 32 * s;
    style.color = closeColor;
    g.DrawText("Close", style, close);
}

} // namespace eng
