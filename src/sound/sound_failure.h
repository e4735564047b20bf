// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The sound subsystem's failure exit: the sound device's or the wave reader's result ends the
// game, its name in the caption.
#pragma once

// Ends the program: `text` says which step failed, the caption names the code.
[[noreturn]] void dsReportError(int code, const char* text);
