#pragma once
#include <string>

#include "game/core/AttrValueBase.h"

// A text setting kept in the stored settings under Name(). Nothing is read until Init();
// before that Value() is empty.
class StringAttrValue : public AttrValueBase<const std::string&> {
public:
    StringAttrValue(std::string name, std::string defaultValue);

    const std::string& Default() const { return m_default; }
    const std::string& Value() const { return m_value; }
    // Writes the store and notifies even when v equals the current value.
    void SetValue(std::string v);

    // Loads from the store (Default() when the key is missing) and writes the result back.
    void Init();
    void Refresh();

private:
    std::string m_default;
    std::string m_value;
};
