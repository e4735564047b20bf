// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The one failure path of the program.
#pragma once

// Shows the cursor, shows a modal error box (its text on stderr too), posts the quit message
// and ends the process with exit status 1. The stop sequence does not run.
[[noreturn]] void ReportFatalError(const char* text, const char* caption);
