#include "display_fixture.h"

#include <atomic>
#include <filesystem>
#include <fstream>

#include <unistd.h>

void WriteBmp24(const std::string& path, int width, int height,
                const std::function<std::uint32_t(int, int)>& colour) {
    const int stride = (width * 3 + 3) & ~3;
    std::vector<std::uint8_t> file(54 + static_cast<std::size_t>(stride) * height, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = &file[54 + static_cast<std::size_t>(height - 1 - y) * stride];
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            row[3 * x] = static_cast<std::uint8_t>(c);
            row[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(c >> 16);
        }
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
}

std::uint32_t BackgroundColour(int x, int y) {
    return (static_cast<std::uint32_t>(8 + (x * 7) % 240) << 16) |
           (static_cast<std::uint32_t>(8 + (y * 5) % 240) << 8) |
           static_cast<std::uint32_t>(8 + ((x + y) * 3) % 240);
}

std::uint32_t SpriteColour(int x, int y) {
    if (x % 10 < 5) return 0;
    return 0x008000u | (static_cast<std::uint32_t>(8 * (y % 30) + 8) << 16) |
           static_cast<std::uint32_t>(8 * (x % 30) + 8);
}

std::string MakeAssetFolder() {
    static std::atomic<int> counter{0};
    const auto root =
        std::filesystem::temp_directory_path() /
        ("brakmoor-graphics-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root / "grp");
    WriteBmp24((root / "grp/Backgnd.gfb").string(), 640, 480, BackgroundColour);
    for (const char* name : {"Astbig", "AstMid", "AstSm", "Player", "PlayerThrust", "ExpBig",
                             "ExpSm", "Shoot", "MenuFrm", "MenuTxt"}) {
        WriteBmp24((root / "grp" / (std::string(name) + ".gfb")).string(), 60, 40, SpriteColour);
    }
    return root.string();
}

std::uint16_t PixelAt(IDirectDrawSurface* surface, int x, int y) {
    return surface->At(x, y);
}

void FillSurface(IDirectDrawSurface* surface, const std::function<std::uint16_t(int, int)>& value) {
    for (int y = 0; y < surface->height(); ++y) {
        for (int x = 0; x < surface->width(); ++x) surface->At(x, y) = value(x, y);
    }
}

void DisplayTest::StartDisplay(platform::DisplayLayout layout) {
    platform::SelectDisplayLayout(layout);
    folder = MakeAssetFolder();
    workingDirectory = std::make_unique<ScopedWorkingDirectory>(folder);
    InitDisplay();
}

void DisplayTest::TearDown() {
    ShutdownDisplay();
    workingDirectory.reset();
    if (!folder.empty()) std::filesystem::remove_all(folder);
    platform::SelectDisplayLayout(platform::DisplayLayout::Rgb565);
    HostTest::TearDown();
}
