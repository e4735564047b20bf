// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "display_fixture.h"

#include "platform/winapi/gdi.h"
#include "support/scratch_folder.h"
#include "util/frame_format.h"

#include <atomic>
#include <filesystem>
#include <fstream>

#include <unistd.h>

// Each channel cycles through 8 to 247: red steps by 7 per column, green by 5 per row, and blue by
// 3 per unit of x + y. So (0, 0) gives 0x080808, and no channel is ever zero.
std::uint32_t BackgroundColour(int x, int y) {
    return (static_cast<std::uint32_t>(8 + (x * 7) % 240) << 16) |
           (static_cast<std::uint32_t>(8 + (y * 5) % 240) << 8) |
           static_cast<std::uint32_t>(8 + ((x + y) * 3) % 240);
}

std::uint32_t SpriteColour(int x, int y) {
    // Positions 0 to 4 of each 10-pixel band are black, so x = 12 gives 0 and x = 15 gives a
    // colour. Otherwise green is fixed at 0x80, red is 8 * (y % 30) + 8 and blue is 8 * (x % 30) +
    // 8, so (15, 2) gives 0x188080.
    if (x % 10 < 5) return 0;
    return 0x008000u | (static_cast<std::uint32_t>(8 * (y % 30) + 8) << 16) |
           static_cast<std::uint32_t>(8 * (x % 30) + 8);
}

std::string MakeAssetFolder(const std::vector<PictureFile>& pictures) {
    const auto root = NewScratchFolder("graphics");
    std::filesystem::create_directories(root / "grp");
    for (const PictureFile& picture : pictures) {
        // Each picture is written as a 24-bit BMP under grp/ with the extension ".gfb", so
        // "Player" becomes grp/Player.gfb.
        WriteBmp24((root / "grp" / (picture.name + ".gfb")).string(), picture.width, picture.height,
                   picture.colour);
    }
    return root.string();
}

std::string MakeAssetFolder() {
    // Only the background is full frame size. The ten names that follow are 60 x 40 sprites.
    std::vector<PictureFile> pictures = {{"Backgnd", kFrameWidth, kFrameHeight, BackgroundColour}};
    for (const char* name : {"Astbig", "AstMid", "AstSm", "Player", "PlayerThrust", "ExpBig",
                             "ExpSm", "Shoot", "MenuFrm", "MenuTxt"}) {
        pictures.push_back({name, 60, 40, SpriteColour});
    }
    return MakeAssetFolder(pictures);
}

std::uint16_t Packed(std::uint32_t rgb) {
    // Splits 0x00RRGGBB into its three bytes and packs them in the layout currently selected, so
    // the same colour packs differently after SelectDisplayLayout.
    return platform::PackDisplayColour(static_cast<std::uint8_t>(rgb >> 16),
                                       static_cast<std::uint8_t>(rgb >> 8),
                                       static_cast<std::uint8_t>(rgb));
}

std::uint16_t PixelAt(IDirectDrawSurface* surface, int x, int y) {
    return surface->At(x, y);
}

void FillSurface(IDirectDrawSurface* surface, const std::function<std::uint16_t(int, int)>& value) {
    for (int y = 0; y < surface->height(); ++y) {
        for (int x = 0; x < surface->width(); ++x) surface->At(x, y) = value(x, y);
    }
}

void DisplayTest::StartDisplay(PixelLayout layout, const std::string& assets) {
    platform::SelectDisplayLayout(layout);
    // The folder name is kept in either case, so TearDown deletes a caller's folder as well as a
    // generated one.
    folder = assets.empty() ? MakeAssetFolder() : assets;
    // The working directory moves into the folder before InitDisplay runs, so the display comes up
    // with grp/ beneath the current directory.
    workingDirectory = std::make_unique<ScopedWorkingDirectory>(folder);
    InitDisplay();
}

void DisplayTest::TearDown() {
    // The display is shut down before the directory is restored and the folder removed. Afterwards
    // the layout returns to Rgb565, so the next test starts from the default.
    ShutdownDisplay();
    workingDirectory.reset();
    if (!folder.empty()) std::filesystem::remove_all(folder);
    platform::SelectDisplayLayout(PixelLayout::Rgb565);
    HostTest::TearDown();
}
