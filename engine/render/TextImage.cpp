/*
 * Turns a measured layout into the pixels of a texture. Render draws each run with SDL_ttf at a
 * whole font size, and Composite blends the resulting surface into a float canvas, reading it
 * through Fetch when it lands one to one and through Sample when it is scaled. The canvas holds
 * premultiplied colour with the top row first. The last step of Render divides the alpha out
 * again, turns the rows bottom-up and hands the bytes to SetPixels.
 */
#include "engine/render/TextImage.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"

namespace eng {
namespace {

// Largest side of a text image; longer texts are drawn smaller and stretched.
constexpr int MaxSide = 4096;

// Colour already multiplied by its alpha, so that averaging pixels gives transparent ones no say
// in the colour and glyph edges pick up no dark fringe.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

// Expects a 32-bit surface. The pitch is in bytes and may include padding, so a row is pitch / 4
// pixels long, not necessarily s->w.
Premul Fetch(const SDL_Surface* s, int x, int y) {
    Uint32 v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r, g, b, a;
    // ARGB8888 is unpacked with plain shifts, which spares a library call per pixel; other layouts
    // go through SDL.
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) {
        a = static_cast<Uint8>(v >> 24);
        r = static_cast<Uint8>(v >> 16);
        g = static_cast<Uint8>(v >> 8);
        b = static_cast<Uint8>(v);
    } else {
        SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    }
    float fa = a / 255.0f;
    return {r / 255.0f * fa, g / 255.0f * fa, b / 255.0f * fa, fa};
}

// Reads the surface at (sx, sy) in its own pixels, filtered: bilinear when enlarging, a box
// average over the footprint when shrinking (emoji strikes are shrunk to text size).
Premul Sample(const SDL_Surface* s, float x0, float y0, float x1, float y1) {
    float fw = x1 - x0, fh = y1 - y0;
    // Pixel centres lie at half coordinates, hence the shift by 0.5. A footprint from 2.0 to 2.5
    // has its centre at 2.25, so cx is 1.75 and pixels 1 and 2 weigh 0.25 and 0.75.
    if (fw <= 1 && fh <= 1) {
        float cx = (x0 + x1) * 0.5f - 0.5f, cy = (y0 + y1) * 0.5f - 0.5f;
        int ix = static_cast<int>(std::floor(cx)), iy = static_cast<int>(std::floor(cy));
        float tx = cx - ix, ty = cy - iy;
        Premul out;
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                // Clamping repeats the border pixel instead of reading outside the surface.
                int px = std::clamp(ix + dx, 0, s->w - 1), py = std::clamp(iy + dy, 0, s->h - 1);
                float w = (dx ? tx : 1 - tx) * (dy ? ty : 1 - ty);
                Premul p = Fetch(s, px, py);
                out.r += p.r * w;
                out.g += p.g * w;
                out.b += p.b * w;
                out.a += p.a * w;
            }
        return out;
    }
    int ix0 = std::max(0, static_cast<int>(std::floor(x0))), ix1 = std::min(s->w, static_cast<int>(std::ceil(x1)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0))), iy1 = std::min(s->h, static_cast<int>(std::ceil(y1)));
    Premul out;
    float total = 0;
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            // The weight is the area of the pixel inside the footprint: across 0.5 to 2.5, pixels
            // 0, 1 and 2 count 0.5, 1 and 0.5.
            float w = (std::min<float>(x + 1, x1) - std::max<float>(x, x0)) * (std::min<float>(y + 1, y1) - std::max<float>(y, y0));
            if (w <= 0) continue;
            Premul p = Fetch(s, x, y);
            out.r += p.r * w;
            out.g += p.g * w;
            out.b += p.b * w;
            out.a += p.a * w;
            total += w;
        }
    // Divides by the area really covered, so a footprint hanging over the border is not dimmed.
    // With no overlap the result stays transparent.
    if (total > 0) {
        out.r /= total;
        out.g /= total;
        out.b /= total;
        out.a /= total;
    }
    return out;
}

