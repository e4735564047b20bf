// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The "sequencer" device's answers to the media control commands, the same whatever makes its
// sound: play from the start or on from where it stopped, stop keeping the place, the mode, the
// position in ticks of the song, and a song that has played to its end stays there until it is
// played from the start again.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/mci_device.h"
#include "platform/engine/midi_file_check.h"

namespace platform {

class SequencerCommands : public MciDevice {
  public:
    MCIERROR Play(DWORD flags, const MCI_PLAY_PARMS* params) final;
    MCIERROR Stop() final;
    MCIERROR Status(DWORD flags, MCI_STATUS_PARMS* params) final;
    MCIERROR Set(DWORD, const MCI_SET_PARMS*) final { return MCIERR_UNSUPPORTED_FUNCTION; }

  protected:
    // What the sound's maker does; each runs with the audio lock held.
    virtual void Rewind() = 0;        // back to the song's first tick
    virtual bool StartPlaying() = 0;  // from the current tick; false when it cannot
    virtual void StopPlaying() = 0;   // keeps the tick; no note rings on
    virtual std::uint64_t CurrentTick() = 0;

    // Called by the sound's maker while it renders, once the song's last tick has played.
    void SongEnded() {
        playing_ = false;
        atEnd_ = true;
    }
    bool Playing() const { return playing_; }

  private:
    bool playing_ = false;  // a play is under way and the song has not reached its end
    bool atEnd_ = false;    // the last play ran to the end of the song
};

// Reads and checks the song a "sequencer" device opens: 0, or the error that refuses it (a
// missing file, one larger than a song can be, one that is no Standard MIDI File).
MCIERROR ReadSongFile(const char* path, std::vector<std::uint8_t>& song, MidiFileSummary& summary);

}  // namespace platform
