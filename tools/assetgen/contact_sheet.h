// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// One picture with every sprite sheet on it, for looking at the art at a glance.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace gen {

struct NamedPicture {
    std::string name;
    const Image* picture;
    int frameWidth, frameHeight;
};

// Transparent pixels show as a dark checkerboard and frame borders as faint lines.
Image MakeContactSheet(const std::vector<NamedPicture>& pictures);

}  // namespace gen
