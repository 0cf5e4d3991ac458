#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <type_traits>
#include <vector>

// Random picks for game code. It draws from a generator of its own, apart from the engine's, so the
// game's picks do not shift the sequence the engine hands out elsewhere. The generator is made on
// first use and seeded from the millisecond part of the wall clock; Seed() replaces that seed, for
// tests and for the app's --seed option.
//
// Picking from an empty list is a caller error: it logs an error and returns a default-constructed
// value instead of crashing the game.
class RandomTools {
public:
    template <typename T> static T PickRandomOne(const std::vector<T>& list) { return PickFrom(list); }
    template <typename T, std::size_t N> static T PickRandomOne(const std::array<T, N>& array) { return PickFrom(array); }
    template <typename T, std::size_t E> static std::remove_cv_t<T> PickRandomOne(std::span<T, E> array) { return PickFrom(array); }

    // Picks index i with chance weights[i] / sum of weights. Zero or negative weights fall back to
    // the first element; a weights list longer than the list falls back to the last element.
    template <typename T> static T PickRandomOne(const std::vector<T>& list, const std::vector<int>& weights) {
        if (list.empty()) {
            ReportEmptyPick();
            return T{};
        }
        std::size_t i = PickWeightedIndex(weights);
        return list[i < list.size() ? i : list.size() - 1];
    }

    // Up to num_values elements from distinct positions, in random order; asking for as many as the
    // array holds, or more, returns all of them shuffled.
    template <typename T> static std::vector<T> PickRandom(const std::vector<T>& array, int num_values) { return PickManyFrom(array, num_values); }
    template <typename T, std::size_t N> static std::vector<T> PickRandom(const std::array<T, N>& array, int num_values) { return PickManyFrom(array, num_values); }
    template <typename T, std::size_t E> static std::vector<std::remove_cv_t<T>> PickRandom(std::span<T, E> array, int num_values) { return PickManyFrom(array, num_values); }

    // 0 to count - 1, each equally likely. A count below 1 logs an error and gives 0.
    static int PickRandomIndex(int count);

    // Restarts the generator from a fixed seed so that the picks that follow repeat run after run.
    static void Seed(unsigned seed);

private:
    template <typename C> static auto PickFrom(const C& list) -> std::remove_cv_t<typename C::value_type> {
        if (list.size() == 0) {
            ReportEmptyPick();
            return {};
        }
        return list[PickIndexBelow(list.size())];
    }

    template <typename C> static auto PickManyFrom(const C& array, int num_values) -> std::vector<std::remove_cv_t<typename C::value_type>> {
        std::vector<std::remove_cv_t<typename C::value_type>> result;
        for (std::size_t position : PickDistinctPositions(array.size(), num_values)) result.push_back(array[position]);
        return result;
    }

    static std::size_t PickIndexBelow(std::size_t count);
    static std::size_t PickWeightedIndex(const std::vector<int>& weights);
    static std::vector<std::size_t> PickDistinctPositions(std::size_t length, int num_values);
    static void ReportEmptyPick();
};
