#include "engine/render/sdl/SdlGraphics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int MinUploadSide = 4;

SDL_Color ToSdl(Color c) {
    Color32 v = Color32::From(c);
    return {v.r, v.g, v.b, v.a};
}

} // namespace

std::unique_ptr<SdlGraphics> SdlGraphics::CreateHeadless(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Headless screen of ", width, "x", height, " refused; 720x1280 is used");
        width = 720;
        height = 1280;
    }
    std::unique_ptr<SdlGraphics> g(new SdlGraphics());
    g->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (g->m_surface) g->m_renderer = SDL_CreateSoftwareRenderer(g->m_surface);
    if (!g->m_renderer) {
        // Without even a software renderer nothing draws, but the game still runs.
        Log::Error("Software renderer unavailable: ", SDL_GetError());
    } else {
        SDL_SetRenderDrawBlendMode(g->m_renderer, SDL_BLENDMODE_BLEND);
    }
    g->m_width = width;
    g->m_height = height;
    return g;
}

std::unique_ptr<SdlGraphics> SdlGraphics::CreateForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error("No renderer for the window: ", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlGraphics> g(new SdlGraphics());
    g->m_window = window;
    g->m_renderer = r;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) {
        g->m_maxTextureSide = std::min(info.max_texture_width, info.max_texture_height);
        Log::Info("Renderer ", info.name);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    g->UpdateWindowTarget();
    return g;
}

SdlGraphics::~SdlGraphics() {
    for (auto& [id, e] : m_textures) SDL_DestroyTexture(e.texture);
    if (m_target) SDL_DestroyTexture(m_target);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

bool SdlGraphics::UpdateWindowTarget() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (w <= 0 || h <= 0) return false;
    if (m_target && w == m_width && h == m_height) return true;
    if (m_target) SDL_DestroyTexture(m_target);
    m_width = w;
    m_height = h;
    // A target texture keeps the frame readable after SDL_RenderPresent; a renderer that
    // has none draws straight to the window and screenshots read the back buffer.
    m_target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    return m_target != nullptr;
}

void SdlGraphics::BeginFrame(Color background) {
    m_drawCalls = 0;
    m_clips.clear();
    if (!m_renderer) return;
    if (m_window) {
        UpdateWindowTarget();
        SDL_SetRenderTarget(m_renderer, m_target);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_Color c = ToSdl(background);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(m_renderer);
}

void SdlGraphics::EndFrame() {
    EndTextFrame();
    ++m_frames;
    if (m_frames % 20 == 0) FreeDeadTextures();
    if (!m_renderer) return;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (m_window) {
        if (m_target) {
            SDL_SetRenderTarget(m_renderer, nullptr);
            SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
        }
        SDL_RenderPresent(m_renderer);
    } else {
        SDL_RenderFlush(m_renderer);
    }
}

void SdlGraphics::FreeDeadTextures() {
    std::erase_if(m_textures, [](auto& item) {
        if (!item.second.alive.expired()) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

SdlGraphics::Entry* SdlGraphics::Upload(const Texture& t) {
    if (t.empty()) return nullptr;
    auto [it, added] = m_textures.try_emplace(t.textureId());
    Entry& e = it->second;
    if (!added && e.version == t.version() && e.texture) return &e;
    if (m_maxTextureSide > 0 && std::max(t.width(), t.height()) > m_maxTextureSide) {
        if (added) Log::Error("A ", t.width(), "x", t.height(), " image is larger than the renderer's textures; not drawn");
        e.version = t.version();
        return nullptr;
    }
    // SDL's software triangle filler samples textures with a side of two pixels wrongly;
    // tiny images go up as blocks of repeated pixels, which draw the same.
    int side = std::min(t.width(), t.height());
    int k = side < MinUploadSide ? (MinUploadSide + side - 1) / side : 1;
    int tw = t.width() * k, th = t.height() * k;
    if (e.texture && (e.width != tw || e.height != th)) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
        if (!e.texture) {
            Log::Error("Texture of ", tw, "x", th, " not made: ", SDL_GetError());
            m_textures.erase(it);
            return nullptr;
        }
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        e.width = tw;
        e.height = th;
        e.alive = t.lifetime();
    }
    // CPU images are bottom row first; SDL wants the top row first.
    size_t w = tw, h = th, sw = t.width();
    m_upload.resize(w * h);
    auto src = t.pixels();
    bool opaque = true;
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* row = &src[(t.height() - 1 - y / k) * sw * 4];
        uint32_t* out = &m_upload[y * w];
        for (size_t x = 0; x < w; ++x) {
            const uint8_t* p = row + (x / k) * 4;
            out[x] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            opaque = opaque && p[3] == 255;
        }
    }
    SDL_UpdateTexture(e.texture, nullptr, m_upload.data(), static_cast<int>(w * 4));
    e.opaque = opaque;
    e.version = t.version();
    return &e;
}

void SdlGraphics::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (!m_renderer || vertices.empty() || indices.size() < 3) return;
    if (auto clip = currentClip(); clip && (clip->width <= 0 || clip->height <= 0)) return;
    SDL_Texture* tex = nullptr;
    bool opaque = true;
    if (texture) {
        Entry* e = Upload(*texture);
        if (!e) return;
        tex = e->texture;
        opaque = e->opaque;
    }
    int n = static_cast<int>(vertices.size());
    for (int i : indices)
        if (i < 0 || i >= n) {
            Log::Error("Geometry index ", i, " outside its ", n, " vertices; not drawn");
            return;
        }
    m_vertices.resize(vertices.size());
    float h = static_cast<float>(m_height);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& s = m_vertices[i];
        s.position = {v.position.x, h - v.position.y};
        s.tex_coord = {v.uv.x, 1.0f - v.uv.y};
        s.color = ToSdl(v.color);
        opaque = opaque && s.color.a == 255;
    }
    if (tex) SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    size_t count = indices.size() - indices.size() % 3;
    if (SDL_RenderGeometry(m_renderer, tex, m_vertices.data(), n, indices.data(), static_cast<int>(count)) == 0) ++m_drawCalls;
}

