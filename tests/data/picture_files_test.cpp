// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The eleven pictures: standard BMP files, each covering its sprite sheet's frame grid, with
// art that survives the 16-bit colour key and points, turns and fades as the game expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "data_readers.h"
#include "support/test_host_fixture.h"

namespace {

using datatest::Picture;
using datatest::ReadBmp;
using datatest::Rgb;

struct SheetCase {
    const char* file;
    int frameWidth, frameHeight, framesPerRow, frameCount;
};

const SheetCase kSheets[] = {
    {"Astbig.gfb", 90, 89, 7, 30},   {"AstMid.gfb", 60, 57, 10, 30},
    {"AstSm.gfb", 30, 28, 21, 30},   {"Shoot.gfb", 4, 4, 1, 1},
    {"Player.gfb", 50, 50, 12, 32},  {"PlayerThrust.gfb", 50, 50, 12, 32},
    {"ExpBig.gfb", 100, 86, 6, 50},  {"ExpSm.gfb", 40, 35, 16, 52},
    {"MenuFrm.gfb", 212, 252, 1, 1}, {"MenuTxt.gfb", 153, 26, 4, 20},
};

Picture Load(const std::string& file) {
    auto p = ReadBmp(RunDir() + "/grp/" + file);
    EXPECT_TRUE(p.has_value()) << file << " is not a readable BMP";
    return p.value_or(Picture{});
}

// One frame of a sheet, cut out as the game's frame table addresses it.
struct Frame {
    const Picture* sheet;
    int left, top, width, height;
    const Rgb& At(int x, int y) const { return sheet->At(left + x, top + y); }
    int Visible() const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += !At(x, y).IsBlack();
        return n;
    }
};

Frame FrameOf(const Picture& sheet, const SheetCase& c, int index) {
    return {&sheet, (index % c.framesPerRow) * c.frameWidth,
            (index / c.framesPerRow) * c.frameHeight, c.frameWidth, c.frameHeight};
}

const SheetCase& Sheet(const std::string& file) {
    for (const SheetCase& c : kSheets)
        if (file == c.file) return c;
    throw std::runtime_error("no sheet " + file);
}

TEST(PictureFiles, BackgroundFillsTheScreen) {
    Picture bg = Load("Backgnd.gfb");
    EXPECT_GE(bg.width, 640);
    EXPECT_GE(bg.height, 480);
}

TEST(PictureFiles, EverySheetCoversItsFrameGridAndEveryFrameShows) {
    for (const SheetCase& c : kSheets) {
        SCOPED_TRACE(c.file);
        Picture p = Load(c.file);
        const int rows = (c.frameCount + c.framesPerRow - 1) / c.framesPerRow;
        EXPECT_GE(p.width, c.frameWidth * c.framesPerRow);
        EXPECT_GE(p.height, c.frameHeight * rows);
        if (p.width < c.frameWidth * c.framesPerRow || p.height < c.frameHeight * rows) continue;
        const bool explosion = std::string(c.file).rfind("Exp", 0) == 0;
        for (int f = 0; f < c.frameCount; ++f) {
            // An explosion's last frame is the moment it has faded away.
            if (explosion && f == c.frameCount - 1)
                EXPECT_EQ(FrameOf(p, c, f).Visible(), 0) << "frame " << f;
            else
                EXPECT_GT(FrameOf(p, c, f).Visible(), 0) << "frame " << f;
        }
    }
}

// A 16-bit display keeps the top 5 bits of red and blue and 5 or 6 of green; black is the
// transparent colour, so a pixel meant to be seen needs some channel of 8 or more.
TEST(PictureFiles, NothingMeantToBeSeenTurnsTransparentInSixteenBits) {
    for (const SheetCase& c : kSheets) {
        SCOPED_TRACE(c.file);
        Picture p = Load(c.file);
        int lost = 0;
        for (const Rgb& px : p.pixels) {
            if (px.IsBlack()) continue;
            const bool zero565 = (px.r >> 3) == 0 && (px.g >> 2) == 0 && (px.b >> 3) == 0;
            const bool zero555 = (px.r >> 3) == 0 && (px.g >> 3) == 0 && (px.b >> 3) == 0;
            lost += zero565 || zero555;
        }
        EXPECT_EQ(lost, 0);
    }
}

TEST(PictureFiles, RocksAndShipsStayInsideTheirFrames) {
    for (const char* file :
         {"Astbig.gfb", "AstMid.gfb", "AstSm.gfb", "Player.gfb", "PlayerThrust.gfb"}) {
        SCOPED_TRACE(file);
        const SheetCase& c = Sheet(file);
        Picture p = Load(file);
        for (int f = 0; f < c.frameCount; ++f) {
            Frame fr = FrameOf(p, c, f);
            int edge = 0;
            for (int x = 0; x < fr.width; ++x)
                edge += !fr.At(x, 0).IsBlack() + !fr.At(x, fr.height - 1).IsBlack();
            for (int y = 0; y < fr.height; ++y)
                edge += !fr.At(0, y).IsBlack() + !fr.At(fr.width - 1, y).IsBlack();
            EXPECT_EQ(edge, 0) << "frame " << f << " is cut off by its frame";
        }
    }
}

