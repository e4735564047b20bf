// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include <vector>

#include "det_math.h"
#include "painters.h"

namespace gen {

namespace {

struct Crater {
    double x, y, radius, depth;  // in the rock's own pixels, around its centre
};

// One rock: a lumpy outline in polar form, optionally cut by flat fracture faces (the small
// and medium rocks are broken pieces), a material shared by all sizes, and its craters.
struct Rock {
    double maxRadius;
    double harmonicAmp[7];
    double harmonicPhase[7];
    std::vector<double> cutAngle, cutDistance;  // fracture planes as (normal angle, distance)
    double materialX, materialY;                // where in the shared material this piece lies
    std::vector<Crater> craters;
    double scale;  // radius of the outline before fitting
    // The outline sampled round the rock, and a blurred copy that shapes the shading: the
    // dome follows the rough shape without creases running in from the broken corners.
    static constexpr int kSteps = 720;
    std::vector<double> outline, smoothOutline;

    double Lookup(const std::vector<double>& table, double angle) const {
        double pos = angle / kTwoPi * kSteps;
        pos -= Floor(pos / kSteps) * kSteps;
        int i = static_cast<int>(pos);
        double f = pos - i;
        return table[static_cast<size_t>(i % kSteps)] * (1.0 - f) +
               table[static_cast<size_t>((i + 1) % kSteps)] * f;
    }
    double Edge(double angle) const { return Lookup(outline, angle); }
    double Dome(double angle) const { return Lookup(smoothOutline, angle); }

