/*
 * Gives the interface tests their world: a fixture that builds canvases, rectangles and images in
 * one call, a graphics target that records draw calls, and a component that logs pointer events. A
 * test makes a canvas first and hangs rectangles or images under its transform. It then either
 * draws the canvas into a RecordingGraphics and inspects the calls, or sends input at the point
 * Centre returns.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

// A Graphics that keeps what is drawn instead of drawing it.
class RecordingGraphics : public Graphics {
public:
    // One DrawGeometry call. Vertices and indices are copied, since the spans passed in are only
    // views of the caller's memory. The texture is kept as a bare pointer, good for comparing but
    // not owned.
    struct Call {
        const Texture* texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::optional<Rect> clip;
    };

    explicit RecordingGraphics(Vector2 size = {720, 1280}) : m_size(size) {}
    Vector2 ScreenSize() const override { return m_size; }
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override {
        calls.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, currentClip()});
    }
    // Each entry is already cut to the one below it, so the top alone is the clip in force and a
    // pop brings back the outer one. Pushing {0, 0, 100, 100} and then {50, 50, 100, 100} leaves
    // {50, 50, 50, 50}.
    void PushClip(Rect r) override { m_clips.push_back(m_clips.empty() ? r : m_clips.back().Intersection(r)); }
    void PopClip() override {
        // A pop with nothing open is ignored, so openClips() never goes below zero.
        if (!m_clips.empty()) m_clips.pop_back();
    }
    std::optional<Rect> currentClip() const override {
        if (m_clips.empty()) return std::nullopt;
        return m_clips.back();
    }

    // The screen box of a call's vertices.
    static Rect Bounds(const Call& c) {
        // Starts as an empty box on the first vertex, not at the origin, which would otherwise be
        // counted in. The call must have at least one vertex.
        Rect r{c.vertices[0].position.x, c.vertices[0].position.y, 0, 0};
        for (auto& v : c.vertices) r = r.Encapsulate(v.position);
        return r;
    }

    std::vector<Call> calls;
    int openClips() const { return static_cast<int>(m_clips.size()); }

private:
    Vector2 m_size;
    std::vector<Rect> m_clips;
};

// Pointer calls as a readable log: "down up click".
class PointerLog : public Behaviour, public PointerHandler {
public:
    std::string log;
    int drags = 0;
    PointerEventData last;
    void OnPointerDown(const PointerEventData& e) override { Add("down", e); }
    // Drags are counted and kept out of the log, so the log's text does not depend on how many
    // moves a gesture took.
    void OnDrag(const PointerEventData& e) override {
        ++drags;
        last = e;
    }
    void OnPointerUp(const PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Add("click", e); }

private:
    void Add(const char* what, const PointerEventData& e) {
        log += (log.empty() ? "" : " ") + std::string(what);
        last = e;
    }
};

// A headless world with the interface kit registered. Screen points in pixels.
class UiWorld : public TestWorld {
protected:
    // Runs before the constructor of a derived fixture, so a fixture that adds components there
    // finds the types registered.
    UiWorld() { RegisterUiTypes(); }

    Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        GameObject* go = Make(name);
        go->AddComponent<RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        // Laid out here instead of waiting for a frame, so a test can place and measure children
        // straight away.
        canvas->UpdateLayout();
        return canvas;
    }

    // A rectangle centred on a point of its parent's rectangle, in reference pixels from
    // the parent's centre.
    RectTransform* MakeRect(const char* name, Transform* parent, Vector2 centre, Vector2 size) {
        GameObject* go = Make(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }

    Image* MakeImage(const char* name, Transform* parent, Vector2 centre, Vector2 size, Color color = Color::White()) {
        auto* image = MakeRect(name, parent, centre, size)->gameObject()->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    // The cast is unchecked: the component's object must carry a RectTransform.
    static Vector2 Centre(const Component* c) { return static_cast<RectTransform*>(c->transform())->screenRect().center(); }
};

} // namespace eng::test
