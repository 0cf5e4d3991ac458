#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SpriteFramePlayer.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/anim/UiAnimProperties.h"

namespace eng {

void RegisterAnimTypes() {
    TypeRegistry::Register<Animator>("Animator");
    TypeRegistry::Register<Animation>("Animation");
    TypeRegistry::Register<SpriteFramePlayer>("SpriteFramePlayer");
    RegisterClipLoader();
    RegisterControllerLoader();
    RegisterSpriteFramesLoader();
    RegisterUiAnimProperties();
}

} // namespace eng
