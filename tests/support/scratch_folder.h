// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Scratch files of a test process: one folder per run under $TMPDIR, removed when the process
// ends, however its death tests' children end.
#pragma once

#include <filesystem>
#include <string_view>

// The run's folder, "$TMPDIR/brakmoor-test-XXXXXX", made when the test process starts. A death
// test's child (forked or started afresh) works inside its parent's folder, so whatever a child
// that dies leaves behind goes when the parent removes the folder at its own exit.
std::filesystem::path ScratchFolder();

// A new, empty folder inside ScratchFolder(), named after `what`, the process and a counter,
// so a parent and its dying child never share one by chance.
std::filesystem::path NewScratchFolder(std::string_view what);
