#pragma once
#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"

namespace eng {

// Interpolation and offset for each kind of value a tween can drive. Unclamped, so the
// overshooting eases (Back, Elastic) reach past the end value.
template <typename T> struct TweenValue;

template <> struct TweenValue<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
};

template <> struct TweenValue<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
};

template <> struct TweenValue<Vector3> {
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
};

template <> struct TweenValue<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};

// A tween of one value reached through a getter and a setter. The start value is read
// when the tween starts, after its delay, so a tween queued behind others in a sequence
// starts from wherever they left the value.
template <typename T> class ValueTween : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_endParam(end),
          m_duration(std::max(duration, 0.0f)) {}

    double CycleDuration() const override { return m_duration; }
    void SetRelative(bool relative) override {
        if (!m_started) m_relative = relative;
    }

protected:
    void Render(double, double to, bool) override {
        if (!TargetAlive()) return;
        if (!m_started) {
            if (to < Delay()) return;
            m_start = m_getter();
            m_end = m_relative ? TweenValue<T>::Add(m_start, m_endParam) : m_endParam;
            m_started = true;
        }
        // The ends are set as given, not recomputed, so code may compare with them.
        const float eased = EvaluateEase(ease(), Progress(to));
        m_setter(eased == 1 ? m_end : eased == 0 ? m_start : TweenValue<T>::Lerp(m_start, m_end, eased));
    }

private:
    // Linear progress through the current cycle at timeline position `to`.
    float Progress(double to) const {
        const double since = to - Delay();
        if (m_duration <= 0) return 1;
        if (since <= 0) return 0;
        const int64_t cycle = CycleAt(since);
        return static_cast<float>(PositionInCycle(cycle, since) / m_duration);
    }

    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    T m_endParam;
    T m_start{}, m_end{};
    float m_duration;
    bool m_relative = false;
    bool m_started = false;
};

} // namespace eng
