/*
 * Fit measures the play area in world units, sets the root's scale and position from it, then
 * grows the backgrounds and lays out the title. That order matters: the backgrounds are measured
 * by their world bounds and the title divides by its parent's world scale, and both depend on the
 * root's transform.
 */
#include "game/core/LevelLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "game/core/LevelBackground.h"
#include "game/support/TextUtilities.h"
#include "game/ui/ScreenBands.h"

namespace LevelLayout {
namespace {

// World units per reference pixel of the interface: a title drawn at this scale per text unit
// (0.01 world units per pixel of font size) looks as large as interface text of that size.
float InterfaceScale(const eng::Camera& camera) {
    float ppu = camera.pixelsPerUnit();
    return ppu > 0 ? eng::Canvas::ScaleFactor() * eng::Canvas::WorldPixelsPerUnit / ppu : 1.0f;
}

// How much a picture must grow about `pivot` for its bounds to cover `view`.
float CoverFactor(eng::Rect bounds, eng::Vector2 pivot, eng::Rect view) {
    // Starting at 1 means a picture is only ever enlarged. Growing about the pivot moves each edge
    // away in proportion to its distance, so every side gives its own ratio and the largest wins:
    // an edge 3 units from the pivot with the view's edge at 4.5 needs 1.5.
    float f = 1;
    auto need = [&f](float want, float have) {
        // A side where the pivot lies on or beyond the picture's edge is left out, as no growth
        // would carry that edge outward.
        if (have > 1e-4f) f = std::max(f, want / have);
    };
    need(pivot.x - view.xMin(), pivot.x - bounds.xMin());
    need(view.xMax() - pivot.x, bounds.xMax() - pivot.x);
    need(pivot.y - view.yMin(), pivot.y - bounds.yMin());
    need(view.yMax() - pivot.y, bounds.yMax() - pivot.y);
    // The cap stops a pivot very close to an edge from asking for a huge picture: 5 units wanted
    // over 0.001 would be 5000.
    return std::min(f, 100.0f);
}

void CoverView(eng::GameObject& level, const eng::Camera& camera) {
    eng::Rect view = camera.ViewBounds();
    for (LevelBackground* bg : level.GetComponentsInChildren<LevelBackground>(true)) {
        eng::Rect bounds;
        bool any = false;
        for (eng::Renderer* r : bg->gameObject()->GetComponentsInChildren<eng::Renderer>(true)) {
            if (!r->HasContent()) continue;
            // The first renderer replaces the default rectangle instead of joining it, which would
            // otherwise stretch the bounds to include it.
            bounds = any ? bounds.Encapsulate(r->bounds().min()).Encapsulate(r->bounds().max()) : r->bounds();
            any = true;
        }
        if (!any) continue;
        eng::Transform* t = bg->transform();
        float f = CoverFactor(bounds, t->position().xy(), view);
        if (f > 1.0001f) t->SetLocalScale(t->localScale() * f);
    }
}

} // namespace

eng::Rect PlayArea(const eng::Camera& camera) {
    return ScreenBands::ToWorld(ScreenBands::ToScreen(ScreenBands::Play()), camera);
}

eng::Rect TitleBand(const eng::Camera& camera) {
    return ScreenBands::ToWorld(ScreenBands::ToScreen(ScreenBands::Title()), camera);
}

void Fit(eng::GameObject& level, eng::TextMesh* title, const eng::Camera& camera) {
    eng::Transform* root = level.transform();
    eng::Rect area = PlayArea(camera);
    // The smaller ratio keeps the whole reference area inside: a play area of 14.4 x 13.5 gives 2
    // and 1.5, so the level is scaled by 1.5 to 10.8 x 13.5.
    float scale = std::min(area.width / ReferenceArea.width, area.height / ReferenceArea.height);
    // Written as a negated test so that NaN also falls back to 1.
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    eng::Vector2 centre = area.center() - ReferenceArea.center() * scale;
    root->SetLocalScale({scale, scale, 1});
    root->SetPosition({centre.x, centre.y, root->position().z});
    CoverView(level, camera);
    if (title) FitTitle(*title, TitleBand(camera), InterfaceScale(camera));
}

void FitTitle(eng::TextMesh& title, eng::Rect band, float scale) {
    eng::Transform* t = title.transform();
    // The title keeps its authored size in text units; only its world scale follows the band.
    eng::Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : eng::Vector3::One();
    // Dividing by the parent's scale cancels it, so the title's world scale comes out as `scale`;
    // a parent scale near zero is ignored.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
    t->SetLocalScale({div(scale, parentScale.x), div(scale, parentScale.y), 1});
    t->SetRotation(0);
    title.SetAnchor(eng::TextAnchor::MiddleCenter);
    title.SetAlignment(eng::TextAlignment::Center);
    eng::Vector2 mid = band.center();
    t->SetPosition({mid.x, mid.y, t->position().z});

    float maxWidth = div(band.width, scale), maxHeight = div(band.height, scale);
    std::string text = title.text();
    float authored = title.fontSize();
    // Tries sizes in steps of 2 down to the floor: 40, 38 and so on to 20. The floor size is
    // accepted even if the text still does not fit, which ends the loop. Each try sets the
    // unwrapped text again, since the wrapping depends on the size.
    for (float size = authored;; size = std::max(authored * MinTitleScale, size - 2)) {
        title.SetFontSize(size);
        title.SetText(text);
        int lines = TextUtilities::WrapToWidth(&title, maxWidth);
        eng::Rect b = title.localBounds();
        if ((lines <= MaxTitleLines && b.height <= maxHeight && b.width <= maxWidth) || size <= authored * MinTitleScale) break;
    }
}

} // namespace LevelLayout
