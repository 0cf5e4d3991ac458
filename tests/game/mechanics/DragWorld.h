#pragma once
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/mechanics/DragMove.h"
#include "tests/game/mechanics/TapWorld.h"

namespace drag_test {

// The tap test world with draggable boxes whose events are written down in order.
class DragWorld : public tap_test::TapWorld {
protected:
    // A 1 x 1 box (or `size`) at a world point with a DragMove; it starts in the next frame.
    DragMove* MakeDraggable(const char* name, eng::Vector2 at, eng::Transform* parent = nullptr, eng::Vector2 size = {1, 1}) {
        return MakeBox(name, at, parent, size)->AddComponent<DragMove>();
    }

    // Writes the object's events into `events` as words: "press drop click release".
    void Record(DragMove* d) {
        auto note = [this](std::string what) { return [this, what](eng::Ref<eng::Transform>) { events.push_back(what); }; };
        d->onPress.AddListener(note("press"));
        d->onDrop.AddListener(note("drop"));
        d->onClick.AddListener(note("click"));
        d->onDragEnd.AddListener(note("dragEnd"));
        d->onRelease.AddListener(note("release"));
        d->onDrag.AddListener([this](eng::Vector2 v) { drags.push_back(v); });
    }

    std::string Events() const {
        std::string s;
        for (auto& e : events) s += (s.empty() ? "" : " ") + e;
        return s;
    }

    static eng::Vector2 At(const eng::Component* c) { return c->transform()->position().xy(); }

    std::vector<std::string> events;
    std::vector<eng::Vector2> drags;
};

} // namespace drag_test
