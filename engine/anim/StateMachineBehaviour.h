#pragma once
#include "engine/core/Object.h"

namespace eng {

class Animator;
struct AnimatorStateInfo;

// Code attached to an animator state. Each animator makes its own copies from the
// controller; the engine calls them when the state is entered, on every animation step
// while it plays, and when it is left.
class StateMachineBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
};

} // namespace eng
