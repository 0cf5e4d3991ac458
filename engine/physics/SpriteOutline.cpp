/*
 * Traces the solid pixels of an image into simplified closed paths in local units. EdgeMap marks
 * directed edges wherever solid meets clear and follows them into loops, using up the edges as it
 * goes. Trace drops small loops and holes, thins the corners with Simplify, checks the area again
 * and only then converts pixels to units around the pivot. The sprite overload just presents the
 * sprite's alpha values as an image.
 */
#include "engine/physics/SpriteOutline.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ConvexDecomposition.h"
#include "engine/render/Sprite.h"

namespace eng {
namespace {

// Directions in counter-clockwise order, so that (d + 1) % 4 is a left turn.
enum Dir : uint8_t { East, North, West, South };
constexpr int DX[4] = {1, 0, -1, 0};
constexpr int DY[4] = {0, 1, 0, -1};

// In square pixels. A lone pixel has area 1 and is dropped; two side by side reach 2 and pass, as
// the tests use less-than.
constexpr float MinArea = 2.0f;
// Where two solid pixels meet only at a corner, the path around each passes that corner;
// pulling the point a little into the pixel it belongs to keeps the paths apart.
constexpr float PinchInset = 0.1f;

// Boundary edges between solid and clear pixels, on the lattice of pixel corners,
// directed so that the solid side is on the left: outer boundaries run counter-clockwise.
class EdgeMap {
public:
    explicit EdgeMap(const SpriteOutline::AlphaImage& img) : m_w(img.width), m_h(img.height) {
        m_solid.resize(static_cast<size_t>(m_w) * m_h);
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) m_solid[Index(x, y)] = img.At(x, y) >= SpriteOutline::SolidAlpha;
        // Corners outnumber pixels by one each way: a 3 by 2 image has 4 by 3 of them. Each entry
        // holds one bit per direction in which an edge leaves that corner.
        m_out.assign(static_cast<size_t>(m_w + 1) * (m_h + 1), 0);
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) {
                if (!Solid(x, y)) continue;
                // Each edge is stored at the corner where it starts. A lone pixel at (0, 0) gives
                // East from (0, 0), North from (1, 0), West from (1, 1) and South from (0, 1), a
                // counter-clockwise ring.
                if (!Solid(x, y - 1)) Add(x, y, East);
                if (!Solid(x + 1, y)) Add(x + 1, y, North);
                if (!Solid(x, y + 1)) Add(x + 1, y + 1, West);
                if (!Solid(x - 1, y)) Add(x, y + 1, South);
            }
        // Follow clears bits in m_out, so this full copy is what still shows a corner shared by
        // two paths after one has been followed.
        m_all = m_out;
    }

    // Each loop as its corners, in pixel units.
    std::vector<std::vector<Vector2>> Loops() {
        std::vector<std::vector<Vector2>> loops;
        for (int y = 0; y <= m_h; ++y)
            for (int x = 0; x <= m_w; ++x)
                while (uint8_t bits = m_out[Vertex(x, y)]) {
                    // A shared corner can start two loops, so it is read again until no bits are
                    // left; bits is not zero here, so the search ends.
                    Dir d = East;
                    while (!(bits & (1u << d))) d = static_cast<Dir>(d + 1);
                    loops.push_back(Follow(x, y, d));
                }
        return loops;
    }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * m_w + x; }
    size_t Vertex(int x, int y) const { return static_cast<size_t>(y) * (m_w + 1) + x; }
    // Outside the image counts as clear, so shapes touching the border still get closed loops.
    bool Solid(int x, int y) const { return x >= 0 && y >= 0 && x < m_w && y < m_h && m_solid[Index(x, y)]; }
    void Add(int x, int y, Dir d) { m_out[Vertex(x, y)] |= static_cast<uint8_t>(1u << d); }

    std::vector<Vector2> Follow(int sx, int sy, Dir startDir) {
        std::vector<Vector2> corners;
        int x = sx, y = sy;
        Dir d = startDir;
        // The first edge is used up here and later ones as they are chosen, so no edge lands in
        // two loops.
        m_out[Vertex(x, y)] &= static_cast<uint8_t>(~(1u << d));
        for (;;) {
            x += DX[d];
            y += DY[d];
            uint8_t bits = m_out[Vertex(x, y)];
            bool atStart = x == sx && y == sy;
            // The starting edge was cleared above; it is offered again here so that the path can
            // close on it.
            if (atStart) bits |= static_cast<uint8_t>(1u << startDir);
            uint8_t all = m_all[Vertex(x, y)];
            // Clearing the lowest set bit leaves something only if two or more edges leave this
            // corner.
            bool pinch = (all & (all - 1)) != 0;
            // Left first, so that the path hugs the pixel it is going around.
            Dir next = d;
            for (int turn : {1, 0, 3}) {
                Dir c = static_cast<Dir>((d + turn) % 4);
                if (bits & (1u << c)) {
                    next = c;
                    break;
                }
            }
            if (next != d) {
                Vector2 p(static_cast<float>(x), static_cast<float>(y));
                // Arriving East at (5, 5) and leaving North gives (4.9, 5.1), inside pixel (4, 5)
                // on the left of the path.
                if (pinch) p += Vector2(static_cast<float>(DX[next] - DX[d]), static_cast<float>(DY[next] - DY[d])) * PinchInset;
                corners.push_back(p);
            }
            // Being back at the start is not enough: at a shared corner the path may pass through
            // and leave by the other edge first. The start corner, if it is a turn, has been added
            // by now.
            if (atStart && next == startDir) break;
            m_out[Vertex(x, y)] &= static_cast<uint8_t>(~(1u << next));
            d = next;
        }
        return corners;
    }

    int m_w, m_h;
    std::vector<uint8_t> m_solid;
    std::vector<uint8_t> m_out;  // edges not yet followed
    std::vector<uint8_t> m_all;
};

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.SqrLength();
    // Equal ends give no direction and would divide by zero below.
    if (len2 <= 0) return Vector2::Distance(p, a);
    float t = std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return Vector2::Distance(p, a + ab * t);
}

