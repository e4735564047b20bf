// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The display stand-in: surfaces with a pitch wider than their rows, locks, the colour-keyed
// fast blit, the flip chain, restoring, device contexts, the screen refresh of drawing on the
// visible surface, and fault injection on every operation.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/screen_refresh.h"
#include "platform/fault_injection.h"
#include "platform/winapi/ddraw.h"
#include "platform/winapi/gdi.h"
#include "support/test_host_fixture.h"

namespace {

// Every test starts with the 565 layout, a device, and a primary surface with two back buffers,
// which makes a chain of three. The back buffer is taken from the primary rather than created on
// its own.
class DirectDrawTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        platform::SelectDisplayLayout(PixelLayout::Rgb565);
        ASSERT_EQ(DirectDrawCreate(nullptr, &device, nullptr), DD_OK);
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof desc;
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = 2;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        ASSERT_EQ(device->CreateSurface(&desc, &primary, nullptr), DD_OK);
        DDSCAPS caps{DDSCAPS_BACKBUFFER};
        ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
    }
    void TearDown() override {
        // After all three are released, LiveSurfaceCount must be zero, so every surface a test
        // made must also have been released. The layout is set back to 565 because one test
        // switches it to 555.
        primary->Release();
        back->Release();
        device->Release();
        EXPECT_EQ(platform::LiveSurfaceCount(), 0);
        platform::SelectDisplayLayout(PixelLayout::Rgb565);
        HostTest::TearDown();
    }
    // Makes an offscreen surface. systemMemory decides whether Restore keeps its pixels, as the
    // restore test shows. EXPECT is used rather than ASSERT because the helper returns a value.
    IDirectDrawSurface* Plain(int width, int height, bool systemMemory = true) {
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = static_cast<DWORD>(width);
        desc.dwHeight = static_cast<DWORD>(height);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (systemMemory ? DDSCAPS_SYSTEMMEMORY : 0);
        IDirectDrawSurface* surface = nullptr;
        EXPECT_EQ(device->CreateSurface(&desc, &surface, nullptr), DD_OK);
        return surface;
    }
    IDirectDraw2* device = nullptr;
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* back = nullptr;
};

}  // namespace

TEST_F(DirectDrawTest, LockGivesTheFirstPixelAndAPitchWiderThanTheRow) {
    IDirectDrawSurface* surface = Plain(7, 3);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(desc.dwWidth, 7u);
    EXPECT_EQ(desc.dwHeight, 3u);
    // A 7-pixel row is 14 bytes, and the pitch must exceed that and be a multiple of 4. Code that
    // steps rows by width instead of pitch reads the wrong pixels.
    EXPECT_GT(desc.lPitch, 7 * 2);
    EXPECT_EQ(desc.lPitch % 4, 0);
    // Row 2 starts 2 × lPitch bytes after the first pixel. It is addressed in bytes before being
    // read as 16-bit pixels.
    auto* row2 = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(desc.lpSurface) +
                                                  2 * desc.lPitch);
    row2[6] = 0xBEEF;
    EXPECT_EQ(surface->Unlock(nullptr), DD_OK);
    // At reads the same pixel that was written through the lock, so At and the lock agree on the
    // pitch.
    EXPECT_EQ(surface->At(6, 2), 0xBEEF);
    // A second Unlock without a Lock is refused.
    EXPECT_EQ(surface->Unlock(nullptr), DDERR_NOTLOCKED);
    EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, 16u);
    // 0x07E0 is the six-bit green field of RGB565.
    EXPECT_EQ(desc.ddpfPixelFormat.dwGBitMask, 0x07E0u);
    surface->Release();
}

