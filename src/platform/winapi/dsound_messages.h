// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The names of the sound device's and the wave reader's result codes, for the caption of the
// fatal message box.
#pragma once

// The published name of a result code, or "An unknown error has occured." for any other.
const char* dsErrorName(int code);
