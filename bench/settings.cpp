// The save file: cost of single writes (each one upsert in its own transaction, as the
// game writes money or a bought flag) and of reads, which are served from memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/debug.h"
#include "engine/settings/save_file.h"
#include "engine/settings/settings.h"
#include "game/persistence/prefs.h"

using namespace engine;

namespace {

// A save in a fresh folder, removed afterwards, holding about as many keys as a player's.
class BenchSave {
public:
    BenchSave() {
        Debug::setPrinting(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "longhaul-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        Settings::use(openSaveStore(dir_));
        for (int i = 0; i < 100; ++i) Settings::SetInt("key" + std::to_string(i), i);
    }
    ~BenchSave() {
        Settings::use(std::make_unique<MemorySettingsStore>());
        std::filesystem::remove_all(dir_);
    }
    BenchSave(const BenchSave&) = delete;

private:
    Runtime rt_;
    std::string dir_;
};

double percentile(std::vector<double> sorted, double p) {
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1))];
}

void SingleWrites(benchmark::State& state) {
    BenchSave save;
    std::vector<std::string> keys;
    for (int i = 0; i < 50; ++i) keys.push_back("key" + std::to_string(i));
    std::vector<double> micros;
    for (auto _ : state) {
        micros.clear();
        auto total = std::chrono::duration<double>::zero();
        for (int i = 0; i < 10'000; ++i) {
            auto start = std::chrono::steady_clock::now();
            Settings::SetFloat(keys[static_cast<std::size_t>(i) % keys.size()], 3000.0f + static_cast<float>(i));
            auto took = std::chrono::steady_clock::now() - start;
            total += took;
            micros.push_back(std::chrono::duration<double, std::micro>(took).count());
        }
        state.SetIterationTime(total.count());
    }
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["max_us"] = percentile(micros, 1.0);
}
BENCHMARK(SingleWrites)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void CachedReads(benchmark::State& state) {
    BenchSave save;
    const std::string key = "key42";
    for (auto _ : state) benchmark::DoNotOptimize(Settings::GetInt(key));
}
BENCHMARK(CachedReads)->Iterations(1'000'000);

// As game code reads: the key is built from its literal on each access.
void CachedReadsThroughPrefs(benchmark::State& state) {
    BenchSave save;
    game::Prefs::Money = 4200;
    for (auto _ : state) benchmark::DoNotOptimize(static_cast<float>(game::Prefs::Money));
}
BENCHMARK(CachedReadsThroughPrefs)->Iterations(1'000'000);

// A per-truck value reads the current truck first, then its own key.
void CachedPerTruckReads(benchmark::State& state) {
    BenchSave save;
    game::Prefs::CurrentTruck = "Mercedes";
    game::Prefs::Fuel = 0.5f;
    for (auto _ : state) benchmark::DoNotOptimize(static_cast<float>(game::Prefs::Fuel));
}
BENCHMARK(CachedPerTruckReads)->Iterations(1'000'000);

}  // namespace
