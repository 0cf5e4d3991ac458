/*
 * Computes RGBA pictures that are white throughout and carry their shape in the alpha channel
 * alone. MakeShapeImage turns a name into an inside test over the square from -1 to 1, and
 * Rasterise samples that test to get each pixel's coverage. The soft circle skips the test and
 * takes alpha from the distance to the centre. MakeRoundedRectImage measures in pixels instead, so
 * its corners stay circular at any proportion.
 */
#include "engine/render/ShapeImages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Mathf.h"
#include "engine/core/Vector.h"

namespace eng {
namespace {

using Inside = std::function<bool(float x, float y)>;  // x, y in [-1, 1], y up

// Even-odd rule: counts the edges crossed by a ray from the point towards larger x. The half-open
// comparison of y counts a shared corner once and skips horizontal edges, so the division never
// sees zero. In the triangle below, (0, 0) has edges at x = -0.5 and 0.5; only the second lies to
// its right, so it is inside.
bool InPolygon(const std::vector<Vector2>& poly, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2& a = poly[i];
        const Vector2& b = poly[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

std::vector<Vector2> RegularPolygon(int sides, float r, float startDegrees) {
    std::vector<Vector2> p;
    for (int i = 0; i < sides; ++i) {
        float a = (startDegrees + 360.0f * i / sides) * Mathf::Deg2Rad;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// Even corners are tips and odd ones notches, 180 / points degrees apart: 36 for five points,
// starting with a tip at the top.
std::vector<Vector2> Star(int points, float outer, float inner) {
    std::vector<Vector2> p;
    for (int i = 0; i < points * 2; ++i) {
        float a = (90.0f + 180.0f * i / points) * Mathf::Deg2Rad;
        float r = i % 2 ? inner : outer;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// Coverage by 4 x 4 samples per pixel.
std::vector<uint8_t> Rasterise(int size, const Inside& inside) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
    constexpr int S = 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < S; ++sy)
                for (int sx = 0; sx < S; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid in the pixel, mapped to [-1, 1].
                    // Eight hits of 16 give alpha 8 * 255 / 16 = 127.
                    float fx = ((x + (sx + 0.5f) / S) / size) * 2 - 1;
                    float fy = ((y + (sy + 0.5f) / S) / size) * 2 - 1;
                    hits += inside(fx, fy) ? 1 : 0;
                }
            px[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(hits * 255 / (S * S));
        }
    return px;
}

std::vector<uint8_t> SoftCircle(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float fx = ((x + 0.5f) / size) * 2 - 1, fy = ((y + 0.5f) / size) * 2 - 1;
            float d = std::sqrt(fx * fx + fy * fy);
            // Smoothstep of 1 - d, flat at both the centre and the rim: d = 0.5 gives 0.5, d =
            // 0.25 gives about 0.84.
            float a = d >= 1 ? 0 : (1 - d) * (1 - d) * (3 - 2 * (1 - d));
            px[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(a) * 255));
        }
    return px;
}

} // namespace

std::vector<uint8_t> MakeRoundedRectImage(int width, int height, float radius) {
    if (width <= 0 || height <= 0) return {};
    float r = std::clamp(radius, 0.0f, std::min(width, height) * 0.5f);
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4, 255);
    constexpr int S = 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < S; ++sy)
                for (int sx = 0; sx < S; ++sx) {
                    float fx = x + (sx + 0.5f) / S, fy = y + (sy + 0.5f) / S;
                    // Distance beyond the rectangle inset by r, zero between the corners. With r =
                    // 10, a sample at (4, 2) has dx = 6, dy = 8 and 36 + 64 = 100, just inside.
                    // With r = 0 both stay 0 and every sample counts.
                    float dx = std::max({r - fx, fx - (width - r), 0.0f});
                    float dy = std::max({r - fy, fy - (height - r), 0.0f});
                    hits += dx * dx + dy * dy <= r * r ? 1 : 0;
                }
            px[(static_cast<size_t>(y) * width + x) * 4 + 3] = static_cast<uint8_t>(hits * 255 / (S * S));
        }
    return px;
}

std::vector<uint8_t> MakeShapeImage(std::string_view name, int size) {
    if (size <= 0) return {};
    if (name == "square") return std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 255);
    if (name == "softcircle") return SoftCircle(size);
    Inside inside;
    if (name == "circle") {
        inside = [](float x, float y) { return x * x + y * y <= 1; };
    } else if (name == "ring") {
        inside = [](float x, float y) {
            float d = x * x + y * y;
            return d <= 1 && d >= 0.7f * 0.7f;
        };
    } else if (name == "rounded") {
        inside = [](float x, float y) {
            // In half-widths: at 128 pixels the corner radius is 0.375 * 64 = 24 pixels.
            constexpr float r = 0.375f, e = 1 - r;
            float dx = std::max(std::fabs(x) - e, 0.0f), dy = std::max(std::fabs(y) - e, 0.0f);
            return dx * dx + dy * dy <= r * r;
        };
    } else if (name == "triangle") {
        // The test runs after this block has ended, so the lambda shares ownership of the corners.
        auto poly = std::make_shared<std::vector<Vector2>>(std::vector<Vector2>{{-1, -1}, {1, -1}, {0, 1}});
        inside = [poly](float x, float y) { return InPolygon(*poly, x, y); };
    } else if (name == "diamond") {
        inside = [](float x, float y) { return std::fabs(x) + std::fabs(y) <= 1; };
    } else if (name == "hexagon") {
        auto poly = std::make_shared<std::vector<Vector2>>(RegularPolygon(6, 1, 90));
        inside = [poly](float x, float y) { return InPolygon(*poly, x, y); };
    } else if (name == "star") {
        // Centred on the middle of its height, so the five points fill the square evenly.
        auto poly = std::make_shared<std::vector<Vector2>>(Star(5, 1, 0.42f));
        // The unscaled star reaches from y = -0.81 to 1; this mapping puts its ends at about -0.87
        // and 0.86.
        inside = [poly](float x, float y) { return InPolygon(*poly, x, y * 1.05f + 0.1f); };
    } else if (name == "heart") {
        inside = [](float x, float y) {
            // (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0 spans about x in [-1.14, 1.14], y in [-1, 1.24].
            float hx = x * 1.15f, hy = y * 1.13f + 0.12f;
            float a = hx * hx + hy * hy - 1;
            return a * a * a - hx * hx * hy * hy * hy <= 0;
        };
    } else {
        return {};
    }
    return Rasterise(size, inside);
}

} // namespace eng
