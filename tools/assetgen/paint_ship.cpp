// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "det_math.h"
#include "painters.h"

namespace gen {

namespace {

// The ship is drawn in its own frame: v runs from the tail to the nose, u across. At heading
// 0 the nose points down the screen and each heading turns it a 32nd of a turn clockwise, so
// heading 8 points left, 16 up and 24 right, as the thrust of the game pushes it.
struct ShipPoint {
    bool inside = false;
    Color color;
    double nu = 0, nv = 0;  // surface tilt across and along the ship
};

bool InPolygon(const double (*pts)[2], int n, double u, double v) {
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        double ui = pts[i][0], vi = pts[i][1], uj = pts[j][0], vj = pts[j][1];
        if ((vi > v) != (vj > v) && u < (uj - ui) * (v - vi) / (vj - vi) + ui) in = !in;
    }
    return in;
}

ShipPoint SampleShip(double u, double v) {
    ShipPoint p;
    const double au = Abs(u);
    // Wings: swept back, with an orange stripe near the leading edge.
    static const double wing[][2] = {
        {3.5, 4.0}, {13.5, -7.0}, {13.0, -10.5}, {9.0, -9.5}, {3.5, -6.0}};
    // Hull: a long pointed body.
    static const double hull[][2] = {{0.0, 17.0}, {2.2, 11.0},  {4.2, 2.0},
                                     {4.8, -6.0}, {3.6, -10.0}, {0.0, -9.0}};
    // Engine pods at the tail.
    bool pod = Abs(au - 4.2) < 1.9 && v > -12.0 && v < -3.0;
    bool inHull = InPolygon(hull, 6, au, v);
    bool inWing = InPolygon(wing, 5, au, v);
    if (!(inHull || inWing || pod)) return p;
    p.inside = true;
    if (pod && !inHull) {
        p.color = {110, 116, 130};
        p.nu = (au - 4.2) / 1.9 * 0.8;
        if (v < -10.5) p.color = {70, 60, 60};  // nozzle mouth
        return p;
    }
    if (inHull) {
        // Hull: light metal with a ridge along the middle; the canopy sits ahead of centre.
        double half = 4.8;
        p.color = {196, 204, 218};
        p.nu = u / half * 0.9;
        p.nv = -0.15;
        double cu = u / 1.9, cv = (v - 6.0) / 4.2;
        if (cu * cu + cv * cv < 1.0) {
            p.color = {60, 170, 230};
            if (cu < -0.1 && cv > 0.0 && cv < 0.6) p.color = {200, 240, 255};  // glint
            p.nu = cu * 0.8;
            p.nv = cv * 0.8;
        }
        if (Abs(v + 1.5) < 0.45 && au < 3.6) p.color = {120, 126, 140};  // panel seam
        return p;
    }
    // Wing.
    p.color = {150, 158, 176};
    double lead = 4.0 - (au - 3.5) * 1.1;  // leading edge v at this span
    if (lead - v < 2.2) p.color = {226, 110, 40};
    if (au > 12.0) p.color = {200, 60, 40};  // wing tips
    p.nu = 0.25 * (u > 0 ? 1 : -1);
    return p;
}

constexpr double kShipScale = 1.15;

}  // namespace

bool ShadeShip(double u, double v, double heading, Color& lit) {
    const ShipPoint s = SampleShip(u, v);
    if (!s.inside) return false;
    const double angle = kTwoPi * heading / 32.0;
    const double fx = -Sin(angle), fy = Cos(angle);
    const double ax = Cos(angle), ay = Sin(angle);
    const double lx = -0.5, ly = -0.6, lz = 0.62;
    // Tilt in the ship's frame turned onto the screen, lit from the upper left of the screen
    // whatever the heading.
    const double nx = s.nu * ax + s.nv * fx;
    const double ny = s.nu * ay + s.nv * fy;
    const double len = Sqrt(nx * nx + ny * ny + 1.0);
    const double diffuse = (nx * lx + ny * ly + lz) / len;
    lit = s.color * (0.35 + 0.8 * Clamp(diffuse, 0.0, 1.0));
    return true;
}

