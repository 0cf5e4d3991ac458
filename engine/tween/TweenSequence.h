#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

// A timeline of tweens, callbacks and intervals, run as one tween. Items sit at fixed
// start times: Append puts one at the current end, Join at the start of the item added
// last, Insert at a given time. The sequence owns its tweens and drives them; tweens it
// holds are not advanced, killed or completed on their own.
//
// Within a frame the sequence steps through every start and end it passes, in time
// order; at each such moment items act in the order they were added, so a callback
// added between two tweens sees the first one finished and runs before the second one
// reads its start value. Callbacks fire when the timeline passes them going forward:
// once per cycle with Restart loops, on the forward cycles only with Yoyo loops, and on
// Complete for every one not reached yet. A member whose target is destroyed is skipped;
// the sequence goes on with the rest and dies only with its own target or link.
class TweenSequence : public Tween {
public:
    ~TweenSequence() override;

    void Append(std::shared_ptr<Tween> tween);
    void Join(std::shared_ptr<Tween> tween);
    void Insert(float time, std::shared_ptr<Tween> tween);
    void AppendCallback(std::function<void()> fn);
    void InsertCallback(float time, std::function<void()> fn);
    void AppendInterval(float seconds);

    double CycleDuration() const override;

protected:
    void Render(double from, double to, bool fire) override;
    void MarkDead() override;

private:
    struct Item {
        double start = 0;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        double interval = 0;
        double last = -1;  // the tween's position at the last render; negative: not reached
    };

    bool Adopt(const std::shared_ptr<Tween>& tween, const char* operation);
    void Add(Item item);
    // Moves the playhead inside one cycle; `from` negative starts the cycle afresh.
    void RenderCycle(double from, double to, bool fire);
    void Rewind();
    double ItemEnd(const Item& item) const;

    std::vector<Item> m_items;
    double m_lastStart = 0;
    double m_cyclePosition = -1;
};

} // namespace eng
