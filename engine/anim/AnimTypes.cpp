/*
 * Makes the animation module usable by name: component types go into the type registry, loaders
 * for clips, controllers and sprite frames are installed, and the properties that curves may drive
 * are entered in the shared property table.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SpriteFramePlayer.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/anim/UiAnimProperties.h"
#include "engine/assets/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace eng {

void RegisterAnimTypes() {
    TypeRegistry::Register<Animator>("Animator");
    TypeRegistry::Register<Animation>("Animation");
    TypeRegistry::Register<SpriteFramePlayer>("SpriteFramePlayer");
    RegisterClipLoader();
    RegisterControllerLoader();
    RegisterSpriteFramesLoader();
    RegisterUiAnimProperties();
    // World pictures and texts fade, tint and swap sprites in clips as interface ones do.
    AnimProperties::RegisterColor<SpriteRenderer>("SpriteRenderer", &SpriteRenderer::color, &SpriteRenderer::SetColor);
    // Sprites are keyed by path, so this entry carries a loader that turns the path into a sprite.
    // It has no getter, unlike the colour entries, so code reading a current value must check for
    // that first.
    AnimProperties::RegisterAsset<SpriteRenderer, Sprite>("SpriteRenderer", "sprite", &SpriteRenderer::SetSprite,
                                                         [](const std::string& p) { return Resources::Load<Sprite>(p); });
    AnimProperties::RegisterColor<TextMesh>("TextMesh", &TextMesh::color, &TextMesh::SetColor);
}

} // namespace eng
