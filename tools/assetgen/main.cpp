// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Brakmoor's data generator: paints the pictures, synthesizes the sounds and the music and
// writes the song, all from code, into grp/, sfx/ and cd/ of the given run folder.
//
//   brakmoor_assetgen <run folder>
//   brakmoor_assetgen --contact-sheet <picture.bmp>
//   brakmoor_assetgen --icons <folder> <size>...   brakmoor-<size>.png and window_icon.inc
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "contact_sheet.h"
#include "effects.h"
#include "file_writers.h"
#include "icon.h"
#include "midi_writer.h"
#include "painters.h"
#include "songs.h"
#include "synth.h"

namespace {

namespace fs = std::filesystem;
using namespace gen;

struct Sheet {
    SheetLayout layout;
    Image picture;
};

std::vector<Sheet> PaintSheets() {
    std::vector<Sheet> sheets;
    sheets.push_back({kBigRockLayout, PaintRocks(kBigRockLayout)});
    sheets.push_back({kMidRockLayout, PaintRocks(kMidRockLayout)});
    sheets.push_back({kSmallRockLayout, PaintRocks(kSmallRockLayout)});
    sheets.push_back({kShotLayout, PaintShot()});
    sheets.push_back({kShipLayout, PaintShip(false)});
    sheets.push_back({kThrustShipLayout, PaintShip(true)});
    sheets.push_back({kBigExplosionLayout, PaintExplosion(kBigExplosionLayout)});
    sheets.push_back({kSmallExplosionLayout, PaintExplosion(kSmallExplosionLayout)});
    sheets.push_back({kMenuFrameLayout, PaintMenuFrame()});
    sheets.push_back({kMenuTextLayout, PaintMenuCaptions()});
    return sheets;
}

void WritePictures(const fs::path& grp) {
    fs::create_directories(grp);
    WriteFile((grp / "Backgnd.gfb").string(), EncodeBmp(PaintBackground()));
    for (const Sheet& s : PaintSheets())
        WriteFile((grp / s.layout.file).string(), EncodeBmp(s.picture));
}

void WriteSounds(const fs::path& sfx) {
    fs::create_directories(sfx);
    // The effects: 16-bit mono; some with the 16-byte format record, some with the 18-byte
    // one, so both layouts the loader accepts are in use.
    WaveFormat effect{1, kEffectRate, 16, false};
    WaveFormat effectExtended{1, kEffectRate, 16, true};
    WriteFile((sfx / "thrust.sfq").string(), EncodeWave(effect, ThrustSound(), "Thrust"));
    WriteFile((sfx / "fire2.sfq").string(), EncodeWave(effectExtended, FireSound(), "Fire"));
    WriteFile((sfx / "explosionbig.sfq").string(),
              EncodeWave(effect, BigExplosionSound(), "Big explosion"));
    WriteFile((sfx / "explosionlast.sfq").string(),
              EncodeWave(effectExtended, LastExplosionSound(), "Last explosion"));
    WriteFile((sfx / "844.sfq").string(),
              EncodeWave({1, 44100, 16, false}, SampleTone(44100), "Volume sample"));

    // The streamed music: 8-bit unsigned mono, rendered as a seamless loop.
    RenderOptions loop;
    loop.sampleRate = 22050;
    loop.stereo = false;
    loop.seamlessLoop = true;
    loop.peak = 0.6;
    WriteFile((sfx / "fast8bitmono.sfq").string(),
              EncodeWave({1, 22050, 8, false}, RenderScore(StreamedTune(), loop), "Drift"));

    WriteFile((sfx / "Cccool.sfq").string(), EncodeMidi(MidiSong()));
}

void WriteDisc(const fs::path& cd) {
    fs::create_directories(cd);
    RenderOptions options;
    options.sampleRate = 44100;
    options.stereo = true;
    options.tailSeconds = 2.5;
    int number = 1;
    for (const Score& track : DiscTracks()) {
        char name[32];
        std::snprintf(name, sizeof name, "track%02d.wav", number++);
        WriteFile((cd / name).string(),
                  EncodeWave({2, 44100, 16, false}, RenderScore(track, options), track.title));
    }
}

void WriteContactSheet(const std::string& path) {
    std::vector<Sheet> sheets = PaintSheets();
    std::vector<NamedPicture> pictures;
    for (const Sheet& s : sheets)
        pictures.push_back({s.layout.file, &s.picture, s.layout.frameWidth, s.layout.frameHeight});
    WriteFile(path, EncodeBmp(MakeContactSheet(pictures)));
}

// The icon at every size the build asks for (those of the desktop's icon theme), and the
// window's own copy as source text for the game.
void WriteIcons(const fs::path& folder, const std::vector<int>& sizes) {
    fs::create_directories(folder);
    for (int size : sizes) {
        WriteFile((folder / ("brakmoor-" + std::to_string(size) + ".png")).string(),
                  EncodePng(PaintIcon(size)));
    }
    const std::string source = EncodeIconSource(PaintIcon(64));
    WriteFile((folder / "window_icon.inc").string(), Bytes(source.begin(), source.end()));
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::string(argv[1]) == "--contact-sheet") {
            WriteContactSheet(argv[2]);
            return 0;
        }
        if (argc >= 4 && std::string(argv[1]) == "--icons") {
            std::vector<int> sizes;
            for (int i = 3; i < argc; ++i) {
                const int size = std::atoi(argv[i]);
                if (size < 1 || size > 4096)
                    throw std::runtime_error("bad icon size " + std::string(argv[i]));
                sizes.push_back(size);
            }
            WriteIcons(argv[2], sizes);
            return 0;
        }
        if (argc != 2) {
            std::fprintf(stderr,
                         "usage: %s <run folder>\n       %s --contact-sheet <picture.bmp>\n"
                         "       %s --icons <folder> <size>...\n",
                         argv[0], argv[0], argv[0]);
            return 2;
        }
        // The three folders are independent: make them side by side on the build's cores.
        const fs::path root = argv[1];
        std::string failures[3];
        auto guarded = [](std::string& failure, auto job) {
            try {
                job();
            } catch (const std::exception& e) {
                failure = e.what();
            }
        };
        std::thread pictures(guarded, std::ref(failures[0]), [&] { WritePictures(root / "grp"); });
        std::thread disc(guarded, std::ref(failures[1]), [&] { WriteDisc(root / "cd"); });
        guarded(failures[2], [&] { WriteSounds(root / "sfx"); });
        pictures.join();
        disc.join();
        for (const std::string& failure : failures)
            if (!failure.empty()) throw std::runtime_error(failure);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brakmoor_assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
