/*
 * Holds closed paths and turns them into convex pieces for the physics shape, doing the costly
 * work only when asked. Edits to the paths set a stale flag and mark the shape dirty; PrepareShape
 * later runs a due rebuild function, then splits the paths again if they changed. BuildPieces only
 * reads the cached pieces, so PrepareShape has to come before it.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/ConvexDecomposition.h"

namespace eng {

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) {
    t.Base<Collider2D>().Property<std::vector<std::vector<Vector2>>>("paths", &PolygonCollider2D::paths,
                                                                    &PolygonCollider2D::SetPaths);
}

void PolygonCollider2D::PathsChanged() {
    m_piecesStale = true;
    MarkShapeDirty();
}

void PolygonCollider2D::SetPathCount(int count) {
    count = std::max(count, 0);
    if (count == pathCount()) return;
    m_paths.resize(static_cast<size_t>(count));
    PathsChanged();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) return {};
    return m_paths[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) {
        Log::Error("PolygonCollider2D '", name(), "': path index ", index, " is negative; path not set");
        return;
    }
    if (index >= pathCount()) m_paths.resize(static_cast<size_t>(index) + 1);
    auto& path = m_paths[static_cast<size_t>(index)];
    if (path == points) return;
    path = std::move(points);
    PathsChanged();
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vector2>> paths) {
    if (m_paths == paths) return;
    m_paths = std::move(paths);
    PathsChanged();
}

const std::vector<std::vector<Vector2>>& PolygonCollider2D::convexPieces() {
    PrepareShape();
    return m_pieces;
}

void PolygonCollider2D::SetRebuild(std::function<void()> rebuild) {
    m_rebuild = std::move(rebuild);
    MarkDirty();
}

void PolygonCollider2D::MarkDirty() {
    // With no function installed nothing becomes due, and only the shape is marked dirty.
    m_rebuildDue = static_cast<bool>(m_rebuild);
    MarkShapeDirty();
}

void PolygonCollider2D::PrepareShape() {
    if (m_rebuildDue) {
        // Cleared before the call, so a MarkDirty made inside the rebuild asks for another run
        // instead of being lost.
        m_rebuildDue = false;
        Engine::Guard("collider rebuild", this, m_rebuild);
    }
    // Tested after the rebuild, because paths set by it raise this flag and must be split in the
    // same call.
    if (!m_piecesStale) return;
    m_piecesStale = false;
    m_pieces.clear();
    for (auto& path : m_paths)
        for (auto& piece : ConvexDecomposition::Split(path)) m_pieces.push_back(std::move(piece));
}

void PolygonCollider2D::BuildPieces(const Affine2& toBody, std::vector<ColliderPiece>& out) {
    Vector2 off = offset();
    for (auto& local : m_pieces) {
        ColliderPiece piece;
        piece.points.reserve(local.size());
        // The offset is added in local space, so toBody turns and scales it with the points.
        // Cached pieces leave it out, so a new offset needs no new split.
        for (auto p : local) piece.points.push_back(toBody.Apply(p + off));
        out.push_back(std::move(piece));
    }
}

} // namespace eng
