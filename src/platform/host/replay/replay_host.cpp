// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/replay/replay_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/host/replay/window_event_code.h"
#include "util/scan_codes.h"

namespace replay {

namespace {

// With --fast, a frame is shown and the live keys are read this often, in wall-clock time.
constexpr std::uint32_t kFastShowMs = 40;
// With a false `now`, the live keys and window are read at most once per this many wall-clock
// milliseconds; PresentFrame passes true to look at once when not at full speed.
constexpr std::uint32_t kWatchMs = 50;
// With --fast, the clock is read for that only on every so many looks: a spinning loop of the
// recorded game looks at the window and the keys millions of times, and reading the clock each
// time cost a sixth of the replay.
constexpr std::uint32_t kFastWatchLooks = 64;
// The longest single doze while waiting for the recorded pace, so Escape still answers.
constexpr std::uint32_t kPaceDozeMs = 10;
// How far ahead a wait looks for the next recorded time, in records.
constexpr std::size_t kLookAheadRecords = 64;
// A wait lets the recorded time run on by this much at most (it stops at the next recorded
// time anyway).
constexpr std::uint32_t kLongestWaitMs = 1u << 30;

// Names a tag for divergence messages. A run tag shares the words of the record it repeats, so a
// stray SameClock reads as "a clock reading".
const char* TagName(Tag tag) {
    switch (tag) {
        case Tag::Clock:
        case Tag::SameClock:
            return "a clock reading";
        case Tag::Calendar:
            return "the calendar time";
        case Tag::WindowPoll:
            return "a window event";
        case Tag::Keys:
        case Tag::NoKeys:
            return "key events";
        case Tag::DisplayOpened:
            return "the display";
        case Tag::WindowCreated:
            return "the window";
        case Tag::AudioStarted:
            return "the sound output";
        case Tag::Check:
            return "check values";
        case Tag::Present:
            return "a shown frame";
        case Tag::End:
            return "the end of the game";
    }
    // Reached only for a byte that matches no enumerator, since the switch names all twelve tags.
    return "something unknown";
}

}  // namespace

// The replay starts at byte 0 of the records, with no run taken and pacing not yet started.
ReplayHost::ReplayHost(host::Host& real, Recording recording, bool fast, bool showFrames)
    : ForwardingHost(real),
      recording_(std::move(recording)),
      fast_(fast),
      showFrames_(showFrames) {}

// A run still in progress means the caller should have answered from the run itself (Milliseconds
// and ReadKeyEvents do), so any call here diverges. The default runTag End never appears among the
// records, so by default only `tag` is accepted. The returned reference is to taken_ and holds
// only until the next call.
const Record& ReplayHost::Next(Tag tag, Tag runTag) {
    if (runLeft_ > 0) {
        Diverged(std::string("the game asked for ") + TagName(tag) + " where the recording has " +
                 TagName(runTag_));
    }
    if (next_ >= recording_.records.size()) {
        // With no run left and no records left, Finish sees a cut-short recording and returns
        // kReplayCutShort, so the replay ends as cut short rather than as diverged.
        if (recording_.cutShort) End(Finish(0));
        Diverged(std::string("the game asked for ") + TagName(tag) +
                 " after the recording had ended");
    }
    // A reference to taken_, so it shows the record decoded on the next line.
    const Record& record = taken_;
    const std::size_t after = DecodeRecord(recording_.records, next_, taken_);
    if (record.tag != tag && record.tag != runTag) {
        Diverged(std::string("the game asked for ") + TagName(tag) + " where the recording has " +
                 TagName(record.tag));
    }
    next_ = after;
    if (record.tag == runTag) {
        runTag_ = runTag;
        // The run record itself answers this call, so the count minus one is left for later calls:
        // NoKeys with 5 answers this read and leaves runLeft_ at 4.
        runLeft_ = static_cast<std::uint32_t>(record.value) - 1;
    }
    return record;
}

// Never returns: it reports, names any machine difference as a likely cause and exits with
// kReplayDiverged.
void ReplayHost::Diverged(const std::string& what) {
    std::fprintf(stderr, "Brakmoor: the replay diverged at frame %u: %s\n", frames_, what.c_str());
    SayMachineDifference();
    End(kReplayDiverged);
}

void ReplayHost::SayMachineDifference() const {
    if (machineDifference_.empty()) return;
    std::fprintf(stderr, "Brakmoor: this machine differs from the one that recorded: %s\n",
                 machineDifference_.c_str());
}

void ReplayHost::End(int status) {
    // Flushed first so that every message is out before the real host's Exit ends the program.
    std::fflush(stderr);
    Inner().Exit(status);
    std::abort();  // a host's Exit never returns
}

// The order matters. Records left over mean the game stopped early. A cut-short recording has no
// recorded exit status, so `status` is not compared. Only a whole recording replayed to its end is
// compared by status.
int ReplayHost::Finish(int status) {
    if (next_ < recording_.records.size() || runLeft_ > 0) {
        std::fprintf(stderr,
                     "Brakmoor: the replay diverged at frame %u: the game ended before the "
                     "recording did\n",
                     frames_);
        SayMachineDifference();
        return kReplayDiverged;
    }
    if (recording_.cutShort) {
        std::fprintf(stderr,
                     "Brakmoor: the recording was cut short; replayed up to its last whole frame, "
                     "%u (%u checks matched)\n",
                     frames_, checks_);
        return kReplayCutShort;
    }
    if (status != recording_.exitStatus) {
        std::fprintf(stderr,
                     "Brakmoor: the replay diverged at frame %u: the game ended with status %d, "
                     "the recorded one with %d\n",
                     frames_, status, recording_.exitStatus);
        SayMachineDifference();
        return kReplayDiverged;
    }
    std::fprintf(stderr, "Brakmoor: the replay matched the recording: %u frames, %u checks\n",
                 frames_, checks_);
    return kReplayMatched;
}

bool ReplayHost::OpenDisplay() {
    // The real display is still opened so that frames can be shown, but the game gets the recorded
    // answer.
    Inner().OpenDisplay();
    return Next(Tag::DisplayOpened).value != 0;
}

bool ReplayHost::CreateMainWindow(const char* title, int width, int height) {
    Inner().CreateMainWindow(title, width, height);
    return Next(Tag::WindowCreated).value != 0;
}

// Peeks at the raw tag byte without decoding. During a run, the next byte is already past the run
// record, so no window event can be next.
bool ReplayHost::WindowEventIsNext() const {
    return runLeft_ == 0 && next_ < recording_.records.size() &&
           recording_.records[next_] == static_cast<std::uint8_t>(Tag::WindowPoll);
}

bool ReplayHost::PollWindowEvent(host::WindowEvent& event) {
    WatchLiveInput(false);
    // A look at the window finds what the recording holds next, when that is a window event;
    // otherwise nothing was pending. (Older recordings also hold the empty looks.)
    if (!WindowEventIsNext()) return false;
    const std::uint64_t code = Next(Tag::WindowPoll).value;
    // Code 0 is an empty look, which only older recordings hold; it is taken and reported as
    // nothing pending.
    if (code == kNoWindowEvent) return false;
    event = WindowEventOf(code);
    return true;
}

void ReplayHost::WaitWindowEvent() {
    // A recorded wait ended with the window event that follows it; anything else ends the
    // replay here rather than waiting for ever.
    if (!WindowEventIsNext()) Next(Tag::WindowPoll);
}

void ReplayHost::WaitForEvents(std::uint32_t timeoutMs) {
    // Until a first clock reading has anchored the pace, there is no recorded time to wait
    // towards.
    if (fast_ || !paceStarted_) {
        WatchLiveInput(false);
        return;
    }
    std::uint32_t target = paceReachedMs_ + std::min(timeoutMs, kLongestWaitMs);
    const std::optional<std::uint32_t> next = NextRecordedTime();
    // The signed difference keeps the comparison right across u32 wrap. For example, with 1000
    // reached, a timeout of 500 and a next recording of 1200, the target is 1200.
    if (next && static_cast<std::int32_t>(*next - target) < 0) target = *next;
    PaceTo(target);
}

std::optional<std::uint32_t> ReplayHost::NextRecordedTime() const {
    // Inside a SameClock run, the next reading repeats the last one.
    if (runLeft_ > 0 && runTag_ == Tag::SameClock) return lastClock_;
    const auto& records = recording_.records;
    Record record;
    std::size_t at = next_;
    for (std::size_t looked = 0; looked < kLookAheadRecords && at < records.size(); ++looked) {
        at = DecodeRecord(records, at, record);
        if (record.tag == Tag::SameClock) return lastClock_;
        if (record.tag == Tag::Clock) return static_cast<std::uint32_t>(record.value);
        // A Keys record carries its own timestamps; its first key's time counts as the next
        // recorded time.
        if (record.tag == Tag::Keys && !record.keys.empty()) return record.keys.front().timeMs;
        // DecodeRecord returns 0 after the last record.
        if (at == 0) break;
    }
    return std::nullopt;
}

std::size_t ReplayHost::ReadKeyEvents(host::KeyEvent* out, std::size_t max) {
    // Inside a NoKeys run, a read answers nothing, without touching the records or the live input.
    if (runLeft_ > 0 && runTag_ == Tag::NoKeys) {
        --runLeft_;
        return 0;
    }
    WatchLiveInput(false);
    const Record& record = Next(Tag::Keys, Tag::NoKeys);
    if (record.tag == Tag::NoKeys) return 0;
    // The game asked for fewer keys than were read at once when recording.
    if (record.keys.size() > max) {
        Diverged("the game read fewer keys at once than the recording holds");
    }
    std::copy(record.keys.begin(), record.keys.end(), out);
    return record.keys.size();
}

void ReplayHost::PresentFrame(const std::uint16_t* pixels, int pitchBytes, PixelLayout layout,
                              bool) {
    // frames_ counts up here before any CheckValues for this frame, as it did when recording, so
    // the frame numbers compare equal.
    Next(Tag::Present);
    ++frames_;
    const std::uint32_t now = Inner().Milliseconds();
    // With `fast`, a frame is passed on only once at least 40 wall-clock ms have passed since the
    // last one shown. The retrace wait is always dropped.
    if (showFrames_ && (!fast_ || now - lastShownMs_ >= kFastShowMs)) {
        lastShownMs_ = now;
        Inner().PresentFrame(pixels, pitchBytes, layout, false);
    }
    WatchLiveInput(!fast_);
}

bool ReplayHost::StartAudio(host::AudioPullFn pull, void* user) {
    // At full speed the sound would be noise; it stays off.
    if (!fast_) audioStarted_ = Inner().StartAudio(pull, user);
    return Next(Tag::AudioStarted).value != 0;
}

void ReplayHost::StopAudio() {
    if (audioStarted_) Inner().StopAudio();
    audioStarted_ = false;
}

std::uint32_t ReplayHost::Milliseconds() {
    if (runLeft_ > 0 && runTag_ == Tag::SameClock) {
        --runLeft_;
        return lastClock_;
    }
    const Record& record = Next(Tag::Clock, Tag::SameClock);
    if (record.tag == Tag::Clock) {
        lastClock_ = static_cast<std::uint32_t>(record.value);
        // The first Clock record anchors the pace; later ones hold the replay back to the recorded
        // speed.
        if (!fast_) PaceTo(lastClock_);
    }
    return lastClock_;
}

std::int64_t ReplayHost::CalendarSeconds() {
    // The signed reading was stored as its 64-bit pattern and is cast back.
    return static_cast<std::int64_t>(Next(Tag::Calendar).value);
}

void ReplayHost::CheckValues(std::uint64_t worldHash, std::uint64_t pictureHash) {
    const Record& record = Next(Tag::Check);
    // The frame number is compared before the hashes, so hashes are only ever compared for the
    // same frame.
    if (record.value != frames_) {
        Diverged("the game checked its state at another frame than the recording (" +
                 std::to_string(record.value) + ")");
    }
    const bool world = record.world != worldHash;
    const bool picture = record.picture != pictureHash;
    if (world || picture) {
        Diverged(world && picture ? "the world and the picture differ from the recording"
                 : world          ? "the world differs from the recording"
                                  : "the picture differs from the recording");
    }
    ++checks_;
}

void ReplayHost::ShowMessageBox(const char* text, const char* caption) {
    // The text is on stderr already; at full speed nobody waits for a box.
    if (!fast_) Inner().ShowMessageBox(text, caption);
}

void ReplayHost::Exit(int status) {
    End(Finish(status));
}

// The first call ties the recorded time to the wall clock. Later calls wait until the real time
// elapsed matches the recorded time elapsed. For example, anchored at recorded 5000 and real 100,
// PaceTo(5300) gives due 300; at real 250, it dozes min(150, 10) ms and looks again.
void ReplayHost::PaceTo(std::uint32_t recordedMs) {
    if (!paceStarted_) {
        paceStarted_ = true;
        paceRecordedStart_ = recordedMs;
        paceReachedMs_ = recordedMs;
        paceRealStart_ = Inner().Milliseconds();
        return;
    }
    // The reached time only moves forward; the signed difference keeps this right across wrap.
    if (static_cast<std::int32_t>(recordedMs - paceReachedMs_) > 0) paceReachedMs_ = recordedMs;
    const std::uint32_t due = paceReachedMs_ - paceRecordedStart_;
    for (;;) {
        const std::uint32_t elapsed = Inner().Milliseconds() - paceRealStart_;
        if (elapsed >= due) return;
        WatchLiveInput(false);
        Inner().Sleep(std::min(due - elapsed, kPaceDozeMs));
    }
}

void ReplayHost::WatchLiveInput(bool now) {
    // At full speed, only one look in 64 goes on to read the wall clock, so a spinning loop stays
    // cheap.
    if (fast_ && !now && ++watchLooks_ % kFastWatchLooks != 0) return;
    const std::uint32_t ms = Inner().Milliseconds();
    if (!now && ms - lastWatchMs_ < kWatchMs) return;
    lastWatchMs_ = ms;
    host::KeyEvent keys[64];
    std::size_t got = 0;
    bool stop = false;
    do {
        got = Inner().ReadKeyEvents(keys, std::size(keys));
        for (std::size_t i = 0; i < got; ++i) {
            if (keys[i].down && keys[i].scanCode == scan::kEscape) stop = true;
        }
    } while (got == std::size(keys));
    host::WindowEvent event{};
    while (Inner().PollWindowEvent(event)) {
        if (event.kind == host::WindowEventKind::CloseRequested) stop = true;
    }
    if (stop) {
        std::fprintf(stderr,
                     "Brakmoor: replay stopped by the player at frame %u (%u checks matched)\n",
                     frames_, checks_);
        // Stopped by the player counts as matched, since nothing had diverged so far.
        End(kReplayMatched);
    }
}

}  // namespace replay
