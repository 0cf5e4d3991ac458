#pragma once
#include <string>
#include <vector>

// An entry of the older level list: a name "12a_forest_find_the_key" whose parts sort the
// list. The running game does not load it.
struct LevelData {
    std::string LevelName;

    // Digits and "." before the first "_", as a number: 12 for "12a_...".
    int FirstName1() const;
    // What is left before the first "_" without digits and "-": "a" for "12a_...".
    std::string FirstName2() const;
    std::string MiddleName() const;
    // Every piece after the second "_", joined again with "_".
    std::string LastName() const;

    int CompareTo(const LevelData& other) const;
    static int Compare(const LevelData& x, const LevelData& y) { return x.CompareTo(y); }
    bool operator<(const LevelData& o) const { return CompareTo(o) < 0; }
};

struct LevelConfig {
    std::vector<LevelData> Levels;
};