void SdlGraphics::PushClip(Rect r) {
    if (auto cur = currentClip()) r = r.Intersection(*cur);
    m_clips.push_back(r);
    ApplyClip();
}

void SdlGraphics::PopClip() {
    if (m_clips.empty()) {
        Log::Warning("PopClip without a PushClip");
        return;
    }
    m_clips.pop_back();
    ApplyClip();
}

int SdlGraphics::ResetClip() {
    int left = static_cast<int>(m_clips.size());
    if (left > 0) {
        m_clips.clear();
        ApplyClip();
    }
    return left;
}

std::optional<Rect> SdlGraphics::currentClip() const {
    if (m_clips.empty()) return std::nullopt;
    return m_clips.back();
}

void SdlGraphics::ApplyClip() {
    if (!m_renderer) return;
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const Rect& r = m_clips.back();
    int x0 = static_cast<int>(std::floor(r.xMin())), x1 = static_cast<int>(std::ceil(r.xMax()));
    int y0 = static_cast<int>(std::floor(r.yMin())), y1 = static_cast<int>(std::ceil(r.yMax()));
    if (x1 <= x0 || y1 <= y0) return;  // nothing draws; DrawGeometry checks the empty clip
    SDL_Rect s{x0, m_height - y1, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(m_renderer, &s);
}

Color32 SdlGraphics::ReadPixel(int x, int y) {
    if (!m_renderer || x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    Uint32 v = 0;
    SDL_Rect r{x, m_height - 1 - y, 1, 1};
    if (m_window && m_target) SDL_SetRenderTarget(m_renderer, m_target);
    int rc = SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_ARGB8888, &v, 4);
    if (m_window && m_target) SDL_SetRenderTarget(m_renderer, nullptr);
    if (rc != 0) return {};
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 24)};
}

bool SdlGraphics::SavePng(const std::string& path) {
    if (!m_renderer) {
        Log::Error("Screenshot '", path, "' not written: nothing renders");
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    if (m_window && m_target) SDL_SetRenderTarget(m_renderer, m_target);
    int rc = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    if (m_window && m_target) SDL_SetRenderTarget(m_renderer, nullptr);
    bool ok = rc == 0;
    if (ok) {
        // A screenshot shows what the screen shows: no see-through pixels.
        for (int y = 0; y < m_height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
            for (int x = 0; x < m_width; ++x) row[x] |= 0xFF000000u;
        }
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
    }
    if (!ok) Log::Error("Screenshot '", path, "' not written: ", SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace eng
