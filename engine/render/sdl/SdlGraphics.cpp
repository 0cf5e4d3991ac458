/*
 * Records a frame's triangles as a list of calls and hands them to SDL when the frame ends.
 * BeginFrame clears the list, DrawGeometry converts vertices and appends them, uploading the image
 * first if its version moved, and EndFrame submits the list and swaps it with the shown one.
 * Positions, clips and images come in with y up and are flipped on the way to SDL; ReadPixel flips
 * its row the same way. On a window, pixels are read by replaying the shown list into an
 * off-screen target.
 */
#include "engine/render/sdl/SdlGraphics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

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
    // The constructor is private, which make_unique cannot reach.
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
        // Stays 0 when the query fails, and Upload then skips its size check.
        g->m_maxTextureSide = std::min(info.max_texture_width, info.max_texture_height);
        Log::Info("Renderer ", info.name);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    g->UpdateWindowSize();
    return g;
}

SdlGraphics::~SdlGraphics() {
    // Freed in order of dependence: textures belong to the renderer, and a headless renderer draws
    // into m_surface, so the surface goes last. The window stays, as the caller made it.
    for (auto& [id, e] : m_textures) SDL_DestroyTexture(e.texture);
    if (m_capture) SDL_FreeSurface(m_capture);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

// The screen is the renderer's output in pixels (more than the window's size on a high
// density display), so one screen pixel is one drawn pixel and screenshots have its size.
bool SdlGraphics::UpdateWindowSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    // An output without area keeps the last good size, so m_width and m_height are not overwritten
    // with zeros.
    if (w <= 0 || h <= 0) return false;
    if (w != m_width || h != m_height) {
        m_width = w;
        m_height = h;
        // At a new size even an equal list has to be drawn again.
        m_shownValid = false;
    }
    return true;
}

// The clip array counts only when clipping is on. The first offsets are left out because equal
// counts give equal offsets: after two calls of 4 vertices, the third starts at vertex 8 in both
// lists.
bool SdlGraphics::Call::operator==(const Call& o) const {
    return textureId == o.textureId && textureVersion == o.textureVersion && blend == o.blend && clipped == o.clipped &&
           (!clipped || std::equal(std::begin(clip), std::end(clip), std::begin(o.clip))) &&
           vertexCount == o.vertexCount && indexCount == o.indexCount;
}

void SdlGraphics::DrawList::Clear(uint32_t bg) {
    // Clearing the vectors keeps their memory, so a list reused from frame to frame seldom has to
    // allocate.
    background = bg;
    calls.clear();
    vertices.clear();
    indices.clear();
}

// Calls are compared one by one (with their offsets implied by the counts), vertices and
// indices as bytes: SDL_Vertex is plain floats and bytes, with no padding.
bool SdlGraphics::DrawList::operator==(const DrawList& o) const {
    static_assert(sizeof(SDL_Vertex) == 4 * sizeof(float) + sizeof(SDL_Color), "SDL_Vertex has padding");
    return background == o.background && calls == o.calls && vertices.size() == o.vertices.size() &&
           indices.size() == o.indices.size() &&
           std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0 &&
           std::memcmp(indices.data(), o.indices.data(), indices.size() * sizeof(int)) == 0;
}

