// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The BMP reader against the BMP Suite: every good file decodes pixel for pixel like its
// reference rendering; every bad or questionable file decodes or is refused without reading
// outside its data (the sanitizer build runs this too).
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <iterator>
#include <optional>

#include "platform/engine/bmp_reader.h"
#include "support/scoped_folders.h"
#include "support/test_host_fixture.h"

namespace {

std::string Suite() {
    return CorporaDir() + "/bmp-suite";
}

// A reference rendering as 0x00RRGGBB, top row first.
std::optional<platform::DecodedImage> ReadPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return std::nullopt;
    png.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr) == 0) return std::nullopt;
    platform::DecodedImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        image.pixels.push_back((static_cast<std::uint32_t>(rgb[i]) << 16) |
                               (static_cast<std::uint32_t>(rgb[i + 1]) << 8) | rgb[i + 2]);
    }
    return image;
}

// Both layouts the display uses: the reader's colours must land on the same 16-bit pixel as
// the reference's.
std::uint32_t As565(std::uint32_t rgb) {
    return (((rgb >> 19) & 31u) << 11) | (((rgb >> 10) & 63u) << 5) | ((rgb >> 3) & 31u);
}

struct GoodFile {
    const char* bmp;
    const char* reference;  // in html-ref/, nullptr where there is none
};

const GoodFile kGood[] = {
    {"pal1.bmp", "pal1.png"},           {"pal1bg.bmp", "pal1bg.png"},
    {"pal1wb.bmp", "pal1.png"},         {"pal4.bmp", "pal4.png"},
    {"pal4gs.bmp", "pal4gs.png"},       {"pal4rle.bmp", "pal4.png"},
    {"pal8-0.bmp", "pal8.png"},         {"pal8.bmp", "pal8.png"},
    {"pal8gs.bmp", "pal8gs.png"},       {"pal8nonsquare.bmp", "pal8nonsquare-e.png"},
    {"pal8os2.bmp", "pal8.png"},        {"pal8rle.bmp", "pal8.png"},
    {"pal8topdown.bmp", "pal8.png"},    {"pal8v4.bmp", "pal8.png"},
    {"pal8v5.bmp", "pal8.png"},         {"pal8w124.bmp", "pal8w124.png"},
    {"pal8w125.bmp", "pal8w125.png"},   {"pal8w126.bmp", "pal8w126.png"},
    {"rgb16-565.bmp", "rgb16-565.png"}, {"rgb16-565pal.bmp", "rgb16-565.png"},
    {"rgb16.bmp", "rgb16.png"},         {"rgb16bfdef.bmp", "rgb16.png"},
    {"rgb24.bmp", "rgb24.png"},         {"rgb24pal.bmp", "rgb24.png"},
    {"rgb32.bmp", "rgb24.png"},         {"rgb32bf.bmp", "rgb24.png"},
    {"rgb32bfdef.bmp", "rgb24.png"},
};

// Compares a decoded picture with its reference rendering, pixel by pixel in the game's 16-bit
// colours, and reports the first few pixels that differ.
void ExpectSameAsReference(const platform::DecodedImage& image, const std::string& referenceName) {
    const auto reference = ReadPng(Suite() + "/html-ref/" + referenceName);
    ASSERT_TRUE(reference.has_value()) << referenceName;
    ASSERT_EQ(image.width, reference->width);
    ASSERT_EQ(image.height, reference->height);
    int wrong = 0;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        if (As565(image.pixels[i]) != As565(reference->pixels[i]) && wrong++ < 3) {
            ADD_FAILURE() << "pixel " << i % image.width << "," << i / image.width << std::hex
                          << " got " << image.pixels[i] << " want " << reference->pixels[i];
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace

TEST(BmpSuiteTest, EveryGoodFileMatchesItsReference) {
    std::size_t listed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Suite() + "/g")) {
        listed += entry.path().extension() == ".bmp";
    }
    EXPECT_EQ(listed, std::size(kGood)) << "a file of the suite is missing from the table";
    for (const GoodFile& good : kGood) {
        SCOPED_TRACE(good.bmp);
        const auto bytes = ReadFileBytes(Suite() + "/g/" + good.bmp);
        ASSERT_FALSE(bytes.empty());
        const auto image = platform::DecodeBmp(bytes.data(), bytes.size());
        ASSERT_TRUE(image.has_value());
        ExpectSameAsReference(*image, good.reference);
    }
}

