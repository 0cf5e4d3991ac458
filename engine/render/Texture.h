#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Color.h"

namespace eng {

// One 8-bit RGBA pixel with straight (not premultiplied) alpha.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// An image in main memory. The graphics backend mirrors it into a texture of its own when
// it is first drawn and again after MarkPixelsChanged, so code that edits pixels (the
// erase mask, rendered text) writes here and marks the change once per batch of edits.
//
// Pixels are RGBA8, straight alpha, rows packed, row 0 at the BOTTOM: pixel (0, 0) is the
// lower-left corner, as screen and world coordinates are y-up. Image files are flipped
// on load.
class Texture {
public:
    Texture();
    Texture(int width, int height, Color32 fill = {});
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }

    std::span<const uint8_t> pixels() const { return m_pixels; }
    // Writable view; call MarkPixelsChanged after writing.
    std::span<uint8_t> pixels() { return m_pixels; }
    // Transparent black outside the image.
    Color32 GetPixel(int x, int y) const;
    // Ignored outside the image; does not mark the change.
    void SetPixel(int x, int y, Color32 c);
    // Replaces size and content (rgba holds width * height * 4 bytes, bottom row first);
    // a buffer of the wrong size leaves an empty image and logs an error.
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);
    void MarkPixelsChanged() { ++m_version; }

    // Identity and content version, by which backends know when to upload again.
    uint64_t textureId() const { return m_id; }
    uint64_t version() const { return m_version; }
    // Expires with the texture, so a backend can free its copy without a call from here.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
    uint64_t m_id;
    uint64_t m_version = 1;
    std::shared_ptr<const void> m_lifetime;
};

} // namespace eng
