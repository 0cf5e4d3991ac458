#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "tests/game/mechanics/DragWorld.h"

namespace reaction_test {

// The drag world with animators whose states have no clips: a test plays the animation
// events itself, and reads which state an animator is in.
class ReactionLevelWorld : public drag_test::DragWorld {
protected:
    // An animator on a new object, its first state the default.
    eng::Animator* MakeAnimator(const char* name, eng::Transform* parent, std::initializer_list<const char*> states) {
        nlohmann::json layer = {{"name", "Base"}, {"default", *states.begin()}, {"states", nlohmann::json::array()}};
        for (const char* s : states) layer["states"].push_back({{"name", s}});
        nlohmann::json desc = {{"layers", {layer}}};
        eng::Animator* a = Make(name, parent)->AddComponent<eng::Animator>();
        a->controller = eng::AnimatorController::FromJson(desc, name);
        return a;
    }
    static std::string State(eng::Animator* a) { return a->GetCurrentAnimatorStateInfo(0).name; }

    std::vector<eng::GameObject*> Wrongs(eng::GameObject* level) { return MarksUnder(level, "WrongTip"); }
    std::vector<eng::GameObject*> Rights(eng::GameObject* level) { return MarksUnder(level, "RightTip"); }
};

} // namespace reaction_test
