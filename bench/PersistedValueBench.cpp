#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "game/core/IntAttrValue.h"
#include "game/core/IntListAttrValue.h"

namespace {

namespace fs = std::filesystem;

// A settings file in a fresh temporary directory, current for the benchmark's lifetime.
class TempSqliteSettings {
public:
    TempSqliteSettings() {
        std::string pattern = (fs::temp_directory_path() / "bt-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        m_dir = pattern;
        auto store = eng::SqliteSettingsStore::Open((m_dir / "settings.db").string());
        m_ok = store != nullptr;
        eng::SettingsStore::SetCurrent(std::move(store));
    }
    ~TempSqliteSettings() {
        eng::SettingsStore::SetCurrent(nullptr);
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }
    TempSqliteSettings(const TempSqliteSettings&) = delete;
    TempSqliteSettings& operator=(const TempSqliteSettings&) = delete;

    bool Ok() const { return m_ok; }

private:
    fs::path m_dir;
    bool m_ok = false;
};

std::string HundredElements() {
    std::string text;
    for (int i = 0; i < 100; ++i) text += (i ? "|" : "") + std::to_string(i + 1);
    return text;
}

// Per-operation time when each iteration does opsPerIteration operations.
void ReportPerOp(benchmark::State& state, double opsPerIteration) {
    state.counters["op_time"] = benchmark::Counter(
        opsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// From the setter to the committed row in the settings file.
void BM_IntWriteSqlite(benchmark::State& state) {
    TempSqliteSettings settings;
    if (!settings.Ok()) {
        state.SkipWithError("cannot open a settings file");
        return;
    }
    IntAttrValue coins("Coins", 0);
    coins.Init();
    int v = 0;
    for (auto _ : state) coins.SetValue(++v);
    ReportPerOp(state, 1);
}
// Wall time: the cost is mostly file I/O, which CPU time does not see.
BENCHMARK(BM_IntWriteSqlite)->UseRealTime();

// Each iteration is an Add and the Remove that takes the element out again, so the list
// stays at 100 elements without pausing the clock; both rewrite the whole stored string,
// so op_time is the cost of one such change.
template <typename MakeStore>
void ListAddOn100(benchmark::State& state, MakeStore makeStore) {
    auto store = makeStore();
    if (!store) {
        state.SkipWithError("cannot open a settings file");
        return;
    }
    IntListAttrValue list("LevelPlayedList", HundredElements());
    list.Init();
    for (auto _ : state) {
        list.Add(1000);
        list.Remove(1000);
    }
    if (list.Value().size() != 100) state.SkipWithError("list did not stay at 100 elements");
    ReportPerOp(state, 2);
}

void BM_ListAdd100Sqlite(benchmark::State& state) {
    ListAddOn100(state, [] {
        auto settings = std::make_unique<TempSqliteSettings>();
        return settings->Ok() ? std::move(settings) : nullptr;
    });
}
BENCHMARK(BM_ListAdd100Sqlite)->UseRealTime();

// The same with the store in memory: what formatting and notifying cost without SQLite.
void BM_ListAdd100Memory(benchmark::State& state) {
    struct MemorySettings {
        MemorySettings() { eng::SettingsStore::SetCurrent(std::make_unique<eng::MemorySettingsStore>()); }
        ~MemorySettings() { eng::SettingsStore::SetCurrent(nullptr); }
    };
    ListAddOn100(state, [] { return std::make_unique<MemorySettings>(); });
}
BENCHMARK(BM_ListAdd100Memory);

} // namespace
