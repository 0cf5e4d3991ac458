#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSequence.h"

namespace eng {
namespace {

// Float noise on a cycle boundary must not push a finished cycle into the next one.
constexpr double kBoundarySlack = 1e-9;
// Durations are floats summed in double; a tween this close to its end is at its end, so
// five cycles of 0.1f end after 0.5 s of frames and not a frame later.
constexpr double kEndSlack = 1e-6;
// A sequence whose callbacks keep appending to it is completed at most this many times over.
constexpr int kMaxCompletePasses = 16;

struct RenderingScope {
    bool& flag;
    explicit RenderingScope(bool& f) : flag(f) { flag = true; }
    ~RenderingScope() { flag = false; }
};

} // namespace

Tween::~Tween() = default;

void Tween::SetDelay(float seconds) { m_delay = std::max(seconds, 0.0f); }

void Tween::SetLoops(int n, LoopType type) {
    m_loops = n < 0 ? Forever : std::max(n, 1);
    m_loopType = type;
}

void Tween::SetTarget(Object* target) {
    m_target = Ref<Object>(target);
    m_hasTarget = target != nullptr;
}

void Tween::SetLink(Object* link) {
    m_link = Ref<Object>(link);
    m_hasLink = link != nullptr;
}

bool Tween::HasTarget(const Object* target) const {
    return m_hasTarget && target && m_target.Slot() == target->Slot();
}

double Tween::FiniteLength() const {
    const double d = CycleDuration();
    return m_delay + d * (d > 0 && m_loops > 0 ? m_loops : 1);
}

int64_t Tween::LastCycle() const {
    if (CycleDuration() <= 0) return 0;
    return m_loops < 0 ? std::numeric_limits<int64_t>::max() / 4 : m_loops - 1;
}

int64_t Tween::CycleAt(double sinceDelay) const {
    const double d = CycleDuration();
    if (sinceDelay <= 0 || d <= 0) return 0;
    const double k = std::ceil(sinceDelay / d - kBoundarySlack) - 1;
    return std::clamp<int64_t>(static_cast<int64_t>(std::max(k, 0.0)), 0, LastCycle());
}

double Tween::PositionInCycle(int64_t cycle, double sinceDelay) const {
    const double d = CycleDuration();
    const double local = std::clamp(sinceDelay - static_cast<double>(cycle) * d, 0.0, std::max(d, 0.0));
    return CycleForward(cycle) ? local : d - local;
}

const Tween* Tween::Root() const {
    const Tween* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

bool Tween::IsActive() const {
    const Tween* root = Root();
    return m_alive && root->m_alive && root->LinksAlive();
}

bool Tween::IsPlaying() const { return IsActive() && !Root()->m_paused; }

void Tween::Pause() {
    if (!m_parent) m_paused = true;
}

void Tween::Play() {
    if (!m_parent) m_paused = false;
}

void Tween::Kill(bool complete) {
    if (m_parent || !m_alive) return;
    if (complete) Complete();
    else MarkDead();
}

void Tween::Complete() {
    if (m_parent || !IsActive()) return;
    if (m_rendering) {
        // Asked from one of its own callbacks: finish once the current step is done.
        m_completeRequested = true;
        return;
    }
    double from = m_rendered ? m_position : -1;
    double end = CompletionPoint();
    // A sequence callback may append to its own sequence on the way; those parts complete too.
    for (int pass = 0; pass < kMaxCompletePasses; ++pass) {
        RenderSafely(from, end);
        m_rendered = true;
        m_position = end;
        if (!m_alive) return;
        const double grown = CompletionPoint();
        if (grown <= end) break;
        from = end;
        end = grown;
    }
    Finish();
}

double Tween::CompletionPoint() const {
    if (!Endless()) return FiniteLength();
    const double since = m_rendered ? m_position - m_delay : 0;
    return m_delay + static_cast<double>(CycleAt(since) + 1) * CycleDuration();
}

void Tween::Advance(double dt) {
    if (dt <= 0) return;
    const double from = m_rendered ? m_position : -1;
    m_position += dt;
    const bool endless = Endless();
    const double length = FiniteLength();
    if (!endless && m_position >= length - kEndSlack) m_position = std::max(m_position, length);
    RenderSafely(from, endless ? m_position : std::min(m_position, length));
    m_rendered = true;
    if (!m_alive) return;
    if (m_completeRequested) {
        m_completeRequested = false;
        Complete();
        return;
    }
    if (m_position >= m_delay) FireUpdate();
    // Read again: a callback may have appended to this sequence.
    if (m_alive && !endless && m_position >= FiniteLength()) Finish();
}

void Tween::RenderSafely(double from, double to) {
    RenderingScope scope(m_rendering);
    try {
        Render(from, to, true);
    } catch (const std::exception& e) {
        const Object* target = m_target.Get();
        Log::Error("Tween", target ? " on '" + target->name() + "'" : std::string(), " stopped: ", e.what());
        MarkDead();
    }
}

void Tween::Finish() {
    // Dead before the callback runs, so code in it (or a routine awaiting it) sees it ended.
    MarkDead();
    FireComplete();
}

void Tween::FireUpdate() {
    if (!m_onUpdate) return;
    auto fn = m_onUpdate;
    Guard(fn);
}

void Tween::FireComplete() {
    if (!m_onComplete) return;
    // Copied: the callback may replace itself or end the last owner of this tween.
    auto fn = m_onComplete;
    Guard(fn);
}

void Tween::Guard(const std::function<void()>& fn) const { Engine::Guard("tween callback", m_target.Get(), fn); }

} // namespace eng
