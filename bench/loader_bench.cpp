// The database loader against a bare read of the same file that only splits lines and fields.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "bank/loader.h"
#include "bank/question_bank.h"
#include "bench/bank_generator.h"

namespace {

const std::string& bank_file() {
    static const std::string name = [] {
        std::string path = "/tmp/skelvane-bench-bank.db";
        std::ofstream(path, std::ios::binary) << largest_bank();
        return path;
    }();
    return name;
}

long page_faults() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The loader over and over in one process: a fresh bank each time, the file opened, every line
// stored. The loading screen around it is measured from the outside by the start-up rows of
// terminal_bench.
void BM_LoadDatabase(benchmark::State& state) {
    int questions = 0;
    const long faults_before = page_faults();
    for (auto _ : state) {
        auto bank = std::make_unique<QuestionBank>();
        DatabaseFile opened = open_database(*bank, bank_file().c_str());
        DatabaseReader reader(opened.file.get(), opened.size);
        read_questions(*bank, reader, [](std::int16_t) {});
        questions = bank->question_total;
        benchmark::DoNotOptimize(bank->table.get());
    }
    state.counters["questions"] = questions;
    // Hundreds when the store is made of fresh ordinary pages, a few when huge pages back it;
    // none once the C library hands the same memory back in each round.
    state.counters["page_faults"] = benchmark::Counter(
        static_cast<double>(page_faults() - faults_before), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(largest_bank().size()));
}
BENCHMARK(BM_LoadDatabase)->Unit(benchmark::kMillisecond);

// Loads the bank once into a fresh bank and returns the time it took, in nanoseconds.
long load_once() {
    const auto start = std::chrono::steady_clock::now();
    auto bank = std::make_unique<QuestionBank>();
    DatabaseFile opened = open_database(*bank, bank_file().c_str());
    DatabaseReader reader(opened.file.get(), opened.size);
    read_questions(*bank, reader, [](std::int16_t) {});
    benchmark::DoNotOptimize(bank->table.get());
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                start)
        .count();
}

// The loader as start-up meets it: once, in a process that has not loaded a bank before, so
// that the fresh memory's page faults and the cold caches are counted, as they are in a run.
void BM_LoadDatabaseInAFreshProcess(benchmark::State& state) {
    bank_file();
    for (auto _ : state) {
        int pipe_ends[2];
        if (pipe(pipe_ends) != 0) return state.SkipWithError("pipe");
        const pid_t child = fork();
        if (child == 0) {
            const long ns = load_once();
            const ssize_t written = write(pipe_ends[1], &ns, sizeof ns);
            _exit(written == sizeof ns ? 0 : 1);
        }
        long ns = 0;
        const ssize_t got = read(pipe_ends[0], &ns, sizeof ns);
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        waitpid(child, nullptr, 0);
        if (got != sizeof ns) return state.SkipWithError("the child reported nothing");
        state.SetIterationTime(static_cast<double>(ns) / 1e9);
    }
}
BENCHMARK(BM_LoadDatabaseInAFreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor: read the file in chunks and find its lines and fields, storing nothing.
void BM_ReadAndSplit(benchmark::State& state) {
    std::size_t fields = 0;
    for (auto _ : state) {
        std::FILE* file = std::fopen(bank_file().c_str(), "rb");
        char chunk[1 << 16];
        std::size_t got = 0;
        fields = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            for (std::size_t i = 0; i < got; ++i)
                fields += chunk[i] == '|' || chunk[i] == '\n';
        }
        std::fclose(file);
        benchmark::DoNotOptimize(fields);
    }
    state.counters["fields"] = static_cast<double>(fields);
}
BENCHMARK(BM_ReadAndSplit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
