/*
 * Judges each finished pencil stroke by the rule that Mode selects, then plays the win. OnDrawEnd
 * keeps every point in world units, for the collider tests, and in the level's own units, for
 * sizes and distances. A right stroke may leave a road in m_walkPath, which OnSucc has the walker
 * follow before the success animation; OnSuccAnimFinish reports the win. Apart from this, Update
 * measures rubbing with the eraser and answers a long rub with the wrong mark.
 */
#include "game/levels/Level_PencilCommon1.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/FingerPoint.h"

void Level_PencilCommon1::Start() {
    Level_EraseDrawBase::Start();
    SetUseErase(false);
    // Nothing is usable until the game flow picks the tool once the level is on screen.
    if (Pencil) Pencil->SetEnable(false);
    else eng::Log::Error("Level '", name(), "' has no Pencil: nothing can be drawn");
    if (Eraser) Eraser->SetActive(false);
    if (PencilButton) PencilButton->SetSelect(false);
    if (EraserButton) EraserButton->SetSelect(false);
    if (Mode == DrawMode::StartToEndInArea) eng::Log::Warning("Level '", name(), "' uses StartToEndInArea, which accepts no stroke");
}

void Level_PencilCommon1::OnDrawEnd() {
    if (!Pencil) return;
    // A stroke that ends after the win is wiped unjudged, so it cannot win twice or replace
    // m_walkPath while Walk is reading it.
    if (IsSucc()) {
        Pencil->Clear();
        return;
    }
    Stroke stroke;
    stroke.world.reserve(Pencil->Points.size());
    stroke.level.reserve(Pencil->Points.size());
    for (const eng::Vector3& p : Pencil->Points) {
        eng::Vector3 world = Pencil->ToWorldPos(p);
        stroke.world.push_back(world.xy());
        stroke.level.push_back(transform()->InverseTransformPoint(world).xy());
    }
    bool right = IsRightStroke(stroke);
    // The road must be ready before Succ, because OnSucc looks at m_walkPath to decide whether to
    // walk.
    if (right && Mode == DrawMode::StartToEnd && Walker) m_walkPath = PathFromStartToEnd(stroke.world);
    // The walker's road stays drawn until it has been walked.
    if (m_walkPath.empty()) Pencil->Clear();
    if (right) Succ();
}

// The stroke turned to run from the start, without its points inside the start and end
// regions (the walker and the goal stand there), from the walker to the end's centre.
std::vector<eng::Vector2> Level_PencilCommon1::PathFromStartToEnd(const std::vector<eng::Vector2>& world) const {
    if (world.empty() || !StartPos || !EndPos) return {};
    auto nearest = [&](eng::Vector2 at) {
        size_t best = 0;
        for (size_t i = 1; i < world.size(); ++i)
            if (eng::Vector2::Distance(world[i], at) < eng::Vector2::Distance(world[best], at)) best = i;
        return best;
    };
    eng::Vector2 end = EndPos->transform()->position().xy();
    std::vector<eng::Vector2> ordered(world);
    // The player may draw from either end. If the point nearest the start has index 40 and the one
    // nearest the end index 3, the stroke ran backwards and is turned round.
    if (nearest(StartPos->transform()->position().xy()) > nearest(end)) std::reverse(ordered.begin(), ordered.end());
    size_t last = ordered.size();
    for (size_t i = 0; i < ordered.size(); ++i)
        if (EndPos->OverlapPoint(ordered[i])) {
            last = i;
            break;
        }
    // The search ends at last, so first can never pass it and the range copied below is valid. The
    // latest point in the start region counts: with hits at 0, 1 and 4 and the end reached at 9,
    // points 5 to 8 remain.
    size_t first = 0;
    for (size_t i = 0; i < last; ++i)
        if (StartPos->OverlapPoint(ordered[i])) first = i + 1;
    std::vector<eng::Vector2> path{Walker->position().xy()};
    path.insert(path.end(), ordered.begin() + static_cast<long>(first), ordered.begin() + static_cast<long>(last));
    path.push_back(end);
    return path;
}

