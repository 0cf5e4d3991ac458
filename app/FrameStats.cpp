/*
 * Collects timing figures during a run and writes them as one JSON object. The constructor reads
 * the settings from the environment, and without an output file name the other methods return at
 * once. AfterFrame takes one snapshot of the clocks and the shown count after warm-up, and Write
 * subtracts it from the values at its own call.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/render/RenderSystem.h"

namespace {

// User plus system time of the whole process, all threads included.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A grid of points of the frame shown, read back: black everywhere is a frame with nothing on it.
bool ShownFrameHasColor() {
    eng::RenderSystem& rs = eng::RenderSystem::Get();
    eng::Vector2 size = rs.ScreenSize();
    // Inner points only: on a 720x1280 screen x runs 72 to 648 and y 80 to 1200.
    for (int i = 1; i < 10; ++i)
        for (int j = 1; j < 16; ++j) {
            eng::Color32 c = rs.ReadPixel(static_cast<int>(size.x * i / 10), static_cast<int>(size.y * j / 16));
            if (c.r > 8 || c.g > 8 || c.b > 8) return true;
        }
    return false;
}

} // namespace

FrameStats::FrameStats() {
    if (const char* file = std::getenv("BT_FRAME_STATS"); file && *file) m_file = file;
    if (const char* w = std::getenv("BT_FRAME_STATS_WARMUP"); w && *w) m_warmUp = std::atof(w);
}

void FrameStats::AfterFrame(bool shown, double realSeconds) {
    if (!enabled()) return;
    if (shown) {
        ++m_shown;
        m_drawCalls = eng::RenderSystem::Get().lastDrawCalls();
        m_textureChanges = eng::RenderSystem::Get().lastTextureChanges();
    }
    if (shown && m_firstShown < 0) {
        // Taken before the read-back, so its cost stays out of the figure; once set, no more
        // pixels are read.
        double at = SteadySeconds();
        if (ShownFrameHasColor()) m_firstShown = at;
    }
    if (!m_marked && realSeconds >= m_warmUp) {
        m_marked = true;
        m_cpuAtMark = CpuSeconds();
        m_wallAtMark = SteadySeconds();
        // The frame that reaches the mark is already counted, so it is left out of the difference.
        m_shownAtMark = m_shown;
    }
}

void FrameStats::Write(int engineFrames) const {
    if (!enabled()) return;
    FILE* f = std::fopen(m_file.c_str(), "w");
    if (!f) return;
    // A run that ends before the mark reports 0 for both, while "shown" then covers the whole run.
    double cpu = m_marked ? CpuSeconds() - m_cpuAtMark : 0, wall = m_marked ? SteadySeconds() - m_wallAtMark : 0;
    std::fprintf(f, "{\"first_shown\": %.6f, \"cpu\": %.6f, \"wall\": %.6f, \"shown\": %llu, \"frames\": %d, \"draw_calls\": %d, \"texture_changes\": %d}\n",
                 m_firstShown, cpu, wall, static_cast<unsigned long long>(m_shown - m_shownAtMark), engineFrames, m_drawCalls, m_textureChanges);
    std::fclose(f);
}
