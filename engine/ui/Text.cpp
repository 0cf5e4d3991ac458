/*
 * Lays a string out in a rectangle, shrinking or cutting it to fit, renders it into an image and
 * draws that as one quad, plus an optional caret. Setters only store values; layout, blockRect and
 * Draw reach EnsureLayout, which redoes the work when its LayoutKey of inputs differs and then
 * raises m_layoutVersion. Draw compares that version, with scale, colour and alignment, to decide
 * whether m_image must be rendered again. preferredWidth and preferredHeight bypass this cache and
 * measure at the full authored size, without best fit or truncation.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// A fraction of the line height, at least one reference pixel.
float CaretWidth(float fontSize) { return std::max(1.0f, fontSize * 0.08f); }

Text::LineBreaker& Breaker() {
    static Text::LineBreaker breaker;
    return breaker;
}

// Sizes best fit tries between the smallest and the authored one: a binary search to well under
// a pixel for any size a label uses.
constexpr int kFitSteps = 7;

} // namespace

void Text::Describe(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Property<std::string>("text", &Text::text, &Text::SetText)
        .Property<float>("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Property<TextAnchor>("alignment", &Text::alignment, &Text::SetAlignment)
        .Property<float>("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
        .Property<HorizontalWrapMode>("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow)
        .Property<VerticalWrapMode>("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow)
        .Property<bool>("bestFit", &Text::bestFit, &Text::SetBestFit)
        .Property<float>("minFontScale", &Text::minFontScale, &Text::SetMinFontScale);
}

// Install the breaker before labels are laid out: it is not part of LayoutKey, so an existing
// layout keeps its line ends until one of its own inputs changes.
void Text::SetLineBreaker(LineBreaker breaker) { Breaker() = std::move(breaker); }

void Text::SetMinFontScale(float scale) { m_minFontScale = std::clamp(scale, 0.05f, 1.0f); }

float Text::shownFontSize() {
    layout();
    // An empty layout has no useful size, so the authored one is reported.
    return m_layout.empty() ? m_fontSize : m_layout.fontSize();
}

void Text::SetText(std::string text) { m_text = std::move(text); }

// Negative sizes become 0, which EnsureLayout treats like empty text.
void Text::SetFontSize(float size) { m_fontSize = std::max(0.0f, size); }

void Text::SetLineSpacing(float spacing) { m_lineSpacing = spacing; }

void Text::SetCaret(bool visible, Color color) {
    m_caretVisible = visible;
    m_caretColor = color;
}

float Text::preferredWidth() const { return m_text.empty() ? 0 : TextLayout::MeasureWidth(m_text, m_fontSize); }

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    float wrap = rt && m_horizontalOverflow == HorizontalWrapMode::Wrap ? rt->rect().width : 0;
    return m_text.empty() ? 0 : LayOut(m_fontSize, wrap).height();
}

TextLayout Text::LayOut(float fontSize, float wrapWidth) const {
    const LineBreaker& breaker = Breaker();
    // A width of 0 stands for no wrapping, so the breaker has nothing to decide and is skipped.
    if (wrapWidth <= 0 || !breaker) return TextLayout::Make(m_text, fontSize, m_lineSpacing, wrapWidth);
    std::string broken = breaker(m_text, wrapWidth, [fontSize](const std::string& line) { return TextLayout::MeasureWidth(line, fontSize); });
    return TextLayout::Make(broken, fontSize, m_lineSpacing, wrapWidth);
}

void Text::EnsureLayout(Rect r) {
    // Wrap widths are raised to at least 1 because 0 means no wrapping; a collapsed rectangle must
    // not turn wrapping off. For the height, 0 is a real limit and -1 means none. A scale of 1
    // switches best fit off. The default key's font size of -1 cannot come from SetFontSize, so
    // the first call does not match it.
    LayoutKey key{m_text,
                  m_fontSize,
                  m_lineSpacing,
                  m_horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(r.width, 1.0f) : 0,
                  m_verticalOverflow == VerticalWrapMode::Truncate ? r.height : -1,
                  m_bestFit ? m_minFontScale : 1.0f};
    if (key == m_layoutKey) return;
    m_layoutKey = key;
    ++m_layoutVersion;
    if (m_text.empty() || m_fontSize <= 0) {
        m_layout = TextLayout();
        return;
    }
    m_layout = LayOut(m_fontSize, key.wrapWidth);
    auto fits = [&](const TextLayout& l) {
        if (key.wrapWidth > 0 && l.width() > key.wrapWidth + 0.5f) return false;
        return key.maxHeight < 0 || l.height() <= key.maxHeight + 0.5f;
    };
    if (key.minScale < 1 && !fits(m_layout)) {
        // Binary search in which lo is a size known to fit and hi one that does not. At size 40
        // with scale 0.5 the range is 20 to 40 and the first try is 30; seven halvings leave a gap
        // of 20 / 128, about 0.16. If even the smallest size does not fit, it is used anyway and
        // the truncation below cuts what remains.
        float lo = m_fontSize * key.minScale, hi = m_fontSize;
        TextLayout best = LayOut(lo, key.wrapWidth);
        if (fits(best))
            for (int i = 0; i < kFitSteps; ++i) {
                float mid = (lo + hi) * 0.5f;
                TextLayout tried = LayOut(mid, key.wrapWidth);
                if (fits(tried)) {
                    lo = mid;
                    best = std::move(tried);
                } else {
                    hi = mid;
                }
            }
        m_layout = std::move(best);
    }
    if (key.maxHeight < 0) return;
    const auto& lines = m_layout.lines();
    size_t fit = 0;
    while (fit < lines.size() && lines[fit].top + lines[fit].ascent + lines[fit].descent <= key.maxHeight + 0.5f) ++fit;
    if (fit == lines.size()) return;
    std::string kept;
    for (size_t i = 0; i < fit; ++i) kept += (i ? "\n" : "") + lines[i].text;
    // The kept lines already carry their breaks, so they are laid out with wrapping off, at the
    // size best fit chose rather than m_fontSize.
    m_layout = fit ? TextLayout::Make(kept, m_layout.fontSize(), m_lineSpacing, 0) : TextLayout();
}

const TextLayout& Text::layout() {
    RectTransform* rt = rectTransform();
    EnsureLayout(rt ? rt->rect() : Rect{});
    return m_layout;
}

Rect Text::blockRect() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    EnsureLayout(r);
    // The pivot shares out the free space: a block 120 wide in a rectangle of 200 with pivot 0.5
    // starts 40 in. Empty text still gets a block one font size high, which leaves room for the
    // caret.
    Vector2 pivot = AnchorPivot(m_alignment);
    float w = m_layout.width(), h = m_layout.empty() ? m_fontSize : m_layout.height();
    return {r.x + (r.width - w) * pivot.x, r.y + (r.height - h) * pivot.y, w, h};
}

void Text::Draw(Graphics& g, float groupAlpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Must come before m_layout and m_layoutVersion are read below, since it is what brings them
    // up to date.
    Rect block = blockRect();
    Affine2 m = rt->LocalToWorld();
    auto quad = [&](Rect q) {
        return std::array<Vector2, 4>{m.Apply({q.xMin(), q.yMin()}), m.Apply({q.xMax(), q.yMin()}), m.Apply({q.xMax(), q.yMax()}),
                                      m.Apply({q.xMin(), q.yMax()})};
    };
    Color shade = tint();
    shade.a *= groupAlpha;

    if (!m_layout.empty() && m_layout.width() > 0) {
        // Rendered at the size it is seen (a world canvas shrinks with its level), in steps
        // so that a scale animation does not render it anew every frame.
        float seen = m.ApplyVector({0, 1}).Length();
        // Rounded to eighths: 0.7 gives 5.6, rounds to 6 and becomes 0.75. The floor of 0.125
        // keeps tiny text from rounding to 0, and a transform with no vertical extent falls back
        // to the canvas scale.
        float scale = seen > 0 ? std::max(0.125f, std::round(seen * 8) / 8) : Canvas::ScaleFactor();
        Color32 rgb = Color32::From({color().r, color().g, color().b, 1});
        if (m_imageLayoutVersion != m_layoutVersion || m_imageScale != scale || m_imageColor != rgb || m_imageAlignment != m_alignment) {
            m_image.Render(m_layout.Resized(m_layout.fontSize() * scale), AlignmentOf(m_alignment), color());
            m_imageLayoutVersion = m_layoutVersion;
            m_imageScale = scale;
            m_imageColor = rgb;
            m_imageAlignment = m_alignment;
        }
        Color vc{shade.r, shade.g, shade.b, shade.a * color().a};
        if (vc.a > 0 && !m_image.empty()) g.DrawQuad(&m_image, quad(block), {0, 0, 1, 1}, vc);
    }

    if (m_caretVisible) {
        float x = block.x, top = block.yMax(), height = m_fontSize;
        if (!m_layout.empty()) {
            const TextLine& last = m_layout.lines().back();
            float align = AnchorPivot(m_alignment).x;
            x = block.x + (block.width - last.width) * align + last.advance;
            top = block.yMax() - last.top;
            height = last.ascent + last.descent;
        }
        Color cc = m_caretColor * shade;
        if (cc.a > 0) g.DrawQuad(nullptr, quad({x, top - height, CaretWidth(m_fontSize), height}), {0, 0, 1, 1}, cc);
    }
}

} // namespace eng