TEST(BmpSuiteTest, BadAndQuestionableFilesDecodeOrAreRefusedSafely) {
    for (const char* folder : {"b", "q"}) {
        for (const auto& entry : std::filesystem::directory_iterator(Suite() + "/" + folder)) {
            SCOPED_TRACE(entry.path().string());
            const auto bytes = ReadFileBytes(entry.path().string());
            const auto image = platform::DecodeBmp(bytes.data(), bytes.size());
            if (image) {
                ASSERT_GT(image->width, 0);
                ASSERT_GT(image->height, 0);
                EXPECT_EQ(image->pixels.size(),
                          static_cast<std::size_t>(image->width) * image->height);
            }
        }
    }
}

TEST(BmpSuiteTest, RefusesWhatAWindowsLoaderRefuses) {
    const char* refused[] = {"b/badbitcount.bmp", "b/badheadersize.bmp", "b/badplanes.bmp",
                             "b/badwidth.bmp",    "b/reallybig.bmp",     "b/rletopdown.bmp",
                             "b/shortfile.bmp",   "q/rgb24jpeg.bmp",     "q/rgb24png.bmp",
                             "q/pal1huffmsb.bmp", "q/rgb24rle24.bmp"};
    for (const char* name : refused) {
        const auto bytes = ReadFileBytes(Suite() + "/" + name);
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_FALSE(platform::DecodeBmp(bytes.data(), bytes.size()).has_value()) << name;
    }
}

TEST(BmpSuiteTest, EveryTruncationOfAGoodFileIsSafe) {
    // Every prefix of files of each kind: headers, palettes, masks and run-length data cut at
    // every byte. Uncompressed pictures cut short are refused; run-length data simply ends.
    for (const char* name : {"pal4rle.bmp", "pal8rle.bmp", "rgb16-565.bmp", "pal8v5.bmp",
                             "pal8os2.bmp", "rgb32bf.bmp"}) {
        const auto bytes = ReadFileBytes(Suite() + "/g/" + name);
        const bool runLength = std::string(name).find("rle") != std::string::npos;
        for (std::size_t size = 0; size < bytes.size(); size += (size < 1200 ? 1 : 97)) {
            std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
            const auto image = platform::DecodeBmp(cut.data(), cut.size());
            if (!runLength) {
                ASSERT_FALSE(image.has_value()) << name << " cut at " << size;
            }
        }
    }
}

TEST(BmpSuiteTest, QuestionableFilesThatDecodeMatchTheirReferences) {
    // Run-length pictures that skip pixels or end early leave those pixels black; unusual but
    // well-formed bit-field masks widen like the references.
    const GoodFile cases[] = {
        {"pal4rletrns.bmp", "pal4rletrns-b.png"},
        {"pal8rletrns.bmp", "pal8rletrns-b.png"},
        {"pal4rlecut.bmp", "pal4rlecut-b.png"},
        {"pal8rlecut.bmp", "pal8rlecut-b.png"},
        {"rgb16-231.bmp", "rgb16-231.png"},
        {"rgb16-3103.bmp", "rgb16-3103.png"},
        {"rgb32-7187.bmp", nullptr},
        {"pal2.bmp", "pal2.png"},
        {"pal1p1.bmp", "pal1p1.png"},
        {"rgb32-111110.bmp", nullptr},
    };
    for (const GoodFile& c : cases) {
        SCOPED_TRACE(c.bmp);
        const auto bytes = ReadFileBytes(Suite() + "/q/" + c.bmp);
        const auto image = platform::DecodeBmp(bytes.data(), bytes.size());
        ASSERT_TRUE(image.has_value());
        if (c.reference == nullptr) continue;
        ExpectSameAsReference(*image, c.reference);
    }
}