TEST_F(DirectDrawTest, KeyedBlitSkipsExactlyThePixelsOfValueZero) {
    // Every pattern of zero and non-zero pixels over a few words, at odd and even offsets, so
    // that whole, empty and mixed groups and the row tail are all met.
    constexpr int kWidth = 13;
    IDirectDrawSurface* source = Plain(kWidth, 16);
    IDirectDrawSurface* target = Plain(40, 20);
    DDCOLORKEY key{0, 0};
    ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // A pixel is non-zero when bit x%4 of y is set. Rows 0 to 15 therefore give all 16
            // patterns over each group of four columns. Non-zero values are x+1+(y<<8), which is
            // never zero: x=2, y=5 gives 5>>2=1, so the value is 0x503.
            source->At(x, y) =
                ((y >> (x % 4)) & 1) != 0 ? static_cast<std::uint16_t>(x + 1 + (y << 8)) : 0;
        }
    }
    // Shifting the target by 0 to 3 pixels changes the alignment of every group the blit meets.
    for (int offset : {0, 1, 2, 3}) {
        for (int y = 0; y < 20; ++y) {
            // 0x7777 marks untouched pixels, so a skipped key pixel is told apart from a copied
            // one.
            for (int x = 0; x < 40; ++x) target->At(x, y) = 0x7777;
        }
        RECT all{0, 0, kWidth, 16};
        ASSERT_EQ(
            target->BltFast(static_cast<DWORD>(offset), 2, source, &all, DDBLTFAST_SRCCOLORKEY),
            DD_OK);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint16_t s = source->At(x, y);
                ASSERT_EQ(target->At(x + offset, y + 2), s == 0 ? 0x7777 : s)
                    << offset << ": " << x << "," << y;
            }
            // The pixel just past the row's end must stay untouched.
            ASSERT_EQ(target->At(offset + kWidth, y + 2), 0x7777);
        }
    }
    // Without the key flag every pixel is copied.
    RECT part{1, 1, 5, 2};
    // The source rect {1,1,5,2} is row 1, columns 1 to 4, put at target x 30. Source column x
    // therefore lands at target column 29+x.
    ASSERT_EQ(target->BltFast(30, 0, source, &part, DDBLTFAST_NOCOLORKEY), DD_OK);
    for (int x = 1; x < 5; ++x) EXPECT_EQ(target->At(29 + x, 0), source->At(x, 1));
    source->Release();
    target->Release();
}

TEST_F(DirectDrawTest, KeyedBlitOfEveryRowWidthEndsExactlyAtItsLastPixel) {
    // Rows are copied in groups of 8 or 16 pixels; a width that is no whole number of groups
    // ends in a group overlapping the one before it. Key pixels sit at the start, inside and at
    // the end of each row, and the pixel after the row must stay as it was.
    const int widths[] = {1, 7, 8, 9, 15, 16, 17, 24, 31, 32, 33, 50, 90, 100};
    for (int width : widths) {
        IDirectDrawSurface* source = Plain(width, 3);
        IDirectDrawSurface* target = Plain(width + 20, 3);
        DDCOLORKEY key{0, 0};
        ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < width; ++x) {
                // Key pixels run every third pixel along diagonals, and the last pixel of each row
                // is always a key. For width 9, row 0 keys x = 0, 3, 6 and 8.
                const bool keyed = (x + y) % 3 == 0 || x == width - 1;
                // Non-key values are at least 1, so they can never be taken for the key.
                source->At(x, y) = keyed ? 0 : static_cast<std::uint16_t>(0x100 * y + x + 1);
            }
            for (int x = 0; x < width + 20; ++x) target->At(x, y) = 0x7777;
        }
        RECT all{0, 0, width, 3};
        ASSERT_EQ(target->BltFast(3, 0, source, &all, DDBLTFAST_SRCCOLORKEY), DD_OK);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < width + 20; ++x) {
                // Outside the blitted columns the expected source is 0, which stands for "still
                // 0x7777".
                const std::uint16_t s = x >= 3 && x < 3 + width ? source->At(x - 3, y) : 0;
                ASSERT_EQ(target->At(x, y), s == 0 ? 0x7777 : s) << width << ": " << x << "," << y;
            }
        }
        source->Release();
        target->Release();
    }
}

