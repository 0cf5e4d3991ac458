/*
 * Converts a list of integers to and from one stored string and keeps the two in step. Changing
 * operations edit the list in memory and end in Save, which formats the whole list, writes it and
 * then notifies. The m_hasList flag guards this path: Init and SetValue raise it, and until then
 * CheckLoaded turns the operations away.
 */
#include "game/core/IntListAttrValue.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace {

constexpr char kSeparator = '|';

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// An optional sign followed by decimal digits only; anything else, or a value outside
// 32 bits, reads as 0.
std::int32_t ParseElement(std::string_view piece) {
    bool negative = false;
    if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
        negative = piece.front() == '-';
        piece.remove_prefix(1);
    }
    // A lone sign still counts as an element, and its value is 0.
    if (piece.empty()) return 0;
    // Accumulated as a negative number so that the most negative 32-bit value fits.
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (char c : piece) {
        // Each digit is subtracted, so "-2147483648" is reached exactly, while "2147483648" fails
        // the kMax test below and gives 0. Testing kMin after every digit also keeps a very long
        // number from overflowing the 64-bit total.
        if (c < '0' || c > '9') return 0;
        value = value * 10 - (c - '0');
        if (value < kMin) return 0;
    }
    if (!negative) {
        value = -value;
        if (value > kMax) return 0;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

// For " 3 ||x|7" the pieces are 3, blank, x and 7, and the result is 3, 0, 7: the blank piece is
// dropped but the unreadable one keeps its place.
IntListAttrValue::List IntListAttrValue::Parse(std::string_view text) {
    List out;
    for (;;) {
        const std::size_t bar = text.find(kSeparator);
        // With no bar left, bar is npos and substr takes the whole remainder, so the last piece
        // needs no case of its own.
        const std::string_view piece = Trim(text.substr(0, bar));
        if (!piece.empty()) out.push_back(ParseElement(piece));
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    return out;
}

std::string IntListAttrValue::Format(const List& list) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += kSeparator;
        text += std::to_string(list[i]);
    }
    return text;
}

IntListAttrValue::IntListAttrValue(std::string name, std::string defaultValue)
    : AttrValueBase(std::move(name)), m_default(std::move(defaultValue)) {}

// Raises the flag without writing, so a Save after this replaces the stored list even if Init
// never ran.
void IntListAttrValue::SetValue(List list) {
    m_list = std::move(list);
    m_hasList = true;
    Notify(m_list);
}

void IntListAttrValue::Init() {
    const std::string text = eng::SettingsStore::Current().GetString(Name(), m_default);
    m_list = Parse(text);
    // Must come before Save, which refuses to write while the flag is down.
    m_hasList = true;
    Save();
}

void IntListAttrValue::Refresh() {
    if (CheckLoaded("Refresh")) Notify(m_list);
}

void IntListAttrValue::Add(std::int32_t v) {
    if (!CheckLoaded("Add")) return;
    m_list.push_back(v);
    Save();
}

void IntListAttrValue::AddUnique(std::int32_t v) {
    if (!CheckLoaded("AddUnique")) return;
    // Leaving here also means listeners are not notified of a duplicate.
    if (std::find(m_list.begin(), m_list.end(), v) != m_list.end()) return;
    m_list.push_back(v);
    Save();
}

void IntListAttrValue::Clear() {
    if (!CheckLoaded("Clear")) return;
    m_list.clear();
    Save();
}

void IntListAttrValue::Remove(std::int32_t v) {
    if (!CheckLoaded("Remove")) return;
    auto it = std::find(m_list.begin(), m_list.end(), v);
    if (it != m_list.end()) m_list.erase(it);
    Save();
}

// The set only answers whether a value was met before; the order comes from walking the list, so
// 3, 1, 3, 2, 1 becomes 3, 1, 2.
void IntListAttrValue::RemoveDuplicate() {
    if (!CheckLoaded("RemoveDuplicate")) return;
    std::unordered_set<std::int32_t> seen;
    List kept;
    kept.reserve(m_list.size());
    for (std::int32_t v : m_list)
        if (seen.insert(v).second) kept.push_back(v);
    m_list = std::move(kept);
    Save();
}

void IntListAttrValue::Save() {
    if (!CheckLoaded("Save")) return;
    eng::SettingsStore::Current().SetString(Name(), Format(m_list));
    Notify(m_list);
}

bool IntListAttrValue::CheckLoaded(const char* operation) const {
    if (!m_hasList) eng::Log::Error("IntListAttrValue ", Name(), ": ", operation, " before Init is ignored");
    return m_hasList;
}