// Draws `s` over the canvas (rows top-down while composing) with its top-left at (dx, dy),
// scaled by `scale`.
void Composite(std::vector<float>& canvas, int cw, int ch, SDL_Surface* s, float dx, float dy, float scale) {
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    int x0 = std::max(0, static_cast<int>(std::floor(dx))), y0 = std::max(0, static_cast<int>(std::floor(dy)));
    int x1 = std::min(cw, static_cast<int>(std::ceil(dx + s->w * scale)));
    int y1 = std::min(ch, static_cast<int>(std::ceil(dy + s->h * scale)));
    // At scale 1 on whole pixels the source is copied unfiltered, which keeps glyphs sharp.
    bool exact = scale == 1.0f && dx == std::floor(dx) && dy == std::floor(dy);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Premul p;
            if (exact) {
                int sx = x - static_cast<int>(dx), sy = y - static_cast<int>(dy);
                if (sx < 0 || sy < 0 || sx >= s->w || sy >= s->h) continue;
                p = Fetch(s, sx, sy);
            } else {
                // Maps the canvas pixel back to its footprint in the source: with scale 0.5 and dx
                // 10, pixel 12 covers source columns 4 to 6.
                float sx0 = (x - dx) / scale, sy0 = (y - dy) / scale;
                p = Sample(s, sx0, sy0, sx0 + 1 / scale, sy0 + 1 / scale);
            }
            if (p.a <= 0) continue;
            float* d = &canvas[(static_cast<size_t>(y) * cw + x) * 4];
            // Source-over blending for premultiplied colour, so overlapping runs build up in
            // drawing order.
            d[0] = p.r + d[0] * (1 - p.a);
            d[1] = p.g + d[1] * (1 - p.a);
            d[2] = p.b + d[2] * (1 - p.a);
            d[3] = p.a + d[3] * (1 - p.a);
        }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

} // namespace

void TextImage::Render(const TextLayout& source, TextAlignment alignment, Color color) {
    const TextLayout* layout = &source;
    TextLayout shrunk;
    if (std::ceil(source.width()) > MaxSide || std::ceil(source.height()) > MaxSide) {
        // A layout 8192 wide gives f = 0.5 and is measured again at half its font size.
        float f = MaxSide / std::max(source.width(), source.height());
        shrunk = source.Resized(source.fontSize() * f);
        layout = &shrunk;
    }
    // Measured widths need not shrink exactly in proportion, so the clamp still enforces the
    // limit.
    int w = std::clamp(static_cast<int>(std::ceil(layout->width())), 0, MaxSide);
    int h = std::clamp(static_cast<int>(std::ceil(layout->height())), 0, MaxSide);
    if (w == 0 || h == 0) {
        SetPixels(0, 0, {});
        return;
    }
    std::vector<float> canvas(static_cast<size_t>(w) * h * 4, 0.0f);
    FontLibrary& fonts = FontLibrary::Get();
    Color32 c = Color32::From(color);
    SDL_Color fg{c.r, c.g, c.b, 255};
    // Must match SizeFor in the layout code, or glyphs would not fill their measured widths: size
    // 20.4 opens the font at 20 with factor 1.02.
    int px = std::clamp(static_cast<int>(std::lround(layout->fontSize())), 1, 1000);
    float factor = layout->fontSize() / px;
    float alignFactor = alignment == TextAlignment::Left ? 0.0f : alignment == TextAlignment::Center ? 0.5f : 1.0f;
    for (const TextLine& line : layout->lines()) {
        float lineX = (w - line.width) * alignFactor;
        float baseline = line.top + line.ascent;
        for (const TextRun& run : line.runs) {
            TTF_Font* font = fonts.Font(run.face, px);
            if (!font || run.text.empty()) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), fg);
            if (!s) continue;
            float scale = fonts.Scale(run.face, px) * factor;
            // The surface has its baseline one font ascent below its top, so runs in different
            // faces share the line's baseline.
            float top = baseline - TTF_FontAscent(font) * scale;
            // Glyph bitmaps land on whole pixels unless the run is scaled anyway.
            float x = lineX + run.x, y = top;
            if (scale == 1.0f) {
                x = std::round(x);
                y = std::round(y);
            }
            Composite(canvas, w, h, s, x, y, scale);
            SDL_FreeSurface(s);
        }
    }
    std::vector<uint8_t> rgba(canvas.size());
    for (int y = 0; y < h; ++y) {
        const float* src = &canvas[static_cast<size_t>(y) * w * 4];
        // The canvas row y goes to row h - 1 - y, because SetPixels gets the bottom row first.
        uint8_t* dst = &rgba[static_cast<size_t>(h - 1 - y) * w * 4];
        for (int x = 0; x < w; ++x) {
            float a = src[x * 4 + 3];
            for (int k = 0; k < 3; ++k) {
                // Undoes the premultiplication; fully transparent pixels become black instead of
                // dividing by zero.
                float v = a > 0 ? src[x * 4 + k] / a : 0.0f;
                dst[x * 4 + k] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            }
            dst[x * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
        }
    }
    SetPixels(w, h, std::move(rgba));
}

} // namespace eng
