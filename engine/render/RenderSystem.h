#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Texture.h"

struct SDL_Window;

namespace eng {

class Camera;
class Engine;
class Graphics;
class ParticleSystem;
class Renderer;
class SdlGraphics;

// The drawing of the running engine. Made on first use (by the first camera or renderer
// that is enabled, or by the app), headless at 720 x 1280 until the app gives it a window.
// It lives as long as the frame hook it adds to its engine: a new engine (each test
// makes one) gets a new system.
//
// Its Render hook, after every LateUpdate: steps the particle systems by the frame's game
// time, clears to the main camera's background colour, draws every enabled renderer the
// main camera sees (sorting layer, then sorting order, then farther z first, then
// creation order), then runs the overlay passes (interface canvas, toasts), and shows
// the frame.
class RenderSystem {
public:
    static RenderSystem& Get();
    // The running engine's system, or null when none was made yet.
    static RenderSystem* Find();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Draws into the window from now on (the app made it); false keeps the current output.
    bool UseWindow(SDL_Window* window);
    // Draws off screen into a software surface of this size.
    void UseHeadless(int width, int height);
    bool headless() const;

    // Screen size in pixels.
    Vector2 ScreenSize() const;
    Graphics& graphics();

    // Drawn after the world in order (lower first, equal orders in the order added).
    // Returns an id for RemoveOverlayPass.
    int AddOverlayPass(std::function<void(Graphics&)> pass, int order = 0);
    void RemoveOverlayPass(int id);

    // With drawing off, frames still step particles but draw nothing until a screenshot
    // or Render() asks for a picture; long headless runs use it to save time.
    void SetDrawEveryFrame(bool on) { m_drawEveryFrame = on; }
    bool drawEveryFrame() const { return m_drawEveryFrame; }
    // Draws a frame of the current state now.
    void Render();

    // The last frame as PNG; draws one first when frames are not drawn.
    bool SaveScreenshot(const std::string& path);
    // A pixel of the last frame drawn (one is drawn when there is none), origin bottom-left.
    Color32 ReadPixel(int x, int y);

    // Enabled renderers the main camera sees, in draw order.
    std::vector<Renderer*> VisibleRenderers() const;
    int lastDrawCalls() const { return m_lastDrawCalls; }
    // Changes of texture between the draw calls of the last frame shown.
    int lastTextureChanges() const;
    // Whether the last frame drawn differed from the one before and so went to the screen;
    // a window frame that would look exactly like the last one shown is not drawn again.
    bool lastFrameChanged() const { return m_lastChanged; }
    // Frames that went to the screen so far.
    uint64_t presentedFrames() const;
    // The window lost its content (uncovered, resized): the next frame is drawn in any case.
    void Invalidate();

    // Called by cameras, renderers and particle systems as they are enabled and disabled.
    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    void Add(ParticleSystem* particles);
    void Remove(ParticleSystem* particles);
    const std::vector<Camera*>& cameras() const { return m_cameras; }
    const std::vector<Renderer*>& renderers() const { return m_renderers; }

private:
    RenderSystem();
    void Frame();
    void Draw();

    std::unique_ptr<SdlGraphics> m_graphics;
    std::vector<Camera*> m_cameras;
    std::vector<Renderer*> m_renderers;
    std::vector<ParticleSystem*> m_particles;
    struct Pass {
        int id;
        int order;
        std::function<void(Graphics&)> fn;
    };
    std::vector<Pass> m_passes;
    int m_nextPass = 1;
    bool m_drawEveryFrame = true;
    bool m_hasFrame = false;
    bool m_lastChanged = false;
    int m_lastDrawCalls = 0;
};

} // namespace eng
