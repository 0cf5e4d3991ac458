/*
 * Translates between keys and their script names through one table indexed by the numeric value of
 * Key. The table is built on first use and then only read. KeyName indexes it directly, while
 * ParseKey handles aliases first and then searches it in order.
 */
#include "engine/input/Key.h"

#include <array>
#include <string>

namespace eng {
namespace {

struct NameTable {
    std::array<std::string, KeyCount> names;
    NameTable() {
        // The letter, digit and F-key runs rely on those enumerators being consecutive: Key::A is
        // 1, so slot 3 gets "c".
        for (int i = 0; i < 26; ++i) names[static_cast<int>(Key::A) + i] = std::string(1, static_cast<char>('a' + i));
        for (int i = 0; i < 10; ++i) names[static_cast<int>(Key::Digit0) + i] = std::string(1, static_cast<char>('0' + i));
        for (int i = 0; i < 12; ++i) names[static_cast<int>(Key::F1) + i] = "f" + std::to_string(i + 1);
        const std::pair<Key, const char*> named[] = {
            {Key::None, "none"},           {Key::Up, "up"},
            {Key::Down, "down"},           {Key::Left, "left"},
            {Key::Right, "right"},         {Key::Escape, "escape"},
            {Key::Return, "return"},       {Key::Backspace, "backspace"},
            {Key::Tab, "tab"},             {Key::Space, "space"},
            {Key::Delete, "delete"},       {Key::Home, "home"},
            {Key::End, "end"},             {Key::Equals, "equals"},
            {Key::Minus, "minus"},         {Key::KeypadPlus, "keypad-plus"},
            {Key::KeypadMinus, "keypad-minus"}, {Key::KeypadEnter, "keypad-enter"},
            {Key::LeftShift, "left-shift"}, {Key::RightShift, "right-shift"},
            {Key::LeftCtrl, "left-ctrl"},  {Key::RightCtrl, "right-ctrl"},
            {Key::LeftAlt, "left-alt"},    {Key::RightAlt, "right-alt"},
            {Key::VolumeUp, "volume-up"},  {Key::VolumeDown, "volume-down"},
            {Key::Mute, "mute"},
        };
        // A key added to the enum outside the three runs needs an entry in this list, or its slot
        // stays empty.
        for (auto& [key, name] : named) names[static_cast<int>(key)] = name;
    }
};

const NameTable& Table() {
    static const NameTable table;
    return table;
}

} // namespace

std::string_view KeyName(Key key) {
    int i = static_cast<int>(key);
    // Key::Count and values cast from out-of-range numbers give an empty view instead of reading
    // past the table.
    if (i < 0 || i >= KeyCount) return {};
    return Table().names[i];
}

std::optional<Key> ParseKey(std::string_view name) {
    // Aliases share a slot with the key they stand for, so the table cannot hold their names.
    if (name == "back") return Key::Back;
    if (name == "plus") return Key::Plus;
    if (name == "enter") return Key::Return;
    auto& names = Table().names;
    for (int i = 0; i < KeyCount; ++i)
        if (names[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

} // namespace eng
