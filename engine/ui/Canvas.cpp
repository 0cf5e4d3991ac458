/*
 * Lays out, draws and hit-tests interface trees. Enabling a canvas installs the pointer router,
 * puts the canvas in the engine's registry and lays it out; the registry's overlay pass then asks
 * RootCanvases for the sorted roots and calls Draw on each. Draw refreshes the layout before
 * walking the tree, so rectangles are current when graphics use them. DrawNode and HitNode walk
 * the same tree in opposite orders and carry the canvas group state downwards by value, so one
 * branch cannot affect its siblings.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Interface canvases draw in the overlay pass of this order; toasts go above them.
constexpr int CanvasPassOrder = 0;

// The enabled canvases of one engine, in the order they were enabled. Made by the first
// canvas that is enabled, when it also adds the overlay pass that draws them; it goes with
// its engine.
class CanvasRegistry {
public:
    // The pass keeps the address of this registry and finds the root canvases again on each draw,
    // so canvases enabled later need no pass of their own.
    explicit CanvasRegistry(Engine&) {
        RenderSystem::Get().AddOverlayPass([this](Graphics& g) { DrawAll(g); }, CanvasPassOrder);
    }
    void DrawAll(Graphics& g) {
        // RootCanvases returns a separate list, so a canvas enabled or disabled while drawing does
        // not disturb this loop.
        for (Canvas* c : Canvas::RootCanvases()) Engine::Guard("Canvas draw", c, [&] { c->Draw(g); });
    }
    std::vector<Canvas*> canvases;
};

// Looks the registry up without making one. Null means there is no engine, or no canvas has been
// enabled yet; canvases can be destroyed in either case.
CanvasRegistry* FindRegistry() { return Engine::Exists() ? Engine::Get().FindSystem<CanvasRegistry>() : nullptr; }

template <typename T> bool HasEnabled(const GameObject& go) {
    for (auto& c : go.components())
        if (auto* b = dynamic_cast<const T*>(c.get()); b && b->enabled()) return true;
    return false;
}

void DrawNode(Graphics& g, Transform& t, CanvasGroup::State state) {
    GameObject& go = *t.gameObject();
    if (!go.activeSelf()) return;
    state = CanvasGroup::Apply(go, state);
    // Zero alpha ends the whole subtree here, including a descendant group that ignores its
    // parents.
    if (state.alpha <= 0) return;
    auto* rt = dynamic_cast<RectTransform*>(&t);
    bool clip = rt && HasEnabled<RectMask2D>(go);
    // Pushed before the object's own graphics, so the mask clips them as well as the children. The
    // pop must come after the last child, or later siblings would be clipped too.
    if (clip) g.PushClip(rt->screenRect());
    std::vector<Graphic*> graphics;
    for (auto& c : go.components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled()) graphics.push_back(gr);
    for (Graphic* gr : graphics) Engine::Guard("Draw", gr, [&] { gr->Draw(g, state.alpha); });
    // Iterates over a copy, since a child's drawing may change the list of children.
    for (Transform* child : std::vector<Transform*>(t.children())) DrawNode(g, *child, state);
    if (clip) g.PopClip();
}

// Searches in reverse drawing order: last child first, children before the object's own graphics,
// and the last component first. The first hit is therefore the one drawn on top.
Graphic* HitNode(Transform& t, Vector2 screen, CanvasGroup::State state) {
    GameObject& go = *t.gameObject();
    if (!go.activeSelf()) return nullptr;
    state = CanvasGroup::Apply(go, state);
    auto* rt = dynamic_cast<RectTransform*>(&t);
    if (rt && HasEnabled<RectMask2D>(go) && !rt->ContainsScreenPoint(screen)) return nullptr;
    const auto& children = t.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* hit = HitNode(**it, screen, state)) return hit;
    // Tested after the children because a group below that ignores its parents can turn blocking
    // on again; returning earlier would make that subtree unreachable.
    if (!state.blocksRaycasts) return nullptr;
    const auto& comps = go.components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        auto* gr = dynamic_cast<Graphic*>(it->get());
        if (gr && gr->enabled() && gr->raycastTarget() && gr->Raycast(screen)) return gr;
    }
    return nullptr;
}

} // namespace

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Base<Behaviour>()
        .Property<int>("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
        .Property<RenderMode>("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode);
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Vector2 Canvas::ScreenSize() {
    return {static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
}

float Canvas::ScaleFactor() {
    Vector2 screen = ScreenSize();
    return std::min(screen.x / ReferenceWidth, screen.y / ReferenceHeight);
}

Vector2 Canvas::ReferenceSize() {
    Vector2 screen = ScreenSize();
    float scale = ScaleFactor();
    // A screen with no area gives scale 0, and dividing by it would make the size infinite or NaN.
    if (scale <= 0) return {ReferenceWidth, ReferenceHeight};
    return {screen.x / scale, screen.y / scale};
}

// Only a root places itself; a nested canvas is laid out as part of the tree above it. On a 1440 x
// 1280 screen the scale is min(2, 1) = 1 and the rectangle becomes 1440 x 1280 reference pixels.
void Canvas::UpdateLayout() {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) {
        if (!m_warnedNoRect) Log::Warning("Canvas on '", transform()->Path(), "' has no RectTransform; nothing below it is placed");
        m_warnedNoRect = true;
        return;
    }
    if (m_renderMode == RenderMode::World) {
        PlaceInWorld(*rt);
        return;
    }
    Vector2 screen = ScreenSize();
    float scale = ScaleFactor();
    // With a central pivot the position set below is the middle of the rectangle, so the screen's
    // centre can be used directly.
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(ReferenceSize());
    Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, rt->position().z};
    if (rt->position() != centre) rt->SetPosition(centre);
    if (rt->rotation() != 0) rt->SetRotation(0);
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::One();
    // Divides the parent's scale out so that the total scale equals the wanted one: scale 1.5
    // under a parent scaled by 2 gives a local scale of 0.75. A zero parent scale is not divided
    // by.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    Vector3 local{div(scale, parentScale.x), div(scale, parentScale.y), rt->localScale().z};
    if (rt->localScale() != local) rt->SetLocalScale(local);
    rt->UpdateRectTransformsIfChanged();
}

// The parent's world origin and scale, through the main camera, give the canvas's screen
// placement; without a parent or camera it falls back to the reference screen's centre.
void Canvas::PlaceInWorld(RectTransform& rt) {
    Camera* cam = Camera::main();
    Transform* parent = rt.parent();
    Vector2 screen = ScreenSize();
    Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, rt.position().z};
    float scale = ScaleFactor();
    if (cam && parent) {
        Vector3 s = cam->WorldToScreenPoint(parent->position());
        centre = {s.x, s.y, rt.position().z};
        // At 64 screen pixels per unit and a parent scale of 2, a reference pixel is 64 * 2 / 100
        // = 1.28 screen pixels. The absolute value keeps the scale positive under a mirrored
        // parent; dividing by the signed scale below then cancels the mirroring.
        scale = cam->pixelsPerUnit() * std::fabs(parent->lossyScale().x) / WorldPixelsPerUnit;
    }
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({ReferenceWidth, ReferenceHeight});
    if (rt.position() != centre) rt.SetPosition(centre);
    if (rt.rotation() != 0) rt.SetRotation(0);
    Vector3 parentScale = parent ? parent->lossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    Vector3 local{div(scale, parentScale.x), div(scale, parentScale.y), rt.localScale().z};
    if (rt.localScale() != local) rt.SetLocalScale(local);
    rt.UpdateRectTransformsIfChanged();
}

void Canvas::Draw(Graphics& g) {
    UpdateLayout();
    DrawNode(g, *transform(), {});
}

Graphic* Canvas::Raycast(Vector2 screen) const {
    // HitNode checks each object's own active flag from the canvas down, so inactive ancestors of
    // the canvas have to be ruled out here.
    if (!gameObject()->activeInHierarchy()) return nullptr;
    return HitNode(*transform(), screen, {});
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    if (CanvasRegistry* reg = FindRegistry())
        for (Canvas* c : reg->canvases)
            if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // The sort must be stable: the registry holds canvases in enabling order, and that order
    // decides between equal sorting orders.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->m_sortingOrder < b->m_sortingOrder; });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : RootCanvases()) c->UpdateLayout();
}

void Canvas::OnEnable() {
    PointerRouter::Install();
    auto& reg = Engine::Get().GetSystem<CanvasRegistry>();
    // The search keeps a canvas from being listed, and so drawn, twice.
    if (std::find(reg.canvases.begin(), reg.canvases.end(), this) == reg.canvases.end()) reg.canvases.push_back(this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    if (CanvasRegistry* reg = FindRegistry()) std::erase(reg->canvases, this);
}

// Takes the pointer out of the registry even if the canvas was not disabled first; erasing one
// that is already gone does nothing.
Canvas::~Canvas() { OnDisable(); }

} // namespace eng
