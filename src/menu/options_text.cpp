// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The texts of the sound options page, drawn over the panel in the colours of the highlighted
// row.
#include "menu/direct_drawing.h"
#include "menu/sound_options.h"
#include "platform/winapi/gdi.h"

namespace {

constexpr std::uint32_t kBright = 0x30EC30;
constexpr std::uint32_t kDim = 0x8400;
// The music bar when its row is highlighted: a touch bluer than the bright green.
constexpr std::uint32_t kMusicBarBright = 0x1CEC30;

constexpr std::int32_t kLabelX = 275;
constexpr std::int32_t kValueX = 280;
constexpr std::int32_t kMusicLabelY = 160;
constexpr std::int32_t kMusicBarY = 175;
constexpr std::int32_t kSoundLabelY = 220;
constexpr std::int32_t kSoundBarY = 235;
constexpr std::int32_t kSystemLabelY = 280;
constexpr std::int32_t kSystemChoicesY = 295;

// The choices row is drawn whole ("wav cd midi") or in pieces; the pieces must fall exactly
// on the same words, so they stand where the font's fixed advance puts those words.
constexpr std::int32_t kGlyphAdvance = kSystemFontLetterAdvance;
constexpr std::int32_t kCdX = kValueX + 4 * kGlyphAdvance;    // after "wav "
constexpr std::int32_t kMidiX = kValueX + 7 * kGlyphAdvance;  // after "wav cd "

std::uint32_t Shade(bool bright) {
    return bright ? kBright : kDim;
}

}  // namespace

void DrawOptionsText(std::int32_t row, const char* musicBar, const char* soundBar,
                     SoundSystem system) {
    const bool musicRow = row == kRowMusicVolume;
    const bool soundRow = row == kRowSoundVolume;
    const bool systemRow = !musicRow && !soundRow;

    DrawTextDirect(kLabelX, kMusicLabelY, "Music Volume", Shade(musicRow));
    DrawTextDirect(kValueX, kMusicBarY, musicBar, musicRow ? kMusicBarBright : kDim);
    DrawTextDirect(kLabelX, kSoundLabelY, "Sound Volume", Shade(soundRow));
    DrawTextDirect(kValueX, kSoundBarY, soundBar, Shade(soundRow));
    DrawTextDirect(kLabelX, kSystemLabelY, "Sound System", Shade(systemRow));

    if (!systemRow) {
        DrawTextDirect(kValueX, kSystemChoicesY, "wav cd midi", kDim);
        return;
    }
    // On its own row the active choice stands out from the others.
    switch (system) {
        case Wav:
            DrawTextDirect(kValueX, kSystemChoicesY, "wav", kBright);
            DrawTextDirect(kCdX, kSystemChoicesY, "cd midi", kDim);
            break;
        case Cd:
            DrawTextDirect(kValueX, kSystemChoicesY, "wav", kDim);
            DrawTextDirect(kCdX, kSystemChoicesY, "cd", kBright);
            DrawTextDirect(kMidiX, kSystemChoicesY, "midi", kDim);
            break;
        case Midi:
            DrawTextDirect(kValueX, kSystemChoicesY, "wav cd", kDim);
            DrawTextDirect(kMidiX, kSystemChoicesY, "midi", kBright);
            break;
        default:
            break;
    }
}
