#pragma once
#include <cstddef>
#include <iterator>
#include <vector>

namespace eng {

// For records kept for tests and QA checks (events sent, toasts shown) in a game that may
// run for days: once a list holds twice `keep` entries, the older half goes, so memory stays
// bounded and entries move only once per `keep` additions.
template <typename T> void KeepLatest(std::vector<T>& list, std::size_t keep) {
    if (keep > 0 && list.size() >= 2 * keep) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(keep));
}

} // namespace eng
