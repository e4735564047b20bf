// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The AutoPlay switch for audio discs: while the game asks the player to put its music disc in
// the drive, the shell's default action for an inserted audio disc is blanked so that no other
// player starts; it is written back as "play" when the CD device closes.
#pragma once

// Opens "AudioCD\shell" under HKEY_CLASSES_ROOT and blanks its default value; the key stays
// open. Registry failures end the program.
void CDDisableAutoPlay();
// Writes "play" back and closes the key; does nothing while the key is not open.
void CDRestoreAutoPlay();

// Forgets the open key, as at program load. For tests.
void ResetAutoPlayForTesting();