TEST_F(DirectDrawTest, FastBlitRefusesWhatItCannotDoWithoutWriting) {
    IDirectDrawSurface* source = Plain(10, 10);
    IDirectDrawSurface* target = Plain(20, 20);
    IDirectDrawSurface* unkeyed = Plain(4, 4);
    DDCOLORKEY key{0, 0};
    source->SetColorKey(DDCKEY_SRCBLT, &key);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) source->At(x, y) = 5;
    }
    struct Case {
        RECT rect;
        DWORD x, y;
    };
    // Refused cases: zero width, left past right, negative left, right 11 beyond the 10-wide
    // source, a 10-wide rect at x or y 11 that would end at 21 in a 20-wide target, and an x of
    // 0xFFFFFFFF, which reads as -1 if taken as signed.
    const Case refused[] = {
        {{0, 0, 0, 5}, 0, 0},           {{5, 0, 4, 5}, 0, 0},    {{-1, 0, 5, 5}, 0, 0},
        {{0, 0, 11, 5}, 0, 0},          {{0, 0, 10, 10}, 11, 0}, {{0, 0, 10, 10}, 0, 11},
        {{0, 0, 5, 5}, 0xFFFFFFFFu, 0},
    };
    for (const Case& c : refused) {
        RECT rect = c.rect;
        EXPECT_EQ(target->BltFast(c.x, c.y, source, &rect, DDBLTFAST_SRCCOLORKEY),
                  DDERR_INVALIDRECT);
    }
    // Every refused call left the target at its initial zeros.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) ASSERT_EQ(target->At(x, y), 0);
    }
    // Asking for a colour-keyed blit from a surface with no key set is refused.
    EXPECT_EQ(target->BltFast(0, 0, unkeyed, nullptr, DDBLTFAST_SRCCOLORKEY), DDERR_NOCOLORKEY);
    source->MarkLost();
    // A lost source surface makes the blit fail.
    EXPECT_EQ(target->BltFast(0, 0, source, nullptr, DDBLTFAST_SRCCOLORKEY), DDERR_SURFACELOST);
    source->Release();
    target->Release();
    unkeyed->Release();
}

TEST_F(DirectDrawTest, FlipShowsEachBackBufferInTurnAndWaitsForTheRetrace) {
    for (std::uint16_t frame = 1; frame <= 5; ++frame) {
        // Marks the first and last pixel of the 640×480 back buffer with the frame number.
        back->At(0, 0) = frame;
        back->At(639, 479) = frame;
        ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);
        // Each flip hands exactly one frame to the host.
        ASSERT_EQ(Host().framesPresented, frame);
        EXPECT_EQ(Host().lastFrame[0], frame);
        EXPECT_EQ(Host().lastFrame[640 * 480 - 1], frame);
        EXPECT_EQ(primary->At(0, 0), frame);
    }
    // The chain has three buffers: the back buffer now holds what was shown three flips ago.
    EXPECT_EQ(back->At(0, 0), 3);
    // One retrace wait per flip.
    EXPECT_EQ(Host().retraceWaits, 5);
    EXPECT_EQ(Host().lastFrameLayout, PixelLayout::Rgb565);
    // Only the primary surface can flip.
    EXPECT_EQ(back->Flip(nullptr, 0), DDERR_NOTFLIPPABLE);
    back->MarkLost();
    // A lost back buffer makes the primary's flip fail, and no frame is presented.
    EXPECT_EQ(primary->Flip(nullptr, 0), DDERR_SURFACELOST);
    EXPECT_EQ(Host().framesPresented, 5);
}

