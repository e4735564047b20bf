// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The game's icon as the build paints it: a real PNG at every size of the desktop's icon theme,
// a round picture on a clear background, and the window's icon the very same 64 px picture.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data_readers.h"
#include "support/scoped_folders.h"

namespace {

#include "window_icon.inc"

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t Alpha(int x, int y) const { return rgba[(std::size_t(y) * width + x) * 4 + 3]; }
};

// Decodes with libpng, which checks every chunk's CRC and the compressed stream's checksum.
bool Decode(const std::vector<std::uint8_t>& bytes, Decoded& out, std::string& problem) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        problem = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        problem = image.message;
        return false;
    }
    return true;
}

TEST(IconFiles, EverySizeIsARoundPictureOnAClearBackground) {
    for (int size : {BRAKMOOR_ICON_SIZES}) {
        SCOPED_TRACE(size);
        const auto bytes = ReadFileBytes(std::string(BRAKMOOR_ICON_DIR) + "/brakmoor-" +
                                         std::to_string(size) + ".png");
        Decoded icon;
        std::string problem;
        ASSERT_TRUE(Decode(bytes, icon, problem)) << problem;
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        for (int corner : {0, size - 1}) {
            EXPECT_EQ(icon.Alpha(corner, 0), 0);
            EXPECT_EQ(icon.Alpha(corner, size - 1), 0);
        }
        EXPECT_EQ(icon.Alpha(size / 2, size / 2), 255);
        // The disc reaches near the edge (at 16 px that pixel is the smoothed rim).
        EXPECT_GE(icon.Alpha(size / 2, size / 20), 128);
    }
}

TEST(IconFiles, TheWindowShowsTheSixtyFourPixelIcon) {
    const auto bytes = ReadFileBytes(std::string(BRAKMOOR_ICON_DIR) + "/brakmoor-64.png");
    Decoded icon;
    std::string problem;
    ASSERT_TRUE(Decode(bytes, icon, problem)) << problem;
    ASSERT_EQ(kWindowIconSize, 64);
    ASSERT_EQ(std::size(kWindowIconPixels), 64u * 64u);
    for (std::size_t i = 0; i < std::size(kWindowIconPixels); ++i) {
        const std::uint8_t* p = &icon.rgba[i * 4];
        const std::uint32_t argb =
            std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        ASSERT_EQ(kWindowIconPixels[i], argb) << "pixel " << i;
    }
}

}  // namespace
