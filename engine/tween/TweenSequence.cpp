/*
 * Keeps a list of timed items and moves a playhead across them, for a sequence that is itself a
 * tween. The adding calls fix each item's start time, with tweens passing through Adopt first.
 * Render splits a timeline step into cycles and hands each piece to RenderCycle, which drives the
 * items. The cycle position and each item's last position carry over between steps, and -1 in
 * either means not reached in this cycle. User callbacks may end the sequence midway, so m_alive
 * is checked again after them.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {
namespace {

// A long stall over a short looping sequence replays at most this many cycles.
constexpr int64_t kMaxCyclesPerStep = 64;

} // namespace

TweenSequence::~TweenSequence() {
    // m_parent is a raw pointer, and a shared_ptr held elsewhere can keep a tween alive longer
    // than its sequence.
    for (auto& item : m_items)
        if (item.tween) item.tween->m_parent = nullptr;
}

bool TweenSequence::Adopt(const std::shared_ptr<Tween>& tween, const char* operation) {
    const char* problem = nullptr;
    if (!tween) problem = "no tween";
    else if (!tween->m_alive) problem = "the tween has ended";
    else if (tween->m_parent) problem = "the tween is already in a sequence";
    // Walks from this sequence up through its parents, so adding an outer sequence to one nested
    // inside it is refused as well as adding a sequence to itself.
    for (const Tween* t = this; !problem && t; t = t->m_parent)
        if (t == tween.get()) problem = "a sequence cannot contain itself";
    if (problem) {
        Log::Error("Sequence ", operation, ": ", problem);
        return false;
    }
    if (tween->Endless()) Log::Warning("Sequence ", operation, ": an endless tween plays one cycle in a sequence");
    // From here on the manager's tick skips the tween and drops it from its list; the item's
    // shared_ptr keeps it alive.
    tween->m_parent = this;
    return true;
}

void TweenSequence::Add(Item item) {
    // Callbacks and intervals move this too: after a 1 s tween and AppendInterval(0.5), Join
    // starts its tween at 1, together with the interval.
    m_lastStart = item.start;
    m_items.push_back(std::move(item));
}

void TweenSequence::Append(std::shared_ptr<Tween> tween) {
    if (!Adopt(tween, "Append")) return;
    // The current end is the latest end of any item, not that of the last one added: after
    // Insert(5, a 1 s tween), Append starts at 6.
    Add({CycleDuration(), std::move(tween), {}, 0, -1});
}

void TweenSequence::Join(std::shared_ptr<Tween> tween) {
    if (!Adopt(tween, "Join")) return;
    Add({m_lastStart, std::move(tween), {}, 0, -1});
}

void TweenSequence::Insert(float time, std::shared_ptr<Tween> tween) {
    if (!Adopt(tween, "Insert")) return;
    Add({std::max(time, 0.0f), std::move(tween), {}, 0, -1});
}

void TweenSequence::AppendCallback(std::function<void()> fn) {
    if (!fn) return;
    Add({CycleDuration(), nullptr, std::move(fn), 0, -1});
}

void TweenSequence::InsertCallback(float time, std::function<void()> fn) {
    if (!fn) return;
    Add({std::max(time, 0.0f), nullptr, std::move(fn), 0, -1});
}

// An item with neither tween nor callback does nothing when played; its length only pushes the end
// of the cycle back.
void TweenSequence::AppendInterval(float seconds) { Add({CycleDuration(), nullptr, {}, std::max(seconds, 0.0f), -1}); }

double TweenSequence::ItemEnd(const Item& item) const {
    return item.start + (item.tween ? item.tween->FiniteLength() : item.interval);
}

double TweenSequence::CycleDuration() const {
    double end = 0;
    for (auto& item : m_items) end = std::max(end, ItemEnd(item));
    return end;
}

void TweenSequence::MarkDead() {
    m_alive = false;
    for (auto& item : m_items)
        if (item.tween) item.tween->MarkDead();
}

void TweenSequence::Render(double from, double to, bool fire) {
    const double d = CycleDuration();
    const double since = to - Delay();
    const double sinceFrom = from < 0 ? -1 : from - Delay();
    if (since < 0) {
        // A step back into the delay returns the items already reached to their start.
        if (sinceFrom >= 0) RenderCycle(m_cyclePosition, 0, false);
        return;
    }
    const int64_t last = CycleAt(since);
    if (sinceFrom >= 0 && since < sinceFrom) {
        // Only a yoyo parent runs a sequence backwards; no callbacks fire on the way back.
        RenderCycle(m_cyclePosition, PositionInCycle(last, since), false);
        return;
    }
    const int64_t first = sinceFrom < 0 ? 0 : CycleAt(sinceFrom);
    // A negative position lets items that start at 0 count as newly passed.
    double position = sinceFrom < 0 ? -1 : m_cyclePosition;
    for (int64_t cycle = first; cycle <= last; ++cycle) {
        if (cycle > first) {
            // After a long stall the middle cycles are skipped: with first 0 and last 100, the
            // loop goes from cycle 0 straight to 36.
            cycle = std::max(cycle, last - kMaxCyclesPerStep);
            if (!CycleForward(cycle)) {
                position = d;
            } else {
                // Yoyo needs no rewind here, since the backward cycle before has already brought
                // the items to their start.
                if (loopType() == LoopType::Restart) Rewind();
                position = -1;
            }
        }
        const double end = cycle == last ? PositionInCycle(cycle, since) : (CycleForward(cycle) ? d : 0);
        RenderCycle(position, end, fire);
        if (!m_alive) return;
        position = end;
    }
}

void TweenSequence::Rewind() {
    // Items go back to their start values before their positions are cleared; cleared items would
    // be skipped by the backward pass.
    RenderCycle(m_cyclePosition, 0, false);
    for (auto& item : m_items) item.last = -1;
    m_cyclePosition = -1;
}

void TweenSequence::RenderCycle(double from, double to, bool fire) {
    if (from >= 0 && to < from) {
        // Backwards: undo in reverse order, so the earliest item's start wins.
        for (size_t i = m_items.size(); i-- > 0;) {
            if (!m_items[i].tween || m_items[i].last < 0) continue;
            const double local = std::clamp(to - m_items[i].start, 0.0, m_items[i].tween->FiniteLength());
            if (local == m_items[i].last) continue;
            const double previous = m_items[i].last;
            m_items[i].last = local;
            auto tween = m_items[i].tween;
            tween->Render(previous, local, false);
            if (!m_alive) return;
        }
        m_cyclePosition = to;
        return;
    }

    // Every start and end passed this step, so each item acts at its own moment.
    std::vector<double> moments;
    // Stepping from 0.5 to 1.5 over tweens at 0-1 and 1-2 gives the moments 1 and 1.5: at 1 the
    // first finishes and the second starts from what it left.
    for (auto& item : m_items) {
        for (double t : {item.start, ItemEnd(item)})
            if (t > from && t < to) moments.push_back(t);
    }
    moments.push_back(to);
    std::sort(moments.begin(), moments.end());
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());

    double previousMoment = from;
    for (double moment : moments) {
        // By index: a callback may add items to this sequence.
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i].callback) {
                if (fire && m_items[i].start > previousMoment && m_items[i].start <= moment) {
                    // Copied, because a callback that adds items can reallocate m_items while it
                    // runs.
                    auto fn = m_items[i].callback;
                    Guard(fn);
                    if (!m_alive) return;
                }
                continue;
            }
            if (!m_items[i].tween) continue;
            const double length = m_items[i].tween->FiniteLength();
            const double local = std::min(moment - m_items[i].start, length);
            const double previous = m_items[i].last;
            // Below 0 the item has not started; an unchanged position means it has nothing new to
            // show, as for a finished tween.
            if (local < 0 || local == previous) continue;
            m_items[i].last = local;
            auto tween = m_items[i].tween;
            tween->Render(previous, local, fire);
            if (!m_alive) return;
            if (!fire || !tween->TargetAlive()) continue;
            if (local >= tween->Delay()) tween->FireUpdate();
            // With previous at -1, even a tween of zero length completes, and does so once per
            // pass.
            if (local >= length && previous < length) tween->FireComplete();
            if (!m_alive) return;
        }
        m_cyclePosition = moment;
        previousMoment = moment;
    }
}

} // namespace eng
