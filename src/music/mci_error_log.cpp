// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "music/mci_error_log.h"

#include <cstdio>

#include "base/fatal_error.h"
#include "platform/winapi/mci.h"

namespace {

const char* LogFileOf(int system) {
    switch (system) {
        case MCI_LOG_MIDI:
            return "midiError.log";
        case MCI_LOG_CD:
            return "cdError.log";
        default:
            ReportFatalError("Unknown System: Log Not created", "MCI ERROR");
    }
}

bool fileProblemLogged[3] = {};

}  // namespace

void mciLogFileProblem(const std::string& line, int system) {
    const char* fileName = LogFileOf(system);
    std::fprintf(stderr, "Brakmoor: %s\n", line.c_str());
    std::fflush(stderr);
    std::FILE* log = std::fopen(fileName, fileProblemLogged[system] ? "a" : "w");
    fileProblemLogged[system] = true;
    if (log == nullptr) return;
    std::fprintf(log, "%s\n", line.c_str());
    std::fclose(log);
}

void mciLogError(const char* text, int system, int code) {
    char errorText[200];
    if (!mciGetErrorStringA(static_cast<MCIERROR>(code), errorText, sizeof errorText)) {
        ReportFatalError(text, "MCI Error Unkown");
    }
    const char* fileName = LogFileOf(system);
    // Text mode, so the line feeds become the platform's line ends. A log that cannot be
    // written is skipped: the caller's own message follows all the same.
    std::FILE* log = std::fopen(fileName, "w");
    if (log == nullptr) return;
    std::fputs(text, log);
    std::fputs("Error:  ", log);
    std::fputs(errorText, log);
    std::fclose(log);
}
