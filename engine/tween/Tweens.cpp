/*
 * Builds tweens for transforms and for values behind a getter and a setter, and stops or counts
 * them by target. The makers end in Make, which creates a ValueTween, ties it to its target and
 * gives it to the engine's TweenManager; Sequence does the same with an empty TweenSequence.
 * Callers get only a weak handle, as the manager owns the tween. The calls that kill or count look
 * up an existing manager and work on its copied list of active tweens, so they never create one.
 */
#include "engine/tween/Tweens.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/ValueTween.h"

namespace eng::Tweens {
namespace {

// `what` is the name of the public function, used only in the log. On failure the handle returned
// is empty, so calls chained onto it do nothing.
template <typename T>
TweenHandle Make(const char* what, Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                 float duration) {
    if (!getter || !setter) {
        Log::Error("Tweens::", what, ": a getter and a setter are needed");
        return {};
    }
    auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    tween->SetTarget(target);
    // Current makes the manager on first use, so an engine must be running by now.
    TweenManager::Current().Add(tween);
    return TweenHandle(tween);
}

TweenHandle NoTransform(const char* what) { return NoTarget(what, "transform"); }

// The other coordinates are read afresh at each step.
template <typename Get, typename Set> TweenHandle Axis(const char* what, Transform* t, int axis, float end, float d,
                                                       Get get, Set set) {
    if (!t) return NoTransform(what);
    // The lambdas hold a raw pointer to the transform, which is also the target: ValueTween checks
    // that the target is alive before it calls either of them.
    return Make<float>(
        what, t, [t, axis, get] { return axis == 0 ? (t->*get)().x : (t->*get)().y; },
        [t, axis, get, set](float v) {
            // With the position at (1, 2, 3), a MoveX step to 1.5 writes (1.5, 2, 3), and a y set
            // by another tween in the same frame is kept.
            Vector3 p = (t->*get)();
            (axis == 0 ? p.x : p.y) = v;
            (t->*set)(p);
        },
        end, d);
}

// Calls fn on each active top-level tween of the target and returns how many matched. A null
// target matches nothing, so tweens made without a target cannot be reached this way.
int ForTarget(const Object* target, const std::function<void(Tween&)>& fn) {
    TweenManager* manager = TweenManager::Existing();
    if (!manager || !target) return 0;
    int n = 0;
    // Active returns a copy holding strong references, so fn may kill tweens, and their callbacks
    // may make new ones, without upsetting the walk.
    for (auto& tween : manager->Active()) {
        if (!tween->HasTarget(target)) continue;
        ++n;
        fn(*tween);
    }
    return n;
}

} // namespace

// Outside the unnamed namespace because the component templates in the header call it too.
TweenHandle NoTarget(const char* what, const char* kind) {
    Log::Error("Tweens::", what, ": no ", kind, " to tween");
    return {};
}

TweenHandle Move(Transform* t, Vector3 end, float d) {
    if (!t) return NoTransform("Move");
    return Make<Vector3>("Move", t, [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, end, d);
}

TweenHandle MoveX(Transform* t, float x, float d) {
    return Axis("MoveX", t, 0, x, d, &Transform::position, &Transform::SetPosition);
}

TweenHandle MoveY(Transform* t, float y, float d) {
    return Axis("MoveY", t, 1, y, d, &Transform::position, &Transform::SetPosition);
}

TweenHandle LocalMove(Transform* t, Vector3 end, float d) {
    if (!t) return NoTransform("LocalMove");
    return Make<Vector3>(
        "LocalMove", t, [t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, end, d);
}

TweenHandle LocalMoveX(Transform* t, float x, float d) {
    return Axis("LocalMoveX", t, 0, x, d, &Transform::localPosition, &Transform::SetLocalPosition);
}

TweenHandle LocalMoveY(Transform* t, float y, float d) {
    return Axis("LocalMoveY", t, 1, y, d, &Transform::localPosition, &Transform::SetLocalPosition);
}

TweenHandle Scale(Transform* t, Vector3 end, float d) {
    if (!t) return NoTransform("Scale");
    return Make<Vector3>("Scale", t, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, end, d);
}

// The null check is left to the vector overload; 2 becomes (2, 2, 2), z included.
TweenHandle Scale(Transform* t, float end, float d) { return Scale(t, Vector3{end, end, end}, d); }

// The angle is interpolated as a plain number, with no shortest way round: from 350 to 10 it turns
// back through 180.
TweenHandle Rotate(Transform* t, float end, float d) {
    if (!t) return NoTransform("Rotate");
    return Make<float>("Rotate", t, [t] { return t->rotation(); }, [t](float r) { t->SetRotation(r); }, end, d);
}

TweenHandle LocalRotate(Transform* t, float end, float d) {
    if (!t) return NoTransform("LocalRotate");
    return Make<float>(
        "LocalRotate", t, [t] { return t->localRotation(); }, [t](float r) { t->SetLocalRotation(r); }, end, d);
}

TweenHandle To(Object* target, std::function<float()> get, std::function<void(float)> set, float end, float d) {
    return Make<float>("To", target, std::move(get), std::move(set), end, d);
}

TweenHandle To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float d) {
    return Make<Vector2>("To", target, std::move(get), std::move(set), end, d);
}

TweenHandle To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float d) {
    return Make<Vector3>("To", target, std::move(get), std::move(set), end, d);
}

TweenHandle To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end, float d) {
    return Make<Color>("To", target, std::move(get), std::move(set), end, d);
}

TweenHandle Fade(Object* target, std::function<Color()> get, std::function<void(Color)> set, float alpha, float d) {
    // Checked here because the lambdas below are never empty themselves: they would pass the check
    // in Make and throw on their first call. Passing null on lets Make log the error.
    if (!get || !set) return Make<float>("Fade", target, nullptr, nullptr, alpha, d);
    return Make<float>(
        "Fade", target, [get] { return get().a; },
        [get, set](float a) {
            Color c = get();
            c.a = a;
            set(c);
        },
        alpha, d);
}

TweenHandle Fade(Object* target, std::function<float()> get, std::function<void(float)> set, float alpha, float d) {
    return Make<float>("Fade", target, std::move(get), std::move(set), alpha, d);
}

// The manager does not advance a tween in the frame it was made in, which leaves the caller the
// rest of that frame to fill the sequence.
SequenceHandle Sequence(Object* target) {
    auto sequence = std::make_shared<TweenSequence>();
    sequence->SetTarget(target);
    TweenManager::Current().Add(sequence);
    return SequenceHandle(sequence);
}

int Kill(const Object* target, bool complete) {
    return ForTarget(target, [complete](Tween& t) { t.Kill(complete); });
}

int Complete(const Object* target) {
    return ForTarget(target, [](Tween& t) { t.Complete(); });
}

// Covers tweens with no target as well. The count is taken from the copied list, so tweens made by
// callbacks during the kills are neither killed nor counted.
int KillAll(bool complete) {
    TweenManager* manager = TweenManager::Existing();
    if (!manager) return 0;
    auto tweens = manager->Active();
    for (auto& t : tweens) t->Kill(complete);
    return static_cast<int>(tweens.size());
}

// The empty function leaves the tweens untouched; only the number of matches matters.
bool IsTweening(const Object* target) { return ForTarget(target, [](Tween&) {}) > 0; }

int ActiveCount() {
    TweenManager* manager = TweenManager::Existing();
    return manager ? static_cast<int>(manager->Active().size()) : 0;
}

} // namespace eng::Tweens
