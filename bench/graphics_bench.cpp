// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Speed of the frame composition, the sprite blit, the fade and the pause darkening, each as a
// ratio against a baseline timed in the same loop: plain frame memcpys, and SDL's own
// colour-keyed blit of the same sprite frames on RGB565 surfaces. The game's own figures use a
// host that shows nothing; the SDL host's present path is measured on its own, against SDL's
// plain way of showing the same 16-bit pixels. Every figure is the median of five repetitions
// and carries the machine's load average (counter "load_avg"), which the ratios are read with.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/display.h"
#include "graphics/screen_text.h"
#include "graphics/sprite_drawing.h"
#include "graphics/sprite_sheets.h"
#include "platform/host/host.h"
#include "platform/host/sdl/sdl_host.h"
#include "support/bmp_writer.h"
#include "util/frame_format.h"

namespace {

constexpr std::size_t kFramePixels = std::size_t{kFrameWidth} * kFrameHeight;

// Time on this thread's processor clock: other programs sharing the machine do not count.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(duration(std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec));
    }
};

class SilentHost final : public host::Host {
  public:
    bool OpenDisplay() override { return true; }
    bool CreateMainWindow(const char*, int, int) override { return true; }
    void DestroyMainWindow() override {}
    void SetCursorVisible(bool) override {}
    void SetFullscreen(bool) override {}
    bool PollWindowEvent(host::WindowEvent&) override { return false; }
    void WaitWindowEvent() override {}
    void WaitForEvents(std::uint32_t) override {}
    void PostCloseRequest() override {}
    std::size_t ReadKeyEvents(host::KeyEvent*, std::size_t) override { return 0; }
    void PresentFrame(const std::uint16_t*, int, PixelLayout, bool) override {}
    void WaitRetrace() override {}
    bool StartAudio(host::AudioPullFn, void*) override { return false; }
    void StopAudio() override {}
    void LockAudio() override {}
    void UnlockAudio() override {}
    std::uint32_t Milliseconds() override { return now += 16; }
    std::int64_t CalendarSeconds() override { return 0; }
    void Sleep(std::uint32_t) override {}
    void ShowMessageBox(const char*, const char*) override {}
    [[noreturn]] void Exit(int status) override { std::exit(status); }

  private:
    std::uint32_t now = 0;
};

// A 24-bit BMP of the given size: shaded discs filling each frame of the grid on black, like
// the rocks and explosions, or a full-screen starless gradient for the background.
void WritePicture(const std::string& path, int width, int height, int frameWidth, int frameHeight) {
    WriteBmp24(path, width, height, [=](int x, int y) -> std::uint32_t {
        std::uint32_t shade = static_cast<std::uint32_t>(40 + (x + y) % 160);
        if (frameWidth > 0) {
            const int dx = 2 * (x % frameWidth) - frameWidth;
            const int dy = 2 * (y % frameHeight) - frameHeight;
            if (dx * dx + dy * dy > frameWidth * frameHeight * 3 / 4) shade = 0;
        }
        return ((shade / 2) << 16) | (shade << 8) | shade;  // red half, green and blue full
    });
}

// The display up over pictures of the game's sizes, with a busy scene in the render list:
// 3 large, 6 medium, 12 small rocks, 10 shots, the ship and 3 explosions, some over the edges.
class Scene {
  public:
    Scene() {
        host::Install(&silentHost);
        folder = std::filesystem::temp_directory_path() / "brakmoor-graphics-bench";
        std::filesystem::create_directories(folder / "grp");
        struct Picture {
            const char* name;
            int width, height, frameWidth, frameHeight;
        };
        const Picture pictures[] = {
            {"Backgnd", kFrameWidth, kFrameHeight, 0, 0},
            {"Astbig", 630, 445, 90, 89},
            {"AstMid", 600, 171, 60, 57},
            {"AstSm", 630, 56, 30, 28},
            {"Player", 600, 150, 50, 50},
            {"PlayerThrust", 600, 150, 50, 50},
            {"ExpBig", 600, 774, 100, 86},
            {"ExpSm", 640, 140, 40, 35},
            {"Shoot", 4, 4, 4, 4},
            {"MenuFrm", 212, 252, 212, 252},
            {"MenuTxt", 612, 130, 153, 26},
        };
        for (const Picture& p : pictures) {
            WritePicture((folder / "grp" / (std::string(p.name) + ".gfb")).string(), p.width,
                         p.height, p.frameWidth, p.frameHeight);
        }
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        InitDisplay();
        CreateSpriteSheets();
        SetScoreText(123450);
        auto add = [this](int sheet, int count, int step) {
            for (int i = 0; i < count; ++i) {
                SpriteInstance* instance = MakeSpriteInstance(sheet);
                instance->x = (i * step * 37 + sheet * 53) % 700 - 30;
                instance->y = (i * step * 23 + sheet * 71) % 520 - 20;
                instance->currentFrame = static_cast<std::uint32_t>(i * 7) % instance->frameCount;
                RenderListInsert(instance);
                sprites.push_back(instance);
            }
        };
        add(0, 3, 5);
        add(1, 6, 4);
        add(2, 12, 3);
        add(3, 10, 2);
        add(4, 1, 1);
        add(6, 3, 6);
    }
    ~Scene() {
        DestroySpriteSheets();
        ShutdownDisplay();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
        host::Install(nullptr);
    }
    std::vector<SpriteInstance*> sprites;

  private:
    SilentHost silentHost;
    std::filesystem::path folder;
    std::filesystem::path previous;
};

