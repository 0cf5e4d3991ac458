#pragma once
#include <climits>
#include <string>

#include "game/core/AttrValueBase.h"

// An integer setting kept in the stored settings under Name(). Nothing is read until
// Init(); before that Value() is 0.
//
// A counter can be given its sane range: a stored value outside it (a file edited by hand,
// an old overflow) is brought into the range on load with one log line, and every change is
// brought into it too, so sums like coins plus a reward cannot overflow.
class IntAttrValue : public AttrValueBase<int> {
public:
    IntAttrValue(std::string name, int defaultValue, int min = INT_MIN, int max = INT_MAX);

    int Default() const { return m_default; }
    int Value() const { return m_value; }
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    // For a range known only later than the value is made (a price table of the scene).
    void SetRange(int min, int max);
    // Writes the store and notifies even when v equals the current value: callers rely on
    // a set always reaching the listeners.
    void SetValue(int v);

    // Loads from the store (Default() when the key is missing) and writes the result back,
    // so the key exists from then on. Safe to call again to reload.
    void Init();
    void Refresh();

private:
    int m_default;
    int m_min;
    int m_max;
    int m_value = 0;
};