// Douglas-Peucker over a closed loop, split at its first corner and the corner farthest
// from it.
std::vector<Vector2> Simplify(const std::vector<Vector2>& loop, float tolerance) {
    size_t n = loop.size();
    if (n <= 3 || tolerance <= 0) return loop;
    size_t far = 0;
    for (size_t i = 1; i < n; ++i)
        if ((loop[i] - loop[0]).SqrLength() > (loop[far] - loop[0]).SqrLength()) far = i;
    std::vector<bool> keep(n, false);
    keep[0] = keep[far] = true;
    // The second span ends at n, not 0, so that its indices keep rising; the modulo below maps n
    // back to the first corner.
    std::vector<std::pair<size_t, size_t>> spans{{0, far}, {far, n}};
    while (!spans.empty()) {
        auto [from, to] = spans.back();
        spans.pop_back();
        Vector2 a = loop[from], b = loop[to % n];
        // Below any distance, so a span with no corners inside never exceeds the tolerance and is
        // not split.
        float worst = -1;
        size_t worstAt = from;
        for (size_t i = from + 1; i < to; ++i) {
            float d = SegmentDistance(loop[i], a, b);
            if (d > worst) {
                worst = d;
                worstAt = i;
            }
        }
        if (worst > tolerance) {
            keep[worstAt] = true;
            spans.push_back({from, worstAt});
            spans.push_back({worstAt, to});
        }
    }
    std::vector<Vector2> out;
    for (size_t i = 0; i < n; ++i)
        if (keep[i]) out.push_back(loop[i]);
    return out;
}

} // namespace

std::vector<std::vector<Vector2>> SpriteOutline::Trace(const AlphaImage& image, float pixelsPerUnit, Vector2 pivot,
                                                       float tolerance) {
    // Written as a negated test so that NaN is refused too.
    if (!image.alpha || image.width <= 0 || image.height <= 0 || image.stride <= 0 || !(pixelsPerUnit > 0)) return {};
    std::vector<std::vector<Vector2>> paths;
    Vector2 origin(pivot.x * static_cast<float>(image.width), pivot.y * static_cast<float>(image.height));
    for (auto& loop : EdgeMap(image).Loops()) {
        // Holes run clockwise and have negative area, so this test drops them along with specks,
        // and the paths fill them in.
        if (ConvexDecomposition::SignedArea2(loop) * 0.5f < MinArea) continue;
        std::vector<Vector2> simple = Simplify(loop, tolerance);
        // Simplify may leave only its two fixed corners, or a sliver, from a loop that passed the
        // first test.
        if (simple.size() < 3 || ConvexDecomposition::SignedArea2(simple) * 0.5f < MinArea) continue;
        // With width 64, pivot 0.5 and 32 pixels per unit, x = 64 becomes (64 - 32) / 32 = 1.
        for (auto& p : simple) p = (p - origin) / pixelsPerUnit;
        paths.push_back(std::move(simple));
    }
    return paths;
}

std::vector<std::vector<Vector2>> SpriteOutline::Trace(const Sprite& sprite, float tolerance) {
    auto pixels = sprite.pixels();
    size_t needed = static_cast<size_t>(std::max(sprite.width(), 0)) * std::max(sprite.height(), 0) * 4;
    if (sprite.empty() || pixels.size() < needed) return {};
    // Alpha is the fourth of four values per pixel, hence the start at 3 and the stride of 4. The
    // size check above keeps reads within the pixels.
    AlphaImage image{pixels.data() + 3, sprite.width(), sprite.height(), 4};
    return Trace(image, sprite.pixelsPerUnit(), sprite.pivot(), tolerance);
}

} // namespace eng
