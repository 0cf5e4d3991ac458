#pragma once
#include <cstdint>
#include <string>

// Figures for the window benchmarks (bench/window), written when BT_FRAME_STATS names a
// file: when the first frame that is not all black was shown (steady clock, which the
// benchmark's own clock is), and the CPU time and frames shown between a warm-up mark and
// the end of the run. Without the variable it does nothing.
class FrameStats {
public:
    FrameStats();
    bool enabled() const { return !m_file.empty(); }
    // Called by the window loop after each frame with whether it was shown.
    void AfterFrame(bool shown, double realSeconds);
    void Write(int engineFrames) const;

private:
    std::string m_file;
    double m_warmUp = 2;
    double m_firstShown = -1;
    bool m_marked = false;
    double m_cpuAtMark = 0, m_wallAtMark = 0;
    uint64_t m_shownAtMark = 0, m_shown = 0;
    int m_drawCalls = 0;
    int m_textureChanges = 0;
};
