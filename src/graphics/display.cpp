// The display is still to come: surfaces, the flip chain, frame composition, the pause
// darkening and the fades. Until then every frame shows black, paced like a flip.
#include "graphics/display.h"

#include <cstdint>
#include <vector>

#include "platform/host/host.h"

void InitDisplay() {}
void ShutdownDisplay() {}
void DrawFrame() {
    static const std::vector<std::uint16_t> black(640 * 480, 0);
    host::Current().PresentFrame(black.data(), 640 * 2, host::PixelLayout::Rgb565, true);
}
void ShowPauseScreen() {}
void FadePresent(int) {}
