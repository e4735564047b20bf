// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "music/mci_error_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/winapi/mci.h"
#include "support/music_test_support.h"

namespace {

using MusicErrorLogTest = MusicTest;

// Reads the device's text for a code into a 200-byte buffer; the EXPECT_TRUE fails the test if the
// code has no text, so the expected logs below are built only from codes the error table knows.
std::string DeviceText(MCIERROR code) {
    char text[200];
    EXPECT_TRUE(mciGetErrorStringA(code, text, sizeof text));
    return text;
}

// A log holds the caller's text, then "Error:  " and the device text for the code, and only the
// file of the named system is made.
TEST_F(MusicErrorLogTest, EachSystemWritesItsOwnFileWithNothingElse) {
    mciLogError("Can't Open Cd Device \n", MCI_LOG_CD, MCIERR_DEVICE_NOT_READY);
    EXPECT_EQ(ReadText("cdError.log"),
              "Can't Open Cd Device \nError:  " + DeviceText(MCIERR_DEVICE_NOT_READY));
    EXPECT_FALSE(std::filesystem::exists("midiError.log"));

    mciLogError("Can't Open Midi File! \n", MCI_LOG_MIDI, MCIERR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadText("midiError.log"),
              "Can't Open Midi File! \nError:  " + DeviceText(MCIERR_FILE_NOT_FOUND));
}

// The second call overwrites the first log instead of appending to it.
TEST_F(MusicErrorLogTest, EachFailureReplacesTheLastLog) {
    mciLogError("Error Playing a CD Track \n", MCI_LOG_CD, MCIERR_OUTOFRANGE);
    mciLogError("Error CD Stop failed \n", MCI_LOG_CD, MCIERR_HARDWARE);
    EXPECT_EQ(ReadText("cdError.log"),
              "Error CD Stop failed \nError:  " + DeviceText(MCIERR_HARDWARE));
}

// With a directory in the log's place, the call returns without ending the process and leaves the
// directory as it was.
TEST_F(MusicErrorLogTest, LogThatCannotBeWrittenIsSkipped) {
    std::filesystem::create_directory("cdError.log");
    mciLogError("Can't Open Cd Device \n", MCI_LOG_CD, MCIERR_HARDWARE);
    EXPECT_TRUE(std::filesystem::is_directory("cdError.log"));
}

// 4321 has no device text, so the process exits with code 1 showing the caller's words, and no log
// is written.
TEST_F(MusicErrorLogTest, CodeWithoutATextEndsTheGameWithTheCallersText) {
    EXPECT_EXIT(mciLogError("Midi Stop Failed! \n", MCI_LOG_MIDI, 4321),
                ::testing::ExitedWithCode(1), "MCI Error Unkown: Midi Stop Failed! ");
    EXPECT_FALSE(std::filesystem::exists("midiError.log"));
}

// 3 is neither the CD nor the MIDI system, so neither log file may appear.
TEST_F(MusicErrorLogTest, UnknownSystemEndsTheGameWithoutALog) {
    EXPECT_EXIT(mciLogError("Something \n", 3, MCIERR_HARDWARE), ::testing::ExitedWithCode(1),
                "MCI ERROR: Unknown System: Log Not created");
    EXPECT_FALSE(std::filesystem::exists("midiError.log"));
    EXPECT_FALSE(std::filesystem::exists("cdError.log"));
}

}  // namespace
