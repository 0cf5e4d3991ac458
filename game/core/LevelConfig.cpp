/*
 * Cuts a level name at its underscores and orders levels by the parts. For "12-Cat_Dog_a_b" they
 * are the number 12, "Cat", "Dog" and "a_b".
 */
#include "game/core/LevelConfig.h"

#include <cctype>
#include <cstdlib>

namespace {

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Running one step past the end closes the last piece, so even an empty name yields one part
    // and index 0 exists.
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == '_') {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

int Ordinal(const std::string& a, const std::string& b) {
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

int LevelData::FirstName1() const {
    std::string head = Split(LevelName)[0], digits;
    for (char c : head)
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') digits += c;
    // The conversion stops at a dot, so "1.5" counts as 1, and a head without digits gives 0.
    return std::atoi(digits.c_str());
}

std::string LevelData::FirstName2() const {
    std::string head = Split(LevelName)[0], rest;
    for (char c : head)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-') rest += c;
    return rest;
}

std::string LevelData::MiddleName() const {
    auto parts = Split(LevelName);
    return parts.size() > 1 ? parts[1] : std::string();
}

std::string LevelData::LastName() const {
    auto parts = Split(LevelName);
    std::string out;
    for (size_t i = 2; i < parts.size(); ++i) out += (i > 2 ? "_" : "") + parts[i];
    return out;
}

// The number is compared as a number, so 2 comes before 10; the texts settle ties from left to
// right.
int LevelData::CompareTo(const LevelData& o) const {
    int a = FirstName1(), b = o.FirstName1();
    if (a != b) return a < b ? -1 : 1;
    if (int c = Ordinal(FirstName2(), o.FirstName2())) return c;
    if (int c = Ordinal(MiddleName(), o.MiddleName())) return c;
    return Ordinal(LastName(), o.LastName());
}
