#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace eng {

// Graphics over SDL_Renderer, used two ways: on an SDL window the app made, or headless on
// a software surface, so screenshots need no display. Textures are mirrored from the CPU
// images by id and re-uploaded when their version changes; copies of images that died
// are freed a few times a second.
//
// A frame's draw calls are first written to a list (texture id and version, clip,
// vertices, indices) and handed to SDL at EndFrame. On a window the list is compared with
// the one last shown: a frame that would look exactly like it is neither drawn nor
// presented, which is what lets an idle screen cost nothing. The window is drawn straight
// into, so there is no copy of a full-screen image per frame; ReadPixel and SavePng replay
// the last list into an off-screen texture once and read that. Headless, every list is
// drawn into the surface, which ReadPixel and SavePng read.
class SdlGraphics final : public Graphics {
public:
    static std::unique_ptr<SdlGraphics> CreateHeadless(int width, int height);
    // Null (and a logged error) when SDL cannot make a renderer for the window.
    static std::unique_ptr<SdlGraphics> CreateForWindow(SDL_Window* window);
    ~SdlGraphics() override;

    bool headless() const { return m_window == nullptr; }
    Vector2 ScreenSize() const override { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void PushClip(Rect screenRect) override;
    void PopClip() override;
    std::optional<Rect> currentClip() const override;
    // Drops clips a pass left pushed; returns how many there were.
    int ResetClip();

    void BeginFrame(Color background);
    // Draws the frame's list and shows it on the window, unless it is the list shown last;
    // headless there is nothing to show. Returns whether anything new was drawn.
    bool EndFrame();
    // The window's content was lost or its size changed: the next frame is drawn whatever it holds.
    void Invalidate() { m_shownValid = false; }
    // Frames drawn and shown on the window since it was made (or, headless, drawn).
    uint64_t presentedFrames() const { return m_presented; }

    // A pixel of the last frame, origin bottom-left; transparent black outside the screen.
    Color32 ReadPixel(int x, int y);
    bool SavePng(const std::string& path);

    int drawCalls() const { return m_drawCalls; }
    // Calls of the last frame drawn whose texture differs from the call before: what a
    // renderer pays for beyond the pixels.
    int textureChanges() const { return m_textureChanges; }
    int textureCount() const { return static_cast<int>(m_textures.size()); }

private:
    SdlGraphics() = default;
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        bool opaque = false;
        std::weak_ptr<const void> alive;
    };
    // One draw call of a frame's list. Two lists that hold the same calls draw the same
    // pixels: a texture is named by id and content version, clips and vertices by value.
    struct Call {
        uint64_t textureId = 0, textureVersion = 0;
        SDL_Texture* texture = nullptr;
        bool blend = true;
        bool clipped = false;
        int clip[4] = {0, 0, 0, 0};
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;
        bool operator==(const Call& o) const;
    };
    struct DrawList {
        uint32_t background = 0;
        std::vector<Call> calls;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        void Clear(uint32_t bg);
        bool operator==(const DrawList& o) const;
    };

    Entry* Upload(const Texture& texture);
    void FreeDeadTextures();
    bool UpdateWindowSize();
    void Submit(const DrawList& list);
    // The last frame shown on the window, read back into m_capture (once per frame).
    bool Capture();

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_maxTextureSide = 0;
    std::unordered_map<uint64_t, Entry> m_textures;
    std::vector<uint32_t> m_upload;
    std::vector<Rect> m_clips;
    DrawList m_list;   // the frame being drawn
    DrawList m_shown;  // the last frame drawn (and on a window, shown)
    bool m_shownValid = false;
    SDL_Surface* m_capture = nullptr;
    int m_drawCalls = 0;
    int m_textureChanges = 0;
    uint64_t m_frames = 0;
    uint64_t m_presented = 0;
};

} // namespace eng
