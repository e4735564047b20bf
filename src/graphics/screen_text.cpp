// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The three text lines of every frame (frame rate, pixel layout, score) and the text primitive
// they and the pause screen share.
#include "graphics/screen_text.h"

#include <cstdio>

#include "graphics/display.h"
#include "platform/winapi/ddraw.h"
#include "platform/winapi/timer.h"

namespace {

constexpr COLORREF kGreen = 0x0000FF00;

// "Player1: " and any 32-bit number with its sign, plus the terminator.
char scoreText[21] = "";

// The frame counter: frames since the last update, when that was, the rate it found.
std::uint32_t countedFrames = 0;
std::uint32_t lastUpdateMs = 0;
std::uint32_t frameRate = 0;
char counterText[24] = "";

}  // namespace

void SetScoreText(std::int32_t score) {
    std::snprintf(scoreText, sizeof scoreText, "Player1: %.6d", static_cast<int>(score));
}

const char* ScoreText() {
    return scoreText;
}

const char* FrameCounterText() {
    return counterText;
}

HRESULT DrawTextOnSurface(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y,
                          const char* text, COLORREF colour) {
    if (surface == nullptr) return DDERR_INVALIDOBJECT;
    HDC dc = nullptr;
    const HRESULT result = surface->GetDC(&dc);
    if (result != DD_OK) return result;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    TextOutA(dc, x, y, text, lstrlenA(text));
    surface->ReleaseDC(dc);
    return DD_OK;
}

void DrawSurfaceText(std::int32_t x, std::int32_t y, const char* text, COLORREF colour) {
    DrawTextOnSurface(FrameSurface, x, y, text, colour);
}

void DrawDiagnostics() {
    DrawFrameCounter();
    const char* line = "ERROR";
    switch (PixelFormatCode) {
        case 15:
            line = "15 bit";
            break;
        case 16:
            line = "16 bit";
            break;
        case 24:
            line = "24 bit";
            break;
        case 32:
            line = "32 bit";
            break;
        default:
            break;
    }
    DrawSurfaceText(0, 15, line, kGreen);
}

void DrawFrameCounter() {
    ++countedFrames;
    const std::uint32_t elapsed = timeGetTime() - lastUpdateMs;
    if (elapsed > 1000) {
        frameRate =
            static_cast<std::uint32_t>(static_cast<std::uint64_t>(countedFrames) * 1000 / elapsed);
        lastUpdateMs = timeGetTime();
        countedFrames = 0;
    }
    std::snprintf(counterText, sizeof counterText, "%u %s", frameRate, "FPS");
    DrawSurfaceText(0, 0, counterText, kGreen);
}
