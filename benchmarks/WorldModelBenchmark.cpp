// WorldModel::update per message over a real recording: median and 99th percentile of one
// update, and messages per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "Utilities/Config.h"
#include "World/WorldModel.h"

namespace {

std::vector<std::string> readLines(std::string const& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

void loadConfiguration() {
    Config config;
    for (char const* name : {"ServerInitialize", "WorldModelParameters"}) {
        config.add(name);
        config[name].setByFile(std::string(VELMOR_SOURCE_DIR) + "/Data/ConfigurationData/" + name + ".conf");
    }
}

// Google Benchmark may call this several times while it settles the iteration count. Each call
// rereads the file and starts a fresh WorldModel, and this setup stays outside the timed loop.
void updateFromRecording(benchmark::State& state, char const* recording) {
    loadConfiguration();
    std::vector<std::string> const lines =
        readLines(std::string(VELMOR_SOURCE_DIR) + "/tests/data/recordings/" + recording);
    // A file that opens but holds no lines ends here too; lines[next] below would otherwise index
    // an empty vector.
    if (lines.empty()) {
        state.SkipWithError("recording not found");
        return;
    }
    WorldModel wm;
    std::vector<double> micros;
    micros.reserve(1 << 20);
    std::size_t next = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        wm.update(lines[next]);
        auto const end = std::chrono::steady_clock::now();
        // The reserve gives room for at least 1,048,576 samples. Later updates still run and count
        // towards the rate but not the percentiles, so the vector never reallocates.
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        // After the last line the recording starts over on the same model, which is not reset in
        // between.
        next = next + 1 == lines.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    if (!micros.empty()) {
        std::sort(micros.begin(), micros.end());
        // With 1000 sorted samples the median is element 500 and p99 is element 989, from 0.99 *
        // 999 = 989.01 cut down.
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[static_cast<std::size_t>(0.99 * (micros.size() - 1))];
    }
}

void BM_UpdateStanding(benchmark::State& state) {
    updateFromRecording(state, "standing.log");
}

void BM_UpdateRightside(benchmark::State& state) {
    updateFromRecording(state, "rightside.log");
}

}  // namespace

BENCHMARK(BM_UpdateStanding)->MinTime(2.0);
BENCHMARK(BM_UpdateRightside)->MinTime(2.0);

BENCHMARK_MAIN();
