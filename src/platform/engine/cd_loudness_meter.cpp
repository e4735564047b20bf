// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/engine/cd_loudness_meter.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>

namespace platform {

namespace {

// Size and last write time of a file; a stored gain counts only while both still match the file as
// it is now.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const FileStamp&) const = default;
};

// Nothing when either query fails, e.g. for a missing file, so such a file never matches a stored
// entry.
std::optional<FileStamp> StampOf(const std::string& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    stamp.time = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    return stamp;
}

struct Measured {
    FileStamp stamp;
    float gain;
};

// What every meter of the run found, by path. Never destroyed: a meter's thread may still
// look while the program ends.
std::mutex& TableMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

// Keyed by the path string as given, shared by every meter; guarded by TableMutex.
std::map<std::string, Measured>& Table() {
    static auto* table = new std::map<std::string, Measured>;
    return *table;
}

}  // namespace

// The stamp is taken before the lock, so the file system is not queried while the table is held; a
// file changed since it was measured gives nothing until it is measured again.
std::optional<float> MeasuredCdTrackGain(const std::string& path) {
    const auto stamp = StampOf(path);
    std::lock_guard lock(TableMutex());
    const auto found = Table().find(path);
    if (!stamp || found == Table().end() || !(found->second.stamp == *stamp)) return std::nullopt;
    return found->second.gain;
}

// Example: lufs -8 gives change -4.5, below -1.5, so the gain is 10^(-4.5/20), about 0.60; lufs
// -11 gives -1.5 and plays at 1; a quiet -20 gives +7.5 and also plays at 1.
float CdTrackGain(const TrackLoudness& loudness) {
    const double change = kGameMusicLoudness - loudness.lufs;
    if (change >= -kLoudnessTolerance) return 1.0f;
    return static_cast<float>(std::pow(10.0, change / 20.0));
}

CdLoudnessMeter::CdLoudnessMeter() {
    thread_ = std::thread([this] { Loop(); });
}

// quit_ is set under mutex_ so Loop cannot check its wait condition and then miss the wake; it
// also stops a measurement in progress between blocks.
CdLoudnessMeter::~CdLoudnessMeter() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CdLoudnessMeter::Measure(const std::vector<std::string>& paths) {
    {
        std::lock_guard lock(mutex_);
        // Replaces the queue, so paths not yet reached are dropped; the one Loop already took
        // finishes first.
        queue_ = paths;
    }
    wake_.notify_all();
}

std::optional<float> CdLoudnessMeter::Gain(const std::string& path) const {
    return MeasuredCdTrackGain(path);
}

void CdLoudnessMeter::WaitUntilDone() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

// Holds mutex_ only to take the next path and to clear busy_; the measurement runs unlocked so
// Measure and WaitUntilDone do not wait on it.
void CdLoudnessMeter::Loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
        if (quit_) return;
        const std::string path = queue_.front();
        queue_.erase(queue_.begin());
        busy_ = true;
        lock.unlock();
        const auto stamp = StampOf(path);
        // A file that cannot be stamped, or is already measured as it is now, is skipped.
        if (stamp && !MeasuredCdTrackGain(path)) {
            const auto loudness = MeasureTrackLoudness(path, quit_);
            // After quit the result may be cut short, so it is not stored.
            if (!quit_) {
                std::lock_guard table(TableMutex());
                // A file that cannot be measured is stored at gain 1, so it plays unchanged and is
                // not measured again.
                Table()[path] = {*stamp, loudness ? CdTrackGain(*loudness) : 1.0f};
            }
        }
        lock.lock();
        busy_ = false;
        // Wakes WaitUntilDone, which waits for an empty queue with busy_ false.
        wake_.notify_all();
    }
}

}  // namespace platform
