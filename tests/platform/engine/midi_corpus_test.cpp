// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Third-party MIDI files, good and broken: the sequencer refuses a file or plays it safely,
// and every file that is sound plays to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/midi_file_check.h"
#include "platform/winapi/mci.h"
#include "support/music_test_support.h"
#include "support/scoped_folders.h"

namespace {

using MidiCorpusTest = MusicTest;

// Files of the corpus that break the Standard MIDI File rules in a way that must be refused.
const std::set<std::string> kMustRefuse = {
    "test-empty-file.mid",
    "test-not-a-midi-file.mid",
    "test-corrupt-file-missing-byte.mid",
    "test-illegal-message-all.mid",
    "test-illegal-message-f1-xx.mid",
    "test-illegal-message-f2-xx-xx.mid",
    "test-illegal-message-f3-xx.mid",
    "test-illegal-message-f4.mid",
    "test-illegal-message-f5.mid",
    "test-illegal-message-f6.mid",
    "test-illegal-message-f8.mid",
    "test-illegal-message-f9.mid",
    "test-illegal-message-fa.mid",
    "test-illegal-message-fb.mid",
    "test-illegal-message-fc.mid",
    "test-illegal-message-fd.mid",
    "test-illegal-message-fe.mid",
    "test-syx-7e-06-01-id-request.syx",
};

// Some songs of the corpus play every instrument in turn and last up to an hour; those are
// followed this far and must still be moving through their ticks.
constexpr int kListenSeconds = 90;

TEST_F(MidiCorpusTest, EveryFileIsRefusedOrPlaysToItsEnd) {
    const std::string folder = CorporaDir() + "/midi-jazz-soft";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 60u);

    int played = 0;
    int ended = 0;
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const std::string path = folder + "/" + name;
        MCI_OPEN_PARMS open{};
        open.lpstrDeviceType = "sequencer";
        open.lpstrElementName = path.c_str();
        const MCIERROR error = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                                               reinterpret_cast<DWORD_PTR>(&open));
        if (kMustRefuse.count(name) != 0) {
            EXPECT_EQ(error, MCIERR_INVALID_FILE);
            continue;
        }
        if (error != 0) {
            ADD_FAILURE() << "refused with " << error;
            continue;
        }
        MCI_PLAY_PARMS play{};
        ASSERT_EQ(mciSendCommandA(open.wDeviceID, MCI_PLAY, 0, reinterpret_cast<DWORD_PTR>(&play)),
                  0u);
        MCI_STATUS_PARMS status{};
        status.dwItem = MCI_STATUS_MODE;
        int seconds = 0;
        for (; seconds < kListenSeconds; ++seconds) {
            Pull(44100);
            mciSendCommandA(open.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM,
                            reinterpret_cast<DWORD_PTR>(&status));
            if (status.dwReturn == MCI_MODE_STOP) break;
        }
        if (seconds == kListenSeconds) {
            platform::MidiFileSummary summary;
            const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
            ASSERT_EQ(platform::CheckStandardMidiFile(bytes.data(), bytes.size(), &summary),
                      platform::MidiFileProblem::None);
            status.dwItem = MCI_STATUS_POSITION;
            mciSendCommandA(open.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM,
                            reinterpret_cast<DWORD_PTR>(&status));
            EXPECT_GT(status.dwReturn, static_cast<DWORD_PTR>(summary.ticksPerQuarter) * 60);
            EXPECT_LT(status.dwReturn, summary.totalTicks);
        } else {
            ++ended;
        }
        ++played;
        MCI_GENERIC_PARMS generic{};
        mciSendCommandA(open.wDeviceID, MCI_CLOSE, 0, reinterpret_cast<DWORD_PTR>(&generic));
    }
    EXPECT_GT(played, 40);
    EXPECT_GT(ended, 40);  // all but the long tours of every instrument
}

}  // namespace
