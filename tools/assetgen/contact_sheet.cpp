// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "contact_sheet.h"

#include <algorithm>

#include "font.h"

namespace gen {

Image MakeContactSheet(const std::vector<NamedPicture>& pictures) {
    const int margin = 8, labelHeight = 14;
    // Width fits the widest picture plus a margin each side, and height stacks a label strip,
    // picture and margin for each picture. So 64x32 and 128x64 pictures give a 144 by 148 sheet.
    int width = 0, height = margin;
    for (const NamedPicture& p : pictures) {
        width = std::max(width, p.picture->Width() + 2 * margin);
        height += labelHeight + p.picture->Height() + margin;
    }
    Image sheet(width, height);
    sheet.Fill({40, 40, 48});
    TextStyle style{1.0, 1.0, 1.0, 4.0};
    int top = margin;
    for (const NamedPicture& p : pictures) {
        std::string label = p.name;
        // Lowercase ASCII letters become capitals, the only letters the font has.
        for (char& c : label) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        DrawText(sheet, margin, top + 3, label, style, [](size_t) { return Color{230, 230, 200}; });
        top += labelHeight;
        const Image& pic = *p.picture;
        for (int y = 0; y < pic.Height(); ++y)
            for (int x = 0; x < pic.Width(); ++x) {
                Pixel px = pic.At(x, y);
                if (px.IsBlack()) {
                    bool dark = ((x / 4) + (y / 4)) % 2 == 0;
                    px = dark ? Pixel{22, 22, 26} : Pixel{32, 32, 38};
                }
                // Border pixels lie on multiples of the frame size. The test reads the picture
                // again because px may already hold the checkerboard.
                bool border = (x % p.frameWidth == 0 || y % p.frameHeight == 0);
                if (border && pic.At(x, y).IsBlack()) px = Pixel{70, 60, 90};
                sheet.At(margin + x, top + y) = px;
            }
        top += pic.Height() + margin;
    }
    return sheet;
}

}  // namespace gen