TEST_F(DirectDrawTest, FiveFiveFiveLayoutIsReportedAndHandedOverAsSuch) {
    platform::SelectDisplayLayout(PixelLayout::Rgb555);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    back->GetSurfaceDesc(&desc);
    // RGB555 masks: five bits each, red from bit 10 and green from bit 5.
    EXPECT_EQ(desc.ddpfPixelFormat.dwRBitMask, 0x7C00u);
    EXPECT_EQ(desc.ddpfPixelFormat.dwGBitMask, 0x03E0u);
    // White packs to 31<<10 | 31<<5 | 31 = 0x7FFF. Full green is 31<<5 = 0x03E0.
    EXPECT_EQ(platform::PackDisplayColour(255, 255, 255), 0x7FFF);
    EXPECT_EQ(platform::PackDisplayColour(0, 255, 0), 0x03E0);
    primary->Flip(nullptr, 0);
    // The presented frame carries the layout chosen, so the host can decode it.
    EXPECT_EQ(Host().lastFrameLayout, PixelLayout::Rgb555);
}

TEST_F(DirectDrawTest, RestoreEmptiesDisplayMemoryAndKeepsSystemMemory) {
    IDirectDrawSurface* system = Plain(8, 8, true);
    IDirectDrawSurface* video = Plain(8, 8, false);
    system->At(1, 1) = 9;
    video->At(1, 1) = 9;
    back->At(1, 1) = 9;
    // After this every surface is lost. Lock and IsLost report it until Restore is called.
    platform::LoseAllSurfaces();
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    EXPECT_EQ(system->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(system->IsLost(), DDERR_SURFACELOST);
    // Restore brings each surface back. Only system memory keeps its pixels: the video surface and
    // the chain come back zeroed.
    for (auto* s : {system, video, primary}) EXPECT_EQ(s->Restore(), DD_OK);
    EXPECT_EQ(system->At(1, 1), 9);
    EXPECT_EQ(video->At(1, 1), 0);
    EXPECT_FALSE(back->lost());  // the chain comes back with the primary surface
    EXPECT_EQ(back->At(1, 1), 0);
    EXPECT_EQ(system->IsLost(), DD_OK);
    system->Release();
    video->Release();
}

TEST_F(DirectDrawTest, DrawingOnTheVisibleSurfaceIsShownOnceByTheScreenRefresh) {
    // With nothing drawn, a refresh presents nothing.
    platform::RefreshScreen();
    EXPECT_EQ(Host().framesPresented, 0);
    HDC dc = nullptr;
    ASSERT_EQ(primary->GetDC(&dc), DD_OK);
    // Only one device context can be out at a time.
    EXPECT_EQ(primary->GetDC(&dc), DDERR_DCALREADYCREATED);
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 0, 0, "W", 1);
    platform::RefreshScreen();
    EXPECT_EQ(Host().framesPresented, 0);  // not before the context is given back
    ASSERT_EQ(primary->ReleaseDC(dc), DD_OK);
    platform::RefreshScreen();
    // Once the context is returned, the refresh presents exactly one frame and, unlike Flip, waits
    // for no retrace.
    ASSERT_EQ(Host().framesPresented, 1);
    EXPECT_EQ(Host().retraceWaits, 0);
    bool red = false;
    // Searches the first 120 rows (8 × 640 × 15 = 76800 pixels) for 0xF800, which is full red in
    // 565.
    for (int i = 0; i < 8 * 640 * 15; ++i) red = red || Host().lastFrame[i] == 0xF800;
    EXPECT_TRUE(red);
    // A refresh with nothing newly drawn presents nothing more.
    platform::RefreshScreen();
    EXPECT_EQ(Host().framesPresented, 1);
}

TEST_F(DirectDrawTest, WaitingForTheVerticalBlankWaitsForTheHostRetrace) {
    // Waiting for the vertical blank waits once for the host retrace without presenting a frame.
    EXPECT_EQ(device->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr), DD_OK);
    EXPECT_EQ(Host().retraceWaits, 1);
    EXPECT_EQ(Host().framesPresented, 0);
}

