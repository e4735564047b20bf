// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// A display brought up on the scripted host over a folder of small generated pictures.
#pragma once

#include "support/bmp_writer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/display.h"
#include "support/test_host_fixture.h"

// The background's colour at (x, y): different in every row and column, never black.
std::uint32_t BackgroundColour(int x, int y);
// The colour of every sprite picture at (x, y): black on the left half of each 10-pixel band,
// a colour on the right.
std::uint32_t SpriteColour(int x, int y);

// One picture file of grp/: its name without ".gfb", its size and its colour at (x, y).
struct PictureFile {
    std::string name;
    int width;
    int height;
    std::function<std::uint32_t(int, int)> colour;
};
// A fresh folder holding grp/ with these pictures.
std::string MakeAssetFolder(const std::vector<PictureFile>& pictures);
// A fresh folder holding grp/ with the eleven pictures (small sprites, a full-size background).
std::string MakeAssetFolder();

// The display's 16-bit pixel, in its current layout, for the colour 0x00RRGGBB.
std::uint16_t Packed(std::uint32_t rgb);
// The 16-bit pixel at (x, y) of a surface.
std::uint16_t PixelAt(IDirectDrawSurface* surface, int x, int y);
// Fills the whole surface with value(x, y).
void FillSurface(IDirectDrawSurface* surface, const std::function<std::uint16_t(int, int)>& value);

// The display up in the chosen layout, working in an asset folder; taken down afterwards.
class DisplayTest : public HostTest {
  protected:
    // `assets`: a folder made by MakeAssetFolder, or empty for the standard pictures.
    void StartDisplay(PixelLayout layout = PixelLayout::Rgb565, const std::string& assets = "");
    void TearDown() override;

    std::string folder;
    std::unique_ptr<ScopedWorkingDirectory> workingDirectory;
};
