#include "game/levels/Level_PencilCommon1.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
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
    if (IsSucc()) {
        Pencil->Clear();
        return;
    }
    std::vector<eng::Vector2> world;
    world.reserve(Pencil->Points.size());
    for (const eng::Vector3& p : Pencil->Points) world.push_back(Pencil->ToWorldPos(p).xy());
    bool right = IsRightStroke(world);
    Pencil->Clear();
    if (right) Succ();
}

bool Level_PencilCommon1::IsRightStroke(const std::vector<eng::Vector2>& world) {
    switch (Mode) {
    case DrawMode::StartToEnd:
        return ReachesBothEnds(world);
    case DrawMode::ClosedInArea:
        for (size_t i = 0; i < ExtraAreas.size(); ++i)
            if (FitsArea(world, ExtraAreas[i].Get()) && Anim) Anim->SetBool("extra" + std::to_string(i), true);
        return FitsArea(world, Area.Get());
    case DrawMode::LinkAllPoints:
        return LinksAllPoints(world);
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

bool Level_PencilCommon1::FitsArea(const std::vector<eng::Vector2>& world, const eng::Collider2D* area) const {
    if (!area || world.size() < 3) return false;
    if (!std::all_of(world.begin(), world.end(), [&](eng::Vector2 p) { return area->OverlapPoint(p); })) return false;
    auto [minX, maxX] = std::minmax_element(world.begin(), world.end(), [](auto a, auto b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(world.begin(), world.end(), [](auto a, auto b) { return a.y < b.y; });
    return maxX->x - minX->x >= DrawSize.x && maxY->y - minY->y >= DrawSize.y;
}

bool Level_PencilCommon1::LinksAllPoints(const std::vector<eng::Vector2>& world) const {
    if (world.size() <= 2) return false;
    for (const eng::Ref<eng::Transform>& link : LinkPoints) {
        // A link point that is gone cannot be visited; it does not hold the level back.
        if (!link) continue;
        eng::Vector2 at = link->position().xy();
        if (std::none_of(world.begin(), world.end(), [&](eng::Vector2 p) { return eng::Vector2::Distance(p, at) < LinkCheckDist; }))
            return false;
    }
    return true;
}

eng::Routine Level_PencilCommon1::OnSucc() { return PlaySuccAnim(); }

void Level_PencilCommon1::OnSuccAnimFinish() { ReportWin(); }

void Level_PencilCommon1::Update() {
    if (!Eraser || !Eraser->activeInHierarchy()) return;
    eng::Vector2 finger = FingerReferencePixels();
    if (eng::Input::GetMouseButtonDown(0)) {
        m_eraserLength = 0;
        m_lastEraserPos = finger;
    } else if (eng::Input::GetMouseButton(0)) {
        m_eraserLength += eng::Vector2::Distance(m_lastEraserPos, finger);
        m_lastEraserPos = finger;
    } else if (eng::Input::GetMouseButtonUp(0)) {
        m_eraserLength += eng::Vector2::Distance(m_lastEraserPos, finger);
        if (m_eraserLength > DistToShowEraserWrong) ShowWrongTip();
        m_eraserLength = 0;
    }
}
