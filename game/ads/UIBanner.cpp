#include "game/ads/UIBanner.h"

#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/FirstAdNetworkSdk.h"
#include "engine/ui/Canvas.h"
#include "game/ads/Ads.h"

namespace {

constexpr float FixedBannerHeight = 35;

float ScaleOr1(float scale) { return std::fabs(scale) < 0.0001f ? 1.0f : scale; }

// Banner sizes are screen pixels; the strip's canvas speaks reference pixels.
float ToReference(float screenPixels) {
    float scale = eng::Canvas::ScaleFactor();
    return scale > 0 ? screenPixels / scale : screenPixels;
}

} // namespace

void UIBanner::AwakeInstance() {
    SetLive(this);
}

void UIBanner::OnDestroyInstance() {
    SetLive(nullptr);
}

void UIBanner::Show() {
    if (Banner) Banner->gameObject()->SetActive(true);
}

void UIBanner::Hide() {
    if (Banner) Banner->gameObject()->SetActive(false);
}

float UIBanner::GetDeviceScale() {
    try {
        return eng::FirstAdNetworkSdk::Current().DisplayScale();
    } catch (const std::exception& e) {
        eng::Log::Error("UIBanner: no display scale from the ad network: ", e.what());
    } catch (...) {
        eng::Log::Error("UIBanner: no display scale from the ad network");
    }
    return 1;
}

void UIBanner::ResetSize(int /*pd*/) {
    float scale = GetDeviceScale();
    Ads::BannerHeight = std::fabs(scale) < 0.0001f ? FixedBannerHeight : FixedBannerHeight * scale;
    ResetSize();
}

void UIBanner::ResetSize() {
    if (!Banner || !Banner->gameObject()->activeInHierarchy()) return;
    StopRoutine("Resize");
    StartRoutine(Resize(), "Resize");
}

// A frame later, so the strip's own layout of this frame has been done.
eng::Routine UIBanner::Resize() {
    co_await eng::NextFrame();
    UpdateSize();
}

float UIBanner::ReservedHeight() {
    float s = ScaleOr1(GetDeviceScale());
    float bannerPx = 50 * s;
    try {
        bannerPx = static_cast<float>(eng::FirstAdNetworkSdk::Current().AdaptiveBannerSizeAtFullWidth().height) * s;
    } catch (...) {
        // No network to ask: the smallest phone banner.
    }
    // What the strip becomes when that banner loads (see the first network's adapter).
    float bannerHeight = bannerPx - 15 * s;
    return ToReference(bannerHeight + s * (Ads::BannerTopMargin + Ads::BannerBottomMargin));
}

void UIBanner::UpdateSize() {
    if (!Banner) return;
    float s = ScaleOr1(GetDeviceScale());
    float height = ToReference(Ads::BannerHeight + s * (Ads::BannerTopMargin + Ads::BannerBottomMargin));
    Banner->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, height);
    Banner->SetAnchoredPosition({0, height * 0.5f});
}
