// The cost of one message over the real-server recordings of tests/data/recordings, side by side in one
// run (on a loaded machine the ratios within a run count, not the absolute times):
//   Parse/velmor, Parse/sfsexp  the S-expression tree of the wrapped message, built and destroyed, against
//                               sfsexp's parse of the same text (when the library is installed);
//   WorldModel                  parse and world model, no log;
//   Cycle/N                     the whole pass of the agent cycle for uniform number N with the debug log
//                               and the record written to files: log, parse, world model, plan, skill
//                               replay, effector text; planned messages only;
//   OfflineReplay               CPU time of the player process replaying a record of 30,000 messages.
// Counters are in microseconds per message: median and 99th percentile, split by messages with and
// without a See block. The benchmark works in a temporary copy of Data/ and removes it at the end.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#if defined(VELMOR_HAVE_SFSEXP)
#include <sexp.h>
#endif

#include "Agent/AgentModel.h"
#include "Agent/Main.h"
#include "Agent/Share.h"
#include "Commands/Command.h"
#include "Skills/ConfigReader.h"
#include "Utilities/Debugger.h"
#include "Utilities/SExpression.h"
#include "World/WorldModel.h"

namespace fs = std::filesystem;

namespace {

struct Message {
    std::string text;
    bool see;
};

std::vector<Message> messages;
fs::path work;

void readRecordings() {
    for (char const* name : {"standing.log", "fallen.log", "rightside.log"}) {
        std::ifstream in(fs::path(VELMOR_SOURCE_DIR) / "tests/data/recordings" / name);
        for (std::string line; std::getline(in, line);)
            messages.push_back({line, line.find("(See ") != std::string::npos});
    }
}

// Start-up as the player does it, in a temporary working folder that holds a copy of Data/: the
// configuration, and the debug log and the record as files under ./LogFiles.
void startUp() {
    std::string pattern = (fs::temp_directory_path() / "velmor-benchmark-XXXXXX").string();
    if (mkdtemp(&pattern[0]) == nullptr)
        std::abort();
    work = pattern;
    fs::copy(fs::path(VELMOR_SOURCE_DIR) / "Data", work / "Data", fs::copy_options::recursive);
    if (chdir(work.c_str()) != 0)
        std::abort();
    std::streambuf* const shown = std::cout.rdbuf(nullptr);  // the status lines of the loading
    ConfigInitializing();
    LoggersInitializing(1);
    ConfigReader::instance();
    std::cout.rdbuf(shown);
    std::cout.clear();
}

using Clock = std::chrono::steady_clock;

double micros(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// Per-message times, by messages with and without a See block.
class Samples {
public:
    void add(bool see, double us) { (see ? withSee : withoutSee).push_back(us); }

    void report(benchmark::State& state) {
        std::vector<double> all(withSee);
        all.insert(all.end(), withoutSee.begin(), withoutSee.end());
        put(state, "all", all);
        put(state, "see", withSee);
        put(state, "nosee", withoutSee);
        state.SetItemsProcessed(static_cast<int64_t>(all.size()));
    }

private:
    static void put(benchmark::State& state, std::string const& name, std::vector<double> v) {
        if (v.empty())
            return;
        std::sort(v.begin(), v.end());
        state.counters[name + "_med_us"] = v[v.size() / 2];
        state.counters[name + "_p99_us"] = v[static_cast<std::size_t>(0.99 * static_cast<double>(v.size() - 1))];
    }

    std::vector<double> withSee, withoutSee;
};

// Times f on one message an iteration, the recordings in turn; f answers false to stop the run.
template <class F>
void timeEachMessage(benchmark::State& state, F f) {
    Samples samples;
    std::size_t next = 0;
    for (auto _ : state) {
        Message const& m = messages[next];
        Clock::time_point const start = Clock::now();
        if (!f(m.text))
            break;
        samples.add(m.see, micros(start, Clock::now()));
        next = next + 1 == messages.size() ? 0 : next + 1;
    }
    samples.report(state);
}

void BM_ParseVelmor(benchmark::State& state) {
    timeEachMessage(state, [](std::string const& message) {
        std::string const text = "(" + message + ")";
        unsigned int pos = 0;
        SExpression const root(text, pos);
        benchmark::DoNotOptimize(&root);
        return true;
    });
}

#if defined(VELMOR_HAVE_SFSEXP)
void BM_ParseSfsexp(benchmark::State& state) {
    timeEachMessage(state, [&state](std::string const& message) {
        std::string text = "(" + message + ")";
        sexp_t* const root = parse_sexp(&text[0], text.size());
        if (root == nullptr) {
            state.SkipWithError("sfsexp did not parse a message");
            return false;
        }
        destroy_sexp(root);
        return true;
    });
}
#endif

// The named log streams set aside while it lives, so that the null stream takes their lines.
class LogsOff {
public:
    LogsOff() {
        std::map<std::string, LogStream*>& streams = Debugger::logStreams()->getStreams();
        for (char const* name : {"Main", "MainOff"}) {
            auto found = streams.find(name);
            if (found != streams.end()) {
                kept[name] = found->second;
                streams.erase(found);
            }
        }
    }
    ~LogsOff() {
        for (auto const& entry : kept)
            Debugger::logStreams()->getStreams()[entry.first] = entry.second;
    }

private:
    std::map<std::string, LogStream*> kept;
};

void BM_WorldModel(benchmark::State& state) {
    LogsOff off;
    WorldModel world;
    timeEachMessage(state, [&world](std::string const& message) {
        world.update(message);
        return true;
    });
}

// The agent cycle's set-up as the player makes it, then one pass per message; times of the planned ones.
void BM_Cycle(benchmark::State& state) {
    int const number = static_cast<int>(state.range(0));
    AgentModel agent;
    WorldModel world;
    Body restBody, selfBody;
    delete Share::lastCommand;
    Share::lastCommand = new Command(&restBody);
    Command start(&selfBody);
    world.setSelf()->setLastCommand(&start);
    // What the actions print on standard output goes through the stream, to nowhere.
    std::filebuf nowhere;
    nowhere.open("/dev/null", std::ios::out);
    std::streambuf* const shown = std::cout.rdbuf(&nowhere);
    Samples samples;
    std::size_t next = 0;
    for (auto _ : state) {
        Message const& m = messages[next];
        Clock::time_point const begin = Clock::now();
        agent.pass(m.text, &world, number, false);
        Clock::time_point const end = Clock::now();
        if (world.getPlayMode() != PM_BeforeKickOff)
            samples.add(m.see, micros(begin, end));
        next = next + 1 == messages.size() ? 0 : next + 1;
    }
    std::cout.rdbuf(shown);
    samples.report(state);
}

// The player process replaying a record of 30,000 messages, the recordings one after another; the time
// reported is the process's CPU time (user and system).
void BM_OfflineReplay(benchmark::State& state) {
    fs::path const folder = work / "replay";
    fs::create_directories(folder / "LogFiles");
    fs::copy(work / "Data", folder / "Data", fs::copy_options::recursive | fs::copy_options::skip_existing);
    {
        std::ofstream record(folder / "LogFiles/Velmor-1.log.offline", std::ios::binary);
        for (std::size_t i = 0; i < 30000; ++i)
            record << messages[i % messages.size()].text << '\n';
    }
    std::string const player = VELMOR_BINARY_DIR "/velmor";
    for (auto _ : state) {
        pid_t const pid = fork();
        if (pid == 0) {
            if (chdir(folder.c_str()) != 0 || std::freopen("/dev/null", "w", stdout) == nullptr)
                _exit(126);
            execl(player.c_str(), player.c_str(), "--offline", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the replay did not end in order");
            break;
        }
        double const cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
        state.SetIterationTime(cpu);
        state.counters["user_s"] = static_cast<double>(usage.ru_utime.tv_sec) + usage.ru_utime.tv_usec * 1e-6;
        state.counters["sys_s"] = static_cast<double>(usage.ru_stime.tv_sec) + usage.ru_stime.tv_usec * 1e-6;
    }
}

}  // namespace

int main(int argc, char** argv) {
    readRecordings();
    if (messages.empty()) {
        std::fprintf(stderr, "no recordings in %s/tests/data/recordings\n", VELMOR_SOURCE_DIR);
        return 1;
    }
    startUp();
    // Every message the same number of times.
    benchmark::IterationCount const rounds = static_cast<benchmark::IterationCount>(3 * messages.size());
    benchmark::RegisterBenchmark("Parse/velmor", BM_ParseVelmor)->Iterations(rounds)->Unit(benchmark::kMicrosecond);
#if defined(VELMOR_HAVE_SFSEXP)
    benchmark::RegisterBenchmark("Parse/sfsexp", BM_ParseSfsexp)->Iterations(rounds)->Unit(benchmark::kMicrosecond);
#endif
    benchmark::RegisterBenchmark("WorldModel", BM_WorldModel)->Iterations(rounds)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Cycle", BM_Cycle)
        ->DenseRange(1, 3)
        ->Iterations(rounds)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("OfflineReplay", BM_OfflineReplay)
        ->Iterations(2)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (chdir("/") == 0)
        fs::remove_all(work);
    return 0;
}
