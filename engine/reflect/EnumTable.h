/*
 * Keeps one list of name and value pairs for each enum type E and searches it in order, by name or
 * by value, on behalf of the methods that turn text into an enum and back.
 */
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// Names of an enum's values, so scenes can write "Gaming" rather than 1. Registered once
// with EnumTable<E>::Set({{"Hall", GameState::Hall}, ...}).
template <typename E> class EnumTable {
public:
    static void Set(std::vector<std::pair<std::string, E>> entries) { Entries() = std::move(entries); }
    static std::optional<E> Parse(const std::string& name) {
        for (auto& [n, v] : Entries())
            if (n == name) return v;
        return std::nullopt;
    }
    // If two names share a value, the one listed first is returned. An unlisted value gives an
    // empty string, which the enum FieldTraits takes as unknown when reading and as the cue to
    // write the plain number.
    static std::string Name(E value) {
        for (auto& [n, v] : Entries())
            if (v == value) return n;
        return {};
    }
    static bool Empty() { return Entries().empty(); }
    static std::string Describe() {
        std::string s = "one of:";
        for (auto& [n, v] : Entries()) s += " " + n;
        return s;
    }

private:
    // A function-local static is built on first use, so Set may run during static initialisation.
    static std::vector<std::pair<std::string, E>>& Entries() {
        static std::vector<std::pair<std::string, E>> entries;
        return entries;
    }
};

} // namespace eng
