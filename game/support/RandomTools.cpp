/*
 * Turns random draws into indices for the templates in the header, using one Mersenne Twister
 * shared by the whole program. Each draw goes through Between, which gets the generator from Rand,
 * so a seeded sequence repeats only when the same picks are made in the same order. The index
 * helpers below PickRandomIndex expect their callers to have ruled out an empty range.
 */
#include "game/support/RandomTools.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <utility>

#include "engine/core/Log.h"

namespace {

// Made lazily so that a Seed() before the first pick wins over the clock seed.
std::optional<std::mt19937>& Generator() {
    static std::optional<std::mt19937> generator;
    return generator;
}

std::mt19937& Rand() {
    auto& generator = Generator();
    if (!generator) {
        auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        // Leaves a seed from 0 to 999.
        auto millisecond = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
        generator.emplace(static_cast<std::mt19937::result_type>(millisecond));
    }
    return *generator;
}

// Both ends can be drawn. The distribution requires minInclusive <= maxInclusive, so callers must
// exclude empty ranges first.
std::int64_t Between(std::int64_t minInclusive, std::int64_t maxInclusive) {
    return std::uniform_int_distribution<std::int64_t>(minInclusive, maxInclusive)(Rand());
}

} // namespace

int RandomTools::PickRandomIndex(int count) {
    if (count < 1) {
        eng::Log::Error("RandomTools.PickRandomIndex: count must be at least 1, got ", count);
        return 0;
    }
    return static_cast<int>(PickIndexBelow(static_cast<std::size_t>(count)));
}

void RandomTools::Seed(unsigned seed) { Generator().emplace(seed); }

// Needs count >= 1, since 0 would ask for the range 0 to -1.
std::size_t RandomTools::PickIndexBelow(std::size_t count) {
    return static_cast<std::size_t>(Between(0, static_cast<std::int64_t>(count) - 1));
}

std::size_t RandomTools::PickWeightedIndex(const std::vector<int>& weights) {
    // Summed wide so that large weights cannot overflow. With no positive total there is nothing to
    // draw from; r = 1 lets the walk below fall through to the first element.
    std::int64_t total = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
    std::int64_t r = total >= 1 ? Between(1, total) : 1;
    // Each weight takes up its own stretch of 1..total, and r is reduced until it falls inside
    // one. With weights 2, 3, 5 and r = 6: 2 is too small, r becomes 4; 3 is too small, r becomes
    // 1; 5 covers it, giving index 2.
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] >= r) return i;
        r -= weights[i];
    }
    return 0;
}

std::vector<std::size_t> RandomTools::PickDistinctPositions(std::size_t length, int num_values) {
    // The sign is tested before the cast, because a negative int would turn into a huge size_t and
    // select everything.
    std::size_t m = num_values <= 0 ? 0 : std::min(static_cast<std::size_t>(num_values), length);
    std::vector<std::size_t> positions(length);
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    // A Fisher-Yates shuffle stopped after m steps. Step k swaps a random slot from k onwards into
    // place k, so settled slots are not drawn again. For length 5 and m = 2, j comes from 0..4 and
    // then 1..4. An empty list gives m = 0 and draws nothing.
    for (std::size_t k = 0; k < m; ++k) {
        auto j = static_cast<std::size_t>(Between(static_cast<std::int64_t>(k), static_cast<std::int64_t>(length) - 1));
        std::swap(positions[k], positions[j]);
    }
    positions.resize(m);
    return positions;
}

void RandomTools::ReportEmptyPick() { eng::Log::Error("RandomTools.PickRandomOne: cannot pick from an empty list"); }
