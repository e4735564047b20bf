// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/replay_session.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "app/game_folder.h"
#include "app/machine_description.h"
#include "app/replay_reading.h"
#include "platform/host/replay/recording_host.h"
#include "platform/host/replay/replay_host.h"
#include "platform/host/sdl/sdl_entry.h"
#include "platform/winapi/ddraw.h"
#include "platform/winapi/window.h"
#include "settings/player_settings.h"
#include "shell/app.h"

namespace {

// The window mode of a recorded or replayed game: the command line, then BRAKMOOR_WINDOWED,
// then full screen, as for any game (there is no settings file to ask).
void ChooseWindowMode(std::optional<bool> fullscreen) {
    SetWindowFullscreen(
        settings::StartsFullscreen(fullscreen, std::getenv("BRAKMOOR_WINDOWED"), true));
}

// The scratch folder a replay plays in, removed when the program ends (whichever way it ends
// but a crash).
std::string& ScratchFolder() {
    static std::string folder;
    return folder;
}

void RemoveScratchFolder() {
    std::error_code ignored;
    // remove_all takes links away without following them: the game's data stays.
    if (!ScratchFolder().empty()) std::filesystem::remove_all(ScratchFolder(), ignored);
}

// Moves from the game folder into a new scratch folder whose grp/, sfx/ and cd/ lead back to
// the game folder's. False with the reason on stderr when it cannot be made.
bool EnterScratchFolder() {
    std::error_code error;
    const std::filesystem::path game = std::filesystem::current_path(error);
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) temporary = "/tmp";
    std::string folder = (temporary / "brakmoor-replay-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        std::fprintf(stderr, "Brakmoor: cannot make a scratch folder for the replay in %s: %s\n",
                     temporary.c_str(), std::strerror(errno));
        return false;
    }
    ScratchFolder() = folder;
    std::atexit(&RemoveScratchFolder);
    for (const char* data : {"grp", "sfx", "cd"}) {
        if (!std::filesystem::exists(game / data)) continue;
        std::filesystem::create_directory_symlink(game / data, std::filesystem::path(folder) / data,
                                                  error);
    }
    if (error || ::chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "Brakmoor: cannot prepare the scratch folder %s for the replay\n",
                     folder.c_str());
        return false;
    }
    return true;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && x[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

}  // namespace

int RecordGame(const char* path, std::optional<bool> fullscreen) {
    // The file is named from the folder the game was started in, before it moves to its own.
    std::error_code ignored;
    const std::string file = std::filesystem::absolute(path, ignored).string();
    return host::RunOnSdlHost([&file, fullscreen](host::Host& sdl) {
        replay::RecordingHost recorder(sdl);
        launch::EnterGameFolder();
        replay::Header header;
        header.layout = platform::CurrentDisplayLayout();
        header.gameVersion = BRAKMOOR_VERSION;
        header.machine = DescribeThisMachine();
        std::string error;
        if (!recorder.Open(file.c_str(), header, error)) {
            std::fprintf(stderr, "Brakmoor: cannot record: %s\n", error.c_str());
            return replay::kReplayUnreadable;
        }
        host::Install(&recorder);
        ChooseWindowMode(fullscreen);
        const int status = WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT);
        recorder.Finish(status);
        return status;
    });
}

int ReplayGame(const char* path, bool fast, std::optional<bool> fullscreen) {
    std::optional<replay::Recording> recording = ReadRecordingForReplay(path);
    if (!recording) return replay::kReplayUnreadable;
    // Without a display a fast replay still runs, on SDL's own stand-in video driver, and
    // shows nothing.
    const bool headless = fast && !HasDisplay();
    if (headless) setenv("SDL_VIDEODRIVER", "dummy", 0);
    const int status =
        host::RunOnSdlHost([&recording, fast, headless, fullscreen](host::Host& sdl) {
            launch::EnterGameFolder();
            const std::string difference =
                replay::FirstMachineDifference(recording->header.machine, DescribeThisMachine());
            if (!EnterScratchFolder()) return replay::kReplayUnreadable;
            replay::ReplayHost replayer(sdl, std::move(*recording), fast, !headless);
            replayer.NoteMachineDifference(difference);
            host::Install(&replayer);
            ChooseWindowMode(fullscreen);
            return replayer.Finish(WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT));
        });
    RemoveScratchFolder();
    return status;
}