namespace {

// The engine flame behind the tail: two jets that merge into one plume; flicker changes the
// length a little from heading to heading so the flame seems alive as the ship turns.
double FlameHeat(double u, double v, double flicker) {
    const double mouth = -11.0;
    double length = 9.0 * flicker;
    double heat = 0.0;
    for (double nozzle : {-4.2, 4.2}) {
        double t = (mouth - v) / length;
        if (t < 0.0 || t > 1.0) continue;
        double centre = nozzle * (1.0 - 0.6 * t);
        double width = 1.9 * (1.0 - t) + 0.4;
        double q = (u - centre) / width;
        if (Abs(q) < 1.0) heat += (1.0 - q * q) * (1.0 - t) * (1.0 - t * 0.3);
    }
    return Clamp(heat, 0.0, 1.0);
}

Color FlameColor(double heat) {
    if (heat > 0.7) return Mix({255, 220, 120}, {255, 255, 235}, (heat - 0.7) / 0.3);
    if (heat > 0.35) return Mix({255, 130, 30}, {255, 220, 120}, (heat - 0.35) / 0.35);
    return Mix({150, 30, 10}, {255, 130, 30}, heat / 0.35);
}

Image PaintShipFrame(int heading, bool thrust) {
    const int size = 50;
    Image frame(size, size);
    const double angle = kTwoPi * heading / 32.0;
    // Unit vectors on screen: forward (the nose) and across.
    const double fx = -Sin(angle), fy = Cos(angle);
    const double ax = Cos(angle), ay = Sin(angle);
    const double flicker = 0.85 + 0.3 * Unit(Hash(0xF1A3u, static_cast<uint32_t>(heading)));
    const int n = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Color sum{0, 0, 0};
            int covered = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    double dx = px + (i + 0.5) / n - size / 2.0;
                    double dy = py + (j + 0.5) / n - size / 2.0;
                    // The ship's own units are a little smaller than pixels.
                    double u = (dx * ax + dy * ay) / kShipScale;
                    double v = (dx * fx + dy * fy) / kShipScale;
                    Color lit;
                    if (ShadeShip(u, v, heading, lit)) {
                        sum = sum + lit;
                        ++covered;
                    } else if (thrust) {
                        double heat = FlameHeat(u, v, flicker);
                        if (heat > 0.04) {
                            sum = sum + FlameColor(heat) * SmoothStep(0.04, 0.3, heat);
                            ++covered;
                        }
                    }
                }
            if (covered * 3 < n * n) continue;  // under a third covered: leave it clear
            frame.At(px, py) = ToVisible(sum * (1.0 / covered) * (0.6 + 0.4 * covered / (n * n)));
        }
    return frame;
}

}  // namespace

Image PaintShip(bool thrust) {
    const SheetLayout& layout = thrust ? kThrustShipLayout : kShipLayout;
    SheetBuilder sheet(layout.frameWidth, layout.frameHeight, layout.framesPerRow,
                       layout.frameCount);
    for (int h = 0; h < layout.frameCount; ++h) sheet.SetFrame(h, PaintShipFrame(h, thrust));
    return sheet.Picture();
}

Image PaintShot() {
    // A hot white core with a cyan glow.
    static const Color colors[4][4] = {
        {{0, 0, 0}, {90, 200, 255}, {90, 200, 255}, {0, 0, 0}},
        {{90, 200, 255}, {255, 255, 255}, {235, 250, 255}, {90, 200, 255}},
        {{90, 200, 255}, {235, 250, 255}, {255, 255, 255}, {90, 200, 255}},
        {{0, 0, 0}, {90, 200, 255}, {90, 200, 255}, {0, 0, 0}},
    };
    Image shot(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (colors[y][x].r + colors[y][x].g + colors[y][x].b > 0)
                shot.At(x, y) = ToVisible(colors[y][x]);
    return shot;
}

}  // namespace gen