TEST(PictureFiles, RocksTurnFromFrameToFrame) {
    for (const char* file : {"Astbig.gfb", "AstMid.gfb", "AstSm.gfb"}) {
        SCOPED_TRACE(file);
        const SheetCase& c = Sheet(file);
        Picture p = Load(file);
        for (int f = 0; f < c.frameCount; ++f) {
            Frame a = FrameOf(p, c, f), b = FrameOf(p, c, (f + 1) % c.frameCount);
            int differing = 0;
            for (int y = 0; y < c.frameHeight; ++y)
                for (int x = 0; x < c.frameWidth; ++x) differing += !(a.At(x, y) == b.At(x, y));
            EXPECT_GT(differing, 0) << "frames " << f << " and the next are the same";
        }
    }
}

// How far the visible pixels reach from the frame's centre in a direction.
double Reach(const Frame& f, double dx, double dy) {
    double best = -1e9;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (!f.At(x, y).IsBlack())
                best = std::max(best,
                                (x + 0.5 - f.width / 2.0) * dx + (y + 0.5 - f.height / 2.0) * dy);
    return best;
}

// Heading 0 thrusts down the screen and headings turn clockwise: the nose must lead that way
// and the flame trail the other way.
TEST(PictureFiles, TheShipPointsWhereItsThrustPushes) {
    struct HeadingCase {
        int heading;
        double dx, dy;
    };
    const HeadingCase headings[] = {
        {0, 0, 1}, {8, -1, 0}, {16, 0, -1}, {24, 1, 0}, {4, -0.7071, 0.7071}};
    const SheetCase& c = Sheet("Player.gfb");
    Picture plain = Load("Player.gfb"), thrust = Load("PlayerThrust.gfb");
    for (const HeadingCase& h : headings) {
        SCOPED_TRACE("heading " + std::to_string(h.heading));
        Frame ship = FrameOf(plain, c, h.heading), lit = FrameOf(thrust, c, h.heading);
        EXPECT_GT(Reach(ship, h.dx, h.dy), Reach(ship, -h.dx, -h.dy) + 2.0) << "nose not ahead";
        EXPECT_GT(Reach(lit, -h.dx, -h.dy), Reach(ship, -h.dx, -h.dy) + 3.0)
            << "no flame behind the tail";
    }
}

TEST(PictureFiles, ExplosionsGrowThenCoolFromFireToSmoke) {
    for (const char* file : {"ExpBig.gfb", "ExpSm.gfb"}) {
        SCOPED_TRACE(file);
        const SheetCase& c = Sheet(file);
        Picture p = Load(file);
        auto warmth = [&](int f) {  // mean red minus blue of the visible pixels
            Frame fr = FrameOf(p, c, f);
            double sum = 0;
            int n = 0;
            for (int y = 0; y < fr.height; ++y)
                for (int x = 0; x < fr.width; ++x)
                    if (!fr.At(x, y).IsBlack()) {
                        sum += fr.At(x, y).r - fr.At(x, y).b;
                        ++n;
                    }
            return n ? sum / n : 0.0;
        };
        EXPECT_GT(FrameOf(p, c, c.frameCount / 5).Visible(), FrameOf(p, c, 0).Visible() * 2);
        EXPECT_GT(warmth(2), 60.0) << "the fire should start hot";
        EXPECT_LT(warmth(c.frameCount * 4 / 5), 40.0) << "the end should be grey smoke";
    }
}

// The menu draws the panel over the previous captions before it draws the new ones: any
// transparent pixel would leave an old highlight showing.
TEST(PictureFiles, MenuPanelIsOpaqueAndEveryCaptionHasTwoLooks) {
    Picture panel = Load("MenuFrm.gfb");
    int clear = 0;
    for (const Rgb& px : panel.pixels) clear += px.IsBlack();
    EXPECT_EQ(clear, 0);

    const SheetCase& c = Sheet("MenuTxt.gfb");
    Picture captions = Load("MenuTxt.gfb");
    for (int item = 0; item < 10; ++item) {
        Frame plain = FrameOf(captions, c, 2 * item), chosen = FrameOf(captions, c, 2 * item + 1);
        EXPECT_GT(chosen.Visible(), plain.Visible()) << "item " << item << " has no highlight";
    }
}

TEST(PictureFiles, ShotIsABrightBolt) {
    Picture shot = Load("Shoot.gfb");
    int bright = 0;
    for (const Rgb& px : shot.pixels) bright += px.r > 200 && px.g > 200 && px.b > 200;
    EXPECT_GE(bright, 2);
}

}  // namespace