    double Outline(double angle) const {
        double r = 1.0;
        for (int k = 2; k < 7; ++k) r += harmonicAmp[k] * Cos(k * angle + harmonicPhase[k]);
        r *= scale;
        for (size_t i = 0; i < cutAngle.size(); ++i) {
            double c = Cos(angle - cutAngle[i]);
            if (c > 0.05) {
                double limit = cutDistance[i] * scale / c;
                if (limit < r) r = limit;
            }
        }
        return r;
    }
};

Rock MakeRock(int sizeIndex, double maxRadius) {
    Rock rock;
    rock.maxRadius = maxRadius;
    Rng rng(0x0A57E401u + static_cast<uint32_t>(sizeIndex) * 7919u);
    for (int k = 0; k < 7; ++k) {
        rock.harmonicAmp[k] = (k < 2 ? 0.0 : 0.16 / (k - 0.8)) * (0.5 + rng.Unit());
        rock.harmonicPhase[k] = rng.Unit() * kTwoPi;
    }
    if (sizeIndex > 0) {
        // Fragments: two or three straight broken faces.
        int cuts = 2 + sizeIndex % 2;
        double base = rng.Unit() * kTwoPi;
        for (int i = 0; i < cuts; ++i) {
            rock.cutAngle.push_back(base + i * kTwoPi / cuts + rng.Signed() * 0.5);
            rock.cutDistance.push_back(0.78 + 0.1 * rng.Unit());
        }
    }
    // Fit the outline inside the frame for every turn of the rock.
    rock.scale = 1.0;
    double widest = 0.0;
    for (int i = 0; i < 360; ++i) {
        double r = rock.Outline(kTwoPi * i / 360.0);
        if (r > widest) widest = r;
    }
    rock.scale = maxRadius / widest;
    for (int i = 0; i < Rock::kSteps; ++i)
        rock.outline.push_back(rock.Outline(kTwoPi * i / Rock::kSteps));
    rock.smoothOutline = rock.outline;
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<double> next(Rock::kSteps);
        const int reach = 30;
        for (int i = 0; i < Rock::kSteps; ++i) {
            double sum = 0.0;
            for (int k = -reach; k <= reach; ++k)
                sum +=
                    rock.smoothOutline[static_cast<size_t>((i + k + Rock::kSteps) % Rock::kSteps)];
            next[static_cast<size_t>(i)] = sum / (2 * reach + 1);
        }
        rock.smoothOutline = next;
    }
    rock.materialX = 37.0 + sizeIndex * 53.0;
    rock.materialY = 11.0 - sizeIndex * 31.0;
    // Craters: a few larger ones on the big rock, fewer and smaller on the pieces.
    int count = sizeIndex == 0 ? 7 : sizeIndex == 1 ? 4 : 2;
    for (int i = 0; i < count; ++i) {
        double a = rng.Unit() * kTwoPi;
        double d = Sqrt(rng.Unit()) * 0.7 * maxRadius;
        double radius = maxRadius * (0.1 + 0.14 * rng.Unit());
        if (sizeIndex == 2) radius = maxRadius * (0.18 + 0.1 * rng.Unit());
        rock.craters.push_back({Cos(a) * d, Sin(a) * d, radius, 0.5 + 0.4 * rng.Unit()});
    }
    return rock;
}

// Height of the rock's surface above the picture plane at a point in the rock's own frame.
double Height(const Rock& rock, double x, double y) {
    double d = Sqrt(x * x + y * y);
    double angle = Atan2(y, x);
    if (d >= rock.Edge(angle)) return 0.0;
    double r = rock.Dome(angle);
    double s = Clamp(d / (r * 1.08), 0.0, 1.0);
    double h = Sqrt(1.0 - s * s) * r * 0.8;
    // Lumps in the shared material: feature size fixed in pixels so pieces match the whole.
    double mx = (x + rock.materialX) / 11.0, my = (y + rock.materialY) / 11.0;
    h += Fbm2(mx, my, 404u, 4) * 3.2;
    for (const Crater& c : rock.craters) {
        double dx = x - c.x, dy = y - c.y;
        double q = Sqrt(dx * dx + dy * dy) / c.radius;
        if (q < 1.0)
            h -= c.depth * c.radius * 0.6 * (1.0 - q * q);
        else if (q < 1.4)
            h += c.depth * c.radius * 0.18 * (1.0 - (q - 1.2) * (q - 1.2) / 0.04);
    }
    return h;
}

double Albedo(const Rock& rock, double x, double y) {
    double mx = (x + rock.materialX) / 7.0, my = (y + rock.materialY) / 7.0;
    double a = 0.78 + 0.22 * Fbm2(mx, my, 77u, 3);
    for (const Crater& c : rock.craters) {
        double dx = x - c.x, dy = y - c.y;
        double q = Sqrt(dx * dx + dy * dy) / c.radius;
        if (q < 1.0) a *= 0.8 + 0.2 * q;
    }
    return a;
}

Image PaintRockFrame(const Rock& rock, int width, int height, double turn) {
    Image frame(width, height);
    const double cx = width / 2.0, cy = height / 2.0;
    const double cs = Cos(turn), sn = Sin(turn);
    // Screen point -> the rock's own frame (the rock turns, the light stays put).
    auto toRock = [&](double sx, double sy, double& x, double& y) {
        double dx = sx - cx, dy = sy - cy;
        x = cs * dx + sn * dy;
        y = -sn * dx + cs * dy;
    };
    auto inside = [&](double sx, double sy) {
        double x, y;
        toRock(sx, sy, x, y);
        return Sqrt(x * x + y * y) < rock.Edge(Atan2(y, x));
    };
    // Light from the upper left, a little in front.
    const double lx = -0.55, ly = -0.62, lz = 0.56;
    const Color lit{204, 184, 158}, shade{46, 48, 66};
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            double cover = Coverage(px, py, 3, inside);
            if (cover < 0.34) continue;
            double sx = px + 0.5, sy = py + 0.5;
            double x, y;
            toRock(sx, sy, x, y);
            // Surface normal from the height's slope in screen directions.
            auto heightAt = [&](double ox, double oy) {
                double rx, ry;
                toRock(sx + ox, sy + oy, rx, ry);
                return Height(rock, rx, ry);
            };
            double h0 = heightAt(0, 0);
            double gx = heightAt(0.7, 0) - h0, gy = heightAt(0, 0.7) - h0;
            double nx = -gx / 0.7, ny = -gy / 0.7, nz = 1.0;
            double len = Sqrt(nx * nx + ny * ny + nz * nz);
            nx /= len;
            ny /= len;
            nz /= len;
            double diffuse = nx * lx + ny * ly + nz * lz;
            if (diffuse < 0) diffuse = 0;
            double albedo = Albedo(rock, x, y);
            double light = 0.12 + 1.0 * diffuse;
            Color c = Mix(shade, lit, Clamp(light, 0.0, 1.2)) * albedo;
            // A slight dark rim gives the silhouette weight against bright stars.
            c = c * (0.55 + 0.45 * cover);
            frame.At(px, py) = ToVisible(c);
        }
    return frame;
}

}  // namespace

Image PaintRocks(const SheetLayout& layout) {
    const int sizeIndex = layout.frameWidth >= 90 ? 0 : layout.frameWidth >= 60 ? 1 : 2;
    const int smaller =
        layout.frameWidth < layout.frameHeight ? layout.frameWidth : layout.frameHeight;
    Rock rock = MakeRock(sizeIndex, smaller / 2.0 - 1.0);
    SheetBuilder sheet(layout.frameWidth, layout.frameHeight, layout.framesPerRow,
                       layout.frameCount);
    for (int f = 0; f < layout.frameCount; ++f) {
        double turn = kTwoPi * f / layout.frameCount;
        sheet.SetFrame(f, PaintRockFrame(rock, layout.frameWidth, layout.frameHeight, turn));
    }
    return sheet.Picture();
}

}  // namespace gen