void SdlGraphics::BeginFrame(Color background) {
    m_drawCalls = 0;
    m_clips.clear();
    if (m_window) UpdateWindowSize();
    SDL_Color c = ToSdl(background);
    // Packed as 0xRRGGBB, so (255, 128, 0) becomes 0xFF8000. Alpha is dropped, and Submit clears
    // with 255.
    m_list.Clear((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
}

void SdlGraphics::Submit(const DrawList& list) {
    // Brings SDL to the state that the flag below starts from, whatever clip was set before.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, (list.background >> 16) & 0xFF, (list.background >> 8) & 0xFF, list.background & 0xFF, 255);
    SDL_RenderClear(m_renderer);
    bool clipped = false;
    for (const Call& c : list.calls) {
        if (c.clipped) {
            SDL_Rect r{c.clip[0], c.clip[1], c.clip[2], c.clip[3]};
            SDL_RenderSetClipRect(m_renderer, &r);
        } else if (clipped) {
            // SDL keeps a clip until told otherwise, so the first unclipped call after a clipped
            // one has to lift it.
            SDL_RenderSetClipRect(m_renderer, nullptr);
        }
        clipped = c.clipped;
        // SDL stores this mode on the texture and not per draw. One image may be drawn opaque and
        // then with translucent vertices, so the mode is set before each call.
        if (c.texture) SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        // Indices count from the call's own first vertex, as the caller gave them, so both
        // pointers are moved to where this call's data begins.
        SDL_RenderGeometry(m_renderer, c.texture, &list.vertices[c.firstVertex], c.vertexCount, &list.indices[c.firstIndex],
                           c.indexCount);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

bool SdlGraphics::EndFrame() {
    // Text images nobody drew are freed only after the frame's calls reached SDL.
    bool drawn = false;
    if (m_renderer) {
        if (!m_window) {
            Submit(m_list);
            // SDL may queue drawing; the flush makes the surface hold the frame before it is read.
            SDL_RenderFlush(m_renderer);
            drawn = true;
        } else if (!m_shownValid || !(m_list == m_shown)) {
            Submit(m_list);
            SDL_RenderPresent(m_renderer);
            drawn = true;
        }
    }
    if (drawn) {
        m_textureChanges = 0;
        // Starts at null, so a leading call without a texture adds nothing. Calls with textures A,
        // A, none, B count 3.
        const SDL_Texture* previous = nullptr;
        for (const Call& c : m_list.calls) {
            if (c.texture != previous) ++m_textureChanges;
            previous = c.texture;
        }
        // Swapped instead of copied: m_shown takes this frame, and m_list gets the older buffers,
        // which BeginFrame clears for reuse.
        std::swap(m_shown, m_list);
        m_shownValid = true;
        ++m_presented;
        // The cached read-back shows the frame before this one, so the next read has to capture
        // again.
        if (m_capture) {
            SDL_FreeSurface(m_capture);
            m_capture = nullptr;
        }
    }
    EndTextFrame();
    ++m_frames;
    // Skipped frames count too, so copies of dead images are also freed while the screen is idle.
    if (m_frames % 20 == 0) FreeDeadTextures();
    return drawn;
}

// A texture the shown frame uses stays: a screenshot may replay that frame.
void SdlGraphics::FreeDeadTextures() {
    std::erase_if(m_textures, [this](auto& item) {
        if (!item.second.alive.expired()) return false;
        // An entry held back here is tried again at the next sweep.
        for (const Call& c : m_shown.calls)
            if (c.texture == item.second.texture) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

// Finds or makes SDL's copy of an image and refreshes it when the versions differ. Null tells
// DrawGeometry to drop the call: the image is empty, too large, or got no texture. The pointer
// leads into m_textures and holds until that entry is erased; adding others does not move it.
SdlGraphics::Entry* SdlGraphics::Upload(const Texture& t) {
    if (t.empty()) return nullptr;
    auto [it, added] = m_textures.try_emplace(t.textureId());
    Entry& e = it->second;
    if (!added && e.version == t.version() && e.texture) return &e;
    if (m_maxTextureSide > 0 && std::max(t.width(), t.height()) > m_maxTextureSide) {
        // Logged only when the entry is new, so an oversized image drawn every frame is not
        // reported every frame.
        if (added) Log::Error("A ", t.width(), "x", t.height(), " image is larger than the renderer's textures; not drawn");
        e.version = t.version();
        return nullptr;
    }
    // SDL's software triangle filler samples textures with a side of two pixels wrongly;
    // tiny images go up as blocks of repeated pixels, which draw the same.
    int side = std::min(t.width(), t.height());
    // Rounds up, so the shorter side reaches at least 4: a side of 1 gives k = 4, while 2 and 3
    // give k = 2. A 3x10 image goes up as 6x20.
    int k = side < MinUploadSide ? (MinUploadSide + side - 1) / side : 1;
    int tw = t.width() * k, th = t.height() * k;
    // An SDL texture's size is fixed when it is made, so another size needs a new one.
    if (e.texture && (e.width != tw || e.height != th)) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
        if (!e.texture) {
            Log::Error("Texture of ", tw, "x", th, " not made: ", SDL_GetError());
            // Dropping the entry makes the next draw of this image try again. The reference e is
            // dead from here on.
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
        // Flips and repeats rows at once. For an image 2 high with k = 2, output rows 0 to 3 read
        // image rows 1, 1, 0, 0.
        const uint8_t* row = &src[(t.height() - 1 - y / k) * sw * 4];
        uint32_t* out = &m_upload[y * w];
        for (size_t x = 0; x < w; ++x) {
            const uint8_t* p = row + (x / k) * 4;
            // Bytes in r, g, b, a order become one ARGB word: 11 22 33 FF in hex gives 0xFF112233.
            out[x] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            opaque = opaque && p[3] == 255;
        }
    }
    SDL_UpdateTexture(e.texture, nullptr, m_upload.data(), static_cast<int>(w * 4));
    // True only if every pixel has alpha 255; DrawGeometry can then turn blending off.
    e.opaque = opaque;
    e.version = t.version();
    return &e;
}

// Turns one batch of triangles into a recorded call. Each early return comes before m_list is
// touched, so a refused batch leaves no stray vertices or indices behind.
void SdlGraphics::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (!m_renderer || vertices.empty() || indices.size() < 3) return;
    auto clip = currentClip();
    Call call;
    if (clip) {
        const Rect& r = *clip;
        // Rounded outwards, so pixels the clip covers in part are still drawn. With y from 10.2 to
        // 20.5 on a screen 100 high, y0 is 10 and y1 is 21, which gives SDL a top of 79 and a
        // height of 11.
        int x0 = static_cast<int>(std::floor(r.xMin())), x1 = static_cast<int>(std::ceil(r.xMax()));
        int y0 = static_cast<int>(std::floor(r.yMin())), y1 = static_cast<int>(std::ceil(r.yMax()));
        // Nothing could show, so the image is not uploaded either.
        if (r.width <= 0 || r.height <= 0 || x1 <= x0 || y1 <= y0) return;
        call.clipped = true;
        call.clip[0] = x0;
        call.clip[1] = m_height - y1;
        call.clip[2] = x1 - x0;
        call.clip[3] = y1 - y0;
    }
    bool opaque = true;
    if (texture) {
        // Uploaded now: an image changed later in the frame would otherwise be drawn with
        // its later pixels. Drawing one image twice with new pixels in between is not done.
        Entry* e = Upload(*texture);
        if (!e) return;
        call.texture = e->texture;
        call.textureId = texture->textureId();
        call.textureVersion = e->version;
        opaque = e->opaque;
    }
    int n = static_cast<int>(vertices.size());
    // One bad index refuses the whole batch; with 4 vertices the valid ones are 0 to 3.
    for (int i : indices)
        if (i < 0 || i >= n) {
            Log::Error("Geometry index ", i, " outside its ", n, " vertices; not drawn");
            return;
        }
    call.firstVertex = static_cast<int>(m_list.vertices.size());
    call.vertexCount = n;
    float h = static_cast<float>(m_height);
    for (const Vertex& v : vertices) {
        SDL_Vertex s;
        // Both y and v are flipped: SDL counts down from the top, and Upload has put the image's
        // top row first.
        s.position = {v.position.x, h - v.position.y};
        s.tex_coord = {v.uv.x, 1.0f - v.uv.y};
        s.color = ToSdl(v.color);
        // One translucent vertex makes the whole call blend, even over an opaque image. The test
        // uses the rounded byte, so an alpha of 0.999 counts as opaque.
        opaque = opaque && s.color.a == 255;
        m_list.vertices.push_back(s);
    }
    // Without a texture the renderer's own blend mode (blending) applies.
    call.blend = !texture || !opaque;
    // Indices left over after the last full triangle are dropped: 8 become 6.
    size_t count = indices.size() - indices.size() % 3;
    call.firstIndex = static_cast<int>(m_list.indices.size());
    call.indexCount = static_cast<int>(count);
    m_list.indices.insert(m_list.indices.end(), indices.begin(), indices.begin() + count);
    m_list.calls.push_back(call);
    ++m_drawCalls;
}

void SdlGraphics::PushClip(Rect r) {
    // Each entry is already cut to the one below it, so the top alone is the whole clip and
    // PopClip brings back the former one.
    if (auto cur = currentClip()) r = r.Intersection(*cur);
    m_clips.push_back(r);
}

void SdlGraphics::PopClip() {
    if (m_clips.empty()) {
        Log::Warning("PopClip without a PushClip");
        return;
    }
    m_clips.pop_back();
}

int SdlGraphics::ResetClip() {
    int left = static_cast<int>(m_clips.size());
    m_clips.clear();
    return left;
}

std::optional<Rect> SdlGraphics::currentClip() const {
    if (m_clips.empty()) return std::nullopt;
    return m_clips.back();
}

bool SdlGraphics::Capture() {
    // Besides holding the pixels, m_capture marks that this frame was read; it stays until
    // EndFrame draws another.
    if (m_capture) return true;
    SDL_Texture* target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
    if (!target) {
        Log::Error("The frame cannot be read back: ", SDL_GetError());
        return false;
    }
    m_capture = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = m_capture && SDL_SetRenderTarget(m_renderer, target) == 0;
    if (ok) {
        Submit(m_shown);
        ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, m_capture->pixels, m_capture->pitch) == 0;
        // Drawing has to go back to the window before the target is destroyed, or later frames
        // would miss the screen.
        SDL_SetRenderTarget(m_renderer, nullptr);
    }
    SDL_DestroyTexture(target);
    // A surface left after a failed read would be taken for a good capture by the next call.
    if (!ok && m_capture) {
        SDL_FreeSurface(m_capture);
        m_capture = nullptr;
    }
    return ok;
}

Color32 SdlGraphics::ReadPixel(int x, int y) {
    if (!m_renderer || x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    Uint32 v = 0;
    if (m_window) {
        // The capture keeps the size it was made with, while BeginFrame may have changed m_width
        // and m_height since.
        if (!Capture() || x >= m_capture->w || y >= m_capture->h) return {};
        // Row 0 of the surface is the top: in a capture 100 high, y = 0 reads row 99. The pitch is
        // in bytes, hence the arithmetic on Uint8.
        v = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m_capture->pixels) + (m_capture->h - 1 - y) * m_capture->pitch + x * 4);
    } else {
        SDL_Rect r{x, m_height - 1 - y, 1, 1};
        if (SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_ARGB8888, &v, 4) != 0) return {};
    }
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 24)};
}

bool SdlGraphics::SavePng(const std::string& path) {
    if (!m_renderer) {
        Log::Error("Screenshot '", path, "' not written: nothing renders");
        return false;
    }
    // A surface of its own, because alpha is overwritten below and ReadPixel must still find the
    // captured values in m_capture.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok = false;
    if (m_window) {
        ok = Capture() && m_capture->w == m_width && m_capture->h == m_height;
        // Copied row by row, as each surface has its own pitch.
        if (ok)
            for (int y = 0; y < m_height; ++y)
                std::memcpy(static_cast<Uint8*>(shot->pixels) + y * shot->pitch,
                            static_cast<const Uint8*>(m_capture->pixels) + y * m_capture->pitch, static_cast<size_t>(m_width) * 4);
    } else {
        ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    }
    if (ok) {
        // A screenshot shows what the screen shows: no see-through pixels.
        for (int y = 0; y < m_height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
            // Alpha is the top byte of an ARGB word, so this sets it to 255 and leaves the colour
            // alone.
            for (int x = 0; x < m_width; ++x) row[x] |= 0xFF000000u;
        }
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
    }
    if (!ok) Log::Error("Screenshot '", path, "' not written: ", SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace eng
