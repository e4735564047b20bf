// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/engine/mci_sequencer_commands.h"

#include "platform/host/host.h"
#include "util/whole_file.h"

namespace platform {

namespace {

// Songs are small; anything bigger than this is not a song the game ships.
constexpr std::size_t kLargestSong = 8u << 20;

}  // namespace

MCIERROR ReadSongFile(const char* path, std::vector<std::uint8_t>& song, MidiFileSummary& summary) {
    util::WholeFile file = util::ReadWholeFile(path, kLargestSong);
    switch (file.problem) {
        case util::FileProblem::None:
            break;
        case util::FileProblem::TooLarge:
        case util::FileProblem::ReadError:
            return MCIERR_INVALID_FILE;
        default:
            return MCIERR_FILE_NOT_FOUND;
    }
    song = std::move(file.bytes);
    const MidiFileProblem problem = CheckStandardMidiFile(song.data(), song.size(), &summary);
    if (problem == MidiFileProblem::SmpteDivision) return MCIERR_SEQ_DIV_INCOMPATIBLE;
    if (problem != MidiFileProblem::None) return MCIERR_INVALID_FILE;
    return 0;
}

MCIERROR SequencerCommands::Play(DWORD flags, const MCI_PLAY_PARMS* params) {
    // Positions are not the game's business beyond "from the start".
    if (flags & MCI_TO) return MCIERR_UNSUPPORTED_FUNCTION;
    if ((flags & MCI_FROM) && params == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
    if ((flags & MCI_FROM) && params->dwFrom != 0) return MCIERR_OUTOFRANGE;
    host::AudioLock lock;
    if (flags & MCI_FROM) {
        Rewind();
        atEnd_ = false;
    }
    // A song that has played to its end has nothing left to play from there.
    if (atEnd_) return 0;
    if (!StartPlaying()) return MCIERR_HARDWARE;
    playing_ = true;
    return 0;
}

MCIERROR SequencerCommands::Stop() {
    host::AudioLock lock;
    if (playing_) {
        StopPlaying();
        playing_ = false;
    }
    return 0;
}

MCIERROR SequencerCommands::Status(DWORD flags, MCI_STATUS_PARMS* params) {
    if (!(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
    host::AudioLock lock;
    switch (params->dwItem) {
        case MCI_STATUS_MODE:
            params->dwReturn = playing_ ? MCI_MODE_PLAY : MCI_MODE_STOP;
            return 0;
        case MCI_STATUS_MEDIA_PRESENT:
            params->dwReturn = TRUE;
            return 0;
        case MCI_STATUS_NUMBER_OF_TRACKS:
            params->dwReturn = 1;
            return 0;
        case MCI_STATUS_POSITION:  // in ticks of the song
            params->dwReturn = static_cast<DWORD_PTR>(CurrentTick());
            return 0;
        default:
            return MCIERR_UNSUPPORTED_FUNCTION;
    }
}

}  // namespace platform
