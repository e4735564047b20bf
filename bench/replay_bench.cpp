// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// How fast a recorded busy minute of play replays with --replay --fast without a display: the
// game's own program (start-up, a minute of frames with every check value compared, shutdown)
// started in a child process per run. The figure that matters is the counter "x_real_time"
// (recorded game time over wall time); "x_cpu_time" is game time over the processor time the
// replays used, which a busy machine does not drag down.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/host/replay/recording_file.h"

namespace {

const std::string kGame = std::string(BRAKMOOR_RUN_DIR) + "/brakmoor";
const std::string kRecording = std::string(BRAKMOOR_SOURCE_DIR) + "/tests/replays/play_minute.rec";

// Milliseconds from the first to the last clock reading of the recording.
double RecordedGameSeconds(const replay::Recording& recording) {
    bool first = true;
    std::uint32_t start = 0;
    std::uint32_t last = 0;
    for (const replay::Record& record : replay::DecodeRecords(recording)) {
        if (record.tag != replay::Tag::Clock) continue;
        if (first) start = static_cast<std::uint32_t>(record.value);
        first = false;
        last = static_cast<std::uint32_t>(record.value);
    }
    return (last - start) / 1000.0;
}

// User and system time of every child process waited for so far.
double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_ReplayBusyMinuteHeadless(benchmark::State& state) {
    const replay::ReadResult read = replay::ReadRecordingFile(kRecording.c_str());
    if (!read.recording) {
        state.SkipWithError(read.error.c_str());
        return;
    }
    const double gameSeconds = RecordedGameSeconds(*read.recording);
    // A scratch folder that sees the game's data, for the screenshot the recording takes.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                          ("brakmoor_replay_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    for (const char* data : {"grp", "sfx", "cd"}) {
        std::filesystem::create_directory_symlink(std::filesystem::path(BRAKMOOR_RUN_DIR) / data,
                                                  scratch / data);
    }
    const double cpuBefore = ChildrenCpuSeconds();
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            // The game itself, started afresh: a child that only forked would carry whatever
            // the benchmarks run before it left in this process (the frame counter's clock,
            // SDL's state) and replay another game.
            std::filesystem::current_path(scratch);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            execl(kGame.c_str(), kGame.c_str(), "--replay", kRecording.c_str(), "--fast", nullptr);
            std::_Exit(127);
        }
        int status = -1;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the replay did not match its recording");
            break;
        }
    }
    const double cpuSeconds = ChildrenCpuSeconds() - cpuBefore;
    std::filesystem::remove_all(scratch);
    if (cpuSeconds > 0) {
        state.counters["x_cpu_time"] =
            gameSeconds * static_cast<double>(state.iterations()) / cpuSeconds;
    }
    state.counters["game_seconds"] = gameSeconds;
    double load[1] = {0};
    state.counters["load_avg"] = getloadavg(load, 1) == 1 ? load[0] : -1;
    state.counters["x_real_time"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReplayBusyMinuteHeadless)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
