// The reference for the window benchmarks: the least an SDL2 game does each frame. A
// 720 x 1280 window with the renderer the game asks for, cleared, N textured sprites
// drawn (each moves a little every frame, so every frame is new), presented. It writes the
// same figures as the game does under BT_FRAME_STATS (app/FrameStats.h).
//
//   bt_bare_sdl SPRITES SECONDS [PICTURES]
//
// PICTURES (1 by default) is how many different textures the sprites take turns with: a
// game draws many pictures, and a renderer pays for each change of texture.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A grid of points read back before the frame is shown, as the game reads its frame.
bool HasColor(SDL_Renderer* r, int w, int h) {
    for (int i = 1; i < 10; ++i)
        for (int j = 1; j < 16; ++j) {
            Uint32 v = 0;
            SDL_Rect px{w * i / 10, h * j / 16, 1, 1};
            SDL_RenderReadPixels(r, &px, SDL_PIXELFORMAT_ARGB8888, &v, 4);
            if ((v & 0xF8F8F8) != 0) return true;
        }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    int sprites = argc > 1 ? std::atoi(argv[1]) : 50;
    double seconds = argc > 2 ? std::atof(argv[2]) : 5;
    int pictures = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    const char* statsFile = std::getenv("BT_FRAME_STATS");
    double warmUp = std::getenv("BT_FRAME_STATS_WARMUP") ? std::atof(std::getenv("BT_FRAME_STATS_WARMUP")) : 2;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280, SDL_WINDOW_SHOWN);
    if (!window) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!r) return 1;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // One 128 x 128 picture with soft edges, as a sprite of the game would be.
    std::vector<Uint32> px(128 * 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float d = std::hypot(x - 63.5f, y - 63.5f) / 64;
            Uint32 a = d < 0.9f ? 255 : d < 1 ? static_cast<Uint32>((1 - d) * 2550) : 0;
            px[y * 128 + x] = (a << 24) | (static_cast<Uint32>(x * 2) << 16) | (static_cast<Uint32>(y * 2) << 8) | 160;
        }
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < pictures; ++i) {
        SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 128, 128);
        SDL_UpdateTexture(tex, nullptr, px.data(), 128 * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        textures.push_back(tex);
    }

    double start = SteadySeconds(), firstShown = -1, cpuAtMark = 0, wallAtMark = 0;
    long shown = 0, shownAtMark = 0;
    bool marked = false, quit = false;
    for (long frame = 0; !quit && SteadySeconds() - start < seconds; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        SDL_SetRenderDrawColor(r, 243, 239, 255, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < sprites; ++i) {
            float t = frame * 0.02f + i;
            SDL_FRect dst{280 + 250 * std::sin(t * 0.7f), 560 + 500 * std::cos(t * 0.3f), 120, 120};
            SDL_RenderCopyExF(r, textures[i % pictures], nullptr, &dst, i * 7.0, nullptr, SDL_FLIP_NONE);
        }
        bool color = statsFile && firstShown < 0 && HasColor(r, 720, 1280);
        SDL_RenderPresent(r);
        if (color) firstShown = SteadySeconds();
        ++shown;
        if (!marked && SteadySeconds() - start >= warmUp) {
            marked = true;
            cpuAtMark = CpuSeconds();
            wallAtMark = SteadySeconds();
            shownAtMark = shown;
        }
    }
    if (statsFile) {
        if (FILE* f = std::fopen(statsFile, "w")) {
            std::fprintf(f, "{\"first_shown\": %.6f, \"cpu\": %.6f, \"wall\": %.6f, \"shown\": %ld, \"frames\": %ld, \"draw_calls\": %d}\n",
                         firstShown, marked ? CpuSeconds() - cpuAtMark : 0, marked ? SteadySeconds() - wallAtMark : 0,
                         shown - shownAtMark, shown, sprites);
            std::fclose(f);
        }
    }
    for (SDL_Texture* tex : textures) SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
