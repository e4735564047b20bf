// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The game's own song and disc, as the data generator leaves them in the run folder, play
// through the players.
#include <gtest/gtest.h>

#include <filesystem>

#include "music/cd_audio.h"
#include "music/midi_music.h"
#include "support/music_test_support.h"

namespace {

class GameMusicDataTest : public MusicTest {
  protected:
    void SetUp() override {
        MusicTest::SetUp();
        if (!std::filesystem::exists(RunDir() + "/sfx/Cccool.sfq") ||
            !std::filesystem::exists(RunDir() + "/cd/track01.wav")) {
            GTEST_SKIP() << "the game's data has not been generated in " << RunDir();
        }
        // The players read relative to the working directory, as the game does in its run folder.
        std::filesystem::create_directory("sfx");
        std::filesystem::copy_file(RunDir() + "/sfx/Cccool.sfq", "sfx/Cccool.sfq");
        std::filesystem::create_directory_symlink(RunDir() + "/cd", "cd");
    }
};

TEST_F(GameMusicDataTest, SongPlaysAndIsHeard) {
    midiInit(true);
    ASSERT_NE(MidiMusicSnapshot().deviceId, 0u);
    int loud = 0;
    for (int second = 0; second < 5; ++second) loud += Peak(Pull(44100)) > 2000 ? 1 : 0;
    EXPECT_EQ(loud, 5);
    midiProcess(MIDI_UPDATE);
    EXPECT_TRUE(Host().messageBoxes.empty());
}

TEST_F(GameMusicDataTest, DiscPlaysItsTracksInTurn) {
    CDInit(true);
    const CdAudioState state = CdAudioSnapshot();
    ASSERT_TRUE(state.enabled);
    EXPECT_GE(state.trackCount, 2);
    EXPECT_GT(Peak(Pull(44100)), 2000);
    CDProcess(CD_NEXT_TRACK);
    EXPECT_EQ(CdAudioSnapshot().currentTrack, 2);
    EXPECT_GT(Peak(Pull(44100)), 2000);
}

}  // namespace