// Moves the walker along m_walkPath at a steady speed, one position per frame, and wipes the drawn
// road at the end. The path must not be empty, since its front and back are read at once; OnSucc
// asks for two points or more.
eng::Routine Level_PencilCommon1::Walk() {
    eng::Transform* walker = Walker.Get();
    auto* picture = walker ? walker->gameObject()->GetComponent<eng::SpriteRenderer>() : nullptr;
    // The picture as authored faces from the start to the end (right for the mouse). Where it
    // faces follows the way it went over the last stretch, not each tiny leg of the stroke.
    const bool authoredFlip = picture && picture->flipX();
    const float startDirection = m_walkPath.back().x >= m_walkPath.front().x ? 1.0f : -1.0f;
    constexpr float kFacingStretch = 0.3f;
    const float z = walker ? walker->position().z : 0;
    // WalkSpeed is in the level's own units, so the walk takes as long on every window.
    const float toWorld = walker && walker->parent() ? std::fabs(walker->parent()->lossyScale().x) : 1.0f;
    size_t leg = 1;
    eng::Vector2 at = m_walkPath.front(), facingFrom = at;
    while (walker && leg < m_walkPath.size()) {
        float step = WalkSpeed * toWorld * eng::Time::deltaTime();
        // One frame may finish several short legs: a step of 0.5 over legs of 0.2 and 0.4 ends 0.3
        // into the second. A leg of length zero takes the left <= step branch, so step / left
        // never divides by zero.
        while (step > 0 && leg < m_walkPath.size()) {
            eng::Vector2 to = m_walkPath[leg];
            float left = eng::Vector2::Distance(at, to);
            if (left <= step) {
                step -= left;
                at = to;
                ++leg;
                continue;
            }
            at = at + (to - at) * (step / left);
            step = 0;
        }
        if (eng::Vector2::Distance(at, facingFrom) > kFacingStretch) {
            eng::Vector2 went = at - facingFrom;
            // A stretch that runs almost straight up or down keeps the old facing, as its sideways
            // part must exceed 0.3 of its length.
            if (picture && std::fabs(went.x) > 0.3f * went.Length())
                picture->SetFlipX(went.x * startDirection > 0 ? authoredFlip : !authoredFlip);
            facingFrom = at;
        }
        walker->SetPosition({at.x, at.y, z});
        co_await eng::NextFrame();
        // The walker may be destroyed during the wait, so the reference is read again; null ends
        // the loop.
        walker = Walker.Get();
    }
    if (Pencil) Pencil->Clear();
}

bool Level_PencilCommon1::IsRightStroke(const Stroke& stroke) {
    switch (Mode) {
    case DrawMode::StartToEnd:
        return ReachesBothEnds(stroke.world);
    case DrawMode::ClosedInArea:
        // The extra areas only set an animator flag, "extra0" for the first, and do not affect the
        // verdict, which rests on Area alone.
        for (size_t i = 0; i < ExtraAreas.size(); ++i)
            if (FitsArea(stroke, ExtraAreas[i].Get()) && Anim) Anim->SetBool("extra" + std::to_string(i), true);
        return FitsArea(stroke, Area.Get());
    case DrawMode::LinkAllPoints:
        return LinksAllPoints(stroke.level);
    case DrawMode::StartToEndInArea:
        return false;
    }
    return false;
}

bool Level_PencilCommon1::ReachesBothEnds(const std::vector<eng::Vector2>& world) const {
    if (!StartPos || !EndPos) return false;
    bool start = std::any_of(world.begin(), world.end(), [&](eng::Vector2 p) { return StartPos->OverlapPoint(p); });
    bool end = std::any_of(world.begin(), world.end(), [&](eng::Vector2 p) { return EndPos->OverlapPoint(p); });
    return start && end;
}

bool Level_PencilCommon1::FitsArea(const Stroke& stroke, const eng::Collider2D* area) const {
    const std::vector<eng::Vector2>& world = stroke.world;
    if (!area || world.size() < 3) return false;
    if (!std::all_of(world.begin(), world.end(), [&](eng::Vector2 p) { return area->OverlapPoint(p); })) return false;
    const std::vector<eng::Vector2>& level = stroke.level;
    auto [minX, maxX] = std::minmax_element(level.begin(), level.end(), [](auto a, auto b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(level.begin(), level.end(), [](auto a, auto b) { return a.y < b.y; });
    // The stroke's bounding box must reach DrawSize both ways, so a dot or a flat line inside the
    // area fails when both sizes are above zero.
    return maxX->x - minX->x >= DrawSize.x && maxY->y - minY->y >= DrawSize.y;
}

bool Level_PencilCommon1::LinksAllPoints(const std::vector<eng::Vector2>& level) const {
    if (level.size() <= 2) return false;
    for (const eng::Ref<eng::Transform>& link : LinkPoints) {
        // A link point that is gone cannot be visited; it does not hold the level back.
        if (!link) continue;
        eng::Vector2 at = transform()->InverseTransformPoint(link->position()).xy();
        // One stroke point closer than LinkCheckDist is enough for each link, and the order of the
        // visits does not matter.
        if (std::none_of(level.begin(), level.end(), [&](eng::Vector2 p) { return eng::Vector2::Distance(p, at) < LinkCheckDist; }))
            return false;
    }
    return true;
}

eng::Routine Level_PencilCommon1::OnSucc() {
    // Without a walker or a road the success animation starts straight away.
    if (Walker && m_walkPath.size() >= 2) co_await Walk();
    co_await PlaySuccAnim();
}

void Level_PencilCommon1::OnSuccAnimFinish() { ReportWin(); }

void Level_PencilCommon1::Update() {
    if (!Eraser || !Eraser->activeInHierarchy()) return;
    eng::Vector2 finger = FingerReferencePixels();
    if (eng::Input::GetMouseButtonDown(0)) {
        m_eraserLength = 0;
        m_lastEraserPos = finger;
    } else if (eng::Input::GetMouseButton(0)) {
        // Adds up the way travelled, not the gap between its ends: 50 pixels right and 50 back
        // make 100.
        m_eraserLength += eng::Vector2::Distance(m_lastEraserPos, finger);
        m_lastEraserPos = finger;
    } else if (eng::Input::GetMouseButtonUp(0)) {
        m_eraserLength += eng::Vector2::Distance(m_lastEraserPos, finger);
        // Judged on release only, so one rub earns at most one mark.
        if (m_eraserLength > DistToShowEraserWrong) ShowWrongTip();
        m_eraserLength = 0;
    }
}
