/*
 * Keeps one timed message per engine and paints it as a pill with text from an overlay pass. Show
 * fetches the ToastState system, whose constructor adds the pass, and stamps the message with the
 * real-time clock. No timer runs: IsShowing and alpha compare that stamp with the clock whenever
 * they are asked, and Draw paints nothing once alpha is 0. The readers use Find, which gives null
 * without an engine, and treat a null state as no toast.
 */
#include "engine/ui/Toast.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

// Above the interface canvases.
constexpr int ToastPassOrder = 1000;
constexpr float FontSize = 30;         // reference pixels
constexpr float PaddingX = 36;
constexpr float PaddingY = 18;
constexpr float BottomShare = 0.12f;   // of the screen height, up to the pill's centre
constexpr float MaxFade = 0.35f;       // seconds
const Color PillColor{0.13f, 0.13f, 0.13f, 0.88f};

// The one toast of an engine; made by the first Show, when it adds its overlay pass.
class ToastState {
public:
    explicit ToastState(Engine&) {
        RenderSystem::Get().AddOverlayPass([](Graphics& g) { Toast::Draw(g); }, ToastPassOrder);
    }
    std::string text;
    float start = 0;
    float seconds = 0;
};

ToastState* Find() { return Engine::Exists() ? Engine::Get().FindSystem<ToastState>() : nullptr; }

float Elapsed(const ToastState& s) { return Time::realtimeSinceStartup() - s.start; }

// A rectangle with fully rounded ends, as a fan around its centre.
void FillPill(Graphics& g, Rect r, Color color) {
    float radius = std::min(r.width, r.height) * 0.5f;
    std::vector<Vertex> v;
    std::vector<int> idx;
    Vector2 centre = r.center();
    v.push_back({centre, {0.5f, 0.5f}, color});
    const int arc = 12;
    auto addArc = [&](Vector2 c, float from) {
        // Both end points are included, so each arc adds 13 vertices.
        for (int i = 0; i <= arc; ++i) {
            float a = from + Mathf::PI * static_cast<float>(i) / arc;
            v.push_back({{c.x + std::cos(a) * radius, c.y + std::sin(a) * radius}, {0.5f, 0.5f}, color});
        }
    };
    // Right end from the bottom up, then the left end from the top down.
    addArc({r.xMax() - radius, centre.y}, -Mathf::PI * 0.5f);
    addArc({r.xMin() + radius, centre.y}, Mathf::PI * 0.5f);
    // Vertex 0 is the centre, so n counts the rim: 27 vertices give 26. In the loop i % n + 1 is
    // the next rim vertex and wraps from 26 back to 1, closing the outline. The straight edges
    // need no vertices of their own; they are the triangles joining one arc's end to the other's
    // start.
    int n = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i % n + 1);
    }
    g.DrawGeometry(nullptr, v, idx);
}

} // namespace

void Toast::Show(const std::string& text, float seconds) {
    if (!Engine::Exists()) {
        Log::Warning("Toast without a running engine: ", text);
        return;
    }
    auto& s = Engine::Get().GetSystem<ToastState>();
    s.text = text;
    s.start = Time::realtimeSinceStartup();
    // A negative time becomes 0, and such a toast does not show.
    s.seconds = std::max(seconds, 0.0f);
}

bool Toast::IsShowing() {
    ToastState* s = Find();
    return s && !s->text.empty() && Elapsed(*s) < s->seconds;
}

// Find can be dereferenced here because IsShowing is true only with a state present.
std::string Toast::text() { return IsShowing() ? Find()->text : std::string(); }

float Toast::alpha() {
    if (!IsShowing()) return 0;
    ToastState& s = *Find();
    // The fade takes at most half the toast's time, so short ones are still fully opaque at first.
    // A toast of 2 seconds fades over its last 0.35; one of 0.4 seconds over its last 0.2, so with
    // 0.1 left its alpha is 0.5.
    float fade = std::min(MaxFade, s.seconds * 0.5f);
    float left = s.seconds - Elapsed(s);
    return fade > 0 ? Mathf::Clamp01(left / fade) : 1.0f;
}

void Toast::Hide() {
    // Clearing the text is enough, as IsShowing requires it to be non-empty.
    if (ToastState* s = Find()) s->text.clear();
}

void Toast::Draw(Graphics& g) {
    float a = alpha();
    if (a <= 0) return;
    const std::string& message = Find()->text;
    float scale = Canvas::ScaleFactor();
    Vector2 screen = g.ScreenSize();
    float maxWidth = screen.x * 0.8f;
    float fontPx = FontSize * scale;
    // Padding on both sides is taken off before wrapping so that the whole pill keeps to 80% of
    // the screen: at width 1000 and scale 1 the text gets 800 - 72 = 728.
    TextLayout layout = TextLayout::Make(message, fontPx, 1, maxWidth - 2 * PaddingX * scale);
    float w = layout.width() + 2 * PaddingX * scale;
    float h = std::max(layout.height(), fontPx) + 2 * PaddingY * scale;
    Rect pill{(screen.x - w) * 0.5f, screen.y * BottomShare - h * 0.5f, w, h};
    Color fill = PillColor;
    fill.a *= a;
    FillPill(g, pill, fill);
    TextStyle style;
    style.fontSize = fontPx;
    style.color = {1, 1, 1, a};
    style.anchor = TextAnchor::MiddleCenter;
    style.wrap = true;
    // Taking the padding off again returns the width measured above, so the text is drawn in the
    // space its layout asked for.
    Rect inner{pill.x + PaddingX * scale, pill.y + PaddingY * scale, pill.width - 2 * PaddingX * scale, pill.height - 2 * PaddingY * scale};
    g.DrawText(message, style, inner);
}

} // namespace eng
