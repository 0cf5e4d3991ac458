#pragma once
#include <iterator>
#include <list>

class CUtils {
public:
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