TEST_F(DirectDrawTest, ModesAndSurfacesTheDeviceRefuses) {
    // Only 640×480 at 16 bits is accepted; both other sizes and other depths are refused.
    EXPECT_EQ(device->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
    EXPECT_EQ(device->SetDisplayMode(800, 600, 16, 0, 0), DDERR_INVALIDMODE);
    EXPECT_EQ(device->SetDisplayMode(640, 480, 32, 0, 0), DDERR_INVALIDMODE);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface* second = nullptr;
    // A second primary surface is refused, and the out pointer stays null.
    EXPECT_NE(device->CreateSurface(&desc, &second, nullptr), DD_OK);
    EXPECT_EQ(second, nullptr);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.dwWidth = 0;
    desc.dwHeight = 10;
    // A zero width is refused as an invalid parameter.
    EXPECT_EQ(device->CreateSurface(&desc, &second, nullptr), DDERR_INVALIDPARAMS);
    void* other = nullptr;
    // An interface GUID the device does not know is refused.
    EXPECT_NE(device->QueryInterface(GUID{1, 2, 3, {}}, &other), DD_OK);
}

TEST_F(DirectDrawTest, EveryOperationAnswersAnInjectedCodeOnce) {
    IDirectDrawSurface* surface = Plain(4, 4);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    DDCOLORKEY key{0, 0};
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    HDC dc = nullptr;
    IDirectDrawSurface* attached = nullptr;
    IDirectDraw* created = nullptr;
    void* queried = nullptr;
    // For each operation, a fault is injected for one call. The first call must return the
    // injected code, and the next must succeed.
    const std::pair<const char*, std::function<HRESULT()>> operations[] = {
        {"DirectDrawCreate", [&] { return DirectDrawCreate(nullptr, &created, nullptr); }},
        {"IDirectDraw2::SetCooperativeLevel",
         [&] { return device->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN); }},
        {"IDirectDraw2::QueryInterface",
         [&] { return device->QueryInterface(IID_IDirectDraw2, &queried); }},
        {"IDirectDraw2::SetDisplayMode",
         [&] { return device->SetDisplayMode(640, 480, 16, 0, 0); }},
        {"IDirectDraw2::WaitForVerticalBlank",
         [&] { return device->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr); }},
        {"IDirectDrawSurface::Lock",
         [&] {
             const HRESULT r = surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
             // A successful lock is undone, so the following call does not meet a surface that is
             // already locked.
             if (r == DD_OK) surface->Unlock(nullptr);
             return r;
         }},
        {"IDirectDrawSurface::BltFast",
         [&] { return back->BltFast(0, 0, surface, nullptr, DDBLTFAST_NOCOLORKEY); }},
        {"IDirectDrawSurface::Flip", [&] { return primary->Flip(nullptr, 0); }},
        {"IDirectDrawSurface::GetAttachedSurface",
         [&] {
             const HRESULT r = primary->GetAttachedSurface(&caps, &attached);
             // A successful lookup adds a reference, which is dropped again here.
             if (r == DD_OK) attached->Release();
             return r;
         }},
        {"IDirectDrawSurface::GetSurfaceDesc", [&] { return surface->GetSurfaceDesc(&desc); }},
        {"IDirectDrawSurface::SetColorKey",
         [&] { return surface->SetColorKey(DDCKEY_SRCBLT, &key); }},
        {"IDirectDrawSurface::Restore", [&] { return surface->Restore(); }},
        {"IDirectDrawSurface::GetDC",
         [&] {
             const HRESULT r = surface->GetDC(&dc);
             // The context is given back, so the next GetDC does not fail with
             // DDERR_DCALREADYCREATED.
             if (r == DD_OK) surface->ReleaseDC(dc);
             return r;
         }},
    };
    for (const auto& [name, call] : operations) {
        // The count of 1 makes only the next call fail.
        platform::InjectFault(name, 1, DDERR_WASSTILLDRAWING);
        EXPECT_EQ(call(), DDERR_WASSTILLDRAWING) << name;
        EXPECT_EQ(call(), DD_OK) << name;
    }
    // created was set by the call that succeeded after the injected failure.
    created->Release();
    device->Release();  // the reference the query added
    surface->Release();
}
