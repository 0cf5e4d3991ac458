#pragma once
#include <string>

#include "game/core/AttrValueBase.h"

// A switch kept in the stored settings as the integer 1 or 0 under Name(); any non-zero
// stored integer reads as true. Nothing is read until Init(); before that Value() is false.
class BoolAttrValue : public AttrValueBase<bool> {
public:
    BoolAttrValue(std::string name, bool defaultValue);

    bool Default() const { return m_default; }
    bool Value() const { return m_value; }
    // Writes the store and notifies even when v equals the current value.
    void SetValue(bool v);

    // Loads from the store (Default() when the key is missing) and writes the result back.
    void Init();
    void Refresh();

private:
    bool m_default;
    bool m_value = false;
};
