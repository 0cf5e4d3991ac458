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
// a software surface, so screenshots need no display. Each frame is drawn into an image
// that stays readable after it is shown (the surface itself, or a target texture on a
// window), which is what ReadPixel and SavePng read. Textures are mirrored from the CPU
// images by id and re-uploaded when their version changes; copies of images that died
// are freed a few times a second.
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
    // Shows the frame on the window; headless there is nothing to show.
    void EndFrame();

    // A pixel of the last frame, origin bottom-left; transparent black outside the screen.
    Color32 ReadPixel(int x, int y);
    bool SavePng(const std::string& path);

    int drawCalls() const { return m_drawCalls; }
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
    Entry* Upload(const Texture& texture);
    void ApplyClip();
    void FreeDeadTextures();
    bool UpdateWindowTarget();

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_target = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_maxTextureSide = 0;
    std::unordered_map<uint64_t, Entry> m_textures;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<uint32_t> m_upload;
    std::vector<Rect> m_clips;
    int m_drawCalls = 0;
    uint64_t m_frames = 0;
};

} // namespace eng
