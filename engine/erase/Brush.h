#pragma once
#include <memory>

#include "engine/assets/AssetField.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace eng {

// The shape one stamp erases, set on the drag-to-stamp tool in the level scenes.
//
// Without a texture the brush is a disc; with one, the texture's alpha is the shape,
// laid over a square of `size` (its x axis along the drag). `hardness` says how much
// of that shape erases fully: 1 erases every pixel the shape covers completely; lower
// values fade the edge, and 0 erases the disc fully only at its centre, fading linearly
// to nothing at its rim (a texture's alpha is taken as it is painted). `stretch` is how
// far a stamp between two finger points reaches back along the path, as a share of the
// distance: 1 joins each stamp to the previous one, so a fast drag leaves no gaps; 0
// stamps the plain brush at the newer point only.
struct Brush {
    // Diameter in world units.
    float size = 0.5f;
    float hardness = 1;
    float stretch = 1;
    std::shared_ptr<Sprite> texture;

    static void Describe(TypeBuilder<Brush>& t) {
        t.Field("size", &Brush::size)
            .Field("hardness", &Brush::hardness)
            .Field("stretch", &Brush::stretch)
            .Field("texture", &Brush::texture);
    }
};

} // namespace eng