// The machine's load average over the last minute: the processes running or waiting to run.
double LoadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Frames {
    std::vector<std::uint16_t> a = std::vector<std::uint16_t>(kFramePixels, 1);
    std::vector<std::uint16_t> b = std::vector<std::uint16_t>(kFramePixels, 2);
    void Copy() {
        std::memcpy(b.data(), a.data(), kFramePixels * 2);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
};

// Times `subject` and then `baseline` in every iteration and reports the ratio of their totals
// against `limit`, so both see the same machine at the same moment.
template <typename Subject, typename Baseline>
void CompareTimes(benchmark::State& state, double limit, Subject subject, Baseline baseline) {
    double subjectSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        subject();
        const auto t1 = Clock::now();
        baseline();
        const auto t2 = Clock::now();
        subjectSeconds += Seconds(t1 - t0);
        baselineSeconds += Seconds(t2 - t1);
    }
    state.counters["ratio"] = subjectSeconds / baselineSeconds;
    state.counters["limit"] = limit;
    state.counters["load_avg"] = LoadAverage();
}

void BM_DrawFrameAgainstTwoFrameCopies(benchmark::State& state) {
    Scene scene;
    Frames frames;
    CompareTimes(
        state, 1.3, [] { DrawFrame(); },
        [&frames] {
            frames.Copy();
            frames.Copy();
        });
}
BENCHMARK(BM_DrawFrameAgainstTwoFrameCopies)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DrawSpriteAgainstSdlKeyedBlit(benchmark::State& state) {
    Scene scene;
    // SDL's surfaces over the very same pixels: each sprite picture and a frame-sized target.
    std::vector<SDL_Surface*> sources;
    for (SpriteInstance* sprite : scene.sprites) {
        IDirectDrawSurface* picture = sprite->surfaces[0];
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
            picture->pixels(), picture->width(), picture->height(), 16, picture->pitchPixels() * 2,
            SDL_PIXELFORMAT_RGB565);
        SDL_SetColorKey(s, SDL_TRUE, 0);
        sources.push_back(s);
    }
    std::vector<std::uint16_t> target(kFramePixels, 0);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormatFrom(
        target.data(), kFrameWidth, kFrameHeight, 16, kFrameWidth * 2, SDL_PIXELFORMAT_RGB565);
    CompareTimes(
        state, 0.3,
        [&scene] {
            for (SpriteInstance* sprite : scene.sprites) DrawSprite(sprite);
        },
        [&] {
            for (std::size_t i = 0; i < scene.sprites.size(); ++i) {
                const SpriteInstance* sprite = scene.sprites[i];
                const FrameRect& f = sprite->frameRects[sprite->currentFrame];
                SDL_Rect from{f.left, f.top, f.right - f.left, f.bottom - f.top};
                SDL_Rect to{sprite->x, sprite->y, 0, 0};
                SDL_BlitSurface(sources[i], &from, screen, &to);
            }
            benchmark::DoNotOptimize(target.data());
        });
    for (SDL_Surface* s : sources) SDL_FreeSurface(s);
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_DrawSpriteAgainstSdlKeyedBlit)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FadePresentAgainstOneFrameCopy(benchmark::State& state) {
    Scene scene;
    DrawFrame();
    Frames frames;
    int level = 255;
    CompareTimes(
        state, 1.3,
        [&level] {
            FadePresent(level);
            level = level > 10 ? level - 10 : 255;
        },
        [&frames] { frames.Copy(); });
}
BENCHMARK(BM_FadePresentAgainstOneFrameCopy)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ShowPauseScreenAgainstOneFrameCopy(benchmark::State& state) {
    Scene scene;
    DrawFrame();
    Frames frames;
    CompareTimes(
        state, 1.3, [] { ShowPauseScreen(); }, [&frames] { frames.Copy(); });
}
BENCHMARK(BM_ShowPauseScreenAgainstOneFrameCopy)->Repetitions(5)->ReportAggregatesOnly(true);

// The SDL host's present path (the 16-bit frame into the window's texture, the texture into
// the window, shown) against SDL's plain way with the same pixels: SDL_UpdateTexture of an
// RGB565 texture, one render copy and the same showing. On SDL's dummy video driver unless
// SDL_VIDEODRIVER chooses another, so the renderer is the one a machine without a graphics
// device uses.
void BM_SdlPresentAgainstUpdateTexture(benchmark::State& state) {
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    host::SdlHost sdl;
    sdl.SetFullscreen(false);
    if (!sdl.OpenDisplay() || !sdl.CreateMainWindow("present", kFrameWidth, kFrameHeight)) {
        state.SkipWithError("no SDL window");
        return;
    }
    SDL_Renderer* renderer = nullptr;
    for (Uint32 id = 1; id < 16 && renderer == nullptr; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) renderer = SDL_GetRenderer(window);
    }
    SDL_Texture* texture = renderer == nullptr ? nullptr
                                               : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                                                   SDL_TEXTUREACCESS_STREAMING,
                                                                   kFrameWidth, kFrameHeight);
    if (texture == nullptr) {
        state.SkipWithError("no renderer to compare with");
        return;
    }
    // A frame as the surfaces hold it: rows 648 pixels apart, every pixel different.
    constexpr int kPitchPixels = 648;
    std::vector<std::uint16_t> pixels(kPitchPixels * kFrameHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint16_t>(i * 37);
    CompareTimes(
        state, 1.2,
        [&] { sdl.PresentFrame(pixels.data(), kPitchPixels * 2, PixelLayout::Rgb565, false); },
        [&] {
            SDL_UpdateTexture(texture, nullptr, pixels.data(), kPitchPixels * 2);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        });
    SDL_DestroyTexture(texture);
    sdl.Shutdown();
}
BENCHMARK(BM_SdlPresentAgainstUpdateTexture)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
