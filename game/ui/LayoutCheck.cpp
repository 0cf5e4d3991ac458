/*
 * Collects layout faults as lines of text by comparing rectangles in screen pixels. Problems first
 * brings the canvases up to date, then sorts the objects with an active AboveBannerBand into the
 * play screen and the other screens. CheckLevel compares the level with the play screen and the
 * bands, and CheckScreen looks at one other screen at a time. Both append to the same list, so an
 * empty result means that no check that ran found a fault.
 */
#include "game/ui/LayoutCheck.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/Level.h"
#include "game/ui/AboveBannerBand.h"
#include "game/ui/GameScreen.h"
#include "game/ui/ScreenBands.h"

namespace LayoutCheck {
namespace {

// Rounding of layouts and of text rasters: a pixel either way is not a fault.
constexpr float kSlack = 1.5f;

// Rounds to whole pixels, so two printed edges can look equal although the unrounded values failed
// a check.
std::string Show(eng::Rect r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.width, r.height);
    return buf;
}

// Each edge may stick out by kSlack: against an outer span of 0 to 100, an inner span of -1 to 101
// passes and one of -2 to 100 fails.
bool Inside(eng::Rect inner, eng::Rect outer) {
    return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack && inner.yMin() >= outer.yMin() - kSlack &&
           inner.yMax() <= outer.yMax() + kSlack;
}

// Counts only when the rectangles share more than kSlack on both axes, so neighbours that merely
// touch pass. With a ending at 100, a b starting at 99 is clear of it (99 is not below 98.5),
// while one starting at 98 overlaps.
bool Overlap(eng::Rect a, eng::Rect b) {
    return a.xMin() < b.xMax() - kSlack && b.xMin() < a.xMax() - kSlack && a.yMin() < b.yMax() - kSlack && b.yMin() < a.yMax() - kSlack;
}

// Projects two opposite corners at z 0 and sorts them again, so the result has its minimum below
// its maximum even if the projection flips an axis.
eng::Rect WorldToScreen(eng::Rect w, const eng::Camera& cam) {
    eng::Vector3 a = cam.WorldToScreenPoint({w.xMin(), w.yMin(), 0}), b = cam.WorldToScreenPoint({w.xMax(), w.yMax(), 0});
    return eng::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

std::string PathOf(const eng::GameObject& go) { return go.transform()->Path(); }

// Interface elements that take presses: active selectables with a graphic that can be hit.
bool TakesPresses(const eng::Selectable& s) {
    if (!s.isActiveAndEnabled()) return false;
    // One enabled raycast target on the object itself is enough; graphics on its children are not
    // looked at.
    for (eng::Graphic* g : s.gameObject()->GetComponents<eng::Graphic>())
        if (g->enabled() && g->raycastTarget()) return true;
    return false;
}

// The drawn block of a text, in screen pixels.
eng::Rect TextBlock(eng::Text& text) {
    auto* rt = dynamic_cast<eng::RectTransform*>(text.transform());
    eng::Rect local = text.blockRect();
    eng::Affine2 m = rt->LocalToWorld();
    // Sorted again because a negative scale would swap the two corners.
    eng::Vector2 a = m.Apply(local.min()), b = m.Apply(local.max());
    return eng::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// Tells whether an enabled mask clips the element. The walk includes the element itself and ends
// before stop, so a mask on the screen's root does not count.
bool UnderMask(const eng::Transform* t, const eng::Transform* stop) {
    for (const eng::Transform* p = t; p && p != stop; p = p->parent())
        if (auto* m = p->gameObject()->GetComponent<eng::RectMask2D>(); m && m->enabled()) return true;
    return false;
}

// The nearest rectangle with a picture around an element, below the screen's root.
const eng::RectTransform* PanelOf(const eng::Transform* t, const eng::Transform* root) {
    // Starts at the parent, so a picture on the element's own object is not taken for its panel.
    for (const eng::Transform* p = t->parent(); p && p != root; p = p->parent()) {
        auto* rt = dynamic_cast<const eng::RectTransform*>(p);
        auto* image = p->gameObject()->GetComponent<eng::Image>();
        if (rt && image && image->enabled()) return rt;
    }
    // With no picture on the way up, the root's rectangle serves as the panel; this is null if the
    // root has no RectTransform.
    return dynamic_cast<const eng::RectTransform*>(root);
}

void CheckLevel(eng::GameObject& level, const eng::Camera& cam, eng::GameObject* hud, std::vector<std::string>& out) {
    eng::Rect play = ScreenBands::ToScreen(ScreenBands::Play());
    // Colliders are projected through the camera and interface elements already have a screen
    // rectangle, so the checks below can treat both alike.
    std::vector<std::pair<std::string, eng::Rect>> elements;
    for (eng::Collider2D* c : level.GetComponentsInChildren<eng::Collider2D>())
        if (c->isActiveAndEnabled()) elements.push_back({PathOf(*c->gameObject()), WorldToScreen(c->bounds(), cam)});
    for (eng::Selectable* s : level.GetComponentsInChildren<eng::Selectable>())
        if (TakesPresses(*s))
            if (auto* rt = dynamic_cast<eng::RectTransform*>(s->transform())) elements.push_back({PathOf(*s->gameObject()), rt->screenRect()});
    for (const auto& [path, rect] : elements)
        if (!Inside(rect, play)) out.push_back(path + " " + Show(rect) + " is not inside the play area " + Show(play));
    if (hud) {
        for (eng::Selectable* b : hud->GetComponentsInChildren<eng::Selectable>()) {
            auto* rt = dynamic_cast<eng::RectTransform*>(b->transform());
            if (!rt || !TakesPresses(*b)) continue;
            // Each overlapping pair gives its own line, so one button over three elements is
            // reported three times.
            for (const auto& [path, rect] : elements)
                if (Overlap(rt->screenRect(), rect))
                    out.push_back(PathOf(*b->gameObject()) + " " + Show(rt->screenRect()) + " covers " + path + " " + Show(rect));
        }
    }
    eng::Rect banner = ScreenBands::ToScreen(ScreenBands::Banner());
    for (const auto& [path, rect] : elements)
        if (Overlap(rect, banner)) out.push_back("the banner band " + Show(banner) + " covers " + path);
    // The title is checked only if it is active and has content, and by its drawn bounds.
    if (auto* script = level.GetComponent<Level>())
        if (eng::TextMesh* title = script->TitleText.Get(); title && title->isActiveAndEnabled() && title->HasContent()) {
            eng::Rect band = ScreenBands::ToScreen(ScreenBands::Title()), drawn = WorldToScreen(title->bounds(), cam);
            if (!Inside(drawn, band)) out.push_back("the title '" + title->text() + "' " + Show(drawn) + " is not inside the title band " + Show(band));
        }
}

void CheckScreen(eng::GameObject& screen, std::vector<std::string>& out) {
    eng::Transform* root = screen.transform();
    eng::Rect banner = ScreenBands::ToScreen(ScreenBands::Banner());
    eng::Rect whole = ScreenBands::ToScreen({0, 0, eng::Canvas::ReferenceSize().x, eng::Canvas::ReferenceSize().y});
    // The screen without the banner's height: with a banner from 0 to 150 on a screen 1920 high,
    // this spans 150 to 1920.
    eng::Rect above = eng::Rect::MinMax(whole.xMin(), banner.yMax(), whole.xMax(), whole.yMax());
    for (eng::Selectable* s : screen.GetComponentsInChildren<eng::Selectable>()) {
        auto* rt = dynamic_cast<eng::RectTransform*>(s->transform());
        // Elements under a mask are skipped, since scrolled content may lie outside the visible
        // area without being a fault.
        if (!rt || !TakesPresses(*s) || UnderMask(rt, root)) continue;
        if (!Inside(rt->screenRect(), above))
            out.push_back(PathOf(*s->gameObject()) + " " + Show(rt->screenRect()) + " is not above the banner band on the screen " + Show(above));
    }
    for (eng::Text* text : screen.GetComponentsInChildren<eng::Text>()) {
        if (!text->isActiveAndEnabled() || text->text().empty() || UnderMask(text->transform(), root)) continue;
        // A fully transparent text is not seen, so its place does not matter.
        if (text->color().a <= 0) continue;
        eng::Rect drawn = TextBlock(*text);
        const eng::RectTransform* panel = PanelOf(text->transform(), root);
        // Without a panel the bounds equal the area above the banner, so the second test below
        // cannot add a fault.
        eng::Rect bounds = panel ? panel->screenRect() : above;
        // The else keeps it to one line per text: one outside the allowed area is not also
        // reported against its panel.
        if (!Inside(drawn, above)) out.push_back("the text '" + text->text() + "' of " + PathOf(*text->gameObject()) + " " + Show(drawn) + " is not above the banner band");
        else if (!Inside(drawn, bounds))
            out.push_back("the text '" + text->text() + "' of " + PathOf(*text->gameObject()) + " " + Show(drawn) + " runs out of its panel " + Show(bounds));
    }
}

} // namespace

std::vector<std::string> Problems(eng::GameObject* level, const eng::Camera* camera) {
    std::vector<std::string> out;
    // Must come before any rectangle is read, or layout changes still pending would be measured at
    // their old places.
    eng::Canvas::ForceUpdateCanvases();
    eng::GameObject* hud = nullptr;
    std::vector<eng::GameObject*> screens;
    eng::Engine& e = eng::Engine::Get();
    // Screens may hang in either scene, so the roots of both are searched.
    for (eng::Scene* scene : {&e.activeScene(), &e.persistentScene()})
        for (eng::GameObject* root : scene->roots())
            for (AboveBannerBand* band : root->GetComponentsInChildren<AboveBannerBand>()) {
                if (!band->isActiveAndEnabled()) continue;
                // The play screen is kept apart: it is compared with the level and does not go
                // through CheckScreen. If several are active, the last one found is used.
                if (band->GetComponent<GameScreen>()) hud = band->gameObject();
                else screens.push_back(band->gameObject());
            }
    // Skipped without an active level, a camera or a play screen; the other screens are checked
    // regardless.
    if (level && camera && hud && level->activeInHierarchy()) CheckLevel(*level, *camera, hud, out);
    for (eng::GameObject* s : screens) CheckScreen(*s, out);
    return out;
}

} // namespace LayoutCheck
