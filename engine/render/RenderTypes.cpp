/*
 * Fills the reflection tables for rendering: first the core types, then the enums as pairs of name
 * and value, then the structs and components by name, and last the sprite loaders.
 * RegisterRenderTypes holds no state of its own and has no guard, so each call runs every step
 * again.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLoaders.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace eng {

void RegisterRenderTypes() {
    RegisterCoreTypes();
    // C++ cannot list the names of an enum, so a new enumerator needs its own row in these tables.
    EnumTable<TextAnchor>::Set({{"UpperLeft", TextAnchor::UpperLeft},
                                {"UpperCenter", TextAnchor::UpperCenter},
                                {"UpperRight", TextAnchor::UpperRight},
                                {"MiddleLeft", TextAnchor::MiddleLeft},
                                {"MiddleCenter", TextAnchor::MiddleCenter},
                                {"MiddleRight", TextAnchor::MiddleRight},
                                {"LowerLeft", TextAnchor::LowerLeft},
                                {"LowerCenter", TextAnchor::LowerCenter},
                                {"LowerRight", TextAnchor::LowerRight}});
    EnumTable<TextAlignment>::Set({{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
    EnumTable<ParticleShape>::Set({{"Point", ParticleShape::Point}, {"Circle", ParticleShape::Circle}, {"Cone", ParticleShape::Cone}});
    EnumTable<ParticleSpace>::Set({{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
    TypeRegistry::Register<ParticleBurst>("ParticleBurst");
    TypeRegistry::Register<Camera>("Camera");
    // Abstract, since bounds, HasContent and Draw are pure virtual; it is listed as the base that
    // SpriteRenderer::Describe names.
    TypeRegistry::Register<Renderer>("Renderer");
    TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
    TypeRegistry::Register<LineRenderer>("LineRenderer");
    TypeRegistry::Register<TextMesh>("TextMesh");
    TypeRegistry::Register<ParticleSystem>("ParticleSystem");
    RegisterSpriteLoaders();
}

} // namespace eng
