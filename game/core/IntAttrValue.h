#pragma once
#include <string>

#include "game/core/AttrValueBase.h"

// An integer setting kept in the stored settings under Name(). Nothing is read until
// Init(); before that Value() is 0.
class IntAttrValue : public AttrValueBase<int> {
public:
    IntAttrValue(std::string name, int defaultValue);

    int Default() const { return m_default; }
    int Value() const { return m_value; }
    // Writes the store and notifies even when v equals the current value: callers rely on
    // a set always reaching the listeners.
    void SetValue(int v);

    // Loads from the store (Default() when the key is missing) and writes the result back,
    // so the key exists from then on. Safe to call again to reload.
    void Init();
    void Refresh();

private:
    int m_default;
    int m_value = 0;
};
