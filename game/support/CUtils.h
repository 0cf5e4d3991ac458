#pragma once
#include <iterator>
#include <list>

#include "engine/routine/Routine.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Image;
class SpriteRenderer;
} // namespace eng

class CUtils {
public:
    // Alpha only: red, green and blue stay. A null target is ignored.
    static void SetOpacity(eng::SpriteRenderer* renderer, float alpha);
    static void SetOpacity(eng::Image* image, float alpha);
    // The object's own sprite renderer and those of its direct children; grandchildren are
    // left alone.
    static void SetSpriteOpacityWithChildren(eng::GameObject* obj, float alpha);

    // Routines for a behaviour to start: ease the group's alpha from where it is to `alpha`
    // over `duration` game seconds, one step at the end of each frame, and land exactly on
    // `alpha`. A duration of 0 or less sets it at once. A group destroyed on the way ends the
    // fade. The two are the same; the names say what the caller means.
    static eng::Routine FadeIn(eng::CanvasGroup* group, float alpha, float duration);
    static eng::Routine FadeOut(eng::CanvasGroup* group, float alpha, float duration);

    // Circular walk over a std::list: after the last node comes the first, before the first the
    // last. A std::list iterator does not know its list, so the list is passed along with the node.
    // end() counts as the gap between last and first (Next gives the first node, Previous the last);
    // on an empty list both give end().
    template <typename T, typename A>
    static typename std::list<T, A>::iterator Next(std::list<T, A>& list, typename std::list<T, A>::iterator node) {
        return NextIn(list, node);
    }
    template <typename T, typename A>
    static typename std::list<T, A>::const_iterator Next(const std::list<T, A>& list, typename std::list<T, A>::const_iterator node) {
        return NextIn(list, node);
    }
    template <typename T, typename A>
    static typename std::list<T, A>::iterator Previous(std::list<T, A>& list, typename std::list<T, A>::iterator node) {
        return PreviousIn(list, node);
    }
    template <typename T, typename A>
    static typename std::list<T, A>::const_iterator Previous(const std::list<T, A>& list, typename std::list<T, A>::const_iterator node) {
        return PreviousIn(list, node);
    }

    // The ad banner takes the standard size on a tablet. Device models are matched as the platform
    // reports them, which may carry stray blanks and any letter case.
    static bool IsIpad();

private:
    template <typename L, typename It> static It NextIn(L& list, It node) {
        if (list.empty()) return list.end();
        if (node == list.end()) return list.begin();
        ++node;
        return node == list.end() ? list.begin() : node;
    }
    template <typename L, typename It> static It PreviousIn(L& list, It node) {
        if (list.empty()) return list.end();
        if (node == list.begin()) return std::prev(list.end());
        return std::prev(node);
    }
};
