/*
 * Turns asset paths into sprites. RegisterSpriteLoaders gives Resources one callback: a call
 * without a file is read as an emoji: or shape: path, and otherwise the file's extension chooses
 * librsvg or SDL_image. Both file loaders reverse the rows, because their libraries put the top
 * row first and a sprite starts with the bottom one. Failures found here log an error and return
 * null, after releasing the library objects held at that point.
 */
#include <cstdio>
#include "engine/render/SpriteLoaders.h"

#include <SDL.h>
#include <SDL_image.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/ShapeImages.h"
#include "engine/render/TextImage.h"
#include "engine/render/TextLayout.h"

namespace eng {
namespace {

constexpr int ShapeSize = 128;
// Panels use this scale as well: 256 x 64 pixels make 2 x 0.5 world units.
constexpr float ShapePixelsPerUnit = 128;
// The colour emoji strike is 109 px per em: drawn at its own size it needs no scaling.
constexpr float EmojiFontSize = 109;
// Applies to the cropped picture: a glyph 96 pixels wide becomes 0.75 world units wide.
constexpr float EmojiPixelsPerUnit = 128;
// Larger pictures are refused rather than allocating without bound.
constexpr int MaxSide = 8192;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes of non-ASCII names are where char is signed.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::shared_ptr<Sprite> LoadBitmap(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Error("Image '", file, "' cannot be read: ", IMG_GetError());
        return nullptr;
    }
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, so the rows can be copied
    // as they are.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Image '", file, "' cannot be converted: ", SDL_GetError());
        return nullptr;
    }
    int w = rgba->w, h = rgba->h;
    if (w > MaxSide || h > MaxSide) {
        Log::Error("Image '", file, "' is too large (", w, "x", h, ")");
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    // Row by row, since pitch may be larger than w * 4; source row y lands in row h - 1 - y.
    for (int y = 0; y < h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, static_cast<size_t>(w) * 4,
                    &px[static_cast<size_t>(h - 1 - y) * w * 4]);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return std::make_shared<Sprite>(w, h, std::move(px));
}

std::shared_ptr<Sprite> LoadSvg(const std::string& file) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (!handle) {
        Log::Error("SVG '", file, "' cannot be read: ", error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return nullptr;
    }
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        // Only a viewBox (or percentages): its size in user units stands in for pixels.
        gboolean hasW, hasH, hasViewBox;
        RsvgLength lw, lh;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
        // Without a viewBox either, w and h stay 0 and the size check below refuses the file.
        if (hasViewBox) {
            w = viewBox.width;
            h = viewBox.height;
        }
    }
    // Rounded up so that a fraction of a pixel is not cut off: 24.2 x 10 becomes 25 x 10, and the
    // drawing is fitted to that viewport.
    int iw = static_cast<int>(std::ceil(w)), ih = static_cast<int>(std::ceil(h));
    if (iw <= 0 || ih <= 0 || iw > MaxSide || ih > MaxSide) {
        Log::Error("SVG '", file, "' has no usable size (", w, "x", h, ")");
        g_object_unref(handle);
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(iw), static_cast<double>(ih)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // Both are released before the result is checked, so the success and failure paths have only
    // the surface left to free.
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        Log::Error("SVG '", file, "' cannot be drawn: ", error ? error->message : "unknown error");
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> px(static_cast<size_t>(iw) * ih * 4);
    for (int y = 0; y < ih; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* out = &px[static_cast<size_t>(ih - 1 - y) * iw * 4];
        for (int x = 0; x < iw; ++x) {
            // Cairo keeps premultiplied native-endian ARGB.
            uint32_t v = row[x];
            uint32_t a = v >> 24;
            // Undoes the premultiplication, rounding to nearest: c = 64 at a = 128 gives (64 * 255
            // + 64) / 128 = 128. Alpha 0 yields 0 instead of dividing by zero, and the cap keeps
            // the result within a byte.
            auto un = [a](uint32_t c) { return static_cast<uint8_t>(a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0); };
            out[x * 4 + 0] = un((v >> 16) & 0xFF);
            out[x * 4 + 1] = un((v >> 8) & 0xFF);
            out[x * 4 + 2] = un(v & 0xFF);
            out[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return std::make_shared<Sprite>(iw, ih, std::move(px));
}

} // namespace

std::shared_ptr<Sprite> LoadSpriteFile(const std::string& file) {
    // Lower case first, so "CAT.SVG" also goes to librsvg; whatever is not SVG is left to
    // SDL_image.
    std::string ext = Lower(std::filesystem::path(file).extension().string());
    if (ext == ".svg") return LoadSvg(file);
    return LoadBitmap(file);
}

std::shared_ptr<Sprite> MakeEmojiSprite(const std::string& utf8) {
    if (utf8.empty()) {
        Log::Error("An emoji sprite needs a character after 'emoji:'");
        return nullptr;
    }
    TextImage image;
    image.Render(TextLayout::Make(utf8, EmojiFontSize), TextAlignment::Left, Color::White());
    // Cropped to what was drawn, so the pivot is the glyph's centre.
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    // The box starts inside out, so the first pixel with any alpha sets all four sides. If x1 is
    // still -1 afterwards, nothing was drawn.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.GetPixel(x, y).a > 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) {
        Log::Error("Emoji '", utf8, "' draws nothing with the installed fonts");
        return nullptr;
    }
    // Both ends are inclusive: columns 10 to 12 are 3 pixels wide.
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    auto src = image.pixels();
    for (int y = 0; y < h; ++y)
        std::copy_n(&src[(static_cast<size_t>(y + y0) * image.width() + x0) * 4], static_cast<size_t>(w) * 4, &px[static_cast<size_t>(y) * w * 4]);
    return std::make_shared<Sprite>(w, h, std::move(px), EmojiPixelsPerUnit);
}

// "panel:W:H:R", a rounded rectangle of W x H pixels with corner radius R.
std::shared_ptr<Sprite> MakePanelSprite(const std::string& name) {
    int w = 0, h = 0;
    float r = 0;
    char tail = 0;
    // The extra %c catches trailing text: "panel:200:80:16" fills three values and passes,
    // "panel:200:80:16x" fills four and is refused. A radius that is too large passes here, and
    // MakeRoundedRectImage limits it.
    if (std::sscanf(name.c_str(), "panel:%d:%d:%f%c", &w, &h, &r, &tail) != 3 || w <= 0 || h <= 0 || w > 4096 || h > 4096 || r < 0) {
        Log::Error("Shape '", name, "' is not panel:WIDTH:HEIGHT:RADIUS (pixels, at most 4096)");
        return nullptr;
    }
    return std::make_shared<Sprite>(w, h, MakeRoundedRectImage(w, h, r), ShapePixelsPerUnit);
}

std::shared_ptr<Sprite> MakeShapeSprite(const std::string& name) {
    // rfind from position 0 can only match at the start, so this is a prefix test.
    if (name.rfind("panel:", 0) == 0) return MakePanelSprite(name);
    auto px = MakeShapeImage(name, ShapeSize);
    // ShapeSize is positive, so an empty result can only mean an unknown name.
    if (px.empty()) {
        Log::Error("Unknown shape '", name, "' (circle, softcircle, square, rounded, triangle, diamond, hexagon, ring, star, heart)");
        return nullptr;
    }
    return std::make_shared<Sprite>(ShapeSize, ShapeSize, std::move(px), ShapePixelsPerUnit);
}

void RegisterSpriteLoaders() {
    // The return type is spelled out because the branches return both nullptr and shared_ptr,
    // which cannot be deduced together.
    Resources::RegisterLoader<Sprite>({".png", ".svg", ".jpg", ".jpeg"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<Sprite> {
        if (file.empty()) {
            // Six is the length of either prefix: "shape:panel:200:80:16" passes on
            // "panel:200:80:16".
            if (path.rfind("emoji:", 0) == 0) return MakeEmojiSprite(path.substr(6));
            if (path.rfind("shape:", 0) == 0) return MakeShapeSprite(path.substr(6));
            Log::Error("Sprite path '", path, "' has an unknown scheme (emoji:, shape:)");
            return nullptr;
        }
        return LoadSpriteFile(file);
    });
}

} // namespace eng
